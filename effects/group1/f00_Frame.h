// Classic: a picture-frame moulding around the image. A texture strip (the
// panel) is laid along the four edges with its first row at the outer edge,
// mitred at the corners (the corner diagonal belongs to the top and bottom
// strips), with optional brightness change, vertical flip, mirrored repeats,
// brightness averaging along the texture and 3D bevel lighting; the image is
// covered at its border, shrunk inside the frame, or framed outside.
// It is also the calculation thread's second pass (Partout frames its result
// with it).
#pragma once

#include "effects/framework/filterBase.h"

#include <cstdint>
#include <vector>

class f00_Frame : public filterBase
{
public:
    enum Param : int {
        kTexture,     // framePanelTexture: image with its "Url" text
        kBright,      // framePanelBright: 1.0 unchanged
        kSize,        // framePanelSize: share of a quarter of the shorter side
        kVert,        // framePanelVert: flip the texture vertically
        kAloneMirror, // frameAloneMirror: mirror every second repeat
        kAverage,     // frameAverage: equalise brightness along the texture
        kOuterPlace,  // frameOuterPlace: add the frame outside the image
        kImageScale,  // frameImageScale: shrink the image into the frame
        kUse3D,       // frameUse3D: bevel lighting
        k3DPoint,     // frame3DPointS: light direction (x, y)
        k3DShadow,    // frame3DShadow: shading strength in percent
        k3DConvex,    // frame3DConvex: bevel profile -50..50
        k3DTopcut,    // frame3DTopcut: bevel width in percent of half the panel
        kCount
    };

    f00_Frame();
    ~f00_Frame() override;

    // In the plug-in engine the frame has no outer placement: its check box
    // is hidden and the run leaves it out, whatever it holds.
    void InitUi(QWidget* container) override;
    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;
    // The frame placed outside grows the plane by the panel width on every
    // side: the picture sits unscaled at the centre.
    bool PictureOrigin(const QSize& sourceSize, const QSize& resultSize, QPoint& origin) const override;

    static void FillTable(FilterParamTable& table);
    // Initialises p as the frame's record `which` under `key`. Effects that
    // carry the frame's records for a Classic pass of their own make them
    // with this, so the records are defined once.
    static void InitRecord(FilterParam& p, Param which, const char* key);
    // The records such an effect carries, in this order: all but the image
    // scale (the pass keeps the frame's default for it).
    static constexpr int kCarriedCount = 12;
    static constexpr Param kCarried[kCarriedCount] = {kTexture,     kBright,   kSize,       kVert,
                                                      kAloneMirror, kAverage,  kOuterPlace, kUse3D,
                                                      k3DPoint,     k3DShadow, k3DConvex,   k3DTopcut};

    // Steps of the run, exposed for tests.
    // Brightness of one 8-bit value: b < 1 pulls towards 1 - sqrt(1 - c),
    // b > 1 towards sqrt(c), by |b - 1|.
    static uint8_t Brighten(uint8_t value, float b);
    // Equalises the luminance along one row of B, G, R, A pixels when its mean
    // absolute neighbour difference is at most 7.
    static void AverageRow(uint8_t* bgra, int width);
    // Panel width A of an image w x h.
    static int PanelWidth(int w, int h, float size);
};
