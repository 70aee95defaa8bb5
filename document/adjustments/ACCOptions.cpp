#include "document/adjustments/ACCOptions.h"

#include "core/Settings.h"

#include <algorithm>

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

namespace {

// The first bin from the dark end (or the light end) at which more than
// clip percent of the samples lie behind; -1 without counts.
int ClipBin(const std::vector<int32_t>& bins, float clipPercent, bool fromTop)
{
    int64_t total = 0;
    for (int32_t b : bins)
        total += std::max<int32_t>(0, b);
    if (total <= 0)
        return -1;
    const double limit = double(total) * std::max(0.0f, clipPercent) / 100.0;
    int64_t sum = 0;
    const int n = int(bins.size());
    for (int k = 0; k < n; ++k) {
        const int i = fromTop ? n - 1 - k : k;
        sum += std::max<int32_t>(0, bins[size_t(i)]);
        if (double(sum) > limit)
            return i;
    }
    return fromTop ? 0 : n - 1;
}

} // namespace

bool ComputeAutoLevels(const ACCOptions& options, uint32_t mask, const std::map<int, std::vector<int32_t>>& bins,
                       LevelsChannels& levels)
{
    std::map<int, std::pair<int, int>> points;
    for (int id = 1; id <= 12; ++id) {
        if (!(mask & (1u << id)))
            continue;
        auto it = bins.find(id);
        if (it == bins.end() || it->second.size() < 2)
            continue;
        const int lo = ClipBin(it->second, options.shadowsClip, false);
        const int hi = ClipBin(it->second, options.highlightsClip, true);
        if (lo < 0 || hi < 0)
            continue;
        points[id] = {lo, hi};
    }
    if (points.empty())
        return false;
    if (options.algorithm == 1) {
        int lo = 255, hi = 0;
        for (const auto& p : points) {
            lo = std::min(lo, p.second.first);
            hi = std::max(hi, p.second.second);
        }
        for (auto& p : points)
            p.second = {lo, hi};
    }
    for (const auto& p : points) {
        const int n = int(bins.at(p.first).size()) - 1;
        LevelsParams l;
        if (p.second.second <= p.second.first)
            continue; // a single level: nothing to stretch
        l.SrcDark = float(p.second.first) / float(n);
        l.SrcLight = float(p.second.second) / float(n);
        levels[p.first] = l;
    }
    return true;
}

} // namespace Zorpa::Document
