// imgprobe layers (see LayersCommand.h).
#include "LayersCommand.h"

#include "LoadHints.h"
#include "PamTestFormat.h"

#include "document/Adjustment.h"
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"
#include "fileformat/FileFormatManager.h"

#include <QFile>

#include <cstdio>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace ImgProbe {

namespace {

// The enum's number is the index, so the table must keep the order of AdjustmentKind. A kind past
// the end prints as Unknown until its name is added here.
const char* AdjustmentName(AdjustmentKind kind)
{
    static const char* const kNames[] = {
        "Levels",           "Curves",         "BrightnessContrast", "Vibrance",      "HueSaturation", "ColorBalance",
        "Invert",           "Threshold",      "Posterize",          "BlackAndWhite", "PhotoFilter",   "GradientMap",
        "NoiseGradientMap", "SelectiveColor", "ColorLookup",        "Exposure"};
    const int type = int(kind);
    return type >= 0 && type < int(sizeof(kNames) / sizeof(kNames[0])) ? kNames[type] : "Unknown";
}

// Indexed by the number GetEffectType returns, so 2 gives DropShadow. The order matters here too.
const char* EffectName(int type)
{
    static const char* const kNames[] = {"Emboss",    "ColorOverlay", "DropShadow",  "InnerShadow", "Satin",
                                         "OuterGlow", "InnerGlow",    "ColorStroke", "Bevel",       "Scarf"};
    return type >= 0 && type < int(sizeof(kNames) / sizeof(kNames[0])) ? kNames[type] : "Unknown";
}

// Escapes quotes, backslashes and newlines, so a name can neither close its quotes early nor split
// the layer's line. Going byte by byte is sound in UTF-8, since the bytes of a multi-byte
// character are never ASCII. The name a"b comes out as "a\"b".
QByteArray Quoted(const QString& name)
{
    QByteArray out = "\"";
    for (const char c : name.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Prints one line per layer while the base class walks the tree; m_depth carries the group level
// from one callback to the next.
class Printer : public LayerVisitor
{
public:
    // Groups keep their children bottom first: walked backwards, top first.
    Printer() : LayerVisitor(true, false) {}

    void EnterGroup(LayerGroup* group) override
    {
        // A group with id 0 gets no line and adds no indentation, so its children print at its own
        // level.
        if (group && group->Id() != 0) {
            Print(*group, "group");
            ++m_depth;
        }
    }
    void LeaveGroup(LayerGroup* group) override
    {
        // Must test the same condition as EnterGroup, or m_depth drifts and the lines after the
        // group are indented wrongly.
        if (group && group->Id() != 0)
            --m_depth;
    }
    // Empty because EnterGroup has already printed the group, ahead of its children; printing here
    // would repeat the line.
    void VisitGroup(LayerGroup*) override {}
    void VisitAdjustLayer(AdjustLayer* layer) override { Print(*layer, "adjustment"); }
    void VisitRasterLayer(RasterLayer* layer) override { Print(*layer, "raster"); }
    // This and the next three print the base visitor's current layer instead of their argument, so
    // they rely on it being set before the call.
    void VisitShapesLayer(ShapesLayer*) override { Print(*current, "shapes"); }
    void VisitTextLayer(TextLayer*) override { Print(*current, "text"); }
    void VisitTextOnPathLayer(TextOnPathLayer*) override { Print(*current, "textpath"); }
    void VisitSmartObjectLayer(SmartObjectLayer*) override { Print(*current, "smart"); }
    void VisitLayer(Layer* layer) override { Print(*layer, "layer"); }

private:
    void Print(const Layer& layer, const char* kind)
    {
        QByteArray line(size_t(m_depth) * 2, ' ');
        line += kind;
        line += ' ';
        line += Quoted(layer.Name());
        const DataStorage::PixelPlane& pixels = layer.PixelData();
        if (pixels.Width() > 0 && pixels.Height() > 0) {
            // Rounds down instead of towards zero, so a layer at -0.5 starts at -1. The far edges
            // add the pixel size to the rounded corner: x at 10.7 with a width of 100 gives 10 and
            // 110.
            const int x = int(std::floor(layer.Position().x())), y = int(std::floor(layer.Position().y()));
            line += QStringLiteral(" bounds=%1,%2,%3,%4")
                        .arg(x)
                        .arg(y)
                        .arg(x + pixels.Width())
                        .arg(y + pixels.Height())
                        .toUtf8();
        } else {
            line += " bounds=-";
        }
        // A layer without a combiner is reported with the defaults: normal mode, opacity and fill
        // 1.000.
        const LayerCombiner::ptr_t& c = layer.Combiner();
        const int32_t mode = c ? c->Mode() : kModeNormal;
        line += " mode=" + BlendModeKey(mode).toUtf8();
        line += " opacity=" + QByteArray::number(c ? c->Opacity() : 1.0f, 'f', 3);
        line += " fill=" + QByteArray::number(c ? c->FillOpacity() : 1.0f, 'f', 3);
        QByteArrayList flags;
        const uint32_t state = layer.State();
        // The one state flag that is printed when its bit is clear.
        if (!(state & kStateVisible))
            flags << "hidden";
        if (state & kStateClipped)
            flags << "clipped";
        if (state & kStateClippedAsGroup)
            flags << "clipgroup";
        if (state & kStateCollapsed)
            flags << "collapsed";
        if (state & kStateEffectsHidden)
            flags << "effectsoff";
        // A layer not validated yet (no channel bits) blends every channel,
        // its mask included.
        const uint32_t blend = layer.BlendChannels();
        // "maskoff" therefore needs some colour bit set and the mask bit clear; with no colour
        // bits at all the mask counts as on. The vector mask below follows the same rule.
        if (layer.Mask())
            flags << ((blend & DataStorage::kLayerMaskBit) || !(blend & DataStorage::kColorChannelsMask) ? "mask"
                                                                                                         : "maskoff");
        if (layer.VectorMask())
            flags << ((blend & (1u << DataStorage::kChannelVMask)) || !(blend & DataStorage::kColorChannelsMask)
                          ? "vmask"
                          : "vmaskoff");
        if (layer.Locks())
            flags << "locked=" + QByteArray::number(layer.Locks());
        line += " flags=" + (flags.isEmpty() ? QByteArray("-") : flags.join(','));
        QByteArrayList effects;
        // Null entries are passed over, so a list holding nothing else still prints "-".
        for (const LayerEffect::ptr_t& e : layer.Effects())
            if (e)
                effects << QByteArray(EffectName(e->GetEffectType())) + (e->IsDisabled() ? "*" : "");
        line += " effects=" + (effects.isEmpty() ? QByteArray("-") : effects.join(','));
        // The type number guards the cast below: only a layer of this type may be treated as an
        // AdjustLayer.
        if (layer.LayerType() == 4) {
            const Adjustment::ptr_t& a = static_cast<const AdjustLayer&>(layer).GetAdjustment();
            line += QByteArray(" adjustment=") + (a ? AdjustmentName(a->AdjustmentType()) : "-");
        }
        std::printf("%s\n", line.constData());
    }

    int m_depth = 0;
};

} // namespace

// Returns 2 for wrong arguments, 1 when the load fails and 0 otherwise, even if the load gave no
// documents.
int RunLayersCommand(const QStringList& argsIn, bool testFormat, bool allFormats)
{
    QStringList args = argsIn;
    // Recognised only as the first argument; after the file name it makes the count wrong and the
    // usage line is printed.
    const bool editable = !args.isEmpty() && args.front() == QLatin1String("--editable");
    if (editable)
        args.removeFirst();
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: imgprobe layers [--editable] FILE\n");
        return 2;
    }
    FileFormatManager manager;
    manager.SetQuiet(true);
    // SVG files open as layers in the application: here too.
    manager.RegisterFormats(allFormats ? kOptionalFormatGroups : FormatGroups{FormatGroup::SVG});
    if (testFormat)
        manager.AddFormat(new Testing::FileFormatPAM());
    // Set before LoadData, since the option has to be in place when the format reads the file. The
    // other option bits stay as they are.
    if (editable)
        for (FileFormatBase* f : manager.Formats())
            if (f && (qstrcmp(f->GetShortName(), "psd") == 0 || qstrcmp(f->GetShortName(), "psb") == 0))
                f->OptionWord |= 2;
    LoadedDocumentList docs;
    if (!manager.LoadData(args[0], docs, nullptr)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(manager.GetLastError()));
        return 1;
    }
    // Hints are taken from the first document alone, so a file that gives several does not repeat
    // the warnings.
    if (!docs.empty() && docs.front().document)
        PrintLoadHints(args[0], docs.front().document->Meta());
    for (const LoadedDocument& d : docs) {
        if (!d.document || !d.document->Root())
            continue;
        // A new printer for each document starts again at depth 0. Nothing is printed between
        // documents, so their layers follow one another directly.
        Printer printer;
        d.document->Root()->Accept(printer);
    }
    return 0;
}

} // namespace ImgProbe
