// The component modes' mix over an opaque backdrop on AVX-512: the bounded
// form the 8-bit Color and Luminosity rows store through gives the full
// form's bytes for every backdrop byte and layer alpha byte at the
// compositor's opacities, over colours across [0, 1] (every unit value of a
// byte, a fine grid, values beside 0 and 1, -0 and NaN).
#include "datastorage/Simd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace OpaqueMixProbe {
void BothForms(const float* x1, const float* b, float a2, int n, uint8_t* full, uint8_t* bounded);
}

using namespace Zorpa::DataStorage;

TEST(OpaqueMix, BoundedFormStoresTheFullFormsBytes)
{
    // An 8-bit alpha is opaque exactly where its byte is 255 (the rows test
    // the bytes), and no unit value of a byte lies above 1.
    for (int v = 0; v < 256; ++v) {
        const float unit = float(v) * (1.0f / 255.0f);
        EXPECT_EQ(unit == 1.0f, v == 255) << v;
        EXPECT_LE(unit, 1.0f) << v;
    }
    if (DetectSimdLevel() < kSimdAvx512)
        GTEST_SKIP() << "no AVX-512";
    std::vector<float> colours = {0.0f,
                                  -0.0f,
                                  1.0f,
                                  std::nextafter(1.0f, 0.0f),
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<float>::min(),
                                  1e-30f,
                                  std::numeric_limits<float>::quiet_NaN()};
    for (int v = 0; v < 256; ++v)
        colours.push_back(float(v) * (1.0f / 255.0f));
    for (int k = 0; k <= 512; ++k)
        colours.push_back(float(k) / 512.0f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    while (colours.size() % 16 != 0 || colours.size() < 1200)
        colours.push_back(unit(rng));
    const int n = int(colours.size()) * 256;
    std::vector<float> x1(static_cast<size_t>(n)), b(static_cast<size_t>(n));
    for (int v = 0; v < 256; ++v)
        for (size_t c = 0; c < colours.size(); ++c) {
            x1[size_t(v) * colours.size() + c] = float(v) * (1.0f / 255.0f);
            b[size_t(v) * colours.size() + c] = colours[c];
        }
    std::vector<uint8_t> full(static_cast<size_t>(n)), bounded(static_cast<size_t>(n));
    for (float opacity : {1.0f, 0.9f, 0.7f, 0.5f, 0.0f}) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            const float a2 = float(alpha) * (1.0f / 255.0f) * opacity;
            OpaqueMixProbe::BothForms(x1.data(), b.data(), a2, n, full.data(), bounded.data());
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(+full[size_t(i)], +bounded[size_t(i)])
                    << "opacity " << opacity << " alpha " << alpha << " x1 " << x1[size_t(i)] << " colour "
                    << b[size_t(i)];
        }
    }
}
