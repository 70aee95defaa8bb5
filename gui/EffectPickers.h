// Pickers of the effect pages: LightDir (a shaded sphere on which the user
// aims the light; the value is the light direction projected onto the
// screen), TexturePrew (a texture preview: double click loads a file, right
// click clears it after a question) and IconComboBox.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QPointF>

#include <functional>

namespace Zorpa::GUI {

class LightDir : public QFrame
{
    Q_OBJECT
public:
    explicit LightDir(QWidget* parent = nullptr);
    QPointF value() const { return value_; }
    // Sphere radius and marker half size for the current size.
    int sphereRadius() const;
    int markerSize() const;
    // The shaded sphere image of side N (transparent outside).
    QImage shadedSphere() const;

signals:
    void valueChanged(QPointF val);
    void finalizedValue(QPointF val);

public slots:
    void setValue(QPointF val);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void aimAt(QPointF pos);
    QPointF value_;
};

// How TexturePrew reads a texture file: shows a file dialog when path is
// empty (start folder given), loads a preview of at most 256 pixels, and
// returns the file read; false when nothing was chosen or read. The file
// format layer installs its registry's loader; the built-in one uses Qt's
// dialog and image readers.
using TextureFileLoader =
    std::function<bool(QWidget* parent, const QString& path, const QString& startPath, QString& chosen, QImage& image)>;
void SetTextureFileLoader(TextureFileLoader loader);

class TexturePrew : public QWidget
{
    Q_OBJECT
public:
    explicit TexturePrew(QWidget* parent = nullptr);

    bool LoadTexture(const QString& path);
    void setImage(const QImage& image, const QString& url);

    const QImage& sourceImage() const { return source; }
    const QImage& displayImage() const { return display; }
    QString url() const { return url_; }

signals:
    void mouseDblClickEvent();
    void imageChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void remakeDisplay();
    QImage display;
    QImage source;
    QString url_;
    QString path_;
};

// A combo box whose list opens without animation, also when it is empty.
class IconComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit IconComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    void showPopup() override;
    void hidePopup() override { QComboBox::hidePopup(); }
};

} // namespace Zorpa::GUI
