// Base behaviour of layer effects and the kind tables.
#include "document/LayerEffects.h"

#include "core/Settings.h"

namespace Zorpa::Document {

int EffectStackRank(int kind)
{
    // Kind id -> rank from the bottom of the stack upwards.
    static const int kRanks[kEffectReserved11 + 1] = {12, 5, 1, 8, 6, 2, 7, 9, 11, 10, 4, 3};
    // The range check guards the table index. Kind 2 (drop shadow) yields 1, the lowest rank, and
    // kind 0 (emboss) yields 12, the topmost.
    return (kind >= 0 && kind <= kEffectReserved11) ? kRanks[kind] : -1;
}

bool IsRepeatableEffectKind(int kind)
{
    return kind == kEffectColorOverlay || kind == kEffectDropShadow || kind == kEffectInnerShadow ||
           kind == kEffectColorStroke || kind == kEffectReserved10;
}

// The flag is private to the base, so an override that skips this call loses the disabled state.
void LayerEffect::SaveParams(SettingsGroupRW& group) const { group.setValue(QStringLiteral("Disabled"), m_disabled); }

void LayerEffect::LoadParams(const SettingsGroupRO& group)
{
    m_disabled = group.value(QStringLiteral("Disabled"), false).toBool();
}

// Compares nothing, not even the disabled flag; an effect with parameters has to override this to
// tell two instances apart.
bool LayerEffect::IsEqual(const LayerEffect&) const { return true; }

void LayerEffect::Scale(double) {}

void LayerEffect::CalcBounds(const Zorpa::Detail::RectT<int>&, uint32_t, DataStorage::UpdateRegion&) const {}

// Leaves target and rect untouched, so an effect without an override draws nothing.
void LayerEffect::Render(const DataStorage::UpdateRegion&, const DataStorage::DataChannel&, double,
                         DataStorage::PixelPlane&, Zorpa::Detail::RectT<int>&, const std::atomic<int>*,
                         BlendPool&) const
{}

} // namespace Zorpa::Document
