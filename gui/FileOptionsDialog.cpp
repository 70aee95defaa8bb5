// The frameless dialog base: title bar, rounded body, edge resizing,
// maximizing and the shadow window behind the dialog.
#include "gui/FileOptionsDialog.h"

#include "core/ProductInfo.h"
#include "gui/ShadowBlur.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/WindowSystem.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QDesktopWidget>
#include <QFile>
#include <QHoverEvent>
#include <QLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Zorpa::GUI {

using Style::CurrentStyleScale;

namespace {
// Height at style scale 1; painting multiplies it by the scale and truncates, so scale 1.5 gives
// 40.
constexpr int kTitleBarHeight = 27;
constexpr int kTitleBarOptions = ShowIcon | ShowTitle | CloseButton | ReserveTitleBar | MaximizeButton;
// Differs from the set above by ReserveTitleBar, which makes room for a title bar without asking
// for the line under it.
constexpr int kSeparatorOptions = ShowIcon | ShowTitle | CloseButton | MaximizeButton;
constexpr int kEdgeDepth = 10; // edge strips, unscaled whatever the scale
constexpr int kShadowAlpha = 96;
const QSize kButtonIconSize(16, 16);

// A press on a title-bar button tells where the windowing system shows the
// button: the press's screen position is the pointer's, its local position
// the button's own. Under some window managers the toolkit's record of a
// frameless dialog placed before it was first shown says the screen's
// top-left corner (the manager's first report comes in its frame's
// coordinates), so that a menu placed from the record opened there. The
// press hands the button's true screen position on and moves the record back
// to where the dialog is.
class PlaceFromPress : public QObject
{
public:
    PlaceFromPress(QWidget* dialog, std::function<void(QPoint)> pressed)
        : QObject(dialog), dialog_(dialog), pressed_(std::move(pressed))
    {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto* button = static_cast<QWidget*>(watched);
            auto* m = static_cast<QMouseEvent*>(e);
            // A press at (410, 212) on the screen and (10, 6) in the button puts the button's
            // corner at (400, 206).
            const QPoint real = m->globalPos() - m->pos();
            // Runs before the button handles the press, so buttonMenuClick() finds the origin
            // already stored when the click follows.
            pressed_(real);
            const QPoint recorded = button->mapToGlobal(QPoint(0, 0));
            // If the record says (0, 6) instead of (400, 206), the dialog is moved by (400, 200)
            // to bring the two together.
            if (real != recorded)
                dialog_->move(dialog_->pos() + (real - recorded));
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget* dialog_;
    std::function<void(QPoint)> pressed_;
};

// int(x): truncation toward zero; round(x): nearest, halves up.
inline int Trunc(double v) { return int(v); }
// Centring can pass negative values, for which floor matters: -2.7 gives floor(-2.2) = -3, where a
// plain cast would give -2.
inline int RoundUp(double v) { return int(std::floor(v + 0.5)); }

// The product's icon images in ascending size; the first missing size ends
// the list, as the image set is always complete from the smallest up.
QIcon LoadTitleIcon()
{
    QIcon icon;
    const QString pattern = QStringLiteral(":/appicon/Resources/") + GetProductName() + QStringLiteral("_%1x%1.png");
    for (int size : {16, 24, 32, 48, 64, 96, 128, 256}) {
        QString path = pattern.arg(size);
        path.remove(QLatin1Char(' '));
        if (!QFile::exists(path))
            break;
        icon.addFile(path, QSize(size, size), QIcon::Normal, QIcon::Off);
    }
    return icon;
}

// The shadow window is created before the dialog's QDialog part, because it
// is that part's parent.
ShadowDialogWidget* MakeShadow(QWidget* parent) { return new ShadowDialogWidget(parent, nullptr); }

} // namespace

// ---------------------------------------------------------------------------
// ShadowDialogWidget

ShadowDialogWidget::ShadowDialogWidget(QWidget* parent, FileOptionsDialog* ownerDialog)
    : QWidget(parent,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint),
      owner(ownerDialog)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // showEvent() recognises shadow windows by this name and does not centre a dialog on one.
    setObjectName(QStringLiteral("JustShadow"));
    // How far the shadow reaches beyond the dialog on each side.
    const int lt = blurRadius - shadowOffset + 3;
    // The shadow falls to the lower right, so the offset shortens its reach at the left and top
    // and lengthens it here: radius 10 and offset 2 would give 11 and 15. placeShadow() reads
    // these margins back to size the window.
    const int rb = blurRadius + shadowOffset + 3;
    setContentsMargins(lt, lt, rb, rb);
}

ShadowDialogWidget::~ShadowDialogWidget() = default;

// Draws the dialog's shape in plain alpha, shifted by the margins and the shadow offset, then
// blurs it. The rectangles of a region do not overlap, so the alpha is even before the blur.
QImage ShadowDialogWidget::buildShadowImage() const
{
    // The owner is null until the dialog's constructor sets it, and again once the dialog's
    // destructor has cleared it.
    if (!owner)
        return QImage();
    QRegion region = FileOptionsDialog::RoundedRectRegion(QRect(0, 0, owner->width(), owner->height()));
    if (region.isEmpty()) {
        region = owner->mask();
        region += owner->childrenRegion();
    }
    // Rounds the width up to a multiple of 4, so 401 becomes 404. QImage aligns its lines to four
    // bytes, so an 8-bit line of such a width has no padding. This is why paintEvent() accepts a
    // cache wider than the window.
    const int w = (width() + 3) / 4 * 4;
    const int h = height();
    if (w <= 0 || h <= 0)
        return QImage();
    QImage image(w, h, QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter p(&image);
        const QMargins m = contentsMargins();
        const QPoint shift(m.left() + shadowOffset, m.top() + shadowOffset);
        for (const QRect& r : region)
            p.fillRect(r.translated(shift), QColor(0, 0, 0, kShadowAlpha));
    }
    blurAlpha8(image, blurRadius);
    return image;
}

void ShadowDialogWidget::paintEvent(QPaintEvent*)
{
    if (!owner)
        return;
    // A hidden window gets its resize event only when shown: the size check
    // keeps a cache of an older size from being drawn either way.
    if (cache.isNull() || cache.height() != height() || cache.width() < width())
        cache = QPixmap::fromImage(buildShadowImage());
    QPainter p(this);
    p.drawPixmap(0, 0, cache);
    Style::StyleOptionDialogFrame option;
    option.initFrom(this);
    option.palette = owner->palette();
    option.dialogRect = QRectF(0, 0, owner->width(), owner->height());
    style()->drawPrimitive(Style::PE_RoundedPanel, &option, &p, this);
}

void ShadowDialogWidget::resizeEvent(QResizeEvent* event)
{
    cache = QPixmap();
    QWidget::resizeEvent(event);
}

void ShadowDialogWidget::changeEvent(QEvent* event)
{
    // The corner radius follows the style scale, so the cached shape may no longer fit.
    if (event->type() == QEvent::StyleChange)
        cache = QPixmap();
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------
// FileOptionsDialog

FileOptionsDialog::FileOptionsDialog(QWidget* parent, int dialogOptions, Qt::WindowFlags flags)
    : QDialog(MakeShadow(parent), flags | Qt::Dialog | Qt::FramelessWindowHint), options(dialogOptions)
{
    // MakeShadow() ran before this object existed and left the owner null; from here on the shadow
    // can draw.
    if (auto* shadow = shadowWidget())
        shadow->owner = this;
    if (parent) {
        parent->setAutoFillBackground(false);
        parent->update();
    }
    // Asks for hover events, from which event() sets the resize cursor while no button is held.
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(1, 1, 1, 1);

    if (options & CloseButton) {
        closeButton_ = new QToolButton(this);
        closeButton_->setObjectName(QStringLiteral("titleCloseButton"));
        closeButton_->setFocusPolicy(Qt::NoFocus);
        Style::SetStyledIcon(closeButton_, QStringLiteral("skin/top-icon-closew"), QStringLiteral("None"),
                             kButtonIconSize);
        connect(closeButton_, &QToolButton::clicked, this, &FileOptionsDialog::closeWindow);
    }
    if (options & MenuButton) {
        menuButton_ = new QToolButton(this);
        menuButton_->setObjectName(QStringLiteral("titleMenuButton"));
        menuButton_->setFocusPolicy(Qt::NoFocus);
        menuButton_->setAutoRaise(true);
        menuButton_->show();
        Style::SetStyledIcon(menuButton_, QStringLiteral("skin/menuFO"), QStringLiteral("None"), kButtonIconSize);
        connect(menuButton_, &QToolButton::clicked, this, &FileOptionsDialog::buttonMenuClick);
        menuButton_->installEventFilter(new PlaceFromPress(this, [this](QPoint origin) {
            menuButtonOrigin_ = origin;
            menuButtonPressed_ = true;
        }));
    }
    if (options & MaximizeButton) {
        maximizeButton_ = new QToolButton(this);
        maximizeButton_->setObjectName(QStringLiteral("titleMaximizeButton"));
        maximizeButton_->setFocusPolicy(Qt::NoFocus);
        Style::SetStyledIcon(maximizeButton_, QStringLiteral("skin/top-icon-maxw"), QStringLiteral("None"),
                             kButtonIconSize);
        connect(maximizeButton_, &QToolButton::clicked, this, &FileOptionsDialog::maximizeWindow);
    }
    if (options & ShowIcon) {
        titleIcon = LoadTitleIcon();
        if (!titleIcon.isNull())
            setWindowIcon(titleIcon);
    }
    placeButtons();
}

FileOptionsDialog::~FileOptionsDialog()
{
    // The shadow is the dialog's parent, and deleting it would delete the dialog a second time. So
    // the dialog first moves to the shadow's own parent, with its window flags passed on to stay a
    // window, and the shadow is then detached and deleted from the event loop. When the shadow
    // itself is being destroyed and deletes the dialog as its child, the cast in shadowWidget()
    // yields null and none of this runs.
    if (auto* shadow = shadowWidget()) {
        shadow->owner = nullptr;
        QWidget* outer = shadow->parentWidget();
        setParent(outer, windowFlags());
        shadow->setParent(nullptr);
        shadow->deleteLater();
    }
}

ShadowDialogWidget* FileOptionsDialog::shadowWidget() const
{
    // The parent link is the dialog's way to its shadow. It gives null once the dialog has another
    // parent, so callers test the result.
    return qobject_cast<ShadowDialogWidget*>(parentWidget());
}

bool FileOptionsDialog::ShadowsSupported() { return CompositorRunning(); }

void FileOptionsDialog::ApplyWindowFlags(QLayout* layout, int dialogOptions)
{
    if (!layout || !(dialogOptions & kTitleBarOptions))
        return;
    // Adds to the present top margin, so calling it twice on one layout reserves the bar twice, 54
    // instead of 27.
    QMargins m = layout->contentsMargins();
    m.setTop(m.top() + kTitleBarHeight);
    layout->setContentsMargins(m);
}

void FileOptionsDialog::setTitleMenu(QMenu* menu)
{
    if (menuButton_)
        menuButton_->setMenu(menu);
}

// Paints the shape into a one-bit bitmap and turns its set pixels into a region, moved to the
// place of r. The shadow and the window mask both use it, so their corners match.
QRegion FileOptionsDialog::RoundedRectRegion(const QRect& r)
{
    if (!r.isValid())
        return QRegion();
    const double radius = 8.0 * CurrentStyleScale();
    QBitmap bitmap(r.size());
    bitmap.fill(Qt::color0);
    {
        QPainter p(&bitmap);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::color1);
        p.drawRoundedRect(QRectF(0.5, 0.5, r.width() - 1, r.height() - 1), radius, radius);
    }
    return QRegion(bitmap).translated(r.topLeft());
}

QRect FileOptionsDialog::iconArea() const
{
    const double s = CurrentStyleScale();
    const int T = Trunc(kTitleBarHeight * s);
    if (options & ShowIcon) {
        // At scale 1 the bar is 27 high and the icon 21, which gives a rectangle at (8, 3).
        const int side = Trunc(21 * s);
        return QRect(Trunc(8 * s), (T - side) / 2, side, side);
    }
    // Without an icon the empty rectangle still has a width, from which paintEvent() works out
    // where the title starts.
    return QRect(0, 0, Trunc(8 * s), 0);
}

void FileOptionsDialog::placeButtons()
{
    // Buttons line up from the right in steps of 24: with all three at scale 1 and width 400,
    // close is at 376, maximize at 352 and the menu at 328.
    const double s = CurrentStyleScale();
    const int side = Trunc(16 * s);
    const int top = Trunc(6 * s);
    const int w = width();
    if (closeButton_)
        closeButton_->setGeometry(w - Trunc(24 * s), top, side, side);
    if (maximizeButton_)
        maximizeButton_->setGeometry(w - Trunc((closeButton_ ? 48 : 24) * s), top, side, side);
    if (menuButton_) {
        int offset = 24;
        if (closeButton_ && maximizeButton_)
            offset = 72;
        else if (closeButton_)
            offset = 48;
        menuButton_->setGeometry(w - Trunc(offset * s), top, side, side);
    }
}

// Finds the edge or corner under p, sets its cursor and records it in resizeEdge, which
// resizeStep() reads during the drag. A point in no zone, or a dialog without Resizable, resets
// both.
bool FileOptionsDialog::hitTestResize(const QPoint& p)
{
    if (!rect().contains(p) || !(options & Resizable)) {
        setCursor(Qt::ArrowCursor);
        resizeEdge = EdgeNone;
        return false;
    }
    const int W = width() - 1, H = height() - 1;
    const int B = RoundUp(8 * CurrentStyleScale());
    const int D = kEdgeDepth - 1;
    struct Zone
    {
        int x0, x1, y0, y1, edge;
        Qt::CursorShape cursor;
    };
    // Bounds are inclusive. For 400 by 300 at scale 1, W = 399, H = 299, B = 8 and D = 9: the left
    // strip covers x 0 to 9 and y 8 to 291, the lower right corner x 392 to 399 and y 292 to 299.
    // The left and top strips share the pixels around (8, 8), where the left one wins by coming
    // first.
    const Zone zones[] = {
        {0, D, B, H - B, EdgeLeft, Qt::SizeHorCursor},
        {B, W - B, 0, D, EdgeTop, Qt::SizeVerCursor},
        {W - D, W, B, H - B, EdgeRight, Qt::SizeHorCursor},
        {B, W - B, H - D, H, EdgeBottom, Qt::SizeVerCursor},
        {0, B - 1, 0, B - 1, EdgeTopLeft, Qt::SizeFDiagCursor},
        {W - B + 1, W, 0, B - 1, EdgeTopRight, Qt::SizeBDiagCursor},
        {0, B - 1, H - B + 1, H, EdgeBottomLeft, Qt::SizeBDiagCursor},
        {W - B + 1, W, H - B + 1, H, EdgeBottomRight, Qt::SizeFDiagCursor},
    };
    for (const Zone& z : zones) {
        if (p.x() >= z.x0 && p.x() <= z.x1 && p.y() >= z.y0 && p.y() <= z.y1) {
            setCursor(z.cursor);
            resizeEdge = z.edge;
            return true;
        }
    }
    setCursor(Qt::ArrowCursor);
    resizeEdge = EdgeNone;
    return false;
}

bool FileOptionsDialog::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        // During a drag the pointer may leave the strip; testing again would change the edge being
        // dragged.
        if (resizing)
            return true;
        return hitTestResize(static_cast<QHoverEvent*>(e)->pos());
    default: break;
    }
    return QDialog::event(e);
}

void FileOptionsDialog::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (hitTestResize(e->pos())) {
        resizing = true;
        // Kept in screen coordinates, because the dialog's own ones shift when its left or top
        // edge moves.
        lastGlobalPos = e->globalPos();
    } else if (!resizing && (options & Movable)) {
        dragOffset = e->pos();
        setCursor(Qt::ArrowCursor);
    }
}

void FileOptionsDialog::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    resizing = false;
    setCursor(Qt::ArrowCursor);
}

void FileOptionsDialog::mouseMoveEvent(QMouseEvent* e)
{
    // A move only counts while the left button that started it is held:
    // dragging with another button would move by a stale offset.
    if (!(e->buttons() & Qt::LeftButton))
        return;
    if (resizing && (options & Resizable)) {
        resizeStep(e->globalPos());
    } else if (options & Movable) {
        // Keeps the grabbed point under the pointer: grabbed at (50, 10), a move to (53, 12)
        // shifts the dialog by (3, 2).
        move(pos() + e->pos() - dragOffset);
    }
}

// Applies the pointer's movement since the last step to the edges named by resizeEdge. When a size
// limit stops an edge, cx and cy hold how far the pointer has to go to be back on it.
void FileOptionsDialog::resizeStep(QPoint g)
{
    const int dx = g.x() - lastGlobalPos.x();
    const int dy = g.y() - lastGlobalPos.y();
    int x = this->x(), y = this->y();
    const int w = width(), h = height();
    int nw = w, nh = h;
    auto clampW = [this](int v) { return std::min(maximumWidth(), std::max(minimumWidth(), v)); };
    auto clampH = [this](int v) { return std::min(maximumHeight(), std::max(minimumHeight(), v)); };
    const bool left = resizeEdge == EdgeLeft || resizeEdge == EdgeTopLeft || resizeEdge == EdgeBottomLeft;
    const bool right = resizeEdge == EdgeRight || resizeEdge == EdgeTopRight || resizeEdge == EdgeBottomRight;
    const bool top = resizeEdge == EdgeTop || resizeEdge == EdgeTopLeft || resizeEdge == EdgeTopRight;
    const bool bottom = resizeEdge == EdgeBottom || resizeEdge == EdgeBottomLeft || resizeEdge == EdgeBottomRight;
    int cx = 0, cy = 0;
    if (left) {
        nw = clampW(w - dx);
        // The right edge stays put: x = 100, w = 400 and dx = 30 give nw = 370 and x = 499 - 370 +
        // 1 = 130. With a minimum width of 380, x becomes 120 and cx = 370 - 380 = -10.
        x = (x + w - 1) - nw + 1;
        cx = (w - dx) - nw;
    } else if (right) {
        nw = clampW(w + dx);
        cx = nw - (w + dx);
    }
    if (top) {
        nh = clampH(h - dy);
        y = (y + h - 1) - nh + 1;
        cy = (h - dy) - nh;
    } else if (bottom) {
        nh = clampH(h + dy);
        cy = nh - (h + dy);
    }
    if (cx != 0 || cy != 0) {
        // Keep the pointer on the dragged edge at the size limit.
        g += QPoint(cx, cy);
        if (PointerWarpSupported())
            QCursor::setPos(g);
    }
    setGeometry(x, y, nw, nh);
    // The corrected point is stored even where the pointer cannot be moved. The size then changes
    // again only once the pointer has come back to the edge.
    lastGlobalPos = g;
}

void FileOptionsDialog::paintEvent(QPaintEvent* e)
{
    const double s = CurrentStyleScale();
    const int T = Trunc(kTitleBarHeight * s);
    const double R = RoundUp(8 * s);
    QColor body = Style::StyleColor(Style::WindowBase);
    QColor title = body;
    const QColor frame = Style::StyleColor(Style::FloatingDockFrameColor);
    if (Style::IsModernDarkShadowStyle()) {
        body = Style::StyleColor(Style::TabRealBackgroundColor);
        title = Style::StyleColor(Style::TabBackgroundColor);
    }
    // The classic style defines no extended palette yet: draw with the
    // palette's own window colour rather than an invalid (black) colour.
    if (!body.isValid())
        body = palette().color(QPalette::Window);
    if (!title.isValid())
        title = body;

    QPainter p(this);
    const double t = height() > 0 ? double(T) / height() : 0.0;
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, title);
    // Two stops almost on top of each other make a sharp step at the bar's lower edge: height 270
    // and T = 27 give 0.099 and 0.101. The clamp keeps the stops within 0 to 1 when the dialog is
    // no higher than the bar.
    gradient.setColorAt(std::clamp(t - 0.001, 0.0, 1.0), title);
    gradient.setColorAt(std::clamp(t + 0.001, 0.0, 1.0), body);
    gradient.setColorAt(1, body);
    const bool antialiased = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(frame.isValid() ? frame : palette().color(QPalette::Mid));
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), R, R, Qt::AbsoluteSize);
    p.setRenderHint(QPainter::Antialiasing, antialiased);

    const QRect icon = iconArea();
    if (options & ShowIcon)
        titleIcon.paint(&p, icon, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    if (options & ShowTitle) {
        QFont font = QApplication::font();
        font.setWeight(75);
        p.setFont(font);
        const QColor titleText = Style::StyleColor(Style::WindowTitle, palette().color(QPalette::WindowText));
        p.setPen(titleText);
        const QFontMetrics fm(font);
        const int room = width() - 2 * icon.width() - Trunc(8 * s);
        const QString text = fm.elidedText(windowTitle(), Qt::ElideRight, std::max(0, room));
        // drawText() wants the baseline: a font 15 high with ascent 12 in a bar of 27 gives 6 + 1
        // + 12 = 19.
        const int baseline = (T - fm.height()) / 2 + 1 + fm.ascent();
        p.drawText(QPoint(icon.right() + Trunc(4 * s), baseline), text);
    }
    if (options & kSeparatorOptions) {
        p.setPen(Style::StyleColor(Style::TabBorder, palette().color(QPalette::Mid)));
        p.drawLine(0, T - 1, width() - 1, T - 1);
    }
    e->accept();
}

void FileOptionsDialog::placeShadow()
{
    ShadowDialogWidget* shadow = shadowWidget();
    if (!shadow)
        return;
    const QMargins m = shadow->contentsMargins();
    const QRect g = geometry();
    // right() and bottom() name the last pixel, so the rectangle is built from its corners: a
    // dialog from x 100 to 499 with margins 11 and 15 gets a shadow from 89 to 514.
    shadow->setGeometry(
        QRect(QPoint(g.left() - m.left(), g.top() - m.top()), QPoint(g.right() + m.right(), g.bottom() + m.bottom())));
}

void FileOptionsDialog::moveEvent(QMoveEvent* e)
{
    placeShadow();
    QDialog::moveEvent(e);
}

void FileOptionsDialog::resizeEvent(QResizeEvent* e)
{
    placeShadow();
    QDialog::resizeEvent(e);
    placeButtons();
    // Without a compositor the translucent corners would show black: cut
    // the window to its rounded shape instead.
    if (!ShadowsSupported() && WindowMasksSupported())
        setMask(RoundedRectRegion(rect()));
}

void FileOptionsDialog::showEvent(QShowEvent* e)
{
    placeShadow();
    if (ShadowDialogWidget* shadow = shadowWidget()) {
        if (ShadowsSupported()) {
            shadow->show();
            shadow->stackUnder(this);
        }
        QPointer<FileOptionsDialog> self(this);
        // Places the shadow once more from the event loop, after the centring below is done.
        QTimer::singleShot(0, this, [self]() {
            if (self)
                self->placeShadow();
        });
    }

    // Centre on the largest visible top-level window (taller wins, then wider).
    QWidget* chosen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == this)
            continue;
        if (!chosen || w->height() > chosen->height() ||
            (w->height() <= chosen->height() && w->width() > chosen->width()))
            chosen = w;
    }
    // This dialog's own shadow may just have been shown and can be the window found, as can
    // another dialog's; centring then falls back to the primary screen.
    if (!chosen || chosen->objectName() == QLatin1String("JustShadow")) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect a = screen->availableGeometry();
            move(a.left() + (a.width() - width()) / 2, a.top() + (a.height() - height()) / 2);
        }
        return;
    }
    const QPoint origin = chosen->mapToGlobal(QPoint(0, 0));
    move(origin.x() + RoundUp((chosen->width() - width()) * 0.5),
         origin.y() + RoundUp((chosen->height() - height()) * 0.5));
    QDialog::showEvent(e);
}

void FileOptionsDialog::hideEvent(QHideEvent* e)
{
    // The shadow is a window of its own and would otherwise stay on the screen.
    if (ShadowDialogWidget* shadow = shadowWidget())
        shadow->hide();
    QDialog::hideEvent(e);
}

void FileOptionsDialog::maximizeWindow()
{
    // Keeps its own flag and geometry instead of using the window state. The move and resize
    // events that follow setGeometry() bring the shadow and the buttons along.
    if (maximized) {
        maximized = false;
        if (normalGeometry.isValid()) {
            setGeometry(QRect(normalPos, normalGeometry.size()));
            if (maximizeButton_)
                Style::SetStyledIcon(maximizeButton_, QStringLiteral("skin/top-icon-maxw"), QStringLiteral("None"),
                                     kButtonIconSize);
        }
        return;
    }
    maximized = true;
    normalGeometry = QRect(0, 0, width(), height());
    normalPos = pos();
    // The screen that shows the dialog (the primary one when unknown).
    const QScreen* screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect a = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    setGeometry(QRect(QPoint(a.left() + 3, a.top() + 3), QPoint(a.right() + 20, a.bottom() + 20)));
    if (maximizeButton_)
        Style::SetStyledIcon(maximizeButton_, QStringLiteral("skin/top-icon-restoresize"), QStringLiteral("None"),
                             kButtonIconSize);
}

void FileOptionsDialog::closeWindow() { close(); }

void FileOptionsDialog::buttonMenuClick()
{
    if (!menuButton_ || !menuButton_->menu())
        return;
    QMenu* menu = menuButton_->menu();
    // Where the click showed the button, else where the record has it.
    const QPoint origin = menuButtonPressed_ ? menuButtonOrigin_ : menuButton_->mapToGlobal(QPoint(0, 0));
    // Used up by this click, so a later click without a mouse press falls back to the recorded
    // position.
    menuButtonPressed_ = false;
    // The menu hangs from the button's lower left corner: origin (400, 206) and height 16 give
    // (400, 222).
    const QPoint at = origin + QPoint(0, menuButton_->height());
    menu->setGeometry(QRect(at, menu->sizeHint()));
    menu->popup(at);
}

// ---------------------------------------------------------------------------
// RoundedShadowdedDialog

RoundedShadowdedDialog::RoundedShadowdedDialog(QWidget* parent)
    : FileOptionsDialog(parent, Movable | ShowIcon | ShowTitle | CloseButton)
{
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    // The top margin goes from 0 to 27, which keeps the content below the title bar.
    ApplyWindowFlags(mainLayout, ReserveTitleBar);
    content = new QWidget();
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mainLayout->addWidget(content);
    if (parent) {
        const QRect pg = parent->frameGeometry();
        const QRect fg = frameGeometry();
        const QPoint c((pg.left() + pg.right()) / 2, (pg.top() + pg.bottom()) / 2);
        // A parent from x 100 to 899 has its centre at 499; a frame 400 wide then starts at 499 -
        // 199 = 300. showEvent() may move the dialog again.
        move(c.x() - (fg.width() - 1) / 2, c.y() - (fg.height() - 1) / 2);
    }
}

RoundedShadowdedDialog::~RoundedShadowdedDialog() = default;

// To be called once: a QWidget keeps its first layout and refuses another until that one is
// deleted.
void RoundedShadowdedDialog::setContentLayout(QLayout* layout) { content->setLayout(layout); }

} // namespace Zorpa::GUI
