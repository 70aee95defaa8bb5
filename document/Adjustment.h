// Base of the adjustments (levels, curves, hue/saturation, ...) and the
// adjustment layer that holds one. The adjustments themselves, with their
// parameters and pixel processing, fill in this interface; the layer model
// needs only the format check and the reset.
#pragma once

#include "datastorage/PixelPlane.h"
#include "document/Layer.h"

namespace Zorpa::DataStorage {
class UpdateRegion;
}

namespace Zorpa::Document {

// The adjustment kinds. The numbers are part of the saved form (document
// files, presets, the "SetAdjustLayerParams" command): never renumber them.
enum class AdjustmentKind : int {
    Levels = 0,
    Curves = 1,
    BrightnessContrast = 2,
    VibranceSaturation = 3,
    HueSaturation = 4,
    ColorBalance = 5,
    Invert = 6,
    Threshold = 7,
    Posterize = 8,
    BlackAndWhite = 9,
    PhotoFilter = 10,
    GradientMapSolid = 11,
    GradientMapNoise = 12,
    SelectiveColor = 13,
    LUT3D = 14,
    Exposure = 15,
};

class Adjustment : public Scriptable
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<Adjustment>;

    Adjustment() = default;
    Adjustment(const Adjustment& other) : Scriptable(other) {}

    // Colour model 0 none, 1 grey, 2 RGB, 3 CMYK, 4 Lab, 5 indexed. The base
    // refuses model 0, and grey for the kinds that need colour (vibrance,
    // hue/saturation, colour balance, black and white, photo filter,
    // selective colour, 3D LUT).
    virtual bool IsSupportedFormat(int model) const;
    // Parameters back to the defaults of the kind.
    virtual void ResetDefaults() {}
    virtual AdjustmentKind AdjustmentType() const = 0;
    virtual bool IsEqual(const Adjustment& other) const = 0;
    // Applies the adjustment from src into dst over the region's rectangles
    // (src and dst may be the same plane) at a cache level; the base changes
    // nothing. The compositor calls it on the composite beneath the layer.
    virtual void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                         const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                         BlendPool& pool) const;
    // Whether the result carries transparency of its own (gradient maps).
    virtual bool ProducesAlpha() const { return false; }
    // The property panel, made by the maker installed for the type
    // (AdjustmentPanelFactory.h) with the adjustment layer of context as its
    // owner; null without a maker or a layer holding this adjustment.
    BaseAutomationUI* CreateUI(const UIContext& context) const override;
    // The format Process works in, all in and out: the channel mask
    // (colour channels and alpha), the sample type and the profile of the
    // composite beneath, as the compositor passes them. An adjustment that
    // changes any of them is handed a working plane of that format, filled
    // from the composite beneath converted between the two formats and
    // profiles, and its result is converted back; channels the working
    // format lacks keep their values. The base keeps the composite's own
    // format (processing in place).
    virtual void AdjustProcessingFormat(uint32_t& channelMask, int& channelType,
                                        DataStorage::PixelPlane::ProfilePtr& profile) const;
};

// Colour model of a document format code, by exact value of its bits
// 0x1FFE: 0x2 grey 1, 0x1C RGB 2, 0x1E0 CMYK 3, 0xE00 Lab 4, 0x1000 indexed
// 5, anything else 0.
int ExactColourModel(uint32_t code);

class AdjustLayer : public Layer
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<AdjustLayer>;

    AdjustLayer() = default;
    AdjustLayer(const AdjustLayer& other) : Layer(other), m_adjustment(other.m_adjustment) {}

    Scriptable* Clone() const override { return new AdjustLayer(*this); }
    int LayerType() const override { return 4; }
    void ContentFlags(uint32_t& flags) const override { flags = 0; }
    // No pixels of its own: empty bounds.
    void UpdateBounds(const IntRect* hint) override;
    // Base validation; then an adjustment that cannot work in the document's
    // colour model is detached and reset to its defaults.
    void Validate(const DocumentData& doc, int flags) override;
    void Accept(LayerVisitor& visitor) override;
    // The panel of the held adjustment, owned by this layer; null without an
    // adjustment or a panel maker.
    BaseAutomationUI* CreateUI(const UIContext& context) const override;

    const Adjustment::ptr_t& GetAdjustment() const { return m_adjustment; }
    // The holder itself, to detach the adjustment for writing in a layer that
    // was made private first.
    Adjustment::ptr_t& AdjustmentForWrite() { return m_adjustment; }
    void SetAdjustment(const Adjustment::ptr_t& adjustment) { m_adjustment = adjustment; }

private:
    Adjustment::ptr_t m_adjustment;
};

} // namespace Zorpa::Document
