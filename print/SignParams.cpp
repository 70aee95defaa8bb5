/*
 * Compares sign records and carries them to and from keyed text. Writing goes from record to list
 * to text; reading takes the same path back and begins by resetting the record, so a missing key
 * leaves a default. Colours travel inside the list as short strings with their own writer and
 * reader. Reads also depend on two file-wide pointers that can replace the default text and font
 * family.
 */
#include "print/SignParams.h"

#include "cmm/ColorMath.h"
#include "cmm/ColorValue.h"
#include "core/KeyedValueList.h"

#include <QStringList>

namespace {

// Borrowed pointers: the strings must outlive their use here, or be unset with null first.
const QString* g_defaultText = nullptr;
const QString* g_defaultFamily = nullptr;

} // namespace

SignParams::SignParams()
{
    // The member initialisers have already run, so placementB is 2 here and offsetX becomes 100:
    // with y at -100, the lower right corner.
    offsetX = placementB == 1 ? -100 : placementB == 2 ? 100 : 0;
    offsetY = -100;
}

bool SignParams::SameFont(const SignParams& o) const
{
    return fontFamily == o.fontFamily && bold == o.bold && italic == o.italic && underline == o.underline &&
           fontSize == o.fontSize && stretch == o.stretch;
}

bool SignParams::SameLook(const SignParams& o) const
{
    // QColor equality also compares the colour model, so the same red held as HSV and as RGB
    // counts as a different look.
    return textColor == o.textColor && outlineColor == o.outlineColor && text == o.text && outline == o.outline &&
           outlineWidth == o.outlineWidth;
}

bool SignParams::SamePicture(const SignParams& o) const
{
    return imageScale == o.imageScale && imageTurn == o.imageTurn && grayscale == o.grayscale &&
           imageFile == o.imageFile;
}

bool SignParams::operator==(const SignParams& o) const
{
    if (!enabled && !o.enabled)
        return true;
    if (enabled != o.enabled || opacity != o.opacity || placementA != o.placementA || placementB != o.placementB)
        return false;
    // Under a fixed placement the shift and turn may hold leftovers, which must not make two
    // records differ.
    if ((placementA == 0 || placementB == 0) &&
        (offsetX != o.offsetX || offsetY != o.offsetY || rotation != o.rotation))
        return false;
    if (useImage != o.useImage)
        return false;
    // && binds tighter than ?:, so font and look together form the text branch.
    return useImage ? SamePicture(o) : SameFont(o) && SameLook(o);
}

QString SignColourText(const QColor& c)
{
    if (c.alpha() == 255)
        return QStringLiteral("RGB(%1/%2/%3)").arg(c.red()).arg(c.green()).arg(c.blue());
    return QStringLiteral("RGB(%1/%2/%3/%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QColor SignColourFromText(const QString& text)
{
    QColor c(0, 0, 0, 0);
    // Strips the head and the closing bracket and splits the rest. Empty parts are kept so that
    // positions hold: "RGB(1//3)" gives three parts and reads as 1, 0, 3.
    auto inner = [&](const QString& head) -> QStringList {
        if (!text.startsWith(head, Qt::CaseInsensitive) || !text.endsWith(QLatin1Char(')')) ||
            text.size() < head.size() + 1)
            return {};
        return text.mid(head.size(), text.size() - head.size() - 1).split(QLatin1Char('/'), Qt::KeepEmptyParts);
    };
    QStringList parts = inner(QStringLiteral("RGB("));
    // The second test also catches an unclosed "RGB(", which leaves no parts and so ends as
    // transparent black.
    if (!parts.isEmpty() || text.startsWith(QStringLiteral("RGB("), Qt::CaseInsensitive)) {
        if (parts.size() != 3 && parts.size() != 4)
            return QColor(0, 0, 0, 0);
        // "300" is clamped to 255, but a number too large for an int fails to convert and reads 0.
        auto channel = [&](int i) { return qBound(0, parts[i].toInt(nullptr, 10), 255); };
        c.setRgb(channel(0), channel(1), channel(2), parts.size() == 4 ? channel(3) : 255);
        return c;
    }
    parts = inner(QStringLiteral("Lab("));
    if (parts.size() == 3) {
        Zorpa::CMM::sCIELab lab;
        lab.L = parts[0].toFloat();
        lab.a = parts[1].toFloat();
        lab.b = parts[2].toFloat();
        QColor out(0, 0, 0, 0);
        Zorpa::CMM::ColorValue::LabToQColor(lab, out);
        // The text form of a Lab colour has no alpha part, so full opacity is set after the
        // conversion.
        out.setAlpha(255);
        return out;
    }
    return QColor(0, 0, 0, 0);
}

void SetSignListDefaults(const QString* text, const QString* family)
{
    // Only the addresses are kept, so a later change to either string shows in the next list read.
    g_defaultText = text;
    g_defaultFamily = family;
}

void SignParamsToList(const SignParams& p, Zorpa::KeyedValueList& l)
{
    // Each key here must match the one in SignParamsFromList; a key changed on one side only makes
    // that field fall back to its default.
    l.SetBool(SignKey("kSap"), p.enabled);
    l.SetInt(SignKey("kSOp"), p.opacity);
    l.SetString(SignKey("kSFa"), p.fontFamily);
    l.SetBool(SignKey("kSBo"), p.bold);
    l.SetBool(SignKey("kSIt"), p.italic);
    l.SetBool(SignKey("kSUl"), p.underline);
    l.SetInt(SignKey("kSpS"), p.fontSize);
    l.SetInt(SignKey("kSSr"), p.stretch);
    l.SetInt(SignKey("kSAS"), p.placementA);
    l.SetInt(SignKey("kSAT"), p.placementB);
    l.SetInt(SignKey("kSAx"), p.offsetX);
    l.SetInt(SignKey("kSAy"), p.offsetY);
    l.SetInt(SignKey("kSB9"), p.rotation);
    l.SetString(SignKey("kSTC"), SignColourText(p.textColor));
    l.SetString(SignKey("kSGC"), SignColourText(p.outlineColor));
    l.SetString(SignKey("kSTB"), p.text);
    l.SetBool(SignKey("kSiG"), p.outline);
    l.SetInt(SignKey("kSGS"), p.outlineWidth);
    l.SetBool(SignKey("kSUI"), p.useImage);
    l.SetInt(SignKey("kSIs"), p.imageScale);
    l.SetBool(SignKey("kSIg"), p.grayscale);
    l.SetString(SignKey("kSIF"), p.imageFile);
}

void SignParamsFromList(const Zorpa::KeyedValueList& l, SignParams& p)
{
    // Drops whatever the caller's record held, including imageTurn, which has no key and therefore
    // comes back as 0.
    p = SignParams();
    const QString defaultText = g_defaultText ? *g_defaultText : p.text;
    const QString defaultFamily = g_defaultFamily ? *g_defaultFamily : p.fontFamily;
    p.enabled = l.GetBool(SignKey("kSap"), p.enabled);
    p.opacity = l.GetInt(SignKey("kSOp"), p.opacity);
    p.text = l.GetString(SignKey("kSTB"), defaultText).simplified();
    p.fontFamily = l.GetString(SignKey("kSFa"), defaultFamily);
    p.bold = l.GetBool(SignKey("kSBo"), p.bold);
    p.italic = l.GetBool(SignKey("kSIt"), p.italic);
    p.underline = l.GetBool(SignKey("kSUl"), p.underline);
    p.fontSize = l.GetInt(SignKey("kSpS"), p.fontSize);
    p.stretch = l.GetInt(SignKey("kSSr"), p.stretch);
    p.placementA = l.GetInt(SignKey("kSAS"), p.placementA);
    p.placementB = l.GetInt(SignKey("kSAT"), p.placementB);
    p.offsetX = l.GetInt(SignKey("kSAx"), p.offsetX);
    p.offsetY = l.GetInt(SignKey("kSAy"), p.offsetY);
    p.rotation = l.GetInt(SignKey("kSB9"), p.rotation);
    // The fallback serves only an absent key; a stored but unreadable colour becomes transparent
    // black instead.
    p.textColor = SignColourFromText(l.GetString(SignKey("kSTC"), QStringLiteral("RGB(0/0/0)")));
    p.outlineColor = SignColourFromText(l.GetString(SignKey("kSGC"), QStringLiteral("RGB(255/255/255)")));
    p.outline = l.GetBool(SignKey("kSiG"), p.outline);
    p.outlineWidth = l.GetInt(SignKey("kSGS"), p.outlineWidth);
    p.useImage = l.GetBool(SignKey("kSUI"), p.useImage);
    p.imageScale = l.GetInt(SignKey("kSIs"), p.imageScale);
    p.grayscale = l.GetBool(SignKey("kSIg"), p.grayscale);
    p.imageFile = l.GetString(SignKey("kSIF"), p.imageFile);
}

QString SignParamsToText(const SignParams& params)
{
    Zorpa::KeyedValueList list;
    list.setName(QStringLiteral("Default"));
    SignParamsToList(params, list);
    QString out;
    list.VersionedListToText(out);
    return out;
}

bool SignParamsFromText(const QString& text, SignParams& params)
{
    Zorpa::KeyedValueList list;
    const bool ok = list.StringListToText(text);
    // After a failed parse an empty list is read, so nothing half parsed reaches the record, yet
    // params is still overwritten with defaults.
    SignParamsFromList(ok ? list : Zorpa::KeyedValueList(), params);
    return ok;
}
