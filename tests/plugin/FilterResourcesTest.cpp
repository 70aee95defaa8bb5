// The property list and scripting terminology a host reads from
// Velmoria_64.8bf, taken out of the file with objcopy and read here byte by
// byte.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "plugin/HostRun.h"

using namespace ZorpaTest;

namespace {

// Copies one named section out of the filter library as raw bytes. The file goes into a temporary
// folder that is deleted on return, so the content is read into the vector first. If objcopy
// produced nothing, the result is empty and the callers' own checks fail on it.
std::vector<uint8_t> Section(const char* name)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("section.bin");
    const QString objcopy = FindTool("objcopy");
    // ADD_FAILURE marks the test as failed but carries on. The ASSERT macros return without a
    // value and so cannot be used in a function that returns a vector.
    if (objcopy.isEmpty())
        ADD_FAILURE() << "objcopy (binutils) is needed";
    const ToolRun run =
        RunProgram(objcopy, {"-O", "binary", QString("--only-section=") + name, FilterLibraryPath(), out});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    QFile f(out);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    return std::vector<uint8_t>(b.begin(), b.end());
}

// A cursor over a section. It borrows the vector by reference, so the vector has to outlive the
// reader.
struct Reader
{
    const std::vector<uint8_t>& b;
    size_t at = 0;
    // Past the end this gives 0xFFFFFFFF, which no single byte can equal, and the cursor stays
    // where it is. A truncated section therefore fails the next comparison instead of reading
    // foreign memory.
    uint32_t u8() { return at < b.size() ? b[at++] : 0xFFFFFFFF; }
    uint32_t u16() { return u8() | u8() << 8; }
    uint32_t u32() { return u16() | u16() << 16; }
    std::string code() // little-endian on disk, the characters reversed
    {
        const uint32_t v = u32();
        return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    }
    // One length byte, then that many characters, with no padding skipped after them. An empty
    // string still takes one byte.
    std::string pascal()
    {
        const uint32_t n = u8();
        std::string s;
        for (uint32_t i = 0; i < n; ++i)
            s += char(u8());
        return s;
    }
};

} // namespace

TEST(FilterResources, PropertyListNamesTheFilterAndItsEntry)
{
    const std::vector<uint8_t> pipl = Section("zorpa_pipl");
    // The fields read before the loop take 2 + 4 + 4 = 10 bytes, so a longer section is needed for
    // even one property.
    ASSERT_GT(pipl.size(), 10u);
    Reader r{pipl};
    EXPECT_EQ(r.u16(), 1u);
    EXPECT_EQ(r.u32(), 0u);
    ASSERT_EQ(r.u32(), 10u);
    std::map<std::string, std::vector<uint8_t>> props;
    std::vector<std::string> order;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(r.code(), "8BIM");
        const std::string key = r.code();
        EXPECT_EQ(r.u32(), 0u);
        const uint32_t len = r.u32();
        // The stored length already includes the padding to four bytes, which is why the next
        // property starts directly after len bytes.
        EXPECT_EQ(len % 4, 0u) << key;
        // Has to be fatal: with a length beyond the section, the iterators below would run past
        // its end.
        ASSERT_LE(r.at + len, pipl.size()) << key;
        props[key].assign(pipl.begin() + long(r.at), pipl.begin() + long(r.at + len));
        order.push_back(key);
        // The payload was copied from pipl directly, not through the reader, so the cursor is
        // moved over it by hand.
        r.at += len;
    }
    EXPECT_EQ(r.at, pipl.size());
    // The map sorts its keys, so the order in the file is only visible in this separate list.
    EXPECT_EQ(order, (std::vector<std::string>{"kind", "name", "catg", "vers", "8664", "mode", "hstm", "enbl", "flly",
                                               "fici"}));
    // The payload is kept in file order, and a four-character code is stored reversed, so it is
    // walked backwards here.
    EXPECT_EQ(std::string(props["kind"].rbegin(), props["kind"].rend()), "8BFM");
    // One length byte, eight characters and three bytes of padding make 12.
    EXPECT_EQ(props["name"].size(), 12u);
    EXPECT_EQ(std::string(props["name"].begin() + 1, props["name"].begin() + 1 + props["name"][0]), "Velmoria");
    EXPECT_EQ(std::string(props["catg"].begin() + 1, props["catg"].begin() + 1 + props["catg"][0]), "Zorpa");
    EXPECT_EQ(props["vers"], (std::vector<uint8_t>{0, 0, 4, 0}));
    // The entry a host calls is the one name the library exports.
    EXPECT_STREQ(reinterpret_cast<const char*>(props["8664"].data()), "ENTRYPOINT");
    EXPECT_EQ(props["mode"], (std::vector<uint8_t>{0x58, 0x40, 0, 0}));
    const std::string enable(reinterpret_cast<const char*>(props["enbl"].data()));
    // rfind with position 0 is a prefix test: only the start of the expression is fixed here, and
    // the next check fixes the size of the whole property.
    EXPECT_EQ(enable.rfind("true || in (PSHOP_ImageMode, RGBMode", 0), 0u) << enable;
    EXPECT_EQ(props["enbl"].size(), 192u);
    Reader h{props["hstm"]};
    EXPECT_EQ(h.u32(), 0u);
    EXPECT_EQ(h.code(), "zrfS");
    EXPECT_EQ(h.code(), "zrfS");
    EXPECT_EQ(h.u16(), 16000u);
    // The fields before it take 4 + 4 + 4 + 2 = 14 bytes, so the text starts at offset 14 and runs
    // to its terminating zero.
    const std::string scope(reinterpret_cast<const char*>(props["hstm"].data() + h.at));
    ASSERT_EQ(scope.size(), 36u);
    // Dashes at these places in 36 characters give the usual 8-4-4-4-12 text form of a GUID.
    for (size_t i : {8, 13, 18, 23})
        EXPECT_EQ(scope[i], '-');
    EXPECT_EQ(props["flly"], (std::vector<uint8_t>{0x80, 0, 0, 0}));
    ASSERT_EQ(props["fici"].size(), 28u);
    // 28 bytes are seven entries of four bytes, and all seven must be the same.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(std::vector<uint8_t>(props["fici"].begin() + i * 4, props["fici"].begin() + i * 4 + 4),
                  (std::vector<uint8_t>{1, 1, 0x0E, 0}));
}

// The section is read strictly in sequence, so one field too many or too few shifts everything
// after it and the later checks fail as well.
TEST(FilterResources, TerminologyDeclaresTheThreeTextParameters)
{
    const std::vector<uint8_t> aete = Section("zorpa_aete");
    Reader r{aete};
    EXPECT_EQ(r.u16(), 1u);
    EXPECT_EQ(r.u8(), 1u);
    EXPECT_EQ(r.u8(), 0u);
    EXPECT_EQ(r.u16(), 0u);
    EXPECT_EQ(r.u16(), 0u);
    EXPECT_EQ(r.u16(), 1u);
    EXPECT_EQ(r.pascal(), "Zorpa");
    EXPECT_EQ(r.pascal(), "Zorpa Lab Plug-Ins");
    EXPECT_EQ(r.code(), "zrPa");
    EXPECT_EQ(r.u16(), 1u);
    EXPECT_EQ(r.u16(), 1u);
    EXPECT_EQ(r.u16(), 1u);
    EXPECT_EQ(r.pascal(), "Zorpa Nimbrel");
    EXPECT_EQ(r.pascal(), "Frames and Effects for Photos");
    EXPECT_EQ(r.code(), "zrfS");
    EXPECT_EQ(r.code(), "zrfS");
    EXPECT_EQ(r.code(), "null");
    EXPECT_EQ(r.pascal(), "");
    EXPECT_EQ(r.u16(), 0u);
    EXPECT_EQ(r.code(), "#ImR");
    EXPECT_EQ(r.pascal(), "");
    EXPECT_EQ(r.u16(), 0xB000u);
    ASSERT_EQ(r.u16(), 3u);
    const char* expected[3][2] = {{"Plugin Mode", "kAPm"}, {"Mode Parameters", "kAMp"}, {"Signature Addon", "kASp"}};
    // Each parameter is a name, a key, the type TEXT, an empty string and a zero 16-bit word.
    for (auto& e : expected) {
        EXPECT_EQ(r.pascal(), e[0]);
        EXPECT_EQ(r.code(), e[1]);
        EXPECT_EQ(r.code(), "TEXT");
        EXPECT_EQ(r.pascal(), "");
        EXPECT_EQ(r.u16(), 0u);
    }
    EXPECT_EQ(r.u16(), 0u);
    EXPECT_EQ(r.u16(), 0u);
    EXPECT_EQ(r.u16(), 0u);
    // The cursor never moves past the end, so this check finds surplus bytes; a section that is
    // too short already fails in the reads above.
    EXPECT_EQ(r.at, aete.size());
}

TEST(FilterResources, VersionTexts)
{
    const std::vector<uint8_t> v = Section("zorpa_version");
    const std::string text(v.begin(), v.end());
    // The newline belongs to the search text: it makes the value match to its end, so a longer
    // name that merely starts the same way is not accepted.
    EXPECT_NE(text.find("500=Velmoria\n"), std::string::npos);
    EXPECT_NE(text.find("FileDescription=Velmoria Plugin Thunk Module\n"), std::string::npos);
    EXPECT_NE(text.find("OriginalFilename=Velmoria.8bf\n"), std::string::npos);
    // Only the form of four dotted numbers is required, so a new version number does not break the
    // test.
    EXPECT_TRUE(std::regex_search(text, std::regex("\nFileVersion=[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+\n"))) << text;
}
