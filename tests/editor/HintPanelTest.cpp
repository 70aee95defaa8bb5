// The hint boxes follow the pointer: resting the pointer on a control (a
// real pointer move through the platform, so that Qt itself sends the status
// tip) shows the control's hint in both boxes, as rich text, with the title
// in a colour that reads on the style's box; a control without a hint leaves
// the last one in place; the hint-place preference shows one box or none;
// and in print mode the box under the settings keeps the room of several
// lines. The hints are checked in French against the translation source.
#include "EditorTestSupport.h"
#include "PointerRest.h"
#include "TsFile.h"
#include "common/TestPaths.h"

#include "editor/PluginUI.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>

// The program's translations are a resource of a static library: only a
// reference at global scope keeps the linker from dropping them.
static void RegisterHintTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

namespace {

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

// The plain text a rich text shows.
QString Plain(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

// WCAG relative luminance and contrast ratio of two colours.
double Luminance(const QColor& c)
{
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The first fragment of a box's document: a hint's title.
QTextCharFormat TitleFormat(const QTextEdit* box, QString* title)
{
    const QTextBlock first = box->document()->firstBlock();
    for (auto it = first.begin(); !it.atEnd(); ++it)
        if (it.fragment().isValid() && !it.fragment().text().trimmed().isEmpty()) {
            *title = it.fragment().text();
            return it.fragment().charFormat();
        }
    return QTextCharFormat();
}

// A French window in one style.
class HintPanel : public EditorWindowTest
{
protected:
    HintPanel() : EditorWindowTest(QSize(1280, 820), false) {}
    void BeforeWindow() override
    {
        RegisterHintTranslations();
        ASSERT_TRUE(french.load(QStringLiteral(":/translate/Translations/velmoria_fr.qm")));
        QCoreApplication::installTranslator(&french);
    }
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
        QCoreApplication::removeTranslator(&french);
        Zorpa::Style::ZorpaStyle::SetScale(Zorpa::Style::CreateStyle(oldStyle_), 1.0);
        EditorSettingsRoot().remove(QString());
    }
    void Open(const QString& styleName)
    {
        // As the program applies a theme: the style with its palette.
        Zorpa::Style::ZorpaStyle::SetScale(Zorpa::Style::CreateStyle(styleName), 1.0);
        ASSERT_EQ(QApplication::style()->objectName(), styleName);
        w.reset();
        OpenWindow();
        w->setLang("fr");
        Settle(*w);
    }
    // Rests the pointer on the control and expects the French hint of key
    // in context in both boxes.
    void ExpectHintOf(const char* control, const char* context, const char* key)
    {
        SCOPED_TRACE(control);
        const QString hint = ZorpaTest::TsTranslation("fr", context, key);
        ASSERT_FALSE(hint.isEmpty()) << "no French hint " << key;
        const QString error = ZorpaTest::RestPointerOn(Find(control));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const char* box : {"PLHint", "PLHint_2"})
            EXPECT_EQ(Find<QTextEdit>(box)->toPlainText().toStdString(), Plain(hint).toStdString()) << box;
    }

    QTranslator french;

private:
    QString oldStyle_ = QApplication::style()->objectName();
};

TEST_F(HintPanel, BothBoxesFollowThePointerAsRichTextInTheStylesColours)
{
    // The styles the product offers; the light one has a light box.
    struct Case
    {
        const char* style;
        QColor title;
    };
    const Case cases[] = {
        {"ModernDarkShadow", Qt::white}, {"ModernMidShadow", Qt::white}, {"ModernLightShadow", Qt::black}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(Zorpa::Style::IsStyleOffered(c.style));
        Open(c.style);
        ASSERT_TRUE(Loaded(Photo()));

        ExpectHintOf("btnRun", "PluginUIClass", "btnRun HINT");
        ASSERT_TRUE(w->SelectEffect("Frost"));
        Settle(*w);
        ExpectHintOf("iceWidth", "PluginUIClass", "iceWidth_HINT");
        // On the Signature tab, whose hints carry a title.
        ExpectHintOf("signTextEdit", "PostSignUIClass", "signTextBody_HINT");

        // The markup was read, not shown: the title is bold and coloured for
        // the style, and it reads on the box as the box is drawn.
        auto* box = Find<QTextEdit>("PLHint");
        QString title;
        const QTextCharFormat f = TitleFormat(box, &title);
        EXPECT_EQ(title.toStdString(), "Texte");
        EXPECT_GE(f.fontWeight(), QFont::Bold);
        EXPECT_EQ(f.foreground().color().name().toStdString(), c.title.name().toStdString());
        const QImage drawn = box->viewport()->grab().toImage();
        ASSERT_FALSE(drawn.isNull());
        const QColor background = drawn.pixelColor(1, 1);
        // The lowest ratio is the mid style's white on its grey (2.96).
        EXPECT_GE(Contrast(c.title, background), 2.5) << background.name().toStdString();
        // Some pixel of the first line, which holds only the title, has the
        // title's colour.
        const int margin = int(box->document()->documentMargin());
        const int lineBottom = margin + QFontMetrics(box->font()).height() + margin;
        bool found = false;
        for (int y = 0; y < std::min(lineBottom, drawn.height()) && !found; ++y)
            for (int x = 0; x < drawn.width() && !found; ++x)
                found = drawn.pixelColor(x, y) == c.title;
        EXPECT_TRUE(found) << "no title pixel in the first line";
        w->Data().resultSaved_ = 1;
    }
}

TEST_F(HintPanel, AControlWithoutAHintLeavesTheLastOneInPlace)
{
    Open(Zorpa::Style::DefaultStyleName());
    ASSERT_TRUE(w->SelectEffect("Glitch"));
    Settle(*w);
    const QString start = Find<QTextEdit>("PLHint")->toPlainText();
    ExpectHintOf("btnRun", "PluginUIClass", "btnRun HINT");
    EXPECT_NE(Find<QTextEdit>("PLHint")->toPlainText(), start);
    // The Glitch seed's status tip is empty, and so are those of the page
    // around it.
    auto* seed = Find("Seed_Glitch");
    ASSERT_NE(seed, nullptr);
    ASSERT_TRUE(seed->statusTip().isEmpty());
    const QString error = ZorpaTest::RestPointerOn(seed);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    for (const char* box : {"PLHint", "PLHint_2"})
        EXPECT_EQ(Find<QTextEdit>(box)->toPlainText().toStdString(),
                  Plain(ZorpaTest::TsTranslation("fr", "PluginUIClass", "btnRun HINT")).toStdString())
            << box;
}

TEST_F(HintPanel, ThePlacePreferenceShowsOneBoxOrNoneAndBothFollow)
{
    struct Case
    {
        const char* place;
        bool right, below;
    };
    const Case cases[] = {{"right", true, false}, {"left", false, true}, {"bottom", false, false}};
    Open(Zorpa::Style::DefaultStyleName());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        EditorSettingsRoot().setValue("showHints", c.place);
        w->ApplyPreferences();
        Settle(*w);
        for (const char* n : {"frameHints", "PLHint", "line_11"})
            EXPECT_EQ(Find(n)->isVisible(), c.right) << n;
        for (const char* n : {"PLHint_2", "line_12"})
            EXPECT_EQ(Find(n)->isVisible(), c.below) << n;
        // Hidden or not, both boxes hold the hint of the control under the
        // pointer, so that the other place shows it at once.
        ExpectHintOf("btnRun", "PluginUIClass", "btnRun HINT");
        ExpectHintOf("btnLoadPresets", "PluginUIClass", "BTN_LOAD_PRESET_HINT");
    }
}

TEST_F(HintPanel, InPrintModeTheBoxKeepsSeveralLinesAboveThePrintBar)
{
    // The print panel is taller than the column at the smaller size.
    for (const QSize size : {QSize(1280, 820), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.height());
        Open(Zorpa::Style::DefaultStyleName());
        w->resize(size);
        ASSERT_TRUE(Loaded(Photo()));
        w->my_btnPrint_clicked();
        Settle(*w);
        ASSERT_TRUE(w->InPrintMode());
        auto* box = Find<QTextEdit>("PLHint");
        auto* area = Find("scrollArea");
        QWidget* bar = Find("printButtonBar");
        ASSERT_TRUE(box && area && bar);
        ASSERT_TRUE(box->isVisible());
        ASSERT_TRUE(bar->isVisible());
        // Not in the scrolled column, where it would stand below the panel:
        // between the column and the print bar, inside the window.
        EXPECT_FALSE(area->isAncestorOf(box));
        const QRect inWindow(box->mapTo(w.get(), QPoint()), box->size());
        EXPECT_GE(inWindow.top(), area->mapTo(w.get(), QPoint()).y() + area->height());
        EXPECT_LE(inWindow.bottom(), bar->mapTo(w.get(), QPoint()).y());
        EXPECT_TRUE(w->rect().contains(inWindow));
        // Room for several lines of its font, and the navigator's hint shows
        // whole.
        EXPECT_GE(box->viewport()->height(), 6 * box->fontMetrics().lineSpacing());
        // A window made a little lower keeps that room.
        w->resize(size - QSize(0, 20));
        Settle(*w);
        EXPECT_GE(box->viewport()->height(), 6 * box->fontMetrics().lineSpacing());
        ExpectHintOf("boxNavigator", "Zorpa::DataView::Navigator", "NAVIGATOR_HINT");
        EXPECT_LE(box->document()->size().height(), box->viewport()->height());

        // Still under the parameter column, as tall as its hints need (at
        // least three lines), and still following the pointer.
        w->my_PrintDlg_closed();
        Settle(*w);
        EXPECT_FALSE(area->isAncestorOf(box));
        EXPECT_GE(box->viewport()->height(), 3 * box->fontMetrics().lineSpacing());
        EXPECT_TRUE(box->isVisible());
        ExpectHintOf("btnRun", "PluginUIClass", "btnRun HINT");
        w->Data().resultSaved_ = 1;
    }
}

} // namespace
