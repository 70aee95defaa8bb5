// Gradient library files as hostile input, and the library panel's entries,
// names, buttons, stored form and imports.
#include "cmm/Converter.h"
#include "core/Settings.h"
#include "document/analysis/GradientColor.h"
#include "gui/GradientLibrary.h"
#include "gui/GradientLibraryFile.h"
#include "gui/GuiSettings.h"
#include "gui/ModalHelper.h"

#include <QBuffer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <sys/stat.h>

using namespace Zorpa;
using namespace Zorpa::GUI;
using Zorpa::DataStorage::ColorExchange;
using Zorpa::Document::GradientData;

namespace {

// Feeds sound, damaged and oversized gradient documents to the reader, from memory, from a slow
// device and from files, then works the library panel through its own widgets. Doc and Gradient
// put the XML together as plain text, so a case can hold values that no writer would produce. The
// panel tests share one settings store and one presets path, which the fixture resets around each
// test, and several libraries loaded from that store show what was really saved. A message box
// blocks its caller, so its answer is set up before the action that opens it. The last test reads
// the presets of the source tree.
QByteArray Doc(const QByteArray& gradients)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GradientLibrary>\n" + gradients + "</GradientLibrary>\n";
}

// Black to white, fully opaque: two stops are the fewest the reader accepts, so a case built on
// this fails only through what surrounds it.
const QByteArray kTwoStops =
    "<Point Position=\"0\" ColorEnabled=\"1\" OpacityEnabled=\"1\" Opacity=\"100\" Color=\"0;0;0\"/>"
    "<Point Position=\"1\" ColorEnabled=\"1\" OpacityEnabled=\"1\" Opacity=\"100\" Color=\"255;255;255\"/>";

GradientFileResult Read(const QByteArray& bytes, std::vector<GradientFileEntry>& entries,
                        const GradientFileLimits& limits = GradientFileLimits())
{
    QBuffer buffer;
    // The order matters: QBuffer ignores setData once it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadGradientLibrary(buffer, entries, limits);
}

// The entry count is compared for each case, and is 0 for a refused document. The skipped count is
// compared only when the document reads ok; a refused one must give an error text instead.
struct DocCase
{
    const char* name;
    QByteArray bytes;
    bool ok;
    int entries; // usable gradients read
    int skipped;
};

class GradientFileDocuments : public ::testing::TestWithParam<DocCase>
{};

// Checks the promise the reader makes for what it hands out, whatever the input was: at least two
// stops, finite positions from 0 to 1 in rising order, opacity and smoothness from 0 to 100.
TEST_P(GradientFileDocuments, ReadsOnlyUsableGradients)
{
    const DocCase c = GetParam();
    std::vector<GradientFileEntry> entries;
    const GradientFileResult r = Read(c.bytes, entries);
    EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
    EXPECT_EQ(int(entries.size()), c.entries);
    if (c.ok) {
        EXPECT_EQ(r.skipped, c.skipped);
    } else {
        EXPECT_FALSE(r.error.isEmpty());
    }
    for (const GradientFileEntry& e : entries) {
        ASSERT_GE(e.gradient.points.size(), 2u);
        for (size_t i = 0; i < e.gradient.points.size(); ++i) {
            const GradientData::Point& p = e.gradient.points[i];
            EXPECT_TRUE(std::isfinite(p.position));
            EXPECT_GE(p.position, 0.0f);
            EXPECT_LE(p.position, 1.0f);
            EXPECT_GE(p.opacity, 0);
            EXPECT_LE(p.opacity, 100);
            // The first stop has no predecessor. Equal positions are allowed, so the order is
            // checked with "less or equal".
            if (i > 0) {
                EXPECT_LE(e.gradient.points[i - 1].position, p.position);
            }
        }
        EXPECT_GE(e.gradient.smooth, 0);
        EXPECT_LE(e.gradient.smooth, 100);
    }
}

// Attributes and points go in verbatim, without escaping, so the caller is responsible for quotes
// and can break them on purpose.
QByteArray Gradient(const QByteArray& attrs, const QByteArray& points)
{
    return "<Gradient " + attrs + ">" + points + "</Gradient>\n";
}

// Two kinds of failure are kept apart: an unusable gradient in well-formed XML is skipped and the
// read stays ok, while broken XML or another root element refuses the whole file. Finite numbers
// out of range are pulled into range, but nan, infinity, 1e999 and an id above 2147483647 cost the
// gradient. The cut at 120 bytes falls inside the first Point tag, as 57 bytes of header and root
// and 26 of the Gradient tag come before it. The GIF bytes need their length of 10 because they
// contain zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientFileDocuments,
    ::testing::Values(
        DocCase{"plain", Doc(Gradient("Name=\"a\" Id=\"1\" Smooth=\"50\"", kTwoStops)), true, 1, 0},
        DocCase{"empty library", Doc(""), true, 0, 0},
        DocCase{"one stop", Doc(Gradient("Name=\"a\" Id=\"1\"", "<Point Position=\"0\"/>")), true, 0, 1},
        DocCase{"no stops", Doc(Gradient("Name=\"a\" Id=\"1\"", "")), true, 0, 1},
        DocCase{"nan position",
                Doc(Gradient("Name=\"a\" Id=\"1\"", "<Point Position=\"nan\"/><Point Position=\"1\"/>")), true, 0, 1},
        DocCase{"infinite opacity",
                Doc(Gradient("Name=\"a\" Id=\"1\"", "<Point Position=\"0\" Opacity=\"-inf\"/><Point Position=\"1\"/>")),
                true, 0, 1},
        DocCase{"huge exponent", Doc(Gradient("Name=\"a\" Id=\"1\" Smooth=\"1e999\"", kTwoStops)), true, 0, 1},
        DocCase{"id beyond int", Doc(Gradient("Name=\"a\" Id=\"99999999999\"", kTwoStops)), true, 0, 1},
        DocCase{"out of range numbers",
                Doc(Gradient("Name=\"a\" Id=\"1\" Smooth=\"-7\"",
                             "<Point Position=\"3\" Opacity=\"900\" Color=\"999;-1;12\"/>"
                             "<Point Position=\"-2\" Opacity=\"-5\" Color=\"1\"/>")),
                true, 1, 0},
        DocCase{"bad next to good",
                Doc(Gradient("Name=\"bad\" Id=\"1\"", "<Point Position=\"0\"/>") +
                    Gradient("Name=\"good\" Id=\"2\"", kTwoStops)),
                true, 1, 1},
        DocCase{"cut inside a gradient", Doc(Gradient("Name=\"a\" Id=\"1\"", kTwoStops)).left(120), false, 0, 0},
        DocCase{"not xml", QByteArray("GIF89a\x01\x00\x01\x00", 10), false, 0, 0},
        DocCase{"empty file", QByteArray(), false, 0, 0},
        DocCase{"other root", QByteArray("<?xml version=\"1.0\"?><Palette/>"), false, 0, 0},
        DocCase{"mismatched tags", Doc("<Gradient Name=\"a\"><Point></Gradient>"), false, 0, 0}),
    [](const ::testing::TestParamInfo<DocCase>& info) {
        // Test names may hold only letters, digits and underscores, so "nan position" becomes
        // "nan_position". Case names must still differ after this change. The cast is needed
        // because isalnum is undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(GradientFileLimitsTest, CapsStopsEntriesAndBytes)
{
    GradientFileLimits limits;
    limits.maxStops = 3;
    limits.maxEntries = 2;
    QByteArray many;
    for (int i = 0; i < 5; ++i)
        many += "<Point Position=\"0.5\"/>";
    QByteArray doc = Doc(Gradient("Name=\"many\" Id=\"1\"", many) + Gradient("Name=\"a\" Id=\"2\"", kTwoStops) +
                         Gradient("Name=\"b\" Id=\"3\"", kTwoStops) + Gradient("Name=\"c\" Id=\"4\"", kTwoStops));
    std::vector<GradientFileEntry> entries;
    GradientFileResult r = Read(doc, entries, limits);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_EQ(entries[1].name, "b");
    // One skipped for its 5 stops against a limit of 3, and "c" because "a" and "b" had already
    // filled the 2 entries.
    EXPECT_EQ(r.skipped, 2);

    limits = GradientFileLimits();
    limits.maxBytes = 100;
    r = Read(doc, entries, limits);
    EXPECT_FALSE(r.ok);
    // The vector still held "a" and "b" from the read before, so a refused read must also empty
    // it.
    EXPECT_TRUE(entries.empty());
}

namespace {

// A pipe-like device: sequential, and each read gives at most 1000 bytes.
class TrickleDevice : public QIODevice
{
public:
    explicit TrickleDevice(const QByteArray& bytes) : data(bytes) { open(QIODevice::ReadOnly); }
    // A sequential device cannot seek and cannot tell its full length in advance, so the byte
    // limit has to be judged on what actually arrives.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        // The smallest of the request, 1000 and what is left: 2500 bytes asked for in large reads
        // come as 1000, 1000 and 500, and then -1 for the end.
        const qint64 n = std::min<qint64>({max, 1000, qint64(data.size()) - at});
        if (n <= 0)
            return -1;
        std::memcpy(out, data.constData() + at, size_t(n));
        at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data;
    // Offset of the next byte to give out. The class counts it itself because pos() of a
    // sequential QIODevice stays 0.
    qint64 at = 0;
};

} // namespace

// A library of several hundred kilobytes is read whole, from a file and from
// a device that gives it in small parts, up to the byte limit itself; one
// byte more is refused.
TEST(GradientFileLimitsTest, LargeLibrariesReadWholeUpToTheByteLimit)
{
    QByteArray gradients;
    const int count = 1500;
    for (int i = 0; i < count; ++i)
        gradients +=
            Gradient("Name=\"g" + QByteArray::number(i) + "\" Id=\"" + QByteArray::number(i + 1) + "\"", kTwoStops);
    const QByteArray doc = Doc(gradients);
    // Guards the test's own premise: above 196608 bytes the slow device needs at least 197 reads,
    // so a reader that stops after one short read cannot pass.
    ASSERT_GT(doc.size(), 3 * 65536);
    for (const bool sequential : {false, true}) {
        // The exact size must pass and one byte less must fail, which pins the limit as inclusive.
        for (const qint64 limit : {qint64(doc.size()), qint64(doc.size()) - 1}) {
            SCOPED_TRACE(std::string(sequential ? "sequential" : "buffer") + " limit " + std::to_string(limit));
            GradientFileLimits limits;
            limits.maxBytes = limit;
            // Raised to the number of gradients, so that only the byte limit can shorten or refuse
            // the read.
            limits.maxEntries = count;
            QBuffer buffer;
            buffer.setData(doc);
            buffer.open(QIODevice::ReadOnly);
            TrickleDevice trickle(doc);
            // The cast gives both branches the common type QIODevice; without it the two device
            // classes do not convert to each other.
            QIODevice& device = sequential ? static_cast<QIODevice&>(trickle) : buffer;
            std::vector<GradientFileEntry> entries;
            const GradientFileResult r = ReadGradientLibrary(device, entries, limits);
            if (limit == doc.size()) {
                ASSERT_TRUE(r.ok) << r.error.toStdString();
                ASSERT_EQ(entries.size(), size_t(count));
                // Names start at g0, so the last of 1500 is g1499. Finding it shows that the tail
                // was read, not just the right number of entries.
                EXPECT_EQ(entries.back().name, QStringLiteral("g%1").arg(count - 1));
            } else {
                EXPECT_FALSE(r.ok);
                EXPECT_TRUE(r.error.contains(QString::number(limit))) << r.error.toStdString();
                EXPECT_TRUE(entries.empty());
            }
        }
    }
}

// The stops are written in reverse order, at 1.5, 0.5 and -1. Clamped they are 1, 0.5 and 0, and
// sorting puts the last one first, so index 0 below is the stop written third.
TEST(GradientFileReadTest, SortsClampsPadsAndDerives)
{
    const QByteArray doc = Doc(
        Gradient("Name=\"x\" Id=\"5\" Smooth=\"250\"",
                 "<Point Position=\"1.5\" ColorEnabled=\"1\" OpacityEnabled=\"1\" Opacity=\"400\" Color=\"300;20\"/>"
                 "<Point Position=\"0.5\" ColorEnabled=\"0\" OpacityEnabled=\"1\" Opacity=\"50\" Color=\"9;9;9\"/>"
                 "<Point Position=\"-1\" ColorEnabled=\"1\" OpacityEnabled=\"1\" Opacity=\"-3\" Color=\"0;0;0\"/>"));
    std::vector<GradientFileEntry> entries;
    ASSERT_TRUE(Read(doc, entries).ok);
    ASSERT_EQ(entries.size(), 1u);
    const GradientData& g = entries[0].gradient;
    EXPECT_EQ(g.smooth, 100);
    ASSERT_EQ(g.points.size(), 3u);
    EXPECT_EQ(g.points[0].position, 0.0f);
    EXPECT_EQ(g.points[0].opacity, 0);
    EXPECT_EQ(g.points[2].position, 1.0f);
    EXPECT_EQ(g.points[2].opacity, 100);
    const QColor end = g.points[2].color.ToQColor();
    // From "300;20": 300 is clamped to 255 and the missing third channel is filled with 0.
    EXPECT_EQ(end, QColor(255, 20, 0));
    // The middle stop carries no colour: it takes the straight mix of its
    // neighbours, half way between black and (255, 20, 0).
    const QColor mid = g.points[1].color.ToQColor();
    // (0 + 255) / 2 is 127.5 and (0 + 20) / 2 is 10. The 9;9;9 written for this stop is ignored
    // because its colour is switched off.
    EXPECT_NEAR(mid.red(), 128, 1);
    EXPECT_NEAR(mid.green(), 10, 1);
}

// Each test gets its own temporary directory with a presets file of two gradients, ids 1 and 2, so
// a freshly loaded library has 2 entries and the counts below are 2 plus the user's own.
class GradientLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CMM::InstallProcessingFactory();
        // Libraries save into this shared store, so entries saved by one test would otherwise turn
        // up in the next.
        GuiSettingsStore()->clear();
        ASSERT_TRUE(dir.isValid());
        presets = dir.filePath("gradient.presets");
        QFile f(presets);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Doc(Gradient("Name=\"Preset A\" Id=\"1\" Smooth=\"100\"", kTwoStops) +
                    Gradient("Name=\"Preset B\" Id=\"2\" Smooth=\"30\"", kTwoStops)));
        // Closing flushes the file, so a library that loads the presets finds them complete.
        f.close();
        GradientLibrary::SetPresetsPath(presets);
    }
    // The path is static and outlives the fixture, while the directory it points into is deleted
    // with it.
    void TearDown() override { GradientLibrary::SetPresetsPath(QString()); }

    // Only the red of the first stop varies, so two results are equal exactly when r is equal.
    static GradientData Colored(int r)
    {
        GradientData g;
        g.points[0].color = Document::GradientColor::FromQColor(QColor(r, 0, 0));
        return g;
    }
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // The file is closed, and so flushed, when f goes out of scope; the caller can read the
        // path at once.
        return path;
    }
    // The same group for every library, which is what lets one see what another has saved.
    static void Load(GradientLibrary& lib) { lib.LoadFromSettings(GuiSettingsGroup("Gradient")); }

    QTemporaryDir dir;
    QString presets;
};

TEST_F(GradientLibraryTest, PresetsComeFirstWithShiftedIdsAndCannotBeDeleted)
{
    GradientLibrary lib;
    Load(lib);
    ASSERT_EQ(lib.List()->count(), 2);
    // A preset's id in the list is its file id minus 1000: 1 becomes -999 and 2 becomes -998.
    // Negative ids therefore mark presets.
    EXPECT_EQ(lib.List()->item(0)->data(Qt::UserRole).toInt(), -999);
    EXPECT_EQ(lib.List()->item(1)->data(Qt::UserRole).toInt(), -998);
    EXPECT_EQ(lib.Entries().at(-999).name, "Preset A");
    EXPECT_FALSE(lib.DeleteButton()->isEnabled());
    lib.show();
    QSignalSpy selected(&lib, &GradientLibrary::GradientSelected);
    // Item views take mouse input on their viewport, and visualItemRect is in viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(lib.List()->viewport(), Qt::LeftButton, {},
                      lib.List()->visualItemRect(lib.List()->item(1)).center());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].toInt(), -998);
    EXPECT_EQ(lib.CurrentName(), "Preset B");
    EXPECT_EQ(lib.CurrentGradient().smooth, 30);
    EXPECT_FALSE(lib.DeleteButton()->isEnabled());
    // Presets are never stored.
    lib.SaveToSettings();
    EXPECT_TRUE(SettingsGroupRO(GuiSettingsGroup("Gradient"), "GradientLibrary").childGroups().isEmpty());
    const int id = lib.AddGradient(Colored(3), "user", true, GradientLibrary::kNextId);
    // User ids start at 0, although one above the highest preset id would be -997 and would fall
    // among the presets.
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(lib.DeleteButton()->isEnabled());
}

TEST_F(GradientLibraryTest, NewContinuesTheNameAndTakesATypedOne)
{
    GradientLibrary lib;
    Load(lib);
    lib.SetGradient(Colored(10));
    EXPECT_EQ(lib.CurrentName(), "New Gradient");
    lib.NewButton()->click();
    EXPECT_EQ(lib.CurrentName(), "New Gradient");
    lib.NewButton()->click(); // the current item's name is still shown
    // The shown name is now taken, so a number is added; the next click counts it up to (2) and
    // does not append a second number to "(1)".
    EXPECT_EQ(lib.CurrentName(), "New Gradient (1)");
    lib.NewButton()->click();
    EXPECT_EQ(lib.CurrentName(), "New Gradient (2)");
    lib.NameEdit()->setText("Mine");
    lib.NewButton()->click();
    EXPECT_EQ(lib.CurrentName(), "Mine");
    QStringList names;
    // Entries are walked by rising id, so the presets with their negative ids lead and the new
    // ones follow in the order they were made.
    for (const auto& kv : lib.Entries())
        names << kv.second.name;
    EXPECT_EQ(names,
              QStringList({"Preset A", "Preset B", "New Gradient", "New Gradient (1)", "New Gradient (2)", "Mine"}));
}

TEST_F(GradientLibraryTest, StoredFormPadsIdsAndReloadsOnlyOnANewStamp)
{
    GradientLibrary lib;
    Load(lib);
    lib.AddGradient(Colored(1), "wide", false, 1234567);
    lib.AddGradient(Colored(2), "small", false, 3);
    lib.SaveToSettings();
    const SettingsGroupRO stored(GuiSettingsGroup("Gradient"), "GradientLibrary");
    QStringList groups = stored.childGroups();
    groups.sort();
    // Ids are padded to at least five digits: 3 becomes 00003, while 1234567 is longer and is kept
    // whole, not cut.
    EXPECT_EQ(groups, QStringList({"Item_00003", "Item_1234567"}));

    GradientLibrary other;
    Load(other);
    EXPECT_EQ(other.Entries().size(), 4u);
    // Same stamp: a change in the store is not seen.
    SettingsGroupRW(GuiSettingsGroup("Gradient"), "GradientLibrary/Item_00003").setValue("Name", "renamed");
    Load(other);
    // The store was written past the library, which left the stamp alone, so the second load keeps
    // the entries it already has.
    EXPECT_EQ(other.Entries().at(3).name, "small");
}

TEST_F(GradientLibraryTest, NewOrDeleteInOneLibraryReloadsTheOther)
{
    GradientLibrary a, b;
    Load(a);
    Load(b);
    a.SetGradient(Colored(50));
    a.NewButton()->click();
    // Library b was not loaded again by the test: a's new entry reached it through a's own save,
    // giving 2 presets plus 1.
    EXPECT_EQ(b.Entries().size(), 3u);
    // Must come before the click below, which does not return until its question is answered.
    // Buttons are matched by part of their text, so a mnemonic such as "&Yes" still fits.
    ZorpaTest::AnswerNextModal([](QWidget* box) {
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->text().contains("Yes"))
                button->click();
    });
    a.DeleteButton()->click();
    EXPECT_EQ(a.Entries().size(), 2u);
    EXPECT_EQ(b.Entries().size(), 2u);
}

TEST_F(GradientLibraryTest, RenamingAPresetMakesAUserCopy)
{
    GradientLibrary lib;
    Load(lib);
    QSignalSpy changed(&lib, &GradientLibrary::LibraryChanged);
    // Makes the first preset current, so that the typed name applies to it. Presets are not
    // changed, and the rename has to end in a new entry with the first user id, 0.
    lib.List()->setCurrentRow(0);
    lib.NameEdit()->setText("My copy");
    emit lib.NameEdit()->returnPressed();
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(lib.Entries().size(), 3u);
    EXPECT_EQ(lib.Entries().at(-999).name, "Preset A");
    EXPECT_EQ(lib.Entries().at(-998).name, "Preset B");
    EXPECT_EQ(lib.Entries().at(0).name, "My copy");
}

TEST_F(GradientLibraryTest, BadImportChangesNothing)
{
    GradientLibrary lib;
    Load(lib);
    lib.AddGradient(Colored(9), "keep me", false, 4);
    lib.SaveToSettings();
    // 90 bytes end just inside the first Point tag, so the file breaks off in the middle of a
    // gradient.
    const QString bad = Write("bad.gradlib", Doc(Gradient("Name=\"x\" Id=\"1\"", kTwoStops)).left(90));
    QString boxText;
    ZorpaTest::AnswerNextModal([&boxText](QWidget* box) {
        for (QWidget* w : box->findChildren<QWidget*>())
            if (w->metaObject()->className() == QByteArray("QLabel"))
                boxText += w->property("text").toString();
        static_cast<QDialog*>(box)->reject();
    });
    EXPECT_FALSE(lib.ImportFile(bad));
    EXPECT_TRUE(boxText.contains("Cannot read file")) << boxText.toStdString();
    EXPECT_EQ(lib.Entries().size(), 3u);
    // A second library reads the store anew, which shows that the failed import left the saved
    // form alone as well as the entries in memory.
    GradientLibrary reloaded;
    Load(reloaded);
    EXPECT_EQ(reloaded.Entries().at(4).name, "keep me");
}

TEST_F(GradientLibraryTest, ReplacingAsksAndDecliningKeepsTheLibrary)
{
    GradientLibrary lib;
    Load(lib);
    lib.AddGradient(Colored(9), "keep me", false, 4);
    lib.SaveToSettings();
    const QString good = Write("good.gradlib", Doc(Gradient("Name=\"imported\" Id=\"2\"", kTwoStops) +
                                                   Gradient("Name=\"their preset\" Id=\"-7\"", kTwoStops)));
    ZorpaTest::AnswerNextModal([](QWidget* box) {
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->text().contains("No"))
                button->click();
    });
    EXPECT_FALSE(lib.ImportFile(good));
    // Declining makes ImportFile return false, and the user entry with id 4 is still there.
    EXPECT_EQ(lib.Entries().count(4), 1u);

    ZorpaTest::AnswerNextModal([](QWidget* box) {
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->text().contains("Yes"))
                button->click();
    });
    EXPECT_TRUE(lib.ImportFile(good));
    // Presets, then the imported user entry; the other installation's preset
    // (negative id) is skipped.
    ASSERT_EQ(lib.Entries().size(), 3u);
    EXPECT_EQ(lib.Entries().at(2).name, "imported");
    // An import replaces the user entries and does not merge with them, so the old id 4 is gone.
    EXPECT_EQ(lib.Entries().count(4), 0u);
    EXPECT_EQ(lib.Entries().count(-7), 0u);
}

TEST_F(GradientLibraryTest, ExportWritesUserEntriesOnly)
{
    GradientLibrary lib;
    Load(lib);
    lib.AddGradient(Colored(9), "user", false, 4);
    const QString out = dir.filePath("out.gradlib");
    ASSERT_TRUE(lib.ExportFile(out));
    std::vector<GradientFileEntry> entries;
    ASSERT_TRUE(ReadGradientLibraryFile(out, entries).ok);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "user");
    // The id comes back unshifted; only presets have 1000 taken off when they are loaded.
    EXPECT_EQ(entries[0].id, 4);
}

// A gradient file to import that is a pipe nobody writes to, or a device,
// is refused at once with the reason.
TEST_F(GradientLibraryTest, PipesAndDevicesAreNoGradientFiles)
{
    const QString pipe = dir.filePath("pipe.gradlib");
    // Opening a pipe for plain reading blocks until somebody writes to it, so a reader that simply
    // opened this path would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
        // Starts with one entry, so that the check for an empty vector proves the reader cleared
        // it.
        std::vector<GradientFileEntry> entries(1);
        const GradientFileResult r = ReadGradientLibraryFile(path, entries);
        EXPECT_FALSE(r.ok) << path.toStdString();
        EXPECT_TRUE(r.error.contains("pipe, device or socket")) << r.error.toStdString();
        EXPECT_TRUE(entries.empty());
    }
}

TEST_F(GradientLibraryTest, ExportedColoursLoseTheirModel)
{
    GradientLibrary lib;
    Load(lib);
    GradientData g;
    ColorExchange cmyk(3);
    cmyk.values[0] = 0.0f, cmyk.values[1] = 1.0f, cmyk.values[2] = 1.0f, cmyk.values[3] = 0.0f;
    g.points[0].color = cmyk;
    lib.AddGradient(g, "cmyk", false, 1);
    const QString out = dir.filePath("cmyk.gradlib");
    ASSERT_TRUE(lib.ExportFile(out));
    std::vector<GradientFileEntry> entries;
    ASSERT_TRUE(ReadGradientLibraryFile(out, entries).ok);
    ASSERT_EQ(entries.size(), 1u);
    const ColorExchange back = entries[0].gradient.points[0].color;
    // The file holds a colour as three numbers from 0 to 255, so the four values set above cannot
    // survive, and model 3 returns as model 2.
    EXPECT_EQ(back.model, 2);
    // Compared through rgb() because QColor's own comparison uses 16-bit components, which the
    // file does not keep.
    EXPECT_EQ(back.ToQColor().rgb(), cmyk.ToQColor().rgb()); // the 8-bit screen colour
}

TEST_F(GradientLibraryTest, SetGradientSelectsAnEqualEntryOrNone)
{
    GradientLibrary lib;
    Load(lib);
    const int id = lib.AddGradient(Colored(77), "red-ish", false, GradientLibrary::kNextId);
    QSignalSpy selected(&lib, &GradientLibrary::GradientSelected);
    lib.SetGradient(Colored(77));
    EXPECT_EQ(lib.List()->currentItem()->data(Qt::UserRole).toInt(), id);
    EXPECT_EQ(lib.CurrentName(), "red-ish");
    EXPECT_TRUE(lib.DeleteButton()->isEnabled());
    // One step of red away from the stored entry is already a different gradient, so nothing stays
    // selected and the default name returns.
    lib.SetGradient(Colored(78));
    EXPECT_EQ(lib.List()->currentItem(), nullptr);
    EXPECT_EQ(lib.CurrentName(), "New Gradient");
    EXPECT_FALSE(lib.DeleteButton()->isEnabled());
    // GradientSelected answers a choice made in the list, as in the click test above; a selection
    // that follows from SetGradient is not sent back to the caller.
    EXPECT_EQ(selected.count(), 0);
}

} // namespace

#include "common/TestPaths.h"

namespace {

TEST(GradientPresetsFile, ShippedPresetsAreAllUsable)
{
    std::vector<Zorpa::GUI::GradientFileEntry> entries;
    const auto r =
        Zorpa::GUI::ReadGradientLibraryFile(ZorpaTest::SourceDir() + "/gui/presets/gradient.presets", entries);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.skipped, 0);
    EXPECT_GE(entries.size(), 5u);
    for (const auto& e : entries) {
        EXPECT_GT(e.id, 0);
        // With 1000 taken off, ids 1 to 999 become -999 to -1. An id of 1000 would become 0, which
        // is the first user id.
        EXPECT_LT(e.id, 1000); // presets take negative ids in the library
        EXPECT_FALSE(e.name.isEmpty());
    }
}

} // namespace
