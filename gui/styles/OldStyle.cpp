// The old style: the platform look with skinned horizontal sliders.
#include "gui/styles/OldStyle.h"

#include "gui/styles/Palette.h"
#include "gui/styles/StyleIcons.h"
#include "gui/styles/ZorpaStyle.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QXmlStreamReader>
#include <QtDebug>

namespace Zorpa::Style {

// Paints horizontal sliders from skin pictures kept under a resource prefix and hands the other
// standard controls to the proxied platform style. Painting fetches its pictures through the
// pixmap cache, while pixel metrics and the slider size are measured from the picture files
// themselves, so layout follows the skin. Controls numbered from CC_CustomBase upwards go to a
// shared drawing routine instead. The standard palette is read from a resource document on the
// first request and kept in mutable members.
ZorpaOldStyle::ZorpaOldStyle()
{
    setObjectName(QStringLiteral("ZorpaOldStyle"));
    // The prefix ends in a slash because names are appended to it directly:
    // "skin/slider_brush.png" becomes ":/OldStyle/skin/slider_brush.png".
    setProperty("ResourcePath", QStringLiteral(":/OldStyle/"));
}

ZorpaOldStyle::~ZorpaOldStyle() = default;

QString ZorpaOldStyle::ResourcePath() const { return property("ResourcePath").toString(); }

// Returns true with the picture in pixmap, taken from the process-wide cache or else from the
// resources. A failed load is not cached, so the next request tries the file again.
bool ZorpaOldStyle::LoadSkinPixmap(const char* name, QPixmap& pixmap) const
{
    // Cached under the bare name: a classic-style lookup under a full path
    // never finds these entries, and the other way round.
    const QString key = QString::fromLatin1(name ? name : "");
    if (QPixmapCache::find(key, &pixmap))
        return true;
    if (!pixmap.load(ResourcePath() + key)) {
        ReportMissingResource(QStringLiteral("skin"), key);
        return false;
    }
    QPixmapCache::insert(key, pixmap);
    return true;
}

QSize ZorpaOldStyle::SkinSize(const char* name) const
{
    // Bypasses LoadSkinPixmap, so measuring neither fills the cache nor reports a missing picture.
    QPixmap pixmap(ResourcePath() + QLatin1String(name));
    return pixmap.isNull() ? QSize(0, 0) : pixmap.size();
}

QPalette ZorpaOldStyle::standardPalette() const
{
    if (!paletteLoaded) {
        // Set before the attempt, so a missing document is looked for and logged once; later calls
        // return the default-constructed palette.
        paletteLoaded = true;
        const QString path = ResourcePath() + QStringLiteral("Standard.palette");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qDebug() << "Can not find standard palette file:" << path;
        } else {
            // LoadPalette throws when the document's DTD is not named "palette". The assignment is
            // then skipped and the member keeps its default value. Malformed XML does not throw:
            // it yields the base passed in.
            try {
                QXmlStreamReader reader(&file);
                palette = LoadPalette(reader, QPalette());
            } catch (...) {
                qDebug() << "Can not parse standard palette file:" << path;
            }
        }
    }
    return palette;
}

void ZorpaOldStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    // CC_CustomBase has the top bit set and would be negative as a signed int, hence the unsigned
    // comparison.
    if (unsigned(control) >= unsigned(CC_CustomBase)) {
        // The program's own controls: the platform base draws none of them.
        DrawOwnComplexControl(nullptr, control, option, painter, widget);
        return;
    }
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    PainterStateGuard guard(painter);
    const QRect g = QProxyStyle::subControlRect(CC_Slider, option, SC_SliderGroove, widget);
    const QRect hd = QProxyStyle::subControlRect(CC_Slider, option, SC_SliderHandle, widget);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    if ((option->subControls & SC_SliderGroove) && g.isValid() && horizontal) {
        QPixmap blue, grey, left, right;
        // The blue part ends where the handle starts: with the groove at x 0 and the handle at x
        // 80 it covers 0 to 79.
        if (LoadSkinPixmap("skin/slider_blue_brush.png", blue))
            painter->drawTiledPixmap(QRectF(g.left(), g.top(), hd.left() - g.left(), g.height()), blue);
        if (LoadSkinPixmap("skin/slider_grey_brush.png", grey))
            painter->drawTiledPixmap(QRectF(hd.left(), hd.top(), g.width() - hd.left(), g.height()), grey);
        if (LoadSkinPixmap("skin/slider_left_brush.png", left))
            painter->drawPixmap(g.left(), g.top(), left);
        // QRect::right() is the last pixel inside the rectangle, so a groove covering 0 to 199
        // gets this cap at x 198.
        if (LoadSkinPixmap("skin/slider_right_brush.png", right))
            painter->drawPixmap(g.right() - 1, g.top(), right);
    }
    if ((option->subControls & SC_SliderTickmarks) && slider->tickPosition != QSlider::NoTicks) {
        // The copy asks for tick marks alone; passing the original option would let the platform
        // style paint its own groove and handle over the skin.
        QStyleOptionSlider ticks(*slider);
        ticks.version = 1;
        ticks.subControls = SC_SliderTickmarks;
        QProxyStyle::drawComplexControl(control, &ticks, painter, widget);
    }
    // Painted last so that the handle lies over the groove and the tick marks.
    if ((option->subControls & SC_SliderHandle) && hd.isValid() && horizontal) {
        QPixmap handle;
        if (LoadSkinPixmap("skin/slider_brush.png", handle))
            painter->drawPixmap(hd.topLeft(), handle);
    }
}

QStyle::SubControl ZorpaOldStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                        const QPoint& pos, const QWidget* widget) const
{
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

QRect ZorpaOldStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sc,
                                    const QWidget* widget) const
{
    return QProxyStyle::subControlRect(control, option, sc, widget);
}

int ZorpaOldStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_SliderThickness: return SkinSize("skin/slider_brush.png").height();
    case PM_SliderControlThickness: return SkinSize("skin/slider_grey_brush.png").height();
    case PM_SliderLength: return SkinSize("skin/slider_brush.png").width();
    case PM_SliderTickmarkOffset:
        if (qstyleoption_cast<const QStyleOptionSlider*>(option))
            return QProxyStyle::pixelMetric(metric, option, widget);
        return 0;
    // The travel left for the handle: a horizontal slider 200 wide with a handle picture 12 wide
    // has 188. The picture's width is subtracted in both orientations, matching PM_SliderLength.
    case PM_SliderSpaceAvailable:
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return (slider->orientation == Qt::Horizontal ? slider->rect.width() : slider->rect.height()) -
                   SkinSize("skin/slider_brush.png").width();
        return 0;
    default: break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize ZorpaOldStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                      const QWidget* widget) const
{
    if (type == CT_Slider) {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!slider)
            return contents;
        int thickness = pixelMetric(PM_SliderThickness, option, widget);
        const int offset = pixelMetric(PM_SliderTickmarkOffset, option, widget);
        // The tick positions are bit flags, and TicksBothSides sets both. A thickness of 16 with
        // an offset of 4 therefore grows to 24 with ticks on both sides and stays 16 with none.
        if (slider->tickPosition & QSlider::TicksBelow)
            thickness += offset;
        if (slider->tickPosition & QSlider::TicksAbove)
            thickness += offset;
        QSize size = contents;
        if (slider->orientation == Qt::Horizontal)
            size.setHeight(thickness);
        else
            size.setWidth(thickness);
        return size;
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int ZorpaOldStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    // The value is a mouse button mask, and 1 is Qt::LeftButton: a left click on the groove moves
    // the handle straight there instead of by a page step.
    if (hint == SH_Slider_AbsoluteSetButtons)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace Zorpa::Style
