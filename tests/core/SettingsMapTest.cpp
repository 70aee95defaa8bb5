// The in-memory settings store: exact keys, prefix removal and containment,
// code-unit order.
#include "core/SettingsMap.h"

#include <gtest/gtest.h>

using namespace Zorpa;

TEST(SettingsMap, RemoveTakesTheKeyAndItsGroupOnly)
{
    struct Case
    {
        const char* remove;
        QStringList left;
    };
    // Only a slash separates a group from its keys. The last three names merely begin with the
    // same letters, and "Color.x" even sorts between "Color" and "Color/R", because the dot comes
    // right before the slash.
    const QStringList all = {"Color", "Color/R", "Color/G/x", "ColorMode", "Colors/1", "Color.x"};
    // A trailing slash spares the key itself and takes just what lies below it. "Color/G" is not
    // stored as a key, yet removing it takes "Color/G/x".
    const Case cases[] = {
        {"Color", {"Color.x", "ColorMode", "Colors/1"}},
        {"Color/", {"Color", "Color.x", "ColorMode", "Colors/1"}},
        {"Color/G", {"Color", "Color.x", "Color/R", "ColorMode", "Colors/1"}},
        {"color", all}, // case matters
        {"", {}},       // everything
        {"Col", all},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh map, as the removal changes it.
        SettingsMap m;
        for (const QString& k : all)
            m.setValue(k, 1);
        m.remove(QString::fromLatin1(c.remove));
        QStringList got = m.allKeys();
        QStringList want = c.left;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.remove;
        EXPECT_TRUE(m.isModified());
    }
}

TEST(SettingsMap, ContainsCountsKeysBelow)
{
    SettingsMap m;
    m.setValue(QStringLiteral("Levels/Gamma"), 1);
    m.setValue(QStringLiteral("LevelsX"), 1);
    struct Case
    {
        const char* key;
        bool expected;
    };
    // True for a stored key and for a group with keys below it, but not for part of a name, so
    // "Levels/G" fails. The empty key gives false although the map holds keys. The INI store
    // differs: there "Levels" alone is not contained.
    const Case cases[] = {
        {"Levels", true},       {"Level", false},    {"Levels/", true},
        {"Levels/Gamma", true}, {"levels", false},   {"LevelsX", true},
        {"Levels/G", false},    {"LevelsX/", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.contains(QString::fromLatin1(c.key)), c.expected) << c.key;
}

TEST(SettingsMap, KeysAreExactAndOrderedByCodeUnits)
{
    SettingsMap m;
    m.setValue(QStringLiteral("b"), 1);
    m.setValue(QStringLiteral("B"), 2);
    m.setValue(QStringLiteral("/b"), 3);
    m.setValue(QStringLiteral("a/x"), 4);
    m.setValue(QStringLiteral("\u00e9"), 5);
    m.setValue(QStringLiteral("a"), 6);
    // Not sorted first, because the order itself is under test: "/" is 0x2F, "B" 0x42, "a" 0x61,
    // "b" 0x62 and the accented letter 0xE9. Sorting by locale or without regard to case would
    // fail here.
    EXPECT_EQ(m.allKeys(), (QStringList{"/b", "B", "a", "a/x", "b", QStringLiteral("\u00e9")}));
    EXPECT_EQ(m.value(QStringLiteral("B")).toInt(), 2);
    EXPECT_EQ(m.value(QStringLiteral("b/"), 9).toInt(), 9); // no normalisation
    m.setValue(QStringLiteral("b"), 7);
    EXPECT_EQ(m.value(QStringLiteral("b")).toInt(), 7);
}

TEST(SettingsMap, InterfaceAnswers)
{
    SettingsMap m;
    EXPECT_FALSE(m.hasKeys());
    EXPECT_FALSE(m.isModified());
    EXPECT_EQ(m.status(), 0);
    EXPECT_TRUE(m.isWritable());
    EXPECT_TRUE(m.group().isEmpty());
    m.remove(QStringLiteral("nothing"));
    EXPECT_TRUE(m.isModified()); // set even when nothing changed
    // An invalid value still creates the key; it does not act as a removal.
    m.setValue(QStringLiteral("k"), QVariant());
    EXPECT_TRUE(m.hasKeys());
    EXPECT_TRUE(m.contains(QStringLiteral("k")));
    EXPECT_FALSE(m.value(QStringLiteral("k"), 5).isValid()); // the stored invalid value, not the default
    // Syncing leaves the modified mark set, whereas the INI store clears it.
    m.sync();
    EXPECT_TRUE(m.isModified());
    m.clear();
    EXPECT_FALSE(m.hasKeys());
}

TEST(SettingsMap, GroupViewExistsWhenTheGroupHoldsKeys)
{
    SettingsMap m;
    m.setValue(QStringLiteral("Grp/a"), 1);
    // One key below the prefix is enough here, while the INI store wants a value at the prefix
    // itself. Case and the whole group name must match.
    EXPECT_TRUE(SettingsGroupRO(&m, QStringLiteral("Grp")).exists());
    EXPECT_FALSE(SettingsGroupRO(&m, QStringLiteral("grp")).exists());
    EXPECT_FALSE(SettingsGroupRO(&m, QStringLiteral("Gr")).exists());
}
