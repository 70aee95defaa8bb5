// Texture: a grey relief texture laid over the whole photograph and lit.
// Every pixel's brightness rises or falls with how the texture's slope faces
// the light point; optionally the photograph is smeared a few pixels along
// the slope. The texture sample is turned to grey, scaled and laid by plain
// tiling, mirrored tiling or seamless generation; the laid texture is kept
// between runs and rebuilt only when its scale, laying mode, name or the
// image size change (or after the texture was chosen again).
#pragma once

#include "effects/framework/filterBase.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class f19_Face : public filterBase
{
public:
    enum Param : int {
        kTexture,    // faceTexture_2: texture sample, "Url" text names its source
        kScale,      // faceTScale_2: texture scale 0.1..4
        kSimple,     // faceTSimple: plain tiling
        kMirror,     // faceTMirror: mirrored tiling
        kGenerate,   // faceTGenerate: kept in lists only; the run derives the mode
        kLight,      // facePointS_2: light point
        kBase,       // faceBase_2: neutral light level
        kDiff,       // faceDiff_2: strength
        kDegree,     // faceDegree_2: exponent
        kDistortion, // faceDistortian_2: smear length in pixels
        kCount
    };

    // The laid texture: one byte per image pixel, built for one scale, mode,
    // name and image size. Runs hold it by shared reference, so dropping the
    // cache (Deactivate, Invalidate) never frees one that a run still reads.
    struct Laid
    {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> texture; // W x H; empty when the rows are laid as they are read
        // The scaled grey sample the rows are laid from (TileRows), when
        // texture is empty.
        std::vector<uint8_t> sample;
        int sampleWidth = 0;
        int sampleHeight = 0;
        float scale = 0.0f;
        int32_t mode = -1;
        QString name;
    };

    f19_Face();
    ~f19_Face() override;

    void SetParams(const QStringList& names, const QVariantList& values) override;
    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool Deactivate() override;
    bool Invalidate() override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;

    static void FillTable(FilterParamTable& table);

    // Class-wide cache state, for tests: the texture the next run would reuse
    // (null when none) and whether the next run must rebuild.
    static std::shared_ptr<const Laid> CachedTexture();
    static bool CacheDirty();
    // Lays a grey sample (sw x sh, stride sw) over a W x H texture by plain
    // (mode 0) or mirrored (mode 1) tiling, rows [y0, y1).
    static void TileRows(const uint8_t* sample, int sw, int sh, int mode, int W, int y0, int y1, uint8_t* out);
};
