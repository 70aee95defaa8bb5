// Print mode and the panel below the image view: the framing effect's frame
// strip leaves the view while the print panel shows, the viewport takes its
// height and both come back when print mode ends; other effects keep a panel
// there.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/Settings.h"
#include "dataview/ImageWindow.h"
#include "dataview/ImageWindowLayout.h"
#include "dataview/gpu/GPUWidget.h"
#include "editor/PluginUI.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

class PrintPanelTest : public EditorWindowTest
{
protected:
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
    }
    // Bottom edge of the viewport in the image window.
    int ViewportBottom() const
    {
        QWidget* g = w->View()->GetGPUWidget();
        return g ? g->geometry().bottom() : -1;
    }
};

} // namespace

TEST_F(PrintPanelTest, FrameStripHidesInPrintModeAndComesBack)
{
    if (!w->SelectEffect("Vova Dodivud Udazez"))
        GTEST_SKIP() << "the framing effect is not built";
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    Settle(*w);
    QWidget* strip = w->View()->GetBottomWidget();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->isVisible());
    const int withStrip = ViewportBottom();

    w->my_PrintDlg_called();
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(w->View()->GetBottomWidget(), strip);
    EXPECT_GT(ViewportBottom(), withStrip);

    w->my_PrintDlg_closed();
    Settle(*w);
    EXPECT_FALSE(w->InPrintMode());
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(ViewportBottom(), withStrip);
}

TEST_F(PrintPanelTest, OtherEffectsKeepThePanelBelowTheView)
{
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    Settle(*w);
    QWidget panel;
    panel.setMinimumHeight(40);
    panel.setMaximumHeight(40);
    w->View()->GetLayout()->SetBottomWidget(&panel);
    Settle(*w);
    ASSERT_EQ(w->View()->GetBottomWidget(), &panel);
    w->my_PrintDlg_called();
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    EXPECT_TRUE(panel.isVisible());
    w->my_PrintDlg_closed();
    Settle(*w);
    EXPECT_TRUE(panel.isVisible());
    w->View()->GetLayout()->SetBottomWidget(nullptr);
}
