/*
 * Reads and writes zip archives by running minizip over a QFile that this code opens itself. The
 * reader lists the directory once in Open and then serves entries by index: Select walks minizip's
 * cursor to the entry, and ReadCurrent checks the sizes, inflates the data and waits for the CRC
 * verdict before it returns bytes. The writer goes through Create, AddEntry and Commit; the target
 * stays untouched until the rename in Commit, and Abandon discards an unfinished archive. In both
 * classes handle_ works through file_, so the minizip handle has to be closed before the QFile.
 */
#include "effects/packs/PackArchive.h"
#include "effects/EffectsLog.h"

#include "core/RegularFile.h"
#include "core/TempJournal.h"
#include "core/ZorpaApplication.h"
#include "fileformat/zip/ZipData.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextCodec>

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Zorpa::Packs {

namespace {

// minizip file callbacks over a QFile that the caller opened: the archive
// never opens a path of its own, so readers take unicode paths and writers
// keep the exclusive creation of their temporary file.
voidpf ZCALLBACK QtOpen(voidpf opaque, const void*, int) { return opaque; }

// A failed read returns 0, just like the end of the file, because uLong cannot carry -1; minizip
// tells the two apart by asking QtError.
uLong ZCALLBACK QtRead(voidpf, voidpf stream, void* buf, uLong size)
{
    const qint64 n = static_cast<QFile*>(stream)->read(static_cast<char*>(buf), qint64(size));
    return n < 0 ? 0 : uLong(n);
}

uLong ZCALLBACK QtWrite(voidpf, voidpf stream, const void* buf, uLong size)
{
    const qint64 n = static_cast<QFile*>(stream)->write(static_cast<const char*>(buf), qint64(size));
    return n < 0 ? 0 : uLong(n);
}

ZPOS64_T ZCALLBACK QtTell(voidpf, voidpf stream) { return ZPOS64_T(static_cast<QFile*>(stream)->pos()); }

long ZCALLBACK QtSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    QFile* f = static_cast<QFile*>(stream);
    qint64 base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_CUR: base = f->pos(); break;
    case ZLIB_FILEFUNC_SEEK_END: base = f->size(); break;
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    default: return -1;
    }
    // Keeps base + offset inside qint64. With base at 100 the largest offset let through is
    // INT64_MAX - 100; one more would overflow the signed sum below.
    if (offset > ZPOS64_T(INT64_MAX) - ZPOS64_T(base))
        return -1;
    return f->seek(base + qint64(offset)) ? 0 : -1;
}

int ZCALLBACK QtClose(voidpf, voidpf)
{
    // The owner closes the QFile; minizip's close only ends its use.
    return 0;
}

int ZCALLBACK QtError(voidpf, voidpf stream)
{
    return static_cast<QFile*>(stream)->error() == QFileDevice::NoError ? 0 : 1;
}

// The QFile travels as opaque, which QtOpen hands back as the stream the other callbacks receive.
// It must already be open and must outlive the handle made with these functions.
zlib_filefunc64_def QtFileFunctions(QFile* file)
{
    zlib_filefunc64_def def;
    def.zopen64_file = QtOpen;
    def.zread_file = QtRead;
    def.zwrite_file = QtWrite;
    def.ztell64_file = QtTell;
    def.zseek64_file = QtSeek;
    def.zclose_file = QtClose;
    def.zerror_file = QtError;
    def.opaque = file;
    return def;
}

bool IsAscii(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 127)
            return false;
    return true;
}

} // namespace

int OemCodePageFor(const QString& language) { return Zorpa::ZipData::OemCodePageFor(language); }

QString DecodeEntryName(const QByteArray& raw, bool utf8Flag, const QString& language)
{
    return Zorpa::ZipData::DecodeEntryName(raw, utf8Flag, language);
}

// "1.mask" is stored byte for byte with utf8Flag false, as Latin-1 and ASCII agree up to 127. A
// name holding "é" becomes UTF-8 (C3 A9 for that letter) with utf8Flag true, which AddEntry turns
// into the zip flag.
QByteArray EncodeEntryName(const QString& name, bool& utf8Flag)
{
    utf8Flag = !IsAscii(name);
    return utf8Flag ? name.toUtf8() : name.toLatin1();
}

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // The limit counts bytes, not characters: 127 Cyrillic letters take 254 bytes and pass, 128
    // take 256 and are refused.
    if (name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (u < 32 || u == 127 || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    // A drive ("C:") or an alternate stream ("a:b") is no plain name either.
    if (name.contains(QLatin1Char(':')))
        return false;
    return true;
}

// ---------------------------------------------------------------- reader

PackArchiveReader::PackArchiveReader() = default;

PackArchiveReader::~PackArchiveReader() { Close(); }

void PackArchiveReader::Close() { CloseChecked(); }

// Returns the reader to its empty state whatever unzClose says, and gives true when nothing was
// open. The handle goes first because its callbacks still use the QFile that file_.reset()
// destroys.
bool PackArchiveReader::CloseChecked()
{
    bool ok = true;
    if (handle_)
        ok = unzClose(handle_) == UNZ_OK;
    handle_ = nullptr;
    file_.reset();
    entries_.clear();
    archiveSize_ = 0;
    return ok;
}

bool PackArchiveReader::Open(const QString& path, const QString& language)
{
    Close();
    if (path.isEmpty())
        return false;
    file_ = std::make_unique<QFile>();
    if (!OpenRegularFile(*file_, path)) {
        file_.reset();
        return false;
    }
    archiveSize_ = uint64_t(file_->size());
    zlib_filefunc64_def def = QtFileFunctions(file_.get());
    // QtOpen ignores the path given here; all reading goes through the QFile opened above.
    handle_ = unzOpen2_64(path.toUtf8().constData(), &def);
    if (!handle_) {
        file_.reset();
        return false;
    }
    const QString lang = language.isEmpty() ? CurrentLanguageOrDefault() : language;
    int position = 0;
    int err = unzGoToFirstFile(handle_);
    // A directory cannot list more entries than its bytes can describe
    // (46 bytes per central header); a looping or lying count stops there.
    const uint64_t maxEntries = archiveSize_ / 46 + 1;
    // An archive of 460 bytes gets a limit of 460 / 46 + 1 = 11 entries. An entry whose header
    // cannot be read ends the listing, and Open still succeeds with what was gathered so far.
    while (err == UNZ_OK && uint64_t(position) < maxEntries) {
        unz_file_info64 info;
        char name[ZipLimits::kNameBuffer];
        if (unzGetCurrentFileInfo64(handle_, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        // A name that does not fit the buffer is left out of entries_ but still uses up a
        // position. If the second of three entries is skipped, entries_ holds indexes 0 and 1 with
        // positions 0 and 2, so an index must never be used as a position.
        if (info.size_filename < uLong(ZipLimits::kNameBuffer)) {
            PackEntryInfo e;
            e.rawName = QByteArray(name, int(info.size_filename));
            e.name = DecodeEntryName(e.rawName, (info.flag & 0x800u) != 0, lang);
            e.flags = uint32_t(info.flag);
            e.method = uint32_t(info.compression_method);
            e.compressedSize = info.compressed_size;
            e.uncompressedSize = info.uncompressed_size;
            e.crc = uint32_t(info.crc);
            e.position = position;
            entries_.push_back(e);
        }
        ++position;
        err = unzGoToNextFile(handle_);
    }
    // Positions count stored entries; Select walks to them by number.
    return true;
}

// The comparison is case-sensitive, and the first of several entries with the same name wins.
int PackArchiveReader::Find(const QString& name) const
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name)
            return int(i);
    return -1;
}

// Takes an index into entries_ and walks from the first stored entry to its position, so the cost
// grows with the position.
bool PackArchiveReader::Select(int index)
{
    if (!handle_ || index < 0 || size_t(index) >= entries_.size())
        return false;
    const int target = entries_[size_t(index)].position;
    if (unzGoToFirstFile(handle_) != UNZ_OK)
        return false;
    for (int i = 0; i < target; ++i)
        if (unzGoToNextFile(handle_) != UNZ_OK)
            return false;
    return true;
}

QByteArray PackArchiveReader::Read(int index)
{
    if (!Select(index))
        return QByteArray();
    return ReadCurrent(entries_[size_t(index)]);
}

// info must describe the entry that Select made current, since the checks use info while the data
// comes from the cursor. An entry of zero length also gives an empty array, so callers cannot tell
// it from a failure by the result alone.
QByteArray PackArchiveReader::ReadCurrent(const PackEntryInfo& info)
{
    if (!handle_)
        return QByteArray();
    if (info.Encrypted()) {
        qCWarning(lcEffects, "No support of crypting file");
        return QByteArray();
    }
    // Sizes the archive cannot hold or the limits refuse are read as
    // failures before any allocation.
    const bool methodKnown = info.method == 0 || info.method == Z_DEFLATED;
    // A stored entry must have equal sizes, and a deflated one may grow by at most
    // kMaxDeflateRatio. The + 1 keeps that bound above zero for a compressed size of 0, and
    // comparing compressedSize with the archive first bounds the product.
    const bool sizeOk =
        info.uncompressedSize <= ZipLimits::kMaxEntryBytes && info.compressedSize <= archiveSize_ &&
        (info.method != 0 || info.compressedSize == info.uncompressedSize) &&
        (info.method != Z_DEFLATED || info.uncompressedSize <= (info.compressedSize + 1) * ZipLimits::kMaxDeflateRatio);
    if (!methodKnown || !sizeOk) {
        qCWarning(lcEffects, "Error opening of file");
        return QByteArray();
    }
    if (unzOpenCurrentFile(handle_) != UNZ_OK) {
        qCWarning(lcEffects, "Error opening of file");
        return QByteArray();
    }
    QByteArray bytes;
    // The narrowing to int relies on the kMaxEntryBytes check above.
    const int total = int(info.uncompressedSize);
    bytes.resize(total);
    int done = 0;
    bool failed = false;
    // Reads at most 1 MiB per call. A return of 0 before total is reached leaves done short, which
    // is reported below as an incomplete read.
    while (done < total) {
        const unsigned piece = unsigned(std::min(total - done, 1 << 20));
        const int n = unzReadCurrentFile(handle_, bytes.data() + done, piece);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        done += n;
    }
    if (failed) {
        qCWarning(lcEffects, "Error reading of file");
        unzCloseCurrentFile(handle_);
        return QByteArray();
    }
    if (done == total) {
        // Data past the announced size means the header lied.
        char extra = 0;
        if (unzReadCurrentFile(handle_, &extra, 1) > 0)
            done = total + 1;
    }
    if (done != total) {
        qCWarning(lcEffects, "Incomplete reading of file (%d of %d)", done, total);
        unzCloseCurrentFile(handle_);
        return QByteArray();
    }
    // minizip gives its CRC verdict when an entry read to its end is closed, so the bytes may not
    // be returned before this call.
    if (unzCloseCurrentFile(handle_) == UNZ_CRCERROR) {
        qCWarning(lcEffects, "CRC error of file");
        return QByteArray();
    }
    return bytes;
}

// ---------------------------------------------------------------- writer

bool CreateExclusiveTemp(const QString& targetPath, QFile& file)
{
    // What downloads and saves killed half-way left in this folder.
    Zorpa::TempJournal::Sweep(QFileInfo(targetPath).absolutePath());
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The random part is 32 bits as eight padded hex digits, for example "a.zip.0000beef.tmp".
        // Staying in the target's folder keeps both names on one file system, which rename needs.
        const QString name = QStringLiteral("%1.%2.tmp")
                                 .arg(targetPath)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        file.setFileName(name);
        if (file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            // Locked and listed while it is written, so that a run killed
            // now leaves a file the next one here (or the next start) removes.
            Zorpa::TempJournal::Claim(file.handle());
            Zorpa::TempJournal::Note(name, file.handle());
            return true;
        }
        // Another name cannot help when the folder itself is missing, so the remaining attempts
        // are skipped.
        if (!QFileInfo(name).dir().exists())
            return false;
    }
    return false;
}

void RemoveTemp(const QString& tempPath)
{
    QFile::remove(tempPath);
    Zorpa::TempJournal::Forget(tempPath);
}

bool ReplaceWithTemp(const QString& tempPath, const QString& targetPath)
{
    // rename(2) replaces the target (or a symlink of that name, never what a
    // link points to) in one step.
    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(targetPath).constData()) == 0) {
        // The listing is dropped only after the rename, so a run killed before it still leaves a
        // file that can be found.
        Zorpa::TempJournal::Forget(tempPath);
        return true;
    }
    RemoveTemp(tempPath);
    return false;
}

PackArchiveWriter::PackArchiveWriter() = default;

PackArchiveWriter::~PackArchiveWriter() { Abandon(); }

bool PackArchiveWriter::Create(const QString& targetPath)
{
    Abandon();
    targetPath_ = targetPath;
    file_ = std::make_unique<QFile>();
    if (!CreateExclusiveTemp(targetPath, *file_)) {
        file_.reset();
        return false;
    }
    tempPath_ = file_->fileName();
    zlib_filefunc64_def def = QtFileFunctions(file_.get());
    handle_ = zipOpen2_64(tempPath_.toUtf8().constData(), APPEND_STATUS_CREATE, nullptr, &def);
    if (!handle_) {
        Abandon();
        return false;
    }
    return true;
}

bool PackArchiveWriter::AddEntry(const QString& name, const QByteArray& bytes, const QDateTime& time)
{
    if (!handle_)
        return false;
    const QDateTime when = time.isValid() ? time : QDateTime::currentDateTime();
    zip_fileinfo info;
    // A zero dosDate makes minizip take the time from tmz_date, so the structure has to be cleared
    // first.
    std::memset(&info, 0, sizeof(info));
    info.tmz_date.tm_sec = uInt(when.time().second());
    info.tmz_date.tm_min = uInt(when.time().minute());
    info.tmz_date.tm_hour = uInt(when.time().hour());
    info.tmz_date.tm_mday = uInt(when.date().day());
    // tmz_date counts months from 0, so May is stored as 4, while the year below is passed in
    // full.
    info.tmz_date.tm_mon = uInt(when.date().month() - 1);
    info.tmz_date.tm_year = uInt(when.date().year());
    bool utf8 = false;
    const QByteArray stored = EncodeEntryName(name, utf8);
    // The 0x800 bit must accompany a UTF-8 name; without it DecodeEntryName would read the bytes
    // in a DOS code page.
    if (zipOpenNewFileInZip4_64(handle_, stored.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, utf8 ? 0x800u : 0u, 0) != ZIP_OK)
        return false;
    bool ok = true;
    int done = 0;
    while (ok && done < bytes.size()) {
        const int piece = std::min(bytes.size() - done, 1 << 24);
        ok = zipWriteInFileInZip(handle_, bytes.constData() + done, unsigned(piece)) == ZIP_OK;
        done += piece;
    }
    // The entry is closed even after a failed write, and both results count. Empty bytes skip the
    // loop and give a valid entry without data.
    const bool closed = zipCloseFileInZip(handle_) == ZIP_OK;
    return ok && closed;
}

bool PackArchiveWriter::Commit(const QString& comment)
{
    if (!handle_)
        return false;
    const QByteArray text = comment.toUtf8();
    // zipClose writes the central directory through the QFile, so the file must still be open. It
    // frees the handle even on failure, hence the unconditional reset below.
    const int rc = zipClose(handle_, text.isEmpty() ? nullptr : text.constData());
    handle_ = nullptr;
    const bool flushed = file_->flush();
    // Needs the open descriptor, so it is made before close(), and it lives to the end of the
    // function, past the rename.
    const Zorpa::TempJournal::LockHolder holder(file_->handle());
    file_->close();
    const bool closedOk = rc == ZIP_OK && flushed && file_->error() == QFileDevice::NoError;
    file_.reset();
    if (!closedOk) {
        RemoveTemp(tempPath_);
        tempPath_.clear();
        return false;
    }
    const bool renamed = ReplaceWithTemp(tempPath_, targetPath_);
    // Cleared on either result: the file has been renamed or already removed, and Abandon must
    // find nothing left to delete.
    tempPath_.clear();
    return renamed;
}

// May be called in any state and repeatedly, as each step checks its own member. zipClose is
// needed here to free the handle; what it writes goes into a file that is about to be removed.
void PackArchiveWriter::Abandon()
{
    if (handle_)
        zipClose(handle_, nullptr);
    handle_ = nullptr;
    if (file_)
        file_->close();
    file_.reset();
    if (!tempPath_.isEmpty())
        RemoveTemp(tempPath_);
    tempPath_.clear();
}

} // namespace Zorpa::Packs
