// The signature in batch runs: every picture of the batch gets the same
// sign, on 8- and 16-bit files, and nothing outside the sign differs from
// the same batch run without it.
#include "common/TestPaths.h"

#include "editor/batch/BatchThread.h"
#include "editor/presets/PresetInfo.h"
#include "editor/presets/PresetStorage.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/support/DataUtils.h"
#include "fileformat/FileSaveOptions.h"
#include "core/SettingsMap.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs one preset twice over the same three pictures, without and with a signature, and compares
// the two output folders pixel by pixel. Comparing with an unsigned batch instead of the sources
// keeps the effect's own changes out of the result. The source folder, the effect and its data are
// shared by both runs, while each run builds its own thread and fills its own target folder.
QString Corpus(const char* rel) { return ZorpaTest::CorpusDir() + QLatin1Char('/') + QString::fromUtf8(rel); }

struct Batch
{
    // Has to come before src, whose initial value is a path inside this folder; members are
    // initialised in the order they are declared.
    QTemporaryDir root;
    QString src = root.filePath("src");
    DataUtils data;
    std::unique_ptr<filterBase> effect{CreateNamedFilter(FilterTypeByAnyName(QStringLiteral("Channel Mixer")))};

    // Runs the preset over the source folder into dst with the signature.
    bool Run(const QString& dst, const SignParams& sign, QString& error)
    {
        QDir().mkpath(dst);
        PresetStorage storage;
        RegisterPresetModes(storage);
        const PresetList& list = storage.presets(QStringLiteral("Channel Mixer"));
        int type = 0;
        Zorpa::VelmoriaBatchThread t;
        // Writes the preset's names and values straight into the thread's parameters. When that
        // fails, Run returns before the batch starts and leaves error as it was.
        if (!PresetFromInfo(list.value(list.indexOf(QStringLiteral("More Red"))), type, t.params.paramNames,
                            t.params.paramValues))
            return false;
        t.sourceDir = src;
        t.targetDir = dst;
        t.dataUtils = &data;
        t.filter = effect.get();
        t.signParams = sign;
        t.RunNow();
        error = t.errorText;
        return t.succeeded;
    }
};

// Gives the smallest rectangle around the differing pixels, and a null one for equal pictures.
// Both have to be of one size, which the caller asserts first.
QRect Differences(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(BatchSign, EveryPictureGetsTheSameSignAndNothingElseChanges)
{
    Zorpa::SettingsMap store;
    // The saves fall back on this store, so it is set before the first run and has to outlive
    // both.
    Zorpa::Document::FileFormat::FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    Batch batch;
    QDir().mkpath(batch.src);
    // Two 8-bit copies of one photo and a 16-bit picture of another size.
    ASSERT_TRUE(QFile::copy(Corpus("pillow/images/hopper.png"), batch.src + "/a.png"));
    ASSERT_TRUE(QFile::copy(Corpus("pillow/images/hopper.png"), batch.src + "/b.png"));
    ASSERT_TRUE(QFile::copy(Corpus("pngsuite/png/basn2c16.png"), batch.src + "/deep.png"));

    // A picture sign: a 10 x 6 opaque blue patch, bottom right.
    const QString sign = batch.root.filePath("sign.png");
    QImage patch(10, 6, QImage::Format_ARGB32);
    patch.fill(qRgba(0, 0, 255, 255));
    ASSERT_TRUE(patch.save(sign));
    SignParams params;
    params.enabled = true;
    params.useImage = true;
    params.imageFile = sign;

    QString error;
    ASSERT_TRUE(batch.Run(batch.root.filePath("plain"), SignParams(), error)) << error.toStdString();
    ASSERT_TRUE(batch.Run(batch.root.filePath("signed"), params, error)) << error.toStdString();
    for (const char* name : {"a.png", "b.png", "deep.png"}) {
        SCOPED_TRACE(name);
        const QImage plain(batch.root.filePath(QString("plain/") + name));
        const QImage signedImage(batch.root.filePath(QString("signed/") + name));
        ASSERT_FALSE(plain.isNull());
        ASSERT_EQ(plain.size(), signedImage.size());
        const int W = plain.width(), H = plain.height();
        // In a 32 x 32 picture the box must be x 22 to 31 and y 26 to 31. A difference anywhere
        // else would widen it.
        EXPECT_EQ(Differences(plain, signedImage), QRect(W - 10, H - 6, 10, 6));
        // The box gives only the outer bounds, so the pixels inside are checked one by one. The
        // mask drops alpha and leaves pure blue.
        for (int y = H - 6; y < H; ++y)
            for (int x = W - 10; x < W; ++x)
                ASSERT_EQ(signedImage.pixel(x, y) & 0xffffff, 0x0000ffu) << x << "," << y;
    }
    // The 16-bit file stays 16-bit.
    EXPECT_EQ(QImage(batch.root.filePath("signed/deep.png")).depth(),
              QImage(Corpus("pngsuite/png/basn2c16.png")).depth());
    Zorpa::Document::FileFormat::FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
}
