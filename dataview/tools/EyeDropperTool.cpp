/*
 * Reads colours under the pointer from a chosen source and reports them through signals. Sample
 * does the work: it takes the first source present, in the order plane, pyramid, single level,
 * averages a square window and refuses a result that is too transparent. Picks use the window of
 * sampleSize_, tracking uses one pixel. In point mode Shift and Alt choose a point type, which
 * also decides the cursor. The pyramid and the level are kept as plain pointers and must outlive
 * their use here.
 */
#include "dataview/tools/EyeDropperTool.h"

#include "cmm/ColorValue.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PlaneTransfer.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/ToolRelease.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/ViewCursors.h"

#include <QApplication>

#include <cmath>
#include <vector>

namespace Zorpa::DataView {

using DataStorage::ColorExchange;
using DataStorage::PixelFormat;

namespace {

// Pixels whose alpha is below 10/255 take no part, and a mean alpha below it
// fails the pick.
constexpr float kDropperMinAlpha = 10.0f / 255.0f;

} // namespace

EyeDropperTool::EyeDropperTool(QObject* parent) : QObject(parent)
{
    plain_ = ViewCursor(QStringLiteral("EyeDrop_32x32.png"), 2, 15);
    add_ = ViewCursor(QStringLiteral("EyeDropAdd_32x32.png"), 2, 15);
    sub_ = ViewCursor(QStringLiteral("EyeDropSub_32x32.png"), 2, 15);
    CMM::ColorValue::RegisterMetaType();
}

EyeDropperTool::~EyeDropperTool() { ReleaseFromWindow(this); }

// Clears the other two sources, so an empty plane leaves the tool with none.
void EyeDropperTool::SetSourcePlane(const DataStorage::PixelPlane& plane)
{
    plane_ = plane;
    pyramid_ = nullptr;
    level_ = nullptr;
}

// Leaves plane_ alone, and a plane that is not empty still comes first in Sample.
void EyeDropperTool::SetSourcePyramid(DataStorage::DataPyramid* pyramid) { pyramid_ = pyramid; }

void EyeDropperTool::SetSourceLevel(const DataStorage::DataPyramidLevel* level, int levelNumber)
{
    level_ = level;
    // The number is used as a shift count, so it must not be negative.
    levelNumber_ = levelNumber < 0 ? 0 : levelNumber;
}

bool EyeDropperTool::HasSource() const
{
    return !plane_.Size().isEmpty() || (pyramid_ && pyramid_->NumLevels() > 0) || level_;
}

// p is a pixel of the full-size image whatever the source, and n is the window side. out is
// written on success alone, so after false the caller's colour is unchanged.
bool EyeDropperTool::Sample(const QPoint& p, int n, ColorExchange& out)
{
    if (!HasSource())
        return false;
    // The base image: the source at full size.
    QSize base;
    if (!plane_.Size().isEmpty())
        base = plane_.Size();
    else if (pyramid_ && pyramid_->NumLevels() > 0)
        base = pyramid_->GetLevel(0).Size();
    else
        base = QSize(level_->Size().width() << levelNumber_, level_->Size().height() << levelNumber_);
    if (p.x() < 0 || p.y() < 0 || p.x() >= base.width() || p.y() >= base.height())
        return false;
    emit colorRequested();
    const int h = (n - 1) / 2;
    // The right and bottom edges are exclusive: side 5 at x = 10 covers 8 to 12. An even side
    // reaches one pixel further right and down. Clipping at the border shrinks the window, and the
    // mean is taken over what is left.
    IRect r(p.x() - h, p.y() - h, p.x() - h + n, p.y() - h + n);
    r.x1 = std::max(r.x1, 0);
    r.y1 = std::max(r.y1, 0);
    r.x2 = std::min(r.x2, base.width());
    r.y2 = std::min(r.y2, base.height());

    PixelFormat fmt;
    CMM::cProfile::ptr_t profile;
    if (!plane_.Size().isEmpty()) {
        fmt = plane_.GetPixelFormat(DataStorage::kPlaneChannelsMask);
        profile = plane_.Profile();
    } else if (pyramid_ && pyramid_->NumLevels() > 0) {
        fmt = pyramid_->GetLevel(0).GetPixelFormat(DataStorage::kPlaneChannelsMask);
        profile = pyramid_->Profile();
    } else {
        fmt = level_->GetPixelFormat(DataStorage::kPlaneChannelsMask);
        profile = level_->Profile();
        const int s = 1 << levelNumber_;
        // The start rounds down and the end rounds up, so a small window still covers a level
        // pixel: at level 2 (s = 4) the span 9..12 becomes 2..3.
        r = IRect(r.x1 / s, r.y1 / s, (r.x2 + s - 1) / s, (r.y2 + s - 1) / s);
        r.x2 = std::min(r.x2, level_->Size().width());
        r.y2 = std::min(r.y2, level_->Size().height());
    }
    if (r.IsEmpty())
        return false;
    ColorExchange c = ColorExchange::FromPixel(fmt, profile, nullptr);
    const PixelFormat cf = c.GetPixelFormat();
    const int count = cf.Count();
    const size_t area = size_t(r.Width()) * size_t(r.Height());
    std::vector<float> buf(area * size_t(count));
    // In bytes, while buf counts floats; rows are packed without padding, so pixel i starts at i *
    // count.
    const int stride = r.Width() * cf.PixelSize();
    if (!plane_.Size().isEmpty())
        DataStorage::getPlaneData(plane_, r, buf.data(), unsigned(stride), cf);
    else if (pyramid_ && pyramid_->NumLevels() > 0)
        pyramid_->GetLevel(0).GetData(r, buf.data(), stride, cf);
    else
        level_->GetData(r, buf.data(), stride, cf);
    const int n5 = std::min(count, 5);
    // Model 0 is treated as having no alpha and gets the plain mean.
    const int ap = c.model == 0 ? -1 : CMM::ColorValue::AlphaIndex(c.model);
    if (area == 1) {
        for (int k = 0; k < n5; ++k)
            c.values[k] = buf[size_t(k)];
    } else if (ap < 0) {
        double sums[5] = {0, 0, 0, 0, 0};
        for (size_t i = 0; i < area; ++i)
            for (int k = 0; k < n5; ++k)
                sums[k] += buf[i * size_t(count) + size_t(k)];
        for (int k = 0; k < n5; ++k)
            c.values[k] = float(sums[k] / double(area));
    } else {
        double sums[5] = {0, 0, 0, 0, 0}, alpha = 0;
        for (size_t i = 0; i < area; ++i) {
            const float* px = &buf[i * size_t(count)];
            const float a = px[ap];
            // Written as a negation so that a NaN alpha is skipped too.
            if (!(a >= kDropperMinAlpha))
                continue;
            for (int k = 0; k < n5; ++k)
                if (k != ap)
                    sums[k] += double(a) * px[k];
            alpha += a;
        }
        // Weighting keeps faint pixels from tinting the result: 0.2 at alpha 1 and 0.8 at alpha
        // 0.5 give 0.6 / 1.5 = 0.4.
        for (int k = 0; k < n5; ++k)
            if (k != ap)
                c.values[k] = alpha > 0 ? float(sums[k] / alpha) : 0.0f;
        // Divides by all pixels, skipped ones included. One opaque pixel in an otherwise clear 5 x
        // 5 window gives 0.04, just above the limit of about 0.039; in 11 x 11 it gives about
        // 0.008 and the pick fails.
        c.values[ap] = float(alpha / double(area));
    }
    if (ap >= 0) {
        if (!(c.values[ap] >= kDropperMinAlpha))
            return false;
        c.values[ap] = 1.0f;
    }
    out = c;
    return true;
}

bool EyeDropperTool::imageShown() const
{
    GPU::FastViewport* v = GetViewport();
    return v && !v->GetBaseImageSize().IsEmpty();
}

// Needs a viewport; the mouse handlers test imageShown first.
QPoint EyeDropperTool::imagePixel(const IPoint& pos) const
{
    const DPoint d = GetViewport()->ViewToImage(DPoint(pos.x, pos.y));
    return QPoint(int(std::floor(d.x)), int(std::floor(d.y)));
}

// Shift wins over Alt, and with neither the default type returns. Does nothing outside point mode;
// inside it the signal is sent even if the type stays the same.
void EyeDropperTool::typeFromModifiers(Qt::KeyboardModifiers m)
{
    if (!pointMode_)
        return;
    pointType_ = (m & Qt::ShiftModifier) ? 1 : (m & Qt::AltModifier) ? 2 : defaultType_;
    emit pointTypeChanged(pointType_);
    UpdateCursor(CursorState::Activated);
}

void EyeDropperTool::Attach(ImageWindow* window)
{
    AbstractTool::Attach(window);
    UpdateCursor(CursorState::Entered);
}

void EyeDropperTool::Detach()
{
    emit disconnected();
    AbstractTool::Detach();
}

void EyeDropperTool::UpdateCursor(CursorState state)
{
    if (state == CursorState::Entered && !IsPointerInside())
        return;
    GPU::GPUWidget* gpu = window_ ? window_->GetGPUWidget() : nullptr;
    if (!gpu)
        return;
    if (state == CursorState::Left) {
        cursorName_.clear();
        gpu->RestoreCursor();
        return;
    }
    // Outside point mode the plain cursor is used, whatever type was chosen last.
    const int type = pointMode_ ? pointType_ : 0;
    cursorName_ = type == 1 ? "EyeDropAdd_32x32.png" : type == 2 ? "EyeDropSub_32x32.png" : "EyeDrop_32x32.png";
    gpu->SetGPUCursor(type == 1 ? add_ : type == 2 ? sub_ : plain_);
}

void EyeDropperTool::OnEnter(const IPoint&)
{
    UpdateCursor(CursorState::Entered);
    // The keys may have changed while the pointer was elsewhere, so their present state is asked
    // for.
    typeFromModifiers(QApplication::keyboardModifiers());
}

void EyeDropperTool::OnLeave(const IPoint&)
{
    if (tracking_ && imageShown()) {
        // The position (-1, -1) tells receivers that no pixel is under the pointer. Clearing
        // pressed_ also ends the drag, so coming back with the button held picks nothing until a
        // new press.
        emit currentColor(ColorExchange(0), QPoint(-1, -1), false);
        pressed_ = false;
    }
    UpdateCursor(CursorState::Left);
}

void EyeDropperTool::OnMousePress(ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !imageShown())
        return;
    // Set before the bounds test, so a drag begun beside the image starts picking once it reaches
    // it.
    pressed_ = true;
    e.handled = true;
    const QPoint p = imagePixel(e.pos);
    const ISize is = GetViewport()->GetBaseImageSize();
    if (p.x() < 0 || p.y() < 0 || p.x() >= is.w || p.y() >= is.h)
        return;
    ColorExchange c;
    if (Sample(p, sampleSize_, c))
        emit mousePress(c, p);
    // Does not depend on the colour: a point on a transparent pixel is still reported.
    if (pointMode_ && HasSource())
        emit pointSelected(p, pointType_);
    if (tracking_ && Sample(p, 1, c))
        emit currentColor(c, p, true);
}

void EyeDropperTool::OnMouseMove(ToolEvent& e)
{
    if (!imageShown())
        return;
    e.handled = true;
    const QPoint p = imagePixel(e.pos);
    ColorExchange c;
    if (tracking_ && Sample(p, 1, c))
        emit currentColor(c, p, false);
    if ((e.buttons & Qt::LeftButton) && pressed_ && Sample(p, sampleSize_, c))
        emit colorSelected(c, p);
}

void EyeDropperTool::OnMouseRelease(ToolEvent& e)
{
    if (e.button != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (imageShown()) {
        e.handled = true;
        emit mouseRelease();
    }
    // Catches up with Shift or Alt changes made during the drag, which key() ignored.
    typeFromModifiers(e.modifiers);
}

// While the button is held the point type stays fixed, so a drag keeps the type it was started
// with.
void EyeDropperTool::key(const ToolEvent& e)
{
    if (e.handled || pressed_ || (e.key != Qt::Key_Shift && e.key != Qt::Key_Alt))
        return;
    typeFromModifiers(e.modifiers);
}

void EyeDropperTool::OnKeyPress(ToolEvent& e) { key(e); }

void EyeDropperTool::OnKeyRelease(ToolEvent& e) { key(e); }

} // namespace Zorpa::DataView
