// Standard locations: the folder list of every id, path joining, file lookup
// and the wildcard search (checked against find(1) on the same tree).
#include "core/Locations.h"

#include "LoggerTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace Zorpa;
using ZorpaTest::EnvGuard;
using ZorpaTest::ScratchHome;

namespace {

// Each test starts inside the scratch home, so the folders it expects lie below home.path(), apart
// from those next to the test program. Members are constructed in order of declaration and
// destroyed in reverse, so env exists before home and outlives it; keep that order.
class LocationsTest : public ::testing::Test
{
protected:
    void SetUp() override { home.Enter(/*settings=*/false); }

    QString R(const QString& rel) const { return home.path(rel); }
    // The installation folder expected by these tests is the test program's own, which is the
    // result when no settings store names another.
    static QString Install() { return QCoreApplication::applicationDirPath(); }

    // Creates an empty file along with any missing parent folders; an existing file would be
    // emptied. ASSERT_TRUE returns only from Touch itself, so after a failed open the calling test
    // still goes on.
    void Touch(const QString& path) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    }

    EnvGuard env{"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"};
    ScratchHome home;
};

// Works on its own copy, so the caller's list keeps its order. Used where two searches must agree
// on the files but not on their sequence.
QStringList Sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// A separator is added only when the first part is not empty and does not already end in "/" or
// "\". So "/a" and "/a/" both give "/a/x.txt", an empty first part leaves "x.txt" relative, and an
// empty second part still gets the separator, "/a/".
TEST(JoinPath, Rules)
{
    struct Case
    {
        const char* a;
        const char* b;
        const char* joined;
    };
    const Case cases[] = {
        {"", "x.txt", "x.txt"},
        {"/a", "x.txt", "/a/x.txt"},
        {"/a/", "x.txt", "/a/x.txt"},
        {"C:\\a\\", "x.txt", "C:\\a\\x.txt"},
        {"/a", "Presets/Actions", "/a/Presets/Actions"},
        {"/a", "", "/a/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), QString::fromUtf8(c.joined))
            << c.a << " + " << c.b;
}

// The ids are written as plain numbers, which ties each number to its name and folder list.
// Renumbering an id therefore fails here even if all callers use the enumerators.
TEST_F(LocationsTest, EveryIdHasItsNameAndFoldersInSearchOrder)
{
    const QString I = Install();
    const QString userLocal = R("data/ZORPA/Velmoria"), userRoaming = R("config/ZORPA/Velmoria");
    // The two XDG data folders have different roles: ids 0 and 11 look below share2, id 2 looks
    // below share1, and id 15 takes both, share2 first.
    const QString shared = R("share2/ZORPA"), machine = R("share1/ZORPA");
    struct Case
    {
        int id;
        const char* name;
        QStringList dirs;
    };
    // Number 5 is left out because it is not a valid id. Config is valid and has a name although
    // its folder list is empty, so an empty list does not mean an unknown id. Cache appends ".x64"
    // to the name of the local user folder, which makes it a sibling of that folder and not a
    // subfolder.
    const Case cases[] = {
        {0, "InstalledData", {shared + "/Velmoria", shared, I}},
        {1, "UserData", {userLocal, userRoaming}},
        {2, "CommonData", {machine + "/Velmoria", machine, I}},
        {3, "CommonDoc", {R("data/ZORPA")}},
        {4, "Log", {R("data/ZORPA")}},
        {6, "Binaries", {I}},
        {7, "Help", {I + "/Help"}},
        {8, "Config", {}},
        {9, "NN", {shared + "/ONNX/models"}},
        {10, "Cache", {userLocal + ".x64"}},
        {11, "Textures", {shared + "/Velmoria", shared, I}},
        {12, "Presets", {userLocal, userRoaming, I + "/Presets"}},
        {13, "UserPresets", {userLocal, userRoaming}},
        {14, "ZorpaPresets", {I + "/Presets"}},
        {15, "FramePacks", {R("data/ZORPA"), shared, machine, I}},
        {16, "ZorpaActions", {I + "/Presets/Actions"}},
        {17, "UserActions", {userLocal + "/Actions", userRoaming + "/Actions"}},
        {18, "Plugins", {I + "/plugins"}},
        {19, "ColorProfiles", {R("share2/color/icc")}},
        {20, "UserDesktop", {R("home/Desktop")}},
        {21, "UserDocuments", {R("home/Documents")}},
        {22, "UserDownloads", {R("home/Downloads")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Locations::DirName(c.id), QString::fromLatin1(c.name)) << c.id;
        EXPECT_TRUE(Locations::IsValidId(c.id)) << c.id;
        // Comparing the lists also compares their order, which decides which folder wins in a file
        // lookup.
        EXPECT_EQ(Locations::dirs(c.id), c.dirs) << c.name;
    }
}

TEST_F(LocationsTest, UnknownIdsThrowAndHaveNoName)
{
    // The values lie just below the range, in the gap at 5, just past the last id 22, and far
    // outside.
    for (int id : {-1, 5, 23, 1000}) {
        EXPECT_EQ(Locations::DirName(id), QString()) << id;
        EXPECT_FALSE(Locations::IsValidId(id)) << id;
        try {
            Locations::dirs(id);
            ADD_FAILURE() << "no throw for " << id;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match only at the start, so a result of 0 means that the
            // message begins with this text. What follows the prefix is left open.
            EXPECT_EQ(std::string(e.what()).rfind("Unexpected Location::dirs() parameter: ", 0), 0u) << e.what();
        }
    }
}

// Read-only ids are refused with a logic_error, unlike the runtime_error that dirs() throws for an
// unknown id. For other ids the result is the first entry of the folder list, and that folder
// exists once the call returns.
TEST_F(LocationsTest, WritableRefusesReadOnlyIdsAndCreatesTheFolder)
{
    struct Case
    {
        int id;
        const char* message;
    };
    for (const Case& c : {Case{0, "Locations::writable(InstalledData) called; it's RO"},
                          Case{6, "Locations::writable(Binaries) called; it's RO"}}) {
        try {
            Locations::writable(c.id);
            ADD_FAILURE() << "no throw for " << c.id;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }

    // The folder must be absent at this point, otherwise the isDir() check below would not prove
    // that writable() created it.
    ASSERT_FALSE(QFileInfo::exists(R("data/ZORPA")));
    EXPECT_EQ(Locations::writable(Locations::FramePacks), R("data/ZORPA"));
    EXPECT_TRUE(QFileInfo(R("data/ZORPA")).isDir());
    // Parents are created too.
    EXPECT_EQ(Locations::writable(Locations::UserActions), R("data/ZORPA/Velmoria/Actions"));
    EXPECT_TRUE(QFileInfo(R("data/ZORPA/Velmoria/Actions")).isDir());
}

// The two lookups differ only when nothing is found: FilePath then returns an empty string, while
// FileOrFirst returns the path the file would have in the first folder of the list. Callers can
// use the latter as the place for a new file.
TEST_F(LocationsTest, FilePathTakesTheFirstExistingAndFileOrFirstFallsBack)
{
    const QString logRules = R("data/ZORPA/LogRules.txt");
    EXPECT_EQ(Locations::FilePath(Locations::Log, "LogRules.txt"), QString());
    EXPECT_EQ(Locations::FileOrFirst(Locations::Log, "LogRules.txt"), logRules);
    Touch(logRules);
    EXPECT_EQ(Locations::FilePath(Locations::Log, "LogRules.txt"), logRules);
    EXPECT_EQ(Locations::FileOrFirst(Locations::Log, "LogRules.txt"), logRules);

    // Search order: the roaming folder only when the local one has no such file.
    Touch(R("config/ZORPA/Velmoria/p.preset"));
    // The same lookup is made before and after the local file appears. The changed answer shows
    // that the disk is searched on every call and that no earlier result is reused.
    EXPECT_EQ(Locations::FilePath(Locations::UserPresets, "p.preset"), R("config/ZORPA/Velmoria/p.preset"));
    Touch(R("data/ZORPA/Velmoria/p.preset"));
    EXPECT_EQ(Locations::FilePath(Locations::UserPresets, "p.preset"), R("data/ZORPA/Velmoria/p.preset"));
    // A folder counts as well.
    QDir().mkpath(R("config/ZORPA/Velmoria/Profiles"));
    EXPECT_EQ(Locations::FilePath(Locations::UserPresets, "Profiles"), R("config/ZORPA/Velmoria/Profiles"));
    // Config has no folders, so there is no first one to fall back to and even FileOrFirst returns
    // an empty string.
    EXPECT_EQ(Locations::FileOrFirst(Locations::Config, "x"), QString());
}

// Adds a file tree to both user folders. The expected lists in the tests below depend on exactly
// these names, so a new file here can change several of them.
class LocationsSearchTest : public LocationsTest
{
protected:
    void SetUp() override
    {
        // The base class enters the scratch home, which has to happen before the tree is built in
        // it.
        LocationsTest::SetUp();
        local = R("data/ZORPA/Velmoria");
        roaming = R("config/ZORPA/Velmoria");
        // The names cover the edge cases of matching: upper-case extensions, an extension that is
        // not the last one, nested folders, and hidden files and folders.
        for (const char* f : {"a.icc", "b.ICM", "c.icc.bak", "Profiles/p1.icc", "Profiles/deep/p2.ICC",
                              "Profiles/external.db", ".hidden.icc", ".hid/h.icc", "sub/s.icc", "sub/.x/t.icc"})
            Touch(local + "/" + f);
        // a.icc and Profiles/p1.icc exist in both user folders and r.icc only in this one, which
        // gives the duplicate policies something to decide.
        for (const char* f : {"a.icc", "r.icc", "Profiles/p1.icc"})
            Touch(roaming + "/" + f);
        QDir().mkpath(local + "/folder.icc"); // a folder is never listed
    }

    // The same search done by find(1): visible files only, names without
    // regard to case.
    static QStringList Find(const QString& root, const QString& iname)
    {
        QProcess p;
        // The first branch cuts off every name that starts with a dot, so the content of a hidden
        // folder such as sub/.x is not visited either. Only what is left reaches the -type and
        // -iname tests. Without an option to the contrary find does not follow links, which the
        // link test relies on.
        p.start(QStringLiteral("find"), {root, QStringLiteral("-name"), QStringLiteral(".*"), QStringLiteral("-prune"),
                                         QStringLiteral("-o"), QStringLiteral("-type"), QStringLiteral("f"),
                                         QStringLiteral("-iname"), iname, QStringLiteral("-print")});
        // An ASSERT needs a function that returns void, so a timeout is recorded here and the
        // output read so far is still returned.
        EXPECT_TRUE(p.waitForFinished(10000));
        return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString local, roaming;
};

// Patterns are separated by ";" or ",", and their order comes first in the result: "*.icm;*.icc"
// lists b.ICM before a.icc, whereas the single pattern "[ab].ic?" gives a.icc first. A pattern
// must match the whole name, so "*.icc" skips c.icc.bak, and without "**" it does not descend into
// subfolders.
TEST_F(LocationsSearchTest, PatternsInOneFolder)
{
    struct Case
    {
        const char* patterns;
        QStringList found;
    };
    const Case cases[] = {
        {"*.icm;*.icc", {local + "/b.ICM", local + "/a.icc"}},
        {"*.icc;*.ICC", {local + "/a.icc"}}, // both patterns find it: listed once
        {"*.icc,,;", {local + "/a.icc"}},    // empty patterns are dropped
        {"Profiles/*.icc", {local + "/Profiles/p1.icc"}},
        {"/Profiles/*.icc", {local + "/Profiles/p1.icc"}}, // leading "/" does nothing
        {"Profiles/external.db", {local + "/Profiles/external.db"}},
        {"[ab].ic?", {local + "/a.icc", local + "/b.ICM"}},
        {"P*/d*/*.icc", {local + "/Profiles/deep/p2.ICC"}},
        {"", {}},
        {"nothing*", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Locations::FindFilesIn(local, QString::fromUtf8(c.patterns)), c.found) << c.patterns;
    }
}

// "**" stands for any number of folders including none, which is why a.icc in the top folder is
// found too.
TEST_F(LocationsSearchTest, RecursiveSegmentMatchesFind)
{
    const QStringList found = Locations::FindFilesIn(local, QStringLiteral("**/*.icc"));
    // The order in which find prints is not fixed, so both lists are sorted before the comparison.
    EXPECT_EQ(Sorted(found), Sorted(Find(local, QStringLiteral("*.icc"))));
    // The folder's own files come first, then the folders below it.
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.first(), local + "/a.icc");
    // The fixed count backs up the comparison with find, which would also hold if both searches
    // missed the same file.
    EXPECT_EQ(found.size(), 4); // a.icc, Profiles/p1.icc, Profiles/deep/p2.ICC, sub/s.icc
}

TEST_F(LocationsSearchTest, LinkLoopsDoNotHangTheRecursiveSearch)
{
    // QFile::link takes the target first. This link leads from Profiles back to the top folder and
    // closes a loop; the next one leads to a sibling folder, so Profiles can be reached by two
    // ways.
    ASSERT_TRUE(QFile::link(local, local + "/Profiles/loop"));
    ASSERT_TRUE(QFile::link(local + "/Profiles", local + "/sub/up"));
    const QStringList found = Locations::FindFilesIn(local, QStringLiteral("**/*.icc"));
    // A folder reached again through a link is not walked again.
    EXPECT_EQ(Sorted(found), Sorted(Find(local, QStringLiteral("*.icc"))));
}

// Without a policy argument both a.icc files are listed, local before roaming. KeepFirst compares
// only the file name, so the roaming a.icc goes and r.icc stays. The Presets check expects no
// match from the Presets folder next to the test program.
TEST_F(LocationsSearchTest, WholeLocationWithDuplicatePolicies)
{
    const QStringList all = Locations::FindFiles(Locations::UserPresets, QStringLiteral("*.icc"));
    EXPECT_EQ(all, (QStringList{local + "/a.icc", roaming + "/a.icc", roaming + "/r.icc"}));

    const QStringList first =
        Locations::FindFiles(Locations::UserPresets, QStringLiteral("*.icc"), Locations::Duplicates::KeepFirst);
    EXPECT_EQ(first, (QStringList{local + "/a.icc", roaming + "/r.icc"}));

    // Presets searches the user folders, then the installation's.
    EXPECT_EQ(Locations::FindFiles(Locations::Presets, QStringLiteral("Profiles/*.icc")),
              (QStringList{local + "/Profiles/p1.icc", roaming + "/Profiles/p1.icc"}));

    EXPECT_THROW(Locations::FindFiles(Locations::UserPresets, "*.icc", Locations::Duplicates::KeepNewer),
                 std::runtime_error);
}

// The entries are plain strings and need not exist on disk. KeepAll still removes a path that is
// repeated exactly, so the second b/y.png goes. KeepFirst goes by the name after the last slash:
// a/x.png stays while b/x.png and c/x.png are dropped.
TEST(LocationsDuplicates, Policies)
{
    const QStringList in{"a/x.png", "b/x.png", "b/y.png", "c/x.png", "b/y.png"};
    struct Case
    {
        Locations::Duplicates policy;
        QStringList out;
    };
    const Case cases[] = {
        {Locations::Duplicates::KeepAll, {"a/x.png", "b/x.png", "b/y.png", "c/x.png"}},
        {Locations::Duplicates::KeepFirst, {"a/x.png", "b/y.png"}},
    };
    for (const Case& c : cases) {
        // RemoveDuplicates edits the list in place, so each case starts from a fresh copy.
        QStringList l = in;
        Locations::RemoveDuplicates(l, c.policy);
        EXPECT_EQ(l, c.out) << int(c.policy);
    }

    struct Refused
    {
        Locations::Duplicates policy;
        const char* message;
    };
    // The value 7 matches no enumerator and must be refused with its own message, not treated as
    // one of the known policies.
    for (const Refused& r :
         {Refused{Locations::Duplicates::KeepNewer, "Duplicates::KeepNewer -- not implemented yet"},
          Refused{static_cast<Locations::Duplicates>(7), "Unexpected Locations::Duplicates value"}}) {
        QStringList l = in;
        try {
            Locations::RemoveDuplicates(l, r.policy);
            ADD_FAILURE() << "no throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
}

TEST_F(LocationsTest, MissingXdgDataDirsFallsBackToTheStandardPair)
{
    // Has to come after SetUp, which enters the scratch environment. CommonData then starts with
    // the first folder of the pair and ColorProfiles uses the second.
    qunsetenv("XDG_DATA_DIRS");
    EXPECT_EQ(Locations::dirs(Locations::CommonData).first(), QStringLiteral("/usr/local/share/ZORPA/Velmoria"));
    EXPECT_EQ(Locations::dirs(Locations::ColorProfiles), QStringList{"/usr/share/color/icc"});
}

namespace {
struct InstallCase
{
    const char* name;
    const char* systemFolder; // nullptr: no machine-wide store at all; "": a store without "Folder"
    const char* userFolder;   // nullptr: no user store
    const char* expected;     // nullptr: the test program's folder
};

class LocationsInstallTest : public ::testing::TestWithParam<InstallCase>
{
protected:
    // In the "threadsafe" style the child starts the test program anew and runs this test up to
    // the exit check, so it does not inherit an installation folder already found by the parent.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    ScratchHome home;
};
} // namespace

// The installation folder is found once per process: each case runs in a
// child. Only the first settings store that exists is consulted.
TEST_P(LocationsInstallTest, SettingsThenProgramFolder)
{
    const InstallCase c = GetParam();
    const auto child = [&] {
        // Must come before the stores are written, so that they land in the scratch home, and
        // before the first InstallFolder() call, whose answer stays for the rest of the process.
        home.Enter();
        if (c.systemFolder) {
            // The QSettings object writes its values at the latest when it is destroyed at the end
            // of this block, so the store is on disk before InstallFolder() looks for it.
            QSettings s(QSettings::NativeFormat, QSettings::SystemScope, "ZORPA", "Velmoria");
            // An empty systemFolder writes the unrelated key "Other". The store then exists but
            // has no "Folder", which must lead to the program folder and not to the user store.
            s.setValue(*c.systemFolder ? "Folder" : "Other", QString::fromUtf8(c.systemFolder));
        }
        if (c.userFolder)
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "ZORPA", "Velmoria")
                .setValue("Folder", c.userFolder);
        const QString want = c.expected ? QString::fromUtf8(c.expected) : QCoreApplication::applicationDirPath();
        const QString got = Locations::InstallFolder();
        // A failed EXPECT in the child would not be reported in the parent, so the result travels
        // as the exit code, with the reason on the standard error stream.
        if (got != want || Locations::dirs(Locations::Binaries) != QStringList{want}) {
            std::fprintf(stderr, "install folder %s, expected %s\n", qPrintable(got), qPrintable(want));
            std::exit(1);
        }
        std::exit(0);
    };
    // The empty pattern accepts whatever the child prints; only the exit code counts.
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, LocationsInstallTest,
    ::testing::Values(InstallCase{"MachineFirst", "/srv/velmoria-m", "/srv/velmoria-u", "/srv/velmoria-m"},
                      InstallCase{"MachineStoreWithoutFolderHidesUser", "", "/srv/velmoria-u", nullptr},
                      InstallCase{"UserWhenNoMachineStore", nullptr, "/srv/velmoria-u", "/srv/velmoria-u"},
                      InstallCase{"ProgramFolder", nullptr, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<InstallCase>& i) { return std::string(i.param.name); });
