// The boundary between the image data storage and the colour engine.
//
// Planes and pyramids hold colour profiles and the converted transfers call a
// pixel converter, but the colour engine itself lives above this library. So
// this header only declares what the data storage needs of it: an abstract
// reference-counted profile (held, shared, compared by identity, asked for its
// colour-space signature), an abstract pixel converter with its two format
// codes, the format-code helpers, and CreateCMMProcessing, which forwards to a
// factory that the colour engine registers at start-up. Without a registered
// factory there is no converter and the callers copy values unchanged.
//
// Format code layout (32 bits; the colour engine's cmm/FormatCode.h has the
// full description and the sample conversions):
//   bits 0..2   sample type: 1 8-bit, 2 16-bit, 0 32-bit float
//   bits 3..6   number of colour channels
//   bits 7..9   number of extra channels (alpha, masks, ...; up to 7)
//   bit  10     reverse: the whole channel sequence is reversed
//   bit  11     swap-first: the sequence's last channel comes first
//   bit  13     flavour bit (complemented samples); never produced, refused
//   bits 16..20 code model: 4 Lab, 5 Gray, 6 RGB, 8 CMYK
// So 8-bit B, G, R, A (PixelFormat::Bgra8) is 0x60c99.
#pragma once

#include "datastorage/RefCounted.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Zorpa::DataStorage {
class PixelFormat;
}

namespace Zorpa::CMM {

// ICC colour-space signatures as four-character codes.
constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}
constexpr uint32_t kSpaceGray = FourCC('G', 'R', 'A', 'Y');
constexpr uint32_t kSpaceRgb = FourCC('R', 'G', 'B', ' ');
constexpr uint32_t kSpaceCmyk = FourCC('C', 'M', 'Y', 'K');
constexpr uint32_t kSpaceLab = FourCC('L', 'a', 'b', ' ');

// Colour models of a channel set (colour ids 1..12 only).
enum Model : int { ModelNone = 0, ModelGray = 1, ModelRgb = 2, ModelCmyk = 3, ModelLab = 4, ModelIndexed = 5 };

// The model of a channel mask: exactly id 1 gray, ids 2..4 RGB, ids 5..8
// CMYK, ids 9..11 Lab, exactly id 12 indexed, anything else none. Bits outside
// 1..12 are ignored.
int ModelFromChannelMask(uint32_t mask);
// The colour-space signature a model needs (indexed images are RGB); 0 for none.
uint32_t ColorSpaceOfModel(int model);

// A reference-counted colour profile. The data storage only holds and shares
// references, tells profiles apart by identity and reads the colour space;
// the layers above ask the few header facts below without the engine. The
// colour engine's own profile is the only concrete kind in the program.
// Profiles are shared read-only and never cloned.
class cProfile : public Zorpa::RefCounted<Zorpa::MultiThreadedLocks>
{
public:
    using ptr_t = Zorpa::SharedPtr<cProfile, Zorpa::NeverClone<cProfile>>;
    ~cProfile() override = default;
    // The ICC header's colour space (kSpaceGray, kSpaceRgb, ...).
    virtual uint32_t ColorSpace() const = 0;
    // The ICC header's device class ('mntr', 'prtr', 'scnr', 'link', ...);
    // 0 when unknown.
    virtual uint32_t DeviceClass() const { return 0; }
    // The profile connection space ('XYZ ' or 'Lab '); 0 when unknown.
    virtual uint32_t ConnectionSpace() const { return 0; }
    // The text to show for the profile (its description); empty when none.
    virtual QString Description() const { return QString(); }
    // The profile as ICC bytes for embedding in image files; empty when it
    // cannot be written.
    virtual QByteArray IccBytes() const { return QByteArray(); }
};

// A reference-counted pixel converter between two format codes.
class cProcessing : public Zorpa::RefCounted<Zorpa::MultiThreadedLocks>
{
public:
    using ptr_t = Zorpa::SharedPtr<cProcessing, Zorpa::NeverClone<cProcessing>>;
    cProcessing(uint32_t srcFormat, uint32_t dstFormat) : srcFormat_(srcFormat), dstFormat_(dstFormat) {}
    ~cProcessing() override = default;
    // Converts count interleaved pixels of the source code into the
    // destination code. Callers pass one pixel or up to a tile's worth.
    virtual void Process(const void* src, void* dst, int count) const = 0;

    uint32_t SourceFormat() const { return srcFormat_; }
    uint32_t DestinationFormat() const { return dstFormat_; }

private:
    uint32_t srcFormat_;
    uint32_t dstFormat_;
};

// Format-code fields.
constexpr uint32_t kFormatReverse = 0x400;
constexpr uint32_t kFormatSwapFirst = 0x800;
constexpr uint32_t kFormatFlavour = 0x2000;

// The code's model value of a colour model (Model): Gray 5, RGB and indexed 6,
// CMYK 8, Lab 4; 0 for none.
constexpr int CodeModelOfModel(int model)
{
    return model == ModelGray                           ? 5
           : model == ModelRgb || model == ModelIndexed ? 6
           : model == ModelCmyk                         ? 8
           : model == ModelLab                          ? 4
                                                        : 0;
}
// model is a colour model (Model), stored as its code model value; bytes is
// the sample size 1, 2 or 4 (float).
constexpr uint32_t MakeFormatCode(int model, int colours, int extras, int bytes, bool reverse = false,
                                  bool swapFirst = false)
{
    return (uint32_t(CodeModelOfModel(model) & 31) << 16) | (swapFirst ? kFormatSwapFirst : 0u) |
           (reverse ? kFormatReverse : 0u) | (uint32_t(extras & 7) << 7) | (uint32_t(colours & 15) << 3) |
           uint32_t(bytes == 4 ? 0 : (bytes & 7));
}
inline int FormatColours(uint32_t code) { return int((code >> 3) & 15); }
inline int FormatExtras(uint32_t code) { return int((code >> 7) & 7); }
// Bytes per sample, with the float code 0 read as 4.
inline int FormatBytes(uint32_t code) { return (code & 7) == 0 ? 4 : int(code & 7); }
// The code model value (4 Lab, 5 Gray, 6 RGB, 8 CMYK).
inline int FormatModel(uint32_t code) { return int((code >> 16) & 31); }
// Bytes of one pixel of the code.
inline int FormatPixelSize(uint32_t code) { return (FormatColours(code) + FormatExtras(code)) * FormatBytes(code); }

// Options of a transform: -1 or null in any of them means the transform
// manager's current setting.
struct TransformOptions
{
    int intent = -1;
    int flags = -1;
    cProfile::ptr_t proofProfile;
    int proofIntent = -1;
};
// The name the transform cache uses for the same record.
using XFormOptions = TransformOptions;

// The converter that the colour engine makes for two formats and profiles
// once CreateCMMProcessing has decided that a conversion is needed. Profiles
// may be null (the engine substitutes its working profile of the model).
using ProcessingFactory = cProcessing::ptr_t (*)(const DataStorage::PixelFormat& srcFormat,
                                                 const cProfile::ptr_t& srcProfile,
                                                 const DataStorage::PixelFormat& dstFormat,
                                                 const cProfile::ptr_t& dstProfile, const TransformOptions& options);

// Installs the colour engine's factory (null removes it); returns the old one.
ProcessingFactory SetProcessingFactory(ProcessingFactory factory);

// The converter between two sides, or null when no conversion is needed
// (same profile object or both none, and the same colour model) or none can be
// made (no factory registered, or the factory gives none).
cProcessing::ptr_t CreateCMMProcessing(const DataStorage::PixelFormat& srcFormat, const cProfile::ptr_t& srcProfile,
                                       const DataStorage::PixelFormat& dstFormat, const cProfile::ptr_t& dstProfile,
                                       const TransformOptions& options = {});

// The format code of a pixel format, 0 when it has none: mixed channel types
// (logged in "lib.cmm"), double or user types, no single complete colour
// model, colour channels not adjacent in the model's order or its reverse,
// extra channels (every id outside 1..12) on both sides of or between the
// colour channels, more than seven extra channels, or two or more extra
// channels in a place the order flags cannot express.
uint32_t CMMFormatFromPixelFormat(const DataStorage::PixelFormat& format);

} // namespace Zorpa::CMM

namespace Zorpa::DataStorage {
// The interleaved layout of a format code as a pixel format: the model's
// colour ids, then alpha (13) and the ids after it for further extra
// channels, with the order flags applied. The empty format for a code with
// the flavour bit (logged in "lib.cmm"), an invalid sample type or an unknown
// model.
PixelFormat PixelFormatFromCMMFormat(uint32_t code);
} // namespace Zorpa::DataStorage
