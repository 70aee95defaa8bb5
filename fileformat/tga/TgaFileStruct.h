// The file structure of a Truevision TGA image: the 18-byte header, the image
// ID, the colour map, the pixel rows (plain or run-length encoded) and the
// optional 26-byte footer, on a little-endian stream.
//
// TGA has no magic number at its start, so the header itself is the
// signature: Validate accepts only headers that describe an image this
// reader can decode (known image type, matching colour-map fields, a pixel
// depth of that type, a non-empty size within the reader limits, and the ID
// and colour map inside the file). Files of other formats with a .tga name
// are so refused as "Bad File Format" and reach their own format.
#pragma once

#include "datastorage/PixelPlane.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document::FileFormat {

class TgaFileStruct : public BaseReadWrite
{
public:
    static constexpr int kHeaderSize = 18;
    static constexpr int kFooterSize = 26;
    static const char kFooterSignature[18]; // "TRUEVISION-XFILE." and a zero byte

    explicit TgaFileStruct(QIODevice* device, const ReaderLimits& limits = ReaderLimits::Default());
    ~TgaFileStruct() override;

    // Whether 18 header bytes describe a TGA image that fits a file of
    // fileSize bytes; the reason goes to `why` when it does not.
    static bool Validate(const uint8_t* header, int64_t fileSize, const ReaderLimits& limits, QString* why);

    // Reads and validates the header (FileFormatError "Bad File Format" with
    // the reason when it is not a TGA header), skips the ID, reads the colour
    // map and records where the pixels start.
    void ReadHeader();
    void ReadColorMap();
    void ReadFooter();

    void ReadPlane(DataStorage::PixelPlane& plane, int factor, DataStorage::ProgressData* progress);
    void ReadPlaneWithPreview(DataStorage::PixelPlane& plane, DataStorage::PixelPlane& preview, int minSide,
                              DataStorage::ProgressData* progress);

    void WriteHeader();
    void WritePixels(const DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress);
    void WriteFooter();

    // 8, 4, 2 or 1 for a wanted side.
    static int ReductionFactor(int64_t width, int64_t height, int minSide);

    uint8_t idLength = 0;
    uint8_t colorMapType = 0;
    uint8_t imageType = 0;
    uint32_t colorMapFirst = 0;
    uint32_t colorMapLength = 0;
    uint32_t colorMapEntrySize = 0;
    int32_t xOrigin = 0;
    int32_t yOrigin = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t pixelDepth = 0;
    uint8_t descriptor = 0;

    bool compressed = false;
    bool topFirst = false;
    bool rightToLeft = false;
    bool hasFooter = false;
    uint32_t extensionOffset = 0;
    uint32_t developerOffset = 0;
    int64_t pixelDataPos = 0;
    // 1 grey, 2 RGB.
    int colorModel = 2;
    // Entries with red, green, blue, alpha in bytes 0..3.
    std::vector<uint32_t> colorMap;

    // Set by a read whose last row ends early (a cut file): the pixels
    // that arrived are read, the rest of the row is zero. The format object
    // hands it on as the load hint kIncompleteDataKey.
    bool DataEndedEarly = false;

private:
    void readRows(DataStorage::PixelPlane& plane, int factor, DataStorage::PixelPlane* preview, int previewFactor,
                  DataStorage::ProgressData* progress);

    ReaderLimits m_limits;
};

} // namespace Zorpa::Document::FileFormat
