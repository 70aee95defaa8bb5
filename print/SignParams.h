// The signature (watermark) settings: one record shared by the editor's
// interactive runs, each batch and the signature panel, with its keyed text
// form (a KeyedValueList named "Default", version "1.1", stored under
// "signOpt" in the settings and in presets).
//
// Placement: placementA is the side (10 top, 20 bottom, 30 left, 40 right,
// 50 centre) and placementB the position along it (1 first end, 2 second
// end, 3 middle) of the nine placement buttons; either 0 means the free
// placement (offsetX, offsetY from -100 to 100, x to the right, y upwards)
// with rotation as its quarter turn (0 none, 1 to the left, 2 to the right).
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace Zorpa {
class KeyedValueList;
}

struct SignParams
{
    SignParams();

    bool enabled = false;
    int32_t opacity = 100;
    bool useImage = false;
    QString fontFamily = QStringLiteral("Arial");
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int32_t fontSize = 32;
    int32_t stretch = 100;
    int32_t placementA = 20;
    int32_t placementB = 2;
    int32_t offsetX = 100;
    int32_t offsetY = -100;
    int32_t rotation = 0;
    QColor textColor = QColor(0, 0, 0);
    QColor outlineColor = QColor(255, 255, 255);
    QString text = QStringLiteral("ZORPA Sample");
    bool outline = true;
    int32_t outlineWidth = 5;
    int32_t imageScale = 100;
    // Quarter turn of the picture: 0 none, 1 to the left, any other value to
    // the right. Not stored in the list.
    int32_t imageTurn = 0;
    bool grayscale = false;
    QString imageFile;

    // Equal when both are switched off. Otherwise on/off, opacity and the
    // placement pair agree (with a free placement also the shift and the
    // turn), the kind agrees, and the fields of that kind agree: text, font,
    // colours and outline for a text sign, the picture group for a picture.
    bool operator==(const SignParams& o) const;
    bool operator!=(const SignParams& o) const { return !(*this == o); }

    // The three groups the renderer remakes its sign by.
    bool SameFont(const SignParams& o) const;
    bool SameLook(const SignParams& o) const;
    bool SamePicture(const SignParams& o) const;
};

// The four-character list key as a big-endian integer ('kSap').
constexpr int32_t SignKey(const char (&k)[5])
{
    return int32_t((uint32_t(uint8_t(k[0])) << 24) | (uint32_t(uint8_t(k[1])) << 16) | (uint32_t(uint8_t(k[2])) << 8) |
                   uint32_t(uint8_t(k[3])));
}

// The 22 stored fields into the list under their keys, in key-table order
// (an id the list holds already is replaced where it stands).
void SignParamsToList(const SignParams& params, Zorpa::KeyedValueList& list);
// The defaults, then every field the list holds; colours absent from it
// read as "RGB(0/0/0)" (text) and "RGB(255/255/255)" (outline). While a
// signature panel exists its default text and font family stand in for the
// record's own defaults. The text is read back simplified (single blanks, no
// white space at the ends).
void SignParamsFromList(const Zorpa::KeyedValueList& list, SignParams& params);
// The "signOpt" text and back (an unreadable text gives the defaults and false).
QString SignParamsToText(const SignParams& params);
bool SignParamsFromText(const QString& text, SignParams& params);
// Colour text: "RGB(r/g/b)" for an opaque colour, else "RGB(r/g/b/a)".
QString SignColourText(const QColor& c);
// Reads "RGB(r/g/b)", "RGB(r/g/b/a)" (letters in any case; parts that are
// not numbers read 0, values clamped to 0..255) and "Lab(L/a/b)" (an opaque
// colour of that Lab value); anything else is transparent black.
QColor SignColourFromText(const QString& text);

// The defaults a list read uses for the text and the font family while a
// signature panel exists (null: the record's own).
void SetSignListDefaults(const QString* text, const QString* family);
