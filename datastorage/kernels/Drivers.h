// Channel drivers: apply one processing object (Processing.h) to a region of
// a destination channel, reading source channels placed at offsets.
//
// A driver checks the channel types against the object, clips the region to
// the area every channel covers, walks the destination's 64 x 64 tiles, cuts
// each tile into pieces that lie inside one tile of every source and settles
// each piece by a shortcut when source tiles are uniform (keep, share or copy
// a source tile, fill one computed value) or by the object's ProcessTile. It
// runs on the calling thread, counts one progress step per destination tile
// and stops between tiles when the progress object is cancelled. With the
// target's fill-outside flag it fills the part of the region that the
// clipping removed with a constant.
//
// The drivers answer false, after a critical line in "lib.ds", when a channel
// has another type than the object was made for, or the object or a channel
// is missing; they answer true otherwise (a cancel is not a failure: the
// tiles done so far stay written).
#pragma once

#include "datastorage/Rect.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/Processing.h"

namespace Zorpa::DataStorage {

class DataChannel;
class ProgressData;

// The destination argument of a driver.
struct ProcessingTarget
{
    ProcessingTarget() = default;
    ProcessingTarget(DataChannel* ch, const RectList& r, bool fill = false, uint8_t value = 0)
        : channel(ch), region(r), fillOutside(fill), fillValue(value)
    {}
    ProcessingTarget(DataChannel* ch, const Zorpa::Detail::RectT<int>& r, bool fill = false, uint8_t value = 0)
        : channel(ch), region(r), fillOutside(fill), fillValue(value)
    {}

    DataChannel* channel = nullptr; // not owned
    // Destination coordinates; rectangles should not overlap (a pixel covered
    // twice is processed twice).
    RectList region;
    // Fill the part of the region outside the sources with fillValue, an
    // 8-bit value converted to the destination type (255 -> 65535 -> 1.0).
    bool fillOutside = false;
    uint8_t fillValue = 0;
};

// A source argument: its pixel (x - offset.x, y - offset.y) lies under the
// destination's pixel (x, y).
struct ProcessingSource
{
    ProcessingSource() = default;
    ProcessingSource(const DataChannel* ch, Zorpa::Detail::PointT<int> off = {}) : channel(ch), offset(off) {}

    const DataChannel* channel = nullptr; // not owned
    Zorpa::Detail::PointT<int> offset;
};

bool ProcessChannels3(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource& s1,
                      const ProcessingSource& s2, ProgressData* progress = nullptr);
bool ProcessChannels4(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource& s1,
                      const ProcessingSource& s2, const ProcessingSource& s3, ProgressData* progress = nullptr);
bool ProcessChannels5(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource& s1,
                      const ProcessingSource& s2, const ProcessingSource& s3, const ProcessingSource& s4,
                      ProgressData* progress = nullptr);
bool ProcessChannels6(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource& s1,
                      const ProcessingSource& s2, const ProcessingSource& s3, const ProcessingSource& s4,
                      const ProcessingSource& s5, ProgressData* progress = nullptr);

// How a piece is settled once ClassifyUniform gave its verdict: the step
// every driver takes, and the one callers that lay pieces in rows of their
// own (the shapes canvas) take too, so that both store the same.
struct PieceSettlement
{
    enum Action : int {
        kCompute, // ProcessTile computes the piece per pixel
        kKeep,    // the destination keeps its content
        kFill,    // one value fills the piece
        kTake,    // the piece takes the samples of source `source`
    };
    Action action = kCompute;
    // kFill: -1 for the value the operation computed (in value, in the
    // destination's type), else the uniform source whose value (at its
    // piece pointer, in its own type) fills the piece. kTake: the source.
    int source = -1;
    alignas(16) uint8_t value[16] = {};
};

// The settlement of a piece of count sources (their piece pointers at data)
// after verdict: kClassifyKeep keeps it; kClassifyOneValue fills it with the
// value ProcessTile computes for one element (of tile tileNumber); k from 1
// to count takes source k - 1, which keeps the piece where itself[k - 1]
// (the source's piece is the destination's piece: writing it would copy a
// shared tile for nothing) and fills it where uniform[k - 1] (the source
// holds one value over the piece); any other verdict computes.
PieceSettlement SettlePiece(BaseDataProcessing& op, int verdict, const void* const* data, const bool* uniform,
                            const bool* itself, int count, int tileNumber);

// The common walk for 1 to 5 sources (count), calling the ClassifyUniform and
// ProcessTile of arity count + 1. The drivers above forward to it; a
// two-argument driver may too.
// A four-source operation (x1, a1, x2, a2: a blend mode's backdrop colour
// and alpha, layer colour and alpha) over 2 to 4 colour channels in one
// walk: dst[k] from x1[k], a1, x2[k] and a2, the alphas' tiles opened once
// for all channels and the pieces every channel computes handed to
// ProcessTileChannels together. Every channel stores what ProcessChannels5
// stores for it. The channels of each list share one size, type and offset,
// and no channel reads another's destination; otherwise nothing is touched
// and the answer is false (run ProcessChannels5 per channel then). Regions
// beyond the sources are left as they are (no fill). Every channel of a
// piece is classified before any is processed, so only objects whose
// ClassifyUniform leaves nothing behind for ProcessTile may walk this way
// (the blend modes and the component modes' mix do; the normal blend, which
// hands its verdict on to ProcessTile, does not).
bool ProcessColourChannels5(BaseDataProcessing& op, const RectList& region, DataChannel* const* dst,
                            const ProcessingSource* x1, const ProcessingSource& a1, const ProcessingSource* x2,
                            const ProcessingSource& a2, int channels);
// The same walk with a fifth source per channel (x3[k]: the component
// modes' blended colour), as ProcessChannels6 stores each channel.
bool ProcessColourChannels6(BaseDataProcessing& op, const RectList& region, DataChannel* const* dst,
                            const ProcessingSource* x1, const ProcessingSource& a1, const ProcessingSource* x2,
                            const ProcessingSource& a2, const ProcessingSource* x3, int channels);

bool ProcessChannelsN(BaseDataProcessing& op, const ProcessingTarget& target, const ProcessingSource* sources,
                      int count, ProgressData* progress);

// Appends to pieces the pieces of r: rectangles that lie inside one tile of
// every source. srcRects are the sources' rectangles in their own
// coordinates, toSource the offsets from destination to source coordinates.
// pieces must hold (count + 1)^2 more entries for a rectangle inside one
// destination tile; capacity bounds the writes (extra pieces are dropped and
// the function answers false).
bool SplitToSourceTiles(const Zorpa::Detail::RectT<int>& r, Zorpa::Detail::RectT<int>* pieces, int& pieceCount,
                        int capacity, const Zorpa::Detail::RectT<int>& clip, const Zorpa::Detail::RectT<int>* srcRects,
                        const Zorpa::Detail::PointT<int>* toSource, int count);

} // namespace Zorpa::DataStorage
