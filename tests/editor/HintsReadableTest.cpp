// The hint of the control under the pointer is readable whole where the
// preference puts its box, at 1920 x 1080 and at 1280 x 800: the box is in
// view (not below the visible part of the scrolled settings column, nor
// outside the window) and tall enough for the whole hint without scrolling,
// for the long hints (Glitch's pen, the last slider of its page, the German
// welcome text at start) in French and German; and the Signature tab's Add
// box shows its French hint, not the hint's key.
#include "FrenchWindow.h"
#include "PointerRest.h"
#include "TsFile.h"
#include "common/TestPaths.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

QString Plain(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

struct Place
{
    const char* preference;
    const char* box;
};
const Place kPlaces[] = {{"right", "PLHint"}, {"left", "PLHint_2"}};
const QSize kSizes[] = {QSize(1920, 1080), QSize(1280, 800)};

// A window size the screen holds: any on the offscreen platform, whose
// pointer reaches beyond its screen; under an X server only those that fit
// (each screen size has a run of its own).
bool ScreenHolds(const QSize& size)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().width() >= size.width() && screen->geometry().height() >= size.height();
}

class HintsReadable : public FrenchWindowTest
{
protected:
    void Arrange(const QSize& size, const Place& place)
    {
        w->resize(size);
        EditorSettingsRoot().setValue("showHints", place.preference);
        w->ApplyPreferences();
        Settle(*w);
    }
    // The box shows text, wholly in view and whole without scrolling.
    void ExpectReadable(const char* boxName, const QString& text)
    {
        auto* box = Find<QTextEdit>(boxName);
        ASSERT_TRUE(box);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        Settle(*w);
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->toPlainText().toStdString(), Plain(text).toStdString());
        // Inside every widget around it: no scroll viewport clips it.
        for (QWidget* p = box->parentWidget(); p; p = p->parentWidget())
            EXPECT_TRUE(p->rect().contains(QRect(box->mapTo(p, QPoint()), box->size())))
                << "the box is partly out of view in " << p->objectName().toStdString();
        const QRect inWindow(box->mapTo(w.get(), QPoint()), box->size());
        EXPECT_TRUE(w->rect().contains(inWindow));
        if (auto* area = Find<QScrollArea>("scrollArea")) {
            EXPECT_FALSE(area->isAncestorOf(box)) << "the box scrolls with the settings";
        }
        EXPECT_LE(box->document()->size().height(), box->viewport()->height()) << "the hint is cut";
    }
};

TEST_F(HintsReadable, TheHintUnderThePointerShowsWholeWhereThePreferencePutsIt)
{
    ASSERT_TRUE(Loaded(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"));
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Glitch")));
    Settle(*w);
    const struct
    {
        const char* control;
        const char* context;
        const char* key;
    } controls[] = {{"btnRedPen", "PluginUIClass", "BTN_MASK_REDPEN_HINT"},
                    {"apInterlacing_opacity", "PluginUIClass", nullptr},
                    {"btnLoadPresets", "PluginUIClass", "BTN_LOAD_PRESET_HINT"}};
    for (const QSize& size : kSizes)
        for (const Place& place : kPlaces) {
            if (!ScreenHolds(size))
                continue;
            SCOPED_TRACE(
                QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(place.preference).toStdString());
            Arrange(size, place);
            for (const auto& c : controls) {
                SCOPED_TRACE(c.control);
                QWidget* control = Find(c.control);
                ASSERT_TRUE(control);
                const QString hint = c.key ? ZorpaTest::TsTranslation("fr", c.context, c.key) : control->statusTip();
                ASSERT_FALSE(hint.isEmpty());
                const QString error = ZorpaTest::RestPointerOn(control);
                ASSERT_TRUE(error.isEmpty()) << error.toStdString();
                ExpectReadable(place.box, hint);
            }
        }
}

TEST_F(HintsReadable, TheGermanWelcomeTextShowsWholeAtStart)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/translate/Translations/velmoria_de.qm")));
    QCoreApplication::installTranslator(&german);
    const QString welcome = ZorpaTest::TsTranslation("de", "PluginUI", "start_Plugin_Hint");
    ASSERT_FALSE(welcome.isEmpty());
    for (const QSize& size : kSizes) {
        if (!ScreenHolds(size))
            continue;
        SCOPED_TRACE(size.height());
        w.reset();
        OpenWindow();
        w->resize(size);
        w->setLang(QStringLiteral("de"));
        Settle(*w);
        ExpectReadable("PLHint", w->findChild<QTextEdit*>(QStringLiteral("PLHint"))->toHtml());
        EXPECT_EQ(Find<QTextEdit>("PLHint")->toPlainText().toStdString(), Plain(welcome).toStdString());
    }
    w->Data().resultSaved_ = 1;
    QCoreApplication::removeTranslator(&german);
}

// The Signature tab's "Ajouter :" check box and its Text/Picture list show
// the French words of their hint, never its key.
TEST_F(HintsReadable, TheSignaturesAddBoxShowsItsFrenchHint)
{
    const QString hint = ZorpaTest::TsTranslation("fr", "PostSignUIClass", "page_Text Use Text");
    ASSERT_NE(hint, QStringLiteral("page_Text Use Text"));
    for (const char* control : {"signIsApply", "signTypeCombo"}) {
        SCOPED_TRACE(control);
        const QString error = ZorpaTest::RestPointerOn(Find(control));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const char* box : {"PLHint", "PLHint_2"}) {
            const QString shown = Find<QTextEdit>(box)->toPlainText();
            EXPECT_EQ(shown.toStdString(), Plain(hint).toStdString()) << box;
            EXPECT_FALSE(shown.contains(QStringLiteral("page_Text"))) << box;
        }
    }
}

} // namespace
