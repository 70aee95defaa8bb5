// The zip devices of the OpenDocument image format: see OdiZipDevices.h.
#include "fileformat/odi/OdiZipDevices.h"

#include <QDateTime>
#include <QFile>

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {
// Entry names compare without regard to the case of ASCII letters.
constexpr int kCaseInsensitive = 2;
} // namespace

namespace {

voidpf ZCALLBACK DeviceOpen(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK DeviceRead(voidpf, voidpf stream, void* buf, uLong size)
{
    const qint64 got = static_cast<QIODevice*>(stream)->read(static_cast<char*>(buf), qint64(size));
    return got > 0 ? uLong(got) : 0;
}

uLong ZCALLBACK DeviceWrite(voidpf, voidpf stream, const void* buf, uLong size)
{
    const qint64 put = static_cast<QIODevice*>(stream)->write(static_cast<const char*>(buf), qint64(size));
    return put > 0 ? uLong(put) : 0; // a short count is minizip's write error
}

ZPOS64_T ZCALLBACK DeviceTell(voidpf, voidpf stream) { return ZPOS64_T(static_cast<QIODevice*>(stream)->pos()); }

long ZCALLBACK DeviceSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* d = static_cast<QIODevice*>(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = d->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = d->size();
    return d->seek(base + qint64(offset)) ? 0 : -1;
}

int ZCALLBACK DeviceClose(voidpf, voidpf) { return 0; }
int ZCALLBACK DeviceError(voidpf, voidpf) { return 0; }

zlib_filefunc64_def DeviceFunctions(QIODevice* device)
{
    zlib_filefunc64_def def{};
    def.zopen64_file = &DeviceOpen;
    def.zread_file = &DeviceRead;
    def.zwrite_file = &DeviceWrite;
    def.ztell64_file = &DeviceTell;
    def.zseek64_file = &DeviceSeek;
    def.zclose_file = &DeviceClose;
    def.zerror_file = &DeviceError;
    def.opaque = device;
    return def;
}

} // namespace

namespace {

// The reading side keeps a window of the archive: minizip reads the end
// record backwards in 1 KB steps, each after a seek, and the headers a byte
// at a time, which through the device would be one refill of its buffer
// for every seek. Reads inside the window are served from it; a read
// outside it fills the aligned block holding its start; large reads go to
// the device directly. Seeks only move the position.
struct WindowedStream
{
    static constexpr qint64 kBlock = 8192;
    explicit WindowedStream(QIODevice* d) : device(d), size(d->size()), window(size_t(2 * kBlock)) {}
    QIODevice* device;
    qint64 size; // of the archive, fixed while it is read
    qint64 pos = 0;
    qint64 start = 0;  // of the window
    qint64 filled = 0; // bytes of the window that hold the archive's
    std::vector<char> window;
};

voidpf ZCALLBACK WindowOpen(voidpf opaque, const void*, int)
{
    return new WindowedStream(static_cast<QIODevice*>(opaque));
}

uLong ZCALLBACK WindowRead(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* w = static_cast<WindowedStream*>(stream);
    char* out = static_cast<char*>(buf);
    const qint64 want = std::min(qint64(size), w->size - w->pos);
    if (want <= 0 || w->pos < 0)
        return 0;
    if (w->pos < w->start || w->pos + want > w->start + w->filled) {
        if (want > WindowedStream::kBlock / 2) {
            if (!w->device->seek(w->pos))
                return 0;
            const qint64 got = w->device->read(out, want);
            if (got <= 0)
                return 0;
            w->pos += got;
            return uLong(got);
        }
        // The block holding the read's start, and the next one when the
        // read runs over its end.
        const qint64 start = w->pos - w->pos % WindowedStream::kBlock;
        const qint64 span =
            w->pos + want > start + WindowedStream::kBlock ? 2 * WindowedStream::kBlock : WindowedStream::kBlock;
        w->start = start;
        w->filled = 0;
        if (!w->device->seek(start))
            return 0;
        w->filled = std::max<qint64>(0, w->device->read(w->window.data(), span));
    }
    const qint64 offset = w->pos - w->start;
    const qint64 got = std::min(want, w->filled - offset);
    if (got <= 0)
        return 0;
    std::memcpy(out, w->window.data() + offset, size_t(got));
    w->pos += got;
    return uLong(got);
}

ZPOS64_T ZCALLBACK WindowTell(voidpf, voidpf stream) { return ZPOS64_T(static_cast<WindowedStream*>(stream)->pos); }

long ZCALLBACK WindowSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* w = static_cast<WindowedStream*>(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = w->pos;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = w->size;
    const qint64 to = base + qint64(offset);
    if (to < 0)
        return -1;
    w->pos = to;
    return 0;
}

int ZCALLBACK WindowClose(voidpf, voidpf stream)
{
    delete static_cast<WindowedStream*>(stream);
    return 0;
}

} // namespace

void* OpenUnzipOnDevice(QIODevice* device)
{
    if (!device || !device->isOpen() || !device->isReadable() || device->isSequential())
        return nullptr;
    zlib_filefunc64_def def{};
    def.zopen64_file = &WindowOpen;
    def.zread_file = &WindowRead;
    def.ztell64_file = &WindowTell;
    def.zseek64_file = &WindowSeek;
    def.zclose_file = &WindowClose;
    def.zerror_file = &DeviceError;
    def.opaque = device;
    return unzOpen2_64("device", &def);
}

void* OpenZipOnDevice(QIODevice* device)
{
    if (!device || !device->isOpen() || !device->isWritable() || device->isSequential() || !device->seek(0))
        return nullptr;
    zlib_filefunc64_def def = DeviceFunctions(device);
    return zipOpen2_64("device", APPEND_STATUS_CREATE, nullptr, &def);
}

OdiArchive::OdiArchive(QIODevice* device) : m_handle(OpenUnzipOnDevice(device)) {}

OdiArchive::~OdiArchive()
{
    if (m_handle)
        unzClose(m_handle);
}

std::shared_ptr<FileInZip> OdiArchive::OpenEntry(const QByteArray& name)
{
    if (!m_handle || !m_open.expired())
        return {};
    auto entry = std::make_shared<FileInZip>(this, name);
    if (!entry->open(QIODevice::ReadOnly))
        return {};
    m_open = entry;
    return entry;
}

// --------------------------------------------------------------------------

FileInZip::FileInZip(OdiArchive* archive, const QByteArray& name) : m_archive(archive), m_name(name) {}

FileInZip::~FileInZip()
{
    if (isOpen())
        close();
}

bool FileInZip::open(OpenMode mode)
{
    if (!m_archive || !m_archive->Handle() || !QIODevice::open(mode | QIODevice::Unbuffered))
        return false;
    void* uf = m_archive->Handle();
    unz_file_info info{};
    if (unzLocateFile(uf, m_name.constData(), kCaseInsensitive) != UNZ_OK || unzOpenCurrentFile(uf) != UNZ_OK) {
        QIODevice::close();
        return false;
    }
    m_entryOpen = true;
    if (unzGetCurrentFileInfo(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        close();
        return false;
    }
    m_size = qint64(info.uncompressed_size);
    return true;
}

void FileInZip::close()
{
    if (m_entryOpen && m_archive && m_archive->Handle())
        unzCloseCurrentFile(m_archive->Handle());
    m_entryOpen = false;
    QIODevice::close();
}

qint64 FileInZip::readData(char* data, qint64 maxSize)
{
    if (!m_entryOpen)
        return -1;
    const unsigned ask = unsigned(std::min<qint64>(maxSize, 1 << 30));
    const int got = unzReadCurrentFile(m_archive->Handle(), data, ask);
    if (got < 0) {
        // minizip and zlib codes are negative numbers of their own; Qt knows
        // only -1 as a read error. Anything else would be taken as data.
        setErrorString(QStringLiteral("Damaged zip entry (error %1)").arg(got));
        return -1;
    }
    return got;
}

bool FileInZip::seek(qint64 pos)
{
    if (!m_entryOpen || pos < 0 || pos >= m_size)
        return false;
    qint64 at = QIODevice::pos();
    void* uf = m_archive->Handle();
    if (pos < at) {
        unzCloseCurrentFile(uf);
        if (unzOpenCurrentFile(uf) != UNZ_OK) {
            m_entryOpen = false;
            return false;
        }
        at = 0;
    }
    char skip[4096];
    while (at < pos) {
        const int got = unzReadCurrentFile(uf, skip, unsigned(std::min<qint64>(pos - at, qint64(sizeof(skip)))));
        if (got <= 0)
            return false;
        at += got;
    }
    return QIODevice::seek(pos);
}

// --------------------------------------------------------------------------

NewFileInZip::NewFileInZip(void* zipHandle, const QByteArray& name, int compress)
    : m_zip(zipHandle), m_name(name), m_compress(compress)
{}

NewFileInZip::~NewFileInZip()
{
    if (isOpen())
        close();
}

bool NewFileInZip::open(OpenMode mode)
{
    if (!m_zip || !QIODevice::open(mode | QIODevice::Unbuffered))
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    zip_fileinfo info{};
    info.tmz_date.tm_sec = uInt(now.time().second());
    info.tmz_date.tm_min = uInt(now.time().minute());
    info.tmz_date.tm_hour = uInt(now.time().hour());
    info.tmz_date.tm_mday = uInt(now.date().day());
    info.tmz_date.tm_mon = uInt(now.date().month() - 1);
    info.tmz_date.tm_year = uInt(now.date().year());
    const int rc = zipOpenNewFileInZip(m_zip, m_name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       m_compress ? Z_DEFLATED : 0, m_compress);
    if (rc != ZIP_OK) {
        QIODevice::close();
        return false;
    }
    m_entryOpen = true;
    return true;
}

void NewFileInZip::close()
{
    if (m_entryOpen)
        m_closedOk = zipCloseFileInZip(m_zip) == ZIP_OK;
    m_entryOpen = false;
    QIODevice::close();
}

qint64 NewFileInZip::writeData(const char* data, qint64 n)
{
    if (!m_entryOpen || n < 0 || n > qint64(0x7FFFFFFF))
        return -1;
    return zipWriteInFileInZip(m_zip, data, unsigned(n)) == ZIP_OK ? n : -1;
}

} // namespace Zorpa::Document::FileFormat
