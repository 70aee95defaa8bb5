// Helpers of the JPEG tests: running the peer tools (djpeg, cjpeg, exiftool,
// ImageMagick, the system python with PIL and numpy), reading their Netpbm
// output, making small planes and JPEG streams, and splicing hand-made
// marker segments into a stream.
#pragma once

#include "datastorage/PixelPlane.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace JpegTest {

struct ToolResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a peer tool found with FindTool (a missing tool fails the calling
// test through the empty program name). stdinBytes goes to its input.
ToolResult RunTool(const QString& tool, const QStringList& args, const QByteArray& stdinBytes = QByteArray());
// The system python (/usr/bin/python3) with a script on its command line.
ToolResult Python(const QString& script, const QStringList& args = {});

// An 8-bit image of any channel count read from PNM or PAM bytes.
struct Image
{
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;
    bool valid() const { return width > 0 && height > 0 && channels > 0; }
};
Image ReadPnm(const QByteArray& bytes);

// The plane's channels selected by mask (ascending ids) as 8-bit pixels.
Image PlanePixels(const Zorpa::DataStorage::PixelPlane& plane, uint32_t mask);

// Largest absolute difference; -1 when the sizes or channel counts differ.
int MaxDifference(const Image& a, const Image& b);

// A plane of the mask's channels (8-bit) filled with a smooth pattern with
// some detail, the same for the same arguments.
Zorpa::DataStorage::PixelPlane PatternPlane(uint32_t mask, int width, int height, int seed = 0);
// PatternPlane's pixels mixed half and half with noise seeded by seed + 1,
// so that neighbouring blocks (and chroma samples) differ.
Image NoisyPatternPixels(uint32_t mask, int width, int height, int seed);

// JPEG bytes of a plane through the format's writer at a quality, without
// document metadata (JFIF, Adobe and APP2 markers only).
QByteArray EncodePlane(const Zorpa::DataStorage::PixelPlane& plane, int quality = 90);

// One marker segment: 0xFF, marker, big-endian length (payload + 2), payload.
QByteArray Segment(int marker, const QByteArray& payload);
// The stream with the segments inserted right after SOI.
QByteArray InsertAfterSoi(const QByteArray& jpeg, const QByteArray& segments);

// PGM (one channel) or PPM (three) bytes of an image.
QByteArray Ppm(const Image& img);
// djpeg's Netpbm output of a file (a warning exit of 2 still writes it).
Image Djpeg(const QString& path, const QStringList& extra = {});

// The roads of a decode: bands moved and tile memory committed on the job
// pool (and a large file's data read ahead), everything on the calling
// thread, or a gray picture cut into stripes decoded at once. While one of
// these lives, pictures of more than `from` pixels take the pool's road (0
// sends the small test pictures there), and with `stripes` every gray
// picture on it that fits is cut into that many (without, none is).
class DecodeRoad
{
public:
    explicit DecodeRoad(int64_t from, int stripes = 0);
    ~DecodeRoad();
    DecodeRoad(const DecodeRoad&) = delete;
    DecodeRoad& operator=(const DecodeRoad&) = delete;

private:
    int64_t m_before;
    int64_t m_stripesFrom;
    int m_stripes;
};

// Writes bytes to a file in dir and returns its path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
QByteArray ReadFileBytes(const QString& path);

} // namespace JpegTest
