// The libjpeg wrapper: construction of the decompress and compress objects,
// the error bridge, the source and destination managers, and the scanline
// loops. Marker reading and writing live in JpegMarkers.cpp.
//
// The error bridge in one picture:
//
//   C++ caller -> Guarded() -> RunGuarded() [setjmp] -> op -> libjpeg (C)
//                                   ^                          |
//                                   +---- longjmp ---- ErrorExit
//
// Only RunGuarded, the small op function and libjpeg's own frames are
// skipped by the jump, and none of them holds an object with a destructor.
// Guarded() then throws the FileFormatError from an ordinary C++ frame.
#include "fileformat/jpeg/JpegFileStruct.h"

#include "core/JobsPool.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FfLog.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/jpeg/JpegOrientation.h"
#include "fileformat/jpeg/JpegStripes.h"
#include "fileformat/jpeg/JpegYcc.h"
#include "fileformat/io/PlaneBands.h"
#include "fileformat/io/PlaneRowsProgress.h"
#include "datastorage/DataChannel.h"
#include "datastorage/TileBlocksAhead.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileDevice>
#include <QIODevice>

#include <jerror.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// A frame larger than the data that follows its header could describe.
FileFormatError TooLittleData(const jpeg_decompress_struct& d, int64_t dataBytes)
{
    return FileFormatError(Tr("[Frame header] image of %1 x %2 pixels needs more memory than %3 bytes of data "
                              "can describe")
                               .arg(d.image_width)
                               .arg(d.image_height)
                               .arg(dataBytes));
}

// Whether a progressive picture's scans left a coefficient without its last
// bit (coef_bits holds the next bit each coefficient waits for, -1 before
// its first scan, 0 once complete).
bool ScansEndedEarly(const jpeg_decompress_struct& d)
{
    if (!d.progressive_mode || !d.coef_bits)
        return false;
    for (int c = 0; c < d.num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (d.coef_bits[c][k] != 0)
                return true;
    return false;
}

// Rows decoded or encoded per pass: one tile row of the plane, so that each
// transfer into or out of the plane writes whole tiles.
constexpr int kStripRows = 64;

int ModelOfSpace(J_COLOR_SPACE space)
{
    switch (space) {
    case JCS_GRAYSCALE: return kModelGray;
    case JCS_RGB: return kModelRGB;
    case JCS_CMYK: return kModelCMYK;
    default: return kModelOther;
    }
}

} // namespace

// ------------------------------------------------------------ source managers

// Two chunks: libjpeg reads one while the job fills the other.
struct JpegReadAhead
{
    static constexpr int64_t kChunk = int64_t(1) << 20;
    std::unique_ptr<uint8_t[]> chunks[2];
    int filling = 0;      // the chunk the job reads into
    int64_t got = 0;      // what that read gave, once the job ended
    bool pending = false; // a read was started and not yet taken
    // Declared last: ends before the chunks go.
    Zorpa::PendingJob job;
};

MyJpegSourceMgr::MyJpegSourceMgr() { std::memset(&pub, 0, sizeof(pub)); }

MyJpegSourceMgr::~MyJpegSourceMgr() = default;

void MyJpegSourceMgr::StartReadAhead() noexcept
{
    if (m_ahead || !CanReadAhead())
        return;
    try {
        auto ahead = std::make_unique<JpegReadAhead>();
        for (std::unique_ptr<uint8_t[]>& chunk : ahead->chunks)
            chunk.reset(new uint8_t[JpegReadAhead::kChunk]);
        JpegReadAhead* a = ahead.get();
        a->job.Start([this, a] {
            try {
                a->got = Read(a->chunks[a->filling].get(), JpegReadAhead::kChunk);
            } catch (...) {
                a->got = -1;
            }
        });
        a->pending = true;
        m_ahead = std::move(ahead);
    } catch (...) {
        // No memory or no pool: the source reads on the calling thread.
    }
}

bool MyJpegSourceMgr::TakeReadAhead(int64_t& count) noexcept
{
    if (!m_ahead)
        return false;
    JpegReadAhead& a = *m_ahead;
    count = 0;
    if (!a.pending)
        return true; // the data ended before
    try {
        a.job.Finish();
    } catch (...) {
        a.got = -1;
    }
    a.pending = false;
    count = a.got;
    if (count <= 0)
        return true;
    pub.next_input_byte = a.chunks[a.filling].get();
    pub.bytes_in_buffer = size_t(count);
    // The chunk libjpeg read before is free: the next read goes there.
    a.filling ^= 1;
    a.pending = true;
    JpegReadAhead* p = &a;
    auto read = [this, p] {
        try {
            p->got = Read(p->chunks[p->filling].get(), JpegReadAhead::kChunk);
        } catch (...) {
            p->got = -1;
        }
    };
    try {
        a.job.Start(read);
    } catch (...) {
        read(); // the pool could not take it: read here
    }
    return true;
}

void MyJpegSourceMgr::StopReadAhead() noexcept
{
    if (!m_ahead)
        return;
    JpegReadAhead& a = *m_ahead;
    try {
        a.job.Finish();
    } catch (...) {
        a.got = -1;
    }
    // Bytes read from the device that libjpeg has not consumed: the rest of
    // the chunk it reads and a chunk read ahead. The fake end marker of a
    // source that ran dry is in the own buffer and stays.
    const auto within = [this](const std::unique_ptr<uint8_t[]>& chunk) {
        const auto at = reinterpret_cast<uintptr_t>(pub.next_input_byte);
        const auto from = reinterpret_cast<uintptr_t>(chunk.get());
        return chunk && at >= from && at < from + uintptr_t(JpegReadAhead::kChunk);
    };
    const bool inChunk = pub.bytes_in_buffer > 0 && (within(a.chunks[0]) || within(a.chunks[1]));
    int64_t unread = inChunk ? int64_t(pub.bytes_in_buffer) : 0;
    if (a.pending && a.got > 0)
        unread += a.got;
    if (unread > 0) {
        try {
            Seek(Pos() - unread);
        } catch (...) {}
    }
    if (inChunk || pub.bytes_in_buffer == 0) {
        pub.next_input_byte = buffer;
        pub.bytes_in_buffer = 0;
    }
    m_ahead.reset();
}

bool MyJpegSourceMgr::StripeBytes(JpegStripeBytes&) { return false; }

bool FileJpegSourceMgr::StripeBytes(JpegStripeBytes& bytes)
{
    if (!m_device || m_device->isSequential())
        return false;
    if (const auto* buffer = qobject_cast<const QBuffer*>(m_device)) {
        const QByteArray& data = buffer->data();
        bytes.data = reinterpret_cast<const uint8_t*>(data.constData());
        bytes.size = data.size();
        return bytes.Usable();
    }
    if (auto* file = qobject_cast<QFileDevice*>(m_device)) {
        bytes.fd = file->handle();
        bytes.size = file->size();
        return bytes.Usable();
    }
    return false;
}

bool FileJpegSourceMgr::Seek(int64_t position) { return m_device && position >= 0 && m_device->seek(position); }

int64_t FileJpegSourceMgr::Pos() { return m_device ? m_device->pos() : 0; }

int64_t FileJpegSourceMgr::Read(void* buffer, int64_t count)
{
    return m_device ? m_device->read(static_cast<char*>(buffer), count) : -1;
}

bool FileJpegSourceMgr::GetChar(uint8_t& byte)
{
    char c = 0;
    if (!m_device || !m_device->getChar(&c))
        return false;
    byte = uint8_t(c);
    return true;
}

bool ExternalJpegSourceMgr::Seek(int64_t position)
{
    return m_stream && position >= 0 && m_stream->Seek(position + int64_t(m_base));
}

int64_t ExternalJpegSourceMgr::Pos() { return m_stream ? m_stream->Pos() - int64_t(m_base) : 0; }

int64_t ExternalJpegSourceMgr::Read(void* buffer, int64_t count)
{
    return m_stream ? m_stream->ReadRawBytes(buffer, count) : -1;
}

bool ExternalJpegSourceMgr::GetChar(uint8_t& byte) { return m_stream && m_stream->ReadRawBytes(&byte, 1) == 1; }

// ------------------------------------------------------------ construction

JpegFileStruct::JpegFileStruct(BaseReadWrite* stream, uint32_t offset) : BaseReadWrite(nullptr, BigEndian)
{
    InitErrorManager();
    m_source = std::make_unique<ExternalJpegSourceMgr>(stream, offset);
    CreateDecompress();
    m_source->Seek(0);
}

JpegFileStruct::JpegFileStruct(QIODevice* device) : BaseReadWrite(nullptr, BigEndian)
{
    InitErrorManager();
    m_destination = std::make_unique<DestinationMgr>();
    m_destination->device = device;
    m_destination->pub.init_destination = &JpegFileStruct::InitDestination;
    m_destination->pub.empty_output_buffer = &JpegFileStruct::EmptyOutputBuffer;
    m_destination->pub.term_destination = &JpegFileStruct::TermDestination;
    m_destination->pub.next_output_byte = m_destination->buffer;
    m_destination->pub.free_in_buffer = sizeof(m_destination->buffer);

    m_compress = std::make_unique<jpeg_compress_struct>();
    m_compress->err = &m_error.mgr;
    m_compress->client_data = this;
    if (!RunGuarded(
            [](JpegFileStruct* s, void*) {
                jpeg_CreateCompress(s->m_compress.get(), JPEG_LIB_VERSION, sizeof(jpeg_compress_struct));
            },
            nullptr)) {
        m_compress.reset(); // nothing of it was allocated that jpeg_destroy could find
        ThrowFailure();
    }
    m_compress->dest = &m_destination->pub;
}

JpegFileStruct::JpegFileStruct(QIODevice* device, int) : BaseReadWrite(device, BigEndian)
{
    if (!device)
        throw FileFormatError(Tr("Can not create JpegFileStruct!"));
    InitErrorManager();
    m_source = std::make_unique<FileJpegSourceMgr>(device);
    CreateDecompress();
    m_source->Seek(0);
}

JpegFileStruct::~JpegFileStruct()
{
    // jpeg_destroy raises no error of its own; the guard is there so that a
    // surprise can never reach the unarmed error exit.
    if (m_decompress)
        RunGuarded([](JpegFileStruct* s, void*) { jpeg_destroy_decompress(s->m_decompress.get()); }, nullptr);
    if (m_compress)
        RunGuarded([](JpegFileStruct* s, void*) { jpeg_destroy_compress(s->m_compress.get()); }, nullptr);
}

void JpegFileStruct::InitErrorManager()
{
    jpeg_std_error(&m_error.mgr);
    m_error.mgr.error_exit = &JpegFileStruct::ErrorExit;
    m_error.mgr.output_message = &JpegFileStruct::OutputMessage;
    m_error.message[0] = '\0';
}

void JpegFileStruct::CreateDecompress()
{
    m_decompress = std::make_unique<jpeg_decompress_struct>();
    m_decompress->err = &m_error.mgr;
    m_decompress->client_data = this;
    if (!RunGuarded(
            [](JpegFileStruct* s, void*) {
                jpeg_CreateDecompress(s->m_decompress.get(), JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
            },
            nullptr)) {
        m_decompress.reset();
        ThrowFailure();
    }
    m_decompress->mem->max_memory_to_use = long(ReaderLimits::Default().maxLibraryMemory);
    jpeg_source_mgr& src = m_source->pub;
    src.init_source = &JpegFileStruct::InitSource;
    src.fill_input_buffer = &JpegFileStruct::FillInputBuffer;
    src.skip_input_data = &JpegFileStruct::SkipInputData;
    src.resync_to_restart = &jpeg_resync_to_restart;
    src.term_source = &JpegFileStruct::TermSource;
    src.bytes_in_buffer = 0;
    src.next_input_byte = nullptr;
    m_decompress->src = &src;
}

// ------------------------------------------------------------ error bridge

JpegFileStruct* JpegFileStruct::Self(j_common_ptr cinfo) { return static_cast<JpegFileStruct*>(cinfo->client_data); }

JpegFileStruct* JpegFileStruct::Self(j_decompress_ptr cinfo)
{
    return static_cast<JpegFileStruct*>(cinfo->client_data);
}

JpegFileStruct* JpegFileStruct::Self(j_compress_ptr cinfo) { return static_cast<JpegFileStruct*>(cinfo->client_data); }

bool JpegFileStruct::RunGuarded(GuardedOp op, void* args) noexcept
{
    m_error.failure = Failure::None;
    m_error.armed = true;
    if (setjmp(m_error.jump) != 0) {
        m_error.armed = false;
        return false;
    }
    op(this, args);
    m_error.armed = false;
    return true;
}

void JpegFileStruct::Guarded(GuardedOp op, void* args)
{
    if (!RunGuarded(op, args))
        ThrowFailure();
}

void JpegFileStruct::ThrowFailure()
{
    const Failure failure = m_error.failure;
    m_error.failure = Failure::None;
    // libjpeg wants jpeg_abort (or destroy) after an error exit; abort puts
    // the object back to its start state, so a later header read is sound.
    if (m_decompress)
        RunGuarded([](JpegFileStruct* s, void*) { jpeg_abort_decompress(s->m_decompress.get()); }, nullptr);
    if (m_compress)
        RunGuarded([](JpegFileStruct* s, void*) { jpeg_abort_compress(s->m_compress.get()); }, nullptr);
    switch (failure) {
    case Failure::WriteError: throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    case Failure::OutOfMemory: throw FileFormatError(Tr("Out of memory!"));
    default: throw FileFormatError(QString::fromLocal8Bit(m_error.message));
    }
}

void JpegFileStruct::ErrorExit(j_common_ptr cinfo)
{
    JpegFileStruct* self = Self(cinfo);
    ErrorBridge& e = self->m_error;
    if (e.failure == Failure::None) {
        e.failure = Failure::Library;
        (*cinfo->err->format_message)(cinfo, e.message);
    }
    if (!e.armed) {
        // A libjpeg call that bypassed Guarded(): a programming error, and
        // there is no frame to return to.
        std::fprintf(stderr, "JpegFileStruct: unguarded libjpeg error: %s\n", e.message);
        std::abort();
    }
    std::longjmp(e.jump, 1);
}

void JpegFileStruct::FailFromCallback(j_common_ptr cinfo, Failure failure)
{
    JpegFileStruct* self = Self(cinfo);
    self->m_error.failure = failure;
    (*cinfo->err->error_exit)(cinfo);
    std::abort(); // error_exit never returns
}

void JpegFileStruct::OutputMessage(j_common_ptr cinfo)
{
    // Warnings (corrupt data, premature end) are not errors of the load;
    // they go to the debug log instead of standard error.
    if (Self(cinfo)->m_error.quiet)
        return;
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    try {
        qCDebug(lcFf(), "libjpeg: %s", text);
    } catch (...) {}
}

// ------------------------------------------------------------ source routines

void JpegFileStruct::InitSource(j_decompress_ptr cinfo)
{
    MyJpegSourceMgr* s = Self(cinfo)->m_source.get();
    try {
        s->Seek(0);
    } catch (...) {}
    s->pub.bytes_in_buffer = 0;
    s->pub.next_input_byte = s->buffer;
    s->hitEnd = false;
}

boolean JpegFileStruct::FillInputBuffer(j_decompress_ptr cinfo)
{
    MyJpegSourceMgr* s = Self(cinfo)->m_source.get();
    int64_t n = -1;
    if (s->TakeReadAhead(n)) {
        if (n > 0)
            return TRUE; // a chunk read on the pool, already in place
    } else {
        try {
            n = s->Read(s->buffer, MyJpegSourceMgr::kBufferSize);
        } catch (...) {
            n = -1;
        }
    }
    if (n <= 0) {
        // End of data or a read error: an end-of-image marker lets libjpeg
        // finish the image from what it has (truncated files still load).
        s->buffer[0] = 0xFF;
        s->buffer[1] = JPEG_EOI;
        n = 2;
        s->hitEnd = true;
    }
    s->pub.next_input_byte = s->buffer;
    s->pub.bytes_in_buffer = size_t(n);
    return TRUE;
}

void JpegFileStruct::SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& src = *cinfo->src;
    while (size_t(count) > src.bytes_in_buffer) {
        count -= long(src.bytes_in_buffer);
        (*src.fill_input_buffer)(cinfo);
    }
    src.next_input_byte += count;
    src.bytes_in_buffer -= size_t(count);
}

void JpegFileStruct::TermSource(j_decompress_ptr cinfo)
{
    MyJpegSourceMgr* s = Self(cinfo)->m_source.get();
    // Stand right after the last byte libjpeg consumed, for readers that
    // find more data behind the JPEG data. After a fake end marker the
    // stream is at its end already.
    if (s->hitEnd)
        return;
    try {
        s->Seek(s->Pos() - int64_t(s->pub.bytes_in_buffer));
    } catch (...) {}
    s->pub.bytes_in_buffer = 0;
}

// ------------------------------------------------------------ destination routines

namespace {
bool WriteAll(QIODevice* device, const uint8_t* data, int64_t count) noexcept
{
    if (count <= 0)
        return true;
    try {
        return device && device->write(reinterpret_cast<const char*>(data), count) == count;
    } catch (...) {
        return false;
    }
}
} // namespace

void JpegFileStruct::InitDestination(j_compress_ptr cinfo)
{
    DestinationMgr* d = Self(cinfo)->m_destination.get();
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof(d->buffer);
}

boolean JpegFileStruct::EmptyOutputBuffer(j_compress_ptr cinfo)
{
    DestinationMgr* d = Self(cinfo)->m_destination.get();
    if (!WriteAll(d->device, d->buffer, int64_t(sizeof(d->buffer))))
        FailFromCallback(reinterpret_cast<j_common_ptr>(cinfo), Failure::WriteError);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof(d->buffer);
    return TRUE;
}

void JpegFileStruct::TermDestination(j_compress_ptr cinfo)
{
    DestinationMgr* d = Self(cinfo)->m_destination.get();
    const int64_t used = int64_t(sizeof(d->buffer) - d->pub.free_in_buffer);
    if (!WriteAll(d->device, d->buffer, used))
        FailFromCallback(reinterpret_cast<j_common_ptr>(cinfo), Failure::WriteError);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof(d->buffer);
}

// ------------------------------------------------------------ BaseReadWrite

int64_t JpegFileStruct::Pos() { return m_source ? m_source->Pos() : BaseReadWrite::Pos(); }

bool JpegFileStruct::Seek(int64_t position)
{
    return m_source ? m_source->Seek(position) : BaseReadWrite::Seek(position);
}

uint8_t JpegFileStruct::ReadByte()
{
    if (!m_source)
        return BaseReadWrite::ReadByte();
    uint8_t byte = 0;
    if (!m_source->GetChar(byte))
        throw FileFormatError(Tr("Read error!"));
    return byte;
}

// ------------------------------------------------------------ reading

int JpegFileStruct::ReadHeader(bool requireImage)
{
    if (!m_decompress)
        throw FileFormatError(Tr("Read error!"));
    struct Args
    {
        boolean require;
        int result;
    } args{requireImage ? TRUE : FALSE, 0};
    m_requireImage = requireImage;
    Guarded(
        [](JpegFileStruct* s, void* p) {
            auto* a = static_cast<Args*>(p);
            a->result = jpeg_read_header(s->m_decompress.get(), a->require);
        },
        &args);
    return args.result;
}

uint32_t JpegFileStruct::GetWidth() const { return m_decompress ? m_decompress->image_width : 0; }

uint32_t JpegFileStruct::GetHeight() const { return m_decompress ? m_decompress->image_height : 0; }

int JpegFileStruct::NumComponents() const { return m_decompress ? m_decompress->num_components : 0; }

int JpegFileStruct::OutputColorModel() const
{
    return m_decompress ? ModelOfSpace(m_decompress->out_color_space) : kModelOther;
}

int64_t JpegFileStruct::MinimumScanBits() const
{
    if (!m_decompress || !m_decompress->comp_info)
        return 0;
    const jpeg_decompress_struct& d = *m_decompress;
    int64_t blocks = 0;
    for (int i = 0; i < d.num_components; ++i)
        blocks += int64_t(d.comp_info[i].width_in_blocks) * int64_t(d.comp_info[i].height_in_blocks);
    // A DC decision, and in a sequential scan an end-of-block decision.
    const int64_t decisions = d.progressive_mode ? blocks : 2 * blocks;
    return d.arith_code ? decisions / 65536 : decisions;
}

int64_t JpegFileStruct::ScanDataBytes() const
{
    if (!m_source || m_source->hitEnd)
        return 0;
    const int64_t size = m_source->Size();
    const int64_t consumed = m_source->Pos() - int64_t(m_source->pub.bytes_in_buffer);
    return size > 0 ? std::max<int64_t>(size - consumed, 0) : 0;
}

int64_t& JpegFileStruct::PoolFromPixels()
{
    static int64_t pixels = kPoolFromPixels;
    return pixels;
}

int64_t& JpegFileStruct::StripesFromPixels()
{
    static int64_t pixels = kStripesFromPixels;
    return pixels;
}

int& JpegFileStruct::StripeCount()
{
    static int count = 0;
    return count;
}

namespace {
std::atomic<int64_t> g_stripedReads{0};
std::atomic<int64_t> g_stripedRetries{0};
} // namespace

int64_t JpegFileStruct::StripedReads() { return g_stripedReads.load(std::memory_order_relaxed); }

int64_t JpegFileStruct::StripedRetries() { return g_stripedRetries.load(std::memory_order_relaxed); }

struct JpegFileStruct::ReadProgress
{
    std::optional<DataStorage::ProgressRangeGuard> range;
    // Rows stepped so far (all on the reading thread, the stripes' too).
    int stepped = 0;
    // Rows this attempt does not step: those an earlier one stepped.
    int skip = 0;
    // Set by an attempt that decodes in stripes.
    bool striped = false;
};

void JpegFileStruct::RestartAtHeader()
{
    m_source->StopReadAhead();
    RunGuarded([](JpegFileStruct* s, void*) { jpeg_abort_decompress(s->m_decompress.get()); }, nullptr);
    m_source->ClearStores();
    const QuietScope quiet(m_error, true);
    ReadHeader(m_requireImage);
    m_dataEndedEarly = false;
}

void JpegFileStruct::ReadScanlines(PixelPlane& plane, int scaleDenominator, bool withAlpha, uint16_t orientation,
                                   DataStorage::ProgressData* progress, PlaneRowsProgress* rowsOut)
{
    if (!m_decompress)
        throw FileFormatError(Tr("Read error!"));
    jpeg_decompress_struct& d = *m_decompress;

    // Checked before libjpeg allocates its row buffers and before the plane
    // is made: the header alone may claim 65535 x 65535.
    const int64_t pixels = int64_t(d.image_width) * int64_t(d.image_height);
    if (pixels > ReaderLimits::Default().maxPixels)
        throw FileFormatError(Tr("[Frame header] image of %1 x %2 pixels exceeds the reader's limit")
                                  .arg(d.image_width)
                                  .arg(d.image_height));

    const int model = ModelOfSpace(d.out_color_space);
    if (model == kModelOther)
        throw FileFormatError(Tr("Unsupported color space!"));

    const ReaderLimits& limits = ReaderLimits::Default();
    // A frame claimed by a few hundred bytes fails here, before libjpeg
    // allocates its rows and before the plane is made.
    if (m_source->Size() > 0 && !m_source->hitEnd &&
        ScanDataBytes() * 8 * limits.jpegScanDataDivisor < MinimumScanBits())
        throw TooLittleData(d, m_source->Size());
    if (const int64_t dataBytes = m_source->Size(); dataBytes > 0) {
        const int64_t plausible = int64_t(limits.baseLibraryMemory) +
                                  std::min<int64_t>(dataBytes, int64_t(1) << 40) * limits.libraryBytesPerDataByte;
        d.mem->max_memory_to_use = long(std::min<int64_t>(plausible, limits.maxLibraryMemory));
    }
    ReadProgress run;
    bool done = false;
    try {
        done = DecodePicture(plane, scaleDenominator, withAlpha, orientation, progress, rowsOut, run, true);
    } catch (const FileFormatError&) {
        // A striped attempt that failed is decoded again on the serial
        // road, which gives the failure (or the picture) of its own; a
        // cancel ends the read.
        if (!run.striped || DataStorage::ProgressData::IsCanceled(progress))
            throw;
    }
    if (done)
        return;
    g_stripedRetries.fetch_add(1, std::memory_order_relaxed);
    RestartAtHeader();
    run.skip = run.stepped;
    run.striped = false;
    // The attempt left its plane (rows it reported are those of the serial
    // road, see stripedFinal); the caller takes the rest from the loaded
    // plane.
    DecodePicture(plane, scaleDenominator, withAlpha, orientation, progress, nullptr, run, false);
}

bool JpegFileStruct::DecodePicture(PixelPlane& plane, int scaleDenominator, bool withAlpha, uint16_t orientation,
                                   DataStorage::ProgressData* progress, PlaneRowsProgress* rowsOut, ReadProgress& run,
                                   bool tryStripes)
{
    jpeg_decompress_struct& d = *m_decompress;
    const int model = ModelOfSpace(d.out_color_space);
    if (scaleDenominator != 2 && scaleDenominator != 4 && scaleDenominator != 8)
        scaleDenominator = 1;
    d.scale_num = 1;
    d.scale_denom = unsigned(scaleDenominator);
    // The output size, as libjpeg rounds a scaled frame (up).
    const int64_t outPixels = ((int64_t(d.image_width) + scaleDenominator - 1) / scaleDenominator) *
                              ((int64_t(d.image_height) + scaleDenominator - 1) / scaleDenominator);
    const bool onPool = outPixels > PoolFromPixels();
    const long warningsBefore = d.err->num_warnings;
    // Whether the stripes may read the data (taken before the read-ahead
    // below reads the device on another thread), and how many bits the
    // scan's data gives each block (for the stripes' heights).
    JpegStripeBytes stripeBytes;
    const bool stripeSource = tryStripes && onPool && outPixels > StripesFromPixels() && warningsBefore == 0 &&
                              !m_source->hitEnd && m_source->StripeBytes(stripeBytes);
    const int64_t scanBytes = stripeSource ? ScanDataBytes() : 0;
    // A large file of a picture that takes the pool's road has its coded
    // data read a chunk ahead on the pool (a progressive file is read whole
    // by the start already). The source is
    // back to reading on this thread, where it would stand without, before
    // the end of the image is read and on every exit.
    struct ReadAheadScope
    {
        MyJpegSourceMgr* source;
        ~ReadAheadScope() { source->StopReadAhead(); }
    } readAhead{m_source.get()};
    constexpr int64_t kReadAheadFrom = int64_t(2) << 20;
    if (onPool && m_source->Size() >= kReadAheadFrom)
        m_source->StartReadAhead();
    // A 4:2:0, 4:2:2 or 4:4:4 YCbCr picture on the pool's road: libjpeg
    // decodes the samples only (raw data), and the chroma widening and the
    // colour conversion run with the moves on the pool, with libjpeg's
    // arithmetic (JpegYcc.h). libjpeg widens chroma rows of fewer than
    // three samples otherwise, so pictures that narrow keep libjpeg's
    // colour output.
    const auto sampling = [&d](int c, int h, int v) {
        return d.comp_info[c].h_samp_factor == h && d.comp_info[c].v_samp_factor == v;
    };
    const bool chroma11 = d.num_components == 3 && sampling(1, 1, 1) && sampling(2, 1, 1);
    const bool halvedAcross = chroma11 && (sampling(0, 2, 2) || sampling(0, 2, 1));
    const YccSampling yccSampling = !chroma11           ? YccSampling::k444
                                    : sampling(0, 2, 2) ? YccSampling::k420
                                    : sampling(0, 2, 1) ? YccSampling::k422
                                                        : YccSampling::k444;
    const bool ycc = onPool && scaleDenominator == 1 && int64_t(d.image_height) > 2 * kStripRows && chroma11 &&
                     d.jpeg_color_space == JCS_YCbCr && d.out_color_space == JCS_RGB && d.data_precision == 8 &&
                     d.do_fancy_upsampling && !d.CCIR601_sampling &&
                     (halvedAcross ? (d.image_width + 1) / 2 >= 3 : sampling(0, 1, 1));
    // A gray picture is read as raw samples (on either road): libjpeg then
    // writes its inverse transform's rows straight into the band, where its
    // gray output copies every row once more. One row of blocks a call
    // (8 rows), rows padded to whole blocks.
    const bool grayRaw = scaleDenominator == 1 && d.num_components == 1 && d.jpeg_color_space == JCS_GRAYSCALE &&
                         d.out_color_space == JCS_GRAYSCALE && d.data_precision == 8 && sampling(0, 1, 1);
    // A large gray picture is decoded in stripes at once (JpegStripes.h):
    // those of the pool and this decompressor's, the last. A single scan
    // only (a progressive file's skip would read its whole coefficient
    // store again), Huffman coded.
    std::vector<int> starts;
    if (stripeSource && grayRaw && !d.arith_code && !d.progressive_mode) {
        bool multipleScans = true;
        Guarded(
            [](JpegFileStruct* s, void* p) { *static_cast<bool*>(p) = jpeg_has_multiple_scans(s->m_decompress.get()); },
            &multipleScans);
        // A count set by a test is cut as asked; the automatic one adds a
        // stripe only where it pays (JpegStripeStarts) and where a
        // processor is free for it.
        const int count =
            StripeCount() > 0
                ? StripeCount()
                : std::min({kStripes, Zorpa::JobsPool::instance().ThreadCount(), 1 + JpegIdleProcessors()});
        const double blocks = double(d.comp_info[0].width_in_blocks) * double(d.comp_info[0].height_in_blocks);
        if (!multipleScans && count > 1 && blocks > 0)
            starts = JpegStripeStarts(int(d.image_height), count, JpegStripeCostsFor(double(scanBytes) * 8.0 / blocks),
                                      StripeCount() > 0 ? 0.0 : kStripeGain);
    }
    const bool striped = starts.size() >= 2;
    run.striped = striped;
    // libjpeg skips rows of scanline output only, so the striped road reads
    // its last stripe's rows that way (the same bytes for gray: no colour
    // conversion).
    const bool rawGray = grayRaw && !striped;
    // An attempt in stripes shows no message: it is thrown away on any.
    const QuietScope quiet(m_error, striped);
    d.raw_data_out = ycc || rawGray ? TRUE : FALSE;
    try {
        Guarded([](JpegFileStruct* s, void*) { jpeg_start_decompress(s->m_decompress.get()); }, nullptr);
    } catch (const FileFormatError&) {
        // libjpeg asks for backing store when its memory ceiling is reached.
        if (m_error.mgr.msg_code != JERR_NO_BACKING_STORE)
            throw;
        throw TooLittleData(d, m_source->Size());
    }

    const int width = int(d.output_width);
    const int height = int(d.output_height);
    const int components = d.output_components;
    // One range for every attempt; rows an earlier attempt stepped are not
    // stepped again, so the progress rises once to the end.
    if (!run.range) {
        run.range.emplace(progress);
        if (progress)
            progress->SetTotal(height);
    }
    int rowsSeen = 0;
    const auto stepRows = [&](int count) {
        for (int i = 0; progress && i < count; ++i) {
            ThrowIfCanceled(progress);
            if (++rowsSeen > run.skip) {
                progress->Step();
                ++run.stepped;
            }
        }
    };

    uint32_t mask = model == kModelGray ? kSetGray : model == kModelRGB ? kSetRGB : kSetCMYK;
    if (withAlpha)
        mask |= kSetAlpha;
    CheckPlaneBytes(ReaderLimits::Default(), "Frame header", mask, kType8, width, height);
    constexpr int kTile = DataStorage::DataChannel::kTileSize;
    const size_t bandBlocks = size_t((width + kTile - 1) / kTile) * size_t(components);
    const int bandsTotal = (height + kStripRows - 1) / kStripRows;
    // Where the moves run on this thread, the tile memory of the band at
    // row y0 and a few below is committed as they take it, in one call
    // where it reaches that far (from the first block on: the alpha
    // channel's uniform tile takes one).
    auto expectFrom = [&](int y0) {
        if (onPool)
            return;
        constexpr int kDueBands = 8;
        const int bandsLeft = bandsTotal - y0 / kStripRows;
        DataStorage::ExpectTileBlocks(DataStorage::DataChannel::kTileElements,
                                      size_t(std::min(kDueBands, bandsLeft)) * bandBlocks *
                                          DataStorage::DataChannel::kTileElements);
    };
    // The figure ends with the read, on every exit: a read that fails
    // midway leaves no blocks due behind it for the next writer.
    struct ExpectScope
    {
        bool standing;
        void End() noexcept
        {
            if (standing)
                DataStorage::ExpectTileBlocks(DataStorage::DataChannel::kTileElements, 0);
            standing = false;
        }
        ~ExpectScope() { End(); }
    } expectScope{!onPool};
    expectFrom(0);
    PixelPlane fresh(mask, kType8, QSize(width, height));
    // The alpha channel first (uniform tiles, no memory), so that every row
    // reported final below is whole.
    if (withAlpha) {
        const uint8_t opaque = 255;
        fresh.FillRect(fresh.Bounds(), &opaque,
                       PixelFormat(std::vector<int>{DataStorage::kChannelAlpha}, DataStorage::kChannelU8));
    }
    // The stripes on the pool, from the top; each moves its rows into its own
    // tiles (whole tile rows). Waited for on every exit, stopped first.
    const int poolStripes = striped ? int(starts.size()) - 1 : 0;
    std::atomic<bool> stopStripes{false};
    std::unique_ptr<JpegStripeTask[]> tasks(poolStripes > 0 ? new JpegStripeTask[size_t(poolStripes)] : nullptr);
    std::unique_ptr<Zorpa::PendingJob[]> stripeJobs(poolStripes > 0 ? new Zorpa::PendingJob[size_t(poolStripes)]
                                                                    : nullptr);
    struct StopScope
    {
        std::atomic<bool>& stop;
        ~StopScope() { stop.store(true, std::memory_order_release); }
    } stopScope{stopStripes};
    for (int k = 0; k < poolStripes; ++k) {
        JpegStripeTask& t = tasks[size_t(k)];
        t.bytes = stripeBytes;
        t.first = starts[size_t(k)];
        t.end = starts[size_t(k) + 1];
        t.width = width;
        t.height = height;
        t.raw = k == 0;
        t.maxMemory = d.mem->max_memory_to_use;
        t.plane = &fresh;
        t.progress = progress;
        t.stop = &stopStripes;
        stripeJobs[size_t(k)].Start([&t] { DecodeJpegStripe(t); });
    }
    // The stripes' rows moved so far are stepped here, so that one thread
    // steps the progress (it rises as on the serial road).
    int stripeRowsStepped = 0;
    const auto stepStripes = [&] {
        int rows = 0;
        for (int k = 0; k < poolStripes; ++k)
            rows += tasks[size_t(k)].rowsDone.load(std::memory_order_acquire);
        if (rows > stripeRowsStepped) {
            const int count = rows - stripeRowsStepped;
            stripeRowsStepped = rows;
            stepRows(count);
        }
    };
    // Rows final on the striped road: the first stripe decodes from the top
    // as the serial road does, so its rows are final as they move; a later
    // stripe's once it ended clean (its decoder then read every byte above
    // its end without a message); this decompressor's while it met none.
    const auto stripedFinal = [&](int rows) {
        int final = tasks[0].rowsDone.load(std::memory_order_acquire);
        for (int k = 0; k < poolStripes; ++k) {
            if (!tasks[size_t(k)].clean.load(std::memory_order_acquire))
                return k == 0 ? final : tasks[size_t(k)].first;
        }
        return d.err->num_warnings == warningsBefore ? std::max(starts.back(), rows) : starts.back();
    };
    // Rows are reported final as their bands' moves end, in band order, when
    // the picture is not turned afterwards. The listener leaves the plane
    // before it changes or goes away (declared after it, so this runs first
    // on an exception's way out too).
    if (orientation >= 2 && orientation <= 8)
        rowsOut = nullptr;
    struct RowsScope
    {
        PlaneRowsProgress* out;
        void Leave()
        {
            if (out)
                out->PlaneLeft();
            out = nullptr;
        }
        ~RowsScope() { Leave(); }
    } rowsScope{rowsOut};
    int rowsFinal = 0;
    auto reportRows = [&](int rows) {
        if (rowsOut && striped)
            rows = stripedFinal(rows);
        if (rowsOut && rows > rowsFinal) {
            rowsFinal = rows;
            rowsOut->RowsFinal(fresh, rows);
        }
    };
    static const int kGray[] = {DataStorage::kChannelGray};
    static const int kRgb[] = {DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue};
    static const int kCmyk[] = {DataStorage::kChannelCyan, DataStorage::kChannelMagenta, DataStorage::kChannelYellow,
                                DataStorage::kChannelBlack};
    const int* ids = model == kModelGray ? kGray : model == kModelRGB ? kRgb : kCmyk;

    // A ring of bands: while libjpeg decodes into one, the others move into
    // the plane's tiles on the job pool (for a large image that move, which
    // also touches the plane's fresh memory, costs about as much as the
    // decode). Bands are whole tile rows, so the moves of different bands
    // write different tiles and may run side by side; a band is decoded
    // into again only after its last move ended. The waiters below keep the
    // bands alive until every move ended, on every exit. A picture of two
    // bands or fewer, or one below PoolFromPixels(), has one band, moved on
    // this thread, and its tile memory is committed here as the moves take
    // it.
    constexpr int kRing = 3;
    // The raw gray rows are whole blocks wide (libjpeg writes the padding
    // columns of the last block too).
    const size_t rowBytes =
        rawGray ? size_t(d.comp_info[0].width_in_blocks) * DCTSIZE : size_t(width) * size_t(components);
    const bool cmyk = model == kModelCMYK;
    const int ring = onPool && height > 2 * kStripRows ? kRing : 1;
    // Uninitialised: libjpeg fills every row it returns, and only those
    // rows are moved.
    // One block for the whole ring (one mapping to make and to give back).
    const size_t bandBytes = rowBytes * kStripRows;
    std::unique_ptr<uint8_t[]> ringBlock(ycc ? nullptr : new uint8_t[bandBytes * size_t(ring)]);
    uint8_t* bands[kRing] = {};
    JSAMPROW rows[kRing][kStripRows];
    for (int b = 0; b < ring; ++b) {
        if (ycc)
            break; // the raw road has a ring of its own
        bands[b] = ringBlock.get() + bandBytes * size_t(b);
        for (int i = 0; i < kStripRows; ++i)
            rows[b][i] = bands[b] + rowBytes * size_t(i);
    }
    auto move = [&fresh, ids, components, rowBytes, cmyk](uint8_t* band, int y0, int count) {
        if (cmyk) {
            // CMYK JPEG data is stored inverted (the Adobe convention).
            for (size_t i = 0, n = rowBytes * size_t(count); i < n; ++i)
                band[i] = uint8_t(255 - band[i]);
        }
        BandToPlane(fresh, ids, components, y0, count, band, rowBytes);
    };
    // Fresh tile memory for the bands below the one decoding is committed
    // on the pool meanwhile, a few bands ahead and only as rows arrive. Its
    // waits come after the moves' (declared first, so destroyed last).
    DataStorage::TileBlocksAhead ahead(DataStorage::DataChannel::kTileElements);
    // The move of each band runs as a job of the process's pool; bandEnd
    // is the row below the band a slot moves.
    Zorpa::PendingJob moving[kRing];
    int bandEnd[kRing] = {};

    struct Args
    {
        JSAMPROW* rows;
        JDIMENSION wanted;
        JDIMENSION got;
        bool raw;
    };
    // The raw road's ring: luma rows of a band (64 output rows) and its
    // chroma rows, at 4:2:0 with one row of context on each side (slot i
    // is chroma row 32 b - 1 + i of band b; slots 1 .. 32 are decoded into
    // it, slot 0 is copied from the band above, slot 33 from the band
    // below; at 4:2:2 and 4:4:4 slot i is the band's row i). A band's move
    // starts once the band below it has decoded its first rows (or the
    // picture ended). Each band moves as two jobs (the left and the right
    // half of its tile columns), and four slots keep up to three bands in
    // flight: the moves carry the conversion and meet the fresh tile
    // memory, and a decoder that finds a move not yet taken by a worker
    // when it needs the slot runs it itself. (Eight slots were slower: the
    // decoder's stores into a ring of 4.7 MB at 4:2:0 and 9.2 MB at 4:4:4
    // missed the cache more.)
    constexpr int kYccRing = 4;
    const bool halvedDown = yccSampling == YccSampling::k420;
    const int chromaContext = halvedDown ? 1 : 0;
    const int chromaSlots = halvedDown ? kStripRows / 2 + 2 : kStripRows;
    // libjpeg's raw reads give one row of blocks of every component a call:
    // 16 luma rows and 8 chroma rows at 4:2:0, 8 and 8 otherwise.
    const int rawRows = halvedDown ? 16 : 8;
    const auto paddedWidth = [&d](int c) {
        const jpeg_component_info& info = d.comp_info[c];
        return size_t((info.width_in_blocks + JDIMENSION(info.h_samp_factor) - 1) / JDIMENSION(info.h_samp_factor) *
                      JDIMENSION(info.h_samp_factor)) *
               DCTSIZE;
    };
    const size_t lumaStride = ycc ? paddedWidth(0) : 0;
    const size_t chromaStride = ycc ? paddedWidth(1) : 0;
    std::unique_ptr<uint8_t[]> yccBands;
    JSAMPROW lumaRows[kYccRing][kStripRows] = {};
    JSAMPROW chromaRows[kYccRing][2][kStripRows] = {};
    if (ycc) {
        const size_t slotBytes = lumaStride * kStripRows + 2 * chromaStride * size_t(chromaSlots);
        yccBands.reset(new uint8_t[slotBytes * kYccRing]);
        for (int b = 0; b < kYccRing; ++b) {
            uint8_t* base = yccBands.get() + slotBytes * size_t(b);
            for (int i = 0; i < kStripRows; ++i)
                lumaRows[b][i] = base + lumaStride * size_t(i);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < chromaSlots; ++i)
                    chromaRows[b][c][i] =
                        base + lumaStride * kStripRows + chromaStride * (size_t(c) * size_t(chromaSlots) + size_t(i));
        }
    }
    const int chromaHeight = ycc ? int(d.comp_info[1].downsampled_height) : 0;
    const int chromaWidth = ycc ? int(d.comp_info[1].downsampled_width) : 0;
    // Declared after the ring they read: waited for before it goes.
    Zorpa::PendingJob yccMoving[kYccRing][2];
    int yccEnd[kYccRing] = {};
    auto startYcc = [&](int band) {
        const int slot = band % kYccRing;
        const int y0 = band * kStripRows;
        const int count = std::min(kStripRows, height - y0);
        yccEnd[slot] = y0 + count;
        const uint8_t* const* luma = lumaRows[slot];
        const uint8_t* const* cb = chromaRows[slot][0];
        const uint8_t* const* cr = chromaRows[slot][1];
        const int chromaFirst = halvedDown ? band * (kStripRows / 2) - 1 : y0;
        const int tilesX = (width + DataStorage::DataChannel::kTileSize - 1) / DataStorage::DataChannel::kTileSize;
        for (int half = 0; half < 2; ++half) {
            const int tx0 = half == 0 ? 0 : tilesX / 2;
            const int tx1 = half == 0 ? tilesX / 2 : tilesX;
            yccMoving[slot][half].Start(
                [&fresh, y0, count, luma, cb, cr, chromaFirst, chromaHeight, chromaWidth, yccSampling, tx0, tx1] {
                    YccBandToPlane(fresh, y0, count, luma, cb, cr, chromaFirst, chromaHeight, chromaWidth, yccSampling,
                                   tx0, tx1);
                });
        }
    };

    int current = 0;
    m_dataEndedEarly = false;
    for (int band = 0; ycc && d.output_scanline < d.output_height; ++band) {
        const int slot = band % kYccRing;
        const int y0 = int(d.output_scanline);
        yccMoving[slot][0].Finish();
        yccMoving[slot][1].Finish();
        reportRows(yccEnd[slot]);
        struct RawArgs
        {
            JSAMPARRAY planes[3];
            int reads; // the rows asked for, then the rows read
        };
        int rowsIn = 0;
        for (int k = 0; k < kStripRows / rawRows && d.output_scanline < d.output_height; ++k) {
            RawArgs args{{lumaRows[slot] + rawRows * k, chromaRows[slot][0] + chromaContext + 8 * k,
                          chromaRows[slot][1] + chromaContext + 8 * k},
                         rawRows};
            Guarded(
                [](JpegFileStruct* s, void* p) {
                    auto* a = static_cast<RawArgs*>(p);
                    a->reads = int(jpeg_read_raw_data(s->m_decompress.get(), a->planes, JDIMENSION(a->reads)));
                },
                &args);
            if (args.reads == 0)
                break; // only a suspending source answers 0; ours never suspends
            rowsIn = std::min(height, int(d.output_scanline)) - y0;
        }
        if (rowsIn <= 0) {
            if (band > 0)
                startYcc(band - 1);
            break;
        }
        // The context rows between this band and the one above, then the
        // one above moves.
        const size_t chromaBytes = size_t(chromaWidth);
        for (int c = 0; halvedDown && c < 2; ++c) {
            if (band > 0) {
                const int above = (band - 1) % kYccRing;
                std::memcpy(chromaRows[slot][c][0], chromaRows[above][c][chromaSlots - 2], chromaBytes);
                std::memcpy(chromaRows[above][c][chromaSlots - 1], chromaRows[slot][c][1], chromaBytes);
            } else {
                std::memcpy(chromaRows[slot][c][0], chromaRows[slot][c][1], chromaBytes);
            }
        }
        constexpr int kAheadBands = 8;
        const int bandsLeft = bandsTotal - y0 / kStripRows + 1;
        ahead.Ensure(size_t(std::min(kAheadBands, bandsLeft)) * bandBlocks * DataStorage::DataChannel::kTileElements);
        if (band > 0)
            startYcc(band - 1);
        if (d.output_scanline >= d.output_height)
            startYcc(band);
        stepRows(rowsIn);
    }
    for (auto& slotJobs : yccMoving)
        for (Zorpa::PendingJob& m : slotJobs)
            m.Finish();
    // The fresh pages of the ring's other bands come in on the pool while
    // libjpeg decodes into the first (one written byte a page; libjpeg
    // overwrites them), instead of faulting in under libjpeg's stores on
    // this thread. Each is waited for before its band is decoded into.
    for (int b = 1; !ycc && b < ring; ++b) {
        uint8_t* band = bands[b];
        const size_t bytes = bandBytes;
        moving[b].Start([band, bytes] {
            constexpr size_t kPage = 4096;
            for (size_t i = 0; i < bytes; i += kPage)
                band[i] = 0;
        });
    }
    // The last stripe: libjpeg entropy-decodes the rows above it without
    // their inverse transform, a few tile rows a call.
    while (striped && int(d.output_scanline) < starts.back()) {
        reportRows(0);
        stepStripes();
        ThrowIfCanceled(progress);
        const int before = int(d.output_scanline);
        JDIMENSION count = JDIMENSION(std::min(256, starts.back() - before));
        Guarded(
            [](JpegFileStruct* s, void* p) {
                auto* n = static_cast<JDIMENSION*>(p);
                *n = jpeg_skip_scanlines(s->m_decompress.get(), *n);
            },
            &count);
        if (int(d.output_scanline) != before + int(count) || count == 0)
            return false;
    }
    while (!ycc && d.output_scanline < d.output_height) {
        const int y0 = int(d.output_scanline);
        moving[current].Finish();     // the band's last rows are in the plane (or their error comes here)
        reportRows(bandEnd[current]); // the bands before it ended earlier
        Args args{rows[current], JDIMENSION(std::min(kStripRows, height - y0)), 0, rawGray};
        Guarded(
            [](JpegFileStruct* s, void* p) {
                auto* a = static_cast<Args*>(p);
                jpeg_decompress_struct* d = s->m_decompress.get();
                while (a->got < a->wanted) {
                    JDIMENSION n = 0;
                    if (a->raw) {
                        // Whole rows of blocks: the last one of the picture
                        // counts the rows below its end as read.
                        JSAMPARRAY planes[1] = {a->rows + a->got};
                        n = std::min(jpeg_read_raw_data(d, planes, DCTSIZE), a->wanted - a->got);
                    } else {
                        n = jpeg_read_scanlines(d, a->rows + a->got, a->wanted - a->got);
                    }
                    if (n == 0)
                        break; // only a suspending source answers 0; ours never suspends
                    a->got += n;
                }
            },
            &args);
        if (args.got == 0)
            break;
        uint8_t* band = bands[current];
        if (ring > 1) {
            // Bands not yet in the plane: this one, the one moving before it
            // and a few more below.
            constexpr int kAheadBands = 8;
            const int bandsLeft = bandsTotal - y0 / kStripRows + 1;
            ahead.Ensure(size_t(std::min(kAheadBands, bandsLeft)) * bandBlocks *
                         DataStorage::DataChannel::kTileElements);
            const int count = int(args.got);
            bandEnd[current] = y0 + count;
            moving[current].Start([&move, band, y0, count] { move(band, y0, count); });
            current = (current + 1) % ring;
        } else {
            expectFrom(y0);
            move(band, y0, int(args.got));
            reportRows(y0 + int(args.got));
        }
        stepRows(int(args.got));
        if (striped)
            stepStripes();
    }
    for (Zorpa::PendingJob& m : moving)
        m.Finish();
    if (striped) {
        for (int k = 0; k < poolStripes; ++k)
            stripeJobs[size_t(k)].Finish();
        stepStripes();
        ThrowIfCanceled(progress);
        bool clean = d.err->num_warnings == warningsBefore && !m_source->hitEnd && d.output_scanline >= d.output_height;
        for (int k = 0; k < poolStripes; ++k)
            clean = clean && tasks[size_t(k)].clean.load(std::memory_order_acquire);
        if (!clean)
            return false;
    }
    // (The raw road counts whole groups of 16 or 8 rows, the last one past the
    // picture's end.)
    reportRows(std::min(int(d.output_scanline), height));
    m_source->StopReadAhead();
    // The source ran dry and libjpeg warned about the end-of-image marker
    // our source put there in the middle of the coded data; or, in a
    // progressive file, that marker came between two scans (no warning
    // then) before every coefficient had its last bit: the picture is
    // coarser than the file's.
    m_dataEndedEarly = m_source->hitEnd && (d.err->num_warnings > warningsBefore || ScansEndedEarly(d));

    expectScope.End();
    Guarded([](JpegFileStruct* s, void*) { jpeg_finish_decompress(s->m_decompress.get()); }, nullptr);
    // A message at the end of the data: shown by the serial road.
    if (striped && d.err->num_warnings != warningsBefore)
        return false;
    rowsScope.Leave();
    ApplyOrientation(fresh, orientation);
    plane.Swap(fresh);
    if (striped)
        g_stripedReads.fetch_add(1, std::memory_order_relaxed);
    return true;
}

// ------------------------------------------------------------ writing

void JpegFileStruct::SetDefaults()
{
    if (!m_compress)
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    Guarded([](JpegFileStruct* s, void*) { jpeg_set_defaults(s->m_compress.get()); }, nullptr);
}

void JpegFileStruct::SetQuality(int quality)
{
    if (!m_compress)
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    int q = std::clamp(quality, 0, 100);
    Guarded([](JpegFileStruct* s, void* p) { jpeg_set_quality(s->m_compress.get(), *static_cast<int*>(p), TRUE); }, &q);
    if (m_compress->num_components > 0 && m_compress->comp_info) {
        m_compress->comp_info[0].h_samp_factor = 1;
        m_compress->comp_info[0].v_samp_factor = 1;
    }
}

void JpegFileStruct::StartCompress(bool writeAllTables)
{
    if (!m_compress)
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    boolean all = writeAllTables ? TRUE : FALSE;
    Guarded([](JpegFileStruct* s, void* p) { jpeg_start_compress(s->m_compress.get(), *static_cast<boolean*>(p)); },
            &all);
}

uint32_t JpegFileStruct::WriteScanlines(uint8_t** rows, uint32_t count)
{
    if (!m_compress)
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    struct Args
    {
        JSAMPARRAY rows;
        JDIMENSION count;
        JDIMENSION written;
    } args{rows, count, 0};
    Guarded(
        [](JpegFileStruct* s, void* p) {
            auto* a = static_cast<Args*>(p);
            while (a->written < a->count) {
                const JDIMENSION n =
                    jpeg_write_scanlines(s->m_compress.get(), a->rows + a->written, a->count - a->written);
                if (n == 0)
                    break; // all rows of the image written
                a->written += n;
            }
        },
        &args);
    return args.written;
}

void JpegFileStruct::FinishCompress()
{
    if (!m_compress)
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    Guarded([](JpegFileStruct* s, void*) { jpeg_finish_compress(s->m_compress.get()); }, nullptr);
}

void JpegFileStruct::WriteMarker(int marker, const uint8_t* data, uint32_t size)
{
    if (!m_compress)
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    struct Args
    {
        int marker;
        const uint8_t* data;
        uint32_t size;
    } args{marker, data, size};
    Guarded(
        [](JpegFileStruct* s, void* p) {
            auto* a = static_cast<Args*>(p);
            jpeg_write_marker(s->m_compress.get(), a->marker, a->data, a->size);
        },
        &args);
}

} // namespace Zorpa::Document::FileFormat
