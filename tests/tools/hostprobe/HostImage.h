// Images for hostprobe: PAM, PGM/PPM and PNG in, PAM out; the host's image
// modes and sample depths made from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace HostProbe {

// Interleaved samples: 1 byte (0..255), 2 bytes (0..65535 in files, 0..32768
// in the host's 16-bit form) or 4 bytes (float 0..1).
struct Image
{
    int width = 0, height = 0, channels = 0, bytes = 1;
    bool alpha = false; // the last channel is transparency
    std::vector<uint8_t> data;
    size_t rowBytes() const { return size_t(width) * channels * bytes; }
};

// Reads a PAM, PGM, PPM or PNG (8 or 16 bits, not interlaced); throws
// std::runtime_error with the reason.
Image ReadImage(const std::string& path);
void WritePam(const std::string& path, const Image& image, const char* tupltype);

// Samples as doubles 0..1, channel by channel.
double Sample(const Image& image, size_t index);
void SetSample(Image& image, size_t index, double v, bool host16);

} // namespace HostProbe
