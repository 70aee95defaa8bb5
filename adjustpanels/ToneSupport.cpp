/*
 * Measures the composite image, lends the image window an eyedropper, and supplies the channel
 * values, pictures and automatic levels that tone panels need. BuildHistograms has to run first:
 * Find, ChannelImage and AutoLevels work from its histograms, and Sample converts with the profile
 * it keeps. OnButton stores the window's own tool in m_saved when the first eyedropper is pressed,
 * and that tool goes back when the eyedropper ends, at RestoreTool or in the destructor.
 * ToneControls works on widgets the form has created, and its channel list uses the same ids as
 * the histograms, with 0 for the composite.
 */
#include "adjustpanels/ToneSupport.h"

#include "adjustpanels/ACCOptionsDlg.h"
#include "adjustpanels/AdjustmentPanel.h"
#include "adjustpanels/PanelForms.h"
#include "adjustpanels/PanelSettings.h"
#include "cmm/ColorValue.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/PreviewRectTool.h"
#include "datastorage/PixelFormat.h"
#include "document/ChannelNames.h"
#include "document/WorkSpace.h"
#include "gui/styles/StyleInterface.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <cmath>
#include <cstring>

namespace Zorpa::Document {

using DataStorage::HistogramData;

QImage DrawChannelHistogram(const HistogramData::Histogram& h, QSize size, const QColor& colour)
{
    const int n = int(h.bins.size());
    // A negative side asks for the natural size: 256 counts give an image of 256 x 129.
    if (size.width() < 0 || size.height() < 0)
        size = QSize(n, n / 2 + 1);
    QImage image(size, QImage::Format_ARGB32);
    if (size.width() <= 0 || size.height() <= 0 || n == 0)
        return image;
    image.fill(Qt::white);
    HistogramData::Histogram columns;
    // After this there is one count per pixel column, so the loop can use the column number as the
    // index.
    h.Resample(columns, size.width());
    const int c = columns.DisplayMax();
    // c is the divisor below, so a histogram without counts must stop here and stays plain white.
    // The length test keeps the loop inside bins.
    if (c <= 0 || int(columns.bins.size()) < size.width())
        return image;
    QPainter p(&image);
    p.setPen(QPen(colour, 1));
    const int height = size.height();
    for (int i = 0; i < size.width(); ++i) {
        const int64_t count = std::min<int64_t>(columns.bins[size_t(i)], c);
        // Rounding up keeps small counts visible: with height 100 and c 1000, a count of 1 gives
        // (100 + 999) / 1000 = 1 pixel and a count of 250 gives 25. The cap at c holds the bar to
        // the image height, and 64 bits keep the product from overflowing.
        const int bar = int((int64_t(height) * count + c - 1) / c); // upwards
        // drawLine includes both end points, so a bar of 1 is a single pixel in the bottom row and
        // a full bar ends in row 0.
        if (bar > 0)
            p.drawLine(i, height - 1, i, height - bar);
    }
    return image;
}

ToneTools::ToneTools(AdjustmentPanel* panel, const char* settingsGroup)
    : m_panel(panel), m_settingsGroup(QString::fromLatin1(settingsGroup))
{
    // A value other than 0 means the options are ready, so LoadOptionsIfNeeded reads the settings
    // only after ResetOptions has set it to 0.
    m_options.algorithm = 1;
    m_options.shadowsClip = 0.1f;
    m_options.highlightsClip = 0.1f;
}

// Window() goes through m_panel, so the panel must still be able to answer for its workspace when
// this runs.
ToneTools::~ToneTools()
{
    if (m_saved && m_frame.IsShown())
        m_frame.Hide();
    // The window must not keep a tool that goes with the panel.
    if (DataView::ImageWindow* w = Window())
        if (w->GetTool() == &m_tool)
            w->SetTool(m_saved);
}

void ToneTools::BuildHistograms(WorkSpace* ws, uint32_t mask)
{
    if (!ws)
        return;
    const DataStorage::PixelPlane& composite = ws->CompositeImage(2);
    if (composite.Width() == 0 && composite.Height() == 0) {
        m_tool.SetSourcePlane(DataStorage::PixelPlane());
        m_histograms.clear();
        m_images.clear();
        return;
    }
    m_tool.SetSourcePlane(composite);
    // Kept for Sample, which converts colours with the profile of the composite.
    m_profile = composite.Profile();
    // A later call renews the tool's image and the profile but keeps the histograms already
    // measured.
    if (!m_histograms.empty())
        return;
    uint32_t channels = mask;
    if (mask == DataStorage::kColorsRGB || mask == DataStorage::kColorsCMYK)
        channels |= 1u << HistogramData::SumChannel;
    HistogramData data;
    data.SetChannels(channels);
    data.Build(const_cast<DataStorage::PixelPlane*>(&composite), nullptr);
    for (int i = 0; i < data.Count(); ++i) {
        HistogramData::Histogram h = data.GetHistogram(i);
        // The composite is filed under 0, the id FillChannels gives the "RGB" or "CMYK" entry, so
        // Find works with the id of the list entry.
        if (h.channelId == HistogramData::SumChannel)
            h.channelId = 0;
        m_histograms.push_back(h);
    }
    // The cached pictures were drawn from earlier histograms and must be drawn again.
    m_images.clear();
}

// The pointer leads into m_histograms and holds only until that list changes; null means the
// channel was not measured.
const HistogramData::Histogram* ToneTools::Find(int id) const
{
    for (const auto& h : m_histograms)
        if (h.channelId == id)
            return &h;
    return nullptr;
}

// Null when there is no workspace, no view, or a view window of another type, so callers have to
// test the result.
DataView::ImageWindow* ToneTools::Window() const
{
    WorkSpace* ws = m_panel->Workspace();
    if (!ws || !ws->View())
        return nullptr;
    return qobject_cast<DataView::ImageWindow*>(ws->View()->ViewWindow());
}

// A click has three outcomes: the active button again ends the eyedropper, another button takes
// over from the active one, and the first button borrows the window from its current tool. Without
// a window nothing changes.
void ToneTools::OnButton(QObject* sender)
{
    auto* button = qobject_cast<QToolButton*>(sender);
    DataView::ImageWindow* window = Window();
    if (!button || !window)
        return;
    QWidget* parent = m_panel->parentWidget();
    if (button == m_active) {
        button->setChecked(false);
        if (m_panel->Owner() && parent)
            parent->setProperty("IgnoreWidget", QVariant());
        if (m_frame.IsShown())
            m_frame.Hide();
        window->SetTool(m_saved);
        m_saved = nullptr;
        m_active = nullptr;
        return;
    }
    if (m_active) {
        // When one eyedropper follows another, m_saved is left alone, because the window's tool is
        // now m_tool itself. After white, grey and grey again, the window gets back the tool it
        // had before white.
        m_active->setChecked(false);
    } else {
        m_saved = window->GetTool();
        // Set while an eyedropper is active; an invalid QVariant removes the property again when
        // it ends.
        if (m_panel->Owner() && parent)
            parent->setProperty("IgnoreWidget", QVariant::fromValue<QObject*>(window));
    }
    m_active = button;
    button->setChecked(true);
    window->SetTool(&m_tool);
    m_tool.UpdateCursor(Zorpa::DataView::CursorState::Entered);
    // The effect area stays marked while the eyedropper is the tool.
    if (auto* preview = dynamic_cast<DataView::PreviewRectTool*>(m_saved))
        if (preview->IsEnabled() && !preview->GetRect().IsEmpty())
            m_frame.Show(window, preview->GetRect());
}

void ToneTools::EndEyedropper()
{
    // Clicking the active button is what switches it off, so the call takes the first branch of
    // OnButton.
    if (m_active)
        OnButton(m_active);
}

// Unlike EndEyedropper, this clears the button, the property and the saved tool even when there is
// no window any more.
void ToneTools::RestoreTool()
{
    DataView::ImageWindow* window = Window();
    // The window's tool is replaced only while it is still m_tool, so a tool chosen in the
    // meantime stays. Without a saved tool the window is left with none, since it must not keep
    // this one.
    if (m_saved && window && window->GetTool() == &m_tool)
        window->SetTool(m_saved);
    else if (window && window->GetTool() == &m_tool)
        window->SetTool(nullptr);
    if (m_frame.IsShown())
        m_frame.Hide();
    if (m_active)
        m_active->setChecked(false);
    if (QWidget* parent = m_panel->parentWidget())
        parent->setProperty("IgnoreWidget", QVariant());
    m_saved = nullptr;
    m_active = nullptr;
}

bool ToneTools::Sample(const DataStorage::ColorExchange& colour, uint32_t mask, SampleValues& v) const
{
    // Channels outside the mask read as 0, and so does the whole array when the answer is false.
    v.fill(0.0f);
    if (!m_panel->Editing())
        return false;
    // Drops the composite and extra bits, leaving only channels a colour can be converted to.
    uint32_t channels = mask & DataStorage::kColorChannelsMask;
    if (ColourModelNumber(channels) == 4)
        channels = DataStorage::kColorsLab;
    if (!channels)
        return false;
    float pixel[16] = {};
    colour.ToPixel(DataStorage::PixelFormat(channels, -3), m_profile, pixel, CMM::ColorValue::DefaultOptions());
    // The pixel holds its values close together in rising channel order, and the loop spreads them
    // out by id: for mask 0x1C, pixel[0], pixel[1] and pixel[2] go to v[2], v[3] and v[4].
    int k = 0;
    for (int id = 1; id <= 12; ++id)
        if (channels & (1u << id))
            v[size_t(id)] = pixel[k++];
    return true;
}

void ToneTools::ActivateParent() const
{
    QWidget* parent = m_panel->parentWidget();
    // The call is queued, so it runs after the present event has been handled. The slot is looked
    // up first because not every parent has to offer it.
    if (m_panel->Owner() && parent && parent->metaObject()->indexOfSlot("Activate()") >= 0)
        QMetaObject::invokeMethod(parent, "Activate", Qt::QueuedConnection);
}

void ToneTools::LoadOptionsIfNeeded()
{
    if (m_options.algorithm != 0)
        return;
    const SettingsGroupRW group(PanelSettingsStore(), m_settingsGroup);
    LoadACCOptions(group, m_options);
}

void ToneTools::SaveOptions(const ACCOptions& options)
{
    // The copy in memory changes along with the settings, so the next dialog opens with the saved
    // options.
    m_options = options;
    SettingsGroupRW group(PanelSettingsStore(), m_settingsGroup);
    SaveACCOptions(group, options);
}

const QImage& ToneTools::ChannelImage(int id, const QFrame& display, const QColor& colour, bool mirrored)
{
    // The cache key is the id alone. After a change of size, colour or mirroring the caller must
    // empty Images(), or the old drawing comes back. A null image does not count as cached and is
    // tried again at the next request.
    auto it = m_images.find(id);
    if (it == m_images.end() || it->second.isNull()) {
        QImage image;
        const int fw = display.frameWidth();
        // Only the area inside the frame is drawn: a display 258 wide with a frame of 1 gives 256
        // columns.
        const QSize size(display.width() - 2 * fw, display.height() - 2 * fw);
        const HistogramData::Histogram* h = Find(id);
        if (h && !h->bins.empty())
            image = DrawChannelHistogram(*h, size, colour);
        if (mirrored && !image.isNull())
            image = image.mirrored(true, false);
        it = m_images.insert_or_assign(id, image).first;
    }
    return it->second;
}

bool ToneTools::RunOptionsDialog(QWidget* parent, const std::function<void(const ACCOptions&)>& changed)
{
    ACCOptionsDlg dialog(m_options, parent, true);
    // The lambda holds references to dialog and changed, which is sound because the connection
    // ends with the dialog, before either goes out of scope. As parent is the context object of
    // the connection, it must not be null.
    QObject::connect(&dialog, &ACCOptionsDlg::parametersChanged, parent, [&] { changed(dialog.Options()); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Options accepted without this wish are not kept in m_options; the caller has them only
    // through changed.
    if (dialog.SaveAsDefaults())
        SaveOptions(dialog.Options());
    return true;
}

bool ToneTools::AutoLevels(const ACCOptions& options, uint32_t workingChannels, LevelsChannels& levels) const
{
    uint32_t mask = workingChannels;
    // Clears bit 8, so the CMYK mask 0x1E0 becomes 0xE0.
    if (mask == DataStorage::kColorsCMYK)
        mask &= ~(1u << 8); // the black ink keeps its levels
    std::map<int, std::vector<int32_t>> bins;
    // Leaves out the composite under id 0, so the correction works on single channels.
    for (const auto& h : m_histograms)
        if (h.channelId >= 1 && h.channelId <= 12)
            bins[h.channelId] = h.bins;
    return ComputeAutoLevels(options, mask, bins, levels);
}

float ToneTools::GreyTarget(const SampleValues& v, uint32_t mask)
{
    double sum = 0;
    int n = 0;
    for (int id = 1; id <= 12; ++id)
        if (mask & (1u << id)) {
            // Squaring gives bright channels more weight than a plain mean would: 0.2, 0.4 and 0.4
            // give the root of 0.36 / 3, about 0.35. A mask without channels answers 0.
            sum += double(v[size_t(id)]) * double(v[size_t(id)]);
            ++n;
        }
    return n ? float(std::sqrt(sum / n)) : 0.0f;
}

// ---- the shared controls ------------------------------------------------------------

void ToneControls::MakeChannelRow(QWidget* parent)
{
    channelLabel = new QLabel(parent);
    channelLabel->setObjectName(QStringLiteral("label_3"));
    channels = new QComboBox(parent);
    channels->setObjectName(QStringLiteral("cbChannel"));
    channels->setIconSize(QSize(0, 0));
}

// Every control must exist by now, as the pointers are used without a test.
void ToneControls::Retranslate(const char* form) const
{
    channelLabel->setText(FormText(form, "Channel"));
    autoButton->setText(FormText(form, "Auto"));
    autoOptions->setText(FormText(form, "Options..."));
    white->setToolTip(FormText(form, "Sample in image to set white point"));
    grey->setToolTip(FormText(form, "Sample in image to set gray point"));
    black->setToolTip(FormText(form, "Sample in image to set black point"));
}

void ToneControls::SetEyedropperIcons() const
{
    Style::SetStyledIcon(white, QStringLiteral("DocumentFilters/white-eyedropper"));
    Style::SetStyledIcon(grey, QStringLiteral("DocumentFilters/gray-eyedropper"));
    Style::SetStyledIcon(black, QStringLiteral("DocumentFilters/black-eyedropper"));
}

namespace {

// The channel list's words in the interface language: the composite channels
// and the colour channels' names as ChannelTypeName gives them (Lab's
// letters and the rest stay as they are).
const char* const kChannelWords[] = {
    QT_TRANSLATE_NOOP("ToneChannels", "RGB"),    QT_TRANSLATE_NOOP("ToneChannels", "CMYK"),
    QT_TRANSLATE_NOOP("ToneChannels", "Gray"),   QT_TRANSLATE_NOOP("ToneChannels", "Red"),
    QT_TRANSLATE_NOOP("ToneChannels", "Green"),  QT_TRANSLATE_NOOP("ToneChannels", "Blue"),
    QT_TRANSLATE_NOOP("ToneChannels", "Cyan"),   QT_TRANSLATE_NOOP("ToneChannels", "Magenta"),
    QT_TRANSLATE_NOOP("ToneChannels", "Yellow"), QT_TRANSLATE_NOOP("ToneChannels", "Black")};

// The names are compared by their text, not by pointer. A name that is not in the table comes back
// untranslated.
QString ChannelWord(const char* name)
{
    for (const char* word : kChannelWords)
        if (std::strcmp(word, name) == 0)
            return QCoreApplication::translate("ToneChannels", word);
    return QString::fromLatin1(name);
}

} // namespace

int ToneControls::FillChannels(uint32_t mask, int current, const std::function<void(int)>& added) const
{
    // Clearing and refilling move the current entry, which would send listeners a selection from a
    // list that is only half built.
    const QSignalBlocker block(channels);
    channels->clear();
    int shown = current;
    if (mask == DataStorage::kColorsRGB || mask == DataStorage::kColorsCMYK) {
        channels->addItem(ChannelWord(mask == DataStorage::kColorsRGB ? "RGB" : "CMYK"), 0);
        added(0);
        shown = 0;
    }
    int lowest = 32;
    for (int id = 1; id <= 12; ++id)
        if (mask & (1u << id)) {
            // The id travels as item data because positions and ids differ: with mask 0x1C and the
            // composite in front, position 1 holds id 2.
            channels->addItem(ChannelWord(ChannelTypeName(uint32_t(id))), id);
            added(id);
            lowest = std::min(lowest, id);
        }
    const int model = ColourModelNumber(mask);
    if (model != 2 && model != 3)
        shown = lowest;
    // The answer is only a channel id; this method does not select its entry, so that is left to
    // the caller.
    return shown;
}

} // namespace Zorpa::Document
