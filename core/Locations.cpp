// Standard locations: folder lists per location id, file lookup and the
// wildcard file search.
//
// The lists are built from a handful of platform base folders. On Linux each
// base is its XDG counterpart:
//
//   base                 | folder                              | default
//   ---------------------+-------------------------------------+---------------------
//   LocalAppData         | $XDG_DATA_HOME                      | ~/.local/share
//   RoamingAppData       | $XDG_CONFIG_HOME                    | ~/.config
//   CommonAppData        | first entry of $XDG_DATA_DIRS       | /usr/local/share
//   CommonDocuments      | $XDG_DATA_HOME (per user, see below)| ~/.local/share
//   ProgramFilesCommon   | last entry of $XDG_DATA_DIRS        | /usr/share
//   System               | last entry of $XDG_DATA_DIRS        | /usr/share
//   Program Files        | /opt (installation folder only)     | /opt
//
// The documents base holds the log folder and crash reports: it is the user's
// own data folder, never a folder shared by every user of the machine, so
// nobody else can read or plant files in it. Colour profiles are looked up
// where Linux keeps them: <System>/color/icc.
//
// Paths use "/" throughout; JoinPath also accepts a folder ending in "\".
#include "core/Locations.h"

#include "core/ProductInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>
#include <unistd.h>

namespace Zorpa {

QString DialogStartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString JoinPath(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (a.endsWith(QLatin1Char('/')) || a.endsWith(QLatin1Char('\\')))
        return a + b;
    return a + QLatin1Char('/') + b;
}

namespace {

QString StripTrailingSlash(QString p)
{
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

// $XDG_DATA_DIRS as the XDG base-directory rules define it: absolute entries only,
// "/usr/local/share:/usr/share" when unset or empty.
QStringList XdgDataDirs()
{
    QStringList out;
    const QString env = qEnvironmentVariable("XDG_DATA_DIRS");
    for (const QString& d : env.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(d))
            out << StripTrailingSlash(d);
    }
    if (out.isEmpty())
        out << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    return out;
}

QString ExecutablePath()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = 0;
        return QString::fromLocal8Bit(buf, int(n));
    }
    return QCoreApplication::applicationFilePath();
}

// "Folder" under the product's key, from the machine-wide settings and then
// the user's; only the first store that exists is consulted.
QString SettingsInstallFolder()
{
    for (QSettings::Scope scope : {QSettings::SystemScope, QSettings::UserScope}) {
        QSettings s(QSettings::NativeFormat, scope, GetOrganizationName(), GetProductName());
        s.setFallbacksEnabled(false);
        if (!QFileInfo::exists(s.fileName()))
            continue;
        const QVariant v = s.value(QStringLiteral("Folder"));
        if (v.type() == QVariant::String) {
            QString f = v.toString();
            const int nul = f.indexOf(QChar(0));
            if (nul >= 0)
                f.truncate(nul);
            if (!f.isEmpty() && f.size() <= 260)
                return f;
        }
        return QString();
    }
    return QString();
}

QString FindInstallFolder()
{
    QString f = SettingsInstallFolder();
    if (!f.isEmpty())
        return f;

    const QString opt = JoinPath(JoinPath(QStringLiteral("/opt"), GetOrganizationName()), GetProductName());
    if (QFileInfo(opt).isDir())
        return opt;

    const QString exe = ExecutablePath();
    if (exe.isEmpty())
        return QString();
    QString dir = QFileInfo(exe).absolutePath();
    // A <prefix>/bin layout keeps the data folders beside bin, in <prefix>.
    if (QFileInfo(dir).fileName() == QLatin1String("bin")) {
        const QString parent = QFileInfo(dir).absolutePath();
        for (const char* sub : {"Presets", "Help", "plugins"}) {
            if (QFileInfo(JoinPath(parent, QLatin1String(sub))).isDir())
                return parent;
        }
    }
    return dir;
}

const char* const kDirNames[] = {
    "InstalledData", "UserData",      "CommonData",   "CommonDoc",   "Log",      nullptr,         "Binaries",
    "Help",          "Config",        "NN",           "Cache",       "Textures", "Presets",       "UserPresets",
    "ZorpaPresets",  "FramePacks",    "ZorpaActions", "UserActions", "Plugins",  "ColorProfiles", "UserDesktop",
    "UserDocuments", "UserDownloads",
};

QString FileNameOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

// Plain, visible files of folder whose names match the wildcard, by name.
void ListMatchingFiles(const QString& folder, const QString& wildcard, QStringList& out)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QStringList{wildcard}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : names)
        out << JoinPath(folder, n);
}

// Visible sub-folders of folder matching the wildcard, by name.
QStringList SubFolders(const QString& folder, const QString& wildcard)
{
    const QDir dir(folder);
    QStringList out;
    for (const QString& n : dir.entryList(QStringList{wildcard}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        out << JoinPath(folder, n);
    return out;
}

// Every visible folder below root at any depth, parents before children. A
// folder reached twice (through a link back up the tree) is walked once, so
// link loops cannot make the search run for ever.
void CollectFoldersBelow(const QString& root, QSet<QString>& seen, QStringList& out)
{
    for (const QString& sub : SubFolders(root, QStringLiteral("*"))) {
        const QString canon = QFileInfo(sub).canonicalFilePath();
        if (canon.isEmpty() || seen.contains(canon))
            continue;
        seen.insert(canon);
        out << sub;
        CollectFoldersBelow(sub, seen, out);
    }
}

void MatchPath(const QString& folder, const QStringList& segments, int k, QStringList& out)
{
    const QString& seg = segments.at(k);
    if (k == segments.size() - 1) {
        ListMatchingFiles(folder, seg, out);
        return;
    }
    if (seg == QLatin1String("**")) {
        MatchPath(folder, segments, k + 1, out);
        QSet<QString> seen;
        seen.insert(QFileInfo(folder).canonicalFilePath());
        QStringList below;
        CollectFoldersBelow(folder, seen, below);
        for (const QString& sub : below)
            MatchPath(sub, segments, k + 1, out);
        return;
    }
    for (const QString& sub : SubFolders(folder, seg))
        MatchPath(sub, segments, k + 1, out);
}

} // namespace

QString Locations::BaseFolder(Base base)
{
    switch (base) {
    case Base::LocalAppData:
    case Base::CommonDocuments:
        return StripTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    case Base::RoamingAppData:
        return StripTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    case Base::CommonAppData: return XdgDataDirs().first();
    case Base::ProgramFilesCommon:
    case Base::System: return XdgDataDirs().last();
    }
    return QString();
}

QString Locations::MakerFolder(Base base)
{
    const QString b = BaseFolder(base);
    return b.isEmpty() ? QString() : JoinPath(b, GetOrganizationName());
}

QString Locations::ProductFolder(Base base)
{
    const QString m = MakerFolder(base);
    return m.isEmpty() ? QString() : JoinPath(m, GetProductName());
}

QString Locations::InstallFolder()
{
    // Thread-safe one-time initialisation: concurrent first calls wait.
    static const QString folder = FindInstallFolder();
    return folder;
}

bool Locations::IsValidId(int id) { return id >= 0 && id <= LastDir && kDirNames[id] != nullptr; }

QString Locations::DirName(int id) { return IsValidId(id) ? QString::fromLatin1(kDirNames[id]) : QString(); }

QStringList Locations::dirs(int id)
{
    switch (id) {
    case InstalledData:
    case Textures:
        return {ProductFolder(Base::ProgramFilesCommon), MakerFolder(Base::ProgramFilesCommon), InstallFolder()};
    case UserData:
    case UserPresets: return {ProductFolder(Base::LocalAppData), ProductFolder(Base::RoamingAppData)};
    case CommonData: return {ProductFolder(Base::CommonAppData), MakerFolder(Base::CommonAppData), InstallFolder()};
    case CommonDoc:
    case Log: return {MakerFolder(Base::CommonDocuments)};
    case Binaries: return {InstallFolder()};
    case Help: return {JoinPath(InstallFolder(), QStringLiteral("Help"))};
    case Config: return {};
    case NN:
        return {JoinPath(JoinPath(MakerFolder(Base::ProgramFilesCommon), QStringLiteral("ONNX")),
                         QStringLiteral("models"))};
    case Cache: {
        // A sibling of the product folder, not a folder below it.
        const QString p = ProductFolder(Base::LocalAppData);
        return {p.isEmpty() ? QString() : p + QStringLiteral(".x64")};
    }
    case Presets: return dirs(UserPresets) + dirs(ZorpaPresets);
    case ZorpaPresets: return {JoinPath(InstallFolder(), QStringLiteral("Presets"))};
    case FramePacks:
        return {MakerFolder(Base::CommonDocuments), MakerFolder(Base::ProgramFilesCommon),
                MakerFolder(Base::CommonAppData), InstallFolder()};
    case ZorpaActions: return {JoinPath(InstallFolder(), QStringLiteral("Presets/Actions"))};
    case UserActions:
        return {JoinPath(ProductFolder(Base::LocalAppData), QStringLiteral("Actions")),
                JoinPath(ProductFolder(Base::RoamingAppData), QStringLiteral("Actions"))};
    case Plugins: return {JoinPath(InstallFolder(), QStringLiteral("plugins"))};
    case ColorProfiles: return {JoinPath(BaseFolder(Base::System), QStringLiteral("color/icc"))};
    case UserDesktop: return {QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)};
    case UserDocuments: return {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
    case UserDownloads: return {QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)};
    default: break;
    }
    throw std::runtime_error("Unexpected Location::dirs() parameter: " + std::to_string(id));
}

QString Locations::writable(int id)
{
    if (id == InstalledData || id == Binaries)
        throw std::logic_error(("Locations::writable(" + DirName(id) + ") called; it's RO").toStdString());
    const QStringList list = dirs(id);
    if (list.isEmpty())
        return QString();
    const QString& first = list.first();
    if (!first.isEmpty() && !QFileInfo(first).isDir())
        QDir().mkpath(first);
    return first;
}

QString Locations::FilePath(int id, const QString& name)
{
    for (const QString& folder : dirs(id)) {
        const QString p = JoinPath(folder, name);
        if (QFileInfo::exists(p))
            return p;
    }
    return QString();
}

QString Locations::FileOrFirst(int id, const QString& name)
{
    const QStringList list = dirs(id);
    for (const QString& folder : list) {
        const QString p = JoinPath(folder, name);
        if (QFileInfo::exists(p))
            return p;
    }
    return list.isEmpty() ? QString() : JoinPath(list.first(), name);
}

QStringList Locations::FindFilesIn(const QString& folder, const QString& patterns, Duplicates policy)
{
    QStringList out;
    static const QRegularExpression kPatternSep(QStringLiteral("[,;]"));
    for (const QString& pattern : patterns.split(kPatternSep, Qt::SkipEmptyParts)) {
        const QStringList segments = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty())
            MatchPath(folder, segments, 0, out);
    }
    RemoveDuplicates(out, policy);
    return out;
}

QStringList Locations::FindFiles(int id, const QString& patterns, Duplicates policy)
{
    QStringList out;
    for (const QString& folder : dirs(id)) {
        // A base folder that could not be found leaves an empty entry; it is
        // not searched (it would mean whatever the current folder is).
        if (!folder.isEmpty())
            out << FindFilesIn(folder, patterns, policy);
    }
    RemoveDuplicates(out, policy);
    return out;
}

void Locations::RemoveDuplicates(QStringList& files, Duplicates policy)
{
    QStringList kept;
    QSet<QString> paths;
    for (const QString& f : files) {
        if (paths.contains(f))
            continue;
        paths.insert(f);
        kept << f;
    }
    switch (policy) {
    case Duplicates::KeepAll: break;
    case Duplicates::KeepFirst: {
        QStringList first;
        QSet<QString> names;
        for (const QString& f : kept) {
            const QString n = FileNameOf(f);
            if (names.contains(n))
                continue;
            names.insert(n);
            first << f;
        }
        kept.swap(first);
        break;
    }
    case Duplicates::KeepNewer: throw std::runtime_error("Duplicates::KeepNewer -- not implemented yet");
    default: throw std::runtime_error("Unexpected Locations::Duplicates value");
    }
    files.swap(kept);
}

} // namespace Zorpa
