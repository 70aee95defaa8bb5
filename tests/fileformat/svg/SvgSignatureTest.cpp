// The SVG signature: XML whose first element is "svg" is taken, anything
// else is "Bad File Format", so that a probe over every format goes on to
// the formats after SVG for a file of another kind.
#include "core/FakeFormat.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/svg/FileFormatSVG.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using namespace Zorpa::Document::FileFormat::Testing;

namespace {

// Feeds byte arrays straight to the SVG signature check, then lets a format manager probe files on
// disk that carry the .svg name but hold something else. The first test runs one table of good and
// bad starts and looks at the answer, the device position and the error text together. The second
// adds a fake format behind SVG and asks which of them ended up loading the file. Random rows use
// fixed seeds, so each run sees the same bytes.
QByteArray RandomBytes(int n, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray out(n, '\0');
    for (char& c : out)
        c = char(g.bounded(256));
    return out;
}

// QString keeps UTF-16 units in the machine's own byte order and size() counts units, so the byte
// count is twice that. The mark FF FE announces little-endian, which fits the copied memory on a
// little-endian machine: "<" follows it as 3C 00.
QByteArray Utf16WithBom(const QString& text)
{
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return out;
}

} // namespace

TEST(SvgSignature, TakesSvgRootsAndRefusesEverythingElse)
{
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    struct Row
    {
        const char* name;
        QByteArray data;
        bool svg;
    } rows[] = {
        {"bare root", svg, true},
        {"declaration, comment and document type first",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- drawn by hand -->\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
         "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n" +
             svg,
         true},
        {"byte order mark and blank lines", "\xEF\xBB\xBF\n\n  " + svg, true},
        {"UTF-16 with a byte order mark", Utf16WithBom(QString::fromLatin1(svg)), true},
        {"cut inside the first child", "<svg width=\"10\" height=\"10\"><rect width=", true},
        {"empty", QByteArray(), false},
        {"random bytes", RandomBytes(4096, 7), false},
        {"random bytes after a '<'", "<" + RandomBytes(4096, 11), false},
        {"a text file", "Shopping list\n- film\n- fixer\n", false},
        {"a web page", "<!DOCTYPE html><html><body><svg width=\"4\" height=\"4\"/></body></html>", false},
        {"XML of another kind", "<?xml version=\"1.0\"?><gradients><stop/></gradients>", false},
        {"a namespaced root", "<s:svg xmlns:s=\"http://www.w3.org/2000/svg\"/>", false},
        {"text before the root", "hello <svg/>", false},
        {"a PNG signature", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
        {"gzip-compressed", QByteArray("\x1f\x8b\x08\x00\0\0\0\0", 8) + RandomBytes(64, 3), false},
        {"a comment that never ends", "<!-- " + QByteArray(3 << 20, 'x'), false},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.name);
        QBuffer buffer(&r.data);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        // Starting away from 0 makes the position check below mean something: the signature check
        // has to go back to the start by itself. The minimum keeps the seek inside short data; the
        // empty row seeks to 0.
        ASSERT_TRUE(buffer.seek(std::min<qint64>(3, r.data.size())));
        // A new reader for each row, so that an error text found below cannot be left over from an
        // earlier row.
        FileFormatSVG format;
        EXPECT_EQ(format.CheckSignature(&buffer), r.svg);
        EXPECT_EQ(buffer.pos(), 0) << "the next format reads from the start";
        if (!r.svg) {
            EXPECT_EQ(format.GetLastError(), TextBadFileFormat());
        }
    }
}

// A file of a format asked after SVG, named .svg so that SVG goes first: the
// probe reaches the other format and the file opens. A web page named .svg
// ends with "Bad File Format" for every format, not with a reader's text.
TEST(SvgSignature, ARefusalLetsTheProbeGoOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileFormatManager manager;
    manager.RegisterFormats(FormatGroups{FormatGroup::SVG});
    const std::vector<FileFormatBase*> formats = manager.Formats();
    // Without SVG among the registered formats the test would still find the fake one, and nothing
    // would have refused the file first.
    ASSERT_TRUE(std::any_of(formats.begin(), formats.end(),
                            [](FileFormatBase* f) { return QByteArray(f->GetShortName()) == "svg"; }));
    FakeSpec spec;
    spec.shortName = "xmlish";
    spec.filter = "Markup pictures (*.mup)";
    spec.magic = "<pic";
    manager.AddFormat(new FakeFormat(spec));

    const QString other = dir.filePath("other.svg");
    {
        // The block ends the QFile's life, which closes it and writes out its buffer before the
        // manager opens the same path.
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FakeFile("<pic"));
    }
    DataStorage::PixelPlane plane;
    MetaDataPtr meta(new MetaData());
    ASSERT_TRUE(manager.LoadPlane(other, plane, meta, nullptr, nullptr)) << qPrintable(manager.GetLastError());
    // Success alone does not tell who read the file; the recorded short name shows that the fake
    // format did.
    EXPECT_EQ(manager.GetLastLoadedFormat(), QStringLiteral("xmlish"));

    const QString page = dir.filePath("page.svg");
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p>not a drawing</p></body></html>");
    }
    // The root is html and the text does not begin with "<pic" either, so the load as a whole must
    // fail.
    EXPECT_FALSE(manager.LoadPlane(page, plane, meta, nullptr, nullptr));
    EXPECT_TRUE(manager.GetLastError().contains(TextBadFileFormat())) << qPrintable(manager.GetLastError());
}
