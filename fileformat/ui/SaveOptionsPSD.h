// The panel of the PSD and PSB save options: five check boxes for the
// features the file keeps (transparency, EXIF/IPTC, layers, paths, profile).
// A box is enabled only when the document uses its feature; unchecking one
// marks the feature lost, shows the warning icon on it and emits Attention.
#pragma once

#include "fileformat/psd/FileSaveOptionsPSD.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"

class QCheckBox;

namespace Zorpa::Document::FileFormat {

class SaveOptionsPSD : public SaveOptionsBaseWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsPSD(FileSaveOptionsPSD* options, QWidget* parent = nullptr);
    ~SaveOptionsPSD() override;

    // "Profile: '<name>'".
    void SetProfileName(const QString& name) override;

    QCheckBox* chAlpha = nullptr;
    QCheckBox* chExif = nullptr;
    QCheckBox* chLayers = nullptr;
    QCheckBox* chDocPath = nullptr;
    QCheckBox* chProfile = nullptr;

public slots:
    void on_chAlpha_clicked(bool used);
    void on_chProfile_clicked(bool used);
    void on_chExif_clicked(bool used);
    void on_chLayers_clicked(bool used);
    void on_chDocPath_clicked(bool used);
};

} // namespace Zorpa::Document::FileFormat
