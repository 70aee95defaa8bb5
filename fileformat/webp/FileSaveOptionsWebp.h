// The save options of the WebP format: whether the ICC
// profile and the EXIF/XMP metadata are kept, lossless coding and the lossy
// quality, remembered in the settings group "<options group>/Webp" (the
// lossless key is spelled "Lostless" there, as stored settings have it).
#pragma once

#include "fileformat/FileSaveOptions.h"

#include <cstdint>

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsWebp : public FileSaveOptionsBase
{
public:
    // The colour model and channel type are not used.
    FileSaveOptionsWebp(FileFormatBase* format, int colorModel, int type, int used, int lost, const QString& groupName,
                        bool withPanel);
    // Writes the choices back to the settings.
    ~FileSaveOptionsWebp() override;

    void LoadSettings();
    void SaveSettings();

    uint32_t Quality = 75; // lossy quality 0..100
    bool Lossless = false;
};

} // namespace Zorpa::Document::FileFormat
