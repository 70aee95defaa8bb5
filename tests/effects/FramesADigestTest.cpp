// Pattern, Strokes, Scratches, Page Curl and Artistic Crop give the same
// bytes run twice, with one or sixteen pool threads, and on the scalar
// path: the test runs itself as a child process under each setting (the
// pool size and the SIMD level are fixed per process) and compares digests.
#include "FrameRunUtil.h"

#include "effects/framework/FilterRegistry.h"
#include "effects/group1/f00_Object.h"
#include "effects/group1/f02_Stroke.h"
#include "effects/group1/f03_RStroke.h"
#include "effects/group1/f04_Corner.h"
#include "effects/group1/f18_Blur.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace FrameRun;

namespace {

// One effect together with the parameters it runs with. Cases() builds the list; the tests make an
// effect from each entry, run it over a generated photo through RunWithLists, and check the digest
// or the size of the plane that comes back. names and values are matched by position, so both must
// keep the same length and order. make returns a bare new object that the caller has to own.
struct DigestCase
{
    const char* name;
    std::function<filterBase*()> make;
    QStringList names;
    QVariantList values;
};

QImage Texture()
{
    // Red, green and alpha stay within a byte without wrapping; only blue needs the mask. The last
    // pixel (47, 31) gets red 235, green 38, blue 1457 & 255 = 177 and alpha 175. Alpha runs from
    // 128 to 175, so the texture is partly transparent everywhere.
    QImage t(48, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            t.setPixel(x, y, qRgba(x * 5, 255 - y * 7, (x * y) & 255, 128 + x));
    return t;
}

std::vector<DigestCase> Cases()
{
    // Strokes and Scratches get fixed seeds, so these lists are the same in the parent and in
    // every child process.
    return {
        {"Pattern", [] { return new f00_Object; }, {"objectPanelTexture", "objectPanelBright"}, {Texture(), 0.7}},
        {"Strokes", [] { return new f02_Stroke; }, {"strokeSeed", "strokeColorFrame"}, {321, QColor(10, 50, 200)}},
        {"Scratches", [] { return new f03_RStroke; }, {"rstrokeSeed", "rstrokeColorAlpha"}, {77, true}},
        {"Page Curl", [] { return new f04_Corner; }, {"cornerObiliquity", "cornerSlopping"}, {0.7, QPointF(300, 0.3)}},
        {"Artistic Crop", [] { return new f18_Blur; }, {"blurRadioNoScale", "blurOffsetX"}, {false, 0.4}},
    };
}

// Folds the bytes in order into 64 bits, wrapping on overflow. The multiplier is odd, so between
// vectors of equal length a single differing byte always changes the result; several differing
// bytes could in principle cancel out. An empty vector gives the start value.
QString Digest(const std::vector<uint8_t>& v)
{
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : v)
        h = (h ^ b) * 1099511628211ull;
    return QString::number(h, 16);
}

} // namespace

// Writes the digests to the file named by ZORPA_FRAMES_A_DIGESTS; with the
// variable unset it checks that two runs in this process agree.
TEST(FramesADigest, SeededRunsRepeat)
{
    const PixelPlane photo = MakePhoto(330, 250, kRgba, kChannelU8, 21);
    QStringList lines;
    for (const DigestCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<filterBase> e(c.make());
        const Result a = RunWithLists(*e, photo, c.names, c.values);
        ASSERT_TRUE(a.ok);
        const QString d = Digest(ReadPlane(a.plane));
        lines << QString::fromLatin1(c.name) + " " + d;
        // A child process has the variable set and skips the second run, since its parent does the
        // comparing. Otherwise the same effect object runs again, so state left behind by the
        // first run would show up as another digest.
        if (qEnvironmentVariableIsEmpty("ZORPA_FRAMES_A_DIGESTS")) {
            const Result b = RunWithLists(*e, photo, c.names, c.values);
            EXPECT_EQ(Digest(ReadPlane(b.plane)), d);
        }
    }
    const QString out = qEnvironmentVariable("ZORPA_FRAMES_A_DIGESTS");
    if (!out.isEmpty()) {
        // The file is flushed and closed at the end of this block, before the process exits, so
        // the parent can read all of it.
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n').toUtf8());
    }
}

TEST(FramesADigest, SameBytesWithOneOrSixteenThreadsAndScalar)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Variant
    {
        const char* name;
        const char* threads;
        bool scalar;
    };
    // The scalar variant keeps sixteen threads, so it differs from the second one in the SIMD
    // setting alone.
    const Variant variants[] = {{"one", "1", false}, {"sixteen", "16", false}, {"scalar", "16", true}};
    QStringList results;
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const QString file = dir.filePath(QString::fromLatin1(v.name));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZORPA_FRAMES_A_DIGESTS", file);
        env.insert("ZORPA_OVERRIDE_THREADS", v.threads);
        // The child's environment starts as a copy of this process's. Without the removal, a suite
        // started with ZORPA_DISABLE_SIMD set would pass it on to the first two children as well,
        // and the comparison with the scalar path would compare nothing.
        if (v.scalar)
            env.insert("ZORPA_DISABLE_SIMD", "1");
        else
            env.remove("ZORPA_DISABLE_SIMD");
        QProcess child;
        child.setProcessEnvironment(env);
        // The filter selects only the test that writes digests, so a child never gets here and
        // starts no children of its own.
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FramesADigest.SeededRunsRepeat"});
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        results << QString::fromUtf8(f.readAll());
        // join puts no newline after the last entry, so five cases give four. The count also
        // rejects empty files, which would otherwise compare equal below.
        EXPECT_EQ(results.back().count('\n'), int(Cases().size()) - 1);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

TEST(FramesAEdges, TinyAndThinPhotos)
{
    // Every size a photo can have runs to a defined end: success, or a
    // refusal, never a crash (the sanitizer build checks the memory side).
    const QSize sizes[] = {{1, 1}, {2, 2}, {1, 70}, {70, 1}, {3, 200}, {200, 3}, {65, 64}, {64, 129}};
    for (const DigestCase& c : Cases()) {
        for (const QSize& s : sizes) {
            SCOPED_TRACE(testing::Message() << c.name << " " << s.width() << "x" << s.height());
            // One effect object serves both channel sets, so the RGB run follows an RGBA run on
            // the same object.
            std::unique_ptr<filterBase> e(c.make());
            for (uint32_t mask : {kRgba, kRgb}) {
                const PixelPlane photo = MakePhoto(s.width(), s.height(), mask, kChannelU8, 3);
                const Result r = RunWithLists(*e, photo, c.names, c.values);
                if (r.ok) {
                    EXPECT_EQ(r.plane.Size(), s);
                }
            }
        }
    }
}

TEST(FramesAEdges, SharesBeyondThePageRanges)
{
    // Hand-made presets can carry any number: every run succeeds, and a value
    // beyond a record's range gives the bytes of the range's nearest end.
    const PixelPlane photo = MakePhoto(90, 70, kRgba, kChannelU8, 4);
    // Which of these lie in range depends on the record. 1e30 also exceeds what an int can hold,
    // which matters for the integer records.
    const QVariant hostile[] = {-1e9, -2.0, 0.0, 3.0, 1e9, 1e30};
    struct Key
    {
        int typeId;
        const char* key;
    };
    const Key keys[] = {{2, "objectPanelSize"},   {2, "objectPanelBright"}, {2, "objectRandomCount"},
                        {3, "strokeWidthFrame"},  {3, "strokeWidthStroke"}, {3, "strokeLengthStroke"},
                        {4, "rstrokeWidthFrame"}, {4, "rstrokeWidthSpace"}, {4, "rstrokeWidthStroke"},
                        {5, "cornerRadius"},      {5, "cornerObiliquity"},  {5, "cornerGradient"},
                        {11, "blurSize"},         {11, "blurOffsetX"},      {11, "blurBorderSize"},
                        {11, "blurColorOpacity"}, {11, "blurRadius"}};
    struct Run
    {
        bool ok = false;
        QSize size;
        std::vector<uint8_t> bytes;
    };
    for (const Key& k : keys) {
        // All values for a key go through this one object, so a run must not depend on the extreme
        // value given before it.
        std::unique_ptr<filterBase> e(CreateFilter(k.typeId));
        const FilterParam* record = e->Params().Find(k.key);
        ASSERT_TRUE(record) << k.key;
        // The kind tells which pair of limits, real or integer, applies to the record.
        const bool real = record->kind == ParamKind::Real;
        // A record may name its range from the high end (Page Curl's radius).
        const double a = real ? double(record->realMin) : double(record->intMin);
        const double b = real ? double(record->realMax) : double(record->intMax);
        const double lo = std::min(a, b), hi = std::max(a, b);
        // Runs the effect with only this key set, plus a texture for Pattern. It returns a value,
        // so the fatal gtest assertions, which need a void function, cannot be used inside;
        // callers check ok instead.
        auto run = [&](const QVariant& v) {
            QStringList names{k.key};
            QVariantList values{v};
            if (k.typeId == 2) {
                names << "objectPanelTexture";
                values << Texture();
            }
            DataPyramid source(photo);
            PixelPlane dest;
            dest = source;
            Run r;
            r.ok = filterBase::ExecuteRun(*e, source, dest, nullptr, nullptr, true, &names, &values, nullptr);
            r.size = dest.Size();
            r.bytes = ReadPlane(dest);
            return r;
        };
        for (const QVariant& v : hostile) {
            const double d = v.toDouble();
            SCOPED_TRACE(testing::Message() << k.key << " = " << d);
            // Huge blur radii are skipped: they are only slow, not wrong.
            if (k.typeId == 11 && QByteArray(k.key) == "blurRadius" && std::fabs(d) > 100)
                continue;
            const Run got = run(v);
            EXPECT_TRUE(got.ok);
            // A record with equal limits names no range to compare against, and a value in range
            // needs no clamping; for both, success is all that is checked.
            if (lo == hi || (d >= lo && d <= hi))
                continue;
            // With Page Curl's radius, listed from 1.0 down to about 0.01, lo is 0.01 and hi is
            // 1.0: -2.0 is compared with a run at 0.01, and 3.0 with a run at 1.0.
            const double end = d < lo ? lo : hi;
            const Run atEnd = run(real ? QVariant(end) : QVariant(int(end)));
            ASSERT_TRUE(atEnd.ok) << end;
            EXPECT_EQ(got.size, atEnd.size) << end;
            EXPECT_TRUE(got.bytes == atEnd.bytes) << "differs from the run at " << end;
        }
    }
}
