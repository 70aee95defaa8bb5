#include "effects/group1/f00_Frame.h"

#include "core/JobsPool.h"
#include "core/MathHelpers.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "datastorage/Rescale.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/FilterRun.h"
#include "effects/support/DataUtils.h"
#include "effects/support/ImageConvert.h"
#include "effects/support/Painting.h"
#include "effects/support/TransparencyLock.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

using namespace Zorpa::DataStorage;

namespace {

using Zorpa::RoundHalfAwayToInt;

uint8_t ClampByte(float v)
{
    if (!(v > 0.0f)) // negative, zero or NaN
        return 0;
    const long r = std::lround(std::min(v, 255.0f));
    return uint8_t(r < 0 ? 0 : (r > 255 ? 255 : r));
}

// The colour model of the ids present: exactly grey, RGB, CMYK or Lab.
bool IsCompleteColourModel(uint32_t colourIds)
{
    return colourIds == kColorsGray || colourIds == kColorsRGB || colourIds == kColorsCMYK || colourIds == kColorsLab;
}

// The working RGB space. A plane without a profile stands for the working
// profile of its model, so the texture and frame planes carry none: they
// convert to an RGB image without a profile without any transform.
Zorpa::CMM::cProfile::ptr_t WorkingRgbProfile() { return Zorpa::CMM::cProfile::ptr_t(); }

// Clears D's alpha where it has one and transparency is not locked;
// otherwise fills D's colour channels white, alpha untouched.
void PrepareBorder(PixelPlane& d)
{
    if (d.HasChannel(kChannelAlpha) && !TransparencyLocked().load()) {
        DataChannel* a = d.GetChannelForOverwrite(kChannelAlpha);
        if (a)
            fillRect(*a, a->bounds(), nullptr);
        return;
    }
    CopyChannelsInRect(d, ColorExchange::FromQColor(QColor(255, 255, 255)), d.Bounds(), true);
}

// The 4 strips of the frame as rectangles of one buffer each. A pixel of
// the frame lands in the strip whose rectangle holds it, whichever strip's
// texel it is (corner triangles below or above the diagonal included).
struct FrameStrips
{
    IntRect rect[4];
    std::vector<uint8_t> buf[4]; // B, G, R, A per pixel

    FrameStrips(int G, int K, int A)
    {
        rect[0] = IntRect(0, 0, G, A);
        rect[1] = IntRect(0, K - A, G, K);
        rect[2] = IntRect(0, A, A, K - A);
        rect[3] = IntRect(G - A, A, G, K - A);
        for (int i = 0; i < 4; ++i)
            buf[i].assign(size_t(std::max(0, rect[i].Width())) * size_t(std::max(0, rect[i].Height())) * 4u, 0);
    }
    uint8_t* At(int x, int y)
    {
        for (int i = 0; i < 4; ++i) {
            const IntRect& r = rect[i];
            if (r.Contains(x, y))
                return &buf[i][(size_t(y - r.y1) * size_t(r.Width()) + size_t(x - r.x1)) * 4u];
        }
        return nullptr;
    }
};

} // namespace

f00_Frame::f00_Frame() { m_table = FilterParamTable::Shared<f00_Frame>(&f00_Frame::FillTable); }

f00_Frame::~f00_Frame() = default;

void f00_Frame::InitRecord(FilterParam& p, Param which, const char* key)
{
    switch (which) {
    case kTexture: p.InitImage(key); break;
    case kBright: p.InitFloat(key, 1.0f, 0, 200, 0.0f, 2.0f, true); break;
    case kSize: p.InitFloat(key, 0.4f, 0, 100, 0.0f, 1.0f, true); break;
    case kVert: p.InitBool(key, false); break;
    case kAloneMirror: p.InitBool(key, false); break;
    case kAverage: p.InitBool(key, true); break;
    case kOuterPlace: p.InitBool(key, false); break;
    case kImageScale: p.InitBool(key, false); break;
    case kUse3D: p.InitBool(key, false); break;
    case k3DPoint: p.InitPoint(key, QPointF(-0.55, -0.55)); break;
    case k3DShadow: p.InitInt(key, 50, 0, 100, 0, 0, false); break;
    case k3DConvex: p.InitInt(key, 0, -50, 50, 0, 0, false); break;
    case k3DTopcut: p.InitInt(key, 50, 0, 100, 0, 0, false); break;
    case kCount: break;
    }
}

void f00_Frame::FillTable(FilterParamTable& t)
{
    static const char* const keys[kCount] = {
        "framePanelTexture", "framePanelBright", "framePanelSize",  "framePanelVert", "frameAloneMirror",
        "frameAverage",      "frameOuterPlace",  "frameImageScale", "frameUse3D",     "frame3DPointS",
        "frame3DShadow",     "frame3DConvex",    "frame3DTopcut"};
    t.records.resize(kCount);
    for (int i = 0; i < kCount; ++i)
        InitRecord(t[i], Param(i), keys[i]);
}

void f00_Frame::InitUi(QWidget* container)
{
    filterBase::InitUi(container);
    if (InPluginEngine() && container)
        if (QWidget* outer = Params()[kOuterPlace].FindWidget(container))
            outer->hide();
}

void f00_Frame::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    if (!page || InPluginEngine())
        return;
    QWidget* scale = Params()[kImageScale].FindWidget(page);
    if (scale)
        scale->setEnabled(!Params()[kOuterPlace].Bool());
}

uint8_t f00_Frame::Brighten(uint8_t value, float b)
{
    if (b == 1.0f)
        return value;
    const float c = float(value) / 255.0f;
    float w, f;
    if (b < 1.0f) {
        w = 1.0f - b;
        f = 1.0f - std::sqrt(1.0f - c);
    } else {
        w = b - 1.0f;
        f = std::sqrt(c);
    }
    // Lists may carry brightness beyond 0..2: the result is clamped.
    return ClampByte(float(value) * (1.0f - w) + w * f * 255.0f);
}

void f00_Frame::AverageRow(uint8_t* px, int width)
{
    if (width <= 0)
        return;
    std::vector<float> Y(static_cast<size_t>(width));
    float s = 0.0f;
    float v = 0.0f;
    for (int i = 0; i < width; ++i) {
        const uint8_t* p = px + size_t(i) * 4u;
        Y[size_t(i)] = 0.299f * p[2] + 0.587f * p[1] + 0.114f * p[0];
        s += Y[size_t(i)];
        if (i > 0)
            v += std::fabs(Y[size_t(i)] - Y[size_t(i - 1)]);
    }
    if (v / float(width) > 7.0f)
        return;
    const float mean = s / float(width);
    for (int i = 0; i < width; ++i) {
        float sum = 0.0f;
        for (int k = i - 5; k <= i + 5; ++k)
            sum += Y[size_t(std::clamp(k, 0, width - 1))];
        const float m = sum / 11.0f;
        // A black neighbourhood has no ratio: the pixel stays.
        if (!(m > 0.0f))
            continue;
        const float q = mean / m;
        if (q == 1.0f)
            continue;
        uint8_t* p = px + size_t(i) * 4u;
        const float R = p[2], G = p[1], B = p[0];
        const float cr = 0.5f * R - 0.41869f * G - 0.08131f * B;
        const float cb = -0.16874f * R - 0.33126f * G + 0.5f * B;
        const float y = Y[size_t(i)] * q;
        p[2] = ClampByte(y + 1.402f * cr);
        p[1] = ClampByte(y - 0.34414f * cb - 0.71414f * cr);
        p[0] = ClampByte(y + 1.772f * cb);
    }
}

int f00_Frame::PanelWidth(int w, int h, float size)
{
    if (!std::isfinite(size) || size <= 0.0f)
        return 0;
    return RoundHalfAwayToInt(float(std::min(w, h)) * size * 0.25f);
}

namespace {

// The texture of the run: the pack frame its "Url" names, or the image
// itself. False when there is none (the run's message says why).
bool LoadTexture(const FilterRun& run, DataUtils* data, PixelPlane& T)
{
    const QImage textureImage = run.P(f00_Frame::kTexture).Image();
    if (textureImage.isNull())
        return run.Fail(FilterMessages::kEmptyTexture);
    const QString url = textureImage.text(QStringLiteral("Url"));
    if (!url.isEmpty()) {
        std::unique_ptr<DataUtils> own;
        if (!data) {
            own = std::make_unique<DataUtils>();
            data = own.get();
        }
        T = data->LoadPackFrame(url);
    } else {
        run.Message(FilterMessages::kUnnamedTexture);
        QImageToPlane(T, textureImage, false, false);
    }
    if (T.Width() <= 0 || T.Height() <= 0)
        return run.Fail(FilterMessages::kUnableLoadTexture);
    return true;
}

// Placement: the frame outside the picture (the plane grows to G x K), the
// picture shrunk into the frame, or the frame over the picture's border.
// frameWeight is the share of the progress left for the frame. False on
// cancel or an unknown sample type.
bool PlacePicture(FilterRun& run, const DataPyramid& source, PixelPlane& destination, int A, int& G, int& K,
                  double& frameWeight)
{
    const int W = source.Size().width(), H = source.Size().height();
    const DataPyramidLevel& level0 = source.GetLevel(0);
    G = W;
    K = H;
    frameWeight = 1.0;
    if (run.P(f00_Frame::kOuterPlace).Bool() && !InPluginEngine()) {
        G = W + 2 * A;
        K = H + 2 * A;
        destination.Resize(QSize(G, K), false);
        PrepareBorder(destination);
        if (run.Cancelled())
            return false;
        destination.CopyChannelsFromPyramid(source, kAllChannelsMask, IntRect(0, 0, W, H), QPoint(A, A));
    } else if (run.P(f00_Frame::kImageScale).Bool()) {
        const float V = float(W) / float(H);
        int w, h;
        if (V <= 1.0f) {
            h = H - 2 * A;
            w = RoundHalfAwayToInt(float(h) * V);
        } else {
            w = W - 2 * A;
            h = RoundHalfAwayToInt(float(w) / V);
        }
        w = std::max(1, w);
        h = std::max(1, h);
        run.BeginStage(0.7);
        PixelPlane scaled(level0.GetPixelFormat(kPlaneChannelsMask), QSize(w, h), source.Profile());
        if (!rescaleSummingOfType(level0.GetChannelType(0), source, scaled, run.Progress(), false))
            return false;
        if (run.Cancelled())
            return false;
        PrepareBorder(destination);
        run.BeginStage(0.1);
        destination.CopyRect(scaled, kAllChannelsMask, scaled.Bounds(), QPoint((W - w) / 2, (H - h) / 2));
        frameWeight = 1.0 - 0.7 - 0.1;
    }
    return true;
}

// The panel texture at the panel height (Lt x Mt, B, G, R, A in the working
// RGB space; a texture without alpha is opaque): brightened, flipped and
// equalised as the records ask. False on cancel.
bool MakePanel(FilterRun& run, const PixelPlane& T, int Lt, int Mt, bool average, std::vector<uint8_t>& P)
{
    const int Wt = T.Width(), Ht = T.Height();
    std::vector<uint8_t> texels(size_t(Wt) * size_t(Ht) * 4u);
    {
        PixelPlane bgra(PixelFormat::Bgra8(), QSize(Wt, Ht), WorkingRgbProfile());
        bgra.CopyRectConverted(T, T.Bounds(), QPoint(0, 0));
        if (!T.HasChannel(kChannelAlpha)) {
            const uint8_t opaque = 255;
            bgra.FillRect(bgra.Bounds(), &opaque, PixelFormat(uint32_t(1u << kChannelAlpha), -1));
        }
        getPlaneData(bgra, bgra.Bounds(), texels.data(), 0, PixelFormat::Bgra8());
    }
    const float b = run.P(f00_Frame::kBright).Real();
    const bool flip = run.P(f00_Frame::kVert).Bool();
    std::vector<uint8_t> panel(texels.size());
    const size_t rowBytes = size_t(Wt) * 4u;
    // Every texture row is brightened (and equalised) on its own, so the rows
    // run side by side on the job pool.
    std::atomic<bool> stop{false};
    Zorpa::JobsPool::ParallelFor(0, uint32_t(Ht), [&](uint32_t first, uint32_t last) {
        for (int k = int(first); k < int(last); ++k) {
            if (stop.load(std::memory_order_relaxed) || run.Cancelled()) {
                stop.store(true);
                return;
            }
            const uint8_t* in = &texels[size_t(k) * rowBytes];
            uint8_t* out = &panel[size_t(flip ? Ht - 1 - k : k) * rowBytes];
            for (int i = 0; i < Wt; ++i) {
                out[4 * i + 0] = f00_Frame::Brighten(in[4 * i + 0], b);
                out[4 * i + 1] = f00_Frame::Brighten(in[4 * i + 1], b);
                out[4 * i + 2] = f00_Frame::Brighten(in[4 * i + 2], b);
                out[4 * i + 3] = in[4 * i + 3];
            }
            if (average)
                f00_Frame::AverageRow(out, Wt);
        }
    });
    if (stop.load() || run.Cancelled())
        return false;
    run.StepBy(average ? 2 * Ht : Ht);
    texels.clear();
    texels.shrink_to_fit();

    P.assign(size_t(Lt) * size_t(Mt) * 4u, 0);
    if (Lt == Wt && Mt == Ht)
        P = panel;
    else if (Lt < Wt && Mt < Ht)
        rescaleSumming<uint8_t, 4>(P.data(), Lt, Mt, panel.data(), Wt, Ht, nullptr, false, 3);
    else
        rescaleBicubic<uint8_t, 4>(P.data(), Lt, Mt, panel.data(), Wt, Ht, nullptr, false, 3);
    panel.clear();
    panel.shrink_to_fit();
    if (run.Cancelled())
        return false;
    run.StepBy(2 * Mt);
    return true;
}

// Lighting: per distance d from the outer edge, the shading delta of the
// four strips (top, bottom, left, right); all 0 without shading.
std::vector<float> LightingDeltas(const FilterRun& run, int A, bool shading)
{
    std::vector<float> delta(size_t(A) * 4u, 0.0f);
    if (!shading)
        return delta;
    const QPointF lp = run.P(f00_Frame::k3DPoint).Point();
    const float lx = float(lp.x()), ly = float(lp.y());
    const float lz = std::sqrt(std::max(0.0f, 1.0f - lx * lx - ly * ly));
    const float F0 = lz;
    const float shade = float(run.P(f00_Frame::k3DShadow).Int()) / 100.0f;
    const int convex = run.P(f00_Frame::k3DConvex).Int();
    const float c = float(std::abs(convex)) / 50.0f;
    const int Tb = RoundHalfAwayToInt(float((A + 1) / 2) * float(run.P(f00_Frame::k3DTopcut).Int()) / 100.0f);
    auto profile = [convex](float t) { return convex < 1 ? t * t : 1.0f - (1.0f - t) * (1.0f - t); };
    auto deltaOf = [&](float nx, float ny, float nz) {
        const float I = nx * lx + ny * ly + nz * lz;
        return (I - F0) * shade * (I >= F0 ? 1.0f : 0.5f) * 255.0f;
    };
    for (int d = 0; d < A; ++d) {
        float n = 0.0f, zeta = 1.0f;
        const int e = std::min(d, A - 1 - d);
        if (Tb > 1 && e < Tb) {
            const float sigma = (profile(float(e + 1) / float(Tb)) - profile(float(e) / float(Tb))) * float(Tb);
            zeta = std::min(1.0f, (1.0f - c) * 0.70710677f + c / std::sqrt(1.0f + sigma * sigma));
            const float eta = std::sqrt(std::max(0.0f, 1.0f - zeta * zeta));
            n = d <= Tb ? -eta : eta;
        }
        delta[size_t(d) * 4u + 0] = deltaOf(0.0f, n, zeta);
        delta[size_t(d) * 4u + 1] = deltaOf(0.0f, -n, zeta);
        delta[size_t(d) * 4u + 2] = deltaOf(n, 0.0f, zeta);
        delta[size_t(d) * 4u + 3] = deltaOf(-n, 0.0f, zeta);
    }
    return delta;
}

// The four strips of a G x K frame of width A from the panel texture P
// (Lt x Mt), repeated (mirrored every second repeat when asked) and shaded.
// False on cancel.
bool PaintStrips(FilterRun& run, const std::vector<uint8_t>& P, int Lt, int Mt, const std::vector<float>& delta,
                 bool shading, FrameStrips& strips, int G, int K, int A)
{
    const bool mirror = run.P(f00_Frame::kAloneMirror).Bool();
    auto texel = [&](int row, int l) -> const uint8_t* {
        int col = l % Lt;
        if (mirror && ((l / Lt) & 1))
            col = Lt - 1 - col;
        return &P[(size_t(row % Mt) * size_t(Lt) + size_t(col)) * 4u];
    };
    auto shadeInto = [shading](uint8_t* o, const uint8_t* t, float dl) {
        if (shading) {
            o[0] = ClampByte(float(t[0]) + dl);
            o[1] = ClampByte(float(t[1]) + dl);
            o[2] = ClampByte(float(t[2]) + dl);
        } else {
            o[0] = t[0];
            o[1] = t[1];
            o[2] = t[2];
        }
        o[3] = t[3];
    };
    auto put = [&](int x, int y, const uint8_t* t, float dl) {
        if (uint8_t* o = strips.At(x, y))
            shadeInto(o, t, dl);
    };
    // Top and bottom: the diagonal pixels of the corners are theirs. Each
    // distance from the edge writes its own rows (columns for the sides), so
    // the distances run in parallel without changing a byte.
    std::atomic<bool> stop{false};
    Zorpa::JobsPool::ParallelFor(
        0, uint32_t(A),
        [&](uint32_t first, uint32_t last) {
            for (int rr = int(first); rr < int(last) && rr < G - rr; ++rr) {
                if (stop.load(std::memory_order_relaxed) || run.Cancelled()) {
                    stop.store(true);
                    return;
                }
                uint8_t* top = &strips.buf[0][size_t(rr) * size_t(G) * 4u];
                uint8_t* bottom = &strips.buf[1][size_t(A - 1 - rr) * size_t(G) * 4u];
                const float dTop = delta[size_t(rr) * 4u + 0];
                const float dBottom = delta[size_t(rr) * 4u + 1];
                for (int l = rr; l <= G - 1 - rr; ++l) {
                    const uint8_t* t = texel(rr, l);
                    shadeInto(top + size_t(l) * 4u, t, dTop);
                    shadeInto(bottom + size_t(G - 1 - l) * 4u, t, dBottom);
                }
            }
        },
        Zorpa::PixelGrain(2 * uint64_t(std::max(G, 1))));
    if (stop.load() || run.Cancelled())
        return false;
    run.StepBy(2 * A);
    Zorpa::JobsPool::ParallelFor(0, uint32_t(A), [&](uint32_t first, uint32_t last) {
        for (int c0 = int(first); c0 < int(last); ++c0) {
            if (stop.load(std::memory_order_relaxed) || run.Cancelled()) {
                stop.store(true);
                return;
            }
            for (int l = c0 + 1; l < K - 1 - c0; ++l) {
                const uint8_t* t = texel(c0, l);
                put(G - 1 - c0, l, t, delta[size_t(c0) * 4u + 3]);
                put(c0, K - 1 - l, t, delta[size_t(c0) * 4u + 2]);
            }
        }
    });
    if (stop.load() || run.Cancelled())
        return false;
    run.StepBy(2 * A);
    return true;
}

// Frame plane in the working RGB space, then the frame layer in the image's
// format and profile, composited over the destination. The layer always
// carries an alpha channel, so a source without alpha gets its frame
// composited as well.
bool ComposeFrame(const FilterRun& run, const DataPyramid& source, PixelPlane& destination, FrameStrips& strips, int G,
                  int K)
{
    PixelPlane F(PixelFormat::Bgra8(), QSize(G, K), WorkingRgbProfile());
    for (int i = 0; i < 4; ++i)
        if (!strips.rect[i].IsEmpty())
            setPlaneData(F, strips.rect[i], strips.buf[i].data(), 0, PixelFormat::Bgra8());
    for (auto& buffer : strips.buf) {
        buffer.clear();
        buffer.shrink_to_fit();
    }
    PixelFormat layerFormat = source.GetLevel(0).GetPixelFormat(kPlaneChannelsMask);
    if (!layerFormat.HasChannel(kChannelAlpha))
        layerFormat.AddChannel(kChannelAlpha, layerFormat.Type(0));
    PixelPlane layer(layerFormat, QSize(G, K), source.Profile());
    for (int i = 0; i < 4; ++i)
        if (!strips.rect[i].IsEmpty())
            layer.CopyRectConverted(F, strips.rect[i], QPoint(strips.rect[i].x1, strips.rect[i].y1));
    F = PixelPlane();
    if (run.Cancelled())
        return false;
    return ApplyMaskedTiles(layer, destination, IntRect(0, 0, G, K), QPoint(0, 0));
}

} // namespace

bool f00_Frame::PictureOrigin(const QSize& sourceSize, const QSize& resultSize, QPoint& origin) const
{
    return CentredPictureOrigin(sourceSize, resultSize, origin);
}

bool f00_Frame::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data,
                    bool useLists, const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.Size().width();
    const int H = source.Size().height();
    if (source.NumLevels() == 0 || W <= 0 || H <= 0)
        return false;
    if (!IsCompleteColourModel(source.GetLevel(0).GetChannelMask(kColorChannelsMask)))
        return run.Fail(FilterMessages::kIncompleteColorSpace);

    PixelPlane T;
    if (!LoadTexture(run, data, T))
        return false;
    const int Ht = T.Height();

    // Sizes.
    // Lists may carry a panel size beyond the page's 0..100 %: beyond 1 the
    // strips would overlap, so the size is kept within its range.
    const int A = PanelWidth(W, H, std::clamp(run.P(kSize).Real(), 0.0f, 1.0f));
    const float r = float(A) / float(Ht);
    const int Lt = RoundHalfAwayToInt(float(T.Width()) * r);
    const int Mt = RoundHalfAwayToInt(r * float(Ht));
    destination = source;
    if (Lt <= 0 || Mt <= 0 || A <= 0)
        return true;

    int G = W, K = H;
    double frameWeight = 1.0;
    if (!PlacePicture(run, source, destination, A, G, K, frameWeight))
        return false;

    const bool average = run.P(kAverage).Bool();
    run.BeginStage(frameWeight);
    run.SetTotal((average ? 2 * Ht : Ht) + 4 * A + 2 * Mt);

    std::vector<uint8_t> P;
    if (!MakePanel(run, T, Lt, Mt, average, P))
        return false;
    const bool shading = run.P(kUse3D).Bool() && float(run.P(k3DShadow).Int()) / 100.0f > 0.0f;
    const std::vector<float> delta = LightingDeltas(run, A, shading);
    FrameStrips strips(G, K, A);
    if (!PaintStrips(run, P, Lt, Mt, delta, shading, strips, G, K, A))
        return false;
    P.clear();
    return ComposeFrame(run, source, destination, strips, G, K);
}
