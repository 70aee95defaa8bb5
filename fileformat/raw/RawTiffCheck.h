// Our own check of a TIFF-based camera file (DNG, NEF, CR2, ARW, PEF, ...)
// before LibRaw parses it. LibRaw's TIFF parser trusts the directories it
// walks: some damaged files make it read and write outside its own tables
// and take the process down while it only identifies the file. The check
// walks the same directories first (the IFD chain, SubIFDs, the Exif and GPS
// directories) and refuses what no camera writes:
// - a directory or an entry's data outside the file, a directory reached
//   twice, more than 512 entries, or nesting deeper than four levels
//   (entries of unknown field types count a byte a value);
// - a colour-filter pattern whose values do not fill its repeat pattern,
//   a repeat pattern of more than 16 cells other than the 6 x 6 one, or a
//   pattern without its repeat dimensions.
// Files of other containers (CRW, CR3, RAF, ...) are not TIFF at their start
// and pass unchecked, as do the TIFF variants with their own magic number
// (ORF, RW2), whose directories hold maker-specific entries.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace Zorpa::Document::FileFormat {

// True when the bytes are no classic TIFF or their directories are sound;
// false with why set to "[IFD n] what" (n counts the directories in the
// order they are reached, 0 being the first of the chain). dataEndsEarly,
// when given, tells whether the strips or tiles of a full-resolution image
// (NewSubfileType 0 or none; previews and masks do not count) run past the
// end of the file: LibRaw decodes such a cut file without a word, making up
// what is missing.
bool CheckRawTiffStructure(const uint8_t* data, size_t size, QString* why, bool* dataEndsEarly = nullptr);

// True when the file is no classic TIFF, or when LibRaw's thumbnail code can
// be handed every preview the file's directories hold (the IFD chain and its
// SubIFDs; directories of NewSubfileType 0 or 1 that hold no colour-filter
// or linear mosaic): JPEG, lossy DNG or Deflate data, uncompressed 8-bit
// samples (1 or 3) whose strips hold the picture inside the file, or 16-bit
// uncompressed or Kodak YCbCr data no larger than another image of the
// file. LibRaw writes past its buffers on other previews (compression 0,
// samples wider than the image it sized its buffer for). False with why set
// to "[IFD n] what" otherwise. In RawPreviewCheck.cpp.
bool CheckRawPreviews(const uint8_t* data, size_t size, QString* why = nullptr);

} // namespace Zorpa::Document::FileFormat
