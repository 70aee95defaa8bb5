// The print panel in the window's parameter column shows its values and
// captions whole in the light and dark looks and the classic one: every spin
// box has room for its widest value, every caption and button for its text,
// the panel needs no more than the column's width, and a profile name longer
// than its box is shortened in the middle with the whole name as the tool tip
// and in the list.
#include "EditorTestSupport.h"
#include "common/KeepStyle.h"
#include "common/TestPaths.h"

#include "editor/PluginUI.h"
#include "gui/ZorpaSpinBox.h"
#include "gui/styles/StyleSelection.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

class PrintPanelFit : public EditorWindowTest
{
protected:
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
        // The widest values the panel stored leave with the case.
        Zorpa::PrintSettingsGroup().remove(QString());
    }

private:
    ZorpaTest::KeepStyle style_;
};

// Every spin box of the panel at its widest value, without telling the panel.
void WidestValues(QWidget* panel)
{
    for (QAbstractSpinBox* box : panel->findChildren<QAbstractSpinBox*>()) {
        const bool blocked = box->blockSignals(true);
        if (auto* d = qobject_cast<QDoubleSpinBox*>(box))
            d->setValue(d->maximum());
        else if (auto* i = qobject_cast<QSpinBox*>(box))
            i->setValue(i->maximum());
        box->blockSignals(blocked);
    }
}

} // namespace

TEST_F(PrintPanelFit, ValuesAndCaptionsShowWholeInEveryLook)
{
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(Loaded(Photo()));
    Find<QToolButton>("btnPrint")->click();
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    QWidget* panel = Find("PrintFilterCore");
    ASSERT_NE(panel, nullptr);
    auto* profile = dynamic_cast<Zorpa::ElidedComboBox*>(w->PrintCore()->Form()->cbProfile);
    ASSERT_NE(profile, nullptr);
    const QString longName = QStringLiteral("Working RGB - A profile of a printer with a very long description v2.1");
    profile->addItem(longName, QStringLiteral("long"));

    // The look the tests start in, then the light, dark and classic ones.
    for (const char* look : {"", "ModernLightShadow", "ModernDarkShadow", "ZorpaStyle"}) {
        SCOPED_TRACE(look);
        if (*look)
            QApplication::setStyle(Zorpa::Style::CreateStyle(look));
        WidestValues(panel);
        profile->setCurrentIndex(profile->findText(longName));
        Settle(*w);
        EXPECT_LE(panel->minimumSizeHint().width(), panel->width());

        // A spin box asks for the room of its widest value (range, prefix
        // and suffix), and its text fits its edit.
        for (QAbstractSpinBox* box : panel->findChildren<QAbstractSpinBox*>()) {
            if (box->isVisible()) {
                EXPECT_GE(box->width(), box->sizeHint().width()) << box->parentWidget()->objectName().toStdString();
            }
        }
        for (QLineEdit* edit : panel->findChildren<QLineEdit*>()) {
            if (!edit->isVisible())
                continue;
            SCOPED_TRACE(edit->parentWidget()->objectName().toStdString());
            // The text's advance and the edit's own margins (2 a side).
            EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()) + 4)
                << edit->text().toStdString();
        }
        for (QWidget* c : panel->findChildren<QWidget*>()) {
            if (!c->isVisible() || c == profile)
                continue;
            auto* label = qobject_cast<QLabel*>(c);
            const bool captioned =
                (label && !label->wordWrap() && !label->text().isEmpty()) ||
                (qobject_cast<QAbstractButton*>(c) && !static_cast<QAbstractButton*>(c)->text().isEmpty()) ||
                qobject_cast<QComboBox*>(c);
            if (captioned) {
                EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
            }
        }

        // The long name: shortened in the middle to its box, whole in the
        // tool tip and in the open list.
        const QString shown = profile->ShownText();
        EXPECT_NE(shown, longName);
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith("Working RGB")) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith("v2.1")) << shown.toStdString();
        EXPECT_LT(profile->fontMetrics().horizontalAdvance(shown), profile->width());
        EXPECT_EQ(profile->toolTip(), longName);
        profile->showPopup();
        EXPECT_GE(profile->view()->width(), profile->view()->sizeHintForColumn(0));
        profile->hidePopup();
    }
}
