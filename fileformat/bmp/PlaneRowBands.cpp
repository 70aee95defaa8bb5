// Row bands into a pixel plane: see PlaneRowBands.h.
#include "fileformat/bmp/PlaneRowBands.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PlaneTransfer.h"
#include "fileformat/io/PlaneBands.h"

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {
constexpr int kTileRows = 64; // the planes' tile side
}

PlaneRowBands::PlaneRowBands(DataStorage::PixelPlane& plane, const DataStorage::PixelFormat& format, int width,
                             int tileRows, bool commitAhead)
    : m_plane(plane), m_format(format), m_width(std::max(width, 0))
{
    m_rowBytes = int64_t(m_width) * std::max(format.PixelSize(), 0);
    // No band taller than the plane (rounded up to whole tile rows).
    const int64_t planeTileRows = std::max<int64_t>((int64_t(plane.Height()) + kTileRows - 1) / kTileRows, 1);
    m_bandRows = int(std::clamp<int64_t>(tileRows, 1, planeTileRows)) * kTileRows;
    m_buffer.resize(size_t(m_rowBytes) * size_t(m_bandRows));
    // Up to four 8-bit samples per pixel, the plane's channels of the same
    // size: the band transfer's one-pass road applies.
    bool bytes = format.Count() >= 1 && format.Count() <= 4 && m_width == plane.Width();
    for (int i = 0; bytes && i < format.Count(); ++i)
        bytes = format.Id(i) != 0 && format.Type(i) == DataStorage::kChannelU8 && format.Offset(i) == i;
    if (bytes && format.PixelSize() == format.Count())
        for (int i = 0; i < format.Count(); ++i)
            m_ids.push_back(format.Id(i));
    // The band transfer writes each tile of a band once: fresh blocks of
    // one size, which is what the commits ahead provide.
    if (commitAhead && !m_ids.empty()) {
        m_ahead = std::make_unique<DataStorage::TileBlocksAhead>(size_t(DataStorage::DataChannel::kTileElements));
        m_bandsLeft = int((int64_t(std::max(plane.Height(), 0)) + m_bandRows - 1) / m_bandRows);
    }
}

PlaneRowBands::~PlaneRowBands() = default;

void PlaneRowBands::CommitAhead()
{
    constexpr int kAheadBands = 8;
    if (m_bandsLeft <= 0)
        return;
    const size_t tilesAcross = size_t((m_width + kTileRows - 1) / kTileRows);
    const size_t bandTiles = tilesAcross * m_ids.size() * size_t(m_bandRows / kTileRows);
    m_ahead->Ensure(size_t(std::min(kAheadBands, m_bandsLeft)) * bandTiles *
                    size_t(DataStorage::DataChannel::kTileElements));
    --m_bandsLeft;
}

uint8_t* PlaneRowBands::Row(int y)
{
    const int band = y >= 0 ? y / m_bandRows * m_bandRows : -((-y + m_bandRows - 1) / m_bandRows) * m_bandRows;
    const bool running = m_hi > m_lo;
    const bool extends = band == m_band && (y == m_hi || y == m_lo - 1 || (y >= m_lo && y < m_hi));
    if (running && !extends)
        Flush();
    if (m_hi <= m_lo) {
        if (m_ahead)
            CommitAhead();
        m_band = band;
        m_lo = y;
        m_hi = y + 1;
    } else if (y == m_hi) {
        ++m_hi;
    } else if (y == m_lo - 1) {
        --m_lo;
    }
    return m_buffer.data() + size_t(y - m_band) * size_t(m_rowBytes);
}

void PlaneRowBands::Drop(int y)
{
    if (m_hi <= m_lo)
        return;
    if (y == m_hi - 1)
        --m_hi;
    else if (y == m_lo)
        ++m_lo;
}

void PlaneRowBands::Flush()
{
    if (m_hi > m_lo && m_rowBytes > 0) {
        const uint8_t* rows = m_buffer.data() + size_t(m_lo - m_band) * size_t(m_rowBytes);
        if (m_ids.empty()) {
            DataStorage::setPlaneData(m_plane, Zorpa::Detail::RectT<int>(0, m_lo, m_width, m_hi), rows,
                                      unsigned(m_rowBytes), m_format);
        } else {
            // 8-bit samples: tile row by tile row through the band transfer,
            // which takes the general road itself where it cannot go its own.
            for (int y = m_lo; y < m_hi;) {
                const int next = std::min(m_hi, (y / kTileRows + 1) * kTileRows);
                BandToPlane(m_plane, m_ids.data(), int(m_ids.size()), y, next - y,
                            rows + size_t(y - m_lo) * size_t(m_rowBytes), size_t(m_rowBytes));
                y = next;
            }
        }
    }
    m_lo = m_hi = 0;
}

} // namespace Zorpa::Document::FileFormat
