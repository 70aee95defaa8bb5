// The framing effect's commands of "uiprobe editor":
//   pack NAME|#ROW          chooses a pack of the list (shown name or row)
//   frame NAME|#ROW         chooses a frame of the current pack
//   photos PATH...          hands photographs to the effect (as a drop does)
//   select ROW              selects the photograph of a list row
//   drag X0,Y0 X1,Y1        drags with the left button in the view, in image
//                           pixels, through the window's mouse input
//   placement CX,CY ANGLE ZOOM
//                           reports a placement of the selected photograph
//                           as the view's transform tool does
//   holes                   prints "holes: N" and each placed photograph as
//                           "photo: ROW HOLE CX,CY ANGLE ZOOM"
#include "EditorPackCommands.h"

#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "editor/PluginUI.h"
#include "effects/packs/f26_Holes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>

#include <cmath>
#include <cstdio>

namespace UiProbe {

namespace {

// A leading '#' gives a zero-based row, so "#2" is the third entry. That number is returned
// without a range check, which is why the callers compare it with the row count. Other text must
// equal the shown name exactly; the first match wins, and -1 means none.
int RowOf(QAbstractItemModel* model, const QString& text)
{
    if (text.startsWith(QLatin1Char('#')))
        return text.mid(1).toInt();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == text)
            return r;
    return -1;
}

// Parses "12.5,40" into (12.5, 40). p is overwritten even when one of the halves is not a number,
// so it counts only after a true result.
bool ImagePoint(const QString& s, QPointF& p)
{
    const QStringList parts = s.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool a = false, b = false;
    p = QPointF(parts[0].toDouble(&a), parts[1].toDouble(&b));
    return a && b;
}

// buttons is the set held down after the event, as Qt reports it: left for the press and the
// dragging moves, none for the hover and the release. Posted work is processed before returning,
// so the window has reacted before the next event arrives.
void Mouse(QWidget* gpu, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, gpu->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(gpu, &e);
    QCoreApplication::processEvents();
}

} // namespace

bool RunEditorPackCommand(PluginUI& w, const QString& cmd, const QString& rest, bool& ok, QString& error)
{
    const QStringList a = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // May be null; select, placement and holes test it before use.
    f26_Holes_ui* page = f26_Holes::Page();
    if (cmd == QLatin1String("pack")) {
        auto* list = w.findChild<QListView*>(QStringLiteral("listPacks"));
        const int row = list ? RowOf(list->model(), rest) : -1;
        // A missing list gives row -1, so the first test also keeps list from being dereferenced
        // when null.
        ok = row >= 0 && row < list->model()->rowCount();
        if (ok) {
            list->setCurrentIndex(list->model()->index(row, 0));
            // Changing the current index from code emits neither clicked nor activated, so the
            // window is told directly.
            w.packSelected(list->currentIndex());
        } else {
            error = QStringLiteral("no pack %1").arg(rest);
        }
        return true;
    }
    if (cmd == QLatin1String("frame")) {
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("cbIcoItem4"));
        const int row = combo ? RowOf(combo->model(), rest) : -1;
        ok = row >= 0 && row < combo->count();
        if (ok)
            combo->setCurrentIndex(row);
        else
            error = QStringLiteral("no frame %1").arg(rest);
        return true;
    }
    if (cmd == QLatin1String("photos")) {
        // The paths were split at spaces, so a single path cannot contain one.
        ok = w.CurrentEffect() && w.CurrentEffect()->SetItems(a);
        if (!ok)
            error = QStringLiteral("the effect takes no photographs");
        return true;
    }
    if (cmd == QLatin1String("select")) {
        const int row = rest.toInt();
        // The range is tested before indexing, and a row counts only when its photograph sits in a
        // hole (holeId above 0).
        ok = page && row >= 0 && row < int(page->overlays.size()) && page->overlays[size_t(row)].holeId > 0;
        if (ok) {
            page->list()->setCurrentRow(row);
            page->SelectOverlay(row);
        } else {
            error = QStringLiteral("no placed photograph in row %1").arg(rest);
        }
        return true;
    }
    if (cmd == QLatin1String("drag")) {
        QPointF p0, p1;
        auto* view = w.View();
        // A missing view or viewport ends in the same usage message as malformed points.
        ok = a.size() == 2 && ImagePoint(a[0], p0) && ImagePoint(a[1], p1) && view && view->GetPrimaryViewport();
        if (!ok) {
            error = QStringLiteral("usage: drag X0,Y0 X1,Y1");
            return true;
        }
        Zorpa::GPU::FastViewport* v = view->GetPrimaryViewport();
        const Zorpa::IRect r = v->GetViewportRect();
        // ImageToView's result is offset by the viewport's corner to get widget pixels: with the
        // corner at (200, 0), a view point (30.4, 12.6) becomes (230, 13).
        auto widgetPoint = [&](QPointF p) {
            const Zorpa::DPoint q = v->ImageToView(Zorpa::DPoint(p.x(), p.y()));
            return QPoint(int(std::lround(q.x + r.x1)), int(std::lround(q.y + r.y1)));
        };
        QWidget* gpu = view->GetGPUWidget();
        // Both ends are converted before the first event, so the path stays fixed even if the drag
        // moves the view.
        const QPoint from = widgetPoint(p0), to = widgetPoint(p1);
        Mouse(gpu, QEvent::MouseMove, from, Qt::NoButton);
        Mouse(gpu, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Eight even steps, each computed from the start so that rounding does not add up: from
        // (100, 100) to (180, 140) the first is (110, 105) and the last is exactly the end point.
        for (int i = 1; i <= 8; ++i)
            Mouse(gpu, QEvent::MouseMove, from + (to - from) * i / 8, Qt::LeftButton);
        Mouse(gpu, QEvent::MouseButtonRelease, to, Qt::NoButton);
        return true;
    }
    if (cmd == QLatin1String("placement")) {
        QPointF c;
        ok = page && page->selectedOverlay >= 0 && a.size() == 3 && ImagePoint(a[0], c);
        if (!ok) {
            error = QStringLiteral("usage: placement CX,CY ANGLE ZOOM (with a selected photograph)");
            return true;
        }
        const OverlayImage& o = page->overlays[size_t(page->selectedOverlay)];
        // ZOOM is relative to the full-size photograph, while the transform is reported for its
        // preview. With a width of 4000 and a preview of 1000 the factor is 0.25, so ZOOM 2 is
        // passed on as 0.5. An unknown full width leaves ZOOM unchanged. This w hides the window
        // parameter.
        const double w = o.fullSize.width() > 0 ? double(o.previewSize.width()) / o.fullSize.width() : 1.0;
        const double z = a[2].toDouble() * w;
        // The centre goes in twice, cut to whole pixels and exact.
        page->transformChanged(QPoint(int(c.x()), int(c.y())), c, a[1].toDouble(), QPointF(z, z));
        page->SelectOverlay(page->selectedOverlay);
        page->RecalcFrameViewport();
        return true;
    }
    if (cmd == QLatin1String("holes")) {
        ok = page != nullptr;
        if (!ok) {
            error = QStringLiteral("no framing page");
            return true;
        }
        std::printf("holes: %d\n", int(page->holes.size()));
        for (size_t i = 0; i < page->overlays.size(); ++i) {
            const OverlayImage& o = page->overlays[i];
            // Unplaced photographs are skipped but still count as rows, so a printed row number
            // can be given to select.
            if (o.holeId > 0)
                std::printf("photo: %d %d %g,%g %g %g\n", int(i), o.holeId, o.centre.x(), o.centre.y(), o.angle,
                            o.zoom.x());
        }
        std::fflush(stdout);
        return true;
    }
    // ok and error are untouched here, and RunScript goes on to the next group of commands.
    return false;
}

} // namespace UiProbe
