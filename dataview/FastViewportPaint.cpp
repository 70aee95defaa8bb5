// The repaint cycle of a fast viewport: repaint scheduling with animation
// ticks, the test paint that decides between a full and a partial frame and
// collects what to draw, and the drawing of the collected records through
// the widget's device with their clip masks.
//
// Nothing here blocks the GUI thread: a timer tick that finds no usable
// device, or a pointer outside an inactive application's view, simply waits
// for the next tick.
#include "dataview/FastViewport.h"

#include "dataview/ClipperItem.h"
#include "dataview/Decoration.h"
#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/GPUWidget.h"

#include <QApplication>
#include <QCursor>
#include <QTimerEvent>

#include <cmath>
#include <limits>

namespace Zorpa::GPU {

// A running timer is restarted with the new period, and it keeps firing until stopped. Negative
// delays become 0, which fires on each pass of the event loop.
void FastViewport::startRepaintTimer(int ms) { timer_.start(std::max(0, ms), Qt::CoarseTimer, this); }

// A request made while the viewport isn't shown is dropped, not remembered. Otherwise the requests
// share one timer, and the one wanting the earliest frame sets the pace.
void FastViewport::Repaint(int deferMS)
{
    if (!IsShown())
        return;
    // Without a widget there is nobody to wake, so the request is only counted; the next test
    // paint resets the count.
    if (offscreen_) {
        ++repaintRequests_;
        return;
    }
    if (deviceUsable() && !QApplication::activeWindow() && deferMS < 32) {
        widget_->RequestPaint();
        return;
    }
    ++repaintRequests_;
    if (timer_.isActive()) {
        // The running schedule stays unless the new delay is under half of it. With an interval of
        // 32, a request for 16 changes nothing, while one for 10 restarts the timer. The origin is
        // kept then, so time already waited counts towards the new interval.
        if (deferMS * 2 >= repaintInterval_)
            return;
        timer_.stop();
    } else {
        tickClockOrigin_ = tickClock_.elapsed();
    }
    repaintInterval_ = deferMS;
    // The timer runs at half the interval and timerEvent checks the real elapsed time: a delay of
    // 40 polls about every 20 ms and becomes due once 40 ms have passed.
    startRepaintTimer(deferMS / 2);
}

void FastViewport::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    const qint64 elapsed = tickClock_.elapsed() - tickClockOrigin_;
    if (elapsed < repaintInterval_)
        return;
    // Only whole 32 ms ticks are consumed and the remainder carries over, so animations don't
    // drift: 70 ms elapsed gives 2 ticks, and the origin moves by 64, leaving 6.
    const qint64 ticks = elapsed / 32;
    tickClockOrigin_ += ticks * 32;
    tickCount_ += ticks;
    // Set before the device check, so a tick that can't paint yet is still reported to the items
    // at the next test paint.
    tickFlag_ = true;
    if (!deviceUsable() || !widget_)
        return;
    if (!QApplication::activeWindow()) {
        const QPoint p = widget_->mapFromGlobal(QCursor::pos()) - QPoint(rect_.x1, rect_.y1);
        if (!GetLocalRect().contains(p))
            return;
    }
    widget_->RequestPaint();
}

void FastViewport::OnTestPaintGPU(bool forceRepaint, int* paints, int* present)
{
    // The flag is sticky: if the viewport can't be tested now, the early return below leaves it
    // set for a later pass.
    if (forceRepaint)
        fullRepaint_ = true;
    dirty_.Clear();
    paintBackground_ = fullRedraw_ = drawImage_ = imageSmaller_ = false;
    itemRecords_.clear();
    decorationRecords_.clear();
    if (!(shown_ && (frameDevice_ || IsShown())) || rect_.IsEmpty())
        return;
    // Reset before collecting, because each Prepare gets a pointer to this counter. A value above
    // zero afterwards means that another frame was asked for during this pass.
    repaintRequests_ = 0;
    buildPatterns();
    const int w = rect_.Width(), h = rect_.Height();
    localRect_ = IRect(0, 0, w, h);
    const ISize base = GetBaseImageSize();
    const bool hasBase = base.w > 0 && base.h > 0;
    if (hasBase) {
        double x0 = -offset_.x, y0 = -offset_.y;
        double x1 = base.w * scale_.x - offset_.x, y1 = base.h * scale_.y - offset_.y;
        if (x1 == x0)
            x1 = std::nextafter(x1, std::numeric_limits<double>::infinity());
        if (y1 == y0)
            y1 = std::nextafter(y1, std::numeric_limits<double>::infinity());
        // For a base 1000 wide at zoom 0.5 and offset -20, the edges are 20 and 520 before
        // clipping to the view.
        imageRect_ = IRect(RoundHalfAwayClamped(x0), RoundHalfAwayClamped(y0), RoundHalfAwayClamped(x1),
                           RoundHalfAwayClamped(y1));
        imageRect_.Intersect(localRect_);
    } else {
        imageRect_ = localRect_;
    }
    paintBackground_ = true;
    if (imageRect_.IsEmpty()) {
        fullRedraw_ = true;
    } else if (hasBase) {
        drawImage_ = true;
        imageSmaller_ = imageRect_.Width() < w || imageRect_.Height() < h;
        // This one viewport, picked by object name, avoids repainting its background when the
        // image covers it, unless a full repaint is pending. Others covered by their image get a
        // full redraw below.
        if (objectName() == QLatin1String("NavigatorViewport")) {
            if (!imageSmaller_)
                paintBackground_ = fullRepaint_;
            else if (int64_t(w) * h < 9 * imageRect_.Area())
                fullRedraw_ = fullRepaint_;
        }
        if (paintBackground_ && !imageSmaller_ && !fullRedraw_)
            fullRedraw_ = true;
    } else {
        fullRedraw_ = true;
    }
    if (fullRepaint_ || (paintBackground_ && fullRedraw_))
        dirty_.Add(localRect_);
    if (drawImage_)
        for (auto& item : items_)
            CollectDrawItem(itemRecords_, item.get(), dirty_, imageRect_);
    for (Decoration* d : decorations_)
        CollectDrawItem(decorationRecords_, d, dirty_, localRect_);
    // The whole view may have been marked dirty above merely as a precaution. If no item or
    // decoration gave a record and no full repaint was asked for, the frame is skipped.
    if (!dirty_.IsEmpty() && itemRecords_.empty() && decorationRecords_.empty() && !fullRepaint_)
        dirty_.Clear();
    fullRepaint_ = false;
    // With nothing to draw, PaintFrame returns early and never reaches ScheduleAnimation, so the
    // same timer decision is made here.
    if (dirty_.IsEmpty()) {
        tickFlag_ = false;
        if (repaintRequests_ > 0) {
            const int interval = repaintInterval_ < 32 ? 96 : repaintInterval_;
            if (!timer_.isActive() || interval > 64) {
                tickClockOrigin_ = tickClock_.elapsed();
                repaintInterval_ = 32;
                startRepaintTimer(16);
            }
        } else {
            timer_.stop();
        }
        if (present)
            ++*present;
        return;
    }
    if (paints)
        ++*paints;
    if (present)
        ++*present;
}

void FastViewport::CollectDrawItem(std::vector<DrawRecord>& records, DrawItemGPU* item, RectList& dirty,
                                   const IRect& clip)
{
    RectList rects;
    if (!item->Prepare(this, rects, clip, tickFlag_, &repaintRequests_))
        return;
    DrawRecord rec;
    rec.item = item;
    rec.clip = clip;
    ClipperItem* c = item->GetClipper();
    if (c && !c->GetBounds().IsEmpty()) {
        IRect b;
        c->ExtendRegion(b, clip);
        const IRect r = rects.BoundingRect();
        // An aligned clipper confines its item, so an item outside its region is dropped along
        // with its dirty rectangles. For other clippers a miss only means that the item is drawn
        // without the mask.
        if (c->Flags() & ClipperItem::kAligned) {
            if (b.IsEmpty() || !r.Intersects(b))
                return;
            rec.clipper = c;
        } else if (!b.IsEmpty() && !b.Intersected(r).IsEmpty()) {
            rec.clipper = c;
        }
    }
    if (dirty.IsEmpty())
        dirty = rects;
    else
        for (const IRect& r : rects)
            dirty.Add(r);
    records.push_back(rec);
}

// Consecutive records with the same clipper share one mask. The caller passes the same current for
// items and decorations, so the mask state carries over from one list to the next.
void FastViewport::DrawCollected(std::vector<DrawRecord>& records, const RectList& dirty, ClipperItem*& current)
{
    GPUDevice* d = Device();
    for (DrawRecord& rec : records) {
        // Skipped before any mask change, so an item outside the dirty region costs no clip pass.
        if (!rec.item->HasContentIn(dirty))
            continue;
        if (rec.clipper != current && d) {
            if (!rec.clipper) {
                d->EndClip();
            } else {
                // Both partial masks hold the same dirty region, set by PaintFrame, so going from
                // one to the other needs no fresh start.
                const bool bothPartial = current && (rec.clipper->Flags() & ClipperItem::kPartialMask) &&
                                         (current->Flags() & ClipperItem::kPartialMask);
                d->BeginClip(!bothPartial, (rec.clipper->Flags() & ClipperItem::kAligned) ? 1.0f : 0.0f);
                RectList box;
                if (!rec.clip.IsEmpty())
                    box.Add(rec.clip);
                rec.clipper->DrawShapes(this, box);
                d->UseClip();
            }
            current = rec.clipper;
        }
        rec.item->Paint(this, dirty);
    }
}

void FastViewport::ScheduleAnimation()
{
    tickFlag_ = false;
    if (repaintRequests_ > 0) {
        // Intervals below 32 count as 96, so after Repaint(1) or Repaint(100) the timer falls back
        // to the 32 ms animation pace, polled every 16 ms. An active timer with an interval from
        // 32 to 64 is left alone.
        const int interval = repaintInterval_ < 32 ? 96 : repaintInterval_;
        if (!timer_.isActive() || interval > 64) {
            tickClockOrigin_ = tickClock_.elapsed();
            repaintInterval_ = 32;
            startRepaintTimer(16);
        }
    } else {
        timer_.stop();
    }
}

// Expects four corners in drawing order; a null pointer draws nothing.
void FastViewport::FillClipQuad(const IPoint* p)
{
    GPUDevice* d = Device();
    if (!d || !p)
        return;
    const float corners[8] = {float(p[0].x), float(p[0].y), float(p[1].x), float(p[1].y),
                              float(p[2].x), float(p[2].y), float(p[3].x), float(p[3].y)};
    d->DrawQuad(corners, Qt::black);
}

void FastViewport::FillClipRects(const RectList& rects)
{
    if (GPUDevice* d = Device())
        d->FillRects(rects);
}

// Draws what the preceding OnTestPaintGPU collected; without a dirty region from it, nothing
// happens.
void FastViewport::OnPaintGPU()
{
    if (GPUDevice* d = widget_ ? widget_->Device() : nullptr)
        PaintFrame(d);
}

void FastViewport::PaintFrame(GPUDevice* device)
{
    if (dirty_.IsEmpty() || !device)
        return;
    GPUDevice* previous = frameDevice_;
    // Items and clip shapes reach the device through Device(), so it must be set before drawing
    // and is put back at the end.
    frameDevice_ = device;
    const IRect V = rect_;
    device->SetViewport(V);
    device->SetViewTranslation(0, 0);
    device->SetScissor(nullptr);
    const bool clearAll = paintBackground_ && fullRedraw_;
    if (paintBackground_) {
        if (fullRedraw_) {
            device->Clear(background_, nullptr, true);
        } else {
            // A partial frame clears only its dirty rectangles.
            device->Clear(background_, &dirty_, true);
        }
    }
    device->SetClock(uint64_t(tickCount_) * 32);
    itemMask_->SetRegion(dirty_);
    decorationMask_->SetRegion(dirty_);
    // A dirty region that is the whole viewport limits nothing: drawing
    // without the masks gives the same picture and saves the mask passes.
    const bool wholeView = dirty_.Count() == 1 && dirty_[0] == localRect_;
    // Image items always take the partial mask here, while decorations with a clipper of their own
    // keep it.
    if (!clearAll && !wholeView) {
        for (DrawRecord& r : itemRecords_)
            r.clipper = itemMask_.get();
        for (DrawRecord& r : decorationRecords_)
            if (!r.clipper)
                r.clipper = decorationMask_.get();
    }
    ClipperItem* current = nullptr;
    if (drawImage_) {
        if (imageSmaller_) {
            const float l = float(imageRect_.x1), t = float(imageRect_.y1);
            const float rr = float(imageRect_.x2), b = float(imageRect_.y2);
            // A closed outline just outside the image: for an image from (20, 10) to (520, 400) it
            // runs from (19, 9) to (520, 400). It has to come before the scissor, which would cut
            // it off.
            const float frame[10] = {l - 1, t - 1, rr, t - 1, rr, b, l - 1, b, l - 1, t - 1};
            device->DrawLines(frame, 5, true, Qt::black, kSolidPattern, 1.0f);
            device->SetScissor(&imageRect_);
        }
        DrawCollected(itemRecords_, dirty_, current);
        device->SetScissor(nullptr);
    }
    DrawCollected(decorationRecords_, dirty_, current);
    if (current)
        device->DisableDepthTest();
    // Runs after drawing, so requests raised while painting also keep the timer going.
    ScheduleAnimation();
    // Emptying the region makes another PaintFrame do nothing until a new test paint has collected
    // records.
    dirty_.Clear();
    frameDevice_ = previous;
}

} // namespace Zorpa::GPU
