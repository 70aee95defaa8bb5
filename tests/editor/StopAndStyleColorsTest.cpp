// The editor window's stop action (it presses the run progress bar's Cancel)
// with its retranslation, and the colours, tab shapes and top-panel height
// the window takes from the style.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/Settings.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "document/EvalProgressBar.h"
#include "editor/PluginUI.h"
#include "effects/support/CalcThread.h"
#include "gui/Rollup.h"
#include "gui/styles/Palette.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QThread>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives PluginUI windows through their own calls and reads the outcome back from child widgets
// found by object name. The stop-action tests work on the window, folder and message recorder that
// come with EditorWindowTest, and call Settle after starting work, before they look at its result.
// The style tests build their own windows because the application style has to be set first. That
// style and the editor settings are shared by the whole process, so the fixtures restore the style
// and wipe the settings afterwards.
QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

class StopActionTest : public EditorWindowTest
{
protected:
    void TearDown() override
    {
        // The base teardown goes first, so that anything it still stores is wiped with the rest.
        EditorWindowTest::TearDown();
        EditorSettingsRoot().remove(QString());
    }
};

class StyleColorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name is kept rather than a pointer, since setStyle deletes the style it replaces.
        old_ = QApplication::style()->objectName();
        EditorSettingsRoot().remove(QString());
    }
    void TearDown() override
    {
        QApplication::setStyle(Zorpa::Style::CreateStyle(old_));
        EditorSettingsRoot().remove(QString());
    }
    // As a fixture member it exists before a test body builds its window and outlives that window.
    RecordedMessages messages;

private:
    QString old_;
};

} // namespace

TEST_F(StopActionTest, TheActionWaitsForTheProgressBarAndStopsTheRun)
{
    QAction* stop = w->StopAction();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_FALSE(stop->isEnabled()) << "Escape is free while nothing runs";
    // Without a run the view has no progress widget: nothing is asked.
    w->OnStopActionTriggered(false);
    EXPECT_TRUE(messages.texts.isEmpty());

    auto* bar = w->View()->findChild<Zorpa::Document::EvalProgressBar*>(QStringLiteral("progressBar"));
    ASSERT_NE(bar, nullptr) << "the run progress bar is the view's child";
    // No event loop runs between show() or hide() and the check, so the action has to follow the
    // bar's visibility at once.
    bar->show();
    EXPECT_TRUE(stop->isEnabled());
    bar->hide();
    EXPECT_FALSE(stop->isEnabled());

    const QString big = dir.filePath("big.png");
    // 2400 x 2400 gives the worker 5.76 million pixels, enough work for a stop to land in mid-run.
    ASSERT_TRUE(QImage(Photo()).scaled(2400, 2400).save(big));
    ASSERT_TRUE(w->LoadImageFile(big));
    ASSERT_TRUE(w->SelectEffect("Page Curl"));
    w->SetAutorun(false);
    // This run ends before the handler below is connected, so nothing interrupts it. Its ready
    // result makes the later false from ResultReady() a real change.
    w->runFilter();
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());

    // The stop action as soon as the worker runs: the window asks, and Yes
    // cancels. A run that ended before the question is tried again.
    bool sawBar = false;
    // Queued, with the window as context: the handler runs from the event loop in the window's
    // thread while the worker is busy, not in the worker that emits started.
    QObject::connect(
        w->Thread(), &QThread::started, w.get(),
        [this, &sawBar] {
            // Noted during the run, because the progress widget is gone again once the run is
            // over.
            sawBar = qobject_cast<Zorpa::Document::EvalProgressBar*>(w->View()->GetProgressWidget()) != nullptr;
            // The answer has to be waiting before the trigger, as the question is asked inside
            // that call.
            messages.answers.push_back(QDialogButtonBox::Yes);
            w->OnStopActionTriggered(true);
        },
        Qt::QueuedConnection);
    int cancelled = 0;
    // Stopping races with the worker, so up to eight runs are tried. Each has a new radius, from
    // 0.2 on attempt 0 to 0.55 on attempt 7, so that no run repeats the one before.
    for (int attempt = 0; attempt < 8 && cancelled == 0; ++attempt) {
        QString error;
        ASSERT_TRUE(w->SetParameter("cornerRadius", QString::number(0.2 + 0.05 * attempt), &error));
        messages.texts.clear();
        // A Yes left over from a run that ended before the question must not answer for the next
        // attempt.
        messages.answers.clear();
        w->runFilter();
        Settle(*w);
        EXPECT_TRUE(sawBar) << "a run shows the evaluation progress bar";
        if (!w->Thread()->RunOk()) {
            ++cancelled;
            EXPECT_TRUE(messages.texts.contains("Interrupt image processing?"));
            EXPECT_FALSE(w->ResultReady());
        }
    }
    EXPECT_GT(cancelled, 0);
    // After the run the view has no progress widget again.
    EXPECT_EQ(w->View()->GetProgressWidget(), nullptr);
}

// Colours of the application's own styles are compared with what StyleColor returns, so changing a
// shade needs no change here. Fusion covers the fallbacks, which are fixed values.
TEST_F(StyleColorsTest, RulersTabsAndTopPanelFollowTheStyle)
{
    struct Case
    {
        const char* style;
        bool ours;
    };
    const Case cases[] = {{"ModernDarkShadow", true}, {"ModernGray", true}, {"Fusion", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        if (c.ours) {
            ASSERT_TRUE(Zorpa::Style::KnownStyleNames().contains(c.style));
            QApplication::setStyle(Zorpa::Style::CreateStyle(c.style));
        } else {
            QApplication::setStyle(QStyleFactory::create(c.style));
        }
        auto w = std::make_unique<PluginUI>();
        // The window may have been built under another style: apply again.
        w->ApplyStyleColors();

        auto* guides = dynamic_cast<Zorpa::DataView::Guidelines*>(w->View()->GetGuideSet());
        ASSERT_NE(guides, nullptr);
        const Zorpa::DataView::RulerStyle& rs = guides->GetRulerStyle();
        // Ids 49, 50 and 51 are matched with the ruler's background, ticks and marker. No fallback
        // is passed, so that isValid() can show whether the style has the colour at all.
        const QColor bg = Zorpa::Style::StyleColor(49);
        if (c.ours) {
            ASSERT_TRUE(bg.isValid()) << "our styles carry ruler colours";
            EXPECT_EQ(rs.background, bg);
            EXPECT_EQ(rs.ticks, Zorpa::Style::StyleColor(50));
            EXPECT_EQ(rs.marker, Zorpa::Style::StyleColor(51));
        } else {
            EXPECT_EQ(rs.background, QColor(Qt::white));
            EXPECT_EQ(rs.ticks, QColor(Qt::black));
            EXPECT_EQ(rs.marker, QColor(136, 136, 136));
        }

        auto* panel = w->findChild<QWidget*>(QStringLiteral("serviceTopPanel"));
        ASSERT_NE(panel, nullptr);
        const QColor top = Zorpa::Style::StyleColor(Zorpa::Style::TopBarBackground);
        if (c.ours) {
            ASSERT_TRUE(top.isValid());
            EXPECT_EQ(panel->palette().color(QPalette::Window), top);
            const int h = QApplication::style()->pixelMetric(Zorpa::Style::PM_EditorBarHeight);
            // Checked first, since a height of 0 would satisfy both comparisons below and leave
            // the panel invisible.
            EXPECT_GT(h, 0);
            EXPECT_EQ(panel->minimumHeight(), h);
            EXPECT_EQ(panel->maximumHeight(), h);
        } else {
            // A foreign style has no top-bar colour or height: the panel
            // keeps the window's colour and the form's height (never 0).
            EXPECT_EQ(panel->palette().color(QPalette::Window), w->palette().color(QPalette::Window));
            EXPECT_GE(panel->minimumHeight(), 50);
        }
        // Without this flag Qt does not paint a plain widget's Window colour, and the palette
        // entry would have no visible effect.
        EXPECT_TRUE(panel->autoFillBackground());
        EXPECT_EQ(w->palette().color(QPalette::Window), w->palette().color(QPalette::Base));

        const auto tabs = w->findChild<QWidget*>(QStringLiteral("paramsWidget"))->findChildren<QTabWidget*>();
        ASSERT_FALSE(tabs.isEmpty());
        // Decided by IsModernStyle() and not by c.ours, because the application has classic styles
        // too, and those take triangular tabs.
        const auto shape = Zorpa::Style::IsModernStyle() ? QTabWidget::Rounded : QTabWidget::Triangular;
        for (QTabWidget* t : tabs)
            EXPECT_EQ(t->tabShape(), shape) << t->objectName().toStdString();
    }
}

// One window lives through several style changes and guides is fetched once, so ApplyStyleColors
// has to update the existing Guidelines object.
TEST_F(StyleColorsTest, ASecondStyleReplacesTheFirstsColours)
{
    QApplication::setStyle(Zorpa::Style::CreateStyle("ModernDarkShadow"));
    auto w = std::make_unique<PluginUI>();
    w->ApplyStyleColors();
    auto* guides = dynamic_cast<Zorpa::DataView::Guidelines*>(w->View()->GetGuideSet());
    ASSERT_NE(guides, nullptr);
    // A copy, as the ruler style is handed out by reference and changes with the next
    // ApplyStyleColors.
    const QColor dark = guides->GetRulerStyle().background;
    // A classic style: its colours replace the modern ones, and its tabs are
    // triangular.
    QString classic;
    // IsModernStyle() judges the style in force, so each candidate is applied before it is asked.
    // The break leaves the classic one set for the checks below.
    for (const QString& name : Zorpa::Style::KnownStyleNames()) {
        QApplication::setStyle(Zorpa::Style::CreateStyle(name));
        if (!Zorpa::Style::IsModernStyle()) {
            classic = name;
            break;
        }
    }
    if (classic.isEmpty())
        GTEST_SKIP() << "no classic style is offered";
    w->ApplyStyleColors();
    EXPECT_EQ(guides->GetRulerStyle().background, Zorpa::Style::StyleColor(49, Qt::white));
    // Two styles may share a background; only when they differ can a leftover dark colour be told
    // apart.
    if (Zorpa::Style::StyleColor(49, Qt::white) != dark) {
        EXPECT_NE(guides->GetRulerStyle().background, dark);
    }
    for (QTabWidget* t : w->findChild<QWidget*>(QStringLiteral("paramsWidget"))->findChildren<QTabWidget*>())
        EXPECT_EQ(t->tabShape(), QTabWidget::Triangular) << t->objectName().toStdString();
}

namespace {

// Marks every text of the progress bar's and the window's contexts.
class MarkingTranslator : public QTranslator
{
public:
    // No file is loaded, so the base class would report empty, and installTranslator would then
    // send no LanguageChange event.
    bool isEmpty() const override { return false; }
    // "Cancel" in the EvalProgressBar context becomes "[Cancel]". For other contexts the null
    // string makes Qt go on to the next translator and at last to the source text.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        const QLatin1String c(context);
        return c == QLatin1String("EvalProgressBar") || c == QLatin1String("PluginUI")
                   ? QStringLiteral("[%1]").arg(QString::fromUtf8(source))
                   : QString();
    }
};

} // namespace

TEST_F(StopActionTest, ALanguageSwitchRetranslatesTheProgressBarAndTheStopAction)
{
    auto* bar = w->View()->findChild<Zorpa::Document::EvalProgressBar*>(QStringLiteral("progressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->CancelButton()->text(), "Cancel");
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    w->setLang("de");
    // The marks have to survive the removal: setLang wrote the texts while the translator was
    // installed, and they stay until the next setLang.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(bar->CancelButton()->text(), "[Cancel]");
    EXPECT_EQ(w->StopAction()->text(), "[Stop]");
    w->setLang("en");
    EXPECT_EQ(bar->CancelButton()->text(), "Cancel");
    EXPECT_EQ(w->StopAction()->text(), "Stop");
}
