// Page Curl: a corner or an edge of the photo curled like a sheet of paper.
// A straight fold line crosses the image; the page beyond it is lifted off
// and lies rolled up over the line (a cylinder, or a cone when the obliquity
// is not 50 %), showing the back of the paper in the side colour, shaded
// across the roll. Where the page was lifted off the result shows the base
// colour, or stays transparent on request. The model and the per-pixel
// renderer are in PageCurlGeometry.h; this class sets them up and runs the
// two passes over 64 x 64 tiles.
#pragma once

#include "datastorage/CMMInterface.h"
#include "effects/framework/filterBase.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace Zorpa::DataStorage {
class DataPyramidLevel;
}

class f04_Corner : public filterBase
{
public:
    enum Param : int {
        kColorBase,  // cornerColorBase: fills the lifted-off area
        kColorSide,  // cornerColorSide: back of the paper
        kColorAlpha, // cornerColorAlpha: keep the lifted-off area transparent
        kRadius,     // cornerRadius: roll radius, share of a quarter of the shorter side
        kSlopping,   // cornerSlopping: (fold angle in degrees, distance share of half the diagonal)
        kObliquity,  // cornerObiliquity: 0.5 cylinder, else cone
        kGradient,   // cornerGradient: shading across the roll
        kCount
    };

    f04_Corner();
    ~f04_Corner() override;

    void InitUi(QWidget* container) override;
    void FindUi(QWidget* container) override;
    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool UsesTransparency() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;
    bool Activate(PluginUI* window, DataUtils* data, Zorpa::DataView::ImageWindow* view,
                  Zorpa::DataView::Navigator* navigator) override;
    bool Deactivate() override;
    // Refreshes the fold-line widget's preview picture when the edited image
    // changed; true when a new picture was set.
    bool Invalidate() override;

    static void FillTable(FilterParamTable& table);

    // Tests only: the largest image (in pixels) held whole in one buffer;
    // above it the renderer reads the source pyramid. Returns the old one.
    static int64_t SetWholeImageLimitForTesting(int64_t pixels);

private:
    // The editor objects of the current selection (class-wide: one object
    // per class lives in the editor).
    static PluginUI* s_window;
    static DataUtils* s_data;
    static Zorpa::DataView::ImageWindow* s_view;
    static Zorpa::DataView::Navigator* s_navigator;
    // Where the effect pages live (from InitUi / FindUi): the fold-line
    // widget is looked up among its descendants.
    static QPointer<QWidget> s_container;
};

// One pyramid level as a display image: 8-bit indexed for index, grey (with
// uniform or no alpha) and single-channel levels unless forceRgb, else 32-bit
// with or without alpha; converted into profile (none: the working one) when
// the colour engine says a conversion is needed. A level of no size gives a
// null image. Returns true.
bool LevelToQImage(QImage& target, const Zorpa::CMM::cProfile::ptr_t& profile,
                   const Zorpa::DataStorage::DataPyramidLevel& level, bool forceRgb);
