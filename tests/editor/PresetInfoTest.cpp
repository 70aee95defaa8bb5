// The INFO text of presets: layout, the value encodings, doubles that come
// back bit for bit (checked against the C library's %.17g), and the reader's
// failures.
#include "editor/presets/PresetInfo.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>

// With no parameters the text ends after the three header lines, and the reader must accept that
// as a whole preset.
TEST(PresetInfo, PresetWithoutParametersHasThreeLines)
{
    const QString text = PresetToInfoText(5, QStringLiteral("Page Curl"), {}, {});
    EXPECT_EQ(text, "name \"Velmoria preset\"\ntype 5\ntypeName \"Page Curl\"\n");
    int type = 0;
    // Both output lists start with an entry, so a reader that appended to them instead of
    // replacing their contents would fail the isEmpty checks.
    QStringList names{"stale"};
    QVariantList values{1};
    ASSERT_TRUE(PresetFromInfo(text, type, names, values));
    EXPECT_EQ(type, 5);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(values.isEmpty());
}

TEST(PresetInfo, DoublesUseSeventeenDigitsAndReadBackExactly)
{
    // The fixed seed lets a failing value be reproduced by running the same build again.
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    // The hand-picked values cover fractions without an exact binary form, the sign of negative
    // zero, the smallest subnormal and the largest finite double.
    QVariantList values{0.4, 1.0 / 3.0, -0.0, 5e-324, 1.7976931348623157e308};
    // The remainder is cast to int before 20 is taken off, because the generator yields unsigned
    // 64-bit numbers and the difference would wrap below zero. The exponent thus runs from -20 to
    // 19.
    for (int i = 0; i < 200; ++i)
        values.append(dist(gen) * std::pow(10.0, double(int(gen() % 40) - 20)));
    QStringList names;
    for (int i = 0; i < values.size(); ++i)
        names.append(QStringLiteral("d%1").arg(i));
    const QString text = PresetToInfoText(16, QStringLiteral("Channel Mixer"), names, values);
    // 0.4 has no exact binary form; its nearest double shows a trailing 2 at seventeen digits, so
    // a writer using fewer digits is caught here.
    EXPECT_TRUE(text.contains("value 0.40000000000000002\n"));
    for (const QVariant& v : values) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "value %.17g\n", v.toDouble());
        EXPECT_TRUE(text.contains(QString::fromLatin1(buf))) << buf;
    }
    int type = 0;
    QStringList outNames;
    QVariantList outValues;
    ASSERT_TRUE(PresetFromInfo(text, type, outNames, outValues));
    ASSERT_EQ(outValues.size(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        const double a = values[i].toDouble(), b = outValues[i].toDouble();
        // The bytes are compared because == treats -0.0 and 0.0 as equal and would miss a lost
        // sign.
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << i;
    }
}

TEST(PresetInfo, EveryTypeRoundTrips)
{
    QImage img(2, 2, QImage::Format_ARGB32);
    // The check further down compares an image by this "Url" text alone, so the pixels, which are
    // left unset, play no part.
    img.setText(QStringLiteral("Url"), QStringLiteral("zipframe://1-Classic/1-Antique/001.png.webp"));
    // "same" occurs twice on purpose: names and values are parallel lists, and a reader keyed by
    // name would merge the two entries.
    const QStringList names{"b", "i", "d", "s", "p", "c", "img", "same", "same"};
    // The string mixes a non-ASCII letter with the quote, brace and semicolon characters that mean
    // something to the INFO syntax, so it only survives if the writer quotes and escapes it.
    const QVariantList values{true, -42, 2.5, QStringLiteral("Zürich \"x\" {1};"), QPointF(1.5, -2), QColor(1, 2, 3, 4),
                              img,  1,   2};
    const QString text = PresetToInfoText(1, QStringLiteral("Classic"), names, values);
    // A point is written as x;y inside quotes, since a bare ';' starts a comment in INFO text.
    EXPECT_TRUE(text.contains("value \"1.5;-2\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("value 1\n"));
    int type = 0;
    QStringList n;
    QVariantList v;
    ASSERT_TRUE(PresetFromInfo(text, type, n, v));
    EXPECT_EQ(n, names);
    for (int i = 0; i < values.size(); ++i) {
        if (i == 6)
            EXPECT_EQ(v[i].value<QImage>().text("Url"), img.text("Url"));
        else
            EXPECT_EQ(v[i], values[i]) << i;
    }
}

TEST(PresetInfo, ReaderFailuresAndSkips)
{
    struct Case
    {
        const char* text;
        bool ok;
        // Parameters expected in the output; checked only for the texts that read.
        int count;
    };
    const Case cases[] = {
        // a bool written as "true" by another writer fails as a whole
        {"name \"Velmoria preset\"\ntype 1\nparam\n{\ntype 1\nname a\nvalue true\n}\n", false, 0},
        {"name \"Velmoria preset\"\ntype 1\nparam\n{\ntype 1\nname a\nvalue 1\n}\n", true, 1},
        // an unknown type is skipped, the rest is read
        {"name \"Velmoria preset\"\ntype 1\nparam\n{\ntype 3\nname a\nvalue 1\n}\nparam\n{\ntype 2\nname b\nvalue "
         "4\n}\n",
         true, 1},
        {"name \"Other\"\ntype 1\n", false, 0},
        {"type 1\n", false, 0},
        {"", false, 0},
        {"name \"Velmoria preset\"\ntype x\n", false, 0},
        {"name \"Velmoria preset\"\ntype 1\nparam\n{\ntype 2\nname b\n}\n", false, 0},
        {"name {\n", false, 0},
        // points of the wrong shape read as (0, 0)
        {"name \"Velmoria preset\"\ntype 1\nparam\n{\ntype 26\nname p\nvalue \"1;2;3\"\n}\n", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int type = 0;
        QStringList n;
        QVariantList v;
        EXPECT_EQ(PresetFromInfo(QString::fromUtf8(c.text), type, n, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(n.size(), c.count);
        }
    }
    int type = 0;
    QStringList n;
    QVariantList v;
    // The second parameter, of type 70, has no value line and still reads, unlike the type 2
    // parameter without a value in the table, which fails the whole text.
    ASSERT_TRUE(PresetFromInfo("name \"Velmoria preset\"\ntype 1\nparam\n{\ntype 26\nname p\nvalue \"1;2;3\"\n}\n"
                               "param\n{\ntype 70\nname t\n}\n",
                               type, n, v));
    EXPECT_EQ(v[0].toPointF(), QPointF(0, 0));
    // An image without a stored value comes back as a loaded placeholder carrying this address,
    // not as a null image.
    EXPECT_EQ(v[1].value<QImage>().text("Url"), "osfile://:/images/zorpa-logo.png");
    EXPECT_FALSE(v[1].value<QImage>().isNull());
}

// Texts the INFO reader must not see: a directive (the reader would follow
// "#include" even from a string, and "/dev/zero" reads for ever) and braces
// nested deep enough to overflow the stack. Both are refused at once; a '#'
// or braces inside a quoted value are plain text.
TEST(PresetInfo, DirectivesAndDeepNestingAreRefusedBeforeTheReader)
{
    const QString head = QStringLiteral("name \"Velmoria preset\"\ntype 1\n");
    // Two levels give "k {", "k {", "}", "}" on separate lines, so the braces balance and only
    // their depth can cause a refusal.
    const auto nested = [](int levels) { return QString("k {\n").repeated(levels) + QString("}\n").repeated(levels); };
    struct Case
    {
        const char* name;
        QString text;
        bool ok;
    };
    // The limit lies between the two nested rows: 16 open levels pass and 17 do not. The quoted
    // and commented rows hold more than 16 braces and pass, so those braces must not be counted.
    const Case cases[] = {
        {"include of a device", head + "#include \"/dev/zero\"\n", false},
        {"include after blanks", head + "param\n{\n   \t#include \"/etc/passwd\"\n}\n", false},
        {"other directive", head + "#define x\n", false},
        {"200000 braces", head + "a\n" + QString(200000, '{'), false},
        {"17 levels", head + nested(17), false},
        {"16 levels", head + nested(16), true},
        {"hash and braces in a value",
         head + "param\n{\ntype 10\nname s\nvalue \"#include {{{{{{{{{{{{{{{{{{{{ \\\" ;\"\n}\n", true},
        {"hash after a key", head + "param\n{\ntype 2\nname #n\nvalue 3\n}\n", true},
        {"comment with braces", head + "; {{{{{{{{{{{{{{{{{{{{{{{{{{{{{\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PresetTree tree;
        EXPECT_EQ(PresetTextToTree(c.text, tree), c.ok);
        if (!c.ok) {
            // A refused text must leave nothing half-built in the caller's tree.
            EXPECT_TRUE(tree.empty());
        }
    }
    int type = 0;
    QStringList n;
    QVariantList v;
    // The same rule checked through the full reader: the quoted '#' and '{' arrive unchanged in
    // the value.
    ASSERT_TRUE(PresetFromInfo(head + "param\n{\ntype 10\nname s\nvalue \"#x {\"\n}\n", type, n, v));
    EXPECT_EQ(v.value(0).toString(), "#x {");
}
