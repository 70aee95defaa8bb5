// The print panel as the keyboard and a small screen meet it: Escape leaves
// print mode as Cancel does, wherever the focus is in the window, but with
// one of the panel's lists open only closes the list, and at
// 1280 x 800 the panel's Print and Cancel buttons show without scrolling the
// parameter column, and leaving the panel takes them away.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"
#include "common/WaitFor.h"

#include "editor/PluginUI.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"
#include "dataview/ImageWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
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
    // Escape as the X server sends it (to the window that has the keyboard)
    // when there is one, else to target.
    void PressEscape(QWidget* target)
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QTest::keyClick(target, Qt::Key_Escape);
            Settle(*w);
            return;
        }
        ASSERT_FALSE(QStandardPaths::findExecutable("xdotool").isEmpty())
            << "xdotool is not installed (scripts/install-deps.sh)";
        QByteArray err;
        EXPECT_EQ(XdotoolWhileEventsRun({QStringLiteral("key"), QStringLiteral("Escape")}, &err), 0)
            << err.toStdString();
        Settle(*w);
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

// With one of the panel's lists open (the printers, the resolutions),
// Escape closes only that list: print mode stays on until the next one.
TEST_F(PrintPanelKeys, EscapeWithAListOpenClosesOnlyTheList)
{
    ASSERT_TRUE(Loaded(Photo()));
    EnterPrintMode();
    Ui::PrintFilterCore* form = w->PrintCore()->Form();
    for (QComboBox* list : {form->cbPrinters, form->cbResolutions}) {
        SCOPED_TRACE(list->objectName().toStdString());
        ASSERT_TRUE(list->isVisible());
        ASSERT_GT(list->count(), 0);
        list->setFocus();
        list->showPopup();
        QWidget* popup = nullptr;
        // The list's own events (focus, the popup's show) go first.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ZorpaTest::WaitFor([&popup] { return (popup = QApplication::activePopupWidget()) != nullptr; });
        ASSERT_NE(popup, nullptr) << "the list did not open";
        ASSERT_TRUE(list->view()->isVisible());
        PressEscape(popup->focusWidget() ? popup->focusWidget() : popup);
        EXPECT_FALSE(list->view()->isVisible()) << "Escape left the list open";
        EXPECT_TRUE(w->InPrintMode()) << "Escape on an open list left print mode";
        EXPECT_TRUE(form->btnCancel->isVisible());
    }
    // With the lists closed, the next Escape leaves.
    PressEscape(w->focusWidget() ? w->focusWidget() : w.get());
    EXPECT_FALSE(w->InPrintMode());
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

// Leaving print mode gives back the view and the parameter column as they
// were: a fitted picture fitted, a zoom of the user's own (33 %) with the
// same point in the middle, and the effect page at its scroll position,
// whatever was zoomed and scrolled in print mode.
TEST_F(PrintPanelKeys, LeavingGivesBackTheZoomAndTheColumnsScroll)
{
    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(QColor(90, 120, 150));
    const QString photo = dir.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(image.save(photo));
    ASSERT_TRUE(Loaded(photo));
    auto* area = Find<QScrollArea>("scrollArea");
    ASSERT_NE(area, nullptr);
    // An effect whose page is taller than the column at 1280 x 800.
    for (const char* effect : {"Classic", "Glitch", "Stripes", "Halftone", "Vintage"}) {
        ASSERT_TRUE(w->SelectEffect(QString::fromLatin1(effect)));
        Settle(*w);
        if (area->verticalScrollBar()->maximum() > 0)
            break;
    }
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "no page scrolls";
    Zorpa::DataView::ImageWindow* view = w->View();
    const struct
    {
        const char* what;
        double zoom; // 0: fitted
    } cases[] = {{"fitted", 0}, {"33 %", 0.33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.zoom > 0) {
            view->SetImagePivotZoom(Zorpa::DPoint(700, 500), c.zoom);
        } else {
            QTest::keyClick(w.get(), Qt::Key_0, Qt::ControlModifier);
        }
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 2 + 1);
        Settle(*w);
        const double zoom = view->GetImageZoomFactor();
        const Zorpa::DPoint pivot = view->GetImagePivot();
        const int scroll = area->verticalScrollBar()->value();
        ASSERT_GT(scroll, 0);
        if (c.zoom > 0) {
            ASSERT_NEAR(zoom, c.zoom, 1e-9);
        }
        EnterPrintMode();
        // The user zooms and scrolls the panel meanwhile.
        QTest::keyClick(w.get(), Qt::Key_Plus);
        area->verticalScrollBar()->setValue(0);
        Settle(*w);
        w->PrintCore()->Form()->btnCancel->click();
        Settle(*w);
        ASSERT_FALSE(w->InPrintMode());
        EXPECT_NEAR(view->GetImageZoomFactor(), zoom, 1e-9);
        EXPECT_NEAR(view->GetImagePivot().x, pivot.x, 0.5);
        EXPECT_NEAR(view->GetImagePivot().y, pivot.y, 0.5);
        EXPECT_EQ(area->verticalScrollBar()->value(), scroll);
    }
}
