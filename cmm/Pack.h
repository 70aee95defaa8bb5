// Unpacking and packing routines: one pixel of any CMM format code (see
// cmm/FormatCode.h) to the transform's 16-bit words and back, and the two
// ways a routine is chosen for a code.
//
// Word arrays: an unpacker writes the colour words in the model's order; a
// one-colour-channel unpacker repeats gray in words 1 and 2, so the extra
// channel words always start at word max(3, colour count). A packer of the
// general family reads its n words from word 0 on (colours, then extras right
// after them); the gray packers of the engine's selectors read gray from word
// 0 and the extras from word 3 on. Every routine returns the pointer just
// past the pixel it read or wrote (n samples), whatever the order flags.
#pragma once

#include <cstdint>

namespace Zorpa::CMM {

// (source pixel, words, n samples) -> source advanced by n samples. The same
// types as the transform converter's routines in cmm/XForm.h.
using UnpackRoutine = const uint8_t* (*)(const uint8_t* from, uint16_t* words, int n);
// (words, destination pixel, n samples) -> destination advanced by n samples.
using PackRoutine = uint8_t* (*)(const uint16_t* words, uint8_t* to, int n);

// The engine's selectors. Lab float codes get routines in Lab units (L 0..100,
// a and b -128..128); 8- and 16-bit Lab get the full-range routines of the
// other models; one-colour-channel codes get the gray routines. Null, with a
// critical log line, for a sample type of 3 to 7.
UnpackRoutine GetInputPacker(const uint32_t* code);
PackRoutine GetOutputPacker(const uint32_t* code);

// The choice of the generic image converter: the Lab routines of the general
// family (normalised Lab, words 0..65280) for every Lab code, else the
// routines by sample type, order and (unpacking only) one colour channel.
// Null, with a critical log line, for an unsupported sample type.
UnpackRoutine ChooseGenericUnpacker(uint32_t code);
PackRoutine ChooseGenericPacker(uint32_t code);

} // namespace Zorpa::CMM
