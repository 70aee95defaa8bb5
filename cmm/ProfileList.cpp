// Transforms through an ordered list of profiles: a chain of transforms kept
// as stages (each profile left towards its PCS and the next one entered from
// it) sampled into one table. Two display, printer, input or colour-space
// profiles give the ordinary two-profile transform.
#include "cmm/CmmLog.h"
#include "cmm/IccProfile.h"
#include "cmm/XForm.h"

#include <memory>

namespace Zorpa::CMM {

namespace {

bool IsPlainClass(uint32_t c)
{
    return c == IccSig("mntr") || c == IccSig("prtr") || c == IccSig("scnr") || c == IccSig("spac");
}

uint32_t Bare16(uint32_t space) { return uint32_t(ChannelsOfColorSpace(space) << 3 | 2); }

bool ModelAgrees(uint32_t code, uint32_t space)
{
    const int model = int((code >> 16) & 31);
    return model == 0 || model == CMMModelFromColorSpace(space);
}

} // namespace

cXForm::cXForm(const std::vector<const cProfile*>& profiles, uint32_t inFormat, uint32_t outFormat, int intentIn,
               uint32_t flagsIn)
    : flags(flagsIn), inputFormat(inFormat), outputFormat(outFormat), intent(intentIn),
      proofIntent(icAbsoluteColorimetric)
{
    std::vector<const cProfileData*> data;
    data.reserve(profiles.size());
    for (const cProfile* p : profiles) {
        const cProfileData* d = IccData(p);
        if (!d)
            return;
        data.push_back(d);
    }
    CreateFromList(data);
}

cXForm::cXForm(const std::vector<const cProfileData*>& profiles, uint32_t inFormat, uint32_t outFormat, int intentIn,
               uint32_t flagsIn)
    : flags(flagsIn), inputFormat(inFormat), outputFormat(outFormat), intent(intentIn),
      proofIntent(icAbsoluteColorimetric)
{
    CreateFromList(profiles);
}

void cXForm::CreateFromList(const std::vector<const cProfileData*>& list)
{
    for (const cProfileData* p : list)
        if (!p)
            return;
    if (list.size() < 3) {
        if (list.size() == 2 && IsPlainClass(list[0]->deviceClass) && IsPlainClass(list[1]->deviceClass)) {
            cXForm pair(list[0], inputFormat, list[1], outputFormat, intent, flags, nullptr, icAbsoluteColorimetric);
            Swap(pair);
        }
        return;
    }
    if (intent < 0 || intent > 3) {
        qWarning("CreateTransform: intent mismatch");
        return;
    }
    const cProfileData& first = *list.front();
    const cProfileData& last = *list.back();
    if (!ModelAgrees(inputFormat, first.colorSpace)) {
        qCCritical(CMMLogCategory(), "Input profile is operating on wrong colorspace");
        return;
    }
    if (!ModelAgrees(outputFormat, last.colorSpace)) {
        qCCritical(CMMLogCategory(), "Output profile is operating on wrong colorspace");
        return;
    }
    entrySpace = first.colorSpace;
    exitSpace = last.colorSpace;
    static const uint16_t kNoWhite[4] = {0, 0, 0, 0};
    const uint16_t* white = nullptr;
    exitWhite = EndPointsOfColorSpace(exitSpace, &white, nullptr) ? white : kNoWhite;
    inputIsV4 = first.IsVersion4();
    outputIsV4 = last.IsVersion4();

    const std::unique_ptr<cProfileData> xyz = CreateXYZIdentityProfile();
    const sCIExyY d50 = XYZ2xyY(kD50);
    const std::unique_ptr<cProfileData> lab = CreateLabIdentityProfile(&d50);
    if (!xyz || !lab)
        return;

    // The chain: P -> PCS(P), PCS(P) -> Q for each neighbouring pair.
    const uint32_t chainFlags = flags | NoPrecalculation;
    std::vector<std::unique_ptr<cXForm>> chain;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        const cProfileData& p = *list[i];
        const cProfileData& q = *list[i + 1];
        const bool labPcs = p.pcs == IccSig("Lab ");
        const cProfileData* pcsProfile = labPcs ? lab.get() : xyz.get();
        if (p.deviceClass == IccSig("link"))
            chain.push_back(std::make_unique<cXForm>(&p, Bare16(p.colorSpace),
                                                     static_cast<const cProfileData*>(nullptr), Bare16(p.pcs), intent,
                                                     chainFlags));
        else
            chain.push_back(
                std::make_unique<cXForm>(&p, Bare16(p.colorSpace), pcsProfile, Bare16(p.pcs), intent, chainFlags));
        chain.push_back(
            std::make_unique<cXForm>(pcsProfile, Bare16(p.pcs), &q, Bare16(q.colorSpace), intent, chainFlags));
    }
    // A link that could not be built has no stages: never sample through it.
    std::vector<std::unique_ptr<cInternalProcessing>> converters;
    std::vector<const cInternalProcessing*> list16;
    std::vector<sChainStage> stages;
    for (auto& x : chain) {
        if (!x->IsValid())
            return;
        converters.push_back(std::make_unique<cInternalProcessing>(*x));
        if (!converters.back()->IsUsable())
            return;
        list16.push_back(converters.back().get());
        sChainStage s;
        s.inputSpace = x->entrySpace;
        s.outputSpace = x->exitSpace;
        s.context = converters.back().get();
        s.eval = [](const void* c, const uint16_t* in, uint16_t* out) {
            uint16_t tmp[kMaxLutChannels];
            std::copy(in, in + kMaxLutChannels, tmp);
            static_cast<const cInternalProcessing*>(c)->Process(tmp, out, 1);
        };
        stages.push_back(s);
    }

    const int nIn = ChannelsOfColorSpace(entrySpace), nOut = ChannelsOfColorSpace(exitSpace);
    cLUT table;
    if (!table.AllocGrid(PrecalculationGridPoints(nIn, flags), nIn, nOut, false))
        return;
    if (!(flags & NoPrelinearization))
        table.BuildPrelinearization(stages.data(), int(stages.size()));
    if (!table.Sample(SampleThroughChain, &list16, table.stageFlags & 0xA))
        return;
    if (entrySpace == IccSig("RGB ") || entrySpace == IccSig("CMY "))
        table.SetTetrahedral(true);
    deviceLink.Swap(table);
    if (intent != icAbsoluteColorimetric && !(flags & NoWhiteFixup))
        FixWhite();
    ChooseTableEvaluation();
}

} // namespace Zorpa::CMM
