// The Preferences dialog of the editor: interface language, scale and theme,
// autorun, recent files, the control panel lock, zoom after a frame choice,
// the frame packs folder and where the hints are shown. OK switches the
// language, installs a changed theme or scale at once and writes the
// settings; the window applies the rest.
#pragma once

#include "gui/FileOptionsDialog.h"

#include <QVariant>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace Ui {
class OptionsUIClass;
}

class OptionsUI : public Zorpa::GUI::FileOptionsDialog
{
    Q_OBJECT
public:
    explicit OptionsUI(QWidget* parent = nullptr);
    ~OptionsUI() override;

    // Fills the controls from the settings (defaults for missing keys).
    void Load();
    // Switches the language, installs a changed theme or scale, writes the
    // controls into the settings.
    void Store() const;
    // Whether the theme or the scale differs from what the dialog opened with.
    bool StyleChanged() const;
    Ui::OptionsUIClass& Form() { return *ui; }
    // The controls back to the defaults (nothing is written).
    void ResetToDefaults();

    QComboBox* langCombo = nullptr;
    QComboBox* scaleCombo = nullptr;
    QComboBox* styleCombo = nullptr;
    QCheckBox* autorun = nullptr;
    QSpinBox* recentCount = nullptr;
    QCheckBox* lockTopPanel = nullptr;
    QCheckBox* frameZoomFit = nullptr;
    QLineEdit* packFolder = nullptr;
    QComboBox* hints = nullptr;

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnReset_clicked();
    void on_btnPackFolder_clicked();

private:
    std::unique_ptr<Ui::OptionsUIClass> ui;
    QString themeAtOpen_;
    QVariant scaleAtOpen_;
};
