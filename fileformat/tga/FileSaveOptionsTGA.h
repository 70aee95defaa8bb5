// The save options of the TGA format: run-length encoding,
// top-first row order and packed 16-bit RGB, remembered with the kept-alpha
// choice in the settings group "<options group>/TGA".
#pragma once

#include "fileformat/FileSaveOptions.h"

#include <cstdint>

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsTGA : public FileSaveOptionsBase
{
public:
    FileSaveOptionsTGA(FileFormatBase* format, int colorModel, int used, int lost, const QString& groupName,
                       bool withPanel);
    ~FileSaveOptionsTGA() override;

    uint8_t Compress = 0;
    uint8_t Flipped = 0;
    uint8_t Packed = 0;
    int32_t ColorModel = 0;
};

} // namespace Zorpa::Document::FileFormat
