// The frame packs on the editor's page of the framing effect: pack names by
// language, the pack list's order and custom row, the frame combo's filter,
// choosing frames (also with names stored in DOS code pages by other zip
// tools), the like button and the favourites tab, the pack manager's rescan,
// the update question and the pack and frame kept across a restart. Packs
// are written per test by Python's zipfile.
#include "../EditorTestSupport.h"
#include "common/TestPaths.h"
#include "common/WaitFor.h"

#include "core/Settings.h"
#include "effects/support/DataUtils.h"
#include "editor/PluginUI.h"
#include "editor/packs/PackListModel.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/packs/LikedTab.h"
#include "effects/packs/PackManager.h"
#include "effects/packs/f26_Holes.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/zip/ZipData.h"
#include "fileformat/zip/ZipModelTree.h"
#include "gui/EffectPickers.h"
#include "gui/GuiSettings.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QListView>
#include <QListWidget>
#include <QProcess>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Prefers the system interpreter by its full path. Where that file is missing, the bare name is
// left for QProcess to look up in PATH.
QString Python() { return QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// The buffer writes straight into the local byte array, so the image becomes file bytes without
// touching the disk. The format is the name of a Qt image writer, such as "JPG" or "PNG".
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, format);
    return bytes;
}

// True needs both a successful open and a write that took the whole array, so a short write counts
// as failure. An existing file of that name is replaced. The bytes need not be a picture, which
// the custom frame test uses to make a broken one.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A frame of 300 x 200: grey with one opening (mask 0) in the middle.
struct FrameParts
{
    QString data, mask, thumb;
};

// Writes the three source files that MakePack hands to the Python script and returns their paths.
// The directory must exist and outlive the packing. The thumbnail is much smaller than the frame,
// so a test can tell by size which of the two was loaded.
FrameParts MakeFrameParts(const QString& dir)
{
    QImage colour(300, 200, QImage::Format_RGB32);
    colour.fill(QColor(120, 90, 60));
    QImage mask(300, 200, QImage::Format_Grayscale8);
    mask.fill(255);
    // The opening covers x 80 to 219 and y 50 to 149, so its centre is ((80 + 220) / 2, (50 + 150)
    // / 2) = (150, 100). The code page test for choosing frames expects that centre; change both
    // together.
    for (int y = 50; y < 150; ++y)
        for (int x = 80; x < 220; ++x)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    QImage thumb(60, 40, QImage::Format_ARGB32);
    thumb.fill(QColor(200, 10, 10));
    FrameParts p{dir + "/frame.jpg", dir + "/frame_mask.png", dir + "/thumb.png"};
    // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns
    // void. The mask goes out as PNG since JPEG loss would blur its exact 0 and 255 values at the
    // edges of the opening.
    EXPECT_TRUE(WriteFile(p.data, Encoded(colour, "JPG")));
    EXPECT_TRUE(WriteFile(p.mask, Encoded(mask, "PNG")));
    EXPECT_TRUE(WriteFile(p.thumb, Encoded(thumb, "PNG")));
    return p;
}

// Writes a pack with python's zipfile; names in `codepage` ("utf8" flags them).
bool MakePack(const QString& out, const QString& comment, const QString& codepage, const FrameParts& parts,
              const QStringList& names)
{
    // The arguments go to the process as a list, so spaces and accents in names need no shell
    // quoting. The entry names come last because their number varies from pack to pack.
    QProcess p;
    p.start(Python(), QStringList{ZorpaTest::SourceDir() + "/tests/editor/packs/frame_pack_fixture.py", out, comment,
                                  codepage, parts.data, parts.mask, parts.thumb} +
                          names);
    // The wait gives up after a minute and also fails when the interpreter could not be started.
    // The script's own error output becomes the test failure text, and callers wrap the call in
    // ASSERT_TRUE so that they do not go on without a pack.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// Lets queued events run. The preview url can be read right after a frame is chosen, but the tests
// pump first before they look at the effect page or the resolution in the title.
void Pump(int ms = 50) { ZorpaTest::RunEventsFor(ms); }

// Reads the display text of the top-level rows in the order the model presents them. Given a proxy
// or a combo's model, it therefore shows the result after filtering and sorting.
QStringList ListNames(QAbstractItemModel* m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

} // namespace

TEST(PackNames, LanguageGroupsAndFallbacks)
{
    // An exact code wins over its alias: "es" picks Mar from a text holding both sp and es, though
    // sp stands first, while "es" accepts sp when that is all there is. A language without a group
    // falls back to en, and a text without en comes back whole, braces included. A group that is
    // never closed runs to the end of the text.
    const struct
    {
        const char* text;
        const char* code;
        const char* name;
    } cases[] = {
        {"{{en|Ocean}}{{ru|Океан}}", "ru", "Океан"},
        {"{{en|Ocean}}{{ru|Океан}}", "de", "Ocean"},
        {"{{en|Ocean}}{{sp|Oceano}}", "es", "Oceano"},
        {"{{en|Ocean}}{{es|Mar}}", "sp", "Mar"},
        {"{{sp|Oceano}}{{es|Mar}}", "es", "Mar"},
        {"{{de|Meer}}", "fr", "{{de|Meer}}"},
        {"plain name", "en", "plain name"},
        {"{{en|open ended", "en", "open ended"},
        {"{{fr|Mer}}{{en|Sea}}", "en", "Sea"},
        {"{{jp|海}}", "en", "{{jp|海}}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zorpa::Editor::PackNameFor(QString::fromUtf8(c.text), c.code), QString::fromUtf8(c.name))
            << c.text << " " << c.code;
    // The text after the dollar sign is kept as it stands, leading space included. A dollar sign
    // at the very start does not count as a separator, and a comment without one is the name text
    // as a whole.
    EXPECT_EQ(Zorpa::Editor::PackNameTextFromComment("id$ {{en|A}}"), " {{en|A}}");
    EXPECT_EQ(Zorpa::Editor::PackNameTextFromComment("$lead"), "$lead");
    EXPECT_EQ(Zorpa::Editor::PackNameTextFromComment("none"), "none");
}

TEST(PackListModelTest, DefaultPackStaysFirstAndTheCustomRowLast)
{
    PackListModel m;
    m.SetLanguage("en");
    ASSERT_TRUE(m.insertRows(0, 4));
    // The model now has five rows, the four inserted and the custom one, so position 6 lies past
    // the end. An insert of zero rows is refused as well.
    EXPECT_FALSE(m.insertRows(6, 1));
    EXPECT_FALSE(m.insertRows(0, 0));
    // The default pack is named to sort last by its text, so it can stay in front only through its
    // special place. The other three are entered out of order to give the sort something to do.
    const char* const rows[][2] = {
        {"/p/FramePack0.zip", "{{en|Zzz default}}"},
        {"/p/bPack.zip", "{{en|Bravo}}"},
        {"/p/aPack.zip", "{{en|Alpha}}"},
        {"/p/cPack.zip", "{{en|Charlie}}{{ru|Альфа}}"},
    };
    for (int r = 0; r < 4; ++r) {
        EXPECT_TRUE(m.setData(m.index(r), rows[r][0], PackListModel::PathRole));
        EXPECT_TRUE(m.setData(m.index(r), rows[r][1], PackListModel::NameRole));
    }
    EXPECT_FALSE(m.setData(m.index(4), "x", PackListModel::PathRole)); // the custom row
    EXPECT_FALSE(m.setData(m.index(0), "x", Qt::DisplayRole));
    EXPECT_EQ(m.rowCount(), 5);
    // A list has no children: asking for the rows below a valid index must give 0, or views would
    // treat the packs as a tree.
    EXPECT_EQ(m.rowCount(m.index(0)), 0);
    // Bravo starts at row 1 and moves to row 2 once Alpha is sorted before it. The sort has to
    // carry persistent indexes along, because views keep their current row through them.
    QPersistentModelIndex bravo(m.index(1));
    m.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(ListNames(&m), QStringList({"Zzz default", "Alpha", "Bravo", "Charlie", "<Custom>..."}));
    EXPECT_EQ(bravo.row(), 2);
    // Descending order reverses just the packs between the two fixed rows.
    m.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(ListNames(&m), QStringList({"Zzz default", "Charlie", "Bravo", "Alpha", "<Custom>..."}));
    // Charlie alone has a Russian name, so it now shows as Альфа and sorts behind the Latin names.
    // The others fall back to their English text. The sort thus works on the displayed name, not
    // on the stored one.
    m.SetLanguage("ru");
    m.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(ListNames(&m), QStringList({"Zzz default", "Alpha", "Bravo", "Альфа", "<Custom>..."}));
    EXPECT_TRUE(m.data(m.index(4), PackListModel::PathRole).isNull());
    EXPECT_FALSE(m.data(m.index(4), Qt::DecorationRole).isNull());
    // Rows 3 and 4 would include the custom row, so the request is refused as a whole and row 3
    // stays too. That is why the next call can still remove four rows and leave one.
    EXPECT_FALSE(m.removeRows(3, 2));
    EXPECT_TRUE(m.removeRows(0, 4));
    EXPECT_EQ(m.rowCount(), 1);
}

TEST(PackFrameFilter, OnlyPngThumbnailsListedAndLongNamesCut)
{
    QTemporaryDir dir;
    const FrameParts parts = MakeFrameParts(dir.path());
    const QString pack = dir.filePath("fPack.zip");
    ASSERT_TRUE(MakePack(pack, "{{en|F}}", "utf8", parts,
                         {"short.png", "UPPER.PNG", "a name of thirty characters.png", "readme.txt"}));
    Zorpa::ZipModelTree model;
    ASSERT_TRUE(model.SetZipFile(pack));
    PackSortFilterProxyModel filter;
    filter.setSourceModel(&model);
    // The extension is matched without regard to case, and the text file drops out. The long name
    // is cut to its first 20 characters, extension and all, so a displayed name cannot serve as
    // the key of an entry.
    EXPECT_EQ(ListNames(&filter), QStringList({"short.png", "UPPER.PNG", "a name of thirty cha"}));
}

// Names stored without the UTF-8 flag are read in the DOS code page of the
// interface language, the same rule as the pack archive reader's.
TEST(ZipNames, UnflaggedNamesFollowTheCodePageRule)
{
    // Spanish under the code "sp" shares code page 850 with German, and an unknown language falls
    // back to 437. The accents matter: é is the byte 0x82 in 437, and the same byte is the letter
    // В in 866, so a wrong table gives a wrong name instead of an error.
    const struct
    {
        const char* codec;
        const char* language;
        const char* name;
    } cases[] = {
        {"IBM437", "en", "Café ñ.png"}, {"IBM866", "ru", "Рамка.png"}, {"IBM850", "de", "Größe.png"},
        {"IBM850", "sp", "Niño.png"},   {"IBM437", "xx", "Çà.png"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const QByteArray raw = QTextCodec::codecForName(c.codec)->fromUnicode(name);
        EXPECT_EQ(Zorpa::ZipData::DecodeEntryName(raw, false, c.language), name) << c.name;
        // With the flag set, the bytes are UTF-8 and the language must have no influence.
        EXPECT_EQ(Zorpa::ZipData::DecodeEntryName(name.toUtf8(), true, c.language), name) << c.name;
    }
    // Plain ASCII reads the same in these code pages, so such names do not depend on the language.
    EXPECT_EQ(Zorpa::ZipData::DecodeEntryName("plain.png", false, "ru"), "plain.png");

    // Archives by python's zipfile: unflagged CP437 names and flagged UTF-8
    // names are both found by their text (the test runs in English).
    QTemporaryDir dir;
    const FrameParts parts = MakeFrameParts(dir.path());
    const QString name = QString::fromUtf8("Cadre é.png");
    for (const char* codepage : {"cp437", "utf8"}) {
        SCOPED_TRACE(codepage);
        const QString pack = dir.filePath(QString("p_%1.zip").arg(codepage));
        ASSERT_TRUE(MakePack(pack, "{{en|P}}", codepage, parts, {name}));
        Zorpa::ZipData zip;
        ASSERT_TRUE(zip.Open(pack));
        // Besides the thumbnail under the frame's own name, the pack holds entries with .mask and
        // .data appended. The suffix is added to the decoded text, so one search string has to
        // work for both archives.
        const int at = zip.FindEntry(name + ".mask");
        ASSERT_GE(at, 0);
        EXPECT_EQ(zip.DecodedNameAt(at), name + ".mask");
        EXPECT_EQ(zip.DataByIndex(at, Zorpa::NameRole).toString(), name + ".mask");
        // The key is passed as UTF-8 even for the cp437 archive, whose stored bytes differ from
        // it. The lookup therefore has to compare decoded names rather than raw ones.
        EXPECT_FALSE(
            zip.zipDataByRole((name + ".data").toUtf8().constData(), Zorpa::RawDataRole).toByteArray().isEmpty());
        Zorpa::ZipModelTree model;
        ASSERT_TRUE(model.SetZipFile(pack));
        EXPECT_TRUE(model.FindIndex(name).isValid());
        EXPECT_EQ(model.data(model.FindIndex(name), Qt::DisplayRole).toString(), name);
    }
}

namespace {

// Gives each test cleared editor settings, empty favourites and a pack folder of its own. SetUp
// does not open the window: a test writes its packs first and then calls Open, which is when the
// folder is scanned.
class FramePackWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A closing window stores its pack and frame in these settings. They are dropped so that a
        // test starts on the default pack and not on whatever the previous one chose.
        EditorSettingsRoot().remove(QString());
        Zorpa::SettingsGroupRW gui = Zorpa::GUI::GuiSettingsGroup(QString());
        gui.setValue("likedPackNames", QStringList());
        gui.setValue("likedPackItems", QStringList());
        gui.setValue("packFolder", packs.path());
        gui.setValue("frameZoomFit", false);
        parts = MakeFrameParts(work.path());
        // The runner is shared by all windows. The old one is kept because a test may install a
        // lambda that refers to its own local variables, which are gone once the test body ends.
        oldRunner = PluginUI::PackManagerRunner();
    }
    void TearDown() override
    {
        // The window goes first, while the recorded messages, the temporary folders and the
        // installed runner still exist. After it, the shared state is put back, so that the next
        // test sees neither a raised reload flag nor a folder that has been deleted.
        w.reset();
        PluginUI::PackManagerRunner() = oldRunner;
        PackManager::reloadOnOpen_ = false;
        Zorpa::GUI::GuiSettingsGroup(QString()).remove("packFolder");
    }
    void Open()
    {
        // The new window is built before the assignment destroys an old one. A test that imitates
        // a restart must therefore reset w itself, or the new window would start before the old
        // one has stored its choice.
        w = std::make_unique<PluginUI>();
        w->resize(1200, 800);
        w->show();
        Pump(100);
    }
    QListView* Packs() const { return w->findChild<QListView*>("listPacks"); }
    QComboBox* Frames() const { return w->findChild<QComboBox*>("cbIcoItem4"); }
    Zorpa::GUI::TexturePrew* Preview() const { return w->findChild<Zorpa::GUI::TexturePrew*>("holesFramePreview"); }
    QTabWidget* Tabs() const { return w->findChild<QTabWidget*>("tabWidget"); }
    // Finds a row by the pack's path, since rows shift with sorting and language. A path that is
    // not listed gives -1, which makes an invalid index that ChoosePack then reports.
    int RowOf(const QString& path) const
    {
        for (int r = 0; r < Packs()->model()->rowCount(); ++r)
            if (Packs()->model()->index(r, 0).data(Qt::UserRole).toString() == path)
                return r;
        return -1;
    }
    // Marks the row in the view and then calls the window's handler directly, in place of a mouse
    // click. A fatal assertion here leaves just this helper and not the test, so callers check the
    // chosen pack or the preview afterwards.
    void ChoosePack(const QString& path)
    {
        const QModelIndex i = Packs()->model()->index(RowOf(path), 0);
        ASSERT_TRUE(i.isValid()) << path.toStdString();
        Packs()->setCurrentIndex(i);
        w->packSelected(i);
    }
    // The row counts within the filtered list of the current pack. In the default pack, row 0 is
    // Frame 1, 1 is Oval, 2 is Triptych and 3 is Two windows.
    void ChooseFrame(int row) { Frames()->setCurrentIndex(row); }

    // Collects the texts of message boxes in the order they appear, so texts.value(1) is the
    // second one. Questions are answered from its answers list, which a test fills beforehand.
    RecordedMessages messages;
    QTemporaryDir packs;
    QTemporaryDir work;
    FrameParts parts;
    std::unique_ptr<PluginUI> w;
    std::function<bool(QWidget*)> oldRunner;
};

} // namespace

TEST_F(FramePackWindow, DefaultPackFirstThenUserPacksByNameAndTheCustomRow)
{
    ASSERT_TRUE(MakePack(packs.filePath("zedPack.zip"), "{{en|Zeta frames}}", "utf8", parts, {"z.png"}));
    ASSERT_TRUE(MakePack(packs.filePath("alphaPack.zip"), "id42${{en|Alpha frames}}", "utf8", parts, {"a.png"}));
    // This one is a proper archive with frames inside and is passed over because of its file name
    // alone. The path count below is therefore 3: the default pack and two user packs, with the
    // custom row having no path.
    ASSERT_TRUE(MakePack(packs.filePath("ignored.zip"), "{{en|Not a pack}}", "utf8", parts, {"i.png"}));
    Open();
    ASSERT_EQ(w->PackPaths().size(), 3);
    EXPECT_TRUE(w->PackPaths()[0].endsWith("FramePack0.zip"));
    EXPECT_EQ(ListNames(Packs()->model()), QStringList({"Default Pack", "Alpha frames", "Zeta frames", "<Custom>..."}));
    // The default pack is chosen at start and its four frames are listed.
    EXPECT_TRUE(Packs()->currentIndex().data(Qt::UserRole).toString().endsWith("FramePack0.zip"));
    EXPECT_EQ(ListNames(Frames()->model()),
              QStringList({"Frame 1.png", "Oval.png", "Triptych.png", "Two windows.png"}));
    EXPECT_EQ(Preview()->url(), "zippack0://Frame 1.png");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}

TEST_F(FramePackWindow, ChoosingAFrameLoadsItIntoTheEffectAlsoFromCodePageNames)
{
    const QString name = QString::fromUtf8("Cadre é.png");
    const QString foreign = packs.filePath("foreignPack.zip");
    ASSERT_TRUE(MakePack(foreign, "{{en|Foreign}}", "cp437", parts, {name}));
    Open();
    ASSERT_TRUE(w->SelectEffect("Vova Dodivud Udazez"));
    f26_Holes_ui* page = f26_Holes::Page();
    ASSERT_NE(page, nullptr);
    ChooseFrame(2);
    EXPECT_EQ(Preview()->url(), "zippack0://Triptych.png");
    Pump();
    EXPECT_EQ(page->frameUrl, "zippack0://Triptych.png");
    // Three openings are found in the Triptych, against one in the pack made here. The count shows
    // that the mask of the newly chosen frame was read and not a leftover.
    EXPECT_EQ(page->holes.size(), 3u);

    ChoosePack(foreign);
    EXPECT_EQ(ListNames(Frames()->model()), QStringList({name}));
    EXPECT_EQ(Preview()->url(), "zippack0://" + name);
    Pump();
    EXPECT_EQ(page->frameUrl, "zippack0://" + name);
    // This is the size of the full frame picture. The thumbnail is 60 x 40, so loading the wrong
    // entry would show here.
    EXPECT_EQ(page->frame.Size(), QSize(300, 200));
    ASSERT_EQ(page->holes.size(), 1u);
    EXPECT_NEAR(page->holes[0].centreX, 150, 1.5);
    EXPECT_NEAR(page->holes[0].centreY, 100, 1.5);
}

TEST_F(FramePackWindow, LikeOnceFavouritesTabFollowsTheEffectAndBringsFramesBack)
{
    const QString other = packs.filePath("otherPack.zip");
    ASSERT_TRUE(MakePack(other, "{{en|Other}}", "utf8", parts, {"one.png", "two.png"}));
    Open();
    EXPECT_EQ(Tabs()->indexOf(w->LikedTab()), -1);
    ASSERT_TRUE(w->SelectEffect("Vova Dodivud Udazez"));
    ASSERT_NE(w->LikedTab(), nullptr);
    EXPECT_EQ(Tabs()->indexOf(w->LikedTab()), 1);
    EXPECT_EQ(Tabs()->tabText(1), "Favorites");
    // isVisibleTo asks whether the button would show if the window did, so the answer does not
    // depend on the state of the window itself.
    EXPECT_TRUE(w->findChild<QWidget*>("btnTopPackMgr")->isVisibleTo(w.get()));
    EXPECT_FALSE(w->findChild<QWidget*>("boxDefaults")->isVisibleTo(w.get()));

    ChoosePack(other);
    ChooseFrame(1);
    ASSERT_EQ(Preview()->url(), "zippack0://two.png");
    auto* like = w->findChild<QAbstractButton*>("btnHoleFrameLike");
    EXPECT_FALSE(like->property("liked").toBool());
    // The second click must neither add the frame again nor take the like back: the list holds one
    // item afterwards and the button stays liked.
    w->my_btnHoleFrameLike_clicked();
    w->my_btnHoleFrameLike_clicked();
    EXPECT_TRUE(like->property("liked").toBool());
    QListWidget* liked = w->LikedTab()->list();
    ASSERT_EQ(liked->count(), 1);
    EXPECT_EQ(liked->item(0)->data(Qt::UserRole).toString(), other);
    // A favourite item carries the pack's path under UserRole and the frame's url under UserRole +
    // 4. Both are needed, because the url names the entry but not the archive it belongs to.
    EXPECT_EQ(liked->item(0)->data(Qt::UserRole + 4).toString(), "zippack0://two.png");

    // Back on the default pack, the favourite brings its pack and frame back.
    ChoosePack(w->PackPaths()[0]);
    EXPECT_EQ(Preview()->url(), "zippack0://Frame 1.png");
    EXPECT_FALSE(like->property("liked").toBool());
    w->my_tabHoleFrameLiked_itemClicked(liked->model()->index(0, 0));
    EXPECT_EQ(w->CurrentPackPath(), other);
    EXPECT_EQ(Preview()->url(), "zippack0://two.png");
    EXPECT_TRUE(like->property("liked").toBool());

    // A favourite whose pack went away (new favourites come first).
    w->LikedTab()->AddLiked(packs.filePath("gonePack.zip"), "zippack0://x.png", QIcon());
    w->my_tabHoleFrameLiked_itemClicked(liked->model()->index(0, 0));
    EXPECT_EQ(messages.texts.value(0), "Not found pack file");
    // An empty pack path with an osfile url stands for a custom frame, which lives in a plain
    // file. It is looked for on disk and has its own message. In both failed cases the frame
    // chosen before stays in the preview.
    w->LikedTab()->AddLiked(QString(), "osfile://" + work.filePath("gone.png"), QIcon());
    w->my_tabHoleFrameLiked_itemClicked(liked->model()->index(0, 0));
    EXPECT_EQ(messages.texts.value(1), "Not found custom frame file");
    EXPECT_EQ(Preview()->url(), "zippack0://two.png");

    // Leaving the effect takes the tab away.
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    EXPECT_EQ(Tabs()->indexOf(w->LikedTab()), -1);
    EXPECT_FALSE(w->findChild<QWidget*>("btnTopPackMgr")->isVisibleTo(w.get()));
    EXPECT_TRUE(w->findChild<QWidget*>("boxDefaults")->isVisibleTo(w.get()));
}

TEST_F(FramePackWindow, PackManagerRescanKeepsTheChosenPackAndUpdateQuestionOpensIt)
{
    const QString mid = packs.filePath("midPack.zip");
    ASSERT_TRUE(MakePack(mid, "{{en|Middle}}", "utf8", parts, {"m1.png", "m2.png"}));
    Open();
    ChoosePack(mid);
    int runs = 0;
    bool changed = false;
    bool reloadSeen = false;
    // Stands in for the manager dialog. Its return value says whether packs were changed, and it
    // notes the reload flag at the moment the manager would open.
    PluginUI::PackManagerRunner() = [&](QWidget*) {
        ++runs;
        reloadSeen = PackManager::reloadOnOpen_;
        return changed;
    };
    // No change: the list is not rebuilt.
    w->packManager();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w->PackPaths().size(), 2);
    // A pack added by the manager: the list is rebuilt, the chosen pack kept.
    ASSERT_TRUE(MakePack(packs.filePath("aaaPack.zip"), "{{en|Aardvark}}", "utf8", parts, {"a.png"}));
    changed = true;
    w->packManager();
    EXPECT_EQ(w->PackPaths().size(), 3);
    // Aardvark pushes Middle from row 1 to row 2. The chosen pack can be kept across the rebuild
    // by its path but not by its row number.
    EXPECT_EQ(ListNames(Packs()->model()), QStringList({"Default Pack", "Aardvark", "Middle", "<Custom>..."}));
    EXPECT_EQ(w->CurrentPackPath(), mid);
    EXPECT_EQ(ListNames(Frames()->model()), QStringList({"m1.png", "m2.png"}));

    // The update question: No leaves the manager closed, Yes opens it with
    // the reload flag.
    messages.answers = {QDialogButtonBox::No};
    w->AskPackListUpdate();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(messages.texts.value(0), "New frame pack is available! Update the list of the packs?");
    messages.answers = {QDialogButtonBox::Yes};
    w->AskPackListUpdate();
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(reloadSeen);
}

TEST_F(FramePackWindow, PackAndFrameSurviveARestart)
{
    const QString mid = packs.filePath("keptPack.zip");
    ASSERT_TRUE(MakePack(mid, "{{en|Kept}}", "utf8", parts, {"k1.png", "k2.png", "k3.png"}));
    Open();
    ChoosePack(mid);
    ChooseFrame(2);
    ASSERT_EQ(Preview()->url(), "zippack0://k3.png");
    // Destroying the window is what stores the pack and frame, so the settings can be read right
    // after it. The second Open then has to restore both the pack and the row of the frame in its
    // list.
    w.reset();
    EXPECT_EQ(EditorSettingsRoot().value("packName").toString(), mid);
    EXPECT_EQ(EditorSettingsRoot().value("packItemUrl").toString(), "zippack0://k3.png");
    Open();
    EXPECT_EQ(w->CurrentPackPath(), mid);
    EXPECT_EQ(Preview()->url(), "zippack0://k3.png");
    EXPECT_EQ(Frames()->currentIndex(), 2);
}

TEST_F(FramePackWindow, CustomFrameNeedsTransparentPixels)
{
    Open();
    QImage opaque(40, 30, QImage::Format_ARGB32);
    // The format has an alpha channel, but no pixel uses it. The picture must be refused for its
    // pixels, not accepted for its format.
    opaque.fill(QColor(10, 200, 10, 255));
    const QString opaquePath = work.filePath("opaque.png");
    ASSERT_TRUE(opaque.save(opaquePath));
    EXPECT_FALSE(w->LoadFrameImage(opaquePath));
    EXPECT_EQ(messages.texts.value(0), "You can not use this picture as a frame. There are no transparent pixels.\n"
                                       "The frame must include a transparent area.");
    QImage holed = opaque;
    // In a picture of 40 x 30 this is the bottom right corner, so a search for transparency that
    // stops one row or column early would miss it.
    holed.setPixel(39, 29, qRgba(0, 0, 0, 0)); // the last pixel only
    const QString holedPath = work.filePath("holed.png");
    ASSERT_TRUE(holed.save(holedPath));
    EXPECT_TRUE(w->LoadFrameImage(holedPath));
    EXPECT_EQ(Preview()->url(), "osfile://" + holedPath);
    EXPECT_EQ(w->findChild<QAbstractButton*>("btnIcoItem4")->text(), holedPath);
    const QString garbage = work.filePath("garbage.png");
    ASSERT_TRUE(WriteFile(garbage, "not a picture"));
    EXPECT_FALSE(w->LoadFrameImage(garbage));
    EXPECT_EQ(messages.texts.value(1), "Source image load error");
    // A failed load leaves the previous custom frame in place.
    EXPECT_EQ(Preview()->url(), "osfile://" + holedPath);
}

TEST_F(FramePackWindow, LanguageChangeKeepsTheChosenPackAndTheCustomRow)
{
    const QString beta = packs.filePath("betaPack.zip");
    ASSERT_TRUE(MakePack(beta, "{{en|Beta}}", "utf8", parts, {"b.png"}));
    ASSERT_TRUE(MakePack(packs.filePath("alphaPack.zip"), "{{en|Alpha}}", "utf8", parts, {"a.png"}));
    Open();
    ASSERT_TRUE(w->SelectEffect("Vova Dodivud Udazez"));
    ChoosePack(beta);
    // The language stays the same, yet the call renews the pack names, tab title and tooltips. The
    // sorted list, the chosen pack and the custom row must come through it unchanged.
    w->setLang("en");
    EXPECT_EQ(w->CurrentPackPath(), beta);
    EXPECT_EQ(ListNames(Packs()->model()), QStringList({"Default Pack", "Alpha", "Beta", "<Custom>..."}));
    EXPECT_EQ(w->findChild<QAbstractButton*>("btnHoleFrameLike")->toolTip(), "Put to favorites");
    EXPECT_EQ(Tabs()->tabText(Tabs()->indexOf(w->LikedTab())), "Favorites");
    // A custom frame chosen through the custom row stays chosen.
    QImage holed(40, 30, QImage::Format_ARGB32);
    holed.fill(QColor(10, 200, 10));
    holed.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const QString holedPath = work.filePath("custom.png");
    ASSERT_TRUE(holed.save(holedPath));
    ASSERT_TRUE(w->LoadFrameImage(holedPath));
    const QModelIndex custom = Packs()->model()->index(Packs()->model()->rowCount() - 1, 0);
    Packs()->setCurrentIndex(custom);
    w->packSelected(custom);
    // The custom row switches the stack from the pack's frame list to the page for a frame from a
    // file.
    EXPECT_EQ(w->findChild<QStackedWidget*>("swFrame4")->currentIndex(), 1);
    w->setLang("en");
    EXPECT_EQ(Packs()->currentIndex().row(), Packs()->model()->rowCount() - 1);
    EXPECT_EQ(Preview()->url(), "osfile://" + holedPath);
}

namespace {

// Records what the save dialog was asked with and cancels.
class ProposedName : public Zorpa::Document::FileFormat::FileDialogProvider
{
public:
    QString fileName;
    QStringList RunOpenDialog(QWidget*, Zorpa::Document::FileFormat::FileFormatManager*, const QString&, bool,
                              const QString&) override
    {
        return {};
    }
    Zorpa::Document::FileFormat::SaveOptionsPtr RunSaveDialog(QWidget*, Zorpa::Document::FileFormat::FileFormatManager*,
                                                              Zorpa::Document::FileFormat::FileFormatBase*,
                                                              const QString&, const QString& name,
                                                              const Zorpa::DataStorage::PixelPlane&,
                                                              const Zorpa::Document::MetaData::ptr_t&, const QString&,
                                                              bool) override
    {
        fileName = name;
        // An empty options pointer means that the dialog was cancelled, which is why SaveResult
        // returns false in the test below.
        return {};
    }
};

} // namespace

TEST_F(FramePackWindow, FramedResultIsProposedUnderTheFramesNameWithItsResolution)
{
    Open();
    ASSERT_TRUE(w->LoadImageFile(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"));
    ASSERT_TRUE(w->SelectEffect("Vova Dodivud Udazez"));
    ChooseFrame(3);
    ASSERT_EQ(Preview()->url(), "zippack0://Two windows.png");
    Pump();
    // With a photograph open, the frame takes the photograph's resolution.
    const int dpi = qRound(DataUtils::ReadResolution(w->Data().metaData_).x());
    EXPECT_EQ(qRound(w->Data().holesFrameResolution.x()), dpi);
    EXPECT_TRUE(
        w->windowTitle().endsWith(QString(" - Default Pack - Two windows.png (RGB/8, 1200x900, %1 dpi)").arg(dpi)))
        << w->windowTitle().toStdString();
    ProposedName dialog;
    // The manager keeps a bare pointer to a local object. It has to be set back to null before the
    // test ends; the checks in between are all non-fatal, so that line is reached.
    Zorpa::Document::FileFormat::FileFormatManager::SetFileDialogProvider(&dialog);
    w->runFilter();
    Pump(200);
    EXPECT_FALSE(w->SaveResult(true));
    EXPECT_EQ(dialog.fileName, "Two windows.png");
    Zorpa::Document::FileFormat::FileFormatManager::SetFileDialogProvider(nullptr);
    // The saved picture carries the frame's resolution, not the photograph's
    // metadata.
    const QString out = work.filePath("framed.png");
    w->Data().holesFrameResolution = QPointF(300, 300);
    ASSERT_TRUE(w->SaveResult(true, out));
    const QImage saved(out);
    ASSERT_EQ(saved.size(), QSize(1200, 900));
    // PNG stores whole dots per metre: 300 / 0.0254 is 11811.02 and is kept as 11811, hence the
    // tolerance of one.
    EXPECT_NEAR(saved.dotsPerMeterX(), 300 / 0.0254, 1.0);
    EXPECT_NEAR(saved.dotsPerMeterY(), 300 / 0.0254, 1.0);
}

// Five photographs through a frame of three openings: files 1 and 2 give no
// picture, file 3 the frame with all three, file 4 none, and the last file
// the frame with files 4 and 5 and white showing through the third opening.
TEST_F(FramePackWindow, BatchFillsTheOpeningsGroupByGroup)
{
    Open();
    ASSERT_TRUE(w->SelectEffect("Vova Dodivud Udazez"));
    ChooseFrame(2);
    ASSERT_EQ(Preview()->url(), "zippack0://Triptych.png");
    Pump();
    f26_Holes_ui* page = f26_Holes::Page();
    ASSERT_EQ(page->holes.size(), 3u);
    QTemporaryDir src, dst;
    // None of the colours is white, so a white pixel at the centre of an opening means that no
    // photograph was placed there.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    for (int i = 0; i < 5; ++i) {
        QImage img(150, 200, QImage::Format_RGB32);
        img.fill(colours[i]);
        ASSERT_TRUE(img.save(src.filePath(QString("p%1.png").arg(i + 1))));
    }
    QString error;
    ASSERT_TRUE(w->RunBatch(src.path(), dst.path(), QString(), 4, false, &error)) << error.toStdString();
    QStringList outputs = QDir(dst.path()).entryList(QDir::Files, QDir::Name);
    // A framed picture takes the name of the file that completed its group. With three openings
    // the first group ends at p3, and the two files left over end at p5.
    ASSERT_EQ(outputs, QStringList({"p3.png", "p5.png"}));
    auto whiteOpenings = [&](const QString& file) {
        const QImage img(dst.filePath(file));
        EXPECT_EQ(img.size(), page->frame.Size());
        int white = 0;
        for (const auto& h : page->holes)
            white += QColor(img.pixel(int(h.centreX), int(h.centreY))) == QColor(Qt::white) ? 1 : 0;
        return white;
    };
    EXPECT_EQ(whiteOpenings("p3.png"), 0);
    EXPECT_EQ(whiteOpenings("p5.png"), 1);
    // Photographs waiting for a full group are held in this queue. It must be empty after the
    // batch, or the next one would begin with pictures from this one.
    EXPECT_TRUE(page->batchQueue.empty());
}

// The resolution the title names and the framed result carries: without a
// photograph of the user's a frame counts as the long side of an A4 page
// (1200 pixels: 180 dpi) however it came (chosen, chosen again, restored
// at the start); once a photograph is open, the frame takes the
// photograph's, at once and when chosen again.
TEST_F(FramePackWindow, TheFramesResolutionIsThatOfAnA4PageOrOfThePhotograph)
{
    // Takes the number between the last ", " and the closing " dpi)". From "(RGB/8, 1200x900, 180
    // dpi)" it returns 180, and -1 when the title has no such ending.
    auto titleDpi = [this] {
        const QString t = w->windowTitle();
        const int end = t.lastIndexOf(" dpi)");
        const int start = t.lastIndexOf(", ", end);
        return end > 0 && start > 0 ? t.mid(start + 2, end - start - 2).toInt() : -1;
    };
    // Goes through another frame first, because setting a combo box to the row it already shows
    // emits no change signal and nothing would be loaded again.
    auto chooseAgain = [this] {
        ChooseFrame(2);
        Pump();
        ChooseFrame(3);
        Pump();
        ASSERT_EQ(Preview()->url(), "zippack0://Two windows.png");
    };
    Open();
    ASSERT_TRUE(w->SelectEffect("Vova Dodivud Udazez"));
    ChooseFrame(3);
    Pump();
    ASSERT_EQ(Preview()->url(), "zippack0://Two windows.png");
    EXPECT_EQ(titleDpi(), 180) << w->windowTitle().toStdString();
    chooseAgain();
    EXPECT_EQ(titleDpi(), 180) << w->windowTitle().toStdString();
    w.reset();
    Open();
    Pump();
    ASSERT_EQ(Preview()->url(), "zippack0://Two windows.png");
    EXPECT_EQ(titleDpi(), 180) << "after a restart: " << w->windowTitle().toStdString();
    chooseAgain();
    EXPECT_EQ(titleDpi(), 180) << "chosen again after a restart: " << w->windowTitle().toStdString();

    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(30, 120, 200));
    // 254 dpi is a whole number of dots per metre, as PNG keeps it.
    photo.setDotsPerMeterX(10000);
    photo.setDotsPerMeterY(10000);
    const QString path = work.filePath("photo254.png");
    ASSERT_TRUE(photo.save(path));
    ASSERT_TRUE(w->LoadImageFile(path));
    Pump();
    ASSERT_EQ(qRound(DataUtils::ReadResolution(w->Data().metaData_).x()), 254);
    EXPECT_EQ(titleDpi(), 254) << "the photograph opened: " << w->windowTitle().toStdString();
    chooseAgain();
    EXPECT_EQ(titleDpi(), 254) << w->windowTitle().toStdString();
    // The value that goes into the saved result must agree with the one in the title.
    EXPECT_EQ(qRound(w->Data().holesFrameResolution.x()), 254);
    w->Data().resultSaved_ = 1;
}
