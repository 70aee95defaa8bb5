// What the Levels and Curves panels share beyond the edit cycle: the
// channel histograms of the composite image measured at start, the
// eyedropper buttons that lend the image window the panel's eyedropper
// tool, the conversion of a sampled colour to the document's channels, and
// the automatic correction's options with their dialog.
//
// The histograms and the tool's image are those of the composite when the
// panel started: the eyedroppers and the correction never see the preview.
#pragma once

#include "adjustpanels/FixedBoxFrame.h"
#include "dataview/tools/EyeDropperTool.h"
#include "document/adjustments/ACCOptions.h"
#include "document/analysis/HistogramData.h"

#include <QImage>
#include <QPointer>
#include <QToolButton>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace Zorpa::DataView {
class AbstractTool;
class ImageWindow;
} // namespace Zorpa::DataView

namespace Zorpa::Document {

class AdjustmentPanel;
class WorkSpace;

// The histogram of one channel as an image of size (negative sides: the
// number of counts wide, half of it plus one high): white, and from the
// bottom of each column a line in colour up to the column's count scaled to
// the display maximum (min(largest count, 4 x mean of the non-empty ones)).
// An empty histogram or size gives the image as made (null for no size).
QImage DrawChannelHistogram(const DataStorage::HistogramData::Histogram& h, QSize size, const QColor& colour);

// Per channel id (0 the composite of RGB and CMYK, 1..12): the value of a
// sample on the scale 0..1.
using SampleValues = std::array<float, 32>;

class ToneTools
{
public:
    // settingsGroup: where the remembered correction options are
    // ("Filters/Parameters/Levels").
    ToneTools(AdjustmentPanel* panel, const char* settingsGroup);
    ~ToneTools();

    DataView::EyeDropperTool& Tool() { return m_tool; }
    cFixedBoxFrame& FixedFrame() { return m_frame; }

    // The last step of start: the composite becomes the tool's image and the
    // histograms of the channel mask's channels are measured, the composite
    // of RGB and CMYK stored under id 0. Empty composite: no image, no
    // histograms.
    void BuildHistograms(WorkSpace* ws, uint32_t mask);
    const std::vector<DataStorage::HistogramData::Histogram>& Histograms() const { return m_histograms; }
    const DataStorage::HistogramData::Histogram* Find(int id) const;
    // Drawn histograms by channel id; emptied when the display's size changes.
    std::map<int, QImage>& Images() { return m_images; }
    // The drawn histogram of channel id for the inside of display's frame,
    // in colour, mirrored left to right when asked; drawn at the first
    // request after Images() was emptied. Null without a histogram.
    const QImage& ChannelImage(int id, const QFrame& display, const QColor& colour, bool mirrored);

    // The click of an eyedropper button (both panels).
    void OnButton(QObject* sender);
    QToolButton* Active() const { return m_active; }
    DataView::AbstractTool* SavedTool() const { return m_saved; }
    // Unchecks the active button and gives the window its saved tool back.
    void EndEyedropper();
    // At accept: the saved tool goes back to the window.
    void RestoreTool();
    // A sample converted to the document's channels (Lab: 0xE00); false
    // without an open transaction.
    bool Sample(const DataStorage::ColorExchange& colour, uint32_t mask, SampleValues& v) const;
    // Posts the parent's Activate() (the click in the image took the focus).
    void ActivateParent() const;
    DataView::ImageWindow* Window() const;

    // The correction options; read from the settings at the first use.
    ACCOptions& Options() { return m_options; }
    // The automatic correction of the histograms measured at start, for the
    // panel's working channels (in CMYK the black ink keeps its levels):
    // ComputeAutoLevels over them, false (levels untouched) without any.
    bool AutoLevels(const ACCOptions& options, uint32_t workingChannels, LevelsChannels& levels) const;
    void ResetOptions() { m_options.algorithm = 0; }
    void LoadOptionsIfNeeded();
    void SaveOptions(const ACCOptions& options);
    // The correction's options dialog over parent, opened with the options:
    // each change of it calls changed with the dialog's options. Accepted,
    // its options are saved when it asks for it; false when cancelled.
    bool RunOptionsDialog(QWidget* parent, const std::function<void(const ACCOptions&)>& changed);

    // The grey target of the grey eyedroppers: the root mean square of the
    // channels of mask (without the composite bit).
    static float GreyTarget(const SampleValues& v, uint32_t mask);

private:
    AdjustmentPanel* m_panel;
    QString m_settingsGroup;
    DataView::EyeDropperTool m_tool;
    cFixedBoxFrame m_frame;
    ACCOptions m_options;
    QPointer<QToolButton> m_active;
    DataView::AbstractTool* m_saved = nullptr;
    std::vector<DataStorage::HistogramData::Histogram> m_histograms;
    std::map<int, QImage> m_images;
    DataStorage::PixelPlane::ProfilePtr m_profile;
};

// The controls the Levels and Curves forms share: the channel list
// ("label_3", "cbChannel"), the eyedroppers ("btnWhitePoint",
// "btnGrayPoint", "btnBlackPoint") and the correction's buttons ("btnAuto",
// "btnAutoOptions"). Each form makes and lays them out in its own order.
struct ToneControls
{
    QLabel* channelLabel = nullptr;
    QComboBox* channels = nullptr;
    QToolButton* white = nullptr;
    QToolButton* grey = nullptr;
    QToolButton* black = nullptr;
    QPushButton* autoButton = nullptr;
    QPushButton* autoOptions = nullptr;

    // The channel row's label and list (no icons) on parent.
    void MakeChannelRow(QWidget* parent);
    // Their texts in the form's translation context.
    void Retranslate(const char* form) const;
    // The eyedroppers' icons.
    void SetEyedropperIcons() const;
    // The channel list of mask with its signals blocked: the composite
    // ("RGB" or "CMYK", id 0) first when mask is one of those, then each
    // channel of mask; added(id) for each entry. Answers the channel to show:
    // the composite in RGB and CMYK, else the lowest channel of mask
    // (current in RGB and CMYK without a composite).
    int FillChannels(uint32_t mask, int current, const std::function<void(int)>& added) const;
};

} // namespace Zorpa::Document
