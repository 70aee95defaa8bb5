// Helpers of the TIFF tests: the libtiff tools as oracles (tiff2rgba for
// 8-bit RGBA, tiffcp for uncompressed samples of any depth), a minimal
// reader of the uncompressed contiguous files those tools write (kept apart
// from the format's reader so that the oracle does not share its code),
// loading and saving through FileFormatTiff, and planes built from known
// values.
#pragma once

#include "bmp/ImageOracle.h"

#include "datastorage/PixelPlane.h"
#include "fileformat/tiff/FileFormatTiff.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace TiffTest {

// IFD0 of an uncompressed file with contiguous samples, as written by
// tiff2rgba -c none and tiffcp -c none -p contig.
struct RawTiff
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t samples = 1;
    uint32_t bits = 8;
    uint32_t sampleFormat = 1;
    uint32_t photometric = 1;
    std::vector<uint32_t> extraSamples;
    // Rows top first, samples in host byte order, each row padded to whole
    // bytes as stored.
    std::vector<uint8_t> data;
    bool Valid() const { return width > 0 && height > 0 && !data.empty(); }
    size_t RowBytes() const { return (size_t(width) * samples * bits + 7) / 8; }
};

// Parses IFD0 of such a file; false for anything else (compressed, planar,
// tiled, short).
bool ParseRawTiff(const QByteArray& bytes, RawTiff& out);

// tiff2rgba -c none of a file (IFD0), or an invalid image when libtiff
// refuses it. Alpha of the result is premultiplied, as tiff2rgba writes it.
BmpTgaTest::Rgba LibtiffRgba(const QString& path, QString* error = nullptr);
// tiffcp -c none -p contig of a file (IFD0 of the copy).
RawTiff LibtiffSamples(const QString& path, QString* error = nullptr);

// Colour premultiplied by alpha the way libtiff's RGBA reading does it,
// so that straight planes compare with tiff2rgba.
void Premultiply(BmpTgaTest::Rgba& img);

// Loads a file (the path keeps its TIFF extension) through FileFormatTiff.
bool Load(const QString& path, Zorpa::DataStorage::PixelPlane& plane, QString* error = nullptr);
bool LoadBytes(const QByteArray& bytes, Zorpa::DataStorage::PixelPlane& plane, QString* error = nullptr);

// A plane of the mask and type whose samples are a fixed function of
// (x, y, channel): a ramp that differs per channel, so that swapped
// channels, rows or byte orders show.
Zorpa::DataStorage::PixelPlane PatternPlane(uint32_t mask, int type, int width, int height);

// The value PatternPlane stores for a sample, as a double of the type's
// range (0..255, 0..65535 or 0..1).
double PatternValue(int type, int x, int y, int channel);

// Reads the plane's samples of the channel ids in mask as doubles of the
// type's range, rows top first.
std::vector<double> PlaneSamples(const Zorpa::DataStorage::PixelPlane& plane, uint32_t mask);

// w x h bytes of 8-bit grey, a ramp that the seed shifts.
QByteArray GrayRamp(int w, int h, int seed);

// Runs a tool; its standard output and error together.
bool Run(const QString& program, const QStringList& args, QString* output = nullptr);

} // namespace TiffTest
