// Shared pieces of the RAW format object's operations: the file's bytes
// without a second copy, the LibRaw processor released on every way out,
// the failure line that also becomes the format's error text, and the size
// the development will deliver.
#pragma once

#include "fileformat/FileFormatBase.h"

#include <QByteArray>
#include <QSize>

#include <memory>

class LibRaw;
class QFileDevice;

namespace Zorpa::Document::FileFormat {

struct CameraSensor;

// The whole device as bytes: a QBuffer's own array, a mapped file, or
// (other devices) one read. Valid while the object lives and the device is
// neither written nor closed.
class RawFileBytes
{
public:
    explicit RawFileBytes(QIODevice* device);
    ~RawFileBytes();
    RawFileBytes(const RawFileBytes&) = delete;
    RawFileBytes& operator=(const RawFileBytes&) = delete;

    void* Data() const { return const_cast<char*>(data_); }
    size_t Size() const { return size_; }

private:
    QByteArray copy_;
    QFileDevice* file_ = nullptr;
    uchar* map_ = nullptr;
    const char* data_ = nullptr;
    size_t size_ = 0;
};

struct ProcessorDeleter
{
    void operator()(LibRaw* p) const;
};
using ProcessorPtr = std::unique_ptr<LibRaw, ProcessorDeleter>;
// A processor with flags 0 whose LibRaw warnings are kept off stderr;
// nullptr when LibRaw cannot be loaded (or is out of memory).
ProcessorPtr NewProcessor();
// Fail() for a NewProcessor() that gave nothing: the text says why LibRaw
// could not be loaded, or else is text.
bool FailWithoutProcessor(FileFormatBase& format, const char* text);

// Logs text (followed by LibRaw's text for a non-zero code) as a critical
// line, keeps it as the format's error text and returns false.
bool Fail(FileFormatBase& format, const char* text, int code = 0);
// Fail() for LibRaw's unpack step. Its I/O error on the file's bytes in
// memory is the end of the data met inside the sensor data: the error
// text then names that part of the file ("Read error! [Raw data] the file
// ends before the sensor data does"); the log line stays LibRaw's.
bool FailUnpack(FileFormatBase& format, const char* text, int code);

// False (as Fail, the text naming operation and the sizes) when the raw
// frame the file declares goes past the reader limits: more pixels or a longer
// side than they allow, or a 16-bit RGBA plane of its size beyond their
// bytes. Checked after open_buffer, before unpack allocates the frame, so
// that a few bytes claiming a frame of hundreds of megapixels are refused
// without being unpacked.
bool RawFrameFits(FileFormatBase& format, const char* operation, LibRaw& processor);

// The plane size LoadPlane will deliver for an identified file: the reader's
// output, the Fuji rebuild, the pixel-aspect scaling and the orientation.
QSize DevelopedSize(const CameraSensor& sensor, LibRaw& processor);

} // namespace Zorpa::Document::FileFormat
