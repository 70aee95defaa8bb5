// Several threads reading one ZipData at once: bytes, images, dates and
// thumbnails must come back whole and equal to a single-threaded read. Run
// under ThreadSanitizer as well (ZORPA_TSAN) to catch unguarded state.
#include "fileformat/zip/ZipData.h"
#include "fileformat/zip/ZipModelTree.h"
#include "zip/ZipTestUtil.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Zorpa;
using ZipTest::Entry;

TEST(ZipThreads, ConcurrentReadsOfOneArchiveAgree)
{
    QTemporaryDir dir;
    std::vector<Entry> entries;
    for (int i = 0; i < 12; ++i) {
        QImage img(20 + i, 10 + i, QImage::Format_RGB32);
        img.fill(qRgb(i * 20, 255 - i * 20, 7 * i));
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        Entry e{QByteArray("set") + QByteArray::number(i % 3) + "/img" + QByteArray::number(i) + ".png", png,
                i % 2 == 0};
        e.date[4] = i;
        entries.push_back(e);
        entries.push_back(
            {QByteArray("raw") + QByteArray::number(i) + ".bin", QByteArray(5000 + i * 997, char('A' + i)), true});
    }
    const QString path = dir.filePath("t.zip");
    ZipTest::MakeZip(path, entries);

    ZipModelTree holder;
    ZipData zip;
    ASSERT_TRUE(zip.Open(path));
    zip.SetThumbnailSize(16);
    for (const Entry& e : entries)
        ASSERT_GE(zip.FindEntry(QString::fromUtf8(e.name)), 0);

    std::atomic<int> failures{0};
    std::atomic<int> reads{0};
    auto worker = [&](int seed) {
        for (int k = 0; k < 150; ++k) {
            const Entry& e = entries[size_t((seed * 7 + k * 13) % int(entries.size()))];
            const int pos = zip.FindEntry(QString::fromUtf8(e.name));
            if (zip.DataByIndex(pos, RawDataRole).toByteArray() != e.data)
                ++failures;
            const QDateTime when = zip.DataByIndex(pos, DateTimeRole).toDateTime();
            if (when.time().minute() != e.date[4])
                ++failures;
            if (e.name.endsWith(".png")) {
                const QImage img = zip.DataByIndex(pos, ImageRole).value<QImage>();
                if (img.isNull() || img.pixel(0, 0) != QImage::fromData(e.data).pixel(0, 0))
                    ++failures;
                const QPixmap pm = zip.DataByIndex(pos, Qt::DecorationRole).value<QPixmap>();
                if (pm.isNull() || std::max(pm.width(), pm.height()) > 24)
                    ++failures;
            }
            ++reads;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(worker, t);
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(reads.load(), 8 * 150);
}
