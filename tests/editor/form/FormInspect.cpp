#include "editor/form/FormInspect.h"

#include "common/TestPaths.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QHash>
#include <QStackedWidget>
#include <QTabWidget>
#include <QXmlStreamReader>

namespace FormInspect {

QString UiFilePath() { return ZorpaTest::SourceDir() + "/editor/form/PluginUI.ui"; }

std::vector<DeclaredObject> DeclaredObjects(const QString& uiPath)
{
    std::vector<DeclaredObject> out;
    QFile file(uiPath);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QStringList open; // names of the enclosing widget and layout elements ("" for others)
    QStringList kinds;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            open.removeLast();
            kinds.removeLast();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const bool isLayout = xml.name() == QLatin1String("layout");
        const bool isWidget = xml.name() == QLatin1String("widget");
        const auto attrs = xml.attributes();
        open << ((isLayout || isWidget) ? attrs.value("name").toString() : QString());
        kinds << (isLayout ? "l" : isWidget ? "w" : "");
        if ((!isLayout && !isWidget) || open.size() == 2) // the window itself is not created
            continue;
        DeclaredObject d{attrs.value("name").toString(), attrs.value("class").toString(), isLayout, {}};
        // a widget's parent is the enclosing widget; a layout's the enclosing
        // layout or, for a widget's own layout, that widget
        for (int i = open.size() - 2; i >= 0; --i) {
            if (kinds[i] == "w" || (isLayout && kinds[i] == "l")) {
                d.parent = open[i];
                break;
            }
        }
        out.push_back(d);
    }
    return out;
}

void UseStyleScale(double scale)
{
    if (scale <= 0)
        return;
    auto* style = new Zorpa::Style::ZorpaStyle;
    Zorpa::Style::ZorpaStyle::SetScale(style, scale);
    if (auto* installed = qobject_cast<Zorpa::Style::ZorpaStyle*>(QApplication::style()))
        installed->SetScaleValue(scale);
}

void ScaleToStyle(QWidget* window) { Zorpa::Style::ScaleWidgetToStyle(window, true); }

bool ShowPage(Ui::PluginUIClass& ui, const QString& pageName)
{
    for (int i = 0; i < ui.stackedWidget->count(); ++i) {
        if (ui.stackedWidget->widget(i)->objectName() == pageName) {
            ui.stackedWidget->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QStringList PageNames(Ui::PluginUIClass& ui)
{
    QStringList names;
    for (int i = 0; i < ui.stackedWidget->count(); ++i)
        names << ui.stackedWidget->widget(i)->objectName();
    return names;
}

namespace {

// The object is the form's own when its Qt parent (past the internal
// containers of tab widgets and scroll areas) is the parent the file gives
// it; the inner parts of composite controls fail this even when they carry a
// name that the form also uses.
bool IsFormObject(QObject* object, QWidget* window, const QHash<QString, QString>& parents)
{
    if (!object->isWidgetType() && !qobject_cast<QLayout*>(object))
        return false;
    const auto it = parents.constFind(object->objectName());
    if (it == parents.constEnd())
        return false;
    // up to the declared parent, past containers that are not the form's own
    // (the internal pages of tab widgets and scroll areas, the content area
    // of a roll-up box); reaching another of the form's objects first means
    // the object is a part of a composite control
    QObject* p = object->parent();
    while (p && p != window && p->objectName() != it.value()) {
        if (parents.contains(p->objectName()))
            return false;
        p = p->parent();
    }
    if (!p)
        return false;
    if (p == window)
        return it.value() == window->objectName() || it.value().isEmpty() || it.value() == "PluginUIClass";
    return IsFormObject(p, window, parents);
}

QHash<QString, QString> DeclaredParents()
{
    QHash<QString, QString> parents;
    for (const auto& d : DeclaredObjects())
        parents.insert(d.name, d.parent);
    return parents;
}

} // namespace

QList<QObject*> FindFormObjects(QWidget* window, const QString& name)
{
    static const QHash<QString, QString> declared = DeclaredParents();
    QList<QObject*> out;
    for (QObject* o : window->findChildren<QObject*>(name)) {
        if (IsFormObject(o, window, declared))
            out << o;
    }
    return out;
}

QObject* FindFormObject(QWidget* window, const QString& name)
{
    const auto all = FindFormObjects(window, name);
    return all.size() == 1 ? all.first() : nullptr;
}

namespace {

QString Clean(QString s)
{
    s.replace('\\', "\\\\");
    s.replace('\t', "\\t");
    s.replace('\n', "\\n");
    s.replace('\r', "\\r");
    return s;
}

QString TextOf(QObject* o)
{
    if (auto* g = qobject_cast<QGroupBox*>(o))
        return g->title();
    if (auto* w = qobject_cast<QWidget*>(o)) {
        // a tab page: its tab text
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                const int i = tabs->indexOf(w);
                if (i >= 0)
                    return tabs->tabText(i);
            }
        }
    }
    if (qobject_cast<QAbstractSpinBox*>(o))
        return QString(); // its "text" is the value shown
    const QVariant v = o->property("text");
    return v.isValid() ? v.toString() : QString();
}

} // namespace

QString DumpHeader()
{
    return QStringLiteral("name\tclass\tparent\tx\ty\twidth\theight\tvisible\tenabled\tchecked\t"
                          "minWidth\tminHeight\tmaxWidth\tmaxHeight\ttext\ttoolTip\tstatusTip");
}

QString DumpLine(QObject* o, QWidget* window)
{
    QStringList f;
    f << o->objectName() << o->metaObject()->className() << (o->parent() ? o->parent()->objectName() : QString());
    if (auto* w = qobject_cast<QWidget*>(o)) {
        const QPoint p = w->mapTo(window, QPoint(0, 0));
        QString checked = "-";
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            checked = b->isCheckable() ? (b->isChecked() ? "1" : "0") : "-";
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            checked = g->isCheckable() ? (g->isChecked() ? "1" : "0") : "-";
        f << QString::number(p.x()) << QString::number(p.y()) << QString::number(w->width())
          << QString::number(w->height()) << (w->isVisible() ? "1" : "0") << (w->isEnabled() ? "1" : "0") << checked
          << QString::number(w->minimumWidth()) << QString::number(w->minimumHeight())
          << QString::number(w->maximumWidth()) << QString::number(w->maximumHeight()) << Clean(TextOf(w))
          << Clean(w->toolTip()) << Clean(w->statusTip());
    } else if (auto* l = qobject_cast<QLayout*>(o)) {
        QRect r = l->geometry();
        QWidget* owner = l->parentWidget();
        if (owner)
            r.translate(owner->mapTo(window, QPoint(0, 0)));
        const bool visible = owner && owner->isVisible();
        const QSize mn = l->minimumSize(), mx = l->maximumSize();
        f << QString::number(r.x()) << QString::number(r.y()) << QString::number(r.width())
          << QString::number(r.height()) << (visible ? "1" : "0") << (l->isEnabled() ? "1" : "0") << "-"
          << QString::number(mn.width()) << QString::number(mn.height()) << QString::number(mx.width())
          << QString::number(mx.height()) << QString() << QString() << QString();
    }
    return f.join('\t');
}

} // namespace FormInspect
