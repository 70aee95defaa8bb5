/*
 * Draws one image file into an offscreen device and saves the finished frame. The options are
 * taken out and checked first, then the file is loaded into a plane with a pyramid over it, which
 * feeds a viewport attached to the device. Zoom and pivot are set before the guides are converted
 * to view coordinates, because that conversion depends on them. Frames are then painted until the
 * viewport asks for no more, within a fixed limit, and the result is read back and written.
 */
#include "RenderCommand.h"

#include "dataview/Decoration.h"
#include "dataview/FastViewport.h"
#include "dataview/Guides.h"
#include "dataview/gpu/GPUDevice.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "document/DocumentData.h"
#include "fileformat/FileFormatManager.h"

#include <QImage>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace Zorpa;

namespace ViewProbe {

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    return 1;
}

// Takes "--name value" out of args; false when the value is missing.
bool takeOption(QStringList& args, const char* name, QString& value)
{
    // An absent option counts as success and leaves value alone, so the caller's default stands.
    // Only the first occurrence is taken; a repeated option stays in args and fails the later
    // count of plain arguments.
    const int at = int(args.indexOf(QLatin1String(name)));
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    value = args[at + 1];
    args.erase(args.begin() + at, args.begin() + at + 2);
    return true;
}

} // namespace

int RunRenderCommand(const QStringList& argsIn)
{
    QStringList args = argsIn;
    QString backendText = QStringLiteral("raster"), sizeText = QStringLiteral("800x600"),
            zoomText = QStringLiteral("fit"), pivotText, guidesText;
    if (!takeOption(args, "--backend", backendText) || !takeOption(args, "--size", sizeText) ||
        !takeOption(args, "--zoom", zoomText) || !takeOption(args, "--pivot", pivotText) ||
        !takeOption(args, "--guides", guidesText))
        return fail(QStringLiteral("render: an option lacks its value"));
    if (args.size() != 2)
        return fail(QStringLiteral("usage: viewprobe render IN OUT.png [--backend gl|raster] [--size WxH] "
                                   "[--zoom fit|Z] [--pivot X,Y] [--guides TEXT]"));
    GPU::Backend backend;
    if (backendText == QLatin1String("raster"))
        backend = GPU::Backend::Raster;
    else if (backendText == QLatin1String("gl"))
        backend = GPU::Backend::OpenGL;
    else
        return fail(QStringLiteral("render: --backend takes gl or raster"));
    const QStringList wh = sizeText.split(QLatin1Char('x'));
    bool okW = false, okH = false;
    // A text without exactly two parts leaves both flags false: 800x600x2 splits into three and is
    // refused.
    const int w = wh.size() == 2 ? wh[0].toInt(&okW) : 0, h = wh.size() == 2 ? wh[1].toInt(&okH) : 0;
    if (!okW || !okH || w < 1 || h < 1 || w > 8192 || h > 8192)
        return fail(QStringLiteral("render: --size takes WxH, 1 to 8192 each"));
    // Zero stands for fit; a typed zoom cannot collide with it, since values under 0.01 are
    // refused.
    double zoom = 0;
    if (zoomText != QLatin1String("fit")) {
        bool ok = false;
        zoom = zoomText.toDouble(&ok);
        // NaN would pass both range comparisons, hence the separate finite test.
        if (!ok || !std::isfinite(zoom) || zoom < 0.01 || zoom > 64)
            return fail(QStringLiteral("render: --zoom takes fit or a factor from 0.01 to 64"));
    }
    bool hasPivot = false;
    DPoint pivot;
    if (!pivotText.isEmpty()) {
        const QStringList xy = pivotText.split(QLatin1Char(','));
        bool okX = false, okY = false;
        if (xy.size() == 2) {
            pivot = DPoint(xy[0].toDouble(&okX), xy[1].toDouble(&okY));
        }
        if (!okX || !okY || !std::isfinite(pivot.x) || !std::isfinite(pivot.y))
            return fail(QStringLiteral("render: --pivot takes X,Y"));
        hasPivot = true;
    }

    Document::FileFormat::FileFormatManager manager;
    manager.SetQuiet(true);
    DataStorage::PixelPlane plane;
    Document::FileFormat::MetaDataPtr meta(new Document::MetaData());
    if (!manager.LoadPlane(args[0], plane, meta, nullptr, nullptr))
        return fail(manager.GetLastError());
    DataStorage::DataPyramid pyramid(plane);

    QString error;
    std::unique_ptr<GPU::GPUDevice> device = GPU::GPUDevice::CreateOffscreen(backend, QSize(w, h), &error);
    if (!device)
        return fail(QStringLiteral("render: no %1 device here: %2").arg(backendText, error));

    GPU::FastViewport viewport;
    viewport.SetOffscreenDevice(device.get());
    viewport.SetViewportRect(IRect(0, 0, w, h));
    viewport.show();
    viewport.ConnectSource(&pyramid);
    const QSize size = pyramid.Size();
    // Without a pivot, a given zoom is centred on half the image size, so 801x600 gives 400.5,300.
    if (zoom == 0)
        viewport.FitImage(false);
    else
        viewport.SetImagePivotScale(hasPivot ? pivot : DPoint(size.width() / 2.0, size.height() / 2.0),
                                    DPoint(zoom, zoom), false);
    // Needed for fit, which takes no pivot above; after a given zoom it sets the same pivot again.
    if (hasPivot)
        viewport.SetImagePivot(pivot, false);

    // Guides: one line decoration, each guide clipped to the visible image.
    GPU::Decoration guides;
    guides.Reset(2, 1.0f, true, 2);
    guides.SetColor(QColor(0, 255, 255));
    const DataView::GuideList list = DataView::ParseGuideList(guidesText);
    const DRect visible = viewport.GetVisibleImageRect(nullptr, true);
    // Holds two points per guide, start then end, so a pair must be added whole. A guide outside
    // the visible image adds neither.
    std::vector<DPoint> ends;
    for (DataView::Guideline g : list) {
        DataView::ClipGuide(g, visible);
        if (!g.HasVisibleSegment())
            continue;
        ends.push_back(viewport.ImageToView(DPoint(g.x1, g.y1), nullptr));
        ends.push_back(viewport.ImageToView(DPoint(g.x2, g.y2), nullptr));
    }
    guides.AddLines(ends.data(), int(ends.size()));
    guides.EndBuild();
    if (!ends.empty())
        viewport.ConnectDecoration(&guides);

    // Only the first round asks for a forced paint; later ones leave it to the viewport to say
    // whether there is anything to paint.
    bool force = true;
    int frames = 0;
    for (; frames < 1000; ++frames) {
        int paints = 0, present = 0;
        device->MakeCurrent();
        if (!device->BeginFrame(QSize(w, h))) {
            device->DoneCurrent();
            return fail(QStringLiteral("render: the device refused a frame"));
        }
        viewport.OnTestPaintGPU(force, &paints, &present);
        force = false;
        if (paints)
            viewport.PaintFrame(device.get());
        device->EndFrame(present != 0);
        device->DoneCurrent();
        // Done when nothing asks for another frame (every tile is up).
        if (viewport.RepaintRequests() == 0)
            break;
    }
    // The loop released the context after its last round, so it is made current again for the
    // readback.
    device->MakeCurrent();
    const QImage frame = device->ReadFrame().convertToFormat(QImage::Format_ARGB32);
    device->DoneCurrent();
    // Mirrors the condition under which the decoration was connected. The guides, pyramid and
    // device were handed over by address, so they are detached while still alive.
    if (!ends.empty())
        viewport.DisconnectDecoration(&guides);
    viewport.DisconnectSource(&pyramid);
    viewport.SetOffscreenDevice(nullptr);
    // The format is named, so the output is PNG whatever the file's extension.
    if (frame.isNull() || !frame.save(args[1], "PNG"))
        return fail(QStringLiteral("render: cannot write %1").arg(args[1]));
    return 0;
}

} // namespace ViewProbe
