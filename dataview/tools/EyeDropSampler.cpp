/*
 * Reads colours from level 0 of a pyramid for an eyedropper and draws and hit-tests a ring of
 * colour choices. SampleRect averages a rectangle and serves both PickAt, for one click, and
 * StrokeAverage, which gathers pixels between Start and Average. SampleAround fills a HoverStats
 * with the colour at the pointer, six window averages and six neighbours, using alpha 0 to mark
 * entries without data. RingPicture paints these statistics, and PickFromRing turns a position on
 * the ring back into a colour, so the two must share the same radii and angles.
 */
#include "dataview/tools/EyeDropSampler.h"

#include "cmm/ColorValue.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::DataView::EyeDrop {

using DataStorage::PixelFormat;

// Index of the alpha within values; a negative result means there is none, which AlphaOf reads as
// opaque and SetAlpha ignores. Model 0 keeps its alpha in values[1], right after its single value.
int AlphaPosition(const ColorExchange& c)
{
    if (c.model == 0)
        return 1;
    return CMM::ColorValue::AlphaIndex(c.model);
}

float AlphaOf(const ColorExchange& c)
{
    const int p = AlphaPosition(c);
    return p >= 0 ? c.values[p] : 1.0f;
}

void SetAlpha(ColorExchange& c, float a)
{
    const int p = AlphaPosition(c);
    if (p >= 0)
        c.values[p] = a;
}

ColorExchange ImageColor(const DataPyramid& pyramid)
{
    const PixelFormat fmt = pyramid.GetLevel(0).GetPixelFormat(DataStorage::kPlaneChannelsMask);
    return ColorExchange::FromPixel(fmt, pyramid.Profile(), nullptr);
}

PixelRect SamplingWindow(int x, int y, int n, int width, int height)
{
    // An even n puts the extra pixel on the right and bottom: at x = 10, n = 5 covers 8 to 12 and
    // n = 4 covers 9 to 12. At the image edge the window shrinks instead of moving: x = 0 with n =
    // 5 leaves 0 to 2.
    const int h = (n - 1) / 2;
    PixelRect r(x - h, y - h, x - h + n, y - h + n);
    r.x1 = std::max(r.x1, 0);
    r.y1 = std::max(r.y1, 0);
    r.x2 = std::min(r.x2, width);
    r.y2 = std::min(r.y2, height);
    return r;
}

ColorExchange SampleRect(const DataPyramid& pyramid, const PixelRect& rect)
{
    ColorExchange c = ImageColor(pyramid);
    if (pyramid.NumLevels() == 0 || rect.IsEmpty())
        return c;
    const PixelFormat cf = c.GetPixelFormat();
    const int n = std::min(cf.Count(), 5);
    const int64_t area = int64_t(rect.Width()) * rect.Height();
    std::vector<float> buf(size_t(area) * size_t(cf.Count()));
    pyramid.GetLevel(0).GetData(rect, buf.data(), rect.Width() * cf.PixelSize(), cf);
    // A single pixel is returned as read, with no alpha threshold or weighting; PickAt and
    // AddPixel test its alpha themselves.
    if (area == 1) {
        for (int i = 0; i < n; ++i)
            c.values[i] = buf[size_t(i)];
        return c;
    }
    // Model 0 takes the plain average below even if the format has an alpha channel.
    const int ap = c.model == 0 ? -1 : cf.Position(DataStorage::kChannelAlpha);
    double sums[5] = {0, 0, 0, 0, 0};
    const size_t stride = size_t(cf.Count());
    if (ap < 0) {
        for (int64_t i = 0; i < area; ++i)
            for (int k = 0; k < n; ++k)
                sums[k] += buf[size_t(i) * stride + size_t(k)];
        for (int k = 0; k < n; ++k)
            c.values[k] = float(sums[k] / double(area));
        return c;
    }
    double alphaSum = 0;
    for (int64_t i = 0; i < area; ++i) {
        const float* px = &buf[size_t(i) * stride];
        const float a = px[ap];
        // Written as a negated comparison so that a NaN alpha is skipped too.
        if (!(a >= kMinAlpha))
            continue;
        for (int k = 0; k < n; ++k)
            if (k != ap)
                sums[k] += double(a) * px[k];
        alphaSum += a;
    }
    // Colours are weighted by alpha, while alpha is averaged over the whole area, skipped pixels
    // counting as 0. Two pixels with values 1 and 0 and alphas 1 and 0.5, both passing kMinAlpha,
    // give 1 / 1.5 = 0.67 and an alpha of 1.5 / 2 = 0.75.
    if (alphaSum != 0) {
        for (int k = 0; k < n; ++k)
            if (k != ap)
                c.values[k] = float(sums[k] / alphaSum);
        c.values[ap] = float(alphaSum / double(area));
    } else {
        c.values[ap] = 0;
    }
    return c;
}

// Leaves out untouched when it returns false, which happens outside the image or where the
// averaged alpha is below kMinAlpha. A picked colour is made opaque, except in model 0, which is
// passed on as sampled. An n below 1 counts as 1.
bool PickAt(const DataPyramid& pyramid, int x, int y, int n, ColorExchange& out)
{
    if (pyramid.NumLevels() == 0)
        return false;
    const QSize size = pyramid.GetLevel(0).Size();
    if (x < 0 || y < 0 || x >= size.width() || y >= size.height())
        return false;
    ColorExchange c = SampleRect(pyramid, SamplingWindow(x, y, std::max(1, n), size.width(), size.height()));
    if (c.model != 0) {
        if (!(AlphaOf(c) >= kMinAlpha))
            return false;
        SetAlpha(c, 1.0f);
    }
    out = c;
    return true;
}

// --- stroke

void StrokeAverage::Start()
{
    count_ = 0;
    std::fill(std::begin(sums_), std::end(sums_), 0.0);
}

void StrokeAverage::AddPixel(const DataPyramid& pyramid, int x, int y)
{
    if (pyramid.NumLevels() == 0)
        return;
    const QSize size = pyramid.GetLevel(0).Size();
    if (x < 0 || y < 0 || x >= size.width() || y >= size.height())
        return;
    const ColorExchange c = SampleRect(pyramid, PixelRect(x, y, x + 1, y + 1));
    // The first counted pixel supplies the model and the other fields of the result. Until one has
    // counted, each sampled pixel replaces color_, so Start need not reset it.
    if (count_ == 0)
        color_ = c;
    if (c.model == 0) {
        ++count_;
        sums_[0] += c.values[0];
        return;
    }
    if (!(AlphaOf(c) >= kMinAlpha))
        return;
    // Every pixel that passes the threshold weighs the same here, whatever its alpha, and a pixel
    // the stroke crosses twice counts twice.
    ++count_;
    const int ap = AlphaPosition(c);
    for (int k = 0; k < 5; ++k)
        if (k != ap)
            sums_[k] += c.values[k];
}

void StrokeAverage::AddLine(const DataPyramid& pyramid, QPoint a, QPoint b)
{
    const int64_t dx = int64_t(b.x()) - a.x(), dy = int64_t(b.y()) - a.y();
    const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    // Starts at 1, leaving out point a, so that joined segments do not count their shared point
    // twice; the first point of a stroke needs its own AddPixel. With a equal to b, steps is 0 and
    // nothing is added or divided.
    for (int64_t i = 1; i <= steps; ++i) {
        // Rounded to the nearest pixel, halves away from zero.
        auto along = [&](int64_t d) {
            const int64_t num = d * i;
            // Works on the magnitude and restores the sign afterwards, so opposite directions
            // round alike. For dx = 5 and dy = 2 the y offsets are 0, 1, 1, 2, 2.
            const int64_t q = (std::llabs(num) * 2 + steps) / (2 * steps);
            return num < 0 ? -q : q;
        };
        AddPixel(pyramid, int(a.x() + along(dx)), int(a.y() + along(dy)));
    }
}

bool StrokeAverage::Average(ColorExchange& out) const
{
    if (count_ == 0)
        return false;
    out = color_;
    if (out.model == 0) {
        out.values[0] = float(sums_[0] / count_);
        return true;
    }
    const int ap = AlphaPosition(out);
    for (int k = 0; k < 5; ++k)
        if (k != ap)
            out.values[k] = float(sums_[k] / count_);
    SetAlpha(out, 1.0f);
    return true;
}

// --- hover statistics

HoverStats::HoverStats()
{
    current = ColorExchange(2);
    SetAlpha(current, 0.0f);
    for (ColorExchange& c : windowAverages)
        c = ColorExchange(2);
    for (ColorExchange& c : neighbours)
        c = ColorExchange(2);
}

namespace {

// Half widths of windows 3, 5, 11, 31, 51 and 101 pixels wide. The largest must stay within the 50
// pixels that SampleAround reads on each side.
constexpr int kWindowHalf[6] = {1, 2, 5, 15, 25, 50};
// Offsets with y pointing down, clockwise from the pixel above; the upper left and lower right are
// not among them. The index is also the ring slice that shows the neighbour.
constexpr int kNeighbour[6][2] = {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}};

template <typename T>
float SampleValue(T v)
{
    if constexpr (std::is_same_v<T, uint8_t>)
        return float(v) / 255.0f;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return float(v) / 65535.0f;
    else
        return float(v);
}

// One pass per colour channel over the 101 window (rect w, already clipped
// to the image), in the image's own sample type.
template <typename T>
void ScanNeighbourhood(const uint8_t* data, const PixelFormat& fmt, const PixelRect& w, QPoint p, int n,
                       const PixelRect& image, HoverStats& st)
{
    // SampleAround has just put the image's colour description into current; each result starts as
    // a copy of it with alpha 0 and becomes opaque only once a pixel has contributed.
    ColorExchange base = st.current;
    SetAlpha(base, 0.0f);
    st.current = base;
    for (ColorExchange& c : st.windowAverages)
        c = base;
    for (ColorExchange& c : st.neighbours)
        c = base;

    const uint32_t colourIds = fmt.ChannelMask() & DataStorage::kColorChannelsMask;
    const bool oneModel = colourIds == DataStorage::kColorsGray || colourIds == DataStorage::kColorsRGB ||
                          colourIds == DataStorage::kColorsCMYK || colourIds == DataStorage::kColorsLab ||
                          colourIds == DataStorage::kMaskIndexed;
    // Position of the sample that decides whether a pixel counts: alpha, or the second sample when
    // the channels do not form one known model. If negative, every pixel counts. Only an exact
    // zero excludes a pixel; there is no kMinAlpha and no weighting in this scan.
    const int gate = oneModel ? fmt.Position(DataStorage::kChannelAlpha) : (fmt.Count() > 1 ? 1 : -1);
    const PixelFormat cf = base.GetPixelFormat();
    const int pixelSize = fmt.PixelSize();
    const int rowBytes = w.Width() * pixelSize;
    auto at = [&](int x, int y, int pos) {
        T v;
        std::memcpy(&v,
                    data + size_t(y - w.y1) * size_t(rowBytes) + size_t(x - w.x1) * size_t(pixelSize) +
                        size_t(fmt.Offset(pos)),
                    sizeof(T));
        return v;
    };
    auto counts = [&](int x, int y) { return gate < 0 || at(x, y, gate) != T(0); };

    // Cut to the pixels that were read, so an n above 101 has no further effect.
    const PixelRect sw = [&] {
        PixelRect r = SamplingWindow(p.x(), p.y(), n, image.x2, image.y2);
        r.x1 = std::max(r.x1, w.x1);
        r.y1 = std::max(r.y1, w.y1);
        r.x2 = std::min(r.x2, w.x2);
        r.y2 = std::min(r.y2, w.y2);
        return r;
    }();
    // With the pointer just outside the image, current stays at alpha 0 while the larger windows
    // can still reach pixels: at x = -10 the data covers columns 0 to 40, and the window of half
    // width 15 sees columns 0 to 5.
    const bool pInside = w.Contains(p.x(), p.y());

    for (int i = 0; i < fmt.Count(); ++i) {
        const int id = fmt.Id(i);
        if (oneModel ? !(colourIds & (1u << id)) : id == 0)
            continue;
        const int pos = cf.Position(id);
        if (pos < 0)
            continue;
        double sums[6] = {0, 0, 0, 0, 0, 0};
        int cnt[6] = {0, 0, 0, 0, 0, 0};
        double sSum = 0;
        int sCnt = 0;
        for (int y = w.y1; y < w.y2; ++y) {
            for (int x = w.x1; x < w.x2; ++x) {
                if (!counts(x, y))
                    continue;
                const float v = SampleValue(at(x, y, i));
                // The larger of the two axis distances gives square, nested windows, so one pass
                // feeds all six: a pixel 3 across and 1 up has d = 3 and counts for half widths 5,
                // 15, 25 and 50.
                const int d = std::max(std::abs(x - p.x()), std::abs(y - p.y()));
                for (int k = 0; k < 6; ++k)
                    if (d <= kWindowHalf[k]) {
                        sums[k] += v;
                        ++cnt[k];
                    }
                if (pInside && sw.Contains(x, y)) {
                    sSum += v;
                    ++sCnt;
                }
            }
        }
        for (int k = 0; k < 6; ++k)
            if (cnt[k] > 0) {
                SetAlpha(st.windowAverages[k], 1.0f);
                // Float and double samples can lie outside 0 to 1, so the average is clamped.
                st.windowAverages[k].values[pos] = float(std::clamp(sums[k] / cnt[k], 0.0, 1.0));
            }
        if (pInside && sCnt > 0) {
            SetAlpha(st.current, 1.0f);
            st.current.values[pos] = float(std::clamp(sSum / sCnt, 0.0, 1.0));
        }
        for (int k = 0; k < 6; ++k) {
            const int x = p.x() + kNeighbour[k][0], y = p.y() + kNeighbour[k][1];
            if (w.Contains(x, y) && counts(x, y)) {
                SetAlpha(st.neighbours[k], 1.0f);
                st.neighbours[k].values[pos] = SampleValue(at(x, y, i));
            }
        }
    }
}

} // namespace

void SampleAround(const DataPyramid& pyramid, QPoint p, int n, HoverStats& st, std::vector<uint8_t>& buffer)
{
    if (pyramid.NumLevels() == 0)
        return;
    st.lastSampled = p;
    const QSize size = pyramid.GetLevel(0).Size();
    const PixelRect image(0, 0, size.width(), size.height());
    PixelRect w(p.x() - 50, p.y() - 50, p.x() + 51, p.y() + 51);
    w.x1 = std::max(w.x1, 0);
    w.y1 = std::max(w.y1, 0);
    w.x2 = std::min(w.x2, image.x2);
    w.y2 = std::min(w.y2, image.y2);
    if (w.IsEmpty()) {
        // The first call outside clears every entry to alpha 0; later ones return at once until
        // the window touches the image again.
        if (st.outsideReported)
            return;
        st.outsideReported = true;
        SetAlpha(st.current, 0.0f);
        for (ColorExchange& c : st.windowAverages)
            c = st.current;
        for (ColorExchange& c : st.neighbours)
            c = st.current;
        return;
    }
    st.outsideReported = false;
    st.current = ImageColor(pyramid);
    const PixelFormat fmt = pyramid.GetLevel(0).GetPixelFormat(DataStorage::kPlaneChannelsMask);
    const size_t bytes = size_t(w.Width()) * size_t(w.Height()) * size_t(fmt.PixelSize());
    // The caller's buffer only grows, so moving the pointer does not allocate each time.
    if (buffer.size() < bytes)
        buffer.resize(bytes);
    const int type = fmt.CommonType();
    if (type < -4 || type > -1)
        return;
    // Rows are packed without padding, and ScanNeighbourhood computes its byte offsets from the
    // same width and pixel size; both must change together.
    pyramid.GetLevel(0).GetData(w, buffer.data(), w.Width() * fmt.PixelSize(), fmt);
    switch (type) {
    case -1: ScanNeighbourhood<uint8_t>(buffer.data(), fmt, w, p, n, image, st); break;
    case -2: ScanNeighbourhood<uint16_t>(buffer.data(), fmt, w, p, n, image, st); break;
    case -3: ScanNeighbourhood<float>(buffer.data(), fmt, w, p, n, image, st); break;
    default: ScanNeighbourhood<double>(buffer.data(), fmt, w, p, n, image, st); break;
    }
}

// --- ring

QColor RingColor(const ColorExchange& c)
{
    QColor q = c.ToQColor();
    if (c.model == 0)
        q.setAlphaF(std::clamp(double(c.values[1]), 0.0, 1.0));
    return q;
}

namespace {

constexpr int kRingSize = 125;
// Squared radii, compared with squared distances to avoid a root: the ring runs from just over 34
// to just under 60 pixels and is split at 48. It fits the 125 pixel picture, whose centre is at
// 62.
constexpr int kRingInner = 1157, kRingOuter = 3599, kRingSplit = 2304;

QColor Opaque(QColor c, const QColor& fallback)
{
    if (c.alpha() == 0)
        c = fallback;
    return c;
}

// Runs from the lighter end at angle 0 to the darker end at pi. Lightness 0.5 gives 0.8, 0.5 at
// the middle and 0.2; for 0.9 the upper end stops at 1.0, so the middle is 0.8 and not the
// colour's own lightness.
QColor LightnessScale(const QColor& c, double a)
{
    const double l = c.lightnessF();
    const double lo = std::max(0.0, l - 0.3), hi = std::min(1.0, l + 0.3);
    const double light = (1 - a / M_PI) * hi + (a / M_PI) * lo;
    return QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), std::clamp(light, 0.0, 1.0), 1.0);
}

} // namespace

QImage RingPicture(const HoverStats& st, const ColorExchange& previous)
{
    const QColor grey(136, 136, 136);
    const QColor c = Opaque(RingColor(st.current), grey);
    const QColor pv = Opaque(RingColor(previous), c);
    QColor avg[6], nb[6];
    for (int k = 0; k < 6; ++k) {
        avg[k] = Opaque(RingColor(st.windowAverages[k]), grey);
        nb[k] = Opaque(RingColor(st.neighbours[k]), grey);
    }
    QImage img(kRingSize, kRingSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int row = 0; row < kRingSize; ++row) {
        // Rows grow downwards, so the sign is turned to make positive angles point up.
        const int i = 62 - row;
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(row));
        for (int col = 0; col < kRingSize; ++col) {
            const int j = col - 62;
            const int r2 = i * i + j * j;
            if (r2 < kRingInner || r2 > kRingOuter)
                continue;
            const double a = std::atan2(double(i), double(j));
            // The lower left quarter, straight down included, is not part of the ring and stays
            // transparent.
            if (a <= -M_PI / 2)
                continue;
            // The lower right quarter is cut into six slices of 15 degrees: -20 degrees gives 20 /
            // 15, so slice 1. The minimum keeps rounding close to -90 degrees from indexing past
            // the arrays.
            const int k = a < 0 ? std::min(5, int(std::floor(a / -(M_PI / 12)))) : 0;
            QColor px;
            // The inner band shows the previous colour at the upper left, the current one at the
            // upper right and the neighbours below; the outer band shows the lightness scale above
            // and the window averages below.
            if (r2 <= kRingSplit)
                px = a >= M_PI / 2 ? pv : a >= 0 ? c : nb[k];
            else
                px = a >= 0 ? LightnessScale(c, a) : avg[k];
            line[col] = qRgba(px.red(), px.green(), px.blue(), 255);
        }
    }
    return img;
}

// Takes an offset from the ring's centre, dy downwards, and returns the stored colour of that
// field instead of the 8-bit pixel drawn there. The caller passes the current colour as frozen,
// which is used in place of st.current. 64-bit squares keep far-off positions from overflowing.
bool PickFromRing(int dx, int dy, const HoverStats& st, const ColorExchange& frozen, const ColorExchange& previous,
                  ColorExchange& out)
{
    const int64_t r2 = int64_t(dx) * dx + int64_t(dy) * dy;
    if (r2 < kRingInner || r2 > kRingOuter)
        return false;
    const double a = std::atan2(double(-dy), double(dx));
    if (a <= -M_PI / 2)
        return false;
    const int k = a < 0 ? std::min(5, int(std::floor(a / -(M_PI / 12)))) : 0;
    if (r2 <= kRingSplit) {
        out = a >= M_PI / 2 ? previous : a >= 0 ? frozen : st.neighbours[k];
        return true;
    }
    if (a < 0) {
        out = st.windowAverages[k];
        return true;
    }
    const QColor q = RingColor(frozen);
    // A fully transparent colour has no lightness scale to choose from, although RingPicture fills
    // that band from its grey fallback.
    if (q.alpha() == 0)
        return false;
    const QColor scaled = LightnessScale(q, a);
    // Assigned before the conversion, because ConvertTo receives out as its target and frozen
    // carries the model the result should have.
    out = frozen;
    if (frozen.model == 0) {
        // Model 0 has a single value, so it takes the scaled lightness directly and needs no
        // conversion.
        out.values[0] = float(scaled.lightnessF());
        out.values[1] = 1.0f;
        return true;
    }
    ColorExchange rgb = ColorExchange::FromQColor(scaled);
    rgb.ConvertTo(out);
    return true;
}

} // namespace Zorpa::DataView::EyeDrop
