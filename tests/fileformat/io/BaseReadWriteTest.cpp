// The typed stream: byte-order conversion of every width in both orders
// (checked against python's struct packing), whole-element array reads on
// short devices, offset reads that keep the position, strings, write failures
// on a device that refuses or shortens writes, the codec seam and the bounded
// block read.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseCodec.h"
#include "fileformat/io/BaseReadWrite.h"
#include "io/IoTestSupport.h"

#include <QBuffer>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using Zorpa::Document::FileFormat::BaseReadWrite;
using Zorpa::Document::FileFormat::FileFormatError;
using Zorpa::Document::FileFormat::Codecs::BaseCodec;
using ZorpaTest::Bytes;

namespace {

constexpr uint16_t II = 0x4949;
constexpr uint16_t MM = 0x4D4D;

template <class T>
uint64_t BitsOf(T v)
{
    uint64_t out = 0;
    std::memcpy(&out, &v, sizeof(T));
    return out;
}

// Runs `body` and returns the message of the FileFormatError it throws
// (empty when nothing is thrown).
QString ErrorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const FileFormatError& e) {
        return e.Message();
    }
    return {};
}

struct Buffer
{
    explicit Buffer(QByteArray bytes = {}) : data(std::move(bytes))
    {
        device.setBuffer(&data);
        device.open(QIODevice::ReadWrite);
    }
    QByteArray data;
    QBuffer device;
};

} // namespace

// Values with distinct bytes in every position, special float patterns
// (negative zero, infinity, denormal, a signalling NaN kept bit for bit).
TEST(BaseReadWriteOrder, ScalarsMatchPythonStructBothOrders)
{
    const std::vector<uint16_t> u16 = {0x1234, 0x00FF, 0xFF00, 0x8001};
    const std::vector<uint32_t> u32 = {0x12345678u, 0x80000001u, 0x00FF00FFu};
    const std::vector<uint64_t> u64 = {0x0123456789ABCDEFull, 0x8000000000000001ull};
    const std::vector<uint32_t> f32bits = {0x3FC00000u, 0x80000000u, 0x7F800000u,
                                           0x00000001u, 0x7F800001u, 0xC2F6E979u};
    const std::vector<uint64_t> f64bits = {0x3FF8000000000000ull, 0x8000000000000000ull, 0x7FF0000000000001ull,
                                           0x400921FB54442D18ull};

    // python packs the same numbers (floats as their integer patterns, so the
    // packing itself never touches a NaN) in both orders.
    auto join = [](auto& v) {
        QStringList s;
        for (auto x : v)
            s << QString::number(qulonglong(x));
        return s.join(',');
    };
    const QString script = QString(R"(
import struct, sys
u16=[%1]; u32=[%2]; u64=[%3]; f32=[%4]; f64=[%5]
for o in '<>':
    sys.stdout.buffer.write(struct.pack(o+'%dH'%len(u16),*u16)+struct.pack(o+'%dI'%len(u32),*u32)
        +struct.pack(o+'%dQ'%len(u64),*u64)+struct.pack(o+'%dI'%len(f32),*f32)+struct.pack(o+'%dQ'%len(f64),*f64))
)")
                               .arg(join(u16), join(u32), join(u64), join(f32bits), join(f64bits));
    const QByteArray both = ZorpaTest::RunPython(script);
    ASSERT_EQ(both.size() % 2, 0);
    const int half = both.size() / 2;

    for (const uint16_t order : {II, MM}) {
        SCOPED_TRACE(order == II ? "II" : "MM");
        const QByteArray expected = order == II ? both.left(half) : both.mid(half);

        Buffer out;
        BaseReadWrite w(&out.device, order);
        for (auto v : u16)
            EXPECT_EQ(w.WriteUInt16(v), 2);
        for (auto v : u32)
            EXPECT_EQ(w.WriteUInt32(v), 4);
        for (auto v : u64)
            EXPECT_EQ(w.WriteUInt64(v), 8);
        for (auto v : f32bits) {
            float f;
            std::memcpy(&f, &v, 4);
            EXPECT_EQ(w.WriteFloat(f), 4);
        }
        for (auto v : f64bits) {
            double d;
            std::memcpy(&d, &v, 8);
            EXPECT_EQ(w.WriteDouble(d), 8);
        }
        EXPECT_EQ(out.data.toHex(), expected.toHex());

        Buffer in(expected);
        BaseReadWrite r(&in.device, order);
        for (auto v : u16)
            EXPECT_EQ(r.ReadUInt16(), v);
        for (auto v : u32)
            EXPECT_EQ(r.ReadUInt32(), v);
        for (auto v : u64)
            EXPECT_EQ(r.ReadUInt64(), v);
        for (auto v : f32bits)
            EXPECT_EQ(BitsOf(r.ReadFloat()), v);
        for (auto v : f64bits)
            EXPECT_EQ(BitsOf(r.ReadDouble()), v);
        EXPECT_EQ(r.Pos(), expected.size());

        // The array forms agree with the single values, in both directions.
        Buffer arr;
        BaseReadWrite aw(&arr.device, order);
        EXPECT_EQ(aw.WriteUInt16Array(u16.data(), int64_t(u16.size())), int64_t(2 * u16.size()));
        EXPECT_EQ(aw.WriteUInt32Array(u32.data(), int64_t(u32.size())), int64_t(4 * u32.size()));
        EXPECT_EQ(aw.WriteUInt64Array(u64.data(), int64_t(u64.size())), int64_t(8 * u64.size()));
        std::vector<float> floats(f32bits.size());
        std::memcpy(floats.data(), f32bits.data(), 4 * floats.size());
        std::vector<double> doubles(f64bits.size());
        std::memcpy(doubles.data(), f64bits.data(), 8 * doubles.size());
        EXPECT_EQ(aw.WriteFloatArray(floats.data(), int64_t(floats.size())), int64_t(4 * floats.size()));
        EXPECT_EQ(aw.WriteDoubleArray(doubles.data(), int64_t(doubles.size())), int64_t(8 * doubles.size()));
        EXPECT_EQ(arr.data.toHex(), expected.toHex());
        // The caller's buffers are never modified by a write.
        EXPECT_EQ(std::memcmp(floats.data(), f32bits.data(), 4 * floats.size()), 0);

        Buffer arrIn(expected);
        BaseReadWrite ar(&arrIn.device, order);
        std::vector<uint16_t> g16(u16.size());
        std::vector<uint32_t> g32(u32.size());
        std::vector<uint64_t> g64(u64.size());
        std::vector<float> gf(f32bits.size());
        std::vector<double> gd(f64bits.size());
        EXPECT_EQ(ar.ReadUInt16Array(g16.data(), int64_t(g16.size())), int64_t(g16.size()));
        EXPECT_EQ(ar.ReadUInt32Array(g32.data(), int64_t(g32.size())), int64_t(g32.size()));
        EXPECT_EQ(ar.ReadUInt64Array(g64.data(), int64_t(g64.size())), int64_t(g64.size()));
        EXPECT_EQ(ar.ReadFloatArray(gf.data(), int64_t(gf.size())), int64_t(gf.size()));
        EXPECT_EQ(ar.ReadDoubleArray(gd.data(), int64_t(gd.size())), int64_t(gd.size()));
        EXPECT_EQ(g16, u16);
        EXPECT_EQ(g32, u32);
        EXPECT_EQ(g64, u64);
        EXPECT_EQ(std::memcmp(gf.data(), f32bits.data(), 4 * gf.size()), 0);
        EXPECT_EQ(std::memcmp(gd.data(), f64bits.data(), 8 * gd.size()), 0);
    }
}

TEST(BaseReadWriteOrder, ConstructorOrderValues)
{
    struct Case
    {
        uint16_t order;
        uint16_t expectedValue;
        uint16_t storedOrder;
    };
    for (const Case& c : {Case{MM, 0x1234, MM}, Case{II, 0x3412, II}, Case{0, 0x3412, II}, Case{0x1234, 0x3412, II}}) {
        Buffer b(Bytes({0x12, 0x34}));
        BaseReadWrite s(&b.device, c.order);
        EXPECT_EQ(s.ByteOrder(), c.storedOrder) << c.order;
        EXPECT_EQ(s.ReadUInt16(), c.expectedValue) << c.order;
    }
}

// 24-bit elements swap their first and third bytes; float16/float24 arrays
// read like the unsigned ones of their width.
TEST(BaseReadWriteOrder, OddWidthArrays)
{
    const QByteArray raw = Bytes({1, 2, 3, 4, 5, 6, 7});
    for (const uint16_t order : {II, MM}) {
        unsigned char u24[9] = {};
        unsigned char f24[9] = {};
        unsigned char f16[8] = {};
        {
            Buffer b(raw);
            BaseReadWrite s(&b.device, order);
            EXPECT_EQ(s.ReadUInt24Array(u24, 3), 2); // 7 bytes: two whole elements
            EXPECT_EQ(s.Pos(), 7);
        }
        {
            Buffer b(raw);
            BaseReadWrite s(&b.device, order);
            EXPECT_EQ(s.ReadFloat24Array(f24, 3), 2);
        }
        {
            Buffer b(raw);
            BaseReadWrite s(&b.device, order);
            EXPECT_EQ(s.ReadFloat16Array(f16, 4), 3);
        }
        const std::vector<int> want24 =
            order == MM ? std::vector<int>{3, 2, 1, 6, 5, 4, 7} : std::vector<int>{1, 2, 3, 4, 5, 6, 7};
        const std::vector<int> want16 =
            order == MM ? std::vector<int>{2, 1, 4, 3, 6, 5, 7} : std::vector<int>{1, 2, 3, 4, 5, 6, 7};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(u24[i], want24[size_t(i)]) << i;
            EXPECT_EQ(f24[i], want24[size_t(i)]) << i;
            EXPECT_EQ(f16[i], want16[size_t(i)]) << i;
        }
    }
}

// Three 32-bit elements asked of 10 bytes: two whole ones, converted; the two
// trailing bytes lie unconverted in the buffer; the position moved by 10.
TEST(BaseReadWriteArrays, ShortDeviceGivesWholeElements)
{
    Buffer b(Bytes({0, 0, 0, 1, 0, 0, 0, 2, 0xAA, 0xBB}));
    BaseReadWrite s(&b.device, MM);
    uint32_t v[3] = {0, 0, 0xFFFFFFFFu};
    EXPECT_EQ(s.ReadUInt32Array(v, 3), 2);
    EXPECT_EQ(v[0], 1u);
    EXPECT_EQ(v[1], 2u);
    const auto* tail = reinterpret_cast<const unsigned char*>(&v[2]);
    EXPECT_EQ(tail[0], 0xAA);
    EXPECT_EQ(tail[1], 0xBB);
    EXPECT_EQ(s.Pos(), 10);
    // At the end: 0 elements, no throw; ReadRawBytes reports the device's
    // answer.
    EXPECT_EQ(s.ReadUInt32Array(v, 3), 0);
    EXPECT_EQ(s.ReadUInt16Array(reinterpret_cast<uint16_t*>(v), 0), 0);
    char c;
    EXPECT_LE(s.ReadRawBytes(&c, 1), 0);
}

TEST(BaseReadWriteArrays, SingleReadsPastTheEndThrowReadError)
{
    const QString readError = QStringLiteral("Read error!");
    struct Case
    {
        const char* name;
        int width;
        std::function<void(BaseReadWrite&)> read;
    };
    const std::vector<Case> reads = {
        {"byte", 1, [](BaseReadWrite& s) { s.ReadByte(); }},   {"u16", 2, [](BaseReadWrite& s) { s.ReadUInt16(); }},
        {"u32", 4, [](BaseReadWrite& s) { s.ReadUInt32(); }},  {"u64", 8, [](BaseReadWrite& s) { s.ReadUInt64(); }},
        {"float", 4, [](BaseReadWrite& s) { s.ReadFloat(); }}, {"double", 8, [](BaseReadWrite& s) { s.ReadDouble(); }},
    };
    for (const Case& c : reads) {
        // One byte short of the value.
        Buffer b(QByteArray(c.width - 1, 'x'));
        BaseReadWrite s(&b.device, MM);
        EXPECT_EQ(ErrorOf([&] { c.read(s); }), readError) << c.name;
    }
}

TEST(BaseReadWriteOffsets, OffsetReadsKeepThePosition)
{
    QByteArray data(200, '\0');
    data[100] = char(0x12);
    data[101] = char(0x34);
    data[102] = char(0x56);
    data[103] = char(0x78);
    Buffer b(data);
    BaseReadWrite s(&b.device, MM);
    ASSERT_TRUE(s.Seek(8));
    int64_t offset = 100;
    EXPECT_EQ(s.ReadUInt16At(offset), 0x1234);
    EXPECT_EQ(offset, 102);
    EXPECT_EQ(s.Pos(), 8);
    EXPECT_EQ(s.ReadUInt16At(offset), 0x5678);
    EXPECT_EQ(offset, 104);
    offset = 100;
    EXPECT_EQ(s.ReadUInt32At(offset), 0x12345678u);
    EXPECT_EQ(offset, 104);
    offset = 101;
    EXPECT_EQ(s.ReadByteAt(offset), 0x34);
    EXPECT_EQ(offset, 102);
    EXPECT_EQ(s.Pos(), 8);

    // Past the end: "Read error!", offset and position unchanged.
    offset = 198;
    EXPECT_EQ(ErrorOf([&] { s.ReadUInt32At(offset); }), QStringLiteral("Read error!"));
    EXPECT_EQ(offset, 198);
    EXPECT_EQ(s.Pos(), 8);
    offset = 196;
    EXPECT_EQ(ErrorOf([&] { s.ReadDoubleAt(offset); }), QStringLiteral("Read error!"));
    // A position the device refuses: "Seek error!".
    offset = -5;
    EXPECT_EQ(ErrorOf([&] { s.ReadUInt64At(offset); }), QStringLiteral("Seek error!"));
    EXPECT_EQ(offset, -5);
    EXPECT_EQ(s.Pos(), 8);

    // Array reads at an offset: whole elements, offset advanced by them.
    uint16_t pair[2] = {};
    offset = 100;
    EXPECT_EQ(s.ReadUInt16ArrayAt(pair, 2, offset), 2);
    EXPECT_EQ(pair[0], 0x1234);
    EXPECT_EQ(pair[1], 0x5678);
    EXPECT_EQ(offset, 104);
    uint32_t quad[2] = {};
    offset = 197; // 3 bytes remain: no whole element
    EXPECT_EQ(s.ReadUInt32ArrayAt(quad, 2, offset), 0);
    EXPECT_EQ(offset, 197);
    char bytes[8];
    offset = 196;
    EXPECT_EQ(s.ReadBytesAt(bytes, 8, offset), 4);
    EXPECT_EQ(offset, 200);
    offset = 5000; // beyond the end of a buffer: nothing, no throw
    EXPECT_EQ(s.ReadBytesAt(bytes, 8, offset), 0);
    offset = -1; // a refused seek: 0, offset untouched
    EXPECT_EQ(s.ReadBytesAt(bytes, 8, offset), 0);
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(s.Pos(), 8);

    // Skip moves relative to the position, backwards too.
    EXPECT_TRUE(s.Skip(-4));
    EXPECT_EQ(s.Pos(), 4);
    EXPECT_FALSE(s.Skip(-10));
}

// A stream whose Pos and Seek are relative to a window of the device: the
// offset reads go through them, the reads themselves to the device.
TEST(BaseReadWriteOffsets, SubclassPosAndSeekReachOffsetReads)
{
    struct Window : BaseReadWrite
    {
        using BaseReadWrite::BaseReadWrite;
        int64_t base = 16;
        int64_t Pos() override { return BaseReadWrite::Pos() - base; }
        bool Seek(int64_t p) override { return p >= 0 && BaseReadWrite::Seek(p + base); }
    };
    QByteArray data(32, '\0');
    data[18] = char(0xAB);
    data[19] = char(0xCD);
    Buffer b(data);
    Window s(&b.device, MM);
    ASSERT_TRUE(s.Seek(0));
    int64_t offset = 2;
    EXPECT_EQ(s.ReadUInt16At(offset), 0xABCD);
    EXPECT_EQ(s.Pos(), 0);
    offset = -1;
    EXPECT_EQ(ErrorOf([&] { s.ReadUInt16At(offset); }), QStringLiteral("Seek error!"));
}

TEST(BaseReadWriteStrings, CStrings)
{
    struct Case
    {
        const char* text;
        QByteArray expected;
    };
    for (const Case& c :
         {Case{"", QByteArray(1, '\0')}, Case{nullptr, QByteArray()}, Case{"ABC", QByteArray("ABC\0", 4)}}) {
        Buffer b;
        BaseReadWrite s(&b.device, MM);
        s.WriteCString(c.text);
        EXPECT_EQ(b.data.toHex(), c.expected.toHex()) << (c.text ? c.text : "null");
    }
}

TEST(BaseReadWriteWrites, ZeroElementArrays)
{
    const uint32_t v = 7;
    for (const uint16_t order : {II, MM}) {
        ZorpaTest::LimitedDevice refusing(0, false);
        BaseReadWrite s(&refusing, order);
        // An empty write is no failure even on a device that takes nothing.
        EXPECT_EQ(s.WriteUInt32Array(&v, 0), 0);
        EXPECT_EQ(s.WriteRawBytes(&v, 0), 0);
        EXPECT_TRUE(refusing.Written().isEmpty());
    }
}

// Every write operation on a device that refuses or shortens writes throws
// "Write error!": never a silent success.
TEST(BaseReadWriteWrites, RefusedAndShortWritesThrow)
{
    const uint16_t u16[3] = {1, 2, 3};
    const uint32_t u32[3] = {1, 2, 3};
    const uint64_t u64[3] = {1, 2, 3};
    const float f[3] = {1, 2, 3};
    const double d[3] = {1, 2, 3};
    const std::vector<std::pair<const char*, std::function<void(BaseReadWrite&)>>> writes = {
        {"WriteByte", [](BaseReadWrite& s) { s.WriteByte(1); }},
        {"WriteUInt16", [](BaseReadWrite& s) { s.WriteUInt16(1); }},
        {"WriteUInt32", [](BaseReadWrite& s) { s.WriteUInt32(1); }},
        {"WriteUInt64", [](BaseReadWrite& s) { s.WriteUInt64(1); }},
        {"WriteFloat", [](BaseReadWrite& s) { s.WriteFloat(1); }},
        {"WriteDouble", [](BaseReadWrite& s) { s.WriteDouble(1); }},
        {"WriteCString", [](BaseReadWrite& s) { s.WriteCString("text"); }},
        {"WriteUInt16Array", [&](BaseReadWrite& s) { s.WriteUInt16Array(u16, 3); }},
        {"WriteUInt32Array", [&](BaseReadWrite& s) { s.WriteUInt32Array(u32, 3); }},
        {"WriteUInt64Array", [&](BaseReadWrite& s) { s.WriteUInt64Array(u64, 3); }},
        {"WriteFloatArray", [&](BaseReadWrite& s) { s.WriteFloatArray(f, 3); }},
        {"WriteDoubleArray", [&](BaseReadWrite& s) { s.WriteDoubleArray(d, 3); }},
        {"WriteRawBytes", [&](BaseReadWrite& s) { s.WriteRawBytes(d, 24); }},
        {"WriteData", [&](BaseReadWrite& s) { s.WriteData(d, 24); }},
        {"WriteUInt16Data", [&](BaseReadWrite& s) { s.WriteUInt16Data(u16, 3); }},
        {"WriteFloatData", [&](BaseReadWrite& s) { s.WriteFloatData(f, 3); }},
        {"WriteDoubleData", [&](BaseReadWrite& s) { s.WriteDoubleData(d, 3); }},
    };
    for (const uint16_t order : {II, MM})
        for (const bool partial : {true, false})
            for (const auto& [name, write] : writes) {
                // 1 byte of room: too little for every case (the C string
                // needs 5, the byte write finds the room used up first).
                ZorpaTest::LimitedDevice device(1, partial);
                BaseReadWrite s(&device, order);
                EXPECT_EQ(ErrorOf([&] {
                              if (std::string(name) == "WriteByte")
                                  s.WriteByte(0);
                              write(s);
                          }),
                          QStringLiteral("Write error!"))
                    << name << (order == II ? " II" : " MM") << (partial ? " partial" : " refused");
            }
}

// The pass-through codec forwards through the stream's virtual table, so a
// subclass's raw operations serve the codec-routed calls; the view
// constructor gives a fresh pass-through codec of its own.
TEST(BaseReadWriteCodec, RoutedCallsAndViews)
{
    struct Counting : BaseReadWrite
    {
        using BaseReadWrite::BaseReadWrite;
        int raw = 0, u16 = 0, writes = 0;
        int64_t ReadRawBytes(void* b, int64_t n) override
        {
            ++raw;
            return BaseReadWrite::ReadRawBytes(b, n);
        }
        int64_t ReadUInt16Array(uint16_t* b, int64_t n) override
        {
            ++u16;
            return BaseReadWrite::ReadUInt16Array(b, n);
        }
        int64_t WriteUInt32(uint32_t v) override
        {
            ++writes;
            return BaseReadWrite::WriteUInt32(v);
        }
    };
    Buffer b(Bytes({1, 2, 3, 4, 5, 6}));
    Counting s(&b.device, MM);
    char two[2];
    EXPECT_EQ(s.ReadData(two, 2), 2);
    uint16_t v[2];
    EXPECT_EQ(s.ReadUInt16Data(v, 2), 2);
    EXPECT_EQ(v[0], 0x0304);
    EXPECT_EQ(s.raw, 1);
    EXPECT_EQ(s.u16, 1);
    // Big-endian array writes go element by element through WriteUInt32.
    const uint32_t w[3] = {1, 2, 3};
    EXPECT_EQ(s.WriteUInt32Array(w, 3), 12);
    EXPECT_EQ(s.writes, 3);

    struct Marker : BaseCodec
    {
        using BaseCodec::BaseCodec;
        int32_t ReadBytes(void*, int32_t) override { return -42; }
    };
    auto marker = std::make_shared<Marker>(&s);
    s.SetCodec(marker);
    EXPECT_EQ(s.GetCodec(), marker);
    EXPECT_EQ(s.ReadData(two, 2), -42);
    BaseReadWrite view(s);
    EXPECT_NE(view.GetCodec(), marker);
    EXPECT_EQ(view.GetCodec()->Owner(), &view);
    EXPECT_EQ(view.ByteOrder(), MM);
    EXPECT_EQ(view.Device(), &b.device);
    ASSERT_TRUE(view.Seek(0));
    EXPECT_EQ(view.ReadData(two, 2), 2);
    // An empty codec pointer installs a pass-through codec.
    s.SetCodec(nullptr);
    ASSERT_NE(s.GetCodec(), nullptr);
}

// A length taken from a hostile file must never allocate what the device
// does not hold: the block grows with the data that really arrives.
TEST(BaseReadWriteBlocks, HostileLengthsAllocateOnlyWhatIsThere)
{
    Buffer b(QByteArray("0123456789"));
    BaseReadWrite s(&b.device, II);
    ASSERT_TRUE(s.Seek(4));
    EXPECT_EQ(s.Remaining(), 6);
    EXPECT_EQ(s.ReadBlock(int64_t(1) << 40), QByteArray("456789"));
    EXPECT_EQ(s.ReadBlock(std::numeric_limits<int64_t>::max()), QByteArray());
    ASSERT_TRUE(s.Seek(2));
    EXPECT_EQ(s.ReadBlock(3), QByteArray("234"));
    EXPECT_EQ(s.ReadAll(), QByteArray("56789"));
    EXPECT_EQ(s.Remaining(), 0);

    // A sequential device of unknown size.
    ZorpaTest::LimitedDevice seq(0, false, QByteArray(3000, 'z'));
    BaseReadWrite q(&seq, II);
    EXPECT_EQ(q.ReadBlock(int64_t(1) << 40).size(), 3000);
}
