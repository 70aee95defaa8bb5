// The temporary file of a save: created beside the target (where the file
// system allows, without any name until it is complete, so that a save killed
// half-way leaves nothing behind), checked on every flush, synced to disk and
// renamed over the target in one step, so that a failed save leaves the old
// file as it was and no temporary file behind. A target that is a symbolic
// link is saved to the file the link points to; the link stays.
#pragma once

#include <QFile>
#include <QString>

namespace Zorpa::Document::FileFormat {

// The device of a save: a file that remembers the system's reason for a
// failed write (Qt reports some of them only as "Unknown error"), and hands
// what it has written to the disk every kWritebackBytes as the save goes
// on, so that the commit's sync has little left to wait for.
class SaveFileDevice : public QFile
{
public:
    int LastErrno() const { return lastErrno_; }
    // The system's reason of the first failed write or flush, else Qt's text.
    QString Reason() const;

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    static constexpr qint64 kWritebackBytes = qint64(8) << 20; // 8 MiB
    int lastErrno_ = 0;
    qint64 unkicked_ = 0;
};

class AtomicSaveFile
{
public:
    explicit AtomicSaveFile(const QString& targetPath);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicSaveFile();
    AtomicSaveFile(const AtomicSaveFile&) = delete;
    AtomicSaveFile& operator=(const AtomicSaveFile&) = delete;

    // Creates the temporary file for reading and writing: an unnamed file in
    // the target's folder, or "<target>.<random>.tmp" where the file system
    // has no unnamed files. What earlier saves and downloads into this
    // folder left behind when they were killed (see core/TempJournal.h), and
    // named temporaries of this target older than kStaleSeconds, are removed
    // first. A read-only existing target is refused here, before anything is
    // written.
    bool Open();
    // The device the format writes to (valid after Open).
    QFile* Device() { return &file_; }
    // The name of the temporary file; empty while it has none.
    const QString& TempPath() const { return tempPath_; }
    // The file that is written: the target with its symbolic links resolved.
    const QString& WrittenPath() const { return target_; }
    // Flushes, checks for any write error, syncs, closes and renames over the
    // target; the existing target's permission bits are kept.
    bool Commit();
    // Closes and removes the temporary file.
    void Discard();
    // The text of the last failure, with the system's reason and the file.
    const QString& ErrorString() const { return error_; }
    // A format's own failure text with the reason the device gave, if the
    // device failed (a full disk, a file-size limit) and the file's name.
    QString Explain(const QString& formatText) const;

    // How old a named temporary of the target must be before a later save
    // takes it for the leftover of an interrupted one.
    static constexpr int kStaleSeconds = 600;

private:
    void removeStaleTemporaries() const;
    bool linkAnonymous();
    QString withFile(const QString& reason) const;
    QString withFolder(int err) const;

    QString shownTarget_; // the path the user chose
    QString target_;      // the path written (links resolved)
    QString tempPath_;
    SaveFileDevice file_;
    bool anonymous_ = false;
    bool committed_ = false;
    QString error_;
};

} // namespace Zorpa::Document::FileFormat
