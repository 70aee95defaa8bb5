// The print parameters and the page layout computed from them.
//
// tPrintParams holds every print decision; its fields bear the names of
// their settings keys in the "Printer" group. Lengths are inches (double);
// the page rectangle (PGR_, the printable area in use) and the paper
// rectangle (PPR_, the whole sheet) are printer dots at DPI, half-open, in
// sheet coordinates. Inches become dots by multiplying with DPI and
// truncating toward zero.
//
// The layout operations are pure functions of the record: the printable
// page and its glue step, the block of copies, the scale in fit mode, the
// block's position for each placement mode, one poster sheet's geometry and
// the cutting marks. The panel, the placement tool and the print job call
// them with their own copy of the record.
#pragma once

#include "datastorage/ColorExchange.h"
#include "dataview/Geometry.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace Zorpa {

struct tPrintParams
{
    // 0 free (Offset_x, Offset_y), 1 fit to the page or poster, 2 to 10 the
    // nine anchors row by row (2 top-left ... 6 centre ... 10 bottom-right).
    enum moveMode : uint32_t {
        kFree = 0,
        kFit = 1,
        kTopLeft = 2,
        kTopCentre = 3,
        kTopRight = 4,
        kMiddleLeft = 5,
        kCentre = 6,
        kMiddleRight = 7,
        kBottomLeft = 8,
        kBottomCentre = 9,
        kBottomRight = 10,
    };

    tPrintParams();

    uint32_t PrintMode = 0; // 0 page (copies on one sheet), 1 poster (several sheets)
    moveMode MoveMode = kCentre;
    int32_t PGR_x1 = 0, PGR_y1 = 0, PGR_x2 = 2100, PGR_y2 = 2700;
    int32_t PPR_x1 = 0, PPR_y1 = 0, PPR_x2 = 2100, PPR_y2 = 2700;
    IRect OrigPageRect{0, 0, 2100, 2700}; // the printer's own printable area; not stored
    int32_t DPI = 100;
    uint32_t PageSize = 0;    // Qt's page size id, passed through
    uint32_t Orientation = 0; // 0 portrait, 1 landscape
    double Scale = 1.0;
    double Offset_x = 0, Offset_y = 0;
    bool HasFrame = false;
    DataStorage::ColorExchange FrameColor;
    double FrameSize = 5 / 25.4;
    DataStorage::ColorExchange BgrColor;
    int32_t ArrNum = 1;
    int32_t ArrHor = 1, ArrVer = 1;
    double ArrSpace = 0;
    double ImageWidth = 0, ImageHeight = 0; // at scale 1, inches; not stored
    bool HasGlue = false;
    double GlueSize = 2 / 2.54;             // not stored
    uint32_t PosterPages = 1;               // not stored
    int32_t PosterCols = 1, PosterRows = 1; // not stored
    bool IsCutLines = false;
    bool IsPageNum = false;

    IRect PageRect() const { return IRect(PGR_x1, PGR_y1, PGR_x2, PGR_y2); }
    IRect PaperRect() const { return IRect(PPR_x1, PPR_y1, PPR_x2, PPR_y2); }
    void SetPageRect(const IRect& r);
    void SetPaperRect(const IRect& r);
    // FrameSize with a frame, else 0.
    double Frame() const { return HasFrame ? FrameSize : 0.0; }

    // The printable page (inches), less the glue overlap when asked for.
    DPoint PageStep(bool withGlue) const;
    // One page, the glued poster, or (posterCanvas in poster mode) the
    // canvas of whole sheets side by side.
    DPoint PrintAreaSize(bool posterCanvas) const;
    // The block of copies with frames and gaps for an image of imageSize.
    DPoint BlockSize(const DPoint& imageSize) const;
    // Scale, or in fit mode the largest scale that fits; always rounded to
    // single precision.
    double EffectiveScale() const;
    // Top-left of the block inside area by MoveMode.
    DPoint BlockPosition(const DRect& area, const DPoint& blockSize) const;

    struct PosterPage
    {
        DRect page;  // the sheet's printable area
        DRect image; // the part of the image on it
        DRect frame; // the part of the framed image on it
        DRect cut;   // where cutting marks may go
    };
    // Sheet (column, row) of the poster; ownSheet gives coordinates of the
    // sheet itself, else of the preview canvas of all sheets.
    PosterPage PosterPageGeometry(int column, int row, const DPoint& pageSize, const DPoint& step,
                                  const DPoint& imageSize, const DPoint& blockPosition, bool ownSheet) const;

    // Recomputes PosterCols, PosterRows (and PosterPages outside fit mode)
    // from the image and the page; true when the grid changed.
    bool UpdatePosterGrid();
};

// Cutting marks: two line segments per corner of rect, from a gap off the
// corner out to area's edge, where there is room for the gap on both sides
// that meet at the corner. Points come in pairs.
namespace CutMarks {
void Build(std::vector<DPoint>& points, const DRect& rect, const DRect& area, const DPoint& gap);
}

// Draws text into image (pixelSize high at most, white ground, dark grey
// text); false for pixelSize < 1, a clip the text misses, or an empty text.
bool RenderPageLabel(QImage& image, int pixelSize, const QString& text, const DRect& clip, const DPoint& point);

} // namespace Zorpa
