// Icons by prefix, scaled pictures and cursors of the styles.
#include "gui/styles/StyleIcons.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtDebug>

// The cursor images live in this static library: nothing references their
// registration object, so it is initialised by name (outside any namespace)
// when this file's object is loaded.
static bool InitGuiCursorResources()
{
    Q_INIT_RESOURCE(zorpa_gui_cursors);
    return true;
}
// Q_INIT_RESOURCE is a statement, so a function wraps it and this constant's initialiser runs it
// at load time. LoadStyleCursor reads its pictures below ":/cursors/".
static const bool kGuiCursorResources = InitGuiCursorResources();

namespace Zorpa::Style {

namespace {
// The function-local static is built on first use, so the hook can be set or read even while other
// files' static objects are still being initialised.
MissingResourceHook& Hook()
{
    static MissingResourceHook hook;
    return hook;
}
} // namespace

void SetMissingResourceHook(MissingResourceHook hook) { Hook() = std::move(hook); }

// Passes the kind ("icon" or "cursor") and the name as the caller gave it, without folder or
// suffix. With no hook set the report is dropped.
void ReportMissingResource(const QString& kind, const QString& name)
{
    if (Hook())
        Hook()(kind, name);
}

// Decides from the first two characters alone, without touching the disk: ":/a.png" and "C:/a.png"
// are absolute, "open" is not. An empty name counts as relative, so callers that must not prepend
// a folder to it test for that themselves.
bool IsAbsoluteResourceName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar c = name[0];
    if (c == QLatin1Char('$') || c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('\\'))
        return true;
    // The length check comes first, so a one-letter name is never read past its end.
    return name.size() > 1 && name[1] == QLatin1Char(':');
}

// The value is joined to names with no separator, so the ResourcePath property has to end in a
// slash. Without a style or the property it is empty, and names stay as they are.
QString CurrentStyleFolder()
{
    const QStyle* style = QApplication::style();
    return style ? style->property("ResourcePath").toString() : QString();
}

QString ResolveStyleResourcePath(const QString& name)
{
    if (name.isEmpty() || IsAbsoluteResourceName(name))
        return name;
    return CurrentStyleFolder() + name;
}

// Returns a null pixmap when the file can't be read. Otherwise a given size is multiplied by
// factor: 24x24 at 1.5 becomes 36x36, stretched if the picture has other proportions.
QPixmap LoadRasterPixmap(const QString& path, const QSize& size, double factor)
{
    if (factor == 1.0)
        return QPixmap(path);
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return pixmap;
    if (size.width() >= 1 && size.height() >= 1)
        return pixmap.scaled(int(size.width() * factor), int(size.height() * factor), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    // With no usable size the height leads and the width follows in proportion. The cast drops
    // fractions: a height of 15 at 1.5 gives 22.
    return pixmap.scaledToHeight(int(pixmap.height() * factor), Qt::SmoothTransformation);
}

// The renderer must already hold a loaded file. The size falls back to the drawing's own default
// before factor is applied, so 16x16 at 1.25 gives 20x20.
QPixmap RenderSvgPixmap(QSvgRenderer& renderer, const QSize& size, double factor)
{
    const QSize base = (size.width() > 0 && size.height() > 0) ? size : renderer.defaultSize();
    const QSize target(int(base.width() * factor), int(base.height() * factor));
    // Small sizes can truncate to nothing, for example 1 pixel at 0.75. The null result tells
    // callers that drawing failed.
    if (target.width() < 1 || target.height() < 1)
        return QPixmap();
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without this fill garbage would show through the
    // transparent parts.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

// Draws the picture over a transparent image, which multiplies its alpha: at opacity 0.25 a solid
// pixel ends up about a quarter opaque.
QPixmap FadedPixmap(const QPixmap& pixmap, double opacity)
{
    QImage image(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(opacity);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    return QPixmap::fromImage(image);
}

bool LoadScaledPixmap(QPixmap& pixmap, const QString& path, const QSize& size)
{
    // For an SVG an explicit size is final pixels, and only the default size follows the style
    // scale. At scale 1.5 a 32x32 drawing comes out 48x48 with no size given, but 32x32 when that
    // is requested. The icon loaders differ: they scale a given size too.
    const double factor = (size.width() < 1 || size.height() < 1) ? CurrentStyleScale() : 1.0;
    if (!path.right(4).endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        pixmap = LoadRasterPixmap(path, size, factor);
        return !pixmap.isNull();
    }
    QSvgRenderer renderer;
    if (!QFile::exists(path) || !renderer.load(path))
        return false;
    const QSize base = (size.width() >= 1 && size.height() >= 1) ? size : renderer.defaultSize();
    pixmap = RenderSvgPixmap(renderer, base, factor);
    return !pixmap.isNull();
}

// Builds all states from one set of SVG files. Only "-normal.svg" is required; each other state
// borrows from the one before it. With just normal and hovered files, Selected shows the hovered
// picture and Disabled a faded normal one.
QIcon iconByPrefixAbsSvg(const QString& prefix, const QSize& size, bool log)
{
    const double f = CurrentStyleScale();
    QSvgRenderer renderer;
    // One renderer is reused, so each call replaces the drawing loaded before. That works because
    // the pixmap is rendered before the next load.
    auto load = [&](const char* suffix, QPixmap& out) {
        const QString file = prefix + QLatin1String(suffix);
        if (!QFile::exists(file) || !renderer.load(file))
            return false;
        out = RenderSvgPixmap(renderer, size, f);
        return !out.isNull();
    };
    QPixmap normal;
    if (!load("-normal.svg", normal)) {
        if (log)
            qWarning("Style::iconByPrefixAbsSvg('%s') is failed\n", qPrintable(prefix + "-normal.svg"));
        return QIcon();
    }
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
    QPixmap hovered, clicked, disabled;
    if (!load("-normal-hovered.svg", hovered))
        hovered = normal;
    icon.addPixmap(hovered, QIcon::Active, QIcon::Off);
    if (!load("-normal-clicked.svg", clicked))
        clicked = hovered;
    icon.addPixmap(clicked, QIcon::Selected, QIcon::Off);
    if (!load("-normal-disabled.svg", disabled))
        disabled = FadedPixmap(normal, 0.25);
    icon.addPixmap(disabled, QIcon::Disabled, QIcon::Off);

    const QString checkedFile = prefix + QStringLiteral("-checked.svg");
    if (!QFile::exists(checkedFile)) {
        // Without a checked set, a button that is on shows the clicked picture under the pointer.
        // The other On states are left to QIcon's own choice among the pixmaps present.
        icon.addPixmap(clicked, QIcon::Active, QIcon::On);
        return icon;
    }
    QPixmap checked;
    if (!load("-checked.svg", checked)) {
        // A checked file that exists but can't be drawn gets the same result as a missing one,
        // with a warning if log is set.
        icon.addPixmap(clicked, QIcon::Active, QIcon::On);
        if (log)
            qWarning("Style::iconByPrefixAbsSvg('%s') is failed\n", qPrintable(checkedFile));
        return icon;
    }
    icon.addPixmap(checked, QIcon::Normal, QIcon::On);
    QPixmap checkedHovered, checkedClicked, checkedDisabled;
    if (!load("-checked-hovered.svg", checkedHovered))
        checkedHovered = checked;
    icon.addPixmap(checkedHovered, QIcon::Active, QIcon::On);
    if (!load("-checked-clicked.svg", checkedClicked))
        checkedClicked = checkedHovered;
    icon.addPixmap(checkedClicked, QIcon::Selected, QIcon::On);
    if (!load("-checked-disabled.svg", checkedDisabled))
        checkedDisabled = FadedPixmap(checked, 0.25);
    icon.addPixmap(checkedDisabled, QIcon::Disabled, QIcon::On);
    return icon;
}

// Tries three layouts in order: the SVG set, a plain ".png" set, then the "-normal.png" set. The
// mere existence of "-normal.svg" settles the choice, so PNG files beside it are not consulted
// even if the SVG fails to load.
QIcon iconByPrefixAbs(const QString& prefix, const QSize& size, bool log)
{
    if (prefix.isEmpty())
        return QIcon();
    if (QFile::exists(prefix + QStringLiteral("-normal.svg")))
        return iconByPrefixAbsSvg(prefix, size, log);
    const double f = CurrentStyleScale();
    auto load = [&](const char* suffix) { return LoadRasterPixmap(prefix + QLatin1String(suffix), size, f); };

    QIcon icon;
    const QPixmap simple = load(".png");
    if (!simple.isNull()) {
        icon.addPixmap(simple, QIcon::Normal, QIcon::Off);
        QPixmap hover = load("-hover.png");
        if (hover.isNull())
            hover = simple;
        icon.addPixmap(hover, QIcon::Active, QIcon::Off);
        QPixmap clicked = load("-clicked.png");
        if (clicked.isNull())
            clicked = hover;
        // In this layout the clicked picture serves the On state, not Selected as in the other two
        // sets.
        icon.addPixmap(clicked, QIcon::Active, QIcon::On);
        const QPixmap disabled = load("-disabled.png");
        // No faded copy is made for PNG icons. Leaving the state out lets QIcon derive a disabled
        // look itself.
        if (!disabled.isNull())
            icon.addPixmap(disabled, QIcon::Disabled, QIcon::Off);
        return icon;
    }
    const QPixmap normal = load("-normal.png");
    if (normal.isNull()) {
        if (log)
            qWarning("Style::iconByPrefixAbs('%s') is failed\n", qPrintable(prefix + "-normal.*"));
        return QIcon();
    }
    QPixmap hovered = load("-normal-hovered.png");
    if (hovered.isNull())
        hovered = normal;
    QPixmap clicked = load("-normal-clicked.png");
    if (clicked.isNull())
        clicked = hovered;
    const QPixmap disabled = load("-normal-disabled.png");
    icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
    icon.addPixmap(hovered, QIcon::Active, QIcon::Off);
    icon.addPixmap(clicked, QIcon::Selected, QIcon::Off);
    if (!disabled.isNull())
        icon.addPixmap(disabled, QIcon::Disabled, QIcon::Off);

    // The checked set is optional as a whole: without this file the other "-checked" pictures are
    // not looked for.
    const QPixmap checked = load("-checked.png");
    if (checked.isNull()) {
        icon.addPixmap(clicked, QIcon::Active, QIcon::On);
        return icon;
    }
    QPixmap checkedHovered = load("-checked-hovered.png");
    if (checkedHovered.isNull())
        checkedHovered = checked;
    QPixmap checkedClicked = load("-checked-clicked.png");
    if (checkedClicked.isNull())
        checkedClicked = checkedHovered;
    const QPixmap checkedDisabled = load("-checked-disabled.png");
    icon.addPixmap(checked, QIcon::Normal, QIcon::On);
    icon.addPixmap(checkedHovered, QIcon::Active, QIcon::On);
    icon.addPixmap(checkedClicked, QIcon::Selected, QIcon::On);
    if (!checkedDisabled.isNull())
        icon.addPixmap(checkedDisabled, QIcon::Disabled, QIcon::On);
    return icon;
}

// Lists the folders to search after the current style's own, nearest relative first.
// ModernDarkShadow gives ModernGray, DarkStyle, MidStyle, ZorpaStyle. The recursion is one step
// deep, since ModernGray and ModernStyle return plain lists.
QStringList FallbackStyleFolders(const QString& styleName)
{
    const QString zorpa = QStringLiteral(":/Styles/ZorpaStyle/");
    if (styleName == QLatin1String("ModernDarkShadow") || styleName == QLatin1String("ModernMidShadow"))
        return QStringList{QStringLiteral(":/Styles/ModernGray/")} + FallbackStyleFolders(QStringLiteral("ModernGray"));
    if (styleName == QLatin1String("ModernLightShadow"))
        return QStringList{QStringLiteral(":/Styles/ModernStyle/")} +
               FallbackStyleFolders(QStringLiteral("ModernStyle"));
    if (styleName == QLatin1String("ModernGray"))
        return {QStringLiteral(":/Styles/DarkStyle/"), QStringLiteral(":/Styles/MidStyle/"), zorpa};
    if (styleName == QLatin1String("MidStyle"))
        return {QStringLiteral(":/Styles/DarkStyle/"), zorpa};
    // ZorpaStyle is the last resort of the other styles, so it has nothing further to fall back
    // on.
    if (styleName == QLatin1String("ZorpaStyle"))
        return {};
    return {zorpa};
}

// Whether one of the folders loadIconForEngine searches holds the icon's
// files, without drawing them.
bool HasIconForEngine(const QString& name)
{
    // These three suffixes must match the files iconByPrefixAbs can start from. If a layout is
    // added there but not here, StyleIconEngine::Load would take its icons for missing.
    auto present = [](const QString& prefix) {
        return QFile::exists(prefix + QStringLiteral("-normal.svg")) ||
               QFile::exists(prefix + QStringLiteral(".png")) || QFile::exists(prefix + QStringLiteral("-normal.png"));
    };
    if (present(CurrentStyleFolder() + name))
        return true;
    const QStyle* style = QApplication::style();
    const QString styleName = style ? style->objectName() : QString();
    for (const QString& folder : FallbackStyleFolders(styleName))
        if (present(folder + name))
            return true;
    return false;
}

// Each folder is tried with logging off, because a miss in one is normal while others remain. Only
// when all fail is there one warning and one report to the hook.
QIcon loadIconForEngine(const QString& name, const QSize& size)
{
    QIcon icon = iconByPrefixAbs(CurrentStyleFolder() + name, size, false);
    if (icon.isNull()) {
        const QStyle* style = QApplication::style();
        const QString styleName = style ? style->objectName() : QString();
        for (const QString& folder : FallbackStyleFolders(styleName)) {
            icon = iconByPrefixAbs(folder + name, size, false);
            if (!icon.isNull())
                break;
        }
    }
    if (icon.isNull()) {
        qWarning("Style::loadIconForEngine('%s') is failed\n", qPrintable(name));
        ReportMissingResource(QStringLiteral("icon"), name);
    }
    return icon;
}

// Remembers the folder and scale in force now, so that Refresh can tell later whether either has
// changed.
StyleIconEngine::StyleIconEngine(const QString& name_, const QSize& size_)
    : folder(CurrentStyleFolder()), name(name_), scale(CurrentStyleScale()), size(size_)
{}

// The pixmaps of every state are drawn when the icon is first drawn or
// measured: the window's many buttons get theirs while it is built, long
// before most are seen.
bool StyleIconEngine::Load()
{
    // Presence is enough here and drawing waits for Refresh. A file that exists but can't be read
    // is therefore reported at first use, not now.
    if (HasIconForEngine(name))
        return true;
    icon = loadIconForEngine(name, size); // says what is missing
    drawn = true;
    return !icon.isNull();
}

// Has to run before each use of the inner icon. It redraws on first use and after a change of
// style folder or scale, which lets icons already handed out follow the style.
void StyleIconEngine::Refresh()
{
    const QString nowFolder = CurrentStyleFolder();
    const double nowScale = CurrentStyleScale();
    if (nowFolder != folder || nowScale != scale || !drawn) {
        folder = nowFolder;
        scale = nowScale;
        icon = loadIconForEngine(name, size);
        // Set even if loading failed, so a missing icon is not searched for and reported again at
        // each paint, only after the next style or scale change.
        drawn = true;
    }
}

void StyleIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    Refresh();
    icon.paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize StyleIconEngine::actualSize(const QSize& s, QIcon::Mode mode, QIcon::State state)
{
    Refresh();
    return icon.actualSize(s, mode, state);
}

QPixmap StyleIconEngine::pixmap(const QSize& s, QIcon::Mode mode, QIcon::State state)
{
    Refresh();
    return icon.pixmap(s, mode, state);
}

// The copy takes over the pixmaps drawn so far along with their folder and scale, and from then on
// refreshes on its own.
QIconEngine* StyleIconEngine::clone() const { return new StyleIconEngine(*this); }

QIcon iconByPrefix(const QString& name, const QSize& size)
{
    // Absolute names don't depend on the style folder, so they are drawn at once into a plain
    // icon, which keeps its scale when the style scale changes later.
    if (name.isEmpty() || IsAbsoluteResourceName(name))
        return iconByPrefixAbs(name, size, true);
    auto* engine = new StyleIconEngine(name, size);
    if (!engine->Load()) {
        // No QIcon owns the engine yet, so it is freed here. On success the QIcon below takes
        // ownership.
        delete engine;
        return QIcon();
    }
    return QIcon(engine);
}

QCursor LoadStyleCursor(const QString& name, int hotX, int hotY, int size)
{
    QPixmap pixmap;
    // The invalid size makes LoadScaledPixmap apply the style scale.
    const QSize requested = size > 0 ? QSize(size, size) : QSize(-1, -1);
    if (!LoadScaledPixmap(pixmap, QStringLiteral(":/cursors/") + name, requested) || pixmap.isNull()) {
        ReportMissingResource(QStringLiteral("cursor"), name);
        return QCursor(Qt::ArrowCursor);
    }
    return QCursor(pixmap, hotX, hotY);
}

// Takes the window icon's picture of exactly this width if there is one, else shrinks the first
// wider one: with 16, 32 and 48 available, a width of 24 is made from 32. This relies on the sizes
// coming in ascending order.
QPixmap AppIconPixmap(int width, bool scaleWidth)
{
    if (scaleWidth)
        width = qRound(width * CurrentStyleScale());
    const QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        return QPixmap();
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return QPixmap();
    for (const QSize& s : sizes) {
        if (s.width() == width)
            return icon.pixmap(s);
        if (s.width() > width)
            return icon.pixmap(s).scaledToWidth(width, Qt::SmoothTransformation);
    }
    return icon.pixmap(sizes.first()).scaledToWidth(width, Qt::SmoothTransformation);
}

// The button's icon must be set before this call for its icon size to be adjusted.
void SetStyledShape(QObject* object, const QString& shapeName)
{
    if (!object)
        return;
    object->setProperty("zorpaShape", shapeName);
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        const QIcon icon = button->icon();
        // 512x512 is only an upper bound, so the button gets the icon's own size below that.
        // Measuring a StyleIconEngine icon also makes it draw its pixmaps now.
        if (!icon.isNull())
            button->setIconSize(icon.actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off));
    }
}

// The properties are set on any object, while the icon itself is applied only to buttons. A name
// that can't be found gives a null icon, which clears the button's old one.
void SetStyledIcon(QObject* object, const QString& iconName, const QString& shapeName, const QSize& iconSize)
{
    if (!object)
        return;
    object->setProperty("zorpaShape", shapeName);
    object->setProperty("zorpaIcon", iconName);
    // Without a positive size the property is left untouched, and the icon takes its size from its
    // files.
    if (iconSize.width() > 0 && iconSize.height() > 0)
        object->setProperty("zorpaIconSize", iconSize);
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setIcon(iconByPrefix(iconName, iconSize));
}

} // namespace Zorpa::Style
