// PDF save options: see FileSaveOptionsPDF.h.
#include "fileformat/pdf/FileSaveOptionsPDF.h"

namespace Zorpa::Document::FileFormat {

FileSaveOptionsPDF::FileSaveOptionsPDF(FileFormatBase* format, int used, int lost, const QString& groupName,
                                       bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName)
{
    SetUsedLayers(true);
    if (withPanel)
        MakePanel(QStringLiteral("PDF"));
}

FileSaveOptionsPDF::~FileSaveOptionsPDF() = default;

} // namespace Zorpa::Document::FileFormat
