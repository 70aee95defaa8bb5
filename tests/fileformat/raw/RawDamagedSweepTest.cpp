// Damaged camera files made at test time from the sound TIFF-based ones of
// the corpus and the seeds: cut at several lengths, and each directory
// entry given a count, a field type or a data offset no camera writes. LibRaw
// runs in the program's process, so none of them may take it down or hang
// it: each ends in a picture or an error text, and an entry whose data the
// change moved past the end of the file is refused by our own directory
// check before LibRaw sees the file.
#include "common/TestPaths.h"
#include "document/MetaData.h"
#include "fileformat/raw/FileFormatLibRaw.h"
#include "fileformat/raw/RawTiffCheck.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Zorpa::Document::FileFormat;

namespace {

struct Entry
{
    int at; // offset of the 12-byte entry
    uint16_t tag, type;
    uint32_t count;
};

uint32_t U32(const QByteArray& b, int at, bool le)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return le ? uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24
              : uint32_t(p[3] | p[2] << 8 | p[1] << 16) | uint32_t(p[0]) << 24;
}
uint16_t U16(const QByteArray& b, int at, bool le)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return le ? uint16_t(p[0] | p[1] << 8) : uint16_t(p[1] | p[0] << 8);
}
void Put32(QByteArray& b, int at, uint32_t v, bool le)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(le ? v >> (8 * i) : v >> (8 * (3 - i)));
}
void Put16(QByteArray& b, int at, uint16_t v, bool le)
{
    b[at] = char(le ? v : v >> 8);
    b[at + 1] = char(le ? v >> 8 : v);
}

// The entries of the first directory and of the sub-directories it names.
std::vector<Entry> Entries(const QByteArray& b, bool le)
{
    std::vector<Entry> out;
    std::vector<uint32_t> todo{U32(b, 4, le)};
    for (size_t k = 0; k < todo.size() && k < 8; ++k) {
        const uint32_t at = todo[k];
        if (at + 2 > uint32_t(b.size()))
            continue;
        const int n = U16(b, int(at), le);
        for (int i = 0; i < n && int(at) + 2 + 12 * (i + 1) <= b.size(); ++i) {
            const int e = int(at) + 2 + 12 * i;
            const Entry entry{e, U16(b, e, le), U16(b, e + 2, le), U32(b, e + 4, le)};
            out.push_back(entry);
            if (entry.tag == 330 && entry.type == 4 && entry.count == 1)
                todo.push_back(U32(b, e + 8, le));
        }
    }
    return out;
}

int TypeSize(uint16_t type)
{
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 7: return 1;
    case 3:
    case 8: return 2;
    case 4:
    case 9:
    case 11:
    case 13: return 4;
    case 5:
    case 10:
    case 12: return 8;
    default: return 0;
    }
}

struct Outcome
{
    bool loaded = false;
    QString error;
};

Outcome Load(const QByteArray& bytes, bool develop)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    FileFormatLibRaw format;
    Outcome o;
    FileFormatBase::ImageInfo info;
    o.loaded = format.GetImageInfo(&buffer, info);
    if (o.loaded && develop) {
        buffer.seek(0);
        Zorpa::DataStorage::PixelPlane plane;
        ProfilePtr profile;
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        o.loaded = format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr);
    }
    o.error = format.GetLastError();
    return o;
}

} // namespace

TEST(RawDamagedSweep, CutsAndChangedEntriesEndInAPictureOrAnError)
{
    QStringList files{ZorpaTest::CorpusDir() + "/exiv2-raw/IMG_1361.dng",
                      ZorpaTest::CorpusDir() + "/generated/raw/synthetic-bayer-rggb-12bit-bigendian.dng"};
    const QDir seeds(ZorpaTest::SourceDir() + "/tests/fileformat/fuzz/seeds/raw");
    for (const QString& n : seeds.entryList(QDir::Files, QDir::Name))
        files << seeds.filePath(n);
    int variants = 0, refusedByOurCheck = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray good = f.readAll();
        ASSERT_TRUE(good.startsWith("II*") || good.startsWith("MM\0*"));
        const bool le = good.startsWith("II");
        // The cuts of the small seeds are developed too (LibRaw unpacks
        // what is left); the changed entries are identified, where LibRaw's
        // parser walks the directories.
        const bool small = good.size() < 100000;
        auto run = [&](const QByteArray& bytes, const std::string& what, bool develop = false) {
            SCOPED_TRACE(what);
            ++variants;
            const Outcome o = Load(bytes, develop);
            EXPECT_TRUE(o.loaded || !o.error.isEmpty());
            return o;
        };
        for (int cut : {8, 64, 1000, good.size() / 3, good.size() / 2, good.size() - 17})
            if (cut > 0 && cut < good.size())
                run(good.left(cut), "cut at " + std::to_string(cut), small);
        for (const Entry& e : Entries(good, le)) {
            const std::string name = "tag " + std::to_string(e.tag);
            QByteArray huge = good;
            Put32(huge, e.at + 4, 0xFFFFFFFFu, le);
            run(huge, name + " count 2^32-1");
            QByteArray odd = good;
            Put16(odd, e.at + 2, 99, le);
            run(odd, name + " type 99");
            // Data that no longer fits in the entry, moved past the end:
            // refused by our check, named by its directory.
            const int size = TypeSize(e.type);
            if (size > 0 && uint64_t(size) * e.count > 4) {
                QByteArray beyond = good;
                Put32(beyond, e.at + 8, uint32_t(good.size()) + 16, le);
                const Outcome o = run(beyond, name + " data past the end");
                EXPECT_FALSE(o.loaded);
                EXPECT_TRUE(o.error.startsWith("Damaged file! [IFD")) << o.error.toStdString();
                refusedByOurCheck += o.error.startsWith("Damaged file! [IFD");
            }
        }
    }
    EXPECT_GT(variants, 300);
    EXPECT_GT(refusedByOurCheck, 50);
}
