// The feature checks that tell what a save would lose, attaching the image
// to save options, and the conversion of the image before a save.
#include "fileformat/FileFormatBase.h"

#include "datastorage/CMMInterface.h"
#include "document/LayerGroup.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/FormatPlaneOps.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPoint>

#include <algorithm>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

// Resets both words, then fills them in the order colour space, depth, profile, alpha, metadata. A
// used bit tells what the image holds; its lost bit follows when the format's capabilities lack
// that feature. Bits a caller sets beforehand are wiped.
void FileFormatBase::CheckDocumentFeatures(const PixelPlane& plane, const ProfilePtr& profile,
                                           const MetaDataPtr& metadata, int& used, int& lost)
{
    used = 0;
    lost = 0;
    const int caps = GetCapabilities();
    const int mask = int(plane.GetChannelMask(DataStorage::kPlaneChannelsMask));
    const int model = ColorModelOfMask(uint32_t(mask));
    const int type = plane.GetCommonType();

    // The mapped channel set decides through its colour model.
    const int mappedSet = MapPixelFormat(mask);
    const int mappedModel = MapColorModel(model);
    // Either mapping alone can signal the loss: a gray mask that MapPixelFormat turns into an RGB
    // set gives model 2 against 1, even if MapColorModel keeps 1.
    if (mappedModel != model || ColorModelOfMask(uint32_t(mappedSet)) != model)
        lost |= kLostColorSpace;
    if (MapBitDepth(type) != type)
        lost |= kLostBitDepth;

    // A profile describes the model being left, so it does not count once the colour space is
    // lost. PrepareSave relies on this: with the used bit clear it converts the pixels instead of
    // copying them.
    if (profile && !(lost & kLostColorSpace)) {
        used |= kFeatureProfile;
        if (!(caps & kFeatureProfile))
            lost |= kLostProfile;
    }

    // An alpha channel that is opaque throughout, such as 255 everywhere in 8 bits, can go without
    // changing the picture, so it is not counted.
    if (plane.HasChannel(DataStorage::kChannelAlpha) && !IsAlphaOpaque(plane)) {
        used |= kFeatureAlpha;
        if (!(caps & kFeatureAlpha))
            lost |= kLostTransparency;
    }

    if (!metadata || !metadata->Root())
        return;
    const MetaDataSection& root = *metadata->Root();
    if (root.Entries().empty() && root.Subsections().empty())
        return;
    // A working list from which the known sections are struck; whatever name remains counts as own
    // info.
    std::vector<QByteArray> names;
    for (const auto& sub : root.Subsections())
        if (sub)
            names.push_back(sub->Name());
    bool exif = false;
    auto removeAll = [&names](const char* name) {
        const auto before = names.size();
        names.erase(std::remove(names.begin(), names.end(), QByteArray(name)), names.end());
        return names.size() != before;
    };
    // The loop runs on after a hit, because a kind left in the list would be taken for own info
    // below.
    for (const char* kind : {"EXIF", "IPTC", "XMP"})
        if (removeAll(kind))
            exif = true;
    removeAll("GPS");
    removeAll("TEXT");
    if (removeAll("STD") && !exif) {
        const auto& std = metadata->GetSection("/STD");
        if (std && (std->HasValue("Author") || std->HasValue("Copyright")))
            exif = true;
    }
    // The load hints live here; they describe the loading, not the picture, so they are no loss.
    const auto tmp = std::find(names.begin(), names.end(), QByteArray("TMP"));
    if (tmp != names.end())
        names.erase(tmp);
    if (!names.empty()) {
        used |= kFeatureOwnInfo;
        if (!(caps & kFeatureOwnInfo))
            lost |= kLostOwnInfo;
    }
    if (exif) {
        used |= kFeatureExif;
        if (!(caps & kFeatureExif))
            lost |= kLostExif;
    }
    // A maker note is read but written by no save: its loss is named.
    if (const auto& hints = metadata->GetSection("/TMP/FileHints"); hints && hints->HasValue(kMakerNoteKey)) {
        used |= kFeatureExif;
        lost |= kLostMakerNote;
    }
}

bool FileFormatBase::HoldsIptc(const MetaDataPtr& metadata)
{
    if (!metadata)
        return false;
    const MetaData::SectionPtr& iptc = metadata->GetSection("/IPTC");
    return iptc && (!iptc->Entries().empty() || !iptc->Subsections().empty());
}

void FileFormatBase::CheckLayerFeatures(const DocumentStateList& states, const PixelPlane& plane, int& used, int& lost)
{
    const DocumentPtr doc = states.Current();
    // Must come first, since it zeroes both words; the notes below only add bits.
    CheckDocumentFeatures(plane, doc ? doc->Profile() : ProfilePtr(), doc ? doc->Meta() : MetaDataPtr(), used, lost);
    const int caps = GetCapabilities();
    auto note = [&](int usedBit, int lostBit) {
        used |= usedBit;
        if (!(caps & usedBit))
            lost |= lostBit;
    };
    // Noted for index 0 or above, even if it lies outside the list, as the null test comes later.
    // The default -1 notes nothing.
    if (states.current >= 0)
        note(kFeatureCurrentEntry, kLostCurrentEntry);
    if (!doc)
        return;
    if (!doc->Paths().empty())
        note(kFeaturePaths, kLostPaths);
    if (!doc->Selections().empty())
        note(kFeatureSelections, kLostSelections);
    if (OptionWord & 4)
        return;
    LayersCountVisitor counter;
    if (LayerGroup* root = doc->Root())
        root->Accept(counter);
    // A single layer is no loss: a count of 1 notes nothing, 2 does.
    if (counter.LayerCount > 1)
        note(kFeatureLayers, kLostLayers);
    if (counter.NonRasterCount > 0)
        note(kFeatureNonRasterLayers, kLostNonRasterLayers);
    if (counter.SmartObjectCount > 0)
        note(kFeatureSmartObjects, kLostSmartObjects);
    // Shares its bits with the leftover metadata sections, so either source can set them.
    if (counter.Kind6Count > 0)
        note(kFeatureOwnInfo, kLostOwnInfo);
}

// The profile argument is ignored: PrepareSave takes the profile from the attached plane itself.
void FileFormatBase::AttachDocument(const SaveOptionsPtr& options, const PixelPlane& plane, const ProfilePtr&,
                                    const MetaDataPtr& metadata)
{
    if (!options)
        return;
    options->Plane = plane;
    options->Meta = metadata;
}

void FileFormatBase::AttachLayers(const SaveOptionsPtr& options, const DocumentStateList& states,
                                  const PixelPlane& plane)
{
    const DocumentPtr doc = states.Current();
    AttachDocument(options, plane, doc ? doc->Profile() : ProfilePtr(), doc ? doc->Meta() : MetaDataPtr());
}

// Can throw FileFormatError, so it has to run inside a body that catches it.
void FileFormatBase::PrepareSave(const SaveOptionsPtr& options)
{
    if (!options)
        return;
    FileSaveOptionsBase& o = *options;
    const bool profileUsedKept = (o.Used & kFeatureProfile) && (o.Kept & kFeatureProfile);
    // Dropping a used profile also needs a conversion, even when the format itself loses nothing.
    const bool convert = (o.Lost & (kLostColorSpace | kLostBitDepth | kLostProfile)) ||
                         ((o.Used & kFeatureProfile) && !(o.Kept & kFeatureProfile));
    if (convert) {
        PixelPlane& src = o.Plane;
        const int srcMask = int(src.GetChannelMask(DataStorage::kPlaneChannelsMask));
        int target = MapPixelFormat(srcMask);
        // Alpha follows the source, whatever the mapping said: RGB with alpha mapped to plain RGB
        // gets its alpha bit back here. Lost transparency is handled by the last step.
        target = src.HasChannel(DataStorage::kChannelAlpha) ? (target | kSetAlpha) : (target & ~kSetAlpha);
        const int type = MapBitDepth(src.GetCommonType());
        PixelPlane fresh(uint32_t(target), type, src.Size());
        const CMM::cProcessing::ptr_t converter =
            CMM::CreateCMMProcessing(src.GetPixelFormat(DataStorage::kColorChannelsMask), src.Profile(),
                                     fresh.GetPixelFormat(DataStorage::kColorChannelsMask), ProfilePtr());
        // Without a converter a change of colour model would leave the new
        // colour channels blank: refuse instead of writing an empty image.
        if (!converter && ColorModelOfMask(uint32_t(target)) != ColorModelOfMask(uint32_t(srcMask)))
            throw FileFormatError(
                QCoreApplication::translate("FileFormat", "The image's colours can not be converted for this format"));
        // With a kept profile the colour values still mean the same, so they are copied and the
        // profile goes along.
        if (!converter || profileUsedKept) {
            fresh.CopyRect(src, src.GetChannelMask(DataStorage::kAllChannelsMask), src.Bounds(), QPoint(0, 0));
            fresh.SetProfile(src.Profile());
        } else {
            fresh.ConvertRect(src, *converter, src.Bounds(), QPoint(0, 0));
            // The converter was built for the colour channels only, so alpha is copied separately.
            if (target & kSetAlpha)
                fresh.CopyRect(src, kSetAlpha, src.Bounds(), QPoint(0, 0));
        }
        // Swapped in only once complete: an exception above leaves the options' plane as it was.
        o.Plane.Swap(fresh);
    }
    // Stands outside the conversion and after the swap, so it works on whichever plane will be
    // saved.
    if (o.Lost & kLostTransparency)
        ScanTilesByPixelType(o.Plane);
}

} // namespace Zorpa::Document::FileFormat
