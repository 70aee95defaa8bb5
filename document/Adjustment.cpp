// Adjustment base answers and the adjustment layer's validation.
#include "document/Adjustment.h"

#include "document/DocumentData.h"
#include "document/LayerVisitor.h"

namespace Zorpa::Document {

bool Adjustment::IsSupportedFormat(int model) const
{
    if (model == 0)
        return false;
    // Grey is the only model that depends on the kind: Levels passes in model 1, HueSaturation
    // does not, and models 2 to 5 take both.
    if (model == 1) {
        switch (AdjustmentType()) {
        case AdjustmentKind::VibranceSaturation:
        case AdjustmentKind::HueSaturation:
        case AdjustmentKind::ColorBalance:
        case AdjustmentKind::BlackAndWhite:
        case AdjustmentKind::PhotoFilter:
        case AdjustmentKind::SelectiveColor:
        case AdjustmentKind::LUT3D: return false;
        default: break;
        }
    }
    return true;
}

void Adjustment::Process(const DataStorage::PixelPlane&, DataStorage::PixelPlane&, const DataStorage::UpdateRegion&,
                         int, DataStorage::ProgressData*, BlendPool&) const
{}

void Adjustment::AdjustProcessingFormat(uint32_t&, int&, DataStorage::PixelPlane::ProfilePtr&) const {}

int ExactColourModel(uint32_t code) { return DataStorage::ColorModelOfMask(code); }

void AdjustLayer::UpdateBounds(const IntRect*)
{
    m_bounds = IntRect();
    m_state &= ~0xC0u;
}

void AdjustLayer::Validate(const DocumentData& doc, int flags)
{
    Layer::Validate(doc, flags);
    // The base validation above has run by now even for a geometry-only pass; only the format
    // check is skipped.
    if ((flags & kValidateGeometryOnly) || !m_adjustment)
        return;
    if (!m_adjustment->IsSupportedFormat(ExactColourModel(uint32_t(doc.ColorFormat())))) {
        // Detach must precede the reset: a copied layer starts with the same adjustment pointer,
        // so resetting first could change the other layer too. The kind stays, so under the base
        // check a HueSaturation adjustment in a grey document is reset again at each full
        // validation.
        m_adjustment.Detach();
        m_adjustment->ResetDefaults();
    }
}

void AdjustLayer::Accept(LayerVisitor& visitor) { AcceptAs(visitor, &LayerVisitor::VisitAdjustLayer, this); }

} // namespace Zorpa::Document
