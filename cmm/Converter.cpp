// The generic converter, the converter factory and the engine's side of
// CreateCMMProcessing.
#include "cmm/Converter.h"

#include "cmm/CmmLog.h"
#include "cmm/FormatCode.h"
#include "cmm/PairConverters.h"
#include "cmm/ProfileRegistry.h"
#include "cmm/XFormCache.h"
#include "datastorage/PixelFormat.h"

#include <algorithm>

namespace Zorpa::DataStorage {

cDefCMMProcessing::cDefCMMProcessing(const CMM::cXForm::ptr_t& transform)
    : CMM::cProcessing(transform ? transform->inputFormat : 0u, transform ? transform->outputFormat : 0u),
      transform_(transform)
{
    if (transform_) {
        unpack_ = CMM::ChooseGenericUnpacker(transform_->inputFormat);
        pack_ = CMM::ChooseGenericPacker(transform_->outputFormat);
        if (unpack_ && pack_) {
            row_ = CMM::ChooseRowRoutine(*transform_, transform_->inputFormat, transform_->outputFormat, unpack_, pack_,
                                         layout_);
            tables_ = transform_->rowTables;
            if (!tables_)
                row_ = nullptr;
        }
    }
}

bool cDefCMMProcessing::IsUsable() const { return transform_ && transform_->IsValid() && unpack_ && pack_; }

void cDefCMMProcessing::Process(const void* source, void* destination, int count) const
{
    if (count <= 0 || !IsUsable())
        return;
    const uint32_t in = SourceFormat();
    const uint32_t out = DestinationFormat();
    const int c = std::max(3, CMM::CodeColourCount(in));
    const int es = CMM::CodeExtraCount(in);
    const int ed = CMM::CodeExtraCount(out);
    const int k = CMM::CodeColourCount(out);
    const int nIn = CMM::CodeSampleCount(in);
    const int nOut = CMM::CodeSampleCount(out);
    uint16_t inWords[16] = {};
    uint16_t outWords[16] = {};
    // Extra channels the source lacks come out opaque.
    for (int i = c + es; i < c + ed; ++i)
        inWords[i] = 65535;
    const CMM::cXForm& t = *transform_;
    const uint8_t* src = static_cast<const uint8_t*>(source);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    if (row_ && t.rowTables == tables_ && tables_->evaluate == t.evaluate &&
        (layout_.sampleBytes == 1 ||
         ((reinterpret_cast<uintptr_t>(src) | reinterpret_cast<uintptr_t>(dst)) & 1u) == 0)) {
        row_(t, src, dst, count, layout_);
        return;
    }
    for (int p = 0; p < count; ++p) {
        src = unpack_(src, inWords, nIn);
        t.evaluate(t, inWords, outWords);
        std::copy(inWords + c, inWords + c + ed, outWords + k);
        dst = pack_(outWords, dst, nOut);
    }
}

} // namespace Zorpa::DataStorage

namespace Zorpa::CMM {

cProcessing::ptr_t CreateConverter(const cXForm::ptr_t& transform)
{
    if (!transform || !transform->IsValid()) {
        qCCritical(CMMLogCategory(), "XForm not valid\n");
        return cProcessing::ptr_t();
    }
    const uint32_t t = transform->inputFormat;
    const uint32_t p = transform->outputFormat;
    if ((t | p) & 0x3000u) {
        qCCritical(CMMLogCategory(), "Pixel format not supported\n");
        return cProcessing::ptr_t();
    }
    // Two or more extra channels: only the generic converter carries them,
    // a fixed pair would step through the buffers with the wrong pixel size.
    const bool generic = ((t | p) & (kCodeReverse | kCodeSwapFirst)) != 0 ||
                         ((CodeSampleType(t) == kSampleFloat) != (CodeSampleType(p) == kSampleFloat)) ||
                         CodeExtraCount(t) > 1 || CodeExtraCount(p) > 1;
    auto* converter = new DataStorage::cDefCMMProcessing(transform);
    cProcessing::ptr_t result(converter);
    const bool usable = converter->IsUsable();
    // Whole rows through the precalculated table beat any per-pixel
    // converter and give the same words.
    if (usable && converter->HasRowRoutine())
        return result;
    if (!generic) {
        if (cProcessing::ptr_t pair = CreatePairConverter(transform))
            return pair;
    }
    return usable ? result : cProcessing::ptr_t();
}

cProcessing::ptr_t EngineProcessingFactory(const DataStorage::PixelFormat& srcFormat, const cProfile::ptr_t& srcProfile,
                                           const DataStorage::PixelFormat& dstFormat, const cProfile::ptr_t& dstProfile,
                                           const TransformOptions& options)
{
    using DataStorage::cManagerCMM_Profile;
    const int srcModel = ModelFromChannelMask(srcFormat.ChannelMask());
    const int dstModel = ModelFromChannelMask(dstFormat.ChannelMask());
    if (srcProfile.get() == dstProfile.get() && srcModel == dstModel)
        return cProcessing::ptr_t();
    cManagerCMM_Profile* registry = cManagerCMM_Profile::Instance();
    if (!registry)
        return cProcessing::ptr_t();
    cProfile::ptr_t src = srcProfile;
    cProfile::ptr_t dst = dstProfile;
    if (!src && srcModel != ModelNone)
        src = registry->FindProfile(registry->GetWorkingProfile(srcModel));
    if (!dst && dstModel != ModelNone)
        dst = registry->FindProfile(registry->GetWorkingProfile(dstModel));
    if (!src || !dst || (src.get() == dst.get() && srcModel == dstModel))
        return cProcessing::ptr_t();
    const uint32_t srcCode = CMMFormatFromPixelFormat(srcFormat);
    const uint32_t dstCode = CMMFormatFromPixelFormat(dstFormat);
    if (srcCode == 0 || dstCode == 0)
        return cProcessing::ptr_t();
    cXForm::ptr_t transform = registry->XFormManager()->GetXForm(src, srcCode, dst, dstCode, options);
    if (!transform || !transform->IsValid())
        return cProcessing::ptr_t();
    return CreateConverter(transform);
}

void InstallProcessingFactory() { SetProcessingFactory(&EngineProcessingFactory); }

} // namespace Zorpa::CMM
