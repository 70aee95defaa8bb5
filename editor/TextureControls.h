// The texture controls of the effect pages (Classic, Pattern, Texture and
// the classic frame of Partout): a folder combo, an item combo of
// thumbnails, a custom-file button on the second page of a stacked widget,
// and the preview that is the effect's image parameter. Choosing an item or
// a file puts the picture with its reference into the preview, which reports
// the change like any parameter widget.
//
// The frame and pattern sets list the sub-folders of their library group in
// the folder combo and show one folder in the item combo. The Texture set's
// folder combo holds the surface library and the own-file choice only; its
// item combo lists every surface texture of the group, whatever its folder.
#pragma once

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <vector>

class QAbstractItemModel;
class QComboBox;
class QStackedWidget;
class QAbstractButton;
class QWidget;
namespace Zorpa {
class ZipModelTree;
}
namespace Zorpa::GUI {
class TexturePrew;
}

class TextureControls : public QObject
{
    Q_OBJECT
public:
    // Rows of the four sets.
    enum SetRow { Classic = 0, Pattern = 1, Surface = 2, Partout = 3 };

    TextureControls(QWidget* window, Zorpa::ZipModelTree& library);

    // Shows the pictures of the previews' references (after the effect wrote
    // its values into its page) and sets the combos to match.
    void RefreshPreviews();
    // True when the preview now shows that library entry.
    bool SelectLibraryEntry(const QString& entry, Zorpa::GUI::TexturePrew* preview);

    struct Set
    {
        Zorpa::GUI::TexturePrew* preview = nullptr;
        QStackedWidget* stack = nullptr;
        QComboBox* dir = nullptr;
        QComboBox* item = nullptr;
        QAbstractButton* custom = nullptr;
        QString group;
        int slot = 0; // row of the set: Classic, Pattern, Texture, Partout
    };
    const std::vector<Set>& Sets() const { return sets_; }
    // The row of the set that holds this combo, button or preview; -1.
    int SetOf(const QObject* widget) const;

    // The folder combo of a set changed to index (the last item is the own
    // file; for the Texture set every index but 0 is).
    void DirectoryChanged(int set, int index);
    // The item combo of a set changed to row.
    void ItemChanged(int set, int row);
    // Loads the file (an empty path asks for one) into the preview; false
    // when nothing was chosen or read, which changes nothing.
    bool ChooseFile(int set, const QString& path);
    // The set's preview changed: an empty preview takes the first texture of
    // the set's library (true then), and the combos follow the reference.
    bool PreviewChanged(int set);
    // Brings the folder and item combos and the stacked page in line with
    // the preview's reference.
    void SyncCombos(int set);
    // The folder names and the own-file item in the current language.
    void Retranslate();

signals:
    // The preview fell back to a library texture of its own accord (its
    // stored entry is not in the library); the effect must take the picture.
    void FallbackShown(Zorpa::GUI::TexturePrew* preview);

private:
    // The group's top-level folder and its sub-folder at row.
    QModelIndex GroupIndex(const Set& set) const;
    QModelIndex FolderAt(const Set& set, int row) const;
    void FillDirectories(Set& set);
    // The library entry shown at row of the set's item combo.
    QModelIndex ItemEntry(const Set& set, int row) const;
    bool FirstTexture(Set& set);

    QWidget* window_;
    Zorpa::ZipModelTree& library_;
    std::vector<Set> sets_;
    // The Texture set's item combo: every picture below "3-Surface".
    QAbstractItemModel* surfaces_ = nullptr;
};
