/*
 * Keeps one colour value, current_, in step with sliders, a hue/saturation field with its strip, a
 * hex field, custom cells and a screen sampler. The handler of each input rebuilds current_ and
 * refreshes the other views, whose signals are blocked meanwhile so that a refresh does not come
 * back as an edit. RowValues turns the colour into slider numbers and onColorValueChanged turns
 * them back, both by the mode numbers 0 to 4. Closing goes through done, which publishes the
 * colour; the destructor then writes the settings from the labels and cells. ShowColorDialog runs
 * this sequence modally for a swatch.
 */
#include "gui/ColorDialog.h"

#include "core/Settings.h"
#include "document/PureHueColor.h"
#include "gui/ColorPickers.h"
#include "gui/ColorSwatches.h"
#include "gui/GuiImages.h"
#include "gui/GuiSettings.h"
#include "gui/SliderAndSpinBox.h"
#include "gui/styles/StyleInterface.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

using DataStorage::ColorExchange;
using DataStorage::PixelFormat;

namespace {

// The ids select the channels and their order in the float pixel. Reading in RowValues and writing
// in onColorValueChanged must pass the same list for a mode, or the components would be swapped.
PixelFormat FloatFormat(std::vector<int> ids) { return PixelFormat(std::move(ids), -3); }

const QString kGroup = QStringLiteral("ColorDialog");

QString Tr(const char* text) { return QCoreApplication::translate("ColorDialog", text); }

// A slider's letter in the colour model's own spelling, the model named as
// the mode menu names it (French "RVB" gives "R", "V", "B").
QString Letter(const char* letter, const char* model)
{
    // The model goes in as the disambiguation text, so the "L" of Lab, HSL and Grayscale can each
    // have its own translation.
    return QCoreApplication::translate("ColorDialogMenu", letter, model);
}

// Decides by trying: one pixel is grabbed from the primary screen, and a null pixmap, or no screen
// at all, counts as not working.
bool ScreenGrabWorks()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QPoint at = screen->geometry().topLeft();
    return !screen->grabWindow(0, at.x(), at.y(), 1, 1).isNull();
}

// Starts at the object itself and stops at the nearest popup, found by class name. A null start
// does nothing. The constructor passes true; the destructor passes an invalid QVariant, which in
// Qt removes a dynamic property.
void SetPopupIgnoreAll(QObject* from, const QVariant& value)
{
    for (QObject* p = from; p; p = p->parent())
        if (p->inherits("Zorpa::GUI::PopupDialog")) {
            p->setProperty("IgnoreAll", value);
            return;
        }
}

} // namespace

int ColorDialog::RowValues(const ColorExchange& c, int mode, int v[4], bool rounded)
{
    float px[4] = {0, 0, 0, 0};
    auto cut = [rounded](double x) { return rounded ? int(std::lround(x)) : int(x); };
    switch (mode) {
    case 0:
        c.ToPixel(FloatFormat({2, 3, 4}), CMM::cProfile::ptr_t(), px, CMM::TransformOptions());
        for (int i = 0; i < 3; ++i)
            v[i] = cut(double(px[i]) * 255.0);
        return 3;
    case 1:
        c.ToPixel(FloatFormat({9, 10, 11}), CMM::cProfile::ptr_t(), px, CMM::TransformOptions());
        // Lab is rounded whatever the flag says. The two colour axes are stored shifted by 128:
        // 0.5 gives 127.5, rounded to 128, shown as 0.
        v[0] = int(std::lround(double(px[0]) * 100.0));
        v[1] = int(std::lround(double(px[1]) * 255.0)) - 128;
        v[2] = int(std::lround(double(px[2]) * 255.0)) - 128;
        return 3;
    case 2: {
        int h, s, l;
        c.ToQColor().getHsl(&h, &s, &l);
        // Qt reports hue -1 for a colour without hue, such as a grey; the slider starts at 0.
        v[0] = std::max(h, 0);
        // Integer division cuts the fraction: a saturation of 128 gives 12800 / 255 = 50, and 255
        // gives exactly 100.
        v[1] = s * 100 / 255;
        v[2] = l * 100 / 255;
        return 3;
    }
    case 3:
        c.ToPixel(FloatFormat({1}), CMM::cProfile::ptr_t(), px, CMM::TransformOptions());
        v[0] = int(double(px[0]) * 100.0);
        return 1;
    case 4:
        c.ToPixel(FloatFormat({5, 6, 7, 8}), CMM::cProfile::ptr_t(), px, CMM::TransformOptions());
        for (int i = 0; i < 4; ++i)
            v[i] = int(double(px[i]) * 100.0);
        return 4;
    default: return 0;
    }
}

// Builds the widgets first, then loads the stored colours, then wires the editors, and enters RGB
// mode last, because SetMode needs the four sliders and the hue ramp to exist.
ColorDialog::ColorDialog(QWidget* parent)
    : FileOptionsDialog(parent, 0x9D), result_(2), current_(ColorExchange::FromQColor(QColor(Qt::white)))
{
    setObjectName(QStringLiteral("ColorDialog"));
    setWindowTitle(Tr("ColorDialog"));
    resize(448, 261);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(4);
    outer->setContentsMargins(7, 5, 7, 6);
    QFont plain = font();
    plain.setStyleStrategy(QFont::NoAntialias);

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    colorPicker = new ColorPicker(this);
    colorPicker->setObjectName(QStringLiteral("colorPicker"));
    colorPicker->setFixedSize(222, 222);
    colorPicker->setFrameShape(QFrame::Panel);
    colorPicker->setFrameShadow(QFrame::Sunken);
    left->addWidget(colorPicker, 0, Qt::AlignTop);
    auto* hexRow = new QHBoxLayout;
    auto* hexLabel = new QLabel(Tr("Web Colors #"), this);
    hexLabel->setFont(plain);
    lineEditHex = new QLineEdit(this);
    lineEditHex->setObjectName(QStringLiteral("lineEditHex"));
    // Accepts hexadecimal digits only and turns them to upper case. With at most six of them, the
    // number parsed in onTextChanged stays within 0xFFFFFF.
    lineEditHex->setInputMask(QStringLiteral(">HHHHHH"));
    lineEditHex->setFont(plain);
    lineEditHex->setAcceptDrops(false);
    hexRow->addWidget(hexLabel, 8);
    hexRow->addWidget(lineEditHex, 11);
    left->addLayout(hexRow);
    outer->addLayout(left);

    colorLuminancePicker = new ColorLuminancePicker(this);
    colorLuminancePicker->setFixedSize(20, 228);
    outer->addWidget(colorLuminancePicker, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    auto* labels = new QHBoxLayout;
    auto label = [this, labels](const char* name, const char* tip) {
        auto* l = new ColorLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFixedSize(55, 55);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setToolTip(Tr(tip));
        labels->addWidget(l);
        return l;
    };
    colorLabel = label("colorLabel", "Current color");
    colorLabelLast = label("colorLabelLast", "Previous color");
    colorLabelPrelast = label("colorLabelPrelast", "Before the previous color");
    right->addLayout(labels);
    auto* slidersBox = new QWidget(this);
    auto* slidersLayout = new QVBoxLayout(slidersBox);
    slidersLayout->setSpacing(6);
    slidersLayout->setContentsMargins(0, 6, 0, 0);
    right->addWidget(slidersBox);
    auto* buttons = new QHBoxLayout;
    btnSampleEyedrop = new QPushButton(this);
    btnSampleEyedrop->setMaximumSize(30, 30);
    btnSampleEyedrop->setCheckable(true);
    Style::SetStyledIcon(btnSampleEyedrop, QStringLiteral("tools/eyedropper"), QStringLiteral("ToolType"));
    btAddToCustomColors = new QPushButton(Tr("Add to Custom Colors"), this);
    btAddToCustomColors->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(btnSampleEyedrop);
    buttons->addWidget(btAddToCustomColors);
    right->addLayout(buttons);
    auto* customLabel = new QLabel(Tr("Custom colors"), this);
    customLabel->setFont(plain);
    right->addWidget(customLabel);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(6);
    right->addLayout(grid);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    right->addWidget(buttonBox);
    outer->addLayout(right);
    FileOptionsDialog::ApplyWindowFlags(outer, ReserveTitleBar);
    // Installed on the application, not on a widget, so that eventFilter sees the mouse release
    // that ends sampling whichever object receives it. From here on the filter runs for every
    // event, which is harmless while sampling_ is false.
    qApp->installEventFilter(this);

    // Eleven stops, 30 degrees apart, from red at 0 to magenta at 300; SetMode gives them to the
    // hue slider.
    hueRamp_ = {QColor(255, 0, 0), QColor(255, 127, 0), QColor(255, 255, 0), QColor(127, 255, 0),
                QColor(0, 255, 0), QColor(0, 255, 127), QColor(0, 255, 255), QColor(0, 127, 255),
                QColor(0, 0, 255), QColor(127, 0, 255), QColor(255, 0, 255)};
    connect(btnSampleEyedrop, &QPushButton::clicked, this, &ColorDialog::onSampleScreenToggled);
    // Sampling needs a window system that lets the program read the screen
    // (not Wayland, not the offscreen platform): a test grab decides.
    btnSampleEyedrop->setEnabled(ScreenGrabWorks());
    connect(btAddToCustomColors, &QPushButton::clicked, this, &ColorDialog::on_btAddToCustomColors_clicked);

    // Cells are appended column by column: index = 2 * i + j, so cells 0 and 1 are the top and
    // bottom of the first column. The settings keys use this index, so another loop order would
    // move the user's saved colours.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 2; ++j) {
            auto* cell = new ColorCell(this);
            grid->addWidget(cell, j, i);
            cells.append(cell);
            connect(cell, &ColorCell::colorSelected, this, &ColorDialog::onColorSelected);
            connect(cell, &ColorCell::activeCell, this, &ColorDialog::onActiveCell);
        }
    const SettingsGroupRO group = GuiSettingsGroup(kGroup);
    // A missing key reads as opaque white. The alpha byte of a stored number is ignored by
    // fromRgb, so stored colours come back opaque.
    auto stored = [&group](const QString& key) {
        return ColorExchange::FromQColor(QColor::fromRgb(QRgb(group.value(key, 0xFFFFFFFFu).toUInt())));
    };
    colorLabelLast->color = stored(QStringLiteral("LastColor"));
    colorLabelPrelast->color = stored(QStringLiteral("PrelastColor"));
    for (int k = 0; k < 16; ++k)
        cells[k]->color = stored(QStringLiteral("CustomColors/%1").arg(k));

    eyedropper_ = EyedropperCursor();
    // A pick in the field goes to the strip, not to the dialog; the dialog listens only to the
    // strip's newHsv, which carries all three components.
    connect(colorPicker, &ColorPicker::newCol, colorLuminancePicker,
            qOverload<int, int>(&ColorLuminancePicker::setColor));
    connect(colorLuminancePicker, &ColorLuminancePicker::newHsv, this, &ColorDialog::setNewHsv);
    // The loop variable is a reference to the array element, so the new slider lands in the member
    // array.
    for (auto*& s : sliders) {
        s = new SliderAndSpinBox(slidersBox);
        slidersLayout->addWidget(s);
        connect(s, &SliderAndSpinBox::valueChanged, this, &ColorDialog::onColorValueChanged);
    }
    connect(lineEditHex, &QLineEdit::textChanged, this, &ColorDialog::onTextChanged);
    // The value 1 is what done and the destructor test for as acceptance; the button box has to go
    // through done for the colour to be published.
    connect(buttonBox, &QDialogButtonBox::accepted, this, [this]() { done(1); });
    connect(buttonBox, &QDialogButtonBox::rejected, this, [this]() { done(0); });
    connect(colorLabelLast, &ColorLabel::takeMyColor, this, &ColorDialog::onColorLabelDoubleClick);
    connect(colorLabelPrelast, &ColorLabel::takeMyColor, this, &ColorDialog::onColorLabelDoubleClick);
    adjustSize();
    SetPopupIgnoreAll(parent, true);

    menu_ = new QMenu(this);
    auto* group2 = new QActionGroup(this);
    group2->setExclusive(true);
    const char* names[5] = {"RGB", "Lab", "HSL", "Grayscale", "CMYK"};
    // The names, the handlers and the mode numbers in SetMode share one order; a new model has to
    // be added at the same position in each.
    void (ColorDialog::*handlers[5])() = {&ColorDialog::doRGB, &ColorDialog::doLab, &ColorDialog::doHSL,
                                          &ColorDialog::doGray, &ColorDialog::doCMYK};
    for (int i = 0; i < 5; ++i) {
        modeActions[i] = new QAction(QCoreApplication::translate("ColorDialogMenu", names[i]), this);
        modeActions[i]->setCheckable(true);
        menu_->addAction(modeActions[i]);
        group2->addAction(modeActions[i]);
        connect(modeActions[i], &QAction::triggered, this, handlers[i]);
    }
    // setChecked does not emit triggered, so the menu mark and the mode are set separately here.
    modeActions[0]->setChecked(true);
    setColorModeRGB(true);
    setTitleMenu(menu_);
}

// Undoes what the constructor and sampling changed outside the dialog, and saves the colours.
ColorDialog::~ColorDialog()
{
    SetPopupIgnoreAll(parent(), QVariant());
    SettingsGroupRW group = GuiSettingsGroup(kGroup);
    if (result() == 1) {
        // Shifts the history by one: the accepted colour becomes the last one, and the former last
        // one becomes the one before. The former "PrelastColor" is dropped. After a cancel both
        // keys stay as they were.
        group.setValue(QStringLiteral("LastColor"), uint(colorLabel->color.ToQColor().rgb()));
        group.setValue(QStringLiteral("PrelastColor"), uint(colorLabelLast->color.ToQColor().rgb()));
    }
    // Custom colours are saved after a cancel as well.
    for (int k = 0; k < cells.size(); ++k)
        group.setValue(QStringLiteral("CustomColors/%1").arg(k), uint(cells[k]->color.ToQColor().rgb()));
    qApp->removeEventFilter(this);
    // Sampling may still be running when the dialog goes away. The override cursor belongs to the
    // whole application and would otherwise outlive the dialog.
    if (sampling_) {
        QApplication::restoreOverrideCursor();
        releaseMouse();
    }
}

// Relabels and rescales the sliders for a model and loads them from current_, which itself stays
// unchanged, so switching models loses no precision.
void ColorDialog::SetMode(int mode)
{
    mode_ = mode;
    struct Row
    {
        QString caption;
        int min, max;
        QColor from, to;
    };
    std::vector<Row> rows;
    int first = 0;
    switch (mode) {
    case 0:
        rows = {{Letter("R", "RGB"), 0, 255, Qt::black, Qt::red},
                {Letter("G", "RGB"), 0, 255, Qt::black, Qt::green},
                {Letter("B", "RGB"), 0, 255, Qt::black, Qt::blue}};
        break;
    case 1:
        rows = {{Letter("L", "Lab"), 0, 100, Qt::black, Qt::white},
                {Letter("A", "Lab"), -128, 127, Qt::green, Qt::magenta},
                {Letter("B", "Lab"), -128, 127, Qt::blue, Qt::yellow}};
        break;
    case 2:
        // The empty colours are placeholders: the loop below gives hue the ramp, and ends the
        // saturation gradient in the pure colour of the current hue.
        rows = {{Letter("H", "HSL"), 0, 359, QColor(), QColor()},
                {Letter("S", "HSL"), 0, 100, QColor(128, 128, 128), QColor()},
                {Letter("L", "HSL"), 0, 100, Qt::black, Qt::white}};
        break;
    case 3:
        rows = {{Letter("L", "Grayscale"), 0, 100, Qt::black, Qt::white}};
        // Grayscale uses the third slider. updateSliders applies the same offset and
        // onColorValueChanged reads val(2), so all three must change together.
        first = 2;
        break;
    default:
        rows = {{Letter("C", "CMYK"), 0, 100, Qt::white, Qt::cyan},
                {Letter("M", "CMYK"), 0, 100, Qt::white, Qt::magenta},
                {Letter("Y", "CMYK"), 0, 100, Qt::white, Qt::yellow},
                {Letter("K", "CMYK"), 0, 100, Qt::white, Qt::black}};
        break;
    }
    int values[4] = {0, 0, 0, 0};
    RowValues(current_, mode, values, false);
    for (int i = 0; i < 4; ++i) {
        // Maps a slider to its row. In Grayscale, slider 2 gives row 0 and is shown, while sliders
        // 0, 1 and 3 give -2, -1 and 1 and are hidden.
        const int k = i - first;
        const bool shown = k >= 0 && k < int(rows.size());
        sliders[i]->setVisible(shown);
        if (!shown)
            continue;
        // Without the block, setting a range or value could run onColorValueChanged, which would
        // rebuild current_ from sliders that are only partly switched to the new model.
        const QSignalBlocker block(sliders[i]);
        sliders[i]->setText(rows[size_t(k)].caption);
        if (mode == 2 && k == 0)
            sliders[i]->setColors(hueRamp_);
        else if (mode == 2 && k == 1)
            sliders[i]->setGradient(QColor(128, 128, 128), Document::PureHueColor(values[0]));
        else
            sliders[i]->setGradient(rows[size_t(k)].from, rows[size_t(k)].to);
        // The range goes before the value, so that a Lab value such as -40 is not set against the
        // 0 to 255 range left from RGB.
        sliders[i]->setRange(rows[size_t(k)].min, rows[size_t(k)].max);
        sliders[i]->setValue(values[k]);
    }
}

// Like the four setters below, ignores false, so a mode is left only by entering another one.
void ColorDialog::setColorModeRGB(bool checked)
{
    if (checked)
        SetMode(0);
}
void ColorDialog::setColorModeLAB(bool checked)
{
    if (checked)
        SetMode(1);
}
void ColorDialog::setColorModeHSL(bool checked)
{
    if (checked)
        SetMode(2);
}
void ColorDialog::setColorModeGRAY(bool checked)
{
    if (checked)
        SetMode(3);
}
void ColorDialog::setColorModeCMYK(bool checked)
{
    if (checked)
        SetMode(4);
}

// Changes values only; ranges, captions and gradients remain those of the last SetMode.
void ColorDialog::updateSliders(bool rounded)
{
    int values[4] = {0, 0, 0, 0};
    const int n = RowValues(current_, mode_, values, rounded);
    const int first = mode_ == 3 ? 2 : 0;
    for (int k = 0; k < n; ++k) {
        const QSignalBlocker block(sliders[first + k]);
        sliders[first + k]->setValue(values[k]);
    }
}

void ColorDialog::updatePickers()
{
    int h, s, v;
    current_.ToQColor().getHsv(&h, &s, &v);
    {
        // An unblocked strip could report back to setNewHsv, which would replace current_ with a
        // colour rebuilt from whole-number HSV.
        const QSignalBlocker b1(colorPicker), b2(colorLuminancePicker);
        colorPicker->setColor(h, s);
        colorLuminancePicker->setColor(h, s, v);
    }
}

void ColorDialog::updateHexText()
{
    // Otherwise onTextChanged would replace a Lab or CMYK value with its 8-bit RGB form. The mask
    // drops alpha and the padding keeps six digits: (0, 128, 255) shows as 0080FF.
    const QSignalBlocker block(lineEditHex);
    lineEditHex->setText(
        QStringLiteral("%1").arg(current_.ToQColor().rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
}

void ColorDialog::updateCurrentLabel()
{
    // The destructor saves the colour from this label, not from current_, so each change of
    // current_ has to be followed by this call.
    colorLabel->color = current_;
    colorLabel->update();
}

void ColorDialog::setCurrentColor(const ColorExchange& color)
{
    current_ = color;
    updateSliders(true);
    updateHexText();
    updatePickers();
    updateCurrentLabel();
}

void ColorDialog::onColorSelected(ColorExchange color) { setCurrentColor(color); }
void ColorDialog::onColorLabelDoubleClick(ColorExchange color) { setCurrentColor(color); }

// Skips updatePickers because the pickers are the source of the change. The clamp turns a hue of
// -1 into 0 and 360 into 359.
void ColorDialog::setNewHsv(int h, int s, int v)
{
    current_ = ColorExchange::FromQColor(QColor::fromHsv(std::clamp(h, 0, 359), s, v, 255));
    updateSliders(true);
    updateHexText();
    updateCurrentLabel();
}

// Rebuilds the colour from the visible sliders. The sliders are not written back, since the
// conversions are not exactly reversible and could move the one being dragged.
void ColorDialog::onColorValueChanged()
{
    auto val = [this](int i) { return sliders[i]->value(); };
    ColorExchange next = current_;
    QColor check;
    switch (mode_) {
    case 0: next = ColorExchange::FromQColor(QColor(val(0), val(1), val(2), 255)); break;
    case 1: {
        // Reverses the shift made in RowValues: -128 becomes 0, 0 becomes 128 / 255 and 127
        // becomes 1. The profile of the current colour is kept.
        const float px[3] = {val(0) / 100.0f, (val(1) + 128) / 255.0f, (val(2) + 128) / 255.0f};
        next = ColorExchange::FromPixel(FloatFormat({9, 10, 11}), current_.profile, px);
        break;
    }
    case 2: {
        // The saturation gradient ends in the pure hue, so it has to follow the hue slider.
        sliders[1]->setGradient(QColor(128, 128, 128), Document::PureHueColor(val(0)));
        // Integer scaling loses a little: 50 percent becomes 127, which RowValues would read back
        // as 49.
        const int h = val(0), s = val(1) * 255 / 100, l = val(2) * 255 / 100;
        const QColor c = QColor::fromHsl(h, s, l, 255);
        next = ColorExchange::FromQColor(c);
        int h2, s2, l2;
        c.getHsl(&h2, &s2, &l2);
        if (h2 != h || s2 != s || l2 != l)
            qDebug("onColorValueChanged/HSL: (%d,%d,%d) -> RGB -> (%d,%d,%d)\n", h, s, l, h2, s2, l2);
        break;
    }
    case 3: {
        const float px[1] = {val(2) / 100.0f};
        next = ColorExchange::FromPixel(FloatFormat({1}), current_.profile, px);
        break;
    }
    default: {
        const float px[4] = {val(0) / 100.0f, val(1) / 100.0f, val(2) / 100.0f, val(3) / 100.0f};
        next = ColorExchange::FromPixel(FloatFormat({5, 6, 7, 8}), current_.profile, px);
        break;
    }
    }
    // A colour that cannot be shown as a valid QColor is dropped before anything is stored,
    // leaving current_ and the other views as they were.
    check = next.ToQColor();
    if (!check.isValid())
        return;
    current_ = next;
    updateHexText();
    updatePickers();
    updateCurrentLabel();
}

void ColorDialog::onTextChanged(QString text)
{
    bool ok = false;
    // Shorter text counts as the low digits: "FF" is 0x0000FF, blue. Empty text fails to parse and
    // keeps the colour. The field itself is not rewritten, so typing is not disturbed.
    const uint v = text.toUInt(&ok, 16);
    if (ok)
        current_ = ColorExchange::FromQColor(QColor::fromRgb(QRgb(v | 0xFF000000u)));
    updateSliders(true);
    updatePickers();
    updateCurrentLabel();
}

void ColorDialog::onActiveCell()
{
    // Relies on sender(), so it works only as a slot of a cell. Any other caller gives index -1
    // and leaves the active cell alone.
    const int i = cells.indexOf(qobject_cast<ColorCell*>(sender()));
    if (i >= 0)
        activeCell_ = i;
}

void ColorDialog::on_btAddToCustomColors_clicked(bool)
{
    cells[activeCell_]->color = current_;
    cells[activeCell_]->update();
    // Moves on so that repeated clicks fill successive cells; after cell 15 it returns to 0, which
    // keeps the index inside the sixteen cells.
    activeCell_ = activeCell_ >= 15 ? 0 : activeCell_ + 1;
}

// A mouse click reaches this slot after the application filter has already seen its release with
// sampling_ still false, so it is the next release that takes the colour.
void ColorDialog::onSampleScreenToggled(bool checked)
{
    sampling_ = checked;
    if (checked) {
        QApplication::setOverrideCursor(eyedropper_);
        grabMouse();
    }
}

bool ColorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && sampling_) {
        const QPoint global = QCursor::pos();
        QColor sampled;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // The screen under the cursor, in its own coordinates; a failed
            // grab (no window system access) gives an invalid colour.
            const QImage grab =
                screen->grabWindow(0, global.x() - screen->geometry().x(), global.y() - screen->geometry().y(), 1, 1)
                    .toImage();
            if (!grab.isNull())
                sampled = grab.pixelColor(0, 0);
        }
        // Cleared before the rest, so that the same release, delivered again to another object, is
        // not sampled twice. Cursor and mouse grab are then given back even if the pixel could not
        // be read.
        sampling_ = false;
        QApplication::restoreOverrideCursor();
        btnSampleEyedrop->setChecked(false);
        btnSampleEyedrop->clearFocus();
        releaseMouse();
        if (sampled.isValid())
            setCurrentColor(ColorExchange::FromQColor(sampled));
    }
    return FileOptionsDialog::eventFilter(watched, event);
}

// The base call comes first and sets result(). The signal is emitted before exec returns to its
// caller. Any code other than 1 emits nothing and leaves a transparent result_.
void ColorDialog::done(int r)
{
    FileOptionsDialog::done(r);
    if (r == 1) {
        result_ = current_;
        emit colorSelected(result_);
    } else {
        result_ = ColorExchange::FromQColor(QColor(Qt::transparent));
    }
}

QWidget* ColorDialog::placementReference() const
{
    // The pointer is guarded, so a reference widget that has been destroyed reads as null and the
    // shadow window's parent is used.
    if (placementReference_)
        return placementReference_.data();
    if (ShadowDialogWidget* shadow = shadowWidget())
        return shadow->parentWidget();
    return nullptr;
}

QPoint ColorDialog::PlaceUnder(const QRect& reference, const QSize& frame, const QRect& available)
{
    const QPoint p = reference.topLeft() + QPoint(reference.width() / 2, reference.height());
    // Example: p.x = 120, frame width 300, available 0 to 399. The right side allows 399 - 420 - 2
    // = -23, the left side asks for 0, so x becomes 97 and the dialog ends at 397. If both sides
    // cannot be met, the outer min favours the right and bottom edges.
    const int dx = std::min(available.right() - (p.x() + frame.width()) - 2, std::max(0, available.left() - p.x() + 2));
    const int dy =
        std::min(available.bottom() - (p.y() + frame.height()) - 2, std::max(0, available.top() - p.y() + 2));
    return p + QPoint(dx, dy);
}

void ColorDialog::showEvent(QShowEvent* event)
{
    QWidget* reference = placementReference();
    if (!reference) {
        FileOptionsDialog::showEvent(event);
        return;
    }
    QScreen* screen = reference->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect global(reference->mapToGlobal(QPoint(0, 0)), reference->size());
    const QRect available = screen ? screen->availableGeometry() : global;
    // Moving places the shadow window as well (the base follows every move).
    move(PlaceUnder(global, frameGeometry().size(), available));
    if (ShadowDialogWidget* shadow = shadowWidget()) {
        if (ShadowsSupported()) {
            shadow->show();
            shadow->stackUnder(this);
        }
    }
    // Calls QDialog directly, passing over the showEvent of FileOptionsDialog so that the position
    // set above stands; that is why the shadow is shown and stacked here.
    QDialog::showEvent(event);
}

// The receiver may be any object: one that is not a widget gives no parent and no placement
// reference. The dialog is local, so its destructor saves the settings before this function
// returns.
void ShowColorDialog(const ColorExchange& initial, QObject* receiver, const QString& title)
{
    ColorDialog dialog(qobject_cast<QWidget*>(receiver));
    dialog.setPlacementReference(qobject_cast<QWidget*>(receiver));
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    dialog.setCurrentColor(initial);
    ConnectToSwatch(&dialog, receiver);
    dialog.exec();
}

void UseColorDialog()
{
    // The two swatch classes have separate hooks, so each has to be set.
    colorButton::dialogProvider = &ShowColorDialog;
    ColorWidget::dialogProvider = &ShowColorDialog;
}

} // namespace Zorpa::GUI
