// "Show Stroke" and the Glitch pen in the window: the mask is in view exactly
// while the button is checked, in the image view and in the navigator.
// Turning the pen on or painting checks the button; unchecking it hides the
// mask with the pen on, and the pen going off or the runs in between leave
// the user's choice as it is.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/DrawItem.h"
#include "dataview/tools/PenTool.h"
#include "editor/PluginUI.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

class GlitchStroke : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        ASSERT_TRUE(Loaded(Photo()));
        ASSERT_TRUE(w->SelectEffect("Glitch"));
        Settle(*w);
        pen = Find<QAbstractButton>("btnRedPen");
        show = Find<QAbstractButton>("btnShowStroke");
        ASSERT_TRUE(pen && show);
        ASSERT_TRUE(show->isVisible());
    }
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
    }
    void Click(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        Settle(*w);
    }
    void Paint()
    {
        auto* tool = dynamic_cast<Zorpa::DataView::PenTool*>(w->View()->GetTool());
        ASSERT_NE(tool, nullptr) << "the pen is off";
        emit tool->key_pressed(true, QPointF(30, 30));
        emit tool->mouse_moved(QPointF(30, 30), QPointF(90, 70));
        emit tool->key_pressed(false, QPointF(90, 70));
        Settle(*w);
    }
    // Whether the mask shows in each viewport that carries it.
    std::vector<bool> Shown() const
    {
        std::vector<bool> out;
        std::vector<Zorpa::GPU::FastViewport*> viewports{w->View()->GetPrimaryViewport()};
        if (auto* n = Find<Zorpa::DataView::Navigator>("mainNavigator"))
            viewports.push_back(n->GetViewport());
        for (auto* vp : viewports)
            if (auto* item = vp ? vp->FindItem(&w->Data().maskPyramid) : nullptr)
                out.push_back(item->IsVisible());
        return out;
    }
    void Expect(bool checked, const char* step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(show->isChecked(), checked);
        const std::vector<bool> shown = Shown();
        ASSERT_FALSE(shown.empty());
        for (bool s : shown)
            EXPECT_EQ(s, checked) << "the mask's display does not follow \"Show Stroke\"";
    }

    QAbstractButton* pen = nullptr;
    QAbstractButton* show = nullptr;
};

} // namespace

TEST_F(GlitchStroke, TheMaskShowsExactlyWhileShowStrokeIsChecked)
{
    Expect(false, "start");
    Click(pen);
    Expect(true, "pen on");
    Paint();
    Expect(true, "painted");
    Click(show);
    Expect(false, "unchecked with the pen on");
    Click(pen);
    ASSERT_FALSE(pen->isChecked());
    Expect(false, "pen off after unchecking");
    Click(show);
    Expect(true, "checked with the pen off");
    Click(show);
    Expect(false, "unchecked with the pen off");
    Click(pen);
    Expect(true, "pen on again");
    Click(show);
    Expect(false, "unchecked again");
    // A run with the pen on gives the pen back and keeps the mask hidden;
    // painting shows it.
    Click(Find<QAbstractButton>("btnRun"));
    EXPECT_TRUE(pen->isChecked()) << "the run kept the pen";
    Expect(false, "after a run with the pen on");
    Paint();
    Expect(true, "painted again");
}
