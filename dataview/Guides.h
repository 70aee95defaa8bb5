// Guide lines and the snapping of the view tools, without widgets.
//
// A guide is the infinite line through (x, y) along (cos angle, sin angle),
// image coordinates with y downwards: angle 90 (or -90) is a vertical guide
// at x, 0 or 180 a horizontal guide at y. An entry whose angle is exactly 777
// is inert (a guide hidden while the guide tool drags it): it is neither drawn
// nor snapped to. Guides travel as text entries "x:y:angle".
//
// GuideSet holds the guides, the extra snap targets and the snap mask, and
// finds the nearest target within 5 screen pixels of a point, a rectangle or
// a point list. The view it snaps in (image size, zoom, selection bounds) is
// passed in as a SnapView, so the search runs the same with or without a
// window; the guides model of the image window (Guidelines) fills it from its
// first viewport.
//
// Snap mask bits: 1 image bounds, 4 selection bounds, 8 guides, 0x20 extra
// snap rectangles, 0x40 extra snap points; 0x80 adds the centre lines of
// every rectangle target; 0x100 disables snapping in x, 0x200 in y. Bit 2
// names no target here and never matches.
#pragma once

#include "datastorage/Rect.h"

#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>
#include <limits>

namespace Zorpa::DataView {

using GuidePoint = Zorpa::Detail::PointT<double>;
using GuideRect = Zorpa::Detail::RectT<double>;

enum SnapMaskBits : int32_t {
    kSnapImage = 0x1,
    kSnapSelection = 0x4,
    kSnapGuides = 0x8,
    kSnapRects = 0x20,
    kSnapPoints = 0x40,
    kSnapCentres = 0x80,
    kSnapNoX = 0x100,
    kSnapNoY = 0x200,
};

// The angle value of an inert guide.
constexpr float kInertGuideAngle = 777.0f;
// The snap radius in screen pixels.
constexpr double kSnapRadius = 5.0;

struct Guideline
{
    double x = 0;
    double y = 0;
    float angle = 0; // degrees, -180 .. 180 once parsed
    // The part of the guide inside the last visible image rectangle; all
    // zero when the guide lies outside it.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool IsInert() const { return angle == kInertGuideAngle; }
    // |angle| within 1e-6 of 90.
    bool IsVertical() const;
    // |angle| within 1e-6 of 0 or of 180.
    bool IsHorizontal() const;
    // 1 vertical, 0 horizontal, 2 slanted.
    int Classify() const { return IsVertical() ? 1 : IsHorizontal() ? 0 : 2; }
    bool HasVisibleSegment() const { return x1 != x2 || y1 != y2; }
};
using GuideList = QVector<Guideline>;
// The name the guide tools use for the same record.
using GuideLine = Guideline;

// Brings an angle in degrees into -180 .. 180 by one remainder (a value
// already inside is unchanged; 540 gives 180, -540 gives -180). The caller
// refuses non-finite values first.
double WrapAngle180(double degrees);

// Reads "x:y:angle": split at ":", empty parts skipped, exactly three parts,
// each a finite number; the angle is wrapped into -180 .. 180. False (and g
// untouched) for any other text.
bool ParseGuide(const QString& text, Guideline& g);
// "%1:%2:%3" of x, y and angle.
QString FormatGuide(const Guideline& g);
// The guides of a ";"-separated list; entries that do not parse are skipped.
GuideList ParseGuideList(const QString& text);
QString FormatGuideList(const GuideList& guides);

// Clips the guide to r (x1 <= x <= x2, y1 <= y <= y2, closed) and stores the
// segment in g; an axis guide outside r or a slanted guide that misses r
// gets the all-zero segment.
void ClipGuide(Guideline& g, const GuideRect& r);

// The view a snap runs in.
struct SnapView
{
    double imageWidth = 0;
    double imageHeight = 0;
    double zoom = 1;     // screen pixels per image pixel
    GuideRect selection; // selection bounds; empty when none
};

// One target kind of a snap: the horizontal-line target (snaps y), the
// vertical-line target (snaps x) or the oblique-line target.
struct SnapEntry
{
    static constexpr double kFar = std::numeric_limits<double>::max();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double d1 = kFar, d2 = kFar;
    int kind = 2; // 0 horizontal line, 1 vertical line, 2 oblique line
    bool used = false;
};

struct SnapResult
{
    SnapEntry horizontal;
    SnapEntry vertical;
    SnapEntry oblique;
    void Reset() { *this = SnapResult(); }
};

// The outcome of a snap: the offset to add, which axes snapped, the best
// distances per axis (image units) and the targets for the indicator.
struct SnapOutcome
{
    GuidePoint offset;
    int axes[2] = {0, 0};
    GuidePoint best;
    SnapResult result;
};

class GuideSet
{
public:
    GuideSet() = default;
    virtual ~GuideSet() = default;

    // --- guides
    GuideList& GetGuides() { return guides_; }
    const GuideList& GetGuides() const { return guides_; }
    // Replaces the list and drops the cached visible rectangle.
    virtual void SetGuides(const GuideList& guides);
    bool IsGuideLinesEnabled() const { return guideLinesEnabled_; }
    virtual void SetGuideLinesEnabled(bool enabled);
    // Recomputes every guide's visible segment for r when r differs from the
    // cached rectangle in any value (or the cache was dropped). True when it
    // recomputed.
    bool UpdateVisibleRect(const GuideRect& r);
    void DropVisibleRect()
    {
        visibleRect_ = GuideRect();
        visibleValid_ = false;
    }
    const GuideRect& VisibleRect() const { return visibleRect_; }

    // --- extra targets and the mask
    int32_t GetSnapMask() const { return snapMask_; }
    void SetSnapMask(int32_t mask) { snapMask_ = mask; }
    void SetSnapPoints(const QVector<GuidePoint>& points) { snapPoints_ = points; }
    void SetSnapRects(const QVector<GuideRect>& rects) { snapRects_ = rects; }
    const QVector<GuidePoint>& SnapPoints() const { return snapPoints_; }
    const QVector<GuideRect>& SnapRects() const { return snapRects_; }

    // --- snapping in a view
    // Whether a target of the asked kinds (mask AND the set's mask) exists.
    bool HasSnapTarget(int32_t mask, const SnapView& view) const;
    SnapOutcome SnapPoint(const GuidePoint& p, int32_t mask, const SnapView& view) const;
    // The rectangle's four corners (x1,y1), (x2,y1), (x2,y2), (x1,y2) share
    // one search; the x offset comes from the corner nearest in x, the y
    // offset from the corner nearest in y, so the rectangle moves as a whole.
    SnapOutcome SnapRect(const GuideRect& r, int32_t mask, const SnapView& view) const;
    SnapOutcome SnapPoints(const QVector<GuidePoint>& points, int32_t mask, const SnapView& view) const;

    // The segments (image coordinates, pairs of end points) that mark the
    // targets of a snap: an axis line shorter than 5 screen pixels is
    // lengthened by 50 screen pixels at both ends.
    static QVector<GuidePoint> IndicatorSegments(const SnapOutcome& outcome, double zoom);

    // Shows or hides the marks of the last snap; a set without a view has
    // none (the window's guides model draws them).
    virtual void ShowSnapIndicator(const SnapOutcome&) {}
    virtual void HideSnapIndicator() {}

protected:
    // Visits every target for p and moves the candidate; returns s - p.
    // hitX / hitY tell whether a target of that axis moved the candidate.
    GuidePoint SnapToTargets(const GuidePoint& p, int32_t mask, const SnapView& view, GuidePoint& best, int axes[2],
                             SnapResult& result, bool& hitX, bool& hitY) const;

    GuideList guides_;
    QVector<GuidePoint> snapPoints_;
    QVector<GuideRect> snapRects_;
    int32_t snapMask_ = 255;
    bool guideLinesEnabled_ = false;
    GuideRect visibleRect_;
    bool visibleValid_ = false;
};

} // namespace Zorpa::DataView
