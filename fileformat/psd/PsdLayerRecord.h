// The in-memory layer record of a PSD or PSB file, shared by both
// directions: the layer-and-mask reader fills one record per record of the
// file (bottom layer first) and the layer tree builder turns them into
// document layers; a writer fills one per document layer and writes them.
//
// A record holds its channels (decoded or to be written), the descriptor
// trees of its tagged blocks (effects, fills, stroke, type tool, placed and
// smart objects) and the shared document objects built from its blocks
// (adjustment, vector mask, shape data). Copies share all of these: a copy
// of a record is a second handle on the same channels and trees, never a
// deep copy.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/Rect.h"
#include "document/Adjustment.h"
#include "document/DocumentPaths.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Zorpa::Document {
struct ShapeFill;
struct ShapeStroke;
} // namespace Zorpa::Document

namespace Zorpa::Document::FileFormat {

// Four-character codes as the file spells them, most significant byte first.
constexpr uint32_t PsdKey(const char (&k)[5])
{
    return (uint32_t(uint8_t(k[0])) << 24) | (uint32_t(uint8_t(k[1])) << 16) | (uint32_t(uint8_t(k[2])) << 8) |
           uint32_t(uint8_t(k[3]));
}

// The four characters of a code, for logs and error texts.
inline QByteArray PsdKeyText(uint32_t key)
{
    const char b[4] = {char(key >> 24), char(key >> 16), char(key >> 8), char(key)};
    return QByteArray(b, 4);
}

// Section-divider types of the "lsct" block.
enum PsdSectionType : int32_t {
    kPsdSectionNone = 0,
    kPsdSectionOpenFolder = 1,
    kPsdSectionClosedFolder = 2,
    kPsdSectionDivider = 3,
};

// Compression codes of a block of channel data (the file's 16-bit value,
// kept as an int: other values are read as raw).
enum PsdCompression : int {
    kPsdCompressRaw = 0,
    kPsdCompressRle = 1,
    kPsdCompressZip = 2,
    kPsdCompressZipPrediction = 3,
};

// The file's ids of a record's channels that are not colour (colour channels
// count from 0 in the colour mode's order).
enum PsdFileChannelId : int16_t {
    kPsdFileTransparency = -1,
    kPsdFileUserMask = -2,
    kPsdFileRealUserMask = -3,
};

// A layer's blend-channel bit of its vector mask: set, the mask applies (the
// layer mask's bit is DataStorage::kLayerMaskBit).
constexpr uint32_t kVectorMaskOn = 1u << DataStorage::kChannelVMask;

// Bits of a layer record's flags byte.
enum PsdRecordFlag : uint8_t {
    kPsdFlagTransparencyProtected = 0x01,
    kPsdFlagHidden = 0x02,
    // 0x08 says that 0x10 is meaningful; both set: the pixel data does not
    // make the layer's appearance (a group, an adjustment or fill layer).
    kPsdFlagIrrelevantKnown = 0x08,
    kPsdFlagPixelsIrrelevant = 0x10,
};

// Bits of the flags byte of a record's layer mask data.
enum PsdMaskFlag : uint8_t {
    kPsdMaskRelativeToLayer = 0x01,
    kPsdMaskDisabled = 0x02,
    // The user mask was made from other data (a vector mask): the real
    // user mask follows.
    kPsdMaskFromRendering = 0x08,
    kPsdMaskHasParameters = 0x10,
};

// Bits of the mask parameters byte that follows kPsdMaskHasParameters: which
// values follow (density one byte, feather a double).
enum PsdMaskParameter : uint8_t {
    kPsdParamUserDensity = 0x01,
    kPsdParamUserFeather = 0x02,
    kPsdParamVectorDensity = 0x04,
    kPsdParamVectorFeather = 0x08,
};

// Bits of the "lspf" protection word.
enum PsdProtectionFlag : uint32_t {
    kPsdProtectTransparency = 0x1,
    kPsdProtectComposite = 0x2,
    kPsdProtectPosition = 0x4,
    kPsdProtectAll = 0x80000000u,
};

// Bits of the flags word of a vector mask ("vmsk", "vsms").
enum PsdVectorMaskFlag : uint32_t {
    kPsdVectorMaskInverted = 0x1,
    kPsdVectorMaskUnlinked = 0x2,
    kPsdVectorMaskDisabled = 0x4,
};

// One channel of a record: the file's channel id (0, 1, 2... colour, or a
// PsdFileChannelId), the document channel id it
// maps to (0 when the document has no such channel), the length of its data
// block (compression code included) and the decoded channel.
struct PsdChannelInfo
{
    int16_t fileId = 0;
    int32_t documentId = 0;
    uint64_t length = 0;
    DataStorage::DataChannel::ptr_t channel;
};

// Blending range of one channel: black low, black high, white low, white
// high of this layer, then the same of the underlying layer.
using PsdBlendRange = std::array<uint8_t, 8>;
constexpr PsdBlendRange kPsdDefaultBlendRange = {0, 0, 255, 255, 0, 0, 255, 255};

// The descriptor trees a record keeps, one per tagged block.
enum PsdRecordTree : int {
    kTreeTypeTool,      // "TySh"
    kTreeSolidColor,    // "SoCo"
    kTreeGradientFill,  // "GdFl"
    kTreeVectorStroke,  // "vstk"
    kTreeLegacyEffects, // "lrFX"
    kTreeEffects,       // "lfx2"
    kTreeMultiEffects,  // "lmfx"
    kTreeEffectsSet,    // "lfxs"
    kTreePlacedLayer,   // "PlLd"
    kTreeLinkedSmart,   // "SoLd"
    kTreeEmbeddedSmart, // "SoLE"
    kRecordTreeCount
};

struct PsdLayerRecord
{
    using IntRect = Zorpa::Detail::RectT<int>;

    // A record with the defaults; its trees are named after index.
    explicit PsdLayerRecord(int32_t index = 0);

    // The record's position in its layer information (from 0), or its "lyid"
    // layer id when the file lists selected layer ids.
    int32_t index = 0;
    // The "lyid" layer id (0 when the record has none).
    int32_t layerId = 0;
    int32_t sectionType = kPsdSectionNone;
    // The "clbl" byte: the clipped layers blend as a group.
    int32_t blendClipped = 0;
    // The "lnsr" four-character code; "layr" for a layer whose pixels count.
    uint32_t nameSource = 0;
    QString name;
    // The record's Pascal name as stored.
    QByteArray pascalName;
    // LayerLock bits.
    int32_t locks = 0;
    // The document layer's state word: kStateVisible, kStateCarried (the
    // mask not positioned relative to the layer).
    int32_t state = 0;
    IntRect rect;
    IntRect maskRect;
    // The real user mask's rectangle, when the mask data holds one.
    IntRect realMaskRect;
    int32_t x = 0, y = 0;
    double xf = 0, yf = 0;
    int32_t blendMode = 2;
    float opacity = 1.0f;
    float fillOpacity = 1.0f;
    PsdBlendRange grayRange = kPsdDefaultBlendRange;
    uint8_t clipping = 0;
    uint8_t flags = 0;
    uint8_t maskDefaultColor = 0;
    uint8_t maskFlags = 0;
    std::vector<PsdChannelInfo> channels;
    std::vector<PsdBlendRange> channelRanges;
    std::set<int32_t> restrictedChannels;
    std::array<ContainerNode::ptr_t, kRecordTreeCount> trees;
    Adjustment::ptr_t adjustment;
    uint32_t vectorMaskFlags = 0;
    DocPath::ptr_t vectorMask;
    // The switches of the stroke style ("strokeEnabled", "fillEnabled").
    bool strokeEnabled = false;
    bool fillEnabled = true;
    // The fill content of a shape or fill layer: "SoCo", "GdFl" or "PtFl",
    // from its own block or from "vscg"; 0 when the record has none.
    uint32_t fillKey = 0;
    // The key and the data of an adjustment block ("levl", "curv", "hue2",
    // ...) as stored, for the adjustment builders.
    uint32_t adjustmentKey = 0;
    QByteArray adjustmentData;
    // The rectangle is past the reader's limits: its pixels are not read.
    bool oversized = false;
    // A shapes layer written as vectors (name source "shap"): its fill and
    // stroke, written as "SoCo" or "GdFl" and "vstk".
    std::shared_ptr<const ShapeFill> shapeFill;
    std::shared_ptr<const ShapeStroke> shapeStroke;

    const ContainerNode::ptr_t& Tree(PsdRecordTree t) const { return trees[size_t(t)]; }
    // The first entry of that document channel id, or null.
    const PsdChannelInfo* FindChannel(int32_t documentId) const;
    PsdChannelInfo* FindChannel(int32_t documentId);
    bool IsGroupRecord() const { return sectionType != kPsdSectionNone; }
    bool IsFolder() const { return sectionType == kPsdSectionOpenFolder || sectionType == kPsdSectionClosedFolder; }
    // A shape layer ("shap" with its outline in the vector mask) or a fill
    // layer ("cont", clipped by its vector mask when it has one).
    bool IsShapeOrFill() const { return (nameSource == PsdKey("shap") && vectorMask) || nameSource == PsdKey("cont"); }
};

// The file's channel id to the document's channel id, by colour model (1
// grey, 2 RGB, 3 CMYK, 4 Lab); 0 for an id the model has no channel for.
int32_t PsdDocumentChannelId(int colorModel, int fileId);

} // namespace Zorpa::Document::FileFormat
