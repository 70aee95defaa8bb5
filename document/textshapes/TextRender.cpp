// Rendering of text layers: the holder's document is painted with QPainter
// into per-thread scratch images, tile by tile, through the placement and
// the warp, unpremultiplied and written through colour management into the
// holder's plane, whose size moves in steps of 64 pixels.
//
// The toolkit's text layout has no warp hook, so a warped text is painted
// from the laid-out lines' glyph outlines (GlyphOutlines.h): each line's
// outlines, underline, overline and strike-out bars included, are warped
// over the layout rectangle and filled with their colour. Unwarped text is
// drawn by the document layout itself, unless the layout left out letter
// spacing (LetterSpacing.h): then from the outlines placed with it, each
// run filled with its colour and stroked with its text outline.
#include "document/textshapes/TextLayer.h"

#include "core/MapRectCorners.h"
#include "document/TransformKernels.h"
#include "document/textshapes/GlyphOutlines.h"
#include "document/textshapes/LetterSpacing.h"
#include "document/textshapes/RenderSupport.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace Zorpa::Document {

using DataStorage::PixelPlane;
using DataStorage::RectList;
using RectI = Zorpa::Detail::RectT<int>;

namespace {

RectI Outward(const RectD& r) { return OutwardRect(r); }

RectI Outward(const QRectF& r) { return OutwardRect(RectD(r.left(), r.top(), r.right(), r.bottom())); }

bool IsIdentity(const XFormUtils::Transform& t) { return XFormUtils::IsNeutral(t); }

bool HasPerspective(const XFormUtils::Transform& t)
{
    const double e = double(1e-6f);
    return std::abs(t.perspectiveX) > e || std::abs(t.perspectiveY) > e;
}

// Ceiling of a side that may be huge or not a number: at most the text's
// largest side, at least 0.
int CeilSide(double v)
{
    if (!(v > 0))
        return 0;
    return int(std::ceil(std::min(v, kTextMaxSide)));
}

// Where the text lands in the plane through frame F; empty when a
// transform maps it outside every sensible plane (a degenerate
// perspective).
RectI TargetRect(const XFormUtils::Transform& F, bool identity, const QSizeF& textSize)
{
    if (identity)
        return RectI(0, 0, CeilSide(textSize.width()), CeilSide(textSize.height()));
    RectI T = Outward(MapRect(F.matrix, RectD(0, 0, textSize.width(), textSize.height())));
    T.x1 = std::max(T.x1, 0);
    T.y1 = std::max(T.y1, 0);
    if (!(T.x2 - T.x1 > 0 && T.y2 - T.y1 > 0) || T.x2 - T.x1 > 4 * int(kTextMaxSide) ||
        T.y2 - T.y1 > 4 * int(kTextMaxSide))
        T = RectI();
    return T;
}

// The plane rectangle the requested text areas cover: their bounds,
// warped, through F.
RectI RequestedRect(const TextLayer::sDataHolder& d, const RectList& requested, const XFormUtils::Transform& F,
                    bool identity, const QSizeF& layoutSize)
{
    QRectF B;
    {
        const RectI b = requested.BoundingRect();
        B = QRectF(QPointF(b.x1, b.y1), QPointF(b.x2, b.y2));
    }
    RectI Bi = Outward(B);
    if (d.HasWarp()) {
        QPainterPath p;
        p.setFillRule(Qt::WindingFill);
        p.addRect(B);
        WarpPath(p, d.warp, QRectF(0, 0, layoutSize.width(), layoutSize.height()));
        Bi = Outward(p.boundingRect().translated(-d.warpX1, -d.warpY1));
    }
    if (!identity)
        Bi = Outward(MapRect(F.matrix, RectD(Bi.x1, Bi.y1, Bi.x2, Bi.y2)));
    return Bi;
}

// The height of the band above a tile: antialiased glyphs reaching above
// the first painted row are painted there and never copied. The first
// line's height, at most half the scratch image.
int BandAbove(const QTextDocument& document)
{
    int Y = 0;
    const QTextBlock first = document.firstBlock();
    if (first.isValid() && first.layout()) {
        for (int i = 0; i < first.lineCount(); ++i) {
            const QTextLine line = first.layout()->lineAt(i);
            if (line.isValid()) {
                Y = int(line.height());
                break;
            }
        }
    }
    return std::min(std::max(Y, 0), kScratchMaxSide / 2);
}

// The plane's size for target T: with a box (unwarped) at least the box's
// extent up to the old plane's, else RenderedPlaneSize of the old plane;
// sides rounded up to 64.
QSize PlaneSize(const TextLayer::sDataHolder& d, const RectI& T, const XFormUtils::Transform& F, bool identity)
{
    const PixelPlane& pixels = d.pixels;
    const bool planeSized = pixels.Width() > 0 && pixels.Height() > 0;
    int w = T.x2 - T.x1, h = T.y2 - T.y1;
    const int pw = pixels.Width(), ph = pixels.Height();
    if (planeSized && d.HasBox() && !d.HasWarp()) {
        RectI K = identity ? RectI(0, 0, CeilSide(d.boxWidth), CeilSide(d.boxHeight))
                           : Outward(MapRect(F.matrix, RectD(0, 0, d.boxWidth, d.boxHeight)));
        w = std::max(w, std::min(pw, K.x2 - K.x1));
        h = std::max(h, std::min(ph, K.y2 - K.y1));
        return QSize(RoundUp64(w), RoundUp64(h));
    }
    if (planeSized)
        return RenderedPlaneSize(pw, ph, w, h);
    return QSize(RoundUp64(w), RoundUp64(h));
}

// The text rectangle a plane tile shows (through F's inverse, unwarped,
// within the layout's ceil(W) x ceil(H)); false when it shows none.
bool TileSource(const TextLayer::sDataHolder& d, const RectI& tile, const XFormUtils::Transform& F, bool identity,
                const QPainterPath& clipPath, int ceilW, int ceilH, RectD& src)
{
    src = RectD(tile.x1, tile.y1, tile.x2, tile.y2);
    if (!identity) {
        if (!HasPerspective(F)) {
            src = MapRect(F.inverse, src);
        } else {
            CornerRect out;
            MapRectCorners(F.inverse, F.matrix,
                           CornerRect{double(tile.x1), double(tile.y1), double(tile.x2), double(tile.y2)},
                           CornerRect{0, 0, double(ceilW), double(ceilH)}, out);
            src = RectD(out.left, out.top, out.right, out.bottom);
        }
    }
    if (!(src.x2 > src.x1 && src.y2 > src.y1))
        return false;
    if (d.HasWarp()) {
        if (!clipPath.intersects(QRectF(QPointF(src.x1, src.y1), QPointF(src.x2, src.y2))))
            return false;
        src = d.UnwarpedBounds(src);
    }
    src.x1 = std::max(src.x1, 0.0);
    src.y1 = std::max(src.y1, 0.0);
    src.x2 = std::min(src.x2, double(ceilW));
    src.y2 = std::min(src.y2, double(ceilH));
    return src.x2 > src.x1 && src.y2 > src.y1;
}

// The painter's transform and clip for a tile showing text rectangle src:
// F, then the tile's offset below the band of Y rows; the clip (when
// given) is the warped outline, or without a warp src's whole pixels.
void PlaceTile(QPainter& painter, QAbstractTextDocumentLayout::PaintContext& context, const RectI& tile,
               const RectD& src, const XFormUtils::Transform& F, int Y, bool warped, const QPainterPath* clipPath)
{
    if (!warped) {
        const double l = std::floor(src.x1), t = std::floor(src.y1);
        context.clip = QRectF(l, t, std::ceil(src.x2) - l, std::ceil(src.y2) - t);
    }
    const QTransform m(F.matrix.m11, F.matrix.m12, F.matrix.m13, F.matrix.m21, F.matrix.m22, F.matrix.m23, F.matrix.dx,
                       F.matrix.dy, F.matrix.m33);
    painter.setTransform(m * QTransform::fromTranslate(-tile.x1, Y - tile.y1), false);
    if (clipPath) {
        if (warped)
            painter.setClipPath(*clipPath, Qt::ReplaceClip);
        else
            painter.setClipRect(context.clip, Qt::ReplaceClip);
    }
}

// A plane of the new size with the old one's channels, type and profile,
// keeping what the old plane showed outside the region R about to be
// painted and outside what went stale.
void ResizePlane(PixelPlane& pixels, const QSize& size, const RectI& R, const RectList& stale)
{
    const uint32_t mask = RenderedPlaneMask(pixels);
    const int type = pixels.GetCommonType() ? pixels.GetCommonType() : -1;
    PixelPlane fresh(mask, type, size, pixels.Profile());
    if (pixels.Width() > 0 && pixels.Height() > 0) {
        RectList keep(RectI(0, 0, pixels.Width(), pixels.Height()));
        keep.SubtractRect(R);
        keep.Subtract(stale);
        if (!keep.IsEmpty())
            fresh.CopyRegionConverted(pixels, keep, QPoint(0, 0));
    }
    pixels.Swap(fresh);
}

// What changed (the painted tiles and what went stale), and the stale
// part the text no longer covers made transparent.
void ReportAndClear(PixelPlane& pixels, const RectList& done, RectList& stale, RectList* changed)
{
    if (changed) {
        *changed = done;
        if (!stale.IsEmpty())
            changed->Unite(stale);
    }
    if (!stale.IsEmpty()) {
        stale.Subtract(done);
        ClearAlpha(pixels, stale);
    }
}

// A painted tile (below the band of Y rows of P) unpremultiplied through
// S into the plane.
void CopyTileOut(const QImage& P, QImage& S, int Y, const RectI& tile, PixelPlane& pixels,
                 const CMM::cProcessing* converter)
{
    const int tileW = tile.x2 - tile.x1, tileH = tile.y2 - tile.y1;
    const int pStride = int(P.bytesPerLine()), sStride = int(S.bytesPerLine());
    UnpremultiplyRows(P.constBits() + ptrdiff_t(Y) * pStride, pStride, S.bits() + ptrdiff_t(Y) * sStride, sStride,
                      tileW, tileH);
    WriteBgraBlock(pixels, tile, S.constBits() + ptrdiff_t(Y) * sStride, sStride, converter);
}

void SetUpPainter(QPainter& painter, bool antiAlias)
{
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, antiAlias);
    painter.setRenderHint(QPainter::TextAntialiasing, antiAlias);
}

} // namespace

TextLayer::Warper TextLayer::sDataHolder::CreateWarper() const
{
    const QPointF offset(-warpX1, -warpY1);
    const TextWarp w = warp;
    const QSizeF s = LayoutSize();
    const QRectF rect(0, 0, s.width(), s.height());
    return [offset, w, rect](QPainter*, QPainterPath& path) {
        WarpPath(path, w, rect);
        path.translate(offset);
    };
}

RectD TextLayer::sDataHolder::UnwarpedBounds(const RectD& r) const
{
    RectD out(0, 0, 0, 0);
    bool any = false;
    const QSizeF s = LayoutSize();
    const QRectF rect(0, 0, s.width(), s.height());
    for (int i = 0; i <= 6; ++i) {
        for (int j = 0; j <= 6; ++j) {
            const QPointF p(r.x1 + j * (r.x2 - r.x1) / 6 + warpX1, r.y1 + i * (r.y2 - r.y1) / 6 + warpY1);
            const QPointF q = UnwarpPoint(p, warp, rect);
            if (q.x() == -1 && q.y() == -1)
                continue;
            const double px = q.x(), py = q.y();
            const double nx = std::nextafter(px, HUGE_VAL), ny = std::nextafter(py, HUGE_VAL);
            if (!any) {
                out = RectD(px, py, px + 1, py + 1);
                any = true;
            } else {
                out.x1 = std::min(out.x1, px);
                out.y1 = std::min(out.y1, py);
                out.x2 = std::max(out.x2, nx);
                out.y2 = std::max(out.y2, ny);
            }
        }
    }
    return out;
}

void TextLayer::sDataHolder::PaintBlocks(QPainter& painter, const QAbstractTextDocumentLayout::PaintContext& context,
                                         const Warper* warper)
{
    // The letter spacing the layout left out is drawn from the glyph
    // outlines, placed along their lines (LetterSpacing.h).
    const LetterSpacingFix spacing = LetterSpacingFixOf(*document, HasBox());
    if (!warper && !spacing.Active()) {
        document->documentLayout()->draw(&painter, context);
        return;
    }
    std::vector<GlyphOutline> outlines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        outlines.clear();
        const QVector<QTextLayout::FormatRange> formats = BlockFormats(block);
        AppendGlyphOutlines(*layout, QPointF(0, 0), QRectF(), outlines, &formats, &spacing);
        if (warper) {
            // Warped: every line's glyph outlines, warped and filled by
            // colour.
            std::map<uint32_t, QPainterPath> byColour;
            for (GlyphOutline& g : outlines) {
                QPainterPath& p = byColour[g.color];
                p.setFillRule(Qt::WindingFill);
                p.addPath(g.path);
            }
            for (auto& [colour, path] : byColour) {
                (*warper)(&painter, path);
                painter.fillPath(path, QColor::fromRgba(colour));
            }
            continue;
        }
        // Unwarped, as the layout paints a run: the glyphs of each format
        // in a row filled with its colour, then outlined by its text
        // outline when it has one (antialiased, as the layout strokes).
        for (size_t i = 0; i < outlines.size();) {
            size_t j = i;
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (; j < outlines.size() && outlines[j].format == outlines[i].format &&
                   outlines[j].color == outlines[i].color;
                 ++j)
                path.addPath(outlines[j].path);
            const int f = outlines[i].format;
            const QPen pen = f >= 0 && formats[f].format.hasProperty(QTextFormat::TextOutline)
                                 ? formats[f].format.textOutline()
                                 : QPen(Qt::NoPen);
            const QColor colour = QColor::fromRgba(outlines[i].color);
            if (pen.style() != Qt::NoPen) {
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(pen);
                painter.setBrush(colour);
                painter.drawPath(path);
                painter.restore();
            } else {
                painter.fillPath(path, colour);
            }
            i = j;
        }
    }
}

void TextLayer::sDataHolder::RenderAll(RectList* changed)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = -1;
    Render(RectList(), context, changed);
}

void TextLayer::sDataHolder::Render(const RectList& requested, QAbstractTextDocumentLayout::PaintContext& context,
                                    RectList* changed)
{
    // What the old plane showed.
    RectList stale;
    if (pixels.Width() > 0 && pixels.Height() > 0)
        stale = RectList(RectI(0, 0, pixels.Width(), pixels.Height()));

    // 1. Nothing to draw: the plane goes transparent.
    const QSizeF docSize = document->size();
    if (!(docSize.width() > 0) || !(docSize.height() > 0)) {
        if (!stale.IsEmpty())
            ReportAndClear(pixels, RectList(), stale, changed);
        return;
    }

    // 2.-4. Origin, frame and target rectangle.
    const bool warped = HasWarp();
    const QPointF origin = warped ? WarpedOrigin() : QPointF(positionX, positionY);
    const QSizeF textSize = TextSize();
    const QSizeF layoutSize = LayoutSize();
    const XFormUtils::Transform F =
        Frame(origin.x() - std::floor(origin.x()), origin.y() - std::floor(origin.y()), textSize);
    const bool identity = IsIdentity(F);
    const int ceilW = CeilSide(layoutSize.width()), ceilH = CeilSide(layoutSize.height());
    const RectI T = TargetRect(F, identity, textSize);

    // 5.-6. The region to paint.
    const RectI R = requested.IsEmpty() ? T : RequestedRect(*this, requested, F, identity, layoutSize).Intersected(T);

    // 7. A band above the tile: antialiased glyphs reaching above the first
    // painted row are painted there and never copied.
    const int Y = antiAlias && R.y1 > 0 ? BandAbove(*document) : 0;

    // 8.
    if (R.IsEmpty() || T.IsEmpty())
        return;

    // 10.-11. Uncovered parts and the plane's size.
    stale.SubtractRect(T);
    const QSize size = PlaneSize(*this, T, F, identity);
    if (size != pixels.Size())
        ResizePlane(pixels, size, R, stale);

    // 9. Converter into the plane.
    const CMM::cProcessing::ptr_t converter = MakeBgraConverter(pixels);

    // 12.-14. Scratch images, tiles and mode.
    QImage& P = ThreadScratchImage(R.x2 - R.x1, R.y2 - R.y1 + Y, true);
    QImage& S = ThreadScratchImage(R.x2 - R.x1, R.y2 - R.y1 + Y, false);
    P.setDotsPerMeterX(dpiImage.dotsPerMeterX());
    P.setDotsPerMeterY(dpiImage.dotsPerMeterY());
    const int tw = std::min(P.width(), R.x2 - R.x1);
    const int th = std::min(P.height() - Y, R.y2 - R.y1);
    const int nx = (R.x2 - R.x1 + tw - 1) / tw;
    const int ny = (R.y2 - R.y1 + th - 1) / th;
    const bool simple = nx <= 1 && ny <= 1 && identity && !warped;
    const bool clipping = !simple && HasBox() && (docSize.width() > boxWidth || docSize.height() > boxHeight);

    // 15.-16.
    context.palette.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::black));
    QPainter painter(&P);
    SetUpPainter(painter, antiAlias);
    const Warper warper = warped ? CreateWarper() : Warper();
    const QPainterPath clipPath = warped ? warpOutline.translated(-warpX1, -warpY1) : QPainterPath();

    // 17. Tiles.
    RectList done;
    for (int r = 0; r < ny; ++r) {
        for (int c = 0; c < nx; ++c) {
            RectI tile(R.x1 + c * tw, R.y1 + r * th, R.x1 + c * tw + tw, R.y1 + r * th + th);
            tile = tile.Intersected(R);
            if (tile.IsEmpty())
                continue;
            if (!simple) {
                RectD src;
                if (!TileSource(*this, tile, F, identity, clipPath, ceilW, ceilH, src)) {
                    stale.Add(tile);
                    continue;
                }
                PlaceTile(painter, context, tile, src, F, Y, warped, clipping ? &clipPath : nullptr);
            } else if (!(tile.x1 == 0 && tile.y1 == 0 && Y == 0)) {
                painter.setTransform(QTransform::fromTranslate(-tile.x1, Y - tile.y1), false);
            }
            const int tileW = tile.x2 - tile.x1, tileH = tile.y2 - tile.y1;
            ClearImageRows(P.bits(), 0, Y, tileW, tileH, int(P.bytesPerLine()));
            PaintBlocks(painter, context, warped ? &warper : nullptr);
            CopyTileOut(P, S, Y, tile, pixels, converter.get());
            done.Add(tile);
        }
    }

    // 18.-19. Report, and clear what the text no longer covers.
    ReportAndClear(pixels, done, stale, changed);
    painter.end();
}

} // namespace Zorpa::Document
