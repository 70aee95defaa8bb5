// The colour engine's transform: converts one colour, given as 16-bit words
// in the device encoding of its entry colour space, into the 16-bit words of
// its exit colour space. Built from two profiles (with an optional proofing
// profile), from a device link, or from a list of profiles; unless told not
// to, creation samples the whole pipeline into one table so that evaluating
// a colour is a single interpolation.
//
// Word arrays hold at most 16 words. The evaluation function writes as many
// words as the exit space has colour channels (the white cutoff and the gamut
// alarm write four). A transform whose evaluation function is null is
// invalid: creation never throws, callers test IsValid() before use. A valid
// transform is never changed again (except by Swap) and may be evaluated from
// several threads at once.
#pragma once

#include "cmm/LUT.h"
#include "cmm/MatShaper.h"
#include "cmm/XFormRows.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/RefCounted.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zorpa::CMM {

class cProfileData;

// Rendering intents.
enum : int { icPerceptual = 0, icRelativeColorimetric = 1, icSaturation = 2, icAbsoluteColorimetric = 3 };

class cXForm : public Zorpa::RefCounted<Zorpa::MultiThreadedLocks>
{
public:
    using ptr_t = Zorpa::SharedPtr<cXForm>;
    using Evaluator = void (*)(const cXForm& t, const uint16_t* in, uint16_t* out);
    using StageFunction = void (*)(const cXForm& t, const uint16_t* in, uint16_t* out);

    // Creation flags.
    enum : uint32_t {
        GamutCheck = 0x1,
        SoftProofing = 0x2,
        BlackPointCompensation = 0x4,
        PreserveBlackInkOnly = 0x8,
        PreserveBlackPlane = 0x10,
        InputMatrixShaper = 0x20,
        OutputMatrixShaper = 0x40,
        NoPrecalculation = 0x80,
        HighResPrecalculation = 0x100,
        LowResPrecalculation = 0x200,
        NoWhiteFixup = 0x400,
        NoPrelinearization = 0x800,
    };

    // An empty, invalid transform.
    cXForm();
    cXForm(const cXForm& other);
    // Two profiles, or a device link as input (output then ignored). proof
    // may be null; callers that do not proof pass proofIntent 3.
    cXForm(const cProfile* input, uint32_t inputFormat, const cProfile* output, uint32_t outputFormat, int intent,
           uint32_t flags, const cProfile* proof = nullptr, int proofIntent = icAbsoluteColorimetric);
    // The same from profile data (the engine's internal transforms).
    cXForm(const cProfileData* input, uint32_t inputFormat, const cProfileData* output, uint32_t outputFormat,
           int intent, uint32_t flags, const cProfileData* proof = nullptr, int proofIntent = icAbsoluteColorimetric);
    // Through an ordered list of profiles; always precalculated.
    cXForm(const std::vector<const cProfile*>& profiles, uint32_t inputFormat, uint32_t outputFormat, int intent,
           uint32_t flags);
    cXForm(const std::vector<const cProfileData*>& profiles, uint32_t inputFormat, uint32_t outputFormat, int intent,
           uint32_t flags);
    cXForm& operator=(const cXForm&) = delete;
    ~cXForm() override;

    void Swap(cXForm& other) noexcept;

    bool IsValid() const { return evaluate != nullptr; }
    void Eval(const uint16_t* in, uint16_t* out) const { evaluate(*this, in, out); }

    uint32_t flags = 0;
    uint32_t inputFormat = 0;
    uint32_t outputFormat = 0;
    bool inputIsV4 = false;
    bool outputIsV4 = false;
    int32_t intent = -1;
    int32_t proofIntent = -1;
    const uint16_t* exitWhite = nullptr; // four words, not owned
    uint32_t entrySpace = 0xFFFFFFFFu;
    uint32_t exitSpace = 0xFFFFFFFFu;
    Evaluator evaluate = nullptr;
    StageFunction inputStage = nullptr;
    sPcsConversion pcsStage1;
    sPcsConversion pcsStage2;
    StageFunction outputStage = nullptr;
    // Kept as stages without proofing, an input matrix-shaper hands its XYZ
    // to pcsStage1 unclipped (wide units), and an output matrix-shaper
    // behind it takes the converted XYZ unclipped as well: a wide gamut's
    // primary whose XYZ has a negative component (ACEScg's red, Z -0.0036)
    // keeps it into Lab or the destination's matrix instead of clipping at
    // the 16-bit XYZ's 0.
    bool wideInputPcs = false;
    bool wideOutputPcs = false;
    cLUT inputLut;
    cLUT outputLut;
    cLUT gamutLut;
    cLUT previewLut;
    cLUT deviceLink;
    cLUT gamutCheckLut;
    sMatShaper inputShaper;
    sMatShaper outputShaper;
    sMatShaper mergedShaper;
    int32_t inputPcs = -1;
    int32_t proofPcs = -1;
    int32_t outputPcs = -1;
    float adaptationState = 0.0f;
    // Tables of the row routines (XFormRows.h), null when none applies;
    // built for the evaluation chosen at creation (converters check that).
    std::shared_ptr<const sRowTables> rowTables;

    // True when evaluate interpolates deviceLink (a tetrahedral or trilinear
    // grid, or the table's own function) without a gamut check.
    bool TableIsEvaluated() const;

    // Chooses the evaluation of deviceLink (gamut-checked, direct grid or
    // through the table).
    void ChooseTableEvaluation();

private:
    void Create(const cProfileData* input, const cProfileData* output, const cProfileData* proof);
    void CreateFromProfiles(const cProfileData* input, const cProfileData* output, const cProfileData* proof);
    void CreateDeviceLink(const cProfileData& link, bool hasOutput, bool hasProof);
    void CreateFromList(const std::vector<const cProfileData*>& profiles);
    bool ChooseStages(const cProfileData& input, uint32_t inputTag, const cProfileData& output, uint32_t outputTag,
                      bool proofing);
    void SetupPcsStages(const cProfileData& input, const cProfileData& output, const cProfileData* proof,
                        const cProfileData& lab);
    void Precalculate(const cProfileData& input, const cProfileData& output, const cProfileData* proof,
                      const cProfileData& lab);
    void FixWhite();
};

// The generic stage pipeline (also installed on the links of a list chain).
void EvaluateStages(const cXForm& t, const uint16_t* in, uint16_t* out);

// The fixed alarm colour of gamut checks.
extern const uint16_t kGamutAlarm[4];

// Grid points per input dimension of a precalculated table for a colour
// space of n channels and the creation flags.
int PrecalculationGridPoints(int channels, uint32_t flags);

// Routines that move one pixel between its memory layout and the word array
// (n = colour + extra samples of the code): an unpacker returns the source
// pointer after the pixel, a packer the destination pointer after it.
using UnpackRoutine = const uint8_t* (*)(const uint8_t* from, uint16_t* words, int n);
using PackRoutine = uint8_t* (*)(const uint16_t* words, uint8_t* to, int n);

// The engine's converter: feeds pixels of two format codes through a
// transform, which must outlive it. The extra channels go around the
// transform; an extra channel the input lacks comes out opaque.
class cInternalProcessing final : public cProcessing
{
public:
    // Routines for the transform's formats as they are now; null ones are
    // chosen by GetInputPacker and GetOutputPacker (cmm/Pack.h). A converter
    // without both routines is not usable and converts nothing.
    explicit cInternalProcessing(const cXForm& transform, UnpackRoutine unpack = nullptr, PackRoutine pack = nullptr);
    void Process(const void* src, void* dst, int count) const override;
    bool IsUsable() const { return transform_->IsValid() && unpack_ && pack_; }
    const cXForm& Transform() const { return *transform_; }

private:
    const cXForm* transform_;
    UnpackRoutine unpack_;
    PackRoutine pack_;
    RowRoutine row_ = nullptr;
    std::shared_ptr<const sRowTables> tables_; // the transform's, when row_ was chosen
    sRowLayout layout_;
};

// The row routine for a pair of format codes and the converter's pack
// routines, or null: both 8-bit or both 16-bit, RGB in, three or four colours
// out, the transform a tetrahedral RGB table or (8-bit RGB out) a merged
// matrix-shaper with its row tables built; layout is filled.
RowRoutine ChooseRowRoutine(const cXForm& t, uint32_t inCode, uint32_t outCode, UnpackRoutine unpack, PackRoutine pack,
                            sRowLayout& layout);

// Samplers of cLUT::Sample: one converter, or a list of converters applied
// one after the other (the first from the node, the rest in place).
int SampleThroughConverter(const uint16_t* in, uint16_t* out, void* converter);
int SampleThroughChain(const uint16_t* in, uint16_t* out,
                       void* converters /* std::vector<const cInternalProcessing*> */);

} // namespace Zorpa::CMM
