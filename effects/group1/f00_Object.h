// Pattern: frames the photo with tiles cut from a texture. The texture is
// scaled to the frame width, recoloured by a brightness curve and optionally
// mirrored; copies are laid along the four edges and into the corners,
// optionally turned so that the texture's top faces outwards on every side
// (tumbled tiles, corners turned 45 degrees more). From the texture library
// the tiles can be drawn from several textures of one folder, chosen by the
// seeded generator. Optionally the photo is first scaled into the area
// inside the frame and the rest filled with a colour or made transparent.
#pragma once

#include "effects/framework/filterBase.h"

class f00_Object : public filterBase
{
public:
    enum Param : int {
        kTexture,     // objectPanelTexture: image with its "Url" text
        kBright,      // objectPanelBright: 1.0 unchanged
        kSize,        // objectPanelSize: share of a quarter of the shorter side
        kVert,        // objectPanelVert: mirror top to bottom
        kHoriz,       // objectPanelHoriz: mirror left to right
        kTumbl,       // objectPanelTumbl: tile tops face outwards
        kCornerTumbl, // objectCornerTumbl: corners turned 45 degrees more
        kImageScale,  // objectImageScale: photo scaled inside the frame
        kColorFill,   // objectColorFill: colour around the scaled photo
        kColorAlpha,  // objectColorAlpha: that area transparent instead
        kRandomUse,   // objectRandomUse: tiles from several library textures
        kRandomCount, // objectRandomCount: how many
        kRandomSeed,  // objectRandomSeed
        kCount
    };

    f00_Object();
    ~f00_Object() override;

    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool UsesTransparency() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);
};
