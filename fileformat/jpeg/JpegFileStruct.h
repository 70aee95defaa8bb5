// The one object through which the program decodes and encodes JPEG data:
// a libjpeg decompress or compress object with source and destination
// managers of our own, the metadata markers it collects on reading, and the
// scanline loops into and out of pixel planes. The JPEG format uses it for
// files; other formats use it for JPEG data inside their own streams
// (EXIF thumbnails, TIFF strips, PSD thumbnails, native blocks) through the
// stream-and-offset constructor or over a QBuffer.
//
// Errors. libjpeg reports a fatal error by calling the error manager's
// error_exit, which must not return. C++ exceptions cannot travel through
// libjpeg's C frames, so every call into libjpeg goes through Guarded(): it
// arms a jump target with setjmp in a frame that holds no object with a
// destructor, calls libjpeg, and when error_exit has jumped back it throws
// FileFormatError with libjpeg's own message from the C++ side. Our
// callbacks that libjpeg calls (source, destination, marker processors,
// message output) catch everything themselves and hold no C++ object with a
// destructor when they leave by the error exit. Callers therefore use the
// members below and never call libjpeg on the objects directly; they may
// set fields of the compress object (CompressInfo()) between calls.
//
// Hostile input: the frame size is checked against ReaderLimits before a
// decode allocates anything; marker payloads are at most 65533 bytes each
// and the stores they fill are capped.
#pragma once

#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/ReaderLimits.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

class QIODevice;

namespace Zorpa::DataStorage {
class PixelPlane;
struct ThumbnailRows;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

struct JpegReadAhead;
struct JpegStripeBytes;
class PlaneRowsProgress;

// The source of a decompress object: libjpeg's record, a 64 KiB buffer
// and the stores the marker processors fill.
class MyJpegSourceMgr
{
public:
    // libjpeg's fast Huffman decoder runs only while the buffer holds at
    // least 512 bytes per block of an MCU (3 KiB for 4:2:0 colour); with a
    // buffer of 4 KiB most of the data would go through its slow road.
    static constexpr int kBufferSize = 65536;

    MyJpegSourceMgr();
    virtual ~MyJpegSourceMgr();
    MyJpegSourceMgr(const MyJpegSourceMgr&) = delete;
    MyJpegSourceMgr& operator=(const MyJpegSourceMgr&) = delete;

    // Positions relative to the first byte of the JPEG data. None throws.
    virtual bool Seek(int64_t position) = 0;
    virtual int64_t Pos() = 0;
    // The count read; 0 or negative at the end or on an error.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual bool GetChar(uint8_t& byte) = 0;
    // Bytes of JPEG data the source holds in all (0 when unknown).
    virtual int64_t Size() = 0;
    // Whether Read may run on another thread while the decoding one waits
    // (and Seek may go back over what it read).
    virtual bool CanReadAhead() { return false; }
    // The whole data for other decompressors reading it at the same time
    // (the stripes of a large gray picture, JpegStripes.h): false where the
    // source has no such form.
    virtual bool StripeBytes(JpegStripeBytes& bytes);

    // Read-ahead for the scan of a large file: while libjpeg reads one
    // chunk of 1 MiB, the next is read on the job pool. Stop waits for the
    // read, then puts the source where it would stand without read-ahead
    // (the device right after the bytes libjpeg holds, which are read
    // again). Neither throws; Stop must come before the source goes.
    void StartReadAhead() noexcept;
    void StopReadAhead() noexcept;
    // The next chunk for FillInputBuffer while read-ahead runs: false when
    // it does not run; count is 0 or less at the end of the data.
    bool TakeReadAhead(int64_t& count) noexcept;

    jpeg_source_mgr pub;
    uint8_t buffer[kBufferSize];
    // Set when the data ran out and a fake end-of-image marker was given.
    bool hitEnd = false;

    // Marker stores (see JpegMarkers.cpp), and their emptying before a
    // header is read again.
    void ClearStores();
    std::vector<QByteArray> iccSegments; // index = sequence number - 1
    int64_t iccBytes = 0;
    QByteArray exif; // after "Exif\0\0"
    QStringList comments;
    QByteArray iptc;
    QByteArray xmp; // after the XMP identifier and its zero byte

private:
    std::unique_ptr<JpegReadAhead> m_ahead;
};

// Reads a QIODevice.
class FileJpegSourceMgr final : public MyJpegSourceMgr
{
public:
    explicit FileJpegSourceMgr(QIODevice* device) : m_device(device) {}
    bool Seek(int64_t position) override;
    int64_t Pos() override;
    int64_t Read(void* buffer, int64_t count) override;
    bool GetChar(uint8_t& byte) override;
    int64_t Size() override { return m_device->isSequential() ? 0 : m_device->size(); }
    bool CanReadAhead() override { return m_device && !m_device->isSequential(); }
    // A buffer device's bytes, or a local file's descriptor.
    bool StripeBytes(JpegStripeBytes& bytes) override;

private:
    QIODevice* m_device;
};

// Reads another stream from a base offset on.
class ExternalJpegSourceMgr final : public MyJpegSourceMgr
{
public:
    ExternalJpegSourceMgr(BaseReadWrite* stream, uint32_t base) : m_stream(stream), m_base(base) {}
    bool Seek(int64_t position) override;
    int64_t Pos() override;
    int64_t Read(void* buffer, int64_t count) override;
    bool GetChar(uint8_t& byte) override;
    int64_t Size() override
    {
        const int64_t all = m_stream->Size();
        return all > int64_t(m_base) ? all - int64_t(m_base) : 0;
    }

private:
    BaseReadWrite* m_stream;
    uint32_t m_base;
};

class JpegFileStruct : public BaseReadWrite
{
public:
    // Reading JPEG data inside another stream, from offset on (the stream is
    // not owned and must outlive this object).
    JpegFileStruct(BaseReadWrite* stream, uint32_t offset);
    // Writing to a device.
    explicit JpegFileStruct(QIODevice* device);
    // Reading a device from its start; the integer has no effect. A null
    // device throws "Can not create JpegFileStruct!".
    JpegFileStruct(QIODevice* device, int unused);
    // Releases the libjpeg objects; never throws and flushes nothing.
    ~JpegFileStruct() override;
    JpegFileStruct(const JpegFileStruct&) = delete;
    JpegFileStruct& operator=(const JpegFileStruct&) = delete;

    bool IsReader() const { return m_decompress != nullptr; }

    // --- BaseReadWrite, reading modes: through the source manager
    int64_t Pos() override;
    bool Seek(int64_t position) override;
    uint8_t ReadByte() override;

    // --- reading
    // Installs the APP2 processor (keepIcc) and the APP1, COM and APP13
    // processors (keepMeta), then reads the header with keepIcc as libjpeg's
    // require-image flag. Returns libjpeg's result (1 header complete, 2
    // tables only). Throws libjpeg's message.
    int SaveMarkers(bool keepIcc, bool keepMeta);
    // The header read with no processors installed.
    int ReadHeader(bool requireImage);
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    int NumComponents() const;
    // The colour model (1 gray, 2 RGB, 3 CMYK, 0 other) libjpeg decodes to.
    int OutputColorModel() const;
    // Bits of entropy-coded data the smallest complete scan of the frame
    // read by the last header takes, 0 before a frame header: every 8 x 8
    // block of every component (after subsampling) costs at least 2 bits of
    // a sequential Huffman scan (a DC code and an end-of-block code, each at
    // least 1 bit), 1 bit of a progressive image's first DC scan, and more
    // than 1/65536 bit for each of those binary decisions with arithmetic
    // coding (its smallest probability estimate is 1/65536 of the interval).
    int64_t MinimumScanBits() const;
    // Bytes from the first scan's entropy-coded data to the end of the
    // source, read after a header; 0 when the source size is unknown.
    int64_t ScanDataBytes() const;
    // Decodes the image at 1/scaleDenominator (1, 2, 4, 8) into plane (8-bit
    // channels, alpha 255 when withAlpha), then turns it by the EXIF
    // orientation. Throws libjpeg's message, "Unsupported color space!",
    // "Canceled by user" or the limit error. With rowsOut and a picture that
    // needs no turning, the rows are reported as they reach the plane (see
    // PlaneRowsProgress.h).
    void ReadScanlines(DataStorage::PixelPlane& plane, int scaleDenominator, bool withAlpha, uint16_t orientation,
                       DataStorage::ProgressData* progress, PlaneRowsProgress* rowsOut = nullptr);
    // Pictures of more pixels than this (after the scale) are decoded with
    // the job pool's help: their bands move into the plane, their tile
    // memory is committed and a large file's data is read ahead on the
    // pool. Smaller ones are decoded, moved and committed on the calling
    // thread alone: there the hand-overs (thread starts, wake-ups, and on a
    // busy machine a worker waiting for a processor while the decoder waits
    // for its band) cost more than the moves they take off the decoder.
    // Tests lower it to take the pool's road with small files; not for
    // changing while a decode runs.
    static int64_t& PoolFromPixels();
    static constexpr int64_t kPoolFromPixels = int64_t(4) << 20;
    // A single-scan 8-bit gray picture of more pixels than this, read at
    // full scale on the pool's road from a source that gives its whole data
    // (a file, a buffer), is decoded in stripes at once (JpegStripes.h):
    // up to StripeCount() stripes (0: up to kStripes, at most the pool's
    // thread count, each only where it pays; 1 or a pool of one thread:
    // none). Stripes paid at every size of the pool's road measured (5 MP
    // and up), so the two limits are the same. Tests change both; not for
    // changing while a decode runs.
    static int64_t& StripesFromPixels();
    static constexpr int64_t kStripesFromPixels = kPoolFromPixels;
    static int& StripeCount();
    static constexpr int kStripes = 4;
    // Reads of this process that decoded in stripes, and those of them that
    // were thrown away and decoded again on the serial road (for tests).
    static int64_t StripedReads();
    static int64_t StripedRetries();
    // After ReadScanlines: the file's data ended inside the picture (a cut
    // file), so libjpeg made up what it had no data for (grey below the cut
    // of a sequential file, a coarser picture of a progressive one).
    bool DataEndedEarly() const { return m_dataEndedEarly; }

    // --- metadata (JpegMarkers.cpp)
    bool GatherMetadata(const ContainerNode::ptr_t& root);
    void StoreStdInfo(const ContainerNode::ptr_t& root) const;
    void ReadDensity();
    bool ProfileFromExif(const ContainerNode::ptr_t& root, ProfilePtr& profile);
    bool ProfileFromApp2(ProfilePtr& profile);
    // The EXIF thumbnail of a tree GatherMetadata filled, decoded when it
    // has the main image's aspect orientation and a longer side of at least
    // minimumSize. Never throws.
    bool LoadExifThumbnail(const ContainerNode::ptr_t& root, DataStorage::PixelPlane& plane, int minimumSize,
                           DataStorage::ProgressData* progress);
    // The frame size, then the EXIF thumbnail's size when it has the same
    // aspect orientation.
    QList<QSize> GetExifThumbnailSizes(const ContainerNode::ptr_t& root);

    // --- writing (the caller sets image_width, image_height,
    // input_components and in_color_space on CompressInfo() first)
    jpeg_compress_struct& CompressInfo() { return *m_compress; }
    void SetDefaults();
    // jpeg_set_quality with force-baseline, then 1 x 1 sampling of the first
    // component (no chroma subsampling).
    void SetQuality(int quality);
    void StartCompress(bool writeAllTables);
    // Rows of input_components x image_width bytes.
    uint32_t WriteScanlines(uint8_t** rows, uint32_t count);
    void FinishCompress();
    // One marker with its payload (at most 65533 bytes, else libjpeg's
    // length error).
    void WriteMarker(int marker, const uint8_t* data, uint32_t size);
    void WriteExifMarker(const ContainerNode::ptr_t& ifd0, const ContainerNode::ptr_t& ifd1);
    void WriteExifTiff(const ContainerNode::ptr_t& ifd0, const ContainerNode::ptr_t& ifd1, BaseReadWrite& target);
    void WriteIptcMarker(const MetaDataPtr& meta);
    void WriteIccMarkers(const uint8_t* bytes, int64_t size);
    void WriteXmpMarker(const QByteArray& packet);

    // The source's marker stores (reading modes).
    const MyJpegSourceMgr* Source() const { return m_source.get(); }

    // --- fields the metadata operations fill
    double XResolution = 72.0;
    double YResolution = 72.0;
    int32_t ResolutionUnit = 2;
    uint16_t Orientation = 1;
    QString Model;
    QString Make;
    QString Author;
    QString Copyright;
    // The ICC bytes of the profile the last successful ProfileFromExif or
    // ProfileFromApp2 made, as the file holds them.
    QByteArray ProfileBytes;

    // The XMP identifier of APP1 (28 characters, without its zero byte).
    static const char kXmpId[];
    static constexpr int kXmpIdLength = 28;

    // --- libjpeg callbacks (public so that the C tables can name them)
    static void ErrorExit(j_common_ptr cinfo);
    static void OutputMessage(j_common_ptr cinfo);
    static void InitSource(j_decompress_ptr cinfo);
    static boolean FillInputBuffer(j_decompress_ptr cinfo);
    static void SkipInputData(j_decompress_ptr cinfo, long count);
    static void TermSource(j_decompress_ptr cinfo);
    static void InitDestination(j_compress_ptr cinfo);
    static boolean EmptyOutputBuffer(j_compress_ptr cinfo);
    static void TermDestination(j_compress_ptr cinfo);
    static boolean ReadApp1Marker(j_decompress_ptr cinfo);
    static boolean ReadIccMarker(j_decompress_ptr cinfo);
    static boolean ReadComMarker(j_decompress_ptr cinfo);
    static boolean ReadApp13Marker(j_decompress_ptr cinfo);

    // Why the error exit was taken.
    enum class Failure { None, Library, WriteError, OutOfMemory };

private:
    struct DestinationMgr
    {
        jpeg_destination_mgr pub;
        QIODevice* device = nullptr;
        uint8_t buffer[MyJpegSourceMgr::kBufferSize];
    };
    // The error manager with the jump target of the armed call.
    struct ErrorBridge
    {
        jpeg_error_mgr mgr;
        std::jmp_buf jump;
        bool armed = false;
        // Messages are dropped (an attempt that is thrown away on any).
        bool quiet = false;
        Failure failure = Failure::None;
        char message[JMSG_LENGTH_MAX];
    };
    // Sets the bridge's quiet flag for its own lifetime, however the scope
    // ends (a thrown load error included).
    struct QuietScope
    {
        QuietScope(ErrorBridge& bridge, bool quiet) : error(bridge) { error.quiet = quiet; }
        ~QuietScope() { error.quiet = false; }
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;
        ErrorBridge& error;
    };

    using GuardedOp = void (*)(JpegFileStruct* self, void* args);
    // Runs op with the error exit armed; false when it jumped back. Holds
    // no C++ object with a destructor between setjmp and the call.
    bool RunGuarded(GuardedOp op, void* args) noexcept;
    // RunGuarded, then the FileFormatError of a failure.
    void Guarded(GuardedOp op, void* args);
    [[noreturn]] void ThrowFailure();
    // Leaves a callback through the error exit with a failure of our own.
    [[noreturn]] static void FailFromCallback(j_common_ptr cinfo, Failure failure);

    // The progress of a read that may be tried twice (stripes, then the
    // serial road): one range for both, and the rows the first try stepped,
    // which the second does not step again.
    struct ReadProgress;
    // The decode of ReadScanlines after its checks. With tryStripes a
    // picture that fits is decoded in stripes; false then means the attempt
    // met something unusual and was thrown away (nothing reported final
    // stays named, the plane is untouched), and the caller restarts the
    // object and decodes again without.
    bool DecodePicture(DataStorage::PixelPlane& plane, int scaleDenominator, bool withAlpha, uint16_t orientation,
                       DataStorage::ProgressData* progress, PlaneRowsProgress* rowsOut, ReadProgress& run,
                       bool tryStripes);
    // After a thrown-away attempt: the object back to the state right after
    // the last header read (the header read again from the first byte with
    // the same marker processors, without messages).
    void RestartAtHeader();

    void InitErrorManager();
    void CreateDecompress();
    static JpegFileStruct* Self(j_common_ptr cinfo);
    static JpegFileStruct* Self(j_decompress_ptr cinfo);
    static JpegFileStruct* Self(j_compress_ptr cinfo);

    ErrorBridge m_error;
    std::unique_ptr<jpeg_decompress_struct> m_decompress;
    std::unique_ptr<jpeg_compress_struct> m_compress;
    std::unique_ptr<MyJpegSourceMgr> m_source;
    std::unique_ptr<DestinationMgr> m_destination;
    bool m_dataEndedEarly = false;
    // The require-image flag of the last header read.
    bool m_requireImage = false;
};

// The setting "ScreenResolution" of the group "Units" (pixels per inch,
// default 72): the resolution of files that state none.
int ScreenResolutionSetting();

// A complete JPEG file (JFIF at 72 dpi, Adobe marker, optimised coding, no
// EXIF, no ICC) of thumbnail rows at the given quality.
QByteArray EncodeThumbnailJpeg(const DataStorage::ThumbnailRows& rgb, int quality);

// EncodeThumbnailJpeg at quality 90 of the plane rendered at most 256 pixels
// on its longer side.
QByteArray EncodeExifThumbnail(const DataStorage::PixelPlane& plane);

} // namespace Zorpa::Document::FileFormat
