// The window's looks under the shadowed themes: the current tab of the
// effect panel is the one that carries the accent; the combo boxes' arrows
// stand out from their box, also under the pointer; the navigator's box
// keeps its title and its height, and the panel below it its place, across
// a theme switch made in the Preferences.
#include "EditorTestSupport.h"

#include "core/ApplicationHooks.h"
#include "editor/OptionsUI.h"
#include "editor/PluginUI.h"
#include "gui/Rollup.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QHash>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const char* const kThemes[] = {"ModernDarkShadow", "ModernMidShadow", "ModernLightShadow"};

// The contrast ratio of two colours as the web's accessibility guidelines
// define it (relative luminance of sRGB).
double Luminance(const QColor& c)
{
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

int Distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// How many pixels of the rectangle have the colour (within a small
// tolerance for anti-aliasing).
int CountColour(const QImage& image, const QRect& r, const QColor& c)
{
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            n += Distance(image.pixel(x, y), c.rgb()) <= 12 ? 1 : 0;
    return n;
}

class WindowLooks : public EditorWindowTest
{
protected:
    WindowLooks() : EditorWindowTest(QSize(1280, 800), false) {}
    void SetUp() override
    {
        old_ = QApplication::style()->objectName();
        // The Preferences apply a theme through the application's hooks.
        oldHooks_ = Zorpa::GetApplicationHooks();
        Zorpa::ApplicationHooks hooks = oldHooks_;
        hooks.createStyle = &Zorpa::Style::CreateStyle;
        hooks.setStyleScale = &Zorpa::Style::ZorpaStyle::SetScale;
        Zorpa::SetApplicationHooks(hooks);
        EditorWindowTest::SetUp();
    }
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        Zorpa::SetApplicationHooks(oldHooks_);
        Zorpa::Style::ZorpaStyle::SetScale(Zorpa::Style::CreateStyle(old_), 1.0);
    }
    // The theme the window starts with, as the settings give it at start-up.
    void StartWith(const char* theme)
    {
        Zorpa::Style::ZorpaStyle::SetScale(Zorpa::Style::CreateStyle(theme), 1.0);
        OpenWindow();
    }
    // Chooses the theme in the Preferences and presses OK, as a user does.
    void SwitchTheme(const QString& name)
    {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, name] {
            auto* d = qobject_cast<OptionsUI*>(QApplication::activeModalWidget());
            if (!d)
                return;
            timer->stop();
            timer->deleteLater();
            d->styleCombo->setCurrentIndex(d->styleCombo->findData(name));
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == "OK")
                    b->click();
        });
        timer->start();
        w->showOption();
        Settle(*w);
    }
    QTabWidget* EffectTabs() const
    {
        auto* params = Find<QWidget>("paramsWidget");
        if (!params)
            return nullptr;
        for (QTabWidget* t : params->findChildren<QTabWidget*>())
            if (t->isVisible() && t->count() > 1)
                return t;
        return nullptr;
    }

private:
    QString old_;
    Zorpa::ApplicationHooks oldHooks_;
};

} // namespace

TEST_F(WindowLooks, TheCurrentTabCarriesTheAccentAndTheOthersDoNot)
{
    for (const char* theme : kThemes) {
        SCOPED_TRACE(theme);
        StartWith(theme);
        const QColor accent = Zorpa::Style::StyleColor(Zorpa::Style::ActiveTabHeaderColor);
        const QColor page = Zorpa::Style::StyleColor(Zorpa::Style::TabRealBackgroundColor);
        ASSERT_TRUE(accent.isValid() && page.isValid());
        QTabWidget* tabs = EffectTabs();
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        // Each tab in turn is the current one, chosen with a click.
        for (int current = 0; current < bar->count(); ++current) {
            SCOPED_TRACE(bar->tabText(current).toStdString());
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(current).center());
            Settle(*w);
            ASSERT_EQ(bar->currentIndex(), current);
            const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int i = 0; i < bar->count(); ++i) {
                const QRect r = bar->tabRect(i);
                const int accentPixels = CountColour(image, r, accent);
                // The fill beside the label, clear of the text and the edges.
                const QRgb fill = image.pixel(r.left() + 4, r.center().y());
                if (i == current) {
                    EXPECT_GE(accentPixels, r.width() / 2) << "the current tab shows the accent";
                    EXPECT_LE(Distance(fill, page.rgb()), 12) << "the current tab has the page's colour";
                } else {
                    EXPECT_LT(accentPixels, 4) << "tab " << i << " is not marked as current";
                    EXPECT_GT(Distance(fill, page.rgb()), 12) << "tab " << i << " lies apart from the page";
                }
            }
        }
        w.reset();
    }
}

TEST_F(WindowLooks, ComboArrowsStandOutFromTheirBox)
{
    // A non-editable combo box draws its arrow picture on the box's fill;
    // under the pointer both change. The arrow must keep the contrast that
    // graphical controls need (3 : 1) in both states.
    for (const char* theme : kThemes) {
        SCOPED_TRACE(theme);
        StartWith(theme);
        for (const char* name : {"comboCategories", "comboTools"}) {
            SCOPED_TRACE(name);
            auto* combo = Find<QComboBox>(name);
            ASSERT_NE(combo, nullptr);
            for (bool hovered : {false, true}) {
                SCOPED_TRACE(hovered ? "under the pointer" : "at rest");
                QStyleOptionComboBox opt;
                opt.initFrom(combo);
                opt.editable = false;
                opt.currentText = combo->currentText();
                opt.subControls = QStyle::SC_All;
                opt.state |= QStyle::State_Enabled;
                opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
                if (hovered)
                    opt.state |= QStyle::State_MouseOver;
                QImage image(combo->size(), QImage::Format_RGB32);
                image.fill(combo->palette().color(QPalette::Window));
                {
                    QPainter p(&image);
                    combo->style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, combo);
                }
                const QRect arrow =
                    combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
                ASSERT_FALSE(arrow.isEmpty());
                // The box's fill: the most frequent colour of the arrow's area;
                // the arrow: the pixel that differs most from it.
                QHash<QRgb, int> counts;
                for (int y = arrow.top(); y <= arrow.bottom(); ++y)
                    for (int x = arrow.left(); x <= arrow.right(); ++x)
                        ++counts[image.pixel(x, y)];
                QRgb fill = 0;
                int most = 0;
                for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                    if (it.value() > most) {
                        most = it.value();
                        fill = it.key();
                    }
                QRgb mark = fill;
                for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                    if (Distance(it.key(), fill) > Distance(mark, fill))
                        mark = it.key();
                EXPECT_GE(Contrast(QColor(mark), QColor(fill)), 3.0)
                    << "arrow " << QColor(mark).name().toStdString() << " on " << QColor(fill).name().toStdString();
            }
        }
        w.reset();
    }
}

TEST_F(WindowLooks, TheNavigatorBoxKeepsItsTitleAndHeightAcrossAThemeSwitch)
{
    StartWith("ModernDarkShadow");
    auto* box = Find<Zorpa::GUI::RollupBox>("boxNavigator");
    auto* below = Find<QWidget>("frameCombo");
    ASSERT_TRUE(box && below);
    auto* title = box->headerWidget()->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    const int height = box->height();
    const QPoint place = below->mapTo(w.get(), QPoint());
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(title->text(), "Navigator");
        EXPECT_TRUE(title->isVisible());
        // The title reads on the header.
        const QPalette p = title->palette();
        EXPECT_GE(Contrast(p.color(QPalette::WindowText), box->headerWidget()->palette().color(QPalette::Window)), 3.0);
        EXPECT_EQ(box->height(), height);
        EXPECT_EQ(below->mapTo(w.get(), QPoint()), place) << "the panel below the navigator stays in its place";
    };
    check("at the start");
    for (const char* theme : {"ModernMidShadow", "ModernLightShadow", "ModernDarkShadow"}) {
        SwitchTheme(theme);
        ASSERT_EQ(QApplication::style()->objectName(), theme);
        check(theme);
    }
}
