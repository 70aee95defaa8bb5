// Buttons of the window whose texts grow in translation, in German and
// French on a 1920 x 1080 and a 1280 x 800 screen (the other languages on
// the smaller one) and in every look the Preferences offer: the preset row's buttons and Reset to Default Settings
// hold their text (on one line, or wrapped into lines that the button's
// height holds) with the style's button margin on both sides, and the view
// button's menu arrow is drawn beside its text, not over its last letter.
#include "EditorTestSupport.h"
#include "PointerRest.h"
#include "common/KeepStyle.h"

#include "editor/PluginUI.h"
#include "gui/styles/StyleSelection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

// The program's translations are a resource of a static library: only a
// reference at global scope keeps the linker from dropping them.
static void RegisterButtonTextTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

namespace {

struct Screen
{
    const char* lang;
    QSize window; // the window maximized on the screen, less the task bar
};

std::ostream& operator<<(std::ostream& out, const Screen& s)
{
    return out << s.lang << " " << s.window.width() << "x" << s.window.height();
}

class WindowButtonTexts : public EditorWindowTest, public ::testing::WithParamInterface<Screen>
{
protected:
    WindowButtonTexts() : EditorWindowTest(GetParam().window) {}
    void BeforeWindow() override
    {
        RegisterButtonTextTranslations();
        ASSERT_TRUE(translator.load(
            QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(QLatin1String(GetParam().lang))));
        QCoreApplication::installTranslator(&translator);
    }
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        QCoreApplication::removeTranslator(&translator);
    }
    // The window in the parameter's language with a picture and an effect
    // that has presets.
    void Prepare()
    {
        w->setLang(QLatin1String(GetParam().lang));
        QImage picture(96, 64, QImage::Format_RGB32);
        picture.fill(QColor(120, 140, 160));
        const QString path = dir.filePath("picture.png");
        ASSERT_TRUE(picture.save(path));
        ASSERT_TRUE(Loaded(path));
        ASSERT_TRUE(w->SelectEffect("Black and White"));
        Settle(*w);
    }
    QTranslator translator;
    ZorpaTest::KeepStyle keepStyle;
};

const char* const kLooks[] = {"ModernDarkShadow", "ModernLightShadow", "ModernMidShadow"};

// The text's columns in a rendering of button: where it differs from the
// same button drawn without its text.
std::pair<int, int> Columns(const QImage& with, const QImage& without)
{
    int left = with.width(), right = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

QImage Rendered(QWidget* widget)
{
    QPixmap pixmap(widget->size());
    pixmap.fill(Qt::transparent);
    widget->render(&pixmap);
    return pixmap.toImage();
}

} // namespace

TEST_P(WindowButtonTexts, ResetButtonsHoldTheirTextWithTheStylesMargins)
{
    Prepare();
    for (const char* look : kLooks) {
        SCOPED_TRACE(look);
        QApplication::setStyle(Zorpa::Style::CreateStyle(QLatin1String(look)));
        Settle(*w);
        for (const char* name : {"savePreset", "deletePreset", "resetParam", "btnDefaults"}) {
            SCOPED_TRACE(name);
            auto* button = Find<QAbstractButton>(name);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isVisible());
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            ASSERT_FALSE(text.isEmpty());
            QStyleOptionButton option;
            option.initFrom(button);
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
            const QFontMetrics fm = button->fontMetrics();
            const int room = button->width() - 2 * margin;
            // Whole on one line, or in lines of the room that the button's
            // height holds.
            const QRect lines = fm.boundingRect(QRect(0, 0, std::max(room, 1), 1 << 20), Qt::TextWordWrap, text);
            const bool oneLine = fm.horizontalAdvance(text) <= room;
            EXPECT_TRUE(oneLine || (lines.width() <= room && lines.height() <= button->height()))
                << "\"" << text.toStdString() << "\" needs " << fm.horizontalAdvance(text) << " + 2 x " << margin
                << " in a button of " << button->width() << " x " << button->height();
            // No ancestor (the column among them) cuts off any of the button,
            // once the column is scrolled to it (Reset to Default Settings
            // stands at the foot of the effect's page).
            ZorpaTest::BringIntoView(button);
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect())
                << "at " << button->x() << ".." << button->geometry().right() << " of "
                << button->parentWidget()->width();
        }
    }
}

TEST_P(WindowButtonTexts, TheViewButtonsArrowStandsBesideItsText)
{
    Prepare();
    auto* button = Find<QToolButton>("btnViewMode");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    ASSERT_NE(button->menu(), nullptr);
    for (const char* look : kLooks) {
        SCOPED_TRACE(look);
        QApplication::setStyle(Zorpa::Style::CreateStyle(QLatin1String(look)));
        Settle(*w);
        const QString text = button->text();
        ASSERT_FALSE(text.isEmpty());
        // The same button at the same size without its text, then without
        // its menu (and so without the arrow).
        const QImage whole = Rendered(button);
        button->setText(QString());
        const QImage noText = Rendered(button);
        button->setText(text);
        QPointer<QMenu> menu = button->menu();
        button->setMenu(nullptr);
        const QImage noArrow = Rendered(button);
        button->setMenu(menu);
        Settle(*w);
        const auto [textLeft, textRight] = Columns(whole, noText);
        const auto [arrowLeft, arrowRight] = Columns(whole, noArrow);
        ASSERT_GE(textRight, 0) << "no text drawn";
        ASSERT_GE(arrowRight, 0) << "no arrow drawn";
        EXPECT_LT(textRight, arrowLeft) << "\"" << text.toStdString() << "\" ends at " << textRight
                                        << ", the arrow starts at " << arrowLeft << " in " << button->width();
        (void)textLeft;
        (void)arrowRight;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowButtonTexts,
                         ::testing::Values(Screen{"de", QSize(1920, 1040)}, Screen{"fr", QSize(1920, 1040)},
                                           Screen{"de", QSize(1280, 760)}, Screen{"fr", QSize(1280, 760)},
                                           Screen{"es", QSize(1280, 760)}, Screen{"it", QSize(1280, 760)},
                                           Screen{"jp", QSize(1280, 760)}, Screen{"pt", QSize(1280, 760)},
                                           Screen{"ru", QSize(1280, 760)}));
