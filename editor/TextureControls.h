// The texture controls of the effect pages (Classic, Pattern, Texture and
// the classic frame of Partout): a folder combo over the texture library's
// group, an item combo of thumbnails, a custom-file button on the second page
// of a stacked widget, and the preview that is the effect's image parameter.
// Choosing an item or a file puts the picture with its reference into the
// preview, which reports the change like any parameter widget.
#pragma once

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <vector>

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

signals:
    // The preview fell back to a library texture of its own accord (its
    // stored entry is not in the library); the effect must take the picture.
    void FallbackShown(Zorpa::GUI::TexturePrew* preview);

private:
    // The group's top-level folder and its sub-folder at row.
    QModelIndex GroupIndex(const Set& set) const;
    QModelIndex FolderAt(const Set& set, int row) const;
    void FillDirectories(Set& set);
    void DirectoryChosen(Set& set, int index);
    void ItemChosen(Set& set, int row);
    // Loads the file (an empty path asks for one) into the preview; false
    // when nothing was chosen or read, which changes nothing.
    bool ChooseFile(Set& set, const QString& path);
    void SyncCombos(Set& set);

    QWidget* window_;
    Zorpa::ZipModelTree& library_;
    std::vector<Set> sets_;
};
