// The print panel as the keyboard and a small screen meet it: Escape leaves
// print mode as Cancel does, wherever the focus is in the window, and at
// 1280 x 800 the panel's Print and Cancel buttons show without scrolling the
// parameter column, and leaving the panel takes them away.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "editor/PluginUI.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

class PrintPanelKeys : public EditorWindowTest
{
protected:
    PrintPanelKeys() : EditorWindowTest(QSize(1280, 800)) {}
    void SetUp() override
    {
        Zorpa::PrintSettingsGroup().remove(QString());
        EditorWindowTest::SetUp();
    }
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
        Zorpa::PrintSettingsGroup().remove(QString());
    }
    void EnterPrintMode()
    {
        QApplication::setActiveWindow(w.get());
        QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier);
        Settle(*w);
        ASSERT_TRUE(w->InPrintMode());
    }
};

} // namespace

TEST_F(PrintPanelKeys, EscapeLeavesThePanelAsCancelDoes)
{
    ASSERT_TRUE(Loaded(Photo()));
    const struct
    {
        const char* focus;
        std::function<QWidget*()> target;
    } cases[] = {
        {"the window", [&]() -> QWidget* { return w.get(); }},
        {"a number box of the panel",
         [&]() -> QWidget* {
             QWidget* panel = Find("PrintFilterCore");
             for (QAbstractSpinBox* box : panel->findChildren<QAbstractSpinBox*>())
                 if (box->isVisible() && box->isEnabled())
                     return box;
             return nullptr;
         }},
        {"the view", [&]() -> QWidget* { return Find("paramsWidget") ? w->centralWidget() : nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        EnterPrintMode();
        QWidget* panel = Find("PrintFilterCore");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible());
        QWidget* target = c.target();
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        Settle(*w);
        EXPECT_FALSE(w->InPrintMode());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(Find("paramsWidget")->isVisible());
        if (w->InPrintMode()) {
            w->PrintCore()->Form()->btnCancel->click();
            Settle(*w);
        }
    }
    // Outside print mode Escape leaves the effect's page as it is.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    Settle(*w);
    EXPECT_FALSE(w->InPrintMode());
    EXPECT_TRUE(Find("paramsWidget")->isVisible());
}

TEST_F(PrintPanelKeys, PrintAndCancelShowWithoutScrollingAt1280x800)
{
    ASSERT_TRUE(Loaded(Photo()));
    EnterPrintMode();
    auto* area = Find<QScrollArea>("scrollArea");
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(0);
    Settle(*w);
    // Each button shows whole: no ancestor (the column's scroll area among
    // them) cuts any of it off.
    Ui::PrintFilterCore* form = w->PrintCore()->Form();
    for (QPushButton* button : {form->btnPrint, form->btnCancel}) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_TRUE(button->isVisible());
        const QRect at(button->mapTo(w.get(), QPoint(0, 0)), button->size());
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect())
            << "button at " << at.top() << ".." << at.bottom() << " in a window of " << w->height();
        EXPECT_TRUE(w->rect().contains(at));
    }
    form->btnCancel->click();
    Settle(*w);
    EXPECT_FALSE(w->InPrintMode());
    EXPECT_FALSE(form->btnPrint->isVisible());
    EXPECT_FALSE(form->btnCancel->isVisible());
}
