// The SVG writer: documents made by the reader from small SVGs (shapes of
// every kind, gradients, transforms, groups with opacity, text with the
// characters XML escapes, an embedded picture) are written, and the file
// must pass xmllint, draw in rsvg-convert as our own composite of the
// document does, and read back through our reader to the same layers and
// the same picture (names and hidden layers included). A device that fails
// makes the save fail; 16-bit pictures keep their depth.
#include "fileformat/svg/FileFormatSVG.h"
#include "SvgTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/DataChannel.h"
#include "datastorage/ImageHelpers.h"
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/textshapes/TextLayer.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using SvgTest::CompositeOf;
using SvgTest::ReadSvgText;

namespace {

// Saves doc through the writer the way an open document is saved: a workspace renders the
// composite, and the options then take the layers and that composite. Returns what Save returned;
// a failure comes back as false with the format's message in error, and nothing is asserted here,
// so the caller decides whether a failed save is expected.
bool Write(const DocumentPtr& doc, QIODevice* device, QString* error)
{
    FileFormatSVG format;
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QString()}}, -1, QString(), false);
    // Bound by reference and handed to AttachLayers, so ws stays in scope until Save is through.
    const DataStorage::PixelPlane& plane = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType8, doc->Size(), 0, 0, QString());
    options->OutputDevice = device;
    DocumentStateList states;
    states.entries.push_back({doc});
    format.AttachLayers(options, states, plane);
    // Comes after the device and the layers are in the options and before Save, which works from
    // the same options object.
    format.PrepareSave(options);
    const bool ok = format.Save(options, nullptr);
    // Filled in after a successful save too, so callers go by the return value and use the text
    // for messages.
    if (error)
        *error = format.GetLastError();
    return ok;
}

// Starts at the worst values there are, so that pictures which cannot be compared fail every limit
// the tests set instead of passing as equal.
struct Difference
{
    double mean = 255;
    double farFraction = 1;
};

// Both laid over white; "far" is more than 48 levels in a channel.
Difference Compare(const QImage& a, const QImage& b)
{
    Difference d;
    // A null b needs no check of its own: its size is empty and differs from that of any a that is
    // not null. Past this line there is at least one pixel, so the division by n below is sound.
    if (a.size() != b.size() || a.isNull())
        return d;
    // One channel of a straight-alpha pixel over white, rounded by the 127. A red of 200 at alpha
    // 128 gives (25600 + 32385 + 127) / 255 = 227. At alpha 0 the result is 255 whatever the
    // colour, so colours kept under transparent pixels make no difference.
    auto over = [](QRgb p, int c) {
        const int v = c == 0 ? qRed(p) : c == 1 ? qGreen(p) : qBlue(p);
        return (v * qAlpha(p) + 255 * (255 - qAlpha(p)) + 127) / 255;
    };
    const QImage pa = a.convertToFormat(QImage::Format_ARGB32), pb = b.convertToFormat(QImage::Format_ARGB32);
    int64_t sum = 0, far = 0;
    for (int y = 0; y < pa.height(); ++y)
        for (int x = 0; x < pa.width(); ++x) {
            // A pixel counts by its worst channel: differences of 3, 50 and 10 add 50 to the sum
            // and one to far. A change in a single channel is thus not thinned out by the other
            // two.
            int m = 0;
            for (int c = 0; c < 3; ++c)
                m = std::max(m, std::abs(over(pa.pixel(x, y), c) - over(pb.pixel(x, y), c)));
            sum += m;
            far += m > 48;
        }
    // A double, so that both quotients below keep their fractions; whole-number division would
    // turn farFraction into 0 for nearly any pair.
    const double n = double(pa.width()) * pa.height();
    d.mean = sum / n;
    d.farFraction = far / n;
    return d;
}

// What a layer must keep through a save and a second reading. text stays empty for anything but a
// text layer, and a group's row has zeros for its bounds, so groups are compared by kind, name and
// visibility.
struct LayerLine
{
    QString kind, name, text;
    int x1, y1, x2, y2;
    bool shown = true;
};

// Flattens the document into rows in the order the visitor meets its layers, so that two documents
// can be compared row by row. A null document, or one without a root, gives an empty list.
std::vector<LayerLine> Layers(const DocumentPtr& doc)
{
    struct Lister : LayerVisitor
    {
        Lister() : LayerVisitor(true, true) {}
        void EnterGroup(LayerGroup* g) override
        {
            // A group of id 0 gets no row; the other groups get one when they are entered.
            if (g->Id() != 0)
                lines.push_back({"group", g->Name(), QString(), 0, 0, 0, 0, g->IsVisible()});
        }
        void VisitLayer(Layer* layer) override
        {
            LayerLine l;
            l.name = layer->Name();
            l.shown = layer->IsVisible();
            const auto b = layer->Bounds();
            l.x1 = b.x1;
            l.y1 = b.y1;
            l.x2 = b.x2;
            l.y2 = b.y2;
            // The first cast that succeeds names the kind, so a base class must not be tested
            // ahead of a class derived from it.
            if (auto* t = dynamic_cast<TextLayer*>(layer)) {
                l.kind = "text";
                // A text layer without data or document still gets its row, with empty text.
                if (t->Data() && t->Data()->document)
                    l.text = t->Data()->document->toPlainText();
            } else if (dynamic_cast<ShapesLayer*>(layer)) {
                l.kind = "shapes";
            } else if (dynamic_cast<RasterLayer*>(layer)) {
                l.kind = "raster";
            } else {
                l.kind = "other";
            }
            lines.push_back(l);
        }
        std::vector<LayerLine> lines;
    } lister;
    if (doc && doc->Root())
        doc->Root()->Accept(lister);
    return lister.lines;
}

// 2 x 2 pixels: red and blue in each row.
const char* const kPng2x2 =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4zwAE/xkgFAAb8gP91pbyKwAAAABJRU5ErkJggg==";

// One source SVG for the round trip. name labels the failures and, with its spaces turned into
// dashes, names the file on disk, so it has to be usable as a file name.
struct Case
{
    const char* name;
    QByteArray svg;
    bool pixels; // compared with rsvg-convert (text is set in other fonts there)
};

// There is no viewBox, so one unit in body is one pixel of the 120 x 90 picture. The xlink
// namespace is declared for the embedded picture's href; without it that source would not be
// well-formed for a namespace-aware parser.
QByteArray Doc(const QByteArray& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"120\" "
           "height=\"90\">" +
           body + "</svg>";
}

// The first case also serves AFailedWriteFailsTheSave, so its written file must stay longer than
// the 200 bytes that the test's roomiest device accepts.
std::vector<Case> Cases()
{
    return {
        {"shapes",
         Doc("<rect id=\"r\" x=\"5\" y=\"5\" width=\"40\" height=\"30\" fill=\"#3080c0\"/>"
             "<circle id=\"c\" cx=\"80\" cy=\"25\" r=\"18\" fill=\"orange\" stroke=\"black\" stroke-width=\"3\"/>"
             "<ellipse id=\"e\" cx=\"30\" cy=\"65\" rx=\"25\" ry=\"12\" fill=\"green\"/>"
             "<polygon id=\"p\" points=\"70,50 110,55 95,85\" fill=\"purple\"/>"
             "<rect id=\"rr\" x=\"60\" y=\"60\" width=\"20\" height=\"20\" rx=\"5\" fill=\"teal\"/>"),
         true},
        {"paths and transforms",
         Doc("<g id=\"g\" transform=\"translate(10,5) rotate(15) scale(1.2)\" opacity=\"0.6\">"
             "<path id=\"p\" d=\"M5 5 C20 -5 40 25 60 10 Q70 30 50 45 A15 10 30 0 1 10 40 Z\" fill=\"crimson\"/>"
             "</g><path id=\"l\" d=\"M5 80 L60 70 L110 85\" fill=\"none\" stroke=\"navy\" stroke-width=\"4\"/>"),
         true},
        {"gradients",
         Doc("<defs><linearGradient id=\"lg\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"><stop offset=\"0\" "
             "stop-color=\"red\"/>"
             "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
             "<radialGradient id=\"rg\"><stop offset=\"0\" stop-color=\"white\"/><stop offset=\"1\" "
             "stop-color=\"black\"/></radialGradient></defs>"
             "<rect id=\"a\" x=\"5\" y=\"5\" width=\"110\" height=\"35\" fill=\"url(#lg)\"/>"
             "<circle id=\"b\" cx=\"60\" cy=\"65\" r=\"22\" fill=\"url(#rg)\"/>"),
         true},
        {"embedded picture",
         Doc(QByteArray("<image id=\"i\" x=\"10\" y=\"10\" width=\"40\" height=\"40\" "
                        "xlink:href=\"data:image/png;base64,") +
             kPng2x2 + "\"/><rect id=\"r\" x=\"60\" y=\"10\" width=\"20\" height=\"20\"/>"),
         true},
        // A hole as a second subpath: even-odd clears it (in both
        // directions of the inner outline), non-zero fills it when both
        // run the same way; overlapping even-odd subpaths clear their
        // overlap.
        {"even-odd holes",
         Doc("<path id=\"ring\" fill-rule=\"evenodd\" fill=\"#2060a0\" d=\"M5 5 H55 V55 H5 Z M20 20 H40 V40 H20 Z\"/>"
             "<path id=\"back\" fill-rule=\"evenodd\" fill=\"#208040\" d=\"M60 5 H110 V40 H60 Z M70 12 V30 H100 V12 "
             "Z\"/><g fill-rule=\"evenodd\"><path id=\"pair\" fill=\"#a02020\" d=\"M60 45 H95 V85 H60 Z M80 "
             "55 H115 V80 H80 Z\"/></g>"
             "<path id=\"wound\" fill=\"#806000\" d=\"M5 60 H50 V88 H5 Z M15 66 H40 V82 H15 Z\"/>"),
         true},
        // Hidden layers stay in the file, hidden; names that are no valid
        // ids (spaces, twice the same) come back as they were.
        {"hidden layers and names",
         Doc("<g id=\"Back\" visibility=\"hidden\"><rect id=\"r\" x=\"5\" y=\"5\" width=\"40\" height=\"30\" "
             "fill=\"#3080c0\"/><circle id=\"c\" visibility=\"hidden\" cx=\"30\" cy=\"20\" r=\"9\" fill=\"red\"/></g>"
             "<ellipse id=\"e\" style=\"visibility:hidden\" cx=\"80\" cy=\"25\" rx=\"20\" ry=\"10\" fill=\"green\"/>"
             "<rect id=\"sky\" aria-label=\"Sky and sea\" x=\"5\" y=\"50\" width=\"30\" height=\"30\" fill=\"navy\"/>"
             "<rect id=\"dup\" x=\"45\" y=\"50\" width=\"20\" height=\"30\" fill=\"teal\"/>"
             "<rect id=\"dup\" x=\"75\" y=\"50\" width=\"20\" height=\"30\" fill=\"olive\"/>"
             "<rect aria-label=\"1st: a &amp; b\" x=\"100\" y=\"50\" width=\"15\" height=\"30\" fill=\"maroon\"/>"),
         true},
        {"text with markup characters",
         Doc("<text id=\"t\" x=\"10\" y=\"40\" font-family=\"DejaVu Sans\" font-size=\"16\" fill=\"black\">"
             "a &lt; b &amp; &quot;c&quot;</text><rect id=\"r\" x=\"5\" y=\"60\" width=\"10\" height=\"10\"/>"),
         false},
    };
}

} // namespace

// The source SVG goes to our reader alone, not to rsvg-convert: the reference for both picture
// comparisons is our composite of what was read. The test therefore judges the writer, and a shape
// the reader misunderstands does not show up here.
TEST(SvgWriter, WrittenFilesAreValidDrawTheSameAndReadBack)
{
    const QString xmllint = ZorpaTest::FindTool("xmllint");
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    // A missing tool fails the test instead of skipping it, so that a machine without the tools
    // cannot report success.
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint is missing (libxml2-utils, scripts/install-deps.sh)";
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert is missing (librsvg2-bin, scripts/install-deps.sh)";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        QString error;
        const DocumentPtr original = ReadSvgText(c.svg, &error);
        ASSERT_TRUE(original) << error.toStdString();
        QByteArray written;
        {
            QBuffer out(&written);
            out.open(QIODevice::WriteOnly);
            ASSERT_TRUE(Write(original, &out, &error)) << error.toStdString();
        }
        const QString path = tmp.filePath(QString::fromLatin1(c.name).replace(' ', '-') + ".svg");
        {
            // The inner block closes the file, which flushes it, before xmllint and rsvg-convert
            // open it by its path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(written);
        }
        // Set this variable to see the written files in the test's output, passing cases included.
        if (qEnvironmentVariableIsSet("SVG_WRITER_DUMP"))
            std::printf("%s\n", written.constData());
        // Without a validation option xmllint checks that the file is well-formed; --noout keeps
        // it from printing the parsed document back.
        const ZorpaTest::ToolRun lint = ZorpaTest::RunProgram(xmllint, {"--noout", path});
        EXPECT_TRUE(lint.ok()) << lint.err.toStdString() << "\n" << written.left(2000).toStdString();

        const QImage ours = CompositeOf(original);
        if (c.pixels) {
            const QString png = path + ".png";
            // Drawn at our composite's exact size, since Compare takes pictures of different sizes
            // as wholly different.
            const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(
                rsvg, {"-w", QString::number(ours.width()), "-h", QString::number(ours.height()), "-o", png, path});
            ASSERT_TRUE(run.ok()) << run.err.toStdString();
            // A PNG that does not load is a null image, which Compare reports as 255 and 1, so the
            // limits below catch that as well.
            const Difference d = Compare(ours, QImage(png));
            EXPECT_LE(d.mean, 2.0) << "rsvg-convert draws the file otherwise";
            // For 120 x 90 pixels this allows 108 that are far apart, room for two renderers
            // smoothing edges differently.
            EXPECT_LE(d.farFraction, 0.01);
        }

        // Every id is an XML name, and no two are the same.
        QSet<QString> ids;
        // The space before id keeps out attributes whose names merely end in it, such as xml:id.
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral(" id=\"([^\"]*)\"")).globalMatch(QString::fromUtf8(written));
        while (it.hasNext()) {
            const QString id = it.next().captured(1);
            // A name like "1st: a & b" cannot serve as an id: it starts with a digit and holds
            // spaces and an ampersand.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}\\p{M}._:-]*$")).match(id).hasMatch())
                << id.toStdString();
            // Looked up before it is inserted; the other way round each id would be found as its
            // own duplicate.
            EXPECT_FALSE(ids.contains(id)) << id.toStdString();
            ids.insert(id);
        }

        const DocumentPtr back = ReadSvgText(written, &error);
        ASSERT_TRUE(back) << error.toStdString() << "\n" << written.left(2000).toStdString();
        EXPECT_EQ(back->Size(), original->Size());
        const std::vector<LayerLine> a = Layers(original), b = Layers(back);
        // Must stop the test on a mismatch, because the loop indexes b by the length of a.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(a[i].name.toStdString());
            EXPECT_EQ(a[i].kind, b[i].kind);
            EXPECT_EQ(a[i].name, b[i].name);
            EXPECT_EQ(a[i].shown, b[i].shown);
            EXPECT_EQ(a[i].text, b[i].text);
            // One pixel of play on each edge for coordinates rounded on the way through the file.
            // Groups pass here with zeros on both sides.
            EXPECT_NEAR(a[i].x1, b[i].x1, 1);
            EXPECT_NEAR(a[i].y1, b[i].y1, 1);
            EXPECT_NEAR(a[i].x2, b[i].x2, 1);
            EXPECT_NEAR(a[i].y2, b[i].y2, 1);
        }
        const Difference same = Compare(ours, CompositeOf(back));
        EXPECT_LE(same.mean, 1.0) << "the file reads back to another picture";
        // Tighter than the limits for rsvg-convert, as our own compositor draws both pictures: at
        // most 21 of 10,800 pixels may be far apart.
        EXPECT_LE(same.farFraction, 0.002);
    }
}

namespace {

// Takes the first bytes, then fails every write.
class FailingDevice : public QIODevice
{
public:
    // Opens itself, so a test can hand it straight to the writer. room is the number of bytes it
    // accepts in total, over all writes.
    explicit FailingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 n) override
    {
        // With room for 10, a write of 30 bytes takes 10 and returns 10, and the next returns -1.
        // The writer thus meets both a short write and an outright error.
        if (m_room <= 0)
            return -1;
        const qint64 k = std::min(n, m_room);
        m_room -= k;
        return k;
    }

private:
    qint64 m_room;
};

} // namespace

TEST(SvgWriter, AFailedWriteFailsTheSave)
{
    const DocumentPtr doc = ReadSvgText(Cases().front().svg);
    ASSERT_TRUE(doc);
    // Room for nothing fails the first write; 10 and 200 bytes let the save begin and break off
    // later, when part of the file is already out.
    for (qint64 room : {qint64(0), qint64(10), qint64(200)}) {
        SCOPED_TRACE(room);
        FailingDevice device(room);
        QString error;
        EXPECT_FALSE(Write(doc, &device, &error));
        EXPECT_TRUE(error.contains("Write error")) << error.toStdString();
    }
}

// A picture of 16 bits a channel is written as a 16-bit PNG and the
// document read back keeps that depth, sample for sample.
TEST(SvgWriter, SixteenBitPicturesReadBackAtSixteenBits)
{
    constexpr int w = 9, h = 5;
    DataStorage::PixelPlane plane(DataStorage::kMaskRGB, kType16, QSize(w, h));
    // Each sample depends on channel, column and row, so swapped channels or shifted rows would
    // show. Channel 3 at x = 2, y = 1 holds 3000 + 74 + 4099 + 1 = 7174; the largest, channel 4 in
    // the last corner, is 20693 and fits 16 bits.
    auto sample = [](int id, int x, int y) {
        // No multiple of 257: no 8-bit value widens to any of them.
        return id == 13 ? uint16_t(65535) : uint16_t(1000 * id + 37 * x + 4099 * y + 1);
    };
    std::vector<uint16_t> row(static_cast<size_t>(w));
    for (int id : {2, 3, 4, 13}) {
        DataStorage::DataChannel* ch = plane.GetChannelForWrite(id);
        ASSERT_TRUE(ch);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                row[size_t(x)] = sample(id, x, y);
            // The rectangle is one row high, its right and bottom edges exclusive, and the last
            // argument is the row's length in bytes: 18 for nine samples of two bytes.
            DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, y, w, y + 1), row.data(), unsigned(2 * w));
        }
    }
    FileFormatSVG format;
    SaveOptionsPtr options = format.CreateSaveOptions(kModelRGB, kType16, plane.Size(), 0, 0, QString());
    // The picture is given as a bare plane, without AttachLayers, so the file is made from it
    // alone and is expected to read back as a single layer.
    options->Plane = plane;
    QByteArray written;
    {
        QBuffer out(&written);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        options->OutputDevice = &out;
        ASSERT_TRUE(format.Save(options, nullptr)) << format.GetLastError().toStdString();
    }
    QString error;
    const DocumentPtr back = ReadSvgText(written, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->ChannelType(), kType16);
    ASSERT_EQ(back->Root()->Children().size(), 1u);
    const DataStorage::PixelPlane& read = back->Root()->Children().front()->PixelData();
    // Has to hold before the rows are read: the loop below uses the source's width and height on
    // the plane read back.
    ASSERT_EQ(read.Size(), plane.Size());
    EXPECT_EQ(read.GetCommonType(), kType16);
    for (int id : {2, 3, 4}) {
        SCOPED_TRACE(id);
        const DataStorage::DataChannel* ch = read.GetChannel(id);
        ASSERT_TRUE(ch);
        for (int y = 0; y < h; ++y) {
            // row is reused and overwritten in full by each read; the expected values come from
            // sample again, not from the source plane.
            DataStorage::getData(*ch, Zorpa::Detail::RectT<int>(0, y, w, y + 1), row.data(), unsigned(2 * w));
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(row[size_t(x)], sample(id, x, y)) << x << "," << y;
        }
    }
}
