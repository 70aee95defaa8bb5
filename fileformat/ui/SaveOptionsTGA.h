// The panel of the TGA save options that the save dialog and the batch
// options show.
#pragma once

#include "fileformat/tga/FileSaveOptionsTGA.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"

class QCheckBox;

namespace Zorpa::Document::FileFormat {

class SaveOptionsTGA : public SaveOptionsBaseWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsTGA(FileSaveOptionsTGA* options, QWidget* parent = nullptr);
    ~SaveOptionsTGA() override;

    QCheckBox* chCompress = nullptr;
    QCheckBox* chFlip = nullptr;
    QCheckBox* chAlpha = nullptr;
    QCheckBox* chPacked = nullptr;

public slots:
    void on_chCompress_clicked(bool used);
    void on_chAlpha_clicked(bool used);
    void on_chFlip_clicked(bool used);
    void on_chPacked_clicked(bool used);

private:
    FileSaveOptionsTGA* tga() const { return static_cast<FileSaveOptionsTGA*>(options_); }
};

} // namespace Zorpa::Document::FileFormat
