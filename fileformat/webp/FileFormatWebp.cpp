// The WebP format object: see FileFormatWebp.h. Every libwebp object an
// operation makes (mux, frame, decoder output, picture, memory writer,
// assembled file) is held by a small guard whose destructor only calls the
// library's release function, so every path, exceptions included, gives
// everything back and no destructor can throw.
#include "fileformat/webp/FileFormatWebp.h"

#include "cmm/IccProfile.h"
#include "core/JobsPool.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/TileBlocksAhead.h"
#include "datastorage/Progress.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/FormatPlaneOps.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/io/PlaneBands.h"
#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/metadata/SaveExif.h"
#include "fileformat/metadata/TagsFileStruct.h"
#include "fileformat/webp/FileSaveOptionsWebp.h"
#include "fileformat/webp/WebpExif.h"
#include "fileformat/webp/WebpXmp.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>

#include <webp/decode.h>
#include <webp/encode.h>
#include <webp/mux.h>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
#endif

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// The largest side the WebP bitstream holds.
constexpr int kMaxWebpSide = 16383;
// A RIFF file cannot be larger than its 32-bit size field allows.
constexpr qint64 kMaxFileBytes = qint64(INT_MAX) - 64;

DataStorage::PixelFormat Rgba8() { return DataStorage::PixelFormat(uint32_t(kSetRGBAlpha), kType8); }

struct MuxGuard
{
    WebPMux* mux = nullptr;
    ~MuxGuard() { WebPMuxDelete(mux); }
};

struct FrameGuard
{
    WebPMuxFrameInfo frame{};
    ~FrameGuard() { WebPDataClear(&frame.bitstream); }
};

struct DecoderGuard
{
    WebPDecoderConfig config{};
    ~DecoderGuard() { WebPFreeDecBuffer(&config.output); }
};

struct PictureGuard
{
    WebPPicture picture{};
    ~PictureGuard() { WebPPictureFree(&picture); }
};

struct MemoryWriterGuard
{
    WebPMemoryWriter writer{};
    ~MemoryWriterGuard() { WebPMemoryWriterClear(&writer); }
};

struct DataGuard
{
    WebPData data{};
    ~DataGuard() { WebPDataClear(&data); }
};

// Frame 1 of the parsed file decoded into an 8-bit RGBA plane without a
// profile. False (the reason in status) when the file holds no decodable
// first frame.
// The bitstream of frame 1: a still image decodes straight from the file;
// only an animation needs its first frame cut out (which copies the frame's
// bitstream into the guard).
bool FirstFrame(const WebPMux* mux, const WebPData& file, FrameGuard& f, WebPData& stream)
{
    uint32_t flags = 0;
    if (WebPMuxGetFeatures(mux, &flags) != WEBP_MUX_OK)
        return false;
    stream = file;
    if (flags & ANIMATION_FLAG) {
        if (WebPMuxGetFrame(mux, 1, &f.frame) != WEBP_MUX_OK)
            return false;
        stream = f.frame.bitstream;
    }
    return true;
}

#ifndef __linux__
// A full decode makes libwebp allocate the whole output first, whatever the
// data that follows: a frame header of a few bytes can claim 16383 x 16383
// pixels (1 GiB of output) in front of a stream that fails a moment later.
// A frame of over 4 M pixels whose data is small for its size (a real image
// like that is almost uniform, and legitimate) is first decoded once scaled
// down to at most 64 x 64, which runs the whole bitstream through the
// decoder keeping only a few rows: only a stream that decodes in full gets
// its full-size output. On Linux the row memory and the plane's tiles are
// only committed as rows decode, so a stream that fails early costs little
// and the trial decode is left out.
bool FrameDecodesInFull(const WebPData& stream, const WebPBitstreamFeatures& features, VP8StatusCode& status)
{
    constexpr int64_t kCheckAbovePixels = int64_t(1) << 22;
    const int64_t pixels = int64_t(features.width) * int64_t(features.height);
    if (pixels <= kCheckAbovePixels || int64_t(stream.size) >= pixels / 16)
        return true;
    DecoderGuard probe;
    if (!WebPInitDecoderConfig(&probe.config)) {
        status = VP8_STATUS_OUT_OF_MEMORY;
        return false;
    }
    probe.config.options.use_scaling = 1;
    probe.config.options.scaled_width = std::clamp(features.width / 256, 1, 64);
    probe.config.options.scaled_height = std::clamp(features.height / 256, 1, 64);
    probe.config.output.colorspace = MODE_RGBA;
    status = WebPDecode(stream.bytes, stream.size, &probe.config);
    return status == VP8_STATUS_OK;
}
#endif

// The incremental decoder's output rows. On Linux they live in anonymous
// memory whose pages, as soon as their rows are in the plane, move to rows
// the decoder has not reached (or go back to the system), so a decode holds
// the plane and a few bands of rows, not two full-size pictures.
class RowMemory
{
public:
    RowMemory() = default;
    RowMemory(const RowMemory&) = delete;
    RowMemory& operator=(const RowMemory&) = delete;
    ~RowMemory()
    {
#ifdef __linux__
        if (data_)
            munmap(data_, size_);
#else
        delete[] data_;
#endif
    }

    bool Allocate(size_t bytes)
    {
#ifdef __linux__
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return false;
        data_ = static_cast<uint8_t*>(p);
#else
        data_ = new (std::nothrow) uint8_t[bytes];
        if (!data_)
            return false;
#endif
        size_ = bytes;
        return true;
    }

    uint8_t* Data() const { return data_; }

    // Gives back the whole pages within bytes [begin, end); the decoder never
    // writes those rows again. Safe to call from any thread.
    void Release(size_t begin, size_t end) const
    {
#ifdef __linux__
        static const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t from = (begin + page - 1) / page * page;
        const size_t upTo = std::min(end, size_) / page * page;
        if (upTo > from)
            madvise(data_ + from, upTo - from, MADV_DONTNEED);
#else
        (void)begin;
        (void)end;
#endif
    }

    // Moves the whole pages within bytes [begin, end), rows the decoder
    // never writes again, to the same length of bytes from `to` on (rounded
    // up to a page; clipped at the end), rows it has not reached: their
    // memory is used again without being given back and zeroed. [begin,
    // end) is left as Release leaves it. Returns the end of the bytes that
    // now hold pages (`to` when nothing moved). Call it only where nothing
    // writes bytes from `to` on meanwhile.
    size_t Move(size_t begin, size_t end, size_t to) const
    {
#if defined(__linux__) && defined(MREMAP_DONTUNMAP)
        static const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t from = (begin + page - 1) / page * page;
        const size_t upTo = std::min(end, size_) / page * page;
        const size_t dest = (to + page - 1) / page * page;
        if (upTo > from && dest < size_ && dest >= upTo) {
            const size_t length = std::min(upTo - from, (size_ - dest) / page * page);
            if (length > 0 && mremap(data_ + from, length, length, MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP,
                                     data_ + dest) != MAP_FAILED) {
                Release(from + length, upTo);
                return dest + length;
            }
        }
#endif
        Release(begin, end);
        return to;
    }

    // Commits the pages of bytes [begin, end) before the decoder reaches
    // them, so that its thread does not stop on a page fault every 4 KiB.
    // Pages already written keep their contents; a kernel without the call
    // leaves them to fault as before. Safe to call from any thread.
    void Populate(size_t begin, size_t end) const
    {
#ifdef __linux__
        static const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t from = begin / page * page;
        const size_t upTo = std::min((end + page - 1) / page * page, size_);
        if (upTo > from)
            madvise(data_ + from, upTo - from, MADV_POPULATE_WRITE);
#else
        (void)begin;
        (void)end;
#endif
    }

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

struct IncrementalGuard
{
    WebPIDecoder* decoder = nullptr;
    ~IncrementalGuard() { WebPIDelete(decoder); }
};

// Frame 1 of the parsed file decoded into an 8-bit RGBA plane without a
// profile. False (the reason in status) when the file holds no decodable
// first frame. The bitstream is handed to libwebp's incremental decoder a
// slice at a time and the finished rows move into the plane band by band,
// while they are still in the cache.
bool DecodeFirstFrame(const WebPMux* mux, const WebPData& file, PixelPlane& plane, VP8StatusCode& status,
                      bool* noFrame = nullptr)
{
    status = VP8_STATUS_BITSTREAM_ERROR;
    FrameGuard f;
    WebPData stream{};
    if (!FirstFrame(mux, file, f, stream)) {
        if (noFrame)
            *noFrame = true;
        return false;
    }
    DecoderGuard d;
    if (!WebPInitDecoderConfig(&d.config))
        return false;
    status = WebPGetFeatures(stream.bytes, stream.size, &d.config.input);
    if (status != VP8_STATUS_OK)
        return false;
    // The plane, libwebp's output beside it and the whole-frame buffer of
    // its own decoder (a lossless frame keeps every pixel as 32-bit ARGB for
    // its back references, a lossy one with alpha a byte a pixel) fit the
    // reader's limit before any of them is allocated: a lossless header of a
    // few dozen bytes can claim 16383 x 16383 pixels.
    const bool lossless = d.config.input.format == 2;
    const int64_t decoderBytes = lossless ? 4 : (d.config.input.has_alpha ? 1 : 0);
    CheckPlaneBytes(ReaderLimits::Default(), lossless ? "VP8L" : "VP8", d.config.input.width, d.config.input.height,
                    4 + 4 + decoderBytes);
#ifndef __linux__
    if (!FrameDecodesInFull(stream, d.config.input, status))
        return false;
#endif
    const int w = d.config.input.width, h = d.config.input.height;
    if (w < 1 || h < 1) {
        status = VP8_STATUS_BITSTREAM_ERROR;
        return false;
    }
    // A frame without alpha (a lossy one without an alpha chunk, a lossless
    // one whose header says its alpha is unused): take its colour only and
    // make the plane's alpha one opaque value per tile.
    const bool opaque = !d.config.input.has_alpha;
    const size_t stride = size_t(w) * (opaque ? 3 : 4);
    RowMemory rows;
    if (!rows.Allocate(stride * size_t(h))) {
        status = VP8_STATUS_OUT_OF_MEMORY;
        return false;
    }
    d.config.output.colorspace = opaque ? MODE_RGB : MODE_RGBA;
    d.config.output.is_external_memory = 1;
    d.config.output.u.RGBA.rgba = rows.Data();
    d.config.output.u.RGBA.stride = int(stride);
    d.config.output.u.RGBA.size = stride * size_t(h);
    // Lossy frames filter on a second thread; the pixels are the same.
    d.config.options.use_threads = 1;
    IncrementalGuard idec;
    idec.decoder = WebPIDecode(nullptr, 0, &d.config);
    if (!idec.decoder) {
        status = VP8_STATUS_OUT_OF_MEMORY;
        return false;
    }

    PixelPlane out(Rgba8(), QSize(w, h));
    const DataStorage::PixelFormat alpha(uint32_t(kSetAlpha), kType8);
    // Rows [copied, end) go into the plane as a job of the pool while the
    // decoder goes on below them: whole tile rows, so no tile is written
    // twice, one band at a time (the decoder's thread goes on meanwhile).
    // Once a band is in, its pages serve rows below the decoder.
    int copied = 0;
    constexpr int kBandRows = 4 * DataStorage::DataChannel::kTileSize; // a band holds a few tile rows
    // The tiles of the band about to move and of one more like it below are
    // committed on the pool meanwhile, only as rows arrive.
    constexpr int kTileSide = DataStorage::DataChannel::kTileSize;
    DataStorage::TileBlocksAhead ahead(DataStorage::DataChannel::kTileElements);
    const size_t tileRowBytes =
        size_t((w + kTileSide - 1) / kTileSide) * size_t(opaque ? 3 : 4) * DataStorage::DataChannel::kTileElements;
    Zorpa::PendingJob pending; // after rows, out and ahead: waited for before they go
    // The rows of the band moved before are in the plane once its job ended:
    // their pages go below the decoder's position, a band's height clear of
    // the rows its filter thread may still be writing.
    int moved = 0;
    size_t recycledTo = 0;
    auto copyRows = [&](int end, bool wait, int decodedY) {
        pending.Finish();
        if (!wait && copied > moved) {
            const size_t below = size_t(std::min(h, decodedY + kBandRows)) * stride;
            recycledTo = rows.Move(size_t(moved) * stride, size_t(copied) * stride, std::max(recycledTo, below));
            moved = copied;
        }
        if (end <= copied)
            return;
        if (!wait) {
            const int upTo = std::min(h, end + (end - copied));
            ahead.Ensure(size_t((upTo - copied + kTileSide - 1) / kTileSide) * tileRowBytes);
        }
        const Rect band(0, copied, w, end);
        const uint8_t* src = rows.Data() + size_t(copied) * stride;
        const int first = copied;
        copied = end;
        auto job = [&out, &rows, band, first, end, src, stride, opaque, alpha, wait]() {
            // Whole tile rows of interleaved bytes, each through the band
            // transfer (one pass over its tiles), side by side on the pool.
            static const int kIds[] = {DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue,
                                       DataStorage::kChannelAlpha};
            constexpr int kTile = DataStorage::DataChannel::kTileSize;
            const uint32_t tileRows = uint32_t((end - first + kTile - 1) / kTile);
            Zorpa::JobsPool::ParallelFor(0, tileRows, [&](uint32_t a, uint32_t b) {
                for (uint32_t t = a; t < b; ++t) {
                    const int y0 = first + int(t) * kTile;
                    BandToPlane(out, kIds, opaque ? 3 : 4, y0, std::min(kTile, end - y0),
                                src + size_t(y0 - first) * stride, stride);
                }
            });
            if (opaque) {
                const uint8_t full = 255;
                out.FillRect(band, &full, alpha);
            }
            if (!wait) { // the last band's pages go with the whole mapping
                // The decoder is now in the band below this one: commit the
                // band after that. The first two bands fault as they are
                // written, so a stream that fails early commits nothing more.
                const size_t bandBytes = size_t(end - first) * stride;
                rows.Populate(size_t(end) * stride + bandBytes, size_t(end) * stride + 2 * bandBytes);
            }
        };
        if (wait)
            job();
        else
            pending.Start(job);
    };
    // Slices small enough that a band is still in the cache when it is
    // copied: at most 128 KiB, and at least 64 of them for data that packs
    // many rows into few bytes. A lossless stream takes 8 larger ones: its
    // decoder goes back to its last saved row at the end of each slice.
    const size_t kSlice = d.config.input.format == 2 ? std::clamp(stream.size / 8, size_t(256) << 10, size_t(4) << 20)
                                                     : std::clamp(stream.size / 64, size_t(4) << 10, size_t(128) << 10);
    size_t fed = 0;
    for (;;) {
        fed = std::min(stream.size, fed + kSlice);
        status = WebPIUpdate(idec.decoder, stream.bytes, fed);
        if (status != VP8_STATUS_OK && status != VP8_STATUS_SUSPENDED)
            return false;
        if (status == VP8_STATUS_OK)
            break;
        if (fed == stream.size) { // the data ends inside the picture
            status = VP8_STATUS_NOT_ENOUGH_DATA;
            return false;
        }
        int lastY = 0;
        if (WebPIDecGetRGB(idec.decoder, &lastY, nullptr, nullptr, nullptr) && lastY <= h) {
            const int whole = lastY & ~DataStorage::DataChannel::kTileMask;
            if (whole - copied >= kBandRows)
                copyRows(whole, false, lastY);
        }
    }
    int lastY = 0;
    if (!WebPIDecGetRGB(idec.decoder, &lastY, nullptr, nullptr, nullptr) || lastY != h) {
        status = VP8_STATUS_BITSTREAM_ERROR;
        return false;
    }
    copyRows(h, true, h);
    plane = std::move(out);
    return true;
}

// "Damaged file!" with what failed: the chunks, the frame, or the image
// data as libwebp's status says.
QString DamagedText(const WebPMux* mux, bool noFrame, VP8StatusCode status)
{
    const QString damaged = Tr("Damaged file!");
    if (!mux)
        return damaged + QLatin1Char(' ') + Tr("[RIFF] the chunks are damaged or cut short");
    if (noFrame)
        return damaged + QLatin1Char(' ') + Tr("[ANMF] the file holds no frame to show");
    switch (status) {
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return damaged + QLatin1Char(' ') + Tr("[image data] the data ends inside the picture");
    case VP8_STATUS_BITSTREAM_ERROR:
        return damaged + QLatin1Char(' ') + Tr("[image data] the bitstream does not decode");
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return damaged + QLatin1Char(' ') + Tr("[image data] the bitstream uses a feature libwebp does not decode");
    default:
        return damaged + QLatin1Char(' ') +
               Tr("[image data] the bitstream does not decode (status %1)").arg(int(status));
    }
}

// The profile of an "ICCP" chunk; null when there is none or it does not load.
ProfilePtr ChunkProfile(const WebPMux* mux, bool& present)
{
    WebPData chunk{};
    present = WebPMuxGetChunk(mux, "ICCP", &chunk) == WEBP_MUX_OK;
    if (!present || chunk.size == 0 || int64_t(chunk.size) > ReaderLimits::Default().maxProfileBytes)
        return ProfilePtr();
    return CMM::cIccProfile::FromMemory(chunk.bytes, int32_t(chunk.size));
}

// Cancel through the encoder's progress hook: a cancelled save stops inside
// the (long) encoding instead of after it.
int EncodeProgress(int, const WebPPicture* picture)
{
    const auto* progress = static_cast<const DataStorage::ProgressData*>(picture->user_data);
    return DataStorage::ProgressData::IsCanceled(progress) ? 0 : 1;
}

} // namespace

FileFormatWebp::~FileFormatWebp() = default;

bool FileFormatWebp::CheckSignature(QIODevice* device)
{
    if (!EnsureReadable(device))
        return false;
    if (device->isSequential()) {
        LastError = TextFileIsSequential();
        return false;
    }
    bool match = false;
    if (device->seek(0) && device->peek(4) == QByteArray("RIFF", 4))
        match = device->seek(8) && device->peek(4) == QByteArray("WEBP", 4);
    if (!match) {
        LastError = TextBadFileFormat();
        return false;
    }
    device->seek(0);
    return true;
}

bool FileFormatWebp::ReadAllBytes(QIODevice* device, QByteArray& bytes)
{
    const qint64 size = device->size();
    if (size > kMaxFileBytes)
        throw FileFormatError(TextBadFileFormat(), ErrorKind::NotAPicture);
    if (auto* buffer = qobject_cast<QBuffer*>(device)) {
        bytes = buffer->buffer(); // shared, not copied
        return true;
    }
    if (!device->seek(0))
        throw FileFormatError(Tr("Read error!") + QLatin1Char(' ') +
                              Tr("[RIFF] the file cannot be read from its start"));
    bytes = device->read(size);
    if (bytes.size() != size)
        throw FileFormatError(Tr("Read error!") + QLatin1Char(' ') +
                              Tr("[RIFF] %1 of the file's %2 bytes could be read").arg(bytes.size()).arg(size));
    return true;
}

bool FileFormatWebp::ReadFeatures(QIODevice* device, Features& features)
{
    if (!EnsureReadable(device))
        return false;
    QByteArray bytes;
    ReadAllBytes(device, bytes);
    const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
    MuxGuard m;
    m.mux = WebPMuxCreate(&data, 0);
    if (!m.mux)
        return false;
    FrameGuard f;
    WebPData stream{};
    if (!FirstFrame(m.mux, data, f, stream))
        return false;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) || WebPGetFeatures(stream.bytes, stream.size, &config.input) != VP8_STATUS_OK)
        return false;
    features.width = config.input.width;
    features.height = config.input.height;
    features.alpha = config.input.has_alpha != 0;
    bool present = false;
    features.profile = ChunkProfile(m.mux, present);
    return true;
}

bool FileFormatWebp::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device))
            return false;
        Features f;
        if (!ReadFeatures(device, f)) {
            LastError = Tr("Damaged file!") + QLatin1Char(' ') +
                        Tr("[RIFF] the chunks or the header of the first frame do not read");
            return false;
        }
        info.width = f.width;
        info.height = f.height;
        info.bitsPerSample = 8;
        info.samplesPerPixel = f.alpha ? 4 : 3;
        info.colorModel = kModelRGB;
        info.planeMask = kSetRGBAlpha;
        info.planeType = kType8;
        info.profile = f.profile;
        return f.width != 0 && f.height != 0;
    });
}

QList<QSize> FileFormatWebp::GetThumbnailSizes(QIODevice* device)
{
    return Guarded(nullptr, [&]() -> QList<QSize> {
        if (!CheckSignature(device))
            return {};
        Features f;
        if (!ReadFeatures(device, f))
            return {QSize(0, 0)};
        return {QSize(f.width, f.height)};
    });
}

bool FileFormatWebp::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    return Guarded(nullptr, [&] {
        if (!CheckSignature(device) || !metadata || !EnsureReadable(device))
            return false;
        QByteArray bytes;
        ReadAllBytes(device, bytes);
        const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
        MuxGuard m;
        m.mux = WebPMuxCreate(&data, 0);
        if (m.mux)
            ReadMetadata(m.mux, metadata);
        return true;
    });
}

bool FileFormatWebp::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                               QImage* preview, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatWebp::LoadPlane()", [&]() -> bool {
        if (!CheckSignature(device))
            return false;
        DataStorage::ProgressRangeGuard range(progress);
        if (progress)
            progress->SetTotal(13);
        if (!EnsureReadable(device))
            return false;
        QByteArray bytes;
        ReadAllBytes(device, bytes);
        CheckCancelAndUpdate(progress);

        // The mux refers to the bytes (kept alive to the end) instead of
        // copying them.
        const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
        MuxGuard m;
        m.mux = WebPMuxCreate(&data, 0);
        CheckCancelAndUpdate(progress);
        // A file that passed the signature test but does not decode is
        // damaged: say so, so that the manager does not go on probing.
        PixelPlane decoded;
        VP8StatusCode status = VP8_STATUS_BITSTREAM_ERROR;
        bool noFrame = false;
        if (!m.mux || !DecodeFirstFrame(m.mux, data, decoded, status, &noFrame)) {
            LastError =
                status == VP8_STATUS_OUT_OF_MEMORY ? Tr("Not enough memory!") : DamagedText(m.mux, noFrame, status);
            return false;
        }
        CheckCancelAndUpdate(progress);

        bool present = false;
        ProfilePtr fromFile = ChunkProfile(m.mux, present);
        if (present)
            profile = fromFile; // a chunk that does not load clears the profile
        CheckCancelAndUpdate(progress);
        const bool missing = AssignVirtualProfileName(profile, kModelRGB);
        decoded.SetProfile(profile);
        ShareUniformTiles(decoded);
        plane = std::move(decoded);
        CheckCancelAndUpdate(progress);

        if (metadata && missing)
            metadata->MakeSection("/TMP/FileHints")->SetValue("MissingProfile", true);
        ReadMetadata(m.mux, metadata);
        CheckCancelAndUpdate(progress);
        if (preview)
            PixelPlane::ToImage(*preview, plane, 256);
        CheckCancelAndUpdate(progress);
        return true;
    });
}

bool FileFormatWebp::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress)
{
    return Guarded(nullptr, [&]() -> bool {
        if (!CheckSignature(device))
            return false;
        DataStorage::ProgressRangeGuard range(progress);
        if (progress)
            progress->SetTotal(11);
        if (!EnsureReadable(device))
            return false;
        QByteArray bytes;
        ReadAllBytes(device, bytes);
        CheckCancelAndUpdate(progress);
        const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
        MuxGuard m;
        m.mux = WebPMuxCreate(&data, 0);
        PixelPlane plane;
        VP8StatusCode status = VP8_STATUS_BITSTREAM_ERROR;
        bool noFrame = false;
        if (!m.mux || !DecodeFirstFrame(m.mux, data, plane, status, &noFrame)) {
            LastError = DamagedText(m.mux, noFrame, status);
            return false;
        }
        CheckCancelAndUpdate(progress);
        bool present = false;
        const ProfilePtr profile = ChunkProfile(m.mux, present);
        if (profile)
            plane.SetProfile(profile);
        else if (present)
            qDebug("imgProfile.Load(): false");
        CheckCancelAndUpdate(progress);
        return PixelPlane::ToImage(image, plane, side);
    });
}

namespace {

// The "GPS" container of the TIFF-structured block (behind an "Exif\0\0"
// marker or not) read by the directory reader; empty when it has none.
ContainerNode::ptr_t ReadGpsDirectory(const uint8_t* bytes, size_t size)
{
    size_t start = 0;
    if (size >= 6 && std::memcmp(bytes, "Exif\0\0", 6) == 0)
        start = 6;
    if (!bytes || size - start < 8 || size - start > size_t(INT_MAX))
        return ContainerNode::Create();
    QByteArray block = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes + start), int(size - start));
    QBuffer buffer(&block);
    buffer.open(QIODevice::ReadOnly);
    TagsFileStruct tags(&buffer);
    const ContainerNode::ptr_t tree = ContainerNode::Create();
    if (!tags.ReadIfdTree(tree))
        return ContainerNode::Create();
    return tree->GetContainer("GPS");
}

} // namespace

void FileFormatWebp::ReadMetadata(const WebPMux* mux, MetaDataPtr& metadata)
{
    if (!metadata || !mux)
        return;
    auto root = ContainerNode::Create();
    WebPData chunk{};
    if (WebPMuxGetChunk(mux, "EXIF", &chunk) == WEBP_MUX_OK) {
        const ContainerNode::ptr_t tree = ReadExifBlock(chunk.bytes, chunk.size);
        for (const char* name : {"STD", "EXIF"}) {
            const ContainerNode::ptr_t c = tree->GetContainer(name);
            if (!c->IsEmpty())
                root->AddContainer(c);
        }
        // The GPS directory as the JPEG, PNG and TIFF readers keep it, so
        // that every save writes it back the same way.
        const ContainerNode::ptr_t gps = ReadGpsDirectory(chunk.bytes, chunk.size);
        if (!gps->IsEmpty())
            root->AddContainer(gps);
    }
    if (WebPMuxGetChunk(mux, "XMP ", &chunk) == WEBP_MUX_OK && chunk.size <= size_t(INT_MAX))
        ReadXmpPacket(QByteArray(reinterpret_cast<const char*>(chunk.bytes), int(chunk.size)), root);
    int width = 0, height = 0;
    if (WebPMuxGetCanvasSize(mux, &width, &height) == WEBP_MUX_OK) {
        ContainerNode::ptr_t std = root->GetContainer("STD");
        if (std->IsEmpty()) {
            std->name = "STD";
            root->AddContainer(std);
        }
        std->AddData(DataNode::Create("Width", width));
        std->AddData(DataNode::Create("Height", height));
    }
    if (!root->IsEmpty())
        ImportContainer(metadata, root);
}

void FileFormatWebp::CheckDocumentFeatures(const PixelPlane& plane, const ProfilePtr& profile,
                                           const MetaDataPtr& metadata, int& used, int& lost)
{
    FileFormatBase::CheckDocumentFeatures(plane, profile, metadata, used, lost);
    // EXIF and XMP have chunks of their own; IPTC has none.
    if (HoldsIptc(metadata))
        lost |= kLostExif;
}

SaveOptionsPtr FileFormatWebp::CreateSaveOptions(int colorModel, int type, const QSize&, int used, int lost,
                                                 const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsWebp(this, colorModel, type, used, lost, groupName, false));
}

SaveOptionsPtr FileFormatWebp::CreateSaveOptionsWithPanel(int colorModel, int type, const QSize&, int used, int lost,
                                                          const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsWebp(this, colorModel, type, used, lost, groupName, true));
}

bool FileFormatWebp::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatWebp::Save()", [&]() -> bool { return SaveImpl(options, progress); });
}

namespace {

// The encoder's settings of the options: lossless or the quality, the
// slowest method, colour kept under transparent pixels.
void SetUpEncoder(WebPConfig& config, const FileSaveOptionsWebp& opts)
{
    if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, 75.0f)) {
        qCDebug(lcFf(), "Bad config");
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    }
    config.lossless = opts.Lossless ? 1 : 0;
    config.quality = opts.Lossless ? 100.0f : float(std::min<uint32_t>(opts.Quality, 100));
    config.method = 6;
    config.sns_strength = 0;
    config.filter_sharpness = 7;
    config.exact = 1; // keep the colour under fully transparent pixels
    // A second thread for the analysis (lossy) and the compression trials
    // (lossless): the same bytes, in about two thirds of the time for
    // lossless coding at method 6.
    config.thread_level = 1;
    WebPValidateConfig(&config);
}

// The plane as the picture's RGBA, converted to RGB when its model is
// another.
void ImportPlane(WebPPicture& picture, const PixelPlane& plane, int model, DataStorage::ProgressData* progress)
{
    const int width = plane.Width(), height = plane.Height();
    std::vector<uint8_t> rgba(size_t(width) * 4 * size_t(height), 0);
    const Rect all(0, 0, width, height);
    if (model == kModelRGB) {
        DataStorage::getPlaneData(plane, all, rgba.data(), unsigned(width * 4), Rgba8());
        qCDebug(lcFf(), "colorSpace == RGB");
    } else {
        // Without alpha in the source the copy gets none either, so that
        // it reads as opaque rather than as a blank (transparent) channel.
        const uint32_t mask = plane.HasChannel(DataStorage::kChannelAlpha) ? uint32_t(kSetRGBAlpha) : uint32_t(kSetRGB);
        PixelPlane rgb(DataStorage::PixelFormat(mask, kType8), plane.Size());
        // Without a converter the copy would stay blank: a black image
        // saved as if nothing were wrong.
        if (!DataStorage::makePlaneProcessing(plane, rgb))
            throw FileFormatError(Tr("The image cannot be converted to RGB."));
        rgb.CopyRectConverted(plane, all, QPoint(0, 0));
        DataStorage::getPlaneData(rgb, all, rgba.data(), unsigned(width * 4), Rgba8());
        qCDebug(lcFf(), "colorSpace convert to RGB");
    }
    CheckCancelAndUpdate(progress);
    if (!WebPPictureImportRGBA(&picture, rgba.data(), width * 4))
        throw std::bad_alloc();
}

// The XMP packet of the metadata: its text as UTF-8, or its bytes when
// they fit a chunk; empty without one.
QByteArray XmpPacketOf(const MetaData& meta)
{
    QByteArray xmp;
    const MetaDataSection::ptr_t& section = meta.GetSection("/XMP");
    if (section) {
        const QVariant packet = section->GetValue("XMLPacket");
        if (packet.userType() == QMetaType::QString) {
            xmp = packet.toString().toUtf8();
        } else {
            xmp = packet.toByteArray();
            if (xmp.size() < 1 || xmp.size() > 65503)
                xmp.clear();
        }
    }
    return xmp;
}

} // namespace

bool FileFormatWebp::SaveImpl(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    LastError.clear();
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(14);
    auto* opts = dynamic_cast<FileSaveOptionsWebp*>(options.get());
    if (!opts || !opts->OutputDevice)
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    QIODevice* device = opts->OutputDevice;
    const PixelPlane& plane = opts->Plane;
    const int width = plane.Width(), height = plane.Height();
    const int model = ColorModelOfPlane(plane);
    // Only what the source had and the options keep: an untagged source
    // stays untagged, one without EXIF or XMP gets neither.
    const bool writeProfile = opts->EmbedsPlaneProfile() && model == kModelRGB;

    WebPConfig config;
    SetUpEncoder(config, *opts);
    CheckCancelAndUpdate(progress);

    PictureGuard pic;
    if (!WebPPictureInit(&pic.picture)) {
        qCDebug(lcFf(), "Bad picture init");
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    }
    // The bitstream holds at most 16383 pixels a side; refuse larger planes
    // before making a buffer for them.
    if (width < 1 || height < 1 || width > kMaxWebpSide || height > kMaxWebpSide) {
        qCDebug(lcFf(), "bad webp Encode");
        qCDebug(lcFf(), "writtenBytes <=0");
        LastError = Tr("The image is too large for WebP (at most 16383 pixels a side).");
        return false;
    }
    pic.picture.use_argb = 1;
    pic.picture.width = width;
    pic.picture.height = height;
    CheckCancelAndUpdate(progress);

    ImportPlane(pic.picture, plane, model, progress);
    CheckCancelAndUpdate(progress);

    MemoryWriterGuard encoded;
    WebPMemoryWriterInit(&encoded.writer);
    pic.picture.writer = WebPMemoryWrite;
    pic.picture.custom_ptr = &encoded.writer;
    pic.picture.progress_hook = &EncodeProgress;
    pic.picture.user_data = progress;
    if (!WebPEncode(&config, &pic.picture)) {
        const bool canceled = pic.picture.error_code == VP8_ENC_ERROR_USER_ABORT;
        qCDebug(lcFf(), "bad webp Encode");
        qCDebug(lcFf(), "writtenBytes <=0");
        if (canceled)
            throw FileFormatError(TextCanceledByUser(), ErrorKind::Canceled);
        LastError = Tr("WebP encoding failed (error %1).").arg(int(pic.picture.error_code));
        return false;
    }
    CheckCancelAndUpdate(progress);

    MuxGuard m;
    m.mux = WebPMuxNew();
    if (!m.mux)
        throw std::bad_alloc();
    const WebPData image{encoded.writer.mem, encoded.writer.size};
    WebPMuxSetImage(m.mux, &image, 0);
    CheckCancelAndUpdate(progress);

    // The EXIF block as every other save writes it (SaveExif.h), when the
    // document has EXIF values of its own.
    QByteArray exif;
    QByteArray xmp;
    if (opts->Embeds(kFeatureExif) && opts->Meta) {
        const MetaData::SectionPtr& stdInfo = opts->Meta->GetSection("/STD");
        if (HasSaveExifValues(*opts->Meta, stdInfo.get())) {
            double xRes = 72.0, yRes = 72.0;
            int unit = 2;
            if (stdInfo && stdInfo->HasValue("XResolution") && stdInfo->HasValue("YResolution") &&
                stdInfo->HasValue("ResolutionUnit")) {
                const int u = stdInfo->GetValue("ResolutionUnit").toInt();
                const double x = stdInfo->GetValue("XResolution").toDouble();
                const double y = stdInfo->GetValue("YResolution").toDouble();
                if ((u == 2 || u == 3) && x > 0 && y > 0) {
                    xRes = x;
                    yRes = y;
                    unit = u;
                }
            }
            exif = ExifTiffBytes(MakeSaveIfd0(*opts->Meta, stdInfo.get(), xRes, yRes, unit, width, height,
                                              model == kModelRGB, writeProfile ? plane.Profile() : ProfilePtr()));
        }
        xmp = XmpPacketOf(*opts->Meta);
    }
    CheckCancelAndUpdate(progress);
    QByteArray icc;
    if (writeProfile)
        icc = plane.Profile()->IccBytes();
    CheckCancelAndUpdate(progress);

    auto setChunk = [&](const char* fourcc, const uint8_t* bytes, size_t size) {
        if (size == 0)
            return;
        const WebPData chunk{bytes, size};
        WebPMuxSetChunk(m.mux, fourcc, &chunk, 0);
    };
    setChunk("EXIF", reinterpret_cast<const uint8_t*>(exif.constData()), size_t(exif.size()));
    setChunk("XMP ", reinterpret_cast<const uint8_t*>(xmp.constData()), size_t(xmp.size()));
    setChunk("ICCP", reinterpret_cast<const uint8_t*>(icc.constData()), size_t(icc.size()));

    DataGuard file;
    if (WebPMuxAssemble(m.mux, &file.data) != WEBP_MUX_OK) {
        qCDebug(lcFf(), "writtenBytes <=0");
        LastError = Tr("Write error!");
        return false;
    }
    CheckCancelAndUpdate(progress);
    // A short write is as much a failure as none at all.
    const qint64 written = device->write(reinterpret_cast<const char*>(file.data.bytes), qint64(file.data.size));
    if (written <= 0 || written != qint64(file.data.size)) {
        qCDebug(lcFf(), "writtenBytes <=0");
        LastError = Tr("Write error!");
        return false;
    }
    CheckCancelAndUpdate(progress);
    return true;
}

} // namespace Zorpa::Document::FileFormat
