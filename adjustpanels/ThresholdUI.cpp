/*
 * Edits one whole-number level and shows it under a histogram picture. The two paths are separate:
 * OnThresholdChanged carries the level from the row into m_working and asks for an update, while
 * UpdateHistogram measures an image, keeps the results in m_histograms and m_shown, and repaints
 * the label. FinishStart starts the measuring, so moving the level never measures again.
 */
#include "adjustpanels/ThresholdUI.h"

#include "adjustpanels/PanelForms.h"
#include "datastorage/PixelPlane.h"
#include "document/WorkSpace.h"
#include "gui/HistogramPicture.h"
#include "gui/Param.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {
constexpr const char* kForm = "Adj_ThresholdUIClass";

// The argument channel is a channel id, not a position in stats. The picture has a fixed size and
// the label scales it to its own.
QImage HistogramPicture(const std::vector<DataStorage::HistogramData::StatPtr>& stats, int channel)
{
    QImage picture(256, 128, QImage::Format_ARGB32);
    GUI::PaintHistogram(picture, stats, channel, false, Qt::white, Qt::black);
    return picture;
}
} // namespace

Adj_ThresholdUI::Adj_ThresholdUI(AdjustLayer* owner) : RecordPanel(owner, AdjustmentKind::Threshold) {}

Adj_ThresholdUI::~Adj_ThresholdUI() = default;

void Adj_ThresholdUI::SetUpForm()
{
    const PanelHead h = BuildPanelHead(this, kForm, QSize(272, 178), "verticalLayout", "verticalLayout_2", 2,
                                       QMargins(7, -1, 7, -1), "verticalLayout_3", 2, QMargins(7, 5, 7, -1));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("vImage"));
    // This leaves 256 x 128 for the picture inside a frame one pixel wide on each side.
    m_image->setMinimumSize(258, 130);
    m_image->setFrameShape(QFrame::Panel);
    m_image->setScaledContents(true);
    h.body->addWidget(m_image);
    auto* rows = new QVBoxLayout;
    rows->setObjectName(QStringLiteral("verticalLayout_4"));
    rows->setSpacing(2);
    rows->setContentsMargins(-1, 5, -1, -1);
    m_threshold = new GUI::Param(this);
    m_threshold->setObjectName(QStringLiteral("vThreshold"));
    m_threshold->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rows->addWidget(m_threshold);
    h.body->addLayout(rows);
    RetranslateTexts();
    FramePanel(h.presets);
    m_threshold->setRange(0, 100);
    // A picture without data fills the label until UpdateHistogram replaces it; it also stays when
    // there is no workspace to measure.
    if (m_image->pixmap(Qt::ReturnByValue).isNull())
        m_image->setPixmap(QPixmap::fromImage(HistogramPicture({}, 0)));
    connect(m_threshold, &GUI::Param::valueChanged, this, &Adj_ThresholdUI::OnThresholdChanged);
}

// Signals need no block here: if setValue reports the change, OnThresholdChanged finds the value
// equal to m_working and returns.
void Adj_ThresholdUI::ShowWorking() { m_threshold->setValue(m_working); }

void Adj_ThresholdUI::FinishStart()
{
    if (Workspace())
        UpdateHistogram(Workspace()->CompositeImage(2));
}

void Adj_ThresholdUI::RetranslateTexts()
{
    if (m_threshold)
        m_threshold->setLabel(FormText(kForm, "Threshold"));
}

void Adj_ThresholdUI::OnThresholdChanged(int b)
{
    // Stops the echo of ShowWorking, which would otherwise mark a preset that was just loaded as
    // custom.
    if (b == m_working)
        return;
    m_working = b;
    SetCustomPreset();
    emit DefferedUpdate();
}

void Adj_ThresholdUI::UpdateHistogram(const DataStorage::PixelPlane& image)
{
    if (image.Width() == 0 && image.Height() == 0) {
        m_histograms.clear();
        m_shown = 0;
        if (m_image)
            m_image->setPixmap(QPixmap());
        return;
    }
    const uint32_t all = image.GetChannelMask(DataStorage::kAllChannelsMask);
    // The choice below rests on the colour channels alone, so an extra channel in the image does
    // not change which case applies.
    const uint32_t colour = all & DataStorage::kColorChannelsMask;
    uint32_t measured = colour;
    int shown = -1; // the first measured channel
    // Bit n of the mask stands for channel id n. Thus 0x2 is channel 1, 0x1C is channels 2 to 4
    // and 0x1E0 is channels 5 to 8; these last two also get the combined histogram and show it.
    // 0xE00 is channels 9 to 11, of which 9 is shown. Without colour channels the extra ones are
    // measured instead.
    switch (colour) {
    case 0x2u: shown = 1; break;
    case 0x1Cu:
    case 0x1E0u:
        measured = colour | (1u << DataStorage::HistogramData::LuminosityChannel);
        shown = DataStorage::HistogramData::LuminosityChannel;
        break;
    case 0xE00u: shown = 9; break;
    case 0u: measured = all & DataStorage::kExtraChannelsMask; break;
    default: break;
    }
    DataStorage::HistogramData data;
    data.SetChannels(measured);
    data.Build(const_cast<DataStorage::PixelPlane*>(&image), nullptr);
    std::vector<DataStorage::HistogramData::StatPtr> stats;
    m_histograms.clear();
    for (int i = 0; i < data.Count(); ++i) {
        // m_histograms keeps the results for Histograms(), while stats holds the same data in the
        // form PaintHistogram takes and lasts only for this call.
        m_histograms.push_back(data.GetHistogram(i));
        DataStorage::HistogramData::StatPtr s(new DataStorage::HistogramData::ChannelStat);
        s->histogram = data.GetHistogram(i);
        stats.push_back(s);
    }
    // No case named a channel, so the first one measured is shown, or id 0 when nothing was
    // measured.
    if (shown < 0)
        shown = m_histograms.empty() ? 0 : m_histograms.front().channelId;
    m_shown = shown;
    if (m_image)
        m_image->setPixmap(QPixmap::fromImage(HistogramPicture(stats, shown)));
}

} // namespace Zorpa::Document
