// The signature renderer: turns a SignParams record into a sign picture (a
// text with an optional outline, or a picture file), keeps it between calls
// and stamps it onto a pixel plane at one of the nine placements or at a free
// position, optionally turned a quarter turn, with an opacity.
//
// A render has three stages, which also name its progress stages:
// "LoadImage" (read the picture of a picture sign), "MakeSign" (draw the text
// or prepare the picture as an 8-bit B, G, R, A plane) and "MakeResult"
// (convert the sign to the destination's pixel format and profile, and blend
// it in). The first two are skipped while their inputs are unchanged: the
// picture is read again only when its location changes, the sign is made
// again only when the kind of sign or its font, look or picture group
// changes (never for the opacity or the placement).
//
// Geometry. m = 2 x fontSize / 6 (integer division) is the margin around the
// sign box for text and picture signs alike: the box is the sign plane less
// m on every side, and the plane is laid with its top-left m pixels up and
// left of the box's. The box is placed by the tables of PlaceSign.
//
// One object is used by one thread at a time: the editor's GUI thread after
// an effect run, or one batch thread.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/Rect.h"
#include "print/SignParams.h"

#include <QImage>
#include <QString>

namespace Zorpa {
class ZipModelTree;
}
namespace Zorpa::DataStorage {
class ProgressData;
}

class PostSign
{
public:
    using PixelPlane = Zorpa::DataStorage::PixelPlane;
    using ProgressData = Zorpa::DataStorage::ProgressData;
    using Rect = Zorpa::Detail::RectT<int>;

    // Where the box of a sign goes and how it is turned.
    struct Placement
    {
        int x = 0; // top-left of the (turned) box in the image
        int y = 0;
        int turn = 0; // 0 none, 1 counter-clockwise, 2 clockwise
    };

    PostSign();
    ~PostSign();
    PostSign(const PostSign&) = delete;
    PostSign& operator=(const PostSign&) = delete;

    // Signs rect of src into dst. dst may be src itself or a plane covering
    // rect only (its size differs from src's). Signature off: rect is copied
    // (when dst is not src) and the result is true. False when the picture
    // cannot be read (dst untouched), for a placement outside the tables, a
    // destination alpha the blend cannot take, or a cancel.
    bool Render(const SignParams& params, const Rect& rect, const PixelPlane& src, PixelPlane& dst,
                ProgressData* progress);

    // Reads a picture and sets its text "Url" to the location. An empty
    // location reads the built-in logo (Url "osfile://:/images/zorpa-logo.png").
    // "zipframe://NAME" and names starting "1-Classic", "2-Pattern" or
    // "3-Surface" are entries of the frame-pack archive (only with a model
    // that has an archive); anything else is a file, with an "osfile://"
    // prefix dropped. A file must be a regular image file: a ".png" through
    // Qt's reader, any other through the format manager.
    static bool LoadImage(const Zorpa::ZipModelTree* zipModel, const QString& location, QImage& image);

    // Makes the sign (text, or the held picture when a picture sign has one)
    // into signPlane. False only when cancelled.
    bool MakeSign(const SignParams& params, PixelPlane& signPlane, ProgressData* progress);
    // Places sign (already in dst's pixel format, with alpha) and blends it
    // into dst over rect; imageSize is the whole image's size.
    bool MakeResult(const SignParams& params, const Rect& rect, const QSize& imageSize, const PixelPlane& sign,
                    PixelPlane& dst, ProgressData* progress);

    // The box position and turn for a sign plane of signSize on an image of
    // imageSize; false for a placement code or turn outside the tables.
    static bool PlaceSign(const SignParams& params, const QSize& signSize, const QSize& imageSize, Placement& out);
    // The margin m of the geometry above.
    static int SignMargin(const SignParams& params) { return (2 * params.fontSize) / 6; }

    // The area (image coordinates) the last Render blended into; empty when
    // it drew nothing.
    const Rect& LastArea() const { return lastArea_; }

    // The cache, for tests.
    const PixelPlane& SignPlane() const { return signPlane_; }
    const PixelPlane& ConvertedPlane() const { return convertedPlane_; }
    const QString& ImageUrl() const { return imageUrl_; }
    int SignsMade() const { return signsMade_; }
    int Conversions() const { return conversions_; }

private:
    bool MakeTextSign(const SignParams& params, PixelPlane& signPlane, ProgressData* progress);
    bool MakePictureSign(const SignParams& params, PixelPlane& signPlane, ProgressData* progress);

    QImage image_;
    QString imageUrl_;
    PixelPlane signPlane_;
    PixelPlane convertedPlane_;
    bool madeUseImage_ = false;
    SignParams made_; // the font, look and picture groups that made signPlane_
    Rect lastArea_;
    int signsMade_ = 0;
    int conversions_ = 0;
};
