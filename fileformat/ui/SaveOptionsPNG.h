// The panel of the PNG save options that the save dialog and the batch
// options show.
#pragma once

#include "fileformat/png/FileSaveOptionsPNG.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"

// Ties the PNG controls to slots that Qt finds by name, so a slot for a control is named on_, the
// control's object name, then the signal.
class QCheckBox;
namespace Zorpa::GUI {
class Param;
}

namespace Zorpa::Document::FileFormat {

class SaveOptionsPNG : public SaveOptionsBaseWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsPNG(FileSaveOptionsPNG* options, QWidget* parent = nullptr);
    ~SaveOptionsPNG() override;

    void SetProfileName(const QString& name) override;

    // The control pointers are null until the constructor fills them; afterwards this widget owns
    // the controls as their Qt parent.
    QCheckBox* chAlpha = nullptr;
    QCheckBox* chInterlaced = nullptr;
    QCheckBox* chProfile = nullptr;
    QCheckBox* chResolution = nullptr;
    Zorpa::GUI::Param* Compression = nullptr;

public slots:
    void on_chAlpha_clicked(bool used);
    void on_chProfile_clicked(bool used);
    void on_chInterlaced_clicked(bool used);
    void on_chResolution_clicked(bool used);
    void on_Compression_valueChanged(int value);

private:
    // The cast relies on the constructor taking only a FileSaveOptionsPNG.
    FileSaveOptionsPNG* png() const { return static_cast<FileSaveOptionsPNG*>(options_); }
};

} // namespace Zorpa::Document::FileFormat
