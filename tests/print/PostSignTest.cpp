// The signature renderer: where the sign box goes (the placement tables,
// written out here independently), that nothing outside the placed sign
// changes, text and picture signs on 8- and 16-bit results with and without
// alpha, opacity, the outline, the cache, refusals, and the colour text.
#include "print/sign/PostSign.h"

#include "datastorage/PlaneTransfer.h"
#include "print/SignParams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// An RGB(A) plane of one colour (8 or 16 bits per sample).
PixelPlane Uniform(int w, int h, int type, bool alpha, int grey, int alphaValue = 255)
{
    PixelPlane p(alpha ? kMaskRGB : kColorsRGB, type, QSize(w, h));
    // Grey and alpha arrive on the 0 to 255 scale and are widened for 16 bits. Since 65535 / 255
    // is exactly 257, grey 128 becomes 32896 with no rounding.
    const int full = type == kChannelU8 ? 255 : 65535;
    const int v = grey * full / 255, a = alphaValue * full / 255;
    if (type == kChannelU8) {
        // Four samples are always prepared. The fill format takes its channels from the plane's
        // own mask, so a plane without alpha has no use for the fourth.
        const uint8_t px[4] = {uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(a)};
        p.FillRect(p.Bounds(), px, PixelFormat(p.GetChannelMask(), type));
    } else {
        const uint16_t px[4] = {uint16_t(v), uint16_t(v), uint16_t(v), uint16_t(a)};
        p.FillRect(p.Bounds(), px, PixelFormat(p.GetChannelMask(), type));
    }
    return p;
}

// Every sample of every channel, channel by channel, as 16-bit values.
std::vector<uint16_t> Samples(const PixelPlane& p)
{
    const PixelFormat f(p.GetChannelMask(), kChannelU16);
    std::vector<uint16_t> v(size_t(p.Width()) * p.Height() * f.Count());
    // The row stride is given in bytes, width times pixel size, so rows follow each other without
    // padding. ChangedBox relies on that when it computes an index from x and y.
    getPlaneData(p, p.Bounds(), v.data(), unsigned(p.Width() * f.PixelSize()), f);
    return v;
}

// Bounding box of the pixels that differ between a and b.
Rect ChangedBox(const PixelPlane& a, const PixelPlane& b)
{
    // Both planes must have the same size and channels: the loops and the index come from a alone
    // and are used on the samples of b as well.
    const std::vector<uint16_t> va = Samples(a), vb = Samples(b);
    const int n = PixelFormat(a.GetChannelMask(), kChannelU16).Count();
    // The box starts empty and grows by one-pixel rectangles whose right and bottom edges are
    // exclusive. Identical planes therefore give an empty box, which callers test with IsEmpty().
    Rect box;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < n; ++c) {
                const size_t i = (size_t(y) * a.Width() + x) * n + c;
                if (va[i] != vb[i])
                    box.Unite(Rect(x, y, x + 1, y + 1));
            }
    return box;
}

// Reads one channel of one pixel as a 16-bit value, whatever the depth of the plane, so
// expectations can be written on a single scale. The id is a channel number and is shifted into a
// one-bit mask for the read.
uint16_t SampleAt(const PixelPlane& p, int id, int x, int y)
{
    uint16_t v = 0;
    PixelPlane one(p);
    getPlaneData(one, Rect(x, y, x + 1, y + 1), &v, 2, PixelFormat(1u << id, kChannelU16));
    return v;
}

// A picture sign: an opaque red square of side s inside a transparent border
// of b pixels, saved as PNG.
QString WritePicture(const QTemporaryDir& dir, int s, int b)
{
    // With s = 20 and b = 5 the image is 30 x 30 and the red covers 5 to 24 on both axes. The file
    // lives in the caller's temporary directory, which must outlast every render that loads it.
    QImage img(s + 2 * b, s + 2 * b, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = b; y < b + s; ++y)
        for (int x = b; x < b + s; ++x)
            img.setPixel(x, y, qRgba(255, 0, 0, 255));
    const QString path = dir.filePath("sign.png");
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(img.save(path));
    return path;
}

// Builds an enabled text sign for a two-digit placement code: side holds the tens (10 to 50, or 0
// for free placement) and pos the units. Fields not set here, such as opacity and outline, keep
// their SignParams defaults.
SignParams TextSign(int side, int pos)
{
    SignParams p;
    p.enabled = true;
    p.fontFamily = QStringLiteral("DejaVu Sans");
    p.text = QStringLiteral("Sample");
    p.fontSize = 16;
    p.placementA = side;
    p.placementB = pos;
    return p;
}

} // namespace

TEST(PostSignPlacement, TablesOfBothKinds)
{
    // Sign plane 60 x 30 on a 200 x 100 image, text margin m = 2 * 12 / 6 = 4:
    // text box 52 x 22, picture box the whole 60 x 30.
    const QSize sign(60, 30), image(200, 100);
    struct Case
    {
        int code;
        bool picture;
        int x, y, turn;
    };
    // Text boxes at the right edge start at 200 - 52 = 148, at the bottom at 100 - 22 = 78, and
    // centred at half of those. On sides 30 and 40 text is turned and its box becomes 22 x 52,
    // giving x = 178 on the right and y = 48 at the bottom. Pictures are never turned here, so
    // several codes share a corner: 12 and 42 both give (140, 0).
    const Case cases[] = {
        {11, false, 0, 0, 0},    {12, false, 148, 0, 0},  {13, false, 74, 0, 0},  {21, false, 0, 78, 0},
        {22, false, 148, 78, 0}, {23, false, 74, 78, 0},  {31, false, 0, 0, 2},   {32, false, 0, 48, 2},
        {33, false, 0, 24, 2},   {41, false, 178, 48, 1}, {42, false, 178, 0, 1}, {43, false, 178, 24, 1},
        {53, false, 74, 39, 0},  {11, true, 0, 0, 0},     {31, true, 0, 0, 0},    {12, true, 140, 0, 0},
        {42, true, 140, 0, 0},   {21, true, 0, 70, 0},    {32, true, 0, 70, 0},   {22, true, 140, 70, 0},
        {41, true, 140, 70, 0},  {33, true, 0, 35, 0},    {43, true, 140, 35, 0}, {53, true, 70, 35, 0},
    };
    for (const Case& c : cases) {
        SignParams p;
        p.fontSize = 12;
        p.useImage = c.picture;
        p.placementA = c.code / 10 * 10;
        p.placementB = c.code % 10;
        PostSign::Placement out;
        // Fatal on refusal, since the coordinates compared below mean something only after a
        // successful placement.
        ASSERT_TRUE(PostSign::PlaceSign(p, sign, image, out)) << c.code;
        EXPECT_EQ(out.x, c.x) << c.code << (c.picture ? " picture" : " text");
        EXPECT_EQ(out.y, c.y) << c.code << (c.picture ? " picture" : " text");
        EXPECT_EQ(out.turn, c.turn) << c.code << (c.picture ? " picture" : " text");
    }
    // Free placement: (100, -100) is the bottom-right corner, (0, 0) the middle;
    // a turned box is 22 wide and 52 tall.
    SignParams f;
    f.fontSize = 12;
    // Side 0 selects free placement, where the offsets decide instead of the tables. The vertical
    // offset points upwards: -100 puts the box at the bottom, y = 100 - 22 = 78.
    f.placementA = 0;
    PostSign::Placement out;
    f.offsetX = 100;
    f.offsetY = -100;
    ASSERT_TRUE(PostSign::PlaceSign(f, sign, image, out));
    EXPECT_EQ(out.x, 148);
    EXPECT_EQ(out.y, 78);
    f.offsetX = f.offsetY = 0;
    // With both offsets zero the turned box is centred: x = (200 - 22) / 2 = 89 and y = (100 - 52)
    // / 2 = 24.
    f.rotation = 1;
    ASSERT_TRUE(PostSign::PlaceSign(f, sign, image, out));
    EXPECT_EQ(out.x, 89);
    EXPECT_EQ(out.y, 24);
    EXPECT_EQ(out.turn, 1);
    // Codes and turns outside the tables are refused.
    for (int bad : {14, 54, 24}) {
        SignParams p;
        p.placementA = bad / 10 * 10;
        p.placementB = bad % 10;
        EXPECT_FALSE(PostSign::PlaceSign(p, sign, image, out)) << bad;
    }
    // The offsets are still the valid zeros from above, so the turn alone causes this refusal.
    f.rotation = 3;
    EXPECT_FALSE(PostSign::PlaceSign(f, sign, image, out));
}

TEST(PostSignRender, TextSignStaysInsideItsPlacedPlane)
{
    // Every corner and the centre, 8 and 16 bits, with and without alpha:
    // nothing outside the placed sign plane changes, something inside does.
    const int W = 300, H = 200;
    for (int type : {kChannelU8, kChannelU16})
        for (bool alpha : {false, true})
            for (int code : {11, 12, 21, 22, 53, 31, 42}) {
                SCOPED_TRACE(testing::Message() << "type " << type << " alpha " << alpha << " code " << code);
                // With alpha the background starts at 200 of 255, which leaves room for the sign
                // to raise it. The untouched copy is kept because Render below reads from and
                // writes to the same plane.
                const PixelPlane before = Uniform(W, H, type, alpha, 128, alpha ? 200 : 255);
                PixelPlane plane(before);
                const SignParams p = TextSign(code / 10 * 10, code % 10);
                PostSign sign;
                ASSERT_TRUE(sign.Render(p, plane.Bounds(), plane, plane, nullptr));
                // This is the size of the sign before any turn, with the text margin included.
                // PlaceSign expects it in that form and takes the margin off itself.
                const QSize s = sign.SignPlane().Size();
                PostSign::Placement at;
                ASSERT_TRUE(PostSign::PlaceSign(p, s, plane.Size(), at));
                const int m = PostSign::SignMargin(p);
                const bool turned = at.turn != 0;
                // PlaceSign returns the corner of the text box without its margin, so the whole
                // plane begins m pixels further left and up. A turn swaps width and height. The
                // result may reach past the image edge: in the table test code 12 gives x = 148
                // with m = 4, so the plane spans 144 to 204 on an image 200 wide.
                const Rect placed(at.x - m, at.y - m, at.x - m + (turned ? s.height() : s.width()),
                                  at.y - m + (turned ? s.width() : s.height()));
                const Rect changed = ChangedBox(before, plane);
                ASSERT_FALSE(changed.IsEmpty());
                EXPECT_TRUE(placed.Contains(changed))
                    << changed.x1 << "," << changed.y1 << " " << changed.x2 << "," << changed.y2;
                // A turned sign is taller than wide.
                EXPECT_EQ(turned, changed.Height() > changed.Width());
                if (alpha) {
                    // The alphas are united: under the sign alpha only grows.
                    uint16_t most = 0;
                    for (int y = changed.y1; y < changed.y2; ++y)
                        for (int x = changed.x1; x < changed.x2; ++x)
                            most = std::max(most, SampleAt(plane, kChannelAlpha, x, y));
                    // The background is uniform, so its pixel (0, 0) stands for the alpha
                    // everywhere before the render.
                    EXPECT_GT(most, SampleAt(before, kChannelAlpha, 0, 0));
                }
            }
}

TEST(PostSignRender, PictureSignIsNotInsetAndBlendsWithItsOpacity)
{
    QTemporaryDir dir;
    const QString path = WritePicture(dir, 20, 5); // 30 x 30 plane, red 20 x 20 in the middle
    const int W = 120, H = 90;
    struct Case
    {
        int code;
        int x, y; // expected top-left of the picture plane
    };
    // The far corner is 120 - 30 = 90 and 90 - 30 = 60, and the centre is half of that. Codes 22
    // and 41 name the same corner for a picture.
    for (const Case& c : {Case{11, 0, 0}, Case{22, 90, 60}, Case{53, 45, 30}, Case{41, 90, 60}}) {
        for (int type : {kChannelU8, kChannelU16}) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << " type " << type);
            const PixelPlane before = Uniform(W, H, type, false, 100);
            PixelPlane plane(before);
            SignParams p = TextSign(c.code / 10 * 10, c.code % 10);
            p.useImage = true;
            p.imageFile = path;
            p.fontSize = 60; // a large text margin must not move a picture
            PostSign sign;
            ASSERT_TRUE(sign.Render(p, plane.Bounds(), plane, plane, nullptr));
            // Exactly the red square changed: the transparent border draws nothing.
            EXPECT_EQ(ChangedBox(before, plane), Rect(c.x + 5, c.y + 5, c.x + 25, c.y + 25));
            const int full = type == kChannelU8 ? 255 : 65535;
            // Converts a sample of the tested depth to the 16-bit scale and doubles as the
            // tolerance: one 8-bit step is 257, one 16-bit step is 1.
            const double scale = 65535.0 / full;
            EXPECT_NEAR(SampleAt(plane, kChannelRed, c.x + 15, c.y + 15), full * scale, scale);
            EXPECT_NEAR(SampleAt(plane, kChannelGreen, c.x + 15, c.y + 15), 0, scale);

            // Half opacity: half way from the background to red.
            p.opacity = 50;
            // Starts again from the untouched background, because blending over the first result
            // would mix red into red. The point (15, 15) checked below is the middle of the 30 x
            // 30 picture, well inside the square.
            PixelPlane half(before);
            ASSERT_TRUE(sign.Render(p, half.Bounds(), half, half, nullptr));
            // Grey 100 is 25700 on the 16-bit scale, so at half opacity red should be near 45618
            // and green near 12850. The tolerance of 300 is a little more than one 8-bit step.
            const double bg = 100.0 / 255 * 65535;
            EXPECT_NEAR(SampleAt(half, kChannelRed, c.x + 15, c.y + 15), (bg + 65535) / 2, 300);
            EXPECT_NEAR(SampleAt(half, kChannelGreen, c.x + 15, c.y + 15), bg / 2, 300);
        }
    }
}

TEST(PostSignRender, OpacityZeroDrawsNothingAndOffCopies)
{
    const PixelPlane before = Uniform(100, 80, kChannelU8, false, 90);
    PostSign sign;
    SignParams p = TextSign(20, 2);
    p.opacity = 0;
    PixelPlane plane(before);
    // Zero opacity counts as success, not as a refusal: Render returns true and the plane stays as
    // it was.
    ASSERT_TRUE(sign.Render(p, plane.Bounds(), plane, plane, nullptr));
    EXPECT_TRUE(ChangedBox(before, plane).IsEmpty());
    // Off, into another plane: the rectangle is copied.
    p.enabled = false;
    // The destination has a different grey from the source, so each copied pixel shows up as a
    // change. It is as large as the image, and the copy lands at the same coordinates it was read
    // from.
    PixelPlane other = Uniform(100, 80, kChannelU8, false, 10);
    ASSERT_TRUE(sign.Render(p, Rect(10, 10, 30, 20), before, other, nullptr));
    EXPECT_EQ(ChangedBox(Uniform(100, 80, kChannelU8, false, 10), other), Rect(10, 10, 30, 20));
}

TEST(PostSignRender, OutlineWidensTheSign)
{
    const PixelPlane before = Uniform(300, 150, kChannelU8, false, 128);
    // Code 53 centres the sign, which leaves space for the outline to grow on all sides. Two
    // renderers are used so that neither result can come from the other's cache.
    SignParams p = TextSign(50, 3);
    p.outline = false;
    PixelPlane plain(before), outlined(before);
    PostSign a, b;
    ASSERT_TRUE(a.Render(p, plain.Bounds(), plain, plain, nullptr));
    p.outline = true;
    p.outlineWidth = 10;
    p.outlineColor = QColor(255, 255, 255);
    ASSERT_TRUE(b.Render(p, outlined.Bounds(), outlined, outlined, nullptr));
    const Rect r1 = ChangedBox(before, plain), r2 = ChangedBox(before, outlined);
    EXPECT_TRUE(r2.Contains(r1));
    EXPECT_GT(r2.Width(), r1.Width() + 4);
    EXPECT_GT(r2.Height(), r1.Height() + 4);
    // The outline is white and the text black: only the outlined sign has
    // pixels brighter than the background.
    auto brighter = [](const PixelPlane& p, const Rect& r) {
        // Counts pixels whose red exceeds 128 * 257 = 32896, the background grey on the 16-bit
        // scale. Black text blended over that grey can only darken it.
        int n = 0;
        for (int y = r.y1; y < r.y2; ++y)
            for (int x = r.x1; x < r.x2; ++x)
                n += SampleAt(p, kChannelRed, x, y) > 128 * 257 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(brighter(plain, r1), 0);
    EXPECT_GT(brighter(outlined, r2), 50);
}

TEST(PostSignRender, CacheRemakesOnlyForItsGroups)
{
    PixelPlane rgba = Uniform(200, 100, kChannelU8, true, 60, 200);
    PostSign sign;
    SignParams p = TextSign(20, 2);
    ASSERT_TRUE(sign.Render(p, rgba.Bounds(), rgba, rgba, nullptr));
    EXPECT_EQ(sign.SignsMade(), 1);
    EXPECT_EQ(sign.Conversions(), 1);
    // Opacity and placement affect only how the finished sign is blended in, so changing them must
    // leave both counters at 1. The font size changed further down alters the sign itself and
    // forces a new one. The signs pile up on the same plane, which does no harm as only the
    // counters are checked.
    p.opacity = 40;
    p.placementA = 10;
    ASSERT_TRUE(sign.Render(p, rgba.Bounds(), rgba, rgba, nullptr));
    EXPECT_EQ(sign.SignsMade(), 1);
    EXPECT_EQ(sign.Conversions(), 1); // a destination with alpha reuses the converted sign
    p.fontSize = 20;
    ASSERT_TRUE(sign.Render(p, rgba.Bounds(), rgba, rgba, nullptr));
    EXPECT_EQ(sign.SignsMade(), 2);
}

TEST(PostSignRender, RefusalsLeaveTheImageAlone)
{
    QTemporaryDir dir;
    // The name ends like a picture but the content is plain text, so the extension alone must not
    // be enough for acceptance.
    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const PixelPlane before = Uniform(100, 80, kChannelU8, false, 90);
    struct Case
    {
        const char* name;
        SignParams p;
    };
    std::vector<Case> cases;
    SignParams bad = TextSign(10, 4);
    cases.push_back({"code 14", bad});
    // Side 0 is free placement, so the unsupported turn is what gets refused here and not a
    // placement code.
    bad = TextSign(0, 0);
    bad.rotation = 3;
    cases.push_back({"turn 3", bad});
    bad = TextSign(20, 2);
    bad.useImage = true;
    bad.imageFile = dir.filePath("notes.png");
    cases.push_back({"not a picture", bad});
    // From here on bad keeps useImage from the case before and only the file changes. Each
    // push_back stores its own copy.
    bad.imageFile = dir.path();
    cases.push_back({"a folder", bad});
    bad.imageFile = QStringLiteral("osfile:///dev/zero");
    cases.push_back({"a device", bad});
    bad.imageFile = QStringLiteral("zipframe://1-Classic/a.png");
    cases.push_back({"no archive", bad});
    for (const Case& c : cases) {
        PixelPlane plane(before);
        // A new renderer for each case, so no sign cached by an earlier one can take part.
        PostSign sign;
        EXPECT_FALSE(sign.Render(c.p, plane.Bounds(), plane, plane, nullptr)) << c.name;
        EXPECT_TRUE(ChangedBox(before, plane).IsEmpty()) << c.name;
    }
    // A uniform double alpha cannot be blended.
    PixelPlane doubles(kMaskRGB, -4, QSize(40, 30));
    PostSign sign;
    EXPECT_FALSE(sign.Render(TextSign(20, 2), doubles.Bounds(), doubles, doubles, nullptr));
}

TEST(PostSignRender, DestinationOfTheRectangleAloneMatchesTheWholeImage)
{
    const PixelPlane src = Uniform(240, 160, kChannelU8, false, 140);
    const SignParams p = TextSign(20, 2);
    PixelPlane whole(src);
    PostSign a, b;
    ASSERT_TRUE(a.Render(p, whole.Bounds(), whole, whole, nullptr));
    // The rectangle is the lower right part of the image, where code 22 puts the sign. The sign
    // must still be placed by the size of the whole source, not by that of the rectangle.
    const Rect r(120, 100, 240, 160);
    // This destination is only as large as the rectangle, 120 x 60, so its pixel (0, 0) stands for
    // image pixel (120, 100).
    PixelPlane part(src.GetPixelFormat(), QSize(r.Width(), r.Height()));
    ASSERT_TRUE(b.Render(p, r, src, part, nullptr));
    PixelPlane expected(src.GetPixelFormat(), part.Size());
    // Cuts the same rectangle out of the full render and moves it to the origin, so both planes
    // have equal size and can be compared directly.
    expected.CopyRect(whole, kAllChannelsMask, r, QPoint(0, 0));
    EXPECT_TRUE(ChangedBox(expected, part).IsEmpty());
}

TEST(SignColourText, ParseAndWrite)
{
    struct Case
    {
        const char* text;
        QColor colour;
    };
    // Text with too few numbers, no closing bracket or an unknown model gives transparent black,
    // which QColor's comparison tells apart from opaque black. Within well-formed text single
    // numbers are repaired: 300 is clamped to 255 and x reads as 0. The prefix may be in lower
    // case, and a fourth number is the alpha.
    const Case cases[] = {
        {"RGB(10/20/30)", QColor(10, 20, 30)}, {"rgb(10/20/30/40)", QColor(10, 20, 30, 40)},
        {"RGB(1/2)", QColor(0, 0, 0, 0)},      {"RGB(1/2/3", QColor(0, 0, 0, 0)},
        {"RGB(300/0/0)", QColor(255, 0, 0)},   {"RGB(x/5/6)", QColor(0, 5, 6)},
        {"HSV(1/2/3)", QColor(0, 0, 0, 0)},    {"", QColor(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignColourFromText(QString::fromLatin1(c.text)), c.colour) << c.text;
    // Lab goes through a colour conversion, so the red of white is only required to come close to
    // 255. Without a fourth number the colour is opaque.
    const QColor white = SignColourFromText(QStringLiteral("Lab(100/0/0)"));
    EXPECT_EQ(white.alpha(), 255);
    EXPECT_GE(white.red(), 250);
    // An opaque colour is written without its alpha, any other with it as the fourth number. Both
    // strings are forms the parser accepts above.
    EXPECT_EQ(SignColourText(QColor(10, 20, 30)), QStringLiteral("RGB(10/20/30)"));
    EXPECT_EQ(SignColourText(QColor(10, 20, 30, 40)), QStringLiteral("RGB(10/20/30/40)"));
}
