// The editor window as the plug-in engine runs it, on a host of the test's
// own: the picture comes from the host and the result goes back to it, there
// is no opening, saving, printing or batch, the Preferences have no recent
// files, frame zoom or pack folder, and a host without a picture gets
// "Source image load error" and the window is not built.
#include "EditorTestSupport.h"

#include "core/ProductInfo.h"
#include "core/Settings.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "editor/EditorHost.h"
#include "editor/OptionsUI.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/support/DataUtils.h"
#include "effects/support/TransparencyLock.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Runs the plug-in window against an in-memory host and checks what crosses between them. The
// fixture switches the program kind to Plugin and passes the window pointers to the host and to a
// result code. Opening the window pulls the picture through LoadSource and sets the code to -128,
// and saveChanges pushes the finished plane through WriteResult and sets it to 0. The host counts
// both calls and keeps the last area and size written, so a test can tell a run, an apply and a
// cancel apart. Program kind and transparency lock are global state that the tests put back.
class TestHost : public EditorHost
{
public:
    QString DocumentTitle() override { return QStringLiteral("Host Document"); }
    bool LoadSource(DataUtils& data, QRect& area) override
    {
        // Counted before the picture check, so a refused load counts as well.
        ++loads;
        if (!hasPicture)
            return false;
        PixelPlane plane(Zorpa::DataStorage::kMaskRGB, -1, QSize(kW, kH));
        std::vector<uint8_t> bgra(size_t(kW) * kH * 4);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                uint8_t* p = &bgra[(size_t(y) * kW + x) * 4];
                // No channel wraps at this size: blue reaches 59 * 3 = 177, green 39 * 4 = 156,
                // and red falls from 200 to 141. Alpha is 255 throughout.
                p[0] = uint8_t(x * 3), p[1] = uint8_t(y * 4), p[2] = uint8_t(200 - x), p[3] = 255;
            }
        Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), bgra.data(), 0, PixelFormat::Bgra8());
        data.sourcePyramid.Assign(plane);
        // The offset is deliberately not zero: an area rebuilt from the picture's size alone would
        // start at 0,0 and fail the comparisons with 11,7.
        area = QRect(11, 7, kW, kH);
        return true;
    }
    bool WriteResult(const PixelPlane& result, const QRect& area) override
    {
        ++writes;
        writtenArea = area;
        writtenSize = QSize(result.Width(), result.Height());
        return true;
    }

    static constexpr int kW = 60, kH = 40;
    bool hasPicture = true;
    int loads = 0, writes = 0;
    QRect writtenArea;
    QSize writtenSize;
};

class PluginMode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the window or the Preferences are built, as both are expected to differ
        // by program kind.
        Zorpa::SetProgramKind(Zorpa::ProgramKind::Plugin);
        EditorSettingsRoot().remove(QString());
    }
    void TearDown() override
    {
        // The window goes first, while the program kind is still Plugin; then App is restored for
        // the tests that follow in the same process.
        w.reset();
        Zorpa::SetProgramKind(Zorpa::ProgramKind::App);
    }
    // Builds and shows the window, then lets it settle. The constructor may throw, and in that
    // case w keeps its former value because the assignment is not reached.
    void Open()
    {
        w = std::make_unique<PluginUI>(nullptr, &host, &result);
        w->resize(1000, 700);
        w->show();
        Settle(*w);
    }

    RecordedMessages messages;
    QTemporaryDir dir;
    TestHost host;
    // Starts at a value that is neither 0 (applied) nor -128 (cancelled), so either one found
    // later was written by the window.
    int16_t result = 1;
    // Declared after host and result, whose addresses the window holds, so that it is also
    // destroyed before them.
    std::unique_ptr<PluginUI> w;
};

TEST_F(PluginMode, AHostWithoutAPictureGetsTheLoadErrorAndNoWindow)
{
    host.hasPicture = false;
    bool threw = false;
    try {
        Open();
    } catch (const char* what) {
        // The exception is a plain C string, so its text is compared through std::string;
        // comparing the pointers would not compare the words. Another text leaves threw false.
        threw = std::string(what) == "getFromHost";
    }
    EXPECT_TRUE(threw);
    EXPECT_FALSE(w);
    EXPECT_EQ(result, -128);
    EXPECT_TRUE(messages.texts.contains("Source image load error")) << messages.texts.join("|").toStdString();
}

TEST_F(PluginMode, TheHostsPictureInApplyOutAndNothingToOpenOrSave)
{
    Open();
    ASSERT_TRUE(w->InPluginMode());
    EXPECT_EQ(host.loads, 1);
    EXPECT_EQ(w->HostArea(), QRect(11, 7, TestHost::kW, TestHost::kH));
    EXPECT_EQ(result, -128) << "cancelled until the result reached the host";
    // 32 x 24 differs from the host's 60 x 40, so the size check after the refused load would show
    // a replaced source.
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(dir.filePath("any.png")));
    EXPECT_FALSE(w->LoadImageFile(dir.filePath("any.png")));
    EXPECT_EQ(w->Data().sourcePyramid.Size(), QSize(TestHost::kW, TestHost::kH)) << "the host's picture stays";
    EXPECT_FALSE(w->SaveResult(false, dir.filePath("out.png")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.png")));
    for (const char* name : {"btnFileLoad", "btnFileSave", "btnPrint", "btnBatch"}) {
        // A button may be missing or merely hidden; both count as not offered.
        auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_TRUE(!b || !b->isVisible()) << name << " is shown";
    }
    for (QAction* a : w->findChildren<QAction*>()) {
        const QString text = a->text();
        // "Save..." is matched with its dots, so an action that only has the word Save in its text
        // is allowed.
        EXPECT_FALSE(text.contains("Open") || text.contains("Save...") || text.contains("Print")) << text.toStdString();
    }
    // The frame-pack effect is not part of the engine; the frames are.
    const FilterDescriptor* packs = FindFilterDescriptor(TypeId(FilterType::PackFrames));
    // The effect is still registered, so its display name can be looked up; it is the window that
    // refuses to select it.
    ASSERT_TRUE(packs);
    EXPECT_FALSE(w->SelectEffect(QString::fromUtf8(packs->displayName)));
    ASSERT_TRUE(w->SelectEffect("Classic"));
    Settle(*w);

    w->runFilter();
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());
    EXPECT_EQ(host.writes, 0) << "a run alone writes nothing to the host";
    w->saveChanges();
    Settle(*w);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(host.writes, 1);
    EXPECT_EQ(host.writtenArea, QRect(11, 7, TestHost::kW, TestHost::kH));
    EXPECT_EQ(host.writtenSize, QSize(TestHost::kW, TestHost::kH));
}

// Apply says what it does; Cancel and Escape leave with a result on screen
// without writing it and without asking, the host told "cancelled" (-128).
TEST_F(PluginMode, CancelAndEscapeLeaveWithoutApplyingOrAsking)
{
    // Both ways out must end alike, so one body runs for each.
    enum class Way { Button, Escape };
    for (const Way way : {Way::Button, Way::Escape}) {
        SCOPED_TRACE(way == Way::Button ? "Cancel button" : "Escape");
        host.writes = 0;
        // Puts back the neutral start value, so the -128 at the end of the second pass cannot be
        // left over from the first.
        result = 1;
        Open();
        auto* ok = w->findChild<QToolButton*>(QStringLiteral("btnOK"));
        auto* cancel = w->findChild<QToolButton*>(QStringLiteral("btnCancel"));
        ASSERT_TRUE(ok && cancel);
        EXPECT_TRUE(ok->isVisible() && cancel->isVisible());
        EXPECT_EQ(
            ok->toolTip().toStdString(),
            ("Apply the result to the image (" + QKeySequence(QKeySequence::Save).toString() + ")").toStdString());
        EXPECT_TRUE(cancel->toolTip().startsWith("Cancel the result")) << cancel->toolTip().toStdString();
        ASSERT_TRUE(w->SelectEffect("Classic"));
        w->runFilter();
        Settle(*w);
        ASSERT_TRUE(w->ResultReady());
        // Drops whatever was recorded up to here, so the check below sees only messages caused by
        // leaving.
        messages.texts.clear();
        if (way == Way::Button) {
            cancel->click();
        } else {
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            // The key goes to the widget that has the focus, as a real key press would, which is
            // why the window is activated first. Without a focus widget it goes to the window.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Escape);
        }
        Settle(*w);
        EXPECT_FALSE(w->isVisible()) << "the window is still open";
        EXPECT_EQ(host.writes, 0);
        EXPECT_EQ(result, -128);
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
        // Destroys the closed window before the next pass. Without this, Open would construct the
        // second window while the first still existed, since the assignment drops the old one
        // last.
        w.reset();
    }
}

TEST_F(PluginMode, PreferencesHaveNoRecentFilesFrameZoomOrPackFolder)
{
    OptionsUI d;
    for (const char* name : {"widgetRecent", "chkFrameZoomFit", "gbPackFolder"})
        EXPECT_EQ(d.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    // Control group: the same three names must be found when the program kind is App. A renamed
    // widget would otherwise let the first loop pass for the wrong reason.
    Zorpa::SetProgramKind(Zorpa::ProgramKind::App);
    OptionsUI app;
    for (const char* name : {"widgetRecent", "chkFrameZoomFit", "gbPackFolder"})
        EXPECT_NE(app.findChild<QWidget*>(QLatin1String(name)), nullptr) << name << " (the application's)";
}

// With the host layer's transparency locked, a frame cut out to transparency
// is refused with the message when the user ticks it, and the option goes off.
TEST_F(PluginMode, LockedTransparencyTurnsTheTransparentFrameOffWithTheMessage)
{
    TransparencyLocked().store(true);
    Open();
    ASSERT_TRUE(w->SelectEffect("Strokes"));
    Settle(*w);
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("strokeColorAlpha"));
    ASSERT_TRUE(box);
    ASSERT_FALSE(box->isChecked());
    // The effect's box is modal: read it and close it as the user would.
    QString shown;
    // The timer has to run before the click, because click() does not return while a modal box
    // runs its own event loop. Each 20 ms tick looks for an active message box, and ticks that
    // find none do nothing.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = m->text();
            m->accept();
        }
    });
    closer.start();
    box->click();
    Settle(*w);
    closer.stop();
    // The lock is global, so it is released before the checks below, one of which can end the test
    // early.
    TransparencyLocked().store(false);
    EXPECT_EQ(shown, TransparencyLockedMessage());
    EXPECT_FALSE(box->isChecked());
    const QString params = w->ParameterText();
    const int at = params.indexOf("name strokeColorAlpha");
    ASSERT_GE(at, 0) << params.toStdString();
    // Takes the line after the name: section 0 is the "name strokeColorAlpha" line itself and
    // section 1 the one that follows, trimmed of blanks and expected to be "value 0".
    EXPECT_EQ(params.mid(at).section('\n', 1, 1).trimmed().toStdString(), "value 0");
}

} // namespace
