// Clicks on the editor's image view: without a view tool a press shows the
// other picture and the release brings the first back; a tool on the view,
// no picture, a click beside the view or the divided view leave the
// Before/After choice alone. A double click on the empty view or navigator
// shows the open dialog.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/SettingsMap.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/EyeDropTool.h"
#include "editor/PluginUI.h"
#include "editor/PluginUIView.h"
#include "dataview/Navigator.h"
#include "fileformat/FileFormatManager.h"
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

namespace {

// Counts the open dialogs and answers each with the next path of a queue
// (nothing chosen when it is empty).
class OpenDialogs : public Zorpa::Document::FileFormat::FileDialogProvider
{
public:
    int opens = 0;
    QStringList answers;
    QStringList RunOpenDialog(QWidget*, Zorpa::Document::FileFormat::FileFormatManager*, const QString&, bool,
                              const QString&) override
    {
        ++opens;
        return answers.isEmpty() ? QStringList() : QStringList{answers.takeFirst()};
    }
    Zorpa::Document::FileFormat::SaveOptionsPtr RunSaveDialog(QWidget*, Zorpa::Document::FileFormat::FileFormatManager*,
                                                              Zorpa::Document::FileFormat::FileFormatBase*,
                                                              const QString&, const QString&,
                                                              const Zorpa::DataStorage::PixelPlane&,
                                                              const Zorpa::Document::MetaData::ptr_t&, const QString&,
                                                              bool) override
    {
        return {};
    }
};

using Zorpa::Document::FileFormat::FileFormatManager;

class ViewDoubleClickTest : public EditorWindowTest
{
protected:
    void BeforeWindow() override { FileFormatManager::SetFileDialogProvider(&dialogs); }
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        FileFormatManager::SetFileDialogProvider(nullptr);
    }
    // The widget that takes the mouse in the view and in the navigator.
    QWidget* ViewSurface() const
    {
        QWidget* g = w->View()->GetGPUWidget();
        return g ? g : w->View();
    }
    QWidget* NavigatorSurface() const
    {
        auto* nav = w->findChild<Zorpa::DataView::Navigator*>("mainNavigator");
        if (!nav)
            return nullptr;
        QWidget* g = nav->GetGPUWidget();
        return g ? g : nav;
    }
    // The events of a double click as the window system delivers them: the
    // second press comes as the double click, and each press has its release
    // (QTest::mouseDClick sends the double click alone, which leaves the
    // application thinking the button is held).
    void DoubleClick(QWidget* target, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = target->rect().center();
        QTest::mousePress(target, button, Qt::NoModifier, at);
        QTest::mouseRelease(target, button, Qt::NoModifier, at);
        QTest::mouseDClick(target, button, Qt::NoModifier, at);
        QTest::mouseRelease(target, button, Qt::NoModifier, at);
        Settle(*w);
    }
    bool HasSource() const { return !w->Data().sourcePyramid.Size().isEmpty(); }

    OpenDialogs dialogs;
};

} // namespace

// A double click on the empty view or navigator shows the open dialog and
// opens the chosen picture; with a picture it only switches Before/After.
TEST_F(ViewDoubleClickTest, OnTheEmptyViewOrNavigatorOpensAPicture)
{
    for (const char* where : {"view", "navigator"}) {
        SCOPED_TRACE(where);
        // A window of its own: it has no picture yet.
        w.reset();
        OpenWindow();
        dialogs.opens = 0;
        ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
        QWidget* target = std::string(where) == "view" ? ViewSurface() : NavigatorSurface();
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible());
        ASSERT_FALSE(HasSource());
        // A right double click opens nothing; a cancelled dialog loads nothing.
        DoubleClick(target, Qt::RightButton);
        EXPECT_EQ(dialogs.opens, 0);
        DoubleClick(target);
        EXPECT_EQ(dialogs.opens, 1) << "one open dialog for one double click";
        EXPECT_FALSE(HasSource());

        dialogs.answers = QStringList{Photo()};
        DoubleClick(target);
        EXPECT_EQ(dialogs.opens, 2);
        ASSERT_TRUE(HasSource()) << "the chosen picture is the new source";
        EXPECT_EQ(w->Data().fileName_.toStdString(), Photo().toStdString());

        // With a picture a double click asks for none.
        DoubleClick(target);
        EXPECT_EQ(dialogs.opens, 2);
    }
    // Beside the view nothing opens.
    w.reset();
    OpenWindow();
    dialogs.opens = 0;
    DoubleClick(w->findChild<QWidget*>("btnAfter"));
    DoubleClick(w->findChild<QWidget*>("paramsWidget"));
    EXPECT_EQ(dialogs.opens, 0);
}
