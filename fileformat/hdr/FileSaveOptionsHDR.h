// The save options of the Radiance format: no choices of their own and no
// panel; the base's feature masks, plane and output device are all a save
// needs.
#pragma once

#include "fileformat/FileSaveOptions.h"

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsHDR : public FileSaveOptionsBase
{
public:
    FileSaveOptionsHDR(FileFormatBase* format, int used, int lost, const QString& groupName)
        : FileSaveOptionsBase(format, used, lost, groupName)
    {}
    ~FileSaveOptionsHDR() override;
};

} // namespace Zorpa::Document::FileFormat
