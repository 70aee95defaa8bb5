// Blend settings of one layer or layer effect: blend mode, opacity and fill
// opacity, plus the blend function the mode selects. Also the one table of
// the 30 blend modes (ids, display names, hint keys) that every panel, file
// format and the compositor share, and the lookup from a mode id to its
// blend function.
//
// Mode ids are sparse, grouped by tens (normal, darkening, lightening,
// contrast, inversion, component, height). Ids the table lacks, and the two
// height modes, blend as Normal; Pass Through (1) has no blend function at
// all: a pass-through group is never blended as a unit.
//
// A combiner shared by document versions is never changed in place: holders
// Detach() before SetMode/SetOpacity/SetFillOpacity.
#pragma once

#include "datastorage/Rect.h"
#include "document/LayerCombinerPool.h"
#include "document/Scriptable.h"

#include <QString>

#include <cstdint>

namespace Zorpa::DataStorage {
class DataChannel;
class PixelPlane;
class RectList;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

using BlendPoint = Zorpa::Detail::PointT<int>;

// Lays a source plane, weighted by its alpha and an opacity, onto a
// destination over a list of rectangles, for the colour channels of the mask
// (bits 1..12) and, with bit 13 (0x2000), the alpha. The backdrop is read at
// (0, 0); source colour at the source offset, source alpha at the alpha
// offset. Destination and backdrop may be the same plane.
using BlendFunction = void (*)(DataStorage::PixelPlane& dst, const DataStorage::RectList& rects,
                               const uint32_t* channelMask, const DataStorage::PixelPlane& backdrop,
                               const DataStorage::DataChannel* backdropAlpha, const DataStorage::PixelPlane& src,
                               const DataStorage::DataChannel* srcAlpha, const BlendPoint* srcOffset,
                               const BlendPoint* alphaOffset, float opacity, BlendPool& pool);

void BlendFn_Normal(DataStorage::PixelPlane& dst, const DataStorage::RectList& rects, const uint32_t* channelMask,
                    const DataStorage::PixelPlane& backdrop, const DataStorage::DataChannel* backdropAlpha,
                    const DataStorage::PixelPlane& src, const DataStorage::DataChannel* srcAlpha,
                    const BlendPoint* srcOffset, const BlendPoint* alphaOffset, float opacity, BlendPool& pool);

// Alpha step shared by every blend function: with bit 13 in the mask the
// destination alpha becomes ab + as*o - ab*as*o over the rectangles.
void CompositeAlpha(DataStorage::PixelPlane& dst, const DataStorage::RectList& rects, const uint32_t* channelMask,
                    const DataStorage::DataChannel* backdropAlpha, const DataStorage::DataChannel* srcAlpha,
                    const BlendPoint* alphaOffset, float opacity);

// One row of the blend-mode table.
struct BlendModeInfo
{
    int32_t id;
    const char* name;    // display name, translated in context "Combiners"
    const char* hintKey; // hint key, translated in context "Combiners"
    bool inLayerPanel;   // offered in a layer's blend panel (Pass Through: groups only)
    bool inEffectPanels; // offered in the layer-effect panels
};

constexpr int kBlendModeCount = 30;
constexpr int32_t kModePassThrough = 1;
constexpr int32_t kModeNormal = 2;
constexpr int32_t kModeDissolve = 3;

// The 30 rows in table order.
const BlendModeInfo* BlendModes();
// The row of an id, or null when the table lacks it.
const BlendModeInfo* FindBlendMode(int32_t id);
// The blend function of a mode: null for Pass Through, Normal for 2, 61, 62
// and every id the table does not list.
BlendFunction BlendFunctionForMode(int32_t id);
// Translated name and hint of an id; empty for ids the table lacks.
QString BlendModeDisplayName(int32_t id);
QString BlendModeHint(int32_t id);
// The saved form of a mode: its display name without spaces ("ColorBurn");
// empty for an id the table lacks.
QString BlendModeKey(int32_t id);
// The id of the first row whose saved form equals key exactly (case
// sensitive), or Normal.
int32_t BlendModeFromKey(const QString& key);

class LayerCombiner : public Scriptable
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<LayerCombiner>;

    LayerCombiner();
    LayerCombiner(const LayerCombiner& other);
    ~LayerCombiner() override;

    Scriptable* Clone() const override;
    // The blend panel of context.layer (a top-level widget), made by the
    // installed panel factory; null without one or without a layer.
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    // The widget library installs the blend panel's maker (document does
    // not depend on it); null removes it.
    using PanelFactory = BaseAutomationUI* (*)(Layer* layer);
    static void SetPanelFactory(PanelFactory factory);
    static PanelFactory GetPanelFactory();
    // Subgroup "Combiner": "Mode", "OpacityCoeff", "FillOpacity".
    void SaveParams(SettingsGroupRW& group) const override;
    // Missing keys give defaults, unknown mode names Normal; opacities are
    // read as stored, not clamped (the pixel operations clamp what they get).
    void LoadParams(const SettingsGroupRO& group) override;

    // Lays source onto target in this combiner's mode (see BlendFunction).
    // The effective opacity is opacity()*factor with useOwnOpacity, else
    // factor; nothing happens for Pass Through or an effective opacity of 0.
    // The target needs an alpha channel (13): without one nothing is drawn.
    virtual void Apply(DataStorage::PixelPlane& target, const DataStorage::RectList& rects, const uint32_t* channelMask,
                       const DataStorage::PixelPlane& source, const DataStorage::DataChannel* sourceAlpha,
                       const BlendPoint* sourceOffset, bool alphaFollowsOffset, BlendPool& pool, float factor,
                       bool useOwnOpacity) const;

    void SetMode(int32_t id);
    // Clamped to [0, 1]; NaN is stored unchanged.
    void SetOpacity(float x);
    void SetFillOpacity(float x);

    int32_t Mode() const { return m_mode; }
    float Opacity() const { return m_opacity; }
    float FillOpacity() const { return m_fillOpacity; }
    BlendFunction Function() const { return m_blendFunction; }

    // Same mode, opacity and fill opacity (float equality); the blend
    // function and object identity play no part.
    bool IsEqual(const LayerCombiner& other) const;

private:
    float m_opacity = 1.0f;
    float m_fillOpacity = 1.0f;
    int32_t m_mode = kModeNormal;
    BlendFunction m_blendFunction = &BlendFn_Normal;
};

} // namespace Zorpa::Document
