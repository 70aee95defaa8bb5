// Small widgets and functions the panels, the editor window and the styles
// share: a combo box that reports the closing of its list, a push button
// drawn as a tab, the application's text font, the modern styles' drop
// shadow, state icons from PNG resources, and the tool tips of the editor's
// standard buttons.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>

class QAbstractButton;
class QPainter;

namespace Zorpa::GUI {

class ZorpaComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZorpaComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    void hidePopup() override;

signals:
    void popupHided();
};

// A checkable, auto-exclusive flat push button that the style draws as a tab
// (CE_PushButtonTab).
class ZorpaStyledPushBTab : public QPushButton
{
    Q_OBJECT
public:
    explicit ZorpaStyledPushBTab(QWidget* parent = nullptr);
    bool tabFlag = false; // passed to the style; the owners leave it false

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// A push button that shows its whole text in a row too narrow for the
// style's preferred width: it asks for its text on one line with the style's
// button margin (PM_ButtonMargin) on both sides, or, with wrapping on, for
// its longest word with those margins; narrower than its text on one line,
// a wrapping button breaks the text into lines and grows by their height
// (the styles draw the "PushWrapText" shape wrapped; the label is given the
// width less the margins, so that it breaks where the button measured).
class TextFitButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool wrapping READ wrapping WRITE setWrapping)
public:
    explicit TextFitButton(QWidget* parent = nullptr);
    bool wrapping() const { return wrapping_; }
    void setWrapping(bool on);
    // The width a line of text has in the button at width w: w less the
    // style's button margin on both sides.
    int TextRoom(int w) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString plainText() const;
    int margin() const;
    int linesFor(int width) const;

    bool wrapping_ = false;
};

// The application's text font: "Roboto", registered once from the bundled
// ":/fonts/Roboto-Regular.ttf" when the family is not installed; when the
// font cannot be registered, fontconfig's default family.
QFont getRobotoFont();
// How often getRobotoFont registered the bundled file (tests).
int RobotoFontRegistrations();

// A soft black shadow along the right and bottom sides of r (size a,
// corner radius b, alpha c); always false.
bool DrawDropShadow(QPainter* p, const QRect& r, int a, int b, double c);

// ":/png/Resources/" + name, else ":/png/" + name.
QPixmap LoadPngResource(const QString& name);
// An icon from name + "-normal.png", "-pressed.png", "-hot.png",
// "-disabled.png" and "-pressed-disabled.png", each where it loads.
QIcon LoadStateIcon(const QString& name);

void ApplyApplicationIcon(QWidget* window);
void SetComboEditable(QComboBox* combo, bool editable);
// Tool tip and status tip of a standard editor button (kinds 0 to 14); the
// button's text is cleared.
void SetCommonButtonTexts(QAbstractButton* button, int kind);

} // namespace Zorpa::GUI
