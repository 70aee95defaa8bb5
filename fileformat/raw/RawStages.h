// Per-channel stages of the RAW development, each a two-argument pixel
// operation run tile-parallel by ProcessChannels2 over every colour channel
// (ids 1..12 in ascending order): linearisation (raw code to linear light
// with black subtracted, 1.0 at the white level, no upper clamp), white
// balance (applied before demosaicing, removed after it), the tone curve and
// the final encoding to 16 bits. Per pixel there is one table lookup or one
// interpolation in a 4096-segment table; no transcendental function.
#pragma once

#include "datastorage/kernels/Processing.h"
#include "fileformat/raw/RawColorSpace.h"

#include <array>
#include <vector>

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

struct CameraSensor;

// SourceKind -1: 16-bit raw codes; -2: raw codes held as floats.
template <int SourceKind>
class ProcessingLinearize : public DataStorage::BaseDataProcessing
{
public:
    ProcessingLinearize(const std::vector<float>* table, float black) : Table(table), Black(black) {}
    int GetArgType(int i) const override;
    void ProcessTile(void* dst, const void* src, DataStorage::PieceSize size, int tileNumber) override;

    const std::vector<float>* Table;
    float Black;
};

class ProcessingWhiteBalance : public DataStorage::BaseDataProcessing
{
public:
    explicit ProcessingWhiteBalance(float multiplier) : Multiplier(multiplier) {}
    int GetArgType(int) const override { return -3; }
    void ProcessTile(void* dst, const void* src, DataStorage::PieceSize size, int tileNumber) override;

    float Multiplier;
};

class ProcessingToneCurve : public DataStorage::BaseDataProcessing
{
public:
    explicit ProcessingToneCurve(const DataStorage::raw_1d_table* table) : Table(table) {}
    int GetArgType(int i) const override { return i == 0 || i == 1 ? -3 : 0; }
    void ProcessTile(void* dst, const void* src, DataStorage::PieceSize size, int tileNumber) override;

    const DataStorage::raw_1d_table* Table;
};

// Throws "raw_1d_table::Interpolate parameter out of range" for a source
// outside [-1/4096, 1 + 1/4096] or NaN (the stage before clamps to [0, 1]).
class ProcessingGamma : public DataStorage::BaseDataProcessing
{
public:
    explicit ProcessingGamma(const DataStorage::raw_1d_function& encoding) : Table(4096) { Table.Initialize(encoding); }
    int GetArgType(int i) const override { return i == 0 ? -2 : (i == 1 ? -3 : 0); }
    void ProcessTile(void* dst, const void* src, DataStorage::PieceSize size, int tileNumber) override;

    DataStorage::raw_1d_table Table;
};

void BuildLinearisationTable(CameraSensor& sensor);
void FillToneTable(CameraSensor& sensor);
void LinearizePlane(CameraSensor& sensor, DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress);
void ApplyWhiteBalance(DataStorage::PixelPlane& plane, const std::array<float, 4>& whiteBalance);
void RemoveWhiteBalance(DataStorage::PixelPlane& plane, const std::array<float, 4>& whiteBalance);
void ApplyToneCurve(DataStorage::PixelPlane& plane, const DataStorage::raw_1d_table& table,
                    DataStorage::ProgressData* progress);
void ApplyGamma(DataStorage::PixelPlane& plane, const DataStorage::raw_1d_function& encoding,
                DataStorage::ProgressData* progress);

// The colour channel ids (1..12) of a plane, ascending.
std::vector<int> ColorChannelIds(const DataStorage::PixelPlane& plane);

} // namespace Zorpa::Document::FileFormat
