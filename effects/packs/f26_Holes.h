// The frame-pack effect: photographs placed in the openings of a painted
// frame from a frame pack, on a white canvas of the frame's size, with the
// frame laid on top. Interactive runs render the overlay page's placements;
// batch runs queue one image per file and render one framed result per group
// of as many images as the frame has openings (or at the last file).
//
// Runs read a snapshot of the page taken on the GUI thread when the editor
// reads the page's widgets before a run (or at the run on the GUI thread),
// never the live page.
#pragma once

#include "effects/framework/filterBase.h"
#include "effects/packs/f26_Holes_ui.h"

#include <QPointF>

class QToolButton;

namespace Zorpa::Packs {

// One photograph to lay into the canvas.
struct Placement
{
    const Zorpa::DataStorage::PixelPlane* photo = nullptr;
    QPointF centre;
    double angle = 0;    // degrees, clockwise on screen
    QPointF scale{1, 1}; // full-size pixels of the photo to canvas pixels
    const FrameHole* hole = nullptr;
};

// White canvas, the placements (clipped by their openings when clip is
// true), then the frame through its mask. False when cancelled or when the
// frame cannot be composited (no mask channel).
bool RenderFramed(const Zorpa::DataStorage::PixelPlane& frame, const std::vector<Placement>& placements, bool clip,
                  Zorpa::DataStorage::PixelPlane& destination, Zorpa::DataStorage::ProgressData* progress);

} // namespace Zorpa::Packs

class f26_Holes : public filterBase
{
public:
    enum Param : int { kFramePreview, kInnerClip, kCount };

    f26_Holes();
    ~f26_Holes() override;

    void GetParams(QStringList& names, QVariantList& values) override;
    void SetParams(const QStringList& names, const QVariantList& values) override;
    void InitUi(QWidget* page) override;
    void FindUi(QWidget* page) override;
    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    void ResetToDefaults() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;
    bool Activate(PluginUI* window, DataUtils* data, Zorpa::DataView::ImageWindow* view,
                  Zorpa::DataView::Navigator* navigator) override;
    bool Deactivate() override;
    bool SetItems(const QStringList& paths) override;
    bool ViewChanged() override;

    static void FillTable(FilterParamTable& table);
    // The process-wide overlay page (null before the first construction).
    static f26_Holes_ui* Page();

    // The clip flag of a run: in whole-frame mode the option, otherwise
    // whether the frame has more than one opening.
    static bool ClipFlag(const HolesSnapshot& s, bool innerClip);
    bool RenderInteractive(const HolesSnapshot& s, bool innerClip, PixelPlane& destination, ProgressData* progress);
    bool RenderBatch(const HolesSnapshot& s, const PixelPlane& image, bool lastFile, bool innerClip,
                     PixelPlane& destination, ProgressData* progress);
};
