// Exact results of the separable blend modes for chosen pixels, on the
// scalar loops (one pixel) and on the SSE row kernels (a block of 16 equal
// pixels). Most values hold on both paths; where the SSE kernels round a
// half to even (or decide an exact tie the other way) the row says which
// path it is for.
#include "BlendModeTestUtil.h"

#include <cmath>

namespace {

using namespace BlendTest;

// Decides which tests run a row: ScalarLoops skips kSseOnly and SseRowKernels skips kScalarOnly,
// so a kBoth row is checked twice. A split pair of rows records a tie. For color_burn of 80 with
// 250 the blend is 1 - 175 / 250 = 0.3, and 0.3 * 255 = 76.5 goes up to 77 on the scalar loops but
// to the even 76 in the kernels. A tie needs both rows, or one path is left untested for that
// pixel.
enum Path { kBoth, kScalarOnly, kSseOnly };

// One row of kCases. The rows are brace-initialised by position, so a field inserted or moved here
// changes the meaning of the values in the table, sometimes without a compile error.
struct Case
{
    // Key handed to Mode() when the row runs, so it must be spelled the way that lookup knows it.
    const char* mode;
    // Branch points move with this type. Hard Light changes formula between 127 and 128 for -1,
    // and between 32767 and 32768 for -2: over a backdrop of 0, layer 128 gives 255 - 2 * 127 = 1
    // while layer 127 gives 0. For -3 full alpha is 1, so F and W must not be used in such a row.
    int t; // one type for all five arguments: -1, -2 or -3
    // Backdrop colour and alpha first, then layer colour and alpha. Multiply of 200 with 100 at
    // layer alpha 128 shows how they combine: the blend is 200 * 100 / 255 = 78.4, the layer
    // weighs 128 / 255 = 0.502, and 200 * 0.498 + 78.4 * 0.502 = 139.
    Pixel px;
    // Given in units of t, already rounded for the integer types. With two partial alphas the
    // weighted sum is divided by the output alpha: lighten of 200 and 100, both at alpha 128, sums
    // to about 125.4, the output alpha is 0.502 + 0.502 - 0.252 = 0.752, and 125.4 / 0.752 gives
    // 167.
    double expected;
    // Scales the layer's alpha, not the blend result. Float difference of 0.75 and 0.25 is 0.5,
    // and at opacity 0.5 the pixel becomes 0.75 * 0.5 + 0.5 * 0.5 = 0.625.
    float opacity;
    // Ink-plane flag: the colours are complemented before the blend and the result after it, the
    // alphas are not. Multiply of 200 and 100 becomes 55 * 155 / 255 = 33.4, and 255 - 33.4 rounds
    // to 222 instead of the plain 78.
    bool inverted;
    Path path;
};

// The 8-bit scale has no exact half: alpha 128 is 128 / 255 = 0.502. Lighten of 100 with 200 at
// that layer alpha is 100 * 0.498 + 200 * 0.502 = 150.2, stored as 150.
constexpr double F = 255; // full 8-bit alpha
// Full alpha for the 16-bit rows. Screen of 32768 with itself is 65536 - 32768 * 32768 / 65535 =
// 49151.75, hence 49152 in the table.
constexpr double W = 65535;

// All 8-bit unless t says otherwise; alphas full, opacity 1, flag clear
// unless the row says otherwise.
const Case kCases[] = {
    // ---- darken group
    {"multiply", -1, {200, F, 100, F}, 78, 1, false, kBoth},
    {"multiply", -1, {255, F, 128, F}, 128, 1, false, kBoth},
    {"multiply", -1, {200, F, 100, 128}, 139, 1, false, kBoth},
    {"multiply", -1, {200, F, 100, F}, 139, 0.5f, false, kBoth},
    {"multiply", -1, {200, 128, 100, F}, 89, 1, false, kBoth},
    {"multiply", -1, {200, F, 100, F}, 222, 1, true, kBoth},
    {"multiply", -1, {255, F, 100, F}, 100, 1, false, kBoth},
    {"darken", -1, {200, F, 100, F}, 100, 1, false, kBoth},
    {"darken", -1, {100, F, 200, F}, 100, 1, false, kBoth},
    {"darken", -1, {200, F, 100, 128}, 150, 1, false, kBoth},
    {"darken", -1, {200, F, 100, F}, 200, 1, true, kBoth},
    {"darken", -1, {200, F, 50, 128}, 125, 1, false, kBoth},
    {"darken", -1, {200, 128, 50, F}, 50, 1, false, kBoth},
    {"linear_burn", -1, {200, F, 100, F}, 45, 1, false, kBoth},
    {"linear_burn", -1, {100, F, 100, F}, 0, 1, false, kBoth},
    {"linear_burn", -1, {200, F, 100, F}, 255, 1, true, kBoth},
    {"color_burn", -1, {255, F, 0, F}, 255, 1, false, kBoth},
    {"color_burn", -1, {254, F, 0, F}, 0, 1, false, kBoth},
    {"color_burn", -1, {128, F, 255, F}, 128, 1, false, kBoth},
    {"color_burn", -1, {200, F, 100, F}, 115, 1, false, kBoth},
    {"color_burn", -1, {100, F, 200, F}, 57, 1, false, kBoth},
    {"color_burn", -1, {200, F, 0, 128}, 100, 1, false, kBoth},
    {"color_burn", -1, {200, F, 100, F}, 255, 1, true, kBoth},
    {"color_burn", -1, {200, F, 100, 128}, 157, 1, false, kBoth},
    {"color_burn", -1, {50, F, 200, F}, 0, 1, false, kBoth},
    {"color_burn", -1, {80, F, 250, F}, 77, 1, false, kScalarOnly}, // C * 255 = 76.5
    {"color_burn", -1, {80, F, 250, F}, 76, 1, false, kSseOnly},
    {"color_burn", -2, {40000, W, 30000, W}, 9754, 1, false, kBoth},
    {"multiply", -2, {40000, W, 30000, W}, 18311, 1, false, kBoth},
    {"color_burn", -2, {65535, W, 0, W}, 65535, 1, false, kBoth},
    {"multiply", -3, {0.8, 1, 0.5, 1}, double(0.8f * 0.5f), 1, false, kBoth},
    {"color_burn", -3, {1, 1, 0, 1}, 1, 1, false, kBoth},
    {"color_burn", -3, {0.9, 1, 0, 1}, 0, 1, false, kBoth},
    {"linear_burn", -3, {0.25, 1, 0.5, 1}, 0, 1, false, kBoth},
    // ---- lighten group
    {"lighten", -1, {100, F, 200, F}, 200, 1, false, kBoth},
    {"lighten", -1, {100, F, 200, 128}, 150, 1, false, kBoth},
    {"lighten", -1, {100, F, 200, F}, 150, 0.5f, false, kBoth},
    {"lighten", -1, {200, 128, 100, 128}, 167, 1, false, kBoth},
    {"lighten", -1, {50, F, 200, 128}, 125, 1, false, kBoth},
    {"lighten", -1, {50, F, 200, F}, 50, 1, true, kBoth},
    {"screen", -1, {100, F, 200, F}, 222, 1, false, kBoth},
    {"screen", -1, {128, F, 128, F}, 192, 1, false, kBoth},
    {"screen", -1, {100, F, 200, 0}, 100, 1, false, kBoth},
    {"screen", -1, {0, F, 77, F}, 77, 1, false, kBoth},
    {"screen", -1, {128, F, 128, F}, 64, 1, true, kBoth},
    {"screen", -2, {32768, W, 32768, W}, 49152, 1, false, kBoth},
    {"color_dodge", -1, {0, F, 255, F}, 0, 1, false, kBoth},
    {"color_dodge", -1, {1, F, 255, F}, 255, 1, false, kBoth},
    {"color_dodge", -1, {64, F, 128, F}, 129, 1, false, kBoth},
    {"color_dodge", -1, {64, F, 128, 128}, 96, 1, false, kBoth},
    {"color_dodge", -1, {200, F, 128, F}, 255, 1, false, kBoth},
    {"color_dodge", -1, {100, F, 200, F}, 255, 1, false, kBoth},
    {"color_dodge", -1, {50, F, 100, F}, 82, 1, false, kBoth},
    {"color_dodge", -1, {100, F, 0, F}, 100, 1, false, kBoth},
    {"color_dodge", -1, {50, F, 100, F}, 0, 1, true, kBoth},
    {"color_dodge", -1, {8, F, 15, F}, 9, 1, false, kScalarOnly}, // C * 255 = 8.5
    {"color_dodge", -1, {8, F, 15, F}, 8, 1, false, kSseOnly},
    {"color_dodge", -3, {0.25, 1, 0.5, 1}, 0.5, 1, false, kBoth},
    {"color_dodge", -3, {0.5, 1, 0.5, 1}, 1, 1, false, kBoth},
    {"color_dodge", -3, {0, 1, 1, 1}, 0, 1, false, kBoth},
    {"color_dodge", -3, {0.2, 1, 1.5, 1}, 1, 1, false, kBoth},
    {"plus", -1, {200, F, 100, F}, 255, 1, false, kBoth},
    {"plus", -1, {100, F, 100, F}, 200, 1, false, kBoth},
    {"plus", -1, {100, 128, 100, 128}, 134, 1, false, kBoth},
    {"plus", -1, {100, F, 100, F}, 0, 1, true, kBoth},
    {"plus", -1, {100, F, 50, F}, 150, 1, false, kBoth},
    {"plus", -1, {100, F, 50, 128}, 125, 1, false, kBoth},
    {"plus", -1, {100, F, 50, F}, 0, 1, true, kBoth},
    {"plus_ab", -1, {128, F, 128, F}, 129, 1, false, kBoth},
    {"plus_ab", -1, {127, F, 128, F}, 128, 1, false, kBoth},
    {"plus_ab", -1, {200, F, 100, F}, 173, 1, false, kBoth},
    {"plus_ab", -1, {0, F, 0, F}, 0, 1, false, kBoth},
    {"plus_ab", -1, {255, F, 255, F}, 255, 1, false, kBoth},
    {"plus_ab", -2, {32768, W, 32768, W}, 32769, 1, false, kBoth},
    {"plus_ab", -3, {0.5, 1, 0.5, 1}, 0.5, 1, false, kBoth},
    // ---- inversion group
    {"difference", -1, {200, F, 50, F}, 150, 1, false, kBoth},
    {"difference", -1, {50, F, 200, F}, 150, 1, false, kBoth},
    {"difference", -1, {254, F, 255, F}, 1, 1, false, kBoth},
    {"difference", -1, {77, F, 77, F}, 0, 1, false, kBoth},
    {"difference", -1, {200, F, 50, F}, 105, 1, true, kBoth},
    {"difference", -1, {200, F, 50, F}, 175, 0.5f, false, kBoth},
    {"difference", -1, {47, 200, 48, 200}, 17, 1, false, kBoth},
    {"difference", -1, {31, 200, 186, 200}, 138, 1, false, kBoth},
    {"difference", -1, {200, 0, 50, F}, 50, 1, false, kBoth},
    {"difference", -1, {200, F, 50, 0}, 200, 1, false, kBoth},
    {"difference", -1, {128, 1, 0, 254}, 0, 1, true, kScalarOnly}, // C * 255 = 254.5
    {"difference", -1, {128, 1, 0, 254}, 1, 1, true, kSseOnly},
    {"exclusion", -1, {200, F, 50, F}, 172, 1, false, kBoth},
    {"exclusion", -1, {128, F, 128, F}, 127, 1, false, kBoth},
    {"exclusion", -1, {255, F, 255, F}, 0, 1, false, kBoth},
    {"exclusion", -1, {255, F, 0, F}, 255, 1, false, kBoth},
    {"exclusion", -1, {255, F, 100, F}, 155, 1, false, kBoth},
    {"exclusion", -1, {0, F, 99, F}, 99, 1, false, kBoth},
    {"exclusion", -1, {68, 200, 183, 200}, 143, 1, false, kBoth},
    {"subtract", -1, {200, F, 50, F}, 150, 1, false, kBoth},
    {"subtract", -1, {50, F, 200, F}, 0, 1, false, kBoth},
    {"subtract", -1, {200, F, 50, F}, 255, 1, true, kBoth},
    {"subtract", -1, {50, F, 200, F}, 105, 1, true, kBoth},
    {"subtract", -1, {50, 200, 27, 200}, 28, 1, false, kBoth},
    {"subtract", -1, {100, F, 50, F}, 50, 1, false, kBoth},
    {"subtract", -1, {100, F, 50, 128}, 75, 1, false, kBoth},
    {"subtract", -1, {50, F, 100, F}, 205, 1, true, kBoth},
    {"divide", -1, {100, F, 200, F}, 128, 1, false, kBoth},
    {"divide", -1, {50, F, 200, F}, 64, 1, false, kBoth},
    {"divide", -1, {200, F, 50, F}, 255, 1, false, kBoth},
    {"divide", -1, {254, F, 255, F}, 254, 1, false, kBoth},
    {"divide", -1, {37, F, 0, F}, 255, 1, false, kBoth},
    {"divide", -1, {0, F, 0, F}, 255, 1, false, kBoth},
    {"divide", -1, {1, F, 255, F}, 1, 1, false, kBoth},
    {"divide", -1, {100, 128, 200, F}, 164, 1, false, kBoth},
    {"divide", -1, {200, F, 50, F}, 187, 1, true, kBoth},
    {"divide", -1, {0, F, 0, F}, 0, 1, true, kBoth},
    {"divide", -1, {165, 200, 198, 200}, 202, 1, false, kBoth},
    {"difference", -2, {60000, W, 10000, W}, 50000, 1, false, kBoth},
    {"subtract", -2, {60000, W, 10000, W}, 50000, 1, false, kBoth},
    {"subtract", -2, {10000, W, 60000, W}, 0, 1, false, kBoth},
    {"divide", -2, {16384, W, 32768, W}, 32768, 1, false, kBoth},
    {"divide", -2, {0, W, 0, W}, 65535, 1, false, kBoth},
    {"exclusion", -2, {32768, W, 32768, W}, 32768, 1, false, kBoth},
    {"exclusion", -2, {65535, W, 65535, W}, 0, 1, false, kBoth},
    {"difference", -3, {0.25, 1, 1, 1}, 0.75, 1, false, kBoth},
    {"divide", -3, {0.25, 1, 0.5, 1}, 0.5, 1, false, kBoth},
    {"divide", -3, {0.3, 1, 0, 1}, 1, 1, false, kBoth},
    {"divide", -3, {0, 1, 0, 1}, 1, 1, false, kBoth},
    {"exclusion", -3, {0.5, 1, 0.5, 1}, 0.5, 1, false, kBoth},
    {"exclusion", -3, {1, 1, 0.25, 1}, 0.75, 1, false, kBoth},
    {"subtract", -3, {0.2, 1, 0.5, 1}, 0, 1, false, kBoth},
    {"subtract", -3, {0.75, 1, 0.25, 1}, 0.5, 1, false, kBoth},
    {"subtract", -3, {0.75, 0.5, 0.25, 0.5}, 0.5, 1, false, kBoth},
    {"difference", -3, {0.75, 0.5, 0.25, 0.5}, 0.5, 1, false, kBoth},
    {"difference", -3, {0.75, 1, 0.25, 1}, 0.625, 0.5f, false, kBoth},
    // ---- contrast group
    {"overlay", -1, {127, F, 0, F}, 0, 1, false, kBoth},
    {"overlay", -1, {128, F, 0, F}, 1, 1, false, kBoth},
    {"overlay", -1, {127, F, 255, F}, 254, 1, false, kBoth},
    {"overlay", -1, {128, F, 255, F}, 255, 1, false, kBoth},
    {"overlay", -1, {200, F, 60, F}, 171, 1, false, kBoth},
    {"overlay", -1, {60, F, 200, F}, 94, 1, false, kBoth},
    {"overlay", -1, {200, 128, 60, F}, 116, 1, false, kBoth},
    {"overlay", -1, {200, F, 60, 128}, 185, 1, false, kBoth},
    {"overlay", -1, {200, 128, 60, 128}, 144, 1, false, kBoth},
    {"overlay", -1, {64, F, 200, F}, 100, 1, false, kBoth},
    {"overlay", -1, {192, F, 200, F}, 228, 1, false, kBoth},
    {"overlay", -1, {128, F, 100, F}, 101, 1, false, kBoth},
    {"overlay", -1, {127, F, 100, F}, 100, 1, false, kBoth},
    {"hard_light", -1, {0, F, 127, F}, 0, 1, false, kBoth},
    {"hard_light", -1, {0, F, 128, F}, 1, 1, false, kBoth},
    {"hard_light", -1, {255, F, 127, F}, 254, 1, false, kBoth},
    {"hard_light", -1, {255, F, 128, F}, 255, 1, false, kBoth},
    {"hard_light", -1, {100, F, 127, F}, 100, 1, false, kBoth},
    {"hard_light", -1, {100, F, 128, F}, 101, 1, false, kBoth},
    {"hard_light", -1, {200, F, 60, F}, 94, 1, false, kBoth},
    {"hard_light", -1, {60, F, 200, F}, 171, 1, false, kBoth},
    {"hard_light", -1, {100, F, 200, 128}, 144, 1, false, kBoth},
    {"hard_light", -1, {100, F, 200, F}, 144, 0.5f, false, kBoth},
    {"hard_light", -1, {100, 128, 200, F}, 194, 1, false, kBoth},
    {"hard_light", -1, {200, F, 64, F}, 100, 1, false, kBoth},
    {"hard_light", -1, {200, F, 192, F}, 228, 1, false, kBoth},
    {"linear_light", -1, {100, F, 127, F}, 99, 1, false, kBoth},
    {"linear_light", -1, {100, F, 128, F}, 101, 1, false, kBoth},
    {"linear_light", -1, {200, F, 60, F}, 65, 1, false, kBoth},
    {"linear_light", -1, {60, F, 200, F}, 205, 1, false, kBoth},
    {"linear_light", -1, {127, F, 100, F}, 72, 1, false, kBoth},
    {"linear_light", -1, {0, F, 255, F}, 255, 1, false, kBoth},
    {"linear_light", -1, {255, F, 0, F}, 0, 1, false, kBoth},
    {"linear_light", -1, {100, F, 200, 128}, 173, 1, false, kBoth},
    {"pin_light", -1, {0, F, 127, F}, 0, 1, false, kBoth},
    {"pin_light", -1, {0, F, 128, F}, 1, 1, false, kBoth},
    {"pin_light", -1, {255, F, 127, F}, 254, 1, false, kBoth},
    {"pin_light", -1, {255, F, 128, F}, 255, 1, false, kBoth},
    {"pin_light", -1, {200, F, 60, F}, 120, 1, false, kBoth},
    {"pin_light", -1, {60, F, 200, F}, 145, 1, false, kBoth},
    {"pin_light", -1, {127, F, 100, F}, 127, 1, false, kBoth},
    {"hard_mix", -1, {200, F, 60, F}, 255, 1, false, kBoth},
    {"hard_mix", -1, {200, F, 60, 128}, 228, 1, false, kBoth},
    {"hard_mix", -1, {100, F, 128, F}, 0, 1, false, kBoth},
    {"hard_mix", -1, {255, F, 0, F}, 255, 1, false, kBoth},
    {"hard_mix", -1, {0, F, 255, F}, 0, 1, false, kBoth},
    {"hard_mix", -1, {64, F, 191, F}, 0, 1, false, kBoth},
    {"hard_mix", -1, {65, F, 190, F}, 255, 1, false, kBoth},
    {"hard_mix", -1, {1, F, 254, F}, 255, 1, false, kBoth},
    {"hard_mix", -1, {1, F, 254, F}, 0, 1, true, kBoth},
    {"hard_light", -2, {0, W, 32767, W}, 0, 1, false, kBoth},
    {"hard_light", -2, {0, W, 32768, W}, 1, 1, false, kBoth},
    {"overlay", -2, {32767, W, 0, W}, 0, 1, false, kBoth},
    {"overlay", -2, {32768, W, 0, W}, 1, 1, false, kBoth},
    {"pin_light", -2, {65535, W, 32767, W}, 65534, 1, false, kBoth},
    {"pin_light", -2, {65535, W, 32768, W}, 65535, 1, false, kBoth},
    {"linear_light", -2, {32768, W, 32768, W}, 32769, 1, false, kBoth},
    {"hard_mix", -2, {65535, W, 0, W}, 65535, 1, false, kBoth},
    {"hard_mix", -2, {0, W, 65535, W}, 0, 1, false, kBoth},
    {"hard_mix", -2, {30000, W, 35535, W}, 0, 1, false, kBoth},
    {"hard_mix", -2, {30000, W, 35536, W}, 65535, 1, false, kBoth},
    {"overlay", -3, {0.25, 1, 0.75, 1}, 0.375, 1, false, kBoth},
    {"hard_light", -3, {0.25, 1, 0.75, 1}, 0.625, 1, false, kBoth},
    {"linear_light", -3, {0.5, 1, 0.25, 1}, 0, 1, false, kBoth},
    {"pin_light", -3, {0.25, 1, 0.75, 1}, 0.5, 1, false, kBoth},
    {"hard_mix", -3, {0.25, 1, 0.75, 1}, 0, 1, false, kBoth},
    {"hard_mix", -3, {0.5, 1, 0.5, 1}, 0, 1, false, kBoth},
    {"hard_mix", -3, {1, 1, 0, 1}, 1, 1, false, kBoth},
    {"hard_mix", -3, {0, 1, 1, 1}, 0, 1, false, kBoth},
    // ---- soft light and vivid light
    {"soft_light", -1, {64, F, 255, F}, 128, 1, false, kBoth},
    {"soft_light", -1, {64, F, 0, F}, 16, 1, false, kBoth},
    {"soft_light", -1, {128, F, 128, F}, 128, 1, false, kBoth},
    {"soft_light", -1, {10, F, 230, F}, 31, 1, false, kBoth},
    {"soft_light", -1, {100, F, 255, F}, 160, 1, false, kBoth},
    {"soft_light", -1, {100, F, 0, F}, 39, 1, false, kBoth},
    {"soft_light", -1, {100, F, 128, F}, 100, 1, false, kBoth},
    {"soft_light", -1, {32, F, 255, F}, 88, 1, false, kBoth},
    {"soft_light", -1, {63, F, 255, F}, 127, 1, false, kBoth},
    {"soft_light", -1, {0, F, 255, F}, 0, 1, false, kBoth},
    {"soft_light", -1, {200, F, 192, F}, 213, 1, false, kBoth},
    {"soft_light", -1, {255, F, 0, F}, 255, 1, false, kBoth},
    {"vivid_light", -1, {0, F, 255, F}, 255, 1, false, kBoth},
    {"vivid_light", -1, {255, F, 0, F}, 0, 1, false, kBoth},
    {"vivid_light", -1, {100, F, 200, F}, 232, 1, false, kBoth},
    {"vivid_light", -1, {100, F, 60, F}, 0, 1, false, kBoth},
    {"vivid_light", -1, {100, F, 128, F}, 100, 1, false, kBoth},
    {"vivid_light", -1, {100, F, 127, F}, 99, 1, false, kBoth},
};

// Builds the failure message. Since the rows are checked in a loop from one shared helper, the
// source line alone would not tell which row failed, so the text carries the row's inputs and the
// path.
std::string Describe(const Case& c, bool sse)
{
    // snprintf cuts the text off at this size, so a very long mode name shortens the message but
    // cannot write past the buffer.
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s type %d x1 %g a1 %g x2 %g a2 %g opacity %g%s on the %s path", c.mode, c.t,
                  c.px.x1, c.px.a1, c.px.x2, c.px.a2, double(c.opacity), c.inverted ? " inverted" : "",
                  sse ? "SSE" : "scalar");
    return buf;
}

// Runs one row on the chosen path. It uses EXPECT rather than ASSERT, so a wrong row is reported
// and the remaining rows of the table are still checked.
void CheckCase(const Case& c, bool sse)
{
    const int types[4] = {c.t, c.t, c.t, c.t};
    const double got = BlendOne(Mode(c.mode), types, c.px, RunOptions{c.opacity, c.inverted, sse});
    // Float rows are compared in single precision, because a decimal such as 0.8 has no exact
    // float and its double would differ from the stored sample. Integer results need no such step:
    // 8-bit and 16-bit values are exact in a double.
    if (c.t == -3)
        EXPECT_EQ(float(got), float(c.expected)) << Describe(c, sse);
    else
        EXPECT_EQ(got, c.expected) << Describe(c, sse);
}

TEST(BlendModeValues, ScalarLoops)
{
    for (const Case& c : kCases)
        if (c.path != kSseOnly)
            CheckCase(c, false);
}

// A mode without a row kernel runs its scalar loops on a block of 16 too,
// so the kScalarOnly values would still hold there; the rows above all
// belong to modes with kernels.
TEST(BlendModeValues, SseRowKernels)
{
    // ASSERT ends the test here, so a machine without SSE shows a failure rather than a pass that
    // never exercised the kernels.
    ASSERT_TRUE(SseAvailable());
    for (const Case& c : kCases)
        if (c.path != kScalarOnly)
            CheckCase(c, true);
}

// Where both alphas are 0 the destination takes x1 converted to its type,
// complemented around the conversion for ink planes.
TEST(BlendModeValues, TransparentPixelTakesConvertedBackdrop)
{
    // Here only the destination and backdrop types vary; the layer stays 8-bit, since with both
    // alphas at 0 it must have no influence on the result.
    struct Row
    {
        // td is the destination's type and tx the type of x1, in the same -1, -2, -3 codes as the
        // table above.
        int td, tx;
        double x1;
        bool inverted;
        double expected;
    };
    // The 16 to 8 bit rows pin where the conversion steps: 129 still gives 0 and 130 gives 1. That
    // step is not symmetric, so the flag matters: 128 gives 0 plain, but inverted it is 65535 -
    // 128 = 65407, which converts to 254, and 255 - 254 = 1. Widening is exact, 200 * 257 = 51400.
    // Float input is clamped, so 1.7 gives 255 and -0.3 gives 0. With equal types the two
    // complements cancel.
    const Row rows[] = {
        {-2, -1, 200, false, 51400}, {-1, -2, 32896, false, 128}, {-1, -2, 128, false, 0},
        {-1, -2, 128, true, 1},      {-1, -2, 129, false, 0},     {-1, -2, 130, false, 1},
        {-1, -2, 65535, false, 255}, {-3, -1, 255, false, 1.0},   {-1, -3, 0.5, false, 128},
        {-1, -3, 1.7, false, 255},   {-1, -3, -0.3, false, 0},    {-2, -3, 2.0, false, 65535},
        {-1, -1, 77, true, 77},      {-2, -2, 1234, true, 1234},
    };
    for (bool sse : {false, true}) {
        for (const Row& r : rows) {
            for (const ModeInfo& m : AllModes()) {
                const int types[4] = {r.td, r.tx, -1, -1};
                // The layer value 200 is there to be noticed: if it leaked into the result through
                // a zero weight or a division by zero alpha, the comparison below would fail.
                const double got = BlendOne(m, types, Pixel{r.x1, 0, 200, 0}, RunOptions{1.0f, r.inverted, sse});
                EXPECT_EQ(float(got), float(r.expected))
                    << m.name << " dst " << r.td << " x1 type " << r.tx << " x1 " << r.x1 << (sse ? " SSE" : " scalar");
            }
        }
    }
}

// Float samples outside 0..1 never wrap when the result goes into an
// integer destination: the numerator can drop below 0 or exceed the output
// alpha, the store clamps.
TEST(BlendModeValues, OutOfRangeFloatsClampIntoIntegers)
{
    // Both runs of a pair use the same path, since the NaN outcome and the rounding of ties may
    // differ between scalar and SSE.
    for (bool sse : {false, true}) {
        for (const ModeInfo& m : AllModes()) {
            // The values lie on both sides of 0..1, so that blends which divide or multiply by the
            // layer leave the range in either direction.
            for (double x2 : {-3.0, -0.5, 1.5, 40.0}) {
                for (double x1 : {-2.0, 0.3, 3.0}) {
                    const int types8[4] = {-1, -3, -3, -3};
                    const double v8 = BlendOne(m, types8, Pixel{x1, 1, x2, 1}, RunOptions{1.0f, false, sse});
                    // Same inputs with only the destination type changed. The float store keeps
                    // what the integer store has to clamp, which makes it the reference for the
                    // 8-bit run.
                    const int typesF[4] = {-3, -3, -3, -3};
                    const double vf = BlendOne(m, typesF, Pixel{x1, 1, x2, 1}, RunOptions{1.0f, false, sse});
                    // What the float destination got, clamped and rounded,
                    // is what the 8-bit one holds (NaN: 0 or 255 by path).
                    if (std::isnan(vf))
                        continue;
                    // A float result of 1.5 clamps to 1 and expects 255, one of -0.5 expects 0.
                    // The tolerance of 1 below allows for a tie or a last-bit difference in the
                    // store; a value that wrapped round would usually miss by far more.
                    const double expect = std::floor(std::min(std::max(vf, 0.0), 1.0) * 255.0 + 0.5);
                    EXPECT_NEAR(v8, expect, 1.0) << m.name << " x1 " << x1 << " x2 " << x2;
                }
            }
        }
    }
}

// Every mode, every pair of 8-bit colours (one row of 256 backdrop values
// per layer value), at one alpha pair, on the scalar loops or the kernels.
std::vector<uint8_t> Grid8(const ModeInfo& m, double a1v, double a2v, bool inverted, bool sse)
{
    // Declared before the op is made and alive until the return, so the creation of the op and the
    // ProcessTile calls both happen under the chosen level.
    SimdLevelFor level(sse);
    ProcessingPtr op = m.make(-1, -1, -1, -1, -1);
    // Set directly on the op before the first tile. Opacity is not touched here, so the grids use
    // the one the op starts with.
    op->invertedValues = inverted ? 1 : 0;
    // Indexed as out[x2 * 256 + x1]: the row is the layer value and the column the backdrop value.
    // The tests below rely on this order when they compute an index.
    std::vector<uint8_t> out(256 * 256);
    Buf d(-1, 4), x1(-1, 4), a1(-1, 4), x2(-1, 4), a2(-1, 4);
    // Backdrop and alphas are the same for all 256 rows and are filled once; only x2 changes from
    // row to row.
    for (int i = 0; i < 256; ++i) {
        x1.Set(i, i);
        a1.Set(i, a1v);
        a2.Set(i, a2v);
    }
    for (int y = 0; y < 256; ++y) {
        for (int i = 0; i < 256; ++i)
            x2.Set(i, y);
        // One call covers a row of 256 pixels, long enough for the row kernels to work on whole
        // blocks of 16 when sse is set.
        op->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{256, 1}, 0);
        // d is reused for the next layer value, so the row has to be copied out before the next
        // call.
        std::memcpy(&out[size_t(y) * 256], d.data(), 256);
    }
    return out;
}

// Under a transparent layer the result is the backdrop exactly, over a
// transparent backdrop the layer exactly, although both go through
// num / ao; and nothing ever exceeds the type's maximum.
TEST(BlendModeValues, TransparentSideGivesTheOtherColourExactly)
{
    for (bool sse : {false, true}) {
        for (const ModeInfo& m : AllModes()) {
            // Alpha 1 is the hardest of these: the colour is scaled by 1 / 255 and divided by it
            // again, and still has to round back to the same integer.
            for (double alpha : {1.0, 77.0, 200.0, 255.0}) {
                const std::vector<uint8_t> layerGone = Grid8(m, alpha, 0, false, sse);
                const std::vector<uint8_t> backdropGone = Grid8(m, 0, alpha, false, sse);
                for (int y = 0; y < 256; ++y)
                    for (int x = 0; x < 256; ++x) {
                        // ASSERT stops at the first wrong pixel; a broken mode would otherwise
                        // print up to 65536 messages for one grid.
                        ASSERT_EQ(layerGone[size_t(y) * 256 + x], x) << m.name << " a1 " << alpha << " x2 " << y;
                        ASSERT_EQ(backdropGone[size_t(y) * 256 + x], y) << m.name << " a2 " << alpha << " x1 " << x;
                    }
            }
        }
    }
    // 16-bit, a sweep of values.
    for (const ModeInfo& m : AllModes()) {
        // A full grid of 16-bit pairs would be 2^32 pixels, so only the ends, their neighbours and
        // two inner values are tried.
        const int types[4] = {-2, -2, -2, -2};
        for (double v : {0.0, 1.0, 12345.0, 32768.0, 65534.0, 65535.0}) {
            // 777 sits on the transparent side in both calls, so any trace of it in the result
            // shows up as a mismatch with v.
            EXPECT_EQ(BlendOne(m, types, Pixel{v, 40000, 777, 0}), v) << m.name;
            EXPECT_EQ(BlendOne(m, types, Pixel{777, 0, v, 40000}), v) << m.name;
        }
    }
}

// Overlay, Hard Light, Linear Light and Pin Light are symmetric under
// complementing both colours and the result: the ink-plane flag changes no
// opaque 8-bit result. Hard Mix differs on the line x1 + x2 = 255 only.
TEST(BlendModeValues, InvertedSymmetricModes)
{
    for (bool sse : {false, true}) {
        for (const char* name : {"overlay", "hard_light", "linear_light", "pin_light"}) {
            const ModeInfo& m = Mode(name);
            // The whole grids are compared at once. Overlay of 200 with 60 shows the symmetry: the
            // complements 55 and 195 give 2 * 55 * 195 / 255 = 84.1, and 255 - 84.1 rounds to 171,
            // the same as the plain result.
            EXPECT_EQ(Grid8(m, 255, 255, false, sse), Grid8(m, 255, 255, true, sse)) << name;
        }
        const std::vector<uint8_t> plain = Grid8(Mode("hard_mix"), 255, 255, false, sse);
        const std::vector<uint8_t> ink = Grid8(Mode("hard_mix"), 255, 255, true, sse);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // Off the line the flag has no effect: 200 + 60 exceeds 255 and gives 255, while
                // the complements 55 + 195 fall short, give 0 and are complemented to 255. On the
                // line the complements lie on it too. The pair (1, 254) gives 255 plain, and its
                // complement (254, 1) also gives 255, which turns into 0.
                if (x + y != 255) {
                    ASSERT_EQ(plain[size_t(y) * 256 + x], ink[size_t(y) * 256 + x]) << x << ", " << y;
                }
            }
        }
    }
}

// Hard Mix on the line x1 + x2 = max decides by the single-precision
// 1 - Cb: 17 of the 256 8-bit pairs give 0 ((0, 255) and the even x1 from 64
// to 94), and 13367 of the 65536 16-bit pairs give 1.
TEST(BlendModeValues, HardMixOnTheLine)
{
    const std::vector<uint8_t> grid = Grid8(Mode("hard_mix"), 255, 255, false, false);
    std::vector<int> zeros;
    for (int x = 0; x < 256; ++x) {
        // Row 255 - x and column x, so the two colours add up to exactly 255.
        const uint8_t v = grid[size_t(255 - x) * 256 + x];
        ASSERT_TRUE(v == 0 || v == 255);
        if (v == 0)
            zeros.push_back(x);
    }
    // The start value 0 and the 16 even numbers from 64 to 94 make the 17 pairs. x is pushed in
    // rising order above, so the vectors can be compared directly.
    std::vector<int> expected = {0};
    for (int x = 64; x <= 94; x += 2)
        expected.push_back(x);
    EXPECT_EQ(zeros, expected);

    // Selects the scalar loops for the 16-bit half as well, matching the grid above; the counts
    // are not checked for the kernels here.
    SimdLevelFor level(false);
    ProcessingPtr op = MakeProcessing_hard_mix(-2, -2, -2, -2, -2);
    int ones = 0;
    Buf d(-2, 64), x1(-2, 64), a1(-2, 64), x2(-2, 64), a2(-2, 64);
    for (int i = 0; i < 4096; ++i) {
        a1.Set(i, 65535);
        a2.Set(i, 65535);
    }
    // 16 tiles of 4096 pixels cover all 65536 backdrop values once. The alphas were filled before
    // the loop and stay as they are.
    for (int base = 0; base < 65536; base += 4096) {
        for (int i = 0; i < 4096; ++i) {
            x1.Set(i, base + i);
            // The exact complement of x1, which keeps each pair on the line.
            x2.Set(i, 65535 - (base + i));
        }
        op->ProcessTile(d.data(), x1.data(), a1.data(), x2.data(), a2.data(), PieceSize{4096, 1}, 0);
        for (int i = 0; i < 4096; ++i)
            ones += d.Get(i) == 65535 ? 1 : 0;
    }
    // In exact arithmetic all these pairs are ties and would fall to the same side, so the count
    // comes from single-precision rounding alone. Rewriting the comparison in a form that is equal
    // on paper, or in another precision, is likely to change it.
    EXPECT_EQ(ones, 13367);
}

} // namespace
