// Saving PSD and PSB files: the save options, the attach steps that turn a
// document or a flattened image into layer records, and the writer that
// puts header, colour mode data, image resources, the layer and mask
// section and the composite image into the file, front to back through one
// PsdFileStruct. The format manager writes to a temporary file and replaces
// the target only after a successful save, so a failure or a cancel leaves
// the old file as it was.
#include "fileformat/psd/FileFormatPSD.h"

#include "cmm/ProfileRegistry.h"
#include "datastorage/Progress.h"
#include "document/LayerGroup.h"
#include "document/textshapes/ShapesLayer.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/metadata/SaveExif.h"
#include "fileformat/psd/FileSaveOptionsPSD.h"
#include "fileformat/psd/PsdFileStruct.h"
#include "fileformat/psd/PsdLayerVisitor.h"

#include <QCoreApplication>

#include <algorithm>
#include <bitset>
#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// The PSB object inherits these methods, so the virtual short name tells the two apart: "psb"
// gives 2, anything else 1. The options carry the number, and Save hands it to PsdFileStruct.
uint16_t VersionOf(FileFormatBase& format) { return std::strcmp(format.GetShortName(), "psb") == 0 ? 2 : 1; }

// Counts the layers the file cannot keep as they are.
class LossVisitor : public LayerVisitor
{
public:
    LossVisitor() : LayerVisitor(true, true) {}
    // A layer without an adjustment object counts as lost too, and the null test must come first
    // because the type is read through the pointer.
    void VisitAdjustLayer(AdjustLayer* layer) override
    {
        const Adjustment::ptr_t& a = layer->GetAdjustment();
        if (!a || !PsdWritesAdjustment(a->AdjustmentType()))
            ++lost;
    }
    void VisitTextOnPathLayer(TextOnPathLayer*) override { ++lost; }
    void VisitSmartObjectLayer(SmartObjectLayer*) override { ++lost; }
    // Editable shapes keep their outline in the vector mask: one with a
    // vector mask of its own is written from its pixels.
    void VisitShapesLayer(ShapesLayer* layer) override
    {
        // With the flag clear, a shapes layer adds nothing to the count, whatever masks it has.
        if (editable && layer->VectorMask())
            ++lost;
    }
    bool editable = false;
    int lost = 0;
};

} // namespace

// ------------------------------------------------------------ options

SaveOptionsPtr FileFormatPSD::CreateSaveOptions(int colorModel, int type, const QSize&, int used, int lost,
                                                const QString& groupName)
{
    // The size plays no part in the options. The last argument is the only difference from
    // CreateSaveOptionsWithPanel.
    return SaveOptionsPtr(
        new FileSaveOptionsPSD(this, colorModel, type, used, lost, groupName, VersionOf(*this), false));
}

SaveOptionsPtr FileFormatPSD::CreateSaveOptionsWithPanel(int colorModel, int type, const QSize&, int used, int lost,
                                                         const QString& groupName)
{
    return SaveOptionsPtr(
        new FileSaveOptionsPSD(this, colorModel, type, used, lost, groupName, VersionOf(*this), true));
}

void FileFormatPSD::CheckLayerFeatures(const DocumentStateList& states, const PixelPlane& plane, int& used, int& lost)
{
    // The base fills used and lost first; the code below only adds bits. Without a document or
    // root layer, or with the option bit of value 4 set, the base's answer stands.
    FileFormatBase::CheckLayerFeatures(states, plane, used, lost);
    const DocumentPtr doc = states.Current();
    if (!doc || !doc->Root() || (OptionWord & 4))
        return;
    LossVisitor losses;
    // Must be set before Accept, because VisitShapesLayer reads it during the walk.
    losses.editable = (OptionWord & kOptionEditableLayers) != 0;
    doc->Root()->Accept(losses);
    if (losses.lost > 0) {
        // Both bits go together: the feature is in use and cannot be fully kept. A lost word with
        // this bit stops the FileSaveOptionsPSD constructor from adding kFeatureNonRasterLayers to
        // Kept.
        used |= kFeatureNonRasterLayers;
        lost |= kLostNonRasterLayers;
    }
}

void FileFormatPSD::AttachDocument(const SaveOptionsPtr& options, const PixelPlane& plane, const ProfilePtr& profile,
                                   const MetaDataPtr& metadata)
{
    FileFormatBase::AttachDocument(options, plane, profile, metadata);
    auto* o = dynamic_cast<FileSaveOptionsPSD*>(options.get());
    if (!o)
        return;
    PsdLayerRecord record;
    MakePsdDocumentRecord(record, plane);
    // Cleared before the test, so that a repeated attach cannot leave old records behind when the
    // image now needs none.
    o->LayerRecords.clear();
    o->SelectedRecords.clear();
    // A lock alone is enough to keep the record, even for an opaque image. With neither
    // transparency to write nor a lock, the list stays empty and Save writes the composite without
    // layer records.
    if (o->Writes(kFeatureAlpha) || record.locks != 0) {
        o->LayerRecords.push_back(std::move(record));
        // The selection counts from 1: the only record is number 1 although its place in the
        // vector is 0.
        o->SelectedRecords.insert(1);
    }
}

void FileFormatPSD::AttachLayers(const SaveOptionsPtr& options, const DocumentStateList& states,
                                 const PixelPlane& plane)
{
    FileFormatBase::AttachLayers(options, states, plane);
    auto* o = dynamic_cast<FileSaveOptionsPSD*>(options.get());
    const DocumentPtr doc = states.Current();
    // Leaving here keeps whatever records and paths the options already hold, since the clearing
    // comes later.
    if (!o || !doc || !doc->Root())
        return;
    o->Document = doc;
    // The visitor gets the same option bit as LossVisitor in CheckLayerFeatures. The two must stay
    // in step, or the reported losses no longer fit the records written.
    PsdLayerVisitor visitor(uint32_t(doc->ColorFormat()), doc->Size(), doc->Active().ids, doc->ChannelType(),
                            (OptionWord & kOptionEditableLayers) != 0);
    doc->Root()->Accept(visitor);
    // The three loss lists are taken over even when the records are dropped below; LostLayersText
    // builds its warning from them.
    o->PixelOnlyLayers = visitor.PixelOnlyLayers;
    o->LayersWithoutSettings = visitor.LayersWithoutSettings;
    o->DroppedEffects = visitor.DroppedEffects;
    o->LayerRecords.clear();
    o->SelectedRecords.clear();
    // Records run from the bottom layer up, so front() is the lowest one. Its lock keeps the whole
    // list even when neither layers nor transparency are written. It has to be read before the
    // move empties the list.
    const bool firstLocked = !visitor.Records.empty() && visitor.Records.front().locks != 0;
    if (o->Writes(kFeatureLayers) || o->Writes(kFeatureAlpha) || firstLocked) {
        o->LayerRecords = std::move(visitor.Records);
        o->SelectedRecords = std::move(visitor.SelectedRecords);
    }
    o->DocPaths.clear();
    if (o->Writes(kFeaturePaths))
        o->DocPaths = doc->Paths();
}

// ------------------------------------------------------------ writing

void PsdFileStruct::WriteHeader()
{
    // The header is 26 bytes at the very start of the file, height before width. Channels, Width,
    // Height, Depth and ColorMode must be set before the call.
    SeekTo(0);
    WriteRawBytes("8BPS", 4);
    WriteUInt16(Version);
    WriteUInt16(0);
    WriteUInt16(0);
    WriteUInt16(0);
    WriteUInt16(Channels);
    WriteUInt32(Height);
    WriteUInt32(Width);
    WriteUInt16(Depth);
    WriteUInt16(uint16_t(ColorMode));
}

void PsdFileStruct::WriteColorModeData()
{
    // The section is never left out: 8 and 16-bit files store a bare zero length, so that the next
    // section starts where a reader expects it.
    if (Depth != 32) {
        WriteUInt32(0);
        return;
    }
    // The length counts the bytes after itself: 20 up to the name, 16 for the name, 22 for the
    // integers that follow and 16 for the last four values, 74 in all. Adding, removing or
    // resizing a field must change it.
    WriteUInt32(74);
    WriteRawBytes("hdrt", 4);
    WriteUInt32(3);
    WriteFloat(0.5f);
    WriteUInt32(2);
    // Counts 16-bit units with the closing zero: seven letters of "Default" and one terminator.
    WriteUInt32(8);
    for (const char c : {'D', 'e', 'f', 'a', 'u', 'l', 't', '\0'})
        WriteUInt16(uint16_t(c));
    WriteUInt16(2);
    WriteUInt16(2);
    WriteUInt32(0);
    WriteUInt16(255);
    WriteUInt16(255);
    WriteUInt16(257);
    WriteUInt32(0);
    WriteUInt32(0);
    WriteFloat(16.0f);
    WriteUInt32(1);
    WriteFloat(0.0f);
    WriteFloat(1.0f);
}

bool FileFormatPSD::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatPSD::Save()", [&] {
        auto* o = dynamic_cast<FileSaveOptionsPSD*>(options.get());
        if (!o || !o->OutputDevice)
            throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
        // Any value but 16 and 32 is written as 8 bits, including a zero from an unset type.
        const int depth = o->BitsPerSample == 16 ? 16 : o->BitsPerSample == 32 ? 32 : 8;
        const int type = depth == 16 ? kType16 : depth == 32 ? kTypeFloat : kType8;
        // The composite in the depth written.
        PixelPlane plane = o->Plane;
        // The header's depth and the composite's samples must agree, so a plane of another type is
        // copied, with all its channels, into one of the written type.
        if (plane.GetCommonType() != type) {
            PixelPlane converted(plane.GetChannelMask(DataStorage::kAllChannelsMask), type, plane.Size(),
                                 plane.Profile());
            converted.CopyRect(plane, plane.GetChannelMask(DataStorage::kAllChannelsMask), plane.Bounds(),
                               QPoint(0, 0));
            plane.Swap(converted);
        }
        // Transparency needs three things: alpha used, alpha kept and an alpha channel in the
        // plane. The same flag later steers the layer part and the composite.
        const bool transparency = o->Writes(kFeatureAlpha) && plane.HasChannel(DataStorage::kChannelAlpha);
        const uint32_t mask =
            plane.GetChannelMask(transparency ? DataStorage::kPlaneChannelsMask : DataStorage::kColorChannelsMask);

        PsdFileStruct s(o->OutputDevice, o->Version);
        // Each set bit is one channel: RGB gives 3, and 4 with transparency. WriteComposite must
        // write just as many.
        s.Channels = uint16_t(std::bitset<32>(mask).count());
        s.Width = uint32_t(plane.Width());
        s.Height = uint32_t(plane.Height());
        s.Depth = uint16_t(depth);
        s.ChannelType = type;
        // The mask drops alpha, so RGB with and without transparency takes the same case. An
        // unknown colour set returns before anything has been written.
        switch (mask & DataStorage::kColorChannelsMask) {
        case kSetGray: s.ColorModel = kModelGray, s.ColorMode = 1; break;
        case kSetRGB: s.ColorModel = kModelRGB, s.ColorMode = 3; break;
        case kSetCMYK: s.ColorModel = kModelCMYK, s.ColorMode = 4; break;
        case kSetLab: s.ColorModel = kModelLab, s.ColorMode = 9; break;
        default: return false;
        }
        s.WriteHeader();
        s.WriteColorModeData();

        // Resolution: the document's when "/STD" holds all three values.
        const MetaDataPtr& meta = o->Meta;
        const MetaData::SectionPtr noSection;
        const MetaData::SectionPtr& stdInfo = meta ? meta->GetSection("/STD") : noSection;
        s.XResolution = s.YResolution = ScreenResolutionSetting();
        s.ResolutionUnit = 2;
        // The three values are taken together or not at all, because a resolution means nothing
        // without its unit. The fallback is the screen setting per inch, unit 2.
        if (stdInfo && stdInfo->HasValue("XResolution") && stdInfo->HasValue("YResolution") &&
            stdInfo->HasValue("ResolutionUnit")) {
            s.XResolution = stdInfo->GetValue("XResolution").toDouble();
            s.YResolution = stdInfo->GetValue("YResolution").toDouble();
            s.ResolutionUnit = stdInfo->GetValue("ResolutionUnit").toUInt();
        }

        // EXIF: IFD0 with its EXIF and GPS directories.
        ContainerNode::ptr_t exifTree = ContainerNode::Create();
        if (meta && o->Writes(kFeatureExif))
            exifTree = MakeSaveIfd0(*meta, stdInfo.get(), s.XResolution, s.YResolution, int(s.ResolutionUnit),
                                    int(s.Width), int(s.Height), s.ColorModel == kModelRGB, plane.Profile());

        // The profile: the plane's when kept, else the model's working one.
        ProfilePtr profile = o->Writes(kFeatureProfile) ? plane.Profile() : ProfilePtr();
        if (!profile)
            if (DataStorage::cManagerCMM_Profile* m = DataStorage::cManagerCMM_Profile::Instance())
                profile = m->FindProfile(m->GetWorkingProfile(s.ColorModel));
        if (profile)
            s.IccProfile = profile->IccBytes();

        // The thumbnail is stored as an image resource, so it has to exist before
        // WriteImageResources runs.
        s.MakeThumbnail(plane);

        // Transparency switches the layer part on even with no records.
        const bool layers = !o->LayerRecords.empty() || transparency;
        if (layers) {
            // Copied, not moved, so the options still hold their records after the save.
            s.LayerRecords = o->LayerRecords;
            s.SelectedLayerIds = o->SelectedRecords;
            if (transparency) {
                s.AlphaIdentifiers.insert(0);
                s.MergedTransparency = true;
            }
        }
        s.WritePaths = o->DocPaths;
        // The sections have a fixed order in the file, so every field set above must be final
        // here. Cancelling is checked between sections.
        s.WriteImageResources(meta, exifTree, layers, !s.WritePaths.empty());
        ThrowIfCanceled(progress);
        s.WriteLayerAndMaskInfo();
        ThrowIfCanceled(progress);
        // Float samples go out uncompressed, 8 and 16-bit ones run-length coded.
        s.WriteComposite(plane, transparency, depth == 32 ? kPsdCompressRaw : kPsdCompressRle, progress);
        return true;
    });
}

} // namespace Zorpa::Document::FileFormat
