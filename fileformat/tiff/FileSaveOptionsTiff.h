// The save options of the TIFF format: compression, JPEG
// quality, byte order, pixel order and the division of the image into one
// strip, strips or tiles, with the kept alpha, profile and EXIF/IPTC
// choices; remembered in the settings group "<options group>/Tiff".
#pragma once

#include "fileformat/FileSaveOptions.h"

#include <QPointer>

#include <cstdint>

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsTiff : public FileSaveOptionsBase
{
public:
    // Bits of AllowedCompressions.
    enum : uint8_t {
        kAllowNone = 1,
        kAllowLzw = 2,
        kAllowPackBits = 4,
        kAllowDeflate = 8,
        kAllowJpeg = 16,
    };
    enum Division : int32_t { kOneStrip = 0, kStrips = 1, kTiles = 2 };

    FileSaveOptionsTiff(FileFormatBase* format, int colorModel, int type, const QSize& size, int used, int lost,
                        const QString& groupName, bool withPanel);
    // Writes the choices back to the settings.
    ~FileSaveOptionsTiff() override;

    void LoadSettings();
    void SaveSettings();

    // Rows per strip and their granularity for JPEG data (multiples of 16).
    void ApplyJpegStripRule();
    // Whether JPEG can store the image: 8-bit samples and alpha not kept.
    bool JpegAllowed() const { return AllowedCompressions & kAllowJpeg; }

    int32_t JpegQuality = 100;
    uint16_t Compression = 1;
    uint16_t PlanarConfiguration = 1;
    int32_t ColorModel = 0;
    uint16_t ByteOrder = 0x4949;
    int32_t DivisionMode = kOneStrip;
    int32_t TileWidth = 64;
    int32_t TileHeight = 64;
    int32_t RowsPerStrip = 20;
    uint8_t AllowedCompressions = 31;
    bool SmallImage = true;
    uint16_t BitsPerSample = 8;
    bool StripsPossible = true;
    int32_t RowsGranularity = 1;
    int32_t MaxStripRows = 320;
    // The channel type the options were made for.
    int ChannelType = kType8;
};

} // namespace Zorpa::Document::FileFormat
