// The RAW plane load: LibRaw unpacks, our pipeline develops. See
// FileFormatLibRaw.h for the order of the stages; progress is shared among
// the named steps by fixed weights (the demosaic and scaling steps carry
// more than half).
#include "fileformat/raw/FileFormatLibRaw.h"

#include "cmm/ProfileRegistry.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PerspectiveMatrix.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "fileformat/FormatPictures.h"
#include "fileformat/jpeg/JpegOrientation.h"
#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/LibRawLibrary.h"
#include "fileformat/raw/RawCalibration.h"
#include "fileformat/raw/RawColorPasses.h"
#include "fileformat/raw/RawDemosaic.h"
#include "fileformat/raw/RawDevelopMosaic.h"
#include "fileformat/raw/RawGeometry.h"
#include "fileformat/raw/RawLibRawSupport.h"
#include "fileformat/raw/RawMetadata.h"
#include "fileformat/raw/RawParameters.h"
#include "fileformat/raw/RawReaders.h"
#include "fileformat/raw/RawStages.h"
#include "fileformat/raw/RawTiffCheck.h"

#include <libraw/libraw.h>

#include <QCoreApplication>
#include <QVariant>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;
using DataStorage::ProgressData;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// LibRaw's flip code to the EXIF orientation of ApplyOrientation.
int OrientationOfFlip(int flip)
{
    switch (flip) {
    case 3: return 3;
    case 4: return 6;
    case 5: return 8;
    case 6: return 6;
    default: return 1;
    }
}

// The stages one by one from the removal of the white balance to the
// encoding; true when the linear ProPhoto plane was kept as "rawData".
template <class Start>
bool DevelopStaged(CameraSensor& sensor, PixelPlane& plane, MetaDataPtr& metadata, bool keepRaw, ProgressData* progress,
                   Start start)
{
    if (!sensor.Monochrome)
        RemoveWhiteBalance(plane, sensor.WhiteBalance);

    if (sensor.DefaultScaleH != 1.0f || sensor.DefaultScaleV != 1.0f)
        ScalePlane(plane, sensor.DefaultScaleH, sensor.DefaultScaleV, progress);
    if (!sensor.Monochrome)
        CompressHighlights(sensor, plane, nullptr);
    ThrowIfCanceled(progress);

    ApplyOrientation(plane, OrientationOfFlip(sensor.Orientation));

    if (!plane.HasChannel(DataStorage::kChannelAlpha)) {
        plane.AddChannel(DataStorage::kChannelAlpha, plane.GetCommonType());
        if (DataStorage::DataChannel* a = plane.GetChannelForWrite(DataStorage::kChannelAlpha))
            DataStorage::fillRectMax(*a, Rect(0, 0, plane.Width(), plane.Height()));
    }

    if (sensor.Monochrome) {
        PixelPlane rgb(uint32_t(kSetRGBAlpha), kTypeFloat, plane.Size());
        rgb.CopyRectConverted(plane, Rect(0, 0, plane.Width(), plane.Height()), QPoint(0, 0));
        plane.Swap(rgb);
    } else {
        CameraToProPhoto(sensor, plane, nullptr);
    }

    bool stored = false;
    if (keepRaw) {
        metadata.Detach();
        MetaData::SectionPtr& section = metadata->MakeSection("/TMP/FILTER_Raw");
        section.Detach();
        PixelPlane copy(plane);
        section->SetValue("rawData", QVariant(PixelPlaneMetaType(), &copy));
        stored = true;
    }

    start("SetToneCurve");
    ApplyToneCurve(plane, sensor.ToneTable, progress);
    start("FromProPhoto");
    ProPhotoToSRGB(plane, progress);
    start("SetGamma");
    ApplyGamma(plane, DataStorage::ColorSpace_sRGB::Get().GammaFunction(), progress);

    return stored;
}

} // namespace

bool FileFormatLibRaw::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                                 QImage* preview, ProgressData* progress)
{
    if (!CheckSignature(device))
        return false;
    const auto body = [&] {
        DataStorage::ProgressRangeGuard range(progress);
        DataStorage::StageWeights weights;
        weights.Add("unpack", 5);
        weights.Add("ReadImage", 4.5);
        weights.Add("Linearize", 2.7);
        weights.Add("RawDeMosaic", 17.2);
        weights.Add("ScaleRaw", 18.8);
        weights.Add("SetToneCurve", 5);
        weights.Add("FromProPhoto", 1.9);
        weights.Add("SetGamma", 5);
        auto start = [&](const char* step) {
            ThrowIfCanceled(progress);
            ProgressData::SetStep(progress, weights.Share(step));
        };

        RawFileBytes bytes(device);
        if (bytes.Size() == 0)
            return Fail(*this, "LoadPlane: Bad buffer size");
        ThrowIfCanceled(progress);
        ProcessorPtr p = NewProcessor();
        if (!p)
            return FailWithoutProcessor(*this, "LoadPlane: no LibRaw processor");
        int code = LibRawLibrary::OpenBuffer(*p, bytes.Data(), bytes.Size());
        if (code != LIBRAW_SUCCESS)
            return Fail(*this, "LoadPlane: rawProcessor->open_buffer: ", code);
        if (!RawFrameFits(*this, "LoadPlane", *p))
            return false;

        start("unpack");
        code = LibRawLibrary::Unpack(*p);
        if (code != LIBRAW_SUCCESS)
            return FailUnpack(*this, "LoadPlane: rawProcessor->unpack: ", code);

        const ContainerNode::ptr_t container = ContainerNode::Create();
        ImportRawMetadata(container, *p);
        ImportCameraDirectories(container, bytes.Data(), bytes.Size());
        CameraSensor sensor;
        FillCameraSensor(sensor, *p);

        start("ReadImage");
        bool read = false;
        if (sensor.FullColor)
            read = ReadFullColorImage(sensor, plane, *p);
        else if (sensor.FujiRaf)
            read = sensor.DirectRaf ? ReadDirectRafImage(sensor, plane, *p) : ReadRafImage(sensor, plane, *p);
        else if (sensor.FourColorGMCY)
            read = ReadGMCYImage(sensor, plane, *p);
        else if (sensor.BayerRGBG)
            read = ReadBayerImage(sensor, plane, *p);
        else
            qCCritical(lcFf) << "ReadImage: unknown colorspace type";
        if (!read) {
            const QString why = sensor.FullColor || sensor.FujiRaf || sensor.FourColorGMCY || sensor.BayerRGBG
                                    ? QString::fromUtf8(LastReaderError())
                                    : QStringLiteral("ReadImage: unknown colorspace type");
            Fail(*this, "LoadPlane: error reading image ");
            SetLastError(QStringLiteral("LoadPlane: error reading image (%1)").arg(why));
            return false;
        }

        FillCameraSensorWithExtendedData(sensor, *p);
        BuildLinearisationTable(sensor);
        FillToneTable(sensor);

        // Pixels of an aspect below 1 are stretched to square by the scaling
        // step.
        if (sensor.PixelAspect > 0.0f && sensor.PixelAspect < 1.0f && sensor.OutputWidth > 0 &&
            sensor.OutputHeight > 0) {
            const float r = 1.0f / sensor.PixelAspect;
            if (sensor.OutputHeight > sensor.OutputWidth) {
                sensor.DefaultScaleH = r;
                sensor.DefaultScaleV = 1.0f;
            } else {
                sensor.DefaultScaleH = 1.0f;
                sensor.DefaultScaleV = r;
            }
        }
        const bool scaled = sensor.DefaultScaleH != 1.0f || sensor.DefaultScaleV != 1.0f;
        const bool keepRaw = (OptionWord & 1) && metadata;
        bool stored = false;
        // Without scaling, the raw-data hand-off or a grey sensor, nothing
        // between the white balance and the encoding needs a linear plane.
        const bool fused = !sensor.Monochrome && !scaled && !keepRaw;

        if (fused && CanDevelopMosaicInOneWalk(sensor, plane)) {
            // A Bayer mosaic goes from its 16-bit samples to the 16-bit
            // result without a float plane of three colours.
            start("Linearize");
            LinearMosaic mosaic = TakeLinearMosaic(sensor, plane);
            ComputeShotTemperatures(sensor);
            start("RawDeMosaic");
            DevelopLinearMosaic(sensor, mosaic, DataStorage::ColorSpace_sRGB::Get().GammaFunction(), plane, progress);
            start("ScaleRaw");
            start("SetToneCurve");
            ApplyOrientation(plane, OrientationOfFlip(sensor.Orientation));
        } else {
            start("Linearize");
            LinearizePlane(sensor, plane, progress);
            ComputeShotTemperatures(sensor);
            if (!sensor.Monochrome)
                ApplyWhiteBalance(plane, sensor.WhiteBalance);

            start("RawDeMosaic");
            if (!sensor.FullColor) {
                if (sensor.BayerRGBG && sensor.FujiWidth > 0) {
                    DataStorage::ProgressRangeGuard inner(progress);
                    ProgressData::SetStep(progress, 0.5);
                    DeMosaicRafImage(plane, sensor.Pattern, progress);
                    ProgressData::SetStep(progress, 0.5);
                    RebuildFujiLayout(plane, progress);
                } else if (sensor.BayerRGBG) {
                    if (sensor.XTrans)
                        DeMosaicXTransImage(plane, sensor.Pattern, progress);
                    else
                        DeMosaicBayerImage(plane, sensor.Pattern, progress);
                } else if (sensor.FourColorGMCY) {
                    DeMosaicGMCYImage(plane, sensor.Pattern, progress);
                } else {
                    return Fail(*this, "LoadPlane: error in image demosaic");
                }
            }
            start("ScaleRaw");
            if (fused && plane.GetChannelMask(DataStorage::kColorChannelsMask) == uint32_t(kSetRGB)) {
                // One walk does every colour stage, then the 16-bit result is
                // turned upright.
                start("SetToneCurve");
                DevelopFused(sensor, plane, DataStorage::ColorSpace_sRGB::Get().GammaFunction(), progress);
                ApplyOrientation(plane, OrientationOfFlip(sensor.Orientation));
            } else {
                stored = DevelopStaged(sensor, plane, metadata, keepRaw, progress, start);
            }
        }

        WriteRawParameters(sensor, container, stored);
        if (metadata) {
            ImportContainer(metadata, container);
            // LibRaw makes up what a cut file lacks without a word: the
            // window is told that the data ends early.
            bool cut = false;
            CheckRawTiffStructure(static_cast<const uint8_t*>(bytes.Data()), bytes.Size(), nullptr, &cut);
            if (cut) {
                metadata.Detach();
                metadata->MakeSection("/TMP/FileHints")->SetValue(kIncompleteDataKey, true);
            }
        }

        // The plane now holds sRGB: a profile embedded in the camera file
        // describes the camera's data, not this plane, and is not attached.
        if (DataStorage::cManagerCMM_Profile* m = DataStorage::cManagerCMM_Profile::Instance())
            if (ProfilePtr srgb = m->FindProfile(QStringLiteral("*sRGB"))) {
                plane.SetProfile(srgb);
                profile = srgb;
            }

        if (preview)
            if (const FormatPictures::Services* pictures = FormatPictures::Get()) {
                // LibRaw's thumbnail code writes past its buffers on some
                // damaged previews: it sees only those our check finds sound.
                QString why;
                const bool sound = CheckRawPreviews(static_cast<const uint8_t*>(bytes.Data()), bytes.Size(), &why);
                if (!sound)
                    qCWarning(lcFf).noquote() << "LoadPlane: the camera preview is not read:" << why;
                pictures->rawPreview(sound ? p.get() : nullptr, sensor.Orientation, plane, *preview);
            }
        return true;
    };
    return Guarded("FileFormat:LoadPlane()", [&] {
        // The colour stages invert the camera's matrices; one that still
        // cannot be inverted is named, not reported as an unknown failure.
        try {
            return body();
        } catch (const Zorpa::MatrixError& e) {
            throw FileFormatError(QCoreApplication::translate("FileFormat", "Damaged file!") +
                                  QStringLiteral(" [Colour matrix] %1").arg(QString::fromUtf8(e.what())));
        }
    });
}

} // namespace Zorpa::Document::FileFormat
