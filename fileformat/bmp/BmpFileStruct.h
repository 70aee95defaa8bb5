// The file structure of a Windows bitmap: the 14-byte file header, the info
// header (12-byte core, 16..64-byte OS/2 and 40/52/56-byte Windows headers,
// 108-byte V4 and 124-byte V5), the palette and the rows, read and written
// on a little-endian stream.
//
// Reading validates before it allocates: the header is checked against the
// reader limits with checked arithmetic, the palette and the profile must lie
// inside the file, and only then are planes and row buffers made. Pixel
// indices beyond the palette are refused.
#pragma once

#include "datastorage/PixelPlane.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document::FileFormat {

class BmpFileStruct : public BaseReadWrite
{
public:
    static constexpr uint32_t kCompressionNone = 0;
    static constexpr uint32_t kCompressionRle8 = 1;
    static constexpr uint32_t kCompressionRle4 = 2;
    static constexpr uint32_t kCompressionBitFields = 3;
    static constexpr uint32_t kCompressionAlphaBitFields = 6;
    // Colour-space types of the V4/V5 header.
    static constexpr uint32_t kSpaceEmbedded = 0x4D424544; // 'MBED'
    static constexpr uint32_t kSpaceSRGB = 0x73524742;     // 'sRGB'

    explicit BmpFileStruct(QIODevice* device, const ReaderLimits& limits = ReaderLimits::Default());
    ~BmpFileStruct() override;

    // Reads the file header, the info header and the palette, checks the
    // geometry against the limits and decides the colour type. Throws
    // FileFormatError.
    void ReadHeaders();
    // The extra checks of a pixel read: bit count, compression and the
    // pixel-data offset ("Unsupported color space!" for a bit count the
    // reader has no loop for).
    void CheckForLoading();

    // The embedded profile bytes of a V5 header (empty when none or when they
    // do not lie inside the file).
    QByteArray ReadEmbeddedProfile();

    // Installs the codec for the compression (see the .cpp).
    void SelectCodec();

    // The image reduced by `factor` (1: full) into the caller's plane.
    void ReadReduced(DataStorage::PixelPlane& plane, int factor, DataStorage::ProgressData* progress);
    // The full image into `plane` and, in the same pass, a copy reduced by the
    // preview factor for minSide into `preview`.
    void ReadWithPreview(DataStorage::PixelPlane& plane, DataStorage::PixelPlane& preview, int minSide,
                         DataStorage::ProgressData* progress);

    // Writes the file and info headers (40 bytes) as they stand.
    void WriteHeaders();

    // 8, 4, 2 or 1: the largest of 8, 4 and 2 that keeps a side of at least
    // minSide, else 1.
    static int ReductionFactor(int64_t width, int64_t height, int minSide);
    // ((width x bits + 7) / 8 + 3) rounded down to a multiple of 4; -1 when
    // it does not fit 64 bits.
    static int64_t StoredRowBytes(int64_t width, int bits);

    int64_t AbsHeight() const { return height < 0 ? -int64_t(height) : int64_t(height); }
    // The channel mask of the 8-bit plane a load makes (0 for an unknown
    // colour type).
    uint32_t PlaneMask() const;
    bool TopDown() const { return height < 0; }

    // 1 grey, 2 RGB; 0 before the palette is read.
    int colorType = 0;

    uint16_t signature = 0;
    uint32_t fileSize = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint32_t dataOffset = 0;
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint32_t xPelsPerMeter = 0;
    uint32_t yPelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    uint32_t colorsImportant = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;
    uint32_t colorSpaceType = 0;
    uint32_t endpoints[9] = {};
    uint32_t gammaRed = 0;
    uint32_t gammaGreen = 0;
    uint32_t gammaBlue = 0;
    uint32_t intent = 0;
    uint32_t profileData = 0;
    uint32_t profileSize = 0;

    // Entries 0x00RRGGBB (blue in the low byte, as stored).
    std::vector<uint32_t> palette;

    // Set by a read whose last row ends inside its pixels (a cut file):
    // the bytes that arrived are read, the rest of the row is zero. The
    // format object hands it on as the load hint kIncompleteDataKey.
    bool DataEndedEarly = false;

private:
    // The steps of ReadHeaders: the info header's fields after its size
    // (core: the 12-byte header), the width and height against the limits,
    // the bit fields after a 40-byte header (returns where the palette
    // starts) and the palette of an image of 8 bits or fewer.
    void ReadInfoFields(bool core);
    void CheckGeometry();
    int64_t ReadMasksAfterHeader();
    void ReadPalette(bool core, int64_t pos);
    void readRows(DataStorage::PixelPlane& plane, int factor, DataStorage::PixelPlane* preview, int previewFactor,
                  DataStorage::ProgressData* progress);

    ReaderLimits m_limits;
    // Masks that follow a 40-byte header (compression 3 and 6).
    bool m_masksAfterHeader = false;
};

} // namespace Zorpa::Document::FileFormat
