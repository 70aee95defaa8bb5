// The PDF object writer's syntax: how each kind of value is written, how
// dictionaries nest and indent, the cross-reference entries, the trailer of
// a file without information, and strings whose bytes need escapes.
#include "fileformat/pdf/PdfWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;
using namespace Zorpa::Document::FileFormat::PDF;

namespace {

// The bytes a value adds to a fresh file (after the header and catalog).
QByteArray Written(const Value& v)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Writer writer(&out);
    const qint64 start = out.pos();
    writer.WriteValue(v);
    return out.data().mid(int(start));
}

} // namespace

TEST(PdfSyntax, ValuesOfEveryKind)
{
    struct Case
    {
        const char* name;
        Value value;
        QByteArray text;
    };
    const Case cases[] = {
        {"null", Value(), ""},
        {"true", Value::Boolean(true), "true"},
        {"false", Value::Boolean(false), "false"},
        {"negative integer", Value::Integer(-42), "-42"},
        {"real 0.24", Value::Real(0.24), "0.24"},
        {"real 1", Value::Real(1.0), "1"},
        {"real six digits", Value::Real(72.0 / 7.0), "10.2857"},
        {"name", MakeName("DeviceRGB"), "/DeviceRGB"},
        {"byte string with escapes", MakeString("a(b)c\\d"), "(a\\(b\\)c\\\\d)"},
        {"text string", MakeWString(QStringLiteral("A(")), QByteArray("(\xFE\xFF\0A\0\\()", 9)},
        {"empty array", MakeArray({}), "[ ]"},
        {"array of four", MakeArray({Value::Integer(0), Value::Integer(0), Value::Integer(64), Value::Integer(48)}),
         "[ 0 0 64 48 ]"},
        {"reference", MakeReference(12, nullptr), "12 0 R"},
        {"empty dictionary", MakeDictionary({}), "<<\n>>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.value), c.text) << c.name;
}

TEST(PdfSyntax, TextBytesThatReadersWouldFoldAreEscaped)
{
    // U+010D has the low byte 0x0D: unescaped, a reader turns it into a line
    // feed (and a following 0x0A pair into one byte).
    EXPECT_EQ(Written(MakeWString(QString(QChar(0x010D)) + QChar(0x0A0A))), QByteArray("(\xFE\xFF\x01\\r\\n\\n)", 11));
}

TEST(PdfSyntax, DictionariesNestAndIndent)
{
    ValueMap inner;
    inner["Img1"] = MakeReference(5, nullptr);
    ValueMap resources;
    resources["XObject"] = MakeDictionary(inner);
    ValueMap page;
    page["A"] = MakeDictionary({{"K", Value::Integer(1)}}); // first entry: stays on the key's line
    page["Contents"] = MakeReference(4, nullptr);
    page["Resources"] = MakeDictionary(resources); // after a reference: next line
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Writer writer(&out);
    const qint64 start = out.pos();
    writer.WriteObject(3, MakeDictionary(page));
    EXPECT_EQ(out.data().mid(int(start)), QByteArray("3 0 obj\n"
                                                     "<<\n"
                                                     "   /A    <<\n"
                                                     "      /K 1\n"
                                                     "   >>\n"
                                                     "   /Contents 4 0 R\n"
                                                     "   /Resources \n"
                                                     "   <<\n"
                                                     "      /XObject \n"
                                                     "      <<\n"
                                                     "         /Img1 5 0 R\n"
                                                     "      >>\n"
                                                     "   >>\n"
                                                     ">>\n"
                                                     "endobj\n"));
}

TEST(PdfSyntax, FileWithoutInformationOrPages)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        Writer writer(&out);
        writer.AddPage(4, 3);
        writer.FinishPage();
        writer.Finish();
    }
    const QByteArray file = out.data();
    EXPECT_TRUE(file.startsWith(QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\xE5\n")));
    EXPECT_TRUE(file.endsWith("%%EOF\n"));
    const int xref = file.indexOf("\nxref\n") + 1;
    ASSERT_GT(xref, 0);
    // Objects 0 to 4 in one subsection, 20 bytes each; object 0 is free.
    EXPECT_EQ(file.mid(xref, 5 + 4 + 20), QByteArray("xref\n0 5\n0000000000 65535 f \n"));
    const int trailer = file.indexOf("trailer\n", xref);
    ASSERT_EQ(trailer, xref + 9 + 5 * 20);
    EXPECT_EQ(file.mid(trailer), QByteArray("trailer\n<<\n   /Root 1 0 R\n   /Size 5\n>>\nstartxref\n") +
                                     QByteArray::number(xref) + "\n%%EOF\n");
    // Each entry points at its object's header.
    for (int n = 1; n <= 4; ++n) {
        const int offset = file.mid(xref + 9 + n * 20, 10).toInt();
        EXPECT_TRUE(file.mid(offset).startsWith(QByteArray::number(n) + " 0 obj\n")) << n;
        EXPECT_EQ(file.mid(xref + 9 + n * 20 + 10, 10), QByteArray(" 00000 n \n"));
    }
}
