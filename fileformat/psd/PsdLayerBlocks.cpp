// Readers of the tagged blocks of a layer record, one row per key.
//
//   lsct  section divider: type (1 open folder, 2 closed, 3 bounding
//         divider), then optionally "8BIM" and a blend code; "lsdk" is
//         the same block in groups nested past a few levels
//   lnsr  name source code          luni  Unicode name
//   lyid  layer id                  clbl  clipped layers blend as a group
//   iOpa  fill opacity              lspf  protection (locks)
//   brst  channels left out of blending
//   lfx2, lfxs, lmfx  effects descriptors (two version words first)
//   lrFX  legacy effects            TySh  type tool
//   SoCo, GdFl, vstk  fill and stroke descriptors (one version word)
//   vscg  vector stroke content: a key, a version, a fill descriptor
//   PtFl  pattern fill (only its presence is kept)
//   SoLd, SoLE  smart object descriptors (three words first)
//   PlLd  placed layer              vmsk, vsms  vector mask
//   adjustment blocks ("levl", "curv", "hue2", ...): kept as stored
//
// A descriptor that cannot be read, or that runs past its block, costs only
// its block: the tree is emptied, the reason logged, and reading goes on
// after the block.
#include "fileformat/psd/PsdLayerBlocks.h"

#include "fileformat/psd/PsdDescriptorValues.h"

#include <QCoreApplication>

namespace Zorpa::Document::FileFormat {

namespace {

// Runs a descriptor reader over its block; a failure empties the tree.
template <class Body>
void DescriptorBlock(PsdFileStruct& s, const ContainerNode::ptr_t& tree, uint32_t key, int64_t end, Body&& body)
{
    try {
        body();
        if (s.Pos() > end)
            s.Damaged(QCoreApplication::translate("FileFormat", "the descriptor runs %1 bytes past the block")
                          .arg(s.Pos() - end));
    } catch (const FileFormatError& e) {
        qCInfo(lcFf) << "PSD: block" << PsdKeyText(key) << "dropped:" << e.Message();
        tree->data.clear();
        tree->containers.clear();
        tree->attributes.clear();
        s.SeekTo(end);
    }
}

void ReadSection(PsdFileStruct& s, PsdLayerRecord& r, uint32_t length, int64_t)
{
    const uint32_t type = s.ReadUInt32();
    r.sectionType = type <= 3 ? int32_t(type) : kPsdSectionNone;
    if (length >= 12 && s.ReadUInt32() == PsdKey("8BIM"))
        r.blendMode = BlendModeFromRecordKey(s.ReadUInt32());
}

void ReadUnicodeName(PsdFileStruct& s, PsdLayerRecord& r, uint32_t length, int64_t)
{
    if (length < 4)
        return;
    const uint32_t count = s.ReadUInt32();
    if (count == 0)
        return;
    // Names are cut to 255 characters, the longest a layer name can be.
    const uint32_t fits = std::min<uint32_t>(count, (length - 4) / 2);
    const QByteArray bytes = s.ReadBlock(int64_t(fits) * 2);
    QString name;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (int i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t u = char16_t((p[i] << 8) | p[i + 1]);
        if (u == 0)
            break;
        name.append(QChar(u));
    }
    if (name.size() > 255) {
        int cut = 255;
        if (name.at(cut - 1).isHighSurrogate())
            --cut;
        name.truncate(cut);
    }
    r.name = name;
}

void ReadProtection(PsdFileStruct& s, PsdLayerRecord& r, uint32_t, int64_t)
{
    const uint32_t p = s.ReadUInt32();
    if (p == 0)
        r.locks = 0;
    else if (p & kPsdProtectAll)
        r.locks = kLockAll;
    else
        r.locks = ((p & kPsdProtectTransparency) ? uint32_t(kLockTransparency) : 0u) |
                  ((p & kPsdProtectComposite) ? uint32_t(kLockPixels) : 0u) |
                  ((p & kPsdProtectPosition) ? uint32_t(kLockPosition) : 0u);
}

void ReadEffectsDescriptor(PsdFileStruct& s, PsdLayerRecord& r, PsdRecordTree tree, uint32_t key, int64_t end)
{
    DescriptorBlock(s, r.Tree(tree), key, end, [&] {
        s.ReadUInt32(); // object-effects version
        s.ReadUInt32(); // descriptor version
        s.ReadDescriptor(r.Tree(tree));
    });
}

void ReadTypeTool(PsdFileStruct& s, PsdLayerRecord& r, int64_t end)
{
    const ContainerNode::ptr_t& tree = r.Tree(kTreeTypeTool);
    DescriptorBlock(s, tree, PsdKey("TySh"), end, [&] {
        s.ReadUInt16(); // version
        DataNode::ptr_t transform = DataNode::Create("Transform");
        for (int i = 0; i < 6; ++i)
            transform->AddValue(s.ReadDouble());
        tree->AddData(transform);
        s.ReadUInt16(); // text version
        s.ReadUInt32(); // descriptor version
        s.ReadDescriptor(tree);
        s.ReadUInt16(); // warp version
        s.ReadUInt32(); // descriptor version
        s.ReadDescriptor(tree);
        if (end - s.Pos() >= 16) {
            DataNode::ptr_t rect = DataNode::Create("Rectangle");
            for (int i = 0; i < 4; ++i)
                rect->AddValue(double(s.ReadFloat()));
            tree->AddData(rect);
        }
    });
}

void ReadPlacedLayer(PsdFileStruct& s, PsdLayerRecord& r, int64_t end)
{
    const ContainerNode::ptr_t& tree = r.Tree(kTreePlacedLayer);
    DescriptorBlock(s, tree, PsdKey("PlLd"), end, [&] {
        s.ReadUInt32(); // type
        s.ReadUInt32(); // version
        const uint8_t n = s.ReadByte();
        tree->AddData(DataNode::Create("Unique ID", s.ReadBlock(n)));
        tree->AddData(DataNode::Create("Page number", uint(s.ReadUInt32())));
        tree->AddData(DataNode::Create("Total pages", uint(s.ReadUInt32())));
        tree->AddData(DataNode::Create("Anti alias policy", uint(s.ReadUInt32())));
        const uint32_t kind = s.ReadUInt32();
        tree->AddData(DataNode::Create("Placed layer type", kind == 1   ? QStringLiteral("Vector")
                                                            : kind == 2 ? QStringLiteral("Raster")
                                                            : kind == 3 ? QStringLiteral("Image stack")
                                                                        : QStringLiteral("Unknown")));
        DataNode::ptr_t corners = DataNode::Create("Transformation");
        for (int i = 0; i < 8; ++i)
            corners->AddValue(s.ReadDouble());
        tree->AddData(corners);
        s.ReadUInt32(); // warp version
        s.ReadUInt32(); // descriptor version
        s.ReadDescriptor(tree);
    });
}

// The fill and stroke switches of a stroke style, when it names them.
void ReadStrokeSwitches(PsdLayerRecord& r)
{
    const ContainerNode::ptr_t style = r.Tree(kTreeVectorStroke)->GetContainer("strokeStyle");
    if (!IsPresent(style))
        return;
    const DataNode::ptr_t stroke = style->GetData("strokeEnabled"), fill = style->GetData("fillEnabled");
    if (IsPresent(stroke))
        r.strokeEnabled = BoolAt(stroke);
    if (IsPresent(fill))
        r.fillEnabled = BoolAt(fill);
}

// Whether an adjustment block replaces the one a record holds. The first
// wins, but "CgEd" (the brightness and contrast descriptor that newer files
// write beside every adjustment block) refines only "brit": beside
// "levl", "curv", "expA", "hue2" or "mixr" it stays aside.
bool TakesAdjustment(uint32_t held, uint32_t key)
{
    if (held == 0)
        return true;
    if (key == PsdKey("CgEd"))
        return held == PsdKey("brit");
    return held == PsdKey("CgEd") && key != PsdKey("brit");
}

void ReadVectorMask(PsdFileStruct& s, PsdLayerRecord& r, uint32_t length, int64_t)
{
    if (length < 8)
        return;
    s.ReadUInt32(); // version
    const uint32_t flags = s.ReadUInt32();
    DocPath::ptr_t path(new DocPath());
    DocPath::DataPtr& data = path->DataForWrite();
    data.Detach();
    // A vector mask is drawn in document coordinates (the compositor lays
    // its rasterised mask at the origin): its paths stay where the file has
    // them.
    double x = 0, y = 0;
    s.ReadPathRecords(*data->paths, x, y, int64_t(length) - 8, false);
    if (data->paths->Paths().empty())
        return;
    r.vectorMask = path;
    r.vectorMaskFlags = flags;
}

} // namespace

bool IsAdjustmentKey(uint32_t key)
{
    switch (key) {
    case PsdKey("levl"):
    case PsdKey("curv"):
    case PsdKey("brit"):
    case PsdKey("CgEd"):
    case PsdKey("hue2"):
    case PsdKey("hue "):
    case PsdKey("blnc"):
    case PsdKey("blwh"):
    case PsdKey("phfl"):
    case PsdKey("mixr"):
    case PsdKey("clrL"):
    case PsdKey("nvrt"):
    case PsdKey("post"):
    case PsdKey("thrs"):
    case PsdKey("grdm"):
    case PsdKey("selc"):
    case PsdKey("vibA"):
    case PsdKey("expA"): return true;
    default: return false;
    }
}

namespace {

// A version word, then the descriptor of the record's tree t.
void ReadVersionedDescriptor(PsdFileStruct& s, PsdLayerRecord& r, PsdRecordTree t, uint32_t key, int64_t end)
{
    DescriptorBlock(s, r.Tree(t), key, end, [&] {
        s.ReadUInt32(); // version
        s.ReadDescriptor(r.Tree(t));
    });
}

// "SoCo", "GdFl" (the fill of a fill layer) and "vstk" (a shape's stroke).
void ReadFillOrStrokeBlock(PsdFileStruct& s, PsdLayerRecord& r, uint32_t key, int64_t end)
{
    const PsdRecordTree t = key == PsdKey("SoCo")   ? kTreeSolidColor
                            : key == PsdKey("GdFl") ? kTreeGradientFill
                                                    : kTreeVectorStroke;
    ReadVersionedDescriptor(s, r, t, key, end);
    if (t == kTreeVectorStroke)
        ReadStrokeSwitches(r);
    else
        r.fillKey = key;
}

// "vscg": a shape's fill, its kind key first.
void ReadVectorContentBlock(PsdFileStruct& s, PsdLayerRecord& r, uint32_t key, uint32_t length, int64_t end)
{
    const uint32_t content = length >= 8 ? s.ReadUInt32() : 0;
    const PsdRecordTree t = content == PsdKey("GdFl") ? kTreeGradientFill : kTreeSolidColor;
    if (content == PsdKey("GdFl") || content == PsdKey("SoCo"))
        ReadVersionedDescriptor(s, r, t, key, end);
    if (content == PsdKey("GdFl") || content == PsdKey("SoCo") || content == PsdKey("PtFl"))
        r.fillKey = content;
}

// "SoLE" and "SoLd": an embedded or linked smart object's descriptor.
void ReadSmartObjectBlock(PsdFileStruct& s, PsdLayerRecord& r, uint32_t key, int64_t end)
{
    const PsdRecordTree t = key == PsdKey("SoLE") ? kTreeEmbeddedSmart : kTreeLinkedSmart;
    DescriptorBlock(s, r.Tree(t), key, end, [&] {
        s.ReadUInt32(); // type
        s.ReadUInt32(); // version
        s.ReadUInt32(); // descriptor version
        s.ReadDescriptor(r.Tree(t));
    });
}

} // namespace

void ReadLayerBlock(PsdFileStruct& s, PsdLayerRecord& r, uint32_t key, uint32_t length, int64_t end)
{
    switch (key) {
    case PsdKey("lsct"):
    case PsdKey("lsdk"): // the same block, written for groups nested deeply
        if (length >= 4)
            ReadSection(s, r, length, end);
        break;
    case PsdKey("lnsr"):
        if (length >= 4)
            r.nameSource = s.ReadUInt32();
        break;
    case PsdKey("luni"): ReadUnicodeName(s, r, length, end); break;
    case PsdKey("lyid"):
        if (length >= 4) {
            const uint32_t id = s.ReadUInt32();
            if (!s.SelectedLayerIds.empty())
                r.index = int32_t(id);
            r.layerId = int32_t(id);
        }
        break;
    case PsdKey("clbl"):
        if (length >= 1)
            r.blendClipped = s.ReadByte();
        break;
    case PsdKey("iOpa"):
        if (length >= 1)
            r.fillOpacity = float(s.ReadByte()) / 255.0f;
        break;
    case PsdKey("lspf"):
        if (length >= 4)
            ReadProtection(s, r, length, end);
        break;
    case PsdKey("brst"):
        for (uint32_t i = 0; i < length / 4 && i < 64; ++i)
            r.restrictedChannels.insert(int32_t(s.ReadUInt32()));
        break;
    case PsdKey("lfx2"): ReadEffectsDescriptor(s, r, kTreeEffects, key, end); break;
    case PsdKey("lfxs"): ReadEffectsDescriptor(s, r, kTreeEffectsSet, key, end); break;
    case PsdKey("lmfx"): ReadEffectsDescriptor(s, r, kTreeMultiEffects, key, end); break;
    case PsdKey("lrFX"):
        DescriptorBlock(s, r.Tree(kTreeLegacyEffects), key, end,
                        [&] { ReadLegacyEffects(s, r.Tree(kTreeLegacyEffects), length); });
        break;
    case PsdKey("SoCo"):
    case PsdKey("GdFl"):
    case PsdKey("vstk"): ReadFillOrStrokeBlock(s, r, key, end); break;
    case PsdKey("PtFl"): r.fillKey = key; break;
    case PsdKey("vscg"): ReadVectorContentBlock(s, r, key, length, end); break;
    case PsdKey("SoLE"):
    case PsdKey("SoLd"): ReadSmartObjectBlock(s, r, key, end); break;
    case PsdKey("PlLd"): ReadPlacedLayer(s, r, end); break;
    case PsdKey("TySh"): ReadTypeTool(s, r, end); break;
    case PsdKey("vmsk"):
    case PsdKey("vsms"): try { ReadVectorMask(s, r, length, end);
        } catch (const FileFormatError& e) {
            qCInfo(lcFf) << "PSD: vector mask dropped:" << e.Message();
            s.SeekTo(end);
        }
        break;
    default:
        if (IsAdjustmentKey(key) && TakesAdjustment(r.adjustmentKey, key)) {
            r.adjustmentKey = key;
            r.adjustmentData = s.ReadBlock(length);
        }
        break;
    }
}

} // namespace Zorpa::Document::FileFormat
