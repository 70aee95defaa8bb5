/*
 * Builds the record of packs from the text of a pack list and the archives in the pack folder, and
 * offers it to views through an item model and a filter. LoadPackList drives the work: it makes
 * sure a local list exists, reads it or else the built-in one, parses the entries, merges in the
 * folder's archives, applies the stored likes and sorts. The record is a set of parallel lists
 * joined by position, so they have to change together. ReplaceContent moves a finished record into
 * ZorpaPackModel, whose flags in column 2 decide what PackProxyModel lets through.
 */
#include "effects/packs/PackList.h"
#include "effects/EffectsLog.h"

#include "effects/packs/PackArchive.h"
#include "effects/packs/PackManager.h"

#include "core/Locations.h"
#include "core/RegularFile.h"
#include "core/ZorpaApplication.h"
#include "fileformat/zip/ZipData.h"
#include "gui/GuiSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands outside the unnamed
// one below.
static void InitPackResources() { Q_INIT_RESOURCE(zorpa_packs); }

namespace {

const char kListName[] = "zorpa_pack_list.txt";

void EnsureResources()
{
    // The initializer of a static local runs a single time, so repeated calls cost only a check.
    // Call this before opening a path under :/pack/, because resources linked in from a static
    // library are not registered by themselves.
    static const bool once = [] {
        InitPackResources();
        return true;
    }();
    (void)once;
}

// Accepts exactly 64 characters from 0-9 and a-f, the length of a SHA-256 value in hex. Upper-case
// letters fail, so the caller lowers the text first.
bool IsHexDigest(const QString& s)
{
    if (s.size() != 64)
        return false;
    for (const QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------- record

void PackList::clear()
{
    fileNames.clear();
    descriptions.clear();
    flags.clear();
    icons.clear();
    sizes.clear();
    sha256.clear();
}

// Entry i of the record is element i of all six lists, so every edit has to touch each of them.
// size() counts fileNames alone; a list left out here would later be read past its end.
void PackList::append(const QString& fileName, const QString& description, int flag, const QPixmap& icon,
                      qint64 byteSize, const QString& digest)
{
    fileNames.append(fileName);
    descriptions.append(description);
    flags.append(flag);
    icons.append(icon);
    sizes.append(byteSize);
    sha256.append(digest);
}

void PackList::swapEntries(int a, int b)
{
    fileNames.swapItemsAt(a, b);
    descriptions.swapItemsAt(a, b);
    std::swap(flags[a], flags[b]);
    std::swap(icons[a], icons[b]);
    std::swap(sizes[a], sizes[b]);
    sha256.swapItemsAt(a, b);
}

void PackList::removeAt(int i)
{
    fileNames.removeAt(i);
    descriptions.removeAt(i);
    flags.removeAt(i);
    icons.removeAt(i);
    sizes.removeAt(i);
    sha256.removeAt(i);
}

// The placeholder gets size -1 and an empty digest, the values for "unknown", so such a row is not
// offered for download.
void PackList::insertEmpty(int i)
{
    fileNames.insert(i, QString());
    descriptions.insert(i, QString());
    flags.insert(i, 0);
    icons.insert(i, QPixmap());
    sizes.insert(i, -1);
    sha256.insert(i, QString());
}

// ---------------------------------------------------------------- list text

QVector<PackListEntry> ParsePackListText(const QString& text, QStringList* refusals)
{
    // The outer loop finds the start of an element, the inner one walks its attributes with p, and
    // p then becomes the start of the next search. It lies at least one past the bracket found, so
    // the loop always advances. Values are kept as written; entities are not decoded.
    QVector<PackListEntry> out;
    const int n = text.size();
    int i = 0;
    auto refuse = [refusals](const QString& why) {
        qCWarning(lcEffects, "Pack list entry refused: %s", qUtf8Printable(why));
        if (refusals)
            refusals->append(why);
    };
    while (i < n) {
        const int open = text.indexOf(QLatin1Char('<'), i);
        if (open < 0)
            break;
        // One element: attributes name="value" up to the '>' outside quotes.
        int p = open + 1;
        QString fname, desc, image, size, digest;
        bool hasFname = false, hasDesc = false, hasSize = false, hasDigest = false;
        bool closed = false;
        while (p < n) {
            const QChar c = text.at(p);
            if (c == QLatin1Char('>')) {
                closed = true;
                ++p;
                break;
            }
            if (c == QLatin1Char('"')) { // a stray quote: skip its value
                // Skipping the quoted run keeps a bracket or an attribute lookalike inside it from
                // being read. Without a closing quote p goes to n, and the element counts as
                // unclosed.
                const int q = text.indexOf(QLatin1Char('"'), p + 1);
                p = q < 0 ? n : q + 1;
                continue;
            }
            if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))) {
                ++p;
                continue;
            }
            // A colon is accepted after the first character, so a prefixed name such as x:fname is
            // read as one name and does not match fname.
            int e = p;
            while (e < n && (text.at(e).isLetterOrNumber() || text.at(e) == QLatin1Char('_') ||
                             text.at(e) == QLatin1Char('-') || text.at(e) == QLatin1Char(':')))
                ++e;
            const QString name = text.mid(p, e - p);
            // The equals sign and the quote must follow the name directly. In fname = "A.zip" the
            // spaces break this: the name is passed over, then the equals sign, then the text as a
            // stray quote, and the element has no file name.
            if (e + 1 < n && text.at(e) == QLatin1Char('=') && text.at(e + 1) == QLatin1Char('"')) {
                const int q = text.indexOf(QLatin1Char('"'), e + 2);
                if (q < 0) {
                    p = n;
                    break;
                }
                // For fname="A.zip" starting at 0, e is 5 and the closing quote q is 12, so the
                // value starts at 7 and has 12 - 5 - 2 = 5 characters.
                const QString value = text.mid(e + 2, q - e - 2);
                // The first occurrence of an attribute wins, and the has flags tell an absent
                // attribute from an empty one. image has no such flag, so an empty one can still
                // be filled by a later one.
                if (name == QLatin1String("fname") && !hasFname) {
                    fname = value;
                    hasFname = true;
                } else if (name == QLatin1String("desc") && !hasDesc) {
                    desc = value;
                    hasDesc = true;
                } else if (name == QLatin1String("image") && image.isEmpty()) {
                    image = value;
                } else if (name == QLatin1String("size") && !hasSize) {
                    size = value;
                    hasSize = true;
                } else if (name == QLatin1String("sha256") && !hasDigest) {
                    digest = value;
                    hasDigest = true;
                }
                p = q + 1;
            } else {
                p = e;
            }
        }
        i = p;
        if (!closed)
            break; // the text ends inside an element: nothing more is read
        if (!hasFname)
            continue; // an element that is no pack entry
        if (!Zorpa::Packs::IsPlainFileName(fname) || !fname.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
            refuse(QStringLiteral("bad file name \"%1\"").arg(fname.left(80)));
            continue;
        }
        // Only an absent desc refuses the entry; desc="" passes with an empty description.
        if (!hasDesc) {
            refuse(QStringLiteral("%1: no description").arg(fname));
            continue;
        }
        PackListEntry entry;
        entry.fileName = fname;
        entry.description = desc;
        entry.imageBase64 = image.toLatin1();
        bool ok = false;
        // The conversion fails on empty text and on trailing letters: "2048" gives 2048, while
        // "2048k", "0" and "-5" all end as -1. The entry stays in the list either way.
        const qint64 bytes = size.toLongLong(&ok);
        entry.size = ok && bytes > 0 ? bytes : -1;
        // A digest in upper case is accepted by lowering it. Any other form is stored as empty,
        // which keeps the pack listed but makes DownloadPackAt refuse it.
        const QString hex = digest.toLower();
        entry.sha256 = IsHexDigest(hex) ? hex : QString();
        out.append(entry);
    }
    return out;
}

// ---------------------------------------------------------------- folder

QString PackManager::DefaultPackFolder() { return Zorpa::Locations::writable(Zorpa::Locations::FramePacks); }

QString PackManager::PackFolder()
{
    const QString folder =
        Zorpa::GUI::GuiSettingsGroup(QString()).value(QStringLiteral("packFolder"), QString()).toString();
    return folder.isEmpty() ? DefaultPackFolder() : folder;
}

QStringList PackManager::ListPackFiles()
{
    QStringList out;
    const QString folder = PackFolder();
    if (folder.isEmpty())
        return out;
    QDir dir(folder);
    // The order does not matter here, because LoadPackList sorts the merged record by display
    // name.
    const QFileInfoList entries =
        dir.entryInfoList(QStringList{QStringLiteral("*Pack.zip")}, QDir::Files | QDir::Readable, QDir::NoSort);
    for (const QFileInfo& fi : entries) {
        if (!fi.fileName().endsWith(QLatin1String("Pack.zip"), Qt::CaseInsensitive))
            continue;
        out.append(folder + QDir::separator() + fi.fileName());
    }
    return out;
}

// Returns an empty string when the file cannot be opened, exceeds the cap of 16777216 bytes or has
// no text. The caller cannot tell these apart; LoadPackList answers all of them with the built-in
// list.
QString PackManager::ReadTextFile(const QString& path)
{
    QFile f;
    if (!Zorpa::OpenRegularFile(f, path))
        return QString();
    if (f.size() > kMaxPackListBytes) {
        qCWarning(lcEffects, "Pack list '%s' is larger than 16 MiB; ignored", qUtf8Printable(path));
        return QString();
    }
    // One byte more than the cap is requested, so a file that grew after the size check is refused
    // and not cut short.
    const QByteArray bytes = f.read(kMaxPackListBytes + 1);
    if (bytes.size() > kMaxPackListBytes)
        return QString();
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString PackManager::BuiltInPackListText()
{
    EnsureResources();
    return ReadTextFile(QStringLiteral(":/pack/Resources/pack_list.txt"));
}

// False means that something already stood at the list's path. True means that lstat found nothing
// there, even if the new file could then not be written; LoadPackList takes it as the sign to
// fetch a newer list.
bool PackManager::EnsureLocalPackList(const QString& folder)
{
    EnsureResources();
    const QString path = folder + QDir::separator() + QLatin1String(kListName);
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    // lstat reports on the name itself, so a symlink counts as present even when its target is
    // gone. In the new mode, 0664 without the bits 0020 and 0002 becomes 0644, and the mask 07777
    // drops the file type bits that st_mode also carries.
    if (::lstat(native.constData(), &st) == 0) {
        // Another user's list, or one that is no plain file, is left alone
        // (and not read: see LoadPackList). Our own list loses group and
        // other write permission.
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)))
            ::chmod(native.constData(), st.st_mode & ~mode_t(S_IWGRP | S_IWOTH) & 07777);
        return false;
    }
    const QString text = BuiltInPackListText();
    QFile tmp;
    if (!Zorpa::Packs::CreateExclusiveTemp(path, tmp))
        return true;
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = text.toUtf8();
    // Both the full length and the flush must succeed before the link, or a truncated list could
    // get the final name.
    const bool ok = tmp.write(bytes) == bytes.size() && tmp.flush();
    const QString tmpPath = tmp.fileName();
    // link(2) publishes the file only when the name is still free; the
    // temporary name goes in every case (the file stays open, and so in use,
    // until then).
    if (ok)
        (void)::link(QFile::encodeName(tmpPath).constData(), native.constData());
    Zorpa::Packs::RemoveTemp(tmpPath);
    tmp.close();
    return true;
}

namespace {

// The local list may be read when it is a regular file that we own, or that
// nobody but its owner may write.
bool TrustedListFile(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode))
        return false;
    if (st.st_uid == ::geteuid())
        return true;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

// Discards what list held and fills it anew. manager may be null, in which case no reload is
// queued. The order of steps counts: the folder must exist before the list file is made in it, and
// the list entries must be in place before the archives are matched with them.
bool PackManager::LoadPackList(PackList& list, PackManager* manager)
{
    const QString folder = PackFolder();
    QDir().mkpath(folder);
    // Once the file exists this is false, so reloadList, which calls this method after its
    // download, does not queue itself again.
    const bool created = EnsureLocalPackList(folder);
    // A list made from the built-in one is refreshed from the server once the
    // dialog runs; without a configured server there is nothing to fetch.
    // (Queued by name: the list is read by programs that hold no dialog.)
    if (created && manager && !PackManager::PackServerBase().isEmpty())
        QMetaObject::invokeMethod(manager, "reloadList", Qt::QueuedConnection);
    const QString localPath = folder + QDir::separator() + QLatin1String(kListName);
    QString text;
    if (TrustedListFile(localPath))
        text = ReadTextFile(localPath);
    else if (QFileInfo::exists(localPath))
        qCWarning(lcEffects, "Pack list '%s' is writable by others; ignored", qUtf8Printable(localPath));
    if (text.isEmpty())
        text = BuiltInPackListText();

    list.clear();
    list.icons.reserve(30);
    for (const PackListEntry& e : ParsePackListText(text)) {
        QImage image = DecodeLimitedImage(QByteArray::fromBase64(e.imageBase64), "PNG");
        list.append(e.fileName, e.description, 0, image.isNull() ? QPixmap() : QPixmap::fromImage(image), e.size,
                    e.sha256);
    }
    // Lower-cased names are computed once for the folder merge.
    QStringList lowered;
    lowered.reserve(list.size());
    for (const QString& name : list.fileNames)
        lowered.append(name.toLower());
    for (const QString& path : ListPackFiles()) {
        const int sep = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        const QString name = sep < 0 ? path : path.mid(sep + 1);
        // Case is ignored here: MYPACK.ZIP in the folder marks the list entry MyPack.zip. An
        // archive without an entry gets a new one, described by its zip comment or, failing that,
        // its file name.
        int found = lowered.indexOf(name.toLower());
        if (found < 0) {
            const QString comment = Zorpa::ZipData::ReadGlobalComment(path);
            QPixmap icon = LoadPackIcon(path);
            if (icon.isNull()) {
                EnsureResources();
                icon = QPixmap(QStringLiteral(":/pack/Resources/pack_custom.png"));
            }
            // Double braces in the comment are taken as names markup, and such a pack is not
            // flagged custom. With the bit added below, a plain archive ends at 4 | 1 = 5 and one
            // with markup at 1.
            const bool markup = comment.contains(QLatin1String("{{")) || comment.contains(QLatin1String("}}"));
            list.append(name, comment.isEmpty() ? name : comment, markup ? 0 : PackCustom, icon);
            lowered.append(name.toLower());
            found = list.size() - 1;
        }
        list.flags[found] |= PackDownloaded;
    }
    const QStringList liked =
        Zorpa::GUI::GuiSettingsGroup(QString()).value(QStringLiteral("packManagerLiked"), QStringList()).toStringList();
    if (!liked.isEmpty()) {
        // Likes are matched by English name, the same key SaveLikedPacks writes.
        for (int i = 0; i < list.size(); ++i)
            if (liked.contains(EnglishPackName(list.descriptions.at(i))))
                list.flags[i] |= PackLiked;
    }
    SortPackList(list);
    return true;
}

// A selection sort, which needs at most n - 1 exchanges; each one moves an entry in six lists. The
// comparison goes by character code, so "Zebra" comes before "apple".
void PackManager::SortPackList(PackList& list)
{
    const int n = list.size();
    if (n < 2)
        return;
    // Display names are computed once; the exchanges keep them in step.
    QStringList names;
    names.reserve(n);
    for (const QString& d : list.descriptions)
        names.append(LocalizedPackName(d));
    for (int p = 0; p < n - 1; ++p) {
        int best = p;
        for (int k = p + 1; k < n; ++k)
            if (QString::compare(names.at(k), names.at(best), Qt::CaseSensitive) < 0)
                best = k;
        if (best != p) {
            list.swapEntries(p, best);
            names.swapItemsAt(p, best);
        }
    }
}

// Custom is tested first because a pack can carry both bits: flags 5 give "Custom", 1 or 9 give
// "Downloaded", and 8 alone gives an empty text.
QString PackManager::PackStatusText(int flags)
{
    if (flags & PackCustom)
        return QCoreApplication::translate("PackManager", "Custom");
    if (flags & PackDownloaded)
        return QCoreApplication::translate("PackManager", "Downloaded");
    return QString();
}

// ---------------------------------------------------------------- model

ZorpaPackModel::ZorpaPackModel(QObject* parent) : QAbstractListModel(parent) {}

int ZorpaPackModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : packs.fileNames.size(); }

int ZorpaPackModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QModelIndex ZorpaPackModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || column > 2 || row >= packs.size())
        return QModelIndex();
    return createIndex(row, column);
}

// UserRole carries the raw values behind the display: the file name in column 0 and the flags in
// column 2, which PackProxyModel filters on. A pair of column and role not handled here gives an
// empty QVariant.
QVariant ZorpaPackModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= packs.size())
        return QVariant();
    const int r = index.row();
    switch (index.column()) {
    case 0:
        if (role == Qt::DecorationRole)
            return QIcon(packs.icons.at(r));
        if (role == Qt::UserRole)
            return packs.fileNames.at(r);
        break;
    case 1:
        if (role == Qt::DisplayRole)
            return PackManager::LocalizedPackName(packs.descriptions.at(r));
        break;
    case 2:
        if (role == Qt::DisplayRole)
            return PackManager::PackStatusText(packs.flags.at(r));
        if (role == Qt::DecorationRole && (packs.flags.at(r) & PackLiked))
            return likedIcon;
        if (role == Qt::UserRole)
            return packs.flags.at(r);
        break;
    default: break;
    }
    return QVariant();
}

bool ZorpaPackModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.parent().isValid() || index.row() >= packs.size())
        return false;
    const int r = index.row();
    QVector<int> roles;
    if (role == Qt::DecorationRole && index.column() == 0) {
        packs.icons[r] = value.canConvert<QPixmap>() ? value.value<QPixmap>() : QPixmap();
        roles << Qt::DecorationRole;
    } else if (role == Qt::DisplayRole && index.column() == 1) {
        packs.descriptions[r] = value.toString();
        roles << Qt::DisplayRole;
    } else if (role == Qt::UserRole && index.column() == 0) {
        packs.fileNames[r] = value.toString();
        roles << Qt::UserRole;
    } else if (role == Qt::UserRole && index.column() == 2) {
        const int old = packs.flags.at(r);
        const int now = value.toInt();
        packs.flags[r] = now;
        roles << Qt::UserRole;
        // XOR leaves the bits that differ. From 1 to 9 it is 8, so only the heart icon is
        // reported; from 1 to 0 it is 1, so only the status text is.
        if ((old ^ now) & PackLiked)
            roles << Qt::DecorationRole;
        if ((old ^ now) & (PackDownloaded | PackCustom))
            roles << Qt::DisplayRole;
    } else {
        return false;
    }
    // The range starts at column 0, so the grid, which shows that column, also hears of a changed
    // flag in column 2.
    const QModelIndex first = index.column() == 0 ? index : this->index(r, 0);
    emit dataChanged(first, index, roles);
    return true;
}

bool ZorpaPackModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (row < 0 || count < 0 || parent.isValid() || row > packs.size())
        return false;
    if (count == 0)
        return true;
    // Qt takes the last row inclusively: 3 rows at 5 are announced as 5 to 7. A count of 0 would
    // put the last row before the first, hence the return above.
    beginInsertRows(parent, row, row + count - 1);
    for (int k = 0; k < count; ++k)
        packs.insertEmpty(row);
    endInsertRows();
    return true;
}

bool ZorpaPackModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (row < 0 || count < 0 || parent.isValid() || row + count > packs.size())
        return false;
    if (count == 0)
        return true;
    beginRemoveRows(parent, row, row + count - 1);
    // Later rows move up after each removal, so the same position is removed count times.
    for (int k = 0; k < count; ++k)
        packs.removeAt(row);
    endRemoveRows();
    return true;
}

// Removing and inserting announces the new row count while the rows are still placeholders; the
// swap then puts in the real record of the same size. The proxy judged the placeholders by flags
// 0, so the caller has to refilter afterwards. list comes back holding the placeholders.
void ZorpaPackModel::ReplaceContent(PackList& list)
{
    removeRows(0, rowCount());
    insertRows(0, list.size());
    std::swap(packs, list);
}

// The row must exist already; one out of range is ignored. The fields are written straight into
// the record, and no dataChanged is emitted here.
void ZorpaPackModel::SetPackRow(const QString& archivePath, int row)
{
    if (row < 0 || row >= packs.size())
        return;
    // With no separator in the path sep is -1, and mid(0) returns the whole text as the name.
    const int sep = std::max(archivePath.lastIndexOf(QLatin1Char('/')), archivePath.lastIndexOf(QLatin1Char('\\')));
    const QString name = archivePath.mid(sep + 1);
    packs.fileNames[row] = name;
    const QString comment = Zorpa::ZipData::ReadGlobalComment(archivePath);
    packs.descriptions[row] = comment.isEmpty() ? name : comment;
    QPixmap icon = PackManager::LoadPackIcon(archivePath);
    if (icon.isNull()) {
        EnsureResources();
        icon = QPixmap(QStringLiteral(":/pack/Resources/pack_custom.png"));
    }
    packs.icons[row] = icon;
    packs.flags[row] = PackDownloaded | PackCustom;
}

// ---------------------------------------------------------------- proxy

PackProxyModel::PackProxyModel(QObject* parent) : QSortFilterProxyModel(parent) { setDynamicSortFilter(true); }

// Mode 4 looks at PackDownloaded alone, while mode 1 takes either bit. Flags 8, a liked pack
// outside the folder, pass modes 2 and 4 but not 1. As the filter is dynamic, a flag changed
// through setData makes the proxy judge the row again, and the row can leave the views at once.
bool PackProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex idx = sourceModel()->index(sourceRow, 2, sourceParent);
    if (!idx.isValid())
        return false;
    const int flags = sourceModel()->data(idx, Qt::UserRole).toInt();
    switch (filterMode) {
    case 1: return (flags & (PackDownloaded | PackCustom)) != 0;
    case 2: return (flags & PackLiked) != 0;
    case 4: return (flags & PackDownloaded) == 0;
    default: return true;
    }
}
