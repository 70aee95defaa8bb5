// Colour values: the keyword table of SVG 1.1 (the extended colour keywords
// of CSS 3 with their published sRGB values), the reader's colour parser
// and the writer's colour text.
#include "fileformat/svg/SvgValues.h"

#include "fileformat/svg/SvgInternal.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Zorpa::Document::FileFormat {

namespace {

// Turns SVG colour text into QColor and back, with one keyword table serving both directions.
// ParseSvgColor tries a keyword through the map SvgColorKeywords builds, then "#" digits, then the
// rgb() and rgba() forms, whose components go through ParseComponent; text that fits none of them
// gives an invalid QColor. SvgColorText picks the shortest hex form when no keyword has the value,
// and what it writes for a valid colour reads back as the same red, green and blue. Both lookup
// maps are built once, on first use, and only read afterwards.
struct Keyword
{
    const char* name;
    // Red, green and blue as 0xRRGGBB with the top byte zero. As a QRgb that means fully
    // transparent, so the parser sets the alpha byte before making a colour, and the writer masks
    // its value to match.
    QRgb value;
};

// Alphabetical.
const Keyword kKeywords[] = {
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"grey", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};

// One red, green or blue component, a whole number from 0 to 255 or a whole percentage from 0 to
// 100. A sign of minus, a fraction or empty text fails the conversion, and out keeps its old value
// on failure.
bool ParseComponent(QByteArray piece, int& out)
{
    piece = piece.simplified();
    bool percent = false;
    if (piece.endsWith('%')) {
        percent = true;
        piece.chop(1);
    }
    bool ok = false;
    const uint n = piece.toUInt(&ok);
    if (!ok)
        return false;
    // A percentage above 100 becomes 256 so that the range check below refuses it, and it is never
    // multiplied, which could overflow. The division rounds down: 50% gives 50 * 255 / 100 = 127,
    // and 100% gives 255.
    const uint v = percent ? (n > 100 ? 256 : n * 255 / 100) : n;
    if (v > 255)
        return false;
    out = int(v);
    return true;
}

} // namespace

// The map is allocated once and never deleted, so the returned reference stays valid until the
// program ends.
const QMap<QByteArray, QRgb>& SvgColorKeywords()
{
    static std::once_flag once;
    static QMap<QByteArray, QRgb>* table = nullptr;
    // Threads that load files at the same time may arrive here together; call_once makes the later
    // ones wait until the table is filled.
    std::call_once(once, [] {
        table = new QMap<QByteArray, QRgb>();
        for (const Keyword& k : kKeywords)
            table->insert(k.name, k.value);
    });
    return *table;
}

// The text is matched as it stands, case and surrounding spaces included, so "Red" is not found as
// a keyword. Empty text and text that cannot be parsed give the same invalid colour.
QColor ParseSvgColor(const QByteArray& v)
{
    if (v.isEmpty())
        return QColor();
    const QMap<QByteArray, QRgb>& keywords = SvgColorKeywords();
    const auto it = keywords.constFind(v);
    if (it != keywords.constEnd())
        return QColor(QRgb(0xff000000u | it.value()));
    if (v.startsWith('#')) {
        QByteArray digits;
        // Six digits are taken and whatever follows them is ignored.
        if (v.size() >= 7) {
            digits = v.mid(1, 6);
        } else {
            // The short form doubles each digit, so "#f80" becomes "ff8800".
            for (int i = 1; i < std::min(v.size(), 4); ++i)
                digits.append(v[i]).append(v[i]);
        }
        bool ok = false;
        const int value = digits.toInt(&ok, 16);
        // toInt accepts a leading sign, which would let "#-12345" through as a number, so signs
        // are refused separately.
        if (!ok || digits.isEmpty() || digits.startsWith('-') || digits.startsWith('+'))
            return QColor();
        return QColor(QRgb(0xff000000u | uint(value)));
    }
    // "rgba()" adds an alpha of 0 to 1 (or a percentage) to the colour.
    const bool withAlpha = v.startsWith("rgba(");
    if (v.startsWith("rgb(") || withAlpha) {
        QByteArray inner = v.mid(withAlpha ? 5 : 4);
        const int close = inner.indexOf(')');
        // A missing closing parenthesis is tolerated: the components then run to the end of the
        // text.
        if (close >= 0)
            inner.truncate(close);
        const QList<QByteArray> pieces = inner.split(',');
        int c[3] = {0, 0, 0};
        // Only comma-separated lists with the exact count pass, three pieces for "rgb(" and four
        // for "rgba(".
        if (pieces.size() != (withAlpha ? 4 : 3))
            return QColor();
        for (int i = 0; i < 3; ++i)
            if (!ParseComponent(pieces[i], c[i]))
                return QColor();
        QColor colour(c[0], c[1], c[2]);
        if (withAlpha) {
            QByteArray a = pieces[3].simplified();
            const bool percent = a.endsWith('%');
            if (percent)
                a.chop(1);
            bool ok = false;
            const double alpha = a.toDouble(&ok);
            if (!ok || !std::isfinite(alpha))
                return QColor();
            // Unlike the colour components, an alpha out of range is clamped rather than refused:
            // "150%" becomes 1 and "-0.2" becomes 0.
            colour.setAlphaF(std::clamp(percent ? alpha / 100 : alpha, 0.0, 1.0));
        }
        return colour;
    }
    return QColor();
}

// Alpha is not written, so a caller that needs it has to store it separately. An invalid colour
// becomes "none", which ParseSvgColor turns back into an invalid colour.
QByteArray SvgColorText(const QColor& color)
{
    if (!color.isValid())
        return "none";
    const QRgb v = color.rgb() & 0xffffff;
    // Where two keywords share a value the "cyan", "magenta" and "gray"
    // forms are written.
    static const QMap<QRgb, QByteArray> byValue = [] {
        QMap<QRgb, QByteArray> m;
        for (const Keyword& k : kKeywords) {
            const QByteArray name(k.name);
            if (name.contains("grey") || name == "aqua" || name == "fuchsia")
                continue;
            // insert replaces an existing entry, so without the skip above the later name of a
            // pair would win, such as "grey" over "gray".
            m.insert(k.value, name);
        }
        return m;
    }();
    const auto it = byValue.constFind(v);
    if (it != byValue.constEnd())
        return it.value();
    static const char hex[] = "0123456789abcdef";
    QByteArray out("#");
    // Shifting by four lines up the high digit of each byte with its low digit, and the mask keeps
    // those three comparisons. For 0x112233 the result is 0 and "#123" is written; for 0x112234
    // the last pair differs and all six digits are needed.
    if ((((v >> 4) ^ v) & 0x0F0F0F) == 0) {
        out.append(hex[(v >> 20) & 0xF]).append(hex[(v >> 12) & 0xF]).append(hex[(v >> 4) & 0xF]);
        return out;
    }
    for (int shift = 20; shift >= 0; shift -= 4)
        out.append(hex[(v >> shift) & 0xF]);
    return out;
}

} // namespace Zorpa::Document::FileFormat
