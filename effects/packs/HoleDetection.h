// Finding a frame's openings from its mask (255 opaque, lower values let the
// photograph through).
//
// The analysis runs on a reduced copy of the mask: the smallest level of the
// frame's pyramid (each level half the previous, sides rounded up, 2 x 2
// averages) whose longer side is still at least 512 pixels. There, regions
// of values below 255 that hold a value <= 160 are labelled (8 neighbours);
// regions of at least 1/25 of the area become openings, smaller ones join
// the opening their grown bounds overlap most, and openings whose centres or
// areas overlap are merged. When the non-opaque area (or one region, or an
// opening after joining) covers more than 9/10 of the frame, the frame is one
// opening as a whole ("whole-frame mode"), with the region under the centre
// as its softened clip mask.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

namespace Zorpa::Packs {

// One opening. Sizes and centre are in full-size pixels; the mask has the
// analysis size (0 inside, 255 outside; softened in whole-frame mode).
struct FrameHole
{
    int id = 0;
    float centreX = 0.f;
    float centreY = 0.f;
    int angle = 0;
    int width = 0;
    int height = 0;
    int level = 0;
    int maskWidth = 0;
    int maskHeight = 0;
    std::vector<uint8_t> mask;

    // The rectangle (centre - size / 2, size), truncated.
    QRect Rect() const;
    // Whether the full-size point lies in the opening (mask 0 at (x, y) >> level).
    bool Contains(int x, int y) const;
};

struct ComponentStats
{
    int label = 0;
    int count = 0;
    QRect bounds; // analysis pixels
};

// The component accumulator: labels 0 free, 1 blocked, 3.. components.
class s_accPoint
{
public:
    s_accPoint(int width, int height, const uint8_t* values);
    virtual ~s_accPoint();

    virtual void Mark(int x, int y);
    virtual bool IsFree(int x, int y) const;
    virtual bool IsBelow(int x, int y) const;
    void Flood(int x, int y);

    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;
    std::vector<int> labels;
    int currentLabel = 0;
    int currentCount = 0;
    int left = 0, top = 0, right = 0, bottom = 0; // half-open
    uint8_t threshold = 255;
    std::vector<int> compLabels;
    std::vector<int> compCounts;
    std::vector<QRect> compBounds;

private:
    std::vector<int> frontier_;
    std::vector<int> next_;
};

void AccumulateComponent(s_accPoint& acc, int x, int y, int label);

// Box average of an 8-bit channel (radius limited to size / 2 - 1); each
// output is the window sum over the window pixels inside the image,
// truncated.
void BoxBlurChannel(uint8_t* destination, const uint8_t* source, int width, int height, int rx, int ry);

struct HoleResult
{
    int level = 0;
    int analysisWidth = 0;
    int analysisHeight = 0;
    bool wholeFrame = false;
    std::vector<FrameHole> holes;
    // The labelled regions before joining and merging, in label order.
    std::vector<ComponentStats> components;
};

// The analysis level of a frame of that size (pyramid rule above).
int AnalysisLevelFor(int width, int height);
// The reduced mask of a level (2 x 2 averages, rounded, sides rounded up).
QImage ReduceMask(const QImage& grey, int levels);

// The whole detection on an analysis image of one byte per pixel at `level`
// of a frame whose level 0 is fullWidth x fullHeight.
HoleResult DetectHolesOnLevel(const uint8_t* values, int width, int height, int level, int fullWidth, int fullHeight);
// From a full-size 8-bit grey mask: reduce, then detect.
HoleResult DetectFrameHoles(const QImage& fullMask);

// The best free opening for a picture of w x h (same orientation, closest
// aspect); marks it used. -1 when none is free.
int ChooseHole(const std::vector<FrameHole>& holes, std::vector<bool>& used, int w, int h);
// The zoom that makes a w x h picture cover a W x H opening.
double CoverZoom(double W, double H, double w, double h);

} // namespace Zorpa::Packs
