// The application's own colour chooser: one colour value edited in five
// colour models (RGB, Lab, HSL, Grayscale, CMYK) with a hue/saturation
// field, a value strip, component sliders and a hex field; sixteen custom
// colours and the two previously accepted colours kept in the settings group
// "ColorDialog"; a colour taken from any pixel of the screen. It reports the
// accepted colour with colorSelected.
#pragma once

#include "gui/ColorExchangeMetaType.h"
#include "gui/FileOptionsDialog.h"

#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QList>
#include <vector>

class QAction;
class QDialogButtonBox;
class QGridLayout;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Zorpa::GUI {

class ColorCell;
class ColorLabel;
class ColorLuminancePicker;
class ColorPicker;
class SliderAndSpinBox;

class ColorDialog : public FileOptionsDialog
{
    Q_OBJECT
public:
    explicit ColorDialog(QWidget* parent = nullptr);
    ~ColorDialog() override;

    void setCurrentColor(const DataStorage::ColorExchange& color);
    const DataStorage::ColorExchange& currentColor() const { return current_; }
    const DataStorage::ColorExchange& resultColor() const { return result_; }
    int colorMode() const { return mode_; }
    // The slider values of a colour in a mode (truncated as on entering the
    // mode); returns how many sliders show, in slider order (Grayscale: the
    // third slider alone).
    static int RowValues(const DataStorage::ColorExchange& color, int mode, int values[4], bool rounded);

    // The widget the dialog places itself under when shown (the colour
    // button or swatch that opened it). Without one, the shadow window's
    // parent is taken; with neither, the dialog centres as every dialog does.
    void setPlacementReference(QWidget* reference) { placementReference_ = reference; }
    QWidget* placementReference() const;
    // Top left of a dialog of frame size `frame` placed under the middle of
    // the bottom edge of `reference` (global), pushed back inside `available`
    // with a 2-pixel margin.
    static QPoint PlaceUnder(const QRect& reference, const QSize& frame, const QRect& available);

    ColorPicker* colorPicker = nullptr;
    ColorLuminancePicker* colorLuminancePicker = nullptr;
    ColorLabel* colorLabel = nullptr;
    ColorLabel* colorLabelLast = nullptr;
    ColorLabel* colorLabelPrelast = nullptr;
    QLineEdit* lineEditHex = nullptr;
    QPushButton* btnSampleEyedrop = nullptr;
    QPushButton* btAddToCustomColors = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QList<ColorCell*> cells;
    SliderAndSpinBox* sliders[4] = {};
    QAction* modeActions[5] = {};

signals:
    void colorSelected(Zorpa::DataStorage::ColorExchange color);

public slots:
    void setNewHsv(int h, int s, int v);
    void onColorValueChanged();
    void setColorModeRGB(bool checked);
    void setColorModeLAB(bool checked);
    void setColorModeHSL(bool checked);
    void setColorModeGRAY(bool checked);
    void setColorModeCMYK(bool checked);
    void onTextChanged(QString text);
    void onColorSelected(Zorpa::DataStorage::ColorExchange color);
    void onActiveCell();
    void on_btAddToCustomColors_clicked(bool used);
    void onColorLabelDoubleClick(Zorpa::DataStorage::ColorExchange color);
    void doRGB() { setColorModeRGB(true); }
    void doLab() { setColorModeLAB(true); }
    void doHSL() { setColorModeHSL(true); }
    void doGray() { setColorModeGRAY(true); }
    void doCMYK() { setColorModeCMYK(true); }
    void onSampleScreenToggled(bool checked);
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetMode(int mode);
    void updateSliders(bool rounded);
    void updatePickers();
    void updateHexText();
    void updateCurrentLabel();

    DataStorage::ColorExchange result_;
    DataStorage::ColorExchange current_;
    int mode_ = 0;
    int activeCell_ = 0;
    QCursor eyedropper_;
    std::vector<QColor> hueRamp_;
    QMenu* menu_ = nullptr;
    bool sampling_ = false;
    QPointer<QWidget> placementReference_;
};

void ShowColorDialog(const DataStorage::ColorExchange& initial, QObject* receiver, const QString& title);
// Makes the colour swatches open ColorDialog.
void UseColorDialog();

} // namespace Zorpa::GUI
