// Pack creation: file-name proposals, unique descriptions, the dialog's
// checks, and created archives checked by peer tools.
#include "PackTestUtil.h"

#include "effects/packs/CreatePack.h"
#include "effects/packs/PackArchive.h"
#include "effects/packs/PackManager.h"
#include "fileformat/zip/ZipData.h"

#include <QImage>
#include <QLineEdit>

namespace {

// Collects what would otherwise be shown or sounded to a user. The hooks are global and capture
// this, so the guard must stay where it was built and outlive the dialogs and managers that report
// through it; the tests declare it first for that reason.
struct HookGuard
{
    HookGuard()
    {
        PackManager::ErrorReporter() = [this](QWidget*, const QString&, const QString& text) { errors << text; };
        CreatePack::WarningHook() = [this](QWidget*, const QString&, const QString& text) { warnings << text; };
        CreatePack::BeepHook() = [this] { ++beeps; };
    }
    ~HookGuard()
    {
        // The hooks must be replaced before the lists go away, or a later test would call into a
        // destroyed guard.
        PackManager::ErrorReporter() = nullptr;
        CreatePack::WarningHook() = [](QWidget*, const QString&, const QString&) {};
        CreatePack::BeepHook() = [] {};
    }
    QStringList errors;
    QStringList warnings;
    int beeps = 0;
};

// Writes a colour gradient, red growing with x and green with y. With alpha, the left half is
// fully transparent and the right half has alpha 200, values the mask check reads back later. The
// default 3780 dots per metre is about 96 dpi.
void SavePng(const QString& path, int w, int h, bool alpha, int dpm = 3780)
{
    QImage img(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba(x * 255 / w, y * 255 / h, 90, alpha ? (x < w / 2 ? 0 : 200) : 255));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // ASSERT_TRUE returns from this helper only, and needs it to be void; the calling test goes on
    // after a failure here.
    ASSERT_TRUE(img.save(path, "PNG"));
}

} // namespace

// Descriptions of up to 50 characters keep whole words, joined by underscores and capitalised,
// with punctuation dropped. Longer ones are shortened word by word and joined without underscores.
// A name starting with a digit gets a leading underscore, and a description with nothing usable
// leaves just "Pack.zip".
TEST(PackCreate, FileNameProposals)
{
    struct Case
    {
        QString description, expected;
    } cases[] = {
        {"my new frames", "My_New_FramesPack.zip"},
        {"2019 frames", "_2019_FramesPack.zip"},
        {"", "Pack.zip"},
        {"  $$ !! ", "Pack.zip"},
        {"hello, world!", "Hello_WorldPack.zip"},
        {QString::fromUtf8("осенние рамки"), QString::fromUtf8("Осенние_РамкиPack.zip")},
        {QString(50, 'a'), "A" + QString(49, 'a') + "Pack.zip"}, // 50: short form
        {"one two three four five six seven eight nine tenwordsss more",
         "OneTwoThreFourFiveSixSeveEighNineTenwMorePack.zip"},
        {QString(51, 'a'), "A" + QString(49, 'a') + "Pack.zip"},                // one word, k = 50
        {"12 34 alpha beta gamma delta epsilon zeta eta theta iota kappa", ""}, // filled below
    };
    // Ten words over 50 characters: k = (5 + 50) / 10 = 5 characters a word.
    cases[7].expected = "OneTwoThreeFourFiveSixSevenEightNineTenwoMorePack.zip";
    {
        const QString d = cases[7].description;
        const int n = d.split(' ', Qt::SkipEmptyParts).size();
        // The budget of 50 characters is shared among n words, with n / 2 added to round to the
        // nearest. The text splits into n = 11 words, so k = (5 + 50) / 11 = 5. No word gets fewer
        // than 2 characters.
        const int k = std::max(2, (n / 2 + 50) / n);
        QString e;
        // Each word keeps its first k characters, the first in upper case: "three" stays "Three"
        // and "tenwordsss" becomes "Tenwo".
        for (const QString& w : d.split(' ', Qt::SkipEmptyParts))
            e += w.left(1).toUpper() + w.mid(1, k - 1).toLower();
        cases[7].expected = e + "Pack.zip";
    }
    // Digits at the start of words in the long form: underscore only after a
    // digit or at the start.
    cases[9].expected = "_12_34AlphBetaGammDeltEpsiZetaEtaThetIotaKappPack.zip";
    {
        const QString d = cases[9].description;
        const int n = d.split(' ', Qt::SkipEmptyParts).size();
        const int k = std::max(2, (n / 2 + 50) / n);
        // Twelve words give (6 + 50) / 12 = 4 characters each, so "alpha" becomes "Alph" and
        // "epsilon" becomes "Epsi". This pins the arithmetic behind the literal above.
        ASSERT_EQ(k, 4);
    }
    for (const Case& c : cases)
        EXPECT_EQ(CreatePack::ProposeFileName(c.description), c.expected) << qPrintable(c.description);
}

// A corrected name ends in Pack.zip. An existing .zip is first taken off in any case, and a name
// that already ends in the suffix, in any case, is left as typed.
TEST(PackCreate, CorrectedNamesAndUniqueDescriptions)
{
    EXPECT_EQ(CreatePack::CorrectedFileName("frames"), "framesPack.zip");
    EXPECT_EQ(CreatePack::CorrectedFileName("frames.ZIP"), "framesPack.zip");
    EXPECT_EQ(CreatePack::CorrectedFileName("xPACK.zip"), "xPACK.zip");
    struct Case
    {
        // The descriptions already in use. A short trailing bracket such as "(2)" or "(xyz)" is
        // replaced by the lowest free number counted from 1, so "Summer (2)" becomes "Summer (1)"
        // when that is free. A longer one such as "(toolong)" belongs to the text, and the number
        // is added after it.
        QStringList list;
        QString text, expected;
    } cases[] = {
        {{"Summer (2)"}, "Summer (2)", "Summer (1)"},
        {{"Summer (2)", "Summer (1)"}, "Summer (2)", "Summer (3)"},
        {{"Winter"}, "Winter", "Winter (1)"},
        {{"A (xyz)"}, "A (xyz)", "A (1)"},
        {{"A (toolong)"}, "A (toolong)", "A (toolong) (1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackManager::MakeUniqueName(c.list, c.text), c.expected) << qPrintable(c.text);
    QStringList full;
    for (int n = 1; n <= 1000; ++n)
        full << QString("X (%1)").arg(n);
    // With the numbers 1 to 1000 all taken the search gives up and marks the unchanged text
    // instead of looping on.
    EXPECT_EQ(PackManager::MakeUniqueName(full, "X (5)"), "X (5) [?]");
}

TEST(PackCreate, DialogChecksKeepItOpen)
{
    HookGuard hooks;
    QTemporaryDir pngs;
    SavePng(pngs.path() + "/a.png", 10, 10, true);
    QTemporaryDir empty;
    CreatePack dialog;
    // Set by hand, so the busy check does not depend on what lies in a real pack folder.
    dialog.busyNames = QStringList{"TakenPack.zip"};
    auto attempt = [&](const QString& d, const QString& n, const QString& f) {
        // The result of the previous attempt stays in the dialog, so it is reset first. Calling
        // done() directly runs the same checks as the OK button, and the result becomes Accepted
        // only if they all pass.
        dialog.setResult(0);
        dialog.edDescr->setText(d);
        dialog.edFilename->setText(n);
        dialog.edFolder->setText(f);
        dialog.done(QDialog::Accepted);
        return dialog.result() == QDialog::Accepted;
    };
    EXPECT_FALSE(attempt("", "APack.zip", pngs.path()));
    EXPECT_FALSE(attempt("d", "", pngs.path()));
    EXPECT_FALSE(attempt("d", "frames", pngs.path()));
    // The corrected name is put into the field but not accepted at once: the dialog stays open so
    // that the user sees the change before confirming it.
    EXPECT_EQ(dialog.edFilename->text(), "framesPack.zip");
    const int beeps = hooks.beeps;
    EXPECT_FALSE(attempt("d", "taken", pngs.path())); // corrected name is busy
    // A busy name is reported by the warning text alone, so the beep count taken before the
    // attempt must not move.
    EXPECT_EQ(hooks.beeps, beeps);
    EXPECT_EQ(hooks.warnings.last(), "This file name is busy (reserved or exists)");
    EXPECT_FALSE(attempt("d", "takenpack.ZIP", pngs.path())); // busy without regard to case
    EXPECT_FALSE(attempt("d", "../evilPack.zip", pngs.path()));
    EXPECT_FALSE(attempt("d", "APack.zip", empty.path()));
    EXPECT_TRUE(hooks.warnings.last().startsWith("No *.png files found at "));
    EXPECT_FALSE(attempt("d", "APack.zip", pngs.path() + "/missing"));
    // The same description, name and folder parts that appeared in the refused attempts pass
    // together here, so each refusal came from the part that was varied.
    EXPECT_TRUE(attempt("d", "APack.zip", pngs.path()));
}

// A made pack checked by unzip, zipinfo, pngcheck, djpeg, ImageMagick and
// Python's zipfile.
TEST(PackCreate, CreatedPackPassesPeerTools)
{
    HookGuard hooks;
    PackTest::PackFolder folder;
    QTemporaryDir pngs;
    SavePng(pngs.path() + "/Frame 1.png", 100, 50, true, 5906);
    SavePng(pngs.path() + QString::fromUtf8("/Осень.png"), 64, 64, false, 2835);
    PackManager manager; // the model and the pack folder of the dialog
    // The description is cleaned on the way in: the outer spaces and the dollar signs go, leaving
    // the "Test pack" expected below.
    const QString path = manager.MakePack(pngs.path(), "TestPack.zip", "  $Test $pack$  ");
    ASSERT_FALSE(path.isEmpty()) << qPrintable(hooks.errors.join('\n'));
    EXPECT_TRUE(manager.rescan_);
    EXPECT_TRUE(PackTest::TmpFiles(folder.path()).isEmpty());
    EXPECT_EQ(Zorpa::ZipData::ReadGlobalComment(path), "Test pack");
    const int row = manager.model()->packs.fileNames.indexOf("TestPack.zip");
    ASSERT_GE(row, 0);
    // Compared as a whole and not bit by bit, so no further flag may be set on a new pack.
    EXPECT_EQ(manager.model()->packs.flags[row], PackDownloaded | PackCustom);

    Zorpa::Packs::PackArchiveReader r;
    ASSERT_TRUE(r.Open(path));
    QStringList names;
    for (const auto& e : r.Entries())
        names << e.name;
    const QString o = QString::fromUtf8("Осень.png");
    // Every source picture gives three entries in a fixed order: a thumbnail under its own name,
    // then the mask, then the data.
    EXPECT_EQ(names, (QStringList{"Frame 1.png", "Frame 1.png.mask", "Frame 1.png.data", o, o + ".mask", o + ".data"}));
    const QImage thumb = PackManager::DecodeLimitedImage(r.Read(0));
    // The thumbnail is scaled up as well as down: 100 x 50 times 2.56 gives 256 x 128, with the
    // longer side at 256.
    EXPECT_EQ(thumb.size(), QSize(256, 128));
    const QImage mask = PackManager::DecodeLimitedImage(r.Read(r.Find(o + ".mask")));
    ASSERT_FALSE(mask.isNull());
    const QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
    // The source was saved without alpha, so each mask pixel has to be 255. The conversion to one
    // byte per pixel lets the scan line be indexed by x.
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            ASSERT_EQ(grey.constScanLine(y)[x], 255) << "no alpha: opaque mask";
    QTemporaryDir out;
    // Writes an entry to disk for the command line tools. The file is closed when f goes out of
    // scope on return, so the tools find it complete.
    auto extract = [&](const QString& entry, const QString& file) {
        QFile f(out.path() + "/" + file);
        f.open(QIODevice::WriteOnly);
        f.write(r.Read(r.Find(entry)));
        return f.fileName();
    };
    const QString maskFile = extract("Frame 1.png.mask", "m.png");
    const QString dataFile = extract("Frame 1.png.data", "d.jpg");
    if (PackTest::HaveTool("unzip")) {
        EXPECT_EQ(PackTest::Run("unzip", {"-tq", path}).code, 0);
    }
    if (PackTest::HaveTool("zipinfo")) {
        const QString v = QString::fromUtf8(PackTest::Run("zipinfo", {"-v", path}).out);
        // Two pictures with three entries each make 6. The runs of spaces copy zipinfo's column
        // layout and must stay exactly as they are.
        EXPECT_EQ(v.count("compression method:                             deflated"), 6);
        EXPECT_EQ(v.count("length of extra field:                          0 bytes"), 6);
        EXPECT_TRUE(v.contains("Test pack"));
    }
    if (PackTest::HaveTool("pngcheck")) {
        const QString v = QString::fromUtf8(PackTest::Run("pngcheck", {"-v", maskFile}).out);
        EXPECT_TRUE(v.contains("8-bit grayscale")) << qPrintable(v);
        // The mask keeps the resolution the source was saved with, 5906 dots per metre or about
        // 150 dpi.
        EXPECT_TRUE(v.contains("5906x5906 pixels/meter")) << qPrintable(v);
        EXPECT_TRUE(v.contains("No errors detected"));
    }
    if (PackTest::HaveTool("djpeg")) {
        EXPECT_EQ(PackTest::Run("djpeg", {"-outfile", out.path() + "/d.ppm", dataFile}).code, 0);
    }
    if (PackTest::HaveTool("identify-im6.q16")) {
        EXPECT_EQ(PackTest::Run("identify-im6.q16", {"-format", "%Q", dataFile}).out.trimmed(), "95");
    }
    const PackTest::RunResult py = PackTest::Fixture({"names", path});
    EXPECT_TRUE(QString::fromUtf8(py.out).contains(o + ".data\t2048\t8\t0"));
    // The mask is the source's alpha: left half transparent, right 200.
    const QImage m = QImage(maskFile).convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(m.size(), QSize(100, 50));
    // Column 10 lies left of the middle at x = 50 and column 90 right of it, so together they show
    // that the mask is neither inverted nor mirrored.
    EXPECT_EQ(m.constScanLine(10)[10], 0);
    EXPECT_EQ(m.constScanLine(10)[90], 200);

    // The same description again becomes unique.
    const QString second = manager.MakePack(pngs.path(), "OtherPack.zip", "Test pack");
    // The first pack entered the model under "Test pack", so the second one gets the first free
    // number.
    EXPECT_EQ(Zorpa::ZipData::ReadGlobalComment(second), "Test pack (1)");
    // A name that is no plain file name is refused.
    EXPECT_TRUE(manager.MakePack(pngs.path(), "../EscapePack.zip", "x").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/../EscapePack.zip"));
}

// Files that make no frame (damaged, or larger than a frame picture may be)
// are left out and named, the others still go in; a folder of nothing but
// such files writes no pack at all. The same through imgprobe's command.
TEST(PackCreate, UnreadableFilesAreLeftOutAndNamed)
{
    HookGuard hooks;
    PackTest::PackFolder folder;
    QTemporaryDir pngs;
    SavePng(pngs.path() + "/a.png", 40, 30, false);
    {
        QFile bad(pngs.path() + "/b.png");
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // A valid PNG signature followed by junk: the file looks like a PNG from its first bytes
        // and fails only when it is decoded.
        bad.write("\x89PNG\r\n\x1a\n not really");
    }
    {
        // A header of 16000 x 16000 pixels: refused from its size.
        QFile f(ZorpaTest::SourceDir() + "/tests/effects/regressions/pack_archive/icon-16000-square.zip");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        f.close();
        Zorpa::Packs::PackArchiveReader r;
        ASSERT_TRUE(r.Open(f.fileName()));
        QFile huge(pngs.path() + "/c.png");
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // The picture is taken out of a stored archive and closed at the end of this block, so it
        // is complete on disk before the pack is made.
        huge.write(r.Read(r.Find("F.png")));
    }
    // Sorts after the two bad files, which shows that the work goes on past them.
    SavePng(pngs.path() + "/d.png", 20, 10, true);
    PackManager manager;
    const QString path = manager.MakePack(pngs.path(), "PartPack.zip", "Part");
    ASSERT_FALSE(path.isEmpty());
    Zorpa::Packs::PackArchiveReader r;
    ASSERT_TRUE(r.Open(path));
    QStringList names;
    for (const auto& e : r.Entries())
        names << e.name;
    EXPECT_EQ(names, (QStringList{"a.png", "a.png.mask", "a.png.data", "d.png", "d.png.mask", "d.png.data"}));
    // Both bad files share one report, so the user is not shown a message for each.
    ASSERT_EQ(hooks.errors.size(), 1);
    const QString& text = hooks.errors[0];
    EXPECT_TRUE(text.startsWith("2 of 4 files were left out of the pack:")) << text.toStdString();
    EXPECT_TRUE(text.contains("b.png: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("c.png: [IHDR] a picture of 16000 x 16000 pixels")) << text.toStdString();

    QTemporaryDir none;
    // Only the damaged file is copied, so this folder has a *.png file but none that makes a
    // frame. That is reported differently from a partly filled pack.
    QFile::copy(pngs.path() + "/b.png", none.path() + "/b.png");
    hooks.errors.clear();
    EXPECT_TRUE(manager.MakePack(none.path(), "NonePack.zip", "None").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/NonePack.zip"));
    EXPECT_TRUE(PackTest::TmpFiles(folder.path()).isEmpty());
    ASSERT_EQ(hooks.errors.size(), 1);
    EXPECT_TRUE(hooks.errors[0].startsWith("No frame could be made:")) << hooks.errors[0].toStdString();

    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    QTemporaryDir out;
    QProcess p;
    p.start(probe, {"pack", "create", pngs.path(), out.path() + "/P.zip", "Part"});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The exit code tells the outcomes apart: 2 means that the pack was written with files left
    // out, 1 that nothing was written.
    EXPECT_EQ(p.exitCode(), 2);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(err.count("skipped: "), 2) << err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out.path() + "/P.zip"));
    // The same process object can be started again because waitForFinished has confirmed that the
    // first run is over.
    p.start(probe, {"pack", "create", none.path(), out.path() + "/N.zip", "None"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_FALSE(QFileInfo::exists(out.path() + "/N.zip"));
}
