// The save options of the WebP format and their panel: whether the ICC
// profile and the EXIF/XMP metadata are kept, lossless coding and the lossy
// quality, remembered in the settings group "<options group>/Webp" (the
// lossless key is spelled "Lostless" there, as stored settings have it).
#pragma once

#include "fileformat/FileSaveOptions.h"

#include <cstdint>

class QCheckBox;
class QLabel;

namespace Zorpa::GUI {
class Param;
}

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsWebp : public FileSaveOptionsBase
{
public:
    // The colour model and channel type are not used.
    FileSaveOptionsWebp(FileFormatBase* format, int colorModel, int type, int used, int lost, const QString& groupName,
                        bool withPanel);
    // Writes the choices back to the settings.
    ~FileSaveOptionsWebp() override;

    void LoadSettings();
    void SaveSettings();

    uint32_t Quality = 75; // lossy quality 0..100
    bool Lossless = false;
};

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
