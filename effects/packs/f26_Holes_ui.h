// The overlay page of the frame-pack effect: the loaded frame, its openings,
// the photographs loaded for framing with their placements, the placement
// counts and the batch queue. The effect's runs read a snapshot of it
// (Snapshot), never the live page.
//
// The page lists the photographs; a double click puts a photograph into the
// best free opening, the unload button (or Delete) removes the current one,
// and rows dragged onto other rows reorder the list (payload: the row as a
// 4-byte little-endian integer, MIME type "application/zorpa-holes-overlay";
// any other payload is refused); rows dropped onto an opening of the frame in
// the image view go into that opening.
//
// While attached to an image window the page sits in the window's layout
// below the viewports, the before view shows a white canvas of the frame's
// size with the frame over it, and the window's transform tool moves, turns
// and zooms the selected photograph; a click on an opening selects the
// photograph in it. The tool edits the decoration of the full-size
// photograph: its zoom is the preview zoom times preview width / full width.
#pragma once

#include "effects/packs/HoleDetection.h"
#include "dataview/tools/TransformTool.h"

#include "datastorage/PixelPlane.h"

#include <QList>
#include <QPointer>
#include <QMap>
#include <QModelIndex>
#include <map>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTimer>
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
class FastViewport;
} // namespace Zorpa::GPU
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
    // The resolution of the framed picture: that of the editor's image when
    // the user opened one, else the frame's as the long side of an A4 page.
    // Set for each frame loaded and again when the editor's image changes.
    void FollowImageResolution();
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
    Zorpa::DataView::TransformTool& Tool() { return transformTool_; }
    Zorpa::DataView::ImageWindow* Window() const { return window_; }

    // The drop target under the global position: an opening of the frame in
    // the view (sets dropHole), the unload button, or another row of the
    // list (sets dropRow). False when there is none or the data is not ours.
    bool DropTargetAt(const QMimeData* data, const QPoint& global);
    int dropHole = -1;
    int dropRow = -1;
    // Puts the photograph of a dropped row where DropTargetAt found its
    // target; false when there was none.
    bool DropRow(const QMimeData* data, const QPoint& global);

public slots:
    void zoomFitToView() { ZoomFitToView(); }
    void recalcFrameViewport() { RecalcFrameViewport(); }
    // From the transform tool: a press in the view selects the photograph of
    // the opening under it; a move over another opening puts the photograph
    // there, over the list takes it out; otherwise the placement is stored.
    void mouseKeyPressed(QPoint mousePos, bool pressed);
    void transformChanged(QPoint mousePos, QPointF offset, qreal angle, QPointF zoom);
    void my_listWidget_activated(const QModelIndex& current, const QModelIndex& previous);
    void my_listWidget_itemDoubleClicked(QListWidgetItem* item);
    void my_btnUnload_clicked();
    // Drags a row (the payload names it) to another row, the unload button
    // or, once the view takes drops, an opening.
    void startDragIcon(int row);

protected:
    bool event(QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refit(const std::vector<int>& order, std::vector<bool>& used, int& remaining);
    bool refitOverlay(int index, std::vector<bool>& used, int& remaining);
    void coverFit(OverlayImage& o, const Zorpa::Packs::FrameHole& h) const;
    void markOutdated();
    // The strip's icon size and height for the style's scale and the font.
    void fitStrip();

    void connectFrame(bool on);
    // The decoration of a placed photograph, connected to the primary
    // viewport at layer 2 (made when missing); null without a viewport.
    Zorpa::GPU::Decoration* decorationFor(const OverlayImage& o);
    // The decoration of a placed photograph in one viewport's map, made
    // when missing and connected to that viewport at layer 2.
    Zorpa::GPU::Decoration* decorationIn(Zorpa::GPU::FastViewport* viewport,
                                         std::map<QString, std::unique_ptr<Zorpa::GPU::Decoration>>& decorations,
                                         const OverlayImage& o);
    // Shows the frame and its photographs in one viewport: the source and
    // the decorations (one per placed photograph, by URL, made when missing)
    // connected, placed in that viewport's mapping, stale ones dropped.
    void showFrameIn(Zorpa::GPU::FastViewport* viewport,
                     std::map<QString, std::unique_ptr<Zorpa::GPU::Decoration>>& decorations, bool editing);
    void dropFrameFrom(Zorpa::GPU::FastViewport* viewport,
                       std::map<QString, std::unique_ptr<Zorpa::GPU::Decoration>>& decorations);
    Zorpa::GPU::FastViewport* navigatorViewport() const;
    void buildViews();
    void restoreViews();
    bool attachedToView() const;

    QListWidget* list_ = nullptr;
    QToolButton* unload_ = nullptr;
    int pressRow_ = -1;
    QTimer dragTimer_;
    QPoint pressPos_;
    Zorpa::DataView::ImageWindow* window_ = nullptr;
    // One decoration per placed photograph (by URL), drawn in the primary
    // viewport at layer 2 over the frame's source.
    std::map<QString, std::unique_ptr<Zorpa::GPU::Decoration>> decorations_;
    QList<QMetaObject::Connection> viewConnections_;
    // The same in the navigator's viewport (the window's navigator when it
    // has one), at the navigator's scale.
    std::map<QString, std::unique_ptr<Zorpa::GPU::Decoration>> navDecorations_;
    QPointer<Zorpa::GPU::FastViewport> navViewport_;
    std::unique_ptr<Zorpa::DataStorage::DataPyramid> framePyramid_;
    Zorpa::DataView::TransformTool transformTool_;
    QList<QMetaObject::Connection> toolConnections_;
};
