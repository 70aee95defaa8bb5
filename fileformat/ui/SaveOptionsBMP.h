// The panel of the BMP save options that the save dialog and the batch
// options show.
#pragma once

#include "fileformat/bmp/FileSaveOptionsBMP.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"

class QCheckBox;

namespace Zorpa::Document::FileFormat {

class SaveOptionsBMP : public SaveOptionsBaseWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsBMP(FileSaveOptionsBMP* options, QWidget* parent = nullptr);
    ~SaveOptionsBMP() override;

    QCheckBox* chFlip = nullptr;
    QCheckBox* chCompress = nullptr;
    QCheckBox* chProfile = nullptr;
    QCheckBox* chAlpha = nullptr;

public slots:
    void on_chAlpha_clicked(bool used);
    void on_chProfile_clicked(bool used);
    void on_chFlip_clicked(bool used);
    void on_chCompress_clicked(bool used);

private:
    FileSaveOptionsBMP* bmp() const { return static_cast<FileSaveOptionsBMP*>(options_); }
};

} // namespace Zorpa::Document::FileFormat
