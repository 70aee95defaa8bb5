// Listing and reading one zip archive through minizip (see ZipData.h).
#include "fileformat/zip/ZipData.h"

#include "core/ZorpaApplication.h"
#include "fileformat/io/WholeFlate.h"
#include "fileformat/zip/ZipCrypt.h"
#include "fileformat/zip/ZipFormatManager.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTextCodec>
#include <QTime>

#include <fmt/format.h>
#include <libdeflate.h>
#include <unzip.h>

#include <algorithm>
#include <stdexcept>

namespace Zorpa {

namespace {

constexpr uint32_t kFolderAttribute = 0x10;
// Codes of the reader's own checks, in minizip's range of error numbers.
constexpr int UNZ_BADPASSWORD = -106;
constexpr int UNZ_DATAERROR = -107;
// The smallest central-directory record: no entry can take fewer bytes.
constexpr uint64_t kMinDirectoryRecord = 46;

unzFile handle(void* p) { return static_cast<unzFile>(p); }

void logCritical(const std::string& text) { qCritical("%s", text.c_str()); }

QString extensionOf(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool qtDecodesDirectly(const QString& ext)
{
    return ext == QLatin1String("png") || ext == QLatin1String("bmp") ||
           (ext == QLatin1String("webp") && ZipData::QtReadsWebp());
}

// The name up to its first NUL: callers address entries by C string.
QByteArray nameFromBuffer(const char* buffer, uint64_t size)
{
    const uint64_t n = std::min<uint64_t>(size, ZipLimits::kNameBuffer - 1);
    return QByteArray(buffer, int(qstrnlen(buffer, uint(n))));
}

} // namespace

struct ZipData::EntryInfo
{
    unz_file_info64 info{};
    char name[ZipLimits::kNameBuffer] = {};
};

ZipData::ZipData()
{
    thumbnails_.setMaxCost(ZipLimits::kThumbnailCacheCost);
    QtReadsWebp(); // decided once per process
}

ZipData::~ZipData()
{
    std::lock_guard<std::mutex> lock(lock_);
    closeLocked();
}

bool ZipData::QtReadsWebp()
{
    static const bool reads = [] {
        for (const QByteArray& f : QImageReader::supportedImageFormats())
            if (f.toLower() == "webp")
                return true;
        return false;
    }();
    return reads;
}

QString ZipData::EntryKey(const QString& name)
{
    if (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\')))
        return name.left(name.size() - 1);
    return name;
}

QString ZipData::EntryKey(const QByteArray& name) { return EntryKey(QString::fromUtf8(name)); }

int ZipData::OemCodePageFor(const QString& language)
{
    const QString code = language.toLower();
    if (code == QLatin1String("ru"))
        return 866;
    if (code == QLatin1String("de") || code == QLatin1String("fr") || code == QLatin1String("es") ||
        code == QLatin1String("sp") || code == QLatin1String("it") || code == QLatin1String("pt"))
        return 850;
    if (code == QLatin1String("jp") || code == QLatin1String("ja"))
        return 932;
    return 437;
}

QString ZipData::DecodeEntryName(const QByteArray& raw, bool utf8Flag, const QString& language)
{
    if (utf8Flag)
        return QString::fromUtf8(raw);
    bool ascii = true;
    for (const char c : raw)
        if (static_cast<unsigned char>(c) > 127) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(raw);
    const int page = OemCodePageFor(language.isEmpty() ? CurrentLanguageOrDefault() : language);
    const char* codecName = page == 866 ? "IBM866" : page == 850 ? "IBM850" : page == 932 ? "Shift_JIS" : "IBM437";
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    return codec ? codec->toUnicode(raw) : QString::fromLatin1(raw);
}

QString ZipData::DecodedNameAt(int position) const
{
    if (position < 0 || size_t(position) >= decoded_.size())
        throw std::out_of_range("ZipData::DecodedNameAt: no entry at that position");
    return decoded_[size_t(position)];
}

QString ZipData::SafeEntryPath(const QByteArray& name)
{
    QString text = QString::fromUtf8(name);
    if (text.isEmpty() || text.contains(QChar::ReplacementCharacter))
        return QString();
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Absolute paths, drive letters ("C:x" is relative to a drive's current
    // folder, so any colon is refused) and UNC names.
    if (text.startsWith(QLatin1Char('/')) || text.contains(QLatin1Char(':')))
        return QString();
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QStringList parts = text.split(QLatin1Char('/'));
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return QString();
    return parts.join(QLatin1Char('/'));
}

// --- open and close

bool ZipData::Open(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isFile())
        return false;
    const QByteArray local = QFile::encodeName(path);
    unzFile z = unzOpen64(local.constData());
    if (!z) {
        qCritical("ZipData.open: error opening %s\n", local.constData());
        return false;
    }

    std::lock_guard<std::mutex> lock(lock_);
    closeLocked();
    archive_ = z;
    archiveSize_ = uint64_t(std::max<qint64>(0, fi.size()));

    auto fail = [&](const char* format) {
        qCritical(format, local.constData());
        closeLocked();
        return false;
    };

    unz_global_info64 global{};
    if (unzGetGlobalInfo64(z, &global) != UNZ_OK)
        return fail("ZipData.open: error reading global info %s\n");
    if (global.size_comment > 0) {
        comment_.resize(int(global.size_comment));
        const int got = unzGetGlobalComment(z, comment_.data(), uLong(comment_.size()));
        if (got < 0)
            return fail("ZipData.open: error reading global comment %s\n");
        comment_.resize(got);
    }
    if (unzGoToFirstFile(z) != UNZ_OK)
        return fail("ZipBase.open: error scanning %s\n");

    // The count comes from the file: never reserve more records than the
    // file could hold.
    const uint64_t room = std::min<uint64_t>(global.number_entry, archiveSize_ / kMinDirectoryRecord + 1);
    names_.reserve(size_t(room));
    attributes_.reserve(size_t(room));
    positions_.reserve(size_t(room));

    QSet<QByteArray> folders;
    const QString language = CurrentLanguageOrDefault();
    auto append = [&](const QByteArray& name, bool utf8Flag, uint32_t attributes, const FilePos& pos) {
        names_.push_back(name);
        const QString text = DecodeEntryName(name, utf8Flag, language);
        decoded_.push_back(text);
        attributes_.push_back(attributes);
        positions_.push_back(pos);
        const int at = int(names_.size()) - 1;
        index_.insert(EntryKey(text), at);
        // An unflagged name that is valid UTF-8 (written by tools that do not
        // set the flag) is found by that spelling too, unless another entry
        // holds it.
        if (!utf8Flag) {
            const QString utf8 = QString::fromUtf8(name);
            if (utf8 != text && !utf8.contains(QChar::ReplacementCharacter) && !index_.contains(EntryKey(utf8)))
                index_.insert(EntryKey(utf8), at);
        }
    };

    EntryInfo entry;
    for (;;) {
        if (unzGetCurrentFileInfo64(z, &entry.info, entry.name, sizeof(entry.name), nullptr, 0, nullptr, 0) != UNZ_OK)
            return fail("ZipBase.open: error scanning %s\n");
        if (entry.info.size_filename >= uint64_t(ZipLimits::kNameBuffer)) {
            qWarning("ZipData.open: skipping an entry with a name of %llu bytes in %s\n",
                     static_cast<unsigned long long>(entry.info.size_filename), local.constData());
        } else {
            const QByteArray name = nameFromBuffer(entry.name, entry.info.size_filename);
            const uint32_t attributes = uint32_t(entry.info.external_fa);
            const bool utf8Flag = (entry.info.flag & 0x800u) != 0;
            unz64_file_pos filePos{};
            FilePos pos;
            if (unzGetFilePos64(z, &filePos) == UNZ_OK) {
                pos.directoryOffset = filePos.pos_in_zip_directory;
                pos.fileNumber = filePos.num_of_file;
                pos.stored = true;
            }
            if (attributes & kFolderAttribute) {
                folders.insert(name);
            } else {
                int slash = name.lastIndexOf('/');
                if (slash < 0)
                    slash = name.lastIndexOf('\\');
                if (slash > 0) {
                    const QByteArray folderName = name.left(slash);
                    const QByteArray folderPath = name.left(slash + 1);
                    if (!folders.contains(folderName) && !folders.contains(folderPath)) {
                        folders.insert(folderPath);
                        append(folderPath, utf8Flag, kFolderAttribute, FilePos());
                    }
                }
            }
            append(name, utf8Flag, attributes, pos);
        }
        const int next = unzGoToNextFile(z);
        if (next == UNZ_END_OF_LIST_OF_FILE)
            break;
        if (next != UNZ_OK)
            return fail("ZipBase.open: error scanning %s\n");
    }
    path_ = path;
    return true;
}

void ZipData::Close()
{
    std::lock_guard<std::mutex> lock(lock_);
    closeLocked();
}

void ZipData::closeLocked()
{
    if (archive_)
        unzClose(handle(archive_));
    archive_ = nullptr;
    archiveSize_ = 0;
    names_.clear();
    decoded_.clear();
    attributes_.clear();
    positions_.clear();
    index_.clear();
    comment_.clear();
    path_.clear();
    std::lock_guard<std::mutex> cache(cacheLock_);
    thumbnails_.clear();
}

// --- settings

void ZipData::SetPassword(const char* password)
{
    std::lock_guard<std::mutex> lock(lock_);
    password_ = password ? QByteArray(password) : QByteArray();
}

void ZipData::SetThumbnailSize(int size)
{
    std::lock_guard<std::mutex> lock(lock_); // a thumbnail being made reads it
    thumbnailSize_ = std::max(1, size);
    std::lock_guard<std::mutex> cache(cacheLock_);
    thumbnails_.clear();
}

void ZipData::SetEnlargeSmallThumbnails(bool enlarge)
{
    std::lock_guard<std::mutex> lock(lock_);
    enlargeSmall_ = enlarge;
    std::lock_guard<std::mutex> cache(cacheLock_);
    thumbnails_.clear();
}

// --- lookups

int ZipData::FindEntry(const QString& name) const
{
    const auto it = index_.constFind(EntryKey(name));
    return it == index_.constEnd() ? -1 : it.value();
}

QByteArray ZipData::EntryNameAt(int position) const
{
    if (position < 0 || size_t(position) >= names_.size())
        throw std::out_of_range("ZipData::EntryNameAt: no entry at that position");
    return names_[size_t(position)];
}

bool ZipData::IsFolderAt(int position) const
{
    return position >= 0 && size_t(position) < attributes_.size() &&
           (attributes_[size_t(position)] & kFolderAttribute) != 0;
}

QVariant ZipData::DataByIndex(int position, int role)
{
    if (position < 0 || size_t(position) >= names_.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return decoded_[size_t(position)];
    case TypeRole: return IsFolderAt(position) ? int(ZipFolderEntry) : int(ZipFileEntry);
    default: {
        // By position, not by name: with two entries of one name the index
        // keeps the later one, and each must still read its own bytes.
        const QByteArray name = names_[size_t(position)];
        return dataAt(position, name.constData(), role);
    }
    }
}

bool ZipData::cachedThumbnail(const QString& name, QPixmap& out)
{
    std::lock_guard<std::mutex> cache(cacheLock_);
    if (const QPixmap* p = thumbnails_.object(name)) {
        out = *p;
        return true;
    }
    return false;
}

bool ZipData::locateLocked(int position, EntryInfo& info, const char* name)
{
    const FilePos& pos = positions_[size_t(position)];
    int code = UNZ_END_OF_LIST_OF_FILE; // a synthesised folder is not in the archive
    if (pos.stored) {
        unz64_file_pos filePos{};
        filePos.pos_in_zip_directory = pos.directoryOffset;
        filePos.num_of_file = pos.fileNumber;
        code = unzGoToFilePos64(handle(archive_), &filePos);
    }
    if (code != UNZ_OK) {
        qCritical("zipDataByRole - %s not found, code %d\n", name, code);
        return false;
    }
    code = unzGetCurrentFileInfo64(handle(archive_), &info.info, info.name, sizeof(info.name), nullptr, 0, nullptr, 0);
    if (code != UNZ_OK) {
        qCritical("zipDataByRole - %s not found, code %d\n", name, code);
        return false;
    }
    if (qstrcmp(info.name, name) != 0)
        qCritical("zipDataByRole: name = %s, namebuf = %s\n", name, info.name);
    if (info.info.flag & 1) {
        const unz_file_info64& i = info.info;
        qDebug("zipDataByRole, unz_file_info:\n  version = %lu\n  version_needed = %lu\n  flag = %lu\n"
               "  compression_method = %lu\n  dosDate = %lu\n  crc = 0lx%lX\n  compressed_size = %lu\n"
               "  uncompressed_size = %lu\n  size_filename = %lu\n  size_file_extra = %lu\n"
               "  size_file_comment = %lu\n  disk_num_start = %lu\n  internal_fa = %lu\n  external_fa = %lu\n",
               (unsigned long)i.version, (unsigned long)i.version_needed, (unsigned long)i.flag,
               (unsigned long)i.compression_method, (unsigned long)i.dosDate, (unsigned long)i.crc,
               (unsigned long)i.compressed_size, (unsigned long)i.uncompressed_size, (unsigned long)i.size_filename,
               (unsigned long)i.size_file_extra, (unsigned long)i.size_file_comment, (unsigned long)i.disk_num_start,
               (unsigned long)i.internal_fa, (unsigned long)i.external_fa);
    }
    return true;
}

QVariant ZipData::zipDataByRole(const char* name, int role)
{
    if (!name)
        return QVariant();
    const int position = FindEntry(QString::fromUtf8(name));
    if (position < 0)
        return QVariant();
    const QByteArray stored = names_[size_t(position)];
    return dataAt(position, stored.constData(), role);
}

QVariant ZipData::dataAt(int position, const char* name, int role)
{
    const QString text = QString::fromUtf8(name);
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return decoded_[size_t(position)];
    case TypeRole: return IsFolderAt(position) ? int(ZipFolderEntry) : int(ZipFileEntry);
    case Qt::DecorationRole: {
        QPixmap cached;
        if (cachedThumbnail(text, cached))
            return cached;
        break;
    }
    case RawDataRole:
    case ImageRole:
    case DateTimeRole: break;
    default: return QVariant();
    }

    std::lock_guard<std::mutex> lock(lock_);
    if (!archive_)
        return QVariant();
    EntryInfo info;
    if (!locateLocked(position, info, name))
        return QVariant();
    switch (role) {
    case RawDataRole: return ReadEntry(info, name);
    case ImageRole: return ReadImage(name, info);
    case DateTimeRole: {
        const uint64_t dos = info.info.dosDate;
        if (dos != 0) {
            const QDate date(int(dos >> 25) + 1980, int((dos >> 21) & 15), int((dos >> 16) & 31));
            const QTime time(int((dos >> 11) & 31), int((dos >> 5) & 63), int(dos & 31) * 2);
            return QDateTime(date, time, Qt::LocalTime);
        }
        const tm_unz& t = info.info.tmu_date;
        return QDateTime(QDate(int(t.tm_year), int(t.tm_mon) + 1, int(t.tm_mday)),
                         QTime(int(t.tm_hour), int(t.tm_min), int(t.tm_sec)), Qt::LocalTime);
    }
    case Qt::DecorationRole: return thumbnailLocked(name, info);
    default: return QVariant();
    }
}

// --- reading

QByteArray ZipData::ReadEntry(const EntryInfo& entry, const char* name)
{
    const unz_file_info64& info = entry.info;
    // Sizes come from the archive's directory and may lie: refuse what the
    // archive cannot hold before allocating anything.
    const uint64_t packed = info.compressed_size;
    const uint64_t size = info.uncompressed_size;
    const bool encrypted = (info.flag & 1) != 0;
    bool plausible = packed <= archiveSize_ && size <= ZipLimits::kMaxEntryBytes;
    if (info.compression_method == 0)
        plausible = plausible && size <= packed; // stored (12 more bytes when encrypted)
    else
        plausible = plausible && size / ZipLimits::kMaxDeflateRatio <= packed;
    if (!plausible) {
        logCritical(fmt::format("ZipData: entry {:s} claims {:d} bytes from {:d} packed bytes in an archive "
                                "of {:d} bytes, refused\n",
                                name, size, packed, archiveSize_));
        return QByteArray();
    }

    if (encrypted && !password_.isEmpty())
        return readEncrypted(entry, name);
    if (!encrypted && info.compression_method == Z_DEFLATED) {
        QByteArray whole;
        if (readWhole(entry, whole))
            return whole;
    }
    // Without a password an encrypted entry is read as it is; its inflation
    // or CRC check then fails and nothing is returned.
    if (int code = unzOpenCurrentFilePassword(handle(archive_), nullptr); code != UNZ_OK) {
        logCritical(fmt::format("error {:d} opening stream for {:s}, no password\n", code, name));
        return QByteArray();
    }
    QByteArray bytes(int(size), Qt::Uninitialized);
    bool good = true;
    if (size > 0) {
        const int got = unzReadCurrentFile(handle(archive_), bytes.data(), unsigned(size));
        if (got < 0) {
            logCritical(
                fmt::format("unzReadCurrentFile, error {:d} reading stream {:s} of {:d} bytes\n", got, name, size));
            good = false;
        } else if (uint64_t(got) != size) {
            logCritical(fmt::format("unzReadCurrentFile, error reading stream {:s} ({:d} of {:d})\n", name, got, size));
            good = false;
        }
    }
    if (unzCloseCurrentFile(handle(archive_)) == UNZ_CRCERROR) {
        logCritical(fmt::format("unzCloseCurrentFile, CRC error on {:s}\n", name));
        good = false;
    }
    return good ? bytes : QByteArray();
}

bool ZipData::readWhole(const EntryInfo& entry, QByteArray& bytes)
{
    const unz_file_info64& info = entry.info;
    const uint64_t packed = info.compressed_size;
    const uint64_t size = info.uncompressed_size;
    if (size == 0 || packed == 0 || size > Document::FileFormat::Codecs::kWholeFlateLimit ||
        packed > Document::FileFormat::Codecs::kWholeFlateLimit)
        return false;
    int method = 0, level = 0;
    if (unzOpenCurrentFile3(handle(archive_), &method, &level, 1, nullptr) != UNZ_OK)
        return false;
    std::vector<unsigned char> raw(static_cast<size_t>(packed));
    const int got = unzReadCurrentFile(handle(archive_), raw.data(), unsigned(packed));
    unzCloseCurrentFile(handle(archive_));
    if (method != Z_DEFLATED || got < 0 || uint64_t(got) != packed)
        return false;
    bytes = QByteArray(int(size), Qt::Uninitialized);
    size_t consumed = 0, produced = 0;
    Document::FileFormat::Codecs::WholeInflater inflater;
    // The stream must fill the declared size exactly and match the
    // directory's CRC, the checks the streaming read makes.
    if (!inflater.Raw(raw.data(), raw.size(), bytes.data(), size_t(size), consumed, produced) || produced != size ||
        libdeflate_crc32(0, bytes.constData(), size_t(size)) != uint32_t(info.crc)) {
        bytes.clear();
        return false;
    }
    return true;
}

// The system's minizip may be built without decryption, so encrypted
// entries are read raw and decrypted, inflated and checked here.
QByteArray ZipData::readEncrypted(const EntryInfo& entry, const char* name)
{
    const unz_file_info64& info = entry.info;
    const uint64_t packed = info.compressed_size;
    const uint64_t size = info.uncompressed_size;
    auto openFailed = [&](int code) {
        // The password itself is never logged.
        logCritical(fmt::format("error {:d} opening stream for {:s}, password used\n", code, name));
        return QByteArray();
    };
    int method = 0, level = 0;
    if (int code = unzOpenCurrentFile3(handle(archive_), &method, &level, 1, nullptr); code != UNZ_OK)
        return openFailed(code);
    QByteArray raw(int(packed), Qt::Uninitialized);
    const int got = packed > 0 ? unzReadCurrentFile(handle(archive_), raw.data(), unsigned(packed)) : 0;
    unzCloseCurrentFile(handle(archive_));
    if (got < 0) {
        logCritical(fmt::format("unzReadCurrentFile, error {:d} reading stream {:s} of {:d} bytes\n", got, name, size));
        return QByteArray();
    }
    if (uint64_t(got) != packed) {
        logCritical(fmt::format("unzReadCurrentFile, error reading stream {:s} ({:d} of {:d})\n", name, got, packed));
        return QByteArray();
    }
    // With a data descriptor (flag bit 3) the header ends with the high byte
    // of the entry's time, otherwise with the high byte of its CRC.
    const uint8_t check = (info.flag & 8) ? uint8_t((info.dosDate >> 8) & 0xff) : uint8_t(info.crc >> 24);
    QByteArray plain;
    if (!ZipDetail::DecryptClassic(raw, password_, check, plain))
        return openFailed(UNZ_BADPASSWORD);
    QByteArray bytes;
    if (method == 0) {
        if (uint64_t(plain.size()) != size) {
            logCritical(fmt::format("unzReadCurrentFile, error reading stream {:s} ({:d} of {:d})\n", name,
                                    plain.size(), size));
            return QByteArray();
        }
        bytes = plain;
    } else if (method == Z_DEFLATED) {
        if (!ZipDetail::InflateRaw(plain, size, bytes)) {
            logCritical(fmt::format("unzReadCurrentFile, error {:d} reading stream {:s} of {:d} bytes\n",
                                    int(UNZ_DATAERROR), name, size));
            return QByteArray();
        }
    } else {
        return openFailed(UNZ_BADZIPFILE);
    }
    if (ZipDetail::Crc32(bytes) != uint32_t(info.crc)) {
        logCritical(fmt::format("unzCloseCurrentFile, CRC error on {:s}\n", name));
        return QByteArray();
    }
    return bytes;
}

QImage ZipData::ReadImage(const char* name, const EntryInfo& info)
{
    const QString ext = extensionOf(QString::fromUtf8(name));
    if (!QByteArray(name).contains('.'))
        return QImage();
    const QByteArray bytes = ReadEntry(info, name);
    if (bytes.isEmpty())
        return QImage();
    if (qtDecodesDirectly(ext))
        return QImage::fromData(bytes, ext.toLatin1().constData());
    QImage image;
    ZipDecode::LoadImage(bytes, ext, image);
    return image;
}

QVariant ZipData::thumbnailLocked(const char* name, const EntryInfo& info)
{
    const int side = thumbnailSize_;
    const QByteArray bytes = ReadEntry(info, name);
    if (bytes.isEmpty())
        return QVariant();
    const QString ext = extensionOf(QString::fromUtf8(name));
    QPixmap pixmap;
    if (qtDecodesDirectly(ext) && bytes.size() <= ZipLimits::kDirectThumbnailBytes) {
        if (!pixmap.loadFromData(bytes, ext.toLatin1().constData()))
            return QVariant();
        if (std::max(pixmap.width(), pixmap.height()) > side * 3 / 2)
            pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else {
        QImage image;
        if (!ZipDecode::LoadThumbnail(bytes, ext, side, image))
            return QVariant();
        pixmap = QPixmap::fromImage(image);
        if (pixmap.isNull())
            return QVariant();
    }
    if (enlargeSmall_ && std::max(pixmap.width(), pixmap.height()) < side)
        pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    {
        std::lock_guard<std::mutex> cache(cacheLock_);
        thumbnails_.insert(QString::fromUtf8(name), new QPixmap(pixmap), 1);
    }
    return pixmap;
}

QString ZipData::ReadGlobalComment(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || !fi.isFile())
        return QString();
    unzFile z = unzOpen64(QFile::encodeName(path).constData());
    if (!z)
        return QString();
    QString text;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(z, &global) == UNZ_OK && global.size_comment > 0) {
        QByteArray buffer(4096, '\0');
        const int got = unzGetGlobalComment(z, buffer.data(), uLong(buffer.size()));
        if (got > 0)
            text = QString::fromUtf8(buffer.constData(), got);
    }
    unzClose(z);
    return text;
}

} // namespace Zorpa
