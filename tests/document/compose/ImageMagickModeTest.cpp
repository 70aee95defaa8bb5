// Blend modes of opaque 8-bit layers against ImageMagick's composite
// operators (convert-im6.q16 BOTTOM TOP -compose MODE -composite), an
// independent implementation of the same formulas.
#include "ComposeTestUtil.h"

#include "datastorage/RectList.h"
#include "document/BlendFunctions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// Runs the same pair of opaque RGB images through ImageMagick and through CombineByMode() and
// compares the results value by value. The test writes both inputs as PAM files, starts the
// external program, and reads its output back with ReadPamRgb(). The same bytes, widened to RGBA,
// become the planes that are combined here. Each ImCase ties an operator name to a mode number and
// to a predicate for the inputs left out of the comparison.
bool WritePam(const QString& path, int w, int h, const std::vector<uint8_t>& rgb)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray head =
        QStringLiteral("P7\nWIDTH %1\nHEIGHT %2\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n").arg(w).arg(h).toLatin1();
    f.write(head);
    f.write(reinterpret_cast<const char*>(rgb.data()), qint64(rgb.size()));
    return true;
}

std::vector<uint8_t> ReadPamRgb(const QString& path, int w, int h)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    // The pixels start right after the 7 bytes of this marker. A missing marker, another depth or
    // range, or a body of the wrong length yields an empty vector, which the caller's size check
    // turns into a failure.
    const int end = all.indexOf("ENDHDR\n");
    if (end < 0 || !all.contains("DEPTH 3") || !all.contains("MAXVAL 255"))
        return {};
    const QByteArray body = all.mid(end + 7);
    if (body.size() != w * h * 3)
        return {};
    return std::vector<uint8_t>(body.begin(), body.end());
}

struct ImCase
{
    const char* im;
    int32_t mode;
    // Inputs at which the two implementations settle a 0/0 or a hard edge
    // differently (layer value, backdrop value); such pixels are skipped.
    bool (*singular)(int b, int s);
};

bool None(int, int) { return false; }
// The backdrop value comes first, the layer value second. Dodge divides by 255 - s and burn by s,
// so a layer value of 255 or 0 leaves a zero divisor; VividEdge joins both and adds the two values
// around the midpoint, where the formula switches.
bool DodgeEdge(int b, int s) { return s == 255 || b == 0; }
bool BurnEdge(int b, int s) { return s == 0 || b == 255; }
bool VividEdge(int b, int s) { return s == 0 || s == 255 || b == 0 || b == 255 || s == 127 || s == 128; }

const ImCase kImModes[] = {
    {"Multiply", 11, &None},    {"Screen", 21, &None},          {"Overlay", 30, &None},       {"Darken", 10, &None},
    {"Lighten", 20, &None},     {"Difference", 40, &None},      {"Exclusion", 41, &None},     {"HardLight", 32, &None},
    {"SoftLight", 31, &None},   {"ColorDodge", 22, &DodgeEdge}, {"ColorBurn", 12, &BurnEdge}, {"LinearBurn", 13, &None},
    {"LinearDodge", 23, &None}, {"VividLight", 34, &VividEdge}, {"PinLight", 35, &None},
};

class ImageMagickModes : public ::testing::TestWithParam<ImCase>
{};

TEST_P(ImageMagickModes, OpaqueLayersAgreeWithinOneLevel)
{
    const ImCase& c = GetParam();
    const QString convert = QStringLiteral("convert-im6.q16");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every pair of values on a 16-step lattice plus random pixels.
    const int w = 256, h = 40;
    // Seeded by mode, so each mode gets its own random pixels, repeatable for a given Seed().
    std::mt19937 rng(Seed() + uint32_t(c.mode));
    std::vector<uint8_t> b(size_t(w * h * 3)), s(size_t(w * h * 3));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int k = 0; k < 3; ++k) {
                const size_t i = size_t((y * w + x) * 3 + k);
                // The first 16 rows repeat one lattice. At x = 35 the backdrop is 3 * 17 = 51 and
                // the layer 2 * 17 + k, that is 34, 35 and 36 in the three channels; the cap
                // matters only for the last step, 255 + k.
                if (y < 16) {
                    b[i] = uint8_t(std::min(255, (x % 16) * 17));
                    s[i] = uint8_t(std::min(255, (x / 16) * 17 + k));
                } else {
                    b[i] = uint8_t(rng());
                    s[i] = uint8_t(rng());
                }
            }
        }
    }
    const QString bp = dir.filePath(QStringLiteral("b.pam")), sp = dir.filePath(QStringLiteral("s.pam")),
                  rp = dir.filePath(QStringLiteral("r.pam"));
    ASSERT_TRUE(WritePam(bp, w, h, b));
    ASSERT_TRUE(WritePam(sp, w, h, s));
    QProcess p;
    // The bottom image goes before the top one; swapping them would change the modes that are not
    // symmetric. The PAM: prefix fixes the output format that ReadPamRgb() expects.
    p.start(convert, {bp, sp, QStringLiteral("-compose"), QString::fromLatin1(c.im), QStringLiteral("-composite"),
                      QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("PAM:") + rp});
    ASSERT_TRUE(p.waitForFinished(60000)) << "convert-im6.q16 (imagemagick-6.q16) must be installed";
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const std::vector<uint8_t> ref = ReadPamRgb(rp, w, h);
    ASSERT_EQ(ref.size(), b.size());

    auto rgba = [&](const std::vector<uint8_t>& rgb) {
        std::vector<uint8_t> out(size_t(w * h * 4));
        for (size_t i = 0; i < size_t(w * h); ++i) {
            out[i * 4] = rgb[i * 3], out[i * 4 + 1] = rgb[i * 3 + 1], out[i * 4 + 2] = rgb[i * 3 + 2];
            out[i * 4 + 3] = 255;
        }
        return out;
    };
    PixelPlane bottom = Make<uint8_t>(DataStorage::kMaskRGB, w, h, rgba(b));
    const PixelPlane top = Make<uint8_t>(DataStorage::kMaskRGB, w, h, rgba(s));
    // The result is written into bottom, which is why that plane alone is not const.
    BlendPool pool;
    CombineByMode(bottom, DataStorage::RectList(bottom.Bounds()), DataStorage::kMaskRGB, top, top.GetChannel(13), {},
                  {}, c.mode, true, 1.0f, pool, 0);
    // Read without alpha, three values per pixel, so one index fits got, ref, b and s.
    const auto got = Read<uint8_t>(bottom, DataStorage::kColorsRGB);
    int worst = 0, compared = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (c.singular(b[i], s[i]))
            continue;
        ++compared;
        const int d = std::abs(int(got[i]) - int(ref[i]));
        EXPECT_LE(d, 1) << c.im << " backdrop " << int(b[i]) << " layer " << int(s[i]) << ": " << int(got[i]) << " vs "
                        << int(ref[i]);
        worst = std::max(worst, d);
        if (d > 1)
            break;
    }
    // Fewer than 3072 of the 30720 values may be skipped. VividEdge already drops 2432 on the
    // lattice, 19 in 96, so more lattice rows or a wider edge could fail here.
    EXPECT_GT(compared, int(got.size()) * 9 / 10);
}

// The operator name becomes part of the test name, so it must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Compose, ImageMagickModes, ::testing::ValuesIn(kImModes),
                         [](const ::testing::TestParamInfo<ImCase>& i) { return std::string(i.param.im); });

} // namespace
