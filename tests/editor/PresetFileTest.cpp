// The exchange files: the built-in files read and written again byte for
// byte, the value encodings both ways, the failures and their messages, and
// a failing write that keeps the old file.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetStorage.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Checks the reading and writing of preset files at two levels. ReadText parses a document from
// memory and hands back the error lines, while the tests that go through ReadPresetFile and
// WritePresetFile use a temporary folder and look at the messages recorded meanwhile. Doc wraps a
// body in a valid root, so a case spells out only the part it is about. Files are compared as raw
// bytes, because line ends and number formats are part of what is checked.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's content. Opened without text mode, so "\r\n" and "\n" reach the disk as
// given; a short write counts as failure.
bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The body is inserted as it stands, so the caller must pass well-formed, already escaped XML. The
// version can be changed to reach the other branches of the reader.
QByteArray Doc(const QByteArray& body, const QByteArray& version = "2.0")
{
    return "<?xml version=\"1.0\"?><Brandolin_Preset version=\"" + version + "\" type=\"1\" typeName=\"Classic\">" +
           body + "</Brandolin_Preset>";
}

// Parses without a file. The root's type and type name are read and dropped; errors and ok are
// filled only when the caller asks for them.
EffectPresetList ReadText(const QByteArray& xml, QStringList* errors = nullptr, bool* ok = nullptr)
{
    QXmlStreamReader r(xml);
    EffectPresetList list;
    int type = 0;
    QString name;
    QStringList errs;
    const bool res = ReadPresetXml(r, list, type, name, errs);
    if (ok)
        *ok = res;
    if (errors)
        *errors = errs;
    return list;
}

// The address travels as the image's "Url" text entry. A variant that holds no image yields a null
// image and so an empty string.
QString ImageUrl(const QVariant& v) { return v.value<QImage>().text(QStringLiteral("Url")); }

} // namespace

TEST(PresetFile, BuiltinFilesReadAndWrittenAgainAreByteIdentical)
{
    RecordedMessages messages;
    QTemporaryDir dir;
    for (const QString& file : BuiltinPresetFileNames()) {
        SCOPED_TRACE(file.toStdString());
        const QString src = BuiltinPresetFolder() + file;
        EffectPresetList presets;
        int type = 0;
        QString typeName;
        ASSERT_TRUE(ReadPresetFile(src, presets, type, typeName));
        const QString out = dir.filePath(file);
        // Type and type name go back exactly as they were read, since they are written into the
        // root element and a change there would break the byte comparison.
        ASSERT_TRUE(WritePresetFile(out, presets, type, typeName));
        EXPECT_EQ(ReadAll(src), ReadAll(out));
    }
    // Checked once after the loop: reading and writing any of the files must not have reported
    // anything.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}

TEST(PresetFile, WrittenFilesPassTheXmlCheckerAndHaveTheDocumentLayout)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint not installed";
    QTemporaryDir dir;
    EffectPreset p;
    // Holds the characters that XML must escape inside an attribute: an ampersand, quotes and
    // angle brackets.
    p.name = QStringLiteral("Salt & \"Pepper\" <1>");
    QImage img(1, 1, QImage::Format_ARGB32);
    img.setText(QStringLiteral("Url"), QStringLiteral("zipframe://1-Classic/2-Wood/001.png.webp"));
    p.paramNames = QStringList{"b", "i", "d", "s", "p", "c", "img"};
    // Runs parallel to paramNames, one value for each kind. The string "0;0" looks like a point on
    // purpose: it must come back as a string, which works only if the type is stored beside the
    // value.
    p.paramValues = QVariantList{true, 7, 0.25, QStringLiteral("0;0"), QPointF(-0.55, 2), QColor(255, 244, 225), img};
    const QString out = dir.filePath(QStringLiteral("x.arts"));
    ASSERT_TRUE(WritePresetFile(out, {p}, 1, QStringLiteral("Classic")));
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), out});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

    const QByteArray bytes = ReadAll(out);
    // Splitting at "\n" leaves the "\r" on each line, which is why the expected lines end in it.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r");
    EXPECT_EQ(lines[1], "<!DOCTYPE Brandolin_Preset>\r");
    EXPECT_EQ(lines[2], "<Brandolin_Preset version=\"2.0\" type=\"1\" typeName=\"Classic\">\r");
    EXPECT_TRUE(lines[3].startsWith("    <preset_define name=\"Salt &amp; "));
    EXPECT_TRUE(lines[4].startsWith("        <param_define type=\"1\" typeName=\"bool\" name=\"b\" value=\"true\"/>"));
    EXPECT_TRUE(bytes.endsWith("</Brandolin_Preset>\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains("value=\"-0.55;2\""));
    // The colour was built from three parts; the fourth number is the alpha, which QColor sets to
    // 255 by default.
    EXPECT_TRUE(bytes.contains("value=\"255/244/225/255\""));
    EXPECT_TRUE(bytes.contains("url=\"zipframe://1-Classic/2-Wood/001.png.webp\""));

    EffectPresetList back;
    int type = 0;
    QString typeName;
    ASSERT_TRUE(ReadPresetFile(out, back, type, typeName));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].name, p.name);
    EXPECT_EQ(back[0].paramNames, p.paramNames);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back[0].paramValues[i], p.paramValues[i]) << i;
    // The image, at index 6, is left out of the loop above and compared by its Url text instead of
    // its pixels.
    EXPECT_EQ(ImageUrl(back[0].paramValues[6]), ImageUrl(p.paramValues[6]));
}

TEST(PresetFile, DoublesAreWrittenLikePrintfG)
{
    // Oracle: the C library's own %g.
    const double cases[] = {0.1, 0.00001, 1234567, 1, -0.55, 0.4000000059604645, 1e-300, 123456, 0.0001};
    for (double d : cases) {
        EffectPreset p;
        p.name = QStringLiteral("x");
        p.paramNames = QStringList{QStringLiteral("d")};
        p.paramValues = QVariantList{d};
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        QXmlStreamWriter w(&buf);
        ASSERT_TRUE(WritePresetXml(w, {p}, 1, QStringLiteral("Classic"), nullptr));
        char expect[64];
        // The closing quote is part of the expected text, so a number written with further digits
        // does not match.
        std::snprintf(expect, sizeof expect, "value=\"%g\"", d);
        EXPECT_TRUE(out.contains(expect)) << expect << " in " << out.toStdString();
    }
}

TEST(PresetFile, ValuesDecodeAsTheTableSays)
{
    struct Case
    {
        const char* type;
        const char* attr;
        QVariant expect;
    };
    // The rows show the decoder's limits. Booleans are case-sensitive, so "TRUE" is false. Empty
    // parts of a point are skipped, so "1;;2" is (1, 2), but three parts give an invalid value. A
    // colour with two parts becomes transparent, whereas a part beyond 255 gives an invalid
    // colour. An unknown type number gives an invalid value.
    const Case cases[] = {
        {"1", "value=\"TRUE\"", QVariant(false)},
        {"1", "value=\"true\"", QVariant(true)},
        {"2", "value=\"12\"", QVariant(12)},
        // Whole numbers beyond int hold the nearest int, fractions round.
        {"2", "value=\"1e12\"", QVariant(2147483647)},
        {"2", "value=\"2.5\"", QVariant(3)},
        {"6", "value=\"-2.5e-3\"", QVariant(-0.0025)},
        {"26", "value=\"1;;2\"", QVariant(QPointF(1, 2))},
        {"26", "value=\"1;2;3\"", QVariant()},
        {"67", "value=\"10/20/30\"", QVariant(QColor(10, 20, 30, 255))},
        {"67", "value=\"10/20/30/40\"", QVariant(QColor(10, 20, 30, 40))},
        {"67", "value=\"10/20\"", QVariant(QColor(Qt::transparent))},
        {"67", "value=\"10/300/30\"", QVariant(QColor())},
        {"10", "value=\"0;0\"", QVariant(QStringLiteral("0;0"))},
        {"99", "value=\"1\"", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.attr);
        const QByteArray body = QByteArray("<preset_define name=\"p\"><param_define type=\"") + c.type +
                                "\" name=\"k\" " + c.attr + "/></preset_define>";
        const EffectPresetList list = ReadText(Doc(body));
        ASSERT_EQ(list.size(), 1);
        // A value that cannot be decoded still takes its place in the list, so names and values
        // stay in step.
        ASSERT_EQ(list[0].paramValues.size(), 1);
        const QVariant v = list[0].paramValues[0];
        // Compared on its own because QVariant equality may convert between types, so a number
        // held as a string could pass for the number.
        EXPECT_EQ(v.userType(), c.expect.userType());
        if (c.expect.userType() == QMetaType::QColor) {
            // Separates the two poor colours of the table: "10/20" must give a valid, fully
            // transparent colour and "10/300/30" an invalid one.
            EXPECT_EQ(v.value<QColor>().isValid(), c.expect.value<QColor>().isValid());
        }
        EXPECT_EQ(v, c.expect);
    }
}

TEST(PresetFile, ImageUrlsAreCompletedOrReportedMissing)
{
    QStringList errors;
    const EffectPresetList list =
        ReadText(Doc("<preset_define name=\"A\">"
                     "<param_define type=\"70\" name=\"t\" url=\"2-Pattern/2-Happy Birthday/007.png.webp\"/>"
                     "<param_define type=\"70\" name=\"u\" url=\"osfile:///x.png\"/>"
                     "<param_define type=\"70\" name=\"v\"/></preset_define>"),
                 &errors);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(ImageUrl(list[0].paramValues[0]), "zipframe://2-Pattern/2-Happy Birthday/007.png.webp");
    EXPECT_EQ(ImageUrl(list[0].paramValues[1]), "osfile:///x.png");
    EXPECT_EQ(ImageUrl(list[0].paramValues[2]), "osfile://:/images/zorpa-logo.png");
    EXPECT_EQ(errors, QStringList{"A : No image URL"});
}

TEST(PresetFile, VersionsAndRootsAreHandled)
{
    RecordedMessages messages;
    QTemporaryDir dir;
    // In version 1.0 the parameters stand directly under the root, with no preset element and so
    // no name.
    const QByteArray v1 = Doc("<param_define type=\"2\" name=\"k\" value=\"5\"/>", "1.0");
    struct Case
    {
        const char* file;
        QByteArray content;
        bool ok;
        int presets;
        const char* firstName;
        // Null in the rows that must succeed, where no message is expected.
        const char* messagePart;
    };
    // A version 1.0 preset is named after its file up to the first dot, so "a.b.frame" gives "a".
    // In the broken file, the XML declaration takes 21 characters and the root's start tag 60, so
    // a cut at 80 loses just the ">" of that tag and the document ends inside it.
    const Case cases[] = {
        {"Old Frame.frame", v1, true, 1, "Old Frame", nullptr},
        {"a.b.frame", v1, true, 1, "a", nullptr},
        {"v3.arts", Doc("<preset_define name=\"x\"/>", "3.0"), false, 0, nullptr,
         "Version \"3.0\" of the preset file is not supported."},
        {"v9.9.arts", Doc("<preset_define name=\"x\"/>", "9.9"), false, 0, nullptr, "Version \"9.9\""},
        {"root.arts", "<?xml version=\"1.0\"?><Other/>", false, 0, nullptr, "not an 'Velmoria preset' file"},
        {"empty.arts", "", false, 0, nullptr, "Error reading"},
        {"broken.arts", Doc("<preset_define name=\"x\">").left(80), false, 0, nullptr, "Error reading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The recorder adds up over the cases, and each failure below must give exactly one
        // message.
        messages.texts.clear();
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        ASSERT_TRUE(WriteAll(path, c.content));
        EffectPresetList list;
        int type = 0;
        QString typeName;
        EXPECT_EQ(ReadPresetFile(path, list, type, typeName), c.ok);
        if (c.ok) {
            EXPECT_EQ(list.size(), c.presets);
            if (c.firstName) {
                EXPECT_EQ(list[0].name, QString::fromUtf8(c.firstName));
            }
            EXPECT_TRUE(messages.texts.isEmpty());
        } else {
            ASSERT_EQ(messages.texts.size(), 1);
            EXPECT_TRUE(messages.texts[0].contains(QString::fromUtf8(c.messagePart)))
                << messages.texts[0].toStdString();
        }
    }
    messages.texts.clear();
    EffectPresetList list;
    int type = 0;
    QString typeName;
    // This file was never created. The message must say "Error opening", which sets it apart from
    // the "Error reading" of a file that opens but does not parse.
    EXPECT_FALSE(ReadPresetFile(dir.filePath("missing.arts"), list, type, typeName));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith("Error opening ")) << messages.texts[0].toStdString();
}

TEST(PresetFile, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    RecordedMessages messages;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("keep.arts"));
    const QByteArray old = "old content\r\n";
    ASSERT_TRUE(WriteAll(target, old));
    EffectPreset good;
    good.name = QStringLiteral("Good");
    good.paramNames = QStringList{QStringLiteral("i")};
    good.paramValues = QVariantList{3};
    EffectPreset bad;
    bad.name = QStringLiteral("NoUrl");
    bad.paramNames = QStringList{QStringLiteral("img")};
    // An image without a "Url" text has nothing to write as its address, and this makes the preset
    // fail.
    bad.paramValues = QVariantList{QImage(1, 1, QImage::Format_ARGB32)};
    // The good preset comes first, so the failure happens after there was something to write. The
    // target must still hold its old bytes, and no second file may remain in the folder.
    EXPECT_FALSE(WritePresetFile(target, {good, bad}, 1, QStringLiteral("Classic")));
    EXPECT_EQ(messages.texts, QStringList{"Error writing of preset 'NoUrl'\nEmpty URL of image"});
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.arts"});

    // A folder that cannot be written: the message names the file.
    messages.texts.clear();
    const QString ro = dir.filePath(QStringLiteral("ro"));
    QDir().mkpath(ro);
    // Read and enter, but not write: no file can be created inside.
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(ro).isWritable())
        return; // running with rights that ignore folder permissions
    EXPECT_FALSE(WritePresetFile(ro + "/x.arts", {good}, 1, QStringLiteral("Classic")));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith("Error opening ")) << messages.texts[0].toStdString();
}

TEST(PresetFile, LegacyEffectNumbersMapBothWays)
{
    // Each row is the effect's own number, then its legacy number. The two drift apart, as 3 is 4
    // and 11 is 20, so neither can be used in place of the other.
    const int table[][2] = {{0, 0}, {1, 1}, {3, 4}, {5, 6}, {11, 20}, {12, 21}, {21, 30}, {24, 33}, {14, 23}};
    for (const auto& row : table) {
        EXPECT_EQ(LegacyEffectId(row[0]), row[1]) << row[0];
        EXPECT_EQ(TypeIdFromLegacy(row[1]), row[0]) << row[1];
    }
    // The legacy numbers 3 and 7 have no counterpart and give 0. Since legacy 0 maps to 0 as well,
    // a result of 0 does not tell the two cases apart.
    EXPECT_EQ(TypeIdFromLegacy(3), 0);
    EXPECT_EQ(TypeIdFromLegacy(7), 0);
}

// A number that is no finite number (text, NaN, an infinity) refuses its
// preset with a message naming the preset and the parameter; the file's
// other presets are read. Such a preset used to be listed and then do
// nothing when applied, its other values lost with it.
TEST(PresetFile, PresetsWithValuesThatAreNoFiniteNumbersAreLeftOutAndNamed)
{
    // Each refused preset breaks the rule in its own way: a NaN, a negative infinity, a point with
    // one infinite part, and a whole number with text behind it. "Nan" also has a sound parameter,
    // which must go with it, and "Good" stands between refused ones to show that reading carries
    // on.
    const QByteArray body = "<preset_define name=\"Nan\"><param_define type=\"6\" name=\"halftoneSize\" value=\"nan\"/>"
                            "<param_define type=\"2\" name=\"n\" value=\"4\"/></preset_define>"
                            "<preset_define name=\"Good\"><param_define type=\"6\" name=\"w\" value=\"2.5\"/>"
                            "</preset_define>"
                            "<preset_define name=\"Inf\"><param_define type=\"6\" name=\"w\" value=\"-inf\"/>"
                            "</preset_define>"
                            "<preset_define name=\"Pt\"><param_define type=\"26\" name=\"c\" value=\"1;inf\"/>"
                            "</preset_define>"
                            "<preset_define name=\"Txt\"><param_define type=\"2\" name=\"k\" value=\"12x\"/>"
                            "</preset_define>";
    QStringList errors;
    bool ok = false;
    const EffectPresetList list = ReadText(Doc(body), &errors, &ok);
    // Leaving presets out does not make the read fail; only the error lines tell of it.
    EXPECT_TRUE(ok);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].name, "Good");
    // One line for each refused preset, in file order, quoting the value as it was written, so the
    // point appears as "1;inf".
    EXPECT_EQ(errors, (QStringList{
                          "Nan : parameter 'halftoneSize' holds \"nan\", not a finite number: the preset is left out",
                          "Inf : parameter 'w' holds \"-inf\", not a finite number: the preset is left out",
                          "Pt : parameter 'c' holds \"1;inf\", not a finite number: the preset is left out",
                          "Txt : parameter 'k' holds \"12x\", not a finite number: the preset is left out",
                      }));

    // Through the file: the message shows the same lines.
    RecordedMessages messages;
    QTemporaryDir dir;
    const QString path = dir.filePath("nan.arts");
    ASSERT_TRUE(WriteAll(path, Doc(body)));
    EffectPresetList read;
    int type = 0;
    QString typeName;
    EXPECT_TRUE(ReadPresetFile(path, read, type, typeName));
    EXPECT_EQ(read.size(), 1);
    // All refusals share a single message, and it appears although the read returned true.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("Nan : parameter 'halftoneSize'")) << messages.texts[0].toStdString();
}
