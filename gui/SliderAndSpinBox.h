// One row of a colour editor: a one-letter label, a colour-component slider
// whose groove shows the component's gradient, and an integer spin box. The
// slider keeps Qt's default 0..99 for its whole life; only the spin box
// carries the real range, and the two convert through
// f = (count - 1) / (slider maximum - slider minimum).
#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

class QLabel;
class ZorpaSpinBox;

namespace Zorpa::GUI {

class ColorSliderNew;

class SliderAndSpinBox : public QWidget
{
    Q_OBJECT
public:
    explicit SliderAndSpinBox(QWidget* parent = nullptr);
    ~SliderAndSpinBox() override;

    void setRange(int min, int max);
    void setText(const QString& text);
    // The spin box takes v; the slider follows silently.
    void setValue(int v);
    int value() const;
    // The slider's gradient from a (minimum end) to b, in the display profile.
    void setGradient(const QColor& a, const QColor& b);
    // The slider's gradient stops, used as given.
    void setColors(const std::vector<QColor>& colors);

    // Slider position of a value and value of a slider position.
    int positionOf(int v) const;
    int valueOf(int position) const;

    ColorSliderNew* slider() const { return slider_; }
    ZorpaSpinBox* spinBox() const { return spinBox_; }
    QLabel* label() const { return label_; }

signals:
    void valueChanged(int value);

public slots:
    void OnSliderChanged(int position);
    void OnSpinBoxChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double factor() const;
    void placeSliderSilently();

    int minimum = 0;
    int count = 100;
    QLabel* label_ = nullptr;
    ColorSliderNew* slider_ = nullptr;
    ZorpaSpinBox* spinBox_ = nullptr;
};

} // namespace Zorpa::GUI
