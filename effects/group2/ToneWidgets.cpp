/*
 * Registers one text adapter for each of four mixer widget classes, all built from the same
 * template, which reaches the widget's value through valueText and setValueText.
 */
#include "effects/group2/ToneWidgets.h"

#include "effects/framework/FilterWidgets.h"
#include "gui/ColorMixers.h"

#include <mutex>

namespace Zorpa::Effects {

namespace {

template <class Widget>
ParamWidgetAdapter TextAdapter()
{
    ParamWidgetAdapter a;
    a.kind = ParamKind::Text;
    a.accepts = [](QWidget* w) { return qobject_cast<Widget*>(w) != nullptr; };
    // The unchecked casts here and in write are valid just for widgets that accepts has matched.
    a.read = [](QWidget* w) { return QVariant(static_cast<Widget*>(w)->valueText()); };
    a.write = [](QWidget* w, const QVariant& v) { static_cast<Widget*>(w)->setValueText(v.toString()); };
    return a;
}

} // namespace

void RegisterToneWidgetAdapters()
{
    // Concurrent first callers wait here until the registration is complete.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterParamWidgetAdapter(TextAdapter<Zorpa::GUI::GrayMixer>());
        RegisterParamWidgetAdapter(TextAdapter<Zorpa::GUI::HueSaturationWidget>());
        RegisterParamWidgetAdapter(TextAdapter<Zorpa::GUI::ColorShifter>());
        RegisterParamWidgetAdapter(TextAdapter<Zorpa::GUI::MatrixMixer>());
    });
}

} // namespace Zorpa::Effects
