// Batch processing: naming, ordering, the remaining-time text, and whole runs
// over sample images whose outputs the peer decoders must accept and whose
// PNG results must equal the probe tool's run of the same effect.
#include "common/TestPaths.h"

#include "core/SettingsMap.h"
#include "editor/batch/BatchThread.h"
#include "editor/presets/PresetInfo.h"
#include "editor/presets/PresetStorage.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/support/DataUtils.h"
#include "fileformat/FileSaveOptions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using Zorpa::VelmoriaBatchThread;

namespace {

// Checks the naming helpers against tables, then runs whole batches on copies of sample pictures
// in temporary folders and judges them by the files left there. BatchFixture owns the folders, the
// filters and the effect data, and its Setup points a thread at them, so the fixture must outlive
// the run. Tests change the thread's fields after Setup, which would overwrite them. RunNow
// returns with the batch done, while start() needs a wait() before the results are read. Runs that
// save keep a SettingsFallback in scope.
QString Corpus(const char* rel) { return ZorpaTest::CorpusDir() + QLatin1Char('/') + QString::fromUtf8(rel); }

// Creates the folders above the target first, which names such as "sub/grey8.png" need.
// QFile::copy does not overwrite, so a name used twice gives false.
bool Copy(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to);
}

// An unreadable file gives an empty array, which differs from any real hash, so a source that
// vanished during a run fails the comparison.
QByteArray Hash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// Lists files with paths relative to dir, sorted because the iterator promises no order. Hidden
// files are included, so leftovers of a save would show up; folders are not listed, which the
// failing-save test relies on.
QStringList FilesBelow(const QString& dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Runs a peer tool; returns its exit code (-1 when it is missing).
int RunTool(const QString& tool, const QStringList& args, QByteArray* out = nullptr)
{
    const QString exe = ZorpaTest::FindTool(tool);
    if (exe.isEmpty())
        return -1;
    QProcess p;
    p.start(exe, args);
    // Gives -2 after a minute, and also when the program could not be started. Callers skip their
    // check for -1 alone, so -2 counts as a failure.
    if (!p.waitForFinished(60000))
        return -2;
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitCode();
}

// Gives the save options a store for one scope. The destructor sets null and does not bring back
// an earlier store, so two of these must not overlap.
class SettingsFallback
{
public:
    SettingsFallback() { Zorpa::Document::FileFormat::FileSaveOptionsBase::SetFallbackSettingsStore(&store); }
    ~SettingsFallback() { Zorpa::Document::FileFormat::FileSaveOptionsBase::SetFallbackSettingsStore(nullptr); }
    Zorpa::SettingsMap store;
};

// The preset of the built-in store as parameter lists.
bool PresetParams(const QString& mode, const QString& name, EffectPreset& out)
{
    PresetStorage storage;
    RegisterPresetModes(storage);
    const PresetList& list = storage.presets(mode);
    const int i = list.indexOf(name);
    int type = 0;
    // An unknown preset name gives false before out is touched. The effect type is read because
    // the call asks for it and is then dropped.
    return i >= 0 && PresetFromInfo(list.value(i), type, out.paramNames, out.paramValues);
}

// Holds what a batch thread points to but does not own: data, effect and classic are handed over
// as plain pointers. Declare it before the thread, so that it is destroyed after it.
struct BatchFixture
{
    // First member on purpose: src and dst are paths inside it and are initialised after it.
    QTemporaryDir root;
    QString src;
    QString dst;
    DataUtils data;
    std::unique_ptr<filterBase> effect;
    std::unique_ptr<filterBase> classic{CreateNamedFilter(1)};

    explicit BatchFixture(const QString& effectName)
        : src(root.filePath("src")), dst(root.filePath("dst")),
          effect(CreateNamedFilter(FilterTypeByAnyName(effectName)))
    {
        QDir().mkpath(src);
        QDir().mkpath(dst);
    }
    void Setup(VelmoriaBatchThread& t, const EffectPreset& params)
    {
        // The paths are read at the time of the call, so a test that moves fx.dst has to do so
        // before Setup.
        t.sourceDir = src;
        t.targetDir = dst;
        t.dataUtils = &data;
        t.filter = effect.get();
        t.params = params;
        QStringList n;
        QVariantList v;
        // The effect works out from the first pass's parameters whether a second pass is needed,
        // and fills n and v for it. The classic filter is handed over either way.
        t.secondPass = effect->PrepareSecondPass(true, &params.paramNames, &params.paramValues, n, v);
        t.secondParams.paramNames = n;
        t.secondParams.paramValues = v;
        t.secondFilter = classic.get();
    }
};

} // namespace

// Letters become capitals, and a run of digits is padded to nine places and closed with a 0:
// "img9" gives "IMG" and 000000009, then 0. A single hyphen before digits is dropped and turns the
// closing digit into 1, as in "a-7b". Ten digits are kept whole, and an underscore at the start
// becomes a space.
TEST(BatchNaming, SortKeysOrderFilesLikeTheListSays)
{
    const struct
    {
        const char* name;
        const char* key;
    } keys[] = {
        {"IMG_12.jpg", "IMG_0000000120.JPG"},
        {"a-7b", "A0000000071B"},
        {"img9.png", "IMG0000000090.PNG"},
        {"_x", " X"},
        {"a--b", "A--B"},
        {"1234567890x", "12345678900X"},
        {"", ""},
    };
    for (const auto& k : keys)
        EXPECT_EQ(BatchSortKey(QString::fromUtf8(k.name)), QString::fromUtf8(k.key)) << k.name;
    // The padding puts 9 before 10, where plain text order would not. "IMG_2.png" comes last
    // because its underscore sorts after the digits of the other two.
    QStringList files{"img10.png", "IMG_2.png", "img9.png"};
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return BatchSortKey(a).compare(BatchSortKey(b), Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(files, QStringList({"img9.png", "img10.png", "IMG_2.png"}));
}

TEST(BatchNaming, RemainingTimeAndTemplates)
{
    const struct
    {
        // Below an hour the text has minutes and seconds: 330000 ms is 330 s, so 5 min 30 sec.
        // From an hour on the seconds go and the minutes are rounded: 5430 s is 1 hour and 30.5
        // minutes, shown as 31. From a day on the minutes go too.
        double ms;
        const char* text;
    } times[] = {
        {330000, "Time remain: 5 min 30 sec"},
        {4400, "Time remain: 4 sec"},
        {59499, "Time remain: 59 sec"},
        {7200000, "Time remain: 2 hour(s) 0 min"},
        {5430000, "Time remain: 1 hour(s) 31 min"},
        {90000000, "Time remain: 1 day(s) 1 hour(s)"},
    };
    for (const auto& t : times)
        EXPECT_EQ(Zorpa::BatchThread::RemainingTimeText(t.ms), QString::fromUtf8(t.text)) << t.ms;

    VelmoriaBatchThread t;
    // With no template set the source's name is kept and the number is not used.
    EXPECT_EQ(t.TargetBaseName("photo", 3), "photo");
    t.nameTemplate = "x_[#]";
    // The number is padded to four digits, so 3 gives 0003.
    EXPECT_EQ(t.TargetBaseName("photo", 3), "x_0003");
    t.nameTemplate = "[N]-[N]_[#][n]";
    // Every "[N]" is replaced, not just the first. 12345 is longer than four digits and is not
    // cut, and the lower-case "[n]" is no token and stays as text.
    EXPECT_EQ(t.TargetBaseName("p", 12345), "p-p_12345[n]");
    // The index is the save code: 3 is jpeg and 4 is png, as the runs below use them. Code 0, the
    // original format, has no extension of its own, and neither has 8, one past the last format.
    const char* ext[] = {"", "zorpa", "tiff", "jpeg", "png", "bmp", "psd", "webp", ""};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(SaveModeExtension(i), QString::fromUtf8(ext[i]));
}

// The threads get no filter and no effect data, so each of these errors has to come before a
// picture is touched. In the third row the source holds no pictures either, yet the target is
// reported: the folders are checked before the files are listed. The thread does not create a
// missing target, although the dialog's Start does.
TEST(BatchRun, FolderErrorsEndTheBatchWithTheirTexts)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("empty"));
    const struct
    {
        QString src, dst;
        const char* text;
    } cases[] = {
        {"", dir.path(), "Invalid source folder name"},
        {dir.filePath("none"), dir.path(), "Invalid source folder name"},
        {dir.path(), dir.filePath("none"), "Invalid target folder name"},
        {dir.filePath("empty"), dir.path(), "There are no files of supported types"},
    };
    for (const auto& c : cases) {
        VelmoriaBatchThread t;
        t.sourceDir = c.src;
        t.targetDir = c.dst;
        t.RunNow();
        EXPECT_FALSE(t.succeeded);
        EXPECT_EQ(t.errorText, QString::fromUtf8(c.text));
    }
}

TEST(BatchRun, CorpusImagesThroughChannelMixerAreAcceptedByPeerDecoders)
{
    // Has to stay alive until the thread has ended, because the saves of the run use its store.
    SettingsFallback settings;
    BatchFixture fx("Channel Mixer");
    const struct
    {
        const char* from;
        const char* to;
    } files[] = {
        {"pillow/images/hopper.jpg", "photo.jpg"},    {"pillow/images/hopper_gray.jpg", "grey.jpg"},
        {"pngsuite/png/basn2c16.png", "deep16.png"},  {"pngsuite/png/basn6a08.png", "rgba.png"},
        {"pillow/images/hopper.bmp", "hopper.bmp"},   {"pillow/images/tga/common/200x32_rgba_bl_raw.tga", "strip.tga"},
        {"pillow/images/flower.webp", "flower.webp"}, {"pngsuite/png/basn0g08.png", "sub/grey8.png"},
    };
    for (const auto& f : files)
        ASSERT_TRUE(Copy(Corpus(f.from), fx.src + "/" + f.to)) << f.from;
    EffectPreset preset;
    ASSERT_TRUE(PresetParams("Channel Mixer", "More Red", preset));

    VelmoriaBatchThread t;
    fx.Setup(t, preset);
    // Needed for sub/grey8.png, whose result is expected in the same subfolder of the target.
    t.recursive = true;
    QStringList labels;
    // Without a receiver object the lambda runs in the thread that sends the signal, here the
    // batch thread. The list may therefore be read only after wait() below.
    QObject::connect(&t, &Zorpa::BatchThread::setLabelText, [&](int n, const QString& s) {
        if (n == 1)
            labels << s;
    });
    t.start();
    ASSERT_TRUE(t.wait(120000));
    ASSERT_TRUE(t.succeeded) << t.errorText.toStdString();
    // The count runs over the subfolder as well: seven files at the top and one in sub.
    EXPECT_TRUE(labels.contains("Processing 8 of 8"));

    // Every file keeps its own format (each of them can be saved).
    const QStringList expected{"deep16.png", "flower.webp", "grey.jpg",  "hopper.bmp",
                               "photo.jpg",  "rgba.png",    "strip.tga", "sub/grey8.png"};
    EXPECT_EQ(FilesBelow(fx.dst), expected);

    for (const QString& rel : FilesBelow(fx.dst)) {
        SCOPED_TRACE(rel.toStdString());
        const QString path = fx.dst + "/" + rel;
        // A tool that is not installed gives -1 and its check is left out; other results have to
        // be 0.
        const int id = RunTool("identify-im6.q16", {path});
        if (id != -1) {
            EXPECT_EQ(id, 0);
        }
        // The first call finds out whether the tool is there, the second one is the check itself.
        if (rel.endsWith(".png") && RunTool("pngcheck", {"-q", path}) != -1) {
            EXPECT_EQ(RunTool("pngcheck", {"-q", path}), 0);
        }
        if ((rel.endsWith(".jpg") || rel.endsWith(".jpeg")) &&
            RunTool("djpeg", {"-outfile", "/dev/null", path}) != -1) {
            EXPECT_EQ(RunTool("djpeg", {"-outfile", "/dev/null", path}), 0);
        }
        if (rel.endsWith(".webp") && RunTool("dwebp", {path, "-o", "/dev/null"}) != -1) {
            EXPECT_EQ(RunTool("dwebp", {path, "-o", "/dev/null"}), 0);
        }
    }

    // PNG outputs equal the probe tool's run with the same parameters.
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    // Skips what is left of the test; the file list and the decoder checks above have already been
    // made.
    if (!QFileInfo::exists(probe))
        GTEST_SKIP() << "imgprobe not built";
    // The probe takes the parameters as name=value words, built from the same preset the batch
    // used.
    QStringList pairs;
    for (int i = 0; i < preset.paramNames.size(); ++i)
        pairs << preset.paramNames[i] + "=" + preset.paramValues[i].toString();
    // PNG loses nothing on saving, so these results can be compared bit by bit. JPEG is left to
    // the decoders above.
    for (const char* rel : {"deep16.png", "rgba.png", "sub/grey8.png"}) {
        SCOPED_TRACE(rel);
        // The slash is replaced so that "sub/grey8.png" becomes probe_sub_grey8.png, a file right
        // in the root folder.
        const QString out = fx.root.filePath(QString("probe_%1.png").arg(QString(rel).replace('/', '_')));
        QProcess p;
        p.start(probe, QStringList{"effect", "Channel Mixer", fx.src + "/" + rel, out} + pairs);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QImage a(fx.dst + "/" + rel), b(out);
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a.format(), b.format());
        EXPECT_TRUE(a == b);
        // And the effect changed the colour pictures.
        if (!QString(rel).contains("grey")) {
            // Two runs that both did nothing would also be equal, so the result has to differ from
            // its source. The source is brought to the same pixel format first, or the format
            // alone could make them differ.
            EXPECT_FALSE(a == QImage(fx.src + "/" + rel).convertToFormat(a.format()));
        }
    }
}

// Source and target are one folder, where an output name can fall on a file that is still waiting
// to be read. Both runs have to leave the sources as they are.
TEST(BatchRun, SameFolderNamesNeverReplaceASource)
{
    SettingsFallback settings;
    BatchFixture fx("Channel Mixer");
    ASSERT_TRUE(Copy(Corpus("pngsuite/png/basn6a08.png"), fx.src + "/a.png"));
    ASSERT_TRUE(Copy(Corpus("pngsuite/png/basn2c08.png"), fx.src + "/a_x.png"));
    ASSERT_TRUE(Copy(Corpus("pillow/images/hopper.jpg"), fx.src + "/photo.jpg"));
    // Taken before the run, because a_x.png is the file that the result of a.png would replace.
    const QByteArray before = Hash(fx.src + "/a_x.png");
    EffectPreset preset;
    ASSERT_TRUE(PresetParams("Channel Mixer", "Inverse", preset));

    {
        // "[N]_x": a.png would become a_x.png, a source not yet processed.
        VelmoriaBatchThread t;
        fx.Setup(t, preset);
        // Set after Setup, which has just put the fixture's own target there.
        t.targetDir = fx.src;
        t.nameTemplate = "[N]_x";
        t.RunNow();
        ASSERT_TRUE(t.succeeded) << t.errorText.toStdString();
        EXPECT_EQ(Hash(fx.src + "/a_x.png"), before);
        // The name a_x.png is a source, so the result of a.png becomes a_x_Velmoria.png. The
        // source a_x.png itself gives a_x_x.png, and photo.jpg gives photo_x.jpg without a clash.
        EXPECT_EQ(FilesBelow(fx.src),
                  QStringList({"a.png", "a_x.png", "a_x_Velmoria.png", "a_x_x.png", "photo.jpg", "photo_x.jpg"}));
    }
    // The results of the first run lie among the sources and would be picked up as input by the
    // second one.
    for (const char* f : {"a_x_Velmoria.png", "a_x_x.png", "photo_x.jpg"})
        QFile::remove(fx.src + "/" + f);
    {
        // "[N]" with JPEG output beside the sources: the product suffix.
        VelmoriaBatchThread t;
        fx.Setup(t, preset);
        t.targetDir = fx.src;
        t.nameTemplate = "[N]";
        t.saveMode = 3;
        t.RunNow();
        ASSERT_TRUE(t.succeeded) << t.errorText.toStdString();
        // The suffix is added although photo.jpeg would not have replaced photo.jpg: the bare
        // "[N]" in the source folder is enough for it.
        EXPECT_TRUE(QFileInfo::exists(fx.src + "/photo_Velmoria.jpeg"));
        EXPECT_TRUE(QFileInfo::exists(fx.src + "/a_Velmoria.jpeg"));
    }
}

TEST(BatchRun, NumberedNamesRestartPerFolderAndTargetInsideSourceIsNotScanned)
{
    SettingsFallback settings;
    BatchFixture fx("Channel Mixer");
    // Moves the target into the source folder before Setup reads the path.
    fx.dst = fx.src + "/out";
    QDir().mkpath(fx.dst);
    ASSERT_TRUE(Copy(Corpus("pngsuite/png/basn2c08.png"), fx.src + "/b.png"));
    ASSERT_TRUE(Copy(Corpus("pngsuite/png/basn0g08.png"), fx.src + "/a.png"));
    ASSERT_TRUE(Copy(Corpus("pngsuite/png/basn6a08.png"), fx.src + "/deep/c.png"));
    // Stands for the result of an earlier batch. It has to stay, and it must not be taken as a
    // source just because the scan is recursive.
    ASSERT_TRUE(Copy(Corpus("pngsuite/png/basn6a08.png"), fx.dst + "/old.png"));
    EffectPreset preset;
    ASSERT_TRUE(PresetParams("Channel Mixer", "BW", preset));
    VelmoriaBatchThread t;
    fx.Setup(t, preset);
    t.recursive = true;
    t.nameTemplate = "x_[#]";
    t.saveMode = 4;
    t.RunNow();
    ASSERT_TRUE(t.succeeded) << t.errorText.toStdString();
    // a.png and b.png take numbers 1 and 2, and c.png in deep starts again at 1. Had the target
    // been scanned, old.png would have added one more numbered file.
    EXPECT_EQ(FilesBelow(fx.dst), QStringList({"deep/x_0001.png", "old.png", "x_0001.png", "x_0002.png"}));
}

namespace {
// Cancels the batch while the second image is being processed.
class CancellingBatch : public VelmoriaBatchThread
{
public:
    // Counts the pictures over the life of the object, so one object serves for one run.
    int calls = 0;
    bool ProcessImage(Zorpa::DataStorage::PixelPlane& plane, Zorpa::DataStorage::ProgressData* p,
                      QString& error) override
    {
        // The cancel is set before the real processing starts, so the second picture meets it
        // inside its own step, when the first one has already been processed.
        if (++calls == 2)
            setCancel();
        return VelmoriaBatchThread::ProcessImage(plane, p, error);
    }
};
} // namespace

// The first picture is complete when the cancel comes and has to be kept whole; the second is in
// work and must leave nothing behind, not even a hidden temporary file.
TEST(BatchRun, CancelKeepsFinishedFilesWholeAndLeavesNoPartialFile)
{
    SettingsFallback settings;
    BatchFixture fx("Channel Mixer");
    for (const char* n : {"a.png", "b.png", "c.png"})
        ASSERT_TRUE(Copy(Corpus("pngsuite/png/basn6a08.png"), fx.src + "/" + n));
    EffectPreset preset;
    ASSERT_TRUE(PresetParams("Channel Mixer", "Dark", preset));
    CancellingBatch t;
    fx.Setup(t, preset);
    // Runs on a real thread, as the program does it, so the results are read after wait().
    t.start();
    ASSERT_TRUE(t.wait(60000));
    EXPECT_FALSE(t.succeeded);
    // A cancel is no error: the batch has not succeeded, but there is no text to show either.
    EXPECT_TRUE(t.errorText.isEmpty());
    EXPECT_EQ(FilesBelow(fx.dst), QStringList{"a.png"});
    EXPECT_FALSE(QImage(fx.dst + "/a.png").isNull());
    if (RunTool("pngcheck", {"-q", fx.dst + "/a.png"}) != -1) {
        EXPECT_EQ(RunTool("pngcheck", {"-q", fx.dst + "/a.png"}), 0);
    }
}

// A file that does not read stops the batch with its path; the save of the
// file before it, still running then, ends first and is counted as written.
TEST(BatchRun, UnreadableFileEndsTheBatchWithItsPathAndCountsWhatWasWritten)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // Bytes made by a fixed formula, so each run of the test sees the same file. The largest
    // product is near 1.005 billion and fits an int.
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) * 31 % 251);
    // The two files fail in different ways: the first begins like a PNG and breaks off, the second
    // has nothing a reader could recognise it by.
    const Case cases[] = {
        {"b.png", QByteArray("\x89PNG\r\n\x1a\n garbage")},
        {"b.jpg", noise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFallback settings;
        BatchFixture fx("Channel Mixer");
        // a.png sorts before both broken files, so there is one good result before the batch
        // stops.
        ASSERT_TRUE(Copy(Corpus("pngsuite/png/basn6a08.png"), fx.src + "/a.png"));
        QFile bad(fx.src + "/" + c.name);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(c.bytes);
        bad.close();
        EffectPreset preset;
        ASSERT_TRUE(PresetParams("Channel Mixer", "Light", preset));
        VelmoriaBatchThread t;
        fx.Setup(t, preset);
        t.RunNow();
        EXPECT_FALSE(t.succeeded);
        // The path stands on a line of its own at the end of the text and is the absolute path of
        // the source, not of the target.
        EXPECT_TRUE(t.errorText.endsWith("\n" + QFileInfo(fx.src + "/" + c.name).absoluteFilePath()))
            << t.errorText.toStdString();
        // The real reason, not what the last format asked (the PDF writer) said.
        if (QByteArray(c.name) == "b.jpg") {
            EXPECT_TRUE(t.errorText.contains("is not a picture of a type the program reads"))
                << t.errorText.toStdString();
        }
        EXPECT_FALSE(t.errorText.contains("Unsupported loading")) << t.errorText.toStdString();
        EXPECT_EQ(FilesBelow(fx.dst), QStringList{"a.png"});
        // The thread lists its results by absolute target path, and the list has to agree with
        // what is on disk: the good picture is in it, the broken one is not.
        EXPECT_EQ(t.writtenFiles, QStringList{QDir(fx.dst).absolutePath() + "/a.png"});
        EXPECT_TRUE(t.Summary().contains("1 picture(s) had been written before the batch stopped."))
            << t.Summary().toStdString();
        EXPECT_FALSE(QImage(fx.dst + "/a.png").isNull());
    }
}

// Saves overlap the next file's load and processing: a save that fails
// stops the batch with its target's path, and nothing after the failed file
// is written (the next file may have been processed, but it is not saved).
TEST(BatchRun, FailingSaveEndsTheBatchWithItsTargetAndWritesNothingAfter)
{
    // blocked is the output that cannot be written, and written holds the results expected to be
    // there after the stop.
    struct Case
    {
        const char* blocked;
        QStringList written;
    };
    // The position of the failure changes when it is noticed: with a.png or b.png other files are
    // still to come, with d.png there is no next file during which the save could be checked.
    const Case cases[] = {
        {"a.png", {}},
        {"b.png", {"a.png"}},
        {"d.png", {"a.png", "b.png", "c.png"}}, // the last save fails after the loop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        SettingsFallback settings;
        BatchFixture fx("Channel Mixer");
        for (const char* n : {"a.png", "b.png", "c.png", "d.png"})
            ASSERT_TRUE(Copy(Corpus("pngsuite/png/basn6a08.png"), fx.src + "/" + n));
        // A folder where a result would go cannot be written over.
        ASSERT_TRUE(QDir().mkpath(fx.dst + "/" + c.blocked));
        EffectPreset preset;
        ASSERT_TRUE(PresetParams("Channel Mixer", "Dark", preset));
        VelmoriaBatchThread t;
        fx.Setup(t, preset);
        t.RunNow();
        EXPECT_FALSE(t.succeeded);
        // A failed save names the target path, while a failed read names the source, so the user
        // can tell which side to look at.
        EXPECT_TRUE(t.errorText.endsWith("\n" + QDir(fx.dst).absolutePath() + "/" + c.blocked))
            << t.errorText.toStdString();
        // The blocking folder is not in the list, since FilesBelow reports files only. With b.png
        // blocked, a.png alone is left, although c.png may already have been processed.
        EXPECT_EQ(FilesBelow(fx.dst), c.written);
        for (const QString& f : c.written) {
            EXPECT_FALSE(QImage(fx.dst + "/" + f).isNull()) << f.toStdString();
            if (RunTool("pngcheck", {"-q", fx.dst + "/" + f}) != -1) {
                EXPECT_EQ(RunTool("pngcheck", {"-q", fx.dst + "/" + f}), 0);
            }
        }
    }
}

// Two sources that give one output name (hopper.jpg and hopper.bmp saved as
// PNG) keep both results: a target this run has already written takes the
// product suffix, while a file that was in the target folder before the batch
// is still replaced.
TEST(BatchRun, OutputsOfOneRunNeverReplaceEachOther)
{
    struct Source
    {
        const char* corpus;
        const char* name;
    };
    struct Output
    {
        const char* name;
        // Counts in the order the sources are written in the row, which need not be the order the
        // batch takes them in.
        int source; // index into the case's sources
    };
    struct Case
    {
        const char* what;
        const char* nameTemplate;
        bool sameFolder;
        const char* before; // a file in the target folder before the run
        std::vector<Source> sources;
        std::vector<Output> outputs;
    };
    const char* hopperBmp = "pillow/images/hopper.bmp";
    const char* hopperJpg = "pillow/images/hopper.jpg";
    const char* small = "pngsuite/png/basn2c08.png";
    // The batch goes by sorted name, so hopper.bmp takes hopper.png first and hopper.jpg gets the
    // suffix, although the row lists the JPEG first. The suffix is repeated until a name is free:
    // the third result for "[N]_out" is p_out_Velmoria_Velmoria.png. A source already called
    // p_Velmoria.png meets the same rule when p.jpg has taken that name before it.
    const Case cases[] = {
        {"jpg_and_bmp",
         "",
         false,
         nullptr,
         {{hopperJpg, "hopper.jpg"}, {hopperBmp, "hopper.bmp"}},
         {{"hopper.png", 1}, {"hopper_Velmoria.png", 0}}},
        {"three_formats_with_template",
         "[N]_out",
         false,
         nullptr,
         {{hopperJpg, "p.jpg"}, {hopperBmp, "p.bmp"}, {small, "p.png"}},
         {{"p_out.png", 1}, {"p_out_Velmoria.png", 0}, {"p_out_Velmoria_Velmoria.png", 2}}},
        {"template_without_name",
         "result",
         false,
         nullptr,
         {{hopperJpg, "a.jpg"}, {small, "b.png"}},
         {{"result.png", 0}, {"result_Velmoria.png", 1}}},
        {"older_file_is_replaced_once",
         "",
         false,
         "p.png",
         {{small, "p.png"}, {hopperJpg, "p.jpg"}},
         {{"p.png", 1}, {"p_Velmoria.png", 0}}},
        {"suffixed_name_met_again",
         "",
         false,
         nullptr,
         {{hopperBmp, "p.bmp"}, {hopperJpg, "p.jpg"}, {small, "p_Velmoria.png"}},
         {{"p.png", 0}, {"p_Velmoria.png", 1}, {"p_Velmoria_Velmoria.png", 2}}},
        {"same_folder",
         "[N]",
         true,
         nullptr,
         {{hopperJpg, "hopper.jpg"}, {hopperBmp, "hopper.bmp"}},
         {{"hopper_Velmoria.png", 1}, {"hopper_Velmoria_Velmoria.png", 0}}},
    };
    SettingsFallback settings;
    EffectPreset preset;
    ASSERT_TRUE(PresetParams("Channel Mixer", "Inverse", preset));
    // Several rows use the same pictures, so the result of each is computed once and kept under
    // its path.
    std::map<std::string, QImage> references;
    // Runs a batch on the one picture alone, where no name can clash, and so gives the result to
    // compare with. A failed copy gives a null image, which is not kept.
    auto reference = [&](const char* corpus) -> QImage {
        auto it = references.find(corpus);
        if (it != references.end())
            return it->second;
        BatchFixture one("Channel Mixer");
        // Keeps the picture's own extension, so the file is read as the same format as in the real
        // run.
        const QString name = "one." + QFileInfo(Corpus(corpus)).suffix();
        if (!Copy(Corpus(corpus), one.src + "/" + name))
            return QImage();
        VelmoriaBatchThread t;
        one.Setup(t, preset);
        t.saveMode = 4;
        t.RunNow();
        // Both sides are brought to one pixel format, so the comparison is about the pixels and
        // not about how each file stores them.
        const QImage img = QImage(one.dst + "/one.png").convertToFormat(QImage::Format_ARGB32);
        return references[corpus] = img;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchFixture fx("Channel Mixer");
        for (const Source& s : c.sources)
            ASSERT_TRUE(Copy(Corpus(s.corpus), fx.src + "/" + s.name));
        const QString out = c.sameFolder ? fx.src : fx.dst;
        if (c.before) {
            // The older file shows another picture than the sources, so the pixel comparison below
            // would notice it if it were still there.
            ASSERT_TRUE(Copy(Corpus("pngsuite/png/basn0g08.png"), out + "/" + c.before));
        }
        // Taken before the run and compared after it. In the shared folder this is what shows that
        // no result landed on a source.
        std::vector<QByteArray> sourceHashes;
        for (const Source& s : c.sources)
            sourceHashes.push_back(Hash(fx.src + "/" + s.name));

        VelmoriaBatchThread t;
        fx.Setup(t, preset);
        t.targetDir = out;
        t.nameTemplate = c.nameTemplate;
        t.saveMode = 4;
        t.RunNow();
        ASSERT_TRUE(t.succeeded) << t.errorText.toStdString();

        // Exactly one output per source, plus the sources when they share
        // the folder; the earlier file is gone unless a result took its name.
        QStringList expected;
        for (const Output& o : c.outputs)
            expected << o.name;
        // In a shared folder the sources are found next to the results. The older file needs no
        // entry of its own, because a result has taken its name.
        if (c.sameFolder)
            for (const Source& s : c.sources)
                expected << s.name;
        expected.sort();
        EXPECT_EQ(FilesBelow(out), expected);
        for (size_t i = 0; i < c.sources.size(); ++i)
            EXPECT_EQ(Hash(fx.src + "/" + c.sources[i].name), sourceHashes[i]) << c.sources[i].name;

        // Each output is its own source's result: the same effect run on
        // that file alone.
        for (const Output& o : c.outputs) {
            const char* from = c.sources[size_t(o.source)].corpus;
            const QImage got = QImage(out + "/" + o.name).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(got.isNull()) << o.name;
            // Right names are not enough: two results with exchanged names would pass the list
            // above, so each one is compared with its own source's reference.
            EXPECT_EQ(got, reference(from)) << o.name << " is not the result of " << c.sources[size_t(o.source)].name;
        }
    }
}
