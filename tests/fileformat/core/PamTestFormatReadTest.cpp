// The PAM test format's reader, which the format tests and imgprobe's
// conversions read their sources with: every sample lands in its channel,
// rescaled to the full range of the plane's type as a double-precision
// rounding gives it, over pictures of one and of several tile rows (sides off
// the tile grid), every tuple type and maxvals that need no rescaling and
// ones that do; alpha is opaque when the file has none; a file cut short or
// holding a sample above its maxval is refused.
#include "core/PamTestFormat.h"

#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

struct PamCase
{
    const char* tuple;
    int depth;
    std::vector<int> ids; // the channels of the file's samples, in order
    int maxval;
    int width;
    int height;
};

// Raw sample values of a picture: a pattern that reaches 0 and maxval and
// differs between neighbours.
std::vector<int> MakeSamples(const PamCase& c)
{
    std::vector<int> v(size_t(c.width) * size_t(c.height) * size_t(c.depth));
    uint32_t state = uint32_t(c.width * 31 + c.height * 17 + c.maxval);
    for (size_t i = 0; i < v.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        v[i] = int((uint64_t(state >> 8) * uint64_t(c.maxval + 1)) >> 24);
    }
    v[0] = 0;
    v[v.size() - 1] = c.maxval;
    return v;
}

QByteArray MakeFile(const PamCase& c, const std::vector<int>& samples)
{
    QByteArray bytes = "P7\nWIDTH " + QByteArray::number(c.width) + "\nHEIGHT " + QByteArray::number(c.height) +
                       "\nDEPTH " + QByteArray::number(c.depth) + "\nMAXVAL " + QByteArray::number(c.maxval) +
                       "\nTUPLTYPE " + c.tuple + "\nENDHDR\n";
    for (int s : samples) {
        if (c.maxval > 255)
            bytes.append(char(s >> 8));
        bytes.append(char(s & 0xff));
    }
    return bytes;
}

bool Read(const QByteArray& bytes, PixelPlane& plane, QString& error)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return Testing::ReadPam(&buffer, plane, &error);
}

} // namespace

TEST(PamTestFormatRead, SamplesLandInTheirChannelsRescaledToTheType)
{
    const std::vector<PamCase> cases = {
        // maxval 255: the samples as they stand; three tile rows, the last short.
        {"RGB", 3, {2, 3, 4}, 255, 150, 130},
        {"GRAYSCALE", 1, {1}, 255, 64, 64},
        {"RGB_ALPHA", 4, {2, 3, 4, 13}, 255, 65, 129},
        {"CMYK", 4, {5, 6, 7, 8}, 255, 70, 66},
        // Five samples a pixel: the general transfer.
        {"CMYK_ALPHA", 5, {5, 6, 7, 8, 13}, 255, 66, 70},
        {"LAB", 3, {9, 10, 11}, 255, 40, 65},
        // Rescaled to 8 bits.
        {"GRAYSCALE", 1, {1}, 100, 70, 65},
        {"GRAYSCALE_ALPHA", 2, {1, 13}, 1, 33, 70},
        {"RGB", 3, {2, 3, 4}, 200, 129, 64},
        // 16-bit samples, as they stand and rescaled.
        {"RGB", 3, {2, 3, 4}, 65535, 90, 140},
        {"GRAYSCALE_ALPHA", 2, {1, 13}, 1000, 40, 130},
        {"CMYK_ALPHA", 5, {5, 6, 7, 8, 13}, 4095, 20, 67},
    };
    for (const PamCase& c : cases) {
        SCOPED_TRACE(std::string(c.tuple) + " maxval " + std::to_string(c.maxval) + " " + std::to_string(c.width) +
                     " x " + std::to_string(c.height));
        const std::vector<int> samples = MakeSamples(c);
        PixelPlane plane;
        QString error;
        ASSERT_TRUE(Read(MakeFile(c, samples), plane, error)) << error.toStdString();
        ASSERT_EQ(plane.Width(), c.width);
        ASSERT_EQ(plane.Height(), c.height);
        const bool wide = c.maxval > 255;
        const int full = wide ? 65535 : 255;
        ASSERT_EQ(plane.GetCommonType(), wide ? kType16 : kType8);

        // The file's channels, then alpha when the file has none.
        std::vector<int> ids = c.ids;
        const bool addedAlpha = ids.back() != 13;
        if (addedAlpha)
            ids.push_back(13);
        const size_t n = ids.size();
        std::vector<uint16_t> got(size_t(c.width) * size_t(c.height) * n);
        std::vector<uint8_t> got8(got.size());
        void* target = wide ? static_cast<void*>(got.data()) : got8.data();
        Zorpa::DataStorage::getPlaneData(plane, PixelPlane::Rect(0, 0, c.width, c.height), target,
                                         unsigned(size_t(c.width) * n * (wide ? 2 : 1)),
                                         PixelFormat(ids, wide ? kType16 : kType8));
        if (!wide)
            for (size_t i = 0; i < got.size(); ++i)
                got[i] = got8[i];
        int wrong = 0;
        for (size_t p = 0; p < size_t(c.width) * size_t(c.height); ++p) {
            for (size_t k = 0; k < n; ++k) {
                const double expected =
                    k < size_t(c.depth) ? std::floor(double(samples[p * size_t(c.depth) + k]) * full / c.maxval + 0.5)
                                        : full;
                if (got[p * n + k] != expected && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << p % size_t(c.width) << "," << p / size_t(c.width) << " sample " << k
                                  << ": " << got[p * n + k] << " instead of " << expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PamTestFormatRead, CutFilesAndSamplesAboveMaxvalAreRefused)
{
    struct Bad
    {
        const char* name;
        PamCase pam;
        int cut;         // bytes taken off the end
        int sampleAbove; // index of a sample set to maxval + 1, or -1
        const char* message;
    };
    const std::vector<Bad> cases = {
        {"one byte short, last tile row", {"RGB", 3, {2, 3, 4}, 255, 70, 130}, 1, -1, "Read error!"},
        {"half the picture", {"RGB", 3, {2, 3, 4}, 255, 70, 130}, 70 * 65 * 3, -1, "Read error!"},
        {"one byte short, 16-bit", {"GRAYSCALE", 1, {1}, 65535, 30, 20}, 1, -1, "Read error!"},
        {"above maxval, first sample", {"GRAYSCALE", 1, {1}, 100, 30, 20}, 0, 0, "PAM sample above maxval"},
        {"above maxval, second tile row",
         {"RGB", 3, {2, 3, 4}, 200, 30, 70},
         0,
         30 * 66 * 3 + 2,
         "PAM sample above maxval"},
        {"above maxval, 16-bit", {"RGB", 3, {2, 3, 4}, 1000, 30, 70}, 0, 30 * 69 * 3, "PAM sample above maxval"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.name);
        std::vector<int> samples = MakeSamples(b.pam);
        if (b.sampleAbove >= 0)
            samples[size_t(b.sampleAbove)] = b.pam.maxval + 1;
        QByteArray bytes = MakeFile(b.pam, samples);
        bytes.chop(b.cut);
        PixelPlane plane;
        QString error;
        EXPECT_FALSE(Read(bytes, plane, error));
        EXPECT_EQ(error.toStdString(), b.message);
    }
}
