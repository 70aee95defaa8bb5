// How the editor window's image view shows the source and the result.
//
// One view (the default): "Before" and "After" switch the picture the view
// shows. Tabs: the view holds the result in its first viewport ("After")
// and the source in its second ("Before"); the editor's Before/After
// buttons choose the tab (the view's own tab row stays hidden where the
// editor has them, so one row of tabs shows). Side by side and above and
// below: both at once beside the view's divider as two windows of one view,
// the source first; the Before/After buttons rest on "After" (effects see
// the after view) and are disabled, and side by side they split as the
// divider splits the view.
//
// The mode is offered by a "View" button with a menu next to Before/After
// and kept under the editor's settings key "viewSplitMode".
#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QActionGroup;
class QToolButton;
class QWidget;
class DataUtils;

namespace Zorpa::DataView {
class ImageWindow;
}
namespace Zorpa::DataStorage {
class DataPyramid;
}

class PluginUIView : public QObject
{
    Q_OBJECT
public:
    enum Mode {
        OneView = 0,
        Tabs = 1,
        SideBySide = 2,
        AboveBelow = 3,
    };

    // bar: the widget holding the Before/After buttons (the mode button
    // goes at the end of its layout); may be null.
    PluginUIView(QObject* owner, Zorpa::DataView::ImageWindow* view, DataUtils& data, QAbstractButton* before,
                 QAbstractButton* after, QWidget* bar);
    ~PluginUIView() override;

    int GetMode() const { return mode_; }
    // Switches the view; emits BeforeChosen with the picture the editor
    // should now treat as shown.
    void SetMode(int mode);
    // Shows pyramid (the source or the result) in the split modes and
    // answers true; false in the one-view mode, where the caller shows it.
    bool Show(Zorpa::DataStorage::DataPyramid* pyramid, bool fit);
    QToolButton* ModeButton() const { return button_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The view's own tabs chose before (true) or after.
    void BeforeChosen(bool before);

private:
    void onTab(int index);
    void placePictures();
    // The navigator shows the picture the view shows: the source on the
    // source's tab, else the view's own picture.
    void followNavigator();
    void fitWhenReady();
    // The Before/After header split as the divider splits the view (side
    // by side), else in halves.
    void followDivider();
    // The button's and menu's texts in the current language.
    void retitle();

    QPointer<Zorpa::DataView::ImageWindow> view_;
    DataUtils& data_;
    QPointer<QAbstractButton> before_;
    QPointer<QAbstractButton> after_;
    QPointer<QWidget> bar_;
    QToolButton* button_ = nullptr;
    QActionGroup* actions_ = nullptr;
    int mode_ = OneView;
    bool needFit_ = false;
    bool dividerQueued_ = false;
};
