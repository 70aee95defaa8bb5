#include "editor/TextureControls.h"

#include "fileformat/zip/ZipModelTree.h"
#include "fileformat/zip/ZipRoles.h"
#include "gui/EffectPickers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QStackedWidget>

using Zorpa::GUI::TexturePrew;

namespace {

QString CustomText() { return QCoreApplication::translate("ZipLibrary", "<Custom>..."); }

// The directory combo's last library row of each set, kept for the process:
// a cancelled own-file choice goes back to it.
int g_rememberedDir[4] = {0, 0, 0, 0};

} // namespace

TextureControls::TextureControls(QWidget* window, Zorpa::ZipModelTree& library)
    : QObject(window), window_(window), library_(library)
{
    const struct
    {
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
        s.preview = window->findChild<TexturePrew*>(QLatin1String(r.preview));
        s.stack = window->findChild<QStackedWidget*>(QLatin1String(r.stack));
        s.dir = window->findChild<QComboBox*>(QLatin1String(r.dir));
        s.item = window->findChild<QComboBox*>(QLatin1String(r.item));
        s.custom = window->findChild<QAbstractButton*>(QLatin1String(r.custom));
        s.group = QString::fromLatin1(r.group);
        s.slot = int(sets_.size());
        sets_.push_back(s);
    }
    for (size_t i = 0; i < sets_.size(); ++i) {
        Set& s = sets_[i];
        FillDirectories(s);
        if (s.dir)
            connect(s.dir, QOverload<int>::of(&QComboBox::activated), this,
                    [this, i](int index) { DirectoryChosen(sets_[i], index); });
        if (s.item)
            connect(s.item, QOverload<int>::of(&QComboBox::activated), this,
                    [this, i](int row) { ItemChosen(sets_[i], row); });
        if (s.custom)
            connect(s.custom, &QAbstractButton::clicked, this, [this, i] { ChooseFile(sets_[i], QString()); });
    }
}

QModelIndex TextureControls::GroupIndex(const Set& s) const
{
    // An archive may list a folder twice (its own entry and the folder of
    // its files): the one holding entries is the group.
    QModelIndex best;
    for (int r = 0; r < library_.rowCount(QModelIndex()); ++r) {
        const QModelIndex top = library_.index(r, 0, QModelIndex());
        if (library_.data(top, Qt::DisplayRole).toString() == s.group &&
            (!best.isValid() || library_.rowCount(top) > library_.rowCount(best)))
            best = top;
    }
    return best;
}

QModelIndex TextureControls::FolderAt(const Set& s, int row) const
{
    const QModelIndex group = GroupIndex(s);
    return group.isValid() ? library_.index(row, 0, group) : QModelIndex();
}

void TextureControls::FillDirectories(Set& s)
{
    if (!s.dir)
        return;
    QSignalBlocker b(s.dir);
    s.dir->clear();
    const QModelIndex group = GroupIndex(s);
    if (group.isValid()) {
        // A folder's own entry may stand beside the folder of its files:
        // only folders holding pictures are listed.
        for (int r = 0; r < library_.rowCount(group); ++r) {
            const QModelIndex folder = library_.index(r, 0, group);
            if (library_.rowCount(folder) > 0)
                s.dir->addItem(library_.data(folder, Qt::DisplayRole).toString(), r);
        }
    }
    s.dir->addItem(CustomText());
    if (s.item) {
        QSignalBlocker bi(s.item);
        s.item->setModel(&library_);
        if (s.dir->count() > 1)
            s.item->setRootModelIndex(FolderAt(s, s.dir->itemData(0).toInt()));
    }
}

bool TextureControls::SelectLibraryEntry(const QString& entry, TexturePrew* preview)
{
    QModelIndex idx = library_.FindIndex(entry);
    if (!idx.isValid() || !preview)
        return false;
    while (library_.hasChildren(idx))
        idx = library_.index(0, 0, idx);
    const QImage img = library_.data(idx, Qt::DecorationRole).value<QPixmap>().toImage();
    if (img.isNull())
        return false;
    preview->setImage(img, QStringLiteral("zipframe://") + library_.EntryName(idx));
    return true;
}

void TextureControls::DirectoryChosen(Set& s, int index)
{
    if (!s.dir)
        return;
    if (s.dir->itemText(index) == CustomText()) {
        if (s.stack)
            s.stack->setCurrentIndex(1);
        // The file already on the button is taken again without asking.
        const bool held = s.custom && !s.custom->icon().isNull();
        if (ChooseFile(s, held ? s.custom->text() : QString()))
            return;
        // Nothing chosen or read: the library folder chosen before shows
        // again, and the preview keeps its picture.
        if (s.stack)
            s.stack->setCurrentIndex(0);
        QSignalBlocker b(s.dir);
        const int back = g_rememberedDir[s.slot];
        s.dir->setCurrentIndex(back >= 0 && back < s.dir->count() - 1 ? back : 0);
        return;
    }
    const QModelIndex folder = FolderAt(s, s.dir->itemData(index).toInt());
    if (!folder.isValid() || !s.item)
        return;
    g_rememberedDir[s.slot] = index;
    if (s.stack)
        s.stack->setCurrentIndex(0);
    {
        QSignalBlocker b(s.item);
        s.item->setRootModelIndex(folder);
        s.item->setCurrentIndex(0);
    }
    ItemChosen(s, 0);
}

void TextureControls::ItemChosen(Set& s, int row)
{
    if (!s.item || !s.preview)
        return;
    const QModelIndex idx = library_.index(row, 0, s.item->rootModelIndex());
    if (idx.isValid())
        SelectLibraryEntry(library_.EntryName(idx), s.preview);
}

bool TextureControls::ChooseFile(Set& s, const QString& path)
{
    if (!s.preview)
        return false;
    // An empty path asks through the texture loader's dialog, which starts
    // at the file the preview holds.
    if (!s.preview->LoadTexture(path))
        return false;
    SyncCombos(s);
    return true;
}

void TextureControls::SyncCombos(Set& s)
{
    if (!s.preview)
        return;
    const QString url = s.preview->url();
    const QStringList parts = url.split(QStringLiteral("://"));
    if (parts.size() != 2 || parts[0] != QLatin1String("zipframe")) {
        if (s.dir) {
            QSignalBlocker b(s.dir);
            s.dir->setCurrentIndex(s.dir->findText(CustomText()));
        }
        if (s.custom) {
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
    if (!folder.isValid())
        return;
    if (s.dir) {
        QSignalBlocker b(s.dir);
        // The combo lists every folder of the set's library (the surface
        // library too): the entry's own folder is shown, row 0 when the
        // combo does not list it.
        const int row = folder.parent() == GroupIndex(s) ? s.dir->findData(folder.row()) : -1;
        s.dir->setCurrentIndex(std::max(row, 0));
        g_rememberedDir[s.slot] = s.dir->currentIndex();
    }
    if (s.item) {
        QSignalBlocker b(s.item);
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
        if (url.isEmpty())
            url = s.preview->sourceImage().text(QStringLiteral("Url"));
        const QStringList parts = url.split(QStringLiteral("://"));
        if (parts.size() == 2 && parts[0] == QLatin1String("zipframe")) {
            const QModelIndex idx = library_.FindIndex(parts[1]);
            const QImage img = library_.data(idx, Qt::DecorationRole).value<QPixmap>().toImage();
            if (!img.isNull()) {
                QSignalBlocker b(s.preview);
                s.preview->setImage(img, url);
            } else {
                // An entry the archive lacks (an older library): the first
                // texture of the set's first folder.
                const QModelIndex folder = FolderAt(s, s.dir && s.dir->count() > 1 ? s.dir->itemData(0).toInt() : 0);
                const QModelIndex first = folder.isValid() ? library_.index(0, 0, folder) : QModelIndex();
                if (first.isValid() && SelectLibraryEntry(library_.EntryName(first), s.preview))
                    emit FallbackShown(s.preview);
            }
        }
        SyncCombos(s);
    }
}
