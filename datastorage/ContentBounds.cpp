// Content bounds by four directed passes over the tile grid.
//
// Pass 1 walks tile rows down from the top of R until a tile row holds
// content; finishing that whole tile row makes `top` exact. Pass 2 does the
// same upwards from the bottom for `bottom`. Passes 3 and 4 then only look
// at the strips left of `left` and right of `right` between top and bottom,
// and within a tile row stop at the first tile with a find (tiles further in
// cannot move the edge further out). Uniform tiles count as a whole.
#include "datastorage/ContentBounds.h"

#include <algorithm>

namespace Zorpa::DataStorage {

namespace {

using Rect = Detail::RectT<int>;
constexpr int kShift = DataChannel::kTileShift;
constexpr int kTile = DataChannel::kTileSize;

template <class T>
inline bool Differs(T v)
{
    // Written as !(v == 0): a NaN is content, -0.0 equals 0.
    return !(v == T(0));
}

template <class T>
class BoundsFinder
{
public:
    BoundsFinder(const DataChannel& ch, const Rect& r)
        : m_ch(ch), m_R(r), left(r.x2), top(r.y2), right(r.x1), bottom(r.y1)
    {}

    Rect Run()
    {
        PassTop();
        if (left >= right)
            return Rect(left, top, right, bottom); // nothing at all
        PassBottom();
        if (top < bottom && m_R.x1 < left)
            PassLeft();
        if (top < bottom && right < m_R.x2)
            PassRight();
        return Rect(left, top, right, bottom);
    }

private:
    // One opened tile: either uniform with a known value, or its elements.
    struct View
    {
        DataChannel::TileReadOnly cursor;
        bool uniform = false;
        bool differs = false;
        const T* Row(int y) const { return cursor.template dataAs<T>() + ((y & (kTile - 1)) << kShift); }
    };

    void Open(View& v, int tx, int ty) const
    {
        v.cursor = DataChannel::TileReadOnly(&m_ch, ty * m_ch.tilesX() + tx);
        v.uniform = false;
        v.differs = false;
        if (!v.cursor.isOpen())
            return;
        if (v.cursor.tile()->checkUniform() != ChannelTile::VerdictPlain) {
            T value;
            v.cursor.value(&value);
            v.uniform = true;
            v.differs = Differs(value);
        }
    }

    static Rect TileRect(int tx, int ty)
    {
        return Rect(tx << kShift, ty << kShift, (tx + 1) << kShift, (ty + 1) << kShift);
    }

    // First and last differing x in [x1, x2) of a row; false when none.
    static bool RowSpan(const T* row, int x1, int x2, int& first, int& last)
    {
        const int base = x1 & ~(kTile - 1);
        int a = x1;
        while (a < x2 && !Differs(row[a - base]))
            ++a;
        if (a == x2)
            return false;
        int b = x2 - 1;
        while (!Differs(row[b - base]))
            --b;
        first = a;
        last = b;
        return true;
    }

    bool Complete(bool found, int edge, int goal) const
    {
        return found && edge == goal && left <= m_R.x1 && right >= m_R.x2;
    }

    void PassTop()
    {
        const int tx0 = m_R.x1 >> kShift, tx1 = (m_R.x2 + kTile - 1) >> kShift;
        const int ty1 = (m_R.y2 + kTile - 1) >> kShift;
        View v;
        for (int ty = m_R.y1 >> kShift; ty < ty1; ++ty) {
            bool foundInRow = false;
            for (int tx = tx0; tx < tx1; ++tx) {
                const Rect c = TileRect(tx, ty).Intersected(m_R);
                Open(v, tx, ty);
                if (!v.cursor.isOpen())
                    continue;
                if (v.uniform) {
                    if (v.differs) {
                        left = std::min(left, c.x1);
                        top = std::min(top, c.y1);
                        right = std::max(right, c.x2);
                        foundInRow = true;
                    }
                    continue;
                }
                for (int y = c.y1; y < c.y2; ++y) {
                    if (Complete(left < right, top, m_R.y1))
                        break;
                    int a, b;
                    if (RowSpan(v.Row(y), c.x1, c.x2, a, b)) {
                        left = std::min(left, a);
                        right = std::max(right, b + 1);
                        top = std::min(top, y);
                        foundInRow = true;
                    }
                }
            }
            if (foundInRow)
                return;
        }
    }

    void PassBottom()
    {
        const int tx0 = m_R.x1 >> kShift, tx1 = (m_R.x2 + kTile - 1) >> kShift;
        const int tyLast = ((m_R.y2 + kTile - 1) >> kShift) - 1;
        bool found = false;
        View v;
        for (int ty = tyLast; ty >= (top >> kShift); --ty) {
            bool foundInRow = false;
            for (int tx = tx0; tx < tx1; ++tx) {
                const Rect c = TileRect(tx, ty).Intersected(m_R);
                Open(v, tx, ty);
                if (!v.cursor.isOpen())
                    continue;
                if (v.uniform) {
                    if (v.differs) {
                        left = std::min(left, c.x1);
                        right = std::max(right, c.x2);
                        bottom = std::max(bottom, c.y2);
                        found = foundInRow = true;
                    }
                    continue;
                }
                for (int y = c.y2 - 1; y >= c.y1; --y) {
                    if (Complete(found, bottom, m_R.y2))
                        break;
                    int a, b;
                    if (RowSpan(v.Row(y), c.x1, c.x2, a, b)) {
                        left = std::min(left, a);
                        right = std::max(right, b + 1);
                        bottom = std::max(bottom, y + 1);
                        found = foundInRow = true;
                    }
                }
            }
            if (foundInRow)
                return;
        }
    }

    void PassLeft()
    {
        const int ty1 = (bottom + kTile - 1) >> kShift;
        View v;
        for (int ty = top >> kShift; ty < ty1 && left > m_R.x1; ++ty) {
            const int txLast = (left - 1) >> kShift;
            for (int tx = m_R.x1 >> kShift; tx <= txLast; ++tx) {
                const Rect c = TileRect(tx, ty).Intersected(Rect(m_R.x1, top, left, bottom));
                if (c.IsEmpty())
                    continue;
                Open(v, tx, ty);
                if (!v.cursor.isOpen())
                    continue;
                bool found = false;
                if (v.uniform) {
                    if (v.differs) {
                        left = std::min(left, c.x1);
                        found = true;
                    }
                } else {
                    for (int y = c.y1; y < c.y2; ++y) {
                        const T* row = v.Row(y);
                        const int base = c.x1 & ~(kTile - 1);
                        for (int x = c.x1; x < c.x2; ++x) {
                            if (Differs(row[x - base])) {
                                left = std::min(left, x);
                                found = true;
                                break;
                            }
                        }
                    }
                }
                if (found)
                    break;
            }
        }
    }

    void PassRight()
    {
        const int ty1 = (bottom + kTile - 1) >> kShift;
        View v;
        for (int ty = top >> kShift; ty < ty1 && right < m_R.x2; ++ty) {
            const int txFirst = right >> kShift;
            for (int tx = (m_R.x2 - 1) >> kShift; tx >= txFirst; --tx) {
                const Rect c = TileRect(tx, ty).Intersected(Rect(right, top, m_R.x2, bottom));
                if (c.IsEmpty())
                    continue;
                Open(v, tx, ty);
                if (!v.cursor.isOpen())
                    continue;
                bool found = false;
                if (v.uniform) {
                    if (v.differs) {
                        right = std::max(right, c.x2);
                        found = true;
                    }
                } else {
                    for (int y = c.y1; y < c.y2; ++y) {
                        const T* row = v.Row(y);
                        const int base = c.x1 & ~(kTile - 1);
                        for (int x = c.x2 - 1; x >= c.x1; --x) {
                            if (Differs(row[x - base])) {
                                right = std::max(right, x + 1);
                                found = true;
                                break;
                            }
                        }
                    }
                }
                if (found)
                    break;
            }
        }
    }

    const DataChannel& m_ch;
    const Rect m_R;
    int left, top, right, bottom;
};

} // namespace

Detail::RectT<int> contentBounds(const DataChannel& channel, Detail::RectT<int> rect)
{
    if (rect.IsEmpty())
        return Rect();
    const Rect R(std::max(rect.x1, 0), std::max(rect.y1, 0), std::min(rect.x2, channel.width()),
                 std::min(rect.y2, channel.height()));
    if (R.IsEmpty())
        return Rect();
    switch (channel.type()) {
    case kChannelU8: return BoundsFinder<uint8_t>(channel, R).Run();
    case kChannelU16: return BoundsFinder<uint16_t>(channel, R).Run();
    case kChannelFloat: return BoundsFinder<float>(channel, R).Run();
    case kChannelDouble: return BoundsFinder<double>(channel, R).Run();
    default: return Rect();
    }
}

} // namespace Zorpa::DataStorage
