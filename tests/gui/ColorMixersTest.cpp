// The colour mixer widgets: value texts (defaults kept for missing and
// non-finite parts), range order, signals at release, the zero-sum scale
// drag, and the hue bars and wheel against Python's colorsys.
#include "gui/ColorMixers.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::GUI;

namespace {

// Tests the mixers in three ways: by writing and reading their semicolon-separated value texts, by
// simulated clicks and drags, and by comparing computed colours with Python's colorsys. A drag is
// a QTest press, a Move() with the left button held, and a release; Move() sends its event
// straight to the widget, so no real cursor is involved. Widgets are resized before any position
// is taken from them, and the matrix mixer tests that read its triangle call Layout() first.
// Signal spies count how often a change is announced.
void Move(QWidget* w, const QPoint& at)
{
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &move);
}

TEST(ColorShifterTest, DefaultsAndRangeOrder)
{
    ColorShifter s;
    EXPECT_EQ(s.valueText(), "0;0.35;0.45;0.55;0.65;0");
    QSignalSpy changed(&s, &ColorShifter::changed);
    // 0.44 is still left of the next border at 0.45, yet it is refused without a signal: the
    // borders need a gap as well as the right order. 0.30 leaves enough room.
    s.setLeftBorder(0.44f);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FLOAT_EQ(s.leftBorder(), 0.35f);
    s.setLeftBorder(0.30f);
    EXPECT_EQ(changed.count(), 1);
    // A wrapping range passes the order test.
    EXPECT_TRUE(ColorShifter::bordersInOrder(0.9f, 0.1f, 0.2f, 0.4f));
    // Measured from 0.9 around the circle, these borders lie at 0, 0.01, 0.3 and 0.5. They are in
    // order, but the first gap of 0.01 is too small; the range above starts with a gap of 0.2.
    EXPECT_FALSE(ColorShifter::bordersInOrder(0.9f, 0.91f, 0.2f, 0.4f));
}

struct TextCase
{
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    QString text;
    QString want;
};

class ShifterTexts : public ::testing::TestWithParam<TextCase>
{};

// Three kinds of bad part are told apart: a missing one and a nan or infinity leave the default,
// while text that is no number reads as 0. So "x" turns the second value into 0, not into its
// default 0.35.
TEST_P(ShifterTexts, MissingAndNonFinitePartsKeepDefaults)
{
    ColorShifter s;
    s.setValueText(GetParam().text);
    EXPECT_EQ(s.valueText(), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShifterTexts,
                         ::testing::Values(TextCase{"full", "1;0.1;0.2;0.3;0.4;0.25", "1;0.1;0.2;0.3;0.4;0.25"},
                                           TextCase{"short", "1;0.2", "1;0.2;0.45;0.55;0.65;0"},
                                           TextCase{"empty", "", "0;0.35;0.45;0.55;0.65;0"},
                                           TextCase{"non_finite", "0;nan;inf;0.5;-inf;0.1", "0;0.35;0.45;0.5;0.65;0.1"},
                                           TextCase{"not_numbers", "0;x;0.45;0.55;0.65;y", "0;0;0.45;0.55;0.65;0"}),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ColorMixerTexts, OtherMixersKeepDefaultsToo)
{
    GrayMixer g;
    g.setValueText("1;2;nan");
    EXPECT_EQ(g.valueText(), "1;2;0.5;0.5;0.5;0.5");
    HueSaturationWidget h;
    h.setValueText("0.25");
    EXPECT_EQ(h.valueText(), "0.25;0");
    // The hue falls back to the default 0, not to the 0.25 left by the call before: each text
    // starts again from the defaults.
    h.setValueText("inf;0.5");
    EXPECT_EQ(h.valueText(), "0;0.5");
    MatrixMixer m;
    m.setValueText("0.2;inf");
    EXPECT_EQ(m.valueText(), "0.2;0.5;0.5;0");
}

TEST(ColorShifterTest, DraggingAFullTurnInTheBarsKeepsTheShift)
{
    ColorShifter s;
    s.resize(300, s.sizeHint().height());
    QSignalSpy changed(&s, &ColorShifter::changed);
    const int y = s.referenceBar().center().y();
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(s.band().left() + 10, y));
    // Half the band's width is half a turn of hue, hence a shift of 0.5.
    Move(&s, QPoint(s.band().left() + 10 + (s.band().right() - s.band().left()) / 2, y));
    EXPECT_NEAR(s.hueDelta(), 0.5f, 0.01f);
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(s.band().left() + 10, y));
    // One signal for the whole press, move and release, however far the shift moved in between.
    EXPECT_EQ(changed.count(), 1);
    // A header click toggles all colours at once.
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(s.width() - 5, 1));
    EXPECT_TRUE(s.allColors());
    EXPECT_EQ(changed.count(), 2);
}

TEST(GrayMixerTest, InnerClickResetsAndSignalsOnlyAChange)
{
    GrayMixer g;
    g.resize(140, 120);
    QSignalSpy changed(&g, &GrayMixer::changed);
    const QPoint centre((g.width() - 1) / 2, (g.height() - 1) / 2);
    QTest::mouseClick(&g, Qt::LeftButton, {}, centre + QPoint(1, 1));
    EXPECT_EQ(changed.count(), 0); // all 0.5 already
    // setValues announces its own change, which is why the count is already 1 before the second
    // click.
    g.setValues({1, 1, 1, 1, 1, 1});
    EXPECT_EQ(changed.count(), 1);
    QTest::mouseClick(&g, Qt::LeftButton, {}, centre + QPoint(1, 1));
    EXPECT_EQ(changed.count(), 2);
    for (float v : g.values())
        EXPECT_FLOAT_EQ(v, 0.5f);
    // The slice just right of the +x axis above it is red (sector 0).
    EXPECT_EQ(g.sectorAt(centre + QPoint(40, -5)).first, 0);
    EXPECT_EQ(g.sectorAt(centre + QPoint(40, 5)).first, 5);
}

TEST(HueSaturationWidgetTest, CentreIsGreyOutsideIsFull)
{
    HueSaturationWidget h;
    h.resize(101, 101);
    QSignalSpy changed(&h, &HueSaturationWidget::changed);
    // The centre is at 50, so this click is 2 pixels off it, a share of about 0.04 of the radius.
    // That is within the inner tenth which the wheel test below also expects to be grey.
    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(52, 50));
    EXPECT_FLOAT_EQ(h.values().second, 0.0f);
    // At (100, 90) the distance from the centre is about 64, beyond the radius of about 50, so the
    // saturation is clamped to 1.
    QTest::mouseClick(&h, Qt::LeftButton, {}, QPoint(100, 50) + QPoint(0, 40));
    EXPECT_FLOAT_EQ(h.values().second, 1.0f);
    // The first click gave the values it already had (hue 0, saturation 0):
    // only the second changed anything.
    EXPECT_EQ(changed.count(), 1);
}

TEST(MatrixMixerTest, DefaultsGiveTotalOneAndAHalfAtTheCentroid)
{
    MatrixMixer m;
    m.resize(200, m.sizeHint().height());
    // The widget is never shown, so the layout is requested by hand before the corners are read.
    m.Layout();
    EXPECT_FLOAT_EQ(m.total(), 1.5f);
    // Three equal weights of 0.5 add up to 1.5 and pull equally on the corners, which puts the mix
    // point at their mean. The tolerances allow for whole-pixel corners.
    const QPointF c = (QPointF(m.apex()) + QPointF(m.baseLeft()) + QPointF(m.baseRight())) / 3.0;
    EXPECT_NEAR(m.mixPoint().x(), c.x(), 1.0);
    EXPECT_NEAR(m.mixPoint().y(), c.y(), 1.5);
}

TEST(MatrixMixerTest, ZeroSumScaleDragSplitsEvenly)
{
    MatrixMixer m;
    m.resize(200, m.sizeHint().height());
    m.setValueText("0;0;0;0");
    // Weights that are all 0 have no shares to keep, and scaling by their sum would divide by
    // zero. The new total is split instead: 1.2 / 3 = 0.4 each.
    m.ScaleWeights(1.2f);
    EXPECT_FLOAT_EQ(m.a(), 0.4f);
    EXPECT_FLOAT_EQ(m.b(), 0.4f);
    EXPECT_FLOAT_EQ(m.c(), 0.4f);
    m.setValueText("0.2;0.4;0.6;0");
    // The sum is 1.2, so a becomes 0.2 / 1.2 * 2 = 0.333 and c becomes 0.6 / 1.2 * 2 = 1.
    m.ScaleWeights(2.4f); // clamped to 2, the shares kept
    EXPECT_NEAR(m.a(), 2.0f / 6, 1e-6);
    EXPECT_NEAR(m.c(), 1.0f, 1e-6);
    // The total stops at 0.05 and does not reach 0.
    m.ScaleWeights(0.0f);
    EXPECT_NEAR(m.a() + m.b() + m.c(), 0.05f, 1e-6);
}

TEST(MatrixMixerTest, VertexDragDoublesTheTotalAndReleaseSignals)
{
    MatrixMixer m;
    m.resize(260, 90);
    m.setValueText("0.3;0.3;0.4;0");
    m.Layout();
    // Created after the text is set, so that only the drag is counted.
    QSignalSpy changed(&m, &MatrixMixer::changed);
    const QPoint left = m.baseLeft();
    const QPointF c = m.centroid();
    QTest::mousePress(&m, Qt::LeftButton, {}, left);
    // The total follows the corner's distance from the centroid: the weights start at a sum of 1,
    // and twice the distance makes it 2. The wide tolerance of 0.25 covers rounding to whole
    // pixels on a small triangle.
    const QPoint twice(int(std::lround(c.x() + 2 * (left.x() - c.x()))),
                       int(std::lround(c.y() + 2 * (left.y() - c.y()))));
    Move(&m, twice);
    EXPECT_NEAR(m.a() + m.b() + m.c(), 2.0f, 0.25f);
    QTest::mouseRelease(&m, Qt::LeftButton, {}, twice);
    EXPECT_EQ(changed.count(), 1);
}

std::vector<int> Colorsys(const QString& script)
{
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script});
    EXPECT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    std::vector<int> out;
    // The scripts end every print with a space, so the last piece is empty and has to be skipped.
    for (const QByteArray& t : py.readAllStandardOutput().split(' '))
        if (!t.trimmed().isEmpty())
            out.push_back(t.trimmed().toInt());
    return out;
}

TEST(ColorMixerOracle, ShifterBarsMatchColorsys)
{
    ColorShifter s;
    s.setValueText("0;0.2;0.3;0.6;0.8;0.25");
    const int w = 240;
    // The script's borders and shift repeat the value text above; change both together. The shift
    // rises from the left border, is full between the middle ones and falls to the right border.
    // At e = 0.25, f = 0.05 and g = 0.1 give m = 0.25 * 0.5 = 0.125, so the hue becomes 0.375.
    const std::vector<int> want = Colorsys(QString("import colorsys\n"
                                                   "w=%1\n"
                                                   "lb,lm,rm,rb,d=0.2,0.3,0.6,0.8,0.25\n"
                                                   "wr=lambda v: v-__import__('math').floor(v)\n"
                                                   "for i in range(w):\n"
                                                   "  e=i/w; f=wr(e-lb); g=wr(lm-lb); k=wr(rm-lb); l=wr(rb-lb); m=0\n"
                                                   "  if f<=l:\n"
                                                   "    m = d*(l-f)/(l-k) if f>k else (d*f/g if f<=g else d)\n"
                                                   "  r,gg,b=colorsys.hls_to_rgb(wr(e+m),0.5,1.0)\n"
                                                   "  print(round(r*255),round(gg*255),round(b*255),end=' ')\n")
                                               .arg(w));
    ASSERT_EQ(want.size(), size_t(w * 3));
    int worst = 0;
    for (int i = 0; i < w; ++i) {
        const QColor c = s.resultColor(i, w);
        worst = std::max({worst, std::abs(c.red() - want[size_t(i) * 3]), std::abs(c.green() - want[size_t(i) * 3 + 1]),
                          std::abs(c.blue() - want[size_t(i) * 3 + 2])});
    }
    EXPECT_LE(worst, 1);
}

TEST(ColorMixerOracle, WheelMatchesColorsys)
{
    const int n = 61;
    const QImage wheel = HueSaturationWidget::Wheel(n);
    // With n = 61, f is 30.5, and truncation towards zero makes columns 30 and 31 both offset 0.
    // Saturation is 0 in the inner tenth and then rises to 1 at the rim: r = 15 gives (0.492 -
    // 0.1) / 0.9 = 0.435. Pixels outside the circle are marked with -1.
    const std::vector<int> want = Colorsys(QString("import colorsys, math\n"
                                                   "n=%1; f=n/2\n"
                                                   "for i in range(n):\n"
                                                   "  for j in range(n):\n"
                                                   "    gx=math.trunc(j-f); gy=math.trunc(i-f); r=math.hypot(gx,gy)\n"
                                                   "    if r>f: print(-1,-1,-1,end=' '); continue\n"
                                                   "    q=0 if r/f<0.1 else (r/f-0.1)/0.9\n"
                                                   "    h=math.atan2(gy,gx)/(2*math.pi)\n"
                                                   "    h=h+1 if h<0 else h\n"
                                                   "    R,G,B=colorsys.hls_to_rgb(h,0.5,min(q,1.0))\n"
                                                   "    print(round(R*255),round(G*255),round(B*255),end=' ')\n")
                                               .arg(n));
    ASSERT_EQ(want.size(), size_t(n * n * 3));
    int worst = 0, outside = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const size_t k = size_t(i * n + j) * 3;
            // pixel() takes the column first, while the script prints row by row.
            const QRgb p = wheel.pixel(j, i);
            if (want[k] < 0) {
                // Outside the circle there is no colour to compare; the pixel only has to be fully
                // transparent.
                outside += qAlpha(p) != 0;
                continue;
            }
            worst = std::max({worst, std::abs(qRed(p) - want[k]), std::abs(qGreen(p) - want[k + 1]),
                              std::abs(qBlue(p) - want[k + 2])});
        }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(outside, 0);
}

} // namespace
