// The print layout arithmetic: page steps with glue, blocks of copies, the
// fit scale in single precision, anchors, the poster grid search, one poster
// sheet's geometry, cutting marks and the page label.
#include "print/PrintParams.h"

#include <gtest/gtest.h>

using Zorpa::DPoint;
using Zorpa::DRect;
using Zorpa::IRect;
using Zorpa::tPrintParams;

TEST(PrintParams, PageStepAndAreaWithGlue)
{
    tPrintParams p; // 100 dpi, page = paper = 21 x 27 inches
    EXPECT_EQ(p.PageStep(false), DPoint(21, 27));
    p.HasGlue = true;
    p.GlueSize = 0.7874;
    const DPoint s = p.PageStep(true);
    EXPECT_NEAR(s.x, 20.2126, 1e-9);
    EXPECT_NEAR(s.y, 26.2126, 1e-9);
    // Glue that falls into the unprintable right margin costs nothing.
    p.PGR_x2 = 2000; // one inch of right margin
    EXPECT_NEAR(p.PageStep(true).x, 20.0, 1e-12);
    p.PosterCols = 3;
    p.PosterRows = 2;
    const DPoint glued = p.PrintAreaSize(false);
    EXPECT_NEAR(glued.x, 2 * 20.0 + 20.0, 1e-12);
    EXPECT_NEAR(glued.y, 26.2126 + 27, 1e-9);
    p.PrintMode = 1;
    EXPECT_EQ(p.PrintAreaSize(true), DPoint(3 * 21, 2 * 27)); // whole sheets side by side
    // An empty page gives nothing, and a zero fit scale.
    p.PGR_x2 = p.PGR_x1;
    EXPECT_EQ(p.PageStep(false), DPoint(0, 0));
    p.MoveMode = tPrintParams::kFit;
    p.ImageWidth = p.ImageHeight = 4;
    EXPECT_EQ(p.EffectiveScale(), 0.0);
}

TEST(PrintParams, BlockScaleAndPositions)
{
    tPrintParams p;
    p.ArrHor = 2;
    p.ArrVer = 1;
    p.ArrSpace = 0.5;
    p.HasFrame = true;
    p.FrameSize = 0.2;
    const DPoint b = p.BlockSize(DPoint(4, 3));
    EXPECT_NEAR(b.x, 9.3, 1e-12);
    EXPECT_NEAR(b.y, 3.4, 1e-12);
    p.PrintMode = 1; // a poster prints one copy
    EXPECT_NEAR(p.BlockSize(DPoint(4, 3)).x, 4.4, 1e-12);

    tPrintParams q;
    q.Scale = 0.1;
    EXPECT_EQ(q.EffectiveScale(), double(0.1f));
    EXPECT_GT(q.EffectiveScale(), 0.1);
    // Fit: the smaller of the two ratios, two copies across with a gap.
    q.MoveMode = tPrintParams::kFit;
    q.ImageWidth = 10;
    q.ImageHeight = 5;
    q.ArrHor = 2;
    q.ArrSpace = 1;
    EXPECT_EQ(q.EffectiveScale(), double(float((21.0 - 1) / (2 * 10))));

    const DRect area(1, 1, 11, 9);
    const DPoint block(4, 2);
    struct Case
    {
        tPrintParams::moveMode mode;
        DPoint at;
    };
    const Case cases[] = {{tPrintParams::kTopLeft, {1, 1}},      {tPrintParams::kTopCentre, {4, 1}},
                          {tPrintParams::kTopRight, {7, 1}},     {tPrintParams::kMiddleLeft, {1, 4}},
                          {tPrintParams::kCentre, {4, 4}},       {tPrintParams::kFit, {4, 4}},
                          {tPrintParams::kMiddleRight, {7, 4}},  {tPrintParams::kBottomLeft, {1, 7}},
                          {tPrintParams::kBottomCentre, {4, 7}}, {tPrintParams::kBottomRight, {7, 7}}};
    tPrintParams r;
    for (const Case& c : cases) {
        r.MoveMode = c.mode;
        EXPECT_EQ(r.BlockPosition(area, block), c.at) << int(c.mode);
    }
    r.MoveMode = tPrintParams::kFree;
    r.Offset_x = 2.5;
    r.Offset_y = -1;
    EXPECT_EQ(r.BlockPosition(area, block), DPoint(2.5, -1));
    // A block wider than the area sticks out on the left at the right anchor.
    r.MoveMode = tPrintParams::kTopRight;
    EXPECT_LT(r.BlockPosition(area, DPoint(14, 2)).x, area.x1);
}

TEST(PrintParams, PosterGridSearch)
{
    struct Case
    {
        bool fit;
        uint32_t pages;
        double w, h;
        int cols, rows;
    };
    // 8 x 8 inch pages at 100 dpi, no glue, no frame.
    const Case cases[] = {
        {true, 4, 10, 10, 2, 2}, {true, 3, 20, 10, 2, 1},   {true, 6, 20, 10, 3, 2},  {true, 1, 20, 10, 1, 1},
        {false, 0, 8, 8, 1, 1},  {false, 0, 8.01, 8, 2, 1}, {false, 0, 20, 17, 3, 3},
    };
    for (const Case& c : cases) {
        tPrintParams p;
        p.PGR_x2 = p.PPR_x2 = 800;
        p.PGR_y2 = p.PPR_y2 = 800;
        p.PrintMode = 1;
        p.MoveMode = c.fit ? tPrintParams::kFit : tPrintParams::kCentre;
        p.PosterPages = c.pages;
        p.ImageWidth = c.w;
        p.ImageHeight = c.h;
        p.UpdatePosterGrid();
        EXPECT_EQ(p.PosterCols, c.cols) << c.pages << " " << c.w << "x" << c.h;
        EXPECT_EQ(p.PosterRows, c.rows) << c.pages << " " << c.w << "x" << c.h;
        if (!c.fit) {
            EXPECT_EQ(p.PosterPages, uint32_t(c.cols * c.rows));
        }
    }
}

TEST(PrintParams, PosterSheetGeometry)
{
    // Two sheets across: 10 x 10 inch sheets with a one-inch margin all
    // round (8 x 8 printable), glue 1 inch, a 14 x 6 inch image, frame 0.5.
    tPrintParams p;
    p.DPI = 100;
    p.PPR_x2 = p.PPR_y2 = 1000;
    p.PGR_x1 = p.PGR_y1 = 100;
    p.PGR_x2 = p.PGR_y2 = 900;
    p.OrigPageRect = IRect(100, 100, 900, 900);
    p.PrintMode = 1;
    p.HasGlue = true;
    p.GlueSize = 1.0;
    p.HasFrame = true;
    p.FrameSize = 0.5;
    p.PosterCols = 2;
    p.PosterRows = 1;
    const DPoint page = p.PageStep(false), step = p.PageStep(true);
    ASSERT_EQ(page, DPoint(8, 8));
    ASSERT_EQ(step, DPoint(8, 8)); // the glue fits in the one-inch right margin
    const DPoint image(14, 6), block(1, 1);
    const auto g0 = p.PosterPageGeometry(0, 0, page, step, image, block, true);
    EXPECT_EQ(g0.page, DRect(1, 1, 9, 9));
    EXPECT_EQ(g0.image, DRect(1.5, 1.5, 9, 7.5));
    EXPECT_EQ(g0.frame, DRect(1, 1, 9, 8));
    EXPECT_EQ(g0.cut, DRect(1, 1, 9, 8.5));
    // The second sheet starts one step further into the image, and on the
    // preview canvas it lies one paper width to the right.
    const auto g1 = p.PosterPageGeometry(1, 0, page, step, image, block, true);
    EXPECT_EQ(g1.image, DRect(1, 1.5, 7.5, 7.5));
    EXPECT_EQ(g1.frame, DRect(1, 1, 8, 8));
    const auto canvas = p.PosterPageGeometry(1, 0, page, step, image, block, false);
    EXPECT_EQ(canvas.page, DRect(11, 1, 19, 9));
    // The two image parts cover the image's 14 inches with the glue overlap
    // of the sheets' step: 7.5 + 6.5 = 14.
    EXPECT_NEAR(g0.image.Width() + g1.image.Width(), 14.0, 1e-12);
}

TEST(PrintParams, CutMarks)
{
    std::vector<DPoint> pts;
    const DRect area(0, 0, 100, 100);
    Zorpa::CutMarks::Build(pts, DRect(10, 10, 90, 90), area, DPoint(4, 4));
    ASSERT_EQ(pts.size(), 16u); // two segments at each of four corners
    EXPECT_EQ(pts[0], DPoint(10, 6));
    EXPECT_EQ(pts[1], DPoint(10, 0));
    EXPECT_EQ(pts[2], DPoint(6, 10));
    EXPECT_EQ(pts[3], DPoint(0, 10));
    EXPECT_EQ(pts[14], DPoint(94, 90));
    EXPECT_EQ(pts[15], DPoint(100, 90));
    // Touching the right edge: no right-hand marks; exactly the gap on the
    // left: the left-hand marks stay.
    Zorpa::CutMarks::Build(pts, DRect(4, 10, 100, 90), area, DPoint(4, 4));
    EXPECT_EQ(pts.size(), 8u);
    for (const DPoint& q : pts)
        EXPECT_LE(q.x, 4.0);
}

TEST(PrintParams, PageLabel)
{
    QImage image;
    EXPECT_FALSE(Zorpa::RenderPageLabel(image, 0, QStringLiteral(" (1; 1)"), DRect(), DPoint()));
    EXPECT_FALSE(Zorpa::RenderPageLabel(image, 20, QStringLiteral(" (1; 1)"), DRect(0, 0, 10, 10), DPoint(50, 50)));
    ASSERT_TRUE(Zorpa::RenderPageLabel(image, 12, QStringLiteral(" (2; 1)"), DRect(), DPoint()));
    EXPECT_LE(image.height(), 12);
    EXPECT_GT(image.width(), image.height());
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu); // white ground
    bool ink = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink = ink || qGray(image.pixel(x, y)) < 160;
    EXPECT_TRUE(ink);
}
