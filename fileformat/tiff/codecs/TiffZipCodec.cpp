// Deflate and PackBits TIFF data on the format library's row codecs.
#include "fileformat/tiff/codecs/TiffZipCodec.h"

#include "fileformat/io/PackBitsCodec.h"
#include "fileformat/io/ZipCodec.h"

namespace Zorpa::Document::FileFormat::Codecs {

TiffZipCodec::TiffZipCodec(BaseReadWrite* owner, const TiffCodecSetup& setup)
    : TiffCodec(owner, setup), m_zip(std::make_unique<ZipCodec>(owner))
{}

TiffZipCodec::~TiffZipCodec() { m_zip->Abandon(); }

void TiffZipCodec::Reset() { m_zip->Abandon(); }

int32_t TiffZipCodec::Finish() { return m_zip->Finish(); }

int32_t TiffZipCodec::ReadBytes(void* buffer, int32_t n) { return m_zip->ReadBytes(buffer, n); }

int32_t TiffZipCodec::WriteBytes(const void* data, int32_t n) { return m_zip->WriteBytes(data, n); }

TiffPackBitsCodec::TiffPackBitsCodec(BaseReadWrite* owner, const TiffCodecSetup& setup)
    : TiffCodec(owner, setup), m_packBits(std::make_unique<PackBitsCodec>(owner))
{}

TiffPackBitsCodec::~TiffPackBitsCodec() = default;

int32_t TiffPackBitsCodec::ReadBytes(void* buffer, int32_t n) { return m_packBits->ReadBytes(buffer, n); }

int32_t TiffPackBitsCodec::WriteBytes(const void* data, int32_t n) { return m_packBits->WriteBytes(data, n); }

} // namespace Zorpa::Document::FileFormat::Codecs
