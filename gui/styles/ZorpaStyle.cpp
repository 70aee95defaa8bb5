// The classic style object: construction, palettes, skin pictures, the
// shared drawing scopes and the installation of a style with its scale.
#include "gui/styles/ZorpaStyle.h"

#include "core/ZorpaApplication.h"
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QFile>
#include <QPixmapCache>
#include <QStyleOption>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtDebug>

#include <algorithm>
#include <cmath>

// The compiled-in style resources live in this static library; nothing
// references their registration object, so it is initialised by name
// (outside any namespace) by the first style construction.
static void RegisterStyleResources() { Q_INIT_RESOURCE(zorpa_styles); }

namespace Zorpa::Style {

namespace {
// Style objects supply palettes and skin pictures from their own resource folder, and SetScale
// installs one of them for the whole application. Palettes are read on first use and kept by the
// style, while pictures go to Qt's shared pixmap cache, which SetScale empties because its keys do
// not contain the scale. The rest is drawing support: guards that restore a painter or style
// option when their scope ends, and helpers for arrows, colours and cache keys.
bool g_usePixmapCache = true;
bool g_resourcesRegistered = false;
} // namespace

bool UsePixmapCache() { return g_usePixmapCache; }

// The resources are registered once per process, before anything here opens a file below
// ":/Styles/". The environment variable can only switch the flag off; no later style turns it on
// again.
ZorpaStyle::ZorpaStyle()
{
    setObjectName(QStringLiteral("ZorpaStyle"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/ZorpaStyle/"));
    if (!g_resourcesRegistered) {
        RegisterStyleResources();
        g_resourcesRegistered = true;
    }
    if (qEnvironmentVariableIsSet("QT_STYLE_NO_PIXMAPCACHE"))
        g_usePixmapCache = false;
}

ZorpaStyle::~ZorpaStyle()
{
    animatedBars.clear();
    // animationTimer is a timer id, with 0 standing for no running timer.
    if (animationTimer)
        killTimer(animationTimer);
}

DarkStyle::DarkStyle()
{
    setObjectName(QStringLiteral("DarkStyle"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/DarkStyle/"));
}

MidStyle::MidStyle()
{
    // LoadSkinPixmap compares the application style's object name with this string to choose its
    // fallback folder, so the two must stay the same.
    setObjectName(QStringLiteral("MidStyle"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/MidStyle/"));
}

// Ends with a slash, as callers append the file name directly.
QString ZorpaStyle::ResourcePath() const { return property("ResourcePath").toString(); }

// The cache is filled before the file is opened, so a missing or unreadable file leaves a default
// palette that is returned from then on without another attempt. The style keeps ownership of the
// returned object.
ExtendedPalette* ZorpaStyle::GetExtendedPalette() const
{
    if (extendedPaletteCache)
        return extendedPaletteCache.get();
    extendedPaletteCache = std::make_unique<ExtendedPalette>();
    const QString path = ResourcePath() + QStringLiteral("Extended.palette");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Can not find standard palette file:" << path;
        return extendedPaletteCache.get();
    }
    try {
        QXmlStreamReader reader(&file);
        *extendedPaletteCache = LoadExtendedPalette(reader, ExtendedPalette());
    } catch (...) {
        qDebug() << "Can not parse standard palette file:" << path;
    }
    return extendedPaletteCache.get();
}

void ZorpaStyle::LoadStandardPalette() const
{
    standardPaletteCache = std::make_unique<QPalette>();
    const QString path = ResourcePath() + QStringLiteral("Standard.palette");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Can not find standard palette file:" << path;
        return;
    }
    try {
        QXmlStreamReader reader(&file);
        *standardPaletteCache = LoadPalette(reader, QPalette());
    } catch (...) {
        qDebug() << "Can not parse standard palette file:" << path;
    }
}

QPalette ZorpaStyle::standardPalette() const
{
    if (!standardPaletteCache)
        LoadStandardPalette();
    return *standardPaletteCache;
}

// Searches the style's own folder, then DarkStyle's for three named application styles, then
// ZorpaStyle's. Returns false only when all of them fail, and a failure is not cached.
bool ZorpaStyle::LoadSkinPixmap(const char* name, QPixmap& pixmap) const
{
    const QString relative = QString::fromLatin1(name ? name : "");
    const QString key = ResourcePath() + relative;
    if (QPixmapCache::find(key, &pixmap))
        return true;
    if (!LoadScaledPixmap(pixmap, key)) {
        bool loaded = false;
        // The fallback depends on the style installed in the application, which need not be this
        // object.
        const QStyle* app = QApplication::style();
        const QString appName = app ? app->objectName() : QString();
        if (appName == QLatin1String("ModernGray") || appName == QLatin1String("MidStyle") ||
            appName == QLatin1String("ModernDarkShadow"))
            loaded = LoadScaledPixmap(pixmap, QStringLiteral(":/Styles/DarkStyle/") + relative);
        if (!loaded)
            loaded = LoadScaledPixmap(pixmap, QStringLiteral(":/Styles/ZorpaStyle/") + relative);
        if (!loaded) {
            ReportMissingResource(QStringLiteral("skin"), relative);
            return false;
        }
    }
    // A fallback picture is stored under this style's own key, so the next request finds it
    // without searching again.
    QPixmapCache::insert(key, pixmap);
    return true;
}

QPixmap ZorpaStyle::EmptyPatternPixmap(int cellSize) const
{
    // The key uses the size as requested. A request for 0 is stored under "emptyPattern_0"
    // although its real size follows the scale, which is one reason why SetScale must clear the
    // cache.
    const QString key = ResourcePath() + QStringLiteral("emptyPattern_") + QString::number(cellSize);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    // A size below 1 means automatic: at scale 1.5 a cell is qRound(4.5) = 5 pixels and the image
    // 10 x 10.
    if (cellSize < 1)
        cellSize = qRound(scale * 3);
    cellSize = std::max(cellSize, 1);
    // Two cells each way is the smallest piece that repeats without a seam. The top left cell is
    // white.
    QImage image(2 * cellSize, 2 * cellSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = ((y / cellSize) % 2) != ((x / cellSize) % 2) ? qRgb(204, 204, 204) : qRgb(255, 255, 255);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void ZorpaStyle::SetScale(QStyle* style, double x)
{
    if (!style)
        return;
    // Zero, negative and non-finite values all end up as the automatic scale, and anything above
    // the maximum is cut to it.
    x = SanitizeUiScale(x);
    if (x == 0)
        x = DefaultUiScale();
    const double maxScale = MaxUiScale();
    if (x > maxScale)
        x = maxScale;
    // A style of another class has no scale to set, but it is still installed and the widgets are
    // still rescaled by x.
    if (auto* zs = qobject_cast<ZorpaStyle*>(style))
        zs->scale = x;
    // Done before the new palette is set, so widgets carrying a fake palette drop it and inherit
    // the new one. Setting an invalid QVariant removes a dynamic property.
    for (QWidget* w : QApplication::allWidgets()) {
        w->setProperty("FakeDisabled", QVariant());
        if (w->property("FakePalette").isValid()) {
            w->setPalette(QPalette());
            w->setProperty("FakePalette", QVariant());
        }
    }
    QApplication::setPalette(style->standardPalette());
    // Emptied after the scale is set and before the style is installed, so that polishing and
    // repainting cannot pick up pictures made for the old scale.
    QPixmapCache::clear();
    QApplication::setStyle(style); // the application owns the style from here on
    for (QWidget* top : QApplication::topLevelWidgets())
        ScaleWidget(top, x, true);
    if (auto* app = ZorpaApplication::instance()) {
        // Told last, so receivers of styleChanged find the style, palette and widget sizes already
        // in place.
        app->setStyleScale(x);
        emit app->styleChanged();
    }
}

// ---- Shared drawing scopes and helpers.

PainterStateGuard::PainterStateGuard(QPainter* p, bool full) : painter(p), fullSave(full)
{
    if (!painter)
        return;
    if (fullSave) {
        painter->save();
        return;
    }
    // The light mode remembers only pen, brush and clip. Code that changes the font, transform or
    // render hints needs the full save. The clip is in logical coordinates, so the transform must
    // be the same again when the guard ends.
    pen = painter->pen();
    brush = painter->brush();
    hadClip = painter->hasClipping();
    if (hadClip)
        clip = painter->clipRegion();
}

PainterStateGuard::~PainterStateGuard()
{
    if (!painter)
        return;
    if (fullSave) {
        painter->restore();
        return;
    }
    painter->setPen(pen);
    painter->setBrush(brush);
    // The old region replaces the current clip; intersecting would keep any narrowing done inside
    // the scope.
    if (hadClip)
        painter->setClipRegion(clip, Qt::ReplaceClip);
    else
        painter->setClipping(false);
}

// Acts only on a disabled option whose widget is marked as fake disabled. The guard must not
// outlive the option, since its destructor writes to it.
EnabledLookGuard::EnabledLookGuard(const QStyleOption* opt, const QWidget* widget)
{
    if (!opt || !widget || (opt->state & QStyle::State_Enabled) || !IsFakeDisabled(widget))
        return;
    // The option is the caller's object; it is changed for the duration of
    // the drawing call only and put back by the destructor.
    option = const_cast<QStyleOption*>(opt);
    state = option->state;
    group = option->palette.currentColorGroup();
    option->state |= QStyle::State_Enabled;
    if (group == QPalette::Disabled)
        option->palette.setCurrentColorGroup(QPalette::Active);
}

EnabledLookGuard::~EnabledLookGuard()
{
    if (!option)
        return;
    option->state = state;
    option->palette.setCurrentColorGroup(group);
}

void DrawLineArrow(QPainter* painter, const QPoint& centre, int rows, int offset, int direction)
{
    if (!painter || rows <= 0)
        return;
    // Unit steps for left, up, right and down. The mask below keeps the index in range, so 4 is
    // left again and -1 is down.
    static const int kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    const int d = direction & 3;
    const int dx = kSteps[d][0], dy = kSteps[d][1];
    const QPoint tip = centre + QPoint(offset * dx, offset * dy);
    for (int i = 0; i < rows; ++i) {
        // i pixels behind the tip, reaching i pixels to either side.
        const QPoint mid = tip - QPoint(i * dx, i * dy);
        // Swapping dx and dy turns the step across the arrow. For direction 3, centre (10, 10),
        // offset 1 and 3 rows, the tip is (10, 11), followed by lines from (9, 10) to (11, 10) and
        // from (8, 9) to (12, 9).
        const QPoint side(i * dy, i * dx);
        painter->drawLine(mid - QPoint(std::abs(side.x()), std::abs(side.y())),
                          mid + QPoint(std::abs(side.x()), std::abs(side.y())));
    }
}

// percent is the share of the first colour and is not clamped, so callers pass 0 to 100. Channels
// 200 and 100 at 25 percent give (5000 + 7500) / 100 = 125. Alpha comes from the first colour
// alone.
QColor MixColors(const QColor& first, const QColor& second, int percent)
{
    QColor c = first;
    c.setRgb((first.red() * percent + second.red() * (100 - percent)) / 100,
             (first.green() * percent + second.green() * (100 - percent)) / 100,
             (first.blue() * percent + second.blue() * (100 - percent)) / 100, first.alpha());
    return c;
}

namespace {
// Undoes the sRGB gamma per channel and weights the results, giving 0 for black and 1 for white.
// Alpha is ignored.
double RelativeLuminance(const QColor& c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
} // namespace

// The order of the colours does not matter. The result runs from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black and white; the added 0.05 also prevents a division by zero.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// On grey (119, 119, 119) white reaches only about 4.48 and is passed over, while black reaches
// about 4.69. Black or white reaches 4.5 on any fill, so the last line always meets the limit too.
QColor ReadableOn(const QColor& fill, const QColor& preferred, const QColor& other)
{
    if (ContrastRatio(fill, preferred) >= 4.5)
        return preferred;
    if (ContrastRatio(fill, other) >= 4.5)
        return other;
    return ContrastRatio(fill, Qt::black) >= ContrastRatio(fill, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

void DrawLineBetween(QPainter* painter, const QPoint& a, const QPoint& b) { painter->drawLine(a, b); }

// option must not be null. Anything else that changes the picture, such as a check mark or the
// scale, has to be part of name, or different pictures would share one key.
QString StylePixmapCacheKey(const QString& name, const QStyleOption* option, const QSize& size)
{
    int active = 0;
    // Only complex options have activeSubControls, so the type is checked before the cast; for the
    // others the field is 0.
    if (option->type >= QStyleOption::SO_Complex)
        active = int(static_cast<const QStyleOptionComplex*>(option)->activeSubControls);
    return QString::asprintf("%s-%d-%d-%d-%lld-%dx%d", qPrintable(name), int(option->state), int(option->direction),
                             active, option->palette.cacheKey(), size.width(), size.height());
}

} // namespace Zorpa::Style
