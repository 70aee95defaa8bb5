// Effect-panel pickers: see EffectPickers.h.
#include "gui/EffectPickers.h"

#include "core/RegularFile.h"
#include "gui/WarningDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

// ---------------------------------------------------------------- LightDir

LightDir::LightDir(QWidget* parent) : QFrame(parent) {}

// Half size of the cross: a twelfth of the half side R, but at least 3 so that it stays visible. A
// widget of 100 by 100 has R = 50 and gives qRound(4.17) = 4.
int LightDir::markerSize() const
{
    const int R = std::min(width(), height()) / 2;
    return std::max(3, qRound(R / 12.0));
}

// The marker and two more pixels are taken off the half side so that a cross on the rim still
// fits: 50 - (4 + 2) = 44 at 100 by 100. Tiny widgets give zero or less, which callers must allow
// for.
int LightDir::sphereRadius() const
{
    const int R = std::min(width(), height()) / 2;
    return R - (markerSize() + 2);
}

void LightDir::setValue(QPointF v)
{
    const double len2 = v.x() * v.x() + v.y() * v.y();
    // Beyond length 1 no depth would be left for the light, so the vector is shortened with its
    // direction kept: (3, 4) becomes (0.6, 0.8).
    if (len2 > 1) {
        const double len = std::sqrt(len2);
        v = QPointF(v.x() / len, v.y() / len);
    }
    if (v.x() == value_.x() && v.y() == value_.y())
        return;
    value_ = v;
    update();
    emit valueChanged(value_);
}

void LightDir::aimAt(QPointF pos)
{
    const double a = sphereRadius();
    const double dx = qRound(pos.x()) - (width() - 1) / 2.0;
    const double dy = qRound(pos.y()) - (height() - 1) / 2.0;
    // Inside the sphere the offset is divided by the radius, outside by its own length, which pins
    // the light to the rim. With radius 44, an offset of (22, 0) gives (0.5, 0) and (88, 0) gives
    // (1, 0).
    const double t = std::max(a, std::sqrt(dx * dx + dy * dy));
    if (!(t > 0))
        return; // a sphere of no size has no direction
    setValue(QPointF(dx / t, dy / t));
}

void LightDir::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        aimAt(e->localPos());
}

void LightDir::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        aimAt(e->localPos());
}

void LightDir::mouseReleaseEvent(QMouseEvent* e)
{
    // Dragging sends valueChanged for each new value; this signal marks the end of the drag and is
    // sent even when the value stayed the same.
    if (e->button() == Qt::LeftButton)
        emit finalizedValue(value_);
}

QImage LightDir::shadedSphere() const
{
    const int N = std::min(width(), height());
    const int R = N / 2, m = markerSize(), ia = sphereRadius();
    if (R <= 0 || m <= 0 || ia <= 0)
        return QImage();
    const float a = float(ia);
    QImage img(N, N, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const float lx = float(value_.x()), ly = float(value_.y());
    // The light is a unit vector, so its depth towards the viewer follows from x and y; the max
    // keeps a rounding error from making the root's argument negative. Value (0, 0) gives depth 1,
    // light from straight ahead.
    const float lz = std::sqrt(std::max(0.0f, 1 - lx * lx - ly * ly));
    for (int i = 0; i < N; ++i) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(i));
        const float dy = float(i) + 0.5f - float(N) / 2;
        for (int j = 0; j < N; ++j) {
            const float dx = float(j) + 0.5f - float(N) / 2;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= a + 0.5f)
                continue;
            // The rim fades over one pixel: c is 1 up to a - 0.5, 0.5 at distance a (alpha 128)
            // and 0 at a + 0.5.
            const float c = d > a - 0.5f ? a + 0.5f - d : 1.0f;
            const float nx = dx / a, ny = dy / a;
            const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
            // Diffuse shading with an ambient part of 0.2: a point facing the light gets 0.8 + 0.2
            // = 1 and grey 255, a point turned away stays at 0.2 and grey 51.
            const float I = std::max(0.2f, 0.8f * (lx * nx + ly * ny + lz * nz) + 0.2f);
            const int grey = std::clamp(qRound(255 * I), 0, 255);
            row[j] = qRgba(grey, grey, grey, int(std::lround(255 * c)));
        }
    }
    return img;
}

void LightDir::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    const QImage sphere = shadedSphere();
    if (sphere.isNull())
        return;
    QPainter p(this);
    p.setOpacity(isEnabled() ? 1.0 : 0.5);
    const int N = sphere.width();
    const int cx = (width() - 1) / 2, cy = (height() - 1) / 2;
    p.drawImage(QPoint(qRound(cx - N / 2.0), qRound(cy - N / 2.0)), sphere);
    const int m = markerSize();
    const double a = sphereRadius();
    QPen pen(QColor(50, 50, 50), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    p.setPen(pen);
    // Uses the same radius as aimAt(), so the cross appears where the user pressed, or on the rim
    // for a press outside the sphere.
    const int x = int(cx + a * value_.x()), y = int(cy + a * value_.y());
    p.drawLine(x - m, y, x + m, y);
    p.drawLine(x, y - m, x, y + m);
}

// ---------------------------------------------------------------- TexturePrew

namespace {
bool BuiltInTextureLoader(QWidget* parent, const QString& path, const QString& startPath, QString& chosen,
                          QImage& image)
{
    QString file = path;
    if (file.isEmpty()) {
        file = QFileDialog::getOpenFileName(parent, QString(), startPath, QString(), nullptr,
                                            QFileDialog::DontUseNativeDialog);
        if (file.isEmpty())
            return false;
    }
    // Only a regular file is read: a pipe would hold the window.
    QFile device;
    if (!Zorpa::OpenRegularFile(device, file))
        return false;
    QImageReader reader(&device, QFileInfo(file).suffix().toLower().toLatin1());
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Scaling is requested before reading, so the reader delivers the small image itself: 1024 by
    // 512 arrives as 256 by 128.
    if (size.isValid() && (size.width() > 256 || size.height() > 256))
        reader.setScaledSize(size.scaled(256, 256, Qt::KeepAspectRatio));
    QImage loaded = reader.read();
    if (loaded.isNull())
        return false;
    chosen = file;
    image = loaded;
    return true;
}

TextureFileLoader& Loader()
{
    static TextureFileLoader loader = BuiltInTextureLoader;
    return loader;
}
} // namespace

void SetTextureFileLoader(TextureFileLoader loader)
{
    // An empty function brings back the built-in loader, so Loader() can be called without a
    // check.
    Loader() = loader ? std::move(loader) : TextureFileLoader(BuiltInTextureLoader);
}

TexturePrew::TexturePrew(QWidget* parent) : QWidget(parent) {}

bool TexturePrew::LoadTexture(const QString& filePath)
{
    QString start = path_;
    // Only a url of exactly two parts with the scheme osfile replaces the last loaded path as the
    // dialog's start.
    const QStringList parts = url_.split(QStringLiteral("://"));
    if (parts.size() == 2 && parts[0] == QLatin1String("osfile"))
        start = parts[1];
    QString chosen;
    QImage image;
    // On failure the old texture, url and path all stay as they were.
    if (!Loader()(this, filePath, start, chosen, image) || image.isNull())
        return false;
    source = image;
    path_ = chosen;
    url_ = QStringLiteral("osfile://%1").arg(path_);
    source.setText(QStringLiteral("Url"), url_);
    remakeDisplay();
    update();
    emit imageChanged();
    return true;
}

void TexturePrew::setImage(const QImage& image, const QString& url)
{
    source = image;
    // A url passed in wins over the one stored in the image's text, which is then overwritten so
    // that both agree.
    url_ = source.text(QStringLiteral("Url"));
    if (!url.isEmpty())
        url_ = url;
    if (!source.isNull())
        source.setText(QStringLiteral("Url"), url_);
    remakeDisplay();
    update();
    emit imageChanged();
}

void TexturePrew::remakeDisplay()
{
    if (source.isNull()) {
        display = QImage();
        return;
    }
    const int W = width(), H = height(), w = source.width(), h = source.height();
    if (W < w || H < h) {
        // The smaller ratio makes both sides fit: 200 by 100 in a widget of 100 by 80 gives
        // min(0.5, 0.8) = 0.5 and so 100 by 50. The lower bound of 1 keeps very thin images from
        // vanishing.
        const float s = std::min(float(W) / float(w), float(H) / float(h));
        display = source.scaled(std::max(1, int(std::lround(w * s))), std::max(1, int(std::lround(h * s))),
                                Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else {
        display = source;
    }
}

void TexturePrew::mouseDoubleClickEvent(QMouseEvent*) { LoadTexture(QString()); }

void TexturePrew::mousePressEvent(QMouseEvent* e)
{
    const bool clear =
        (e->buttons() & Qt::RightButton) || (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier));
    if (!clear) {
        QWidget::mousePressEvent(e);
        return;
    }
    if (source.isNull())
        return;
    const int answer = WarningDlg::askYesNo(
        this, QCoreApplication::translate("Velmoria", "Texture will be clean, you certain?"), tr("Warning"));
    if (answer != int(QDialogButtonBox::Yes))
        return;
    // path_ is kept, so the next file dialog still starts at the last loaded file.
    url_.clear();
    source = QImage();
    display = QImage();
    update();
    emit imageChanged();
}

void TexturePrew::paintEvent(QPaintEvent*)
{
    if (display.isNull())
        return;
    QPainter p(this);
    if (!isEnabled())
        p.setOpacity(0.4);
    p.drawImage(QPoint((width() - display.width()) / 2, (height() - display.height()) / 2), display);
}

// ---------------------------------------------------------------- IconComboBox

void IconComboBox::showPopup()
{
    // The toolkit's placement follows the style's popup hint, the screen
    // bounds and the current item; the opening is never animated here.
    const bool animated = QApplication::isEffectEnabled(Qt::UI_AnimateCombo);
    // The effect flag belongs to the whole application, so the old setting is put back once the
    // popup is open.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    if (count() > 0) {
        QComboBox::showPopup();
    } else {
        // The toolkit keeps an empty list closed; this combo opens it below
        // itself (or above when there is no room), as wide as itself.
        QWidget* container = view()->window();
        const QRect screen = this->screen() ? this->screen()->geometry() : QRect();
        const int h = std::max(container->minimumSizeHint().height(), 2 * view()->frameWidth() + 4);
        QPoint at = mapToGlobal(QPoint(0, height()));
        // With a screen bottom of 1079, a list 20 high at 1070 would end at 1090, so it opens
        // above the combo instead.
        if (screen.isValid() && at.y() + h > screen.bottom())
            at = mapToGlobal(QPoint(0, -h));
        container->setGeometry(QRect(at, QSize(width(), h)));
        container->raise();
        container->show();
        view()->setFocus();
    }
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, animated);
}

} // namespace Zorpa::GUI
