// The save options of the PDF writer and their (empty) panel. The options
// keep the layers feature (a flattened page loses nothing a viewer shows) and
// have no remembered choices of their own.
#pragma once

#include "fileformat/FileSaveOptions.h"

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsPDF : public FileSaveOptionsBase
{
public:
    FileSaveOptionsPDF(FileFormatBase* format, int used, int lost, const QString& groupName, bool withPanel);
    ~FileSaveOptionsPDF() override;
};

} // namespace Zorpa::Document::FileFormat
