// The "Auto Color Correction Options" dialog of the Levels and Curves
// panels: the algorithm (monochromatic or per channel) and the clip
// percentages of the shadows and highlights, and whether they become the
// panel's remembered defaults. Every change emits parametersChanged, and so
// does the first show, so that the panel previews the dialog's options at
// once. After exec the caller reads Options() and SaveAsDefaults().
#pragma once

#include "document/adjustments/ACCOptions.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ZorpaSpinBoxDbl;

namespace Zorpa::Document {

class ACCOptionsDlg : public QDialog
{
    Q_OBJECT
public:
    // allowAlgorithms false hides the algorithm choice; the algorithm then
    // reads 2.
    ACCOptionsDlg(const ACCOptions& options, QWidget* parent, bool allowAlgorithms);
    ~ACCOptionsDlg() override;

    const ACCOptions& Options() const { return m_options; }
    bool SaveAsDefaults() const { return m_saveAsDefaults; }

signals:
    void parametersChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void OnRestoreDefaults();
    void OnParamChanged_Private();
    void OnRbAlgParamChanged(bool set);
    void OnSaveAsDefaults();

private:
    void Retranslate();
    void ShowOptions();

    ACCOptions m_options;
    bool m_allowAlgorithms = true;
    bool m_saveAsDefaults = false;
    QGroupBox* m_algorithms = nullptr;
    QGroupBox* m_clipping = nullptr;
    QRadioButton* m_monochromatic = nullptr;
    QRadioButton* m_perChannel = nullptr;
    QLabel* m_shadowsLabel = nullptr;
    ZorpaSpinBoxDbl* m_shadows = nullptr;
    QLabel* m_highlightsLabel = nullptr;
    ZorpaSpinBoxDbl* m_highlights = nullptr;
    QCheckBox* m_saveDefaults = nullptr;
    QPushButton* m_restore = nullptr;
};

} // namespace Zorpa::Document
