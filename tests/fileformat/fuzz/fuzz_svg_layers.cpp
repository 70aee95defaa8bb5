// Fuzz entry of the SVG reader's layer stage: the whole read of the input
// bytes into a layered document (groups, shapes, text and text on a path,
// "use" copies, embedded pictures), and the picture alone, composited a
// part at a time, once at the file's own size and once fitted into a small
// size. The reader's own limits hold; the canvas is capped small
// (ReaderFuzzSetup.h in a campaign, and the tree limits below), so that an
// execution costs the layers' work rather than the pixels of a large
// canvas. Text is laid out, so the entry runs under a GUI application.
// Bad input must end in an error or a result, never a crash, a hang or an
// allocation the input cannot justify.
#include "ReaderFuzzSetup.h"
#include "document/MetaData.h"
#include "fileformat/svg/FileFormatSVG.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" bool ZorpaFuzzWantsGuiApplication() { return true; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Zorpa::Document::FileFormat;
    ZorpaFuzz::SetUpLayeredReader();
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileFormatSVG format;
    {
        LoadedDocumentList docs;
        format.LoadData(&buffer, docs, nullptr);
    }
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr);
    format.SetRenderSize(QSize(48, 32));
    format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr);
    return 0;
}
