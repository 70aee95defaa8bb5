/*
 * Paints up to two bands of squares over a copy of the source. Run derives the geometry from the
 * parameters, settles the cases that need no drawing, then handles the border band and after it
 * the frame band. Both share one byte mask and one random generator, so the mask is cleared
 * between them, and whatever the border draws from the generator shifts the frame's choices. A
 * band is coloured either square by square through a callback or in one pass once its mask is
 * complete.
 */
#include "effects/group1/f07_Square.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/SquaresGrid.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/support/CalcThread.h"
#include "effects/support/Painting.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

using namespace Zorpa::DataStorage;
namespace Squares = Zorpa::Effects::Squares;

f07_Square::f07_Square() { m_table = FilterParamTable::Shared<f07_Square>(&f07_Square::FillTable); }

f07_Square::~f07_Square() = default;

void f07_Square::FillTable(FilterParamTable& t)
{
    // The records are indexed by Param, so the table gets its size before the first access; a new
    // parameter has to stand before kCount to be counted.
    t.records.resize(kCount);
    t[kColorFill].InitColor("squareColorFill", QColor(255, 255, 255, 255));
    t[kColorRandom].InitBool("squareColorRandom", false);
    t[kSizeQuad].InitInt("squareSizeQuad", 3, 1, 20, 1.0f, 20.0f, false);
    t[kWidthFrame].InitFloat("squareWidthFrame", 0.3f, 0, 100, 0.0f, 1.0f, true);
    t[kWidthBorder].InitFloat("squareWidthBorder", 0.1f, 0, 100, 0.0f, 1.0f, true);
    t[kLevelAlpha].InitFloat("squareLevelALpha", 0.306f, 0, 100, 0.01f, 0.75f, true);
    t[kColorAlpha].InitBool("squareColorAlpha", false);
    t[kSeed].InitInt("squareSeed", 0, 0, 9999, 0.0f, 9999.0f, false);
    t[kColorBord].InitColor("squareColorBord", QColor(255, 255, 255, 255));
    t[kSizeQuadBord].InitInt("squareSizeQuadBord", 1, 1, 20, 1.0f, 20.0f, false);
    t[kBordRandom].InitBool("squareBordRandom", false);
}

void f07_Square::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    FilterParamTable& t = Params();
    ApplyTransparencyLock(t[kColorAlpha], page, mode);
    const bool cut = t[kColorAlpha].Bool();
    SetNamedWidgetEnabled(page, "squareColorRandom", !cut);
    SetNamedWidgetEnabled(page, "squareBordRandom", !cut);
    // A fixed colour matters only when the band is neither cut out nor coloured at random. With
    // the cut off and squareColorRandom on, the colour and its label are greyed while the random
    // switch is enabled.
    SetNamedWidgetEnabled(page, "squareColorFill", !cut && !t[kColorRandom].Bool());
    SetNamedWidgetEnabled(page, "squareColorFill_label", !cut && !t[kColorRandom].Bool());
    SetNamedWidgetEnabled(page, "squareColorBord", !cut && !t[kBordRandom].Bool());
    SetNamedWidgetEnabled(page, "squareColorBord_label", !cut && !t[kBordRandom].Bool());
}

bool f07_Square::UsesTransparency() { return Params()[kColorAlpha].Bool(); }

bool f07_Square::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                     const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.NumLevels() ? source.Size().width() : 0;
    const int H = source.NumLevels() ? source.Size().height() : 0;
    if (W < 1 || H < 1)
        return false;

    const Squares::Geometry g = Squares::ComputeGeometry(W, H, run.P(kWidthFrame).Real(), run.P(kWidthBorder).Real(),
                                                         run.P(kSizeQuad).Int(), run.P(kSizeQuadBord).Int());
    if (g.Bad()) {
        // This text is shown as it stands, untranslated.
        if (thread)
            thread->AskUser(QStringLiteral("Bad input parameters"), QString());
        return false;
    }
    const bool cut = run.P(kColorAlpha).Bool();
    // Cutting needs an alpha channel to write to. The test comes before the copy below, so a
    // refusal leaves destination as it was.
    if (cut && !(source.GetLevel(0).GetChannelMask(kAllChannelsMask) & (1u << kChannelAlpha)))
        return run.Fail(FilterMessages::kNoAlpha);
    if (!g.BorderOn() && !g.FrameOn()) {
        destination = source;
        return true;
    }
    // The total is counted in 64 bits and clamped before narrowing: 3,000,000,000 steps become
    // 2,147,483,647.
    run.SetTotal(int(std::min<int64_t>(g.ProgressTotal(), std::numeric_limits<int>::max())));

    std::vector<uint8_t> mask;
    try {
        mask.assign(size_t(W) * size_t(H), 0);
    } catch (const std::bad_alloc&) {
        return run.Fail(FilterMessages::kNoMemory);
    }
    destination = source;
    const IntRect whole = destination.Bounds();
    const float softness = run.P(kLevelAlpha).Real();
    SeededRandom random(uint32_t(run.P(kSeed).Int()));

    // Per-square colours paint each drawn square through the mask inside its
    // own rectangle, with everything the mask holds there so far.
    auto perSquare = [&](const Squares::MaskRect& r, const QColor& c) {
        // The cut argument is a fixed false because this callback is handed over only when cut is
        // off.
        FillColorByMask(mask.data(), false, 0, destination, ColorExchange::FromQColor(c), r);
    };
    if (g.BorderOn()) {
        // Cutting overrides random colours. Without them an empty PaintSquare goes to the drawing
        // call, and the band waits in the mask for the single fill below.
        const bool each = !cut && run.P(kBordRandom).Bool();
        if (!Squares::DrawBorderBand(g, softness, random, mask.data(), W, H, run.Progress(),
                                     each ? Squares::PaintSquare(perSquare) : Squares::PaintSquare()))
            return false;
        if (!each)
            FillColorByMask(mask.data(), cut, g.borderBand, destination,
                            ColorExchange::FromQColor(run.P(kColorBord).Color()), whole);
        if (run.Cancelled())
            return false;
    }
    if (g.FrameOn()) {
        // The mask still holds the border squares; left there, they would be filled a second time
        // with the frame's colour.
        std::fill(mask.begin(), mask.end(), uint8_t(0));
        const bool each = !cut && run.P(kColorRandom).Bool();
        if (!Squares::DrawFrameBand(g, softness, random, mask.data(), W, H, run.Progress(),
                                    each ? Squares::PaintSquare(perSquare) : Squares::PaintSquare()))
            return false;
        // The frame lies inside the border, so the depth spans both bands plus one pixel: 20 and
        // 60 give 81.
        if (!each)
            FillColorByMask(mask.data(), cut, g.borderBand + g.frameBand + 1, destination,
                            ColorExchange::FromQColor(run.P(kColorFill).Color()), whole);
        if (run.Cancelled())
            return false;
    }
    return true;
}
