// Limits that the raster readers (BMP, TGA, HDR, PNG, WebP) check a header against
// before they allocate anything, and the checked size arithmetic they use.
//
// A hostile header can claim any size; the readers compute every byte count
// from header fields through CheckedMul/CheckedAdd, compare the result with
// these limits and with the bytes the device holds, and only then make
// buffers or planes. A refusal is a FileFormatError naming the section.
#pragma once

#include "fileformat/FileFormatError.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace Zorpa::Document::FileFormat {

struct ReaderLimits
{
    // Longest side in pixels.
    int64_t maxSide = int64_t(1) << 20;
    // Pixels of the image (width x height): 2^28 pixels of 8-bit RGBA are
    // 1 GiB of plane.
    int64_t maxPixels = int64_t(1) << 28;
    // Bytes of the plane a reader makes for the picture (pixels x channels x
    // bytes a sample, alpha included): 2 GiB hold the largest 16-bit RGBA
    // picture maxPixels allows, or 2^27 pixels of float RGBA.
    int64_t maxPlaneBytes = int64_t(2) << 30;
    // Bytes of one stored row.
    int64_t maxRowBytes = int64_t(1) << 24;
    // Entries of a palette or colour map.
    int64_t maxPaletteEntries = 65536;
    // Bytes of an embedded colour profile.
    int64_t maxProfileBytes = int64_t(64) << 20;
    // Decoding libraries with a memory ceiling of their own (libjpeg's
    // max_memory_to_use): at most maxLibraryMemory, and no more than
    // baseLibraryMemory plus libraryBytesPerDataByte for every byte of
    // compressed data. A JPEG block costs at least one bit of entropy-coded
    // data per scan and a progressive decode keeps 128 bytes of coefficients
    // per block, so a real file never needs more; a frame header that claims
    // far more than its data can hold fails before the whole-image buffers
    // are allocated.
    int64_t maxLibraryMemory = int64_t(2000) << 20;
    int64_t baseLibraryMemory = int64_t(64) << 20;
    int64_t libraryBytesPerDataByte = 1024;
    // A JPEG decode fails before anything of the frame's size is made when
    // the file's data from the first scan on holds less than
    // 1/jpegScanDataDivisor of the smallest complete scan of its frame (see
    // JpegFileStruct::MinimumScanBits). A truncated file with more data
    // loads, grey where the data ends; 16 lets a file cut at a sixteenth
    // of the most compressible complete image still open while a header
    // of a few hundred bytes can claim at most a few million pixels.
    int64_t jpegScanDataDivisor = 16;

    // The limits every reader checks against.
    static const ReaderLimits& Default() { return Current(); }
    // The same limits for changing: fuzz entries lower them so that a
    // claimed size is refused early instead of decoded slowly. Not for
    // changing while readers run.
    static ReaderLimits& Current()
    {
        static ReaderLimits limits;
        return limits;
    }
};

// a * b, or false when the product leaves the signed 64-bit range or a
// factor is negative.
inline bool CheckedMul(int64_t a, int64_t b, int64_t& out)
{
    if (a < 0 || b < 0)
        return false;
    return !__builtin_mul_overflow(a, b, &out);
}

inline bool CheckedAdd(int64_t a, int64_t b, int64_t& out)
{
    if (a < 0 || b < 0)
        return false;
    return !__builtin_add_overflow(a, b, &out);
}

// "[section] what": the one error text of a refused header.
inline FileFormatError LimitError(const char* section, const QString& what)
{
    return FileFormatError(QStringLiteral("[%1] %2").arg(QLatin1String(section), what));
}

// True when a plane of width x height pixels of bytesPerPixel bytes stays
// within limits.maxPlaneBytes; planeBytes receives its size (0 when the
// product overflows).
inline bool PlaneFits(const ReaderLimits& limits, int64_t width, int64_t height, int64_t bytesPerPixel,
                      int64_t* planeBytes = nullptr)
{
    int64_t pixels = 0, bytes = 0;
    const bool counted = CheckedMul(width, height, pixels) && CheckedMul(pixels, bytesPerPixel, bytes);
    if (planeBytes)
        *planeBytes = counted ? bytes : 0;
    return counted && bytes <= limits.maxPlaneBytes;
}

// The text of a picture whose plane would be larger than the limit.
inline QString PlaneTooLargeText(const ReaderLimits& limits, int64_t width, int64_t height, int64_t bytesPerPixel)
{
    int64_t bytes = 0;
    PlaneFits(limits, width, height, bytesPerPixel, &bytes);
    const auto mib = [](int64_t b) { return QString::number((b + (int64_t(1) << 20) - 1) >> 20); };
    return QCoreApplication::translate(
               "FileFormat", "a picture of %1 x %2 pixels needs %3 MiB of memory, more than the limit of %4 MiB")
        .arg(width)
        .arg(height)
        .arg(bytes > 0 ? mib(bytes) : QStringLiteral(">8388608"))
        .arg(mib(limits.maxPlaneBytes));
}

// Throws the section's limit error when the plane would not fit: called
// before anything of the picture's size is allocated.
inline void CheckPlaneBytes(const ReaderLimits& limits, const char* section, int64_t width, int64_t height,
                            int64_t bytesPerPixel)
{
    if (!PlaneFits(limits, width, height, bytesPerPixel))
        throw LimitError(section, PlaneTooLargeText(limits, width, height, bytesPerPixel));
}

} // namespace Zorpa::Document::FileFormat

namespace Zorpa::Document::FileFormat {

// The check a reader makes before creating the plane of a picture: channels
// of the mask (ids 0-13) x element size of the channel type x pixels,
// against maxPlaneBytes. Throws the section's limit error.
inline void CheckPlaneBytes(const ReaderLimits& limits, const char* section, uint32_t channelMask, int channelType,
                            int64_t width, int64_t height)
{
    const int64_t element = channelType < 0 ? (channelType >= -4 ? int64_t(1) << (-channelType - 1) : 0)
                                            : (channelType <= 255 ? channelType : 0);
    CheckPlaneBytes(limits, section, width, height, __builtin_popcount(channelMask & 0x3fffu) * element);
}

} // namespace Zorpa::Document::FileFormat
