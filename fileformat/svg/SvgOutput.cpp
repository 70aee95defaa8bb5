/*
 * Builds a tree of SVG elements and writes it as XML text. SvgTreeBuilder fills the tree through a
 * stack of open groups; WriteSvgDocument then copies it, moves attribute values that siblings
 * share up to their group, collects gradients in a registry, adds them to "defs" and lets each
 * node write itself recursively. That order matters, since the copying step fills the registry the
 * definitions come from. Pixel planes turn into PNG data, embedded as Base64 while a budget shared
 * by the document lasts, or else written to files beside the SVG, which stay provisional until
 * SvgPictureFiles::Commit.
 */
#include "fileformat/svg/SvgOutput.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "fileformat/AtomicSaveFile.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/io/Base64Device.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/FileSaveOptionsPNG.h"
#include "fileformat/svg/SvgInternal.h"
#include "fileformat/svg/SvgValues.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QIODevice>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>

namespace Zorpa::Document::FileFormat {

// The run-time type of a pixel plane in a QVariant (fileformat/raw).
int PixelPlaneMetaType();

using namespace SvgDetail;

// --- stream -----------------------------------------------------------------------

void SvgOutputStream::Write(const QByteArray& bytes)
{
    // An empty write succeeds before the device is looked at. For any other, a missing device or a
    // short write ends the save with an exception, so callers need no result to check.
    if (bytes.isEmpty())
        return;
    if (!m_device || m_device->write(bytes) != bytes.size())
        Throw("Write error!");
}

void SvgOutputStream::Write(const char* text) { Write(QByteArray(text)); }

// Text and attribute values differ in two points: a quote would end an attribute, and an XML
// reader turns raw line breaks and tabs in an attribute into spaces, so there they are written as
// character references. In text both stay as they are.
void SvgOutputStream::WriteEscaped(const QByteArray& bytes, bool attribute)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '"':
            if (attribute)
                out.append("&quot;");
            else
                out.append(c);
            break;
        case '\n':
        case '\r':
        case '\t':
            if (attribute)
                out.append(c == '\n' ? "&#10;" : c == '\r' ? "&#13;" : "&#9;");
            else
                out.append(c);
            break;
        // Bytes of multi-byte UTF-8 characters are 0x80 and above and must pass; without the cast
        // they would be negative where char is signed and would be dropped with the control
        // characters.
        default:
            // Control characters are not allowed in XML 1.0.
            if (uchar(c) >= 0x20 || uchar(c) >= 0x80)
                out.append(c);
            break;
        }
    }
    Write(out);
}

// --- elements -------------------------------------------------------------------------

namespace SVG {

void Node::SetStroke(const QColor& color) { SetAttribute("stroke", color); }

// Adds to the end of the list, and SVG applies the last transform of a list to a point first.
// AddTranslate(10, 0) followed by AddRotate(90) gives "translate(10) rotate(90)", which rotates
// and then moves; swapping the calls changes the picture.
void Node::AppendTransform(const QByteArray& text)
{
    QByteArray t = attributes.value("transform").toByteArray();
    if (!t.isEmpty())
        t.append(' ');
    t.append(text);
    SetAttribute("transform", t);
}

void Node::AddRotate(double angle)
{
    // The test is on the printed number, not the double, so an angle that prints as 0 leaves no
    // useless rotation in the file. The other transform methods test their identity values the
    // same way.
    const QByteArray a = SvgNumberText(angle);
    if (a != "0")
        AppendTransform("rotate(" + a + ")");
}

void Node::AddRotateAbout(double angle, double x, double y)
{
    const QByteArray a = SvgNumberText(angle), tx = SvgNumberText(x), ty = SvgNumberText(y);
    if (a == "0")
        return;
    if (tx == "0" && ty == "0")
        AppendTransform("rotate(" + a + ")");
    else
        AppendTransform("rotate(" + a + " " + tx + " " + ty + ")");
}

void Node::AddScale(double sx, double sy)
{
    const QByteArray a = SvgNumberText(sx), b = SvgNumberText(sy);
    if (a == "1" && b == "1")
        return;
    // SVG takes a single number as the scale of both axes, so equal printed factors need only one.
    AppendTransform(a == b ? "scale(" + a + ")" : "scale(" + a + " " + b + ")");
}

// With both angles set, the text is "skewX(a) skewY(b)" in one step, so the y skew reaches a point
// first. Calling the method twice with one angle each in the other order would give another shape.
void Node::AddSkew(double ax, double ay)
{
    const QByteArray a = SvgNumberText(ax), b = SvgNumberText(ay);
    QByteArray t;
    if (a != "0")
        t = "skewX(" + a + ")";
    if (b != "0") {
        if (!t.isEmpty())
            t.append(' ');
        t.append("skewY(" + b + ")");
    }
    if (!t.isEmpty())
        AppendTransform(t);
}

void Node::AddTranslate(double tx, double ty)
{
    const QByteArray a = SvgNumberText(tx), b = SvgNumberText(ty);
    if (a == "0" && b == "0")
        return;
    // SVG reads a missing second number as 0, so (5, 0) becomes "translate(5)", while (0, 5) has
    // to keep both numbers.
    AppendTransform(b == "0" ? "translate(" + a + ")" : "translate(" + a + " " + b + ")");
}

// The path methods extend the "d" text call by call: a move to 0, 0, a line to 10, 0 and a close
// give "M0 0 L10 0Z". A later move adds a blank and starts another subpath in the same element.
void Node::AppendPathMove(double x, double y)
{
    QByteArray d = attributes.value("d").toByteArray();
    if (!d.isEmpty())
        d.append(' ');
    d.append('M').append(SvgNumberText(x)).append(' ').append(SvgNumberText(y));
    SetAttribute("d", d);
}

// Unlike the move, this has no case for an empty path: path data has to start with a move, so
// AppendPathMove must come first. The same holds for curves and closing.
void Node::AppendPathLine(double x, double y)
{
    QByteArray d = attributes.value("d").toByteArray();
    d.append(" L").append(SvgNumberText(x)).append(' ').append(SvgNumberText(y));
    SetAttribute("d", d);
}

void Node::AppendPathCubic(double x1, double y1, double x2, double y2, double x, double y)
{
    QByteArray d = attributes.value("d").toByteArray();
    d.append(" C");
    for (double v : {x1, y1, x2, y2, x, y})
        d.append(SvgNumberText(v)).append(' ');
    // The loop leaves a blank behind each of the six numbers; the last one goes, since the next
    // command brings its own.
    d.chop(1);
    SetAttribute("d", d);
}

void Node::AppendPathClose()
{
    QByteArray d = attributes.value("d").toByteArray();
    d.append('Z');
    SetAttribute("d", d);
}

// A "defs" group goes to the front whenever it is added, so that definitions come before the
// elements that refer to them. CopyWithInherited adds children through here as well, so the copy
// keeps that place. A null child is ignored.
void GroupNode::AddChild(const NodePtr& child)
{
    if (!child)
        return;
    if (child->name == "defs")
        children.insert(children.begin(), child);
    else
        children.push_back(child);
}

} // namespace SVG

// Looks only at the direct children of the group. The cast is unchecked, so a node named "defs"
// has to be a GroupNode; a plain Node of that name would make it undefined behaviour.
SVG::GroupPtr FindOrCreateDefs(SVG::GroupNode& group)
{
    for (const SVG::NodePtr& c : group.children)
        if (c && c->name == "defs")
            return std::static_pointer_cast<SVG::GroupNode>(c);
    auto defs = std::make_shared<SVG::GroupNode>("defs");
    group.children.insert(group.children.begin(), defs);
    return defs;
}

// --- builder -----------------------------------------------------------------------------

SVG::GroupNode* SvgTreeBuilder::BeginDocument()
{
    // Only the stack of open groups is reset. A root that exists already keeps its attributes and
    // children, so a second call goes on adding to the same document.
    m_open.clear();
    if (!m_root) {
        m_root = std::make_shared<SVG::GroupNode>("svg");
        m_root->SetAttribute("version", QStringLiteral("1.1"));
        m_root->SetAttribute("xmlns", QStringLiteral("http://www.w3.org/2000/svg"));
        m_root->SetAttribute("xmlns:xlink", QStringLiteral("http://www.w3.org/1999/xlink"));
        // Layer groups are written as Inkscape's layers (SvgWriter).
        m_root->SetAttribute("xmlns:inkscape", QStringLiteral("http://www.inkscape.org/namespaces/inkscape"));
    }
    m_open.push_back(m_root);
    return m_root.get();
}

// Hangs the group into the innermost open one and makes it the innermost itself, so each Begin
// call needs its EndGroup. With nothing open, the stack alone owns the group, and the returned
// pointer dies with the matching EndGroup.
template <class T>
T* SvgTreeBuilder::Open(std::shared_ptr<T> group)
{
    if (!m_open.empty())
        m_open.back()->AddChild(group);
    m_open.push_back(group);
    return group.get();
}

SVG::GroupNode* SvgTreeBuilder::BeginGroup() { return Open(std::make_shared<SVG::GroupNode>("g")); }
SVG::GroupNode* SvgTreeBuilder::BeginText() { return Open(std::make_shared<SVG::Text>()); }
SVG::GroupNode* SvgTreeBuilder::BeginTextPath() { return Open(std::make_shared<SVG::TextOnPath>()); }

SVG::GroupNode* SvgTreeBuilder::BeginDefs()
{
    // These are the root's definitions, whichever group is open, and they are on the tree already,
    // so the group is pushed without Open, which would add it a second time. BeginDocument must
    // have run, as m_root is dereferenced. EndGroup leads back to the group that was open before.
    SVG::GroupPtr defs = FindOrCreateDefs(*m_root);
    m_open.push_back(defs);
    return defs.get();
}

SVG::Node* SvgTreeBuilder::Add(const SVG::NodePtr& node)
{
    // Without an open group the node is dropped and the caller gets null, so the result must be
    // tested where BeginDocument may not have run or the root has been closed.
    if (m_open.empty())
        return nullptr;
    m_open.back()->AddChild(node);
    return node.get();
}

SVG::Node* SvgTreeBuilder::AddElement(const QByteArray& name) { return Add(std::make_shared<SVG::Node>(name)); }
SVG::Node* SvgTreeBuilder::AddPath() { return Add(std::make_shared<SVG::Path>()); }
SVG::Node* SvgTreeBuilder::AddTspan(const QString& text) { return Add(std::make_shared<SVG::Tspan>(text)); }

void SvgTreeBuilder::EndGroup()
{
    if (!m_open.empty())
        m_open.pop_back();
}

// --- text form -------------------------------------------------------------------------------

QByteArray FormatValue(const QVariant& v)
{
    const int type = v.userType();
    // Pictures and lists have no text form here and give an empty value; WriteAttributeValue
    // handles pixel planes and point lists before it gets to this function.
    if (type == PixelPlaneMetaType() || type == QMetaType::QImage || type == QMetaType::QVariantList)
        return QByteArray();
    if (SVG::IsLength(v)) {
        const SVG::Length l = SVG::LengthOf(v);
        switch (l.unit) {
        case SVG::LengthPixels: return SvgNumberText(l.value);
        // An inch is 72 points: the default font size of 1/6 inch comes out as "12pt".
        case SVG::LengthInches: return SvgNumberText(l.value * 72) + "pt";
        case SVG::LengthPercent: return SvgNumberText(l.value) + "%";
        case SVG::LengthEm: return SvgNumberText(l.value) + "em";
        default: return QByteArray();
        }
    }
    if (type == QMetaType::Double || type == QMetaType::Float)
        return SvgNumberText(v.toDouble());
    if (type == QMetaType::QColor)
        return SvgColorText(v.value<QColor>());
    if (type == QMetaType::QString)
        return v.toString().toUtf8();
    // What is left goes through QVariant's own conversion: byte arrays as they are, an integer 1
    // as "1".
    return v.toByteArray();
}

// Formatting a gradient has a side effect: it enters the gradient into the registry and yields a
// reference such as "url(#SVG::Gradient0)". The definition itself is written later by
// AddGradientDefinitions.
QByteArray FormatAttributeValue(const QVariant& v, SvgGradientRegistry& gradients)
{
    if (SVG::IsGradient(v))
        return "url(#" + RegisterGradient(gradients, SVG::GradientOf(v)) + ")";
    return FormatValue(v);
}

// Returns the id of an equal gradient when there is one, so that elements painted alike share one
// definition and their attribute texts match, which the hoisting of common values depends on.
// Geometry and stop positions may differ by about a millionth; colours, flags and stop opacities
// go through stricter tests.
QByteArray RegisterGradient(SvgGradientRegistry& gradients, const SVG::Gradient& g)
{
    const double eps = double(1e-6f);
    auto near = [eps](double a, double b) { return std::abs(a - b) <= eps; };
    for (auto it = gradients.constBegin(); it != gradients.constEnd(); ++it) {
        const SVG::Gradient& o = it.value();
        if (o.kind != g.kind || !near(o.scale, g.scale) || !near(o.angle, g.angle) || !near(o.x, g.x) ||
            !near(o.y, g.y) || !near(o.dx, g.dx) || !near(o.dy, g.dy) || o.stops.size() != g.stops.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < g.stops.size() && same; ++i) {
            const SVG::GradientStop& a = o.stops[i];
            const SVG::GradientStop& b = g.stops[i];
            same = std::abs(a.position - b.position) <= 1e-6f && a.colorEnabled == b.colorEnabled &&
                   a.opacityEnabled == b.opacityEnabled && a.opacity == b.opacity &&
                   SvgDetail::SameColor(a.color, b.color);
        }
        if (same)
            return it.key();
    }
    // Kinds other than 0 (linear) and 1 (radial) are not stored and give an empty id.
    if (g.kind != 0 && g.kind != 1)
        return QByteArray();
    // The number is the count of gradients so far, starting at 0. This stays unique only as long
    // as nothing is removed from the registry.
    const QByteArray id = "SVG::Gradient" + QByteArray::number(gradients.size());
    gradients.insert(id, g);
    return id;
}

// The table has two uses: its values tell which attributes can be left out, and its keys tell
// which attributes count as presentation attributes that may pass from a group to its children. A
// name added here therefore also takes part in inheriting and hoisting.
const QMap<QByteArray, QVariant>& SvgPresentationDefaults()
{
    // Built once, even with several threads saving, and left on the heap on purpose of lifetime:
    // the returned reference stays valid until the process ends, also while static objects are
    // destroyed.
    static std::once_flag once;
    static QMap<QByteArray, QVariant>* table = nullptr;
    std::call_once(once, [] {
        auto* t = new QMap<QByteArray, QVariant>();
        t->insert("opacity", 1.0);
        t->insert("fill", QColor(0, 0, 0));
        t->insert("fill-opacity", 1.0);
        t->insert("fill-rule", QByteArray("nonzero"));
        t->insert("stroke", QColor());
        t->insert("stroke-width", 1);
        t->insert("stroke-opacity", 1.0);
        t->insert("stroke-linecap", QByteArray("butt"));
        t->insert("stroke-linejoin", QByteArray("miter"));
        t->insert("flood-color", QColor(0, 0, 0));
        t->insert("flood-opacity", 1.0);
        t->insert("lighting-color", QColor(255, 255, 255));
        t->insert("font-family", QStringLiteral("Times"));
        t->insert("font-size", SVG::ToVariant(SVG::Length(SVG::LengthInches, 1.0 / 6.0)));
        t->insert("font-weight", QByteArray("normal"));
        t->insert("font-stretch", QByteArray("normal"));
        t->insert("font-style", QByteArray("normal"));
        t->insert("text-decoration", QByteArray("none"));
        t->insert("text-anchor", QByteArray("start"));
        t->insert("text-rendering", QByteArray("auto"));
        t->insert("text-indent", 0);
        t->insert("text-transform", QByteArray("none"));
        t->insert("xml:space", QByteArray("default"));
        table = t;
    });
    return *table;
}

// --- normalisation ------------------------------------------------------------------------------

namespace {

// Properties whose initial value readers disagree on (a font size of 12 or
// 16 pixels, a serif family of their own): written even where they equal
// the table's default.
bool ReaderDependent(const QByteArray& name) { return name == "font-size" || name == "font-family"; }

bool EqualsDefault(const QVariant& value, const QVariant& def)
{
    // The stored type counts too: a stroke width held as the double 1.0 does not equal the integer
    // 1 of the table and is written out. Keeping a value too many does no harm to the picture,
    // dropping one could.
    if (value.userType() != def.userType())
        return false;
    const double eps = double(1e-6f);
    if (SVG::IsLength(value)) {
        const SVG::Length a = SVG::LengthOf(value), b = SVG::LengthOf(def);
        return a.unit == b.unit && std::abs(a.value - b.value) <= eps;
    }
    if (value.userType() == QMetaType::Double)
        return std::abs(value.toDouble() - def.toDouble()) <= eps;
    return value == def;
}

// Makes a deep copy in which each node carries the presentation attributes it inherits as its own.
// Only then can HoistCommonAttributes compare siblings and move values without changing what an
// element looks like.
SVG::NodePtr CopyWithInherited(const SVG::Node& node, const QMap<QByteArray, QVariant>& inherited)
{
    const QMap<QByteArray, QVariant>& defaults = SvgPresentationDefaults();
    QMap<QByteArray, QVariant> effective;
    // Opacity is not inherited in SVG: it applies to a group as a whole, and handing it to the
    // children as well would fade them twice. Attributes outside the table, such as an id or a
    // transform, stay with their own node too.
    for (auto it = inherited.constBegin(); it != inherited.constEnd(); ++it)
        if (defaults.contains(it.key()) && it.key() != "opacity")
            effective.insert(it.key(), it.value());
    for (auto it = node.attributes.constBegin(); it != node.attributes.constEnd(); ++it) {
        // A default value must stay when it overrides an inherited one: a black fill inside a red
        // group would turn red if it were dropped. Only where nothing is inherited for that name
        // does the default go.
        if (!defaults.contains(it.key()) || effective.contains(it.key()) || ReaderDependent(it.key()))
            effective.insert(it.key(), it.value());
        else if (!EqualsDefault(it.value(), defaults.value(it.key())))
            effective.insert(it.key(), it.value());
    }
    SVG::NodePtr copy;
    if (const auto* g = dynamic_cast<const SVG::GroupNode*>(&node)) {
        SVG::GroupPtr group;
        // The type decides which Write runs later, so it has to survive the copy. Text and
        // TextOnPath are groups themselves and are asked for before the plain group; testing in
        // the other order would lose them.
        if (dynamic_cast<const SVG::Text*>(&node))
            group = std::make_shared<SVG::Text>();
        else if (dynamic_cast<const SVG::TextOnPath*>(&node))
            group = std::make_shared<SVG::TextOnPath>();
        else
            group = std::make_shared<SVG::GroupNode>(node.name);
        for (const SVG::NodePtr& c : g->children)
            if (c)
                group->AddChild(CopyWithInherited(*c, effective));
        copy = group;
    } else if (const auto* t = dynamic_cast<const SVG::Tspan*>(&node)) {
        copy = std::make_shared<SVG::Tspan>(t->text);
    } else if (dynamic_cast<const SVG::Path*>(&node)) {
        copy = std::make_shared<SVG::Path>();
    } else {
        copy = std::make_shared<SVG::Node>(node.name);
    }
    // Replaces whatever the constructor may have set, so the copy has exactly the attributes
    // worked out above.
    copy->attributes = effective;
    return copy;
}

// One text that children of a group have for an attribute, with the number of children that have
// it.
struct AttributeCandidate
{
    QByteArray text;
    int nameLength = 0; // name length + 1
    int count = 0;
    // Set when the text is the default that holds where nothing is written: choosing it costs the
    // group no attribute.
    bool inheritedDefault = false;
    // Roughly the characters saved by moving the text to the group. Three children with the fill
    // "red" score (3 - 1) * (5 + 3 + 2) = 20, as one copy is still written on the group; a default
    // needs no copy, so its full count is used.
    int Score() const { return (inheritedDefault ? count : count - 1) * (nameLength + int(text.size()) + 2); }
};

// Counts the texts the children have for one attribute, the best saving first. It also changes the
// children: their values become finished text, which registers gradients, and below the root a
// child without the attribute gets the value that holds for it.
std::vector<AttributeCandidate> CollectValueCandidates(SVG::GroupNode& group, const QByteArray& name,
                                                       SvgGradientRegistry& gradients, bool root)
{
    std::vector<AttributeCandidate> out;
    QByteArray current;
    bool inheritedDefault = false;
    if (group.attributes.contains(name)) {
        current = FormatAttributeValue(group.attributes.value(name), gradients);
    } else {
        current = FormatValue(SvgPresentationDefaults().value(name));
        inheritedDefault = true;
    }
    int inheriting = 0;
    for (const SVG::NodePtr& c : group.children) {
        if (!c)
            continue;
        if (!c->attributes.contains(name)) {
            // Nothing is hoisted onto the root, so its children need no filled-in value; they are
            // visited for the conversion to text alone.
            if (root)
                continue;
            // Writing the value out protects the child if another one wins. With three children
            // filled "red" and one without a fill, red scores 20 and the default "black" 1 * (5 +
            // 5 + 2) = 12: the group becomes red, and the fourth child stays black by this
            // attribute.
            c->attributes.insert(name, current);
            ++inheriting;
            continue;
        }
        const QByteArray text = FormatAttributeValue(c->attributes.value(name), gradients);
        c->attributes.insert(name, text);
        auto it = std::find_if(out.begin(), out.end(), [&](const AttributeCandidate& a) { return a.text == text; });
        if (it != out.end())
            ++it->count;
        else
            out.push_back({text, int(name.size()) + 1, 1, false});
    }
    if (inheriting > 0) {
        // If a child names the same text itself, the counts are joined and the entry remains one
        // that the group has to write out.
        auto it = std::find_if(out.begin(), out.end(), [&](const AttributeCandidate& a) { return a.text == current; });
        if (it != out.end())
            it->count += inheriting;
        else
            out.push_back({current, int(name.size()) + 1, inheriting, inheritedDefault});
    }
    // Stable, so that equal scores stay in the order of the children and the same tree gives the
    // same file.
    std::stable_sort(out.begin(), out.end(),
                     [](const AttributeCandidate& a, const AttributeCandidate& b) { return a.Score() > b.Score(); });
    return out;
}

void HoistCommonAttributes(SVG::GroupNode& group, SvgGradientRegistry& gradients, bool root)
{
    const QMap<QByteArray, QVariant>& defaults = SvgPresentationDefaults();
    QSet<QByteArray> names;
    for (const SVG::NodePtr& c : group.children) {
        if (!c)
            continue;
        // Child groups go first: a value hoisted onto a child group can then be compared with that
        // group's siblings and rise another level.
        if (auto* g = dynamic_cast<SVG::GroupNode*>(c.get()))
            HoistCommonAttributes(*g, gradients, false);
        for (auto it = c->attributes.constBegin(); it != c->attributes.constEnd(); ++it)
            if (defaults.contains(it.key()) && it.key() != "opacity")
                names.insert(it.key());
    }
    // The order of a QSet can change from run to run. Sorting keeps the output stable, including
    // the gradient numbers, which follow the order in which the values are formatted.
    QList<QByteArray> sorted = names.values();
    std::sort(sorted.begin(), sorted.end());
    for (const QByteArray& name : sorted) {
        // Needed at the root as well, although the loop goes no further there: this call turns the
        // values of the root's children into text and registers their gradients.
        const std::vector<AttributeCandidate> candidates = CollectValueCandidates(group, name, gradients, root);
        if (root || candidates.empty() || candidates.front().count <= 0)
            continue;
        const AttributeCandidate& best = candidates.front();
        // The children hold the default as text by now and keep it, since leaving a font size or
        // family unsaid would hand the choice to the reader.
        if (best.inheritedDefault && ReaderDependent(name))
            continue;
        if (best.inheritedDefault)
            group.attributes.remove(name);
        else
            group.attributes.insert(name, best.text);
        // Only children whose text equals the winner lose theirs; the rest keep their own as an
        // override. Comparing bytes works because the values of this name have all been turned
        // into text above.
        for (const SVG::NodePtr& c : group.children)
            if (c && c->attributes.contains(name) && c->attributes.value(name).toByteArray() == best.text)
                c->attributes.remove(name);
    }
}

} // namespace

// Returns a new tree and leaves the builder's as it is, so the same builder can be written again.
// The result is null when the builder has no root. The registry is filled on the way, so it must
// be passed on to AddGradientDefinitions afterwards.
SVG::GroupPtr NormalizeSvgTree(const SvgTreeBuilder& builder, SvgGradientRegistry& gradients)
{
    const SVG::GroupPtr& root = builder.Root();
    if (!root)
        return nullptr;
    const QMap<QByteArray, QVariant>& defaults = SvgPresentationDefaults();
    QMap<QByteArray, QVariant> kept;
    for (auto it = root->attributes.constBegin(); it != root->attributes.constEnd(); ++it)
        if (!defaults.contains(it.key()) || !(it.value() == defaults.value(it.key())))
            kept.insert(it.key(), it.value());
    auto copy = std::make_shared<SVG::GroupNode>(root->name);
    if (root->HasContent())
        for (const SVG::NodePtr& c : root->children)
            if (c)
                copy->AddChild(CopyWithInherited(*c, kept));
    copy->attributes = kept;
    if (root->HasContent())
        HoistCommonAttributes(*copy, gradients, true);
    return copy;
}

void AddGradientDefinitions(const SvgGradientRegistry& gradients, SVG::GroupNode& root)
{
    // Returning here keeps an empty "defs" element out of files without gradients.
    if (gradients.isEmpty())
        return;
    const SVG::GroupPtr defs = FindOrCreateDefs(root);
    for (auto it = gradients.constBegin(); it != gradients.constEnd(); ++it) {
        const SVG::Gradient& g = it.value();
        auto e = std::make_shared<SVG::GroupNode>(g.kind == 0 ? "linearGradient" : "radialGradient");
        e->SetAttribute("id", it.key());
        if (g.kind == 0) {
            e->SetAttribute("x1", g.x);
            e->SetAttribute("y1", g.y);
            // A linear gradient is held as a start and a vector, while SVG wants both end points:
            // x = 10 with dx = 30 gives x2 = 40.
            e->SetAttribute("x2", g.x + g.dx);
            e->SetAttribute("y2", g.y + g.dy);
        } else {
            e->SetAttribute("cx", g.x);
            e->SetAttribute("cy", g.y);
            e->SetAttribute("r", g.scale);
            // The angle changes its sign on the way into the file, and the rotation is about the
            // gradient's centre; the centre is left out only when both coordinates print as 0.
            const QByteArray a = SvgNumberText(-g.angle);
            if (a != "0") {
                QByteArray t = "rotate(" + a;
                const QByteArray x = SvgNumberText(g.x), y = SvgNumberText(g.y);
                if (x != "0" || y != "0")
                    t += " " + x + " " + y;
                e->SetAttribute("gradientTransform", t + ")");
            }
        }
        // The coordinates are those of the painted element's user space. Without this attribute
        // SVG would take them as fractions of the element's bounding box.
        e->SetAttribute("gradientUnits", QByteArray("userSpaceOnUse"));
        for (const SVG::GradientStop& s : g.stops) {
            auto stop = std::make_shared<SVG::Node>("stop");
            stop->SetAttribute("offset", SvgNumberText(s.position));
            const QByteArray colour = SvgColorText(s.color.ToQColor());
            // Black and full opacity are SVG's defaults for a stop and are left out. Opacity is
            // held in percent: 50 is written as 0.5, a negative one as 0.
            if (colour != "black")
                stop->SetAttribute("stop-color", colour);
            if (s.opacityEnabled && s.opacity < 100)
                stop->SetAttribute("stop-opacity", SvgNumberText(std::max(0, s.opacity) / 100.0));
            e->AddChild(stop);
        }
        defs->AddChild(e);
    }
}

// --- serialisation --------------------------------------------------------------------------------

namespace {

// Elements inside a text's content are written at depth kInline: without
// indentation and line breaks, which SVG reads as spaces between the runs.
constexpr int kInline = -1;

// Three blanks a level; the root at depth 0 and inline content get none.
void Indent(SvgOutputStream& out, int depth)
{
    if (depth > 0)
        out.Write(QByteArray(3 * depth, ' '));
}

void EndLine(SvgOutputStream& out, int depth)
{
    if (depth != kInline)
        out.Write("\n");
}

// The plane as a PNG file into device (open for writing); throws "Write
// error!" when the device refuses bytes.
void WritePng(const DataStorage::PixelPlane& plane, QIODevice& device)
{
    FileFormatPNG png;
    int used = 0, lost = 0;
    png.CheckDocumentFeatures(plane, plane.Profile(), MetaDataPtr(), used, lost);
    const uint32_t colours = plane.GetChannelMask(DataStorage::kColorChannelsMask);
    const int model = colours == uint32_t(kSetGray) ? kModelGray : kModelRGB;
    SaveOptionsPtr options = png.CreateSaveOptions(model, plane.GetCommonType(), plane.Size(), used, lost, QString());
    // The cast is unchecked and relies on the options coming from the PNG format's own
    // CreateSaveOptions.
    auto* o = static_cast<FileSaveOptionsPNG*>(options.get());
    o->Interlaced = false;
    o->Resolution = false;
    o->Compression = 6;
    o->Kept = used;
    o->Plane = plane;
    o->OutputDevice = &device;
    // A false result is turned into an exception, so that callers have one way of failure to
    // handle. WritePlane catches it to give a better reason.
    if (!png.Save(options, nullptr))
        Throw("Write error!");
}

// Keeps what is written in memory up to a limit; the first write past it
// asks Overflow for a device, hands it the kept bytes and writes there from
// then on (memory stays within the limit).
class SpillDevice : public QIODevice
{
public:
    SpillDevice(qint64 limit, std::function<QIODevice*()> overflow) : m_limit(limit), m_overflow(std::move(overflow)) {}
    bool isSequential() const override { return true; }
    const QByteArray& Kept() const { return m_kept; }
    bool Spilled() const { return m_target != nullptr; }
    qint64 Written() const { return m_written; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        // Reaching the limit exactly still fits: with a limit of 100 and 90 bytes kept, 10 more
        // stay in memory and 11 move everything to the device. The kept bytes are written first,
        // so the device receives the data in order.
        if (!m_target && m_kept.size() + length > m_limit) {
            m_target = m_overflow();
            if (!m_target || m_target->write(m_kept) != m_kept.size())
                return -1;
            m_kept = QByteArray();
        }
        if (m_target && m_target->write(data, length) != length)
            return -1;
        if (!m_target)
            m_kept.append(data, int(length));
        m_written += length;
        return length;
    }

private:
    qint64 m_limit;
    std::function<QIODevice*()> m_overflow;
    // Not owned: whoever supplies the device through the callback must keep it alive while this
    // one is written to.
    QIODevice* m_target = nullptr;
    QByteArray m_kept;
    qint64 m_written = 0;
};

void EmbedPng(SvgOutputStream& out, const QByteArray& png)
{
    out.Write("data:image/png;base64,");
    Base64Device base64(out.Device());
    if (!base64.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || base64.write(png) != png.size())
        Throw("Write error!");
    // Base64 works on groups of three bytes, so the last one or two can be encoded only at the
    // end. Failed() is therefore asked after close(), and closing comes before anything else is
    // written to the stream's device.
    base64.close();
    if (base64.Failed())
        Throw("Write error!");
}

void WritePlane(SvgOutputStream& out, const DataStorage::PixelPlane& plane)
{
    // Without a place for picture files there is no budget either: the picture is encoded straight
    // into the output, whatever its size.
    if (!out.pictures) {
        out.Write("data:image/png;base64,");
        Base64Device base64(out.Device());
        if (!base64.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            Throw("Write error!");
        WritePng(plane, base64);
        base64.close();
        if (base64.Failed())
            Throw("Write error!");
        return;
    }
    // The budget is shared by the pictures of the document and counted in Base64 characters, the
    // room below in PNG bytes. With a budget of 10,000,000 and 4,000,000 used, 6,000,000 / 4 * 3 =
    // 4,500,000 bytes remain; an overdrawn budget gives 0.
    SvgPictureFiles& pictures = *out.pictures;
    // Base64 makes 4 characters of 3 bytes.
    const qint64 room = std::max<int64_t>(0, pictures.embedBudget - pictures.embedded) / 4 * 3;
    QString name, openError;
    // Tells the case of no folder to write to from a file that could not be made, since both reach
    // the PNG writer only as a failed write.
    bool refused = false;
    SpillDevice sink(room, [&]() -> QIODevice* {
        if (pictures.folder.isEmpty()) {
            refused = true;
            return nullptr;
        }
        name = pictures.ReserveName(openError);
        if (name.isEmpty())
            return nullptr;
        auto file = std::make_unique<AtomicSaveFile>(QDir(pictures.folder).filePath(name));
        if (!file->Open()) {
            openError = file->ErrorString();
            return nullptr;
        }
        QIODevice* device = file->Device();
        // The list takes over the file, which keeps the returned device valid after the callback
        // ends and leaves the file uncommitted until SvgPictureFiles::Commit.
        pictures.files.push_back(std::move(file));
        return device;
    });
    if (!sink.open(QIODevice::WriteOnly))
        Throw("Write error!");
    try {
        WritePng(plane, sink);
    } catch (const FileFormatError&) {
        // The caught error knows only that writing failed; the real reason was noted by the
        // callback and is thrown in its place. If there is none, the caught error goes on
        // unchanged.
        if (refused)
            throw FileFormatError(
                QCoreApplication::translate("FileFormat",
                                            "The picture of %1 x %2 pixels needs more than the %3 MB of embedded "
                                            "data that SVG readers take; save the SVG as a file to write the "
                                            "picture beside it")
                    .arg(plane.Width())
                    .arg(plane.Height())
                    .arg(double(pictures.embedBudget) / 1e6, 0, 'g', 3));
        if (!openError.isEmpty())
            throw FileFormatError(openError);
        throw;
    }
    sink.close();
    if (!sink.Spilled()) {
        EmbedPng(out, sink.Kept());
        // The length of the Base64 text with its padding: 10 bytes give (10 + 2) / 3 * 4 = 16
        // characters. A picture that went to a file uses up nothing, so a smaller one after it may
        // still be embedded.
        pictures.embedded += (sink.Written() + 2) / 3 * 4;
        return;
    }
    // Added only once the picture is completely written, one name for each file, as Commit pairs
    // the two lists by index.
    pictures.names << name;
    // The bare name is a link relative to the SVG's folder. Percent encoding makes it a valid URL:
    // "my plan-image1.png" becomes "my%20plan-image1.png".
    out.WriteEscaped(QUrl::toPercentEncoding(name, QByteArray("-._~")), true);
}

void WriteAttributeValue(SvgOutputStream& out, const QVariant& value)
{
    const int type = value.userType();
    if (type == PixelPlaneMetaType()) {
        // Reads the plane inside the variant without a copy. The cast holds only because the type
        // has just been compared with the registered one.
        WritePlane(out, *static_cast<const DataStorage::PixelPlane*>(value.constData()));
        return;
    }
    if (type == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        // Only the first entry decides whether this is a list of points, so lists must not mix
        // types. Points come out as "0,0 10,5"; an empty list leaves the attribute's value empty.
        if (list.isEmpty() || list.front().userType() != QMetaType::QPointF)
            return;
        QByteArray text;
        for (const QVariant& p : list) {
            const QPointF pt = p.toPointF();
            if (!text.isEmpty())
                text.append(' ');
            text.append(SvgNumberText(pt.x())).append(',').append(SvgNumberText(pt.y()));
        }
        out.Write(text);
        return;
    }
    if (type == QMetaType::QColor) {
        out.Write(SvgColorText(value.value<QColor>()));
        return;
    }
    if (SVG::IsGradient(value) && out.gradients) {
        out.WriteEscaped(FormatAttributeValue(value, *out.gradients), true);
        return;
    }
    // Values hoisted or converted earlier are still unescaped, so this is the one place where they
    // are escaped; doing it sooner would escape an ampersand twice.
    out.WriteEscaped(FormatValue(value), true);
}

// The attributes sit in a map sorted by name, so their order in the file does not depend on the
// order in which they were set. Cancelling is checked before each attribute, as a single one may
// hold a whole picture.
void WriteAttributes(SvgOutputStream& out, const SVG::Node& node, DataStorage::ProgressData* progress)
{
    for (auto it = node.attributes.constBegin(); it != node.attributes.constEnd(); ++it) {
        if (progress)
            CheckCancelAndUpdate(progress);
        out.Write(" ");
        out.Write(it.key());
        out.Write("=\"");
        WriteAttributeValue(out, it.value());
        out.Write("\"");
    }
}

} // namespace

void SVG::Node::Write(SvgOutputStream& out, DataStorage::ProgressData* progress, int depth) const
{
    if (progress) {
        progress->PushRange();
        // The total is at least 1, so that an element without attributes does not give a range of
        // length 0.
        progress->SetTotal(std::max(1, int(attributes.size())));
    }
    Indent(out, depth);
    out.Write("<");
    out.Write(name);
    WriteAttributes(out, *this, progress);
    out.Write("/>");
    EndLine(out, depth);
    if (progress)
        progress->PopRange();
}

void SVG::GroupNode::Write(SvgOutputStream& out, DataStorage::ProgressData* progress, int depth) const
{
    ThrowIfCanceled(progress);
    Indent(out, depth);
    out.Write("<");
    out.Write(name);
    // No progress is passed for the group's own attributes, as its range counts children, one step
    // for each.
    WriteAttributes(out, *this, nullptr);
    // A text's runs follow one another on the text's line.
    const bool inlineContent = depth == kInline || name == "text";
    out.Write(">");
    if (!inlineContent)
        out.Write("\n");
    if (progress) {
        progress->PushRange();
        progress->SetTotal(std::max(1, int(children.size())));
    }
    for (const NodePtr& c : children) {
        // Once content is inline it stays so for everything nested in it, because the inline depth
        // is handed on instead of being counted up.
        if (c)
            c->Write(out, progress, inlineContent ? kInline : depth + 1);
        if (progress)
            progress->Step();
    }
    if (progress)
        progress->PopRange();
    // The end tag of inline content follows the last run directly; a line break or indentation
    // here would be read as a space at the end of the text.
    if (!inlineContent)
        Indent(out, depth);
    out.Write("</");
    out.Write(name);
    out.Write(">");
    EndLine(out, depth);
}

void SVG::Tspan::Write(SvgOutputStream& out, DataStorage::ProgressData*, int depth) const
{
    Indent(out, depth);
    // A run whose attributes have all moved up to its group needs no element of its own and is
    // written as bare text.
    if (attributes.isEmpty()) {
        out.WriteEscaped(text.toUtf8(), false);
        EndLine(out, depth);
        return;
    }
    out.Write("<tspan");
    WriteAttributes(out, *this, nullptr);
    out.Write(">");
    out.WriteEscaped(text.toUtf8(), false);
    out.Write("</tspan>");
    EndLine(out, depth);
}

SvgPictureFiles::SvgPictureFiles() = default;

// Whatever has not been committed disappears with the object, so a save that fails halfway leaves
// no stray pictures. After a successful Commit both lists are empty and nothing is removed.
SvgPictureFiles::~SvgPictureFiles()
{
    // The temporaries go first, then the empty files that held their names.
    files.clear();
    for (const QString& path : m_held)
        QFile::remove(path);
}

// Returns the name of an empty file it has just created, so that no one else can take the name
// while the picture is being written. On failure the result is empty and error says why.
QString SvgPictureFiles::ReserveName(QString& error)
{
    const QDir dir(folder);
    // Every name up to this many may be taken by the user's own files.
    constexpr int kTries = 100000;
    // The number is a member and goes on from call to call, so a name tried once is not tried
    // again: if plan-image3.png is taken, plan-image4.png is next.
    for (int tries = 0; tries < kTries; ++tries) {
        const QString name = QStringLiteral("%1-image%2.png").arg(baseName).arg(m_nextNumber++);
        const QString path = dir.filePath(name);
        // A dangling link is a name in use too; NewOnly creates the file
        // only where there is nothing of that name.
        if (QFileInfo(path).isSymLink())
            continue;
        QFile holder(path);
        if (holder.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            holder.close();
            m_held << path;
            return name;
        }
        // A file of that name explains the failure, and the next number may work. Any other cause,
        // such as a folder without write permission, would hit the following names too, so the
        // search ends.
        if (holder.exists())
            continue;
        error = QCoreApplication::translate("FileFormat", "Cannot create the picture file %1: %2")
                    .arg(QDir::toNativeSeparators(path), holder.errorString());
        return QString();
    }
    error = QCoreApplication::translate("FileFormat", "No free name for a picture file beside %1 in %2")
                .arg(baseName, QDir::toNativeSeparators(folder));
    return QString();
}

// Writing the document only prepares the picture files; without this call the destructor discards
// them. If one fails, those before it stay in place, and the rest are left for the destructor to
// clear.
bool SvgPictureFiles::Commit(QString& error)
{
    // The files are in the order of the names: each picture written beside
    // the SVG added one of each.
    const QDir dir(folder);
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->Commit()) {
            error = files[i]->ErrorString();
            return false;
        }
        // The name now belongs to a finished picture and must leave the held list, or the
        // destructor would delete it. The path is put together as in ReserveName, since the entry
        // is found by comparing text.
        if (int(i) < names.size())
            m_held.removeAll(dir.filePath(names[int(i)]));
    }
    files.clear();
    m_held.clear();
    return true;
}

void WriteSvgDocument(const SvgTreeBuilder& builder, QIODevice* device, DataStorage::ProgressData* progress,
                      SvgPictureFiles* pictures)
{
    SvgOutputStream out(device);
    out.pictures = pictures;
    out.Write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n");
    // A builder without a root gives a file with the XML declaration alone.
    if (!builder.Root())
        return;
    SvgGradientRegistry gradients;
    // Normalising comes first because it registers the gradients, and the definitions go into the
    // copy before it is written, so the builder's own tree never receives them.
    SVG::GroupPtr copy = NormalizeSvgTree(builder, gradients);
    AddGradientDefinitions(gradients, *copy);
    // The stream only points to the local registry, which has to live until the writing is done.
    out.gradients = &gradients;
    copy->Write(out, progress, 0);
}

} // namespace Zorpa::Document::FileFormat
