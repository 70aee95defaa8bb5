// ICC header, directory and tag handlers: the documented cases of each tag
// type, damaged tags refused with their reason, and every tag of every
// sample profile read, written back and read again.
#include "CmmTestUtil.h"
#include "fuzz/ProfileWalk.h"

#include "cmm/IccIO.h"
#include "cmm/LUT.h"
#include "cmm/ToneCurve.h"

#include <QBuffer>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace Zorpa::CMM;
using Zorpa::RoundHalfAwaySaturated;
using namespace ZorpaTest;

namespace {

// Big-endian byte builder for hand-made tags.
struct Bytes
{
    QByteArray d;
    // Takes exactly four bytes, so a shorter signature needs its trailing space, as in "XYZ ".
    Bytes& sig(const char* s)
    {
        d.append(s, 4);
        return *this;
    }
    // Keeps the low eight bits, which lets u16 pass its shifted value without masking the upper
    // part.
    Bytes& u8(unsigned v)
    {
        d.append(char(v));
        return *this;
    }
    Bytes& u16(unsigned v)
    {
        u8(v >> 8);
        return u8(v & 0xFF);
    }
    Bytes& u32(uint32_t v)
    {
        u16(v >> 16);
        return u16(v & 0xFFFF);
    }
    // Signed 15.16 fixed point, rounded to the nearest step: 2.4 becomes 157286, and -0.0502
    // becomes -3290, stored as the two's complement word 0xFFFFF326.
    Bytes& s15(double v) { return u32(uint32_t(int32_t(std::lround(v * 65536)))); }
    // A tag starts with its type signature and four reserved zero bytes, so the fields appended
    // after this call begin at offset 8 of the tag.
    Bytes& base(const char* t)
    {
        sig(t);
        return u32(0);
    }
    Bytes& raw(const QByteArray& b)
    {
        d.append(b);
        return *this;
    }
    Bytes& zeros(int n)
    {
        d.append(QByteArray(n, '\0'));
        return *this;
    }
};

// The version has its major number in the top byte: 0x02300000 is 2.3 and 0x04200000 is 4.2. Both
// strings must supply four characters, as they are read as big-endian words.
sTagProfileInfo Info(uint32_t version = 0x02300000, const char* pcs = "XYZ ", const char* space = "RGB ")
{
    sTagProfileInfo i;
    i.version = version;
    i.pcs = qFromBigEndian<quint32>(pcs);
    i.colorSpace = qFromBigEndian<quint32>(space);
    return i;
}

// Reads one hand-made tag as if it were the sole content of a profile. The tag ends exactly where
// the profile ends, so a count or offset that runs past the tag also runs past the profile; the
// damaged cases below depend on that.
TagValue Read(const char* tag, const QByteArray& data, const sTagProfileInfo& info = Info(),
              QDataStream::Status* status = nullptr)
{
    ParsedProfile p;
    p.data = QByteArray(128, '\0') + data;
    p.info = info;
    // Has to follow the assignment of info, which would otherwise overwrite the size with the
    // caller's value.
    p.info.profileSize = uint32_t(p.data.size());
    return ReadTag(p, {qFromBigEndian<quint32>(tag), 128, uint32_t(data.size())}, status);
}

// Blocks from WriteTagBlock carry 128 bytes ahead of the tag, so the type signature is at 128 and
// the first field after the tag base at 136.
uint32_t TypeOf(const QByteArray& block) { return qFromBigEndian<quint32>(block.constData() + 128); }

} // namespace

TEST(CmmIccHeader, WriteThenReadKeepsEveryField)
{
    sProfileHeader h;
    h.size = 1234, h.cmmType = IccSig("ZRPA"), h.version = 0x04300000, h.deviceClass = IccSig("mntr");
    h.colorSpace = IccSig("RGB "), h.pcs = IccSig("Lab ");
    const uint16_t date[6] = {2026, 12, 17, 19, 5, 0};
    std::copy(date, date + 6, h.date);
    h.magic = IccSig("acsp"), h.platform = IccSig("MSFT"), h.flags = 1, h.manufacturer = 7, h.model = 8;
    h.attributes[0] = 0x11, h.attributes[1] = 0x22, h.intent = 3;
    h.illuminant[0] = 63190, h.illuminant[1] = 65536, h.illuminant[2] = 54061;
    h.creator = IccSig("ZRPA");
    // First and last of the 44 reserved bytes; the last one is byte 127 of the header, so a reader
    // or writer that stops early is noticed.
    h.reserved[0] = 0xAB, h.reserved[43] = 0xCD;
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QDataStream out(&buf);
    ASSERT_TRUE(WriteProfileHeader(out, h));
    ASSERT_EQ(b.size(), 128);
    // Fixed positions are checked in the raw bytes too, because a field misplaced in both the
    // writer and the reader would still survive the round trip.
    EXPECT_EQ(b.mid(36, 4), QByteArray("acsp"));
    EXPECT_EQ(qFromBigEndian<quint32>(b.constData() + 64), 3u);
    QDataStream in(b);
    sProfileHeader r;
    ASSERT_TRUE(ReadProfileHeader(in, r));
    EXPECT_EQ(0, std::memcmp(&r, &h, sizeof(h)));

    // Turns 'acsp' into 'axsp'. The stream itself still has all its bytes, so the corrupt status
    // has to be set by the header reader.
    b[37] = 'x';
    QDataStream bad(b);
    LogCapture log;
    EXPECT_FALSE(ReadProfileHeader(bad, r));
    EXPECT_EQ(bad.status(), QDataStream::ReadCorruptData);
    EXPECT_TRUE(log.Contains("Corrupted profile header"));
    QDataStream shortStream(b.left(100));
    EXPECT_FALSE(ReadProfileHeader(shortStream, r));
}

TEST(CmmIccHeader, NumberAndDateConversions)
{
    // A white point given in percent: the reader has to bring Y = 100 down to 1.0 and scale X and
    // Z along with it.
    const int32_t percent[3] = {RoundHalfAwaySaturated(96.42 * 65536), 100 * 65536,
                                RoundHalfAwaySaturated(82.49 * 65536)};
    const sCIEXYZ w = XYZFromFixed(percent);
    EXPECT_NEAR(w.X, 0.9642, 1e-5);
    EXPECT_NEAR(w.Y, 1.0, 1e-6);
    EXPECT_NEAR(w.Z, 0.8249, 1e-5);
    // X and Z of 3.0 beside Y = 1.0 stay as they are, so a component moderately above 1 does not
    // count as percent.
    const int32_t mixed[3] = {3 * 65536, 65536, 3 * 65536};
    EXPECT_EQ(XYZFromFixed(mixed).X, 3.0f);
    // The largest fixed value is just under 32768. Division by 100 would still leave about 327, so
    // the scaling cannot be that fixed factor alone.
    const int32_t huge[3] = {INT32_MAX, INT32_MAX, INT32_MAX};
    EXPECT_LT(XYZFromFixed(huge).X, 2.0f);
    int32_t f[3];
    // 1/131072 is half a step of 1/65536, so the expected 1 shows that halves round away from
    // zero.
    XYZToFixed({0.5f, -0.25f, 1.0f / 131072}, f);
    EXPECT_EQ(f[0], 32768);
    EXPECT_EQ(f[1], -16384);
    EXPECT_EQ(f[2], 1);

    const uint16_t n[6] = {2024, 2, 29, 23, 59, 58};
    const QDateTime dt = DateTimeFromNumber(n);
    EXPECT_EQ(dt.date(), QDate(2024, 2, 29));
    EXPECT_EQ(dt.time(), QTime(23, 59, 58));
    uint16_t back[6];
    DateTimeToNumber(dt, back);
    EXPECT_EQ(0, std::memcmp(back, n, sizeof(n)));
    DateTimeToNumber(QDateTime(), back);
    // An invalid QDateTime reports 0 for year, month and day but -1 for hour, minute and second,
    // and -1 stored in 16 unsigned bits is 65535.
    const uint16_t empty[6] = {0, 0, 0, 65535, 65535, 65535};
    EXPECT_EQ(0, std::memcmp(back, empty, sizeof(empty)));
}

TEST(CmmIccHeader, Md5OfRfc1321TestSuite)
{
    struct Case
    {
        const char* in;
        const char* hex;
    } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                 {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                 {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"}};
    for (const Case& c : cases) {
        // State has to pass through Init, Update and Final in this order. The first case updates
        // with zero bytes and must still give the digest of the empty message.
        sMD5 m;
        MD5Init(m);
        MD5Update(m, c.in, qint64(std::strlen(c.in)));
        uint8_t d[16];
        MD5Final(m, d);
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(d), 16).toHex(), QByteArray(c.hex));
    }
}

TEST(CmmIccTags, FamiliesBySignature)
{
    // The family follows from the tag's signature, not from the type signature inside its data.
    // Unknown does not mean refused: such a tag is kept as raw bytes, as the round trip of 'meas'
    // below shows.
    EXPECT_EQ(TagFamilyOf(IccSig("A2B2")), TagFamily::Lut);
    EXPECT_EQ(TagFamilyOf(IccSig("pre1")), TagFamily::Lut);
    EXPECT_EQ(TagFamilyOf(IccSig("kTRC")), TagFamily::Curve);
    EXPECT_EQ(TagFamilyOf(IccSig("bkpt")), TagFamily::XYZ);
    EXPECT_EQ(TagFamilyOf(IccSig("chad")), TagFamily::Array);
    EXPECT_EQ(TagFamilyOf(IccSig("chrm")), TagFamily::Chromaticity);
    EXPECT_EQ(TagFamilyOf(IccSig("calt")), TagFamily::DateTime);
    EXPECT_EQ(TagFamilyOf(IccSig("vued")), TagFamily::Text);
    EXPECT_EQ(TagFamilyOf(IccSig("meas")), TagFamily::Unknown);
}

TEST(CmmIccTags, XYZArrayChromaticityAndDate)
{
    // The values are in percent, so this also shows that the XYZ tag reader applies the scaling to
    // 0..1.
    const TagValue w = Read("wtpt", Bytes().base("XYZ ").s15(96.42).s15(100.0).s15(82.49).d);
    ASSERT_TRUE(w);
    EXPECT_NEAR(w.as<sCIEXYZ>().X, 0.9642, 1e-5);
    const TagValue m = Read("chad", Bytes()
                                        .base("sf32")
                                        .s15(1.0479)
                                        .s15(0.0229)
                                        .s15(-0.0502)
                                        .s15(0.0296)
                                        .s15(0.9904)
                                        .s15(-0.0171)
                                        .s15(-0.0092)
                                        .s15(0.0151)
                                        .s15(0.7519)
                                        .d);
    ASSERT_TRUE(m);
    // Nine numbers fill the matrix in reading order, so index 8 is the last one written.
    EXPECT_NEAR(m.as<sMatrix3>()[8], 0.7519, 1e-5);
    // Three channels and a colorant type precede the x, y pairs, so colorants[2].y is the sixth
    // number.
    const TagValue c =
        Read("chrm", Bytes().base("chrm").u16(3).u16(1).s15(0.64).s15(0.33).s15(0.3).s15(0.6).s15(0.15).s15(0.06).d);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c.as<sChromaticity>().colorants[2].y, 0.06, 1e-5);
    // The tag stores no luminance, so the reader has to fill in Y = 1.
    EXPECT_EQ(c.as<sChromaticity>().colorants[1].Y, 1.0f);
    const TagValue d = Read("calt", Bytes().base("dtim").u16(2020).u16(1).u16(2).u16(3).u16(4).u16(5).d);
    ASSERT_TRUE(d);
    EXPECT_EQ(d.as<QDateTime>().date(), QDate(2020, 1, 2));
    // Each value writes back to bytes that read to the same value.
    for (const TagValue* v : {&w, &m, &c, &d}) {
        qint64 size = 0;
        const QByteArray block = WriteTagBlock(Info(), v->signature(), v->get(), &size);
        ASSERT_FALSE(block.isEmpty());
        // The block and the size reported by the writer go together into the second read, under
        // the same profile info the tag was written with.
        const TagValue again = ReadTagBlock(Info(), v->signature(), block, size);
        ASSERT_TRUE(again);
    }
}

TEST(CmmIccTags, TextTypes)
{
    EXPECT_EQ(Read("cprt", Bytes().base("text").d).as<QString>(), QString());
    EXPECT_EQ(Read("cprt", Bytes().base("text").raw("Free\0junk").d).as<QString>(), QString("Free"));
    // The 78 zero bytes are the empty Unicode and ScriptCode parts that follow the ASCII text: 4 +
    // 4 + 2 + 1 + 67.
    EXPECT_EQ(Read("desc", Bytes().base("desc").u32(0).zeros(78).d).as<QString>(), QString());
    // The explicit length keeps the terminating zero, which a QByteArray made from a plain literal
    // would drop. The count of 4 includes that terminator.
    EXPECT_EQ(Read("desc", Bytes().base("desc").u32(4).raw(QByteArray("abc\0", 4)).zeros(78).d).as<QString>(),
              QString("abc"));
    // Builds a multi-language tag whose texts name their own language and country, such as
    // "de-DE", so the string that comes back tells which record was chosen.
    auto mluc = [](std::initializer_list<std::pair<const char*, const char*>> recs) {
        Bytes b;
        b.base("mluc").u32(uint32_t(recs.size())).u32(12);
        // Text offsets count from the start of the tag and lie behind the 16-byte head and the
        // 12-byte records. Three records put the first text at 52; "de-DE" takes 10 bytes, so the
        // second starts at 62.
        uint32_t off = 16 + 12 * uint32_t(recs.size());
        QByteArray body;
        for (const auto& r : recs) {
            const QString text = QString::fromLatin1(r.first) + "-" + QString::fromLatin1(r.second);
            b.d.append(r.first, 2).append(r.second, 2);
            // Length is in bytes, two for a UTF-16 unit. The offset has to be taken before the
            // text is appended to body.
            b.u32(uint32_t(text.size() * 2)).u32(off + uint32_t(body.size()));
            for (QChar ch : text)
                body.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
        }
        return b.raw(body).d;
    };
    // The exact en-US record wins although en-GB comes earlier; with no English record, as in the
    // next check, the first one is taken.
    EXPECT_EQ(Read("desc", mluc({{"de", "DE"}, {"en", "GB"}, {"en", "US"}})).as<QString>(), QString("en-US"));
    EXPECT_EQ(Read("desc", mluc({{"de", "DE"}, {"fr", "FR"}})).as<QString>(), QString("de-DE"));
    EXPECT_EQ(Read("desc", Bytes().base("mluc").u32(1).u32(16).zeros(16).d).as<QString>(), QString());

    // The profile version picks the type written: 'cprt' changes from 'text' to 'mluc' in version
    // 4, and 'desc' and 'dmnd' go by version too, while 'targ' stays 'text' in both.
    struct Case
    {
        uint32_t version;
        const char* tag;
        const char* type;
    } cases[] = {{0x02300000, "cprt", "text"}, {0x04200000, "cprt", "mluc"}, {0x02300000, "targ", "text"},
                 {0x04200000, "targ", "text"}, {0x02300000, "desc", "desc"}, {0x04000000, "dmnd", "mluc"}};
    for (const Case& c : cases) {
        const QString text = QStringLiteral("Zorpa test");
        qint64 size = 0;
        const sTagProfileInfo info = Info(c.version);
        // The value is passed as an untyped pointer, so it has to point to the object type of the
        // tag's family, here a QString.
        const QByteArray block = WriteTagBlock(info, qFromBigEndian<quint32>(c.tag), &text, &size);
        ASSERT_FALSE(block.isEmpty());
        EXPECT_EQ(TypeOf(block), qFromBigEndian<quint32>(c.type)) << c.tag << " " << std::hex << c.version;
        EXPECT_EQ(ReadTagBlock(info, qFromBigEndian<quint32>(c.tag), block, size).as<QString>(), text);
    }
}

TEST(CmmIccTags, UnknownTagsRoundTripByteForByte)
{
    // These 36 bytes are already a multiple of four, so alignment padding cannot disturb the exact
    // comparison below.
    const QByteArray meas = Bytes().base("meas").u32(1).s15(0.1).s15(0.2).s15(0.3).u32(2).u32(0x10000).u32(1).d;
    const TagValue v = Read("meas", meas);
    ASSERT_TRUE(v);
    qint64 size = 0;
    const QByteArray block = WriteTagBlock(Info(), IccSig("meas"), v.get(), &size);
    EXPECT_EQ(block.mid(128), meas);
    // The duplicate belongs to the caller and has to be released through the handler of the same
    // signature, which is what the kTagFree call at the end does.
    void* copy = CallTagHandler(IccSig("meas"), kTagDuplicate, v.get(), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<sUnknownTag*>(copy)->bytes, meas);
    CallTagHandler(IccSig("meas"), kTagFree, copy, 0);
}

TEST(CmmIccTags, CurveTypes)
{
    // A count of zero stands for the identity, held as a table of the two end points.
    const TagValue id = Read("rTRC", Bytes().base("curv").u32(0).d);
    ASSERT_TRUE(id);
    EXPECT_EQ(id.as<cToneCurve>().table, (std::vector<uint16_t>{0, 0xFFFF}));
    // A count of one means the word is a gamma in 8.8 fixed point: 0x0233 = 563, and 563 / 256 =
    // 2.19921875. The reader also expands it into a table of 4096 entries.
    const TagValue gamma = Read("rTRC", Bytes().base("curv").u32(1).u16(0x0233).d);
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma.as<cToneCurve>().type, 1);
    EXPECT_FLOAT_EQ(gamma.as<cToneCurve>().params[0], 2.19921875f);
    EXPECT_EQ(gamma.as<cToneCurve>().table.size(), 4096u);
    const TagValue para = Read(
        "gTRC",
        Bytes().base("para").u16(3).u16(0).s15(2.4).s15(1 / 1.055).s15(0.055 / 1.055).s15(1 / 12.92).s15(0.04045).d);
    ASSERT_TRUE(para);
    // The curve's type is one above the function type in the file: 3 is read as 4, and 0 as 1
    // further down. Parameters keep the file's order, so index 4 is the fifth number, the
    // threshold of the linear part.
    EXPECT_EQ(para.as<cToneCurve>().type, 4);
    EXPECT_NEAR(para.as<cToneCurve>().params[4], 0.04045, 1e-5);
    // The stored checksum has to match one computed afresh from the curve as it was read.
    EXPECT_EQ(para.as<cToneCurve>().checksum, para.as<cToneCurve>().Checksum());

    const TagValue gamma24 = Read("rTRC", Bytes().base("para").u16(0).u16(0).s15(2.4).d, Info(0x04300000));
    ASSERT_TRUE(gamma24);
    EXPECT_EQ(gamma24.as<cToneCurve>().type, 1);

    // Writing: a gamma that 8.8 holds stays 'curv' with one entry, another
    // one is 'para' in version 4 (8.8 would make 2.4 into 2.3984); a type-4
    // curve is 'para' only in version 4 and a 4096-entry table before.
    struct Case
    {
        const TagValue* v;
        uint32_t version;
        const char* type;
        // For 'curv' this is the entry count, for 'para' the function type, since both are stored
        // directly after the tag base.
        uint32_t count;
        int tol; // 16-bit levels the curve may move; -1: not compared
    } cases[] = {{&gamma, 0x02300000, "curv", 1, 0},   {&gamma, 0x04200000, "curv", 1, 0},
                 {&gamma24, 0x04300000, "para", 0, 0}, {&gamma24, 0x02300000, "curv", 1, -1},
                 {&para, 0x04200000, "para", 3, 0},    {&para, 0x02300000, "curv", 4096, 1}};
    for (const Case& c : cases) {
        qint64 size = 0;
        const QByteArray block = WriteTagBlock(Info(c.version), IccSig("rTRC"), c.v->get(), &size);
        ASSERT_FALSE(block.isEmpty());
        EXPECT_EQ(TypeOf(block), qFromBigEndian<quint32>(c.type));
        // The field at 136 is 16 bits wide in 'para' and 32 bits in 'curv', so the width has to
        // follow the expected type.
        const uint32_t second = c.type[0] == 'p' ? qFromBigEndian<quint16>(block.constData() + 136)
                                                 : qFromBigEndian<quint32>(block.constData() + 136);
        EXPECT_EQ(second, c.count);
        const TagValue again = ReadTagBlock(Info(c.version), IccSig("rTRC"), block, size);
        ASSERT_TRUE(again);
        const cToneCurve &a = c.v->as<cToneCurve>(), &b = again.as<cToneCurve>();
        if (c.tol == 0) {
            EXPECT_EQ(a.table, b.table) << c.type << " " << c.version;
        }
        // A tolerance of 0 or -1 skips this loop. With a tolerance of 1, 59 inputs from 0 to 64438
        // are compared through EvalToneTable16, because the two curves need not hold equal tables.
        for (uint32_t x = 0; c.tol > 0 && x <= 0xFFFF; x += 1111)
            EXPECT_NEAR(EvalToneTable16(a.Params(), uint16_t(x), a.table.data()),
                        EvalToneTable16(b.Params(), uint16_t(x), b.table.data()), c.tol);
    }
}

TEST(CmmIccTags, DamagedTagsAreRefusedWithTheirReason)
{
    struct Case
    {
        const char* name;
        const char* tag;
        // Several cases aim at size arithmetic. A grid of 255 points in 15 dimensions far exceeds
        // 64 bits, 33 points in 3 dimensions need 215622 bytes for 3 outputs, and the element
        // offset 0x7FFFFFF0 plus the tag offset 128 no longer fits a signed 32-bit number.
        QByteArray data;
        // A null message means that just the refusal and the stream status are checked.
        const char* message;
    } cases[] = {
        {"zero type", "rXYZ", Bytes().u32(0).u32(0).zeros(12).d, "Bad icTagBase"},
        {"xyz of curv type", "rXYZ", Bytes().base("curv").zeros(12).d, "Bad tag signature 63757276 found"},
        {"chad of 56 bytes", "chad", Bytes().base("sf32").zeros(48).d, "Bad array size of 4 entries."},
        {"chrm count 4", "chrm", Bytes().base("chrm").u16(4).u16(0).zeros(32).d, "Bad channels count 4."},
        {"desc count > size", "desc", Bytes().base("desc").u32(500).raw("abc").d, "Invalid TextDescriptionType"},
        {"curv 65536", "rTRC", Bytes().base("curv").u32(65536).d, "Too large curve table: 65536 items."},
        {"curv past end", "rTRC", Bytes().base("curv").u32(50000).u16(1).d, "does not fit into the profile"},
        {"para type 5", "rTRC", Bytes().base("para").u16(5).u16(0).zeros(28).d, "Unknown parametric curve type '5'"},
        {"para short", "rTRC", Bytes().base("para").u16(4).u16(0).s15(2.2).d, nullptr},
        {"lut of XYZ type", "A2B0", Bytes().base("XYZ ").zeros(12).d, "Bad tag signature 58595a20 found"},
        {"mft2 17 inputs", "A2B0", Bytes().base("mft2").u8(17).u8(3).u8(2).u8(0).zeros(40).d, "Bad LUT channel counts"},
        {"mft2 zero outputs", "A2B0", Bytes().base("mft2").u8(3).u8(0).u8(2).u8(0).zeros(40).d,
         "Bad LUT channel counts"},
        {"mft2 huge grid", "A2B0", Bytes().base("mft2").u8(15).u8(15).u8(255).u8(0).zeros(40).d, "does not fit"},
        {"mft2 grid past end", "A2B0", Bytes().base("mft2").u8(3).u8(3).u8(33).u8(0).zeros(40).d, "does not fit"},
        {"mft1 past end", "A2B0", Bytes().base("mft1").u8(3).u8(3).u8(9).u8(0).zeros(36).zeros(100).d, "does not fit"},
        {"mAB element outside", "A2B0", Bytes().base("mAB ").u8(3).u8(3).u16(0).u32(0x7FFFFFF0).zeros(16).d,
         "lies outside the profile"},
        {"CLUT precision 3", "A2B0",
         Bytes()
             .base("mAB ")
             .u8(3)
             .u8(3)
             .u16(0)
             .u32(0)
             .u32(0)
             .u32(0)
             .u32(32)
             .u32(0)
             .u8(2)
             .u8(2)
             .u8(2)
             .zeros(13)
             .u8(3)
             .zeros(3)
             .zeros(48)
             .d,
         "Unknow CLUT precission of 3"},
        {"CLUT header short", "A2B0",
         Bytes().base("mAB ").u8(3).u8(3).u16(0).u32(0).u32(0).u32(0).u32(32).u32(0).u8(2).u8(2).d,
         "Invalid CLUT structure"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Starts as Ok, so a different value afterwards can only come from the reader.
        QDataStream::Status status = QDataStream::Ok;
        const TagValue v = Read(c.tag, c.data, Info(), &status);
        EXPECT_FALSE(v) << c.name;
        EXPECT_NE(status, QDataStream::Ok) << c.name;
        if (c.message) {
            EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.All().toStdString();
        }
    }
}

TEST(CmmIccTags, Lut16IdentityCurvesAndWriteBack)
{
    // 3 -> 3, 2 grid points, input tables within 3 of the ramp, output
    // tables inverted.
    Bytes b;
    b.base("mft2").u8(3).u8(3).u8(2).u8(0);
    // Nine matrix entries with ones at 0, 4 and 8, the diagonal; an identity matrix must not add a
    // matrix stage.
    for (int i = 0; i < 9; ++i)
        b.s15(i % 4 == 0 ? 1.0 : 0.0);
    b.u16(3).u16(2);
    // The ramp would be 0, 32768, 65535, so these entries are off by 2. The reader is expected to
    // treat that as the identity and drop the input curves.
    for (int c = 0; c < 3; ++c)
        b.u16(2).u16(32766).u16(65533);
    // Bit 2 of n is the first input, which varies slowest. Node 4 is binary 100 and holds (0xFFFF,
    // 0, 0), so the grid passes its input through unchanged.
    for (int n = 0; n < 8; ++n)
        for (int o = 0; o < 3; ++o)
            b.u16((n >> (2 - o)) & 1 ? 0xFFFF : 0);
    for (int c = 0; c < 3; ++c)
        b.u16(0xFFFF).u16(0);
    const TagValue v = Read("A2B0", b.d);
    ASSERT_TRUE(v);
    const cLUT& t = v.as<cLUT>();
    EXPECT_EQ(t.stageFlags, cLUT::kGrid | cLUT::kOutputCurves);
    ASSERT_TRUE(t.IsUsable());
    const uint16_t in[3] = {0x1000, 0x8000, 0xF000};
    uint16_t out[3];
    t.Eval(in, out);
    // The inverted output table is the one stage with an effect: 0x1000 = 4096 comes out near
    // 65535 - 4096 = 61439.
    EXPECT_NEAR(out[0], 0xFFFF - 0x1000, 2);
    EXPECT_NEAR(out[2], 0xFFFF - 0xF000, 2);
    qint64 size = 0;
    const QByteArray block = WriteTagBlock(Info(), IccSig("A2B0"), &t, &size);
    ASSERT_FALSE(block.isEmpty());
    // The table sizes sit at 48, behind 8 bytes of base, 4 of counts and 36 of matrix. The input
    // tables had 3 entries; with their stage dropped, 2 are written.
    EXPECT_EQ(qFromBigEndian<quint16>(block.constData() + 128 + 48), 2); // input entries
    EXPECT_EQ(qFromBigEndian<quint16>(block.constData() + 128 + 50), 2); // output entries
    const TagValue again = ReadTagBlock(Info(), IccSig("A2B0"), block, size);
    ASSERT_TRUE(again);
    uint16_t out2[3];
    again.as<cLUT>().Eval(in, out2);
    EXPECT_EQ(out2[0], out[0]);
    EXPECT_EQ(out2[1], out[1]);
}

TEST(CmmIccTags, Lut8ClampsGridPointsAndFixesLabEncoding)
{
    Bytes b;
    // One input, one output and 255 grid points. 'mft1' stores no table sizes, since its curves
    // have a fixed 256 entries.
    b.base("mft1").u8(1).u8(1).u8(255).u8(0);
    for (int i = 0; i < 9; ++i)
        b.s15(i % 4 == 0 ? 1.0 : 0.0);
    for (int k = 0; k < 256; ++k)
        b.u8(k);
    b.zeros(255);
    for (int k = 0; k < 256; ++k)
        b.u8(k);
    const TagValue v = Read("A2B0", b.d);
    ASSERT_TRUE(v);
    // The 255 points in the file are cut to 100 in memory, so code that walks the nodes has to use
    // gridPoints and not the count in the tag.
    EXPECT_EQ(v.as<cLUT>().gridParams.gridPoints, 100);
    EXPECT_EQ(v.as<cLUT>().precision, 1u);

    // A Lab -> Lab 8-bit table: the grid keeps value x 256 and the input
    // matrix scales by 257/256, so Lab white maps onto itself.
    Bytes l;
    l.base("mft1").u8(3).u8(3).u8(2).u8(0);
    for (int i = 0; i < 9; ++i)
        l.s15(i % 4 == 0 ? 1.0 : 0.0);
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 256; ++k)
            l.u8(k);
    for (int n = 0; n < 8; ++n)
        for (int o = 0; o < 3; ++o)
            l.u8((n >> (2 - o)) & 1 ? 0xFF : 0);
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 256; ++k)
            l.u8(k);
    // Both sides have to be Lab here: the output side gives the grid its Lab scaling, and the
    // input side calls for the matrix.
    const TagValue lab = Read("B2A0", l.d, Info(0x02100000, "Lab ", "Lab "));
    ASSERT_TRUE(lab);
    const cLUT& t = lab.as<cLUT>();
    EXPECT_TRUE(t.stageFlags & cLUT::kInputMatrix);
    // 65536 x 257 / 256 = 65792, the factor 257/256 in 15.16 fixed point.
    EXPECT_EQ(t.inputMatrix[0], 65792);
    // The byte 0xFF becomes 0xFF x 256 = 0xFF00, which is Lab white in this encoding, rather than
    // 0xFFFF.
    EXPECT_EQ(t.nodes.back(), 0xFF00);
    // The matrix takes 0xFF00 to 65280 x 257 / 256 = 65535, which is exactly the last grid point,
    // and the node there holds 0xFF00 again. The tolerance below is one 8-bit step.
    const uint16_t white[3] = {0xFF00, 0x8000, 0x8000};
    uint16_t out[3];
    t.Eval(white, out);
    EXPECT_NEAR(out[0], 0xFF00, 0x100);
}

TEST(CmmIccTags, LutAToBElements)
{
    // Only a B-curve offset: output curves and nothing else.
    Bytes b;
    // The five offsets stand for the B curves, matrix, M curves, CLUT and A curves, counted from
    // the start of the tag. Zero marks an absent element, and 32 is the first byte after the
    // offsets.
    b.base("mAB ").u8(3).u8(3).u16(0).u32(32).u32(0).u32(0).u32(0).u32(0);
    // A curve takes 8 + 4 + 2 bytes plus 2 of padding. Curves follow one another at multiples of
    // four, so without the padding the second would be looked for in the wrong place.
    for (int c = 0; c < 3; ++c)
        b.base("curv").u32(1).u16(0x0200).u16(0); // gamma 2.0, padded to 4
    const TagValue v = Read("A2B0", b.d);
    ASSERT_TRUE(v);
    EXPECT_EQ(v.as<cLUT>().stageFlags, cLUT::kOutputCurves);
    ASSERT_TRUE(v.as<cLUT>().IsUsable());
    const uint16_t in[3] = {0x8000, 0xFFFF, 0};
    uint16_t out[3];
    v.as<cLUT>().Eval(in, out);
    // Gamma 2.0 squares the input: 0x8000 is about 0.5 and gives 0.25, while the end points stay
    // where they are.
    EXPECT_NEAR(out[0], 0.25 * 65535, 10);
    EXPECT_EQ(out[1], 0xFFFF);

    // CLUT with 9, 17, 17 points reads as 9 points in every dimension.
    Bytes c;
    c.base("mAB ").u8(3).u8(1).u16(0).u32(0).u32(0).u32(0).u32(32).u32(0);
    // The CLUT header is 20 bytes: 16 for the points of each dimension, one for the precision of 2
    // bytes, and 3 of padding.
    c.u8(9).u8(17).u8(17).zeros(13).u8(2).zeros(3);
    for (int n = 0; n < 9 * 17 * 17; ++n)
        c.u16(n & 0xFFFF);
    const TagValue g = Read("A2B0", c.d, Info(0x04200000, "Lab ", "RGB "));
    ASSERT_TRUE(g);
    // The table holds 9 x 17 x 17 = 2601 values in the file, but the grid in memory has one point
    // count for its dimensions, so 9 x 9 x 9 = 729 nodes remain.
    EXPECT_EQ(g.as<cLUT>().gridParams.gridPoints, 9);
    EXPECT_EQ(g.as<cLUT>().nodes.size(), 729u);
    // Lab is the connection space here and so the output side of an A2B table, which the reader
    // has to record for the Lab encoding.
    EXPECT_TRUE(g.as<cLUT>().stageFlags & cLUT::kLabFixOut);
}

TEST(CmmIccTags, EverySampleProfileReadsWritesAndReadsBack)
{
    const QStringList files = ProfileFiles();
    // Guards against a missing sample directory, with which the loop below would have nothing to
    // check.
    ASSERT_GE(files.size(), 50) << "sample profiles missing under " << CmmCorpusDir().toStdString();
    int tagsChecked = 0;
    QStringList refused;
    for (const QString& path : files) {
        ParsedProfile p;
        const bool parsed = ParseProfile(ReadAll(path), p);
        if (!parsed) {
            // A profile refused as a whole is listed by file name, a refused tag as file:tag; the
            // final comparison tells them apart by that.
            refused << QFileInfo(path).fileName();
            continue;
        }
        for (const sTagEntry& e : p.tags) {
            QDataStream::Status status;
            const TagValue v = ReadTag(p, e, &status);
            // The four signature bytes and a closing zero, so that it can be printed as a string.
            const char sig[5] = {char(e.signature >> 24), char(e.signature >> 16), char(e.signature >> 8),
                                 char(e.signature), 0};
            // 'mpet' and other types outside the handler table stay raw
            // bytes; everything else must read, except the tags known to be
            // malformed, which must be refused.
            const QString id = QFileInfo(path).fileName() + ":" + QString::fromLatin1(sig);
            if (!v) {
                refused << id;
                continue;
            }
            qint64 size = 0;
            const QByteArray block = WriteTagBlock(p.info, e.signature, v.get(), &size);
            ASSERT_FALSE(block.isEmpty()) << path.toStdString() << " tag " << sig;
            const TagValue again = ReadTagBlock(p.info, e.signature, block, size);
            ASSERT_TRUE(again) << path.toStdString() << " tag " << sig;
            ++tagsChecked;
            if (TagFamilyOf(e.signature) == TagFamily::Lut) {
                const cLUT &a = v.as<cLUT>(), &b = again.as<cLUT>();
                // Usability has to survive the round trip as well. An unusable table is not
                // evaluated, and the loop goes on with the next tag.
                ASSERT_EQ(a.IsUsable(), b.IsUsable()) << path.toStdString() << " " << sig;
                if (!a.IsUsable())
                    continue;
                for (uint32_t k = 0; k < 64; ++k) {
                    // Sixteen entries cover the largest channel count used here, and the inputs
                    // are filled completely whatever number the table reads.
                    uint16_t in[16], oa[16], ob[16];
                    // Channels get different values, so exchanged channels show up: k = 1 gives
                    // 4095 for channel 0 and 4095 + 2 x 13107 = 30309 for channel 2. Sums past
                    // 65535 wrap.
                    for (int i = 0; i < 16; ++i)
                        in[i] = uint16_t((k * 0x0FFF + uint32_t(i) * 0x3333) & 0xFFFF);
                    a.Eval(in, oa);
                    b.Eval(in, ob);
                    // 8-bit tables and 8-bit grids requantise on writing.
                    const int tol = a.tagType == IccSig("mft1") || a.precision == 1 ? 260 : 0;
                    for (int o = 0; o < a.outputChannels; ++o)
                        ASSERT_NEAR(oa[o], ob[o], tol) << path.toStdString() << " " << sig;
                }
            } else if (TagFamilyOf(e.signature) == TagFamily::Text) {
                EXPECT_EQ(v.as<QString>(), again.as<QString>()) << path.toStdString() << " " << sig;
            } else if (TagFamilyOf(e.signature) == TagFamily::XYZ) {
                // The tolerance is wider than one step of the 15.16 format, which is about
                // 0.000015.
                EXPECT_NEAR(v.as<sCIEXYZ>().Y, again.as<sCIEXYZ>().Y, 1e-4) << path.toStdString() << " " << sig;
            }
        }
    }
    // Keeps the test from passing when most tags are skipped or refused.
    EXPECT_GT(tagsChecked, 500);
    // The named-colour samples declare a B-to-A table of 3 inputs whose M
    // curves are laid out for 1 channel, so the curves overlap the matrix.
    // bad.icc, bad_mpe.icc (a tag inside the header) and toosmall.icc are
    // damaged on purpose in the sample set.
    refused.sort();
    // The whole list is compared, so a tag that is newly refused fails the test just as one that
    // is newly accepted does. Sorting first makes the text independent of the order in which the
    // files were visited.
    EXPECT_EQ(refused.join(' ').toStdString(), "Crayons.icc:B2A0 bad.icc bad_mpe.icc toosmall.icc x11-colors.icc:B2A0");
}
