// Colour filter pattern lookup: the colour index (0 red, 1 green, 2 blue,
// 3 the fourth colour) of a photosite in the repeating filter cell held by
// CameraSensor::Pattern, in its three shapes (2 columns by 8 rows, 4 by 4,
// 6 by 6), and the move of the pattern's origin to the visible area.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace Zorpa::Document::FileFormat {

struct CameraSensor;

class PatternAccessor
{
public:
    // Keeps a private copy: later changes of the source leave it alone.
    explicit PatternAccessor(const QByteArray& pattern) : bytes(pattern.constData(), pattern.size())
    {
        cells = reinterpret_cast<const uint8_t*>(bytes.constData());
    }
    // The caller guarantees the pattern has 16 (resp. 36) cells.
    uint8_t ColorAt2x8(uint32_t x, uint32_t y) const { return cells[(y % 8) * 2 + (x % 2)]; }
    uint8_t ColorAt4x4(uint32_t x, uint32_t y) const { return cells[(y % 4) * 4 + (x % 4)]; }
    uint8_t ColorAt6x6(uint32_t x, uint32_t y) const { return cells[(y % 6) * 6 + (x % 6)]; }
    int Size() const { return bytes.size(); }

private:
    QByteArray bytes;
    const uint8_t* cells = nullptr;
};

// Cell (0, 0) becomes the cell at (LeftMargin, TopMargin): 6 x 6 for
// X-Trans, 4 x 4 for PatternKind 2, 2 x 8 otherwise. Patterns shorter than
// their shape are left alone.
void AnchorPatternAtOrigin(CameraSensor& sensor);

} // namespace Zorpa::Document::FileFormat
