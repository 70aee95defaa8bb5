// The signature (watermark) settings: one record shared by the editor's
// interactive runs, each batch and the signature panel, with its keyed text
// form (a KeyedValueList named "Default", version "1.1", stored under
// "signOpt" in the settings and in presets).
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
    bool grayscale = false;
    QString imageFile;

    bool operator==(const SignParams& o) const;
    bool operator!=(const SignParams& o) const { return !(*this == o); }
};

// The four-character list key as a big-endian integer ('kSap').
constexpr int32_t SignKey(const char (&k)[5])
{
    return int32_t((uint32_t(uint8_t(k[0])) << 24) | (uint32_t(uint8_t(k[1])) << 16) | (uint32_t(uint8_t(k[2])) << 8) |
                   uint32_t(uint8_t(k[3])));
}

// Every field into the list under its key.
void SignParamsToList(const SignParams& params, Zorpa::KeyedValueList& list);
// The defaults, then every field the list holds; colours absent from it
// read as "RGB(0/0/0)" (text) and "RGB(255/255/255)" (outline).
void SignParamsFromList(const Zorpa::KeyedValueList& list, SignParams& params);
// The "signOpt" text and back (an unreadable text gives the defaults and false).
QString SignParamsToText(const SignParams& params);
bool SignParamsFromText(const QString& text, SignParams& params);
// "RGB(r/g/b)" with integer components, and its reader (black when unreadable).
QString SignColourText(const QColor& c);
QColor SignColourFromText(const QString& text);
