/*
 * Edits the three numbers of an exposure adjustment, either directly in the controls or from a
 * colour picked in the image. SetUpForm builds and connects the controls, and each value handler
 * writes its field of m_working, marks the preset as custom and emits DefferedUpdate. A picked
 * colour takes a longer path: the pressed button goes to m_tools, the tool's mousePress reaches
 * OnGetColor, ApplySample turns the colour into an offset or an exposure, and ShowWorking brings
 * the controls in line. FinishStart has to give the tool its source plane before a pick can read
 * that composite.
 */
#include "adjustpanels/ExposureUI.h"

#include "adjustpanels/PanelForms.h"
#include "document/WorkSpace.h"
#include "gui/CustomSlider.h"
#include "gui/ParamDbl.h"
#include "gui/styles/StyleInterface.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa::Document {

namespace {
constexpr const char* kForm = "Adj_ExposureUIClass";
}

// The key for exposure is "exposition", here and in Read; renaming it on one side would make saved
// presets load with exposure 0.
void ExposureTraits::Write(const Record& r, SettingsGroupRW& g)
{
    g.setValue(QStringLiteral("exposition"), r.exposure);
    g.setValue(QStringLiteral("offset"), r.offset);
    g.setValue(QStringLiteral("gamma"), r.gamma);
}

// A missing key gives the neutral value: 0 for exposure and offset, 1 for gamma. The three point
// colours are not touched, so the record keeps those it came with.
void ExposureTraits::Read(Record& r, const SettingsGroupRO& g)
{
    r.exposure = g.value(QStringLiteral("exposition"), 0.0f).toFloat();
    r.offset = g.value(QStringLiteral("offset"), 0.0f).toFloat();
    r.gamma = g.value(QStringLiteral("gamma"), 1.0f).toFloat();
}

ExposureUI::ExposureUI(AdjustLayer* owner)
    : RecordPanel(owner, AdjustmentKind::Exposure), m_tools(this, "Filters/Parameters/Exposure")
{}

ExposureUI::~ExposureUI() = default;

void ExposureUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(274, 90), "verticalLayout_2", "verticalLayout_3", 2,
                                       QMargins(7, -1, 7, -1), nullptr, 2, QMargins());
    auto* rowsBox = new QHBoxLayout;
    rowsBox->setObjectName(QStringLiteral("horizontalLayout"));
    rowsBox->setSpacing(2);
    auto* rows = new QVBoxLayout;
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(2);
    rows->setContentsMargins(7, 6, 7, 3);
    m_exposure = new GUI::CustomSlider(this);
    m_exposure->setObjectName(QStringLiteral("vExposure"));
    m_offset = new GUI::ParamDbl(this);
    m_offset->setObjectName(QStringLiteral("vOffset"));
    m_gamma = new GUI::ParamDbl(this);
    m_gamma->setObjectName(QStringLiteral("vGamma"));
    m_gamma->setMinimumSize(0, 0);
    rows->addWidget(m_exposure);
    rows->addWidget(m_offset);
    rows->addWidget(m_gamma);
    rowsBox->addLayout(rows);
    h.layout->addLayout(rowsBox);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_7"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(7, 0, 7, -1);
    auto tool = [this, buttons](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        buttons->addWidget(b);
        return b;
    };
    m_black = tool("btnBlackPoint");
    m_grey = tool("btnGrayPoint");
    m_white = tool("btnWhitePoint");
    buttons->addStretch(1);
    h.layout->addLayout(buttons);
    // Sets the captions only now, because the labelled controls must exist; an earlier call finds
    // m_offset null and stops after the window title.
    RetranslateTexts();
    FramePanel(h.presets);

    m_gamma->setDecimals(2);
    m_gamma->setNonLinear(0.01, 9.99, 1.0);
    m_gamma->setSpinBoxMinimumWidth(80);
    m_offset->setDecimals(4);
    m_offset->setRange(-0.5, 0.5);
    // Connected after the ranges and decimals are set, so that a value adjusted by that set-up
    // cannot reach the handlers and pass for a user's edit.
    connect(m_exposure, &GUI::CustomSlider::valueChanged, this, &ExposureUI::OnExpChanged);
    connect(m_offset, &GUI::ParamDbl::valueChanged, this, &ExposureUI::OnOffsetChanged);
    connect(m_gamma, &GUI::ParamDbl::valueChanged, this, &ExposureUI::OnGammaChanged);
    Style::SetStyledIcon(m_white, QStringLiteral("DocumentFilters/white-eyedropper"));
    Style::SetStyledIcon(m_grey, QStringLiteral("DocumentFilters/gray-eyedropper"));
    Style::SetStyledIcon(m_black, QStringLiteral("DocumentFilters/black-eyedropper"));
    for (QToolButton* b : {m_black, m_grey, m_white})
        connect(b, &QToolButton::clicked, this, &ExposureUI::OnEyeDropperBtns);
    connect(&m_tools.Tool(), &DataView::EyeDropperTool::mousePress, this, &ExposureUI::OnGetColor);
}

void ExposureUI::ShowWorking()
{
    m_exposure->SetValue(m_working.exposure);
    m_offset->setValue(m_working.offset);
    m_gamma->setValue(m_working.gamma);
}

// Gives the tool the composite to sample. Without a workspace the tool's plane is left as it was;
// a composite of zero width and height is replaced by a default-constructed plane.
void ExposureUI::FinishStart()
{
    WorkSpace* ws = Workspace();
    if (!ws)
        return;
    const DataStorage::PixelPlane& composite = ws->CompositeImage(2);
    m_tools.Tool().SetSourcePlane(composite.Width() == 0 && composite.Height() == 0 ? DataStorage::PixelPlane()
                                                                                    : composite);
}

void ExposureUI::BeforeAccept() { m_tools.RestoreTool(); }

void ExposureUI::RetranslateTexts()
{
    setWindowTitle(FormText(kForm, "Exposure"));
    if (!m_offset)
        return;
    m_offset->setLabel(FormText(kForm, "Offset"));
    m_gamma->setLabel(FormText(kForm, "Gamma"));
}

void ExposureUI::OnExpChanged(double value)
{
    // Narrowed to float before the comparison, since the record holds floats: 0.1 as a double
    // differs from 0.1f, and an unchanged value would look like an edit. The early return also
    // ends the round trip when ShowWorking sets the control to the value already stored.
    const float v = float(value);
    if (v == m_working.exposure)
        return;
    m_working.exposure = v;
    SetCustomPreset();
    emit DefferedUpdate();
}

void ExposureUI::OnOffsetChanged(double value)
{
    const float v = float(value);
    if (v == m_working.offset)
        return;
    m_working.offset = v;
    SetCustomPreset();
    emit DefferedUpdate();
}

void ExposureUI::OnGammaChanged(double value)
{
    const float v = float(value);
    if (v == m_working.gamma)
        return;
    m_working.gamma = v;
    SetCustomPreset();
    emit DefferedUpdate();
}

// The three buttons share this slot and sender() tells them apart, so it works only when called
// through a signal.
void ExposureUI::OnEyeDropperBtns() { m_tools.OnButton(sender()); }

void ExposureUI::ApplySample(ExposureParams& p, Point point, const QColor& sample)
{
    switch (point) {
    case BlackPoint: {
        p.blackPoint = sample;
        // The darkest channel, zero green or blue left out (red always counts).
        int c = sample.red();
        if (sample.green() != 0 && sample.green() < c)
            c = sample.green();
        if (sample.blue() != 0 && sample.blue() < c)
            c = sample.blue();
        // The result equals -v * 2^exposure, held at -0.5. With a darkest channel of 51, v is 0.2:
        // at exposure 0, e is 0.5 and the offset -0.2; at exposure 1, e is 0.25 and the offset
        // -0.4. The offset fits the exposure of this moment and is not recomputed when exposure
        // changes later.
        const float e = 0.5f / std::exp2(p.exposure);
        const float v = float(c) / 255.0f;
        p.offset = v >= e ? -0.5f : (-v / e) * 0.5f;
        break;
    }
    case GreyPoint: {
        p.grayPoint = sample;
        // Lightness 100 gives f = 1 and an exposure of 17100 - 17102.47 = -2.47; darker samples
        // give higher values. Lightness 0 leaves the exposure alone, as the division by zero would
        // otherwise end at the upper limit of 20.
        const float f = float(sample.lightness()) / 100.0f;
        if (f > 0.0f)
            p.exposure = std::clamp(17100.0f / std::pow(f, 0.0001f) - 17102.47f, -20.0f, 20.0f);
        break;
    }
    case WhitePoint: {
        p.whitePoint = sample;
        // The brightest channel decides. A sample with 255 in one channel gives exposure 0, one
        // whose brightest is 128 gives about 1, and pure black changes nothing, for the same
        // reason as in the grey case.
        const float m = float(std::max({sample.red(), sample.green(), sample.blue()})) / 255.0f;
        if (m > 0.0f)
            p.exposure = std::clamp(14.0f / std::pow(m, 0.1f) - 14.0f, -20.0f, 20.0f);
        break;
    }
    }
}

void ExposureUI::OnGetColor(const DataStorage::ColorExchange& colour)
{
    m_tools.ActivateParent();
    if (!Editing())
        return;
    const QColor sample = colour.ToQColor();
    QToolButton* active = m_tools.Active();
    if (active == m_black)
        ApplySample(m_working, BlackPoint, sample);
    else if (active == m_grey)
        ApplySample(m_working, GreyPoint, sample);
    else if (active == m_white)
        ApplySample(m_working, WhitePoint, sample);
    SetCustomPreset();
    // ApplySample changes only the record, so the controls have to be set from it here.
    ShowWorking();
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
