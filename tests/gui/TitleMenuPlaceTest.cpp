// The title-bar menu of the frameless dialogs (the colour dialog's colour
// models) opens under its button where the windowing system shows the
// button. Under some window managers the toolkit's record of a dialog placed
// before it was first shown says the screen's top-left corner while the
// dialog stands elsewhere; the press on the button, whose screen position is
// the pointer's, puts the record right before the menu is placed from it.
#include "gui/FileOptionsDialog.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using Zorpa::GUI::FileOptionsDialog;

namespace {

// A click on the button as the windowing system reports it when the dialog
// really stands `off` away from where the toolkit has it.
void ClickSeenFrom(QToolButton* button, QPoint off)
{
    const QPoint local = button->rect().center();
    const QPoint screen = button->mapToGlobal(local) + off;
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(local), QPointF(screen), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &e);
    }
}

} // namespace

TEST(TitleMenuPlace, TheMenuOpensUnderTheButtonWhereTheDialogReallyIs)
{
    struct Case
    {
        const char* what;
        QPoint off;
    } cases[] = {{"record right", QPoint(0, 0)},
                 {"record at the corner, dialog further right and down", QPoint(100, 120)},
                 {"record right of the dialog", QPoint(-300, 40)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileOptionsDialog dialog(nullptr, Zorpa::GUI::MenuButton | Zorpa::GUI::CloseButton);
        QMenu menu(&dialog);
        menu.addAction(QStringLiteral("RGB"));
        menu.addAction(QStringLiteral("Lab"));
        dialog.setTitleMenu(&menu);
        dialog.resize(300, 200);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QToolButton* button = dialog.menuButton();
        ASSERT_NE(button, nullptr);
        const QPoint realOrigin = button->mapToGlobal(QPoint(0, 0)) + c.off;
        ClickSeenFrom(button, c.off);
        QTest::qWait(20);
        ASSERT_TRUE(menu.isVisible()) << "the click opened no menu";
        EXPECT_EQ(menu.pos(), realOrigin + QPoint(0, button->height()));
        // The record follows where the dialog is.
        QTest::qWait(20);
        EXPECT_EQ(button->mapToGlobal(QPoint(0, 0)), realOrigin);
        menu.close();
    }
}
