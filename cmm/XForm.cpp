// Creation of two-profile and device-link transforms: checks of the profiles
// against the formats, the choice of tables or matrix-shapers for each side,
// proofing, the PCS stages with black-point compensation, and precalculation
// of the whole pipeline into one table.
#include "cmm/XForm.h"

#include "cmm/BlackPoint.h"
#include "cmm/BlackPreserve.h"
#include "cmm/CmmLog.h"
#include "cmm/IccProfile.h"

#include <QtGlobal>

#include <memory>

namespace Zorpa::CMM {

namespace {

// Profile classes that creation treats specially: a link brings its own complete table, named
// colours are refused, and an abstract profile may serve as output through its A2B0 table.
constexpr uint32_t kLink = IccSig("link");
constexpr uint32_t kNamed = IccSig("nmcl");
constexpr uint32_t kAbstract = IccSig("abst");

// Stands in for the white of an exit space whose end points are unknown, so that exitWhite still
// points at four readable words.
const uint16_t kNoWhite[4] = {0, 0, 0, 0};

// The colour model a format code names (bits 16..20), 0 for a bare code.
int FormatModelBits(uint32_t code) { return int((code >> 16) & 31); }
// Reads bits 3 to 6. The code 3 << 3 | 2 = 26 that Precalculate builds for three channels gives 3
// here.
int FormatColourCount(uint32_t code) { return int((code >> 3) & 15); }

// A code without model bits fits every space. The channel count is not compared here.
bool ModelAgrees(uint32_t code, uint32_t space)
{
    const int model = FormatModelBits(code);
    return model == 0 || model == CMMModelFromColorSpace(space);
}

// These four adapters are plain functions so that a stage can be recognised by its address:
// SetupPcsStages and Precalculate compare inputStage and outputStage with the shaper ones.
void InputLutStage(const cXForm& t, const uint16_t* in, uint16_t* out) { t.inputLut.Eval(in, out); }
void InputShaperStage(const cXForm& t, const uint16_t* in, uint16_t* out) { t.inputShaper.Eval(in, out); }
void OutputLutStage(const cXForm& t, const uint16_t* in, uint16_t* out) { t.outputLut.Eval(in, out); }
void OutputShaperStage(const cXForm& t, const uint16_t* in, uint16_t* out) { t.outputShaper.Eval(in, out); }

// A usable table stored under the tag, or null. With channel counts given
// (above 0) the table must have them: a profile from a file may pair any
// table with any colour space, and a table with fewer outputs than the next
// stage reads would leave words undefined.
const cLUT* UsableTable(const cProfileData& p, uint32_t tag, int inputs = 0, int outputs = 0)
{
    // Tag 0 means "no table"; in CreateFromProfiles and ChooseStages it selects the matrix-shaper
    // for that side.
    if (tag == 0)
        return nullptr;
    const cLUT* lut = p.TagAs<cLUT>(tag);
    if (!lut || !lut->IsUsable())
        return nullptr;
    // Inputs must match exactly, while surplus outputs are accepted: a gamut table asked for with
    // 1 output may have 3.
    if ((inputs > 0 && lut->inputChannels != inputs) || (outputs > 0 && lut->outputChannels < outputs))
        return nullptr;
    return lut;
}

// One end of a PCS conversion. It holds copies, so a detected black point can replace the
// profile's own without changing the profile.
struct sPcsSide
{
    sCIEXYZ black, white, illuminant;
    sMatrix3 adapt;
    int phase;
};

// The braces fill the fields in their declared order (black, white, illuminant, adapt, phase);
// reordering the struct would silently exchange black and white. A negative phase, meaning none
// was set, becomes 0, the phase that matrix-shapers use.
sPcsSide SideOf(const cProfileData& p, int phase)
{
    return {p.mediaBlack, p.mediaWhite, p.illuminant, AdaptationMatrix(p), phase < 0 ? 0 : phase};
}

// Spreads the two sides over the long argument list of ChooseConversion, source first, so that
// callers cannot mix up the individual points.
void Conversion(sPcsConversion& stage, bool absolute, const sPcsSide& a, const sPcsSide& b, bool bpc)
{
    ChooseConversion(stage, absolute, a.phase, a.black, a.white, a.illuminant, a.adapt, b.phase, b.black, b.white,
                     b.illuminant, b.adapt, bpc, 0.0f);
}

// Compares exactly, without tolerance. It is used to drop compensation between identical black
// points; points that differ in the last bit are still compensated.
bool SameXYZ(const sCIEXYZ& a, const sCIEXYZ& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

} // namespace

const uint16_t kGamutAlarm[4] = {0x8FFF, 0x8FFF, 0x8FFF, 0};

// The node count is points to the power of channels, which is why the points fall as channels
// rise: 33 points in 3 channels make 35937 nodes, 17 in 4 make 83521, and 33 in 4 would make
// 1185921. The high-resolution flag is tested first and wins when both flags are set.
int PrecalculationGridPoints(int channels, uint32_t flags)
{
    if (flags & cXForm::HighResPrecalculation)
        return channels <= 3 ? 49 : channels == 4 ? 23 : 7;
    if (flags & cXForm::LowResPrecalculation)
        return channels == 1 ? 33 : channels <= 4 ? 17 : 6;
    return channels <= 3 ? 33 : channels == 4 ? 17 : 7;
}

cXForm::cXForm() = default;

// The base is default-constructed, so the copy starts with a reference count of its own. A new
// member has to be added to this list and to Swap, or copies silently get its default. The row
// tables are shared with the source, not rebuilt.
cXForm::cXForm(const cXForm& other)
    : RefCounted(), flags(other.flags), inputFormat(other.inputFormat), outputFormat(other.outputFormat),
      inputIsV4(other.inputIsV4), outputIsV4(other.outputIsV4), intent(other.intent), proofIntent(other.proofIntent),
      exitWhite(other.exitWhite), entrySpace(other.entrySpace), exitSpace(other.exitSpace), evaluate(other.evaluate),
      inputStage(other.inputStage), pcsStage1(other.pcsStage1), pcsStage2(other.pcsStage2),
      outputStage(other.outputStage), wideInputPcs(other.wideInputPcs), wideOutputPcs(other.wideOutputPcs),
      inputLut(other.inputLut), outputLut(other.outputLut), gamutLut(other.gamutLut), previewLut(other.previewLut),
      deviceLink(other.deviceLink), gamutCheckLut(other.gamutCheckLut), inputShaper(other.inputShaper),
      outputShaper(other.outputShaper), mergedShaper(other.mergedShaper), inputPcs(other.inputPcs),
      proofPcs(other.proofPcs), outputPcs(other.outputPcs), adaptationState(other.adaptationState),
      rowTables(other.rowTables)
{}

cXForm::~cXForm() { evaluate = nullptr; }

// Exchanges the members but not the reference counts, which belong to the objects and their
// holders. The evaluation function, stages, tables and shapers have to move together: a function
// left behind would read the other transform's tables.
void cXForm::Swap(cXForm& o) noexcept
{
    std::swap(flags, o.flags);
    std::swap(inputFormat, o.inputFormat);
    std::swap(outputFormat, o.outputFormat);
    std::swap(inputIsV4, o.inputIsV4);
    std::swap(outputIsV4, o.outputIsV4);
    std::swap(intent, o.intent);
    std::swap(proofIntent, o.proofIntent);
    std::swap(exitWhite, o.exitWhite);
    std::swap(entrySpace, o.entrySpace);
    std::swap(exitSpace, o.exitSpace);
    std::swap(evaluate, o.evaluate);
    std::swap(inputStage, o.inputStage);
    std::swap(pcsStage1, o.pcsStage1);
    std::swap(pcsStage2, o.pcsStage2);
    std::swap(outputStage, o.outputStage);
    std::swap(wideInputPcs, o.wideInputPcs);
    std::swap(wideOutputPcs, o.wideOutputPcs);
    inputLut.Swap(o.inputLut);
    outputLut.Swap(o.outputLut);
    gamutLut.Swap(o.gamutLut);
    previewLut.Swap(o.previewLut);
    deviceLink.Swap(o.deviceLink);
    gamutCheckLut.Swap(o.gamutCheckLut);
    inputShaper.Swap(o.inputShaper);
    outputShaper.Swap(o.outputShaper);
    mergedShaper.Swap(o.mergedShaper);
    std::swap(inputPcs, o.inputPcs);
    std::swap(proofPcs, o.proofPcs);
    std::swap(outputPcs, o.outputPcs);
    std::swap(adaptationState, o.adaptationState);
    rowTables.swap(o.rowTables);
}

// A null input or output is passed on as null and judged later, because a device link needs no
// output. An early return leaves evaluate null, which is what marks the transform invalid.
cXForm::cXForm(const cProfile* input, uint32_t inFormat, const cProfile* output, uint32_t outFormat, int intentIn,
               uint32_t flagsIn, const cProfile* proof, int proofIntentIn)
    : flags(flagsIn), inputFormat(inFormat), outputFormat(outFormat), intent(intentIn), proofIntent(proofIntentIn)
{
    const cProfileData* in = input ? IccData(input) : nullptr;
    const cProfileData* out = output ? IccData(output) : nullptr;
    const cProfileData* pr = proof ? IccData(proof) : nullptr;
    // A profile that is not the engine's is refused (IccData logged it).
    if ((input && !in) || (output && !out) || (proof && !pr))
        return;
    Create(in, out, pr);
}

cXForm::cXForm(const cProfileData* input, uint32_t inFormat, const cProfileData* output, uint32_t outFormat,
               int intentIn, uint32_t flagsIn, const cProfileData* proof, int proofIntentIn)
    : flags(flagsIn), inputFormat(inFormat), outputFormat(outFormat), intent(intentIn), proofIntent(proofIntentIn)
{
    Create(input, output, proof);
}

// The proofing intent is checked even without a proofing profile, so callers that do not proof
// must still pass a value from 0 to 3.
void cXForm::Create(const cProfileData* in, const cProfileData* out, const cProfileData* proof)
{
    if (intent < 0 || intent > 3 || proofIntent < 0 || proofIntent > 3) {
        qWarning("CreateTransform: intent mismatch");
        return;
    }
    if (!in) {
        qWarning("Input profile cannot be nullptr!");
        return;
    }
    CreateFromProfiles(in, out, proof);
}

// Runs in a fixed order: refusals, the device-link shortcut, choice of tags, proofing tables,
// stages, PCS conversions, and last the sampling of all that into one table. Each step reads what
// the earlier ones stored, and a return before evaluate is set leaves the transform invalid.
void cXForm::CreateFromProfiles(const cProfileData* in, const cProfileData* out, const cProfileData* proof)
{
    if (in->deviceClass == kNamed) {
        qCCritical(CMMLogCategory(), "Named color not supported");
        return;
    }
    // Output and proofing profiles are examined before the device-link branch, so one that is
    // refused here also ends the creation of a link transform.
    for (const cProfileData* p : {in, out, proof})
        if (p && EncodesHighDynamicRange(*p)) {
            qCCritical(CMMLogCategory(),
                       "Profile '%s' encodes high-dynamic-range levels (PQ or HLG) beyond the white of the "
                       "connection space: such profiles are not supported",
                       qPrintable(p->DisplayName()));
            return;
        }
    // A link contains the whole way from device to device, so the other profiles are passed merely
    // as "given or not", for the log.
    if (in->deviceClass == kLink) {
        CreateDeviceLink(*in, out != nullptr, proof != nullptr);
        return;
    }
    if (!ModelAgrees(inputFormat, in->colorSpace)) {
        qCCritical(CMMLogCategory(), "Input profile is operating on wrong colorspace");
        return;
    }
    entrySpace = in->colorSpace;
    if (!out) {
        qWarning("Output profile cannot be null!");
        return;
    }
    if (out->deviceClass == kNamed) {
        qCCritical(CMMLogCategory(), "Named color profiles are not supported as output");
        return;
    }
    if (!ModelAgrees(outputFormat, out->colorSpace)) {
        qCCritical(CMMLogCategory(), "Output profile is operating on wrong colorspace");
        return;
    }
    exitSpace = out->colorSpace;
    const uint16_t* white = nullptr;
    exitWhite = EndPointsOfColorSpace(exitSpace, &white, nullptr) ? white : kNoWhite;
    inputIsV4 = in->IsVersion4();
    outputIsV4 = out->IsVersion4();
    inputPcs = PcsKind(*in);
    outputPcs = PcsKind(*out);

    // The intent's own table comes first, then A2B0 for a non-zero intent, then 0 for the
    // matrix-shaper.
    uint32_t inputTag = IntentTag(intent, 0);
    if (!in->HasTag(inputTag))
        inputTag = intent != 0 && in->HasTag(IccSig("A2B0")) ? IccSig("A2B0") : 0;
    // Whether the output has this tag is tested further down, because soft proofing may first
    // replace it with the tag of the proofing intent.
    uint32_t outputTag = IntentTag(intent, 1);

    // A Lab profile at D50, needed for proofing tables and black-point detection. If it could not
    // be made, proofing is skipped here and creation fails after the stages are chosen.
    const sCIExyY d50 = XYZ2xyY(kD50);
    const std::unique_ptr<cProfileData> lab = CreateLabIdentityProfile(&d50);

    // Proofing: the preview table (or the proofing profile's own preview tag)
    // and, for a transform kept as stages, the PCS gamut table.
    if (proof && lab) {
        if (flags & SoftProofing) {
            // With soft proofing the intent governs the step into the proofing space and
            // proofIntent the step out of it, so the output table follows proofIntent.
            outputTag = IntentTag(proofIntent, 1);
            proofPcs = 1;
            BuildProofPreview(previewLut, *proof, intent, *lab);
            if (!previewLut.IsUsable()) {
                uint32_t tag = IntentTag(intent, 2);
                if (!proof->HasTag(tag) && intent != 0)
                    tag = IccSig("pre0");
                if (const cLUT* pre = UsableTable(*proof, tag, 3, 3)) {
                    previewLut = *pre;
                    // The profile's own preview table works in that profile's PCS, unlike the
                    // built one, which is given phase 1.
                    proofPcs = PcsKind(*proof);
                } else {
                    previewLut = cLUT();
                    // Dropping the pointer makes all later steps, the gamut check included, run as
                    // if no proofing profile had been given; the transform itself is still
                    // created.
                    proof = nullptr;
                    proofPcs = -1;
                    qCCritical(CMMLogCategory(), "Sorry, the proof profile has not previewing capabilities");
                }
            }
        }
        // Needed just for a transform that stays as stages. A precalculated one gets gamutCheckLut
        // from Precalculate, which passes the input profile where null is passed here.
        if (proof && (flags & GamutCheck) && (flags & NoPrecalculation)) {
            proofPcs = 1;
            BuildGamutCheck(gamutLut, nullptr, *proof, intent, *lab);
            if (!gamutLut.IsUsable()) {
                if (const cLUT* gamt = UsableTable(*proof, IccSig("gamt"), 3, 1))
                    gamutLut = *gamt;
                else {
                    // A missing gamut table costs the check, not the transform: creation goes on
                    // with an empty table.
                    gamutLut = cLUT();
                    qCCritical(CMMLogCategory(), "Sorry, the proof profile has not gamut checking capabilities");
                }
            }
        }
    }

    // Clearing a tag forces the matrix-shaper on that side even when the profile has tables.
    if (flags & InputMatrixShaper)
        inputTag = 0;
    if (flags & OutputMatrixShaper) {
        outputTag = 0;
    } else if (outputTag != 0 && !out->HasTag(outputTag)) {
        // An abstract profile maps PCS to PCS, so its A2B0 table can take the output side when
        // there is no B2A0.
        if (out->deviceClass == kAbstract)
            outputTag = out->HasTag(IccSig("B2A0")) ? IccSig("B2A0") : IccSig("A2B0");
        else
            outputTag = IccSig("B2A0");
        if (!out->HasTag(outputTag))
            outputTag = 0;
    }

    // Set before ChooseStages, which may replace it with the merged matrix-shaper; the comparison
    // below then tells whether PCS stages are needed.
    evaluate = EvaluateStages;
    // IsValid looks at evaluate alone, so it has to be cleared again on failure, even if some
    // stages are already filled in.
    if (!ChooseStages(*in, inputTag, *out, outputTag, proof != nullptr)) {
        evaluate = nullptr;
        return;
    }
    if (!lab) {
        evaluate = nullptr;
        return;
    }
    if (evaluate == EvaluateStages)
        SetupPcsStages(*in, *out, proof, *lab);
    // Sampling runs the pipeline as it stands, so the PCS stages must be complete by now.
    if (!(flags & NoPrecalculation))
        Precalculate(*in, *out, proof, *lab);
    else
        rowTables = BuildRowTables(*this);
}

// Fills the input and output stages, or the merged shaper that replaces both. Returns false after
// a failure, and the caller then invalidates the transform. A tag of 0 stands for the
// matrix-shaper.
bool cXForm::ChooseStages(const cProfileData& in, uint32_t inputTag, const cProfileData& out, uint32_t outputTag,
                          bool proofing)
{
    if (in.deviceClass == kNamed) {
        inputStage = nullptr;
        return false;
    }
    // Two RGB matrix-shapers fold into curves, one matrix and curves. Whatever needs work in the
    // PCS (proofing, absolute intent, requested compensation) rules this out. SetupPcsStages is
    // skipped on this path, so the compensation it adds by itself for version 4 profiles does not
    // occur here.
    if (inputTag == 0 && outputTag == 0 && !proofing && intent != icAbsoluteColorimetric &&
        entrySpace == IccSig("RGB ") && exitSpace == IccSig("RGB ") && !(flags & BlackPointCompensation)) {
        evaluate = [](const cXForm& t, const uint16_t* i, uint16_t* o) { t.mergedShaper.Eval(i, o); };
        mergedShaper = SmeltMatShaper(in.ShaperTags(), out.ShaperTags());
        if (!mergedShaper.IsUsable()) {
            qCCritical(CMMLogCategory(), "Unable to smelt shaper-matrix, required tags missing");
            return false;
        }
        inputPcs = outputPcs = 0;
        return true;
    }
    if (inputTag != 0) {
        // Once a tag is chosen, an unusable table ends creation; there is no fallback to the
        // matrix-shaper. Three outputs are the least the PCS stage needs.
        const cLUT* lut = UsableTable(in, inputTag, ChannelsOfColorSpace(in.colorSpace), 3);
        if (!lut) {
            qCCritical(CMMLogCategory(), "Profile is unsuitable for input");
            return false;
        }
        inputLut = *lut;
        inputStage = InputLutStage;
    } else {
        inputShaper = BuildInputMatShaper(in.ShaperTags());
        if (!inputShaper.IsUsable()) {
            qCCritical(CMMLogCategory(), "Profile is unsuitable for input");
            return false;
        }
        inputStage = InputShaperStage;
        // A matrix-shaper delivers XYZ, so the phase taken from the profile's PCS is overridden.
        inputPcs = 0;
    }
    if (outputTag != 0) {
        const cLUT* lut = UsableTable(out, outputTag, 3, ChannelsOfColorSpace(out.colorSpace));
        if (!lut) {
            qCCritical(CMMLogCategory(), "Profile is unsuitable for output");
            return false;
        }
        outputLut = *lut;
        outputStage = OutputLutStage;
    } else {
        outputShaper = BuildOutputMatShaper(out.ShaperTags());
        if (!outputShaper.IsUsable()) {
            qCCritical(CMMLogCategory(), "Profile is unsuitable for output");
            return false;
        }
        outputStage = OutputShaperStage;
        outputPcs = 0;
    }
    return true;
}

void cXForm::SetupPcsStages(const cProfileData& in, const cProfileData& out, const cProfileData* proof,
                            const cProfileData& lab)
{
    sPcsSide inSide = SideOf(in, inputPcs);
    sPcsSide outSide = SideOf(out, outputPcs);
    // Proofing makes two legs: input to proofing space under intent, then proofing space to output
    // under proofIntent. Black-point compensation acts on the first leg alone, and is dropped if
    // the input and proofing blacks are equal.
    if (proof && (previewLut.IsUsable() || gamutLut.IsUsable())) {
        sPcsSide proofSide = SideOf(*proof, proofPcs);
        bool bpc = (flags & BlackPointCompensation) != 0;
        if (bpc) {
            DetectBlackPoint(*proof, intent, false, lab, proofSide.black);
            DetectBlackPoint(in, intent, false, lab, inSide.black);
            DetectBlackPoint(out, intent, false, lab, outSide.black);
            if (SameXYZ(inSide.black, proofSide.black))
                bpc = false;
        }
        Conversion(pcsStage1, intent == icAbsoluteColorimetric, inSide, proofSide, bpc);
        Conversion(pcsStage2, proofIntent == icAbsoluteColorimetric, proofSide, outSide, false);
        return;
    }
    bool bpc = (flags & BlackPointCompensation) != 0;
    // Perceptual and saturation intents switch compensation on without the flag as soon as one
    // side is version 4. The tests after this one can only switch it off, so their order after
    // this line matters.
    if ((intent == icPerceptual || intent == icSaturation) && (inputIsV4 || outputIsV4))
        bpc = true;
    if (intent == icAbsoluteColorimetric || in.deviceClass == kLink || out.deviceClass == kLink)
        bpc = false;
    // Black points are found with transforms of their own; a detection
    // running on this thread never asks for compensation again.
    if (bpc && BlackPointDetectionActive())
        bpc = false;
    if (bpc) {
        DetectBlackPoint(in, intent, false, lab, inSide.black);
        DetectBlackPoint(out, intent, false, lab, outSide.black);
        if (SameXYZ(inSide.black, outSide.black))
            bpc = false;
    }
    Conversion(pcsStage1, intent == icAbsoluteColorimetric, inSide, outSide, bpc);
    // Left empty on purpose: Precalculate merges two matrix-shapers only when no second conversion
    // follows.
    pcsStage2 = sPcsConversion();
    // Read from the stages and phases that ChooseStages has settled. The proofing path returns
    // earlier and leaves both flags false. The output side can be wide only behind a wide input.
    wideInputPcs = inputStage == InputShaperStage && inputPcs == kPhaseXYZ;
    wideOutputPcs = wideInputPcs && outputStage == OutputShaperStage && outputPcs == kPhaseXYZ;
}

// A link stores its exit space in the pcs field, so the output format and the table's output
// channels are checked against that field. Superfluous output or proofing profiles are logged and
// otherwise ignored.
void cXForm::CreateDeviceLink(const cProfileData& link, bool hasOutput, bool hasProof)
{
    if (!ModelAgrees(inputFormat, link.colorSpace)) {
        qCCritical(CMMLogCategory(), "Device link is operating on wrong colorspace on input");
        return;
    }
    if (!ModelAgrees(outputFormat, link.pcs)) {
        qCCritical(CMMLogCategory(), "Device link is operating on wrong colorspace on output");
        return;
    }
    if (hasProof)
        qCCritical(CMMLogCategory(), "Proofing not supported on device link transforms");
    if (hasOutput)
        qCCritical(CMMLogCategory(), "Output Profile profile should be nullptr, since this is a device-link transform");
    const cLUT* lut =
        UsableTable(link, IccSig("A2B0"), ChannelsOfColorSpace(link.colorSpace), ChannelsOfColorSpace(link.pcs));
    if (!lut) {
        qCCritical(CMMLogCategory(), "Noncompliant device-link profile");
        return;
    }
    deviceLink = *lut;
    // There is no connection space between the two ends, so all three phases are marked as unset.
    inputPcs = proofPcs = outputPcs = -1;
    ChooseTableEvaluation();
    entrySpace = link.colorSpace;
    exitSpace = link.pcs;
    if (entrySpace == IccSig("RGB ") || entrySpace == IccSig("CMY "))
        deviceLink.SetTetrahedral(true);
    // Comes last, since the row tables are built from the transform as it then is: its spaces,
    // evaluation and interpolation.
    rowTables = BuildRowTables(*this);
}

// Samples the current pipeline into a table, moves that into deviceLink and switches evaluate to
// it. Two matrix-shapers are the exception: they get the table too but are evaluated through the
// merged shaper.
void cXForm::Precalculate(const cProfileData& in, const cProfileData& out, const cProfileData* proof,
                          const cProfileData& lab)
{
    cLUT table;
    // If no usable table comes back, the ordinary sampling below takes over.
    if (entrySpace == IccSig("CMYK") && exitSpace == IccSig("CMYK") &&
        (flags & (PreserveBlackInkOnly | PreserveBlackPlane)))
        BuildBlackPreservingTable(*this, table, in, out, lab, flags);

    if (!table.IsUsable()) {
        cLUT gamut;
        // Set aside while sampling, so that no gamut alarm colour can get baked into the grid, and
        // swapped back afterwards.
        gamut.Swap(gamutLut);
        const int nIn = ChannelsOfColorSpace(entrySpace), nOut = ChannelsOfColorSpace(exitSpace);
        // The converter picks its pack routines from the transform's formats, so these are
        // replaced for a while by plain 16-bit words: 3 << 3 | 2 = 26 for three channels, 4 << 3 |
        // 2 = 34 for four. The caller's formats return below.
        const uint32_t savedIn = inputFormat, savedOut = outputFormat;
        table = cLUT();
        if (table.AllocGrid(PrecalculationGridPoints(nIn, flags), nIn, nOut, false)) {
            inputFormat = uint32_t(nIn << 3 | 2);
            outputFormat = uint32_t(nOut << 3 | 2);
            // A gray destination's tone curve becomes the table's output
            // curve and the grid holds the luminance in front of it: sampled
            // after the curve, a grid cell that straddles a kink or a step of
            // the curve would blend codes from both sides of it (Rec. 709
            // curves written with the linear segment's end in the wrong
            // domain step there, and their inverse falls back: 1.1 Delta E).
            // The shaper's curve is made the identity while the grid is
            // sampled.
            sMatShaper grayShaper;
            if (exitSpace == IccSig("GRAY") && outputStage == OutputShaperStage && nOut == 1 && !proof) {
                // The copy also serves as a flag: grayShaper is usable afterwards only if the
                // curve was taken out.
                grayShaper = outputShaper;
                for (std::vector<uint16_t>& c : outputShaper.deviceCurves)
                    c = {0, 0xFFFF};
                // Two entries over a domain of 1 are a straight line from 0 to 0xFFFF. The
                // parameters must change together with the tables, or the evaluation would read
                // past the two entries.
                outputShaper.deviceParams = {2, 1};
            }
            // The pipeline as it is now: stages without precalculation.
            const Evaluator saved = evaluate;
            // Must be built after the formats are set, because it chooses its routines once. It
            // holds a pointer to this transform, not a copy, so it runs the stages with the
            // identity curve.
            const cInternalProcessing converter(*this);
            if (!(flags & NoPrelinearization)) {
                sChainStage stage;
                stage.inputSpace = entrySpace;
                stage.outputSpace = exitSpace;
                stage.context = &converter;
                // The lambda captures nothing, as a function pointer requires, and gets the
                // converter through the context; the converter outlives the call.
                stage.eval = [](const void* c, const uint16_t* i, uint16_t* o) {
                    static_cast<const cInternalProcessing*>(c)->Process(i, o, 1);
                };
                table.BuildPrelinearization(&stage, 1);
            }
            if (!converter.IsUsable() ||
                !table.Sample(SampleThroughConverter, const_cast<cInternalProcessing*>(&converter),
                              table.stageFlags & 0xA))
                table = cLUT();
            evaluate = saved;
            if (grayShaper.IsUsable()) {
                cToneCurve grayOut;
                // Taken before the swap, after which grayShaper holds the identity curve. The
                // shaper is restored even when sampling failed.
                grayOut.table = grayShaper.deviceCurves[0];
                outputShaper.Swap(grayShaper);
                if (table.IsUsable())
                    table.SetCurves(2, &grayOut);
            }
        } else {
            table = cLUT();
        }
        inputFormat = savedIn;
        outputFormat = savedOut;
        gamut.Swap(gamutLut);
    }

    // Has to precede ChooseTableEvaluation, which decides on the gamut-checked evaluation.
    if (proof && (flags & GamutCheck))
        BuildGamutCheck(gamutCheckLut, &in, *proof, intent, lab);

    if (!table.IsUsable()) {
        evaluate = nullptr;
        qCCritical(CMMLogCategory(), "Cannot precalculate %d->%d channels transform!", FormatColourCount(inputFormat),
                   FormatColourCount(outputFormat));
        return;
    }
    // Tetrahedral interpolation works along the cell's main diagonal, so a colour with equal
    // components is blended from nodes with equal components alone.
    if (entrySpace == IccSig("RGB ") || entrySpace == IccSig("CMY "))
        table.SetTetrahedral(true);
    // From here on the result is in deviceLink; FixWhite and ChooseTableEvaluation work on it
    // there.
    deviceLink.Swap(table);
    // Absolute intents must keep the difference between the media whites, which pinning white to
    // white would erase.
    if (intent != icAbsoluteColorimetric && !(flags & NoWhiteFixup) &&
        !(proof && proofIntent == icAbsoluteColorimetric))
        FixWhite();
    ChooseTableEvaluation();
    // Two matrix-shaper profiles merged into one matrix-shaper (curves, one
    // matrix, curves) are evaluated through it, though the table is built as
    // for any pair: the merged shaper costs no more than one interpolation,
    // while the table, sampled from it on 33 points, clips colours of wide
    // gamuts between grid points that straddle the gamut edge (up to 8 levels
    // in 8 bits) and resolves steep curve toes coarsely.
    //
    // Pairs that went through the stages for black-point compensation are
    // merged here: between two matrix-shaper profiles the compensation is a
    // scale and an offset in XYZ, which folds into the merged matrix, so the
    // table's clipping errors (up to 20 levels in 8 bits for dark saturated
    // colours of wide gamuts) never arise.
    if (!mergedShaper.IsUsable() && !proof && inputStage == InputShaperStage && outputStage == OutputShaperStage &&
        entrySpace == IccSig("RGB ") && exitSpace == IccSig("RGB ") && intent != icAbsoluteColorimetric &&
        pcsStage2.evaluate == nullptr && inputPcs == kPhaseXYZ && outputPcs == kPhaseXYZ && !(flags & GamutCheck)) {
        // Passing pcsStage1 brings the compensation's scale and offset into the merged matrix. If
        // the merge fails, evaluation stays with the table.
        sMatShaper merged = SmeltMatShaper(in.ShaperTags(), out.ShaperTags(), &pcsStage1);
        if (merged.IsUsable())
            mergedShaper.Swap(merged);
    }
    // Also reached by the shaper merged in ChooseStages, whose evaluation ChooseTableEvaluation
    // has replaced meanwhile. With a gamut check TableIsEvaluated is false, and the shaper must
    // not bypass the check. The row tables are rebuilt because they belong to one evaluation.
    if (mergedShaper.IsUsable() && TableIsEvaluated()) {
        evaluate = [](const cXForm& t, const uint16_t* i, uint16_t* o) { t.mergedShaper.Eval(i, o); };
        rowTables = BuildRowTables(*this);
    }
}

// Makes the entry space's white give exactly the exit space's white by overwriting one grid node.
// Colours in the cells around that node shift slightly with it.
void cXForm::FixWhite()
{
    if (!deviceLink.IsUsable())
        return;
    const uint16_t *inWhite = nullptr, *outWhite = nullptr;
    const int nIn = EndPointsOfColorSpace(entrySpace, &inWhite, nullptr);
    const int nOut = EndPointsOfColorSpace(exitSpace, &outWhite, nullptr);
    // Zero channels mean a space without known end points; its table stays as sampled.
    if (nIn == 0 || nOut == 0)
        return;
    if (deviceLink.stageFlags != (cLUT::kGrid | cLUT::kInputCurves)) {
        // The output count comes before the input count here, unlike in AllocGrid.
        deviceLink.PatchNode(inWhite, outWhite, nOut, nIn);
        return;
    }
    // Prelinearisation curves in front of the grid (PatchNode leaves such
    // tables alone): the curves run from 0 to 0xFFFF, so white still falls
    // on a node once it has passed them; pin that node, else white would come
    // out a few units short of white.
    if (nIn != deviceLink.inputChannels || nIn > 4)
        return;
    // Four words suffice because larger channel counts have returned above.
    uint16_t mapped[4] = {};
    for (int i = 0; i < nIn; ++i)
        mapped[i] =
            EvalToneTable16(deviceLink.inputCurveParams, inWhite[i], deviceLink.inputCurves[size_t(i)].table.data());
    // The index counts words, not nodes. With 33 points, RGB in and three outputs, white is node
    // 35936, so the index is 107808 and the three words end exactly at the table's 107811.
    const int32_t index = PatchNodeIndex(deviceLink.gridParams, mapped, nIn);
    // A negative index means that white fell on no node, and nothing is changed. It must be tested
    // before the cast to size_t, which would turn it into a huge number.
    if (index < 0 || size_t(index) + size_t(nOut) > deviceLink.nodes.size())
        return;
    for (int i = 0; i < nOut; ++i)
        deviceLink.nodes[size_t(index + i)] = outWhite[i];
}

} // namespace Zorpa::CMM
