// The tagged blocks of a layer record ("additional layer information"): one
// reader per key in the table of PsdLayerBlocks.cpp, each given the block's
// length and end. Readers of descriptor blocks keep the tree in the record
// (PsdLayerRecord::trees) for the layer builders.
#pragma once

#include "fileformat/psd/PsdFileStruct.h"

#include <cstdint>

namespace Zorpa::Document::FileFormat {

// The blocks of a record from the stream position up to limit.
void ReadTaggedBlocks(PsdFileStruct& s, PsdLayerRecord& record, int64_t limit);
// One block; the stream stands at its data, which ends at end.
void ReadLayerBlock(PsdFileStruct& s, PsdLayerRecord& record, uint32_t key, uint32_t length, int64_t end);
// Where the block after one ending at end starts (writers pad blocks to
// two or four bytes without always counting the padding).
int64_t NextBlockStart(PsdFileStruct& s, int64_t end, int64_t limit);

// "lrFX": the legacy effect records into the record's "lrFX" tree
// (PsdLegacyEffects.cpp).
void ReadLegacyEffects(PsdFileStruct& s, const ContainerNode::ptr_t& target, uint32_t length);

// Whether key names an adjustment block the record keeps for the
// adjustment builders.
bool IsAdjustmentKey(uint32_t key);

} // namespace Zorpa::Document::FileFormat
