// Text on a style's own highlight colours can be read: every style draws a
// combo box's current text so it stands out in every state a user leaves it
// in (resting, with keyboard focus as after a choice, hovered, open), the
// oracle being the picture itself; and every style's palette pairs its
// selected-text colour with the fills it is drawn on.
#include "gui/styles/Palette.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

using namespace Zorpa::Style;

namespace {

// A combo box whose drawn state can be forced: hover cannot be made with a
// real pointer offscreen, so the state is added to the option the widget
// would paint with.
class StateCombo : public QComboBox
{
public:
    QStyle::State extra;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        opt.state |= extra;
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }
};

double Luma(QColor c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); }

double Luma(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

int Distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The largest brightness difference between the fill behind the text (the
// commonest colour of the middle band) and any pixel of that band.
double TextContrast(const QImage& image, const QRect& band)
{
    std::map<QRgb, int> counts;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    const QRgb fill =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 0;
    for (const auto& [c, n] : counts)
        if (Distance(c, fill) > 8)
            best = std::max(best, std::abs(Luma(c) - Luma(fill)));
    return best;
}

// The contrast ratio (1 to 21) of the fill behind a label (the commonest
// colour of the band) and the label's strongest pixel.
double ContrastRatioIn(const QImage& image, const QRect& band)
{
    std::map<QRgb, int> counts;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    if (counts.empty())
        return 0;
    const QRgb fill =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& [c, n] : counts)
        best = std::max(best, ContrastRatio(QColor(fill), QColor(c)));
    return best;
}

// A tool button drawn as hovered (a real pointer cannot hover offscreen).
class HoveredToolButton : public QToolButton
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        opt.state |= QStyle::State_MouseOver;
        painter.drawComplexControl(QStyle::CC_ToolButton, opt);
    }
};

struct StateCase
{
    const char* name;
    bool focus;
    QStyle::State extra;
};

} // namespace

class ComboTextContrast : public ::testing::TestWithParam<QString>
{};

TEST_P(ComboTextContrast, CurrentTextStandsOutInEveryState)
{
    QStyle* style = CreateStyle(GetParam());
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->objectName(), GetParam());
    ZorpaStyle::SetScale(style, 1.0);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QComboBox(&window);
    auto* combo = new StateCombo;
    combo->addItems({QStringLiteral("Black and White"), QStringLiteral("Sepia")});
    combo->setCurrentIndex(1);
    combo->setMinimumWidth(160);
    layout->addWidget(other);
    layout->addWidget(combo);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();

    const StateCase states[] = {{"resting", false, {}},
                                {"focused", true, {}},
                                {"hovered", false, QStyle::State_MouseOver},
                                {"focused and hovered", true, QStyle::State_MouseOver},
                                {"popup open", true, QStyle::State_On}};
    for (const StateCase& s : states) {
        (s.focus ? static_cast<QWidget*>(combo) : other)->setFocus(Qt::OtherFocusReason);
        combo->extra = s.extra;
        QApplication::processEvents();
        ASSERT_EQ(combo->hasFocus(), s.focus) << s.name;
        const QImage image = combo->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The text sits in the middle band of the edit field.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.rect = combo->rect();
        const QRect field = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
        const QRect band(field.left() + 2, field.center().y() - 3, field.width() - 4, 7);
        EXPECT_GE(TextContrast(image, band.intersected(image.rect())), 80.0)
            << GetParam().toStdString() << ", " << s.name << ": the text is hardly visible on its fill";
    }
    QApplication::setStyle(QStringLiteral("Fusion"));
}

// The fills the selected-text colour is drawn on: the hovered or open combo
// box and the selected tab (ActiveTabHeaderColor), a highlighted menu item.
TEST_P(ComboTextContrast, SelectedTextColourReadsOnItsFills)
{
    std::unique_ptr<QStyle> style(CreateStyle(GetParam()));
    auto* zorpa = qobject_cast<ZorpaStyle*>(style.get());
    ASSERT_NE(zorpa, nullptr);
    const ExtendedPalette* ext = zorpa->GetExtendedPalette();
    const QColor text = ext->Color(TabSelectedTextColor);
    ASSERT_TRUE(text.isValid());
    for (int fill : {int(ActiveTabHeaderColor), int(MenuItemHighlight)}) {
        const QColor back = ext->Color(fill);
        if (!back.isValid())
            continue;
        EXPECT_GE(std::abs(Luma(text) - Luma(back)), 80.0)
            << GetParam().toStdString() << ": " << text.name().toStdString() << " on " << back.name().toStdString()
            << " (role " << fill << ")";
    }
}

// The selected tab's name and a hovered text tool button with a menu (the
// view's "View" button) read on the fills the style paints behind them: a
// contrast ratio of at least 4.5 between the fill and the text, in the
// modern styles (the ones the Preferences offer).
class ModernTextContrast : public ::testing::TestWithParam<QString>
{};

TEST_P(ModernTextContrast, SelectedTabAndHoveredToolButtonTextsRead)
{
    QStyle* style = CreateStyle(GetParam());
    ASSERT_NE(style, nullptr);
    ZorpaStyle::SetScale(style, 1.0);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, QStringLiteral("Filter"));
    tabs->addTab(new QWidget, QStringLiteral("Signature"));
    tabs->setCurrentIndex(0);
    auto* button = new HoveredToolButton;
    button->setText(QStringLiteral("View"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(new QMenu(button));
    button->setMinimumSize(60, 22);
    layout->addWidget(tabs);
    layout->addWidget(button);
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();

    QTabBar* bar = tabs->tabBar();
    const QImage tabImage = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect tab = bar->tabRect(0);
    const QRect tabBand(tab.left() + 4, tab.top() + 3, tab.width() - 8, tab.height() - 6);
    EXPECT_GE(ContrastRatioIn(tabImage, tabBand.intersected(tabImage.rect())), 4.5)
        << GetParam().toStdString() << ": the selected tab's name";

    const QImage buttonImage = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QFontMetrics fm(button->font());
    const int tw = fm.horizontalAdvance(button->text());
    const QRect r = button->rect();
    const QRect buttonBand(std::max(2, r.center().x() - tw / 2 - 6), r.center().y() - fm.ascent() / 2, tw, fm.ascent());
    EXPECT_GE(ContrastRatioIn(buttonImage, buttonBand.intersected(buttonImage.rect())), 4.5)
        << GetParam().toStdString() << ": the hovered tool button's text";
    QApplication::setStyle(QStringLiteral("Fusion"));
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, ComboTextContrast, ::testing::ValuesIn([] {
                             const QStringList names = KnownStyleNames();
                             return std::vector<QString>(names.begin(), names.end());
                         }()),
                         [](const auto& info) { return info.param.toStdString(); });

INSTANTIATE_TEST_SUITE_P(ModernStyles, ModernTextContrast, ::testing::ValuesIn([] {
                             QStringList names = KnownStyleNames();
                             names.erase(std::remove_if(names.begin(), names.end(),
                                                        [](const QString& n) { return !n.startsWith("Modern"); }),
                                         names.end());
                             return std::vector<QString>(names.begin(), names.end());
                         }()),
                         [](const auto& info) { return info.param.toStdString(); });
