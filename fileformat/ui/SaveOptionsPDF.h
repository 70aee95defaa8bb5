// The panel of the PDF save options that the save dialog and the batch
// options show.
#pragma once

#include "fileformat/pdf/FileSaveOptionsPDF.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"

namespace Zorpa::Document::FileFormat {

class SaveOptionsPDF : public SaveOptionsBaseWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsPDF(FileSaveOptionsPDF* options, QWidget* parent = nullptr);
    ~SaveOptionsPDF() override;
};

} // namespace Zorpa::Document::FileFormat
