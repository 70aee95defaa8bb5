// How parameter records reach the widgets of an effect page.
//
// A record finds its widget among the descendants of a page by object name
// (the record's key) and by what the widget can do for the record's kind, not
// by its class, so any widget class that carries the name binds:
//
// | kind             | the widget                                                      |
// |------------------|-----------------------------------------------------------------|
// | integer, real    | an int property "value" (range: a slot or invokable              |
// |                  | setRange(int,int,double,double), else "minimum"/"maximum";      |
// |                  | suffix: property "suffix"); a real travels as the row position   |
// | boolean          | a QAbstractButton, or a checkable QGroupBox                       |
// | choice           | a QComboBox                                                       |
// | point            | property "value" of type QPointF, or invokable value()/setValue  |
// | colour           | property "color", or invokable color()/setColor(QColor)          |
// | image            | property "image", or invokable image()/setImage(QImage,QString)  |
// | text             | property "valueText", or invokable valueText()/setValueText      |
//
// Widget libraries whose classes offer none of these register an adapter for
// the kind; adapters are asked before the generic rules. The widget library's
// own classes (ZorpaParam, LightDir, Slopping, colorButton, TexturePrew and
// the colour mixers) have built-in adapters.
#pragma once

#include "effects/framework/FilterParam.h"

#include <functional>

class QWidget;

struct ParamWidgetAdapter
{
    ParamKind kind = ParamKind::Blank;
    std::function<bool(QWidget*)> accepts;
    std::function<QVariant(QWidget*)> read;
    std::function<void(QWidget*, const QVariant&)> write;
    // Numeric rows: range (and the "%" suffix of percent records); optional.
    std::function<void(QWidget*, const FilterParam&)> setup;
};

// Adds an adapter (GUI thread, before pages are bound).
void RegisterParamWidgetAdapter(const ParamWidgetAdapter& adapter);

// Whether the widget can show a record of the kind.
bool WidgetSuitsKind(QWidget* widget, ParamKind kind);
