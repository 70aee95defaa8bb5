// PackBits row codec: the published byte layouts, row cuts in the middle of a
// run, and round trips against an independent PackBits coder in python written
// from the format's published description (header n >= 0: n + 1 literal
// bytes; -127..-1: next byte 1 - n times; -128: no-op).
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/PackBitsCodec.h"
#include "io/IoTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using Zorpa::Document::FileFormat::BaseReadWrite;
using Zorpa::Document::FileFormat::FileFormatError;
using Zorpa::Document::FileFormat::Codecs::PackBitsCodec;
using ZorpaTest::Bytes;

namespace {

constexpr uint16_t II = 0x4949;
constexpr uint16_t MM = 0x4D4D;

QByteArray Encode(const QByteArray& data)
{
    QByteArray out;
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    BaseReadWrite s(&device, MM);
    auto codec = std::make_shared<PackBitsCodec>(&s);
    s.SetCodec(codec);
    const int32_t written = s.WriteData(data.constData(), data.size());
    EXPECT_EQ(written, out.size()) << "the result is the coded byte count";
    return out;
}

const char* kPythonPackBits = R"(
def decode(b):
    out=bytearray(); i=0
    while i<len(b):
        h=b[i]; i+=1
        if h>127: h-=256
        if h==-128: continue
        if h>=0: out+=b[i:i+h+1]; i+=h+1
        else: out+=bytes([b[i]])*(1-h); i+=1
    return bytes(out)
def encode(b):
    # literal runs broken only by runs of three or more; another valid coder
    out=bytearray(); i=0; n=len(b)
    while i<n:
        j=i
        while j<n and j-i<128 and b[j]==b[i]: j+=1
        if j-i>=3:
            out+=bytes([(257-(j-i))&255, b[i]]); i=j; continue
        j=i
        while j<n and j-i<128 and not (j+2<n and b[j]==b[j+1]==b[j+2]): j+=1
        out+=bytes([j-i-1])+b[i:j]; i=j
    return bytes(out)
)";

std::vector<QByteArray> SampleRows()
{
    std::mt19937 rng(7);
    std::vector<QByteArray> rows;
    auto random = [&](int n, int range) {
        QByteArray r(n, '\0');
        for (char& c : r)
            c = char(rng() % unsigned(range));
        return r;
    };
    rows.push_back(random(1, 256));
    rows.push_back(random(2, 256));
    rows.push_back(QByteArray(2, 'x'));
    rows.push_back(random(300, 256));
    rows.push_back(random(1000, 3)); // many short runs
    rows.push_back(QByteArray(1000, '\x7f'));
    rows.push_back(QByteArray(129, 'a') + QByteArray(1, 'b') + QByteArray(128, 'c'));
    QByteArray pairs;
    for (int i = 0; i < 200; ++i)
        pairs.append(QByteArray(2, char(i)));
    rows.push_back(pairs);
    for (int n : {127, 128, 129, 130, 255, 256, 257})
        rows.push_back(random(n, 256));
    return rows;
}

} // namespace

TEST(PackBitsCodecLayout, PublishedExamples)
{
    struct Case
    {
        QByteArray in;
        QByteArray out;
    };
    const QByteArray run130 = QByteArray(130, '\x33');
    const Case cases[] = {
        {Bytes({0xAA, 0xAA, 0xAA, 0x01, 0x02}), Bytes({0xFE, 0xAA, 0x01, 0x01, 0x02})},
        {Bytes({0x05}), Bytes({0x00, 0x05})},
        {run130, Bytes({0x81, 0x33, 0xFF, 0x33})},
        {QByteArray(), QByteArray()},
        {Bytes({1, 2, 2}), Bytes({0x00, 1, 0xFF, 2})},
        // 128 distinct bytes fill one literal; the 129th starts another.
        {[] {
             QByteArray b;
             for (int i = 0; i < 129; ++i)
                 b.append(char(i));
             return b;
         }(),
         [] {
             QByteArray b(1, char(127));
             for (int i = 0; i < 128; ++i)
                 b.append(char(i));
             b.append(char(0));
             b.append(char(128));
             return b;
         }()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encode(c.in).toHex(), c.out.toHex()) << c.in.toHex().left(40).toStdString();
}

TEST(PackBitsCodecLayout, DecodingCutsRunsAtTheRowEnd)
{
    struct Case
    {
        const char* name;
        QByteArray coded;
        int rowBytes;
        QByteArray row;
        int nextByte; // what ReadByte gives after the row, -1 for the end
    };
    const Case cases[] = {
        {"literal cut, rest stays", Bytes({0x02, 1, 2, 3, 0x44}), 2, Bytes({1, 2}), 3},
        {"repeat cut, rest dropped", Bytes({0xFD, 9, 0x55}), 2, Bytes({9, 9}), 0x55},
        {"0x80 skipped", Bytes({0x80, 0x01, 7, 8}), 2, Bytes({7, 8}), -1},
        {"runs joined", Bytes({0x00, 1, 0xFF, 2, 0x01, 3, 4}), 5, Bytes({1, 2, 2, 3, 4}), -1},
    };
    for (const Case& c : cases) {
        QByteArray data = c.coded;
        QBuffer device(&data);
        device.open(QIODevice::ReadOnly);
        BaseReadWrite s(&device, MM);
        s.SetCodec(std::make_shared<PackBitsCodec>(&s));
        QByteArray row(c.rowBytes, '\0');
        EXPECT_EQ(s.ReadData(row.data(), c.rowBytes), c.rowBytes) << c.name;
        EXPECT_EQ(row.toHex(), c.row.toHex()) << c.name;
        if (c.nextByte >= 0)
            EXPECT_EQ(s.ReadByte(), c.nextByte) << c.name;
        else
            EXPECT_TRUE(device.atEnd()) << c.name;
    }
}

TEST(PackBitsCodecErrors, TruncatedDataAndRefusedWrites)
{
    for (const QByteArray& coded : {QByteArray(), Bytes({0x05, 1, 2}), Bytes({0xFE}), Bytes({0x80})}) {
        QByteArray data = coded;
        QBuffer device(&data);
        device.open(QIODevice::ReadOnly);
        BaseReadWrite s(&device, MM);
        s.SetCodec(std::make_shared<PackBitsCodec>(&s));
        char row[8];
        try {
            s.ReadData(row, 8);
            ADD_FAILURE() << "no error for " << coded.toHex().toStdString();
        } catch (const FileFormatError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Read error!"));
        }
    }
    ZorpaTest::LimitedDevice device(3, true);
    BaseReadWrite s(&device, MM);
    s.SetCodec(std::make_shared<PackBitsCodec>(&s));
    const QByteArray row(40, 'q');
    try {
        s.WriteData(row.constData(), row.size());
        s.WriteData(row.constData(), row.size());
        ADD_FAILURE() << "a refused write went unnoticed";
    } catch (const FileFormatError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Write error!"));
    }
    EXPECT_EQ(s.WriteData(row.constData(), 0), 0);
}

// Our coder's output decodes with the python coder and vice versa; both
// directions give the row back.
TEST(PackBitsCodecOracle, RoundTripsWithPythonCoder)
{
    const std::vector<QByteArray> rows = SampleRows();
    std::vector<QByteArray> ours;
    for (const QByteArray& r : rows)
        ours.push_back(Encode(r));
    const QString script = ZorpaTest::PythonFraming() + kPythonPackBits + R"(
parts=unframe(sys.stdin.buffer.read())
n=len(parts)//2
ours=parts[:n]; rows=parts[n:]
sys.stdout.buffer.write(frame([decode(p) for p in ours]+[encode(r) for r in rows]))
)";
    std::vector<QByteArray> input = ours;
    input.insert(input.end(), rows.begin(), rows.end());
    const std::vector<QByteArray> back = ZorpaTest::Unframe(ZorpaTest::RunPython(script, ZorpaTest::Frame(input)));
    ASSERT_EQ(back.size(), 2 * rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(back[i].toHex(), rows[i].toHex()) << "python decoding our row " << i;
        // Our decoder on the python coding, all rows in one stream.
        QByteArray coded = back[rows.size() + i] + Bytes({0xEE});
        QBuffer device(&coded);
        device.open(QIODevice::ReadOnly);
        BaseReadWrite s(&device, MM);
        s.SetCodec(std::make_shared<PackBitsCodec>(&s));
        QByteArray row(rows[i].size(), '\0');
        EXPECT_EQ(s.ReadData(row.data(), row.size()), row.size());
        EXPECT_EQ(row.toHex(), rows[i].toHex()) << "decoding python's row " << i;
        EXPECT_EQ(s.ReadByte(), 0xEE) << "row " << i << " left its end";
        // Worst case of a coder that codes every pair as a run: a single
        // byte and a pair take 4 bytes for 3.
        EXPECT_LE(ours[i].size(), rows[i].size() * 4 / 3 + 2) << i;
    }
}

// 16-bit and float samples: coded as their bytes in the stream's order
// (python decodes and unpacks them), read back to the same bit patterns.
TEST(PackBitsCodecOracle, SampleArraysBothOrders)
{
    const std::vector<uint16_t> u16 = {0x0102, 0x0102, 0x0102, 0xFFFF, 0, 0x8000, 7, 7};
    std::vector<float> f = {0.0f, 0.0f, 0.0f, 1.5f, -2.25f, 1e-40f, 65504.0f, 0.0f};
    for (const uint16_t order : {II, MM}) {
        QByteArray data;
        QBuffer device(&data);
        device.open(QIODevice::ReadWrite);
        BaseReadWrite s(&device, order);
        s.SetCodec(std::make_shared<PackBitsCodec>(&s));
        const int32_t a = s.WriteUInt16Data(u16.data(), int32_t(u16.size()));
        const int32_t b = s.WriteFloatData(f.data(), int32_t(f.size()));
        EXPECT_EQ(a + b, data.size());

        const QString script = ZorpaTest::PythonFraming() + kPythonPackBits +
                               QString(R"(
b=sys.stdin.buffer.read()
# decode the two rows: the first yields 16 bytes, the second 32
out=bytearray(); i=0
while len(out)<48:
    h=b[i]; i+=1
    if h>127: h-=256
    if h==-128: continue
    if h>=0: out+=b[i:i+h+1]; i+=h+1
    else: out+=bytes([b[i]])*(1-h); i+=1
o='%1'
print(' '.join(str(v) for v in struct.unpack(o+'8H',out[:16])))
print(' '.join(str(v) for v in struct.unpack(o+'8I',out[16:48])))
)")
                                   .arg(order == MM ? ">" : "<");
        const QList<QByteArray> lines = ZorpaTest::RunPython(script, data).split('\n');
        ASSERT_GE(lines.size(), 2);
        const QList<QByteArray> v16 = lines[0].split(' ');
        const QList<QByteArray> v32 = lines[1].split(' ');
        ASSERT_EQ(v16.size(), 8);
        ASSERT_EQ(v32.size(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(v16[i].toUInt(), u16[size_t(i)]) << i;
            uint32_t bits;
            std::memcpy(&bits, &f[size_t(i)], 4);
            EXPECT_EQ(v32[i].toUInt(), bits) << i;
        }

        ASSERT_TRUE(s.Seek(0));
        std::vector<uint16_t> g16(u16.size());
        std::vector<float> gf(f.size());
        EXPECT_EQ(s.ReadUInt16Data(g16.data(), int32_t(g16.size())), int32_t(u16.size()));
        EXPECT_EQ(s.ReadFloatData(gf.data(), int32_t(gf.size())), int32_t(f.size()));
        EXPECT_EQ(g16, u16);
        EXPECT_EQ(std::memcmp(gf.data(), f.data(), 4 * f.size()), 0);
    }
}
