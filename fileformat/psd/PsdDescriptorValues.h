// Values inside PSD descriptors and layer records and the system's own
// forms of them: blend modes (descriptor keys "Mltp" and record codes "mul "),
// warp styles ("warpArc"), colours (objects "RGBC", "CMYC", "LbCl", "Grsc")
// and gradients ("Grad" objects of class "Grdn" with colour and transparency
// stop lists), plus the small accessors of the descriptor tree the readers
// share. A missing key always leaves a default; nothing here throws.
#pragma once

#include "datastorage/ColorExchange.h"
#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/psd/PsdLayerRecord.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat {

// Descriptor blend key ("BlnM" enumeration value) to blend mode id; any key
// not in the table gives Normal (2). Whole byte strings are compared.
int32_t BlendModeFromKey(const QByteArray& key);
// Layer-record blend code ("norm", "mul ", ...) to blend mode id; Normal for
// a code not in the table.
int32_t BlendModeFromRecordKey(uint32_t code);
// "warpNone" 0 ... "warpTwist" 15; 0 for any other value.
int32_t WarpStyleFromKey(const QByteArray& key);
// The inverse: 1 "warpArc" ... 15 "warpTwist"; "warpNone" for any other.
QByteArray WarpStyleKey(int32_t style);

// The colour of a colour item (the container of "Clr " and the like): its
// first child class of "RGBC", "LbCl", "CMYC", "Grsc" that is present, with
// components 0..1 and alpha 1; RGB black when none is.
DataStorage::ColorExchange ReadColorDescriptor(const ContainerNode::ptr_t& item);

// One stop of a gradient as the system keeps it: a position 0..1, a colour
// and an opacity (percent), either of which may be absent.
struct PsdGradientStop
{
    float position = 0.0f;
    bool colorEnabled = false;
    bool opacityEnabled = false;
    int32_t opacity = 100;
    DataStorage::ColorExchange color;
};

// The stops of the gradient at "Grad/Grdn" below container, in position
// order; none when there is no such object. Colour and transparency stops
// are merged by location; with fewer than two colour stops the colours run
// from white to black, with fewer than two transparency stops the opacity
// is 100 throughout; the ends at 0 and at the range take the nearest stop's
// value. A gradient whose stops all stand at location 0 runs from 0 to 1.
std::vector<PsdGradientStop> ReadGradientStops(const ContainerNode::ptr_t& container);

// The value at index of a data node as a bool, bytes or a double (false,
// empty, 0 when absent).
bool BoolAt(const DataNode::ptr_t& node, int index = 0);
QByteArray BytesAt(const DataNode::ptr_t& node, int index = 0);
double DoubleAt(const DataNode::ptr_t& node, int index = 0);
int IntAt(const DataNode::ptr_t& node, int index = 0);
// A descriptor node counts as present when it has an attribute, a value or a
// child.
inline bool IsPresent(const ContainerNode::ptr_t& c) { return c && !c->IsEmpty(); }
inline bool IsPresent(const DataNode::ptr_t& d) { return d && !d->IsEmpty(); }
// The value node of a unit double (container K > data node unit), or of an
// enumeration (container K > data node type), when both are present: null
// otherwise.
DataNode::ptr_t UnitValue(const ContainerNode::ptr_t& object, const QByteArray& key, const QByteArray& unit);
DataNode::ptr_t EnumValue(const ContainerNode::ptr_t& object, const QByteArray& key, const QByteArray& type);

// True for the bytes 0, 0, 255, 255: a range that needs no Blend If filter.
bool IsDefaultBlendRange(const uint8_t* range);

} // namespace Zorpa::Document::FileFormat
