// The editor window's pen controls and their settings, the pen's context
// panel (built only for an active pen, Escape restores, other ways accept),
// the eyedropper mode of the colour buttons, the keyboard registry and the
// Artistic Crop margins on pictures of known size.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/Settings.h"
#include "core/Zoom.h"
#include "datastorage/DataPyramid.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/DrawItem.h"
#include "dataview/tools/EyeDropTool.h"
#include "dataview/tools/PenTool.h"
#include "dataview/tools/PreviewRectTool.h"
#include "editor/PluginUI.h"
#include "editor/mask/MaskModel.h"
#include "effects/framework/filterBase.h"
#include "gui/ColorSwatches.h"
#include "gui/ZorpaParam.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Zorpa::GUI::colorButton;
using Zorpa::GUI::PowerParam;
using Zorpa::GUI::ZorpaParam;

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

// The window takes its pen settings from the store as it comes up, so a test writes them before
// calling this. The caller owns the window, and destroying it is what writes the control values
// back, which is why tests end a block or reset the pointer before they read the settings.
std::unique_ptr<PluginUI> MakeWindow()
{
    auto w = std::make_unique<PluginUI>();
    w->resize(1000, 700);
    w->show();
    Settle(*w);
    return w;
}

// The mask's item in a viewport (null when it is not connected there).
Zorpa::GPU::DrawItemWO* MaskItem(PluginUI& w, Zorpa::GPU::FastViewport* vp)
{
    // The address of the window's mask pyramid is the lookup key. Each viewport is asked for its
    // own item on that one pyramid, so layer, opacity and visibility have to be checked per
    // viewport.
    return vp ? vp->FindItem(&w.Data().maskPyramid) : nullptr;
}

// The main view's viewport comes first, then the navigator's if the window has one. Tests loop
// over the result to prove that a change reached both views and not just the large one.
std::vector<Zorpa::GPU::FastViewport*> Viewports(PluginUI& w)
{
    std::vector<Zorpa::GPU::FastViewport*> out{w.View()->GetPrimaryViewport()};
    if (auto* n = w.findChild<Zorpa::DataView::Navigator*>("mainNavigator"))
        out.push_back(n->GetViewport());
    return out;
}

// Delivers a key press straight to the target and returns once it has been handled, so neither
// focus nor window activation plays a part. No release follows. The event can live on the stack
// because sendEvent does not take ownership.
void Key(QObject* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(target, &press);
}

// Holds no window: each test makes its own as a local variable. That local is destroyed when the
// test body ends, so what the window writes at close is already in the store when TearDown clears
// it.
class PenTest : public ::testing::Test
{
protected:
    // Clearing before as well as after means a test starts from default pen settings even if an
    // earlier program run or test left values behind.
    void SetUp() override { EditorSettingsRoot().remove(QString()); }
    void TearDown() override { EditorSettingsRoot().remove(QString()); }
    RecordedMessages messages;
};

} // namespace

TEST_F(PenTest, ControlsComeFromTheSettingsAndGoBackWhenTheWindowCloses)
{
    // One stored state and what the window must show for it. The display mode picks the mask
    // item's layer: 1 for the chess pattern, 2 for the plain colour.
    struct Case
    {
        bool chess;
        int colour; // stored ARGB
        int opacity;
        int shownOpacity; // after the 10..90 range
        int layer;
    };
    // The colours are cast to int because that is how the setting is stored; with the top alpha
    // bit set they become negative numbers. The opacities 95 and 5 lie outside the control's range
    // and must show as 90 and 10.
    const Case cases[] = {
        {false, int(0xFFFF0000u), 50, 50, 2},
        {true, int(0xFF00FF00u), 30, 30, 1},
        {false, int(0x800000FFu), 95, 90, 2}, // alpha of a stored colour is ignored
        {true, int(0xFF123456u), 5, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        Zorpa::SettingsGroupRW root = EditorSettingsRoot();
        // The window of the previous case wrote its changed values when it closed, so the store is
        // emptied again before this case's values go in.
        root.remove(QString());
        // The two mode flags are stored separately and are kept opposite to each other, as the
        // radio buttons are.
        root.setValue("GlitchTools/opColor", !c.chess);
        root.setValue("GlitchTools/opChess", c.chess);
        root.setValue("GlitchTools/MaskColor", c.colour);
        root.setValue("GlitchTools/PenOpacity", c.opacity);
        {
            // The window lives only in this inner block. Its destruction at the closing brace
            // writes the settings that the checks after the block read through root.
            auto w = MakeWindow();
            auto* size = w->findChild<PowerParam*>("maskingPenSize");
            auto* opColor = w->findChild<QRadioButton*>("opColor");
            auto* opChess = w->findChild<QRadioButton*>("opChess");
            auto* colour = w->findChild<colorButton*>("maskColor");
            auto* opacity = w->findChild<ZorpaParam*>("apPenOpacity");
            ASSERT_TRUE(size && opColor && opChess && colour && opacity);
            int lo = 0, hi = 0, linear = 0;
            size->range(lo, hi, linear);
            EXPECT_EQ(lo, 1);
            EXPECT_EQ(hi, 300);
            EXPECT_EQ(opChess->isChecked(), c.chess);
            EXPECT_EQ(opColor->isChecked(), !c.chess);
            // Forcing the alpha byte to FF gives the opaque form of the stored colour: 0x800000FF
            // must show as 0xFF0000FF.
            EXPECT_EQ(colour->color().rgba(), uint32_t(c.colour) | 0xFF000000u);
            EXPECT_EQ(opacity->value(), c.shownOpacity);
            for (auto* vp : Viewports(*w)) {
                auto* item = MaskItem(*w, vp);
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->GetLayer(), c.layer);
                // The control counts in percent and the item in fractions, so a stored 95 is shown
                // as 90 and drawn with 0.9.
                EXPECT_FLOAT_EQ(item->GetOpacity(), c.shownOpacity / 100.0f);
            }
            // The other display mode, another colour and opacity.
            (c.chess ? opColor : opChess)->setChecked(true);
            colour->setColor(QColor(10, 20, 30));
            // Setting the inner spin box only imitates typing. The mask keeps the old opacity
            // until ParamBoxEndEditing settles the value, so both states are checked in turn.
            opacity->spinBox()->setValue(70);
            for (auto* vp : Viewports(*w))
                EXPECT_FLOAT_EQ(MaskItem(*w, vp)->GetOpacity(), c.shownOpacity / 100.0f) << "typing is not settled yet";
            opacity->ParamBoxEndEditing();
            for (auto* vp : Viewports(*w)) {
                // The mode was flipped above, so the layers are the reverse of the table's: a case
                // that began as chess on layer 1 is now on layer 2.
                EXPECT_EQ(MaskItem(*w, vp)->GetLayer(), c.chess ? 2 : 1);
                EXPECT_FLOAT_EQ(MaskItem(*w, vp)->GetOpacity(), 0.7f);
            }
        }
        EXPECT_EQ(root.value("GlitchTools/opChess").toBool(), !c.chess);
        EXPECT_EQ(root.value("GlitchTools/opColor").toBool(), c.chess);
        // The setting comes back as a signed int and is cast to unsigned for the comparison.
        // QColor(10, 20, 30) is 0A, 14, 1E in hex, with full alpha in front.
        EXPECT_EQ(uint32_t(root.value("GlitchTools/MaskColor").toInt()), 0xFF0A141Eu);
        EXPECT_EQ(root.value("GlitchTools/PenOpacity").toInt(), 70);
    }
}

TEST_F(PenTest, ColourChoiceColoursTheMaskUntilTheNextLoadTakesTheStoredOne)
{
    auto w = MakeWindow();
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    auto* colour = w->findChild<colorButton*>("maskColor");
    ASSERT_TRUE(colour);
    colour->setColor(QColor(0, 0, 255));
    const auto& palette = w->Data().maskPyramid.Palette();
    ASSERT_TRUE(palette);
    // After a colour choice the palette has two entries, indexed by mask value: 0 is fully
    // transparent and 1 is the chosen colour, here opaque blue.
    ASSERT_EQ(palette->Size(), 2);
    EXPECT_EQ((*palette)[0], 0u);
    EXPECT_EQ((*palette)[1], 0xFF0000FFu);
    // The stored colour (written only at close) comes back with a new load.
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    const auto& reset = w->Data().maskPyramid.Palette();
    ASSERT_TRUE(reset);
    // A load builds a palette of three entries, so the size tells it apart from the one a colour
    // choice makes. SetUp cleared the settings, so entry 1 is the default, opaque red.
    EXPECT_EQ(reset->Size(), 3);
    EXPECT_EQ((*reset)[1], 0xFFFF0000u);
}

TEST_F(PenTest, BrushSizeWithNoToolOnlyResizesThePen)
{
    auto w = MakeWindow();
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    w->setBrushSize(33);
    // Start and end are the same point, which paints a single dab. Width 0 asks for the stored
    // brush size.
    w->PaintStroke(QPointF(40, 40), QPointF(40, 40), 0); // brush with its stored size
    Settle(*w);
    // The stored brush size (20) painted, not 33: pixel 14 away is outside.
    EXPECT_EQ(w->Mask().At(40, 40), 1);
    // The distance of 14 tells the two sizes apart: a brush 20 wide reaches about 10 from its
    // centre, while one 33 wide would reach about 16 and cover this pixel.
    EXPECT_EQ(w->Mask().At(40 + 14, 40), 0);
}

TEST_F(PenTest, ContextPanelOnlyForAnActivePenAndWithOneRowForTheEraser)
{
    auto w = MakeWindow();
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    Settle(*w);
    // Sends the view the event of a right click at (50, 50), with the matching global position,
    // then lets the window settle so that a panel it opens is there to be checked.
    auto contextMenu = [&] {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(50, 50), w->View()->mapToGlobal(QPoint(50, 50)));
        QCoreApplication::sendEvent(w->View(), &e);
        Settle(*w);
    };
    // No pen has been chosen yet, so a picture alone must not bring up the panel.
    contextMenu();
    EXPECT_EQ(w->ContextPanel(), nullptr);

    struct Case
    {
        const char* button;
        bool hasOpacity;
    };
    // Each round closes its panel with Return at the end, so the red pen's round starts without
    // one and cannot be handed the eraser's panel, which has only the size row.
    for (const Case& c : {Case{"btnErasePen", false}, Case{"btnRedPen", true}}) {
        SCOPED_TRACE(c.button);
        w->findChild<QToolButton*>(c.button)->click();
        contextMenu();
        QWidget* panel = w->ContextPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(panel->property("ContextUI").toBool());
        EXPECT_NE(panel->findChild<PowerParam*>("context_PowerParamPenSize"), nullptr);
        EXPECT_EQ(panel->findChild<ZorpaParam*>("context_ZorpaParamOpacity") != nullptr, c.hasOpacity);
        EXPECT_EQ(panel->findChild<colorButton*>("context_MaskColorCB") != nullptr, c.hasOpacity);
        // The two mode buttons share one object name, so they are counted with findChildren;
        // findChild would return just one of them.
        EXPECT_EQ(panel->findChildren<QRadioButton*>("context_ColorRB").size(), c.hasOpacity ? 2 : 0);
        // A second context menu reuses the open panel.
        contextMenu();
        EXPECT_EQ(w->ContextPanel(), panel);
        Key(panel, Qt::Key_Return);
        Settle(*w);
        EXPECT_EQ(w->ContextPanel(), nullptr);
    }
}

TEST_F(PenTest, EscapeInTheContextPanelRestoresAndReturnKeeps)
{
    auto w = MakeWindow();
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    auto* formSize = w->findChild<PowerParam*>("maskingPenSize");
    auto* formOpacity = w->findChild<ZorpaParam*>("apPenOpacity");
    auto* formColour = w->findChild<colorButton*>("maskColor");
    ASSERT_TRUE(formSize && formOpacity && formColour);
    w->findChild<QToolButton*>("btnRedPen")->click();
    auto* pen = dynamic_cast<Zorpa::DataView::PenTool*>(w->View()->GetTool());
    ASSERT_NE(pen, nullptr);
    // Form and pen must both start from 20, or the later check that Escape brings the old size
    // back would not show that they move together.
    ASSERT_EQ(formSize->value(), 20);
    ASSERT_EQ(pen->GetSize(), 20);

    // The order matters. Escape goes first and must leave everything as it was, so the Return
    // round again starts from size 20 and red. Return then leaves 35 in place for the check of the
    // stored size after the loop.
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        const int sizeBefore = formSize->value();
        const int opacityBefore = formOpacity->value();
        w->ExecContextUI();
        QWidget* panel = w->ContextPanel();
        ASSERT_NE(panel, nullptr);
        // The controls are looked up anew in each round because the panel of the previous round is
        // gone.
        auto* size = panel->findChild<PowerParam*>("context_PowerParamPenSize");
        auto* opacity = panel->findChild<ZorpaParam*>("context_ZorpaParamOpacity");
        ASSERT_TRUE(size && opacity);
        EXPECT_EQ(size->value(), sizeBefore);
        size->spinBox()->setValue(35);
        size->ParamBoxEndEditing();
        opacity->spinBox()->setValue(80);
        opacity->ParamBoxEndEditing();
        formColour->setColor(QColor(0, 255, 0)); // the form's dialog chose a colour
        // Edits in the panel act at once on the form, the pen and the mask, before any key ends
        // the panel. Escape therefore has to undo changes already made: the size goes 20, 35 and
        // back to 20, while Return leaves it at 35.
        EXPECT_EQ(formSize->value(), 35);
        EXPECT_EQ(pen->GetSize(), 35);
        EXPECT_EQ(formOpacity->value(), 80);
        EXPECT_FLOAT_EQ(MaskItem(*w, w->View()->GetPrimaryViewport())->GetOpacity(), 0.8f);
        Key(panel, key);
        Settle(*w);
        EXPECT_EQ(w->ContextPanel(), nullptr);
        const bool cancelled = key == Qt::Key_Escape;
        EXPECT_EQ(formSize->value(), cancelled ? sizeBefore : 35);
        EXPECT_EQ(pen->GetSize(), cancelled ? sizeBefore : 35);
        EXPECT_EQ(formOpacity->value(), cancelled ? opacityBefore : 80);
        EXPECT_FLOAT_EQ(MaskItem(*w, w->View()->GetPrimaryViewport())->GetOpacity(),
                        (cancelled ? opacityBefore : 80) / 100.0f);
        // Button and mask agree after either ending.
        const uint32_t shown = formColour->color().rgba();
        // The colour was changed on the form's own button, not in the panel, and Escape must still
        // take it back to red. The palette entry is compared too, since the mask is drawn from
        // that and not from the button.
        EXPECT_EQ(shown, cancelled ? 0xFFFF0000u : 0xFF00FF00u);
        EXPECT_EQ((*w->Data().maskPyramid.Palette())[1], shown);
    }
    // The brush size accepted with Return is the one stored at close.
    w.reset();
    // Closing the window stores the size under the red pen's own key, so the accepted value has to
    // have reached that pen and not just the form.
    EXPECT_EQ(EditorSettingsRoot().value("GlitchTools/sizeRedPen").toInt(), 35);
}

TEST_F(PenTest, EyedropperModeStartsStopsAndPicks)
{
    auto w = MakeWindow();
    auto* first = w->findChild<colorButton*>("glamour_Color1");
    auto* second = w->findChild<colorButton*>("twoKeys_White");
    ASSERT_TRUE(first && second);
    // Without a picture a click does nothing.
    first->click();
    // Without a picture there is nothing to pick from, so the mode must not start.
    EXPECT_EQ(w->EyedropperButton(), nullptr);
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    Settle(*w);

    first->click();
    EXPECT_EQ(w->EyedropperButton(), first);
    // While the mode is on, the view holds the eyedropper tool and the button's animation timer
    // runs. Both have to end with the mode, which is why the checks below look at the tool as well
    // as the button.
    EXPECT_NE(dynamic_cast<Zorpa::EyeDropTool*>(w->View()->GetTool()), nullptr);
    EXPECT_TRUE(first->animationTimer()->isActive());
    // Another button takes over; the first stops blinking.
    second->click();
    EXPECT_EQ(w->EyedropperButton(), second);
    EXPECT_FALSE(first->animationTimer()->isActive());
    // The same button again ends the mode.
    second->click();
    EXPECT_EQ(w->EyedropperButton(), nullptr);
    EXPECT_EQ(w->View()->GetTool(), nullptr);

    // Escape ends it and goes no further; a modifier key does not end it.
    first->click();
    Key(w->View(), Qt::Key_Shift);
    EXPECT_EQ(w->EyedropperButton(), first);
    Key(w->View(), Qt::Key_Escape);
    EXPECT_EQ(w->EyedropperButton(), nullptr);
    EXPECT_EQ(w->View()->GetTool(), nullptr);

    // A picked colour reaches the button and ends the mode.
    first->click();
    // Stands in for a click in the picture by handing the window the colour directly. The window
    // must pass it to the button that started the mode before it forgets that button.
    w->colorSelected(QColor(12, 34, 56));
    EXPECT_EQ(first->color(), QColor(12, 34, 56));
    EXPECT_EQ(w->EyedropperButton(), nullptr);
    EXPECT_EQ(w->View()->GetTool(), nullptr);

    // Choosing another effect ends it.
    first->click();
    ASSERT_TRUE(w->SelectEffect("Glitch"));
    EXPECT_EQ(w->EyedropperButton(), nullptr);
}

// The Glitch mask's stroke is shown while Glitch is the effect, and hidden
// in every viewport once another effect is chosen, even with the pen still
// in hand; it shows again when Glitch comes back.
TEST_F(PenTest, TheMaskStrokeLeavesWithGlitch)
{
    auto w = MakeWindow();
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    Settle(*w);
    ASSERT_TRUE(w->SelectEffect("Glitch"));
    Settle(*w);
    // Paints into the mask first, so that there is a stroke to show or hide.
    w->PaintStroke(QPointF(20, 20), QPointF(80, 60), 12);
    Settle(*w);
    for (auto* vp : Viewports(*w)) {
        ASSERT_TRUE(MaskItem(*w, vp));
        EXPECT_TRUE(MaskItem(*w, vp)->IsVisible());
    }
    // Each round ends back on Glitch, so the second effect is also entered from a state in which
    // the mask is shown.
    for (const char* other : {"Classic", "Black and White"}) {
        ASSERT_TRUE(w->SelectEffect(other));
        Settle(*w);
        // A viewport may have no mask item at all under another effect; that counts as hidden, so
        // only an existing item is checked.
        for (auto* vp : Viewports(*w))
            if (auto* item = MaskItem(*w, vp)) {
                EXPECT_FALSE(item->IsVisible()) << other;
            }
        ASSERT_TRUE(w->SelectEffect("Glitch"));
        Settle(*w);
        for (auto* vp : Viewports(*w))
            if (auto* item = MaskItem(*w, vp)) {
                EXPECT_TRUE(item->IsVisible()) << "back to Glitch from " << other;
            }
    }
}

TEST_F(PenTest, KeyboardRegistryOrderTipsAndZoomKeys)
{
    auto w = MakeWindow();
    QStringList texts;
    // The texts are collected in registry order, and the list comparison below fails on a changed
    // order as well as on a missing or extra entry.
    for (const auto& e : w->Shortcuts())
        texts << QString::fromLatin1(e.text);
    EXPECT_EQ(texts, QStringList({"Help", "About", "Run", "Open Image", "Save Image", "Print Image", "Undo", "Redo",
                                  "Zoom In", "Zoom Out", "Fit Image", "Actual Pixels"}));
    auto* undo = w->findChild<QToolButton*>("btnUndo");
    ASSERT_TRUE(undo);
    const QString tip = undo->toolTip();
    EXPECT_TRUE(tip.endsWith(" (Ctrl+Z)")) << tip.toStdString();
    EXPECT_FALSE(tip.startsWith(" (")) << tip.toStdString();
    // Building the tips again must give the same text. If the key were appended to the finished
    // tip, it would end in "(Ctrl+Z)" twice.
    w->RetranslateShortcutTips();
    EXPECT_EQ(undo->toolTip(), tip);

    // Each key of a zoom command is carried by the same window action.
    auto actionFor = [&](const QKeySequence& k) -> QAction* {
        // Searches just the actions attached to the window itself and gives the first whose list
        // of shortcuts holds the key, or null if none does.
        for (QAction* a : w->actions())
            if (a->shortcuts().contains(k))
                return a;
        return nullptr;
    };
    QAction* in = actionFor(QKeySequence(Qt::Key_Equal));
    QAction* out = actionFor(QKeySequence(Qt::Key_Underscore));
    ASSERT_TRUE(in && out);
    // Comparing pointers proves that the keys are alternatives on one action, so triggering that
    // action below stands for every key checked here.
    EXPECT_EQ(actionFor(QKeySequence(Qt::Key_Plus)), in);
    EXPECT_EQ(actionFor(QKeySequence(Qt::CTRL + Qt::Key_Equal)), in);
    EXPECT_EQ(actionFor(QKeySequence(Qt::CTRL + Qt::Key_Underscore)), out);
    EXPECT_EQ(actionFor(QKeySequence(Qt::CTRL + Qt::Key_Z)) != nullptr, true);
    EXPECT_NE(actionFor(QKeySequence(Qt::CTRL + Qt::Key_R)), nullptr);

    ASSERT_TRUE(w->LoadImageFile(Photo()));
    Settle(*w);
    const double z0 = w->View()->GetImageZoomFactor();
    in->trigger();
    const double z1 = w->View()->GetImageZoomFactor();
    // Expected zooms come from the step functions applied to the zoom just read. The way down is
    // not compared with z0, because the zoom after loading need not be one that a step down
    // returns to.
    EXPECT_DOUBLE_EQ(z1, Zorpa::ZoomStepUp(z0));
    EXPECT_GT(z1, z0);
    out->trigger();
    const double z2 = w->View()->GetImageZoomFactor();
    EXPECT_DOUBLE_EQ(z2, Zorpa::ZoomStepDown(z1));
    out->trigger();
    EXPECT_DOUBLE_EQ(w->View()->GetImageZoomFactor(), Zorpa::ZoomStepDown(z2));
}

TEST_F(PenTest, ArtisticCropMarginsOnPicturesOfKnownSize)
{
    QTemporaryDir dir;
    // A picture size, the effect's parameters and the expected result in pixels: mx and my are the
    // margins at the sides and at top and bottom, offX and offY the shift of the inner frame.
    struct Case
    {
        int width, height;
        double size;
        int border;
        bool imageProportion;
        double ox, oy;
        int mx, my, offX, offY;
    };
    // The table fits m = size times the shorter side, halved: 0.2 * 600 / 2 = 60. With proportions
    // kept, the width left is 1000 - 120 = 880, the height 880 * 600 / 1000 = 528, and the other
    // margin (600 - 528) / 2 = 36. For a height of 612, m is 61, the inner height 537 and the
    // remainder 75, which gives 38 on each side.
    const Case cases[] = {
        // Proportional margins: m = 60, inner 880 x 528 (landscape) or 528 x 880.
        {1000, 600, 0.2, 0, true, 0, 0, 60, 36, 0, 0},
        {600, 1000, 0.2, 0, true, 0, 0, 36, 60, 0, 0},
        // Equal margins without the proportion option.
        {1000, 600, 0.2, 0, false, 0, 0, 60, 60, 0, 0},
        // A border narrower than m is taken off both margins.
        {1000, 600, 0.2, 25, true, 0, 0, 35, 11, 0, 0},
        // A border wider than m takes all of m.
        {1000, 600, 0.2, 100, false, 0, 0, 0, 0, 0, 0},
        // Offsets are fractions of the margins, rounded half up.
        {1000, 600, 0.2, 0, true, 0.5, -0.5, 60, 36, 30, -18},
        // m rounds half away (60.5 -> 61); an odd remainder narrows the inner height by one.
        {1000, 605, 0.2, 0, true, 0.25, 0.25, 61, 37, 15, 9},
        {1000, 612, 0.2, 0, true, 0, 0, 61, 38, 0, 0},
    };
    auto w = MakeWindow();
    ASSERT_TRUE(w->SelectEffect("Artistic Crop"));
    filterBase* effect = w->CurrentEffect();
    ASSERT_NE(effect, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1x%2 border %3").arg(c.width).arg(c.height).arg(c.border).toStdString());
        // Cases of the same size share a file name, so the picture is simply written and loaded
        // again. Its content is plain grey because only the size matters here.
        const QString path = dir.filePath(QString("p%1x%2.png").arg(c.width).arg(c.height));
        QImage img(c.width, c.height, QImage::Format_RGB32);
        img.fill(Qt::gray);
        ASSERT_TRUE(img.save(path));
        ASSERT_TRUE(w->LoadImageFile(path));
        // Names and values are matched by position, so both lists must keep the same order.
        effect->SetParams(
            {"blurSize", "blurBorderSize", "blurRadioImage", "blurRadioNoScale", "blurOffsetX", "blurOffsetY"},
            {c.size, c.border, c.imageProportion, false, c.ox, c.oy});
        // Starting from -1 exposes an output that is never set; several cases expect 0, which a
        // zero start would hide.
        int mx = -1, my = -1, ox = -1, oy = -1;
        w->ArtisticCropMargins(effect, mx, my, ox, oy);
        EXPECT_EQ(mx, c.mx);
        EXPECT_EQ(my, c.my);
        EXPECT_EQ(ox, c.offX);
        EXPECT_EQ(oy, c.offY);
    }
}

TEST_F(PenTest, RandomSeedGivesOneToAThousandAndReachesGlitch)
{
    auto w = MakeWindow();
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Glitch"));
    Settle(*w);
    auto* button = w->findChild<QAbstractButton*>("rndSeed");
    auto* seed = w->findChild<QSpinBox*>("Seed_Glitch");
    ASSERT_TRUE(button && seed);
    // The generator's zero remainder must come out as 1, never 0.
    for (unsigned start : {0u, 1u, 7u, 12345u}) {
        // Fixed start values make std::rand give the same sequence in every test run, so a failure
        // can be repeated.
        std::srand(start);
        for (int i = 0; i < 200; ++i) {
            button->click();
            ASSERT_GE(seed->value(), 1);
            ASSERT_LE(seed->value(), 1000);
        }
    }
    Settle(*w);
    QStringList names;
    QVariantList values;
    w->CurrentEffect()->GetParams(names, values);
    // The parameter is found by name, as its position in the list is not fixed here. The check
    // that follows keeps a missing name, index -1, from being used as an index.
    const int at = names.indexOf("Seed_Glitch");
    ASSERT_GE(at, 0);
    EXPECT_EQ(values[at].toInt(), seed->value());
}

TEST_F(PenTest, ControlShowsTheCropFrameAndAMovedFrameBecomesTheOffsets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    QImage img(1000, 600, QImage::Format_RGB32);
    img.fill(Qt::gray);
    ASSERT_TRUE(img.save(path));
    auto w = MakeWindow();
    ASSERT_TRUE(w->LoadImageFile(path));
    ASSERT_TRUE(w->SelectEffect("Artistic Crop"));
    QString error;
    // These are the values of the first case in the margin test, given as text, so the same
    // margins of 60 and 36 are expected.
    for (const auto& kv : {std::pair<const char*, const char*>{"blurSize", "0.2"},
                           {"blurBorderSize", "0"},
                           {"blurRadioImage", "true"},
                           {"blurRadioNoScale", "false"},
                           {"blurOffsetX", "0"},
                           {"blurOffsetY", "0"}})
        ASSERT_TRUE(w->SetParameter(kv.first, kv.second, &error)) << error.toStdString();
    w->runFilter();
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());
    w->setAfter(true);
    // QRect takes left, top, width and height, while the IRect further down takes the four edges:
    // 60 + 880 = 940 and 36 + 528 = 564 describe the same frame.
    EXPECT_EQ(w->LastCropRect(), QRect(60, 36, 880, 528));

    // Imitates holding and letting go of Control. The press carries the modifier and the release
    // does not, and both go to the window rather than the view.
    auto press = [&](QEvent::Type t) {
        QKeyEvent e(t, Qt::Key_Control, t == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(w.get(), &e);
    };
    // A failed ASSERT leaves only this lambda, not the test. The caller starts x and y at -1, so
    // the comparisons after the call fail too.
    auto offsets = [&](double& x, double& y) {
        QStringList names;
        QVariantList values;
        w->CurrentEffect()->GetParams(names, values);
        ASSERT_GE(names.indexOf("blurOffsetX"), 0) << names.join(",").toStdString();
        x = values[names.indexOf("blurOffsetX")].toDouble();
        y = values[names.indexOf("blurOffsetY")].toDouble();
    };
    press(QEvent::KeyPress);
    // This pointer is used again after the release has taken the tool off the view. The test
    // relies on the window keeping one tool object and putting the same one back at each press.
    auto* tool = dynamic_cast<Zorpa::DataView::PreviewRectTool*>(w->View()->GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->IsEnabled());
    EXPECT_EQ(tool->GetRect(), Zorpa::IRect(60, 36, 940, 564));
    // Released where it was: nothing changes.
    press(QEvent::KeyRelease);
    EXPECT_EQ(w->View()->GetTool(), nullptr);
    double x = -1, y = -1;
    offsets(x, y);
    // Compared exactly: a frame that was not moved must not write back offsets that went through
    // pixel rounding.
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    // Moved by (12, 9): the offsets become 12 / 60 and 9 / 36 of the margins.
    press(QEvent::KeyPress);
    // All four edges move by the same amount, so the frame keeps its 880 x 528 size and only its
    // position changes. The offsets are taken over at the release, not here.
    tool->SetRect(Zorpa::IRect(72, 45, 952, 573));
    press(QEvent::KeyRelease);
    offsets(x, y);
    EXPECT_NEAR(x, 0.2, 0.011);
    EXPECT_NEAR(y, 0.25, 0.011);
    // On the "Before" view the frame does not show.
    Settle(*w);
    w->setBefore(true);
    press(QEvent::KeyPress);
    // The tool is switched off rather than missing in this view, so its enabled state is what gets
    // checked.
    EXPECT_FALSE(tool->IsEnabled());
    press(QEvent::KeyRelease);
}
