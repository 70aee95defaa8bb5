// Binding of records to page widgets through Qt's meta-object system.
#include "effects/framework/FilterWidgets.h"

#include "gui/ColorMixers.h"
#include "gui/ColorSwatches.h"
#include "gui/EffectPickers.h"
#include "gui/Param.h"
#include "gui/Slopping.h"
#include "gui/ZorpaDualParam.h"
#include "gui/ZorpaParam.h"
#include "gui/ZorpaShiftAngle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include <mutex>
#include <vector>

namespace {

// Carries a type as an ordinary argument: the generic lambda text below receives Tag<GrayMixer>{}
// and gets GrayMixer back through decltype.
template <class T>
struct Tag
{
    using type = T;
};

// Builds the accept test of a table row. Subclasses of W pass as well, so a row for a subclass has
// to stand before the row of its base class to be reached.
template <class W>
std::function<bool(QWidget*)> IsA()
{
    return [](QWidget* w) { return qobject_cast<W*>(w) != nullptr; };
}

// The inner spin boxes of the composite parameter widgets: their owner
// reports the change.
bool IsInnerSpinBox(const QString& name)
{
    // The match is by object name alone. A free-standing spin box that bears one of these names is
    // therefore left without a built-in change signal too.
    return name == QLatin1String("ParamBox") || name == QLatin1String("SeedBox") || name == QLatin1String("MinValue") ||
           name == QLatin1String("MaxValue") || name == QLatin1String("spinBox");
}

// A spin box whose value counts when its editing ends (dynamic property
// "changedWhenEditingEnds" of the form, e.g. a random seed, where each typed
// digit is no value of its own).
bool CountsWhenEditingEnds(QWidget* w) { return w->property("changedWhenEditingEnds").toBool(); }

// The meta-object method of a signal, checked by the compiler.
template <class F>
QMetaMethod Signal(F signal)
{
    return QMetaMethod::fromSignal(signal);
}

// The table: the widget library's classes through their C++ interface, and
// the signals of Qt's value widgets (bound through the generic rules).
std::vector<ParamWidgetAdapter> BuiltInAdapters()
{
    using namespace Zorpa::GUI;
    // Row order matters, since both lookups take the first match: a narrower test must stand
    // before a wider one. Rows of kind Blank supply only an accept test and a change signal.
    // AdapterFor passes over them, and the values of those widgets travel through the generic
    // rules further down.
    std::vector<ParamWidgetAdapter> list;
    // Shared by the Integer and Real rows. The static casts in these callbacks rely on the row's
    // accept test having passed for the same widget.
    auto setupRow = [](QWidget* w, const FilterParam& p) {
        auto* row = static_cast<ZorpaParam*>(w);
        row->setRange(p.intMin, p.intMax, double(p.realMin), double(p.realMax));
        if (p.percent)
            row->setSuffix(QStringLiteral("%"));
    };
    // The same widget class has one row per kind. The kind of the record decides whether value()
    // or realValue() is read, and whether setValue gets an int or a double.
    list.push_back({ParamKind::Integer, IsA<ZorpaParam>(),
                    [](QWidget* w) { return QVariant(static_cast<ZorpaParam*>(w)->value()); },
                    [](QWidget* w, const QVariant& v) { static_cast<ZorpaParam*>(w)->setValue(v.toInt()); }, setupRow,
                    Signal(QOverload<int>::of(&ZorpaParam::finalizedValue))});
    // Names the same signal as the Integer row. ParamWidgetChangedSignal is not told the kind and
    // answers from the first row that accepts the widget, so differing signals here would have no
    // effect.
    list.push_back({ParamKind::Real, IsA<ZorpaParam>(),
                    [](QWidget* w) { return QVariant(static_cast<ZorpaParam*>(w)->realValue()); },
                    [](QWidget* w, const QVariant& v) { static_cast<ZorpaParam*>(w)->setValue(v.toDouble()); },
                    setupRow, Signal(QOverload<int>::of(&ZorpaParam::finalizedValue))});
    // A range pair: the two reals as a point (x the low end).
    list.push_back({ParamKind::Point, IsA<ZorpaDualParam>(),
                    [](QWidget* w) {
                        const auto v = static_cast<ZorpaDualParam*>(w)->realValues();
                        return QVariant(QPointF(v.first, v.second));
                    },
                    [](QWidget* w, const QVariant& v) {
                        const QPointF p = v.toPointF();
                        static_cast<ZorpaDualParam*>(w)->setRealValues(p.x(), p.y());
                    },
                    [](QWidget* w, const FilterParam& p) {
                        auto* row = static_cast<ZorpaDualParam*>(w);
                        row->setRange(p.intMin, p.intMax, double(p.realMin), double(p.realMax));
                        if (p.percent)
                            row->setSuffix(QStringLiteral("%"));
                    },
                    Signal(&ZorpaDualParam::finalizedValue)});
    list.push_back({ParamKind::Point, IsA<ZorpaShiftParam>(),
                    [](QWidget* w) { return QVariant(static_cast<ZorpaShiftParam*>(w)->values()); },
                    [](QWidget* w, const QVariant& v) { static_cast<ZorpaShiftParam*>(w)->setValue(v.toPointF()); },
                    nullptr, Signal(&ZorpaShiftParam::finalizedValue)});
    list.push_back({ParamKind::Point, IsA<LightDir>(),
                    [](QWidget* w) { return QVariant(static_cast<LightDir*>(w)->value()); },
                    [](QWidget* w, const QVariant& v) { static_cast<LightDir*>(w)->setValue(v.toPointF()); }, nullptr,
                    Signal(&LightDir::finalizedValue)});
    list.push_back({ParamKind::Point, IsA<Slopping>(),
                    [](QWidget* w) {
                        auto* s = static_cast<Slopping*>(w);
                        // The point holds the angle in x and the length in y. Writing hands the
                        // whole point to setValue, which has to take the two in the same order.
                        return QVariant(QPointF(s->angleValue(), s->lengthValue()));
                    },
                    [](QWidget* w, const QVariant& v) { static_cast<Slopping*>(w)->setValue(v.toPointF()); }, nullptr,
                    Signal(&Slopping::valueChanged)});
    list.push_back({ParamKind::Colour, IsA<colorButton>(),
                    [](QWidget* w) { return QVariant::fromValue(static_cast<colorButton*>(w)->color()); },
                    [](QWidget* w, const QVariant& v) { static_cast<colorButton*>(w)->setColor(v.value<QColor>()); },
                    nullptr, Signal(&colorButton::valueChanged)});
    list.push_back(
        {ParamKind::Image, IsA<TexturePrew>(),
         [](QWidget* w) { return QVariant::fromValue(static_cast<TexturePrew*>(w)->sourceImage()); },
         [](QWidget* w, const QVariant& v) { static_cast<TexturePrew*>(w)->setImage(v.value<QImage>(), QString()); },
         nullptr, Signal(&TexturePrew::imageChanged)});
    // The colour mixers report their values as texts through plain members.
    auto text = [&list](auto tag) {
        using W = typename decltype(tag)::type;
        // W is fixed for each call of the outer lambda, so the callbacks made here capture nothing
        // and do not refer to the local list after the function returns.
        list.push_back({ParamKind::Text, IsA<W>(), [](QWidget* w) { return QVariant(static_cast<W*>(w)->valueText()); },
                        [](QWidget* w, const QVariant& v) { static_cast<W*>(w)->setValueText(v.toString()); }, nullptr,
                        Signal(&W::changed)});
    };
    text(Tag<ColorShifter>{});
    text(Tag<GrayMixer>{});
    text(Tag<HueSaturationWidget>{});
    text(Tag<MatrixMixer>{});
    // The slider row of the dialogs: the settled value.
    list.push_back({ParamKind::Blank, IsA<Param>(), nullptr, nullptr, nullptr, Signal(&Param::finalizedValue)});
    // Qt's value widgets, read and written by the generic rules.
    list.push_back({ParamKind::Blank,
                    [](QWidget* w) {
                        // Has to precede the general spin box row, which would accept the same
                        // widget and report every typed digit. Inner boxes are left out so that
                        // one change is not reported both by the box and by its owner.
                        return qobject_cast<QSpinBox*>(w) && !IsInnerSpinBox(w->objectName()) &&
                               CountsWhenEditingEnds(w);
                    },
                    nullptr, nullptr, nullptr, Signal(&QSpinBox::editingFinished)});
    // Reached by spin boxes without the editing-ended property, since the row before has taken the
    // others.
    list.push_back({ParamKind::Blank,
                    [](QWidget* w) { return qobject_cast<QSpinBox*>(w) && !IsInnerSpinBox(w->objectName()); }, nullptr,
                    nullptr, nullptr, Signal(QOverload<int>::of(&QSpinBox::valueChanged))});
    list.push_back({ParamKind::Blank, IsA<QComboBox>(), nullptr, nullptr, nullptr,
                    Signal(QOverload<int>::of(&QComboBox::currentIndexChanged))});
    // toggled is also emitted when code calls setChecked, which is one reason why SyncWidget
    // blocks signals while it writes.
    list.push_back({ParamKind::Blank, IsA<QCheckBox>(), nullptr, nullptr, nullptr, Signal(&QCheckBox::toggled)});
    list.push_back({ParamKind::Blank, IsA<QGroupBox>(), nullptr, nullptr, nullptr, Signal(&QGroupBox::toggled)});
    // clicked and not toggled: choosing another button of a group toggles two buttons, the old one
    // off and the new one on, but clicks only one, so the choice is reported once.
    list.push_back({ParamKind::Blank, IsA<QRadioButton>(), nullptr, nullptr, nullptr, Signal(&QRadioButton::clicked)});
    // Plain tool buttons only (no subclass), checkable and named.
    list.push_back({ParamKind::Blank,
                    [](QWidget* w) {
                        auto* b = qobject_cast<QToolButton*>(w);
                        // qobject_cast lets subclasses through, so the meta-objects are compared
                        // for identity; a subclass with its own Q_OBJECT has a different one. A
                        // button without an object name is refused, because records find their
                        // widgets by name.
                        return b && b->metaObject() == &QToolButton::staticMetaObject && b->isCheckable() &&
                               !b->objectName().isEmpty();
                    },
                    nullptr, nullptr, nullptr, Signal(&QToolButton::toggled)});
    return list;
}

std::vector<ParamWidgetAdapter>& Adapters()
{
    // Built on first use, so an adapter can be registered from any point of the start-up and still
    // finds the built-in rows in place ahead of it.
    static std::vector<ParamWidgetAdapter> list = BuiltInAdapters();
    return list;
}

// Finds the row that handles the values of this widget for this kind, or null when the generic
// rules apply. Kind Blank never matches, which keeps the signal-only rows out. The pointer leads
// into the vector, and a later registration may move the elements, so use it at once and do not
// store it.
const ParamWidgetAdapter* AdapterFor(QWidget* w, ParamKind kind)
{
    for (const ParamWidgetAdapter& a : Adapters())
        if (a.kind == kind && kind != ParamKind::Blank && a.accepts && a.accepts(w))
            return &a;
    return nullptr;
}

// Looks at properties declared in the class or its bases; dynamic properties are not found. A
// missing or unreadable property gives UnknownType, which equals none of the types the callers
// compare with.
int PropertyType(const QObject* o, const char* name)
{
    const QMetaObject* mo = o->metaObject();
    const int i = mo->indexOfProperty(name);
    if (i < 0)
        return QMetaType::UnknownType;
    const QMetaProperty p = mo->property(i);
    return p.isReadable() ? p.userType() : QMetaType::UnknownType;
}

// Sees signals, slots and invokable methods only. A plain C++ member is invisible here, and a
// widget that offers nothing else needs an adapter. Normalizing drops blanks and const references,
// so "setColor(const QColor &)" and "setColor(QColor)" count as the same signature.
bool HasMethod(const QObject* o, const char* signature)
{
    const QMetaObject* mo = o->metaObject();
    return mo->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

// These widgets hold a choice or an on/off state, so they are never taken for a number, even if a
// subclass has a value of its own.
bool IsChoiceOrButton(QWidget* w)
{
    return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w);
}

bool SuitsNumeric(QWidget* w)
{
    if (IsChoiceOrButton(w))
        return false;
    // The property has to be an int. QSpinBox passes through its value property; QDoubleSpinBox,
    // whose value is a double, does not.
    return PropertyType(w, "value") == QMetaType::Int || HasMethod(w, "value()");
}

bool SuitsTyped(QWidget* w, const char* prop, int type, const char* setter)
{
    // Either half is enough. A widget that has only the setter is accepted and can be written, but
    // reading it also needs a property or a getter that ReadTyped can find.
    return PropertyType(w, prop) == type || HasMethod(w, setter);
}

// A getter without arguments: the property when readable, else the invokable
// method of that name.
template <class T>
bool ReadTyped(QWidget* w, const char* name, T& out)
{
    const int t = PropertyType(w, name);
    // The types must be identical; no QVariant conversion is tried, so a property of a related
    // type is not read as T.
    if (t == qMetaTypeId<T>()) {
        out = w->property(name).value<T>();
        return true;
    }
    // Called directly below, because a queued call could not deliver a return value.
    const QByteArray sig = QByteArray(name) + "()";
    if (HasMethod(w, sig.constData()))
        // Q_RETURN_ARG would name the type "T": spell out the real type name.
        return QMetaObject::invokeMethod(
            w, name, Qt::DirectConnection,
            QGenericReturnArgument(QMetaType::typeName(qMetaTypeId<T>()), static_cast<void*>(&out)));
    // Neither form exists, so out keeps what the caller put in it.
    return false;
}

int ReadInt(QWidget* w)
{
    // The start value is also the result for a widget that offers neither form: it reads as 0.
    int v = 0;
    ReadTyped<int>(w, "value", v);
    return v;
}

void WriteInt(QWidget* w, int v)
{
    // An int property is preferred; otherwise setValue(int) is called by name. The outcome of that
    // call is not reported, so a widget without such a method simply stays as it was.
    if (PropertyType(w, "value") == QMetaType::Int) {
        w->setProperty("value", v);
        return;
    }
    QMetaObject::invokeMethod(w, "setValue", Qt::DirectConnection, Q_ARG(int, v));
}

} // namespace

// The new row goes to the end, behind the built-in ones. For a widget and kind that an earlier row
// already accepts, the earlier row keeps winning.
void RegisterParamWidgetAdapter(const ParamWidgetAdapter& adapter) { Adapters().push_back(adapter); }

// Answers from the first row that accepts the widget and has a signal, whatever its kind. Without
// such a row the method is invalid, so the caller has to test isValid() before connecting.
QMetaMethod ParamWidgetChangedSignal(QWidget* w)
{
    if (!w)
        return QMetaMethod();
    for (const ParamWidgetAdapter& a : Adapters())
        if (a.changed.isValid() && a.accepts && a.accepts(w))
            return a.changed;
    return QMetaMethod();
}

// Tells whether a widget can hold a value of the kind, by an adapter or by the generic rules.
// FindWidget relies on it to tell apart widgets that share an object name.
bool WidgetSuitsKind(QWidget* w, ParamKind kind)
{
    if (!w)
        return false;
    if (AdapterFor(w, kind))
        return true;
    switch (kind) {
    case ParamKind::Integer:
    case ParamKind::Real: return SuitsNumeric(w);
    case ParamKind::Boolean:
        if (qobject_cast<QAbstractButton*>(w))
            return true;
        // A group box without a check mark has no on/off state to bind.
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->isCheckable();
        return false;
    case ParamKind::Choice: return qobject_cast<QComboBox*>(w) != nullptr;
    case ParamKind::Point: return SuitsTyped(w, "value", QMetaType::QPointF, "setValue(QPointF)");
    case ParamKind::Colour: return SuitsTyped(w, "color", QMetaType::QColor, "setColor(QColor)");
    case ParamKind::Image:
        return PropertyType(w, "image") == QMetaType::QImage || HasMethod(w, "setImage(QImage,QString)") ||
               HasMethod(w, "setImage(QImage)");
    case ParamKind::Text: return SuitsTyped(w, "valueText", QMetaType::QString, "setValueText(QString)");
    // A Blank record suits no widget, so FindWidget returns null for it and the methods built on
    // FindWidget do nothing.
    case ParamKind::Blank: break;
    }
    return false;
}

// The record's key is the widget's object name. The page is tested separately, because
// findChildren does not include the object it is called on.
QWidget* FilterParam::FindWidget(QWidget* page) const
{
    if (!page || !key)
        return nullptr;
    const QString name = QString::fromLatin1(key);
    if (page->objectName() == name && WidgetSuitsKind(page, kind))
        return page;
    const QList<QWidget*> found = page->findChildren<QWidget*>(name, Qt::FindChildrenRecursively);
    // Names may repeat on a page. If a QLabel and a QSpinBox share the key of an Integer record,
    // the label fails the kind test and the spin box is returned.
    for (QWidget* w : found)
        if (WidgetSuitsKind(w, kind))
            return w;
    return nullptr;
}

void FilterParam::SetupWidget(QWidget* page) const
{
    QWidget* w = FindWidget(page);
    if (!w)
        return;
    // Setting a range can force the widget's value into it and emit a change. Blocking keeps that
    // from being taken for an edit by the user.
    const QSignalBlocker blocker(w);
    // An adapter without a setup function falls through to the generic code, which acts on the two
    // numeric kinds alone.
    if (const ParamWidgetAdapter* a = AdapterFor(w, kind); a && a->setup) {
        a->setup(w, *this);
        return;
    }
    if (kind != ParamKind::Integer && kind != ParamKind::Real)
        return;
    // The richest form is tried first: with four arguments the widget learns the real limits as
    // well, with two it gets only the integer positions.
    if (HasMethod(w, "setRange(int,int,double,double)")) {
        QMetaObject::invokeMethod(w, "setRange", Qt::DirectConnection, Q_ARG(int, intMin), Q_ARG(int, intMax),
                                  Q_ARG(double, double(realMin)), Q_ARG(double, double(realMax)));
    } else if (HasMethod(w, "setRange(int,int)")) {
        QMetaObject::invokeMethod(w, "setRange", Qt::DirectConnection, Q_ARG(int, intMin), Q_ARG(int, intMax));
    } else {
        // Through the properties; the maximum first when the range moves up,
        // so the minimum never exceeds it on the way.
        w->setProperty("maximum", intMax);
        w->setProperty("minimum", intMin);
        // Set once more for a range that moves down. Going from 50..100 to 0..10, a widget that
        // keeps its maximum at or above its minimum cannot take 10 while the minimum is still 50;
        // after the minimum has become 0 it can.
        w->setProperty("maximum", intMax);
    }
    if (percent && PropertyType(w, "suffix") == QMetaType::QString)
        w->setProperty("suffix", QStringLiteral("%"));
}

void FilterParam::FillItems(QWidget* page) const
{
    if (kind != ParamKind::Choice)
        return;
    // FindWidget may return null; qobject_cast passes null on, so the one test below covers a
    // missing widget too.
    auto* combo = qobject_cast<QComboBox*>(FindWidget(page));
    if (!combo)
        return;
    // clear() and the first addItem() both change the current index, and without the blocker each
    // would be reported as a choice. The earlier selection is lost, so SyncWidget has to run
    // afterwards to show the record's value again.
    const QSignalBlocker blocker(combo);
    combo->setEditable(false);
    combo->clear();
    // The item data repeats the index. The texts go in untranslated; SetItemTexts replaces them.
    for (int i = 0; i < items.size(); ++i)
        combo->addItem(items[i], i);
}

void FilterParam::SetItemTexts(QWidget* page) const
{
    if (kind != ParamKind::Choice)
        return;
    auto* combo = qobject_cast<QComboBox*>(FindWidget(page));
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    // Replaces texts in place, so the selection and the item data survive a change of language.
    // The source is the record's own text and not the one on show, so repeated calls do not
    // translate a translation. The shorter side sets the limit: with 5 texts and 3 entries,
    // entries 0 to 2 are changed.
    for (int i = 0; i < items.size() && i < combo->count(); ++i)
        combo->setItemText(i, QCoreApplication::translate("ComboBoxes", items[i].toUtf8().constData()));
}

// Copies the value one way: record to widget when toWidget is true, widget to record otherwise. An
// adapter takes precedence over the generic rules. Writing blocks the widget's signals, so the
// value just shown does not come back as a change. Without a matching widget the record stays
// untouched.
void FilterParam::SyncWidget(QWidget* page, bool toWidget)
{
    QWidget* w = FindWidget(page);
    if (!w)
        return;
    if (const ParamWidgetAdapter* a = AdapterFor(w, kind)) {
        if (toWidget) {
            const QSignalBlocker blocker(w);
            if (a->write)
                a->write(w, ListValue());
        } else if (a->read) {
            SetCurrent(a->read(w));
        }
        // Returns even if the adapter lacks the callback for this direction; the generic rules are
        // never used as a substitute.
        return;
    }
    if (toWidget) {
        const QSignalBlocker blocker(w);
        switch (kind) {
        case ParamKind::Integer: WriteInt(w, Int()); break;
        // A generic widget holds an integer position and not the real itself. Reading below
        // converts back with RealOfPosition, so only reals that belong to a position can come back
        // from the widget.
        case ParamKind::Real: WriteInt(w, PositionOfReal(double(Real()))); break;
        case ParamKind::Boolean:
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setChecked(Bool());
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setChecked(Bool());
            break;
        case ParamKind::Choice:
            // The stored number is the index in items, which FillItems adds in the same order.
            if (auto* c = qobject_cast<QComboBox*>(w))
                c->setCurrentIndex(Int());
            break;
        case ParamKind::Point:
            if (PropertyType(w, "value") == QMetaType::QPointF)
                w->setProperty("value", Point());
            else
                QMetaObject::invokeMethod(w, "setValue", Qt::DirectConnection, Q_ARG(QPointF, Point()));
            break;
        case ParamKind::Colour:
            if (PropertyType(w, "color") == QMetaType::QColor)
                w->setProperty("color", Color());
            else
                QMetaObject::invokeMethod(w, "setColor", Qt::DirectConnection, Q_ARG(QColor, Color()));
            break;
        case ParamKind::Image:
            // The two-argument form is tried first, with an empty second text, as the adapter for
            // TexturePrew also does.
            if (HasMethod(w, "setImage(QImage,QString)"))
                QMetaObject::invokeMethod(w, "setImage", Qt::DirectConnection, Q_ARG(QImage, Image()),
                                          Q_ARG(QString, QString()));
            else if (HasMethod(w, "setImage(QImage)"))
                QMetaObject::invokeMethod(w, "setImage", Qt::DirectConnection, Q_ARG(QImage, Image()));
            else
                w->setProperty("image", Image());
            break;
        case ParamKind::Text:
            if (PropertyType(w, "valueText") == QMetaType::QString)
                w->setProperty("valueText", Text());
            else
                QMetaObject::invokeMethod(w, "setValueText", Qt::DirectConnection, Q_ARG(QString, Text()));
            break;
        case ParamKind::Blank: break;
        }
        // Ends the writing direction here, so showing a value never alters the record.
        return;
    }
    switch (kind) {
    case ParamKind::Integer: currentValue = QVariant(ReadInt(w)); break;
    case ParamKind::Real: currentValue = QVariant::fromValue(float(RealOfPosition(ReadInt(w)))); break;
    case ParamKind::Boolean:
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            currentValue = QVariant(b->isChecked());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            currentValue = QVariant(g->isChecked());
        break;
    case ParamKind::Choice:
        // A combo box with nothing selected reports -1, and that is stored as it is.
        if (auto* c = qobject_cast<QComboBox*>(w))
            currentValue = QVariant(c->currentIndex());
        break;
    case ParamKind::Point: {
        QPointF p;
        // Stored only after a successful read. Otherwise the record keeps its old value instead of
        // taking the default-constructed p, and Colour, Image and Text below follow the same rule.
        // The numeric kinds differ, since ReadInt falls back to 0.
        if (ReadTyped<QPointF>(w, "value", p))
            currentValue = QVariant(p);
        break;
    }
    case ParamKind::Colour: {
        QColor c;
        if (ReadTyped<QColor>(w, "color", c))
            currentValue = QVariant::fromValue(c);
        break;
    }
    case ParamKind::Image: {
        QImage img;
        if (ReadTyped<QImage>(w, "image", img))
            currentValue = QVariant::fromValue(img);
        break;
    }
    case ParamKind::Text: {
        QString t;
        if (ReadTyped<QString>(w, "valueText", t))
            currentValue = QVariant(t);
        break;
    }
    case ParamKind::Blank: break;
    }
}
