// Decoding a large single-scan gray JPEG picture in horizontal stripes at
// once (JpegFileStruct::ReadScanlines). Each stripe but the last has a
// decompressor of its own over the file's bytes: it reads the header,
// entropy-decodes the rows above its first one without their inverse
// transform (jpeg_skip_scanlines, whole rows of blocks), then decodes its
// own rows straight into the plane's tiles and stops. The reader's own
// decompressor takes the last stripe the same way and reads on to the end
// of the image, so its state afterwards is that of a whole decode.
//
// A stripe's time is the entropy decoding of everything above its end plus
// the rest of the decode of its own rows, so earlier stripes are taller
// (JpegStripeStarts) and all end at about the same time.
//
// Anything unusual (a warning of any decoder, a library error, data that
// ran out, a header that reads differently) makes the reader throw the
// attempt away and decode the picture once more on the serial road, so
// damaged files end with exactly the status, warnings and pixels of that
// road.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

// The bytes of the whole JPEG data for the stripes' decompressors: a block
// in memory (a buffer device's data), or a file descriptor read with pread
// (which moves no file offset, so the reader's own reads are not
// disturbed). size is the data's length from its first byte.
struct JpegStripeBytes
{
    const uint8_t* data = nullptr;
    int fd = -1;
    int64_t size = 0;
    bool Usable() const { return size > 0 && (data || fd >= 0); }
};

// One stripe's work: rows [first, end) of a gray picture of width x height,
// decoded into plane. first and end are multiples of 64 (whole tile rows,
// whole rows of blocks); raw reads the rows as raw samples, possible only
// for a stripe that skips nothing (first == 0).
struct JpegStripeTask
{
    JpegStripeBytes bytes;
    int first = 0;
    int end = 0;
    int width = 0;
    int height = 0;
    bool raw = false;
    long maxMemory = 0;
    DataStorage::PixelPlane* plane = nullptr;
    // Only its cancel flag is read; the reader steps the stripes' rows on
    // its own thread (from rowsDone), so the progress rises as one
    // thread's would.
    DataStorage::ProgressData* progress = nullptr;
    // Set by the reader to stop every stripe (a cancel, a failure).
    const std::atomic<bool>* stop = nullptr;
    // Rows of this stripe moved into the plane, counted from first, published
    // (release) as they move; the reader reports rows final from them.
    std::atomic<int> rowsDone{0};
    // Set at the end: true when every row moved and no decoder message, error
    // or end of data was met.
    std::atomic<bool> clean{false};
};

// Runs one stripe. Never throws; the outcome is in task.clean.
void DecodeJpegStripe(JpegStripeTask& task) noexcept;
// Stripes of this process running at the moment (for tests: none is left
// once a read returned).
int JpegStripesRunning() noexcept;

// The time a row of blocks of a picture costs, in the stages a stripe
// runs (any unit, the same for all): entropy decoding, the rest of
// libjpeg's decode (inverse transform, output), and the move into the tiles
// where a stripe of the pool does it on its own thread (the last stripe's
// moves run on the pool beside it).
struct JpegStripeCosts
{
    double entropy = 1.0;
    double rest = 1.0;
    double move = 0.0;
};

// Processors this process may run on that no thread runs on at the moment
// (the processors of its affinity less the system's runnable threads,
// this one among them; Linux's /proc/loadavg). Stripes beyond one take
// these: on a machine whose processors are all busy, the repeated entropy
// decoding of the stripes costs more wall time than the stripes save.
int JpegIdleProcessors() noexcept;

// libjpeg's costs estimated from the coded bits per 8 x 8 block (its Huffman
// decoding and the output grow with them; the move into tiles does not).
JpegStripeCosts JpegStripeCostsFor(double bitsPerBlock);

// The first rows of the stripes of a picture of `height` rows (the first is
// 0; all are multiples of 64, below height, strictly increasing), at most
// `stripes` of them, cut so that all end at the same time: stripe k's time
// is the entropy decoding of the rows above its end, and the rest (and on
// the pool the move) of its own rows. A stripe is added only while it takes
// at least `gain` of the serial decode's time off the longest stripe's (0:
// while it takes any); fewer come back too where the picture has too few
// tile rows.
constexpr double kStripeGain = 0.08;
std::vector<int> JpegStripeStarts(int height, int stripes, const JpegStripeCosts& costs, double gain = kStripeGain);

} // namespace Zorpa::Document::FileFormat
