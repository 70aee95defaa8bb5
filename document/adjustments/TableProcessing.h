// The per-channel table frame of Levels and Curves: one two-argument
// operation per processed channel, run by the two-argument driver over the
// region's rectangles of that channel, tile rows spread over the job pool.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/UpdateRegion.h"
#include "datastorage/kernels/Processing.h"

#include <map>

namespace Zorpa::Document::AdjustDetail {

// Out of place, the channels of the region's mask without an operation are
// copied first; then each operation (by channel id, lowest first) maps the
// source channel into the destination channel of its id. Channels either
// plane lacks are skipped.
void RunChannelOps(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                   const DataStorage::UpdateRegion& region, DataStorage::ProgressData* progress,
                   const std::map<int, DataStorage::ProcessingPtr>& ops);

// One operation over one channel pair and a rectangle list, tile rows
// spread over the job pool.
void RunChannelOp(DataStorage::BaseDataProcessing& op, DataStorage::DataChannel& out,
                  const DataStorage::DataChannel& in, const DataStorage::RectList& rects,
                  DataStorage::ProgressData* progress);

// The operation that replaces each sample by lookup(sample) of a table
// object: Table::Lookup(T) const.
template <class T, class Table>
class TableProcessing : public DataStorage::BaseDataProcessing
{
public:
    explicit TableProcessing(const Table& t) : m_table(t)
    {
        if constexpr (sizeof(T) == 1)
            for (int v = 0; v < 256; ++v)
                m_direct[v] = m_table.Lookup(T(v));
    }
    int GetArgType(int i) const override { return DataStorage::ArgTypeOf<T, T>(i); }
    void ProcessTile(void* dst, const void* s1, DataStorage::PieceSize size, int) override
    {
        T* d = static_cast<T*>(dst);
        const T* s = static_cast<const T*>(s1);
        if constexpr (sizeof(T) == 1) {
            // A byte store may alias any pointer the table keeps in memory:
            // the 8-bit answers sit in this object, at a fixed offset.
            for (int y = 0; y < size.rows; ++y, d += 64, s += 64)
                for (int x = 0; x < size.width; ++x)
                    d[x] = m_direct[s[x]];
        } else {
            for (int y = 0; y < size.rows; ++y, d += 64, s += 64)
                for (int x = 0; x < size.width; ++x)
                    d[x] = m_table.Lookup(s[x]);
        }
    }

private:
    const Table& m_table;
    T m_direct[sizeof(T) == 1 ? 256 : 1] = {};
};

} // namespace Zorpa::Document::AdjustDetail
