// Fuzz entry of the camera RAW format: identification, image information,
// thumbnail sizes and thumbnail, metadata, the full development with a
// preview, and every demosaic kernel on a small mosaic made of the bytes.
// Bad input must end in a false answer, never a crash, a hang or an
// unbounded allocation.
#include "datastorage/PlaneTransfer.h"
#include "document/MetaData.h"
#include "fileformat/raw/FileFormatLibRaw.h"
#include "fileformat/raw/RawDemosaic.h"
#include "ReaderFuzzSetup.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The demosaic kernels on a small mosaic made from the input: width and
// height 1..64 from the first two bytes, samples (0..2, so highlights and
// zeros occur) from the rest. Kernels must answer every size without
// reading or writing outside their buffers.
void DemosaicKernels(const uint8_t* data, size_t size)
{
    using namespace Zorpa::Document::FileFormat;
    using Zorpa::DataStorage::PixelFormat;
    using Zorpa::DataStorage::PixelPlane;
    if (size < 3)
        return;
    const int w = 1 + data[0] % 64, h = 1 + data[1] % 64;
    struct Kernel
    {
        QByteArray pattern;
        std::vector<int> ids;
        void (*run)(PixelPlane&, const QByteArray&, Zorpa::DataStorage::ProgressData*);
    };
    QByteArray xtrans;
    for (const char* r : {"110112", "112110", "201021", "110112", "112110", "021201"})
        for (int i = 0; i < 6; ++i)
            xtrans.append(char(r[i] - '0'));
    const Kernel kernels[] = {
        {QByteArray::fromHex("00010102000101020001010200010102"), {2, 3, 4}, &DeMosaicBayerImage},
        {xtrans, {2, 3, 4}, &DeMosaicXTransImage},
        {QByteArray::fromHex("01000102010201000100010201020100"), {2, 3, 4}, &DeMosaicRafImage},
        {QByteArray::fromHex("00010203000102030001020300010203"), {3, 5, 6, 7}, &DeMosaicGMCYImage},
    };
    for (const Kernel& k : kernels) {
        const size_t n = k.ids.size();
        std::vector<float> px(size_t(w) * size_t(h) * n);
        for (size_t i = 0; i < px.size(); ++i)
            px[i] = float(data[2 + i % (size - 2)]) / 127.5f;
        uint32_t mask = 0;
        for (int id : k.ids)
            mask |= 1u << id;
        PixelPlane plane(mask, kTypeFloat, QSize(w, h));
        Zorpa::DataStorage::setPlaneData(plane, Zorpa::Detail::RectT<int>(0, 0, w, h), px.data(), 0,
                                         PixelFormat(k.ids, kTypeFloat));
        try {
            k.run(plane, k.pattern, nullptr);
        } catch (const FileFormatError&) {}
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZorpaFuzz::SetUpReader();
    using namespace Zorpa::Document::FileFormat;
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileFormatLibRaw format;
    FileFormatBase::ImageInfo info;
    format.GetImageInfo(&buffer, info);
    format.GetThumbnailSizes(&buffer);
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    format.LoadMetaInfo(&buffer, meta);
    Zorpa::DataStorage::PixelPlane plane;
    ProfilePtr profile;
    QImage preview;
    format.OptionWord = 1;
    format.LoadPlane(&buffer, plane, profile, meta, &preview, nullptr);
    QImage thumb;
    format.LoadThumbnail(&buffer, thumb, 16, nullptr);
    DemosaicKernels(data, size);
    return 0;
}
