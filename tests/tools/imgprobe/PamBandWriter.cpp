// PAM output in bands: see PamBandWriter.h.
#include "PamBandWriter.h"

#include "PamTestFormat.h"

#include "core/JobsPool.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/io/PlaneBands.h"
#include "fileformat/io/PlaneBands16.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileDevice>
#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace ImgProbe {

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

constexpr int kTileRows = 64; // the planes' tile side
// About this much per band, and this many bands at once: the bands are
// fresh memory whose first touch (a page fault per 4 KiB) costs more than
// the conversion once they grow past a few tile rows. With the writes to a
// pipe or /dev/null costing next to nothing, the fills are the whole of the
// write: eight at once take a 24 MP picture in about half the time three
// took.
constexpr int64_t kBandBytes = 2 << 20;
constexpr int kBandsInFlight = 8;

void SwapToBigEndian(uint8_t* bytes, size_t samples)
{
    for (size_t i = 0; i < samples; ++i) {
        uint16_t v;
        std::memcpy(&v, bytes + 2 * i, 2);
        v = uint16_t((v >> 8) | (v << 8));
        std::memcpy(bytes + 2 * i, &v, 2);
    }
}

} // namespace

// The band layout of a plane's PAM: which channels, how many bytes a row,
// and how a band of rows is filled from the tiles.
struct PamBandWriter::Layout
{
    std::vector<int> ids;
    QByteArray header;
    PixelFormat format{std::vector<int>{}, kType8};
    uint32_t mask = 0;
    int planeType = 0;
    bool wide = false;
    int w = 0, h = 0, depth = 0;
    int64_t rowBytes = 0;

    // False for planes the band path does not cover (palette, Lab, mixed
    // channel types).
    bool Make(const PixelPlane& plane, bool withAlpha)
    {
        const uint32_t model = plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask);
        const bool alpha = withAlpha && plane.HasChannel(13);
        QByteArray tuple;
        if (model == uint32_t(kSetGray)) {
            ids = {1};
            tuple = "GRAYSCALE";
        } else if (model == uint32_t(kSetRGB)) {
            ids = {2, 3, 4};
            tuple = "RGB";
        } else if (model == uint32_t(kSetCMYK)) {
            ids = {5, 6, 7, 8};
            tuple = "CMYK";
        }
        planeType = plane.GetCommonType();
        if (ids.empty() || planeType == 0)
            return false;
        if (alpha) {
            ids.push_back(13);
            tuple += "_ALPHA";
        }
        mask = plane.GetChannelMask(Zorpa::DataStorage::kAllChannelsMask);
        // 8-bit planes as 8-bit samples, everything else as 16-bit through
        // the storage's own conversion, as the test format writes them.
        wide = planeType != kType8;
        w = plane.Width();
        h = plane.Height();
        depth = int(ids.size());
        header = "P7\nWIDTH " + QByteArray::number(w) + "\nHEIGHT " + QByteArray::number(h) + "\nDEPTH " +
                 QByteArray::number(depth) + "\nMAXVAL " + QByteArray::number(wide ? 65535 : 255) + "\nTUPLTYPE " +
                 tuple + "\nENDHDR\n";
        format = PixelFormat(ids, wide ? kType16 : kType8);
        rowBytes = int64_t(w) * depth * (wide ? 2 : 1);
        return true;
    }

    // The same channels, sample type and size.
    bool Fits(const PixelPlane& plane) const
    {
        return plane.Width() == w && plane.Height() == h && plane.GetCommonType() == planeType &&
               plane.GetChannelMask(Zorpa::DataStorage::kAllChannelsMask) == mask;
    }

    // Rows [y, y + rows) into band, rowBytes apart.
    void Fill(const PixelPlane& plane, uint8_t* band, int y, int rows) const
    {
        if (!wide && depth <= Detail::kMaxBandComponents) {
            // 8-bit samples: the band transfer, a tile row at a time.
            for (int y0 = y; y0 < y + rows; y0 += kTileRows)
                PlaneToBand(plane, ids.data(), depth, y0, std::min(kTileRows, y + rows - y0),
                            band + size_t(y0 - y) * size_t(rowBytes), size_t(rowBytes));
        } else if (planeType == kType16 && depth <= 4) {
            // 16-bit samples: the band transfer, big-endian on the way.
            for (int y0 = y; y0 < y + rows; y0 += kTileRows)
                PlaneToBand16(plane, ids.data(), depth, y0, std::min(kTileRows, y + rows - y0),
                              band + size_t(y0 - y) * size_t(rowBytes), size_t(rowBytes), true);
        } else {
            Zorpa::DataStorage::getPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, w, y + rows), band,
                                             unsigned(rowBytes), format);
            if (wide)
                SwapToBigEndian(band, size_t(rowBytes * rows / 2));
        }
    }
};

namespace {

bool WriteFailed(QString* error)
{
    if (error)
        *error = QCoreApplication::translate("FileFormat", "Write error!");
    return false;
}

// Rows [first, h) of the plane in bands: while one is written, the
// following ones are filled on the pool.
bool WriteBandsFrom(const PamBandWriter::Layout& layout, const PixelPlane& plane, QIODevice* device, int first,
                    QString* error)
{
    const int64_t rowBytes = layout.rowBytes;
    const int h = layout.h;
    if (rowBytes <= 0 || first >= h)
        return true;
    const int rowsLeft = h - first;
    const int64_t tileRows =
        std::clamp<int64_t>(kBandBytes / (rowBytes * kTileRows), 1, (rowsLeft + kTileRows - 1) / kTileRows);
    const int bandRows = int(tileRows) * kTileRows;
    const int bandCount = (rowsLeft + bandRows - 1) / bandRows;
    const int inFlight = std::min(kBandsInFlight, bandCount);
    // Left uninitialised: every byte written is filled first, and zeroing
    // (then copying) fresh bands on this thread would fault their pages in
    // before the fills could run.
    std::vector<std::unique_ptr<uint8_t[]>> bands(static_cast<size_t>(inFlight));
    for (std::unique_ptr<uint8_t[]>& band : bands)
        band.reset(new uint8_t[size_t(rowBytes) * size_t(bandRows)]);
    auto fill = [&layout, &plane, h, bandRows](uint8_t* band, int y) {
        layout.Fill(plane, band, y, std::min(bandRows, h - y));
    };
    if (bandCount == 1) {
        // Nothing to overlap: the one band is filled here, without the pool.
        fill(bands[0].get(), first);
        const int64_t bytes = rowBytes * rowsLeft;
        if (device->write(reinterpret_cast<const char*>(bands[0].get()), bytes) != bytes)
            return WriteFailed(error);
        return true;
    }
    // Waited for before the bands go, on every exit.
    const std::unique_ptr<Zorpa::PendingJob[]> filling(new Zorpa::PendingJob[size_t(inFlight)]);
    auto startFill = [&](int index) {
        uint8_t* band = bands[size_t(index % inFlight)].get();
        const int y = first + index * bandRows;
        filling[size_t(index % inFlight)].Start([&fill, band, y] { fill(band, y); });
    };
    for (int i = 0; i < inFlight; ++i)
        startFill(i);
    for (int i = 0; i < bandCount; ++i) {
        const size_t slot = size_t(i % inFlight);
        filling[slot].Finish();
        const int64_t bytes = rowBytes * std::min(bandRows, h - first - i * bandRows);
        if (device->write(reinterpret_cast<const char*>(bands[slot].get()), bytes) != bytes)
            return WriteFailed(error);
        if (i + inFlight < bandCount)
            startFill(i + inFlight);
    }
    return true;
}

} // namespace

bool PamBandsCover(const PixelPlane& plane, bool withAlpha)
{
    PamBandWriter::Layout layout;
    return layout.Make(plane, withAlpha);
}

bool WritePamBands(const PixelPlane& plane, QIODevice* device, bool withAlpha, QString* error)
{
    PamBandWriter::Layout layout;
    if (!layout.Make(plane, withAlpha)) // palette, Lab, mixed types: the test format decides
        return Testing::WritePam(plane, device, withAlpha, error);
    if (device->write(layout.header) != layout.header.size())
        return WriteFailed(error);
    return WriteBandsFrom(layout, plane, device, 0, error);
}

// ------------------------------------------------------------ while loading

PamBandWriter::PamBandWriter(QFileDevice* device, bool withAlpha)
    : m_device(device), m_withAlpha(withAlpha), m_layout(new Layout)
{}

PamBandWriter::~PamBandWriter() { PlaneLeft(); }

bool PamBandWriter::OpenDevice()
{
    if (m_device->isOpen())
        return true;
    if (m_device->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_opened = true;
        return true;
    }
    m_error = m_device->errorString();
    return false;
}

void PamBandWriter::RowsFinal(const PixelPlane& plane, int rows)
{
    if (!m_streaming) {
        // The first rows: the layout, the device and the header, then the
        // writing thread. A plane the bands do not cover, or a device that
        // fails, waits for the end of the load, and so does a picture whose
        // first report is the whole of it (a small one: no thread to start).
        if (m_started || !m_error.isEmpty())
            return;
        m_started = true;
        if (rows >= plane.Height())
            return;
        if (!m_layout->Make(plane, m_withAlpha) || m_layout->rowBytes <= 0)
            return;
        if (!OpenDevice())
            return;
        if (m_device->write(m_layout->header) != m_layout->header.size()) {
            WriteFailed(&m_error);
            return;
        }
        m_headerWritten = true;
        m_band.reset(new uint8_t[size_t(m_layout->rowBytes) * kTileRows]);
        m_plane = &plane;
        m_rows = rows;
        m_streaming = true;
        m_thread = std::thread([this] { WriteRows(); });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rows = rows;
    }
    m_wake.notify_one();
}

void PamBandWriter::WriteRows()
{
#if defined(__linux__)
    // This thread is woken by the decoder once a tile row, and on a busy
    // machine the kernel wakes it on the decoder's processor, where an
    // ordinary thread takes the processor from the decoder at once (some 60
    // times in a 6000 x 4000 decode at load 50, each costing the decoder up
    // to a few milliseconds). A batch thread waits for its turn instead; it
    // keeps its share of processor time. Failing leaves it as it was.
    sched_param batch{};
    sched_setscheduler(0, SCHED_BATCH, &batch);
#endif
    // One tile row at a time into one band, reused: the rows arrive at the
    // decoder's pace, which one thread's fills keep up with.
    const Layout& layout = *m_layout;
    uint8_t* band = m_band.get();
    int y = 0;
    while (y < layout.h) {
        const int end = std::min(layout.h, y + kTileRows);
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_rows >= end || m_leaving; });
            if (m_leaving)
                break; // the rest is written after the load, in bands filled side by side
        }
        layout.Fill(*m_plane, band, y, end - y);
        const int64_t bytes = layout.rowBytes * (end - y);
        if (m_device->write(reinterpret_cast<const char*>(band), bytes) != bytes) {
            WriteFailed(&m_error);
            break;
        }
        y = end;
    }
    m_written = y;
}

void PamBandWriter::PlaneLeft()
{
    if (!m_streaming)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_leaving = true;
    }
    m_wake.notify_one();
    m_thread.join();
    m_streaming = false;
    m_plane = nullptr;
}

bool PamBandWriter::Finish(const PixelPlane& plane, QString* error)
{
    PlaneLeft();
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!m_error.isEmpty())
        return fail(m_error);
    if (!m_headerWritten) {
        if (!OpenDevice())
            return fail(m_error);
        return WritePamBands(plane, m_device, m_withAlpha, error);
    }
    // The loaded plane holds the rows written meanwhile; a reader that
    // handed over another picture than it loaded is a fault of the reader.
    if (!m_layout->Fits(plane))
        return fail(QStringLiteral("the loaded picture is not the one its rows were written from"));
    // The rows reported last (the bands the reader moved at its end): here,
    // through the band the thread used, whose pages are in already.
    const Layout& layout = *m_layout;
    for (int y = m_written; y < layout.h; y += kTileRows) {
        const int rows = std::min(kTileRows, layout.h - y);
        layout.Fill(plane, m_band.get(), y, rows);
        const int64_t bytes = layout.rowBytes * rows;
        if (m_device->write(reinterpret_cast<const char*>(m_band.get()), bytes) != bytes)
            return WriteFailed(error);
    }
    return true;
}

} // namespace ImgProbe
