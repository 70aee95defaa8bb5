// The gradient editor strip and its stop panel: adding stops in the band,
// dragging a stop off and back, the ends that never move, the popup and the
// panel's signals.
#include "cmm/Converter.h"
#include "document/analysis/GradientColor.h"
#include "gui/ColorPalette.h"
#include "gui/ColorSwatches.h"
#include "gui/GradientEdit.h"
#include "gui/GradientStopPanel.h"
#include "gui/GuiSettings.h"
#include "gui/PopupDialog.h"
#include "gui/RecentColors.h"
#include "gui/ZorpaSpinBox.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::GUI;
using Zorpa::DataStorage::ColorExchange;
using Zorpa::Document::GradientData;

namespace {

// Drives the gradient strip with synthetic mouse events and checks the gradient it holds, the
// signals it sends and the panel it opens for a stop. The fixture gives each test a fresh strip
// with two end stops, opaque black on the left and fully transparent (200, 100, 0) on the right,
// so a mix at any place can be worked out by hand. Tests turn positions into widget points with
// Band and drag with MoveTo. Signal spies are set up after the clicks that only prepare the strip,
// so those are not counted.
class GradientEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CMM::InstallProcessingFactory();
        GuiSettingsStore()->clear();
        edit.resize(212, 30);
        GradientData g;
        g.points[0].color = Document::GradientColor::FromQColor(QColor(0, 0, 0));
        g.points[0].opacity = 100;
        g.points[1].color = Document::GradientColor::FromQColor(QColor(200, 100, 0));
        g.points[1].opacity = 0;
        g.smooth = 100;
        edit.setGradient(g);
    }
    // Widget x of a position, in the band's row.
    QPoint Band(float p) const
    {
        // The band runs from x = r to width - 1 - r: at width 212, position 0 gives r and position
        // 1 gives 211 - r. The cast drops the fraction, so a stop can land just left of p; tests
        // allow a tolerance or read the position back.
        const int r = edit.radius();
        return QPoint(int(p * float(edit.width() - 1 - 2 * r)) + r, edit.height() - r - 3);
    }
    void MoveTo(const QPoint& at)
    {
        // Built by hand so that the event carries the left button as held, which makes it part of
        // a drag. sendEvent delivers it before returning, so expectations can follow at once.
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&edit, &move);
    }
    GradientEdit edit;
};

TEST_F(GradientEditTest, BandClicksAddStopsOnlyInside)
{
    QSignalSpy changed(&edit, &GradientEdit::dataChanged);
    // At most one pixel from the band's start, since 0.005 of 211 pixels is about 1. That close to
    // the end stop no stop is added, and the one signal counted below belongs to the second click.
    QTest::mouseClick(&edit, Qt::LeftButton, {}, Band(0.005f));
    EXPECT_EQ(edit.gradient().points.size(), 2u);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, Band(0.25f));
    ASSERT_EQ(edit.gradient().points.size(), 3u);
    EXPECT_EQ(changed.count(), 1);
    const GradientData::Point& added = edit.gradient().points[1];
    // The straight mix of its neighbours at its place, not the smoothed one.
    const float t = added.position;
    // Worked at t = 0.25: the colour is (50, 25, 0) and the opacity 75.
    const QColor c = added.color.ToQColor();
    EXPECT_NEAR(c.red(), 200 * t, 1.0);
    EXPECT_NEAR(c.green(), 100 * t, 1.0);
    EXPECT_EQ(added.opacity, int(100.0f * (1.0f - t)));
}

TEST_F(GradientEditTest, StopDraggedOffComesBackOnReturnAndReleaseReports)
{
    QTest::mouseClick(&edit, Qt::LeftButton, {}, Band(0.5f));
    ASSERT_EQ(edit.gradient().points.size(), 3u);
    // A copy, not a reference: the stop leaves the vector during the drag, and its colour and
    // opacity are compared after it returns.
    const GradientData::Point before = edit.gradient().points[1];
    QSignalSpy changed(&edit, &GradientEdit::dataChanged);
    QTest::mousePress(&edit, Qt::LeftButton, {}, edit.markerCentre(1));
    MoveTo(edit.markerCentre(1) + QPoint(0, 40)); // below the strip: taken off
    EXPECT_EQ(edit.gradient().points.size(), 2u);
    EXPECT_EQ(edit.currentStop(), -1);
    MoveTo(Band(0.3f)); // back: the same stop at the pointer
    ASSERT_EQ(edit.gradient().points.size(), 3u);
    EXPECT_NEAR(edit.gradient().points[1].position, 0.3f, 0.01f);
    EXPECT_TRUE(edit.gradient().points[1].color.IsEqual(before.color, false));
    EXPECT_EQ(edit.gradient().points[1].opacity, before.opacity);
    // The strip is 30 high, so 40 above the band's row is outside it at the top; leaving on that
    // side takes the stop off too.
    MoveTo(Band(0.3f) + QPoint(0, -40));
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, Band(0.3f) + QPoint(0, -40));
    EXPECT_EQ(edit.gradient().points.size(), 2u);
    // One signal for the whole gesture, although the stop went off, came back and went off again.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GradientEditTest, EndStopsNeverMove)
{
    QSignalSpy changed(&edit, &GradientEdit::dataChanged);
    QTest::mousePress(&edit, Qt::LeftButton, {}, edit.markerCentre(0));
    EXPECT_EQ(edit.hoverState(), GradientEdit::HitFirstStop);
    MoveTo(Band(0.5f));
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, Band(0.5f));
    EXPECT_EQ(edit.gradient().points[0].position, 0.0f);
    EXPECT_EQ(edit.gradient().points.size(), 2u);
    // A press and drag on an end stop is no edit, so the release has nothing to report.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GradientEditTest, RightClickOpensThePanelForThatStop)
{
    QTest::mouseClick(&edit, Qt::LeftButton, {}, Band(0.4f));
    QSignalSpy eyedropper(&edit, &GradientEdit::EyedropperEnabled);
    QTest::mouseClick(&edit, Qt::RightButton, {}, edit.markerCentre(1));
    ASSERT_EQ(eyedropper.count(), 1);
    EXPECT_TRUE(eyedropper[0][0].toBool());
    EXPECT_EQ(eyedropper[0][1].toInt(), 1);
    ASSERT_NE(edit.popup(), nullptr);
    EXPECT_TRUE(edit.popup()->isVisible());
    GradientContextUI* panel = edit.stopPanel();
    EXPECT_FALSE(panel->endStop);
    EXPECT_NEAR(panel->stop.position, edit.gradient().points[1].position, 1e-6);

    // A palette choice in progress changes the panel, not the strip; the
    // finished choice changes the strip and leads the recent colours.
    QSignalSpy changed(&edit, &GradientEdit::dataChanged);
    // Separates the two stages: colorSelected may only reach the panel's swatch, while
    // colorFinished must pass through ParamsChanged into the strip's dataChanged, once each.
    QSignalSpy params(panel, &GradientContextUI::ParamsChanged);
    const ColorExchange green = ColorExchange::FromQColor(QColor(0, 255, 0));
    emit panel->palette->colorSelected(green);
    EXPECT_EQ(params.count(), 0);
    EXPECT_TRUE(panel->swatch->color().IsEqual(green, true));
    emit panel->palette->colorFinished(green);
    EXPECT_EQ(params.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(edit.gradient().points[1].color.ToQColor(), QColor(0, 255, 0));
    EXPECT_TRUE(panel->recent->cells[0]->color().IsEqual(green, true));
    // Closing the popup sends the second eyedropper signal, with false, which pairs with the true
    // sent on opening.
    edit.popup()->reject();
    EXPECT_EQ(eyedropper.count(), 2);
    EXPECT_FALSE(eyedropper[1][0].toBool());
}

TEST_F(GradientEditTest, PanelChangesReachTheStripAndKeepTheStop)
{
    QTest::mouseClick(&edit, Qt::LeftButton, {}, Band(0.3f));
    QTest::mouseClick(&edit, Qt::LeftButton, {}, Band(0.6f));
    ASSERT_EQ(edit.gradient().points.size(), 4u);
    QTest::mouseClick(&edit, Qt::RightButton, {}, edit.markerCentre(1));
    GradientContextUI* panel = edit.stopPanel();
    // No colour: palette, swatch and sliders go disabled, and the strip
    // derives the stop's colour from its neighbours.
    panel->colorCheck->setChecked(false);
    EXPECT_FALSE(panel->palette->isEnabled());
    EXPECT_FALSE(panel->swatch->isEnabled());
    EXPECT_FALSE(edit.gradient().points[1].colorEnabled);
    // A position past the next stop re-sorts; the strip keeps editing it.
    panel->positionBox->setValue(80);
    emit panel->positionBox->valueChanged(80); // as a user edit announces it
    // The stops were at 0, 0.3, 0.6 and 1. Moving index 1 to 0.8 puts it behind 0.6, so it becomes
    // index 2; its disabled colour shows that it is the same stop.
    EXPECT_EQ(edit.currentStop(), 2);
    EXPECT_NEAR(edit.gradient().points[2].position, 0.8f, 1e-6);
    EXPECT_FALSE(edit.gradient().points[2].colorEnabled);
    edit.popup()->reject();
}

TEST_F(GradientEditTest, EndStopPanelShowsDisabledPositionOfHundred)
{
    QTest::mouseClick(&edit, Qt::RightButton, {}, edit.markerCentre(1));
    GradientContextUI* panel = edit.stopPanel();
    EXPECT_TRUE(panel->endStop);
    EXPECT_FALSE(panel->colorCheck->isEnabled());
    EXPECT_FALSE(panel->opacityCheck->isEnabled());
    EXPECT_TRUE(panel->colorCheck->property("FakeDisabled").isValid());
    // The last stop sits at position 1, shown as 100 percent.
    EXPECT_EQ(panel->positionBox->value(), 100);
    EXPECT_FALSE(panel->positionBox->isEnabled());
    edit.popup()->reject();
}

} // namespace
