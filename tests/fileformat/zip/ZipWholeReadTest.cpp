// Deflated entries of known size are inflated in one call; everything that
// call refuses goes through the streaming read. Archives from Python's
// zipfile, then damaged in their headers or data: valid entries read back
// the bytes Python stored, damaged ones read nothing and log the streaming
// read's own error.
#include "fileformat/zip/ZipData.h"
#include "zip/ZipTestUtil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace Zorpa;
using ZipTest::LogCapture;
using ZipTest::MakeZip;

namespace {

QByteArray Data(int size, int seed)
{
    QByteArray b(size, Qt::Uninitialized);
    uint32_t x = uint32_t(seed) * 2654435761u + 7;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        // Text-like runs and noise: several deflate blocks of both kinds.
        b[i] = (i / 4096) % 3 == 0 ? char(x >> 24) : char('a' + (i * 7 / 13) % 26);
    }
    return b;
}

uint32_t U32(const QByteArray& a, int at)
{
    uint32_t v;
    std::memcpy(&v, a.constData() + at, 4);
    return v;
}

void SetU32(QByteArray& a, int at, uint32_t v) { std::memcpy(a.data() + at, &v, 4); }

// Offsets in a one-entry archive: the central record, the local header and
// the entry's data.
struct Layout
{
    int central = 0, local = 0, data = 0;
};

Layout Find(const QByteArray& zip)
{
    Layout l;
    const int end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    l.central = int(U32(zip, end + 16));
    l.local = int(U32(zip, l.central + 42));
    uint16_t nameLength = 0, extraLength = 0;
    std::memcpy(&nameLength, zip.constData() + l.local + 26, 2);
    std::memcpy(&extraLength, zip.constData() + l.local + 28, 2);
    l.data = l.local + 30 + nameLength + extraLength;
    return l;
}

// Field at `central` offset c and `local` offset o (crc 16/14, packed size
// 20/18, size 24/22) changed in both headers.
void Patch(QByteArray& zip, int c, int o, const std::function<uint32_t(uint32_t)>& change)
{
    const Layout l = Find(zip);
    SetU32(zip, l.central + c, change(U32(zip, l.central + c)));
    SetU32(zip, l.local + o, change(U32(zip, l.local + o)));
}

} // namespace

TEST(ZipWholeRead, DeflatedEntriesReadBackAndDamagedOnesGiveTheStreamingErrors)
{
    QTemporaryDir dir;
    const QByteArray payload = Data(300000, 1);
    const QString clean = dir.filePath("clean.zip");
    MakeZip(clean, {{"photo.raw", payload, true}});
    QFile f(clean);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();
    const Layout at = Find(original);
    const uint32_t packed = U32(original, at.central + 20);
    ASSERT_LT(packed, uint32_t(payload.size())); // really deflated

    struct Case
    {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* expected; // logged text; null: the payload reads back
    };
    const Case cases[] = {
        {"valid", [](QByteArray&) {}, nullptr},
        {"directory CRC wrong", [](QByteArray& z) { Patch(z, 16, 14, [](uint32_t v) { return v ^ 1u; }); },
         "unzCloseCurrentFile, CRC error on photo.raw"},
        {"size one more than the stream holds",
         [](QByteArray& z) { Patch(z, 24, 22, [](uint32_t v) { return v + 1; }); },
         "unzReadCurrentFile, error reading stream photo.raw (300000 of 300001)"},
        {"size one less than the stream holds",
         [](QByteArray& z) { Patch(z, 24, 22, [](uint32_t v) { return v - 1; }); },
         "unzCloseCurrentFile, CRC error on photo.raw"},
        {"packed size cut in half", [](QByteArray& z) { Patch(z, 20, 18, [](uint32_t v) { return v / 2; }); },
         "unzReadCurrentFile, error -5 reading stream photo.raw of 300000 bytes"},
        {"data damaged in the middle",
         [&](QByteArray& z) {
             for (int i = 0; i < 16; ++i)
                 z[at.data + int(packed / 2) + i] = char(z[at.data + int(packed / 2) + i] ^ 0x5a);
         },
         "unzCloseCurrentFile, CRC error on photo.raw"},
        // Block type 3 does not exist.
        {"invalid first block", [&](QByteArray& z) { z[at.data] = char(0xff); },
         "unzReadCurrentFile, error -3 reading stream photo.raw of 300000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = original;
        c.damage(bytes);
        const QString path = dir.filePath(QString::fromUtf8(c.name) + ".zip");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        LogCapture log;
        ZipData zip;
        ASSERT_TRUE(zip.Open(path));
        const QByteArray read = zip.zipDataByRole("photo.raw", RawDataRole).toByteArray();
        if (!c.expected) {
            EXPECT_TRUE(read == payload) << read.size();
            EXPECT_TRUE(log.Lines().filter("error", Qt::CaseInsensitive).isEmpty()) << log.All().toStdString();
        } else {
            EXPECT_TRUE(read.isEmpty()) << read.size();
            EXPECT_TRUE(log.Contains(QString::fromUtf8(c.expected))) << log.All().toStdString();
        }
    }
}

TEST(ZipWholeRead, EntriesOfEverySizeAndKindReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.zip");
    const std::vector<ZipTest::Entry> entries = {
        {"one.txt", "x", true},
        {"empty.txt", "", true},
        {"stored.bin", Data(70000, 2), false},
        {"big.bin", Data(2 << 20, 3), true},
        {"repeats.txt", QByteArray(1 << 20, 'z'), true},
    };
    MakeZip(path, entries);
    ZipData zip;
    ASSERT_TRUE(zip.Open(path));
    for (const ZipTest::Entry& e : entries) {
        SCOPED_TRACE(e.name.constData());
        const QByteArray read = zip.zipDataByRole(e.name.constData(), RawDataRole).toByteArray();
        EXPECT_TRUE(read == e.data) << read.size() << " of " << e.data.size();
    }
}
