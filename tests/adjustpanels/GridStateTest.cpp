// The polar grid's state text: a written state reads back node for node,
// and every kind of damage gives its own code and leaves the outputs alone.
#include "adjustpanels/lutedit/GridState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <tuple>

using namespace Zorpa::Document;

namespace {

PolarGrid Grid(int sectors, int circles)
{
    PolarGrid g(circles, sectors);
    for (size_t i = 0; i < g.count(); ++i)
        g.data()[i] = PolarView::GridPoint{float(i % 7) * 0.25f - 0.75f, float(i % 5) * -0.125f, float(i) / 1000.0f};
    return g;
}

// The node count is separate from the grid size so that a test can make the two disagree, as with
// 63 nodes for 8 by 8.
QByteArray State(int sectors, int circles, int nodes, const char* space = "Lab")
{
    QJsonArray data;
    for (int i = 0; i < nodes; ++i)
        data.append(QJsonObject{{"x", 0.5}, {"y", -0.5}, {"z", 0.1}});
    return QJsonDocument(QJsonObject{{"1_ColorSpace", space},
                                     {"2_GridSize", QJsonObject{{"sectors", sectors}, {"circles", circles}}},
                                     {"3_GridData", data}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

TEST(GridState, WrittenStatesReadBackUnchanged)
{
    // Two of the sizes have unequal sides, so exchanging sectors and circles on the way would be
    // caught.
    for (auto [sectors, circles, space] : {std::tuple{8, 8, 4}, std::tuple{16, 12, 7}, std::tuple{32, 4, 1}}) {
        const PolarGrid g = Grid(sectors, circles);
        const QByteArray text = MakeGridState(space, g);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains('\n')); // compact
        EXPECT_EQ(QJsonDocument::fromJson(text).object().value("3_GridData").toArray().size(), sectors * circles);
        int readSpace = 0;
        PolarGrid back;
        ASSERT_EQ(LoadGridState(text, readSpace, back), 0);
        EXPECT_EQ(readSpace, space);
        ASSERT_EQ(back.rows(), circles);
        ASSERT_EQ(back.columns(), sectors);
        // Exact comparison: even values such as 0.001f must survive the trip through text.
        for (size_t i = 0; i < g.count(); ++i)
            ASSERT_EQ(back.data()[i], g.data()[i]) << i;
    }
    EXPECT_TRUE(MakeGridState(4, PolarGrid()).isEmpty());
    EXPECT_TRUE(MakeGridState(9, Grid(8, 8)).isEmpty()); // no such colour model
}

TEST(GridState, DamagedStatesGiveTheirCodes)
{
    struct Case
    {
        QByteArray text;
        int code;
    };
    // The undamaged base state. The objects below are copies of it, each changed in one place, so
    // each code has a single cause.
    QJsonObject noZ = QJsonDocument::fromJson(State(8, 8, 64)).object();
    QJsonArray nodes = noZ.value("3_GridData").toArray();
    nodes[0] = QJsonObject{{"x", 3.5}, {"y", 0}, {"z", 0}};
    QJsonObject tooFar = noZ;
    tooFar.insert("3_GridData", nodes);
    QJsonObject missing = noZ;
    missing.remove("2_GridSize");
    QJsonObject sizeNotObject = noZ;
    sizeNotObject.insert("2_GridSize", 8);
    // In the size rows the node count matches the stated grid (16 * 13 = 208, 12 * 8 = 96), so the
    // size alone is refused and not the count.
    const Case cases[] = {
        {"", 1},
        {"not json", 2},
        {"[1, 2]", 2},
        {QJsonDocument(missing).toJson(), 3},
        {State(8, 8, 64, "lab"), 4},
        {State(8, 8, 64, ""), 4},
        {QJsonDocument(sizeNotObject).toJson(), 5},
        {State(3, 3, 9), 6},
        {State(16, 13, 208), 6},
        {State(12, 8, 96), 7},
        {State(8, 8, 63), 8},
        {QJsonDocument(tooFar).toJson(), 9},
    };
    for (const Case& c : cases) {
        // Start values unlike any in the damaged texts (space 5, a 4 by 4 grid), so a partly
        // written output shows.
        int space = 5;
        PolarGrid grid = Grid(4, 4);
        EXPECT_EQ(LoadGridState(c.text, space, grid), c.code) << c.text.constData();
        EXPECT_EQ(space, 5);
        EXPECT_EQ(grid.columns(), 4);
    }
    // A node without "z" reads z = 0.
    QJsonObject state = QJsonDocument::fromJson(State(16, 12, 0)).object();
    QJsonArray partial;
    for (int i = 0; i < 16 * 12; ++i)
        partial.append(QJsonObject{{"x", 0.25}, {"y", 0.5}});
    // Replaces the empty array from State with 16 * 12 = 192 nodes, the count the size calls for.
    state.insert("3_GridData", partial);
    int space = 0;
    PolarGrid grid;
    ASSERT_EQ(LoadGridState(QJsonDocument(state).toJson(), space, grid), 0);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(grid.data()[0], (PolarView::GridPoint{0.25f, 0.5f, 0.0f}));
}
