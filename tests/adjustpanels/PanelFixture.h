// A document with a picture and one adjustment layer above it, on a
// workspace, and the adjustment layer's panel: what every panel test needs.
// The picture is a smooth colour field with a little seeded noise, so that
// every adjustment changes some pixels and the composite is not uniform.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/DocumentData.h"
#include "document/WorkSpace.h"

#include <QSize>

#include <memory>
#include <vector>

namespace Zorpa::DataView {
class ImageWindow;
class WorkSpaceWindow;
} // namespace Zorpa::DataView

namespace PanelTest {

using namespace Zorpa;
using namespace Zorpa::Document;

// Colour format (0x201C RGB, 0x21E0 CMYK, 0x2E00 Lab, 0x2002 grey) and
// sample type (-1, -2, -3) of the picture.
DataStorage::PixelPlane MakePicture(QSize size, uint32_t format, int type, uint32_t seed = 7);

struct Session
{
    Session();
    Session(Session&&);
    ~Session();

    DocumentData::ptr_t doc;
    DataStorage::PixelPlane picture; // the background layer's pixels
    std::unique_ptr<WorkSpace> ws;
    std::unique_ptr<DataView::ImageWindow> window;
    std::unique_ptr<DataView::WorkSpaceWindow> binding;
    std::unique_ptr<AdjustmentPanel> panel;

    // An image window bound to the workspace (raster back end), shown; the
    // eyedroppers need one. Call before Start.
    void OpenWindow();
    // Validation done and every frame drawn.
    void Settle();

    // The adjustment layer (id 2) of the live document and its adjustment.
    const AdjustLayer* Layer() const;
    const Adjustment* LiveAdjustment() const;
    // The composite, validated, as its samples (all channels, native type).
    std::vector<uint8_t> Composite() const;
    // Starts the panel on the workspace (made by the layer's CreateUI).
    void Start();
    // The presets row's current key.
    QString PresetShown() const;
    void Accept(bool ok);
    // After edits: the preview equals a fresh composition of the live
    // settings; accept(true) keeps exactly one step (steps counted before
    // start) and undo gives back `before` bit for bit.
    void CheckPreviewAcceptUndo(const std::vector<uint8_t>& before, int stepsBefore);
    template <class W>
    W* Find(const char* name) const
    {
        return panel ? panel->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
};

// A picture of size, format and type with an adjustment layer of the given
// type (its defaults, then prepare) above it; the panels are installed.
Session MakeSession(AdjustmentKind adjustmentType, QSize size = QSize(64, 48), uint32_t format = DataStorage::kMaskRGB,
                    int type = -1, void (*prepare)(Adjustment&) = nullptr);

// The same on a picture of the caller's (its size, the format's channels).
Session MakeSessionOn(AdjustmentKind adjustmentType, const DataStorage::PixelPlane& picture,
                      uint32_t format = DataStorage::kMaskRGB, int type = -1, void (*prepare)(Adjustment&) = nullptr);

// The composite of the same picture under a fresh adjustment layer given
// the settings of `settings` (through its saved keys, as documents and the
// command carry them).
std::vector<uint8_t> ReferenceComposite(const Adjustment& settings, QSize size = QSize(64, 48),
                                        uint32_t format = DataStorage::kMaskRGB, int type = -1);
// The same over the session's own picture.
std::vector<uint8_t> ReferenceComposite(const Adjustment& settings, const Session& session);

} // namespace PanelTest
