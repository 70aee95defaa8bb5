// The layer and mask information section (lengths in brackets are PSB's):
//
//   u32 [u64] section length
//   u32 [u64] layer info length, then: i16 layer count (negative: the
//             composite has merged transparency), the records, the channel
//             data of every record in record order
//   u32       global layer mask info length and its bytes (not used)
//   tagged blocks up to the section's end ("Lr16"/"Lr32" hold the layer info
//             of 16-bit and float documents, "Txt2" global text data)
//
// A record: rectangle (top, left, bottom, right), channel count and per
// channel its id and data length (u32 [u64]), "8BIM", blend code, opacity,
// clipping, flags, filler, then the extra data: layer mask data, blending
// ranges, the Pascal name padded to 4 and tagged blocks to the extra data's
// end. Tagged blocks are "8BIM" (or "8B64"), a key and a u32 length (u64 in
// PSB for the keys of kLongKeys); each key's reader is a row of kBlockReaders.
//
// Everything is checked against the section before it is used: counts
// against the bytes that can hold them, every channel block against the
// layer info, a channel's size against what its data can fill
// (PsdRowSource::MinimumBlockBytes) before the channel is made.
#include "fileformat/psd/PsdFileStruct.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/psd/PsdChannelRows.h"
#include "fileformat/psd/PsdDescriptorValues.h"
#include "fileformat/psd/PsdEngineData.h"
#include "fileformat/psd/PsdLayerBlocks.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace Zorpa::Document::FileFormat {

namespace {

constexpr uint32_t k8BIM = PsdKey("8BIM");
constexpr uint32_t k8B64 = PsdKey("8B64");

// Keys whose block length is 64-bit in PSB files.
bool IsLongKey(uint32_t key)
{
    switch (key) {
    case PsdKey("LMsk"):
    case PsdKey("Lr16"):
    case PsdKey("Lr32"):
    case PsdKey("Layr"):
    case PsdKey("Mt16"):
    case PsdKey("Mt32"):
    case PsdKey("Mtrn"):
    case PsdKey("Alph"):
    case PsdKey("FMsk"):
    case PsdKey("lnk2"):
    case PsdKey("FEid"):
    case PsdKey("FXid"):
    case PsdKey("PxSD"): return true;
    default: return false;
    }
}

// Non-decreasing from the top: white high >= white low >= black high >=
// black low.
void NormalizeRange(uint8_t* r)
{
    r[2] = std::min(r[2], r[3]);
    r[1] = std::min(r[1], r[2]);
    r[0] = std::min(r[0], r[1]);
}

bool ValidSignature(uint32_t s) { return s == k8BIM || s == k8B64; }

} // namespace

// The position of the next tagged block after one that ends at end: the
// end itself, or one or three bytes further when the writer padded the
// block to an even or four-byte length without counting the padding.
int64_t NextBlockStart(PsdFileStruct& s, int64_t end, int64_t limit)
{
    for (int64_t pad = 0; pad < 4; ++pad) {
        const int64_t at = end + pad;
        if (at + 12 > limit)
            break;
        int64_t probe = at;
        if (ValidSignature(s.ReadUInt32At(probe)))
            return at;
    }
    return end;
}

void ReadTaggedBlocks(PsdFileStruct& s, PsdLayerRecord& record, int64_t limit)
{
    while (s.Pos() + 12 <= limit) {
        const uint32_t signature = s.ReadUInt32();
        if (!ValidSignature(signature)) {
            s.SeekTo(limit);
            return;
        }
        const uint32_t key = s.ReadUInt32();
        const uint64_t length = s.IsPsb() && IsLongKey(key) ? s.ReadUInt64() : s.ReadUInt32();
        if (int64_t(length) < 0 || int64_t(length) > limit - s.Pos()) {
            qCInfo(lcFf) << "PSD: tagged block" << QByteArray::fromRawData(reinterpret_cast<const char*>(&key), 4)
                         << "runs past its record";
            s.SeekTo(limit);
            return;
        }
        const int64_t end = s.Pos() + int64_t(length);
        const QString outer = s.Section;
        s.Section = outer + QStringLiteral(", block '%1'").arg(QString::fromLatin1(PsdKeyText(key)));
        ReadLayerBlock(s, record, key, uint32_t(std::min<uint64_t>(length, UINT32_MAX)), end);
        s.FinishBlock(end);
        s.Section = outer;
        s.SeekTo(NextBlockStart(s, end, limit));
    }
    s.SeekTo(limit);
}

namespace {

// The record's rectangle and channel list; true when one of the channels is
// the transparency. A layer without one has its transparency and position
// locked.
bool ReadRecordChannels(PsdFileStruct& s, int64_t infoEnd, PsdLayerRecord& r)
{
    const int countBytes = s.IsPsb() ? 8 : 4;
    const int32_t top = int32_t(s.ReadUInt32()), left = int32_t(s.ReadUInt32());
    const int32_t bottom = int32_t(s.ReadUInt32()), right = int32_t(s.ReadUInt32());
    r.rect = PsdLayerRecord::IntRect(left, top, right, bottom);
    r.x = left;
    r.y = top;
    r.xf = left;
    r.yf = top;
    const int channels = s.ReadUInt16();
    if (int64_t(channels) * (2 + countBytes) > infoEnd - s.Pos())
        s.Damaged(
            QCoreApplication::translate("FileFormat", "its channel count %1 runs past the layer info").arg(channels));
    bool hasAlpha = false;
    for (int c = 0; c < channels; ++c) {
        PsdChannelInfo ch;
        ch.fileId = int16_t(s.ReadUInt16());
        ch.documentId = PsdDocumentChannelId(s.ColorModel, ch.fileId);
        ch.length = s.ReadLength();
        hasAlpha = hasAlpha || ch.fileId == kPsdFileTransparency;
        r.channels.push_back(std::move(ch));
    }
    if (!hasAlpha)
        r.locks = kLockTransparency | kLockPosition;
    return hasAlpha;
}

// The signature, blend mode, opacity, clipping and flags; false when the
// signature is not there.
bool ReadRecordBlendFields(PsdFileStruct& s, PsdLayerRecord& r)
{
    if (s.ReadUInt32() != k8BIM)
        return false;
    r.blendMode = BlendModeFromRecordKey(s.ReadUInt32());
    r.opacity = float(s.ReadByte()) / 255.0f;
    r.clipping = s.ReadByte();
    r.flags = s.ReadByte();
    s.ReadByte(); // filler
    const bool irrelevant = (r.flags & kPsdFlagIrrelevantKnown) && (r.flags & kPsdFlagPixelsIrrelevant);
    if (!irrelevant)
        r.nameSource = PsdKey("layr");
    if (r.flags & kPsdFlagTransparencyProtected)
        r.locks |= kLockTransparency;
    if (!(r.flags & kPsdFlagHidden))
        r.state |= kStateVisible;
    return true;
}

// The layer mask data of the record's extra data.
void ReadRecordMask(PsdFileStruct& s, int64_t extraEnd, PsdLayerRecord& r)
{
    const uint32_t maskLength = s.ReadUInt32();
    if (int64_t(maskLength) > extraEnd - s.Pos())
        s.Damaged(QCoreApplication::translate("FileFormat", "its layer mask data length %1 runs past its extra data")
                      .arg(maskLength));
    const int64_t maskEnd = s.Pos() + int64_t(maskLength);
    if (maskLength >= 18) {
        const int32_t mt = int32_t(s.ReadUInt32()), ml = int32_t(s.ReadUInt32());
        const int32_t mb = int32_t(s.ReadUInt32()), mr = int32_t(s.ReadUInt32());
        r.maskRect = PsdLayerRecord::IntRect(ml, mt, mr, mb);
        r.maskDefaultColor = s.ReadByte();
        r.maskFlags = s.ReadByte();
        if (!(r.maskFlags & kPsdMaskRelativeToLayer))
            r.state |= kStateCarried;
        // The mask parameters (density and feather), when flag bit 4
        // says they follow, then the real user mask when both a vector
        // and a pixel mask shape the user mask.
        if (maskLength > 20 && (r.maskFlags & kPsdMaskHasParameters) && s.Pos() < maskEnd) {
            const uint8_t which = s.ReadByte();
            const int64_t skip = ((which & kPsdParamUserDensity) ? 1 : 0) + ((which & kPsdParamUserFeather) ? 8 : 0) +
                                 ((which & kPsdParamVectorDensity) ? 1 : 0) +
                                 ((which & kPsdParamVectorFeather) ? 8 : 0);
            if (s.Pos() + skip <= maskEnd)
                s.SeekTo(s.Pos() + skip);
        }
        if (maskLength > 20 && maskEnd - s.Pos() >= 18) {
            s.ReadByte(); // real flags
            s.ReadByte(); // real background
            const int32_t rt = int32_t(s.ReadUInt32()), rl = int32_t(s.ReadUInt32());
            const int32_t rb = int32_t(s.ReadUInt32()), rr = int32_t(s.ReadUInt32());
            r.realMaskRect = PsdLayerRecord::IntRect(rl, rt, rr, rb);
        }
    }
    s.SeekTo(maskEnd);
}

// Blending ranges: composite grey first, then one pair per channel.
void ReadRecordBlendingRanges(PsdFileStruct& s, int64_t extraEnd, PsdLayerRecord& r)
{
    const uint32_t rangeLength = s.ReadUInt32();
    if (int64_t(rangeLength) > extraEnd - s.Pos())
        s.Damaged(QCoreApplication::translate("FileFormat", "its blending ranges length %1 runs past its extra data")
                      .arg(rangeLength));
    const int64_t rangeEnd = s.Pos() + int64_t(rangeLength);
    if (rangeLength >= 8) {
        for (uint8_t& b : r.grayRange)
            b = s.ReadByte();
        NormalizeRange(r.grayRange.data());
        NormalizeRange(r.grayRange.data() + 4);
        const uint32_t rest = rangeLength - 8;
        if (rest % 8 == 0 && rest > 0) {
            const size_t pairs = rest / 8;
            if (pairs > r.channelRanges.size())
                r.channelRanges.resize(pairs, kPsdDefaultBlendRange);
            for (size_t p = 0; p < pairs; ++p) {
                for (uint8_t& b : r.channelRanges[p])
                    b = s.ReadByte();
                NormalizeRange(r.channelRanges[p].data());
                NormalizeRange(r.channelRanges[p].data() + 4);
            }
        }
    }
    s.SeekTo(rangeEnd);
}

// The Pascal name: length byte, then padded so the field is a multiple of
// four. "</Layer group>" names the divider that closes a group.
void ReadRecordPascalName(PsdFileStruct& s, int64_t extraEnd, PsdLayerRecord& r)
{
    if (s.Pos() < extraEnd) {
        const uint8_t n = s.ReadByte();
        const int64_t field = (n / 4) * 4 + 3;
        if (field > extraEnd - s.Pos())
            s.Damaged(
                QCoreApplication::translate("FileFormat", "its name of %1 bytes runs past its extra data").arg(n));
        r.pascalName = s.ReadBlock(n);
        s.SeekTo(s.Pos() + field - n);
    }
    if (r.pascalName.startsWith("</Layer group>"))
        r.sectionType = kPsdSectionDivider;
}

// The name: the Unicode name, else the Pascal name; a layer without
// transparency that is no group record is the background.
void NameRecord(PsdLayerRecord& r, bool hasAlpha)
{
    if (!r.name.isEmpty())
        return;
    if (!r.pascalName.isEmpty())
        r.name = DecodePsdPascalName(r.pascalName);
    else if (!hasAlpha && r.sectionType == kPsdSectionNone)
        r.name = QCoreApplication::translate("Document", "Background");
}

// A rectangle the limits refuse holds no pixels: it keeps its corner and
// loses its size, so that no size computation can overflow.
void BoundRecordRects(PsdLayerRecord& r, int index)
{
    const ReaderLimits& limits = ReaderLimits::Default();
    auto bounded = [&](PsdLayerRecord::IntRect& rect) {
        const int64_t w = int64_t(rect.x2) - rect.x1, h = int64_t(rect.y2) - rect.y1;
        if (w <= limits.maxSide && h <= limits.maxSide && (w <= 0 || h <= 0 || w * h <= limits.maxPixels))
            return true;
        qCDebug(lcFf) << "PSD: a rectangle of" << w << "x" << h << "pixels in layer" << index << "is past the limits";
        rect = PsdLayerRecord::IntRect(rect.x1, rect.y1, rect.x1, rect.y1);
        return false;
    };
    r.oversized = !bounded(r.rect);
    bounded(r.maskRect);
    bounded(r.realMaskRect);
}

// The records of one layer info block; the stream stands after its length.
void ReadLayerRecords(PsdFileStruct& s, int64_t infoEnd, std::vector<PsdLayerRecord>& out)
{
    const int stored = int(int16_t(s.ReadUInt16()));
    const int count = std::abs(stored);
    s.NegativeLayerCount = stored < 0;
    // A record takes at least 34 bytes: the rest of the file must hold them.
    if (int64_t(count) * 34 > infoEnd - s.Pos())
        s.Damaged(QCoreApplication::translate("FileFormat",
                                              "%1 layer records need at least %2 bytes, the layer info holds %3")
                      .arg(count)
                      .arg(int64_t(count) * 34)
                      .arg(infoEnd - s.Pos()));
    const QString outer = s.Section;
    for (int i = 0; i < count; ++i) {
        s.Section = PsdRecordSection("Layer record", i, QString());
        PsdLayerRecord r(i);
        const bool hasAlpha = ReadRecordChannels(s, infoEnd, r);
        if (!ReadRecordBlendFields(s, r)) {
            qCInfo(lcFf) << "PSD: layer record" << i << "without its signature ends the records";
            break;
        }
        const uint32_t extra = s.ReadUInt32();
        if (int64_t(extra) > infoEnd - s.Pos())
            s.Damaged(
                QCoreApplication::translate("FileFormat", "its extra data length %1 runs %2 bytes past the layer info")
                    .arg(extra)
                    .arg(int64_t(extra) - (infoEnd - s.Pos())));
        const int64_t extraEnd = s.Pos() + int64_t(extra);
        ReadRecordMask(s, extraEnd, r);
        ReadRecordBlendingRanges(s, extraEnd, r);
        ReadRecordPascalName(s, extraEnd, r);
        s.Section = PsdRecordSection("Layer record", i, DecodePsdPascalName(r.pascalName));
        ReadTaggedBlocks(s, r, extraEnd);
        NameRecord(r, hasAlpha);
        BoundRecordRects(r, i);
        out.push_back(std::move(r));
    }
    s.Section = outer;
}

// One layer channel to decode: its block (compression code first) and
// where its pixels go.
struct ChannelJob
{
    int64_t start = 0, length = 0;
    int64_t width = 0, height = 0;
    int32_t documentId = 0;
    int layer = 0;
    DataStorage::DataChannel::ptr_t* target = nullptr;
    // "Layer 2 'Shadow', channel -1", for the note of data that ends early.
    QString part;
};

// Notes a layer channel whose data ended before its rows: the load goes on
// with the rows read and says that the data is incomplete.
void NoteChannelEnded(PsdFileStruct& s, const ChannelJob& job)
{
    s.NoteDataEnded(job.part, QStringLiteral("the channel's %1 bytes of data end before its %2 x %3 pixels do; the "
                                             "rest of the channel stays blank")
                                  .arg(job.length)
                                  .arg(job.width)
                                  .arg(job.height));
}

// The rows of a source into the channel, a band of tile rows at a time;
// the channel keeps the rows written when the data ends early. False when
// it did.
bool FillChannelRows(PsdRowSource& source, DataStorage::DataChannel& channel, int depth, bool invert,
                     BaseProgressEngine* progress)
{
    const int64_t w = channel.width(), h = channel.height();
    const int element = depth / 8;
    const int64_t rowBytes = w * element;
    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    std::vector<uint8_t> band(size_t(rowBytes) * DataStorage::DataChannel::kTileSize);
    int64_t y0 = 0, rows = 0;
    auto flush = [&] {
        if (rows == 0)
            return;
        DataStorage::setData(channel, Zorpa::Detail::RectT<int>(0, int(y0), int(w), int(y0 + rows)), band.data(),
                             unsigned(w * element));
        y0 += rows;
        rows = 0;
    };
    bool whole = true;
    try {
        for (int64_t y = 0; y < h; ++y) {
            if (!source.Next(row.data())) {
                whole = false;
                break;
            }
            ConvertRow(row.data(), band.data() + size_t(rows) * size_t(rowBytes), w, depth, invert);
            if (++rows == DataStorage::DataChannel::kTileSize)
                flush();
            if (progress)
                progress->Step();
        }
    } catch (...) {
        flush();
        throw;
    }
    flush();
    return whole;
}

int ChannelDepth(const PsdFileStruct& s)
{
    return s.ChannelType == kType16 ? 16 : s.ChannelType == kTypeFloat ? 32 : 8;
}

// CMYK inks are complemented; transparency and masks are not.
bool InvertsChannel(const PsdFileStruct& s, int32_t documentId)
{
    return s.ColorModel == kModelCMYK && ChannelDepth(s) != 32 && documentId != DataStorage::kChannelAlpha &&
           documentId != DataStorage::kChannelMask;
}

// A channel block held in memory ([data, data + size), the compression
// code first; size may fall short of the block when the file does) into
// its target. Touches nothing shared: runs on the job pool. False when the
// data ended, or did not decode, before the channel's last row.
bool DecodeChannelBlock(const PsdFileStruct& s, const ChannelJob& job, const uint8_t* data, int64_t size)
{
    if (size < 2)
        return false;
    const int compression = (data[0] << 8) | data[1];
    const int depth = ChannelDepth(s);
    const int64_t rowBytes = job.width * (depth / 8);
    const int countBytes = s.IsPsb() ? 4 : 2;
    // The block must be able to hold the rows before the channel is made.
    const int64_t need = PsdRowSource::MinimumBlockBytes(compression, job.height, rowBytes, countBytes);
    if (job.length < need) {
        qCDebug(lcFf) << "PSD: a channel of layer" << job.layer << "holds" << job.length << "bytes, too few for its"
                      << job.width << "x" << job.height << "pixels; it stays blank";
        return false;
    }
    DataStorage::DataChannel::ptr_t channel(
        new DataStorage::DataChannel(QSize(int(job.width), int(job.height)), s.ChannelType));
    bool whole = false;
    try {
        const int64_t table = compression == kPsdCompressRle ? job.height * countBytes : 0;
        if (2 + table <= size) {
            PsdRowSource source(data + 2 + table, size - 2 - table, compression, rowBytes, depth);
            whole = FillChannelRows(source, *channel, depth, InvertsChannel(s, job.documentId), nullptr);
        }
    } catch (const FileFormatError& e) {
        qCDebug(lcFf) << "PSD: channel data stopped:" << e.Message();
    } catch (const std::exception& e) {
        qCDebug(lcFf) << "PSD: channel data stopped:" << e.what();
    }
    *job.target = channel;
    return whole;
}

// The jobs (in file order) decoded: batches of blocks up to
// s.ChannelBatchBytes are
// read in one piece and decoded side by side, a channel to a task; a larger
// block streams on this thread. Reads only the bytes the file holds.
void DecodeChannelJobs(PsdFileStruct& s, const std::vector<ChannelJob>& jobs)
{
    const int64_t fileSize = s.Size();
    const int64_t batchBytes = std::max<int64_t>(1, s.ChannelBatchBytes);
    size_t first = 0;
    while (first < jobs.size()) {
        const ChannelJob& head = jobs[first];
        if (head.length > batchBytes) {
            s.SeekTo(head.start);
            const int compression = s.ReadUInt16();
            const int64_t need = PsdRowSource::MinimumBlockBytes(compression, head.height,
                                                                 head.width * (ChannelDepth(s) / 8), s.IsPsb() ? 4 : 2);
            bool whole = false;
            if (need <= head.length && need <= fileSize - head.start) {
                DataStorage::DataChannel::ptr_t channel(
                    new DataStorage::DataChannel(QSize(int(head.width), int(head.height)), s.ChannelType));
                whole = s.ReadChannelData(*channel, head.documentId, head.start + head.length, compression);
                *head.target = channel;
            }
            if (!whole)
                NoteChannelEnded(s, head);
            ++first;
            continue;
        }
        size_t last = first + 1;
        int64_t bytes = head.length;
        while (last < jobs.size() && jobs[last].length <= batchBytes && bytes + jobs[last].length <= batchBytes)
            bytes += jobs[last++].length;
        const int64_t spanStart = head.start;
        const int64_t spanEnd = jobs[last - 1].start + jobs[last - 1].length;
        const int64_t available = std::max<int64_t>(0, std::min(spanEnd, fileSize) - spanStart);
        std::vector<uint8_t> span(static_cast<size_t>(available));
        s.SeekTo(spanStart);
        const int64_t got = available > 0 ? std::max<int64_t>(0, s.ReadRawBytes(span.data(), available)) : 0;
        // Whether each job's rows all arrived; each task writes its own.
        std::vector<char> whole(last - first, 0);
        JobsPool::ParallelFor(uint32_t(first), uint32_t(last), [&](uint32_t a, uint32_t b) {
            // One channel to a task: the tile writes inside stay on it.
            JobsPool::SerialScope serial;
            for (uint32_t i = a; i < b; ++i) {
                const ChannelJob& job = jobs[i];
                const int64_t offset = job.start - spanStart;
                const int64_t size = std::min(job.length, got - offset);
                if (size > 0)
                    whole[i - first] = DecodeChannelBlock(s, job, span.data() + offset, size) ? 1 : 0;
            }
        });
        for (size_t i = first; i < last; ++i)
            if (!whole[i - first])
                NoteChannelEnded(s, jobs[i]);
        s.SeekTo(std::min(spanEnd, fileSize));
        s.Progress().Step();
        first = last;
    }
}

// The channel data of records [first, records.size()); the stream stands
// at the start of the first record's first channel.
void ReadLayerChannels(PsdFileStruct& s, std::vector<PsdLayerRecord>& records, size_t first, int64_t infoEnd)
{
    int64_t at = s.Pos();
    std::vector<ChannelJob> jobs;
    // Records whose real user mask's data was seen.
    std::vector<bool> sawReal(records.size(), false);
    for (size_t i = first; i < records.size(); ++i) {
        PsdLayerRecord& r = records[i];
        PsdChannelInfo* mask = r.FindChannel(DataStorage::kChannelMask);
        const bool realMask = (r.maskFlags & kPsdMaskFromRendering) != 0;
        for (PsdChannelInfo& ch : r.channels) {
            const int64_t start = at;
            if (ch.length > uint64_t(infoEnd - start)) {
                s.Section = PsdRecordSection("Layer", r.index, r.name) + QStringLiteral(", channel %1").arg(ch.fileId);
                s.Damaged(QCoreApplication::translate(
                              "FileFormat", "its data of %1 bytes at offset %2 runs %3 bytes past the layer info")
                              .arg(ch.length)
                              .arg(start)
                              .arg(ch.length - uint64_t(infoEnd - start)));
            }
            at += int64_t(ch.length);
            if (ch.length < 2 || !s.DecodeLayerChannels)
                continue;
            // The size of the channel: the layer's, the mask's, or the real
            // user mask's; a mask with an empty rectangle but data takes the
            // layer's.
            PsdLayerRecord::IntRect rect = r.rect;
            DataStorage::DataChannel::ptr_t* target = &ch.channel;
            if (ch.documentId == DataStorage::kChannelMask) {
                if (realMask)
                    continue;
                if (r.maskRect.IsEmpty() && ch.length > 2)
                    r.maskRect = r.rect;
                rect = r.maskRect;
            } else if (ch.documentId == DataStorage::kChannelExtra) {
                sawReal[i] = true;
                if (!realMask || !mask)
                    continue;
                PsdLayerRecord::IntRect real = r.realMaskRect.IsEmpty() ? r.maskRect : r.realMaskRect;
                if (real.IsEmpty() && ch.length > 2)
                    real = r.rect;
                r.maskRect = real;
                rect = real;
                target = &mask->channel;
            } else if (ch.documentId == 0 || r.oversized) {
                continue;
            }
            const int64_t w = int64_t(rect.x2) - rect.x1, h = int64_t(rect.y2) - rect.y1;
            if (w <= 0 || h <= 0)
                continue;
            const ReaderLimits& limits = ReaderLimits::Default();
            if (w > limits.maxSide || h > limits.maxSide || w * h > limits.maxPixels)
                continue;
            ChannelJob job;
            job.start = start;
            job.length = int64_t(ch.length);
            job.width = w;
            job.height = h;
            job.documentId = ch.documentId;
            job.layer = r.index;
            job.target = target;
            job.part = PsdRecordSection("Layer", r.index, r.name) + QStringLiteral(", channel %1").arg(ch.fileId);
            jobs.push_back(job);
        }
    }
    // The records' channel lists stay as they are until every target is
    // filled.
    DecodeChannelJobs(s, jobs);
    for (size_t i = first; i < records.size(); ++i) {
        PsdLayerRecord& r = records[i];
        const bool realMask = (r.maskFlags & kPsdMaskFromRendering) != 0;
        // One mask entry at most: the real user mask's data moved into it.
        r.channels.erase(
            std::remove_if(r.channels.begin(), r.channels.end(),
                           [](const PsdChannelInfo& c) { return c.documentId == DataStorage::kChannelExtra; }),
            r.channels.end());
        if (realMask && !sawReal[i]) {
            r.channels.erase(
                std::remove_if(r.channels.begin(), r.channels.end(),
                               [](const PsdChannelInfo& c) { return c.documentId == DataStorage::kChannelMask; }),
                r.channels.end());
        }
    }
    s.SeekTo(at);
}

} // namespace

bool PsdFileStruct::ReadChannelData(DataStorage::DataChannel& channel, int32_t documentId, int64_t blockEnd,
                                    int compression)
{
    const int64_t w = channel.width(), h = channel.height();
    if (w <= 0 || h <= 0)
        return true;
    try {
        if (compression == kPsdCompressRle) {
            const int64_t table = h * (IsPsb() ? 4 : 2);
            if (table > blockEnd - Pos())
                return false;
            SeekTo(Pos() + table);
        }
        const int depth = ChannelDepth(*this);
        PsdRowSource source(*this, compression, Pos(), blockEnd, w * (depth / 8), depth);
        return FillChannelRows(source, channel, depth, InvertsChannel(*this, documentId), &Progress());
    } catch (const FileFormatError& e) {
        // The channel keeps the rows read so far; the other channels go on.
        // A cancel stops the reading, not the data.
        qCDebug(lcFf) << "PSD: channel data stopped:" << e.Message();
        return e.Message() == TextCanceledByUser();
    } catch (const std::exception& e) {
        qCDebug(lcFf) << "PSD: channel data stopped:" << e.what();
    }
    return false;
}

void PsdFileStruct::ReadLayerAndMaskInfo(uint64_t offset)
{
    InSection(QStringLiteral("Layer and mask information"), [&] { ReadLayerAndMaskBlocks(offset); });
}

void PsdFileStruct::ReadLayerAndMaskBlocks(uint64_t offset)
{
    SeekTo(int64_t(offset));
    const uint64_t sectionLength = ReadLength();
    const int64_t sectionEnd = BlockEnd(sectionLength, QT_TRANSLATE_NOOP("FileFormat", "the layer and mask section"));
    ImageDataOffset = uint64_t(sectionEnd);
    if (sectionLength == 0)
        return;

    const uint64_t infoLength = ReadLength();
    // A PSB length of 2^63 or more reads as negative: refused with the rest.
    if (int64_t(infoLength) < 0 || int64_t(infoLength) > sectionEnd - Pos())
        Damaged(QCoreApplication::translate("FileFormat", "the layer info length %1 runs %2 bytes past the section")
                    .arg(infoLength)
                    .arg(infoLength - uint64_t(sectionEnd - Pos())));
    const int64_t infoEnd = Pos() + int64_t(infoLength);
    if (infoLength > 0) {
        const size_t first = LayerRecords.size();
        ReadLayerRecords(*this, infoEnd, LayerRecords);
        ReadLayerChannels(*this, LayerRecords, first, infoEnd);
    }
    SeekTo(infoEnd);

    // Global layer mask info: not used.
    if (Pos() + 4 <= sectionEnd) {
        const uint32_t globalMask = ReadUInt32();
        if (int64_t(globalMask) > sectionEnd - Pos())
            Damaged(QCoreApplication::translate("FileFormat", "the global layer mask length %1 runs past the section")
                        .arg(globalMask));
        SeekTo(Pos() + int64_t(globalMask));
    }

    // Global tagged blocks.
    while (Pos() + 12 <= sectionEnd) {
        const uint32_t signature = ReadUInt32();
        if (!ValidSignature(signature))
            break;
        const uint32_t key = ReadUInt32();
        const uint64_t length = IsPsb() && IsLongKey(key) ? ReadUInt64() : ReadUInt32();
        Section = QStringLiteral("Global block '%1'").arg(QString::fromLatin1(PsdKeyText(key)));
        if (int64_t(length) < 0 || int64_t(length) > sectionEnd - Pos())
            Damaged(QCoreApplication::translate("FileFormat", "its length %1 runs past the layer and mask section")
                        .arg(length));
        const int64_t end = Pos() + int64_t(length);
        if (key == PsdKey("Lr16") || key == PsdKey("Lr32")) {
            const size_t first = LayerRecords.size();
            if (length > 0) {
                ReadLayerRecords(*this, end, LayerRecords);
                ReadLayerChannels(*this, LayerRecords, first, end);
            }
        } else if (key == PsdKey("Txt2")) {
            const QByteArray text = ReadBlock(int64_t(length));
            EngineDataReader reader(text);
            GlobalText->name = "Txt2";
            reader.Parse("Txt2", GlobalText);
        }
        FinishBlock(end);
        SeekTo(NextBlockStart(*this, end, sectionEnd));
    }
    SeekTo(sectionEnd);
}

} // namespace Zorpa::Document::FileFormat
