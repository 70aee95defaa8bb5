// The two colour swatches of the widget library: colorButton, a tool button
// holding a QColor (reported as ARGB), and ColorWidget, a plain swatch
// holding a full colour value that takes dropped colours and can be emptied.
// Both open a colour dialog through a replaceable provider hook.
#pragma once

#include "gui/ColorExchangeMetaType.h"

#include <QColorDialog>
#include <QPen>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace Zorpa::GUI {

// Shows a colour dialog for initial; when the receiver is a colorButton or a
// ColorWidget, an accepted dialog has called its onColorSelected by the time
// the provider returns (ConnectToSwatch).
using ColorDialogProvider = void (*)(const DataStorage::ColorExchange& initial, QObject* receiver,
                                     const QString& title);

// The toolkit's colour dialog (never the platform's native one).
class DefaultColorDialog : public QColorDialog
{
    Q_OBJECT
public:
    DefaultColorDialog(const QColor& initial, QObject* receiver, const QString& title);
    ~DefaultColorDialog() override;
    void done(int result) override;
signals:
    void colorSelected(Zorpa::DataStorage::ColorExchange color);
};

void ShowDefaultColorDialog(const DataStorage::ColorExchange& initial, QObject* receiver, const QString& title);

class colorButton : public QToolButton
{
    Q_OBJECT
public:
    explicit colorButton(QWidget* parent = nullptr);
    ~colorButton() override;

    void setColor(const QColor& color);
    QColor color() const { return color_; }
    QColor displayColor() const { return displayColor_; }
    // 0 a click opens the dialog, 1 a double click, anything else never.
    void setDialogEnabled(int mode);
    void setOption(bool alphaAllowed) { alphaAllowed_ = alphaAllowed; }
    void setAnimate(bool on);
    int animationPhase() const { return phase_; }
    QTimer* animationTimer() { return &timer_; }

    static ColorDialogProvider dialogProvider;

signals:
    void valueChanged(int rgba);
    void mouseDblClickEvent();

public slots:
    void showDialog();
    void setColor(int rgba);
    void updateAnimate();

private slots:
    void onColorSelected(Zorpa::DataStorage::ColorExchange color);

private:
    template <class Dialog>
    friend void ConnectToSwatch(Dialog* dialog, QObject* receiver);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    QColor displayColor_;
    bool alphaAllowed_ = false;
    bool animate_ = false;
    int dialogMode_ = -1;
    int phase_ = 0;
    QTimer timer_;
    QPen dashedPen_;
};

class IColorExchanger
{
public:
    virtual ~IColorExchanger();
    virtual bool colorAt(int x, int y, DataStorage::ColorExchange& color) = 0;
};

class ColorWidget : public QWidget, public IColorExchanger
{
    Q_OBJECT
public:
    struct Frame
    {
        QColor color{131, 130, 129, 255};
        int width = 1;
        int radius = 0;
        bool bevel = false;
        bool innerLine = true;
    };

    explicit ColorWidget(QWidget* parent = nullptr);
    ~ColorWidget() override;

    const DataStorage::ColorExchange& color() const { return color_; }
    QColor displayColor() const { return displayColor_; }
    bool isEmpty() const { return displayColor_.alpha() == 0; }
    void clearColor();
    void setColorValue(const Frame& frame);
    bool colorAt(int x, int y, DataStorage::ColorExchange& color) override;

    bool clearable = true;
    int id = -1;
    // 0 a click opens the dialog; 1 a press selects, a double click opens it;
    // 2 a press selects and nothing opens the dialog.
    int clickMode = 1;

    static ColorDialogProvider dialogProvider;

signals:
    void colorSelected(Zorpa::DataStorage::ColorExchange color);
    void colorChanged(Zorpa::DataStorage::ColorExchange color);
    void colorDropped();
    void colorHoverEnter(Zorpa::DataStorage::ColorExchange color);
    void colorHoverLeave();
    void changed(int id);

public slots:
    void setColor(Zorpa::DataStorage::ColorExchange color);

private slots:
    void callColorDlg();
    void onColorSelected(Zorpa::DataStorage::ColorExchange color);

private:
    template <class Dialog>
    friend void ConnectToSwatch(Dialog* dialog, QObject* receiver);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void empty();

    QColor displayColor_{0, 0, 0, 0};
    DataStorage::ColorExchange color_;
    Frame frame_;
};

// Connects a colour dialog's colorSelected to the onColorSelected of the
// swatch that opened it; any other receiver is left unconnected.
template <class Dialog>
void ConnectToSwatch(Dialog* dialog, QObject* receiver)
{
    if (auto* button = qobject_cast<colorButton*>(receiver))
        QObject::connect(dialog, &Dialog::colorSelected, button, &colorButton::onColorSelected);
    else if (auto* widget = qobject_cast<ColorWidget*>(receiver))
        QObject::connect(dialog, &Dialog::colorSelected, widget, &ColorWidget::onColorSelected);
}

} // namespace Zorpa::GUI
