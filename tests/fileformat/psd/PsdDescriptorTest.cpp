// Descriptors and EngineData into the metadata tree, and the value readers
// over it (blend keys, colours, gradients).
#include "PsdTestSupport.h"

#include "fileformat/psd/PsdDescriptorValues.h"
#include "fileformat/psd/PsdEngineData.h"
#include "fileformat/psd/PsdFileStruct.h"

#include <gtest/gtest.h>

using namespace PsdTest;
using namespace Zorpa::Document::FileFormat;

namespace {

// Reads one descriptor body from bytes; the error text when it failed.
ContainerNode::ptr_t ReadBody(const QByteArray& body, QString* error = nullptr, int64_t* end = nullptr)
{
    // QBuffer needs a writable QByteArray to point at, so the const argument is copied first; the
    // copy must outlive the reader.
    QByteArray bytes = body;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PsdFileStruct s(&buffer, 1);
    ContainerNode::ptr_t root = ContainerNode::Create();
    try {
        // The tree is filled in place and the error is caught here, so a body that fails halfway
        // still returns the items read before the failure.
        s.ReadDescriptor(root);
    } catch (const FileFormatError& e) {
        // The text is written on failure only. A caller that reuses one QString for two reads
        // keeps the older message if the second read succeeds.
        if (error)
            *error = e.Message();
    }
    if (end)
        *end = s.Pos();
    return root;
}

// Parses EngineData text under a root entry of that name and returns that entry, so the tests look
// keys up directly. Unlike ReadBody it catches nothing: an exception from the parser fails the
// test.
ContainerNode::ptr_t Parse(const QByteArray& text)
{
    ContainerNode::ptr_t root = ContainerNode::Create();
    EngineDataReader reader(text);
    reader.Parse("EngineData", root);
    return root->GetContainer("EngineData");
}

} // namespace

TEST(PsdDescriptor, ItemsTakeTheirTreeForms)
{
    Descriptor d("null");
    d.Enum("Md  ", "BlnM", "Nrml").Unit("Opct", "#Prc", 75).Bool("enab", true).Long("Cnt ", 7);
    // The builder is handed the raw 32 bits: -7 becomes 0xFFFFFFF9, which a reader treating the
    // field as unsigned would give back as 4294967289.
    d.Long("Cntr", uint32_t(-7));
    d.Text("Nm  ", QStringLiteral("Caf\u00e9")).Double("Scl ", 0.5).Object("Clr ", RgbColor(255, 0, 127.5));
    d.List("Lst ", {RgbColor(1, 2, 3), RgbColor(4, 5, 6)});
    const ContainerNode::ptr_t root = ReadBody(d.Body());
    // The descriptor's class name, here "null", becomes the container under the root that holds
    // its items.
    const ContainerNode::ptr_t o = root->GetContainer("null");
    ASSERT_FALSE(o->IsEmpty());
    // An enum or unit item becomes a container named by its key, holding one entry named by the
    // enum type or unit code. Plain items such as "enab" are entries directly under the
    // descriptor.
    EXPECT_EQ(o->GetContainer("Md  ")->GetData("BlnM")->ValueAt(0).toByteArray(), QByteArray("Nrml"));
    EXPECT_EQ(o->GetContainer("Opct")->GetData("#Prc")->ValueAt(0).toDouble(), 75.0);
    EXPECT_TRUE(o->GetData("enab")->ValueAt(0).toBool());
    EXPECT_EQ(o->GetData("Cnt ")->ValueAt(0).toUInt(), 7u);
    // Integers are signed (a contrast of -7 stays -7 as a number).
    EXPECT_EQ(o->GetData("Cntr")->ValueAt(0).toDouble(), -7.0);
    EXPECT_EQ(o->GetData("Nm  ")->ValueAt(0).toString(), QStringLiteral("Caf\u00e9"));
    // An object adds its class as a path step between key and item. The trailing space belongs to
    // the four-character key and must stay in the path.
    EXPECT_EQ(o->FindByPath("Clr /RGBC")->GetData("Bl  ")->ValueAt(0).toDouble(), 127.5);
    // List elements are named by their index from 0, so "1" is the second colour, whose green is
    // 5.
    EXPECT_EQ(o->FindByPath("Lst /1/RGBC")->GetData("Grn ")->ValueAt(0).toDouble(), 5.0);
}

TEST(PsdDescriptor, TheSpelledOutBytesOfEnumAndUnitItemsRead)
{
    // "Md  " enum "BlnM" "Nrml" and "Opct" UntF "#Prc" 75, byte for byte.
    const QByteArray items = QByteArray::fromHex("00000000"
                                                 "4d642020"
                                                 "656e756d"
                                                 "00000000"
                                                 "426c6e4d"
                                                 "00000000"
                                                 "4e726d6c") +
                             QByteArray::fromHex("00000000"
                                                 "4f706374"
                                                 "556e7446"
                                                 "23507263"
                                                 "4052c00000000000");
    const QByteArray body = QByteArray::fromHex("00000001"
                                                "0000"
                                                "00000000"
                                                "6e756c6c"
                                                "00000002") +
                            items;
    // fromHex skips characters that are not hex digits, so a typing slip would silently shorten
    // the bytes. The enum item is seven groups of 4 bytes, the unit item four groups of 4 plus an
    // 8-byte double.
    ASSERT_EQ(items.size(), 28 + 24);
    const ContainerNode::ptr_t o = ReadBody(body)->GetContainer("null");
    EXPECT_EQ(o->GetContainer("Md  ")->GetData("BlnM")->ValueAt(0).toByteArray(), QByteArray("Nrml"));
    // The big-endian double 40 52 c0 00 00 00 00 00 is 2^6 times 1.171875, which is 75.
    EXPECT_EQ(o->GetContainer("Opct")->GetData("#Prc")->ValueAt(0).toDouble(), 75.0);
}

TEST(PsdDescriptor, UninterpretedTypesArePassedByTheirLengthSoLaterItemsStayInStep)
{
    Descriptor d("null");
    // A reference of three forms, a 64-bit integer, a class and an alias,
    // each followed by a plain item that must still read.
    Bytes ref;
    // The count must match the number of forms appended below, or the reader would stop inside the
    // reference or run past it into the next item.
    ref.u32(3);
    ref.key4("prop").u32(0).raw(Descriptor::Key("Lyr ")).raw(Descriptor::Key("Nm  "));
    // This form carries a non-empty name: a length of 1 counts UTF-16 units, so two bytes follow.
    // Skipping one byte per unit would put the reader out of step.
    ref.key4("Enmr")
        .u32(1)
        .u16('A')
        .raw(Descriptor::Key("Ordn"))
        .raw(Descriptor::Key("Ordn"))
        .raw(Descriptor::Key("Trgt"));
    ref.key4("indx").u32(4);
    d.Raw("ref ", "obj ", ref.b).Bool("a   ", true);
    // 2^40 does not fit in 32 bits, so dropping the upper half of the value would show as 0.
    d.Raw("big ", "comp", Bytes().u64(1ull << 40).b).Bool("b   ", true);
    d.Raw("cls ", "type", Bytes().u32(0).raw(Descriptor::Key("Clss")).b).Bool("c   ", true);
    // The alias data is 5 bytes long, an odd length with no padding after it, so rounding the
    // length up would swallow part of the next key.
    d.Raw("als ", "alis", Bytes().u32(5).raw("12345").b).Bool("d   ", true);
    QString error;
    const ContainerNode::ptr_t o = ReadBody(d.Body(), &error)->GetContainer("null");
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    for (const char* k : {"a   ", "b   ", "c   ", "d   "})
        EXPECT_TRUE(o->GetData(k)->ValueAt(0).toBool()) << k;
    EXPECT_EQ(o->GetData("big ")->ValueAt(0).toLongLong(), 1ll << 40);
}

TEST(PsdDescriptor, AnUnknownTypeCodeOrDeepNestingIsADamagedDescriptor)
{
    Descriptor d("null");
    // An unknown type has no length the reader could skip by, so it cannot find where "late"
    // begins and has to give up at "bad ".
    d.Bool("ok  ", true).Raw("bad ", "Zzzz", QByteArray(8, '\0')).Bool("late", true);
    QString error;
    const ContainerNode::ptr_t o = ReadBody(d.Body(), &error)->GetContainer("null");
    EXPECT_EQ(error.toStdString(), "Damaged file! the descriptor item 'bad ' has the unknown type 'Zzzz'");
    EXPECT_TRUE(o->GetData("ok  ")->ValueAt(0).toBool()) << "items before the damage stay";

    Descriptor inner("leaf");
    inner.Bool("x   ", true);
    // Every turn wraps the descriptor built so far in a new one, giving 81 levels with the leaf,
    // well past the limit of 64.
    for (int i = 0; i < 80; ++i) {
        Descriptor outer("deep");
        outer.Object("in  ", inner);
        inner = outer;
    }
    ReadBody(inner.Body(), &error);
    EXPECT_EQ(error.toStdString(), "Damaged file! the descriptors nest deeper than 64 levels");
}

TEST(PsdDescriptor, LongKeysDropZeroBytesAndRepeatedKeysKeepTheLast)
{
    Descriptor d("strokeStyle");
    d.Long("strokeStyleVersion", 2).Bool("twice", false).Bool("twice", true);
    const ContainerNode::ptr_t o = ReadBody(d.Body())->GetContainer("strokeStyle");
    EXPECT_EQ(o->GetData("strokeStyleVersion")->ValueAt(0).toUInt(), 2u);
    // Three items were written but two entries remain: the second "twice" replaced the first
    // instead of being added beside it.
    EXPECT_EQ(o->DataCount(), 2);
    EXPECT_TRUE(o->GetData("twice")->ValueAt(0).toBool());
    // A key with zero bytes inside.
    Bytes key;
    // The explicit length of 5 is needed, as a QByteArray made from the bare literal would end at
    // the zero byte.
    key.u32(5).raw(QByteArray("ab\0cd", 5));
    Descriptor e("null");
    e.Raw(QByteArray(), "bool", QByteArray(1, 1));
    // The builder is given an empty key as a placeholder. The search includes the following "bool"
    // type code because four zero bytes alone could match earlier in the body; the replacement
    // covers just those four, leaving the type in place.
    QByteArray body = e.Body();
    // Replace the empty key (u32 0 + "") by the zero-carrying one.
    body.replace(body.indexOf(QByteArray::fromHex("00000000626f6f6c")), 4, key.b);
    EXPECT_TRUE(ReadBody(body)->GetContainer("null")->GetData("abcd")->ValueAt(0).toBool());
}

TEST(PsdEngineData, DictionariesArraysStringsAndWords)
{
    const QByteArray text = "\n\n<<\n\t/A 1\n\t/B (x)\n\t/C [ 1 2 3 ]\n\t/D [ << /E true >> << /F 1.5 >> ]\n"
                            "\t/G [ ]\n\t/H word\n\t/N << /I -2 >>\n>>\n";
    const ContainerNode::ptr_t d = Parse(text);
    EXPECT_EQ(d->GetData("A")->ValueAt(0), QVariant(1));
    EXPECT_EQ(d->GetData("B")->ValueAt(0).toString(), QStringLiteral("x"));
    // An array of plain values becomes one entry holding them all, while an array of dictionaries
    // becomes a container with children named "[0]", "[1]" and so on.
    EXPECT_EQ(d->GetData("C")->values, (QVariantList{1, 2, 3}));
    EXPECT_EQ(d->FindByPath("D/[0]")->GetData("E")->ValueAt(0), QVariant(true));
    EXPECT_EQ(d->FindByPath("D/[1]")->GetData("F")->ValueAt(0), QVariant(1.5));
    // An empty array does not tell whether it would hold values or dictionaries, so both ways of
    // looking it up have to come out empty.
    EXPECT_TRUE(d->GetData("G")->IsEmpty());
    EXPECT_TRUE(d->GetContainer("G")->IsEmpty());
    EXPECT_EQ(d->GetData("H")->ValueAt(0).toByteArray(), QByteArray("word"));
    EXPECT_EQ(d->FindByPath("N")->GetData("I")->ValueAt(0), QVariant(-2));
}

TEST(PsdEngineData, Utf16StringsWithEscapesAndNestedParentheses)
{
    // "a)" in UTF-16 with the escaped parenthesis, then an 8-bit string with
    // balanced parentheses inside.
    QByteArray text = "<< /T (";
    // After the byte order mark, the escape works on bytes, not characters: the backslash 5c sits
    // between the two halves of U+0029. Removing it leaves 00 29; without it, the 29 byte would
    // end the string early.
    text += QByteArray::fromHex("feff0061005c29");
    text += ") /U (a(b)c) >>";
    const ContainerNode::ptr_t d = Parse(text);
    EXPECT_EQ(d->GetData("T")->ValueAt(0).toString(), QStringLiteral("a)"));
    // Balanced parentheses need no escape, so the string ends at the parenthesis matching the
    // opening one, not at the first closing one.
    EXPECT_EQ(d->GetData("U")->ValueAt(0).toString(), QStringLiteral("a(b)c"));
}

TEST(PsdEngineData, CutOffTextKeepsWhatWasReadAndNestedArraysStayTogether)
{
    // Neither dictionary is closed and the last number ends with the text, so the end of input
    // must finish the number and both dictionaries.
    const ContainerNode::ptr_t d = Parse("<< /A 1 /B << /C 2");
    EXPECT_EQ(d->GetData("A")->ValueAt(0), QVariant(1));
    EXPECT_EQ(d->FindByPath("B")->GetData("C")->ValueAt(0), QVariant(2));
    // An array of arrays keeps each inner array; the key after it reads.
    const ContainerNode::ptr_t e = Parse("<< /P [ [ 1 2 ] [ 3 ] ] /Q 9 >>");
    EXPECT_EQ(e->GetContainer("P")->GetData("[0]")->values, (QVariantList{1, 2}));
    EXPECT_EQ(e->GetContainer("P")->GetData("[1]")->values, (QVariantList{3}));
    // Q is found only if the inner closing brackets did not end the outer array.
    EXPECT_EQ(e->GetData("Q")->ValueAt(0), QVariant(9));
    // Nesting past the bound ends the parse instead of the stack.
    QByteArray deep = "<< /K ";
    for (int i = 0; i < 5000; ++i)
        deep += "<< /K ";
    // A stack overflow would bring down the whole test program, so the call returning at all is
    // what counts here.
    EXPECT_NO_FATAL_FAILURE(Parse(deep));
}

TEST(PsdEngineData, ADamagedTextItemLetsTheNextItemsRead)
{
    Descriptor d("TxLr");
    // The text stops after a key with no value. Its item states its own length of 6 bytes, so the
    // reader can go on behind it whatever the text parser makes of the content.
    d.Raw("EngineData", "tdta", Bytes().u32(6).raw("<< /A ").b).Bool("next", true);
    const ContainerNode::ptr_t o = ReadBody(d.Body())->GetContainer("TxLr");
    EXPECT_TRUE(o->GetData("next")->ValueAt(0).toBool());
}

TEST(PsdDescriptorValues, BlendKeysBothForms)
{
    struct Case
    {
        const char* key;
        int id;
    } keys[] = {{"Nrml", 2},        {"Mltp", 11},       {"linearBurn", 13},
                {"LBrn", 13},       {"Sbtr", 42},       {"blendSubtraction", 42},
                {"blendDivid", 43}, {"blendDividX", 2}, {"H   ", 51},
                {"Hght", 62},       {"nope", 2}};
    // Short and long keys of one mode share an id, as "LBrn" and "linearBurn" do with 13. Unknown
    // keys fall back to 2, the id of "Nrml"; "blendDividX" shows that a known key as a mere prefix
    // is not enough.
    for (const Case& c : keys)
        EXPECT_EQ(BlendModeFromKey(c.key), c.id) << c.key;
    struct Code
    {
        const char* code;
        int id;
    } codes[] = {{"pass", 1}, {"norm", 2}, {"mul ", 11}, {"div ", 22}, {"lum ", 54}, {"fdiv", 43}, {"xxxx", 2}};
    // The cast restores the array type of a four-character literal with its terminator, so any
    // code added to the table must be exactly four characters long.
    for (const Code& c : codes)
        EXPECT_EQ(BlendModeFromRecordKey(PsdKey(*reinterpret_cast<const char(*)[5]>(c.code))), c.id) << c.code;
    EXPECT_EQ(WarpStyleFromKey("warpTwist"), 15);
    EXPECT_EQ(WarpStyleFromKey("warpNone"), 0);
    // An unknown style gives 0, the same as "warpNone".
    EXPECT_EQ(WarpStyleFromKey("warpWhirl"), 0);
}

TEST(PsdDescriptorValues, ColoursOfEachClassAndTheFirstPresentWins)
{
    auto colourOf = [](const Descriptor& object) {
        Descriptor d("null");
        d.Object("Clr ", object);
        return ReadColorDescriptor(ReadBody(d.Body())->FindByPath("null/Clr "));
    };
    Zorpa::DataStorage::ColorExchange c = colourOf(RgbColor(255, 0, 127.5));
    EXPECT_EQ(c.model, 2);
    // Components are scaled from 0..255 to 0..1, so 127.5 gives 0.5. The fourth value is 1
    // although the descriptor has no item for it.
    EXPECT_FLOAT_EQ(c.values[2], 0.5f);
    EXPECT_FLOAT_EQ(c.values[3], 1.0f);
    Descriptor lab("LbCl");
    lab.Double("Lmnc", 50).Double("A   ", -128).Double("B   ", 127);
    c = colourOf(lab);
    EXPECT_EQ(c.model, 4);
    // Lightness is divided by 100, so 50 gives 0.5. The other two are shifted by 128 and divided
    // by 255: -128 gives 0 and 127 gives 1.
    EXPECT_FLOAT_EQ(c.values[0], 0.5f);
    EXPECT_FLOAT_EQ(c.values[1], 0.0f);
    EXPECT_FLOAT_EQ(c.values[2], 1.0f);
    // Grey is an amount of ink: 90 % is a dark grey (the gradient of
    // psd-tools' colormodes/4x4_8bit_grayscale.psd stores 24 of 255 there).
    Descriptor grey("Grsc");
    grey.Double("Gry ", 90);
    c = colourOf(grey);
    EXPECT_EQ(c.model, 1);
    // The ink amount is turned round: 1 - 90/100 = 0.1.
    EXPECT_NEAR(c.values[0], 0.1f, 1e-6);
    Descriptor hsb("HSBC");
    hsb.Unit("H   ", "#Ang", 120).Double("Strt", 100).Double("Brgh", 100);
    c = colourOf(hsb);
    EXPECT_EQ(c.model, 2);
    EXPECT_FLOAT_EQ(c.values[1], 0.0f);
}

TEST(PsdDescriptorValues, GradientStopsAreCompletedAndNeverDivideByZero)
{
    auto stops = [](const Descriptor& gradient) {
        Descriptor d("null");
        d.Object("Grad", gradient);
        // ReadGradientStops gets the container that holds "Grad", not the gradient object itself.
        return ReadGradientStops(ReadBody(d.Body())->GetContainer("null"));
    };
    auto stop = [](uint32_t at, double r) {
        Descriptor s("Clrt");
        s.Object("Clr ", RgbColor(r, 0, 0)).Long("Lctn", at);
        return s;
    };
    // Stops at 1024 and 3072 of 4096: ends added with the nearest colours.
    Descriptor g("Grdn");
    // Locations are divided by "Intr": 1024/4096 = 0.25 and 3072/4096 = 0.75. Neither reaches an
    // end, so two stops become four.
    g.Double("Intr", 4096).List("Clrs", {stop(1024, 255), stop(3072, 0)});
    std::vector<PsdGradientStop> s = stops(g);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_FLOAT_EQ(s[0].position, 0.0f);
    EXPECT_FLOAT_EQ(s[1].position, 0.25f);
    EXPECT_FLOAT_EQ(s[2].position, 0.75f);
    EXPECT_FLOAT_EQ(s[3].position, 1.0f);
    EXPECT_FLOAT_EQ(s[0].color.values[0], 1.0f);
    EXPECT_FLOAT_EQ(s[3].color.values[0], 0.0f);
    // This gradient lists no opacity stops, so the added ends supply the opacity, while the colour
    // stop at 0.25 stays out of it.
    EXPECT_TRUE(s[0].opacityEnabled && s[3].opacityEnabled);
    EXPECT_FALSE(s[1].opacityEnabled);
    // Every stop at location 0 and no "Intr": a gradient from 0 to 1.
    Descriptor z("Grdn");
    // With no "Intr" and a largest location of 0, scaling by that location would give 0/0, which
    // the finite check below would catch.
    z.List("Clrs", {stop(0, 255), stop(0, 10)});
    s = stops(z);
    ASSERT_GE(s.size(), 2u);
    for (const PsdGradientStop& p : s)
        EXPECT_TRUE(std::isfinite(p.position));
    EXPECT_FLOAT_EQ(s.back().position, 1.0f);
    // One colour stop: white to black.
    Descriptor one("Grdn");
    one.Double("Intr", 4096).List("Clrs", {stop(2048, 255)});
    s = stops(one);
    ASSERT_EQ(s.size(), 2u);
    // The given stop is red, so its red value could not be told from white; green at 1 shows that
    // the white default replaced it.
    EXPECT_FLOAT_EQ(s[0].color.values[1], 1.0f);
    EXPECT_FLOAT_EQ(s[1].color.values[0], 0.0f);
}
