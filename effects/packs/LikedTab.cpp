/*
 * Shows liked frames as a list with captions and thumbnails and keeps it in the GUI settings.
 * MakeItem stores a row's pack, address, description and unique key in item roles, and Queue hands
 * rows to TLoadIconThread. The decoded image returns through a queued call to ThumbnailReady,
 * which finds the row by key, so rows may move or vanish meanwhile. Edits to the list end in
 * SaveLiked and then likedSelected, which sets the button states. The thread must be stopped
 * before the tab is torn down.
 */
#include "effects/packs/LikedTab.h"

#include "effects/packs/PackArchive.h"
#include "effects/packs/PackManager.h"

#include "fileformat/FileFormatManager.h"
#include "fileformat/zip/ZipData.h"
#include "gui/GuiSettings.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// Role of the row's key. The others in use are UserRole for the pack file, + 1 for the stored
// description and + 4 for the item address.
constexpr int kKeyRole = Qt::UserRole + 10;

const char kCustom[] = "<Custom>...";
// PackCaption cuts this prefix with mid(10), so its length, trailing space included, must stay 10.
const char kNotFound[] = "Not found ";

} // namespace

// ---------------------------------------------------------------- thread

TLoadIconThread::TLoadIconThread(f26_LikedTab* owner) : QThread(owner), owner_(owner) {}

TLoadIconThread::~TLoadIconThread() { Stop(); }

// Blocks until the worker has ended, which can take as long as the row being decoded. Rows still
// queued stay there for a later start.
void TLoadIconThread::Stop()
{
    if (isRunning()) {
        stop = true;
        wait();
    }
}

// A waiting request with the same key is replaced, so a row is queued once, at its newest
// position. The worker takes from the back, so rows added last load first.
void TLoadIconThread::Enqueue(const std::vector<Request>& rows)
{
    bool leaving = false;
    {
        QMutexLocker lock(&mutex_);
        for (const Request& r : rows) {
            queue_.erase(
                std::remove_if(queue_.begin(), queue_.end(), [&r](const Request& q) { return q.key == r.key; }),
                queue_.end());
            queue_.push_back(r);
        }
        // The worker sets leaving_ under this same lock when it finds the queue empty. So either
        // it still sees the new rows, or this call sees the flag. Without the flag, start() could
        // be skipped for a thread that is just ending.
        leaving = leaving_;
        leaving_ = false;
    }
    // A thread on its way out would leave these rows in the queue until the
    // next call: it is waited for and started again.
    if (leaving)
        wait();
    if (!isRunning())
        start(QThread::LowPriority);
}

void TLoadIconThread::run()
{
    // Cleared here so that the thread can run again after Stop.
    stop = false;
    auto manager = std::make_unique<Zorpa::Document::FileFormat::FileFormatManager>();
    manager->SetQuiet(true);
    manager->RegisterFormats({Zorpa::Document::FileFormat::FormatGroup::Native});
    // The pack stays open between rows, so consecutive rows from one pack share a single Open.
    // After a failed open openPack is empty, and the next row tries again.
    Zorpa::Packs::PackArchiveReader archive;
    QString openPack;
    QPointer<f26_LikedTab> owner(owner_);
    while (!stop) {
        Request r;
        {
            QMutexLocker lock(&mutex_);
            if (queue_.empty()) {
                leaving_ = true;
                break;
            }
            r = queue_.back();
            queue_.pop_back();
        }
        const QString name = f26_LikedTab::ItemName(r.address);
        if (name.isEmpty())
            continue;
        QImage image;
        // An empty pack means that the address names a file on disk; otherwise name is looked up
        // inside the archive.
        if (r.pack.isEmpty()) {
            if (!QFileInfo::exists(name))
                continue;
            QImage thumb;
            const bool ok = manager->LoadThumbnail(name, thumb, 256, nullptr);
            // Loading can be slow, so stop is checked again before the result is used.
            if (stop)
                break;
            if (!ok)
                continue;
            image = thumb;
        } else if (QFileInfo::exists(r.pack)) {
            if (openPack != r.pack) {
                archive.Close();
                openPack = archive.Open(r.pack) ? r.pack : QString();
            }
            if (!openPack.isEmpty()) {
                const int at = archive.Find(name);
                if (at >= 0)
                    image = PackManager::DecodeLimitedImage(archive.Read(at));
            }
        }
        if (image.isNull())
            continue;
        const quint64 key = r.key;
        // Widgets belong to the GUI thread, so the result is queued there as a QImage and
        // ThumbnailReady makes the pixmap. key and image are captured by value because r is gone
        // when the lambda runs, and the QPointer is tested for a tab deleted meanwhile.
        QMetaObject::invokeMethod(
            owner_,
            [owner, key, image] {
                if (owner)
                    owner->ThumbnailReady(key, image);
            },
            Qt::QueuedConnection);
    }
    archive.Close();
}

// ---------------------------------------------------------------- delegate

void LikedListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A fixed decoration width makes captions start at the same x whatever the thumbnail's shape,
    // and paint places its vertical line by the same width.
    if (const auto* view = qobject_cast<const QListView*>(option->widget))
        if (view->iconSize().isValid())
            option->decorationSize.setWidth(view->iconSize().width());
}

QSize LikedListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Leaves room for the icon, a scaled margin and one pixel for the grid line. At scale 1.5 the
    // tab's icons are 150 high, so rows get at least 150 + 12 + 1 = 163.
    if (const auto* view = qobject_cast<const QListView*>(option.widget))
        if (view->iconSize().isValid())
            s.setHeight(std::max(s.height(), view->iconSize().height()) +
                        int(std::lround(8 * Zorpa::Style::CurrentStyleScale())) + 1);
    return s;
}

void LikedListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const auto* view = qobject_cast<const QListView*>(option.widget);
    if (!view || !view->iconSize().isValid())
        return;
    painter->save();
    // Qt renders dragged rows into a pixmap; the lines are fainter there.
    if (painter->device() && painter->device()->devType() == QInternal::Pixmap)
        painter->setOpacity(0.6);
    QColor line(QApplication::style()->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget));
    line.setAlpha(255);
    painter->setPen(line);
    const QRect r = option.rect;
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    const int x = r.left() + view->iconSize().width() + 6;
    painter->drawLine(x, r.top(), x, r.bottom());
    painter->restore();
}

// ---------------------------------------------------------------- tab

f26_LikedTab::f26_LikedTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("f26_LikedTabClass"));
    resize(317, 109);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto button = [this](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnHoleFrameApply = button("btnHoleFrameApply");
    btnHoleFrameUp = button("btnHoleFrameUp");
    btnHoleFrameDown = button("btnHoleFrameDown");
    btnHoleFrameDel = button("btnHoleFrameDel");
    btnHoleFrameDelAll = button("btnHoleFrameDelAll");
    btnHoleFrameApply->setToolTip(tr("Apply current frame"));
    row->addWidget(btnHoleFrameApply);
    row->addWidget(btnHoleFrameUp);
    row->addWidget(btnHoleFrameDown);
    row->addStretch();
    row->addWidget(btnHoleFrameDel);
    row->addWidget(btnHoleFrameDelAll);
    layout->addLayout(row);
    holesLikedList = new QListWidget(this);
    holesLikedList->setObjectName(QStringLiteral("holesLikedList"));
    holesLikedList->setFrameShape(QFrame::Box);
    holesLikedList->setFrameShadow(QFrame::Plain);
    holesLikedList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    holesLikedList->setDragDropMode(QAbstractItemView::InternalMove);
    holesLikedList->setDefaultDropAction(Qt::MoveAction);
    holesLikedList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    holesLikedList->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(holesLikedList);
    btnHoleFrameApply->hide();

    Zorpa::Style::SetStyledIcon(btnHoleFrameDel, QStringLiteral("favorite/delete"));
    Zorpa::Style::SetStyledIcon(btnHoleFrameDelAll, QStringLiteral("favorite/delete_all"));
    Zorpa::Style::SetStyledIcon(btnHoleFrameUp, QStringLiteral("components/gallery/move_up"));
    Zorpa::Style::SetStyledIcon(btnHoleFrameDown, QStringLiteral("components/gallery/move_down"));
    holesLikedList->setItemDelegate(new LikedListDelegate(holesLikedList));

    PackManager::BuiltInPackListText(); // makes the pack resources available
    Zorpa::Style::LoadScaledPixmap(placeholder_, QStringLiteral(":/png/gallery/back_user-normal.svg"), QSize(96, 96));
    const Zorpa::SettingsGroupRW root = Zorpa::GUI::GuiSettingsGroup(QString());
    const QStringList names = root.value(QStringLiteral("likedPackNames"), QStringList()).toStringList();
    const QStringList items = root.value(QStringLiteral("likedPackItems"), QStringList()).toStringList();
    const QIcon placeholderIcon(placeholder_);
    // The two lists are parallel. If their lengths differ, the surplus tail is ignored and
    // disappears with the next save.
    for (int i = 0; i < std::min(names.size(), items.size()); ++i)
        holesLikedList->addItem(MakeItem(names[i], items[i], placeholderIcon));
    // Must exist before Queue is called with rows, here and in AddLiked.
    loader_ = new TLoadIconThread(this);
    QList<QListWidgetItem*> all;
    for (int r = 0; r < holesLikedList->count(); ++r)
        all.append(holesLikedList->item(r));
    Queue(all);

    connect(holesLikedList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &f26_LikedTab::likedSelected);
    connect(holesLikedList, &QListWidget::clicked, this, &f26_LikedTab::on_holesLikedList_clicked);
    connect(btnHoleFrameDel, &QToolButton::clicked, this, &f26_LikedTab::on_btnHoleFrameDel_clicked);
    connect(btnHoleFrameDelAll, &QToolButton::clicked, this, &f26_LikedTab::on_btnHoleFrameDelAll_clicked);
    connect(btnHoleFrameUp, &QToolButton::clicked, this, &f26_LikedTab::on_btnHoleFrameUp_clicked);
    connect(btnHoleFrameDown, &QToolButton::clicked, this, &f26_LikedTab::on_btnHoleFrameDown_clicked);
    // Rows reordered by dragging are saved too.
    connect(holesLikedList->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        SaveLiked();
        likedSelected();
    });
    Retranslate();
    UpdateIconSize();
    // No signal has set the buttons yet, so their first state is set directly.
    likedSelected();
}

f26_LikedTab::~f26_LikedTab()
{
    // Stopped while the tab is still whole, because the worker posts to it. The list is a child
    // widget and still exists here, so it can be saved afterwards.
    loader_->Stop();
    SaveLiked();
}

QString f26_LikedTab::ItemName(const QString& itemAddress)
{
    const int at = itemAddress.indexOf(QStringLiteral("://"));
    return at < 0 ? itemAddress : itemAddress.mid(at + 3);
}

// Gives the untranslated text that MakeItem stores in the row, so Retranslate can rebuild captions
// in another language without reading files. It is a pack's own description, the custom marker for
// an existing loose image, or the not-found prefix with the file name.
QString f26_LikedTab::StoredDescription(const QString& packFile, const QString& itemAddress)
{
    if (!packFile.isEmpty()) {
        if (QFileInfo::exists(packFile)) {
            if (packFile.endsWith(QLatin1String("FramePack0.zip")))
                return QString::fromUtf8("{{en|Default Pack}}{{ru|Базовый пакет}}{{it|Pacchetto predefinito}}"
                                         "{{de|Standardpaket}}{{fr|Paquet par défaut}}{{es|Paquete por defecto}}"
                                         "{{pt|Pacote padrão}}{{jp|デフォルトパック}}");
            return Zorpa::ZipData::ReadGlobalComment(packFile);
        }
        return QLatin1String(kNotFound) + QFileInfo(packFile).fileName();
    }
    const QString image = ItemName(itemAddress);
    if (QFileInfo::exists(image))
        return QLatin1String(kCustom);
    return QLatin1String(kNotFound) + QFileInfo(image).fileName();
}

QString f26_LikedTab::PackCaption(const QString& description)
{
    if (description == QLatin1String(kCustom))
        return QCoreApplication::translate("ZipLibrary", kCustom);
    // "Not found a.zip" becomes the translated words, a space and "a.zip". The translation key has
    // no trailing space, so the space is added here.
    if (description.startsWith(QLatin1String(kNotFound)))
        return QCoreApplication::translate("ZipLibrary", "Not found") + QLatin1Char(' ') + description.mid(10);
    return PackManager::LocalizedPackName(description);
}

// Builds a row that no list owns yet; the caller must insert it. The caption has two lines, the
// pack and the bare file name.
QListWidgetItem* f26_LikedTab::MakeItem(const QString& packFile, const QString& itemAddress, const QIcon& icon)
{
    auto* item = new QListWidgetItem;
    const QString description = StoredDescription(packFile, itemAddress);
    item->setData(Qt::UserRole, packFile);
    item->setData(Qt::UserRole + 4, itemAddress);
    item->setData(Qt::UserRole + 1, description);
    const QString name = ItemName(itemAddress);
    // With neither kind of slash, sep is -1 and mid(0) keeps the whole name.
    const int sep = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    item->setText(PackCaption(description) + QLatin1Char('\n') + name.mid(sep + 1));
    item->setIcon(icon.isNull() ? QIcon(placeholder_) : icon);
    // A fresh number per row, so two rows with the same address still get their own thumbnails.
    item->setData(kKeyRole, nextKey_++);
    return item;
}

void f26_LikedTab::Queue(const QList<QListWidgetItem*>& items)
{
    std::vector<TLoadIconThread::Request> rows;
    for (QListWidgetItem* item : items)
        rows.push_back({item->data(kKeyRole).toULongLong(), item->data(Qt::UserRole).toString(),
                        item->data(Qt::UserRole + 4).toString()});
    if (!rows.empty())
        loader_->Enqueue(rows);
}

// Searches by key because row numbers may have changed since the request. For a row removed
// meanwhile nothing happens.
void f26_LikedTab::ThumbnailReady(quint64 key, const QImage& image)
{
    for (int r = 0; r < holesLikedList->count(); ++r) {
        QListWidgetItem* item = holesLikedList->item(r);
        if (item->data(kKeyRole).toULongLong() == key) {
            item->setIcon(QIcon(QPixmap::fromImage(image)));
            return;
        }
    }
}

void f26_LikedTab::Retranslate()
{
    btnHoleFrameDel->setToolTip(QCoreApplication::translate("PluginUIClass", "Remove selected"));
    btnHoleFrameDelAll->setToolTip(QCoreApplication::translate("PluginUIClass", "Remove all"));
    btnHoleFrameUp->setToolTip(QCoreApplication::translate("PluginUIClass", "Move up"));
    btnHoleFrameDown->setToolTip(QCoreApplication::translate("PluginUIClass", "Move down"));
    // The stored description is reused, so a pack that appeared or vanished since then keeps its
    // old text.
    for (int r = 0; r < holesLikedList->count(); ++r) {
        QListWidgetItem* item = holesLikedList->item(r);
        const QString name = ItemName(item->data(Qt::UserRole + 4).toString());
        const int sep = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
        item->setText(PackCaption(item->data(Qt::UserRole + 1).toString()) + QLatin1Char('\n') + name.mid(sep + 1));
    }
}

void f26_LikedTab::UpdateIconSize()
{
    const int s = int(std::lround(100 * Zorpa::Style::CurrentStyleScale()));
    holesLikedList->setIconSize(QSize(s, s));
}

// Puts the new row on top. A null icon sends the row to the loader, while a given one is used as
// it is. Duplicates are not checked here; IsLiked can tell beforehand.
void f26_LikedTab::AddLiked(const QString& packFile, const QString& itemAddress, const QIcon& icon)
{
    QListWidgetItem* item = MakeItem(packFile, itemAddress, icon);
    holesLikedList->insertItem(0, item);
    if (icon.isNull())
        Queue({item});
    SaveLiked();
    likedSelected();
}

bool f26_LikedTab::IsLiked(const QString& packFile, const QString& itemAddress) const
{
    // Both parts must match, and case is ignored, so paths that differ in case count as the same
    // frame.
    for (int r = 0; r < holesLikedList->count(); ++r) {
        const QListWidgetItem* item = holesLikedList->item(r);
        if (item->data(Qt::UserRole).toString().compare(packFile, Qt::CaseInsensitive) == 0 &&
            item->data(Qt::UserRole + 4).toString().compare(itemAddress, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Writes the parallel lists that the constructor reads back, in row order. Captions and icons are
// not stored but made again at start.
void f26_LikedTab::SaveLiked() const
{
    QStringList names, items;
    for (int r = 0; r < holesLikedList->count(); ++r) {
        names << holesLikedList->item(r)->data(Qt::UserRole).toString();
        items << holesLikedList->item(r)->data(Qt::UserRole + 4).toString();
    }
    Zorpa::SettingsGroupRW root = Zorpa::GUI::GuiSettingsGroup(QString());
    root.setValue(QStringLiteral("likedPackNames"), names);
    root.setValue(QStringLiteral("likedPackItems"), items);
}

void f26_LikedTab::on_holesLikedList_clicked(const QModelIndex& index) { emit itemClicked(index); }

void f26_LikedTab::likedSelected()
{
    const QList<QListWidgetItem*> selected = holesLikedList->selectedItems();
    const int count = holesLikedList->count();
    // Stays -1 unless exactly one row is selected. With three rows and the first selected, Up is
    // off and Down is on.
    const int row = selected.size() == 1 ? holesLikedList->row(selected.first()) : -1;
    btnHoleFrameUp->setEnabled(selected.size() == 1 && row > 0);
    btnHoleFrameDown->setEnabled(selected.size() == 1 && row < count - 1);
    btnHoleFrameDel->setEnabled(!selected.isEmpty());
    btnHoleFrameDelAll->setEnabled(count > 0);
}

void f26_LikedTab::on_btnHoleFrameDel_clicked()
{
    const QList<QListWidgetItem*> selected = holesLikedList->selectedItems();
    if (selected.isEmpty())
        return;
    if (!PackManager::QuestionHook()(
            this, QCoreApplication::translate("PackManager", "Attention"),
            QCoreApplication::translate("PluginUIClass", "Selected rows will be removed, are you sure ?")))
        return;
    // Row numbers are taken before anything is removed and used from the bottom up: with rows 1
    // and 3, taking 1 first would shift 3 to 2. takeItem gives up ownership, hence the delete.
    QVector<int> rows;
    for (QListWidgetItem* item : selected)
        rows.append(holesLikedList->row(item));
    std::sort(rows.begin(), rows.end());
    for (int k = rows.size() - 1; k >= 0; --k)
        delete holesLikedList->takeItem(rows[k]);
    SaveLiked();
    likedSelected();
}

void f26_LikedTab::on_btnHoleFrameDelAll_clicked()
{
    if (holesLikedList->count() == 0)
        return;
    if (!PackManager::QuestionHook()(
            this, QCoreApplication::translate("PackManager", "Attention"),
            QCoreApplication::translate("PluginUIClass", "All rows will be removed, are you sure ?")))
        return;
    // clear() also deletes the items. Thumbnails still on their way find no key and are dropped.
    holesLikedList->clear();
    SaveLiked();
    likedSelected();
}

// to is counted after the removal. The same item goes back in with its key, so a pending thumbnail
// still finds it. The list reports a removal and an insertion here, not rowsMoved, so saving is
// done directly.
void f26_LikedTab::Moved(int from, int to)
{
    QListWidgetItem* item = holesLikedList->takeItem(from);
    holesLikedList->insertItem(to, item);
    // Taking the item out loses its selection; selecting it again lets repeated clicks move it
    // further.
    holesLikedList->setCurrentRow(to);
    SaveLiked();
    likedSelected();
}

void f26_LikedTab::on_btnHoleFrameUp_clicked()
{
    const QList<QListWidgetItem*> selected = holesLikedList->selectedItems();
    if (holesLikedList->count() <= 1 || selected.size() != 1)
        return;
    const int r = holesLikedList->row(selected.first());
    if (r > 0)
        Moved(r, r - 1);
}

void f26_LikedTab::on_btnHoleFrameDown_clicked()
{
    const QList<QListWidgetItem*> selected = holesLikedList->selectedItems();
    if (holesLikedList->count() <= 1 || selected.size() != 1)
        return;
    const int r = holesLikedList->row(selected.first());
    // The last row has no place below it, so nothing is moved or saved.
    if (r < holesLikedList->count() - 1)
        Moved(r, r + 1);
}
