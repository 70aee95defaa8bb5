// The format manager: registry, look-up by extension with move-to-front,
// probing loads, save options and the atomic save.
#include "fileformat/FileFormatManager.h"
#include "core/Locations.h"

#include "core/RegularFile.h"
#include "core/WindowSystem.h"
#include "datastorage/PixelFormat.h"
#include "fileformat/AtomicSaveFile.h"
#include "fileformat/FileFormatRegistry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <mutex>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <utility>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {
// One provider serves all managers in the process. The pointer is atomic because it is read and
// replaced without any manager's lock; it is borrowed, and nothing here deletes the provider.
std::atomic<FileDialogProvider*> g_dialogs{nullptr};

// The part after the last "." (the whole path when it has none).
QString extensionOf(const QString& path)
{
    // For "photo.tar.gz" the result is "gz", without the dot, which is the form filterExtensions
    // stores, so the two can be compared directly.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.mid(dot + 1);
}

// The extensions named in a filter text: every "*.x" between the first "("
// and the first ")" after it.
QStringList filterExtensions(const QString& filter)
{
    // Worked through for "JPEG (*.jpg *.jpeg)": inner is "*.jpg *.jpeg", the first hit gives start
    // 2 and end 5, hence "jpg"; the second gives start 8, no further space, so end becomes 12 and
    // the result is "jpeg". A text without a closed pair of brackets gives an empty list.
    QStringList out;
    const int open = filter.indexOf(QLatin1Char('('));
    if (open < 0)
        return out;
    const int close = filter.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return out;
    const QString inner = filter.mid(open + 1, close - open - 1);
    int pos = 0;
    while ((pos = inner.indexOf(QLatin1String("*."), pos)) >= 0) {
        const int start = pos + 2;
        int end = inner.indexOf(QLatin1Char(' '), start);
        if (end < 0)
            end = inner.size();
        out << inner.mid(start, end - start);
        // Going on from behind the "*." guarantees progress, even when the extension after it is
        // empty.
        pos = start;
    }
    return out;
}

// Runs an operation that calls into a format with the format's catch rules:
// nothing may escape the format interface, whatever a format does.
template <class F>
bool guarded(FileFormatBase* format, F&& f)
{
    // A false result can mean that f returned false or that it threw. In the second case the
    // failure is stored on the format, not in the manager, so callers that need the reason read it
    // from the format afterwards. The typed catch has to come before the general one, or the
    // error's own kind and text would be lost.
    try {
        return f();
    } catch (const FileFormatError& e) {
        format->SetLastError(FormatFailure(e));
    } catch (...) {
        format->SetLastError(FormatFailure(ErrorKind::Failed, TextUnknownException()));
    }
    return false;
}
} // namespace

FileDialogProvider::~FileDialogProvider() = default;

FileFormatManager::FileFormatManager(QObject* parent) : QObject(parent)
{
    // This is a capacity hint and no limit; the list grows when more formats are registered.
    m_formats.reserve(25);
    RegisterFormats(kDefaultFormatGroups);
    // The application object shows the warnings; the connection is made by
    // name so that programs without one do not link it.
    QCoreApplication* app = QCoreApplication::instance();
    // A missing application object is allowed, and then the manager simply stays unconnected;
    // ShowWarning is still emitted for whoever else connects to it.
    if (app && app->inherits("Zorpa::ZorpaApplication"))
        connect(this, SIGNAL(ShowWarning(QString, QString)), app, SLOT(show_dialog(QString, QString)));
}

// The formats are owned through m_formats alone; the rows of m_extensions borrow the same
// pointers. Whatever FindFormat, Formats or Extensions handed out becomes invalid here.
FileFormatManager::~FileFormatManager()
{
    for (FileFormatBase* f : m_formats)
        delete f;
}

void FileFormatManager::RegisterFormats(FormatGroups groups)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    int count = 0;
    const FormatFactory* rows = FormatFactories(count);
    // The table is walked once for each group, so formats are ordered by this array first and by
    // their row within a group second, however the rows of the table are mixed.
    static constexpr FormatGroup kOrder[] = {FormatGroup::Standard, FormatGroup::Native, FormatGroup::PSD,
                                             FormatGroup::RAW,      FormatGroup::HDR,    FormatGroup::SVG,
                                             FormatGroup::ODI,      FormatGroup::PDF};
    for (FormatGroup g : kOrder) {
        if (!groups.Has(g))
            continue;
        // Both a null maker and a null result are skipped. Together with the null check in
        // AddFormat this keeps m_formats free of null entries, which the loops over it rely on
        // when they dereference without a test.
        for (int i = 0; i < count; ++i)
            if (rows[i].group == g && rows[i].create)
                if (FileFormatBase* f = rows[i].create()) // a maker may be missing (file tools)
                    m_formats.push_back(f);
    }
    rebuildExtensions();
}

void FileFormatManager::AddFormat(FileFormatBase* format)
{
    // Null is ignored. The same object must not be added twice, because the destructor deletes
    // every entry of the list.
    if (!format)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_formats.push_back(format);
    rebuildExtensions();
}

// The caller holds m_lock. The table is built anew in the present order of m_formats, so the order
// that earlier look-ups gave to its rows is dropped.
void FileFormatManager::rebuildExtensions()
{
    m_extensions.clear();
    for (FileFormatBase* f : m_formats) {
        // A format without a filter text gets no row and cannot be found by extension, but it
        // stays in m_formats and still takes part in probing.
        const char* filter = f->GetFilter();
        for (const QString& ext : filterExtensions(QString::fromUtf8(filter ? filter : "")))
            m_extensions.push_back(FormatEntry{ext, f});
    }
}

// This is more than a query: a match by extension reorders both lists and so changes which format
// the next probe asks first. The manager keeps ownership of the result.
FileFormatBase* FileFormatManager::FindFormat(const QString& extension, int mode, unsigned minSide, bool strict)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return findFormatLocked(extension, mode, minSide, strict);
}

// The caller holds m_lock. A mode other than 0 or 1 finds nothing.
FileFormatBase* FileFormatManager::findFormatLocked(const QString& extension, int mode, unsigned minSide, bool strict)
{
    if (mode != 0 && mode != 1)
        return nullptr;
    // Positions in m_extensions are collected, not pointers; they stay valid because the table is
    // not reordered until the match has been chosen.
    std::vector<size_t> candidates;
    for (size_t i = 0; i < m_extensions.size(); ++i) {
        FileFormatBase* f = m_extensions[i].format;
        const int caps = f->GetCapabilities();
        // minSide counts for saving only. With an image of 40000 x 100 the callers pass 40000, and
        // a format whose largest side is 30000 is left out even when its extension matches.
        if (mode == 0 ? (caps & kFeatureLoad) : ((caps & kFeatureSave) && unsigned(f->GetMaxSide()) >= minSide))
            candidates.push_back(i);
    }
    if (candidates.empty())
        return nullptr;
    FileFormatBase* match = nullptr;
    // The scan runs to its end, so of several candidate rows with this extension the last one in
    // the current order is taken.
    if (!extension.isEmpty())
        for (size_t i : candidates)
            if (m_extensions[i].extension.compare(extension, Qt::CaseInsensitive) == 0)
                match = m_extensions[i].format;
    // Without strict, an unknown or empty extension yields the first capable format and leaves the
    // order alone. Null then means that no format at all can do the job, not that the extension is
    // unknown.
    if (!match)
        return strict ? nullptr : m_extensions[candidates.front()].format;
    // Move to front: the format found goes first in both lists.
    for (size_t i = 0; i < m_extensions.size(); ++i)
        if (m_extensions[i].format == match) {
            // This is a swap and not a rotation: the former front row takes the freed place. The
            // row moved is the format's first, not necessarily the one asked for. With rows png,
            // jpg, jpeg, where the last two share a format, asking for "jpeg" gives jpg, png,
            // jpeg.
            std::swap(m_extensions[i], m_extensions[0]);
            break;
        }
    // Probing goes by m_formats and not by the extension table, so this second swap is what makes
    // the found format the first one asked.
    const auto it = std::find(m_formats.begin(), m_formats.end(), match);
    if (it != m_formats.end())
        std::iter_swap(it, m_formats.begin());
    return match;
}

bool FileFormatManager::CanLoadOrSave(const QString& extension, int mode)
{
    if (extension.isEmpty())
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The first row with this extension decides alone, and the order of the lists is not touched,
    // unlike in FindFormat.
    for (const FormatEntry& e : m_extensions)
        if (e.extension.compare(extension, Qt::CaseInsensitive) == 0) {
            if (mode == 0)
                return e.format->GetCapabilities() & kFeatureLoad;
            if (mode == 1)
                return e.format->GetCapabilities() & kFeatureSave;
            return false;
        }
    return false;
}

// Gives one text for each capable format, in the current list order: "JPEG (*.jpg *.jpeg)"
// contributes "*.jpg *.jpeg". A mode other than 0 or 1 gives an empty list.
QStringList FileFormatManager::GetFilters(int mode)
{
    QStringList out;
    if (mode != 0 && mode != 1)
        return out;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const int bit = mode == 0 ? kFeatureLoad : kFeatureSave;
    for (FileFormatBase* f : m_formats) {
        if (!(f->GetCapabilities() & bit))
            continue;
        const QString filter = QString::fromUtf8(f->GetFilter());
        const int open = filter.indexOf(QLatin1Char('('));
        if (open < 0)
            continue;
        const int close = filter.indexOf(QLatin1Char(')'));
        // A missing ")" passes -1 as the length, which makes mid take the rest of the text;
        // filterExtensions, in contrast, finds no extension in such a filter.
        out << filter.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    return out;
}

namespace {
// The text of data that every format refused: it is no picture the program
// reads (which format refused it last says nothing to the user). A file is
// named; data in memory is not.
FormatFailure notAPicture(QIODevice* device)
{
    // The cast gives null for a null device and for one that is no QFile, such as a QBuffer; the
    // empty name then selects the wording for data in memory.
    const auto* file = qobject_cast<const QFile*>(device);
    const QString name = file ? QFileInfo(file->fileName()).fileName() : QString();
    // A sequential device is left out because its size() tells only what can be read at the
    // moment, so 0 would not prove that it is empty.
    const bool empty = device && !device->isSequential() && device->size() == 0;
    const QString why = TextBadFileFormat();
    // All four wordings share one kind, so callers can decide by the kind whatever the text says.
    const auto failure = [](const QString& text) { return FormatFailure(ErrorKind::NotAPicture, text); };
    if (name.isEmpty())
        return failure(empty
                           ? QCoreApplication::translate("FileFormat", "The data is empty, not a picture (%1)").arg(why)
                           : QCoreApplication::translate("FileFormat",
                                                         "The data is not a picture of a type the program reads (%1)")
                                 .arg(why));
    const QString quoted = QStringLiteral("\u201c%1\u201d").arg(name);
    // Both values go into one arg call, which fills the places in a single pass. With two calls in
    // a row, a file name that contains "%2" would itself be taken for a place to fill.
    return failure(
        empty ? QCoreApplication::translate("FileFormat", "%1 is an empty file, not a picture (%2)").arg(quoted, why)
              : QCoreApplication::translate("FileFormat", "%1 is not a picture of a type the program reads (%2)")
                    .arg(quoted, why));
}
} // namespace

// The caller holds m_lock and hands the device over at its start, since it is not rewound before
// the first format. The operation may run once for each format, so it has to reset whatever an
// earlier attempt left in its own results. On success m_lastError may still hold a refusal, which
// the callers clear.
template <class Op>
bool FileFormatManager::probe(QIODevice* device, Op&& op)
{
    // Copy of the list: a format is asked in the order at the start of the
    // probe even when the lists are reordered meanwhile.
    const std::vector<FileFormatBase*> formats = m_formats;
    for (FileFormatBase* f : formats) {
        if (!(f->GetCapabilities() & kFeatureLoad)) {
            // A signature check that throws counts as "not its data". When the signature does
            // match, the load operation below runs all the same, and the error it leaves is what
            // the user gets to see.
            const bool its = guarded(f, [&] { return f->CheckSignature(device); });
            // The check may have moved the read position, so it is reset for this format as well
            // as for the next one.
            device->seek(0);
            if (!its)
                continue;
        }
        if (guarded(f, [&] { return op(f); })) {
            const char* shortName = f->GetShortName();
            m_lastLoadedFormat = QString::fromUtf8(shortName ? shortName : "");
            return true;
        }
        m_lastError = f->GetLastFailure();
        // This test decides between going on and stopping. A refusal passes the data to the next
        // format; any other failure ends the probe, so that the reason given by the format that
        // knew the data is not replaced by later refusals.
        if (!SaysNotOfFormat(m_lastError.Text()))
            return false;
        device->seek(0);
    }
    // Reached when each format asked has refused, and also when there was none to ask.
    m_lastError = notAPicture(device);
    return false;
}

namespace {
// Opens a file to read a picture from; a pipe, device or socket is refused
// without waiting on it.
bool openPictureFile(const QString& path, QFile& file, FormatFailure& error)
{
    QString why;
    OpenRefusal refusal = OpenRefusal::None;
    if (OpenRegularFile(file, path, QIODevice::ReadOnly, &why, &refusal))
        return true;
    // The name is empty for a path that ends in a slash; the message then shows the whole path.
    const QString name = QFileInfo(path).fileName();
    error = refusal == OpenRefusal::NotAFileOfData
                ? FormatFailure(ErrorKind::NotAFileOfData,
                                QCoreApplication::translate("FileFormat", "%1 is not a picture: it is %2")
                                    .arg(QStringLiteral("\u201c%1\u201d").arg(name.isEmpty() ? path : name), why))
                : FormatFailure(ErrorKind::ReadError, why);
    return false;
}
} // namespace

bool FileFormatManager::openForLoad(const QString& path, QFile& file)
{
    // Opening comes before the look-up, so a file that cannot be opened reports the system's
    // reason and leaves the order of the formats as it was.
    if (!openPictureFile(path, file, m_lastError))
        return false;
    // Brings the extension's format to the front, so probing asks it first.
    if (!findFormatLocked(extensionOf(path), 0, 0, false)) {
        // The look-up is not strict, so a file named "photo.xyz" still goes on to probing. This
        // branch is taken only when no registered format can load.
        m_lastError = NotOfFormatFailure();
        return false;
    }
    return true;
}

bool FileFormatManager::GetImageInfo(const QString& path, FileFormatBase::ImageInfo& info)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    QFile file(path);
    if (!openForLoad(path, file))
        return false;
    // Every format is asked from the file's start; the first that reads the
    // header answers. The error kept is the first one that is not "Bad File
    // Format" (the file's own format declining a damaged header).
    const std::vector<FileFormatBase*> formats = m_formats;
    FormatFailure firstError;
    for (FileFormatBase* f : formats) {
        file.seek(0);
        // Each format fills a fresh object, so the caller's info is written only by the format
        // that succeeds.
        FileFormatBase::ImageInfo found;
        if (guarded(f, [&] { return f->GetImageInfo(&file, found); })) {
            info = found;
            const char* name = f->GetShortName();
            m_lastLoadedFormat = QString::fromUtf8(name ? name : "");
            m_lastError.clear();
            return true;
        }
        const FormatFailure& error = f->GetLastFailure();
        // Unlike probe, this loop goes on after a real failure, since a later format may still
        // read the header. If the first format refuses, the second reports damage and the third
        // refuses, the second one's error is reported.
        if (firstError.isEmpty() && !error.isEmpty() && !SaysNotOfFormat(error.Text()))
            firstError = error;
    }
    m_lastError = firstError.isEmpty() ? notAPicture(&file) : firstError;
    return false;
}

// The creation date is taken from EXIF if it is valid there, else from /STD, else from the
// argument; the modification date comes from IFD0, else from the argument. Both arguments are
// therefore fallbacks. Null metadata is left alone.
void FileFormatManager::PickDocumentDate(MetaDataPtr& metadata, QDateTime creation, QDateTime modification)
{
    if (!metadata)
        return;
    // A date the file holds replaces the file system's only when it reads as
    // one: an unreadable text must not wipe the date the file system gave.
    auto fileDate = [](const QVariant& v) {
        // The direct conversion handles values that already are dates and texts Qt can read. The
        // second attempt is for the EXIF form with colons inside the date part; it trims first
        // because surrounding blanks would not match the pattern.
        QDateTime d = v.toDateTime();
        if (!d.isValid() && v.canConvert<QString>())
            d = QDateTime::fromString(v.toString().trimmed(), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
        return d;
    };
    if (const auto& ifd0 = metadata->GetSection("/TMP/IFD0"); ifd0 && ifd0->HasValue("DateTime"))
        if (const QDateTime d = fileDate(ifd0->GetValue("DateTime")); d.isValid())
            modification = d;
    // A creation date the file holds as the document's own (a native
    // document's) is kept: the file system's date is only that of the copy.
    if (const auto& std = metadata->GetSection("/STD"); std && std->HasValue("CreationDate"))
        if (const QDateTime d = std->GetValue("CreationDate").toDateTime(); d.isValid())
            creation = d;
    // This comes after the /STD test on purpose: the later assignment wins, so the moment the
    // picture was taken outranks the document's own creation date.
    if (const auto& exif = metadata->GetSection("/EXIF"); exif && exif->HasValue("DateTimeOriginal"))
        if (const QDateTime d = fileDate(exif->GetValue("DateTimeOriginal")); d.isValid())
            creation = d;
    // Detach precedes the writing, and the section is fetched anew after it; the references used
    // for reading above are not used to write.
    metadata.Detach();
    auto& std = metadata->MakeSection("/STD");
    if (!std)
        return;
    // An invalid date is not written, so a value the section already holds stays.
    if (modification.isValid())
        std->SetValue("DateTime", modification);
    if (creation.isValid())
        std->SetValue("CreationDate", creation);
}

namespace {
// Null metadata is accepted, so callers need no test of their own. GetSaveFileName reads another
// hint, "FileFormat", from this same section.
void writeOriginalFilename(MetaDataPtr& metadata, const QString& path)
{
    if (!metadata)
        return;
    metadata.Detach();
    if (auto& hints = metadata->MakeSection("/TMP/FileHints"))
        hints->SetValue("OriginalFilename", path);
}
} // namespace

bool FileFormatManager::LoadPlane(const QString& path, PixelPlane& plane, MetaDataPtr& metadata, QImage* preview,
                                  DataStorage::ProgressData* progress)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    QFile file(path);
    if (!openForLoad(path, file))
        return false;
    const QFileInfo fi(path);
    // Not every file system records a birth time; where it is invalid, the time of the last
    // metadata change stands in for it.
    const QDateTime created = fi.birthTime().isValid() ? fi.birthTime() : fi.metadataChangeTime();
    const QDateTime modified = fi.lastModified();
    ProfilePtr profile;
    // The caller's plane, metadata and preview are passed to each format in turn, so their content
    // counts only after a true result. The profile is reset for each attempt and reaches the plane
    // only after success.
    const bool ok = probe(&file, [&](FileFormatBase* f) {
        profile = ProfilePtr();
        return f->LoadPlane(&file, plane, profile, metadata, preview, progress);
    });
    if (!ok)
        return false;
    plane.SetProfile(profile);
    if (metadata) {
        PickDocumentDate(metadata, created, modified);
        writeOriginalFilename(metadata, path);
    }
    // Needed after a success too: when the first format refused and the second one read the file,
    // probe has left the refusal in m_lastError.
    m_lastError.clear();
    m_lastLoadedPath = path;
    return true;
}

bool FileFormatManager::LoadData(const QString& path, LoadedDocumentList& documents,
                                 DataStorage::ProgressData* progress)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    QFile file(path);
    if (!openForLoad(path, file))
        return false;
    const QFileInfo fi(path);
    const QDateTime created = fi.birthTime().isValid() ? fi.birthTime() : fi.metadataChangeTime();
    const QDateTime modified = fi.lastModified();
    // Documents are gathered here and cleared before each attempt, so what a failed format
    // produced never reaches the caller's list.
    LoadedDocumentList loaded;
    const bool ok = probe(&file, [&](FileFormatBase* f) {
        loaded.clear();
        return f->LoadData(&file, loaded, progress);
    });
    if (!ok)
        return false;
    for (LoadedDocument& d : loaded) {
        if (!d.document)
            continue;
        // The metadata is changed through a local pointer and then handed back with SetMetaData.
        // Documents without metadata skip this step but are still delivered.
        MetaDataPtr meta = d.document->Meta();
        if (!meta)
            continue;
        PickDocumentDate(meta, created, modified);
        writeOriginalFilename(meta, path);
        d.document.Detach();
        d.document->SetMetaData(meta);
    }
    // The results are appended; what the caller's list already held stays in front of them.
    documents.insert(documents.end(), loaded.begin(), loaded.end());
    m_lastError.clear();
    m_lastLoadedPath = path;
    return true;
}

bool FileFormatManager::LoadPlaneFromBuffer(QBuffer& buffer, const QString& extension, PixelPlane& plane,
                                            MetaDataPtr& metadata, QImage* preview, DataStorage::ProgressData* progress)
{
    std::unique_lock<std::recursive_mutex> lock(m_lock);
    // Data in memory has no file system dates, so the present moment serves for both fallbacks.
    const QDateTime now = QDateTime::currentDateTime();
    // The look-up is strict here: an extension that no loading format claims is refused without
    // probing. A known one merely goes first, and the other formats are still asked if it
    // declines.
    if (!findFormatLocked(extension, 0, 0, true)) {
        m_lastError = NotOfFormatFailure();
        lock.unlock(); // never signal while holding the lock
        ShowLastError();
        return false;
    }
    // A buffer opened here is left open; one that was already open is only rewound.
    if (!buffer.isOpen())
        buffer.open(QIODevice::ReadOnly);
    buffer.seek(0);
    ProfilePtr profile;
    const bool ok = probe(&buffer, [&](FileFormatBase* f) {
        profile = ProfilePtr();
        return f->LoadPlane(&buffer, plane, profile, metadata, preview, progress);
    });
    if (!ok) {
        lock.unlock(); // never signal while holding the lock
        ShowLastError();
        return false;
    }
    plane.SetProfile(profile);
    if (metadata)
        PickDocumentDate(metadata, now, now);
    m_lastError.clear();
    m_lastLoadedPath.clear();
    return true;
}

bool FileFormatManager::OpenAndLoadPlane(QWidget* parent, const QString& startPath, PixelPlane& plane,
                                         MetaDataPtr& metadata, QImage* preview, DataStorage::ProgressData* progress)
{
    // Read once, so the same provider serves every round of the loop. It has to stay alive until
    // this method returns.
    FileDialogProvider* dialogs = g_dialogs.load();
    QString start = startPath;
    for (;;) {
        // The lock is not held while the user chooses.
        const QStringList chosen =
            dialogs ? dialogs->RunOpenDialog(parent, this, start, true, QString()) : QStringList();
        if (chosen.isEmpty()) {
            SetLastError(CanceledFailure());
            return false;
        }
        const QString path = chosen.front();
        // The busy cursor belongs to the user interface, so it is touched only in a program with
        // one and on the application's own thread. The flag is kept so that the cursor is reset
        // exactly when it was set.
        const bool gui =
            WindowSystem::GuiApplication() && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (gui)
            WindowSystem::SetBusyCursor(true);
        const bool ok = LoadPlane(path, plane, metadata, preview, progress);
        if (gui)
            WindowSystem::SetBusyCursor(false);
        if (ok) {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            writeOriginalFilename(metadata, path);
            return true;
        }
        // No lock is taken by this method at this point, so a handler may run its own dialog while
        // other threads use the manager. It replaces ShowLastError entirely, including that
        // method's test for quiet.
        if (m_loadFailure)
            m_loadFailure(path, GetLastFailure());
        else
            ShowLastError();
        // The next dialog starts at the file that failed. The loop ends only with a file that
        // loads or with an empty choice.
        start = path;
    }
}

bool FileFormatManager::LoadThumbnail(const QString& path, QImage& image, int side, DataStorage::ProgressData* progress)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    QFile file(path);
    if (!openPictureFile(path, file, m_lastError))
        return false;
    // The lock is taken a second time inside, which the recursive mutex permits. That method also
    // clears m_lastLoadedPath, so a thumbnail does not count as the last loaded file.
    return LoadThumbnailFromDevice(&file, extensionOf(path), image, side, progress);
}

bool FileFormatManager::LoadThumbnailFromDevice(QIODevice* device, const QString& extension, QImage& image, int side,
                                                DataStorage::ProgressData* progress)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // A null device returns false and leaves the last error as it was.
    if (!device)
        return false;
    if (!findFormatLocked(extension, 0, 0, false)) {
        m_lastError = NotOfFormatFailure();
        return false;
    }
    if (!probe(device, [&](FileFormatBase* f) { return f->LoadThumbnail(device, image, side, progress); }))
        return false;
    m_lastError.clear();
    m_lastLoadedPath.clear();
    return true;
}

// An empty list stands for a cancelled dialog as well as for a missing provider. Unlike
// OpenAndLoadPlane, this method does not set the last error in either case.
QStringList FileFormatManager::GetOpenFileName(QWidget* parent, const QString& startPath, bool single,
                                               const QString& caption)
{
    qDebug("FFM::gofn.1\n");
    FileDialogProvider* dialogs = g_dialogs.load();
    qDebug("FFM::gofn.2\n");
    QStringList chosen = dialogs ? dialogs->RunOpenDialog(parent, this, startPath, single, caption) : QStringList();
    if (!chosen.isEmpty())
        qDebug("FFM::gofn.3\n");
    qDebug("FFM::gofn.=\n");
    return chosen;
}

SaveOptionsPtr FileFormatManager::GetSaveFileName(QWidget* parent, const QString& proposedPath, const PixelPlane& plane,
                                                  const MetaDataPtr& metadata, const QString& groupName,
                                                  bool checkFeatures)
{
    const QFileInfo fi(proposedPath);
    QString folder = proposedPath.isEmpty() ? QString() : fi.absolutePath();
    if (folder.isEmpty())
        folder = Zorpa::DialogStartFolder();
    const QString fileName = fi.fileName();
    QString extension = fi.suffix();
    // A proposed name without a suffix falls back on the format recorded in the metadata's hints.
    if (extension.isEmpty() && metadata)
        if (const auto& hints = metadata->GetSection("/TMP/FileHints"))
            extension = hints->GetValue("FileFormat").toString();
    // The larger side is what a format must be able to hold: 5000 x 300 asks for 5000. The look-up
    // is not strict, so a format is proposed even for an unknown extension, but the result can be
    // null and goes to the provider as it is. FindFormat gives its lock back before the dialog
    // opens.
    FileFormatBase* format = FindFormat(extension, 1, unsigned(std::max(plane.Width(), plane.Height())), false);
    FileDialogProvider* dialogs = g_dialogs.load();
    if (!dialogs) {
        SetLastError(CanceledFailure());
        return SaveOptionsPtr();
    }
    SaveOptionsPtr options =
        dialogs->RunSaveDialog(parent, this, format, folder, fileName, plane, metadata, groupName, checkFeatures);
    // Success wipes an older error; after a null result the text that the provider left is kept
    // for the caller.
    if (options)
        SetLastError(QString());
    return options;
}

SaveOptionsPtr FileFormatManager::makeSaveOptions(FileFormatBase* format, const PixelPlane& plane,
                                                  const MetaDataPtr& metadata, const QString& groupName)
{
    // The feature check fills these two counts and CreateSaveOptions takes them, so the check has
    // to run first.
    int used = 0, lost = 0;
    SaveOptionsPtr options;
    // If either call throws, options stays null and the reason is found on the format, not in
    // m_lastError. The lambda returns true merely because guarded expects a bool.
    guarded(format, [&] {
        format->CheckDocumentFeatures(plane, plane.Profile(), metadata, used, lost);
        options = format->CreateSaveOptions(ColorModelOfPlane(plane), plane.GetCommonType(), plane.Size(), used, lost,
                                            groupName);
        return true;
    });
    return options;
}

SaveOptionsPtr FileFormatManager::CreateSaveOptions(const QString& targetPath, const PixelPlane& plane,
                                                    const MetaDataPtr& metadata, const QString& groupName)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    FileFormatBase* format =
        findFormatLocked(extensionOf(targetPath), 1, unsigned(std::max(plane.Width(), plane.Height())), true);
    // The strict look-up fails for an unknown extension and also when the image is too large for
    // the format; the result is null and the last error is not changed.
    if (!format)
        return SaveOptionsPtr();
    SaveOptionsPtr options = makeSaveOptions(format, plane, metadata, groupName);
    if (!options)
        return options;
    options->TargetPath = targetPath;
    // A null device tells Save to write through its own temporary file to TargetPath. Both fields
    // are set before the document is attached, so the format can already see the destination.
    options->OutputDevice = nullptr;
    guarded(format, [&] {
        format->AttachDocument(options, plane, plane.Profile(), metadata);
        return true;
    });
    return options;
}

SaveOptionsPtr FileFormatManager::CreateSaveOptionsForFormat(QIODevice* output, const QString& extension,
                                                             const PixelPlane& plane, const MetaDataPtr& metadata,
                                                             const QString& groupName)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    FileFormatBase* format = findFormatLocked(extension, 1, unsigned(std::max(plane.Width(), plane.Height())), true);
    if (!format)
        return SaveOptionsPtr();
    SaveOptionsPtr options = makeSaveOptions(format, plane, metadata, groupName);
    if (!options)
        return options;
    options->TargetPath.clear();
    // With a device set, Save writes straight into it, without a temporary file. The device is
    // borrowed and must live until then. A null output makes Save treat the options as a file save
    // with an empty path, which fails with the can-not-open text.
    options->OutputDevice = output;
    guarded(format, [&] {
        format->AttachDocument(options, plane, plane.Profile(), metadata);
        return true;
    });
    return options;
}

SaveOptionsPtr FileFormatManager::CreateSaveOptionsForLayers(const QString& targetPath, const DocumentStateList& states,
                                                             const PixelPlane& plane, const QString& groupName)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    FileFormatBase* format =
        findFormatLocked(extensionOf(targetPath), 1, unsigned(std::max(plane.Width(), plane.Height())), true);
    if (!format)
        return SaveOptionsPtr();
    int used = 0, lost = 0;
    SaveOptionsPtr options;
    // The steps match makeSaveOptions, but the features are those of the layer states and not of a
    // flattened image, so that helper does not fit here.
    guarded(format, [&] {
        format->CheckLayerFeatures(states, plane, used, lost);
        options = format->CreateSaveOptions(ColorModelOfPlane(plane), plane.GetCommonType(), plane.Size(), used, lost,
                                            groupName);
        return true;
    });
    if (!options)
        return options;
    options->TargetPath = targetPath;
    options->OutputDevice = nullptr;
    guarded(format, [&] {
        format->AttachLayers(options, states, plane);
        return true;
    });
    return options;
}

bool FileFormatManager::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    // Missing options or a missing format return false without setting an error or showing a
    // warning.
    if (!options || !options->Format)
        return false;
    std::unique_lock<std::recursive_mutex> lock(m_lock);
    FileFormatBase* format = options->Format;
    // This has to be decided before the temporary file's device is put into the options, because
    // afterwards the field is no longer null.
    const bool ownFile = options->OutputDevice == nullptr;
    AtomicSaveFile temp(options->TargetPath);
    if (ownFile) {
        if (options->TargetPath.isEmpty() || !temp.Open()) {
            m_lastError = options->TargetPath.isEmpty() ? TextCanNotOpenFile() : temp.ErrorString();
            lock.unlock(); // never signal while holding the lock
            ShowLastError();
            return false;
        }
        options->OutputDevice = temp.Device();
    }
    // Preparing and saving share one guard, so an exception from either counts as not written and
    // the commit below is not reached.
    const bool written = guarded(format, [&] {
        format->PrepareSave(options);
        return format->Save(options, progress);
    });
    if (ownFile) {
        // The borrowed device belongs to temp and ends with this call. Resetting it also lets the
        // same options be saved again through a new temporary file.
        options->OutputDevice = nullptr;
        if (!written) {
            // The old target stays as it was; the partial file goes.
            m_lastError = FormatFailure(format->GetLastFailure().Kind(), temp.Explain(format->GetLastError()));
            temp.Discard();
            lock.unlock(); // never signal while holding the lock
            ShowLastError();
            return false;
        }
        // The target is replaced only at this point, so a failure here fails the save even though
        // the format wrote everything.
        if (!temp.Commit()) {
            m_lastError = temp.ErrorString();
            lock.unlock(); // never signal while holding the lock
            ShowLastError();
            return false;
        }
    } else if (!written) {
        m_lastError = format->GetLastFailure();
        lock.unlock(); // never signal while holding the lock
        ShowLastError();
        return false;
    }
    m_lastError.clear();
    // For options made by CreateSaveOptionsForFormat the path is empty, so a save to a device
    // clears the last saved path.
    m_lastSavedPath = options->TargetPath;
    return true;
}

void FileFormatManager::ShowLastError()
{
    QString text;
    {
        // The text is copied in a scope of its own, so the lock taken here is released before the
        // signal; a slot that opens a dialog would otherwise keep other threads waiting.
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (m_quiet)
            return;
        text = m_lastError.Text();
    }
    // On a thread other than the one this object lives in nothing is shown, but the error can
    // still be read with GetLastError or GetLastFailure.
    if (QThread::currentThread() != thread())
        return;
    emit ShowWarning(QCoreApplication::translate("FileFormat", "Error"), text);
}

void FileFormatManager::SetLoadFailureHandler(std::function<void(const QString&, const FormatFailure&)> handler)
{
    // An empty function brings back ShowLastError as the answer to a file that does not load.
    m_loadFailure = std::move(handler);
}

void FileFormatManager::SetQuiet(bool quiet)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_quiet = quiet;
}

bool FileFormatManager::IsQuiet() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_quiet;
}

QString FileFormatManager::GetLastError() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_lastError.Text();
}

FormatFailure FileFormatManager::GetLastFailure() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_lastError;
}

// Set by LoadPlane and LoadData, and cleared by a successful load from a buffer or of a thumbnail.
// GetImageInfo and failed loads leave it unchanged.
QString FileFormatManager::GetLastLoadedPath() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_lastLoadedPath;
}

QString FileFormatManager::GetLastLoadedFormat() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_lastLoadedFormat;
}

QString FileFormatManager::GetLastSavedPath() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_lastSavedPath;
}

void FileFormatManager::SetLastError(const QString& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_lastError = text;
}

void FileFormatManager::SetLastError(const FormatFailure& failure)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_lastError = failure;
}

// The vector is a copy and keeps its order when later look-ups move formats, but the formats in it
// still belong to the manager.
std::vector<FileFormatBase*> FileFormatManager::Formats() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_formats;
}

std::vector<FileFormatManager::FormatEntry> FileFormatManager::Extensions() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_extensions;
}

// The previous provider is not deleted, and a dialog already running goes on with the pointer it
// read at its start. Whoever installed a provider keeps it alive until it has been replaced and
// its dialogs have returned.
void FileFormatManager::SetFileDialogProvider(FileDialogProvider* provider) { g_dialogs.store(provider); }

FileDialogProvider* FileFormatManager::GetFileDialogProvider() { return g_dialogs.load(); }

} // namespace Zorpa::Document::FileFormat
