// The panel of the Webp save options that the save dialog and the batch
// options show.
#pragma once

#include "fileformat/webp/FileSaveOptionsWebp.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"

class QCheckBox;
class QLabel;
namespace Zorpa::GUI {
class Param;
}

namespace Zorpa::Document::FileFormat {

class SaveOptionsWebp : public SaveOptionsBaseWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsWebp(FileSaveOptionsWebp* options, QWidget* parent = nullptr);
    ~SaveOptionsWebp() override;

    QLabel* label = nullptr;
    QCheckBox* cbExif = nullptr;
    QCheckBox* cbIcc = nullptr;
    QCheckBox* cbLossless = nullptr;
    Zorpa::GUI::Param* Quality = nullptr;

public slots:
    void OnChbEXIFClicked(bool checked);
    void OnChbICCClicked(bool checked);
    void OnChbLosslessClicked(bool checked);
    void OnQualityValueChanged(int value);

private:
    FileSaveOptionsWebp* webp() const { return static_cast<FileSaveOptionsWebp*>(options_); }
};

} // namespace Zorpa::Document::FileFormat
