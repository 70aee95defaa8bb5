/*
 * Edits one channel's levels at a time in the working map that the base panel loads, previews and
 * stores. Levels are kept as fractions of 0 to 1, while the spin boxes show them as 0 to 255. A
 * typed value moves a slider handle, and the slider's signal leads to the one slot that writes the
 * entry and then refreshes the boxes. Eyedroppers and the automatic correction write the map
 * directly and have the controls redrawn from it. Code that only displays values blocks the
 * signals of the control it sets, since otherwise showing a value would count as an edit.
 */
#include "adjustpanels/LevelsUI.h"

#include "adjustpanels/PanelForms.h"
#include "core/SettingsMap.h"
#include "gui/RangeGradientSlider.h"
#include "gui/ZorpaSpinBox.h"

#include <QComboBox>
#include <QEvent>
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

// Context under which the form's texts are looked up, so the builder, the channel row and the
// labels must all pass this same name.
constexpr const char* kForm = "Adj_LevelsUIClass";
// Least distance the black and white eyedroppers leave between the two input points in RGB and
// CMYK, 16 of 255 steps.
constexpr float kPointGap = 16.0f / 255.0f;

// Relies on the map's key order: with a neutral entry 0 and a changed entry 3 the result is 3, and
// with neutral entries 2 and 4 only it is 2.
template <class Map>
int FirstModified(const Map& map)
{
    for (const auto& e : map)
        if (!e.second.IsIdentity())
            return e.first;
    // 31 lies outside the channel ids 1 to 12 and the composite 0, so callers can take it as "no
    // entry at all"; ChannelToShow then keeps the current channel.
    return map.empty() ? 31 : map.begin()->first;
}

// Shows a value without running OnParameterChanged, which would move the slider again and mark the
// preset as custom.
void SetSpin(ZorpaSpinBox* box, int v)
{
    const QSignalBlocker block(box);
    box->setValue(v);
}

} // namespace

int FirstModifiedChannel(const LevelsChannels& map) { return FirstModified(map); }
int FirstModifiedChannel(const CurvesChannels& map) { return FirstModified(map); }

// ---- the panel ---------------------------------------------------------------------

Adj_LevelsUI::Adj_LevelsUI(AdjustLayer* owner) : TonePanel(owner, AdjustmentKind::Levels, "Filters/Parameters/Levels")
{}

Adj_LevelsUI::~Adj_LevelsUI() = default;

// Builds the widgets, then sets texts, channel list, ranges and handles, and connects signals
// last. Values are not filled in here; ShowWorking does that from the working map.
void Adj_LevelsUI::SetUpForm()
{
    const PanelHead head = BuildPanelHead(this, kForm, QSize(276, 349), "verticalLayout_5", "verticalLayout_6", 2,
                                          QMargins(7, 0, 7, 1), "verticalLayout", 6, QMargins(7, 2, 7, -1));
    QVBoxLayout* body = head.body;
    m_inputLabel = new QLabel(this);
    m_inputLabel->setObjectName(QStringLiteral("label_2"));
    m_inputLabel->setAlignment(Qt::AlignHCenter);
    body->addWidget(m_inputLabel);
    auto* channelRow = new QHBoxLayout;
    channelRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    // Creates the channel label and the combo box, which the next lines place and which
    // RetranslateTexts uses as its sign that the form exists.
    m_controls.MakeChannelRow(this);
    channelRow->addWidget(m_controls.channelLabel);
    channelRow->addWidget(m_controls.channels);
    channelRow->addStretch(1);
    body->addLayout(channelRow);
    m_histogram = new QLabel(this);
    m_histogram->setObjectName(QStringLiteral("lblHistView"));
    m_histogram->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_histogram->setFrameShape(QFrame::Panel);
    m_histogram->setMinimumSize(258, 130);
    body->addWidget(m_histogram);
    m_in = new GUI::RangeGradientSlider(this);
    m_in->setObjectName(QStringLiteral("sliderIn"));
    m_in->setMinimumHeight(10);
    body->addWidget(m_in);
    auto spin = [this](const char* name) {
        auto* box = new ZorpaSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return box;
    };
    auto* inRow = new QHBoxLayout;
    inRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_srcDark = spin("srcDark");
    m_gamma = new ZorpaSpinBoxDbl(this);
    m_gamma->setObjectName(QStringLiteral("srcGamma"));
    m_gamma->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_gamma->setMaximum(9.99);
    m_gamma->setSingleStep(0.01);
    m_srcLight = spin("srcLight");
    inRow->addWidget(m_srcDark);
    inRow->addStretch(1);
    inRow->addWidget(m_gamma);
    inRow->addStretch(1);
    inRow->addWidget(m_srcLight);
    body->addLayout(inRow);
    m_outputLabel = new QLabel(this);
    m_outputLabel->setObjectName(QStringLiteral("label_4"));
    m_outputLabel->setAlignment(Qt::AlignHCenter);
    body->addWidget(m_outputLabel);
    m_out = new GUI::RangeGradientSlider(this);
    m_out->setObjectName(QStringLiteral("sliderOut"));
    m_out->setMinimumHeight(10);
    body->addWidget(m_out);
    auto* outRow = new QHBoxLayout;
    outRow->setObjectName(QStringLiteral("horizontalLayout_5"));
    outRow->setSpacing(5);
    outRow->setContentsMargins(0, 0, 0, 0);
    m_dstDark = spin("dstDark");
    m_dstLight = spin("dstLight");
    outRow->addWidget(m_dstDark);
    outRow->addStretch(1);
    outRow->addWidget(m_dstLight);
    body->addLayout(outRow);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(2);
    buttons->setContentsMargins(-1, 0, -1, -1);
    auto tool = [this](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        return b;
    };
    // The buttons go into the shared control set because ConnectControls of the base class
    // connects them from there; all five must exist before it runs.
    ToneControls& c = m_controls;
    c.white = tool("btnWhitePoint");
    c.grey = tool("btnGrayPoint");
    c.black = tool("btnBlackPoint");
    c.autoButton = new QPushButton(this);
    c.autoButton->setObjectName(QStringLiteral("btnAuto"));
    c.autoOptions = new QPushButton(this);
    c.autoOptions->setObjectName(QStringLiteral("btnAutoOptions"));
    for (QPushButton* b : {c.autoButton, c.autoOptions}) {
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A click on these buttons leaves the keyboard focus where it was, for example in a spin
        // box.
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (QWidget* w : {static_cast<QWidget*>(c.white), static_cast<QWidget*>(c.grey), static_cast<QWidget*>(c.black),
                       static_cast<QWidget*>(c.autoButton), static_cast<QWidget*>(c.autoOptions)})
        buttons->addWidget(w);
    body->addLayout(buttons);
    RetranslateTexts();
    FramePanel(head.presets, &Adj_LevelsUI::Preset_Validate);

    // The channel list of the document's colour model.
    const uint32_t mask = WorkingChannels();
    const int model = ColourModelNumber(mask);
    // Takes back the channel the list really selected, which need not be the one asked for. The
    // list is filled before its signal is connected, so this does not run OnChannelsChanged.
    m_channel = c.FillChannels(mask, m_channel, [](int) {});
    // An explicit minimum overrides the size hint of a label, which follows its pixmap. With a
    // width of 3 the layout can make the panel narrower than the histogram picture now shown.
    m_histogram->setMinimumSize(3, 130);
    m_histogram->installEventFilter(this);
    // The maximum is also the divisor and factor between box values and fractions, so it has to be
    // set before any value is shown or read.
    for (ZorpaSpinBox* box : {m_srcDark, m_srcLight, m_dstDark, m_dstLight}) {
        box->setMinimum(0);
        box->setMaximum(255);
    }
    // These limits replace the maximum given when the box was made. The grey eyedropper clamps its
    // gamma to the same 0.1 to 9.9.
    m_gamma->setMinimum(0.1);
    m_gamma->setMaximum(9.9);
    // Fixes the number and meaning of the handles: 0 is black, 1 the midtone, 2 white. The slots
    // and ShowWorking address them by these indices.
    m_in->setStops({0.0f, 0.0f, 0.0f});
    m_in->setStopColors(0, Qt::black, Qt::white);
    m_in->setStopColors(1, Qt::gray, Qt::black);
    m_in->setStopColors(2, Qt::white, Qt::black);
    m_out->setStops({0.0f, 0.0f});
    m_out->setStopColors(0, Qt::black, Qt::white);
    m_out->setStopColors(1, Qt::white, Qt::black);
    // The output handles may pass each other at any time, while the input slider gets the free
    // order only during moves made by code.
    m_out->setFreeOrder(true);
    c.SetEyedropperIcons();

    // Connected only now, because setting ranges above can change a box's value and would
    // otherwise be handled as user input.
    connect(c.channels, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Adj_LevelsUI::OnChannelsChanged);
    for (ZorpaSpinBox* box : {m_srcDark, m_srcLight, m_dstDark, m_dstLight})
        connect(box, &ZorpaSpinBox::valueChanged, this, &Adj_LevelsUI::OnParameterChanged);
    connect(m_gamma, &ZorpaSpinBoxDbl::valueChanged, this, &Adj_LevelsUI::OnParameterChanged);
    connect(m_in, &GUI::RangeGradientSlider::valueChanged, this, &Adj_LevelsUI::OnSliderChanged);
    connect(m_out, &GUI::RangeGradientSlider::valueChanged, this, &Adj_LevelsUI::OnSliderChanged);
    ConnectControls();
    // ConnectControls leaves the grey button unconnected in these models; disabling it shows the
    // user that it has no effect there.
    if (model != 2 && model != 3)
        c.grey->setEnabled(false);
    connect(&m_tools.Tool(), &DataView::EyeDropperTool::mousePress, this, &Adj_LevelsUI::OnGetColor);
}

void Adj_LevelsUI::RetranslateTexts()
{
    // A language change may arrive before SetUpForm has made the widgets; the combo box stands for
    // all of them.
    if (!m_controls.channels)
        return;
    m_controls.Retranslate(kForm);
    m_inputLabel->setText(FormText(kForm, "Input levels"));
    m_outputLabel->setText(FormText(kForm, "Output levels"));
}

void Adj_LevelsUI::RefreshSpinBoxes()
{
    // A copy that is neutral when the channel has no entry, so merely showing a channel adds
    // nothing to the map.
    const LevelsParams r = Shown();
    // Scales by the box's own maximum: a fraction of 0.5 gives 127.5, which is shown as 128.
    SetSpin(m_srcDark, RoundHalfAwayToInt(double(m_srcDark->maximum()) * r.SrcDark));
    SetSpin(m_srcLight, RoundHalfAwayToInt(double(m_srcLight->maximum()) * r.SrcLight));
    SetSpin(m_dstDark, RoundHalfAwayToInt(double(m_dstDark->maximum()) * r.DstDark));
    SetSpin(m_dstLight, RoundHalfAwayToInt(double(m_dstLight->maximum()) * r.DstLight));
    const QSignalBlocker block(m_gamma);
    m_gamma->setValue(double(r.Gamma));
}

void Adj_LevelsUI::ShowWorking()
{
    RefreshSpinBoxes();
    SelectComboData(m_controls.channels, m_channel);
    const LevelsParams r = Shown();
    {
        const QSignalBlocker block(m_in);
        // The three handles move one after another, so a new position may for a moment lie beyond
        // a neighbour's old one. The normal order comes back once all are placed.
        m_in->setFreeOrder(true);
        m_in->moveStop(0, r.SrcDark, false);
        // The midtone handle is derived from the gamma: between 0 and 1, gamma 1 puts it at 0.5
        // and gamma 2 at 0.25. OnSliderChanged holds the inverse, so both formulas must change
        // together.
        m_in->moveStop(1, r.SrcDark + (r.SrcLight - r.SrcDark) * std::pow(0.5f, r.Gamma), false);
        m_in->moveStop(2, r.SrcLight, false);
        m_in->setFreeOrder(false);
    }
    const QSignalBlocker block(m_out);
    m_out->moveStop(0, r.DstDark, false);
    m_out->moveStop(1, r.DstLight, false);
}

void Adj_LevelsUI::ShowHistogram()
{
    const bool cmyk = ColourModelNumber(WorkingChannels()) == 3;
    m_histogram->setPixmap(QPixmap::fromImage(m_tools.ChannelImage(m_channel, *m_histogram, Qt::black, cmyk)));
}

bool Adj_LevelsUI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_histogram && event->type() == QEvent::Resize) {
        // The stored channel pictures were made for the old label size; without dropping them the
        // redraw could show one of them again.
        m_tools.Images().clear();
        ShowHistogram();
    }
    // The event is not consumed, so the label still handles its own resize.
    return false;
}

void Adj_LevelsUI::OnChannelsChanged(int index)
{
    // A combo box reports -1 when it has no current item, and there is no channel id to read then.
    if (index < 0)
        return;
    m_channel = m_controls.channels->itemData(index).toInt();
    ShowHistogram();
    ShowWorking();
}

// Serves both sliders and is where a handle's position becomes a setting, whether the user dragged
// it or OnParameterChanged moved it.
void Adj_LevelsUI::OnSliderChanged(int index, float position)
{
    // The two sliders share index numbers, so the sender decides which pair of values is meant; a
    // call that did not come from a slider does nothing.
    auto* slider = qobject_cast<GUI::RangeGradientSlider*>(sender());
    if (!slider)
        return;
    // The handles moved below would otherwise emit valueChanged and enter this slot again.
    const QSignalBlocker block(slider);
    // Creates a neutral entry if the channel had none. Such entries do no harm, since presets and
    // the accepted command drop those that stay neutral.
    LevelsParams& r = Entry(m_channel);
    auto midtone = [&] { return r.SrcDark + (r.SrcLight - r.SrcDark) * std::pow(0.5f, r.Gamma); };
    if (slider == m_in) {
        // The free order lets a typed value pass the midtone handle, which
        // follows from the gamma anyway.
        m_in->setFreeOrder(true);
        if (index == 0) {
            if (r.SrcLight - position < 0.01f) {
                position -= 0.01f;
                m_in->moveStop(0, position, false);
            }
            r.SrcDark = position;
            // The gamma stays as it is when an end point moves, so the midtone handle has to
            // follow to keep its relative place between the two.
            m_in->moveStop(1, midtone(), false);
        } else if (index == 2) {
            if (position - r.SrcDark < 0.01f) {
                position += 0.01f;
                m_in->moveStop(2, position, false);
            }
            r.SrcLight = position;
            m_in->moveStop(1, midtone(), false);
        } else if (index == 1) {
            // The midtone on the black point: the logarithm of zero, limited.
            const float t = (position - r.SrcDark) / (r.SrcLight - r.SrcDark);
            // Inverse of the midtone formula: a handle a quarter of the way from black to white
            // has t = 0.25 and gives gamma 2.
            const float g = -std::log2(t);
            // A handle left of the black point gives a negative t and so NaN, which clamp would
            // pass on; it is treated like the black point itself and gets 10. A handle on the
            // white point gives 0, raised to 0.1.
            r.Gamma = std::isnan(g) ? 10.0f : std::clamp(g, 0.1f, 10.0f);
        }
        m_in->setFreeOrder(false);
    } else {
        if (index == 0) {
            if (r.DstLight - position < 0.01f) {
                position -= 0.01f;
                slider->moveStop(0, position, false);
            }
            r.DstDark = position;
        } else if (index == 1) {
            if (position - r.DstDark < 0.01f) {
                position += 0.01f;
                slider->moveStop(1, position, false);
            }
            r.DstLight = position;
        }
    }
    SetCustomPreset();
    RefreshSpinBoxes();
    emit DefferedUpdate();
}

// Writes no entry itself: it only moves the matching handle, with the slider's signals left on,
// and OnSliderChanged stores the value and requests the update.
void Adj_LevelsUI::OnParameterChanged()
{
    QObject* s = sender();
    auto fraction = [](ZorpaSpinBox* box) { return float(box->value()) / float(box->maximum()); };
    if (s == m_srcDark || s == m_srcLight) {
        m_in->setFreeOrder(true);
        m_in->moveStop(s == m_srcDark ? 0 : 2, fraction(static_cast<ZorpaSpinBox*>(s)), false);
        m_in->setFreeOrder(false);
    } else if (s == m_dstDark) {
        m_out->moveStop(0, fraction(m_dstDark), false);
    } else if (s == m_dstLight) {
        m_out->moveStop(1, fraction(m_dstLight), false);
    } else if (s == m_gamma) {
        // The gamma box has no handle position of its own, so it is computed between the present
        // end handles: with ends 0.2 and 0.6, gamma 1 gives 0.4. OnSliderChanged turns that back
        // into the gamma.
        const float a = m_in->stopPosition(0), b = m_in->stopPosition(2);
        m_in->moveStop(1, a + (b - a) * std::pow(0.5f, float(m_gamma->value())), false);
    }
    SetCustomPreset();
}

// ---- eyedroppers and the correction ---------------------------------------------------

void Adj_LevelsUI::EndSample()
{
    SetCustomPreset();
    ShowWorking();
    emit DefferedUpdate();
}

// Takes a picked colour as the new black, white or grey point, depending on the eyedropper in use.
// The sample is indexed by channel id, like the map; if no sample can be made, nothing changes.
void Adj_LevelsUI::OnGetColor(const DataStorage::ColorExchange& colour)
{
    m_tools.ActivateParent();
    const uint32_t mask = WorkingChannels();
    SampleValues v;
    if (!m_tools.Sample(colour, mask, v))
        return;
    const int model = ColourModelNumber(mask);
    QToolButton* active = m_tools.Active();
    const ToneControls& c = m_controls;
    // The cap of 239/255 leaves room for the gap below 1. With x at 100/255 and white at 110/255,
    // white is pushed up to 116/255.
    auto blackPoint = [](LevelsParams& r, float x) {
        r.SrcDark = std::min(x, 239.0f / 255.0f);
        r.SrcLight = r.SrcLight > 1.0f ? 1.0f : std::max(r.SrcLight, r.SrcDark + kPointGap);
    };
    // Mirror of the black rule: white stays at 16/255 or more and black gives way. With x at
    // 50/255 and black at 40/255, black drops to 34/255.
    auto whitePoint = [](LevelsParams& r, float x) {
        r.SrcLight = std::max(x, kPointGap);
        r.SrcDark = r.SrcDark > r.SrcLight - kPointGap ? r.SrcLight - kPointGap : std::max(r.SrcDark, 0.0f);
    };
    if (active == c.grey && (model == 2 || model == 3)) {
        // One common target for every channel: each gets its own gamma that brings its sampled
        // value there, which is what removes a colour cast.
        const float E = ToneTools::GreyTarget(v, mask);
        for (int id = 1; id <= 12; ++id) {
            if (!(mask & (1u << id)))
                continue;
            LevelsParams& r = Entry(id);
            // Here l is the sample's place within the input range and m the target's place within
            // the output range, so the gamma accounts for end points already set.
            const float l = (v[size_t(id)] - r.SrcDark) / (r.SrcLight - r.SrcDark);
            const float m = (E - r.DstDark) / (r.DstLight - r.DstDark);
            // No usable logarithm ratio exists for values at or below zero, or for m at 1, where
            // the divisor would be zero; equal values need no change. Otherwise l = 0.25 and m =
            // 0.5 give gamma 2.
            if (std::fabs(l - m) <= 1e-6f || l <= 0 || m <= 0 || std::fabs(m - 1) <= 1e-6f)
                r.Gamma = 1.0f;
            else
                r.Gamma = std::clamp(std::log(l) / std::log(m), 0.1f, 9.9f);
        }
    } else if (active == c.black || active == c.white) {
        const bool black = active == c.black;
        auto rule = [&](LevelsParams& r, float x) { black ? blackPoint(r, x) : whitePoint(r, x); };
        if (model == 2) {
            // The points are set per colour channel, so a composite setting left in place would
            // act on top of them and shift the result.
            Entry(0) = LevelsParams();
            for (int id = 2; id <= 4; ++id)
                rule(Entry(id), v[size_t(id)]);
        } else if (model == 3) {
            // Black is sampled only while its own channel is shown; from any other channel the
            // three colour inks are set together and black keeps its entry.
            if (m_channel == 8)
                rule(Entry(8), v[8]);
            else
                for (int id = 5; id <= 7; ++id)
                    rule(Entry(id), v[size_t(id)]);
        } else if (m_channel >= 1 && m_channel <= 12) {
            const float x = v[size_t(model == 4 ? 9 : m_channel)];
            LevelsParams& r = Entry(m_channel);
            (black ? r.SrcDark : r.SrcLight) = x;
        }
    }
    EndSample();
}

void Adj_LevelsUI::ApplyCorrection(const ACCOptions& options)
{
    // An empty composite (no histograms) changes nothing.
    if (!m_tools.AutoLevels(options, WorkingChannels(), m_working))
        return;
    if (m_channel != 0)
        ShowWorking();
    SetCustomPreset();
    emit DefferedUpdate();
}

// ---- the cycle's Levels parts ---------------------------------------------------------

void Adj_LevelsUI::BeforeAccept() { m_tools.RestoreTool(); }

// The answer goes back through valid. sPreset carries the colour model a preset was made in, which
// is what gets compared with the working one.
void Adj_LevelsUI::Preset_Validate(bool silence, const Presets::Preset* preset, bool& valid)
{
    valid = PresetFitsWorkingModel<sPreset>(preset, silence);
}

} // namespace Zorpa::Document
