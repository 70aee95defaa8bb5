// libdeflate behind the whole-buffer coders. The coders are made lazily by
// their owners and kept for every block they code: a compressor at level 6
// holds about half a megabyte of match-finder tables.
#include "fileformat/io/WholeFlate.h"

#include <libdeflate.h>

#include <new>

namespace Zorpa::Document::FileFormat::Codecs {

WholeInflater::WholeInflater() : m_d(libdeflate_alloc_decompressor())
{
    if (!m_d)
        throw std::bad_alloc();
}

WholeInflater::~WholeInflater() { libdeflate_free_decompressor(m_d); }

bool WholeInflater::Zlib(const void* in, size_t inSize, void* out, size_t room, size_t& consumed, size_t& produced)
{
    consumed = produced = 0;
    return libdeflate_zlib_decompress_ex(m_d, in, inSize, out, room, &consumed, &produced) == LIBDEFLATE_SUCCESS;
}

bool WholeInflater::Raw(const void* in, size_t inSize, void* out, size_t room, size_t& consumed, size_t& produced)
{
    consumed = produced = 0;
    return libdeflate_deflate_decompress_ex(m_d, in, inSize, out, room, &consumed, &produced) == LIBDEFLATE_SUCCESS;
}

WholeDeflater::WholeDeflater(int level) : m_c(libdeflate_alloc_compressor(level < 0 ? 6 : level > 12 ? 12 : level))
{
    if (!m_c)
        throw std::bad_alloc();
}

WholeDeflater::~WholeDeflater() { libdeflate_free_compressor(m_c); }

size_t WholeDeflater::Zlib(const void* data, size_t size, std::vector<unsigned char>& out)
{
    const size_t start = out.size();
    out.resize(start + libdeflate_zlib_compress_bound(m_c, size));
    const size_t n = libdeflate_zlib_compress(m_c, data, size, out.data() + start, out.size() - start);
    // The bound always holds: 0 (no room) cannot happen.
    out.resize(start + n);
    return n;
}

size_t WholeDeflater::Raw(const void* data, size_t size, std::vector<unsigned char>& out)
{
    const size_t start = out.size();
    out.resize(start + libdeflate_deflate_compress_bound(m_c, size));
    const size_t n = libdeflate_deflate_compress(m_c, data, size, out.data() + start, out.size() - start);
    out.resize(start + n);
    return n;
}

} // namespace Zorpa::Document::FileFormat::Codecs
