// zlib-format streams coded in one call where the whole buffer is at hand
// (a TIFF strip or tile, a zip entry, a tile of the native format): libdeflate
// decodes and encodes such buffers about twice as fast as zlib's streaming
// calls. Streams whose end is not known in advance (PNG data, PDF objects,
// rows written one by one into a long channel) stay on zlib.
//
// Decoding is exact: a valid stream gives the same bytes either way. A stream
// libdeflate refuses (damaged, cut short, longer than the room given) is
// reported as such and the caller decodes it with zlib instead, so every
// damaged file behaves as it did with zlib alone: the same rows, the same
// error text. Encoding gives a different, equally valid stream than zlib at
// the same level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct libdeflate_compressor;
struct libdeflate_decompressor;

namespace Zorpa::Document::FileFormat::Codecs {

// Blocks larger than this are left to zlib's streaming calls, which hold a
// 4 KiB window instead of the whole block in memory.
constexpr size_t kWholeFlateLimit = size_t(64) << 20;

class WholeInflater
{
public:
    WholeInflater();
    ~WholeInflater();
    WholeInflater(const WholeInflater&) = delete;
    WholeInflater& operator=(const WholeInflater&) = delete;

    // Decodes one zlib stream from `in` into `out` (room for `room` bytes).
    // True when the stream is complete and valid and fits: `produced` is its
    // decoded size (at most `room`) and `consumed` its coded size (bytes after
    // it in `in` are not looked at). False otherwise, with nothing promised
    // about `out`.
    bool Zlib(const void* in, size_t inSize, void* out, size_t room, size_t& consumed, size_t& produced);
    // The same for a raw deflate stream (a zip entry).
    bool Raw(const void* in, size_t inSize, void* out, size_t room, size_t& consumed, size_t& produced);

private:
    libdeflate_decompressor* m_d;
};

class WholeDeflater
{
public:
    // `level` as zlib's (1-9; -1 is zlib's default, 6).
    explicit WholeDeflater(int level = -1);
    ~WholeDeflater();
    WholeDeflater(const WholeDeflater&) = delete;
    WholeDeflater& operator=(const WholeDeflater&) = delete;

    // The zlib stream of `size` bytes appended to `out`; its length.
    size_t Zlib(const void* data, size_t size, std::vector<unsigned char>& out);
    // A raw deflate stream (a zip entry).
    size_t Raw(const void* data, size_t size, std::vector<unsigned char>& out);

private:
    libdeflate_compressor* m_c;
};

} // namespace Zorpa::Document::FileFormat::Codecs
