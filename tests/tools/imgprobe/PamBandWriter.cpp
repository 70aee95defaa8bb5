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
#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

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

bool WritePamBands(const PixelPlane& plane, QIODevice* device, bool withAlpha, QString* error)
{
    const uint32_t model = plane.GetChannelMask(Zorpa::DataStorage::kColorChannelsMask);
    const bool alpha = withAlpha && plane.HasChannel(13);
    std::vector<int> ids;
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
    const int planeType = plane.GetCommonType();
    if (ids.empty() || planeType == 0) // palette, Lab, mixed types: the test format decides
        return Testing::WritePam(plane, device, withAlpha, error);
    if (alpha) {
        ids.push_back(13);
        tuple += "_ALPHA";
    }

    // 8-bit planes as 8-bit samples, everything else as 16-bit through the
    // storage's own conversion, as the test format writes them.
    const bool wide = planeType != kType8;
    const int w = plane.Width(), h = plane.Height(), depth = int(ids.size());
    const QByteArray header = "P7\nWIDTH " + QByteArray::number(w) + "\nHEIGHT " + QByteArray::number(h) + "\nDEPTH " +
                              QByteArray::number(depth) + "\nMAXVAL " + QByteArray::number(wide ? 65535 : 255) +
                              "\nTUPLTYPE " + tuple + "\nENDHDR\n";
    auto writeFailed = [error] {
        if (error)
            *error = QCoreApplication::translate("FileFormat", "Write error!");
        return false;
    };
    if (device->write(header) != header.size())
        return writeFailed();

    const PixelFormat format(ids, wide ? kType16 : kType8);
    const int64_t rowBytes = int64_t(w) * depth * (wide ? 2 : 1);
    if (rowBytes <= 0 || h <= 0)
        return true;
    const int64_t tileRows =
        std::clamp<int64_t>(kBandBytes / (rowBytes * kTileRows), 1, (h + kTileRows - 1) / kTileRows);
    const int bandRows = int(tileRows) * kTileRows;
    const int bandCount = (h + bandRows - 1) / bandRows;
    // A ring of bands: while one is written, the following ones are filled
    // on the pool, each as a job of its own.
    const int inFlight = std::min(kBandsInFlight, bandCount);
    // Left uninitialised: every byte written is filled first, and zeroing
    // (then copying) fresh bands on this thread would fault their pages in
    // before the fills could run.
    std::vector<std::unique_ptr<uint8_t[]>> bands(static_cast<size_t>(inFlight));
    for (std::unique_ptr<uint8_t[]>& band : bands)
        band.reset(new uint8_t[size_t(rowBytes) * size_t(bandRows)]);
    auto fill = [&plane, &ids, &format, w, h, wide, planeType, depth, rowBytes, bandRows](uint8_t* band, int y) {
        const int rows = std::min(bandRows, h - y);
        if (!wide && depth <= 4) {
            // 8-bit samples: the band transfer, a tile row at a time.
            for (int y0 = y; y0 < y + rows; y0 += kTileRows)
                PlaneToBand(plane, ids.data(), depth, y0, std::min(kTileRows, h - y0),
                            band + size_t(y0 - y) * size_t(rowBytes), size_t(rowBytes));
        } else if (planeType == kType16 && depth <= 4) {
            // 16-bit samples: the band transfer, big-endian on the way.
            for (int y0 = y; y0 < y + rows; y0 += kTileRows)
                PlaneToBand16(plane, ids.data(), depth, y0, std::min(kTileRows, h - y0),
                              band + size_t(y0 - y) * size_t(rowBytes), size_t(rowBytes), true);
        } else {
            Zorpa::DataStorage::getPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, w, y + rows), band,
                                             unsigned(rowBytes), format);
            if (wide)
                SwapToBigEndian(band, size_t(rowBytes * rows / 2));
        }
    };
    if (bandCount == 1) {
        // Nothing to overlap: the one band is filled here, without the pool.
        fill(bands[0].get(), 0);
        if (device->write(reinterpret_cast<const char*>(bands[0].get()), rowBytes * h) != rowBytes * h)
            return writeFailed();
        return true;
    }
    // Waited for before the bands go, on every exit.
    const std::unique_ptr<Zorpa::PendingJob[]> filling(new Zorpa::PendingJob[size_t(inFlight)]);
    auto startFill = [&](int index) {
        uint8_t* band = bands[size_t(index % inFlight)].get();
        const int y = index * bandRows;
        filling[size_t(index % inFlight)].Start([&fill, band, y] { fill(band, y); });
    };
    for (int i = 0; i < inFlight; ++i)
        startFill(i);
    for (int i = 0; i < bandCount; ++i) {
        const size_t slot = size_t(i % inFlight);
        filling[slot].Finish();
        const int64_t bytes = rowBytes * std::min(bandRows, h - i * bandRows);
        if (device->write(reinterpret_cast<const char*>(bands[slot].get()), bytes) != bytes)
            return writeFailed();
        if (i + inFlight < bandCount)
            startFill(i + inFlight);
    }
    return true;
}

} // namespace ImgProbe
