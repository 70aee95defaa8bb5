// The print job: the work thread lays out the pages of a snapshot of the
// parameters and the image, converts the image tile by tile into the output
// profile and hands each paint step to the GUI thread, which paints it on
// the printer.
//
// Device coordinates are printer dots from the top-left of the printer's
// printable area: the page rectangle in page mode, the printer's own
// printable area (OrigPageRect) in poster mode, whose margins the job sets
// for its duration. Inches become dots by multiplying with DPI and
// truncating toward zero.
//
// Paint steps (tag 1, the kind in userData): 0 draw the command's image
// through its window, viewport and clip; 1 fill the command's rectangles;
// 2 fill the page with the background colour; 3 draw the command's line
// segments; 4 start a new sheet. Tags -1 begin, -2 end after success, -3 end
// after failure or cancel.
#include "print/PrintFilterCore.h"

#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"

#include "cmm/ProfileRegistry.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "print/PrintPlacementTool.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Zorpa {

using DataStorage::DataPyramid;
using DataStorage::PixelPlane;
using DataStorage::ProgressData;
using DataStorage::RectList;

namespace {

constexpr int kTile = 3072;
// The steps as data the signal can point at.
const PrintPaintStep kKinds[5] = {kPaintImage, kPaintRects, kPaintBackground, kPaintLines, kPaintNewPage};

int Trunc(double v) { return int(v); }

IRect TruncRect(const DRect& r) { return IRect(Trunc(r.x1), Trunc(r.y1), Trunc(r.x2), Trunc(r.y2)); }

// A file beside the target that no other file uses: the PDF writer creates
// it, and only a complete job replaces the target with it.
QString PartialFileFor(const QString& target)
{
    const QFileInfo info(target);
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral(".%1.%2-%3.part").arg(info.fileName()).arg(getpid()).arg(n);
        const QString path = info.dir().filePath(name);
        if (!QFileInfo::exists(path))
            return path;
    }
}

} // namespace

bool PrintFilterCore::OpenPdfFile(const QString& target)
{
    // The side file is made here, so that a folder that takes no file is
    // told before a job starts.
    const QString partial = PartialFileFor(target);
    if (!QFile(partial).open(QIODevice::WriteOnly)) {
        ShowWarning(QCoreApplication::translate("PrintFilter", "The PDF file could not be written: %1")
                        .arg(QDir::toNativeSeparators(target)));
        return false;
    }
    pdfTarget_ = target;
    pdfPartial_ = partial;
    return true;
}

bool PrintFilterCore::FinishPdfFile(bool complete, bool painted)
{
    const QString partial = std::exchange(pdfPartial_, QString());
    const QString target = pdfTarget_;
    // A job that could not open its file says so; a cancelled one leaves the
    // target as it was without a word. (The writer's file name stays: an
    // empty one would turn the printer back into a native one.)
    if (complete && std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(partial);
    if (complete || !painted)
        ShowWarning(QCoreApplication::translate("PrintFilter", "The PDF file could not be written: %1")
                        .arg(QDir::toNativeSeparators(target)));
    return false;
}

void PrintFilterCore::SetJobBusy(bool busy)
{
    jobBusy_ = busy;
    if (!panel_)
        return;
    // The parameters stay as they are while the pages go out.
    ui_->paramsWidget->setEnabled(!busy && printer_);
    ui_->btnPrint->setEnabled(!busy && printer_ && !pdfOutput_);
    ui_->btnPrintDlg->setEnabled(!busy);
}

void PrintFilterCore::DoFillJobData(const void*)
{
    qCDebug(lcPrint, "DoFillJobData");
    if (IsBusy()) {
        Progress().SetCanceled(true);
        SetActive(false);
    }
    // The job's own copy of everything it reads: the panel may change the
    // parameters, the image or the profile choice while it runs.
    job_.params = params_;
    job_.source.Assign(source_);
    job_.imageResolution = imageResolution_;
    job_.outputProfile = CMM::cProfile::ptr_t();
    // The chooser is read here, on the GUI thread, not by the work thread.
    if (panel_ && ui_->cbProfile->currentIndex() >= 0 &&
        !ui_->cbProfile->currentData(Qt::UserRole).toString().isEmpty())
        if (auto* registry = DataStorage::cManagerCMM_Profile::Instance())
            job_.outputProfile = registry->GetChooserProfile(ui_->cbProfile);
    job_.printerValid = printer_ && printer_->isValid();
    lastJobEnd_ = 0;
    Progress().Reset();
    SetJobBusy(true);
    SetActive(true);
}

bool PrintFilterCore::PrepareJobData()
{
    qCDebug(lcPrint, "PrepareJobData()");
    if (!job_.outputProfile)
        job_.outputProfile = job_.source.Profile();
    return job_.source.NumLevels() > 0;
}

void PrintFilterCore::EvalJob()
{
    qCDebug(lcPrint, "EvalJob()");
    EmitSignalToGUI(kPrintJobBegins, nullptr);
    const bool ok = RenderPages(Progress());
    EmitSignalToGUI(ok ? kPrintJobDone : kPrintJobFailed, nullptr);
    SetActive(false);
}

bool PrintFilterCore::Step(PrintPaintStep kind)
{
    EmitSignalToGUI(kPrintPaintStep, &kKinds[kind]);
    return true;
}

bool PrintFilterCore::RenderPages(ProgressData& progress)
{
    if (!job_.printerValid) {
        qCInfo(lcPrint, "invalid printer");
        return false;
    }
    DataStorage::ProgressRangeGuard range(&progress);
    if (progress.IsCanceled())
        return false;
    const tPrintParams& P = job_.params;
    const DataPyramid& source = job_.source;
    const double dpi = P.DPI;
    if (dpi <= 0 || source.NumLevels() == 0)
        return false;
    const double f = P.Frame();
    const double scale = P.EffectiveScale();
    const double iw = scale * P.ImageWidth, ih = scale * P.ImageHeight;
    const DPoint block = P.BlockSize(DPoint(iw, ih));
    const DRect pageArea(P.PGR_x1 / dpi, P.PGR_y1 / dpi, P.PGR_x2 / dpi, P.PGR_y2 / dpi);
    const DPoint b = P.BlockPosition(pageArea, block);
    const bool background = P.BgrColor.ToQColor() != QColor(Qt::white);

    // One tile of a level, converted to the output profile; false when the
    // conversion fails (the tile is skipped).
    auto convert = [&](const DataStorage::DataPyramidLevel& level, const IRect& r) {
        PixelPlane tile(PixelPlane(level).GetPixelFormat(), QSize(r.Width(), r.Height()), source.Profile());
        tile.CopyFromLevel(level, r, QPoint(0, 0));
        command_.image = QImage();
        return DataStorage::PlaneToQImage(command_.image, job_.outputProfile, tile, false) && !command_.image.isNull();
    };

    if (P.PrintMode == 0) {
        job_.device = QSize(P.PGR_x2 - P.PGR_x1, P.PGR_y2 - P.PGR_y1);
        const int pw = job_.device.width(), ph = job_.device.height();
        if (background)
            Step(kPaintBackground);
        std::vector<IRect> copies;
        const int cols = std::max(1, P.ArrHor);
        for (int k = 0; k < P.ArrNum; ++k) {
            const int col = k % cols, row = k / cols;
            const double u = dpi * (b.x + f + col * (2 * f + P.ArrSpace + iw));
            const double v = dpi * (b.y + f + row * (ih + 2 * f + P.ArrSpace));
            IRect copy(Trunc(u), Trunc(v), Trunc(u + dpi * iw), Trunc(v + dpi * ih));
            copy.Translate(-P.PGR_x1, -P.PGR_y1);
            copies.push_back(copy);
            if (P.HasFrame) {
                IRect frame(Trunc(u - dpi * f), Trunc(v - dpi * f), Trunc(u - dpi * f + dpi * (2 * f + iw)),
                            Trunc(v - dpi * f + dpi * (ih + 2 * f)));
                frame.Translate(-P.PGR_x1, -P.PGR_y1);
                RectList ring(frame);
                ring.SubtractRect(copy);
                ring.Intersect(IRect(0, 0, pw, ph));
                if (!ring.IsEmpty()) {
                    command_.rects = ring;
                    command_.color = P.FrameColor.ToQColor();
                    Step(kPaintRects);
                }
            }
        }
        if (Trunc(dpi * iw) < 1 || Trunc(dpi * ih) < 1)
            return false;
        // The coarsest level that still has the printed size in dots one way.
        int levelIndex = 0;
        for (int i = source.NumLevels() - 1; i > 0; --i) {
            const QSize s = source.GetLevel(i).Size();
            if (s.width() >= Trunc(dpi * iw) || s.height() >= Trunc(dpi * ih)) {
                levelIndex = i;
                break;
            }
        }
        const DataStorage::DataPyramidLevel& level = source.GetLevel(levelIndex);
        const int lw = level.Size().width(), lh = level.Size().height();
        for (int ty = 0; ty < lh; ty += kTile)
            for (int tx = 0; tx < lw; tx += kTile) {
                const IRect r(tx, ty, std::min(tx + kTile, lw), std::min(ty + kTile, lh));
                if (!convert(level, r))
                    continue;
                command_.window = DRect(0, 0, lw, lh);
                command_.imagePosition = Detail::PointT<int>(tx, ty);
                for (const IRect& copy : copies) {
                    command_.viewport = DRect(copy.x1, copy.y1, copy.x2, copy.y2);
                    const double k = double(lw) / std::max(1, copy.Width());
                    command_.clip = DRect(-k * copy.x1, -k * copy.y1, k * pw, k * ph);
                    if (progress.IsCanceled())
                        return false;
                    Step(kPaintImage);
                }
            }
        return true;
    }

    const DPoint page = P.PageStep(false), step = P.PageStep(true);
    const IRect O = P.OrigPageRect;
    const int W = O.Width(), H = O.Height();
    job_.device = QSize(W, H);
    const DataStorage::DataPyramidLevel& level0 = source.GetLevel(0);
    const QSize size0 = level0.Size();
    const DPoint res = job_.imageResolution;
    auto toDevice = [&](const DRect& r) {
        DRect d(r.x1 * dpi - O.x1, r.y1 * dpi - O.y1, r.x2 * dpi - O.x1, r.y2 * dpi - O.y1);
        if (!d.IsEmpty())
            d.Intersect(DRect(1, 1, W - 1, H - 1));
        return d;
    };
    for (int r = 0; r < P.PosterRows; ++r)
        for (int c = 0; c < P.PosterCols; ++c) {
            if (r > 0 || c > 0) {
                Step(kPaintNewPage);
                if (progress.IsCanceled())
                    return false;
            }
            const tPrintParams::PosterPage g = P.PosterPageGeometry(c, r, page, step, DPoint(iw, ih), b, true);
            const DRect image = toDevice(g.image), frame = toDevice(g.frame), cut = toDevice(g.cut);

            // The part of the image on this sheet, in image inches, then pixels.
            const double sheetW = c == P.PosterCols - 1 ? page.x : step.x;
            const double sheetH = r == P.PosterRows - 1 ? page.y : step.y;
            const double x0 = c * step.x - (b.x + f - P.PGR_x1 / dpi);
            const double y0 = r * step.y - (b.y + f - P.PGR_y1 / dpi);
            DRect part = DRect(x0, y0, x0 + sheetW, y0 + sheetH);
            if (!part.IsEmpty())
                part.Intersect(DRect(0, 0, iw, ih));
            const double px = scale > 0 ? res.x / scale : 0, py = scale > 0 ? res.y / scale : 0;
            const DRect pixels(part.x1 * px, part.y1 * py, part.x2 * px, part.y2 * py);
            const IRect src = IRect(Trunc(pixels.x1), Trunc(pixels.y1), Trunc(pixels.x2) + 1, Trunc(pixels.y2) + 1)
                                  .Intersected(IRect(0, 0, size0.width(), size0.height()));

            const int dx1 = Trunc(P.PGR_x1 - O.x1 + dpi * (b.x + f - P.PGR_x1 / dpi - c * step.x));
            const int dy1 = Trunc(P.PGR_y1 - O.y1 + dpi * (b.y + f - P.PGR_y1 / dpi - r * step.y));
            const IRect whole(dx1, dy1, dx1 + Trunc(dpi * iw), dy1 + Trunc(dpi * ih));

            if (background && !image.IsEmpty()) {
                command_.rects = RectList(TruncRect(image));
                command_.color = P.BgrColor.ToQColor();
                Step(kPaintRects);
            }
            if (!part.IsEmpty() && !src.IsEmpty()) {
                command_.window = DRect(0, 0, size0.width(), size0.height());
                command_.viewport = DRect(whole.x1, whole.y1, whole.x2, whole.y2);
                command_.clip = DRect(pixels.x1, pixels.y1, pixels.Width(), pixels.Height());
                for (int ty = src.y1; ty < src.y2; ty += kTile)
                    for (int tx = src.x1; tx < src.x2; tx += kTile) {
                        const IRect t(tx, ty, std::min(tx + kTile, src.x2), std::min(ty + kTile, src.y2));
                        if (!convert(level0, t))
                            continue;
                        command_.imagePosition = Detail::PointT<int>(tx, ty);
                        if (progress.IsCanceled())
                            return false;
                        Step(kPaintImage);
                    }
            }
            if (P.HasFrame && !frame.IsEmpty()) {
                RectList ring(TruncRect(frame));
                if (!image.IsEmpty())
                    ring.SubtractRect(TruncRect(image));
                if (!ring.IsEmpty()) {
                    command_.rects = ring;
                    command_.color = P.FrameColor.ToQColor();
                    Step(kPaintRects);
                }
            }
            if (P.IsCutLines) {
                CutMarks::Build(command_.lines, frame, cut, DPoint(dpi * 0.04, dpi * 0.04));
                if (!command_.lines.empty())
                    Step(kPaintLines);
            }
            if (P.IsPageNum) {
                const double R = dpi * 0.2;
                const double below = std::min(R, cut.y2 - frame.y2 - 1);
                const double above = std::min(R, frame.y1 - cut.y1 - 1);
                const int labelSize = std::max(Trunc(below), Trunc(above));
                int o = Trunc(dpi * 0.002);
                if (o < 3)
                    o = 2;
                const QString text = QStringLiteral(" (%1; %2)").arg(c + 1).arg(r + 1);
                const DPoint at = Trunc(below) < Trunc(above)
                                      ? DPoint(frame.x1 - o, frame.y1 - (labelSize + dpi * 0.04))
                                      : DPoint(frame.x1 + o, frame.y2 + o);
                if (RenderPageLabel(command_.image, labelSize, text, DRect(), at)) {
                    command_.window = DRect(0, 0, command_.image.width(), command_.image.height());
                    command_.viewport =
                        DRect(at.x, at.y, at.x + command_.image.width(), at.y + command_.image.height());
                    command_.clip = DRect();
                    command_.imagePosition = Detail::PointT<int>(0, 0);
                    Step(kPaintImage);
                }
            }
        }
    return true;
}

QString PrintFilterCore::PrinterName() const { return printer_ ? printer_->printerName() : QString(); }

void PrintFilterCore::SignalFromWorkThread(int tag, const void* userData)
{
    const tPrintParams& P = job_.params;
    auto pageMargins = [&](const IRect& r) {
        SetMargins(r.x1 - P.PPR_x1, r.y1 - P.PPR_y1, P.PPR_x2 - r.x2, P.PPR_y2 - r.y2);
    };
    if (tag == kPrintJobBegins) {
        if (!printer_)
            return;
        if (P.PrintMode == 1)
            pageMargins(P.OrigPageRect);
        printer_->setCopyCount(copyCount_);
        if (!jobTitle_.isEmpty())
            printer_->setDocName(jobTitle_);
        if (pdfOutput_ && !pdfPartial_.isEmpty())
            printer_->setOutputFileName(pdfPartial_);
        if (painter_.begin(printer_.get())) {
            painter_.setPen(Qt::NoPen);
            painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        } else {
            qCWarning(lcPrint, "failed to open a file");
            Progress().SetCanceled(true);
        }
        return;
    }
    if (tag == kPrintJobDone || tag == kPrintJobFailed) {
        const bool painted = painter_.isActive();
        if (painted)
            painter_.end();
        // The spooler's refusal shows as the printer's error state.
        if (tag == kPrintJobDone && printer_ && !pdfOutput_ && printer_->printerState() == QPrinter::Error)
            tag = kPrintJobFailed;
        if (printer_ && P.PrintMode == 1)
            pageMargins(P.PageRect());
        if (pdfOutput_ && !pdfPartial_.isEmpty())
            tag = FinishPdfFile(tag == kPrintJobDone, painted) ? tag : kPrintJobFailed;
        lastJobEnd_ = tag;
        SetJobBusy(false);
        StopPrintAnimation();
        // A job the user stopped once it was under way is no failure; one
        // that could not open its printer or file (cancelled for that) is.
        const bool stopped = painted && Progress().IsCanceled();
        if (tag == kPrintJobDone)
            emit EndPrinting();
        else if (!stopped)
            emit PrintingFailed();
        return;
    }
    if (tag != kPrintPaintStep || !userData || !painter_.isActive())
        return;
    const PrintPaintStep kind = *static_cast<const PrintPaintStep*>(userData);
    const QRect identity(0, 0, job_.device.width(), job_.device.height());
    switch (kind) {
    case kPaintImage: {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(Qt::NoBrush);
        const DRect& w = command_.window;
        const DRect& v = command_.viewport;
        painter_.setWindow(QRect(int(w.x1), int(w.y1), int(w.x2 - w.x1), int(w.y2 - w.y1)));
        painter_.setViewport(QRect(int(v.x1), int(v.y1), int(v.x2 - v.x1), int(v.y2 - v.y1)));
        const DRect& c = command_.clip;
        if (c.x2 > 0 && c.y2 > 0)
            painter_.setClipRect(QRectF(c.x1, c.y1, c.x2, c.y2), Qt::ReplaceClip);
        else
            painter_.setClipping(false);
        painter_.drawImage(QPoint(command_.imagePosition.x, command_.imagePosition.y), command_.image);
        break;
    }
    case kPaintRects:
        painter_.setWindow(identity);
        painter_.setViewport(identity);
        painter_.setClipping(false);
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(Qt::NoBrush);
        for (const IRect& r : command_.rects)
            painter_.fillRect(QRect(r.x1, r.y1, r.Width(), r.Height()), command_.color);
        break;
    case kPaintBackground:
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(Qt::NoBrush);
        painter_.fillRect(painter_.viewport(), P.BgrColor.ToQColor());
        break;
    case kPaintLines:
        painter_.setWindow(identity);
        painter_.setViewport(identity);
        painter_.setClipping(false);
        painter_.setPen(QPen());
        painter_.setBrush(Qt::NoBrush);
        for (size_t i = 0; i + 1 < command_.lines.size(); i += 2)
            painter_.drawLine(int(command_.lines[i].x), int(command_.lines[i].y), int(command_.lines[i + 1].x),
                              int(command_.lines[i + 1].y));
        break;
    case kPaintNewPage:
        if (!printer_->newPage())
            Progress().SetCanceled(true);
        break;
    default: break;
    }
}

} // namespace Zorpa
