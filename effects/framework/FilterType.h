// The type ids of the effects, by name. A type id is what the registry's row,
// the effect object (filterBase::typeId), the settings keys and the combo
// items carry; code that means one effect names it here instead of writing
// its number. Id 20 belongs to no effect.
#pragma once

#include <cstdint>

enum class FilterType : int32_t {
    None = 0,
    Classic = 1,
    Pattern = 2,
    Strokes = 3,
    Scratches = 4,
    PageCurl = 5,
    Squares = 6,
    Ragged = 7,
    Spray = 8,
    Artistic = 9,
    Frost = 10,
    ArtisticCrop = 11,
    Texture = 12,
    Glamour = 13,
    BlackAndWhite = 14,
    ShiftColors = 15,
    ChannelMixer = 16,
    TwoKeys = 17,
    PackFrames = 18, // the frame packs' effect ("Vova Dodivud Udazez")
    Halftone = 19,
    Partout = 21,
    Vintage = 22,
    Stripes = 23,
    Glitch = 24,
};

constexpr int TypeId(FilterType t) { return int(t); }
