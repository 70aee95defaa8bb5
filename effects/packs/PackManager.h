// The pack manager dialog and the frame-pack operations the rest of the
// program calls through its static functions (the editor's pack combo box,
// the Preferences dialog, pack creation, the favourites tab).
//
// Settings (root group): packFolder (default DefaultPackFolder()),
// packManagerGeometry, packManagerFilter, packManagerGrid, packManagerLiked,
// and the two addresses the network actions use, packServerBase (the
// download folder, an https address ending in "/") and packSiteBase (the
// web site, https); both are empty by default, and with an empty address the
// actions that need it report that no server is set.
#pragma once

#include "effects/packs/PackList.h"

#include "gui/FileOptionsDialog.h"

#include <QByteArray>
#include <QUrl>
#include <QDateTime>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class QModelIndex;
class QComboBox;
class QListView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace Zorpa::Packs {
class PackArchiveReader;
class PackArchiveWriter;
struct PackEntryInfo;
} // namespace Zorpa::Packs

class PackGridDelegate;

class PackManager : public Zorpa::GUI::FileOptionsDialog
{
    Q_OBJECT
public:
    explicit PackManager(QWidget* parent = nullptr);
    ~PackManager() override;

    // ---- archive format
    // The text of a description for the interface language (or `language`).
    static QString LocalizedPackName(const QString& text);
    static QString LocalizedPackName(const QString& text, const QString& language);
    // The "{{en|" block, or the whole text.
    static QString EnglishPackName(const QString& text);
    static bool AddPackEntry(Zorpa::Packs::PackArchiveWriter& archive, const QString& name, const QByteArray& bytes);
    static QByteArray ReadPackEntry(Zorpa::Packs::PackArchiveReader& archive, const Zorpa::Packs::PackEntryInfo& info);
    // The first PNG entry that decodes, fitted into 256 x 256 when both sides
    // exceed 256; null when there is none.
    static QPixmap LoadPackIcon(const QString& archivePath);
    // The same as an image (any thread).
    static QImage LoadPackIconImage(const QString& archivePath);
    // Decodes a pack's or a pack list's picture ("PNG", "JPEG", or null for
    // either) with our own readers, within the limits of a thumbnail (or of
    // a frame and its mask); null when it is damaged or larger, the reason
    // in why.
    enum class PictureSize { Thumbnail, Frame };
    static QImage DecodeLimitedImage(const QByteArray& bytes, const char* format = "PNG",
                                     PictureSize size = PictureSize::Thumbnail, QString* why = nullptr);

    // ---- pack list and folder
    static QString DefaultPackFolder();
    // The setting packFolder (read afresh).
    static QString PackFolder();
    static QStringList ListPackFiles();
    static QString ReadTextFile(const QString& path);
    static bool LoadPackList(PackList& list, PackManager* manager);
    static void SortPackList(PackList& list);
    static QString PackStatusText(int flags);
    // Creates "zorpa_pack_list.txt" from the built-in list when missing (owner
    // read/write only); mends group/other write permission of our own list.
    // True when the list had to be created.
    static bool EnsureLocalPackList(const QString& folder);
    static QString BuiltInPackListText();

    // ---- pack creation
    static bool MakePackThumbnail(Zorpa::Packs::PackArchiveWriter& archive, const QString& pngPath,
                                  QString* error = nullptr);
    static QString MakeUniqueName(const QStringList& list, const QString& text);
    // Errors of pack creation and downloads are shown through this hook
    // (parent, title, text); the default shows ZorpaMessageBox::critical.
    // Questions go through QuestionHook (parent, title, text) -> Yes?
    static std::function<void(QWidget*, const QString&, const QString&)>& ErrorReporter();
    static std::function<bool(QWidget*, const QString&, const QString&)>& QuestionHook();
    static void ReportError(QWidget* parent, const QString& title, const QString& text);
    // What keeps an action from working that is no fault (no download server
    // is set): shown through this hook (parent, title, text); the default
    // shows ZorpaMessageBox::information.
    static std::function<void(QWidget*, const QString&, const QString&)>& NoticeReporter();

    // ---- network addresses (settings; empty when not configured)
    static QString PackServerBase();
    static QString PackSiteBase();
    // The page address of a pack file name, empty when there is none.
    static QString PackPageUrl(const QString& fileName, const QString& language);
    // Opens addresses in the browser; tests replace it with a recorder.
    static std::function<void(const QUrl&)>& UrlOpener();

    // ---- dialog operations
    int SourceRow(const QModelIndex& index) const;
    void UpdateButtons(const QModelIndexList& rows);
    void DeletePacks(const QModelIndexList& indexes);
    void ToggleLiked(const QModelIndexList& indexes);
    void DownloadPackAt(const QModelIndex& index);
    void OpenPackPage(int row);
    void SaveLikedPacks();
    // Makes a pack from a folder of PNG files (the body of createPack after
    // the dialog): returns the archive path, empty on failure.
    QString MakePack(const QString& folder, const QString& fileName, const QString& description);

    ZorpaPackModel* model() const { return model_; }
    PackProxyModel* proxy() const { return proxy_; }
    QTableView* lineList() const { return tblPacks; }
    QListView* grid() const { return gridPacks; }
    QComboBox* showCombo() const { return cboxShow; }
    QPushButton* downloadButton() const { return btnDownload; }
    QPushButton* deleteButton() const { return btnDelete; }
    // The line under the buttons that says why Download or Delete is off.
    QLabel* stateLine() const { return lblState; }
    QToolButton* likedButton() const { return btnLiked; }
    QToolButton* lineListButton() const { return btnLineList; }
    QToolButton* iconGridButton() const { return btnIconGrid; }

    bool rescan_ = false;
    bool syncing_ = false;
    static bool reloadOnOpen_;

public slots:
    void reloadList();
    void downloadPack();
    void packSelected();
    void gridSelected();
    void packOpenWeb(const QModelIndex& index);
    void gridOpenWeb(const QModelIndex& index);
    void createPack();
    void deletePack();
    void likePack();
    void filterChanged(int index);
    void scrollToCurrent();
    void gridPacks_areaClicked(int area, const QModelIndex& index);
    void on_btnLineList_clicked();
    void on_btnIconGrid_clicked();

private:
    void buildForm();
    QModelIndexList selectedLineRows() const;

    ZorpaPackModel* model_ = nullptr;
    PackProxyModel* proxy_ = nullptr;
    PackGridDelegate* gridDelegate_ = nullptr;
    QPushButton* btnReload = nullptr;
    QPushButton* btnCreate = nullptr;
    QComboBox* cboxShow = nullptr;
    QToolButton* btnLineList = nullptr;
    QToolButton* btnIconGrid = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QTableView* tblPacks = nullptr;
    QListView* gridPacks = nullptr;
    QPushButton* btnDownload = nullptr;
    QPushButton* btnDelete = nullptr;
    QToolButton* btnLiked = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblState = nullptr;
};
