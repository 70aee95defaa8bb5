// The preset stores and their files: the user file rewritten whole without
// built-in or default presets, loading (first of a name wins, defaults
// dropped), the custom names, import with its clash rules, export in the
// given order, and the shipped built-in files read back and written again
// byte for byte.
#include "adjustpanels/BrightnessContrastUI.h"
#include "adjustpanels/presets/Presets.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "core/SettingsXML.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

using BcPreset = RecordPreset<BrightnessContrastTraits>;
using BcStore = PanelPresetStore<BcPreset>;

Presets::Preset::ptr_t Bc(double brightness, double contrast)
{
    BrightnessContrastParams p;
    p.brightness = brightness;
    p.contrast = contrast;
    return Presets::Preset::ptr_t(new BcPreset(p));
}

double Brightness(const Presets::Preset::ptr_t& p)
{
    const auto* b = dynamic_cast<const BcPreset*>(p.get());
    return b ? b->record.brightness : -1e9;
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList Keys(const Presets& store)
{
    QStringList out;
    for (const auto& e : store.Map())
        out << e.first;
    return out;
}

// A store on two temporary folders (built-in and user).
struct StoreFixture
{
    QTemporaryDir dir;
    QString builtIn = dir.filePath("builtin"), user = dir.filePath("user");
    BcStore store;
    StoreFixture()
    {
        QDir().mkpath(builtIn);
        QDir().mkpath(user);
        store.SetFolders(builtIn, user);
    }
    // A document of the store's group in the exchange layout (keys in the
    // element) or the store-file layout (in "PresetData").
    QByteArray Document(const std::vector<std::pair<QString, Presets::Preset::ptr_t>>& presets, bool storeLayout,
                        const QString& group = QStringLiteral("BrightnessContrastPreset"))
    {
        QByteArray bytes;
        {
            SettingsXML doc(&bytes, false);
            SettingsGroupRW g(&doc, group);
            SettingsArrayRW a(g, "presets", -1);
            int i = 0;
            for (const auto& p : presets) {
                a.setArrayIndex(i++);
                a.setValue("Name", p.first);
                if (storeLayout) {
                    SettingsGroupRW data(a, "PresetData");
                    p.second->Write(data);
                } else {
                    p.second->Write(a);
                }
            }
        }
        return bytes;
    }
};

} // namespace

TEST(PresetStore, SaveWritesOnlyUserPresetsAndLoadReadsThemBack)
{
    StoreFixture f;
    // A built-in file: its names get the '.'; a default element is dropped.
    ASSERT_TRUE(Write(f.builtIn + "/BrightnessContrast.presets",
                      f.Document({{"Vivid", Bc(20, 30)}, {"Plain", Bc(0, 0)}, {"Vivid", Bc(1, 1)}}, true)));
    f.store.Load(true);
    f.store.Load(false); // no user file yet
    EXPECT_EQ(Keys(f.store), QStringList({".Vivid"}));
    EXPECT_EQ(Brightness(f.store.Find(".Vivid")), 20); // the first of a name wins
    EXPECT_FALSE(f.store.IsModified());

    f.store.Put("Mine", Bc(-15, 5), Presets::Added);
    f.store.Put("Zero", Bc(0, 0), Presets::Added); // defaults: an element without a name
    f.store.Put("!First", Bc(7, 0), Presets::Added);
    EXPECT_TRUE(f.store.IsModified());
    f.store.SaveIfModified();
    EXPECT_FALSE(f.store.IsModified());

    BcStore again;
    again.SetFolders(f.builtIn, f.user);
    again.Load(false);
    EXPECT_EQ(Keys(again), QStringList({"!First", "Mine"}));
    EXPECT_EQ(Brightness(again.Find("Mine")), -15);
    // Three elements were written (the default one without keys).
    SettingsXML doc(f.user + "/BrightnessContrast.presets", true);
    EXPECT_EQ(doc.value("BrightnessContrastPreset/presets/size").toInt(), 3);
    EXPECT_FALSE(doc.contains("BrightnessContrastPreset/presets/3/Name"));

    // Removing every user preset empties the file at the next save.
    f.store.Remove("Mine");
    f.store.Remove("Zero");
    f.store.Remove("!First");
    f.store.Remove("nothing"); // not stored: no change
    f.store.Save();
    BcStore emptied;
    emptied.SetFolders(f.builtIn, f.user);
    emptied.Load(false);
    EXPECT_TRUE(emptied.Map().empty());
}

TEST(PresetStore, DamagedOrForeignFilesAddNothing)
{
    StoreFixture f;
    ASSERT_TRUE(Write(f.user + "/BrightnessContrast.presets", "<Zorpa><group name=\"Bright"));
    f.store.Load(false);
    EXPECT_TRUE(f.store.Map().empty());
    const QByteArray other = f.Document({{"Vivid", Bc(20, 30)}}, false, "LevelsPreset");
    QByteArray copy = other;
    SettingsXML doc(&copy, true);
    std::vector<QString> names;
    EXPECT_FALSE(f.store.ReadNames(doc, names));
    EXPECT_TRUE(names.empty());
}

TEST(PresetStore, FindKeyAndCustomNames)
{
    StoreFixture f;
    f.store.Put("Same", Bc(0, 0), Presets::Added);
    f.store.Put("B", Bc(10, 0), Presets::Added);
    f.store.Put("A", Bc(10, 0), Presets::Added);
    EXPECT_EQ(f.store.FindKey(*Bc(0, 0)), "Default"); // even with a stored equal
    EXPECT_EQ(f.store.FindKey(*Bc(10, 0)), "A");      // the first in key order
    EXPECT_EQ(f.store.FindKey(*Bc(11, 0)), "Custom");
    f.store.Put("Custom_1", Bc(3, 3), Presets::Added);
    EXPECT_EQ(f.store.NewCustomName(), "Custom_2");
    EXPECT_EQ(f.store.NewCustomName(), "Custom_3"); // the counter goes on
}

TEST(PresetStore, ImportFollowsTheClashRules)
{
    struct Case
    {
        const char* what;
        bool replace, deleteAll, storeLayout;
        QStringList keys;
        double vivid, vivid2;
    };
    const Case cases[] = {
        {"rename", false, false, false, {".Builtin", "Other", "Vivid", "Vivid1", "Vivid2"}, 5, 50},
        {"rename, store layout", false, false, true, {".Builtin", "Other", "Vivid", "Vivid1", "Vivid2"}, 5, 50},
        {"replace", true, false, false, {".Builtin", "Other", "Vivid", "Vivid1"}, 50, -1e9},
        {"delete all", false, true, false, {".Builtin", "Vivid"}, 50, -1e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFixture f;
        ASSERT_TRUE(Write(f.builtIn + "/BrightnessContrast.presets", f.Document({{"Builtin", Bc(9, 9)}}, true)));
        f.store.Load(true);
        f.store.Put("Vivid", Bc(5, 5), Presets::Added);
        f.store.Put("Vivid1", Bc(6, 6), Presets::Added);
        f.store.Put("Other", Bc(7, 7), Presets::Added);
        f.store.Save();
        QByteArray bytes = f.Document(
            {{"Vivid", Bc(50, 5)}, {"Other", Bc(0, 0)}, {"Skipped", Bc(1, 1)}, {"", Bc(2, 2)}}, c.storeLayout);
        SettingsXML doc(&bytes, true);
        std::vector<QString> names;
        ASSERT_TRUE(f.store.ReadNames(doc, names));
        EXPECT_EQ(names, std::vector<QString>({"Vivid", "Other", "Skipped"}));
        names.pop_back();
        QSignalSpy spy(&f.store, &Presets::changed);
        f.store.Import(doc, names, c.replace, c.deleteAll);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy[0][0].toString(), QString());
        EXPECT_EQ(spy[0][1].toInt(), int(Presets::Added));
        EXPECT_TRUE(f.store.IsModified());
        QStringList expected = c.keys;
        // "Other" imported as defaults: a replace removes it, a rename or a
        // fresh store drops the defaults.
        if (c.replace)
            expected.removeAll("Other");
        EXPECT_EQ(Keys(f.store), expected);
        EXPECT_EQ(Brightness(f.store.Find("Vivid")), c.vivid);
        EXPECT_EQ(Brightness(f.store.Find("Vivid2")), c.vivid2);
    }
}

TEST(PresetStore, ExportWritesTheNamesInOrderAndReadsBackAlike)
{
    StoreFixture f;
    f.store.Put("b", Bc(2, 0), Presets::Added);
    f.store.Put("a", Bc(1, 0), Presets::Added);
    f.store.Put("c", Bc(3, 0), Presets::Added);
    const QString path = f.dir.filePath("out.presets");
    {
        SettingsXML doc(path, false);
        f.store.Export(doc, {"c", "missing", "a"});
    }
    SettingsXML doc(path, true);
    EXPECT_EQ(doc.value("BrightnessContrastPreset/presets/size").toInt(), 2);
    EXPECT_EQ(doc.value("BrightnessContrastPreset/presets/1/Name").toString(), "c");
    EXPECT_EQ(doc.value("BrightnessContrastPreset/presets/2/Name").toString(), "a");
    EXPECT_FALSE(doc.contains("BrightnessContrastPreset/presets/1/PresetData/Brightness"));

    const QString xmllint = ZorpaTest::FindTool("xmllint");
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is missing";
    const ZorpaTest::ToolRun lint = ZorpaTest::RunProgram(xmllint, {"--noout", path});
    EXPECT_EQ(lint.code, 0) << lint.err.toStdString();

    BcStore other;
    other.SetFolders(f.dir.filePath("none"), f.dir.filePath("none"));
    std::vector<QString> names;
    ASSERT_TRUE(other.ReadNames(doc, names));
    other.Import(doc, names, false, false);
    EXPECT_EQ(Keys(other), QStringList({"a", "c"}));
    EXPECT_TRUE(other.Find("a")->IsEqual(*f.store.Find("a")));
    EXPECT_TRUE(other.Find("c")->IsEqual(*f.store.Find("c")));
}

// Every shipped built-in file: read as a settings document and written
// again gives the same bytes, and its store loads at least one preset.
TEST(PresetStore, BuiltInFilesReadAndWriteBackByteIdentical)
{
    const QDir folder(ZorpaTest::SourceDir() + "/adjustpanels/presets/builtin");
    const QStringList files = folder.entryList({"*.presets"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray original = Read(folder.filePath(name));
        QByteArray in = original;
        SettingsXML doc(&in, true);
        ASSERT_EQ(doc.status(), 0) << SettingsXML::LastError().toStdString();
        QByteArray out;
        {
            SettingsXML copy(&out, false);
            for (const QString& key : doc.allKeys())
                copy.setValue(key, doc.value(key));
        }
        EXPECT_EQ(out, original);
        const QString group = name.chopped(int(sizeof(".presets")) - 1) + "Preset";
        EXPECT_GT(doc.value(group + "/presets/size").toInt(), 0);
    }
}
