#include "document/adjustments/ByteTableRows.h"

namespace Zorpa::Document::AdjustDetail {

void PrepareByteTableLanes(const uint8_t* table, ByteTableLanes& out)
{
    for (int k = 0; k < 16; ++k)
        for (int j = 0; j < 16; ++j) {
            const uint8_t prev = (k & 7) ? table[16 * (k - 1) + j] : uint8_t(0);
            out.piece[k][j] = uint8_t(table[16 * k + j] ^ prev);
        }
}

void MapBytesScalar(const uint8_t* table, const uint8_t* s, uint8_t* d, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        d[i] = table[s[i]];
}

} // namespace Zorpa::Document::AdjustDetail
