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

INSTANTIATE_TEST_SUITE_P(EveryStyle, ComboTextContrast, ::testing::ValuesIn([] {
                             const QStringList names = KnownStyleNames();
                             return std::vector<QString>(names.begin(), names.end());
                         }()),
                         [](const auto& info) { return info.param.toStdString(); });
