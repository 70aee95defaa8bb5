// Conversions between PixelFormat and the CMM format code.
#include "cmm/FormatCode.h"

#include "cmm/CmmLog.h"
#include "datastorage/PixelFormat.h"

#include <algorithm>

namespace Zorpa::CMM {

namespace {

struct sModelIds
{
    int model;
    uint32_t colourMask;
    int ids[4];
    int count;
};

constexpr sModelIds kModels[] = {
    {kCodeModelGray, 0x2u, {1, 0, 0, 0}, 1},
    {kCodeModelRGB, 0x1cu, {2, 3, 4, 0}, 3},
    {kCodeModelCMYK, 0x1e0u, {5, 6, 7, 8}, 4},
    {kCodeModelLab, 0xe00u, {9, 10, 11, 0}, 3},
};

const sModelIds* ModelOfColourMask(uint32_t colourMask)
{
    for (const sModelIds& m : kModels)
        if (m.colourMask == colourMask)
            return &m;
    return nullptr;
}

const sModelIds* ModelOfCode(int model)
{
    for (const sModelIds& m : kModels)
        if (m.model == model)
            return &m;
    return nullptr;
}

bool IsColourId(int id) { return id >= 1 && id <= 12; }

} // namespace

uint32_t FormatCodeFromPixelFormat(const DataStorage::PixelFormat& format)
{
    const int n = format.Count();
    if (n == 0)
        return 0;
    if (format.CommonType() == 0) {
        qCCritical(CMMLogCategory(), "Not identical pixel type in Zorpa pixel format not supported\n");
        return 0;
    }
    const sModelIds* model = ModelOfColourMask(format.ChannelMask() & DataStorage::kMaskColorIds);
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

    int sampleType = 0;
    switch (format.CommonType()) {
    case -1: sampleType = kSample8; break;
    case -2: sampleType = kSample16; break;
    case -3: sampleType = kSampleFloat; break;
    default: return 0; // double or user element sizes
    }

    uint32_t code = MakeCode(model->model, sampleType, model->count, 0, descending);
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
            code |= kCodeSwapFirst;
    } else {
        // The swap-first rotation moves a single channel, so a block of two or
        // more extras is expressible only as colours then extras (no flag) or
        // as the whole sequence reversed (extras then descending colours).
        // Gray, having no direction, takes the reverse flag when it comes last.
        if (colourLast) {
            if (model->count == 1)
                code |= kCodeReverse;
            else if (!descending)
                return 0;
        } else if (descending) {
            return 0;
        }
    }
    return code | (uint32_t(extras) << 7);
}

DataStorage::PixelFormat PixelFormatFromFormatCode(uint32_t code)
{
    DataStorage::PixelFormat format;
    if (code & kCodeFlavour) {
        qCCritical(CMMLogCategory(), "CMM Flavor in color format not supported\n");
        return format;
    }
    int type = 0;
    switch (CodeSampleType(code)) {
    case kSampleFloat: type = -3; break;
    case kSample8: type = -1; break;
    case kSample16: type = -2; break;
    default: return format;
    }
    const sModelIds* model = ModelOfCode(CodeModel(code));
    if (!model)
        return format;

    int ids[DataStorage::PixelFormat::kMaxChannels];
    int count = 0;
    for (int k = 0; k < model->count; ++k)
        ids[count++] = model->ids[k];
    // Extra channels: alpha, then the following ids, so that the format is
    // exactly as long as the code's pixel.
    const int extras = CodeExtraCount(code);
    for (int k = 0; k < extras; ++k)
        ids[count++] = DataStorage::kChannelAlpha + k;

    if (CodeSwapFirst(code) && count > 1)
        std::rotate(ids, ids + count - 1, ids + count);
    if (CodeReverse(code))
        std::reverse(ids, ids + count);
    for (int k = 0; k < count; ++k)
        format.AddChannel(ids[k], type);
    return format;
}

} // namespace Zorpa::CMM
