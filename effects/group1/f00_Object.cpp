/*
 * Draws a frame of separate texture tiles over the border of a photo. Run checks the source, gets
 * one or several textures, derives from the frame width the cell sizes that every later step
 * shares, and prepares the tiles. TilePlacer then turns each tile on a square canvas and blends it
 * into the destination by its centre. The destination must hold a copy of the source before the
 * optional shrinking of the photo and before the tiles, because both draw into it. FilterRun
 * carries parameters, messages, progress and cancelling through all steps, and a step that returns
 * false ends the run.
 */
#include "effects/group1/f00_Object.h"

#include "datastorage/ColorExchange.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "datastorage/Rescale.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/PatternTiles.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/support/CalcThread.h"
#include "effects/support/DataUtils.h"
#include "effects/support/ImageConvert.h"
#include "effects/support/Painting.h"
#include "effects/support/TransparencyLock.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace Zorpa::DataStorage;

namespace {

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The result is held within plus
// or minus 2^30, which keeps the conversion to int defined for huge or infinite input.
int RoundAway(float v)
{
    // Only NaN differs from itself. It would pass through the clamp unchanged, and converting it
    // to int is undefined.
    if (!(v == v))
        return 0;
    const float r = v < 0.f ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f);
    return int(std::clamp(r, -1073741824.f, 1073741824.f));
}

// The comparison is exact: a mask that lacks one channel of its model, or has one too many, is
// refused.
bool IsCompleteColourModel(uint32_t ids)
{
    return ids == kColorsGray || ids == kColorsRGB || ids == kColorsCMYK || ids == kColorsLab;
}

// One texture prepared for tiling: B, G, R, A bytes of tw x th.
struct Tile
{
    // Size in pixels; px holds exactly w * h * 4 bytes, with the rows packed without padding.
    int w = 0, h = 0;
    std::vector<uint8_t> px;
};

// Shows "text:\nurl" (text translated) when a thread is given.
void MessageWithUrl(const FilterRun& run, const char* text, const QString& url)
{
    // Without a thread nothing is shown; the caller still reports the failure through its own
    // result.
    if (run.Thread())
        run.Thread()->AskUser(FilterRun::Translate(text) + QStringLiteral(":\n") + url, QString());
}

// Turns prepared tiles into a plane of the destination's format and places
// them; one canvas, one tile plane, reused for every tile of a run.
class TilePlacer
{
public:
    // L is the side of the square canvas. It must be at least the diagonal of a cell, so that a
    // cell fits at any angle.
    TilePlacer(PixelPlane& dest, int L) : m_dest(dest), m_L(L), m_canvas(size_t(L) * size_t(L) * 4u)
    {
        // The tile plane always carries alpha (the canvas's): a destination
        // without alpha gets its tiles interpolated in through it.
        PixelFormat f = dest.GetPixelFormat(kPlaneChannelsMask);
        // The added alpha takes the sample type of the destination's channel 0, or 8 bit when that
        // type reads as zero.
        if (!f.HasChannel(kChannelAlpha))
            f.AddChannel(kChannelAlpha, dest.GetChannelType(0) ? dest.GetChannelType(0) : kChannelU8);
        // The tile plane has the destination's format and profile while the canvas plane stays
        // 8-bit BGRA. The conversion thus happens once per Render and not at each Place.
        m_tile = PixelPlane(f, QSize(L, L), dest.Profile());
        m_canvasPlane = PixelPlane(PixelFormat::Bgra8(), QSize(L, L));
    }

    // Replaces the single tile held here: turned into the byte canvas, loaded into the BGRA plane,
    // then converted to the destination's format. It has to run before the first Place; after that
    // one Render can serve many positions.
    void Render(const Tile& t, int angle)
    {
        Zorpa::Effects::RotateTile(t.px.data(), t.w, t.h, m_canvas.data(), m_L, m_L, angle);
        setPlaneData(m_canvasPlane, m_canvasPlane.Bounds(), m_canvas.data(), 0, PixelFormat::Bgra8());
        m_tile.CopyRectConverted(m_canvasPlane, m_canvasPlane.Bounds(), QPoint(0, 0));
    }

    // x and y are the tile's centre. The top left corner can be negative at the photo's edge: an
    // 80 x 80 cell has L = 114 and its first centre at 40, so the tile starts at 40 - 57 = -17.
    void Place(int x, int y) { ApplyMaskedTiles(m_tile, m_dest, m_tile.Bounds(), QPoint(x - m_L / 2, y - m_L / 2)); }

private:
    // Held by reference, not owned: the destination must outlive the placer.
    PixelPlane& m_dest;
    int m_L;
    std::vector<uint8_t> m_canvas;
    PixelPlane m_canvasPlane;
    PixelPlane m_tile;
};

} // namespace

f00_Object::f00_Object() { m_table = FilterParamTable::Shared<f00_Object>(&f00_Object::FillTable); }

f00_Object::~f00_Object() = default;

// Several of these keys are also the widget names that SyncUi enables and disables, so a key
// renamed here has to be renamed there too.
void f00_Object::FillTable(FilterParamTable& t)
{
    // The records must exist before the indexed access below.
    t.records.resize(kCount);
    t[kTexture].InitImage("objectPanelTexture");
    t[kBright].InitFloat("objectPanelBright", 1.0f, 0, 200, 0.0f, 2.0f, true);
    t[kSize].InitFloat("objectPanelSize", 0.4f, 0, 100, 0.0f, 1.0f, true);
    t[kVert].InitBool("objectPanelVert", false);
    t[kHoriz].InitBool("objectPanelHoriz", false);
    t[kTumbl].InitBool("objectPanelTumbl", true);
    t[kCornerTumbl].InitBool("objectCornerTumbl", true);
    t[kImageScale].InitBool("objectImageScale", false);
    t[kColorFill].InitColor("objectColorFill", QColor(255, 255, 255));
    t[kColorAlpha].InitBool("objectColorAlpha", false);
    t[kRandomUse].InitBool("objectRandomUse", false);
    t[kRandomCount].InitInt("objectRandomCount", 11, 2, 20, 2.0f, 20.0f, false);
    t[kRandomSeed].InitInt("objectRandomSeed", 0, 0, 9999, 0.0f, 9999.0f, false);
}

// Derives which widgets are usable from the current parameters, following what the run reads: the
// corner angle counts only for tumbled tiles, and the fill only when the photo is shrunk.
void f00_Object::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    FilterParamTable& p = Params();
    // Comes before the reads of kColorAlpha below, so that they see the value the lock leaves.
    ApplyTransparencyLock(p[kColorAlpha], page, mode);
    const bool scale = p[kImageScale].Bool();
    SetNamedWidgetEnabled(page, "objectCornerTumbl", p[kTumbl].Bool());
    SetNamedWidgetEnabled(page, "objectColorAlpha", scale);
    SetNamedWidgetEnabled(page, "objectColorFill", scale && !p[kColorAlpha].Bool());
    SetNamedWidgetEnabled(page, "objectColorFill_label", scale && !p[kColorAlpha].Bool());
    // Same prefix test, without regard to case, as in LoadTextures. The two must agree, or the
    // page would offer random textures that the run ignores.
    const bool library =
        p[kTexture].Image().text(QStringLiteral("Url")).toLower().startsWith(QLatin1String("zipframe://"));
    SetNamedWidgetEnabled(page, "objectRandomUse", library);
    SetNamedWidgetEnabled(page, "objectRandomSeed", library && p[kRandomUse].Bool());
    SetNamedWidgetEnabled(page, "objectCountFrame", library && p[kRandomUse].Bool());
}

// Answers from this one parameter, whatever kImageScale holds.
bool f00_Object::UsesTransparency() { return Params()[kColorAlpha].Bool(); }

namespace {

// Texture list: the texture itself, or with random use n textures of its
// library folder chosen by the seed. False when one does not load (the run's
// message says which). own holds the data holder made when none is given.
bool LoadTextures(const FilterRun& run, DataUtils* data, const QImage& param, std::unique_ptr<DataUtils>& own,
                  std::vector<QImage>& textures)
{
    const QString U = param.text(QStringLiteral("Url"));
    // Random choice needs a library address, a data holder to look it up in, and the switch; if
    // one is lacking, the single texture is used.
    const bool random =
        U.toLower().startsWith(QLatin1String("zipframe://")) && data && run.P(f00_Object::kRandomUse).Bool();
    // Lists may carry any count: at least one texture, at most the page's 20.
    const int n = random ? std::clamp(run.P(f00_Object::kRandomCount).Int(), 1, 20) : 1;
    // With no address there is nothing to load, so the run goes on with the image held in the
    // parameter itself.
    if (U.isEmpty()) {
        run.Message(FilterMessages::kUnnamedTexture);
        textures.push_back(param);
        return true;
    }
    QStringList urls;
    if (random) {
        const QString name = U.section(QStringLiteral("://"), 1);
        const QModelIndex found = data->textureLibrary.FindIndex(name);
        if (!found.isValid()) {
            MessageWithUrl(run, "Not found texture file", U);
            return false;
        }
        // The candidates are all rows of the folder that holds the chosen texture. That texture
        // only marks the folder; nothing here makes sure that it is among those picked.
        const QModelIndex folder = found.parent();
        const int M = data->textureLibrary.rowCount(folder);
        for (int row :
             Zorpa::Effects::ChoosePatternRows(n, std::max(M, 1), uint32_t(run.P(f00_Object::kRandomSeed).Int() + 7)))
            urls << QStringLiteral("zipframe://") +
                        data->textureLibrary.EntryName(data->textureLibrary.index(row, 0, folder));
    } else {
        urls << U;
    }
    // Reached with no data only when random is false, so the library lookup above never needs this
    // holder. The caller keeps it through own.
    if (!data) {
        own = std::make_unique<DataUtils>();
        data = own.get();
    }
    // The first texture that does not load ends the whole run, even if others are already in the
    // list.
    for (const QString& url : urls) {
        const QImage img = data->LoadTexture(url, false);
        if (img.isNull()) {
            MessageWithUrl(run, FilterMessages::kUnableLoadTexture, url);
            return false;
        }
        textures.push_back(img);
    }
    return true;
}

// Cell sizes: each texture scaled to the frame width F (a texture whose
// scaled width rounds to 0 is drawn one pixel wide, so that the cell counts
// never divide by 0), the largest cell (CW x CH) and the mean one (AW x AH);
// tumbled tiles are F x F cells.
struct Cells
{
    // Same order and count as the texture list; PrepareTiles reads it by the same index.
    std::vector<QSize> scaled;
    int CW = 0, CH = 0, AW = 0, AH = 0;
};

// Brings every texture to height F and keeps its proportions: 300 x 200 at F = 50 becomes 75 x 50.
// The list must not be empty and no image may be null, since both the count and the heights are
// divisors.
Cells CellSizes(const std::vector<QImage>& textures, int F, bool tumbled)
{
    Cells cells;
    const int count = int(textures.size());
    cells.scaled.resize(size_t(count));
    // Each size can reach 2^30, so a sum over several textures would overflow an int.
    int64_t sumW = 0, sumH = 0;
    for (int i = 0; i < count; ++i) {
        const int tw = textures[size_t(i)].width(), th = textures[size_t(i)].height();
        const int sw = std::max(1, RoundAway(float(tw) * float(F) / float(th)));
        const int sh = std::max(1, RoundAway(float(F) / float(th) * float(th)));
        cells.scaled[size_t(i)] = QSize(sw, sh);
        cells.CW = std::max(cells.CW, sw);
        cells.CH = std::max(cells.CH, sh);
        sumW += sw;
        sumH += sh;
    }
    // Mean rounded to the nearest: widths 75 and 50 give (125 + 1) / 2 = 63.
    cells.AW = int((sumW + count / 2) / count);
    cells.AH = int((sumH + count / 2) / count);
    // Tumbled tiles are turned by a quarter on the left and right, so one square cell serves all
    // four sides. The entries in scaled keep each tile's own size.
    if (tumbled)
        cells.CW = cells.CH = cells.AW = cells.AH = F;
    return cells;
}

// Scaled photo: the photo shrunk inside the cells on the base colour (or
// transparency). tileWeight is the share of the progress left for the
// tiles. False on cancel or an unknown sample type.
bool PlaceScaledPhoto(FilterRun& run, const DataPyramid& source, PixelPlane& destination, int CW, int CH,
                      double& tileWeight)
{
    const int W = source.Size().width(), H = source.Size().height();
    const DataPyramidLevel& level0 = source.GetLevel(0);
    const float A = float(W) / float(H);
    int PW, PH;
    // The longer side gives up one cell at each end and the other follows the proportions. With
    // 1000 x 500 and cells of 50 the photo becomes 900 x 450, which is still 50 rows too high for
    // the opening; the crop below deals with that.
    if (A <= 1.f) {
        PH = H - 2 * CH;
        PW = RoundAway(float(PH) * A);
    } else {
        PW = W - 2 * CW;
        PH = RoundAway(float(PW) / A);
    }
    run.BeginStage(0.7);
    PixelPlane scaled;
    // Cells that leave no room make PW or PH zero or negative. The photo is then left out, and
    // only the background and the tiles are drawn.
    if (PW >= 1 && PH >= 1) {
        scaled = PixelPlane(level0.GetPixelFormat(kPlaneChannelsMask), QSize(PW, PH));
        if (!rescaleSummingOfType(level0.GetChannelType(0), source, scaled, run.Progress(), false))
            return false;
    }
    if (run.Cancelled())
        return false;
    const ColorExchange fill = ColorExchange::FromQColor(run.P(f00_Object::kColorFill).Color());
    const IntRect all(0, 0, W, H);
    // The colour is used when the destination has no alpha or transparency is locked, even if
    // transparency was asked for. In the transparent case only the alpha channel is written, and
    // the colour channels keep the values copied from the source.
    if (!destination.HasChannel(kChannelAlpha) || TransparencyLocked().load()) {
        FillPlaneColor(destination, fill, all, true);
    } else if (run.P(f00_Object::kColorAlpha).Bool()) {
        if (DataChannel* a = destination.GetChannelForWrite(kChannelAlpha))
            fillRect(*a, all, nullptr);
    } else {
        FillPlaneColor(destination, fill, all, false);
    }
    if (PW >= 1 && PH >= 1) {
        int x = (W - PW) / 2, y = (H - PH) / 2;
        IntRect part(0, 0, PW, PH);
        if (x < CW) {
            part.x1 = CW - x;
            part.x2 = W - x - CW;
            x = CW;
        }
        // Cuts off what would lie under the frame. In the 1000 x 500 example y = 25 is less than
        // 50, so rows 25 to 425 of the scaled photo are copied to y = 50: 400 rows, exactly the
        // opening.
        if (y < CH) {
            part.y1 = CH - y;
            part.y2 = H - y - CH;
            y = CH;
        }
        run.BeginStage(0.1);
        if (!part.IsEmpty())
            destination.CopyRect(scaled, kAllChannelsMask, part, QPoint(x, y));
    }
    if (run.Cancelled())
        return false;
    // What the two stages above leave, 0.2. Changing one of those shares means changing it here as
    // well.
    tileWeight = 1.0 - 0.7 - 0.1;
    return true;
}

// Prepared textures: brightness, mirrors, then the cell's scale. False on
// cancel.
bool PrepareTiles(FilterRun& run, const std::vector<QImage>& textures, const Cells& cells, std::vector<Tile>& tiles)
{
    const float bright = run.P(f00_Object::kBright).Real();
    const bool flipV = run.P(f00_Object::kVert).Bool(), flipH = run.P(f00_Object::kHoriz).Bool();
    const int count = int(textures.size());
    tiles.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Gives four bytes per pixel with colours not multiplied by alpha, which the brightness
        // step and the later scaling start from.
        const QImage img = textures[size_t(i)].convertToFormat(QImage::Format_ARGB32);
        const int w = img.width(), h = img.height();
        std::vector<uint8_t> prepared(size_t(w) * size_t(h) * 4u);
        for (int y = 0; y < h; ++y) {
            const uint8_t* in = img.constScanLine(y);
            // The mirrors are applied while writing: with flipV a texture of 4 rows puts row 0
            // into row 3. Columns are mirrored the same way below.
            uint8_t* out = &prepared[size_t(flipV ? h - 1 - y : y) * size_t(w) * 4u];
            for (int x = 0; x < w; ++x) {
                uint8_t px[4];
                std::memcpy(px, in + size_t(x) * 4u, 4);
                // Fully transparent pixels and a brightness of 1 pass through unchanged. Alpha,
                // the fourth byte, is never altered.
                if (px[3] != 0 && bright != 1.f)
                    for (int k = 0; k < 3; ++k)
                        px[k] = Zorpa::Effects::PatternBrightness(px[k], bright);
                std::memcpy(out + size_t(flipH ? w - 1 - x : x) * 4u, px, 4);
            }
        }
        // This step and the StepBy(2) further down belong to the 3 * count that Run puts into the
        // progress total.
        if (run.StepCancelled())
            return false;
        Tile& t = tiles[size_t(i)];
        t.w = cells.scaled[size_t(i)].width();
        t.h = cells.scaled[size_t(i)].height();
        // Three ways to the final size: equal sizes take over the buffer, a reduction in both
        // directions uses Qt's smooth scaling, and everything else, such as an enlargement or a
        // change in one direction only, goes through the bicubic rescale.
        if (t.w == w && t.h == h) {
            t.px = std::move(prepared);
        } else if (t.w < w && t.h < h) {
            // This image only wraps the prepared buffer without copying it, so the buffer must
            // stay alive and unchanged until the scaling is done.
            QImage src(prepared.data(), w, h, w * 4, QImage::Format_ARGB32);
            // Smooth scaling may return another pixel format, hence the second conversion before
            // the bytes are copied.
            const QImage small = src.scaled(t.w, t.h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .convertToFormat(QImage::Format_ARGB32);
            t.px.resize(size_t(t.w) * size_t(t.h) * 4u);
            for (int y = 0; y < t.h; ++y)
                std::memcpy(&t.px[size_t(y) * size_t(t.w) * 4u], small.constScanLine(y), size_t(t.w) * 4u);
        } else {
            t.px.resize(size_t(t.w) * size_t(t.h) * 4u);
            rescaleBicubic<uint8_t, 4>(t.px.data(), t.w, t.h, prepared.data(), w, h, nullptr, false, 3);
        }
        run.StepBy(2);
        if (run.Cancelled())
            return false;
    }
    return true;
}

// Where the tiles go on a W x H photo: cell centres m, o from the edges, the
// corner angle c and the angles of the four sides.
struct Placement
{
    int W, H;
    // m is the distance of the centres from the left and right edges, o from the top and bottom.
    int m, o;
    int c;
    // In degrees; all four are 0 when the tiles are not tumbled.
    int aTop, aRight, aBottom, aLeft;
    bool tumbled;
};

// Several textures: the tiles in turn around the photo clockwise from the
// top left corner. False on cancel.
bool PlaceMixedTiles(const FilterRun& run, TilePlacer& placer, const std::vector<Tile>& tiles, const Cells& cells,
                     const Placement& at)
{
    const int W = at.W, H = at.H, m = at.m, o = at.o, c = at.c;
    const int count = int(tiles.size());
    // NX is the number of whole mean cells that fit between the two corner centres, and SX
    // stretches the step so that they fill the distance evenly. With W = 1000, CW = 60 and AW =
    // 50, NX = 18 and SX = 52.2. The loops run from 1 to NX - 1 because the corners are placed
    // separately, so an NX of 1 or less leaves just the corners.
    const int NX = (W - cells.CW) / cells.AW;
    const float SX = NX > 0 ? float(W - cells.CW) / float(NX) : 0.f;
    const int NY = (H - cells.CH) / (at.tumbled ? cells.AW : cells.AH);
    const float SY = NY > 0 ? float(H - cells.CH) / float(NY) : 0.f;
    // Runs on over corners and sides without restarting, so three textures keep the order 0, 1, 2,
    // 0 around the whole photo. Each tile is rendered anew, as its texture or angle may differ
    // from the last.
    int q = 0;
    auto put = [&](int angle, int x, int y) {
        placer.Render(tiles[size_t(q % count)], angle);
        ++q;
        placer.Place(x, y);
        return !run.StepCancelled();
    };
    if (!put(c, m, o))
        return false;
    for (int j = 1; j < NX; ++j)
        if (!put(at.aTop, m + RoundAway(float(j) * SX), o))
            return false;
    // Each corner adds the quarter turn of the side that starts there, so a corner angle of 45
    // becomes 315 here.
    if (!put(c + (at.tumbled ? 270 : 0), W - m, o))
        return false;
    for (int j = 1; j < NY; ++j)
        if (!put(at.aRight, W - m, o + RoundAway(float(j) * SY)))
            return false;
    if (!put(c + (at.tumbled ? 180 : 0), W - m, H - o))
        return false;
    // Counted back from the right edge, so that the sequence stays clockwise; the left side below
    // likewise runs from the bottom up.
    for (int j = 1; j < NX; ++j)
        if (!put(at.aBottom, W - RoundAway(float(j) * SX) - m, H - o))
            return false;
    if (!put(c + (at.tumbled ? 90 : 0), m, H - o))
        return false;
    for (int j = 1; j < NY; ++j)
        if (!put(at.aLeft, m, H - RoundAway(float(j) * SY) - o))
            return false;
    return !run.Cancelled();
}

// One texture: rendered once per side and corner angle, placed along the
// sides, then in the corners. False on cancel.
bool PlaceOneTile(const FilterRun& run, TilePlacer& placer, const Tile& t, const Cells& cells, const Placement& at)
{
    const int W = at.W, H = at.H, m = at.m, o = at.o, c = at.c;
    auto place = [&](int x, int y) {
        placer.Place(x, y);
        return !run.StepCancelled();
    };
    // Divides by the tile's own width, which CellSizes keeps at 1 or more. For tumbled tiles this
    // can differ from the cell: a 75 x 50 tile has 50 x 50 cells, so W = 1000 gives 950 / 75 = 12
    // steps of about 79.
    const int NX = (W - cells.CW) / t.w;
    const float SX = NX > 0 ? float(W - cells.CW) / float(NX) : 0.f;
    // A tumbled tile stands on its side here, so its width runs along the photo's height.
    const int NY = (H - cells.CH) / (at.tumbled ? t.w : t.h);
    const float SY = NY > 0 ? float(H - cells.CH) / float(NY) : 0.f;
    placer.Render(t, at.aTop);
    for (int j = 1; j < NX; ++j)
        if (!place(m + RoundAway(float(j) * SX), o))
            return false;
    placer.Render(t, at.aBottom);
    for (int j = 1; j < NX; ++j)
        if (!place(m + RoundAway(float(j) * SX), H - o))
            return false;
    placer.Render(t, at.aLeft);
    for (int j = 1; j < NY; ++j)
        if (!place(m, o + RoundAway(float(j) * SY)))
            return false;
    placer.Render(t, at.aRight);
    for (int j = 1; j < NY; ++j)
        if (!place(W - m, o + RoundAway(float(j) * SY)))
            return false;
    // The corners come after all four sides, so they lie on top where they overlap their
    // neighbours. Their angles match those of PlaceMixedTiles.
    placer.Render(t, c);
    if (!place(m, o))
        return false;
    placer.Render(t, c + at.aLeft);
    if (!place(m, H - o))
        return false;
    placer.Render(t, c + at.aBottom);
    if (!place(W - m, H - o))
        return false;
    placer.Render(t, c + at.aRight);
    if (!place(W - m, o))
        return false;
    return !run.Cancelled();
}

} // namespace

bool f00_Object::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data,
                     bool useLists, const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.NumLevels() ? source.Size().width() : 0;
    const int H = source.NumLevels() ? source.Size().height() : 0;
    // The order matters: level 0 is looked at only once the size has proved that there is one.
    if (W <= 0 || H <= 0 || !IsCompleteColourModel(source.GetLevel(0).GetChannelMask(kColorChannelsMask)))
        return run.Fail(FilterMessages::kIncompleteColorSpace);
    const QImage param = run.P(kTexture).Image();
    if (param.isNull())
        return run.Fail(FilterMessages::kEmptyTexture);

    // Frame width. A negative width (only from lists) draws nothing either;
    // a width beyond the photo's shorter side (also only from lists) is held
    // at that side, so that cells, canvas and counts stay within the photo.
    const int F = std::min(RoundAway(float(std::min(W, H)) * run.P(kSize).Real() * 0.25f), std::min(W, H));
    // No frame is not an error: the result is the unchanged source.
    if (F <= 0) {
        destination = source;
        return true;
    }

    // Declared here so that a data holder made by LoadTextures lasts until the run ends.
    std::unique_ptr<DataUtils> own;
    std::vector<QImage> textures;
    if (!LoadTextures(run, data, param, own, textures))
        return false;
    const int count = int(textures.size());
    const bool tumbled = run.P(kTumbl).Bool();
    const Cells cells = CellSizes(textures, F, tumbled);
    const int CW = cells.CW, CH = cells.CH, AW = cells.AW, AH = cells.AH;

    // Copied only after the textures have loaded, so a failed load leaves the destination
    // untouched.
    destination = source;
    double tileWeight = 1.0;
    if (run.P(kImageScale).Bool() && !PlaceScaledPhoto(run, source, destination, CW, CH, tileWeight))
        return false;

    // Progress of the tiles.
    run.BeginStage(tileWeight);
    // An estimate of the steps: tiles on two sides and on top and bottom, three per texture, four
    // corners. A single tumbled tile is spaced by its own width, so the real count can differ.
    run.SetTotal((H - CH) * 2 / (tumbled ? AW : AH) + (W - CW) * 2 / AW + 3 * count + 4);

    std::vector<Tile> tiles;
    if (!PrepareTiles(run, textures, cells, tiles))
        return false;

    // Canvas and placements.
    const int L = int(std::floor(std::sqrt(float(CW) * float(CW) + float(CH) * float(CH)) + 1.f));
    TilePlacer placer(destination, L);
    Placement at;
    at.W = W;
    at.H = H;
    at.m = (CW + 1) / 2;
    at.o = (CH + 1) / 2;
    // The slanted corner applies only to tumbled tiles, whatever its check box holds.
    at.c = tumbled && run.P(kCornerTumbl).Bool() ? 45 : 0;
    at.aTop = 0;
    at.aRight = tumbled ? 270 : 0;
    at.aBottom = tumbled ? 180 : 0;
    at.aLeft = tumbled ? 90 : 0;
    at.tumbled = tumbled;
    // Several textures need a new rendering for every tile; a single one is rendered once per side
    // and corner and then reused.
    if (count > 1)
        return PlaceMixedTiles(run, placer, tiles, cells, at);
    return PlaceOneTile(run, placer, tiles[0], cells, at);
}
