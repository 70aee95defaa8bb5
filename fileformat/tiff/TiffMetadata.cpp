// TIFF metadata services: the "/STD" section and the file hint, the ICC
// profile of IFD0, and the choice and decoding of a preview image (a page,
// a reduced-resolution image or an embedded JPEG thumbnail). See
// TiffFileStruct.h.
#include "fileformat/tiff/TiffFileStruct.h"

#include "cmm/IccProfile.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/tiff/TiffTagValues.h"

#include <QBuffer>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

// Turns the parsed directory tree of a TIFF into what the rest of the program asks for: a few
// general properties, a colour profile and a preview plane. All three look under "/TMP/IFD0", so
// the tree has to be filled before any of them is called. The preview search walks candidate
// directories, decodes an embedded JPEG through its own reader, and otherwise parses the directory
// into this object's fields and lets the plane reader work from them.
QString TrimmedText(const DataNode::ptr_t& node)
{
    if (node->IsEmpty() || node->ValueCount() == 0)
        return {};
    const QVariant v = node->ValueAt(0);
    // Only the first value counts. Text of spaces alone trims to an empty string, which
    // FillStdMetadata then treats as absent.
    if (v.type() == QVariant::ByteArray)
        return QString::fromUtf8(v.toByteArray()).trimmed();
    return v.toString().trimmed();
}

void SetData(const ContainerNode::ptr_t& c, const char* name, const QVariant& value)
{
    c->AddData(DataNode::Create(name, value));
}

// The JPEG of an IFD with JPEGInterchangeFormat: from the bytes the tree
// reader kept, else from the file at the offset.
std::unique_ptr<JpegFileStruct> OpenEmbeddedJpeg(TiffFileStruct& s, const ContainerNode::ptr_t& ifd, QByteArray& bytes,
                                                 QBuffer& buffer)
{
    const DataNode::ptr_t array = ifd->GetData("JPEGInterchangeFormatArray");
    // The returned reader works on the caller's buffer, which in turn points at the caller's
    // bytes, so both must outlive it. Callers declare them before the reader, so they are
    // destroyed after it.
    if (array->ValueCount() > 0) {
        bytes = array->ValueAt(0).toByteArray();
        buffer.setBuffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return std::make_unique<JpegFileStruct>(&buffer, 0);
    }
    return std::make_unique<JpegFileStruct>(&s, TagUInt(ifd->GetData("JPEGInterchangeFormat")));
}

} // namespace

void TiffFileStruct::FillStdMetadata(const ContainerNode::ptr_t& root)
{
    const ContainerNode::ptr_t ifd0 = root->FindByPath("/TMP/IFD0");
    const QString make = TrimmedText(ifd0->GetData("Make"));
    const QString model = TrimmedText(ifd0->GetData("Model"));
    const QString artist = TrimmedText(ifd0->GetData("Artist"));
    const QString copyright = TrimmedText(ifd0->GetData("Copyright"));

    ContainerNode::ptr_t std = root->GetContainer("STD");
    // An existing section is reused. An empty result is named and attached to the root, so that
    // the values set below end up in the tree.
    if (std->IsEmpty()) {
        std->name = "STD";
        root->AddContainer(std);
    }
    SetData(std, "XResolution", XResolution);
    SetData(std, "YResolution", YResolution);
    SetData(std, "ResolutionUnit", int(ResolutionUnit));
    SetData(std, "Width", uint(ImageWidth));
    SetData(std, "Height", uint(ImageLength));
    // Empty texts add no entry, so a reader of the section can tell a missing tag by the missing
    // name.
    if (!make.isEmpty())
        SetData(std, "Make", make);
    if (!model.isEmpty())
        SetData(std, "Model", model);
    if (!artist.isEmpty())
        SetData(std, "Author", artist);
    if (!copyright.isEmpty())
        SetData(std, "Copyright", copyright);

    ContainerNode::ptr_t tmp = root->GetContainer("TMP");
    if (tmp->IsEmpty()) {
        tmp->name = "TMP";
        root->AddContainer(tmp);
    }
    ContainerNode::ptr_t hints = tmp->GetContainer("FileHints");
    if (hints->IsEmpty()) {
        hints->name = "FileHints";
        tmp->AddContainer(hints);
    }
    SetData(hints, "FileFormat", QStringLiteral("TIFF"));
}

// Returns true only with a usable profile. Without IFD0 or its profile tag the caller's profile is
// left as it was; past those checks it is cleared first, so a failure leaves it null.
bool TiffFileStruct::ReadIccProfile(const ContainerNode::ptr_t& root, ProfilePtr& profile)
{
    const ContainerNode::ptr_t ifd0 = root->FindByPath("/TMP/IFD0");
    if (ifd0->IsEmpty())
        return false;
    const DataNode::ptr_t node = ifd0->GetData("InterColorProfile");
    if (node->ValueCount() == 0)
        return false;
    const QByteArray bytes = TagBytes(node);
    profile = ProfilePtr();
    // The size is compared as 64 bits, before the cast to int32_t below.
    if (bytes.isEmpty() || int64_t(bytes.size()) > Limits().maxProfileBytes)
        return false;
    // A profile that fails to parse counts as no profile, so the image can still be read.
    try {
        profile = CMM::cIccProfile::FromMemory(bytes.constData(), int32_t(bytes.size()));
    } catch (...) {
        profile = ProfilePtr();
    }
    return bool(profile);
}

bool TiffFileStruct::LoadPreviewImage(const ContainerNode::ptr_t& root, PixelPlane& plane, uint32_t kindMask, int side,
                                      DataStorage::ProgressData* progress)
{
    const QList<QByteArray> paths = ListImagePaths(root, kindMask);

    // Default orientation of previews: IFD0's, else a camera maker note's.
    int defaultOrientation = 1;
    const ContainerNode::ptr_t ifd0 = root->FindByPath("/TMP/IFD0");
    if (const DataNode::ptr_t o = ifd0->GetData("Orientation"); o->ValueCount() > 0)
        defaultOrientation = int(TagUInt(o));
    {
        // A camera value of 0, 1 or 2 replaces the orientation taken from IFD0; other values leave
        // it. For example, 1 becomes orientation 6, a quarter turn clockwise for display.
        const DataNode::ptr_t cam =
            root->FindByPath("/TMP/MakerNote")->GetContainer("CameraInfo")->GetData("CameraOrientation");
        if (cam->ValueCount() > 0) {
            switch (TagUInt(cam)) {
            case 0: defaultOrientation = 1; break;
            case 1: defaultOrientation = 6; break;
            case 2: defaultOrientation = 8; break;
            default: break;
            }
        }
    }

    // Candidates are tried from the last path to the first, and the first one that is large enough
    // wins. With side 256 and longer sides 4000, 1024 and 160 in list order, 160 is skipped and
    // 1024 is taken.
    for (int i = int(paths.size()) - 1; i >= 0; --i) {
        const ContainerNode::ptr_t ifd = root->FindByPath(paths[i]);
        const DataNode::ptr_t w = ifd->GetData("ImageWidth");
        const DataNode::ptr_t h = ifd->GetData("ImageLength");
        const bool hasJpeg = !ifd->GetData("JPEGInterchangeFormat")->IsEmpty() &&
                             !ifd->GetData("JPEGInterchangeFormatLength")->IsEmpty();
        uint32_t width = 0, height = 0;
        if (!w->IsEmpty() && !h->IsEmpty()) {
            width = TagUInt(w);
            height = TagUInt(h);
        } else if (hasJpeg) {
            // The JPEG is opened here just to learn its size. A bad header drops this candidate
            // and the search goes on.
            try {
                QByteArray bytes;
                QBuffer buffer;
                std::unique_ptr<JpegFileStruct> jpeg = OpenEmbeddedJpeg(*this, ifd, bytes, buffer);
                if (jpeg->SaveMarkers(false, false) != JPEG_HEADER_OK)
                    continue;
                width = jpeg->GetWidth();
                height = jpeg->GetHeight();
            } catch (const FileFormatError&) {
                continue;
            }
        } else {
            continue;
        }
        // The longer side decides, and a negative side counts as 0 instead of wrapping to a huge
        // unsigned number. Path 0 is exempt, so a small image is still returned when nothing
        // larger was found.
        if (std::max(width, height) < uint32_t(std::max(side, 0)) && i != 0)
            continue;
        if (hasJpeg) {
            QByteArray bytes;
            QBuffer buffer;
            std::unique_ptr<JpegFileStruct> jpeg = OpenEmbeddedJpeg(*this, ifd, bytes, buffer);
            // The candidate is already chosen at this point, so a bad header ends the call with an
            // exception instead of moving on to the next path.
            if (jpeg->SaveMarkers(false, false) != JPEG_HEADER_OK)
                throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
            // The directory's own orientation goes before the default worked out above.
            const DataNode::ptr_t o = ifd->GetData("Orientation");
            const int orientation = o->ValueCount() > 0 ? int(TagUInt(o)) : defaultOrientation;
            jpeg->ReadScanlines(plane, 1, false, uint16_t(orientation), progress);
            return true;
        }
        // This must come before ReadPlane, which takes size, layout and block offsets from this
        // object's fields.
        if (!ParseImageIfd(ifd, defaultOrientation))
            continue;
        ReadPlane(plane, progress);
        // The profile comes from IFD0 whichever directory gave the pixels, and a failed read just
        // sets a null one. It is set after ReadPlane because that call swaps a fresh plane into
        // the caller's.
        ProfilePtr profile;
        ReadIccProfile(root, profile);
        plane.SetProfile(profile);
        return true;
    }
    return false;
}

} // namespace Zorpa::Document::FileFormat
