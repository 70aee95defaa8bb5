// Small shared widgets and functions: see SmallWidgets.h.
#include "gui/SmallWidgets.h"

#include "core/ProductInfo.h"
#include "gui/GuiLog.h"
#include "gui/styles/StyleInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QRadialGradient>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

// The font lives in this static library: its registration object is
// initialised by name (outside any namespace) when this file is loaded.
static bool InitGuiFontResources()
{
    // Resources in a static library are not registered by themselves, as the linker may leave out
    // an object that nothing refers to. This call creates the reference.
    Q_INIT_RESOURCE(zorpa_gui_fonts);
    return true;
}
// The variable exists for its initialiser, which runs the registration during static
// initialisation.
static const bool kGuiFontResources = InitGuiFontResources();

namespace Zorpa::GUI {

TextFitButton::TextFitButton(QWidget* parent) : QPushButton(parent)
{
    // Between its one-line (or longest word) width and the style's own.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A zorpaShape that is already set is kept, and switching wrapping off does not remove the
// property. The size hints depend on the mode, so the layout is told to ask again.
void TextFitButton::setWrapping(bool on)
{
    wrapping_ = on;
    if (on && property("zorpaShape").toString().isEmpty())
        setProperty("zorpaShape", QStringLiteral("PushWrapText"));
    updateGeometry();
}

QString TextFitButton::plainText() const
{
    QString t = text();
    // A mnemonic's "&" takes no room; "&&" shows one.
    t.replace(QLatin1String("&&"), QString(QChar(0x1)));
    // The doubled ampersands were first swapped for character 1, so this removal takes just the
    // mnemonic marks. "Save && &Quit" ends as "Save & Quit"; in another order the visible sign
    // would be lost too.
    t.remove(QLatin1Char('&'));
    t.replace(QChar(0x1), QLatin1Char('&'));
    return t;
}

int TextFitButton::margin() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
}

int TextFitButton::TextRoom(int w) const { return w - 2 * margin(); }

// The number of text lines at a given button width, at least 1. Text that fits, empty text and a
// button that does not wrap all count as one line.
int TextFitButton::linesFor(int width) const
{
    const QString t = plainText();
    const QFontMetrics fm = fontMetrics();
    const int room = TextRoom(width);
    if (!wrapping_ || t.isEmpty() || fm.horizontalAdvance(t) <= room)
        return 1;
    // The rectangle is made very tall so that only the width limits the layout, and at least 1
    // wide, because a narrow button can leave no room at all.
    const QRect lines = fm.boundingRect(QRect(0, 0, std::max(room, 1), 1 << 20), Qt::TextWordWrap, t);
    // Division rounded up: a height of 40 at a spacing of 18 gives (40 + 17) / 18 = 3 lines.
    return std::max(1, (lines.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
}

// The width asks for the whole text on one line, while the height follows the present width. The
// hint therefore changes as the button is resized, and resizeEvent() has to report that.
QSize TextFitButton::sizeHint() const
{
    QSize s = QPushButton::sizeHint();
    const QString t = plainText();
    if (!t.isEmpty())
        s.setWidth(std::max(s.width(), fontMetrics().horizontalAdvance(t) + 2 * margin()));
    // The lines the text takes at the width the button has now.
    s.setHeight(s.height() + (linesFor(width()) - 1) * fontMetrics().lineSpacing());
    return s;
}

// A wrapping button may shrink to its widest word, since text breaks between words; otherwise the
// whole text must fit. The height is that of sizeHint(), so it also depends on the present width.
QSize TextFitButton::minimumSizeHint() const
{
    const QString t = plainText();
    const QFontMetrics fm = fontMetrics();
    int need = 0;
    if (wrapping_) {
        for (const QString& word : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            need = std::max(need, fm.horizontalAdvance(word));
    } else {
        need = fm.horizontalAdvance(t);
    }
    return QSize(t.isEmpty() ? QPushButton::minimumSizeHint().width() : need + 2 * margin(), sizeHint().height());
}

void TextFitButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // Another number of lines asks the layout for another height.
    if (wrapping_ && linesFor(event->oldSize().width()) != linesFor(event->size().width()))
        updateGeometry();
}

void TextFitButton::paintEvent(QPaintEvent* event)
{
    if (!wrapping_) {
        QPushButton::paintEvent(event);
        return;
    }
    // As the styles' own push button (bevel, label, focus frame), with the
    // label inside the margins.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    QStyleOptionButton label = option;
    const int m = margin();
    // The bevel keeps the full rectangle and only the label is narrowed. Its width then equals
    // TextRoom(), the width linesFor() measured with, so the text breaks where the height
    // calculation expects it to.
    label.rect = option.rect.adjusted(m, 0, -m, 0);
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the fields of the common base class, such as state and palette, as the two
        // option types differ beyond it. The rectangle is replaced next.
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ZorpaComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Sent after the base class has done its work, and on each call, whether or not another entry
    // was picked.
    emit popupHided();
}

ZorpaStyledPushBTab::ZorpaStyledPushBTab(QWidget* parent) : QPushButton(parent)
{
    setAutoFillBackground(true);
    setPalette(QApplication::palette());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(20);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
    // Among checkable buttons with the same parent, checking one unchecks the others, which gives
    // tab behaviour without a button group.
    setAutoExclusive(true);
    setFlat(true);
}

void ZorpaStyledPushBTab::changeEvent(QEvent* event)
{
    // The palette was set explicitly in the constructor, so it is fetched again when the style
    // changes. Setting it raises a palette change, not a style change, so this does not repeat
    // itself.
    if (event->type() == QEvent::StyleChange)
        setPalette(QApplication::palette());
    QPushButton::changeEvent(event);
}

void ZorpaStyledPushBTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Style::StyleOptionPushTab option;
    option.initFrom(this);
    option.text = text();
    option.icon = icon();
    option.iconSize = iconSize();
    option.features = QStyleOptionButton::Flat;
    option.tabFlags = tabFlag ? 1 : 0;
    option.checked = isChecked();
    option.enabled = isEnabled();
    if (isChecked())
        option.state |= QStyle::State_On;
    // Goes to the application's style rather than the widget's own; that style has to handle
    // CE_PushButtonTab.
    QApplication::style()->drawControl(Style::CE_PushButtonTab, &option, &p, this);
}

namespace {
QString g_robotoFamily = QStringLiteral("Roboto");
int g_robotoRegistrations = 0;
} // namespace

// Registers the bundled font when the database has no styles for the remembered family. Success
// and fallback both replace that name, so later calls normally skip the registration. If the new
// name has no styles either, the next call tries again.
QFont getRobotoFont()
{
    if (QFontDatabase().styles(g_robotoFamily).isEmpty()) {
        qCDebug(lcGui) << "getRobotoFont(): registering roboto font";
        ++g_robotoRegistrations;
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Regular.ttf"));
        qCDebug(lcGui) << "getRobotoFont(): add font, id0" << id;
        // addApplicationFont() returns -1 on failure; the empty list then leads to the fallback
        // below.
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty()) {
            // The system's default face (fontconfig's choice on Linux), not a
            // face that may not be installed.
            g_robotoFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
            qCDebug(lcGui) << "getRobotoFont(): fallback, str_Robot set to" << g_robotoFamily;
        } else {
            qCDebug(lcGui) << "getRobotoFont(): family" << families.first();
            g_robotoFamily = families.first();
            qCDebug(lcGui) << "getRobotoFont(): str_Robot set to" << g_robotoFamily;
        }
    }
    QFont font(g_robotoFamily);
    font.setItalic(false);
    return font;
}

// Counts attempts, including those where the font could not be loaded.
int RobotoFontRegistrations() { return g_robotoRegistrations; }

// Paints a shadow along the right and bottom of r from three corner patches and two strips. a is
// how far it reaches outside r, b how far the corner patches reach inside, and c the strongest
// alpha.
bool DrawDropShadow(QPainter* p, const QRect& r, int a, int b, double c)
{
    if (!p)
        return false;
    const QColor c0(0, 0, 0, qBound(0, int(c), 255));
    const QColor c1(0, 0, 0, qBound(0, int(0.9 * c), 255));
    const QColor c2(0, 0, 0, qBound(0, int(0.1 * c), 255));
    const QColor c3(0, 0, 0, 0);
    const int e = a + b;
    // Checked before the division below and before the painter's state is saved.
    if (e <= 0)
        return false;
    const double g = double(b) / e;
    auto radial = [&](QPointF centre) {
        QRadialGradient rg(centre, e, centre);
        rg.setColorAt(0, c0);
        rg.setColorAt(g, c0);
        // Up to g the corner keeps full strength; the fade takes the remaining distance a. With a
        // = 8, b = 4 and c = 100, e is 12 and the stops lie at 0.33, 0.47, 0.87 and 1 with alpha
        // 100, 90, 10 and 0.
        rg.setColorAt(g + 0.2 * (1 - g), c1);
        rg.setColorAt(g + 0.8 * (1 - g), c2);
        rg.setColorAt(1, c3);
        return rg;
    };
    const int v = e - 1;
    // Moves the shadow's start down at the top right and to the right at the bottom left, so it
    // looks cast from the upper left.
    const int k = a / 2;
    p->save();
    p->setPen(Qt::NoPen);
    // Top-right, centred at its bottom-left corner.
    QRect tr(r.right() + 1 - b, r.top() + k + 2, e, e);
    p->fillRect(tr, radial(QPointF(tr.left(), tr.top() + v)));
    // Bottom-right, centred at its top-left corner.
    QRect br(r.right() + 1 - b, r.bottom() + 1 - b, e, e);
    p->fillRect(br, radial(QPointF(br.left(), br.top())));
    // Bottom-left, centred at its top-right corner.
    QRect bl(r.left() + k + 2, r.bottom() + 1 - b, e, e);
    p->fillRect(bl, radial(QPointF(bl.left() + v, bl.top())));
    auto linear = [&](QPointF from, QPointF to) {
        QLinearGradient lg(from, to);
        // The same shares of the fade, 0.2 and 0.8, as in the corner patches, so strips and
        // corners meet without a visible step.
        lg.setColorAt(0, c0);
        lg.setColorAt(0.2, c1);
        lg.setColorAt(0.8, c2);
        lg.setColorAt(1, c3);
        return lg;
    };
    // Starts right after the bottom-left patch and stops right before the bottom-right one. An
    // overlap would add two translucent layers and show as a dark band.
    const QRect bottom(QPoint(r.left() + k + e + 2, r.bottom() + 1), QPoint(r.right() - b, r.bottom() + 1 + a));
    p->fillRect(bottom, linear(bottom.topLeft(), bottom.bottomLeft()));
    const QRect right(QPoint(r.right() + 1, r.top() + k + e + 2), QPoint(r.right() + 1 + a, r.bottom() - b));
    p->fillRect(right, linear(right.topLeft(), right.topRight()));
    p->restore();
    // The result is false on every path, so it does not tell whether anything was painted.
    return false;
}

// Tries the longer resource path first, then the short one. If neither exists, the caller gets a
// null pixmap.
QPixmap LoadPngResource(const QString& name)
{
    QPixmap pm(QStringLiteral(":/png/Resources/") + name);
    if (pm.isNull())
        pm = QPixmap(QStringLiteral(":/png/") + name);
    return pm;
}

// Builds the icon from up to five files: "save" looks for "save-normal.png" and so on. A missing
// file is skipped, and QIcon then derives that state from the pixmaps it has.
QIcon LoadStateIcon(const QString& name)
{
    QIcon icon;
    auto add = [&](const char* suffix, std::initializer_list<std::pair<QIcon::Mode, QIcon::State>> places) {
        const QPixmap pm = LoadPngResource(name + QLatin1String(suffix));
        if (pm.isNull())
            return;
        for (const auto& s : places)
            icon.addPixmap(pm, s.first, s.second);
    };
    add("-normal.png", {{QIcon::Normal, QIcon::Off}});
    // On stands for a checked button; the same picture serves it with and without the mouse over
    // it.
    add("-pressed.png", {{QIcon::Normal, QIcon::On}, {QIcon::Active, QIcon::On}});
    add("-hot.png", {{QIcon::Active, QIcon::Off}});
    add("-disabled.png", {{QIcon::Disabled, QIcon::Off}});
    add("-pressed-disabled.png", {{QIcon::Disabled, QIcon::On}});
    return icon;
}

void ApplyApplicationIcon(QWidget* window)
{
    if (window)
        window->setWindowIcon(QApplication::windowIcon());
}

void SetComboEditable(QComboBox* combo, bool editable)
{
    if (combo)
        combo->setEditable(editable);
}

void SetCommonButtonTexts(QAbstractButton* button, int kind)
{
    if (!button)
        return;
    struct Texts
    {
        const char* tip;
        const char* status;
    };
    // The index is the kind that callers pass, so the order must stay and new entries belong at
    // the end. The macro only marks the strings for translation; they are looked up below, at the
    // time of the call.
    static const Texts table[] = {
        {"", ""},
        {QT_TRANSLATE_NOOP("CommonText", "Load image from file"), QT_TRANSLATE_NOOP("CommonText", "LoadImage_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Save result image into file"),
         QT_TRANSLATE_NOOP("CommonText", "SaveImage_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Print result image on printer"),
         QT_TRANSLATE_NOOP("CommonText", "Print_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Help"), QT_TRANSLATE_NOOP("CommonText", "Help_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "About the program"), QT_TRANSLATE_NOOP("CommonText", "Info_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Apply the result to the image"),
         QT_TRANSLATE_NOOP("CommonText", "Apply_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Preferences"), QT_TRANSLATE_NOOP("CommonText", "BTN_OPTION_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Run"), QT_TRANSLATE_NOOP("CommonText", "Run_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Cancel the result"), QT_TRANSLATE_NOOP("CommonText", "Cancel_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Undo"), QT_TRANSLATE_NOOP("CommonText", "BTN_UNDO_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Redo"), QT_TRANSLATE_NOOP("CommonText", "BTN_REDO_HINT")},
        {nullptr, ""}, // the home page, below
        {QT_TRANSLATE_NOOP("CommonText", "Batch processing"), QT_TRANSLATE_NOOP("CommonText", "BTN_BATCH_HINT")},
        {QT_TRANSLATE_NOOP("CommonText", "Share"), QT_TRANSLATE_NOOP("CommonText", "BTN_SHARE_HINT")},
    };
    QString tip, status;
    // Handled before the table is read, because entry 12 has a null tip. The product name goes
    // into the text at run time, and the status text stays empty.
    if (kind == 12) {
        tip = QCoreApplication::translate("MacMenu", "%1 home page...").arg(GetLocalizedProductName());
    } else if (kind >= 1 && kind < int(sizeof(table) / sizeof(table[0]))) {
        tip = QCoreApplication::translate("CommonText", table[kind].tip);
        status = QCoreApplication::translate("CommonText", table[kind].status);
    }
    // An unknown kind arrives here with both strings empty and so clears earlier texts. The
    // button's label is emptied for every kind.
    button->setToolTip(tip);
    button->setStatusTip(status);
    button->setText(QString());
}

} // namespace Zorpa::GUI
