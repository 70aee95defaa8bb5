// LZW-compressed TIFF data; see TiffLZWCodec.h.
#include "fileformat/tiff/codecs/TiffLZWCodec.h"

#include "fileformat/FileFormatError.h"

#include <QCoreApplication>

namespace Zorpa::Document::FileFormat::Codecs {

TiffLZWCodec::TiffLZWCodec(BaseReadWrite* owner, const TiffCodecSetup& setup) : TiffCodec(owner, setup), m_input(owner)
{
    throw FileFormatError(QCoreApplication::translate("FileFormat", "Unsupported compression: %1").arg(5));
}
TiffLZWCodec::~TiffLZWCodec() = default;
void TiffLZWCodec::Reset() {}
int32_t TiffLZWCodec::ReadBytes(void*, int32_t) { return 0; }
int32_t TiffLZWCodec::WriteBytes(const void*, int32_t) { return 0; }
int32_t TiffLZWCodec::Finish() { return 0; }
int32_t TiffLZWCodec::Decode(uint8_t*, int32_t) { return 0; }
void TiffLZWCodec::ThrowDamaged() { throw FileFormatError(QCoreApplication::translate("FileFormat", "Damaged file!")); }
void TiffLZWCodec::Emit(uint32_t) {}
void TiffLZWCodec::ResetEncoder() {}
void TiffLZWCodec::ClearHash() {}
TiffLZWYCbCrCodec::TiffLZWYCbCrCodec(BaseReadWrite* owner, const TiffCodecSetup& setup) : TiffLZWCodec(owner, setup) {}
void TiffLZWYCbCrCodec::Reset() {}
int32_t TiffLZWYCbCrCodec::ReadBytes(void*, int32_t) { return 0; }

} // namespace Zorpa::Document::FileFormat::Codecs
