// The SSE row kernels of the pixel operations against the scalar loops:
// every operation, mode and type combination over random tiles (floats
// outside 0..1, NaN, infinities and -0 included), on pieces of the widths
// the kernels take, must give the same bytes.
#include "OpsTestUtil.h"

#include "datastorage/Simd.h"
#include "datastorage/kernels/NormalBlendAvx2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace Zorpa::DataStorage;
using namespace OpsTest;

namespace {

// How to put an object into one of its modes before ProcessTile: a call of
// ClassifyUniform with chosen value pointers (null: not uniform). The
// sources named in `uniformSources` are filled with their uniform value.
struct ModeSetup
{
    const char* name;
    float opacity;
    std::function<void(BaseDataProcessing&, const std::vector<const void*>&)> classify;
    std::vector<int> uniformSources; // 0-based source indices made uniform
};

struct OpSpec
{
    const char* name;
    int arity;                                                  // sources
    std::function<ProcessingPtr(const std::vector<int>&)> make; // types: dst, sources
    std::vector<ModeSetup> modes;
};

void Process(BaseDataProcessing& op, void* d, const std::vector<const void*>& s, PieceSize size)
{
    switch (s.size()) {
    case 2: op.ProcessTile(d, s[0], s[1], size, 0); break;
    case 3: op.ProcessTile(d, s[0], s[1], s[2], size, 0); break;
    default: op.ProcessTile(d, s[0], s[1], s[2], s[3], size, 0); break;
    }
}

void NoClassify(BaseDataProcessing&, const std::vector<const void*>&) {}

const std::vector<OpSpec>& Specs()
{
    static const std::vector<OpSpec> specs = {
        {"mul",
         2,
         [](const std::vector<int>& t) { return MakeProcessing_mul(t[0], t[1], t[2]); },
         {{"plain", 1.0f, NoClassify, {}}}},
        {"invert_mul",
         2,
         [](const std::vector<int>& t) { return MakeProcessing_invert_mul(t[0], t[1], t[2]); },
         {{"plain", 1.0f, NoClassify, {}}}},
        {"alpha_blend",
         2,
         [](const std::vector<int>& t) { return MakeProcessing_alpha_blend(t[0], t[1], t[2]); },
         {
             {"general", 0.37f, NoClassify, {}},
             {"full",
              1.0f,
              [](BaseDataProcessing& op, const std::vector<const void*>&) { op.ClassifyUniform(nullptr, nullptr); },
              {}},
             // mode 1: x2 uniform, neither zero nor full
             {"uniform x2",
              0.61f,
              [](BaseDataProcessing& op, const std::vector<const void*>& u) { op.ClassifyUniform(nullptr, u[1]); },
              {1}},
             // mode 4: zero background
             {"zero bg",
              0.61f,
              [](BaseDataProcessing& op, const std::vector<const void*>& u) { op.ClassifyUniform(u[0], nullptr); },
              {0}},
         }},
        {"mul3",
         3,
         [](const std::vector<int>& t) { return MakeProcessing_mul3(t[0], t[1], t[2], t[3]); },
         {{"plain", 1.0f, NoClassify, {}}}},
        {"ipol3",
         3,
         [](const std::vector<int>& t) { return MakeProcessing_ipol3(t[0], t[1], t[2], t[3]); },
         {
             {"general", 0.43f, NoClassify, {}},
             {"full",
              1.0f,
              [](BaseDataProcessing& op, const std::vector<const void*>&) {
                  op.ClassifyUniform(nullptr, nullptr, nullptr);
              },
              {}},
             {"uniform t",
              0.71f,
              [](BaseDataProcessing& op, const std::vector<const void*>& u) {
                  op.ClassifyUniform(nullptr, nullptr, u[2]);
              },
              {2}},
         }},
        {"blend",
         4,
         [](const std::vector<int>& t) { return MakeProcessing_blend(t[0], t[1], t[1], t[2], t[3]); },
         {
             {"general", 0.43f, NoClassify, {}},
             {"full",
              1.0f,
              [](BaseDataProcessing& op, const std::vector<const void*>&) {
                  op.ClassifyUniform(nullptr, nullptr, nullptr, nullptr);
              },
              {}},
             {"uniform a2",
              0.71f,
              [](BaseDataProcessing& op, const std::vector<const void*>& u) {
                  op.ClassifyUniform(nullptr, nullptr, nullptr, u[3]);
              },
              {3}},
             {"opaque full",
              1.0f,
              [](BaseDataProcessing& op, const std::vector<const void*>& u) {
                  op.ClassifyUniform(nullptr, u[1], nullptr, nullptr);
              },
              {1}},
             {"opaque uniform a2",
              0.71f,
              [](BaseDataProcessing& op, const std::vector<const void*>& u) {
                  op.ClassifyUniform(nullptr, u[1], nullptr, u[3]);
              },
              {1, 3}},
             {"opaque half",
              0.43f,
              [](BaseDataProcessing& op, const std::vector<const void*>& u) {
                  op.ClassifyUniform(nullptr, u[1], nullptr, nullptr);
              },
              {1}},
         }},
    };
    return specs;
}

// The uniform value a mode needs of source i: mid-scale, except an opaque
// backdrop alpha (blend source 1) at full scale and a zero background
// (alpha_blend source 0) at zero.
double UniformValue(const OpSpec& spec, const ModeSetup& mode, int i, int type)
{
    const std::string n = spec.name, m = mode.name;
    if (n == "blend" && i == 1 && m.rfind("opaque", 0) == 0)
        return Scale(type);
    if (n == "alpha_blend" && i == 0)
        return 0;
    return type == -3 ? 0.3 : type == -2 ? 19661 : 77;
}

void ForEachCombination(int count, const std::function<void(const std::vector<int>&)>& fn)
{
    std::vector<int> t(size_t(count), 0);
    const int total = int(std::pow(3, count));
    for (int n = 0; n < total; ++n) {
        int k = n;
        for (int i = 0; i < count; ++i, k /= 3)
            t[size_t(i)] = kTypes[k % 3];
        fn(t);
    }
}

} // namespace

TEST(OpsSse, KernelsMatchScalarLoopsForEveryModeAndTypeCombination)
{
    {
        ScopedSimdLevel probe(kSimdSse41);
        ASSERT_GE(GetSimdLevel(), int(kSimdSse41)) << "processor without SSE4.1: the kernels cannot be checked";
    }
    std::mt19937 rng(1234);
    const PieceSize sizes[] = {{64 * 64, 1}, {16, 7}, {48, 3}, {32, 64}};
    int checked = 0;
    for (const OpSpec& spec : Specs()) {
        // blend: types of dst, x1/a1, x2, a2 -> 4 varying positions.
        const int positions = spec.name == std::string("blend") ? 4 : spec.arity + 1;
        ForEachCombination(positions, [&](const std::vector<int>& t) {
            std::vector<int> srcTypes;
            if (spec.name == std::string("blend"))
                srcTypes = {t[1], t[1], t[2], t[3]};
            else
                srcTypes.assign(t.begin() + 1, t.end());
            for (const ModeSetup& mode : spec.modes) {
                std::vector<TileBuf> src;
                for (int type : srcTypes) {
                    src.emplace_back(type);
                    FillRandom(src.back(), rng, true);
                }
                std::vector<const void*> uniformPtrs(src.size(), nullptr);
                for (int i : mode.uniformSources) {
                    src[size_t(i)].fill(UniformValue(spec, mode, i, srcTypes[size_t(i)]));
                    uniformPtrs[size_t(i)] = src[size_t(i)].at(0);
                }
                std::vector<const void*> ptrs;
                for (const TileBuf& b : src)
                    ptrs.push_back(b.at(0));
                for (const PieceSize& size : sizes) {
                    // Four-lane rows, eight lanes where a kernel has an
                    // AVX2 form, then the processor's own level.
                    for (int vectorLevel : {int(kSimdSse41), int(kSimdAvx2), DetectSimdLevel()}) {
                        TileBuf outScalar(t[0]), outSse(t[0]);
                        for (int level : {int(kSimdNone), vectorLevel}) {
                            ScopedSimdLevel s(level);
                            ProcessingPtr op = spec.make(t);
                            op->SetOpacity(mode.opacity);
                            mode.classify(*op, uniformPtrs);
                            Process(*op, (level ? outSse : outScalar).at(0), ptrs, size);
                        }
                        if (outScalar.bytes != outSse.bytes) {
                            int first = 0;
                            while (std::memcmp(outScalar.at(first), outSse.at(first), size_t(ElemSize(t[0]))) == 0)
                                ++first;
                            std::string in;
                            for (const TileBuf& b : src)
                                in += " " + std::to_string(b.get(first));
                            ADD_FAILURE() << spec.name << " " << mode.name << " types " << t[0] << " " << t[1] << " "
                                          << t[2] << " width " << size.width << " element " << first << ": scalar "
                                          << outScalar.get(first) << " sse " << outSse.get(first) << " level "
                                          << vectorLevel << " inputs" << in;
                            return;
                        }
                        ++checked;
                    }
                }
            }
        });
    }
    EXPECT_GT(checked, 1000);
}

TEST(OpsSse, NarrowAndOddPiecesStayScalarAndWriteOnlyThePiece)
{
    // A piece of width 24 cannot take the 16-element kernels; either way only
    // the piece's elements may change.
    for (int level : {int(kSimdNone), int(kSimdSse41)}) {
        ScopedSimdLevel s(level);
        for (int width : {1, 15, 16, 17, 24, 63}) {
            TileBuf a(-1), b(-1), d(-1);
            a.fill(200);
            b.fill(100);
            d.fill(9);
            ProcessingPtr op = MakeProcessing_mul(-1, -1, -1);
            op->ProcessTile(d.at(0), a.at(0), b.at(0), PieceSize{width, 3}, 0);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    const bool inside = y < 3 && x < width;
                    ASSERT_EQ(d.get(y * 64 + x), inside ? 78 : 9) << width << " " << x << "," << y;
                }
        }
    }
}

// The drivers run an operation in place when its first source is the
// destination channel (a blend whose backdrop is the target): both paths
// must give what they give into a separate destination. Whole blocks of
// zeros in the other sources reach the kernels' special lanes (the blend's
// empty result, where both alphas are 0, keeps the backdrop colour).
TEST(OpsSse, KernelsRunInPlaceOverTheirFirstSource)
{
    std::mt19937 rng(4321);
    const PieceSize sizes[] = {{64 * 64, 1}, {16, 7}, {32, 64}};
    int checked = 0;
    for (const OpSpec& spec : Specs()) {
        const bool blend = spec.name == std::string("blend");
        const int positions = blend ? 4 : spec.arity + 1;
        ForEachCombination(positions, [&](const std::vector<int>& t) {
            if (t[0] != t[1])
                return; // in place needs the destination's type in source 0
            std::vector<int> srcTypes;
            if (blend)
                srcTypes = {t[1], t[1], t[2], t[3]};
            else
                srcTypes.assign(t.begin() + 1, t.end());
            for (const ModeSetup& mode : spec.modes) {
                if (std::find(mode.uniformSources.begin(), mode.uniformSources.end(), 0) != mode.uniformSources.end())
                    continue;
                std::vector<TileBuf> src;
                for (size_t i = 0; i < srcTypes.size(); ++i) {
                    src.emplace_back(srcTypes[i]);
                    FillRandom(src.back(), rng, true);
                    for (int e = 0; e < 4096 && i > 0; ++e)
                        if ((e / 16) % 7 == 3)
                            src.back().set(e, 0);
                }
                std::vector<const void*> uniformPtrs(src.size(), nullptr);
                for (int i : mode.uniformSources) {
                    src[size_t(i)].fill(UniformValue(spec, mode, i, srcTypes[size_t(i)]));
                    uniformPtrs[size_t(i)] = src[size_t(i)].at(0);
                }
                for (const PieceSize& size : sizes) {
                    for (int level : {int(kSimdNone), int(kSimdSse41), DetectSimdLevel()}) {
                        ScopedSimdLevel s(level);
                        TileBuf apart(t[0]);
                        std::vector<TileBuf> in(src);
                        std::vector<const void*> ptrs;
                        for (const TileBuf& b : in)
                            ptrs.push_back(b.at(0));
                        for (TileBuf* d : {&apart, &in[0]}) {
                            ProcessingPtr op = spec.make(t);
                            op->SetOpacity(mode.opacity);
                            mode.classify(*op, uniformPtrs);
                            Process(*op, d->at(0), ptrs, size);
                        }
                        for (int y = 0; y < size.rows; ++y)
                            for (int x = 0; x < size.width; ++x) {
                                const int e = y * 64 + x;
                                if (std::memcmp(apart.at(e), in[0].at(e), size_t(ElemSize(t[0]))) != 0) {
                                    ADD_FAILURE()
                                        << spec.name << " " << mode.name << " types " << t[0] << " " << t[1] << " "
                                        << t[2] << " width " << size.width << " level " << level << " element " << e
                                        << ": apart " << apart.get(e) << " in place " << in[0].get(e);
                                    return;
                                }
                            }
                        ++checked;
                    }
                }
            }
        });
    }
    EXPECT_GT(checked, 100);
}

namespace {

void CheckEightBitInterpolation(int level, PieceSize size)
{
    TileBuf x1(-1), x2(-1), t(-1), scalar(-1), vector(-1);
    for (const int o : {1, 77, 200, 254}) {
        ProcessingPtr ops[2];
        for (int k = 0; k < 2; ++k) {
            ops[k] = MakeProcessing_ipol3(-1, -1, -1, -1);
            ops[k]->SetOpacity(float(o) / 255.0f);
        }
        // Tile n holds x1 = n / 16 and t from (n % 16) * 16 to that + 15, each
        // with every x2.
        for (int e = 0; e < 4096; ++e)
            x2.bytes[size_t(e)] = uint8_t(e % 256);
        for (int n = 0; n < 256 * 16; ++n) {
            std::memset(x1.at(0), n / 16, 4096);
            for (int e = 0; e < 4096; ++e)
                t.bytes[size_t(e)] = uint8_t((n % 16) * 16 + e / 256);
            const bool inPlace = o == 254;
            for (int k = 0; k < 2; ++k) {
                ScopedSimdLevel s(k == 0 ? int(kSimdNone) : level);
                TileBuf& d = k == 0 ? scalar : vector;
                if (inPlace)
                    d.bytes = x1.bytes;
                ops[k]->ProcessTile(d.at(0), inPlace ? d.at(0) : x1.at(0), x2.at(0), t.at(0), size, 0);
            }
            if (scalar.bytes != vector.bytes) {
                int e = 0;
                while (scalar.get(e) == vector.get(e))
                    ++e;
                FAIL() << "opacity " << o << " x1 " << x1.get(e) << " x2 " << x2.get(e) << " t " << t.get(e)
                       << ": scalar " << scalar.get(e) << " vector " << vector.get(e) << " level " << level << " width "
                       << size.width;
            }
        }
    }
}

} // namespace

// The scaled interpolation of 8-bit samples, d = lerp(x1, x2, o * t), runs
// on sixteen 16-bit lanes with AVX2 and thirty-two with AVX-512 (sixteen
// for the rest of a row): against the scalar loop for every (x1, x2, t) of
// 8-bit samples at opacities across the scale, in place over x1 for the
// last one; on AVX-512 also in pieces 48 wide.
// The normal blend of 8-bit samples (the layers and shapes of an 8-bit
// document) at every vector level stores the scalar loop's bytes, also
// where both alphas are zero and the backdrop's colour is kept as it is:
// runs where both, one or neither of the alphas are zero, under a layer
// alpha of its own for each element and one for the whole piece, into a
// destination apart and in place over the backdrop.
TEST(OpsSse, EightBitNormalBlendKeepsTheBackdropWhereBothAlphasAreZero)
{
    std::mt19937 rng(2027);
    TileBuf x1(-1), a1(-1), x2(-1), a2(-1);
    for (TileBuf* b : {&x1, &a1, &x2, &a2})
        FillRandom(*b, rng, false);
    for (int e = 0; e < 4096; ++e) {
        const int run = (e / 8) % 5;
        if (run == 1 || run == 2)
            a1.set(e, 0);
        if (run == 1 || run == 3)
            a2.set(e, 0);
        if (x1.get(e) == 0)
            x1.set(e, 1 + e % 200); // a kept backdrop shows as itself
    }
    const int detected = DetectSimdLevel();
    int compared = 0;
    for (const float opacity : {1.0f, 0.43f, 0.02f})
        for (const bool uniformAlpha : {false, true})
            for (const bool inPlace : {false, true}) {
                SCOPED_TRACE(std::string("opacity ") + std::to_string(opacity) +
                             (uniformAlpha ? ", one layer alpha" : ", a layer alpha an element") +
                             (inPlace ? ", in place" : ""));
                TileBuf layerAlpha = a2;
                if (uniformAlpha)
                    layerAlpha.fill(90);
                std::vector<uint8_t> scalar;
                for (const int level : {int(kSimdNone), int(kSimdSse41), int(kSimdAvx2), detected}) {
                    if (level > detected)
                        continue;
                    ScopedSimdLevel scoped(level);
                    ProcessingPtr op = MakeProcessing_blend(-1, -1, -1, -1, -1);
                    op->SetOpacity(opacity);
                    op->ClassifyUniform(nullptr, nullptr, nullptr, uniformAlpha ? layerAlpha.at(0) : nullptr);
                    TileBuf out = inPlace ? x1 : TileBuf(-1);
                    op->ProcessTile(out.at(0), inPlace ? out.at(0) : x1.at(0), a1.at(0), x2.at(0), layerAlpha.at(0),
                                    PieceSize{64, 64}, 0);
                    const std::vector<uint8_t> got(out.bytes.begin(), out.bytes.begin() + 4096);
                    if (level == kSimdNone) {
                        scalar = got;
                        for (int e = 0; e < 4096; ++e)
                            if ((e / 8) % 5 == 1 && !uniformAlpha)
                                ASSERT_EQ(int(got[size_t(e)]), int(x1.get(e))) << "the backdrop is not kept at " << e;
                        continue;
                    }
                    for (int e = 0; e < 4096; ++e)
                        ASSERT_EQ(int(got[size_t(e)]), int(scalar[size_t(e)])) << "level " << level << " element " << e;
                    ++compared;
                }
            }
    EXPECT_GT(compared, 0) << "no vector level to compare";
}

// Widths of the one-pass rows and the count of rows laid: whole runs of
// sixteen lanes and a row's last lanes, and rows of at most four or eight
// samples (taken several rows to a run), over every row and over a count of
// rows that leaves the last run short.
const std::pair<int, int> kWidthsAndRows[] = {{64, 64}, {48, 64}, {23, 64}, {8, 64}, {7, 63},
                                              {5, 64},  {4, 61},  {3, 64},  {2, 2},  {1, 64}};

// One colour laid in one pass over 8-bit red, green, blue and alpha rows
// gives the bytes of the normal blend of each colour row (the colour's
// sample throughout as x2, the cover as a2) followed by the alpha blend of
// the alpha row with the cover: at opacities whose 8-bit value is full
// while the float is not, over a backdrop and a cover with zeros and with
// runs that repeat (the kernel takes the results of a repeated run again),
// at widths with and without a tail of fewer than sixteen lanes and at
// widths of a few samples (several rows to a run, the last run short), from
// a cover whose rows lie apart by more than the tile's; the columns past
// the width and the rows past the count are left as they are.
TEST(OpsSse, OneColourInOnePassEqualsTheBlendOfEachRow)
{
    ASSERT_GE(DetectSimdLevel(), int(kSimdAvx2)) << "processor without AVX2: the one-pass rows cannot be checked";
    std::mt19937 rng(404);
    TileBuf rgba[4] = {TileBuf(-1), TileBuf(-1), TileBuf(-1), TileBuf(-1)};
    for (TileBuf& b : rgba)
        FillRandom(b, rng, false);
    constexpr size_t kCoverStride = 80;
    std::vector<uint8_t> cover(kCoverStride * 64);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const size_t e = size_t(y) * 64 + size_t(x);
            uint8_t& c = cover[size_t(y) * kCoverStride + size_t(x)];
            if (y < 24) {
                // rows of one value (repeated runs), canvas and cover alike;
                // then a canvas of one value under a cover that changes
                // from one run of sixteen to the next
                c = uint8_t(y < 16 ? y * 17 : (x / 16) * 50 + y);
                for (int k = 0; k < 4; ++k)
                    rgba[k].set(int(e), k == 3 ? 128 + y : 40 * k + y);
            } else if (y < 32) {
                // a canvas of one value over these rows under a cover of
                // another value in each row
                c = uint8_t(y * 9);
                for (int k = 0; k < 4; ++k)
                    rgba[k].set(int(e), k == 3 ? 170 : 30 * k + 5);
            } else {
                c = (x + y) % 7 == 0 ? 0 : uint8_t(byte(rng));
                if ((x * y) % 11 == 0)
                    rgba[3].set(int(e), 0);
            }
        }
    const uint8_t colour[3] = {200, 7, 93};
    for (const float opacity : {1.0f, 0.999f, 0.43f, 0.02f})
        for (const auto& [width, rowCount] : kWidthsAndRows)
            for (const bool withAlpha : {true, false}) {
                SCOPED_TRACE("opacity " + std::to_string(opacity) + ", width " + std::to_string(width) + ", rows " +
                             std::to_string(rowCount) + (withAlpha ? "" : ", colour alone"));
                // The compositor's kernels over the whole tile.
                TileBuf want[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
                TileBuf a2(-1), x2(-1);
                for (int e = 0; e < 4096; ++e)
                    a2.set(e, cover[size_t(e / 64) * kCoverStride + size_t(e % 64)]);
                for (int c = 0; c < 3; ++c) {
                    x2.fill(colour[c]);
                    ProcessingPtr op = MakeProcessing_blend(-1, -1, -1, -1, -1);
                    op->SetOpacity(opacity);
                    ASSERT_EQ(op->ClassifyUniform(nullptr, nullptr, nullptr, nullptr), int(kClassifyCompute));
                    op->ProcessTile(want[c].at(0), want[c].at(0), rgba[3].at(0), x2.at(0), a2.at(0), PieceSize{64, 64},
                                    0);
                }
                if (withAlpha) {
                    ProcessingPtr op = MakeProcessing_alpha_blend(-1, -1, -1);
                    op->SetOpacity(opacity);
                    ASSERT_EQ(op->ClassifyUniform(nullptr, nullptr), int(kClassifyCompute));
                    op->ProcessTile(want[3].at(0), want[3].at(0), a2.at(0), PieceSize{64, 64}, 0);
                }
                TileBuf got[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
                uint8_t* rows[4] = {got[0].bytes.data(), got[1].bytes.data(), got[2].bytes.data(), got[3].bytes.data()};
                const uint8_t o = OpacityIn<uint8_t>(opacity);
                Detail::Avx2NormalBlendOneColourRows8(width, rowCount, o == 255 ? 1.0f : ClampOpacity(opacity),
                                                      ClampOpacity(opacity), colour, rows, cover.data(), kCoverStride,
                                                      withAlpha);
                for (int k = 0; k < 4; ++k)
                    for (int e = 0; e < 4096; ++e) {
                        const bool laid = e % 64 < width && e / 64 < rowCount && (k < 3 || withAlpha);
                        ASSERT_EQ(int(got[k].get(e)), int(laid ? want[k].get(e) : rgba[k].get(e)))
                            << "channel " << k << " element " << e << (laid ? "" : " (not laid)");
                    }
            }
}

// Over an opaque backdrop the one-colour rows give the normal blend's
// bytes for every backdrop sample and cover value, at 8-bit opacities from
// none to full and colours at both ends of the scale, also in a row's last
// lanes; the alpha row and the columns past the width stay as they are.
TEST(OpsSse, OneColourOverAnOpaqueBackdropEqualsTheBlendForEverySample)
{
    ASSERT_GE(DetectSimdLevel(), int(kSimdAvx2)) << "processor without AVX2: the one-pass rows cannot be checked";
    TileBuf opaque(-1), cover(-1), x2(-1);
    opaque.fill(255);
    uint8_t full = 255;
    for (const int o : {255, 254, 128, 77, 1, 0})
        for (const uint8_t colour : {uint8_t(0), uint8_t(1), uint8_t(127), uint8_t(254), uint8_t(255)})
            for (const int width : {64, 23, 7, 3}) {
                SCOPED_TRACE("opacity " + std::to_string(o) + "/255, colour " + std::to_string(colour) + ", width " +
                             std::to_string(width));
                // Tile n: every backdrop sample under covers n * 16 to n * 16 + 15.
                for (int n = 0; n < 16; ++n) {
                    TileBuf x1(-1);
                    for (int e = 0; e < 4096; ++e) {
                        x1.set(e, e % 256);
                        cover.set(e, n * 16 + e / 256);
                    }
                    x2.fill(colour);
                    TileBuf want = x1;
                    ProcessingPtr op = MakeProcessing_blend(-1, -1, -1, -1, -1);
                    op->SetOpacity(float(o) / 255.0f);
                    if (op->ClassifyUniform(nullptr, &full, nullptr, nullptr) == kClassifyCompute)
                        op->ProcessTile(want.at(0), x1.at(0), opaque.at(0), x2.at(0), cover.at(0), PieceSize{64, 64},
                                        0);
                    TileBuf got[3] = {x1, x1, x1};
                    uint8_t* rows[3] = {got[0].bytes.data(), got[1].bytes.data(), got[2].bytes.data()};
                    const uint8_t colours[3] = {colour, colour, colour};
                    Detail::Avx2LerpOneColourRows8(width, 64, OpacityIn<uint8_t>(float(o) / 255.0f), colours, rows,
                                                   cover.bytes.data(), 64);
                    for (int k = 0; k < 3; ++k)
                        for (int e = 0; e < 4096; ++e)
                            ASSERT_EQ(int(got[k].get(e)), int(e % 64 < width ? want.get(e) : x1.get(e)))
                                << "row " << k << " element " << e << ": backdrop " << x1.get(e) << ", cover "
                                << cover.get(e);
                }
            }
}

// Painted B, G, R, A pixels laid in one pass give the bytes of the
// normal blend of each colour row (the pixels' own channel as x2, their
// alpha as a2) and the alpha blend of the alpha row, over a backdrop with
// an alpha of its own and over an opaque one (the interpolation of the
// colour rows alone): pixels with zero alpha and runs that repeat, rows of
// pixels further apart than the tile's, widths with and without a row's
// last lanes and of a few samples; the columns past the width and the rows
// past the count are left as they are.
TEST(OpsSse, PixelsInOnePassEqualTheBlendOfEachRow)
{
    ASSERT_GE(DetectSimdLevel(), int(kSimdAvx2)) << "processor without AVX2: the one-pass rows cannot be checked";
    std::mt19937 rng(505);
    std::uniform_int_distribution<int> byte(0, 255);
    TileBuf rgba[4] = {TileBuf(-1), TileBuf(-1), TileBuf(-1), TileBuf(-1)};
    for (TileBuf& b : rgba)
        FillRandom(b, rng, false);
    constexpr size_t kStride = 80 * 4;
    std::vector<uint8_t> pixels(kStride * 64);
    TileBuf x2[3] = {TileBuf(-1), TileBuf(-1), TileBuf(-1)}, a2(-1);
    for (int e = 0; e < 4096; ++e) {
        const int x = e % 64, y = e / 64;
        uint8_t* p = &pixels[size_t(y) * kStride + size_t(x) * 4];
        for (int k = 0; k < 4; ++k)
            // rows of one pixel over a canvas of one value first, then
            // random pixels, some of them clear
            p[k] = y < 8 ? uint8_t(30 * k + y) : uint8_t(byte(rng));
        if (y < 8)
            for (int k = 0; k < 4; ++k)
                rgba[k].set(e, k == 3 ? 140 : 50 + k);
        else if ((x + 2 * y) % 9 == 0)
            p[3] = 0;
        x2[0].set(e, p[2]);
        x2[1].set(e, p[1]);
        x2[2].set(e, p[0]);
        a2.set(e, p[3]);
    }
    uint8_t full = 255;
    for (const bool opaque : {false, true})
        for (const float opacity : {1.0f, 0.999f, 0.43f, 0.02f})
            for (const auto& [width, rowCount] : kWidthsAndRows) {
                SCOPED_TRACE(std::string(opaque ? "opaque backdrop" : "backdrop of its own alpha") + ", opacity " +
                             std::to_string(opacity) + ", width " + std::to_string(width) + ", rows " +
                             std::to_string(rowCount));
                TileBuf start[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
                if (opaque)
                    start[3].fill(255);
                TileBuf want[4] = {start[0], start[1], start[2], start[3]};
                for (int c = 0; c < 3; ++c) {
                    ProcessingPtr op = MakeProcessing_blend(-1, -1, -1, -1, -1);
                    op->SetOpacity(opacity);
                    if (op->ClassifyUniform(nullptr, opaque ? &full : nullptr, nullptr, nullptr) == kClassifyCompute)
                        op->ProcessTile(want[c].at(0), want[c].at(0), start[3].at(0), x2[c].at(0), a2.at(0),
                                        PieceSize{64, 64}, 0);
                }
                ProcessingPtr alpha = MakeProcessing_alpha_blend(-1, -1, -1);
                alpha->SetOpacity(opacity);
                if (alpha->ClassifyUniform(opaque ? &full : nullptr, nullptr) == kClassifyCompute)
                    alpha->ProcessTile(want[3].at(0), want[3].at(0), a2.at(0), PieceSize{64, 64}, 0);
                TileBuf got[4] = {start[0], start[1], start[2], start[3]};
                uint8_t* rows[4] = {got[0].bytes.data(), got[1].bytes.data(), got[2].bytes.data(), got[3].bytes.data()};
                const uint8_t o = OpacityIn<uint8_t>(opacity);
                if (opaque)
                    Detail::Avx2LerpPixelRows8(width, rowCount, o, rows, pixels.data(), kStride);
                else
                    Detail::Avx2NormalBlendPixelRows8(width, rowCount, o == 255 ? 1.0f : ClampOpacity(opacity),
                                                      ClampOpacity(opacity), rows, pixels.data(), kStride, true);
                for (int k = 0; k < 4; ++k)
                    for (int e = 0; e < 4096; ++e)
                        ASSERT_EQ(int(got[k].get(e)),
                                  int(e % 64 < width && e / 64 < rowCount ? want[k].get(e) : start[k].get(e)))
                            << "channel " << k << " element " << e;
            }
}

TEST(OpsSse, EightBitScaledInterpolationEqualsTheScalarLoopForEverySample)
{
    ASSERT_GE(DetectSimdLevel(), int(kSimdAvx2)) << "processor without AVX2: the 16-lane rows cannot be checked";
    for (const int level : {int(kSimdAvx2), int(kSimdAvx512)}) {
        if (level > DetectSimdLevel())
            continue;
        CheckEightBitInterpolation(level, PieceSize{64, 64});
        if (level == kSimdAvx512)
            CheckEightBitInterpolation(level, PieceSize{48, 64});
    }
}

namespace {

void CheckSixteenBitInterpolation(int level)
{
    std::vector<int> v = {0,     1,     2,     3,     127,   128,   255,   256,   257,  32766,
                          32767, 32768, 32769, 65278, 65279, 65280, 65533, 65534, 65535};
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> any(0, 65535);
    while (v.size() < 64)
        v.push_back(any(rng));
    TileBuf x1(-2), x2(-2), t(-2), scalar(-2), vector(-2);
    for (const float opacity : {1.0f / 65535.0f, 0.3f, 0.5f, 65534.0f / 65535.0f}) {
        // Tile n: x1 = v[n] with every (x2, t) pair.
        for (size_t n = 0; n < v.size(); ++n) {
            for (int e = 0; e < 4096; ++e) {
                x1.set(e, v[n]);
                x2.set(e, v[size_t(e) % 64]);
                t.set(e, v[size_t(e) / 64]);
            }
            for (int k = 0; k < 2; ++k) {
                ScopedSimdLevel s(k == 0 ? int(kSimdNone) : level);
                ProcessingPtr op = MakeProcessing_ipol3(-2, -2, -2, -2);
                op->SetOpacity(opacity);
                op->ProcessTile((k == 0 ? scalar : vector).at(0), x1.at(0), x2.at(0), t.at(0), PieceSize{64, 64}, 0);
            }
            for (int e = 0; e < 4096; ++e)
                ASSERT_EQ(scalar.get(e), vector.get(e)) << "level " << level << " opacity " << opacity << " x1 "
                                                        << x1.get(e) << " x2 " << x2.get(e) << " t " << t.get(e);
        }
    }
}

} // namespace

// The 16-bit scaled interpolation on four (SSE4.1), eight (AVX2) and
// sixteen lanes (AVX-512, where the processor has it)
// against the scalar loop over every (x1, x2, t) of 64 samples that hold
// the ends of the scale, its middle and random values, at opacities across
// the scale: the quotients by 65535 up to the largest sum, 65535 * 65535 +
// 32767.
TEST(OpsSse, SixteenBitScaledInterpolationEqualsTheScalarLoopAtTheEndsOfTheScale)
{
    ASSERT_GE(DetectSimdLevel(), int(kSimdAvx2)) << "processor without AVX2: the eight-lane rows cannot be checked";
    for (const int level : {int(kSimdSse41), int(kSimdAvx2), int(kSimdAvx512)})
        if (level <= DetectSimdLevel())
            CheckSixteenBitInterpolation(level);
}

// An 8-bit alpha union over a transparent background scales the layer alpha
// by the opacity, sixteen samples at a time in 16-bit lanes (SSE4.1) or 64
// at a time from a table of the opacity's products (AVX-512, with a masked
// step for the rest of a row 48 wide): against the scalar loop for every
// sample at every opacity step between the ends.
TEST(OpsSse, EightBitScaledAlphaEqualsTheScalarLoopForEverySampleAndOpacity)
{
    TileBuf zero(-1), b(-1);
    for (int e = 0; e < 4096; ++e)
        b.bytes[size_t(e)] = uint8_t(e % 256);
    for (const int level : {int(kSimdSse41), DetectSimdLevel()}) {
        for (const PieceSize size : {PieceSize{64, 64}, PieceSize{48, 64}}) {
            for (int o = 1; o < 255; ++o) {
                TileBuf scalar(-1), vector(-1);
                for (int k = 0; k < 2; ++k) {
                    ScopedSimdLevel s(k == 0 ? int(kSimdNone) : level);
                    ProcessingPtr op = MakeProcessing_alpha_blend(-1, -1, -1);
                    op->SetOpacity(float(o) / 255.0f);
                    op->ClassifyUniform(zero.at(0), nullptr); // a transparent background
                    op->ProcessTile((k == 0 ? scalar : vector).at(0), zero.at(0), b.at(0), size, 0);
                }
                for (int e = 0; e < 256; ++e)
                    ASSERT_EQ(scalar.get(e), vector.get(e))
                        << "level " << level << " width " << size.width << " opacity " << o << " alpha " << e;
                ASSERT_EQ(scalar.bytes, vector.bytes)
                    << "level " << level << " width " << size.width << " opacity " << o;
            }
        }
    }
}

// The 8-bit product of two channels, sixteen samples at a time in 16-bit
// lanes, against the scalar loop for every pair of samples.
TEST(OpsSse, EightBitProductEqualsTheScalarLoopForEveryPair)
{
    TileBuf a(-1), b(-1), scalar(-1), vector(-1);
    for (int half = 0; half < 16; ++half) {
        // Tile `half`: a = 16 * half + e / 256, b = e % 256.
        for (int e = 0; e < 4096; ++e) {
            a.bytes[size_t(e)] = uint8_t(16 * half + e / 256);
            b.bytes[size_t(e)] = uint8_t(e % 256);
        }
        for (int k = 0; k < 2; ++k) {
            ScopedSimdLevel s(k == 0 ? int(kSimdNone) : int(kSimdSse41));
            ProcessingPtr op = MakeProcessing_mul(-1, -1, -1);
            op->ProcessTile((k == 0 ? scalar : vector).at(0), a.at(0), b.at(0), PieceSize{64, 64}, 0);
        }
        ASSERT_EQ(scalar.bytes, vector.bytes) << "a from " << 16 * half;
    }
}
