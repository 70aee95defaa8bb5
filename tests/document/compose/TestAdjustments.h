// Test adjustments for the compositing tests: one inverts the colour
// channels, one bends them by a curve in a processing format it asks for,
// one produces alpha from the luminance of the colours.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/UpdateRegion.h"
#include "datastorage/kernels/Driver2.h"
#include "datastorage/kernels/InvertDissolve.h"
#include "document/Adjustment.h"

#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ComposeTest {

// A test adjustment: inverts the colour channels.
class InvertAdjustment : public Zorpa::Document::Adjustment
{
public:
    Zorpa::Document::Scriptable* Clone() const override { return new InvertAdjustment(*this); }
    Zorpa::Document::AdjustmentKind AdjustmentType() const override { return Zorpa::Document::AdjustmentKind(901); }
    bool IsEqual(const Zorpa::Document::Adjustment& o) const override
    {
        // The class has no settings, so a matching kind number is enough for equality; no other
        // adjustment may use 901.
        return o.AdjustmentType() == Zorpa::Document::AdjustmentKind(901);
    }
    void Process(const PixelPlane& src, PixelPlane& dst, const Zorpa::DataStorage::UpdateRegion& region, int,
                 Zorpa::DataStorage::ProgressData*, Zorpa::Document::BlendPool&) const override
    {
        // Ids 1 to 12 hold the colour channels and 13 holds alpha, so stopping at 12 leaves alpha
        // alone. A channel is handled only if the region's mask names it and both planes have it;
        // otherwise dst keeps what it had there.
        for (int id = 1; id <= 12; ++id) {
            if (!(region.Mask() & (1u << id)) || !src.HasChannel(id) || !dst.HasChannel(id))
                continue;
            Zorpa::DataStorage::DataChannel in(*src.GetChannel(id));
            Zorpa::DataStorage::DataChannel* out = dst.GetChannelForWrite(id);
            // The operation is picked from the sample types of the two channels themselves, not
            // from the plane's common type.
            auto op = Zorpa::DataStorage::MakeProcessing_invert(out->type(), in.type());
            Zorpa::DataStorage::ProcessChannels2(*op, Zorpa::DataStorage::ProcessingTarget(out, region.ColorRects()),
                                                 Zorpa::DataStorage::ProcessingSource(&in, {0, 0}));
        }
    }
};

// What Process was handed: the plane's channels (within 0x3fffe), common
// type and profile. Process runs on the render threads: guarded.
struct ProcessLog
{
    struct Entry
    {
        uint32_t mask;
        int type;
        // A bare address used as an identity. The entry does not keep the profile alive, so
        // comparing it means something only while another owner holds the profile.
        const void* profile;
    };
    // Guards entries. A mutex cannot be copied, which makes the log uncopyable too, so adjustments
    // share one through a shared_ptr.
    std::mutex lock;
    std::vector<Entry> entries;
    void Add(const Entry& e)
    {
        std::lock_guard<std::mutex> g(lock);
        entries.push_back(e);
    }
    // Hands over what was logged so far and leaves the log empty, so a second call returns only
    // what was added since the first.
    std::vector<Entry> Take()
    {
        std::lock_guard<std::mutex> g(lock);
        // The result is built before the guard releases the lock. Without std::move the member
        // would be copied, and old entries would turn up again in the next Take.
        return std::move(entries);
    }
};

// The curve the adjustment applies to a normalised colour value.
inline double CurveOf(double v, double strength) { return 0.1 + 0.8 * std::pow(v, strength); }

// Bends every colour channel the region names by CurveOf in the plane's own
// sample type (rounded to nearest), after asking for the processing format
// its rule makes of the composite's. Alpha is not touched.
class CurveAdjustment : public Zorpa::Document::Adjustment
{
public:
    using Rule = std::function<void(uint32_t&, int&, Zorpa::DataStorage::PixelPlane::ProfilePtr&)>;
    // Both rule and log may be empty; they are tested before use.
    CurveAdjustment(double strength, Rule rule, std::shared_ptr<ProcessLog> log)
        : m_strength(strength), m_rule(std::move(rule)), m_log(std::move(log))
    {}
    // The copy has its own rule but points to the same log, so what a clone processes is recorded
    // beside the entries of its source. A clone does not compare equal to its source.
    Zorpa::Document::Scriptable* Clone() const override { return new CurveAdjustment(*this); }
    Zorpa::Document::AdjustmentKind AdjustmentType() const override { return Zorpa::Document::AdjustmentKind(902); }
    bool IsEqual(const Zorpa::Document::Adjustment& o) const override
    {
        // Rules cannot be compared: only the same object is equal.
        return &o == this;
    }
    void AdjustProcessingFormat(uint32_t& mask, int& type,
                                Zorpa::DataStorage::PixelPlane::ProfilePtr& profile) const override
    {
        // Calling an empty std::function throws, hence the test. With no rule the proposed format
        // stays as it came in.
        if (m_rule)
            m_rule(mask, type, profile);
    }
    void Process(const PixelPlane& src, PixelPlane& dst, const Zorpa::DataStorage::UpdateRegion& region, int,
                 Zorpa::DataStorage::ProgressData*, Zorpa::Document::BlendPool&) const override
    {
        // Logged ahead of the type switch, so a plane whose type is not handled below, and which
        // leaves dst unwritten, still shows up in the log. The entry describes src, not dst.
        if (m_log)
            m_log->Add(
                {src.GetChannelMask(Zorpa::DataStorage::kPlaneChannelsMask), src.GetCommonType(), src.Profile().get()});
        switch (src.GetCommonType()) {
        case -1: Run<uint8_t>(src, dst, region); break;
        case -2: Run<uint16_t>(src, dst, region); break;
        case -3: Run<float>(src, dst, region); break;
        default: break;
        }
    }

private:
    template <class T>
    void Run(const PixelPlane& src, PixelPlane& dst, const Zorpa::DataStorage::UpdateRegion& region) const
    {
        constexpr int type = Zorpa::DataStorage::SampleTraits<T>::kType;
        // Sample value that stands for 1.0. Both arms are compiled for float as well, so its
        // traits need a kMaxInt even though the value is not used.
        constexpr double full = type == -3 ? 1.0 : double(Zorpa::DataStorage::SampleTraits<T>::kMaxInt);
        for (int id = 1; id <= 12; ++id) {
            if (!(region.Mask() & (1u << id)) || !src.HasChannel(id) || !dst.HasChannel(id))
                continue;
            // A format of one channel: the buffer holds one sample per pixel and a row is Width()
            // samples long, whatever the plane's colour model.
            const PixelFormat f = PixelFormat::FromMask(1u << id, type);
            for (const auto& r : region.ColorRects()) {
                std::vector<T> v(size_t(r.Width()) * size_t(r.Height()));
                Zorpa::DataStorage::getPlaneData(src, r, v.data(), unsigned(r.Width() * int(sizeof(T))), f);
                for (T& x : v) {
                    // For inputs in 0..1 and a strength of zero or more the curve stays within
                    // 0.1..0.9, so integer samples need no clamping.
                    const double y = CurveOf(double(x) / full, m_strength);
                    // With full = 255 and strength 2, a sample of 128 becomes 0.502, then 0.1 +
                    // 0.8 x 0.252 = 0.3016, and is stored as 77. A plain cast would truncate 76.9
                    // to 76. Float results are stored unrounded.
                    x = type == -3 ? T(y) : T(std::lround(y * full));
                }
                Zorpa::DataStorage::setPlaneData(dst, r, v.data(), unsigned(r.Width() * int(sizeof(T))), f);
            }
        }
    }
    double m_strength;
    Rule m_rule;
    std::shared_ptr<ProcessLog> m_log;
};

// Builds an adjustment layer around a CurveAdjustment. The combiner's mode is left at its default,
// and a null log simply turns logging off.
inline Zorpa::Document::Layer::ptr_t CurveLayer(uint32_t id, double strength, CurveAdjustment::Rule rule,
                                                std::shared_ptr<ProcessLog> log, float opacity = 1.0f)
{
    using namespace Zorpa::Document;
    AdjustLayer::ptr_t l(new AdjustLayer);
    l->SetId(id);
    l->SetAdjustment(Adjustment::ptr_t(new CurveAdjustment(strength, std::move(rule), std::move(log))));
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetOpacity(opacity);
    l->SetCombiner(c);
    // The new pointer is made from the raw one while l still holds the layer. This relies on the
    // reference count living in the object; separate counts would delete it twice.
    return Layer::ptr_t(l.get());
}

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

// The luminance of an RGB colour (unit values) that LuminanceAlphaAdjustment
// makes its alpha of.
inline double LuminanceOf(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

// An adjustment that produces alpha, on RGB planes of 8 or 16 bits: where
// the region names alpha, alpha := LuminanceOf(colour) x alpha (rounded to
// nearest); the colours are inverted or kept. Without alpha in the region
// it only does the colours.
class LuminanceAlphaAdjustment : public Zorpa::Document::Adjustment
{
public:
    explicit LuminanceAlphaAdjustment(bool invert) : m_invert(invert) {}
    Zorpa::Document::Scriptable* Clone() const override { return new LuminanceAlphaAdjustment(*this); }
    Zorpa::Document::AdjustmentKind AdjustmentType() const override { return Zorpa::Document::AdjustmentKind(903); }
    bool IsEqual(const Zorpa::Document::Adjustment& o) const override
    {
        // The kind is compared first because the static_cast is valid only for this class; &&
        // keeps the cast from running on another kind.
        return o.AdjustmentType() == Zorpa::Document::AdjustmentKind(903) &&
               static_cast<const LuminanceAlphaAdjustment&>(o).m_invert == m_invert;
    }
    // Holds whether or not the colours are inverted, and does not depend on the region.
    bool ProducesAlpha() const override { return true; }
    void Process(const PixelPlane& src, PixelPlane& dst, const Zorpa::DataStorage::UpdateRegion& region, int,
                 Zorpa::DataStorage::ProgressData*, Zorpa::Document::BlendPool&) const override
    {
        // The plane must have all three RGB colours, or dst is left untouched. Masking with
        // kColorsRGB drops the alpha bit, so a plane without alpha still passes.
        if ((src.GetChannelMask(Zorpa::DataStorage::kMaskRGB) & Zorpa::DataStorage::kColorsRGB) !=
            Zorpa::DataStorage::kColorsRGB)
            return;
        switch (src.GetCommonType()) {
        case -1: Run<uint8_t>(src, dst, region); break;
        case -2: Run<uint16_t>(src, dst, region); break;
        // Float planes end here as well, with nothing written.
        default: break;
        }
    }

private:
    template <class T>
    void Run(const PixelPlane& src, PixelPlane& dst, const Zorpa::DataStorage::UpdateRegion& region) const
    {
        constexpr int type = Zorpa::DataStorage::SampleTraits<T>::kType;
        constexpr double full = double(Zorpa::DataStorage::SampleTraits<T>::kMaxInt);
        // Alpha is computed only if the region names it and both planes carry channel 13; failing
        // one of these, the buffer holds colours alone.
        const bool alpha = (region.Mask() & Zorpa::DataStorage::kAlphaMask) && src.HasChannel(13) && dst.HasChannel(13);
        const uint32_t mask = alpha ? Zorpa::DataStorage::kMaskRGB : Zorpa::DataStorage::kColorsRGB;
        // Samples per pixel, which must agree with mask: the stride, the loop step and the i + 3
        // index depend on it. Samples interleave by ascending id, so alpha follows the three
        // colours.
        const size_t n = alpha ? 4 : 3;
        const PixelFormat f = PixelFormat::FromMask(mask, type);
        for (const auto& r : region.ColorRects()) {
            std::vector<T> v(size_t(r.Width()) * size_t(r.Height()) * n);
            const unsigned stride = unsigned(r.Width() * int(n * sizeof(T)));
            Zorpa::DataStorage::getPlaneData(src, r, v.data(), stride, f);
            for (size_t i = 0; i < v.size(); i += n) {
                // Alpha has to come before the inversion, since it is made from the original
                // colours. In 8 bits, pure red (255, 0, 0) with alpha 200 gives 0.299 x 200 =
                // 59.8, stored as 60; taken from the inverted colour it would be 140.
                if (alpha) {
                    const double y = LuminanceOf(v[i] / full, v[i + 1] / full, v[i + 2] / full);
                    // y is a unit value while alpha stays in sample units, so the product needs no
                    // further scaling by full.
                    v[i + 3] = T(std::lround(y * v[i + 3]));
                }
                if (m_invert) {
                    // Stops at the third sample to spare alpha. The difference of whole numbers is
                    // exact, so no rounding is needed.
                    for (size_t c = 0; c < 3; ++c)
                        v[i + c] = T(full - v[i + c]);
                }
            }
            // Also needed when nothing is inverted: it carries the unchanged colours of src over
            // to dst.
            Zorpa::DataStorage::setPlaneData(dst, r, v.data(), stride, f);
        }
    }
    bool m_invert;
};

inline Zorpa::Document::Layer::ptr_t LuminanceAlphaLayer(uint32_t id, bool invert, float opacity, int mode = 2)
{
    using namespace Zorpa::Document;
    AdjustLayer::ptr_t l(new AdjustLayer);
    l->SetId(id);
    l->SetAdjustment(Adjustment::ptr_t(new LuminanceAlphaAdjustment(invert)));
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetOpacity(opacity);
    c->SetMode(mode);
    l->SetCombiner(c);
    return Layer::ptr_t(l.get());
}

} // namespace ComposeTest
