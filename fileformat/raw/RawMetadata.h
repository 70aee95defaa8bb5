// Camera, shot, GPS, XMP and lens data that LibRaw gathered, copied into a
// metadata container tree under LibRaw's own field names (the "STD"
// section uses the system's standard keys). Nothing is filtered: zero or
// empty values are imported as they are.
#pragma once

#include "fileformat/metadata/ContainerNode.h"

class LibRaw;

namespace Zorpa::Document::FileFormat {

void ImportRawMetadata(const ContainerNode::ptr_t& root, LibRaw& processor);

} // namespace Zorpa::Document::FileFormat
