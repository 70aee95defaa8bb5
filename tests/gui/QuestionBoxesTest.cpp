// The question box, the quit question and the context panel's key filter:
// results for every way of closing, wording per document name and program
// kind, and one accept/decline notification per showing.
#include "gui/ContextUiEvent.h"
#include "gui/QuitDialog.h"
#include "gui/WarningDlg.h"
#include "gui/styles/ZorpaStyle.h"
#include "ModalHelper.h"

#include "core/ProductInfo.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

using Zorpa::GUI::ContextUiEvent;
using Zorpa::GUI::QuitDialog;
using Zorpa::GUI::WarningDlg;
using ZorpaTest::AnswerNextModal;

namespace {

// Opens two modal question boxes and drives one event filter from outside, then compares what they
// return or emit. In the modal tests a callback goes to AnswerNextModal before the blocking static
// call; it records texts and then clicks or types, and the call's result is checked after it
// returns. The quit test also changes the application style and the program kind, which are both
// process-wide: the kind is put back from a saved value, the style is set to Fusion. The filter
// test mixes real events on a shown widget with events passed straight to eventFilter.
struct ModernStyleScope
{
    struct ModernStyle : Zorpa::Style::BaseStyle
    {
        // The quit cases marked modern rely on this answer to get a RoundedShadowdedDialog from
        // QuitDialog::Ask.
        int IsModern() const override { return 1; }
    };
    // QApplication takes ownership of the style and deletes the one it replaces, so nothing is
    // deleted by hand here.
    ModernStyleScope() { QApplication::setStyle(new ModernStyle); }
    // Ends in a new Fusion style, whatever style was active before the scope began.
    ~ModernStyleScope() { QApplication::setStyle(QStyleFactory::create("Fusion")); }
};

// Searches all descendants by object name, so the names used by the quit test must match those set
// in the dialog.
QPushButton* ButtonNamed(QWidget* w, const QString& name) { return w->findChild<QPushButton*>(name); }

} // namespace

TEST(WarningDlg, AnswersAndCloseWithoutAButton)
{
    const struct
    {
        bool withCancel;
        QDialogButtonBox::StandardButton click; // NoButton: Escape
        // Value of the QDialogButtonBox button: 0x4000 is Yes, 0x10000 No, 0x400000 Cancel. Escape
        // gives 0, even in the box that has a Cancel button.
        int result;
    } cases[] = {
        {false, QDialogButtonBox::Yes, 0x4000}, {false, QDialogButtonBox::No, 0x10000},
        {false, QDialogButtonBox::NoButton, 0}, {true, QDialogButtonBox::Cancel, 0x400000},
        {true, QDialogButtonBox::Yes, 0x4000},  {true, QDialogButtonBox::NoButton, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withCancel << " " << c.click);
        QString seenText, seenTitle;
        int buttonCount = 0;
        // Must be set up before the question is asked, because the static call below does not
        // return until the dialog closes. The texts are copied out here since the dialog is
        // reached only while it is open.
        AnswerNextModal([&, c](QWidget* w) {
            auto* dlg = qobject_cast<WarningDlg*>(w);
            ASSERT_TRUE(dlg);
            seenText = dlg->form().msgLabel->text();
            seenTitle = dlg->windowTitle();
            buttonCount = dlg->form().buttonBox->buttons().size();
            // Escape takes the way that involves no button, which is the case where the result
            // stays 0.
            if (c.click == QDialogButtonBox::NoButton)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                dlg->form().buttonBox->button(c.click)->click();
        });
        const int r = c.withCancel ? WarningDlg::askYesNoCancel(nullptr, "Sure?", "Title")
                                   : WarningDlg::askYesNo(nullptr, "Sure?", "Title");
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(seenText, "Sure?");
        EXPECT_EQ(seenTitle, "Title");
        EXPECT_EQ(buttonCount, c.withCancel ? 3 : 2);
    }
}

TEST(WarningDlg, FormLeavesRoomForTheTitleBar)
{
    WarningDlg dlg;
    EXPECT_EQ(dlg.Options(), 0x1D);
    EXPECT_EQ(dlg.form().horizontalLayout->contentsMargins().top(), 27);
    EXPECT_EQ(dlg.form().gridLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(dlg.form().buttonBox->contentsMargins(), QMargins(6, 0, 6, 0));
    EXPECT_EQ(dlg.minimumWidth(), 300);
    // A box constructed directly shows this text; through the static functions the same label
    // carries the caller's message, as the test above checks with "Sure?".
    EXPECT_EQ(dlg.form().msgLabel->text(), "Question, Warning or Message");
}

TEST(QuitDialog, WordingAndResults)
{
    struct Case
    {
        bool modern;
        Zorpa::ProgramKind kind;
        // An empty name drops the " to <name>" part of the question.
        QString document;
        QString question;
        QString dontText, saveText;
    };
    // The name a%1b holds a QString::arg place marker and must come out literally, so it may not
    // be substituted into a second time. Program kind decides between the save and apply wording,
    // style only the dialog class.
    const Case cases[] = {
        {false, Zorpa::ProgramKind::App, "", "Do you want to save the changes?", "&Don't save", "&Save"},
        {true, Zorpa::ProgramKind::App, "photo.jpg", "Do you want to save the changes to photo.jpg?", "&Don't save",
         "&Save"},
        {true, Zorpa::ProgramKind::Plugin, "", "Do you want to apply the changes?", "&Don't apply", "&Apply"},
        {false, Zorpa::ProgramKind::Plugin, "a%1b", "Do you want to apply the changes to a%1b?", "&Don't apply",
         "&Apply"},
    };
    // Tests run later in the same process would otherwise see the kind of the last case. The
    // checks in the loop are EXPECTs, which carry on after a failure, so the restoring call at the
    // end is still reached.
    const Zorpa::ProgramKind before = Zorpa::GetProgramKind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        // Lives for one pass of the loop, so the style covers all four ways of closing and is gone
        // before the next case.
        std::unique_ptr<ModernStyleScope> style;
        if (c.modern)
            style = std::make_unique<ModernStyleScope>();
        Zorpa::SetProgramKind(c.kind);
        // Each way out: don't, save by Enter (the default button), cancel, Escape.
        const struct
        {
            int how;
            // 0x800000 is Discard, 0x800 Save and 0x400000 Cancel. Escape counts as Cancel here,
            // unlike in WarningDlg, where it gives 0.
            int result;
        } ways[] = {{0, 0x800000}, {1, 0x800}, {2, 0x400000}, {3, 0x400000}};
        for (const auto& way : ways) {
            QString seen, seenDont, seenSave, seenTitle;
            bool rounded = false;
            AnswerNextModal([&, way](QWidget* w) {
                rounded = qobject_cast<Zorpa::GUI::RoundedShadowdedDialog*>(w) != nullptr;
                seenTitle = w->windowTitle();
                seen = w->findChild<QLabel*>("questionLabel")->text();
                seenDont = ButtonNamed(w, "dontButton")->text();
                seenSave = ButtonNamed(w, "saveButton")->text();
                EXPECT_TRUE(ButtonNamed(w, "saveButton")->isDefault());
                switch (way.how) {
                case 0: ButtonNamed(w, "dontButton")->click(); break;
                case 1: QTest::keyClick(w, Qt::Key_Return); break;
                case 2: ButtonNamed(w, "cancelButton")->click(); break;
                default: QTest::keyClick(w, Qt::Key_Escape); break;
                }
            });
            EXPECT_EQ(QuitDialog::Ask(nullptr, c.document), way.result) << "way " << way.how;
            EXPECT_EQ(seen, c.question);
            EXPECT_EQ(seenDont, c.dontText);
            EXPECT_EQ(seenSave, c.saveText);
            EXPECT_EQ(seenTitle, "Attention");
            EXPECT_EQ(rounded, c.modern);
        }
    }
    Zorpa::SetProgramKind(before);
}

TEST(ContextUiEvent, OneNotificationPerShowing)
{
    QWidget panel;
    ContextUiEvent filter;
    panel.installEventFilter(&filter);
    QSignalSpy spy(&filter, &ContextUiEvent::accept);

    // Escape declines once; hiding afterwards adds nothing.
    panel.show();
    QTest::keyClick(&panel, Qt::Key_Escape);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    panel.hide();
    EXPECT_EQ(spy.count(), 1);

    // Hiding without a key accepts.
    filter.sent = false;
    // sent is the latch that kept the hide after Escape silent; with it cleared above, this
    // showing counts as a new one.
    panel.show();
    panel.hide();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(1).at(0).toBool());

    // Return and keypad Enter accept and are consumed; Return with Ctrl
    // and other keys pass by.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int emitted;
        // Read only when emitted is 1; in the last three rows it has no effect.
        bool value;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier, 1, true},
                {Qt::Key_Enter, Qt::KeypadModifier, 1, true},
                {Qt::Key_Return, Qt::ControlModifier, 0, false},
                {Qt::Key_A, Qt::NoModifier, 0, false},
                {Qt::Key_Escape, Qt::ShiftModifier, 0, false}};
    for (const auto& k : keys) {
        // An emission from the previous key would leave the latch set and suppress this one, so
        // latch and spy both start empty for each key.
        filter.sent = false;
        spy.clear();
        QKeyEvent e(QEvent::KeyPress, k.key, k.mods);
        // Called directly so that the return value can be checked: true means the key goes no
        // further.
        const bool consumed = filter.eventFilter(&panel, &e);
        EXPECT_EQ(consumed, k.emitted == 1) << k.key;
        ASSERT_EQ(spy.count(), k.emitted) << k.key;
        if (k.emitted) {
            EXPECT_EQ(spy.at(0).at(0).toBool(), k.value);
        }
    }

    // A movable panel follows the left-button drag.
    filter.movable = true;
    panel.move(100, 100);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(105, 105), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    filter.eventFilter(&panel, &press);
    // The press at global (105, 105) holds the panel 5 pixels in from its corner at (100, 100) on
    // both axes. Moving to global (125, 95) must therefore put the corner at (120, 90).
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(125, 95), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    filter.eventFilter(&panel, &move);
    EXPECT_EQ(panel.pos(), QPoint(120, 90));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(125, 95), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    filter.eventFilter(&panel, &release);
    // Were the drag still going on after the release, this move would take the panel to (195,
    // 195).
    QMouseEvent after(QEvent::MouseMove, QPointF(5, 5), QPointF(200, 200), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    filter.eventFilter(&panel, &after);
    EXPECT_EQ(panel.pos(), QPoint(120, 90));
}
