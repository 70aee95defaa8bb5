// The save options of the JPEG format: keep the colour
// profile, keep EXIF/IPTC/XMP, the quality (0 to 100) and the JPEG colour
// space that follows from the image's colour model. The choices are
// remembered in the settings group "<options group>/Jpeg" ("UsedProfile",
// "UsedExif", "Quality"), read when the options are made and written back
// when they are destroyed.
#pragma once

#include "fileformat/FileSaveOptions.h"

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsJpeg : public FileSaveOptionsBase
{
public:
    FileSaveOptionsJpeg(FileFormatBase* format, int colorModel, int used, int lost, const QString& groupName,
                        bool withPanel);
    // Stores the choices in the settings.
    ~FileSaveOptionsJpeg() override;

    // Reads the remembered choices (the constructor calls it).
    void LoadSettings();

    // 0 to 100.
    int Quality = 90;
    // libjpeg's numbering: 1 grayscale, 2 RGB, 4 CMYK.
    int JpegColorSpace = 2;
};

} // namespace Zorpa::Document::FileFormat
