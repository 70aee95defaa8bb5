// Standard locations: the one place that knows where the system's files live.
//
// Each kind of location is an id of Locations::Dir. dirs() gives the ordered
// list of candidate folders of an id (searched in that order), writable() the
// one folder where files of that kind are written. On top of those, a named
// file can be looked up and a location searched with wildcard patterns.
// Folder lists are built afresh on each call, so every function may be called
// from any thread; only the installation folder is found once and kept.
#pragma once

#include <QString>
#include <QStringList>

namespace Zorpa {

// Joins folder a with name b: b when a is empty, a + b when a already ends in
// a separator ("/" or "\"), a + "/" + b otherwise. b may itself hold "/".
QString JoinPath(const QString& a, const QString& b);

// Where the file dialogs start without a path of their own: the user's
// documents folder when it exists, else the home folder (a dialog offering a
// folder that is not there shows its name and nothing in it).
QString DialogStartFolder();

class Locations
{
public:
    enum Dir {
        InstalledData = 0, // read-only
        UserData = 1,
        CommonData = 2,
        CommonDoc = 3,
        Log = 4,
        // 5 is not used
        Binaries = 6, // read-only
        Help = 7,
        Config = 8, // no folder
        NN = 9,
        Cache = 10,
        Textures = 11,
        Presets = 12,
        UserPresets = 13,
        ZorpaPresets = 14,
        FramePacks = 15,
        ZorpaActions = 16,
        UserActions = 17,
        Plugins = 18,
        ColorProfiles = 19,
        UserDesktop = 20,
        UserDocuments = 21,
        UserDownloads = 22,
        LastDir = UserDownloads
    };

    enum class Duplicates {
        KeepAll = 0,   // a path found twice is listed once
        KeepNewer = 1, // refused: throws std::runtime_error
        KeepFirst = 2, // of files with the same name only the first found
    };

    // The folder list of an id, in search order. Throws std::runtime_error
    // ("Unexpected Location::dirs() parameter: <id>") for an unknown id.
    static QStringList dirs(int id);

    // The first folder of the id's list, created with its parents when
    // missing (a failure to create is not reported). Throws std::logic_error
    // for the read-only ids InstalledData and Binaries. Empty for Config.
    static QString writable(int id);

    // The first join of a listed folder with name that exists (file or
    // folder), in list order; empty when none exists.
    static QString FilePath(int id, const QString& name);

    // Like FilePath, but when none exists the join with the first folder.
    static QString FileOrFirst(int id, const QString& name);

    // Every plain file in the location's folders that matches the patterns.
    // patterns: separated by "," or ";"; each pattern is split at "/" into
    // segments matched as wildcards without regard to case ("*", "?", "[...]");
    // the segment "**" stands for the folder itself and every folder below it.
    // Hidden files and folders are skipped.
    static QStringList FindFiles(int id, const QString& patterns, Duplicates policy = Duplicates::KeepAll);

    // The same search in one folder.
    static QStringList FindFilesIn(const QString& folder, const QString& patterns,
                                   Duplicates policy = Duplicates::KeepAll);

    // Drops repeated paths (exact comparison), then applies the policy.
    static void RemoveDuplicates(QStringList& files, Duplicates policy);

    // The id's name as the console listing shows it ("Log"); empty for an
    // unknown id.
    static QString DirName(int id);

    // True for the ids that have a row in the table (0..22 except 5).
    static bool IsValidId(int id);

    // The installation folder, found on first use and kept.
    static QString InstallFolder();

    // The platform folders the lists are built from, see Locations.cpp.
    enum class Base {
        LocalAppData,       // the user's local data
        RoamingAppData,     // the user's configuration-like data
        CommonAppData,      // machine-wide data
        CommonDocuments,    // documents, logs and crash reports (per user)
        ProgramFilesCommon, // shared read-only components of the maker
        System,             // the system's shared data
    };
    static QString BaseFolder(Base base);
    // base joined with "ZORPA"; empty when the base folder is empty.
    static QString MakerFolder(Base base);
    // base joined with "ZORPA" and "Velmoria"; empty when the base is empty.
    static QString ProductFolder(Base base);
};

} // namespace Zorpa
