#include "effects/group1/f04_Corner.h"

#include "core/JobsPool.h"
#include "datastorage/ColorExchange.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/PageCurlGeometry.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/support/DataUtils.h"
#include "effects/support/ImageConvert.h"
#include "effects/support/Painting.h"
#include "effects/support/TransparencyLock.h"

#include <QMetaObject>
#include <QVariant>

#include <atomic>
#include <memory>
#include <new>
#include <vector>

using namespace Zorpa::DataStorage;
using Zorpa::Effects::CurlGeometry;

PluginUI* f04_Corner::s_window = nullptr;
DataUtils* f04_Corner::s_data = nullptr;
Zorpa::DataView::ImageWindow* f04_Corner::s_view = nullptr;
Zorpa::DataView::Navigator* f04_Corner::s_navigator = nullptr;
QPointer<QWidget> f04_Corner::s_container;

namespace {

// Up to this many pixels the whole working image is held in one buffer, so
// the renderer reads source neighbours without pyramid calls. None by
// default: the neighbours come from whole source tiles cached per thread
// (PageCurlGeometry.cpp), as fast and without a copy of the picture.
std::atomic<int64_t> g_wholeImageLimit{0};

// The result of one tile of a pass, kept until the serial write-back.
struct TileWork
{
    IntRect rect;
    Zorpa::Effects::CurlTileClass kind = Zorpa::Effects::CurlTileClass::Mixed;
    std::vector<uint8_t> front;
    std::vector<uint8_t> back;
    bool written = false;
};

} // namespace

int64_t f04_Corner::SetWholeImageLimitForTesting(int64_t pixels) { return g_wholeImageLimit.exchange(pixels); }

f04_Corner::f04_Corner() { m_table = FilterParamTable::Shared<f04_Corner>(&f04_Corner::FillTable); }

f04_Corner::~f04_Corner() = default;

void f04_Corner::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kColorBase].InitColor("cornerColorBase", QColor(255, 255, 255));
    t[kColorSide].InitColor("cornerColorSide", QColor(220, 220, 220));
    t[kColorAlpha].InitBool("cornerColorAlpha", !TransparencyLocked().load());
    // The slider runs downwards: position 1 is 1.0, 100 is 0.01.
    t[kRadius].InitFloat("cornerRadius", 0.51f, 1, 100, 1.0f, 0.01f, true);
    t[kSlopping].InitPoint("cornerSlopping", QPointF(320.0, 0.5));
    t[kObliquity].InitFloat("cornerObiliquity", 0.5f, 0, 100, 0.05f, 0.95f, false);
    t[kGradient].InitFloat("cornerGradient", 0.5f, 0, 100, 0.0f, 1.0f, true);
}

void f04_Corner::InitUi(QWidget* container)
{
    filterBase::InitUi(container);
    s_container = container;
}

void f04_Corner::FindUi(QWidget* container)
{
    filterBase::FindUi(container);
    s_container = container;
}

void f04_Corner::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    ApplyTransparencyLock(Params()[kColorAlpha], page, mode);
    const bool colour = !Params()[kColorAlpha].Bool();
    SetNamedWidgetEnabled(page, "cornerColorBase", colour);
    SetNamedWidgetEnabled(page, "cornerColorBase_label", colour);
}

bool f04_Corner::UsesTransparency() { return Params()[kColorAlpha].Bool(); }

bool f04_Corner::Activate(PluginUI* window, DataUtils* data, Zorpa::DataView::ImageWindow* view,
                          Zorpa::DataView::Navigator* navigator)
{
    s_window = window;
    s_data = data;
    s_view = view;
    s_navigator = navigator;
    return Invalidate();
}

bool f04_Corner::Deactivate()
{
    s_window = nullptr;
    s_data = nullptr;
    s_view = nullptr;
    s_navigator = nullptr;
    return false;
}

bool f04_Corner::Invalidate()
{
    if (!m_table || !s_window || !s_data || s_data->fileName_.isEmpty() || !s_container)
        return false;
    QWidget* slopping = s_container->findChild<QWidget*>(QStringLiteral("cornerSlopping"));
    if (!slopping)
        return false;
    // The picture the widget holds carries the identity of its image.
    QImage current;
    const QVariant held = slopping->property("image");
    if (held.canConvert<QImage>())
        current = held.value<QImage>();
    else
        QMetaObject::invokeMethod(slopping, "image", Qt::DirectConnection, Q_RETURN_ARG(QImage, current));
    if (!current.isNull() && current.text(QStringLiteral("Url")) == s_data->fileName_)
        return false;
    const DataPyramid& pyramid = s_data->sourcePyramid;
    if (pyramid.NumLevels() == 0)
        return false;
    const int k = std::max(0, pyramid.LevelForSize(512));
    QImage picture;
    LevelToQImage(picture, Zorpa::CMM::cProfile::ptr_t(), pyramid.GetLevel(k), false);
    picture.setText(QStringLiteral("Url"), s_data->fileName_);
    if (!QMetaObject::invokeMethod(slopping, "setImage", Qt::DirectConnection, Q_ARG(QImage, picture)))
        slopping->setProperty("image", picture);
    return true;
}

bool LevelToQImage(QImage& target, const Zorpa::CMM::cProfile::ptr_t& profile, const DataPyramidLevel& level,
                   bool forceRgb)
{
    const QSize size = level.Size();
    if (size.width() <= 0 || size.height() <= 0) {
        target = QImage();
        return true;
    }
    PixelFormat F = level.GetPixelFormat(kPlaneChannelsMask);
    QImage::Format fmt;
    bool indexed = false;
    const bool hasAlpha = level.HasChannel(kChannelAlpha);
    if (level.HasChannel(kChannelIndex) && !forceRgb) {
        indexed = true;
    } else if (level.HasChannel(kChannelGray) && !forceRgb) {
        if (!hasAlpha) {
            indexed = true;
        } else {
            DataChannel* a = level.GetChannel(level.Bounds(), kChannelAlpha);
            alignas(8) uint8_t value[8];
            if (a && a->isUniform(value)) {
                F.RemoveChannel(kChannelAlpha);
                indexed = true;
            }
        }
    } else if (F.Count() == 1 && !forceRgb) {
        indexed = true;
    }
    fmt = indexed ? QImage::Format_Indexed8 : (hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage image(size, fmt);
    if (image.isNull()) {
        target = QImage();
        return true;
    }
    PixelFormat out;
    if (indexed) {
        out = PixelFormat(uint32_t(1u) << F.Id(0), kChannelU8);
        QVector<QRgb> table;
        if (level.HasChannel(kChannelIndex) && level.Palette()) {
            const DataPalette& pal = *level.Palette();
            for (int i = 0; i < pal.Size(); ++i)
                table.push_back(pal[i]);
        } else {
            for (int i = 0; i < 256; ++i)
                table.push_back(0xFF000000u + uint32_t(i) * 0x010101u);
        }
        image.setColorTable(table);
    } else {
        out = PixelFormat::Bgra8();
        image.fill(0xFF000000u);
    }
    const Zorpa::CMM::cProcessing::ptr_t converter = Zorpa::CMM::CreateCMMProcessing(F, level.Profile(), out, profile);
    if (converter)
        level.GetDataConverted(level.Bounds(), image.bits(), int(image.bytesPerLine()), *converter);
    else
        level.GetData(level.Bounds(), image.bits(), int(image.bytesPerLine()), out);
    target = image;
    return true;
}

namespace {

// What the steps of one run share: the curl, the working image in its pixel
// format, the per-pixel codes and the tiles' results.
struct CurlRun
{
    CurlRun(const DataPyramid& src, PixelPlane& dst, ProgressData* progress, int w, int h)
        : source(src), destination(dst), prog(progress), W(w), H(h), all(0, 0, w, h)
    {}

    const DataPyramid& source;
    PixelPlane& destination;
    ProgressData* prog;
    const int W, H;
    const IntRect all;
    CurlGeometry g;
    int type = 0;
    PixelFormat format;
    size_t ps = 0;
    std::vector<uint8_t> image; // the whole working image, when held
    // Not cleared when made: the first pass writes every tile's codes (on
    // the pool, so the fresh pages come in on the threads that write them).
    std::unique_ptr<uint8_t[]> codes;
    int tilesX = 0;
    uint32_t tileCount = 0;
    std::vector<TileWork> work;
    DataChannel* alpha = nullptr; // the working plane's, made writable before the passes
    std::atomic<bool> stop{false};

    bool MakeWorkingImage(const QColor& sideColor);
    void FirstPass();
    void SecondPass();
    void WriteTile(uint32_t t);

    IntRect TileRect(uint32_t t) const
    {
        const int tx = int(t % uint32_t(tilesX)) * 64, ty = int(t / uint32_t(tilesX)) * 64;
        return IntRect(tx, ty, std::min(tx + 64, W), std::min(ty + 64, H));
    }
    // A tile's pixels from the working image (the buffer, or the plane).
    void ReadWorking(const IntRect& r, std::vector<uint8_t>& buf) const
    {
        buf.resize(size_t(r.Width()) * size_t(r.Height()) * ps);
        if (g.image) {
            for (int y = r.y1; y < r.y2; ++y)
                std::memcpy(&buf[size_t(y - r.y1) * size_t(r.Width()) * ps],
                            g.image + (size_t(y) * size_t(W) + size_t(r.x1)) * ps, size_t(r.Width()) * ps);
        } else {
            getPlaneData(destination, r, buf.data(), 0, format);
        }
    }
    void StepOver(const IntRect& r)
    {
        if (prog) {
            prog->StepBy(r.Width() * r.Height());
            if (prog->IsCanceled())
                stop = true;
        }
    }
};

// Working image: the source with an opaque alpha channel when it has none,
// the side and black colours in its format, and the whole image in one
// buffer when it is small enough.
bool CurlRun::MakeWorkingImage(const QColor& sideColor)
{
    destination = source;
    type = destination.GetCommonType();
    if (type != kChannelU8 && type != kChannelU16 && type != kChannelFloat)
        return false;
    if (!destination.HasChannel(kChannelAlpha)) {
        destination.AddChannel(kChannelAlpha, type);
        if (DataChannel* a = destination.GetChannelForWrite(kChannelAlpha))
            fillRectMax(*a, all);
    }
    format = destination.GetPixelFormat();
    if (format.CommonType() != type)
        return false;
    // The tiles are written from the pool, each into its own pixels: the
    // channels are made the plane's own here, once.
    for (int i = 0; i < format.Count(); ++i)
        if (format.Id(i) != 0)
            destination.GetChannelForWrite(format.Id(i));
    alpha = destination.GetChannelForWrite(kChannelAlpha);
    ps = size_t(format.PixelSize());

    alignas(8) uint8_t side[32] = {}, black[32] = {};
    if (ps > sizeof(side))
        return false;
    ColorExchange::FromQColor(sideColor).ToPixel(format, destination.Profile(), side, Zorpa::CMM::TransformOptions());
    ColorExchange::FromQColor(QColor(Qt::black))
        .ToPixel(format, destination.Profile(), black, Zorpa::CMM::TransformOptions());
    if (!Zorpa::Effects::SetCurlPixelFormat(g, format, side, black))
        return false;

    if (int64_t(W) * H <= g_wholeImageLimit.load()) {
        try {
            image.resize(size_t(W) * size_t(H) * ps);
            getPlaneData(destination, all, image.data(), 0, format);
        } catch (const std::bad_alloc&) {
            image.clear();
            image.shrink_to_fit();
        }
    }
    g.image = image.empty() ? nullptr : image.data();
    g.source = &source;
    const DataPyramidLevel& level0 = source.GetLevel(0);
    g.cacheTiles = true;
    for (int i = 0; i < format.Count(); ++i) {
        const int id = format.Id(i);
        if (id != 0 && level0.HasChannel(id) && level0.GetChannelType(id) != type)
            g.cacheTiles = false;
    }

    codes.reset(new uint8_t[size_t(W) * size_t(H)]);
    tilesX = (W + 63) / 64;
    const int tilesY = (H + 63) / 64;
    tileCount = uint32_t(tilesX) * uint32_t(tilesY);
    work.resize(tileCount);
    return true;
}

// First pass: every pixel centre. Tiles are independent (each writes its
// own pixels and code bytes), so they run on the job pool, runs of tiles
// taken by the threads as they are free; the results of the touched tiles
// are written back afterwards, in tile order.
void CurlRun::FirstPass()
{
    Zorpa::JobsPool::ParallelForParts(0, tileCount, [&](uint32_t first, uint32_t last) {
        std::vector<uint8_t> front, back;
        for (uint32_t t = first; t < last && !stop.load(std::memory_order_relaxed); ++t) {
            const IntRect r = TileRect(t);
            work[t].rect = r;
            work[t].kind = Zorpa::Effects::ClassifyCurlTile(g, r);
            const uint8_t initial = work[t].kind == Zorpa::Effects::CurlTileClass::Removed
                                        ? Zorpa::Effects::kCurlRemoved
                                        : Zorpa::Effects::kCurlUntouched;
            for (int y = r.y1; y < r.y2; ++y)
                std::memset(&codes[size_t(y) * size_t(W) + size_t(r.x1)], initial, size_t(r.Width()));
            if (work[t].kind != Zorpa::Effects::CurlTileClass::Mixed) {
                StepOver(r);
                continue;
            }
            ReadWorking(r, front);
            back.assign(front.size(), 0);
            if (Zorpa::Effects::CurlFirstPassTile(g, r, front.data(), back.data(), codes.get())) {
                work[t].front.swap(front);
                work[t].back.swap(back);
                work[t].written = true;
            }
            StepOver(r);
        }
    });
}

// Second pass: edges (81 samples from the unprocessed source) and the back
// layer laid over the front.
void CurlRun::SecondPass()
{
    std::vector<char> busy(tileCount, 0);
    Zorpa::JobsPool::ParallelForParts(0, tileCount, [&](uint32_t first, uint32_t last) {
        for (uint32_t t = first; t < last; ++t) {
            // A tile whose pixels and one-pixel surround are all untouched
            // has nothing to do in this pass.
            const IntRect r = work[t].rect;
            const IntRect grown = IntRect(r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1).Intersected(all);
            for (int y = grown.y1; y < grown.y2 && !busy[t]; ++y) {
                const uint8_t* row = &codes[size_t(y) * size_t(W)];
                for (int x = grown.x1; x < grown.x2; ++x)
                    if (row[x] != Zorpa::Effects::kCurlUntouched) {
                        busy[t] = 1;
                        break;
                    }
            }
        }
    });
    Zorpa::JobsPool::ParallelForParts(0, tileCount, [&](uint32_t first, uint32_t last) {
        std::vector<uint8_t> src;
        for (uint32_t t = first; t < last && !stop.load(std::memory_order_relaxed); ++t) {
            TileWork& w = work[t];
            const IntRect r = w.rect;
            if (busy[t]) {
                if (w.front.empty()) {
                    ReadWorking(r, w.front);
                    // A removed tile's pixels have lost their alpha.
                    if (w.kind == Zorpa::Effects::CurlTileClass::Removed) {
                        const size_t es = size_t(PixelFormat::ElementSize(type));
                        const size_t ao = size_t(format.Offset(g.alphaPos));
                        for (size_t i = 0; i < w.front.size(); i += ps)
                            std::memset(&w.front[i + ao], 0, es);
                    }
                }
                if (w.back.empty())
                    w.back.assign(w.front.size(), 0);
                src.resize(w.front.size());
                if (g.image) {
                    for (int y = r.y1; y < r.y2; ++y)
                        std::memcpy(&src[size_t(y - r.y1) * size_t(r.Width()) * ps],
                                    g.image + (size_t(y) * size_t(W) + size_t(r.x1)) * ps, size_t(r.Width()) * ps);
                } else {
                    std::memset(src.data(), 0, src.size());
                    source.GetData(r, src.data(), int(size_t(r.Width()) * ps), format);
                }
                if (Zorpa::Effects::CurlSecondPassTile(g, r, src.data(), w.front.data(), w.back.data(), codes.get()))
                    w.written = true;
            }
            w.back.clear();
            w.back.shrink_to_fit();
            WriteTile(t);
            StepOver(r);
        }
    });
}

// A tile's result into the working plane as soon as its second pass is
// done, so the results of all tiles are never held at once; removed tiles
// untouched by the passes lose their alpha. Tiles write only their own
// pixels and read only the whole-image buffer, the source or their own
// pixels of the plane, so the order does not matter.
void CurlRun::WriteTile(uint32_t t)
{
    TileWork& w = work[t];
    if (w.written) {
        setPlaneData(destination, w.rect, w.front.data(), 0, format);
    } else if (w.kind == Zorpa::Effects::CurlTileClass::Removed) {
        if (alpha)
            fillRect(*alpha, w.rect, nullptr);
    }
    std::vector<uint8_t>().swap(w.front);
}

} // namespace

bool f04_Corner::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                     const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.NumLevels() ? source.Size().width() : 0;
    const int H = source.NumLevels() ? source.Size().height() : 0;
    if (W < 1 || H < 1)
        return false;

    const QPointF slope = run.P(kSlopping).Point();
    run.SetTotal(int(std::min<int64_t>(int64_t(W) * H * 2, INT32_MAX)));
    CurlRun curl(source, destination, run.Progress(), W, H);
    if (!Zorpa::Effects::SetupCurlGeometry(curl.g, W, H, run.P(kRadius).Real(), slope.x(), slope.y(),
                                           run.P(kObliquity).Real(), run.P(kGradient).Real()))
        return false;
    if (!curl.MakeWorkingImage(run.P(kColorSide).Color()))
        return false;
    curl.FirstPass();
    if (curl.stop || run.Cancelled())
        return false;
    curl.SecondPass();
    if (curl.stop || run.Cancelled())
        return false;
    std::vector<uint8_t>().swap(curl.image);
    curl.codes.reset();
    std::vector<TileWork>().swap(curl.work);

    // Background: the base colour under the result, unless the lifted area
    // stays transparent (which needs a source with alpha).
    const bool sourceAlpha = source.GetLevel(0).HasChannel(kChannelAlpha);
    if (!run.P(kColorAlpha).Bool() || !sourceAlpha) {
        PixelPlane base(source);
        FillPlaneColor(base, ColorExchange::FromQColor(run.P(kColorBase).Color()), curl.all, false);
        ApplyMaskedTiles(destination, base, curl.all, QPoint(0, 0));
        destination.Swap(base);
    }
    return !run.Cancelled();
}
