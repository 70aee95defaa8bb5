// The tab bar: see TabBar.h.
#include "gui/TabBar.h"

#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QAbstractButton>
#include <QResizeEvent>
#include <QStyleOptionTab>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

ColorAnimation::ColorAnimation(QObject* parent) : QVariantAnimation(parent) {}

void ColorAnimation::updateCurrentValue(const QVariant& value) { emit valueChanged(value.value<QColor>()); }

BlinkColor::BlinkColor(const QColor& from, const QColor& to, int blinks, int periodMs, QObject* parent)
    : QObject(parent), anim(new ColorAnimation(this))
{
    anim->setStartValue(from);
    anim->setKeyValueAt(0.5, to);
    anim->setEndValue(from);
    anim->setDuration(std::max(1, periodMs));
    anim->setLoopCount(std::max(1, blinks));
    connect(anim, &ColorAnimation::valueChanged, this, &BlinkColor::valueChanged);
    connect(anim, &QAbstractAnimation::finished, this, &BlinkColor::finished);
}

void BlinkColor::start() { anim->start(); }

TabBar::TabBar(QWidget* parent) : QTabBar(parent)
{
    connect(this, &QTabBar::tabMoved, this, &TabBar::onTabMoved);
    connect(this, &QTabBar::currentChanged, this, &TabBar::onCurrentChanged);
}

TabBar::~TabBar()
{
    if (blink)
        blink->deleteLater();
}

void TabBar::tabInserted(int index)
{
    records.insert(records.begin() + std::clamp<ptrdiff_t>(index, 0, ptrdiff_t(records.size())), Record());
    QTabBar::tabInserted(index);
}

void TabBar::tabRemoved(int index)
{
    if (index >= 0 && size_t(index) < records.size())
        records.erase(records.begin() + index);
    if (blinkIndex == index)
        blinkIndex = -1;
    else if (blinkIndex > index)
        --blinkIndex;
    QTabBar::tabRemoved(index);
}

void TabBar::setTabAnimation(int index, Movie* movie)
{
    if (index < 0 || size_t(index) >= records.size())
        return;
    if (Movie* old = records[size_t(index)].animation)
        disconnect(old, nullptr, this, nullptr);
    records[size_t(index)].animation = movie;
    if (movie)
        connect(movie, &QMovie::frameChanged, this, &TabBar::onNextAnimationFrame, Qt::UniqueConnection);
}

Movie* TabBar::tabAnimation(int index) const
{
    if (index < 0 || size_t(index) >= records.size())
        return nullptr;
    return records[size_t(index)].animation;
}

void TabBar::startBlink(int index, BlinkColor* b)
{
    if (blink)
        On_BlickColorFinished();
    blinkIndex = index;
    blink = b;
    if (!b)
        return;
    connect(b, &BlinkColor::valueChanged, this, &TabBar::On_BlickColorChanged);
    connect(b, &BlinkColor::finished, this, &TabBar::On_BlickColorFinished);
    b->start();
}

void TabBar::onNextAnimationFrame()
{
    auto* movie = qobject_cast<Movie*>(sender());
    if (!movie)
        return;
    const QIcon icon(movie->currentPixmap());
    if (icon.isNull())
        return;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].animation == movie)
            setTabIcon(int(i), icon);
}

void TabBar::onTabMoved(int from, int to)
{
    if (from == to)
        return;
    if (from >= 0 && to >= 0 && size_t(from) < records.size() && size_t(to) < records.size()) {
        const Record r = records[size_t(from)];
        records.erase(records.begin() + from);
        records.insert(records.begin() + to, r);
    }
    if (blinkIndex == from)
        blinkIndex = to;
    else if (blinkIndex == to)
        blinkIndex = from;
}

void TabBar::_q_closeTab()
{
    QObject* button = sender();
    for (int i = 0; i < count(); ++i) {
        if (tabButton(i, QTabBar::RightSide) == button) {
            emit tabCloseRequested(i);
            return;
        }
    }
}

void TabBar::onCurrentChanged(int)
{
    // Lay the tabs out again and scroll the current one into view, as the
    // platform's resize handling does.
    QResizeEvent e(size(), size());
    QTabBar::resizeEvent(&e);
}

QSize TabBar::tabSizeHint(int index, const QString& text, const QIcon& icon) const
{
    QStyleOptionTab option;
    initStyleOption(&option, index);
    option.text = text;
    option.icon = icon;
    const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    QFont f = font();
    const bool triangular = shape() == QTabBar::TriangularNorth || shape() == QTabBar::TriangularSouth ||
                            shape() == QTabBar::TriangularEast || shape() == QTabBar::TriangularWest;
    if (Style::IsModernStyle() || (triangular && index == currentIndex()))
        f.setWeight(75);
    const QFontMetrics fm(f);
    const QSize iconSize = icon.isNull() ? QSize(0, 0) : option.iconSize;
    const bool vertical = shape() == QTabBar::RoundedEast || shape() == QTabBar::RoundedWest ||
                          shape() == QTabBar::TriangularEast || shape() == QTabBar::TriangularWest;
    int padding = 0;
    if (!icon.isNull())
        padding = 4;
    const int margin = int(4 * Style::CurrentStyleScale());
    int extra = 0;
    for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
        if (QWidget* b = tabButton(index, side))
            extra += (vertical ? b->height() : b->width()) + margin * 2;
    const int textWidth = fm.size(Qt::TextShowMnemonic, text).width();
    QSize size;
    if (vertical)
        size = QSize(std::max(fm.height(), iconSize.height()) + vframe,
                     textWidth + iconSize.width() + hframe + padding + extra);
    else
        size = QSize(textWidth + iconSize.width() + hframe + padding + extra,
                     std::max(fm.height(), iconSize.height()) + vframe);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, size, this);
}

void TabBar::On_BlickColorChanged(QColor c)
{
    if (!isVisible())
        return;
    if (currentIndex() == blinkIndex && blinkIndex >= 0) {
        setProperty("ActiveTabColor", c);
        update(tabRect(blinkIndex));
    } else {
        setProperty("ActiveTabColor", QVariant());
    }
}

void TabBar::On_BlickColorFinished()
{
    if (!blink)
        return;
    if (blinkIndex >= 0) {
        setProperty("ActiveTabColor", QVariant());
        blinkIndex = -1;
    }
    const bool fromAnimation = sender() == blink.data();
    BlinkColor* b = blink;
    disconnect(b, nullptr, this, nullptr);
    b->deleteLater();
    blink = nullptr;
    if (!fromAnimation)
        update();
}

} // namespace Zorpa::GUI
