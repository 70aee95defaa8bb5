// The LUT table, its .cube and .3dl texts (the public sample corpus and the
// texts' rules), the interpolations against a double-precision lookup of the
// same table, and the LUT library's names.
#include "AdjustTestUtil.h"

#include "core/Locations.h"
#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "document/adjustments/LUT3D.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

using namespace Zorpa::Document;
using namespace AdjustTest;
using Record = Adjustment_LUT3D::sParams;

namespace {

QString Corpus(const QString& name) { return ZorpaTest::CorpusDir() + QStringLiteral("/luts/ocio/") + name; }

// The buffer is handed over unopened, so opening it is the reader's job. `error` may be left out
// where a test only cares whether the text is accepted.
bool ReadText(const QByteArray& text, Record& r, bool cube, QString* error = nullptr)
{
    QBuffer b;
    b.setData(text);
    return cube ? cLUT_1D3_3D::ReadCube(b, r, error) : cLUT_1D3_3D::Read3DL(b, r, error);
}

// A failed write comes back as an empty array, so a check that the text starts with or contains
// something fails along with it.
QByteArray WriteText(const Record& r, bool cube)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly | QIODevice::Text);
    const bool ok = cube ? cLUT_1D3_3D::WriteCube(b, r) : cLUT_1D3_3D::Write3DL(b, r);
    return ok ? b.data() : QByteArray();
}

// Sizes are asserted before the loops index both tables with one counter. An ASSERT in here
// returns only from this helper, so the caller still carries on with its own checks. Curves are
// compared only when `a` uses them, but grid nodes are compared whatever `has3D` says.
void ExpectSameTable(const cLUT_1D3_3D& a, const cLUT_1D3_3D& b, float tol)
{
    EXPECT_EQ(a.has1D, b.has1D);
    EXPECT_EQ(a.has3D, b.has3D);
    EXPECT_EQ(a.Grid3DSize(), b.Grid3DSize());
    // A .3dl text always carries a mesh: a table without a 1D part comes
    // back with an identity mesh that is not in use.
    for (int c = 0; c < 3 && a.has1D; ++c) {
        EXPECT_EQ(a.size1D, b.size1D);
        ASSERT_EQ(a.curves[c].size(), b.curves[c].size());
        for (size_t i = 0; i < a.curves[c].size(); ++i)
            ASSERT_NEAR(a.curves[c][i], b.curves[c][i], tol) << c << " " << i;
    }
    ASSERT_EQ(a.grid.nodes.size(), b.grid.nodes.size());
    for (size_t i = 0; i < a.grid.nodes.size(); ++i)
        ASSERT_NEAR(a.grid.nodes[i], b.grid.nodes[i], tol) << i;
}

TEST(LUTFilesTest, CorpusReadsWritesAndReadsBackEqual)
{
    const QStringList files = QDir(ZorpaTest::CorpusDir() + QStringLiteral("/luts/ocio"))
                                  .entryList({QStringLiteral("*.cube"), QStringLiteral("*.3dl")}, QDir::Files);
    // Without a lower bound on the count, an absent or empty corpus folder would give an empty
    // loop and a passing test.
    ASSERT_GE(files.size(), 7) << "the LUT corpus is missing";
    QTemporaryDir dir;
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        Record r;
        QString error;
        const bool ok = cLUT_1D3_3D::ReadFile(Corpus(f), r, &error);
        // The file name decides what is expected: texts prefixed `error_` must be refused with the
        // parser's message, and there is then no table to write back, hence the `continue`.
        if (f.startsWith(QLatin1String("error_"))) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(error.contains(QLatin1String("Error parsing file"))) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(ok) << error.toStdString();
        ASSERT_TRUE(r.table && r.table->HasData());
        const bool cube = f.endsWith(QLatin1String(".cube"));
        // The marker goes in front of the name so that the copy keeps its .cube or .3dl ending.
        const QString out = dir.filePath(QStringLiteral("copy_") + f);
        ASSERT_TRUE(cLUT_1D3_3D::SaveFile(out, r));
        Record back;
        ASSERT_TRUE(cLUT_1D3_3D::ReadFile(out, back, &error)) << error.toStdString();
        // .cube keeps 6 decimals; .3dl 12-bit nodes and a 10-bit mesh.
        ExpectSameTable(*r.table, *back.table, cube ? 1e-6f : 1.0f / 1023.0f + 1e-6f);
        EXPECT_EQ(r.table->applyMask, back.table->applyMask);
        EXPECT_EQ(r.title, back.title);
    }
}

TEST(LUTFilesTest, SizesAreCheckedBeforeAnythingIsAllocated)
{
    QElapsedTimer t;
    t.start();
    Record r;
    QString error;
    // 5000 is beyond the 256 points a grid may have. Taken at its word, this short text would ask
    // for 125,000,000,000 nodes of three floats each.
    EXPECT_FALSE(ReadText("LUT_3D_SIZE 5000\n0 0 0\n", r, true, &error));
    EXPECT_TRUE(error.contains(QLatin1String("LUT_3D_SIZE 5000"))) << error.toStdString();
    EXPECT_FALSE(ReadText("LUT_1D_SIZE 100000000\n0 0 0\n", r, true, &error));
    EXPECT_FALSE(ReadText("LUT_3D_SIZE -4\n0 0 0\n", r, true, &error));
    // Within the limits, a text too short for its announced rows fails
    // before the grid is made.
    EXPECT_FALSE(ReadText("LUT_3D_SIZE 200\n0 0 0\n", r, true, &error));
    EXPECT_TRUE(error.contains(QLatin1String("8000000 rows announced"))) << error.toStdString();
    // One record serves all the refused reads above, so the empty pointer here shows that none of
    // them left a half-made table behind.
    EXPECT_FALSE(r.table);
    // A truncated table names what is missing.
    EXPECT_FALSE(ReadText("LUT_3D_SIZE 3\n0 0 0\n1 1 1\n", r, true, &error));
    EXPECT_TRUE(error.contains(QLatin1String("truncated"))) << error.toStdString();
}

// Values no lookup can be made through are refused with their line: a grid
// or curve of one point, numbers beyond the float range, inf and nan, and
// input ranges that are empty or not finite. Once a six-line text of a
// one-point grid behind a curve holding 1e44 crashed every pixel lookup.
TEST(LUTFilesTest, ValuesNoLookupCanUseAreRefusedWithTheirLine)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"LUT_1D_SIZE 3\nLUT_3D_SIZE 1\n0 0 1\n0 1 0\n1 1e44 1\n0 1 1\n",
         "LUT_3D_SIZE 1 is out of range (2 to 256), line: 2"},
        {"LUT_1D_SIZE 1\n0 0 0\n", "LUT_1D_SIZE 1 is out of range (2 to 65536), line: 1"},
        {"LUT_1D_SIZE 3\n0 0 1\n0 1 0\n1 1e44 1\n", "line: 4 (1e+44 is no finite number)"},
        {"LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 inf\n0 1 1\n1 1 1\n",
         "line: 7 (inf is no finite number)"},
        {"# nan\nLUT_1D_SIZE 2\nnan 0 0\n1 1 1\n", "line: 3 (nan is no finite number)"},
        {"LUT_1D_SIZE 2\n0 0 0\n1 -1e300 1\n", "line: 3 (-1e+300 is no finite number)"},
        {"LUT_1D_SIZE 2\nLUT_1D_INPUT_RANGE 0.5 0.5\n0 0 0\n1 1 1\n",
         "line: 2 (an input range must be two different finite numbers)"},
        {"LUT_3D_SIZE 2\nLUT_3D_INPUT_RANGE 0 1e39\n", "line: 2 (an input range must be two different finite numbers)"},
        {"DOMAIN_MIN 0 0 inf\nLUT_3D_SIZE 2\n", "line: 1 (an input range must be two different finite numbers)"},
        {"TITLE \"t\"\nDOMAIN_MIN 0 0.5 0\nDOMAIN_MAX 1 0.5 1\nLUT_1D_SIZE 2\n0 0 0\n1 1 1\n",
         "line: 6 (DOMAIN_MIN and DOMAIN_MAX are equal)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Record r;
        r.name = QStringLiteral("kept.cube");
        QString error;
        EXPECT_FALSE(ReadText(c.text, r, true, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
        EXPECT_FALSE(r.table);
    }
    // A .3dl of one node is a grid of one point as well.
    Record r;
    QString error;
    // Three numbers on a line of their own are taken as a node and not as a mesh, which is why the
    // message speaks of a grid.
    EXPECT_FALSE(ReadText("0 512 1023\n", r, false, &error));
    EXPECT_TRUE(error.contains(QLatin1String("a grid of one node"))) << error.toStdString();
    // The smallest tables that can be interpolated still read.
    EXPECT_TRUE(ReadText("LUT_1D_SIZE 2\n0 0 0\n3.4e38 1 1\n", r, true, &error)) << error.toStdString();
    EXPECT_TRUE(ReadText("LUT_3D_SIZE 2\nDOMAIN_MIN -1 -1 -1\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n",
                         r, true, &error))
        << error.toStdString();
}

// A table built in memory (the LUT editor, a stored document) never reads
// through a node it does not have, whatever floats its curves and inputs
// give: a one-point grid behind a curve that reaches infinity included.
TEST(LUTTableTest, AnyFloatThroughATinyTableStaysInside)
{
    // Both parts are switched on, so the curves' output feeds the grid lookup: the NaN in red's
    // middle entry and the infinity at the end of green's curve become grid coordinates.
    cLUT_1D3_3D t;
    t.Set1DSize(3);
    t.curves[1][2] = std::numeric_limits<float>::infinity();
    t.curves[0][1] = std::numeric_limits<float>::quiet_NaN();
    t.has1D = true;
    t.Set3DSize(1);
    t.has3D = true;
    t.applyMask = 3;
    const float inf = std::numeric_limits<float>::infinity();
    for (const bool trilinear : {false, true})
        for (float x : {0.0f, 0.5f, 1.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
            // Blue runs against the other two, so one call meets both ends of the range: x = inf
            // gives -inf here, and NaN stays NaN.
            const float in[3] = {x, x, 1.0f - x};
            // The -1 cannot come out of a correct lookup, so an output that was never written
            // shows up in the check below.
            float out[3] = {-1, -1, -1};
            t.Apply(in, out, trilinear);
            for (float o : out)
                EXPECT_EQ(o, 0.0f) << x; // the one node of the identity grid
        }
    // A one-entry curve alone.
    cLUT_1D3_3D one;
    one.Set1DSize(1);
    one.curves[0][0] = 0.25f;
    one.has1D = true;
    // Mask 1 applies the 1D part alone. With a single entry there is no neighbour to interpolate
    // towards, so whatever comes in must give 0.25.
    one.applyMask = 1;
    for (float x : {inf, std::numeric_limits<float>::quiet_NaN(), 2.0f}) {
        const float in[3] = {x, x, x};
        float out[3];
        one.Apply(in, out, false);
        EXPECT_EQ(out[0], 0.25f) << x;
    }
}

TEST(LUTFilesTest, CubeRules)
{
    Record r;
    r.name = QStringLiteral("keep.cube");
    // The keyword is in lower case and the second row is split by commas; both must be accepted.
    // In memory the order is the reverse of the file's, with blue fastest: node (r, g, b) starts
    // at ((r * n + g) * n + b) * 3, so the file's second row, (1, 0, 0), lands at float 12.
    const QByteArray small = "# a look\nlut_3d_size 2\n0 0 0\n0.5,0,0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    ASSERT_TRUE(ReadText(small, r, true));
    EXPECT_EQ(r.name, QStringLiteral("keep.cube"));
    EXPECT_EQ(r.table->Grid3DSize(), 2);
    // Red varies fastest in the file: the second row is node (1, 0, 0).
    EXPECT_FLOAT_EQ(r.table->grid.nodes[size_t((1 * 2 + 0) * 2 + 0) * 3], 0.5f);
    EXPECT_EQ(r.table->kind, 3);
    // Only the `#` is taken off a comment; the blank after it is kept.
    EXPECT_EQ(r.comments, QStringList{QStringLiteral(" a look")});
    // Writing must turn the order round again. The 0.5 row therefore has to come out second,
    // directly before 0 1 0, and with six decimals.
    const QByteArray written = WriteText(r, true);
    EXPECT_TRUE(written.contains("LUT_3D_SIZE 2\n"));
    EXPECT_TRUE(written.contains("0.500000 0.000000 0.000000\n0.000000 1.000000 0.000000"));
    Record bad;
    EXPECT_FALSE(ReadText("LUT_3D_SIZE 2\n0.1 0.2\n", bad, true));
    EXPECT_FALSE(ReadText("0.1 0.2 0.3\n", bad, true)); // data before any size
    EXPECT_FALSE(ReadText("LUT_3D_SIZE 2\n0 0 0\nLUT_1D_SIZE 4\n", bad, true));

    Record t;
    // Nine rows follow a size that needs eight (2 x 2 x 2). The surplus row does not make the read
    // fail.
    ASSERT_TRUE(ReadText("TITLE \"My LUT\"\nDOMAIN_MIN 0 0 0\nDOMAIN_MAX 2 2 2\nLUT_3D_SIZE 2\n" +
                             QByteArray("0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n1 1 1\n"),
                         t, true));
    EXPECT_EQ(t.title, QStringLiteral("My LUT"));
    EXPECT_EQ(t.table->kind, 2);
    EXPECT_TRUE(t.table->hasRange3D);
    // The scale is the reciprocal of the domain's width: 1 / (2 - 0) = 0.5.
    EXPECT_FLOAT_EQ(t.table->scale3D[1], 0.5f);
    const QByteArray tw = WriteText(t, true);
    EXPECT_TRUE(tw.startsWith("TITLE \"My LUT\"\n"));
    EXPECT_TRUE(tw.contains("DOMAIN_MAX 2 2 2\n"));

    Record range;
    // A single pair of numbers sets the range of all three channels, so blue gets 1 / (2 - 0) =
    // 0.5 as well.
    ASSERT_TRUE(
        ReadText("LUT_3D_SIZE 2\nLUT_3D_INPUT_RANGE 0 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n",
                 range, true));
    EXPECT_TRUE(range.table->hasRange3D);
    EXPECT_FLOAT_EQ(range.table->scale3D[2], 0.5f);

    // Both parts with a TITLE: only the 1D part applies, and only it is
    // written.
    QByteArray both = "TITLE \"x\"\nLUT_1D_SIZE 2\nLUT_3D_SIZE 2\n0 0 0\n1 1 1\n";
    // The two rows already in the text belong to the curve, whose rows come first. These eight
    // fill the grid, and with fewer the text would be refused.
    for (int i = 0; i < 8; ++i)
        both += "0 0 0\n";
    Record b;
    ASSERT_TRUE(ReadText(both, b, true));
    EXPECT_EQ(b.table->applyMask, 1);
    EXPECT_FALSE(WriteText(b, true).contains("LUT_3D_SIZE"));

    Record comments;
    // A successful read does not promise a usable table: a text of comments alone gives one with
    // neither part, so the flags have to be looked at as well.
    ASSERT_TRUE(ReadText("# only\n# comments\n", comments, true));
    EXPECT_FALSE(comments.table->has1D || comments.table->has3D);
}

TEST(LUTFilesTest, ThreeDLRules)
{
    QByteArray text = "#Film look\n0 64 128 192 256 320 384 448 512 576 640 704 768 832 896 960 1023\n";
    // Red is the outer loop and blue the inner one: .3dl rows run with blue fastest, the opposite
    // of .cube.
    for (int r = 0; r < 2; ++r)
        for (int g = 0; g < 2; ++g)
            for (int b = 0; b < 2; ++b)
                text += QByteArray::number(r * 1500) + ' ' + QByteArray::number(g * 1500) + ' ' +
                        QByteArray::number(b * 1500) + '\n';
    Record r;
    ASSERT_TRUE(ReadText(text, r, false));
    // The first comment turns into the title and is taken out of the comment list, so it is not
    // kept twice.
    EXPECT_EQ(r.title, QStringLiteral("Film look"));
    EXPECT_TRUE(r.comments.isEmpty());
    // The mesh size is kept even though the curve is not in use. An exact identity would step by
    // 1023 / 16 = 63.94, so the 64 in the text is off by only 0.06 and counts as identity.
    EXPECT_EQ(r.table->size1D, 17);
    EXPECT_TRUE(r.table->has1D == false);                             // the mesh is the identity within a step
    // The node is not clamped to 1: 1500 / 1023 is about 1.466.
    EXPECT_NEAR(r.table->grid.nodes.back(), 1500.0f / 1023.0f, 1e-6); // 1500 reads as 10 bits
    EXPECT_TRUE(WriteText(r, false).startsWith("#Title: Film look\n"));

    Record bad;
    EXPECT_FALSE(ReadText("0 64 128 1023\n0 64 128 1023\n", bad, false)); // two meshes
    EXPECT_FALSE(ReadText("0 0 0\n100 100 100\n", bad, false));           // largest below 128
    EXPECT_FALSE(ReadText("0 0\n", bad, false));
    EXPECT_FALSE(ReadText("0 0 0\n1023 1023 1023\n500 500 500\n", bad, false)); // 3 nodes: no cube

    // 1D only: 256 mesh values scaled by 1023, then the eight identity nodes.
    Record one;
    one.table = std::make_shared<cLUT_1D3_3D>();
    one.table->Set1DSize(256);
    one.table->has1D = true;
    const QByteArray w = WriteText(one, false);
    // Entry i of the 256 is written as i * 1023 / 255, about 4.01 * i, which rounds to 0, 4, 8,
    // 12.
    EXPECT_TRUE(w.startsWith("0 4 8 12"));
    // Nodes are written on the 12-bit scale, where 1 becomes 4095, and again with blue fastest.
    EXPECT_TRUE(w.contains("\n0 0 0\n0 0 4095\n0 4095 0\n"));
}

TEST(LUTFilesTest, PresetBlockAndHeaderProperties)
{
    Record r;
    r.table = std::make_shared<cLUT_1D3_3D>();
    r.table->Set3DSize(2);
    r.table->has3D = true;
    r.title = QStringLiteral("  Looks   good ");
    r.copyright = QStringLiteral("Us");
    r.createdBy = QStringLiteral("Them");
    // Every fifth byte is a blank, the very first included. Unlike the title, whose blanks are
    // trimmed and squeezed, this data must come back byte for byte although it is broken over
    // several lines.
    for (int i = 0; i < 200; ++i)
        r.presetData.append(char(i % 5 == 0 ? ' ' : 'a' + i % 26));
    for (bool cube : {true, false}) {
        const QByteArray text = WriteText(r, cube);
        EXPECT_TRUE(text.contains("Lines = 3")) << cube;
        Record back;
        ASSERT_TRUE(ReadText(text, back, cube));
        EXPECT_EQ(back.presetData, r.presetData) << cube;
        EXPECT_EQ(back.title, QStringLiteral("Looks good"));
        EXPECT_EQ(back.copyright, QStringLiteral("Us"));
        EXPECT_EQ(back.createdBy, QStringLiteral("Them"));
    }
    QString v = QStringLiteral("unchanged");
    // Case and the blank after `#` do not matter, and the value's own blanks are squeezed. The two
    // refusals that follow, an empty value and a key that is not at the start, must leave `v` as
    // this call set it.
    EXPECT_TRUE(MatchLUTProperty(QStringLiteral("# title:  My   look"), QStringLiteral("Title"), v));
    EXPECT_EQ(v, QStringLiteral("My look"));
    EXPECT_FALSE(MatchLUTProperty(QStringLiteral("#Title:"), QStringLiteral("Title"), v));
    EXPECT_FALSE(MatchLUTProperty(QStringLiteral("# Subtitle: x"), QStringLiteral("Title"), v));
    EXPECT_EQ(v, QStringLiteral("My look"));
    // The depth is picked from the largest value, with room above each full scale for nodes beyond
    // 1: 511 still counts as 8 bits although 255 is their maximum. A negative maximum gives -1.
    EXPECT_EQ(LUTBitDepth(511), 8);
    EXPECT_EQ(LUTBitDepth(512), 10);
    EXPECT_EQ(LUTBitDepth(2048), 12);
    EXPECT_EQ(LUTBitDepth(8192), 16);
    EXPECT_EQ(LUTBitDepth(-1), -1);
}

TEST(LUTTableTest, IdentityAndOutOfRangeInputs)
{
    cLUT_1D3_3D t;
    EXPECT_EQ(t.kind, 1);
    EXPECT_EQ(t.applyMask, 3);
    float in[3] = {0.3f, 0.6f, 0.9f}, out[3];
    t.Apply(in, out, false);
    EXPECT_EQ(out[0], 0.3f); // an empty table changes nothing
    t.Set3DSize(17);
    // Float 5 is the blue of node (0, 0, 1), so its identity value is one step of sixteen, 1/16.
    t.grid.nodes[5] = 0.7f;
    t.Set3DSize(17); // the same size resets to the identity
    EXPECT_FLOAT_EQ(t.grid.nodes[5], 1.0f / 16.0f);
    t.has3D = true;
    // One input lies above the range, one below it, and one is no number at all. They must land on
    // 1, 0 and 0 in both interpolations.
    const float odd[3] = {1.5f, -0.2f, std::numeric_limits<float>::quiet_NaN()};
    for (bool tri : {false, true}) {
        t.Apply(odd, out, tri);
        EXPECT_FLOAT_EQ(out[0], 1.0f);
        EXPECT_FLOAT_EQ(out[1], 0.0f);
        EXPECT_FLOAT_EQ(out[2], 0.0f);
    }
    // Every 8-bit and 16-bit sample maps to itself through an identity grid.
    Adjustment_LUT3D a;
    // The adjustment gets a copy of the identity grid, which nothing done to `t` can change.
    a.params.table = std::make_shared<cLUT_1D3_3D>(t);
    for (bool tri : {false, true})
        for (int type : {-1, -2}) {
            a.params.trilinear = tri;
            const std::vector<double> px = TestColours(3, 400, type);
            PixelPlane p = MakePlane(Zorpa::DataStorage::kColorsRGB, type, 20, 20, px);
            RunInPlace(a, p);
            // The comparison has no tolerance: one sample off by a single level fails it.
            EXPECT_EQ(ReadUnit(p, 0x1C), px) << tri << " " << type;
        }
    // A 1D part alone maps 1.5 to its last entry.
    cLUT_1D3_3D one;
    one.Set1DSize(4);
    one.curves[0][3] = 0.8f;
    one.has1D = true;
    const float big[3] = {1.5f, 0, 0};
    one.Apply(big, out, false);
    EXPECT_FLOAT_EQ(out[0], 0.8f);
}

TEST(LUTTableTest, InterpolationsMatchADoublePrecisionLookup)
{
    // Real files rather than made-up grids, in both formats.
    for (const char* file : {"lustre_33x33x33.3dl", "discreet-3d-lut.3dl", "iridas_3d.cube"}) {
        Record r;
        ASSERT_TRUE(cLUT_1D3_3D::ReadFile(Corpus(QString::fromLatin1(file)), r)) << file;
        for (bool tri : {false, true}) {
            SCOPED_TRACE(testing::Message() << file << (tri ? " trilinear" : " tetrahedral"));
            Adjustment_LUT3D a;
            a.params = r;
            // Set after the record is copied over, since the copy brings its own `trilinear`
            // along.
            a.params.trilinear = tri;
            const std::vector<double> in = TestColours(3, 900, -1, 11);
            PixelPlane p = MakePlane(Zorpa::DataStorage::kColorsRGB, -1, 30, 30, in);
            RunInPlace(a, p);
            QJsonObject params;
            // The reference gets the file's path and not the parsed table, so a node misread or
            // put in the wrong order shows up here too, not only a wrong interpolation.
            params["file"] = Corpus(QString::fromLatin1(file));
            params["trilinear"] = tri;
            bool ok = false;
            const std::vector<double> want = Oracle(QStringLiteral("LUT3D"), params, -1, 2, 3, in, ok);
            ASSERT_TRUE(ok) << "the reference (python3 with numpy) did not run";
            const std::vector<double> got = ReadUnit(p, 0x1C);
            // Reporting stops after five bad samples. The tolerance is one 8-bit level, plus 1e-9
            // so that a difference of exactly one level does not fail through rounding.
            int bad = 0;
            for (size_t i = 0; i < got.size() && bad < 5; ++i)
                if (std::fabs(got[i] - want[i]) > 1.0 / 255.0 + 1e-9) {
                    ++bad;
                    ADD_FAILURE() << "sample " << i << " in " << in[i] << " got " << got[i] << " want " << want[i];
                }
        }
    }
}

TEST(LUTLibraryTest, NamesStayInsideTheLibrary)
{
    // Both kinds of slash are refused on every platform, as are a drive prefix, the bare dot names
    // and an empty name. A leading dot by itself is allowed, as the next list shows.
    for (const char* bad : {"../x.cube", "a/b.cube", "a\\b.cube", "..", ".", "/etc/x.cube", "C:x.cube", "", "./x"})
        EXPECT_FALSE(LUTCache::IsSafeName(QString::fromLatin1(bad))) << bad;
    for (const char* good : {"Film.cube", ".Film.cube", "my look 2.3dl"})
        EXPECT_TRUE(LUTCache::IsSafeName(QString::fromLatin1(good))) << good;
    Record r;
    r.name = QStringLiteral("../../outside.cube");
    // A name that is not allowed gives an empty path, and no attempt is made to repair it.
    EXPECT_TRUE(Adjustment_LUT3D::LUTFilePath(r).isEmpty());
    // The leading dot belongs to the name only and is dropped from the path. `Remove` refuses such
    // a name further down, although `IsSafeName` accepts it.
    r.name = QStringLiteral(".Film.cube");
    EXPECT_TRUE(Adjustment_LUT3D::LUTFilePath(r).endsWith(QLatin1String("LUTs/Film.cube")));

    LUTCache* cache = LUTCache::Instance();
    ASSERT_TRUE(cache);
    Record outside;
    outside.name = QStringLiteral("../../etc/passwd");
    EXPECT_FALSE(cache->Load(outside));
    EXPECT_FALSE(cache->Register(QStringLiteral("../evil.cube")));
    EXPECT_FALSE(cache->Remove(QStringLiteral(".Film.cube")));
    EXPECT_FALSE(cache->Remove(QStringLiteral("../victim.cube")));
    Record save;
    save.name = QStringLiteral("../escape.cube");
    // The table is complete, so only the name can be the reason for the refusal.
    save.table = std::make_shared<cLUT_1D3_3D>();
    save.table->Set3DSize(2);
    save.table->has3D = true;
    EXPECT_FALSE(cache->SaveToLibrary(save, false));

    // A user table: saved, loaded, refused twice, removed with its file.
    save.name = QStringLiteral("adjust-test.cube");
    ASSERT_TRUE(cache->SaveToLibrary(save, true));
    const QString path = Adjustment_LUT3D::LUTFilePath(save);
    EXPECT_TRUE(QFile::exists(path));
    // An existing name is not overwritten. The save above therefore needs `adjust-test.cube` to be
    // absent at the start, and the `Remove` below makes the name free for the next run.
    EXPECT_FALSE(cache->SaveToLibrary(save, true));
    Record load;
    // Only the name is filled in; `Load` has to supply the table.
    load.name = save.name;
    EXPECT_TRUE(cache->Load(load));
    EXPECT_EQ(load.table->Grid3DSize(), 2);
    // Removing a table must raise the count, so code that remembers the number can tell that the
    // library has changed.
    const int before = cache->ChangeCount();
    EXPECT_TRUE(cache->Remove(save.name));
    EXPECT_GT(cache->ChangeCount(), before);
    EXPECT_FALSE(QFile::exists(path));

    // A failed file is read once; an unknown name copies the source.
    Adjustment_LUT3D a;
    a.params.name = QStringLiteral("no-such-table.cube");
    const std::vector<double> in = TestColours(3, 100, -1);
    // The target starts at zero, so finding the input there afterwards proves that it was copied
    // and not merely left alone. 300 is 10 x 10 pixels of three channels.
    PixelPlane src = MakePlane(Zorpa::DataStorage::kColorsRGB, -1, 10, 10, in),
               dst = MakePlane(Zorpa::DataStorage::kColorsRGB, -1, 10, 10, std::vector<double>(300, 0));
    Zorpa::Document::RenderCache rc;
    a.Process(src, dst, Zorpa::DataStorage::UpdateRegion(0x1C, Zorpa::DataStorage::RectList(src.Bounds())), 0, nullptr,
              rc);
    EXPECT_EQ(ReadUnit(dst, 0x1C), in);
}

TEST(LUTLibraryTest, LoadingAnotherNameDropsTheOldTable)
{
    Adjustment_LUT3D a;
    a.params.name = QStringLiteral("one.cube");
    // The table belongs to `one.cube`. If it survived the change of name, the adjustment would go
    // on using the old table under the new name.
    a.params.table = std::make_shared<cLUT_1D3_3D>();
    a.params.table->Set3DSize(2);
    Zorpa::SettingsMap s;
    s.setValue(QStringLiteral("LUT3D/Name"), QStringLiteral("two.cube"));
    a.LoadParams(Zorpa::SettingsGroupRO(&s, QString()));
    EXPECT_EQ(a.params.name, QStringLiteral("two.cube"));
    EXPECT_FALSE(a.params.table);
}

} // namespace
