// Settings form of the Blend-If ranges.
#include "document/LayerCombinerFilter.h"

#include "core/Settings.h"

namespace Zorpa::Document {

namespace {
// Each range gets a subgroup of its own, so both can use the same four keys without overwriting
// each other. An untouched range writes 0, 0, 255, 255.
void SaveBlendIfRange(SettingsGroupRW& parent, const QString& name, const BlendIfRange& r)
{
    SettingsGroupRW g(parent, name);
    g.setValue(QStringLiteral("MinBeg"), int(r.minBeg));
    g.setValue(QStringLiteral("MinEnd"), int(r.minEnd));
    g.setValue(QStringLiteral("MaxBeg"), int(r.maxBeg));
    g.setValue(QStringLiteral("MaxEnd"), int(r.maxEnd));
}
} // namespace

void LayerCombinerFilter::SaveParams(SettingsGroupRW& group) const
{
    // Both range groups open inside this one, so it has to stay alive until the last is written.
    SettingsGroupRW sub(group, QStringLiteral("CombinerFilter"));
    SaveBlendIfRange(sub, QStringLiteral("ThisLayer"), ThisLayer);
    SaveBlendIfRange(sub, QStringLiteral("UnderlyingLayer"), UnderlyingLayer);
}

} // namespace Zorpa::Document
