// The abstract interface of every image file format, with the behaviour that
// formats share: the feature checks that tell what a save would lose, the
// conversion of the image before a save, the default loader that turns a
// flattened image into a one-layer document, and the normalisation of
// profiles read from files.
//
// A format object is used by one thread at a time (each manager owns its own
// objects). It is stateless between calls apart from its last error text:
// every operation builds its own reader or writer on the device it is given.
// No exception leaves the interface: each entry point of a format catches
// FileFormatError (keeping its text and kind as the last error) and every
// other exception ("Unknown exception", kind Failed), and answers false.
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/PixelPlane.h"
#include "document/DocumentData.h"
#include "document/MetaData.h"
#include "fileformat/FfLog.h"
#include "fileformat/FileFormatError.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <cstdint>
#include <new>
#include <vector>

class QIODevice;

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsBase;
using SaveOptionsPtr = Zorpa::SharedPtr<FileSaveOptionsBase, Zorpa::NeverClone<FileSaveOptionsBase>>;

using ProfilePtr = CMM::cProfile::ptr_t;
using MetaDataPtr = MetaData::ptr_t;
using DocumentPtr = DocumentData::ptr_t;

// Channel types of the format code (the storage's own numbering).
using ChannelType = int;
enum : int {
    kType8 = -1,
    kType16 = -2,
    kTypeFloat = -3,
    kTypeDouble = -4,
};

// Colour-model codes.
enum ColorModelCode : int {
    kModelOther = 0,
    kModelGray = 1,
    kModelRGB = 2,
    kModelCMYK = 3,
    kModelLab = 4,
    kModelIndexed = 5,
};

// Channel-set codes: one bit per channel id; the sets with alpha are the
// data storage's colour-model masks.
enum : int {
    kSetAlpha = int(DataStorage::kAlphaMask),
    kSetGrayAlpha = int(DataStorage::kMaskGray),
    kSetRGBAlpha = int(DataStorage::kMaskRGB),
    kSetCMYKAlpha = int(DataStorage::kMaskCMYK),
    kSetLabAlpha = int(DataStorage::kMaskLab),
    kSetIndex = int(DataStorage::kMaskIndexed),
    kSetGray = int(DataStorage::kColorsGray),
    kSetRGB = int(DataStorage::kColorsRGB),
    kSetCMYK = int(DataStorage::kColorsCMYK),
    kSetLab = int(DataStorage::kColorsLab),
};

// Feature bits: capabilities of a format, features a document uses ("used")
// and features the user keeps ("kept").
enum FeatureBits : int {
    kFeatureLoad = 0x1,
    kFeatureSave = 0x2,
    kFeatureAlpha = 0x4,
    kFeatureProfile = 0x8,
    kFeatureExif = 0x10,
    kFeatureCurrentEntry = 0x20,
    kFeatureLayers = 0x40,
    kFeatureNonRasterLayers = 0x80,
    kFeatureSmartObjects = 0x100,
    kFeaturePaths = 0x200,
    kFeatureSelections = 0x400,
    kFeatureOwnInfo = 0x800,
    kFeatureAll = 0x7FFFFFFF,
};

// Lost bits: what a save will drop.
enum LostBits : int {
    kLostTransparency = 0x2,
    kLostProfile = 0x4,
    kLostExif = 0x8,
    kLostOwnInfo = 0x10,
    kLostCurrentEntry = 0x20,
    kLostLayers = 0x40,
    kLostNonRasterLayers = 0x80,
    kLostSmartObjects = 0x100,
    kLostPaths = 0x200,
    kLostSelections = 0x400,
    kLostColorSpace = 0x800,
    kLostBitDepth = 0x1000,
    // A maker note, which no format writes (kMakerNoteKey): the EXIF box of
    // the save options is marked; no other format is offered for it.
    kLostMakerNote = 0x2000,
};

// The colour-model code of a channel mask: only the colour ids 1..12 count.
int ColorModelOfMask(uint32_t mask);
// The colour-model code of a plane's colour channels.
int ColorModelOfPlane(const DataStorage::PixelPlane& plane);
// Whether the plane has an alpha channel (id 13) holding one value that is
// fully opaque for its type (255, 65535, 1.0).
bool IsAlphaOpaque(const DataStorage::PixelPlane& plane);

// A list of document states with the index of the current one (negative:
// the last).
struct DocumentStateEntry
{
    DocumentPtr document;
};
struct DocumentStateList
{
    std::vector<DocumentStateEntry> entries;
    int current = -1;

    // The current entry's document (the last for a negative index); null
    // when the list is empty or the index lies outside it.
    DocumentPtr Current() const;
};

// One loaded document with its name (LoadData's output).
struct LoadedDocument
{
    DocumentPtr document;
    QString name;
};
using LoadedDocumentList = std::vector<LoadedDocument>;

class FileFormatBase
{
public:
    struct ImageInfo
    {
        int width = 0;
        int height = 0;
        int bitsPerSample = 0;
        int samplesPerPixel = 0;
        int colorModel = 0;
        // The plane a load makes of the picture: its channel mask and
        // channel type (0 when the format does not say), and the profile
        // the file embeds (null for none).
        uint32_t planeMask = 0;
        int planeType = 0;
        ProfilePtr profile;
    };

    explicit FileFormatBase(int optionWord = 0) : OptionWord(optionWord) {}
    virtual ~FileFormatBase();
    FileFormatBase(const FileFormatBase&) = delete;
    FileFormatBase& operator=(const FileFormatBase&) = delete;

    // --- identity -----------------------------------------------------------
    virtual intptr_t GetFormatOption() = 0;
    virtual const char* GetShortName() = 0;
    virtual const char* GetFilter() = 0;
    // False for a null device; opens a closed device for reading ("Can not
    // open file"); a match leaves the device at 0, else "Bad File Format".
    virtual bool CheckSignature(QIODevice* device) = 0;
    virtual int GetCapabilities() = 0;
    // -1 means no limit (compared as unsigned).
    virtual int GetMaxSide();
    virtual int GetFormatType() = 0;

    // --- mapping of the image to what the format stores ---------------------
    virtual int MapColorModel(int model);
    virtual int MapBitDepth(int type);
    virtual int MapPixelFormat(int channelSet);

    // --- feature checks -----------------------------------------------------
    virtual void CheckDocumentFeatures(const DataStorage::PixelPlane& plane, const ProfilePtr& profile,
                                       const MetaDataPtr& metadata, int& used, int& lost);
    // Whether the metadata holds an IPTC record (for the checks of formats
    // that have no place for one).
    static bool HoldsIptc(const MetaDataPtr& metadata);
    virtual void CheckLayerFeatures(const DocumentStateList& states, const DataStorage::PixelPlane& plane, int& used,
                                    int& lost);

    // --- loading ------------------------------------------------------------
    // Default: a one-layer document from LoadPlane.
    virtual bool LoadData(QIODevice* device, LoadedDocumentList& out, DataStorage::ProgressData* progress);
    virtual bool LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile,
                           MetaDataPtr& metadata, QImage* preview, DataStorage::ProgressData* progress) = 0;
    virtual bool LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata) = 0;
    virtual bool GetImageInfo(QIODevice* device, ImageInfo& info);
    virtual QList<QSize> GetThumbnailSizes(QIODevice* device);
    // Default: "Bad File Format", false.
    virtual bool LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress);
    virtual bool LoadTransparencyMask(QIODevice* device, DataStorage::DataChannel::ptr_t& mask);
    virtual bool ReservedHook();

    // --- saving -------------------------------------------------------------
    virtual SaveOptionsPtr CreateSaveOptions(int colorModel, int type, const QSize& size, int used, int lost,
                                             const QString& groupName) = 0;
    virtual SaveOptionsPtr CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used, int lost,
                                                      const QString& groupName) = 0;
    virtual void AttachDocument(const SaveOptionsPtr& options, const DataStorage::PixelPlane& plane,
                                const ProfilePtr& profile, const MetaDataPtr& metadata);
    virtual void AttachLayers(const SaveOptionsPtr& options, const DocumentStateList& states,
                              const DataStorage::PixelPlane& plane);
    // Converts the options' plane as the lost and kept bits require.
    virtual void PrepareSave(const SaveOptionsPtr& options);
    // Whether Save writes the model's built-in profile that a load gave a
    // picture without one (FileSaveOptionsBase::ProfileIsPlaceholder): true
    // by default; formats whose files then stay untagged answer false, and
    // the save dialog offers no profile to keep for such a picture.
    virtual bool WritesStandInProfile() { return true; }
    virtual bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress) = 0;

    // --- last error ---------------------------------------------------------
    const QString& GetLastError() const { return LastError.Text(); }
    // The last error with its kind.
    const FormatFailure& GetLastFailure() const { return LastError; }
    // A text alone takes the kind FormatFailure gives it.
    void SetLastError(const QString& text) { LastError = text; }
    void SetLastError(const FormatFailure& failure) { LastError = failure; }

    // --- shared helpers -----------------------------------------------------
    // Replaces a profile read from a file by the registry's object when the
    // description names a built-in one; a missing profile (or one of another
    // model) becomes the model's built-in profile. True only when there was
    // no profile.
    static bool AssignVirtualProfileName(ProfilePtr& profile, int model);

    // The option word; bit 2 (value 4) skips the layer walk of the layered check.
    int OptionWord = 0;

protected:
    // Runs the body of an entry point so that no exception leaves the format:
    // a FileFormatError keeps its text as the last error, a failed allocation
    // keeps "Not enough memory!", anything else "Unknown exception", and the
    // result is the body's type's empty value (false, an empty list). With
    // `where` set (the load and save operations) a critical line names the
    // class and operation, e.g. "FileFormatBMP::LoadPlane()".
    template <class Body>
    auto Guarded(const char* where, Body&& body) -> decltype(body())
    {
        try {
            return body();
        } catch (const FileFormatError& e) {
            KeepError(where, &e);
        } catch (const std::bad_alloc&) {
            KeepError(where, nullptr, true);
        } catch (...) {
            KeepError(where, nullptr);
        }
        return decltype(body())();
    }
    // The catch side of Guarded: keeps the text and kind, and logs when
    // `where` is set.
    void KeepError(const char* where, const FileFormatError* error, bool outOfMemory = false);
    // The last error for a caught error (a format may map a library's
    // failure to its own, e.g. to "Bad File Format"); the error by default.
    virtual FormatFailure ErrorText(const FileFormatError& error) const { return FormatFailure(error); }

    // Opens a closed device for reading; false with "Can not open file".
    bool EnsureReadable(QIODevice* device);
    // Reads size bytes at position 0 and compares them with magic; leaves the
    // device at 0. On a mismatch the last error is "Bad File Format".
    bool CheckMagic(QIODevice* device, const char* magic, int size);

    FormatFailure LastError;
};

// A key of the load hints ("/TMP/FileHints"): true when a reader opened a
// damaged file with what it could read (a JPEG cut short); the rest of the
// picture is made up, and the window warns before anything is saved.
constexpr char kIncompleteDataKey[] = "IncompleteData";

// A key of the load hints, set beside kIncompleteDataKey when the picture
// read is whole and what the file's end cut off lies after it: a later
// page, a transparency mask page, or the directory that would have named
// them. The window words its warning for that case.
constexpr char kLaterPartsLostKey[] = "LaterPartsLost";

// Sets the load hint kIncompleteDataKey (and kLaterPartsLostKey when only
// what follows the picture was lost) in meta; nothing for a null meta.
void NoteIncompleteData(MetaDataPtr& meta, bool onlyLaterParts = false);

// A key of the load hints: the names (a string list) of the saved
// selections a file holds that the plane read does not (a flat read of a
// PSD file keeps its composite only); the window names them after the load.
constexpr char kSavedChannelsKey[] = "SavedChannels";

// A key of the load hints: the names (a string list) of the document paths
// a file holds that the plane read does not (a flat read of a PSD file or a
// native document); the window names them after the load and before a
// save that drops them. An unnamed work path is named by TextWorkPath().
constexpr char kDocPathsKey[] = "DocPaths";

// A key of the load hints: the byte count of the maker note (tag 37500) of
// the file's EXIF directory. No save writes a maker note (its maker's
// offsets hold only at its place in the source's block), so every save
// counts it lost (kLostMakerNote, CheckDocumentFeatures).
constexpr char kMakerNoteKey[] = "MakerNote";

// The standard texts of the format code (translated, context "FileFormat").
QString TextBadFileFormat();    // "Bad File Format"
QString TextCanNotOpenFile();   // "Can not open file"
QString TextFileIsSequential(); // "File is sequential!"
QString TextCanceledByUser();   // "Canceled by user"
QString TextUnknownException(); // "Unknown exception"
QString TextWorkPath();         // "Work Path": the name of an unnamed work path

// Whether a format's last-error text says that the data is not of that
// format (it holds "Bad File Format"): the manager then asks the next
// format, and a text set without a kind is of kind NotAPicture.
bool SaysNotOfFormat(const QString& text);
// "Bad File Format" of kind NotAPicture: what a format answers for data
// that is not its own.
FormatFailure NotOfFormatFailure();
// "Canceled by user" of kind Canceled.
FormatFailure CanceledFailure();

// "ZORPA " followed by the translated product name, UTF-8, built once per process.
const char* SoftwareNameText();

// The log category "lib.ff" of the format code.
inline const QLoggingCategory& FileFormatLog() { return lcFf(); }

// Throws FileFormatError("Canceled by user") when progress is set and cancelled.
void ThrowIfCanceled(const DataStorage::ProgressData* progress);
// Nothing for null; throws when cancelled; otherwise one step.
void CheckCancelAndUpdate(DataStorage::ProgressData* progress);

} // namespace Zorpa::Document::FileFormat
