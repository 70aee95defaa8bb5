/*
 * Builds a layered document from the item arguments, shows it through a workspace bound to an
 * image window, and saves the canvas part of what the window drew. Arguments are checked and the
 * document is built before the raster override is set. After that, failures are kept in rc rather
 * than returned, so that the override is still withdrawn. The settle step handles events, waits
 * for the scene graph and draws; it runs before and after the zoom is set and again once the blend
 * panel has closed.
 */
#include "WorkspaceCommand.h"

#include "CompositeDocument.h"

#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/WorkSpaceWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "fileformat/FileFormatManager.h"
#include "gui/BlendPanel.h"
#include "gui/Param.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QThread>

#include <cmath>
#include <cstdio>

using namespace Zorpa;

namespace ViewProbe {

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "viewprobe: %s\n", qUtf8Printable(text));
    return 1;
}

// Takes "--name value" out of args; false when the value is missing.
bool takeOption(QStringList& args, const char* name, QString& value)
{
    const int at = int(args.indexOf(QLatin1String(name)));
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    value = args[at + 1];
    args.erase(args.begin() + at, args.begin() + at + 2);
    return true;
}

// Accepts two whole numbers from 1 to limit around one x. out is written on success alone, so 640
// or 0x480 leaves it as it was.
bool parseSize(const QString& text, int limit, QSize& out)
{
    const QStringList wh = text.split(QLatin1Char('x'));
    bool okW = false, okH = false;
    const int w = wh.size() == 2 ? wh[0].toInt(&okW) : 0, h = wh.size() == 2 ? wh[1].toInt(&okH) : 0;
    if (!okW || !okH || w < 1 || h < 1 || w > limit || h > limit)
        return false;
    out = QSize(w, h);
    return true;
}

// The id of the topmost layer of the root's list.
uint32_t topLayerId(const Document::DocumentData& doc)
{
    // Children run from bottom to top, so the last one is on top; an empty root gives 0.
    const Document::LayerGroup* root = doc.Root();
    return (root && !root->Children().empty()) ? root->Children().back()->Id() : 0;
}

} // namespace

int RunWorkspaceCommand(const QStringList& argsIn)
{
    QStringList args = argsIn;
    QString sizeText = QStringLiteral("640x480"), canvasText, zoomText = QStringLiteral("1"), blendText;
    if (!takeOption(args, "--size", sizeText) || !takeOption(args, "--canvas", canvasText) ||
        !takeOption(args, "--zoom", zoomText) || !takeOption(args, "--blend", blendText))
        return fail(QStringLiteral("workspace: an option lacks its value"));
    if (args.size() < 2)
        return fail(QStringLiteral("usage: viewprobe workspace OUT.png [--size WxH] [--canvas WxH] [--zoom Z] "
                                   "[--blend MODE,OPACITY] ITEM..."));
    QSize view, canvas;
    if (!parseSize(sizeText, 8192, view))
        return fail(QStringLiteral("workspace: --size takes WxH, 1 to 8192 each"));
    if (!canvasText.isEmpty() && !parseSize(canvasText, 30000, canvas))
        return fail(QStringLiteral("workspace: --canvas takes WxH, 1 to 30000 each"));
    bool ok = false;
    const double zoom = zoomText.toDouble(&ok);
    if (!ok || !std::isfinite(zoom) || zoom < 0.01 || zoom > 64)
        return fail(QStringLiteral("workspace: --zoom takes a factor from 0.01 to 64"));
    int blendMode = 0, blendOpacity = 100;
    if (!blendText.isEmpty()) {
        const QStringList parts = blendText.split(QLatin1Char(','));
        bool okOpacity = parts.size() == 2;
        if (okOpacity)
            blendOpacity = parts[1].toInt(&okOpacity);
        if (okOpacity) {
            // The key is turned into a mode and back; unless the same text returns, it is not a
            // saved key and is refused.
            blendMode = Document::BlendModeFromKey(parts[0]);
            okOpacity = Document::BlendModeKey(blendMode) == parts[0];
        }
        if (!okOpacity || blendOpacity < 0 || blendOpacity > 100)
            return fail(QStringLiteral("workspace: --blend takes MODE,OPACITY (a saved mode key, 0 to 100)"));
    }

    Document::FileFormat::FileFormatManager manager;
    manager.SetQuiet(true);
    QString error;
    Document::DocumentData::ptr_t doc = ImgProbe::BuildCompositeDocument(manager, args.mid(1), canvas, error);
    if (!doc)
        return fail(error);
    if (!blendText.isEmpty()) {
        Document::ActiveLayers active;
        active.Select(topLayerId(*doc));
        doc->SetActiveLayers(active);
    }

    // Set before the window is made and withdrawn after the block below has destroyed it. The
    // override takes an address, so the value is static and outlives the call.
    static const GPU::Backend raster = GPU::Backend::Raster;
    GPU::GPUWidget::SetBackendOverride(&raster);
    Document::CombinerUI::InstallPanelFactory();
    int rc = 0;
    {
        // Declaration order matters: on destruction the binding goes first, then the window, then
        // the workspace.
        Document::WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc, QStringLiteral("workspace")}}, -1, QStringLiteral("workspace"), false);
        DataView::ImageWindow window;
        window.resize(view);
        window.show();
        QCoreApplication::processEvents();
        DataView::WorkSpaceWindow binding(&window, &ws);
        // Runs until the scene graph reports state 4 and the viewport has no repaint left, at most
        // 1000 rounds, then draws once more and returns the grabbed frame. Waiting for the job
        // alone would not do, as repaints may still be open.
        auto settle = [&] {
            GPU::GPUWidget* gpu = window.GetGPUWidget();
            GPU::FastViewport* v = window.GetPrimaryViewport();
            for (int i = 0; i < 1000; ++i) {
                QCoreApplication::processEvents();
                ws.SceneGraph()->WaitForJob();
                gpu->UpdateGPU();
                if (ws.SceneGraph()->State() == 4 && v->RepaintRequests() == 0 && !v->FullRepaintPending())
                    break;
            }
            gpu->UpdateGPU();
            return gpu->GrabFrame();
        };
        settle();
        const QSize size = doc->Size();
        window.SetImagePivotZoom(DPoint(size.width() / 2.0, size.height() / 2.0), zoom, false);
        settle();
        if (!blendText.isEmpty()) {
            auto* dialog = qobject_cast<QDialog*>(binding.OpenBlendPanel());
            auto* panel = dialog ? dialog->findChild<Document::CombinerUI*>() : nullptr;
            // A missing dialog, a missing panel and a mode absent from the combo end in a null
            // panel or index -1, so one test covers them.
            const int index = panel ? panel->ModeCombo()->findData(blendMode) : -1;
            if (!panel || index < 0) {
                if (dialog)
                    dialog->reject();
                rc = fail(QStringLiteral("workspace: the blend panel does not offer %1").arg(blendText));
            } else {
                panel->ModeCombo()->setCurrentIndex(index);
                panel->OpacityParam()->setValue(blendOpacity);
                // Called directly as well, so the panel handles the opacity even if setValue
                // signals no change.
                panel->OnOpacityChanged(blendOpacity);
                dialog->accept();
            }
            // processEvents does not deliver deferred deletes, so a dialog closed with deleteLater
            // is destroyed here, before the last frame.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const QImage whole = settle();
        // The part of the primary viewport that shows the canvas.
        GPU::FastViewport* v = window.GetPrimaryViewport();
        const IRect r = v->GetViewportRect();
        const DRect shown = v->ImageRectToView(DRect(0, 0, size.width(), size.height()));
        // QRect's second corner is inclusive, hence the minus 1. In a 640x480 viewport, a centred
        // 200x100 canvas at zoom 1 spans x 220 to 420 and y 190 to 290, giving corners 220,190 and
        // 419,289. The result is clipped to the viewport, then moved by its origin into the
        // grabbed frame.
        const QRect inView = QRect(QPoint(int(std::lround(shown.x1)), int(std::lround(shown.y1))),
                                   QPoint(int(std::lround(shown.x2)) - 1, int(std::lround(shown.y2)) - 1))
                                 .intersected(QRect(0, 0, r.Width(), r.Height()));
        const QImage frame = whole.copy(inView.translated(r.x1, r.y1)).convertToFormat(QImage::Format_ARGB32);
        // A blend failure keeps its code and writes no file.
        if (rc == 0 && (frame.isNull() || !frame.save(args[0], "PNG")))
            rc = fail(QStringLiteral("workspace: cannot write %1").arg(args[0]));
    }
    GPU::GPUWidget::SetBackendOverride(nullptr);
    return rc;
}

} // namespace ViewProbe
