// A scene graph's cache levels as a view at each level's zoom sees them: a
// viewport link that shows a whole canvas (or the part set in `visible`)
// and the level's plane after a synchronous validation at that zoom.
#pragma once

#include "ComposeTestUtil.h"

#include "document/SceneGraph.h"

#include <QRectF>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace ComposeTest {

struct LevelViewport : public Zorpa::Document::FastViewportLink
{
    LevelViewport(int w, int h) : visible(0, 0, w, h) {}
    double zoom = 1.0;
    QRectF visible;
    QRectF GetVisibleImageRect() const override { return visible; }
    double GetImageZoom() const override { return zoom; }
};

// The zoom at which a view shows cache level `level`.
inline double ZoomOf(int level) { return std::ldexp(1.0, -level); }

// The graph's plane of `level` after a synchronous validation at the zoom of
// that level (level 0 is the composite).
inline PixelPlane LevelPlane(Zorpa::Document::Detail::cSceneGraph& sg, LevelViewport& view, int level)
{
    view.zoom = ZoomOf(level);
    sg.Validate(Zorpa::Document::Detail::kValidateSyncZoom);
    EXPECT_EQ(sg.Output().CurrentLevel(), level);
    return level == 0 ? sg.PrimaryAnchorPlane() : sg.LevelCache().GetLevel(level).plane;
}

// The samples of that plane's channels `mask`, of type T.
template <class T = uint8_t>
std::vector<T> LevelPixels(Zorpa::Document::Detail::cSceneGraph& sg, LevelViewport& view, int level,
                           uint32_t mask = Zorpa::DataStorage::kMaskRGB)
{
    return Read<T>(LevelPlane(sg, view, level), mask);
}

} // namespace ComposeTest
