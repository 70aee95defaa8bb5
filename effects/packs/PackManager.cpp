/*
 * Runs the dialog in which packs are browsed, downloaded, deleted and liked. A table and an icon
 * grid share one proxy over one ZorpaPackModel; the buttons act on the table's selection, and the
 * grid copies its own into it. Views hand over proxy indexes, SourceRow turns them into model
 * rows, and flags are changed through the model's setData so that the views and the filter follow.
 * packSelected then refreshes the buttons. syncing_ holds back the copying from grid to table
 * while code here changes the filter or the grid's selection.
 */
#include "effects/packs/PackManager.h"
#include "effects/EffectsLog.h"

#include "effects/packs/PackArchive.h"
#include "effects/packs/PackDownload.h"
#include "effects/packs/PackGrid.h"

#include "core/ZorpaApplication.h"
#include "gui/GuiSettings.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/ZorpaMessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Shared by all instances: a request, set before a dialog is built, that its constructor reload
// the list once.
bool PackManager::reloadOnOpen_ = false;

namespace {

// Rounds to the nearest integer, halves away from zero, so 187.5 becomes 188.
int Rounded(double v) { return int(std::lround(v)); }

// The settings group with the empty name, the same one from which LoadPackList reads the likes.
Zorpa::SettingsGroupRW Root() { return Zorpa::GUI::GuiSettingsGroup(QString()); }

} // namespace

// ---------------------------------------------------------------- construction

PackManager::PackManager(QWidget* parent) : Zorpa::GUI::FileOptionsDialog(parent, 0x1F)
{
    rescan_ = false;
    syncing_ = false;
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
    // The widgets have to exist before anything below uses them. The stored geometry is restored
    // afterwards, since buildForm sets a default size that would otherwise replace it.
    buildForm();
    Zorpa::SettingsGroupRW root = Root();
    if (root.contains(QStringLiteral("packManagerGeometry")))
        restoreGeometry(root.value(QStringLiteral("packManagerGeometry")).toByteArray());
    // The item data is the filter mode that filterAcceptsRow switches on. It is not the position
    // in the box: the fourth entry carries 4.
    cboxShow->addItem(tr("All"), 0);
    cboxShow->addItem(tr("Using only"), 1);
    cboxShow->addItem(tr("Liked only"), 2);
    cboxShow->addItem(tr("Not loaded"), 4);

    model_ = new ZorpaPackModel(this);
    proxy_ = new PackProxyModel(this);
    proxy_->setSourceModel(model_);

    const double s = Zorpa::Style::CurrentStyleScale();
    Zorpa::Style::SetStyledIcon(btnLiked, QStringLiteral("components/gallery/liked"));
    // If the heart drawing cannot be loaded, another picture takes its place.
    if (!Zorpa::Style::LoadScaledPixmap(model_->likedIcon, QStringLiteral(":/png/gallery/heart.svg"),
                                        QSize(Rounded(24 * s), Rounded(24 * s))))
        Zorpa::Style::LoadScaledPixmap(model_->likedIcon, QStringLiteral(":/png/pin_02.png"), QSize(-1, -1));

    // At scale 1 the icons are 80 by 60, rows are 66 high and the icon column is 86 wide. At scale
    // 1.25 the icons are 100 by 75.
    const int h = Rounded(80 * s);
    const int g = Rounded(0.75 * h);
    // Both views get the same proxy, so the filter applies to both and a row number in one view
    // means the same pack in the other. gridSelected relies on this.
    tblPacks->setModel(proxy_);
    tblPacks->setIconSize(QSize(h, g));
    tblPacks->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblPacks->verticalHeader()->setDefaultSectionSize(g + Rounded(6 * s));
    tblPacks->verticalHeader()->hide();
    tblPacks->horizontalHeader()->hide();
    tblPacks->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    tblPacks->horizontalHeader()->resizeSection(0, h + Rounded(6 * s));
    tblPacks->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tblPacks->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    tblPacks->horizontalHeader()->resizeSection(2, Rounded(150 * s));
    tblPacks->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblPacks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tblPacks->setItemDelegateForColumn(0, new cIconAlignDelegate(tblPacks));

    // Grid icons are two and a half times as wide as table icons: 200 by 150 at scale 1, and 250
    // by 188 at scale 1.25, where 187.5 is rounded up.
    const int gw = 5 * h / 2;
    const int gh = Rounded(0.75 * gw);
    gridPacks->setModel(proxy_);
    gridPacks->setIconSize(QSize(gw, gh));
    gridPacks->setViewMode(QListView::IconMode);
    gridPacks->setMovement(QListView::Static);
    gridPacks->setSpacing(Rounded(4 * s));
    gridPacks->setResizeMode(QListView::Adjust);
    gridPacks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPacks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    gridPacks->setSelectionBehavior(QAbstractItemView::SelectItems);
    gridPacks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridPacks->setSelectionRectVisible(true);
    gridPacks->setMouseTracking(true);
    gridDelegate_ = new PackGridDelegate(gridPacks, this);
    gridPacks->setItemDelegate(gridDelegate_);
    connect(gridDelegate_, &PackGridDelegate::areaClicked, this, &PackManager::gridPacks_areaClicked);

    // Passing this lets LoadPackList queue a reload when it has just created the local list; the
    // call runs later from the event loop, after the constructor. refilter has to follow
    // ReplaceContent, which swaps in the real flags without a signal.
    PackList list;
    LoadPackList(list, this);
    model_->ReplaceContent(list);
    proxy_->refilter();

    UpdateButtons(QModelIndexList());

    const int stored = root.value(QStringLiteral("packManagerFilter"), 0).toInt();
    // The stored value is a filter mode, so it is looked up by item data. A mode the box does not
    // offer falls back to entry 0, which shows all packs.
    int entry = cboxShow->findData(stored);
    if (entry < 0)
        entry = 0;
    cboxShow->setCurrentIndex(entry);
    const int mode = cboxShow->itemData(entry).toInt();
    // Setting the current index in code does not emit activated, so filterChanged would not run
    // even if it were connected by now. The mode is therefore applied by hand; entry 0 needs
    // nothing, as the proxy starts at mode 0.
    if (entry != 0 && mode != proxy_->filterMode) {
        syncing_ = true;
        proxy_->filterMode = mode;
        proxy_->refilter();
        syncing_ = false;
    }
    Zorpa::Style::SetStyledIcon(btnLineList, QStringLiteral("std/view_detail"), QStringLiteral("None"), QSize(26, 26));
    Zorpa::Style::SetStyledIcon(btnIconGrid, QStringLiteral("std/view_thumb"), QStringLiteral("None"), QSize(26, 26));
    // setChecked emits no clicked signal, so the slot is called directly to switch the page.
    if (root.value(QStringLiteral("packManagerGrid"), false).toBool()) {
        btnIconGrid->setChecked(true);
        on_btnIconGrid_clicked();
    } else {
        btnLineList->setChecked(true);
        stackedWidget->setCurrentIndex(0);
        // A timer of 0 runs from the event loop, once the constructor is done.
        QTimer::singleShot(0, this, &PackManager::scrollToCurrent);
    }

    connect(btnReload, &QPushButton::clicked, this, &PackManager::reloadList);
    connect(btnDownload, &QPushButton::clicked, this, &PackManager::downloadPack);
    connect(btnCreate, &QPushButton::clicked, this, &PackManager::createPack);
    connect(btnDelete, &QPushButton::clicked, this, &PackManager::deletePack);
    connect(btnLiked, &QToolButton::clicked, this, &PackManager::likePack);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnLineList, &QToolButton::clicked, this, &PackManager::on_btnLineList_clicked);
    connect(btnIconGrid, &QToolButton::clicked, this, &PackManager::on_btnIconGrid_clicked);
    connect(cboxShow, QOverload<int>::of(&QComboBox::activated), this, &PackManager::filterChanged);
    // Setting a model gives a view a new selection model, so these connections must come after the
    // setModel calls above.
    connect(tblPacks->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PackManager::packSelected);
    connect(gridPacks->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PackManager::gridSelected);
    connect(tblPacks, &QTableView::doubleClicked, this, &PackManager::packOpenWeb);
    connect(gridPacks, &QListView::doubleClicked, this, &PackManager::gridOpenWeb);

    // The request is cleared before the reload, so it is used up even when the download fails.
    if (reloadOnOpen_) {
        reloadOnOpen_ = false;
        reloadList();
    }
}

// The child widgets are destroyed later, by the QWidget destructor, so their state can still be
// read here. The filter is stored as its mode and not as a position in the box, to match the
// lookup in the constructor.
PackManager::~PackManager()
{
    Zorpa::SettingsGroupRW root = Root();
    root.setValue(QStringLiteral("packManagerGeometry"), saveGeometry());
    root.setValue(QStringLiteral("packManagerFilter"), cboxShow->currentData().toInt());
    root.setValue(QStringLiteral("packManagerGrid"), btnIconGrid->isChecked());
    SaveLikedPacks();
}

// Creates and arranges the widgets only; models and signal connections are added by the
// constructor afterwards.
void PackManager::buildForm()
{
    setObjectName(QStringLiteral("PackManager"));
    setWindowTitle(tr("Available Frame Packs"));
    resize(700, 600);
    setMinimumSize(550, 400);
    setSizeGripEnabled(false);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(7, 6, 7, 6);
    auto* verticalLayout_4 = new QVBoxLayout;
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addLayout(verticalLayout_4);

    auto* row1 = new QHBoxLayout;
    row1->setSpacing(0);
    btnReload = new QPushButton(tr("Reload List"), this);
    btnReload->setObjectName(QStringLiteral("btnReload"));
    btnCreate = new QPushButton(tr("Create"), this);
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    auto* showRow = new QHBoxLayout;
    showRow->setSpacing(6);
    showRow->setContentsMargins(6, 0, 0, 0);
    auto* label = new QLabel(tr("Show"), this);
    cboxShow = new QComboBox(this);
    cboxShow->setObjectName(QStringLiteral("cboxShow"));
    showRow->addWidget(label);
    showRow->addWidget(cboxShow);
    auto* frameModes = new QFrame(this);
    frameModes->setObjectName(QStringLiteral("frameModes"));
    auto* modes = new QHBoxLayout(frameModes);
    modes->setSpacing(4);
    modes->setContentsMargins(0, 0, 0, 0);
    btnLineList = new QToolButton(frameModes);
    btnLineList->setObjectName(QStringLiteral("btnLineList"));
    btnIconGrid = new QToolButton(frameModes);
    btnIconGrid->setObjectName(QStringLiteral("btnIconGrid"));
    // Auto-exclusive buttons form a group with those of the same parent. frameModes holds just
    // these two, so checking one releases the other and nothing else.
    for (QToolButton* b : {btnLineList, btnIconGrid}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setAutoRaise(true);
        modes->addWidget(b);
    }
    btnLineList->setChecked(true);
    btnLineList->setToolTip(tr("Stroke list mode"));
    btnIconGrid->setToolTip(tr("Icon grid mode"));
    row1->addWidget(btnReload);
    row1->addStretch();
    row1->addWidget(btnCreate);
    row1->addStretch();
    row1->addLayout(showRow);
    row1->addSpacing(10);
    row1->addWidget(frameModes);
    verticalLayout_4->addLayout(row1);

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    auto* pageLineList = new QWidget;
    auto* l2 = new QVBoxLayout(pageLineList);
    l2->setSpacing(0);
    l2->setContentsMargins(0, 0, 0, 0);
    tblPacks = new QTableView(pageLineList);
    tblPacks->setObjectName(QStringLiteral("tblPacks"));
    l2->addWidget(tblPacks);
    auto* pageIconGrid = new QWidget;
    auto* l3 = new QVBoxLayout(pageIconGrid);
    l3->setSpacing(0);
    l3->setContentsMargins(0, 0, 0, 0);
    gridPacks = new QListView(pageIconGrid);
    gridPacks->setObjectName(QStringLiteral("gridPacks"));
    l3->addWidget(gridPacks);
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(tblPacks), static_cast<QAbstractItemView*>(gridPacks)}) {
        v->setFrameShape(QFrame::Box);
        v->setFrameShadow(QFrame::Plain);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // The order of adding fixes the page numbers used elsewhere: 0 is the table, 1 is the grid.
    stackedWidget->addWidget(pageLineList);
    stackedWidget->addWidget(pageIconGrid);
    stackedWidget->setCurrentIndex(0);
    verticalLayout_4->addWidget(stackedWidget);

    auto* row3 = new QHBoxLayout;
    row3->setSpacing(0);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    btnDownload = new QPushButton(tr("Download"), this);
    btnDownload->setObjectName(QStringLiteral("btnDownload"));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    btnDelete = new QPushButton(tr("Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    actions->addWidget(btnDownload);
    actions->addWidget(line);
    actions->addWidget(btnDelete);
    btnLiked = new QToolButton(this);
    btnLiked->setObjectName(QStringLiteral("btnLiked"));
    btnLiked->setCheckable(true);
    btnClose = new QPushButton(tr("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    row3->addLayout(actions);
    row3->addStretch();
    row3->addWidget(btnLiked);
    row3->addStretch();
    row3->addWidget(btnClose);
    verticalLayout_4->addLayout(row3);
    lblState = new QLabel(this);
    lblState->setObjectName(QStringLiteral("lblState"));
    lblState->setWordWrap(true);
    verticalLayout_4->addWidget(lblState);
    ApplyWindowFlags(verticalLayout_4, Zorpa::GUI::ReserveTitleBar);
}

// ---------------------------------------------------------------- operations

QModelIndexList PackManager::selectedLineRows() const
{
    // selectedRows returns only rows whose columns are all selected. The table is used in grid
    // mode too, because gridSelected mirrors the grid's selection into it.
    return tblPacks->selectionModel() ? tblPacks->selectionModel()->selectedRows(0) : QModelIndexList();
}

// Expects an index of the proxy; one that is invalid or belongs to another model, the source model
// included, gives -1. Callers must check for that before they use the row in model_->packs.
int PackManager::SourceRow(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != proxy_)
        return -1;
    const int row = proxy_->mapToSource(index).row();
    if (row < 0 || row >= model_->rowCount())
        return -1;
    return row;
}

void PackManager::UpdateButtons(const QModelIndexList& rows)
{
    // Each button says what it does, or why it is off.
    // The reasons of the buttons that are off also stand on the state line,
    // where they are seen without hovering.
    QStringList off;
    auto set = [&off](QPushButton* button, bool on, const QString& why) {
        button->setEnabled(on);
        button->setToolTip(why);
        button->setStatusTip(why);
        if (!on && !off.contains(why))
            off << why;
    };
    // The destructor writes the collected reasons to the state line, so the early return below is
    // covered too. The object is declared after off, which it refers to, and is thus destroyed
    // before it. With no reasons the line becomes empty.
    struct ShowState
    {
        QLabel* line;
        QStringList& reasons;
        ~ShowState() { line->setText(reasons.join(QLatin1Char(' '))); }
    } showState{lblState, off};
    // In -1 all bits are set, so a test with & would find every flag. Callers have to rule out
    // negative values first.
    auto flagsOf = [this](const QModelIndex& i) -> int {
        const int r = SourceRow(i);
        return r < 0 ? -1 : model_->packs.flags.at(r);
    };
    if (rows.isEmpty() || (rows.size() == 1 && flagsOf(rows.first()) < 0)) {
        set(btnDownload, false, tr("Select a pack of the list to download it."));
        set(btnDelete, false, tr("Select a pack in the pack folder to delete it."));
        btnLiked->setEnabled(false);
        return;
    }
    bool liked = true;
    // The flags are known to be valid here, because a single row with -1 took the return above.
    if (rows.size() == 1) {
        const int f = flagsOf(rows.first());
        const int r = SourceRow(rows.first());
        const bool downloadable = model_->packs.sizes.at(r) > 0 && !model_->packs.sha256.at(r).isEmpty();
        if (f & PackDownloaded)
            set(btnDownload, false, tr("This pack is in the pack folder already."));
        else if (!downloadable)
            set(btnDownload, false, tr("The pack list gives no download for this pack (its size and checksum)."));
        else
            set(btnDownload, true, tr("Download the selected pack into the pack folder."));
        if (f & PackDownloaded)
            set(btnDelete, true, tr("Delete the selected pack from the pack folder."));
        else
            set(btnDelete, false, tr("This pack is not in the pack folder: there is nothing to delete."));
        liked = f & PackLiked;
    } else {
        set(btnDownload, false, tr("Select one pack at a time to download it."));
        // Delete needs every selected pack in the folder, and the heart shows as checked only if
        // all of them are liked. One unresolved index turns both off.
        bool allDownloaded = true;
        for (const QModelIndex& i : rows) {
            const int f = flagsOf(i);
            if (f < 0 || !(f & PackDownloaded))
                allDownloaded = false;
            if (f < 0 || !(f & PackLiked))
                liked = false;
        }
        if (allDownloaded)
            set(btnDelete, true, tr("Delete the selected packs from the pack folder."));
        else
            set(btnDelete, false,
                tr("Some of the selected packs are not in the pack folder: select only packs "
                   "that are there to delete them."));
    }
    btnLiked->setEnabled(true);
    btnLiked->setChecked(liked);
    btnLiked->setToolTip(liked ? QCoreApplication::translate("PresetsViewUI", "Remove from Favorites")
                               : QCoreApplication::translate("PresetsViewUI", "Add to Favorites"));
}

// Takes an index of the proxy. The name, size and digest are copied out of the record before the
// download starts, and the row is marked as downloaded only after download reports success.
void PackManager::DownloadPackAt(const QModelIndex& index)
{
    const int row = SourceRow(index);
    if (row < 0)
        return;
    const QString name = model_->packs.fileNames.at(row);
    const qint64 size = model_->packs.sizes.at(row);
    const QString digest = model_->packs.sha256.at(row);
    // The name becomes part of a URL and of a path in the pack folder, so it must be a plain file
    // name.
    if (!Zorpa::Packs::IsPlainFileName(name))
        return;
    if (size <= 0 || digest.isEmpty()) {
        ReportError(this, tr("ERROR"), tr("Download failed: %1.").arg(tr("the pack list gives no size and checksum")));
        return;
    }
    const QString base = PackServerBase();
    if (base.isEmpty()) {
        if (NoticeReporter())
            NoticeReporter()(this, windowTitle(), tr("The pack cannot be downloaded: no download server is set."));
        return;
    }
    // Encoding keeps the name a single path segment: "My Pack.zip" becomes "My%20Pack.zip", and a
    // # or ? does not start another part of the URL. resolved replaces whatever follows the last
    // slash of the base path, so a base folder has to end in a slash.
    const QUrl url = QUrl(base).resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name))));
    const QString target = PackFolder() + QDir::separator() + name;
    DownloadStatus dialog(this);
    if (!dialog.download(url, target, size, digest))
        return;
    const QModelIndex flagsIndex = model_->index(row, 2);
    // setData reports the change, and the proxy then drops the row if "Not loaded" is shown.
    // packSelected afterwards brings the buttons in line.
    model_->setData(flagsIndex, model_->packs.flags.at(row) | PackDownloaded, Qt::UserRole);
    packSelected();
    rescan_ = true;
}

void PackManager::DeletePacks(const QModelIndexList& indexes)
{
    if (indexes.isEmpty())
        return;
    // Indexes are turned into source rows before anything changes, because proxy positions shift
    // as soon as a row is removed or filtered out. One pack that is not in the folder ends the
    // whole call before the question is asked.
    QVector<int> rows;
    for (const QModelIndex& i : indexes) {
        const int r = SourceRow(i);
        if (r < 0 || !(model_->packs.flags.at(r) & PackDownloaded))
            return;
        if (!rows.contains(r))
            rows.append(r);
    }
    const QString text =
        rows.size() == 1 ? tr("Pack: %1\nIt will be removed, are you sure ?").arg(model_->packs.fileNames.at(rows[0]))
                         : tr("Specified packs will be removed, are you sure ?");
    if (!QuestionHook()(this, tr("Attention"), text))
        return;
    std::sort(rows.begin(), rows.end());
    const QString folder = PackFolder();
    // Rows go from the highest down so that a removal does not move those still to come. With rows
    // 2 and 5, removing 2 first would turn 5 into 4.
    for (int k = rows.size() - 1; k >= 0; --k) {
        const int r = rows[k];
        const QString name = model_->packs.fileNames.at(r);
        if (!Zorpa::Packs::IsPlainFileName(name))
            continue;
        const QString path = folder + QDir::separator() + name;
        // A symlink of that name is removed itself, never what it points to.
        const QFileInfo fi(path);
        // exists() follows a symlink and is false when the target is gone, hence the second test.
        // A file that is already missing is no error: the row is updated as if it had been
        // deleted.
        const bool present = fi.exists() || fi.isSymLink();
        if (present && !QFile::remove(path)) {
            // A failure leaves the row as it was, and the loop goes on with the remaining packs.
            ReportError(
                this, tr("ERROR"),
                tr("File: %1\nCan't delete the file.\nPerhaps it is open in the Frame or some program.").arg(path));
            continue;
        }
        // A custom pack is known only from its archive, so its row goes with the file. A pack
        // without that flag stays in the list and loses just the downloaded bit: flags 9 become 8.
        if (model_->packs.flags.at(r) & PackCustom)
            model_->removeRows(r, 1);
        else
            model_->setData(model_->index(r, 2), model_->packs.flags.at(r) & ~PackDownloaded, Qt::UserRole);
    }
    packSelected();
    rescan_ = true;
}

// A single pack is flipped. Several are brought to one state: with two of three liked, the third
// is liked as well, and a second call then finds all three liked and clears them.
void PackManager::ToggleLiked(const QModelIndexList& indexes)
{
    if (indexes.isEmpty())
        return;
    if (indexes.size() == 1) {
        const int r = SourceRow(indexes.first());
        if (r < 0)
            return;
        model_->setData(model_->index(r, 2), model_->packs.flags.at(r) ^ PackLiked, Qt::UserRole);
    } else {
        QVector<int> rows;
        int liked = 0;
        for (const QModelIndex& i : indexes) {
            const int r = SourceRow(i);
            if (r < 0 || rows.contains(r))
                continue;
            // The source rows are collected first, because in "Liked only" a setData call below
            // can remove a row from the proxy.
            rows.append(r);
            if (model_->packs.flags.at(r) & PackLiked)
                ++liked;
        }
        const bool allLiked = liked == indexes.size();
        for (const int r : rows) {
            const int f = model_->packs.flags.at(r);
            if (allLiked)
                model_->setData(model_->index(r, 2), f & ~PackLiked, Qt::UserRole);
            else if (!(f & PackLiked))
                model_->setData(model_->index(r, 2), f | PackLiked, Qt::UserRole);
        }
    }
    // A click has already flipped the checkable heart button; this sets it to the real state of
    // the selection.
    packSelected();
}

// row is a row of the source model. Custom packs have no page to open, and an empty address ends
// the call.
void PackManager::OpenPackPage(int row)
{
    if (row < 0 || row >= model_->rowCount() || (model_->packs.flags.at(row) & PackCustom))
        return;
    const QString address = PackPageUrl(model_->packs.fileNames.at(row), Zorpa::CurrentLanguageOrDefault());
    if (address.isEmpty())
        return;
    UrlOpener()(QUrl(address, QUrl::StrictMode));
}

// Walks the source model and not the proxy, so likes hidden by the current filter are kept. The
// list is written even when it is empty, which clears likes stored earlier. English names keep the
// key independent of the interface language.
void PackManager::SaveLikedPacks()
{
    QStringList liked;
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->packs.flags.at(r) & PackLiked)
            liked.append(EnglishPackName(model_->packs.descriptions.at(r)));
    Root().setValue(QStringLiteral("packManagerLiked"), liked);
}

// ---------------------------------------------------------------- slots

void PackManager::reloadList()
{
    const QString base = PackServerBase();
    // This has to be the path LoadPackList reads, or the downloaded list would have no effect.
    const QString target = PackFolder() + QDir::separator() + QStringLiteral("zorpa_pack_list.txt");
    if (base.isEmpty()) {
        if (NoticeReporter())
            NoticeReporter()(this, windowTitle(),
                             tr("The list of packs cannot be reloaded: no download server is set."));
        return;
    }
    DownloadStatus dialog(this);
    dialog.label()->setText(tr("Updating Information... "));
    // No size or digest is known in advance for the list itself, so -1 and an empty digest are
    // passed, with the list cap as the limit. If the download fails, the model stays as it is.
    if (!dialog.download(QUrl(base).resolved(QUrl(QStringLiteral("packlist.xml"))), target, -1, QString(),
                         kMaxPackListBytes))
        return;
    // LoadPackList takes the likes from the settings, so those changed in this dialog must be
    // saved first or they would be lost with the old record.
    SaveLikedPacks();
    PackList list;
    LoadPackList(list, this);
    model_->ReplaceContent(list);
    syncing_ = true;
    proxy_->refilter();
    syncing_ = false;
}

// Uses the table's current index, which gridSelected keeps equal to the grid's when the user works
// there.
void PackManager::downloadPack() { DownloadPackAt(tblPacks->currentIndex()); }

void PackManager::packSelected() { UpdateButtons(selectedLineRows()); }

// Selecting in the table emits its own selectionChanged, which runs packSelected, so the buttons
// follow the grid without a separate call.
void PackManager::gridSelected()
{
    if (syncing_)
        return;
    syncing_ = true;
    QItemSelection selection;
    // All three columns are selected, because selectedRows in selectedLineRows skips a row that is
    // selected only in part.
    for (const QModelIndex& i : gridPacks->selectionModel()->selectedIndexes())
        selection.select(proxy_->index(i.row(), 0), proxy_->index(i.row(), 2));
    tblPacks->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current index without touching the selection just made.
    tblPacks->selectionModel()->setCurrentIndex(gridPacks->currentIndex(), QItemSelectionModel::NoUpdate);
    syncing_ = false;
}

void PackManager::packOpenWeb(const QModelIndex& index)
{
    if (index.isValid())
        OpenPackPage(SourceRow(index));
}

void PackManager::gridOpenWeb(const QModelIndex& index) { packOpenWeb(index); }

void PackManager::deletePack() { DeletePacks(selectedLineRows()); }

void PackManager::likePack() { ToggleLiked(selectedLineRows()); }

void PackManager::filterChanged(int index)
{
    const int mode = cboxShow->itemData(index).toInt();
    // activated is also emitted when the user picks the entry that is already shown, and then
    // there is nothing to filter.
    if (mode == proxy_->filterMode)
        return;
    // The filter can take selected rows out of the grid; the guard keeps that from being copied to
    // the table halfway through.
    syncing_ = true;
    proxy_->filterMode = mode;
    proxy_->refilter();
    syncing_ = false;
}

void PackManager::scrollToCurrent()
{
    QAbstractItemView* view = btnLineList->isChecked() ? static_cast<QAbstractItemView*>(tblPacks)
                                                       : static_cast<QAbstractItemView*>(gridPacks);
    if (view->currentIndex().isValid())
        view->scrollTo(view->currentIndex());
}

// The areas run the same operations as the buttons, but on the clicked pack, whatever the
// selection is. Other area numbers do nothing.
void PackManager::gridPacks_areaClicked(int area, const QModelIndex& index)
{
    if (!index.isValid())
        return;
    switch (area) {
    case 1: DownloadPackAt(index); break;
    case 4: DeletePacks({index}); break;
    case 5: ToggleLiked({index}); break;
    default: break;
    }
}

void PackManager::on_btnLineList_clicked()
{
    // No selection is copied here, since gridSelected has kept the table up to date.
    stackedWidget->setCurrentIndex(0);
    QTimer::singleShot(0, this, &PackManager::scrollToCurrent);
}

void PackManager::on_btnIconGrid_clicked()
{
    stackedWidget->setCurrentIndex(1);
    // The timer fires from the event loop, after the lines below have given the grid its current
    // index.
    QTimer::singleShot(0, this, &PackManager::scrollToCurrent);
    // Copies the table's selection to the grid. The guard stops gridSelected from writing it
    // straight back. Column 0 is enough, as it is the one the grid shows.
    syncing_ = true;
    QItemSelection selection;
    for (const QModelIndex& i : selectedLineRows())
        selection.select(i.sibling(i.row(), 0), i.sibling(i.row(), 0));
    gridPacks->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const QModelIndex current = tblPacks->currentIndex();
    if (current.isValid())
        gridPacks->selectionModel()->setCurrentIndex(current.sibling(current.row(), 0), QItemSelectionModel::NoUpdate);
    syncing_ = false;
}
