// The pack manager dialog: buttons for selections, deleting (links too),
// liking, filters, pack pages, grid cells, and what it keeps in the settings.
#include "PackTestUtil.h"

#include "effects/packs/PackArchive.h"
#include "effects/packs/PackGrid.h"
#include "effects/packs/PackManager.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

#include <sys/stat.h>

namespace {

// The file is closed before its mode is changed, so the list is complete and writable by the owner
// only when a manager loads it.
void WriteList(const QString& folder, const QString& text)
{
    QFile f(folder + "/zorpa_pack_list.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    ::chmod(QFile::encodeName(f.fileName()).constData(), 0600);
}

// The archive has no entries, only a comment, which is enough for the folder scan to list the
// pack.
void MakePack(const QString& path, const QString& comment)
{
    Zorpa::Packs::PackArchiveWriter w;
    ASSERT_TRUE(w.Create(path));
    ASSERT_TRUE(w.Commit(comment));
}

// Takes the place of the dialogs and the browser for the length of a test and records what would
// have been shown or opened. The lambdas capture this object, so it must not be moved or copied,
// and the hooks must be replaced before it dies.
struct Hooks
{
    Hooks()
    {
        PackManager::QuestionHook() = [this](QWidget*, const QString&, const QString& text) {
            questions << text;
            return answer;
        };
        PackManager::ErrorReporter() = [this](QWidget*, const QString&, const QString& text) { errors << text; };
        PackManager::NoticeReporter() = [this](QWidget*, const QString&, const QString& text) { notices << text; };
        PackManager::UrlOpener() = [this](const QUrl& url) { opened << url; };
    }
    ~Hooks()
    {
        // The hooks are shared by all managers and outlive this object. Questions are left
        // answering no and links opening nothing, so a later test without its own Hooks neither
        // deletes after a question nor starts a browser.
        PackManager::QuestionHook() = [](QWidget*, const QString&, const QString&) { return false; };
        PackManager::ErrorReporter() = nullptr;
        PackManager::NoticeReporter() = nullptr;
        PackManager::UrlOpener() = [](const QUrl&) {};
    }
    // Read at the moment a question is asked, so a test can switch between refusing and agreeing
    // while the manager lives.
    bool answer = true;
    QStringList questions, errors, notices;
    QList<QUrl> opened;
};

// A folder with three listed packs (one downloaded) and one custom pack.
struct Fixture
{
    // Everything is on disk before a test creates its PackManager, which loads the folder in its
    // constructor; a Fixture must therefore be declared first. It is then also destroyed last,
    // after the manager has closed.
    Fixture()
    {
        // Only BetaPack.zip carries a size and a sha256. GammaPack.zip has neither, and the dialog
        // treats it as a pack without a download.
        WriteList(folder.path(), "<pack fname=\"AlphaPack.zip\" desc=\"{{en|Alpha}}\"/>"
                                 "<pack fname=\"BetaPack.zip\" desc=\"{{en|Beta}}\" size=\"10\" sha256=\"" +
                                     QString(64, 'b') +
                                     "\"/>"
                                     "<pack fname=\"GammaPack.zip\" desc=\"{{en|Gamma}}\"/>");
        MakePack(folder.file("AlphaPack.zip"), "{{en|Alpha}}");
        MakePack(folder.file("MinePack.zip"), "Mine");
    }
    // Gives the row in the source model, or -1 when no pack has that file name. Rows shift when
    // packs are removed, so tests ask again after each change.
    int Row(PackManager& m, const QString& name) const { return m.model()->packs.fileNames.indexOf(name); }
    // Turns the source row into an index of the proxy, which is what the views and most dialog
    // methods work with. A pack hidden by the current filter yields an invalid index.
    QModelIndex View(PackManager& m, const QString& name) const
    {
        return m.proxy()->mapFromSource(m.model()->index(Row(m, name), 0));
    }
    // Clears first and then adds row by row, so the buttons pass through each intermediate
    // selection and the last one counts.
    void Select(PackManager& m, const QStringList& names) const
    {
        m.lineList()->selectionModel()->clearSelection();
        for (const QString& n : names)
            m.lineList()->selectionModel()->select(View(m, n), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Members are destroyed in reverse order: the hooks are put back first, then the folder goes.
    PackTest::PackFolder folder;
    Hooks hooks;
};

} // namespace

// The buttons follow the selection, and each says what it does or why it
// is off.
TEST(PackManagerDialog, ButtonsFollowTheSelectionAndSayWhyTheyAreOff)
{
    Fixture f;
    PackManager m;
    // Three listed packs plus MinePack.zip. AlphaPack.zip is both listed and in the folder but
    // must count once.
    ASSERT_EQ(m.model()->rowCount(), 4);
    // The tips are fragments of the full texts. Downloading needs exactly one pack that is absent
    // and has a download; deleting needs every selected pack to be in the folder. Alpha with Beta
    // thus turns both off, while Alpha with Mine leaves deleting on.
    const struct
    {
        QStringList selected;
        bool download, remove, liked;
        const char* downloadTip;
        const char* deleteTip;
    } cases[] = {
        {{}, false, false, false, "Select a pack", "Select a pack"},
        {{"BetaPack.zip"}, true, false, true, "Download the selected pack", "not in the pack folder"},
        {{"GammaPack.zip"}, false, false, true, "no download for this pack", "not in the pack folder"},
        {{"AlphaPack.zip"}, false, true, true, "in the pack folder already", "Delete the selected pack"},
        {{"AlphaPack.zip", "BetaPack.zip"}, false, false, true, "one pack at a time", "Some of the selected"},
        {{"AlphaPack.zip", "MinePack.zip"}, false, true, true, "one pack at a time", "Delete the selected packs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected.join(", ").toStdString());
        f.Select(m, c.selected);
        // Clearing a selection that is already empty emits no signal, so for the first case the
        // update has to be asked for directly.
        if (c.selected.isEmpty())
            m.UpdateButtons({});
        EXPECT_EQ(m.downloadButton()->isEnabled(), c.download);
        EXPECT_EQ(m.deleteButton()->isEnabled(), c.remove);
        EXPECT_EQ(m.likedButton()->isEnabled(), c.liked);
        EXPECT_TRUE(m.downloadButton()->toolTip().contains(QLatin1String(c.downloadTip)))
            << m.downloadButton()->toolTip().toStdString();
        EXPECT_TRUE(m.deleteButton()->toolTip().contains(QLatin1String(c.deleteTip)))
            << m.deleteButton()->toolTip().toStdString();
        // The reason of a button that is off is also shown without hovering.
        const QString state = m.stateLine()->text();
        // The state line holds a button's tip exactly when that button is off. This also fails if
        // the reason stays there after the button is enabled.
        EXPECT_EQ(state.contains(m.downloadButton()->toolTip()), !c.download) << state.toStdString();
        EXPECT_EQ(state.contains(m.deleteButton()->toolTip()), !c.remove) << state.toStdString();
        // The dialog is never shown, so isVisible() would be false; isVisibleTo() tells whether
        // the line would appear with it.
        EXPECT_TRUE(m.stateLine()->isVisibleTo(&m));
    }
}

TEST(PackManagerDialog, DeletingCustomAndListedPacks)
{
    Fixture f;
    PackManager m;
    f.Select(m, {"AlphaPack.zip", "MinePack.zip"});
    f.hooks.answer = false;
    // Answering no must leave the files and the selection alone, since the second deletePack()
    // below works on the same selection.
    m.deletePack();
    EXPECT_TRUE(QFileInfo::exists(f.folder.file("AlphaPack.zip")));
    f.hooks.answer = true;
    m.deletePack();
    EXPECT_EQ(f.hooks.questions.last(), "Specified packs will be removed, are you sure ?");
    EXPECT_FALSE(QFileInfo::exists(f.folder.file("AlphaPack.zip")));
    EXPECT_FALSE(QFileInfo::exists(f.folder.file("MinePack.zip")));
    EXPECT_EQ(f.Row(m, "MinePack.zip"), -1) << "custom rows leave the list";
    const int alpha = f.Row(m, "AlphaPack.zip");
    ASSERT_GE(alpha, 0);
    // A listed pack keeps its row and loses only the downloaded flag, so it can be fetched again.
    // A custom pack is known only from its file, so its row goes with it.
    EXPECT_EQ(m.model()->packs.flags[alpha] & PackDownloaded, 0);
    // A deletion leaves rescan_ set. A refused download or reload must not set it, as a later test
    // checks.
    EXPECT_TRUE(m.rescan_);
}

TEST(PackManagerDialog, DeletingALinkRemovesTheLinkOnly)
{
    Fixture f;
    QTemporaryDir outside;
    // The target lies in a second temporary directory, so its survival shows that the deletion did
    // not follow the link out of the pack folder.
    const QString victim = outside.path() + "/victim.zip";
    MakePack(victim, "{{en|Victim}}");
    ASSERT_TRUE(QFile::link(victim, f.folder.file("LinkPack.zip")));
    PackManager m;
    const int row = f.Row(m, "LinkPack.zip");
    ASSERT_GE(row, 0);
    m.DeletePacks({f.View(m, "LinkPack.zip")});
    // exists() follows links and is also false for a dangling one. Only the isSymLink() check
    // proves that the link itself is gone.
    EXPECT_FALSE(QFileInfo(f.folder.file("LinkPack.zip")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(f.folder.file("LinkPack.zip")));
    EXPECT_TRUE(QFileInfo::exists(victim));
}

TEST(PackManagerDialog, LikingAndTheLikedFilter)
{
    Fixture f;
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packManagerLiked", QStringList());
    {
        PackManager m;
        f.Select(m, {"AlphaPack.zip", "BetaPack.zip"});
        // The index is passed in directly and the selection stays on both packs. Alpha is now
        // liked and Beta is not, the mixed state that likePack() resolves to liked for both.
        m.ToggleLiked({f.View(m, "AlphaPack.zip")});
        m.likePack(); // one of two liked: both become liked
        EXPECT_TRUE(m.model()->packs.flags[f.Row(m, "BetaPack.zip")] & PackLiked);
        EXPECT_TRUE(m.likedButton()->isChecked());
        m.likePack(); // all liked: all cleared
        EXPECT_FALSE(m.model()->packs.flags[f.Row(m, "AlphaPack.zip")] & PackLiked);
        m.ToggleLiked({f.View(m, "GammaPack.zip")});
        // The filter mode is the item's data, not its position in the combo box, so the position
        // has to be looked up.
        m.showCombo()->setCurrentIndex(m.showCombo()->findData(2));
        m.filterChanged(m.showCombo()->currentIndex());
        EXPECT_EQ(m.proxy()->rowCount(), 1);
        // Gamma is the only liked pack at this point, so row 0 of the filtered view is Gamma.
        m.ToggleLiked({m.proxy()->index(0, 0)});
        EXPECT_EQ(m.proxy()->rowCount(), 0) << "unliked rows leave the liked view at once";
        // The filter hides Gamma now, so it has no proxy index and has to be reached through the
        // source model. The old flags are passed along because setData() replaces the whole set.
        const int gamma = f.Row(m, "GammaPack.zip");
        m.model()->setData(m.model()->index(gamma, 2), m.model()->packs.flags[gamma] | PackLiked, Qt::UserRole);
        EXPECT_EQ(m.proxy()->rowCount(), 1);
        // The end of this block destroys the manager, which writes the liked names, the filter and
        // the grid state that the checks below read back.
        m.iconGridButton()->setChecked(true);
    }
    // Settings written on closing come back on opening.
    EXPECT_EQ(Zorpa::GUI::GuiSettingsGroup(QString()).value("packManagerLiked").toStringList(), QStringList{"Gamma"});
    PackManager again;
    EXPECT_EQ(again.showCombo()->currentData().toInt(), 2);
    EXPECT_TRUE(again.iconGridButton()->isChecked());
    EXPECT_EQ(again.proxy()->rowCount(), 1);
    // The settings outlive the test, so they are put back for the next ones. 3 matches no filter
    // and shows all packs, as the next test checks.
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packManagerFilter", 3);
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packManagerGrid", false);
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packManagerLiked", QStringList());
}

TEST(PackManagerDialog, StoredUnknownFilterShowsAll)
{
    Fixture f;
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packManagerFilter", 3);
    PackManager m;
    // No item carries the stored value, so the first one is chosen, and the view must agree with
    // it by showing all four packs.
    EXPECT_EQ(m.showCombo()->currentIndex(), 0);
    EXPECT_EQ(m.proxy()->rowCount(), 4);
}

TEST(PackManagerDialog, PackPagesAreHttpsAndEncoded)
{
    Fixture f;
    PackManager m;
    m.OpenPackPage(f.Row(m, "AlphaPack.zip"));
    EXPECT_TRUE(f.hooks.opened.isEmpty()) << "no site configured";
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packSiteBase", "http://example.invalid");
    m.OpenPackPage(f.Row(m, "AlphaPack.zip"));
    EXPECT_TRUE(f.hooks.opened.isEmpty()) << "http refused";
    // The base ends in a slash, and the expected address still has just one before "en".
    // AlphaPack.zip becomes "alpha-pack.html": lower case, with a hyphen before "pack".
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packSiteBase", "https://example.invalid/");
    m.OpenPackPage(f.Row(m, "AlphaPack.zip"));
    m.OpenPackPage(f.Row(m, "MinePack.zip")); // custom: nothing
    ASSERT_EQ(f.hooks.opened.size(), 1);
    EXPECT_EQ(f.hooks.opened[0].toString(), "https://example.invalid/en/packs/alpha-pack.html");
    // Unencoded, the "?" would start a query and the "#" a fragment, and the page name would be
    // cut off there.
    EXPECT_EQ(PackManager::PackPageUrl("a b?#Pack.zip", "en"),
              "https://example.invalid/en/packs/a%20b%3F%23-pack.html");
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packSiteBase", QString());
}

// Without a download server, Download and Reload List say so as a notice,
// plainly, and no error is shown.
TEST(PackManagerDialog, DownloadAndReloadWithoutServerSaySoPlainly)
{
    Fixture f;
    PackManager m;
    // Beta has a size and a hash, so the missing server is the only thing left to stop the
    // download.
    m.DownloadPackAt(f.View(m, "BetaPack.zip"));
    m.reloadList();
    EXPECT_TRUE(f.hooks.errors.isEmpty()) << f.hooks.errors.join('\n').toStdString();
    ASSERT_EQ(f.hooks.notices.size(), 2);
    EXPECT_EQ(f.hooks.notices[0], "The pack cannot be downloaded: no download server is set.");
    EXPECT_EQ(f.hooks.notices[1], "The list of packs cannot be reloaded: no download server is set.");
    for (const QString& n : f.hooks.notices)
        EXPECT_FALSE(n.contains("ERROR", Qt::CaseInsensitive) || n.contains("failed")) << n.toStdString();
    EXPECT_FALSE(m.rescan_);
}

TEST(PackManagerDialog, GridSelectionFollowsTheLineList)
{
    Fixture f;
    PackManager m;
    f.Select(m, {"BetaPack.zip"});
    // Sets the current row without touching the selection; the selection model keeps the two
    // apart.
    m.lineList()->selectionModel()->setCurrentIndex(f.View(m, "BetaPack.zip"), QItemSelectionModel::NoUpdate);
    m.iconGridButton()->setChecked(true);
    // setChecked() emits toggled() but not clicked(), so the slot for a click is called by hand.
    m.on_btnIconGrid_clicked();
    const QModelIndexList grid = m.grid()->selectionModel()->selectedIndexes();
    ASSERT_EQ(grid.size(), 1);
    EXPECT_EQ(grid[0].row(), f.View(m, "BetaPack.zip").row());
    // Now the other direction: a choice in the grid must replace Beta in the line list.
    // selectedRows() counts only rows selected in all columns, so the whole row has to be taken
    // over, not just one cell.
    m.grid()->selectionModel()->select(f.View(m, "GammaPack.zip"), QItemSelectionModel::ClearAndSelect);
    const QModelIndexList lines = m.lineList()->selectionModel()->selectedRows();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].row(), f.View(m, "GammaPack.zip").row());
}

TEST(PackGrid, CellSizesAndCoverRectangles)
{
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setSpacing(4);
    view.resize(700 + view.frameWidth() * 2, 400);
    view.viewport()->resize(700, 400);
    PackGridDelegate delegate(&view, nullptr);
    QStyleOptionViewItem option;
    option.widget = &view;
    option.decorationSize = QSize(200, 150);
    // At 700 pixels three cells of 227 with four gaps of 4 take 697. At 150 not even one cell of
    // the 200 wide decoration fits, so a single cell shrinks to 141.
    struct Case
    {
        int viewport;
        QSize size;
    } cases[] = {{700, QSize(227, 231)}, {150, QSize(141, 166)}};
    for (const Case& c : cases) {
        view.viewport()->resize(c.viewport, 400);
        EXPECT_EQ(delegate.sizeHint(option, QModelIndex()), c.size) << c.viewport;
    }
    // Wide areas crop top and bottom, narrow ones the sides; never letter-boxed.
    EXPECT_EQ(PackGridDelegate::CoverRect(QSize(100, 100), QRect(0, 0, 200, 100)), QRect(0, -50, 200, 200));
    EXPECT_EQ(PackGridDelegate::CoverRect(QSize(100, 100), QRect(0, 0, 100, 200)), QRect(-50, 0, 200, 200));
    ViewItemPanel panel(&view);
    panel.SetItemState(true, PackDownloaded | PackLiked, QRect(0, 0, 227, 231));
    EXPECT_FALSE(panel.downloadButton()->isVisibleTo(&panel));
    EXPECT_TRUE(panel.deleteButton()->isVisibleTo(&panel));
    EXPECT_TRUE(panel.likeButton()->isChecked());
    EXPECT_EQ(panel.likeButton()->toolTip(), "Remove from Favorites");
    // The same panel is given a new state, so the buttons hidden or shown by the previous flags
    // must switch back.
    panel.SetItemState(true, 0, QRect(0, 0, 227, 231));
    EXPECT_TRUE(panel.downloadButton()->isVisibleTo(&panel));
    EXPECT_FALSE(panel.deleteButton()->isVisibleTo(&panel));
}
