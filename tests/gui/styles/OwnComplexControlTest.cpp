// The program's own complex controls are drawn whatever style a widget has:
// the two-handle slider, the colour slider and the line dock under each of
// our styles, the old style and Qt's platform style paint and log no "not
// handled" warning, and the old style hands every one of our controls to a
// style that knows it.
#include "gui/GeneralSlider.h"
#include "gui/LineDock.h"
#include "gui/ZorpaDualParam.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using namespace Zorpa::Style;

namespace {

QStringList g_messages;

void Collect(QtMsgType, const QMessageLogContext&, const QString& text) { g_messages << text; }

// Collects what Qt logs while it lives.
class MessageTrap
{
public:
    MessageTrap()
    {
        g_messages.clear();
        previous_ = qInstallMessageHandler(&Collect);
    }
    ~MessageTrap() { qInstallMessageHandler(previous_); }
    QStringList NotHandled() const { return g_messages.filter(QStringLiteral("not handled")); }

private:
    QtMessageHandler previous_;
};

std::unique_ptr<QStyle> Make(const QString& name)
{
    if (name == QLatin1String("Fusion"))
        return std::unique_ptr<QStyle>(QStyleFactory::create(name));
    return std::unique_ptr<QStyle>(CreateStyle(name));
}

int Colours(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

} // namespace

TEST(OwnComplexControl, DualSliderPaintsUnderEveryStyleWithoutWarnings)
{
    QStringList names = KnownStyleNames();
    names << QStringLiteral("ZorpaOldStyle") << QStringLiteral("Fusion");
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QStyle> style = Make(name);
        ASSERT_TRUE(style);
        ZorpaDualSlider slider;
        slider.setStyle(style.get());
        slider.setUserRange(0, 100);
        slider.setRealRange(0.0, 1.0);
        slider.setMinRealDistance(0.05);
        slider.resize(200, std::max(16, slider.sizeHint().height()));
        slider.setRealValues(0.25, 0.75);
        QImage image(slider.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            MessageTrap trap;
            slider.render(&image);
            EXPECT_TRUE(trap.NotHandled().isEmpty()) << trap.NotHandled().join('\n').toStdString();
        }
        // Groove, band and two handles: more than the blank image an
        // unhandled control leaves.
        EXPECT_GE(Colours(image), 3);
        slider.setStyle(nullptr);
    }
}

// The other widgets that draw one of our controls themselves: rendered under
// every style, nothing is reported as not handled and the slider is drawn.
TEST(OwnComplexControl, ColourSliderAndLineDockPaintUnderEveryStyleWithoutWarnings)
{
    QStringList names = KnownStyleNames();
    names << QStringLiteral("ZorpaOldStyle") << QStringLiteral("Fusion");
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<QWidget>()> make;
        int leastColours; // an empty dock outside a window may draw nothing
    };
    const Case cases[] = {
        {"colour slider",
         [] {
             auto slider = std::make_unique<Zorpa::GUI::ColorSliderNew>();
             slider->setRange(0, 255);
             slider->setValue(100);
             slider->resize(200, std::max(16, slider->sizeHint().height()));
             return std::unique_ptr<QWidget>(std::move(slider));
         },
         2},
        {"line dock",
         [] {
             auto dock = std::make_unique<Zorpa::GUI::LineDock>(Zorpa::GUI::DockLeft, nullptr);
             dock->resize(60, 120);
             return std::unique_ptr<QWidget>(std::move(dock));
         },
         1},
    };
    for (const Case& c : cases) {
        for (const QString& name : names) {
            SCOPED_TRACE(std::string(c.what) + " / " + name.toStdString());
            std::unique_ptr<QStyle> style = Make(name);
            ASSERT_TRUE(style);
            std::unique_ptr<QWidget> widget = c.make();
            widget->setStyle(style.get());
            QImage image(widget->size(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            {
                MessageTrap trap;
                widget->render(&image);
                EXPECT_TRUE(trap.NotHandled().isEmpty()) << trap.NotHandled().join('\n').toStdString();
            }
            EXPECT_GE(Colours(image), c.leastColours);
            widget->setStyle(nullptr);
        }
    }
}

TEST(OwnComplexControl, OldStyleHandsEveryOwnControlOn)
{
    std::unique_ptr<QStyle> old = Make(QStringLiteral("ZorpaOldStyle"));
    ASSERT_TRUE(old);
    QImage image(60, 30, QImage::Format_ARGB32);
    for (int n = kCustomComplexFirst; n <= kCustomComplexLast; ++n) {
        SCOPED_TRACE(n);
        QStyleOptionComplex plain;
        plain.rect = image.rect();
        plain.palette = QApplication::palette();
        StyleOptionDualSlider dual;
        dual.rect = image.rect();
        dual.palette = QApplication::palette();
        dual.leftPos = 10;
        dual.rightPos = 50;
        dual.handleBefore = dual.handleAfter = 4;
        image.fill(Qt::transparent);
        MessageTrap trap;
        QPainter p(&image);
        old->drawComplexControl(CustomComplex(n), CustomComplex(n) == CC_DualSlider ? &dual : &plain, &p, nullptr);
        p.end();
        EXPECT_TRUE(trap.NotHandled().isEmpty()) << trap.NotHandled().join('\n').toStdString();
    }
}
