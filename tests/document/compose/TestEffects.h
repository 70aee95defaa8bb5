// A small layer effect for the compositing tests: each part is a flat colour
// whose coverage is the layer's alpha moved by (dx, dy) and widened by a box
// of `grow` pixels (the largest alpha within it). Shadows, overlays, strokes
// and two-part relief effects are this effect with different kinds,
// placements and parts; 8-bit documents only. At a zoom below 1 (a coarse
// cache level) the offsets scale to the nearest pixel and the box grows to
// the next whole pixel. An effect given a DrawLog records what it draws.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/UpdateRegion.h"
#include "document/LayerEffects.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace ComposeTest {

// What an effect and its copies drew: the rectangles (the coordinates of
// the level drawn at), their area summed over the calls, and the number of
// calls. With stopAt > 0 the call of that number also sets the render's
// stop word, as a stop arriving while a job draws; the effect then draws
// nothing.
struct DrawLog
{
    std::mutex m;
    Zorpa::DataStorage::RectList rects;
    int64_t area = 0;
    int calls = 0;
    int stopAt = 0;

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m);
        rects.Clear();
        area = 0;
        calls = 0;
    }
    Zorpa::DataStorage::RectList Rects()
    {
        std::lock_guard<std::mutex> lock(m);
        return rects;
    }
    int64_t Area()
    {
        std::lock_guard<std::mutex> lock(m);
        return area;
    }
    void Note(const Zorpa::DataStorage::RectList& drawn, const std::atomic<int>* stop)
    {
        std::lock_guard<std::mutex> lock(m);
        rects.Unite(drawn);
        area += drawn.Area();
        if (++calls == stopAt && stop)
            const_cast<std::atomic<int>*>(stop)->store(1);
    }
};

struct EffectPart
{
    int dx = 0, dy = 0, grow = 0;
    uint8_t rgb[3] = {0, 0, 0};
};

class TestEffect : public Zorpa::Document::LayerEffect
{
public:
    using Rect = Zorpa::Detail::RectT<int>;

    TestEffect(int kind, int placement, int position, bool knocks, const EffectPart& first, int mode, float opacity)
        : m_kind(kind), m_placement(placement), m_position(position), m_knocks(knocks), m_first(first)
    {
        m_combiner = Zorpa::Document::LayerCombiner::ptr_t(new Zorpa::Document::LayerCombiner);
        m_combiner->SetMode(mode);
        m_combiner->SetOpacity(opacity);
    }
    TestEffect(const TestEffect& o)
        : LayerEffect(o), m_kind(o.m_kind), m_placement(o.m_placement), m_position(o.m_position), m_knocks(o.m_knocks),
          m_first(o.m_first), m_second(o.m_second), m_hasSecond(o.m_hasSecond), m_combiner(o.m_combiner),
          m_secondCombiner(o.m_secondCombiner), m_log(o.m_log)
    {}

    void SetLog(std::shared_ptr<DrawLog> log) { m_log = std::move(log); }

    void SetSecond(const EffectPart& part, int mode, float opacity)
    {
        m_second = part;
        m_hasSecond = true;
        m_secondCombiner = Zorpa::Document::LayerCombiner::ptr_t(new Zorpa::Document::LayerCombiner);
        m_secondCombiner->SetMode(mode);
        m_secondCombiner->SetOpacity(opacity);
    }
    void SetOpacity(float o)
    {
        m_combiner = Zorpa::Document::LayerCombiner::ptr_t(new Zorpa::Document::LayerCombiner(*m_combiner));
        m_combiner->SetOpacity(o);
    }
    void Move(int dx, int dy)
    {
        m_first.dx += dx;
        m_first.dy += dy;
    }

    Scriptable* Clone() const override { return new TestEffect(*this); }
    int GetPlacement() const override { return m_placement; }
    int GetEffectType() const override { return m_kind; }
    int GetEdgePosition() const override { return m_position; }
    bool KnocksOut() const override { return m_knocks; }
    bool IsEqual(const LayerEffect& other) const override
    {
        const auto* o = dynamic_cast<const TestEffect*>(&other);
        return o && o->m_kind == m_kind && o->m_placement == m_placement && o->m_position == m_position &&
               o->m_knocks == m_knocks && Same(o->m_first, m_first) && o->m_hasSecond == m_hasSecond &&
               (!m_hasSecond || Same(o->m_second, m_second)) && IsDisabled() == o->IsDisabled() &&
               m_combiner->IsEqual(*o->m_combiner) && (!m_hasSecond || m_secondCombiner->IsEqual(*o->m_secondCombiner));
    }
    Zorpa::Document::LayerCombiner::ptr_t GetCombiner() const override { return m_combiner; }
    Zorpa::Document::LayerCombiner::ptr_t GetSecondCombiner() const override
    {
        return m_hasSecond ? m_secondCombiner : Zorpa::Document::LayerCombiner::ptr_t();
    }

    void CalcBounds(const Rect& clip, uint32_t mask, Zorpa::DataStorage::UpdateRegion& region) const override
    {
        Zorpa::DataStorage::RectList out;
        for (const Rect& r : region.AllRects()) {
            for (const EffectPart* p : Parts()) {
                Rect x(r.x1 + p->dx - p->grow, r.y1 + p->dy - p->grow, r.x2 + p->dx + p->grow, r.y2 + p->dy + p->grow);
                x.Intersect(clip);
                if (!x.IsEmpty())
                    out.Add(x);
            }
        }
        region.AddList(mask, out);
    }
    Rect GetSourceRect(const Rect& r, double zoom) const override
    {
        Rect u;
        for (const EffectPart& part : ScaledParts(zoom)) {
            const EffectPart* p = &part;
            const Rect x(r.x1 - p->dx - p->grow, r.y1 - p->dy - p->grow, r.x2 - p->dx + p->grow,
                         r.y2 - p->dy + p->grow);
            u = u.IsEmpty()
                    ? x
                    : Rect(std::min(u.x1, x.x1), std::min(u.y1, x.y1), std::max(u.x2, x.x2), std::max(u.y2, x.y2));
        }
        return u;
    }
    void Render(const Zorpa::DataStorage::UpdateRegion& region, const Zorpa::DataStorage::DataChannel& alpha,
                double zoom, Zorpa::DataStorage::PixelPlane& target, Rect&, const std::atomic<int>* stop,
                Zorpa::Document::BlendPool&) const override
    {
        if (m_log)
            m_log->Note(region.AllRects(), stop);
        // A stopped effect leaves its work undone, as a long one would.
        if (stop && stop->load())
            return;
        const int w = alpha.width(), h = alpha.height();
        std::vector<uint8_t> a(size_t(w) * size_t(h));
        {
            Zorpa::DataStorage::PixelPlane ap(alpha, 13);
            Zorpa::DataStorage::getPlaneData(
                ap, Rect(0, 0, w, h), a.data(), unsigned(w),
                Zorpa::DataStorage::PixelFormat::FromMask(Zorpa::DataStorage::kAlphaMask, -1));
        }
        int k = 0;
        for (const EffectPart& part : ScaledParts(zoom)) {
            const EffectPart* p = &part;
            const uint32_t mask =
                k == 0 ? Zorpa::DataStorage::kMaskRGB : ((1u << 18) | (1u << 19) | (1u << 20) | (1u << 16));
            ++k;
            for (const Rect& r : region.AllRects()) {
                std::vector<uint8_t> px(size_t(r.Width()) * size_t(r.Height()) * 4);
                size_t i = 0;
                for (int y = r.y1; y < r.y2; ++y) {
                    for (int x = r.x1; x < r.x2; ++x, i += 4) {
                        // Samples interleave by ascending id: the second
                        // part's alpha (16) comes before its colours.
                        const bool firstPart = k == 1;
                        const size_t c = firstPart ? i : i + 1;
                        px[c] = p->rgb[0];
                        px[c + 1] = p->rgb[1];
                        px[c + 2] = p->rgb[2];
                        px[firstPart ? i + 3 : i] = Coverage(a, w, h, x, y, *p);
                    }
                }
                Zorpa::DataStorage::setPlaneData(target, r, px.data(), unsigned(r.Width() * 4),
                                                 Zorpa::DataStorage::PixelFormat::FromMask(mask, -1));
            }
        }
    }

    // The coverage of a part at (x, y) from an alpha buffer of w x h.
    static uint8_t Coverage(const std::vector<uint8_t>& a, int w, int h, int x, int y, const EffectPart& p)
    {
        uint8_t best = 0;
        for (int j = -p.grow; j <= p.grow; ++j) {
            for (int i = -p.grow; i <= p.grow; ++i) {
                const int sx = x - p.dx + i, sy = y - p.dy + j;
                if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                    best = std::max(best, a[size_t(sy) * size_t(w) + size_t(sx)]);
            }
        }
        return best;
    }

private:
    static bool Same(const EffectPart& a, const EffectPart& b)
    {
        return a.dx == b.dx && a.dy == b.dy && a.grow == b.grow && std::equal(a.rgb, a.rgb + 3, b.rgb);
    }
    std::vector<EffectPart> ScaledParts(double zoom) const
    {
        std::vector<EffectPart> out;
        for (const EffectPart* p : Parts()) {
            EffectPart q = *p;
            if (zoom != 1.0) {
                q.dx = int(std::lround(p->dx * zoom));
                q.dy = int(std::lround(p->dy * zoom));
                q.grow = int(std::ceil(p->grow * zoom - 1e-9));
            }
            out.push_back(q);
        }
        return out;
    }
    std::vector<const EffectPart*> Parts() const
    {
        std::vector<const EffectPart*> v{&m_first};
        if (m_hasSecond)
            v.push_back(&m_second);
        return v;
    }

    int m_kind, m_placement, m_position;
    bool m_knocks;
    EffectPart m_first, m_second;
    bool m_hasSecond = false;
    Zorpa::Document::LayerCombiner::ptr_t m_combiner, m_secondCombiner;
    std::shared_ptr<DrawLog> m_log;
};

} // namespace ComposeTest
