// The save options of the PNG format: bit depth, zlib level,
// Adam7 interlacing and whether to write the resolution, remembered in the
// settings group "<options group>/PNG" with the kept-alpha and kept-profile
// choices. Formats that embed PNG images set the fields directly.
#pragma once

#include "fileformat/FileSaveOptions.h"

#include <QPointer>

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsPNG : public FileSaveOptionsBase
{
public:
    FileSaveOptionsPNG(FileFormatBase* format, int colorModel, int type, int used, int lost, const QString& groupName,
                       bool withPanel);
    // Writes the choices back to the settings.
    ~FileSaveOptionsPNG() override;

    void LoadSettings();

    int BitDepth = 8;    // 8 or 16
    int Compression = 6; // zlib level 0..9
    bool Interlaced = false;
    bool Resolution = false;
};

} // namespace Zorpa::Document::FileFormat
