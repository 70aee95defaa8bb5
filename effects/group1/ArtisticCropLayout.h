// The rectangles of an Artistic Crop run: the sharp window, the four frame
// strips around it that are blurred and tinted, the border around the
// window, and where the scaled photo goes. The editor repeats the window
// computation with the source's size to keep the crop rectangle of the
// result, so it lives here, apart from the run.
#pragma once

#include "datastorage/Rect.h"

namespace Zorpa::Effects {

struct ArtisticCropLayout
{
    using Rect = Detail::RectT<int>;

    int W = 0, H = 0;
    int G = 0;          // frame width
    int IW = 0, IH = 0; // inner (scaled photo) size
    bool imageMode = false;
    int L = 0, K = 0; // inner offsets
    int Bw = 0;       // border width
    int t = 0, u = 0; // window margins
    int dx = 0, dy = 0;

    Rect window;
    // Left, right, top, bottom; empty ones are skipped by the run.
    Rect strips[4];
    // Left, top, right, bottom border bands (already shifted); empty ones
    // are skipped.
    Rect border[4];
    // Scaled photo: the part of the IW x IH plane to copy and where it goes.
    Rect scaledPart;
    int placeX = 0, placeY = 0;
};

// From the photo size and the parameters: border size (pixels), frame share
// of half the shorter side, offsets (shares of the room the frame leaves),
// and the two radio choices the run reads. Rounding: halves away from zero
// in single precision.
ArtisticCropLayout ComputeArtisticCropLayout(int W, int H, int borderSize, float size, float offsetX, float offsetY,
                                             bool noScale, bool imageScale);

} // namespace Zorpa::Effects
