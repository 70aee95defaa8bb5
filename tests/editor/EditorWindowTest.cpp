// The editor window driven in process: the main road (open, effects, run,
// save) checked against the probe tool and peer decoders, the mask reaching
// Glitch, runs requested during a run, cancel, closing mid-run, the unsaved
// result question, failing saves, the preset slots and the batch progress
// dialog's close.
#include "EditorTestSupport.h"
#include "common/RegressionFolder.h"
#include "common/TestPaths.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "editor/OptionsUI.h"
#include "editor/PluginUI.h"
#include "editor/batch/BatchDialogs.h"
#include "editor/batch/BatchThread.h"
#include "editor/mask/MaskModel.h"
#include "editor/presets/PresetInfo.h"
#include "print/SignParams.h"
#include "effects/framework/filterBase.h"
#include "effects/support/CalcThread.h"
#include "effects/support/ParamsEqual.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileSaveOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <map>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using Zorpa::Document::FileFormat::FileDialogProvider;
using Zorpa::Document::FileFormat::FileFormatManager;
using Zorpa::Document::FileFormat::SaveOptionsPtr;

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

// Lets two pictures be compared as QImages. The picture keeps the format PlaneToQImage gives it,
// and QImage equality takes the format into account, so a comparison with an image read from a
// file converts both sides first.
QImage Shown(const Zorpa::DataStorage::DataPyramid& p)
{
    QImage img;
    Zorpa::DataStorage::PlaneToQImage(img, Zorpa::CMM::cProfile::ptr_t(), Zorpa::DataStorage::PixelPlane(p), true);
    return img;
}

// A file that can't be opened reads as an empty array, so comparing with non-empty content also
// proves that the file is there.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the tool's exit code, -1 when the tool isn't found and -2 when it doesn't start or runs
// longer than 60 seconds. Callers take -1 as "not installed" and skip their check; -2 still fails
// it.
int Tool(const QString& name, const QStringList& args)
{
    const QString exe = ZorpaTest::FindTool(name);
    if (exe.isEmpty())
        return -1;
    QProcess p;
    p.start(exe, args);
    return p.waitForFinished(60000) ? p.exitCode() : -2;
}

// Save dialogs that answer with a fixed path.
class FixedSaveDialog : public FileDialogProvider
{
public:
    // An empty path plays the user who cancels the dialog.
    QString path;
    int calls = 0;
    QStringList RunOpenDialog(QWidget*, FileFormatManager*, const QString&, bool, const QString&) override
    {
        return {};
    }
    // Null options report a cancelled dialog. Otherwise the manager builds the options from the
    // fixed path, so the save goes on as after a real choice, including for a path that can't be
    // written.
    SaveOptionsPtr RunSaveDialog(QWidget*, FileFormatManager* manager, Zorpa::Document::FileFormat::FileFormatBase*,
                                 const QString&, const QString&, const Zorpa::DataStorage::PixelPlane& plane,
                                 const Zorpa::Document::MetaData::ptr_t& meta, const QString& group, bool) override
    {
        ++calls;
        if (path.isEmpty())
            return SaveOptionsPtr();
        return manager->CreateSaveOptions(path, plane, meta, group);
    }
};

class WindowTest : public EditorWindowSaveTest
{
protected:
    // A test's provider is a local object of its body, while the registration is static and
    // outlives the test. Setting it back to null keeps the next test from reaching an object that
    // is gone.
    void TearDown() override
    {
        EditorWindowSaveTest::TearDown();
        FileFormatManager::SetFileDialogProvider(nullptr);
    }
    // Starts a run explicitly, so it serves with autorun on or off, and reports whether the window
    // holds a current result once things have settled.
    bool RunNow()
    {
        w->runFilter();
        Settle(*w);
        return w->ResultReady();
    }
};

} // namespace

// With a limit of 20, three places go to the dots and half of the other 17, rounded down, is 8
// letters for each end, 19 characters in all.
TEST(EditorWindowText, ElideMiddle)
{
    const QString az = "abcdefghijklmnopqrstuvwxyz";
    EXPECT_EQ(PluginUI::ElideMiddle(az, 20), "abcdefgh...stuvwxyz");
    // A limit as small as 9 returns the text whole although it is longer, and a limit equal to the
    // length cuts nothing.
    EXPECT_EQ(PluginUI::ElideMiddle(az, 9), az);
    EXPECT_EQ(PluginUI::ElideMiddle(az, 26), az);
    // Runs of spaces count as one and the outer ones go. The 21 characters left exceed 12, so each
    // end gets (12 - 3) / 2 = 4 places, "a b " and " j k", whose spaces next to the dots are
    // dropped.
    EXPECT_EQ(PluginUI::ElideMiddle("  a   b c d e f g h i j k  ", 12), "a b...j k");
}

// One window goes through all rows in turn, so each row also shows that the effect and result of
// the row before leave nothing behind in the next one.
TEST_F(WindowTest, MainRoadResultsEqualTheProbeToolAndPeerDecodersAcceptThem)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    const QImage source = Shown(w->Data().sourcePyramid);
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    // The two PNG rows are compared with the probe tool pixel for pixel. The JPEG and WebP rows
    // only have to decode, as lossy files can't be held to equal pixels.
    const struct
    {
        const char* effect;
        const char* preset;
        const char* file;
    } road[] = {
        {"Channel Mixer", "More Blue", "mixer.png"},
        {"Page Curl", "Left Curl", "curl.png"},
        {"Channel Mixer", "Inverse", "mixer.jpg"},
        {"Page Curl", "Slight Curl", "curl.webp"},
    };
    for (const auto& r : road) {
        SCOPED_TRACE(std::string(r.effect) + " " + r.preset);
        ASSERT_TRUE(w->SelectEffect(r.effect));
        ASSERT_TRUE(w->ApplyPreset(r.preset));
        ASSERT_TRUE(RunNow());
        const QString out = dir.filePath(r.file);
        ASSERT_TRUE(w->SaveResult(true, out)) << messages.texts.join("|").toStdString();
        EXPECT_FALSE(QImage(out).isNull());
        const QString f(r.file);
        // The tool is called twice: the first call only finds out whether it is installed, the
        // second one is the check. A machine without it skips the check and doesn't fail.
        if (f.endsWith(".png") && Tool("pngcheck", {"-q", out}) != -1) {
            EXPECT_EQ(Tool("pngcheck", {"-q", out}), 0);
        }
        if (f.endsWith(".jpg") && Tool("djpeg", {"-outfile", "/dev/null", out}) != -1) {
            EXPECT_EQ(Tool("djpeg", {"-outfile", "/dev/null", out}), 0);
        }
        if (f.endsWith(".webp") && Tool("dwebp", {out, "-o", "/dev/null"}) != -1) {
            EXPECT_EQ(Tool("dwebp", {out, "-o", "/dev/null"}), 0);
        }
        if (!f.endsWith(".png") || !QFileInfo::exists(probe))
            continue;
        // The same parameters through the probe tool give the same pixels.
        QStringList names;
        QVariantList values;
        // The values are read back from the effect after the preset was applied, so the probe tool
        // gets the full set of parameters and needs no knowledge of presets.
        w->CurrentEffect()->GetParams(names, values);
        QStringList pairs;
        for (int i = 0; i < names.size(); ++i) {
            const QVariant& v = values[i];
            // The default text would round doubles; 17 significant digits bring back exactly the
            // same double. Points are written as "x;y" and colours as #AARRGGBB, so that alpha
            // isn't lost.
            QString text = v.toString();
            if (v.userType() == QMetaType::QPointF)
                text = QString("%1;%2").arg(v.toPointF().x(), 0, 'g', 17).arg(v.toPointF().y(), 0, 'g', 17);
            else if (v.userType() == QMetaType::QColor)
                text = v.value<QColor>().name(QColor::HexArgb);
            else if (v.userType() == QMetaType::Double)
                text = QString::number(v.toDouble(), 'g', 17);
            else if (v.userType() == QMetaType::Bool)
                text = v.toBool() ? "true" : "false";
            pairs << names[i] + "=" + text;
        }
        const QString probeOut = dir.filePath(QString("probe_") + r.file);
        QProcess p;
        p.start(probe, QStringList{"effect", r.effect, Photo(), probeOut} + pairs);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Both files are PNGs read by the same reader, so they are compared as they are.
        EXPECT_TRUE(QImage(out) == QImage(probeOut));
        // Guards against an effect that does nothing, for which the comparison above could pass
        // too. Both sides go to RGB32 first, as a mere difference of format would already make
        // them unequal.
        EXPECT_FALSE(QImage(out).convertToFormat(QImage::Format_RGB32) == source.convertToFormat(QImage::Format_RGB32));
    }
    // The source never changed.
    EXPECT_TRUE(Shown(w->Data().sourcePyramid) == source);
}

TEST_F(WindowTest, PaintedMaskReachesGlitchAndUndoRemovesIt)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Glitch"));
    ASSERT_TRUE(w->ApplyPreset("Mirage"));
    ASSERT_TRUE(RunNow());
    const QImage unmasked = Shown(w->Data().resultPyramid);
    // The id names a state of the mask and doesn't count edits: it changes with the stroke and
    // must be back at this value after the undo.
    const int before = w->Mask().MaskStateId();
    w->PaintStroke(QPointF(10, 10), QPointF(120, 120), 40);
    Settle(*w);
    // The stroke runs along the diagonal from (10, 10) to (120, 120), so (60, 60) lies on its
    // centre line.
    EXPECT_EQ(w->Mask().At(60, 60), 1);
    EXPECT_NE(w->Mask().MaskStateId(), before);
    ASSERT_TRUE(RunNow());
    const QImage masked = Shown(w->Data().resultPyramid);
    EXPECT_FALSE(masked == unmasked);
    w->undo();
    Settle(*w);
    EXPECT_EQ(w->Mask().At(60, 60), 0);
    EXPECT_EQ(w->Mask().MaskStateId(), before);
    ASSERT_TRUE(RunNow());
    // The same parameters with the mask undone must give the first picture again, which also shows
    // that a run leaves no trace of the earlier mask.
    EXPECT_TRUE(Shown(w->Data().resultPyramid) == unmasked);
    w->redo();
    EXPECT_EQ(w->Mask().At(60, 60), 1);
}

TEST_F(WindowTest, ChangeWhileARunFinishesStartsAnotherRun)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(w->ApplyPreset("Dark"));
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());
    // The change arrives when the worker has just finished successfully.
    auto conn = std::make_shared<QMetaObject::Connection>();
    *conn = QObject::connect(w->Thread(), &QThread::finished, w.get(), [this, conn] {
        // Disconnecting first makes this a single change. The run it causes ends with the same
        // signal and would otherwise set the parameter again. The connection is held by a shared
        // pointer because it is known only after connect has returned, when the lambda already has
        // its copy.
        QObject::disconnect(*conn);
        QString error;
        EXPECT_TRUE(w->SetParameter("matrix1", "0.2;0.3;0.1;0", &error)) << error.toStdString();
    });
    QString error;
    // With autorun on, this change starts the run whose end triggers the second change.
    ASSERT_TRUE(w->SetParameter("matrix2", "0.1;0.9;0;0", &error));
    Settle(*w);
    EXPECT_FALSE(w->RunInProgress());
    QStringList names;
    QVariantList values;
    w->CurrentEffect()->GetParams(names, values);
    // The recorded values of the last run must equal the effect's current ones. Had the change to
    // matrix1 been dropped, the record would still hold the matrix1 of the run before.
    EXPECT_TRUE(ParamsEqual(names, values, w->Data().lastRunNames, w->Data().lastRunValues));
    EXPECT_TRUE(w->ResultReady());
}

TEST_F(WindowTest, CancelKeepsSourceAndShownResult)
{
    // A picture large enough that a run lasts while the question is asked.
    const QString big = dir.filePath("big.png");
    ASSERT_TRUE(QImage(Photo()).scaled(2400, 2400).save(big));
    ASSERT_TRUE(w->LoadImageFile(big));
    ASSERT_TRUE(w->SelectEffect("Page Curl"));
    // With autorun off a parameter change starts nothing, so each attempt below has exactly the
    // run that runFilter starts.
    w->SetAutorun(false);
    ASSERT_TRUE(RunNow());
    const QImage source = Shown(w->Data().sourcePyramid);
    QImage shown = Shown(w->Data().resultPyramid);
    // Cancel as soon as the window sees the worker running. The first time
    // the window comes late, after the worker has ended (as a loaded machine
    // can make it): that run succeeds, and its result becomes the shown one
    // that a later cancelled run must keep. Runs that end before the
    // question is answered are tried again with another value.
    auto starts = std::make_shared<int>(0);
    // The queued connection brings the slot to the window's thread, where the question is asked
    // while the worker goes on calculating.
    QObject::connect(
        w->Thread(), &QThread::started, w.get(),
        [this, starts] {
            // Only the first start waits here. The wait blocks the window's thread until the
            // worker has ended, so the cancel that follows finds a finished run.
            if ((*starts)++ == 0)
                w->Thread()->wait();
            // The answer has to be in the queue before exitCancel, which asks its question during
            // the call.
            messages.answers.push_back(QDialogButtonBox::Yes);
            w->exitCancel();
        },
        Qt::QueuedConnection);
    int cancelled = 0;
    int finished = 0;
    // The values go from 0.2 in steps of 0.05 up to 0.55 at the eighth attempt. As each differs
    // from the one before, a run that finishes must change the picture, which the else branch
    // checks.
    for (int attempt = 0; attempt < 8 && cancelled == 0; ++attempt) {
        SCOPED_TRACE(attempt);
        QString error;
        ASSERT_TRUE(w->SetParameter("cornerRadius", QString::number(0.2 + 0.05 * attempt), &error));
        messages.texts.clear();
        // If a run ended before the question came, its answer is still in the queue and would go
        // to a question of the next attempt.
        messages.answers.clear();
        w->runFilter();
        Settle(*w);
        if (!w->Thread()->RunOk()) {
            ++cancelled;
            EXPECT_TRUE(messages.texts.contains("Interrupt image processing?"));
            // After a cancel the old picture stays in the pyramid, but it doesn't belong to the
            // current parameters, so it must not count as ready.
            EXPECT_FALSE(w->ResultReady());
            EXPECT_TRUE(Shown(w->Data().resultPyramid) == shown);
        } else {
            ++finished;
            EXPECT_TRUE(w->ResultReady());
            const QImage now = Shown(w->Data().resultPyramid);
            EXPECT_FALSE(now == shown);
            shown = now;
        }
    }
    // Both outcomes have to occur, or one of the branches above would have gone unchecked. The
    // forced wait provides the finished run, the later attempts the cancelled one.
    EXPECT_GT(finished, 0);
    EXPECT_GT(cancelled, 0);
    EXPECT_TRUE(Shown(w->Data().sourcePyramid) == source);
}

TEST_F(WindowTest, ClosingMidRunEndsTheRunAndCloses)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Page Curl"));
    // Lets the run caused by selecting the effect end before the connection is made, so that the
    // close meets the run started by the parameter change.
    Settle(*w);
    QString error;
    // Queued, so the close comes from the window's own event loop after the worker has started, as
    // a user's click would.
    QObject::connect(
        w->Thread(), &QThread::started, w.get(), [this] { w->close(); }, Qt::QueuedConnection);
    ASSERT_TRUE(w->SetParameter("cornerRadius", "0.3", &error));
    Settle(*w);
    EXPECT_FALSE(w->IsRunning());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(WindowTest, UnsavedResultQuestionStopsLoadAndCloseWhenSaveFails)
{
    FixedSaveDialog dialogs;
    FileFormatManager::SetFileDialogProvider(&dialogs);
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(w->ApplyPreset("BW"));
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());
    const QString other = ZorpaTest::CorpusDir() + "/pillow/images/hopper_gray.jpg";
    const struct
    {
        int answer;
        QString savePath;
        bool loads;
    } cases[] = {
        {QDialogButtonBox::Cancel, QString(), false},
        {QDialogButtonBox::Save, QString(), false},                           // save dialog cancelled
        {QDialogButtonBox::Save, dir.filePath("missing/dir/out.png"), false}, // save fails
    };
    // None of these cases saves the result, so it stays unsaved and the question comes back at
    // every step. That is why each load and each close gets an answer of its own.
    for (const auto& c : cases) {
        messages.answers.push_back(c.answer);
        dialogs.path = c.savePath;
        EXPECT_EQ(w->LoadImageFile(other), c.loads);
        // A refused load must leave the old document in place, not just return false.
        EXPECT_EQ(w->Data().fileName_, Photo());
        // The window stays open the same way.
        messages.answers.push_back(c.answer);
        w->close();
        Settle(*w);
        EXPECT_TRUE(w->isVisible());
    }
    // A working save lets both go on.
    dialogs.path = dir.filePath("saved.png");
    messages.answers.push_back(QDialogButtonBox::Save);
    // Once the save has worked, the load that asked the question carries on by itself with the new
    // picture.
    EXPECT_TRUE(w->LoadImageFile(other));
    EXPECT_TRUE(QImage(dir.filePath("saved.png")).width() > 0);
    EXPECT_EQ(w->Data().fileName_, other);
}

TEST_F(WindowTest, FailedSaveLeavesTheTargetAndNoTemporaryFile)
{
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    Settle(*w);
    // The target name is taken by a folder: the final rename fails.
    const QString target = dir.filePath("taken.png");
    // The file put inside makes the folder non-empty, so a rename can't simply replace it.
    QDir().mkpath(target);
    QFile keep(target + "/inside.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("keep");
    keep.close();
    EXPECT_FALSE(w->SaveResult(true, target));
    EXPECT_EQ(ReadAll(target + "/inside.txt"), "keep");
    // Hidden entries are listed as well, so a temporary file left under a dotted name would show
    // up. The test puts nothing else into the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"taken.png"});
    EXPECT_FALSE(messages.texts.isEmpty());
}

TEST_F(WindowTest, PresetSlotsSaveUnderDerivedNamesOverwriteAndDelete)
{
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    ASSERT_TRUE(w->ApplyPreset("Sepia"));
    QComboBox* combo = w->PresetCombo();
    ASSERT_TRUE(combo);
    QString error;
    ASSERT_TRUE(w->SetParameter("bwParam", "0.3", &error)) << error.toStdString();
    ASSERT_TRUE(combo->isEditable());
    // Changing a value turns the combo into an edit field with a name proposed for saving, here
    // the preset's own name with the first free number.
    EXPECT_EQ(combo->currentText(), "Sepia (1)");
    w->on_savePreset_clicked();
    // This is a reference to the window's own list, so the counts below follow each save and
    // delete. User presets come after the built-in ones, which puts the first of them at index
    // builtin.
    const PresetList& list = w->Presets().presets("Black and White");
    const int builtin = list.builtinCount();
    ASSERT_EQ(list.count(), builtin + 1);
    EXPECT_EQ(list.name(builtin), "Sepia (1)");
    EXPECT_FALSE(combo->isEditable());

    // Saving under a built-in name adds a derived name.
    ASSERT_TRUE(w->SetParameter("bwParam", "0.5", &error));
    combo->setEditText("Sepia");
    w->on_savePreset_clicked();
    ASSERT_EQ(list.count(), builtin + 2);
    EXPECT_EQ(list.name(builtin + 1), "Sepia (2)");

    // Overwriting asks; No keeps the stored text and the edit state.
    const QString stored = list.value(builtin);
    ASSERT_TRUE(w->SetParameter("bwParam", "0.7", &error));
    combo->setEditText("Sepia (1)");
    // Answers are taken in the order they are pushed, so each one is pushed just before the call
    // that asks.
    messages.answers.push_back(QDialogButtonBox::No);
    w->on_savePreset_clicked();
    EXPECT_TRUE(messages.texts.contains("Overwrite this preset?"));
    EXPECT_EQ(list.value(builtin), stored);
    EXPECT_TRUE(combo->isEditable());

    // The user presets reach the settings.
    Zorpa::SettingsGroupRW g(EditorSettingsRoot(), "14_Black and White/presets");
    EXPECT_EQ(g.value("count").toInt(), 2);

    // Deleting both user presets selects the last built-in one.
    for (int i = 0; i < 2; ++i) {
        // The index stays the same in both rounds: once the first user preset is deleted, the
        // second moves up into its place.
        ASSERT_TRUE(w->ApplyPreset(list.name(builtin)));
        messages.answers.push_back(QDialogButtonBox::Yes);
        w->on_deletePreset_clicked();
    }
    EXPECT_EQ(list.count(), builtin);
    EXPECT_EQ(g.value("count").toInt(), 0);
    EXPECT_EQ(w->CurrentPresetIndex(), builtin - 1);
}

TEST_F(WindowTest, ExportedPresetsImportToTheSamePresets)
{
    ASSERT_TRUE(w->SelectEffect("Squares"));
    ASSERT_TRUE(w->ApplyPreset("Tile"));
    QString error;
    ASSERT_TRUE(w->SetParameter("squareSizeQuad", "7", &error));
    // The ampersand has to be escaped in the XML file and come back unchanged, as the preset is
    // looked up by this name after the import.
    w->PresetCombo()->setEditText("Mine & Yours");
    w->on_savePreset_clicked();
    const PresetList& list = w->Presets().presets("Squares");
    // The text is copied before the preset is deleted. A new user preset goes to the end of the
    // list, so the last entry is the one just saved.
    const QString text = list.value(list.count() - 1);
    const QString file = dir.filePath("squares.arts");
    ASSERT_TRUE(w->ExportUserPresets(file));
    if (Tool("xmllint", {"--noout", file}) != -1) {
        EXPECT_EQ(Tool("xmllint", {"--noout", file}), 0);
    }
    // Remove it, import it again.
    ASSERT_TRUE(w->ApplyPreset("Mine & Yours"));
    messages.answers.push_back(QDialogButtonBox::Yes);
    w->on_deletePreset_clicked();
    ASSERT_EQ(list.indexOf("Mine & Yours"), -1);
    ASSERT_TRUE(w->ImportPresets(file));
    ASSERT_GE(list.indexOf("Mine & Yours"), 0);
    int t1 = 0, t2 = 0;
    QStringList n1, n2;
    QVariantList v1, v2;
    ASSERT_TRUE(PresetFromInfo(text, t1, n1, v1));
    ASSERT_TRUE(PresetFromInfo(list.value(list.indexOf("Mine & Yours")), t2, n2, v2));
    // Compares the parsed names and values, so the stored text may be written differently after
    // the trip through the file.
    EXPECT_TRUE(ParamsEqual(n1, v1, n2, v2));
}

namespace {
// Holds its first image until the test lets it go on.
class SlowBatch : public Zorpa::VelmoriaBatchThread
{
public:
    // Set by the window's thread and read by the worker, hence atomic. It stays true, so the later
    // images aren't held.
    std::atomic<bool> go{false};
    bool ProcessImage(Zorpa::DataStorage::PixelPlane& plane, Zorpa::DataStorage::ProgressData* p,
                      QString& error) override
    {
        // Waits at most 2000 times 5 ms, about 10 seconds, so the batch still ends if the test
        // doesn't get as far as releasing it.
        for (int i = 0; i < 2000 && !go.load(); ++i)
            QThread::msleep(5);
        return VelmoriaBatchThread::ProcessImage(plane, p, error);
    }
};
} // namespace

TEST_F(WindowTest, ClosingTheBatchProgressAsksAndEndsAfterTheThread)
{
    QTemporaryDir src, dst;
    for (const char* n : {"a.png", "b.png", "c.png", "d.png"})
        ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/pngsuite/png/basn2c08.png", src.filePath(n)));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    SlowBatch thread;
    thread.sourceDir = src.path();
    thread.targetDir = dst.path();
    thread.dataUtils = &w->Data();
    thread.filter = w->CurrentEffect();
    BatchProgressUI dialog(w.get(), &thread);
    bool asked = false;
    // With the dialog as context the lambda runs in the dialog's thread, inside exec, while the
    // worker is held in its first image. The flag keeps a repeated label for the same image from
    // closing the dialog again.
    QObject::connect(&thread, &Zorpa::BatchThread::setLabelText, &dialog, [&](int n, const QString& text) {
        if (n == 1 && text.startsWith("Processing 1") && !asked) {
            asked = true;
            messages.answers.push_back(QDialogButtonBox::No);
            dialog.close(); // answered No: goes on
            messages.answers.push_back(QDialogButtonBox::Yes);
            dialog.close(); // answered Yes: cancels, the dialog waits for the thread
            EXPECT_TRUE(dialog.isVisible());
            // Released only after the visibility check. Earlier, the thread might have ended and
            // the dialog closed before the check was made.
            thread.go = true;
        }
    });
    dialog.exec();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(thread.isFinished());
    // Two questions, one for each close: the first answer, No, didn't stop the dialog from asking
    // again.
    EXPECT_EQ(messages.texts.count("Process will be canceled, you are assured ?"), 2);
    EXPECT_FALSE(thread.succeeded);
    // The cancel arrives during the first of four images, so at least one of them must be missing
    // from the target folder.
    EXPECT_LT(QDir(dst.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(WindowTest, TextureCombosFollowPresetsAndChoicesReachTheEffect)
{
    ASSERT_TRUE(w->SelectEffect("Classic"));
    ASSERT_TRUE(w->ApplyPreset("Baroque"));
    auto* dirCombo = w->findChild<QComboBox*>("cbIcoDir");
    auto* itemCombo = w->findChild<QComboBox*>("cbIcoItem");
    ASSERT_TRUE(dirCombo && itemCombo);
    // Reads the texture's address from the text stored in the effect's image, so the checks see
    // what reached the effect and not just what the combos show.
    auto urlOf = [this] {
        QStringList names;
        QVariantList values;
        w->CurrentEffect()->GetParams(names, values);
        return values[names.indexOf("framePanelTexture")].value<QImage>().text("Url");
    };
    const QString url = urlOf();
    // Split at the slashes, the address gives "zipframe:", an empty part, "1-Classic", then the
    // folder as part 3 and the entry as part 4. The combos are compared with these two parts.
    ASSERT_TRUE(url.startsWith("zipframe://1-Classic/")) << url.toStdString();
    // The folder combo shows the preset's folder, the item combo its entry.
    EXPECT_EQ(dirCombo->currentText(), url.section('/', 3, 3));
    EXPECT_EQ(itemCombo->currentText(), url.section('/', 4, 4));
    EXPECT_EQ(dirCombo->itemText(dirCombo->count() - 1), "<Custom>...");
    // Choosing another folder takes its first picture into the effect.
    const int other = dirCombo->currentIndex() == 0 ? 1 : 0;
    // Setting the index in code doesn't emit activated, which Qt keeps for a choice by the user,
    // so the signal is sent by hand.
    dirCombo->setCurrentIndex(other);
    emit dirCombo->activated(other);
    Settle(*w);
    EXPECT_EQ(urlOf(), "zipframe://1-Classic/" + dirCombo->itemText(other) + "/001.png.webp");
    // And another item of it.
    itemCombo->setCurrentIndex(2);
    // Item indices start at 0 and file names at 001, so index 2 is 003.
    emit itemCombo->activated(2);
    Settle(*w);
    EXPECT_EQ(urlOf(), "zipframe://1-Classic/" + dirCombo->itemText(other) + "/003.png.webp");
    // Choosing a texture counts as a change to the preset, like setting a parameter, so the name
    // can be edited for saving.
    EXPECT_TRUE(w->PresetCombo()->isEditable());
}

TEST_F(WindowTest, PreferencesLoadStoreDefaultsAndAutorun)
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    root.setValue("autorun", false);
    root.setValue("recentCount", 25);
    root.setValue("showHints", "bottom");
    OptionsUI dialog(w.get());
    EXPECT_FALSE(dialog.autorun->isChecked());
    EXPECT_EQ(dialog.recentCount->value(), 25);
    // The stored "bottom" is read as the choice "hide".
    EXPECT_EQ(dialog.hints->currentData().toString(), "hide");
    dialog.ResetToDefaults();
    EXPECT_TRUE(dialog.autorun->isChecked());
    EXPECT_EQ(dialog.recentCount->value(), 10);
    dialog.recentCount->setValue(99); // clamped to the range
    dialog.autorun->setChecked(false);
    dialog.Store();
    // The 99 entered was limited to 30 by the field, and the limited value is what gets stored.
    EXPECT_EQ(root.value("recentCount").toInt(), 30);
    // The hint setting wasn't touched after the reset, so the default "right" replaces the stored
    // "bottom".
    EXPECT_EQ(root.value("showHints").toString(), "right");

    // Autorun off: a change marks the result stale and starts nothing.
    w->ApplyPreferences();
    ASSERT_TRUE(w->LoadImageFile(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(RunNow());
    QString error;
    ASSERT_TRUE(w->SetParameter("matrix1", "0.3;0.3;0.3;0", &error));
    Settle(*w);
    EXPECT_FALSE(w->ResultReady());
    ASSERT_TRUE(RunNow());
}

TEST_F(WindowTest, EffectAndItsValuesComeBackInTheNextWindow)
{
    ASSERT_TRUE(w->SelectEffect("Vintage"));
    QString error;
    ASSERT_TRUE(w->SetParameter("vintageShiftPt", "0.25;-0.5", &error)) << error.toStdString();
    ASSERT_TRUE(w->SetParameter("vintageFrameColor", "10/20/30", &error));
    // Leaves Vintage before the window goes, so its values must survive both the switch to another
    // effect and the end of the window.
    ASSERT_TRUE(w->SelectEffect("Two Keys"));
    // The window is destroyed before the settings are read, so that what it stores on its way out
    // is there.
    w.reset();
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    // 17 is the typeId of Two Keys, the effect selected last, as the new window confirms below.
    EXPECT_EQ(root.value("currentFrameType").toInt(), 17);
    EXPECT_EQ(root.value("0_Frames_currentFilter").toInt(), 22);
    EXPECT_EQ(root.value("1_Effects_currentFilter").toInt(), 17);
    // The signature record goes back as its keyed text; the mask colour with
    // full alpha.
    SignParams sign;
    EXPECT_TRUE(SignParamsFromText(root.value("signOpt").toString(), sign));
    EXPECT_TRUE(sign == SignParams());
    // The colour is kept as a signed int, where 0xFFFF0000 is -65536; the cast brings the unsigned
    // value back.
    EXPECT_EQ(uint32_t(root.value("GlitchTools/MaskColor").toInt()), 0xFFFF0000u);

    w = std::make_unique<PluginUI>();
    w->show();
    Settle(*w);
    ASSERT_TRUE(w->CurrentEffect());
    EXPECT_EQ(w->CurrentEffect()->typeId, 17);
    ASSERT_TRUE(w->SelectEffect("Vintage"));
    QStringList names;
    QVariantList values;
    w->CurrentEffect()->GetParams(names, values);
    EXPECT_EQ(values[names.indexOf("vintageShiftPt")].toPointF(), QPointF(0.25, -0.5));
    EXPECT_EQ(values[names.indexOf("vintageFrameColor")].value<QColor>(), QColor(10, 20, 30));
}

// Hostile preset files kept as regressions (tests/editor/regressions/
// presets/): each import ends in a message naming what is wrong; before,
// the first three failed without any and the last listed a preset that did
// nothing when applied.
TEST_F(WindowTest, HostilePresetFilesImportWithAMessage)
{
    struct Expected
    {
        bool imported;
        const char* message;
    };
    // The last file counts as imported although it gives a message: a preset with a bad number is
    // left out by itself and doesn't fail the whole file.
    const std::map<QString, Expected> expected = {
        {"unknown-effect.arts", {false, "The presets are for an unknown effect (type 77, \"Nonexistent\")."}},
        {"type-minus-5.arts", {false, "The presets are for an unknown effect (type -5, \"\")."}},
        {"version-9.9.arts", {false, "Version \"9.9\" of the preset file is not supported."}},
        {"halftone-size-nan.arts",
         {true, "Dots nan : parameter 'halftoneSize' holds \"nan\", not a finite number: the preset is left out"}},
    };
    ZorpaTest::ForEachRegression(
        "tests/editor/regressions/presets", expected, [&](const QString& path, const Expected& want) {
            // Emptied for each file, so that the count of exactly one message belongs to this
            // import alone.
            messages.texts.clear();
            EXPECT_EQ(w->ImportPresets(path), want.imported);
            ASSERT_EQ(messages.texts.size(), 1);
            EXPECT_TRUE(messages.texts[0].contains(QString::fromUtf8(want.message))) << messages.texts[0].toStdString();
        });
    const PresetList& list = w->Presets().presets("Halftone");
    EXPECT_GE(list.indexOf("Dots ok"), 0);
    EXPECT_EQ(list.indexOf("Dots nan"), -1);
}
