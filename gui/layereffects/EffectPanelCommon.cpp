/*
 * Carries one editing step on a layer effect from opening to commit or revert, and builds the
 * widgets that drive it. Start opens the step; changes then pass through ForWrite, which takes the
 * layer once and the effect each time, and Invalidate, which requests the redraw. The place's own
 * layer stays the reference for the old values, and Accept compares the edited effect with it. The
 * form functions share one EffectPanelForm, and BuildEffectForm has to fill it first because the
 * row builders append to its group and rows.
 */
#include "gui/layereffects/EffectPanelCommon.h"

#include "core/MeasureUnits.h"
#include "document/Layer.h"
#include "document/LayerCombinerCombo.h"
#include "document/WorkSpace.h"
#include "gui/ColorSwatches.h"
#include "gui/Param.h"
#include "gui/ZorpaShiftAngle.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {

const LayerEffect* EffectAt(const Layer* layer, int index)
{
    // The default index of -1, an index past the end and a missing layer all give null, so callers
    // test the result and not the index. The pointer is borrowed from the layer.
    if (!layer || index < 0 || index >= int(layer->Effects().size()))
        return nullptr;
    return layer->Effects()[size_t(index)].get();
}

} // namespace

EffectEditSession::EffectEditSession(const UIContext& place) : m_place(place.layer), m_index(place.index) {}

void EffectEditSession::Start(WorkSpace* ws)
{
    m_ws = ws;
    // With a null workspace no step opens, Editing() stays false and Change does nothing.
    if (ws)
        ws->Commit(QStringLiteral("Layer Effect Options"), QString(), 18);
}

WorkSpace* EffectEditSession::Workspace() const { return m_ws.data(); }

// ForWrite and Invalidate use the workspace and the place unchecked, so a caller has to test this
// first, as Change and PutDefaults do.
bool EffectEditSession::Editing() const { return m_ws && m_ws->InTransaction() && m_place; }

const Layer* EffectEditSession::CurrentLayer() const
{
    // Before the first write, or once the workspace or its document is gone, the place's layer is
    // the answer. After that the layer is looked up by id on every call.
    if (!m_taken || !m_ws || !m_ws->Document() || !m_place)
        return m_place;
    return m_ws->Document()->FindLayer(m_place->Id()).get();
}

const LayerEffect* EffectEditSession::Current() const { return EffectAt(CurrentLayer(), m_index); }

const LayerEffect* EffectEditSession::Original() const { return EffectAt(m_place, m_index); }

void EffectEditSession::TakeLayerForWrite()
{
    if (m_taken)
        return;
    auto& doc = m_ws->DocumentForWrite();
    auto& holder = m_ws->LayerForWrite(doc, m_place->Id(), 2);
    // The detached layer takes the edits, which leaves m_place with the old values that Original()
    // reads. The flag is set last because it switches CurrentLayer() to the document's layer.
    holder.Detach();
    m_taken = true;
}

LayerEffect* EffectEditSession::ForWrite()
{
    TakeLayerForWrite();
    return m_ws->EffectForWrite(int(m_place->Id()), m_index);
}

void EffectEditSession::Invalidate(bool notify)
{
    m_ws->InvalidateLayer(m_place->Id(), m_index);
    // Without notify the redraw request is only recorded here; PutDefaults uses it that way.
    if (notify)
        m_ws->NotifyChanges(0x400000);
}

void EffectEditSession::Accept(BaseAutomationUI& panel, bool apply)
{
    if (!m_ws)
        return;
    // If nothing was taken for write, edited stays null and the step is reverted even with apply.
    // The same happens when a value moves from 40 to 60 and back to 40: the effect equals the
    // stored one again, so no undo step remains.
    const LayerEffect* edited = m_taken ? Current() : nullptr;
    const LayerEffect* stored = Original();
    const bool differs = edited && (!stored || !edited->IsEqual(*stored));
    if (apply && differs) {
        panel.SendCommand(edited, "SetLayerEffectParams", m_ws);
        m_ws->ApplyPending();
    } else {
        m_ws->RevertToUndoPosition();
    }
}

void BuildEffectForm(BaseAutomationUI* panel, EffectPanelForm& f, const char* formName, const char* groupName,
                     const char* colourName, int width, int height, int minimumWidth, bool withColourRow)
{
    // A name the panel already has is kept.
    if (panel->objectName().isEmpty())
        panel->setObjectName(QString::fromLatin1(formName));
    panel->resize(width, height);
    if (minimumWidth > 0)
        panel->setMinimumWidth(minimumWidth);
    f.layout = new QVBoxLayout(panel);
    f.layout->setObjectName(QStringLiteral("verticalLayout"));
    f.layout->setSpacing(4);
    f.layout->setContentsMargins(0, 4, 0, 4);
    f.group = new QGroupBox(panel);
    f.group->setObjectName(QString::fromLatin1(groupName));
    f.group->setFlat(true);
    f.group->setMinimumWidth(220);
    f.rows = new QVBoxLayout(f.group);
    f.rows->setObjectName(QStringLiteral("verticalLayout_2"));
    f.rows->setSpacing(4);
    f.rows->setContentsMargins(4, 4, 4, 4);
    // Without this block both the blend row and the colour row are missing, and f.modeLabel,
    // f.mode, f.colourLabel and f.colour are left as they were, null in a fresh form.
    if (withColourRow) {
        auto* blend = new QHBoxLayout;
        blend->setSpacing(6);
        f.modeLabel = new QLabel(f.group);
        f.modeLabel->setObjectName(QStringLiteral("label"));
        f.mode = new QComboBox(f.group);
        f.mode->setObjectName(QStringLiteral("cbBlendMode"));
        f.mode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        f.mode->setIconSize(QSize(0, 0));
        blend->addWidget(f.modeLabel);
        blend->addWidget(f.mode);
        f.rows->addLayout(blend);
        auto* colour = new QHBoxLayout;
        colour->setSpacing(6);
        f.colourLabel = new QLabel(f.group);
        f.colourLabel->setObjectName(QStringLiteral("label_Color"));
        f.colour = new GUI::ColorWidget(f.group);
        f.colour->setObjectName(QString::fromLatin1(colourName));
        f.colour->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        f.colour->setMinimumSize(48, 22);
        f.colour->setFixedSize(48, 22);
        f.colour->setCursor(Qt::PointingHandCursor);
        colour->addWidget(f.colourLabel);
        colour->addStretch();
        colour->addWidget(f.colour);
        f.rows->addLayout(colour);
        FillBlendModeCombo(f.mode, false, true, kModeNormal);
        SetUpSwatch(f.colour);
    }
    f.layout->addWidget(f.group);
    f.line = new QFrame(panel);
    f.line->setObjectName(QStringLiteral("line"));
    f.line->setFrameShape(QFrame::HLine);
    f.line->setFrameShadow(Style::IsModernStyle() ? QFrame::Plain : QFrame::Sunken);
    f.layout->addWidget(f.line);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(4);
    buttons->setContentsMargins(0, 0, 4, 0);
    // The stretch pushes the button to the right edge. Neither the button nor the labels get a
    // text here; that is left to the caller.
    buttons->addStretch();
    f.defaults = new QPushButton(panel);
    f.defaults->setObjectName(QStringLiteral("btnDefault"));
    buttons->addWidget(f.defaults);
    f.layout->addLayout(buttons);
}

GUI::Param* AddParamRow(EffectPanelForm& f, const char* objectName)
{
    auto* p = new GUI::Param(f.group);
    p->setObjectName(QString::fromLatin1(objectName));
    f.rows->addWidget(p);
    return p;
}

// The range is set up at once, unlike in AddParamRow, because FieldRows::SetUpRow later gives an
// angle row only its caption.
GUI::ZorpaAngleParam* AddAngleRow(EffectPanelForm& f, const char* objectName)
{
    auto* p = new GUI::ZorpaAngleParam(f.group);
    p->setObjectName(QString::fromLatin1(objectName));
    p->setFrameShape(QFrame::NoFrame);
    f.rows->addWidget(p);
    SetUpAngleRow(p);
    return p;
}

void SetUpAngleRow(GUI::ZorpaAngleParam* row)
{
    row->setMinimum(0);
    row->setHalfTurn(false);
}

void SetUpFieldRow(GUI::Param* row, int low, int high, EffectUnit unit)
{
    switch (unit) {
    case EffectUnit::kLongPixels: row->setNonLinear(low, high, 50); break;
    case EffectUnit::kNone:
    case EffectUnit::kPixels:
    case EffectUnit::kPercent: row->setRange(low, high); break;
    }
    // kNone matches neither branch, so such a row gets a range but no suffix.
    if (unit == EffectUnit::kPixels || unit == EffectUnit::kLongPixels)
        row->setSuffix(PixelUnit());
    else if (unit == EffectUnit::kPercent)
        row->setSuffix(QStringLiteral("%"));
}

void SetUpSwatch(GUI::ColorWidget* swatch)
{
    swatch->clickMode = 0;
    swatch->clearable = false;
    GUI::ColorWidget::Frame frame;
    const auto* style = qobject_cast<const Style::ZorpaStyle*>(QApplication::style());
    // The cast gives null when the application runs under a style outside the ZorpaStyle family;
    // the frame is then black.
    frame.color = style ? style->GetExtendedPalette()->Color(Style::SpinBoxFrameColor, Qt::black) : QColor(Qt::black);
    frame.width = 2;
    frame.radius = 5;
    frame.bevel = false;
    frame.innerLine = true;
    swatch->setColorValue(frame);
}

QString PixelUnit() { return UnitLabel(QStringLiteral("px")); }

int OpacityPercent(float opacity, int maximum)
{
    const float v = float(maximum) * opacity;
    // The cast cuts toward zero, so the half is added with the sign of v: opacity 0.5 with maximum
    // 255 gives 127.5, then 128, and -0.5 gives -128. Nothing is clamped: 1.2 with maximum 100
    // gives 120.
    return int(v >= 0.0f ? v + 0.5f : v - 0.5f);
}

int IndexOfMode(QComboBox* combo, int mode)
{
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant d = combo->itemData(i);
        // An item without data would convert to 0 and pass for mode 0, hence the isValid test. The
        // first match wins; FieldRows::Show hands a -1 on to setCurrentIndex, which clears the
        // selection.
        if (d.isValid() && d.toInt() == mode)
            return i;
    }
    return -1;
}

} // namespace Zorpa::Document
