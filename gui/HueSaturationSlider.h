// The hue-range strip of the Hue/Saturation panel: four handles on the hue
// circle (fractions of the strip's width, wrapping at both ends) that mark
// the start of the fall-off, the full-strength range and the end of the
// fall-off of one colour range. The two fall-off zones and the full range
// are drawn in two greys; an inactive strip draws nothing.
//
// The panel sets the four values with SetValues (no signal) and reads them
// back after valueChanged. Dragging the handles and zones with the mouse
// comes with the strip's editing support; until then the strip shows and
// reports values only.
#pragma once

#include <QWidget>

#include <array>

namespace Zorpa::GUI {

class HueSaturationSlider : public QWidget
{
    Q_OBJECT
public:
    explicit HueSaturationSlider(QWidget* parent = nullptr);
    ~HueSaturationSlider() override;

    // Takes the four values when any differs (exact comparison) and
    // repaints; no signal.
    void SetValues(float a, float b, float c, float d);
    std::array<float, 4> Values() const { return m_handles; }
    // Shows (true) or hides the handles and zones; hidden ones take no mouse
    // input.
    void SetActive(bool active);
    bool IsActive() const { return m_active; }

signals:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<float, 4> m_handles{{0.2f, 0.3f, 0.5f, 0.7f}};
    bool m_active = true;
};

} // namespace Zorpa::GUI
