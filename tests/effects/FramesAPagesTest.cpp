// The pages of Pattern, Strokes, Scratches, Page Curl and Artistic Crop:
// widgets found by key, dependent enable states, the transparent-frame
// option cleared while transparency is locked, and the tables' keys,
// defaults and real ranges as the pages and presets see them.
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/group1/f00_Object.h"
#include "effects/group1/f04_Corner.h"
#include "effects/support/TransparencyLock.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Makes a widget whose object name is the parameter key, which is how an effect finds it on the
// page. The page is the Qt parent and deletes the widget, so callers must not delete the returned
// pointer.
template <class T>
T* Add(QWidget* page, const char* name)
{
    auto* w = new T(page);
    w->setObjectName(name);
    return w;
}

// Restores the lock whatever happens in the test.
struct LockGuard
{
    explicit LockGuard(bool on) { TransparencyLocked().store(on); }
    // Stores false, not the value found on entry, so guards do not nest: the end of an inner one
    // would unlock the outer one's scope. It also runs when a failed ASSERT leaves the test early.
    ~LockGuard() { TransparencyLocked().store(false); }
};

} // namespace

TEST(FramesAPages, ColourWidgetsFollowTheTransparentOption)
{
    // The three widget names of one effect's page: the transparent option, the colour it makes
    // pointless, and that colour's label, named after the colour key with "_label" added.
    struct Case
    {
        int typeId;
        const char* option;
        const char* colour;
        const char* label;
    };
    const Case cases[] = {{3, "strokeColorAlpha", "strokeColorFrame", "strokeColorFrame_label"},
                          {4, "rstrokeColorAlpha", "rstrokeColorFrame", "rstrokeColorFrame_label"},
                          {5, "cornerColorAlpha", "cornerColorBase", "cornerColorBase_label"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        QWidget page;
        auto* cut = Add<QCheckBox>(&page, c.option);
        auto* colour = Add<QWidget>(&page, c.colour);
        auto* label = Add<QLabel>(&page, c.label);
        std::unique_ptr<filterBase> f(CreateFilter(c.typeId));
        ASSERT_TRUE(f);
        cut->setChecked(true);
        // Mode 2 reads the page into the table, and mode 1 writes the table to the page. Both
        // bring the enable states up to date, so the colour goes grey here although only the
        // checkbox was touched.
        f->SyncUi(&page, 2);
        EXPECT_TRUE(f->UsesTransparency());
        EXPECT_FALSE(colour->isEnabled());
        EXPECT_FALSE(label->isEnabled());
        {
            // The lock is held just for this one call. The checks after the block run unlocked, so
            // they show that the option itself was cleared in table and page, not merely hidden
            // while the lock was on.
            LockGuard lock(true);
            f->SyncUi(&page, 1);
        }
        EXPECT_FALSE(f->UsesTransparency());
        EXPECT_FALSE(cut->isChecked());
        EXPECT_TRUE(colour->isEnabled());
        EXPECT_TRUE(label->isEnabled());
        f->ResetToDefaults();
    }
}

TEST(FramesAPages, PatternPageStates)
{
    QWidget page;
    auto* tumbl = Add<QToolButton>(&page, "objectPanelTumbl");
    // A QToolButton is not checkable by default and ignores setChecked until it is, so the check
    // for the tumbled default would fail without this.
    tumbl->setCheckable(true);
    auto* corner = Add<QToolButton>(&page, "objectCornerTumbl");
    corner->setCheckable(true);
    auto* scale = Add<QCheckBox>(&page, "objectImageScale");
    auto* alpha = Add<QCheckBox>(&page, "objectColorAlpha");
    auto* fill = Add<QWidget>(&page, "objectColorFill");
    auto* fillLabel = Add<QLabel>(&page, "objectColorFill_label");
    auto* randomUse = Add<QCheckBox>(&page, "objectRandomUse");
    auto* count = Add<QSpinBox>(&page, "objectRandomCount");
    auto* seed = Add<QWidget>(&page, "objectRandomSeed");
    auto* countFrame = Add<QFrame>(&page, "objectCountFrame");
    f00_Object f;
    // A new QSpinBox goes from 0 to 99, so the limits 2 and 20 checked next can only come from
    // InitUi.
    f.InitUi(&page);
    EXPECT_EQ(count->minimum(), 2);
    EXPECT_EQ(count->maximum(), 20);

    // Defaults into the page: tumbled, no library texture.
    f.SyncUi(&page, 1);
    EXPECT_TRUE(tumbl->isChecked());
    EXPECT_TRUE(corner->isEnabled());
    EXPECT_FALSE(alpha->isEnabled());
    EXPECT_FALSE(fill->isEnabled());
    EXPECT_FALSE(randomUse->isEnabled());
    EXPECT_FALSE(seed->isEnabled());
    EXPECT_EQ(count->value(), 11);

    // A library texture with the random draw and the scaled photo.
    QImage tex(4, 4, QImage::Format_ARGB32);
    tex.fill(Qt::red);
    // The image carries its library address with it as a text entry under "Url"; the pixels are
    // just a red square made here.
    tex.setText("Url", "ZipFrame://wood/oak.png");
    // Names and values pair up by position: the panel's tumbling goes off and the count becomes 7.
    // Nothing reaches the widgets until the SyncUi call below.
    f.SetParams({"objectPanelTexture", "objectRandomUse", "objectImageScale", "objectPanelTumbl", "objectRandomCount"},
                {tex, true, true, false, 7});
    f.SyncUi(&page, 1);
    EXPECT_FALSE(corner->isEnabled());
    EXPECT_TRUE(alpha->isEnabled());
    EXPECT_TRUE(fill->isEnabled());
    EXPECT_TRUE(fillLabel->isEnabled());
    EXPECT_TRUE(randomUse->isEnabled());
    EXPECT_TRUE(seed->isEnabled());
    EXPECT_TRUE(countFrame->isEnabled());
    EXPECT_EQ(count->value(), 7);
    EXPECT_TRUE(scale->isChecked());

    // The page's values back into the table.
    alpha->setChecked(true);
    // 13 lies within the box's 2 to 20, so it is not clamped and must come back unchanged from the
    // table.
    count->setValue(13);
    f.SyncUi(&page, 2);
    EXPECT_TRUE(f.UsesTransparency());
    // The fill was enabled a step earlier; ticking the transparent option is what turns it off
    // again.
    EXPECT_FALSE(fill->isEnabled());
    QStringList names;
    QVariantList values;
    f.GetParams(names, values);
    EXPECT_EQ(values[names.indexOf("objectRandomCount")].toInt(), 13);
    f.ResetToDefaults();
}

TEST(FramesAPages, TablesAsPresetsSeeThem)
{
    struct Case
    {
        int typeId;
        QStringList keys;
    };
    // The order counts as well as the names, because the string lists are compared element by
    // element. A key added, renamed or moved in an effect's table has to be changed here too.
    const Case cases[] = {
        {2,
         {"objectPanelTexture", "objectPanelBright", "objectPanelSize", "objectPanelVert", "objectPanelHoriz",
          "objectPanelTumbl", "objectCornerTumbl", "objectImageScale", "objectColorFill", "objectColorAlpha",
          "objectRandomUse", "objectRandomCount", "objectRandomSeed"}},
        {3,
         {"strokeColorFrame", "strokeColorAlpha", "strokeWidthFrame", "strokeWidthStroke", "strokeNumStroke",
          "strokeLengthStroke", "strokeSeed"}},
        {4,
         {"rstrokeColorFrame", "rstrokeColorAlpha", "rstrokeWidthFrame", "rstrokeWidthSpace", "rstrokeWidthStroke",
          "rstrokeNumStroke", "rstrokeLengthStroke", "rstrokeSeed"}},
        {5,
         {"cornerColorBase", "cornerColorSide", "cornerColorAlpha", "cornerRadius", "cornerSlopping",
          "cornerObiliquity", "cornerGradient"}},
        {11,
         {"blurBorderColor", "blurBorderSize", "blurSize", "blurRadius", "blurOffsetX", "blurOffsetY",
          "blurColorOpacity", "blurFrameColor", "blurRadioNoScale", "blurRadioImage", "blurRadioBorder"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<filterBase> f(CreateFilter(c.typeId));
        ASSERT_TRUE(f);
        QStringList names;
        QVariantList values;
        f->GetParams(names, values);
        EXPECT_EQ(names, c.keys) << c.typeId;
        // Lists taken and given back change nothing.
        f->SetParams(names, values);
        QStringList n2;
        QVariantList v2;
        f->GetParams(n2, v2);
        EXPECT_EQ(values, v2) << c.typeId;
    }
    // Falling real ranges: the radius slider runs from 1.0 down to 0.01,
    // the vertical offset from +1 to -1.
    f04_Corner corner;
    // Positions 1 to 100 run down from 1.0 to 0.01, so each step takes off 0.01 and position p
    // stands for 1.01 - p / 100. 0.51 therefore falls on position 50.
    const FilterParam& radius = corner.Params()[f04_Corner::kRadius];
    EXPECT_EQ(radius.PositionOfReal(0.51), 50);
    EXPECT_DOUBLE_EQ(radius.RealOfPosition(1), 1.0);
    // 0.01 has no exact binary form, hence a tolerance here where 1.0 is compared as a double.
    EXPECT_NEAR(radius.RealOfPosition(100), 0.01, 1e-6);
    std::unique_ptr<filterBase> crop(CreateFilter(11));
    const FilterParam* oy = crop->Params().Find("blurOffsetY");
    ASSERT_TRUE(oy);
    EXPECT_DOUBLE_EQ(oy->RealOfPosition(-100), 1.0);
    EXPECT_DOUBLE_EQ(oy->RealOfPosition(100), -1.0);
    EXPECT_EQ(oy->intStep, 1);
    const FilterParam* border = crop->Params().Find("blurBorderSize");
    EXPECT_FLOAT_EQ(border->realStep, 1.0f);
}

TEST(FramesAPages, CurlOptionDefaultsOffWhileLocked)
{
    {
        // Declared before the effect, so the lock is already on when the constructor runs and is
        // released only after the effect is destroyed.
        LockGuard lock(true);
        f04_Corner locked; // the first object builds the table
        EXPECT_FALSE(locked.UsesTransparency());
    }
    // Made once the lock is off again: the default is back to transparent, so the locked object's
    // default does not carry over to later ones.
    f04_Corner free;
    EXPECT_TRUE(free.UsesTransparency());
}
