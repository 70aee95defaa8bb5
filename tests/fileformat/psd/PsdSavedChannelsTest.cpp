// The composite's channels after its colours and transparency (saved
// selections, spot channels) become the document's selections, named as
// the file names them; the flat read keeps the composite only and names
// them in its load hint. Files made here and files of other programs
// against psd-tools' reading of their channels.
#include "PsdTestSupport.h"

#include "common/LogCapture.h"
#include "common/TestPaths.h"
#include "document/Selection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace PsdTest;
using Zorpa::Document::Selection;
using Zorpa::Document::FileFormat::kSavedChannelsKey;

namespace {

// Different sides make a swap of rows and columns show; a channel is 15 samples.
constexpr int kW = 5, kH = 3;

QByteArray PascalNames(const QStringList& names)
{
    // A name is a length byte and its Latin-1 characters, with no padding between names: "Sky"
    // takes 4 bytes. The length must fit that one byte.
    QByteArray b;
    for (const QString& n : names)
        b.append(char(n.size())).append(n.toLatin1());
    return b;
}

QByteArray UnicodeNames(const QStringList& names)
{
    Bytes b;
    for (const QString& n : names) {
        // The count includes the closing zero, so "Sky" is written with a count of 4 and takes 4 +
        // 8 = 12 bytes.
        b.u32(uint32_t(n.size() + 1));
        for (QChar c : n)
            b.u16(c.unicode());
        b.u16(0);
    }
    return b.b;
}

QByteArray Ids(const std::vector<uint32_t>& ids)
{
    // One 32-bit id per extra channel, in the order of the names and of the planes.
    Bytes b;
    for (uint32_t id : ids)
        b.u32(id);
    return b.b;
}

// The 8-bit samples of the two saved channels, row by row.
std::vector<int> SavedSamples(int which)
{
    // Channel 0 has a different value at each position, up to 4 x 60 + 2 = 242, which still fits 8
    // bits. Channel 1 is a checkerboard of 0 and 255, so exchanged channels cannot pass.
    std::vector<int> v;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            v.push_back(which == 0 ? x * 60 + y : ((x + y) % 2 ? 255 : 0));
    return v;
}

struct SavedCase
{
    const char* what;
    int version;
    int depth;
    int compression;
    bool unicodeNames;
    bool transparency; // a transparency channel (alpha id 0, named) before them
};
// GoogleTest finds this overload by argument lookup and prints the case's text in place of its raw
// bytes.
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.what; }

File MakeFile(const SavedCase& c)
{
    File f;
    f.version = c.version;
    f.width = kW;
    f.height = kH;
    f.depth = c.depth;
    // Must equal the number of planes written below: 5, or 6 with transparency.
    f.channels = 3 + (c.transparency ? 1 : 0) + 2;
    f.compositeCompression = c.compression;
    QStringList names{QStringLiteral("Saved Sel"), QStringLiteral("Sky")};
    std::vector<uint32_t> ids{5, 6};
    // The transparency entry goes first in names, ids and planes alike, because the three are
    // matched by position. Its id 0 is what sets it apart from the saved channels with 5 and 6.
    if (c.transparency) {
        names.prepend(QStringLiteral("Transparency"));
        ids.insert(ids.begin(), 0);
    }
    // 1045 holds the Unicode names, 1006 the Pascal ones, and 1053 the ids. One name resource is
    // written per file, so a case shows that its form is enough alone.
    f.resources = Resource(c.unicodeNames ? 1045 : 1006, c.unicodeNames ? UnicodeNames(names) : PascalNames(names)) +
                  Resource(1053, Ids(ids));
    Bytes rows;
    auto sample = [&](int v) {
        // Multiplying by 257 repeats the byte in both halves: 60 becomes 15420 (0x3C3C) and 255
        // becomes 65535. Reduced to 8 bits, the sample is exactly the one SavedSamples gives.
        if (c.depth == 16)
            rows.u16(v * 257);
        else
            rows.u8(v);
    };
    // Samples are planar, a whole channel after the other. The colours run from 0 to 94 (40 x 2 +
    // 14).
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < kW * kH; ++i)
            sample(40 * ch + i);
    if (c.transparency)
        for (int i = 0; i < kW * kH; ++i)
            sample(255);
    for (int which = 0; which < 2; ++which)
        for (int v : SavedSamples(which))
            sample(v);
    f.composite = rows.b;
    return f;
}

class PsdSavedChannels : public ::testing::TestWithParam<SavedCase>
{};

// Transparency is tried with both forms of names, and PackBits with both the 2-byte and 4-byte row
// counts.
const SavedCase kCases[] = {
    {"8-bit raw, Pascal names", 1, 8, 0, false, false},
    {"8-bit PackBits, transparency named first", 1, 8, 1, false, true},
    {"16-bit PackBits, Unicode names", 1, 16, 1, true, false},
    {"large document, 4-byte row counts, transparency", 2, 8, 1, true, true},
};

} // namespace

TEST_P(PsdSavedChannels, BecomeTheDocumentsSelectionsAndAreNamedByTheFlatRead)
{
    const SavedCase& c = GetParam();
    const QByteArray bytes = Build(MakeFile(c));

    const LoadedDoc d = LoadDocument(bytes);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    const auto& selections = d.doc->Selections();
    // The transparency channel must not be counted here, and the loop below indexes two entries.
    ASSERT_EQ(selections.size(), 2u);
    const char* names[] = {"Saved Sel", "Sky"};
    for (int i = 0; i < 2; ++i) {
        const Selection& s = *selections[size_t(i)];
        EXPECT_EQ(s.Name().toStdString(), names[i]);
        ASSERT_TRUE(s.Channel());
        EXPECT_EQ(s.Channel()->width(), kW);
        EXPECT_EQ(s.Channel()->height(), kH);
        // The expected samples are 8-bit values for the 16-bit case too.
        EXPECT_EQ(ChannelValues(*s.Channel()), SavedSamples(i)) << names[i];
        EXPECT_EQ(s.Offset(), QPointF(0, 0));
    }

    // The flat read: the same picture, the channels named in the hint and
    // in the log.
    TestSupport::LogCapture log("lib.ff");
    // The capture starts after LoadDocument has run, so the count below covers the messages of the
    // flat read alone.
    const Loaded l = LoadComposite(bytes);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    EXPECT_EQ(l.plane.Width(), kW);
    EXPECT_EQ(l.meta->GetSection("/TMP/FileHints")->GetValue(kSavedChannelsKey).toStringList(),
              (QStringList{"Saved Sel", "Sky"}));
    // Both names have to stand in one message, in file order, and that message may come once.
    EXPECT_EQ(log.Count(QStringLiteral("'Saved Sel', 'Sky'")), 1) << log.Messages().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, PsdSavedChannels, ::testing::ValuesIn(kCases));

// Without saved channels nothing is said; unnamed ones get numbered names;
// a file cut inside its second saved channel keeps the first.
TEST(PsdSavedChannelsEdges, NoneUnnamedAndCutShort)
{
    SavedCase plain{"plain", 1, 8, 0, false, false};
    File none = MakeFile(plain);
    none.channels = 3;
    none.resources.clear();
    // Keeps the three colour planes, 45 of 75 bytes, to match the lowered channel count. Cutting
    // by samples works because the plain case is 8-bit and uncompressed.
    none.composite.truncate(3 * kW * kH);
    const QByteArray noneBytes = Build(none);
    const LoadedDoc nd = LoadDocument(noneBytes);
    ASSERT_TRUE(nd.ok) << nd.error.toStdString();
    EXPECT_TRUE(nd.doc->Selections().empty());
    const Loaded nl = LoadComposite(noneBytes);
    ASSERT_TRUE(nl.ok);
    // The key itself must be missing; an empty list would not do.
    EXPECT_FALSE(nl.meta->GetSection("/TMP/FileHints")->HasValue(kSavedChannelsKey));

    File unnamed = MakeFile(plain);
    // The file still declares five channels, so two selections remain but have neither names nor
    // ids.
    unnamed.resources.clear();
    const LoadedDoc ud = LoadDocument(Build(unnamed));
    ASSERT_TRUE(ud.ok) << ud.error.toStdString();
    ASSERT_EQ(ud.doc->Selections().size(), 2u);
    EXPECT_EQ(ud.doc->Selections()[0]->Name().toStdString(), "Alpha 1");
    EXPECT_EQ(ud.doc->Selections()[1]->Name().toStdString(), "Alpha 2");

    // Raw rows: the file ends two rows into the second saved channel.
    const QByteArray whole = Build(MakeFile(plain));
    // The composite ends the file, so dropping (3 - 2) x 5 = 5 bytes removes the last row of the
    // second saved channel.
    const QByteArray cut = whole.left(whole.size() - (kH - 2) * kW);
    const LoadedDoc cd = LoadDocument(cut);
    ASSERT_TRUE(cd.ok) << cd.error.toStdString();
    // The load still succeeds, and the incomplete channel is left out instead of being filled up.
    ASSERT_EQ(cd.doc->Selections().size(), 1u);
    EXPECT_EQ(ChannelValues(*cd.doc->Selections()[0]->Channel()), SavedSamples(0));
}

namespace {

QJsonObject PsdToolsChannels(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {ZorpaTest::SourceDir() + "/tests/fileformat/psd/psdtools_channels.py", path});
    // A script that does not start, runs over 60 seconds or returns a failure code gives an object
    // with an "error" key, even if its error text is empty. The exit code is looked at once the
    // process has finished.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QJsonObject{{"error", QString::fromUtf8(p.readAllStandardError())}};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

std::vector<int> HexSamples(const QString& hex)
{
    // Two hex digits make one sample. Reading through uint8_t keeps values from 128 up positive:
    // "00ff" gives 0 and 255.
    const QByteArray b = QByteArray::fromHex(hex.toLatin1());
    return std::vector<int>(reinterpret_cast<const uint8_t*>(b.constData()),
                            reinterpret_cast<const uint8_t*>(b.constData()) + b.size());
}

} // namespace

// Files of other programs: a layered one with a transparency and a saved
// selection, flat ones with a saved selection after the colours.
TEST(PsdSavedChannelsCorpus, SelectionsMatchPsdToolsChannels)
{
    struct CorpusFile
    {
        const char* path;
        // Three colours, plus one where the file has transparency. It is the index of the first
        // saved channel in the script's list.
        int leading; // channels before the saved ones
        std::vector<std::string> names;
    };
    const CorpusFile files[] = {
        {"ag-psd/read/cat/src.psd", 4, {"Alpha 1"}},
        {"ag-psd/read/section/src.psd", 3, {"Alpha 1"}},
        {"psd-tools/colormodes/4x4_8bit_rgba.psd", 3, {"Alpha 1"}},
    };
    for (const CorpusFile& f : files) {
        SCOPED_TRACE(f.path);
        const QString path = ZorpaTest::CorpusDir() + "/" + f.path;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const LoadedDoc d = LoadDocument(file.readAll());
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        const QJsonObject theirs = PsdToolsChannels(path);
        ASSERT_FALSE(theirs.contains("error")) << theirs.value("error").toString().toStdString();
        const QJsonArray data = theirs.value("data").toArray();
        // Proves that leading is right before it is used as an index: the first file must give 4 +
        // 1 = 5 channels. Output that is not JSON gives an empty list and fails here too.
        ASSERT_EQ(int(data.size()), f.leading + int(f.names.size()));
        ASSERT_EQ(d.doc->Selections().size(), f.names.size());
        for (size_t i = 0; i < f.names.size(); ++i) {
            const Selection& s = *d.doc->Selections()[i];
            EXPECT_EQ(s.Name().toStdString(), f.names[i]);
            EXPECT_EQ(ChannelValues(*s.Channel()), HexSamples(data.at(f.leading + int(i)).toString()));
        }
    }
}
