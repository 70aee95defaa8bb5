// PDF save options panel: see SaveOptionsPDF.h.
#include "fileformat/ui/SaveOptionsPDF.h"

#include <algorithm>

namespace Zorpa::Document::FileFormat {

// Refreshes the options' lost features as the panel opens and adds no controls; options is
// dereferenced, so it must not be null.
SaveOptionsPDF::SaveOptionsPDF(FileSaveOptionsPDF* options, QWidget* parent) : SaveOptionsBaseWidget(options, parent)
{
    setObjectName(QStringLiteral("SaveOptionsPDFClass"));
    options->UpdateLostFeatures();
}

SaveOptionsPDF::~SaveOptionsPDF() = default;

} // namespace Zorpa::Document::FileFormat
