// Fuzz entry of the SVG reader's layer stage: the whole read of the input
// bytes into a layered document (groups, shapes, text and text on a path,
// "use" copies, embedded pictures), and the picture alone, composited a
// part at a time. The reader's own limits hold (ReaderFuzzSetup.h lowers
// the picture limits in a campaign); both reads fit the file into a small
// canvas, so that an execution costs the layers' work rather than the
// pixels of a large canvas. Text is laid out, so the entry runs under a GUI
// application.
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
    // The view box fitted into a small canvas: the layers, their records
    // and their placement are the file's, their pixels few.
    FileFormatSVG format;
    format.SetRenderSize(QSize(40, 30));
    {
        LoadedDocumentList docs;
        format.LoadData(&buffer, docs, nullptr);
    }
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    format.SetRenderSize(QSize(24, 16));
    format.LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr);
    return 0;
}
