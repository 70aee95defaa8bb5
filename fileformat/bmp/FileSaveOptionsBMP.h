// The save options of the BMP format: bit depth (8, 24 or
// 32), RLE8 compression and top-down row order, remembered in the settings
// group "<options group>/BMP" with the kept-alpha choice.
#pragma once

#include "fileformat/FileSaveOptions.h"

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsBMP : public FileSaveOptionsBase
{
public:
    FileSaveOptionsBMP(FileFormatBase* format, int colorModel, int used, int lost, const QString& groupName,
                       bool withPanel);
    ~FileSaveOptionsBMP() override;

    // 8, 24, 32 or 0; the header's bit count.
    int BitDepth = 0;
    bool Compress = false;
    bool Flipped = false;
    bool CompressAllowed = false;
    int ColorModel = 0;
};

} // namespace Zorpa::Document::FileFormat
