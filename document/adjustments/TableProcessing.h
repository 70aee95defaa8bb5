// The per-channel table frame of Levels and Curves: one two-argument
// operation per processed channel, run by the two-argument driver over the
// region's rectangles of that channel, tile rows spread over the job pool.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/UpdateRegion.h"
#include "datastorage/kernels/Processing.h"
#include "document/adjustments/ByteTableRows.h"

#include <map>
#include <vector>

namespace Zorpa::Document::AdjustDetail {

// Out of place, the channels of the region's mask without an operation are
// copied first; then the operations (by channel id) map the source channels
// into the destination channels of their ids, the colour channels (ids 1 to
// 12) in one walk over the tile rows, each extra channel in its own.
// Channels either plane lacks are skipped.
void RunChannelOps(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                   const DataStorage::UpdateRegion& region, DataStorage::ProgressData* progress,
                   const std::map<int, DataStorage::ProcessingPtr>& ops);

// One operation and the channel pair it maps.
struct ChannelOp
{
    DataStorage::BaseDataProcessing* op;
    DataStorage::DataChannel* out;
    const DataStorage::DataChannel* in;
};

// Every operation over its channel pair and the same rectangle list in one
// walk: the rectangles' tile rows are spread over the job pool and each
// row runs every operation in list order. A progress stage per rectangle
// with one step per tile; the cancel flag is tested between rows.
void RunChannelOps(const std::vector<ChannelOp>& ops, const DataStorage::RectList& rects,
                   DataStorage::ProgressData* progress);

// One operation over one channel pair and a rectangle list.
void RunChannelOp(DataStorage::BaseDataProcessing& op, DataStorage::DataChannel& out,
                  const DataStorage::DataChannel& in, const DataStorage::RectList& rects,
                  DataStorage::ProgressData* progress);

// The operation that replaces each sample by lookup(sample) of a table
// object: Table::Lookup(T) const. An 8-bit table is read into the object
// once (and into the shuffle form of the AVX2 rows); one that maps every
// sample to itself leaves the pieces alone (in place) or shares the source's
// tiles.
template <class T, class Table>
class TableProcessing : public DataStorage::BaseDataProcessing
{
public:
    explicit TableProcessing(const Table& t) : m_table(t)
    {
        if constexpr (sizeof(T) == 1) {
            for (int v = 0; v < 256; ++v) {
                m_direct[v] = m_table.Lookup(T(v));
                m_identity = m_identity && m_direct[v] == T(v);
            }
            PrepareByteTableLanes(m_direct, m_lanes);
            m_avx2 = DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2;
        } else {
            m_identity = false;
        }
    }
    int GetArgType(int i) const override { return DataStorage::ArgTypeOf<T, T>(i); }
    bool IsNoOp() const override { return m_identity; }
    bool StoresWholePiece() const override { return true; }
    int ClassifyUniform(const void* u1) override
    {
        if (m_identity)
            return 1;
        return u1 ? DataStorage::kClassifyOneValue : DataStorage::kClassifyCompute;
    }
    void ProcessTile(void* dst, const void* s1, DataStorage::PieceSize size, int) override
    {
        T* d = static_cast<T*>(dst);
        const T* s = static_cast<const T*>(s1);
        if constexpr (sizeof(T) == 1) {
            for (int y = 0; y < size.rows; ++y, d += 64, s += 64) {
                if (m_avx2)
                    MapBytesAvx2(m_lanes, m_direct, s, d, size_t(size.width));
                else
                    MapBytesScalar(m_direct, s, d, size_t(size.width));
            }
        } else {
            for (int y = 0; y < size.rows; ++y, d += 64, s += 64)
                for (int x = 0; x < size.width; ++x)
                    d[x] = m_table.Lookup(s[x]);
        }
    }

private:
    const Table& m_table;
    bool m_identity = true;
    bool m_avx2 = false;
    ByteTableLanes m_lanes;
    uint8_t m_direct[256] = {};
};

} // namespace Zorpa::Document::AdjustDetail
