// "Blend If" ranges of a layer: one range tested on the layer's own pixels
// and one on the pixels beneath. Held by reference next to the layer's blend
// settings and changed only after the holder made it its own. The kernels
// that turn the ranges into a per-pixel weight come with the compositing.
#pragma once

#include "datastorage/RefCounted.h"

#include <QObject>

#include <cstdint>

namespace Zorpa {
class SettingsGroupRW;
}

namespace Zorpa::Document {

struct BlendIfRange
{
    uint8_t minBeg = 0, minEnd = 0, maxBeg = 255, maxEnd = 255;
    bool operator==(const BlendIfRange& o) const
    {
        return minBeg == o.minBeg && minEnd == o.minEnd && maxBeg == o.maxBeg && maxEnd == o.maxEnd;
    }
};

class LayerCombinerFilter : public QObject, public RefCounted<MultiThreadedLocks>
{
    Q_OBJECT
public:
    using ptr_t = SharedPtr<LayerCombinerFilter>;

    LayerCombinerFilter() = default;
    LayerCombinerFilter(const LayerCombinerFilter& other)
        : QObject(), RefCounted(), ThisLayer(other.ThisLayer), UnderlyingLayer(other.UnderlyingLayer)
    {}
    ~LayerCombinerFilter() override = default;

    bool IsEqual(const LayerCombinerFilter& o) const
    {
        return ThisLayer == o.ThisLayer && UnderlyingLayer == o.UnderlyingLayer;
    }
    bool IsDefault() const { return ThisLayer == BlendIfRange() && UnderlyingLayer == BlendIfRange(); }
    // Subgroup "CombinerFilter" with "ThisLayer" and "UnderlyingLayer", each
    // "MinBeg", "MinEnd", "MaxBeg", "MaxEnd" as integers.
    void SaveParams(SettingsGroupRW& group) const;

    BlendIfRange ThisLayer;
    BlendIfRange UnderlyingLayer;
};

} // namespace Zorpa::Document
