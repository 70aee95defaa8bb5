// The widgets' requests to the application style and the plain stand-ins
// the classic style uses for skin icons.
#include "gui/styles/StyleInterface.h"

#include "core/ProductInfo.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QWidget>

#include <cmath>

// The cursor images live in this static library: nothing references their
// registration object, so it is initialised by name (outside any namespace)
// when this file's object is loaded.
static bool InitGuiCursorResources()
{
    Q_INIT_RESOURCE(zorpa_gui_cursors);
    return true;
}
static const bool kGuiCursorResources = InitGuiCursorResources();

namespace Zorpa::Style {

QColor StyleColor(int role, const QColor& def)
{
    const auto* style = dynamic_cast<const BaseStyle*>(QApplication::style());
    QColor c;
    if (style && style->ExtendedColor(role, &c))
        return c;
    return def;
}

QIcon PlainStyleIcon(const QString& name, const QSize& requested)
{
    const QSize size = requested.isValid() ? requested : QSize(16, 16);
    enum { None, Close, Maximize, Restore, Menu, Minus, Plus } kind = None;
    if (name == QLatin1String("skin/top-icon-closew"))
        kind = Close;
    else if (name == QLatin1String("skin/top-icon-maxw"))
        kind = Maximize;
    else if (name == QLatin1String("skin/top-icon-restoresize"))
        kind = Restore;
    else if (name == QLatin1String("skin/menuFO"))
        kind = Menu;
    else if (name.endsWith(QLatin1String("-minus")))
        kind = Minus;
    else if (name.endsWith(QLatin1String("-plus")))
        kind = Plus;
    if (kind == None)
        return QIcon();
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    p.setPen(QPen(ink, std::max(1.0, size.width() / 12.0)));
    const QRectF r = QRectF(pm.rect()).adjusted(size.width() * 0.25, size.height() * 0.25, -size.width() * 0.25,
                                                -size.height() * 0.25);
    switch (kind) {
    case Close:
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        break;
    case Maximize: p.drawRect(r); break;
    case Restore:
        p.drawRect(r.adjusted(0, r.height() / 3, -r.width() / 3, 0));
        p.drawPolyline(QPolygonF({QPointF(r.left() + r.width() / 3, r.top() + r.height() / 3),
                                  QPointF(r.left() + r.width() / 3, r.top()), r.topRight(),
                                  QPointF(r.right(), r.bottom() - r.height() / 3),
                                  QPointF(r.right() - r.width() / 3, r.bottom() - r.height() / 3)}));
        break;
    case Menu:
        for (int i = 0; i < 3; ++i) {
            const double y = r.top() + i * r.height() / 2;
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
        break;
    case Minus: p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y())); break;
    case Plus:
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    case None: break;
    }
    p.end();
    return QIcon(pm);
}

void SetStyledIcon(QObject* object, const QString& iconName, const QString& shapeName, const QSize& iconSize)
{
    if (!object)
        return;
    object->setProperty("zorpaIcon", iconName);
    object->setProperty("zorpaShape", shapeName);
    if (iconSize.isValid())
        object->setProperty("zorpaIconSize", iconSize);
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        const QIcon plain = PlainStyleIcon(iconName, iconSize);
        if (!plain.isNull()) {
            button->setIcon(plain);
            if (iconSize.isValid())
                button->setIconSize(iconSize);
        } else if (iconName.startsWith(QLatin1Char(':')) && QFile::exists(iconName)) {
            button->setIcon(QIcon(iconName));
        }
    }
}

void SetStyledShape(QObject* object, const QString& shapeName)
{
    if (object)
        object->setProperty("zorpaShape", shapeName);
}

namespace {
void FakeDisabledOne(QWidget* w, int on)
{
    if (on == 1) {
        w->setProperty("FakeDisabled", true);
        QPalette pal = w->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            pal.setBrush(QPalette::Disabled, r, pal.brush(QPalette::Active, r));
        }
        w->setPalette(pal);
    } else if (on == -1) {
        w->setProperty("FakeDisabled", QVariant());
        w->setPalette(QPalette());
        w->setAttribute(Qt::WA_SetPalette, false);
    }
}

void IgnoreScaleOne(QObject* o, bool on)
{
    o->setProperty("IgnoreScale", on ? QVariant(true) : QVariant());
}

void IgnoreScaleTree(QObject* o, bool on)
{
    for (QObject* child : o->children()) {
        if (child->isWidgetType() || qobject_cast<QLayout*>(child)) {
            IgnoreScaleTree(child, on);
            IgnoreScaleOne(child, on);
        }
    }
}
} // namespace

void SetFakeDisabled(QWidget* widget, int on, bool recursive)
{
    if (!widget)
        return;
    FakeDisabledOne(widget, on);
    if (recursive)
        for (QWidget* child : widget->findChildren<QWidget*>())
            FakeDisabledOne(child, on);
}

void SetIgnoreScale(QObject* object, bool on, bool recursive)
{
    if (!object)
        return;
    if (recursive)
        IgnoreScaleTree(object, on);
    IgnoreScaleOne(object, on);
}

QCursor LoadStyleCursor(const QString& name, int hotX, int hotY, int size)
{
    const QString path = QStringLiteral(":/cursors/") + name;
    if (!QFile::exists(path))
        return QCursor(Qt::ArrowCursor);
    const double scale = CurrentStyleScale();
    QPixmap pm;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return QCursor(Qt::ArrowCursor);
        QSize own = renderer.defaultSize();
        if (size > 0)
            own = QSize(size, size);
        const QSize px(std::max(1, int(std::lround(own.width() * scale))),
                       std::max(1, int(std::lround(own.height() * scale))));
        QImage img(px, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
        p.end();
        pm = QPixmap::fromImage(img);
    } else {
        QImage img(path);
        if (img.isNull())
            return QCursor(Qt::ArrowCursor);
        const int side = size > 0 ? size : std::max(img.width(), img.height());
        const int px = std::max(1, int(std::lround(side * scale)));
        pm = QPixmap::fromImage(img.scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    if (pm.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(pm, hotX, hotY);
}

bool LoadStylePixmap(QPixmap& pixmap, const QString& path, const QSize& size)
{
    const double scale = CurrentStyleScale();
    if (!QFile::exists(path)) {
        pixmap = QPixmap();
        return false;
    }
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid()) {
            pixmap = QPixmap();
            return false;
        }
        QSize px = size;
        if (!px.isValid()) {
            const QSize own = renderer.defaultSize();
            px = QSize(int(std::lround(own.width() * scale)), int(std::lround(own.height() * scale)));
        }
        QImage img(px.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
        p.end();
        pixmap = QPixmap::fromImage(img);
    } else {
        QImage img(path);
        if (!img.isNull() && !size.isValid() && scale != 1.0)
            img = img.scaled(int(std::lround(img.width() * scale)), int(std::lround(img.height() * scale)),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pixmap = QPixmap::fromImage(img);
    }
    return !pixmap.isNull();
}

QPixmap ApplicationIconPixmap(int size, bool scaled)
{
    const QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        return QPixmap();
    if (scaled)
        size = int(std::lround(size * CurrentStyleScale()));
    return icon.pixmap(QSize(size, size));
}

void RelayoutTree(QWidget* widget)
{
    if (!widget)
        return;
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        RelayoutTree(child);
        child->updateGeometry();
    }
    if (QLayout* layout = widget->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void ScaleLayout(QBoxLayout* layout, double factor)
{
    if (!layout || layout->property("IgnoreScale").toBool() || layout->property("MarginsScaled").isValid())
        return;
    const QMargins m = layout->contentsMargins();
    layout->setProperty("MarginsScaled", QVariant::fromValue(QRect(m.left(), m.top(), m.right(), m.bottom())));
    layout->setProperty("SpacingScaled", layout->spacing());
    auto sc = [factor](int v) { return int(std::lround(v * factor)); };
    layout->setContentsMargins(sc(m.left()), sc(m.top()), sc(m.right()), sc(m.bottom()));
    if (layout->spacing() > 0)
        layout->setSpacing(sc(layout->spacing()));
}

void ApplyStyleScaleToWidget(QWidget* widget, int /*flag*/)
{
    if (!widget || !dynamic_cast<const BaseStyle*>(QApplication::style()))
        return;
    const double scale = CurrentStyleScale();
    if (scale == 1.0 || widget->property("SizeScaled").isValid())
        return;
    widget->setProperty("SizeScaled", true);
    const QSize minSize = widget->minimumSize();
    const QSize maxSize = widget->maximumSize();
    auto sc = [scale](int v) { return v >= QWIDGETSIZE_MAX ? v : int(std::lround(v * scale)); };
    widget->setMinimumSize(sc(minSize.width()), sc(minSize.height()));
    widget->setMaximumSize(sc(maxSize.width()), sc(maxSize.height()));
}

QIcon ResolveStyleResourcePath(const QString& name, const QSize& size)
{
    QString path = name;
    const bool absolute = name.startsWith(QLatin1Char('$')) || name.startsWith(QLatin1Char('/')) ||
                          name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('\\')) ||
                          (name.size() > 1 && name[1] == QLatin1Char(':'));
    if (!absolute) {
        QString folder = QStringLiteral(":/Styles/ZorpaStyle/");
        if (const auto* zs = qobject_cast<const ZorpaStyle*>(QApplication::style()))
            folder = zs->ResourcePath();
        path = folder + name;
    }
    for (const QString& candidate : {path, path + QStringLiteral(".svg"), path + QStringLiteral(".png")}) {
        if (QFile::exists(candidate)) {
            QIcon icon;
            if (size.isValid())
                icon.addFile(candidate, size);
            else
                icon.addFile(candidate);
            return icon;
        }
    }
    return QIcon();
}

bool IsModernDarkShadowStyle()
{
    const QStyle* style = QApplication::style();
    if (!style || !IsModernStyle() || !ProductUsesDarkStyle())
        return false;
    const QString name = style->objectName();
    return name == QLatin1String("ModernDarkShadow") || name == QLatin1String("ModernLightShadow") ||
           name == QLatin1String("ModernMidShadow");
}

} // namespace Zorpa::Style
