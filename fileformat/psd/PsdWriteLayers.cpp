// The layer and mask information section of a PSD or PSB save (lengths in
// brackets are PSB's):
//
//   u32 [u64] section length
//   u32 [u64] layer info length; for 8-bit documents followed by the layer
//             count (negative: the composite's first extra channel is its
//             transparency), the records and the channel data of every
//             record (PackBits), padded to a multiple of 4
//   u32       global layer mask info length 0
//   16-bit and float documents: the tagged block "Lr16" / "Lr32" (length
//             u32 [u64]) holding the same layer info without its own length,
//             the channels ZIP-coded with prediction
//
// The records are written twice: first with zero channel lengths, then,
// once the channel data are written, again over the first copy with the
// real lengths (a record's size does not depend on them).
//
// A record ends with its tagged blocks: luni, the adjustment (nvrt, hue2),
// lnsr, lyid, iOpa, lsct, clbl, lspf, brst, lfx2, TySh, SoCo or GdFl and
// vstk (shapes), vmsk.
#include "fileformat/psd/PsdFileStruct.h"

#include "fileformat/psd/PsdWriteBlocks.h"

#include <QCoreApplication>

#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

// Writes the layer section front to back into a seekable file, every writer returning the number
// of bytes it added so that its caller can sum them into an enclosing length. Lengths unknown in
// advance are written as zero and patched afterwards. WriteLayerAndMaskInfo picks the place and
// compression by depth and calls WriteLayerInfo, which writes the records, then the channel data,
// then the records again. The channel pass stores each length in LayerRecords, which is how the
// second record pass comes to know them.
constexpr uint32_t k8BIM = PsdKey("8BIM");

// One blend mode in both of its spellings: the four-character code of layer records, and the
// descriptor name used by effects, which may be longer than four characters.
struct BlendKeys
{
    int32_t mode;
    uint32_t record;
    const char* descriptor;
};

// Searched by mode, so a mode needs one row only, while record keys may repeat: 61 and 62 both
// give "norm" but keep different descriptor names. Mode 1 has "pass" for records and plain "Nrml"
// in descriptors.
constexpr BlendKeys kBlendKeys[] = {
    {1, PsdKey("pass"), "Nrml"},         {3, PsdKey("diss"), "Dslv"},
    {10, PsdKey("dark"), "Drkn"},        {11, PsdKey("mul "), "Mltp"},
    {12, PsdKey("idiv"), "CBrn"},        {13, PsdKey("lbrn"), "LBrn"},
    {14, PsdKey("dkCl"), "dkCl"},        {20, PsdKey("lite"), "Lghn"},
    {21, PsdKey("scrn"), "Scrn"},        {22, PsdKey("div "), "CDdg"},
    {23, PsdKey("lddg"), "linearDodge"}, {24, PsdKey("lgCl"), "lighterColor"},
    {30, PsdKey("over"), "Ovrl"},        {31, PsdKey("sLit"), "SftL"},
    {32, PsdKey("hLit"), "HrdL"},        {33, PsdKey("lLit"), "linearLight"},
    {34, PsdKey("vLit"), "vividLight"},  {35, PsdKey("pLit"), "pinLight"},
    {36, PsdKey("hMix"), "hardMix"},     {40, PsdKey("diff"), "Dfrn"},
    {41, PsdKey("smud"), "Xclu"},        {42, PsdKey("fsub"), "blendSubtraction"},
    {43, PsdKey("fdiv"), "blendDivid"},  {51, PsdKey("hue "), "H   "},
    {52, PsdKey("sat "), "Strt"},        {53, PsdKey("colr"), "Clr "},
    {54, PsdKey("lum "), "Lmns"},        {61, PsdKey("norm"), "linearHeight"},
    {62, PsdKey("norm"), "Hght"},
};

// Rounds before clamping, so an opacity of 0.5 gives 127.5 and then 128, and anything outside 0 to
// 255 ends at the nearer limit.
int RoundByte(double v) { return std::max(0, std::min(255, int(std::lround(v)))); }

// A layer or mask rectangle as records keep it: top, left, bottom, right.
int64_t WriteRectangle(PsdFileStruct& s, const PsdLayerRecord::IntRect& r)
{
    // The casts keep the bit pattern of negative edges, so a layer starting at -5 is stored as
    // 0xFFFFFFFB.
    const uint32_t edges[] = {uint32_t(r.y1), uint32_t(r.x1), uint32_t(r.y2), uint32_t(r.x2)};
    return s.WriteUInt32Array(edges, 4);
}

} // namespace

uint32_t LayerBlendKey(int32_t mode)
{
    for (const BlendKeys& k : kBlendKeys)
        if (k.mode == mode)
            return k.record;
    // Modes without a row are saved as normal instead of failing the save.
    return PsdKey("norm");
}

QByteArray BlendModeKey(int32_t mode)
{
    for (const BlendKeys& k : kBlendKeys)
        if (k.mode == mode)
            return QByteArray(k.descriptor);
    // Same fallback as LayerBlendKey, in the descriptor spelling that the effects code puts into
    // its enum items.
    return QByteArray("Nrml");
}

int64_t PsdFileStruct::WriteLength(uint64_t value)
{
    // Returns 4 bytes for PSD and 8 for PSB, so callers can add it to their totals without asking
    // for the format.
    return IsPsb() ? WriteUInt64(value) : WriteUInt32(uint32_t(value));
}

void PsdFileStruct::PatchLength(int64_t at, uint64_t value, bool wide)
{
    // The position is restored after the patch so that writing goes on at the end. Nothing is
    // returned, because the field was already counted when its placeholder was written. The width
    // must match that placeholder, or neighbouring bytes are overwritten.
    const int64_t end = Pos();
    SeekTo(at);
    if (wide)
        WriteUInt64(value);
    else
        WriteUInt32(uint32_t(value));
    SeekTo(end);
}

int64_t PsdFileStruct::WriteSignatureKey(uint32_t key)
{
    const int64_t n = WriteUInt32(k8BIM);
    return n + WriteUInt32(key);
}

int64_t PsdFileStruct::WriteTaggedBlock(uint32_t key, const QByteArray& payload)
{
    // The stored length covers the payload alone and no padding is added here, so callers pad the
    // payload beforehand. An empty payload still makes a 12-byte block, which is all "nvrt" needs.
    int64_t n = WriteSignatureKey(key);
    n += WriteUInt32(uint32_t(payload.size()));
    if (!payload.isEmpty())
        n += WriteRawBytes(payload.constData(), payload.size());
    return n;
}

namespace {

void AppendU32(QByteArray& b, uint32_t v)
{
    // Highest byte first, the byte order of the whole format.
    for (int s = 24; s >= 0; s -= 8)
        b.append(char(v >> s));
}

// "luni": the length, then the name's UTF-16 code units, padded to four.
QByteArray UnicodeNameBlock(const QString& name)
{
    QByteArray luni;
    // The count is in code units, so a character outside the basic plane counts as two. It
    // excludes the padding: three letters take 4 + 6 bytes and two zeros, with a count of 3 in a
    // 12-byte payload.
    AppendU32(luni, uint32_t(name.size()));
    for (QChar c : name)
        luni.append(char(c.unicode() >> 8)).append(char(c.unicode()));
    while (luni.size() % 4)
        luni.append('\0');
    return luni;
}

// "lspf": the protection flags of the layer's locks.
uint32_t ProtectionFlags(int32_t locks)
{
    // The full lock replaces the single flags; otherwise each lock adds its own bit.
    if (locks & kLockAll)
        return kPsdProtectAll;
    return ((locks & kLockTransparency) ? uint32_t(kPsdProtectTransparency) : 0u) |
           ((locks & kLockPixels) ? uint32_t(kPsdProtectComposite) : 0u) |
           ((locks & kLockPosition) ? uint32_t(kPsdProtectPosition) : 0u);
}

// A tagged block whose payload body() writes, its length patched in once
// written; the bytes written in all.
template <class Body>
int64_t WritePatchedBlock(PsdFileStruct& s, uint32_t key, Body&& body)
{
    // body() has to return exactly the bytes it wrote, since that number becomes the block's
    // length. The length field is 32 bits wide here even in a PSB.
    int64_t n = s.WriteSignatureKey(key);
    const int64_t at = s.Pos();
    n += s.WriteUInt32(0);
    const int64_t payload = body();
    s.PatchLength(at, uint64_t(payload), false);
    return n + payload;
}

} // namespace

int64_t PsdFileStruct::WriteAdjustmentBlock(const PsdLayerRecord& r)
{
    // The caller has checked that the record has an adjustment.
    const AdjustmentKind type = r.adjustment->AdjustmentType();
    if (type == AdjustmentKind::Invert)
        return WriteTaggedBlock(PsdKey("nvrt"), QByteArray());
    // Hue and saturation is written from the record's prepared bytes, and only when they carry the
    // matching key and the exact size of 100. Any other adjustment adds no block and returns 0.
    if (type == AdjustmentKind::HueSaturation && r.adjustmentKey == PsdKey("hue2") && r.adjustmentData.size() == 100)
        return WriteTaggedBlock(PsdKey("hue2"), r.adjustmentData);
    // Records are written twice, so the message is held back in the second pass to appear once per
    // layer.
    if (!RewritingRecords)
        qCDebug(lcFf) << "Unknown Adjustment Type: " << int(type);
    return 0;
}

int64_t PsdFileStruct::WriteLayerInfoBlocks(const PsdLayerRecord& r)
{
    // The blocks must come out with the same size in both record passes, because the second copy
    // is laid over the first. Anything added here must therefore depend on the record alone and
    // not on channel lengths.
    int64_t n = WriteTaggedBlock(PsdKey("luni"), UnicodeNameBlock(r.name));
    if (r.adjustment)
        n += WriteAdjustmentBlock(r);
    QByteArray v;
    AppendU32(v, r.nameSource);
    n += WriteTaggedBlock(PsdKey("lnsr"), v);
    v.clear();
    AppendU32(v, uint32_t(r.layerId));
    n += WriteTaggedBlock(PsdKey("lyid"), v);
    // Near-full fill opacity is left out. Otherwise the value is truncated, unlike the layer
    // opacity: 0.5 gives 127. Three zeros fill the payload to four bytes.
    if (r.fillOpacity <= 0.99f) {
        v.clear();
        v.append(char(int(std::max(0.0f, r.fillOpacity) * 255.0f))).append(3, '\0');
        n += WriteTaggedBlock(PsdKey("iOpa"), v);
    }
    if (r.sectionType != kPsdSectionNone) {
        v.clear();
        AppendU32(v, uint32_t(r.sectionType));
        // A divider has a 4-byte payload; other section types add the signature and blend key for
        // 12. This is where a group's "pass" survives, since the record itself says "norm".
        if (r.sectionType != kPsdSectionDivider) {
            AppendU32(v, k8BIM);
            AppendU32(v, LayerBlendKey(r.blendMode));
        }
        n += WriteTaggedBlock(PsdKey("lsct"), v);
    }
    if (r.blendClipped != 0) {
        v.clear();
        v.append(char(r.blendClipped & 0xFF)).append(3, '\0');
        n += WriteTaggedBlock(PsdKey("clbl"), v);
    }
    v.clear();
    AppendU32(v, ProtectionFlags(r.locks));
    n += WriteTaggedBlock(PsdKey("lspf"), v);
    if (!r.restrictedChannels.empty()) {
        v.clear();
        for (int32_t c : r.restrictedChannels)
            AppendU32(v, uint32_t(c));
        n += WriteTaggedBlock(PsdKey("brst"), v);
    }
    const ContainerNode::ptr_t& effects = r.Tree(kTreeEffects);
    // BuildLayerEffectsDescriptor adds nothing to the tree when no effect can be written, and the
    // block is then skipped.
    if (effects && !effects->IsEmpty())
        n += WritePatchedBlock(*this, PsdKey("lfx2"), [&] {
            int64_t payload = WriteUInt32(0);
            payload += WriteUInt32(16);
            return payload + WriteDescriptor(effects);
        });
    const ContainerNode::ptr_t& typeTool = r.Tree(kTreeTypeTool);
    if (typeTool && !typeTool->IsEmpty())
        n += WritePatchedBlock(*this, PsdKey("TySh"), [&] { return WriteTypeTool(typeTool); });
    n += WriteShapeBlocks(r);
    // The path may lack a data holder or paths, so each step is tested before the body uses it.
    if (r.vectorMask && r.vectorMask->Data() && r.vectorMask->Data()->paths) {
        n += WritePatchedBlock(*this, PsdKey("vmsk"), [&] {
            const DocPath::sDataHolder& data = *r.vectorMask->Data();
            int64_t payload = WriteUInt32(3);
            payload += WriteUInt32(r.vectorMaskFlags);
            payload += WritePathRecords(*data.paths, PathPlacement(data));
            // Path records are 26 bytes, so the payload may end off a multiple of four: 8 + 7 * 26
            // = 190 gets two zeros. They count in the block's length.
            while (payload % 4)
                payload += WriteByte(0);
            return payload;
        });
    }
    return n;
}

int64_t PsdFileStruct::WriteTypeTool(const ContainerNode::ptr_t& t)
{
    // Returning 0 before the first write keeps the result true to the bytes in the file.
    if (!t || t->IsEmpty())
        return 0;
    int64_t n = WriteUInt16(1);
    const DataNode::ptr_t transform = t->GetData("Transform");
    for (int i = 0; i < transform->ValueCount(); ++i)
        n += WriteDouble(transform->ValueAt(i).toDouble());
    n += WriteUInt16(50);
    n += WriteUInt32(16);
    const ContainerNode::ptr_t text = t->GetContainer("TxLr");
    if (!text->IsEmpty())
        n += WriteDescriptor(text);
    n += WriteUInt16(1);
    n += WriteUInt32(16);
    const ContainerNode::ptr_t warp = t->GetContainer("warp");
    if (!warp->IsEmpty())
        n += WriteDescriptor(warp);
    const DataNode::ptr_t rect = t->GetData("Rectangle");
    for (int i = 0; i < rect->ValueCount(); ++i)
        n += WriteFloat(float(rect->ValueAt(i).toDouble()));
    // Every fixed part has an even size, so only a descriptor of odd length calls for this byte.
    if (n % 2)
        n += WriteByte(0);
    return n;
}

int64_t PsdFileStruct::WriteLayerExtraData(const PsdLayerRecord& r)
{
    // The placeholder's four bytes stay out of n, because the stored length does not include
    // itself; they are added to the return value for the caller.
    const int64_t at = Pos();
    WriteUInt32(0);
    int64_t n = 0;
    if (!r.maskRect.IsEmpty()) {
        // 20 is the rectangle's 16 bytes, the colour, the flags and two bytes of padding. Without
        // a mask a zero length stands alone.
        n += WriteUInt32(20);
        n += WriteRectangle(*this, r.maskRect);
        n += WriteByte(r.maskDefaultColor);
        n += WriteByte(r.maskFlags);
        n += WriteUInt16(0);
    } else {
        n += WriteUInt32(0);
    }
    n += WriteUInt32(40);
    for (uint8_t b : r.grayRange)
        n += WriteByte(b);
    // The length of 40 is fixed, so four channel ranges always follow the gray one. A record with
    // two ranges gets the default for the other two, and ranges past the fourth are not written.
    for (size_t i = 0; i < 4; ++i) {
        const PsdBlendRange& range = i < r.channelRanges.size() ? r.channelRanges[i] : kPsdDefaultBlendRange;
        for (uint8_t b : range)
            n += WriteByte(b);
    }
    // Names past 255 bytes are cut; the whole name is in "luni".
    const QByteArray name = r.name.toLocal8Bit().left(255);
    n += WriteByte(uint8_t(name.size()));
    if (!name.isEmpty())
        n += WriteRawBytes(name.constData(), name.size());
    // Counts up from the remainder to four, length byte included: a 5-byte name gives 6 % 4 = 2
    // and two zeros, a 3-byte name none.
    for (int pad = (1 + name.size()) % 4; pad != 0 && pad < 4; ++pad)
        n += WriteByte(0);
    n += WriteLayerInfoBlocks(r);
    PatchLength(at, uint64_t(n), false);
    return n + 4;
}

int64_t PsdFileStruct::WriteLayerRecords()
{
    const int count = int(LayerRecords.size());
    // The sign carries the transparency flag, so three layers with merged transparency are stored
    // as -3, or 0xFFFD.
    int64_t n = WriteUInt16(uint16_t(int16_t(MergedTransparency ? -count : count)));
    for (const PsdLayerRecord& r : LayerRecords) {
        n += WriteRectangle(*this, r.rect);
        n += WriteUInt16(uint16_t(r.channels.size()));
        for (const PsdChannelInfo& c : r.channels) {
            n += WriteUInt16(uint16_t(c.fileId));
            // Holds the real length only after WriteLayerChannels has run. The field's width
            // depends on the format alone, so the second pass fits over the first.
            n += WriteLength(c.length);
        }
        uint32_t key = LayerBlendKey(r.blendMode);
        // The record gets "norm" for pass-through; the real mode goes into the "lsct" block.
        if (key == PsdKey("pass"))
            key = PsdKey("norm");
        n += WriteSignatureKey(key);
        n += WriteByte(uint8_t(RoundByte(double(r.opacity) * 255.0)));
        n += WriteByte(r.clipping);
        n += WriteByte(r.flags);
        n += WriteByte(0);
        n += WriteLayerExtraData(r);
    }
    return n;
}

int64_t PsdFileStruct::WriteLayerChannels(int compression)
{
    int64_t n = 0;
    for (PsdLayerRecord& r : LayerRecords) {
        for (PsdChannelInfo& c : r.channels) {
            // A channel without pixels still needs its compression word, so it takes two bytes and
            // its length is 2.
            if (!c.channel) {
                c.length = uint64_t(WriteUInt16(0));
            } else {
                // Integer CMYK colour channels are stored inverted; alpha, masks and float data
                // keep their values.
                const bool invert = ColorModel == kModelCMYK && c.channel->type() != kTypeFloat &&
                                    c.documentId != DataStorage::kChannelAlpha &&
                                    c.documentId != DataStorage::kChannelMask;
                c.length = uint64_t(WriteChannel(*c.channel, compression, invert));
            }
            n += int64_t(c.length);
        }
    }
    return n;
}

int64_t PsdFileStruct::WriteLayerInfo(int compression)
{
    const int64_t recordsAt = Pos();
    const int64_t records = WriteLayerRecords();
    const int64_t data = WriteLayerChannels(compression);
    // The padding belongs to the returned total, and so to the enclosing length: 1001 bytes of
    // records and data become 1004.
    int64_t total = records + data;
    while (total % 4)
        total += WriteByte(0);
    const int64_t end = Pos();
    // This can only follow the channel pass, which fills in the lengths. The return value of the
    // second record pass is ignored because those bytes are already in total.
    SeekTo(recordsAt);
    RewritingRecords = true;
    WriteLayerRecords();
    RewritingRecords = false;
    SeekTo(end);
    return total;
}

void PsdFileStruct::WriteLayerAndMaskInfo()
{
    const int64_t sectionAt = Pos();
    int64_t section = WriteLength(0);
    const int64_t infoAt = Pos();
    section += WriteLength(0);
    // With other depths or no layers the info length keeps its zero, and deeper documents put the
    // same data into the tagged block further down.
    if (Depth == 8 && !LayerRecords.empty()) {
        const int64_t info = WriteLayerInfo(kPsdCompressRle);
        PatchLength(infoAt, uint64_t(info), IsPsb());
        section += info;
    }
    section += WriteUInt32(0);
    if (Depth > 8 && !LayerRecords.empty()) {
        section += WriteSignatureKey(Depth == 32 ? PsdKey("Lr32") : PsdKey("Lr16"));
        const int64_t blockAt = Pos();
        section += WriteLength(0);
        const int64_t info = WriteLayerInfo(kPsdCompressZipPrediction);
        PatchLength(blockAt, uint64_t(info), IsPsb());
        section += info;
    }
    // section has counted its own length field, which the stored value must leave out. A PSD
    // without layers totals 4 + 4 + 4 = 12 and stores 8; a PSB totals 20 and stores 12.
    PatchLength(sectionAt, uint64_t(section - (IsPsb() ? 8 : 4)), IsPsb());
}

} // namespace Zorpa::Document::FileFormat
