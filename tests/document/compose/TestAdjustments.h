// A test adjustment for the compositing tests: inverts the colour channels.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/UpdateRegion.h"
#include "datastorage/kernels/Driver2.h"
#include "datastorage/kernels/InvertDissolve.h"
#include "document/Adjustment.h"

namespace ComposeTest {

// A test adjustment: inverts the colour channels.
class InvertAdjustment : public Zorpa::Document::Adjustment
{
public:
    Zorpa::Document::Scriptable* Clone() const override { return new InvertAdjustment(*this); }
    int AdjustmentType() const override { return 901; }
    bool IsEqual(const Zorpa::Document::Adjustment& o) const override { return o.AdjustmentType() == 901; }
    void Process(const PixelPlane& src, PixelPlane& dst, const Zorpa::DataStorage::UpdateRegion& region, int,
                 Zorpa::DataStorage::ProgressData*, Zorpa::Document::BlendPool&) const override
    {
        for (int id = 1; id <= 12; ++id) {
            if (!(region.Mask() & (1u << id)) || !src.HasChannel(id) || !dst.HasChannel(id))
                continue;
            Zorpa::DataStorage::DataChannel in(*src.GetChannel(id));
            Zorpa::DataStorage::DataChannel* out = dst.GetChannelForWrite(id);
            auto op = Zorpa::DataStorage::MakeProcessing_invert(out->type(), in.type());
            Zorpa::DataStorage::ProcessChannels2(*op, Zorpa::DataStorage::ProcessingTarget(out, region.ColorRects()),
                                                 Zorpa::DataStorage::ProcessingSource(&in, {0, 0}));
        }
    }
};

inline Zorpa::Document::Layer::ptr_t InvertLayer(uint32_t id, float opacity, int mode = 2)
{
    using namespace Zorpa::Document;
    AdjustLayer::ptr_t l(new AdjustLayer);
    l->SetId(id);
    l->SetAdjustment(Adjustment::ptr_t(new InvertAdjustment));
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetOpacity(opacity);
    c->SetMode(mode);
    l->SetCombiner(c);
    return Layer::ptr_t(l.get());
}

} // namespace ComposeTest
