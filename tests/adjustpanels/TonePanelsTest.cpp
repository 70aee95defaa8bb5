// The Levels and Curves panels: channel lists, the sliders' rules, the
// eyedroppers' points from a sampled colour, the automatic correction's
// black and white points on a picture with known percentiles, presets with
// their colour model, and the preview, accept and undo of both.
#include "PanelFixture.h"

#include "adjustpanels/ACCOptionsDlg.h"
#include "adjustpanels/CurvesUI.h"
#include "adjustpanels/LevelsUI.h"
#include "adjustpanels/PanelSettings.h"
#include "core/ApplicationHooks.h"
#include "dataview/ImageWindow.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"
#include "gui/CurvesWidget.h"
#include "gui/RangeGradientSlider.h"
#include "gui/ZorpaSpinBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace PanelTest;
using DataStorage::ColorExchange;

namespace {

QStringList Items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Slots 0 to 2 hold the channels and the slot after them is set to 1, as Cmyk does with its fifth.
// The 2 is the number a Levels preset also carries for an RGB document.
ColorExchange Rgb(float r, float g, float b)
{
    ColorExchange c(2);
    c.values[0] = r, c.values[1] = g, c.values[2] = b, c.values[3] = 1;
    return c;
}

ColorExchange Cmyk(float c0, float m, float y, float k)
{
    ColorExchange c(3);
    c.values[0] = c0, c.values[1] = m, c.values[2] = y, c.values[3] = k, c.values[4] = 1;
    return c;
}

// A channel without an entry in Working() comes back as default parameters, so a check through
// this helper cannot tell an untouched channel from one stored with the defaults.
LevelsParams LevelsOf(const Adj_LevelsUI& p, int id)
{
    const auto it = p.Working().find(id);
    return it == p.Working().end() ? LevelsParams() : it->second;
}

// An empty result stands for a channel without an entry as well as for one without points. The
// CMYK test uses it to show that the black ink was left alone.
std::vector<CurvePoint> PointsOf(const Adj_CurvesUI& p, int id)
{
    const auto it = p.Working().find(id);
    return it == p.Working().end() ? std::vector<CurvePoint>() : it->second.points;
}

// An 8-bit RGB picture whose channel values are known: red takes every
// value 0..255 in equal numbers, green runs from 30 to 220, blue is red
// mirrored with a fifth of the pixels at 255 (clipped highlights).
DataStorage::PixelPlane KnownPicture(std::vector<std::vector<int>>& samples)
{
    // Each column gives one red value, so red has 20 samples per value and each channel has 5120
    // samples in all. A clip of 2 percent is then 102.4 samples and one of 5 percent is 256.
    const int w = 256, h = 20;
    DataStorage::PixelPlane plane(Zorpa::DataStorage::kMaskRGB, -1, QSize(w, h));
    std::vector<uint8_t> px(size_t(w) * h * 4);
    samples.assign(3, {});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Blue is 255 in the top 4 of 20 rows (1024 pixels) and once more per remaining row at
            // x = 0, which makes 1040 samples. That is more than a 5 percent highlight clip of 256
            // can use up, so blue's white point stays at 255.
            const int r = x, g = 30 + (x * 190) / 255, b = y < 4 ? 255 : 255 - x;
            // The bytes go in as blue, green, red to match Bgra8 below, while samples is filled in
            // the order red, green, blue, so that index c belongs to channel id c + 2.
            uint8_t* p = &px[(size_t(y) * w + size_t(x)) * 4];
            p[0] = uint8_t(b), p[1] = uint8_t(g), p[2] = uint8_t(r), p[3] = 255;
            samples[0].push_back(r), samples[1].push_back(g), samples[2].push_back(b);
        }
    DataStorage::setPlaneData(plane, plane.Bounds(), px.data(), unsigned(w * 4), DataStorage::PixelFormat::Bgra8());
    return plane;
}

// The smallest value with more than clip percent of the samples at or below
// it (and the mirror for the highlights), from the raw samples.
int Percentile(std::vector<int> v, double clipPercent, bool high)
{
    // The vector is taken by value, so sorting leaves the caller's samples in order. For red at 2
    // percent, k is 102, and with 20 samples per value v[102] is 5. For the highlights at 5
    // percent the order is reversed, k is 256 and the result is 243.
    std::sort(v.begin(), v.end());
    if (high)
        std::reverse(v.begin(), v.end());
    const double limit = double(v.size()) * clipPercent / 100.0;
    const size_t k = size_t(std::floor(limit)); // k samples may be clipped
    // The min keeps the index on the last sample when the clip reaches 100 percent.
    return v[std::min(k, v.size() - 1)];
}

// click() goes through the button's own signals as a user's click would, and does nothing on a
// disabled button.
void ClickButton(Session& s, const char* name) { s.Find<QToolButton>(name)->click(); }

} // namespace

// Both panels must offer the same list for a colour model. The grey eyedropper is enabled for RGB
// and CMYK but not for Lab or grey.
TEST(LevelsPanel, ChannelListsAndTheGreyEyedropper)
{
    struct Case
    {
        uint32_t format;
        QStringList items;
        bool grey;
    };
    for (const Case& c : {Case{Zorpa::DataStorage::kMaskRGB, {"RGB", "Red", "Green", "Blue"}, true},
                          Case{Zorpa::DataStorage::kMaskCMYK, {"CMYK", "Cyan", "Magenta", "Yellow", "Black"}, true},
                          Case{Zorpa::DataStorage::kMaskLab, {"L", "A", "B"}, false},
                          Case{Zorpa::DataStorage::kMaskGray, {"Gray"}, false}}) {
        SCOPED_TRACE(c.format);
        for (AdjustmentKind type : {AdjustmentKind::Levels, AdjustmentKind::Curves}) {
            Session s = MakeSession(type, QSize(32, 24), c.format);
            s.Start();
            EXPECT_EQ(Items(s.Find<QComboBox>("cbChannel")), c.items);
            EXPECT_EQ(s.Find<QToolButton>("btnGrayPoint")->isEnabled(), c.grey);
            s.Accept(false);
        }
    }
}

TEST(LevelsPanel, SlidersSpinBoxesAndTheMidtone)
{
    Session s = MakeSession(AdjustmentKind::Levels);
    // The composite and the undo count are taken before the panel starts, because the closing
    // check compares against the untouched document.
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* panel = static_cast<Adj_LevelsUI*>(s.panel.get());
    auto* in = s.Find<GUI::RangeGradientSlider>("sliderIn");
    EXPECT_EQ(panel->CurrentChannel(), 0);
    // srcGamma 2: the midtone handle a quarter of the way, gamma 2.
    s.Find<ZorpaSpinBoxDbl>("srcGamma")->spinBox()->setValue(2.0);
    // The midtone handle sits at the input that comes out as one half. With output = input^(1 /
    // gamma) that is 0.5^gamma, so gamma 2 gives 0.25, while gamma 1 would give 0.5.
    EXPECT_NEAR(in->stopPosition(1), 0.25f, 1e-5f);
    EXPECT_NEAR(LevelsOf(*panel, 0).Gamma, 2.0f, 1e-4f);
    // The black handle dragged to within 0.01 of the white one.
    in->moveStop(2, 0.6f, false);
    // Stops 0, 1 and 2 are the black, midtone and white handles.
    EXPECT_NEAR(LevelsOf(*panel, 0).SrcLight, 0.6f, 1e-6f);
    in->setFreeOrder(true); // the drag passes the midtone handle
    in->moveStop(0, 0.595f, false);
    in->setFreeOrder(false);
    // The drag asked for 0.595, only 0.005 below the white point. The stored value is 0.01 below
    // the requested position, not 0.01 below the white point, which would be 0.59; the tolerance
    // is tight enough to tell the two apart.
    EXPECT_NEAR(LevelsOf(*panel, 0).SrcDark, 0.585f, 1e-5f);
    // The spin boxes show the 0 to 1 parameters on a scale of 255: 0.585 * 255 is 149.175, shown
    // as 149.
    EXPECT_EQ(s.Find<ZorpaSpinBox>("srcDark")->value(), 149);
    // A typed black point passes the midtone.
    s.Find<ZorpaSpinBox>("srcDark")->spinBox()->setValue(10);
    EXPECT_NEAR(LevelsOf(*panel, 0).SrcDark, 10.0f / 255.0f, 1e-6f);
    s.Find<ZorpaSpinBox>("dstLight")->spinBox()->setValue(200);
    EXPECT_NEAR(LevelsOf(*panel, 0).DstLight, 200.0f / 255.0f, 1e-6f);
    // The live copy is normalised: the composite reaches every channel.
    const auto* live = dynamic_cast<const Adjustment_Levels*>(s.LiveAdjustment());
    ASSERT_TRUE(live);
    // Only channel 0 was edited, yet the live adjustment holds four entries. The panel's own map
    // stays sparse, as the preset test below shows with its single record.
    EXPECT_EQ(live->channels.size(), 4u);
    s.CheckPreviewAcceptUndo(before, steps);
}

TEST(LevelsPanel, EyedroppersSetThePointsOfTheSample)
{
    Session s = MakeSession(AdjustmentKind::Levels);
    // The window is opened before the panel starts; the end of this test checks which tool that
    // window holds.
    s.OpenWindow();
    s.Start();
    auto* panel = static_cast<Adj_LevelsUI*>(s.panel.get());
    auto& tool = panel->Tools().Tool();
    ClickButton(s, "btnBlackPoint");
    ASSERT_EQ(panel->Tools().Active(), s.Find<QToolButton>("btnBlackPoint"));
    // The tool's signal is emitted directly, so the sample is an exact colour and does not depend
    // on the picture or the mouse position.
    emit tool.mousePress(Rgb(0.95f, 0.95f, 0.95f), QPoint(1, 1));
    for (int id = 2; id <= 4; ++id) {
        // The sample's 0.95 is not taken as it is: the black point stops at 239/255, about 0.937,
        // which keeps it 16 levels below white.
        EXPECT_NEAR(LevelsOf(*panel, id).SrcDark, 239.0f / 255.0f, 1e-6f);
        EXPECT_EQ(LevelsOf(*panel, id).SrcLight, 1.0f);
    }
    ClickButton(s, "btnWhitePoint");
    emit tool.mousePress(Rgb(0.02f, 0.5f, 0.5f), QPoint(1, 1));
    // The mirrored limit: a white point sampled at 0.02 is raised to 16/255, about 0.063. Green's
    // 0.5 lies above the limit and is taken unchanged.
    EXPECT_NEAR(LevelsOf(*panel, 2).SrcLight, 16.0f / 255.0f, 1e-6f);
    // The click before had left red's black point at 239/255, above the new white point. The white
    // eyedropper has put it back to 0, so the range is not turned around.
    EXPECT_NEAR(LevelsOf(*panel, 2).SrcDark, 0.0f, 1e-6f);
    EXPECT_NEAR(LevelsOf(*panel, 3).SrcLight, 0.5f, 1e-6f);
    // The eyedroppers write to the single colour channels and leave the composite as it was.
    EXPECT_TRUE(LevelsOf(*panel, 0).IsIdentity());
    // The grey point on a neutral sample leaves a straight mapping.
    s.panel->DefaultsButton()->click();
    ClickButton(s, "btnGrayPoint");
    emit tool.mousePress(Rgb(0.4f, 0.4f, 0.4f), QPoint(1, 1));
    for (int id = 2; id <= 4; ++id)
        EXPECT_NEAR(LevelsOf(*panel, id).Gamma, 1.0f, 1e-6f);
    emit tool.mousePress(Rgb(0.6f, 0.3f, 0.3f), QPoint(1, 1));
    // Red above the grey target is darkened (gamma below 1, output =
    // input^(1 / gamma) lands on the target), green below it brightened.
    const float E = std::sqrt((0.36f + 0.09f + 0.09f) / 3.0f);
    // The target E is the root mean square of the sample, sqrt(0.18) or about 0.424. Red gets
    // gamma 0.511 / 0.857, about 0.596, and 0.6^(1 / 0.596) is again 0.424. Green gets about 1.404
    // in the same way.
    EXPECT_NEAR(LevelsOf(*panel, 2).Gamma, std::log(0.6f) / std::log(E), 1e-5f);
    EXPECT_NEAR(LevelsOf(*panel, 3).Gamma, std::log(0.3f) / std::log(E), 1e-5f);
    // Clicking the active button again gives the window its tool back.
    DataView::AbstractTool* saved = panel->Tools().SavedTool();
    ClickButton(s, "btnGrayPoint");
    EXPECT_EQ(panel->Tools().Active(), nullptr);
    EXPECT_EQ(s.window->GetTool(), saved);
    EXPECT_EQ(s.Composite(), ReferenceComposite(*s.LiveAdjustment(), s));
    s.Accept(false);
}

TEST(LevelsPanel, CmykEyedroppersLeaveBlackAloneUnlessItIsShown)
{
    Session s = MakeSession(AdjustmentKind::Levels, QSize(32, 24), Zorpa::DataStorage::kMaskCMYK);
    s.OpenWindow();
    s.Start();
    auto* panel = static_cast<Adj_LevelsUI*>(s.panel.get());
    ClickButton(s, "btnBlackPoint");
    emit panel->Tools().Tool().mousePress(Cmyk(0.3f, 0.4f, 0.5f, 0.6f), QPoint(1, 1));
    // Ids 5 to 8 are cyan, magenta, yellow and black. The black point takes the ink value
    // directly, here 0.3 for cyan.
    EXPECT_NEAR(LevelsOf(*panel, 5).SrcDark, 0.3f, 1e-6f);
    EXPECT_NEAR(LevelsOf(*panel, 7).SrcDark, 0.5f, 1e-6f);
    EXPECT_TRUE(LevelsOf(*panel, 8).IsIdentity());
    auto* channels = s.Find<QComboBox>("cbChannel");
    // The combo box items carry the channel id as their data, so the black channel is found by id
    // and not by its place in the list.
    channels->setCurrentIndex(channels->findData(8));
    emit panel->Tools().Tool().mousePress(Cmyk(0.3f, 0.4f, 0.5f, 0.6f), QPoint(1, 1));
    EXPECT_NEAR(LevelsOf(*panel, 8).SrcDark, 0.6f, 1e-6f);
    s.Accept(false);
}

TEST(ToneCorrection, AutoFindsTheAskedPercentilesAndOptionsPersist)
{
    std::vector<std::vector<int>> samples;
    const DataStorage::PixelPlane picture = KnownPicture(samples);
    {
        // The options are stored before Start(), so that the panel opens with them. The Curves
        // panel further down reads a group of its own with other clip values.
        SettingsGroupRW g(PanelSettingsStore(), QStringLiteral("Filters/Parameters/Levels"));
        SettingsGroupRW a(g, QStringLiteral("Auto"));
        a.setValue(QStringLiteral("Algorithm"), 2);
        a.setValue(QStringLiteral("ShadowsClip"), 2.0);
        a.setValue(QStringLiteral("HighlightsClip"), 5.0);
    }
    Session s = MakeSessionOn(AdjustmentKind::Levels, picture);
    s.Start();
    auto* panel = static_cast<Adj_LevelsUI*>(s.panel.get());
    s.Find<QPushButton>("btnAuto")->click();
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const LevelsParams l = LevelsOf(*panel, c + 2);
        // The expected values come from sorting the raw samples, independently of the panel's
        // histograms. Red must give 5 and blue 6, as blue has only 16 samples per low value.
        EXPECT_NEAR(l.SrcDark * 255.0f, float(Percentile(samples[size_t(c)], 2.0, false)), 1e-3f);
        EXPECT_NEAR(l.SrcLight * 255.0f, float(Percentile(samples[size_t(c)], 5.0, true)), 1e-3f);
        EXPECT_EQ(l.Gamma, 1.0f);
    }
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Custom"));
    // Options... cancelled puts the settings of its opening back, after the
    // dialog previewed other ones.
    const LevelsChannels before = panel->Working();
    // The timer is set before the click because the click blocks in the modal dialog. The dialog's
    // own event loop then runs the lambda, which finds it as the active modal widget.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<ACCOptionsDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // 6 percent differs from the stored 2 percent, so the preview has something to change and
        // the cancel something to put back.
        d->findChild<ZorpaSpinBoxDbl*>("dsbShadows")->spinBox()->setValue(6.0);
        d->reject();
    });
    s.Find<QPushButton>("btnAutoOptions")->click();
    EXPECT_TRUE(ChannelMapsEqual(panel->Working(), before));
    s.Accept(false);

    // The Curves panel turns the same points into two-point curves.
    Session c = MakeSessionOn(AdjustmentKind::Curves, picture);
    {
        SettingsGroupRW g(PanelSettingsStore(), QStringLiteral("Filters/Parameters/Curves"));
        SettingsGroupRW a(g, QStringLiteral("Auto"));
        a.setValue(QStringLiteral("Algorithm"), 2);
        a.setValue(QStringLiteral("ShadowsClip"), 1.0);
        a.setValue(QStringLiteral("HighlightsClip"), 1.0);
    }
    c.Start();
    c.Find<QPushButton>("btnAuto")->click();
    auto* curves = static_cast<Adj_CurvesUI*>(c.panel.get());
    for (int ch = 0; ch < 3; ++ch) {
        const auto p = PointsOf(*curves, ch + 2);
        ASSERT_EQ(p.size(), 2u);
        // Black and white points become the curve's ends (dark, 0) and (light, 1). At 1 percent k
        // is 51, so red runs from 2 to 253.
        EXPECT_NEAR(p[0].x * 255.0f, float(Percentile(samples[size_t(ch)], 1.0, false)), 1e-3f);
        EXPECT_EQ(p[0].y, 0.0f);
        EXPECT_NEAR(p[1].x * 255.0f, float(Percentile(samples[size_t(ch)], 1.0, true)), 1e-3f);
        EXPECT_EQ(p[1].y, 1.0f);
    }
    EXPECT_EQ(c.Composite(), ReferenceComposite(*c.LiveAdjustment(), c));
    c.Accept(false);
}

TEST(ToneCorrection, AnEmptyCompositeMakesAutoDoNothing)
{
    // A picture of zero size: no histograms, no division.
    Session s =
        MakeSessionOn(AdjustmentKind::Levels, DataStorage::PixelPlane(Zorpa::DataStorage::kMaskRGB, -1, QSize(0, 0)));
    s.Start();
    auto* panel = static_cast<Adj_LevelsUI*>(s.panel.get());
    EXPECT_TRUE(panel->Tools().Histograms().empty());
    s.Find<QPushButton>("btnAuto")->click();
    // The map stays empty, without even identity entries, so the panel still counts as unchanged
    // and shows the default preset.
    EXPECT_TRUE(panel->Working().empty());
    EXPECT_FALSE(panel->HasPreviewed());
    EXPECT_EQ(s.PresetShown(), QStringLiteral("Default"));
    s.Accept(false);
}

TEST(LevelsPanel, PresetsCarryTheColourModel)
{
    Session s = MakeSession(AdjustmentKind::Levels);
    s.Start();
    auto* panel = static_cast<Adj_LevelsUI*>(s.panel.get());
    s.Find<ZorpaSpinBox>("srcDark")->spinBox()->setValue(20);
    Presets::Preset::ptr_t p;
    // The slot is called by name and fills p through the reference before the call returns. If no
    // slot matched the name and argument types, p would stay null and the next check would catch
    // it.
    QMetaObject::invokeMethod(panel, "Preset_GetParams", Q_ARG(Presets::Preset::ptr_t&, p));
    ASSERT_TRUE(p);
    const auto* lp = dynamic_cast<const Adj_LevelsUI::sPreset*>(p.get());
    EXPECT_EQ(lp->colorSpace, 2);
    // The preset stores only the edited composite channel, unlike the live adjustment with its
    // four entries.
    EXPECT_EQ(lp->record.size(), 1u);
    EXPECT_EQ(lp->record.count(0), 1u);
    bool valid = true;
    QMetaObject::invokeMethod(panel, "Preset_Validate", Q_ARG(bool, true), Q_ARG(const Presets::Preset*, p.get()),
                              Q_ARG(bool&, valid));
    EXPECT_TRUE(valid);
    // In a grey document the RGB preset is refused with the message.
    Session g = MakeSession(AdjustmentKind::Levels, QSize(16, 16), Zorpa::DataStorage::kMaskGray);
    g.Start();
    int boxes = 0;
    ApplicationHooks hooks = GetApplicationHooks();
    // A full copy of the hooks is kept, and only messageBox is replaced in the other one, so the
    // rest keep working during the call.
    const ApplicationHooks saved = hooks;
    hooks.messageBox = [&](int, const QString&, const QString& text, int, QWidget*) {
        EXPECT_EQ(text, QStringLiteral("Incompatible Color Space"));
        ++boxes;
        return 0;
    };
    SetApplicationHooks(hooks);
    QMetaObject::invokeMethod(g.panel.get(), "Preset_Validate", Q_ARG(bool, false),
                              Q_ARG(const Presets::Preset*, p.get()), Q_ARG(bool&, valid));
    // The lambda refers to the local counter, so it must not stay installed after this test has
    // ended.
    SetApplicationHooks(saved);
    EXPECT_FALSE(valid);
    EXPECT_EQ(boxes, 1);
    g.Accept(false);
    s.Accept(false);
}

TEST(CurvesPanel, ModesEnableTheirControls)
{
    Session s = MakeSession(AdjustmentKind::Curves);
    s.Start();
    auto* curves = static_cast<Adj_CurvesUI*>(s.panel.get());
    // One curve for the composite and one for each of the three colours. The index is a position
    // in the widget, not a channel id, and only the curve of the chosen channel is visible.
    EXPECT_EQ(curves->CurveBox()->CurveCount(), 4);
    EXPECT_TRUE(curves->CurveBox()->GetCurve(0).visible);
    EXPECT_FALSE(curves->CurveBox()->GetCurve(1).visible);
    auto* range = s.Find<GUI::RangeGradientSlider>("slRange");
    EXPECT_EQ(range->stopCount(), 2);
    ClickButton(s, "btnPenMode");
    EXPECT_FALSE(range->isEnabled());
    // A drawn curve has no end points to drag, so pen mode removes both handles. Going back to
    // spline mode must create them again.
    EXPECT_EQ(range->stopCount(), 0);
    EXPECT_TRUE(s.Find<QPushButton>("btnSmooth")->isEnabled());
    EXPECT_FALSE(s.Find<QToolButton>("btnAddPoint")->isEnabled());
    EXPECT_FALSE(s.Find<QToolButton>("btnBlackPoint")->isEnabled());
    // The checked mode button clicked again stays checked.
    ClickButton(s, "btnPenMode");
    EXPECT_TRUE(s.Find<QToolButton>("btnPenMode")->isChecked());
    ClickButton(s, "btnSplineMode");
    EXPECT_TRUE(range->isEnabled());
    EXPECT_EQ(range->stopCount(), 2);
    EXPECT_TRUE(s.Find<QToolButton>("btnAddPoint")->isEnabled());
    // The range handles move the ends of the curve.
    range->moveStop(0, 0.2f, false);
    const auto p = PointsOf(*curves, 0);
    ASSERT_GE(p.size(), 2u);
    EXPECT_NEAR(p.front().x, 0.2f, 1e-6f);
    s.Accept(false);
}

TEST(CurvesPanel, EyedroppersGiveThePointsOfTheSample)
{
    Session s = MakeSession(AdjustmentKind::Curves);
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.OpenWindow();
    s.Start();
    auto* curves = static_cast<Adj_CurvesUI*>(s.panel.get());
    auto& tool = curves->Tools().Tool();
    ClickButton(s, "btnBlackPoint");
    emit tool.mousePress(Rgb(0.95f, 0.95f, 0.95f), QPoint(1, 1));
    for (int id = 2; id <= 4; ++id) {
        const auto p = PointsOf(*curves, id);
        ASSERT_EQ(p.size(), 2u);
        // The limit here is 0.937 itself, not the 239/255 (0.93725) of the Levels panel. The
        // tolerance of 1e-6 keeps the two apart, so they cannot share one expected value.
        EXPECT_NEAR(p[0].x, 0.937f, 1e-6f);
        EXPECT_EQ(p[1].x, 1.0f);
    }
    const auto composite = PointsOf(*curves, 0);
    ASSERT_EQ(composite.size(), 2u);
    EXPECT_EQ(composite[0].x, 0.0f);
    EXPECT_EQ(composite[1].x, 1.0f);
    // The grey point on equal channel values: the middle point (0.5, 0.5).
    s.panel->DefaultsButton()->click();
    ClickButton(s, "btnGrayPoint");
    emit tool.mousePress(Rgb(0.3f, 0.3f, 0.3f), QPoint(1, 1));
    for (int id = 2; id <= 4; ++id) {
        const auto p = PointsOf(*curves, id);
        ASSERT_EQ(p.size(), 3u);
        // The sample was 0.3, but with equal channels the point lands at 0.5 whatever the grey's
        // brightness.
        EXPECT_NEAR(p[1].x, 0.5f, 1e-5f);
        EXPECT_NEAR(p[1].y, 0.5f, 1e-6f);
    }
    // The add-point eyedropper and its drag.
    s.panel->DefaultsButton()->click();
    ClickButton(s, "btnAddPoint");
    emit tool.mousePress(Rgb(0.5f, 0.5f, 0.5f), QPoint(10, 100));
    auto p = PointsOf(*curves, 0);
    ASSERT_EQ(p.size(), 3u);
    // The colour gives the new point its input, while the mouse position only serves the drag that
    // follows.
    EXPECT_NEAR(p[1].x, 0.5f, 1e-6f);
    const float y0 = p[1].y;
    // Ten pixels up the screen, where y grows downwards, must raise the output. The point count
    // stays at three because the drag moves the added point and does not add another.
    emit tool.colorSelected(Rgb(0.5f, 0.5f, 0.5f), QPoint(10, 90));
    p = PointsOf(*curves, 0);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_GT(p[1].y, y0);
    s.CheckPreviewAcceptUndo(before, steps);
}

TEST(CurvesPanel, CmykWhitePointInvertsTheInk)
{
    Session s = MakeSession(AdjustmentKind::Curves, QSize(32, 24), Zorpa::DataStorage::kMaskCMYK);
    s.OpenWindow();
    s.Start();
    auto* curves = static_cast<Adj_CurvesUI*>(s.panel.get());
    ClickButton(s, "btnWhitePoint");
    emit curves->Tools().Tool().mousePress(Cmyk(0.1f, 0.2f, 0.99f, 0.5f), QPoint(1, 1));
    // The curve's input runs against the ink: 0.1 cyan gives 1 - 0.1 = 0.9. For yellow 1 - 0.99 =
    // 0.01 is below the limit and is raised to 0.063, the mirror of the black point's 0.937.
    EXPECT_NEAR(PointsOf(*curves, 5)[1].x, 0.9f, 1e-6f);
    EXPECT_NEAR(PointsOf(*curves, 6)[1].x, 0.8f, 1e-6f);
    EXPECT_NEAR(PointsOf(*curves, 7)[1].x, 0.063f, 1e-6f);
    EXPECT_TRUE(PointsOf(*curves, 8).empty());
    s.Accept(false);
}

TEST(CurvesWidgetModel, TablesFromPointsAndBack)
{
    GUI::CurvesWidget w;
    const int c = w.AddCurve(Qt::black, true);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(w.GetCurve(c).values[size_t(i)], i);
    w.SetPoints(c, {QPointF(0.25, 0), QPointF(0.75, 1)});
    // The table is flat outside the points. Entry 62 is x = 0.243, before the first point; entry
    // 191 is x = 0.749, a hair before the second, and already reads the full 255.
    EXPECT_EQ(w.GetCurve(c).values[62], 0);
    EXPECT_EQ(w.GetCurve(c).values[191], 255);
    w.SetPoints(c, {QPointF(0.5, 0.3)}); // fewer than two points: the identity
    ASSERT_EQ(w.GetCurve(c).points.size(), 2u);
    EXPECT_EQ(w.GetCurve(c).values[100], 100);
    w.SetPoints(c, {QPointF(0, 0), QPointF(0.5, 0.3), QPointF(1, 1)});
    // An end point may come no closer than 0.01 to its neighbour at 0.5, and the call returns the
    // position really used: 0.49 for the first point and 0.51 for the last.
    EXPECT_FLOAT_EQ(w.SetFirstPointX(0.9f), 0.49f);
    EXPECT_FLOAT_EQ(w.SetLastPointX(0.2f), 0.51f);
    // A drawn table of one level fits to two points at that level.
    w.SetValues(c, std::vector<float>(100, 0.5f));
    // The switch to mode 1 and back makes the widget derive points from the table, replacing the
    // three set above.
    w.SetCurveMode(c, 1);
    w.SetCurveMode(c, 0);
    ASSERT_EQ(w.GetCurve(c).points.size(), 2u);
    // The level goes through the table of whole values: 0.5 * 255 is 127.5, kept as 127, so the
    // fitted points lie at 127/255 and not at 0.5.
    EXPECT_NEAR(w.GetCurve(c).points[0].y(), 127.0 / 255.0, 1e-9);
    int changes = 0;
    // The signal count shows whether a call edited the curve; both calls below must return without
    // one.
    QObject::connect(&w, &GUI::CurvesWidget::ChangedByMouse, [&] { ++changes; });
    w.SmoothCurve(c); // follows its points: nothing
    EXPECT_EQ(changes, 0);
    w.SetPointAt(0.5f, 1.5f); // no point there, out of range: nothing
    EXPECT_EQ(changes, 0);
}
