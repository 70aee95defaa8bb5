// The editing surface of the colour dialog: the hue/saturation field, the
// value strip, colour labels (current and history colours) and custom-colour
// cells. They hold hue, saturation and value or a colour value, paint it in
// the display profile of their screen, and report user input by signals;
// labels and cells drag their colour out, cells take dropped colours.
#pragma once

#include "gui/ColorExchangeMetaType.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace Zorpa::GUI {

class ColorPicker : public QFrame
{
    Q_OBJECT
public:
    explicit ColorPicker(QWidget* parent = nullptr);
    ~ColorPicker() override;
    QSize sizeHint() const override;
    int hue() const { return hue_; }
    int saturation() const { return sat_; }
    // The field picture for a contents size, before the display conversion.
    static QImage FieldPicture(int w, int h);
    // The same converted to the display profile of the widget's screen.
    static QImage DisplayFieldPicture(int w, int h, const QWidget* screenOf);

signals:
    void newCol(int h, int s);

public slots:
    void setColor(int h, int s);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Pick(const QPoint& pos);
    QPixmap picture_;
    int hue_ = 150;
    int sat_ = 255;
};

class ColorLuminancePicker : public QWidget
{
    Q_OBJECT
public:
    explicit ColorLuminancePicker(QWidget* parent = nullptr);
    ~ColorLuminancePicker() override;
    void setValue(int v);
    int value() const { return val_; }
    int valueOfRow(int y) const;
    int rowOfValue(int v) const;
    void dropStrip() { strip_.reset(); }

signals:
    void newHsv(int h, int s, int v);

public slots:
    void setColor(int h, int s, int v);
    void setColor(int h, int s);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QPixmap> strip_;
    int hue_ = 100, sat_ = 100, val_ = 100;
};

class ColorLabel : public QFrame
{
    Q_OBJECT
public:
    explicit ColorLabel(QWidget* parent = nullptr);
    ~ColorLabel() override;
    DataStorage::ColorExchange color;

signals:
    void takeMyColor(Zorpa::DataStorage::ColorExchange color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool armed_ = false;
    QPoint press_;
};

class ColorCell : public QFrame
{
    Q_OBJECT
public:
    explicit ColorCell(QWidget* parent = nullptr);
    ~ColorCell() override;
    DataStorage::ColorExchange color;

signals:
    void colorSelected(Zorpa::DataStorage::ColorExchange color);
    void activeCell();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool pressed_ = false;
    QPoint press_;
};

// Starts a drag carrying the colour, with its 16 x 16 picture.
void StartColorDrag(QWidget* source, const DataStorage::ColorExchange& color);

} // namespace Zorpa::GUI
