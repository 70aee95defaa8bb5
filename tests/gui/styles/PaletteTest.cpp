// The palette readers: document rules on small fixtures, and every palette
// of the style folders against an independent reader (python's xml.etree)
// and xmllint.
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "gui/styles/Palette.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QStyleFactory>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Zorpa::Style;

namespace {

// Parses the bytes with a reader made for this one call, so no parse state carries over between
// fixtures. What the document leaves unset comes from base, so tests of skipped or failed input
// pass a base with recognisable colours.
QPalette ReadStandard(const QByteArray& xml, const QPalette& base = QPalette())
{
    QXmlStreamReader reader(xml);
    return LoadPalette(reader, base);
}

ExtendedPalette ReadExtended(const QByteArray& xml, const ExtendedPalette& base = ExtendedPalette())
{
    QXmlStreamReader reader(xml);
    return LoadExtendedPalette(reader, base);
}

// An empty doctype leaves a blank line between the XML declaration and the root, which is still
// well-formed, so the helper also serves the case without a type declaration. Fixtures with
// another root or with broken markup go to the readers directly.
QByteArray Doc(const QByteArray& body, const QByteArray& doctype = "<!DOCTYPE palette>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype + "\n<palette version=\"1.0\">" + body +
           "</palette>\n";
}

} // namespace

TEST(PaletteReader, ExtendedComponentCounts)
{
    // Parts are counted after the empty ones are dropped, so "10;;20;30" counts as three and is
    // stored, while two or five parts fall outside the accepted three or four.
    const struct
    {
        const char* active;
        bool stored;
        // Left invalid in rows that store nothing, where it is not compared.
        QColor colour;
    } cases[] = {
        {"10;20;30", true, QColor(10, 20, 30, 255)},
        {"10;20;30;40", true, QColor(10, 20, 30, 40)},
        {"10;20", false, {}},
        {"10;20;30;40;50", false, {}},
        {"10;;20;30", true, QColor(10, 20, 30)}, // a doubled separator drops the empty part
        {"47;47;47;", true, QColor(47, 47, 47)}, // a trailing separator too
        {"x;20;30", true, QColor(0, 20, 30)},    // text that is no number reads 0
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const ExtendedPalette p =
            ReadExtended(Doc(QByteArray("<color name=\"TopBarBackground\" active=\"") + c.active + "\"/>"));
        EXPECT_EQ(p.Contains(TopBarBackground), c.stored) << c.active;
        if (c.stored) {
            // Compares the packed 8-bit channels including alpha: "10;20;30;40" must give
            // 0x280a141e, and three parts must give alpha 255.
            EXPECT_EQ(p.Color(TopBarBackground).rgba(), c.colour.rgba()) << c.active;
        }
    }
}

TEST(PaletteReader, DocumentRules)
{
    // No document type declaration: read normally.
    EXPECT_EQ(ReadExtended(Doc("<color name=\"ChartPen\" active=\"1;2;3\"/>", "")).Color(ChartPen), QColor(1, 2, 3));
    // Any nesting and root name: "color" elements are found wherever they stand.
    EXPECT_EQ(ReadExtended("<x><y><color name=\"ChartPen\" active=\"4;5;6\"/></y></x>").Color(ChartPen),
              QColor(4, 5, 6));
    // A document of another type throws, even with valid elements.
    EXPECT_THROW(ReadExtended(Doc("<color name=\"ChartPen\" active=\"1;2;3\"/>", "<!DOCTYPE colors>")),
                 std::runtime_error);
    // EXPECT_THROW checks just the exception's type, so the message is checked by hand. The body
    // is empty, which shows that the type declaration alone is enough to refuse a document, in the
    // standard reader as in the extended one.
    try {
        ReadStandard(Doc("", "<!DOCTYPE colors>"));
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Type of document is not a palette");
    }
    // A parse error after valid elements gives the base without any of them.
    ExtendedPalette base;
    // A role the document does not mention, to tell a returned base from an empty palette.
    base.SetColor(WindowBase, QColor(9, 9, 9));
    const ExtendedPalette broken =
        ReadExtended("<palette><color name=\"ChartPen\" active=\"1;2;3\"/><color name=\"ChartGrid\"", base);
    // The ChartPen element was complete before the input ended inside the ChartGrid tag. A reader
    // that returned what it had gathered so far would hold it here, so colours may count only once
    // the whole document has parsed.
    EXPECT_FALSE(broken.Contains(ChartPen));
    EXPECT_EQ(broken.Color(WindowBase), QColor(9, 9, 9));
    QPalette standardBase;
    // Without a group argument setColor fills all three groups, so a fallback to the base shows as
    // 7, 7, 7 in any of them.
    standardBase.setColor(QPalette::Window, QColor(7, 7, 7));
    const QPalette brokenStandard = ReadStandard(
        "<palette><color name=\"Window\" active=\"1;2;3\" inactive=\"1;2;3\" disabled=\"1;2;3\"/><oops></palette>",
        standardBase);
    // The Window element itself is valid; the error comes after it, where the palette end tag
    // meets the still open oops element.
    EXPECT_EQ(brokenStandard.color(QPalette::Active, QPalette::Window), QColor(7, 7, 7));
    // Unknown names are skipped: an old alias and the modern files' extra element.
    const QPalette alias = ReadStandard(Doc("<color name=\"Background\" active=\"1;2;3\" inactive=\"1;2;3\" "
                                            "disabled=\"1;2;3\"/>"),
                                        standardBase);
    EXPECT_EQ(alias.color(QPalette::Active, QPalette::Window), QColor(7, 7, 7));
    // The name lookup answers 0 for unknown names, and that must not end up as an entry for role
    // 0.
    EXPECT_EQ(ReadExtended(Doc("<color name=\"TabTextColor\" active=\"1;2;3\"/>")).Count(), 0);
    // Later elements of one role overwrite earlier ones.
    EXPECT_EQ(ReadExtended(Doc("<color name=\"ChartPen\" active=\"1;2;3\"/><color name=\"ChartPen\" "
                               "active=\"4;5;6\"/>"))
                  .Color(ChartPen),
              QColor(4, 5, 6));
}

TEST(PaletteReader, StandardGroupsAndShortComponentLists)
{
    QPalette base;
    // Three different greys, so that a wrong result tells where it came from: copying the active
    // colour into the other groups would give 1, 2, 3, and mixing up the groups would give a
    // neighbour's grey.
    base.setColor(QPalette::Active, QPalette::Text, QColor(100, 100, 100));
    base.setColor(QPalette::Inactive, QPalette::Text, QColor(101, 101, 101));
    base.setColor(QPalette::Disabled, QPalette::Text, QColor(102, 102, 102));
    // Fewer than three components or no attribute leave that group alone.
    const QPalette p = ReadStandard(Doc("<color name=\"Text\" active=\"1;2;3\" inactive=\"4;5\"/>"), base);
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Text), QColor(1, 2, 3));
    // "4;5" has two parts, so the group keeps its base colour and is not half filled.
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Text), QColor(101, 101, 101));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), QColor(102, 102, 102));
}

TEST(PaletteReader, RoleNames)
{
    // Position i in the list belongs to role i + 1, so roles run from 1 to 128 and 0 is left for
    // names that match nothing.
    EXPECT_EQ(ExtendedRoleNames().size(), 128);
    const struct
    {
        const char* name;
        // Plain numbers, not enumerators, so a role inserted or moved in the list, which shifts
        // those after it, shows up here.
        int role;
    } cases[] = {{"ToolButtonHighlight", 1},
                 {"MenuItemHighlight", 2},
                 {"TopBarBackground", 60},
                 {"ViewportBackground", 66},
                 {"SpinBoxFrameColor", 90},
                 {"PicturePresetComboBackHoverColor", 108},
                 {"PicturePresetComboFrameNormalColor", 109},
                 {"PicturePresetComboFrameSelectColor", 110},
                 {"SliderRightColor", 128},
                 {"None", 0},
                 {"topbarbackground", 0},
                 {"TabTextColor", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ExtendedRoleFromName(c.name), c.role) << c.name;
    // This round trip also rules out duplicates: two equal names would look up to the same role
    // and fail at one of their positions.
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(ExtendedRoleFromName(ExtendedRoleNames()[i]), i + 1);
    EXPECT_EQ(PaletteRoleFromName("Window"), QPalette::Window);
    EXPECT_EQ(PaletteRoleFromName("ToolTipText"), QPalette::ToolTipText);
    // NoRole is also the answer for unknown names, so a caller cannot tell this name from a
    // misspelt one.
    EXPECT_EQ(PaletteRoleFromName("NoRole"), QPalette::NoRole);
    EXPECT_EQ(PaletteRoleFromName("window"), QPalette::NoRole);
}

TEST(PaletteFiles, TabulatedStandardPalettes)
{
    // Rows of the two palettes that the product's design fixes.
    const struct
    {
        const char* style;
        QPalette::ColorRole role;
        // The three-argument QColor is opaque and the comparison includes alpha, so the loaded
        // colours must be opaque too.
        QColor active, inactive, disabled;
    } cases[] = {
        {"ZorpaStyle", QPalette::WindowText, {10, 10, 10}, {10, 10, 10}, {128, 128, 128}},
        {"ZorpaStyle", QPalette::Button, {185, 185, 185}, {185, 185, 185}, {205, 207, 210}},
        {"ZorpaStyle", QPalette::Mid, {199, 199, 199}, {203, 203, 203}, {199, 199, 199}},
        {"ZorpaStyle", QPalette::Link, {0, 140, 17}, {0, 140, 17}, {0, 0, 238}},
        {"ZorpaStyle", QPalette::ToolTipBase, {255, 255, 220}, {255, 255, 220}, {255, 255, 220}},
        {"ModernDarkShadow", QPalette::WindowText, {225, 225, 225}, {225, 225, 225}, {105, 105, 105}},
        {"ModernDarkShadow", QPalette::BrightText, {255, 255, 255}, {255, 255, 255}, {52, 52, 52}},
        {"ModernDarkShadow", QPalette::ToolTipBase, {0, 120, 225}, {255, 255, 220}, {255, 255, 220}},
        {"ModernDarkShadow", QPalette::ToolTipText, {24, 24, 24}, {24, 24, 24}, {53, 53, 53}},
        {"ModernDarkShadow", QPalette::Base, {63, 63, 63}, {63, 63, 63}, {63, 63, 63}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QStyle> style(CreateStyle(c.style));
        const QPalette p = style->standardPalette();
        // The groups are checked one by one because they can differ: Mid in ZorpaStyle is 199 when
        // active, 203 when inactive and 199 when disabled.
        EXPECT_EQ(p.color(QPalette::Active, c.role), c.active) << c.style << " " << c.role;
        EXPECT_EQ(p.color(QPalette::Inactive, c.role), c.inactive) << c.style << " " << c.role;
        EXPECT_EQ(p.color(QPalette::Disabled, c.role), c.disabled) << c.style << " " << c.role;
    }
    std::unique_ptr<QStyle> dark(CreateStyle("ModernDarkShadow"));
    // The extended palette is not part of the QStyle interface, hence the cast, which gives null
    // for a style of another class. The pointer is not deleted here, and dark lives until the last
    // check.
    const ExtendedPalette* ext = qobject_cast<ZorpaStyle*>(dark.get())->GetExtendedPalette();
    EXPECT_EQ(ext->Color(ToolButtonHighlight), QColor(33, 33, 33));
    EXPECT_EQ(ext->Color(MenuItemHighlight), QColor(96, 96, 96));
    EXPECT_EQ(ext->Color(TopBarBackground), QColor(47, 47, 47));
    EXPECT_EQ(ext->Color(ViewportBackground), QColor(63, 63, 63));
    EXPECT_EQ(ext->Color(SliderHandleColor), QColor(196, 196, 196));
}

TEST(PaletteFiles, StyleColorNeedsOneOfOurStyles)
{
    std::unique_ptr<QStyle> old(CreateStyle("ZorpaOldStyle"));
    // The application takes ownership, so the pointer is released; otherwise the style would be
    // deleted twice.
    QApplication::setStyle(old.release());
    // This style comes from the same factory but supplies no colour, so the caller's fallback
    // comes back unchanged.
    EXPECT_EQ(StyleColor(ViewportBackground, QColor(1, 2, 3)), QColor(1, 2, 3));
    auto* dark = CreateStyle("ModernDarkShadow");
    QApplication::setStyle(dark);
    EXPECT_EQ(StyleColor(ViewportBackground, QColor(1, 2, 3)), QColor(63, 63, 63));
    // Puts a stock Qt style back, so that later tests in this process do not run under the dark
    // one.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

namespace {

// Python's xml.etree reading of a palette file, in the tool's line format:
// "GROUP ROLE r g b a" (standard) or "Extended ROLE r g b a".
const char* const kEtreeReader = R"PY(
import sys, xml.etree.ElementTree as ET
path, kind = sys.argv[1], sys.argv[2]
roles = ["WindowText","Button","Light","Midlight","Dark","Mid","Text","BrightText","ButtonText","Base",
         "Window","Shadow","Highlight","HighlightedText","Link","LinkVisited","AlternateBase","ToolTipBase",
         "ToolTipText"]
ext = sys.argv[3].split(",")
def parts(text):
    return [int(p) for p in (text or "").split(";") if p != ""]
tree = ET.parse(path)
if kind == "standard":
    groups = {"active": {}, "inactive": {}, "disabled": {}}
    for c in tree.iter("color"):
        name = c.get("name")
        if name not in roles:
            continue
        for g in groups:
            p = parts(c.get(g))
            if len(p) >= 3:
                groups[g][name] = (p[0], p[1], p[2], 255)
    for g, label in (("active", "Active"), ("inactive", "Inactive"), ("disabled", "Disabled")):
        for r in roles:
            if r in groups[g]:
                print(label, r, *groups[g][r])
else:
    found = {}
    for c in tree.iter("color"):
        name = c.get("name")
        if name not in ext:
            continue
        p = parts(c.get("active"))
        if len(p) == 3:
            found[ext.index(name)] = (name, p[0], p[1], p[2], 255)
        elif len(p) == 4:
            found[ext.index(name)] = (name, p[0], p[1], p[2], p[3])
    for k in sorted(found):
        print("Extended", *found[k])
)PY";

// Prints a palette in the line format and order of the Python reader, so the two can be compared
// as text. onlyStored matters to standard palettes alone, as an extended palette lists just the
// roles it holds.
QStringList OurLines(const QString& path, bool extended, bool onlyStored)
{
    QFile file(path);
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // a list.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QXmlStreamReader reader(&file);
    QStringList lines;
    auto text = [](const QColor& c) {
        return QStringLiteral("%1 %2 %3 %4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    };
    if (extended) {
        const ExtendedPalette p = LoadExtendedPalette(reader, ExtendedPalette());
        // The Python side sorts by position in the role list, so the entries have to come in
        // ascending role number for the texts to match. Role 1 stands at index 0, hence the key
        // minus one.
        for (auto it = p.Entries().cbegin(); it != p.Entries().cend(); ++it)
            lines << QStringLiteral("Extended %1 %2")
                         .arg(ExtendedRoleNames()[it.key() - 1], text(QColor::fromRgba(it.value())));
        return lines;
    }
    // Start from a palette of an impossible colour so that roles the file
    // leaves out are visible (every standard file sets all 19).
    QPalette base;
    for (int g = 0; g < 3; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            base.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), QColor(1, 2, 3, 4));
    const QPalette p = LoadPalette(reader, base);
    const char* groups[] = {"Active", "Inactive", "Disabled"};
    // Qt numbers the groups Active, Disabled, Inactive, which is not the print order, so the loop
    // index cannot be cast to a group here. The fill loop above may do so because it covers all
    // three.
    const QPalette::ColorGroup groupIds[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    const char* roles[] = {"WindowText",  "Button",        "Light",       "Midlight",        "Dark",
                           "Mid",         "Text",          "BrightText",  "ButtonText",      "Base",
                           "Window",      "Shadow",        "Highlight",   "HighlightedText", "Link",
                           "LinkVisited", "AlternateBase", "ToolTipBase", "ToolTipText"};
    for (int g = 0; g < 3; ++g)
        for (const char* role : roles) {
            const QColor c = p.color(groupIds[g], PaletteRoleFromName(role));
            // The alpha of 4 sets the marker apart from what a file can give: standard colours are
            // read as opaque, so even a stored 1;2;3 is still printed.
            if (onlyStored && c == QColor(1, 2, 3, 4))
                continue;
            lines << QStringLiteral("%1 %2 %3").arg(groups[g], role, text(c));
        }
    return lines;
}

} // namespace

TEST(PaletteFiles, EveryFileAgreesWithXmlEtree)
{
    const QString python = ZorpaTest::FindTool("python3");
    ASSERT_FALSE(python.isEmpty()) << "python3 is needed as the independent reader";
    const QString folder = ZorpaTest::SourceDir() + "/gui/styles/resources/Styles";
    int files = 0;
    for (const QString& style : KnownStyleNames()) {
        for (const char* kind : {"standard", "extended"}) {
            // Goes through QByteArray because == on two char pointers would compare addresses.
            const bool extended = QByteArray(kind) == "extended";
            const QString path = folder + "/" + style + (extended ? "/Extended.palette" : "/Standard.palette");
            ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
            // With -c, sys.argv[0] is "-c" itself, so the path, kind and role names arrive as
            // arguments 1 to 3. The names are passed for standard files too, since the script
            // reads the third argument before it looks at the kind.
            const ZorpaTest::ToolRun run =
                ZorpaTest::RunProgram(python, {"-c", kEtreeReader, path, kind, ExtendedRoleNames().join(',')});
            ASSERT_TRUE(run.ok()) << run.err.toStdString();
            const QStringList theirs = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
            const QStringList ours = OurLines(path, extended, true);
            // Order and number of lines count as well as the colours: a role that one reader
            // stores and the other skips shows as an extra line.
            EXPECT_EQ(ours.join('\n').toStdString(), theirs.join('\n').toStdString()) << path.toStdString();
            if (extended) {
                // The classic files set 83 to 85 roles, the modern ones 118 to 120.
                const bool modern = style.startsWith("Modern");
                EXPECT_GE(ours.size(), modern ? 118 : 83) << style.toStdString();
                EXPECT_LE(ours.size(), modern ? 120 : 85) << style.toStdString();
            } else {
                // 19 roles in each of 3 groups.
                EXPECT_EQ(ours.size(), 57) << "every standard file sets all roles of all groups";
            }
            ++files;
        }
    }
    // Eight style names with two files each. Notices a style that drops out of KnownStyleNames,
    // which the loop alone would not.
    EXPECT_EQ(files, 16);
}

TEST(PaletteFiles, EveryPaletteAndPictureIsWellFormedXml)
{
    const QString xmllint = ZorpaTest::FindTool("xmllint");
    ASSERT_FALSE(xmllint.isEmpty()) << "xmllint (libxml2-utils) is needed";
    QStringList files;
    QDirIterator it(ZorpaTest::SourceDir() + "/gui/styles/resources", {"*.palette", "*.svg"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // A wrong folder would give an empty list and a test that passes without checking anything.
    ASSERT_GT(files.size(), 100);
    // In batches, so that the command line stays short.
    for (int i = 0; i < files.size(); i += 200) {
        // With --noout xmllint does not print the document again, which leaves the exit status and
        // the error text. mid stops at the end of the list, so 450 files would run as 200, 200 and
        // 50.
        const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(xmllint, QStringList{"--noout"} + files.mid(i, 200));
        EXPECT_TRUE(run.ok()) << run.err.toStdString();
    }
}
