// JPEG-compressed TIFF data; see TiffJpegCodec.h.
#include "fileformat/tiff/codecs/TiffJpegCodec.h"

#include "fileformat/FileFormatError.h"

#include <QCoreApplication>

namespace Zorpa::Document::FileFormat::Codecs {

struct TiffJpegCodec::State
{
};

namespace {
[[noreturn]] void NotYet(uint32_t compression)
{
    throw FileFormatError(QCoreApplication::translate("FileFormat", "Unsupported compression: %1").arg(compression));
}
} // namespace

TiffJpegCodec::TiffJpegCodec(BaseReadWrite* owner, const TiffCodecSetup& setup) : TiffCodec(owner, setup)
{
    NotYet(setup.Compression);
}
TiffJpegCodec::TiffJpegCodec(BaseReadWrite* owner, const TiffCodecSetup& setup, int) : TiffCodec(owner, setup)
{
    NotYet(7);
}
TiffJpegCodec::~TiffJpegCodec() = default;
QByteArray TiffJpegCodec::BuildJpegTables() const { return {}; }
void TiffJpegCodec::Reset() {}
int32_t TiffJpegCodec::ReadBytes(void*, int32_t) { return 0; }
void TiffJpegCodec::BeginStrip(uint32_t) {}
void TiffJpegCodec::BeginTile(uint32_t, uint32_t) {}
int32_t TiffJpegCodec::WriteBytes(const void*, int32_t) { return 0; }
int32_t TiffJpegCodec::Finish() { return 0; }

} // namespace Zorpa::Document::FileFormat::Codecs
