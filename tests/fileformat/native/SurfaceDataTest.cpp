// Relief surfaces against a double-precision reference written separately in
// Python/numpy from the same formulas (fill, gradient with its noise
// generator, bump normals, overlay height normals, YCbCr lighting and the
// integer blend). Surfaces of 70 x 67 pixels cross the 64-pixel tile borders
// in both directions.
#include "fileformat/native/SurfaceData.h"

#include "common/TestPaths.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PlaneTransfer.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;
using DataStorage::DataChannel;
using DataStorage::PixelFormat;
using DataStorage::PixelPlane;

namespace {

// That is one full tile plus 6 columns and 3 rows, so a surface consists of four tiles: 64 x 64, 6
// x 64, 64 x 3 and 6 x 3.
constexpr int W = 70, H = 67;

// The script takes the path of a JSON spec as its one argument, reads the raw inputs named there
// and writes W * H * 4 RGBA bytes to the path under "out". It walks the pixels tile by tile, and
// by rows inside a tile, because the noise state starts at 0 and is carried from pixel to pixel. A
// plain row loop would hand out other noise values from column 64 of the first row on.
const char* kReference = R"PY(
import json, sys
import numpy as np
spec = json.load(open(sys.argv[1]))
W, H = spec["w"], spec["h"]
flags, fill_opacity, k_grad = spec["flags"], spec["fillOpacity"], spec["gradient"]
scale, depth = spec["bumpScale"], spec["bumpDepth"]
colA, colB = spec["colorA"], spec["colorB"]
bw, bh = spec["bw"], spec["bh"]
bump = np.fromfile(spec["bump"], dtype=np.uint8).reshape(bh, bw).astype(np.int64) if bw else None
have_overlay = spec["overlay"] != ""
if have_overlay:
    ov = np.fromfile(spec["overlay"], dtype=np.uint8).reshape(H, W, 4).astype(np.int64)
    hf = np.fromfile(spec["heights"], dtype=np.float32).reshape(H, W).astype(np.float64)
else:
    ov = np.zeros((H, W, 4), dtype=np.int64)
    hf = np.zeros((H, W))

phi, theta = 0.9250245, 4.1887903
L = np.array([np.sin(phi) * np.cos(theta), np.sin(phi) * np.sin(theta), np.cos(phi)])

def rnd(v):  # halves away from zero
    return int(np.sign(v) * np.floor(abs(v) + 0.5))

def norm(v):
    l2 = float(v @ v)
    return np.array([0.0, 0.0, 1.0]) if l2 < 1e-5 else v / np.sqrt(l2)

def shade(n, c):
    r, g, b = (x / 255.0 for x in c)
    e = max(0.0, float(L @ n)); s = max(0.0, 2 * e * n[2] - L[2])
    y = 0.299 * r + 0.587 * g + 0.114 * b
    cb = -0.16874 * r - 0.33126 * g + 0.5 * b
    cr = 0.5 * r - 0.41869 * g - 0.08131 * b
    y += (e - 0.602) * 0.5
    if s > 0: y += s ** 32 * min(1 - y, 0.8 * y)
    out = [y + 1.402 * cr, y - 0.34414 * cb - 0.71414 * cr, y + 1.772 * cb]
    return [rnd(min(1.0, max(0.0, v)) * 255) for v in out]

overlay_visible = have_overlay and ov[:, :, 3].any()
bump_present = bw > 0
out = np.zeros((H, W, 4), dtype=np.int64)
if not overlay_visible and (flags == 0 or (flags & 2 and abs(fill_opacity) <= 1e-6) or (flags & 1 and not bump_present)):
    out.astype(np.uint8).tofile(spec["out"]); sys.exit(0)

filled = bool(flags & 2) and fill_opacity > 0
alpha = min(255, max(0, rnd(fill_opacity * 255))) if filled else 0
if filled and k_grad not in (1.0, -1.0):
    d = max(k_grad, 0.0); e = k_grad + 1 if k_grad < 0 else 1.0
    x0, x1 = rnd((W - 2) * d), rnd((W - 1) * e); y0, y1 = rnd((H - 2) * d), rnd((H - 1) * e)
    if x0 >= x1: x0 = x1 - 1
    if y0 >= y1: y0 = y1 - 1
state = 0
def noise():
    global state
    state = (state * 1103515245 + 12345) & 0xffffffff
    return (state >> 16) & 0x7fff

bump_used = bool(flags & 1) and bump_present
relief = bump_used and depth > 0
shade_overlay = have_overlay
def texel(u, v): return bump[v % bh, u % bw]
def uo(x): return rnd(x / scale)
def h(x, y, c): return c if (x < 0 or y < 0 or x >= W or y >= H) else hf[y, x]

order = [(x, y) for ty in range(0, H, 64) for tx in range(0, W, 64)
         for y in range(ty, min(H, ty + 64)) for x in range(tx, min(W, tx + 64))]
for x, y in order:
    p = [0, 0, 0, 0]
    if filled:
        if k_grad == 1.0: p = colA + [alpha]
        elif k_grad == -1.0: p = colB + [alpha]
        else:
            t = min(1.0, max(0.0, ((y - y0) / (y1 - y0) + (x - x0) / (x1 - x0)) / 2))
            n = (noise() % 11 - 5) / 5 * 0.4
            p = [min(255, max(0, rnd(colA[c] * (1 - t) + colB[c] * t + n))) for c in range(3)] + [alpha]
    if bump_used or shade_overlay:
        ad, ap = p[3], int(ov[y, x, 3])
        nb = np.array([0.0, 0.0, 1.0])
        skip = False
        if relief and (ad or ap):
            dx = texel(uo(x - 1), uo(y)) - texel(uo(x + 1), uo(y))
            dy = texel(uo(x), uo(y - 1)) - texel(uo(x), uo(y + 1))
            nb = norm(np.array([float(dx), float(dy), 255.0 / depth]))
        elif not bump_used and ap == 0:
            skip = True
        if not skip:
            cp = [0, 0, 0]
            if ap:
                c = hf[y, x]
                np_ = norm(np.array([h(x - 1, y, c) - h(x + 1, y, c), h(x, y - 1, c) - h(x, y + 1, c), 1.0]))
                nn = norm(np_ + nb - np.array([0.0, 0.0, 1.0])) if relief else np_
                cp = shade(nn, [int(v) for v in ov[y, x, :3]])
            if ad == 0 or ap == 255:
                p = cp + [ap]
            else:
                cd = shade(nb, p[:3]) if bump_used else p[:3]
                A = ad + ap - ad * ap // 255; w = ad * (255 - ap)
                p = [min(255, (cp[c] * ap + cd[c] * w // 255) // A) for c in range(3)] + [A]
    out[y, x] = p
out.astype(np.uint8).tofile(spec["out"])
)PY";

// One parameter set. The test copies it both into a SurfaceData and into the script's spec, so the
// two sides must agree on what each field means.
struct Case
{
    const char* label;
    // Bit 1 turns the bump on and bit 2 the fill; 3 has both.
    uint32_t flags;
    // Becomes the fill's alpha as opacity * 255 with halves rounded away from zero: 0.5 gives
    // 127.5 and so 128.
    float fillOpacity;
    // 1 is plain colour A and -1 plain colour B, both without noise. Other values place a ramp: at
    // 0.5 it runs over x from round(68 * 0.5) = 34 to 69 and over y from round(32.5) = 33 to 66,
    // and the mean of the two fractions, clamped to 0..1, mixes A into B.
    float gradient;
    // Pixels per texel. The texel is round(x / scale) modulo the texture size, so at scale 2 the
    // pixels 1 and 2 both read texel 1 and pixel 3 reads texel 2.
    float bumpScale;
    // The bump normal has z = 255 / depth before it is normalised, 6.375 for a depth of 40, so a
    // greater depth tilts it further. At 0 there is no relief, yet the fill is still lit with the
    // upright normal.
    float bumpDepth;
    int bw, bh;  // 0: no bump texture
    int overlay; // 0 none, 1 varying alpha with a height field, 2 opaque and flat, 3 all transparent
};

// Takes 8-bit levels and stores them as fractions of 255. The script gets the same levels as
// integers, so the colours here and in the spec have to be changed together.
DataStorage::ColorExchange Rgb(int r, int g, int b)
{
    DataStorage::ColorExchange c;
    c.model = 2;
    c.values[0] = r / 255.0f;
    c.values[1] = g / 255.0f;
    c.values[2] = b / 255.0f;
    c.values[3] = 1.0f;
    return c;
}

// Samples lie in memory as R, G, B, A. In the formats of these tests the second number of a pair
// goes with the sample type of the buffer: -1 with uint8_t, -2 with uint16_t and -3 with float.
// Each list of pairs ends with {-1, 0}.
const PixelFormat& Rgba8()
{
    static const PixelFormat::Pair p[] = {{2, -1}, {3, -1}, {4, -1}, {13, -1}, {-1, 0}};
    static const PixelFormat f(p);
    return f;
}

// The ASSERT macros return from the function they stand in, which is why this helper is void. The
// file is closed when f leaves scope, so the script, started later, finds all the bytes.
void WriteFile(const QString& path, const void* data, size_t size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(static_cast<const char*>(data), qint64(size)), qint64(size));
}

} // namespace

// Each case is rendered twice from the same bytes, once by SurfaceData::Render and once by the
// script in a process of its own, and the two RGBA buffers are compared sample by sample.
TEST(SurfaceRender, MatchesTheDoublePrecisionReference)
{
    // The first three rows and the last one take the script's early exit and expect zeros in all
    // four channels. The others each reach a different mix of fill, ramp, bump and overlay.
    const Case cases[] = {
        {"transparent fill", 2, 0.0f, 1.0f, 1, 0, 0, 0, 0},
        {"nothing on", 0, 1.0f, 1.0f, 1, 0, 0, 0, 0},
        {"bump on without texture", 1, 1.0f, 1.0f, 1, 0, 0, 0, 0},
        {"colour A", 2, 1.0f, 1.0f, 1, 0, 0, 0, 0},
        {"colour B, translucent", 2, 0.5f, -1.0f, 1, 0, 0, 0, 0},
        {"gradient 0.5", 2, 1.0f, 0.5f, 1, 0, 0, 0, 0},
        {"gradient -0.3", 2, 0.7f, -0.3f, 1, 0, 0, 0, 0},
        {"bump over fill", 3, 0.8f, 1.0f, 2.0f, 40.0f, 5, 3, 0},
        {"bump with fractional scale", 3, 1.0f, 0.2f, 1.5f, 12.0f, 7, 4, 0},
        {"bump without depth", 3, 1.0f, 1.0f, 2.0f, 0.0f, 5, 3, 0},
        {"overlay over bump and gradient", 3, 0.9f, 0.5f, 3.0f, 30.0f, 6, 5, 1},
        {"overlay over fill", 2, 1.0f, 1.0f, 1, 0, 0, 0, 1},
        {"overlay alone", 0, 1.0f, 1.0f, 1, 0, 0, 0, 1},
        {"flat opaque overlay alone", 0, 1.0f, 1.0f, 1, 0, 0, 0, 2},
        {"transparent overlay, empty fill", 2, 0.0f, 1.0f, 1, 0, 0, 0, 3},
    };
    // All cases share this folder and overwrite the same raw files in it, so they have to run one
    // after the other.
    QTemporaryDir dir;
    const QString script = dir.filePath("ref.py");
    WriteFile(script, kReference, std::strlen(kReference));
    DataStorage::tBufferMgr<PixelPlane> pool; // shared by all renders, as a reader keeps it

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SurfaceData s;
        s.flags = c.flags;
        s.fillOpacity = c.fillOpacity;
        s.gradientPosition = c.gradient;
        s.bumpScale = c.bumpScale;
        s.bumpDepth = c.bumpDepth;
        s.fillColorA = Rgb(200, 40, 90);
        s.fillColorB = Rgb(10, 220, 160);
        // Empty when the case has no bump. The formula gives 31, 128, 225, 66 and so on, so
        // neighbouring texels differ and the normals really tilt.
        std::vector<uint8_t> bump(size_t(c.bw * c.bh));
        for (size_t i = 0; i < bump.size(); ++i)
            bump[i] = uint8_t((i * 97 + 31) % 256);
        if (c.bw > 0) {
            s.bumpTexture = DataChannel(QSize(c.bw, c.bh), -1);
            PixelPlane bp(s.bumpTexture, 1);
            const PixelFormat::Pair one[] = {{1, -1}, {-1, 0}};
            DataStorage::setPlaneData(bp, PixelPlane::Rect{0, 0, c.bw, c.bh}, bump.data(), unsigned(c.bw),
                                      PixelFormat(one));
            // The texture is taken from the plane after the write, so it is the channel that
            // received the bytes.
            s.bumpTexture = *bp.GetChannel(1);
        }
        // Both buffers exist at full size even without an overlay, because their raw files are
        // written for every case.
        std::vector<uint8_t> overlay(size_t(W * H * 4));
        std::vector<float> heights(size_t(W * H));
        if (c.overlay) {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    uint8_t* p = &overlay[size_t((y * W + x) * 4)];
                    // None of these wrap: x * 3 ends at 207, y * 3 at 198, and the blue level
                    // stays between 62 and 197.
                    p[0] = uint8_t(x * 3), p[1] = uint8_t(y * 3), p[2] = uint8_t(128 + x - y);
                    // The alpha changes every 5 columns and every 7 rows: at x = 12, y = 15 the
                    // index is (2 + 2) % 6 = 4, so 255. The list holds 0, where the overlay leaves
                    // the pixel alone, 255, where it replaces the fill, and values between, which
                    // blend. Over a fill alpha of 204, an overlay alpha of 128 gives 204 + 128 -
                    // 102 = 230.
                    const int a[] = {0, 255, 128, 40, 255, 200};
                    p[3] = c.overlay == 2 ? 255 : c.overlay == 3 ? 0 : uint8_t(a[(x / 5 + y / 7) % 6]);
                    // The waves tilt the overlay's normals in both directions. A constant height
                    // leaves them upright, at the border too, since a neighbour outside the
                    // surface counts as having the centre's height.
                    heights[size_t(y * W + x)] =
                        c.overlay == 1 ? float(10.0 * std::sin(x * 0.3) * std::cos(y * 0.2)) : 2.5f;
                }
            s.overlay = PixelPlane(Rgba8(), QSize(W, H));
            DataStorage::setPlaneData(s.overlay, s.overlay.Bounds(), overlay.data(), unsigned(W * 4), Rgba8());
            PixelPlane hp(DataStorage::kColorsGray, -3, QSize(W, H));
            const PixelFormat::Pair f[] = {{1, -3}, {-1, 0}};
            DataStorage::setPlaneData(hp, hp.Bounds(), heights.data(), unsigned(W * 4), PixelFormat(f));
            s.overlayHeight = *hp.GetChannel(1);
        }

        // The target starts with garbage: every pixel must be written.
        PixelPlane target(Rgba8(), QSize(W, H));
        const uint8_t junk[4] = {1, 2, 3, 4};
        target.FillRect(target.Bounds(), junk, Rgba8());
        s.Render(target, pool);
        std::vector<uint8_t> got(size_t(W * H * 4));
        DataStorage::getPlaneData(target, target.Bounds(), got.data(), unsigned(W * 4), Rgba8());

        QJsonObject spec;
        spec["w"] = W;
        spec["h"] = H;
        spec["flags"] = int(c.flags);
        // The float is widened, not typed again as a decimal, so the script works with the value
        // the renderer got: 0.7f arrives as about 0.69999999.
        spec["fillOpacity"] = double(c.fillOpacity);
        spec["gradient"] = double(c.gradient);
        spec["bumpScale"] = double(c.bumpScale);
        spec["bumpDepth"] = double(c.bumpDepth);
        spec["colorA"] = QJsonArray{200, 40, 90};
        spec["colorB"] = QJsonArray{10, 220, 160};
        spec["bw"] = c.bw;
        spec["bh"] = c.bh;
        spec["bump"] = dir.filePath("bump.raw");
        // Without an overlay no path goes into the spec, and the script then works with zeros. The
        // raw file is written all the same but not read.
        spec["overlay"] = c.overlay ? dir.filePath("overlay.raw") : QString();
        spec["heights"] = dir.filePath("heights.raw");
        spec["out"] = dir.filePath("out.raw");
        WriteFile(dir.filePath("bump.raw"), bump.data(), bump.size());
        WriteFile(dir.filePath("overlay.raw"), overlay.data(), overlay.size());
        WriteFile(dir.filePath("heights.raw"), heights.data(), heights.size() * sizeof(float));
        const QByteArray json = QJsonDocument(spec).toJson();
        WriteFile(dir.filePath("spec.json"), json.constData(), size_t(json.size()));
        QProcess py;
        py.start("/usr/bin/python3", {script, dir.filePath("spec.json")});
        // In milliseconds, so five minutes for each case. The exit code means something only once
        // the process has finished.
        ASSERT_TRUE(py.waitForFinished(300000));
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().constData();
        QFile outFile(dir.filePath("out.raw"));
        ASSERT_TRUE(outFile.open(QIODevice::ReadOnly));
        const QByteArray want = outFile.readAll();
        // 70 * 67 * 4 = 18760 bytes. A short output must stop here, because the loop below indexes
        // want by the size of got.
        ASSERT_EQ(want.size(), int(got.size()));

        // The renderer lights in single precision: a level at most apart.
        int worst = 0, differing = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            // QByteArray holds plain char, which may be signed: without the cast to uint8_t a
            // level of 200 could read as -56.
            const int d = std::abs(int(got[i]) - int(uint8_t(want[int(i)])));
            worst = std::max(worst, d);
            differing += d != 0;
        }
        EXPECT_LE(worst, 1) << differing << " samples differ";
        // At most one sample in a hundred may differ, here 187 of 18760, so a small but systematic
        // shift fails even though it stays within one level.
        EXPECT_LE(differing, int(got.size()) / 100) << "worst " << worst;
    }
}

TEST(SurfaceRender, ShadeColorOfAFlatSurfaceBarelyMoves)
{
    // With N = (0, 0, 1): e = L.z = 0.60182 moves Y by about -0.00009 and the
    // highlight adds about 9e-8 of the headroom.
    const SurfaceVector& l = SurfaceLight();
    // The direction follows from the script's angles: sin(phi) = 0.7986 times cos(theta) = -0.5
    // gives x = -0.3993, and cos(phi) gives z.
    EXPECT_NEAR(l.x, -0.3993, 1e-4);
    EXPECT_NEAR(l.y, -0.6916, 1e-4);
    EXPECT_NEAR(l.z, 0.6018, 1e-4);
    // The light must have length 1, otherwise its dot product with a normal would not be the
    // cosine the lighting formula takes it for.
    EXPECT_NEAR(l.x * l.x + l.y * l.y + l.z * l.z, 1.0, 1e-6);
    for (float v : {0.1f, 0.5f, 0.9f}) {
        // ShadeColor changes the three values in place. They differ from each other, as 0.1, 0.05
        // and 0.9 do, so the way to YCbCr and back is covered and not just the brightness.
        float r = v, g = v * 0.5f, b = 1.0f - v;
        ShadeColor(l, SurfaceVector{0, 0, 1}, r, g, b);
        EXPECT_NEAR(r, v, 3e-4);
        EXPECT_NEAR(g, v * 0.5f, 3e-4);
        EXPECT_NEAR(b, 1.0f - v, 3e-4);
    }
    // Facing the light brightens, facing away darkens.
    float r1 = 0.5f, g1 = 0.5f, b1 = 0.5f, r2 = 0.5f, g2 = 0.5f, b2 = 0.5f;
    // Here the cosine is 1 and Y rises by (1 - 0.602) * 0.5 = 0.199, which takes the grey from 0.5
    // to about 0.7.
    ShadeColor(l, l, r1, g1, b1);
    // The mirrored normal has the cosine 0.362 - 0.638 = -0.276, which is clamped to 0, so Y falls
    // by 0.301 to about 0.2 and there is no highlight.
    ShadeColor(l, SurfaceVector{-l.x, -l.y, l.z}, r2, g2, b2);
    EXPECT_GT(r1, 0.6f);
    EXPECT_LT(r2, 0.4f);
}

// Compares each pixel with the one a texture period to its right and the one a period below. This
// needs a fill of one colour, since a ramp or its noise would make such pixels differ.
TEST(SurfaceRender, BumpTextureRepeats)
{
    SurfaceData s;
    s.flags = 3;
    s.fillOpacity = 1.0f;
    s.fillColorA = Rgb(120, 130, 140);
    s.bumpScale = 2.0f;
    s.bumpDepth = 50.0f;
    const int bw = 4, bh = 3;
    PixelPlane bp(DataStorage::kColorsGray, -1, QSize(bw, bh));
    const uint8_t bytes[bw * bh] = {0, 200, 30, 90, 255, 10, 60, 180, 20, 240, 100, 5};
    const PixelFormat::Pair one[] = {{1, -1}, {-1, 0}};
    DataStorage::setPlaneData(bp, bp.Bounds(), bytes, bw, PixelFormat(one));
    s.bumpTexture = *bp.GetChannel(1);
    PixelPlane target(Rgba8(), QSize(W, H));
    DataStorage::tBufferMgr<PixelPlane> pool;
    s.Render(target, pool);
    std::vector<uint8_t> px(size_t(W * H * 4));
    DataStorage::getPlaneData(target, target.Bounds(), px.data(), unsigned(W * 4), Rgba8());
    // 4 texels * 2 = 8 columns and 3 texels * 2 = 6 rows. Moving x by 8 moves round(x / 2) by 4,
    // which is the same texel again modulo 4.
    const int px_ = bw * 2, py_ = bh * 2; // period in pixels
    int compared = 0;
    // Row 0 and column 0 stay out because halves round away from zero. The left neighbour of
    // column 0 is round(-0.5) = -1, texel 3, while that of column 8 is round(3.5) = 4, texel 0.
    for (int y = 1; y + py_ < H - 1; ++y)
        for (int x = 1; x + px_ < W - 1; ++x) {
            ASSERT_EQ(std::memcmp(&px[size_t((y * W + x) * 4)], &px[size_t((y * W + x + px_) * 4)], 4), 0);
            ASSERT_EQ(std::memcmp(&px[size_t((y * W + x) * 4)], &px[size_t(((y + py_) * W + x) * 4)], 4), 0);
            ++compared;
        }
    // Guards against loops that compare nothing after a change of sizes; now they cover 60 * 59 =
    // 3540 pixels.
    EXPECT_GT(compared, 1000);
}

TEST(SurfaceRender, TargetsOfOtherDepthsReceiveConvertedPixels)
{
    SurfaceData s;
    s.flags = SurfaceData::FillOn;
    s.fillOpacity = 0.6f; // alpha round(153)
    s.fillColorA = Rgb(200, 40, 90);
    const PixelFormat rgba16({2, 3, 4, 13}, -2);
    PixelPlane target(rgba16, QSize(W, H));
    DataStorage::tBufferMgr<PixelPlane> pool;
    s.Render(target, pool);
    std::vector<uint16_t> px(size_t(W * H * 4));
    // The row stride is in bytes: four samples of two bytes for each pixel.
    DataStorage::getPlaneData(target, target.Bounds(), px.data(), unsigned(W * 8), rgba16);
    // The first pixel, the first one of the second tile and the last one of the surface. An 8-bit
    // level widens to 16 bits by a factor of 257, which takes 255 to 65535 and 200 to 51400.
    for (int i : {0, 64 * 4, (W * H - 1) * 4}) {
        EXPECT_EQ(px[size_t(i)], 200 * 257);
        EXPECT_EQ(px[size_t(i + 1)], 40 * 257);
        EXPECT_EQ(px[size_t(i + 2)], 90 * 257);
        EXPECT_EQ(px[size_t(i + 3)], 153 * 257);
    }
}

// For most rows the check is that Render comes back at all. The rows marked true also compare one
// pixel with plain colour A.
TEST(SurfaceRender, DamagedParametersRenderSafely)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Hides the Case of the namespace above within this test.
    struct Case
    {
        const char* label;
        float gradient, opacity, scale, depth;
        // Also chooses the flags: such a row leaves the bump off, because its lighting would
        // change the colour that is compared.
        bool sameAsPlainColourA;
    };
    const Case cases[] = {
        {"position beyond 1", 5.0f, 1.0f, 1.0f, 10.0f, true}, {"position NaN", nan, 1.0f, 1.0f, 10.0f, true},
        {"opacity NaN", 0.5f, nan, 1.0f, 10.0f, false},       {"scale NaN", 1.0f, 1.0f, nan, 10.0f, false},
        {"scale infinite", 1.0f, 1.0f, inf, 10.0f, false},    {"scale negative", 1.0f, 1.0f, -3.0f, 10.0f, false},
        {"scale tiny", 1.0f, 1.0f, 1e-30f, 10.0f, false},     {"depth infinite", 1.0f, 1.0f, 1.0f, inf, false},
        {"depth NaN", 1.0f, 1.0f, 1.0f, nan, false},
    };
    // One checkerboard serves all the cases. Its odd width breaks the pattern where it wraps: the
    // neighbours of texel 0 in the first row are texel 2 with 0 and texel 1 with 255, so the
    // relief is steep there.
    PixelPlane bp(DataStorage::kColorsGray, -1, QSize(3, 3));
    const uint8_t bytes[9] = {0, 255, 0, 255, 0, 255, 0, 255, 0};
    const PixelFormat::Pair one[] = {{1, -1}, {-1, 0}};
    DataStorage::setPlaneData(bp, bp.Bounds(), bytes, 3, PixelFormat(one));
    DataStorage::tBufferMgr<PixelPlane> pool;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SurfaceData s;
        s.flags = c.sameAsPlainColourA ? SurfaceData::FillOn : SurfaceData::FillOn | SurfaceData::BumpOn;
        s.gradientPosition = c.gradient;
        s.fillOpacity = c.opacity;
        s.bumpScale = c.scale;
        s.bumpDepth = c.depth;
        s.bumpTexture = *bp.GetChannel(1);
        s.fillColorA = Rgb(200, 40, 90);
        s.fillColorB = Rgb(10, 220, 160);
        // A damaged height field too.
        s.overlay = PixelPlane(Rgba8(), QSize(8, 8));
        const uint8_t half[4] = {100, 100, 100, 128};
        s.overlay.FillRect(s.overlay.Bounds(), half, Rgba8());
        s.overlayHeight = DataChannel(QSize(8, 8), -3);
        PixelPlane hp(s.overlayHeight, 1);
        const PixelFormat::Pair f[] = {{1, -3}, {-1, 0}};
        // With NaN at every position, each difference between neighbouring heights is NaN too.
        const float hv = nan;
        hp.FillRect(hp.Bounds(), &hv, PixelFormat(f));
        s.overlayHeight = *hp.GetChannel(1);
        PixelPlane target(Rgba8(), QSize(W, H));
        s.Render(target, pool);
        std::vector<uint8_t> px(size_t(W * H * 4));
        DataStorage::getPlaneData(target, target.Bounds(), px.data(), unsigned(W * 4), Rgba8());
        if (c.sameAsPlainColourA) {
            const uint8_t* p = &px[size_t((40 * W + 40) * 4)]; // outside the overlay
            EXPECT_EQ(p[0], 200);
            EXPECT_EQ(p[1], 40);
            EXPECT_EQ(p[2], 90);
            EXPECT_EQ(p[3], 255);
        }
    }
}
