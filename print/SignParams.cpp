#include "print/SignParams.h"

#include "core/KeyedValueList.h"

#include <QRegularExpression>

SignParams::SignParams()
{
    offsetX = placementB == 1 ? -100 : placementB == 2 ? 100 : 0;
    offsetY = -100;
}

bool SignParams::operator==(const SignParams& o) const
{
    return enabled == o.enabled && opacity == o.opacity && useImage == o.useImage && fontFamily == o.fontFamily &&
           bold == o.bold && italic == o.italic && underline == o.underline && fontSize == o.fontSize &&
           stretch == o.stretch && placementA == o.placementA && placementB == o.placementB && offsetX == o.offsetX &&
           offsetY == o.offsetY && rotation == o.rotation && textColor == o.textColor &&
           outlineColor == o.outlineColor && text == o.text && outline == o.outline && outlineWidth == o.outlineWidth &&
           imageScale == o.imageScale && grayscale == o.grayscale && imageFile == o.imageFile;
}

QString SignColourText(const QColor& c)
{
    return QStringLiteral("RGB(%1/%2/%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QColor SignColourFromText(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*RGB\\((\\d+)/(\\d+)/(\\d+)\\)\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return QColor(0, 0, 0);
    return QColor(qBound(0, m.captured(1).toInt(), 255), qBound(0, m.captured(2).toInt(), 255),
                  qBound(0, m.captured(3).toInt(), 255));
}

void SignParamsToList(const SignParams& p, Zorpa::KeyedValueList& l)
{
    l.SetBool(SignKey("kSap"), p.enabled);
    l.SetInt(SignKey("kSOp"), p.opacity);
    l.SetBool(SignKey("kSUI"), p.useImage);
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
    l.SetInt(SignKey("kSIs"), p.imageScale);
    l.SetBool(SignKey("kSIg"), p.grayscale);
    l.SetString(SignKey("kSIF"), p.imageFile);
}

void SignParamsFromList(const Zorpa::KeyedValueList& l, SignParams& p)
{
    p = SignParams();
    p.enabled = l.GetBool(SignKey("kSap"), p.enabled);
    p.opacity = l.GetInt(SignKey("kSOp"), p.opacity);
    p.useImage = l.GetBool(SignKey("kSUI"), p.useImage);
    p.fontFamily = l.GetString(SignKey("kSFa"), p.fontFamily);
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
    p.textColor = SignColourFromText(l.GetString(SignKey("kSTC"), QStringLiteral("RGB(0/0/0)")));
    p.outlineColor = SignColourFromText(l.GetString(SignKey("kSGC"), QStringLiteral("RGB(255/255/255)")));
    p.text = l.GetString(SignKey("kSTB"), p.text);
    p.outline = l.GetBool(SignKey("kSiG"), p.outline);
    p.outlineWidth = l.GetInt(SignKey("kSGS"), p.outlineWidth);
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
    SignParamsFromList(ok ? list : Zorpa::KeyedValueList(), params);
    return ok;
}
