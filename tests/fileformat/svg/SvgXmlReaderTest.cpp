// The SVG format's own XML reader: elements, attributes (short ones decoded,
// long ones left in the file), text, CDATA, comments, declarations, the
// document type (entities never expanded) and the limits of hostile input.
#include "fileformat/svg/SvgFileStruct.h"

#include "fileformat/FileFormatError.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;

namespace {

// One parse of the bytes; the context stays alive for the values it holds.
struct XmlFixture
{
    explicit XmlFixture(const QByteArray& text) : bytes(text), buffer(&bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        file = std::make_unique<SvgFileStruct>(&buffer);
    }
    XmlPtr Read() { return file->ReadDocument(); }
    QByteArray Bytes(const QVariant& v) { return file->ValueBytes(v); }
    QString Text(const XmlPtr& node) { return file->ValueText(node->GetValue()); }

    QByteArray bytes;
    QBuffer buffer;
    std::unique_ptr<SvgFileStruct> file;
};

std::vector<XmlPtr> Elements(const XmlPtr& parent)
{
    std::vector<XmlPtr> out;
    for (int i = 0; i < parent->GetChildCount(); ++i)
        if (!parent->GetChild(uint32_t(i))->GetName().isEmpty())
            out.push_back(parent->GetChild(uint32_t(i)));
    return out;
}

} // namespace

TEST(SvgXmlReader, ElementsAttributesAndText)
{
    XmlFixture f("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<!-- a comment <svg> inside -->\n"
                 "<svg width='10' height = \"20\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
                 "  <g id=\"g1\"><rect x=\"1\" y=\"2\"/><text id=\"t\">a &lt;b&gt; &amp; &#x41;&#66;</text></g>\n"
                 "  <use xlink:href=\"#g1\"/>\n"
                 "  <?other instruction?>\n"
                 "  <style><![CDATA[rect { fill: red }]]></style>\n"
                 "</svg>\n");
    const XmlPtr doc = f.Read();
    ASSERT_TRUE(doc);
    const std::vector<XmlPtr> top = Elements(doc);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->GetName(), "XMLDecl");
    EXPECT_DOUBLE_EQ(top[0]->GetAttribute("version").toDouble(), 1.0);
    EXPECT_EQ(f.Bytes(top[0]->GetAttribute("encoding")), "UTF-8");
    const XmlPtr svg = top[1];
    EXPECT_EQ(svg->GetName(), "svg");
    EXPECT_EQ(f.Bytes(svg->GetAttribute("width")), "10");
    EXPECT_EQ(f.Bytes(svg->GetAttribute("height")), "20");
    // Names keep their prefix and come in byte order.
    EXPECT_EQ(svg->GetAttributeName(0), "height");
    EXPECT_EQ(svg->GetAttributeName(2), "xmlns:xlink");

    const std::vector<XmlPtr> kids = Elements(svg);
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]->GetName(), "g");
    EXPECT_EQ(kids[1]->GetName(), "use");
    EXPECT_EQ(f.Bytes(kids[1]->GetAttribute("xlink:href")), "#g1");
    EXPECT_EQ(kids[2]->GetName(), "style");
    const XmlPtr cdata = kids[2]->FindChild("CDATA");
    ASSERT_TRUE(cdata);
    EXPECT_EQ(f.Text(cdata->GetChild(0)), "rect { fill: red }");

    const XmlPtr text = f.file->elementsById.value("t");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetName(), "text");
    ASSERT_EQ(text->GetChildCount(), 1);
    EXPECT_EQ(f.Text(text->GetChild(0)), "a <b> & AB");
    EXPECT_TRUE(f.file->elementsById.contains("g1"));
}

// A value longer than the inline limit stays in the file as a byte range
// and reads back whole; entities in short values are decoded.
TEST(SvgXmlReader, LongValuesAreFileReferences)
{
    const QByteArray longValue(100000, 'x');
    XmlFixture f("<svg a=\"" + longValue + "\" b=\"&quot;q&apos;&#9731;\"/>");
    const XmlPtr svg = Elements(f.Read()).at(0);
    const QVariant a = svg->GetAttribute("a");
    SVG::FileDataRef ref;
    ASSERT_TRUE(SVG::IsFileDataRef(a, &ref));
    EXPECT_EQ(ref.length, quint64(longValue.size()));
    EXPECT_EQ(f.Bytes(a), longValue);
    EXPECT_EQ(QString::fromUtf8(f.Bytes(svg->GetAttribute("b"))), QString::fromUtf8("\"q'\xE2\x98\x83"));
}

// Element and attribute names are read whole at any length, and values of
// up to the inline limit stay inline, whole, past it they are file ranges.
TEST(SvgXmlReader, NamesAndValuesOfEveryLength)
{
    for (const int length : {1, 63, 64, 65, 128, 129, 1000}) {
        SCOPED_TRACE("name of " + std::to_string(length) + " bytes");
        QByteArray name(length, 'n');
        name[0] = 'e';
        name[length - 1] = 'z';
        XmlFixture f("<svg><" + name + " " + name + "=\"1\"/></svg>");
        const XmlPtr svg = Elements(f.Read()).at(0);
        const std::vector<XmlPtr> kids = Elements(svg);
        ASSERT_EQ(kids.size(), 1u);
        EXPECT_EQ(kids[0]->GetName(), name);
        EXPECT_EQ(kids[0]->GetAttributeName(0), name);
        EXPECT_EQ(f.Bytes(kids[0]->GetAttribute(name)), "1");
    }
    for (const int length : {0, 1, kMaxInlineValue - 1, kMaxInlineValue, kMaxInlineValue + 1}) {
        SCOPED_TRACE("value of " + std::to_string(length) + " bytes");
        QByteArray value(length, 'v');
        if (length > 0)
            value[length - 1] = 'w';
        XmlFixture f("<svg a=\"" + value + "\"/>");
        const QVariant a = Elements(f.Read()).at(0)->GetAttribute("a");
        EXPECT_EQ(SVG::IsFileDataRef(a, nullptr), length > kMaxInlineValue);
        EXPECT_EQ(f.Bytes(a), value);
    }
}

// Entity declarations of the document type are skipped, never expanded: a
// billion-laughs file reads quickly to nodes of its literal text.
TEST(SvgXmlReader, EntityDeclarationsAreNeverExpanded)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n <!ENTITY lol \"lol\">\n";
    for (int i = 1; i < 10; ++i)
        text += " <!ENTITY lol" + QByteArray::number(i) + " \"" +
                QByteArray("&lol" + (i > 1 ? QByteArray::number(i - 1) : QByteArray()) + ";").repeated(10) + "\">\n";
    text += " <!ENTITY ext SYSTEM \"file:///etc/passwd\">\n]>\n<svg><text>&lol9;&ext;</text></svg>";
    XmlFixture f(text);
    const std::vector<XmlPtr> top = Elements(f.Read());
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[1]->GetName(), "DOCTYPE");
    const XmlPtr t = Elements(top[2]).at(0);
    EXPECT_EQ(f.Text(t->GetChild(0)), "&lol9;&ext;");
}

TEST(SvgXmlReader, HostileStructure)
{
    // 100,000-deep nesting ends with an error at the depth limit, not a crash.
    {
        XmlFixture f(QByteArray("<svg>") + QByteArray("<g>").repeated(100000) + QByteArray("</g>").repeated(100000) +
                     "</svg>");
        EXPECT_THROW(f.Read(), FileFormatError);
    }
    // Input that ends inside a tag, a comment, a CDATA section or content.
    for (const char* cut :
         {"<svg width=\"1", "<svg><!-- open", "<svg><style><![CDATA[ x", "<svg><g>text", "<svg", "<svg/"}) {
        SCOPED_TRACE(cut);
        XmlFixture f(cut);
        EXPECT_THROW(f.Read(), FileFormatError);
    }
    // Stray end tags, unquoted values and bytes that are no markup end the
    // lists quietly.
    for (const char* odd :
         {"</svg>", "<svg a=b></svg>", "<svg></g></svg>", "<<<<>>>>", "\x01\x02\x03", "", "<svg><1a/><g/></svg>"}) {
        SCOPED_TRACE(odd);
        XmlFixture f(odd);
        EXPECT_NO_THROW(f.Read());
    }
}

TEST(SvgXmlReader, DeclaredEncodings)
{
    struct Row
    {
        const char* name;
        bool known;
    } rows[] = {{"utf-8", true}, {"ISO-8859-1", true}, {"UTF-16", true}, {"EBCDIC-XYZ", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        XmlFixture f(QByteArray("<?xml version=\"1.0\" encoding=\"") + r.name + "\"?><svg/>");
        const XmlPtr doc = f.Read();
        if (r.known)
            EXPECT_NO_THROW(f.file->SelectEncoding(doc));
        else
            EXPECT_THROW(f.file->SelectEncoding(doc), FileFormatError);
    }
    // Latin-1 text decodes byte for byte.
    XmlFixture f("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><svg><text>caf\xE9</text></svg>");
    const XmlPtr doc = f.Read();
    f.file->SelectEncoding(doc);
    const XmlPtr t = Elements(Elements(doc).at(1)).at(0);
    EXPECT_EQ(f.Text(t->GetChild(0)), QString::fromUtf8("caf\xC3\xA9"));
}
