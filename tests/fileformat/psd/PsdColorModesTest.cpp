// Every colour mode and depth of the psd-tools colour-mode files
// (tests/corpus/psd-tools/colormodes): the composite we read, converted to
// sRGB by our colour engine with the file's profile (perceptual, black point
// compensation: the editor's default), against python3-psd-tools' reading of
// the same merged image converted by Little CMS (psdtools_srgb.py), within
// 2 levels of 255 in every channel.
#include "PsdTestSupport.h"

#include "cmm/IccProfile.h"
#include "cmm/XForm.h"
#include "common/TestPaths.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/PlaneTransfer.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

using namespace PsdTest;
using namespace Zorpa::DataStorage;
using Zorpa::Document::FileFormat::kType16;
using Zorpa::Document::FileFormat::kType8;
using Zorpa::Document::FileFormat::kTypeFloat;

namespace {

QString Folder() { return ZorpaTest::CorpusDir() + "/psd-tools/colormodes"; }

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct ModeCase
{
    const char* file;
    int colorModel; // the plane's model: 1 grey, 2 RGB, 3 CMYK, 4 Lab
    int channelType;
    // The largest difference through the colour engine's precalculated
    // tables (its default conversion); the exact evaluation stays within 2.
    int tabledBound = 2;
    const char* why = "";
    // The channel after the colours is a saved channel (named in resource
    // 1006, its id in 1053 not 0), not transparency: psd-tools gives it as
    // the alpha of the merged image, ours stays opaque.
    bool savedChannel = false;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.file; }

constexpr const char* kCmykGrid = "CMYK input: the precalculated grid flattens the dark, saturated greens";
constexpr const char* kLabGrid = "Lab input: the precalculated grid interpolates across the clipped edge of the gamut";

// Every file of the folder but the multichannel one, which is refused
// ("Unsupported color space!", PsdCorpusPsdToolsTest).
const ModeCase kCases[] = {
    {"4x4_1bit_bitmap.psd", 1, kType8},
    {"4x4_8bit_grayscale.psd", 1, kType8},
    {"4x4_8bit_duotone.psd", 1, kType8},
    {"4x4_8bit_index_color.psd", 2, kType8},
    {"4x4_8bit_rgb.psd", 2, kType8},
    {"4x4_8bit_rgba.psd", 2, kType8, 2, "", true},
    {"4x4_8bit_cmyk.psd", 3, kType8, 5, kCmykGrid},
    {"4x4_8bit_lab.psd", 4, kType8, 14, kLabGrid},
    {"4x4_16bit_grayscale.psd", 1, kType16},
    {"4x4_16bit_rgb.psd", 2, kType16},
    {"4x4_16bit_cmyk.psd", 3, kType16, 5, kCmykGrid},
    {"4x4_16bit_lab.psd", 4, kType16, 14, kLabGrid},
    {"4x4_32bit_grayscale.psd", 1, kTypeFloat},
    {"4x4_32bit_rgb.psd", 2, kTypeFloat},
};

// The oracle's answers for every file, once per run.
const QJsonObject& Reference()
{
    static const QJsonObject answers = [] {
        QStringList args{ZorpaTest::SourceDir() + "/tests/fileformat/psd/psdtools_srgb.py"};
        for (const ModeCase& c : kCases)
            args << Folder() + "/" + QString::fromLatin1(c.file);
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), args);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QJsonObject();
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }();
    return answers;
}

int ModelOf(uint32_t colorFormat)
{
    switch (colorFormat & kColorChannelsMask) {
    case kColorsGray: return 1;
    case kColorsRGB: return 2;
    case kColorsCMYK: return 3;
    case kColorsLab: return 4;
    default: return 0;
    }
}

// The first colour channel of a model.
int ChannelOf(int model)
{
    return model == 1 ? kChannelGray : model == 2 ? kChannelRed : model == 3 ? kChannelCyan : kChannelL;
}

class PsdColorModes : public ::testing::TestWithParam<ModeCase>
{};

} // namespace

TEST_P(PsdColorModes, CompositeInSrgbEqualsTheReference)
{
    const ModeCase& c = GetParam();
    const QJsonObject& all = Reference();
    ASSERT_FALSE(all.isEmpty()) << "psdtools_srgb.py gave no answer (python3-psd-tools, transicc)";
    const QJsonObject ref = all.value(QString::fromLatin1(c.file)).toObject();
    ASSERT_FALSE(ref.contains("error")) << qUtf8Printable(ref.value("error").toString());
    const QJsonArray rgb = ref.value("rgb").toArray();
    const QJsonArray alpha = c.savedChannel ? QJsonArray() : ref.value("alpha").toArray();
    if (c.savedChannel) {
        ASSERT_EQ(ref.value("alpha").toArray().size(), 16) << "psd-tools no longer reads the saved channel as alpha";
    }

    const Loaded got = LoadComposite(ReadFile(Folder() + "/" + QString::fromLatin1(c.file)));
    ASSERT_TRUE(got.ok) << qUtf8Printable(got.error);
    const PixelPlane& plane = got.plane;
    const int w = plane.Width(), h = plane.Height();
    ASSERT_EQ(w, ref.value("width").toInt());
    ASSERT_EQ(h, ref.value("height").toInt());
    ASSERT_EQ(rgb.size(), w * h * 3);
    const uint32_t format = plane.GetPixelFormat(kColorChannelsMask).ChannelMask();
    EXPECT_EQ(ModelOf(format), c.colorModel);
    EXPECT_EQ(plane.GetChannelType(ChannelOf(c.colorModel)), c.channelType);

    // The profile the document takes: the file's, else none (the working
    // profile of the model).
    const Zorpa::CMM::cProfile::ptr_t profile = got.profile ? got.profile : plane.Profile();
    const auto toSrgb = [&](int flags) {
        Zorpa::CMM::TransformOptions options;
        options.intent = 0;
        options.flags = int(Zorpa::CMM::cXForm::BlackPointCompensation) | flags;
        std::vector<uint8_t> out(size_t(w) * h * 3);
        const Zorpa::CMM::cProcessing::ptr_t convert = Zorpa::CMM::CreateCMMProcessing(
            plane.GetPixelFormat(kColorChannelsMask), profile, PixelFormat::FromMask(kColorsRGB, kType8),
            Zorpa::CMM::SharedSRGBProfile(), options);
        if (convert)
            getPlaneDataConverted(plane, plane.Bounds(), out.data(), unsigned(w * 3), *convert);
        return convert ? out : std::vector<uint8_t>();
    };
    const std::vector<uint8_t> exact = toSrgb(int(Zorpa::CMM::cXForm::NoPrecalculation)), tabled = toSrgb(0);
    ASSERT_FALSE(exact.empty() || tabled.empty()) << "no conversion to sRGB";

    // Our transparency (a plane without one reads as opaque), held to the
    // reference's or to opaque.
    if (!alpha.isEmpty()) {
        ASSERT_TRUE(plane.HasChannel(kChannelAlpha)) << "the file's transparency was lost";
    }
    std::vector<uint8_t> ourAlpha(size_t(w) * h, 255);
    getPlaneData(plane, plane.Bounds(), ourAlpha.data(), unsigned(w),
                 PixelFormat::FromMask(1u << kChannelAlpha, kType8));
    int worstExact = 0, worstTabled = 0, compared = 0;
    for (int i = 0; i < w * h; ++i) {
        const double a = alpha.isEmpty() ? 255.0 : alpha[i].toDouble();
        EXPECT_LE(std::fabs(ourAlpha[size_t(i)] - a), 2.0) << "alpha of pixel " << i;
        // Colours under transparency are not compared.
        if (a < 255.0 - 1e-3)
            continue;
        ++compared;
        for (size_t k = 0; k < 3; ++k) {
            const size_t at = size_t(i) * 3 + k;
            const double want = std::min(255.0, std::max(0.0, rgb[int(at)].toDouble()));
            const int d = int(std::lround(std::fabs(exact[at] - want)));
            worstExact = std::max(worstExact, d);
            worstTabled = std::max(worstTabled, int(std::lround(std::fabs(tabled[at] - want))));
            EXPECT_LE(d, 2) << "pixel " << i << " channel " << k << ": ours " << int(exact[at]) << ", reference "
                            << want;
        }
    }
    EXPECT_GT(compared, 0);
    // The editor's conversions go through precalculated tables.
    EXPECT_LE(worstTabled, c.tabledBound) << c.why;
    std::printf("[ colour modes ] %s: %d pixels, largest difference %d (%d through the precalculated tables)\n", c.file,
                compared, worstExact, worstTabled);
}

INSTANTIATE_TEST_SUITE_P(Files, PsdColorModes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             std::string n = info.param.file;
                             n = n.substr(4, n.size() - 8);
                             n.erase(std::remove(n.begin(), n.end(), '_'), n.end());
                             return n;
                         });
