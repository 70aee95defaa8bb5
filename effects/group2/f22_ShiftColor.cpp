/*
 * Reads a hue band with its shift and two signed changes into a ShiftSetup, then has RunRgbStrips
 * call ShiftRow for runs of pixels, which share that one setup.
 */
#include "effects/group2/f22_ShiftColor.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "effects/framework/FilterRun.h"
#include "effects/group2/RgbStrips.h"
#include "effects/group2/ToneMath.h"

#include <cmath>

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

f22_ShiftColor::f22_ShiftColor() { m_table = FilterParamTable::Shared<f22_ShiftColor>(&f22_ShiftColor::FillTable); }

f22_ShiftColor::~f22_ShiftColor() = default;

void f22_ShiftColor::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kShifter].InitText("shifter", ShifterValue().ToText());
    // The control runs over -50..50 while the value runs over -0.5..0.5, so Run gets fractions,
    // not percents.
    t[kPS].InitFloat("frame_pS", 0.0f, -50, 50, -0.5f, 0.5f, true);
    t[kPL].InitFloat("frame_pL", 0.0f, -50, 50, -0.5f, 0.5f, true);
}

bool f22_ShiftColor::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*,
                         bool useLists, const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    if (source.NumLevels() == 0 || source.Size().width() < 1 || source.Size().height() < 1)
        return false;

    ShiftSetup s;
    s.value = ShifterValue::FromText(run.P(kShifter).Text());
    s.pS = run.P(kPS).Real();
    s.pL = run.P(kPL).Real();
    // NaN or infinity counts as no change here; otherwise it would carry on into the arithmetic on
    // the pixels.
    if (!std::isfinite(s.pS))
        s.pS = 0.0f;
    if (!std::isfinite(s.pL))
        s.pL = 0.0f;

    // Without a shift nothing changes, whatever saturation and lightness say.
    if (std::fabs(s.value.hueDelta) < 0.001f) {
        // The test takes the absolute value, so shifts of 0.0005 and -0.0005 both end here while
        // -0.5 goes on.
        destination = source;
        return true;
    }
    return RunRgbStrips(source, destination, run,
                        [&s](const uint8_t* in, uint8_t* out, int count) { ShiftRow(s, in, out, count); });
}
