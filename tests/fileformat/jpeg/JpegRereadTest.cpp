// One reader decoding its stream more than once, as a load with a preview
// does (the whole picture, then again from the first byte at a reduced
// scale), on the pool's road and on the calling thread: every read must give
// djpeg's pixels at its scale.
#include "JpegTestSupport.h"

#include "fileformat/jpeg/JpegFileStruct.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using namespace JpegTest;

namespace {

// While one lives, pictures of more than `from` pixels take the pool's road.
class PoolFrom
{
public:
    explicit PoolFrom(int64_t from) : m_before(JpegFileStruct::PoolFromPixels())
    {
        JpegFileStruct::PoolFromPixels() = from;
    }
    ~PoolFrom() { JpegFileStruct::PoolFromPixels() = m_before; }
    PoolFrom(const PoolFrom&) = delete;
    PoolFrom& operator=(const PoolFrom&) = delete;

private:
    int64_t m_before;
};

} // namespace

// Gray (raw rows of blocks at scale 1), 4:2:0 and 4:4:4 (the raw colour
// road at scale 1), each read at 1, 1/2, 1/8 and 1 again by one reader, on
// the pool's road and on the calling thread; a cut file too, whose every
// read ends early.
TEST(JpegReread, EveryReadOfOneReaderEqualsDjpegAtItsScale)
{
    struct Coding
    {
        const char* name;
        uint32_t mask;
        QStringList args;
    };
    const Coding codings[] = {
        {"gray", 0x2, {"-grayscale"}},
        {"4:2:0", 0x1C, {"-sample", "2x2"}},
        {"4:4:4", 0x1C, {"-sample", "1x1", "-progressive"}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int width = 701, height = 459;
    for (const Coding& coding : codings) {
        const Image picture = NoisyPatternPixels(0x1C, width, height, 11);
        QByteArray ppm = QByteArray("P6\n") + QByteArray::number(width) + ' ' + QByteArray::number(height) + "\n255\n";
        ppm.append(reinterpret_cast<const char*>(picture.pixels.data()), int(picture.pixels.size()));
        const QString in = WriteFile(dir, "in.ppm", ppm);
        const ToolResult made = RunTool(QStringLiteral("cjpeg"), coding.args + QStringList{"-quality", "85", in});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        for (const bool cut : {false, true}) {
            if (cut && coding.args.contains(QStringLiteral("-progressive")))
                continue;
            const QByteArray bytes = cut ? made.out.left(made.out.size() * 3 / 5) : made.out;
            const QString path = WriteFile(dir, "in.jpg", bytes);
            for (const int64_t from : {int64_t(0), JpegFileStruct::kPoolFromPixels}) {
                const PoolFrom road(from);
                QByteArray data = bytes;
                QBuffer buffer(&data);
                ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
                JpegFileStruct s(&buffer, 0);
                ASSERT_EQ(s.SaveMarkers(true, true), 1);
                int read = 0;
                for (const int scale : {1, 2, 8, 1}) {
                    SCOPED_TRACE(std::string(coding.name) + (cut ? " cut" : " whole") +
                                 (from == 0 ? ", pool" : ", calling thread") + ", read " + std::to_string(read) +
                                 " at 1/" + std::to_string(scale));
                    if (read++ > 0) {
                        ASSERT_EQ(s.SaveMarkers(true, false), 1);
                    }
                    PixelPlane plane;
                    s.ReadScanlines(plane, scale, true, 1, nullptr);
                    const ToolResult peer =
                        RunTool(QStringLiteral("djpeg"), {"-scale", QStringLiteral("1/%1").arg(scale), "-pnm", path});
                    const Image want = ReadPnm(peer.out);
                    ASSERT_TRUE(want.valid()) << peer.err.toStdString();
                    EXPECT_EQ(MaxDifference(PlanePixels(plane, coding.mask), want), 0);
                    EXPECT_EQ(s.DataEndedEarly(), cut);
                }
            }
        }
    }
}
