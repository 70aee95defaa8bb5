// The message box's results for each way of closing it, its icon per kind,
// its default-button rule, and the title-bar room of the dialog base.
#include "gui/ZorpaMessageBox.h"
#include "gui/GuiApplicationHooks.h"
#include "ModalHelper.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using ZorpaTest::AnswerNextModal;

namespace {

// Opens message boxes modally and checks the number each way of closing them returns, along with
// their icons, default button and layout margins. Since a modal call blocks until the box closes,
// the answer has to be arranged first: the helpers hand AnswerNextModal a function that later
// receives the open box and clicks, types or closes. Each arranged answer serves one box, so it
// must stand directly before the call it belongs to.
QDialogButtonBox* ButtonBoxOf(QWidget* w) { return w->findChild<QDialogButtonBox*>(); }

void ClickStandard(QDialogButtonBox::StandardButton which)
{
    // Captured by value, because the function runs after ClickStandard has returned.
    AnswerNextModal([which](QWidget* w) {
        QDialogButtonBox* box = ButtonBoxOf(w);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(which), nullptr);
        box->button(which)->click();
    });
}

void ClickText(const QString& text)
{
    AnswerNextModal([text](QWidget* w) {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == text) {
                b->click();
                return;
            }
        // With no matching button the box is closed anyway; otherwise the modal call would never
        // return and the test would hang.
        ADD_FAILURE() << "no button " << text.toStdString();
        w->close();
    });
}

void PressEscape()
{
    AnswerNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
}

} // namespace

TEST(ZorpaMessageBox, StandardButtonResults)
{
    ClickStandard(QDialogButtonBox::Yes);
    // Standard buttons return their Qt flag value: Yes is 0x4000, No 0x10000, Ok 0x400 and Cancel
    // 0x400000. Escape gives 0, even though a No button is present.
    EXPECT_EQ(ZorpaMessageBox::question(nullptr, "T", "Q?", QDialogButtonBox::Yes | QDialogButtonBox::No), 0x4000);
    ClickStandard(QDialogButtonBox::No);
    EXPECT_EQ(ZorpaMessageBox::question(nullptr, "T", "Q?", QDialogButtonBox::Yes | QDialogButtonBox::No), 0x10000);
    PressEscape();
    EXPECT_EQ(ZorpaMessageBox::question(nullptr, "T", "Q?", QDialogButtonBox::Yes | QDialogButtonBox::No), 0);
    ClickStandard(QDialogButtonBox::Ok);
    EXPECT_EQ(ZorpaMessageBox::information(nullptr, "T", "I"), 0x400);
    ClickStandard(QDialogButtonBox::Cancel);
    EXPECT_EQ(ZorpaMessageBox::warning(nullptr, "T", "W", QDialogButtonBox::Ok | QDialogButtonBox::Cancel), 0x400000);
}

TEST(ZorpaMessageBox, ButtonTextResults)
{
    // Empty texts: one translated "OK" button, number 0.
    AnswerNextModal([](QWidget* w) {
        const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), QCoreApplication::translate("QDialogButtonBox", "OK"));
        buttons[0]->click();
    });
    EXPECT_EQ(ZorpaMessageBox::showWithButtonTexts(1, nullptr, "T", "M", "", "", "", 0), 0);

    ClickText("Second");
    // With button texts the result is the position of the text in the argument list, counted from
    // 0, so "Second" gives 1.
    EXPECT_EQ(ZorpaMessageBox::critical(nullptr, "T", "M", "First", "Second", "Third", 0), 1);
    ClickText("Third");
    EXPECT_EQ(ZorpaMessageBox::information(nullptr, "T", "M", "First", "", "Third", 0), 2)
        << "an empty middle text leaves no button but keeps the numbering";

    // Closed without a button: -1, not button 0's number.
    PressEscape();
    EXPECT_EQ(ZorpaMessageBox::information(nullptr, "T", "M", "First", "Second", "", 0), -1);

    // The default button is the numbered one.
    AnswerNextModal([](QWidget* w) {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            EXPECT_EQ(b->isDefault(), b->text() == "Second") << b->text().toStdString();
        w->close();
    });
    // The last argument is the position of the default button, here "Second". The result is
    // ignored, since the box is closed without a choice.
    ZorpaMessageBox::information(nullptr, "T", "M", "First", "Second", "", 1);
}

TEST(ZorpaMessageBox, CustomButtonRoles)
{
    ZorpaMessageBox box(ZorpaMessageBox::Question, "T", "M", QDialogButtonBox::StandardButtons(), nullptr);
    QPushButton* action = box.addButton("Act", QDialogButtonBox::ActionRole);
    QPushButton* other = box.addButton("Other", QDialogButtonBox::AcceptRole);
    AnswerNextModal([other](QWidget*) { other->click(); });
    // Only action buttons are numbered, so a button with the accept role gives -1, and
    // clickedButton() is needed to tell it from a box closed without a choice.
    EXPECT_EQ(box.exec(), -1);
    EXPECT_EQ(box.clickedButton(), other);

    // The same box is run a second time, and both the result and the clicked button must be those
    // of this run.
    AnswerNextModal([action](QWidget*) { action->click(); });
    EXPECT_EQ(box.exec(), 0) << "first action button";
    EXPECT_EQ(box.clickedButton(), action);
}

TEST(ZorpaMessageBox, DefaultButtonOnlyFromTheBox)
{
    ZorpaMessageBox box(ZorpaMessageBox::Information, "T", "M", QDialogButtonBox::StandardButtons(), nullptr);
    QPushButton stranger("x");
    // A button that is not in the box is ignored and keeps its own state.
    box.setDefaultButton(&stranger);
    EXPECT_FALSE(stranger.isDefault());
    QPushButton* mine = box.addButton("Mine", QDialogButtonBox::ActionRole);
    box.setDefaultButton(mine);
    EXPECT_TRUE(mine->isDefault());
}

TEST(ZorpaMessageBox, IconPerKind)
{
    const struct
    {
        int kind;
        // Kinds 1 to 4 have a picture; the values just outside, 0 and 5, must be accepted and show
        // none.
        bool hasIcon;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}, {5, false}};
    for (const auto& c : cases) {
        ZorpaMessageBox box(c.kind, "T", "M", QDialogButtonBox::Ok, nullptr);
        QLabel* icon = nullptr;
        // The icon label is recognised by its fixed size of 31x31 and exists even when it has no
        // picture.
        for (QLabel* l : box.findChildren<QLabel*>())
            if (l->size() == QSize(31, 31))
                icon = l;
        ASSERT_NE(icon, nullptr);
        const bool has = icon->pixmap(Qt::ReturnByValue).isNull() == false;
        EXPECT_EQ(has, c.hasIcon) << c.kind;
        EXPECT_EQ(box.windowTitle(), "T");
    }
}

TEST(FileOptionsDialog, TitleBarRoomInLayouts)
{
    const struct
    {
        int options;
        // Any of the bits 0x04 to 0x40 asks for title-bar room, and the room is added once however
        // many are set: 0x1D holds three of them, yet the top margin goes from 4 to 31. The bits
        // 0x01, 0x02 and 0x80 alone add nothing.
        int addedTop;
    } cases[] = {
        {0x01, 0}, {0x02, 0}, {0x80, 0}, {0x04, 27}, {0x08, 27}, {0x10, 27}, {0x20, 27}, {0x40, 27}, {0x1D, 27},
    };
    for (const auto& c : cases) {
        QVBoxLayout layout;
        layout.setContentsMargins(3, 4, 5, 6);
        Zorpa::GUI::FileOptionsDialog::ApplyWindowFlags(&layout, c.options);
        EXPECT_EQ(layout.contentsMargins(), QMargins(3, 4 + c.addedTop, 5, 6)) << c.options;
    }
    Zorpa::GUI::FileOptionsDialog::ApplyWindowFlags(nullptr, 0x1D); // no crash
}

TEST(GuiApplicationHooks, MessageBoxHookReturnsThePressedButton)
{
    const Zorpa::ApplicationHooks hooks = Zorpa::GUI::GuiApplicationHooks();
    // The box is answered through QDialogButtonBox's No while the hook speaks QMessageBox's
    // values; this works because Qt gives both enums the same numbers.
    ClickStandard(QDialogButtonBox::No);
    const int r =
        hooks.messageBox(int(QMessageBox::Question), "T", "M", int(QMessageBox::Yes | QMessageBox::No), nullptr);
    EXPECT_EQ(r, int(QMessageBox::No));
}
