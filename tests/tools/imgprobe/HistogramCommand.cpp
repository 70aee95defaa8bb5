/*
 * Decodes one picture into a plane, lets HistogramData count the chosen channels and prints one
 * line for each histogram it holds. A failed load prints the manager's message and gives 1.
 */
#include "HistogramCommand.h"

#include "datastorage/PixelPlane.h"
#include "document/MetaData.h"
#include "document/analysis/HistogramData.h"
#include "fileformat/FileFormatManager.h"

#include <cstdio>

namespace ImgProbe {

int RunHistogramCommand(Zorpa::Document::FileFormat::FileFormatManager& manager, const QString& path)
{
    using Zorpa::DataStorage::HistogramData;
    Zorpa::DataStorage::PixelPlane plane;
    Zorpa::Document::MetaData::ptr_t meta(new Zorpa::Document::MetaData());
    if (!manager.LoadPlane(path, plane, meta, nullptr, nullptr)) {
        std::fprintf(stderr, "imgprobe: %s\n", qUtf8Printable(manager.GetLastError()));
        return 1;
    }
    const uint32_t colour =
        plane.GetChannelMask(Zorpa::DataStorage::kAllChannelsMask) & Zorpa::DataStorage::kColorChannelsMask;
    uint32_t channels = colour;
    // The masks are bits 2 to 4 and bits 5 to 8. The test is for equality, so a plane with only
    // some of those colour channels gets neither the sum nor the luminosity.
    if (colour == 0x1Cu || colour == 0x1E0u)
        channels |= (1u << HistogramData::SumChannel) | (1u << HistogramData::LuminosityChannel);
    HistogramData data;
    data.SetChannels(channels);
    data.Build(&plane, nullptr);
    for (int i = 0; i < data.Count(); ++i) {
        const HistogramData::Histogram& h = data.GetHistogram(i);
        std::printf("channel %d:", h.channelId);
        for (int32_t c : h.bins)
            std::printf(" %d", c);
        std::printf("\n");
    }
    return 0;
}

} // namespace ImgProbe
