// The frame-pack side of the editor window: the list of packs on the framing
// effect's page, the frame combo over the open pack, the frame preview with
// the custom-frame button, the like button and the favourites tab, the pack
// manager, the question after a newer remote pack list was found, and the
// pack and frame restored at start and stored at exit.
#include "editor/PluginUI.h"
#include "editor/EditorLog.h"

#include "core/Locations.h"
#include "core/ProductInfo.h"
#include "core/Settings.h"
#include "core/ZorpaApplication.h"
#include "editor/EditorMessages.h"
#include "editor/packs/PackListModel.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/packs/LikedTab.h"
#include "effects/packs/PackManager.h"
#include "effects/packs/f26_Holes.h"
#include "fileformat/FileFormatManager.h"
#include "gui/EffectPickers.h"
#include "gui/styles/StyleInterface.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

using Zorpa::Editor::MessageKind;
using Zorpa::Editor::ShowMessage;

namespace {

// Stands for "no row chosen" in packManager. An empty string can't serve there, because it is
// already the path of the custom-frame row.
const char* const kNoChoice = "$[Vorn-Ka-Delmit]$";

QString ErrorTitle() { return QCoreApplication::translate("PluginUI", "ERROR"); }

} // namespace

// The same lookup as in PluginUI.cpp (a template defined in each file that
// uses it).
template <class T>
T* PluginUI::W(const char* name) const
{
    // Gives null when there is no child of this name and type, so callers test the result before
    // using it.
    return findChild<T*>(QLatin1String(name));
}

// Row to go back to when the user picks the custom row but no frame gets loaded. It is static, so
// all editor windows share it.
int PluginUI::lastPackRow_ = 0;
// Static, so the check for a newer pack list starts at most once per run of the program, however
// many windows are opened.
bool PluginUI::packUpdateChecked_ = false;

// Looks in the frame-pack location first, then near the program. An empty result means the
// standard pack was not found, and FillDefaultPackList then leaves it out of the list.
QString PluginUI::DefaultFramePackPath()
{
    const QString name = QStringLiteral("FramePack0.zip");
    QString found = Zorpa::Locations::FilePath(Zorpa::Locations::FramePacks, name);
    if (!found.isEmpty())
        return found;
    // Beside the program, or in the build tree's program folder (tools and
    // tests run from folders next to it).
    QDir dir(QCoreApplication::applicationDirPath());
    // Tries the program's folder and up to three parents, each directly and then in its "app"
    // subfolder. From /b/tests/x that is /b/tests/x, /b/tests, /b and the root, where cdUp would
    // fail and end the search early.
    for (int up = 0; up < 4; ++up) {
        for (const QString& cand : {dir.filePath(name), dir.filePath(QStringLiteral("app/") + name)})
            if (QFileInfo::exists(cand))
                return cand;
        if (!dir.cdUp())
            break;
    }
    return QString();
}

// Builds the models and views first, then connects signals, fills the list and restores the stored
// choice. If the list or combo is missing, it stops before packFilter_ and packListModel_ are
// made, which is why other methods test these pointers.
void PluginUI::SetupFramePacks()
{
    auto* list = W<QListView>("listPacks");
    auto* combo = W<QComboBox>("cbIcoItem4");
    if (!list || !combo)
        return;
    dataUtils.packModel.Zip().SetThumbnailSize(360);
    packFilter_ = new PackSortFilterProxyModel(this);
    packFilter_->setSourceModel(&dataUtils.packModel);
    {
        // Giving a combo a new model can make it pick a row by itself. Blocking its signals keeps
        // that from being taken for a user's choice.
        QSignalBlocker b(combo);
        combo->setModel(packFilter_);
        combo->setItemDelegate(new ZipListDelegate(combo, true, combo));
        // The closed combo shows the chosen frame's thumbnail.
        combo->setIconSize(QSize(180, 180));
    }
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setDragEnabled(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSpacing(2);
    list->setItemDelegate(new PackListDelegate(this));
    packListModel_ = new PackListModel(this);
    list->setModel(packListModel_);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click can raise both signals on some platforms. For a pack row the second call is cheap:
    // packSelected finds the pack open and only shows the current frame again.
    connect(list, &QListView::activated, this, &PluginUI::packSelected);
    connect(list, &QListView::clicked, this, &PluginUI::packSelected);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PluginUI::OnHoleItemIndexChanged);
    // The empty name makes LoadFrameImage ask for a file instead of loading the last one again.
    if (auto* b = W<QAbstractButton>("btnIcoItem4"))
        connect(b, &QAbstractButton::clicked, this, [this] { OnHoleBtnClicked(QString()); });
    FillDefaultPackList();
    if (packPaths_.isEmpty()) {
        ShowMessage(this, MessageKind::Critical,
                    Zorpa::GetLocalizedOrganizationName() + QLatin1Char(' ') + Zorpa::GetLocalizedProductName(),
                    QCoreApplication::translate("QApplication", "Error opening FramePack0.zip file"));
    }
    // Must follow FillDefaultPackList, since the stored pack is searched for by path among the
    // rows it creates.
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    RestorePackSelection(root.value(QStringLiteral("packName")).toString(),
                         root.value(QStringLiteral("packItemUrl")).toString());
    lastPackRow_ = list->currentIndex().row();
    for (const char* name : {"btnTopPackMgr", "btnPackManager"})
        if (auto* b = W<QAbstractButton>(name))
            connect(b, &QAbstractButton::clicked, this, &PluginUI::packManager);
    if (auto* b = W<QAbstractButton>("btnHoleFrameLike"))
        connect(b, &QAbstractButton::clicked, this, &PluginUI::my_btnHoleFrameLike_clicked);
    // Stays hidden until HolesEffectSwitched shows it on entering the framing effect.
    if (QWidget* b = W("btnTopPackMgr"))
        b->hide();
    connect(&dataUtils, &DataUtils::modeChange, this, [this](bool isBefore) { setBefore(isBefore); });
}

// Stores the pack's path and the preview's reference. For a custom frame the pack path is empty,
// and RestorePackSelection then relies on the reference alone. With no packs found nothing is
// written, so an earlier stored choice survives.
void PluginUI::SavePackState()
{
    if (packPaths_.isEmpty())
        return;
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    if (auto* list = W<QListView>("listPacks"))
        root.setValue(QStringLiteral("packName"), list->currentIndex().data(Qt::UserRole).toString());
    if (auto* preview = W<Zorpa::GUI::TexturePrew>("holesFramePreview"))
        root.setValue(QStringLiteral("packItemUrl"), preview->url());
}

// Empty both for the custom row and when no row is current. Favourites made from custom frames are
// kept under this same empty path.
QString PluginUI::CurrentPackPath() const
{
    auto* list = W<QListView>("listPacks");
    return list ? list->currentIndex().data(Qt::UserRole).toString() : QString();
}

QString PluginUI::PreviewFrameRef() const
{
    auto* preview = W<Zorpa::GUI::TexturePrew>("holesFramePreview");
    return preview ? preview->url() : QString();
}

// Rebuilds packPaths_ and the model's rows from what is on disk. Old indexes and row numbers mean
// nothing afterwards, so a caller that wants to keep the selection must note the path first and
// look it up again.
void PluginUI::FillDefaultPackList()
{
    auto* list = W<QListView>("listPacks");
    if (!list || !packListModel_)
        return;
    // The former state is put back at the end, not simply switched on, so a caller that had
    // already stopped updates keeps them stopped.
    const bool updates = list->updatesEnabled();
    list->setUpdatesEnabled(false);
    packPaths_.clear();
    const QString standard = DefaultFramePackPath();
    if (!standard.isEmpty())
        packPaths_ << standard;
    packPaths_ += PackManager::ListPackFiles();
    if (packListModel_->EntryCount() > 0)
        packListModel_->removeRows(0, packListModel_->EntryCount());
    if (!packPaths_.isEmpty())
        packListModel_->insertRows(0, packPaths_.size());
    // First entry whose name is read from its archive. When FramePack0.zip leads the list, it gets
    // its translated default name on row 0 and the loop below starts at 1; otherwise the loop
    // starts at 0.
    int k = 0;
    if (!packPaths_.isEmpty() && packPaths_[0].endsWith(QLatin1String("FramePack0.zip"))) {
        packListModel_->setData(packListModel_->index(0), packPaths_[0], PackListModel::PathRole);
        packListModel_->setData(packListModel_->index(0), Zorpa::Editor::DefaultPackNameText(),
                                PackListModel::NameRole);
        k = 1;
    }
    for (; k < packPaths_.size(); ++k) {
        packListModel_->setData(packListModel_->index(k), packPaths_[k], PackListModel::PathRole);
        // The shown name comes from the zip file's global comment, so each listed archive is read
        // here.
        packListModel_->setData(
            packListModel_->index(k),
            Zorpa::Editor::PackNameTextFromComment(Zorpa::ZipData::ReadGlobalComment(packPaths_[k])),
            PackListModel::NameRole);
    }
    // From here on a row number no longer matches the position in packPaths_; rows have to be
    // found by their path.
    packListModel_->sort(0, Qt::AscendingOrder);
    list->setUpdatesEnabled(updates);
}

// Handles three cases: a row with a path opens that pack, an invalid index does nothing, and a
// valid row with an empty path is the custom row, which loads a frame from a file.
void PluginUI::packSelected(const QModelIndex& index)
{
    auto* sw = W<QStackedWidget>("swFrame4");
    auto* combo = W<QComboBox>("cbIcoItem4");
    const QString path = index.data(Qt::UserRole).toString();
    if (!path.isEmpty()) {
        lastPackRow_ = index.row();
        if (sw)
            sw->setCurrentIndex(0);
        // The pack is already open, so its current frame is shown again without reading the
        // archive. packManager clears packPath beforehand to get past this shortcut.
        if (path == dataUtils.packPath && dataUtils.packModel.Zip().IsOpen()) {
            if (combo)
                selectPackItem(packFilter_->index(combo->currentIndex(), 0, combo->rootModelIndex()));
            return;
        }
        if (!dataUtils.packModel.SetZipFile(path)) {
            qCDebug(lcEditor, "Error opening pack '%s'", qUtf8Printable(path));
            return;
        }
        // Set only after the archive has opened, because the shortcut above trusts it to name the
        // open pack.
        dataUtils.packPath = path;
        if (combo) {
            // Going through -1 turns the later choice of row 0 into a real change, so that the
            // combo reports it even if row 0 was current in the former pack.
            // OnHoleItemIndexChanged ignores the -1. The filter is refreshed in between to take in
            // the new pack's rows.
            combo->setCurrentIndex(-1);
            packFilter_->invalidate();
            combo->setCurrentIndex(0);
            // Row 0 may already have been current before the reset: show it.
            if (combo->currentIndex() == 0)
                selectPackItem(packFilter_->index(0, 0));
        }
        return;
    }
    if (!index.isValid())
        return;
    // The custom row: the frame from a file of the user's.
    if (sw)
        sw->setCurrentIndex(1);
    auto* button = W<QAbstractButton>("btnIcoItem4");
    if (!button)
        return;
    // The button carries the last custom frame: its text is the path and its icon shows that one
    // was loaded. With an icon the same file is loaded again without asking, unless it is gone;
    // without one, the file dialog opens.
    OnHoleBtnClicked(button->icon().isNull() ? QString() : button->text());
    // Still no icon means the dialog was cancelled or the picture was refused. The page and the
    // list then go back to the last pack row, with signals blocked so that this does not count as
    // a new choice.
    if (button->icon().isNull()) {
        if (sw)
            sw->setCurrentIndex(0);
        if (auto* list = W<QListView>("listPacks")) {
            QSignalBlocker b(list);
            QSignalBlocker bs(list->selectionModel());
            list->setCurrentIndex(packListModel_->index(lastPackRow_));
        }
    }
}

// The row counts in the sorted filter, not in the pack model. It is -1 while the combo is being
// reset, and nothing is shown then.
void PluginUI::OnHoleItemIndexChanged(int index)
{
    auto* combo = W<QComboBox>("cbIcoItem4");
    if (index < 0 || !combo || !packFilter_)
        return;
    selectPackItem(packFilter_->index(index, 0, combo->rootModelIndex()));
}

void PluginUI::OnHoleBtnClicked(const QString& fname) { LoadFrameImage(fname); }

void PluginUI::SetLikeIcon(bool liked)
{
    if (auto* b = W<QAbstractButton>("btnHoleFrameLike")) {
        const QString name =
            liked ? QStringLiteral(":/pack/Resources/liked_on") : QStringLiteral(":/pack/Resources/liked_off");
        Zorpa::Style::SetStyledIcon(b, name, QStringLiteral("None"), QSize(60, 60));
        b->setIcon(QIcon(name));
        b->setProperty("liked", liked);
    }
}

// Puts a frame into the preview and touches nothing else, while selectPackItem also updates the
// like icon, title and before view. On false the preview keeps its former picture.
bool PluginUI::SelectPackFrame(const QModelIndex& index)
{
    auto* preview = W<Zorpa::GUI::TexturePrew>("holesFramePreview");
    if (!preview || !index.isValid() || !packFilter_)
        return false;
    // Callers pass indexes of the filter, but the pack model understands only its own, so they are
    // mapped first. An index that is not the filter's is used as it is.
    const QModelIndex source = index.model() == packFilter_ ? packFilter_->mapToSource(index) : index;
    const QString name = dataUtils.packModel.data(source, Zorpa::NameRole).toString();
    const QImage image = dataUtils.packModel.data(source, Zorpa::ImageRole).value<QImage>();
    if (name.isEmpty() || image.isNull())
        return false;
    preview->setImage(image, QStringLiteral("zippack0://") + name);
    return true;
}

void PluginUI::selectPackItem(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (SelectPackFrame(index)) {
        // The favourites tab is created late, so before that the icon shows "not liked".
        // HolesEffectSwitched sets it again once the tab exists.
        SetLikeIcon(likedTab_ && likedTab_->IsLiked(CurrentPackPath(), PreviewFrameRef()));
        UpdateTitle();
        auto* before = W<QAbstractButton>("btnBefore");
        if (before && !before->isChecked())
            setBefore(true);
    } else {
        SetLikeIcon(false);
    }
}

// Checks the picture completely before changing the preview or the button, so every false return
// leaves the former frame in place. An empty or missing file name leads to the file dialog, which
// opens at the path held in the button's text.
bool PluginUI::LoadFrameImage(const QString& fileName)
{
    auto* button = W<QAbstractButton>("btnIcoItem4");
    auto* preview = W<Zorpa::GUI::TexturePrew>("holesFramePreview");
    if (!preview)
        return false;
    QString path = fileName;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        path = QFileDialog::getOpenFileName(
            this, QCoreApplication::translate("Velmoria", "Select image with transparent area"),
            button ? button->text() : QString(), QCoreApplication::translate("Velmoria", "PNG image (*.png)"));
        if (path.isEmpty())
            return false;
    }
    const QString title = Zorpa::GetLocalizedOrganizationName() + QLatin1Char(' ') + Zorpa::GetLocalizedProductName();
    Zorpa::Document::FileFormat::FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats({Zorpa::Document::FileFormat::FormatGroup::Native});
    QImage image;
    if (!manager.LoadThumbnail(path, image, 240, nullptr) || image.isNull()) {
        ShowMessage(this, MessageKind::Critical, title,
                    QCoreApplication::translate("QApplication", "Source image load error"));
        return false;
    }
    // A frame needs at least one pixel with alpha exactly 0; an alpha of 1 or 128 does not count.
    // Pictures without an alpha channel are refused without a scan.
    bool transparent = false;
    if (image.hasAlphaChannel()) {
        // In this format each pixel is one QRgb, so the rows can be read directly whatever format
        // the file was loaded in.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height() && !transparent; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(row[x]) == 0) {
                    // The break leaves only the current row; the test of this flag in the outer
                    // loop ends the scan.
                    transparent = true;
                    break;
                }
        }
    }
    if (!transparent) {
        ShowMessage(this, MessageKind::Critical, title,
                    QCoreApplication::translate("QApplication",
                                                "You can not use this picture as a frame. There are no transparent "
                                                "pixels.\nThe frame must include a transparent area."));
        return false;
    }
    preview->setImage(image, QStringLiteral("osfile://%1").arg(path));
    if (button) {
        // packSelected reads both values later: the path to load the frame again, the icon to tell
        // whether there is one.
        button->setText(path);
        button->setIcon(QIcon(QPixmap::fromImage(image)));
    }
    SetLikeIcon(likedTab_ && likedTab_->IsLiked(QString(), preview->url()));
    UpdateTitle();
    auto* before = W<QAbstractButton>("btnBefore");
    if (before && !before->isChecked())
        setBefore(true);
    return true;
}

// Selects the stored pack, or the first row if it is gone, and then the stored frame, which may
// come from that pack or from a file. The updating flag is set during these steps and cleared
// before the effect gets its picture.
void PluginUI::RestorePackSelection(const QString& packName, const QString& itemUrl)
{
    auto* list = W<QListView>("listPacks");
    auto* combo = W<QComboBox>("cbIcoItem4");
    auto* preview = W<Zorpa::GUI::TexturePrew>("holesFramePreview");
    if (!list || !packListModel_)
        return;
    updating = true;
    QModelIndex target = packListModel_->index(0);
    if (!packName.isEmpty()) {
        // Without the case-sensitive flag, fixed-string matching ignores case and could hit a
        // different path.
        const QModelIndexList hits = packListModel_->match(packListModel_->index(0), Qt::UserRole, packName, 1,
                                                           Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (!hits.isEmpty())
            target = hits.first();
    }
    list->setCurrentIndex(target);
    // Called directly because the list's activated and clicked signals don't follow from
    // setCurrentIndex. It also has to come before the search below: the filter has this pack's
    // frames only once the pack is open.
    packSelected(target);
    if (!itemUrl.isEmpty() && preview && itemUrl != preview->url()) {
        const int sep = itemUrl.indexOf(QStringLiteral("://"));
        const QString scheme = sep > 0 ? itemUrl.left(sep) : QString();
        if (sep > 0 && scheme.startsWith(QLatin1String("zippack"), Qt::CaseInsensitive)) {
            const QModelIndexList hits = packFilter_->match(packFilter_->index(0, 0), Zorpa::NameRole,
                                                            itemUrl.mid(sep + 3), 1, Qt::MatchFixedString);
            if (!hits.isEmpty() && combo) {
                combo->setCurrentIndex(hits.first().row());
                // The combo stays silent if it is already on this row, so the frame is also shown
                // directly.
                SelectPackFrame(hits.first());
            }
        } else {
            const QString file = sep > 0 ? itemUrl.mid(sep + 3) : itemUrl;
            if (QFileInfo::exists(file) && preview->LoadTexture(file)) {
                if (auto* sw = W<QStackedWidget>("swFrame4"))
                    sw->setCurrentIndex(1);
                if (auto* b = W<QAbstractButton>("btnIcoItem4")) {
                    b->setText(file);
                    b->setIcon(QIcon(QPixmap::fromImage(preview->sourceImage())));
                }
                // The custom row is the last one. Making it current this way does not run
                // packSelected, so no file dialog can open during the restore.
                list->setCurrentIndex(packListModel_->index(packListModel_->rowCount() - 1));
            }
        }
    }
    updating = false;
    // Hands the preview's picture to the effect under the preview's object name, whichever way
    // above it was chosen.
    if (FilterDescriptor* d = FindFilterDescriptor(FilterType::PackFrames))
        if (d->effect && preview)
            d->effect->SetParams(QStringList{preview->objectName()}, QVariantList{QVariant(preview->sourceImage())});
}

// Only adds: clicking on a frame that is already a favourite leaves the entry in place and the
// icon lit.
void PluginUI::my_btnHoleFrameLike_clicked()
{
    auto* list = W<QListView>("listPacks");
    auto* preview = W<Zorpa::GUI::TexturePrew>("holesFramePreview");
    if (!list || !preview || !list->currentIndex().isValid())
        return;
    const QString pack = CurrentPackPath();
    const QString ref = preview->url();
    if (ref.isEmpty())
        return;
    if (!likedTab_) {
        // The tab keeps the favourites even while it is not shown.
        likedTab_ = new f26_LikedTab(W<QTabWidget>("tabWidget"));
        likedTab_->hide();
        connect(likedTab_, &f26_LikedTab::itemClicked, this, &PluginUI::my_tabHoleFrameLiked_itemClicked);
    }
    if (!likedTab_->IsLiked(pack, ref))
        likedTab_->AddLiked(pack, ref, QIcon(QPixmap::fromImage(preview->sourceImage())));
    SetLikeIcon(true);
}

// An entry holds a pack path and a frame reference. With a pack path, that pack is opened and the
// frame looked up in it; with an empty one, the frame is loaded from its file. Clicking on the
// frame already shown does nothing.
void PluginUI::my_tabHoleFrameLiked_itemClicked(const QModelIndex& index)
{
    const QString pack = index.data(Qt::UserRole).toString();
    const QString ref = index.data(Qt::UserRole + 4).toString();
    if (pack == CurrentPackPath() && ref == PreviewFrameRef())
        return;
    // Serves as the frame's name inside the pack in the first branch and as a file path in the
    // second.
    const QString name = UrlPath(ref);
    auto* list = W<QListView>("listPacks");
    auto* combo = W<QComboBox>("cbIcoItem4");
    auto* sw = W<QStackedWidget>("swFrame4");
    if (!pack.isEmpty()) {
        if (!QFileInfo::exists(pack)) {
            ShowMessage(this, MessageKind::Critical, ErrorTitle(),
                        QCoreApplication::translate("PluginUI", "Not found pack file"));
            return;
        }
        // The pack must also have a row in the list. A file that exists on disk but is not listed
        // leaves the current choice as it is.
        const QModelIndexList rows = packListModel_->match(packListModel_->index(0), Qt::UserRole, pack, 1,
                                                           Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (rows.isEmpty())
            return;
        // An open pack is kept; otherwise the right-hand side opens it. The steps that follow
        // resemble packSelected, which is not called because it would show the pack's first frame
        // before the wanted one.
        const bool open =
            (dataUtils.packPath == pack && dataUtils.packModel.Zip().IsOpen()) || dataUtils.packModel.SetZipFile(pack);
        if (!open) {
            ShowMessage(this, MessageKind::Critical, ErrorTitle(),
                        QCoreApplication::translate("PluginUI", "Not open pack archive") + QLatin1Char('\n') + pack);
            return;
        }
        dataUtils.packPath = pack;
        if (sw)
            sw->setCurrentIndex(0);
        if (list) {
            QSignalBlocker b(list);
            list->setCurrentIndex(rows.first());
        }
        lastPackRow_ = rows.first().row();
        packFilter_->invalidate();
        const QModelIndexList frames =
            packFilter_->match(packFilter_->index(0, 0), Zorpa::NameRole, name, 1, Qt::MatchFixedString);
        // Falls back to the first frame if the pack no longer holds one of this name.
        const int row = frames.isEmpty() ? 0 : frames.first().row();
        if (combo) {
            // Resetting to -1 makes the next call a change even if the row number is the same as
            // in the former pack, so the frame is really shown.
            combo->setCurrentIndex(-1);
            combo->setCurrentIndex(row);
        }
        SetLikeIcon(true);
        return;
    }
    if (QFileInfo::exists(name)) {
        if (sw)
            sw->setCurrentIndex(1);
        if (list) {
            QSignalBlocker b(list);
            list->setCurrentIndex(packListModel_->index(packListModel_->rowCount() - 1));
        }
        // The file was found just above, so this loads it without opening the dialog.
        LoadFrameImage(name);
    } else {
        ShowMessage(this, MessageKind::Critical, ErrorTitle(),
                    QCoreApplication::translate("PluginUI", "Not found custom frame file"));
    }
}

// The runner returns true when the packs have to be scanned again; otherwise list and frame stay
// untouched. The chosen path is noted before the list is rebuilt and then looked up among the new
// rows.
void PluginUI::packManager()
{
    if (!PackManagerRunner()(this))
        return;
    auto* list = W<QListView>("listPacks");
    QString noted = QString::fromLatin1(kNoChoice);
    if (!packPaths_.isEmpty() && list && list->currentIndex().isValid())
        noted = list->currentIndex().data(Qt::UserRole).toString();
    FillDefaultPackList();
    QModelIndex target = packListModel_->index(0);
    // Three cases: an empty path was the custom row, which is again the last one (row 3 of 4); a
    // real path is searched for; the marker keeps row 0. Row 0 also serves when the noted pack is
    // gone.
    if (noted.isEmpty()) {
        if (packListModel_->rowCount() > 1)
            target = packListModel_->index(packListModel_->rowCount() - 1);
    } else if (noted != QLatin1String(kNoChoice)) {
        const QModelIndexList hits = packListModel_->match(packListModel_->index(0), Qt::UserRole, noted, 1);
        if (!hits.isEmpty())
            target = hits.first();
    }
    // Restored to its former value at the end, so an update already under way in a caller stays
    // marked.
    const bool old = updating;
    updating = true;
    if (list)
        list->setCurrentIndex(target);
    // The pack may have been deleted or replaced: open it afresh.
    dataUtils.packPath.clear();
    packSelected(target);
    updating = old;
}

// On leaving, the favourites tab is taken out but the object is kept, so its entries are there on
// the next entry. On entering, it is created if needed, refreshed and inserted again.
void PluginUI::HolesEffectSwitched(bool entering)
{
    auto* tabs = W<QTabWidget>("tabWidget");
    // The framing effect has no defaults to reset.
    if (QWidget* box = W("boxDefaults"))
        box->setVisible(!entering);
    if (!entering) {
        if (QWidget* b = W("btnTopPackMgr"))
            b->hide();
        if (likedTab_ && tabs) {
            // Moves to the filter tab before the removal, since the tab widget would otherwise
            // pick the next page itself.
            if (QWidget* filter = W("tabFilter"))
                tabs->setCurrentWidget(filter);
            const int at = tabs->indexOf(likedTab_);
            // removeTab does not delete the page, so likedTab_ remains valid and is only hidden.
            if (at >= 0)
                tabs->removeTab(at);
            likedTab_->hide();
        }
        return;
    }
    // Later entries return from this at once, because the check runs a single time.
    StartPackListCheck();
    if (QWidget* b = W("btnTopPackMgr"))
        b->show();
    if (!tabs)
        return;
    const bool updates = tabs->updatesEnabled();
    tabs->setUpdatesEnabled(false);
    if (!likedTab_) {
        likedTab_ = new f26_LikedTab(tabs);
        connect(likedTab_, &f26_LikedTab::itemClicked, this, &PluginUI::my_tabHoleFrameLiked_itemClicked);
    }
    likedTab_->Retranslate();
    likedTab_->UpdateIconSize();
    SetLikeIcon(likedTab_->IsLiked(CurrentPackPath(), PreviewFrameRef()));
    // The test keeps the tab from being inserted twice if the effect is entered again without
    // being left. Position 1 makes it the second tab.
    if (tabs->indexOf(likedTab_) < 0)
        tabs->insertTab(1, likedTab_, QCoreApplication::translate("PluginUIClass", "Favorites"));
    likedTab_->show();
    tabs->setUpdatesEnabled(updates);
}

void PluginUI::RetranslatePacks()
{
    if (QWidget* l = W("lbFramesPacks"))
        if (auto* label = qobject_cast<QLabel*>(l))
            label->setText(QCoreApplication::translate("PluginUIClass", "Frames Packs"));
    if (auto* b = W<QAbstractButton>("btnPackManager"))
        b->setText(QCoreApplication::translate("PluginUIClass", "Frame Pack Manager"));
    if (QWidget* sw = W("swFrame4"))
        sw->setStatusTip(QCoreApplication::translate("PluginUIClass", "page_Holes FramePreview"));
    auto* list = W<QListView>("listPacks");
    if (list && packListModel_) {
        // Names follow the language: sort again and keep the chosen pack
        // (or the custom row).
        const QModelIndex current = list->currentIndex();
        // Path and kind of row are read before sorting, because the rows move and the old index
        // can't be relied on afterwards.
        const bool custom = current.isValid() && current.data(Qt::UserRole).toString().isEmpty();
        const QString path = current.data(Qt::UserRole).toString();
        packListModel_->sort(0, Qt::AscendingOrder);
        // Stays invalid if no row was current or the path is not found; the selection is then left
        // alone.
        QModelIndex target;
        if (custom) {
            target = packListModel_->index(packListModel_->rowCount() - 1);
        } else if (!path.isEmpty()) {
            const QModelIndexList hits = packListModel_->match(packListModel_->index(0), Qt::UserRole, path, 1);
            if (!hits.isEmpty())
                target = hits.first();
        }
        if (target.isValid()) {
            QSignalBlocker b(list);
            QSignalBlocker bs(list->selectionModel());
            list->setCurrentIndex(target);
            // The custom row is not noted, as lastPackRow_ should lead back from it to a pack.
            if (!custom)
                lastPackRow_ = target.row();
        }
    }
    if (auto* like = W<QAbstractButton>("btnHoleFrameLike"))
        like->setToolTip(QCoreApplication::translate("PackManager", "Put to favorites"));
    if (likedTab_) {
        likedTab_->Retranslate();
        if (auto* tabs = W<QTabWidget>("tabWidget")) {
            const int at = tabs->indexOf(likedTab_);
            if (at >= 0)
                tabs->setTabText(at, QCoreApplication::translate("PluginUIClass", "Favorites"));
        }
    }
}

void PluginUI::FramingTitleParts(QString& name, QString& dpi) const
{
    auto* list = W<QListView>("listPacks");
    QString pack = list ? list->currentIndex().data(Qt::DisplayRole).toString() : QString();
    pack.remove(QLatin1Char('<')).remove(QLatin1Char('>')).remove(QLatin1Char('.'));
    const QString frame =
        QString(dataUtils.holesFrameRef).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    // Both values go in with one call, so a "%2" inside a pack name is not taken for a
    // placeholder.
    name = QStringLiteral("%1 - %2").arg(pack, frame);
    dpi = QStringLiteral(", %1 dpi").arg(qRound(dataUtils.holesFrameResolution.x()));
}

// Gives "frame [pack]", shortened only if it would pass 55 characters together with the effect's
// display name. Without a current effect that length counts as 0.
QString PluginUI::FramingBatchText() const
{
    QString frame =
        QString(dataUtils.holesFrameRef).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    const int dot = frame.lastIndexOf(QLatin1Char('.'));
    // Greater than 0, so a name that begins with its only dot is kept whole.
    if (dot > 0)
        frame = frame.left(dot);
    auto* list = W<QListView>("listPacks");
    QString pack = list ? list->currentIndex().data(Qt::DisplayRole).toString() : QString();
    pack.remove(QLatin1Char('<')).remove(QLatin1Char('>')).remove(QLatin1Char('.'));
    const int effectLength = currentEffect_ ? currentEffect_->displayName.size() : 0;
    QString d = QStringLiteral("%1 [%2]").arg(frame, pack);
    if (d.size() > 55 - effectLength) {
        bool changed = false;
        // Names of 21 or 22 characters stay as they are, since cutting them to 20 would gain next
        // to nothing.
        if (frame.size() > 22) {
            frame = ElideMiddle(frame, 20);
            changed = true;
        }
        // The 52 is 55 less the space and two brackets. With an effect name of 7 and a frame of 20
        // characters, the pack may have 25: 7 + 20 + 25 + 3 = 55.
        const int room = 52 - effectLength - frame.size();
        if (pack.size() > room) {
            pack = ElideMiddle(pack, room);
            changed = true;
        }
        // A capital second letter is taken as a sign of a name in capitals, so "OAKFRAME" becomes
        // "Oakframe". Names under 5 characters keep their form, as do texts that fit without
        // shortening.
        if (frame.size() >= 5 && frame.at(1).isUpper()) {
            frame = frame.toLower();
            frame[0] = frame.at(0).toUpper();
            changed = true;
        }
        if (changed)
            d = QStringLiteral("%1 [%2]").arg(frame, pack);
    }
    return d;
}
