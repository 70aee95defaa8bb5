// The window's colour buttons open the application's colour dialog (never
// the toolkit's stock one): a colour typed into its hex field and accepted
// reaches the button, the effect's parameter or the signature; a cancelled
// dialog changes nothing.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "effects/framework/filterBase.h"
#include "gui/ColorDialog.h"
#include "gui/ColorSwatches.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Zorpa::GUI::colorButton;
using Zorpa::GUI::ColorDialog;

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

// Colours compared as their text, which a failure prints.
std::string Hex(const QColor& c) { return c.isValid() ? c.name(QColor::HexArgb).toStdString() : "invalid"; }

// What the dialog opened by a click looked like.
struct Opened
{
    QString className; // empty: no modal dialog came up
    bool ownDialog = false;
    bool stockDialog = false;
    QColor shownAtOpen; // the colour the dialog started from (own dialog only)
};

// Runs open() and answers the modal dialog that comes up: types hex into
// the dialog's hex field and presses OK, or Cancel when hex is empty.
Opened OpenAndAnswer(const std::function<void()>& open, const QString& hex)
{
    Opened seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll.stop();
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.stockDialog = qobject_cast<QColorDialog*>(modal) != nullptr;
        auto* own = qobject_cast<ColorDialog*>(modal);
        seen.ownDialog = own != nullptr;
        if (!own) {
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
            return;
        }
        seen.shownAtOpen = own->currentColor().ToQColor();
        if (hex.isEmpty()) {
            own->buttonBox->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        own->lineEditHex->selectAll();
        QTest::keyClicks(own->lineEditHex, hex);
        own->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

// A click on the button as the user does it.
Opened ClickAndAnswer(QWidget* button, const QString& hex)
{
    return OpenAndAnswer(
        [button] { QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center()); }, hex);
}

// Makes every tab page on the way from the window to w current, so that w
// shows.
void Reveal(QWidget* w)
{
    for (QWidget* page = w; page; page = page->parentWidget()) {
        // A tab page sits in the tab widget's inner stack.
        QWidget* stack = page->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
}

class WindowColorDialogTest : public EditorWindowTest
{};

} // namespace

TEST_F(WindowColorDialogTest, ColourButtonsOpenTheOwnDialogAndTheChosenColourArrives)
{
    ASSERT_TRUE(Loaded(Photo()));
    w->SetAutorun(true);
    const struct Case
    {
        const char* effect;
        const char* button;
        const char* hex;
        QColor chosen;
        // Where the colour must arrive besides the button.
        std::function<QColor(PluginUI&)> arrived;
    } cases[] = {
        {"Vintage", "vintageFrameColor", "1E90C8", QColor(0x1E, 0x90, 0xC8),
         [](PluginUI& w) {
             const auto* p = w.CurrentEffect()->Params().Find("vintageFrameColor");
             return p ? p->Color() : QColor();
         }},
        {"Channel Mixer", "signForeground", "C81E5A", QColor(0xC8, 0x1E, 0x5A),
         [](PluginUI& w) { return w.Signature().textColor; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(w->SelectEffect(c.effect));
        Settle(*w);
        auto* button = Find<colorButton>(c.button);
        ASSERT_NE(button, nullptr);
        Reveal(button);
        Settle(*w);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        const QColor old = button->color();
        ASSERT_NE(Hex(old), Hex(c.chosen));

        // Cancel: nothing changes.
        Opened cancelled = ClickAndAnswer(button, QString());
        Settle(*w);
        EXPECT_TRUE(cancelled.ownDialog) << cancelled.className.toStdString();
        EXPECT_FALSE(cancelled.stockDialog);
        EXPECT_EQ(Hex(cancelled.shownAtOpen), Hex(old)) << "the dialog starts from the button's colour";
        EXPECT_EQ(Hex(button->color()), Hex(old));
        EXPECT_EQ(Hex(c.arrived(*w)), Hex(old));

        Opened accepted = ClickAndAnswer(button, QString::fromLatin1(c.hex));
        Settle(*w);
        EXPECT_EQ(accepted.className.toStdString(), "Zorpa::GUI::ColorDialog");
        EXPECT_EQ(Hex(button->color()), Hex(c.chosen));
        EXPECT_EQ(Hex(c.arrived(*w)), Hex(c.chosen));
        EXPECT_TRUE(w->ResultReady()) << "the new colour ran the effect";
    }
}

// Every colour button of the window and its effect pages, the hidden pages'
// too, opens the same dialog.
TEST_F(WindowColorDialogTest, EveryColourButtonOpensTheOwnDialog)
{
    int opened = 0;
    for (colorButton* button : w->findChildren<colorButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        if (!button->isEnabled())
            continue;
        const Opened seen = OpenAndAnswer([button] { button->showDialog(); }, QString());
        EXPECT_EQ(seen.className.toStdString(), "Zorpa::GUI::ColorDialog");
        opened += seen.ownDialog ? 1 : 0;
    }
    EXPECT_GE(opened, 10) << "the effect pages hold many colour buttons";
}
