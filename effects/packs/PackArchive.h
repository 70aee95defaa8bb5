// Frame pack archives at the entry level: a reader and a writer over the
// system's minizip, the entry-name encoding, and the checks that keep names
// coming from packs, pack lists or typed fields out of paths.
//
// A pack holds three entries per frame: "<N>" (PNG thumbnail fitted into
// 256 x 256), "<N>.mask" (8-bit grey PNG opacity at full size) and
// "<N>.data" (JPEG quality 95, colour only); the archive comment is the
// pack's description (UTF-8, read up to 4096 bytes).
//
// Entry names: ASCII names are stored as they are; any other name is stored
// as UTF-8 with the zip UTF-8 flag (bit 11). Names without the flag are read
// in the DOS code page of the interface language (437; 866 Russian; 850
// German, French, Spanish, Italian, Portuguese; 932 Japanese), which is how
// archives made on other systems spell them.
//
// Everything read from an archive is untrusted: sizes are checked against
// the archive and the zip data's limits before anything is allocated, and an
// entry is read in bounded pieces, so a lying header costs nothing.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Zorpa::Packs {

// One entry as the archive's directory describes it.
struct PackEntryInfo
{
    QByteArray rawName;  // the stored bytes
    QString name;        // decoded (see above)
    uint32_t flags = 0;  // general-purpose flags
    uint32_t method = 0; // 0 stored, 8 deflate
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
    uint32_t crc = 0;
    int position = -1; // index in directory order
    bool Encrypted() const { return (flags & 1u) != 0; }
};

// The DOS code page used for names without the UTF-8 flag, by interface
// language ("en" and unknown codes: 437).
int OemCodePageFor(const QString& language);
// Decodes a stored name: UTF-8 when flagged, else the language's DOS page.
QString DecodeEntryName(const QByteArray& raw, bool utf8Flag, const QString& language);
// Encodes a name for storage; utf8Flag tells whether bit 11 must be set.
QByteArray EncodeEntryName(const QString& name, bool& utf8Flag);

// True for a name that may become a file name in the pack folder as it
// stands: not empty, no "/" or "\", not "." or "..", no drive ("C:"), no
// control character (below 32, 127) and at most 255 UTF-8 bytes.
bool IsPlainFileName(const QString& name);

// Read access; one current entry at a time.
class PackArchiveReader
{
public:
    PackArchiveReader();
    ~PackArchiveReader();
    PackArchiveReader(const PackArchiveReader&) = delete;
    PackArchiveReader& operator=(const PackArchiveReader&) = delete;

    // Opens and lists the archive; false (logged by the caller) when the path
    // is not a readable zip archive. language picks the DOS page (empty: the
    // application's interface language).
    bool Open(const QString& path, const QString& language = QString());
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    // False when the archive's directory could not be closed cleanly.
    bool CloseChecked();

    const std::vector<PackEntryInfo>& Entries() const { return entries_; }
    // Position of the entry whose decoded name equals name, -1 when none.
    int Find(const QString& name) const;
    // Makes the entry current; false for a bad position.
    bool Select(int position);
    // The bytes of the current entry (see PackManager::ReadPackEntry); empty
    // on any failure, which is logged as a warning.
    QByteArray ReadCurrent(const PackEntryInfo& info);
    // Select and read in one call.
    QByteArray Read(int position);
    uint64_t ArchiveSize() const { return archiveSize_; }

private:
    void* handle_ = nullptr; // unzFile
    std::unique_ptr<QFile> file_;
    std::vector<PackEntryInfo> entries_;
    uint64_t archiveSize_ = 0;
};

// Write access. The archive is written to a fresh temporary file created in
// the target's folder (never an existing name: a symlink or file planted
// there makes the creation fail) and renamed over the target by Commit; any
// other end removes the temporary file. A killed run leaves a file whose
// name ends in ".tmp", which the next run into the folder or the program's
// next start removes.
class PackArchiveWriter
{
public:
    PackArchiveWriter();
    ~PackArchiveWriter(); // abandons an uncommitted archive
    PackArchiveWriter(const PackArchiveWriter&) = delete;
    PackArchiveWriter& operator=(const PackArchiveWriter&) = delete;

    bool Create(const QString& targetPath);
    bool IsOpen() const { return handle_ != nullptr; }
    // Adds one entry: deflate level 9, raw, window bits -15, memory level 8,
    // default strategy, no extra fields, no comment, attributes 0, modified
    // at `time` (now when invalid). False when writing or closing it fails.
    bool AddEntry(const QString& name, const QByteArray& bytes, const QDateTime& time = QDateTime());
    // Closes the archive with the comment (UTF-8) and renames it into place.
    bool Commit(const QString& comment);
    // Removes the temporary file without touching the target.
    void Abandon();
    const QString& TemporaryPath() const { return tempPath_; }
    const QString& TargetPath() const { return targetPath_; }

private:
    void* handle_ = nullptr; // zipFile
    std::unique_ptr<QFile> file_;
    QString tempPath_;
    QString targetPath_;
};

// Creates a new, empty file next to target (same folder) whose name is the
// target's name, a random part and ".tmp", opened for writing with
// QIODevice::NewOnly; retries a few names. False when none could be made.
// The file is locked and listed as in use (core/TempJournal.h) until
// ReplaceWithTemp or RemoveTemp; the leftovers of killed runs in the same
// folder are removed first.
bool CreateExclusiveTemp(const QString& targetPath, QFile& file);

// Removes a temporary file of CreateExclusiveTemp and its listing.
void RemoveTemp(const QString& tempPath);

// Renames a finished temporary file over the target (replacing it). The
// temporary file is removed when the rename fails.
bool ReplaceWithTemp(const QString& tempPath, const QString& targetPath);

} // namespace Zorpa::Packs
