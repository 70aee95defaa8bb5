/*
 * Parses one MatrixRow per output channel, hands the source on when the rows leave it unchanged,
 * and otherwise has RunRgbStrips run MatrixRowMix over the pixels.
 */
#include "effects/group2/f23_Matrix.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "effects/framework/FilterRun.h"
#include "effects/group2/RgbStrips.h"
#include "effects/group2/ToneMath.h"

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

namespace {
// Serves three uses at once: the default texts in FillTable, the fallback parts in FromText and
// the comparison in Run. Row k has its 1 at input channel k and an offset of 0.
const MatrixRow kIdentity[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
}

f23_Matrix::f23_Matrix() { m_table = FilterParamTable::Shared<f23_Matrix>(&f23_Matrix::FillTable); }

f23_Matrix::~f23_Matrix() = default;

void f23_Matrix::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kMatrix1].InitText("matrix1", kIdentity[0].ToText());
    t[kMatrix2].InitText("matrix2", kIdentity[1].ToText());
    t[kMatrix3].InitText("matrix3", kIdentity[2].ToText());
}

bool f23_Matrix::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                     const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    if (source.NumLevels() == 0 || source.Size().width() < 1 || source.Size().height() < 1)
        return false;

    // A short or empty row text keeps the parts of the record's default row.
    MatrixRow rows[3];
    // Adding k to kMatrix1 relies on the three Param values being consecutive and in red, green,
    // blue order.
    for (int k = 0; k < 3; ++k)
        rows[k] = MatrixRow::FromText(run.P(kMatrix1 + k).Text(), kIdentity[k]);
    // The identity changes nothing: the picture is handed on as it is, at its
    // own depth and without a working copy.
    bool identity = true;
    // The comparison is exact. A red row of 1, 0, 0 with offset 0.1 fails on the offset alone and
    // sends the whole picture through the strips.
    for (int k = 0; k < 3; ++k)
        identity = identity && rows[k].r == kIdentity[k].r && rows[k].g == kIdentity[k].g &&
                   rows[k].b == kIdentity[k].b && rows[k].offset == 0.0f;
    if (identity) {
        destination = source;
        return true;
    }
    return RunRgbStrips(source, destination, run,
                        [&rows](const uint8_t* in, uint8_t* out, int count) { MatrixRowMix(rows, in, out, count); });
}
