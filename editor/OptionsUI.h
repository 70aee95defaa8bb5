// The Preferences dialog of the editor: autorun, recent files, the control
// panel lock, zoom after a frame choice, the frame packs folder and where the
// hints are shown. OK writes the settings; the window applies them.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class OptionsUI : public QDialog
{
    Q_OBJECT
public:
    explicit OptionsUI(QWidget* parent = nullptr);

    // Fills the controls from the settings (defaults for missing keys).
    void Load();
    // Writes the controls into the settings.
    void Store() const;
    // The controls back to the defaults (nothing is written).
    void ResetToDefaults();

    QCheckBox* autorun = nullptr;
    QSpinBox* recentCount = nullptr;
    QCheckBox* lockTopPanel = nullptr;
    QCheckBox* frameZoomFit = nullptr;
    QLineEdit* packFolder = nullptr;
    QComboBox* hints = nullptr;
};
