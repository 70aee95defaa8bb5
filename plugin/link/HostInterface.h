// The records and procedure tables of the host's filter interface as this
// system uses them: the filter library receives them from the host, and the
// engine builds its own for its in-process filter entry. Laid out here for
// our Linux build (4-byte packing); the sizes the link relies on are checked
// at the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorpa::Host {

using int16 = int16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using OSErr = int16_t;
using Boolean = uint8_t;
using Fixed = int32_t;
using DescriptorKeyID = uint32_t;
using DescriptorTypeID = uint32_t;
using DescriptorEnumID = uint32_t;
using DescriptorEnumTypeID = uint32_t;

// Host result codes used by the link.
constexpr OSErr noErr = 0;
constexpr OSErr paramErr = -50;
constexpr OSErr userCanceledErr = -128;
// OSErr has 16 bits, so a code must lie between -32768 and 32767; these two still fit.
constexpr OSErr filterBadParameters = -30100;
constexpr OSErr filterBadMode = -30101;

// The values are written out because they belong to the interface with the host: a new selector
// must not renumber the others. The message loop passes five of them to glueProcessSelector; for
// About it calls glueProcessAbout, without a selector.
enum Selector : int16 {
    filterSelectorAbout = 0,
    filterSelectorParameters = 1,
    filterSelectorPrepare = 2,
    filterSelectorStart = 3,
    filterSelectorContinue = 4,
    filterSelectorFinish = 5,
};

// The depth of a mode cannot be found by arithmetic on its number: RGB is 3, 11 and 16, a step of
// 8 and then 5, while gray is 1, 10 and 17, a step of 9 and then 7. Code has to name the modes it
// means.
enum ImageMode : int16 {
    plugInModeBitmap = 0,
    plugInModeGrayScale = 1,
    plugInModeIndexedColor = 2,
    plugInModeRGBColor = 3,
    plugInModeCMYKColor = 4,
    plugInModeHSLColor = 5,
    plugInModeHSBColor = 6,
    plugInModeMultichannel = 7,
    plugInModeDuotone = 8,
    plugInModeLabColor = 9,
    plugInModeGray16 = 10,
    plugInModeRGB48 = 11,
    plugInModeLab48 = 12,
    plugInModeCMYK64 = 13,
    plugInModeDeepMultichannel = 14,
    plugInModeDuotone16 = 15,
    plugInModeRGB96 = 16,
    plugInModeGray32 = 17,
};

enum PlayInfo : int16 {
    plugInDialogDontDisplay = 0,
    plugInDialogDisplay = 1,
    plugInDialogSilent = 2,
};

// Declared without a definition, so code can pass and compare a Handle but not look inside it; the
// contents are reached through HandleProcs, such as lockProc. A separate type for each kind of
// handle also makes the compiler reject a Handle where a PIChannelPort is expected, which void*
// would let pass.
struct OpaqueHandle;
using Handle = OpaqueHandle*;
struct OpaqueDescriptor;
using PIDescriptorHandle = OpaqueDescriptor*;
struct OpaqueReadDescriptor;
using PIReadDescriptor = OpaqueReadDescriptor*;
struct OpaqueWriteDescriptor;
using PIWriteDescriptor = OpaqueWriteDescriptor*;
struct OpaqueChannelPort;
using PIChannelPort = OpaqueChannelPort*;

#pragma pack(push, 4)

// The order is top, left, bottom, right, which an initialiser list must follow. An edge beyond
// 32767 does not fit and needs a VRect.
struct Rect16
{
    int16 top, left, bottom, right;
};
struct VRect
{
    int32 top, left, bottom, right;
};
struct Point16
{
    int16 v, h;
};
struct VPoint
{
    int32 v, h;
};
// Six bytes, aligned to two: in FilterRecord background starts at offset 42 and foreground at 48,
// and two padding bytes then bring maxSpace to 56.
struct RGBColor
{
    uint16_t red, green, blue;
};

// The first word is the host's parent window (0 for none).
struct PlatformData
{
    intptr_t hwnd;
};

using TestAbortProc = Boolean (*)();
using ProgressProc = void (*)(int32 done, int32 total);
using AdvanceStateProc = OSErr (*)();

// The two int16 fields take four bytes, and with 4-byte packing the first pointer follows at
// offset 4. Natural alignment would put it at 8, and a caller using the other layout would fetch
// half of one pointer and half of the next. The slots are found by position, so their order must
// not change; eight of them make 68 bytes in all.
struct HandleProcs
{
    int16 handleProcsVersion;
    int16 numHandleProcs;
    Handle (*newProc)(int32 size);
    void (*disposeProc)(Handle h);
    int32 (*getSizeProc)(Handle h);
    OSErr (*setSizeProc)(Handle h, int32 newSize);
    char* (*lockProc)(Handle h, Boolean moveHigh);
    void (*unlockProc)(Handle h);
    void (*recoverSpaceProc)(int32 size);
    void (*disposeRegularHandleProc)(Handle h);
};

struct ResourceProcs
{
    int16 resourceProcsVersion;
    int16 numResourceProcs;
    int16 (*countProc)(uint32 type);
    Handle (*getProc)(uint32 type, int16 index);
    void (*deleteProc)(uint32 type, int16 index);
    OSErr (*addProc)(uint32 type, Handle data);
};

using GetPropertyProc = OSErr (*)(uint32 signature, uint32 key, int32 index, intptr_t* simpleProperty,
                                  Handle* complexProperty);
using SetPropertyProc = OSErr (*)(uint32 signature, uint32 key, int32 index, intptr_t simpleProperty,
                                  Handle complexProperty);

// A property has two forms side by side: a pointer-sized integer and a Handle. The getter fills
// both through pointers, the setter takes both by value. FilterRecord::getPropertyObsolete is a
// lone pointer of the same getter type.
struct PropertyProcs
{
    int16 propertyProcsVersion;
    int16 numPropertyProcs;
    GetPropertyProc getPropertyProc;
    SetPropertyProc setPropertyProc;
};

// Colour services: the 56-byte information block the library builds.
struct ColorServicesInfo
{
    int32 infoSize;
    int16 selector;
    int16 sourceSpace;
    int16 resultSpace;
    Boolean resultGamutInfoValid;
    Boolean resultInGamut;
    // Packing puts this pointer at offset 12, right after the small fields. With natural alignment
    // it would move to 16 and the whole block would grow from 56 to 64 bytes, which the assertion
    // at the end of the file would refuse.
    void* reservedSourceSpaceInfo;
    void* reservedResultSpaceInfo;
    int16 colorComponents[4];
    void* reserved;
    void* selectorParameter; // prompt, point or special colour id by selector
    int32 reserved2;
};
using ColorServicesProc = OSErr (*)(ColorServicesInfo* info);

// Buffers of the host: an identifier per buffer, locked for its address.
struct BufferProcs
{
    int16 bufferProcsVersion;
    int16 numBufferProcs;
    OSErr (*allocateProc)(int32 size, void** bufferID);
    char* (*lockProc)(void* bufferID, Boolean moveHigh);
    void (*unlockProc)(void* bufferID);
    void (*freeProc)(void* bufferID);
    int32 (*spaceProc)();
    int32 (*reserveProc)(int32 size);
    // allocateProc takes an int32 and ends at 2147483647 bytes; a larger size needs this slot.
    // Both 64-bit slots come last, at offsets 52 and 60, so the six before them keep their places
    // in either case.
    OSErr (*allocateProc64)(int64_t size, void** bufferID);
    int64_t (*spaceProc64)();
};

struct PSImagePlane;
struct PSPixelMap;
// Interpolation services of the host (the engine offers none of them).
struct ImageServicesProcs
{
    int16 imageServicesProcsVersion;
    int16 numImageServicesProcs;
    OSErr (*interpolate1DProc)(const PSImagePlane* source, PSImagePlane* destination, const Rect16* area, Fixed* coords,
                               int16 method);
    OSErr (*interpolate2DProc)(const PSImagePlane* source, PSImagePlane* destination, const Rect16* area, Fixed* coords,
                               int16 method);
    OSErr (*interpolate1DMultiProc)(const PSImagePlane* source, PSImagePlane* destination, const Rect16* area,
                                    Fixed* coords, int16 method);
    OSErr (*interpolate2DMultiProc)(const PSImagePlane* source, PSImagePlane* destination, const Rect16* area,
                                    Fixed* coords, int16 method);
    // This slot and the next take a VRect, so they are the ones for areas outside the 16-bit
    // range.
    OSErr (*interpolate1DMulti32Proc)(const PSImagePlane* source, PSImagePlane* destination, const VRect* area,
                                      Fixed* coords, int16 method);
    OSErr (*interpolate2DMulti32Proc)(const PSImagePlane* source, PSImagePlane* destination, const VRect* area,
                                      Fixed* coords, int16 method);
};

struct PSScaling
{
    VRect sourceRect;
    VRect destinationRect;
};

// rowBits and colBits count bits, unlike inRowBytes in FilterRecord: a row of 300 bytes is 2400
// here. As an int32, rowBits can express a row of at most 268435455 whole bytes.
struct PixelMemoryDesc
{
    void* data;
    int32 rowBits;
    int32 colBits;
    int32 bitOffset;
    int32 depth;
};

using ReadPixelsProc = OSErr (*)(PIChannelPort port, const PSScaling* scaling, const VRect* writeRect,
                                 const PixelMemoryDesc* destination, VRect* wroteRect);
using WriteBasePixelsProc = OSErr (*)(PIChannelPort port, const VRect* writeRect, const PixelMemoryDesc* source);
using ReadPortForWritePortProc = OSErr (*)(PIChannelPort* readPort, PIChannelPort writePort);

// Read and write ports share the type PIChannelPort, so the compiler cannot tell them apart.
// readPortForWritePortProc takes the write port by value and delivers the read port through its
// first argument.
struct ChannelPortProcs
{
    int16 channelPortProcsVersion;
    int16 numChannelPortProcs;
    ReadPixelsProc readPixelsProc;
    WriteBasePixelsProc writeBasePixelsProc;
    ReadPortForWritePortProc readPortForWritePortProc;
};

// The descriptors are chained through next, so a channel's successor comes from that field and not
// from stepping the pointer. ReadImageDocumentDesc holds seven pointers to this type.
struct ReadChannelDesc
{
    int32 minVersion;
    int32 maxVersion;
    ReadChannelDesc* next;
    PIChannelPort port;
    VRect bounds;
    int32 depth;
    VPoint tileSize;
    VPoint tileOrigin;
    Boolean target;
    Boolean shown;
    int16 channelType;
    void* contextInfo;
    const char* name;
    PIChannelPort writePort;
};

struct ReadImageDocumentDesc
{
    int32 minVersion;
    int32 maxVersion;
    int32 imageMode;
    int32 depth;
    VRect bounds;
    Fixed hResolution;
    Fixed vResolution;
    // Each table has one entry for each value of a byte. They lie inside the record, not behind
    // pointers: 768 bytes from offset 40, so targetCompositeChannels starts at 808.
    uint8_t redLUT[256];
    uint8_t greenLUT[256];
    uint8_t blueLUT[256];
    ReadChannelDesc* targetCompositeChannels;
    ReadChannelDesc* targetTransparency;
    ReadChannelDesc* targetLayerMask;
    ReadChannelDesc* mergedCompositeChannels;
    ReadChannelDesc* mergedTransparency;
    ReadChannelDesc* alphaChannels;
    ReadChannelDesc* selection;
};

// Descriptor procedures of the host's scripting interface.
// The procedures the filter library reads and writes the host's parameters
// with come first; the ones after them exist so that the engine's own table
// (which its in-process filter sees) has every slot the engine serves. A
// host that fills only the first ones leaves the rest null.
struct ReadDescriptorProcs
{
    int16 readDescriptorProcsVersion;
    int16 numReadDescriptorProcs;
    // The token returned here is the first argument of the other slots, and
    // closeReadDescriptorProc takes it back.
    PIReadDescriptor (*openReadDescriptorProc)(PIDescriptorHandle descriptor, DescriptorKeyID* keys);
    OSErr (*closeReadDescriptorProc)(PIReadDescriptor token);
    // Returns a Boolean, not an OSErr like the getters below. The result must not be compared with
    // noErr, because 0 means success there and false here.
    Boolean (*getKeyProc)(PIReadDescriptor token, DescriptorKeyID* key, DescriptorTypeID* type, int32* flags);
    OSErr (*getIntegerProc)(PIReadDescriptor token, int32* value);
    OSErr (*getFloatProc)(PIReadDescriptor token, double* value);
    OSErr (*getBooleanProc)(PIReadDescriptor token, Boolean* value);
    OSErr (*getTextProc)(PIReadDescriptor token, Handle* value);
    OSErr (*getEnumeratedProc)(PIReadDescriptor token, DescriptorEnumID* value);
    OSErr (*getUnitFloatProc)(PIReadDescriptor token, DescriptorTypeID* unit, double* value);
    OSErr (*getAliasProc)(PIReadDescriptor token, Handle* value);
    OSErr (*getClassProc)(PIReadDescriptor token, DescriptorTypeID* type);
    OSErr (*getSimpleReferenceProc)(PIReadDescriptor token, void* reference);
    OSErr (*getObjectProc)(PIReadDescriptor token, DescriptorTypeID* type, PIDescriptorHandle* value);
    OSErr (*getCountProc)(PIReadDescriptor token, uint32* count);
    // No buffer size is passed. A Pascal string keeps its length in the first byte, so 256 bytes
    // hold the longest one: the length and 255 characters.
    OSErr (*getStringProc)(PIReadDescriptor token, unsigned char* pascalText);
    OSErr (*getPinnedIntegerProc)(PIReadDescriptor token, int32 min, int32 max, int32* value);
    OSErr (*getPinnedFloatProc)(PIReadDescriptor token, const double* min, const double* max, double* value);
    OSErr (*getPinnedUnitFloatProc)(PIReadDescriptor token, const double* min, const double* max,
                                    DescriptorTypeID* unit, double* value);
};

struct WriteDescriptorProcs
{
    int16 writeDescriptorProcsVersion;
    int16 numWriteDescriptorProcs;
    PIWriteDescriptor (*openWriteDescriptorProc)();
    // Opening takes no argument and yields only a token; the finished descriptor appears here,
    // through newDescriptor.
    OSErr (*closeWriteDescriptorProc)(PIWriteDescriptor token, PIDescriptorHandle* newDescriptor);
    OSErr (*putIntegerProc)(PIWriteDescriptor token, DescriptorKeyID key, int32 value);
    OSErr (*putFloatProc)(PIWriteDescriptor token, DescriptorKeyID key, const double* value);
    OSErr (*putBooleanProc)(PIWriteDescriptor token, DescriptorKeyID key, Boolean value);
    OSErr (*putTextProc)(PIWriteDescriptor token, DescriptorKeyID key, Handle value);
    OSErr (*putEnumeratedProc)(PIWriteDescriptor token, DescriptorKeyID key, DescriptorEnumTypeID type,
                               DescriptorEnumID value);
    OSErr (*putStringProc)(PIWriteDescriptor token, DescriptorKeyID key, const unsigned char* pascalText);
    OSErr (*putUnitFloatProc)(PIWriteDescriptor token, DescriptorKeyID key, DescriptorTypeID unit, const double* value);
    OSErr (*putAliasProc)(PIWriteDescriptor token, DescriptorKeyID key, Handle value);
    OSErr (*putClassProc)(PIWriteDescriptor token, DescriptorKeyID key, DescriptorTypeID type);
    OSErr (*putSimpleReferenceProc)(PIWriteDescriptor token, DescriptorKeyID key, const void* reference);
    OSErr (*putObjectProc)(PIWriteDescriptor token, DescriptorKeyID key, DescriptorTypeID type,
                           PIDescriptorHandle value);
    OSErr (*putCountProc)(PIWriteDescriptor token, DescriptorKeyID key, uint32 count);
    OSErr (*putScopedClassProc)(PIWriteDescriptor token, DescriptorKeyID key, DescriptorTypeID type);
    OSErr (*putScopedObjectProc)(PIWriteDescriptor token, DescriptorKeyID key, DescriptorTypeID type,
                                 PIDescriptorHandle value);
};

struct PIDescriptorParameters
{
    // Three int16 fields end at offset 6, and two padding bytes bring descriptor to 8.
    int16 descriptorParametersVersion;
    int16 playInfo;
    int16 recordInfo;
    PIDescriptorHandle descriptor;
    WriteDescriptorProcs* writeDescriptorProcs;
    ReadDescriptorProcs* readDescriptorProcs;
};

// The basic suite through which the other suites are acquired.
struct SPBasicSuite
{
    // A suite is named by name and version together, and ReleaseSuite takes that pair rather than
    // the pointer, so the caller has to keep both. The result is an untyped pointer, and the cast
    // to the suite's type is not checked by the compiler.
    int32 (*AcquireSuite)(const char* name, int32 version, const void** suite);
    int32 (*ReleaseSuite)(const char* name, int32 version);
    Boolean (*IsEqual)(const char* token1, const char* token2);
    int32 (*AllocateBlock)(size_t size, void** block);
    int32 (*FreeBlock)(void* block);
    int32 (*ReallocateBlock)(void* block, size_t newSize, void** newblock);
    int32 (*Undefined)();
};

// Coordinates for documents beyond the 16-bit range.
struct BigDocumentStruct
{
    // After this field come the 32-bit counterparts of seven FilterRecord fields, from imageSize
    // to wholeSize. A width of 40000, for example, fits here but not in an int16, which ends at
    // 32767.
    int32 PluginUsing32BitCoordinates;
    VPoint imageSize32;
    VRect filterRect32;
    VRect inRect32;
    VRect outRect32;
    VRect maskRect32;
    VPoint floatCoord32;
    VPoint wholeSize32;
};

struct PlugInMonitor
{
    Fixed gamma, redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY, ambient;
};

// Begins with platformData where FilterRecord begins with serialNumber, so neither record can be
// read as the other; code that gets an untyped pointer must know which one it has before casting.
struct AboutRecord
{
    void* platformData;
    SPBasicSuite* sSPBasic;
    void* plugInRef;
    char reserved[244];
};

// Order, widths and packing are fixed by the interface: adding, dropping or widening a field moves
// what follows it. In this build abortProc is at offset 4 and the record takes 592 bytes. The
// assertions below check only one distance in it, so most mistakes in the layout would still
// compile.
struct FilterRecord
{
    int32 serialNumber;
    TestAbortProc abortProc;
    ProgressProc progressProc;
    Handle parameters;
    Point16 imageSize;
    int16 planes;
    Rect16 filterRect;
    RGBColor background;
    RGBColor foreground;
    int32 maxSpace;
    int32 bufferSpace;
    Rect16 inRect;
    int16 inLoPlane;
    int16 inHiPlane;
    Rect16 outRect;
    int16 outLoPlane;
    int16 outHiPlane;
    void* inData;
    int32 inRowBytes;
    void* outData;
    int32 outRowBytes;
    Boolean isFloating;
    Boolean haveMask;
    Boolean autoMask;
    Rect16 maskRect;
    void* maskData;
    int32 maskRowBytes;
    uint8_t backColor[4];
    uint8_t foreColor[4];
    uint32 hostSig;
    void* hostProc;
    int16 imageMode;
    Fixed imageHRes;
    Fixed imageVRes;
    Point16 floatCoord;
    Point16 wholeSize;
    PlugInMonitor monitor;
    // Untyped, like bufferProcs and imageServicesProcs, so using PlatformData, BufferProcs or
    // ImageServicesProcs takes a cast that the compiler cannot check.
    void* platformData;
    void* bufferProcs;
    ResourceProcs* resourceProcs;
    void* processEvent;
    void* displayPixels;
    HandleProcs* handleProcs;
    Boolean supportsDummyChannels;
    Boolean supportsAlternateLayouts;
    int16 wantLayout;
    int16 filterCase;
    int16 dummyPlaneValue;
    void* premiereHook;
    AdvanceStateProc advanceState;
    Boolean supportsAbsolute;
    Boolean wantsAbsolute;
    GetPropertyProc getPropertyObsolete;
    Boolean cannotUndo;
    Boolean supportsPadding;
    int16 inputPadding;
    int16 outputPadding;
    int16 maskPadding;
    char samplingSupport;
    char reservedByte;
    Fixed inputRate;
    Fixed maskRate;
    ColorServicesProc colorServices;
    // Nineteen int16 fields in a row, from offset 328 to 365; two padding bytes then bring
    // inColumnBytes to 368. The groups run in, out, abs.
    int16 inLayerPlanes;
    int16 inTransparencyMask;
    int16 inLayerMasks;
    int16 inInvertedLayerMasks;
    int16 inNonLayerPlanes;
    int16 outLayerPlanes;
    int16 outTransparencyMask;
    int16 outLayerMasks;
    int16 outInvertedLayerMasks;
    int16 outNonLayerPlanes;
    int16 absLayerPlanes;
    int16 absTransparencyMask;
    int16 absLayerMasks;
    int16 absInvertedLayerMasks;
    int16 absNonLayerPlanes;
    int16 inPreDummyPlanes;
    int16 inPostDummyPlanes;
    int16 outPreDummyPlanes;
    int16 outPostDummyPlanes;
    int32 inColumnBytes;
    int32 inPlaneBytes;
    int32 outColumnBytes;
    int32 outPlaneBytes;
    void* imageServicesProcs;
    PropertyProcs* propertyProcs;
    // Here the groups run in, abs, out, mask, so abs stands before out, unlike in the plane fields
    // above. Each group takes eight bytes.
    int16 inTileHeight;
    int16 inTileWidth;
    Point16 inTileOrigin;
    int16 absTileHeight;
    int16 absTileWidth;
    Point16 absTileOrigin;
    int16 outTileHeight;
    int16 outTileWidth;
    Point16 outTileOrigin;
    int16 maskTileHeight;
    int16 maskTileWidth;
    Point16 maskTileOrigin;
    PIDescriptorParameters* descriptorParameters;
    unsigned char* errorString;
    ChannelPortProcs* channelPortProcs;
    ReadImageDocumentDesc* documentInfo;
    SPBasicSuite* sSPBasic;
    void* plugInRef;
    int32 depth;
    // At offset 484, which is not a multiple of eight. Access through the record works because the
    // compiler knows the packing; an ordinary Handle* to this field would be misaligned.
    Handle iCCprofileData;
    int32 iCCprofileSize;
    int32 canUseICCProfiles;
    int32 lutCount;
    int32 bufferTileHeight;
    int32 bufferTileWidth;
    BigDocumentStruct* bigDocumentData;
    void* hostExtension; // hosts of interface version 10 and later fill it
    char reserved[64];
};

#pragma pack(pop)

static_assert(sizeof(ColorServicesInfo) == 56, "the colour-services block is 56 bytes");
static_assert(sizeof(PixelMemoryDesc) == 24);
static_assert(sizeof(BigDocumentStruct) == 92);
static_assert(offsetof(BigDocumentStruct, inRect32) == 28);
// Holds only while nothing, padding included, lies between the two: 512 plus 8 is 520.
static_assert(offsetof(FilterRecord, hostExtension) == offsetof(FilterRecord, bigDocumentData) + sizeof(void*),
              "the field after bigDocumentData tells a newer host");
// The offsets and the 56 bytes above also rest on 8-byte pointers, so a 32-bit build has to stop
// here.
static_assert(sizeof(void*) == 8, "the link carries 64-bit handles");

} // namespace Zorpa::Host
