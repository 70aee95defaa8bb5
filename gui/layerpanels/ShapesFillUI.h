// The "Fill" tab of the shapes and text-on-path layer panels: fill mode
// (none, solid colour, gradient), the solid colour with its recent colours,
// palette and hexadecimal field, the fill opacity shared by both pages, and
// the gradient with its type, reverse, dither, alignment, scale, angle and
// smoothness. The tab edits the host panel's working ShapeFill in place and
// emits DefferedUpdate() after every change; it never touches the document.
// Controls are filled with their signals blocked, so filling never re-enters
// a handler; handlers write and signal only a real change.
#pragma once

#include "document/PropertyPanel.h"
#include "document/textshapes/ShapeRecords.h"
#include "gui/ColorExchangeMetaType.h"

#include <QWidget>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QCheckBox;

namespace Zorpa::GUI {
class ColorPalette;
class ColorWidget;
class GradientEdit;
class Param;
class RecentColors;
class ZorpaAngleParam;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

// The generated widget tree of the fill tab (object names of the form).
struct ShapesFillUIClass
{
    QToolButton* rbFillNone = nullptr;
    QToolButton* rbFillSolidColor = nullptr;
    QToolButton* rbFillGradient = nullptr;
    QFrame* line_2 = nullptr;
    QStackedWidget* swFillMode = nullptr;
    QWidget* pageSolidColor = nullptr;
    QLabel* label = nullptr;
    GUI::RecentColors* solidRecentColors = nullptr;
    GUI::Param* vSolidlOpacity = nullptr;
    GUI::ColorWidget* bnSolidColor = nullptr;
    GUI::ColorPalette* solidColorPalette = nullptr;
    QLineEdit* solidEditHex = nullptr;
    QWidget* pageGradient = nullptr;
    QToolButton* bnGrType = nullptr;
    QToolButton* bnGrReverse = nullptr;
    QCheckBox* chGrLayerAlign = nullptr;
    QCheckBox* chGrDither = nullptr;
    GUI::GradientEdit* gradientEdit = nullptr;
    GUI::Param* vGrScale = nullptr;
    GUI::ZorpaAngleParam* vGrRotate = nullptr;
    GUI::Param* vGrSmooth = nullptr;
    GUI::Param* vGrOpacity = nullptr;
    QFrame* line = nullptr;
    QPushButton* bnDefaultsFill = nullptr;

    void setupUi(QWidget* tab);
    void retranslateUi(QWidget* tab);
};

class ShapesFillUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    explicit ShapesFillUI(ShapeFill* fill);
    ~ShapesFillUI() override;

    // Called by the host's start once the layer's fill is in the working
    // record: takes initialFill, builds and dresses the form.
    void Build();

    // The working record as it was when Build ran.
    ShapeFill initialFill;

    ShapesFillUIClass* form() const { return m_form.get(); }
    QMenu* typeMenu() const { return m_typeMenu; }

signals:
    void DefferedUpdate();

private slots:
    void Retranslate();
    void OnFillDefaults();
    void onTextChanged(QString text);
    void OnModeClicked();
    void OnGrEditChanged();
    void OnGrTypeChanged(QAction* action);
    void OnGrReverseChanged(bool on);
    void OnGrDitherChanged(bool on);
    void OnGrLayerAlignChanged(bool on);
    void OnGrScale(int value);
    void OnGrRotate(int value);
    void OnGrSmooth(int value);
    void OnOpacity(int value);
    void OnColorChanged(Zorpa::DataStorage::ColorExchange color);
    void OnColorFinished(Zorpa::DataStorage::ColorExchange color);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateModeButtons();
    void UpdateControls();
    void ShowTypeIcon(int type);

    ShapeFill* m_fill;
    std::unique_ptr<ShapesFillUIClass> m_form;
    QMenu* m_typeMenu = nullptr;
    bool m_built = false;
};

// Shared by the fill and stroke tabs: the opaque RGB colour of a hexadecimal
// field's text ("#" optional, opaque black when it does not read), and the
// colour's "#RRGGBB" name.
DataStorage::ColorExchange ColorFromHexText(const QString& text);
QString HexNameOf(const DataStorage::ColorExchange& color);

} // namespace Zorpa::Document
