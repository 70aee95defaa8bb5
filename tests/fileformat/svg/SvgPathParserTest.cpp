// The path-data grammar (document/SvgPathData.h) against an independent
// double-precision reference (svg_path_reference.py beside this file): every
// command absolute and relative, implicit repeats, the smooth curves'
// reflections, arcs of every flag combination, rotated, too small and
// degenerate, the number syntax's corners and the rule that an error keeps
// what came before it. Our cubic pieces must lie within 0.01 px of the exact
// curves and the exact curves within 0.01 px of ours.
#include "document/SvgPathData.h"

#include "common/ToolRun.h"
#include "common/TestPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zorpa::Document;

namespace {

// Runs SVG path data through ParseSvgPathCommands and ParseSvgPathData and checks the delivered
// commands by geometry, by structure and by how much input was read. In the reference comparison,
// Parse feeds a byte string through this in-memory source and collects the commands, Sample
// flattens them into one polyline per subpath, and OneSided measures the gap to the script's
// polylines in each direction. The other tests look at the command list, the read counter or the
// resulting path directly. The source keeps its position and counter between calls, so each parse
// needs a new one.
class BytesSource : public SvgCharSource
{
public:
    explicit BytesSource(QByteArray d) : data(std::move(d)) {}
    bool GetChar(char& c) override
    {
        // Counted before the end test, so attempts to read past the end add to the total as well.
        ++reads;
        if (i >= data.size())
            return false;
        c = data[i++];
        return true;
    }
    // The character is ignored because the buffer still holds it. This is right only for the byte
    // just delivered: a failed GetChar leaves the position alone, so stepping back after one would
    // deliver the last byte a second time.
    void UngetChar(char) override { --i; }
    QByteArray data;
    int i = 0;
    int64_t reads = 0;
};

struct Parsed
{
    bool ok = false;
    std::vector<SvgPathCommand> commands;
};

// The callback stores commands as they arrive, before the verdict is known, so a failed parse
// still returns what was delivered up to the error. Returning true asks for the next command.
Parsed Parse(const QByteArray& d)
{
    Parsed p;
    BytesSource src(d);
    p.ok = ParseSvgPathCommands(src, [&p](const SvgPathCommand& c) {
        p.commands.push_back(c);
        return true;
    });
    return p;
}

using Polyline = std::vector<QPointF>;

// Our commands as dense polylines, one per subpath.
std::vector<Polyline> Sample(const std::vector<SvgPathCommand>& commands)
{
    std::vector<Polyline> out;
    QPointF cur;
    // Steps per segment. The samples must be dense enough that the chords between them add little
    // to the 0.01 tolerance.
    constexpr int n = 200;
    for (const SvgPathCommand& c : commands) {
        // A move opens a new polyline holding just its point, so a move with nothing after it
        // still counts as a subpath of one point.
        if (c.code == 'M') {
            out.push_back({c.points[0]});
            cur = c.points[0];
            continue;
        }
        // A drawing command with no move before it starts at the origin, the default of cur;
        // without this, back() would be called on an empty vector.
        if (out.empty())
            out.push_back({cur});
        Polyline& p = out.back();
        // Starts at 1 because the segment's start is already the last point of the polyline. At k
        // = n, t is 1 and u is 0, so a curve ends on its own end point and the end checks can use
        // a far tighter tolerance than the distances.
        for (int k = 1; k <= n; ++k) {
            const double t = double(k) / n, u = 1 - t;
            switch (c.code) {
            case 'L':
            // A close is drawn as a line because its one point is the start of the subpath, which
            // also makes the update of cur below right for it.
            case 'Z': p.push_back(cur + (c.points[0] - cur) * t); break;
            case 'Q': p.push_back(u * u * cur + 2 * u * t * c.points[0] + t * t * c.points[1]); break;
            case 'C':
                p.push_back(u * u * u * cur + 3 * u * u * t * c.points[0] + 3 * u * t * t * c.points[1] +
                            t * t * t * c.points[2]);
                break;
            default: ADD_FAILURE() << "unexpected command " << c.code; return out;
            }
        }
        // The last point of a command is its end point, so the count must be at least 1 here.
        cur = c.points[c.count - 1];
    }
    return out;
}

// Takes the nearest point over the segments, not just over the vertices, so the two polylines may
// be sampled at different places. An empty line gives infinity, which fails any tolerance.
double DistanceToPolyline(const QPointF& q, const Polyline& line)
{
    double best = std::numeric_limits<double>::infinity();
    // A single point has no segment; without this case the loop would not run and a lone move
    // would be infinitely far from its equal.
    if (line.size() == 1)
        return std::hypot(q.x() - line[0].x(), q.y() - line[0].y());
    for (size_t i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1], b = line[i];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double len2 = dx * dx + dy * dy;
        // Projects q onto the segment as a fraction of its length. Repeated points give a zero
        // length, and t = 0 then avoids dividing by zero.
        double t = len2 > 0 ? ((q.x() - a.x()) * dx + (q.y() - a.y()) * dy) / len2 : 0;
        // Keeps the projection on the segment. For a = (0, 0), b = (10, 0) and q = (13, 4), t
        // falls from 1.3 to 1 and the distance is 5, where the endless line would give 4.
        t = std::max(0.0, std::min(1.0, t));
        best = std::min(best, std::hypot(q.x() - a.x() - t * dx, q.y() - a.y() - t * dy));
    }
    return best;
}

// Largest distance from a vertex of one line to the other line. One direction is not enough: a
// curve that stops halfway lies wholly on the full one and scores 0, and only the reverse call
// shows the missing half.
double OneSided(const Polyline& from, const Polyline& to)
{
    double worst = 0;
    for (const QPointF& q : from)
        worst = std::max(worst, DistanceToPolyline(q, to));
    return worst;
}

struct Case
{
    const char* name;
    const char* data;
};

// The order matters, since the script's results are matched to these rows by index. Two rows
// traced: in "a25 25 0 1110 10" the flags are one digit each, so 1110 reads as 1, 1 and 10; in
// "M.5.5L-.5-.5l1e1-1E1" a second dot or a sign begins a new number, and the last line ends at
// (9.5, -10.5).
const Case kCases[] = {
    {"lines absolute", "M10 10 L90 10 L90 80 L10 80 Z"},
    {"lines relative", "m10 10 l80 0 l0 70 l-80 0 z"},
    {"horizontal and vertical", "M5 5 H50 V40 h-20 v-10 H5 Z"},
    {"implicit line after move", "M0 0 10 10 20 0 30 10"},
    {"implicit relative line after move", "m5 5 10 0 0 10 -10 0z"},
    {"implicit repeats of every kind",
     "M0 0 L1 1 2 2 H3 4 V5 6 C7 7 8 8 9 9 10 10 11 11 12 12 Q13 13 14 14 15 15 16 16"},
    {"cubic absolute and relative", "M10 90 C30 10 70 10 90 90 c10 -40 30 -40 40 0"},
    {"smooth cubic after cubic", "M10 50 C20 10 40 10 50 50 S80 90 90 50 s30 -40 40 0"},
    {"smooth cubic without a cubic before", "M10 50 L20 50 S40 10 50 50"},
    {"smooth cubic after a quadratic", "M10 50 Q20 10 30 50 S50 90 60 50"},
    {"quadratic and smooth chain", "M10 50 Q30 10 50 50 T90 50 T130 50 t40 0"},
    {"smooth quadratic without a quadratic before", "M10 50 L20 50 T40 10"},
    {"smooth quadratic after a cubic", "M10 50 C20 10 30 10 40 50 T60 50"},
    {"arc small sweep", "M10 50 A40 40 0 0 1 90 50"},
    {"arc small counter", "M10 50 A40 40 0 0 0 90 50"},
    {"arc large sweep", "M10 50 A40 30 0 1 1 70 50"},
    {"arc large counter", "M10 50 A40 30 0 1 0 70 50"},
    {"arc rotated ellipse", "M20 60 A50 20 30 0 1 90 30"},
    {"arc rotated large", "M20 60 A50 20 -60 1 0 90 30"},
    {"arc radii scaled up", "M0 0 A5 5 0 0 1 100 0"},
    {"arc radii scaled up rotated", "M0 0 A2 7 45 1 1 60 40"},
    {"arc relative", "M10 10 a20 20 0 0 1 40 0 a20 20 0 1 1 -40 0"},
    {"arc negative radii", "M10 50 A-40 -40 0 0 1 90 50"},
    {"arc half circle exact", "M0 0 A50 50 0 0 1 100 0"},
    {"arc almost full circle", "M50 0 A50 50 0 1 1 49.99 0"},
    {"arc zero radius is a line", "M10 10 A0 20 0 0 1 50 50"},
    {"arc equal end points is nothing", "M10 10 A20 20 0 0 1 10 10 L30 30"},
    {"arc compact flags", "M10 10 a25 25 0 1110 10"},
    {"arc compact flags and numbers", "M0 0A30 30 0 0 1 50 20a30 30 0 01-20 20"},
    {"arc implicit repeat", "M0 0 A10 10 0 0 1 20 0 10 10 0 0 1 40 0"},
    {"numbers without separators", "M.5.5L-.5-.5l1e1-1E1L+2,-3"},
    {"exponents", "M1e1 1E+1 L2.5e-1 -1e-1 l1.e1 .1e1"},
    {"commas and white space", "M 10 , 20\tL\n30,40 , 50 60\r\nz"},
    {"leading sign after number", "M10-20L30-40-50-60"},
    {"command after close starts at the subpath start", "M10 10 L50 10 L50 50 Z L80 80 l10 0"},
    {"move after close", "M10 10 L20 10 Z M40 40 L50 50 z m5 5 l5 0"},
    {"several subpaths", "M0 0 L10 0 M20 20 L30 20 M40 40 L50 40"},
    // The commands before the first error stay.
    {"error: no move first", "L10 10 L20 20"},
    {"error: missing argument", "M10 10 L20 20 L30"},
    {"error: unknown command", "M10 10 L20 20 X30 30 L40 40"},
    {"error: number after close", "M10 10 L20 10 Z 30 30"},
    {"error: bad flag", "M10 10 A20 20 0 2 1 50 50 L0 0"},
    {"error: lone sign", "M10 10 L - 5"},
    {"error: lone dot", "M10 10 L . 5"},
    {"error: exponent without digits", "M10 10 L1e 5"},
    {"empty data", ""},
    {"only white space", "   \n\t "},
};

} // namespace

TEST(SvgPathParser, MatchesDoublePrecisionReference)
{
    const QString script = ZorpaTest::SourceDir() + "/tests/fileformat/svg/svg_path_reference.py";
    QJsonArray input;
    for (const Case& c : kCases)
        input.append(QString::fromLatin1(c.data));
    ZorpaTest::ToolOptions options;
    options.input = QJsonDocument(input).toJson(QJsonDocument::Compact);
    // One run of the script handles the whole table, so Python starts once and not once per row.
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram("/usr/bin/python3", {script}, options);
    ASSERT_TRUE(run.ok()) << "reference script failed: " << run.err.toStdString();
    const QJsonArray results = QJsonDocument::fromJson(run.out).array();
    // Guards the indexing of kCases below, and catches a script that dropped or added a row.
    ASSERT_EQ(results.size(), int(std::size(kCases)));

    for (int i = 0; i < results.size(); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(std::string(c.name) + ": " + c.data);
        const QJsonObject ref = results[i].toObject();
        const Parsed ours = Parse(c.data);
        // The verdicts must agree for the malformed rows too; their subpaths are still compared
        // afterwards.
        EXPECT_EQ(ours.ok, ref["ok"].toBool());
        std::vector<Polyline> refPaths;
        for (const QJsonValue& sp : ref["subpaths"].toArray()) {
            Polyline line;
            for (const QJsonValue& p : sp.toArray())
                line.push_back(QPointF(p.toArray()[0].toDouble(), p.toArray()[1].toDouble()));
            refPaths.push_back(line);
        }
        // Checked before sampling, so that an infinite or NaN coordinate is reported as such and
        // not as a puzzling distance.
        for (const SvgPathCommand& cmd : ours.commands)
            for (int k = 0; k < cmd.count; ++k)
                ASSERT_TRUE(std::isfinite(cmd.points[k].x()) && std::isfinite(cmd.points[k].y()));
        const std::vector<Polyline> ourPaths = Sample(ours.commands);
        // Stops the test on a mismatch, because the loop below indexes both lists with the same s.
        ASSERT_EQ(ourPaths.size(), refPaths.size());
        for (size_t s = 0; s < refPaths.size(); ++s) {
            EXPECT_LE(OneSided(ourPaths[s], refPaths[s]), 0.01) << "subpath " << s << ": ours off the reference";
            EXPECT_LE(OneSided(refPaths[s], ourPaths[s]), 0.01) << "subpath " << s << ": reference off ours";
            // Subpaths start exactly where the reference's do.
            EXPECT_NEAR(ourPaths[s].front().x(), refPaths[s].front().x(), 1e-9);
            EXPECT_NEAR(ourPaths[s].front().y(), refPaths[s].front().y(), 1e-9);
        }
        // Data that draws nothing has no last point to take, so the end is compared only when
        // there is a subpath.
        if (!ourPaths.empty() && ref["ok"].toBool()) {
            EXPECT_NEAR(ourPaths.back().back().x(), ref["end"].toArray()[0].toDouble(), 1e-9);
            EXPECT_NEAR(ourPaths.back().back().y(), ref["end"].toArray()[1].toDouble(), 1e-9);
        }
    }
}

// The output holds only the five absolute letters with their point counts,
// and a close carries the start of the subpath it closes.
TEST(SvgPathParser, DeliversOnlyAbsoluteCommands)
{
    // Traced: (10, 10), then h to (15, 10), v to (15, 15), s to (17, 17), t to (20, 20), the arc
    // to (28, 20), the close back to (10, 10) and the last line to (11, 11).
    const Parsed p = Parse("m10 10 h5 v5 s1 1 2 2 t3 3 a4 4 0 0 1 8 0 z l1 1");
    ASSERT_TRUE(p.ok);
    for (const SvgPathCommand& c : p.commands) {
        switch (c.code) {
        case 'M':
        case 'L':
        case 'Z': EXPECT_EQ(c.count, 1); break;
        case 'C': EXPECT_EQ(c.count, 3); break;
        case 'Q': EXPECT_EQ(c.count, 2); break;
        default: ADD_FAILURE() << "letter " << c.code;
        }
    }
    // ... z l1 1: the close names (10, 10), then a move there is inserted.
    ASSERT_GE(p.commands.size(), 3u);
    const size_t n = p.commands.size();
    // Counted from the end, because the number of pieces the arc yields shifts the positions from
    // the front.
    EXPECT_EQ(p.commands[n - 3].code, 'Z');
    EXPECT_EQ(p.commands[n - 3].points[0], QPointF(10, 10));
    EXPECT_EQ(p.commands[n - 2].code, 'M');
    EXPECT_EQ(p.commands[n - 2].points[0], QPointF(10, 10));
    EXPECT_EQ(p.commands[n - 1].points[0], QPointF(11, 11));
}

// Arcs are split into pieces of at most a quarter turn, each handle
// 4/3 tan(piece / 4) of the radius: a half circle is two pieces; large radii
// take more pieces so that the curve stays within 0.005 units.
TEST(SvgPathParser, ArcPiecesAreAtMostAQuarterTurn)
{
    struct Row
    {
        const char* data;
        // Curve commands expected after the one move, hence the 1 added in the comparison. A
        // quarter turn drawn as one cubic strays by about 0.00027 of the radius: 0.0027 at radius
        // 10, so a half circle needs only 2 pieces, but 0.014 at radius 50, which is over 0.005
        // and makes it 3.
        size_t pieces;
    } rows[] = {
        {"M0 0 A10 10 0 0 1 20 0", 2},
        {"M0 0 A10 10 0 0 1 10 10", 1},
        {"M10 0 A10 10 0 1 1 9.99 0", 4},
        {"M0 0 A10 10 0 0 1 1 1", 1},
        {"M0 0 A50 50 0 0 1 100 0", 3},
        {"M0 0 A1000 1000 0 0 1 2000 0", 4},
        {"M0 0 A100000 100000 0 0 1 200000 0", 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.data);
        const Parsed p = Parse(r.data);
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.commands.size(), 1 + r.pieces);
    }
    // The quarter circle's handle is the published constant 0.5522847498.
    const Parsed q = Parse("M10 0 A10 10 0 0 1 0 10");
    ASSERT_EQ(q.commands.size(), 2u);
    // The arc is centred on the origin, so the handles are (10, 5.52) and (5.52, 10), and these
    // two coordinates are the handle length itself.
    EXPECT_NEAR(q.commands[1].points[0].y(), 5.522847498, 1e-8);
    EXPECT_NEAR(q.commands[1].points[1].x(), 5.522847498, 1e-8);
}

// Hostile numbers and tokens: the parse ends, consumes its input at most a
// few times over and never yields a point that is not finite.
TEST(SvgPathParser, HostileDataEndsWithFinitePoints)
{
    // The numbers sit at the limits of a double: 1e400 does not fit, the step from 1e308 to -1e308
    // overflows although both ends fit, and 1e-320 is below the normal range.
    const char* rows[] = {
        "M1e400 0 L0 0",
        "M0 0 L1e308 1e308 L-1e308 -1e308",
        "M0 0 A1e308 1e308 0 0 1 10 10",
        "M0 0 A1e-320 1e-320 0 1 1 10 10",
        "M0 0 A10 10 1e308 0 1 10 10",
        "M0 0 A10 1e-300 0 0 1 10 0",
        "M0 0 L nan nan",
        "M0 0 L inf 5",
        "M0 0 L # # # 5 5",
        "M0 0 L . . . . .",
        "M0 0 L ------ 5",
        "M0 0 L eeeeee",
        "M0 0 A 1 1 0 111111111",
        "M0 0 ,,,,,, L 5 5",
        "M 0 0 \x01\x02\x7f\xff L 1 1",
    };
    for (const char* r : rows) {
        SCOPED_TRACE(r);
        // Built here and not through Parse, because the read counter is needed afterwards.
        BytesSource src(r);
        std::vector<SvgPathCommand> out;
        // The verdict is left unchecked: these rows are about ending and finite output, not about
        // which of them count as valid.
        ParseSvgPathCommands(src, [&out](const SvgPathCommand& c) {
            out.push_back(c);
            return true;
        });
        // A bound proportional to the length catches a parser that rescans the rest after each bad
        // token. The 8 leaves room for attempts at the end of the data, which count as reads.
        EXPECT_LE(src.reads, 4 * int64_t(std::strlen(r)) + 8);
        for (const SvgPathCommand& c : out)
            for (int k = 0; k < c.count; ++k)
                EXPECT_TRUE(std::isfinite(c.points[k].x()) && std::isfinite(c.points[k].y())) << c.code;
    }
}

// The vector-path form keeps what came before an error and names where it
// was; over-long data is refused.
TEST(SvgPathParser, VectorPathKeepsCommandsBeforeAnError)
{
    Zorpa::DataStorage::VPath path;
    QString error;
    // The final Q has no arguments, so the parse fails after three complete commands; the bounds
    // reaching 30 below show that the last of them was kept.
    EXPECT_FALSE(ParseSvgPathData("M10 10 L20 20 L30 30 Q", path, &error));
    EXPECT_TRUE(error.contains("path data at")) << error.toStdString();
    EXPECT_FALSE(path.IsEmpty());
    const auto bounds = path.Bounds();
    EXPECT_DOUBLE_EQ(bounds.right, 30);
    EXPECT_DOUBLE_EQ(bounds.bottom, 30);

    Zorpa::DataStorage::VPath big;
    // Blanks alone, a million and one of them, hold no command that could be kept, so the path has
    // to stay empty.
    EXPECT_FALSE(ParseSvgPathData(QString(1000001, QLatin1Char(' ')), big, &error));
    EXPECT_TRUE(big.IsEmpty());
}
