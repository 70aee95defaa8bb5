/*
 * Makes text, shape and text-on-path layers from item strings, in two stages. MakeVectorLayer
 * splits an item into its text and its pairs, lets the matching Make function consume the keys it
 * knows, and returns the remaining pairs for the caller to apply. FinishVectorLayers runs once the
 * document has its size and format; it validates each layer, puts it back at the position its
 * content gives, and renders it. The caller must apply the common pairs between the two stages,
 * because masks and blend settings are expected to be in place by then.
 */
#include "CompositeVectorItems.h"

#include "document/DocumentData.h"
#include "document/LayerGroup.h"
#include "document/SvgPathData.h"
#include "document/textshapes/FontLookup.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextLayer.h"
#include "document/textshapes/TextOnPathLayer.h"

#include <QColor>
#include <QPen>
#include <QRegularExpression>
#include <QTextDocument>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace ImgProbe {

namespace {

// No prefix is the beginning of another: "textpath:" has a "p" where "text:" has its colon, so the
// order of the tests does not matter.
const QString kText = QStringLiteral("text:");
const QString kShape = QStringLiteral("shape:");
const QString kTextPath = QStringLiteral("textpath:");

// QColor also knows names such as "red"; the test for "#" keeps those out. On failure out is left
// unchanged.
bool ParseColour(const QString& v, DataStorage::ColorExchange& out)
{
    const QColor c(v);
    if (!v.startsWith(QLatin1Char('#')) || !c.isValid())
        return false;
    out = DataStorage::ColorExchange::FromQColor(c);
    return true;
}

// gradient:TYPE:ANGLE:#FROM:#TO, TYPE a number (0 linear ... 4 diamond) or
// linear, radial, angle, reflected, diamond; drawn without dither, so that
// the pixels do not depend on what the thread drew before.
bool ParseGradient(const QString& v, ShapeFill& fill)
{
    const QStringList parts = v.split(QLatin1Char(':'));
    if (parts.size() != 5 || parts[0] != QLatin1String("gradient"))
        return false;
    static const char* const kTypes[] = {"linear", "radial", "angle", "reflected", "diamond"};
    bool ok = false;
    // A number is tried first. If that fails, ok is false and the loop looks the name up: "radial"
    // gives type 1. An unknown name leaves ok false, so the angle is not even read.
    int type = parts[1].toInt(&ok);
    for (int t = 0; t < 5 && !ok; ++t)
        if (parts[1] == QLatin1String(kTypes[t]))
            type = t, ok = true;
    const double angle = ok ? parts[2].toDouble(&ok) : 0;
    // The two colours overwrite the first and last points that fill already has, hence the need
    // for at least two. If the second colour is bad, the first has already been written; the
    // caller then discards the whole shape.
    if (!ok || type < 0 || type > 4 || fill.gradient.points.size() < 2 ||
        !ParseColour(parts[3], fill.gradient.points.front().color) ||
        !ParseColour(parts[4], fill.gradient.points.back().color))
        return false;
    fill.mode = ShapeFill::kGradient;
    fill.gradientParams.type = type;
    fill.gradientParams.angle = angle;
    fill.gradientParams.dither = false;
    return true;
}

// Reads STYLE:BEND, with STYLE a number or a keyword in any letter case. warp is written only
// after both parts have passed.
bool ParseWarp(const QString& v, TextWarp& warp)
{
    const QStringList parts = v.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return false;
    bool ok = false;
    int style = parts[0].toInt(&ok);
    if (!ok) {
        // The keyword matches in full or without its first four characters. If none matches, style
        // stays -1 and the range test below refuses it.
        style = -1;
        for (int s = 0; s < kWarpStyleCount; ++s) {
            const QString key = QString::fromLatin1(WarpStyleKeyword(s));
            if (key.compare(parts[0], Qt::CaseInsensitive) == 0 ||
                key.mid(4).compare(parts[0], Qt::CaseInsensitive) == 0)
                style = s;
        }
    }
    const int bend = parts[1].toInt(&ok);
    if (!ok || style < 0 || style >= kWarpStyleCount)
        return false;
    warp.style = style;
    warp.bend = bend;
    return true;
}

// The item's own text (after the prefix, up to the first ",key=") and its
// key=value pairs, values with commas glued back to their key.
void SplitItem(const QString& item, int prefix, QString& head, QStringList& pairs)
{
    // A letter must follow the comma and a "=" must end the word, so ordinary commas stay in the
    // text. "text:Hello, world,size=30" gives the head "Hello, world" and the pair "size=30", and
    // "shape:M0,0 L10,10,fill=none" keeps its coordinates whole. Text that itself contains
    // something like ",a=" is cut there.
    static const QRegularExpression key(QStringLiteral(",[A-Za-z][A-Za-z0-9]*="));
    const QRegularExpressionMatch m = key.match(item, prefix);
    const int end = m.hasMatch() ? int(m.capturedStart()) : item.size();
    head = item.mid(prefix, end - prefix);
    if (end >= item.size())
        return;
    for (const QString& f : item.mid(end + 1).split(QLatin1Char(','))) {
        if (!f.contains(QLatin1Char('=')) && !pairs.isEmpty())
            pairs.last() += QLatin1Char(',') + f;
        else
            pairs << f;
    }
}

DataStorage::VPath::ptr_t PathFromPainterPath(const QPainterPath& p)
{
    DataStorage::VPath::ptr_t v(new DataStorage::VPath);
    // Qt stores a cubic as one curve element followed by two data elements: the first control
    // point, the second and the end point. All three are used at once, and the index then skips
    // the two data elements.
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        if (e.isMoveTo()) {
            v->MoveTo(e.x, e.y);
        } else if (e.isLineTo()) {
            v->LineTo(e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < p.elementCount()) {
            v->CubicTo(e, p.elementAt(i + 1), p.elementAt(i + 2));
            i += 2;
        }
    }
    // A set option bit stands for the nonzero rule, the same meaning MakeShape gives it for
    // rule=nonzero.
    v->SetOptionBit(p.fillRule() == Qt::WindingFill);
    return v;
}

// Wraps one path in a shapes layer and uses up one id. Fill, stroke and the call to Layout are
// left to the caller, in that order.
ShapesLayer::ptr_t ShapeLayerOf(const DataStorage::VPath::ptr_t& path, uint32_t& nextId)
{
    ShapesLayer::ptr_t layer(new ShapesLayer);
    layer->SetId(nextId++);
    ShapesLayer::DataPtr data(new ShapesLayer::sDataHolder);
    data->paths->Paths().push_back(path);
    layer->SetData(data);
    return layer;
}

Layer::ptr_t MakeText(const QString& text, const QStringList& pairs, QStringList& common, QString& error)
{
    // The folder is added once per process, at the first text item. The flag is set before the
    // variable is read, so an unset variable is not looked up again.
    static bool fontsAdded = false;
    if (!fontsAdded) {
        fontsAdded = true;
        const QString folder = qEnvironmentVariable("IMGPROBE_FONTS");
        if (!folder.isEmpty())
            AddFontFolder(folder);
    }
    TextLayer::DataPtr data(new TextLayer::sDataHolder);
    QString family = QStringLiteral("Liberation Sans");
    double size = 24;
    DataStorage::ColorExchange colour = OpaqueBlack();
    for (const QString& p : pairs) {
        const int eq = p.indexOf(QLatin1Char('='));
        const QString k = p.left(eq), v = p.mid(eq + 1);
        bool ok = true;
        if (k == QLatin1String("font"))
            family = v;
        else if (k == QLatin1String("size"))
            size = v.toDouble(&ok);
        else if (k == QLatin1String("x"))
            data->positionX = v.toDouble(&ok), common << p;
        else if (k == QLatin1String("y"))
            data->positionY = v.toDouble(&ok), common << p;
        else if (k == QLatin1String("color"))
            ok = ParseColour(v, colour);
        else if (k == QLatin1String("warp"))
            ok = ParseWarp(v, data->warp);
        else
            common << p;
        if (!ok) {
            error = QStringLiteral("bad value in %1").arg(p);
            return Layer::ptr_t();
        }
    }
    // A point size of 0, less, or not a number has no glyphs; huge sizes
    // are cut to the largest text block.
    if (!(size > 0) || !std::isfinite(size))
        size = 0;
    QFont font(family);
    if (size > 0)
        font.setPointSizeF(std::min(size, 16000.0));
    QTextDocument& doc = *data->document;
    // With undo off, filling and colouring the document leave no steps in its history; it is
    // switched on again when the text is complete.
    doc.setUndoRedoEnabled(false);
    doc.setDefaultFont(font);
    if (size > 0)
        doc.setPlainText(text);
    // The colour is merged into the character format of the whole document, so the font set as
    // default stays in force.
    QTextCursor cursor(&doc);
    cursor.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setForeground(QBrush(colour.ToQColor()));
    cursor.mergeCharFormat(f);
    doc.setUndoRedoEnabled(true);
    // Comes after the text and font are set and before WarpedOrigin is read for the layer's
    // position.
    data->UpdateWarpBounds();
    TextLayer::ptr_t layer(new TextLayer);
    layer->SetData(data);
    const QPointF at = data->HasWarp() ? data->WarpedOrigin() : QPointF(data->positionX, data->positionY);
    layer->SetPosition(at.x(), at.y());
    return Layer::ptr_t(layer.get());
}

// Builds a single shapes layer, or a group of up to two for a stroke inside or outside the shape.
// The ids are taken here, unlike for text, since the number of layers varies: with nextId 5, a
// filled shape with an outside stroke uses 5 for the group, 6 for the body and 7 for the edge.
Layer::ptr_t MakeShape(const QString& d, const QStringList& pairs, QStringList& common, uint32_t& nextId,
                       QString& error)
{
    DataStorage::VPath::ptr_t path(new DataStorage::VPath);
    if (!ParseSvgPathData(d, *path, &error))
        return Layer::ptr_t();
    ShapeFill fill;
    ShapeStroke stroke;
    QString align = QStringLiteral("center");
    double x = 0, y = 0;
    bool evenOdd = false;
    for (const QString& p : pairs) {
        const int eq = p.indexOf(QLatin1Char('='));
        const QString k = p.left(eq), v = p.mid(eq + 1);
        bool ok = true;
        // The key fill has two meanings. "none", a "#" colour and a gradient are paint and are
        // consumed here; anything else, such as fill=0.5, goes to the common keys as the fill
        // opacity.
        if (k == QLatin1String("fill") && v == QLatin1String("none")) {
            fill.mode = ShapeFill::kNone;
        } else if (k == QLatin1String("fill") && v.startsWith(QLatin1Char('#'))) {
            ok = ParseColour(v, fill.color);
        } else if (k == QLatin1String("fill") && v.startsWith(QLatin1String("gradient"))) {
            ok = ParseGradient(v, fill);
        } else if (k == QLatin1String("stroke")) {
            // "#ff0000:4:inside" gives a red stroke 4 wide, inside the shape. Without the third
            // part align keeps its value, which is "center" by default.
            const QStringList s = v.split(QLatin1Char(':'));
            ok = s.size() >= 2 && s.size() <= 3 && ParseColour(s[0], stroke.color);
            if (ok)
                stroke.width = s[1].toInt(&ok);
            ok = ok && stroke.width > 0 && stroke.width <= 1000;
            if (ok && s.size() == 3) {
                align = s[2];
                ok = align == QLatin1String("inside") || align == QLatin1String("center") ||
                     align == QLatin1String("outside");
            }
            stroke.mode = 1;
            stroke.joinStyle = 0x00;
        } else if (k == QLatin1String("rule")) {
            ok = v == QLatin1String("evenodd") || v == QLatin1String("nonzero");
            evenOdd = v == QLatin1String("evenodd");
        } else if (k == QLatin1String("x")) {
            x = v.toDouble(&ok);
            common << p;
        } else if (k == QLatin1String("y")) {
            y = v.toDouble(&ok);
            common << p;
        } else {
            common << p;
        }
        if (!ok) {
            error = QStringLiteral("bad value in %1").arg(p);
            return Layer::ptr_t();
        }
    }
    path->SetOptionBit(!evenOdd);
    // The offset moves the points themselves, because Finish later takes the layer's position from
    // its content and would discard an offset held only as a layer position.
    if (x != 0 || y != 0)
        path->TranslatePoints(x, y);
    // A reset transform, made in a lambda that is called on the spot so that the result can be
    // const. It goes to each Layout call below.
    const XFormUtils::Transform none = [] {
        XFormUtils::Transform t;
        return XFormUtils::TransformReset(t);
    }();
    BlendPool pool;
    if (stroke.mode == 0 || align == QLatin1String("center")) {
        ShapesLayer::ptr_t layer = ShapeLayerOf(path, nextId);
        layer->DataForWrite()->fill = fill;
        layer->DataForWrite()->stroke = stroke;
        layer->DataForWrite()->Layout(*layer, none, pool);
        return Layer::ptr_t(layer.get());
    }
    // A stroke inside or outside the shape: a centred stroke twice as wide
    // cut by the shape, as a fill-only layer of the stroke's colour over
    // the shape's own fill layer, in a group of their own.
    const QPainterPath shape = path->CachedPath(pool);
    QPen pen(Qt::black);
    // The pen covers half its width on each side of the outline. A stroke of 4 is drawn 8 wide:
    // intersecting with the shape keeps the inner 4, subtracting the shape keeps the outer 4.
    pen.setWidthF(2.0 * stroke.width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(2);
    pen.setCapStyle(Qt::FlatCap);
    const QPainterPath band = StrokeOutline(shape, pen);
    const QPainterPath part = align == QLatin1String("inside") ? band.intersected(shape) : band.subtracted(shape);
    LayerGroup::ptr_t group(new LayerGroup);
    group->SetId(nextId++);
    // With fill=none the group holds the stroke alone.
    if (fill.mode != ShapeFill::kNone) {
        ShapesLayer::ptr_t body = ShapeLayerOf(path, nextId);
        body->DataForWrite()->fill = fill;
        body->DataForWrite()->Layout(*body, none, pool);
        group->ChildrenForWrite().push_back(Layer::ptr_t(body.get()));
    }
    ShapesLayer::ptr_t edge = ShapeLayerOf(PathFromPainterPath(part), nextId);
    ShapeFill ink;
    ink.color = stroke.color;
    edge->DataForWrite()->fill = ink;
    edge->DataForWrite()->Layout(*edge, none, pool);
    // Added after the body, so the stroke lies above the fill.
    group->ChildrenForWrite().push_back(Layer::ptr_t(edge.get()));
    return Layer::ptr_t(group.get());
}

// Collects the text, font and guide path without laying anything out; Finish does that, since the
// layout needs the document's size. The path key is required, and an empty value counts as
// missing.
Layer::ptr_t MakeTextOnPath(const QString& text, const QStringList& pairs, QStringList& common, QString& error)
{
    TextOnPathLayer::DataPtr data(new TextOnPathLayer::sDataHolder());
    data->text = text;
    data->fontFamily = QStringLiteral("Liberation Sans");
    data->fill.color = OpaqueBlack();
    QString guide;
    for (const QString& p : pairs) {
        const int eq = p.indexOf(QLatin1Char('='));
        const QString k = p.left(eq), v = p.mid(eq + 1);
        bool ok = true;
        if (k == QLatin1String("path"))
            guide = v;
        else if (k == QLatin1String("font"))
            data->fontFamily = v;
        else if (k == QLatin1String("size"))
            data->fontSize = v.toInt(&ok), ok = ok && data->fontSize > 0 && data->fontSize <= 1000;
        else if (k == QLatin1String("color"))
            ok = ParseColour(v, data->fill.color);
        else if (k == QLatin1String("x") || k == QLatin1String("y"))
            ok = false; // the guide path places the text
        else
            common << p;
        if (!ok) {
            error = QStringLiteral("bad value in %1").arg(p);
            return Layer::ptr_t();
        }
    }
    DataStorage::VPath::ptr_t path(new DataStorage::VPath);
    if (guide.isEmpty()) {
        error = QStringLiteral("textpath needs path=PATHDATA");
        return Layer::ptr_t();
    }
    if (!ParseSvgPathData(guide, *path, &error))
        return Layer::ptr_t();
    DocPath::ptr_t docPath(new DocPath());
    docPath->DataForWrite().Detach();
    docPath->DataForWrite()->paths = DataStorage::VPaths::ptr_t(new DataStorage::VPaths(QStringLiteral("Guide")));
    docPath->DataForWrite()->paths->Paths().push_back(path);
    data->path = docPath;
    TextOnPathLayer::ptr_t layer(new TextOnPathLayer());
    layer->SetData(data);
    return Layer::ptr_t(layer.get());
}

// Prepares one layer for compositing, and for a group its children as well. The order matters:
// Validate first, then position and rendering by kind, and the bounds last, when the content they
// depend on exists.
void Finish(const DocumentData& doc, Layer& layer, BlendPool& pool)
{
    // Validation turns a blend-channel word of 0 (every channel) into the
    // alpha bit alone: name the document's channels first, as readers do.
    if (layer.BlendChannels() == 0)
        layer.SetBlendChannels(uint32_t(doc.ColorFormat()) | (layer.Mask() ? DataStorage::kLayerMaskBit : 0u));
    layer.Validate(doc, 0);
    // The common keys may have placed the layer (a mask moves it to x, y):
    // the vector kinds take their position from their content again.
    if (auto* t = qobject_cast<TextLayer*>(&layer)) {
        t->DataForWrite().Detach();
        TextLayer::sDataHolder& d = *t->DataForWrite();
        const QPointF at = d.HasWarp() ? d.WarpedOrigin() : QPointF(d.positionX, d.positionY);
        t->SetPosition(at.x(), at.y());
        d.RenderAll();
    } else if (auto* p = qobject_cast<TextOnPathLayer*>(&layer)) {
        TextOnPathLayer::DataPtr& held = p->DataForWrite();
        held.Detach();
        // The plane starts at size zero, with the document's colour channels plus alpha and its
        // depth.
        held->plane = DataStorage::PixelPlane(DataStorage::kAlphaMask | uint32_t(doc.ColorFormat()), doc.ChannelType(),
                                              QSize(0, 0));
        // A path's position is where its bounds start: the guide keeps the
        // document coordinates it was given.
        DocPath::ptr_t guide(new DocPath(*held->path));
        guide->DataForWrite()->Normalize(XFormUtils::Transform(), pool);
        held->SetPath(guide, pool);
        held->Layout(*p, doc.Size(), pool, nullptr);
    } else if (auto* s = qobject_cast<ShapesLayer*>(&layer)) {
        s->DataForWrite().Detach();
        ShapesLayer::sDataHolder& d = *s->DataForWrite();
        // The position is the corner of the drawn area, stroke included: with an origin of 10 and
        // an outset of 2 the layer starts at 8.
        s->SetPosition(d.originX - d.StrokeOutset(), d.originY - d.StrokeOutset());
        d.Render(doc.Size(), pool, nullptr);
    } else if (auto* g = qobject_cast<LayerGroup*>(&layer)) {
        // The groups that come here are those MakeShape built for one stroked shape. Normal mode
        // makes fill and stroke blend with the layers below as one unit, and it replaces
        // pass-through even if the item asked for it. The combiner is copied and the copy changed,
        // so the existing object stays as it was.
        if (g->Combiner() && g->Combiner()->Mode() == kModePassThrough) {
            LayerCombiner::ptr_t c(new LayerCombiner(*g->Combiner()));
            c->SetMode(kModeNormal);
            g->SetCombiner(c);
        }
        // The children never went through the caller's common step, so all their preparation
        // happens in this recursion.
        for (Layer::ptr_t& child : g->ChildrenForWrite())
            if (child)
                Finish(doc, *child, pool);
    }
    layer.UpdateBounds(nullptr);
}

} // namespace

bool IsVectorItem(const QString& item)
{
    return item.startsWith(kText) || item.startsWith(kShape) || item.startsWith(kTextPath);
}

// Expects an item that IsVectorItem accepts: whatever has neither text prefix is treated as a
// shape. Pairs that the Make functions do not consume are appended to commonPairs. For text kinds
// nextId advances only if the layer was made.
Layer::ptr_t MakeVectorLayer(const QString& item, QStringList& commonPairs, uint32_t& nextId, QString& error)
{
    const bool text = item.startsWith(kText);
    QString head;
    QStringList pairs;
    if (item.startsWith(kTextPath)) {
        SplitItem(item, kTextPath.size(), head, pairs);
        Layer::ptr_t layer = MakeTextOnPath(head, pairs, commonPairs, error);
        if (layer)
            layer->SetId(nextId++);
        return layer;
    }
    SplitItem(item, text ? kText.size() : kShape.size(), head, pairs);
    if (text) {
        Layer::ptr_t layer = MakeText(head, pairs, commonPairs, error);
        if (layer)
            layer->SetId(nextId++);
        return layer;
    }
    return MakeShape(head, pairs, commonPairs, nextId, error);
}

// Call this once, after the document's size, colour format and channel type are set and the common
// pairs are applied. The layers are changed in place and share one pool for the run; null entries
// are skipped.
void FinishVectorLayers(const DocumentData& doc, const std::vector<Layer*>& layers)
{
    BlendPool pool;
    for (Layer* l : layers)
        if (l)
            Finish(doc, *l, pool);
}

} // namespace ImgProbe
