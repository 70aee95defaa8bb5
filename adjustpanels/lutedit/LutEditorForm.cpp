/*
 * Creates the widgets and layouts of the LUT editor dialog in code and keeps the widget pointers
 * in public members. The steps run from the outside in: each makes containers that later steps use
 * as parents or fill through a layout handed on, so their order is fixed. Translated texts are set
 * only after the whole tree exists, because that pass dereferences the members without checking
 * them. Widgets get their object names as they are made, since slots are connected by those names
 * at the very end. Combo boxes stay empty here.
 */
#include "adjustpanels/lutedit/LutEditorForm.h"

#include "adjustpanels/lutedit/PolarView.h"
#include "dataview/ImageWindow.h"
#include "gui/ColorSwatches.h"
#include "gui/CurvesWidget.h"
#include "gui/GeneralSlider.h"
#include "gui/RangeGradientSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates and names a widget in one step. A parent owns and later deletes it; with a null parent
// it has no owner until a tab widget or stack takes it in. Slot lookup by name sees the string
// passed here, not the C++ member, so renaming one without the other breaks a connection silently.
template <class T>
T* Make(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Setting HLine or VLine also makes QFrame take a size policy that is fixed across the line, so a
// separator stays thin without any size being given here.
QFrame* Line(QWidget* parent, const char* name, QFrame::Shape shape)
{
    auto* f = Make<QFrame>(parent, name);
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Plain);
    return f;
}

// Given a widget, the layout is installed on it at once; given nullptr, it has no owner until it
// is added to another layout or passed to setLayout. Margins are zeroed because the style's
// default margins would otherwise add up through the nested widgets. Callers that want margins, or
// different row and column spacing, set them afterwards.
template <class L>
L* Layout(QWidget* parent, const char* name, int spacing)
{
    auto* l = new L(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSpacing(spacing);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

// Falls back to the English source text when no translation is installed. That text is also the
// lookup key, so rewording a string drops its existing translation.
QString Tr(const char* text) { return QCoreApplication::translate("Adj_LUTedit_UIClass", text); }

} // namespace

// Meant to run once per dialog: each call creates a new set of widgets and overwrites the members.
void Ui_Adj_LUTedit_UIClass::setupUi(QDialog* dialog)
{
    QBoxLayout* column = setupFrame(dialog);
    QGridLayout* sampleGrid = setupSampleView(dialog, column);
    setupSidePanel(sampleGrid);
    setupBottomRow(dialog, column);
    // Needs all three tabs in place, because their titles are set by index.
    retranslateUi(dialog);
    tabWidget->setCurrentIndex(1);
    stackedWidget->setCurrentIndex(0);
    // Enter then presses OK, except while another push button has the focus: push buttons inside a
    // dialog are auto-default and take over the role as long as they are focused.
    btnSave->setDefault(true);
    // Has to come last: it searches the dialog's children by object name, so a widget not yet
    // attached would be missed. It also means that signals sent while the tree is built do not
    // reach the slots connected here.
    QMetaObject::connectSlotsByName(dialog);
}

// The dialog's own properties and its outer column.
QBoxLayout* Ui_Adj_LUTedit_UIClass::setupFrame(QDialog* dialog)
{
    // A name the caller has already given is kept, so style rules or lookups based on it go on
    // working.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Adj_LUTedit_UIClass"));
    dialog->setWindowModality(Qt::NonModal);
    dialog->resize(836, 638);
    dialog->setMinimumHeight(638);
    dialog->setWindowTitle(QStringLiteral("LUT Editor"));
    dialog->setSizeGripEnabled(false);

    // Has no owner until setLayout hands it to the dialog; the inner column is then owned through
    // it.
    auto* outer = Layout<QVBoxLayout>(nullptr, "verticalLayout_2", 0);
    // The dialog is never smaller than its contents (in a floating window
    // too, where it is no window of its own).
    outer->setSizeConstraint(QLayout::SetMinimumSize);
    // Replaces the zero margins from Layout. The 6 pixels at the edge match the column's spacing
    // between main row and bottom row.
    outer->setContentsMargins(6, 6, 6, 6);
    dialog->setLayout(outer);
    auto* column = Layout<QVBoxLayout>(nullptr, "verticalLayout", 6);
    outer->addLayout(column);
    return column;
}

// The sample view with its frame lines, left of the side panel.
QGridLayout* Ui_Adj_LUTedit_UIClass::setupSampleView(QDialog* dialog, QBoxLayout* column)
{
    auto* mainRow = Layout<QHBoxLayout>(nullptr, "horizontalLayout", 6);
    // The stretch of 1 sends extra height to the main row; the bottom row is added with 0 and
    // keeps its natural height.
    column->addLayout(mainRow, 1);

    // Despite its name this container spans the whole main row: the side panel is later placed
    // inside it as well, in the grid's last column.
    splitWidgetLeft = Make<QWidget>(dialog, "splitWidgetLeft");
    splitWidgetLeft->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mainRow->addWidget(splitWidgetLeft);
    auto* leftColumn = Layout<QVBoxLayout>(splitWidgetLeft, "verticalLayout_12", 0);
    auto* grid = Layout<QGridLayout>(nullptr, "gridLayout", 0);
    // The bottom line is added under the grid rather than in it, so it too runs across both the
    // sample and the side panel.
    leftColumn->addLayout(grid, 1);
    line_sample_T = Line(splitWidgetLeft, "line_sample_T", QFrame::HLine);
    // Spans all four grid columns: left line, sample, right line and side panel. The three columns
    // used below sit in row 1, and column 3 stays free for the panel.
    grid->addWidget(line_sample_T, 0, 0, 1, 4);
    line_sample_L = Line(splitWidgetLeft, "line_sample_L", QFrame::VLine);
    grid->addWidget(line_sample_L, 1, 0);
    viewSample = Make<Zorpa::DataView::ImageWindow>(splitWidgetLeft, "viewSample");
    // A floor for the sample only; the column stretch set by setupSidePanel is what makes it grow.
    viewSample->setMinimumWidth(400);
    grid->addWidget(viewSample, 1, 1);
    line_sample_R = Line(splitWidgetLeft, "line_sample_R", QFrame::VLine);
    grid->addWidget(line_sample_R, 1, 2);
    line_bottom = Line(splitWidgetLeft, "line_bottom", QFrame::HLine);
    leftColumn->addWidget(line_bottom);
    return grid;
}

// Right of the sample: the tabs, the file rows, the parameter pages and the
// quality box.
void Ui_Adj_LUTedit_UIClass::setupSidePanel(QGridLayout* grid)
{
    // Its parent is the left container, since it sits in that widget's grid.
    splitWidgetRight = Make<QWidget>(splitWidgetLeft, "splitWidgetRight");
    splitWidgetRight->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grid->addWidget(splitWidgetRight, 1, 3);
    // Only the sample's column stretches, so widening the dialog enlarges the sample while the
    // panel, with its Fixed horizontal policy, keeps its width.
    grid->setColumnStretch(1, 1);
    auto* rightColumn = Layout<QVBoxLayout>(splitWidgetRight, "panelLayout", 0);
    rightColumn->setContentsMargins(6, 0, 6, 0);
    widget_t3 = Make<QWidget>(splitWidgetRight, "widget_t3");
    // Takes the spare height, leaving the quality box at the bottom with just what it needs.
    rightColumn->addWidget(widget_t3, 1);
    auto* t3 = Layout<QVBoxLayout>(widget_t3, "verticalLayout_14", 4);

    tabWidget = Make<QTabWidget>(widget_t3, "tabWidget");
    // QTabWidget declares neither of these properties, so they are stored as dynamic ones. Readers
    // find them by string, and the compiler will not notice a misspelt name.
    tabWidget->setProperty("AllTabs", true);
    tabWidget->setProperty("offsetLeftTabBorder", false);
    t3->addWidget(tabWidget, 1);
    // The order of these three calls fixes the tab indices: curves 0, cube 1, texts 2. setupUi and
    // retranslateUi both use these numbers, so a tab inserted in between shifts them.
    setupCurvesTab();
    setupCubeTab();
    setupTextsTab();
    setupFileRows(t3);
    setupParameterPages(t3);
    setupQualityBox(rightColumn);
}

// "1D LUT": the curves.
void Ui_Adj_LUTedit_UIClass::setupCurvesTab()
{
    // Made without a parent; addTab at the end of the method takes it over, and with it everything
    // built on it.
    tabCurves = Make<QWidget>(nullptr, "tabCurves");
    auto* curvesColumn = Layout<QVBoxLayout>(tabCurves, "verticalLayout_4", 0);
    widget_t1 = Make<QWidget>(tabCurves, "widget_t1");
    curvesColumn->addWidget(widget_t1);
    auto* g2 = Layout<QGridLayout>(widget_t1, "gridLayout_2", 6);
    // Overrides the common spacing from Layout: the gradient strip touches the curve box, while 4
    // pixels separate the box from the slider below.
    g2->setHorizontalSpacing(0);
    g2->setVerticalSpacing(4);
    frame = Make<Zorpa::GUI::GradientWidget>(widget_t1, "frame");
    frame->setMinimumWidth(8);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    g2->addWidget(frame, 1, 0);
    curveBox = Make<Zorpa::GUI::CurvesWidget>(widget_t1, "curveBox");
    curveBox->setMinimumSize(283, 283);
    curveBox->setFrameShape(QFrame::Panel);
    curveBox->setFrameShadow(QFrame::Plain);
    g2->addWidget(curveBox, 1, 1);
    slRange = Make<Zorpa::GUI::RangeGradientSlider>(widget_t1, "slRange");
    slRange->setMinimumHeight(13);
    // Put in the curve box's column only, not under the strip, so that the slider lines up with
    // the box's horizontal extent.
    g2->addWidget(slRange, 2, 1);
    tabWidget->addTab(tabCurves, QString());
}

// "3D LUT": the polar view and the current node's lightness.
void Ui_Adj_LUTedit_UIClass::setupCubeTab()
{
    tabCube = Make<QWidget>(nullptr, "tabCube");
    tabCube->setMinimumSize(300, 300);
    auto* cubeColumn = Layout<QVBoxLayout>(tabCube, "verticalLayout_5", 4);
    framePolarView = Make<Zorpa::Document::PolarView>(tabCube, "framePolarView");
    framePolarView->setMinimumSize(300, 300);
    framePolarView->setFrameShape(QFrame::Box);
    framePolarView->setFrameShadow(QFrame::Plain);
    cubeColumn->addWidget(framePolarView, 1);
    // Groups the label, number and slider of one value in a single widget, so the row can share
    // one tooltip and be hidden or disabled as a whole.
    wCurrentHandle = Make<QWidget>(tabCube, "wCurrentHandle");
    cubeColumn->addWidget(wCurrentHandle);
    auto* handleRow = Layout<QHBoxLayout>(wCurrentHandle, "horizontalLayout_6", 4);
    labelZOffNum = Make<QLabel>(wCurrentHandle, "labelZOffNum");
    labelZOffNum->setText(QStringLiteral("0,0"));
    handleRow->addWidget(labelZOffNum);
    sboxZOff = Make<QSpinBox>(wCurrentHandle, "sboxZOff");
    sboxZOff->setAlignment(Qt::AlignCenter);
    // The slider below has the same limits. Nothing here ties the two together, so a change to one
    // range has to be made in both.
    sboxZOff->setRange(-100, 100);
    handleRow->addWidget(sboxZOff);
    sldrZOff = Make<Zorpa::GUI::GeneralSlider>(wCurrentHandle, "sldrZOff");
    sldrZOff->setRange(-100, 100);
    sldrZOff->setOrientation(Qt::Horizontal);
    handleRow->addWidget(sldrZOff, 1);
    tabWidget->addTab(tabCube, QString());
}

// "Text data".
void Ui_Adj_LUTedit_UIClass::setupTextsTab()
{
    tabTextes = Make<QWidget>(nullptr, "tabTextes");
    auto* texts = Layout<QVBoxLayout>(tabTextes, "verticalLayout_10", 6);
    label_11 = Make<QLabel>(tabTextes, "label_11");
    texts->addWidget(label_11);
    textComment = Make<QPlainTextEdit>(tabTextes, "textComment");
    textComment->setFixedHeight(110);
    textComment->setFrameShape(QFrame::Box);
    textComment->setFrameShadow(QFrame::Plain);
    // Long lines scroll sideways instead of wrapping, so each visible line is a real line of the
    // text.
    textComment->setLineWrapMode(QPlainTextEdit::NoWrap);
    texts->addWidget(textComment);
    label_9 = Make<QLabel>(tabTextes, "label_9");
    texts->addWidget(label_9);
    lineCopyrt = Make<QLineEdit>(tabTextes, "lineCopyrt");
    // The limit also cuts text set by code: a string of 250 characters keeps its first 200. The
    // comment box above has no such limit.
    lineCopyrt->setMaxLength(200);
    texts->addWidget(lineCopyrt);
    label_10 = Make<QLabel>(tabTextes, "label_10");
    texts->addWidget(label_10);
    lineCreated = Make<QLineEdit>(tabTextes, "lineCreated");
    lineCreated->setMaxLength(200);
    texts->addWidget(lineCreated);
    // Absorbs the remaining height so that the fields stay together at the top of the tab.
    texts->addStretch(1);
    tabWidget->addTab(tabTextes, QString());
}

// Format, datasets, file name and title.
void Ui_Adj_LUTedit_UIClass::setupFileRows(QBoxLayout* t3)
{
    auto* formatRow = Layout<QHBoxLayout>(nullptr, "horizontalLayout_13", 4);
    t3->addLayout(formatRow);
    label_7 = Make<QLabel>(widget_t3, "label_7");
    formatRow->addWidget(label_7);
    cboxFormat = Make<QComboBox>(widget_t3, "cboxFormat");
    // With an icon size of zero, item icons take up no room in the box or its list. The other
    // combo boxes are set up the same way.
    cboxFormat->setIconSize(QSize(0, 0));
    formatRow->addWidget(cboxFormat, 1);
    // This and radio3D are check boxes in spite of their names: they do not exclude each other, so
    // both datasets, one or none can be ticked.
    radio1D = Make<QCheckBox>(widget_t3, "radio1D");
    formatRow->addWidget(radio1D);
    radio3D = Make<QCheckBox>(widget_t3, "radio3D");
    formatRow->addWidget(radio3D);
    // A grid keeps the two edit fields aligned whatever the length of the translated labels.
    auto* g3 = Layout<QGridLayout>(nullptr, "gridLayout_3", 6);
    g3->setHorizontalSpacing(4);
    g3->setVerticalSpacing(6);
    t3->addLayout(g3);
    labelFName = Make<QLabel>(widget_t3, "labelFName");
    labelFName->setWordWrap(true);
    g3->addWidget(labelFName, 0, 0);
    lineFName = Make<QLineEdit>(widget_t3, "lineFName");
    lineFName->setMaxLength(100);
    g3->addWidget(lineFName, 0, 1);
    label_8 = Make<QLabel>(widget_t3, "label_8");
    g3->addWidget(label_8, 1, 0);
    lineTitle = Make<QLineEdit>(widget_t3, "lineTitle");
    lineTitle->setMaxLength(200);
    g3->addWidget(lineTitle, 1, 1);
}

// The pages of the tabs' parameters.
void Ui_Adj_LUTedit_UIClass::setupParameterPages(QBoxLayout* t3)
{
    // A stack asks for the size of its largest page, so the space below the tabs does not jump
    // when the page changes.
    stackedWidget = Make<QStackedWidget>(widget_t3, "stackedWidget");
    t3->addWidget(stackedWidget);
    // Pages are added in the order of the tabs, so a tab and its page share an index: curves 0,
    // cube 1, and the blank page 2 for the text tab, which has no parameters.
    setupCurvesPage();
    setupCubePage();
    page = Make<QWidget>(nullptr, "page");
    stackedWidget->addWidget(page);
}

void Ui_Adj_LUTedit_UIClass::setupCurvesPage()
{
    pageCurves = Make<QWidget>(nullptr, "pageCurves");
    auto* pc = Layout<QGridLayout>(pageCurves, "verticalLayout_6", 4);
    chkAllChs = Make<QCheckBox>(pageCurves, "chkAllChs");
    // Spans both columns; the rows below use one for the label or left button and one for the box
    // or right button.
    pc->addWidget(chkAllChs, 0, 0, 1, 2);
    label_5 = Make<QLabel>(pageCurves, "label_5");
    label_5->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_5->setIndent(4);
    pc->addWidget(label_5, 1, 0);
    cbChannel = Make<QComboBox>(pageCurves, "cbChannel");
    cbChannel->setIconSize(QSize(0, 0));
    pc->addWidget(cbChannel, 1, 1);
    btnReset1D = Make<QPushButton>(pageCurves, "btnReset1D");
    pc->addWidget(btnReset1D, 2, 0);
    btnRestore1D = Make<QPushButton>(pageCurves, "btnRestore1D");
    pc->addWidget(btnRestore1D, 2, 1);
    stackedWidget->addWidget(pageCurves);
}

void Ui_Adj_LUTedit_UIClass::setupCubePage()
{
    pageCube = Make<QWidget>(nullptr, "pageCube");
    auto* pq = Layout<QVBoxLayout>(pageCube, "verticalLayout_7", 4);
    wPolarViewParams = Make<QWidget>(pageCube, "wPolarViewParams");
    pq->addWidget(wPolarViewParams);
    // Four columns carry this page: two label and box pairs in row 0, two buttons of two columns
    // each in row 1, and the method box across all four in row 2.
    auto* pp = Layout<QGridLayout>(wPolarViewParams, "verticalLayout_8", 4);
    label = Make<QLabel>(wPolarViewParams, "label");
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pp->addWidget(label, 0, 0);
    cboxCSpace = Make<QComboBox>(wPolarViewParams, "cboxCSpace");
    cboxCSpace->setIconSize(QSize(0, 0));
    pp->addWidget(cboxCSpace, 0, 1);
    label_2 = Make<QLabel>(wPolarViewParams, "label_2");
    label_2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_2->setWordWrap(true);
    pp->addWidget(label_2, 0, 2);
    cboxGridSize = Make<QComboBox>(wPolarViewParams, "cboxGridSize");
    cboxGridSize->setIconSize(QSize(0, 0));
    // Another dynamic property, unknown to QComboBox itself; cboxHaldLevel carries it too.
    cboxGridSize->setProperty("leftTextAlign", false);
    pp->addWidget(cboxGridSize, 0, 3);
    btnDeselect = Make<QPushButton>(wPolarViewParams, "btnDeselect");
    pp->addWidget(btnDeselect, 1, 0, 1, 2);
    btnSelectAll = Make<QPushButton>(wPolarViewParams, "btnSelectAll");
    pp->addWidget(btnSelectAll, 1, 2, 1, 2);
    // Called only now because the box is created as a child of wPolarViewParams and placed in its
    // grid.
    setupMethodBox(pp);
    stackedWidget->addWidget(pageCube);
}

void Ui_Adj_LUTedit_UIClass::setupMethodBox(QGridLayout* pp)
{
    methodBox = Make<QGroupBox>(wPolarViewParams, "methodBox");
    methodBox->setFlat(true);
    pp->addWidget(methodBox, 2, 0, 1, 4);
    auto* mb = Layout<QGridLayout>(methodBox, "verticalLayout_9", 4);
    // Radio buttons with the same parent exclude each other automatically. Moving one of the two
    // to another container would let both be checked.
    radioTrilinear = Make<QRadioButton>(methodBox, "radioTrilinear");
    mb->addWidget(radioTrilinear, 0, 0);
    radioTetrahedral = Make<QRadioButton>(methodBox, "radioTetrahedral");
    radioTetrahedral->setChecked(true);
    mb->addWidget(radioTetrahedral, 0, 1);
    btnReset3D = Make<QPushButton>(methodBox, "btnReset3D");
    mb->addWidget(btnReset3D, 0, 2);
    btnRestore3D = Make<QPushButton>(methodBox, "btnRestore3D");
    mb->addWidget(btnRestore3D, 0, 3);
    label_3D_hald = Make<QLabel>(methodBox, "label_3D_hald");
    mb->addWidget(label_3D_hald, 1, 0);
    cboxHaldLevel = Make<QComboBox>(methodBox, "cboxHaldLevel");
    cboxHaldLevel->setIconSize(QSize(0, 0));
    cboxHaldLevel->setProperty("leftTextAlign", false);
    cboxHaldLevel->setProperty("PlaceholderText", QString());
    mb->addWidget(cboxHaldLevel, 1, 1);
    // The caption and the size share one grid cell, so a nested row holds them; the size label
    // gets the spare width.
    auto* sizes = Layout<QHBoxLayout>(nullptr, "horizontalLayout_3", 4);
    label_3 = Make<QLabel>(methodBox, "label_3");
    sizes->addWidget(label_3);
    labelHaldSize = Make<QLabel>(methodBox, "labelHaldSize");
    // A starting value only. It is not translated, so retranslateUi leaves later values alone.
    labelHaldSize->setText(QStringLiteral("0x0"));
    labelHaldSize->setAlignment(Qt::AlignCenter);
    sizes->addWidget(labelHaldSize, 1);
    mb->addLayout(sizes, 1, 2);
    btnSaveHald = Make<QPushButton>(methodBox, "btnSaveHald");
    mb->addWidget(btnSaveHald, 1, 3);
}

// Quality: the table sizes.
void Ui_Adj_LUTedit_UIClass::setupQualityBox(QBoxLayout* rightColumn)
{
    grpQuality = Make<QGroupBox>(splitWidgetRight, "grpQuality");
    grpQuality->setFlat(true);
    rightColumn->addWidget(grpQuality);
    auto* g4 = Layout<QGridLayout>(grpQuality, "gridLayout_4", 4);
    label_1D = Make<QLabel>(grpQuality, "label_1D");
    label_1D->setText(QStringLiteral("1D:"));
    label_1D->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g4->addWidget(label_1D, 1, 0);
    sboxCurveSize = Make<QSpinBox>(grpQuality, "sboxCurveSize");
    // Without arrow buttons the number is changed by typing, by the arrow keys or wheel, or
    // through code. No range is set here, so Qt's default of 0 to 99 holds until one is given;
    // setting 256 before that would yield 99.
    sboxCurveSize->setButtonSymbols(QAbstractSpinBox::NoButtons);
    g4->addWidget(sboxCurveSize, 1, 1);
    sldrCurveSize = Make<QSlider>(grpQuality, "sldrCurveSize");
    sldrCurveSize->setOrientation(Qt::Horizontal);
    // Covers columns 2 and 3, which the 3D row divides between a list and a shorter slider, so
    // both rows end at the same edge.
    g4->addWidget(sldrCurveSize, 1, 2, 1, 2);
    label_1D_size = Make<QLabel>(grpQuality, "label_1D_size");
    label_1D_size->setWordWrap(true);
    g4->addWidget(label_1D_size, 1, 4);
    label_3D = Make<QLabel>(grpQuality, "label_3D");
    label_3D->setText(QStringLiteral("3D:"));
    label_3D->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g4->addWidget(label_3D, 2, 0);
    sboxCubeSize = Make<QSpinBox>(grpQuality, "sboxCubeSize");
    sboxCubeSize->setButtonSymbols(QAbstractSpinBox::NoButtons);
    g4->addWidget(sboxCubeSize, 2, 1);
    cboxCubeList = Make<QComboBox>(grpQuality, "cboxCubeList");
    cboxCubeList->setIconSize(QSize(0, 0));
    g4->addWidget(cboxCubeList, 2, 2);
    sldrCubeSize = Make<QSlider>(grpQuality, "sldrCubeSize");
    sldrCubeSize->setOrientation(Qt::Horizontal);
    g4->addWidget(sldrCubeSize, 2, 3);
    label_3D_size = Make<QLabel>(grpQuality, "label_3D_size");
    g4->addWidget(label_3D_size, 2, 4);
    // An invisible strut: with no height, but 304 pixels wide across all five columns, it stops
    // the quality box from getting narrower. With the 6 pixel margins on either side the panel is
    // at least 316 wide.
    frame_2 = Make<QFrame>(grpQuality, "frame_2");
    frame_2->setFixedWidth(304);
    frame_2->setFixedHeight(0);
    g4->addWidget(frame_2, 3, 0, 1, 5);
}

// Bottom row: sample tools and the buttons.
void Ui_Adj_LUTedit_UIClass::setupBottomRow(QDialog* dialog, QBoxLayout* column)
{
    auto* bottomRow = Layout<QHBoxLayout>(nullptr, "horizontalLayout_7", 0);
    column->addLayout(bottomRow);
    // The order of the calls is the order from left to right.
    setupSampleTools(dialog, bottomRow);
    setupButtonRow(dialog, bottomRow);
}

void Ui_Adj_LUTedit_UIClass::setupSampleTools(QDialog* dialog, QBoxLayout* bottomRow)
{
    sampleToolPanel_2 = Make<QWidget>(dialog, "sampleToolPanel_2");
    // Spare width goes here, so the buttons stay at the right edge of the dialog.
    bottomRow->addWidget(sampleToolPanel_2, 1);
    auto* tools = Layout<QHBoxLayout>(sampleToolPanel_2, "horizontalLayout_19", 0);
    widget_t2_2 = Make<QWidget>(sampleToolPanel_2, "widget_t2_2");
    tools->addWidget(widget_t2_2);
    // Two rows of three: zoom, first colour and its values above; the checkbox, second colour and
    // its values below.
    auto* g8 = Layout<QGridLayout>(widget_t2_2, "gridLayout_8", 6);
    g8->setHorizontalSpacing(4);
    g8->setVerticalSpacing(2);
    cbSampleZoom = Make<QComboBox>(widget_t2_2, "cbSampleZoom");
    cbSampleZoom->setIconSize(QSize(0, 0));
    g8->addWidget(cbSampleZoom, 0, 0);
    currentOrigin = Make<Zorpa::GUI::colorButton>(widget_t2_2, "currentOrigin");
    currentOrigin->setMinimumSize(52, 23);
    // Equals the minimum height, which pins the button at 23 pixels while its width may still
    // grow.
    currentOrigin->setMaximumHeight(23);
    g8->addWidget(currentOrigin, 0, 1);
    labelOrigin = Make<QLabel>(widget_t2_2, "labelOrigin");
    // The floor keeps the column from shrinking to a short text such as the initial one.
    labelOrigin->setMinimumWidth(114);
    labelOrigin->setText(QStringLiteral("RGB (0,0,0)"));
    g8->addWidget(labelOrigin, 0, 2);
    checkBefore = Make<QCheckBox>(widget_t2_2, "checkBefore");
    checkBefore->setMaximumHeight(14);
    g8->addWidget(checkBefore, 1, 0);
    currentRColor = Make<Zorpa::GUI::colorButton>(widget_t2_2, "currentRColor");
    currentRColor->setMinimumSize(52, 23);
    currentRColor->setMaximumHeight(23);
    g8->addWidget(currentRColor, 1, 1);
    labelRColor = Make<QLabel>(widget_t2_2, "labelRColor");
    labelRColor->setMinimumWidth(114);
    labelRColor->setText(QStringLiteral("RGB (0,0,0)"));
    g8->addWidget(labelRColor, 1, 2);
    widget_buttons = Make<QWidget>(sampleToolPanel_2, "widget_buttons");
    widget_buttons->setFocusPolicy(Qt::NoFocus);
    tools->addWidget(widget_buttons, 1);
    auto* toolButtons = Layout<QHBoxLayout>(widget_buttons, "horizontalLayout_4", 6);
    toolButtons->addStretch(1);
    btnSampleEyedrop = Make<QToolButton>(widget_buttons, "btnSampleEyedrop");
    btnSampleEyedrop->setMinimumSize(27, 27);
    btnSampleEyedrop->setCheckable(true);
    // One tool has to be active from the start, as an exclusive set with nothing checked would
    // show no current tool.
    btnSampleEyedrop->setChecked(true);
    // Works among siblings: this button and the hand tool share widget_buttons as parent, so
    // checking one releases the other, and clicking the checked one does not release it. A further
    // auto-exclusive button in the same parent would join the set.
    btnSampleEyedrop->setAutoExclusive(true);
    toolButtons->addWidget(btnSampleEyedrop);
    btnSampleHandTool = Make<QToolButton>(widget_buttons, "btnSampleHandTool");
    btnSampleHandTool->setMinimumSize(27, 27);
    btnSampleHandTool->setCheckable(true);
    btnSampleHandTool->setAutoExclusive(true);
    toolButtons->addWidget(btnSampleHandTool);
}

void Ui_Adj_LUTedit_UIClass::setupButtonRow(QDialog* dialog, QBoxLayout* bottomRow)
{
    widgetBottom_2 = Make<QWidget>(dialog, "widgetBottom_2");
    widgetBottom_2->setMinimumWidth(420);
    bottomRow->addWidget(widgetBottom_2);
    auto* right = Layout<QHBoxLayout>(widgetBottom_2, "_3", 0);
    // Pushes the buttons to the right when the area is wider than they need.
    right->addStretch(1);
    widget_2 = Make<QWidget>(widgetBottom_2, "widget_2");
    right->addWidget(widget_2);
    auto* buttons = Layout<QHBoxLayout>(widget_2, "horizontalLayout_8", 8);
    btnSaveAs = Make<QPushButton>(widget_2, "btnSaveAs");
    buttons->addWidget(btnSaveAs);
    // Extra room on top of the normal spacing sets the export button apart from the two that close
    // the dialog.
    buttons->addSpacing(20);
    btnCancel = Make<QPushButton>(widget_2, "btnCancel");
    buttons->addWidget(btnCancel);
    btnSave = Make<QPushButton>(widget_2, "btnSave");
    buttons->addWidget(btnSave);
}

// Only overwrites texts, so it can run again after a language change, but not before setupUi has
// filled the members. The window title, the short 1D and 3D captions and the labels that show
// values are not touched.
void Ui_Adj_LUTedit_UIClass::retranslateUi(QDialog*)
{
    // Tabs are addressed by position, in the order in which setupSidePanel added them.
    tabWidget->setTabText(0, Tr("1D LUT"));
    tabWidget->setTabText(1, Tr("3D LUT"));
    tabWidget->setTabText(2, Tr("Text data"));
    // Set on the container: a child without a tooltip of its own passes the request up to its
    // parent.
    wCurrentHandle->setToolTip(Tr("Luminance correction of current node"));
    label_11->setText(Tr("Comments"));
    label_9->setText(Tr("Copyright"));
    label_10->setText(Tr("Created by"));
    label_7->setText(Tr("Format"));
    radio1D->setText(Tr("1D LUT"));
    radio3D->setText(Tr("3D LUT"));
    labelFName->setText(Tr("File name:"));
    label_8->setText(Tr("Title"));
    chkAllChs->setText(Tr("All channels"));
    label_5->setText(Tr("Channel"));
    btnReset1D->setText(Tr("Clear"));
    btnReset1D->setToolTip(Tr("Clear state by setting linear data"));
    btnRestore1D->setText(Tr("Restore"));
    btnRestore1D->setToolTip(Tr("Restore of initial state"));
    label->setText(Tr("Color Model"));
    label_2->setText(Tr("Node Grid Size"));
    btnDeselect->setText(Tr("Deselect"));
    btnDeselect->setToolTip(Tr("Deselect all grid nodes"));
    btnSelectAll->setText(Tr("Select All"));
    btnSelectAll->setToolTip(Tr("Select all grid nodes"));
    methodBox->setTitle(Tr("Method"));
    // Also appears over children that have none, such as the two radio buttons; the buttons given
    // a tooltip below show their own.
    methodBox->setToolTip(Tr("Interpolation method"));
    radioTrilinear->setText(Tr("Trilinear"));
    radioTetrahedral->setText(Tr("Tetrahedral"));
    label_3D_hald->setText(Tr("Level"));
    label_3->setText(Tr("Sizes"));
    btnSaveHald->setText(Tr("Write to file"));
    btnSaveHald->setToolTip(Tr("Make Hald Image and write to file"));
    btnReset3D->setText(Tr("Clear"));
    btnReset3D->setToolTip(Tr("Clear state by setting linear data"));
    btnRestore3D->setText(Tr("Restore"));
    btnRestore3D->setToolTip(Tr("Restore of initial state"));
    grpQuality->setTitle(Tr("Quality"));
    label_1D_size->setText(Tr("Curve table size"));
    label_3D_size->setText(Tr("Cube dimension"));
    checkBefore->setText(Tr("Original"));
    btnSaveAs->setText(Tr("Export LUT"));
    btnSaveAs->setToolTip(Tr("Export LUT to specified file"));
    btnCancel->setText(Tr("Cancel"));
    btnCancel->setToolTip(Tr("Exit without saving"));
    btnSave->setText(Tr("OK"));
    btnSave->setToolTip(Tr("Exit with saving to preset"));
}
