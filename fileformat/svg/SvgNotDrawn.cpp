// The parts of an SVG file that the reader does not draw: see SvgNotDrawn.h.
#include "fileformat/svg/SvgNotDrawn.h"

#include "fileformat/svg/SvgFileStruct.h"
#include "fileformat/svg/SvgValues.h"

#include <QCoreApplication>
#include <QSet>

#include <cctype>
#include <cmath>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

// Chains of gradients and patterns linking to one another are followed
// this far (a loop ends there too).
constexpr int kMaxLinks = 16;

enum Kind { kClip, kMask, kFilter, kPattern, kMarker, kDash, kFocal, kSpread, kKinds };

const char* const kKindNames[kKinds] = {kSvgClipPaths, kSvgMasks,      kSvgFilters,     kSvgPatterns,
                                        kSvgMarkers,   kSvgDashArrays, kSvgFocalPoints, kSvgSpreadMethods};

// A value that sets nothing: the property's "none" or a CSS-wide keyword.
bool SetsNothing(const QByteArray& value)
{
    const QByteArray v = value.trimmed().toLower();
    return v.isEmpty() || v == "none" || v == "inherit" || v == "initial" || v == "unset";
}

// A dash array that draws dashes: one of its lengths is not 0 (all zero, or
// one negative, draws the line solid).
bool DrawsDashes(const QByteArray& value)
{
    if (SetsNothing(value))
        return false;
    QByteArray text = value;
    for (char& c : text)
        if (c == ',' || c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    bool any = false;
    for (const QByteArray& piece : text.simplified().split(' ')) {
        // The number at the start of the piece (a unit may follow).
        int end = 0;
        while (end < piece.size() && (std::isdigit(uchar(piece[end])) || piece[end] == '.' || piece[end] == '-' ||
                                      piece[end] == '+' || piece[end] == 'e' || piece[end] == 'E'))
            ++end;
        bool ok = false;
        const double n = piece.left(end).toDouble(&ok);
        if (!ok || n < 0)
            return false;
        any = any || n != 0;
    }
    return any;
}

// The id of a paint or link reference: "url(#id)" (a fallback colour may
// follow) or "#id"; empty for anything else.
QByteArray ReferencedId(const QByteArray& value)
{
    const QByteArray v = value.trimmed();
    if (v.startsWith('#'))
        return v.mid(1).trimmed();
    const int start = v.indexOf("url(");
    if (start < 0)
        return QByteArray();
    const int end = v.indexOf(')', start);
    QByteArray inside = v.mid(start + 4, end < 0 ? -1 : end - start - 4).trimmed();
    if (inside.size() >= 2 && (inside.front() == '\'' || inside.front() == '"') && inside.back() == inside.front())
        inside = inside.mid(1, inside.size() - 2).trimmed();
    return inside.startsWith('#') ? inside.mid(1) : QByteArray();
}

// Whether the bytes at `at` of block, just after a property's name, set it
// to "none" (": none", "='none'"); false when the block ends first.
bool SetToNone(const QByteArray& block, int at)
{
    auto isWord = [](char c) { return std::isalpha(uchar(c)) || c == '-'; };
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const int n = block.size();
    while (at < n && isWord(block[at])) // "marker-end", "stroke-dasharray"
        ++at;
    while (at < n && isSpace(block[at]))
        ++at;
    if (at >= n || (block[at] != ':' && block[at] != '='))
        return false;
    ++at;
    while (at < n && (isSpace(block[at]) || block[at] == '"' || block[at] == '\''))
        ++at;
    return block.mid(at, 4) == "none";
}

// Whether the file's bytes may hold one of the parts: one of the names
// they are written with occurs other than set to "none" (Inkscape writes
// "stroke-dasharray:none" into every style). A file without any (a map of
// plain paths) needs no pass over its XML. The bytes are read a block at a
// time, each block overlapping the one before by more than a name and
// its "none".
bool MayHoldAny(QIODevice* device)
{
    struct Name
    {
        QByteArray text;
        bool property; // "none" sets nothing
    };
    static const Name kNames[] = {{"clip-path", true},       {"mask", true},         {"filter", true},
                                  {"marker", true},          {"dasharray", true},    {"pattern", false},
                                  {"radialGradient", false}, {"spreadMethod", false}};
    constexpr qint64 kBlock = 1 << 20;
    constexpr int kOverlap = 64;
    if (!device->seek(0))
        return true;
    QByteArray block;
    for (;;) {
        const QByteArray more = device->read(kBlock);
        if (more.isEmpty())
            return false;
        block = block.right(kOverlap) + more;
        for (const Name& name : kNames)
            for (int at = block.indexOf(name.text); at >= 0; at = block.indexOf(name.text, at + 1))
                if (!name.property || !SetToNone(block, at + name.text.size()))
                    return true;
    }
}

class Scan
{
public:
    explicit Scan(SvgFileStruct& s) : m_s(s) {}

    void Element(const XmlPtr& element, const XmlNodeData& e)
    {
        if (e.GetName() == "style") {
            SvgStyleRules rules;
            m_s.ReadStyleElement(rules, element);
            for (const SvgStyleRule& rule : rules)
                for (const SvgStyleDeclaration& d : rule.declarations)
                    Property(d.name, d.value);
        }
        for (auto it = e.Attributes().constBegin(); it != e.Attributes().constEnd(); ++it) {
            const QByteArray value = m_s.ValueBytes(it.value());
            if (it.key() == "style") {
                std::vector<SvgStyleDeclaration> declarations;
                ParseStyleAttribute(declarations, value);
                for (const SvgStyleDeclaration& d : declarations)
                    Property(d.name, d.value);
            } else {
                Property(it.key(), value);
            }
        }
    }

    // The paint servers the fills and strokes use.
    void Paints()
    {
        for (const QByteArray& id : m_paints) {
            const XmlPtr e = m_s.elementsById.value(id);
            if (!e)
                continue;
            const QByteArray name = e->GetName();
            if (name == "pattern")
                found[kPattern] = true;
            else if (name == "linearGradient" || name == "radialGradient")
                Gradient(e);
        }
    }

    bool found[kKinds] = {};

private:
    void Property(const QByteArray& nameIn, const QByteArray& value)
    {
        const QByteArray name = nameIn.trimmed();
        if (name == "clip-path") {
            found[kClip] = found[kClip] || !SetsNothing(value);
        } else if (name == "mask") {
            found[kMask] = found[kMask] || !SetsNothing(value);
        } else if (name == "filter") {
            found[kFilter] = found[kFilter] || !SetsNothing(value);
        } else if (name == "marker" || name == "marker-start" || name == "marker-mid" || name == "marker-end") {
            found[kMarker] = found[kMarker] || !SetsNothing(value);
        } else if (name == "stroke-dasharray") {
            found[kDash] = found[kDash] || DrawsDashes(value);
        } else if (name == "fill" || name == "stroke") {
            const QByteArray id = ReferencedId(value);
            if (!id.isEmpty())
                m_paints.insert(id);
        }
    }

    // A gradient's attributes, its own or those of the gradients it links
    // to (the nearest first).
    void Gradient(XmlPtr e)
    {
        QByteArray spread;
        QVariant cx, cy, fx, fy;
        bool radial = e->GetName() == "radialGradient";
        auto take = [&](QVariant& to, const char* name) {
            if (!to.isValid() && e->HasAttribute(name))
                to = m_s.ValueBytes(e->GetAttribute(name));
        };
        for (int link = 0; e && link < kMaxLinks; ++link) {
            const QByteArray name = e->GetName();
            if (name != "linearGradient" && name != "radialGradient")
                break;
            if (spread.isEmpty() && e->HasAttribute("spreadMethod"))
                spread = m_s.ValueBytes(e->GetAttribute("spreadMethod")).trimmed();
            if (name == "radialGradient") {
                take(cx, "cx");
                take(cy, "cy");
                take(fx, "fx");
                take(fy, "fy");
            }
            QVariant href = e->GetAttribute("href");
            if (!href.isValid())
                href = e->GetAttribute("xlink:href");
            const QByteArray id = href.isValid() ? ReferencedId(m_s.ValueBytes(href)) : QByteArray();
            e = id.isEmpty() ? nullptr : m_s.elementsById.value(id);
        }
        if (!spread.isEmpty() && spread != "pad")
            found[kSpread] = true;
        // The focal point is the centre unless fx or fy says otherwise.
        if (radial && (Differs(fx, cx) || Differs(fy, cy)))
            found[kFocal] = true;
    }

    // Whether a focal coordinate that is given differs from its centre
    // coordinate (50 % when not given).
    static bool Differs(const QVariant& focal, const QVariant& centre)
    {
        if (!focal.isValid())
            return false;
        const QByteArray f = focal.toByteArray().trimmed();
        const QByteArray c = centre.isValid() ? centre.toByteArray().trimmed() : QByteArray("50%");
        if (f == c)
            return false;
        const QVariant a = ParseSvgLengthList(f), b = ParseSvgLengthList(c);
        if (a.userType() != qMetaTypeId<SVG::Length>() || b.userType() != qMetaTypeId<SVG::Length>())
            return true;
        const SVG::Length la = a.value<SVG::Length>(), lb = b.value<SVG::Length>();
        // A number without unit is a length in pixels.
        const int ua = la.unit == 0 ? 1 : la.unit, ub = lb.unit == 0 ? 1 : lb.unit;
        return ua != ub || std::abs(la.value - lb.value) > 1e-9;
    }

    SvgFileStruct& m_s;
    QSet<QByteArray> m_paints;
};

} // namespace

QStringList SvgNotDrawnParts(QIODevice* device)
{
    QStringList out;
    if (!device)
        return out;
    try {
        if (!MayHoldAny(device))
            return out;
        SvgFileStruct s(device);
        const XmlPtr document = s.ReadDocument();
        s.SelectEncoding(document);
        Scan scan(s);
        // Depth first; the XML reader has bounded the nesting.
        std::vector<XmlPtr> stack{document};
        while (!stack.empty()) {
            const XmlPtr element = stack.back();
            stack.pop_back();
            const auto* e = dynamic_cast<const XmlNodeData*>(element.get());
            if (!e)
                continue;
            scan.Element(element, *e);
            for (auto it = e->Children().rbegin(); it != e->Children().rend(); ++it)
                stack.push_back(*it);
        }
        scan.Paints();
        for (int k = 0; k < kKinds; ++k)
            if (scan.found[k])
                out << QString::fromLatin1(kKindNames[k]);
    } catch (...) {
        // The load that follows reads the file again and says what is wrong.
        return QStringList();
    }
    return out;
}

} // namespace Zorpa::Document::FileFormat
