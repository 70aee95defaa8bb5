// PAM output in bands: see PamBandWriter.h.
#include "PamBandWriter.h"

#include "PamTestFormat.h"

#include "core/JobsPool.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/io/PlaneBands.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ImgProbe {

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

constexpr int kTileRows = 64;           // the planes' tile side
constexpr int64_t kBandBytes = 8 << 20; // about this much per band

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
    std::vector<uint8_t> band(size_t(rowBytes) * size_t(bandRows));
    for (int y = 0; y < h; y += bandRows) {
        const int rows = std::min(bandRows, h - y);
        if (!wide && depth <= 4) {
            // 8-bit samples: the band transfer, one tile row per job.
            const uint32_t tiles = uint32_t((rows + kTileRows - 1) / kTileRows);
            Zorpa::JobsPool::ParallelFor(0, tiles, [&](uint32_t a, uint32_t b) {
                for (uint32_t t = a; t < b; ++t) {
                    const int y0 = y + int(t) * kTileRows;
                    const int n = std::min(kTileRows, h - y0);
                    PlaneToBand(plane, ids.data(), depth, y0, n, band.data() + size_t(t) * kTileRows * size_t(rowBytes),
                                size_t(rowBytes));
                }
            });
        } else {
            Zorpa::DataStorage::getPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, w, y + rows), band.data(),
                                             unsigned(rowBytes), format);
        }
        const int64_t bytes = rowBytes * rows;
        if (wide)
            SwapToBigEndian(band.data(), size_t(bytes / 2));
        if (device->write(reinterpret_cast<const char*>(band.data()), bytes) != bytes)
            return writeFailed();
    }
    return true;
}

} // namespace ImgProbe
