// Camera, shot, GPS, XMP and lens data that LibRaw gathered, copied into a
// metadata container tree under LibRaw's own field names (the "STD"
// section uses the system's standard keys). Nothing is filtered: zero or
// empty values are imported as they are.
#pragma once

#include "fileformat/metadata/ContainerNode.h"

#include <cstddef>

class LibRaw;

namespace Zorpa::Document::FileFormat {

void ImportRawMetadata(const ContainerNode::ptr_t& root, LibRaw& processor);

// The camera's own directories of a TIFF-based camera file (DNG, NEF, CR2,
// ...; the file's bytes), over what ImportRawMetadata put in root, as the
// TIFF and JPEG readers keep them: the EXIF directory's tags join "EXIF",
// the GPS directory replaces "GPS", IFD0's Make and Model replace those of
// "STD" and its DateTime goes to "TMP/IFD0". Files of other containers, and
// directories that do not read, leave root as it is.
void ImportCameraDirectories(const ContainerNode::ptr_t& root, const void* data, size_t size);

} // namespace Zorpa::Document::FileFormat
