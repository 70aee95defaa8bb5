// Containers that let side panels save room: RollupBar, a thin bar at one
// side of a window whose content collapses behind an arrow button and pops
// up on hover; RollupBox, a collapsible group with a header strip whose
// height change is animated.
#pragma once

#include <QBrush>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QToolButton;

namespace Zorpa::GUI {

class RollupBar : public QWidget
{
    Q_OBJECT
public:
    enum Area { Left = 1, Right = 2, Top = 4, Bottom = 8 };

    explicit RollupBar(QWidget* parent = nullptr, int area = 0, QWidget* content = nullptr);
    ~RollupBar() override;

    void setExpanded(bool e);
    bool isExpanded() const { return expanded; }
    void setArea(int a);
    int barArea() const { return area; }
    void setContent(QWidget* w);
    QWidget* contentWidget() const { return content; }
    void setButtonVisible(bool v);
    void setExternalButtons(QAbstractButton* expandButton, QAbstractButton* collapseButton);
    void setBackgroundBrushes(const QBrush& expandedBrush, const QBrush& collapsedBrush);
    // Locked (false) keeps the bar open: its buttons are hidden and requests
    // to collapse are ignored. Unlocked (true, the default) lets the content
    // fold away into the pop-up that opens on hover.
    void SetUnlocked(bool u);
    bool IsUnlocked() const { return unlocked; }

    QWidget* popupWindow() const { return popup; }
    QToolButton* arrowButton() const { return rollupButton; }
    // The icon name of the arrow for a state ("png/expand_to_left", ...).
    QString arrowIconName(bool forExpanded) const;

    bool hoverPopup = true;
    QPixmap expandedBackground, collapsedBackground;

    // Hover entries still to pass without a popup, shared by all bars.
    static int hoverSkips;

signals:
    void expandChanged(bool expanded);

public slots:
    void showPopup();
    void hidePopup();

protected slots:
    void my_rollupBtn_clicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void renewIcons();
    void renewBackground();
    bool pointerOverBarOrPopup() const;

    int area = 0;
    QWidget* content = nullptr;
    QWidget* popup = nullptr;
    QToolButton* rollupButton = nullptr;
    bool expanded = true;
    bool buttonVisible = true;
    bool unlocked = true;
    QBrush expandedBrush, collapsedBrush;
    bool externalButtons = false;
    QAbstractButton* external1 = nullptr;
    QAbstractButton* external2 = nullptr;
    QTimer showTimer, hideTimer;
};

// Steps a RollupBox's fixed height while it runs.
class cAnimationHelper : public QVariantAnimation
{
public:
    explicit cAnimationHelper(QObject* parent) : QVariantAnimation(parent) {}

protected:
    void updateCurrentValue(const QVariant& value) override;
};

class RollupHeaderWidget : public QWidget
{
public:
    explicit RollupHeaderWidget(QWidget* parent);
    void applyColors();

protected:
    void changeEvent(QEvent* event) override;
};

class RollupBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit RollupBox(QWidget* parent = nullptr);
    ~RollupBox() override;

    bool isExpanded() const { return expanded; }
    void setContentWidget(QWidget* w, bool deleteOld);
    QWidget* contentWidget() const { return content; }
    int fullHeight() const;
    QString text() const;
    void setText(const QString& text);

    QWidget* headerWidget() const;
    QWidget* contentAreaWidget() const { return contentArea; }
    QToolButton* expanderButton() const { return expandButton; }
    QCheckBox* checkBoxWidget() const { return checkBox; }
    cAnimationHelper* animationHelper() const { return animation; }

    bool exclusive = false;
    bool animated = true;

signals:
    void CheckClicked(bool flag);
    void expandChanged(bool val, bool animate);
    void expandClicked(bool val);

public slots:
    void setChecked(bool checked);
    void doExpand(bool val, bool animate);
    void doExpand(bool val) { doExpand(val, true); }
    void doRollup(bool val, bool animate) { doExpand(!val, animate); }
    void doRollup(bool val) { doExpand(!val, true); }

private slots:
    void OnExpandToggled(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void userToggle(bool expand);
    int headerHeight() const;

    QWidget* parentForSiblings = nullptr;
    cAnimationHelper* animation = nullptr;
    QLabel* titleLabel = nullptr;
    QToolButton* expandButton = nullptr;
    QToolButton* menuButton = nullptr;
    RollupHeaderWidget* header = nullptr;
    QWidget* contentArea = nullptr;
    QPointer<QWidget> content;
    QCheckBox* checkBox = nullptr;
    bool expanded = false;
    bool busy = true;
};

} // namespace Zorpa::GUI
