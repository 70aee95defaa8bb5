// The overlay page of the frame-pack effect: the loaded frame, its openings,
// the photographs loaded for framing with their placements, the placement
// counts and the batch queue. The effect's runs read a snapshot of it
// (Snapshot), never the live page.
//
// The page lists the photographs; a double click puts a photograph into the
// best free opening, the unload button (or Delete) removes the current one,
// and rows dragged onto other rows reorder the list (payload: the row as a
// 4-byte little-endian integer, MIME type "application/zorpa-holes-overlay";
// any other payload is refused). Placing photographs on the image view (the
// view's transform tool and drops onto the frame) is wired by the view.
#pragma once

#include "effects/packs/HoleDetection.h"

#include "datastorage/PixelPlane.h"

#include <QMap>
#include <map>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class DataUtils;

namespace Zorpa::DataStorage {
class DataPyramid;
}
namespace Zorpa::DataView {
class ImageWindow;
}
namespace Zorpa::GPU {
class Decoration;
}
class QListWidget;
class QListWidgetItem;
class QMimeData;
class QToolButton;

struct OverlayImage
{
    QString url; // "osfile://" + path
    int holeId = -1;
    QSize fullSize;
    QSize previewSize;
    QPointF centre;
    double angle = 0;
    QPointF zoom{0, 0};                   // scale of the preview
    Zorpa::DataStorage::PixelPlane plane; // full size, with mask channel 13
};

// What a run needs, copied from the page on the GUI thread.
struct HolesSnapshot
{
    Zorpa::DataStorage::PixelPlane frame;
    std::vector<Zorpa::Packs::FrameHole> holes;
    std::vector<OverlayImage> overlays;
    bool wholeFrame = false;
};

class f26_Holes_ui : public QWidget
{
    Q_OBJECT
public:
    explicit f26_Holes_ui(QWidget* parent = nullptr);
    ~f26_Holes_ui() override;

    static constexpr const char* kMimeType = "application/zorpa-holes-overlay";
    // The dragged row of a payload, -1 unless it is 4 bytes naming a row.
    int DecodeDragRow(const QMimeData* data) const;
    static QByteArray EncodeDragRow(int row);

    void Attach(bool on);
    bool LoadFrame(const QString& url);
    // Sets the frame directly (tests, tools): detection runs at once.
    void SetFrame(const Zorpa::DataStorage::PixelPlane& frame);
    void LoadPhotos(const QStringList& paths);
    void AddOverlayImage(const Zorpa::DataStorage::PixelPlane& photo, const QString& url);
    int ChooseHole(std::vector<bool>& used, int w, int h) const;
    void PlaceInHole(int overlay, int hole);
    void SelectOverlay(int overlay);
    void DetectHoles();
    void Unload(int row);
    void MoveOverlay(int from, int to);

    HolesSnapshot Snapshot() const;

    // The image window the page drives (may be null): the frame is shown in
    // its primary viewport at layer 2 over the editor's image while the
    // before view is shown (mode 1), and the window is zoomed to fit on
    // attaching and detaching.
    void SetImageWindow(Zorpa::DataView::ImageWindow* window);
    void RecalcFrameViewport();
    // Sets the translated texts again (language change).
    void Retranslate();
    void ZoomFitToView();
    Zorpa::DataStorage::DataPyramid* FramePyramid() const { return framePyramid_.get(); }
    // The decoration drawing a photograph, null when it has none.
    Zorpa::GPU::Decoration* DecorationOf(const QString& url) const;

    DataUtils* data = nullptr;
    QString frameUrl;
    QString packName;
    Zorpa::DataStorage::PixelPlane frame;
    bool wholeFrame = false;
    std::vector<Zorpa::Packs::FrameHole> holes;
    std::vector<OverlayImage> overlays;
    int selectedOverlay = -1;
    QMap<QString, int> placeCounts;
    std::vector<Zorpa::DataStorage::PixelPlane> batchQueue;
    bool attached = false;
    // The effect's clip button (shown in whole-frame mode), when found.
    QToolButton* innerClipButton = nullptr;
    // Set when the detection resets the clip option.
    std::function<void(bool)> clipReset;

    QListWidget* list() const { return list_; }
    QToolButton* unloadButton() const { return unload_; }

public slots:
    void my_listWidget_itemDoubleClicked(QListWidgetItem* item);
    void my_btnUnload_clicked();
    // Drags a row (the payload names it) to another row, the unload button
    // or, once the view takes drops, an opening.
    void startDragIcon(int row);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refit(const std::vector<int>& order, std::vector<bool>& used, int& remaining);
    bool refitOverlay(int index, std::vector<bool>& used, int& remaining);
    void coverFit(OverlayImage& o, const Zorpa::Packs::FrameHole& h) const;
    void markOutdated();

    void connectFrame(bool on);

    QListWidget* list_ = nullptr;
    QToolButton* unload_ = nullptr;
    int pressRow_ = -1;
    QPoint pressPos_;
    Zorpa::DataView::ImageWindow* window_ = nullptr;
    // One decoration per placed photograph (by URL), drawn in the primary
    // viewport at layer 2 over the frame's source.
    std::map<QString, std::unique_ptr<Zorpa::GPU::Decoration>> decorations_;
    QList<QMetaObject::Connection> viewConnections_;
    std::unique_ptr<Zorpa::DataStorage::DataPyramid> framePyramid_;
};
