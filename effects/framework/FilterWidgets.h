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
// One adapter table holds, per widget class, how a record reads, writes and
// sets up the widget and which signal means "the user changed it" (the
// window asks for a run on it). A row's empty read/write/setup leaves the
// class to the generic rules above; a row of kind Blank only names the
// signal. The table holds the widget library's classes (ZorpaParam,
// ZorpaDualParam, ZorpaShiftParam, LightDir, Slopping, colorButton,
// TexturePrew, Param, the colour mixers) and Qt's value widgets the pages
// use; other libraries register rows of their own, which are asked after
// the built-in ones.
#pragma once

#include "effects/framework/FilterParam.h"

#include <QMetaMethod>

#include <functional>

class QWidget;

struct ParamWidgetAdapter
{
    ParamKind kind = ParamKind::Blank;
    std::function<bool(QWidget*)> accepts;
    std::function<QVariant(QWidget*)> read;
    std::function<void(QWidget*, const QVariant&)> write;
    // Range (and the "%" suffix of percent records) of numeric and
    // range-pair records; optional.
    std::function<void(QWidget*, const FilterParam&)> setup;
    // The signal that reports a change made by the user (the settled value
    // where the widget tells live and settled apart); invalid: this row
    // names none.
    QMetaMethod changed;
};

// Adds an adapter (GUI thread, before pages are bound).
void RegisterParamWidgetAdapter(const ParamWidgetAdapter& adapter);

// Whether the widget can show a record of the kind.
bool WidgetSuitsKind(QWidget* widget, ParamKind kind);

// The signal by which a page widget reports a change the user made: that of
// the first row of the table that accepts the widget and names one; invalid
// when none does (inner parts of a composite widget, plain buttons).
QMetaMethod ParamWidgetChangedSignal(QWidget* widget);
