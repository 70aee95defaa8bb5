// Gray pictures decoded in stripes at once (fileformat/jpeg/JpegStripes.h):
// the cut of a picture into stripes, decodes against djpeg for every stripe
// count and picture height around tile rows and rows of blocks, damaged
// streams against the serial road (status, messages, pixels, the cut seen),
// the progress of both, and a cancel while the stripes run.
#include "JpegTestSupport.h"

#include "datastorage/Progress.h"
#include "fileformat/FfLog.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/jpeg/JpegStripes.h"

#include <QBuffer>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::PixelPlane;
using namespace JpegTest;

namespace {

QByteArray Cjpeg(const Image& picture, const QStringList& args)
{
    const ToolResult made = RunTool(QStringLiteral("cjpeg"), args + QStringList{"-grayscale"}, Ppm(picture));
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    return made.out;
}

// Counts the rows stepped, sees whether the published fraction ever fell,
// and cancels at a given count.
class CountingProgress final : public Zorpa::DataStorage::ProgressData
{
public:
    explicit CountingProgress(int cancelAt = 0) : m_cancelAt(cancelAt) {}
    void Step() override { StepBy(1); }
    void StepBy(int n) override
    {
        const int now = m_steps.fetch_add(n) + n;
        ProgressData::StepBy(n);
        const double fraction = Fraction();
        if (fraction < m_highest)
            m_fell = true;
        m_highest = std::max(m_highest, fraction);
        if (m_cancelAt > 0 && now >= m_cancelAt)
            SetCanceled();
    }
    int Steps() const { return m_steps.load(); }
    bool Fell() const { return m_fell; }

private:
    int m_cancelAt;
    std::atomic<int> m_steps{0};
    double m_highest = 0.0;
    bool m_fell = false;
};

// libjpeg's messages as the reader logs them, while one lives.
class LibjpegMessages
{
public:
    LibjpegMessages()
    {
        s_self = this;
        QLoggingCategory::setFilterRules(QStringLiteral("lib.ff.debug=true"));
        m_before = qInstallMessageHandler(&Handler);
    }
    ~LibjpegMessages()
    {
        qInstallMessageHandler(m_before);
        QLoggingCategory::setFilterRules(QString());
        s_self = nullptr;
    }
    LibjpegMessages(const LibjpegMessages&) = delete;
    LibjpegMessages& operator=(const LibjpegMessages&) = delete;

    QStringList Take()
    {
        QMutexLocker lock(&m_mutex);
        QStringList out = m_messages;
        m_messages.clear();
        return out;
    }

private:
    static void Handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (s_self && text.contains(QLatin1String("libjpeg:"))) {
            QMutexLocker lock(&s_self->m_mutex);
            s_self->m_messages << text;
        }
    }
    static inline LibjpegMessages* s_self = nullptr;
    QtMessageHandler m_before = nullptr;
    QMutex m_mutex;
    QStringList m_messages;
};

// What a whole load gives, as the manager asks for it.
struct Loaded
{
    bool ok = false;
    QString error;
    bool incomplete = false;
    Image pixels;
    int steps = 0;
    bool progressFell = false;
    QStringList messages;
};

Loaded LoadWith(const QString& path, LibjpegMessages& log, int cancelAt = 0)
{
    Loaded out;
    FileFormatJpeg format;
    QFile file(path);
    PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    CountingProgress progress(cancelAt);
    out.ok = format.LoadPlane(&file, plane, profile, meta, nullptr, &progress);
    out.error = out.ok ? QString() : format.GetLastError();
    out.messages = log.Take();
    out.steps = progress.Steps();
    out.progressFell = progress.Fell();
    if (out.ok) {
        out.pixels = PlanePixels(plane, 0x2);
        const auto& hints = meta->GetSection("/TMP/FileHints");
        out.incomplete = hints && hints->GetValue(kIncompleteDataKey).toBool();
    }
    return out;
}

} // namespace

// The cut of a picture: stripes start on tile rows, grow shorter down the
// picture and, without moves, sit where n stripes of equal time end (the
// closed form h (1 - r^k) / (1 - r^n), r the rest's share of a row, rounded
// to tile rows); a stripe is added only while it pays enough, moves on the
// pool's stripes shorten them, and short pictures get fewer stripes.
TEST(JpegStripeStarts, CutsEndTogetherOnTileRows)
{
    struct Case
    {
        int height;
        int stripes;
        JpegStripeCosts costs;
        double gain;
        size_t expected; // stripes given
    };
    const Case cases[] = {
        {4000, 2, {1.0, 1.0, 0.0}, 0.0, 2},
        {4000, 3, {1.0, 1.0, 0.0}, 0.0, 3},
        {4000, 4, {0.64, 0.36, 0.0}, 0.0, 4},
        {4000, 6, {0.5, 1.5, 0.0}, 0.0, 6},
        {3999, 5, {2.0, 1.0, 0.0}, 0.0, 5},
        {705, 4, {1.0, 1.0, 0.0}, 0.0, 4},
        // Equal shares: the third stripe takes 0.095 of the serial time off,
        // the fourth 0.038.
        {4000, 6, {1.0, 1.0, 0.0}, kStripeGain, 3},
        // Entropy-heavy: the third takes off 0.063.
        {4000, 6, {0.64, 0.36, 0.0}, kStripeGain, 2},
        // Too few tile rows.
        {64, 4, {1.0, 1.0, 0.0}, 0.0, 1},
        {65, 4, {1.0, 1.0, 0.0}, 0.0, 2},
        {129, 4, {1.0, 1.0, 0.0}, 0.0, 3},
        {1, 3, {1.0, 1.0, 0.0}, 0.0, 1},
        {4000, 1, {1.0, 1.0, 0.0}, 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " rows, " + std::to_string(c.stripes) + " stripes, entropy " +
                     std::to_string(c.costs.entropy) + " rest " + std::to_string(c.costs.rest));
        const std::vector<int> starts = JpegStripeStarts(c.height, c.stripes, c.costs, c.gain);
        ASSERT_EQ(starts.size(), c.expected);
        ASSERT_EQ(starts[0], 0);
        for (size_t k = 1; k < starts.size(); ++k) {
            EXPECT_EQ(starts[k] % 64, 0);
            EXPECT_GT(starts[k], starts[k - 1]);
            EXPECT_LT(starts[k], c.height);
            // Later stripes are no taller than earlier ones.
            const int below = (k + 1 < starts.size() ? starts[k + 1] : c.height) - starts[k];
            EXPECT_LE(below, starts[k] - starts[k - 1] + 64);
        }
        if (c.expected == size_t(c.stripes) && c.height >= 1000) {
            const double r = c.costs.rest / (c.costs.entropy + c.costs.rest);
            const int n = c.stripes;
            for (int k = 1; k < n; ++k) {
                const double end = c.height * (1.0 - std::pow(r, k)) / (1.0 - std::pow(r, n));
                EXPECT_EQ(starts[size_t(k)], int(std::lround(end / 64)) * 64) << "stripe " << k;
            }
        }
    }
    // Moves on the pool's stripes make them shorter than the last one's.
    const std::vector<int> still = JpegStripeStarts(4000, 3, {1.0, 1.0, 0.0}, 0.0);
    const std::vector<int> moving = JpegStripeStarts(4000, 3, {1.0, 1.0, 0.5}, 0.0);
    ASSERT_EQ(still.size(), 3u);
    ASSERT_EQ(moving.size(), 3u);
    EXPECT_LT(moving[1], still[1]);
    EXPECT_LT(moving[2], still[2]);
    // Data-heavy pictures spend more of a row in entropy decoding.
    const JpegStripeCosts smooth = JpegStripeCostsFor(27);
    const JpegStripeCosts grainy = JpegStripeCostsFor(358);
    EXPECT_GT(grainy.entropy / (grainy.entropy + grainy.rest), smooth.entropy / (smooth.entropy + smooth.rest));
}

// Every stripe count on pictures whose heights end on, just past and just
// before tile rows and rows of blocks, narrow and odd widths, plain coding,
// a restart interval every row and optimised tables with restarts every few
// blocks, read from a buffer and from a file: each decode is djpeg's, and
// went through the stripes (no retry).
TEST(JpegStripedDecode, EveryCutEqualsDjpeg)
{
    struct Size
    {
        int width, height;
    };
    const Size sizes[] = {{333, 640},  {333, 641}, {200, 647}, {200, 648},
                          {1001, 703}, {7, 704},   {64, 705},  {129, 1289}};
    const QStringList encodings[] = {
        {"-quality", "90"},
        {"-quality", "60", "-restart", "1"},
        {"-quality", "85", "-optimize", "-restart", "3B"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int seed = 11;
    for (const Size& size : sizes) {
        const Image picture = NoisyPatternPixels(0x2, size.width, size.height, seed++);
        for (const QStringList& args : encodings) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + " " +
                         args.join(' ').toStdString());
            QByteArray bytes = Cjpeg(picture, args);
            const QString path = WriteFile(dir, "in.jpg", bytes);
            const Image peer = Djpeg(path);
            ASSERT_EQ(peer.channels, 1);
            for (const int stripes : {2, 3, 4, 6}) {
                for (const bool fromFile : {false, true}) {
                    SCOPED_TRACE(std::to_string(stripes) +
                                 (fromFile ? " stripes, from a file" : " stripes, from a buffer"));
                    const DecodeRoad road(0, stripes);
                    const int64_t reads = JpegFileStruct::StripedReads();
                    const int64_t retries = JpegFileStruct::StripedRetries();
                    QFile file(path);
                    QBuffer buffer(&bytes);
                    QIODevice* device = fromFile ? static_cast<QIODevice*>(&file) : &buffer;
                    ASSERT_TRUE(device->open(QIODevice::ReadOnly));
                    JpegFileStruct s(device, 0);
                    ASSERT_EQ(s.SaveMarkers(true, true), 1);
                    PixelPlane plane;
                    s.ReadScanlines(plane, 1, true, 1, nullptr);
                    EXPECT_EQ(MaxDifference(PlanePixels(plane, 0x2), peer), 0);
                    EXPECT_FALSE(s.DataEndedEarly());
                    EXPECT_EQ(JpegFileStruct::StripedReads(), reads + 1);
                    EXPECT_EQ(JpegFileStruct::StripedRetries(), retries);
                }
            }
        }
    }
}

// Damaged streams (cut in the scan at several places, bytes of the scan
// overwritten or one bit flipped near the top, the middle and the end, a
// broken frame header) end as on the serial road: the same status and
// error, the same libjpeg messages in the log, the same pixels and the cut
// seen as one; the progress counts every row once on both. Streams whose
// damage gives no message decode in stripes (still the serial road's
// pixels); those that give one are decoded again.
TEST(JpegStripedDecode, DamagedStreamsEndAsOnTheSerialRoad)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Image picture = NoisyPatternPixels(0x2, 515, 1290, 21);
    struct Damage
    {
        const char* name;
        double at; // share of the scan's data
        int kind;  // 0 cut there, 1 20 bytes overwritten, 2 one bit flipped, 3 frame header
    };
    const Damage damages[] = {
        {"whole", 0.0, -1},
        {"cut at 5 %", 0.05, 0},
        {"cut at 50 %", 0.5, 0},
        {"cut at 97 %", 0.97, 0},
        {"overwritten at 3 %", 0.03, 1},
        {"overwritten at 50 %", 0.5, 1},
        {"overwritten at 96 %", 0.96, 1},
        {"bit at 20 %", 0.2, 2},
        {"bit at 60 %", 0.6, 2},
        {"bit at 90 %", 0.9, 2},
        {"frame header", 0.0, 3},
    };
    LibjpegMessages log;
    int striped = 0;
    int retried = 0;
    for (const QStringList& args : {QStringList{"-quality", "90"}, QStringList{"-quality", "80", "-restart", "2"}}) {
        const QByteArray whole = Cjpeg(picture, args);
        const int scan = whole.indexOf("\xFF\xDA");
        ASSERT_GT(scan, 0);
        const int data = whole.size() - scan;
        for (const Damage& damage : damages) {
            SCOPED_TRACE(args.join(' ').toStdString() + ", " + damage.name);
            QByteArray bytes = whole;
            const int at = scan + int(data * damage.at);
            if (damage.kind == 0)
                bytes = whole.left(at);
            for (int i = 0; damage.kind == 1 && i < 20; ++i)
                bytes[at + i] = char((uint8_t(bytes[at + i]) * 7 + 13 + i) & 0xFF);
            if (damage.kind == 2)
                bytes[at] = char(bytes[at] ^ 0x10);
            if (damage.kind == 3) {
                const int sof = whole.indexOf("\xFF\xC0");
                ASSERT_GT(sof, 0);
                bytes[sof + 5] = 0; // height 0: libjpeg refuses the frame
                bytes[sof + 6] = 0;
            }
            const QString path = WriteFile(dir, "damaged.jpg", bytes);
            Loaded serial;
            {
                const DecodeRoad road(0);
                serial = LoadWith(path, log);
            }
            const int64_t reads = JpegFileStruct::StripedReads();
            const int64_t retries = JpegFileStruct::StripedRetries();
            Loaded stripes;
            {
                const DecodeRoad road(0, 4);
                stripes = LoadWith(path, log);
            }
            striped += int(JpegFileStruct::StripedReads() - reads);
            retried += int(JpegFileStruct::StripedRetries() - retries);
            EXPECT_EQ(stripes.ok, serial.ok);
            EXPECT_EQ(stripes.error.toStdString(), serial.error.toStdString());
            EXPECT_EQ(stripes.messages.join('\n').toStdString(), serial.messages.join('\n').toStdString());
            EXPECT_EQ(stripes.incomplete, serial.incomplete);
            EXPECT_EQ(stripes.incomplete, damage.kind == 0);
            EXPECT_EQ(stripes.steps, serial.steps);
            EXPECT_FALSE(stripes.progressFell);
            if (serial.ok) {
                EXPECT_EQ(MaxDifference(stripes.pixels, serial.pixels), 0);
                EXPECT_EQ(serial.steps, picture.height);
            }
            if (damage.kind == -1) {
                EXPECT_TRUE(serial.messages.isEmpty());
                EXPECT_EQ(MaxDifference(stripes.pixels, Djpeg(path)), 0);
            }
        }
    }
    // Both ways were taken (cuts always give a message; whole streams none).
    EXPECT_GE(striped, 2);
    EXPECT_GE(retried, 6);
}

// A cancel while the stripes decode: the load fails with the cancel's text,
// no stripe is running any more when it returns, and a load after it
// decodes whole.
TEST(JpegStripedDecode, ACancelStopsEveryStripe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Image picture = NoisyPatternPixels(0x2, 1500, 2600, 31);
    const QString path = WriteFile(dir, "big.jpg", Cjpeg(picture, {"-quality", "92"}));
    LibjpegMessages log;
    const DecodeRoad road(0, 4);
    for (const int cancelAt : {1, 64, 700, 2000}) {
        SCOPED_TRACE("cancelled at row " + std::to_string(cancelAt));
        const Loaded cut = LoadWith(path, log, cancelAt);
        EXPECT_FALSE(cut.ok);
        EXPECT_EQ(cut.error.toStdString(), TextCanceledByUser().toStdString());
        EXPECT_EQ(JpegStripesRunning(), 0);
        EXPECT_LT(cut.steps, picture.height);
    }
    const int64_t reads = JpegFileStruct::StripedReads();
    const Loaded after = LoadWith(path, log);
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(JpegFileStruct::StripedReads(), reads + 1);
    EXPECT_EQ(after.steps, picture.height);
    EXPECT_EQ(MaxDifference(after.pixels, Djpeg(path)), 0);
}
