// The signature renderer: loading, making and stamping the sign.
//
// Blending. The destination counts as opaque without an alpha channel or with
// a uniform one at full scale (255, 65535, 1.0): each colour channel then
// moves toward the sign's by the sign's alpha times the opacity (ipol3), and
// the destination's alpha stays. With a real alpha each colour channel is
// laid over by the normal blend and the two alphas are united afterwards
// (alpha_blend). A uniform alpha of another type (double, user elements)
// is refused. The opacity is opacity / 100 for 1 to 99, full above; 0 draws
// nothing.
#include "print/sign/PostSign.h"

#include "core/JobsPool.h"
#include "datastorage/BlurInterleaved.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "datastorage/QuarterTurn.h"
#include "datastorage/Rescale.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/zip/ZipModelTree.h"
#include "gui/GuiImages.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace Zorpa::DataStorage;
using Zorpa::Document::FileFormat::FileFormatManager;
using Zorpa::Document::FileFormat::MetaDataPtr;

namespace {

const QString kLogo = QStringLiteral(":/images/zorpa-logo.png");
// The largest sign plane made from a picture (pixels): a shared preset's
// scale of a huge picture must not take the memory of the machine.
constexpr int64_t kMaxSignPixels = int64_t(1) << 26;

// Counts one step of a stage; false when cancelled.
bool Step(ProgressData* progress)
{
    if (progress)
        progress->Step();
    return !ProgressData::IsCanceled(progress);
}

// Quarter turn of a copy that shares the plane's channels.
bool Turned(const PixelPlane& plane, bool ccw, PixelPlane& out, ProgressData* progress)
{
    out = plane;
    return rotateStorage90(ccw, out, progress);
}

// An opaque uniform alpha, a real alpha, or one the blend cannot take.
enum class AlphaKind { Opaque, Real, Refused };

// When the whole channel holds one value, that value is compared with full scale for its type: a
// uniform 255 in 8 bits is opaque, while a uniform 128 is real and is blended like a varying
// alpha. MakeResult() uses the answer to choose its kernels.
AlphaKind ClassifyAlpha(const PixelPlane& dst)
{
    const DataChannel* a = dst.GetChannel(kChannelAlpha);
    if (!a)
        return AlphaKind::Opaque;
    // Eight aligned bytes hold a value of any type up to a double; isUniform() fills them in the
    // channel's own type, which is why each case reads them differently.
    alignas(8) uint8_t v[8] = {};
    if (!a->isUniform(v))
        return AlphaKind::Real;
    switch (a->type()) {
    case kChannelU8: return v[0] == 255 ? AlphaKind::Opaque : AlphaKind::Real;
    case kChannelU16: {
        uint16_t s;
        std::memcpy(&s, v, 2);
        return s == 65535 ? AlphaKind::Opaque : AlphaKind::Real;
    }
    case -3: {
        float f;
        std::memcpy(&f, v, 4);
        return f == 1.0f ? AlphaKind::Opaque : AlphaKind::Real;
    }
    default: return AlphaKind::Refused;
    }
}

bool IsZipName(const QStringList& parts)
{
    if (parts.size() == 2)
        return parts[0] == QLatin1String("zipframe");
    const QString& n = parts[0];
    return n.startsWith(QLatin1String("1-Classic")) || n.startsWith(QLatin1String("2-Pattern")) ||
           n.startsWith(QLatin1String("3-Surface"));
}

} // namespace

PostSign::PostSign()
{
    // Made-with values that no record has: the first render makes the sign.
    made_.fontFamily.clear();
    made_.fontSize = made_.stretch = made_.outlineWidth = made_.imageScale = 0;
    made_.outline = false;
    made_.textColor = made_.outlineColor = QColor(0, 0, 0, 0);
    made_.text.clear();
}

PostSign::~PostSign() = default;

// Leaves the origin of the picture in its "Url" text, which Render() keeps to tell whether another
// picture has to be loaded. For a non-empty location image is assigned only after a complete load,
// so a failure leaves the caller's picture as it was.
bool PostSign::LoadImage(const Zorpa::ZipModelTree* zipModel, const QString& location, QImage& image)
{
    Zorpa::GUI::InitGuiImages(); // the logo and other ":/" pictures of the widget library
    if (location.isEmpty()) {
        if (!image.load(kLogo))
            return false;
        image.setText(QStringLiteral("Url"), QStringLiteral("osfile://") + kLogo);
        return true;
    }
    const QStringList parts = location.split(QStringLiteral("://"), Qt::KeepEmptyParts);
    if (parts.size() > 2)
        return false;
    const QString name = parts.last();
    QImage loaded;
    if (IsZipName(parts)) {
        if (!zipModel || zipModel->Zip().Path().isEmpty())
            return false;
        const QModelIndex index = zipModel->FindIndex(name);
        if (!index.isValid())
            return false;
        // The model gives a PNG as a finished QImage and other pictures as bytes, which are
        // decoded by the suffix of the name. A PNG it cannot give becomes a null image, which the
        // isNull() check below catches.
        if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
            loaded = zipModel->data(index, 357).value<QImage>();
        } else {
            QByteArray bytes = zipModel->data(index, 356).toByteArray();
            QBuffer buffer(&bytes);
            PixelPlane plane;
            MetaDataPtr meta;
            FileFormatManager manager;
            if (!buffer.open(QIODevice::ReadOnly) ||
                !manager.LoadPlaneFromBuffer(buffer, QFileInfo(name).suffix(), plane, meta, nullptr, nullptr) ||
                !PlaneToQImage(loaded, nullptr, plane, true))
                return false;
        }
    } else {
        // Only a regular file: a preset from elsewhere may name a device, a
        // pipe or a folder, which must not be opened as a picture.
        const QFileInfo info(name);
        if (!info.isFile())
            return false;
        if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
            if (!loaded.load(name, "PNG"))
                return false;
        } else {
            PixelPlane plane;
            MetaDataPtr meta;
            FileFormatManager manager;
            if (!manager.LoadPlane(name, plane, meta, nullptr, nullptr) || !PlaneToQImage(loaded, nullptr, plane, true))
                return false;
        }
    }
    if (loaded.isNull())
        return false;
    image = loaded;
    image.setText(QStringLiteral("Url"), location);
    return true;
}

// Keeps three results between calls: the loaded picture, the sign made from it or from the text,
// and that sign in the destination's format. Each is remade only when the checks below find its
// inputs changed; the blending in MakeResult() runs each time a sign is drawn. src and dst may be
// the same plane, and then nothing is copied.
bool PostSign::Render(const SignParams& params, const Rect& rect, const PixelPlane& src, PixelPlane& dst,
                      ProgressData* progress)
{
    // Cleared first, so that it stays empty when the sign is disabled or falls outside rect.
    lastArea_ = Rect();
    const bool inPlace = &src == &dst;
    // A dst as large as src keeps rect at its place; any other size is taken as a plane for rect
    // alone, starting at (0, 0). MakeResult() must make the same distinction.
    const QPoint at = dst.Size() == src.Size() ? QPoint(rect.x1, rect.y1) : QPoint(0, 0);
    if (!params.enabled || params.opacity <= 0) {
        if (!inPlace)
            dst.CopyRect(src, kAllChannelsMask, rect, at);
        return true;
    }
    const bool needLoad = params.useImage && imageUrl_ != params.imageFile;
    // Font and look count only in text mode and the picture settings only in picture mode, so
    // editing the settings of the idle mode does not remake the sign.
    const bool needMake = signPlane_.Width() <= 0 || signPlane_.Height() <= 0 || madeUseImage_ != params.useImage ||
                          (!params.useImage && (!params.SameFont(made_) || !params.SameLook(made_))) ||
                          (params.useImage && !params.SamePicture(made_));

    ProgressRangeGuard range(progress);
    // Shares of the progress, divided by their sum: loading, making and blending take 10, 40 and
    // 50 percent; without loading, the last two take about 44 and 56; with a cached sign, blending
    // takes it all.
    const double wLoad = needLoad ? 0.1 : 0.0, wMake = (needLoad || needMake) ? 0.4 : 0.0, wResult = 0.5;
    const double sum = wLoad + wMake + wResult;
    if (needLoad) {
        range.SetStep(wLoad / sum);
        // Loaded into a local, so a failure leaves image_ and imageUrl_ matching each other and
        // the next render tries again.
        QImage loaded;
        if (!LoadImage(nullptr, params.imageFile, loaded))
            return false;
        image_ = loaded;
        imageUrl_ = image_.text(QStringLiteral("Url"));
    }
    if (needLoad || needMake) {
        range.SetStep(wMake / sum);
        PixelPlane made;
        if (!MakeSign(params, made, progress))
            return false;
        signPlane_ = made;
        // The test below sees only size, format and profile, so a new sign of the same size would
        // pass for the old one if the converted plane were kept.
        convertedPlane_ = PixelPlane();
        madeUseImage_ = params.useImage;
        made_ = params;
        ++signsMade_;
    }

    // The sign in the destination's format and profile, with an alpha.
    const PixelFormat dstFormat = dst.GetPixelFormat();
    // Profiles are compared by pointer: an equal profile held in another object still causes a new
    // conversion.
    if (convertedPlane_.Size() != signPlane_.Size() || convertedPlane_.GetPixelFormat() != dstFormat ||
        convertedPlane_.Profile().get() != dst.Profile().get()) {
        PixelPlane converted(dstFormat, signPlane_.Size(), dst.Profile());
        // The blend reads the sign's alpha even where the destination has none, so the channel is
        // added before the sign is copied in. A common type of 0 falls back to 8 bits.
        if (!converted.HasChannel(kChannelAlpha))
            converted.AddChannel(kChannelAlpha, converted.GetCommonType() ? converted.GetCommonType() : kChannelU8);
        converted.CopyRectConverted(signPlane_, signPlane_.Bounds(), QPoint(0, 0));
        convertedPlane_ = converted;
        ++conversions_;
    }
    // The first write to dst: a failed load or make has returned by now and left it untouched. The
    // copy must come before MakeResult(), which blends with the pixels it finds there.
    if (!inPlace)
        dst.CopyRect(src, kAllChannelsMask, rect, at);
    range.SetStep(wResult / sum);
    return MakeResult(params, rect, src.Size(), convertedPlane_, dst, progress);
}

// Gives the top left corner of the sign's box without its margin, in image coordinates, and the
// turn it needs. Two non-zero placement values select a fixed place by their sum; otherwise the
// offsets and the rotation decide. An unknown code or rotation returns false.
bool PostSign::PlaceSign(const SignParams& p, const QSize& signSize, const QSize& imageSize, Placement& out)
{
    // Taking the margin off both sides lets the text itself, and not its transparent border, meet
    // the edge of the image; MakeResult() moves back by the same margin.
    const int m = p.useImage ? 0 : SignMargin(p);
    const int bw = signSize.width() - 2 * m, bh = signSize.height() - 2 * m;
    const int W = imageSize.width(), H = imageSize.height();
    out = Placement();
    if (p.placementA != 0 && p.placementB != 0) {
        const int code = p.placementA + p.placementB;
        if (!p.useImage) {
            // In a 1000 by 800 image a text box of 200 by 40 lands at (800, 760) for code 22.
            // Codes 31 to 43 turn it along the left or right edge, where its sides swap: code 41
            // gives x = 1000 - 40 = 960, y = 800 - 200 = 600 and turn 1.
            switch (code) {
            case 11: out = {0, 0, 0}; break;
            case 12: out = {W - bw, 0, 0}; break;
            case 13: out = {(W - bw) / 2, 0, 0}; break;
            case 21: out = {0, H - bh, 0}; break;
            case 22: out = {W - bw, H - bh, 0}; break;
            case 23: out = {(W - bw) / 2, H - bh, 0}; break;
            case 31: out = {0, 0, 2}; break;
            case 32: out = {0, H - bw, 2}; break;
            case 33: out = {0, (H - bw) / 2, 2}; break;
            case 41: out = {W - bh, H - bw, 1}; break;
            case 42: out = {W - bh, 0, 1}; break;
            case 43: out = {W - bh, (H - bw) / 2, 1}; break;
            case 53: out = {(W - bw) / 2, (H - bh) / 2, 0}; break;
            default: return false;
            }
        } else {
            // Pictures are not turned by their place, so a corner code for turned text shares the
            // case of the upright one. Codes 33 and 43, the middles of the left and right edges,
            // have no upright twin.
            switch (code) {
            case 11:
            case 31: out = {0, 0, 0}; break;
            case 12:
            case 42: out = {W - bw, 0, 0}; break;
            case 13: out = {(W - bw) / 2, 0, 0}; break;
            case 21:
            case 32: out = {0, H - bh, 0}; break;
            case 22:
            case 41: out = {W - bw, H - bh, 0}; break;
            case 23: out = {(W - bw) / 2, H - bh, 0}; break;
            case 33: out = {0, (H - bh) / 2, 0}; break;
            case 43: out = {W - bw, (H - bh) / 2, 0}; break;
            case 53: out = {(W - bw) / 2, (H - bh) / 2, 0}; break;
            default: return false;
            }
        }
        return true;
    }
    // Offsets are percentages of the free space on each side of the centre, and a positive offsetY
    // moves up. With W = 1000, bw = 200 and offsetX = 50, x = 500 - 100 + 800 * 0.5 / 2 = 600; at
    // 100 it is 800, flush with the right edge.
    const double ax = p.offsetX / 100.0, ay = p.offsetY / -100.0;
    switch (p.rotation) {
    case 0:
        out.x = qRound(W / 2.0 - bw / 2.0 + (W - bw) * ax / 2.0);
        out.y = qRound(H / 2.0 - bh / 2.0 + (H - bh) * ay / 2.0);
        return true;
    case 1:
    case 2:
        // The turned box is bh wide and bw tall.
        out.x = qRound(W / 2.0 - bh / 2.0 + (W - bh) * ax / 2.0);
        out.y = qRound(H / 2.0 - bw / 2.0 + (H - bw) * ay / 2.0);
        out.turn = p.rotation;
        return true;
    default: return false;
    }
}

bool PostSign::MakeResult(const SignParams& params, const Rect& rect, const QSize& imageSize, const PixelPlane& sign,
                          PixelPlane& dst, ProgressData* progress)
{
    Placement place;
    if (!PlaceSign(params, sign.Size(), imageSize, place))
        return false;
    const int m = params.useImage ? 0 : SignMargin(params);
    const bool turned = place.turn != 0;
    const int pw = turned ? sign.Height() : sign.Width(), ph = turned ? sign.Width() : sign.Height();
    // The whole sign with its margin, so it may begin outside the image: a text sign with a margin
    // of 11 at code 11 starts at (-11, -11). Only the part inside rect is drawn.
    Rect S(place.x - m, place.y - m, place.x - m + pw, place.y - m + ph);
    Rect area = S.Intersected(rect);
    if (area.IsEmpty() || !S.Intersects(rect))
        return true;
    // A dst that holds rect alone has its own origin: with rect starting at (100, 50), a sign at
    // (120, 60) moves to (20, 10).
    if (dst.Size() != imageSize) {
        S.Translate(-rect.x1, -rect.y1);
        area.Translate(-rect.x1, -rect.y1);
    }
    area.Intersect(dst.Bounds());
    if (area.IsEmpty())
        return true;
    // In the coordinates of dst, so relative to rect when dst holds rect alone.
    lastArea_ = area;

    ProgressRangeGuard range(progress);
    PixelPlane placed(sign);
    if (turned) {
        range.SetStep(0.5);
        if (!Turned(sign, place.turn == 1, placed, progress))
            return false;
    }
    const AlphaKind alpha = ClassifyAlpha(dst);
    if (alpha == AlphaKind::Refused)
        return false;
    const float opacity = params.opacity >= 1 && params.opacity <= 99 ? params.opacity / 100.0f : 1.0f;
    const uint32_t colours = dst.GetChannelMask(kColorChannelsMask);
    int stages = 1;
    // c &= c - 1 clears the lowest set bit, so the loop counts the colour channels. Three of them
    // and the closing alpha stage make 4 stages of 0.25 each, or 0.125 when a turn has taken the
    // first half.
    for (uint32_t c = colours; c; c &= c - 1)
        ++stages;
    const double share = (turned ? 0.5 : 1.0) / stages;
    // Taken from S and not from area: a sign cut off at the left or top must still have its own
    // pixel (0, 0) at the uncut corner, or the visible part would shift.
    const Zorpa::Detail::PointT<int> offset(S.x1, S.y1);
    const DataChannel* signAlpha = placed.GetChannel(kChannelAlpha);
    if (!signAlpha)
        return false;
    DataChannel* dstAlpha = alpha == AlphaKind::Real ? dst.GetChannelForWrite(kChannelAlpha) : nullptr;
    for (int id = 1; id <= kChannelIndex; ++id) {
        if (!(colours & (1u << id)))
            continue;
        range.SetStep(share);
        DataChannel* d = dst.GetChannelForWrite(id);
        const DataChannel* s = placed.GetChannel(id);
        if (!d || !s)
            continue;
        bool ok;
        if (dstAlpha) {
            ProcessingPtr op =
                MakeProcessing_blend(d->type(), d->type(), dstAlpha->type(), s->type(), signAlpha->type());
            // No kernel for this combination of channel types counts as a failure.
            if (!op)
                return false;
            op->SetOpacity(opacity);
            ok = ProcessChannels5(*op, ProcessingTarget(d, area), ProcessingSource(d), ProcessingSource(dstAlpha),
                                  ProcessingSource(s, offset), ProcessingSource(signAlpha, offset), nullptr);
        } else {
            ProcessingPtr op = MakeProcessing_ipol3(d->type(), d->type(), s->type(), signAlpha->type());
            if (!op)
                return false;
            op->SetOpacity(opacity);
            ok = ProcessChannels4(*op, ProcessingTarget(d, area), ProcessingSource(d), ProcessingSource(s, offset),
                                  ProcessingSource(signAlpha, offset), nullptr);
        }
        // A failure or a cancel here leaves the channels already blended in dst, so after false
        // its content is neither the old picture nor the finished one.
        if (!ok || ProgressData::IsCanceled(progress))
            return false;
    }
    range.SetStep(share);
    // Must follow the colour loop: each colour blend reads the destination's alpha as it was
    // before the sign, and uniting the alphas earlier would give the colours the wrong weight.
    if (dstAlpha) {
        ProcessingPtr op = MakeProcessing_alpha_blend(dstAlpha->type(), dstAlpha->type(), signAlpha->type());
        if (!op)
            return false;
        op->SetOpacity(opacity);
        if (!ProcessChannels3(*op, ProcessingTarget(dstAlpha, area), ProcessingSource(dstAlpha),
                              ProcessingSource(signAlpha, offset), nullptr))
            return false;
    }
    return !ProgressData::IsCanceled(progress);
}

bool PostSign::MakeSign(const SignParams& params, PixelPlane& signPlane, ProgressData* progress)
{
    ProgressRangeGuard range(progress);
    if (params.useImage && !image_.isNull())
        return MakePictureSign(params, signPlane, progress);
    return MakeTextSign(params, signPlane, progress);
}

bool PostSign::MakePictureSign(const SignParams& params, PixelPlane& signPlane, ProgressData* progress)
{
    // Starts from the loaded picture each time, so scaling or greying it again does not build on
    // an earlier result.
    QImage picture = image_;
    // The steps below read pixels as four bytes or as QRgb with straight alpha; a premultiplied or
    // palette image would be misread.
    const bool convert = picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32;
    const bool scale = params.imageScale != 100;
    const bool grey = params.grayscale && !picture.isGrayscale();
    const bool turn = params.imageTurn != 0;
    // One step for each stage that will run and one for the finished plane; a new stage needs its
    // own term here as well as its own Step() call.
    if (progress)
        progress->SetTotal(int(convert) + int(scale) + int(grey) + int(turn) + 1);
    if (convert) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        if (!Step(progress))
            return false;
    }
    if (scale) {
        // 640 by 480 at a scale of 25 gives 160 by 120. A side that rounds to 0, such as 10 pixels
        // at 1 percent, is kept at 1.
        int64_t w = std::max<int64_t>(1, std::llround(double(picture.width()) * params.imageScale / 100.0));
        int64_t h = std::max<int64_t>(1, std::llround(double(picture.height()) * params.imageScale / 100.0));
        if (w * h > kMaxSignPixels) {
            // The root spreads the reduction over both sides and so keeps the proportions: 16384
            // by 16384 is four times the limit, f is 0.5 and the result is 8192 by 8192.
            const double f = std::sqrt(double(kMaxSignPixels) / double(w * h));
            w = std::max<int64_t>(1, int64_t(w * f));
            h = std::max<int64_t>(1, int64_t(h * f));
        }
        QImage scaled(int(w), int(h), picture.format());
        if (scaled.isNull())
            return false;
        rescaleBicubic<uint8_t, 4>(scaled.bits(), int(w), int(h), picture.constBits(), picture.width(),
                                   picture.height(), nullptr, false, 3);
        picture = scaled;
        if (!Step(progress))
            return false;
    }
    if (grey) {
        for (int y = 0; y < picture.height(); ++y) {
            // scanLine() detaches the pixels from image_ if they are still shared, so the loaded
            // picture keeps its colours for a later sign without grey.
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = row[x];
                // The weights add up to 32, so white stays 255 and the result cannot leave the
                // byte range; pure red gives 11 * 255 / 32 = 87.
                const int g = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) / 32;
                row[x] = qRgba(g, g, g, qAlpha(p));
            }
        }
        if (!Step(progress))
            return false;
    }
    PixelPlane plane(PixelFormat::Bgra8(), picture.size());
    setPlaneData(plane, plane.Bounds(), picture.constBits(), unsigned(picture.bytesPerLine()), PixelFormat::Bgra8());
    if (turn) {
        // No progress is passed on, because the turn counts as one step of the total set above.
        if (!rotateStorage90(params.imageTurn == 1, plane, nullptr))
            return false;
        if (!Step(progress))
            return false;
    }
    signPlane = plane;
    return Step(progress);
}

bool PostSign::MakeTextSign(const SignParams& params, PixelPlane& signPlane, ProgressData* progress)
{
    const int pixelSize = std::max(1, 2 * params.fontSize);
    // The margin leaves room for overhanging glyphs and for the outline: a font size of 24 gives a
    // pixel size of 48 and a margin of 48 / 6 + 3 = 11.
    const int margin = pixelSize / 6 + 3;
    // The outline grows with the text: a setting of 10 at a pixel size of 48 gives 1.0 * 4.8 =
    // 4.8. Zero skips the outline stage and its two progress steps.
    const float outlineWidth = params.outline ? (params.outlineWidth / 10.0f) * (pixelSize / 10.0f) : 0.0f;
    if (progress)
        progress->SetTotal(outlineWidth > 0 ? 5 : 3);

    QFont font;
    font.setFamily(params.fontFamily);
    font.setWeight(params.bold ? 75 : 50);
    font.setItalic(params.italic);
    font.setUnderline(params.underline);
    font.setPixelSize(pixelSize);
    const double s = std::max(1, params.stretch) / 100.0;
    const QFontMetrics metrics(font);
    const QSize ts = metrics.size(0, params.text);
    // Adding 0.5 before rounding never gives less than the stretched width, so the last column is
    // not cut: 100 pixels at 50 percent give 51.
    const int width = qRound(s * ts.width() + 0.5);
    QImage image(width + 2 * margin, ts.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing);
        painter.setPen(params.textColor);
        painter.scale(s, 1.0);
        painter.setFont(font);
        // The painter's scale also stretches positions, so the margin is divided by s: at s = 0.5
        // a margin of 11 is passed as 22 and lands at 11. The vertical position is the baseline,
        // hence the ascent.
        painter.drawText(QPointF(margin / s, margin + metrics.ascent()), params.text);
    }
    if (!Step(progress))
        return false;
    // The painter has ended with its block, so the image is free to be replaced. Straight alpha is
    // needed from here on, by the mixing below and by the plane.
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (!Step(progress))
        return false;

    if (outlineWidth > 0) {
        const int w = image.width(), h = image.height();
        std::vector<uint8_t> coverage(size_t(w) * size_t(h), 0);
        std::vector<float> intermediate(size_t(w) * size_t(h));
        // One pass for each three units of the setting, rounded up: 1 to 3 give one pass, 4 to 6
        // two and 10 four. The width is shared among them, so 4.8 over four passes is a sigma of
        // 1.2.
        const int passes = (params.outlineWidth - 1) / 3 + 1;
        const float sigma[2] = {outlineWidth / passes, outlineWidth / passes};
        BlurWorkspace<uint8_t> workspace(std::max(w, h));
        const uint8_t mask = 1;
        for (int k = 0; k < passes; ++k) {
            for (int y = 0; y < h; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                uint8_t* c = coverage.data() + size_t(y) * size_t(w);
                // Before each blur the text's own alpha is put back as a lower limit. The glyphs
                // thus feed every pass at full strength, and the outline spreads without fading as
                // it would under repeated blurring alone.
                for (int x = 0; x < w; ++x)
                    c[x] = std::max<uint8_t>(c[x], uint8_t(qAlpha(row[x])));
            }
            gaussBlurInterleaved(coverage.data(), w, coverage.data(), w, 1, &mask, intermediate.data(), workspace,
                                 sigma, Rect(0, 0, w, h), QSize(w, h), nullptr, -1);
        }
        if (!Step(progress))
            return false;
        const QColor tc = params.textColor, oc = params.outlineColor;
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            const uint8_t* c = coverage.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) {
                // Pixels without coverage stay as they are; beyond this point o is above 0, so a
                // is too and the division in mix is defined.
                if (!c[x])
                    continue;
                const float o = c[x] / 255.0f, t = qAlpha(row[x]) / 255.0f;
                const float a = o + t - o * t;
                auto mix = [&](int outline, int text) {
                    // The text lies over the outline, which shows only through the 1 - t the text
                    // leaves free; dividing by a returns to straight colour. With o = t = 0.5, a
                    // is 0.75, and an outline of 0 under text of 255 gives 0.5 / 0.75 * 255, or
                    // 170. The outline colour's own alpha is not used.
                    return int((outline / 255.0f * o * (1 - t) + text / 255.0f * t) / a * 255.0f + 0.5f);
                };
                row[x] = qRgba(mix(oc.red(), tc.red()), mix(oc.green(), tc.green()), mix(oc.blue(), tc.blue()),
                               int(a * 255.0f + 0.5f));
            }
        }
        if (!Step(progress))
            return false;
    }
    PixelPlane plane(PixelFormat::Bgra8(), image.size());
    setPlaneData(plane, plane.Bounds(), image.constBits(), unsigned(image.bytesPerLine()), PixelFormat::Bgra8());
    signPlane = plane;
    return Step(progress);
}
