// The panel of the native document's save options: two check boxes, for the
// colour profile and for the EXIF/IPTC metadata; every other part of a
// document always goes into the file. A box is enabled only when the
// document has its feature; unchecking one marks the feature lost, shows the
// warning icon on it and emits Attention.
#pragma once

#include "fileformat/native/FileFormatZorpa.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"

class QCheckBox;

namespace Zorpa::Document::FileFormat {

class SaveOptionsZorpa : public SaveOptionsBaseWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsZorpa(FileSaveOptionsZorpa* options, QWidget* parent = nullptr);
    ~SaveOptionsZorpa() override;

    // "Profile: '<name>'".
    void SetProfileName(const QString& name) override;

    QCheckBox* chProfile = nullptr;
    QCheckBox* chExif = nullptr;

public slots:
    void on_chProfile_clicked(bool used);
    void on_chExif_clicked(bool used);
};

} // namespace Zorpa::Document::FileFormat
