/*
 * Recolours a picture stripe by stripe in interleaved float RGB, with alpha if the picture has it.
 * Run gathers the parameters into one StripeSettings, builds a single StripeLayout for the whole
 * picture, then reads each part of the destination into a buffer, passes its rows through the
 * layout and writes them back. The parts of a rectangle run in parallel, the rectangles one after
 * another. RandomizeParams feeds the same parameter table with drawn values, from a process-wide
 * generator under a lock or from one the caller supplies.
 */
#include "effects/group2/f31_Stripes.h"

#include "core/JobsPool.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "effects/framework/FilterRun.h"
#include "effects/framework/SeededRandom.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/group2/StripesRender.h"
#include "effects/support/ImageConvert.h"

#include <QMutex>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

f31_Stripes::f31_Stripes() { m_table = FilterParamTable::Shared<f31_Stripes>(&f31_Stripes::FillTable); }

f31_Stripes::~f31_Stripes() = default;

void f31_Stripes::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kStripeCount].InitInt("stripeStripeCount", 7, 3, 50, 0, 0, false);
    t[kStripeSlope].InitInt("stripeStripeSlope", 0, -90, 90, 0, 0, false);
    t[kStripeBend].InitInt("stripeStripeBend", 0, -10, 10, 0, 0, false);
    // The order of the entries matters: Run hands the index on as the alignment, and the random
    // draw sets it with r % 3.
    t[kStartAlign].InitChoice("stripeStartAlign", 0,
                              {QT_TRANSLATE_NOOP("ComboBoxes", "Center"), QT_TRANSLATE_NOOP("ComboBoxes", "Left"),
                               QT_TRANSLATE_NOOP("ComboBoxes", "Right")});
    t[kStartFixed].InitBool("stripeStartFixed", false);
    t[kStartWidth].InitInt("stripeStartWidth", 25, 1, 50, 1.0f, 50.0f, true);
    t[kFrameColor].InitColor("stripeFrameColor", QColor(255, 255, 255));
    t[kFrameWidth].InitInt("stripeFrameWidth", 1, 0, 10, 0, 0, false);
    t[kLeftHueDelta].InitInt("stripeLeftHueDelta", 0, -180, 180, 0, 0, false);
    t[kLeftSatDelta].InitInt("stripeLeftSatDelta", 50, -100, 100, 0, 0, false);
    t[kLeftLumDelta].InitInt("stripeLeftLumDelta", -50, -100, 100, 0, 0, false);
    t[kLeftColorize].InitBool("stripeLeftColorize", false);
    t[kLeftColor].InitColor("stripeLeftColor", QColor(255, 0, 0));
    t[kRightHueDelta].InitInt("stripeRightHueDelta", 0, -180, 180, 0, 0, false);
    t[kRightSatDelta].InitInt("stripeRightSatDelta", 50, -100, 100, 0, 0, false);
    t[kRightLumDelta].InitInt("stripeRightLumDelta", 50, -100, 100, 0, 0, false);
    t[kRightColorize].InitBool("stripeRightColorize", false);
    t[kRightColor].InitColor("stripeRightColor", QColor(0, 0, 255));
}

void f31_Stripes::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    const FilterParamTable& t = Params();
    SetNamedWidgetEnabled(page, "stripeStartWidth", t[kStartFixed].Bool());
    // Colorize swaps the hue and saturation controls of its side for the colour control. The
    // luminance controls are not switched here, whichever mode is on.
    const bool leftColorize = t[kLeftColorize].Bool(), rightColorize = t[kRightColorize].Bool();
    SetNamedWidgetEnabled(page, "stripeLeftHueDelta", !leftColorize);
    SetNamedWidgetEnabled(page, "stripeLeftSatDelta", !leftColorize);
    SetNamedWidgetEnabled(page, "stripeLeftColor", leftColorize);
    SetNamedWidgetEnabled(page, "stripeRightHueDelta", !rightColorize);
    SetNamedWidgetEnabled(page, "stripeRightSatDelta", !rightColorize);
    SetNamedWidgetEnabled(page, "stripeRightColor", rightColorize);
}

void f31_Stripes::RandomizeParams(int modeBits)
{
    static QMutex lock;
    static bool seeded = false;
    static SeededRandom generator;
    // Held until the draws are finished, so that calls from several threads neither seed twice nor
    // mix their sequences.
    QMutexLocker guard(&lock);
    if (!seeded) {
        generator.Seed(uint32_t(std::time(nullptr)));
        seeded = true;
    }
    RandomizeParams(modeBits, generator);
}

// Takes no lock, so the caller must keep the generator to itself meanwhile. For a given seed the
// result hangs on the order of the draws: one added or moved changes the values after it. The
// stripe count is not drawn.
void f31_Stripes::RandomizeParams(int modeBits, SeededRandom& gen)
{
    FilterParamTable& t = Params();
    int r = 0;
    float u = 0.0f;
    const auto draw = [&] {
        r = gen.Next();
        u = float(r) / 32767.0f;
    };
    // Gives a whole number from 0 to n, both ends included, for u from 0 to 1. With q(180) - 90, u
    // = 0 gives -90, u = 0.25 gives 45 - 90 = -45 and u = 1 gives 90. The end values come up about
    // half as often as the inner ones.
    const auto q = [&](int n) {
        draw();
        return int(u * float(n) + 0.5f);
    };
    if (modeBits & 1) {
        t[kStripeSlope].SetCurrent(q(180) - 90);
        t[kStripeBend].SetCurrent(q(20) - 10);
        draw();
        t[kStartAlign].SetCurrent(r % 3);
        draw();
        t[kStartFixed].SetCurrent(bool(r & 1));
        t[kStartWidth].SetCurrent(q(49) + 1);
        t[kFrameWidth].SetCurrent(q(10));
    }
    if (modeBits & 2) {
        // Relies on the enum order: from the hue record on, offsets 1, 2 and 3 must be the
        // saturation, luminance and colorize records of the same side.
        for (int side : {int(kLeftHueDelta), int(kRightHueDelta)}) {
            t[side].SetCurrent(q(360) - 180);
            t[side + 1].SetCurrent(q(200) - 100);
            t[side + 2].SetCurrent(q(200) - 100);
            draw();
            t[side + 3].SetCurrent(bool(r & 1));
        }
        float h, s, v;
        draw(), h = u;
        draw(), s = u;
        draw(), v = u;
        t[kFrameColor].SetCurrent(QColor::fromHsvF(h, s, v, 1.0).toRgb());
        draw(), h = u;
        draw(), s = u;
        // Unlike the splitter colour, the side colours draw no brightness; it is fixed at 0.5.
        t[kLeftColor].SetCurrent(QColor::fromHsvF(h, s, 0.5, 1.0).toRgb());
        draw(), h = u;
        draw(), s = u;
        t[kRightColor].SetCurrent(QColor::fromHsvF(h, s, 0.5, 1.0).toRgb());
    }
}

bool f31_Stripes::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*, bool useLists,
                      const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int w = source.Size().width(), h = source.Size().height();
    if (source.NumLevels() == 0 || w < 1 || h < 1)
        return false;

    StripeSettings s;
    s.count = run.P(kStripeCount).Int();
    s.slope = run.P(kStripeSlope).Int();
    s.bend = run.P(kStripeBend).Int();
    s.align = run.P(kStartAlign).Int();
    s.fixedStart = run.P(kStartFixed).Bool();
    s.startWidth = run.P(kStartWidth).Int();
    s.splitter = run.P(kFrameColor).Color();
    s.splitterWidth = run.P(kFrameWidth).Int();
    s.left = StripeSide::Make(run.P(kLeftHueDelta).Int(), run.P(kLeftSatDelta).Int(), run.P(kLeftLumDelta).Int(),
                              run.P(kLeftColorize).Bool(), run.P(kLeftColor).Color());
    s.right = StripeSide::Make(run.P(kRightHueDelta).Int(), run.P(kRightSatDelta).Int(), run.P(kRightLumDelta).Int(),
                               run.P(kRightColorize).Bool(), run.P(kRightColor).Color());
    const StripeLayout layout(s, w, h);

    destination = source;
    const bool alpha = destination.HasChannel(kChannelAlpha);
    // The mask and the channel count below must agree, as the count sets the buffer size, the
    // stride and the pixel step in the layout.
    const uint32_t workMask =
        (1u << kChannelRed) | (1u << kChannelGreen) | (1u << kChannelBlue) | (alpha ? (1u << kChannelAlpha) : 0u);
    const PixelFormat work(workMask, kChannelFloat);
    const int channels = alpha ? 4 : 3;
    const PixelFormat image = destination.GetPixelFormat(kPlaneChannelsMask);
    const Zorpa::CMM::cProfile::ptr_t& profile = destination.Profile();
    const Zorpa::CMM::cProcessing::ptr_t toWork = Zorpa::CMM::CreateCMMProcessing(image, profile, work, profile);
    const Zorpa::CMM::cProcessing::ptr_t fromWork = Zorpa::CMM::CreateCMMProcessing(work, profile, image, profile);
    // Both directions are needed. If either is missing, reading and writing both fall back to the
    // plain transfers in the work format.
    const bool convert = toWork && fromWork;

    // Each part goes into its slot's float buffer, through the layout and
    // back on one thread. A part is one 64-row tile row of the work rectangle across
    // a run of whole 64-pixel tile columns, so that no two parts share a
    // tile; the runs are cut so that a rectangle has about four parts a
    // thread, and the threads take the parts as they are free (ForEachPart;
    // parts cost unequal time where stripes change). The channels are
    // made private before the jobs.
    for (int i = 0; i < image.Count(); ++i)
        destination.GetChannelForWrite(image.Id(i));
    // Splits the picture into near-equal rectangles of at most 1024 a side: a width of 3000 gives
    // nx = 3 and tw = 1000. Their edges need not fall on multiples of 64, so neighbouring
    // rectangles can share a tile; that works because they are not processed at the same time.
    const int nx = (w + 1023) / 1024, ny = (h + 1023) / 1024;
    const int tw = (w + nx - 1) / nx, th = (h + ny - 1) / ny;
    // Counted in rows, with each rectangle stepping its own height. Rounding can leave the total
    // slightly high: 1025 rows make th = 513, so 1026 per column.
    run.SetTotal(th * nx * ny);
    const int threads = int(Zorpa::JobsPool::PartSlots(uint32_t(Zorpa::MaxThreads())));
    for (int ty = 0; ty < ny; ++ty) {
        for (int tx = 0; tx < nx; ++tx) {
            const int x0 = tx * tw, y0 = ty * th;
            const IntRect rect(x0, y0, std::min(w, x0 + tw), std::min(h, y0 + th));
            const int rw = rect.x2 - rect.x1, rh = rect.y2 - rect.y1;
            // Part u is band u / columnRuns (rows bandStart(b) ..
            // bandStart(b + 1)) and column run u % columnRuns (columns
            // columnStart(c) .. columnStart(c + 1)).
            const int bands = ((rect.y2 + 63) >> 6) - (rect.y1 >> 6);
            const int tileColumns = ((rect.x2 + 63) >> 6) - (rect.x1 >> 6);
            // For columns and rows 1000 to 2000 there are 17 bands and 17 tile columns. With 8
            // threads, wanted is (32 + 16) / 17 = 2, runTiles is 9 and columnRuns is 2, making 34
            // parts.
            const int wanted = std::min(tileColumns, std::max(1, (4 * threads + bands - 1) / bands));
            const int runTiles = (tileColumns + wanted - 1) / wanted;
            const int columnRuns = (tileColumns + runTiles - 1) / runTiles;
            const int parts = bands * columnRuns;
            // The clamp trims the outer tiles to the rectangle: for rows 1000 to 2000, band 0
            // starts at 1000 instead of 960, band 1 at 1024, and the end of band 16 is 2000
            // instead of 2048.
            auto bandStart = [&](int b) { return std::clamp(((rect.y1 >> 6) + b) << 6, rect.y1, rect.y2); };
            auto columnStart = [&](int c) {
                return std::clamp(((rect.x1 >> 6) + c * runTiles) << 6, rect.x1, rect.x2);
            };
            // One part's floats at a time, the slot's own.
            std::vector<std::vector<float>> bufs(Zorpa::JobsPool::PartSlots(uint32_t(parts)));
            Zorpa::JobsPool::ForEachPart(uint32_t(parts), [&](uint32_t u32, uint32_t slot) {
                const Zorpa::JobsPool::SerialScope serial;
                std::vector<float>& buf = bufs[slot];
                // Sized for the largest part of this rectangle, so a slot allocates on its first
                // part and reuses the memory for later ones.
                buf.resize(size_t(64) * size_t(std::min(rw, runTiles * 64)) * size_t(channels));
                const int u = int(u32);
                const int b = u / columnRuns, c = u % columnRuns;
                const IntRect part(columnStart(c), bandStart(b), columnStart(c + 1), bandStart(b + 1));
                const int pw = part.x2 - part.x1;
                // In bytes, while the row offset further down counts floats. Rows are packed to
                // the part's own width: 536 pixels with alpha give 8576 bytes, or 2144 floats.
                const unsigned stride = unsigned(pw * channels) * sizeof(float);
                float* rows = buf.data();
                if (convert)
                    getPlaneDataConverted(destination, part, rows, stride, *toWork);
                else
                    getPlaneData(destination, part, rows, stride, work);
                // Row gets picture coordinates, not part coordinates, so the stripes run on across
                // part and rectangle borders.
                for (int y = part.y1; y < part.y2; ++y)
                    layout.Row(part.x1, y, pw, rows + size_t(y - part.y1) * size_t(pw) * size_t(channels), channels);
                if (convert)
                    setPlaneDataConverted(destination, part, rows, stride, *fromWork);
                else
                    setPlaneData(destination, part, rows, stride, work);
            });
            // Cancellation is looked at between rectangles, so a cancelled run returns false with
            // the earlier ones already recoloured in the destination.
            run.StepBy(rh);
            if (run.Cancelled())
                return false;
        }
    }
    return true;
}
