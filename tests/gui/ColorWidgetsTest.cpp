// The colour swatches, the shared colour set, the recent-colours row, the
// spectrum palette and the pure hue colours: signals and their counts, the
// stored form, and the spectrum against Python's colorsys.
#include "cmm/Converter.h"
#include "core/Settings.h"
#include "document/PureHueColor.h"
#include "gui/ColorPalette.h"
#include "gui/ColorSet.h"
#include "gui/ColorSwatches.h"
#include "gui/GuiImages.h"
#include "gui/GuiSettings.h"
#include "gui/RecentColors.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::GUI;
using Zorpa::DataStorage::ColorExchange;

namespace {

ColorExchange Rgb(int r, int g, int b) { return ColorExchange::FromQColor(QColor(r, g, b)); }

struct ColorFixture : public ::testing::Test
{
    // The settings store outlives a single test, so it is emptied here. Otherwise colours saved by
    // one test would be loaded by the next, and the checks for default colours would depend on the
    // test order.
    void SetUp() override
    {
        CMM::InstallProcessingFactory();
        GuiSettingsStore()->clear();
    }
};

int g_dialogs = 0;
// Takes the place of the colour dialog and answers at once. The slot is called by name, so the
// type in Q_ARG must be spelled as in the slot's signature, and the direct connection delivers the
// colour before the provider returns.
void CountingProvider(const ColorExchange&, QObject* receiver, const QString&)
{
    ++g_dialogs;
    QMetaObject::invokeMethod(receiver, "onColorSelected", Qt::DirectConnection,
                              Q_ARG(Zorpa::DataStorage::ColorExchange, Rgb(1, 2, 3)));
}

struct ClickCase
{
    const char* name;
    int clickMode;
    // Counted after the press and before the release, so a 1 means the swatch is selected by the
    // press itself.
    int selectedOnPress;
    int dialogsAfterClick;
    // A running total, as g_dialogs is not reset after the click. In click_opens it stays at 1, so
    // the double-click event adds no second dialog; in double_click_opens it goes from 0 to 1.
    int dialogsAfterDoubleClick; // after a double-click event alone
};

class SwatchClicks : public ::testing::TestWithParam<ClickCase>
{};

TEST_P(SwatchClicks, SelectAndOpenTheDialogByMode)
{
    const ClickCase c = GetParam();
    CMM::InstallProcessingFactory();
    // The provider is shared by all swatches, so it is swapped for this test and put back at the
    // end.
    ColorWidget::dialogProvider = &CountingProvider;
    g_dialogs = 0;
    ColorWidget w;
    w.resize(20, 20);
    w.clickMode = c.clickMode;
    w.setColor(Rgb(200, 10, 10));
    QSignalSpy selected(&w, &ColorWidget::colorSelected);
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(selected.count(), c.selectedOnPress);
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(5, 5));
    // Runs whatever the click has queued, so that a dialog opened through the event loop is
    // counted as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(g_dialogs, c.dialogsAfterClick);
    QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(g_dialogs, c.dialogsAfterDoubleClick);
    // Reached even when a check fails, because the checks above are EXPECT. An ASSERT would leave
    // the function early and keep CountingProvider installed for later tests.
    ColorWidget::dialogProvider = &ShowDefaultColorDialog;
}

INSTANTIATE_TEST_SUITE_P(Modes, SwatchClicks,
                         ::testing::Values(ClickCase{"click_opens", 0, 0, 1, 1},
                                           ClickCase{"double_click_opens", 1, 1, 0, 1},
                                           ClickCase{"never_opens", 2, 1, 0, 0}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(ColorFixture, RightClickEmptiesOnceAndDropRefills)
{
    ColorWidget w;
    w.resize(20, 20);
    w.id = 3;
    w.setColor(Rgb(10, 20, 30));
    QSignalSpy dropped(&w, &ColorWidget::colorDropped);
    QSignalSpy changed(&w, &ColorWidget::changed);
    QSignalSpy colorChanged(&w, &ColorWidget::colorChanged);
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(dropped.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    // The signal carries the id of the swatch, which tells a receiver with many swatches which one
    // changed.
    EXPECT_EQ(changed[0][0].toInt(), 3);
    EXPECT_TRUE(w.isEmpty());
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(5, 5)); // already empty
    EXPECT_EQ(dropped.count(), 1);
    // The same colour dropped again refills the emptied swatch.
    auto* carrier = new DataStorage::DragAndDropColorExchange(Rgb(10, 20, 30));
    // A drop goes to the widget its drag entered.
    QDragEnterEvent carrierEnter(QPoint(5, 5), Qt::CopyAction, carrier, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&w, &carrierEnter);
    EXPECT_TRUE(carrierEnter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, carrier, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&w, &drop);
    // The spy was attached before the right clicks, so a count of one also shows that emptying the
    // swatch emits no colorChanged.
    EXPECT_EQ(colorChanged.count(), 1);
    EXPECT_FALSE(w.isEmpty());
    // The events hold a bare pointer to the payload, so it must live until both have been
    // delivered and is then freed by the test.
    delete carrier;
    // A foreign payload that only claims the format changes nothing.
    QMimeData fake;
    fake.setData(DataStorage::DragAndDropColorExchange::kMimeType, QByteArray(40, '\xff'));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &fake, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&w, &enter);
    // The format name alone is enough for the drag to be accepted. The payload is judged at the
    // drop, where the count of colorChanged has to stay at one.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent fakeDrop(QPointF(5, 5), Qt::CopyAction, &fake, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&w, &fakeDrop);
    EXPECT_EQ(colorChanged.count(), 1);
}

TEST_F(ColorFixture, ColorButtonEmitsOnlyRealChanges)
{
    colorButton b;
    QSignalSpy spy(&b, &colorButton::valueChanged);
    b.setColor(QColor(10, 20, 30));
    b.setColor(QColor(10, 20, 30));
    EXPECT_EQ(spy.count(), 1);
    // Blocking silences the signal but not the change: the new colour is stored and read back
    // below.
    b.blockSignals(true);
    b.setColor(QColor(1, 1, 1));
    b.blockSignals(false);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(b.color(), QColor(1, 1, 1));
    b.setColor(int(0x00000000));
    EXPECT_EQ(b.color(), QColor(0, 0, 0, 255)); // no alpha option: opaque
    // With the option on, the same integer keeps the alpha from its top byte, 0 here, instead of
    // being made opaque.
    b.setOption(true);
    b.setColor(int(0x00000000));
    EXPECT_EQ(b.color().alpha(), 0);
    // The animation steps once per tick, six phases.
    b.setAnimate(true);
    // timeout is a private signal of QTimer, so it is invoked by name. No event loop runs here, so
    // no real tick is added. Seven steps over six phases, starting from 0, go 1, 2, 3, 4, 5, 0, 1.
    for (int i = 0; i < 7; ++i)
        QMetaObject::invokeMethod(b.animationTimer(), "timeout");
    EXPECT_EQ(b.animationPhase(), 1);
}

TEST_F(ColorFixture, ColorSetIsSharedAndSavesAfterChangesAndOnRelease)
{
    {
        // Both handles share ownership of one set. The end of this block drops them, which
        // releases the set and makes it save, so the Instance() call further down has to load its
        // colours from the settings.
        auto a = ColorSet::Instance();
        auto b = ColorSet::Instance();
        ASSERT_EQ(a, b);
        EXPECT_TRUE(a->foreground.IsEqual(Rgb(0, 0, 0)));
        EXPECT_TRUE(a->background.IsEqual(Rgb(255, 255, 255)));
        QSignalSpy changed(a.get(), &ColorSet::foregroundChanged);
        QSignalSpy installed(a.get(), &ColorSet::foregroundInstalled);
        a->setForegroundColor(Rgb(5, 6, 7));
        // Setting an equal colour through the other handle is no change but still counts as an
        // installation, hence one foregroundChanged and two foregroundInstalled.
        b->setForegroundColor(Rgb(5, 6, 7));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(installed.count(), 2);
        // A change is saved a moment later, without waiting for the release.
        EXPECT_TRUE(a->saveTimer()->isActive());
        EXPECT_EQ(a->saveTimer()->interval(), ColorSet::kSaveDelayMs);
        // Fires the delayed save by hand, so the stored value can be read without waiting for the
        // interval.
        QMetaObject::invokeMethod(a->saveTimer(), "timeout");
        const SettingsGroupRO stored = GuiSettingsGroup("Components/SharedColorSet");
        EXPECT_TRUE(ColorExchange::Load(stored, "ForegroundColor", Rgb(0, 0, 0)).IsEqual(Rgb(5, 6, 7)));

        QSignalSpy custom(a.get(), &ColorSet::customChanged);
        a->setCustomColor(4, Rgb(200, 100, 50));
        a->setCustomColor(4, Rgb(200, 100, 50));
        a->setCustomColor(7, ColorExchange::FromQColor(QColor(Qt::transparent))); // already empty
        a->setCustomColor(25, Rgb(1, 1, 1));
        // Only the first of the four calls counts: the second repeats the colour, the third
        // empties an empty slot, and index 25 lies past the last slot, 24, and is ignored.
        EXPECT_EQ(custom.count(), 1);
        // Planted directly, without a signal. Slot 9 is then filled and emptied, which brings the
        // count from 1 to 3, and the name must not be written for the slot left empty.
        a->customColors[9].name = "stale";
        a->setCustomColor(9, Rgb(9, 9, 9));
        a->setCustomColor(9, ColorExchange::FromQColor(QColor(Qt::transparent)));
        EXPECT_EQ(custom.count(), 3);
    }
    // Released: the settings hold "drawed" for every slot, colour and name only
    // for used ones.
    const SettingsGroupRO custom(GuiSettingsGroup("Components/SharedColorSet"), "customColors");
    // The stored keys count from 1 and the slots from 0, so slot 4 is found under "5/" and slot 9
    // under "10/".
    for (int n = 1; n <= 25; ++n)
        EXPECT_TRUE(custom.contains(QString("%1/drawed").arg(n))) << n;
    EXPECT_LT(custom.value("5/drawed").toInt(), 0); // opaque: top bit set
    EXPECT_TRUE(custom.contains("5/name"));
    EXPECT_FALSE(custom.contains("10/name"));
    auto again = ColorSet::Instance();
    EXPECT_TRUE(again->customColors[4].color.IsEqual(Rgb(200, 100, 50)));
    EXPECT_EQ(again->customColors[4].shown, QColor(200, 100, 50).rgba());
    EXPECT_EQ(again->customColors[9].shown, 0u);
    EXPECT_TRUE(again->foreground.IsEqual(Rgb(5, 6, 7)));
}

struct PushCase
{
    const char* name;
    std::vector<int> pushes; // grey levels pushed in order
    // An index into the row, not a grey level.
    int emptyCell;           // a cell emptied before the last push (-1 none)
    std::vector<int> want;   // grey levels of the filled cells, front first (-1 empty)
    int filled;
};

class RecentPushes : public ::testing::TestWithParam<PushCase>
{};

TEST_P(RecentPushes, KeepsNewestFirstWithoutRepeats)
{
    const PushCase c = GetParam();
    CMM::InstallProcessingFactory();
    RecentColors row;
    // Five cells, so the sixth push of full_row_drops_the_last finds no room and the oldest
    // colour, 1, falls out.
    row.SetCellCount(5);
    for (size_t i = 0; i < c.pushes.size(); ++i) {
        // In gap_is_filled the row reads 5, 4, 3, 2, 1 before the last push. Clearing cell 2
        // removes the 3, and pushing 9 shifts only 5 and 4 into the gap, so 2 and 1 keep their
        // places and nothing is lost.
        if (c.emptyCell >= 0 && i + 1 == c.pushes.size())
            row.cells[c.emptyCell]->clearColor();
        row.PushColor(Rgb(c.pushes[i], c.pushes[i], c.pushes[i]));
    }
    EXPECT_EQ(row.filled, c.filled);
    for (size_t i = 0; i < c.want.size(); ++i) {
        if (c.want[i] < 0) {
            EXPECT_TRUE(row.cells[int(i)]->isEmpty()) << i;
            continue;
        }
        EXPECT_TRUE(row.cells[int(i)]->color().IsEqual(Rgb(c.want[i], c.want[i], c.want[i]), true)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecentPushes,
    ::testing::Values(PushCase{"new_colours", {10, 20, 30}, -1, {30, 20, 10}, 3},
                      PushCase{"front_again_changes_nothing", {10, 20, 20}, -1, {20, 10}, 2},
                      PushCase{"further_right_moves_to_front", {10, 20, 30, 10}, -1, {10, 30, 20}, 3},
                      PushCase{"full_row_drops_the_last", {1, 2, 3, 4, 5, 6}, -1, {6, 5, 4, 3, 2}, 5},
                      PushCase{"gap_is_filled", {1, 2, 3, 4, 5, 9}, 2, {9, 5, 4, 2, 1}, 5}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST_F(ColorFixture, ShortRowSaveKeepsTheLongRowsColours)
{
    SettingsGroupRW root = GuiSettingsGroup(QString());
    RecentColors longRow;
    longRow.SetCellCount(14);
    for (int i = 1; i <= 10; ++i)
        longRow.PushColor(Rgb(i, i, i)); // front: 10, 9, ..., 1
    longRow.Save(root);
    RecentColors shortRow;
    // Too short for the ten stored colours: it loads 10, 9, 8, 7, 6 and never sees the rest.
    shortRow.SetCellCount(5);
    shortRow.Load(root);
    EXPECT_EQ(shortRow.filled, 5);
    shortRow.PushColor(Rgb(99, 99, 99));
    shortRow.PushColor(Rgb(3, 3, 3));
    EXPECT_TRUE(shortRow.modified);
    // The row now holds 3, 99, 10, 9, 8. Saving puts these in front and keeps the stored colours
    // that are not among them, in their old order: 7, 6, 5, 4, 2. The 3 is not repeated, and the 1
    // drops out because the stored count stays at ten.
    shortRow.Save(root);
    EXPECT_FALSE(shortRow.modified);
    RecentColors reread;
    reread.SetCellCount(14);
    reread.Load(root);
    ASSERT_EQ(reread.filled, 10);
    const int want[] = {3, 99, 10, 9, 8, 7, 6, 5, 4, 2};
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(reread.cells[i]->color().IsEqual(Rgb(want[i], want[i], want[i]), true)) << i;
    // A stored count beyond the row reads as many as fit.
    RecentColors three;
    three.SetCellCount(3);
    three.Load(root);
    EXPECT_EQ(three.filled, 3);
}

// Python's colorsys for the spectrum and the pure hues.
std::vector<int> Colorsys(const QString& script)
{
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script});
    // ASSERT needs a void function, so a failed run is only recorded here and the list comes back
    // short or empty. Callers must therefore assert its size before they index into it.
    EXPECT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    std::vector<int> out;
    for (const QByteArray& t : py.readAllStandardOutput().split(' '))
        if (!t.trimmed().isEmpty())
            out.push_back(t.trimmed().toInt());
    return out;
}

TEST(ColorPaletteTest, SpectrumMatchesColorsys)
{
    // The picture size of a palette of 189 by 53 pixels, less a frame of two pixels on each side.
    // Hue runs along the width, and brightness falls from 1 in the top row to 0 in the bottom row.
    const int w = 185, h = 49;
    const std::vector<int> want = Colorsys(QString("import colorsys\n"
                                                   "w,h=%1,%2\n"
                                                   "for y in range(h):\n"
                                                   "  for x in range(w):\n"
                                                   "    r,g,b=colorsys.hsv_to_rgb((x/(w-1))%%1.0,1.0,1.0-y/(h-1))\n"
                                                   "    print(round(r*255),round(g*255),round(b*255),end=' ')\n")
                                               .arg(w)
                                               .arg(h));
    ASSERT_EQ(want.size(), size_t(w * h * 3));
    // The largest difference of any channel is collected and checked once, so a shifted spectrum
    // gives one failure instead of thousands. One level is allowed for rounding.
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            QColor c;
            ASSERT_TRUE(ColorPalette::SpectrumColorAt(x, y, w, h, 0.0f, c));
            const size_t k = size_t(y * w + x) * 3;
            worst = std::max({worst, std::abs(c.red() - want[k]), std::abs(c.green() - want[k + 1]),
                              std::abs(c.blue() - want[k + 2])});
        }
    EXPECT_LE(worst, 1);
    QColor c;
    // The first column past the right edge and the first row above the top: points outside the
    // picture return false.
    EXPECT_FALSE(ColorPalette::SpectrumColorAt(w, 0, w, h, 0.0f, c));
    EXPECT_FALSE(ColorPalette::SpectrumColorAt(0, -1, w, h, 0.0f, c));
}

TEST(ColorPaletteTest, FrameClickEmitsOnlyTheFinish)
{
    const QCursor eyedropper = EyedropperCursor();
    EXPECT_FALSE(eyedropper.pixmap().isNull());
    EXPECT_EQ(eyedropper.hotSpot(), QPoint(2, 15));
    CMM::InstallProcessingFactory();
    ColorPalette palette;
    palette.resize(189, 53);
    QSignalSpy selected(&palette, &ColorPalette::colorSelected);
    QSignalSpy finished(&palette, &ColorPalette::colorFinished);
    QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(0, 1)); // on the frame
    EXPECT_EQ(selected.count(), 0);
    // A click on the frame picks no colour, yet it still ends the choice, so a receiver waiting
    // for colorFinished is served.
    EXPECT_EQ(finished.count(), 1);
    QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(2, 2)); // picture's top left: red
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].value<ColorExchange>().ToQColor(), QColor(255, 0, 0));
    palette.setEnabled(false);
    QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(selected.count(), 1);
    // The two clicks on the enabled palette make two; the click on the disabled one adds neither
    // signal.
    EXPECT_EQ(finished.count(), 2);
    // The grey picture keeps alpha and mixes 11:16:5.
    QImage colour, grey;
    ColorPalette::BuildPictures(colour, grey, 185, 49, 0.0f, nullptr);
    const QRgb p = colour.pixel(30, 10);
    // The weights add up to 32, so white stays 255. Pure red gives 255 * 11 / 32 = 87 in integer
    // division.
    EXPECT_EQ(qRed(grey.pixel(30, 10)), (qRed(p) * 11 + qGreen(p) * 16 + qBlue(p) * 5) / 32);
    // The first and the last column are both red, since hue 0 and hue 1 meet. The mask leaves the
    // alpha byte out of the comparison.
    EXPECT_EQ(colour.pixel(0, 0) & 0xFFFFFF, colour.pixel(184, 0) & 0xFFFFFF);
    EXPECT_EQ(colour.pixel(60, 48) & 0xFFFFFF, 0u);
}

TEST(PureHueColorTest, MatchesColorsysTruncated)
{
    // Steps of 3 from 0 to 720 give 241 hues. Channels are cut, not rounded: hue 3 has a green of
    // 12.75, which becomes 12. The added 1e-6 keeps a whole number that floating point left
    // slightly too small from losing a level. Hue 360 is taken just below the full circle, and
    // larger ones start again from 0.
    const std::vector<int> want =
        Colorsys("import colorsys\n"
                 "for h in range(0, 721, 3):\n"
                 "  hh = h % 360 if h > 360 else h\n"
                 "  r,g,b=colorsys.hsv_to_rgb((hh/360.0)%1.0 if hh < 360 else 0.999999999,1,1)\n"
                 "  print(int(r*255+1e-6),int(g*255+1e-6),int(b*255+1e-6),end=' ')\n");
    ASSERT_EQ(want.size(), size_t(241 * 3));
    for (int i = 0; i <= 240; ++i) {
        // The argument is in degrees and may exceed 360: 720 has to give the same red as 0.
        const QColor c = Document::PureHueColor(i * 3);
        const size_t k = size_t(i) * 3;
        EXPECT_NEAR(c.red(), want[k], 1) << i * 3;
        EXPECT_NEAR(c.green(), want[k + 1], 1) << i * 3;
        EXPECT_NEAR(c.blue(), want[k + 2], 1) << i * 3;
        EXPECT_EQ(c.alpha(), 255);
    }
}

} // namespace
