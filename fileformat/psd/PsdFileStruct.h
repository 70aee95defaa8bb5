// The state of one read of a PSD or PSB file: a big-endian stream over the
// caller's device, the header fields, the offsets of the sections, what the
// image resources hold, the layer records with their channels, the path
// records and the progress engine. The format object makes one per
// operation and destroys it at the end.
//
// The sections of the file each have their own source file, with their
// reader and their validity check:
//   PsdHeader.cpp          header and colour mode data
//   PsdImageResources.cpp  image resources (resolution, profile, metadata,
//                          guides, paths, thumbnail, selection)
//   PsdPathData.cpp        path records (path resources and vector masks)
//   PsdLayerInfo.cpp       layer and mask information: records, tagged
//                          blocks, channel data, global blocks
//   PsdChannelRows.cpp     the row decoders of channel data
//   PsdImageData.cpp       the composite image at the end of the file
//   PsdDescriptor.cpp      descriptors inside tagged blocks
//   PsdEngineData.cpp      EngineData text inside descriptors
//   PsdLegacyEffects.cpp   the older effects block "lrFX"
//   PsdLayerEffects.cpp    effect descriptors to layer effects
//   PsdLayerTree.cpp       records to the document's layer tree
//
// Everything here comes from a file that may be hostile. Every count and
// length is checked against what the section and the file can hold before
// it is used, nested structures are bounded in depth, and a layer's channels
// are only made once their data could fill them (CheckedChannelSize).
#pragma once

#include "datastorage/DataChannel.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/psd/PsdLayerRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Zorpa::DataStorage {
class ProgressData;
class VPaths;
} // namespace Zorpa::DataStorage

namespace Zorpa::Document::FileFormat {

class PsdFileStruct;
struct PsdSubpath;

// The progress hook the row decoders step once per row. The base does
// nothing; ProgressEngine reports the stream position to a ProgressData.
class BaseProgressEngine
{
public:
    virtual ~BaseProgressEngine() = default;
    virtual void Step() {}
};

class ProgressEngine : public BaseProgressEngine
{
public:
    // Opens a nested range on progress (total 100) and takes the stream's size.
    ProgressEngine(PsdFileStruct& owner, DataStorage::ProgressData* progress);
    // Closes the range the constructor opened.
    ~ProgressEngine() override;
    // "Canceled by user" when the progress object is cancelled; otherwise
    // reports the whole percent of the stream position reached since the
    // last step. A position that goes back reports nothing.
    void Step() override;

private:
    PsdFileStruct& m_owner;
    DataStorage::ProgressData* m_progress;
    uint64_t m_size;
    uint32_t m_last = 0;
};

// One path of the image resources (working path 1025, saved paths 2000 to
// 2998): the path set in document pixels, moved so that its bounds start at
// the origin, the origin, the name and the resource id.
struct PsdPathRecord
{
    double originX = 0, originY = 0;
    SharedPtr<DataStorage::VPaths> paths;
    QString name;
    int16_t id = 0;
};

// The JPEG thumbnail of resource 1036 and its header.
struct PsdThumbnail
{
    uint32_t format = 0, width = 0, height = 0, rowBytes = 0, totalSize = 0, compressedSize = 0;
    uint16_t bitsPerPixel = 0, planes = 0;
    QByteArray data;
};

// An angle in degrees brought into [-180, 180] (both ends stay).
double NormalizeAngle(double angle);
// Rounding half away from zero; values beyond the int range are clamped.
int RoundToInt(double value);

class PsdFileStruct : public BaseReadWrite
{
public:
    // A big-endian stream over device, seeked to 0; no device: "Can not
    // create PsdFileStruct!".
    PsdFileStruct(QIODevice* device, uint16_t version);
    ~PsdFileStruct() override;

    // Installs a ProgressEngine bound to progress, or a do-nothing engine.
    void SetProgress(DataStorage::ProgressData* progress);
    BaseProgressEngine& Progress() { return *m_progress; }

    // --- header and colour mode data (PsdHeader.cpp) ---------------------
    // The 26-byte header at 0: "Bad File Format", "Unsupported color
    // space!", "Unsupported bit depth!", or the limit error of a picture
    // too large to hold.
    void ReadHeader();
    // The colour mode data at offset: palette or raw bytes; sets the offset
    // of the image resources.
    void ReadColorModeData(uint64_t offset);
    // Version 2: lengths of the big sections and channel data are 64-bit.
    bool IsPsb() const { return Version == 2; }
    // The document's channel-set code of the colour model (alpha included).
    int32_t DocumentColorFormat() const;

    // --- image resources (PsdImageResources.cpp) -------------------------
    void ReadImageResources(uint64_t offset, const ContainerNode::ptr_t& root);
    // The short walk a thumbnail needs (1036, 1039, 1046, 1047, 1053);
    // stops quietly at damage; sets the offset of the layer section.
    void ReadThumbnailResources(uint64_t offset);
    // size / 4 alpha identifiers (resource 1053).
    void ReadAlphaIdentifiers(uint32_t size);
    // The names of the saved channels: 1006 (Pascal) or 1045 (Unicode).
    void ReadAlphaNames(uint16_t id, uint32_t size);
    // The embedded JPEG thumbnail into plane when its longer side is at
    // least minimumSide; false (never an error) otherwise.
    bool ReadThumbnail(DataStorage::PixelPlane& plane, int minimumSide);
    // "XResolution", "YResolution", "ResolutionUnit", "Width", "Height" and
    // the texts of "/TMP/IFD0" into root's "STD".
    void StoreStdMetadata(const ContainerNode::ptr_t& root) const;
    // Whether the composite carries transparency: a transparency index,
    // or alpha identifier 0 as the smallest.
    bool CompositeHasTransparency() const;

    // --- path data (PsdPathData.cpp) --------------------------------------
    // size bytes of path records into paths (document pixels); with
    // normalize the set is moved to start at the origin, which is returned
    // in x, y (kept as given when no subpath was read).
    void ReadPathRecords(DataStorage::VPaths& paths, double& x, double& y, int64_t size, bool normalize = true);
    DataStorage::VPath::ptr_t SubpathToVPath(PsdSubpath& subpath) const;

    // --- composite image (PsdImageData.cpp) -------------------------------
    // The full composite and, in the same pass, a preview whose longer
    // side is at least previewSide (or 1:1 when the image is smaller).
    void ReadComposite(DataStorage::PixelPlane& full, DataStorage::PixelPlane& preview, int previewSide);
    // The composite subsampled by factor (a power of two, 1 full size).
    void ReadCompositeScaled(DataStorage::PixelPlane& plane, int factor);
    // The largest of 32, 16, 8, 4, 2 that leaves one side at least side
    // long, else 1.
    int PreviewFactor(int side) const;
    // How many channels the composite holds after its colours and its
    // transparency: saved selections (and spot channels).
    int SavedChannelCount() const;
    // The name of saved channel index: from resource 1045 or 1006, else
    // "Alpha %1" (context "Document") with index + 1.
    QString SavedChannelName(int index) const;
    // The saved channels as 8-bit channels of the picture's size, in file
    // order, as long as their bytes stay within byteBudget; how many are
    // left out goes into skipped. Never throws: a channel whose data ends
    // early, and those after it, are left out.
    std::vector<DataStorage::DataChannel::ptr_t> ReadSavedChannels(int64_t byteBudget, int& skipped);

    // --- layer and mask information (PsdLayerInfo.cpp) -------------------
    void ReadLayerAndMaskInfo(uint64_t offset);
    // The rows of one layer channel's block (the stream stands after its
    // compression code) into channel: the channel keeps the rows read when
    // the data ends or an error, a cancel included, stops it. Never throws;
    // false when the data ended, or did not decode, before the last row.
    bool ReadChannelData(DataStorage::DataChannel& channel, int32_t documentId, int64_t blockEnd, int compression);

    // --- descriptors (PsdDescriptor.cpp) ----------------------------------
    // One descriptor body into a new container named after its class id,
    // added to parent before its items are read. Descriptors nested deeper
    // than kMaxDescriptorDepth are "Damaged file! [section] ...".
    void ReadDescriptor(const ContainerNode::ptr_t& parent);
    // The type code and payload of one item, stored under key in container.
    void ReadDescriptorItem(const QByteArray& key, const ContainerNode::ptr_t& container);
    // A key: a 32-bit length, then 4 bytes when it is 0, else that many
    // bytes without their zero bytes.
    QByteArray ReadDescriptorKey();
    // A 32-bit count and that many UTF-16 units, zero units dropped.
    QString ReadUnicodeString();
    // A "tdta" payload (its 32-bit length first when length is 0): the
    // EngineData text parsed under key into container. A damaged text adds
    // nothing; the stream always ends after the text.
    void ReadEngineDataItem(const QByteArray& key, const ContainerNode::ptr_t& container, uint32_t length);
    static constexpr int kMaxDescriptorDepth = 64;

    // --- layers (PsdLayerTree.cpp) ----------------------------------------
    // Builds the document's layer tree from the records; collects the ids
    // of the active layers.
    void BuildLayerTree(DocumentData& document, ActiveLayers& active);

    // --- writing (PsdWrite*.cpp) -------------------------------------------
    // Header and colour mode data (the fixed "hdrt" block of 32-bit files).
    void WriteHeader();
    void WriteColorModeData();
    // The image resources section; the section's bytes with its length.
    int64_t WriteImageResources(const MetaDataPtr& meta, const ContainerNode::ptr_t& exif, bool layers, bool paths);
    int64_t WriteResource(uint16_t id, const QByteArray& data, const QByteArray& name = QByteArray());
    int64_t WriteResolutionInfo();
    int64_t WriteGuides(const MetaDataPtr& meta);
    int64_t WriteThumbnailResource();
    int64_t WriteExifResource(const ContainerNode::ptr_t& ifd0);
    int64_t WriteXmpResource(const MetaDataPtr& meta);
    int64_t WritePathResources();
    // The JPEG thumbnail of resource 1036 from the plane.
    void MakeThumbnail(const DataStorage::PixelPlane& plane);
    // Path records of every path of the set, mapped through matrix.
    int64_t WritePathRecords(const DataStorage::VPaths& paths, const ProjectiveMatrix& matrix);
    int64_t WriteSubpath(const DataStorage::VPath& path, const ProjectiveMatrix& matrix);
    // The layer and mask information section from LayerRecords.
    void WriteLayerAndMaskInfo();
    int64_t WriteLayerInfo(int compression);
    int64_t WriteLayerRecords();
    int64_t WriteLayerChannels(int compression);
    // True while WriteLayerInfo writes the records a second time over the
    // first, with the channel lengths now known: the same bytes, so what a
    // record's writing reports (a lost adjustment) is reported once.
    bool RewritingRecords = false;
    int64_t WriteLayerExtraData(const PsdLayerRecord& record);
    int64_t WriteLayerInfoBlocks(const PsdLayerRecord& record);
    // The adjustment's block of a record that has one (nothing for a kind
    // the file does not keep).
    int64_t WriteAdjustmentBlock(const PsdLayerRecord& record);
    int64_t WriteTaggedBlock(uint32_t key, const QByteArray& payload);
    // "8BIM" and the four-character key that open a tagged block or name a
    // layer record's blend mode: 8 bytes.
    int64_t WriteSignatureKey(uint32_t key);
    // A tagged block of a version word 16 and the descriptor.
    int64_t WriteVersionedDescriptorBlock(uint32_t key, const ContainerNode::ptr_t& descriptor);
    // The "TySh" payload of a type-tool tree ("Transform", "TxLr", "warp",
    // "Rectangle"); 0 bytes for an empty tree.
    int64_t WriteTypeTool(const ContainerNode::ptr_t& typeTool);
    // "SoCo" or "GdFl", and "vstk", of a shapes record (PsdWriteShapes.cpp).
    int64_t WriteShapeBlocks(const PsdLayerRecord& record);
    // Descriptors from a typed tree (PsdWriteDescriptor.cpp).
    int64_t WriteDescriptor(const ContainerNode::ptr_t& container);
    int64_t WriteDescriptorKey(const QByteArray& key);
    int64_t WriteDataItem(const DataNode& item);
    int64_t WriteContainerItem(const ContainerNode& item);
    // One layer channel: compression code and coded rows; invert
    // complements (CMYK inks).
    int64_t WriteChannel(const DataStorage::DataChannel& channel, int compression, bool invert);
    // The composite image data; transparency adds the alpha channel.
    int64_t WriteComposite(const DataStorage::PixelPlane& plane, bool transparency, int compression,
                           DataStorage::ProgressData* progress);
    // The coded rows of a channel: PackBits row lengths go to counts at
    // countAt, the bytes to data.
    void EncodeChannelRows(const DataStorage::DataChannel& channel, int compression, bool invert,
                           std::vector<uint8_t>& counts, std::vector<uint8_t>& data, size_t countAt);
    int64_t WriteBlock(const std::vector<uint8_t>& bytes);
    // A 32-bit length, or a 64-bit one in PSB files.
    int64_t WriteLength(uint64_t value);
    // Writes value at `at` (64-bit when wide) and returns to the position.
    void PatchLength(int64_t at, uint64_t value, bool wide);
    // The document paths a save writes as path resources.
    std::vector<DocPath::ptr_t> WritePaths;

    // --- header fields ----------------------------------------------------
    int32_t ColorModel = 0;  // 1 grey, 2 RGB, 3 CMYK, 4 Lab
    int32_t ChannelType = 0; // -1 8-bit, -2 16-bit, -3 float
    uint16_t Version = 1;
    uint16_t Channels = 0;
    uint32_t Height = 0;
    uint32_t Width = 0;
    uint16_t Depth = 0;
    int16_t ColorMode = 0; // 0 bitmap, 1 grey, 2 indexed, 3 RGB, 4 CMYK, 8 duotone, 9 Lab

    // --- image resources --------------------------------------------------
    double XResolution = 72.0;
    double YResolution = 72.0;
    uint32_t ResolutionUnit = 2; // 2 inch, 3 centimetre

    uint64_t ResourcesOffset = 0;
    uint64_t LayerSectionOffset = 0;
    uint64_t ImageDataOffset = 0; // 0 until the layer section was passed

    std::vector<uint8_t> PaletteRed, PaletteGreen, PaletteBlue;
    QByteArray ColorModeData;
    QByteArray IccProfile;
    PsdThumbnail Thumbnail;
    int16_t TransparencyIndex = -1;
    int16_t ColorCount = -1;
    float GlobalAngle = 30.0f;
    float GlobalAltitude = 0.0f;
    std::set<int32_t> AlphaIdentifiers;
    // The names of the saved channels (1045 Unicode names, else 1006).
    QStringList AlphaNames;
    // The layer count was stored negative: the composite's first channel
    // after the colours is its transparency.
    bool NegativeLayerCount = false;
    std::vector<PsdPathRecord> PathRecords;
    uint16_t TargetLayer = 0;
    std::set<int32_t> SelectedLayerIds;
    bool MergedTransparency = false;

    // --- layers -----------------------------------------------------------
    std::vector<PsdLayerRecord> LayerRecords;
    // The global text engine data ("Txt2"), parsed; used by no builder.
    ContainerNode::ptr_t GlobalText;
    // Whether text layers and shapes and fill layers are built as editable
    // layers (bit 2 of the format's option word) or from their pixels.
    bool BuildTextLayers = false;
    bool BuildShapesLayers = false;
    // Off: the layer section is read and checked (records, blocks, channel
    // lengths) but no channel data is decoded, for reads that only take the
    // composite or the metadata.
    bool DecodeLayerChannels = true;
    // Layer channel blocks are read ahead in pieces of up to this many bytes
    // and decoded side by side on the job pool; a larger block is decoded
    // from the stream on the reading thread.
    int64_t ChannelBatchBytes = int64_t(128) << 20;

    // --- hostile-input helpers (PsdFileStruct.cpp) ------------------------
    // Every refusal of a damaged file names where it was met, as
    // "Damaged file! [section] what": the section is the part of the file
    // being read ("Header", "Image resource 1005", "Layer record 2
    // 'Shadow'", "Layer record 2 'Shadow', block 'lfx2'", "Layer 2 'Shadow',
    // channel -1", "Image data"), kept in Section by InSection.
    QString Section;
    // Throws "Damaged file! [Section] what".
    [[noreturn]] void Damaged(const QString& what) const;
    // Runs body with Section set to name (the outer section comes back
    // afterwards). The stream's own errors ("Read error!", "Seek error!")
    // leave it with the section added; one at the end of the file is a
    // damaged (cut) file: "Damaged file! [section] the file ends inside it".
    template <class Body>
    auto InSection(const QString& name, Body&& body) -> decltype(body());
    // Throws "Damaged file! [Section] ..." unless [Pos(), Pos() + length)
    // lies in the file; what names the bytes, a text of context
    // "FileFormat" marked with QT_TRANSLATE_NOOP ("the section's data").
    void RequireBytes(uint64_t length, const char* what = nullptr);
    // The end of a block of length bytes at the stream position, checked
    // against the file (RequireBytes).
    int64_t BlockEnd(uint64_t length, const char* what = nullptr);
    // A 32-bit length, or a 64-bit one in PSB files.
    uint64_t ReadLength();
    // Seeks or throws "Seek error!".
    void SeekTo(int64_t position);
    // Moves to position only when it lies ahead of the stream's; "Damaged
    // file!" when reading has run past it.
    void FinishBlock(int64_t blockEnd);

    // Set when the data of a layer channel, of the composite or of a saved
    // channel ended before its rows did (a cut file, a short length, data
    // that does not decode): what was read stays, the rest is blank. The
    // format objects hand it on as the load hint kIncompleteDataKey.
    bool DataEndedEarly = false;
    // Sets DataEndedEarly and logs "PSD: [part] what".
    void NoteDataEnded(const QString& part, const QString& what);

private:
    // The bodies of ReadHeader and ReadColorModeData (PsdHeader.cpp), run
    // in their sections.
    void ReadHeaderFields();
    void ReadColorModeFields(uint64_t offset);
    // The body of ReadImageResources (PsdImageResources.cpp), and the steps
    // of one block: the block of id by its kind (the stream at its data,
    // size > 0), resolution (1005), a working or saved path, the JPEG
    // thumbnail (1036, also for ReadThumbnailResources), the blocks kept
    // as bytes (IPTC, guides, ICC, EXIF, XMP) and the guides into root's
    // "ZORPA".
    void ReadImageResourceBlocks(uint64_t offset, const ContainerNode::ptr_t& root);
    void ReadImageResourceBlock(uint16_t id, const QByteArray& name, uint32_t size, const ContainerNode::ptr_t& root);
    void ReadResolutionResource(uint32_t size);
    void ReadPathResource(uint16_t id, const QByteArray& name, uint32_t size);
    void ReadThumbnailResource(uint32_t size);
    void ReadMetadataResource(uint16_t id, uint32_t size, const ContainerNode::ptr_t& root);
    void StoreGuides(const QByteArray& bytes, const ContainerNode::ptr_t& root) const;
    // Steps of ReadDescriptorItem (PsdDescriptor.cpp): a reference ("obj ")
    // read past without keeping anything, "Damaged file!" for an unknown
    // form; and a unit's list of doubles ("UnFl") under key.
    void SkipDescriptorReference(const QByteArray& key);
    void ReadUnitFloats(const QByteArray& key, const ContainerNode::ptr_t& container);
    // The body of ReadLayerAndMaskInfo (PsdLayerInfo.cpp).
    void ReadLayerAndMaskBlocks(uint64_t offset);
    // The error of the stream met inside Section, with the section added.
    FileFormatError Placed(const FileFormatError& error);

    std::unique_ptr<BaseProgressEngine> m_progress;
    int m_descriptorDepth = 0;
};

template <class Body>
auto PsdFileStruct::InSection(const QString& name, Body&& body) -> decltype(body())
{
    struct Restore
    {
        PsdFileStruct& s;
        QString outer;
        ~Restore() { s.Section = std::move(outer); }
    } restore{*this, Section};
    Section = name;
    try {
        return body();
    } catch (const FileFormatError& e) {
        throw Placed(e);
    }
}

// "Layer record 2 'Shadow'" (no name: "Layer record 2").
QString PsdRecordSection(const char* what, int index, const QString& name);

// A Pascal name of the file (layer, path) as text.
QString DecodePsdPascalName(const QByteArray& bytes);

// The standard texts of the PSD reader (translated, context "FileFormat").
QString TextDamagedFile();      // "Damaged file!"
QString TextUnsupportedColor(); // "Unsupported color space!"
QString TextUnsupportedDepth(); // "Unsupported bit depth!"

} // namespace Zorpa::Document::FileFormat
