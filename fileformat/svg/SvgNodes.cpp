// Element nodes: the cascade of properties, computed font values, the
// searches by id, and the building of the node tree from the XML tree
// ("use" references, nested viewports, classes, styles, definitions and
// presentation attributes).
#include "fileformat/svg/SvgFileStruct.h"

#include "fileformat/svg/SvgInternal.h"
#include "fileformat/svg/SvgNotDrawn.h"
#include "fileformat/svg/SvgValues.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Zorpa::Document::FileFormat {

using namespace SvgDetail;

namespace {

// Properties that SVG does not pass on to children: an element without its
// own value takes the default, not its parent's.
bool IsNotInherited(const QByteArray& name)
{
    // (Each name has a length of its own.)
    switch (name.size()) {
    // The length picks the one name worth comparing, so a lookup costs at most one comparison. A
    // new name whose length is already listed has to join that case's test, since two cases with
    // one label do not compile.
    case 7: return name == "opacity";
    case 10: return name == "stop-color";
    case 11: return name == "flood-color";
    case 12: return name == "stop-opacity";
    case 13: return name == "flood-opacity";
    case 14: return name == "lighting-color";
    default: return false;
    }
}

bool IsInheritKeyword(const QVariant& v)
{
    // The keyword is kept as bytes (see ParsePaintValue and SetNodeAttribute), so a value parsed
    // into a length or colour is answered by its type, without a conversion.
    return v.userType() == QMetaType::QByteArray && v.toByteArray().trimmed() == "inherit";
}

// Keeps a counter of the nodes made by a build within its limit.
struct DepthGuard
{
    DepthGuard(SvgFileStruct& s, int& depth, int limit) : m_depth(depth)
    {
        if (++m_depth > limit) {
            // Fail throws out of the constructor, and C++ runs no destructor for an object whose
            // constructor did not finish, so the count is taken back by hand here.
            --m_depth;
            s.Fail(nullptr, QCoreApplication::translate("FileFormat", "Elements are nested too deeply"));
        }
    }
    ~DepthGuard() { --m_depth; }
    int& m_depth;
};

} // namespace

// --- nodes ------------------------------------------------------------------------

SvgNodePtr SvgNodeData::DeepCopy() const
{
    auto copy = std::make_shared<SvgNodeData>(name);
    copy->id = id;
    std::copy(std::begin(bounds), std::end(bounds), std::begin(copy->bounds));
    copy->matrix = matrix;
    copy->value = value;
    // Qt's maps share their data until one side is changed, so copying them costs little however
    // many entries they hold.
    copy->attributes = attributes;
    copy->presentation = presentation;
    copy->styleProperties = styleProperties;
    copy->importantProperties = importantProperties;
    copy->sourceOffset = sourceOffset;
    copy->children.reserve(children.size());
    for (const SvgNodePtr& c : children)
        if (c)
            copy->AddChild(c->DeepCopy());
    return copy;
}

void SvgNodeData::AddChild(const SvgNodePtr& child)
{
    if (!child)
        return;
    // The link upward is a raw pointer: the parent owns the child through a shared_ptr, and a
    // shared_ptr back would make a cycle that is not freed. A child added to a second node points
    // to that later one, while the first still lists it.
    child->parent = this;
    children.push_back(child);
}

QVariant SvgNodeData::Attribute(const QByteArray& attribute) const
{
    const QVariant s = styleAttributes.value(attribute);
    if (s.isValid())
        return s;
    return attributes.value(attribute);
}

QVariant SvgNodeData::StyleProperty(const QByteArray& property) const
{
    const bool inherited = !IsNotInherited(property);
    for (const SvgNodeData* n = this; n; n = n->parent) {
        const auto it = n->styleProperties.constFind(property);
        if (it != n->styleProperties.constEnd()) {
            // For a property that is not passed on, this "continue" skips the "break" below. A
            // node with "opacity: inherit" therefore looks at its parent, while a node without a
            // declaration stops at itself.
            if (IsInheritKeyword(it.value()))
                continue;
            return it.value();
        }
        if (!inherited)
            break;
    }
    // The invalid value tells Property() that no declaration applies, so that it turns to the
    // presentation attributes.
    return QVariant();
}

QVariant SvgNodeData::Property(const QByteArray& property) const
{
    const bool inherited = !IsNotInherited(property);
    // A style declaration on the node or an ancestor outranks presentation
    // attributes; the nearest presentation attribute outranks the ones above.
    // (For a property passed on, the node's own look at the style
    // declarations went up every ancestor already.)
    for (const SvgNodeData* n = this; n; n = n->parent) {
        // For a property passed on, a style declaration of a grandparent is found here in the
        // first round, before the node's own presentation attribute is looked at. For one not
        // passed on, StyleProperty() stops at the node it is asked on, so it is asked again for
        // each node the loop reaches.
        const QVariant s = n == this || !inherited ? n->StyleProperty(property) : QVariant();
        if (s.isValid())
            return s;
        const auto it = n->presentation.constFind(property);
        if (it != n->presentation.constEnd() && !IsInheritKeyword(it.value()))
            return it.value();
        // A property that is not passed on climbs only past a node whose attribute says "inherit".
        // With opacity="inherit" inside a group of opacity 0.5 the result is 0.5; with no
        // attribute at all the loop ends and the default applies.
        if (!inherited && !(it != n->presentation.constEnd() && IsInheritKeyword(it.value())))
            break;
    }
    return SvgPropertyDefault(property);
}

QVariant SvgNodeProperty(const SvgNodeData* node, const QByteArray& property)
{
    return node ? node->Property(property) : SvgPropertyDefault(property);
}

SvgNodePtr SvgNodeData::FindNearById(const QByteArray& wanted) const
{
    if (wanted.isEmpty())
        return nullptr;
    // Looks at direct children on each level and does not descend into them, so an id deeper
    // inside a sibling is not found. With the same id twice, the nearest level wins, and within
    // one level the earlier child.
    for (const SvgNodeData* n = this; n; n = n->parent)
        for (const SvgNodePtr& c : n->children)
            if (c && c->id == wanted)
                return c;
    return nullptr;
}

ProjectiveMatrix SvgNodeData::AccumulatedTransform() const
{
    // The left factor of Multiply acts first, so a point passes through the node's own matrix,
    // then its parent's, and so on up to the root. Swapping the factors would change the result
    // wherever a scale or rotation meets a translation.
    ProjectiveMatrix m = matrix;
    for (const SvgNodeData* n = parent; n; n = n->parent)
        m = ProjectiveMatrix::Multiply(m, n->matrix);
    return m;
}

void SvgNodeData::SetClasses(const QByteArray& text)
{
    // simplified() turns runs of white space into single spaces, so splitting at one space is
    // enough; empty text still yields one empty piece, which is dropped. Names are appended, so a
    // second call adds to the classes already there.
    for (const QByteArray& c : text.simplified().split(' '))
        if (!c.isEmpty())
            classes.append(c);
}

// --- computed font values ------------------------------------------------------------

namespace {

// The own value of a font property: the cascade, but only when it comes
// from the node itself (relative keywords apply once, to the parent's
// computed value).
QVariant OwnFontValue(const SvgNodeData& n, const QByteArray& property)
{
    // An "inherit" is returned like another value. FontSize() tests for it, and in the other font
    // methods it matches no keyword and so ends at the parent's value.
    const auto s = n.styleProperties.constFind(property);
    if (s != n.styleProperties.constEnd() && s.value().isValid())
        return s.value();
    const auto p = n.presentation.constFind(property);
    if (p != n.presentation.constEnd())
        return p.value();
    return QVariant();
}

} // namespace

QVariant SvgNodeData::FontSize() const
{
    // The parent's computed size comes first, through a recursion up to the root, because
    // "larger", "smaller", "inherit" and unreadable text are all answered from it. The result is a
    // length in its own unit, not yet in pixels.
    const QVariant base = parent ? parent->FontSize() : SvgPropertyDefault("font-size");
    const QVariant v = OwnFontValue(*this, "font-size");
    if (!v.isValid() || IsInheritKeyword(v))
        return base;
    if (SVG::IsLength(v))
        return v;
    const QByteArray text = v.toByteArray().trimmed();
    struct Keyword
    {
        const char* name;
        double inches;
    };
    // Each size is 1.2 times the one before it: medium 0.16667 inches (12 points), large 0.2,
    // x-large 0.24. Being in inches, they follow the document's resolution when LengthToPixels
    // converts them.
    static const Keyword kSizes[] = {{"xx-small", 0.09645}, {"x-small", 0.11574}, {"small", 0.13889},
                                     {"medium", 0.16667},   {"large", 0.2},       {"x-large", 0.24},
                                     {"xx-large", 0.288}};
    for (const Keyword& k : kSizes)
        if (text == k.name)
            return SVG::ToVariant(SVG::Length(SVG::LengthInches, k.inches));
    if (text == "larger" || text == "smaller") {
        if (!SVG::IsLength(base))
            return base;
        // The step changes the number and keeps the unit: a parent size of 10 pixels becomes 12
        // with "larger", and one of 12 becomes 10 with "smaller".
        SVG::Length l = SVG::LengthOf(base);
        l.value = text == "larger" ? l.value * 1.2 : l.value / 1.2;
        return SVG::ToVariant(l);
    }
    const QVariant parsed = ParseSvgLengthList(text);
    if (!parsed.isValid())
        return base;
    if (parsed.userType() == QMetaType::QVariantList)
        return parsed.toList().front();
    return parsed;
}

QVariant SvgNodeFontSize(const SvgNodeData* node) { return node ? node->FontSize() : SvgPropertyDefault("font-size"); }

int SvgNodeData::FontWeight() const
{
    // The parent's computed weight, 400 at the root, is what "bolder" and "lighter" step from, so
    // nested "bolder" elements add up: 500, then 600, and so on up to 900.
    const int base = parent ? parent->FontWeight() : 400;
    const QVariant v = OwnFontValue(*this, "font-weight");
    if (!v.isValid())
        return base;
    const QByteArray text = v.toByteArray().trimmed();
    if (text == "normal")
        return 400;
    if (text == "bold")
        return 700;
    if (text == "bolder")
        return std::min(base + 100, 900);
    if (text == "lighter")
        return std::max(base - 100, 100);
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        return base;
    // Rounds to a whole hundred between 100 and 900, halves upward: 450 gives 4.5, then 5 and 500;
    // 0 is raised to 100 and 1000 is lowered to 900.
    return std::clamp(RoundToInt(n / 100.0), 1, 9) * 100;
}

int SvgNodeData::FontStretch() const
{
    const int base = parent ? parent->FontStretch() : 5;
    const QVariant v = OwnFontValue(*this, "font-stretch");
    if (!v.isValid())
        return base;
    const QByteArray text = v.toByteArray().trimmed();
    // The position in this table is the value: the first name gives 1, "normal" gives 5 and the
    // last 9. Changing the order changes the results, and the 5 used for a root without a value
    // has to stay the place of "normal".
    static const char* const kNames[] = {"ultra-condensed", "extra-condensed", "condensed",
                                         "semi-condensed",  "normal",          "semi-expanded",
                                         "expanded",        "extra-expanded",  "ultra-expanded"};
    for (int i = 0; i < 9; ++i)
        if (text == kNames[i])
            return i + 1;
    if (text == "wider")
        return std::min(base + 1, 9);
    if (text == "narrower")
        return std::max(base - 1, 1);
    // Unknown text and "inherit" both keep the parent's stretch.
    return base;
}

int SvgNodeData::FontStyle() const
{
    // The results are 0 for normal, 1 for italic and 2 for oblique. Text that is none of the
    // three, "inherit" included, keeps the parent's style.
    const int base = parent ? parent->FontStyle() : 0;
    const QVariant v = OwnFontValue(*this, "font-style");
    if (!v.isValid())
        return base;
    const QByteArray text = v.toByteArray().trimmed();
    if (text == "normal")
        return 0;
    if (text == "italic")
        return 1;
    if (text == "oblique")
        return 2;
    return base;
}

// --- values in context -------------------------------------------------------------------

double SvgFileStruct::LengthToPixels(const QVariant& value, double reference, double fontSize) const
{
    double out = 0;
    if (SVG::IsLength(value)) {
        const SVG::Length l = SVG::LengthOf(value);
        switch (l.unit) {
        case SVG::LengthPixels: out = l.value; break;
        // yResolution is in pixels per inch: at 96, the "medium" font size of 0.16667 inches comes
        // to 16 pixels. It is used for horizontal lengths too.
        case SVG::LengthInches: out = l.value * yResolution; break;
        // The caller chooses what a percentage refers to, such as the width for an x and the
        // height for a y: 50% with a reference of 200 gives 100.
        case SVG::LengthPercent: out = l.value * reference / 100; break;
        case SVG::LengthEm: out = l.value * fontSize; break;
        // An ex counts as half the font size, whatever the font.
        case SVG::LengthEx: out = l.value * fontSize / 2; break;
        default: out = 0;
        }
    } else if (value.userType() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        // Of a list the first entry counts, and an empty list gives 0.
        return list.isEmpty() ? 0 : LengthToPixels(list.front(), reference, fontSize);
    } else if (value.userType() == QMetaType::QByteArray) {
        // Bytes are read as a length too, so units given in a style
        // declaration count.
        const SVG::Length l = ParseSvgLength(value.toByteArray(), SVG::LengthPixels);
        // Unit 0 marks text that is no length. Otherwise the value goes round once more as a
        // length and ends in the switch above; a number without a unit is taken as pixels.
        return l.unit ? LengthToPixels(SVG::ToVariant(l), reference, fontSize) : 0;
    } else {
        bool ok = false;
        out = value.toDouble(&ok);
        if (!ok)
            out = 0;
    }
    // A product that overflows, or a value that is no number, becomes 0 here, so callers can put
    // the result into a matrix without testing it.
    return Finite(out);
}

namespace {

// Whether a length value (as LengthToPixels reads it) is in font units.
bool InFontUnits(const QVariant& value)
{
    // Takes the same kinds of value as LengthToPixels, in the same way. A kind added there has to
    // be added here as well, or its em and ex lengths would be multiplied by a font size of 0.
    if (SVG::IsLength(value)) {
        const int32_t unit = SVG::LengthOf(value).unit;
        return unit == SVG::LengthEm || unit == SVG::LengthEx;
    }
    if (value.userType() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        return !list.isEmpty() && InFontUnits(list.front());
    }
    if (value.userType() == QMetaType::QByteArray) {
        const int32_t unit = ParseSvgLength(value.toByteArray(), SVG::LengthPixels).unit;
        return unit == SVG::LengthEm || unit == SVG::LengthEx;
    }
    return false;
}

} // namespace

double SvgFileStruct::LengthToPixels(const QVariant& value, double reference, const SvgNodeData* fontNode,
                                     double fontReference) const
{
    // Finding the font size climbs through the ancestors, so it is done only for values in em or
    // ex. For the other units 0 is passed, which their conversion does not use.
    const double fontSize = InFontUnits(value) ? LengthToPixels(SvgNodeFontSize(fontNode), fontReference, 0) : 0;
    return LengthToPixels(value, reference, fontSize);
}

QVariant SvgFileStruct::ParsePaintValue(const QVariant& value)
{
    // Gives back one of three things: the bytes of a reference such as "#g", one of two keywords
    // as bytes, or what ParseSvgColor makes of the text. Whoever reads the property tells them
    // apart by type and content.
    const QByteArray text = ValueBytes(value).trimmed();
    if (text.startsWith("url(")) {
        const int close = text.indexOf(')');
        // "url(#g) red": the reference with a fallback colour after it.
        if (close > 0) {
            // For "url(#g) red" the bracket closes at index 6, so two bytes from index 4 are
            // taken: "#g". The fallback colour behind it is dropped.
            QByteArray ref = text.mid(4, close - 4).trimmed();
            // The size test keeps a lone quote from being taken for an opening and a closing one
            // at once.
            if (ref.size() >= 2 && (ref[0] == '"' || ref[0] == '\'') && ref.back() == ref[0])
                ref = ref.mid(1, ref.size() - 2);
            return ref;
        }
    }
    // These two depend on where the node stands, so they stay words until the property is looked
    // up; IsInheritKeyword() recognises the second.
    if (text == "currentColor" || text == "inherit")
        return text;
    return ParseSvgColor(text);
}

QString SvgFileStruct::DecodeText(const QVariant& value)
{
    if (!value.isValid())
        return QString();
    return ValueText(value);
}

QByteArray SvgFileStruct::ReferenceId(const QByteArray& href)
{
    // Gives the bare id for links within the document: "#g" and "url(#g)" both become "g". Other
    // addresses, such as a file name or a data URI, give empty bytes, which callers treat as no
    // reference.
    QByteArray t = href.trimmed();
    if (t.startsWith("url(") && t.endsWith(')'))
        t = t.mid(4, t.size() - 5).trimmed();
    if (t.startsWith('#'))
        return t.mid(1);
    return QByteArray();
}

namespace {
// The names of an element's link, in the order they are looked up.
const char* const kHrefNames[] = {"href", "xlink:href"};
} // namespace

QVariant SvgFileStruct::Href(const XmlData& element)
{
    // A plain "href" wins over "xlink:href" when an element carries both.
    for (const char* name : kHrefNames)
        if (element.HasAttribute(name))
            return element.GetAttribute(name);
    return QVariant();
}

QVariant SvgFileStruct::Href(const SvgNodeData& node)
{
    // The name has to be among the node's plain attributes to count, but the value is read through
    // Attribute(), where a style declaration of the same name comes first.
    for (const char* name : kHrefNames)
        if (node.attributes.contains(name))
            return node.Attribute(name);
    return QVariant();
}

void SvgFileStruct::CountNode()
{
    // The count is raised before the test, so exactly maxNodes nodes pass and the next one fails.
    // Text nodes and the nodes of a resolved copy are counted here too.
    if (++m_nodes > limits.maxNodes)
        Fail(nullptr,
             SvgBeyondLimitsText() + QLatin1Char(' ') +
                 QCoreApplication::translate("FileFormat", "The file makes more than %1 elements (copies "
                                                           "that \"use\" makes included), the limit of "
                                                           "one SVG file")
                     .arg(limits.maxNodes),
             ErrorKind::OverLimit);
    Charge(int64_t(sizeof(SvgNodeData)) + 64);
}

void SvgFileStruct::CountDrawnShape()
{
    // This counter is separate from the one in CountLayer(): shapes are counted while nodes are
    // built and layers when their records are made. Each is held against maxLayers by itself.
    if (++m_drawnShapes > limits.maxLayers)
        FailLayerLimit();
}

void SvgFileStruct::CountLayer()
{
    if (++m_layers > limits.maxLayers)
        FailLayerLimit();
    Charge(int64_t(sizeof(SVGLayerStruct)) + 64);
}

void SvgFileStruct::FailLayerLimit()
{
    // Does not return, because Fail throws; the two counting methods rely on that.
    Fail(nullptr,
         SvgBeyondLimitsText() + QLatin1Char(' ') +
             QCoreApplication::translate("FileFormat", "The file makes more than %1 layers, the limit of "
                                                       "one SVG file")
                 .arg(limits.maxLayers),
         ErrorKind::OverLimit);
}

void SvgFileStruct::NoteDrawnOtherwise(const char* kind)
{
    const QString k = QString::fromLatin1(kind);
    // Each kind is listed once, in the order of its first appearance.
    if (!drawnOtherwise.contains(k))
        drawnOtherwise << k;
}

void SvgFileStruct::Charge(int64_t bytes)
{
    // A negative budget means it has not been worked out yet, so the first charge does it from the
    // file's size. With a floor of 1000 bytes and 10 bytes per file byte, a file of 500 bytes may
    // use 6000.
    if (m_budget < 0) {
        const int64_t size = std::max<int64_t>(0, Size());
        m_budget = limits.treeBytesFloor +
                   (size > std::numeric_limits<int64_t>::max() / 64 ? size : size * limits.treeBytesPerFileByte);
    }
    // Negative amounts count as 0, so a call cannot give memory back. A node that is built and
    // then dropped keeps its charge.
    m_charged += std::max<int64_t>(0, bytes);
    if (m_charged <= m_budget)
        return;
    // Rounds up to whole MiB, so a budget of one byte reads as 1 rather than 0, and one MiB plus a
    // byte as 2.
    const auto mib = [](int64_t b) { return QString::number((b + (int64_t(1) << 20) - 1) >> 20); };
    Fail(nullptr,
         SvgBeyondLimitsText() + QLatin1Char(' ') +
             QCoreApplication::translate("FileFormat", "The file's elements need more memory than the limit of "
                                                       "%1 MiB for a file of %2 KiB")
                 .arg(mib(m_budget))
                 .arg((std::max<int64_t>(0, Size()) + 1023) / 1024),
         ErrorKind::OverLimit);
}

void SvgFileStruct::CountXmlNode(int64_t bytes)
{
    const int64_t size = std::max<int64_t>(0, Size());
    // The allowance grows with the file: with a floor of 1000 and 4 bytes per node, a file of 4000
    // bytes may hold 2000. The inner max() keeps a setting of 0 from dividing by zero.
    const int64_t allowed = limits.xmlNodesFloor + size / std::max<int64_t>(1, limits.bytesPerXmlNode);
    if (++m_xmlNodes > allowed)
        Fail(nullptr, QCoreApplication::translate("FileFormat", "The file holds more elements than its size allows "
                                                                "(%1 for a file of %2 KiB)")
                          .arg(allowed)
                          .arg((size + 1023) / 1024));
    Charge(bytes);
}

QString SvgFileStruct::PlaceText(int64_t offset, const QByteArray& name)
{
    if (offset < 0)
        return QString();
    // The line of the offset: one more than the line breaks before it,
    // counted from the file (only when an error is reported).
    int64_t line = 1;
    char buffer[1 << 14];
    for (int64_t at = 0; at < offset;) {
        int64_t next = at;
        // Reads no further than the offset, so that line breaks behind it are not counted. If
        // nothing can be read, the loop ends and the message names the line reached so far,
        // instead of a second error replacing the first.
        const int64_t got = ReadBytesAt(buffer, std::min<int64_t>(sizeof buffer, offset - at), next);
        if (got <= 0)
            break;
        line += std::count(buffer, buffer + got, '\n');
        at = next;
    }
    if (name.isEmpty())
        return QCoreApplication::translate("FileFormat", "[line %1]").arg(line);
    // The name comes from the file and can be of any length, so at most 64 bytes of it enter the
    // message.
    return QCoreApplication::translate("FileFormat", "[line %1, <%2>]").arg(line).arg(QString::fromUtf8(name.left(64)));
}

void SvgFileStruct::Fail(const char* text, const QString& what, ErrorKind kind)
{
    QString place = PlaceText(m_placeOffset, m_placeName);
    QString message = text ? QCoreApplication::translate("FileFormat", text) : QString();
    for (const QString& part : {place, what})
        if (!part.isEmpty())
            message += (message.isEmpty() ? QString() : QStringLiteral(" ")) + part;
    throw FileFormatError(message, kind);
}

// --- attributes -------------------------------------------------------------------------

void SvgFileStruct::SetNodeAttribute(SvgNodeData& node, const QByteArray& name, const QVariant& value)
{
    // Charged before the value is parsed and stored, and also when the entry replaces an earlier
    // one of the same name.
    Charge(kNodeEntryBytes);
    if (IsSvgProperty(name)) {
        // Names that are properties go into "presentation", where Property() finds them and
        // children can inherit them; the others go into "attributes", which belong to this node
        // alone. Values are parsed here, once, so that copies of the node share the result.
        if (IsSvgColorAttribute(name)) {
            node.presentation.insert(name, ParsePaintValue(value));
        } else if (IsSvgLengthAttribute(name)) {
            const QByteArray text = ValueBytes(value);
            // "inherit" is no length and would be lost in parsing, so it is stored as trimmed
            // bytes for IsInheritKeyword().
            node.presentation.insert(name,
                                     text.trimmed() == "inherit" ? QVariant(text.trimmed()) : ParseSvgLengthList(text));
        } else if (name != "transform") {
            node.presentation.insert(name, value);
        } else {
            // The list replaces the node's matrix and is not multiplied onto it. BuildNode leaves
            // "transform" out of its attribute loop for this reason: otherwise the viewport
            // placement already in the matrix would be lost.
            node.matrix = ProjectiveMatrix();
            ParseTransformList(node.matrix, ValueBytes(value));
        }
        return;
    }
    if (name == "offset") {
        const SVG::Length l = ParseStopOffset(ValueBytes(value));
        // An unreadable offset is stored as an invalid value. The name is then still present, so
        // ResolveElement does not fill it in from a linked element.
        node.attributes.insert(name, l.unit ? SVG::ToVariant(l) : QVariant());
    } else if (IsSvgLengthAttribute(name)) {
        node.attributes.insert(name, ParseSvgLengthList(ValueBytes(value)));
    } else if (node.name == "path" && name == "d") {
        // "d" is path data on a "path" only; on another element it is kept as it was written.
        node.attributes.insert(name, ParsePathData(value));
    } else {
        node.attributes.insert(name, value);
    }
}

// --- references -------------------------------------------------------------------------

SvgNodePtr SvgFileStruct::ResolveElement(const QByteArray& wanted)
{
    // Each call gives a fresh copy of a kept definition, which the caller may change and put under
    // a parent. Null means the id is not among the kept definitions, and ResolveOrBuild then turns
    // to the XML tree.
    const auto it = nodesById.constFind(wanted);
    if (it == nodesById.constEnd() || !it.value())
        return nullptr;
    // m_resolving holds the ids on the way to this call. If "a" links to "b" and "b" to "a", the
    // second request for "a" finds it in the set and fails instead of recursing without end. A
    // chain that is merely too long fails with the same text.
    if (m_resolving.contains(wanted) || m_resolving.size() >= limits.maxReferenceDepth)
        throw FileFormatError(QCoreApplication::translate("FileFormat", "The element \"%1\" refers to itself")
                                  .arg(QString::fromUtf8(wanted.left(64))));
    m_resolving.insert(wanted);
    // Takes the id out again on each way out, exceptions included, so that the same definition can
    // be resolved for the next reference.
    struct Release
    {
        QSet<QByteArray>& set;
        QByteArray id;
        ~Release() { set.remove(id); }
    } release{m_resolving, wanted};
    // Every node of the copy counts before anything is copied: copies of
    // copies could otherwise multiply unseen.
    std::function<void(const SvgNodeData&)> count = [&](const SvgNodeData& n) {
        CountNode(); // the maps are shared with the definition's
        for (const SvgNodePtr& c : n.children)
            if (c)
                count(*c);
    };
    count(*it.value());
    SvgNodePtr copy = it.value()->DeepCopy();
    const QByteArray ref = ReferenceId(ValueBytes(Href(*copy)));
    if (ref.isEmpty())
        return copy;
    const SvgNodePtr linked = ResolveElement(ref);
    // A link to an unknown id is ignored, and the copy stands with what it has.
    if (!linked)
        return copy;
    // Attributes the copy lacks come from a linked element of its own kind;
    // the gradient transform and units from any gradient.
    const bool sameKind = linked->name == copy->name;
    const bool bothGradients = linked->name.endsWith("Gradient") && copy->name.endsWith("Gradient");
    // The linked element was resolved in the same way, so it already carries what it took from its
    // own link: attributes pass down a chain of links, the nearest element winning. The link
    // itself is not taken over.
    for (auto a = linked->attributes.constBegin(); a != linked->attributes.constEnd(); ++a) {
        if (a.key() == "xlink:href" || a.key() == "href" || copy->attributes.contains(a.key()))
            continue;
        if (sameKind || (bothGradients &&
                         (a.key() == "gradientTransform" || a.key() == "gradientUnits" || a.key() == "spreadMethod")))
            copy->attributes.insert(a.key(), linked->Attribute(a.key()));
    }
    // Stops come from the linked gradient when the copy has none of its own.
    bool ownStops = false;
    for (const SvgNodePtr& c : copy->children)
        ownStops = ownStops || (c && c->name == "stop");
    // These stops belong to a copy made for this call, so giving them a new parent leaves the kept
    // definition as it is. The new parent is also needed: "linked" goes away at the end of the
    // method and their old pointer with it.
    if (!ownStops && bothGradients) {
        for (const SvgNodePtr& c : linked->children)
            if (c)
                copy->AddChild(c);
    }
    return copy;
}

// --- building -------------------------------------------------------------------------------

namespace {

// Sets the parent of the nodes built in a scope and restores the old one.
struct ParentScope
{
    // The old value is saved in the initialiser list, before the body overwrites the slot. Scopes
    // can therefore be nested, and an exception restores the slot as well.
    ParentScope(SvgNodeData*& slot, SvgNodeData* parent) : m_slot(slot), m_old(slot) { slot = parent; }
    ~ParentScope() { m_slot = m_old; }
    SvgNodeData*& m_slot;
    SvgNodeData* m_old;
};

bool HasElementChild(const SvgNodeData& n)
{
    // Text content is kept in nodes with an empty name, which do not count here.
    for (const SvgNodePtr& c : n.children)
        if (c && !c->name.isEmpty())
            return true;
    return false;
}

// Sets a flag of the build (whether elements that are not displayed are
// kept as hidden layers, whether the elements built are part of the
// drawing) in a scope and restores the old setting.
struct HiddenScope
{
    HiddenScope(bool& slot, bool keep) : m_slot(slot), m_old(slot) { slot = keep; }
    ~HiddenScope() { m_slot = m_old; }
    bool& m_slot;
    bool m_old;
};

} // namespace

// Builds the node of one element and, through BuildChildNodes, the nodes below it. The result is
// null for an element that is not displayed and not kept as hidden, and for a "use" that leads
// nowhere. The rules are taken by value because ReadDefinitions adds to them: rules found inside
// this element do not reach its siblings.
SvgNodePtr SvgFileStruct::BuildNode(const XmlPtr& element, SvgStyleRules rules)
{
    if (!element)
        return nullptr;
    const QByteArray elementName = element->GetName();
    // The cast is unchecked, so the tree has to consist of XmlNodeData.
    const int64_t offset = static_cast<const XmlNodeData*>(element.get())->Offset();
    // Set before the limits are tested, so that their errors name this element.
    const PlaceScope place(*this, offset, elementName);
    DepthGuard depth(*this, m_buildDepth, limits.maxDepth);
    CountNode();
    const QByteArray ownId = element->HasAttribute("id") ? ValueBytes(element->GetAttribute("id")) : QByteArray();
    // An element that is being built (an ancestor, or a "use" target on the
    // way here) must not be reached again through a reference.
    const bool marks = !ownId.isEmpty();
    // m_building holds the ids of the elements from the outermost one down to here. A child
    // repeating the id of an element around it ends here too, while siblings with the same id do
    // not, as the first is taken out before the second starts.
    if (marks && m_building.contains(ownId))
        throw FileFormatError(QCoreApplication::translate("FileFormat", "The element \"%1\" refers to itself")
                                  .arg(QString::fromUtf8(ownId.left(64))));
    if (marks)
        m_building.insert(ownId);
    // Clears the mark on early returns and exceptions too; a mark left behind would make the next
    // "use" of this element fail.
    struct Unmark
    {
        QSet<QByteArray>& set;
        QByteArray id;
        bool on;
        ~Unmark()
        {
            if (on)
                set.remove(id);
        }
    } unmark{m_building, ownId, marks};

    ProjectiveMatrix m;
    if (element->HasAttribute("transform"))
        ParseTransformList(m, ValueBytes(element->GetAttribute("transform")));

    if (elementName == "use") {
        // A "use" without a link into the document is not turned into a copy: it goes on below as
        // an ordinary node of that name.
        const QByteArray target = ReferenceId(ValueBytes(Href(*element)));
        if (!target.isEmpty())
            return BuildUseNode(element, ownId, target, m, rules);
    }

    // A path or line of the drawing makes a layer: the file's layers are
    // counted from them as they are built, before the rest of the file is.
    if (m_inDrawing && (elementName == "path" || elementName == "line"))
        CountDrawnShape();
    auto n = std::make_shared<SvgNodeData>(elementName);
    n->sourceOffset = offset;
    // Until the caller adds it, the node knows its parent for the
    // selectors that look at ancestors and earlier siblings.
    n->parent = m_buildParent;
    // The placement goes in front of the element's own transform, so it has to be worked into the
    // matrix before that is stored in the node.
    if (elementName == "svg")
        ApplyViewportPlacement(element, m);
    if (!ownId.isEmpty())
        n->id = ownId;
    if (element->HasAttribute("class"))
        n->SetClasses(ValueBytes(element->GetAttribute("class")));
    n->matrix = m;
    std::vector<SvgStyleDeclaration> declarations;
    if (element->HasAttribute("style"))
        ParseStyleAttribute(declarations, ValueBytes(element->GetAttribute("style")));

    const auto* xml = static_cast<const XmlNodeData*>(element.get());
    // Definitions come before the children and before the display tests below. The children can
    // refer to them, and those inside an element that is not displayed are still kept for
    // references from elsewhere.
    for (const XmlPtr& c : xml->Children())
        if (c && c->GetName() == "defs")
            ReadDefinitions(c, rules);
    // The element's own "style" children join a second set, which is used for the element and its
    // children. The first set is still needed as it is for text on a path.
    SvgStyleRules own = rules;
    for (const XmlPtr& c : xml->Children())
        if (c && c->GetName() == "style")
            ReadStyleElement(own, c);

    const bool keepsHidden = KeepsHidden(elementName);
    bool hidden = false;
    for (auto a = xml->Attributes().constBegin(); a != xml->Attributes().constEnd(); ++a) {
        const QByteArray& k = a.key();
        if (k == "id" || k == "class" || k == "style" || k == "transform")
            continue;
        if (k == "display" && ValueBytes(a.value()).trimmed() == "none") {
            if (!keepsHidden)
                return nullptr;
            hidden = true;
            continue;
        }
        SetNodeAttribute(*n, k, a.value());
    }
    // Runs after the attributes are in place; a "display" that comes from a rule or a "style"
    // attribute can therefore be tested only now.
    ApplyStyleRules(*n, own, declarations);
    if (n->StyleAttribute("display").toByteArray().trimmed() == "none") {
        if (!keepsHidden)
            return nullptr;
        hidden = true;
    }
    // Whatever the source, the mark becomes a plain attribute of exactly "none", the form
    // DisplayNone() compares with, without trimming.
    if (hidden)
        n->attributes.insert("display", QByteArray("none"));
    {
        // What is not displayed inside a text is no layer of its own.
        const HiddenScope scope(m_keepHidden, m_keepHidden && elementName != "text");
        // The flag can be switched off on the way down but not on again. Below any other element,
        // a path is therefore not counted as a drawn shape.
        const HiddenScope drawing(m_inDrawing, m_inDrawing && (elementName == "svg" || elementName == "g" ||
                                                               elementName == "switch" || elementName == "a"));
        BuildChildNodes(element, *n, own, rules);
    }
    return n;
}

bool SvgFileStruct::KeepsHidden(const QByteArray& elementName) const
{
    // Elements outside this list, such as a "tspan" or a "stop", are dropped when they are not
    // displayed.
    static const char* const kLayerElements[] = {"g",      "svg",     "use",  "switch",   "a",       "path",  "rect",
                                                 "circle", "ellipse", "line", "polyline", "polygon", "image", "text"};
    // The outermost element is the document, not a layer.
    if (!m_keepHidden || m_buildDepth <= 1)
        return false;
    for (const char* name : kLayerElements)
        if (elementName == name)
            return true;
    return false;
}

bool SvgFileStruct::DisplayNone(const SvgNodeData& n) { return n.attributes.value("display").toByteArray() == "none"; }

double SvgFileStruct::LengthAttribute(const XmlPtr& element, const char* name, double reference)
{
    // A missing attribute gives the same 0 as a written one, so callers that must tell the two
    // apart test HasAttribute first.
    if (!element->HasAttribute(name))
        return 0.0;
    return LengthToPixels(ParseSvgLengthList(ValueBytes(element->GetAttribute(name))), reference, 0);
}

SvgNodePtr SvgFileStruct::BuildUseNode(const XmlPtr& element, const QByteArray& ownId, const QByteArray& target,
                                       const ProjectiveMatrix& m, const SvgStyleRules& rules)
{
    // Tested before any work on the wrapper: a "use" inside the very group it refers to would
    // otherwise build that group within itself.
    if (m_building.contains(target))
        throw FileFormatError(QCoreApplication::translate("FileFormat", "The element \"%1\" refers to itself")
                                  .arg(QString::fromUtf8(target.left(64))));
    // The "use" is the parent of a copy of what it refers to: its
    // properties are inherited by the copy, whose own ones win.
    auto wrapper = std::make_shared<SvgNodeData>("use");
    wrapper->sourceOffset = static_cast<const XmlNodeData*>(element.get())->Offset();
    wrapper->id = ownId;
    wrapper->parent = m_buildParent;
    const auto* node = static_cast<const XmlNodeData*>(element.get());
    const bool keepsHidden = KeepsHidden("use");
    bool hidden = false;
    for (auto a = node->Attributes().constBegin(); a != node->Attributes().constEnd(); ++a) {
        const QByteArray& k = a.key();
        if (k == "display" && ValueBytes(a.value()).trimmed() == "none") {
            if (!keepsHidden)
                return nullptr;
            hidden = true;
        }
        // These are dealt with apart: x and y go into the matrix below, width and height into a
        // symbol's view box, and the link is replaced by the copy.
        if (k == "id" || k == "x" || k == "y" || k == "class" || k == "style" || k == "transform" ||
            k == "xlink:href" || k == "href" || k == "display" || k == "width" || k == "height")
            continue;
        SetNodeAttribute(*wrapper, k, a.value());
    }
    if (element->HasAttribute("class"))
        wrapper->SetClasses(ValueBytes(element->GetAttribute("class")));
    std::vector<SvgStyleDeclaration> declarations;
    if (element->HasAttribute("style"))
        ParseStyleAttribute(declarations, ValueBytes(element->GetAttribute("style")));
    ApplyStyleRules(*wrapper, rules, declarations);
    if (wrapper->StyleAttribute("display").toByteArray().trimmed() == "none") {
        if (!keepsHidden)
            return nullptr;
        hidden = true;
    }
    if (hidden)
        wrapper->attributes.insert("display", QByteArray("none"));
    // The wrapper is passed as the parent during the build, so that selectors can look up through
    // it. Null, for an unknown or undisplayed target, drops the whole "use".
    SvgNodePtr n = ResolveOrBuild(target, rules, wrapper.get());
    if (!n)
        return nullptr;
    // A symbol's children are drawn as a group, its view box scaled into
    // the use's width and height (the symbol's own, else the viewport's).
    if (n->name == "symbol") {
        // The node is either a copy or newly built, so renaming it does not touch the definition.
        n->name = "g";
        PlaceSymbolViewBox(element, *n);
    }
    const double x = LengthAttribute(element, "x", width), y = LengthAttribute(element, "y", height);
    // translate(x, y) acts on the copy before the use's transform.
    wrapper->matrix = ProjectiveMatrix::Multiply(ProjectiveMatrix::Translation(x, y), m);
    wrapper->AddChild(n);
    return wrapper;
}

void SvgFileStruct::PlaceSymbolViewBox(const XmlPtr& use, SvgNodeData& symbol)
{
    // The box holds two corners (left, top, right, bottom), not a width and height. One that is
    // missing, unreadable, empty or reversed leaves the symbol's matrix unchanged.
    double box[4];
    if (!symbol.attributes.contains("viewBox") || !ParseViewBox(box, ValueBytes(symbol.attributes.value("viewBox"))) ||
        !(box[0] < box[2] && box[1] < box[3]))
        return;
    auto side = [&](const char* name, double reference) {
        if (use->HasAttribute(name))
            return LengthAttribute(use, name, reference);
        if (symbol.attributes.contains(name))
            return LengthToPixels(ParseSvgLengthList(ValueBytes(symbol.attributes.value(name))), reference, 0);
        return reference;
    };
    const double w = side("width", width), h = side("height", height);
    if (!(w > 0) || !(h > 0))
        return;
    const double bw = box[2] - box[0], bh = box[3] - box[1];
    double sx = w / bw, sy = h / bh;
    const bool stretch = ValueBytes(symbol.attributes.value("preserveAspectRatio")).trimmed().startsWith("none");
    if (!stretch)
        sx = sy = std::min(sx, sy);
    // Centred in the viewport (the default alignment).
    ProjectiveMatrix v = ProjectiveMatrix::Scaling(sx, sy);
    // Moves the box's corner to the origin and shares out the spare room. A box of 100 by 50 at
    // 0,0 in a viewport of 200 by 200 is scaled by 2, leaving 100 spare in height, so dy is 50.
    // When stretched nothing is spare and the second terms are 0.
    v.dx = -box[0] * sx + (w - bw * sx) / 2;
    v.dy = -box[1] * sy + (h - bh * sy) / 2;
    symbol.matrix = ProjectiveMatrix::Multiply(v, symbol.matrix);
}

void SvgFileStruct::ApplyViewportPlacement(const XmlPtr& element, ProjectiveMatrix& m)
{
    const double x = LengthAttribute(element, "x", width), y = LengthAttribute(element, "y", height);
    // The finished matrix applies the view box first, then this shift by x and y, then the
    // element's transform, since each step is multiplied in on the left.
    m = ProjectiveMatrix::Multiply(ProjectiveMatrix::Translation(x, y), m);
    double box[4];
    if (!element->HasAttribute("viewBox") || !ParseViewBox(box, ValueBytes(element->GetAttribute("viewBox"))) ||
        !(box[0] < box[2] && box[1] < box[3]))
        return;
    // A nested viewport scales its view box into its width and height
    // (uniformly, centred); the outermost one is sized by the document
    // reader.
    double sx = 1, sy = 1, tx = -box[0], ty = -box[1];
    // BuildNode has already raised the depth, so 1 is the outermost element, for which only the
    // shift of the view box's corner to the origin applies.
    if (m_buildDepth > 1 && element->HasAttribute("width") && element->HasAttribute("height")) {
        const double w = LengthAttribute(element, "width", width), h = LengthAttribute(element, "height", height);
        if (w > 0 && h > 0) {
            // The smaller scale lets the whole box fit. A box from 10,10 to 110,60 in 200 by 200
            // gives 2, so tx is -20 and ty is -20 + 50 = 30.
            const double s = std::min(w / (box[2] - box[0]), h / (box[3] - box[1]));
            sx = sy = s;
            tx = -box[0] * s + (w - (box[2] - box[0]) * s) / 2;
            ty = -box[1] * s + (h - (box[3] - box[1]) * s) / 2;
        }
    }
    ProjectiveMatrix v = ProjectiveMatrix::Scaling(sx, sy);
    v.dx = tx;
    v.dy = ty;
    m = ProjectiveMatrix::Multiply(v, m);
}

void SvgFileStruct::BuildChildNodes(const XmlPtr& element, SvgNodeData& n, const SvgStyleRules& own,
                                    const SvgStyleRules& rules)
{
    const auto* xml = static_cast<const XmlNodeData*>(element.get());
    for (const XmlPtr& c : xml->Children()) {
        if (!c)
            continue;
        const QByteArray childName = c->GetName();
        // "style" and "defs" were read by BuildNode before it came here; the other three hold
        // descriptions and no drawing.
        if (childName == "style" || childName == "defs" || childName == "metadata" || childName == "title" ||
            childName == "desc")
            continue;
        if (childName.isEmpty()) {
            if (c->GetValue().isValid()) {
                CountNode();
                auto text = std::make_shared<SvgNodeData>();
                text->value = c->GetValue();
                n.AddChild(text);
            }
            continue;
        }
        if (childName == "CDATA") {
            // Character data of a CDATA section counts as text.
            if (const XmlPtr inner = c->GetChild(0)) {
                CountNode();
                auto text = std::make_shared<SvgNodeData>();
                text->value = inner->GetValue();
                n.AddChild(text);
            }
            continue;
        }
        SvgNodePtr built;
        {
            // Earlier siblings are already in n's children at this point, so a selector can find
            // them through the parent while this child is being built.
            ParentScope scope(m_buildParent, &n);
            built = BuildNode(c, own);
        }
        if (!built)
            continue;
        // An empty group of the drawing without an id draws nothing and
        // nothing refers to it: past the first element child (the one
        // ":first-child" looks at) it is not kept, so that a file of bare
        // groups holds its elements only while they are built.
        if (m_inDrawing && childName == "g" && built->id.isEmpty() && !HasElementChild(*built) && HasElementChild(n))
            continue;
        if (childName == "text")
            if (const XmlPtr path = c->FindChild("textPath"))
                PlaceTextOnPath(c, *path, *built, rules);
        // Children are added in file order, one by one, as sibling selectors and the order of
        // drawing depend on it.
        n.AddChild(built);
    }
}

void SvgFileStruct::PlaceTextOnPath(const XmlPtr& text, const XmlData& textPath, SvgNodeData& built,
                                    const SvgStyleRules& rules)
{
    built.matrix = ProjectiveMatrix();
    const QByteArray target = ReferenceId(ValueBytes(Href(textPath)));
    SvgNodePtr q;
    // A path that is still being built, such as one in a group around this text, is passed over
    // without an error, and the text then keeps just its own transform.
    if (!target.isEmpty() && !m_building.contains(target))
        q = ResolveOrBuild(target, rules, nullptr);
    ProjectiveMatrix own;
    if (text->HasAttribute("transform"))
        ParseTransformList(own, ValueBytes(text->GetAttribute("transform")));
    // Only the matrix of the path's node is used, and the node is then dropped. The path's
    // transform acts first and the text's own after it, replacing what BuildNode had stored.
    built.matrix = q ? ProjectiveMatrix::Multiply(q->matrix, own) : own;
}

SvgNodePtr SvgFileStruct::ResolveOrBuild(const QByteArray& target, const SvgStyleRules& rules, SvgNodeData* parent)
{
    // What a reference leads to is drawn only where it is displayed.
    const HiddenScope hidden(m_keepHidden, false);
    const HiddenScope drawing(m_inDrawing, false);
    // Kept definitions come first; elements outside them are built anew from the XML for each
    // reference. The parent matters only for that second way: a copy has none until the caller
    // adds it somewhere.
    SvgNodePtr n = ResolveElement(target);
    if (n)
        return n;
    const auto xml = elementsById.constFind(target);
    if (xml == elementsById.constEnd())
        return nullptr;
    ParentScope scope(m_buildParent, parent);
    return BuildNode(xml.value(), rules);
}

void SvgFileStruct::ReadDefinitions(const XmlPtr& defs, SvgStyleRules& rules)
{
    if (!defs)
        return;
    const auto* xml = static_cast<const XmlNodeData*>(defs.get());
    // The "style" children are read in a pass of their own, so that they also apply to definitions
    // standing before them. The rules are the caller's, which carries them on to the element's
    // children.
    for (const XmlPtr& c : xml->Children())
        if (c && c->GetName() == "style")
            ReadStyleElement(rules, c);
    for (const XmlPtr& c : xml->Children()) {
        if (!c || c->GetName() == "style" || c->GetName().isEmpty())
            continue;
        SvgNodePtr n;
        {
            // Kept definitions outlive the node being built: no parent; they
            // are drawn only where they are referenced and displayed.
            ParentScope scope(m_buildParent, nullptr);
            const HiddenScope hidden(m_keepHidden, false);
            const HiddenScope drawing(m_inDrawing, false);
            n = BuildNode(c, rules);
        }
        // A definition without an id cannot be looked up and is not kept.
        if (!n || n->id.isEmpty())
            continue;
        // Kept at once, so later definitions get a copy of this one by its id, while a reference
        // to one further down is built from the XML. A repeated id replaces the earlier entry.
        nodesById.insert(n->id, n);
        ElementToLayer(n, 1);
    }
}

} // namespace Zorpa::Document::FileFormat
