// The panel of the Tiff save options that the save dialog and the batch
// options show.
#pragma once

#include "fileformat/tiff/FileSaveOptionsTiff.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"

// Declares the panel that edits one FileSaveOptionsTiff through radio buttons, check boxes and a
// Param. User input reaches the public slots, and tiff() gives them the typed options behind the
// base class's options_ pointer.
class QCheckBox;
class QRadioButton;
namespace Zorpa::GUI {
class Param;
}

namespace Zorpa::Document::FileFormat {

class SaveOptionsTiff : public SaveOptionsBaseWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsTiff(FileSaveOptionsTiff* options, QWidget* parent = nullptr);
    ~SaveOptionsTiff() override;

    void SetProfileName(const QString& name) override;

    // Qt makes radio buttons under one parent exclusive of each other, so the compression, byte
    // order and plane layout choices each need a group or parent of their own.
    QRadioButton* rbNone = nullptr;
    QRadioButton* rbLZW = nullptr;
    QRadioButton* rbPackBits = nullptr;
    QRadioButton* rbDeflate = nullptr;
    QRadioButton* rbJPEG = nullptr;
    QRadioButton* rbIntel = nullptr;
    QRadioButton* rbMotorola = nullptr;
    QRadioButton* rbContiguous = nullptr;
    QRadioButton* rbPlanar = nullptr;
    QCheckBox* chAlpha = nullptr;
    QCheckBox* chExif = nullptr;
    QCheckBox* chProfile = nullptr;
    Zorpa::GUI::Param* jpegQuality = nullptr;

public slots:
    // The on_<object name>_<signal> form is what Qt's connection by name looks for; renaming a
    // slot or its widget's object name breaks the match at run time, not at compile time.
    void on_chAlpha_clicked(bool used);
    void on_chProfile_clicked(bool used);
    void on_chExif_clicked(bool used);
    void on_jpegQuality_valueChanged(int value);
    // Names without the on_ prefix are not matched by Qt's connection by name, so these slots need
    // explicit connects.
    void OnCompression(bool checked);
    void OnCompressionJpeg(bool checked);
    void OnEndianChanged(bool checked);
    void OnPlanarChanged(bool checked);

private:
    // The cast is unchecked and relies on options_ holding the FileSaveOptionsTiff that the
    // constructor takes.
    FileSaveOptionsTiff* tiff() const { return static_cast<FileSaveOptionsTiff*>(options_); }
    void EnableJpeg(bool on);
};

} // namespace Zorpa::Document::FileFormat
