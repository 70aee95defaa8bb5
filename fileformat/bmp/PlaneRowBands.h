// Collects the rows a reader decodes one at a time into bands of whole tile
// rows and stores each band into the plane with one transfer. Storing every
// row by itself opens, fills and re-checks each 64 x 64 tile sixty-four
// times; one transfer per band touches each tile once. Rows of 8-bit
// samples go through the shared band transfer (io/PlaneBands.h: one pass over the
// band per tile, in any channel order, so that stored blue-green-red rows
// need no reordering).
//
// With commitAhead (a fresh plane whose every row comes once), the tile
// memory of the next few bands is committed on the job pool as the rows
// arrive, so that the stores on the reading thread find it ready instead of
// faulting its pages in themselves.
//
// Rows may come top-down or bottom-up. A run of adjacent rows inside one
// band is stored when the next row leaves the run (another band, or a gap
// such as the run-length reader's skipped rows, which keep what the plane
// held), and on Flush(). Rows never handed out are not written.
#pragma once

#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/TileBlocksAhead.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat {

class PlaneRowBands
{
public:
    // Rows of `width` pixels laid out by format, bands of tileRows tile rows.
    // One tile row is the default: taller bands let the transfer fill
    // several tile rows at once, but the threads then mostly wait for each
    // other's fresh tile memory, so the whole read takes no less time and
    // more processor time (measured on 6000 x 4000 files).
    PlaneRowBands(DataStorage::PixelPlane& plane, const DataStorage::PixelFormat& format, int width, int tileRows = 1,
                  bool commitAhead = false);
    ~PlaneRowBands();
    PlaneRowBands(const PlaneRowBands&) = delete;
    PlaneRowBands& operator=(const PlaneRowBands&) = delete;

    // The buffer of row y (width pixels) to fill before the next call. Rows
    // outside the plane are refused by the transfer when they are stored.
    uint8_t* Row(int y);
    // Forgets row y when it is an end of the collected run (a row whose
    // conversion failed half-way), so that Flush() does not store it.
    void Drop(int y);
    // Stores the rows collected so far.
    void Flush();

    int BandRows() const { return m_bandRows; }

private:
    // The tiles of the next few bands, asked for as each band starts (so
    // that a header claiming a tall picture in front of short data commits
    // little).
    void CommitAhead();

    DataStorage::PixelPlane& m_plane;
    DataStorage::PixelFormat m_format;
    int m_width;
    int64_t m_rowBytes;
    int m_bandRows;
    std::vector<uint8_t> m_buffer;
    std::vector<int> m_ids; // the channels of 8-bit rows, else empty
    int m_band = 0;         // first plane row of the band in the buffer
    int m_lo = 0;           // the run of collected rows, [m_lo, m_hi)
    int m_hi = 0;
    std::unique_ptr<DataStorage::TileBlocksAhead> m_ahead;
    int m_bandsLeft = 0; // bands not yet started
};

} // namespace Zorpa::Document::FileFormat
