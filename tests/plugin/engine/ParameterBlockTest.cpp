// The filter's parameter block and its exchange with the host's parameter
// tree: the stored text form, the key texts, filling the block from a tree
// (bad children skipped, values the block cannot hold refused) and the tree
// made from a block.
#include <gtest/gtest.h>

#include <QTextCodec>

#include <cstring>
#include <string>

#include "plugin/engine/ParameterBlock.h"
#include "plugin/link/LinkSupport.h"

using namespace Zorpa::Engine;
namespace pt = boost::property_tree;

namespace {

pt::ptree Child(const std::string& n, const std::string& v, bool withV = true)
{
    pt::ptree c;
    if (!n.empty())
        c.put("n", n);
    c.put("t", "TEXT");
    c.put("f", 0);
    if (withV)
        c.put("v", v);
    return c;
}

TEST(ParameterBlock, NewBlockAsksForTheWindow)
{
    ParameterBlock b;
    std::memset(&b, 0x5A, sizeof b);
    InitBlock(b);
    EXPECT_EQ(b.modeName[0], 0);
    EXPECT_EQ(b.paramsText[0], 0);
    EXPECT_EQ(b.signText[0], 0);
    EXPECT_EQ(b.showDialog, 1);
    EXPECT_EQ(b.fromHost, 0);
}

TEST(ParameterBlock, TextsAreStoredAsBase64AndReadBack)
{
    char field[64];
    ASSERT_TRUE(BlockText(QStringLiteral("abc"), field, sizeof field));
    EXPECT_STREQ(field, "base64:YWJj");
    const QString text = QString::fromUtf8("Größe \"1\"\n{x}");
    ASSERT_TRUE(BlockText(text, field, sizeof field));
    EXPECT_EQ(TextFromBlock(field, sizeof field), text);
    ASSERT_TRUE(BlockText(QString(), field, sizeof field));
    EXPECT_STREQ(field, "");
    EXPECT_EQ(TextFromBlock(field, sizeof field), QString());
}

TEST(ParameterBlock, StoredTextsWithoutThePrefixAreReadAsTheyAre)
{
    const char utf8[] = "name \"Gr\xC3\xB6\xC3\x9F"
                        "e\"";
    EXPECT_EQ(TextFromBlock(utf8, sizeof utf8), QString::fromUtf8("name \"Größe\""));
    // Bytes that are not UTF-8 are taken in the local 8-bit code page.
    const char latin[] = "caf\xE9";
    EXPECT_EQ(TextFromBlock(latin, sizeof latin), QString::fromLocal8Bit("caf\xE9"));
    // A field without its terminating zero is read to its end, not beyond.
    char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(TextFromBlock(full, sizeof full), QStringLiteral("abcd"));
}

TEST(ParameterBlock, ATextTheFieldCannotHoldWholeIsRefusedNotCut)
{
    ParameterBlock b;
    InitBlock(b);
    std::strcpy(b.paramsText, "kept");
    // 6138 bytes of UTF-8 make 8184 Base64 characters, with the prefix 8191:
    // the largest text that fits the 8192-byte field with its zero.
    const QString fits(6138, QLatin1Char('x'));
    ASSERT_TRUE(BlockText(fits, b.paramsText, sizeof b.paramsText));
    EXPECT_EQ(std::strlen(b.paramsText), 8191u);
    EXPECT_EQ(TextFromBlock(b.paramsText, sizeof b.paramsText), fits);
    std::strcpy(b.paramsText, "kept");
    EXPECT_FALSE(BlockText(QString(6139, QLatin1Char('x')), b.paramsText, sizeof b.paramsText));
    EXPECT_STREQ(b.paramsText, "kept") << "a refused text leaves the field as it was";
    EXPECT_TRUE(BlockModeName(QStringLiteral("Channel Mixer"), b));
    EXPECT_STREQ(b.modeName, "Channel Mixer");
    EXPECT_FALSE(BlockModeName(QString(32, QLatin1Char('n')), b)) << "no room for the terminating zero";
}

TEST(ParameterBlock, KeyTexts)
{
    using Zorpa::RPC::code_from_string;
    using Zorpa::RPC::string_from_code;
    EXPECT_EQ(string_from_code(kKeyParams), "kAMp");
    EXPECT_EQ(string_from_code(0x0000002A), "0x0000002A");
    EXPECT_EQ(code_from_string("0x0000002A"), 42u);
    EXPECT_EQ(KeyFromText("0x2a"), 42u);
    EXPECT_EQ(KeyFromText("kASp"), kKeySign);
    EXPECT_EQ(KeyFromText("kAS"), 0u);
    EXPECT_EQ(KeyFromText("kAMpX"), 0u);
}

TEST(ParameterBlock, FillFromTreeSetsTheKnownKeysAndSkipsBadChildren)
{
    ParameterBlock b;
    InitBlock(b);
    std::strcpy(b.signText, "old signature");
    pt::ptree tree;
    tree.push_back({"z", Child("kAPm", "Frost")});
    tree.push_back({"z", Child("kAMp", "", false)}); // no "v": skipped
    tree.push_back({"x", Child("kAMp", "base64:cGFyYW1z")});
    tree.push_back({"z", Child("", "no key")});     // no "n": skipped
    tree.push_back({"z", Child("abcd", "other")});  // not ours
    tree.push_back({"z", Child("kAPm", "Glitch")}); // a later one wins
    QString error;
    ASSERT_TRUE(FillBlockFromTree(b, tree, &error)) << error.toStdString();
    EXPECT_STREQ(b.modeName, "Glitch");
    EXPECT_STREQ(b.paramsText, "base64:cGFyYW1z");
    EXPECT_STREQ(b.signText, "") << "the fields are cleared first";
}

TEST(ParameterBlock, FillFromTreeRefusesAValueLongerThanItsField)
{
    ParameterBlock b;
    InitBlock(b);
    pt::ptree tree;
    tree.push_back({"z", Child("kASp", std::string(2048, 's'))});
    QString error;
    EXPECT_FALSE(FillBlockFromTree(b, tree, &error));
    EXPECT_TRUE(error.contains("kASp") && error.contains("2047")) << error.toStdString();
    tree.clear();
    tree.push_back({"z", Child("kASp", std::string(2047, 's'))});
    EXPECT_TRUE(FillBlockFromTree(b, tree, &error));
    EXPECT_EQ(std::strlen(b.signText), 2047u);
}

TEST(ParameterBlock, TreeFromBlockHoldsTheThreeTextsInOrder)
{
    ParameterBlock b;
    InitBlock(b);
    std::strcpy(b.modeName, "Frost");
    std::strcpy(b.paramsText, "base64:eA==");
    const pt::ptree tree = TreeFromBlock(b);
    ASSERT_EQ(tree.size(), 3u);
    const char* keys[3] = {"kAPm", "kAMp", "kASp"};
    const char* values[3] = {"Frost", "base64:eA==", ""};
    int i = 0;
    for (const auto& c : tree) {
        EXPECT_EQ(c.first, "z");
        EXPECT_EQ(c.second.get<std::string>("n"), keys[i]);
        EXPECT_EQ(c.second.get<std::string>("t"), "TEXT");
        EXPECT_EQ(c.second.get<int>("f"), 0);
        EXPECT_EQ(c.second.get<std::string>("v"), values[i]);
        ++i;
    }
}

} // namespace
