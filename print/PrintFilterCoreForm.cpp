/*
 * Draws a combo box with middle-elided text and builds the print panel's widget tree in plain Qt
 * code. setupUi drives the build: each step creates named widgets through Make and Lay, stores
 * them in the form's public pointers and appends its rows to a layout that an earlier step
 * created, so the steps depend on their order. Button groups and tab order come after the widgets
 * they refer to. Texts stay out of the build steps and are set in one place, retranslateUi.
 * Ownership follows Qt's parent and layout rules; the form itself deletes nothing.
 */
#include "print/PrintFilterCoreForm.h"

#include "gui/ColorSwatches.h"
#include "gui/Rollup.h"
#include "gui/ZorpaSpinBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QSpacerItem>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa {

// The size hint is worked out from a fixed number of characters, and the tool tip is refreshed on
// each index change. Clearing the list changes the index to -1 with an empty text, which removes
// the tool tip too.
ElidedComboBox::ElidedComboBox(QWidget* parent) : QComboBox(parent)
{
    // Its width comes from the panel, not from the longest item.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { setToolTip(currentText()); });
}

// Asks the current style where the text goes, so the result follows the widget's size, arrow and
// frame. ShownText measures against this width; a rectangle wider than the one the style really
// draws in would let the end of the text be clipped.
QRect ElidedComboBox::TextRect() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Less what the styles take for their own text indent.
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(0, 0, -6, 0);
}

// Computed afresh on each call from the current font and width, so nothing has to be updated on a
// resize. A text that fits comes back unchanged; otherwise the middle is replaced by an ellipsis
// and both ends stay.
QString ElidedComboBox::ShownText() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, TextRect().width());
}

// Replaces the base class's painting. The style draws the label from option.currentText, so
// swapping in the elided text there changes only what is seen; currentText() and the items keep
// the full text. The frame and arrow are drawn first, as the label lies on top of them.
void ElidedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = ShownText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

// Widens the list before the base class opens it, because the popup's size is settled there. With
// a column hint of 300 and a frame of 1 the list needs 300 + 2 + 24 = 326 pixels; a combo box 240
// wide gets a 326 wide list, while a hint of 100 gives 126 and the list keeps the box's 240.
// Measuring at each opening takes in items added since.
void ElidedComboBox::showPopup()
{
    QAbstractItemView* list = view();
    const int widest = list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24;
    list->setMinimumWidth(std::max(width(), widest));
    QComboBox::showPopup();
}

} // namespace Zorpa

namespace Ui {

namespace {

// The English text is both the lookup key and the fallback when no translation is found, so
// rewording a caption here also detaches it from its existing translation.
QString Tr(const char* text) { return QCoreApplication::translate("PrintFilterCore", text); }

// The parent owns the new widget. With a null parent the caller must hand it to an owner later, as
// the tab pages do through addTab. The object name matters beyond debugging: connectSlotsByName in
// setupUi finds the widgets by it.
template <class W>
W* Make(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The layout is created without a parent and gets its owner when it is passed to setLayout or
// addLayout. A negative spacing keeps the style's default, while 0 really means no gap. The
// margins run left, top, right, bottom.
template <class L>
L* Lay(const char* name, int spacing, int l, int t, int r, int b)
{
    auto* layout = new L;
    layout->setObjectName(QString::fromLatin1(name));
    if (spacing >= 0)
        layout->setSpacing(spacing);
    layout->setContentsMargins(l, t, r, b);
    return layout;
}

QFrame* Line(QWidget* parent, const char* name)
{
    auto* f = Make<QFrame>(parent, name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Plain);
    return f;
}

// Placed between a label and its control, this takes up the spare width, so the label stays at the
// left edge and the control at the right. The layout that receives the item owns it.
QSpacerItem* Expanding() { return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum); }
QSpacerItem* Vertical() { return new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding); }

} // namespace

// Numbers start at 1, and one outside 1 to 9 gives null. The table is built from the members on
// each call, so the result is also null until setupPlacementButtons has filled them.
QToolButton* PrintFilterCore::MoveButton(int n) const
{
    QToolButton* const buttons[9] = {btnMove_1, btnMove_2, btnMove_3, btnMove_4, btnMove_5,
                                     btnMove_6, btnMove_7, btnMove_8, btnMove_9};
    return n >= 1 && n <= 9 ? buttons[n - 1] : nullptr;
}

// Expects a root without a layout, as setupHeader installs its own. The row steps append to
// verticalLayout, so the order of their calls is the order on screen.
void PrintFilterCore::setupUi(QWidget* root)
{
    setupHeader(root);
    paramsWidget = Make<QWidget>(root, "paramsWidget");
    verticalLayout = Lay<QVBoxLayout>("verticalLayout", 0, 0, 0, 0, 0);
    paramsWidget->setLayout(verticalLayout);
    setupPrinterRows();
    setupOrientationRows();
    setupSizeAndPlacement();
    setupFrameRow();
    setupBackgroundRow();
    setupProfileRow();
    setupPrintModeTabs();
    // Added between the header and the button row: verticalLayout_2 stacks its entries in the
    // order they are added.
    verticalLayout_2->addWidget(paramsWidget);
    setupButtonRow(root);
    // These two steps use the finished widgets. By now the tab pages have been taken over by the
    // tab widget, so the controls share one window, which setTabOrder requires.
    setupButtonGroups(root);
    setupTabOrder();
    retranslateUi(root);
    // Index 1 is the poster page, since setupPrintModeTabs adds the arrange page first. Swapping
    // those two calls would change the page shown at the start.
    tabPrintMode->setCurrentIndex(1);
    // Connects root's slots named on_<object name>_<signal> to the children of that name, so
    // renaming a widget silently drops such a connection. Running last, it keeps the filling of
    // the unit list and the page switch above from calling those slots.
    QMetaObject::connectSlotsByName(root);
}

// The panel's size policy and its header with the title.
void PrintFilterCore::setupHeader(QWidget* root)
{
    // A name already given by the caller is kept.
    if (root->objectName().isEmpty())
        root->setObjectName(QStringLiteral("PrintFilterCore"));
    root->resize(260, 569);
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // A newly built policy has no height-for-width flag, so it is carried over from root;
    // otherwise setSizePolicy would clear it.
    policy.setHeightForWidth(root->sizePolicy().hasHeightForWidth());
    root->setSizePolicy(policy);

    verticalLayout_2 = Lay<QVBoxLayout>("verticalLayout_2", 0, 0, 0, 0, 0);
    root->setLayout(verticalLayout_2);
    headerWidget = Make<Zorpa::GUI::RollupHeaderWidget>(root, "headerWidget");
    horizontalLayout_5 = Lay<QHBoxLayout>("horizontalLayout_5", 0, 10, 0, 10, 0);
    headerWidget->setLayout(horizontalLayout_5);
    lbPrintLabel = Make<QLabel>(headerWidget, "lbPrintLabel");
    horizontalLayout_5->addWidget(lbPrintLabel);
    verticalLayout_2->addWidget(headerWidget);
}

// The printer, its resolution and the number of copies.
void PrintFilterCore::setupPrinterRows()
{
    printLayout = Lay<QVBoxLayout>("printLayout", 6, 7, 4, 7, 5);
    cbPrinters = Make<QComboBox>(paramsWidget, "cbPrinters");
    // With a zero icon size the box sets aside no room for an icon beside the text.
    cbPrinters->setIconSize(QSize(0, 0));
    printLayout->addWidget(cbPrinters);
    horizontalLayout_8 = Lay<QHBoxLayout>("horizontalLayout_8", -1, 0, 0, 0, 0);
    lbResolution = Make<QLabel>(paramsWidget, "lbResolution");
    spacer10 = Expanding();
    cbResolutions = Make<QComboBox>(paramsWidget, "cbResolutions");
    cbResolutions->setMinimumSize(100, 0);
    cbResolutions->setIconSize(QSize(0, 0));
    horizontalLayout_8->addWidget(lbResolution);
    horizontalLayout_8->addItem(spacer10);
    horizontalLayout_8->addWidget(cbResolutions);
    printLayout->addLayout(horizontalLayout_8);
    horizontalLayout = Lay<QHBoxLayout>("horizontalLayout", -1, 0, 0, 0, 0);
    lbPageCopies = Make<QLabel>(paramsWidget, "lbPageCopies");
    spacer14 = Expanding();
    spinPageCopies = Make<ZorpaSpinBox>(paramsWidget, "spinPageCopies");
    spinPageCopies->setMinimumSize(50, 0);
    horizontalLayout->addWidget(lbPageCopies);
    horizontalLayout->addItem(spacer14);
    horizontalLayout->addWidget(spinPageCopies);
    printLayout->addLayout(horizontalLayout);
    verticalLayout->addLayout(printLayout);
    line_print = Line(paramsWidget, "line_print");
    verticalLayout->addWidget(line_print);
}

// Portrait or landscape, page setup and margins.
void PrintFilterCore::setupOrientationRows()
{
    gridLayout = Lay<QGridLayout>("gridLayout", -1, 7, 2, 7, 0);
    // The two gaps differ, so they are set one by one; Lay's single spacing value would apply to
    // both directions.
    gridLayout->setHorizontalSpacing(2);
    gridLayout->setVerticalSpacing(4);
    radioAlbum = Make<QRadioButton>(paramsWidget, "radioAlbum");
    labelOrient = Make<QToolButton>(paramsWidget, "labelOrient");
    labelOrient->setMinimumSize(28, 28);
    labelOrient->setCheckable(true);
    radioPortrait = Make<QRadioButton>(paramsWidget, "radioPortrait");
    orientLabel = Make<QLabel>(paramsWidget, "orientLabel");
    // Starting from the label's own font keeps its family and size. On the 0 to 99 scale of
    // setWeight, 75 is QFont::Bold.
    QFont bold = orientLabel->font();
    bold.setWeight(75);
    orientLabel->setFont(bold);
    verticalLayout_9 = Lay<QVBoxLayout>("verticalLayout_9", -1, 0, 0, 0, 0);
    btnSetup = Make<QPushButton>(paramsWidget, "btnSetup");
    btnMargins = Make<QPushButton>(paramsWidget, "btnMargins");
    verticalLayout_9->addWidget(btnSetup);
    verticalLayout_9->addWidget(btnMargins);
    // The heading spans the first two columns, the orientation button stands beside both radio
    // buttons, and the two push buttons fill the third column over all three rows.
    gridLayout->addWidget(orientLabel, 0, 0, 1, 2);
    gridLayout->addWidget(labelOrient, 1, 0, 2, 1);
    gridLayout->addWidget(radioPortrait, 1, 1);
    gridLayout->addWidget(radioAlbum, 2, 1);
    gridLayout->addLayout(verticalLayout_9, 0, 2, 3, 1);
    verticalLayout->addLayout(gridLayout);
    line_2 = Line(paramsWidget, "line_2");
    verticalLayout->addWidget(line_2);
}

// The print size boxes beside the nine placement buttons.
void PrintFilterCore::setupSizeAndPlacement()
{
    // Must exist before the two helpers below, which add their own grids to it. Their call order,
    // with the spacer in between, puts the size boxes left and the placement buttons right.
    horizontalLayout_2 = Lay<QHBoxLayout>("horizontalLayout_2", 2, 6, 5, 6, 2);
    setupSizeBoxes();
    spacer36 = Expanding();
    horizontalLayout_2->addItem(spacer36);
    setupPlacementButtons();
    verticalLayout->addLayout(horizontalLayout_2);
    line_3 = Line(paramsWidget, "line_3");
    verticalLayout->addWidget(line_3);
}

void PrintFilterCore::setupSizeBoxes()
{
    _3 = Lay<QGridLayout>("_3", -1, 0, 0, 0, 0);
    _3->setHorizontalSpacing(4);
    _3->setVerticalSpacing(6);
    spinBoxScale = Make<ZorpaSpinBoxDbl>(paramsWidget, "spinBoxScale");
    spinBoxScale->setMaximum(999.99);
    lbScale = Make<QLabel>(paramsWidget, "lbScale");
    lbWidth = Make<QLabel>(paramsWidget, "lbWidth");
    spinBoxWidth = Make<ZorpaSpinBoxDbl>(paramsWidget, "spinBoxWidth");
    spinBoxWidth->setMaximum(999.99);
    spinBoxHeight = Make<ZorpaSpinBoxDbl>(paramsWidget, "spinBoxHeight");
    spinBoxHeight->setMaximum(999.99);
    lbHeight = Make<QLabel>(paramsWidget, "lbHeight");
    checkFit = Make<QCheckBox>(paramsWidget, "checkFit");
    comboSizeUnits = Make<QComboBox>(paramsWidget, "comboSizeUnits");
    // The list is still empty here; its width follows once retranslateUi inserts the unit names,
    // in whatever language they come.
    comboSizeUnits->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    comboSizeUnits->setIconSize(QSize(0, 0));
    for (QLabel* l : {lbScale, lbWidth, lbHeight})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The unit of Width and Height below their boxes: beside them the row
    // would not fit the panel's width with the placement buttons.
    _3->addWidget(lbScale, 0, 0);
    _3->addWidget(spinBoxScale, 0, 1);
    _3->addWidget(lbWidth, 1, 0);
    _3->addWidget(spinBoxWidth, 1, 1);
    _3->addWidget(lbHeight, 2, 0);
    _3->addWidget(spinBoxHeight, 2, 1);
    _3->addWidget(comboSizeUnits, 3, 1);
    _3->addWidget(checkFit, 4, 0, 1, 2);
    horizontalLayout_2->addLayout(_3);
}

// Creates the buttons in the order 1, 2, 3, 4, 7, 8, 9, 5, 6 and then lays them out by number. The
// names and the member addresses are parallel tables: an entry moved in one but not in the other
// would store a button under the wrong member.
void PrintFilterCore::setupPlacementButtons()
{
    gridLayout_3 = Lay<QGridLayout>("gridLayout_3", 0, 0, 0, 0, 0);
    const char* moveNames[9] = {"btnMove_1", "btnMove_2", "btnMove_3", "btnMove_4", "btnMove_7",
                                "btnMove_8", "btnMove_9", "btnMove_5", "btnMove_6"};
    QToolButton** moveSlots[9] = {&btnMove_1, &btnMove_2, &btnMove_3, &btnMove_4, &btnMove_7,
                                  &btnMove_8, &btnMove_9, &btnMove_5, &btnMove_6};
    for (int i = 0; i < 9; ++i) {
        QToolButton* b = Make<QToolButton>(paramsWidget, moveNames[i]);
        b->setMinimumSize(24, 24);
        b->setCheckable(true);
        // Holds among auto-exclusive buttons of the same parent until setupButtonGroups puts these
        // into a group, whose own exclusivity then takes over.
        b->setAutoExclusive(true);
        b->setAutoRaise(true);
        *moveSlots[i] = b;
    }
    // Three per row, starting at grid row 1: button 5 goes to row 4 / 3 + 1 = 2, column 4 % 3 = 1,
    // the centre; button 9 to row 3, column 2. Rows 0 and 4 are left for the spacers, which centre
    // the block vertically.
    for (int n = 1; n <= 9; ++n)
        gridLayout_3->addWidget(MoveButton(n), (n - 1) / 3 + 1, (n - 1) % 3);
    spacer47 = Vertical();
    spacer48 = Vertical();
    gridLayout_3->addItem(spacer47, 0, 1);
    gridLayout_3->addItem(spacer48, 4, 1);
    horizontalLayout_2->addLayout(gridLayout_3);
}

// The frame around the print: its width and colour.
void PrintFilterCore::setupFrameRow()
{
    verticalLayout_3 = Lay<QVBoxLayout>("verticalLayout_3", 1, 6, 2, 7, 2);
    checkFrame = Make<QCheckBox>(paramsWidget, "checkFrame");
    QFont boldFrame = checkFrame->font();
    boldFrame.setWeight(75);
    checkFrame->setFont(boldFrame);
    // Width and colour share this container, so they can be hidden or disabled together with one
    // call.
    printFrameParams = Make<QFrame>(paramsWidget, "printFrameParams");
    horizontalLayout_10 = Lay<QHBoxLayout>("horizontalLayout_10", 4, 0, 0, 0, 0);
    printFrameParams->setLayout(horizontalLayout_10);
    lbFrameWidth = Make<QLabel>(printFrameParams, "lbFrameWidth");
    spinFrame = Make<ZorpaSpinBoxDbl>(printFrameParams, "spinFrame");
    // The decimals are set before the value because a spin box rounds its value to them.
    spinFrame->setDecimals(2);
    spinFrame->setValue(0.5);
    spacer56 = Expanding();
    colFrame = Make<Zorpa::GUI::ColorWidget>(printFrameParams, "colFrame");
    colFrame->setMinimumSize(40, 24);
    horizontalLayout_10->addWidget(lbFrameWidth);
    horizontalLayout_10->addWidget(spinFrame);
    horizontalLayout_10->addItem(spacer56);
    horizontalLayout_10->addWidget(colFrame);
    verticalLayout_3->addWidget(checkFrame);
    verticalLayout_3->addWidget(printFrameParams);
    verticalLayout->addLayout(verticalLayout_3);
    line_7 = Line(paramsWidget, "line_7");
    verticalLayout->addWidget(line_7);
}

// No separating line is added below, so this row and the profile row after it form one section.
void PrintFilterCore::setupBackgroundRow()
{
    horizontalLayout_6 = Lay<QHBoxLayout>("horizontalLayout_6", 6, 6, 5, 6, 3);
    lbBgColor = Make<QLabel>(paramsWidget, "lbBgColor");
    spacer61 = Expanding();
    colBg = Make<Zorpa::GUI::ColorWidget>(paramsWidget, "colBg");
    colBg->setMinimumSize(40, 24);
    horizontalLayout_6->addWidget(lbBgColor);
    horizontalLayout_6->addItem(spacer61);
    horizontalLayout_6->addWidget(colBg);
    verticalLayout->addLayout(horizontalLayout_6);
}

// The colour profile of the printer.
void PrintFilterCore::setupProfileRow()
{
    verticalLayout_4 = Lay<QVBoxLayout>("verticalLayout_4", 4, 7, 3, 7, 5);
    label_2 = Make<QLabel>(paramsWidget, "label_2");
    // The member is a plain QComboBox pointer. Painting and popup still reach the derived class
    // through virtual calls, but ShownText needs a cast.
    cbProfile = Make<Zorpa::ElidedComboBox>(paramsWidget, "cbProfile");
    verticalLayout_4->addWidget(label_2);
    verticalLayout_4->addWidget(cbProfile);
    verticalLayout->addLayout(verticalLayout_4);
    line_6 = Line(paramsWidget, "line_6");
    verticalLayout->addWidget(line_6);
}

// The tabs of the print modes: several copies on a page, or a poster over
// several pages.
void PrintFilterCore::setupPrintModeTabs()
{
    verticalLayout_7 = Lay<QVBoxLayout>("verticalLayout_7", 2, 0, 3, 0, 2);
    tabPrintMode = Make<QTabWidget>(paramsWidget, "tabPrintMode");
    tabPrintMode->setTabShape(QTabWidget::Rounded);
    // QTabWidget declares neither of these names, so they are stored as dynamic properties. Qt
    // reports no error for a misspelt one; a reader simply finds no value.
    tabPrintMode->setProperty("AllTabs", true);
    tabPrintMode->setProperty("rawDialogTabsIns", true);
    setupArrangeTab();
    setupPosterTab();
    verticalLayout_7->addWidget(tabPrintMode);
    line = Line(paramsWidget, "line");
    line->setMaximumHeight(1);
    verticalLayout_7->addWidget(line);
    verticalLayout->addLayout(verticalLayout_7);
}

// Builds the page at index 0. It has no parent until addTab hands it to tabPrintMode, which must
// therefore exist already.
void PrintFilterCore::setupArrangeTab()
{
    tab = Make<QWidget>(nullptr, "tab");
    verticalLayout_6 = Lay<QVBoxLayout>("verticalLayout_6", 2, 0, 0, 0, 0);
    tab->setLayout(verticalLayout_6);
    arrangeLayout = Lay<QVBoxLayout>("arrangeLayout", 4, 6, 3, 6, 1);
    gridLayout_2 = Lay<QGridLayout>("gridLayout_2", -1, 0, 0, 0, 0);
    gridLayout_2->setHorizontalSpacing(2);
    gridLayout_2->setVerticalSpacing(6);
    spinVert = Make<ZorpaSpinBox>(tab, "spinVert");
    spinCopies = Make<ZorpaSpinBox>(tab, "spinCopies");
    label_7 = Make<QLabel>(tab, "label_7");
    label_6 = Make<QLabel>(tab, "label_6");
    label_8 = Make<QLabel>(tab, "label_8");
    spinHor = Make<ZorpaSpinBox>(tab, "spinHor");
    // A minimum of 1 keeps the copy count and both grid dimensions from reaching zero.
    for (ZorpaSpinBox* s : {spinVert, spinCopies, spinHor}) {
        s->setMinimumSize(50, 0);
        s->setMinimum(1);
    }
    spinCopies->setPrefix(QString());
    // The numbered labels get their captions in retranslateUi: label_6 is the copies per page,
    // label_7 the horizontal count and label_8 the vertical one. Changing a pairing here would put
    // a caption beside the wrong box.
    gridLayout_2->addWidget(label_6, 0, 0);
    gridLayout_2->addWidget(spinCopies, 0, 1);
    gridLayout_2->addWidget(label_7, 1, 0);
    gridLayout_2->addWidget(spinHor, 1, 1);
    gridLayout_2->addWidget(label_8, 2, 0);
    gridLayout_2->addWidget(spinVert, 2, 1);
    arrangeLayout->addLayout(gridLayout_2);
    horizontalLayout_7 = Lay<QHBoxLayout>("horizontalLayout_7", 2, 0, 0, 0, 0);
    label = Make<QLabel>(tab, "label");
    spinSpace = Make<ZorpaSpinBoxDbl>(tab, "spinSpace");
    // Two decimals of a centimetre allow steps of a tenth of a millimetre.
    spinSpace->setDecimals(2);
    horizontalLayout_7->addWidget(label);
    horizontalLayout_7->addWidget(spinSpace);
    arrangeLayout->addLayout(horizontalLayout_7);
    verticalLayout_6->addLayout(arrangeLayout);
    // Both pages share the height of the taller one; the spacer takes what is left, so the rows
    // stay together at the top.
    spacer82 = Vertical();
    verticalLayout_6->addItem(spacer82);
    // The title is left empty because retranslateUi looks the page up and names it.
    tabPrintMode->addTab(tab, QString());
}

// Builds the page at index 1. The check boxes for the page count and the glue margin also serve as
// captions of the spin boxes beside them; no connection between box and number is made here.
void PrintFilterCore::setupPosterTab()
{
    tab_2 = Make<QWidget>(nullptr, "tab_2");
    verticalLayout_8 = Lay<QVBoxLayout>("verticalLayout_8", 6, 6, 2, 6, 2);
    tab_2->setLayout(verticalLayout_8);
    horizontalLayout_11 = Lay<QHBoxLayout>("horizontalLayout_11", 2, 0, 0, 0, 0);
    checkAllocate = Make<QCheckBox>(tab_2, "checkAllocate");
    checkAllocate->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    spinBoxPosterPages = Make<ZorpaSpinBox>(tab_2, "spinBoxPosterPages");
    spinBoxPosterPages->setMinimumSize(70, 0);
    spinBoxPosterPages->setSuffix(QString());
    horizontalLayout_11->addWidget(checkAllocate);
    horizontalLayout_11->addWidget(spinBoxPosterPages);
    verticalLayout_8->addLayout(horizontalLayout_11);
    horizontalLayout_12 = Lay<QHBoxLayout>("horizontalLayout_12", 2, 0, 0, 0, 0);
    checkGlue = Make<QCheckBox>(tab_2, "checkGlue");
    spinBoxGlue = Make<ZorpaSpinBoxDbl>(tab_2, "spinBoxGlue");
    spinBoxGlue->setMinimumSize(70, 0);
    spinBoxGlue->setDecimals(2);
    horizontalLayout_12->addWidget(checkGlue);
    horizontalLayout_12->addWidget(spinBoxGlue);
    verticalLayout_8->addLayout(horizontalLayout_12);
    checkPageNumbers = Make<QCheckBox>(tab_2, "checkPageNumbers");
    checkCutLines = Make<QCheckBox>(tab_2, "checkCutLines");
    verticalLayout_8->addWidget(checkPageNumbers);
    verticalLayout_8->addWidget(checkCutLines);
    spacer93 = Vertical();
    verticalLayout_8->addItem(spacer93);
    tabPrintMode->addTab(tab_2, QString());
}

// Print, the system's print dialog and Cancel.
void PrintFilterCore::setupButtonRow(QWidget* root)
{
    horizontalLayout_4 = Lay<QHBoxLayout>("horizontalLayout_4", 0, 7, 3, 7, 6);
    horizontalLayout_3 = Lay<QHBoxLayout>("horizontalLayout_3", 6, 0, 0, 0, 0);
    // The three buttons are children of root rather than of paramsWidget, so hiding or disabling
    // the parameters leaves them as they are.
    btnPrint = Make<QPushButton>(root, "btnPrint");
    btnPrintDlg = Make<QPushButton>(root, "btnPrintDlg");
    btnCancel = Make<QPushButton>(root, "btnCancel");
    horizontalLayout_3->addWidget(btnPrint);
    horizontalLayout_3->addWidget(btnPrintDlg);
    horizontalLayout_3->addWidget(btnCancel);
    horizontalLayout_4->addLayout(horizontalLayout_3);
    verticalLayout_2->addLayout(horizontalLayout_4);
    // Its size hint is ignored vertically, so it can shrink to nothing or take spare height below
    // the buttons.
    spacer100 = new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Ignored);
    verticalLayout_2->addItem(spacer100);
}

// Needed because the radio buttons and the placement buttons share one parent and are all
// auto-exclusive: without separate groups, choosing a position would uncheck the orientation. The
// checkable labelOrient belongs to neither group and keeps its own state.
void PrintFilterCore::setupButtonGroups(QWidget* root)
{
    orientationGroup = new QButtonGroup(root);
    orientationGroup->setObjectName(QStringLiteral("orientationGroup"));
    orientationGroup->addButton(radioPortrait);
    orientationGroup->addButton(radioAlbum);
    positionRadioGroup = new QButtonGroup(root);
    positionRadioGroup->setObjectName(QStringLiteral("positionRadioGroup"));
    // Added without an id, the buttons get negative ones from Qt, counting down from -2: button 1
    // has -2 and button 9 has -10. An id from this group is therefore not a button number.
    for (int n = 1; n <= 9; ++n)
        positionRadioGroup->addButton(MoveButton(n));
}

// Without this, the focus would follow the order of creation, in which for instance buttons 7 to 9
// come before 5 and 6.
void PrintFilterCore::setupTabOrder()
{
    QWidget* order[] = {
        cbPrinters, cbResolutions, spinPageCopies,     labelOrient,   radioPortrait,  radioAlbum,       btnSetup,
        btnMargins, spinBoxScale,  spinBoxWidth,       spinBoxHeight, comboSizeUnits, btnMove_1,        btnMove_2,
        btnMove_3,  btnMove_4,     btnMove_5,          btnMove_6,     btnMove_7,      btnMove_8,        btnMove_9,
        checkFit,   checkFrame,    spinFrame,          tabPrintMode,  spinCopies,     spinHor,          spinVert,
        spinSpace,  checkAllocate, spinBoxPosterPages, checkGlue,     spinBoxGlue,    checkPageNumbers, checkCutLines,
        btnPrint,   btnPrintDlg,   btnCancel};
    // Each call places the second widget right after the first, so the pairs must be linked from
    // front to back: cbPrinters to cbResolutions, then cbResolutions to spinPageCopies, and so on.
    // A control added to the panel needs its place in the list above.
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Creates no widgets, so it can run again after a change of language, but only once setupUi has
// filled the members.
void PrintFilterCore::retranslateUi(QWidget* root)
{
    root->setWindowTitle(QStringLiteral("Form"));
    lbPrintLabel->setText(Tr("Print"));
    lbResolution->setText(Tr("Resolution"));
    lbPageCopies->setText(Tr("Print copies"));
    orientLabel->setText(Tr("Orientation"));
    radioPortrait->setText(Tr("Portrait"));
    radioAlbum->setText(Tr("Album"));
    btnSetup->setText(Tr("Page Setup"));
    btnMargins->setText(Tr("Reset margins"));
    lbScale->setText(Tr("Scale"));
    spinBoxScale->setSuffix(Tr("%"));
    lbWidth->setText(Tr("Width"));
    lbHeight->setText(Tr("Height"));
    // Clearing and refilling leaves the first entry, cm, selected, so a caller that repeats this
    // has to restore the chosen unit. The order matches the unit numbers of UnitFactor: entry 1,
    // mm, goes with 25.4 per inch.
    comboSizeUnits->clear();
    comboSizeUnits->insertItems(0, {Tr("cm"), Tr("mm"), Tr("inches")});
    checkFit->setText(Tr("Fit to Page"));
    checkFrame->setText(Tr("Print Frame"));
    lbFrameWidth->setText(Tr("Width"));
    // The leading space belongs to the translation key and separates number and unit. This suffix
    // is fixed and does not follow comboSizeUnits.
    spinFrame->setSuffix(Tr(" cm"));
    lbBgColor->setText(Tr("Background Color"));
    label_2->setText(Tr("Output Profile"));
    // A key rather than a sentence: the hint's wording comes from the translation, and without one
    // the key itself is shown.
    label_2->setToolTip(Tr("OutputProfile_HINT"));
    label_6->setText(Tr("Copies per Page"));
    label_7->setText(Tr("Horizontally"));
    label_8->setText(Tr("Vertically"));
    label->setText(Tr("Spacing"));
    spinSpace->setSuffix(Tr(" cm"));
    checkAllocate->setText(Tr("Pages"));
    checkGlue->setText(Tr("Glue Margins"));
    spinBoxGlue->setSuffix(Tr(" cm"));
    checkPageNumbers->setText(Tr("Page Numbers"));
    checkCutLines->setText(Tr("Lines of the cut"));
    // Looking up the index by page keeps each title with its page even if the order of the tabs
    // changes.
    tabPrintMode->setTabText(tabPrintMode->indexOf(tab), Tr("Page"));
    tabPrintMode->setTabText(tabPrintMode->indexOf(tab_2), Tr("Poster"));
    btnPrint->setText(Tr("Print"));
    btnPrintDlg->setText(Tr("Print..."));
    btnCancel->setText(Tr("Cancel"));
}

} // namespace Ui
