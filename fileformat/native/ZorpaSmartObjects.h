// Smart object layer blocks of the native document (see ZorpaSmartObjects.cpp):
// the layer tree writes the kind header and the sub-blocks through these and
// hands a block of id 0x800019 to the reader.
#pragma once

#include "document/SmartObjectLayer.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <vector>

namespace Zorpa::Document::FileFormat {

struct ZorpaLayerStruct;
struct ZorpaLoadContext;
struct NativeExtras;

// The kind header after the common record (what it cannot hold goes to
// extras).
int64_t WriteSmartObjectHeader(ZorpaFileStruct& out, const ZorpaLayerStruct& record, NativeExtras& extras);
// The planes and the filter list, after the common sub-blocks.
void WriteSmartObjectSubBlocks(ZorpaFileStruct& out, const ZorpaLayerStruct& record, DirList& entries);
// A whole block; the layer is added under the parent.
void ReadSmartObjectLayerBlock(BlockFileStruct& block, ZorpaLoadContext& context, uint32_t parentId);
// The content of a filter list block: its 0x800023 records in order (other
// ids are passed over).
std::vector<SmartFilter> ReadSmartFilters(BlockFileStruct& in, ZorpaLoadContext& context);

} // namespace Zorpa::Document::FileFormat
