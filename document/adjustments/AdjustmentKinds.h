// The sixteen adjustment kinds: the descriptor table indexed by adjustment
// kind, the factory that makes a kind with its defaults, and the render
// cache's precalculated records.
//
// Kind numbers (AdjustmentKind), settings groups and class names are part of the saved form
// (document files, presets, the "SetAdjustLayerParams" command): never
// renumber them.
#pragma once

#include "document/Adjustment.h"
#include "document/LayerCombinerPool.h"

#include <QString>

#include <optional>

namespace Zorpa::Document {

// The cache Process receives: a scene-graph node keeps one per render slot,
// a panel its own. Adjustments keep their tables there under their kind's
// name, so that a render only looks them up.
using RenderCache = BlendPool;

struct AdjustmentDescriptor
{
    AdjustmentKind id;
    // The panel's title (source text of the context "Adjustments").
    const char* title;
    // 1 for every kind with a panel and settings, 0 for Invert.
    int flag;
    const char* hint;
    // The settings group SaveParams opens (empty for Invert).
    const char* group;
    // The class name without its "Adjustment_" prefix.
    const char* kind;
};

constexpr int kAdjustmentKindCount = 16;
extern const AdjustmentDescriptor AdjustmentDescriptors[kAdjustmentKindCount];

// Whether type is one of the sixteen kinds (a test's own adjustment is not).
constexpr bool IsAdjustmentKind(AdjustmentKind type) { return int(type) >= 0 && int(type) < kAdjustmentKindCount; }
// The row of a kind; type must be one of the sixteen (IsAdjustmentKind).
inline const AdjustmentDescriptor& DescriptorOf(AdjustmentKind type) { return AdjustmentDescriptors[int(type)]; }

// A new adjustment of the type with its defaults; null for an unknown type.
Adjustment* CreateAdjustment(AdjustmentKind type);
// The kind of a class name without "Adjustment_" ("Levels", "LUT3D"); none
// when no kind has it.
std::optional<AdjustmentKind> AdjustmentTypeOfKind(const QString& kind);

// The record of the cache stored under name, made by `make` when the slot is
// empty and create is set; null when the slot is empty and create is clear,
// or when the slot holds a record of another class.
template <class R, class Make>
SharedPtr<R, NeverClone<R>> GetPrecalc(RenderCache& cache, const QString& name, bool create, Make make)
{
    RenderCache::PrecalcPtr& slot = cache.GetPrecalcSlot(name);
    if (!slot) {
        if (!create)
            return {};
        slot.Reset(make());
    }
    return SharedPtr<R, NeverClone<R>>(dynamic_cast<R*>(slot.get()));
}

template <class R>
SharedPtr<R, NeverClone<R>> GetPrecalc(RenderCache& cache, const QString& name, bool create)
{
    return GetPrecalc<R>(cache, name, create, [] { return new R; });
}

// Colour model of a plane's or format's colour channels (within 0x1FFE) by
// exact value: 1 grey, 2 RGB, 3 CMYK, 4 Lab, 5 indexed, 0 anything else.
inline int ColourModelOfMask(uint32_t mask) { return ExactColourModel(mask); }

// AdjustProcessingFormat of the kinds that work in RGB only: any other
// colour set becomes RGB (with alpha when the format has it) and the profile
// is dropped, so the caller converts through the default RGB profile.
void ProcessInRGB(uint32_t& mask, DataStorage::PixelPlane::ProfilePtr& profile);

} // namespace Zorpa::Document
