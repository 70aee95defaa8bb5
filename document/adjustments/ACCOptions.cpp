#include "document/adjustments/ACCOptions.h"

#include "core/Settings.h"

namespace Zorpa::Document {

void LoadACCOptions(const SettingsGroupRO& group, ACCOptions& o)
{
    const SettingsGroupRO g(group, QStringLiteral("Auto"));
    o.algorithm = g.value(QStringLiteral("Algorithm"), 2).toInt();
    o.shadowsClip = float(g.value(QStringLiteral("ShadowsClip"), 0.1).toDouble());
    o.highlightsClip = float(g.value(QStringLiteral("HighlightsClip"), 0.1).toDouble());
}

void SaveACCOptions(SettingsGroupRW& group, const ACCOptions& o)
{
    SettingsGroupRW g(group, QStringLiteral("Auto"));
    g.setValue(QStringLiteral("Algorithm"), o.algorithm);
    g.setValue(QStringLiteral("ShadowsClip"), double(o.shadowsClip));
    g.setValue(QStringLiteral("HighlightsClip"), double(o.highlightsClip));
}

} // namespace Zorpa::Document
