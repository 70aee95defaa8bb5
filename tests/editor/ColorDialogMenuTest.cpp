// The colour dialog's colour-model menu opens under its button in the title
// bar whichever road opened the dialog: a single click on a frame colour
// swatch of an effect page, a double click on a Glamour colour (whose single
// click is the eyedropper) or on the print panel's frame colour, with the
// program's own style. (The window manager's share, a dialog whose recorded
// place is the screen's corner, is tested in tests/gui/TitleMenuPlaceTest.)
#include "EditorTestSupport.h"
#include "common/KeepStyle.h"
#include "common/TestPaths.h"
#include "common/WaitFor.h"

#include "gui/ColorDialog.h"
#include "gui/ColorSwatches.h"
#include "gui/styles/StyleSelection.h"

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Zorpa::GUI::colorButton;
using Zorpa::GUI::ColorDialog;

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

struct MenuSeen
{
    bool dialog = false;
    bool menu = false;
    QPoint under; // the button's bottom-left corner on the screen
    QRect opened; // the menu's frame on the screen
    QRect button; // the button on the screen
};

// Runs open(); in the dialog that comes up clicks the title bar's menu
// button, records where the menu came up, closes it and the dialog.
MenuSeen OpenMenu(const std::function<void()>& open)
{
    MenuSeen seen;
    QTimer poll;
    poll.setInterval(10);
    int stage = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (stage == 0) {
            auto* dialog = qobject_cast<ColorDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            seen.dialog = true;
            auto* button = dialog->findChild<QToolButton*>(QStringLiteral("titleMenuButton"));
            if (!button) {
                dialog->reject();
                poll.stop();
                return;
            }
            seen.under = button->mapToGlobal(QPoint(0, button->height()));
            seen.button = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            stage = 1;
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            return;
        }
        if (stage == 1) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            seen.menu = true;
            seen.opened = menu->frameGeometry();
            stage = 2;
            menu->close();
            return;
        }
        if (auto* dialog = qobject_cast<ColorDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
        poll.stop();
    });
    poll.start();
    open();
    // A dialog that open() does not run itself (one that comes up after a
    // pause) is waited for until the poll has seen it through.
    ZorpaTest::WaitUntil([&] { return !poll.isActive(); }, "the colour dialog and its menu");
    poll.stop();
    return seen;
}

void Reveal(QWidget* w)
{
    for (QWidget* page = w; page; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
}

class ColorDialogMenu : public EditorWindowTest
{
protected:
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
    }
};

} // namespace

TEST_F(ColorDialogMenu, TheModelMenuOpensUnderItsButtonOnBothRoads)
{
    ZorpaTest::KeepStyle keep;
    QApplication::setStyle(Zorpa::Style::CreateStyle(Zorpa::Style::DefaultStyleName()));
    Settle(*w);
    ASSERT_TRUE(Loaded(Photo()));
    QApplication::setActiveWindow(w.get());
    const struct Road
    {
        const char* effect;
        const char* swatch;
        bool doubleClick;
    } roads[] = {{"Strokes", "strokeColorFrame", false},
                 {"Vintage", "vintageFrameColor", false},
                 {"Glamour", "glamour_Color1", true}};
    for (const Road& r : roads) {
        SCOPED_TRACE(r.swatch);
        ASSERT_TRUE(w->SelectEffect(QString::fromLatin1(r.effect)));
        Settle(*w);
        auto* swatch = Find<colorButton>(r.swatch);
        ASSERT_NE(swatch, nullptr);
        Reveal(swatch);
        Settle(*w);
        ASSERT_TRUE(swatch->isVisible());
        const QPoint at = swatch->rect().center();
        const MenuSeen seen = OpenMenu([&] {
            if (r.doubleClick) {
                QTest::mouseClick(swatch, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(swatch, Qt::LeftButton, Qt::NoModifier, at);
            } else {
                QTest::mouseClick(swatch, Qt::LeftButton, Qt::NoModifier, at);
            }
        });
        Settle(*w);
        ASSERT_TRUE(seen.dialog) << "no colour dialog came up";
        ASSERT_TRUE(seen.menu) << "the menu did not come up";
        // Under the button: its top at the button's bottom, its left edge at
        // the button's (or pushed left to stay on the screen).
        EXPECT_NEAR(seen.opened.top(), seen.under.y(), 3)
            << "menu at " << seen.opened.x() << "," << seen.opened.y() << ", button at " << seen.button.x() << ","
            << seen.button.y();
        EXPECT_LE(seen.opened.left(), seen.under.x() + 3);
        EXPECT_GT(seen.opened.right(), seen.button.left()) << "the menu lies left of its button";
        w->leaveEyedropperMode();
    }
    // The print panel's frame colour, opened by a double click.
    QTest::mouseClick(Find<QToolButton>("btnPrint"), Qt::LeftButton);
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    auto* frameColour = Find<Zorpa::GUI::ColorWidget>("colFrame");
    ASSERT_NE(frameColour, nullptr);
    // Its row is on with "Print Frame".
    auto* printFrame = Find<QAbstractButton>("checkFrame");
    ASSERT_NE(printFrame, nullptr);
    if (!printFrame->isChecked())
        QTest::mouseClick(printFrame, Qt::LeftButton, Qt::NoModifier, QPoint(6, printFrame->height() / 2));
    Settle(*w);
    ASSERT_TRUE(frameColour->isVisible());
    ASSERT_TRUE(frameColour->isEnabled());
    const QPoint at = frameColour->rect().center();
    const MenuSeen seen = OpenMenu([&] {
        QTest::mouseClick(frameColour, Qt::LeftButton, Qt::NoModifier, at);
        // The swatch opens the dialog once the double click is over.
        QTest::mouseDClick(frameColour, Qt::LeftButton, Qt::NoModifier, at);
    });
    Settle(*w);
    ASSERT_TRUE(seen.dialog) << "no colour dialog came up";
    ASSERT_TRUE(seen.menu) << "the menu did not come up";
    EXPECT_NEAR(seen.opened.top(), seen.under.y(), 3) << "menu at " << seen.opened.x() << "," << seen.opened.y()
                                                      << ", button at " << seen.button.x() << "," << seen.button.y();
}
