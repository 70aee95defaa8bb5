// Helpers of the SVG tests: see SvgTestSupport.h.
#include "SvgTestSupport.h"

#include "datastorage/ImageHelpers.h"
#include "datastorage/PlaneTransfer.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "fileformat/svg/FileFormatSVG.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace SvgTest {

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

// Turns SVG text into a document, a document into a flat image or back into SVG text, and SVG text
// into the picture rsvg-convert draws, so that tests can compare the results. Reading, compositing
// and saving stay in memory, each with its own reader or workspace, while the external tool works
// on files in the caller's directory. PixelsApart and VisiblePixels then reduce pictures to a
// count or to bytes that can be compared.
DocumentPtr ReadSvgText(const QByteArray& text, QString* error)
{
    // QBuffer wants a pointer to an array it may change, so the constant argument is copied first.
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileFormatSVG format;
    LoadedDocumentList docs;
    // A load that succeeds but delivers no document counts as a failure too, which keeps front()
    // below valid.
    if (!format.LoadData(&buffer, docs, nullptr) || docs.empty()) {
        if (error)
            *error = format.GetLastError();
        return DocumentPtr();
    }
    return docs.front().document;
}

QImage CompositeOf(const DocumentPtr& doc)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QString()}}, -1, QString(), false);
    const DataStorage::PixelPlane& plane = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    QImage image;
    DataStorage::PlaneToQImage(image, CMM::cProfile::ptr_t(), plane, true);
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Colour under zero alpha cannot be seen but would count as a difference: 0x00ff8000 against 0
    // is 255 levels apart in red. Such pixels all become 0.
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) == 0)
                row[x] = 0;
    }
    return image;
}

// The device and the layers, with the composite, are put into the options before PrepareSave and
// Save. A failed save is recorded as a test failure, yet the bytes written so far are still
// returned.
QByteArray SaveSvg(const DocumentPtr& doc)
{
    FileFormatSVG format;
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QString()}}, -1, QString(), false);
    const DataStorage::PixelPlane& plane = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, doc->Size(), 0, 0, QString());
    options->OutputDevice = &out;
    DocumentStateList states;
    states.entries.push_back({doc});
    format.AttachLayers(options, states, plane);
    format.PrepareSave(options);
    EXPECT_TRUE(format.Save(options, nullptr)) << format.GetLastError().toStdString();
    return bytes;
}

QImage RsvgDrawing(const QByteArray& text, const QString& dir)
{
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    // A fatal assertion is only possible in a function returning void, so a missing tool is
    // recorded here and ends in a null image below.
    EXPECT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    const QString path = QDir(dir).filePath("drawn.svg"), png = QDir(dir).filePath("drawn.png");
    QFile f(path);
    if (rsvg.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return QImage();
    f.close();
    // The file names are the same on each call; without this, a failed run would hand back the
    // previous call's picture.
    QFile::remove(png);
    const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(rsvg, {"-o", png, path});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

// Walks the size of the first image, so the second must be at least as large. A pixel counts once,
// by its worst channel, and only above the tolerance: with 2, levels 10 and 12 agree, 10 and 13 do
// not.
int PixelsApart(const QImage& a, const QImage& b, int tolerance)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            n += d > tolerance ? 1 : 0;
        }
    return n;
}

std::vector<uint8_t> VisiblePixels(const DataStorage::PixelPlane& plane)
{
    const uint32_t mask = plane.GetChannelMask();
    const DataStorage::PixelFormat f = DataStorage::PixelFormat::FromMask(mask, plane.GetCommonType());
    // Bytes a pixel: the channels' elements (a picture of 16 bits a channel
    // makes the document 16-bit).
    const int element = DataStorage::ChannelElementSize(plane.GetCommonType());
    const int n = __builtin_popcount(mask) * element;
    std::vector<uint8_t> out(size_t(plane.Width()) * size_t(plane.Height()) * size_t(n));
    DataStorage::getPlaneData(plane, plane.Bounds(), out.data(), unsigned(plane.Width() * n), f);
    if (!(mask & DataStorage::kAlphaMask) || n == 0)
        return out;
    // The mask bits below alpha tell how many channels come before it in a pixel. With three below
    // and two-byte elements alpha starts at byte 6, with none below at byte 0.
    const int alphaAt = __builtin_popcount(mask & (DataStorage::kAlphaMask - 1)) * element;
    for (size_t at = 0; at < out.size(); at += size_t(n)) {
        // Each byte of the alpha element must be zero: a 16-bit alpha of 0x0100 has one zero byte
        // but is not clear.
        bool clear = true;
        for (int k = 0; k < element; ++k)
            clear = clear && out[at + size_t(alphaAt + k)] == 0;
        if (clear)
            std::fill(out.begin() + ptrdiff_t(at), out.begin() + ptrdiff_t(at) + n, uint8_t(0));
    }
    return out;
}

} // namespace SvgTest
