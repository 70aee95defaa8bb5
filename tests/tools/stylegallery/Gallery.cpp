// The gallery page of the style tools.
#include "Gallery.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/ZorpaStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ZorpaTest {

namespace {

using namespace Zorpa::Style;

// Paints the styles' own elements with their option records.
class OwnElements : public QWidget
{
public:
    // The minimum size covers what paintEvent draws at fixed positions: the first row ends at x
    // 502 and the second at x 448, and the lowest element ends at y 124. Wider or additional
    // elements need a larger size here.
    explicit OwnElements(QWidget* parent) : QWidget(parent) { setMinimumSize(520, 150); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyle* s = style();
        int x = 4;
        // Hands out left edges from a running x: returns the current position, then moves on by
        // the width plus a gap of 6. From 4, next(70) gives 4, next(120) gives 80, next(140) gives
        // 206 and next(150) gives 352. Each call moves x, so call it once per element and pass the
        // width the element is drawn with.
        auto next = [&x](int w) {
            const int at = x;
            x += w + 6;
            return at;
        };

        ColorPairOption pair;
        // initFrom takes state, palette and direction from this widget, so a disabled or mirrored
        // gallery shows in these elements too. It also sets rect to the whole widget, so an
        // element's own rect must be assigned after it.
        pair.initFrom(this);
        pair.front = QColor(220, 60, 40);
        pair.back = QColor(40, 90, 220);
        pair.rect = QRect(next(70), 4, 70, 70);
        p.save();
        p.translate(pair.rect.topLeft());
        s->drawComplexControl(CC_ColorPairLarge, &pair, &p, this);
        p.restore();

        StyleOptionColorSlider colour;
        colour.initFrom(this);
        colour.rect = QRect(next(120), 10, 120, 24);
        // The gradient's coordinates run from 0 to 120, the width of the slider, counted from the
        // slider's own left edge. They fit because the painter is moved to that edge and the rect
        // back to the origin before drawing. The handle offset of 60 is half of that width.
        QLinearGradient g(0, 0, 120, 0);
        g.setColorAt(0, Qt::black);
        g.setColorAt(1, Qt::red);
        colour.grooveBrush = QBrush(g);
        colour.halfHandle = 5;
        colour.handleOffset = 60;
        p.save();
        p.translate(colour.rect.topLeft());
        colour.rect.moveTo(0, 0);
        s->drawComplexControl(CC_ColorSlider, &colour, &p, nullptr);
        p.restore();

        StyleOptionDualSlider dual;
        dual.initFrom(this);
        dual.rect = QRect(next(140), 44, 140, 18);
        dual.handleBefore = 4;
        dual.handleAfter = 4;
        // Both positions lie within the 140 pixel width, with the left one below the right. The
        // hover flags are set by hand, since no mouse is involved in painting this record; the
        // right handle is the one shown hovered.
        dual.leftPos = 30;
        dual.rightPos = 100;
        dual.anyHovered = dual.rightHovered = true;
        s->drawComplexControl(CC_DualSlider, &dual, &p, this);

        HeaderBarOption header;
        header.initFrom(this);
        header.rect = QRect(next(150), 4, 150, 30);
        header.headerHeight = 26;
        header.titleMode = 1;
        header.title = QStringLiteral("Panel header");
        p.save();
        // The translation carries the position, so the rect is reset to the origin afterwards.
        // Reading topLeft after the reset would put the header at the widget's corner.
        p.translate(header.rect.topLeft());
        header.rect.moveTo(0, 0);
        s->drawComplexControl(CC_HeaderBar, &header, &p, this);
        p.restore();

        // Starts the second row, whose elements sit at y 84. The lambda holds x by reference, so
        // next counts from 4 again.
        x = 4;
        ColorSwatchOption swatch;
        swatch.initFrom(this);
        // One record serves four swatches, so each field that differs is set anew on every pass;
        // otherwise the bevel of swatch 1 would carry over to swatch 2. The hues are 0, 80, 160
        // and 240. Swatches 1 and 3 have rounded corners, 1 has the bevel, 2 the selection ring,
        // and 3 is fully transparent.
        for (int i = 0; i < 4; ++i) {
            swatch.rect = QRect(next(28), 84, 28, 28);
            swatch.color = QColor::fromHsv(i * 80, 200, 230, i == 3 ? 0 : 255);
            swatch.frameWidth = 2;
            swatch.radius = i % 2 ? 5 : 0;
            swatch.bevel = i == 1;
            swatch.selectionRing = i == 2;
            swatch.frameColor = Qt::darkGray;
            s->drawControl(CE_ColorSwatch, &swatch, &p, this);
        }
        ColorButtonFaceOption face;
        face.initFrom(this);
        // The chained assignment gives both rects the same value from a single call of next; two
        // calls would place them 46 pixels apart.
        face.rect = face.contentRect = QRect(next(40), 84, 40, 28);
        face.color = QColor(30, 160, 90);
        face.highlight = true;
        face.highlightPen = QPen(Qt::red);
        s->drawControl(CE_ColorButtonFace, &face, &p, this);

        StyleOptionLineDock dock;
        dock.initFrom(this);
        dock.side = Qt::TopDockWidgetArea;
        dock.margins = QMargins(0, 1, 0, 1);
        // The rect is already at the origin here, and the position goes straight into the
        // translation below, where next(100) reserves the same 100 pixels.
        dock.rect = QRect(0, 0, 100, 30);
        p.save();
        p.translate(next(100), 84);
        s->drawComplexControl(CC_LineDockFrame, &dock, &p, this);
        p.restore();

        QStyleOption panel;
        panel.initFrom(this);
        panel.rect = QRect(next(90), 84, 90, 40);
        s->drawPrimitive(PE_RoundedPanel, &panel, &p, this);

        QStyleOptionFrame news;
        news.initFrom(this);
        news.rect = QRect(next(60), 84, 60, 40);
        s->drawPrimitive(PE_NewsItemBackground, &news, &p, this);
    }
};

// Puts the widgets side by side in a container of their own. Adding them to the layout makes the
// container their parent, whatever parent they were created with, so they are deleted along with
// it.
QWidget* Row(QWidget* parent, const QList<QWidget*>& widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    // The stretch takes up the spare width, which keeps the widgets together at the leading edge:
    // left, or right when the page is mirrored.
    layout->addStretch(1);
    return row;
}

} // namespace

// The page has no parent, so the caller owns it and deletes it or hands it to a window; the
// widgets inside go with it. Install the style before calling this, because an icon is fetched
// from the page's style while the page is being built.
QWidget* BuildGallery(bool rtl, bool disabled)
{
    auto* page = new QWidget;
    page->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    auto* outer = new QVBoxLayout(page);

    auto* menu = new QMenuBar(page);
    menu->addMenu(QStringLiteral("File"));
    menu->addMenu(QStringLiteral("Edit"));
    menu->addMenu(QStringLiteral("Help"));
    outer->setMenuBar(menu);

    auto* grid = new QGridLayout;
    outer->addLayout(grid);

    // Buttons in their states.
    auto* push = new QPushButton(QStringLiteral("Push"), page);
    auto* def = new QPushButton(QStringLiteral("Default"), page);
    def->setDefault(true);
    auto* checked = new QPushButton(QStringLiteral("Checked"), page);
    checked->setCheckable(true);
    checked->setChecked(true);
    auto* flat = new QPushButton(QStringLiteral("Flat"), page);
    flat->setFlat(true);
    auto* off = new QPushButton(QStringLiteral("Disabled"), page);
    off->setEnabled(false);
    // Grid rows 0 to 6 each hold one Row container spanning two columns. A new group of widgets
    // needs a free row number, or it lands on top of another.
    grid->addWidget(Row(page, {push, def, checked, flat, off}), 0, 0, 1, 2);

    auto* tool = new QToolButton(page);
    SetStyledIcon(tool, QStringLiteral("components/add"), QStringLiteral("ToolButton"), QSize(20, 20));
    auto* toolOn = new QToolButton(page);
    toolOn->setCheckable(true);
    toolOn->setChecked(true);
    SetStyledIcon(toolOn, QStringLiteral("texttab/bold"), QStringLiteral("None"), QSize(20, 20));
    auto* toolText = new QToolButton(page);
    toolText->setText(QStringLiteral("Menu"));
    toolText->setPopupMode(QToolButton::MenuButtonPopup);
    toolText->setMenu(new QMenu(toolText));
    auto* close = new QToolButton(page);
    SetStyledIcon(close, QStringLiteral("skin/top-icon-closew"), QStringLiteral("None"), QSize(20, 20));
    auto* std = new QToolButton(page);
    // The icon is taken from the current style once, here. A style set later would not replace it.
    std->setIcon(page->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, std));
    grid->addWidget(Row(page, {tool, toolOn, toolText, close, std}), 1, 0, 1, 2);

    // Check boxes and radio buttons.
    QList<QWidget*> checks;
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(QStringLiteral("Check %1").arg(i), page);
        // Qt::CheckState runs 0 unchecked, 1 partially checked, 2 checked, so the loop index is
        // the state, and the three boxes show one state each.
        box->setTristate(true);
        box->setCheckState(Qt::CheckState(i));
        checks << box;
    }
    // Radio buttons with the same parent exclude each other. Row gives these two the same
    // container, so "On" is the checked one and "Radio" stays off.
    auto* radio = new QRadioButton(QStringLiteral("Radio"), page);
    auto* radioOn = new QRadioButton(QStringLiteral("On"), page);
    radioOn->setChecked(true);
    checks << radio << radioOn;
    grid->addWidget(Row(page, checks), 2, 0, 1, 2);

    // Text and number fields.
    auto* edit = new QLineEdit(QStringLiteral("Line edit"), page);
    auto* spin = new QSpinBox(page);
    spin->setRange(0, 100);
    spin->setValue(42);
    auto* dspin = new QDoubleSpinBox(page);
    dspin->setValue(3.5);
    dspin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    auto* combo = new QComboBox(page);
    combo->addItems({QStringLiteral("Combo box"), QStringLiteral("Second")});
    auto* editable = new QComboBox(page);
    editable->setEditable(true);
    editable->addItem(QStringLiteral("Editable"));
    grid->addWidget(Row(page, {edit, spin, dspin, combo, editable}), 3, 0, 1, 2);

    // Sliders, scroll bars and progress bars.
    auto* slider = new QSlider(Qt::Horizontal, page);
    slider->setRange(0, 100);
    slider->setValue(30);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setMinimumWidth(160);
    auto* vslider = new QSlider(Qt::Vertical, page);
    vslider->setValue(70);
    vslider->setFixedHeight(80);
    auto* hbar = new QScrollBar(Qt::Horizontal, page);
    hbar->setRange(0, 100);
    hbar->setPageStep(20);
    hbar->setMinimumWidth(160);
    auto* vbar = new QScrollBar(Qt::Vertical, page);
    vbar->setFixedHeight(80);
    vbar->setRange(0, 10);
    auto* progress = new QProgressBar(page);
    progress->setValue(60);
    auto* busy = new QProgressBar(page);
    // A range of 0 to 0 puts a QProgressBar into its busy display, which has no percentage.
    busy->setRange(0, 0);
    grid->addWidget(Row(page, {slider, vslider, hbar, vbar, progress, busy}), 4, 0, 1, 2);

    // Tabs, group box, item views, text, splitter.
    auto* tabs = new QTabWidget(page);
    tabs->addTab(new QLabel(QStringLiteral("Rounded tabs"), tabs), QStringLiteral("First"));
    tabs->addTab(new QLabel(QStringLiteral("Second page"), tabs), QStringLiteral("Second"));
    auto* tri = new QTabWidget(page);
    tri->setTabShape(QTabWidget::Triangular);
    tri->addTab(new QLabel(QStringLiteral("Triangular"), tri), QStringLiteral("One"));
    tri->addTab(new QLabel(QStringLiteral("Two"), tri), QStringLiteral("Two"));
    auto* group = new QGroupBox(QStringLiteral("Group box"), page);
    // A checkable group box starts out checked, which leaves the box inside it enabled.
    group->setCheckable(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QCheckBox(QStringLiteral("Inside"), group));
    grid->addWidget(Row(page, {tabs, tri, group}), 5, 0, 1, 2);

    auto* tree = new QTreeWidget(page);
    tree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    auto* top = new QTreeWidgetItem(tree, {QStringLiteral("Parent"), QStringLiteral("1")});
    // The constructor attaches the item to its parent, which owns it from then on, so the result
    // needs no variable.
    new QTreeWidgetItem(top, {QStringLiteral("Child"), QStringLiteral("2")});
    // Comes after the child is added, so that the parent has something to expand and both levels
    // are visible.
    tree->expandAll();
    tree->setFixedHeight(110);
    auto* list = new QListWidget(page);
    list->addItems({QStringLiteral("Item one"), QStringLiteral("Item two"), QStringLiteral("Item three")});
    // The row must exist before it can be made current, so this follows addItems. Rows count from
    // 0, so "Item two" is marked.
    list->setCurrentRow(1);
    list->setFixedHeight(110);
    auto* text = new QTextEdit(QStringLiteral("Text edit"), page);
    text->setFixedHeight(110);
    auto* splitter = new QSplitter(page);
    splitter->addWidget(new QLabel(QStringLiteral("Left"), splitter));
    splitter->addWidget(new QLabel(QStringLiteral("Right"), splitter));
    grid->addWidget(Row(page, {tree, list, text, splitter}), 6, 0, 1, 2);

    outer->addWidget(new OwnElements(page));
    auto* grip = new QSizeGrip(page);
    outer->addWidget(grip, 0, Qt::AlignRight);

    // This must stay after the last widget is created, since findChildren sees what exists at this
    // moment. It searches all levels, so row containers, the parts inside compound widgets and the
    // OwnElements panel are disabled as well, while the page itself stays enabled.
    if (disabled)
        for (QWidget* w : page->findChildren<QWidget*>())
            w->setEnabled(false);
    return page;
}

} // namespace ZorpaTest
