/*
 * Lets the effects framework read and write point parameters through two editor widgets, by
 * registering an adapter for each. The static casts in the callbacks rely on the adapter's own
 * type test having accepted the widget.
 */
#include "editor/ParamAdapters.h"

#include "effects/framework/FilterWidgets.h"
#include "gui/ZorpaDualParam.h"
#include "gui/ZorpaShiftAngle.h"

#include <QPointF>

void RegisterEditorParamAdapters()
{
    // The initialiser of a local static runs once, so repeated calls register nothing twice.
    static const bool done = [] {
        using Zorpa::GUI::ZorpaShiftParam;
        RegisterParamWidgetAdapter(
            {ParamKind::Point, [](QWidget* w) { return qobject_cast<ZorpaDualParam*>(w) != nullptr; },
             [](QWidget* w) {
                 const auto v = static_cast<ZorpaDualParam*>(w)->realValues();
                 return QVariant(QPointF(v.first, v.second));
             },
             [](QWidget* w, const QVariant& v) {
                 const QPointF p = v.toPointF();
                 static_cast<ZorpaDualParam*>(w)->setRealValues(p.x(), p.y());
             },
             [](QWidget* w, const FilterParam& p) {
                 static_cast<ZorpaDualParam*>(w)->setRange(p.intMin, p.intMax, double(p.realMin), double(p.realMax));
             }});
        // This adapter passes no range callback, so a parameter's limits are not carried into the
        // shift widget.
        RegisterParamWidgetAdapter(
            {ParamKind::Point, [](QWidget* w) { return qobject_cast<ZorpaShiftParam*>(w) != nullptr; },
             [](QWidget* w) { return QVariant(static_cast<ZorpaShiftParam*>(w)->values()); },
             [](QWidget* w, const QVariant& v) { static_cast<ZorpaShiftParam*>(w)->setValue(v.toPointF()); }, nullptr});
        return true;
    }();
    (void)done;
}
