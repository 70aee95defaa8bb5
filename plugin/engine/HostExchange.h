// Pixels between the host's image and the editor's storage, and what the
// editor asks about the host's document. The host side is the engine's
// substitute filter record (its rectangles, planes and advanceState); the
// editor side is tiled channels. Every transfer goes tile by tile: one
// request per 64 x 64 tile and plane, each filling or reading one tile of
// the editor's channel.
//
// Host samples: 8-bit 0..255, 16-bit 0..32768, float 0..1; the host's CMYK
// planes hold the inverse of the editor's inks. Values outside the ranges are
// clamped on the way in and out, never wrapped. Documents beyond the 16-bit
// range are transferred through the record's 32-bit rectangles.
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/Rect.h"
#include "plugin/link/HostInterface.h"

#include <QString>

#include <atomic>
#include <mutex>

namespace Zorpa::DataStorage {
class DataPyramid;
class PixelPlane;
} // namespace Zorpa::DataStorage

namespace Zorpa::Engine {

using IntRect = Zorpa::Detail::RectT<int>;

// The record of the running filter-entry call (null outside one).
Host::FilterRecord*& CurrentFilterRecord();
// Held around every host call of the wrappers below.
std::recursive_mutex& HostCallbackMutex();
// True when the host's output has no transparency plane.
std::atomic<bool>& OpaqueHostOutput();

Host::Handle myNewPIHandle(int32_t size);
void myDisposePIHandle(Host::Handle h);
int32_t myGetPIHandleSize(Host::Handle h);
char* myLockPIHandle(Host::Handle h, bool moveHigh);
void myUnlockPIHandle(Host::Handle h);
Host::OSErr myAdvanceState();

// 8, 16 or 32; -1 for a mode the editor does not take.
int HostBitDepth();
// 1, 3 or 4; -1 likewise.
int HostColourPlanes();
// The editor's format of the host's mode; empty for an unsupported one.
DataStorage::PixelFormat HostPixelFormat(bool withAlpha);
IntRect HostWholeRect();
bool HostHasMask();
bool HostOutputOpaque();
// Whether the host layer's transparency is locked: it gives a transparency
// plane to read but none to write.
bool HostTransparencyLocked();
CMM::cProfile::ptr_t HostDocumentProfile();
QString HostDocumentTitle();
// The host plane of an editor channel on the input or the output side.
int HostPlaneIndex(int channelId, bool input);

// The host's pixels inside rect (clipped to the document; the whole document
// when empty) as the pyramid's content; rect becomes the clipped rectangle.
bool LoadHostImage(DataStorage::DataPyramid& pyramid, IntRect& rect, bool withAlpha);
bool loadPlane(DataStorage::DataChannel& channel, int channelId, IntRect rect);
bool loadMask(DataStorage::DataChannel& channel, IntRect rect, IntRect& outBounds, bool crop);
bool putChannel(const DataStorage::DataChannel& channel, int channelId, IntRect rect);
// The channels the host has planes for: its mode's colours, the transparency
// (13) and the layer mask (14).
uint32_t HostPlaneChannels();
// The one way a result goes back into the host's image (Apply in the window
// and the windowless run alike): each of the result's channels that the host
// has a plane for, in ascending id order, into rect; false at the first that
// fails. Channels the host has no plane for (palette index, selection, extra
// and user channels) are not written. The transparency is skipped when the
// host's output has none, the layer mask when it takes no layer masks.
bool WriteResultToHost(const DataStorage::PixelPlane& result, const IntRect& rect);

// One row of samples: host type 8, 16 or 32 (bits), editor type -1, -2 or -3
// (8-bit, 16-bit, float). False for another type.
bool HostRowToEditor(const void* host, int hostBits, void* editor, int editorType, int count);
bool EditorRowToHost(const void* editor, int editorType, void* host, int hostBits, int count);

// The critical box without owner ("ERROR").
void ShowErrorBox(const QString& text);

} // namespace Zorpa::Engine
