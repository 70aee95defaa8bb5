// The effect pages as data: every page's objects with their classes, the
// fixed and minimum sizes, the initial states, and the parameter keys of the
// effects, each found once under its page on a widget that suits its kind.
#include "editor/form/FormInspect.h"
#include "editor/form/FormPageTable.h"

#include "effects/framework/FilterRegistry.h"
#include "effects/framework/FilterWidgets.h"
#include "effects/framework/filterBase.h"
#include "gui/ZorpaDualParam.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QSpinBox>
#include <QStackedWidget>

#include <memory>

namespace {

// Walks up the QObject parents, beginning with the object itself, so an object counts as below
// itself; callers that don't want this must exclude it. The parent chain is used because it also
// covers layouts, which are not widgets: a nested layout leads to its outer layout and then to the
// widget that owns it. A null object gives false.
bool IsBelow(QObject* o, QWidget* ancestor)
{
    for (QObject* p = o; p; p = p->parent()) {
        if (p == ancestor)
            return true;
    }
    return false;
}

// Checks the table against the built form in both directions: each entry must exist once on its
// page with its class, and the page must hold no further declared object. The names of the second
// part come from the Designer file, so an object added there without a table entry is noticed.
TEST(FormPages, EveryPageHoldsItsObjectsWithTheirClasses)
{
    FormInspect::FormWindow f;
    // The loop below runs over the table, not over the stack, so a row lost from the table would
    // otherwise simply go unchecked.
    ASSERT_EQ(std::size(FormPageTable::kPages), 23u);
    const auto declared = FormInspect::DeclaredObjects();
    for (size_t i = 0; i < std::size(FormPageTable::kPages); ++i) {
        const auto& row = FormPageTable::kPages[i];
        SCOPED_TRACE(row.page);
        // widget() returns null for an index past the end of the stack, hence the assertion before
        // the name is read.
        QWidget* page = f.ui.stackedWidget->widget(int(i));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), row.page);
        const QStringList objects = QString(row.objects).split(' ', Qt::SkipEmptyParts);
        for (const QString& entry : objects) {
            // The first section is the text before the first colon; the second call takes
            // everything after it, with the colons of the namespaces kept.
            const QString name = entry.section(':', 0, 0);
            const QString cls = entry.section(':', 1);
            SCOPED_TRACE(name.toStdString());
            const auto found = FormInspect::FindFormObjects(&f.window, name);
            // No match means that the object is missing or hangs under another parent than the
            // file declares; more than one means that the name is ambiguous. Either way first()
            // would not give a usable answer, so the test ends here.
            ASSERT_EQ(found.size(), 1);
            EXPECT_TRUE(IsBelow(found.first(), page));
            // className() returns a C string; wrapping it in a QString makes this a comparison of
            // the texts.
            EXPECT_EQ(QString(found.first()->metaObject()->className()), cls);
        }
        // and nothing else of the form stands on the page
        int onPage = 0;
        // Goes through the declared names of the whole form and counts those that lie below this
        // page. With every entry already found there, equal numbers mean that nothing is left
        // over: page_Matrix lists four objects, and a fifth one in the form would make the count 5
        // against 4.
        for (const auto& d : declared) {
            const auto found = FormInspect::FindFormObjects(&f.window, d.name);
            // The size is tested first because first() needs a non-empty list. The page is
            // excluded explicitly since IsBelow is true for the page itself.
            if (found.size() == 1 && found.first() != page && IsBelow(found.first(), page))
                ++onPage;
        }
        // Counts entries, so it also fails when a row names the same object twice.
        EXPECT_EQ(onPage, objects.size());
    }
}

// Sizes the form sets; -1 is not checked.
const struct
{
    // Object name, looked up among the form's own objects, so an inner part of a composite control
    // with the same name is not picked up.
    const char* name;
    // Minimum and maximum in the form's unscaled units. 16777215 is Qt's largest widget size,
    // which means no upper limit, and a minimum of 0 means that none is set; both are checked like
    // other values. Equal minimum and maximum fix a side: frameRight with 300, 0, 300, 16777215 is
    // exactly 300 wide and free in height.
    int minW, minH, maxW, maxH;
} kSizes[] = {
    {"frameRight", 300, 0, 300, 16777215},
    {"click_me_off", 4, 0, 4, 16777215},
    {"PLHint_2", 0, 75, 16777215, 75},
    {"btnBefore", 0, 20, 16777215, 20},
    {"btnAfter", 0, 20, 16777215, 20},
    {"frame", -1, -1, 290, 16777215},
    {"btnRedPen", 29, 29, -1, -1},
    {"btnErasePen", 29, 29, -1, -1},
    {"line_under_nav", 0, 2, 16777215, 2},
    {"mainNavigator", 200, 180, -1, -1},
    {"comboCategories", 84, 0, -1, -1},
    {"presetBlock", 250, 0, -1, -1},
    {"btnLikedStatus", 22, 22, 22, 22},
    {"paramsWidget", 280, 0, 300, 16777215},
    {"maskColor", 40, 24, -1, -1},
    {"frameHints", 0, 40, -1, -1},
    {"centralWidget", 640, 680, -1, -1},
    // texture source switchers
    {"cbIcoItem", 126, 108, 126, 108},
    {"cbIcoItem2", 126, 108, 126, 108},
    {"cbIcoItem3", 126, 108, 126, 108},
    {"passe_cbIcoItem", 126, 108, 126, 108},
    {"btnIcoItem", 108, 108, 108, 108},
    {"btnIcoItem2", 108, 108, 108, 108},
    {"btnIcoItem3", 108, 108, 108, 108},
    {"passe_btnIcoItem", 108, 108, 108, 108},
    {"cbIcoItem4", 225, 204, 225, 204},
    {"btnIcoItem4", 204, 204, 204, 204},
    {"framePanelTexture", 10, 10, 16777215, 16777215},
    {"objectPanelTexture", 10, 10, 16777215, 16777215},
    {"faceTexture_2", 10, 10, 16777215, 16777215},
    {"holesFramePreview", 10, 10, 16777215, 16777215},
    {"passe_framePanelTexture", 10, 10, 16777215, 16777215},
    // pickers and frames
    {"frame3DPointS", 96, 96, -1, -1},
    {"passe_frame3DPointS", 96, 96, -1, -1},
    {"facePointS_2", 96, 96, -1, -1},
    {"passeSunPointS", 90, 90, -1, -1},
    {"cornerSlopping", 220, 130, -1, -1},
    {"frame_15", 120, 120, -1, -1},
    {"grayMixer", 0, 115, -1, -1},
    {"hsCtrl", 0, 115, -1, -1},
    {"vintageShiftPt", 0, 80, -1, -1},
    {"lbFramesPacks", 0, 15, -1, -1},
    {"listPacks", 0, 50, -1, -1},
    {"btnPackManager", 0, 35, -1, -1},
    {"btnHoleFrameLike", 30, 30, 30, 30},
    {"objectRandomCount", 60, 0, -1, -1},
    {"stripeStartAlign", 80, 0, -1, -1},
    {"stripeStartFixed", 0, 19, -1, -1},
    // colour buttons
    {"objectColorFill", 60, 20, -1, -1},
    {"strokeColorFrame", 60, 20, -1, -1},
    {"rstrokeColorFrame", 60, 20, -1, -1},
    {"cornerColorBase", 60, 20, -1, -1},
    {"cornerColorSide", 60, 20, -1, -1},
    {"squareColorBord", 60, 20, -1, -1},
    {"squareColorFill", 60, 20, -1, -1},
    {"breakup2ColorFill", 60, 20, -1, -1},
    {"breakup2EdgeColor", 60, 20, -1, -1},
    {"rodColorFrame", 60, 20, -1, -1},
    {"softColorFrame", 60, 20, -1, -1},
    {"iceColorFill", 60, 20, -1, -1},
    {"blurFrameColor", 60, 20, -1, -1},
    {"blurBorderColor", 60, 20, -1, -1},
    {"twoKeys_Black", 60, 20, -1, -1},
    {"twoKeys_White", 60, 20, -1, -1},
    {"vintageFrameColor", 60, 20, -1, -1},
    {"halftoneColor", 50, 20, -1, -1},
    {"passeFrameColor", 45, 20, -1, -1},
    {"passeShearColor", 45, 20, -1, -1},
    {"stripeFrameColor", 54, 20, -1, -1},
    {"stripeLeftColor", 54, 20, -1, -1},
    {"stripeRightColor", 54, 20, -1, -1},
    {"glamour_Color1", 32, 32, 32, 32},
    {"glamour_Color2", 32, 32, 32, 32},
    {"glamour_Color3", 32, 32, 32, 32},
    {"glamour_Color4", 32, 32, 32, 32},
    {"glamour_Color5", 32, 32, 32, 32},
    {"glamour_Color6", 32, 32, 32, 32},
};

// Reads the explicit limits right after the form is built. The window is not shown and no
// interface scale is applied by the test, so the numbers can be compared exactly with the design
// values.
TEST(FormPages, SizesTheFormSets)
{
    FormInspect::FormWindow f;
    for (const auto& s : kSizes) {
        SCOPED_TRACE(s.name);
        // The look-up gives null for a missing or ambiguous name, and the cast gives null for a
        // layout; both stop the test before the limits are read.
        auto* w = qobject_cast<QWidget*>(FormInspect::FindFormObject(&f.window, s.name));
        ASSERT_NE(w, nullptr);
        // The test is for zero or more, so that an expected 0 is still compared and only -1 skips
        // the side. For "frame" with -1, -1, 290, 16777215 just the two maximum checks run.
        if (s.minW >= 0) {
            EXPECT_EQ(w->minimumWidth(), s.minW);
        }
        if (s.minH >= 0) {
            EXPECT_EQ(w->minimumHeight(), s.minH);
        }
        if (s.maxW >= 0) {
            EXPECT_EQ(w->maximumWidth(), s.maxW);
        }
        if (s.maxH >= 0) {
            EXPECT_EQ(w->maximumHeight(), s.maxH);
        }
    }
}

// Initial states: checkable, checked, disabled by the form itself.
enum : int { No = 0, Yes = 1 };
// The last column is about the widget's own setting, not about whether it can be used at the
// moment. rodReverse has No there although it starts out disabled, because it only inherits this
// from rodHideParams; rodMaxSizeX has Yes because it is disabled in its own right and stays so
// when the group is enabled.
const struct
{
    const char* name;
    // Only No and Yes are used, converted to bool for the comparisons. A widget that is neither a
    // button nor a group box must have No for the first two.
    int checkable, checked, disabled;
} kStates[] = {
    {"btnShowStroke", Yes, Yes, No},    {"btnRun", Yes, No, No},
    {"btnRedPen", Yes, No, No},         {"btnErasePen", Yes, No, No},
    {"btnBefore", Yes, Yes, No},        {"btnAfter", Yes, No, No},
    {"btnLikedStatus", Yes, No, No},    {"btnOK", No, No, No},
    {"btnTopPackMgr", No, No, No},      {"opColor", Yes, No, No},
    {"opChess", Yes, No, No},           {"framePanelVert", Yes, No, No},
    {"frameAloneMirror", Yes, No, No},  {"frameAverage", Yes, No, No},
    {"frameUse3D", Yes, Yes, No},       {"frameRotate90", Yes, No, No},
    {"objectPanelVert", Yes, No, No},   {"objectPanelHoriz", Yes, No, No},
    {"objectCornerTumbl", Yes, No, No}, {"objectPanelTumbl", Yes, No, No},
    {"squareIsBorder", No, No, No},     {"squareIsFrame", No, No, No},
    {"rodHideParams", No, No, Yes},     {"rodMaxSizeX", No, No, Yes},
    {"rodMaxSizeY", No, No, Yes},       {"rodReverse", Yes, No, No},
    {"blurRadioNoScale", Yes, Yes, No}, {"blurRadioImage", Yes, No, No},
    {"blurRadioBorder", Yes, No, No},   {"faceTSimple", Yes, No, No},
    {"faceTMirror", Yes, Yes, No},      {"faceTGenerate", Yes, No, No},
    {"holesInnerClip", Yes, No, No},    {"passeOuterBtn", Yes, Yes, No},
    {"passeInnerBtn", Yes, No, No},     {"passeAddClassic", Yes, No, No},
    {"passe_frameUse3D", Yes, Yes, No}, {"passe_framePanelVert", Yes, No, No},
    {"blurFrameBox", No, No, No},       {"groupBox", No, No, No},
    {"groupBox_9", No, No, No},         {"cbInverseImage", Yes, No, No},
};

// Compares each widget with its row, then uses the rod page to show how a disabled group and rows
// disabled on their own work together.
TEST(FormPages, InitialStates)
{
    FormInspect::FormWindow f;
    for (const auto& s : kStates) {
        SCOPED_TRACE(s.name);
        auto* w = qobject_cast<QWidget*>(FormInspect::FindFormObject(&f.window, s.name));
        ASSERT_NE(w, nullptr);
        // Taken only by widgets without a check state, such as rodMaxSizeX. Plain buttons and
        // group boxes with No, No don't end here, so btnOK is still tested for not being
        // checkable. A row that claims a check state for some other kind of widget falls through
        // to the failure below.
        if (!s.checkable && !s.checked && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QGroupBox*>(w)) {
            // a parameter row: only its enabled state
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_EQ(b->isCheckable(), bool(s.checkable));
            EXPECT_EQ(b->isChecked(), bool(s.checked));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            EXPECT_EQ(g->isCheckable(), bool(s.checkable));
            EXPECT_EQ(g->isChecked(), bool(s.checked));
        } else {
            ADD_FAILURE() << "not a button or group box";
        }
        // Qt sets this attribute when a widget is disabled by its own setEnabled(false), not when
        // a parent's state is passed down. isEnabled() would mix the two and report rodReverse as
        // disabled by the form.
        EXPECT_EQ(w->testAttribute(Qt::WA_ForceDisabled), bool(s.disabled));
    }
    // a disabled group disables its children; enabling it alone leaves the
    // rows that the form disabled themselves off
    EXPECT_FALSE(f.ui.rodReverse->isEnabled());
    f.ui.rodHideParams->setEnabled(true);
    EXPECT_TRUE(f.ui.rodReverse->isEnabled());
    EXPECT_FALSE(f.ui.rodMaxSizeX->isEnabled());
    EXPECT_FALSE(f.ui.rodMaxSizeY->isEnabled());
}

// Each step checks one button and then reads its partner. The pairs btnBefore and btnAfter,
// passeOuterBtn and passeInnerBtn, and the blur radio buttons rely on the initial states of
// kStates: the first of each starts checked, so finding it unchecked proves that the click took
// effect.
TEST(FormPages, ExclusiveButtonsAcrossLayouts)
{
    FormInspect::FormWindow f;
    // Both are off at the start, so one is checked first to give the second something to switch
    // off. setChecked() and click() are both used, so exclusiveness is shown for changes by the
    // program as well as by the user.
    f.ui.opColor->setChecked(true);
    f.ui.opChess->setChecked(true);
    EXPECT_FALSE(f.ui.opColor->isChecked());
    f.ui.opColor->click();
    EXPECT_FALSE(f.ui.opChess->isChecked());
    f.ui.btnAfter->click();
    EXPECT_FALSE(f.ui.btnBefore->isChecked());
    f.ui.btnAfter->click(); // clicking the checked tab again keeps it
    EXPECT_TRUE(f.ui.btnAfter->isChecked());
    f.ui.passeInnerBtn->click();
    EXPECT_FALSE(f.ui.passeOuterBtn->isChecked());
    f.ui.blurRadioBorder->click();
    EXPECT_FALSE(f.ui.blurRadioNoScale->isChecked());
}

// Covers limits, initial values and the sizing rules of the combo boxes, as they are before any
// code fills the controls.
TEST(FormPages, SpinBoxRangesAndCombosAreEmpty)
{
    FormInspect::FormWindow f;
    EXPECT_EQ(f.ui.objectRandomCount->minimum(), 2);
    EXPECT_EQ(f.ui.objectRandomCount->maximum(), 10);
    EXPECT_EQ(f.ui.objectRandomCount->value(), 2);
    // One above the maximum: the spin box bounds the value to 10 instead of refusing it and
    // keeping 2.
    f.ui.objectRandomCount->setValue(11);
    EXPECT_EQ(f.ui.objectRandomCount->value(), 10);
    EXPECT_EQ(f.ui.Seed_Glitch->minimum(), 0);
    EXPECT_EQ(f.ui.Seed_Glitch->maximum(), 9999);
    EXPECT_EQ(f.ui.Seed_Glitch->value(), 0);
    // The search is recursive and also returns combo boxes inside composite controls. Those may
    // have items of their own, so only the ones that the look-up confirms as objects of the form
    // are required to be empty.
    for (QComboBox* c : f.window.findChildren<QComboBox*>()) {
        if (!FormInspect::FindFormObject(&f.window, c->objectName()))
            continue; // a part of a composite control
        EXPECT_EQ(c->count(), 0) << c->objectName().toStdString();
    }
    EXPECT_EQ(f.ui.comboTools->maxVisibleItems(), 20);
    EXPECT_EQ(f.ui.comboPresets->maxVisibleItems(), 50);
    // the frame chooser keeps the minimum-contents sizing (deprecated in Qt 5.15)
    EXPECT_EQ(int(f.ui.cbIcoItem4->sizeAdjustPolicy()), 2);
    EXPECT_EQ(f.ui.cbIcoItem4->minimumContentsLength(), 1);
    EXPECT_EQ(f.ui.cbIcoDir3->sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
}

// These properties are not members of the Qt classes, so the compiler can't notice a misspelt
// name; property() would just return an invalid QVariant. The names are case-sensitive.
TEST(FormPages, DynamicPropertiesForTheStyles)
{
    FormInspect::FormWindow f;
    EXPECT_EQ(f.ui.btnBefore->property("Before"), QVariant(true));
    // Asks for validity, not for the value: the property must be absent, and one that is present
    // but false would fail too.
    EXPECT_FALSE(f.ui.btnBefore->property("After").isValid());
    EXPECT_EQ(f.ui.btnAfter->property("After"), QVariant(true));
    EXPECT_EQ(f.ui.comboTools->property("leftTextAlign"), QVariant(true));
    EXPECT_EQ(f.ui.comboPresets->property("leftTextAlign"), QVariant(true));
    EXPECT_EQ(f.ui.tabWidget->property("rawDialogTabs"), QVariant(true));
}

// Each of these stacks has two pages, the combo box on index 0 and the button on index 1. The test
// sees the combo box first without setting an index, then switches to the button and back.
TEST(FormPages, SwitcherStacksShowTheirComboPage)
{
    FormInspect::FormWindow f;
    // isVisible() is false for every child as long as the top window is hidden, so without this
    // the checks for visible controls would fail.
    f.window.show();
    const struct
    {
        QStackedWidget* stack;
        QWidget* combo;
        QWidget* button;
        // The effect page that contains the small stack. It must be the current page of the large
        // one, since widgets on a page that is not current are not visible, whatever the inner
        // stack shows.
        QWidget* page;
    } switchers[] = {
        {f.ui.swFrame, f.ui.cbIcoItem, f.ui.btnIcoItem, f.ui.page_Classic},
        {f.ui.swFrame2, f.ui.cbIcoItem2, f.ui.btnIcoItem2, f.ui.page_Object},
        {f.ui.swFrame3, f.ui.cbIcoItem3, f.ui.btnIcoItem3, f.ui.page_Face2},
        {f.ui.swFrame4, f.ui.cbIcoItem4, f.ui.btnIcoItem4, f.ui.page_Holes},
    };
    for (const auto& s : switchers) {
        SCOPED_TRACE(s.stack->objectName().toStdString());
        // Changes only the outer stack; the inner one keeps the index the form gave it, which is
        // what the next visibility checks are about.
        f.ui.stackedWidget->setCurrentWidget(s.page);
        EXPECT_EQ(s.stack->count(), 2);
        EXPECT_TRUE(s.combo->isVisible());
        EXPECT_FALSE(s.button->isVisible());
        s.stack->setCurrentIndex(1);
        EXPECT_FALSE(s.combo->isVisible());
        EXPECT_TRUE(s.button->isVisible());
        s.stack->setCurrentIndex(0);
    }
    EXPECT_EQ(f.ui.swFrame->statusTip(), f.ui.passe_swFrame->statusTip());
    EXPECT_TRUE(f.ui.swFrame4->statusTip().isEmpty());
}

// Keys that the effects keep without a control on their page.
bool HasNoControl(const QString& key) { return key == "iceMaxStep" || key == "passe_frameImageScale"; }

// Ties three things together for every effect: the keys of its parameter table, the object names
// of the form, and the functions that find a widget, judge its class and name its signal. Renaming
// a control in the form or a key in an effect alone breaks this link and fails here.
TEST(FormPages, EveryParameterKeyOnceUnderItsPageOnAFittingWidget)
{
    FormInspect::FormWindow f;
    const FilterDescriptor* rows = FilterDescriptors();
    int checkedEffects = 0;
    for (int i = 0; i < FilterDescriptorCount(); ++i) {
        const FilterDescriptor& d = rows[i];
        SCOPED_TRACE(d.pageName);
        const auto pages = f.ui.stackedWidget->findChildren<QWidget*>(d.pageName);
        // The page is found by its name and not by the descriptor's index, so the order of the
        // descriptors need not match the stack order.
        ASSERT_EQ(pages.size(), 1);
        QWidget* page = pages.first();
        // The unique_ptr takes over the created effect and deletes it at the end of each round,
        // also when an assertion leaves the test early.
        std::unique_ptr<filterBase> effect(CreateFilter(int(d.typeId)));
        if (!effect)
            continue; // an effect this program does not build
        // Counted only after the null check. An effect that could not be created is skipped in the
        // loop but leaves the count one short, and the comparison at the end reports it.
        ++checkedEffects;
        const FilterParamTable& table = effect->Params();
        for (int k = 0; k < table.Count(); ++k) {
            const FilterParam& p = table[k];
            const QString key = QString::fromLatin1(p.key);
            SCOPED_TRACE(key.toStdString());
            const auto named = FormInspect::FindFormObjects(&f.window, key);
            // For a key without a control, both ways of searching must come back empty: the form
            // declares no such object and the effect's own look-up returns null on its page. The
            // remaining checks need a widget and are skipped.
            if (HasNoControl(key)) {
                EXPECT_TRUE(named.isEmpty());
                EXPECT_EQ(p.FindWidget(page), nullptr);
                continue;
            }
            ASSERT_EQ(named.size(), 1);
            EXPECT_TRUE(IsBelow(named.first(), page));
            // The named objects can be layouts as well as widgets; a layout that carries a
            // parameter's key gives null here and is rejected.
            auto* w = qobject_cast<QWidget*>(named.first());
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(WidgetSuitsKind(w, p.kind)) << "kind " << int(p.kind) << " on " << w->metaObject()->className();
            // the effect's own look-up finds this very widget
            EXPECT_EQ(p.FindWidget(page), w);
            // and a change the user makes there asks for a run: the widget
            // table names the signal of the widget's class
            EXPECT_TRUE(ParamWidgetChangedSignal(w).isValid()) << w->metaObject()->className();
        }
    }
    // Guards the skip in the loop: without it the test could pass with effects that were never
    // created and whose keys were never looked at.
    EXPECT_EQ(checkedEffects, FilterDescriptorCount());
}

} // namespace
