// The link's small services: code texts, Pascal strings, path leaves, the
// log switch and where the link log is written.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "plugin/link/LinkSupport.h"

using namespace Zorpa::RPC;

TEST(LinkCodes, TextsAndTheirReadBack)
{
    struct Case
    {
        uint32_t code;
        const char* text;
    };
    // Characters are taken from the high byte down: 0x38, 0x42, 0x49, 0x4D give "8BIM". A byte of
    // 0x80 or a zero byte anywhere switches the whole code to hex, while 0x7F still counts as a
    // character.
    const Case cases[] = {
        {0x3842494D, "8BIM"},       {0x6B41506D, "kAPm"},       {1, "0x00000001"},
        {0x80414243, "0x80414243"}, {0x41424380, "0x41424380"}, {0x2020207F, "   \x7F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(string_from_code(c.code), c.text) << std::hex << c.code;
        EXPECT_EQ(code_from_string(string_from_code(c.code)), c.code);
    }
    EXPECT_EQ(code_from_string("0x1A5"), 0x1A5u);
    EXPECT_EQ(code_from_string("0x1A"), 0x30783141u); // four characters are packed, not read as hex
    // Too short to pack and without the 0x prefix, so the result is 0.
    EXPECT_EQ(code_from_string("abc"), 0u);
    EXPECT_EQ(code_from_string("abcd"), 0x61626364u);
    // Labels differ from the texts above: characters get quotes and hex is not padded, so a label
    // is not meant to be read back.
    EXPECT_EQ(code_label(0x3842494D), "'8BIM'");
    EXPECT_EQ(code_label(1), "0x1");
}

TEST(LinkPascalString, CopiesTheLengthAndTerminatesWhenThereIsRoom)
{
    // One byte more than the longest Pascal string needs, as a guard behind the copy.
    unsigned char src[256], dst[257];
    src[0] = 255;
    for (int i = 1; i < 256; ++i)
        src[i] = uint8_t('a' + i % 26);
    std::memset(dst, 0xEE, sizeof dst);
    copy_pascal_string(dst, src);
    EXPECT_EQ(std::memcmp(dst, src, 256), 0);
    EXPECT_EQ(dst[256], 0xEE); // nothing written past the 256 bytes

    // Only the length byte exists, so the copy must not read past it. It writes the length and a
    // terminator and leaves index 2 alone.
    const unsigned char empty[1] = {0};
    std::memset(dst, 0xEE, sizeof dst);
    copy_pascal_string(dst, empty);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[1], 0);
    EXPECT_EQ(dst[2], 0xEE);

    const unsigned char ten[11] = {10, 'C', 'a', 'n', 'c', 'e', 'l', 'l', 'e', 'd', '!'};
    copy_pascal_string(dst, ten);
    // Index 11 held 0xEE from the fill, so the string ends after ten characters only if the copy
    // wrote a zero there.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(dst + 1)), "Cancelled!");
}

TEST(LinkPaths, LeafAfterBothKindsOfSeparator)
{
    EXPECT_EQ(path_leaf("ZORPA_RPC_1_2"), "ZORPA_RPC_1_2");
    EXPECT_EQ(path_leaf("/dev/shm/a"), "a");
    // The last separator of either kind decides, even when both are mixed in one path.
    EXPECT_EQ(path_leaf("C:\\x/y\\z"), "z");
    EXPECT_EQ(path_leaf("a/"), "");
}

TEST(LinkLog, SwitchValues)
{
    // "of" already means off, but a lone "O" does not, and an empty value counts as on.
    for (const char* off : {"off", "OFF", "0", "no", "N", "of"})
        EXPECT_FALSE(detail::EnvSwitch(off)) << off;
    for (const char* on : {"on", "1", "yes", "", "true", "O"})
        EXPECT_TRUE(detail::EnvSwitch(on)) << on;
}

// The link log is the user's own file in the user's state folder: never a
// folder others write, never readable by others.
TEST(LinkLog, WritesToTheUsersStateFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // This folder does not exist yet, so the log has to create it together with the folder inside
    // it.
    const std::string state = dir.path().toStdString() + "/state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    // The letter that appears in the brackets of the logged line.
    g_log_side = 'S';
    rpc_log_always("always %d\n", 42);
    const std::string path = state + "/Zorpa/zorpa_rpc_log.txt";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[S]: always 42\n");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Masks the group and other bits: 0600 gives 0, whereas 0644 would leave 044.
    EXPECT_EQ(st.st_mode & 0077, 0u);
    ASSERT_EQ(::stat((state + "/Zorpa").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST(LinkFolder, FirstSetVariableWins)
{
    ::unsetenv("ZORPA_RPC_DIR");
    ::setenv("TMPDIR", "/var/tmp/x", 1);
    // With ZORPA_RPC_DIR unset TMPDIR is next, and its value is returned unchanged although the
    // test never creates that folder.
    EXPECT_EQ(rpc_directory(), "/var/tmp/x");
}
