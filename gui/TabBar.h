// The library's tab bar: a current tab that can blink in a changing colour
// (the styles read the dynamic property "ActiveTabColor" when they draw the
// current tab), animated tab icons, per-tab records kept in step when tabs
// are dragged, and the size of a tab for a given text and icon.
#pragma once

#include <QColor>
#include <QIcon>
#include <QMovie>
#include <QPointer>
#include <QTabBar>
#include <QVariantAnimation>

#include <vector>

namespace Zorpa::GUI {

// A tab's animation: its current picture becomes the tab's icon.
class Movie : public QMovie
{
    Q_OBJECT
public:
    using QMovie::QMovie;
};

class ColorAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    explicit ColorAnimation(QObject* parent = nullptr);

signals:
    void valueChanged(QColor value);

protected:
    void updateCurrentValue(const QVariant& value) override;
};

// Blinks between two colours a number of times, then finishes.
class BlinkColor : public QObject
{
    Q_OBJECT
public:
    BlinkColor(const QColor& from, const QColor& to, int blinks, int periodMs, QObject* parent = nullptr);
    void start();
    ColorAnimation* animation() const { return anim; }

signals:
    void valueChanged(QColor value);
    void finished();

private:
    ColorAnimation* anim = nullptr;
};

class TabBar : public QTabBar
{
    Q_OBJECT
    Q_PROPERTY(bool dragableTabs READ dragableTabs WRITE setDragableTabs)
    Q_PROPERTY(bool usesContextMenuButton READ usesContextMenuButton WRITE setUsesContextMenuButton)
public:
    explicit TabBar(QWidget* parent = nullptr);
    ~TabBar() override;

    bool dragableTabs() const { return isMovable(); }
    void setDragableTabs(bool on) { setMovable(on); }
    bool usesContextMenuButton() const { return contextMenuButton; }
    void setUsesContextMenuButton(bool on) { contextMenuButton = on; }

    // The tab's animation (owned by the caller); null removes it.
    void setTabAnimation(int index, Movie* movie);
    Movie* tabAnimation(int index) const;
    // Starts blinking the tab with blink (taken over; deleted when done).
    void startBlink(int index, BlinkColor* blink);
    int blinkingTab() const { return blinkIndex; }

signals:
    void contextMenuClicked(QPoint pos);
    void tabCloseClicked(int index);

public slots:
    void onNextAnimationFrame();
    void onTabMoved(int from, int to);
    void _q_closeTab();
    void onCurrentChanged(int index);
    QSize tabSizeHint(int index, const QString& text, const QIcon& icon) const;
    void On_BlickColorChanged(QColor value);
    void On_BlickColorFinished();

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    struct Record
    {
        QPointer<Movie> animation;
    };
    bool contextMenuButton = false;
    std::vector<Record> records;
    int blinkIndex = -1;
    QPointer<BlinkColor> blink;
};

} // namespace Zorpa::GUI
