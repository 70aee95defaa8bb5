// The format classes of the library in creation (and first probing) order:
// standard (PNG, BMP, JPEG, TIFF, WebP, TGA), native, PSD (PSD, PSB), RAW,
// HDR, SVG, ODI, PDF. A format that is not built yet has no row; adding a
// format is its include and its row here.
#include "fileformat/FileFormatRegistry.h"

#include "fileformat/FileFormatBase.h"
#include "fileformat/bmp/FileFormatBMP.h"
#include "fileformat/hdr/FileFormatHDR.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/native/FileFormatZorpa.h"
#include "fileformat/odi/FileFormatODI.h"
#include "fileformat/pdf/FileFormatPDF.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/psd/FileFormatPSD.h"
#include "fileformat/raw/FileFormatLibRaw.h"
#include "fileformat/svg/SvgFormatMaker.h"
#include "fileformat/tga/FileFormatTGA.h"
#include "fileformat/tiff/FileFormatTiff.h"
#include "fileformat/webp/FileFormatWebp.h"

namespace Zorpa::Document::FileFormat {

namespace {
const FormatFactory kFactories[] = {
    {FormatGroup::Standard, "FileFormatPNG", &NewFormat<FileFormatPNG>},
    {FormatGroup::Standard, "FileFormatBMP", &NewFormat<FileFormatBMP>},
    {FormatGroup::Standard, "FileFormatJpeg", &NewFormat<FileFormatJpeg>},
    {FormatGroup::Standard, "FileFormatTiff", &NewFormat<FileFormatTiff>},
    {FormatGroup::Standard, "FileFormatWebp", &NewFormat<FileFormatWebp>},
    {FormatGroup::Standard, "FileFormatTGA", &NewFormat<FileFormatTGA>},
    {FormatGroup::Native, "FileFormatZorpa", &NewFormat<FileFormatZorpa>},
    {FormatGroup::PSD, "FileFormatPSD", &NewFormat<FileFormatPSD>},
    {FormatGroup::PSD, "FileFormatPSB", &NewFormat<FileFormatPSB>},
    {FormatGroup::RAW, "FileFormatLibRaw", &NewFormat<FileFormatLibRaw>},
    {FormatGroup::HDR, "FileFormatHDR", &NewFormat<FileFormatHDR>},
    // Through its installed maker: null in the file tools (SvgFormatMaker.h).
    {FormatGroup::SVG, "FileFormatSVG", &NewSvgFormat},
    {FormatGroup::ODI, "FileFormatODI", &NewFormat<FileFormatODI>},
    {FormatGroup::PDF, "FileFormatPDF", &NewFormat<FileFormatPDF>},
    {FormatGroup::Standard, nullptr, nullptr}, // end marker, never created
};
} // namespace

const FormatFactory* FormatFactories(int& count)
{
    count = int(sizeof(kFactories) / sizeof(kFactories[0])) - 1;
    return kFactories;
}

} // namespace Zorpa::Document::FileFormat
