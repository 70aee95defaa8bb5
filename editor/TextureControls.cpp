#include "editor/TextureControls.h"

#include "fileformat/zip/ZipModelTree.h"
#include "fileformat/zip/ZipRoles.h"
#include "gui/EffectPickers.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStackedWidget>

using Zorpa::GUI::TexturePrew;

namespace {

QString CustomText() { return QCoreApplication::translate("ZipLibrary", "<Custom>..."); }

// The untranslated text of a folder combo item, for retranslation.
constexpr int kSourceTextRole = Qt::UserRole + 1;

// The directory combo's last library row of each set, kept for the process:
// a cancelled own-file choice goes back to it.
int g_rememberedDir[4] = {0, 0, 0, 0};

// Every picture below one library folder, depth first, as one flat list;
// the library model answers each row's roles.
class FlatEntryList : public QAbstractListModel
{
public:
    // The list is collected once, before a view can be attached, so no row-insertion signals are
    // needed. It does not pick up entries added to the library later.
    FlatEntryList(Zorpa::ZipModelTree& library, const QModelIndex& top, QObject* parent)
        : QAbstractListModel(parent), library_(library)
    {
        Collect(top);
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(entries_.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(entries_.size()))
            return QVariant();
        return library_.data(entries_[size_t(index.row())], role);
    }
    QModelIndex Entry(int row) const
    {
        return row >= 0 && row < int(entries_.size()) ? QModelIndex(entries_[size_t(row)]) : QModelIndex();
    }
    // Compares whole model indexes, so the entry must come from the same library model. The search
    // is linear, and -1 means the entry is not in the list.
    int RowOf(const QModelIndex& entry) const
    {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i] == entry)
                return int(i);
        return -1;
    }

private:
    void Collect(const QModelIndex& folder)
    {
        if (!folder.isValid())
            return;
        for (int r = 0; r < library_.rowCount(folder); ++r) {
            const QModelIndex child = library_.index(r, 0, folder);
            // A row with children is entered, not listed. A childless row is listed unless its
            // type is a folder, which keeps empty folders out of the combo.
            if (library_.hasChildren(child))
                Collect(child);
            else if (library_.data(child, Zorpa::TypeRole).toInt() != Zorpa::ZipFolderEntry)
                entries_.emplace_back(child);
        }
    }

    Zorpa::ZipModelTree& library_;
    // Persistent indexes, because plain ones may not be kept across changes of the model.
    std::vector<QPersistentModelIndex> entries_;
};

} // namespace

TextureControls::TextureControls(QWidget* window, Zorpa::ZipModelTree& library)
    : QObject(window), window_(window), library_(library)
{
    const struct
    {
        // The order must match SetRow: a set's position here becomes its slot, and the code tests
        // slot == Surface and indexes g_rememberedDir with it. The first and last sets share the
        // library group "1-Classic" but have widgets of their own.
        const char *preview, *stack, *dir, *item, *custom, *group;
    } rows[] = {
        {"framePanelTexture", "swFrame", "cbIcoDir", "cbIcoItem", "btnIcoItem", "1-Classic"},
        {"objectPanelTexture", "swFrame2", "cbIcoDir2", "cbIcoItem2", "btnIcoItem2", "2-Pattern"},
        {"faceTexture_2", "swFrame3", "cbIcoDir3", "cbIcoItem3", "btnIcoItem3", "3-Surface"},
        {"passe_framePanelTexture", "passe_swFrame", "passe_cbIcoDir", "passe_cbIcoItem", "passe_btnIcoItem",
         "1-Classic"},
    };
    sets_.reserve(4);
    for (const auto& r : rows) {
        Set s;
        // findChild gives null for a widget the window lacks, which is why the methods test each
        // pointer before use.
        s.preview = window->findChild<TexturePrew*>(QLatin1String(r.preview));
        s.stack = window->findChild<QStackedWidget*>(QLatin1String(r.stack));
        s.dir = window->findChild<QComboBox*>(QLatin1String(r.dir));
        s.item = window->findChild<QComboBox*>(QLatin1String(r.item));
        s.custom = window->findChild<QAbstractButton*>(QLatin1String(r.custom));
        s.group = QString::fromLatin1(r.group);
        s.slot = int(sets_.size());
        sets_.push_back(s);
    }
    // Needs the finished sets_ for the group's name, and must come before FillDirectories, which
    // hands this model to the Surface item combo.
    surfaces_ = new FlatEntryList(library_, GroupIndex(sets_[Surface]), this);
    for (Set& s : sets_)
        FillDirectories(s);
}

int TextureControls::SetOf(const QObject* w) const
{
    // Without this test a null argument would match the first set that lacks one of its widgets.
    if (!w)
        return -1;
    for (const Set& s : sets_)
        if (w == s.preview || w == s.stack || w == s.dir || w == s.item || w == s.custom)
            return s.slot;
    return -1;
}

QModelIndex TextureControls::GroupIndex(const Set& s) const
{
    // An archive may list a folder twice (its own entry and the folder of
    // its files): the one holding entries is the group.
    QModelIndex best;
    for (int r = 0; r < library_.rowCount(QModelIndex()); ++r) {
        const QModelIndex top = library_.index(r, 0, QModelIndex());
        // The comparison is strict, so the earlier of two equally full folders wins. With
        // "1-Classic" listed first with 0 rows and again with 12, the second is returned.
        if (library_.data(top, Qt::DisplayRole).toString() == s.group &&
            (!best.isValid() || library_.rowCount(top) > library_.rowCount(best)))
            best = top;
    }
    return best;
}

QModelIndex TextureControls::FolderAt(const Set& s, int row) const
{
    const QModelIndex group = GroupIndex(s);
    // The row counts the group's children in the library, not the rows of the folder combo, which
    // leaves out empty folders. Callers take it from the combo's item data.
    return group.isValid() ? library_.index(row, 0, group) : QModelIndex();
}

void TextureControls::FillDirectories(Set& s)
{
    if (!s.dir)
        return;
    // Clearing and filling would otherwise signal index changes that look like a choice of the
    // user's.
    QSignalBlocker b(s.dir);
    s.dir->clear();
    const QModelIndex group = GroupIndex(s);
    // Stores the untranslated name beside the shown text, since Retranslate cannot recover it from
    // a translation.
    auto add = [&s](const QString& source, const QVariant& data) {
        s.dir->addItem(QCoreApplication::translate("ZipLibrary", source.toUtf8().constData()), data);
        s.dir->setItemData(s.dir->count() - 1, source, kSourceTextRole);
    };
    if (s.slot == Surface) {
        // One library item: the item combo lists the whole surface group.
        if (group.isValid())
            add(s.group, QVariant());
    } else if (group.isValid()) {
        // A folder's own entry may stand beside the folder of its files:
        // only folders holding pictures are listed.
        for (int r = 0; r < library_.rowCount(group); ++r) {
            const QModelIndex folder = library_.index(r, 0, group);
            // The library row goes in as item data because skipped folders shift the combo rows.
            // If library row 0 is empty and row 1 holds pictures, combo row 0 carries the value 1.
            if (library_.rowCount(folder) > 0)
                add(library_.data(folder, Qt::DisplayRole).toString(), r);
        }
    }
    s.dir->addItem(CustomText());
    if (!s.item)
        return;
    QSignalBlocker bi(s.item);
    if (s.slot == Surface) {
        s.item->setModel(surfaces_);
    } else {
        s.item->setModel(&library_);
        // More than one item means that at least one folder stands before the own-file item, so
        // row 0 has a library row in its data.
        if (s.dir->count() > 1)
            s.item->setRootModelIndex(FolderAt(s, s.dir->itemData(0).toInt()));
    }
    s.item->setCurrentIndex(0);
}

void TextureControls::Retranslate()
{
    for (Set& s : sets_) {
        if (!s.dir || s.dir->count() == 0)
            continue;
        // Stops before the last item, the own-file choice, which has no source text and is set
        // separately below.
        for (int i = 0; i + 1 < s.dir->count(); ++i) {
            const QString source = s.dir->itemData(i, kSourceTextRole).toString();
            if (!source.isEmpty())
                s.dir->setItemText(i, QCoreApplication::translate("ZipLibrary", source.toUtf8().constData()));
        }
        s.dir->setItemText(s.dir->count() - 1, CustomText());
    }
}

bool TextureControls::SelectLibraryEntry(const QString& entry, TexturePrew* preview)
{
    QModelIndex idx = library_.FindIndex(entry);
    if (!idx.isValid() || !preview)
        return false;
    // A reference may name a folder: its first child is followed down until a row without children
    // is reached. The preview then gets the name of that entry, not the folder's.
    while (library_.hasChildren(idx))
        idx = library_.index(0, 0, idx);
    const QImage img = library_.data(idx, Qt::DecorationRole).value<QPixmap>().toImage();
    if (img.isNull())
        return false;
    preview->setImage(img, QStringLiteral("zipframe://") + library_.EntryName(idx));
    return true;
}

void TextureControls::DirectoryChanged(int set, int index)
{
    if (set < 0 || set >= int(sets_.size()) || index < 0)
        return;
    Set& s = sets_[size_t(set)];
    if (!s.dir)
        return;
    // The own-file item is the last one. In the Surface set, where one library item is expected,
    // every index but 0 is taken as that choice.
    const bool own = s.slot == Surface ? index != 0 : index == s.dir->count() - 1;
    if (own) {
        if (s.stack)
            s.stack->setCurrentIndex(1);
        // The file already on the button is taken again without asking.
        const bool held = s.custom && !s.custom->icon().isNull();
        if (ChooseFile(set, held ? s.custom->text() : QString()))
            return;
        // Nothing chosen or read: the library folder chosen before shows
        // again, and the preview keeps its picture.
        if (s.stack)
            s.stack->setCurrentIndex(0);
        QSignalBlocker b(s.dir);
        // SyncCombos may have remembered the own-file row itself, so the range test below excludes
        // the last item. With four folders and the own-file item at row 4, a remembered 4 becomes
        // 0.
        const int back = s.slot == Surface ? 0 : g_rememberedDir[s.slot];
        s.dir->setCurrentIndex(back >= 0 && back < s.dir->count() - 1 ? back : 0);
        return;
    }
    if (s.stack)
        s.stack->setCurrentIndex(0);
    if (!s.item)
        return;
    if (s.slot == Surface) {
        // The surface list does not change with the folder combo: its
        // current texture is taken again.
        ItemChanged(set, s.item->currentIndex());
        return;
    }
    const QModelIndex folder = FolderAt(s, s.dir->itemData(index).toInt());
    if (!folder.isValid())
        return;
    // Remembered only once the folder is known to exist, so a later cancelled file choice can
    // return to it.
    g_rememberedDir[s.slot] = index;
    // Through -1, so that row 0 of the new folder always counts as a change.
    s.item->setRootModelIndex(folder);
    s.item->setCurrentIndex(-1);
    s.item->setCurrentIndex(0);
}

QModelIndex TextureControls::ItemEntry(const Set& s, int row) const
{
    if (!s.item || row < 0)
        return QModelIndex();
    if (s.slot == Surface)
        return static_cast<FlatEntryList*>(surfaces_)->Entry(row);
    // Rows of the other sets count below the folder the item combo shows now, so the root index
    // must be set before a row is looked up.
    return library_.index(row, 0, s.item->rootModelIndex());
}

void TextureControls::ItemChanged(int set, int row)
{
    if (set < 0 || set >= int(sets_.size()))
        return;
    Set& s = sets_[size_t(set)];
    if (!s.preview)
        return;
    // The row -1 that DirectoryChanged passes through on its way to row 0 gives no entry here, and
    // the preview stays as it is.
    const QModelIndex idx = ItemEntry(s, row);
    if (!idx.isValid())
        return;
    const QImage img = library_.data(idx, Qt::DecorationRole).value<QPixmap>().toImage();
    s.preview->setImage(img, QStringLiteral("zipframe://") + library_.EntryName(idx));
}

bool TextureControls::ChooseFile(int set, const QString& path)
{
    if (set < 0 || set >= int(sets_.size()))
        return false;
    Set& s = sets_[size_t(set)];
    if (!s.preview)
        return false;
    // An empty path asks through the texture loader's dialog, which starts
    // at the file the preview holds.
    if (!s.preview->LoadTexture(path))
        return false;
    // The combos move only after a successful load. On failure DirectoryChanged restores the page
    // and folder it had switched.
    SyncCombos(set);
    return true;
}

bool TextureControls::FirstTexture(Set& s)
{
    QModelIndex first;
    if (s.slot == Surface) {
        first = static_cast<FlatEntryList*>(surfaces_)->Entry(0);
    } else {
        // Uses the first listed folder, which holds pictures. Library row 0 is the substitute when
        // the combo is absent or lists no folder.
        const QModelIndex folder = FolderAt(s, s.dir && s.dir->count() > 1 ? s.dir->itemData(0).toInt() : 0);
        first = folder.isValid() ? library_.index(0, 0, folder) : QModelIndex();
    }
    // Going through the entry's name lets SelectLibraryEntry descend further if this first row is
    // itself a folder.
    return first.isValid() && SelectLibraryEntry(library_.EntryName(first), s.preview);
}

bool TextureControls::PreviewChanged(int set)
{
    if (set < 0 || set >= int(sets_.size()))
        return false;
    Set& s = sets_[size_t(set)];
    if (!s.preview)
        return false;
    bool fellBack = false;
    if (s.preview->sourceImage().isNull()) {
        // The fallback picture must not report a change of its own while one is being handled; the
        // return value tells the caller instead.
        QSignalBlocker b(s.preview);
        fellBack = FirstTexture(s);
    }
    SyncCombos(set);
    return fellBack;
}

void TextureControls::SyncCombos(int set)
{
    if (set < 0 || set >= int(sets_.size()))
        return;
    Set& s = sets_[size_t(set)];
    if (!s.preview)
        return;
    const QString url = s.preview->url();
    const QStringList parts = url.split(QStringLiteral("://"));
    if (parts.size() != 2 || parts[0] != QLatin1String("zipframe")) {
        if (s.dir) {
            QSignalBlocker b(s.dir);
            s.dir->setCurrentIndex(s.dir->count() - 1); // the own-file item
            g_rememberedDir[s.slot] = s.dir->currentIndex();
        }
        if (s.custom) {
            // DirectoryChanged relies on both values: an icon on the button means a file is held,
            // and the text is the path it loads again.
            s.custom->setIcon(QPixmap::fromImage(s.preview->sourceImage()));
            const QString name = parts.size() == 2 ? parts[1] : url;
            s.custom->setText(name);
            s.custom->setToolTip(name);
        }
        if (s.stack)
            s.stack->setCurrentIndex(1);
        return;
    }
    if (s.stack)
        s.stack->setCurrentIndex(0);
    const QModelIndex idx = library_.FindIndex(parts[1]);
    const QModelIndex folder = idx.isValid() ? idx.parent() : QModelIndex();
    // For an entry the library does not know, the library page shows but the combos keep their
    // rows.
    if (!folder.isValid())
        return;
    if (s.slot == Surface) {
        // Every surface entry ("3-...") is on the one library item.
        if (s.dir) {
            QSignalBlocker b(s.dir);
            s.dir->setCurrentIndex(0);
            g_rememberedDir[s.slot] = 0;
        }
        const int row = static_cast<FlatEntryList*>(surfaces_)->RowOf(idx);
        if (s.item && row >= 0) {
            QSignalBlocker b(s.item);
            s.item->setCurrentIndex(row);
        }
        return;
    }
    if (s.dir) {
        QSignalBlocker b(s.dir);
        // Finds the combo row whose data is the folder's library row. A folder that is not a
        // direct child of this set's group gives -1, which the next line turns into row 0.
        const int row = folder.parent() == GroupIndex(s) ? s.dir->findData(folder.row()) : -1;
        s.dir->setCurrentIndex(std::max(row, 0));
        g_rememberedDir[s.slot] = s.dir->currentIndex();
    }
    if (s.item) {
        QSignalBlocker b(s.item);
        // The root comes first, since the current row is counted below it.
        s.item->setRootModelIndex(folder);
        s.item->setCurrentIndex(idx.row());
    }
}

void TextureControls::RefreshPreviews()
{
    for (Set& s : sets_) {
        if (!s.preview)
            continue;
        QString url = s.preview->url();
        // A preview without a reference may still hold an image that carries one in its "Url"
        // text.
        if (url.isEmpty())
            url = s.preview->sourceImage().text(QStringLiteral("Url"));
        const QStringList parts = url.split(QStringLiteral("://"));
        if (parts.size() == 2 && parts[0] == QLatin1String("zipframe")) {
            const QModelIndex idx = library_.FindIndex(parts[1]);
            const QImage img = library_.data(idx, Qt::DecorationRole).value<QPixmap>().toImage();
            if (!img.isNull()) {
                // Showing the picture of an unchanged reference is not an edit, so the preview
                // stays silent.
                QSignalBlocker b(s.preview);
                s.preview->setImage(img, url);
            } else {
                // An entry the archive lacks (an older library): the first
                // texture of the set's first folder.
                QSignalBlocker b(s.preview);
                // The blocker silences only the preview. FallbackShown comes from this object and
                // still gets out, so the effect can learn of the replaced picture.
                if (FirstTexture(s))
                    emit FallbackShown(s.preview);
            }
        } else if (s.preview->sourceImage().isNull()) {
            // No picture at all (a preset without a texture reset it): the
            // library's first texture, as for an emptied preview.
            QSignalBlocker b(s.preview);
            if (FirstTexture(s))
                emit FallbackShown(s.preview);
        }
        // Runs for own files too, whose picture is left alone above but whose button and page must
        // match.
        SyncCombos(s.slot);
    }
}
