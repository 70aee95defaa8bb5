// The run-length scan-line codec: packet layout of the encoder, round trips
// of mixed lines, and decoding of damaged lines that must stop inside the
// scan line.
#include "fileformat/hdr/HdrCodecs.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <random>

using namespace Zorpa::Document::FileFormat;
using Codecs::NewRleCodec;

namespace {

std::vector<uint8_t> Encode(const std::vector<uint8_t>& component)
{
    std::vector<uint8_t> out;
    NewRleCodec::EncodeComponent(component.data(), int32_t(component.size()), 1, out);
    return out;
}

// Decodes one scan line of `width` pixels from bytes into a buffer with guard
// bytes on both sides; returns the count the codec produced.
int32_t DecodeLine(const QByteArray& bytes, int width, std::vector<uint8_t>& line)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    BaseReadWrite stream(&buffer, BaseReadWrite::BigEndian);
    auto codec = std::make_shared<NewRleCodec>(&stream);
    stream.SetCodec(codec);
    std::vector<uint8_t> guarded(size_t(width) * 4 + 64, 0xA5);
    const int32_t got = stream.ReadData(guarded.data() + 32, width * 4);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(guarded[size_t(i)], 0xA5) << "write before the line";
        EXPECT_EQ(guarded[guarded.size() - 1 - size_t(i)], 0xA5) << "write past the line";
    }
    line.assign(guarded.begin() + 32, guarded.end() - 32);
    return got;
}

} // namespace

TEST(HdrRleCodec, PacketLayoutOfTheEncoder)
{
    struct Case
    {
        std::vector<uint8_t> in;
        std::vector<uint8_t> out;
    };
    const Case cases[] = {
        {{7, 7, 7}, {131, 7}},                // three equal bytes: one run
        {{7, 7, 9}, {130, 7, 1, 9}},          // a run and a literal of one
        {{7, 9}, {2, 7, 9}},                  // two different bytes: one literal
        {{5}, {1, 5}},                        // a lone last byte
        {{1, 2, 3, 3, 3}, {2, 1, 2, 131, 3}}, // literal stops before a pair
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encode(c.in), c.out);

    // Runs and literals never exceed 127 bytes.
    const std::vector<uint8_t> same(300, 4);
    EXPECT_EQ(Encode(same), (std::vector<uint8_t>{255, 4, 255, 4, 128 + 46, 4}));
    std::vector<uint8_t> ramp(200);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i);
    const std::vector<uint8_t> enc = Encode(ramp);
    ASSERT_EQ(enc.size(), 202u);
    EXPECT_EQ(enc[0], 127);
    EXPECT_EQ(enc[128], 73);
}

TEST(HdrRleCodec, MixedLinesRoundTrip)
{
    std::mt19937 rng(11);
    for (int width : {8, 9, 127, 128, 129, 300, 1000}) {
        SCOPED_TRACE(width);
        std::vector<uint8_t> line(size_t(width) * 4);
        for (size_t i = 0; i < line.size(); ++i) {
            // Stretches of repeats and of noise.
            line[i] = (i / 37) % 2 ? uint8_t(rng() & 3) : uint8_t(rng());
        }
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        {
            BaseReadWrite stream(&out, BaseReadWrite::BigEndian);
            stream.SetCodec(std::make_shared<NewRleCodec>(&stream));
            stream.WriteData(line.data(), int32_t(line.size()));
        }
        const QByteArray encoded = out.data();
        ASSERT_GE(encoded.size(), 4);
        EXPECT_EQ(uint8_t(encoded[0]), 2);
        EXPECT_EQ(uint8_t(encoded[1]), 2);
        EXPECT_EQ((uint8_t(encoded[2]) << 8) | uint8_t(encoded[3]), width);
        std::vector<uint8_t> back;
        EXPECT_EQ(DecodeLine(encoded, width, back), width * 4);
        EXPECT_EQ(back, line);
    }
}

TEST(HdrRleCodec, DamagedLinesStopInsideTheScanLine)
{
    const QByteArray marker("\x02\x02\x00\x04", 4);
    struct Case
    {
        const char* name;
        QByteArray body;
    };
    const Case cases[] = {
        {"run longer than the component", QByteArray("\x88\x01", 2)},
        {"literal longer than the component", QByteArray("\x05\x01\x02\x03\x04\x05", 6)},
        {"run past the component after a literal", QByteArray("\x02\x01\x02\x83\x07", 5)},
        {"zero count", QByteArray("\x00", 1)},
        {"data ends inside a literal", QByteArray("\x04\x01\x02", 3)},
        {"data ends before a run value", QByteArray("\x84", 1)},
        {"only the marker", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> line;
        EXPECT_LT(DecodeLine(marker + c.body, 4, line), 16);
    }
}
