// The picture area of the editor window: shows the source or the result
// fitted into the view (a reduced pyramid level converted once per change),
// the painted mask over it in its colour and opacity, and turns left-button
// strokes into pen signals in image coordinates while the pen is active.
// It lives inside the form's image window and fills it.
#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace Zorpa::DataStorage {
class DataPyramid;
}
class MaskModel;
class QProgressBar;
class QToolButton;

class EditorView : public QWidget
{
    Q_OBJECT
public:
    explicit EditorView(QWidget* parent = nullptr);
    ~EditorView() override;

    // The pyramid shown (not owned); null shows nothing.
    void SetPicture(const Zorpa::DataStorage::DataPyramid* pyramid);
    void SetMask(MaskModel* mask, const Zorpa::DataStorage::DataPyramid* maskPyramid);
    void SetMaskVisible(bool on);
    void SetMaskOpacity(double opacity);
    void SetPenActive(bool on);
    void SetPenDiameter(double d);
    // Marks the shown pictures as changed.
    void PictureChanged();
    void MaskChanged();
    // The rectangle the picture fills (widget coordinates).
    QRectF PictureRect() const;
    QPointF ToImage(const QPointF& widgetPoint) const;

    // The progress strip at the bottom with its cancel button.
    void ShowProgress(bool on);
    void SetProgressValue(int v);

    // What was last painted (for screenshots and checks).
    QImage RenderPicture() const;

signals:
    void key_pressed(bool pressed, QPointF point);
    void mouse_moved(QPointF from, QPointF to);
    void cancelClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void RebuildPicture();
    void RebuildMask();

    const Zorpa::DataStorage::DataPyramid* picture_ = nullptr;
    const Zorpa::DataStorage::DataPyramid* maskPyramid_ = nullptr;
    MaskModel* mask_ = nullptr;
    QImage shown_;
    QImage maskImage_;
    bool pictureDirty_ = true;
    bool maskDirty_ = true;
    bool maskVisible_ = false;
    double maskOpacity_ = 0.5;
    bool penActive_ = false;
    double penDiameter_ = 20;
    bool pressed_ = false;
    QPointF last_;
    QPointF hover_{-1, -1};
    QProgressBar* progress_ = nullptr;
    QToolButton* cancel_ = nullptr;
    QWidget* strip_ = nullptr;
};
