// Classic's page built from the widget library's own classes: the records
// find ZorpaParam, LightDir, TexturePrew, colorButton and the mixers by
// object name and move values both ways without signals from code.
#include "effects/framework/FilterParam.h"
#include "effects/group1/f00_Frame.h"

#include "gui/ColorMixers.h"
#include "gui/ColorSwatches.h"
#include "gui/EffectPickers.h"
#include "gui/ZorpaParam.h"

#include <QGroupBox>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Zorpa::GUI;

TEST(GuiBinding, ClassicPageOfLibraryWidgets)
{
    QWidget container;
    auto* page = new QWidget(&container);
    page->setObjectName("page_Classic");
    auto named = [page](QWidget* w, const char* name) {
        w->setParent(page);
        w->setObjectName(name);
        return w;
    };
    auto* size = static_cast<ZorpaParam*>(named(new ZorpaParam, "framePanelSize"));
    auto* bright = static_cast<ZorpaParam*>(named(new ZorpaParam, "framePanelBright"));
    auto* shadow = static_cast<ZorpaParam*>(named(new ZorpaParam, "frame3DShadow"));
    auto* light = static_cast<LightDir*>(named(new LightDir, "frame3DPointS"));
    auto* texture = static_cast<TexturePrew*>(named(new TexturePrew, "framePanelTexture"));
    auto* vert = new QToolButton;
    vert->setCheckable(true);
    named(vert, "framePanelVert");
    auto* use3D = new QGroupBox;
    use3D->setCheckable(true);
    named(use3D, "frameUse3D");

    f00_Frame f;
    f.ResetToDefaults();
    f.InitUi(&container);
    f.FindUi(&container);
    QImage tex(8, 4, QImage::Format_ARGB32);
    tex.fill(Qt::darkYellow);
    f.Params()[f00_Frame::kTexture].SetCurrent(QVariant::fromValue(tex));
    QSignalSpy sizeSpy(size, qOverload<int>(&ZorpaParam::finalizedValue));
    QSignalSpy lightSpy(light, &LightDir::finalizedValue);
    f.SyncUi(page, 1);
    EXPECT_EQ(sizeSpy.count(), 0);
    EXPECT_EQ(lightSpy.count(), 0);
    EXPECT_EQ(size->value(), 40);
    EXPECT_DOUBLE_EQ(size->realValue(), 0.4);
    EXPECT_EQ(bright->value(), 100);
    EXPECT_EQ(shadow->value(), 50);
    EXPECT_NEAR(light->value().x(), -0.55, 1e-12);
    EXPECT_EQ(texture->sourceImage().size(), QSize(8, 4));
    EXPECT_FALSE(vert->isChecked());
    EXPECT_FALSE(use3D->isChecked());

    // Widgets to values: unchanged, then the user's edits.
    QStringList before, after;
    QVariantList beforeValues, afterValues;
    f.GetParams(before, beforeValues);
    f.SyncUi(page, 2);
    f.GetParams(after, afterValues);
    for (int i = 0; i < before.size(); ++i)
        if (before[i] != "framePanelTexture") {
            EXPECT_EQ(afterValues[i], beforeValues[i]) << qPrintable(before[i]);
        }
    size->setValue(25);
    shadow->setValue(80);
    light->setValue(QPointF(0.3, 0.4));
    vert->setChecked(true);
    f.SyncUi(page, 2);
    EXPECT_FLOAT_EQ(f.Params()[f00_Frame::kSize].Real(), 0.25f);
    EXPECT_EQ(f.Params()[f00_Frame::k3DShadow].Int(), 80);
    EXPECT_NEAR(f.Params()[f00_Frame::k3DPoint].Point().y(), 0.4, 1e-12);
    EXPECT_TRUE(f.Params()[f00_Frame::kVert].Bool());
    f.ResetToDefaults();
}

TEST(GuiBinding, ColourButtonAndTextRows)
{
    FilterParamTable t;
    t.records.resize(2);
    t[0].InitColor("bColour", QColor(10, 20, 30));
    t[1].InitText("bMixer", "0.5;0.5;0.5;0.5;0.5;0.5");
    QWidget page;
    auto* button = new colorButton(&page);
    button->setObjectName("bColour");
    auto* mixer = new GrayMixer(&page);
    mixer->setObjectName("bMixer");
    t.SyncUi(&page, true);
    EXPECT_EQ(button->color(), QColor(10, 20, 30));
    button->setColor(QColor(200, 100, 0));
    mixer->setValueText("1;0;0;0;0;0");
    t.SyncUi(&page, false);
    EXPECT_EQ(t[0].Color(), QColor(200, 100, 0));
    EXPECT_EQ(t[1].Text(), mixer->valueText());
    EXPECT_NE(t[1].Text(), "0.5;0.5;0.5;0.5;0.5;0.5");
}
