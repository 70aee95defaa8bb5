// A spectrum field for picking a colour with the mouse: hue from left to
// right, value from full (top) to black (bottom), full saturation. Hovering
// reports the colour under the cursor, pressing or dragging with the left
// button selects it, releasing finishes the choice. The picture is shown in
// the display profile of the widget's screen; the colours reported are the
// unconverted sRGB colours of the spectrum.
#pragma once

#include "gui/ColorExchangeMetaType.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QWidget>

namespace Zorpa::GUI {

class ColorPalette : public QWidget
{
    Q_OBJECT
public:
    explicit ColorPalette(QWidget* parent = nullptr);

    // The spectrum colour of a picture point (x, y from the picture's top
    // left; the picture is W x H); false outside it.
    static bool SpectrumColorAt(int x, int y, int w, int h, float valueMargin, QColor& color);
    // Fills colour and grey pictures of w x h with the spectrum converted to
    // the display profile (none: the working profile).
    static void BuildPictures(QImage& colour, QImage& grey, int w, int h, float valueMargin, const QWidget* screenOf);

    bool colorAt(const QPoint& widgetPos, DataStorage::ColorExchange& color) const;
    const QImage& colourPicture() const { return colour_; }
    const QImage& greyPicture() const { return grey_; }
    int cellSize() const { return cellSize_; }
    DataStorage::ColorExchange currentColor() const { return current_; }

    static constexpr int kInset = 2;

signals:
    void colorSelected(Zorpa::DataStorage::ColorExchange color);
    void colorHoverEnter(Zorpa::DataStorage::ColorExchange color);
    void colorHoverLeave();
    void colorFinished(Zorpa::DataStorage::ColorExchange color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void UpdateLayout();

    QCursor eyedropper_;
    QImage colour_, grey_;
    QRect pictureRect_;
    QColor frameColor_{131, 130, 129};
    int cellSize_ = 11;
    float valueMargin_ = 0.0f;
    DataStorage::ColorExchange current_;
};

} // namespace Zorpa::GUI
