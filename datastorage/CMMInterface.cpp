// The data storage's side of the colour-engine boundary: colour models of
// channel sets, format codes and the forwarding of converter requests to the
// factory the colour engine registers.
#include "datastorage/CMMInterface.h"

#include "datastorage/DsLog.h"
#include "datastorage/PixelFormat.h"

#include <atomic>

namespace Zorpa::CMM {

namespace {
std::atomic<ProcessingFactory> g_factory{nullptr};

// Colour ids of each model in their natural order.
const int kGrayIds[] = {1};
const int kRgbIds[] = {2, 3, 4};
const int kCmykIds[] = {5, 6, 7, 8};
const int kLabIds[] = {9, 10, 11};
const int kIndexIds[] = {12};

struct ModelIds
{
    const int* ids;
    int count;
};

ModelIds IdsOfModel(int model)
{
    switch (model) {
    case ModelGray: return {kGrayIds, 1};
    case ModelRgb: return {kRgbIds, 3};
    case ModelCmyk: return {kCmykIds, 4};
    case ModelLab: return {kLabIds, 3};
    case ModelIndexed: return {kIndexIds, 1};
    default: return {nullptr, 0};
    }
}

int ModelOfFormat(const DataStorage::PixelFormat& format) { return ModelFromChannelMask(format.ChannelMask()); }
} // namespace

int ModelFromChannelMask(uint32_t mask)
{
    switch (mask & 0x1FFE) {
    case 0x2: return ModelGray;
    case 0x1C: return ModelRgb;
    case 0x1E0: return ModelCmyk;
    case 0xE00: return ModelLab;
    case 0x1000: return ModelIndexed;
    default: return ModelNone;
    }
}

uint32_t ColorSpaceOfModel(int model)
{
    switch (model) {
    case ModelGray: return kSpaceGray;
    case ModelRgb:
    case ModelIndexed: return kSpaceRgb;
    case ModelCmyk: return kSpaceCmyk;
    case ModelLab: return kSpaceLab;
    default: return 0;
    }
}

ProcessingFactory SetProcessingFactory(ProcessingFactory factory) { return g_factory.exchange(factory); }

cProcessing::ptr_t CreateCMMProcessing(const DataStorage::PixelFormat& srcFormat, const cProfile::ptr_t& srcProfile,
                                       const DataStorage::PixelFormat& dstFormat, const cProfile::ptr_t& dstProfile,
                                       const TransformOptions& options)
{
    const int srcModel = ModelOfFormat(srcFormat);
    const int dstModel = ModelOfFormat(dstFormat);
    if (srcProfile.get() == dstProfile.get() && srcModel == dstModel)
        return cProcessing::ptr_t();
    // The working-profile substitution, the profile comparison after it and
    // the transform lookup belong to the colour engine behind the factory.
    ProcessingFactory factory = g_factory.load();
    if (!factory)
        return cProcessing::ptr_t();
    if (CMMFormatFromPixelFormat(srcFormat) == 0 || CMMFormatFromPixelFormat(dstFormat) == 0)
        return cProcessing::ptr_t();
    return factory(srcFormat, srcProfile, dstFormat, dstProfile, options);
}

uint32_t CMMFormatFromPixelFormat(const DataStorage::PixelFormat& format)
{
    const int type = format.CommonType();
    int bytes = 0;
    switch (type) {
    case -1: bytes = 1; break;
    case -2: bytes = 2; break;
    case -3: bytes = 4; break;
    default: return 0; // mixed, double or user types have no code
    }
    const int model = ModelOfFormat(format);
    const ModelIds ids = IdsOfModel(model);
    if (!ids.ids)
        return 0;
    // The colour channels must come first, in natural or reverse order, and
    // the extras after them as 13, 14, ... without gaps.
    const int n = format.Count();
    if (n < ids.count || n - ids.count > 5)
        return 0;
    bool natural = true, reverse = true;
    for (int i = 0; i < ids.count; ++i) {
        const int id = format.Id(i);
        natural = natural && id == ids.ids[i];
        reverse = reverse && id == ids.ids[ids.count - 1 - i];
    }
    if (!natural && !reverse)
        return 0;
    for (int i = ids.count; i < n; ++i)
        if (format.Id(i) != 13 + (i - ids.count))
            return 0;
    return MakeFormatCode(model, ids.count, n - ids.count, bytes, !natural);
}

} // namespace Zorpa::CMM

namespace Zorpa::DataStorage {

PixelFormat PixelFormatFromCMMFormat(uint32_t code)
{
    PixelFormat format;
    if (code & CMM::kFormatFlavour) {
        qCCritical(lcDs(), "CMM Flavor in color format not supported\n");
        return format;
    }
    int type = 0;
    switch (code & 7) {
    case 1: type = -1; break;
    case 2: type = -2; break;
    case 0: type = -3; break;
    default: return format;
    }
    const CMM::ModelIds ids = CMM::IdsOfModel(CMM::FormatModel(code));
    const int colours = CMM::FormatColours(code);
    const int extras = CMM::FormatExtras(code);
    if (!ids.ids || ids.count != colours || extras > 5)
        return format;
    const bool reverse = (code & CMM::kFormatReverse) != 0;
    for (int i = 0; i < colours; ++i)
        format.AddChannel(ids.ids[reverse ? colours - 1 - i : i], type);
    for (int i = 0; i < extras; ++i)
        format.AddChannel(13 + i, type);
    return format;
}

} // namespace Zorpa::DataStorage
