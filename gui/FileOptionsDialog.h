// Base class of every dialog of the application: a QDialog without a system
// frame that paints its own rounded body and title bar (icon, bold title,
// separator line, close / maximize / menu buttons), moves by a drag anywhere
// inside, resizes by its edges when allowed, and keeps a separate
// translucent window behind it (ShadowDialogWidget, the dialog's real
// parent) that paints a blurred drop shadow and follows every move and
// resize. Subclasses build their layout on the dialog and reserve the title
// bar's height in it with ApplyWindowFlags.
//
// Without a compositing window manager (or on platforms without translucent
// windows) the shadow window stays hidden and the dialog is given a rounded
// window mask instead.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QRegion>

class QLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace Zorpa::GUI {

enum DialogOption {
    Movable = 0x01,
    Resizable = 0x02,
    ShowIcon = 0x04,
    ShowTitle = 0x08,
    CloseButton = 0x10,
    ReserveTitleBar = 0x20,
    MaximizeButton = 0x40,
    MenuButton = 0x80,
};

// The edge or corner under the pointer of a resizable dialog.
enum ResizeEdge {
    EdgeNone = 0,
    EdgeLeft = 1,
    EdgeTop = 2,
    EdgeRight = 3,
    EdgeBottom = 4,
    EdgeTopLeft = 5,
    EdgeTopRight = 6,
    EdgeBottomLeft = 7,
    EdgeBottomRight = 8,
};

class FileOptionsDialog;

// The translucent window behind a frameless dialog; paints the blurred
// shadow of the dialog's rounded shape (cached per size and style).
class ShadowDialogWidget : public QWidget
{
    Q_OBJECT
public:
    ShadowDialogWidget(QWidget* parent, FileOptionsDialog* owner);
    ~ShadowDialogWidget() override;

    FileOptionsDialog* owner = nullptr;
    int blurRadius = 4;
    int shadowOffset = 3;

    const QPixmap& cachedShadow() const { return cache; }
    // The shadow image for the owner's current size (what paintEvent caches).
    QImage buildShadowImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap cache;
};

class FileOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    FileOptionsDialog(QWidget* parent, int options, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FileOptionsDialog() override;

    int Options() const { return options; }

    // Adds the title bar's height (27, unscaled) to the layout's top margin
    // when the options show anything in the title bar or ask to reserve it.
    static void ApplyWindowFlags(QLayout* layout, int options);

    // The menu of the menu button (MenuButton only).
    void setTitleMenu(QMenu* menu);

    // The rounded shape of a rectangle (corner radius 8 times the interface
    // scale); empty for an invalid rectangle.
    static QRegion RoundedRectRegion(const QRect& r);

    // The shadow window, null when the dialog's parent is not one.
    ShadowDialogWidget* shadowWidget() const;
    // True when translucent shadow windows can be shown on this display.
    static bool ShadowsSupported();

    // Read access for owners and tests.
    int resizeEdgeUnderPointer() const { return resizeEdge; }
    bool isMaximizedByButton() const { return maximized; }
    QToolButton* closeButton() const { return closeButton_; }
    QToolButton* maximizeButton() const { return maximizeButton_; }
    QToolButton* menuButton() const { return menuButton_; }
    // Runs the resize hit test at p (dialog coordinates), setting the cursor
    // and the edge; true over an edge or corner of a resizable dialog.
    bool hitTestResize(const QPoint& p);

protected slots:
    void maximizeWindow();
    void closeWindow();
    void buttonMenuClick();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeShadow();
    void placeButtons();
    void resizeStep(QPoint globalPos);
    QRect iconArea() const;

    QPoint dragOffset;
    QToolButton* maximizeButton_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    // The menu button's screen position as the last press on it showed it,
    // until the click it starts places the menu.
    QPoint menuButtonOrigin_;
    bool menuButtonPressed_ = false;
    QIcon titleIcon;
    bool maximized = false;
    QRect normalGeometry;
    QPoint normalPos;
    int resizeEdge = EdgeNone;
    bool resizing = false;
    QPoint lastGlobalPos;
    int options = 0;
};

// A frameless dialog with a content widget under the title bar, for dialogs
// assembled in code.
class RoundedShadowdedDialog : public FileOptionsDialog
{
    Q_OBJECT
public:
    explicit RoundedShadowdedDialog(QWidget* parent = nullptr);
    ~RoundedShadowdedDialog() override;

    void setContentLayout(QLayout* layout);
    QWidget* contentWidget() const { return content; }

private:
    QVBoxLayout* mainLayout = nullptr;
    QWidget* content = nullptr;
};

} // namespace Zorpa::GUI
