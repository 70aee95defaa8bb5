// What the parameter rows share: see ParamRow.h.
#include "gui/ParamRow.h"

#include "gui/GeneralSlider.h"
#include "gui/ZorpaSpinBox.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Zorpa::GUI {

template <class Spin>
void tParamForm<Spin>::setupUi(QWidget* row)
{
    // The double row: its own form name, a caption no wider than its text,
    // a spin box stepping by 0.01 until the row sets its decimals, and a
    // slider that takes the keyboard focus. The integer row's slider takes
    // none: its keyboard goes to the spin box.
    constexpr bool kDouble = std::is_same_v<Spin, ZorpaSpinBoxDbl>;
    if (row->objectName().isEmpty())
        row->setObjectName(kDouble ? QStringLiteral("ParamDblClass") : QStringLiteral("ParamClass"));
    row->resize(250, 48);
    verticalLayout = new QVBoxLayout(row);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(4);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(2, -1, -1, -1);
    label = new QLabel(QStringLiteral("TextLabel"), row);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(kDouble ? QSizePolicy::Maximum : QSizePolicy::Minimum, QSizePolicy::Preferred);
    labelSuffix = new QLabel(QStringLiteral(", %"), row);
    labelSuffix->setObjectName(QStringLiteral("labelSuffix"));
    labelSuffix->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    spinBox = new Spin(row);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    if constexpr (kDouble)
        spinBox->setSingleStep(0.01);
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(labelSuffix);
    horizontalLayout->addWidget(spinBox);
    verticalLayout->addLayout(horizontalLayout);
    slider = new GeneralSlider(row);
    slider->setObjectName(QStringLiteral("slider"));
    slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click gives the slider the keys (arrows, pages, Home and End); Tab
    // goes to the box beside the caption alone.
    if constexpr (!kDouble)
        slider->setFocusPolicy(Qt::ClickFocus);
    slider->setOrientation(Qt::Horizontal);
    verticalLayout->addWidget(slider);
}

template <class Spin>
void FocusSpinBoxFromSlider(QWidget* row, GeneralSlider* slider, Spin* spinBox)
{
    // A key step of the slider is no touch: the slider keeps the keys, so
    // that the next arrow steps it again.
    if (!row->isVisible() || spinBox->hasFocus() || slider->isKeyStep() ||
        !slider->rect().contains(slider->mapFromGlobal(QCursor::pos())))
        return;
    spinBox->setFocus(Qt::OtherFocusReason);
    if (auto* inner = spinBox->spinBox())
        inner->selectAll();
}

template class tParamForm<ZorpaSpinBox>;
template class tParamForm<ZorpaSpinBoxDbl>;
template void FocusSpinBoxFromSlider(QWidget*, GeneralSlider*, ZorpaSpinBox*);
template void FocusSpinBoxFromSlider(QWidget*, GeneralSlider*, ZorpaSpinBoxDbl*);

double ScaleCurve(double t, double g) { return std::max(g * t, std::pow(std::max(t, 0.0), 1.0 / g)); }

double ScaleCurveInverse(double f, double g) { return std::min(f / g, std::pow(f, g)); }

double ScaleCurveExponent(double m)
{
    m = std::min(m, 0.5);
    return m > 0 ? std::min(2 * m, std::log(0.5) / std::log(m)) : 1.0;
}

void DragHold::restart(QObject* owner)
{
    ticks_ = 0;
    if (!id_)
        id_ = owner->startTimer(kTickMs, Qt::CoarseTimer);
}

void DragHold::stop(QObject* owner)
{
    if (id_) {
        owner->killTimer(id_);
        id_ = 0;
    }
}

} // namespace Zorpa::GUI
