// Native documents from outside: imgprobe composite saves the document
// itself into OUT.zorpa, decode writes its stored composite, which equals
// the composite imgprobe renders of the same items, and native-dump lists
// the block tree. Damaged files: cuts at every block boundary, and sizes,
// counts and ids changed with the directory checksum made good again, end
// in an error text or a load, never a crash; the kept regressions of
// tests/fileformat/regressions/native have their outcomes.
#include "fileformat/native/FileFormatZorpa.h"

#include "core/PamTestFormat.h"
#include "common/RegressionFolder.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "document/LayerCombiner.h"
#include "document/LayerGroup.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <functional>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::PixelPlane;

namespace {

QString Probe() { return ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"); }

PixelPlane Picture(int w, int h, int seed)
{
    PixelPlane plane(DataStorage::kMaskRGB, -1, QSize(w, h));
    for (int id : {2, 3, 4, 13}) {
        std::vector<uint8_t> row(static_cast<size_t>(w));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                row[size_t(x)] =
                    id == 13 ? uint8_t(x < w / 2 ? 255 : 128) : uint8_t((x * 3 + y * (id + seed) + seed * 40) & 0xFF);
            DataStorage::setData(*plane.GetChannelForWrite(id), Zorpa::Detail::RectT<int>(0, y, w, y + 1), row.data(),
                                 unsigned(w));
        }
    }
    return plane;
}

bool WritePamFile(const QString& path, const PixelPlane& plane)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && Testing::WritePam(plane, &f, true, nullptr);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(NativeProbe, CompositeSavesTheDocumentAndDecodeGivesItsComposite)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.pam"), b = dir.filePath("b.pam");
    ASSERT_TRUE(WritePamFile(a, Picture(130, 70, 1)));
    ASSERT_TRUE(WritePamFile(b, Picture(60, 40, 2)));
    const QStringList items{a, "(", b + ",x=20,y=10,opacity=0.5,mode=Multiply", ")"};
    const QString doc = dir.filePath("doc.zorpa"), flat = dir.filePath("flat.pam"), decoded = dir.filePath("dec.pam");
    ZorpaTest::ToolRun r =
        ZorpaTest::RunProgram(Probe(), QStringList{"--with-test-format", "--all-formats", "composite", doc} + items);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = ZorpaTest::RunProgram(Probe(), QStringList{"--with-test-format", "composite", flat} + items);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = ZorpaTest::RunProgram(Probe(), {"--with-test-format", "--all-formats", "decode", doc, decoded});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    EXPECT_EQ(ReadAll(decoded), ReadAll(flat));

    // Without the native group the file is not known.
    r = ZorpaTest::RunProgram(Probe(), {"decode", doc, decoded});
    EXPECT_FALSE(r.ok());

    r = ZorpaTest::RunProgram(Probe(), {"native-dump", doc});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QString dump = QString::fromUtf8(r.out);
    EXPECT_TRUE(dump.startsWith("current document 0\n")) << r.out.toStdString();
    for (const char* line : {"\n800013 size ", "\n800001 size ", "\n800017 size ", "\n  800006 size ",
                             "\n    800006 size ", "\n      800007 size ", "\n00001e size "})
        EXPECT_TRUE(dump.contains(QLatin1String(line))) << line << "\n" << r.out.toStdString();

    // The loaded document holds the two layers, the second in its group.
    FileFormatZorpa format;
    QFile file(doc);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LoadedDocumentList docs;
    ASSERT_TRUE(format.LoadData(&file, docs, nullptr)) << format.GetLastError().toStdString();
    ASSERT_EQ(docs.size(), 1u);
    const LayerGroup* root = docs[0].document->Root();
    ASSERT_EQ(root->Children().size(), 2u);
    const LayerGroup* group = nullptr;
    for (const auto& child : root->Children())
        if (!group)
            group = dynamic_cast<const LayerGroup*>(child.get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->Children().size(), 1u);
    EXPECT_EQ(group->Children()[0]->Position(), QPointF(20, 10));
    EXPECT_FLOAT_EQ(group->Children()[0]->Combiner()->Opacity(), 0.5f);
}

// --- damaged files ---------------------------------------------------------------------

// One block of the file: its absolute start, size and the absolute offset of
// its directory entry.
struct BlockAt
{
    int64_t start, size, entry, directory;
};

// Every block of the containers of bytes, found by their directories (a
// block is taken as a container when its end holds a directory whose
// checksum matches).
void Blocks(BlockFileStruct& view, int64_t absolute, std::vector<BlockAt>& out, int depth)
{
    const int64_t size = view.Size();
    if (size < 8 || depth > 32)
        return;
    BlockDirectory dir;
    try {
        view.MoveTo(size - 4);
        const uint32_t n = view.ReadUInt32();
        if (n < 4 || int64_t(n) + 4 > size)
            return;
        dir = view.ReadBlockDirectory();
    } catch (const FileFormatError&) {
        return;
    }
    view.MoveTo(size - 4);
    const int64_t n = view.ReadUInt32();
    int64_t sum = 0;
    for (const BlockEntry& e : dir)
        sum += int64_t(e.size);
    const int64_t base = size - 4 - n - sum;
    if (base < 0)
        return;
    int64_t entry = size - 4 - n;
    for (const BlockEntry& e : dir) {
        out.push_back(
            {absolute + base + int64_t(e.offset), int64_t(e.size), absolute + entry, absolute + size - 4 - n});
        entry += 8;
        if (e.size == 0)
            continue;
        BlockFileStruct child(view, uint64_t(base + int64_t(e.offset)), e.size);
        Blocks(child, absolute + base + int64_t(e.offset), out, depth + 1);
    }
}

QByteArray SampleFile()
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.pam"), b = dir.filePath("b.pam"), doc = dir.filePath("doc.zorpa");
    EXPECT_TRUE(WritePamFile(a, Picture(70, 66, 1)));
    EXPECT_TRUE(WritePamFile(b, Picture(30, 20, 2)));
    const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(
        Probe(), {"--with-test-format", "--all-formats", "composite", doc, a, "(", b + ",x=3,mask=" + b, ")"});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    return ReadAll(doc);
}

struct Outcome
{
    bool loaded;
    QString error;
};

Outcome LoadAll(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileFormatZorpa format;
    LoadedDocumentList docs;
    Outcome o{format.LoadData(&buffer, docs, nullptr), format.GetLastError()};
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    QImage preview;
    format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr);
    QImage thumb;
    format.LoadThumbnail(&buffer, thumb, 300, nullptr);
    return o;
}

// Recomputes the checksum of the directory that starts at `directory` and
// whose entries run to `end` (8-byte entries).
void FixCrc(QByteArray& bytes, int64_t directory, int64_t entriesEnd)
{
    const uint32_t crc =
        uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + directory), uInt(entriesEnd - directory)));
    std::memcpy(bytes.data() + entriesEnd, &crc, 4);
}

TEST(NativeHostile, CutsAndChangedSizesCountsAndIdsEndInAnErrorText)
{
    const QByteArray good = SampleFile();
    ASSERT_GT(good.size(), 100);
    ASSERT_TRUE(LoadAll(good).loaded);
    QBuffer buffer(const_cast<QByteArray*>(&good));
    buffer.open(QIODevice::ReadOnly);
    std::vector<BlockAt> blocks;
    {
        BlockFileStruct top(&buffer, 8);
        Blocks(top, 8, blocks, 0);
    }
    ASSERT_GT(blocks.size(), 20u);

    // Cut at every block boundary.
    for (const BlockAt& b : blocks)
        for (int64_t cut : {b.start, b.start + b.size}) {
            if (cut >= good.size())
                continue;
            const Outcome o = LoadAll(good.left(int(cut)));
            EXPECT_FALSE(o.loaded) << cut;
            EXPECT_FALSE(o.error.isEmpty()) << cut;
        }

    // Sizes and ids changed with a good checksum; counts and header values
    // at the start of every block overwritten.
    const uint32_t sizes[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF};
    const uint32_t ids[] = {0x800006, 0x800007, 25, 30, 46, 0x800019};
    int failures = 0;
    for (const BlockAt& b : blocks) {
        // The directory's entries end where its checksum starts.
        int64_t entriesEnd = b.entry;
        while (entriesEnd + 8 <= good.size()) {
            entriesEnd += 8;
            uint32_t length = 0;
            std::memcpy(&length, good.constData() + entriesEnd + 4, 4);
            if (int64_t(length) == entriesEnd - b.directory + 4)
                break;
        }
        for (uint32_t s : sizes) {
            QByteArray changed = good;
            std::memcpy(changed.data() + b.entry + 4, &s, 4);
            FixCrc(changed, b.directory, entriesEnd);
            const Outcome o = LoadAll(changed);
            failures += !o.loaded;
            EXPECT_TRUE(o.loaded || !o.error.isEmpty());
        }
        for (uint32_t id : ids) {
            QByteArray changed = good;
            std::memcpy(changed.data() + b.entry, &id, 4);
            FixCrc(changed, b.directory, entriesEnd);
            const Outcome o = LoadAll(changed);
            EXPECT_TRUE(o.loaded || !o.error.isEmpty());
        }
        for (uint32_t v : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x10000u}) {
            for (int64_t at = b.start; at < std::min<int64_t>(b.start + 16, b.start + b.size - 3); at += 4) {
                QByteArray changed = good;
                std::memcpy(changed.data() + at, &v, 4);
                const Outcome o = LoadAll(changed);
                EXPECT_TRUE(o.loaded || !o.error.isEmpty());
            }
        }
    }
    EXPECT_GT(failures, 0);
}

TEST(NativeHostile, KeptRegressions)
{
    const ZorpaTest::RegressionTable table = {
        {"group-nesting-deep.zorpa", "Damaged file!"},
        {"profile-size-huge.zorpa", ""},
        {"channel-size-huge.zorpa", "Damaged file!"},
        {"tile-index-beyond.zorpa", "Read error!"},
        {"directory-length-huge.zorpa", "Read beyond of file!"},
        // A shape layer whose placement maps its tiles beyond the int range.
        // (The tiles of this and the next file that the fuzzer had damaged
        // were coded again: a tile whose zlib check fails is refused.)
        {"shape-bounds-beyond-int.zorpa", ""},
        // A shape layer whose origin lies far beyond the int range.
        {"shapes-origin-beyond-int.zorpa", ""},
    };
    ZorpaTest::ForEachRegression("tests/fileformat/regressions/native", table,
                                 [](const QString& path, const char* expected) {
                                     const Outcome o = LoadAll(ReadAll(path));
                                     ZorpaTest::ExpectOutcome(o.loaded, o.error, expected);
                                 });
}

} // namespace
