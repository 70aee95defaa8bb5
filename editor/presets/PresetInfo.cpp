/*
 * Turns the parameters of one preset into a property tree and INFO text, and back. Writing goes
 * from names and values to a tree and then to text; reading first checks the raw text, then parses
 * it and converts the tree's "param" children by their type number. Failures are logged and
 * returned as false or an empty text, and property tree exceptions are caught here. The colour,
 * short number and placeholder image helpers are also used by the exchange file code, so both
 * formats read these values alike.
 */
#include "editor/presets/PresetInfo.h"
#include "editor/EditorLog.h"

#include "effects/framework/FilterParam.h"
#include "gui/GuiImages.h"

#include <QColor>
#include <QLoggingCategory>
#include <QPointF>

#include <boost/property_tree/info_parser.hpp>

#include <cstdio>
#include <sstream>

namespace pt = boost::property_tree;

namespace {

// Written as the root's "name" and compared on reading; with another text here, presets already
// stored would be refused.
const char* const kPresetMark = "Velmoria preset";

std::string Utf8(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); }

// A value that is no point is written as "0;0". Coordinates go through the short format, so
// 0.1234567 is kept as 0.123457, unlike the values of double parameters.
QString PointText(const QVariant& v)
{
    QPointF p = v.canConvert<QPointF>() ? v.toPointF() : QPointF();
    return FormatShortDouble(p.x()) + QLatin1Char(';') + FormatShortDouble(p.y());
}

QString ColourText(const QVariant& v)
{
    const QColor c = v.value<QColor>();
    return QStringLiteral("%1/%2/%3/%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Never fails: a count other than two gives (0, 0), and a part that is no number reads as 0, so
// "x;2" gives (0, 2).
QPointF ReadPoint(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return QPointF(0, 0);
    return QPointF(parts[0].toDouble(), parts[1].toDouble());
}

} // namespace

QColor PresetColourFromText(const QString& text)
{
    // Another number of parts reads as transparent, a bad part as no colour.
    const int parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts).size();
    // Empty parts are not counted. "255/128/0" and "255/128/0/64" go on to the parser, while
    // "255/128" ends here as transparent.
    if (parts != 3 && parts != 4)
        return QColor(Qt::transparent);
    return ColourFromRgbaText(text);
}

QString FormatShortDouble(double v)
{
    // The longest results, such as "-1.23457e+308", have 13 characters, so the buffer is ample.
    // 1234567 becomes "1.23457e+06".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    // The C library formats with the "C" locale unless the program changed
    // it; a comma would only come from a foreign LC_NUMERIC.
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

QString PresetPlaceholderPath() { return QStringLiteral(":/images/zorpa-logo.png"); }

QImage PresetPlaceholderImage(const QString& url)
{
    // Decoded once: every built-in preset with a picture parameter asks for
    // it while the presets are read at start.
    static const QImage placeholder = [] {
        Zorpa::GUI::InitGuiImages();
        QImage img(PresetPlaceholderPath());
        // The image must not be null, because a null QImage keeps no text and the URL would be
        // lost.
        if (img.isNull())
            img = QImage(1, 1, QImage::Format_ARGB32);
        return img;
    }();
    // The copy shares its pixels until setText() detaches it, so the static image never gets a URL
    // of its own.
    QImage img = placeholder;
    img.setText(QStringLiteral("Url"), url);
    return img;
}

// Fills tree from scratch, with one "param" child per parameter that has a storable type. The
// result is always true; unsupported parameters are left out without a message.
bool PresetToInfo(PresetTree& tree, int typeId, const QString& typeName, const QStringList& names,
                  const QVariantList& values)
{
    tree.clear();
    tree.put("name", kPresetMark);
    tree.put("type", typeId);
    tree.put("typeName", Utf8(typeName));
    for (int i = 0; i < names.size(); ++i) {
        // A missing value becomes an invalid variant, whose type the switch below skips.
        const QVariant v = i < values.size() ? values[i] : QVariant();
        const int type = v.userType();
        PresetTree p;
        switch (type) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::QString:
        case QMetaType::QPointF:
        case QMetaType::QColor:
        case QMetaType::QImage: break;
        // Goes on with the next parameter, not just out of the switch, so no half-filled child is
        // added.
        default: continue;
        }
        p.put("type", type);
        p.put("typeName", QMetaType::typeName(type));
        p.put("name", Utf8(names[i]));
        switch (type) {
        // Stored as 1 or 0, because the reader takes the value as an int and compares it with 0.
        case QMetaType::Bool: p.put("value", v.toBool() ? 1 : 0); break;
        case QMetaType::Int: p.put("value", v.toInt()); break;
        case QMetaType::Double: p.put("value", v.toDouble()); break;
        case QMetaType::QString: p.put("value", Utf8(v.toString())); break;
        case QMetaType::QPointF: p.put("value", Utf8(PointText(v))); break;
        case QMetaType::QColor: p.put("value", Utf8(ColourText(v))); break;
        case QMetaType::QImage: {
            const QString url = v.value<QImage>().text(QStringLiteral("Url"));
            // Without a URL the key is left out, and reading then falls back to the placeholder
            // path.
            if (!url.isEmpty())
                p.put("url", Utf8(url));
            break;
        }
        default: break;
        }
        // add_child appends, so equal keys stand side by side in parameter order; put_child would
        // replace the previous "param".
        tree.add_child("param", p);
    }
    return true;
}

QString PresetTreeToText(const PresetTree& tree)
{
    // An empty result stands for failure, since a tree made by PresetToInfo always has its root
    // keys.
    try {
        std::ostringstream out;
        pt::write_info(out, tree, pt::info_writer_make_settings(' ', 4));
        return FromUtf8(out.str());
    } catch (const pt::ptree_error& e) {
        qCCritical(lcEditor, "pTreeToString : ptree_error caught, %s", e.what());
        return QString();
    }
}

namespace {

// The INFO reader follows "#include" directives, also when it reads from a
// string (a settings text naming "/dev/zero" reads for ever), and a tree
// nested deeply enough overflows the stack when it is read or destroyed.
// Preset texts have neither: a line whose first character outside a quoted
// string is '#' (a directive) or braces nested deeper than kMaxPresetDepth
// refuse the text before the reader sees it. Returns the reason, or empty.
constexpr int kMaxPresetDepth = 16;

// Follows quotes, escapes and comments just far enough to tell real braces and directives from
// those inside strings. For example, "#x" in quotes passes, while an indented #include is refused.
QString RefusedInfoText(const std::string& text)
{
    int depth = 0;
    bool inString = false, lineStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            } else if (c == '\n') { // an unterminated string ends with its line
                inString = false;
                lineStart = true;
            }
            continue;
        }
        if (c == '\n') {
            lineStart = true;
            continue;
        }
        // Blanks leave lineStart set, so a directive is found behind indentation too.
        if (c == ' ' || c == '\t' || c == '\r')
            continue;
        if (lineStart && c == '#')
            return QStringLiteral("directives are not read in preset texts");
        lineStart = false;
        if (c == ';') { // a comment to the line's end
            // Stops before the line break, which the outer loop must still see to set lineStart
            // again. Braces inside the comment do not count.
            while (i + 1 < text.size() && text[i + 1] != '\n')
                ++i;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            // The depth is raised before the comparison: 16 open braces pass, the 17th refuses the
            // text.
            if (++depth > kMaxPresetDepth)
                return QStringLiteral("nested deeper than %1 levels").arg(kMaxPresetDepth);
        } else if (c == '}') {
            --depth;
        }
    }
    return QString();
}

} // namespace

// An empty text is no error and gives an empty tree. After a failure the tree is empty as well.
bool PresetTextToTree(const QString& text, PresetTree& tree)
{
    tree.clear();
    if (text.isEmpty())
        return true;
    const std::string utf8 = Utf8(text);
    // Must come before read_info, and looks at the same bytes the parser will get.
    const QString refused = RefusedInfoText(utf8);
    if (!refused.isEmpty()) {
        qCCritical(lcEditor, "stringToPTree : refused, %s", qUtf8Printable(refused));
        return false;
    }
    try {
        std::istringstream in(utf8);
        pt::read_info(in, tree);
        return true;
    } catch (const pt::ptree_error& e) {
        qCCritical(lcEditor, "stringToPTree : ptree_error caught, %s", e.what());
        tree.clear();
        return false;
    }
}

// The outputs may be used only when the result is true: a "param" that fails halfway leaves the
// type and the earlier parameters in them.
bool PresetTreeToParams(const PresetTree& tree, int& typeId, QStringList& names, QVariantList& values)
{
    try {
        const auto mark = tree.get_optional<std::string>("name");
        // Another mark is refused without a log entry; only a missing one is logged, through the
        // exception below.
        if (mark && *mark != kPresetMark)
            return false;
        if (!mark)
            tree.get<std::string>("name"); // throws: reported below
        typeId = tree.get<int>("type");
        names.clear();
        values.clear();
        for (const auto& child : tree) {
            if (child.first != "param")
                continue;
            const PresetTree& p = child.second;
            // get without a default throws when the key is missing or is no int, so one damaged
            // "param" refuses the whole text.
            const int type = p.get<int>("type");
            const QString name = FromUtf8(p.get<std::string>("name"));
            QVariant v;
            switch (type) {
            case QMetaType::Bool: v = QVariant(p.get<int>("value") != 0); break;
            case QMetaType::Int: v = QVariant(p.get<int>("value")); break;
            case QMetaType::Double: v = QVariant(p.get<double>("value")); break;
            case QMetaType::QString: v = QVariant(FromUtf8(p.get<std::string>("value"))); break;
            case QMetaType::QPointF: v = QVariant(ReadPoint(FromUtf8(p.get<std::string>("value")))); break;
            case QMetaType::QColor: v = QVariant(PresetColourFromText(FromUtf8(p.get<std::string>("value")))); break;
            case QMetaType::QImage: {
                // The default makes the key optional, matching the writer, which leaves out an
                // empty URL.
                QString url = FromUtf8(p.get<std::string>("url", std::string()));
                if (url.isEmpty())
                    url = QStringLiteral("osfile://") + PresetPlaceholderPath();
                v = QVariant(PresetPlaceholderImage(url));
                break;
            }
            // An unknown type skips this parameter only; the others are still read.
            default: continue;
            }
            // Both lists grow only after the value was converted, so they keep the same length.
            names.append(name);
            values.append(v);
        }
        return true;
    } catch (const pt::ptree_error& e) {
        qCCritical(lcEditor, "pTreeToParamList : ptree_error caught, %s", e.what());
        return false;
    }
}

bool PresetFromInfo(const QString& text, int& typeId, QStringList& names, QVariantList& values)
{
    PresetTree tree;
    if (!PresetTextToTree(text, tree))
        return false;
    return PresetTreeToParams(tree, typeId, names, values);
}

QString PresetToInfoText(int typeId, const QString& typeName, const QStringList& names, const QVariantList& values)
{
    PresetTree tree;
    PresetToInfo(tree, typeId, typeName, names, values);
    return PresetTreeToText(tree);
}
