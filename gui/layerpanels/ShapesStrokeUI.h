// The "Stroke" tab of the shapes and text-on-path layer panels: stroke mode
// (none or solid colour), colour, opacity, width, pen style, cap and join.
// Like the fill tab it edits the host panel's working ShapeStroke in place
// and emits DefferedUpdate() after every change. Editing any stroke
// property turns the stroke on.
#pragma once

#include "document/PropertyPanel.h"
#include "document/textshapes/ShapeRecords.h"
#include "gui/ColorExchangeMetaType.h"

#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace Zorpa::GUI {
class ColorPalette;
class ColorWidget;
class Param;
class RecentColors;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

struct ShapesStrokeUIClass
{
    QToolButton* rbStrokeNone = nullptr;
    QToolButton* rbStrokeSolidColor = nullptr;
    QFrame* line_3 = nullptr;
    QLabel* label = nullptr;
    GUI::RecentColors* solidRecentColors = nullptr;
    GUI::Param* vSolidOpacity = nullptr;
    GUI::ColorWidget* bnSolidColor = nullptr;
    GUI::ColorPalette* solidColorPalette = nullptr;
    QLineEdit* solidEditHex = nullptr;
    GUI::Param* vStrokeWidth = nullptr;
    QToolButton* bnStrokeCapStyle = nullptr;
    QToolButton* bnStrokeJoinStyle = nullptr;
    QToolButton* bnStrokeStyle = nullptr;
    QFrame* line_2 = nullptr;
    QPushButton* bnDefaultsStroke = nullptr;

    void setupUi(QWidget* tab);
    void retranslateUi(QWidget* tab);
};

class ShapesStrokeUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    explicit ShapesStrokeUI(ShapeStroke* stroke);
    ~ShapesStrokeUI() override;

    void Build();

    ShapeStroke initialStroke;

    ShapesStrokeUIClass* form() const { return m_form.get(); }
    QMenu* styleMenu() const { return m_styleMenu; }
    QMenu* capMenu() const { return m_capMenu; }
    QMenu* joinMenu() const { return m_joinMenu; }
    const std::vector<QToolButton*>& styleButtons() const { return m_styleButtons; }

signals:
    void DefferedUpdate();

private slots:
    void Retranslate();
    void OnStrokeDefaults();
    void OnModeClicked();
    void OnColorChanged(Zorpa::DataStorage::ColorExchange color);
    void OnColorFinished(Zorpa::DataStorage::ColorExchange color);
    void OnOpacity(int value);
    void OnStrokeStyleChanged();
    void OnStrokeCapStyleChanged(QAction* action);
    void OnStrokeJoinStyleChanged(QAction* action);
    void onTextChanged(QString text);
    void OnStrokeWidthChanged(int value);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SwitchOn();
    void UpdateModeButtons();
    void UpdateControls();
    void ShowStyle(int style);
    static void ShowChoice(QMenu* menu, QToolButton* button, int value);

    ShapeStroke* m_stroke;
    std::unique_ptr<ShapesStrokeUIClass> m_form;
    QMenu* m_styleMenu = nullptr;
    QMenu* m_capMenu = nullptr;
    QMenu* m_joinMenu = nullptr;
    std::vector<QToolButton*> m_styleButtons;
};

} // namespace Zorpa::Document
