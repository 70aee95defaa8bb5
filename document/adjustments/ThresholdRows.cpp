#include "document/adjustments/ThresholdRows.h"

#include <algorithm>

namespace Zorpa::Document::AdjustDetail {

int32_t ThresholdSum(int32_t level)
{
    const int64_t sum = (int64_t(level) + 1) * 1000;
    return int32_t(std::clamp<int64_t>(sum, 0, int64_t(1000) * 65535 + 1000));
}

} // namespace Zorpa::Document::AdjustDetail
