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

} // namespace Zorpa::Document::FileFormat
