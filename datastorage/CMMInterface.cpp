// The data storage's side of the colour-engine boundary: colour models of
// channel sets, format codes and the forwarding of converter requests to the
// factory the colour engine registers.
#include "datastorage/CMMInterface.h"

#include "datastorage/DsLog.h"
#include "datastorage/PixelFormat.h"

#include <QLoggingCategory>

#include <algorithm>
#include <atomic>

namespace Zorpa::CMM {

namespace {
std::atomic<ProcessingFactory> g_factory{nullptr};

// Format-code refusals are the colour engine's to report, so they go to its
// category even though the conversion itself lives down here.
Q_LOGGING_CATEGORY(lcCmmFormat, "lib.cmm")

int ModelOfFormat(const DataStorage::PixelFormat& format) { return ModelFromChannelMask(format.ChannelMask()); }
} // namespace

int ModelFromChannelMask(uint32_t mask)
{
    switch (mask & DataStorage::kColorChannelsMask) {
    case DataStorage::kColorsGray: return ModelGray;
    case DataStorage::kColorsRGB: return ModelRgb;
    case DataStorage::kColorsCMYK: return ModelCmyk;
    case DataStorage::kColorsLab: return ModelLab;
    case DataStorage::kMaskIndexed: return ModelIndexed;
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

namespace {

struct sCodeModel
{
    int model;
    uint32_t colourMask;
    int ids[4];
    int count;
};

constexpr sCodeModel kCodeModels[] = {
    {5, DataStorage::kColorsGray, {1, 0, 0, 0}, 1},
    {6, DataStorage::kColorsRGB, {2, 3, 4, 0}, 3},
    {8, DataStorage::kColorsCMYK, {5, 6, 7, 8}, 4},
    {4, DataStorage::kColorsLab, {9, 10, 11, 0}, 3},
};

const sCodeModel* CodeModelOfColourMask(uint32_t colourMask)
{
    for (const sCodeModel& m : kCodeModels)
        if (m.colourMask == colourMask)
            return &m;
    return nullptr;
}

const sCodeModel* CodeModelOfCode(uint32_t code)
{
    const int model = FormatModel(code);
    for (const sCodeModel& m : kCodeModels)
        if (m.model == model)
            return &m;
    return nullptr;
}

bool IsColourId(int id) { return id >= 1 && id <= 12; }

} // namespace

uint32_t CMMFormatFromPixelFormat(const DataStorage::PixelFormat& format)
{
    const int n = format.Count();
    if (n == 0)
        return 0;
    if (format.CommonType() == 0) {
        qCCritical(lcCmmFormat(), "Not identical pixel type in Zorpa pixel format not supported\n");
        return 0;
    }
    const sCodeModel* model = CodeModelOfColourMask(format.ChannelMask() & DataStorage::kColorChannelsMask);
    if (!model)
        return 0;
    // A colour id listed twice would make the pixel longer than the code says.
    int colourEntries = 0;
    for (int i = 0; i < n; ++i)
        colourEntries += IsColourId(format.Id(i)) ? 1 : 0;
    if (colourEntries != model->count)
        return 0;

    // Colour channels at consecutive positions, ascending or descending.
    const int first = format.Position(model->ids[0]);
    bool ascending = true, descending = true;
    for (int k = 1; k < model->count; ++k) {
        const int p = format.Position(model->ids[k]);
        ascending = ascending && p == first + k;
        descending = descending && p == first - k;
    }
    if (model->count == 1)
        descending = false; // gray counts as ascending
    if (!ascending && !descending)
        return 0;

    uint32_t sampleType = 0;
    switch (format.CommonType()) {
    case -1: sampleType = 1; break;
    case -2: sampleType = 2; break;
    case -3: sampleType = 0; break;
    default: return 0; // double or user element sizes
    }

    uint32_t code = (uint32_t(model->model) << 16) | sampleType | (uint32_t(model->count) << 3) |
                    (descending ? kFormatReverse : 0u);
    // Every entry outside the colour ids is an extra channel (alpha, masks,
    // placeholders alike); counting entries rather than ids keeps the code's
    // pixel size equal to the format's.
    const int extras = n - model->count;
    if (extras == 0)
        return code;
    if (extras > 7)
        return 0; // the field holds three bits; a truncated count would misplace every pixel

    const bool colourLast = IsColourId(format.Id(n - 1));
    // The extra channels form one block before or after the colours.
    for (int i = 0; i < extras; ++i) {
        const int id = colourLast ? format.Id(i) : format.Id(n - 1 - i);
        if (IsColourId(id))
            return 0;
    }
    if (extras == 1) {
        const bool swap = colourLast ? ascending : descending;
        if (swap)
            code |= kFormatSwapFirst;
    } else {
        // The swap-first rotation moves a single channel, so a block of two or
        // more extras is expressible only as colours then extras (no flag) or
        // as the whole sequence reversed (extras then descending colours).
        // Gray, having no direction, takes the reverse flag when it comes last.
        if (colourLast) {
            if (model->count == 1)
                code |= kFormatReverse;
            else if (!descending)
                return 0;
        } else if (descending) {
            return 0;
        }
    }
    return code | (uint32_t(extras) << 7);
}

} // namespace Zorpa::CMM

namespace Zorpa::DataStorage {

PixelFormat PixelFormatFromCMMFormat(uint32_t code)
{
    PixelFormat format;
    if (code & CMM::kFormatFlavour) {
        qCCritical(CMM::lcCmmFormat(), "CMM Flavor in color format not supported\n");
        return format;
    }
    int type = 0;
    switch (code & 7) {
    case 0: type = -3; break;
    case 1: type = -1; break;
    case 2: type = -2; break;
    default: return format;
    }
    const CMM::sCodeModel* model = CMM::CodeModelOfCode(code);
    if (!model)
        return format;

    int ids[PixelFormat::kMaxChannels];
    int count = 0;
    for (int k = 0; k < model->count; ++k)
        ids[count++] = model->ids[k];
    // Extra channels: alpha, then the following ids, so that the format is
    // exactly as long as the code's pixel.
    const int extras = CMM::FormatExtras(code);
    for (int k = 0; k < extras && count < PixelFormat::kMaxChannels; ++k)
        ids[count++] = kChannelAlpha + k;

    if ((code & CMM::kFormatSwapFirst) && count > 1)
        std::rotate(ids, ids + count - 1, ids + count);
    if (code & CMM::kFormatReverse)
        std::reverse(ids, ids + count);
    for (int k = 0; k < count; ++k)
        format.AddChannel(ids[k], type);
    return format;
}

} // namespace Zorpa::DataStorage
