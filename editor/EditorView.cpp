#include "editor/EditorView.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RefCounted.h"
#include "editor/mask/MaskModel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>

#include <vector>

using Zorpa::DataStorage::DataPyramid;
using Zorpa::DataStorage::PixelPlane;

EditorView::EditorView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("editorPicture"));
    setMouseTracking(true);
    setAutoFillBackground(false);
    setMinimumSize(64, 64);
    strip_ = new QWidget(this);
    auto* lay = new QHBoxLayout(strip_);
    lay->setContentsMargins(6, 2, 6, 2);
    progress_ = new QProgressBar(strip_);
    progress_->setRange(0, 100);
    progress_->setObjectName(QStringLiteral("runProgress"));
    cancel_ = new QToolButton(strip_);
    cancel_->setText(tr("Cancel"));
    cancel_->setObjectName(QStringLiteral("runCancel"));
    lay->addWidget(progress_, 1);
    lay->addWidget(cancel_);
    strip_->hide();
    connect(cancel_, &QToolButton::clicked, this, &EditorView::cancelClicked);
}

EditorView::~EditorView() = default;

void EditorView::SetPicture(const DataPyramid* pyramid)
{
    picture_ = pyramid;
    PictureChanged();
}

void EditorView::SetMask(MaskModel* mask, const DataPyramid* maskPyramid)
{
    mask_ = mask;
    maskPyramid_ = maskPyramid;
    MaskChanged();
}

void EditorView::SetMaskVisible(bool on)
{
    maskVisible_ = on;
    update();
}

void EditorView::SetMaskOpacity(double opacity)
{
    maskOpacity_ = opacity;
    update();
}

void EditorView::SetPenActive(bool on)
{
    penActive_ = on;
    setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    update();
}

void EditorView::SetPenDiameter(double d)
{
    penDiameter_ = d;
    update();
}

void EditorView::PictureChanged()
{
    pictureDirty_ = true;
    update();
}

void EditorView::MaskChanged()
{
    maskDirty_ = true;
    update();
}

void EditorView::ShowProgress(bool on)
{
    strip_->setVisible(on);
    if (on) {
        progress_->setValue(0);
        strip_->raise();
    }
}

void EditorView::SetProgressValue(int v)
{
    progress_->setValue(v);
}

void EditorView::resizeEvent(QResizeEvent*)
{
    const int h = strip_->sizeHint().height();
    strip_->setGeometry(0, height() - h, width(), h);
    pictureDirty_ = true;
    maskDirty_ = true;
}

QRectF EditorView::PictureRect() const
{
    if (!picture_ || picture_->NumLevels() == 0)
        return QRectF();
    const QSize s = picture_->Size();
    if (s.isEmpty())
        return QRectF();
    const double scale = std::min(1.0 * width() / s.width(), 1.0 * height() / s.height());
    const double w = s.width() * scale, h = s.height() * scale;
    return QRectF((width() - w) / 2, (height() - h) / 2, w, h);
}

QPointF EditorView::ToImage(const QPointF& p) const
{
    const QRectF r = PictureRect();
    if (r.isEmpty() || !picture_)
        return QPointF();
    const QSize s = picture_->Size();
    return QPointF((p.x() - r.left()) * s.width() / r.width(), (p.y() - r.top()) * s.height() / r.height());
}

void EditorView::RebuildPicture()
{
    pictureDirty_ = false;
    shown_ = QImage();
    if (!picture_ || picture_->NumLevels() == 0)
        return;
    const QRectF target = PictureRect();
    // The smallest level that still covers the view at full detail.
    int level = 0;
    for (int i = picture_->NumLevels() - 1; i > 0; --i) {
        const QSize s = picture_->GetLevel(i).Size();
        if (s.width() >= target.width() * devicePixelRatioF() && s.height() >= target.height() * devicePixelRatioF()) {
            level = i;
            break;
        }
    }
    const PixelPlane plane(picture_->GetLevel(level));
    QImage img;
    Zorpa::DataStorage::PlaneToQImage(img, Zorpa::CMM::cProfile::ptr_t(), plane, true);
    if (img.isNull())
        return;
    shown_ = img.scaled((target.size() * devicePixelRatioF()).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void EditorView::RebuildMask()
{
    maskDirty_ = false;
    maskImage_ = QImage();
    if (!maskPyramid_ || maskPyramid_->NumLevels() == 0 || !picture_)
        return;
    const QSize s = maskPyramid_->Size();
    if (s.isEmpty())
        return;
    const QRectF target = PictureRect();
    const int w = std::max(1, std::min(s.width(), int(target.width())));
    const int h = std::max(1, std::min(s.height(), int(target.height())));
    uint32_t colour = 0xFFFF0000u;
    if (maskPyramid_->Palette() && maskPyramid_->Palette()->Size() > 1)
        colour = maskPyramid_->Palette()->At(1) | 0xFF000000u;
    maskImage_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    maskImage_.fill(Qt::transparent);
    std::vector<uint8_t> row(size_t(s.width()));
    const Zorpa::DataStorage::PixelFormat fmt(1u << 12, -1);
    for (int y = 0; y < h; ++y) {
        const int sy = std::min(s.height() - 1, int((y + 0.5) * s.height() / h));
        maskPyramid_->GetData(DataPyramid::Rect(0, sy, s.width(), sy + 1), row.data(), s.width(), fmt);
        auto* out = reinterpret_cast<uint32_t*>(maskImage_.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int sx = std::min(s.width() - 1, int((x + 0.5) * s.width() / w));
            if (row[size_t(sx)])
                out[x] = colour;
        }
    }
}

QImage EditorView::RenderPicture() const
{
    QImage out(size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(palette().color(QPalette::Window));
    QPainter p(&out);
    const_cast<EditorView*>(this)->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

void EditorView::paintEvent(QPaintEvent*)
{
    if (pictureDirty_)
        RebuildPicture();
    if (maskDirty_)
        RebuildMask();
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    const QRectF r = PictureRect();
    if (!shown_.isNull())
        p.drawImage(r, shown_);
    if (maskVisible_ && !maskImage_.isNull()) {
        p.setOpacity(maskOpacity_);
        p.drawImage(r, maskImage_);
        p.setOpacity(1.0);
    }
    if (penActive_ && hover_.x() >= 0 && picture_ && !r.isEmpty()) {
        const double scale = r.width() / picture_->Size().width();
        const double d = penDiameter_ * scale;
        if (d >= 4) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::white, 1));
            p.drawEllipse(hover_, d / 2, d / 2);
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawEllipse(hover_, d / 2, d / 2);
        }
    }
}

void EditorView::mousePressEvent(QMouseEvent* e)
{
    if (!penActive_ || e->button() != Qt::LeftButton || PictureRect().isEmpty())
        return QWidget::mousePressEvent(e);
    pressed_ = true;
    last_ = ToImage(e->localPos());
    emit key_pressed(true, last_);
}

void EditorView::mouseMoveEvent(QMouseEvent* e)
{
    hover_ = e->localPos();
    if (penActive_)
        update();
    if (!pressed_)
        return;
    const QPointF p = ToImage(e->localPos());
    if (p != last_) {
        emit mouse_moved(last_, p);
        last_ = p;
    }
}

void EditorView::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressed_ || e->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(e);
    pressed_ = false;
    const QPointF p = ToImage(e->localPos());
    if (p != last_)
        emit mouse_moved(last_, p);
    emit key_pressed(false, p);
}

void EditorView::leaveEvent(QEvent*)
{
    hover_ = QPointF(-1, -1);
    update();
}
