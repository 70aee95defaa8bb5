// The main road as a photographer meets it, through the real window driven by
// the test tool's editor scripts or offscreen: what a batch reports when it
// ends, the Glitch pen through its runs, ...
#include "EditorTestSupport.h"
#include "UiProbeRun.h"

#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/DrawItem.h"
#include "dataview/tools/PenTool.h"
#include "editor/PluginUI.h"
#include "editor/mask/MaskModel.h"
#include "editor/presets/EffectPreset.h"
#include "editor/presets/PresetFile.h"
#include "effects/framework/filterBase.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/ui/FileDialogs.h"
#include "fileformat/ui/SaveAsDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractButton>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using ZorpaTest::ProbeRun;
using ZorpaTest::RunUiProbe;

namespace {

bool Copy(const QString& corpus, const QString& to) { return QFile::copy(ZorpaTest::CorpusDir() + "/" + corpus, to); }

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

// A batch ends with a summary: how many results were written where, and
// which files of the folder were left out and why. A write error on the
// second of three files stops it there: the third is not written.
TEST(MainRoadBatch, EndsWithASummaryAndStopsAtTheFirstError)
{
    struct Case
    {
        const char* what;
        const char* blocked; // a folder in the target where a result would go
        QStringList written;
        QStringList says;
    };
    const Case cases[] = {
        {"all written",
         nullptr,
         {"a_m.png", "b_m.png", "c_m.png"},
         {"3 pictures written to", "Left out:", "notes.txt: not a picture of a type the program reads"}},
        {"write error on the second",
         "b_m.png",
         {"a_m.png"},
         {"b_m.png", "1 picture had been written before the batch stopped.", "notes.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("src"));
        QDir().mkpath(dir.filePath("dst"));
        for (const char* n : {"a.png", "b.png", "c.png"})
            ASSERT_TRUE(Copy("pngsuite/png/basn2c08.png", dir.filePath(QString("src/") + n)));
        ASSERT_TRUE(WriteText(dir.filePath("src/notes.txt"), "shot list\n"));
        if (c.blocked) {
            ASSERT_TRUE(QDir().mkpath(dir.filePath(QString("dst/") + c.blocked)));
        }
        const ProbeRun r = RunUiProbe(
            QString("effect Channel Mixer\npreset #0\nbatch %1/src %1/dst [N]_m 4\n").arg(dir.path()), dir.path());
        ASSERT_TRUE(r.Finished()) << r.Failure();
        const QStringList files = QDir(dir.filePath("dst")).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(files, c.written) << r.lines.join("\n").toStdString();
        const QStringList messages = r.Messages();
        ASSERT_EQ(messages.size(), 1) << r.lines.join("\n").toStdString();
        for (const QString& s : c.says)
            EXPECT_TRUE(messages[0].contains(s)) << s.toStdString() << " not in: " << messages[0].toStdString();
    }
}

namespace {

QString Portrait() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

class MainRoadWindow : public EditorWindowTest
{};

// Paints one stroke the way the pen tool reports it: press, move, release.
void Stroke(Zorpa::DataView::PenTool& pen, QPointF from, QPointF to)
{
    emit pen.key_pressed(true, from);
    emit pen.mouse_moved(from, to);
    emit pen.key_pressed(false, to);
}

bool MaskShown(PluginUI& w)
{
    auto* item = w.View()->GetPrimaryViewport()->FindItem(&w.Data().maskPyramid);
    return item && item->IsVisible();
}

} // namespace

// The Glitch pen stays on through the runs its strokes start, so the next
// drag paints again; "Show Stroke" keeps the mask in view after a stroke and
// after an undo.
TEST_F(MainRoadWindow, GlitchPenStaysOnAndTheMaskStaysInView)
{
    ASSERT_TRUE(Loaded(Portrait()));
    ASSERT_TRUE(w->SelectEffect("Glitch"));
    Settle(*w);
    auto* red = Find<QAbstractButton>("btnRedPen");
    auto* show = Find<QAbstractButton>("btnShowStroke");
    ASSERT_TRUE(red && show);
    red->click();
    auto* pen = dynamic_cast<Zorpa::DataView::PenTool*>(w->View()->GetTool());
    ASSERT_NE(pen, nullptr);
    int states = w->Mask().MaskStateId();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Stroke(*pen, QPointF(20 + 30 * i, 20), QPointF(20 + 30 * i, 100));
        Settle(*w);
        EXPECT_TRUE(w->ResultReady()) << "the stroke ran the effect again";
        EXPECT_EQ(w->View()->GetTool(), pen) << "the run switched the pen off";
        EXPECT_TRUE(red->isChecked());
        EXPECT_TRUE(show->isChecked());
        EXPECT_TRUE(MaskShown(*w));
        EXPECT_GT(w->Mask().MaskStateId(), states) << "the drag painted nothing";
        states = w->Mask().MaskStateId();
    }
    // Ctrl+Z (the undo button) and its run keep the mask in view too.
    Find<QAbstractButton>("btnUndo")->click();
    Settle(*w);
    EXPECT_TRUE(show->isChecked());
    EXPECT_TRUE(MaskShown(*w));
    EXPECT_EQ(w->View()->GetTool(), pen);
    // With the pen off, the user's own switch decides.
    red->click();
    show->click();
    Settle(*w);
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(MaskShown(*w));
}

// The open and save dialogs list every file type once (the window's format
// manager registers each group of formats once) and every type a photographer
// saves to is there.
TEST_F(MainRoadWindow, FileDialogsListEveryTypeOnce)
{
    using namespace Zorpa::Document::FileFormat;
    InstallSystemFileDialogs();
    QString openFilter, saveFilter;
    FileDialogHooks hooks = FileDialogHooks::Current();
    hooks.warning = [](QWidget*, const QString&, const QString&, int) { return int(QDialogButtonBox::No); };
    hooks.getOpenFileName = [&](QWidget*, const QString&, const QString&, const QString& filter, QString*,
                                QFileDialog::Options) {
        openFilter = filter;
        return QString();
    };
    hooks.getSaveFileName = [&](QWidget*, const QString&, const QString&, const QString& filter, QString*,
                                QFileDialog::Options) {
        saveFilter = filter;
        return QString();
    };
    const FileDialogHooks old = FileDialogHooks::Install(hooks);
    EXPECT_FALSE(w->LoadImageFile(QString())) << "the open dialog was cancelled";
    ASSERT_TRUE(Loaded(Portrait()));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    EXPECT_FALSE(w->SaveResult(false)) << "the save dialog was cancelled";
    FileDialogHooks::Install(old);
    FileFormatManager::SetFileDialogProvider(nullptr);

    for (const auto& [which, filter] : {std::pair{"open", openFilter}, std::pair{"save", saveFilter}}) {
        SCOPED_TRACE(which);
        const QStringList entries = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
        ASSERT_FALSE(entries.isEmpty());
        QStringList seen;
        for (const QString& e : entries) {
            EXPECT_FALSE(seen.contains(e)) << e.toStdString() << " is listed twice in " << filter.toStdString();
            seen << e;
        }
    }
    for (const char* ext : {"*.jpg", "*.png", "*.tif", "*.webp", "*.bmp", "*.tga", "*.pdf"})
        EXPECT_TRUE(saveFilter.contains(QLatin1String(ext))) << ext << " missing from " << saveFilter.toStdString();
}

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return f.fileName();
}

// A PNG of the public corpus whose compressed data stream is broken.
QByteArray DamagedPng()
{
    QFile f(ZorpaTest::CorpusDir() + "/pillow/images/broken_data_stream.png");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A picture that does not open is named, with what is wrong with it, whether
// it comes from the command line, the recent files or the open dialog.
TEST_F(MainRoadWindow, AFileThatDoesNotOpenIsNamedWithTheReason)
{
    QByteArray noise(4096, 0);
    quint32 x = 12345;
    for (char& c : noise)
        c = char((x = x * 1103515245u + 12345u) >> 24);
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"garbage.jpg", noise, "not a picture of a type the program reads"},
        {"notes.png", "These are words, not pixels.\n", "not a picture of a type the program reads"},
        {"empty.tif", QByteArray(), "empty"},
        {"damaged.png", DamagedPng(), "damaged or incomplete"},
        {"document.pdf", "%PDF-1.4\n%\xe2\xe3\n1 0 obj\n<<>>\nendobj\n", "PDF documents are written"},
    };
    ASSERT_FALSE(cases[3].bytes.isEmpty()) << "corpus file missing";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(dir, c.name, c.bytes);
        ASSERT_FALSE(path.isEmpty());
        messages.texts.clear();
        EXPECT_FALSE(w->LoadImageFile(path));
        ASSERT_EQ(messages.texts.size(), 1);
        const QString text = messages.texts[0];
        EXPECT_TRUE(text.contains(c.name)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        EXPECT_FALSE(text.contains("Unsupported loading")) << text.toStdString();
    }
    // A pipe nobody writes to and a device that reads without end are named
    // at once (the window never waits on them).
    const QString pipe = dir.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        messages.texts.clear();
        EXPECT_FALSE(w->LoadImageFile(path));
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].contains(QFileInfo(path).fileName())) << messages.texts[0].toStdString();
        EXPECT_TRUE(messages.texts[0].contains("pipe, device or socket, not a picture"))
            << messages.texts[0].toStdString();
    }
    // Through the open dialog: the file is named before the dialog asks again.
    using namespace Zorpa::Document::FileFormat;
    InstallSystemFileDialogs();
    const QString garbage = dir.filePath("garbage.jpg");
    int asked = 0;
    FileDialogHooks hooks = FileDialogHooks::Current();
    hooks.getOpenFileName = [&](QWidget*, const QString&, const QString&, const QString&, QString*,
                                QFileDialog::Options) { return ++asked == 1 ? garbage : QString(); };
    const FileDialogHooks old = FileDialogHooks::Install(hooks);
    messages.texts.clear();
    EXPECT_FALSE(w->LoadImageFile(QString()));
    FileDialogHooks::Install(old);
    FileFormatManager::SetFileDialogProvider(nullptr);
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("garbage.jpg")) << messages.texts[0].toStdString();
}

// "Save changes?" comes up for a result the user made and has not saved, on
// screen or waiting for its next run, and never for the run a load starts by
// itself.
TEST_F(MainRoadWindow, TheSaveQuestionComesOnlyForUnsavedWork)
{
    const QString other = ZorpaTest::CorpusDir() + "/pillow/images/hopper.png";
    auto asked = [&] {
        for (const QString& t : messages.texts)
            if (t.contains("save the changes"))
                return true;
        return false;
    };
    ASSERT_TRUE(Loaded(Portrait()));
    EXPECT_TRUE(w->ResultReady()) << "the load ran the effect";
    EXPECT_FALSE(w->HasUnsavedWork());
    messages.texts.clear();
    ASSERT_TRUE(Loaded(other));
    EXPECT_FALSE(asked()) << "nothing was changed since the load";

    // A Halftone result on screen, then a preset chosen: the question comes
    // whether or not the page ran again.
    ASSERT_TRUE(w->SelectEffect("Halftone"));
    Settle(*w);
    w->runFilter();
    Settle(*w);
    ASSERT_TRUE(w->ApplyPreset("Dots"));
    Settle(*w);
    EXPECT_TRUE(w->HasUnsavedWork());
    messages.texts.clear();
    messages.answers = {int(QDialogButtonBox::Cancel)};
    EXPECT_FALSE(Loaded(Portrait())) << "Cancel keeps the unsaved result";
    EXPECT_TRUE(asked());
    EXPECT_EQ(w->Data().fileName_, other);

    // Saved: no question.
    const QString target = dir.filePath("halftone.png");
    ASSERT_TRUE(w->SaveResult(true, target));
    EXPECT_FALSE(w->HasUnsavedWork());
    messages.texts.clear();
    EXPECT_TRUE(Loaded(Portrait()));
    EXPECT_FALSE(asked());
}

namespace {

QImage Result(PluginUI& w)
{
    QImage img;
    Zorpa::DataStorage::PlaneToQImage(img, Zorpa::CMM::cProfile::ptr_t(),
                                      Zorpa::DataStorage::PixelPlane(w.Data().resultPyramid), true);
    return img.convertToFormat(QImage::Format_RGB32);
}

// A picture of strong colours: six hue bands over a brightness ramp.
QString ColourChart(const QTemporaryDir& dir)
{
    QImage img(240, 160, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, QColor::fromHsv((x / 40) * 60, 200, 80 + y));
    const QString path = dir.filePath("chart.png");
    return img.save(path) ? path : QString();
}

} // namespace

// Built-in presets look as their names say: black-and-white ones give grey,
// sepia and warm ones tone every pixel brown to orange, the page curl's
// "Reverse" presets draw the back of the page in their metal.
TEST_F(MainRoadWindow, NamedPresetsLookAsTheirNamesSay)
{
    const QString chart = ColourChart(dir);
    ASSERT_TRUE(Loaded(chart));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    const struct
    {
        const char* preset;
        int hueLo, hueHi;  // -1: grey
        int maxSaturation; // of HSV, for the grey ones
    } tones[] = {{"B&W Photo", -1, -1, 3},
                 {"B&W Bright", -1, -1, 3},
                 {"Sepia", 20, 45, 255},
                 {"Sepia Light", 20, 45, 255},
                 {"Warm", 15, 45, 255}};
    for (const auto& t : tones) {
        SCOPED_TRACE(t.preset);
        ASSERT_TRUE(w->ApplyPreset(t.preset));
        Settle(*w);
        const QImage out = Result(*w);
        ASSERT_FALSE(out.isNull());
        int wrong = 0, maxSat = 0;
        for (int y = 0; y < out.height(); y += 3)
            for (int x = 0; x < out.width(); x += 3) {
                const QColor c = out.pixelColor(x, y);
                maxSat = std::max(maxSat, c.hsvSaturation());
                if (t.hueLo >= 0 && c.hsvSaturation() > 20 && (c.hsvHue() < t.hueLo || c.hsvHue() > t.hueHi))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pixels toned outside " << t.hueLo << ".." << t.hueHi;
        EXPECT_LE(maxSat, t.maxSaturation) << "colour of the photo kept";
        if (t.hueLo >= 0) {
            EXPECT_GE(maxSat, 15) << "no tone at all";
        }
    }

    // The page curl on a plain grey picture: what differs from that grey,
    // apart from the lifted area's white and the shadow, is the back of the
    // curl, which is in the named metal's colours.
    QImage grey(240, 160, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    ASSERT_TRUE(grey.save(dir.filePath("grey.png")));
    ASSERT_TRUE(Loaded(dir.filePath("grey.png")));
    ASSERT_TRUE(w->SelectEffect("Page Curl"));
    Settle(*w);
    const struct
    {
        const char* preset;
        int hueLo, hueHi, satLo, satHi;
    } curls[] = {
        {"Gold Reverse", 35, 55, 110, 255}, {"Bronze Reverse", 15, 40, 110, 255}, {"Silver Reverse", 0, 359, 0, 25}};
    for (const auto& c : curls) {
        SCOPED_TRACE(c.preset);
        ASSERT_TRUE(w->ApplyPreset(c.preset));
        Settle(*w);
        const QImage out = Result(*w);
        ASSERT_FALSE(out.isNull());
        int curl = 0, inFamily = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                const QColor o = out.pixelColor(x, y);
                if (std::abs(o.red() - 128) + std::abs(o.green() - 128) + std::abs(o.blue() - 128) < 30)
                    continue;
                if (o.value() > 245 || (o.hsvSaturation() < 30 && o.value() < 128))
                    continue; // the lifted area, the shadow
                ++curl;
                const int h = o.hsvHue() < 0 ? 0 : o.hsvHue();
                if (h >= c.hueLo && h <= c.hueHi && o.hsvSaturation() >= c.satLo && o.hsvSaturation() <= c.satHi)
                    ++inFamily;
            }
        ASSERT_GT(curl, 100) << "no curl drawn";
        EXPECT_GT(inFamily, curl / 2) << inFamily << " of " << curl << " curl pixels in the metal's colours";
    }
}

// A built-in preset reaches the effect as it is stored: a page's radio
// buttons take one choice each, so a preset with two choices of a group on,
// or none, would show one choice and run another (and a batch of the same
// preset would make a third picture). Every preset of the pages with radio
// groups, applied in the window: the buttons show what the preset stores and
// the effect runs with it.
TEST_F(MainRoadWindow, PresetsReachThePageRadioButtonsAndTheEffectAsStored)
{
    ASSERT_TRUE(Loaded(ColourChart(dir)));
    const struct
    {
        const char* effect;
        const char* page;
        const char* file;
    } pages[] = {{"Artistic Crop", "page_Blur", "Crop.arts"}, {"Partout", "page_Partout", "Passe-Partout.arts"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.effect);
        ASSERT_TRUE(w->SelectEffect(page.effect));
        Settle(*w);
        EffectPresetList presets;
        int type = 0;
        QString typeName;
        ASSERT_TRUE(ReadPresetFile(QStringLiteral(":/Resources/Presets/") + page.file, presets, type, typeName));
        ASSERT_FALSE(presets.isEmpty());
        auto* form = w->findChild<QWidget*>(QLatin1String(page.page));
        ASSERT_NE(form, nullptr);
        const QList<QRadioButton*> radios = form->findChildren<QRadioButton*>();
        ASSERT_GE(radios.size(), 2);
        for (const EffectPreset& preset : presets) {
            SCOPED_TRACE(preset.name.toStdString());
            ASSERT_TRUE(w->ApplyPreset(preset.name));
            Settle(*w);
            QStringList names;
            QVariantList values;
            w->CurrentEffect()->GetParams(names, values);
            for (QRadioButton* radio : radios) {
                const int stored = preset.paramNames.indexOf(radio->objectName());
                const int running = names.indexOf(radio->objectName());
                ASSERT_GE(stored, 0) << radio->objectName().toStdString();
                ASSERT_GE(running, 0) << radio->objectName().toStdString();
                const bool want = preset.paramValues[stored].toBool();
                EXPECT_EQ(radio->isChecked(), want) << radio->objectName().toStdString() << " shown";
                EXPECT_EQ(values[running].toBool(), want) << radio->objectName().toStdString() << " run";
            }
        }
    }
}

// A picture opened before the window is first shown (a file named on the
// command line) runs the effect once the window is up; that run is the
// load's, so closing or opening another file asks nothing.
TEST(MainRoadStart, TheFirstRunOfAPictureOpenedAtTheStartIsNoUnsavedWork)
{
    EditorSettingsRoot().remove(QString());
    RecordedMessages messages;
    PluginUI w;
    w.resize(1000, 700);
    ASSERT_TRUE(w.LoadImageFile(Portrait()));
    w.show();
    Settle(w);
    EXPECT_TRUE(w.ResultReady()) << "the window ran the effect on the picture";
    EXPECT_FALSE(w.HasUnsavedWork());
    ASSERT_TRUE(w.LoadImageFile(ZorpaTest::CorpusDir() + "/pillow/images/hopper.png"));
    Settle(w);
    for (const QString& t : messages.texts)
        EXPECT_FALSE(t.contains("save the changes")) << t.toStdString();
}
