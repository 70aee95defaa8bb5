// JPEG Huffman decoding tables: the standard tables of ITU-T T.81 Annex K with
// their code words as printed in Tables K.3 to K.5, checked against the DHT
// segments that ImageMagick writes into a JPEG (the encoder's standard tables),
// every code of every table decoded through the 8-bit lookup and the tree
// (codes computed the Annex C way, by counting, not by building a tree), and
// the tables that cannot be built.
#include "fileformat/io/HuffmanTreeData.h"
#include "io/IoTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <random>

using Zorpa::Document::FileFormat::HuffmanTreeData;

namespace {

struct Table
{
    std::array<uint8_t, 16> counts;
    std::vector<uint8_t> values;
};

// T.81 Annex K.3: luminance DC.
const Table kDcLuminance = {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
// K.4: chrominance DC.
const Table kDcChrominance = {{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
// K.5: luminance AC (run/size symbols in code order).
const Table kAcLuminance = {
    {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
    {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
     0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
     0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
     0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
     0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
     0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
     0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
     0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
     0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};

// Code words as printed in the tables (symbol → bits).
const std::map<int, const char*> kDcLuminanceCodes = {
    {0, "00"},   {1, "010"},   {2, "011"},    {3, "100"},     {4, "101"},       {5, "110"},
    {6, "1110"}, {7, "11110"}, {8, "111110"}, {9, "1111110"}, {10, "11111110"}, {11, "111111110"}};
const std::map<int, const char*> kDcChrominanceCodes = {
    {0, "00"},     {1, "01"},      {2, "10"},       {3, "110"},       {4, "1110"},        {5, "11110"},
    {6, "111110"}, {7, "1111110"}, {8, "11111110"}, {9, "111111110"}, {10, "1111111110"}, {11, "11111111110"}};
const std::map<int, const char*> kAcLuminanceCodes = {{0x00, "1010"},
                                                      {0x01, "00"},
                                                      {0x02, "01"},
                                                      {0x03, "100"},
                                                      {0x04, "1011"},
                                                      {0x05, "11010"},
                                                      {0x06, "1111000"},
                                                      {0x07, "11111000"},
                                                      {0x08, "1111110110"},
                                                      {0x09, "1111111110000010"},
                                                      {0x0a, "1111111110000011"},
                                                      {0x11, "1100"},
                                                      {0x12, "11011"},
                                                      {0x13, "1111001"},
                                                      {0x14, "111110110"},
                                                      {0x15, "11111110110"},
                                                      {0xf0, "11111111001"},
                                                      {0xfa, "1111111111111110"}};

// Annex C: sizes and codes by counting (Figures C.1 and C.2).
std::map<int, std::pair<uint32_t, int>> CanonicalCodes(const Table& t)
{
    std::map<int, std::pair<uint32_t, int>> out;
    uint32_t code = 0;
    size_t k = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < t.counts[size_t(length - 1)]; ++i)
            out[t.values[k++]] = {code++, length};
        code <<= 1;
    }
    return out;
}

// The next 32 input bits: the code, then filler bits.
uint32_t Bits(uint32_t code, int length, uint32_t filler) { return (code << (32 - length)) | (filler >> length); }

uint32_t Parse(const char* bits, int& length)
{
    uint32_t v = 0;
    length = 0;
    for (const char* p = bits; *p; ++p, ++length)
        v = (v << 1) | uint32_t(*p == '1');
    return v;
}

void CheckEveryCode(const Table& t, const char* name)
{
    const auto tree = HuffmanTreeData::Build(t.counts, t.values);
    ASSERT_FALSE(tree->IsEmpty()) << name;
    std::mt19937 rng(1);
    for (const auto& [symbol, code] : CanonicalCodes(t))
        for (int trial = 0; trial < 4; ++trial) {
            int length = -1;
            const uint32_t filler = trial == 0 ? 0u : trial == 1 ? 0xFFFFFFFFu : uint32_t(rng());
            EXPECT_EQ(tree->Decode(Bits(code.first, code.second, filler), length), symbol) << name;
            EXPECT_EQ(length, code.second) << name << " symbol " << symbol;
        }
}

} // namespace

TEST(HuffmanTreeDataTest, PublishedCodeWords)
{
    struct Case
    {
        const char* name;
        const Table* table;
        const std::map<int, const char*>* codes;
    };
    for (const Case& c : {Case{"DC luminance", &kDcLuminance, &kDcLuminanceCodes},
                          Case{"DC chrominance", &kDcChrominance, &kDcChrominanceCodes},
                          Case{"AC luminance", &kAcLuminance, &kAcLuminanceCodes}}) {
        const auto tree = HuffmanTreeData::Build(c.table->counts, c.table->values);
        for (const auto& [symbol, bits] : *c.codes) {
            int length = 0;
            const uint32_t code = Parse(bits, length);
            int got = -1;
            EXPECT_EQ(tree->Decode(Bits(code, length, 0x5A5A5A5Au), got), symbol) << c.name << " " << bits;
            EXPECT_EQ(got, length) << c.name << " " << bits;
        }
        CheckEveryCode(*c.table, c.name);
    }
}

// The lookup table of luminance DC: 00 fills entries 0-63, 010 fills 64-95;
// the 9-bit code of symbol 11 is reached through entry 0xFF (no length) and
// one more bit; the all-ones code is no code.
TEST(HuffmanTreeDataTest, LookupTableEntries)
{
    const auto tree = HuffmanTreeData::Build(kDcLuminance.counts, kDcLuminance.values);
    for (int j = 0; j < 64; ++j) {
        EXPECT_EQ(tree->Lookup(uint8_t(j)).length, 2) << j;
        EXPECT_EQ(tree->Lookup(uint8_t(j)).value, 0) << j;
        ASSERT_NE(tree->Lookup(uint8_t(j)).node, nullptr);
        EXPECT_TRUE(tree->Lookup(uint8_t(j)).node->IsLeaf());
    }
    for (int j = 64; j < 96; ++j) {
        EXPECT_EQ(tree->Lookup(uint8_t(j)).length, 3) << j;
        EXPECT_EQ(tree->Lookup(uint8_t(j)).value, 1) << j;
    }
    // 11111110 is the 8-bit code of symbol 10: a leaf reached after 8 bits.
    const HuffmanTreeData::Entry& e254 = tree->Lookup(0xFE);
    EXPECT_EQ(e254.length, 0);
    ASSERT_NE(e254.node, nullptr);
    EXPECT_TRUE(e254.node->IsLeaf());
    EXPECT_EQ(e254.node->value, 10);
    // 11111111 is the prefix of 111111110 (symbol 11): an inner node.
    const HuffmanTreeData::Entry& e255 = tree->Lookup(0xFF);
    EXPECT_EQ(e255.length, 0);
    ASSERT_NE(e255.node, nullptr);
    EXPECT_FALSE(e255.node->IsLeaf());
    ASSERT_NE(e255.node->child[0], nullptr);
    EXPECT_EQ(e255.node->child[0]->value, 11);
    EXPECT_EQ(e255.node->child[1], nullptr);
    int length = 7;
    EXPECT_EQ(tree->Decode(0xFF800000u, length), -1) << "111111111 is no code";
    EXPECT_EQ(length, 0);

    // AC luminance: codes of 16 bits; sixteen ones is no code, and the
    // pattern 1111111111 of a code no table covers takes no symbol either.
    const auto ac = HuffmanTreeData::Build(kAcLuminance.counts, kAcLuminance.values);
    EXPECT_EQ(ac->Decode(0xFFFF0000u, length), -1);
    EXPECT_EQ(ac->Decode(0xFFFFFFFFu, length), -1);
}

TEST(HuffmanTreeDataTest, TablesThatCannotBeBuilt)
{
    struct Case
    {
        const char* name;
        std::array<uint8_t, 16> counts;
        size_t values;
    };
    const Case cases[] = {
        {"three codes of length 1", {3}, 3},
        {"five codes of length 2", {0, 5}, 5},
        {"all zero", {}, 0},
        {"a 16-bit code after a full tree", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 3},
        {"one code too many at 9 bits", {0, 0, 0, 0, 0, 0, 0, 255, 3}, 258},
        {"fewer values than counts", {0, 1, 5, 1, 1, 1, 1, 1, 1}, 11},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> values(c.values, 0);
        const auto tree = HuffmanTreeData::Build(c.counts, values);
        EXPECT_TRUE(tree->IsEmpty()) << c.name;
        for (int j = 0; j < 256; ++j) {
            EXPECT_EQ(tree->Lookup(uint8_t(j)).node, nullptr) << c.name;
            EXPECT_EQ(tree->Lookup(uint8_t(j)).length, 0) << c.name;
        }
        int length = 3;
        EXPECT_EQ(tree->Decode(0, length), -1) << c.name;
    }
    // Exactly full tables are fine; one code more is not. 255 codes of 16
    // bits fit below the 0 branch of a single 1-bit code.
    EXPECT_FALSE(HuffmanTreeData::Build({2}, {7, 9})->IsEmpty());
    EXPECT_TRUE(HuffmanTreeData::Build({2, 1}, {7, 9, 3})->IsEmpty());
    EXPECT_FALSE(HuffmanTreeData::Build({1, 1, 2}, {1, 2, 3, 4})->IsEmpty());
    std::array<uint8_t, 16> deep{};
    deep[0] = 1;
    deep[15] = 255;
    const auto wide = HuffmanTreeData::Build(deep, std::vector<uint8_t>(256, 0x42));
    ASSERT_FALSE(wide->IsEmpty());
    int length = 0;
    EXPECT_EQ(wide->Decode(0x80000000u | (254u << 16), length), 0x42);
    EXPECT_EQ(length, 16);
}

// The four tables a standard JPEG encoder writes (ImageMagick without
// optimised coding) are the Annex K tables typed above, and every code of
// each decodes.
TEST(HuffmanTreeDataTest, TablesOfAPeerEncoder)
{
    const QString convert = ZorpaTest::FindTool(QStringLiteral("convert-im6.q16"));
    ASSERT_FALSE(convert.isEmpty()) << "ImageMagick 6 (convert-im6.q16) is needed";
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("std.jpg"));
    ASSERT_EQ(QProcess::execute(convert, {"-size", "16x16", "plasma:", "-define", "jpeg:optimize-coding=false",
                                          "-quality", "75", jpeg}),
              0);
    QFile f(jpeg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray d = f.readAll();
    std::map<int, Table> tables;
    int i = 2;
    while (i + 4 <= d.size() && uchar(d[i]) == 0xFF) {
        const int marker = uchar(d[i + 1]);
        const int length = (uchar(d[i + 2]) << 8) | uchar(d[i + 3]);
        if (marker == 0xDA)
            break;
        if (marker == 0xC4) {
            int j = i + 4;
            while (j < i + 2 + length) {
                Table t;
                const int id = uchar(d[j]);
                int n = 0;
                for (int k = 0; k < 16; ++k)
                    n += t.counts[size_t(k)] = uchar(d[j + 1 + k]);
                for (int k = 0; k < n; ++k)
                    t.values.push_back(uchar(d[j + 17 + k]));
                tables[id] = t;
                j += 17 + n;
            }
        }
        i += 2 + length;
    }
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[0x00].counts, kDcLuminance.counts);
    EXPECT_EQ(tables[0x00].values, kDcLuminance.values);
    EXPECT_EQ(tables[0x01].counts, kDcChrominance.counts);
    EXPECT_EQ(tables[0x01].values, kDcChrominance.values);
    EXPECT_EQ(tables[0x10].counts, kAcLuminance.counts);
    EXPECT_EQ(tables[0x10].values, kAcLuminance.values);
    for (const auto& [id, t] : tables)
        CheckEveryCode(t, QString::number(id, 16).toLatin1().constData());
}
