// The directory check that runs before LibRaw sees a TIFF-based camera
// file: every real file of the corpus and every seed passes, and each kind
// of damage is refused with its directory named.
#include "common/TestPaths.h"
#include "fileformat/raw/RawTiffCheck.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using Zorpa::Document::FileFormat::CheckRawTiffStructure;

namespace {

bool Check(const QByteArray& bytes, QString* why = nullptr)
{
    return CheckRawTiffStructure(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), why);
}

// A little-endian TIFF: IFD 0 at 8 with the given entries (tag, type,
// count, value or offset), then the next-IFD link, then `tail`.
QByteArray Tiff(const std::vector<std::array<uint32_t, 4>>& entries, uint32_t next = 0, const QByteArray& tail = {})
{
    QByteArray b("II*\0\x08\0\0\0", 8);
    auto u16 = [&](uint32_t v) { b.append(char(v & 0xff)).append(char(v >> 8 & 0xff)); };
    auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
    u16(uint32_t(entries.size()));
    for (const auto& e : entries) {
        u16(e[0]), u16(e[1]), u32(e[2]);
        u32(e[3]);
    }
    u32(next);
    return b + tail;
}

} // namespace

TEST(RawTiffCheck, RealFilesAndSeedsPass)
{
    QStringList files;
    for (const QString& folder :
         {ZorpaTest::CorpusDir() + "/exiv2-raw", ZorpaTest::CorpusDir() + "/generated/raw",
          ZorpaTest::SourceDir() + "/tests/fileformat/fuzz/seeds/raw", ZorpaTest::CorpusDir() + "/libtiff"}) {
        const QDir dir(folder);
        ASSERT_TRUE(dir.exists()) << folder.toStdString();
        for (const QString& n : dir.entryList(QDir::Files, QDir::Name))
            files << dir.filePath(n);
    }
    int tiffs = 0;
    for (const QString& path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        tiffs += bytes.startsWith("II*") || bytes.startsWith("MM\0*");
        QString why;
        // The sample files of directory loops are refused; every other one passes.
        EXPECT_EQ(Check(bytes, &why), !path.contains("_loop_")) << path.toStdString() << ": " << why.toStdString();
    }
    EXPECT_GE(tiffs, 8);
}

TEST(RawTiffCheck, DamagedDirectoriesAreRefusedWithTheirDirectory)
{
    // Entry bytes after the IFD of n entries start at 8 + 2 + 12 n + 4.
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* why; // "" when the file passes
    };
    const Case cases[] = {
        {"not tiff", QByteArray("FUJIFILMCCD-RAW ", 16), ""},
        {"other magic", QByteArray("IIRO\x08\0\0\0\0\0", 10), ""},
        {"first directory past the end", QByteArray("II*\0\xff\0\0\0", 8),
         "[IFD 0] the directory at 255 lies outside the file of 8 bytes"},
        {"first directory in the header", QByteArray("II*\0\x04\0\0\0\0\0", 10),
         "[IFD 0] the directory at 4 lies outside the file of 10 bytes"},
        {"entries past the end", Tiff({{256, 3, 1, 16}}).left(20), "[IFD 0] 1 entries run past the end of the file"},
        {"too many entries", QByteArray("II*\0\x08\0\0\0\x01\x02", 10) + QByteArray(12 * 513 + 4, '\0'),
         "[IFD 0] 513 entries, more than 512"},
        {"unknown field type", Tiff({{256, 3, 1, 16}, {0, 0, 4, 0}}), ""},
        {"unknown field type past the end", Tiff({{256, 3, 1, 16}, {700, 99, 5, 4000}}),
         "[IFD 0] entry 1 (tag 700) holds 5 bytes at 4000, past the end of the file"},
        {"data past the end", Tiff({{271, 2, 100, 26}}),
         "[IFD 0] entry 0 (tag 271) holds 100 bytes at 26, past the end of the file"},
        {"count overflows", Tiff({{273, 4, 0x80000000u, 26}}),
         "[IFD 0] entry 0 (tag 273) holds 8589934592 bytes at 26, past the end of the file"},
        {"chain loops to itself", Tiff({{256, 3, 1, 16}}, 8), "[IFD 1] the directory at 8 is reached twice"},
        {"sub-directory is the first one", Tiff({{330, 4, 1, 8}}), "[IFD 1] the directory at 8 is reached twice"},
        {"exif directory past the end", Tiff({{34665, 4, 1, 4096}}),
         "[IFD 1] the directory at 4096 lies outside the file of 26 bytes"},
        {"sound 2 x 2 pattern", Tiff({{33421, 3, 2, 0x00020002}, {33422, 1, 4, 0x02010100}}), ""},
        {"pattern without repeat", Tiff({{33422, 1, 4, 0x02010100}}),
         "[IFD 0] a colour filter pattern of 4 values without its repeat pattern"},
        {"pattern short of its repeat", Tiff({{33421, 3, 2, 0x00030002}, {33422, 1, 4, 0x02010100}}),
         "[IFD 0] the colour filter pattern holds 4 values for a 2 x 3 repeat pattern"},
        {"repeat of one long", Tiff({{33421, 4, 1, 0x00020002}, {33422, 1, 4, 0x02010100}}),
         "[IFD 0] the colour filter repeat pattern is not two short values"},
        {"8 x 8 pattern", Tiff({{33421, 3, 2, 0x00080008}, {33422, 1, 64, 38}}, 0, QByteArray(64, '\1')),
         "[IFD 0] a 8 x 8 colour filter repeat pattern"},
        {"6 x 6 pattern", Tiff({{33421, 3, 2, 0x00060006}, {33422, 1, 36, 38}}, 0, QByteArray(36, '\1')), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        const bool ok = Check(c.bytes, &why);
        EXPECT_EQ(ok, *c.why == 0);
        if (*c.why) {
            EXPECT_EQ(why.toStdString(), c.why);
        }
    }
}

TEST(RawTiffCheck, NestingIsBounded)
{
    // Each directory holds one SubIFDs entry pointing at the next one: the
    // sixth level is refused, not followed.
    QByteArray b("II*\0\x08\0\0\0", 8);
    for (int level = 0; level < 8; ++level) {
        const uint32_t next = uint32_t(b.size() + 18);
        const char e[18] = {1, 0, 0x4a, 0x01, 4, 0, 1, 0, 0, 0, char(next & 0xff), char(next >> 8 & 0xff),
                            0, 0, 0,    0,    0, 0};
        b.append(e, 18);
    }
    b.append(QByteArray(18, '\0'));
    QString why;
    EXPECT_FALSE(Check(b, &why));
    EXPECT_EQ(why.toStdString(), "[IFD 5] directories nested deeper than 4 levels");
}

// Whether the full-resolution image's strips or tiles run past the end of
// the file (a file cut short), which LibRaw would decode without a word.
// The file of each case is its directory (one entry each) and a tail of 100
// bytes starting at 8 + 2 + 12 n + 4.
TEST(RawTiffCheck, ImageDataPastTheEndIsACut)
{
    auto tailAt = [](size_t entries) { return uint32_t(8 + 2 + 12 * entries + 4); };
    const QByteArray tail(100, '\0');
    struct Case
    {
        const char* name;
        std::vector<std::array<uint32_t, 4>> entries; // the offset 0 stands for the tail's start
        bool cut;
    };
    // 273 StripOffsets, 279 StripByteCounts, 324/325 the tile pair, 254
    // NewSubfileType (SHORT 3, LONG 4).
    const Case cases[] = {
        {"strip inside the file", {{273, 4, 1, 0}, {279, 4, 1, 100}}, false},
        {"strip one byte past the end", {{273, 4, 1, 0}, {279, 4, 1, 101}}, true},
        {"strip counts as shorts", {{273, 3, 1, 0}, {279, 3, 1, 101}}, true},
        {"full-resolution image named", {{254, 4, 1, 0}, {273, 4, 1, 0}, {279, 4, 1, 101}}, true},
        {"a preview's strip past the end", {{254, 4, 1, 1}, {273, 4, 1, 0}, {279, 4, 1, 101}}, false},
        {"tile past the end", {{324, 4, 1, 0}, {325, 4, 1, 500}}, true},
        {"offsets without counts", {{273, 4, 1, 0}}, false},
        {"empty strip at the end", {{273, 4, 1, 1000}, {279, 4, 1, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::array<uint32_t, 4>> entries = c.entries;
        for (auto& e : entries)
            if ((e[0] == 273 || e[0] == 324) && e[3] == 0)
                e[3] = tailAt(entries.size());
        const QByteArray bytes = Tiff(entries, 0, tail);
        bool cut = !c.cut;
        QString why;
        EXPECT_TRUE(CheckRawTiffStructure(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                                          &why, &cut))
            << why.toStdString();
        EXPECT_EQ(cut, c.cut);
    }
}
