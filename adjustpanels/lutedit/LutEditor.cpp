/*
 * Runs the LUT editor: curves and a polar grid are edited, baked into a working table and shown in
 * a preview. Most edits mark the 1D or 3D part dirty and start a short timer; OnDefferedUpdate
 * then rebuilds the dirty parts, publishes a fresh copy of the table through the caller's record
 * and calls viewAreaChanged. That computes the visible area on a worker thread, and
 * previewFinishEvent copies the result into the preview pyramid. Init must come first, and its
 * posted second half, FinishInit, sets isReady, without which no update runs. Ending the dialog
 * either reverts the caller's record or fills it from the form.
 */
#include "adjustpanels/lutedit/LutEditor.h"

#include "adjustpanels/PanelForms.h"
#include "adjustpanels/PanelSettings.h"
#include "adjustpanels/ToneSupport.h"
#include "adjustpanels/lutedit/GridState.h"
#include "adjustpanels/lutedit/LutExport.h"
#include "adjustpanels/lutedit/PolarLut.h"
#include "core/Locations.h"
#include "core/ProductInfo.h"
#include "core/Settings.h"
#include "datastorage/ColorExchange.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/EyeDropperTool.h"
#include "dataview/tools/MoveTool.h"
#include "gui/ColorSwatches.h"
#include "gui/CurvesWidget.h"
#include "gui/GeneralSlider.h"
#include "gui/RangeGradientSlider.h"
#include "gui/styles/Palette.h"
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::DataStorage::RectList;

namespace {

const char* const kForm = "Adj_LUTedit_UIClass";

QString Tr(const char* text) { return QCoreApplication::translate(kForm, text); }

// The channels a preview pyramid carries (ids 1 to 16, the pyramid's own
// default filter): every plane channel but the vector mask.
constexpr uint32_t kPyramidChannels = DataStorage::kPlaneChannelsMask & ~(1u << DataStorage::kChannelVMask);
// Bits 1 to 16 are set and bit 0 is clear: (1 << 17) - 2 = 0x1FFFE. A change of the channel ids
// stops the build here instead of silently changing what the preview copies.
static_assert(kPyramidChannels == 0x1FFFEu, "ids 1 to 16");

// The cube sizes of the quality list, by name.
const std::pair<const char*, int> kCubes[] = {{"Minimum", 2}, {"Very Low", 8}, {"Low", 16},        {"Normal", 24},
                                              {"Middle", 32}, {"High", 64},    {"Very High", 128}, {"Maximum", 256}};
const char* const kChannelNames[] = {"Red", "Green", "Blue"};

// Rounds halves away from zero, so both signs are treated alike: 2.5 gives 3 and -2.5 gives -3.
int RoundHalf(double v) { return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// The chooser lives in a function-local static, so SetSaveDialog replaces it for every editor in
// the process. Callers take an empty path as a cancelled choice.
Adj_LUTedit_UI::ChooseTarget& SaveDialog()
{
    static Adj_LUTedit_UI::ChooseTarget f = [](QWidget* parent, const QString& caption, const QString& proposed,
                                               const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    };
    return f;
}

// A table the exports can write: entries in one of its parts and that part
// in use.
bool HasExportData(const cLUT_1D3_3D* t)
{
    return t && (!t->curves[0].empty() || !t->grid.nodes.empty()) && (t->has1D || t->has3D);
}

// Ids 2, 3 and 4 give red, green and blue, others black. Curves ask for full opacity and the
// histogram behind them for 0.3.
QColor ChannelCurveColor(int id, double alpha)
{
    QColor c;
    switch (id) {
    case 2: c = QColor::fromRgbF(0.9, 0.1, 0); break;
    case 3: c = QColor::fromRgbF(0.2, 0.7, 0); break;
    case 4: c = QColor::fromRgbF(0, 0, 1); break;
    default: c = QColor(Qt::black); break;
    }
    c.setAlphaF(alpha);
    return c;
}

// Posts adjustSize() of a widget shown (and of its grandparent) to the
// event loop.
class ShowAdjustFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                QPointer<QWidget> p(w);
                // Runs once the Show event has been handled. The widget is also the timer's
                // context, so the call is dropped if the widget is destroyed first.
                QTimer::singleShot(0, w, [p] {
                    if (!p)
                        return;
                    p->adjustSize();
                    if (p->parentWidget() && p->parentWidget()->parentWidget())
                        p->parentWidget()->parentWidget()->adjustSize();
                });
            }
        return false;
    }
};

// The points of a curve for a 1D table of n entries with a scale and offset
// (the curve widget's fit where it finds few points, else 11 samples).
std::vector<CurvePoint> TableToCurvePoints(const std::vector<float>& t, float scale, float offset)
{
    const int N = int(t.size());
    // Linear lookup at x, clamped to 0..1. With N = 5 and x = 0.3 the position is 1.2, which gives
    // 80% of entry 1 plus 20% of entry 2. At x = 1 the index is already N - 1, and the last entry
    // is returned without reading beyond it. The table must have at least one entry;
    // CurvesFromTable checks this.
    auto L = [&](float x) {
        x = std::clamp(x, 0.0f, 1.0f);
        const int i = int(std::floor(x * float(N - 1)));
        if (i < N - 1)
            return t[size_t(i)] + (t[size_t(i + 1)] - t[size_t(i)]) * (x * float(N - 1) - float(i));
        return t[size_t(N - 1)];
    };
    std::vector<int> T(256);
    // Tables of 3 to 64 entries go to the curve widget as points, so its own interpolation fills
    // T. Shorter and longer ones are sampled at 256 positions and rounded to 0..255.
    if (N < 3 || N > 64) {
        for (int k = 0; k < 256; ++k)
            T[size_t(k)] = std::clamp(RoundHalf(255 * L(float(k) / 255 * scale + offset)), 0, 255);
    } else {
        std::vector<QPointF> pts;
        for (int i = 0; i < N; ++i) {
            const float x = float(i) / float(N - 1);
            pts.emplace_back(x, L(x * scale + offset));
        }
        GUI::CurvesWidget::Curve::CalcValues(pts, T, 256, 256);
    }
    std::vector<QPointF> fitted;
    std::vector<CurvePoint> out;
    if (GUI::CurvesWidget::FitPointsToValues(fitted, T, 256)) {
        for (const QPointF& p : fitted)
            out.push_back(CurvePoint{float(p.x()), float(p.y())});
    } else {
        // The points at 0, 0.1 up to 1 come from the table itself and not from the rounded T, so
        // they keep its float precision.
        for (int j = 0; j <= 10; ++j) {
            const float x = float(j) / 10;
            out.push_back(CurvePoint{x, L(x * scale + offset)});
        }
    }
    return out;
}

std::vector<QPointF> ToQPoints(const std::vector<CurvePoint>& pts)
{
    std::vector<QPointF> out;
    for (const CurvePoint& p : pts)
        out.emplace_back(p.x, p.y);
    return out;
}

} // namespace

// ---- preview thread ------------------------------------------------------------

Adj_LUTedit_UI::PreviewThread::~PreviewThread()
{
    // The editor waits for the run before it goes; this is the last guard.
    progress.SetCanceled(true);
    wait();
    Ended();
}

// Computes the part of the requested area that target does not hold yet. target lives on between
// runs: computedArea tells which of its blocks fit lastJob, and resultArea collects those not yet
// copied to the preview pyramid. The GUI thread fills source and pendingJob before the start and
// takes the results after the end; during a run it reaches in to cancel through progress.
void Adj_LUTedit_UI::PreviewThread::run()
{
    // Sets the flag on every way out, early returns included. The release order makes the writes
    // of the run visible to a thread that reads the flag with acquire order.
    struct Done
    {
        std::atomic<bool>& flag;
        ~Done() { flag.store(true, std::memory_order_release); }
    } done{ended};
    if (target.Size() != source.Size())
        target = source;
    // Another level, table revision or interpolation method makes all computed blocks stale. A
    // mere move of the view keeps them, and only the newly visible blocks are computed.
    if (pendingJob.level != lastJob.level || pendingJob.updateCount != lastJob.updateCount ||
        pendingJob.trilinear != lastJob.trilinear) {
        computedArea.Clear();
        resultArea.Clear();
    }
    // Whole 64 x 64 blocks (cut at the image's edges), so that blocks once
    // computed are found again when the view moves by less than a block.
    RectList todo = pendingJob.rects;
    // A span of 70..130 grows to 64..192, and in an image 150 wide it is then cut to 64..150.
    todo.AlignToGrid(64, false);
    todo.Intersect(source.Bounds());
    todo.Subtract(computedArea);
    if (todo.IsEmpty() || progress.IsCanceled()) {
        // Having nothing to compute counts as success. Blocks of an earlier run may still wait in
        // resultArea because its finish event only restarted the preview, and this lets them be
        // copied now.
        succeeded = true;
        return;
    }
    const cLUT_1D3_3D* table = pendingJob.lut.get();
    if (table && (table->has1D || table->has3D)) {
        if (target.HasChannel(DataStorage::kChannelAlpha) && source.HasChannel(DataStorage::kChannelAlpha))
            target.CopyRegion(source, DataStorage::kAlphaMask, todo, QPoint(0, 0));
        ProcessLUT3D(target.GetCommonType(), todo, &progress, source, target, *table, pendingJob.trilinear);
    } else {
        // Without a usable table the preview shows the source pixels.
        target.CopyRegion(source, kPyramidChannels, todo, QPoint(0, 0));
    }
    // A cancelled run records nothing. Its blocks may be half written, and leaving them out of
    // computedArea makes the next run compute them again.
    if (progress.IsCanceled())
        return;
    lastJob.level = pendingJob.level;
    lastJob.updateCount = pendingJob.updateCount;
    lastJob.lut = pendingJob.lut;
    lastJob.trilinear = pendingJob.trilinear;
    lastJob.rects = todo;
    computedArea.Unite(todo);
    resultArea.Unite(todo);
    succeeded = true;
}

// ---- construction ------------------------------------------------------------------

void Adj_LUTedit_UI::SetSaveDialog(ChooseTarget choose) { SaveDialog() = std::move(choose); }

// Fills and connects the controls before there is any table to edit. The working table comes with
// Init, and updates stay off until FinishInit has set isReady, so the handlers connected here have
// to cope with signals that arrive earlier.
Adj_LUTedit_UI::Adj_LUTedit_UI(bool creating, QWidget* parent)
    : QDialog(parent), isCreating(creating), eyeDropper(std::make_unique<DataView::EyeDropperTool>()),
      moveTool(std::make_unique<DataView::MoveTool>())
{
    setupUi(this);
    installEventFilter(new ShowAdjustFilter(this));

    sboxCurveSize->setFixedWidth(50);
    sboxCubeSize->setFixedWidth(50);
    const QColor back = Style::StyleColor(66, QColor(136, 136, 136));
    viewSample->ForEachViewportSetColor(back);
    framePolarView->setBackColor(back);

    tabWidget->setCurrentWidget(tabCube);
    stackedWidget->setCurrentWidget(pageCube);
    // The tab index is used directly as the page index, so tabs and pages must stand in the same
    // order. The first pair is selected by hand above because the connection does not exist yet.
    connect(tabWidget, &QTabWidget::currentChanged, stackedWidget, &QStackedWidget::setCurrentIndex);
    label_1D->setFixedHeight(sboxCurveSize->sizeHint().height());

    sboxCurveSize->setRange(9, 4096);
    sldrCurveSize->setRange(0, 2000);
    sboxCubeSize->setRange(2, 256);
    // The slider counts hundredths of a power of two: 100 is 2^1 = 2 and 800 is 2^8 = 256, the
    // limits of the spin box.
    sldrCubeSize->setRange(100, 800);
    for (const auto& c : kCubes)
        cboxCubeList->addItem(Tr(c.first), c.second);
    cboxHaldLevel->addItem(Tr("None"), 0);
    cboxHaldLevel->insertSeparator(1);
    // Level L needs a cube of L * L entries per side, so level 16 asks for 256, the largest size
    // the spin box takes.
    for (int L = 2; L <= 16; ++L)
        cboxHaldLevel->addItem(QString::number(L), L);
    connect(sboxCurveSize, QOverload<int>::of(&QSpinBox::valueChanged), this, &Adj_LUTedit_UI::OnCurveSizeChanged);
    connect(sldrCurveSize, &QSlider::valueChanged, this, &Adj_LUTedit_UI::OnCurveSliderMoved);
    connect(sboxCubeSize, QOverload<int>::of(&QSpinBox::valueChanged), this, &Adj_LUTedit_UI::SyncCubeSize);
    connect(sldrCubeSize, &QSlider::valueChanged, this, &Adj_LUTedit_UI::OnCubeSliderChanged);
    // activated is sent for a user's choice only, so a setCurrentIndex in the code does not come
    // back as a request.
    connect(cboxCubeList, QOverload<int>::of(&QComboBox::activated), this, &Adj_LUTedit_UI::OnCubeListActivated);
    connect(cboxHaldLevel, QOverload<int>::of(&QComboBox::activated), this, &Adj_LUTedit_UI::OnHaldLevelActivated);

    // The item data becomes workLUT->kind. Kind 1 ties the three channels together, and kind 2
    // takes either the 1D or the 3D part but not both; OnFormatChanged and OnDatasetChanged apply
    // these rules. Each text must begin with its extension followed by a space or the end, because
    // FormatExtension cuts it there.
    cboxFormat->addItem(QStringLiteral(".3dl"), 1);
    cboxFormat->addItem(QStringLiteral(".cube (Ir)"), 2);
    cboxFormat->addItem(QStringLiteral(".cube (Re)"), 3);
    cboxFormat->setCurrentIndex(0);
    connect(cboxFormat, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int i) { OnFormatChanged(i); });
    // These are check boxes, so both can be on. clicked is not sent by setChecked, which lets
    // OnDatasetChanged correct the boxes without calling itself.
    connect(radio1D, &QCheckBox::clicked, this, [this] { OnDatasetChanged(true); });
    connect(radio3D, &QCheckBox::clicked, this, [this] { OnDatasetChanged(false); });

    for (int cs : {int(PolarView::HSL), int(PolarView::HCY), int(PolarView::Lab), int(PolarView::YUV)})
        cboxCSpace->addItem(PolarView::ColorSpaceName(cs), cs);
    cboxCSpace->setCurrentIndex(0);
    for (int n : {6, 8, 12, 16, 20, 24, 32})
        cboxGridSize->addItem(QString::number(n), n);
    SelectComboData(cboxGridSize, framePolarView->sectors());
    connect(cboxCSpace, QOverload<int>::of(&QComboBox::activated), this, &Adj_LUTedit_UI::OnCSpaceActivated);
    connect(cboxGridSize, QOverload<int>::of(&QComboBox::activated), this, &Adj_LUTedit_UI::OnGridSizeActivated);

    connect(framePolarView, &PolarView::valueChanged, this, &Adj_LUTedit_UI::OnCubeGridChanged);
    connect(framePolarView, &PolarView::currNodeChanged, this, &Adj_LUTedit_UI::OnCurrNodeChanged);

    sldrZOff->setRange(-100, 100);
    sldrZOff->setValue(0);
    sldrZOff->setColors({Qt::black, Qt::white});
    connect(sldrZOff, &QSlider::valueChanged, this,
            [this](int v) { framePolarView->setCurrZOff(float(v) / 100, true); });
    sboxZOff->setRange(sldrZOff->minimum(), sldrZOff->maximum());
    sboxZOff->setValue(sldrZOff->value());
    sboxZOff->setButtonSymbols(QAbstractSpinBox::NoButtons);
    sboxZOff->setFixedWidth(RoundHalf(36 * Style::CurrentStyleScale()));
    // Slider and box drive each other. The loop ends by itself, since setting a value that is
    // already there emits nothing.
    connect(sldrZOff, &QSlider::valueChanged, sboxZOff, &QSpinBox::setValue);
    connect(sboxZOff, QOverload<int>::of(&QSpinBox::valueChanged), sldrZOff, &QSlider::setValue);

    connect(btnSelectAll, &QPushButton::clicked, framePolarView, &PolarView::doSelectAll);
    connect(btnDeselect, &QPushButton::clicked, framePolarView, &PolarView::doDeselect);
    auto* method = new QButtonGroup(this);
    method->addButton(radioTrilinear);
    method->addButton(radioTetrahedral);
    // buttonClicked answers a user's click only. Code that checks one of these buttons has to ask
    // for the update itself, as the reset and restore slots do.
    connect(method, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            [this](QAbstractButton*) { OnDefferedUpdate(); });
    connect(curveBox, &GUI::CurvesWidget::Resized, this, &Adj_LUTedit_UI::OnCurveBoxResized);

    // Ids 2, 3 and 4 stand for red, green and blue throughout, and id - 2 is the index into the
    // table's curves. The list is connected after it is filled, so adding the first item does not
    // call OnChannelsChanged.
    curChannel = 2;
    for (int id = 2; id <= 4; ++id) {
        cbChannel->addItem(QCoreApplication::translate("ChannelType", kChannelNames[id - 2]), id);
        curveIndex[id] = curveBox->AddCurve(ChannelCurveColor(id, 1.0), false);
    }
    curveBox->SetPointStyle(2);
    connect(cbChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Adj_LUTedit_UI::OnChannelsChanged);
    connect(curveBox, &GUI::CurvesWidget::ChangedByMouse, this, &Adj_LUTedit_UI::OnCurveBoxChanged);
    connect(slRange, &GUI::RangeGradientSlider::valueChanged, this, &Adj_LUTedit_UI::OnCurvesSliderChanged);

    // Each new edit restarts the single shot, so a drag leads to one rebuild, 50 ms after its last
    // change.
    updateTimer.setInterval(50);
    updateTimer.setSingleShot(true);
    connect(&updateTimer, &QTimer::timeout, this, &Adj_LUTedit_UI::OnDefferedUpdate);

    for (QFrame* line : {line_sample_L, line_sample_R, line_sample_T, line_bottom}) {
        line->setFrameShape(QFrame::Box);
        line->setFrameShadow(QFrame::Plain);
    }
    btnSampleEyedrop->setIcon(Style::iconByPrefix(QStringLiteral("tools/eyedropper")));
    btnSampleHandTool->setIcon(Style::iconByPrefix(QStringLiteral("tools/hand")));
    Style::SetStyledShape(btnSampleEyedrop, QStringLiteral("ToolType"));
    Style::SetStyledShape(btnSampleHandTool, QStringLiteral("ToolType"));

    // A positive item value is a zoom in percent. -2 and -1 are the two modes that depend on the
    // view's size, and zoomSample and eventFilter handle them apart.
    cbSampleZoom->addItem(QCoreApplication::translate("SampleTab", "Fit To View"), -2);
    cbSampleZoom->addItem(QCoreApplication::translate("SampleTab", "Fill View"), -1);
    cbSampleZoom->insertSeparator(2);
    for (int z : {10, 25, 50, 75, 100, 150, 200})
        cbSampleZoom->addItem(QStringLiteral("%1%").arg(z), z);
    cbSampleZoom->setCurrentIndex(1);
    currentOrigin->setDialogEnabled(2);
    currentRColor->setDialogEnabled(2);
    currentOrigin->setColor(QColor(Qt::black));
    currentRColor->setColor(QColor(Qt::black));

    connect(btnSampleEyedrop, &QToolButton::clicked, this, [this] { viewSample->SetTool(eyeDropper.get()); });
    connect(btnSampleHandTool, &QToolButton::clicked, this, [this] { viewSample->SetTool(moveTool.get()); });
    connect(cbSampleZoom, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { zoomSample(cbSampleZoom->itemData(i).toInt()); });

    checkBefore->setChecked(false);
    // Only the shown image is swapped. The preview goes on being computed while the source is on
    // view.
    connect(checkBefore, &QCheckBox::clicked, this,
            [this](bool checked) { viewSample->SetImage(checked ? &sourcePyramid : &previewPyramid, false); });

    eyeDropper->SetTracking(true);
    connect(eyeDropper.get(), &DataView::EyeDropperTool::currentColor, this, &Adj_LUTedit_UI::OnEyeDropMoved);
    // Leaving the tool is passed on as position (-1, -1), which OnEyeDropMoved takes as outside
    // the image and answers by clearing the marker.
    connect(eyeDropper.get(), &DataView::EyeDropperTool::disconnected, this,
            [this] { OnEyeDropMoved(DataStorage::ColorExchange(), QPoint(-1, -1), false); });
    viewSample->installEventFilter(this);
}

Adj_LUTedit_UI::~Adj_LUTedit_UI()
{
    // The thread works on members of the editor, so it has to be out of run() before they are
    // destroyed.
    StopPreview();
    updateTimer.stop();
    // The view is a child widget and is deleted by the QDialog base, after the members of this
    // class are gone. It must therefore let go of the tools and pyramids here, or it would be left
    // with dangling pointers.
    if (viewSample) {
        viewSample->removeEventFilter(this);
        viewSample->SetTool(nullptr);
        viewSample->SetImage(nullptr, false);
    }
}

void Adj_LUTedit_UI::StopPreview()
{
    if (previewThread.isRunning()) {
        previewThread.progress.SetCanceled(true);
        // Blocks the calling thread until run() has returned; the cancel above keeps this short.
        previewThread.wait();
    }
    previewThread.Ended();
    previewThread.running = false;
    previewThread.restart = false;
}

// ---- binding -----------------------------------------------------------------------

void Adj_LUTedit_UI::Init(sParams* info, const PixelPlane* image)
{
    // Init fills the form from the caller's record and keeps the pointer in lutInfo, because each
    // later update writes to that record. The record therefore has to live until the editor has
    // ended.
    QString fileName;
    if (isCreating) {
        fileName = QStringLiteral("Untitled.3dl");
        canSave = true;
        delete btnRestore1D;
        btnRestore1D = nullptr;
        delete btnRestore3D;
        btnRestore3D = nullptr;
    } else {
        fileName = info->name;
        // A leading dot marks a record that must not be saved back. ".film.cube" is shown as
        // "film.cube" with the Save button disabled, though it can still be exported.
        canSave = !fileName.startsWith(QLatin1Char('.'));
        if (!canSave)
            fileName.remove(0, 1);
    }
    btnSave->setEnabled(canSave);

    // The state that the restore buttons and RevertPreview go back to. Updates replace the pointer
    // in the record and never write into this table, so it stays as it was on opening.
    initialTrilinear = info->trilinear;
    initialLUT = info->table;
    workLUT = std::make_shared<cLUT_1D3_3D>();
    previewLUT = std::make_shared<cLUT_1D3_3D>();
    lutInfo = info;

    lineFName->setText(fileName);
    UpdateTitle();
    lineFName->setReadOnly(!isCreating);

    if (image && image->Width() > 0 && image->Height() > 0) {
        // Both pyramids start from the same image. The source one stays as it is, and the preview
        // one receives the computed blocks.
        sourcePyramid.Assign(*image);
        previewPyramid.Assign(*image);
        viewSample->SetImage(&previewPyramid, false);
        eyeDropper->SetSourcePyramid(&previewPyramid);
    }
    if (!viewSample->GetTool())
        viewSample->SetTool(btnSampleEyedrop->isChecked() ? static_cast<DataView::AbstractTool*>(eyeDropper.get())
                                                          : moveTool.get());
    // Posted because the fit depends on the size of the view, which is settled only after the
    // dialog has been laid out.
    QTimer::singleShot(0, this, [this] { zoomSample(); });
    connect(viewSample, &DataView::ImageWindow::DefferedUpdate, this, &Adj_LUTedit_UI::viewAreaChanged);
    connect(&previewThread, &QThread::finished, this, &Adj_LUTedit_UI::previewFinishEvent);

    if (isCreating) {
        lineTitle->clear();
        textComment->clear();
        lineCopyrt->clear();
        lineCreated->setText(GetLocalizedProductName());
        const bool isCube = fileName.endsWith(QLatin1String(".cube"), Qt::CaseInsensitive);
        sboxCurveSize->setValue(isCube ? 1024 : 25);
        sboxCubeSize->setValue(25);
        workLUT->Set1DSize(sboxCurveSize->value());
        workLUT->Set3DSize(sboxCubeSize->value());
        const int i = cboxFormat->findData(isCube ? 3 : 1);
        {
            // The signal would call OnFormatChanged before the two dataset boxes are set. The
            // explicit call below comes after them and passes doEmit as false.
            const QSignalBlocker b(cboxFormat);
            cboxFormat->setCurrentIndex(i);
        }
        radio1D->setChecked(false);
        radio3D->setChecked(true);
        tabWidget->setCurrentWidget(tabCube);
        OnFormatChanged(i, false);
        info->trilinear = false;
        radioTetrahedral->setChecked(true);
    } else {
        if (initialLUT)
            *workLUT = *initialLUT;
        lineTitle->setText(info->title);
        textComment->setPlainText(info->comments.join(QLatin1Char('\n')));
        lineCopyrt->setText(info->copyright);
        lineCreated->setText(info->createdBy);
        // Zero stands for a part that is absent or not in use; the choices of boxes, sizes and tab
        // below rest on it.
        const int d1 = workLUT->has1D ? workLUT->size1D : 0;
        const int d3 = workLUT->has3D ? workLUT->Grid3DSize() : 0;
        // The box needs a value even without a 1D part: 25 for kind 1 and 1024 for the other
        // kinds. A part of 33 entries shows 33.
        sboxCurveSize->setValue(d1 > 0 ? d1 : (workLUT->kind == 1 ? 25 : 1024));
        sboxCubeSize->setValue(d3 > 0 ? d3 : 25);
        int i = cboxFormat->findData(workLUT->kind);
        if (i < 0)
            i = 0;
        {
            const QSignalBlocker b(cboxFormat);
            cboxFormat->setCurrentIndex(i);
        }
        radio1D->setChecked(d1 > 0);
        radio3D->setChecked(d3 > 0);
        // The curves come up first only for a table that has nothing but a 1D part.
        tabWidget->setCurrentWidget(d1 > 0 && d3 == 0 ? tabCurves : tabCube);
        OnFormatChanged(i, false);
        (info->trilinear ? radioTrilinear : radioTetrahedral)->setChecked(true);
    }
    // Posted so that Init returns before the slow part begins. Only the pointer to the image is
    // captured, so the image must still exist when the event loop gets to it.
    QTimer::singleShot(0, this, [this, image] { FinishInit(image); });
}

void Adj_LUTedit_UI::FinishInit(const PixelPlane* image)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    // The curves have to be derived from the table before they can be shown, as UpdateCurves reads
    // channelCurves alone.
    CurvesFromTable();
    UpdateCurves();
    if (image)
        BuildSourceHistograms(*image);
    UpdateCurveBackground();
    if (!isCreating) {
        // A stored grid is taken over as it was. Otherwise the grid is derived from the table, and
        // loadedColorSpace = 0 records that there is no stored one, which on_btnRestore3D_clicked
        // tests later.
        if (LoadGridState(lutInfo->presetData, loadedColorSpace, loadedGrid) == 0) {
            framePolarView->setOffsets(loadedColorSpace, loadedGrid);
        } else {
            loadedColorSpace = 0;
            framePolarView->makeOffsByLUT(*workLUT);
        }
    }
    SelectComboData(cboxCSpace, framePolarView->colorSpace());
    SelectComboData(cboxGridSize, framePolarView->sectors());
    if (image)
        framePolarView->setSourceImage(*image);
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Set last, so the control changes made while loading start no update. A new LUT is published
    // at once, while a loaded one leaves the caller's record untouched until there is an edit.
    isReady = true;
    if (isCreating)
        OnDefferedUpdate();
}

// ---- update cycle ------------------------------------------------------------------

void Adj_LUTedit_UI::StartUpdateTimer()
{
    if (isReady)
        updateTimer.start();
}

void Adj_LUTedit_UI::OnDefferedUpdate()
{
    // Once ended, the caller's record is no longer ours to write: the
    // caller may be gone before the deferred deletion of the editor.
    if (!isReady || isFinished)
        return;
    // A direct call may come while the timer is still pending; stopping it avoids a second update
    // for the same edits.
    updateTimer.stop();
    if (previewThread.running) {
        // The update does not block on an unfinished preview. It cancels the run and tries again
        // every 5 ms, since running is cleared by previewFinishEvent, which needs the event loop.
        // retryPending allows one queued retry however many calls arrive, and the dirty flags stay
        // set, so no edit is lost.
        if (previewThread.isRunning())
            previewThread.progress.SetCanceled(true);
        if (!retryPending) {
            retryPending = true;
            QTimer::singleShot(5, this, [this] {
                retryPending = false;
                OnDefferedUpdate();
            });
        }
        return;
    }
    if (curves1DDirty) {
        curves1DDirty = false;
        const int n = sboxCurveSize->value();
        workLUT->Set1DSize(n);
        if (!channelCurves.empty()) {
            // A channel without an entry is not written here and keeps what Set1DSize left in it.
            // The loop below stops at the shorter of the two tables.
            for (const auto& e : channelCurves) {
                if (e.first < 2 || e.first > 4)
                    continue;
                const DataStorage::CurvesLUT<float> table(e.second, n);
                std::vector<float>& out = workLUT->curves[e.first - 2];
                for (int i = 0; i < n && i < int(table.table.size()); ++i)
                    out[size_t(i)] = table.table[size_t(i)];
            }
            workLUT->has1D = true;
        }
    }
    if (grid3DDirty) {
        grid3DDirty = false;
        const int n = sboxCubeSize->value();
        workLUT->Set3DSize(n);
        // The flag follows the result, so a rebuild that returns false takes the 3D part out of
        // use.
        workLUT->has3D = framePolarView->makeLUTbyOffs(framePolarView->colorSpace(), framePolarView->offsets(),
                                                       workLUT->grid.nodes, n);
    }
    // A new table per update: the one handed over before may still be read
    // by the compositor's thread or the preview thread.
    previewLUT = std::make_shared<cLUT_1D3_3D>(*workLUT);
    // The preview thread compares this number to notice a new table, and RevertPreview takes a
    // value above 0 as the sign that the caller's record has been changed.
    ++lutInfo->revision;
    lutInfo->table = previewLUT;
    lutInfo->trilinear = radioTrilinear->isChecked();
    emit DefferedUpdate();
    viewAreaChanged();
}

// Picks the level k with 1/2^k >= z > 1/2^(k+1), which is the smallest one that need not be
// enlarged. Zoom 0.3 gives level 1, as 0.5 >= 0.3 > 0.25, and exactly 0.25 gives level 2. A zoom
// of 1 or more uses the full image, and a zoom too small for the pyramid uses its last level.
int Adj_LUTedit_UI::LevelForZoom(double z, int levels)
{
    if (z >= 1 || levels <= 1)
        return 0;
    for (int k = 0; k < levels; ++k) {
        const double hi = 1.0 / double(1 << k), lo = 1.0 / double(1 << (k + 1));
        if (hi >= z && z > lo)
            return std::min(k, levels - 1);
    }
    return levels - 1;
}

// Starts a preview run for the visible part of the image, one run at a time. It is called when the
// view moves and after each published table, and it works from the caller's record, not from
// workLUT.
void Adj_LUTedit_UI::viewAreaChanged()
{
    if (!isReady || isFinished || !viewSample->HasImage() || !lutInfo || !lutInfo->table)
        return;
    const DRect visible = viewSample->GetVisibleImageRect(true);
    // Rounded outwards, so pixels only partly in view are computed as well.
    DataStorage::RectList::Rect r(int(std::floor(visible.x1)), int(std::floor(visible.y1)), int(std::ceil(visible.x2)),
                                  int(std::ceil(visible.y2)));
    if (r.IsEmpty())
        return;
    if (previewThread.running) {
        // A request during a run cancels it and leaves a note. The finish event then posts a new
        // call, which reads the view and the table as they are by then, so several requests melt
        // into one run.
        if (previewThread.isRunning()) {
            previewThread.restart = true;
            previewThread.progress.SetCanceled(true);
        }
        return;
    }
    if (previewThread.isRunning() || !previewThread.Ended())
        return;
    previewThread.running = true;
    const int level = LevelForZoom(viewSample->GetImageZoomFactor(), sourcePyramid.NumLevels());
    if (level > 0) {
        const int f = 1 << level;
        // Scales to the level and again rounds outwards. At level 2, f is 4 and the span 5..18
        // becomes 1..5, which covers 4..20 in the full image.
        r = DataStorage::RectList::Rect(r.x1 / f, r.y1 / f, (r.x2 + f - 1) / f, (r.y2 + f - 1) / f);
    }
    previewThread.source = PixelPlane(sourcePyramid.GetLevel(level));
    previewThread.pendingJob.rects = RectList(r);
    previewThread.pendingJob.level = level;
    previewThread.pendingJob.updateCount = lutInfo->revision;
    // Sharing the pointer keeps the table alive for the run even if an update puts another one
    // into the record.
    previewThread.pendingJob.lut = lutInfo->table;
    previewThread.pendingJob.trilinear = lutInfo->trilinear;
    previewThread.succeeded = false;
    // A cancel left over from the previous run would make the new one stop at its first test.
    previewThread.progress.Reset();
    previewThread.Arm();
    previewThread.start(QThread::InheritPriority);
}

void Adj_LUTedit_UI::previewFinishEvent()
{
    // The body has returned (finished is emitted after it); its writes are
    // seen from here on.
    previewThread.wait();
    if (!previewThread.Ended())
        return;
    if (previewThread.restart) {
        // Posted and not called directly: running is still true here and is cleared at the end,
        // and viewAreaChanged would turn back on it.
        QTimer::singleShot(0, this, &Adj_LUTedit_UI::viewAreaChanged);
    } else if (previewThread.succeeded && !previewThread.progress.IsCanceled() && !previewThread.resultArea.IsEmpty()) {
        const int level = previewThread.lastJob.level;
        // resultArea is in coordinates of the level the run was made for, so the pyramid is
        // switched to this level before the blocks are copied.
        if (previewPyramid.CurrentLevel() != level)
            previewPyramid.SetCurrentLevel(level, true);
        // Limits the copy to channels the preview pyramid has.
        const uint32_t mask = previewPyramid.GetLevel(0).GetChannelMask(kPyramidChannels);
        previewPyramid.GetLevel(level).CopyRegionFromPlane(previewThread.target, mask, previewThread.resultArea,
                                                           QPoint(0, 0));
        previewPyramid.EmitUpdated();
        // Emptied only after the copy. When the preview was restarted instead, the finished blocks
        // stay listed, and a later run with the same settings can still deliver them.
        previewThread.resultArea.Clear();
    }
    previewThread.running = false;
    previewThread.restart = false;
}

void Adj_LUTedit_UI::zoomSample(int zoomVal)
{
    if (previewPyramid.NumLevels() == 0)
        return;
    if (zoomVal > 0) {
        viewSample->SetImageZoom(zoomVal / 100.0);
    } else if (viewSample->IsImageLargerThanView()) {
        // -2 shows the whole image and other values without a zoom fill the view. Both are used
        // only for an image larger than the view; a smaller one goes through Reset.
        if (zoomVal == -2)
            viewSample->Fit2Viewport();
        else
            viewSample->FitFilled2Viewport();
    } else {
        viewSample->Reset();
    }
}

bool Adj_LUTedit_UI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewSample && event->type() == QEvent::Resize && previewPyramid.NumLevels() > 0) {
        const int z = cbSampleZoom->currentData().toInt();
        // The two size-dependent modes are worked out again on a resize, while a fixed percentage
        // stays as it is. The event is then passed on as usual.
        if (z == -2 || z == -1)
            zoomSample(z);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- format and datasets -------------------------------------------------------

bool Adj_LUTedit_UI::Is1DEnabledFormat() const { return cboxFormat->currentData().toInt() != 2; }

void Adj_LUTedit_UI::OnFormatChanged(int idx, bool doEmit)
{
    const int kind = cboxFormat->itemData(idx).toInt();
    chkAllChs->setEnabled(kind != 1);
    if (kind == 1)
        chkAllChs->setChecked(true);
    OnDatasetChanged(radio1D->isChecked(), doEmit);
}

// btn1D tells which box was clicked. One box stays on at least: clearing the last one turns the
// other on. For kind 2 they exclude each other, so ticking 1D while 3D is on clears 3D, and the
// other way round.
void Adj_LUTedit_UI::OnDatasetChanged(bool btn1D, bool doEmit)
{
    const int kind = cboxFormat->currentData().toInt();
    if (!radio1D->isChecked() && !radio3D->isChecked())
        (btn1D ? radio3D : radio1D)->setChecked(true);
    if (kind == 2 && radio1D->isChecked() && radio3D->isChecked())
        (btn1D ? radio3D : radio1D)->setChecked(false);
    const bool e1 = radio1D->isChecked(), e3 = radio3D->isChecked();
    // For kinds other than 2 both parts stay editable even when their box is off; the boxes then
    // only decide the apply mask.
    const bool on1 = kind == 2 ? e1 : true, on3 = kind == 2 ? e3 : true;
    for (QWidget* w : std::initializer_list<QWidget*>{label_1D, sboxCurveSize, sldrCurveSize, label_1D_size})
        w->setEnabled(on1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{label_3D, sboxCubeSize, cboxCubeList, sldrCubeSize, label_3D_size})
        w->setEnabled(on3);
    // Moves to the other tab before the current one is disabled below.
    if (tabWidget->currentWidget() == tabCurves && !on1)
        tabWidget->setCurrentWidget(tabCube);
    else if (tabWidget->currentWidget() == tabCube && !on3)
        tabWidget->setCurrentWidget(tabCurves);
    tabWidget->setTabEnabled(tabWidget->indexOf(tabCurves), on1);
    tabWidget->setTabEnabled(tabWidget->indexOf(tabCube), on3);
    if (!workLUT)
        return;
    workLUT->kind = kind;
    // Bit 0 stands for the 1D part and bit 1 for the 3D part, so both together give 3.
    const int mask = (e3 ? 2 : 0) | (e1 ? 1 : 0);
    if (mask != workLUT->applyMask) {
        workLUT->applyMask = mask;
        // A changed mask alters the result, so it forces an update even if the caller asked for
        // none. isReady still holds it back during loading.
        doEmit = true;
    }
    if (doEmit && isReady)
        updateTimer.start();
}

// ---- cube size controls ------------------------------------------------------------

void Adj_LUTedit_UI::OnCubeSliderChanged(int v) { sboxCubeSize->setValue(RoundHalf(std::pow(2.0, v / 100.0))); }

// The spin box holds the leading value; slider, quality list and Hald controls follow it. They are
// set with their signals blocked, because their rounding would change the size again: 200 puts the
// slider at 764, and 764 would come back as 199.
void Adj_LUTedit_UI::SyncCubeSize(int a)
{
    {
        const QSignalBlocker b(sldrCubeSize);
        sldrCubeSize->setValue(RoundHalf(100 * std::log2(double(a))));
    }
    int index = cboxCubeList->count() - 1;
    auto data = [this](int i) { return cboxCubeList->itemData(i).toInt(); };
    if (a <= data(0)) {
        index = 0;
    } else if (a <= data(1)) {
        index = 1;
    } else {
        for (int i = 0; i < cboxCubeList->count(); ++i) {
            // The size one above an entry counts as that entry, because OnCubeListActivated picks
            // such sizes: 33 shows as the entry for 32. A size in between takes the lower entry,
            // so 40 also shows as 32.
            if (a == data(i) || a == data(i) + 1) {
                index = i;
                break;
            }
            if (a < data(i)) {
                index = i - 1;
                break;
            }
        }
    }
    {
        const QSignalBlocker b(cboxCubeList);
        cboxCubeList->setCurrentIndex(index);
    }
    int haldIndex = 0, level = 0;
    for (int i = 1; i < cboxHaldLevel->count(); ++i) {
        const int L = cboxHaldLevel->itemData(i).toInt();
        // Only a square size has a level: 25 gives level 5 and an image of 125 x 125, while 33
        // gives none, selects the first entry and disables the Hald button. The separator has no
        // number and is skipped by L > 0.
        if (L > 0 && L * L == a) {
            haldIndex = i;
            level = L;
            break;
        }
    }
    {
        const QSignalBlocker b(cboxHaldLevel);
        cboxHaldLevel->setCurrentIndex(haldIndex);
    }
    labelHaldSize->setText(QStringLiteral("%1 x %1").arg(level * level * level));
    btnSaveHald->setEnabled(level > 0);
    if (isReady)
        RemakeGrid3D(false);
}

void Adj_LUTedit_UI::OnCubeListActivated(int i)
{
    const int c = cboxCubeList->itemData(i).toInt();
    // Entries up to 64 get one node more, so 32 sets 33 and 64 sets 65. The first entry stays at
    // 2, and 128 and 256 are used as they are; 257 would not fit the box.
    sboxCubeSize->setValue(c <= 64 && i > 0 ? c + 1 : c);
    // If the size changed, the box has already started the timer through SyncCubeSize. This call
    // updates at once and stops it.
    if (isReady)
        RemakeGrid3D(true);
}

void Adj_LUTedit_UI::OnHaldLevelActivated(int i)
{
    const int L = cboxHaldLevel->itemData(i).toInt();
    labelHaldSize->setText(QStringLiteral("%1 x %1").arg(std::max(L, 0) * std::max(L, 0) * std::max(L, 0)));
    btnSaveHald->setEnabled(L > 0);
    // Choosing no level leaves the cube size as it is.
    if (L <= 0)
        return;
    // Level 4 sets size 16. The change signal runs SyncCubeSize, which finds the same level again
    // and keeps the list in step.
    sboxCubeSize->setValue(L * L);
    if (isReady)
        RemakeGrid3D(true);
}

// ---- 3D grid controls ------------------------------------------------------------------

void Adj_LUTedit_UI::OnCSpaceActivated(int i)
{
    const int cs = cboxCSpace->itemData(i).toInt();
    if (cs == framePolarView->colorSpace())
        return;
    framePolarView->setColorSpace(cs);
    RemakeGrid3D(true);
}

void Adj_LUTedit_UI::OnGridSizeActivated(int i)
{
    const int n = cboxGridSize->itemData(i).toInt();
    if (n == framePolarView->sectors())
        return;
    // Up to 12 sectors the circles match them, and above that they stay at 12: 8 gives 8 x 8 and
    // 24 gives 24 x 12. LoadGridState demands the same match up to 12 and refuses more than 12
    // circles.
    framePolarView->setGridSize(n, n <= 12 ? n : 12);
    RemakeGrid3D(true);
}

void Adj_LUTedit_UI::OnCubeGridChanged() { RemakeGrid3D(false); }

// Marks the 3D part stale. Continuous changes such as dragging a node pass false and wait for the
// timer, while single choices pass true and update at once.
void Adj_LUTedit_UI::RemakeGrid3D(bool now)
{
    grid3DDirty = true;
    if (now)
        OnDefferedUpdate();
    else
        StartUpdateTimer();
}

void Adj_LUTedit_UI::OnCurrNodeChanged()
{
    const auto pos = framePolarView->currNodePos();
    labelZOffNum->setText(QStringLiteral("%1,%2").arg(pos.first).arg(pos.second));
    const int z = RoundHalf(100 * framePolarView->currZOff());
    // Both are blocked because showing the value of the selected node must not write the rounded
    // number back to the grid: 0.237 is shown as 24.
    const QSignalBlocker a(sldrZOff), b(sboxZOff);
    sldrZOff->setValue(z);
    sboxZOff->setValue(z);
}

// ---- reset and restore ---------------------------------------------------------------

void Adj_LUTedit_UI::on_btnReset1D_clicked()
{
    if (!workLUT->has1D || channelCurves.empty())
        return;
    // The table has to be handled here, since the later update samples nothing into it once
    // channelCurves is empty.
    workLUT->Set1DSize(sboxCurveSize->value());
    channelCurves.clear();
    UpdateCurves();
    OnDefferedUpdate();
}

void Adj_LUTedit_UI::on_btnReset3D_clicked()
{
    if (!workLUT->has3D) {
        radioTetrahedral->setChecked(true);
        return;
    }
    workLUT->Set3DSize(sboxCubeSize->value());
    framePolarView->clearOffsets();
    radioTetrahedral->setChecked(true);
    OnDefferedUpdate();
}

void Adj_LUTedit_UI::on_btnRestore1D_clicked()
{
    if (isCreating) {
        workLUT->Set1DSize(sboxCurveSize->value());
        channelCurves.clear();
    } else {
        const cLUT_1D3_3D* init = initialLUT.get();
        // With no 1D part in the opened table or the working one there is nothing to bring back.
        if (!init || (!init->has1D && !workLUT->has1D))
            return;
        // Only the 1D fields are copied, so edits of the 3D part survive.
        workLUT->size1D = init->size1D;
        workLUT->has1D = init->has1D;
        workLUT->hasRange1D = init->hasRange1D;
        for (int c = 0; c < 3; ++c) {
            workLUT->curves[c] = init->curves[c];
            workLUT->scale1D[c] = init->scale1D[c];
            workLUT->offset1D[c] = init->offset1D[c];
        }
        sboxCurveSize->setValue(std::max(9, init->size1D));
        CurvesFromTable();
    }
    UpdateCurves();
    OnDefferedUpdate();
}

void Adj_LUTedit_UI::on_btnRestore3D_clicked()
{
    if (isCreating) {
        on_btnReset3D_clicked();
        (initialTrilinear ? radioTrilinear : radioTetrahedral)->setChecked(true);
        return;
    }
    const cLUT_1D3_3D* init = initialLUT.get();
    if (!init || (!init->has3D && !workLUT->has3D))
        return;
    // The counterpart for the 3D part: its nodes, flags, scales and offsets come back, and the
    // curves are left alone.
    workLUT->grid = init->grid;
    workLUT->has3D = init->has3D;
    workLUT->hasRange3D = init->hasRange3D;
    for (int c = 0; c < 3; ++c) {
        workLUT->scale3D[c] = init->scale3D[c];
        workLUT->offset3D[c] = init->offset3D[c];
    }
    (initialTrilinear ? radioTrilinear : radioTetrahedral)->setChecked(true);
    {
        // The restored nodes stand as they are: no rebuild from the grid.
        const QSignalBlocker b(sboxCubeSize);
        sboxCubeSize->setValue(init->has3D ? init->Grid3DSize() : 25);
    }
    // A stored grid is put back as it was loaded, otherwise it is derived from the restored table
    // again. The last term keeps a restored 3D part in use even when no grid can be derived from
    // it.
    if (loadedColorSpace != 0)
        framePolarView->setOffsets(loadedColorSpace, loadedGrid);
    else
        workLUT->has3D = framePolarView->makeOffsByLUT(*workLUT) || workLUT->has3D;
    SelectComboData(cboxCSpace, framePolarView->colorSpace());
    SelectComboData(cboxGridSize, framePolarView->sectors());
    // Clears whatever the calls above may have marked, so the update publishes the restored nodes
    // and does not rebuild them from the grid.
    grid3DDirty = false;
    OnDefferedUpdate();
}

// ---- ending ---------------------------------------------------------------------------

void Adj_LUTedit_UI::RevertPreview()
{
    if (!lutInfo)
        return;
    // Revision 0 on an opened LUT means no update has touched the record, so there is nothing to
    // undo or announce. For a new LUT the state from before Init is put back in any case.
    if (isCreating || lutInfo->revision > 0) {
        lutInfo->revision = 0;
        lutInfo->table = initialLUT;
        lutInfo->trilinear = initialTrilinear;
        emit DefferedUpdate();
    }
}

void Adj_LUTedit_UI::on_btnCancel_clicked()
{
    RevertPreview();
    // From here on OnDefferedUpdate and viewAreaChanged turn back at once, so a retry still queued
    // cannot write to the caller's record.
    isFinished = true;
    updateTimer.stop();
    reject();
}

void Adj_LUTedit_UI::UpdateTitle()
{
    setWindowTitle(Tr("LUT Editor") + QStringLiteral(" - ") + (isCreating ? Tr("Creating") : lineFName->text()));
}

void Adj_LUTedit_UI::changeEvent(QEvent* event)
{
    // A language switch while the editor is open: the form's texts, the
    // lists' fixed choices and the title in the new language.
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi(this);
        // Only the texts are replaced. The item data stays, and with it the selected sizes.
        for (int i = 0; i < int(std::size(kCubes)) && i < cboxCubeList->count(); ++i)
            cboxCubeList->setItemText(i, Tr(kCubes[i].first));
        if (cboxHaldLevel->count() > 0)
            cboxHaldLevel->setItemText(0, Tr("None"));
        for (int i = 0; i < 3 && i < cbChannel->count(); ++i)
            cbChannel->setItemText(i, QCoreApplication::translate("ChannelType", kChannelNames[i]));
        if (cbSampleZoom->count() > 1) {
            cbSampleZoom->setItemText(0, QCoreApplication::translate("SampleTab", "Fit To View"));
            cbSampleZoom->setItemText(1, QCoreApplication::translate("SampleTab", "Fill View"));
        }
        UpdateTitle();
    }
    QDialog::changeEvent(event);
}

void Adj_LUTedit_UI::closeEvent(QCloseEvent* event)
{
    // Closing the window without Save or Cancel counts as Cancel. After either of them the flag is
    // set and the record is left as they left it.
    if (!isFinished) {
        isFinished = true;
        RevertPreview();
    }
    updateTimer.stop();
    event->accept();
}

// ---- exports ----------------------------------------------------------------------------

QString Adj_LUTedit_UI::FormatExtension() const { return cboxFormat->currentText().section(QLatin1Char(' '), 0, 0); }

Adj_LUTedit_UI::sParams Adj_LUTedit_UI::FormRecord(const QString& name) const
{
    // Starts from the caller's record, so the published table, its revision and the interpolation
    // method go along; the form's texts are then laid over it. Empty comment lines are dropped.
    // The grid is added as text so that FinishInit can load it again.
    sParams p = *lutInfo;
    p.name = name;
    p.title = lineTitle->text();
    p.comments = textComment->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    p.copyright = lineCopyrt->text();
    p.createdBy = lineCreated->text();
    p.presetData = MakeGridState(cboxCSpace->currentData().toInt(), framePolarView->offsets());
    return p;
}

QString Adj_LUTedit_UI::ProposedFile(const QString& fileName) const
{
    QString start = LastLUTPath();
    if (start.isEmpty())
        start = Locations::FileOrFirst(Locations::UserDocuments, QString()) + QLatin1Char('/');
    // Keeps the folder of the last path and puts the new name in it: "luts/a.cube" and "b.3dl"
    // give "luts/b.3dl". A path without a slash has index -1, which is raised to 0.
    QString folder = ForwardSlashes(start.left(std::max(0, int(ForwardSlashes(start).lastIndexOf(QLatin1Char('/'))))));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QFileInfo(fileName).fileName();
}

// Writes the table last published in the caller's record to a file the user chooses. The editor
// stays open and the record is not changed; only the name field and the remembered path are.
void Adj_LUTedit_UI::on_btnSaveAs_clicked()
{
    if (!lutInfo || !HasExportData(lutInfo->table.get())) {
        PanelMessage(nullptr, QMessageBox::Warning, Tr("No data to save"), QMessageBox::Ok);
        return;
    }
    const QString clean = CleanLutFileName(lineFName->text());
    if (clean.isEmpty()) {
        PanelMessage(nullptr, QMessageBox::Warning, Tr("File name not specified"), QMessageBox::Ok);
        return;
    }
    const QString ext = FormatExtension();
    const QString name = clean + ext;
    lineFName->setText(name);
    const QString filter =
        QCoreApplication::translate("Adjustment_LUT3D", "3D LUTs") + QStringLiteral(" (*%1)").arg(ext);
    QString path =
        SaveDialog()(this, QCoreApplication::translate("DocumentFilters", "Export LUT"), ProposedFile(name), filter);
    if (path.isEmpty())
        return;
    // "film" becomes "film.cube", while "film.CUBE" is kept, as case is ignored.
    if (!path.endsWith(ext, Qt::CaseInsensitive))
        path += ext;
    path = ForwardSlashes(path);
    // Remembered before writing, so the folder is proposed again even if saving fails.
    SetLastLUTPath(path);
    if (!cLUT_1D3_3D::SaveFile(path, FormRecord(name)))
        PanelMessage(nullptr, QMessageBox::Warning, Tr("Error during saving of file"), QMessageBox::Ok);
}

void Adj_LUTedit_UI::on_btnSaveHald_clicked()
{
    const QString clean = CleanLutFileName(lineFName->text());
    if (clean.isEmpty()) {
        PanelMessage(nullptr, QMessageBox::Warning, Tr("File name not specified"), QMessageBox::Ok);
        return;
    }
    const QString ext = QStringLiteral(".png");
    const QString filter =
        QCoreApplication::translate("Adjustment_LUT3D", "Hald images") + QStringLiteral(" (*%1)").arg(ext);
    QString path = SaveDialog()(this, Tr("Save to Hald image"), ProposedFile(clean + ext), filter);
    if (path.isEmpty())
        return;
    if (!path.endsWith(ext, Qt::CaseInsensitive))
        path += ext;
    path = ForwardSlashes(path);
    SetLastLUTPath(path);
    const int N = sboxCubeSize->value();
    // The box can be ahead of the table while a size change still waits for its update; nothing is
    // written in that state.
    if (N != workLUT->Grid3DSize())
        return;
    const int L = cboxHaldLevel->currentData().toInt();
    // The list and the box are read separately, so their relation is checked again: level 8 needs
    // size 64.
    if (L <= 0 || N != L * L) {
        PanelMessage(nullptr, QMessageBox::Warning, Tr("Error: cube size is not the square of hald-level"),
                     QMessageBox::Ok);
        return;
    }
    const QImage image = HaldImage(*workLUT, L);
    if (image.isNull() || !image.save(path))
        PanelMessage(nullptr, QMessageBox::Critical, Tr("Error during saving of file"), QMessageBox::Ok);
}

void Adj_LUTedit_UI::on_btnSave_clicked()
{
    if (!canSave)
        return;
    if (!lutInfo || !HasExportData(lutInfo->table.get())) {
        PanelMessage(nullptr, QMessageBox::Critical, Tr("No data to save"), QMessageBox::Ok);
        return;
    }
    const QString clean = CleanLutFileName(lineFName->text());
    if (clean.isEmpty()) {
        PanelMessage(nullptr, QMessageBox::Critical, Tr("Preset name not specified"), QMessageBox::Ok);
        return;
    }
    // Init reads a leading dot as the mark of a record that cannot be saved, so such a name is
    // refused here.
    if (clean.startsWith(QLatin1Char('.'))) {
        PanelMessage(nullptr, QMessageBox::Critical, Tr("Invalid preset name"), QMessageBox::Ok);
        return;
    }
    const QString name = clean + FormatExtension();
    lineFName->setText(name);
    // All further steps work on a copy. The caller's record is replaced only after the library has
    // saved it, so a refusal or failure leaves it as it was.
    sParams copy = FormRecord(name);
    if (isCreating) {
        const QString path = Adjustment_LUT3D::LUTFilePath(copy);
        if (path.isEmpty()) {
            PanelMessage(nullptr, QMessageBox::Critical, Tr("Invalid preset name"), QMessageBox::Ok);
            return;
        }
        // A new LUT never replaces an existing file. Saving an opened one does overwrite, after
        // the question below.
        if (QFileInfo::exists(path)) {
            PanelMessage(nullptr, QMessageBox::Information,
                         QCoreApplication::translate("DocumentFilters", "Preset already exist") + QLatin1Char('\n') +
                             path,
                         QMessageBox::Ok);
            return;
        }
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder)) {
            PanelMessage(nullptr, QMessageBox::Information,
                         QCoreApplication::translate("Batching", "Cannot create folder") + QLatin1Char('\n') + folder,
                         QMessageBox::Ok);
            return;
        }
    } else if (PanelMessage(this, QMessageBox::Question, Tr("Overwrite preset?"), QMessageBox::Yes | QMessageBox::No) !=
               QMessageBox::Yes) {
        return;
    }
    LUTCache* cache = LUTCache::Instance();
    // A missing cache is reported like a failed save, and the editor stays open.
    if (!cache || !cache->SaveToLibrary(copy, isCreating)) {
        PanelMessage(nullptr, QMessageBox::Warning, Tr("Error during saving of file"), QMessageBox::Ok);
        return;
    }
    *lutInfo = copy;
    // Set before accept(), so neither a queued update nor closeEvent can undo or overwrite what
    // was just saved.
    isFinished = true;
    accept();
}

// ---- 1D curves ------------------------------------------------------------------------

void Adj_LUTedit_UI::CurvesFromTable()
{
    channelCurves.clear();
    const cLUT_1D3_3D& t = *workLUT;
    // No entries means no curves, and the lookup in TableToCurvePoints needs at least one.
    if (t.curves[0].empty())
        return;
    // Three equal tables are treated as linked channels. The check box then makes
    // OnCurveBoxChanged carry an edit of one channel over to the others.
    const bool same = t.size1D <= 0 || (t.curves[0] == t.curves[1] && t.curves[1] == t.curves[2]);
    chkAllChs->setChecked(same);
    if (same) {
        CurveParams p;
        p.points = TableToCurvePoints(t.curves[0], t.scale1D[0], t.offset1D[0]);
        for (int id = 2; id <= 4; ++id)
            channelCurves[id] = p;
    } else {
        for (int c = 0; c < 3; ++c) {
            CurveParams p;
            p.points = TableToCurvePoints(t.curves[c], t.scale1D[c], t.offset1D[c]);
            channelCurves[2 + c] = p;
        }
    }
}

void Adj_LUTedit_UI::UpdateCurves()
{
    {
        // The curves are set from the data here, so signals of the widget must not come back as
        // edits.
        const QSignalBlocker b(curveBox);
        for (int id = 2; id <= 4; ++id) {
            const auto it = channelCurves.find(id);
            // A channel without an entry is shown with default CurveParams; OnCurveBoxChanged
            // removes identity curves from the map on the same understanding.
            const CurveParams r = it != channelCurves.end() ? it->second : CurveParams();
            const int index = curveIndex[id];
            curveBox->SetCurveMode(index, r.spline ? 0 : 1);
            if (r.spline)
                curveBox->SetPoints(index, ToQPoints(r.points));
            else
                curveBox->SetValues(index, r.drawn);
            // Unchanged curves of the other channels are hidden, while the current one is shown
            // even when unchanged, so there is something to drag.
            curveBox->SetCurveVisible(index, id == curChannel || !r.IsIdentity());
        }
        curveBox->SetCurrentCurve(curveIndex[curChannel]);
    }
    UpdateChannelControls();
}

void Adj_LUTedit_UI::UpdateChannelControls()
{
    const auto it = channelCurves.find(curChannel);
    const CurveParams r = it != channelCurves.end() ? it->second : CurveParams();
    {
        const QSignalBlocker b(cbChannel);
        const int i = cbChannel->findData(curChannel);
        cbChannel->setCurrentIndex(i < 0 ? 0 : i);
    }
    const QSignalBlocker b(slRange);
    if (r.spline) {
        float lo = 0, hi = 1;
        // The two stops sit at the x of the first and last point. An unchanged curve spans 0 to 1.
        if (!r.IsIdentity() && !r.points.empty()) {
            lo = r.points.front().x;
            hi = r.points.back().x;
        }
        if (slRange->stopCount() != 2) {
            slRange->setStops({lo, hi});
        } else {
            // Moved in place where there are two stops already. They are created anew only after a
            // drawn curve, which has no end points and leaves the slider empty and disabled.
            slRange->moveStop(0, lo, false);
            slRange->moveStop(1, hi, false);
        }
    } else {
        slRange->setStops({});
    }
    slRange->setEnabled(r.spline);
    slRange->setGradientColors(Qt::black, Qt::white);
}

void Adj_LUTedit_UI::OnChannelsChanged(int i)
{
    if (i < 0)
        return;
    curChannel = cbChannel->itemData(i).toInt();
    UpdateCurveBackground();
    UpdateCurves();
}

void Adj_LUTedit_UI::OnCurveBoxChanged(int index)
{
    if (index != curveIndex[curChannel])
        return;
    // Creates the entry if the channel had none. Should the curve turn out unchanged, the loop
    // below removes it again.
    CurveParams& r = channelCurves[curChannel];
    r.spline = curveBox->CurveMode(index) == 0;
    if (r.spline) {
        r.points.clear();
        for (const QPointF& p : curveBox->GetCurve(index).points)
            r.points.push_back(CurvePoint{float(p.x()), float(p.y())});
        const QSignalBlocker b(slRange);
        if (slRange->stopCount() == 2 && !r.points.empty()) {
            slRange->moveStop(0, r.IsIdentity() ? 0.0f : r.points.front().x, false);
            slRange->moveStop(1, r.IsIdentity() ? 1.0f : r.points.back().x, false);
        }
    } else {
        curveBox->GetValues(index, r.drawn);
    }
    // Copied before the loop, which may erase the very entry r refers to.
    const CurveParams copy = r;
    // Unchanged curves are taken out, so an empty map means that no channel has a curve to sample.
    for (auto it = channelCurves.begin(); it != channelCurves.end();)
        it = it->second.IsIdentity() ? channelCurves.erase(it) : std::next(it);
    if (!channelCurves.empty()) {
        if (chkAllChs->isChecked()) {
            const QSignalBlocker b(curveBox);
            for (int id = 2; id <= 4; ++id) {
                // With linked channels the other two take over the edited curve, in the map and in
                // the widget. The blocked signals keep this from calling the handler again.
                if (id == curChannel)
                    continue;
                channelCurves[id] = copy;
                const int ci = curveIndex[id];
                curveBox->SetCurveMode(ci, copy.spline ? 0 : 1);
                if (copy.spline)
                    curveBox->SetPoints(ci, ToQPoints(copy.points));
                else
                    curveBox->SetValues(ci, copy.drawn);
                curveBox->SetCurveVisible(ci, !copy.IsIdentity());
            }
            if (copy.IsIdentity())
                channelCurves.erase(curChannel);
        }
        curves1DDirty = true;
    } else {
        // Without curves there is nothing to sample later, so the table is dealt with here and not
        // through the dirty flag.
        workLUT->Set1DSize(sboxCurveSize->value());
    }
    StartUpdateTimer();
}

void Adj_LUTedit_UI::OnCurvesSliderChanged(int handle, float x)
{
    float applied;
    {
        const QSignalBlocker b(curveBox);
        // The widget returns the x it really set, which can differ from the one asked for. The
        // handle is then put where the point is, with signals blocked so that it does not call
        // this slot again.
        applied = handle == 0 ? curveBox->SetFirstPointX(x) : curveBox->SetLastPointX(x);
    }
    if (std::fabs(applied - x) > 1e-6f) {
        const QSignalBlocker b(slRange);
        slRange->moveStop(handle, applied, false);
    }
    // The end point moved: the channel's curve and the table follow now.
    OnCurveBoxChanged(curveIndex[curChannel]);
}

void Adj_LUTedit_UI::OnCurveSizeChanged(int b)
{
    // Maps sizes 9 to 4096 to 0..2 in four straight pieces, giving the first 1024 sizes half of
    // the slider. Size 1536 gives (512 / 1024) * 0.5 + 1 = 1.25, slider position 1250.
    double p;
    if (b <= 1024)
        p = (b - 9) / 1015.0;
    else if (b <= 2048)
        p = (b - 1024) / 1024.0 * 0.5 + 1;
    else if (b <= 3072)
        p = (b - 2048) / 1024.0 * 0.25 + 1.5;
    else
        p = (b - 3072) / 1024.0 * 0.25 + 1.75;
    {
        const QSignalBlocker block(sldrCurveSize);
        sldrCurveSize->setValue(RoundHalf(1000 * p));
    }
    if (!channelCurves.empty()) {
        curves1DDirty = true;
        StartUpdateTimer();
    }
}

void Adj_LUTedit_UI::OnCurveSliderMoved(int v)
{
    // The inverse of the mapping in OnCurveSizeChanged: position 1250 gives p = 1.25 and 2048 *
    // 0.25 + 1024 = 1536. The breakpoints of the two must be changed together.
    const double p = v / 1000.0;
    double b;
    if (p <= 1)
        b = 1015 * p + 9;
    else if (p <= 1.5)
        b = 2048 * (p - 1) + 1024;
    else if (p <= 1.75)
        b = 4096 * (p - 1.5) + 2048;
    else
        b = 4096 * (p - 1.75) + 3072;
    {
        // Unblocked, the box would set the slider again from the rounded size while it is being
        // dragged. The dirty mark its handler would make is therefore made below.
        const QSignalBlocker block(sboxCurveSize);
        sboxCurveSize->setValue(RoundHalf(b));
    }
    if (!channelCurves.empty()) {
        curves1DDirty = true;
        StartUpdateTimer();
    }
}

void Adj_LUTedit_UI::BuildSourceHistograms(const PixelPlane& image)
{
    using DataStorage::HistogramData;
    if (image.Width() == 0 || image.Height() == 0) {
        histograms.clear();
        return;
    }
    // Built once per editor; later calls keep the first result.
    if (!histograms.empty())
        return;
    uint32_t channels = image.GetChannelMask(kPyramidChannels);
    // The sum channel is added only when the image has exactly the RGB or the CMYK channels. It is
    // filed under id 0 below.
    if (channels == DataStorage::kColorsRGB || channels == DataStorage::kColorsCMYK)
        channels |= 1u << HistogramData::SumChannel;
    HistogramData data;
    data.SetChannels(channels);
    data.Build(const_cast<PixelPlane*>(&image), nullptr);
    for (int i = 0; i < data.Count(); ++i) {
        HistogramData::Histogram h = data.GetHistogram(i);
        if (h.channelId == HistogramData::SumChannel)
            h.channelId = 0;
        histograms.push_back(h);
    }
}

void Adj_LUTedit_UI::UpdateCurveBackground()
{
    auto it = histogramImages.find(curChannel);
    // An empty image is not taken as cached and is drawn again on the next call. This is also why
    // the result is stored with insert_or_assign: the key may already be there.
    if (it == histogramImages.end() || it->second.isNull()) {
        QImage image;
        const int fw = curveBox->frameWidth();
        const QSize size(curveBox->width() - 2 * fw, curveBox->height() - 2 * fw);
        for (const auto& h : histograms)
            if (h.channelId == curChannel && !h.bins.empty()) {
                image = DrawChannelHistogram(h, size, ChannelCurveColor(curChannel, 0.3));
                break;
            }
        it = histogramImages.insert_or_assign(curChannel, image).first;
    }
    curveBox->SetBackground(QPixmap::fromImage(it->second));
}

void Adj_LUTedit_UI::OnCurveBoxResized()
{
    // The cached images were drawn for the old size, so all channels are dropped, not only the
    // current one.
    histogramImages.clear();
    UpdateCurveBackground();
}

// ---- eye dropper -------------------------------------------------------------------------

QColor Adj_LUTedit_UI::ShowPixelColor(const DataStorage::DataPyramid& pyramid, const QPoint& pt,
                                      GUI::colorButton* swatch, QLabel* label)
{
    const int L = pyramid.CurrentLevel();
    // pt is in coordinates of the full image. At level 2 the point (101, 50) is read at (25, 12).
    const QPoint p = L >= 1 ? QPoint(pt.x() >> L, pt.y() >> L) : pt;
    const DataStorage::DataPyramidLevel& level = pyramid.GetLevel(L);
    const DataStorage::PixelFormat format = level.GetPixelFormat(level.GetChannelMask());
    double buffer[32] = {};
    level.GetData(DataStorage::DataPyramidLevel::Rect(p.x(), p.y(), p.x() + 1, p.y() + 1), buffer, 0, format);
    DataStorage::ColorExchange value = DataStorage::ColorExchange::FromPixel(format, pyramid.Profile(), buffer);
    const QColor q = value.ToQColor();
    swatch->setColor(q);
    if (!q.isValid()) {
        label->setText(QStringLiteral("RGB (,,)"));
        return q;
    }
    QColor result = q;
    // The swatch shows the colour read with the pyramid's profile. For this model the label gives
    // the numbers read without a profile, and an asterisk marks that the two differ. The caller
    // gets the colour shown in the label.
    if (value.model == 2) {
        DataStorage::ColorExchange plain = DataStorage::ColorExchange::FromPixel(format, nullptr, buffer);
        plain.profile = nullptr;
        result = plain.ToQColor();
    }
    label->setText(QStringLiteral("RGB (%1,%2,%3)%4")
                       .arg(result.red())
                       .arg(result.green())
                       .arg(result.blue())
                       .arg(result != q ? QStringLiteral("*") : QString()));
    return result;
}

void Adj_LUTedit_UI::OnEyeDropMoved(const DataStorage::ColorExchange&, const QPoint& pt, bool mousePressed)
{
    if (previewPyramid.NumLevels() == 0) {
        framePolarView->clearEyeDropPoint();
        return;
    }
    const QSize size = previewPyramid.GetLevel(0).Size();
    // Tested against the full-size level, because pt is in its coordinates whatever level is
    // shown.
    if (pt.x() < 0 || pt.y() < 0 || pt.x() >= size.width() || pt.y() >= size.height()) {
        framePolarView->clearEyeDropPoint();
        return;
    }
    // The polar view is given the source colour and not the result, so its marker does not move
    // when the table is edited.
    const QColor c0 = ShowPixelColor(sourcePyramid, pt, currentOrigin, labelOrigin);
    ShowPixelColor(previewPyramid, pt, currentRColor, labelRColor);
    if (c0.isValid())
        framePolarView->setEyeDropColor(c0, mousePressed);
    else
        framePolarView->clearEyeDropPoint();
}

namespace Zorpa::Document {

// Creates the editor without a parent, so no parent widget will delete it, and does not show it.
// params is written to until the editor has ended. preview is read once more by the posted
// FinishInit, so it must outlive this call until the event loop has run that step.
Adj_LUTedit_UI* MakeLUTEditor(bool isCreating, Adjustment_LUT3D::sParams* params,
                              const DataStorage::PixelPlane& preview)
{
    auto* editor = new Adj_LUTedit_UI(isCreating, nullptr);
    editor->Init(params, &preview);
    return editor;
}

} // namespace Zorpa::Document
