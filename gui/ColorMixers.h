// Four mouse-edited colour operation widgets: ColorShifter (a hue range and
// the shift applied inside it), GrayMixer (six sector weights on a hexagon),
// HueSaturationWidget (a hue and a saturation on a colour wheel) and
// MatrixMixer (three channel weights on a triangle plus an offset). Each
// emits changed() when an edit is finished and moves its values to and from
// text with valueText and setValueText. Value texts come from stored effect
// parameters: parts that are missing or not finite numbers leave the widget's
// value for that part as it was.
#pragma once

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include <array>
#include <utility>

namespace Zorpa::GUI {

// The colour of a hue (turns), saturation and lightness, each channel
// rounded to 0..255; saturation <= 0 gives the grey of the lightness.
QColor HslColor(double hue, double saturation, double lightness);

class ColorShifter : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit ColorShifter(QWidget* parent = nullptr);

    static bool bordersInOrder(float lb, float lm, float rm, float rb);
    QString valueText() const;
    void setValueText(const QString& text);
    QString text() const { return text_; }
    void setText(const QString& text);
    QSize sizeHint() const override;

    bool allColors() const { return allColors_; }
    float leftBorder() const { return lb_; }
    float leftMiddle() const { return lm_; }
    float rightMiddle() const { return rm_; }
    float rightBorder() const { return rb_; }
    float hueDelta() const { return hueDelta_; }
    QRect band() const { return band_; }
    QRect header() const { return header_; }
    QRect referenceBar() const { return referenceBar_; }
    // The pixel of a hue on the band and the hue of a pixel.
    int X(float hue) const;
    float hueAt(int x) const;
    // The colour of result-bar column i of w columns.
    QColor resultColor(int i, int w) const;

signals:
    void changed();
    void textChanged(QString text);

public slots:
    void setAllColors(bool on);
    void setLeftBorder(float v);
    void setRightBorder(float v);
    void setLeftMiddle(float v);
    void setRightMiddle(float v);
    void setHueDelta(float v);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Layout();
    bool SetRange(float lb, float lm, float rm, float rb);

    bool allColors_ = false;
    float lb_ = 0.35f, rb_ = 0.65f, lm_ = 0.45f, rm_ = 0.55f;
    float hueDelta_ = 0.0f;
    QString text_;
    int dragMode_ = 0;
    float lastHue_ = 0.0f;
    bool moved_ = false;
    QRect header_, shiftedBar_, referenceBar_, resultBar_, band_;
};

class GrayMixer : public QWidget
{
    Q_OBJECT
public:
    explicit GrayMixer(QWidget* parent = nullptr);

    std::array<float, 6> values() const { return w_; }
    void setValues(const std::array<float, 6>& values);
    QString valueText() const;
    void setValueText(const QString& text);
    QSize sizeHint() const override;
    // The sector and value under a widget position.
    std::pair<int, float> sectorAt(const QPoint& pos) const;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::array<float, 6> w_{{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}};
    int activeSector_ = -1;
    bool pressed_ = false;
    bool pendingChange_ = false;
};

class HueSaturationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HueSaturationWidget(QWidget* parent = nullptr);

    std::pair<float, float> values() const { return {hue_, saturation_}; }
    void setValues(float hue, float saturation);
    QString valueText() const;
    void setValueText(const QString& text);
    // The wheel picture of diameter n.
    static QImage Wheel(int n);

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Pick(const QPoint& pos);

    float hue_ = 0.0f, saturation_ = 0.0f;
    bool pressed_ = false;
    bool pendingChange_ = false;
    QImage wheel_;
};

class MatrixMixer : public QLabel
{
    Q_OBJECT
public:
    explicit MatrixMixer(QWidget* parent = nullptr);

    QString valueText() const;
    void setValueText(const QString& text);
    QSize sizeHint() const override;
    float a() const { return a_; }
    float b() const { return b_; }
    float c() const { return c_; }
    float offset() const { return offset_; }
    float total() const { return total_; }
    // The layout's points (after Layout()).
    void Layout();
    QPoint apex() const { return apex_; }
    QPoint baseLeft() const { return baseLeft_; }
    QPoint baseRight() const { return baseRight_; }
    QPoint mixPoint() const { return point_; }
    QPointF centroid() const { return QPointF(x0_, cy_); }
    // The scale drag's step: a, b and c scaled to the new total (clamped to
    // 0.05..2); all three at zero take equal shares of it.
    void ScaleWeights(float total);

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    float a_ = 0.5f, b_ = 0.5f, c_ = 0.5f, offset_ = 0.0f, total_ = 1.0f;
    int dragMode_ = 0;
    QRect r_;
    QPoint apex_, baseLeft_, baseRight_, point_;
    QPoint refApex_, refLeft_, refRight_;
    int x0_ = 0, t_ = 0, h_ = 0, cy_ = 0;
    float side_ = 0.0f;
};

} // namespace Zorpa::GUI
