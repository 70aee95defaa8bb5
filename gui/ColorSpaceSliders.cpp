/*
 * Shows a colour as a set of integer slider rows and rebuilds a colour from them when a row moves.
 * The free functions hold the arithmetic: one turns a colour's components into row integers,
 * another turns the integers back. The widget has four rows that it relabels and reranges for each
 * space, so a change of space must run before colours are shown in it. Colours coming in move the
 * rows with their signals blocked; only a moved row leads to a new colour and a signal. Space 0
 * borrows the grey row and is computed as space 1.
 */
#include "gui/ColorSpaceSliders.h"

#include "core/ZorpaApplication.h"
#include "gui/ColorSet.h"
#include "gui/GuiSettings.h"
#include "gui/SliderAndSpinBox.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace Zorpa::GUI {

using DataStorage::ColorExchange;

namespace {

// A Lab value keeps a and b as (a + 128) / 255.99609375 (cmm/ColorValue.h):
// rows map through that span so that they show the colour's a and b.
constexpr double kLabValueAbSpan = 255.99609375;

} // namespace

// The spaces take consecutive bits without overlap; space 3, for instance, gives bits 5 to 8,
// which is 0x1E0.
uint32_t ColorSpaceChannelMask(int space)
{
    switch (space) {
    case 1: return 1u << 1;
    case 2: return (1u << 2) | (1u << 3) | (1u << 4);
    case 3: return (1u << 5) | (1u << 6) | (1u << 7) | (1u << 8);
    case 4: return (1u << 9) | (1u << 10) | (1u << 11);
    case 5: return 1u << 12;
    default: return 0;
    }
}

int ColorSpaceRowCount(int space)
{
    switch (space) {
    case 0:
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
    }
}

ColorExchange ColorInSpace(const ColorExchange& color, int space)
{
    // A colour already of the space skips the conversion, so its components, alpha and profile
    // come back unchanged.
    if (color.model == space)
        return color;
    ColorExchange target(space);
    color.ConvertTo(target);
    return target;
}

int ColorSpaceRowValues(const ColorExchange& color, int space, int values[4])
{
    // This check leaves only space 4 for the default branch below. On a return of 0 the values
    // array is untouched, so callers fill it with zeros first.
    if (space < 1 || space > 4)
        return 0;
    const ColorExchange c = ColorInSpace(color, space);
    auto round = [](double v) { return int(std::lround(v)); };
    switch (space) {
    case 1: values[0] = round(double(c.values[0]) * 100.0); return 1;
    case 2:
        for (int i = 0; i < 3; ++i)
            values[i] = round(double(c.values[i]) * 255.0);
        return 3;
    case 3:
        for (int i = 0; i < 4; ++i)
            values[i] = round(double(c.values[i]) * 100.0);
        return 4;
    default:
        values[0] = round(double(c.values[0]) * 100.0);
        // A stored a of 0.5 gives 0.5 * 255.99609375 - 128 = -0.002, which rounds to 0, the
        // neutral middle of the row.
        values[1] = round(double(c.values[1]) * kLabValueAbSpan - 128.0);
        values[2] = round(double(c.values[2]) * kLabValueAbSpan - 128.0);
        return 3;
    }
}

ColorExchange ColorFromRowValues(int space, const int values[4], const ColorExchange& base)
{
    // Starting from the converted base is what carries over everything the rows don't show. For a
    // space without a case below, that converted base is the result.
    ColorExchange r = ColorInSpace(base, space);
    switch (space) {
    case 1: r.values[0] = float(values[0] / 100.0); break;
    case 2:
        for (int i = 0; i < 3; ++i)
            r.values[i] = float(values[i] / 255.0);
        break;
    case 3:
        for (int i = 0; i < 4; ++i)
            r.values[i] = float(values[i] / 100.0);
        break;
    case 4:
        r.values[0] = float(values[0] / 100.0);
        // The inverse of the mapping in ColorSpaceRowValues: a row value of 0 gives 128 /
        // 255.99609375, about 0.500008, which shows as 0 again.
        r.values[1] = float((values[1] + 128) / kLabValueAbSpan);
        r.values[2] = float((values[2] + 128) / kLabValueAbSpan);
        break;
    default: break;
    }
    return r;
}

namespace {

// How one row looks: its label, the two end colours of its groove and its integer range. The range
// must match the scale used in ColorSpaceRowValues and ColorFromRowValues.
struct RowLook
{
    const char* label;
    QColor from, to;
    int min, max;
};

// The rows of each space, in component order.
const std::vector<RowLook>& LooksOf(int space)
{
    // The tables are static because callers receive a reference; they are built on first use and
    // stay valid afterwards.
    static const std::vector<RowLook> grey = {{"L", Qt::black, Qt::white, 0, 100}};
    static const std::vector<RowLook> rgb = {
        {"R", Qt::black, Qt::red, 0, 255}, {"G", Qt::black, Qt::green, 0, 255}, {"B", Qt::black, Qt::blue, 0, 255}};
    static const std::vector<RowLook> cmyk = {{"C", Qt::white, Qt::cyan, 0, 100},
                                              {"M", Qt::white, Qt::magenta, 0, 100},
                                              {"Y", Qt::white, Qt::yellow, 0, 100},
                                              {"K", Qt::white, Qt::black, 0, 100}};
    static const std::vector<RowLook> lab = {{"L", Qt::black, Qt::white, 0, 100},
                                             {"a", Qt::green, Qt::magenta, -128, 127},
                                             {"b", Qt::blue, Qt::yellow, -128, 127}};
    static const std::vector<RowLook> none;
    switch (space) {
    case 0:
    case 1: return grey;
    case 2: return rgb;
    case 3: return cmyk;
    case 4: return lab;
    default: return none;
    }
}

} // namespace

ColorSpaceSliders::ColorSpaceSliders(QWidget* parent) : QWidget(parent), current_(2), lastEmitted_(2)
{
    layout_ = new QVBoxLayout(this);
    for (auto*& r : rows_) {
        r = new SliderAndSpinBox(this);
        layout_->addWidget(r);
        connect(r, &SliderAndSpinBox::valueChanged, this, &ColorSpaceSliders::onSliderAndSpinBoxChanged);
    }
    ColorExchange fg = ColorSet::Instance()->foreground;
    int space = fg.model;
    if (space == 0) {
        // A shared foreground of model 0 with channelId 0 starts the widget as white in RGB; with
        // another channelId it starts on the single grey row.
        if (fg.channelId == 0) {
            fg = ColorExchange::FromQColor(QColor(Qt::white));
            space = 2;
        } else {
            space = 1;
        }
    }
    SetColorSpace(space);
    onColorChanged(fg);
    if (ZorpaApplication* app = ZorpaApplication::instance())
        connect(app, &ZorpaApplication::languageChanged, this, &ColorSpaceSliders::Retranslate);
    Retranslate();
}

ColorSpaceSliders::~ColorSpaceSliders() = default;

void ColorSpaceSliders::Retranslate()
{
    for (SliderAndSpinBox* r : rows_)
        r->setStatusTip(QCoreApplication::translate("ColorComponentClass", "ColorComponent_Sliders_HINT"));
}

// Maps component order to entries of rows_. A single component uses the second row, so values[0]
// of a grey colour belongs to rows_[1], not rows_[0].
std::vector<int> ColorSpaceSliders::usedRows() const
{
    switch (rowCount_) {
    case 1: return {1};
    case 3: return {0, 1, 2};
    case 4: return {0, 1, 2, 3};
    default: return {};
    }
}

// Gives 4 for a three-row space, 5 for CMYK and 0 when one row or none is shown.
int ColorSpaceSliders::spacerCount() const
{
    int n = 0;
    for (QSpacerItem* s : spacers_)
        n += s ? 1 : 0;
    return n;
}

// Rebuilds the visible rows for a space and fills them from current_, converted if needed. The
// colour itself is not changed and colorChanged is not emitted.
void ColorSpaceSliders::SetColorSpace(int space)
{
    space_ = space;
    mask_ = ColorSpaceChannelMask(space);
    for (SliderAndSpinBox* r : rows_)
        r->hide();
    for (QSpacerItem*& s : spacers_) {
        if (s) {
            // removeItem hands the spacer back without destroying it, so it has to be deleted
            // here. The old spacers must all be gone before new ones go in, since the insert
            // positions below count on a layout holding only the four rows.
            layout_->removeItem(s);
            delete s;
            s = nullptr;
        }
    }
    const std::vector<RowLook>& looks = LooksOf(space);
    // A space outside 0..4 keeps the former count while its rows stay hidden; the colour slots
    // then do nothing, as they find no row values for it.
    rowCount_ = (space >= 0 && space <= 4) ? int(looks.size()) : rowCount_;
    if (looks.empty())
        return;
    if (looks.size() >= 3) {
        const int positions = int(looks.size()) + 1;
        for (int k = 0; k < positions; ++k) {
            spacers_[k] = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
            // Even positions put a stretch before, between and after the rows: with three rows the
            // spacers land at 0, 2, 4 and 6, and the unused fourth row follows them.
            layout_->insertItem(2 * k, spacers_[k]);
        }
    }
    int values[4] = {0, 0, 0, 0};
    ColorSpaceRowValues(current_, space == 0 ? 1 : space, values);
    const std::vector<int> used = usedRows();
    for (size_t k = 0; k < used.size() && k < looks.size(); ++k) {
        SliderAndSpinBox* r = rows_[used[k]];
        // Without the block, changing the range or value could call onSliderAndSpinBoxChanged
        // while some rows still hold numbers of the previous space.
        const QSignalBlocker block(r);
        r->setText(QString::fromLatin1(looks[k].label));
        r->setGradient(looks[k].from, looks[k].to);
        // The range comes before the value, so that the value meets the new limits: an a of -100
        // would not fit a former 0..255.
        r->setRange(looks[k].min, looks[k].max);
        r->setValue(values[k]);
        r->show();
    }
}

void ColorSpaceSliders::setColor(ColorExchange color)
{
    current_ = color;
    onColorChanged(color);
}

// Moves the rows only; setColor is the path that also stores the colour in current_.
void ColorSpaceSliders::onColorChanged(ColorExchange color)
{
    const int space = space_ == 0 ? 1 : space_;
    int values[4] = {0, 0, 0, 0};
    const int n = ColorSpaceRowValues(color, space, values);
    const std::vector<int> used = usedRows();
    for (int k = 0; k < n && k < int(used.size()); ++k) {
        const QSignalBlocker block(rows_[used[size_t(k)]]);
        rows_[used[size_t(k)]]->setValue(values[k]);
    }
}

// Reads all the used rows, not just the moved one, so the other components take their rounded
// values too: an RGB component of 0.3 shows as 77 and becomes 77 / 255, about 0.302.
void ColorSpaceSliders::onSliderAndSpinBoxChanged(int)
{
    const int space = space_ == 0 ? 1 : space_;
    if (space < 1 || space > 4)
        return;
    int values[4] = {0, 0, 0, 0};
    const std::vector<int> used = usedRows();
    for (size_t k = 0; k < used.size(); ++k)
        values[k] = rows_[used[k]]->value();
    current_ = ColorFromRowValues(space, values, current_);
    // The profile is compared separately, so a colour with equal components but another profile is
    // still reported. lastEmitted_ is updated before the signal, so a slot that moves a row again
    // compares with the new colour.
    if (!current_.IsEqual(lastEmitted_, false) || current_.profile != lastEmitted_.profile) {
        lastEmitted_ = current_;
        emit colorChanged(current_);
    }
}

void ColorSpaceSliders::SetSlidersAccordingColorSpace()
{
    // A missing setting means RGB.
    const int space = GuiSettingsGroup(QString()).value(QStringLiteral("colorSpaceForPopup"), 2).toInt();
    setContextMenuPolicy(space == 1 ? Qt::NoContextMenu : Qt::CustomContextMenu);
    SetColorSpace(space);
}

} // namespace Zorpa::GUI
