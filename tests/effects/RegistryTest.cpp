// The descriptor table, the factory and the look-ups.
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

// Each settings key is the type number padded to two digits, an underscore and the display name,
// so type 5 gives "05_Page Curl". Type 20 is a gap inside the range 1 to 24, and it must yield
// "Unknown" just as the numbers outside the range do.
TEST(FilterRegistry, SettingsKeys)
{
    struct Case
    {
        int type;
        const char* key;
    } cases[] = {
        {1, "01_Classic"},
        {5, "05_Page Curl"},
        {7, "07_Ragged"},
        {11, "11_Artistic Crop"},
        {18, "18_Vova Dodivud Udazez"},
        {22, "22_Vintage"},
        {24, "24_Glitch"},
        {20, "Unknown"},
        {0, "Unknown"},
        {25, "Unknown"},
        {-1, "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterSettingsKey(c.type), QString::fromLatin1(c.key)) << c.type;
}

// Zero is the answer for no match. Type 22 has two names, display name "Vintage" and id name
// "Vignette", so the display look-up must reject the second while the wider look-up accepts it.
TEST(FilterRegistry, TypeByDisplayNameIgnoresCaseButNotIdNames)
{
    EXPECT_EQ(FilterTypeByDisplayName("page curl"), 5);
    EXPECT_EQ(FilterTypeByDisplayName("PAGE CURL"), 5);
    EXPECT_EQ(FilterTypeByDisplayName("Vignette"), 0); // an id name only
    EXPECT_EQ(FilterTypeByDisplayName("Vintage"), 22);
    EXPECT_EQ(FilterTypeByDisplayName("PageCurl"), 0);
    EXPECT_EQ(FilterTypeByDisplayName(""), 0);
    EXPECT_EQ(FilterTypeByAnyName("PageCurl"), 5);
    EXPECT_EQ(FilterTypeByAnyName("vignette"), 22);
    // The wider look-up also takes a type number written as text. "20" reads as a number but has
    // no row, so it gives 0 and not 20.
    EXPECT_EQ(FilterTypeByAnyName("11"), 11);
    EXPECT_EQ(FilterTypeByAnyName("20"), 0);
}

TEST(FilterRegistry, UnknownTypesCreateNothing)
{
    for (int t : {0, 20, 25, -3, 1000})
        EXPECT_EQ(CreateFilter(t), nullptr) << t;
}

TEST(FilterRegistry, TableShape)
{
    const FilterDescriptor* rows = FilterDescriptors();
    int frames = 0, effects = 0;
    std::set<int64_t> ids;
    for (int i = 0; i < FilterDescriptorCount(); ++i) {
        const FilterDescriptor& r = rows[i];
        (r.group == 0 ? frames : effects)++;
        // insert reports false in second when the id is already in the set, so a type listed twice
        // fails here.
        EXPECT_TRUE(ids.insert(r.typeId).second) << r.typeId;
        EXPECT_EQ(QString::fromLatin1(r.hintKey), QStringLiteral("HINT ") + QString::fromLatin1(r.displayName));
        EXPECT_TRUE(QString::fromLatin1(r.pageName).startsWith("page_"));
        EXPECT_FALSE(QString::fromLatin1(r.idName).contains(' '));
        EXPECT_EQ(r.runsOnChange, r.typeId == 18 ? 0 : 1);
    }
    // 14 frames and 9 effects make 23 rows, which is the 24 type numbers less the unused 20.
    EXPECT_EQ(frames, 14);
    EXPECT_EQ(effects, 9);
    // Row order is not type order: Vintage, type 22, stands before type 18. Code that indexes the
    // table must go by typeId, not by position.
    EXPECT_STREQ(rows[11].displayName, "Partout");
    EXPECT_STREQ(rows[12].displayName, "Vintage");
    EXPECT_STREQ(rows[13].displayName, "Vova Dodivud Udazez");
    EXPECT_STREQ(rows[14].displayName, "Black and White");
    EXPECT_EQ(ids.count(20), 0u);
    for (int t = 1; t <= 24; ++t)
        EXPECT_EQ(ids.count(t), t == 20 ? 0u : 1u) << t;
    EXPECT_STREQ(FilterCategoryName(0), "Frames");
    EXPECT_STREQ(FilterCategoryName(1), "Effects");
}

TEST(FilterRegistry, CreatedEffectsCarryTheirRow)
{
    for (int i = 0; i < FilterDescriptorCount(); ++i) {
        const FilterDescriptor& r = FilterDescriptors()[i];
        // The factory hands over a raw pointer that the caller owns, hence the unique_ptr.
        std::unique_ptr<filterBase> f(CreateNamedFilter(int(r.typeId)));
        if (!f)
            continue; // not built into this program yet
        EXPECT_EQ(f->typeId, r.typeId);
        EXPECT_EQ(f->displayName, QString::fromLatin1(r.displayName));
        EXPECT_EQ(f->idName, QString::fromLatin1(r.idName));
        // Every key of an effect is unique within it.
        QStringList names;
        QVariantList values;
        f->GetParams(names, values);
        EXPECT_EQ(names.size(), values.size());
        // removeDuplicates returns how many entries it dropped, so 0 means the keys are unique. It
        // also shortens the list, so the size comparison with values has to come before it.
        EXPECT_EQ(names.removeDuplicates(), 0) << r.displayName;
    }
    // The loop skips types that give null and would pass with none built at all; requiring type 1
    // rules that out.
    std::unique_ptr<filterBase> classic(CreateNamedFilter(1));
    ASSERT_TRUE(classic);
}

TEST(FilterRegistry, TheEngineTableIsTheRowsWithoutThePackFramesInTableOrder)
{
    const std::vector<FilterDescriptor> engine = EngineFilterDescriptors();
    std::vector<int64_t> expected;
    // The expected ids are gathered in row order and compared as a vector, so a reordered engine
    // table fails even with the right set of ids. Dropping one of the 23 rows leaves the 22
    // checked below.
    for (const FilterDescriptor& row : FilterRows())
        if (row.typeId != TypeId(FilterType::PackFrames))
            expected.push_back(row.typeId);
    std::vector<int64_t> got;
    for (const FilterDescriptor& row : engine) {
        got.push_back(row.typeId);
        // Engine rows must carry a null effect pointer, while their page name still has to match
        // the full table's text.
        EXPECT_EQ(row.effect, nullptr) << row.typeId;
        EXPECT_STREQ(row.pageName, FindFilterDescriptor(int(row.typeId))->pageName);
    }
    EXPECT_EQ(engine.size(), 22u);
    EXPECT_EQ(got, expected);
}
