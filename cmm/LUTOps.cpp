// Operations that fill and search a cLUT: grid sampling, pinning a node,
// reverse evaluation by Newton iteration, and the two colour-space helpers
// that the transform code shares with the tables.
#include "cmm/LUT.h"

#include "cmm/CmmLog.h"
#include "cmm/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Zorpa::CMM {

// Turns input words into the table index of the grid node they name, or -1 if they name none. Each
// word is scaled to 0..domain and must land exactly on a whole coordinate; nothing is rounded to a
// neighbour. With a domain of 15, word 4369 gives 1 and is accepted; with a domain of 32, word
// 0x8000 gives about 16.0002 and is refused. PatchNode relies on the -1 to leave the table alone.
int32_t PatchNodeIndex(const sLutParams& p, const uint16_t* words, int channels)
{
    if (channels != 1 && channels != 3 && channels != 4) {
        qCCritical(CMMLogCategory(), "(internal) %d Channels are not supported on PatchLUT\n", channels);
        return -1;
    }
    const float s = float(p.domain) * (1.0f / 65535.0f);
    int32_t x[4];
    for (int i = 0; i < channels; ++i) {
        const float v = float(words[i]) * s;
        if (v != std::floor(v))
            return -1;
        x[i] = int32_t(v);
    }
    // strides[0] belongs to the last channel, which is the order Sample walks the table in, with
    // the last input varying fastest.
    switch (channels) {
    case 1: return x[0] * p.strides[0];
    case 3: return x[0] * p.strides[2] + x[1] * p.strides[1] + x[2] * p.strides[0];
    default: return x[0] * p.strides[3] + x[1] * p.strides[2] + x[2] * p.strides[1] + x[3] * p.strides[0];
    }
}

// Calls the sampler once per grid node with that node's input words and its present output, then
// stores what the sampler left in out. If the sampler returns false the walk stops there, and
// nodes written before that keep their new values.
bool cLUT::Sample(Sampler sampler, void* cargo, uint32_t options)
{
    const int32_t points = gridParams.gridPoints, ni = inputChannels, no = outputChannels;
    if (ni < 0 || no < 0 || ni > kMaxLutChannels || no > kMaxLutChannels)
        return false;
    // The node count is points to the power ni. No inputs give a single node; a grid without
    // points gives 0, which counts as success with nothing visited.
    uint64_t total = 1;
    for (int i = 0; i < ni; ++i)
        total *= uint64_t(points > 0 ? points : 0);
    if (total < 1)
        return true;
    // The node table must hold every node the walk visits.
    if (total * uint64_t(no) > nodes.size())
        return false;
    uint16_t in[kMaxLutChannels] = {}, out[kMaxLutChannels] = {};
    for (uint64_t n = 0; n < total; ++n) {
        uint64_t rest = n;
        // The node number is read as digits in base points, last input first. With three inputs
        // and 17 points, node 18 has the coordinates 0, 1, 1.
        for (int i = ni - 1; i >= 0; --i) {
            const int32_t coord = int32_t(rest % uint64_t(points));
            rest /= uint64_t(points);
            // Spreads the coordinates evenly over the word range: with 17 points, coordinate 4
            // gives 16383.75, stored as 16384. A single-point grid takes 0, since points - 1 would
            // divide by zero.
            const float v = points > 1 ? float(coord) * 65535.0f / float(points - 1) : 0.0f;
            in[i] = uint16_t(RoundHalfAwaySaturated(double(v)));
            // Grid coordinates lie behind the input curves, so the curve is run backwards to show
            // the sampler the value that enters the stage.
            if ((options & kSampleReverseInput) && (stageFlags & kInputCurves))
                in[i] = ReverseToneTable16(inputCurveParams, in[i], inputCurves[size_t(i)].table.data());
        }
        uint16_t* node = nodes.data() + n * uint64_t(no);
        for (int j = 0; j < no; ++j) {
            out[j] = node[j];
            if ((options & kSampleOutputCurves) && (stageFlags & kOutputCurves))
                out[j] = EvalToneTable16(outputCurveParams, out[j], outputCurves[size_t(j)].table.data());
        }
        if (!sampler(in, out, cargo))
            return false;
        if (options & kSampleInspectOnly)
            continue;
        // Nodes hold values from before the output curves. If the sampler was shown values after
        // the curves, its result must go back through them, or evaluation would apply the curves
        // twice.
        for (int j = 0; j < no; ++j) {
            uint16_t v = out[j];
            if ((options & kSampleOutputCurves) && (stageFlags & kOutputCurves))
                v = ReverseToneTable16(outputCurveParams, v, outputCurves[size_t(j)].table.data());
            node[j] = v;
        }
    }
    return true;
}

// Overwrites one node with the given words, without passing them through the output curves. Input
// that does not fit the table or hit a node exactly is ignored silently.
void cLUT::PatchNode(const uint16_t* in, const uint16_t* out, int outCount, int inCount)
{
    // With input curves in front of the grid, the input words are not grid coordinates, so they
    // cannot be used to find the node.
    if (stageFlags & kInputCurves)
        return;
    if (!(stageFlags & kGrid) || inCount != inputChannels)
        return;
    const int32_t index = PatchNodeIndex(gridParams, in, inCount);
    if (index < 0 || outCount < 0 || size_t(index) + size_t(outCount) > nodes.size())
        return;
    for (int i = 0; i < outCount; ++i)
        nodes[size_t(index + i)] = out[i];
}

// Searches for the three inputs whose Lab output is closest to target, and returns the remaining
// Delta E. For four inputs, target[3] is the fourth word and stays fixed. If the table cannot be
// searched, it returns 0 and leaves result untouched.
float cLUT::EvalReverse(const uint16_t target[4], uint16_t result[4], const uint16_t hint[4]) const
{
    if (!IsUsable() || !(stageFlags & kGrid) || interpolate == nullptr || inputChannels < 3 || outputChannels < 3) {
        qCCritical(CMMLogCategory(), "cLUT::EvalReverse, LUT is not valid\n");
        return 0.0f;
    }
    const sCIELab goal = LabFromEncoded16(target);
    const uint16_t fixedK = inputChannels == 4 ? target[3] : 0;
    float x[3] = {0.3f, 0.3f, 0.3f};
    // hint[3] only tells whether a hint is given; the start point comes from the first three
    // words.
    if (hint[3] != 0)
        for (int i = 0; i < 3; ++i)
            x[i] = hint[i] / 65535.0f;
    float lastError = 1.0e20f;
    uint16_t last[4] = {0, 0, 0, fixedK};

    auto labAt = [&](const float p[3]) {
        uint16_t in[kMaxLutChannels] = {}, out[kMaxLutChannels] = {};
        for (int i = 0; i < 3; ++i)
            in[i] = uint16_t(RoundHalfAwaySaturated(double(p[i]) * 65535.0));
        in[3] = fixedK;
        Eval(in, out);
        return LabFromEncoded16(out);
    };

    // Each pass evaluates x, records it if it improved, then moves it. The result comes from last,
    // so a final move that was never evaluated, or that made things worse, is not returned.
    for (int it = 0; it < 30; ++it) {
        const sCIELab fx = labAt(x);
        const float err = DeltaE(fx, goal);
        // Written as a negated comparison so that a NaN error also ends the search.
        if (!(err < lastError))
            break;
        lastError = err;
        for (int i = 0; i < 3; ++i)
            last[i] = uint16_t(RoundHalfAwaySaturated(double(x[i]) * 65535.0));
        sMatrix3 J{};
        for (int j = 0; j < 3; ++j) {
            float moved[3] = {x[0], x[1], x[2]};
            // Near the top of the range the probe steps down, so it stays within 0..1: from 1.0 it
            // goes to 0.999.
            moved[j] += moved[j] >= 0.999f ? -0.001f : 0.001f;
            const sCIELab fm = labAt(moved);
            // The step is signed, so dividing by it gives the slope either way.
            const float step = moved[j] - x[j];
            // Rows are L, a and b, columns are the inputs. The Mat3Apply call below depends on
            // this layout, as it feeds in a Lab difference and reads back input steps.
            J[size_t(0 * 3 + j)] = (fm.L - fx.L) / step;
            J[size_t(1 * 3 + j)] = (fm.a - fx.a) / step;
            J[size_t(2 * 3 + j)] = (fm.b - fx.b) / step;
        }
        sMatrix3 Ji;
        // A singular slope matrix, for instance where an input has no effect, gives no direction
        // to move in, so the best point so far stands.
        if (!InvertMatrix3(J, Ji))
            break;
        const sCIEXYZ d = Mat3Apply(Ji, {fx.L - goal.L, fx.a - goal.a, fx.b - goal.b});
        const float delta[3] = {d.X, d.Y, d.Z};
        for (int i = 0; i < 3; ++i) {
            const float v = x[i] - delta[i];
            // Keeps the next point inside the table's input range; the negated test also turns NaN
            // into 0.
            x[i] = !(v > 0.0f) ? 0.0f : v > 1.0f ? 1.0f : v;
        }
    }
    result[0] = last[0];
    result[1] = last[1];
    result[2] = last[2];
    result[3] = fixedK;
    return lastError;
}

void cLUT::BuildPrelinearization(const sChainStage* stages, int count)
{
    if (!stages || count < 1)
        return;
    const uint32_t in = stages[0].inputSpace, out = stages[count - 1].outputSpace;
    auto grayOrRgb = [](uint32_t s) { return s == IccSig("GRAY") || s == IccSig("RGB "); };
    const int n = std::clamp<int>(inputChannels, 0, kMaxLutChannels);
    // For gray or RGB at both ends, a ramp with equal channels is run through the whole chain, and
    // each channel's response becomes its curve.
    if (grayOrRgb(in) && grayOrRgb(out)) {
        for (int k = 0; k < count; ++k)
            if (!stages[k].eval)
                return;
        constexpr int kEntries = 4096;
        cToneCurve curves[kMaxLutChannels];
        for (int j = 0; j < n; ++j)
            curves[j].table.resize(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            uint16_t w[kMaxLutChannels] = {};
            const uint16_t v = uint16_t(RoundHalfAwaySaturated(double(i) * 65535.0 / (kEntries - 1)));
            for (int j = 0; j < n; ++j)
                w[j] = v;
            // Each stage reads and overwrites the same buffer, so w carries one stage's result
            // into the next.
            for (int k = 0; k < count; ++k)
                stages[k].eval(stages[k].context, w, w);
            for (int j = 0; j < n; ++j)
                curves[j].table[size_t(i)] = w[j];
        }
        for (int j = 0; j < n; ++j) {
            const cToneCurve& c = curves[j];
            bool nearIdentity = true;
            // The first five entries are not compared. Elsewhere the tolerance is 768 words: entry
            // 2048 has the ideal value 32776, so 32008 to 33544 still counts as identity. One
            // channel that fails the test below discards the curves of every channel.
            for (int k = 5; k < kEntries && nearIdentity; ++k)
                nearIdentity =
                    std::abs(int(c.table[size_t(k)]) - RoundHalfAwaySaturated(k * 65535.0 / (kEntries - 1))) <= 768;
            // A near-identity curve gains nothing; a non-monotonic or
            // partial one would fold the grid.
            if (nearIdentity || !c.IsMonotonic() || !c.IsFullRange())
                return;
        }
        for (int j = 0; j < n; ++j)
            curves[j].StraightenToe();
        SetCurves(1, curves);
    } else if (in == IccSig("Lab ") && out != IccSig("Lab ")) {
        cToneCurve lab[kMaxLutChannels];
        MakeIdentityCurves(lab[0], lab[1], lab[2]);
        for (int j = 3; j < n; ++j)
            lab[j] = lab[2];
        SetCurves(1, lab);
    }
}

int ChannelsOfColorSpace(uint32_t sig)
{
    switch (sig) {
    case IccSig("GRAY"): return 1;
    case IccSig("2CLR"): return 2;
    case IccSig("4CLR"):
    case IccSig("CMYK"):
    case IccSig("LuvK"): return 4;
    default: break;
    }
    // Signatures are packed with the first character in the top byte. '5CLR' is recognised by its
    // tail and gives 5; 'MCHA' by its head and gives 10. Unrecognised signatures count as three
    // channels.
    const uint32_t head = sig >> 8, last = sig & 0xFF;
    auto digit = [](uint32_t c) {
        return c >= '5' && c <= '9' ? int(c - '0') : c >= 'A' && c <= 'F' ? int(c - 'A' + 10) : 0;
    };
    if (last == 'R' && (head & 0xFFFF) == (('C' << 8) | 'L') && digit(head >> 16))
        return digit(head >> 16);
    if (head == (('M' << 16) | ('C' << 8) | 'H') && digit(last))
        return digit(last);
    return 3;
}

// Hands out pointers to static tables, so the caller must not free them. For a space not listed it
// returns 0 and leaves both pointers as they were. Either pointer argument may be null.
int EndPointsOfColorSpace(uint32_t sig, const uint16_t** white, const uint16_t** black)
{
    static const uint16_t kRgbWhite[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0}, kRgbBlack[4] = {0, 0, 0, 0};
    static const uint16_t kCmyWhite[4] = {0, 0, 0, 0}, kCmyBlack[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0};
    static const uint16_t kCmykWhite[4] = {0, 0, 0, 0}, kCmykBlack[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    static const uint16_t kGrayWhite[4] = {0xFFFF, 0, 0, 0}, kGrayBlack[4] = {0, 0, 0, 0};
    static const uint16_t kLabWhite[4] = {0xFF00, 0x8000, 0x8000, 0}, kLabBlack[4] = {0, 0x8000, 0x8000, 0};
    const uint16_t *w = nullptr, *b = nullptr;
    int n = 0;
    switch (sig) {
    case IccSig("RGB "): n = 3, w = kRgbWhite, b = kRgbBlack; break;
    case IccSig("CMY "): n = 3, w = kCmyWhite, b = kCmyBlack; break;
    case IccSig("CMYK"): n = 4, w = kCmykWhite, b = kCmykBlack; break;
    case IccSig("GRAY"): n = 1, w = kGrayWhite, b = kGrayBlack; break;
    case IccSig("Lab "): n = 3, w = kLabWhite, b = kLabBlack; break;
    default: return 0;
    }
    if (white)
        *white = w;
    if (black)
        *black = b;
    return n;
}

} // namespace Zorpa::CMM
