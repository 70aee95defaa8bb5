// The panel of the Jpeg save options that the save dialog and the batch
// options show.
#pragma once

#include "fileformat/jpeg/FileSaveOptionsJpeg.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"

class QCheckBox;
class QLabel;
namespace Zorpa::GUI {
class Param;
}

namespace Zorpa::Document::FileFormat {

class SaveOptionsJpeg : public SaveOptionsBaseWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsJpeg(FileSaveOptionsJpeg* options, QWidget* parent = nullptr);
    ~SaveOptionsJpeg() override;

    // "Profile: '<name>'" on the profile check box.
    void SetProfileName(const QString& name) override;

    QLabel* label = nullptr;
    QCheckBox* chProfile = nullptr;
    QCheckBox* chExif = nullptr;
    Zorpa::GUI::Param* Quality = nullptr;

public slots:
    void on_chProfile_clicked(bool used);
    void on_chExif_clicked(bool used);
    void on_Quality_valueChanged(int value);

private:
    void SetupUi();
    FileSaveOptionsJpeg* jpeg() const { return static_cast<FileSaveOptionsJpeg*>(options_); }
};

} // namespace Zorpa::Document::FileFormat
