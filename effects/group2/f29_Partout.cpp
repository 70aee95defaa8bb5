/*
 * Lays a mat with an opening over the picture, with an inner shadow or a bevel at the opening's
 * edge. Run first settles the canvas, which grows if the mat goes outside the picture, and may
 * rescale the picture. It then builds the mat as a separate BGRA layer whose alpha is the
 * coverage: fill, opening, corners, then shadow or bevel, in that order because each step works on
 * the layer the last one left. The layer is converted and blended onto destination.
 * PrepareSecondPass supplies the parameters of a further frame pass when that is switched on.
 */
#include "effects/group2/f29_Partout.h"

#include "core/MathHelpers.h"
#include "effects/framework/FilterRegistry.h"

#include "datastorage/ColorExchange.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Blur.h"
#include "datastorage/Rescale.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/group1/f00_Frame.h"
#include "effects/group2/PartoutBevel.h"
#include "effects/support/Painting.h"

#include <QWidget>
#include <QColor>
#include <QImage>
#include <QPointF>

#include <algorithm>
#include <cmath>

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

f29_Partout::f29_Partout() { m_table = FilterParamTable::Shared<f29_Partout>(&f29_Partout::FillTable); }

f29_Partout::~f29_Partout() = default;

void f29_Partout::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kFrameWidth].InitIntStep("passeFrameWidth", 25, 1, 100, 1, true);
    t[kFrameColor].InitColor("passeFrameColor", QColor(255, 255, 255, 255));
    t[kShearWidth].InitIntStep("passeShearWidth", 25, 0, 100, 1, true);
    t[kShearColor].InitColor("passeShearColor", QColor(226, 212, 186, 255));
    t[kOuterPlace].InitBool("passeOuterPlace", false);
    t[kImageScale].InitBool("passeImageScale", false);
    t[kOuterBtn].InitBool("passeOuterBtn", true);
    t[kInnerBtn].InitBool("passeInnerBtn", false);
    t[kShadowPlay].InitIntStep("passeShadowPlay", 50, 1, 100, 1, true);
    t[kCornerSize].InitIntStep("passeCornerSize", 10, 0, 100, 1, true);
    t[kRoundBtn].InitBool("passeRoundBtn", false);
    t[kFullyBtn].InitBool("passeFullyBtn", false);
    t[kSunPoint].InitPoint("passeSunPointS", QPointF(-0.35, -0.61));
    t[kAddClassic].InitBool("passeAddClassic", false);
    // The Classic pass: the frame's records under the frame's keys with
    // "passe_" before them (ClassicPass takes it off again).
    static const char* const classicKeys[f00_Frame::kCarriedCount] = {
        "passe_framePanelTexture", "passe_framePanelBright", "passe_framePanelSize",  "passe_framePanelVert",
        "passe_frameAloneMirror",  "passe_frameAverage",     "passe_frameOuterPlace", "passe_frameUse3D",
        "passe_frame3DPointS",     "passe_frame3DShadow",    "passe_frame3DConvex",   "passe_frame3DTopcut"};
    // Slot kClassicFirst + i, kCarried[i] and classicKeys[i] describe the same parameter, so the
    // key list has to follow the order of kCarried exactly.
    for (int i = 0; i < f00_Frame::kCarriedCount; ++i)
        f00_Frame::InitRecord(t[kClassicFirst + i], f00_Frame::kCarried[i], classicKeys[i]);
    // Meant difference: the Classic pass around a mat keeps the texture's
    // own brightness unless asked, where Classic alone equalises it.
    t[kClassicAverage].InitBool(t[kClassicAverage].key, false);
}

void f29_Partout::InitUi(QWidget* container)
{
    for (int i : {int(kFrameWidth), int(kShearWidth), int(kShadowPlay), int(kCornerSize), int(kClassicBright),
                  int(kClassicSize), int(kClassic3DShadow), int(kClassic3DConvex), int(kClassic3DTopcut)})
        Params()[i].SetupWidget(container);
    // The plug-in engine places nothing outside the host's image.
    if (InPluginEngine() && container)
        for (int i : {int(kOuterPlace), int(kClassicOuterPlace)})
            if (QWidget* w = Params()[i].FindWidget(container))
                w->hide();
}

void f29_Partout::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    const FilterParamTable& t = Params();
    SetNamedWidgetEnabled(page, "passeClassicFrame", t[kAddClassic].Bool());
    // Mirrors Run, where scaling is dropped once the mat goes outside. In the plug-in engine Run
    // ignores the outer option, so the scale widget is not tied to it there.
    if (!InPluginEngine())
        SetNamedWidgetEnabled(page, "passeImageScale", !t[kOuterPlace].Bool());
}

bool f29_Partout::PrepareSecondPass(bool useLists, const QStringList* names, const QVariantList* values,
                                    QStringList& passNames, QVariantList& passValues)
{
    FilterParamTable copy;
    const FilterParamTable* t = &Params();
    // With lists given, parameters missing from them take their defaults and not the page's
    // current settings, because the copy is reset before the lists are applied.
    if (useLists && names && values) {
        copy = Params();
        copy.ResetToDefaults();
        copy.SetParams(*names, *values);
        t = &copy;
    }
    if (!(*t)[kAddClassic].Bool())
        return false;
    passNames.clear();
    passValues.clear();
    for (int i = kClassicFirst; i < kCount; ++i)
        (*t)[i].AppendTo(passNames, passValues);
    // The six characters are cut without a check, so the key of every record from kClassicFirst on
    // must start with the prefix: passe_frameUse3D becomes frameUse3D.
    for (QString& name : passNames)
        name.remove(0, 6); // "passe_"
    return true;
}

int f29_Partout::MatSteps(int cornerSize, int shearWidth, bool inside)
{
    // Has to match the steps that Run, InnerShadow and the bevel drawing report, or progress
    // misses its total. The 4 are fill, opening, conversion and blend. Corner size 10 and shear
    // width 25 give 5 + 3 = 8 steps for the inner shadow and 5 + 2 + 4 = 11 for the bevel.
    int steps = 4 + (cornerSize > 0 ? 1 : 0);
    if (shearWidth > 0)
        steps += inside ? 3 : 2 + (cornerSize > 0 ? 4 : 0);
    return steps;
}

namespace {

using Zorpa::RoundHalfAwayToInt;

// The inner shadow: the mat's coverage shifted away from the light, blurred,
// painted black onto an empty plane through the opening, with the mat laid
// over it. Three steps.
bool InnerShadow(PixelPlane& layer, const IntRect& R, int m0, int s, int p, const PartoutLight& light,
                 const FilterRun& run)
{
    const int W = layer.Width(), H = layer.Height();
    // The shadow's reach is s percent of a third of the shorter side, at least 1: m0 = 1200 and s
    // = 25 give 400 * 0.25 = 100 pixels.
    const int U = std::max(1, RoundHalfAwayToInt(float(m0) / 3.0f * float(s) / 100.0f));
    const int dy = RoundHalfAwayToInt(-light.y * float(U));
    const int dx = RoundHalfAwayToInt(-light.x * float(U));
    // Coverage starts at 1 because the shifted copy need not reach all of R; what it leaves out
    // counts as lying behind the mat.
    DataChannel M(QSize(W, H), kChannelFloat);
    const float one = 1.0f;
    fillRect(M, M.bounds(), &one);
    if (const DataChannel* alpha = layer.GetChannel(kChannelAlpha)) {
        // Each point of M takes the alpha found dx, dy before it. With R.x1 = 200 and dx = 50, x =
        // 200 reads the mat at 150 and x = 250 the first column of the opening, so a shadow 50
        // pixels wide falls inside the left edge.
        IntRect src(R.x1 - dx, R.y1 - dy, R.x2, R.y2);
        IntRect clipped = src;
        clipped.Intersect(alpha->bounds());
        if (!clipped.IsEmpty())
            copyRect(M, *alpha, clipped,
                     Zorpa::Detail::PointT<int>(R.x1 + (clipped.x1 - src.x1), R.y1 + (clipped.y1 - src.y1)));
    }
    if (run.StepCancelled())
        return false;
    // Sigma is a fifth of the reach, 20 for U = 100. Below U = 4 there is no blur and the shadow
    // keeps the mat's own edge.
    if (U >= 4) {
        const float sigma[2] = {0.2f * float(U), 0.2f * float(U)};
        IntRect r = R;
        r.Intersect(M.bounds());
        if (!r.IsEmpty())
            gaussBlurChannel(M, M, sigma, r, M.bounds(), nullptr, true);
    }
    QColor shadow(0, 0, 0);
    // Opacity goes from just above 0.2 up to 0.8; p = 50 gives 0.5.
    shadow.setAlphaF(double(p) / 100.0 * 0.6 + 0.2);
    PixelPlane S(PixelFormat::Bgra8(), QSize(W, H), layer.Profile());
    PaintThroughMask(S, M, shadow, R, QPoint(R.x1, R.y1));
    if (run.StepCancelled())
        return false;
    // The mat is blended onto the shadow, not the reverse, so S ends up holding both, and the swap
    // hands that result back through layer.
    ApplyMaskedTiles(layer, S, layer.Bounds(), QPoint(0, 0));
    layer.Swap(S);
    return !run.StepCancelled();
}

} // namespace

// Run places the source at (Q, Q) on a canvas larger by 2 * Q each way, so centring finds the same
// point again.
bool f29_Partout::PictureOrigin(const QSize& sourceSize, const QSize& resultSize, QPoint& origin) const
{
    return CentredPictureOrigin(sourceSize, resultSize, origin);
}

bool f29_Partout::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                      const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    if (source.NumLevels() == 0)
        return false;
    const int W0 = source.Size().width(), H0 = source.Size().height();
    if (W0 < 1 || H0 < 1)
        return false;
    const DataPyramidLevel& level0 = source.GetLevel(0);

    // Parameters; lists may carry values beyond the page's ranges.
    const int m0 = std::min(W0, H0);
    const int Q = PartoutMatWidth(m0, std::clamp(run.P(kFrameWidth).Int(), 1, 100));
    const QColor frameColour = run.P(kFrameColor).Color().isValid() ? run.P(kFrameColor).Color() : QColor(Qt::white);
    QColor bevelColour = run.P(kShearColor).Color();
    if (!bevelColour.isValid() || bevelColour.alpha() == 0)
        bevelColour = frameColour;
    const int s = std::clamp(run.P(kShearWidth).Int(), 0, 100);
    const int p = std::clamp(run.P(kShadowPlay).Int(), 1, 100);
    const bool inside = !run.P(kOuterBtn).Bool();
    const bool outer = run.P(kOuterPlace).Bool() && !InPluginEngine();
    const bool scale = run.P(kImageScale).Bool() && !outer;
    PartoutCorners corners;
    corners.size = std::clamp(run.P(kCornerSize).Int(), 0, 100);
    corners.rounded = run.P(kRoundBtn).Bool();
    corners.fully = run.P(kFullyBtn).Bool();
    const QPointF sun = run.P(kSunPoint).Point();
    const PartoutLight light = PartoutLightFromPoint(sun.x(), sun.y());

    destination = source;
    int W = W0, H = H0;
    if (outer) {
        W = W0 + 2 * Q;
        H = H0 + 2 * Q;
        destination.Resize(QSize(W, H), false);
        destination.CopyChannelsFromPyramid(source, destination.GetChannelMask(), IntRect(0, 0, W0, H0), QPoint(Q, Q));
        if (run.Cancelled())
            return false;
    }
    // The opening. For a 1200 by 800 source with Q = 100 it is (100, 100, 1300, 900) on the grown
    // canvas, exactly the picture, but (100, 100, 1100, 700) when the mat lies over the picture.
    // It is empty once 2 * Q reaches W or H.
    const IntRect R(Q, Q, W - Q, H - Q);

    if (scale) {
        // The longer side is fitted to the opening and the other follows the aspect ratio, so the
        // picture still covers the opening and runs on under the mat: 1200 by 800 with Q = 100
        // becomes 1000 by 667, for an opening 600 high.
        const float k = float(W) / float(H);
        int w, h;
        if (k <= 1.0f) {
            h = H - 2 * Q;
            w = RoundHalfAwayToInt(float(h) * k);
        } else {
            w = W - 2 * Q;
            h = RoundHalfAwayToInt(float(w) / k);
        }
        if (w >= 1 && h >= 1) {
            run.BeginStage(3.0 / 7.0);
            PixelPlane scaled(level0.GetPixelFormat(kPlaneChannelsMask), QSize(w, h), source.Profile());
            if (!rescaleSummingOfType(level0.GetChannelType(0), source, scaled, run.Progress(), false))
                return false;
            if (run.Cancelled())
                return false;
            run.BeginStage(1.0 / 14.0);
            destination.CopyRect(scaled, kAllChannelsMask, scaled.Bounds(), QPoint((W - w) / 2, (H - h) / 2));
            if (run.Cancelled())
                return false;
        }
    }

    // The mat layer.
    run.BeginStage(scale ? 5.0 / 14.0 : 5.0 / 7.0);
    run.SetTotal(MatSteps(corners.size, s, inside));
    PixelPlane layer(PixelFormat::Bgra8(), QSize(W, H));
    FillPlaneColor(layer, ColorExchange::FromQColor(frameColour), layer.Bounds(), false);
    if (run.StepCancelled())
        return false;

    // Only alpha is written, so these pixels keep the mat's colour. The rim one pixel wide gets
    // about half coverage, which softens the edge; its corners are set twice but still hold 127.
    const PixelFormat alphaOnly(uint32_t(1u << kChannelAlpha), -1);
    const uint8_t clear = 0, half = 127;
    if (!R.IsEmpty()) {
        layer.FillRect(R, &clear, alphaOnly);
        layer.FillRect(IntRect(R.x1, R.y1, R.x2, R.y1 + 1), &half, alphaOnly);
        layer.FillRect(IntRect(R.x1, R.y2 - 1, R.x2, R.y2), &half, alphaOnly);
        layer.FillRect(IntRect(R.x1, R.y1, R.x1 + 1, R.y2), &half, alphaOnly);
        layer.FillRect(IntRect(R.x2 - 1, R.y1, R.x2, R.y2), &half, alphaOnly);
    }
    if (run.StepCancelled())
        return false;

    if (corners.size > 0) {
        // The extents come before the cut, and the bevel later gets the same corners, so that both
        // follow one outline.
        PartoutCornerExtents(corners, W, H, Q, m0);
        PartoutCutCorners(layer, R, corners);
        if (run.StepCancelled())
            return false;
    }

    if (s >= 1) {
        if (inside) {
            if (!InnerShadow(layer, R, m0, s, p, light, run))
                return false;
        } else {
            PartoutBevelInput in;
            in.W = W;
            in.H = H;
            in.R = R;
            in.Q = Q;
            in.shearWidth = s;
            in.shadowPlay = p;
            in.corners = corners;
            in.light = light;
            in.frame = {uint8_t(frameColour.red()), uint8_t(frameColour.green()), uint8_t(frameColour.blue())};
            in.bevel = {uint8_t(bevelColour.red()), uint8_t(bevelColour.green()), uint8_t(bevelColour.blue())};
            if (!DrawPartoutBevel(in, layer, [&run] { return run.StepCancelled(); }))
                return false;
        }
    }

    // The mat in the picture's format, laid over it.
    PixelFormat format = level0.GetPixelFormat(kPlaneChannelsMask);
    // The blend needs the mat's coverage, so a picture format without alpha gets one here, in the
    // type of its first channel.
    if (!format.HasChannel(kChannelAlpha))
        format.AddChannel(kChannelAlpha, format.Type(0));
    PixelPlane P3(format, QSize(W, H), source.Profile());
    P3.CopyRectConverted(layer, layer.Bounds(), QPoint(0, 0));
    // The converted copy replaces the BGRA layer, whose pixels are dropped before the blend.
    layer = PixelPlane();
    if (run.StepCancelled())
        return false;
    const bool ok = ApplyMaskedTiles(P3, destination, P3.Bounds(), QPoint(0, 0));
    if (run.StepCancelled())
        return false;
    return ok;
}
