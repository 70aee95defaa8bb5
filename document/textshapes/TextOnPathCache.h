// The layout cache of text-on-path layers: a copy of the settings of the
// holder it mirrors, the text shaped into one line of glyph outlines, and
// those outlines placed along the guide path. Shaping runs only when font,
// text or resolution change; placing only when the path, the placement
// settings or the path flags change. One cache per buffer manager, kept
// under kTextOnPathCacheName; it is not locked (a pool serves one thread).
#pragma once

#include "document/LayerCombinerPool.h"
#include "document/textshapes/TextOnPathLayer.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QTextCharFormat>

#include <vector>

namespace Zorpa::Document {

extern const char* const kTextOnPathCacheName; // "TextOnPathLayerCache"

namespace Private {

struct sTextOnPathLayerCache : public RefCounted<MultiThreadedLocks>
{
    sTextOnPathLayerCache();

    struct GlyphItem
    {
        double baseline = 0;  // y of its baseline in the line
        QPainterPath outline; // at its place in the line
    };
    struct PlacedGlyph
    {
        QRectF bounds;     // of its outline as placed (in `combined` before the move)
        QPointF point;     // on the path
        QPointF direction; // unit tangent there
    };

    int32_t stamp = 0;
    int dirty = 3; // bit 0 shape again, bit 1 place again
    QImage paintDevice;
    QTextCharFormat format;
    double startFraction = 0, endFraction = 0;
    int32_t alignment = 0, offset = 0, baselineShift = 0, letterSpacing = 0;
    QString text;
    ShapeFill fill;
    ShapeStroke stroke;
    bool antialias = false;
    bool hasPath = false;        // the holder has a guide path (its polyline may be empty)
    std::vector<QPointF> points; // the guide path as a polyline, document coordinates
    int32_t pathFlags = 0;
    int spaceAdvance = 0;
    int twoThirdsHeight = 0;
    std::vector<GlyphItem> items;
    std::vector<PlacedGlyph> placed;
    QPainterPath combined;
    bool overflow = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double originX = 0, originY = 0;
    // How often the text was shaped and the glyphs placed (tests read them).
    int shapings = 0, placings = 0;

    void ShapeText();
    void PlaceGlyphs();
    // A glyph's outline as placed onto `combined`, elements for the
    // outlines of the rest reserved with the first.
    void AddPlaced(const QPainterPath& outline, const QPointF& point, const QPointF& direction, int reserve);
    // `combined` moved so that the placed glyphs' bounds (x0, y0, x1, y1)
    // start at (0, 0), the shift kept as the origin.
    void MoveCombined();
    // Whole length of the polyline; 0 with fewer than two points.
    double Length() const;
};

} // namespace Private

Private::sTextOnPathLayerCache& TextOnPathCache(BlendPool& pool);

// Brings the pool's cache up to date for the holder: a full sync when it
// mirrored another holder, then shaping and placing as due.
Private::sTextOnPathLayerCache& UpdateTextOnPathCache(const TextOnPathLayer::sDataHolder& holder, BlendPool& pool);

} // namespace Zorpa::Document
