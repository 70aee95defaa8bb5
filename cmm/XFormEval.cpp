// Evaluation of transforms: the stage pipeline of a transform kept as stages
// (PCS stages, white cutoff, gamut alarm, soft-proof preview), the table
// evaluations chosen after precalculation, and the engine's converter that
// feeds pixels of format codes through a transform.
#include "cmm/XForm.h"

#include "cmm/CmmLog.h"
#include "cmm/Pack.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Zorpa::CMM {

namespace {

bool IsWhitePcs(const uint16_t* v) { return v[0] == 0xFFFF && v[1] == 0xFFFF && v[2] == 0xFFFF; }

void WriteExitWhite(const cXForm& t, uint16_t* out) { std::memcpy(out, t.exitWhite, 4 * sizeof(uint16_t)); }

void EvaluateGamutCheckedLink(const cXForm& t, const uint16_t* in, uint16_t* out)
{
    uint16_t check[kMaxLutChannels];
    t.gamutCheckLut.Eval(in, check);
    if (check[0] >= 1)
        std::memcpy(out, kGamutAlarm, sizeof(kGamutAlarm));
    else
        t.deviceLink.Eval(in, out);
}

// A bare grid of three inputs: trilinear or tetrahedral interpolation
// straight on the nodes, without the table's stage checks. The routine is the
// one chosen with the evaluation, whatever the table is switched to later (a
// device link chooses before it switches its table to tetrahedral).
cLUT::Interpolator Interpolation3(bool tetrahedral)
{
    sLutParams p;
    p.inputs = 3;
    p.outputs = 3;
    p.tetrahedral = tetrahedral;
    return cLUT::ChooseInterpolation(p);
}

void EvaluateDirectTrilinear(const cXForm& t, const uint16_t* in, uint16_t* out)
{
    static const cLUT::Interpolator trilinear = Interpolation3(false);
    trilinear(t.deviceLink.gridParams, in, out, t.deviceLink.nodes.data());
}

void EvaluateDirectTetrahedral(const cXForm& t, const uint16_t* in, uint16_t* out)
{
    static const cLUT::Interpolator tetrahedral = Interpolation3(true);
    tetrahedral(t.deviceLink.gridParams, in, out, t.deviceLink.nodes.data());
}

void EvaluateTable(const cXForm& t, const uint16_t* in, uint16_t* out) { t.deviceLink.Eval(in, out); }

int ColoursOf(uint32_t code) { return int((code >> 3) & 15); }

} // namespace

void EvaluateStages(const cXForm& t, const uint16_t* in, uint16_t* out)
{
    uint16_t a[kMaxLutChannels], b[kMaxLutChannels], c[kMaxLutChannels];
    int32_t wide[3], xyz[3];
    if (t.wideInputPcs && t.inputShaper.EvalToWide(in, wide)) {
        t.pcsStage1.EvalWide(wide, xyz, b);
        if (t.pcsStage1.evaluate && IsWhitePcs(b)) {
            WriteExitWhite(t, out);
            return;
        }
        if (!t.wideOutputPcs || !t.outputShaper.EvalFromWide(xyz, out))
            t.outputStage(t, b, out);
        return;
    }
    t.inputStage(t, in, a);
    const uint16_t* pcs = a;
    if (t.pcsStage1.evaluate) {
        t.pcsStage1.evaluate(t.pcsStage1, a, b);
        if (IsWhitePcs(b)) {
            WriteExitWhite(t, out);
            return;
        }
        pcs = b;
    }
    if (t.gamutLut.IsUsable()) {
        uint16_t check[kMaxLutChannels];
        t.gamutLut.Eval(pcs, check);
        if (check[0] >= 1) {
            std::memcpy(out, kGamutAlarm, sizeof(kGamutAlarm));
            return;
        }
    }
    if (t.previewLut.IsUsable()) {
        uint16_t p[kMaxLutChannels];
        t.previewLut.Eval(pcs, p);
        std::memcpy(b, p, 3 * sizeof(uint16_t));
        pcs = b;
    }
    if (t.pcsStage2.evaluate) {
        t.pcsStage2.evaluate(t.pcsStage2, pcs, c);
        if (IsWhitePcs(pcs)) {
            WriteExitWhite(t, out);
            return;
        }
        pcs = c;
    }
    t.outputStage(t, pcs, out);
}

void cXForm::ChooseTableEvaluation()
{
    rowTables = nullptr;
    if ((flags & GamutCheck) && gamutCheckLut.IsUsable()) {
        evaluate = EvaluateGamutCheckedLink;
        return;
    }
    if (!deviceLink.IsUsable()) {
        evaluate = nullptr;
        return;
    }
    // The direct routes need the grid alone and a three-input interpolator
    // (trilinear or tetrahedral); other grids go through the table.
    const bool gridOnly = deviceLink.stageFlags == cLUT::kGrid;
    if (gridOnly && deviceLink.inputChannels == 3 && !deviceLink.nodes.empty() &&
        deviceLink.interpolate == Interpolation3(false))
        evaluate = EvaluateDirectTrilinear;
    else if (gridOnly && deviceLink.inputChannels == 3 && !deviceLink.nodes.empty() &&
             deviceLink.interpolate == Interpolation3(true))
        evaluate = EvaluateDirectTetrahedral;
    else
        evaluate = EvaluateTable;
    rowTables = BuildRowTables(*this);
}

bool cXForm::TableIsEvaluated() const
{
    return evaluate == EvaluateDirectTetrahedral || evaluate == EvaluateDirectTrilinear || evaluate == EvaluateTable;
}

cInternalProcessing::cInternalProcessing(const cXForm& transform, UnpackRoutine unpack, PackRoutine pack)
    : cProcessing(transform.inputFormat, transform.outputFormat), transform_(&transform),
      unpack_(unpack ? unpack : GetInputPacker(&transform.inputFormat)),
      pack_(pack ? pack : GetOutputPacker(&transform.outputFormat))
{
    if (IsUsable())
        row_ = ChooseRowRoutine(transform, SourceFormat(), DestinationFormat(), unpack_, pack_, layout_);
    if (row_)
        tables_ = transform.rowTables;
}

void cInternalProcessing::Process(const void* src, void* dst, int count) const
{
    if (count <= 0 || !IsUsable())
        return;
    // 16-bit rows read whole samples; buffers that are not aligned to them
    // (the pack routines allow any address) take the generic loop.
    const bool aligned =
        layout_.sampleBytes == 1 || ((reinterpret_cast<uintptr_t>(src) | reinterpret_cast<uintptr_t>(dst)) & 1u) == 0;
    // The rows belong to the tables and evaluation they were chosen with; a
    // transform changed since (swapped, or given another evaluation by hand)
    // converts pixel by pixel.
    const cXForm& x = *transform_;
    if (row_ && aligned && x.rowTables == tables_ && tables_->evaluate == x.evaluate) {
        row_(*transform_, static_cast<const uint8_t*>(src), static_cast<uint8_t*>(dst), count, layout_);
        return;
    }
    const uint32_t ic = SourceFormat(), oc = DestinationFormat();
    const int ci = ColoursOf(ic), co = ColoursOf(oc);
    const int ei = int((ic >> 7) & 7), eo = int((oc >> 7) & 7);
    const int pi = std::max(3, ci), po = std::max(3, co);
    // Sixteen words per side; extras beyond that cannot be expressed.
    if (pi + std::max(ei, eo) > 16 || po + eo > 16)
        return;
    uint16_t words[32] = {};
    for (int i = pi + ei; i < pi + std::max(ei, eo); ++i)
        words[i] = 0xFFFF;
    const auto* s = static_cast<const uint8_t*>(src);
    auto* d = static_cast<uint8_t*>(dst);
    const cXForm& t = *transform_;
    for (int n = 0; n < count; ++n) {
        s = unpack_(s, words, ci + ei);
        t.evaluate(t, words, words + 16);
        std::memcpy(words + 16 + po, words + pi, size_t(eo) * sizeof(uint16_t));
        d = pack_(words + 16, d, co + eo);
    }
}

int SampleThroughConverter(const uint16_t* in, uint16_t* out, void* converter)
{
    static_cast<const cInternalProcessing*>(converter)->Process(in, out, 1);
    return 1;
}

int SampleThroughChain(const uint16_t* in, uint16_t* out, void* converters)
{
    const auto& list = *static_cast<const std::vector<const cInternalProcessing*>*>(converters);
    if (list.empty())
        return 0;
    list[0]->Process(in, out, 1);
    for (size_t i = 1; i < list.size(); ++i) {
        uint16_t tmp[kMaxLutChannels];
        std::memcpy(tmp, out, sizeof(tmp));
        list[i]->Process(tmp, out, 1);
    }
    return 1;
}

} // namespace Zorpa::CMM
