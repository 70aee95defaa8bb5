// Replays the fuzz seeds and deterministic mutations of them and of the
// sample profiles (truncations, byte flips, large counts) through the fuzz
// entry point: nothing may crash, hang, read out of bounds (under the
// sanitizer build) or allocate without bound.
#include "CmmTestUtil.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
void Feed(const QByteArray& d)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(d.constData()), size_t(d.size()));
}

// Truncations at several points and flipped or maximised bytes at spread
// positions; the tag-count, offset and size fields of the directory and the
// count fields near the start of tags are hit by the dense early positions.
void Mutate(const QByteArray& d, int denseStep)
{
    for (int cut : {1, 8, 20, 64, 127, 128, 131, 140, 200, 300, 1000})
        if (cut < d.size())
            Feed(d.left(cut));
    Feed(d.left(d.size() - 1));
    for (int pos = 0; pos < d.size(); pos += (pos < 400 ? denseStep : 997)) {
        for (char v : {char(0xFF), char(0x00), char(0x80)}) {
            QByteArray m = d;
            m[pos] = v;
            Feed(m);
        }
    }
}
} // namespace

TEST(CmmFuzzReplay, SeedsAndTheirMutations)
{
    const QDir dir(ZorpaTest::CmmSourceDir() + "/tests/cmm/fuzz/seeds");
    const QStringList seeds = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(seeds.size(), 40);
    for (const QString& s : seeds) {
        const QByteArray d = ZorpaTest::ReadAll(dir.filePath(s));
        ASSERT_FALSE(d.isEmpty()) << s.toStdString();
        Feed(d);
        Mutate(d, 3);
    }
}

TEST(CmmFuzzReplay, MutatedSampleProfiles)
{
    int n = 0;
    for (const QString& path : ZorpaTest::ProfileFiles()) {
        const QByteArray d = ZorpaTest::ReadAll(path);
        if (d.size() > 70000)
            continue; // the large CMYK tables add minutes, not coverage
        Feed(d);
        Mutate(d, 13);
        ++n;
    }
    EXPECT_GT(n, 40);
}
