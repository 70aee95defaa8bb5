// Halftone, Vintage and Stripes on their pages: which widgets the current
// values enable, the transparency lock on Vintage's option, and grey sources
// and CMYK sources going through the effects' RGB working copies and back.
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/support/TransparencyLock.h"
#include "tests/effects/FrameRunUtil.h"

#include <QCheckBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace FrameRun;

namespace {

// The page becomes the parent and deletes the box, so callers keep a plain pointer. SyncUi
// receives only the page, which leaves the object name as the link between a widget and its
// parameter; a misspelt name would break it.
QCheckBox* Check(QWidget& page, const char* name)
{
    auto* c = new QCheckBox(&page);
    c->setObjectName(name);
    return c;
}

// A bare QWidget can stand in for the real control because the tests look only at its enabled
// state.
QWidget* Plain(QWidget& page, const char* name)
{
    auto* w = new QWidget(&page);
    w->setObjectName(name);
    return w;
}

} // namespace

TEST(ScreenPages, HalftoneInkColourFollowsItsCheckBox)
{
    QWidget page;
    QCheckBox* use = Check(page, "ckHalftoneColor");
    QWidget* colour = Plain(page, "halftoneColor");
    std::unique_ptr<filterBase> f(CreateFilter(19));
    // Going on, off and on again shows that the colour widget is enabled as well as disabled by
    // the sync.
    for (bool on : {true, false, true}) {
        use->setChecked(on);
        // Mode 2 takes the values from the page into the effect, and mode 1 below writes the
        // effect's values to the page. That is why the reset to defaults reaches the check box
        // only after a mode 1 sync.
        f->SyncUi(&page, 2);
        EXPECT_EQ(colour->isEnabled(), on);
    }
    f->ResetToDefaults();
    f->SyncUi(&page, 1);
    EXPECT_FALSE(use->isChecked());
    EXPECT_FALSE(colour->isEnabled());
}

TEST(ScreenPages, VintageColourWidgetsAndTheTransparencyLock)
{
    QWidget page;
    QCheckBox* cut = Check(page, "vintageColorAlpha");
    QWidget* label = Plain(page, "vintageColorFrame_label");
    QWidget* colour = Plain(page, "vintageFrameColor");
    std::unique_ptr<filterBase> f(CreateFilter(22));
    cut->setChecked(true);
    f->SyncUi(&page, 2);
    EXPECT_TRUE(f->UsesTransparency());
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(colour->isEnabled());

    // While locked the option cannot stay on (mode 1 shows no box).
    TransparencyLocked().store(true);
    // The lock is shared by the whole program, so it is held for this one call and released before
    // any check. The sync clears the option in the effect itself as well as the box, so releasing
    // the lock does not bring it back, and the frame colour widgets become usable again.
    f->SyncUi(&page, 1);
    TransparencyLocked().store(false);
    EXPECT_FALSE(f->UsesTransparency());
    EXPECT_FALSE(cut->isChecked());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(colour->isEnabled());
    f->ResetToDefaults();
}

// Colorize on a side swaps that side's hue and saturation deltas for its colour, while the left
// luminance delta stays enabled. The start width is enabled only with a fixed start.
TEST(ScreenPages, StripesWidgetsFollowFixedStartAndColorize)
{
    QWidget page;
    QCheckBox* fixed = Check(page, "stripeStartFixed");
    QCheckBox* leftColorize = Check(page, "stripeLeftColorize");
    QCheckBox* rightColorize = Check(page, "stripeRightColorize");
    QWidget* width = Plain(page, "stripeStartWidth");
    QWidget* lh = Plain(page, "stripeLeftHueDelta");
    QWidget* ls = Plain(page, "stripeLeftSatDelta");
    QWidget* ll = Plain(page, "stripeLeftLumDelta");
    QWidget* lc = Plain(page, "stripeLeftColor");
    QWidget* rh = Plain(page, "stripeRightHueDelta");
    QWidget* rc = Plain(page, "stripeRightColor");
    std::unique_ptr<filterBase> f(CreateFilter(23));
    fixed->setChecked(true);
    // The two sides get opposite settings, and both are flipped later, so a rule wired to the
    // wrong side would show.
    leftColorize->setChecked(true);
    rightColorize->setChecked(false);
    f->SyncUi(&page, 2);
    EXPECT_TRUE(width->isEnabled());
    EXPECT_FALSE(lh->isEnabled());
    EXPECT_FALSE(ls->isEnabled());
    EXPECT_TRUE(ll->isEnabled());
    EXPECT_TRUE(lc->isEnabled());
    EXPECT_TRUE(rh->isEnabled());
    EXPECT_FALSE(rc->isEnabled());
    fixed->setChecked(false);
    leftColorize->setChecked(false);
    rightColorize->setChecked(true);
    f->SyncUi(&page, 2);
    EXPECT_FALSE(width->isEnabled());
    EXPECT_TRUE(lh->isEnabled());
    EXPECT_FALSE(lc->isEnabled());
    EXPECT_FALSE(rh->isEnabled());
    EXPECT_TRUE(rc->isEnabled());
    f->ResetToDefaults();
}

TEST(ScreenPages, GreyAndCmykSourcesKeepTheirModel)
{
    // Two models, two depths and three effects make 12 runs. Each result must have the source's
    // colour channels and depth, yet different bytes, so an effect that returned a plain copy
    // would fail.
    for (uint32_t model : {kGray, kCmyk}) {
        for (int type : {int(kChannelU8), int(kChannelU16)}) {
            const PixelPlane photo = MakePhoto(160, 140, model, type);
            for (int typeId : {19, 22, 23}) {
                SCOPED_TRACE(testing::Message() << "model " << model << " type " << type << " effect " << typeId);
                std::unique_ptr<filterBase> f(CreateFilter(typeId));
                const Result r = RunWithLists(*f, photo, {}, {});
                ASSERT_TRUE(r.ok);
                // The mask with the colour channels leaves alpha out of the comparison.
                EXPECT_EQ(r.plane.GetChannelMask(kPlaneChannelsMask) & kColorChannelsMask, model);
                EXPECT_EQ(r.plane.GetCommonType(), type);
                EXPECT_NE(ReadPlane(r.plane), ReadPlane(photo));
            }
        }
    }
    // Halftone on white grey paper: white stays white through the RGB copy.
    PixelPlane white(kGray, kChannelU8, QSize(64, 64));
    const uint8_t full = 255;
    fillRect(*white.GetChannelForWrite(kChannelGray), white.Bounds(), &full);
    std::unique_ptr<filterBase> h(CreateFilter(19));
    const Result r = RunWithLists(*h, white, {}, {});
    ASSERT_TRUE(r.ok);
    // One level below 255 is tolerated for rounding on the way to RGB and back; anything darker
    // means ink was laid on white paper.
    for (uint8_t v : ReadPlane(r.plane))
        ASSERT_GE(v, 254);
}
