// Lookup tables: interpolation against exact references, the stage pipeline
// and its Lab fix-ups, copies, grid sampling, node patching, reverse
// evaluation and the refusal of tables that would read past their arrays.
#include "cmm/ColorMath.h"
#include "cmm/LUT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Zorpa::CMM;

namespace {

// Fills every node with f(node inputs as 0..1) scaled to words.
void FillGrid(cLUT& t, const std::function<void(const double*, double*)>& f)
{
    // The caller must have sized t.nodes already, with at least 2 points per axis because of the
    // division by n - 1, and at most 16 channels on each side because of the stack arrays.
    const int n = t.gridParams.gridPoints, ni = t.inputChannels, no = t.outputChannels;
    size_t total = 1;
    for (int i = 0; i < ni; ++i)
        total *= size_t(n);
    for (size_t node = 0; node < total; ++node) {
        double in[16], out[16];
        size_t rest = node;
        // The node number is read as a base-n number whose lowest digit is the last input, so the
        // last input varies fastest. With n = 17 and three inputs, node 290 = 1 * 289 + 0 * 17 + 1
        // gives inputs 1/16, 0, 1/16.
        for (int i = ni - 1; i >= 0; --i) {
            in[i] = double(rest % size_t(n)) / (n - 1);
            rest /= size_t(n);
        }
        f(in, out);
        // The clamp keeps an f that strays outside 0..1 from wrapping when the result is narrowed
        // to 16 bits.
        for (int o = 0; o < no; ++o)
            t.nodes[node * size_t(no) + size_t(o)] = uint16_t(std::lround(std::clamp(out[o], 0.0, 1.0) * 65535));
    }
}

// An affine map with small positive weights: linear interpolation of any
// kind reproduces it up to rounding, and it stays inside 0..1.
void Affine(int ni, int no, const double* in, double* out)
{
    for (int o = 0; o < no; ++o) {
        double s = 0.05 * o;
        // The (i + o) % 3 pattern gives the outputs different weightings of the inputs, so
        // mixed-up channels show. With three inputs all at 1, output 3 is 0.15 + 0.3 * (1 + 0.5 +
        // 0.5) = 0.75. Staying below 1 matters because the clamp in FillGrid would otherwise bend
        // the map.
        for (int i = 0; i < ni; ++i)
            s += (0.9 / ni) * ((i + o) % 3 == 0 ? 1.0 : 0.5) * in[i];
        out[o] = s;
    }
}

} // namespace

TEST(CmmLut, EmptyAndIdentityTables)
{
    const cLUT empty;
    EXPECT_FALSE(empty.IsUsable());
    EXPECT_EQ(empty.tagType, IccSig("mft2"));
    EXPECT_EQ(empty.precision, 2u);
    // Zero grid points means no grid at all: the table has no stages, yet it is usable and passes
    // words straight through.
    cLUT id(0, 3, 3);
    ASSERT_TRUE(id.IsUsable());
    EXPECT_EQ(id.stageFlags, 0u);
    const uint16_t in[4] = {1, 0x8000, 0xFFFF, 9};
    uint16_t out[4] = {7, 7, 7, 7};
    id.Eval(in, out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 0x8000);
    EXPECT_EQ(out[2], 0xFFFF);
    // With more outputs than inputs the surplus output must be written as 0. Both in[3] = 9 and
    // the starting value 7 in out[3] would give away a stray copy or a skipped write.
    cLUT wide(0, 3, 4);
    wide.Eval(in, out);
    EXPECT_EQ(out[2], 0xFFFF);
    EXPECT_EQ(out[3], 0);
}

TEST(CmmLut, InterpolationReproducesAffineMapsForEveryInputCount)
{
    // Grid points shrink as inputs grow to keep the node count small: 3 points on 7 inputs is 2187
    // nodes, 2 points on 8 inputs is 256. Two inputs are absent because such a table is not
    // usable, and the tetrahedral choice is exercised with three inputs.
    struct Case
    {
        int points, inputs, outputs;
        bool tetrahedral;
    } cases[] = {{17, 1, 3, false}, {9, 3, 3, false}, {9, 3, 3, true},  {33, 3, 4, true}, {5, 4, 3, false},
                 {4, 5, 2, false},  {3, 6, 1, false}, {3, 7, 3, false}, {2, 8, 4, false}};
    for (const Case& c : cases) {
        cLUT t(c.points, c.inputs, c.outputs, c.tetrahedral);
        ASSERT_TRUE(t.IsUsable()) << c.inputs;
        FillGrid(t, [&](const double* in, double* out) { Affine(c.inputs, c.outputs, in, out); });
        // A fixed seed gives the same sequence on each run, so a failure can be repeated.
        uint32_t seed = 12345;
        for (int k = 0; k < 400; ++k) {
            uint16_t in[16];
            double din[16];
            for (int i = 0; i < c.inputs; ++i) {
                // Unsigned arithmetic wraps modulo 2^32 by definition. The upper 16 bits are taken
                // because the low bits of such a generator repeat after short periods.
                seed = seed * 1103515245u + 12345u;
                // The first two rounds pin the corners, all inputs at full scale and then all at
                // zero, where an index is most likely to run off the grid.
                in[i] = k == 0 ? 0xFFFF : k == 1 ? 0 : uint16_t(seed >> 16);
                din[i] = in[i] / 65535.0;
            }
            uint16_t out[16];
            double want[16];
            t.Eval(in, out);
            Affine(c.inputs, c.outputs, din, want);
            // Nodes and results are both rounded to whole words, so the allowance rises with the
            // input count, from 4 words for one input to 11 for eight.
            for (int o = 0; o < c.outputs; ++o)
                ASSERT_NEAR(out[o], want[o] * 65535, 3.0 + c.inputs) << c.inputs << " inputs, output " << o;
        }
    }
}

// Full scale has to map to grid index 32 with no fraction left over. Falling short would blend in
// the previous node and miss 0xFFFF. The power curve keeps 0 and 1 fixed, so both end values are
// known exactly whatever the curve does between them.
TEST(CmmLut, WhiteLandsExactlyOnTheLastNode)
{
    for (bool tet : {false, true}) {
        cLUT t(33, 3, 3, tet);
        FillGrid(t, [](const double* in, double* out) {
            for (int i = 0; i < 3; ++i)
                out[i] = std::pow(in[i], 1.7);
        });
        const uint16_t white[3] = {0xFFFF, 0xFFFF, 0xFFFF}, black[3] = {0, 0, 0};
        uint16_t out[3];
        t.Eval(white, out);
        EXPECT_EQ(out[0], 0xFFFF);
        EXPECT_EQ(out[2], 0xFFFF);
        t.Eval(black, out);
        EXPECT_EQ(out[1], 0);
    }
}

TEST(CmmLut, TetrahedralMatchesAFloatReferenceOnANonlinearGrid)
{
    cLUT t(17, 3, 3, true);
    auto f = [](const double* in, double* out) {
        // Products of two inputs make the cell corners disagree with a plane, so choosing the
        // wrong tetrahedron changes the result. An affine map could not show that.
        out[0] = in[0] * in[1];
        out[1] = std::sqrt(in[2]) * 0.5 + in[0] * 0.25;
        out[2] = 1 - in[1] * in[2];
    };
    FillGrid(t, f);
    // Reference: the same tetrahedral scheme in double precision on the
    // same word nodes.
    auto node = [&](int i, int j, int k, int o) { return double(t.nodes[size_t(((i * 17 + j) * 17 + k) * 3 + o)]); };
    // The steps stay below 0xFFFF, so the base corner is at most 15 and the x0 + 1, y0 + 1 and z0
    // + 1 lookups stay on the 17-point grid. The largest r is 16 * 4093 = 65488, at position
    // 15.99.
    for (uint32_t r = 0; r < 0xFFFF; r += 4093)
        for (uint32_t g = 0; g < 0xFFFF; g += 5987)
            for (uint32_t b = 0; b < 0xFFFF; b += 3001) {
                const uint16_t in[3] = {uint16_t(r), uint16_t(g), uint16_t(b)};
                uint16_t out[3];
                t.Eval(in, out);
                // Words become grid positions, whole part for the cell and remainder for the place
                // inside it. For example 4093 * 16 / 65535 = 0.9993, which is cell 0 with fraction
                // 0.9993.
                const double px = r * 16 / 65535.0, py = g * 16 / 65535.0, pz = b * 16 / 65535.0;
                const int x0 = int(px), y0 = int(py), z0 = int(pz);
                const double rx = px - x0, ry = py - y0, rz = pz - z0;
                for (int o = 0; o < 3; ++o) {
                    const double c000 = node(x0, y0, z0, o), c111 = node(x0 + 1, y0 + 1, z0 + 1, o);
                    double v;
                    // Each branch walks from c000 to c111 one axis at a time, largest fraction
                    // first, and weights each step by that axis' fraction. With fractions 0.75,
                    // 0.5 and 0.25 in x, y and z, the four corners c000, c100, c110 and c111 get
                    // 0.25 each. On a tie the neighbouring tetrahedra share a face, so either
                    // branch gives the same value.
                    if (rx >= ry && ry >= rz)
                        v = c000 + (node(x0 + 1, y0, z0, o) - c000) * rx +
                            (node(x0 + 1, y0 + 1, z0, o) - node(x0 + 1, y0, z0, o)) * ry +
                            (c111 - node(x0 + 1, y0 + 1, z0, o)) * rz;
                    else if (rx >= rz && rz >= ry)
                        v = c000 + (node(x0 + 1, y0, z0, o) - c000) * rx + (c111 - node(x0 + 1, y0, z0 + 1, o)) * ry +
                            (node(x0 + 1, y0, z0 + 1, o) - node(x0 + 1, y0, z0, o)) * rz;
                    else if (rz >= rx && rx >= ry)
                        v = c000 + (node(x0 + 1, y0, z0 + 1, o) - node(x0, y0, z0 + 1, o)) * rx +
                            (c111 - node(x0 + 1, y0, z0 + 1, o)) * ry + (node(x0, y0, z0 + 1, o) - c000) * rz;
                    else if (ry >= rx && rx >= rz)
                        v = c000 + (node(x0 + 1, y0 + 1, z0, o) - node(x0, y0 + 1, z0, o)) * rx +
                            (node(x0, y0 + 1, z0, o) - c000) * ry + (c111 - node(x0 + 1, y0 + 1, z0, o)) * rz;
                    else if (ry >= rz && rz >= rx)
                        v = c000 + (c111 - node(x0, y0 + 1, z0 + 1, o)) * rx + (node(x0, y0 + 1, z0, o) - c000) * ry +
                            (node(x0, y0 + 1, z0 + 1, o) - node(x0, y0 + 1, z0, o)) * rz;
                    else
                        v = c000 + (c111 - node(x0, y0 + 1, z0 + 1, o)) * rx +
                            (node(x0, y0 + 1, z0 + 1, o) - node(x0, y0, z0 + 1, o)) * ry +
                            (node(x0, y0, z0 + 1, o) - c000) * rz;
                    ASSERT_NEAR(out[o], v, 1.5) << r << " " << g << " " << b;
                }
            }
}

TEST(CmmLut, LabFixStages)
{
    // There is no grid here, and the curves are plain ramps, so the change in the words comes from
    // the Lab stage alone.
    cLUT t(0, 3, 3);
    t.stageFlags = cLUT::kLabFixIn | cLUT::kInputCurves;
    const cToneCurve ramp[3] = {cToneCurve::FromSamples({0, 1}, 1), cToneCurve::FromSamples({0, 1}, 1),
                                cToneCurve::FromSamples({0, 1}, 1)};
    // The first argument selects the curve set: 1 is the input side, and 2, used further down, is
    // the output side.
    t.SetCurves(1, ramp);
    ASSERT_TRUE(t.IsUsable());
    const uint16_t in[3] = {0xFF00, 0x8000, 0xFFFF};
    uint16_t out[3];
    t.Eval(in, out);
    // The input stage scales by 65535 / 65280, which equals 257 / 256, so 0xFF00 becomes 0xFFFF
    // and 0x8000 (32768) becomes 32896 = 0x8080.
    EXPECT_EQ(out[0], 0xFFFF);
    EXPECT_EQ(out[1], 0x8080);
    EXPECT_EQ(out[2], 0xFFFF); // clamped to 0xFF00 first
    t.stageFlags = cLUT::kLabFixOut | cLUT::kInputCurves;
    // stageFlags was written directly rather than through a setter, so the evaluator has to be
    // chosen again before the next Eval.
    t.ChooseEvaluate();
    const uint16_t in2[3] = {0xFFFF, 0x8000, 0};
    t.Eval(in2, out);
    EXPECT_EQ(out[0], 0xFF00);
    // The output stage is the inverse scale: 32768 * 256 / 257 = 32640.5, stored as 32640 =
    // 0x7F80.
    EXPECT_EQ(out[1], 0x7F80);
    EXPECT_EQ(out[2], 0);
}

TEST(CmmLut, FullPipelineStagesRunInOrder)
{
    // Input matrix swaps words 0 and 1, output affine adds 0.25 to word 2,
    // output curves invert everything: the order is visible in the result.
    cLUT t(2, 3, 3);
    // An identity grid passes words through, so it takes part in the pipeline without hiding what
    // the other stages do.
    FillGrid(t, [](const double* in, double* out) {
        for (int i = 0; i < 3; ++i)
            out[i] = in[i];
    });
    // Matrix entries are 16.16 fixed point with 0x10000 as 1.0, while the offsets are in word
    // units, so 0x4000 below is a quarter of the range.
    t.SetMatrix(cLUT::kInputMatrix, {0, 0x10000, 0, 0x10000, 0, 0, 0, 0, 0x10000}, {0, 0, 0});
    t.SetMatrix(cLUT::kOutputAffine, {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000}, {0, 0, 0x4000});
    cToneCurve inv[3];
    for (cToneCurve& c : inv)
        c.table = {0xFFFF, 0};
    t.SetCurves(2, inv);
    // The setters switch on their own stage flags, and kGrid comes from the constructor.
    ASSERT_EQ(t.stageFlags, cLUT::kInputMatrix | cLUT::kGrid | cLUT::kOutputAffine | cLUT::kOutputCurves);
    const uint16_t in[3] = {0x1000, 0x3000, 0x2000};
    uint16_t out[3];
    t.Eval(in, out);
    // The words 0x1000, 0x3000, 0x2000 become 0x3000, 0x1000, 0x2000 after the swap. The offset
    // makes the last one 0x6000, and inversion then gives 0x9FFF. Inverting before the offset
    // would push that word past full scale instead.
    EXPECT_NEAR(out[0], 0xFFFF - 0x3000, 2);
    EXPECT_NEAR(out[1], 0xFFFF - 0x1000, 2);
    EXPECT_NEAR(out[2], 0xFFFF - 0x6000, 2);
}

TEST(CmmLut, SetMatrixIdentityTolerance)
{
    cLUT t(2, 3, 3);
    // A matrix within a few units of identity is dropped and stored as exact identity: 6 units off
    // is accepted, 20 is not. The offsets of 5 do not keep this stage alive.
    t.SetMatrix(cLUT::kInputMatrix, {0x10000 + 6, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000}, {5, 5, 5});
    EXPECT_FALSE(t.stageFlags & cLUT::kInputMatrix);
    EXPECT_EQ(t.inputMatrix[0], 0x10000);
    t.SetMatrix(cLUT::kInputMatrix, {0x10000 + 20, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000}, {0, 0, 0});
    EXPECT_TRUE(t.stageFlags & cLUT::kInputMatrix);
    // For the affine stage an offset counts even when the matrix is exact identity, so a single
    // unit is enough to keep it.
    t.SetMatrix(cLUT::kInputAffine, {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000}, {0, 1, 0});
    EXPECT_TRUE(t.stageFlags & cLUT::kInputAffine);
    // Passing an exact identity with no offset also clears a stage that an earlier call switched
    // on.
    t.SetMatrix(cLUT::kInputAffine, {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000}, {0, 0, 0});
    EXPECT_FALSE(t.stageFlags & cLUT::kInputAffine);
}

TEST(CmmLut, AllocGridKeepsValuesAndRefusesOversizedTables)
{
    cLUT t(3, 1, 1);
    t.nodes = {1, 2, 3};
    // Growing the grid keeps the words by position and zero-fills the rest. Nothing is resampled
    // to the new spacing.
    EXPECT_TRUE(t.AllocGrid(4, 1, 1));
    EXPECT_EQ(t.nodes, (std::vector<uint16_t>{1, 2, 3, 0}));
    EXPECT_TRUE(t.AllocGrid(0, 3, 3));
    EXPECT_FALSE(t.stageFlags & cLUT::kGrid);
    EXPECT_TRUE(t.nodes.empty());
    EXPECT_TRUE(t.IsUsable());
    // 255^8 nodes is just under 2^64, and 16 outputs push the word count over it, so the size must
    // be refused before the product wraps to something small.
    EXPECT_FALSE(t.AllocGrid(255, 8, 16)); // 2^64-scale grid
    // A refused allocation leaves the table unusable rather than in its earlier working state.
    EXPECT_FALSE(t.IsUsable());
    // The channel limit applies by itself: 2^17 nodes of 3 words would be only 393216 words.
    EXPECT_FALSE(t.AllocGrid(2, 17, 3));
    EXPECT_FALSE(t.IsUsable());
    EXPECT_FALSE(cLUT(9, 2, 3).IsUsable()); // two inputs have no interpolation
    EXPECT_FALSE(cLUT(3, 9, 3).IsUsable());
}

TEST(CmmLut, InconsistentTablesAreNotUsable)
{
    // One missing word is enough to refuse the table, since interpolating near the last node would
    // read past the array. ChooseEvaluate is called because it judges the edited arrays afresh.
    cLUT t(5, 3, 3);
    t.nodes.pop_back();
    t.ChooseEvaluate();
    EXPECT_FALSE(t.IsUsable());
    cLUT c(5, 3, 3);
    c.stageFlags |= cLUT::kInputCurves;
    // The set's entry count applies to all its curves, so a curve with 10 entries would be indexed
    // up to 255.
    c.inputCurveParams = {256, 255};
    c.inputCurves[0].table.assign(256, 0);
    c.inputCurves[1].table.assign(256, 0);
    c.inputCurves[2].table.assign(10, 0); // shorter than the set's count
    c.ChooseEvaluate();
    EXPECT_FALSE(c.IsUsable());
    // SetCurves brings unequal curves to one length instead.
    cToneCurve mixed[3];
    mixed[0].table.assign(256, 100);
    mixed[1].table = {0, 0xFFFF};
    mixed[2].table.assign(17, 5);
    // The stage is switched off first, so the flag that makes the table usable again comes from
    // SetCurves. Curves of 256, 2 and 17 entries all have to end up at the longest length.
    c.stageFlags &= ~cLUT::kInputCurves;
    c.SetCurves(1, mixed);
    EXPECT_TRUE(c.IsUsable());
    EXPECT_EQ(c.inputCurves[1].table.size(), 256u);
}

TEST(CmmLut, CopiesEvaluateLikeTheOriginal)
{
    // The source lives on the heap so it can be destroyed before the copies are evaluated. A copy
    // that still pointed into the source's arrays would then be reading freed memory. Copy
    // construction and assignment are checked separately.
    auto src = std::make_unique<cLUT>(9, 4, 3);
    FillGrid(*src, [](const double* in, double* out) {
        out[0] = in[0] * in[3];
        out[1] = in[1];
        out[2] = 1 - in[2];
    });
    const uint16_t in[4] = {100, 40000, 65535, 30000};
    uint16_t a[3], b[3], c[3];
    src->Eval(in, a);
    cLUT copy(*src);
    cLUT assigned;
    assigned = *src;
    src.reset();
    copy.Eval(in, b);
    assigned.Eval(in, c);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i], b[i]);
        EXPECT_EQ(a[i], c[i]);
    }
    // Swapping with an empty table moves the contents over and leaves the other side empty, hence
    // unusable.
    cLUT moved;
    moved.Swap(copy);
    EXPECT_FALSE(copy.IsUsable());
    moved.Eval(in, b);
    EXPECT_EQ(a[0], b[0]);
}

TEST(CmmLut, SampleVisitsNodesInOrderAndStoresResults)
{
    cLUT t(2, 3, 1);
    std::vector<std::array<uint16_t, 3>> seen;
    // A lambda without captures converts to a plain function pointer, so its state travels through
    // cargo. It stores its 1-based call number, which lets the nodes themselves record the
    // visiting order.
    auto sampler = [](const uint16_t* in, uint16_t* out, void* cargo) {
        auto* s = static_cast<std::vector<std::array<uint16_t, 3>>*>(cargo);
        s->push_back({in[0], in[1], in[2]});
        out[0] = uint16_t(s->size());
        return 1;
    };
    ASSERT_TRUE(t.Sample(sampler, &seen, 0));
    ASSERT_EQ(seen.size(), 8u);
    // The last input varies fastest, the same layout FillGrid assumes: node 1 is (0, 0, full) and
    // node 4 is (full, 0, 0).
    EXPECT_EQ(seen[1], (std::array<uint16_t, 3>{0, 0, 0xFFFF}));
    EXPECT_EQ(seen[4], (std::array<uint16_t, 3>{0xFFFF, 0, 0}));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(t.nodes[size_t(i)], i + 1);
    seen.clear();
    ASSERT_TRUE(t.Sample(sampler, &seen, cLUT::kSampleInspectOnly));
    EXPECT_EQ(t.nodes[0], 1);
    // A zero return stops the walk and makes Sample return false. With a budget of 3 the first two
    // calls return 1 and the third returns 0.
    auto stop = [](const uint16_t*, uint16_t*, void* n) { return --*static_cast<int*>(n) > 0 ? 1 : 0; };
    int budget = 3;
    EXPECT_FALSE(t.Sample(stop, &budget, 0));
    // The budget is already used up, so a single call of the sampler would return 0 and make this
    // false.
    EXPECT_TRUE(cLUT(0, 3, 3).Sample(stop, &budget, 0)); // no grid: no nodes to visit
}

TEST(CmmLut, PatchNodeWritesOnlyExactNodes)
{
    cLUT t(5, 3, 3);
    const uint16_t white[3] = {0xFFFF, 0xFFFF, 0xFFFF}, value[3] = {1, 2, 3};
    // Full scale on all inputs is the last node, so its three words sit at the very end of the
    // array.
    t.PatchNode(white, value, 3, 3);
    EXPECT_EQ(t.nodes[t.nodes.size() - 3], 1);
    EXPECT_EQ(t.nodes.back(), 3);
    // 0x1000 * 4 / 65535 is about 0.25, between two nodes, so the call must change nothing.
    const uint16_t between[3] = {0x1000, 0, 0};
    cLUT before = t;
    t.PatchNode(between, value, 3, 3);
    EXPECT_EQ(t.nodes, before.nodes);
    // A channel count that differs from the grid's gives -1, even though white itself is a node.
    EXPECT_EQ(PatchNodeIndex(t.gridParams, white, 2), -1);
    const uint16_t quarter[3] = {0x4000, 0x8000, 0};
    EXPECT_EQ(PatchNodeIndex(t.gridParams, quarter, 3), -1); // 0x4000 * 4 / 65535 is not whole
    // Nodes of a 5-point axis are 16383.75 words apart, so only 0 and 0xFFFF hit one exactly. Full
    // scale on the second input is 4 steps along that axis.
    const uint16_t nodeWords[3] = {0, 0xFFFF, 0};
    EXPECT_EQ(PatchNodeIndex(t.gridParams, nodeWords, 3), 4 * t.gridParams.strides[1]);
}

TEST(CmmLut, EvalReverseFindsTheDeviceValue)
{
    // A device -> Lab table of a smooth invertible map.
    cLUT t(17, 3, 3, true);
    // The ranges stay well inside what Lab encoding can hold (L runs 20 to 90), so nothing clips
    // and each Lab value has one device value. The words are divided by 65535 because FillGrid
    // multiplies by it again.
    auto f = [](const double* in, double* out) {
        const sCIELab lab{float(20 + 70 * in[0]), float(-40 + 80 * in[1] + 5 * in[0]), float(-30 + 60 * in[2])};
        uint16_t w[3];
        LabToEncoded16(lab, w);
        for (int i = 0; i < 3; ++i)
            out[i] = w[i] / 65535.0;
    };
    FillGrid(t, f);
    const double dev[3] = {0.4, 0.7, 0.25};
    double lab[3];
    f(dev, lab);
    const uint16_t target[4] = {uint16_t(lab[0] * 65535 + 0.5), uint16_t(lab[1] * 65535 + 0.5),
                                uint16_t(lab[2] * 65535 + 0.5), 0};
    uint16_t result[4];
    const uint16_t hint[4] = {0, 0, 0, 0};
    // The return value is the remaining error. The hint is far from the answer, so the search has
    // to travel.
    const float err = t.EvalReverse(target, result, hint);
    EXPECT_LT(err, 0.05f);
    // 60 words is about 0.1 percent of full scale, leaving room for word rounding and for the
    // curvature the grid cannot follow.
    EXPECT_NEAR(result[0], 0.4 * 65535, 60);
    EXPECT_NEAR(result[1], 0.7 * 65535, 60);
    EXPECT_NEAR(result[2], 0.25 * 65535, 60);

    uint16_t untouched[4] = {9, 9, 9, 9};
    // An empty table returns 0 without writing a result, so a zero error alone does not prove that
    // a match was found.
    EXPECT_EQ(cLUT().EvalReverse(target, untouched, hint), 0.0f);
    EXPECT_EQ(untouched[0], 9);
}

TEST(CmmLut, ColourSpaceHelpers)
{
    // The digit in the nCLR and MCHn forms is hexadecimal, so E is 14 and F is 15. Signatures that
    // are not recognised count as 3 channels, as MCH4 and zzzz show.
    struct Case
    {
        const char* sig;
        int channels;
    } cases[] = {{"GRAY", 1}, {"2CLR", 2},  {"4CLR", 4},  {"CMYK", 4}, {"LuvK", 4}, {"5CLR", 5},
                 {"MCH5", 5}, {"MCHF", 15}, {"ECLR", 14}, {"MCH4", 3}, {"RGB ", 3}, {"zzzz", 3}};
    for (const Case& c : cases) {
        // The letters are copied into a five-character array, the same type as a literal such as
        // "RGB " apart from its terminator being set by hand.
        const char s[5] = {c.sig[0], c.sig[1], c.sig[2], c.sig[3], 0};
        EXPECT_EQ(ChannelsOfColorSpace(IccSig(s)), c.channels) << c.sig;
    }
    const uint16_t *w = nullptr, *b = nullptr;
    // White for Lab is 0xFF00 in this encoding, and neutral a and b are 0x8000. Either pointer may
    // be null when only one end is wanted, and an unknown space returns 0.
    EXPECT_EQ(EndPointsOfColorSpace(IccSig("Lab "), &w, &b), 3);
    EXPECT_EQ(w[0], 0xFF00);
    EXPECT_EQ(b[1], 0x8000);
    EXPECT_EQ(EndPointsOfColorSpace(IccSig("CMYK"), &w, nullptr), 4);
    EXPECT_EQ(w[3], 0);
    EXPECT_EQ(EndPointsOfColorSpace(IccSig("GRAY"), nullptr, &b), 1);
    EXPECT_EQ(EndPointsOfColorSpace(IccSig("HSV "), &w, &b), 0);
}

TEST(CmmLut, FixedPointHelpers)
{
    const auto r = MultiplyFixed({0x10000, 0, 0, 0, 0x8000, 0, 0x10000, 0x10000, 0}, 0x10000, 0x10000, 5);
    EXPECT_EQ(r[0], 0x10000);
    EXPECT_EQ(r[1], 0x8000);
    // The last row adds two values of 1.0 to give 2.0, so products are not clamped to the word
    // range.
    EXPECT_EQ(r[2], 0x20000);
    // The third value is 2.5 fixed-point units and must round to 3; truncation would give 2.
    const float v[3] = {1.0f, -0.5f, 1.0f / 65536 * 2.5f};
    const auto f = FloatsToFixed(v);
    EXPECT_EQ(f[0], 0x10000);
    EXPECT_EQ(f[1], -0x8000);
    EXPECT_EQ(f[2], 3);
}

namespace {
// Context for EvalGamma, handed through the chain stage as an untyped pointer, so the object must
// outlive the call that runs the chain.
struct Gamma
{
    float g;
};
void EvalGamma(const void* ctx, const uint16_t* in, uint16_t* out)
{
    const float g = static_cast<const Gamma*>(ctx)->g;
    for (int i = 0; i < 3; ++i)
        out[i] = uint16_t(std::lround(std::pow(in[i] / 65535.0, double(g)) * 65535));
}
// Rises to 0xFFFF at mid-scale and falls back to 1 at full scale, so two inputs share nearly every
// output and no curve can undo it. The context is ignored, which is why null can be passed.
void EvalFold(const void*, const uint16_t* in, uint16_t* out)
{
    for (int i = 0; i < 3; ++i)
        out[i] = in[i] < 0x8000 ? uint16_t(in[i] * 2) : uint16_t(0xFFFF - (in[i] - 0x8000) * 2);
}
} // namespace

TEST(CmmLut, PrelinearizationOfChains)
{
    const Gamma g22{2.2f}, g1{1.0f}, inv{1 / 2.2f};
    // A gamma chain gets its curve (toe straightened).
    {
        cLUT t(17, 3, 3, true);
        const sChainStage chain[1] = {{IccSig("RGB "), IccSig("RGB "), EvalGamma, &g22}};
        t.BuildPrelinearization(chain, 1);
        ASSERT_TRUE(t.stageFlags & cLUT::kInputCurves);
        // With 4096 entries, entry i stands for input i / 4095, which is how the expected value
        // below is computed.
        EXPECT_EQ(t.inputCurveParams.entries, 4096);
        const auto& c = t.inputCurves[1].table;
        EXPECT_NEAR(c[2048], std::pow(2048 / 4095.0, 2.2) * 65535, 2);
        EXPECT_EQ(c[0], 0);
        // Entry 40 must lie on the line from 0 to entry 81, that is at 40/81 of its height, where
        // a pure power curve would sag well below it.
        EXPECT_NEAR(c[40], 40 * (double(c[81]) / 81), 1); // straight toe
        EXPECT_TRUE(t.IsUsable());
    }
    // Chains that cancel, fold back or do not start at gray/RGB install nothing.
    struct Case
    {
        const char* name;
        std::vector<sChainStage> chain;
    } none[] = {
        {"identity", {{IccSig("RGB "), IccSig("RGB "), EvalGamma, &g1}}},
        {"gamma then inverse",
         {{IccSig("RGB "), IccSig("RGB "), EvalGamma, &g22}, {IccSig("RGB "), IccSig("RGB "), EvalGamma, &inv}}},
        {"folding", {{IccSig("RGB "), IccSig("RGB "), EvalFold, nullptr}}},
        {"CMYK output", {{IccSig("RGB "), IccSig("CMYK"), EvalGamma, &g22}}},
        {"Lab to Lab", {{IccSig("Lab "), IccSig("Lab "), EvalGamma, &g22}}},
    };
    // Chains are judged as a whole: gamma 2.2 followed by 1/2.2 is curved at each stage but
    // straight overall, so it installs nothing, just like the identity.
    for (const Case& c : none) {
        cLUT t(17, 3, 3);
        t.BuildPrelinearization(c.chain.data(), int(c.chain.size()));
        EXPECT_FALSE(t.stageFlags & cLUT::kInputCurves) << c.name;
    }
    // A Lab input gets the 257-entry Lab identity curves.
    cLUT t(17, 3, 3);
    // The evaluator is null, so the Lab curves must be installed without running the chain.
    const sChainStage lab[1] = {{IccSig("Lab "), IccSig("RGB "), nullptr, nullptr}};
    t.BuildPrelinearization(lab, 1);
    ASSERT_TRUE(t.stageFlags & cLUT::kInputCurves);
    EXPECT_EQ(t.inputCurveParams.entries, 257);
    // 128 * 257 = 32896 = 0x8080, matching the Lab input scaling tested above. An even ramp over
    // 257 entries would give about 32768 here.
    EXPECT_EQ(t.inputCurves[0].table[128], 32896);
}
