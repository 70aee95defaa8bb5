// The eyedropper with which panels pick colours or points from the image
// (levels, curves, exposure, the LUT editor). It reads a square of pixels
// around the pointer from a source its owner sets and reports the colour in
// the source's own model and profile together with the image point; in
// point mode Shift and Alt make add and subtract picks; with tracking on it
// also reports the colour under the pointer on every move.
#pragma once

#include "dataview/AbstractTool.h"
#include "datastorage/ColorExchange.h"
#include "datastorage/PixelPlane.h"

#include <QCursor>
#include <QObject>
#include <QPoint>

namespace Zorpa::DataStorage {
class DataPyramid;
class DataPyramidLevel;
} // namespace Zorpa::DataStorage

namespace Zorpa::DataView {

class EyeDropperTool : public QObject, public AbstractTool
{
    Q_OBJECT
public:
    explicit EyeDropperTool(QObject* parent = nullptr);
    ~EyeDropperTool() override;

    // Sources, the first set one used: a pixel plane (an empty one counts as
    // none; setting one clears the others), a pyramid (read at level 0) or
    // one pyramid level (read at its own resolution).
    void SetSourcePlane(const DataStorage::PixelPlane& plane);
    void SetSourcePyramid(DataStorage::DataPyramid* pyramid);
    void SetSourceLevel(const DataStorage::DataPyramidLevel* level, int levelNumber);
    bool HasSource() const;

    void SetSampleSize(int n) { sampleSize_ = n < 1 ? 1 : n; }
    int SampleSize() const { return sampleSize_; }
    void SetPointMode(bool on) { pointMode_ = on; }
    bool IsPointMode() const { return pointMode_; }
    void SetDefaultPointType(int type) { defaultType_ = type; }
    int PointType() const { return pointType_; }
    void SetTracking(bool on) { tracking_ = on; }
    bool IsTracking() const { return tracking_; }
    QString CursorName() const { return cursorName_; }

    // The colour of the n x n square around image point p (base image
    // coordinates); false without a source, outside the image, or on a
    // transparent spot (mean alpha below 10/255).
    bool Sample(const QPoint& p, int n, DataStorage::ColorExchange& out);

    // --- tool interface
    void Attach(ImageWindow* window) override;
    void Detach() override;
    void UpdateCursor(CursorState state) override;
    void OnEnter(const IPoint& pos) override;
    void OnLeave(const IPoint& pos) override;
    void OnMousePress(ToolEvent& e) override;
    void OnMouseRelease(ToolEvent& e) override;
    void OnMouseMove(ToolEvent& e) override;
    void OnKeyPress(ToolEvent& e) override;
    void OnKeyRelease(ToolEvent& e) override;

signals:
    void colorSelected(const Zorpa::DataStorage::ColorExchange& color, const QPoint& point);
    void pointSelected(const QPoint& point, int mode);
    void colorRequested();
    void mousePress(const Zorpa::DataStorage::ColorExchange& color, const QPoint& point);
    void mouseRelease();
    void pointTypeChanged(int type);
    void disconnected();
    void currentColor(const Zorpa::DataStorage::ColorExchange& color, const QPoint& point, bool mousePressed);

private:
    bool imageShown() const;
    QPoint imagePixel(const IPoint& pos) const;
    void typeFromModifiers(Qt::KeyboardModifiers modifiers);
    void key(const ToolEvent& e);

    QCursor plain_, add_, sub_;
    DataStorage::PixelPlane plane_;
    DataStorage::DataPyramid* pyramid_ = nullptr;
    const DataStorage::DataPyramidLevel* level_ = nullptr;
    int levelNumber_ = 0;
    bool pressed_ = false;
    int sampleSize_ = 3;
    bool pointMode_ = false;
    int pointType_ = 0;
    int defaultType_ = 0;
    bool tracking_ = false;
    QString cursorName_;
};

} // namespace Zorpa::DataView
