// Small services of the scene graph's nodes: the shared all-opaque "Const"
// channel of the scratch pool and the guard that exchanges two nodes' blend
// settings back.
#include "ComposeTestUtil.h"
#include "TestEffects.h"

#include "document/LayerCombinerPool.h"
#include "document/SceneGraph.h"
#include "document/SceneGraphNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::Document::Detail::cSceneGraph;
using Zorpa::Document::Detail::NodeSG;
using Zorpa::Document::Detail::SwapNodeBlend;
using RectI = Zorpa::Detail::RectT<int>;

// Each of the two tests checks its service by identity and by contents. The first asks one pool
// for a channel row by row and compares each pointer with the row before, so the order of the
// table is part of the test; it then reads the samples back. The second has two nodes exchange
// their settings by hand, lets a guard object go out of scope and looks at who holds which
// combiner and effects afterwards.
TEST(SceneGraphNodes, ConstChannelIsOpaqueAndMadeOncePerSizeAndType)
{
    struct Case
    {
        QSize size;
        int type;
        bool remade; // against the previous row
        double max;
    };
    const Case cases[] = {
        {QSize(130, 70), DataStorage::kChannelU8, true, 255},   {QSize(130, 70), DataStorage::kChannelU8, false, 255},
        {QSize(130, 71), DataStorage::kChannelU8, true, 255},   {QSize(130, 71), DataStorage::kChannelU16, true, 65535},
        {QSize(64, 64), DataStorage::kChannelFloat, true, 1.0}, {QSize(64, 64), DataStorage::kChannelFloat, false, 1.0},
    };
    BlendPool pool;
    const DataStorage::DataChannel* previous = nullptr;
    for (const Case& c : cases) {
        DataStorage::DataChannel* ch = cSceneGraph::ConstChannel(pool, c.size, c.type);
        ASSERT_TRUE(ch);
        // A repeat of the previous row must give the same object, and a change of the height by
        // one row or of the sample type alone must give another. The first row compares with null
        // and so counts as made.
        EXPECT_EQ(ch == previous, !c.remade) << c.size.width() << "x" << c.size.height() << " type " << c.type;
        EXPECT_EQ(ch, pool.GetShared(QStringLiteral("Const")).get()) << "kept in the pool";
        EXPECT_EQ(ch->size(), c.size);
        EXPECT_EQ(ch->type(), c.type);
        // Samples of all three types are widened to double, so that one loop can compare them with
        // the row's maximum.
        std::vector<double> v(size_t(c.size.width()) * size_t(c.size.height()));
        const RectI all(0, 0, c.size.width(), c.size.height());
        if (c.type == DataStorage::kChannelU8) {
            std::vector<uint8_t> s(v.size());
            DataStorage::getData(*ch, all, s.data(), c.size.width());
            std::copy(s.begin(), s.end(), v.begin());
        } else if (c.type == DataStorage::kChannelU16) {
            std::vector<uint16_t> s(v.size());
            // The last argument is the row length in bytes: at two bytes a sample, 130 pixels take
            // 260.
            DataStorage::getData(*ch, all, s.data(), c.size.width() * 2);
            std::copy(s.begin(), s.end(), v.begin());
        } else {
            std::vector<float> s(v.size());
            DataStorage::getData(*ch, all, s.data(), c.size.width() * 4);
            std::copy(s.begin(), s.end(), v.begin());
        }
        for (double x : v)
            ASSERT_EQ(x, c.max);
        previous = ch;
    }
}

TEST(SceneGraphNodes, SwapNodeBlendExchangesTheSettingsBackWhenItEnds)
{
    for (const bool effects : {false, true}) {
        for (const bool thrown : {false, true}) {
            NodeSG a, b;
            a.combiner = LayerCombiner::ptr_t(new LayerCombiner);
            a.combiner->SetMode(11);
            b.combiner = LayerCombiner::ptr_t(new LayerCombiner);
            b.combiner->SetMode(21);
            // Different sizes in different slots make a missed or doubled exchange visible.
            a.effects[0].resize(1);
            b.effects[2].resize(2);
            const LayerCombiner* ca = a.combiner.get();
            const LayerCombiner* cb = b.combiner.get();
            // A lender exchanges the settings for a render and leaves by
            // returning or by an exception.
            try {
                std::swap(a.combiner, b.combiner);
                if (effects)
                    for (int k = 0; k < 3; ++k)
                        std::swap(a.effects[k], b.effects[k]);
                // The guard exchanges nothing when it is made, which the next check shows; its
                // work is done by the destructor. On a throw the destructor runs before the
                // handler, so the checks below hold for both ways out.
                SwapNodeBlend back(a, b, effects);
                EXPECT_EQ(a.combiner.get(), cb);
                if (thrown)
                    throw std::runtime_error("render left early");
            } catch (const std::runtime_error&) {}
            EXPECT_EQ(a.combiner.get(), ca) << "effects " << effects << " thrown " << thrown;
            EXPECT_EQ(b.combiner.get(), cb);
            EXPECT_EQ(a.effects[0].size(), 1u);
            EXPECT_EQ(b.effects[2].size(), 2u);
            EXPECT_TRUE(a.effects[2].empty());
        }
    }
    // Without the effects flag only the combiners go back.
    NodeSG a, b;
    a.effects[1].resize(3);
    {
        SwapNodeBlend once(a, b, false);
    }
    EXPECT_EQ(a.effects[1].size(), 3u);
    {
        // Nothing was exchanged beforehand here, so the guard's single exchange at its end moves
        // the three effects over to b.
        SwapNodeBlend once(a, b, true);
    }
    EXPECT_TRUE(a.effects[1].empty());
    EXPECT_EQ(b.effects[1].size(), 3u);
}
