// The save dialog: the lost-data question and its format suggestion, the
// filter of the writable formats that fit the image, the proposed name, the
// format taken from the typed suffix, the options panel in its confirmation
// dialog with remembered choices, cancel at every step, failures of the
// format, and the road through the manager to a file on disk.
#include "DialogTestSupport.h"

#include "../core/FakeFormat.h"
#include "cmm/ProfileRegistry.h"
#include "core/ProductInfo.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/ui/SaveAsDialog.h"
#include "fileformat/jpeg/FileSaveOptionsJpeg.h"
#include "fileformat/ui/SaveOptionsJpeg.h"
#include "gui/FileOptionsDialog.h"
#include "gui/Param.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using namespace Zorpa::Document::FileFormat::Testing;
using DataStorage::PixelPlane;

namespace {

// These must equal the formats' own filter strings character for character, since the filter test
// looks for them as whole list entries.
const QString kJpegFilter = QStringLiteral("Joint Photographic Experts Group (*.jpg *.jpeg)");
const QString kTgaFilter = QStringLiteral("Truevision Graphics Adapter (*.tga)");
const QString kPngFilter = QStringLiteral("Portable Network Graphics (*.png)");
const QString kBmpFilter = QStringLiteral("Windows Bitmap (*.bmp)");

// A fake whose feature check answers what the test says, and whose options
// can fail or throw.
class ScriptedFormat : public FakeFormat
{
public:
    explicit ScriptedFormat(FakeSpec spec) : FakeFormat(std::move(spec)) {}
    // Ignores the image and reports the forced bits, so a test can ask for losses that no plane
    // made here would cause. When it throws, used and lost are left untouched.
    void CheckDocumentFeatures(const PixelPlane&, const ProfilePtr&, const MetaDataPtr&, int& used, int& lost) override
    {
        if (throwInCheck)
            throw FileFormatError(QStringLiteral("check failed"));
        used = forcedUsed;
        lost = forcedLost;
    }
    // Plays the ways in which making options can end: 1 gives a null pointer with the last error
    // set, 2 throws the library's own error, 3 throws a foreign exception, and 0 succeeds. The
    // dialog is expected to turn each failure into a different last error.
    SaveOptionsPtr CreateSaveOptionsWithPanel(int model, int type, const QSize& size, int used, int lost,
                                              const QString& group) override
    {
        if (optionsFailure == 1) {
            SetLastError(QStringLiteral("Not enough memory"));
            return SaveOptionsPtr();
        }
        if (optionsFailure == 2)
            throw FileFormatError(QStringLiteral("Options broken"));
        if (optionsFailure == 3)
            throw std::runtime_error("anything else");
        // Goes through the maker without a panel, so unless emptyPanel is set the options carry
        // none and there is nothing to confirm.
        SaveOptionsPtr o = CreateSaveOptions(model, type, size, used, lost, group);
        if (emptyPanel)
            o->Panel = new QWidget(); // a panel without controls
        return o;
    }
    int forcedUsed = 0;
    int forcedLost = 0;
    bool throwInCheck = false;
    int optionsFailure = 0;
    bool emptyPanel = false;
};

// A maxSide of -1 sets no limit: the PDF entry made with it is still offered for an image 300001
// wide.
FakeSpec Spec(const char* name, const char* filter, int caps, int maxSide = -1)
{
    FakeSpec s;
    s.shortName = name;
    s.filter = filter;
    s.caps = caps;
    s.maxSide = maxSide;
    return s;
}

MetaDataPtr ExifMeta()
{
    MetaDataPtr meta(new MetaData());
    // One value in the section is enough for the image to count as having EXIF.
    meta->MakeSection("/EXIF")->SetValue("ExposureTime", 0.01);
    return meta;
}

// EXIF of a camera file with a maker note, which no format writes.
MetaDataPtr MakerNoteMeta()
{
    MetaDataPtr meta = ExifMeta();
    meta->MakeSection("/TMP/FileHints")->SetValue(kMakerNoteKey, 900);
    return meta;
}

QStringList Split(const QString& filter) { return filter.split(QStringLiteral(";;")); }

// Makes the application report a modern style for the life of the scope. The old style is kept by
// name and not by pointer, because QApplication::setStyle deletes the style it replaces.
struct ModernStyleScope
{
    struct ModernStyle : Style::BaseStyle
    {
        int IsModern() const override { return 1; }
    };
    ModernStyleScope() : previous(QApplication::style()->objectName()) { QApplication::setStyle(new ModernStyle); }
    // Builds a new style object from the saved name; a style without an object name falls back to
    // Fusion.
    ~ModernStyleScope() { QApplication::setStyle(QStyleFactory::create(previous.isEmpty() ? "Fusion" : previous)); }
    QString previous;
};

QDialogButtonBox* ButtonsOf(QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
}

// Presses a button as a user would and returns the dialog's result, which is set already because
// click() runs the connected slots before it returns. This works on a dialog that was never shown.
// A missing box or button gives -1, which is neither Accepted (1) nor Rejected (0).
int Click(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox* box = ButtonsOf(dialog);
    if (!box || !box->button(which))
        return -1;
    box->button(which)->click();
    return dialog.result();
}

} // namespace

// Members are destroyed in reverse order, so the manager and the provider go before the settings
// store and the folder they may use. Each test gets its own fixture, which keeps remembered
// choices and the order of the formats from reaching the next test. The provider is merely made
// here: tests that go through the manager's dialogs install it with a ProviderScope.
class SaveDialogFixture : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    SettingsScope settings;
    SystemFileDialogProvider provider;
    FileFormatManager manager;
    QWidget parent;
};

TEST_F(SaveDialogFixture, LostDataQuestionComesFirstAndItsAnswerChoosesTheFormat)
{
    ProviderScope scope(&provider);
    // 16-bit RGB with a partly transparent alpha, proposed as a JPEG.
    const PixelPlane plane = MakeTestPlane(kSetRGBAlpha, kType16, QSize(8, 8), true);
    struct Case
    {
        int answer;
        QString format;
        QString proposed;
    };
    // Yes takes the suggested format and changes the proposed name with it, photo.jpg to
    // photo.png. No keeps both.
    const Case cases[] = {
        {QDialogButtonBox::Yes, QStringLiteral("png"), path(QStringLiteral("photo.png"))},
        {QDialogButtonBox::No, QStringLiteral("jpg"), path(QStringLiteral("photo.jpg"))},
    };
    // Both rows share one manager. The first leaves PNG at the front of the formats, so the second
    // also shows that keeping JPEG moves it back to the front.
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.format));
        ScriptedDialogs script;
        script.warningAnswers = {c.answer};
        // The save dialog is cancelled after the question.
        EXPECT_FALSE(
            manager.GetSaveFileName(&parent, path(QStringLiteral("photo.jpg")), plane, MetaDataPtr(), QString(), true));
        EXPECT_EQ(manager.GetLastError(), TextCanceledByUser());
        // Exactly two calls, and the indexes fix their order: the question has to come before the
        // save dialog because its answer decides the name and filter shown there.
        ASSERT_EQ(script.calls.size(), 2u);
        const DialogCall& question = script.calls[0];
        EXPECT_EQ(question.kind, DialogCall::Warning);
        EXPECT_EQ(question.parent, &parent);
        EXPECT_EQ(question.title, QStringLiteral("Lost data"));
        // The two losses follow from the plane, transparency from its half-cleared alpha and bit
        // depth from its 16-bit channels. The comma before the line break belongs to the text.
        EXPECT_EQ(question.start, QStringLiteral("Writing to a file with the extension 'jpg' will lose the: "
                                                 "Transparency, Bit Depth,\nChange the format to 'png'"));
        EXPECT_EQ(question.filter.toInt(), int(QDialogButtonBox::Yes | QDialogButtonBox::No));
        const DialogCall& save = script.calls[1];
        EXPECT_EQ(save.kind, DialogCall::Save);
        EXPECT_EQ(save.parent, &parent);
        EXPECT_EQ(save.title, QStringLiteral("Save as"));
        EXPECT_EQ(save.start, c.proposed);
        EXPECT_FALSE(save.selectedFilterGiven);
        EXPECT_EQ(save.options, 0);
        // The chosen format leads the lists and so the save filter.
        EXPECT_EQ(QString::fromUtf8(manager.Formats().front()->GetShortName()), c.format);
        // The leading entry is what the dialog shows as its file type, so it has to agree with the
        // proposed suffix.
        EXPECT_TRUE(Split(save.filter).front().contains(QStringLiteral("*.") + c.format));
    }
}

TEST_F(SaveDialogFixture, LostBitsAreNamedInTheQuestionsOrder)
{
    struct Case
    {
        int lost;
        QString text;
    };
    // The order is that of a fixed list and not of the bit values: 0x10 is a low bit, yet its name
    // comes last. The bit 0x20 has no name and gives an empty text. So 0x1FFE, with twelve bits
    // set, yields eleven names, and 0x1000 | 0x10 | 0x2 puts the name of 0x10 after that of
    // 0x1000.
    const Case cases[] = {
        {0x2, QStringLiteral("Transparency")},
        {0x4, QStringLiteral("Profile")},
        {0x8, QStringLiteral("EXIF/IPTC")},
        {0x40, QStringLiteral("Layers")},
        {0x80, QStringLiteral("Not Raster Layers")},
        {0x100, QStringLiteral("Smart Objects")},
        {0x200, QStringLiteral("Paths")},
        {0x400, QStringLiteral("Selections")},
        {0x800, QStringLiteral("Color Space")},
        {0x1000, QStringLiteral("Bit Depth")},
        {0x10, QStringLiteral("Zorpa Info")},
        {0x20, QString()},
        {0x1000 | 0x10 | 0x2, QStringLiteral("Transparency, Bit Depth, Zorpa Info")},
        {0x1FFE, QStringLiteral("Transparency, Profile, EXIF/IPTC, Layers, Not Raster Layers, Smart Objects, Paths, "
                                "Selections, Color Space, Bit Depth, Zorpa Info")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveFileDialog::LostFeaturesText(c.lost), c.text) << std::hex << c.lost;
}

TEST_F(SaveDialogFixture, WhenTheQuestionIsAsked)
{
    // The pointer is kept after AddFormat so that the loop can change forcedLost between rows. It
    // must not be used once the manager is gone.
    auto* scripted = new ScriptedFormat(Spec("qq", "Scripted (*.qq)", kFeatureLoad | kFeatureSave));
    manager.AddFormat(scripted);
    const PixelPlane opaque8 = MakeTestPlane(kSetRGB, kType8, QSize(8, 8));
    const PixelPlane clear16 = MakeTestPlane(kSetRGBAlpha, kType16, QSize(8, 8), true);
    struct Case
    {
        const char* name;
        const char* format;
        const PixelPlane* plane;
        MetaDataPtr meta;
        bool check;
        int forcedLost;   // for the scripted format
        QString question; // empty: none asked
    };
    const QString prefix = QStringLiteral("Writing to a file with the extension '");
    // Two things silence the question: nothing nameable is lost, or the format that would be
    // suggested is the one already chosen, as with EXIF into PNG. In the last row the bit for the
    // current entry adds no name, so the text lists Layers alone.
    const Case cases[] = {
        {"check off", "jpg", &clear16, MetaDataPtr(), false, 0, QString()},
        {"nothing lost", "jpg", &opaque8, MetaDataPtr(), true, 0, QString()},
        {"EXIF into BMP", "bmp", &opaque8, ExifMeta(), true, 0,
         prefix + "bmp' will lose the: EXIF/IPTC,\nChange the format to 'png'"},
        {"PNG loses EXIF but is the choice already", "png", &opaque8, ExifMeta(), true, 0, QString()},
        // Every format loses a maker note: no other one is offered for it,
        // and one that keeps the rest of the EXIF still is.
        {"a maker note into JPEG", "jpg", &opaque8, MakerNoteMeta(), true, 0, QString()},
        {"a maker note and EXIF into BMP", "bmp", &opaque8, MakerNoteMeta(), true, 0,
         prefix + "bmp' will lose the: EXIF/IPTC,\nChange the format to 'png'"},
        {"only the current entry", "qq", &opaque8, MetaDataPtr(), true, kLostCurrentEntry, QString()},
        {"layers and the current entry", "qq", &opaque8, MetaDataPtr(), true, kLostCurrentEntry | kLostLayers,
         prefix + "qq' will lose the: Layers,\nChange the format to 'png'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before the dialog is made, because the check runs in its constructor. It
        // matters just to the rows that save as "qq".
        scripted->forcedLost = c.forcedLost;
        ScriptedDialogs script;
        FileFormatBase* format = manager.FindFormat(QString::fromLatin1(c.format), 1, 8, true);
        ASSERT_TRUE(format);
        // The question is asked while the dialog is constructed: Exec is not called here, yet the
        // warning is already recorded on the next lines.
        SaveFileDialog dialog(&parent, &manager, format, dir.path(), QStringLiteral("a.") + c.format, *c.plane, c.meta,
                              QString(), c.check);
        if (c.question.isEmpty()) {
            EXPECT_EQ(script.Count(DialogCall::Warning), 0);
            // Without a question the format passed in must still be the chosen one.
            EXPECT_EQ(dialog.Format(), format);
        } else {
            ASSERT_EQ(script.Count(DialogCall::Warning), 1);
            EXPECT_EQ(script.calls[0].start, c.question);
        }
    }

    // A registered native format is offered before PNG.
    manager.AddFormat(new FakeFormat(Spec("zorpa", "ZORPA Document (*.zorpa)", kFeatureAll)));
    ScriptedDialogs script;
    // Without this the empty queue would answer No, and the dialog would stay with JPEG.
    script.warningAnswers = {QDialogButtonBox::Yes};
    SaveFileDialog dialog(&parent, &manager, manager.FindFormat(QStringLiteral("jpg"), 1, 8, true), dir.path(),
                          QStringLiteral("photo.jpg"), clear16, MetaDataPtr(), QString(), true);
    ASSERT_EQ(script.Count(DialogCall::Warning), 1);
    EXPECT_TRUE(script.calls[0].start.endsWith(QStringLiteral("Change the format to 'zorpa'")));
    EXPECT_EQ(QString::fromUtf8(dialog.Format()->GetShortName()), QStringLiteral("zorpa"));
    // The new suffix replaces the old one, photo.jpg to photo.zorpa, before any save dialog is
    // shown.
    EXPECT_EQ(dialog.DefaultPath(), path(QStringLiteral("photo.zorpa")));
}

TEST_F(SaveDialogFixture, FilterHoldsTheWritableFormatsThatFitTheImage)
{
    // The last number is the longest side the fake admits, 30000 here and 300000 for the next one.
    // The reader lacks the save feature and must not be listed at any width.
    manager.AddFormat(new FakeFormat(Spec("psd", "Photoshop Format (*.psd)", 735, 30000)));
    manager.AddFormat(new FakeFormat(Spec("psb", "Large Document Photoshop Format (*.psb)", 735, 300000)));
    manager.AddFormat(new FakeFormat(Spec("rd", "Reader Only (*.rd)", kFeatureLoad)));
    manager.AddFormat(new FakeFormat(Spec("pdf", "Portable Document Format (*.pdf)", kFeatureSave)));
    struct Case
    {
        int width;
        bool jpeg, tga, psd, psb;
    };
    // Limits are inclusive: a width of 30000 still fits the PSD fake and 40000 does not, while
    // 300001 is one too many for PSB. JPEG admits 65535 and drops out at 65536; TGA has already
    // gone at 65535.
    const Case cases[] = {
        {1000, true, true, true, true},     {30000, true, true, true, true}, // each limit admits its own size
        {40000, true, true, false, true},   {65535, true, false, false, true},
        {65536, false, false, false, true}, {300001, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // One row of a single 8-bit channel keeps even the widest image at about 300 KB.
        const PixelPlane plane = MakeTestPlane(kSetGray, kType8, QSize(c.width, 1));
        ScriptedDialogs script;
        // The check is off, so no question can change the format. The filter is ready after
        // construction, without Exec.
        SaveFileDialog dialog(&parent, &manager, manager.FindFormat(QStringLiteral("png"), 1, 0, true), dir.path(),
                              QStringLiteral("wide.png"), plane, MetaDataPtr(), QString(), false);
        const QStringList entries = Split(dialog.Filter());
        EXPECT_EQ(entries.front(), kPngFilter) << "the current format leads";
        // BMP, like the PDF entry below, is expected at every width in the table.
        EXPECT_TRUE(entries.contains(kBmpFilter));
        EXPECT_EQ(entries.contains(kJpegFilter), c.jpeg);
        EXPECT_EQ(entries.contains(kTgaFilter), c.tga);
        EXPECT_EQ(entries.contains(QStringLiteral("Photoshop Format (*.psd)")), c.psd);
        EXPECT_EQ(entries.contains(QStringLiteral("Large Document Photoshop Format (*.psb)")), c.psb);
        EXPECT_TRUE(entries.contains(QStringLiteral("Portable Document Format (*.pdf)")));
        EXPECT_FALSE(entries.contains(QStringLiteral("Reader Only (*.rd)")));
        // Unlike the filter for opening, the one for saving has neither the gathered entry nor
        // "All files".
        for (const QString& e : entries)
            EXPECT_FALSE(e.startsWith(QStringLiteral("All files")) || e.startsWith(QStringLiteral("Image types")));
    }
}

TEST_F(SaveDialogFixture, ProposedNameTakesTheFormatsSuffix)
{
    const PixelPlane plane = MakeTestPlane(kSetRGB, kType8, QSize(4, 4));
    struct Case
    {
        QString folder;
        QString fileName;
        const char* format;
        QString expected;
    };
    const QString cwd = QDir::currentPath();
    // Just the last suffix is replaced, so archive.tar.gz becomes archive.tar.bmp, and a name
    // without one gets it appended. An empty name gives an empty path and not the folder with a
    // lone suffix. A relative folder is taken against the working folder.
    const Case cases[] = {
        {dir.path(), QStringLiteral("photo.jpg"), "jpg", path(QStringLiteral("photo.jpg"))},
        {dir.path(), QStringLiteral("archive.tar.gz"), "bmp", path(QStringLiteral("archive.tar.bmp"))},
        {dir.path(), QStringLiteral("noext"), "png", path(QStringLiteral("noext.png"))},
        {dir.path(), QString(), "png", QString()},
        {QStringLiteral("rel"), QStringLiteral("a.png"), "tga", QDir(cwd).filePath(QStringLiteral("rel/a.tga"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.fileName));
        ScriptedDialogs script;
        SaveFileDialog dialog(&parent, &manager, manager.FindFormat(QString::fromLatin1(c.format), 1, 4, true),
                              c.folder, c.fileName, plane, MetaDataPtr(), QString(), true);
        EXPECT_EQ(dialog.DefaultPath(), c.expected);
        // The check is on, but opaque 8-bit RGB without metadata has nothing to lose in these
        // formats, so not even the question appears.
        EXPECT_TRUE(script.calls.empty());
    }
}

TEST_F(SaveDialogFixture, TypedSuffixChoosesTheFormat)
{
    const PixelPlane plane = MakeTestPlane(kSetRGB, kType8, QSize(6, 4));
    const MetaDataPtr meta = ExifMeta();
    const QString cwd = QDir::currentPath();
    // The last row types a relative path, which must come back absolute below this folder.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Case
    {
        QString typed;
        QString format;
        QString target;
    };
    // TGA is made the most recently used format before each run; names
    // without a known suffix fall back to it and keep the name as typed.
    const Case cases[] = {
        {path(QStringLiteral("out.bmp")), QStringLiteral("bmp"), path(QStringLiteral("out.bmp"))},
        {path(QStringLiteral("OUT.JPG")), QStringLiteral("jpg"), path(QStringLiteral("OUT.JPG"))},
        {path(QStringLiteral("out")), QStringLiteral("tga"), path(QStringLiteral("out"))},
        {path(QStringLiteral("out.xyz")), QStringLiteral("tga"), path(QStringLiteral("out.xyz"))},
        {QStringLiteral("sub/rel.png"), QStringLiteral("png"), path(QStringLiteral("sub/rel.png"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        ScriptedDialogs script;
        script.saveAnswers = {c.typed};
        script.onPanel = [](QDialog& d) { return Click(d, QDialogButtonBox::Ok); };
        // Asked again in each round because the format chosen in the round before has moved to the
        // front. Without it the rows "out" and "out.xyz" would fall back to that one and not to
        // TGA.
        FileFormatBase* tga = manager.FindFormat(QStringLiteral("tga"), 1, 6, true);
        // With the check off, the EXIF in meta cannot bring up the lost-data question.
        SaveFileDialog dialog(&parent, &manager, tga, dir.path(), QStringLiteral("x.tga"), plane, meta, QString(),
                              false);
        // Exec gathers the choices and writes no file: the folder "sub" of the last row does not
        // exist, and the run still succeeds.
        ASSERT_TRUE(dialog.Exec());
        const SaveOptionsPtr& o = dialog.Options();
        ASSERT_TRUE(o);
        EXPECT_EQ(QString::fromUtf8(o->Format->GetShortName()), c.format);
        EXPECT_EQ(dialog.Format(), o->Format);
        // The name stays as typed, even where the fallback chose the format: "out" is saved as TGA
        // without gaining a suffix, and "OUT.JPG" keeps its capitals although it is matched
        // without regard to case.
        EXPECT_EQ(o->TargetPath, c.target);
        EXPECT_EQ(o->OutputDevice, nullptr);
        EXPECT_EQ(o->Plane.Size(), plane.Size());
        // Compares addresses: the options share the caller's metadata object and do not copy it.
        EXPECT_EQ(o->Meta.get(), meta.get());
        EXPECT_TRUE(o->Panel.isNull()) << "the panel goes with its dialog";
        // Every real format here has a panel with controls.
        EXPECT_EQ(script.Count(DialogCall::Panel), 1);
    }
    QDir::setCurrent(cwd);
}

TEST_F(SaveDialogFixture, SuffixOfAFormatTooSmallForTheImageIsRefused)
{
    // Wider than JPEG and TGA allow.
    const PixelPlane plane = MakeTestPlane(kSetGray, kType8, QSize(70000, 1));
    struct Case
    {
        QString typed;
        bool ok;
        QString format;
    };
    // A known suffix whose format cannot hold the image is an error, whatever its case, and is not
    // quietly replaced by another format. An unknown or missing suffix falls back to the most
    // recently used format that fits.
    const Case cases[] = {
        {QStringLiteral("big.jpg"), false, QString()},
        {QStringLiteral("big.TGA"), false, QString()},
        {QStringLiteral("big.png"), true, QStringLiteral("png")},
        {QStringLiteral("big.unknown"), true, QStringLiteral("bmp")},
        {QStringLiteral("big"), true, QStringLiteral("bmp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        ScriptedDialogs script;
        script.saveAnswers = {path(c.typed)};
        script.onPanel = [](QDialog& d) { return Click(d, QDialogButtonBox::Ok); };
        // Cleared so that an error found afterwards must come from this round.
        manager.SetLastError(QString());
        // BMP is the most recently used format that fits.
        SaveFileDialog dialog(&parent, &manager, manager.FindFormat(QStringLiteral("bmp"), 1, 70000, true), dir.path(),
                              QStringLiteral("big.bmp"), plane, MetaDataPtr(), QString(), false);
        // Fatal because the successful branch goes through Options(), which is null after a
        // refusal.
        ASSERT_EQ(dialog.Exec(), c.ok);
        if (c.ok) {
            EXPECT_EQ(QString::fromUtf8(dialog.Options()->Format->GetShortName()), c.format);
            EXPECT_EQ(dialog.Options()->TargetPath, path(c.typed));
        } else {
            EXPECT_EQ(manager.GetLastError(), TextBadFileFormat());
            EXPECT_FALSE(dialog.Options());
        }
    }
}

TEST_F(SaveDialogFixture, OptionsPanelIsConfirmedAndItsChoicesRemembered)
{
    PixelPlane plane = MakeTestPlane(kSetRGB, kType8, QSize(6, 4));
    auto* registry = DataStorage::cManagerCMM_Profile::Instance();
    const ProfilePtr profile = registry->FindProfile(registry->GetWorkingProfile(kModelRGB));
    ASSERT_TRUE(profile);
    // An empty description would make the contains() check on the panel's text below pass for any
    // text.
    ASSERT_FALSE(profile->Description().isEmpty());
    plane.SetProfile(profile);
    const QString group = QStringLiteral("DialogTest");

    {
        // The block ends the script, the dialog and the options before the store is read. It also
        // takes these hooks out before the second script installs its own.
        ScriptedDialogs script;
        script.saveAnswers = {path(QStringLiteral("q.jpg"))};
        // The ASSERT macros return void and cannot be used in a lambda that returns int. Hence
        // each pointer is checked with EXPECT and followed by a return of Rejected, which also
        // makes the Exec below fail.
        script.onPanel = [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), GetLocalizedProductName());
            EXPECT_TRUE(d.isModal());
            EXPECT_EQ(d.parentWidget(), &parent);
            auto* grid = qobject_cast<QGridLayout*>(d.layout());
            EXPECT_TRUE(grid);
            if (!grid)
                return int(QDialog::Rejected);
            auto* panel = qobject_cast<SaveOptionsJpeg*>(grid->itemAtPosition(0, 0)->widget());
            EXPECT_TRUE(panel);
            if (!panel)
                return int(QDialog::Rejected);
            EXPECT_EQ(panel->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
            EXPECT_EQ(panel->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
            EXPECT_TRUE(panel->chProfile->text().contains(profile->Description()))
                << qPrintable(panel->chProfile->text());
            EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), ButtonsOf(d));
            EXPECT_EQ(ButtonsOf(d)->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            // The value is set on the spin box inside the control, as typing would, so the test
            // covers the way from the widget to the options. Setting the option directly would
            // pass even if the two were not connected.
            panel->Quality->findChild<QSpinBox*>()->setValue(42);
            return Click(d, QDialogButtonBox::Ok);
        };
        SaveFileDialog dialog(&parent, &manager, manager.FindFormat(QStringLiteral("jpg"), 1, 6, true), dir.path(),
                              QStringLiteral("q.jpg"), plane, MetaDataPtr(), group, true);
        ASSERT_TRUE(dialog.Exec());
        ASSERT_EQ(script.Count(DialogCall::Panel), 1);
        // The cast shows that the dialog made JPEG's own options and not just the base class.
        auto* jpeg = dynamic_cast<FileSaveOptionsJpeg*>(dialog.Options().get());
        ASSERT_TRUE(jpeg);
        EXPECT_EQ(jpeg->Quality, 42);
        EXPECT_EQ(jpeg->GetGroupName(), group);
    }
    // The options are gone: their choice is in the group's settings.
    EXPECT_EQ(settings.store.value(group + QStringLiteral("/Jpeg/Quality")).toInt(), 42);

    // The next dialog shows the remembered choice; cancelling the panel
    // cancels the save.
    ScriptedDialogs script;
    script.saveAnswers = {path(QStringLiteral("q.jpg"))};
    // No quality can be -1, so a panel that was not found cannot pass for the remembered 42.
    int shown = -1;
    script.onPanel = [&](QDialog& d) {
        if (auto* panel = d.findChild<SaveOptionsJpeg*>())
            shown = panel->Quality->value();
        return Click(d, QDialogButtonBox::Cancel);
    };
    // Put there to show that cancelling the panel replaces an older error.
    manager.SetLastError(QStringLiteral("stale"));
    SaveFileDialog dialog(&parent, &manager, manager.FindFormat(QStringLiteral("jpg"), 1, 6, true), dir.path(),
                          QStringLiteral("q.jpg"), plane, MetaDataPtr(), group, true);
    EXPECT_FALSE(dialog.Exec());
    EXPECT_EQ(shown, 42);
    // The options had been made by the time the panel was shown; a cancel must drop them so that
    // no caller can save with them.
    EXPECT_FALSE(dialog.Options());
    EXPECT_EQ(manager.GetLastError(), TextCanceledByUser());
}

TEST_F(SaveDialogFixture, ConfirmationDialogLayoutFollowsTheStyle)
{
    for (const bool modern : {false, true}) {
        SCOPED_TRACE(modern ? "modern" : "classic");
        // Made without a parent: BuildOptionsDialog has to adopt it, which the parent check below
        // confirms.
        auto* panel = new QWidget();
        new QCheckBox(QStringLiteral("keep"), panel);
        // The style is passed as a plain flag here, so both layouts can be checked without
        // changing the application's style.
        std::unique_ptr<QDialog> d = SaveFileDialog::BuildOptionsDialog(&parent, panel, modern);
        auto* grid = qobject_cast<QGridLayout*>(d->layout());
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), panel);
        EXPECT_EQ(panel->parentWidget(), d.get());
        auto* framed = dynamic_cast<GUI::FileOptionsDialog*>(d.get());
        auto* line = d->findChild<QFrame*>(QStringLiteral("buttonsLine"));
        // The modern layout has three rows, panel, line and buttons, while the classic one puts
        // the buttons in row 1 directly. The cast to GUI::FileOptionsDialog must fail for the
        // classic dialog.
        if (modern) {
            ASSERT_TRUE(framed);
            EXPECT_EQ(framed->Options(), 29);
            ASSERT_TRUE(line);
            EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), line);
            EXPECT_EQ(line->frameShape(), QFrame::HLine);
            EXPECT_EQ(line->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
            EXPECT_EQ(line->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
            EXPECT_EQ(grid->itemAtPosition(2, 0)->widget(), ButtonsOf(*d));
            EXPECT_EQ(ButtonsOf(*d)->contentsMargins(), QMargins(0, 0, 7, 0));
            // The title bar's room above, five below.
            EXPECT_EQ(grid->contentsMargins(), QMargins(0, 27, 0, 5));
            EXPECT_EQ(grid->spacing(), 5);
        } else {
            EXPECT_FALSE(framed);
            EXPECT_FALSE(line);
            EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), ButtonsOf(*d));
        }
        // The dialog is not shown. Each click sets the result anew, so the second one turns
        // Accepted into Rejected.
        EXPECT_EQ(Click(*d, QDialogButtonBox::Ok), int(QDialog::Accepted));
        EXPECT_EQ(Click(*d, QDialogButtonBox::Cancel), int(QDialog::Rejected));
        // A QPointer becomes null when its widget is deleted. It must be taken before the reset,
        // as panel itself dangles afterwards.
        QPointer<QWidget> guard(panel);
        d.reset();
        EXPECT_TRUE(guard.isNull()) << "the panel dies with its dialog";
    }

    // The save dialog asks the application's style.
    ModernStyleScope style;
    ScriptedDialogs script;
    script.saveAnswers = {path(QStringLiteral("m.bmp"))};
    bool framed = false;
    // The type is noted inside the hook because the dialog is at hand just there; no reference to
    // it is kept beyond the call.
    script.onPanel = [&](QDialog& d) {
        framed = dynamic_cast<GUI::FileOptionsDialog*>(&d) != nullptr;
        return Click(d, QDialogButtonBox::Ok);
    };
    const PixelPlane plane = MakeTestPlane(kSetRGB, kType8, QSize(4, 4));
    SaveFileDialog dialog(&parent, &manager, manager.FindFormat(QStringLiteral("bmp"), 1, 4, true), dir.path(),
                          QStringLiteral("m.bmp"), plane, MetaDataPtr(), QString(), false);
    EXPECT_TRUE(dialog.Exec());
    EXPECT_TRUE(framed);
}

TEST_F(SaveDialogFixture, FailuresOfTheFormatBecomeTheLastError)
{
    auto* scripted = new ScriptedFormat(Spec("qq", "Scripted (*.qq)", kFeatureLoad | kFeatureSave));
    manager.AddFormat(scripted);
    const PixelPlane plane = MakeTestPlane(kSetRGB, kType8, QSize(4, 4));
    struct Case
    {
        const char* name;
        bool throwInCheck;
        int optionsFailure;
        bool emptyPanel;
        bool ok;
        QString error;
    };
    // The first two rows and the last succeed without showing a panel. The null pointer keeps the
    // error the format set, its own exception passes on its text, and a foreign exception becomes
    // a general message. An exception in the check costs no more than the question.
    const Case cases[] = {
        {"plain options without a panel", false, 0, false, true, QString()},
        {"panel without controls is not shown", false, 0, true, true, QString()},
        {"no options", false, 1, false, false, QStringLiteral("Not enough memory")},
        {"options throw a format error", false, 2, false, false, QStringLiteral("Options broken")},
        {"options throw something else", false, 3, false, false, TextUnknownException()},
        {"the check throws: the save goes on", true, 0, false, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted->throwInCheck = c.throwInCheck;
        scripted->optionsFailure = c.optionsFailure;
        scripted->emptyPanel = c.emptyPanel;
        ScriptedDialogs script;
        script.saveAnswers = {path(QStringLiteral("s.qq"))};
        // Accepting means a panel shown by mistake would not fail the save; the count of panel
        // calls below is what catches it.
        script.onPanel = [](QDialog&) { return int(QDialog::Accepted); };
        // Cleared so that the successful rows, the one with the throwing check included, can
        // demand an empty error.
        manager.SetLastError(QString());
        // The check must be on, or CheckDocumentFeatures would not be reached and its exception
        // not tested. forcedLost stays 0, so no question follows.
        SaveFileDialog dialog(&parent, &manager, scripted, dir.path(), QStringLiteral("s.qq"), plane, MetaDataPtr(),
                              QString(), true);
        EXPECT_EQ(dialog.Exec(), c.ok);
        EXPECT_EQ(bool(dialog.Options()), c.ok);
        EXPECT_EQ(manager.GetLastError(), c.error);
        EXPECT_EQ(script.Count(DialogCall::Panel), 0);
        if (c.ok) {
            EXPECT_EQ(dialog.Options()->TargetPath, path(QStringLiteral("s.qq")));
        }
    }
}

TEST_F(SaveDialogFixture, RunningAgainKeepsTheOptionsOfTheSameFormat)
{
    const PixelPlane plane = MakeTestPlane(kSetRGB, kType8, QSize(4, 4));
    ScriptedDialogs script;
    // One answer for each of the four Exec calls on the same dialog. The empty one at the end
    // stands for a cancel.
    script.saveAnswers = {path(QStringLiteral("a.jpg")), path(QStringLiteral("b.jpeg")), path(QStringLiteral("c.bmp")),
                          QString()};
    script.onPanel = [](QDialog&) { return int(QDialog::Accepted); };
    SaveFileDialog dialog(&parent, &manager, manager.FindFormat(QStringLiteral("jpg"), 1, 4, true), dir.path(),
                          QStringLiteral("a.jpg"), plane, MetaDataPtr(), QString(), false);
    ASSERT_TRUE(dialog.Exec());
    // A copy of the shared pointer keeps the first options alive. Otherwise new options could be
    // given the same address, and the comparisons below would prove nothing.
    const SaveOptionsPtr first = dialog.Options();
    ASSERT_TRUE(dialog.Exec());
    // Both .jpg and .jpeg lead to the JPEG format, so the same object is used again and just its
    // target path changes.
    EXPECT_EQ(dialog.Options().get(), first.get());
    EXPECT_EQ(dialog.Options()->TargetPath, path(QStringLiteral("b.jpeg")));
    ASSERT_TRUE(dialog.Exec());
    // BMP is another format, so options made for JPEG cannot serve and new ones are created.
    EXPECT_NE(dialog.Options().get(), first.get());
    EXPECT_NE(dialog.Options()->Format, first->Format);
    EXPECT_EQ(QString::fromUtf8(dialog.Options()->Format->GetShortName()), QStringLiteral("bmp"));
    // Cancelled at last: the options are let go.
    EXPECT_FALSE(dialog.Exec());
    EXPECT_FALSE(dialog.Options());
}

TEST_F(SaveDialogFixture, ManagerSavesWhatTheDialogsChose)
{
    ProviderScope scope(&provider);
    const PixelPlane plane = MakeTestPlane(kSetRGB, kType8, QSize(7, 5));
    ScriptedDialogs script;
    // The typed suffix differs from the proposed source.png, so the file must be written as what
    // was typed.
    script.saveAnswers = {path(QStringLiteral("result.bmp"))};
    script.onPanel = [](QDialog& d) { return Click(d, QDialogButtonBox::Ok); };
    // Must be gone after a successful run, since callers read the last error to tell a failure.
    manager.SetLastError(QStringLiteral("stale"));
    const SaveOptionsPtr options =
        manager.GetSaveFileName(&parent, path(QStringLiteral("source.png")), plane, MetaDataPtr(), QString(), true);
    ASSERT_TRUE(options);
    EXPECT_TRUE(manager.GetLastError().isEmpty());
    EXPECT_EQ(script.calls.at(0).start, path(QStringLiteral("source.png")));
    ASSERT_TRUE(manager.Save(options, nullptr)) << qPrintable(manager.GetLastError());
    // A fresh plane, so its size of 7 x 5 can come from nothing but the saved file.
    PixelPlane back;
    MetaDataPtr meta;
    ASSERT_TRUE(manager.LoadPlane(path(QStringLiteral("result.bmp")), back, meta, nullptr, nullptr));
    EXPECT_EQ(back.Size(), QSize(7, 5));
    EXPECT_EQ(manager.GetLastLoadedFormat(), QStringLiteral("bmp"));

    // Nothing proposed: the dialog opens without a default name.
    ScriptedDialogs empty;
    // The second script was installed over the first and records this call by itself. Being
    // declared later it is destroyed first, which puts the hooks back in the right order.
    EXPECT_FALSE(manager.GetSaveFileName(&parent, QString(), plane, MetaDataPtr(), QString(), true));
    ASSERT_EQ(empty.Count(DialogCall::Save), 1);
    // Safe to dereference because the count of one save call was asserted just before.
    EXPECT_TRUE(empty.Last(DialogCall::Save)->start.isEmpty());
    EXPECT_EQ(manager.GetLastError(), TextCanceledByUser());
}

// No scripted hooks: Qt's own save dialog and the real confirmation dialog,
// each found and answered as a user would.
TEST_F(SaveDialogFixture, RealDialogsSaveAFile)
{
    ProviderScope scope(&provider);
    QtOwnDialogsScope qtDialogs;
    manager.SetQuiet(true);
    // Opaque 8-bit RGB loses nothing in a TGA. That matters here, because neither driver below
    // would answer a real lost-data question.
    const PixelPlane plane = MakeTestPlane(kSetRGB, kType8, QSize(9, 3));
    QString saveTitle;
    QString typedName;
    // Both drivers poll from now on, each looking for its own window. The ten seconds of the
    // second one therefore include the time the file dialog is open, and whichever runs out first
    // rejects all visible dialogs.
    ModalDriver fileDriver([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return false;
        saveTitle = dialog->windowTitle();
        // Read before accept(), while the proposed name is still in the field.
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            typedName = edit->text();
        static_cast<QDialog*>(dialog)->accept(); // with the proposed name as it stands
        return !dialog->isVisible();
    });
    ModalDriver panelDriver([&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        // A QFileDialog is a QDialog too, so the object name is what keeps this driver from
        // pressing buttons in the file dialog.
        if (!dialog || dialog->objectName() != QLatin1String("SaveOptionsDialog") || !dialog->isVisible())
            return false;
        // Click gives -1 if the button is not there, so the driver then tries again at the next
        // poll.
        return Click(*dialog, QDialogButtonBox::Ok) == QDialog::Accepted;
    });
    // Blocks through both dialogs in turn; their event loops deliver the drivers' ticks.
    const SaveOptionsPtr options =
        manager.GetSaveFileName(nullptr, path(QStringLiteral("real.tga")), plane, MetaDataPtr(), QString(), true);
    ASSERT_TRUE(fileDriver.Acted()) << "no file dialog appeared";
    ASSERT_TRUE(panelDriver.Acted()) << "no options dialog appeared";
    ASSERT_TRUE(options) << qPrintable(manager.GetLastError());
    EXPECT_EQ(saveTitle, QStringLiteral("Save as"));
    EXPECT_EQ(typedName, QStringLiteral("real.tga"));
    // The folders are compared and not the files, because canonicalPath is empty for a path that
    // does not exist and nothing has been saved yet.
    EXPECT_EQ(QDir(QFileInfo(options->TargetPath).absolutePath()).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(QFileInfo(options->TargetPath).fileName(), QStringLiteral("real.tga"));
    ASSERT_TRUE(manager.Save(options, nullptr)) << qPrintable(manager.GetLastError());
    FileFormatBase::ImageInfo info;
    // Reads the size back from the written file, so the whole way from the dialogs to the disk is
    // covered.
    ASSERT_TRUE(manager.GetImageInfo(options->TargetPath, info));
    EXPECT_EQ(info.width, 9);
    EXPECT_EQ(info.height, 3);
}
