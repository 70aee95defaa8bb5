// Text layer blocks (0x800018; older 0x800009 and 0x800011 are read) and
// text-on-path blocks (0x800016; older 0x800014 and 0x800015 are read),
// with the font and warp records. See ZorpaVectorRecords.h.
//
// Text: header after the common record (box, transform parameters,
// position, resolution, antialias), sub-blocks 8 (the document's default
// font), 7 (the document as HTML, packed) and 42 (the warp, when one is
// set). Text on a path: header (resolution, font, orientation, placement,
// fill, stroke, the part of the path used), sub-blocks 31 and 32 (gradient
// fills), 6 (the text) and 39 (the guide path).
#include "fileformat/native/ZorpaVectorRecords.h"

#include "document/LayerCombinerPool.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextLayer.h"
#include "document/textshapes/TextOnPathLayer.h"
#include "fileformat/native/ZorpaLayers.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QTextDocument>

#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

// Extras of text blocks: the default font's point size where the record's
// f32 cannot hold it exactly.
const char* const kKeyPointSize = "FontPointSize";

} // namespace

// --- font and warp records --------------------------------------------------------------

QFont ReadFontRecord(BlockFileStruct& in)
{
    const QString family = in.ReadUtf16String();
    const float size = in.ReadFloat();
    const uint32_t weight = in.ReadUInt32();
    const uint8_t caps = in.ReadByte();
    const uint8_t flags = in.ReadByte();
    // The weight is limited while still unsigned, so a huge value gives 99 and not a negative
    // number. The size of -1 leaves Qt's default, which stays when the stored size is zero,
    // negative or not finite.
    QFont font(family, -1, int(std::min<uint32_t>(weight, 99)), (flags & 1) != 0);
    // Sizes keep their fraction (an older reader takes whole points).
    if (std::isfinite(size) && size > 0)
        font.setPointSizeF(std::min(double(size), 16000.0));
    // When no usable family is found, the application's font takes over. This comes before the
    // setters below, so that capitalization, lines and antialiasing apply to the replacement too.
    if (QFontInfo(font).family().isEmpty())
        font = QGuiApplication::font();
    font.setCapitalization(QFont::Capitalization(caps <= 4 ? caps : 0));
    font.setUnderline((flags & 2) != 0);
    font.setStrikeOut((flags & 4) != 0);
    // The flag bits are 1 italic, 2 underline, 4 strike-out and 8 antialias, so 9 means italic
    // with antialiasing.
    font.setStyleStrategy((flags & 8) ? QFont::PreferAntialias : QFont::NoAntialias);
    return font;
}

int64_t WriteFontRecord(ZorpaFileStruct& out, const QFont& font, bool antialias)
{
    int64_t total = out.WriteUtf16String(font.family());
    // Qt gives -1 here for a font sized in pixels. ReadFontRecord ignores sizes that are not
    // positive, so such a font comes back with the default size.
    total += out.WriteFloat(float(font.pointSizeF()));
    total += out.WriteUInt32(uint32_t(std::clamp(font.weight(), 0, 99)));
    total += out.WriteByte(uint8_t(std::clamp(int(font.capitalization()), 0, 4)));
    // Underline and strike-out of a text live in its HTML; a reader clears
    // them from the default font, so they are not written.
    uint8_t flags = 0;
    // Oblique fonts count as italic too, since the record has one bit for both.
    if (font.style() != QFont::StyleNormal)
        flags |= 1;
    if (antialias)
        flags |= 8;
    total += out.WriteByte(flags);
    return total;
}

void ReadWarpRecord(BlockFileStruct& in, TextWarp& warp)
{
    warp.bend = int32_t(in.ReadUInt32());
    warp.horizontalDistortion = int32_t(in.ReadUInt32());
    warp.verticalDistortion = int32_t(in.ReadUInt32());
    const uint8_t style = in.ReadByte();
    // A style above 15 becomes 0, which HasWarp and WarpWritten can then judge like any other
    // value read.
    warp.style = style <= 15 ? style : 0;
    warp.orientation = in.ReadBool() ? 1 : 0;
}

int64_t WriteWarpRecord(ZorpaFileStruct& out, const TextWarp& warp)
{
    int64_t total = out.WriteUInt32(uint32_t(warp.bend));
    total += out.WriteUInt32(uint32_t(warp.horizontalDistortion));
    total += out.WriteUInt32(uint32_t(warp.verticalDistortion));
    total += out.WriteByte(uint8_t(warp.style >= 0 && warp.style <= 15 ? warp.style : 0));
    total += out.WriteBool(warp.orientation != 0);
    return total;
}

namespace {

bool WarpWritten(const TextWarp& w)
{
    // A warp is written only with a style and at least one amount other than 0. Style 3 with
    // amounts 0, 0, 0 gives no warp block, and the reader then keeps the default warp.
    return w.style != 0 && (w.bend != 0 || w.horizontalDistortion != 0 || w.verticalDistortion != 0);
}

DataStorage::PixelPlane EmptyPlane(const DocumentData& doc)
{
    // A plane of size 0 x 0 in the document's format, always with alpha. It gives the format and
    // profile to start from; the drawing steps of the readers come later.
    DataStorage::PixelPlane plane(doc.ColorFormat() | DataStorage::kAlphaMask, doc.ChannelType(), QSize(0, 0));
    plane.SetProfile(doc.Profile());
    return plane;
}

} // namespace

// --- text layers ------------------------------------------------------------------------

int64_t WriteTextHeader(ZorpaFileStruct& out, const TextLayer& layer, NativeExtras& extras)
{
    static const TextLayer::DataPtr none(new TextLayer::sDataHolder());
    // A layer without data is written with the values of a new data holder, so the header has its
    // full length. In that case WriteTextSubBlocks adds nothing.
    const TextLayer::sDataHolder& d = layer.Data() ? *layer.Data() : *none;
    int64_t total = out.WriteDouble(d.boxWidth);
    total += out.WriteDouble(d.boxHeight);
    total += WriteTransformParams(out, d.params);
    total += out.WriteDouble(d.positionX);
    total += out.WriteDouble(d.positionY);
    total += out.WriteDouble(d.resolutionX);
    total += out.WriteDouble(d.resolutionY);
    total += out.WriteBool(d.antiAlias);
    if (d.document) {
        const double size = d.document->defaultFont().pointSizeF();
        // Tests whether the size survives the trip through a float. 10.5 does and needs no key;
        // 10.1 becomes about 10.1000004 and is stored exactly in the extras.
        if (double(float(size)) != size)
            extras.Set(kKeyPointSize, size);
    }
    return total;
}

void WriteTextSubBlocks(ZorpaFileStruct& out, const TextLayer& layer, DirList& entries)
{
    const TextLayer::DataPtr& d = layer.Data();
    if (!d || !d->document)
        return;
    // The font record takes its antialias flag from the layer data, not from the font. The reader
    // likewise sets the font's strategy from the header value.
    AddEntry(entries, NativeId::kFont, WriteFontRecord(out, d->document->defaultFont(), d->antiAlias));
    AddEntry(entries, NativeId::kPackedText, out.WritePackedString(d->document->toHtml()));
    if (WarpWritten(d->warp))
        AddEntry(entries, NativeId::kWarp, WriteWarpRecord(out, d->warp));
}

Layer::ptr_t ReadTextLayer(BlockFileStruct& block, uint32_t blockId, ZorpaLoadContext& context,
                           ZorpaLayerStruct& record)
{
    const BlockDirectory dir = block.ReadBlockDirectory();
    // The directory is read first, which moves the position, so the header is read from the start
    // again.
    block.MoveTo(0);
    record = *ReadLayerRecord(block);
    // The record gets the current id even when an older block was read. The older layout is known
    // only through the blockId argument, which the branches below use.
    record.blockId = NativeId::kText;
    TextLayer::DataPtr data(new TextLayer::sDataHolder());
    TextLayer::sDataHolder& h = *data;
    double resX = 72, resY = 72;
    if (blockId == NativeId::kText) {
        h.boxWidth = block.ReadDouble();
        h.boxHeight = block.ReadDouble();
        ReadTransformParams(block, h.params, true);
        h.positionX = block.ReadDouble();
        h.positionY = block.ReadDouble();
    } else {
        // The older blocks store the box as whole numbers and have no text position, so the
        // position comes from the common record. The resolution and the antialias switch follow in
        // all versions.
        h.boxWidth = double(block.ReadUInt32());
        h.boxHeight = double(block.ReadUInt32());
        ReadTransformParams(block, h.params, blockId == NativeId::kTextV2);
        h.positionX = record.x;
        h.positionY = record.y;
    }
    resX = block.ReadDouble();
    resY = block.ReadDouble();
    h.antiAlias = block.ReadBool();
    // The end of the header, from which all sub-block positions count. Each field above must have
    // been read by now, whatever the version.
    const int64_t base = block.Pos();
    const NativeExtras extras = ReadExtrasBlock(block, base, dir);

    TextLayer::ptr_t layer(new TextLayer());
    ApplyLayerRecord(*layer, record);
    const uint32_t state = layer->State();

    QTextDocument& doc = *h.document;
    // Undo is off while the document is filled, so loading leaves no undo steps; it is turned on
    // again after the HTML.
    doc.setUndoRedoEnabled(false);
    // The text width is set only when both box sides are positive. Otherwise the document keeps
    // the width it has.
    if (h.boxWidth > 0 && h.boxHeight > 0)
        doc.setTextWidth(h.boxWidth);
    // A resolution that is zero, negative or not finite is ignored, and the data keeps its own.
    if (std::isfinite(resX) && std::isfinite(resY) && resX > 0 && resY > 0)
        h.SetResolution(resX, resY);
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kFont)) {
        BlockFileStruct view(block, base, *e);
        QFont font = ReadFontRecord(view);
        font.setUnderline(false);
        font.setStrikeOut(false);
        const QFont::StyleStrategy strategy = h.antiAlias
                                                  ? QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferQuality)
                                                  : QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferQuality);
        if (font.styleStrategy() != strategy)
            font.setStyleStrategy(strategy);
        // With 10.1 in the record and 10.1 in the extras, both give the same float and the exact
        // size is used. With 12 in the extras the floats differ and the record's size stays.
        if (extras.Has(kKeyPointSize)) {
            const double size = extras.Double(kKeyPointSize, 0);
            // Only a size the record's own value stands for is taken.
            if (std::isfinite(size) && size > 0 && float(size) == float(font.pointSizeF()))
                font.setPointSizeF(size);
        }
        // Set before the HTML is loaded, so that text which names no font has this one as its
        // base.
        doc.setDefaultFont(font);
    }
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kPackedText)) {
        BlockFileStruct view(block, base, *e);
        // The document is a TextLayerDocument: HTML from the file loads no
        // resource from outside it.
        doc.setHtml(view.ReadPackedString());
    }
    doc.setUndoRedoEnabled(true);
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kWarp)) {
        BlockFileStruct view(block, base, *e);
        ReadWarpRecord(view, h.warp);
    }
    ReadLayerMask(block, *layer, context, dir, base, false);
    ReadVectorMask(block, *layer, dir, base, context.kinds);
    ReadLayerEffects(block, *layer, dir, base, context.kinds);

    h.pixels = EmptyPlane(context.doc);
    // The warp must have been read by now. With a warp the layer position comes from the warped
    // bounds, which have to be updated before the origin is asked for; without one it is the text
    // position.
    if (h.HasWarp()) {
        h.UpdateWarpBounds();
        const QPointF at = h.WarpedOrigin();
        layer->SetPosition(at.x(), at.y());
    } else {
        layer->SetPosition(h.positionX, h.positionY);
    }
    ApplyLayerExtras(*layer, extras);
    // Drawn while the data still belongs to this function alone, so no Detach is needed. It
    // follows the font, HTML, resolution and warp, because it draws from all of them.
    h.RenderAll();
    layer->SetData(data);
    layer->SetState(state);
    return Layer::ptr_t(layer.get());
}

// --- text on a path ---------------------------------------------------------------------------

int64_t WriteTextOnPathHeader(ZorpaFileStruct& out, const TextOnPathLayer& layer, NativeExtras& extras)
{
    static const TextOnPathLayer::DataPtr none(new TextOnPathLayer::sDataHolder());
    const TextOnPathLayer::sDataHolder& d = layer.Data() ? *layer.Data() : *none;
    int64_t total = out.WriteDouble(d.resolutionX);
    total += out.WriteDouble(d.resolutionY);
    total += out.WriteUtf16String(d.fontFamily);
    // Signed values pass through unsigned fields without loss: an offset of -5 is written as
    // 4294967291 and cast back to -5 by the reader.
    total += out.WriteUInt32(uint32_t(d.fontSize));
    total += out.WriteUInt32(uint32_t(d.fontWeight));
    total += out.WriteBool(d.italic);
    total += out.WriteUInt32(uint32_t(d.capitalization));
    total += out.WriteUInt32(uint32_t(d.verticalAlignment));
    total += out.WriteUInt32(uint32_t(d.pathFlags));
    total += out.WriteBool(d.antialias);
    total += out.WriteUInt32(uint32_t(d.alignment));
    total += out.WriteUInt32(uint32_t(d.offset));
    total += out.WriteUInt32(uint32_t(d.baselineShift));
    total += out.WriteUInt32(uint32_t(d.letterSpacing));
    // Fill and stroke have no length fields, so the two fractions are found only if the reader
    // takes exactly as many bytes as are written here.
    total += WriteFillRecord(out, d.fill);
    total += WriteStrokeRecord(out, d.stroke);
    total += out.WriteDouble(d.startFraction);
    total += out.WriteDouble(d.endFraction);
    // Notes the colour's own alpha, which the fill record above replaced by the opacity.
    CollectFillExtras(d.fill, extras);
    return total;
}

void WriteTextOnPathSubBlocks(ZorpaFileStruct& out, const TextOnPathLayer& layer, DirList& entries)
{
    const TextOnPathLayer::DataPtr& d = layer.Data();
    if (!d)
        return;
    AddGradientFillEntries(out, d->fill, entries);
    AddEntry(entries, NativeId::kPathText, out.WriteUtf16String(d->text));
    // A text without a guide path gets no path entry, and the reader then leaves the path null.
    if (d->path)
        AddEntry(entries, NativeId::kTextPath, WriteDocPathRecord(out, d->path.get(), false));
}

Layer::ptr_t ReadTextOnPathLayer(BlockFileStruct& block, uint32_t blockId, ZorpaLoadContext& context,
                                 ZorpaLayerStruct& record)
{
    const BlockDirectory dir = block.ReadBlockDirectory();
    block.MoveTo(0);
    record = *ReadLayerRecord(block);
    record.blockId = NativeId::kTextOnPath;
    // The current id counts as version 3. The version decides which fields are present, so the
    // tests below have to follow the order of the fields in the file.
    const int version = blockId == NativeId::kTextOnPathV1 ? 1 : blockId == NativeId::kTextOnPathV2 ? 2 : 3;
    TextOnPathLayer::DataPtr data(new TextOnPathLayer::sDataHolder());
    TextOnPathLayer::sDataHolder& h = *data;
    // Versions 1 and 2 name a shapes layer by its id instead of holding the path themselves.
    if (version < 3)
        record.pathLayerId = block.ReadUInt32();
    h.resolutionX = block.ReadDouble();
    h.resolutionY = block.ReadDouble();
    // These two values are not used, but must be read so that the next field starts at the right
    // byte.
    if (version < 3) {
        (void)block.ReadDouble();
        (void)block.ReadDouble();
    }
    h.fontFamily = block.ReadUtf16String();
    h.fontSize = int32_t(block.ReadUInt32());
    h.fontWeight = int32_t(block.ReadUInt32());
    h.italic = block.ReadBool();
    // Version 1 has only a colour, here in the middle of the header. Later versions have a full
    // fill and stroke record after the letter spacing, and only version 3 adds the part of the
    // path used. Fields a version lacks keep their starting values.
    if (version == 1)
        h.fill.color = ReadColorRecord(block);
    h.capitalization = int32_t(block.ReadUInt32());
    h.verticalAlignment = int32_t(block.ReadUInt32());
    h.pathFlags = int32_t(block.ReadUInt32());
    h.antialias = block.ReadBool();
    h.alignment = int32_t(block.ReadUInt32());
    h.offset = int32_t(block.ReadUInt32());
    h.baselineShift = int32_t(block.ReadUInt32());
    h.letterSpacing = int32_t(block.ReadUInt32());
    if (version >= 2) {
        ReadFillRecord(block, h.fill);
        ReadStrokeRecord(block, h.stroke);
    }
    if (version == 3) {
        h.startFraction = block.ReadDouble();
        h.endFraction = block.ReadDouble();
    }
    const int64_t base = block.Pos();
    const NativeExtras extras = ReadExtrasBlock(block, base, dir);
    // Comes after the fill record, which leaves alpha at 1; a later place in the header would
    // overwrite the restored value.
    ApplyFillExtras(h.fill, extras);

    TextOnPathLayer::ptr_t layer(new TextOnPathLayer());
    ApplyLayerRecord(*layer, record);
    const uint32_t state = layer->State();
    ReadGradientFillEntries(block, base, dir, h.fill);
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kPathText)) {
        BlockFileStruct view(block, base, *e);
        h.text = view.ReadUtf16String();
    }
    if (const BlockEntry* e = FirstEntry(dir, NativeId::kTextPath)) {
        BlockFileStruct view(block, base, *e);
        DocPath::ptr_t path(new DocPath());
        ReadDocPathRecord(view, *path);
        h.path = path;
    }
    ReadLayerMask(block, *layer, context, dir, base, false);
    ReadVectorMask(block, *layer, dir, base, context.kinds);
    ReadLayerEffects(block, *layer, dir, base, context.kinds);

    h.plane = EmptyPlane(context.doc);
    layer->SetData(data);
    // With an id of 0 there is no other layer to wait for, and the text can be laid out now.
    // Otherwise the layout is left to LinkTextOnPath, which needs both layers.
    if (record.pathLayerId == 0) {
        BlendPool pool;
        TextOnPathLayer::DataPtr& held = layer->DataForWrite();
        held.Detach();
        held->Layout(*layer, context.doc.Size(), pool, nullptr);
    }
    ApplyLayerExtras(*layer, extras);
    layer->SetState(state);
    // Collects the pairs still to be linked in one string: text layer 12 on shapes layer 3 adds
    // "12/3;".
    if (record.pathLayerId != 0)
        context.pathLayerIds += QStringLiteral("%1/%2;").arg(record.id).arg(record.pathLayerId);
    return Layer::ptr_t(layer.get());
}

// --- the kinds by block id -------------------------------------------------------------------

int64_t WriteVectorHeader(ZorpaFileStruct& out, const ZorpaLayerStruct& record, NativeExtras& extras)
{
    // The kind is decided by the layer's class, not by the block id in the record. A layer of
    // another class writes nothing and gives 0.
    Layer* layer = record.layer.get();
    if (auto* shapes = dynamic_cast<ShapesLayer*>(layer))
        return WriteShapesHeader(out, *shapes, extras);
    if (auto* text = dynamic_cast<TextLayer*>(layer))
        return WriteTextHeader(out, *text, extras);
    if (auto* onPath = dynamic_cast<TextOnPathLayer*>(layer))
        return WriteTextOnPathHeader(out, *onPath, extras);
    return 0;
}

int64_t WriteVectorSubBlocks(ZorpaFileStruct& out, const ZorpaLayerStruct& record, DirList& entries)
{
    // The list may already hold entries from before this call. Only the new ones are summed: with
    // 2 present and 3 added, the total covers entries 2 to 4.
    const size_t before = entries.size();
    Layer* layer = record.layer.get();
    if (auto* shapes = dynamic_cast<ShapesLayer*>(layer))
        WriteShapesSubBlocks(out, *shapes, entries);
    else if (auto* text = dynamic_cast<TextLayer*>(layer))
        WriteTextSubBlocks(out, *text, entries);
    else if (auto* onPath = dynamic_cast<TextOnPathLayer*>(layer))
        WriteTextOnPathSubBlocks(out, *onPath, entries);
    int64_t total = 0;
    for (size_t i = before; i < entries.size(); ++i)
        total += int64_t(entries[i].size);
    return total;
}

Layer::ptr_t ReadVectorLayer(BlockFileStruct& block, uint32_t blockId, ZorpaLoadContext& context,
                             ZorpaLayerStruct& record)
{
    // Shapes are drawn without fonts; text needs the font database of the
    // GUI application (programs without one get the text layer's place as a
    // raster layer).
    if (blockId == NativeId::kShapes)
        return ReadShapesLayer(block, context, record);
    // The cast also gives null when there is no application object at all. The caller has to be
    // ready for an empty pointer, here and for an unknown block id.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Layer::ptr_t();
    switch (blockId) {
    case NativeId::kText:
    case NativeId::kTextV1:
    // Older ids go to the same reader as the current one, together with the id, since the field
    // layout depends on it.
    case NativeId::kTextV2: return ReadTextLayer(block, blockId, context, record);
    case NativeId::kTextOnPath:
    case NativeId::kTextOnPathV1:
    case NativeId::kTextOnPathV2: return ReadTextOnPathLayer(block, blockId, context, record);
    default: return Layer::ptr_t();
    }
}

bool LinkTextOnPath(DocumentData& doc, Layer& textOnPath, Layer& shapesLayer)
{
    auto* text = dynamic_cast<TextOnPathLayer*>(&textOnPath);
    auto* shapes = dynamic_cast<ShapesLayer*>(&shapesLayer);
    // All checks come before the first change, so a result of false leaves both layers as they
    // were.
    if (!text || !shapes || !shapes->Data())
        return false;
    const ShapesLayer::sDataHolder& s = *shapes->Data();
    // Builds a guide path from the origin, transform values and paths of the shapes layer. The
    // text then holds a path object of its own and no longer needs the layer id.
    DocPath::ptr_t path(new DocPath());
    DocPath::DataPtr& pd = path->DataForWrite();
    pd.Detach();
    pd->posX = s.originX;
    pd->posY = s.originY;
    pd->angle = s.params.angle;
    pd->scaleX = s.params.scaleX;
    pd->scaleY = s.params.scaleY;
    pd->shearX = s.params.shearX;
    pd->shearY = s.params.shearY;
    pd->perspectiveX = s.params.perspectiveX;
    pd->perspectiveY = s.params.perspectiveY;
    pd->paths = s.paths;
    BlendPool pool;
    // Taken before the data is opened for writing and put back after the layout, so that linking
    // does not alter the layer's state.
    const uint32_t state = text->State();
    TextOnPathLayer::DataPtr& held = text->DataForWrite();
    held.Detach();
    // The path must be set before the layout, which places the text along it.
    held->SetPath(path, pool);
    held->Layout(*text, doc.Size(), pool, nullptr);
    text->SetState(state);
    // Reached only when the link has succeeded. The shapes layer stays in the document, but is
    // hidden.
    shapes->SetVisible(false);
    return true;
}

} // namespace Zorpa::Document::FileFormat
