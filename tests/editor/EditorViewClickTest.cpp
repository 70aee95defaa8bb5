// Clicks on the editor's image view: without a view tool a press shows the
// other picture and the release brings the first back; a tool on the view,
// no picture, a click beside the view or the divided view leave the
// Before/After choice alone.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/SettingsMap.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/EyeDropTool.h"
#include "editor/PluginUI.h"
#include "editor/PluginUIView.h"
#include "fileformat/FileSaveOptions.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

class ViewClickTest : public EditorWindowSaveTest
{
protected:
    void SetUp() override
    {
        EditorWindowSaveTest::SetUp();
        before = w->findChild<QAbstractButton*>("btnBefore");
        after = w->findChild<QAbstractButton*>("btnAfter");
    }
    QWidget* Surface() const
    {
        QWidget* g = w->View()->GetGPUWidget();
        return g ? g : w->View();
    }
    void Press(QWidget* target)
    {
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        Settle(*w);
    }
    void Release(QWidget* target)
    {
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        Settle(*w);
    }
    bool ShowsSource() const
    {
        const auto* vp = w->View()->GetActiveViewport();
        return vp && vp->GetBasePyramid() == &w->Data().sourcePyramid;
    }

    QAbstractButton* before = nullptr;
    QAbstractButton* after = nullptr;
};

} // namespace

TEST_F(ViewClickTest, HoldingTheButtonOnTheImageShowsTheSourceUntilRelease)
{
    ASSERT_TRUE(before && after);
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(w->ApplyPreset("More Blue"));
    w->runFilter();
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());
    w->setBefore(false);
    Settle(*w);
    ASSERT_FALSE(ShowsSource());

    Press(Surface());
    EXPECT_TRUE(before->isChecked());
    EXPECT_FALSE(after->isChecked());
    EXPECT_EQ(w->Data().viewMode, 1);
    EXPECT_TRUE(ShowsSource());

    Release(Surface());
    EXPECT_FALSE(before->isChecked());
    EXPECT_TRUE(after->isChecked());
    EXPECT_EQ(w->Data().viewMode, 2);
    EXPECT_FALSE(ShowsSource());

    // From "Before" a press shows the result.
    w->setBefore(true);
    Settle(*w);
    Press(Surface());
    EXPECT_TRUE(after->isChecked());
    Release(Surface());
    EXPECT_TRUE(before->isChecked());
}

TEST_F(ViewClickTest, ClicksThatDoNotSwitch)
{
    ASSERT_TRUE(before && after);
    // No picture: nothing to switch.
    const bool empty = before->isChecked();
    Press(Surface());
    EXPECT_EQ(before->isChecked(), empty);
    Release(Surface());
    EXPECT_EQ(before->isChecked(), empty);

    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    w->setBefore(false);
    Settle(*w);

    // A tool on the view takes the click.
    Zorpa::EyeDropTool tool;
    w->View()->SetTool(&tool);
    Press(Surface());
    Release(Surface());
    EXPECT_FALSE(before->isChecked());
    w->View()->SetTool(nullptr);

    // A click beside the view.
    Press(after);
    Release(after);
    EXPECT_FALSE(before->isChecked());

    // The divided view shows both pictures at once.
    w->ViewModes()->SetMode(PluginUIView::SideBySide);
    Settle(*w);
    Press(Surface());
    EXPECT_FALSE(before->isChecked());
    Release(Surface());
    w->ViewModes()->SetMode(PluginUIView::OneView);
    Settle(*w);

    // Back without a tool the same click switches.
    Press(Surface());
    EXPECT_TRUE(before->isChecked());
    Release(Surface());
    EXPECT_FALSE(before->isChecked());
}
