// The LibRaw shared library, opened at the first use of a RAW processor
// rather than at every start of every program that links the formats: the
// library and the two it brings cost each start of a file tool a few hundred
// page faults and some thousand symbol look-ups, although only a RAW file
// needs them. The few entry points the RAW format calls are found in it by
// name (its C interface); everything else of a processor (its data, its
// virtual members) is reached through the object the library made.
#pragma once

#include <libraw/libraw_types.h>

#include <cstddef>

class LibRaw;

namespace Zorpa::Document::FileFormat::LibRawLibrary {

// Loads the library once (later calls return the first answer). False when
// it cannot be loaded or lacks an entry point; error (when given) then says
// which file and why.
bool Load(const char** error = nullptr);

// A new processor with the given LibRaw flags, or nullptr (the library is
// missing or out of memory). Only after Load() returned true.
LibRaw* Create(unsigned flags);
// Releases a processor's buffers and the processor itself.
void Destroy(LibRaw* processor);

int OpenBuffer(LibRaw& processor, void* data, size_t size);
int Unpack(LibRaw& processor);
int UnpackThumb(LibRaw& processor);
void ClearMemory(libraw_processed_image_t* image);
// LibRaw's text for an error code; empty when the library is not loaded.
const char* ErrorText(int code);

} // namespace Zorpa::Document::FileFormat::LibRawLibrary
