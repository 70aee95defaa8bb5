// The editor window's panels and texture references across a restart: the
// top panel's lock and roll state, the navigator box, the Preferences' lock
// on the running window, and the picture each texture effect had, read from
// the settings at start and written back at close.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/Settings.h"
#include "editor/OptionsUI.h"
#include "editor/PluginUI.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "gui/EffectPickers.h"
#include "gui/Rollup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Zorpa::GUI::RollupBar;
using Zorpa::GUI::RollupBox;
using Zorpa::GUI::TexturePrew;

// Runs fn on the next modal dialog once it is open.
void OnModal(std::function<void(QWidget*)> fn)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            fn(m);
        }
    });
    timer->start();
}

// Each case opens and closes the window itself.
class PanelStateTest : public EditorWindowTest
{
protected:
    PanelStateTest() : EditorWindowTest(QSize(1000, 700), false) {}
    // The reference of the picture that the effect of that type holds.
    static std::string EffectUrl(int type, const QString& name)
    {
        filterBase* e = FindFilterDescriptor(type) ? FindFilterDescriptor(type)->effect : nullptr;
        if (!e)
            return "(no effect)";
        QStringList names;
        QVariantList values;
        e->GetParams(names, values);
        const int i = names.indexOf(name);
        return i < 0 ? "(no parameter)" : values[i].value<QImage>().text("Url").toStdString();
    }
    void SetLockInPreferences(bool lock)
    {
        OnModal([lock](QWidget* m) {
            auto* d = qobject_cast<OptionsUI*>(m);
            ASSERT_NE(d, nullptr);
            d->lockTopPanel->setChecked(lock);
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == "OK")
                    b->click();
        });
        w->showOption();
        Settle(*w);
    }
};

} // namespace

TEST(RollupBarLock, ALockedBarStaysOpenAndUnlockingGivesItsButtonBack)
{
    QWidget window;
    auto* content = new QWidget;
    auto* bar = new RollupBar(&window, RollupBar::Top, content);
    window.show();
    bar->setExpanded(false);
    ASSERT_FALSE(bar->isExpanded());
    // Locking a folded bar opens it; nothing folds it while locked.
    bar->SetUnlocked(false);
    EXPECT_FALSE(bar->IsUnlocked());
    EXPECT_TRUE(bar->isExpanded());
    EXPECT_TRUE(bar->arrowButton()->isHidden());
    bar->setExpanded(false);
    EXPECT_TRUE(bar->isExpanded());
    bar->arrowButton()->click();
    EXPECT_TRUE(bar->isExpanded());
    EXPECT_FALSE(content->isHidden());
    bar->showPopup();
    EXPECT_FALSE(bar->popupWindow()->isVisible());
    // Unlocked, the arrow folds it again.
    bar->SetUnlocked(true);
    EXPECT_FALSE(bar->arrowButton()->isHidden());
    bar->arrowButton()->click();
    EXPECT_FALSE(bar->isExpanded());
    EXPECT_TRUE(content->isHidden());
}

TEST_F(PanelStateTest, TopPanelFollowsTheLockAndTheStoredRollState)
{
    const struct
    {
        bool lock, stored, expanded;
    } cases[] = {
        {true, false, true}, // locked: open whatever was stored
        {true, true, true},
        {false, false, false},
        {false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lock " << c.lock << " stored " << c.stored);
        EditorSettingsRoot().remove(QString());
        EditorSettingsRoot().setValue("Topbar/LockPanel", c.lock);
        EditorSettingsRoot().setValue("Topbar/isExpanded", c.stored);
        OpenWindow();
        auto* bar = Find<RollupBar>("topRollup");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->contentWidget(), Find("serviceTopPanel"));
        EXPECT_EQ(bar->barArea(), int(RollupBar::Top));
        EXPECT_EQ(bar->IsUnlocked(), !c.lock);
        EXPECT_EQ(bar->isExpanded(), c.expanded);
        EXPECT_EQ(Find("serviceTopPanel")->isVisibleTo(w.get()), c.expanded);
        // The fold button shows only on an open, unlocked panel.
        EXPECT_EQ(Find("btnTopbarMini")->isVisibleTo(w.get()), !c.lock && c.expanded);
        w.reset();
        EXPECT_EQ(EditorSettingsRoot().value("Topbar/isExpanded").toBool(), c.expanded);
    }
}

TEST_F(PanelStateTest, AFoldedTopPanelComesBackFoldedAndTheArrowOpensIt)
{
    EditorSettingsRoot().setValue("Topbar/LockPanel", false);
    OpenWindow();
    auto* bar = Find<RollupBar>("topRollup");
    ASSERT_TRUE(bar && bar->isExpanded());
    Find<QAbstractButton>("btnTopbarMini")->click();
    EXPECT_FALSE(bar->isExpanded());
    EXPECT_FALSE(Find("serviceTopPanel")->isVisibleTo(w.get()));
    w.reset();
    EXPECT_FALSE(EditorSettingsRoot().value("Topbar/isExpanded", true).toBool());

    OpenWindow();
    bar = Find<RollupBar>("topRollup");
    EXPECT_FALSE(bar->isExpanded());
    EXPECT_TRUE(bar->arrowButton()->isVisibleTo(w.get()));
    bar->arrowButton()->click();
    EXPECT_TRUE(bar->isExpanded());
    EXPECT_TRUE(Find("serviceTopPanel")->isVisibleTo(w.get()));
}

TEST_F(PanelStateTest, ThePreferencesLockLocksAndUnlocksTheRunningPanel)
{
    EditorSettingsRoot().setValue("Topbar/LockPanel", false);
    EditorSettingsRoot().setValue("Topbar/isExpanded", false);
    OpenWindow();
    auto* bar = Find<RollupBar>("topRollup");
    ASSERT_TRUE(bar && !bar->isExpanded());

    // Locking opens the folded panel and keeps it open.
    SetLockInPreferences(true);
    EXPECT_TRUE(EditorSettingsRoot().value("Topbar/LockPanel").toBool());
    EXPECT_FALSE(bar->IsUnlocked());
    EXPECT_TRUE(bar->isExpanded());
    EXPECT_FALSE(Find("btnTopbarMini")->isVisibleTo(w.get()));
    Find<QAbstractButton>("btnTopbarMini")->click();
    bar->setExpanded(false);
    EXPECT_TRUE(bar->isExpanded());

    // Unlocking lets it fold again.
    SetLockInPreferences(false);
    EXPECT_TRUE(bar->IsUnlocked());
    EXPECT_TRUE(Find("btnTopbarMini")->isVisibleTo(w.get()));
    Find<QAbstractButton>("btnTopbarMini")->click();
    EXPECT_FALSE(bar->isExpanded());
}

TEST_F(PanelStateTest, NavigatorBoxIsRestoredAndWritten)
{
    EditorSettingsRoot().setValue("boxNavgExpanded", false);
    OpenWindow();
    auto* box = Find<RollupBox>("boxNavigator");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isExpanded());
    box->doExpand(true, false);
    w.reset();
    EXPECT_TRUE(EditorSettingsRoot().value("boxNavgExpanded", false).toBool());
    OpenWindow();
    EXPECT_TRUE(Find<RollupBox>("boxNavigator")->isExpanded());
}

TEST_F(PanelStateTest, TextureReferencesComeBackIntoPreviewsAndEffects)
{
    const QString classic = "zipframe://1-Classic/3-Stone/002.png.webp";
    const QString pattern = "zipframe://2-Pattern/1-Hearts/003.png.webp";
    const QString file = ZorpaTest::CorpusDir() + "/pillow/images/hopper.png";
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    root.setValue("urlFrameClassic", classic);
    root.setValue("lastFrameClassic", "zipframe://1-Classic/1-Antique/001.png.webp"); // older key loses
    root.setValue("lastFrameObject", pattern);                                        // only the older key
    root.setValue("urlFrameFace", "zipframe://3-Surface/9-Missing/001.png.webp");     // not in the library
    root.setValue("urlFramePartout", "osfile://" + file);
    // Channel Mixer current: no effect of the four applies a preset at start.
    root.setValue("currentFrameType", 16);
    OpenWindow();

    const struct
    {
        int type;
        const char* preview;
        QString url;
    } expect[] = {
        {1, "framePanelTexture", classic},
        {2, "objectPanelTexture", pattern},
        {12, "faceTexture_2", "zipframe://3-Surface/1-Paper/001.png.webp"}, // the group's first picture
        {21, "passe_framePanelTexture", "osfile://" + file},
    };
    for (const auto& e : expect) {
        SCOPED_TRACE(e.preview);
        auto* preview = Find<TexturePrew>(e.preview);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->url().toStdString(), e.url.toStdString());
        EXPECT_FALSE(preview->sourceImage().isNull());
        EXPECT_EQ(EffectUrl(e.type, e.preview), e.url.toStdString());
    }
    // The restore is no parameter change: nothing was run or marked.
    EXPECT_FALSE(w->ResultReady());
    EXPECT_TRUE(messages.texts.empty());

    w.reset();
    EXPECT_EQ(root.value("urlFrameClassic").toString(), classic);
    EXPECT_EQ(root.value("framePanelTexture").toString(), classic);
    EXPECT_EQ(root.value("urlFrameObject").toString(), pattern);
    EXPECT_EQ(root.value("objectPanelTexture").toString(), pattern);
    EXPECT_EQ(root.value("lastFrameObject").toString(), pattern) << "older keys are only read";
    EXPECT_EQ(root.value("urlFrameFace").toString(), "zipframe://3-Surface/1-Paper/001.png.webp");
    EXPECT_EQ(root.value("faceTexture").toString(), "zipframe://3-Surface/1-Paper/001.png.webp");
    EXPECT_EQ(root.value("urlFramePartout").toString(), "osfile://" + file);
}

TEST_F(PanelStateTest, OddReferencesFallBackToTheGroupsFirstPicture)
{
    // A folder is no picture, a file that is gone loads nothing, and a text
    // with two separators is a file path (that does not exist here).
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    root.setValue("urlFrameClassic", "zipframe://1-Classic/2-Wood");
    root.setValue("urlFrameObject", "osfile:///no/such/file.png");
    root.setValue("urlFrameFace", "zipframe://osfile://3-Surface/1-Paper/002.png.webp");
    root.setValue("urlFramePartout", "unknown://1-Classic/2-Wood/002.png.webp");
    root.setValue("currentFrameType", 16);
    OpenWindow();
    EXPECT_EQ(EffectUrl(1, "framePanelTexture"), "zipframe://1-Classic/1-Antique/001.png.webp");
    EXPECT_EQ(EffectUrl(2, "objectPanelTexture"), "zipframe://2-Pattern/1-Hearts/001.png.webp");
    EXPECT_EQ(EffectUrl(12, "faceTexture_2"), "zipframe://3-Surface/1-Paper/001.png.webp");
    EXPECT_EQ(EffectUrl(21, "passe_framePanelTexture"), "zipframe://1-Classic/1-Antique/001.png.webp");
    EXPECT_TRUE(messages.texts.empty());
}
