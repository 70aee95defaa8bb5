// The preset store: registration of the modes and built-in presets, the list
// operations, and the user presets in the settings (current and older layout).
#include "EditorTestSupport.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "editor/presets/PresetInfo.h"
#include "editor/presets/PresetStorage.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "fileformat/zip/ZipModelTree.h"
#include "common/TestPaths.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>

using Zorpa::SettingsGroupRW;

TEST(PresetStorage, BuiltinRegistrationGivesEveryModeItsPresets)
{
    // Created before the registration so that messages raised while the presets are read are
    // collected; there must be none.
    RecordedMessages messages;
    PresetStorage storage;
    RegisterPresetModes(storage);
    EXPECT_TRUE(messages.texts.isEmpty());
    // The lists are compared with their order, so modes must be registered in the order of
    // PresetModeNames.
    ASSERT_EQ(storage.modes(), PresetModeNames());
    const struct
    {
        const char* mode;
        int count; // built-in entries including "Default"
    } counts[] = {{"Artistic", 14},  {"Black and White", 7}, {"Classic", 26},  {"Artistic Crop", 15},
                  {"Frost", 9},      {"Glamour", 4},         {"Halftone", 17}, {"Channel Mixer", 9},
                  {"Page Curl", 11}, {"Partout", 27},        {"Pattern", 29},  {"Ragged", 17},
                  {"Scratches", 12}, {"Spray", 9},           {"Squares", 14},  {"Stripes", 29},
                  {"Strokes", 12},   {"Two Keys", 6},        {"Vintage", 22},  {"Glitch", 12},
                  {"Texture", 1},    {"Shift Colors", 1}};
    int total = 0;
    for (const auto& c : counts) {
        SCOPED_TRACE(c.mode);
        const PresetList& list = storage.presets(QString::fromUtf8(c.mode));
        EXPECT_EQ(list.count(), c.count);
        // Right after registration there are no user presets, so the built-in part is the whole
        // list.
        EXPECT_EQ(list.builtinCount(), list.count());
        EXPECT_EQ(list.name(0), "Default");
        total += list.count();
    }
    // The 22 rows add up to 303. Of the 20 modes with a file, 17 get a "Default" added and the
    // other 3 bring their own. Adding or removing a built-in preset means changing both its row
    // and this sum.
    EXPECT_EQ(total, 284 + 17 + 2); // file presets, the "Default" added to 17 files, 2 modes without a file
    const PresetList& pattern = storage.presets(QStringLiteral("Pattern"));
    // The name ends in a blank, which must be kept: trimming names on registration would break
    // lookups by the stored name.
    EXPECT_GE(pattern.indexOf(QStringLiteral("Green ")), 0);
    // The literal is split after the escapes because 'e' is a hex digit and would otherwise be
    // read as part of the escape before it.
    EXPECT_GE(pattern.indexOf(QString::fromUtf8("\xD0\xA1"
                                                "elebration")),
              0);
    int t = 0;
    QStringList n;
    QVariantList v;
    // A mode without a file still gets a readable "Default" text, one that holds no parameters.
    ASSERT_TRUE(PresetFromInfo(storage.presets(QStringLiteral("Texture")).value(0), t, n, v));
    EXPECT_TRUE(n.isEmpty());
}

TEST(PresetStorage, BuiltinPresetsNameRealKeysDifferFromDefaultAndFindTheirTextures)
{
    PresetStorage storage;
    RegisterPresetModes(storage);
    Zorpa::ZipModelTree library;
    ASSERT_TRUE(library.SetZipFile(ZorpaTest::SourceDir() + "/editor/resources/FrameTextureLibrary.zip"));
    for (const QString& mode : storage.modes()) {
        SCOPED_TRACE(mode.toStdString());
        // Mode names double as the display names of effects, so renaming one without the other
        // leaves no effect to create here.
        std::unique_ptr<filterBase> effect(CreateNamedFilter(FilterTypeByDisplayName(mode)));
        ASSERT_TRUE(effect);
        // The defaults are what each preset is compared with, so they have to be set before
        // GetParams reads them.
        effect->ResetToDefaults();
        QStringList defNames;
        QVariantList defValues;
        effect->GetParams(defNames, defValues);
        const PresetList& list = storage.presets(mode);
        // Starts at 1 because entry 0 is "Default", which is not expected to differ from the
        // defaults.
        for (int i = 1; i < list.count(); ++i) {
            SCOPED_TRACE(list.name(i).toStdString());
            int type = 0;
            QStringList names;
            QVariantList values;
            ASSERT_TRUE(PresetFromInfo(list.value(i), type, names, values));
            bool differs = false;
            for (int k = 0; k < names.size(); ++k) {
                const int d = defNames.indexOf(names[k]);
                // A misspelled key gives -1. Stopping here also keeps the index valid for
                // defValues below.
                ASSERT_GE(d, 0) << names[k].toStdString();
                if (values[k].userType() == QMetaType::QImage) {
                    const QString url = values[k].value<QImage>().text("Url");
                    ASSERT_TRUE(url.startsWith("zipframe://")) << url.toStdString();
                    EXPECT_TRUE(library.FindIndex(url.mid(11)).isValid()) << url.toStdString();
                    // A texture counts as a difference without comparing it to the default image.
                    differs = true;
                } else if (values[k] != defValues[d]) {
                    differs = true;
                }
            }
            // A preset whose values all equal the defaults would do nothing when chosen, so at
            // least one must differ.
            EXPECT_TRUE(differs);
        }
    }
}

TEST(PresetStorage, ListOperations)
{
    PresetList list;
    // The last argument of set allows adding. A new name with false is turned down and leaves the
    // list alone, while a name already present is overwritten in place with either flag, as
    // "Sepia" shows.
    EXPECT_TRUE(list.set("Sepia", "a", true));
    EXPECT_FALSE(list.set("Other", "b", false));
    EXPECT_TRUE(list.set("Warm (x)", "c", true));
    EXPECT_TRUE(list.set("Sepia", "z", false));
    EXPECT_EQ(list.names, QStringList({"Sepia", "Warm (x)"}));
    EXPECT_EQ(list.value(0), "z");
    EXPECT_EQ(list.uniqueName("Sepia"), "Sepia (2)");
    list.set("Sepia (2)", "d", true);
    // Counting goes on past numbers already taken: with "Sepia" and "Sepia (2)" in the list the
    // next free name is "Sepia (3)".
    EXPECT_EQ(list.uniqueName("Sepia"), "Sepia (3)");
    // A bracketed ending is replaced, not extended, even when it is no number: "Warm (x)" gives
    // "Warm (1)", not "Warm (x) (2)".
    EXPECT_EQ(list.uniqueName("Warm (x)"), "Warm (1)");
    EXPECT_EQ(list.uniqueName("New"), "New");
    // "Sepia" is liked twice, so removing the preset has to drop each copy of its name and not
    // just the first.
    list.likedNames = QStringList{"Sepia", "Warm (x)", "Sepia"};
    list.remove(0);
    EXPECT_EQ(list.likedNames, QStringList{"Warm (x)"});
    // Two entries are left at this point, so 2 is one past the end, and five entries from 1 run
    // over it.
    EXPECT_THROW(list.remove(2), std::range_error);
    EXPECT_THROW(list.remove(-1), std::range_error);
    EXPECT_THROW(list.remove(1, 5), std::range_error);
    // Removing zero entries is accepted at any position, even one outside the list, so callers can
    // pass an empty range.
    EXPECT_NO_THROW(list.remove(7, 0));
    list.remove(0, 2);
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.likedNames.isEmpty());

    PresetStorage storage;
    storage.addMode("A");
    EXPECT_THROW(storage.addMode("A"), std::runtime_error);
    // Mode names are case-sensitive, and asking for an unknown mode throws instead of creating it.
    EXPECT_THROW(storage.presets("a"), std::range_error);
}

TEST(PresetStorage, UserPresetsInTheSettings)
{
    PresetStorage storage;
    RegisterPresetModes(storage);
    Zorpa::SettingsMap store;
    SettingsGroupRW root(&store, QString());
    {
        SettingsGroupRW g(root, "06_Squares/presets");
        g.setValue("count", 3);
        g.setValue("p0.name", "Mine");
        g.setValue("p0.value", "v0");
        // An entry with an empty name is skipped without ending the load, so a count of 3 gives
        // two user presets and "Two" is still reached.
        g.setValue("p1.name", "");
        g.setValue("p1.value", "v1");
        g.setValue("p2.name", "Two");
        g.setValue("p2.value", "v2");
        g.setValue("UserLikedPresets", QStringList{"Mine"});
    }
    // Older layout for Frost at the top level.
    root.setValue("Frost.count", 1);
    root.setValue("Frost.0.name", "Old");
    root.setValue("Frost.0.value", "vOld");
    LoadUserPresets(storage, root);

    const PresetList& squares = storage.presets("Squares");
    EXPECT_EQ(squares.count() - squares.builtinCount(), 2);
    // User presets follow the built-in ones, so the first of them sits at index builtinCount.
    EXPECT_EQ(squares.name(squares.builtinCount()), "Mine");
    EXPECT_EQ(squares.likedNames, QStringList{"Mine"});
    const PresetList& frost = storage.presets("Frost");
    ASSERT_EQ(frost.count() - frost.builtinCount(), 1);
    EXPECT_EQ(frost.value(frost.builtinCount()), "vOld");
    // Loading also writes: the older keys are moved into the mode's own group and deleted, so the
    // next load finds only the current layout.
    EXPECT_FALSE(root.contains("Frost.count"));
    EXPECT_FALSE(root.contains("Frost.0.name"));
    EXPECT_FALSE(root.contains("Frost.0.value"));
    SettingsGroupRW frostGroup(root, "10_Frost/presets");
    EXPECT_EQ(frostGroup.value("count").toInt(), 1);
    EXPECT_EQ(frostGroup.value("p0.name").toString(), "Old");

    // A mode without user presets keeps "count" = 0 and the favourites only.
    SettingsGroupRW glitch(root, "24_Glitch/presets");
    // A leftover key shows that saving clears the group first instead of only overwriting the keys
    // it knows.
    glitch.setValue("stale", 1);
    SaveUserPresets(storage, root, "Glitch");
    QStringList keys = glitch.allKeys();
    // Sorted because the order in which the store returns its keys is not part of the check.
    keys.sort();
    EXPECT_EQ(keys, QStringList({"UserLikedPresets", "count"}));
    EXPECT_EQ(glitch.value("count").toInt(), 0);
}

// The one-pass import gives what taking the presets one by one gives (a
// built-in name made unique, a user name replaced, others appended), for
// random mixes of built-in, user, new and repeated names, the numbered
// names uniqueName makes among them.
TEST(PresetStorage, ImportInOnePassEqualsOneByOne)
{
    const QStringList pool = {"Default", "Sepia", "Sepia (2)", "Mine", "Mine (3)", "New", "Default (2)", "Zed (x)"};
    std::mt19937 rng(47);
    for (int round = 0; round < 200; ++round) {
        PresetList base;
        base.set("Default", "b0", true);
        base.set("Sepia", "b1", true);
        // Everything up to here counts as built-in; what is set afterwards becomes a user preset.
        base.setBuiltinCount(2);
        const int users = int(rng() % 3);
        // Picks "Mine" or "Mine (3)". Drawing the same name twice overwrites the entry, so a round
        // starts with zero to two user presets.
        for (int u = 0; u < users; ++u)
            base.set(pool[3 + int(rng() % 2)], "u", true);
        QStringList names, texts;
        // Zero to eleven imports, so an empty import is covered as well.
        const int n = int(rng() % 12);
        for (int i = 0; i < n; ++i) {
            names << pool[int(rng() % pool.size())];
            // The text is the position in the import, so for repeated names the values show which
            // one won.
            texts << QString::number(i);
        }
        PresetList oneByOne = base;
        for (int i = 0; i < n; ++i) {
            QString name = names[i];
            // Only a clash with a built-in name leads to a rename. Importing "Sepia" twice gives
            // "Sepia (2)" and then "Sepia (3)", while importing "Sepia (2)" after that overwrites
            // the entry just made.
            if (oneByOne.indexOf(name) >= 0 && oneByOne.indexOf(name) < oneByOne.builtinCount())
                name = oneByOne.uniqueName(name);
            oneByOne.set(name, texts[i], true);
        }
        PresetList onePass = base;
        onePass.importPresets(names, texts);
        ASSERT_EQ(onePass.names, oneByOne.names) << round;
        ASSERT_EQ(onePass.values, oneByOne.values) << round;
    }
}

// Every value of every built-in preset lies within its parameter's range, so
// keeping values within their records changes none of them.
TEST(PresetStorage, BuiltinPresetValuesLieWithinTheirRecords)
{
    PresetStorage storage;
    RegisterPresetModes(storage);
    for (const QString& mode : storage.modes()) {
        SCOPED_TRACE(mode.toStdString());
        std::unique_ptr<filterBase> effect(CreateNamedFilter(FilterTypeByDisplayName(mode)));
        ASSERT_TRUE(effect);
        const PresetList& list = storage.presets(mode);
        // Entry 0 is included here, as "Default" has to lie within the ranges too.
        for (int i = 0; i < list.count(); ++i) {
            SCOPED_TRACE(list.name(i).toStdString());
            int type = 0;
            QStringList names;
            QVariantList values;
            ASSERT_TRUE(PresetFromInfo(list.value(i), type, names, values));
            for (int k = 0; k < names.size(); ++k) {
                const FilterParam* p = effect->Params().Find(names[k].toLatin1().constData());
                ASSERT_TRUE(p) << names[k].toStdString();
                // Other kinds of parameter are left out of the range check, though their names
                // must still be found.
                if (p->kind != ParamKind::Integer && p->kind != ParamKind::Real && p->kind != ParamKind::Choice)
                    continue;
                // The check works on a copy so that the effect's own parameter stays unchanged for
                // the presets that follow.
                FilterParam copy = *p;
                copy.currentValue = values[k];
                // The value is converted to the parameter's own type first, so that the comparison
                // below sees a change made by Bounded and not a difference in type.
                ASSERT_TRUE(copy.currentValue.convert(p->currentValue.userType())) << names[k].toStdString();
                EXPECT_EQ(copy.Bounded(copy.currentValue), copy.currentValue)
                    << names[k].toStdString() << " = " << values[k].toString().toStdString();
            }
        }
    }
}
