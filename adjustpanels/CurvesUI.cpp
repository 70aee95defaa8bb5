/*
 * Tone curves, one per channel, are edited here while three things stay in step: m_working, which
 * maps a channel id to its curve, the curve box, and the controls around it. Edits in the box
 * arrive in OnCurveBoxChanged and are stored for m_channel. Black, white and grey clicks and the
 * automatic correction write the map first, then SetCurves redraws the box and ends with
 * SetModeControls. A curve is either a spline with points or a drawn table, and its spline flag
 * decides which one is read.
 */
#include "adjustpanels/CurvesUI.h"

#include "adjustpanels/LevelsUI.h"
#include "adjustpanels/PanelForms.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "gui/CurvesWidget.h"
#include "gui/RangeGradientSlider.h"
#include "gui/styles/StyleInterface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document {

namespace {

constexpr const char* kForm = "Adj_CurvesUIClass";

std::vector<QPointF> ToWidget(const std::vector<CurvePoint>& p)
{
    std::vector<QPointF> out;
    out.reserve(p.size());
    for (const CurvePoint& c : p)
        out.emplace_back(double(c.x), double(c.y));
    return out;
}

// Narrows the widget's doubles to the record's floats and keeps the order, because the front and
// back points are read elsewhere as the ends of the input range.
std::vector<CurvePoint> FromWidget(const std::vector<QPointF>& p)
{
    std::vector<CurvePoint> out;
    out.reserve(p.size());
    for (const QPointF& c : p)
        out.push_back(CurvePoint{float(c.x()), float(c.y())});
    return out;
}

// Builds a straight spline through two points. TwoPoints(0, 0, 1, 1) leaves values unchanged,
// while TwoPoints(0.2, 0, 1, 1) moves the dark end to input 0.2. Assigning the result to an entry
// drops its inner points.
CurveParams TwoPoints(float x0, float y0, float x1, float y1)
{
    CurveParams r;
    r.spline = true;
    r.points = {CurvePoint{x0, y0}, CurvePoint{x1, y1}};
    return r;
}

bool NearX(float a, float b) { return std::fabs(a - b) <= 1e-6f; }

} // namespace

// ---- the panel ---------------------------------------------------------------------

Adj_CurvesUI::Adj_CurvesUI(AdjustLayer* owner) : TonePanel(owner, AdjustmentKind::Curves, "Filters/Parameters/Curves")
{}

Adj_CurvesUI::~Adj_CurvesUI() = default;

// Turns a channel id into the curve index of the box, so it must agree with the order in which
// SetUpForm adds the curves. A result of -1 means the id has no curve, and callers must test for
// it.
int Adj_CurvesUI::CurveIndexOfChannel(int id) const
{
    const uint32_t mask = WorkingChannels();
    // Clearing the lowest set bit of a one-channel mask leaves 0, as in 8 & 7, so such a document
    // uses curve 0 whatever the id. A mask of 12 gives 12 & 11 = 8 and goes on to the table.
    if (mask && !(mask & (mask - 1)))
        return 0;
    // Where a composite exists it takes curve 0 and the colour channels follow: ids 2 to 4 give 1
    // to 3, and ids 5 to 8 give 1 to 4. Ids 9 to 11 start at 0 themselves.
    switch (id) {
    case 0:
    case 1:
    case 9: return 0;
    case 2:
    case 5:
    case 10: return 1;
    case 3:
    case 6:
    case 11: return 2;
    case 4:
    case 7: return 3;
    case 8: return 4;
    default: return -1;
    }
}

QColor Adj_CurvesUI::CurveChannelColor(int id)
{
    switch (id) {
    case 2: return QColor::fromRgbF(0.9, 0.1, 0);
    case 3: return QColor::fromRgbF(0.2, 0.7, 0);
    case 4: return QColor::fromRgbF(0, 0, 1);
    case 5: return QColor::fromCmykF(1, 0, 0, 0.2).toRgb();
    case 6: return QColor::fromCmykF(0, 1, 0, 0.2).toRgb();
    case 7: return QColor::fromCmykF(0, 0.2, 1, 0).toRgb();
    default: return QColor(Qt::black);
    }
}

// Adds bit 0, the composite, when the mask is exactly RGB or CMYK. SetCurves walks this set, so
// without the bit the composite curve would not be refreshed.
uint32_t Adj_CurvesUI::CurveChannels() const
{
    const uint32_t mask = WorkingChannels();
    return (mask == DataStorage::kColorsRGB || mask == DataStorage::kColorsCMYK) ? (mask | 1u) : mask;
}

void Adj_CurvesUI::SetUpForm()
{
    const PanelHead head = BuildPanelHead(this, kForm, QSize(299, 362), "verticalLayout", "verticalLayout_2", 2,
                                          QMargins(7, 0, 7, 0), nullptr, 0, QMargins());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QVBoxLayout* top = head.layout;
    ToneControls& c = m_controls;
    auto* channelRow = new QHBoxLayout;
    channelRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    channelRow->setSpacing(6);
    channelRow->setContentsMargins(7, 6, 7, 0);
    c.MakeChannelRow(this);
    m_splineMode = new QToolButton(this);
    m_splineMode->setObjectName(QStringLiteral("btnSplineMode"));
    m_splineMode->setCheckable(true);
    m_penMode = new QToolButton(this);
    m_penMode->setObjectName(QStringLiteral("btnPenMode"));
    m_penMode->setCheckable(true);
    m_smooth = new QPushButton(this);
    m_smooth->setObjectName(QStringLiteral("btnSmooth"));
    channelRow->addWidget(c.channelLabel);
    channelRow->addWidget(c.channels);
    channelRow->addStretch(1);
    channelRow->addWidget(m_splineMode);
    channelRow->addWidget(m_penMode);
    channelRow->addWidget(m_smooth);
    top->addLayout(channelRow);
    auto* curveRow = new QHBoxLayout;
    curveRow->setObjectName(QStringLiteral("horizontalLayout"));
    curveRow->setSpacing(0);
    curveRow->setContentsMargins(7, 6, 7, -1);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(3);
    grid->setContentsMargins(0, -1, 0, -1);
    m_frame = new GUI::GradientWidget(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_frame->setMinimumWidth(8);
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setFrameShadow(QFrame::Plain);
    auto* boxRow = new QHBoxLayout;
    boxRow->setObjectName(QStringLiteral("horizontalLayout_22"));
    boxRow->setSpacing(0);
    boxRow->setContentsMargins(3, -1, 3, -1);
    m_curves = new GUI::CurvesWidget(this);
    m_curves->setObjectName(QStringLiteral("curveBox"));
    m_curves->setMinimumSize(256, 256);
    m_curves->setFrameShape(QFrame::Panel);
    m_curves->setFrameShadow(QFrame::Plain);
    boxRow->addWidget(m_curves);
    m_range = new GUI::RangeGradientSlider(this);
    m_range->setObjectName(QStringLiteral("slRange"));
    m_range->setMinimumHeight(13);
    grid->addWidget(m_frame, 0, 0);
    grid->addLayout(boxRow, 0, 1);
    grid->addWidget(m_range, 1, 1);
    curveRow->addLayout(grid);
    top->addLayout(curveRow);
    auto* tools = new QHBoxLayout;
    tools->setObjectName(QStringLiteral("horizontalLayout_7"));
    tools->setSpacing(6);
    tools->setContentsMargins(7, 5, 7, 0);
    auto tool = [this](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(0, 0);
        b->setCheckable(true);
        return b;
    };
    c.black = tool("btnBlackPoint");
    c.black->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    c.grey = tool("btnGrayPoint");
    c.white = tool("btnWhitePoint");
    m_addPoint = tool("btnAddPoint");
    m_addPoint->setMinimumSize(24, 24);
    c.autoButton = new QPushButton(this);
    c.autoButton->setObjectName(QStringLiteral("btnAuto"));
    c.autoOptions = new QPushButton(this);
    c.autoOptions->setObjectName(QStringLiteral("btnAutoOptions"));
    tools->addWidget(c.black);
    tools->addWidget(c.grey);
    tools->addWidget(c.white);
    tools->addStretch(1);
    tools->addWidget(m_addPoint);
    tools->addStretch(1);
    tools->addWidget(c.autoButton);
    tools->addWidget(c.autoOptions);
    top->addLayout(tools);
    RetranslateTexts();
    FramePanel(head.presets, &Adj_CurvesUI::Preset_Validate);

    connect(m_curves, &GUI::CurvesWidget::Resized, this, &Adj_CurvesUI::OnCurveBoxUpdateBackground);
    {
        // The box stays silent while the callback adds its curves. The channel list is connected
        // after this block, so filling it cannot run OnChannelsChanged on a half-built panel.
        const QSignalBlocker blockCurves(m_curves);
        m_channel = c.FillChannels(WorkingChannels(), m_channel, [this](int id) {
            QColor colour = CurveChannelColor(id); // black for the composite
            colour.setAlphaF(1.0);
            m_curves->AddCurve(colour, false);
        });
    }
    m_curves->SetPointStyle(2);
    connect(c.channels, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Adj_CurvesUI::OnChannelsChanged);
    connect(m_curves, &GUI::CurvesWidget::ChangedByMouse, this, &Adj_CurvesUI::OnCurveBoxChanged);
    // One slot serves the three buttons and tells them apart by sender(), so it has to be reached
    // through their signals and not by a direct call.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m_splineMode), static_cast<QAbstractButton*>(m_penMode),
                               static_cast<QAbstractButton*>(m_smooth)})
        connect(b, &QAbstractButton::clicked, this, &Adj_CurvesUI::OnCurvesBoxMode);
    connect(m_range, &GUI::RangeGradientSlider::valueChanged, this, &Adj_CurvesUI::OnCurvesSliderChanged);
    ConnectControls();
    ConnectEyedropper(m_addPoint);
    DataView::EyeDropperTool* t = &m_tools.Tool();
    // OnClickColor has to run before OnSelectColor, as it stores the press height and the curve
    // point that the later slot moves.
    connect(t, &DataView::EyeDropperTool::mousePress, this, &Adj_CurvesUI::OnClickColor);
    connect(t, &DataView::EyeDropperTool::colorSelected, this, &Adj_CurvesUI::OnSelectColor);
    connect(t, &DataView::EyeDropperTool::mouseRelease, this, &Adj_CurvesUI::OnReleaseColor);
    Style::SetStyledIcon(m_splineMode, QStringLiteral("DocumentFilters/Curve/spline_mode"));
    Style::SetStyledIcon(m_penMode, QStringLiteral("DocumentFilters/Curve/pen_mode"));
    c.SetEyedropperIcons();
    Style::SetStyledIcon(m_addPoint, QStringLiteral("DocumentFilters/point-eyedropper"));
}

void Adj_CurvesUI::RetranslateTexts()
{
    // Null until SetUpForm has made the channel row, so an earlier call leaves before it touches
    // the buttons.
    if (!m_controls.channels)
        return;
    m_controls.Retranslate(kForm);
    m_splineMode->setToolTip(FormText(kForm, "Spline Mode"));
    m_penMode->setToolTip(FormText(kForm, "Pen Mode"));
    m_smooth->setText(FormText(kForm, "Smooth"));
    m_addPoint->setToolTip(FormText(kForm, "Sample in image to add curve point"));
}

void Adj_CurvesUI::ShowWorking() { SetCurves(); }

void Adj_CurvesUI::SetCurves()
{
    {
        // These writes come from the record, so the box must not report them as edits. The block
        // ends before SetModeControls runs.
        const QSignalBlocker block(m_curves);
        const uint32_t channels = CurveChannels();
        for (int id = 0; id <= 12; ++id) {
            if (!(channels & (1u << id)))
                continue;
            const int e = CurveIndexOfChannel(id);
            if (e < 0 || e >= m_curves->CurveCount())
                continue;
            const auto it = m_working.find(id);
            // A channel without an entry is shown with default parameters. Using find avoids the
            // insertion that operator[] would make, so drawing does not change the record.
            const CurveParams r = it == m_working.end() ? CurveParams() : it->second;
            if (r.spline) {
                m_curves->SetCurveMode(e, 0);
                m_curves->SetPoints(e, ToWidget(r.points));
            } else {
                m_curves->SetCurveMode(e, 1);
                m_curves->SetValues(e, r.drawn);
            }
            // The selected channel is shown even when its curve is straight; another one appears
            // once it differs from identity. With channel 0 selected and channel 2 edited, both
            // are visible.
            m_curves->SetCurveVisible(e, id == m_channel || !r.IsIdentity());
            if (id == m_channel)
                m_curves->SetCurrentCurve(e);
        }
    }
    SetModeControls();
}

void Adj_CurvesUI::SetRangeStops(const CurveParams& r)
{
    const QSignalBlocker block(m_range);
    if (!r.spline) {
        m_range->setStops({});
        return;
    }
    float a = 0.0f, b = 1.0f;
    if (!r.IsIdentity() && r.points.size() >= 2)
        a = r.points.front().x, b = r.points.back().x;
    if (m_range->stopCount() != 2) {
        m_range->setStops({a, b});
        return;
    }
    // A stop that already stands within 1e-6 of its place is left alone, which covers float
    // rounding between curve and slider.
    if (!NearX(m_range->stopPosition(0), a))
        m_range->moveStop(0, a, false);
    if (!NearX(m_range->stopPosition(1), b))
        m_range->moveStop(1, b, false);
}

// Brings the controls in line with the selected channel's curve. The slider and the eyedroppers
// work on spline points, so a drawn curve disables them and enables smoothing instead.
void Adj_CurvesUI::SetModeControls()
{
    const CurveParams r = Shown();
    const bool m = r.spline;
    SelectComboData(m_controls.channels, m_channel);
    m_splineMode->setChecked(m);
    m_penMode->setChecked(!m);
    m_smooth->setEnabled(!m);
    SetRangeStops(r);
    m_range->setEnabled(m);
    // For CMYK the gradient runs from white to black and the side strip is inverted to match.
    const bool cmyk = ColourModelNumber(WorkingChannels()) == 3;
    m_range->setGradientColors(cmyk ? Qt::white : Qt::black, cmyk ? Qt::black : Qt::white);
    m_frame->SetInverted(cmyk);
    const int model = ColourModelNumber(WorkingChannels());
    m_controls.black->setEnabled(m);
    m_controls.white->setEnabled(m);
    m_addPoint->setEnabled(m);
    // The same two colour models are tested in OnClickColor, where a grey click in another model
    // has no branch; keep both tests alike.
    m_controls.grey->setEnabled(m && (model == 2 || model == 3));
    emit ParamsToUICalled();
}

void Adj_CurvesUI::ShowBackground()
{
    QColor c = CurveChannelColor(m_channel);
    c.setAlphaF(0.3);
    m_curves->SetBackground(QPixmap::fromImage(m_tools.ChannelImage(m_channel, *m_curves, c, false)));
}

void Adj_CurvesUI::OnCurveBoxUpdateBackground()
{
    // Images held for the old size of the box are dropped before the background is requested
    // again.
    m_tools.Images().clear();
    ShowBackground();
}

void Adj_CurvesUI::OnChannelsChanged(int index)
{
    // Qt reports index -1 when a combo box has no current item, and there is no channel id to read
    // then.
    if (index < 0)
        return;
    // Set first, because ShowBackground and SetCurves both read m_channel. The record itself does
    // not change here, so the preset is not marked as custom.
    m_channel = m_controls.channels->itemData(index).toInt();
    ShowBackground();
    SetCurves();
    emit DefferedUpdateIfClipped();
}

void Adj_CurvesUI::OnCurveBoxChanged(int index)
{
    // After BeforeAccept the channel is -1 and late reports are dropped. A report for a curve
    // other than the selected one is dropped too, since it would be stored under the wrong id.
    if (m_channel == -1 || index != CurveIndexOfChannel(m_channel))
        return;
    CurveParams& r = Entry(m_channel);
    if (r.spline) {
        r.points = FromWidget(m_curves->GetCurve(index).points);
        SetRangeStops(r);
    } else {
        m_curves->GetValues(index, r.drawn);
    }
    SetCustomPreset();
    emit DefferedUpdate();
}

void Adj_CurvesUI::OnCurvesBoxMode()
{
    QObject* s = sender();
    const int e = CurveIndexOfChannel(m_channel);
    if (e < 0)
        return;
    if (s == m_smooth) {
        m_curves->SmoothCurve(e);
        return;
    }
    if (s != m_splineMode && s != m_penMode)
        return;
    const bool wantPoints = s == m_splineMode;
    CurveParams& r = Entry(m_channel);
    if (r.spline == wantPoints) {
        // A click on a checkable button has already toggled it, so clicking the active mode would
        // leave it unchecked; this checks it again.
        static_cast<QToolButton*>(s)->setChecked(true);
        return;
    }
    // The eyedroppers edit spline points, so an active one is ended before the curve becomes a
    // drawn table.
    if (!wantPoints && m_tools.Active())
        m_tools.EndEyedropper();
    // The flag must change before SetCurveMode below. OnCurveBoxChanged looks at it to choose
    // between points and drawn values, and with the old flag it would store the wrong form.
    r.spline = wantPoints;
    SetModeControls();
    // The widget converts the curve and reports it (ChangedByMouse), which
    // stores the converted data, marks "Custom" and previews.
    m_curves->SetCurveMode(e, wantPoints ? 0 : 1);
    emit DefferedUpdateIfClipped();
}

void Adj_CurvesUI::OnCurvesSliderChanged(int index, float x)
{
    // The box returns the position it really used. If x = 0.8 is asked for and 0.7 comes back, the
    // stop is moved to 0.7, with signals blocked so that this slot is not entered again.
    const float used = index == 1 ? m_curves->SetLastPointX(x) : m_curves->SetFirstPointX(x);
    if (std::fabs(used - x) > 1e-6f) {
        const QSignalBlocker block(m_range);
        m_range->moveStop(index, used, false);
    }
}

// ---- eyedroppers and the correction ---------------------------------------------------

void Adj_CurvesUI::OnClickColor(const DataStorage::ColorExchange& colour, const QPoint& point)
{
    const uint32_t mask = WorkingChannels();
    SampleValues v;
    if (!m_tools.Sample(colour, mask, v))
        return;
    const int model = ColourModelNumber(mask);
    QToolButton* active = m_tools.Active();
    const ToneControls& c = m_controls;
    // A drawn or empty curve has no end points to keep, so it counts as running from 0 to 1.
    auto lastX = [](const CurveParams& r) { return (r.spline && !r.points.empty()) ? r.points.back().x : 1.0f; };
    auto firstX = [](const CurveParams& r) { return (r.spline && !r.points.empty()) ? r.points.front().x : 0.0f; };
    auto blackPoint = [&](int id, float x) {
        CurveParams& r = Entry(id);
        // Keeps the ends at least 0.063 apart and moves the white end if needed. A sample of 0.5
        // with the white end at 0.4 gives D = 0.5 and C = 0.563; a sample of 0.95 is cut to 0.937,
        // so C can still be 1.
        const float D = std::min(x, 0.937f), C = std::max(lastX(r), D + 0.063f);
        r = TwoPoints(D, 0, C, 1);
    };
    auto whitePoint = [&](int id, float x) {
        CurveParams& r = Entry(id);
        // The mirror case, where the black end gives way: a sample of 0.3 with the black end at
        // 0.25 gives C = 0.3 and D = 0.237. The lower limit on C keeps C - 0.063 from falling
        // below 0.
        const float C = std::max(x, 0.063f), D = std::min(firstX(r), C - 0.063f);
        r = TwoPoints(D, 0, C, 1);
    };
    if (active == c.black || active == c.white) {
        auto rule = [&](int id, float x) { active == c.black ? blackPoint(id, x) : whitePoint(id, x); };
        if (model == 2) {
            for (int id = 2; id <= 4; ++id)
                rule(id, v[size_t(id)]);
            // The end points now sit in the three colour curves, so the composite is reset to
            // identity and does not shift them again.
            Entry(0) = TwoPoints(0, 0, 1, 1);
        } else if (model == 3) {
            // Channel 8 is set alone when it is selected; otherwise channels 5 to 7 are set
            // together and 8 is left as it is. The sample is inverted first, so 0.2 is used as
            // 0.8.
            if (m_channel == 8)
                rule(8, 1.0f - v[8]);
            else
                for (int id = 5; id <= 7; ++id)
                    rule(id, 1.0f - v[size_t(id)]);
        } else if (m_channel >= 1 && m_channel <= 12) {
            rule(m_channel, v[size_t(model == 4 ? 9 : m_channel)]);
        }
    } else if (active == c.grey && (model == 2 || model == 3)) {
        const float E = ToneTools::GreyTarget(v, mask);
        for (int id = 1; id <= 12; ++id) {
            if (!(mask & (1u << id)))
                continue;
            CurveParams& r = Entry(id);
            CurvePoint first{0, 0}, last{1, 1};
            if (r.spline && !r.points.empty())
                first = r.points.front(), last = r.points.back();
            const float o = first.x, t = first.y, m = last.x, l = last.y, x = v[size_t(id)];
            CurveParams g;
            g.points.push_back(first);
            // A middle point needs room between the ends, and E must not be 0 or 1: log2(1) is 0
            // and would be a divisor below, and log2(0) is infinite. Otherwise the curve gets its
            // two end points alone.
            if (m - o > 0.063f && std::fabs(E) > 1e-6f && std::fabs(E - 1) > 1e-6f) {
                // Holds the sample at least 0.0315 inside both ends, so that tp stays strictly
                // between 0 and 1 and its logarithm is finite and not zero.
                const float Z = x > m - 0.0315f ? m - 0.0315f : x < o + 0.0315f ? o + 0.0315f : x;
                const double tp = double(Z - o) / double(m - o);
                // Finds where the power curve that carries the sample to E passes half height, and
                // puts the middle point there. On a range of 0 to 1, tp = 0.5 and E = 0.25 give
                // 2^(-1 / 2), about 0.707, and 0.707 squared is 0.5. When tp equals E the result
                // is 0.5, a straight line.
                const double mx = double(o) + double(m - o) * std::pow(2.0, std::log2(tp) / -std::log2(double(E)));
                g.points.push_back(CurvePoint{float(mx), (t + l) / 2});
            }
            g.points.push_back(last);
            r = g;
        }
    } else if (active == m_addPoint) {
        // Remembered as the reference from which OnSelectColor measures the vertical drag.
        m_pressY = point.y();
        float input = 0;
        // The composite has no sample of its own, so its input is the root mean square of three
        // channels: 0.1, 0.5 and 0.7 give sqrt(0.75 / 3) = 0.5.
        if (m_channel == 0 && model == 2)
            input = std::sqrt((v[2] * v[2] + v[3] * v[3] + v[4] * v[4]) / 3.0f);
        else if (m_channel == 0 && model == 3)
            input = std::sqrt((v[5] * v[5] + v[6] * v[6] + v[7] * v[7]) / 3.0f);
        else if (m_channel >= 1 && m_channel <= 12)
            input = v[size_t(m_channel)];
        m_addInput = input;
        // Taking the output from the present curve puts the new point on it, so the click alone
        // does not bend the curve; a later drag does.
        m_addOutput = m_curves->ValueAt(input);
        // The widget adds the point on the curve and reports it.
        m_curves->SetPointAt(m_addInput, m_addOutput);
    }
    SetCustomPreset();
    SetCurves();
    emit DefferedUpdate();
}

void Adj_CurvesUI::OnSelectColor(const DataStorage::ColorExchange&, const QPoint& point)
{
    if (!Editing() || m_tools.Active() != m_addPoint)
        return;
    DataView::ImageWindow* window = m_tools.Window();
    GPU::FastViewport* viewport = window ? window->GetViewport() : nullptr;
    if (!viewport)
        return;
    // At least 1, because the height is a divisor below.
    const int H = std::max(1, viewport->GetViewportRect().Height());
    const int dy = std::clamp(point.y() - m_pressY, -H, H);
    // The offset is measured from the stored press values, so repeated moves do not add up. Screen
    // y grows downwards, hence the minus sign: dragging up 200 pixels in a view 800 high raises
    // the output by 0.25.
    m_curves->SetPointAt(m_addInput, m_addOutput - float(dy) / float(H));
    SetCustomPreset();
    SetCurves();
    emit DefferedUpdate();
}

void Adj_CurvesUI::OnReleaseColor() { m_tools.ActivateParent(); }

void Adj_CurvesUI::ApplyCorrection(const ACCOptions& options)
{
    LevelsChannels levels;
    // An empty composite (no histograms) changes nothing.
    if (!m_tools.AutoLevels(options, WorkingChannels(), levels))
        return;
    // Earlier edits are dropped for good, so a channel that the correction does not return goes
    // back to the default curve.
    m_working.clear();
    // The dark and light levels become the two end points, source as x and target as y. A source
    // range of 0.1 to 0.9 with targets 0 and 1 gives a line from (0.1, 0) to (0.9, 1).
    for (const auto& e : levels)
        m_working[e.first] = TwoPoints(e.second.SrcDark, e.second.DstDark, e.second.SrcLight, e.second.DstLight);
    SetCurves();
    SetCustomPreset();
    emit DefferedUpdate();
}

// ---- the cycle's Curves parts ---------------------------------------------------------

void Adj_CurvesUI::BeforeAccept()
{
    // With no channel selected, OnCurveBoxChanged ignores reports that arrive from here on, so
    // this comes before the tool is restored.
    m_channel = -1;
    m_tools.RestoreTool();
}

void Adj_CurvesUI::Preset_Validate(bool silence, const Presets::Preset* preset, bool& valid)
{
    // The incoming value of valid is overwritten, so the outcome depends just on whether the
    // preset fits the working colour model.
    valid = PresetFitsWorkingModel<sPreset>(preset, silence);
}

} // namespace Zorpa::Document
