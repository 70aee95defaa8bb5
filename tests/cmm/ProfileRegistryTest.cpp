// The profile registry: built-in profiles, lookup fallbacks, imports and
// their change signals, folders and the external list, settings, and the
// display profiles and choosers under the offscreen platform.
#include "CmmTestUtil.h"
#include "common/WaitFor.h"

#include "cmm/ColorValue.h"
#include "cmm/DisplayProfiles.h"
#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "core/SettingsXML.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <thread>
#include <vector>

using namespace Zorpa::CMM;
using Zorpa::DataStorage::cManagerCMM_Profile;

namespace {

struct Recorder
{
    std::vector<std::pair<cProfile::ptr_t, cProfile::ptr_t>> changes;
    explicit Recorder(cManagerCMM_Profile& r)
    {
        QObject::connect(&r, &cManagerCMM_Profile::ProfileChanged,
                         [this](cProfile::ptr_t n, cProfile::ptr_t o) { changes.emplace_back(n, o); });
    }
};

const QString kSRGBFile = "/usr/share/color/icc/sRGB.icc";
const QString kWideFile = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc";

} // namespace

TEST(ProfileRegistry, BuiltInProfilesAndModelNames)
{
    cManagerCMM_Profile r;
    r.RegisterBuiltInProfiles();
    struct Case
    {
        const char* name;
        uint32_t space;
        const char* description; // empty: not checked
    };
    const Case cases[] = {
        {"*XYZ", FourCC('X', 'Y', 'Z', ' '), ""},
        {"*sRGB", kSpaceRgb, ""},
        {"*Lab", kSpaceLab, ""},
        {"*LabD65", kSpaceLab, ""},
        {"*Gray_1.8", kSpaceGray, "Gray Gamma 1.8"},
        {"*Gray_2.2", kSpaceGray, "Gray Gamma 2.2"},
    };
    for (const Case& c : cases) {
        const cProfile::ptr_t p = r.FindProfile(c.name);
        ASSERT_TRUE(p) << c.name;
        EXPECT_EQ(p->ColorSpace(), c.space) << c.name;
        if (*c.description) {
            EXPECT_EQ(p->Description(), c.description);
        }
    }
    EXPECT_NE(r.FindProfile("*Lab").get(), r.FindProfile("*LabD65").get());
    for (int model = -1; model <= 6; ++model) {
        const char* want[] = {"", "", "*Gray_2.2", "*sRGB", "*CMYK", "*LabD65", "*sRGB", ""};
        EXPECT_EQ(cManagerCMM_Profile::BuiltInProfileName(model), want[model + 1]) << model;
        EXPECT_EQ(r.GetWorkingProfile(model), want[model + 1]) << model;
    }
}

// Built-in profiles are listed at once and made at their first lookup: one
// object per name however many threads ask first, with the bytes of the
// profile its builder makes.
TEST(ProfileRegistry, BuiltInProfilesAreMadeOnceOnFirstLookup)
{
    cManagerCMM_Profile r;
    r.RegisterBuiltInProfiles();
    const QStringList names = {"*XYZ", "*sRGB", "*CMYK", "*Lab", "*LabD65", "*Gray_1.8", "*Gray_2.2"};
    for (const QString& name : names)
        EXPECT_TRUE(r.Names().contains(name)) << name.toStdString();

    constexpr int kThreads = 8;
    std::vector<std::vector<cProfile::ptr_t>> seen(kThreads);
    // Standard threads: their join is a synchronisation the race checker
    // sees.
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&r, &names, &out = seen[size_t(t)]] {
            for (const QString& name : names)
                out.push_back(r.FindProfile(name));
        });
    }
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < names.size(); ++i) {
        const cProfile::ptr_t p = r.FindProfile(names[i]);
        ASSERT_TRUE(p) << names[i].toStdString();
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(seen[size_t(t)][size_t(i)].get(), p.get()) << names[i].toStdString();
    }

    const cProfile::ptr_t cmyk = cIccProfile::FromFile(":/profile/cmyk.icc");
    ASSERT_TRUE(cmyk);
    EXPECT_EQ(r.FindProfile("*CMYK")->IccBytes(), cmyk->IccBytes());
    EXPECT_EQ(r.FindProfile("*sRGB")->IccBytes(), SharedSRGBProfile()->IccBytes());
    EXPECT_EQ(r.FindProfile("*XYZ")->IccBytes(), SharedXYZIdentityProfile()->IccBytes());

    // A name taken before the built-ins come keeps the built-in profile made
    // at once, as a replacement its listeners hear of.
    cManagerCMM_Profile early;
    Recorder rec(early);
    const cProfile::ptr_t other = cIccProfile::FromFile(kWideFile);
    early.RegisterProfile("*sRGB", other);
    early.RegisterBuiltInProfiles();
    ASSERT_EQ(rec.changes.size(), 1u);
    EXPECT_EQ(rec.changes[0].second.get(), other.get());
    EXPECT_EQ(early.FindProfile("*sRGB")->IccBytes(), SharedSRGBProfile()->IccBytes());
}

TEST(ProfileRegistry, LookupFallbacks)
{
    cManagerCMM_Profile r;
    r.RegisterBuiltInProfiles();
    EXPECT_FALSE(r.FindProfile(""));
    EXPECT_FALSE(r.HasProfile(""));
    EXPECT_FALSE(r.FindProfile("*SCREEN3")) << "no *SCREEN0 yet";
    const cProfile::ptr_t screen = r.FindProfile("*Gray_1.8");
    r.RegisterProfile("*SCREEN0", screen);
    EXPECT_EQ(r.FindProfile("*SCREEN3").get(), screen.get());
    EXPECT_EQ(r.FindProfile("*SCREEN").get(), screen.get());
    EXPECT_FALSE(r.FindProfile("+SCREEN3"));

    // '~' names: a listed profile first, then a built-in or virtual one by
    // its display name, else nothing.
    const cProfile::ptr_t listed = cIccProfile::FromFile(kWideFile);
    ASSERT_TRUE(listed);
    r.RegisterProfile(":Listed", listed);
    EXPECT_EQ(r.FindProfile("~Listed").get(), listed.get());
    EXPECT_EQ(r.FindProfile("~Gray Gamma 2.2").get(), r.FindProfile("*Gray_2.2").get());
    r.RegisterProfile("-Virtual", listed);
    EXPECT_EQ(r.FindProfile("~" + listed->Description()).get(), listed.get());
    EXPECT_FALSE(r.FindProfile("~Nothing like it"));
}

TEST(ProfileRegistry, ImportAndRegisterEmitChangesOnlyForOtherProfiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath("a.icc"), b = dir.filePath("b.icc"), text = dir.filePath("bad.icc");
    ASSERT_TRUE(QFile::copy(kSRGBFile, a));
    ASSERT_TRUE(QFile::copy(kSRGBFile, b));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a profile at all, but long enough to be read as one..........................................");
    }
    cManagerCMM_Profile r;
    Recorder rec(r);
    const QString name = r.ImportProfile(a, '+', 0);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.startsWith('+'));
    EXPECT_EQ(name, cManagerCMM_Profile::ProfileName(r.FindProfile(name), '+'));
    const cProfile::ptr_t first = r.FindProfile(name);
    EXPECT_EQ(r.ImportProfile(a, '+', 0), name);
    EXPECT_TRUE(rec.changes.empty()) << "the same file again";
    EXPECT_EQ(r.FindProfile(name).get(), first.get());
    EXPECT_EQ(r.ImportProfile(b, '+', 0), name);
    ASSERT_EQ(rec.changes.size(), 1u) << "another file with the same display name";
    EXPECT_EQ(rec.changes[0].second.get(), first.get());
    EXPECT_EQ(rec.changes[0].first.get(), r.FindProfile(name).get());

    EXPECT_TRUE(r.ImportProfile(text, '+', 0).isEmpty());
    EXPECT_TRUE(r.ImportProfile(dir.filePath("missing.icc"), '+', 0).isEmpty());
    EXPECT_TRUE(r.ImportProfile("", '+', 0).isEmpty());
    EXPECT_TRUE(r.ImportProfile(a, '~', cManagerCMM_Profile::ColorSpace_CMYK).isEmpty()) << "wrong model";

    rec.changes.clear();
    const cProfile::ptr_t p = r.FindProfile(name);
    r.RegisterProfile(name, p);
    EXPECT_TRUE(rec.changes.empty()) << "the registered object again";
    r.RegisterProfile(name, cIccProfile::FromFile(kWideFile));
    EXPECT_EQ(rec.changes.size(), 1u);
}

// An imported profile is a file the user names: a pipe nobody writes to (an
// open that waited would never return), a link to it and devices are
// refused at once, saying why, and nothing is registered.
TEST(ProfileRegistry, ImportRefusesPipesAndDevicesWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath("p.icc"), link = dir.filePath("l.icc");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, link));
    cManagerCMM_Profile r;
    const QStringList before = r.Names();
    for (const QString& path : {pipe, link, QString("/dev/zero"), QString("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        ZorpaTest::LogCapture log;
        EXPECT_TRUE(r.ImportProfile(path, '+', 0).isEmpty());
        EXPECT_TRUE(log.Contains("Failed to open file " + path + ": a pipe, device or socket"))
            << log.All().toStdString();
        EXPECT_FALSE(cIccProfile::FromFile(path));
    }
    EXPECT_EQ(r.Names(), before);
}

TEST(ProfileRegistry, FoldersAndExternalList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("Profiles"));
    ASSERT_TRUE(QFile::copy(kSRGBFile, dir.filePath("Profiles/mine.icc")));
    ASSERT_TRUE(QFile::copy(kWideFile, dir.filePath("Profiles/ignored.icm")));
    const QString list = dir.filePath("external.db");
    {
        Zorpa::SettingsXML store(list, false);
        Zorpa::SettingsGroupRW g(&store, "profiles");
        g.setValue("one", kWideFile);
        g.setValue("gone", dir.filePath("nowhere.icc"));
        Zorpa::SettingsGroupRW(&store, "profiles/deeper")
            .setValue("two", ZorpaTest::CmmCorpusDir() + "/icc/debian-ghostscript/default_cmyk.icc");
        store.sync();
    }
    cManagerCMM_Profile r;
    r.ImportFolders({dir.filePath("Profiles"), dir.filePath("NoSuchFolder")});
    r.ImportExternalList(list);
    r.ImportExternalList(dir.filePath("missing.db"));
    QStringList prefixes;
    for (const QString& n : r.Names())
        prefixes << n.left(1);
    prefixes.sort();
    EXPECT_EQ(prefixes, QStringList({"+", ":"})) << r.Names().join(", ").toStdString();
}

TEST(ProfileRegistry, WorkingProfilesAndFlagsFromSettings)
{
    struct Case
    {
        QString key;
        QVariant value;
        int rgbSlotModel; // model whose working name is checked
        QString working;
        int ask;
    };
    const Case cases[] = {
        {"Working/Ask", "Missing|MismatchesInGroup", 2, "*sRGB", 5},
        {"Working/Ask", "Missing|Sometimes", 2, "*sRGB", 0},
        {"Working/ColorSpace_Indexed/Key", "*Gray_1.8", 2, "*Gray_1.8", 0},
        {"Working/ColorSpace_Indexed/Key", "*Unregistered", 5, "*sRGB", 0},
        {"Working/ColorSpace_LAB/Key", "*Lab", 4, "*LabD65", 0},
        {"Working/ColorSpace_Gray/Key", "*Gray_1.8", 1, "*Gray_1.8", 0},
    };
    for (const Case& c : cases) {
        QByteArray buffer;
        Zorpa::SettingsXML store(&buffer, false);
        Zorpa::SettingsGroupRW(&store, "Profiles").setValue(c.key, c.value);
        Zorpa::SettingsGroupRW(&store, "Profiles").setValue("LastDir", "/tmp/last");
        Zorpa::SettingsGroupRW(&store, "Profiles/Working/ColorSpace_CMYK").setValue("Action", "ConvertToWorking");
        cManagerCMM_Profile r;
        r.RegisterBuiltInProfiles();
        r.LoadSettings(&store);
        EXPECT_EQ(r.GetWorkingProfile(c.rgbSlotModel), c.working) << c.key.toStdString();
        EXPECT_EQ(r.AskFlagsValue(), c.ask) << c.key.toStdString();
        EXPECT_EQ(r.LastDir(), "/tmp/last");
        EXPECT_EQ(r.ProfileActionOf(cManagerCMM_Profile::ColorSpace_CMYK), cManagerCMM_Profile::ConvertToWorking);
        EXPECT_EQ(r.ProfileActionOf(cManagerCMM_Profile::ColorSpace_RGB), cManagerCMM_Profile::PreserveEmbedded);
    }
}

TEST(ProfileRegistry, InstanceIsOneFilledRegistry)
{
    cManagerCMM_Profile* a = cManagerCMM_Profile::Instance();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, cManagerCMM_Profile::Instance());
    EXPECT_TRUE(a->HasProfile("*sRGB"));
    EXPECT_TRUE(a->HasProfile("*SCREEN0")) << "displays registered on the GUI thread";
    EXPECT_TRUE(a->XFormManager());
}

TEST(DisplayProfiles, OffscreenScreensGetTheWorkingProfile)
{
    cManagerCMM_Profile r;
    r.RegisterBuiltInProfiles();
    r.RegisterDisplayProfiles();
    EXPECT_EQ(r.FindProfile("*SCREEN0").get(), r.FindProfile("*sRGB").get());
    QWidget w;
    EXPECT_EQ(cManagerCMM_Profile::ScreenIndexText(&w), "*SCREEN0");
    EXPECT_EQ(cManagerCMM_Profile::ScreenIndexText(nullptr), "*SCREEN0");
    // Registering again gives the same object: nothing changes.
    Recorder rec(r);
    r.NotifyDisplayChanged();
    EXPECT_TRUE(rec.changes.empty());
}

// Without screens the display's record stands for the built-in sRGB
// profile: the object the sRGB name gave when the display was registered,
// whichever name is asked first, after the sRGB name was given another
// profile, and as the old profile heard when the display gets its own.
TEST(DisplayProfiles, WithoutScreensTheDisplayIsTheBuiltInSRGBObject)
{
    enum Order { DisplayFirst, SRGBFirst, SRGBReplacedFirst, DisplayReplaced };
    for (Order order : {DisplayFirst, SRGBFirst, SRGBReplacedFirst, DisplayReplaced}) {
        SCOPED_TRACE(int(order));
        cManagerCMM_Profile r;
        r.RegisterBuiltInProfiles();
        r.RegisterDisplayFallback();
        ASSERT_TRUE(r.HasProfile("*SCREEN0"));
        Recorder rec(r);
        const cProfile::ptr_t other = cIccProfile::FromFile(kWideFile);
        ASSERT_TRUE(other);
        switch (order) {
        case DisplayFirst: {
            const cProfile::ptr_t display = r.FindProfile("*SCREEN0");
            ASSERT_TRUE(display);
            EXPECT_EQ(display.get(), r.FindProfile("*sRGB").get());
            EXPECT_EQ(display->Description(), "sRGB IEC61966-2.1");
            break;
        }
        case SRGBFirst: {
            const cProfile::ptr_t srgb = r.FindProfile("*sRGB");
            ASSERT_TRUE(srgb);
            EXPECT_EQ(r.FindProfile("*SCREEN0").get(), srgb.get());
            break;
        }
        case SRGBReplacedFirst: {
            r.RegisterProfile("*sRGB", other);
            ASSERT_EQ(rec.changes.size(), 1u);
            const cProfile::ptr_t builtIn = rec.changes[0].second;
            ASSERT_TRUE(builtIn);
            EXPECT_NE(builtIn.get(), other.get());
            EXPECT_EQ(r.FindProfile("*SCREEN0").get(), builtIn.get()) << "the display keeps the built-in profile";
            break;
        }
        case DisplayReplaced: {
            r.RegisterProfile("*SCREEN0", other);
            ASSERT_EQ(rec.changes.size(), 1u);
            EXPECT_EQ(rec.changes[0].first.get(), other.get());
            EXPECT_EQ(rec.changes[0].second.get(), r.FindProfile("*sRGB").get());
            EXPECT_EQ(r.FindProfile("*SCREEN0").get(), other.get());
            break;
        }
        }
    }
}

TEST(DisplayProfiles, ChoosersGroupByOriginAndModel)
{
    cManagerCMM_Profile r;
    r.RegisterBuiltInProfiles();
    r.RegisterDisplayProfiles();
    r.RegisterProfile("+Mine", cIccProfile::FromFile(kSRGBFile));
    r.RegisterProfile(":Listed", cIccProfile::FromFile(kWideFile));
    QComboBox box;

    r.FillProfileChooser(&box, cManagerCMM_Profile::ColorSpace_RGB, false, false);
    QStringList names;
    for (int i = 0; i < box.count(); ++i)
        names << box.itemData(i, Qt::UserRole).toString();
    EXPECT_EQ(names, QStringList({"*sRGB", "", "+Mine", "", ":Listed"})) << "separators between the groups";

    r.FillProfileChooser(&box, cManagerCMM_Profile::ColorSpace_RGB, true, true);
    ASSERT_GE(box.count(), 3);
    EXPECT_TRUE(box.itemText(0).startsWith("Working RGB - ")) << box.itemText(0).toStdString();
    EXPECT_EQ(box.itemData(0).toString(), "*sRGB");
    EXPECT_TRUE(box.itemData(1).toString().isEmpty()) << "a separator after the working item";
    bool display = false;
    for (int i = 0; i < box.count(); ++i)
        display = display || (box.itemData(i).toString() == "*SCREEN0" && box.itemText(i).startsWith("Display1 - "));
    EXPECT_TRUE(display);
    box.setCurrentIndex(0);
    EXPECT_EQ(r.GetChooserProfile(&box).get(), r.FindProfile("*sRGB").get());

    r.FillProfileChooser(&box, 0, true, true);
    QStringList all;
    for (int i = 0; i < box.count(); ++i)
        all << box.itemData(i).toString();
    EXPECT_EQ(all.mid(0, 3), QStringList({"*sRGB", "*CMYK", "*Gray_2.2"}));
    EXPECT_FALSE(all.contains("*SCREEN0"));
    const int lab = int(all.indexOf("*Lab")), rgb = int(all.indexOf("*sRGB", 3)), gray = int(all.indexOf("*Gray_1.8"));
    EXPECT_TRUE(lab > 2 && lab < rgb && rgb < gray) << all.join(",").toStdString();
}

// The X11 source of display profiles, against a private X server: bytes set
// on the root window come back for their screen index, others are empty.
TEST(DisplayProfiles, ReadsTheRootWindowProfileProperty)
{
    const QString xvfb = ZorpaTest::FindTool("Xvfb");
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is needed for the X11 display-profile test";
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    ASSERT_TRUE(lib) << "libX11";
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    using Atom = unsigned long (*)(void*, const char*, int);
    using Root = unsigned long (*)(void*);
    using Change = int (*)(void*, unsigned long, unsigned long, unsigned long, int, int, const unsigned char*, int);
    using Sync = int (*)(void*, int);
    auto open = reinterpret_cast<Open>(dlsym(lib, "XOpenDisplay"));
    auto close = reinterpret_cast<Close>(dlsym(lib, "XCloseDisplay"));
    auto atom = reinterpret_cast<Atom>(dlsym(lib, "XInternAtom"));
    auto root = reinterpret_cast<Root>(dlsym(lib, "XDefaultRootWindow"));
    auto change = reinterpret_cast<Change>(dlsym(lib, "XChangeProperty"));
    auto sync = reinterpret_cast<Sync>(dlsym(lib, "XSync"));
    ASSERT_TRUE(open && close && atom && root && change && sync);

    // The server picks a free display itself and writes its number to its
    // standard output once it accepts connections.
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted(ZorpaTest::kWaitMs));
    QByteArray number;
    ZorpaTest::WaitFor([&] {
        number += server.readAllStandardOutput();
        return number.contains('\n') || server.state() != QProcess::Running;
    });
    bool isNumber = false;
    number.trimmed().toInt(&isNumber);
    ASSERT_TRUE(isNumber) << "Xvfb gave no display number within " << ZorpaTest::kWaitMs
                          << " ms: " << server.readAllStandardError().toStdString();
    const QByteArray displayName = ":" + number.trimmed();
    void* display = open(displayName.constData());
    ASSERT_TRUE(display) << "Xvfb did not come up";

    EXPECT_TRUE(Detail::X11ScreenProfileBytes(displayName.constData(), 0).isEmpty()) << "no property yet";
    const QByteArray bytes = ZorpaTest::ReadAll(kWideFile);
    ASSERT_FALSE(bytes.isEmpty());
    change(display, root(display), atom(display, "_ICC_PROFILE_1", 0), 6 /* CARDINAL */, 8, 0 /* replace */,
           reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    sync(display, 0);
    EXPECT_EQ(Detail::X11ScreenProfileBytes(displayName.constData(), 1), bytes);
    EXPECT_TRUE(Detail::X11ScreenProfileBytes(displayName.constData(), 0).isEmpty());
    EXPECT_TRUE(Detail::X11ScreenProfileBytes(displayName.constData(), 2).isEmpty());
    EXPECT_TRUE(Detail::X11ScreenProfileBytes(":4999", 0).isEmpty()) << "no such display";
    close(display);
    server.terminate();
    server.waitForFinished(5000);
}

// The first use hooks the registry into the colour value: a colour without a
// profile equals the same colour in the working profile of its model, not
// one in another profile.
TEST(ProfileRegistry, ColourValuesUseTheWorkingProfiles)
{
    cManagerCMM_Profile* r = cManagerCMM_Profile::Instance();
    ASSERT_TRUE(r);
    Zorpa::DataStorage::ColorExchange bare = ColorValue::FromQColor(QColor(200, 30, 60));
    Zorpa::DataStorage::ColorExchange working = bare, other = bare;
    working.profile = r->FindProfile(r->GetWorkingProfile(cManagerCMM_Profile::ColorSpace_RGB));
    other.profile = cIccProfile::FromFile(kWideFile);
    ASSERT_TRUE(working.profile && other.profile);
    EXPECT_TRUE(ColorValue::IsEqual(bare, working));
    EXPECT_FALSE(ColorValue::IsEqual(bare, other));
}

namespace {

// Points the system colour folder (the last XDG data folder + "color/icc")
// at a folder of the test's own for the life of the object.
class SystemColourFolder
{
public:
    SystemColourFolder() : saved_(qgetenv("XDG_DATA_DIRS")), had_(qEnvironmentVariableIsSet("XDG_DATA_DIRS"))
    {
        ok_ = dir_.isValid() && QDir(dir_.path()).mkpath("color/icc");
        qputenv("XDG_DATA_DIRS", dir_.path().toLocal8Bit());
    }
    ~SystemColourFolder()
    {
        if (had_)
            qputenv("XDG_DATA_DIRS", saved_);
        else
            qunsetenv("XDG_DATA_DIRS");
    }
    bool ok() const { return ok_; }
    QString Path(const QString& file) const { return dir_.filePath("color/icc/" + file); }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
    bool had_;
    bool ok_ = false;
};

struct ChooserItem
{
    QString name; // role 256; empty for a separator
    QString path; // role 257
};

std::vector<ChooserItem> Items(const QComboBox& box)
{
    std::vector<ChooserItem> items;
    for (int i = 0; i < box.count(); ++i)
        items.push_back({box.itemData(i, Qt::UserRole).toString(), box.itemData(i, Qt::UserRole + 1).toString()});
    return items;
}

int CountName(const std::vector<ChooserItem>& items, const QString& name)
{
    return int(std::count_if(items.begin(), items.end(), [&](const ChooserItem& i) { return i.name == name; }));
}

} // namespace

// "DynamicProfiles" switches whether the choosers also offer the system colour
// folder's profiles (with their file path, imported under '~' when picked)
// and the '~' profiles imported before. It is read at every fill, from the
// store the registry's settings came from.
TEST(DisplayProfiles, DynamicProfilesSettingSwitchesTheSystemFolder)
{
    SystemColourFolder system;
    ASSERT_TRUE(system.ok());
    const QString cmykFile = ZorpaTest::BuiltInCmykFile();
    ASSERT_TRUE(QFile::copy(kWideFile, system.Path("a-wide.icc")));
    ASSERT_TRUE(QFile::copy(kWideFile, system.Path("b-same-name.icm"))); // same description: one item
    ASSERT_TRUE(QFile::copy(cmykFile, system.Path("c-cmyk.icc")));       // the built-in "*CMYK"'s description
    ASSERT_TRUE(QFile::copy("/usr/share/color/icc/Gray.icc", system.Path("d-gray.icm")));
    {
        QFile broken(system.Path("e-broken.icc"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(300, '\x5a'));
    }
    const QString wide = "~" + cIccProfile::FromFile(kWideFile)->Description();
    const QString gray = "~" + cIccProfile::FromFile("/usr/share/color/icc/Gray.icc")->Description();

    // The values a user may write into the settings file, and no value.
    struct Case
    {
        QVariant value; // invalid: not set
        bool dynamic;
    };
    const Case cases[] = {{QVariant(), false}, {false, false}, {true, true},     {"true", true},
                          {"1", true},         {"0", false},   {"false", false}, {"", false}};
    for (const Case& c : cases) {
        const std::string label = c.value.isValid() ? c.value.toString().toStdString() : "(unset)";
        Zorpa::SettingsMap store;
        if (c.value.isValid())
            Zorpa::SettingsGroupRW(&store, "Profiles").setValue("DynamicProfiles", c.value);
        cManagerCMM_Profile r;
        r.RegisterBuiltInProfiles();
        r.LoadSettings(&store);
        EXPECT_EQ(r.DynamicProfiles(), c.dynamic) << label;
        QComboBox box;
        r.FillProfileChooser(&box, cManagerCMM_Profile::ColorSpace_RGB, false, false);
        const std::vector<ChooserItem> items = Items(box);
        EXPECT_EQ(CountName(items, wide), c.dynamic ? 1 : 0) << label;
        if (c.dynamic) {
            EXPECT_EQ(items.back().name, wide) << label << ": the system folder comes last";
            const QStringList twins = {system.Path("a-wide.icc"), system.Path("b-same-name.icm")};
            EXPECT_TRUE(twins.contains(items.back().path)) << label << ": " << items.back().path.toStdString();
            EXPECT_TRUE(items[items.size() - 2].name.isEmpty()) << label << ": a separator before its group";
        }
    }

    // Dynamic on: every model's chooser, picking, and switching off again.
    Zorpa::SettingsMap store;
    Zorpa::SettingsGroupRW(&store, "Profiles").setValue("DynamicProfiles", true);
    cManagerCMM_Profile r;
    r.RegisterBuiltInProfiles();
    r.LoadSettings(&store);
    Recorder rec(r);
    QComboBox box;

    // The CMYK file has the built-in CMYK profile's name, which FindProfile
    // already resolves: it is not offered a second time.
    r.FillProfileChooser(&box, cManagerCMM_Profile::ColorSpace_CMYK, false, false);
    for (const ChooserItem& item : Items(box))
        EXPECT_FALSE(item.name.startsWith('~')) << item.name.toStdString();
    r.FillProfileChooser(&box, cManagerCMM_Profile::ColorSpace_Gray, false, false);
    EXPECT_EQ(CountName(Items(box), gray), 1);

    // All models: the files sort into their model's rank (RGB before CMYK
    // before Gray), with their paths.
    r.FillProfileChooser(&box, 0, true, false);
    {
        const std::vector<ChooserItem> items = Items(box);
        QStringList names;
        for (const ChooserItem& i : items)
            names << i.name;
        const int wideAt = int(names.indexOf(wide)), cmykAt = int(names.indexOf("*CMYK", 3)),
                  grayAt = int(names.indexOf(gray));
        EXPECT_TRUE(wideAt > 3 && wideAt < cmykAt && cmykAt < grayAt) << names.join(",").toStdString();
        ASSERT_GE(wideAt, 0);
        EXPECT_TRUE(items[size_t(wideAt)].path.endsWith("-wide.icc") ||
                    items[size_t(wideAt)].path.endsWith("-same-name.icm"))
            << items[size_t(wideAt)].path.toStdString();
        EXPECT_EQ(names.filter(QRegularExpression("^~")).size(), 2) << names.join(",").toStdString();
    }

    // Picking the file imports it under its '~' name once; the next fill lists
    // the registered profile (no path) instead of the file.
    r.FillProfileChooser(&box, cManagerCMM_Profile::ColorSpace_RGB, false, false);
    box.setCurrentIndex(box.count() - 1);
    ASSERT_EQ(box.currentData().toString(), wide);
    EXPECT_FALSE(r.HasProfile(wide));
    const cProfile::ptr_t picked = r.GetChooserProfile(&box);
    ASSERT_TRUE(picked);
    EXPECT_TRUE(r.HasProfile(wide));
    EXPECT_EQ(picked->ColorSpace(), kSpaceRgb);
    EXPECT_EQ(r.GetChooserProfile(&box).get(), picked.get()) << "picked again: the registered profile";
    r.FillProfileChooser(&box, cManagerCMM_Profile::ColorSpace_RGB, false, false);
    {
        const std::vector<ChooserItem> items = Items(box);
        ASSERT_EQ(CountName(items, wide), 1);
        const auto it = std::find_if(items.begin(), items.end(), [&](const ChooserItem& i) { return i.name == wide; });
        EXPECT_TRUE(it->path.isEmpty()) << "listed from the registry, not from the folder";
    }
    EXPECT_TRUE(rec.changes.empty());

    // Switched off in the same store: read at the next fill, the imported '~'
    // profile and the folder are gone from the chooser; the profile stays
    // registered.
    Zorpa::SettingsGroupRW(&store, "Profiles").setValue("DynamicProfiles", false);
    EXPECT_FALSE(r.DynamicProfiles());
    r.FillProfileChooser(&box, cManagerCMM_Profile::ColorSpace_RGB, false, false);
    EXPECT_EQ(CountName(Items(box), wide), 0);
    r.FillProfileChooser(&box, 0, false, false);
    for (const ChooserItem& item : Items(box))
        EXPECT_FALSE(item.name.startsWith('~')) << item.name.toStdString();
    EXPECT_EQ(r.FindProfile(wide).get(), picked.get());
}

// Display items show the screen's number from the whole index: "*SCREEN10"
// is the eleventh display, not a second "Display2".
TEST(DisplayProfiles, DisplayItemsNumberEveryScreen)
{
    cManagerCMM_Profile r;
    r.RegisterBuiltInProfiles();
    const cProfile::ptr_t srgb = r.FindProfile("*sRGB");
    for (const char* name : {"*SCREEN0", "*SCREEN1", "*SCREEN10"})
        r.RegisterProfile(name, srgb);
    QComboBox box;
    r.FillProfileChooser(&box, cManagerCMM_Profile::ColorSpace_RGB, false, true);
    std::map<QString, QString> shown;
    for (int i = 0; i < box.count(); ++i)
        shown[box.itemData(i).toString()] = box.itemText(i).section(" - ", 0, 0);
    EXPECT_EQ(shown["*SCREEN0"], "Display1");
    EXPECT_EQ(shown["*SCREEN1"], "Display2");
    EXPECT_EQ(shown["*SCREEN10"], "Display11");
}

// The registry's first use registers the value types that its signals and the
// colour value's users pass across threads. Checked in a fresh process of
// this test binary, where nothing has registered them before.
TEST(ProfileRegistry, FirstUseRegistersTheValueTypes)
{
    const char* const kTypes[] = {"Zorpa::CMM::sCIELab", "Zorpa::CMM::cProfile::ptr_t", "Zorpa::CMM::cXForm::ptr_t",
                                  "Zorpa::DataStorage::ColorExchange"};
    if (qEnvironmentVariableIsSet("ZORPA_CMM_FRESH_PROCESS")) {
        for (const char* name : kTypes)
            ASSERT_EQ(QMetaType::type(name), int(QMetaType::UnknownType)) << name << " registered before first use";
        ASSERT_TRUE(cManagerCMM_Profile::Instance());
        for (const char* name : kTypes)
            EXPECT_NE(QMetaType::type(name), int(QMetaType::UnknownType)) << name;
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZORPA_CMM_FRESH_PROCESS", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ProfileRegistry.FirstUseRegistersTheValueTypes"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}
