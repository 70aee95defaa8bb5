/*
 * Turns the pointer and key events of a viewport into colour picks and keeps a sampling ring drawn
 * around the pointer. A press, and each move to another image pixel with the button held, goes
 * through pickAt or, in a Shift stroke, through the running average in stroke_; both end in
 * colorSelected. Hovering refills stats_ and UpdateRing paints from it, so sampling has to come
 * before the redraw. While Control freezes the ring, moves are ignored and a left click reads a
 * colour from the ring instead of the image. The pyramid is borrowed and may be null, in which
 * case the image is not sampled.
 */
#include "dataview/tools/EyeDropTool.h"

#include "core/ZorpaApplication.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "dataview/DvLog.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/ToolRelease.h"
#include "dataview/tools/ViewCursors.h"

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QTimer>

#include <cmath>

namespace Zorpa {

using DataStorage::ColorExchange;
namespace EyeDrop = DataView::EyeDrop;

namespace {

struct MenuEntry
{
    // Serves as the action's data and as the string the mapper passes to setAroundSize, so the
    // menu, the handler and Retranslate all find a row by it.
    const char* key;
    const char* text;
    int size; // 0: not a size
};

// The separator row has a null text, which the lookup loops test before they compare keys.
const MenuEntry kMenu[] = {
    {"s1", QT_TRANSLATE_NOOP("Brushes", "Point Sample"), 1},
    {"s3", QT_TRANSLATE_NOOP("Brushes", "3 x 3 Average"), 3},
    {"s5", QT_TRANSLATE_NOOP("Brushes", "5 x 5 Average"), 5},
    {"s11", QT_TRANSLATE_NOOP("Brushes", "11 x 11 Average"), 11},
    {"s31", QT_TRANSLATE_NOOP("Brushes", "31 x 31 Average"), 31},
    {"s51", QT_TRANSLATE_NOOP("Brushes", "51 x 51 Average"), 51},
    {"---", nullptr, 0},
    {"sRi", QT_TRANSLATE_NOOP("Brushes", "Show Sampling Ring"), 0},
};

// An 8-bit blue, green, red, alpha plane of a picture.
DataStorage::PixelPlane PlaneOf(const QImage& picture)
{
    // Fixes the layout at four bytes per pixel, which on a little-endian machine lie as blue,
    // green, red, alpha and so match Bgra8.
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const DataStorage::PixelFormat bgra = DataStorage::PixelFormat::Bgra8();
    DataStorage::DataPyramid pyr(bgra, img.size());
    if (!img.isNull())
        pyr.SetData(DataStorage::DataPyramid::Rect(0, 0, img.width(), img.height()), img.constBits(),
                    int(img.bytesPerLine()), bgra);
    return DataStorage::PixelPlane(pyr);
}

} // namespace

EyeDropTool::EyeDropTool()
{
    for (const MenuEntry& e : kMenu) {
        if (QLatin1String(e.key) == QLatin1String("---")) {
            menu_.addSeparator();
            continue;
        }
        // The menu is the action's parent and deletes it.
        auto* a = new QAction(QCoreApplication::translate("Brushes", e.text), &menu_);
        a->setData(QString::fromLatin1(e.key));
        a->setCheckable(true);
        // The checks follow the state (paramMenuExec syncs them again).
        a->setChecked(e.size > 0 ? e.size == aroundSize_ : showRing_);
        connect(a, &QAction::triggered, &mapper_, qOverload<>(&QSignalMapper::map));
        mapper_.setMapping(a, QString::fromLatin1(e.key));
        menu_.addAction(a);
    }
    connect(&mapper_, &QSignalMapper::mappedString, this, &EyeDropTool::setAroundSize);
    cursor_ = DataView::ViewCursor(QStringLiteral("EyeDrop.png"), 2, 15);
    previous_ = ColorExchange::FromQColor(QColor(136, 136, 136));
    // During construction this virtual call reaches the version of this class, even if a derived
    // class overrides it.
    BuildDecoration();
    if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance()))
        connect(app, &ZorpaApplication::languageChanged, this, &EyeDropTool::Retranslate);
}

EyeDropTool::~EyeDropTool() { DataView::ReleaseFromWindow(this); }

// Renames the actions in place, so their checks, keys and mapper links survive a change of
// language.
void EyeDropTool::Retranslate()
{
    for (QAction* a : menu_.actions()) {
        if (a->isSeparator())
            continue;
        const QString key = a->data().toString();
        for (const MenuEntry& e : kMenu)
            if (e.text && key == QLatin1String(e.key))
                a->setText(QCoreApplication::translate("Brushes", e.text));
    }
}

// Builds the overlay around its own origin, so that moveOverlay can place all of it with one
// translation. The transform is saved before Reset and put back after EndBuild, so a rebuild keeps
// the position; the result stays hidden until UpdateCursor shows it.
void EyeDropTool::BuildDecoration()
{
    const DAffineTransform kept = decoration_.GetTransform();
    decoration_.Reset(2, 1.0f, true, 4);
    // An empty picture that holds number 1, the one UpdateRing replaces.
    decoration_.AddImage(DataStorage::PixelPlane(), IRect(), DPoint(), true, 1);
    const QImage frame = DataView::ViewCursorPixmap(QStringLiteral("EyeDrop_frame.png")).toImage();
    decoration_.AddImage(PlaneOf(frame), IRect(0, 0, frame.width(), frame.height()),
                         DPoint(frame.width() / 2.0, frame.height() / 2.0), true, 2);
    decoration_.SetDrawMode(9);
    const DPoint centre(0, 0);
    decoration_.AddDots(&centre, 1, true, 3);
    decoration_.AddPie(DPoint(0, 0), 5.28, 1.0, 0, 2 * M_PI, 0, true, 4);
    // Four strokes as pairs of end points, each running from 5.5 to 8.5 units out, so the middle
    // stays open.
    const DPoint strokes[8] = {DPoint(-8.5, 0), DPoint(-5.5, 0), DPoint(5.5, 0), DPoint(8.5, 0),
                               DPoint(0, -8.5), DPoint(0, -5.5), DPoint(0, 5.5), DPoint(0, 8.5)};
    decoration_.AddLines(strokes, 8, true, 5);
    decoration_.EndBuild();
    decoration_.SetTransform(kept);
    decoration_.SetVisible(false);
}

GPU::FastViewport* EyeDropTool::view() const { return GetViewport(); }

bool EyeDropTool::hasImage(GPU::FastViewport* v) const { return v && !v->GetBaseImageSize().IsEmpty(); }

IPoint EyeDropTool::pixelOf(GPU::FastViewport* v, const IPoint& pos) const
{
    // Floor, not truncation towards zero: a point just left of or above the
    // image must not land on its first column or row.
    const DPoint d = v->ViewToImage(DPoint(pos.x, pos.y));
    // For example -0.3 becomes -1, which counts as outside, where a plain cast would give 0.
    return IPoint(int(std::floor(d.x)), int(std::floor(d.y)));
}

// Reads the cursor's present position, for callers that have no event position to use. With a
// viewport, pos is filled even when the result is false; with a null one it stays untouched.
bool EyeDropTool::pointerInView(GPU::FastViewport* v, IPoint* pos) const
{
    if (!v)
        return false;
    const QPoint g = QCursor::pos();
    const IPoint p = v->ScreenToViewport(IPoint(g.x(), g.y()));
    if (pos)
        *pos = p;
    return v->GetLocalRect().contains(p.x, p.y);
}

// The translation doubles as the record of the ring centre: OnMousePress reads it back to measure
// a click on the frozen ring.
void EyeDropTool::moveOverlay(const IPoint& pos)
{
    decoration_.SetTransform(DAffineTransform::Translation(pos.x, pos.y));
}

// Handles both kinds of menu row: "s11" sets the window side to 11, while the ring row copies the
// check its action has after the toggle. An unknown key changes nothing.
void EyeDropTool::setAroundSize(const QString& key)
{
    bool ringChanged = false;
    bool known = false;
    for (const MenuEntry& e : kMenu) {
        if (!e.text || key != QLatin1String(e.key))
            continue;
        known = true;
        if (e.size > 0) {
            aroundSize_ = e.size;
        } else {
            for (QAction* a : menu_.actions())
                if (a->data().toString() == key) {
                    // Compared before showRing_ is overwritten, since the refresh below depends on
                    // the difference.
                    ringChanged = a->isChecked() != showRing_;
                    showRing_ = a->isChecked();
                }
        }
    }
    if (!known)
        return;
    GPU::FastViewport* v = view();
    if (!v)
        return;
    IPoint p;
    if (pointerInView(v, &p)) {
        moveOverlay(p);
        // Samples afresh if the ring was just turned on, and swaps the hidden cursor with the
        // eyedrop cursor.
        if (ringChanged)
            UpdateCursor(DataView::CursorState::Entered);
    } else {
        UpdateCursor(DataView::CursorState::Left);
    }
}

// Sets the checks from the state first, because a click toggles the check of its own action and
// leaves the former size checked. exec blocks until the menu closes, so the event handlers start
// this through a zero timer and return first.
void EyeDropTool::paramMenuExec()
{
    for (QAction* a : menu_.actions()) {
        if (a->isSeparator())
            continue;
        const QString key = a->data().toString();
        for (const MenuEntry& e : kMenu)
            if (e.text && key == QLatin1String(e.key))
                a->setChecked(e.size > 0 ? e.size == aroundSize_ : showRing_);
    }
    menu_.exec(QCursor::pos());
}

void EyeDropTool::SampleAround(const IPoint& pixel)
{
    if (!pyramid_ || pyramid_->NumLevels() == 0)
        return;
    EyeDrop::SampleAround(*pyramid_, QPoint(pixel.x, pixel.y), aroundSize_, stats_, sampleBuffer_);
}

// The anchor 62.5 is half the ring picture's 125 pixels, which puts its middle on the pointer.
void EyeDropTool::UpdateRing()
{
    const QImage ring = EyeDrop::RingPicture(stats_, previous_);
    decoration_.BeginUpdate();
    decoration_.SetImage(1, PlaneOf(ring), IRect(0, 0, ring.width(), ring.height()), DPoint(62.5, 62.5));
    decoration_.EndUpdate();
}

void EyeDropTool::Attach(DataView::ImageWindow* window)
{
    AbstractTool::Attach(window);
    // This position is outside the image, so the first image pixel hovered counts as new, even if
    // it is the one sampled last before the tool was attached again.
    stats_.lastSampled = QPoint(-1, -1);
    pressed_ = false;
    ringFrozen_ = false;
    GPU::FastViewport* v = view();
    if (!v)
        return;
    // Attaching again to the same viewport must not connect the overlay twice.
    if (!v->IsConnected(&decoration_))
        v->ConnectDecoration(&decoration_, 1);
    IPoint p;
    if (pointerInView(v, &p)) {
        moveOverlay(p);
        UpdateCursor(DataView::CursorState::Entered);
    } else {
        UpdateCursor(DataView::CursorState::Left);
    }
}

// The cursor and the overlay are dealt with before the base call because both are reached through
// the attached window. The overlay may sit on either viewport, so indexes 0 and 1 are both tried.
void EyeDropTool::Detach()
{
    UpdateCursor(DataView::CursorState::Left);
    if (window_)
        for (int i = 0; i < 2; ++i)
            if (GPU::FastViewport* v = window_->GetViewportByIndex(i))
                if (v->IsConnected(&decoration_))
                    v->DisconnectDecoration(&decoration_);
    AbstractTool::Detach();
}

// Chooses one of three looks: ring with hidden cursor, eyedrop cursor without ring, or plain arrow
// when there is no image or the pointer has left. Entered also resamples; other states reuse the
// ring picture as it is.
void EyeDropTool::UpdateCursor(DataView::CursorState state)
{
    if (state == DataView::CursorState::Entered && window_ && !IsPointerInside())
        return;
    GPU::FastViewport* v = view();
    if (!v)
        return;
    if (hasImage(v) && state != DataView::CursorState::Left) {
        if (showRing_) {
            if (state == DataView::CursorState::Entered) {
                IPoint p;
                pointerInView(v, &p);
                SampleAround(pixelOf(v, p));
                UpdateRing();
            }
            v->HideCursor();
        } else {
            v->SetCursor(cursor_);
        }
        decoration_.SetVisible(showRing_);
    } else {
        decoration_.SetVisible(false);
        v->SetCursor(QCursor(Qt::ArrowCursor));
    }
}

void EyeDropTool::OnEnter(const IPoint& pos)
{
    // A frozen ring must stay put, since clicks are measured from its centre.
    if (ringFrozen_)
        return;
    moveOverlay(pos);
    UpdateCursor(DataView::CursorState::Entered);
}

void EyeDropTool::OnLeave(const IPoint&)
{
    // A frozen ring stays visible outside the view; OnKeyRelease makes up for the skipped leave.
    if (!ringFrozen_)
        UpdateCursor(DataView::CursorState::Left);
}

void EyeDropTool::pickAt(const IPoint& pixel)
{
    if (!pyramid_)
        return;
    ColorExchange c;
    // A refused pick, such as one outside the image or too transparent, keeps the last colour and
    // sends no signal.
    if (!EyeDrop::PickAt(*pyramid_, pixel.x, pixel.y, aroundSize_, c))
        return;
    if (showRing_) {
        stats_.current = c;
        previous_ = c;
    }
    emit colorSelected(c.ToQColor());
}

void EyeDropTool::emitStroke()
{
    ColorExchange c;
    if (!stroke_.Average(c))
        return;
    if (showRing_) {
        stats_.current = c;
        previous_ = c;
    }
    emit colorSelected(c.ToQColor());
}

void EyeDropTool::OnMousePress(DataView::ToolEvent& e)
{
    GPU::FastViewport* v = view();
    if (!hasImage(v))
        return;
    const IPoint px = pixelOf(v, e.pos);
    const ISize is = v->GetBaseImageSize();
    if (e.button == Qt::RightButton) {
        if (e.modifiers == Qt::NoModifier && px.x >= 0 && px.y >= 0 && px.x < is.w && px.y < is.h) {
            e.handled = true;
            QTimer::singleShot(0, this, &EyeDropTool::paramMenuExec);
        }
        return;
    }
    if (e.button != Qt::LeftButton)
        return;
    e.handled = true;
    pressed_ = true;
    if (showRing_ && ringFrozen_) {
        // m20 and m21 are the ring centre in viewport coordinates. With the centre at (200, 150),
        // a click at (245, 150) gives the offset (45, 0), inside the ring's band of 34.01 to
        // 59.99.
        const DPoint o(decoration_.GetTransform().m20, decoration_.GetTransform().m21);
        ColorExchange picked;
        // Alpha 0 marks "nothing picked": for a colour that has an alpha, a click off the ring
        // then fails the alpha test below, and neither the ring nor the last pick changes.
        EyeDrop::SetAlpha(stats_.current, 0.0f);
        if (EyeDrop::PickFromRing(e.pos.x - RoundHalfAwayClamped(o.x), e.pos.y - RoundHalfAwayClamped(o.y), stats_,
                                  frozen_, previous_, picked))
            stats_.current = picked;
        const QColor q = EyeDrop::RingColor(stats_.current);
        if (q.alpha() != 0) {
            previous_ = stats_.current;
            frozen_ = stats_.current;
            UpdateRing();
            emit colorSelected(q);
        }
        return;
    }
    strokeMode_ = (e.modifiers & Qt::ShiftModifier) != 0;
    lastPoint_ = px;
    // Must come before the pick, which replaces stats_.current with the picked colour.
    if (showRing_ && QPoint(px.x, px.y) != stats_.lastSampled)
        SampleAround(px);
    if (strokeMode_ && pyramid_) {
        qCDebug(DataView::lcDv, "TRACK: EyeDropTool::StrokeStart()\n");
        stroke_.Start();
        // AddLine leaves out its start point, so the pressed pixel is added here.
        stroke_.AddPixel(*pyramid_, px.x, px.y);
        emitStroke();
    } else {
        pickAt(px);
    }
    if (showRing_)
        UpdateRing();
}

// Shared by move and release. Work is done per image pixel, not per event: moves within one pixel
// of a magnified image just shift the overlay.
void EyeDropTool::track(const IPoint& pos, bool buttonHeld)
{
    GPU::FastViewport* v = view();
    const IPoint q = pixelOf(v, pos);
    bool changed = false, picked = false;
    if (showRing_ && QPoint(q.x, q.y) != stats_.lastSampled) {
        SampleAround(q);
        changed = true;
    }
    if (buttonHeld && pressed_ && !(q == lastPoint_)) {
        if (strokeMode_ && pyramid_) {
            // From (10, 10) to (13, 11) this adds three pixels, the last being (13, 11). That
            // point then starts the next part, so joints are not counted twice.
            stroke_.AddLine(*pyramid_, QPoint(lastPoint_.x, lastPoint_.y), QPoint(q.x, q.y));
            emitStroke();
        } else {
            pickAt(q);
        }
        picked = true;
        lastPoint_ = q;
    }
    if (showRing_) {
        moveOverlay(pos);
        if (changed || picked)
            UpdateRing();
    }
}

void EyeDropTool::OnMouseMove(DataView::ToolEvent& e)
{
    GPU::FastViewport* v = view();
    if (!hasImage(v) || (showRing_ && ringFrozen_))
        return;
    e.handled = true;
    track(e.pos, (e.buttons & Qt::LeftButton) != 0);
}

void EyeDropTool::OnMouseRelease(DataView::ToolEvent& e)
{
    GPU::FastViewport* v = view();
    if (!hasImage(v) || e.button != Qt::LeftButton || !pressed_)
        return;
    e.handled = true;
    // The release may lie beyond the last move, so its pixel is still taken. track tests pressed_,
    // which is why the flag is cleared afterwards.
    if (!ringFrozen_)
        track(e.pos, true);
    pressed_ = false;
    strokeMode_ = false;
}

void EyeDropTool::OnKeyPress(DataView::ToolEvent& e)
{
    GPU::FastViewport* v = GetPrimaryViewport();
    if (!hasImage(v))
        return;
    if ((e.key == Qt::Key_F10 && (e.modifiers & Qt::ShiftModifier)) || e.key == Qt::Key_Menu) {
        e.handled = true;
        if (pointerInView(v))
            QTimer::singleShot(0, this, &EyeDropTool::paramMenuExec);
        return;
    }
    if (e.key == Qt::Key_Control && showRing_) {
        e.handled = true;
        ringFrozen_ = true;
        // Keeps the shown colour apart, because a click on the ring zeroes the alpha of
        // stats_.current before PickFromRing runs.
        frozen_ = stats_.current;
        // The ring no longer follows the pointer, so a cursor is needed to aim at it.
        v->SetCursor(cursor_);
    }
}

void EyeDropTool::OnKeyRelease(DataView::ToolEvent& e)
{
    GPU::FastViewport* v = GetPrimaryViewport();
    if (!hasImage(v) || e.key != Qt::Key_Control || !showRing_ || !ringFrozen_)
        return;
    e.handled = true;
    // Cleared before the OnLeave call below, which does nothing while the ring is frozen.
    ringFrozen_ = false;
    v->HideCursor();
    IPoint p;
    if (pointerInView(v, &p)) {
        // Moves were ignored while frozen, so the overlay and the statistics catch up with the
        // pointer here.
        moveOverlay(p);
        const IPoint q = pixelOf(v, p);
        if (QPoint(q.x, q.y) != stats_.lastSampled) {
            SampleAround(q);
            UpdateRing();
        }
    } else {
        OnLeave(p);
    }
}

} // namespace Zorpa
