// Interface scale limits, the automatic scale and the rescaling of widget
// trees from their design values.
#include "gui/styles/UiScale.h"

#include "core/ZorpaApplication.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace Zorpa::Style {

namespace {
// -1 until the first DefaultUiScale; GUI thread only.
double g_autoScale = -1.0;

// Truncates toward zero, so 5 at 1.25 gives 6. Scaling such a result again would pile up the loss,
// which is why the functions below start from stored design values.
int Times(int v, double x) { return int(v * x); }
} // namespace

// Steps are a quarter up to 2 and a half above it: 1.3 becomes 1.25 and 2.3 becomes 2.5.
double RoundUiScale(double c)
{
    if (c <= 2.0)
        return qRound(c * 4) * 0.25;
    return qRound(c * 2) * 0.5;
}

// Uses the virtual desktop, so the area of several joined monitors counts as a whole. Without a
// screen no enlargement is allowed.
double MaxUiScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    return MaxUiScaleForDesktop(screen->virtualSize());
}

// 96 dpi is scale 1, so 144 dpi gives 1.5. Rounding comes last, and the result stays within
// maxScale when maxScale is itself one of RoundUiScale's steps.
double AutomaticUiScale(double dpi, double maxScale)
{
    double v = std::max(int(dpi) / 96.0, 1.0);
    v = std::min(v, maxScale);
    return RoundUiScale(v);
}

double MaxUiScaleForDesktop(const QSize& size)
{
    double c = std::min(size.height() / 500.0, size.width() / 900.0);
    c = std::min(c, 3.0);
    c = std::max(c, 1.0);
    return RoundUiScale(c);
}

// The screen's dpi is read on the first call only. Every call then limits the cached factor to the
// current maximum and stores it back, so it may fall when the desktop shrinks but doesn't rise
// again afterwards.
double DefaultUiScale()
{
    if (g_autoScale < 0) {
        g_autoScale = 1.0;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            g_autoScale = int(screen->logicalDotsPerInch()) / 96.0;
    }
    double v = std::max(g_autoScale, 1.0);
    v = std::min(v, MaxUiScale());
    g_autoScale = v;
    return RoundUiScale(v);
}

// NaN, infinite, negative and zero values all become 0, which ApplyUiScale takes as a request for
// the automatic scale.
double SanitizeUiScale(double stored) { return std::isfinite(stored) && stored > 0 ? stored : 0.0; }

double CurrentStyleScale()
{
    if (const auto* style = qobject_cast<const ZorpaStyle*>(QApplication::style()))
        return style->Scale();
    return 1.0;
}

// Resolves the requested scale, moves the style to it, then resizes all widget trees and hands the
// resolved factor, not the 0 for automatic, to the application object. Without a ZorpaStyle the
// middle part is skipped, but the trees are still scaled.
void ApplyUiScale(double x)
{
    x = SanitizeUiScale(x);
    if (x == 0)
        x = DefaultUiScale();
    // A scale chosen on a larger desktop is cut to what this one permits, for instance 3.0 to 2.0.
    x = std::min(x, MaxUiScale());
    auto* style = qobject_cast<ZorpaStyle*>(QApplication::style());
    if (style) {
        // Pixmaps cached at the old scale must not be reused at the new one.
        QPixmapCache::clear();
        // This is a snapshot of plain pointers, so the widgets in it have to outlive all the loops
        // below.
        const QWidgetList all = QApplication::allWidgets();
        // Widgets not yet polished are left out; Qt polishes them before they are first shown, and
        // by then the new scale is in force.
        auto eligible = [](const QWidget* w) {
            return w->windowType() != Qt::Desktop && w->testAttribute(Qt::WA_WState_Polished);
        };
        for (QWidget* w : all)
            if (eligible(w) && w->style() == style)
                style->unpolish(w);
        // The scale changes strictly between unpolish and polish, so that whatever polish sets up
        // is derived from the new value.
        style->unpolish(qApp);
        style->SetScaleValue(x);
        style->polish(qApp);
        for (QWidget* w : all) {
            if (!eligible(w))
                continue;
            if (w->style() == style)
                style->polish(w);
            else
                w->setStyleSheet(w->styleSheet());
        }
        // Widgets with a style of their own are passed over. The others get the event
        // synchronously, so their handlers already see the new scale.
        for (QWidget* w : all) {
            if (w->windowType() == Qt::Desktop || w->testAttribute(Qt::WA_SetStyle))
                continue;
            QEvent change(QEvent::StyleChange);
            QApplication::sendEvent(w, &change);
            w->update();
        }
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        ScaleWidget(top, x, true);
    if (auto* app = ZorpaApplication::instance())
        app->setStyleScale(x);
}

// Item data holds the factor itself, with 0.0 for the automatic entry, the same encoding as the
// "UIScale" setting.
void FillScaleChoices(QComboBox* combo)
{
    if (!combo)
        return;
    combo->clear();
    combo->setIconSize(QSize(0, 0));
    double stored = 0;
    if (auto* app = ZorpaApplication::instance())
        stored = app->SettingsGroup(QString()).value(QStringLiteral("UIScale"), 0.0).toDouble();
    combo->addItem(QCoreApplication::translate("QApplication", "Auto"), 0.0);
    combo->insertSeparator(1);
    const double m = MaxUiScale();
    // x runs on from the first loop into the second: 100 to 175 percent in quarters, then 200, 250
    // and 300. With a maximum of 1.5 the list ends at 150 and the second loop adds nothing. These
    // steps are exact in binary, so findData can match a stored factor by equality.
    double x = 1.0;
    for (int i = 0; i < 4 && x <= m; ++i, x += 0.25)
        combo->addItem(QString::number(int(x * 100)) + QLatin1Char('%'), x);
    for (int i = 0; i < 3 && x <= m; ++i, x += 0.5)
        combo->addItem(QString::number(int(x * 100)) + QLatin1Char('%'), x);
    const int index = combo->findData(stored, Qt::UserRole);
    // A stored factor that isn't in the list, for example one above the maximum, shows as the
    // automatic entry.
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// Sets the width for the current scale and also records the design width, so that a later
// ScaleWidget recomputes it correctly.
void SetMinimumWidthFromMetric(QWidget* target, const QWidget* asker, QStyle::PixelMetric metric)
{
    if (!target || !asker)
        return;
    QStyle* style = asker->style();
    const int width = std::max(0, style->pixelMetric(metric, nullptr, asker));
    target->setMinimumWidth(width);
    auto* ours = qobject_cast<ZorpaStyle*>(style);
    if (!ours || ours->Scale() == 1.0)
        return;
    // The style's answer at scale 1 is the design width.
    const double scale = ours->Scale();
    // The style is asked a second time at scale 1, because dividing the truncated width by the
    // scale wouldn't reliably give the design value back. The real scale must be restored before
    // anything else uses the style.
    ours->SetScaleValue(1.0);
    const int design = std::max(0, style->pixelMetric(metric, nullptr, asker));
    ours->SetScaleValue(scale);
    const QVariant stored = target->property("MinSizeScaled");
    // The property holds both sides, so the height already recorded is carried over and only the
    // width is replaced.
    const int designHeight = stored.isValid() ? stored.toSize().height() : target->minimumHeight();
    target->setProperty("MinSizeScaled", QSize(design, designHeight));
}

// Scales the size limits from design values kept in dynamic properties, which are recorded at the
// first scale other than 1. A minimum of 100 x 30 becomes 150 x 45 at 1.5, then 125 x 37 at 1.25,
// both computed from 100 x 30. "IgnoreScale" exempts the widget's own limits, not its children or
// its layout.
void ScaleWidget(QWidget* widget, double x, bool recurse)
{
    if (!widget)
        return;
    if (!widget->property("IgnoreScale").isValid()) {
        const QLayout* layout = widget->layout();
        const QLayout::SizeConstraint constraint = layout ? layout->sizeConstraint() : QLayout::SetDefaultConstraint;
        // With these constraints the layout sets the widget's minimum size itself, so a value
        // written here would compete with it. The maximum is treated likewise below.
        if (constraint != QLayout::SetMinimumSize && constraint != QLayout::SetMinAndMaxSize) {
            const QVariant stored = widget->property("MinSizeScaled");
            QSize base;
            bool apply = true;
            if (stored.isValid()) {
                base = stored.toSize();
            } else {
                base = widget->minimumSize();
                // At scale 1 with nothing recorded the current size is already the design size.
                // Once a value is recorded, scale 1 does apply it and so restores the design.
                if (x == 1.0 || base == QSize(0, 0))
                    apply = false;
                else
                    widget->setProperty("MinSizeScaled", base);
            }
            if (apply)
                widget->setMinimumSize(Times(base.width(), x), Times(base.height(), x));
        }
        if (constraint != QLayout::SetMaximumSize && constraint != QLayout::SetMinAndMaxSize) {
            const QVariant stored = widget->property("MaxSizeScaled");
            QSize base;
            bool apply = true;
            if (stored.isValid()) {
                base = stored.toSize();
            } else {
                base = widget->maximumSize();
                if (x == 1.0 || base == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
                    apply = false;
                else
                    widget->setProperty("MaxSizeScaled", base);
            }
            if (apply) {
                // Computed in double: an unlimited side times the scale stays
                // unlimited instead of overflowing int.
                auto limit = [x](int v) { return int(std::min(double(v) * x, double(QWIDGETSIZE_MAX))); };
                widget->setMaximumSize(limit(base.width()), limit(base.height()));
            }
        }
    }
    // The widget's layout is scaled even without recurse; the flag governs child widgets only.
    for (QObject* child : widget->children()) {
        if (child->isWidgetType()) {
            if (recurse)
                ScaleWidget(static_cast<QWidget*>(child), x, recurse);
        } else if (auto* layout = qobject_cast<QLayout*>(child)) {
            ScaleLayout(layout, x);
        }
    }
}

void ScaleWidgetToStyle(QWidget* widget, bool recurse)
{
    if (!qobject_cast<const ZorpaStyle*>(QApplication::style()))
        return;
    ScaleWidget(widget, CurrentStyleScale(), recurse);
}

namespace {

// One spacing value with its design value in property name: the stored
// value scaled, or the current one stored and scaled (nothing at scale 1).
template <typename Get, typename Set>
void ScaleSpacing(QLayout* layout, const char* name, double x, Get get, Set set, bool skipZero)
{
    // A recorded design value wins over the current spacing, which may already be scaled.
    const QVariant stored = layout->property(name);
    if (stored.isValid()) {
        set(Times(stored.toInt(), x));
        return;
    }
    const int current = get();
    if (x == 1.0 || (skipZero && current == 0))
        return;
    layout->setProperty(name, current);
    set(Times(current, x));
}

// Gives "30,0,20" for 30, 0 and 20, the form ScaleMinimums splits again.
QString JoinInts(const QList<int>& values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

// Handles the minimum sizes of all rows or columns of a grid, with their design values in one
// comma-separated property. Recorded "30,0,20" at 1.5 sets 45, 0 and 30.
template <typename Get, typename Set>
void ScaleMinimums(QGridLayout* grid, const char* name, int count, double x, Get get, Set set)
{
    const QVariant stored = grid->property(name);
    if (stored.isValid()) {
        const QStringList parts = stored.toString().split(QLatin1Char(','));
        // If rows or columns were added since the recording, the entries no longer correspond to
        // them and the minimums stay as they are.
        if (parts.size() != count)
            return;
        for (int i = 0; i < count; ++i)
            set(i, Times(parts[i].toInt(), x));
        return;
    }
    if (x == 1.0)
        return;
    QList<int> design;
    for (int i = 0; i < count; ++i)
        design << get(i);
    for (int i = 0; i < count; ++i)
        set(i, Times(design[i], x));
    grid->setProperty(name, JoinInts(design));
}

} // namespace

// Works like ScaleWidget, with margins and spacings in place of size limits. "IgnoreScale" covers
// this layout's own values, while nested layouts are still visited.
void ScaleLayout(QLayout* layout, double x)
{
    if (!layout)
        return;
    if (!layout->property("IgnoreScale").isValid()) {
        const QVariant stored = layout->property("MarginsScaled");
        if (stored.isValid()) {
            // The QRect is just a container for four numbers: x, y, width and height carry the
            // left, top, right and bottom margins.
            const QRect m = stored.toRect();
            layout->setContentsMargins(Times(m.x(), x), Times(m.y(), x), Times(m.width(), x), Times(m.height(), x));
        } else {
            const QMargins m = layout->contentsMargins();
            if (x != 1.0 && !m.isNull()) {
                layout->setProperty("MarginsScaled", QRect(m.left(), m.top(), m.right(), m.bottom()));
                layout->setContentsMargins(Times(m.left(), x), Times(m.top(), x), Times(m.right(), x),
                                           Times(m.bottom(), x));
            }
        }
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            ScaleSpacing(
                grid, "VSpacingScaled", x, [grid] { return grid->verticalSpacing(); },
                [grid](int v) { grid->setVerticalSpacing(v); }, false);
            ScaleSpacing(
                grid, "HSpacingScaled", x, [grid] { return grid->horizontalSpacing(); },
                [grid](int v) { grid->setHorizontalSpacing(v); }, false);
            ScaleMinimums(
                grid, "MinRowScaled", grid->rowCount(), x, [grid](int i) { return grid->rowMinimumHeight(i); },
                [grid](int i, int v) { grid->setRowMinimumHeight(i, v); });
            ScaleMinimums(
                grid, "MinColumnScaled", grid->columnCount(), x, [grid](int i) { return grid->columnMinimumWidth(i); },
                [grid](int i, int v) { grid->setColumnMinimumWidth(i, v); });
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            ScaleSpacing(
                form, "VSpacingScaled", x, [form] { return form->verticalSpacing(); },
                [form](int v) { form->setVerticalSpacing(v); }, false);
            ScaleSpacing(
                form, "HSpacingScaled", x, [form] { return form->horizontalSpacing(); },
                [form](int v) { form->setHorizontalSpacing(v); }, false);
        } else {
            // Other layouts have a single spacing. A zero is left alone and not recorded, unlike
            // in grids and forms.
            ScaleSpacing(
                layout, "SpacingScaled", x, [layout] { return layout->spacing(); },
                [layout](int v) { layout->setSpacing(v); }, true);
        }
    }
    // Nested layouts are QObject children of their parent layout. Widgets placed in a layout
    // belong to the parent widget instead and are reached through ScaleWidget.
    for (QObject* child : layout->children())
        if (auto* sub = qobject_cast<QLayout*>(child))
            ScaleLayout(sub, x);
    layout->invalidate();
}

// The owner only stores the design size, 12 pixels unless it has one; the font is changed for the
// whole application. At scale 1.25 those 12 become 15.
void ApplyScaledFontSize(QObject* owner)
{
    if (!owner)
        return;
    QVariant stored = owner->property("FontSizeScaled");
    if (!stored.isValid()) {
        owner->setProperty("FontSizeScaled", 12);
        stored = 12;
    }
    QFont font = QApplication::font();
    // QFont needs a pixel size above zero, hence the lower bound.
    font.setPixelSize(std::max(1, Times(stored.toInt(), CurrentStyleScale())));
    QApplication::setFont(font);
}

void SetIgnoreScale(QObject* object, bool on, bool recurse)
{
    if (!object)
        return;
    if (recurse)
        for (QObject* child : object->children())
            if (child->isWidgetType() || qobject_cast<QLayout*>(child))
                SetIgnoreScale(child, on, true);
    // Readers test whether the property is valid, not what it holds, so switching off has to
    // remove it with an invalid QVariant; storing false would still count as on.
    object->setProperty("IgnoreScale", on ? QVariant(true) : QVariant());
}

namespace {

// A widget with its own palette is skipped together with its subtree. "FakePalette" marks palettes
// set here, so that RestoreFakePalette resets those and no others.
void ApplyFakePalette(QWidget* widget, const QPalette& palette, bool recurse)
{
    if (widget->testAttribute(Qt::WA_SetPalette))
        return;
    if (widget->property("FakeDisabled").isValid()) {
        widget->setPalette(palette);
        // A descendant that was disabled explicitly gets the standard palette, so it keeps its
        // disabled look inside the marked parent; the walk stops there.
        widget->setProperty("FakePalette", 1);
    } else if (widget->testAttribute(Qt::WA_ForceDisabled)) {
        widget->setPalette(QApplication::style()->standardPalette());
        widget->setProperty("FakePalette", 1);
        return;
    }
    if (recurse)
        for (QObject* child : widget->children())
            if (child->isWidgetType())
                ApplyFakePalette(static_cast<QWidget*>(child), palette, recurse);
}

void RestoreFakePalette(QWidget* widget, bool recurse)
{
    if (widget->property("FakePalette").isValid()) {
        // An empty palette makes the widget inherit its colours again.
        widget->setPalette(QPalette());
        widget->setProperty("FakePalette", QVariant());
    }
    if (recurse)
        for (QObject* child : widget->children())
            if (child->isWidgetType())
                RestoreFakePalette(static_cast<QWidget*>(child), recurse);
}

} // namespace

// Mode 1 marks the widget and gives its disabled state the active colours, mode -1 undoes that,
// and other values do nothing. The mark must be set before ApplyFakePalette runs, which chooses
// the palette by it.
void SetFakeDisabled(QWidget* widget, int mode, bool recurse)
{
    if (!widget)
        return;
    if (mode == 1) {
        widget->setProperty("FakeDisabled", 1);
        QPalette palette = QApplication::style()->standardPalette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            palette.setBrush(QPalette::Disabled, r, QBrush(palette.color(QPalette::Active, r)));
        }
        ApplyFakePalette(widget, palette, recurse);
    } else if (mode == -1) {
        widget->setProperty("FakeDisabled", QVariant());
        RestoreFakePalette(widget, recurse);
    }
}

// Walks up to the window and is true if the widget or an ancestor is marked. An explicitly
// disabled widget without the mark anywhere on that path makes it false, even above a marked one.
// Null gives false.
bool IsFakeDisabled(const QWidget* widget)
{
    bool answer = false;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const bool marked = w->property("FakeDisabled").isValid();
        if (w->testAttribute(Qt::WA_ForceDisabled) && !marked)
            return false;
        if (marked)
            answer = true;
        if (w->isWindow())
            break;
    }
    return answer;
}

// Goes through nested layouts first, so that the outer layout is activated after the cached sizes
// inside it have been dropped.
void InvalidateLayoutTree(QLayout* layout)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item)
            continue;
        if (QLayout* sub = item->layout())
            InvalidateLayoutTree(sub);
        else
            item->invalidate();
    }
    layout->invalidate();
    layout->activate();
}

// Children come before their parent, so the parent's layout is recomputed from refreshed size
// hints.
void RefreshWidgetGeometry(QWidget* widget)
{
    if (!widget)
        return;
    for (QObject* child : widget->children())
        if (child->isWidgetType())
            RefreshWidgetGeometry(static_cast<QWidget*>(child));
    widget->updateGeometry();
    if (QLayout* layout = widget->layout())
        InvalidateLayoutTree(layout);
}

QRegion RoundedWindowMask(const QRect& rect)
{
    // An empty rectangle gives an empty region; a bitmap without pixels couldn't be painted on.
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
        return QRegion();
    QBitmap bitmap(rect.width(), rect.height());
    bitmap.fill(Qt::color0);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    // The corner radius follows the interface scale: 8 pixels at 1, 12 at 1.5.
    const double radius = 8 * CurrentStyleScale();
    painter.drawRoundedRect(QRectF(rect.left() + 0.5, rect.top() + 0.5, rect.width() - 1, rect.height() - 1), radius,
                            radius, Qt::AbsoluteSize);
    // Painting has to be finished before the bitmap is converted to a region.
    painter.end();
    return QRegion(bitmap);
}

// Keeps the frame's shape but drops any raised or sunken shadow, and fixes separator lines at a
// thickness of one pixel.
void ApplyFrameShape(QFrame* frame, bool ignoreScale)
{
    if (!frame)
        return;
    const int shape = frame->frameStyle() & QFrame::Shape_Mask;
    frame->setFrameStyle(shape | QFrame::Plain);
    if (shape == QFrame::HLine)
        frame->setFixedHeight(1);
    else if (shape == QFrame::VLine)
        frame->setFixedWidth(1);
    if (ignoreScale)
        frame->setProperty("IgnoreScale", true);
}

} // namespace Zorpa::Style
