// The save options of the PNG format and their panel: bit depth, zlib level,
// Adam7 interlacing and whether to write the resolution, remembered in the
// settings group "<options group>/PNG" with the kept-alpha and kept-profile
// choices. Formats that embed PNG images set the fields directly.
#pragma once

#include "fileformat/FileSaveOptions.h"

#include <QPointer>

class QCheckBox;

namespace Zorpa::GUI {
class Param;
}

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsPNG : public FileSaveOptionsBase
{
public:
    FileSaveOptionsPNG(FileFormatBase* format, int colorModel, int type, int used, int lost, const QString& groupName,
                       bool withPanel);
    // Writes the choices back to the settings.
    ~FileSaveOptionsPNG() override;

    void LoadSettings();

    int BitDepth = 8;    // 8 or 16
    int Compression = 6; // zlib level 0..9
    bool Interlaced = false;
    bool Resolution = false;
};

class SaveOptionsPNG : public SaveOptionsBaseWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsPNG(FileSaveOptionsPNG* options, QWidget* parent = nullptr);
    ~SaveOptionsPNG() override;

    void SetProfileName(const QString& name) override;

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
    FileSaveOptionsPNG* png() const { return static_cast<FileSaveOptionsPNG*>(options_); }
};

} // namespace Zorpa::Document::FileFormat
