// Gradient fill of a pixel plane: the geometry step that turns the fill
// settings and a reference rectangle into start and end points, and the
// renderer that writes a GradientData into every channel of a plane over a
// region, optionally limited by a mask channel, for 8-bit, 16-bit, float
// and double planes (linear, radial, angle, reflected and diamond shapes).
//
// Each gradient point's colour is converted once into the plane's pixel
// format (through the colour engine when the model or profile differ); the
// per-pixel work only interpolates two rows of that table in the plane's
// own sample type.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/Rect.h"
#include "document/analysis/GradientData.h"

#include <QPointF>
#include <QSize>

#include <cstdint>
#include <vector>

namespace Zorpa::DataStorage {
class PixelPlane;
class ProgressData;
class RectList;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document {

// Shape of the gradient position t; other values give t = 0 everywhere.
struct GradientKind
{
    enum : int32_t { Linear = 0, Radial = 1, Angle = 2, Reflected = 3, Diamond = 4 };
};

struct GradientFillParams
{
    int32_t kind = GradientKind::Linear;
    // Two settings of the gradient panels, carried through unread.
    int32_t panelA = 100;
    int32_t panelB = 2;
    bool reverse = false;
    bool dither = true;
    double offsetX = 0.0; // centre offset, fraction of the width
    double offsetY = 0.0; // centre offset, fraction of the height
    double angle = 0.0;   // degrees, counter-clockwise on screen
    double scale = 1.0;   // factor on the centre-to-end distance
};

struct GradientGeometry
{
    int32_t kind = GradientKind::Linear;
    int32_t panelA = 100;
    int32_t panelB = 2;
    bool reverse = false;
    bool dither = true;
    QPointF start{0.0, 0.0}; // t = 0, level-0 pixel coordinates
    QPointF end{0.0, 0.0};   // t = 1 along the direction
};

// Distance from the middle of the rectangle to its border along the angle.
double halfExtentAlongAngle(double x1, double y1, double x2, double y2, double angle);
// Start and end for the reference rectangle: a linear gradient runs across
// the whole extent through the centre, the others from the centre outwards.
void computeGradientGeometry(GradientGeometry& out, const GradientFillParams& params,
                             const Zorpa::Detail::RectT<int>& reference);

// Fills every channel of plane over region with the gradient. With a mask
// (of the plane's size, any of the four sample types) only pixels whose mask
// sample is non-zero (or NaN) are written; the others keep their samples.
// level: the plane holds the image at 2^-level of the geometry's size.
// Planes of mixed or user types, user-type masks, masks of another size and
// empty regions leave the plane untouched; rectangles are clipped to the
// plane. A cancel through progress stops after the current tile.
void GradientFill(DataStorage::PixelPlane& plane, const GradientData& gradient, const GradientGeometry& geometry,
                  const DataStorage::RectList& region, DataStorage::DataChannel* mask, int level,
                  DataStorage::ProgressData* progress);

// One fill's renderer; T is the plane's sample type. Built, run once by
// renderRegion and destroyed by GradientFill.
template <class T>
class GradientRenderer
{
public:
    GradientRenderer(DataStorage::PixelPlane& plane, const GradientData& gradient, const GradientGeometry& geometry,
                     DataStorage::DataChannel* mask, int level);
    ~GradientRenderer();
    GradientRenderer(const GradientRenderer&) = delete;
    GradientRenderer& operator=(const GradientRenderer&) = delete;

    template <class M>
    void renderRegion(const DataStorage::RectList& region, DataStorage::ProgressData* progress);
    template <class M>
    void renderRect(const Zorpa::Detail::RectT<int>& rect);
    void shadePixel(unsigned index);
    // The gradient position t of a pixel at (px, py) from the start point;
    // NaN becomes 0.
    double gradientPosition(double px, double py) const;
    // The stops around t (0 < t < 1) for the colour and the opacity, each
    // skipping the stops that have none; searched from the last segment.
    void findSegment(double t);

    // Interpolation table: one row per gradient point, channelCount values.
    const std::vector<T>& values() const { return values_; }
    int alphaIndex() const { return alphaIndex_; }
    int channelCount() const { return channelCount_; }
    float levelScale() const { return levelScale_; }

private:
    DataStorage::ProgressData* progress_ = nullptr;
    std::vector<DataStorage::TileWriter> writers_;
    std::vector<uint8_t*> tiles_; // the writers' current tile data, per channel
    DataStorage::DataChannel* mask_ = nullptr;
    GradientData gradient_;
    GradientGeometry geometry_;
    float smooth_ = 1.0f;
    int32_t channelCount_ = 0;
    int32_t alphaIndex_ = -1;
    std::vector<T> values_;
    std::vector<float> positions_;
    int32_t tileOrigin_[2] = {0, 0};
    int32_t colorLeft_ = 0, opacityLeft_ = 0, colorRight_ = 0, opacityRight_ = 0;
    int32_t segment_ = -1;
    bool someWithoutColor_ = false;
    bool someWithoutOpacity_ = false;
    double direction_[2] = {0.0, 0.0};
    double length_ = 0.0;
    double angle_ = 0.0;
    float levelScale_ = 1.0f;
    QSize planeSize_;
};

} // namespace Zorpa::Document
