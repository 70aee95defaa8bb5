// The single entry through which the rest of the system reaches image files.
//
// A manager owns one object of every registered format, finds a format by the
// file's extension or by probing every format in turn (the format found most
// recently by extension is probed first), loads a flattened image with its
// profile and metadata into a pixel plane, builds save options, runs the open
// and save dialogs (through FileDialogProvider) and saves through a temporary
// file that replaces the target only after the format wrote it completely.
// It keeps the last failure (its text and kind) and shows it through ShowWarning,
// only on its own thread and never when quiet.
//
// Threads: every public operation holds the manager's own (recursive) lock,
// so one manager may be called from several threads; the calls are then
// served one at a time. The lock is released while a dialog runs.
#pragma once

#include "fileformat/FileFormatBase.h"
#include "fileformat/FileFormatRegistry.h"
#include "fileformat/FileSaveOptions.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <functional>
#include <mutex>
#include <QString>
#include <QStringList>

#include <vector>

class QBuffer;
class QIODevice;
class QWidget;

class QFile;

namespace Zorpa::Document::FileFormat {

class FileFormatManager;

// The seam through which the manager asks the user for files. The dialogs
// module installs its provider with FileFormatManager::SetFileDialogProvider;
// without one, dialogs answer "cancelled". Tests install their own.
class FileDialogProvider
{
public:
    virtual ~FileDialogProvider();
    // The chosen absolute paths; empty when cancelled.
    virtual QStringList RunOpenDialog(QWidget* parent, FileFormatManager* manager, const QString& startPath,
                                      bool single, const QString& caption) = 0;
    // The save dialog: the options ready for FileFormatManager::Save, or null
    // after leaving "Canceled by user" or "Bad File Format" through
    // FileFormatManager::SetLastError.
    virtual SaveOptionsPtr RunSaveDialog(QWidget* parent, FileFormatManager* manager, FileFormatBase* format,
                                         const QString& folder, const QString& fileName,
                                         const DataStorage::PixelPlane& plane, const MetaDataPtr& metadata,
                                         const QString& groupName, bool checkFeatures) = 0;
};

class FileFormatManager : public QObject
{
    Q_OBJECT
public:
    struct FormatEntry
    {
        QString extension; // without "*."
        FileFormatBase* format = nullptr;
    };

    explicit FileFormatManager(QObject* parent = nullptr);
    ~FileFormatManager() override;

    // Creates the formats of the chosen groups in the fixed order standard,
    // native, PSD, RAW, HDR, SVG, ODI, PDF (only those built into the library,
    // see FileFormatRegistry.h) and rebuilds the extension table. The
    // constructor registers kDefaultFormatGroups; a group chosen again adds
    // its formats once more.
    void RegisterFormats(FormatGroups groups);
    // Appends one more format (owned from now on) with its extension rows.
    void AddFormat(FileFormatBase* format);

    // mode 0 load, 1 save.
    FileFormatBase* FindFormat(const QString& extension, int mode, unsigned minSide, bool strict);
    bool CanLoadOrSave(const QString& extension, int mode);
    QStringList GetFilters(int mode);

    // The picture's size, model and plane format from the file's header,
    // without decoding pixels; GetLastLoadedFormat names the format that
    // answered. False with GetLastError when no format reads the header.
    bool GetImageInfo(const QString& path, FileFormatBase::ImageInfo& info);
    bool LoadPlane(const QString& path, DataStorage::PixelPlane& plane, MetaDataPtr& metadata, QImage* preview,
                   DataStorage::ProgressData* progress);
    bool LoadPlaneFromBuffer(QBuffer& buffer, const QString& extension, DataStorage::PixelPlane& plane,
                             MetaDataPtr& metadata, QImage* preview, DataStorage::ProgressData* progress);
    bool OpenAndLoadPlane(QWidget* parent, const QString& startPath, DataStorage::PixelPlane& plane,
                          MetaDataPtr& metadata, QImage* preview, DataStorage::ProgressData* progress);
    // The format's document loader (layered formats give their layers, the
    // others one raster layer) with the same probing and metadata as LoadPlane.
    bool LoadData(const QString& path, LoadedDocumentList& documents, DataStorage::ProgressData* progress);
    bool LoadThumbnail(const QString& path, QImage& image, int side, DataStorage::ProgressData* progress);
    bool LoadThumbnailFromDevice(QIODevice* device, const QString& extension, QImage& image, int side,
                                 DataStorage::ProgressData* progress);

    QStringList GetOpenFileName(QWidget* parent, const QString& startPath, bool single, const QString& caption);
    SaveOptionsPtr GetSaveFileName(QWidget* parent, const QString& proposedPath, const DataStorage::PixelPlane& plane,
                                   const MetaDataPtr& metadata, const QString& groupName, bool checkFeatures);
    SaveOptionsPtr CreateSaveOptions(const QString& targetPath, const DataStorage::PixelPlane& plane,
                                     const MetaDataPtr& metadata, const QString& groupName);
    SaveOptionsPtr CreateSaveOptionsForFormat(QIODevice* output, const QString& extension,
                                              const DataStorage::PixelPlane& plane, const MetaDataPtr& metadata,
                                              const QString& groupName);
    // Save options for a layered document: the layered feature check of the
    // target's format, its options and its layer records (AttachLayers);
    // plane is the document's flattened image. Saved by Save like the others.
    SaveOptionsPtr CreateSaveOptionsForLayers(const QString& targetPath, const DocumentStateList& states,
                                              const DataStorage::PixelPlane& plane, const QString& groupName);
    bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress);

    static void PickDocumentDate(MetaDataPtr& metadata, QDateTime creation, QDateTime modification);
    void ShowLastError();

    void SetQuiet(bool quiet);
    bool IsQuiet() const;
    // Called by OpenAndLoadPlane with the chosen path and the last error when
    // that file does not load, before the dialog is shown again, in place of
    // ShowLastError (a window that names the file in its own words).
    void SetLoadFailureHandler(std::function<void(const QString& path, const FormatFailure& error)> handler);
    QString GetLastError() const;
    // The last error with its kind: what callers decide by.
    FormatFailure GetLastFailure() const;
    QString GetLastLoadedPath() const;
    QString GetLastSavedPath() const;
    // Short name of the format that made the last successful load, or empty.
    QString GetLastLoadedFormat() const;
    // For the dialogs: they leave their failure texts here (a text alone
    // takes the kind FormatFailure gives it; a cancel is CanceledFailure()).
    void SetLastError(const QString& text);
    void SetLastError(const FormatFailure& failure);

    // Snapshots of the two lists in their current order.
    std::vector<FileFormatBase*> Formats() const;
    std::vector<FormatEntry> Extensions() const;

    // The process-wide dialog seam (null: every dialog answers cancelled).
    static void SetFileDialogProvider(FileDialogProvider* provider);
    static FileDialogProvider* GetFileDialogProvider();

signals:
    void ShowWarning(const QString& title, const QString& msg);

private:
    // Asks every format that can load, in list order, until one reads the
    // device or one that knows the data fails on it. A format that cannot
    // load is asked only when the data carries its signature (a PDF, which
    // is written here and not read, says so). When every format refuses,
    // the last error says that the data is no picture the program reads
    // (naming the file when the device is one).
    template <class Op>
    bool probe(QIODevice* device, Op&& op);
    void rebuildExtensions();
    FileFormatBase* findFormatLocked(const QString& extension, int mode, unsigned minSide, bool strict);
    // Opens the file for reading and puts its extension's format first;
    // false with the last error set (the system's text, kind ReadError or
    // NotAFileOfData, or "Bad File Format").
    bool openForLoad(const QString& path, QFile& file);
    SaveOptionsPtr makeSaveOptions(FileFormatBase* format, const DataStorage::PixelPlane& plane,
                                   const MetaDataPtr& metadata, const QString& groupName);

    bool m_quiet = false;
    std::function<void(const QString&, const FormatFailure&)> m_loadFailure;
    std::vector<FileFormatBase*> m_formats;
    std::vector<FormatEntry> m_extensions;
    QString m_lastLoadedPath;
    QString m_lastSavedPath;
    FormatFailure m_lastError;
    QString m_lastLoadedFormat;
    // A pthread mutex rather than Qt's: ThreadSanitizer sees its ordering.
    mutable std::recursive_mutex m_lock;
};

} // namespace Zorpa::Document::FileFormat
