// The signature panel: the placement buttons as the user clicks them, the
// free position and turn, Reset, restoring from lists, the text and outline
// rules, the picture location, and the order of the stored list.
#include "print/PostSignUI.h"

#include "core/KeyedValueList.h"
#include "gui/ColorSwatches.h"
#include "gui/FontComboBox.h"
#include "gui/ImageWidgets.h"
#include "gui/ZorpaParam.h"
#include "gui/ZorpaShiftAngle.h"
#include "print/PostSignUIForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Panel
{
    PostSignUI panel;
    PostSignUIClass& ui = panel.Form();
    QSignalSpy changes{&panel, &PostSignUI::valueChanged};

    Panel() { panel.RestoreParams(Zorpa::KeyedValueList()); }
    // The nine buttons' states as a string of 0 and 1, button 1 first.
    std::string Buttons() const
    {
        std::string s;
        for (QToolButton* b : ui.btnMove)
            s += b->isChecked() ? '1' : '0';
        return s;
    }
    SignParams Params() const
    {
        SignParams p;
        panel.GetParams(p);
        return p;
    }
    void SwitchOn() { ui.signIsApply->click(); }
    void Kind(int index)
    {
        ui.signTypeCombo->setCurrentIndex(index);
        emit ui.signTypeCombo->activated(index);
    }
};

} // namespace

TEST(PostSignUI, RestoringAnEmptyListShowsTheDefaults)
{
    Panel p;
    const SignParams s = p.Params();
    EXPECT_FALSE(s.enabled);
    ASSERT_TRUE(PostSignUI::DefaultSignText());
    EXPECT_EQ(s.text, *PostSignUI::DefaultSignText());
    EXPECT_EQ(s.text, QStringLiteral("ZORPA Velmoria"));
    const bool mistral = !QFontDatabase().styles(QStringLiteral("Mistral")).isEmpty();
    EXPECT_EQ(*PostSignUI::DefaultSignFamily(), mistral ? QStringLiteral("Mistral") : QStringLiteral("Arial"));
    EXPECT_EQ(s.placementA, 20);
    EXPECT_EQ(s.placementB, 2);
    EXPECT_EQ(p.Buttons(), "000000011"); // a text sign at the bottom right: the edge middle and the corner
    EXPECT_EQ(s.opacity, 100);
    EXPECT_EQ(s.imageFile, QStringLiteral("osfile://:/images/zorpa-logo.png"));
    EXPECT_EQ(p.changes.count(), 0);
}

TEST(PostSignUI, ButtonClicksInTextAndPictureMode)
{
    Panel p;
    p.SwitchOn();
    // Text mode: the left edge, then its top end.
    p.ui.btnMove[3]->click();
    p.ui.btnMove[0]->click();
    SignParams s = p.Params();
    EXPECT_EQ(s.placementA, 30);
    EXPECT_EQ(s.placementB, 1);
    EXPECT_EQ(p.Buttons(), "100100000");
    EXPECT_EQ(s.offsetX, -100);
    EXPECT_EQ(s.offsetY, 100);
    EXPECT_EQ(s.rotation, 2);
    // The same panel switched to a picture: the corner alone, no turn.
    p.Kind(1);
    s = p.Params();
    EXPECT_EQ(p.ui.signStacked->currentIndex(), 1);
    EXPECT_EQ(s.placementA, 10);
    EXPECT_EQ(s.placementB, 1);
    EXPECT_EQ(p.Buttons(), "100000000");
    EXPECT_EQ(s.rotation, 0);
    // Picture mode: the left middle gives (30, 3) with the turn in the
    // hidden boxes; the centre (50, 3) at (0, 0) without a turn.
    p.ui.btnMove[3]->click();
    s = p.Params();
    EXPECT_EQ(s.placementA, 30);
    EXPECT_EQ(s.placementB, 3);
    EXPECT_EQ(s.rotation, 2);
    p.ui.btnMove[4]->click();
    s = p.Params();
    EXPECT_EQ(s.placementA, 50);
    EXPECT_EQ(s.placementB, 3);
    EXPECT_EQ(s.offsetX, 0);
    EXPECT_EQ(s.offsetY, 0);
    EXPECT_EQ(s.rotation, 0);
    EXPECT_GE(p.changes.count(), 5);
}

TEST(PostSignUI, CheckedMiddlesAndCentreStayChecked)
{
    Panel p;
    p.SwitchOn();
    for (int b : {3, 4, 5}) {
        p.ui.btnMove[b]->click();
        ASSERT_TRUE(p.ui.btnMove[b]->isChecked()) << b + 1;
        p.ui.btnMove[b]->click(); // clicking it again would uncheck it
        EXPECT_TRUE(p.ui.btnMove[b]->isChecked()) << b + 1;
    }
}

// The panel's value rows announce every step and the settled value apart;
// the panel reports a change for the settled value only.
TEST(PostSignUI, ValueRowsReportTheirSettledValueOnly)
{
    Panel p;
    p.SwitchOn();
    using Zorpa::GUI::PowerParam;
    using Zorpa::GUI::ZorpaParam;
    using Zorpa::GUI::ZorpaShiftParam;
    const struct
    {
        const char* row;
        std::function<void()> step, settle;
    } rows[] = {
        {"signFontSize", [&] { emit p.ui.signFontSize->valueChanged(30); },
         [&] { emit p.ui.signFontSize->finalizedValue(30); }},
        {"signFontStretch", [&] { emit p.ui.signFontStretch->valueChanged(120); },
         [&] { emit p.ui.signFontStretch->finalizedValue(120); }},
        {"signImgScale", [&] { emit p.ui.signImgScale->valueChanged(40); },
         [&] { emit p.ui.signImgScale->finalizedValue(40); }},
        {"signAlpha", [&] { emit p.ui.signAlpha->valueChanged(60); }, [&] { emit p.ui.signAlpha->finalizedValue(60); }},
        {"signBoxIndent", [&] { emit p.ui.signBoxIndent->valueChanged(QPointF(5, 5)); },
         [&] { emit p.ui.signBoxIndent->finalizedValue(QPointF(5, 5)); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const int before = p.changes.count();
        r.step();
        EXPECT_EQ(p.changes.count(), before) << "a step alone is not a change";
        r.settle();
        EXPECT_EQ(p.changes.count(), before + 1) << "the settled value is the change";
    }
}

TEST(PostSignUI, FreePositionAndTurnUncheckTheButtons)
{
    Panel p;
    p.SwitchOn();
    const int before = p.changes.count();
    p.ui.signBoxIndent->setValue(QPointF(30, -40));
    emit p.ui.signBoxIndent->finalizedValue(QPointF(30, -40));
    EXPECT_EQ(p.Buttons(), "000000000");
    SignParams s = p.Params();
    EXPECT_EQ(s.placementA, 0);
    EXPECT_EQ(s.placementB, 0);
    EXPECT_EQ(s.offsetX, 30);
    EXPECT_EQ(s.offsetY, -40);
    EXPECT_EQ(p.changes.count(), before + 1);
    p.ui.signBoxToL->click();
    s = p.Params();
    EXPECT_EQ(s.rotation, 1);
    p.ui.signBoxToR->click();
    EXPECT_EQ(p.Params().rotation, 2);
    EXPECT_FALSE(p.ui.signBoxToL->isChecked());
    // A free placement survives a round trip through SetParams.
    Panel q;
    q.panel.SetParams(p.Params());
    EXPECT_EQ(q.Params().offsetX, 30);
    EXPECT_EQ(q.Params().rotation, 2);
    EXPECT_EQ(q.Buttons(), "000000000");
    EXPECT_EQ(q.changes.count(), 0);
}

TEST(PostSignUI, ResetOnlyActsOnASwitchedOnSign)
{
    Panel p;
    p.ui.btnReset->click();
    EXPECT_EQ(p.changes.count(), 0);
    SignParams s = p.Params();
    s.enabled = true;
    s.opacity = 30;
    s.placementA = 10;
    s.placementB = 3;
    p.panel.SetParams(s);
    EXPECT_EQ(p.changes.count(), 0);
    p.ui.btnReset->click();
    EXPECT_EQ(p.changes.count(), 1);
    const SignParams r = p.Params();
    EXPECT_FALSE(r.enabled);
    EXPECT_EQ(r.text, QStringLiteral("ZORPA Sample")); // the record's own default, not the panel's
    EXPECT_EQ(r.opacity, 100);
    EXPECT_EQ(r.placementA, 20);
    EXPECT_EQ(r.placementB, 2);
}

TEST(PostSignUI, TextIsSimplifiedAndLimited)
{
    Panel p;
    p.SwitchOn();
    p.ui.signTextEdit->setText(QStringLiteral("  two\tword \n sign  "));
    emit p.ui.signTextEdit->editingFinished();
    EXPECT_EQ(p.Params().text, QStringLiteral("two word sign"));
    p.ui.signTextEdit->setText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(p.Params().text.size(), 200);
    Zorpa::KeyedValueList list;
    list.SetString(SignKey("kSTB"), QStringLiteral(" a \t b "));
    SignParams read;
    PostSignUI::LoadParams(list, read);
    EXPECT_EQ(read.text, QStringLiteral("a b"));
}

TEST(PostSignUI, TransparentOutlineSwitchesTheOutlineOff)
{
    Panel p;
    p.SwitchOn();
    ASSERT_TRUE(p.ui.signGlowFrame->isEnabled());
    p.ui.signBackground->setColor(QColor(0, 0, 0, 0));
    emit p.ui.signBackground->valueChanged(0);
    EXPECT_FALSE(p.Params().outline);
    EXPECT_FALSE(p.ui.signGlowFrame->isEnabled());
    p.ui.signBackground->setColor(QColor(255, 255, 255));
    emit p.ui.signBackground->valueChanged(-1);
    EXPECT_TRUE(p.Params().outline);
    EXPECT_TRUE(p.ui.signGlowFrame->isEnabled());
}

TEST(PostSignUI, PictureLocations)
{
    Panel p;
    SignParams s = p.Params();
    s.useImage = true;
    // A location that is not a picture file is kept (the renderer refuses
    // it) but never opened: a device must not block the panel.
    s.imageFile = QStringLiteral("/dev/zero");
    QElapsedTimer t;
    t.start();
    p.panel.SetParams(s);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(p.Params().imageFile, QStringLiteral("osfile:///dev/zero"));
    s.imageFile.clear();
    p.panel.SetParams(s);
    EXPECT_EQ(p.Params().imageFile, QStringLiteral("osfile://:/images/zorpa-logo.png"));
    EXPECT_EQ(p.changes.count(), 0);
}

TEST(PostSignUI, StoredListFollowsTheKeyOrderAndKeepsPlaces)
{
    Panel p;
    Zorpa::KeyedValueList list;
    list.setName(QStringLiteral("Default"));
    p.panel.StoreParams(list);
    const char* keys[] = {"kSap", "kSOp", "kSFa", "kSBo", "kSIt", "kSUl", "kSpS", "kSSr", "kSAS", "kSAT", "kSAx",
                          "kSAy", "kSB9", "kSTC", "kSGC", "kSTB", "kSiG", "kSGS", "kSUI", "kSIs", "kSIg", "kSIF"};
    ASSERT_EQ(list.items().size(), 22);
    for (int i = 0; i < 22; ++i) {
        const char* k = keys[i];
        const int32_t id = int32_t((uint32_t(uint8_t(k[0])) << 24) | (uint32_t(uint8_t(k[1])) << 16) |
                                   (uint32_t(uint8_t(k[2])) << 8) | uint32_t(uint8_t(k[3])));
        EXPECT_EQ(list.items()[i].id, id) << k;
    }
    EXPECT_EQ(list.items()[0].id, 1800626544);
    QString text;
    list.VersionedListToText(text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("name{=}Default{;}version{=}1.1{;}1800626544{=}0{;}1800621936{=}100")))
        << text.toStdString();
    // Ids already in a list keep their places; others are appended.
    Zorpa::KeyedValueList mixed;
    mixed.SetString(7, QStringLiteral("other"));
    mixed.SetInt(SignKey("kSpS"), 1);
    p.panel.StoreParams(mixed);
    EXPECT_EQ(mixed.items()[0].id, 7);
    EXPECT_EQ(mixed.items()[1].id, SignKey("kSpS"));
    EXPECT_EQ(mixed.items()[2].id, SignKey("kSap"));
}
