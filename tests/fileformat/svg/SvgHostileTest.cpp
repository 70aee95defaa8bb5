// Hostile SVG files through the whole reader (XML, elements, references,
// records, layers): each ends in a clear error or a safe document, never a
// crash, a hang or a huge allocation; linked images are read only from the
// SVG's own folder and below.
#include "fileformat/svg/FileFormatSVG.h"
#include "fileformat/svg/SvgFileStruct.h"

#include "common/PeakMemory.h"
#include "common/RegressionFolder.h"
#include "common/TestPaths.h"
#include "common/Watchdog.h"
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"
#include "fileformat/ReaderParts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <map>

#include <sys/stat.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

struct Outcome
{
    bool ok = false;
    QString error;
    DocumentPtr document;
};

Outcome LoadBytes(const QByteArray& text)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileFormatSVG format;
    LoadedDocumentList docs;
    Outcome o;
    o.ok = format.LoadData(&buffer, docs, nullptr);
    o.error = format.GetLastError();
    if (o.ok && !docs.empty())
        o.document = docs.front().document;
    return o;
}

Outcome LoadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    FileFormatSVG format;
    LoadedDocumentList docs;
    Outcome o;
    o.ok = format.LoadData(&file, docs, nullptr);
    o.error = format.GetLastError();
    if (o.ok && !docs.empty())
        o.document = docs.front().document;
    return o;
}

int CountRasterLayers(const DocumentPtr& doc)
{
    struct Counter : LayerVisitor
    {
        Counter() : LayerVisitor(true, true) {}
        void VisitLayer(Layer* layer) override { count += dynamic_cast<RasterLayer*>(layer) ? 1 : 0; }
        int count = 0;
    } counter;
    if (doc && doc->Root())
        doc->Root()->Accept(counter);
    return counter.count;
}

QByteArray Svg(const QByteArray& body, const QByteArray& attributes = "width=\"100\" height=\"100\"")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " + attributes +
           ">" + body + "</svg>";
}

} // namespace

// Each row: the file and part of the error it must end in ("" when it must
// open).
TEST(SvgHostile, EndsInAClearErrorOrASafeDocument)
{
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'k'; ++c)
        laughs += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&") + char(c - 1) + ";" + QByteArray("&") +
                  char(c - 1) + ";" + QByteArray("&") + char(c - 1) + ";\">";
    laughs += "]>" + Svg("<text x=\"10\" y=\"50\">&k;</text><rect width=\"10\" height=\"10\"/>");

    const QByteArray deep = Svg(QByteArray("<g>").repeated(100000) + "<rect width=\"5\" height=\"5\"/>" +
                                QByteArray("</g>").repeated(100000));
    const QByteArray hugeAttribute = Svg("<path d=\"M0 0" + QByteArray(" L1 1").repeated(2000000) + "\"/>");
    const QByteArray hugeStyle =
        Svg("<rect width=\"10\" height=\"10\" style=\"" + QByteArray("fill:red;").repeated(1200000) + "\"/>");

    struct Row
    {
        const char* name;
        QByteArray text;
        const char* error;
    } rows[] = {
        {"billion laughs", laughs, ""},
        {"100,000-deep nesting", deep, "nested too deeply"},
        {"use of itself", Svg("<use id=\"u\" xlink:href=\"#u\"/>"), "refers to itself"},
        {"use cycle of two", Svg("<g id=\"a\"><use xlink:href=\"#b\"/></g><g id=\"b\"><use xlink:href=\"#a\"/></g>"),
         "refers to itself"},
        {"use of an ancestor", Svg("<g id=\"top\"><rect width=\"5\" height=\"5\"/><use xlink:href=\"#top\"/></g>"),
         "refers to itself"},
        {"use of the root", Svg("<use xlink:href=\"#root\"/>", "id=\"root\" width=\"10\" height=\"10\""),
         "refers to itself"},
        {"gradient that links to itself",
         Svg("<linearGradient id=\"g\" xlink:href=\"#g\"/><rect width=\"9\" height=\"9\" fill=\"url(#g)\"/>"), ""},
        {"gradients that link in a ring",
         Svg("<linearGradient id=\"g1\" xlink:href=\"#g2\"/><linearGradient id=\"g2\" xlink:href=\"#g1\"/>"
             "<rect width=\"9\" height=\"9\" fill=\"url(#g1)\"/>"),
         ""},
        {"use of nothing", Svg("<use xlink:href=\"#missing\"/><rect width=\"5\" height=\"5\"/>"), ""},
        {"zero width with a view box", Svg("", "width=\"0\" height=\"100\" viewBox=\"0 0 10 10\""), "no size"},
        {"negative height", Svg("", "width=\"10\" height=\"-5\""), "no size"},
        {"huge size", Svg("", "width=\"1e9\" height=\"1e9\""), "more than the limit"},
        {"largest side but too many pixels", Svg("", "width=\"30000\" height=\"30000\""), "more than the limit"},
        {"unreadable width", Svg("", "width=\"1e400\" height=\"10\""), "no size"},
        {"nan size", Svg("<rect width=\"5\" height=\"5\"/>", "width=\"nan\" height=\"nan\" viewBox=\"0 0 10 10\""), ""},
        {"view box of zero size", Svg("<rect width=\"5\" height=\"5\"/>", "viewBox=\"0 0 0 0\""), ""},
        {"huge and odd numbers",
         Svg("<rect x=\"1e308\" y=\"-1e308\" width=\"1e308\" height=\"nan\"/><circle r=\"1e300\"/>"
             "<ellipse rx=\"0\" ry=\"-1\"/><path d=\"M1e308 1e308 A1e308 1 0 1 1 -1e308 0\"/>"
             "<rect width=\"10\" height=\"10\" transform=\"scale(1e308) rotate(nan)\"/>"
             "<rect width=\"10\" height=\"10\" stroke=\"red\" stroke-width=\"1e30\"/>"),
         ""},
        {"degenerate gradients",
         Svg("<linearGradient id=\"l\" x1=\"5\" x2=\"5\" y1=\"5\" y2=\"5\"><stop offset=\"0\" stop-color=\"red\"/>"
             "</linearGradient><radialGradient id=\"r\" r=\"0\"/><rect width=\"10\" height=\"10\" fill=\"url(#l)\"/>"
             "<rect width=\"0\" height=\"0\" fill=\"url(#l)\"/><circle r=\"5\" fill=\"url(#r)\"/>"),
         ""},
        {"10 MB path data", hugeAttribute, ""},
        {"10 MB style attribute", hugeStyle, ""},
        {"no svg element", "<html><body/></html>", "Bad File Format"},
        {"not XML", "\x89PNG\r\n\x1a\n", ""},
        {"cut inside a tag", "<svg width=\"10\" height=\"10\"><rect width=", "Read error"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestSupport::Watchdog dog(std::chrono::seconds(120), r.name);
        const Outcome o = LoadBytes(r.text);
        if (QByteArray(r.name) == "not XML") {
            EXPECT_FALSE(o.ok);
            continue;
        }
        if (*r.error == '\0') {
            EXPECT_TRUE(o.ok) << o.error.toStdString();
            if (o.document) {
                EXPECT_GT(o.document->Size().width(), 0);
                EXPECT_LE(o.document->Size().width(), 30000);
            }
        } else {
            EXPECT_FALSE(o.ok);
            EXPECT_TRUE(o.error.contains(QString::fromUtf8(r.error), Qt::CaseInsensitive)) << o.error.toStdString();
        }
    }
}

// Linked images come only from the SVG's folder and below; absolute paths,
// "..", "file:" and network URLs and links through a symbolic link out of
// the folder are skipped, and the file still opens.
TEST(SvgHostile, LinkedImagesStayInTheFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir root(tmp.path());
    ASSERT_TRUE(root.mkpath("doc/pictures"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(root.filePath("outside.png")));
    ASSERT_TRUE(picture.save(root.filePath("doc/pictures/inside.png")));
    ASSERT_TRUE(picture.save(root.filePath("doc/beside.png")));
    ASSERT_TRUE(QFile::link(root.filePath("outside.png"), root.filePath("doc/link.png")));
    // A pipe beside the SVG (an archive can hold one): opening it to read
    // would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.filePath("doc/pipe.png")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(root.filePath("doc/pipe.png"), root.filePath("doc/pipe-link.png")));

    struct Row
    {
        const char* href;
        bool read;
    } rows[] = {
        {"beside.png", true},
        {"pictures/inside.png", true},
        {"pictures/../beside.png", true},
        {"../outside.png", false},
        {"pictures/../../outside.png", false},
        {"link.png", false},
        {"missing.png", false},
        {"", false},
        {"pipe.png", false},
        {"pipe-link.png", false},
        {"pictures/../pipe.png", false},
    };
    const QString absolute = root.filePath("outside.png");
    std::vector<std::pair<QByteArray, bool>> all;
    for (const Row& r : rows)
        all.emplace_back(r.href, r.read);
    all.emplace_back(absolute.toUtf8(), false);
    all.emplace_back("file://" + absolute.toUtf8(), false);
    all.emplace_back("http://127.0.0.1:9/outside.png", false);
    all.emplace_back("https://example.invalid/x.png", false);
    all.emplace_back("//server/share/x.png", false);
    for (const auto& r : all) {
        SCOPED_TRACE(r.first.toStdString());
        const QString path = root.filePath("doc/test.svg");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Svg("<image x=\"0\" y=\"0\" width=\"8\" height=\"8\" xlink:href=\"" + r.first +
                    "\"/><rect x=\"20\" width=\"5\" height=\"5\"/>"));
        f.close();
        TestSupport::Watchdog dog(std::chrono::seconds(60), "an SVG's linked image waits on a pipe");
        const Outcome o = LoadFile(path);
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        EXPECT_EQ(CountRasterLayers(o.document), r.second ? 1 : 0);
    }
}

// Hostile files kept as named regressions (tests/fileformat/regressions/svg/,
// replayed through the fuzz entry too), each with the error it must end in,
// or "" when it must open.
TEST(SvgRegressions, HostileFilesEndInTheirExpectedError)
{
    const std::map<QString, const char*> expected = {
        {"use-cycle.svg", "refers to itself"},
        {"use-self.svg", "refers to itself"},
        {"entities.svg", ""},
        {"zero-width-viewbox.svg", "no size"},
        {"outside-hrefs.svg", ""},
        {"degenerate-values.svg", ""},
    };
    ZorpaTest::ForEachRegression("tests/fileformat/regressions/svg", expected,
                                 [](const QString& path, const char* want) {
                                     const Outcome o = LoadFile(path);
                                     ZorpaTest::ExpectOutcome(o.ok, o.error, want);
                                     if (o.ok) {
                                         EXPECT_EQ(CountRasterLayers(o.document), 0);
                                     }
                                 });
}

namespace {

// A file of the text on disk, read as the window reads it for a layered
// save (shapes and text layers keep their records, undrawn).
void WriteFile(const QTemporaryDir& dir, const QByteArray& text)
{
    QFile f(dir.filePath(QStringLiteral("test.svg")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(f.write(text), text.size());
}

Outcome LoadWritten(const QTemporaryDir& dir)
{
    QFile file(dir.filePath(QStringLiteral("test.svg")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    FileFormatSVG format;
    format.SetDeferVectorPixels(true);
    LoadedDocumentList docs;
    Outcome o;
    o.ok = format.LoadData(&file, docs, nullptr);
    o.error = format.GetLastError();
    if (o.ok && !docs.empty())
        o.document = docs.front().document;
    return o;
}

Outcome LoadWritten(const QTemporaryDir& dir, const QByteArray& text)
{
    WriteFile(dir, text);
    return LoadWritten(dir);
}

// A gradient of count stops filling shapes squares.
QByteArray Stops(int count, int shapes = 1)
{
    QByteArray stops;
    for (int i = 0; i < count; ++i)
        stops += "<stop offset=\"" + QByteArray::number(double(i) / count, 'f', 6) + "\" stop-color=\"#" +
                 QByteArray::number(0x100000 + i % 0xeffff, 16) + "\"/>";
    QByteArray squares;
    for (int i = 0; i < shapes; ++i)
        squares += "<rect x=\"" + QByteArray::number(i % 50) + "\" width=\"40\" height=\"40\" fill=\"url(#g)\"/>";
    return Svg("<linearGradient id=\"g\">" + stops + "</linearGradient>" + squares);
}

} // namespace

// The reader's memory follows the file's size: a file of bare empty
// elements, a gradient of too many stops and "use" copies of copies (a few
// kilobytes that would make millions of nodes) are refused with a message
// before they take much more than their size; real files of the same sizes
// (many small shapes, the most stops a gradient may have) open.
TEST(SvgHostile, MemoryIsBoundedByTheFileSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray copies = "<defs><g id=\"a0\">";
    for (int i = 0; i < 10; ++i)
        copies += "<rect x=\"" + QByteArray::number(i) + "\" width=\"1\" height=\"1\"/>";
    copies += "</g>";
    for (int level = 1; level <= 5; ++level) {
        copies += "<g id=\"a" + QByteArray::number(level) + "\">";
        for (int i = 0; i < 10; ++i)
            copies += "<use xlink:href=\"#a" + QByteArray::number(level - 1) + "\"/>";
        copies += "</g>";
    }
    copies += "</defs>" + QByteArray("<use xlink:href=\"#a5\"/>").repeated(10);

    QByteArray circles;
    for (int i = 0; i < 25000; ++i)
        circles += "<circle cx=\"" + QByteArray::number(i % 97) + "\" cy=\"" + QByteArray::number(i % 89) +
                   "\" r=\"3\" fill=\"#" + QByteArray::number(0x100 + i % 0xeff, 16) + "\"/>\n";

    // The peak memory of a load may grow by perByte times the file's size
    // and floorMiB more. Files refused for their elements or stops stop
    // within a small multiple of their size; those refused by the trees'
    // budget (64 bytes a byte and 128 MiB, estimated) near the budget; real
    // files open within it.
    struct Row
    {
        const char* name;
        QByteArray text;
        const char* error; // "" when the file must open
        double perByte;
        int floorMiB;
    } rows[] = {
        {"4 MB of empty groups", Svg(QByteArray("<g/>").repeated(1 << 20) + "<rect width=\"5\" height=\"5\"/>"),
         "[line 1, <g>] The file holds more elements than its size allows", 16, 0},
        {"a gradient of 250,000 stops", Stops(250000),
         "[line 1, <linearGradient>] The gradient has more than 65536 stops", 8, 0},
        {"copies of copies", Svg(copies),
         "[line 1, <use>] The file is larger than the program opens. The file's elements need more memory than the "
         "limit of 129 MiB for a file of 2 KiB",
         0, 256},
        {"a gradient of 65536 stops filling 4000 shapes", Stops(65536, 4000),
         "[line 1, <rect>] The file is larger than the program opens. The file's elements need more memory than the "
         "limit of",
         128, 0},
        {"1 MB of small circles", Svg(circles), "", 64, 128},
        {"16 MB of padded empty groups",
         Svg("<g><rect width=\"5\" height=\"5\"/>" + QByteArray("<g           />\n").repeated(1 << 20) + "</g>"), "",
         12, 32},
        {"a gradient of 65536 stops", Stops(65536), "", 64, 128},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestSupport::Watchdog dog(std::chrono::seconds(120), r.name);
        WriteFile(dir, r.text);
#ifdef __GLIBC__
        // What earlier rows freed goes back to the system, so that this
        // row's allocations show in the peak instead of reusing it.
        malloc_trim(0);
#endif
        const bool measured = ZorpaTest::ResetPeakMemory();
        const qint64 before = ZorpaTest::PeakMemoryKiB();
        const Outcome o = LoadWritten(dir);
        if (*r.error == '\0') {
            EXPECT_TRUE(o.ok) << o.error.toStdString();
        } else {
            EXPECT_FALSE(o.ok);
            EXPECT_TRUE(o.error.contains(QString::fromUtf8(r.error))) << o.error.toStdString();
        }
        if (measured && before > 0) {
            const qint64 grew = ZorpaTest::PeakMemoryKiB() - before;
            const qint64 allowed = qint64(r.perByte * r.text.size() / 1024) + qint64(r.floorMiB) * 1024;
            std::printf("%s: the peak grew by %lld KiB for a file of %lld KiB\n", r.name, (long long)grew,
                        (long long)(r.text.size() / 1024));
            EXPECT_LE(grew, allowed);
        }
    }
}

// A damaged file's message names the line and the element where reading
// stopped, beside what is wrong.
TEST(SvgHostile, ErrorsNameTheLineAndTheElement)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray start = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n";
    struct Row
    {
        const char* name;
        QByteArray text;
        const char* error;
    } rows[] = {
        {"cut inside a start tag",
         start + "<g>\n<rect width=", "Read error! [line 3, <rect>] the file ends inside a start tag"},
        {"cut before an end tag", start + "<g id=\"a\">\n\n<rect width=\"5\" height=\"5\"/>",
         "Read error! [line 2, <g>] the file ends inside the element, before its end tag"},
        {"cut inside a comment", start + "<rect/>\n\n<!-- a note",
         "Read error! [line 4] the file ends inside a comment"},
        {"cut inside a CDATA section", start + "<style><![CDATA[ rect { fill: red",
         "Read error! [line 2] the file ends inside a CDATA section"},
        {"root not displayed",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" display=\"none\"><rect/></svg>",
         "Read error! [line 1, <svg>] the outermost element is not displayed"},
        {"nested too deeply", start + QByteArray("<g>\n").repeated(600),
         "[line 513, <g>] Elements are nested too deeply"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Outcome o = LoadWritten(dir, r.text);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.error, QString::fromUtf8(r.error));
    }
}

// Sample files cut short and with bytes overwritten at positions a fixed
// generator picks: every load that fails says where in the file it failed
// (a bare "Read error!" is no help to the user).
TEST(SvgHostile, DamagedFilesNameWhereTheyFail)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const char* const seeds[] = {
        "structure/style/class-selector.svg",
        "paint-servers/linearGradient/attributes-via-xlink-href-complex-order.svg",
        "text/text/bidi-reordering.svg",
        "structure/defs/multiple-defs.svg",
        "structure/image/embedded-png.svg",
        "shapes/path/A.svg",
    };
    // Markup characters, a line break, a NUL and bytes that are no UTF-8.
    const QByteArray marks("<>/\"=&;! \n#\0\xff\x80", 14);
    uint64_t state = 77;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    };
    int failed = 0;
    for (const char* seed : seeds) {
        QFile f(ZorpaTest::CorpusDir() + "/resvg/tests/" + seed);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << seed;
        const QByteArray good = f.readAll();
        std::vector<std::pair<std::string, QByteArray>> mutants;
        for (int tenth = 1; tenth < 10; ++tenth)
            mutants.emplace_back("cut at " + std::to_string(tenth) + "/10", good.left(good.size() * tenth / 10));
        for (int i = 0; i < 40; ++i) {
            QByteArray bytes = good;
            std::string what = "overwritten at";
            for (int k = 1 + int(next() % 4); k > 0; --k) {
                const int at = int(next() % uint32_t(bytes.size()));
                bytes[at] = marks[int(next() % uint32_t(marks.size()))];
                what += " " + std::to_string(at);
            }
            mutants.emplace_back(what, bytes);
        }
        for (const auto& m : mutants) {
            const Outcome o = LoadWritten(dir, m.second);
            if (o.ok || o.error == TextBadFileFormat())
                continue;
            ++failed;
            EXPECT_FALSE(IsBareHeadline(o.error)) << seed << ", " << m.first << ": " << o.error.toStdString();
            EXPECT_TRUE(o.error.contains(QLatin1Char('[')) || o.error.startsWith(QStringLiteral("Missing 'svg'")) ||
                        o.error.startsWith(QStringLiteral("Unsupported encoding")))
                << seed << ", " << m.first << ": " << o.error.toStdString();
        }
    }
    // The sweep reaches the errors it is about.
    EXPECT_GE(failed, 20);
}

// The paths and lines of the drawing count against the layer limit as their
// nodes are built, so that a file of too many is refused where the limit is
// passed, before the rest of it is built (here a reference back into itself
// further on that the element stage would stop at); paths that draw nothing
// of their own (in definitions, a clip path or a symbol) do not count.
TEST(SvgHostile, LayersCountAsTheDrawingIsBuilt)
{
    const QByteArray loop = "<g id=\"loop\"><use xlink:href=\"#loop\"/></g>";
    struct Row
    {
        const char* name;
        QByteArray text;
        const char* error; // "" when it must open
    } rows[] = {
        {"1,500 paths", Svg(QByteArray("<path d=\"M0 0h1\"/>\n").repeated(1500) + loop),
         "[line 1001, <path>] The file is larger than the program opens. The file makes more than 1000 layers, the "
         "limit of one SVG file"},
        {"1,500 lines in groups", Svg("<g>" + QByteArray("<g><line x2=\"1\"/></g>\n").repeated(1500) + "</g>" + loop),
         "[line 1001, <line>] The file is larger than the program opens. The file makes more than 1000 layers, the "
         "limit of one SVG file"},
        {"1,500 paths kept for later",
         Svg("<defs>" + QByteArray("<path d=\"M0 0h1\"/>\n").repeated(500) + "</defs><clipPath id=\"c\">" +
             QByteArray("<path d=\"M0 0h1\"/>\n").repeated(500) + "</clipPath><symbol id=\"s\">" +
             QByteArray("<path d=\"M0 0h1\"/>\n").repeated(500) + "</symbol><rect width=\"5\" height=\"5\"/>"),
         ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QByteArray bytes = r.text;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        SvgFileStruct s(&buffer);
        s.limits.maxLayers = 1000;
        QString error;
        try {
            s.ReadRoot();
        } catch (const FileFormatError& e) {
            error = e.Message();
        }
        if (*r.error == '\0')
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(r.error))) << error.toStdString();
    }
}
