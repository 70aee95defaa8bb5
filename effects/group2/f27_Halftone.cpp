/*
 * Redraws the picture as a dot screen by handing the drawing code a Strips object that reads and
 * writes bands of rows as packed 8-bit RGBA. Run copies the parameters into HalftoneParams,
 * assigns source to destination and decides once whether the bands need conversion.
 * HalftoneRenderStrips then gets pixels through Read and returns results through Write, while the
 * hooks carry progress and cancelling to and from the FilterRun. Reads come from the source and
 * writes go to destination, so a finished strip never alters what a neighbour still has to read.
 */
#include "effects/group2/f27_Halftone.h"

#include "core/JobsPool.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "effects/framework/FilterRun.h"
#include "effects/group1/TransparentFrameOption.h"
#include "effects/group2/HalftoneDots.h"
#include "effects/support/ImageConvert.h"

using namespace Zorpa::DataStorage;
using namespace Zorpa::Effects;

f27_Halftone::f27_Halftone() { m_table = FilterParamTable::Shared<f27_Halftone>(&f27_Halftone::FillTable); }

f27_Halftone::~f27_Halftone() = default;

void f27_Halftone::FillTable(FilterParamTable& t)
{
    t.records.resize(kCount);
    t[kGrid].InitChoice("cbHalftoneGrid", 0,
                        {QT_TRANSLATE_NOOP("ComboBoxes", "Direct"), QT_TRANSLATE_NOOP("ComboBoxes", "Triangular"),
                         QT_TRANSLATE_NOOP("ComboBoxes", "Line")});
    t[kSign].InitChoice("cbHalftoneSign", 0,
                        {QT_TRANSLATE_NOOP("ComboBoxes", "Circle"), QT_TRANSLATE_NOOP("ComboBoxes", "Square"),
                         QT_TRANSLATE_NOOP("ComboBoxes", "Rhomb"), QT_TRANSLATE_NOOP("ComboBoxes", "Horizontal"),
                         QT_TRANSLATE_NOOP("ComboBoxes", "Vertical")});
    t[kStep].InitFloat("halftoneStep", 16.0f, 5, 100, 2.0f, 40.0f, false);
    t[kSize].InitInt("halftoneSize", 30, 1, 100, 1.0f, 100.0f, false);
    t[kBrightness].InitFloat("halftoneBrightness", 2.5f, 0, 100, 0.0f, 5.0f, false);
    t[kUseColor].InitBool("ckHalftoneColor", false);
    t[kColor].InitColor("halftoneColor", QColor(0, 0, 0));
    t[kLevels].InitInt("halftoneLevels", 0, 0, 30, 0.0f, 30.0f, false);
}

void f27_Halftone::SyncUi(QWidget* page, int mode, QWidget* sender)
{
    filterBase::SyncUi(page, mode, sender);
    // Ties the ink colour widget to the check box that switches one-colour dots on.
    SetNamedWidgetEnabled(page, "halftoneColor", Params()[kUseColor].Bool());
}

bool f27_Halftone::Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils*,
                       bool useLists, const QStringList* names, const QVariantList* values, ProgressData* progress)
{
    FilterRun run(*this, thread, useLists, names, values, progress);
    const int W = source.Size().width(), H = source.Size().height();
    if (source.NumLevels() == 0 || W < 1 || H < 1)
        return false;

    HalftoneParams prm;
    prm.grid = run.P(kGrid).Int();
    prm.sign = run.P(kSign).Int();
    prm.step = run.P(kStep).Real();
    prm.size = run.P(kSize).Int();
    prm.brightness = run.P(kBrightness).Real();
    prm.singleColour = run.P(kUseColor).Bool();
    prm.colour = run.P(kColor).Color();
    prm.levels = run.P(kLevels).Int();

    destination = source;
    const DataPyramidLevel& level0 = source.GetLevel(0);
    const uint32_t imageMask = level0.GetChannelMask(kPlaneChannelsMask);
    int firstId = 0;
    // The bound is tested before the shift, because shifting a 32-bit value by 32 is undefined.
    // The first channel found gives the sample type; an empty mask gives 8 bits.
    while (firstId < 32 && !(imageMask & (1u << firstId)))
        ++firstId;
    const int firstType = firstId < 32 ? level0.GetChannelType(firstId) : kChannelU8;
    const PixelFormat image(imageMask, firstType);
    const PixelFormat work((1u << kChannelRed) | (1u << kChannelGreen) | (1u << kChannelBlue) | (1u << kChannelAlpha),
                           kChannelU8);
    const Zorpa::CMM::cProfile::ptr_t& profile = source.Profile();
    const Zorpa::CMM::cProcessing::ptr_t toWork = Zorpa::CMM::CreateCMMProcessing(image, profile, work, profile);
    const Zorpa::CMM::cProcessing::ptr_t fromWork = Zorpa::CMM::CreateCMMProcessing(work, profile, image, profile);
    // Conversion needs both directions. Read and Write look at this one flag, so a strip goes back
    // by the same route it came.
    const bool convert = toWork && fromWork;

    const PixelFormat rgbaFormat(
        (1u << kChannelRed) | (1u << kChannelGreen) | (1u << kChannelBlue) | (1u << kChannelAlpha), kChannelU8);
    // The picture goes to the drawing and back a strip of whole tile rows at
    // a time, strips side by side on the pool: other formats through an
    // 8-bit RGBA plane of the strip, with the same conversions as a whole
    // plane's.
    struct Strips : HalftoneStrips
    {
        const DataPyramid& source;
        PixelPlane& destination;
        // The direct route in Read takes its pixels from here, as getPlaneData is given a plane
        // and not the pyramid. It is built once and shared by the strips.
        const PixelPlane plain;
        const PixelFormat& work;
        const PixelFormat& rgba;
        int W, levels;
        bool convert, opaque;
        Strips(const DataPyramid& s, PixelPlane& d, const PixelFormat& w, const PixelFormat& f, int width, int c,
               bool conv)
            : source(s), destination(d), plain(s), work(w), rgba(f), W(width), levels(c), convert(conv),
              opaque(!s.GetLevel(0).HasChannel(kChannelAlpha))
        {}
        void Read(int y0, int y1, uint8_t* px) override
        {
            const Zorpa::JobsPool::SerialScope serial;
            const IntRect r(0, y0, W, y1);
            if (convert) {
                // The strip plane has its own row 0, so image rows y0 to y1 - 1 become rows 0 to
                // y1 - y0 - 1, and Write puts them back at y0. For y0 = 128 and y1 = 192 the plane
                // is 64 rows high.
                PixelPlane strip(work, QSize(W, r.Height()));
                strip.CopyFromPyramid(source, r, QPoint(0, 0));
                // The working format has alpha even when the source has none; 255 makes such a
                // strip fully opaque.
                if (opaque) {
                    const uint8_t full = 255;
                    if (DataChannel* a = strip.GetChannelForWrite(kChannelAlpha))
                        fillRect(*a, a->bounds(), &full);
                }
                // Rows are packed without padding, so px must hold W * 4 bytes for each: 64 rows
                // of 1000 pixels take 256000 bytes.
                getPlaneData(strip, strip.Bounds(), px, unsigned(W) * 4u, rgba);
            } else {
                getPlaneData(plain, r, px, unsigned(W) * 4u, rgba);
            }
            // The colour reduction is done in place here, so the dots are drawn from pixels that
            // are already reduced.
            HalftoneLevels(px, size_t(W) * size_t(r.Height()), levels);
        }
        void Write(int y0, int y1, const uint8_t* px) override
        {
            const Zorpa::JobsPool::SerialScope serial;
            const IntRect r(0, y0, W, y1);
            if (convert) {
                PixelPlane strip(work, QSize(W, r.Height()));
                setPlaneData(strip, strip.Bounds(), px, unsigned(W) * 4u, rgba);
                destination.CopyRectConverted(strip, strip.Bounds(), QPoint(0, y0));
            } else {
                setPlaneData(destination, r, px, unsigned(W) * 4u, rgba);
            }
        }
    } strips(source, destination, work, rgbaFormat, W, prm.levels, convert);

    run.BeginStage(1.0);
    HalftoneProgress hooks;
    hooks.setTotal = [&run](int n) { run.SetTotal(n); };
    hooks.stepBy = [&run](int n) { run.StepBy(n); };
    hooks.cancelled = [&run] { return run.Cancelled(); };
    const HalftoneResult r = HalftoneRenderStrips(prm, W, H, strips, &hooks);
    // Lack of memory is reported with a message, other unfinished results return a plain false.
    // Write goes straight into destination, so a run that stops early may leave some strips drawn
    // and others still as the source.
    if (r == HalftoneResult::NoMemory)
        return run.Fail(FilterMessages::kNoMemory);
    if (r != HalftoneResult::Done)
        return false;
    return !run.Cancelled();
}
