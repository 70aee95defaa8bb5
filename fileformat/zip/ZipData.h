// Read access to one zip archive (frame packs, texture libraries, the
// favourites thumbnails). The archive's directory is scanned once on open
// into a list of entry names and attributes (folder entries the archive does
// not store are added) with a name index, so looking an entry up never scans
// the archive. Each entry is then read by role: its bytes, its decoded image,
// a cached thumbnail, its kind and its date.
//
// Threads: the archive handle has one current entry, so every locate-and-read
// holds the lock. The thumbnail cache has a small lock of its own (QCache
// reorders itself on every lookup). Open and Close belong to the owner's
// thread and must not run while other threads read.
//
// Hostile archives: every entry's sizes are checked against the archive and
// the limits below before anything is allocated; a damaged entry gives no
// bytes, no image and no thumbnail, and never an exception.
#pragma once

#include "fileformat/zip/ZipRoles.h"

#include <QByteArray>
#include <QCache>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <mutex>
#include <vector>

class QImage;

namespace Zorpa {

// Limits applied to every entry before its bytes are allocated.
struct ZipLimits
{
    // Largest entry that is read into memory.
    static constexpr uint64_t kMaxEntryBytes = 256ull << 20;
    // Deflate cannot expand by more than about 1032:1; anything claiming more
    // is damaged or hostile.
    static constexpr uint64_t kMaxDeflateRatio = 1040;
    // Entry names are read into a buffer of this size; longer names are
    // skipped when the archive is listed.
    static constexpr int kNameBuffer = 1024;
    // The thumbnail cache holds this many pixmaps.
    static constexpr int kThumbnailCacheCost = 400;
    // PNG, BMP and WebP data up to this size decode directly through Qt.
    static constexpr int kDirectThumbnailBytes = 460800;
};

class ZipData
{
public:
    ZipData();
    ~ZipData();
    ZipData(const ZipData&) = delete;
    ZipData& operator=(const ZipData&) = delete;

    // Opens the archive and lists its entries. False for an empty path, a
    // missing file or anything that is not a readable archive; an archive
    // that was open stays open when opening another one fails.
    bool Open(const QString& path);
    // Closes the archive and forgets its entries, comment, path and cached
    // thumbnails (the password stays).
    void Close();
    bool IsOpen() const { return archive_ != nullptr; }

    // Position of the entry, -1 when absent; a folder is found with or
    // without its trailing separator.
    int FindEntry(const QString& name) const;
    // The stored name; throws std::out_of_range for a bad position.
    QByteArray EntryNameAt(int position) const;
    // The name as text: UTF-8 when the entry carries the zip UTF-8 flag
    // (bit 11), ASCII as it is, other unflagged bytes in the DOS code page of
    // the interface language (see OemCodePageFor); entries are found by it.
    // Throws std::out_of_range for a bad position.
    QString DecodedNameAt(int position) const;
    int EntryCount() const { return int(names_.size()); }
    // Whether the entry at position is a folder (stored or synthesised).
    bool IsFolderAt(int position) const;

    // The role value of the entry at position (ZipItemRole, Qt::DisplayRole,
    // Qt::DecorationRole); invalid for a bad position or another role.
    QVariant DataByIndex(int position, int role);
    // The role value of the entry with that name.
    QVariant zipDataByRole(const char* name, int role);

    // A password for entries encrypted with the classic scheme; null empties
    // it. The password is never written to the log.
    void SetPassword(const char* password);
    // The side of the square thumbnails are fitted into; empties the cache.
    void SetThumbnailSize(int size);
    int ThumbnailSize() const { return thumbnailSize_; }
    // Whether thumbnails smaller than the side are enlarged; empties the cache.
    void SetEnlargeSmallThumbnails(bool enlarge);

    // The path of the open archive, empty when none.
    const QString& Path() const { return path_; }
    // The archive comment read on open.
    const QByteArray& Comment() const { return comment_; }

    // The comment of an archive that is not otherwise opened (at most 4096
    // bytes, decoded as UTF-8); empty on any failure.
    static QString ReadGlobalComment(const QString& path);
    // The index key of an entry name: decoded as UTF-8 with one trailing "/"
    // or "\" removed.
    static QString EntryKey(const QByteArray& name);
    static QString EntryKey(const QString& name);
    // The DOS code page of names without the UTF-8 flag, by interface
    // language code: 866 "ru"; 850 "de", "fr", "es", "sp", "it", "pt"; 932
    // "jp", "ja"; 437 for "en" and every other code.
    static int OemCodePageFor(const QString& language);
    // A stored name as text by the rule of DecodedNameAt (an empty language:
    // the interface language).
    static QString DecodeEntryName(const QByteArray& raw, bool utf8Flag, const QString& language = QString());
    // The entry name as a relative path below a target folder ("/"
    // separators, "\" read as a separator), or an empty text when the name
    // could leave the folder: absolute paths, drive letters, "..", empty or
    // "." components and control characters are refused. For any code that
    // extracts entries or maps their names to files.
    static QString SafeEntryPath(const QByteArray& name);
    // Whether Qt's image reader handles "webp" (decided once per process).
    static bool QtReadsWebp();

private:
    struct EntryInfo;
    struct FilePos
    {
        uint64_t directoryOffset = 0;
        uint64_t fileNumber = 0;
        bool stored = false; // false for a synthesised folder
    };

    void closeLocked();
    QVariant dataAt(int position, const char* name, int role);
    // Locates the entry and reads its information; the lock must be held.
    bool locateLocked(int position, EntryInfo& info, const char* name);
    QByteArray ReadEntry(const EntryInfo& info, const char* name);
    QByteArray readEncrypted(const EntryInfo& info, const char* name);
    // A deflated entry of known size inflated in one call; false (nothing
    // logged) for anything that call refuses, which the streaming read then
    // reports as it always has.
    bool readWhole(const EntryInfo& info, QByteArray& bytes);
    QImage ReadImage(const char* name, const EntryInfo& info);
    QVariant thumbnailLocked(const char* name, const EntryInfo& info);
    bool cachedThumbnail(const QString& name, QPixmap& out);

    void* archive_ = nullptr; // unzFile
    uint64_t archiveSize_ = 0;
    // std::mutex rather than QMutex: ThreadSanitizer sees its locking, so
    // the concurrency tests can check the guarded state.
    mutable std::mutex lock_;
    std::vector<QByteArray> names_;
    std::vector<QString> decoded_;
    std::vector<uint32_t> attributes_;
    std::vector<FilePos> positions_;
    QMap<QString, int> index_;
    QByteArray comment_;
    QByteArray password_;
    bool enlargeSmall_ = false;
    QString path_;
    int thumbnailSize_ = 256;
    std::mutex cacheLock_;
    QCache<QString, QPixmap> thumbnails_;
};

} // namespace Zorpa
