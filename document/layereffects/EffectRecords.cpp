// Defaults, comparisons and scaling of the layer-effect records.
#include "document/layereffects/EffectRecords.h"

#include "core/MathHelpers.h"

#include <QColor>

namespace Zorpa::Document {

namespace {

// Each call allocates a combiner, so records filled with defaults never share one.
LayerCombiner::ptr_t NewCombiner(int32_t mode, float opacity)
{
    LayerCombiner::ptr_t c(new LayerCombiner);
    // Only values that differ from Normal and 1 are set; the rest relies on the state a new
    // combiner starts in.
    if (mode != kModeNormal)
        c->SetMode(mode);
    if (opacity != 1.0f)
        c->SetOpacity(opacity);
    return c;
}

bool SameCombiner(const LayerCombiner::ptr_t& a, const LayerCombiner::ptr_t& b)
{
    // Two missing combiners count as equal, one missing does not.
    if (!a || !b)
        return !a && !b;
    // Clones share their combiner, so the pointer test often settles it before the contents are
    // compared.
    return a.get() == b.get() || a->IsEqual(*b);
}

bool SameColour(const DataStorage::ColorExchange& a, const DataStorage::ColorExchange& b)
{
    return a.IsEqual(b, false);
}

// The two shadows: distance and size scaled within their ranges, and in the
// effective record the spread (the inner shadow's choke) within 0..100.
template <class P>
void ScaleShadow(P& p, double factor)
{
    // Half values round away from zero: a distance of 15 at factor 0.5 is 7.5 and becomes 8. A
    // product above the limit stops there, so 2000 at factor 2 gives 3000.
    p.distance = ScaleClamped(p.distance, factor, 0, kMaxShadowDistance);
    p.size = ScaleClamped(p.size, factor, 0, kMaxEffectSize);
}

// The member pointer names the percentage to clamp, which lets one body serve both the spread and
// the choke. The result is a copy that still shares the record's combiner, so only its numbers may
// be changed freely.
template <class P>
P EffectiveShadow(const P& record, int32_t P::*spread, double zoom)
{
    P p = record;
    p.Scale(zoom);
    p.*spread = ClampInt(record.*spread, 0, 100);
    return p;
}

} // namespace

EffectOffset RoundedOffset(int angleDegrees, int distance)
{
    const double t = angleDegrees * kPi / 180.0;
    return EffectOffset{RoundHalfAwaySaturated(-std::cos(t) * distance),
                        RoundHalfAwaySaturated(std::sin(t) * distance)};
}

// The same 135 degrees and distance 15 give (10, 10) here, so the two forms can differ by a pixel
// on each axis and are not interchangeable.
EffectOffset TruncatedOffset(int angleDegrees, int distance)
{
    const double t = angleDegrees * kPi / 180.0;
    return EffectOffset{TruncateToInt(-std::cos(t) * distance), TruncateToInt(std::sin(t) * distance)};
}

// ---- shadows --------------------------------------------------------------

void ShadowParams::SetDefaults()
{
    // The pointer is replaced, not the combiner behind it edited, so a clone that shared the old
    // one keeps its blend settings.
    combiner = NewCombiner(11, 0.65f);
    colour = DataStorage::ColorExchange::FromQColor(QColor(Qt::black));
    distance = 15;
    angle = 135;
    spread = 5;
    size = 20;
    knocksOut = true;
}

bool ShadowParams::IsEqual(const ShadowParams& o) const
{
    // Numbers are compared as stored, not as drawn: sizes 250 and 300 differ here although both
    // work as 250 at zoom 1.
    return SameCombiner(combiner, o.combiner) && SameColour(colour, o.colour) && distance == o.distance &&
           angle == o.angle && spread == o.spread && size == o.size && knocksOut == o.knocksOut;
}

// Changes the stored record, so rounding adds up over repeated calls: 15 halved is 8, and doubled
// again is 16. Effective() avoids this by scaling a copy.
void ShadowParams::Scale(double factor) { ScaleShadow(*this, factor); }

ShadowParams ShadowParams::Effective(double zoom) const { return EffectiveShadow(*this, &ShadowParams::spread, zoom); }

void InnerShadowParams::SetDefaults()
{
    combiner = NewCombiner(11, 0.5f);
    colour = DataStorage::ColorExchange::FromQColor(QColor(Qt::black));
    distance = 10;
    angle = 135;
    choke = 5;
    size = 10;
}

bool InnerShadowParams::IsEqual(const InnerShadowParams& o) const
{
    return SameCombiner(combiner, o.combiner) && SameColour(colour, o.colour) && distance == o.distance &&
           angle == o.angle && choke == o.choke && size == o.size;
}

void InnerShadowParams::Scale(double factor) { ScaleShadow(*this, factor); }

InnerShadowParams InnerShadowParams::Effective(double zoom) const
{
    return EffectiveShadow(*this, &InnerShadowParams::choke, zoom);
}

// ---- glows ----------------------------------------------------------------

void GlowParams::SetDefaults()
{
    combiner = NewCombiner(kModeNormal, 0.35f);
    colour = DataStorage::ColorExchange::FromQColor(QColor(Qt::white));
    spread = 0;
    range = 50;
    size = 7;
}

bool GlowParams::IsEqual(const GlowParams& o) const
{
    return SameCombiner(combiner, o.combiner) && SameColour(colour, o.colour) && range == o.range &&
           spread == o.spread && size == o.size;
}

// Spread and range do not depend on the resolution, so only the size in pixels follows the factor.
void GlowParams::Scale(double factor) { size = ScaleClamped(size, factor, 0, kMaxEffectSize); }

GlowParams GlowParams::Effective(double zoom) const
{
    GlowParams p = *this;
    p.Scale(zoom);
    // Out-of-range values are treated differently: a spread of 130 becomes 100 and one of -5
    // becomes 0, while a range of 0 becomes 100, not 1.
    p.spread = ClampInt(spread, 0, 100);
    p.LimitRange();
    return p;
}

// ---- overlay --------------------------------------------------------------

void OverlayParams::SetDefaults()
{
    combiner = NewCombiner(kModeNormal, 1.0f);
    colour = DataStorage::ColorExchange::FromQColor(QColor(Qt::red));
}

bool OverlayParams::IsEqual(const OverlayParams& o) const
{
    return SameCombiner(combiner, o.combiner) && SameColour(colour, o.colour);
}

// ---- satin ----------------------------------------------------------------

void SatinParams::SetDefaults()
{
    combiner = NewCombiner(kModeNormal, 0.6f);
    colour = DataStorage::ColorExchange::FromQColor(QColor(Qt::black));
    distance = 25;
    angle = 135;
    size = 25;
    invert = false;
}

bool SatinParams::IsEqual(const SatinParams& o) const
{
    return SameCombiner(combiner, o.combiner) && SameColour(colour, o.colour) && distance == o.distance &&
           angle == o.angle && size == o.size && invert == o.invert;
}

void SatinParams::Scale(double factor)
{
    // No limit is applied to the stored record: 200 at factor 2 is kept as 400, and scaling back
    // by 0.5 restores 200.
    distance = RoundHalfAwaySaturated(double(float(distance) * float(factor)));
    size = RoundHalfAwaySaturated(double(float(size) * float(factor)));
}

SatinParams SatinParams::Effective(double zoom) const
{
    SatinParams p = *this;
    // Scales from the stored values instead of calling Scale(), so rounding and clamping happen in
    // one step. A stored 400 works as 250 at zoom 1 but as 200 at zoom 0.5.
    p.distance = ScaleClamped(distance, zoom, 0, kMaxSatinDistance);
    p.size = ScaleClamped(size, zoom, 0, kMaxEffectSize);
    return p;
}

// ---- stroke ---------------------------------------------------------------

void StrokeParams::SetDefaults()
{
    combiner = NewCombiner(kModeNormal, 1.0f);
    colour = DataStorage::ColorExchange(2);
    size = 3;
    smooth = 0;
    position = 1;
}

bool StrokeParams::IsEqual(const StrokeParams& o) const
{
    return SameCombiner(combiner, o.combiner) && SameColour(colour, o.colour) && size == o.size && smooth == o.smooth &&
           position == o.position;
}

void StrokeParams::Scale(double factor)
{
    // The lower limit of 1 keeps a stroke visible at small zooms: size 3 at 0.1 rounds to 0 and is
    // raised to 1. The smoothing may drop to 0, which turns it off.
    size = ScaleClamped(size, factor, 1, kMaxEffectSize);
    smooth = ScaleClamped(smooth, factor, 0, kMaxEffectSmooth);
}

StrokeParams StrokeParams::Effective(double zoom) const
{
    StrokeParams p = *this;
    p.Scale(zoom);
    return p;
}

// ---- relief ---------------------------------------------------------------

void ReliefParams::SetEmbossDefaults()
{
    // Two separate combiners, so that changing the opacity of the highlight leaves the shadow's
    // alone.
    highlight = NewCombiner(kModeNormal, 1.0f);
    shadow = NewCombiner(kModeNormal, 1.0f);
    highlightColour = DataStorage::ColorExchange::FromQColor(QColor(Qt::white));
    shadowColour = DataStorage::ColorExchange::FromQColor(QColor(Qt::black));
    isUp = true;
    size = 8;
    smooth = 3;
    angle = 35;
    altitude = 6;
    depth = 29;
    border = 50;
    position = 1;
    gradient = 15;
}

// Bevel and scarf: the emboss record with its band moved to one side.
void ReliefParams::SetSideDefaults(int32_t side, int32_t sideAltitude, int32_t sideDepth)
{
    // Must come first: it writes every field and creates the two combiners whose opacity is
    // lowered below. Called later, it would undo the values set here.
    SetEmbossDefaults();
    position = side;
    highlight->SetOpacity(0.8f);
    shadow->SetOpacity(0.8f);
    size = 10;
    angle = 135;
    altitude = sideAltitude;
    depth = sideDepth;
}

void ReliefParams::SetBevelDefaults() { SetSideDefaults(0, 20, 30); }

void ReliefParams::SetScarfDefaults() { SetSideDefaults(2, 30, 50); }

bool ReliefParams::IsEqual(const ReliefParams& o) const
{
    // The gradient takes part although it is not drawn, because it is saved with the record and a
    // change to it must be noticed.
    return SameCombiner(highlight, o.highlight) && SameCombiner(shadow, o.shadow) &&
           SameColour(highlightColour, o.highlightColour) && SameColour(shadowColour, o.shadowColour) &&
           isUp == o.isUp && size == o.size && smooth == o.smooth && angle == o.angle && altitude == o.altitude &&
           depth == o.depth && border == o.border && position == o.position && gradient == o.gradient;
}

// Angles, depth, border and gradient keep their values at every factor; only the two pixel lengths
// that determine Reach() are scaled.
void ReliefParams::Scale(double factor)
{
    size = ScaleClamped(size, factor, 1, kMaxEffectSize);
    smooth = ScaleClamped(smooth, factor, 0, kMaxEffectSmooth);
}

ReliefParams ReliefParams::Effective(double zoom) const
{
    ReliefParams p = *this;
    p.Scale(zoom);
    // Scale() leaves depth and border alone, so both are limited here, on the copy: a stored depth
    // of 0 works as 1 while the record keeps its 0.
    p.depth = ClampInt(depth, 1, 1000);
    p.border = ClampInt(border, 0, 100);
    return p;
}

} // namespace Zorpa::Document
