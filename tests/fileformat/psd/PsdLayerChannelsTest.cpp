// Layer channel data read ahead in batches and decoded side by side: every
// cut of the channel blocks into batches (each block streamed alone, a few
// blocks a batch, everything in one) gives the same channels, for files of
// each depth, compression, PSB and real user masks.
#include "common/TestPaths.h"
#include "datastorage/DataChannel.h"
#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/psd/PsdFileStruct.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

using Zorpa::Document::FileFormat::ContainerNode;
using Zorpa::Document::FileFormat::PsdFileStruct;

namespace {

struct ChannelBytes
{
    int layer, id, width, height;
    std::vector<uint8_t> bytes; // empty: no channel
};

// Every channel of every layer record as read with the batch size.
std::vector<ChannelBytes> ReadChannels(QByteArray bytes, int64_t batchBytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    PsdFileStruct s(&buffer, 1);
    s.ChannelBatchBytes = batchBytes;
    s.ReadHeader();
    s.ReadColorModeData(26);
    s.ReadImageResources(s.ResourcesOffset, ContainerNode::Create());
    s.ReadLayerAndMaskInfo(s.LayerSectionOffset);
    std::vector<ChannelBytes> out;
    const int element = s.ChannelType == Zorpa::Document::FileFormat::kType16      ? 2
                        : s.ChannelType == Zorpa::Document::FileFormat::kTypeFloat ? 4
                                                                                   : 1;
    for (const auto& r : s.LayerRecords)
        for (const auto& c : r.channels) {
            ChannelBytes b{r.index, c.documentId, 0, 0, {}};
            if (c.channel) {
                b.width = c.channel->width();
                b.height = c.channel->height();
                b.bytes.resize(size_t(b.width) * b.height * element);
                Zorpa::DataStorage::getData(*c.channel, Zorpa::Detail::RectT<int>(0, 0, b.width, b.height),
                                            b.bytes.data(), unsigned(b.width * element));
            }
            out.push_back(std::move(b));
        }
    return out;
}

} // namespace

TEST(PsdLayerChannels, EveryCutIntoBatchesReadsTheSameChannels)
{
    const char* files[] = {
        "psd-tools/layer_mask_data.psd",          // masks, several layers
        "psd-tools/layer_mask_data.psb",          // PSB: 32-bit lengths, 4-byte RLE counts
        "psd-tools/colormodes/4x4_16bit_rgb.psd", // 16 bits
        "psd-tools/colormodes/4x4_32bit_rgb.psd", // 32 bits
        "psd-tools/colormodes/4x4_8bit_cmyk.psd", // inks complemented
        "psd-tools/mask-density-layermask.psd",   // user mask
        "psd-tools/mask-density-layervectormask.psd",
    };
    int decoded = 0;
    for (const char* name : files) {
        SCOPED_TRACE(name);
        QFile f(ZorpaTest::CorpusDir() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "corpus file missing";
        const QByteArray bytes = f.readAll();
        const std::vector<ChannelBytes> whole = ReadChannels(bytes, int64_t(1) << 40);
        for (int64_t batch : {int64_t(1), int64_t(64), int64_t(5000)}) {
            SCOPED_TRACE(batch);
            const std::vector<ChannelBytes> cut = ReadChannels(bytes, batch);
            ASSERT_EQ(cut.size(), whole.size());
            for (size_t i = 0; i < cut.size(); ++i) {
                EXPECT_EQ(cut[i].id, whole[i].id);
                EXPECT_EQ(cut[i].width, whole[i].width);
                EXPECT_EQ(cut[i].height, whole[i].height);
                EXPECT_TRUE(cut[i].bytes == whole[i].bytes) << "layer " << cut[i].layer << " channel " << cut[i].id;
            }
        }
        for (const ChannelBytes& c : whole)
            decoded += !c.bytes.empty();
    }
    EXPECT_GE(decoded, 30);
}
