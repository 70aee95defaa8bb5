// Blend-mode combo boxes: full lists per panel kind, in-place adjustment
// between kinds, selection of unlisted ids and the signals of a fill.
#include "document/LayerCombinerCombo.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <vector>

using namespace Zorpa::Document;

namespace {

// Ids of the items in order; separators as 0.
std::vector<int> Ids(const QComboBox& c)
{
    std::vector<int> out;
    for (int i = 0; i < c.count(); ++i)
        out.push_back(c.itemData(i, Qt::UserRole).toInt());
    return out;
}

const std::vector<int> kLayerList = {2,  3,  0,  10, 11, 12, 13, 14, 0,  20, 21, 22, 23, 24, 0,  30,
                                     31, 32, 34, 33, 35, 36, 0,  40, 41, 42, 43, 0,  51, 52, 53, 54};

std::vector<int> With(std::vector<int> base, bool passThrough, bool dissolve)
{
    if (!dissolve)
        base.erase(base.begin() + 1);
    if (passThrough)
        base.insert(base.begin(), {1, 0});
    return base;
}

} // namespace

TEST(BlendModeCombo, ListsPerKind)
{
    struct Case
    {
        bool pass, noDissolve;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& k : cases) {
        QComboBox c;
        FillBlendModeCombo(&c, k.pass, k.noDissolve, 2);
        EXPECT_EQ(Ids(c), With(kLayerList, k.pass, !k.noDissolve)) << k.pass << k.noDissolve;
        EXPECT_EQ(c.property("typeTag").toInt(), 1 | (k.pass ? 2 : 0) | (k.noDissolve ? 4 : 0));
        EXPECT_EQ(c.itemData(c.currentIndex(), Qt::UserRole).toInt(), 2);
        EXPECT_EQ(c.maxVisibleItems(), c.count());
    }
}

TEST(BlendModeCombo, AdjustsBetweenKindsWithoutRebuilding)
{
    QComboBox c;
    FillBlendModeCombo(&c, true, false, 1); // a group
    ASSERT_EQ(c.itemText(0), "Pass Through");
    EXPECT_EQ(c.itemData(0, kBlendHintRole).toString(), "PassThrough_HINT");
    EXPECT_EQ(c.currentIndex(), 0);

    c.setItemText(5, "marker");               // a rebuild would lose it
    FillBlendModeCombo(&c, false, false, 11); // a plain layer
    EXPECT_EQ(Ids(c), With(kLayerList, false, true));
    EXPECT_EQ(c.itemText(3), "marker");
    EXPECT_EQ(c.itemData(c.currentIndex(), Qt::UserRole).toInt(), 11);

    FillBlendModeCombo(&c, false, true, 3); // an effect panel: no Dissolve
    EXPECT_EQ(Ids(c), With(kLayerList, false, false));
    EXPECT_EQ(c.currentIndex(), 0); // 3 is not listed: item 0

    FillBlendModeCombo(&c, true, false, 3); // back to a group: both return
    EXPECT_EQ(Ids(c), With(kLayerList, true, true));
    EXPECT_EQ(c.itemData(c.currentIndex(), Qt::UserRole).toInt(), 3);
}

TEST(BlendModeCombo, OnlyTheSelectionSignals)
{
    QComboBox c;
    std::vector<int> seen;
    QObject::connect(&c, QOverload<int>::of(&QComboBox::currentIndexChanged), [&](int i) { seen.push_back(i); });
    FillBlendModeCombo(&c, false, false, 21);
    // The rebuild is blocked; the final selection of Screen is not.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(c.itemData(seen[0], Qt::UserRole).toInt(), 21);
    FillBlendModeCombo(&c, false, false, 21); // same list, same selection
    EXPECT_EQ(seen.size(), 1u);
}

TEST(BlendModeCombo, Retranslate)
{
    QComboBox c;
    AddBlendModeItem(&c, 12);
    AddBlendModeItem(&c, 99);
    c.insertSeparator(2);
    c.setItemText(0, "x");
    RetranslateBlendModeCombo(&c);
    EXPECT_EQ(c.itemText(0), "Color Burn");
    EXPECT_EQ(c.itemText(1), "");
    EXPECT_EQ(c.itemData(1, kBlendHintRole).toString(), "");
}
