/*
 * Turns the text and number parameters into one BlackWhiteSetup and has RunRgbStrips apply
 * BlackWhiteRow with it to runs of pixels. Parsing happens once, before the strips start, so the
 * row calls share one finished setup.
 */
#include "effects/group2/f21_BlackAndWhite.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "effects/framework/FilterRun.h"
#include "effects/group2/RgbStrips.h"
#include "effects/group2/ToneMath.h"

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

namespace {
const char* const kPureGray = QT_TRANSLATE_NOOP("Velmoria", "Image already is pure gray");
}

f21_BlackAndWhite::f21_BlackAndWhite()
{
    m_table = FilterParamTable::Shared<f21_BlackAndWhite>(&f21_BlackAndWhite::FillTable);
}

f21_BlackAndWhite::~f21_BlackAndWhite() = default;

void f21_BlackAndWhite::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    // The default texts come from the same classes that parse them in Run, so text and parser keep
    // one format.
    t[kGrayMixer].InitText("grayMixer", GrayMixerWeights().ToText());
    t[kHsCtrl].InitText("hsCtrl", HueSaturationValue::ToText(0.0f, 0.0f));
    t[kBwParam].InitFloat("bwParam", 0.0f, 0, 100, 0.0f, 0.8f, false);
}

bool f21_BlackAndWhite::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*,
                            bool useLists, const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    if (source.NumLevels() == 0 || source.Size().width() < 1 || source.Size().height() < 1)
        return false;

    BlackWhiteSetup s;
    const GrayMixerWeights weights = GrayMixerWeights::FromText(run.P(kGrayMixer).Text());
    std::copy(weights.w.begin(), weights.w.end(), s.w);
    const HueSaturationValue tint = HueSaturationValue::FromText(run.P(kHsCtrl).Text());
    s.hue = tint.hue;
    s.saturation = tint.saturation;
    s.keep = KeepPercent(run.P(kBwParam).Real());

    // A grey image has no colour to weigh.
    const uint32_t colours = source.GetLevel(0).GetChannelMask(kPlaneChannelsMask) & kColorChannelsMask;
    // The mask has one bit per channel. Equality is needed, not a bit test: only an image whose
    // sole colour channel is grey is refused. It fails with a message, before destination has been
    // touched.
    if (colours == (1u << kChannelGray))
        return run.Fail(kPureGray);

    return RunRgbStrips(source, destination, run,
                        [&s](const uint8_t* in, uint8_t* out, int count) { BlackWhiteRow(s, in, out, count); });
}
