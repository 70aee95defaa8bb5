// Conversions between PixelFormat and the CMM format code. The data storage
// owns the one implementation (its converted transfers need it without the
// engine); the engine's names forward to it.
#include "cmm/FormatCode.h"

#include "datastorage/CMMInterface.h"
#include "datastorage/PixelFormat.h"

namespace Zorpa::CMM {

static_assert(kCodeReverse == kFormatReverse && kCodeSwapFirst == kFormatSwapFirst && kCodeFlavour == kFormatFlavour,
              "the engine's and the data storage's code layouts must agree");
static_assert(MakeFormatCode(ModelRgb, 3, 1, 1, true, true) == MakeCode(kCodeModelRGB, kSample8, 3, 1, true, true),
              "Bgra8 must have one code on both sides");

uint32_t FormatCodeFromPixelFormat(const DataStorage::PixelFormat& format) { return CMMFormatFromPixelFormat(format); }

DataStorage::PixelFormat PixelFormatFromFormatCode(uint32_t code)
{
    return DataStorage::PixelFormatFromCMMFormat(code);
}

} // namespace Zorpa::CMM
