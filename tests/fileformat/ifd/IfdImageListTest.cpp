// The image listing of a read tree: kinds, pages, sub-IFDs, JPEG thumbnails
// measured through their header, compressed images without a size, the
// maker-note preview and the sort order, on hand-built files; and the pages,
// reduced images and sub-IFDs of multi-page sample TIFFs against tiffinfo,
// and the embedded JPEGs of sample files against exiftool.
#include "IfdTestSupport.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace IfdTest;

namespace {

// A real JPEG stream of that size, encoded by Qt's JPEG plug-in.
QByteArray JpegHeader(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

struct Listed
{
    QList<IfdImageEntry> entries;
    ContainerNode::ptr_t root;
};

// Reads the block and lists its images on the same stream; extra lets a
// test add containers the reader never makes (the maker-note preview).
Listed List(const QByteArray& bytes, const std::function<void(const ContainerNode::ptr_t&)>& extra = {})
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TagsFileStruct s(&buffer);
    Listed l;
    l.root = ContainerNode::Create();
    s.ReadIfdTree(l.root);
    if (extra)
        extra(l.root);
    l.entries = s.ListImages(l.root);
    return l;
}

QStringList Describe(const QList<IfdImageEntry>& list)
{
    QStringList out;
    for (const IfdImageEntry& e : list)
        out << QString("%1 %2x%3 k%4 p%5 c%6")
                   .arg(QString(e.path))
                   .arg(e.width)
                   .arg(e.height)
                   .arg(e.kind)
                   .arg(e.page)
                   .arg(e.compression);
    return out;
}

} // namespace

TEST(IfdImageList, PagesKindsAndOrder)
{
    struct Case
    {
        const char* what;
        std::function<QByteArray()> make;
        QStringList expected;
    };
    const Case cases[] = {
        {"two pages: IFD0 takes kind 2 as the first entry",
         [] {
             Builder b;
             const uint32_t i1 =
                 b.AddIfd({b.Long(254, {2}), b.Long(256, {10}), b.Long(257, {10}), b.Short(297, {1, 2})});
             b.SetFirst(b.AddIfd({b.Long(256, {10}), b.Long(257, {10})}, i1));
             return b.Bytes();
         },
         {"/TMP/IFD0 10x10 k2 p0 c0", "/TMP/IFD1 10x10 k2 p1 c0"}},
        {"pages by page number, not chain order",
         [] {
             Builder b;
             const uint32_t i1 = b.AddIfd({b.Long(254, {2}), b.Long(256, {5}), b.Long(257, {5}), b.Short(297, {0, 2})});
             b.SetFirst(b.AddIfd({b.Long(254, {2}), b.Long(256, {9}), b.Long(257, {9}), b.Short(297, {1, 2})}, i1));
             return b.Bytes();
         },
         {"/TMP/IFD1 5x5 k2 p0 c0", "/TMP/IFD0 9x9 k2 p1 c0"}},
        {"reduced images after pages, larger first; a mask sorts with the pages",
         [] {
             Builder b;
             const uint32_t mask = b.AddIfd({b.Long(254, {4}), b.Long(256, {100}), b.Long(257, {100})});
             const uint32_t small = b.AddIfd({b.Long(254, {1}), b.Long(256, {25}), b.Long(257, {25})}, mask);
             const uint32_t mid = b.AddIfd({b.Long(254, {1}), b.Long(256, {50}), b.Long(257, {50})}, small);
             b.SetFirst(b.AddIfd({b.Long(256, {100}), b.Long(257, {100})}, mid));
             return b.Bytes();
         },
         {"/TMP/IFD0 100x100 k2 p0 c0", "/TMP/IFD3 100x100 k4 p0 c0", "/TMP/IFD1 50x50 k1 p0 c0",
          "/TMP/IFD2 25x25 k1 p0 c0"}},
        {"NewSubfileType -1 is kind 1; SubfileType 2 is kind 1, 3 a page",
         [] {
             Builder b;
             const uint32_t old3 = b.AddIfd({b.Short(255, {3}), b.Long(256, {8}), b.Long(257, {8})});
             const uint32_t old2 = b.AddIfd({b.Short(255, {2}), b.Long(256, {4}), b.Long(257, {4})}, old3);
             b.SetFirst(b.AddIfd({b.Long(254, {0xFFFFFFFF}), b.Long(256, {2}), b.Long(257, {2})}, old2));
             return b.Bytes();
         },
         {"/TMP/IFD2 8x8 k2 p0 c0", "/TMP/IFD1 4x4 k1 p0 c0", "/TMP/IFD0 2x2 k1 p0 c0"}},
        {"a small sub-IFD without a type is a page; a kind-0 IFD of another size becomes reduced after sorting",
         [] {
             Builder b;
             const uint32_t sub = b.AddIfd({b.Long(256, {16}), b.Long(257, {16})});
             const uint32_t i1 = b.AddIfd({b.Long(256, {30}), b.Long(257, {20})});
             b.SetFirst(b.AddIfd({b.Long(256, {64}), b.Long(257, {64}), b.Long(330, {sub})}, i1));
             return b.Bytes();
         },
         {"/TMP/IFD0 64x64 k2 p0 c0", "/TMP/IFD1 30x20 k1 p0 c0", "/TMP/IFD0/SubIFD0 16x16 k2 p0 c0"}},
        {"compressed without size: kind 8 at the IFD; compression 0 not listed",
         [] {
             Builder b;
             const uint32_t none = b.AddIfd({b.Short(259, {0}), b.Long(273, {8})});
             b.SetFirst(b.AddIfd({b.Short(259, {7}), b.Long(273, {8})}, none));
             return b.Bytes();
         },
         {"/TMP/IFD0 0x0 k8 p0 c7"}},
        {"no TMP, no preview: nothing", [] { return QByteArray("II*\0", 4); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(List(c.make()).entries), c.expected);
    }
}

TEST(IfdImageList, JpegThumbnailsAreMeasuredThroughTheirHeader)
{
    Builder b(true);
    const QByteArray jpeg = JpegHeader(160, 120);
    const uint32_t at = b.Append(jpeg);
    const uint32_t i1 = b.AddIfd({b.Short(259, {6}), b.Long(513, {at}), b.Long(514, {uint32_t(jpeg.size())})});
    const uint32_t i0 = b.AddIfd({b.Long(256, {4000}), b.Long(257, {3000}), b.Short(259, {1})}, i1);
    b.SetFirst(i0);
    const Listed l = List(b.Bytes());
    EXPECT_EQ(Describe(l.entries), (QStringList{"/TMP/IFD0 4000x3000 k2 p0 c1", "/TMP/IFD1 160x120 k1 p0 c6"}));
    ASSERT_EQ(l.entries.size(), 2);
    EXPECT_EQ(l.entries[0].offset, i0);
    EXPECT_EQ(l.entries[1].offset, at) << "the JPEG data, not the IFD";

    QByteArray copy = b.Bytes();
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TagsFileStruct s(&buffer);
    EXPECT_EQ(s.ListImageSizes(l.root, 3), (QList<QSize>{QSize(4000, 3000), QSize(160, 120)}));
    EXPECT_EQ(s.ListImagePaths(l.root, 4), QList<QByteArray>());
    EXPECT_EQ(s.ListImagePaths(l.root, 1), QList<QByteArray>{"/TMP/IFD1"});

    // Not JPEG data at the offset, or cut short: the thumbnail is left out.
    for (const QByteArray& bad : {QByteArray("\xFF\xD8\xFF\xC0\x00", 5), QByteArray("notajpeg", 8)}) {
        Builder c;
        const uint32_t where = c.Append(bad + QByteArray(4, '\0'));
        const uint32_t t = c.AddIfd({c.Long(513, {where}), c.Long(514, {uint32_t(bad.size())})});
        c.SetFirst(c.AddIfd({c.Long(256, {10}), c.Long(257, {10})}, t));
        EXPECT_EQ(Describe(List(c.Bytes()).entries), QStringList{"/TMP/IFD0 10x10 k2 p0 c0"});
    }
}

TEST(IfdImageList, OldJpegStripsAndMakerNotePreview)
{
    Builder b;
    const QByteArray preview = JpegHeader(640, 480);
    const uint32_t at = b.Append(preview);
    b.SetFirst(b.AddIfd({b.Long(256, {320}), b.Long(257, {240}), b.Short(259, {6}), b.Long(273, {at})}));
    auto addPreview = [](uint32_t offset) {
        return [offset](const ContainerNode::ptr_t& root) {
            auto mn = ContainerNode::Create("MakerNote");
            auto pv = ContainerNode::Create("PreviewImage");
            auto j = DataNode::Create("JPEGInterchangeFormat", offset);
            j->SetAttribute("Offset", offset);
            pv->AddData(j);
            pv->AddData(DataNode::Create("JPEGInterchangeFormatLength", 100u));
            mn->AddContainer(pv);
            root->GetContainer("TMP")->AddContainer(mn);
        };
    };
    const Listed good = List(b.Bytes(), addPreview(at));
    EXPECT_EQ(Describe(good.entries),
              (QStringList{"/TMP/IFD0 320x240 k2 p0 c6", "/TMP/MakerNote/PreviewImage 640x480 k1 p0 c6"}));
    ASSERT_EQ(good.entries.size(), 2);
    EXPECT_EQ(good.entries[0].offset, at) << "compression 6 with a size: the first strip";
    EXPECT_EQ(good.entries[1].offset, at);
    const Listed bad = List(b.Bytes(), addPreview(3));
    EXPECT_EQ(Describe(bad.entries), QStringList{"/TMP/IFD0 320x240 k2 p0 c6"});
}

TEST(IfdImageList, SubIfdChainsKeepEachImage)
{
    Builder b;
    const uint32_t second = b.AddIfd({b.Long(254, {1}), b.Long(256, {8}), b.Long(257, {8})});
    const uint32_t first = b.AddIfd({b.Long(254, {1}), b.Long(256, {16}), b.Long(257, {16})}, second);
    b.SetFirst(b.AddIfd({b.Long(256, {32}), b.Long(257, {32}), b.Long(330, {first})}));
    const Listed l = List(b.Bytes());
    EXPECT_EQ(l.root->FindByPath("/TMP/IFD0/SubIFD0")->GetAttribute("IFD").toUInt(), first);
    EXPECT_EQ(l.root->FindByPath("/TMP/IFD0/SubIFD0-1")->GetAttribute("IFD").toUInt(), second);
    EXPECT_EQ(Describe(l.entries), (QStringList{"/TMP/IFD0 32x32 k2 p0 c0", "/TMP/IFD0/SubIFD0 16x16 k1 p0 c0",
                                                "/TMP/IFD0/SubIFD0-1 8x8 k1 p0 c0"}));
}

// Multi-page, reduced-resolution and sub-IFD sample files: every directory
// tiffinfo reaches is listed once with its size, as a reduced image exactly
// when its subfile type says so, pages before reduced images.
TEST(IfdImageList, SampleTiffsAgainstTiffinfo)
{
    const char* files[] = {
        "pillow/images/multipage.tiff",       "pillow/images/multipage_out_of_order.tiff",
        "pillow/images/g4-multi.tiff",        "pillow/images/tiff_strip_planar_raw_with_overviews.tif",
        "libtiff/tiff_with_subifd_chain.tif", "pillow/images/child_ifd.tiff",
    };
    static const QRegularExpression dirLine(QStringLiteral("^TIFF Directory at offset 0x[0-9a-f]+ \\((\\d+)\\)"));
    static const QRegularExpression sizeLine(QStringLiteral("Image Width: (\\d+) Image Length: (\\d+)"));
    static const QRegularExpression typeLine(QStringLiteral("Subfile Type: .*\\((\\d+) = 0x"));
    static const QRegularExpression pageLine(QStringLiteral("Page Number: (\\d+)-"));
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const QString path = ZorpaTest::CorpusDir() + "/" + name;
        QString error;
        const QByteArray info = RunTool("tiffinfo", {path}, &error);
        ASSERT_FALSE(info.isEmpty()) << error.toStdString();
        struct Dir
        {
            uint32_t w = 0, h = 0, type = 0, page = 0;
            bool sub = false;
        };
        QMap<uint32_t, Dir> dirs;
        uint32_t current = 0;
        bool nextIsSub = false;
        for (const QByteArray& raw : info.split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith("--- SubIFD") && line.contains(" of chain "))
                nextIsSub = true;
            const auto d = dirLine.match(line);
            if (d.hasMatch()) {
                current = d.captured(1).toUInt();
                if (!dirs.contains(current)) {
                    dirs[current].sub = nextIsSub;
                }
                nextIsSub = false;
            }
            if (const auto m = sizeLine.match(line); m.hasMatch()) {
                dirs[current].w = m.captured(1).toUInt();
                dirs[current].h = m.captured(2).toUInt();
            }
            if (const auto m = typeLine.match(line); m.hasMatch())
                dirs[current].type = m.captured(1).toUInt();
            if (const auto m = pageLine.match(line); m.hasMatch())
                dirs[current].page = m.captured(1).toUInt();
        }
        ASSERT_GE(dirs.size(), 2);

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const Listed l = List(f.readAll());
        QMap<uint32_t, IfdImageEntry> listed;
        for (const IfdImageEntry& e : l.entries) {
            const uint32_t ifd = l.root->FindByPath(e.path)->GetAttribute("IFD").toUInt();
            EXPECT_FALSE(listed.contains(ifd)) << "listed twice: " << e.path.toStdString();
            listed[ifd] = e;
        }
        EXPECT_EQ(listed.keys(), dirs.keys()) << Describe(l.entries).join(", ").toStdString();
        for (auto it = dirs.cbegin(); it != dirs.cend(); ++it) {
            SCOPED_TRACE(it.key());
            const IfdImageEntry e = listed.value(it.key());
            EXPECT_EQ(e.width, it->w);
            EXPECT_EQ(e.height, it->h);
            EXPECT_EQ(e.page, it->page);
            // A directory that does not say what it is counts as a page when
            // it has the first listed image's size, else as a reduced image
            // (a sub-IFD is always a page).
            const bool untyped = it->type == 0 && !it->sub;
            const bool sameAsFirst = it->w == l.entries.first().width && it->h == l.entries.first().height;
            EXPECT_EQ(bool(e.kind & IfdImageReduced), bool(it->type & 1) || (untyped && !sameAsFirst)) << e.kind;
            EXPECT_EQ(bool(e.kind & IfdImageMask), bool(it->type & 4)) << e.kind;
            EXPECT_EQ(e.path.contains("/SubIFD"), it->sub);
        }
        // Pages first, in page order.
        bool reducedSeen = false;
        uint32_t lastPage = 0;
        for (const IfdImageEntry& e : l.entries) {
            if (e.kind & IfdImageReduced) {
                reducedSeen = true;
            } else if (e.kind & IfdImagePage) {
                EXPECT_FALSE(reducedSeen) << Describe(l.entries).join(", ").toStdString();
                EXPECT_GE(e.page, lastPage);
                lastPage = e.page;
            }
        }
    }
}

// Sample files with an embedded JPEG image (the JPEG in a sub-IFD of a TIFF
// file, the thumbnails of the EXIF blocks of JPEG files): the listing
// measures it through its JPEG header with the size exiftool gives the image
// it extracts, and its offset points at the very bytes exiftool extracts.
TEST(IfdImageList, SampleThumbnailsAgainstExiftool)
{
    struct Case
    {
        const char* file;
        const char* tag; // exiftool's name of the embedded image
        QByteArray path; // the listing's path of it
    };
    const Case cases[] = {
        {"pillow/images/child_ifd_jpeg.tiff", "-JpgFromRaw", "/TMP/IFD0/SubIFD0"},
        {"pillow/images/flower.jpg", "-ThumbnailImage", "/TMP/IFD1"},
        {"pillow/images/iptc.jpg", "-ThumbnailImage", "/TMP/IFD1"},
        {"pillow/images/pil_sample_rgb.jpg", "-ThumbnailImage", "/TMP/IFD1"},
        {"pillow/images/pil_sample_cmyk.jpg", "-ThumbnailImage", "/TMP/IFD1"},
        {"pillow/images/photoshop-200dpi.jpg", "-ThumbnailImage", "/TMP/IFD1"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = ZorpaTest::CorpusDir() + "/" + c.file;
        QString error;
        const QByteArray embedded = RunTool("exiftool", {"-b", c.tag, path}, &error);
        ASSERT_FALSE(embedded.isEmpty()) << error.toStdString();
        const QString embeddedFile = dir.filePath("embedded.jpg");
        {
            QFile t(embeddedFile);
            ASSERT_TRUE(t.open(QIODevice::WriteOnly));
            ASSERT_EQ(t.write(embedded), embedded.size());
        }
        const QList<QByteArray> size =
            RunTool("exiftool", {"-s3", "-ImageWidth", "-ImageHeight", embeddedFile}, &error).trimmed().split('\n');
        ASSERT_EQ(size.size(), 2) << error.toStdString();
        const uint32_t width = size[0].trimmed().toUInt();
        const uint32_t height = size[1].trimmed().toUInt();
        ASSERT_GT(width, 0u);
        ASSERT_GT(height, 0u);

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        if (bytes.startsWith("\xFF\xD8"))
            bytes = ExifPayloadOfJpeg(bytes);
        ASSERT_FALSE(bytes.isEmpty());
        const Listed l = List(bytes);
        int found = 0;
        for (const IfdImageEntry& e : l.entries) {
            if (e.path != c.path)
                continue;
            ++found;
            EXPECT_EQ(e.width, width);
            EXPECT_EQ(e.height, height);
            EXPECT_EQ(e.compression, 6u);
            EXPECT_EQ(bytes.mid(int(e.offset), embedded.size()), embedded) << "offset " << e.offset;
        }
        EXPECT_EQ(found, 1) << Describe(l.entries).join(", ").toStdString();
    }
}
