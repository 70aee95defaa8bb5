// The JPEG save: a baseline JPEG of the options' plane with the JFIF
// density, the EXIF block with a small JPEG thumbnail, XMP, IPTC and the
// ICC profile, in that order before the frame, each only when the document
// has it and the options keep it. See FileFormatJpeg.h.
#include "fileformat/jpeg/FileFormatJpeg.h"

#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "core/JobsPool.h"
#include "datastorage/Pictures.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/jpeg/FileSaveOptionsJpeg.h"
#include "fileformat/jpeg/JpegCodeCounts.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/io/PlaneBands.h"
#include "fileformat/metadata/SaveExif.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

constexpr int kStripRows = 64;

// A JFIF density field: the value cut to an integer within 16 bits.
UINT16 DensityField(double v)
{
    if (!(v > 0))
        return 0;
    return UINT16(std::min(65535.0, std::trunc(v)));
}

// The ICC bytes to embed: the plane's own profile when the options keep it,
// else none. A profile that a load put in place of one the file did not
// have (the hint "MissingProfile" with the plane still holding the model's
// built-in profile) is not embedded either: the saved file stays as
// untagged as its source.
QByteArray ProfileBytes(const FileSaveOptionsBase& o)
{
    const bool keep = (o.Used & kFeatureProfile) && (o.Kept & kFeatureProfile);
    if (!keep || !o.Plane.Profile())
        return {};
    const MetaData::SectionPtr noSection;
    const MetaData::SectionPtr& hints = o.Meta ? o.Meta->GetSection("/TMP/FileHints") : noSection;
    const int model = ColorModelOfPlane(o.Plane);
    if (hints && hints->GetValue("MissingProfile").toBool())
        if (DataStorage::cManagerCMM_Profile* registry = DataStorage::cManagerCMM_Profile::Instance()) {
            const ProfilePtr builtIn =
                registry->FindProfile(DataStorage::cManagerCMM_Profile::BuiltInProfileName(model));
            if (builtIn && builtIn.get() == o.Plane.Profile().get())
                return {};
        }
    const QByteArray bytes = o.Plane.Profile()->IccBytes();
    // The profile engine writes its own serialisation of a profile (tags
    // reordered, the profile id computed), and a load may have replaced the
    // file's profile by the registry's object of the same name. When the
    // document's profile is still the one a load derived from the file's
    // bytes, those bytes are embedded, so that the file's profile travels
    // unchanged.
    const QByteArray original = hints ? hints->GetValue(kEmbeddedProfileKey).toByteArray() : QByteArray();
    ProfilePtr derived = original.isEmpty()
                             ? ProfilePtr()
                             : CMM::cIccProfile::FromMemory(original.constData(), int32_t(original.size()));
    if (derived && DataStorage::cManagerCMM_Profile::ModelOfProfile(derived.get()) == model) {
        FileFormatBase::AssignVirtualProfileName(derived, model);
        if (derived.get() == o.Plane.Profile().get() || derived->IccBytes() == bytes)
            return original;
    }
    return bytes;
}

} // namespace

QByteArray EncodeThumbnailJpeg(const DataStorage::ThumbnailRows& rgb, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        JpegFileStruct s(&buffer);
        jpeg_compress_struct& c = s.CompressInfo();
        c.image_width = JDIMENSION(rgb.width);
        c.image_height = JDIMENSION(rgb.height);
        c.in_color_space = JCS_RGB;
        c.input_components = 3;
        s.SetDefaults();
        c.write_Adobe_marker = TRUE;
        c.density_unit = 1;
        c.X_density = 72;
        c.Y_density = 72;
        c.optimize_coding = TRUE;
        s.SetQuality(quality);
        s.StartCompress(true);
        for (int y = 0; y < rgb.height; ++y) {
            auto* row = reinterpret_cast<uint8_t*>(const_cast<char*>(rgb.bytes.constData())) +
                        size_t(y) * size_t(rgb.width) * 3;
            s.WriteScanlines(&row, 1);
        }
        s.FinishCompress();
    }
    buffer.close();
    return bytes;
}

QByteArray EncodeExifThumbnail(const PixelPlane& plane)
{
    DataStorage::ThumbnailRows rgb;
    if (!DataStorage::ThumbnailPixels(plane, 256, false, rgb))
        return {};
    return EncodeThumbnailJpeg(rgb, 90);
}

bool FileFormatJpeg::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatJpeg::Save()", [&] {
        auto* o = dynamic_cast<FileSaveOptionsJpeg*>(options.get());
        if (!o || !o->OutputDevice)
            throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
        const PixelPlane& plane = o->Plane;
        const int width = plane.Width();
        const int height = plane.Height();

        // The rows come from the plane's colour channels in libjpeg's order;
        // a plane whose channels do not match the colour space would give
        // rows of another layout, so it is refused like an unknown space.
        std::vector<int> ids;
        J_COLOR_SPACE space = JCS_UNKNOWN;
        switch (o->JpegColorSpace) {
        case 1:
            space = JCS_GRAYSCALE;
            ids = {DataStorage::kChannelGray};
            break;
        case 2:
            space = JCS_RGB;
            ids = {DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue};
            break;
        case 4:
            space = JCS_CMYK;
            ids = {DataStorage::kChannelCyan, DataStorage::kChannelMagenta, DataStorage::kChannelYellow,
                   DataStorage::kChannelBlack};
            break;
        default: break;
        }
        uint32_t wanted = 0;
        for (int id : ids)
            wanted |= 1u << id;
        if (space == JCS_UNKNOWN || plane.GetChannelMask(DataStorage::kColorChannelsMask) != wanted) {
            qCCritical(lcFf(), "FileFormatJpeg::Save() : Unsupported color space\n");
            LastError = Tr("Unsupported color space!");
            return false;
        }
        const int components = int(ids.size());

        JpegFileStruct s(o->OutputDevice);
        jpeg_compress_struct& c = s.CompressInfo();
        c.image_width = JDIMENSION(width);
        c.image_height = JDIMENSION(height);
        c.input_components = components;
        c.in_color_space = space;
        s.SetDefaults();
        c.optimize_coding = TRUE;
        s.SetQuality(o->Quality);
        c.write_Adobe_marker = TRUE;

        // The plane's rows in libjpeg's order, CMYK inverted (the Adobe
        // convention for CMYK JPEG data).
        const bool cmyk = space == JCS_CMYK;
        auto gather = [&plane, &ids, components, cmyk, width](int y0, int n, uint8_t* band, size_t stride) {
            PlaneToBand(plane, ids.data(), components, y0, n, band, stride);
            if (cmyk)
                for (int r = 0; r < n; ++r) {
                    uint8_t* row = band + stride * size_t(r);
                    for (size_t i = 0, end = size_t(width) * size_t(components); i < end; ++i)
                        row[i] = uint8_t(255 - row[i]);
                }
        };
        // Optimal tables without libjpeg's second pass: the symbols are
        // counted on the pool first, and libjpeg codes with their tables in
        // one pass, keeping no coefficients.
        if (JpegSaveCountsCodes() && JpegCountsApply(c))
            UseJpegCounts(c,
                          CountJpegCodes(
                              c,
                              [&plane, &ids, cmyk, width](int y0, int n, int component, uint8_t* rows, size_t stride) {
                                  PlaneToBand(plane, &ids[size_t(component)], 1, y0, n, rows, stride);
                                  if (cmyk)
                                      for (int r = 0; r < n; ++r)
                                          for (uint8_t *p = rows + stride * size_t(r), *end = p + width; p < end; ++p)
                                              *p = uint8_t(255 - *p);
                              },
                              progress));

        // Resolution: the document's when it states all three keys, else
        // the screen resolution in dots per inch.
        const MetaDataPtr& meta = o->Meta;
        const MetaData::SectionPtr noSection;
        const MetaData::SectionPtr& stdInfo = meta ? meta->GetSection("/STD") : noSection;
        double x = ScreenResolutionSetting();
        double y = x;
        uint unit = 2;
        if (stdInfo && stdInfo->HasValue("XResolution") && stdInfo->HasValue("YResolution") &&
            stdInfo->HasValue("ResolutionUnit")) {
            x = stdInfo->GetValue("XResolution").toDouble();
            y = stdInfo->GetValue("YResolution").toDouble();
            unit = stdInfo->GetValue("ResolutionUnit").toUInt();
        }
        c.density_unit = unit == 2 ? 1 : 2;
        c.X_density = DensityField(x);
        c.Y_density = DensityField(y);

        const bool exifKept = (o->Used & kFeatureExif) && (o->Kept & kFeatureExif);
        s.StartCompress(true);

        if (meta) {
            // The EXIF block: IFD0 (the texts, orientation and resolution) with
            // the EXIF and GPS directories, and IFD1 with a thumbnail, when the
            // document has EXIF values and the options keep them. Without
            // them a CMYK file, which has no JFIF density, still gets IFD0's
            // orientation and resolution; gray and RGB files get nothing.
            const bool exifWritten = exifKept && HasSaveExifValues(*meta, stdInfo.get());
            const ContainerNode::ptr_t ifd0 = ContainerNode::Create("IFD0");
            if (exifWritten) {
                AddSaveIfd0Texts(ifd0, stdInfo.get());
                AddCarriedIfd0Texts(ifd0, *meta);
            }
            ifd0->AddData(DataNode::Create("Orientation", 1));
            ifd0->AddData(DataNode::Create("XResolution", x));
            ifd0->AddData(DataNode::Create("YResolution", y));
            ifd0->AddData(DataNode::Create("ResolutionUnit", unit));
            SortByTag(ifd0, TiffTagTable, TiffTagTableRows);
            if (exifWritten) {
                const ContainerNode::ptr_t exif =
                    MakeSaveExifDirectory(*meta, stdInfo.get(), width, height, space == JCS_RGB, plane.Profile());
                // The APP2 profile is the image's profile. An EXIF copy read
                // from the source file would win over it on the next load,
                // and it no longer describes pixels that were converted.
                exif->data.erase(
                    std::remove_if(exif->data.begin(), exif->data.end(),
                                   [](const DataNode::ptr_t& n) { return n->name == "InterColorProfile"; }),
                    exif->data.end());
                ifd0->AddContainer(exif);
                if (const ContainerNode::ptr_t gps = MakeSaveGpsDirectory(*meta))
                    ifd0->AddContainer(gps);

                const ContainerNode::ptr_t ifd1 = ContainerNode::Create("IFD1");
                ifd1->AddData(DataNode::Create("Compression", 6));
                ifd1->AddData(DataNode::Create("Orientation", 1));
                ifd1->AddData(DataNode::Create("XResolution", 72.0));
                ifd1->AddData(DataNode::Create("YResolution", 72.0));
                ifd1->AddData(DataNode::Create("ResolutionUnit", 2));
                const QByteArray thumbnail = EncodeExifThumbnail(plane);
                if (!thumbnail.isEmpty())
                    ifd1->AddData(DataNode::Create("JPEGInterchangeFormatArray", thumbnail));
                s.WriteExifMarker(ifd0, ifd1);
            } else if (space == JCS_CMYK) {
                s.WriteExifMarker(ifd0, ContainerNode::ptr_t());
            }

            if (exifKept) {
                const MetaData::SectionPtr& xmp = meta->GetSection("/XMP");
                if (xmp)
                    s.WriteXmpMarker(xmp->GetValue("XMLPacket").toByteArray());
                s.WriteIptcMarker(meta);
            }
        }

        const QByteArray icc = ProfileBytes(*o);
        if (!icc.isEmpty())
            s.WriteIccMarkers(reinterpret_cast<const uint8_t*>(icc.constData()), icc.size());

        DataStorage::ProgressRangeGuard range(progress);
        if (progress)
            progress->SetTotal(height);
        const size_t rowBytes = size_t(width) * size_t(components);
        // A ring of strips: while libjpeg codes one, the next ones are
        // gathered from the plane's tiles on the job pool. The strips are
        // whole tile rows, left uninitialised (every byte of a strip's rows
        // is gathered before libjpeg reads it).
        constexpr int kRing = 3;
        const int strips = (height + kStripRows - 1) / kStripRows;
        const int ring = std::min(kRing, strips);
        std::unique_ptr<uint8_t[]> buffers[kRing];
        uint8_t* rows[kRing][kStripRows];
        for (int b = 0; b < ring; ++b) {
            buffers[b].reset(new uint8_t[rowBytes * kStripRows]);
            for (int i = 0; i < kStripRows; ++i)
                rows[b][i] = buffers[b].get() + rowBytes * size_t(i);
        }
        auto gatherStrip = [&gather, rowBytes, height](uint8_t* strip, int y0) {
            gather(y0, std::min(kStripRows, height - y0), strip, rowBytes);
        };
        // Declared after what the jobs use: on every exit they end first.
        Zorpa::PendingJob gathering[kRing];
        auto startGather = [&](int index) {
            uint8_t* strip = buffers[index % ring].get();
            const int y0 = index * kStripRows;
            gathering[index % ring].Start([&gatherStrip, strip, y0] { gatherStrip(strip, y0); });
        };
        if (ring > 1)
            for (int i = 0; i < ring; ++i)
                startGather(i);
        for (int i = 0; i < strips && c.next_scanline < c.image_height; ++i) {
            const int slot = i % ring;
            const int y0 = i * kStripRows;
            const int n = std::min(kStripRows, height - y0);
            if (ring > 1)
                gathering[slot].Finish();
            else
                gatherStrip(buffers[slot].get(), y0);
            s.WriteScanlines(rows[slot], uint32_t(n));
            for (int r = 0; r < n; ++r)
                CheckCancelAndUpdate(progress);
            if (ring > 1 && i + ring < strips)
                startGather(i + ring);
        }
        s.FinishCompress();
        return true;
    });
}

} // namespace Zorpa::Document::FileFormat
