// Icons, pictures and cursors of the styles.
//
// A control names its icon relatively ("topbar/open"); iconByPrefix turns the
// name into a live icon that looks the files up in the current style's
// folder (":/Styles/<name>/") and, when missing there, in the folders of the
// related styles, and reloads itself when the style or the scale changes.
// The files of one icon are a prefix plus a state suffix ("-normal.svg",
// "-normal-hovered.png", ".png", "-hover.png", ...).
#pragma once

#include <QCursor>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class QSvgRenderer;
class QObject;

namespace Zorpa::Style {

// A non-empty name starting with '$', '/', ':' or '\', or whose second
// character is ':'.
bool IsAbsoluteResourceName(const QString& name);
// The application style's "ResourcePath" ("" for a style not of ours).
QString CurrentStyleFolder();
// Relative names get the current style folder in front; absolute and
// empty names are returned unchanged.
QString ResolveStyleResourcePath(const QString& name);

// The icon of a relative name (a live icon; null when nothing loads), or of
// an absolute prefix (loaded once).
QIcon iconByPrefix(const QString& name, const QSize& size = QSize(-1, -1));
QIcon iconByPrefixAbs(const QString& prefix, const QSize& size, bool log);
QIcon iconByPrefixAbsSvg(const QString& prefix, const QSize& size, bool log);
// A relative name for the current style with the folder fallbacks.
QIcon loadIconForEngine(const QString& name, const QSize& size);
// The folders tried after the style's own for a style name, in order.
QStringList FallbackStyleFolders(const QString& styleName);

// One picture file into pixmap: an explicit size (both sides >= 1) is the
// final size; without one the picture is enlarged by CurrentStyleScale.
bool LoadScaledPixmap(QPixmap& pixmap, const QString& path, const QSize& size = QSize(-1, -1));
QPixmap LoadRasterPixmap(const QString& path, const QSize& size, double factor);
QPixmap RenderSvgPixmap(QSvgRenderer& renderer, const QSize& size, double factor);
QPixmap FadedPixmap(const QPixmap& pixmap, double opacity);

// A cursor from ":/cursors/" + name; the arrow cursor when it does not load.
QCursor LoadStyleCursor(const QString& name, int hotX = -1, int hotY = -1, int size = -1);
// The application icon at a width (times the scale with scaleWidth).
QPixmap AppIconPixmap(int width, bool scaleWidth);

// Called with every resource name that a lookup of iconByPrefix,
// LoadSkinPixmap or LoadStyleCursor finds in no folder of its fallback
// chain. The lookups stay silent for users; tests install a hook to catch
// names the resources lack. An empty function removes the hook.
using MissingResourceHook = std::function<void(const QString& kind, const QString& name)>;
void SetMissingResourceHook(MissingResourceHook hook);
void ReportMissingResource(const QString& kind, const QString& name);

// The engine of a live icon: reloads when the style folder or the scale
// differs from those it last loaded with.
class StyleIconEngine : public QIconEngine
{
public:
    StyleIconEngine(const QString& name, const QSize& size);
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

    bool Load();

private:
    void Refresh();

    QString folder;
    QString name;
    QIcon icon;
    double scale = 1.0;
    QSize size;
    bool drawn = false;
};

} // namespace Zorpa::Style
