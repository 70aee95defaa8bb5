/*
 * Builds a layered document from a list of item strings in one pass, bottom layer first. Each
 * layer takes its options through Builder::Apply and is added to the group on top of a stack whose
 * lowest entry is the document's root. The first raster layer fixes the channels and depth, and
 * the canvas size too if the caller gave none. Text and shape layers are collected on the way and
 * finished at the end, since they are rendered against the document's final size and format. A
 * refused item ends the build with a null document and a message in error.
 */
#include "CompositeDocument.h"

#include "CompositeVectorItems.h"

#include "AdjustItem.h"
#include "EffectItem.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "document/LayerGroup.h"
#include "document/DocumentPaths.h"
#include "document/MetaData.h"
#include "document/SmartObjectLayer.h"
#include "document/SvgPathData.h"
#include "fileformat/FileFormatManager.h"

#include <QFile>

#include <cmath>

#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace ImgProbe {

namespace {

// The farthest a layer may be placed from the canvas's origin: the files
// store positions as 32-bit integers.
constexpr double kMaxOffset = 1e9;

// Holds what the items share: the format manager, the next free layer id and the message of the
// last failure. After a false from Load or Apply the caller passes error on and drops the whole
// document, so a half-configured layer is never returned.
struct Builder
{
    FileFormatManager& manager;
    uint32_t nextId = 1;
    QString error;

    bool Load(const QString& path, DataStorage::PixelPlane& plane)
    {
        MetaData::ptr_t meta(new MetaData());
        if (!manager.LoadPlane(path, plane, meta, nullptr, nullptr)) {
            error = path + QStringLiteral(": ") + manager.GetLastError();
            return false;
        }
        return true;
    }

    // key=value pairs after the first comma-separated field.
    bool Apply(Layer& layer, const QStringList& pairs, DataStorage::PixelPlane* content)
    {
        // A fresh combiner is filled and handed over after the loop, so a second call replaces the
        // blend settings of the first. Groups rely on this: they get defaults at "(" and their
        // real options at ")".
        LayerCombiner::ptr_t combiner(new LayerCombiner);
        if (layer.LayerType() == 0)
            combiner->SetMode(kModePassThrough);
        double x = 0, y = 0;
        for (const QString& p : pairs) {
            const int eq = p.indexOf(QLatin1Char('='));
            if (eq <= 0) {
                error = QStringLiteral("bad item option %1 (key=value)").arg(p);
                return false;
            }
            const QString key = p.left(eq), value = p.mid(eq + 1);
            bool ok = true;
            if (key == QLatin1String("mode")) {
                const int id = BlendModeFromKey(value);
                // The id must map back to the very text that was given; a key that the lookup
                // resolves to some other mode is refused here instead of being drawn wrongly.
                if (BlendModeKey(id) != value) {
                    error = QStringLiteral("unknown mode %1").arg(value);
                    return false;
                }
                combiner->SetMode(id);
            } else if (key == QLatin1String("opacity") || key == QLatin1String("fill")) {
                // Opacities are fractions: NaN or 1.5 is a typing error,
                // never something to store in a document.
                const double v = value.toDouble(&ok);
                // The range test is negated because comparisons with NaN are false: "v < 0 || v >
                // 1" would let NaN through.
                if (ok && !(v >= 0.0 && v <= 1.0)) {
                    error = QStringLiteral("%1 must be a number from 0 to 1, not %2").arg(key, value);
                    return false;
                }
                if (key == QLatin1String("opacity"))
                    combiner->SetOpacity(float(v));
                else
                    combiner->SetFillOpacity(float(v));
            } else if (key == QLatin1String("x") || key == QLatin1String("y")) {
                const double v = value.toDouble(&ok);
                if (ok && !(std::fabs(v) <= kMaxOffset)) {
                    error = QStringLiteral("%1 must be a number from %2 to %3, not %4")
                                .arg(key)
                                .arg(-kMaxOffset, 0, 'f', 0)
                                .arg(kMaxOffset, 0, 'f', 0)
                                .arg(value);
                    return false;
                }
                (key == QLatin1String("x") ? x : y) = v;
            } else if (key == QLatin1String("hidden")) {
                layer.SetVisible(value.toInt(&ok) == 0);
            } else if (key == QLatin1String("clip")) {
                // Text that is not a number reads as 0 and clears the bit for the moment; the
                // check of ok after the chain then refuses the item.
                layer.SetState(value.toInt(&ok) ? (layer.State() | kStateClipped) : (layer.State() & ~kStateClipped));
            } else if (key == QLatin1String("mask")) {
                DataStorage::PixelPlane m;
                if (!Load(value, m))
                    return false;
                const uint32_t ids = m.GetChannelMask(DataStorage::kColorChannelsMask);
                // The lowest colour channel present serves as the mask, with 0 meaning none found.
                // For ids 0x1C the bits 2, 3 and 4 are set, so channel 2 is taken.
                int first = 0;
                for (int i = 1; i <= 12 && !first; ++i)
                    if (ids & (1u << i))
                        first = i;
                if (!first) {
                    error = QStringLiteral("mask %1 has no colour channel").arg(value);
                    return false;
                }
                // The channel is copied because the plane it comes from is local to this branch.
                layer.SetMask(Layer::ChannelPtr(new DataStorage::DataChannel(*m.GetChannel(first))));
            } else if (key == QLatin1String("vmask")) {
                // A vector mask from SVG path data in document coordinates
                // (the compositor draws a vector mask's paths where they
                // are).
                DataStorage::VPath::ptr_t path(new DataStorage::VPath);
                if (!ParseSvgPathData(value, *path, &error))
                    return false;
                DocPath::ptr_t mask(new DocPath());
                mask->DataForWrite().Detach();
                mask->DataForWrite()->paths =
                    DataStorage::VPaths::ptr_t(new DataStorage::VPaths(QStringLiteral("Vector Mask")));
                mask->DataForWrite()->paths->Paths().push_back(path);
                layer.SetVectorMask(mask);
            } else if (key == QLatin1String("blendif")) {
                const QStringList halves = value.split(QLatin1Char('/'));
                LayerCombinerFilter::ptr_t f(new LayerCombinerFilter);
                // The half before the slash goes to ThisLayer and the half after it to
                // UnderlyingLayer. In "0,50,200,255/0,0,255,255" this layer gets minBeg 0, minEnd
                // 50, maxBeg 200 and maxEnd 255.
                BlendIfRange* ranges[2] = {&f->ThisLayer, &f->UnderlyingLayer};
                if (halves.size() != 2) {
                    error = QStringLiteral("blendif needs a,b,c,d/e,f,g,h");
                    return false;
                }
                for (int h = 0; h < 2 && ok; ++h) {
                    const QStringList v = halves[h].split(QLatin1Char(','));
                    if (v.size() != 4) {
                        ok = false;
                        break;
                    }
                    uint8_t* dst[4] = {&ranges[h]->minBeg, &ranges[h]->minEnd, &ranges[h]->maxBeg, &ranges[h]->maxEnd};
                    for (int k = 0; k < 4 && ok; ++k) {
                        const int n = v[k].toInt(&ok);
                        // A number such as 300 is still narrowed and stored on the next line, but
                        // ok is now false: both loops stop and the item is refused below.
                        ok = ok && n >= 0 && n <= 255;
                        *dst[k] = uint8_t(n);
                    }
                }
                layer.SetBlendIf(f);
            } else if (key == QLatin1String("effect")) {
                if (!AddEffectItem(layer, value, error))
                    return false;
            } else {
                error = QStringLiteral("unknown item option %1").arg(key);
                return false;
            }
            if (!ok) {
                error = QStringLiteral("bad value in %1").arg(p);
                return false;
            }
        }
        layer.SetCombiner(combiner);
        // content serves only as a flag for a layer with pixels of its own. For groups,
        // adjustments and vector items it is null, so their x and y take effect here only when a
        // mask was loaded.
        if (content || layer.Mask())
            layer.SetPosition(x, y);
        // The mask offset is in whole pixels and the cast cuts toward zero: x=10.7 gives 10,
        // x=-10.7 gives -10.
        if (layer.Mask())
            layer.SetMaskOffset(int(x), int(y));
        return true;
    }
};

} // namespace

DocumentData::ptr_t BuildCompositeDocument(FileFormatManager& manager, const QStringList& items, QSize size,
                                           QString& error)
{
    auto fail = [&error](const QString& message) {
        error = message;
        return DocumentData::ptr_t();
    };
    Builder b{manager, 1, QString()};
    // One file of a layered format, without options: its own document.
    if (items.size() == 1 && !items[0].contains(QLatin1Char(',')) && items[0] != QLatin1String("(")) {
        // Any other format, or a failed load, falls through to the loop below, where the file is
        // loaded again as a plain raster layer.
        LoadedDocumentList docs;
        const QString format = manager.LoadData(items[0], docs, nullptr) ? manager.GetLastLoadedFormat() : QString();
        if ((format == QLatin1String("psd") || format == QLatin1String("psb")) && !docs.empty() &&
            docs.front().document)
            return docs.front().document;
    }

    DocumentData::ptr_t doc(new DocumentData);
    // The back of the stack is the group that receives the next layer. The root stays at the
    // bottom and is never popped, so back() is valid throughout the loop.
    std::vector<LayerGroup*> stack{static_cast<LayerGroup*>(doc->RootForWrite().get())};
    std::vector<Layer::ptr_t> openGroups;
    int colourFormat = 0, type = 0;
    // Plain pointers suffice, because each layer listed here is also held by its parent group in
    // the document, which outlives the list.
    std::vector<Layer*> vectorLayers;
    for (int i = 0; i < items.size(); ++i) {
        if (IsVectorItem(items[i])) {
            QStringList pairs;
            Layer::ptr_t layer = MakeVectorLayer(items[i], pairs, b.nextId, b.error);
            if (!layer || !b.Apply(*layer, pairs, nullptr))
                return fail(b.error);
            stack.back()->ChildrenForWrite().push_back(layer);
            vectorLayers.push_back(layer.get());
            continue;
        }
        QStringList fields = items[i].split(QLatin1Char(','));
        // blendif values hold commas: glue them back to their key.
        QStringList pairs;
        // "a.png,blendif=0,0,255,255/0,0,255,255,opacity=0.5" gives the two pairs
        // "blendif=0,0,255,255/0,0,255,255" and "opacity=0.5". A piece without "=" right after the
        // file name has no pair to join; it stays alone and Apply refuses it.
        for (int k = 1; k < fields.size(); ++k) {
            if (!fields[k].contains(QLatin1Char('=')) && !pairs.isEmpty())
                pairs.last() += QLatin1Char(',') + fields[k];
            else
                pairs << fields[k];
        }
        const QString head = fields[0];
        if (head == QLatin1String("(")) {
            Layer::ptr_t g(new LayerGroup);
            g->SetId(b.nextId++);
            // The group joins its parent before its children are known, which puts it at its place
            // in the stacking order; the children are added to it later through the stack.
            stack.back()->ChildrenForWrite().push_back(g);
            stack.push_back(static_cast<LayerGroup*>(g.get()));
            openGroups.push_back(g);
            if (!b.Apply(*g, QStringList(), nullptr))
                return fail(b.error);
            continue;
        }
        if (head == QLatin1String(")")) {
            // A size of 1 means that only the root is left, so there is no open group to close.
            if (stack.size() < 2)
                return fail(QStringLiteral("unbalanced )"));
            if (!b.Apply(*stack.back(), pairs, nullptr))
                return fail(b.error);
            stack.pop_back();
            continue;
        }
        if (head.startsWith(QLatin1String("adjust:"))) {
            Layer::ptr_t layer = BuildAdjustItem(head, pairs, b.error);
            // The comma operator gives the layer its id before Apply runs, and only when the layer
            // exists; a null layer ends the test at once.
            if (!layer || (layer->SetId(b.nextId++), !b.Apply(*layer, pairs, nullptr)))
                return fail(b.error);
            stack.back()->ChildrenForWrite().push_back(layer);
            continue;
        }
        // smart:FILE: a smart object embedding the file, shown as its pixels.
        const bool smart = head.startsWith(QLatin1String("smart:"));
        const QString file = smart ? head.mid(int(qstrlen("smart:"))) : head;
        DataStorage::PixelPlane plane;
        if (!b.Load(file, plane))
            return fail(b.error);
        const uint32_t colour = plane.GetChannelMask(DataStorage::kColorChannelsMask);
        // Zero stands for "no raster layer seen yet". Later layers are compared with the first one
        // and never converted, and a size given by the caller is kept.
        if (!colourFormat) {
            colourFormat = int(colour);
            type = plane.GetCommonType();
            if (size.isEmpty())
                size = plane.Size();
        } else if (int(colour) != colourFormat || plane.GetCommonType() != type) {
            return fail(QStringLiteral("%1: every layer needs the first layer's channels and depth").arg(head));
        }
        RasterLayer::ptr_t layer;
        if (smart) {
            QFile bytes(file);
            if (!bytes.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("%1: %2").arg(file, bytes.errorString()));
            SmartObjectLayer::ptr_t object(new SmartObjectLayer);
            object->embeddedFile = bytes.readAll();
            // The pixels decoded above serve as both content and rendering, through one shared
            // plane, while embeddedFile keeps the file's raw bytes. The file is therefore read
            // twice.
            object->contentPlane = RasterLayer::PlaneHolder(new DataStorage::PixelPlane(plane));
            object->renderedPlane = object->contentPlane;
            object->Commit();
            layer = RasterLayer::ptr_t(object.get());
        } else {
            layer = RasterLayer::ptr_t(new RasterLayer);
            layer->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(plane)));
        }
        layer->SetId(b.nextId++);
        if (!b.Apply(*layer, pairs, &plane))
            return fail(b.error);
        // Done after Apply, since only then does the layer hold the x and y of its options.
        if (auto* object = qobject_cast<SmartObjectLayer*>(layer.get()))
            object->placementPosition = object->Position();
        stack.back()->ChildrenForWrite().push_back(Layer::ptr_t(layer.get()));
    }
    if (stack.size() != 1)
        return fail(QStringLiteral("unbalanced ("));
    if (!colourFormat && !vectorLayers.empty() && !size.isEmpty()) {
        colourFormat = 0x1C; // vector layers alone: 8-bit RGB
        type = -1;
    }
    // Groups and adjustment layers set no colour format, so a list made of these alone ends here
    // as "no layer".
    if (!colourFormat)
        return fail(vectorLayers.empty() ? QStringLiteral("no layer")
                                         : QStringLiteral("text and shape items alone need --size"));
    doc->SetSize(size);
    doc->SetColorFormat(colourFormat | DataStorage::kAlphaMask);
    doc->SetChannelType(type);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    // Must come after the size, colour format and channel type are set, as the rendering of the
    // vector layers reads all three from the document.
    FinishVectorLayers(*doc, vectorLayers);

    return doc;
}

} // namespace ImgProbe
