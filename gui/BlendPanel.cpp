// The blend panel. See BlendPanel.h.
#include "gui/BlendPanel.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "document/ChannelNames.h"
#include "document/Layer.h"
#include "document/LayerCombinerCombo.h"
#include "document/WorkSpace.h"
#include "gui/Param.h"
#include "gui/RangeGradientSlider.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace Zorpa::Document {

using DataStorage::kAlphaMask;
using DataStorage::kChannelIndex;
using DataStorage::kChannelVMask;
using DataStorage::kColorChannelsMask;

namespace {

const BlendIfRange kNeutral{0, 0, 255, 255};

bool IsNeutral(const LayerCombinerFilter* f)
{
    return !f || (f->ThisLayer == kNeutral && f->UnderlyingLayer == kNeutral);
}

QString PairText(int a, int b) { return a == b ? QString::number(a) : QStringLiteral("%1 / %2").arg(a).arg(b); }

const char* ChannelLetter(int id)
{
    static const char* kLetters[12] = {"Gray", "R", "G", "B", "C", "M", "Y", "K", "L", "A", "B", "?"};
    return (id >= 1 && id <= 11) ? kLetters[id - 1] : "?";
}

void SetRange(GUI::RangeGradientSlider* s, const BlendIfRange& r)
{
    s->setPaired(true);
    s->setStops({r.minBeg / 255.0f, r.minEnd / 255.0f, r.maxBeg / 255.0f, r.maxEnd / 255.0f});
    s->setStopColors(0, Qt::white, Qt::black);
    s->setStopColors(1, Qt::white, Qt::black);
    s->setStopColors(2, Qt::darkGray, Qt::black);
    s->setStopColors(3, Qt::darkGray, Qt::black);
}

} // namespace

CombinerUI::CombinerUI(Layer* layer, QWidget* parent) : BaseAutomationUI(parent), m_baseLayer(layer)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CombinerUIClass"));
    resize(270, 209);
    setMinimumWidth(270);
    auto* vbox = new QVBoxLayout(this);
    vbox->setObjectName(QStringLiteral("verticalLayout"));
    vbox->setSpacing(4);
    vbox->setContentsMargins(4, 4, 4, 4);
    m_general = new QGroupBox(this);
    m_general->setObjectName(QStringLiteral("groupBox_General"));
    m_general->setFlat(true);
    auto* g2 = new QGridLayout(m_general);
    g2->setObjectName(QStringLiteral("gridLayout_2"));
    g2->setSpacing(4);
    g2->setContentsMargins(4, 4, 4, 4);
    m_modeLabel = new QLabel(m_general);
    m_modeLabel->setObjectName(QStringLiteral("label"));
    g2->addWidget(m_modeLabel, 0, 0);
    m_mode = new QComboBox(m_general);
    m_mode->setObjectName(QStringLiteral("cbBlendMode"));
    m_mode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g2->addWidget(m_mode, 0, 1, 1, 6);
    m_opacity = new GUI::Param(m_general);
    m_opacity->setObjectName(QStringLiteral("slOpacity"));
    g2->addWidget(m_opacity, 1, 0, 1, 7);
    vbox->addWidget(m_general);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    vbox->addWidget(line);
    auto* g3 = new QGridLayout;
    g3->setObjectName(QStringLiteral("gridLayout_3"));
    g3->setSpacing(4);
    g3->setContentsMargins(4, 0, 4, 4);
    m_fill = new GUI::Param(this);
    m_fill->setObjectName(QStringLiteral("slFill"));
    g3->addWidget(m_fill, 0, 0, 1, 6);
    m_channelsLabel = new QLabel(this);
    m_channelsLabel->setObjectName(QStringLiteral("label_3"));
    g3->addWidget(m_channelsLabel, 1, 0);
    const char* initial[4] = {"C", "M", "I", "K"};
    for (int i = 0; i < 4; ++i) {
        m_channels[i] = new QCheckBox(QString::fromLatin1(initial[i]), this);
        m_channels[i]->setObjectName(QStringLiteral("checkBoxCh%1").arg(i + 1));
        g3->addWidget(m_channels[i], 1, 1 + i);
    }
    g3->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 5);
    vbox->addLayout(g3);
    m_blendIf = new QGroupBox(this);
    m_blendIf->setObjectName(QStringLiteral("groupBoxBlendIf"));
    m_blendIf->setFlat(true);
    auto* g = new QGridLayout(m_blendIf);
    g->setObjectName(QStringLiteral("gridLayout"));
    g->setSpacing(4);
    g->setContentsMargins(4, 4, 4, 4);
    m_thisLabel = new QLabel(m_blendIf);
    m_thisLabel->setObjectName(QStringLiteral("label_4"));
    g->addWidget(m_thisLabel, 0, 0);
    m_thisMin = new QLabel(QStringLiteral("255 / 255"), m_blendIf);
    m_thisMin->setObjectName(QStringLiteral("vThisLayerMin"));
    m_thisMax = new QLabel(QStringLiteral("255 / 255"), m_blendIf);
    m_thisMax->setObjectName(QStringLiteral("vThisLayerMax"));
    g->addWidget(m_thisMin, 0, 1);
    g->addWidget(m_thisMax, 0, 2);
    m_thisLayer = new GUI::RangeGradientSlider(m_blendIf);
    m_thisLayer->setObjectName(QStringLiteral("slThisLayer"));
    m_thisLayer->setMinimumHeight(13);
    g->addWidget(m_thisLayer, 1, 0, 1, 3);
    m_underLabel = new QLabel(m_blendIf);
    m_underLabel->setObjectName(QStringLiteral("label_5"));
    g->addWidget(m_underLabel, 2, 0);
    m_underMin = new QLabel(QStringLiteral("255 / 255"), m_blendIf);
    m_underMin->setObjectName(QStringLiteral("vUnderLayerMin"));
    m_underMax = new QLabel(QStringLiteral("255 / 255"), m_blendIf);
    m_underMax->setObjectName(QStringLiteral("vUnderLayerMax"));
    g->addWidget(m_underMin, 2, 1);
    g->addWidget(m_underMax, 2, 2);
    m_underLayer = new GUI::RangeGradientSlider(m_blendIf);
    m_underLayer->setObjectName(QStringLiteral("slUnderLayer"));
    m_underLayer->setMinimumHeight(13);
    g->addWidget(m_underLayer, 3, 0, 1, 3);
    vbox->addWidget(m_blendIf);
    RetranslateTexts();

    m_isGroup = layer && layer->LayerType() == 0;
    m_currentLayer = layer;
    m_currentCombiner = layer ? layer->Combiner().get() : nullptr;
    m_currentFilter = layer ? layer->BlendIf().get() : nullptr;
    const int32_t mode = m_currentCombiner ? m_currentCombiner->Mode() : DefaultMode();
    const float opacity = m_currentCombiner ? m_currentCombiner->Opacity() : 1.0f;
    const float fill = m_currentCombiner ? m_currentCombiner->FillOpacity() : 1.0f;
    FillBlendModeCombo(m_mode, m_isGroup, false, mode);
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CombinerUI::OnBlendModeChanged);
    for (GUI::Param* p : {m_opacity, m_fill})
        p->setRange(0, 100);
    m_opacity->setValue(int(std::lround(100.0 * double(opacity))));
    m_fill->setValue(int(std::lround(100.0 * double(fill))));
    connect(m_opacity, &GUI::Param::valueChanged, this, &CombinerUI::OnOpacityChanged);
    connect(m_fill, &GUI::Param::valueChanged, this, &CombinerUI::OnFillChanged);
    const BlendIfRange thisRange = m_currentFilter ? m_currentFilter->ThisLayer : kNeutral;
    const BlendIfRange underRange = m_currentFilter ? m_currentFilter->UnderlyingLayer : kNeutral;
    SetRange(m_thisLayer, thisRange);
    SetRange(m_underLayer, underRange);
    ShowRangeLabels(m_thisMin, m_thisMax, thisRange);
    ShowRangeLabels(m_underMin, m_underMax, underRange);
    connect(m_thisLayer, &GUI::RangeGradientSlider::defferedValueChanged, this, &CombinerUI::OnCombinerFilterChanged);
    connect(m_underLayer, &GUI::RangeGradientSlider::defferedValueChanged, this, &CombinerUI::OnCombinerFilterChanged);
}

CombinerUI::~CombinerUI() = default;

void CombinerUI::RetranslateTexts()
{
    auto tr = [](const char* text) { return QCoreApplication::translate("CombinerUIClass", text); };
    m_general->setTitle(tr("General"));
    m_modeLabel->setText(tr("Blend Mode"));
    m_opacity->setLabel(tr("Opacity"));
    m_fill->setLabel(tr("Fill Opacity"));
    m_channelsLabel->setText(tr("Channels"));
    m_blendIf->setTitle(tr("Blend If"));
    m_thisLabel->setText(tr("This Layer"));
    m_underLabel->setText(tr("Underlying Layer"));
}

void CombinerUI::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateTexts();
    BaseAutomationUI::changeEvent(event);
}

void CombinerUI::InstallPanelFactory()
{
    LayerCombiner::SetPanelFactory([](Layer* layer) -> BaseAutomationUI* { return new CombinerUI(layer, nullptr); });
}

QLabel* CombinerUI::RangeLabel(bool underlying, bool max) const
{
    return underlying ? (max ? m_underMax : m_underMin) : (max ? m_thisMax : m_thisMin);
}

void CombinerUI::ShowRangeLabels(QLabel* minLabel, QLabel* maxLabel, const BlendIfRange& r)
{
    if (minLabel)
        minLabel->setText(PairText(r.minBeg, r.minEnd));
    if (maxLabel)
        maxLabel->setText(PairText(r.maxBeg, r.maxEnd));
}

void CombinerUI::start(WorkSpace* ws)
{
    m_workspace = ws;
    int next = 0;
    const uint32_t format = (ws && ws->Document()) ? uint32_t(ws->Document()->ColorFormat()) : 0u;
    // 0: not set yet, every channel blends.
    const uint32_t mask =
        (m_baseLayer && m_baseLayer->BlendChannels()) ? m_baseLayer->BlendChannels() : DataStorage::kPlaneChannelsMask;
    for (int id = 1; id <= 30 && next < 4; ++id) {
        if (!(format & (1u << id)) || !(kColorChannelsMask & (1u << id)) || id == kChannelIndex)
            continue;
        QCheckBox* box = m_channels[next++];
        box->setText(QString::fromLatin1(ChannelLetter(id)));
        box->setChecked((mask & (1u << id)) != 0);
        box->setProperty("channelType", id);
        connect(box, &QCheckBox::stateChanged, this, &CombinerUI::OnChannelsChanged);
    }
    for (int i = next; i < 4; ++i)
        m_channels[i]->hide();
    if (ws)
        ws->Commit(QStringLiteral("Blend Property"), QString(), 18);
}

bool CombinerUI::Editing() const { return m_workspace && m_workspace->InTransaction() && m_baseLayer; }

void CombinerUI::Notify(int flags)
{
    // Previewed at once: the scene graph takes layer edits when it rebuilds.
    if (m_workspace)
        m_workspace->NotifyChanges(flags | 0x400000);
}

void CombinerUI::EnsureWorkingLayer()
{
    if (m_workingLayer)
        return;
    auto& doc = m_workspace->DocumentForWrite();
    auto& holder = m_workspace->LayerForWrite(doc, m_baseLayer->Id(), 2);
    holder.Detach();
    m_workingLayer = holder.get();
    m_currentLayer = m_workingLayer;
}

void CombinerUI::EnsureWorkingCombiner()
{
    EnsureWorkingLayer();
    if (m_workingCombiner)
        return;
    // A private combiner: the base document keeps its own. A layer without
    // one gets the mode the panel shows for it (a group passes through), so
    // changing its opacity or fill does not change how it blends.
    LayerCombiner::ptr_t c(m_workingLayer->Combiner() ? new LayerCombiner(*m_workingLayer->Combiner())
                                                      : new LayerCombiner);
    if (!m_workingLayer->Combiner())
        c->SetMode(DefaultMode());
    m_workingLayer->SetCombiner(c);
    m_workingCombiner = c.get();
    m_currentCombiner = m_workingCombiner;
}

void CombinerUI::EnsureWorkingFilter()
{
    EnsureWorkingCombiner();
    if (m_workingFilter)
        return;
    // Always a private copy: the scene graph's snapshots keep the old one.
    LayerCombinerFilter::ptr_t f(m_workingLayer->BlendIf() ? new LayerCombinerFilter(*m_workingLayer->BlendIf())
                                                           : new LayerCombinerFilter);
    m_workingLayer->SetBlendIf(f);
    m_workingFilter = f.get();
    m_currentFilter = m_workingFilter;
}

void CombinerUI::OnBlendModeChanged(int index)
{
    if (!Editing() || index < 0)
        return;
    const int32_t mode = m_mode->itemData(index).toInt();
    const int32_t old = m_currentCombiner ? m_currentCombiner->Mode() : DefaultMode();
    if (mode == old)
        return;
    EnsureWorkingCombiner();
    m_workingCombiner->SetMode(mode);
    const int kind = ((old == kModePassThrough) != (mode == kModePassThrough)) ? -4
                     : ((old == kModeDissolve) != (mode == kModeDissolve))     ? -3
                                                                               : -2;
    m_workspace->InvalidateLayer(m_baseLayer->Id(), kind);
    Notify(0x80);
}

void CombinerUI::OnOpacityChanged(int value)
{
    if (!Editing())
        return;
    const float x = std::clamp(float(value) / float(m_opacity->maximum()), 0.0f, 1.0f);
    const float old = m_currentCombiner ? m_currentCombiner->Opacity() : 1.0f;
    if (std::fabs(x - old) <= 1e-6f)
        return;
    EnsureWorkingCombiner();
    m_workingCombiner->SetOpacity(x);
    m_workspace->InvalidateLayerChannels(m_baseLayer->Id(), m_workingCombiner->Mode() == kModeDissolve ? -3 : -2,
                                         0x2000);
    Notify(0x80);
}

void CombinerUI::OnFillChanged(int value)
{
    if (!Editing())
        return;
    const float x = std::clamp(float(value) / float(m_fill->maximum()), 0.0f, 1.0f);
    const float old = m_currentCombiner ? m_currentCombiner->FillOpacity() : 1.0f;
    if (std::fabs(x - old) <= 1e-6f)
        return;
    EnsureWorkingCombiner();
    m_workingCombiner->SetFillOpacity(x);
    m_workspace->InvalidateLayer(m_baseLayer->Id(), -4);
    Notify(0x80);
}

void CombinerUI::OnChannelsChanged()
{
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (!Editing() || !box)
        return;
    const int id = box->property("channelType").toInt();
    if (id <= 0 || id > 30)
        return;
    // 0: not set yet, every channel of the document blends.
    const uint32_t stored = m_currentLayer->BlendChannels();
    const uint32_t format =
        m_workspace->Document() ? uint32_t(m_workspace->Document()->ColorFormat()) : kColorChannelsMask;
    const uint32_t old =
        stored ? stored
               : ((format & kColorChannelsMask) | kAlphaMask | DataStorage::kLayerMaskBit | (1u << kChannelVMask));
    const uint32_t now = box->checkState() == Qt::Checked ? (old | (1u << id)) : (old & ~(1u << id));
    if (now == old)
        return;
    EnsureWorkingLayer();
    m_workingLayer->SetBlendChannels(now);
    const LayerCombiner* bc = m_baseLayer->Combiner().get();
    m_workspace->InvalidateLayerChannels(m_baseLayer->Id(), (bc && bc->Mode() == kModeDissolve) ? -3 : -2,
                                         int(1u << id));
    Notify(0xC0);
}

void CombinerUI::OnCombinerFilterChanged()
{
    auto* slider = qobject_cast<GUI::RangeGradientSlider*>(sender());
    if (!slider || slider->stopCount() < 4)
        return;
    const bool under = slider != m_thisLayer;
    int a[4];
    for (int i = 0; i < 4; ++i)
        a[i] = std::clamp(int(slider->stopPosition(i) * 255.0f + 0.5f), 0, 255);
    // Ordered from the top: the higher value of a pair never moves.
    BlendIfRange r;
    r.maxEnd = uint8_t(a[3]);
    r.maxBeg = uint8_t(std::min(a[2], int(r.maxEnd)));
    r.minEnd = uint8_t(std::min(a[1], int(r.maxBeg)));
    r.minBeg = uint8_t(std::min(a[0], int(r.minEnd)));
    ShowRangeLabels(under ? m_underMin : m_thisMin, under ? m_underMax : m_thisMax, r);
    if (!Editing())
        return;
    const BlendIfRange old =
        m_currentFilter ? (under ? m_currentFilter->UnderlyingLayer : m_currentFilter->ThisLayer) : kNeutral;
    if (old == r)
        return;
    EnsureWorkingFilter();
    // A new filter object per change: the scene graph may still hold the
    // previous one.
    LayerCombinerFilter::ptr_t f(new LayerCombinerFilter(*m_workingFilter));
    (under ? f->UnderlyingLayer : f->ThisLayer) = r;
    m_workingLayer->SetBlendIf(f);
    m_workingFilter = f.get();
    m_currentFilter = m_workingFilter;
    m_workspace->InvalidateLayer(m_baseLayer->Id(), -3);
    Notify(0x80);
}

void CombinerUI::accept(bool ok)
{
    if (!m_workspace)
        return;
    bool blendChanged = false, rangesChanged = false, removed = false, channelsChanged = false;
    if (m_workingLayer) {
        const LayerCombiner* base = m_baseLayer->Combiner().get();
        blendChanged = m_workingCombiner && (!base || !base->IsEqual(*m_workingCombiner));
        if (m_workingFilter && IsNeutral(m_workingFilter)) {
            m_workingFilter = nullptr;
            m_workingLayer->SetBlendIf(LayerCombinerFilter::ptr_t());
        }
        const LayerCombinerFilter* baseFilter = m_baseLayer->BlendIf().get();
        if (IsNeutral(baseFilter))
            baseFilter = nullptr;
        const LayerCombinerFilter* now = m_workingLayer->BlendIf().get();
        if (IsNeutral(now))
            now = nullptr;
        rangesChanged = (!baseFilter != !now) || (baseFilter && now && !baseFilter->IsEqual(*now));
        removed = baseFilter && !now;
        channelsChanged = m_baseLayer->BlendChannels() != m_workingLayer->BlendChannels();
    }
    if (!ok || !(blendChanged || rangesChanged || channelsChanged)) {
        m_workspace->RevertToUndoPosition();
        return;
    }
    if (CommandOutputEnabled()) {
        SettingsMap store;
        {
            SettingsGroupRW root(&store, QString());
            if (blendChanged)
                m_workingCombiner->SaveParams(root);
            if (channelsChanged) {
                SettingsGroupRW ch(root, QStringLiteral("BlendChannels"));
                QStringList names;
                const uint32_t m = m_workingLayer->BlendChannels() & kColorChannelsMask;
                for (int id = 1; id <= 12; ++id)
                    if (m & (1u << id))
                        names << QString::fromLatin1(ChannelTypeName(uint32_t(id)));
                ch.setValue(QStringLiteral("Set"), names.join(QLatin1Char('|')));
            }
            if (rangesChanged) {
                if (removed) {
                    SettingsGroupRW f(root, QStringLiteral("CombinerFilter"));
                    f.setValue(QStringLiteral("remove"), true);
                } else if (m_workingLayer->BlendIf()) {
                    m_workingLayer->BlendIf()->SaveParams(root);
                }
            }
            emit WriteCommand("SetLayerBlendParams", m_workspace, &root);
        }
    }
    m_workspace->ApplyPending();
}

} // namespace Zorpa::Document
