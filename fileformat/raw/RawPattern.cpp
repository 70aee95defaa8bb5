// Colour filter pattern lookup: see RawPattern.h.
#include "fileformat/raw/RawPattern.h"

#include "fileformat/raw/CameraSensor.h"

namespace Zorpa::Document::FileFormat {

// Moves the sensor's filter cell by its margins, reading the old pattern while filling a fresh one
// so that no cell is overwritten before it is read. For X-Trans with TopMargin 7 and LeftMargin 2,
// cell (0, 0) takes old row 1, column 2, byte 8.
void AnchorPatternAtOrigin(CameraSensor& s)
{
    const QByteArray old = s.Pattern;
    QByteArray fresh(old.size(), 0);
    const uint32_t top = uint32_t(s.TopMargin);
    const uint32_t left = uint32_t(s.LeftMargin);
    auto remap = [&](int rows, int cols, int rowPeriod, int colPeriod) {
        if (old.size() < rows * cols)
            return false;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                fresh[r * cols + c] = old[int((uint32_t(r) + top) % uint32_t(rowPeriod)) * cols +
                                          int((uint32_t(c) + left) % uint32_t(colPeriod))];
        return true;
    };
    bool done;
    // X-Trans is tested first, so PatternKind has no say there.
    if (s.XTrans)
        done = remap(6, 6, 6, 6);
    else if (s.PatternKind == 2)
        done = remap(4, 4, 4, 4);
    else
        done = remap(8, 2, 8, 2);
    if (done)
        s.Pattern = fresh;
}

} // namespace Zorpa::Document::FileFormat
