// The file header and the colour mode data.
//
// Header, 26 bytes big-endian: "8BPS", version (1 PSD, 2 PSB), six reserved
// bytes, channel count, height, width, depth, colour mode. Colour mode data:
// a 32-bit length and that many bytes; 768 bytes are the palette of an
// indexed image (256 reds, 256 greens, 256 blues), other lengths are kept
// as they are (duotone data).
#include "fileformat/psd/PsdFileStruct.h"

#include "fileformat/ReaderLimits.h"

#include <QCoreApplication>

#include <cstring>

namespace Zorpa::Document::FileFormat {

namespace {

// The document colour model of a PSD colour mode, 0 when unsupported.
int ModelOfMode(int mode)
{
    switch (mode) {
    case 0: // bitmap
    case 1: // greyscale
    case 8: // duotone: the composite is its grey image
        return kModelGray;
    case 2: // indexed: read through the palette into RGB
    case 3: return kModelRGB;
    case 4: return kModelCMYK;
    case 9: return kModelLab;
    default: return kModelOther; // 7 multichannel and anything else
    }
}

int TypeOfDepth(int depth)
{
    switch (depth) {
    case 1:
    case 8: return kType8;
    case 16: return kType16;
    case 32: return kTypeFloat;
    default: return 0;
    }
}

} // namespace

void PsdFileStruct::ReadHeader()
{
    InSection(QStringLiteral("Header"), [&] { ReadHeaderFields(); });
}

void PsdFileStruct::ReadHeaderFields()
{
    SeekTo(0);
    char signature[4] = {};
    if (ReadRawBytes(signature, 4) != 4 || std::memcmp(signature, "8BPS", 4) != 0)
        throw FileFormatError(TextBadFileFormat(), ErrorKind::NotAPicture);
    Version = ReadUInt16();
    if (!Skip(6))
        throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
    Channels = ReadUInt16();
    Height = ReadUInt32();
    Width = ReadUInt32();
    Depth = ReadUInt16();
    ColorMode = int16_t(ReadUInt16());

    ColorModel = ModelOfMode(ColorMode);
    if (ColorModel == kModelOther) {
        ChannelType = 0;
        throw FileFormatError(TextUnsupportedColor());
    }
    ChannelType = TypeOfDepth(Depth);
    if (ChannelType == 0)
        throw FileFormatError(TextUnsupportedDepth());
    // An indexed image holds one byte per index.
    if (ColorMode == 2 && Depth != 8)
        throw FileFormatError(TextUnsupportedDepth());

    const ReaderLimits& limits = ReaderLimits::Default();
    if (int64_t(Width) > limits.maxSide || int64_t(Height) > limits.maxSide)
        throw LimitError("Header",
                         QCoreApplication::translate("FileFormat", "invalid size %1 x %2").arg(Width).arg(Height));
    CheckPlaneBytes(limits, "Header", uint32_t(DocumentColorFormat()), ChannelType, Width, Height);
}

void PsdFileStruct::ReadColorModeData(uint64_t offset)
{
    InSection(QStringLiteral("Color mode data"), [&] { ReadColorModeFields(offset); });
}

void PsdFileStruct::ReadColorModeFields(uint64_t offset)
{
    SeekTo(int64_t(offset));
    const uint32_t length = ReadUInt32();
    const int64_t end = BlockEnd(length, QT_TRANSLATE_NOOP("FileFormat", "the colour mode data"));
    if (length == 768) {
        const QByteArray bytes = ReadBlock(768);
        if (bytes.size() != 768)
            Damaged(
                QCoreApplication::translate("FileFormat", "the palette holds %1 of its 768 bytes").arg(bytes.size()));
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
        PaletteRed.assign(b, b + 256);
        PaletteGreen.assign(b + 256, b + 512);
        PaletteBlue.assign(b + 512, b + 768);
    } else if (length > 0) {
        ColorModeData = ReadBlock(length);
    }
    SeekTo(end);
    ResourcesOffset = uint64_t(end);
    // An indexed image without its palette shows its indices as grey
    // levels, so that the decoders never look into an empty table.
    if (ColorMode == 2 && PaletteRed.empty()) {
        qCWarning(lcFf) << "PSD: indexed image without a 768-byte palette";
        PaletteRed.resize(256);
        for (int i = 0; i < 256; ++i)
            PaletteRed[size_t(i)] = uint8_t(i);
        PaletteGreen = PaletteBlue = PaletteRed;
    }
}

int PsdFileStruct::PreviewFactor(int side) const
{
    int f = 32;
    while (f > 1 && int64_t(Width) / f < side && int64_t(Height) / f < side)
        f /= 2;
    return f;
}

} // namespace Zorpa::Document::FileFormat
