// Files cut short: every cut of a file is refused with a text that names
// the part of the file ("Damaged file! [Image data] ..."), or read as far as
// its data goes with the load hint IncompleteData, which makes the window
// and the probe say that the data ends before the picture does. No cut is
// read as a whole picture, and no whole file carries the hint. psd-tools,
// which refuses such files, is the oracle for the cut composites.
#include "PsdTestSupport.h"

#include "common/TestPaths.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatBase.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace PsdTest;
using Zorpa::Document::FileFormat::kIncompleteDataKey;
using Zorpa::Document::FileFormat::MetaDataPtr;

namespace {

bool Incomplete(const MetaDataPtr& meta)
{
    if (!meta)
        return false;
    const auto& hints = meta->GetSection("/TMP/FileHints");
    return hints && hints->GetValue(kIncompleteDataKey).toBool();
}

bool Incomplete(const LoadedDoc& d) { return d.ok && d.doc && Incomplete(d.doc->Meta()); }

// A red-to-blue picture: red falls from 255 to 0 from left to right, blue
// rises, green is 0; rows differ a little so that each row is coded on its
// own.
QByteArray Gradient(int w, int h, int depth)
{
    Bytes b;
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int v = c == 0 ? 255 - x * 255 / (w - 1) : c == 2 ? x * 255 / (w - 1) : y;
                if (depth == 16)
                    b.u16(v * 257);
                else
                    b.u8(v);
            }
    return b.b;
}

File FlatFile(int compression, int depth = 8)
{
    File f;
    f.width = 24;
    f.height = 10;
    f.depth = depth;
    f.compositeCompression = compression;
    f.composite = Gradient(f.width, f.height, depth);
    return f;
}

// The gradient with a saved selection after its colours (alpha id 5).
File WithSavedChannel(int compression)
{
    File f = FlatFile(compression);
    f.channels = 4;
    f.resources = Resource(1053, Bytes().u32(5).b);
    f.composite += QByteArray(f.width * f.height, char(200));
    return f;
}

// Two layers, RLE and raw channels, over an RLE composite.
File Layered()
{
    File f = FlatFile(1);
    for (int k = 0; k < 2; ++k) {
        PsdTest::Layer l;
        l.left = k;
        l.top = k;
        l.right = k + 9;
        l.bottom = k + 7;
        l.name = k ? "Upper" : "Lower";
        for (int16_t id : {-1, 0, 1, 2}) {
            Channel c;
            c.id = id;
            c.compression = k ? 0 : 1;
            for (int i = 0; i < 9 * 7; ++i)
                c.rows.append(char((i * 7 + id * 31 + k * 50) & 0xFF));
            l.channels.push_back(c);
        }
        f.layers.push_back(l);
    }
    return f;
}

struct Sample
{
    std::string what;
    QByteArray bytes;
    bool layered = false;
    // Coded composite rows: a cut inside them keeps the rows before it (raw
    // data too short for the picture is refused before anything is made).
    bool keepsRows = false;
};

std::vector<Sample> Samples()
{
    std::vector<Sample> out = {
        {"raw composite", Build(FlatFile(0))},
        {"RLE composite", Build(FlatFile(1)), false, true},
        {"ZIP composite", Build(FlatFile(2)), false, true},
        {"16-bit ZIP composite with prediction", Build(FlatFile(3, 16)), false, true},
        {"RLE composite and a saved channel", Build(WithSavedChannel(1)), false, true},
        {"raw composite and a saved channel", Build(WithSavedChannel(0))},
        {"two layers over an RLE composite", Build(Layered()), true, true},
    };
    for (const char* rel :
         {"psd-tools/1layer.psd", "psd-tools/16bit5x5.psd", "psd-tools/colormodes/4x4_8bit_cmyk.psd"}) {
        QFile file(ZorpaTest::CorpusDir() + "/" + rel);
        if (file.open(QIODevice::ReadOnly))
            out.push_back({rel, file.readAll(), true, std::string(rel) == "psd-tools/1layer.psd"});
        else
            ADD_FAILURE() << rel << " is missing from the corpus";
    }
    return out;
}

// Every byte of a small file, else 300 cuts spread over it.
std::vector<int> CutsOf(int size)
{
    std::vector<int> cuts;
    if (size <= 3000) {
        for (int n = 0; n < size; ++n)
            cuts.push_back(n);
    } else {
        for (int k = 0; k < 300; ++k)
            cuts.push_back(int(int64_t(size) * k / 300));
        for (int n = 1; n <= 16; ++n)
            cuts.push_back(size - n);
    }
    return cuts;
}

QJsonObject PsdTools(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {ZorpaTest::SourceDir() + "/tests/fileformat/psd/psdtools_composite.py", path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QJsonObject{{"failed", QString::fromUtf8(p.readAllStandardError())}};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

TEST(PsdTruncation, WholeFilesCarryNoHint)
{
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.what);
        const Loaded l = LoadComposite(s.bytes);
        ASSERT_TRUE(l.ok) << l.error.toStdString();
        EXPECT_FALSE(Incomplete(l.meta));
        const LoadedDoc d = LoadDocument(s.bytes);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_FALSE(Incomplete(d));
    }
}

// The picture the window reads (the composite) of every cut file is refused
// or marked incomplete; so is the document of a flat file, whose one layer
// is that composite.
TEST(PsdTruncation, EveryCutIsRefusedOrMarkedIncomplete)
{
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.what);
        int refused = 0, incomplete = 0;
        for (int cut : CutsOf(s.bytes.size())) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(s.bytes.size()));
            const QByteArray bytes = s.bytes.left(cut);
            const Loaded l = LoadComposite(bytes);
            if (l.ok) {
                EXPECT_TRUE(Incomplete(l.meta)) << "read as a whole picture";
                ++incomplete;
            } else {
                ++refused;
                EXPECT_FALSE(l.error.isEmpty());
                // Past the signature, every refusal names its part.
                if (cut >= 26) {
                    EXPECT_TRUE(l.error.contains(QLatin1String(" ["))) << l.error.toStdString();
                }
            }
            if (!s.layered) {
                const LoadedDoc d = LoadDocument(bytes);
                EXPECT_TRUE(!d.ok || Incomplete(d)) << "the document is read as a whole";
                EXPECT_EQ(d.ok, l.ok) << d.error.toStdString();
            }
        }
        // A cut inside coded rows keeps the rows before it.
        EXPECT_GT(refused, 0);
        if (s.keepsRows) {
            EXPECT_GT(incomplete, 0);
        }
    }
}

// The file of the report, in small: a red-to-blue picture cut inside its
// blue channel. The rows that arrived are the whole file's; the load says
// the rest is missing, and psd-tools refuses the same file.
TEST(PsdTruncation, ACutBlueChannelKeepsTheRowsThatArrived)
{
    {
        const QByteArray whole = Build(FlatFile(1));
        const Loaded all = LoadComposite(whole);
        ASSERT_TRUE(all.ok) << all.error.toStdString();
        // Half of the blue channel's coded rows, which end the file (after
        // the 46 bytes before the composite, its code and its count table).
        const int blueBytes = (whole.size() - 46 - 2 - 3 * 10 * 2) / 3;
        const QByteArray cut = whole.left(whole.size() - blueBytes / 2);
        const Loaded l = LoadComposite(cut);
        ASSERT_TRUE(l.ok) << l.error.toStdString();
        EXPECT_TRUE(Incomplete(l.meta));
        const std::vector<int> red = ChannelValues(l.plane, Zorpa::DataStorage::kChannelRed);
        EXPECT_EQ(red, ChannelValues(all.plane, Zorpa::DataStorage::kChannelRed));
        const std::vector<int> blue = ChannelValues(l.plane, Zorpa::DataStorage::kChannelBlue);
        const std::vector<int> blueWhole = ChannelValues(all.plane, Zorpa::DataStorage::kChannelBlue);
        ASSERT_EQ(blue.size(), blueWhole.size());
        EXPECT_EQ(std::vector<int>(blue.begin(), blue.begin() + 24 * 4),
                  std::vector<int>(blueWhole.begin(), blueWhole.begin() + 24 * 4));
        EXPECT_NE(blue, blueWhole);

        QTemporaryDir dir;
        const QString path = dir.filePath("cut.psd");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(cut);
        out.close();
        const QJsonObject theirs = PsdTools(path);
        ASSERT_FALSE(theirs.contains("failed")) << theirs.value("failed").toString().toStdString();
        EXPECT_TRUE(theirs.contains("error")) << "psd-tools reads the cut file";
    }
}

// psd-tools as the oracle over a sweep of cuts inside the composite: where
// it refuses the file, the load is refused or marked incomplete too.
TEST(PsdTruncation, CutsPsdToolsRefusesAreNeverReadWhole)
{
    const QByteArray whole = Build(FlatFile(1));
    QTemporaryDir dir;
    int compared = 0;
    for (int cut = whole.size() - 1; cut > whole.size() - 300 && cut > 100; cut -= 13) {
        SCOPED_TRACE(cut);
        const QString path = dir.filePath(QStringLiteral("cut%1.psd").arg(cut));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(whole.left(cut));
        out.close();
        const QJsonObject theirs = PsdTools(path);
        ASSERT_FALSE(theirs.contains("failed")) << theirs.value("failed").toString().toStdString();
        if (!theirs.contains("error"))
            continue;
        ++compared;
        const Loaded l = LoadComposite(whole.left(cut));
        EXPECT_TRUE(!l.ok || Incomplete(l.meta))
            << "read whole where psd-tools says: " << theirs.value("error").toString().toStdString();
    }
    EXPECT_GT(compared, 10);
}

// A layer channel whose block holds fewer rows than the layer has: the
// document keeps the rows that are there and says that the data is
// incomplete; the composite, which is whole, is read without the hint.
TEST(PsdTruncation, AShortLayerChannelMarksTheDocumentIncomplete)
{
    for (int compression : {0, 1, 3}) {
        SCOPED_TRACE(compression);
        File f = Layered();
        Channel& c = f.layers[1].channels[1]; // "Upper", red
        c.compression = compression;
        File whole = f;
        if (compression == 0) {
            c.custom = c.rows.left(9 * 3); // three of its seven rows
        } else if (compression == 1) {
            // The count table and three coded rows.
            Bytes t;
            QByteArray rows;
            for (int y = 0; y < 7; ++y) {
                const QByteArray coded = PackBits(c.rows.mid(9 * y, 9));
                t.u16(coded.size());
                if (y < 3)
                    rows += coded;
            }
            c.custom = t.b + rows;
        } else {
            // A zlib stream cut after its first bytes.
            QByteArray diff = c.rows;
            for (int y = 0; y < 7; ++y)
                for (int x = 8; x > 0; --x)
                    diff[9 * y + x] = char(uint8_t(diff[9 * y + x]) - uint8_t(diff[9 * y + x - 1]));
            c.custom = Deflate(diff).left(12);
        }
        const LoadedDoc d = LoadDocument(Build(f));
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_TRUE(Incomplete(d));
        const LoadedDoc w = LoadDocument(Build(whole));
        ASSERT_TRUE(w.ok) << w.error.toStdString();
        EXPECT_FALSE(Incomplete(w));
        const std::vector<Entry> layers = Flatten(*d.doc), wholeLayers = Flatten(*w.doc);
        ASSERT_EQ(layers.size(), 2u);
        ASSERT_EQ(wholeLayers.size(), 2u);
        // The lower layer is whole; the upper one keeps its first rows.
        const auto red = [](const Entry& e) {
            return ChannelValues(e.layer->PixelData(), Zorpa::DataStorage::kChannelRed);
        };
        EXPECT_EQ(red(layers[1]), red(wholeLayers[1]));
        const std::vector<int> upper = red(layers[0]), upperWhole = red(wholeLayers[0]);
        ASSERT_EQ(upper.size(), upperWhole.size());
        ASSERT_GE(upper.size(), 9u * 7u);
        // RLE rows are kept as far as they go; raw data too short for the
        // channel leaves it blank, as nothing of its size is made for it.
        if (compression == 1) {
            EXPECT_EQ(std::vector<int>(upper.begin(), upper.begin() + 27),
                      std::vector<int>(upperWhole.begin(), upperWhole.begin() + 27));
        }
        EXPECT_NE(upper, upperWhole);

        const Loaded l = LoadComposite(Build(f));
        ASSERT_TRUE(l.ok) << l.error.toStdString();
        EXPECT_FALSE(Incomplete(l.meta));
    }
}

// imgprobe, which decodes through the format manager as the window loads,
// says so too: a cut file it can read is written with a warning on standard
// error, one it refuses fails with the named part, a whole one is quiet.
TEST(PsdTruncation, ImgprobeWarnsOfACutFile)
{
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    ASSERT_TRUE(QFileInfo::exists(probe)) << "imgprobe is not built: " << probe.toStdString();
    const QByteArray whole = Build(FlatFile(1));
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int exitCode;
        const char* stderrHas; // empty: nothing on standard error
    };
    const Case cases[] = {
        {"whole", whole, 0, ""},
        {"cut inside the blue rows", whole.left(whole.size() - 20), 0,
         "is damaged: its data ends before the picture does"},
        {"cut inside the count table", whole.left(60), 1, "Damaged file! [Image data] the composite of 24 x 10 pixels"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("file.psd");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        for (const QString& target : {dir.filePath("out.pam"), QStringLiteral("/dev/null")}) {
            QProcess p;
            p.start(probe, {"decode", path, target});
            ASSERT_TRUE(p.waitForFinished(60000));
            const QString err = QString::fromUtf8(p.readAllStandardError());
            EXPECT_EQ(p.exitCode(), c.exitCode) << err.toStdString();
            if (*c.stderrHas) {
                EXPECT_TRUE(err.contains(QLatin1String(c.stderrHas))) << err.toStdString();
            } else {
                EXPECT_TRUE(err.isEmpty()) << err.toStdString();
            }
        }
    }
}
