// Parameter lists keyed by four-character codes: reading and writing the
// text form, refusals, and the typed getters and setters.
#include "core/KeyedValueList.h"

#include <gtest/gtest.h>

using namespace Zorpa;

namespace {
// Runs parameter lists through their text form in both directions and compares names, versions and
// items with literal strings. Most tests parse or fill a list, write it out, and then compare the
// text or parse it again into a second list. The tests share no state, since each builds its own
// lists. Item ids are either plain numbers or codes packed from four characters into a signed
// 32-bit integer.
constexpr int32_t FourCC(const char (&s)[5])
{
    // The first character lands in the top byte. The cast to uint8_t stops a character such as
    // \xff from sign-extending over the other bytes, and shifting as uint32_t keeps the top byte
    // out of a signed shift.
    return int32_t((uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
                   uint32_t(uint8_t(s[3])));
}
} // namespace

TEST(KeyedValueList, ReadsAndWritesTheCurrentForm)
{
    KeyedValueList l;
    const QString text = QStringLiteral("name{=}Soft{;}version{=}1.1{;}7{=}1");
    ASSERT_TRUE(l.StringListToText(text));
    EXPECT_EQ(l.name(), QStringLiteral("Soft"));
    EXPECT_EQ(l.version(), QStringLiteral("1.1"));
    // The name and version pieces fill their own fields, so only the piece with id 7 counts as an
    // item.
    ASSERT_EQ(l.items().size(), 1);
    EXPECT_EQ(l.items()[0].id, 7);
    EXPECT_EQ(l.items()[0].value, QStringLiteral("1"));
    QString out;
    l.VersionedListToText(out);
    EXPECT_EQ(out, text);
}

TEST(KeyedValueList, ReadsTheOldFormAndWritesTheCurrentOne)
{
    KeyedValueList l;
    // The empty piece between 1 and 8 is skipped, while "8=" is a real item with an empty value,
    // which leaves three items.
    ASSERT_TRUE(l.StringListToText(QStringLiteral("name=Soft;version=1.0;7=1;;8=;-3=x")));
    EXPECT_EQ(l.version(), QStringLiteral("1.0"));
    ASSERT_EQ(l.items().size(), 3);
    EXPECT_EQ(l.items()[1].id, 8);
    EXPECT_EQ(l.items()[1].value, QString());
    EXPECT_EQ(l.items()[2].id, -3);
    QString out;
    l.VersionedListToText(out);
    // Writing puts 1.1 in the text although the list was read as 1.0, and the items keep their
    // order.
    EXPECT_EQ(out, QStringLiteral("name{=}Soft{;}version{=}1.1{;}7{=}1{;}8{=}{;}-3{=}x"));
}

TEST(KeyedValueList, RefusedTextsChangeNothing)
{
    const char* refused[] = {
        "",
        "name{=}x",                 // one piece
        "Name{=}x{;}version{=}1.1", // keys are case-sensitive
        "name{=}x{;}Version{=}1.1",
        "name{=}x{=}y{;}version{=}1.1", // three parts
        "name{=}x{;}version",           // one part
        "name=x;version=1.1;7=1",       // plain separators without the 1.0 marker
        "{;}{;}{;}",
    };
    for (const char* t : refused) {
        KeyedValueList l;
        // The list is filled first, so a refused text that cleared or overwrote anything would
        // show in the name or the item count.
        ASSERT_TRUE(l.StringListToText(QStringLiteral("name{=}Keep{;}version{=}1.1{;}1{=}a")));
        EXPECT_FALSE(l.StringListToText(QString::fromLatin1(t))) << t;
        EXPECT_EQ(l.name(), QStringLiteral("Keep")) << t;
        EXPECT_EQ(l.items().size(), 1) << t;
    }
}

TEST(KeyedValueList, ItemPiecesOfTheWrongShapeStopTheReading)
{
    KeyedValueList l;
    // The piece for id 5 splits into three parts. Reading ends there with false, so the
    // well-formed item 6 after it is never added.
    EXPECT_FALSE(l.StringListToText(QStringLiteral("name{=}N{;}version{=}1.1{;}1{=}a{;}5{=}a{=}b{;}6{=}c")));
    // Name, version and the items before the bad piece are kept.
    EXPECT_EQ(l.name(), QStringLiteral("N"));
    ASSERT_EQ(l.items().size(), 1);
    EXPECT_EQ(l.items()[0].value, QStringLiteral("a"));

    KeyedValueList m;
    // Empty name and version values are accepted as long as their keys are present, and the empty
    // pieces at the end add no items.
    ASSERT_TRUE(m.StringListToText(QStringLiteral("name{=}{;}version{=}{;}5{=}{;}abc{=}v{;}{;}")));
    EXPECT_EQ(m.name(), QString());
    ASSERT_EQ(m.items().size(), 2);
    EXPECT_EQ(m.items()[0].id, 5);
    EXPECT_EQ(m.items()[0].value, QString());
    EXPECT_EQ(m.items()[1].id, 0); // an id that is not a number reads as 0
}

TEST(KeyedValueList, GettersAndSetters)
{
    KeyedValueList l;
    const int32_t radius = FourCC("Rds ");
    const int32_t mode = FourCC("Md  ");
    const int32_t text = FourCC("Txt ");
    // All four bytes are 0xff, so this id is -1 and checks that negative ids work as keys.
    const int32_t high = FourCC("\xff\xff\xff\xff");
    l.SetInt(radius, 12);
    l.SetBool(mode, true);
    l.SetString(text, QStringLiteral("not a number"));
    l.SetInt(high, -5);
    EXPECT_EQ(l.GetInt(radius, 99), 12);
    EXPECT_EQ(l.GetInt(text, 99), 0); // present but not a number: 0, not the default
    EXPECT_EQ(l.GetInt(FourCC("None"), 99), 99);
    EXPECT_TRUE(l.GetBool(mode, false));
    // The item is present, so its non-numeric text reads as false and the default of true is not
    // used.
    EXPECT_FALSE(l.GetBool(text, true));
    EXPECT_TRUE(l.GetBool(FourCC("None"), true));
    EXPECT_EQ(l.GetString(FourCC("None"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(l.GetInt(high, 0), -5);

    // Setters replace the first item with the id; duplicates stay.
    ASSERT_TRUE(l.StringListToText(QStringLiteral("name{=}D{;}version{=}1.1{;}3{=}a{;}3{=}b")));
    EXPECT_EQ(l.GetString(3), QStringLiteral("a"));
    l.SetBool(3, false);
    // Two items also means that parsing dropped the four set earlier in this test.
    EXPECT_EQ(l.items().size(), 2);
    EXPECT_EQ(l.items()[0].value, QStringLiteral("0"));
    EXPECT_EQ(l.items()[1].value, QStringLiteral("b"));

    QString out;
    l.VersionedListToText(out);
    EXPECT_EQ(out, QStringLiteral("name{=}D{;}version{=}1.1{;}3{=}0{;}3{=}b"));
}

TEST(KeyedValueList, WritingKeepsPercentSignsAndNegativeIds)
{
    KeyedValueList l;
    // The name and the value look like QString::arg placeholders. Output built by chained arg
    // calls could replace them with other fields.
    l.setName(QStringLiteral("100% %1"));
    l.SetString(FourCC("\xff\x00\x00\x01"), QStringLiteral("%2"));
    QString out;
    l.VersionedListToText(out);
    // The id is 0xFF000001, which as a signed 32-bit number is 4278190081 - 4294967296 =
    // -16777215.
    EXPECT_EQ(out, QStringLiteral("name{=}100% %1{;}version{=}1.1{;}-16777215{=}%2"));
    KeyedValueList back;
    ASSERT_TRUE(back.StringListToText(out));
    EXPECT_EQ(back.name(), l.name());
    EXPECT_EQ(back.items()[0].id, l.items()[0].id);
}

TEST(KeyedValueList, SeparatorsInsideValuesSurviveARoundTrip)
{
    // The values hold separators of both forms, the version marker of the old form, and percent
    // sequences that could be mistaken for escapes.
    const QString values[] = {
        QStringLiteral("a{;}b{=}c"), QStringLiteral("x;version=1.0;y"),     QStringLiteral("semi;colon"),
        QStringLiteral("{}=%"),      QStringLiteral("literal %7B and %25"), QStringLiteral("ends with %"),
    };
    for (const QString& v : values) {
        KeyedValueList l;
        l.setName(v);
        l.SetString(FourCC("kSTB"), v);
        // The second item shows that a separator inside the first value neither splits it nor
        // shifts what follows.
        l.SetString(FourCC("kSOp"), QStringLiteral("40"));
        QString out;
        l.VersionedListToText(out);
        KeyedValueList back;
        ASSERT_TRUE(back.StringListToText(out)) << out.toStdString();
        EXPECT_EQ(back.name(), v);
        ASSERT_EQ(back.items().size(), 2) << out.toStdString();
        EXPECT_EQ(back.GetString(FourCC("kSTB")), v) << out.toStdString();
        EXPECT_EQ(back.GetInt(FourCC("kSOp")), 40);
    }
    // A text of the old form is read without decoding.
    KeyedValueList old;
    ASSERT_TRUE(old.StringListToText(QStringLiteral("name=N;version=1.0;5=%7B")));
    EXPECT_EQ(old.GetString(5), QStringLiteral("%7B"));
}
