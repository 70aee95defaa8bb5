/*
 * Hosts the fill and stroke tabs for shapes layers and text-on-path layers and carries their edits
 * into the workspace's writable copy of the layer. The shared base keeps working records that the
 * tabs edit; start loads them from the layer, and each DefferedUpdate leads to
 * OnLayerInvalidateFS, which takes the writable layer again, pushes the records and reports the
 * changed area. The two subclasses supply access to the layer's data and the way it is redrawn.
 * accept ends the session by applying the pending edit or reverting it.
 */
#include "gui/layerpanels/ShapesLayerUI.h"

#include "core/ZorpaApplication.h"
#include "document/DocumentData.h"
#include "document/LayerPanelFactory.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpace.h"
#include "document/textshapes/TextOnPathCache.h"
#include "gui/layerpanels/ShapesFillUI.h"
#include "gui/layerpanels/ShapesStrokeUI.h"
#include "gui/layerpanels/SmartObjectLayerUI.h"
#include "gui/styles/StyleInterface.h"

#include <QCoreApplication>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

// The panels' icons live in this static library; their registration is
// asked for by name (outside any namespace) when the makers are installed.
static void RegisterLayerPanelResources() { Q_INIT_RESOURCE(zorpa_layer_panels); }

namespace Zorpa::Document {

namespace {

// Uses the host form's own translation context, separate from that of the fill tab.
QString Tr(const char* text) { return QCoreApplication::translate("ShapesFS_UIClass", text); }

// Change flags of a live panel edit: the panels' own bit, shown at once.
constexpr int kPanelChange = 0x40;
constexpr int kPreview = 0x400000;
// The channels of the region update: colours, alpha and the layer's place
// (its mask is not touched).
constexpr int kLayerRegionChannels = int(DataStorage::kPlaneChannelsMask & ~DataStorage::kLayerMaskBit);

} // namespace

void ShapesFS_UIClass::setupUi(QWidget* panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("ShapesFS_UIClass"));
    panel->resize(235, 335);
    panel->setMinimumWidth(235);
    verticalLayout_2 = new QVBoxLayout(panel);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 5);
    tblMode = new QTabWidget(panel);
    tblMode->setObjectName(QStringLiteral("tblMode"));
    tblMode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tblMode->setMinimumWidth(235);
    tblMode->setFocusPolicy(Qt::NoFocus);
    tblMode->setProperty("offsetLeftTabBorder", true);
    tblMode->setProperty("AllTabs", true);
    // Index 0 is fill and 1 is stroke; retranslateUi and the setCurrentIndex(0) in start count on
    // this order.
    QWidget* pages[2];
    QVBoxLayout* layouts[2];
    const char* names[2] = {"mainLayout1", "mainLayout2"};
    for (int i = 0; i < 2; ++i) {
        pages[i] = new QWidget();
        pages[i]->setObjectName(QString::fromLatin1(i == 0 ? "Fill" : "Stroke"));
        pages[i]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        pages[i]->setMinimumWidth(235);
        layouts[i] = new QVBoxLayout(pages[i]);
        layouts[i]->setObjectName(QString::fromLatin1(names[i]));
        layouts[i]->setSpacing(0);
        layouts[i]->setContentsMargins(0, 0, 0, 5);
        tblMode->addTab(pages[i], QString());
    }
    fillPage = pages[0];
    strokePage = pages[1];
    mainLayout1 = layouts[0];
    mainLayout2 = layouts[1];
    verticalLayout_2->addWidget(tblMode);
    // The tabs were added with empty titles, so they have to exist before this call names them.
    retranslateUi(panel);
    QMetaObject::connectSlotsByName(panel);
}

void ShapesFS_UIClass::retranslateUi(QWidget*)
{
    tblMode->setTabText(0, Tr("Fill"));
    tblMode->setTabText(1, Tr("Stroke"));
}

// ---- shared part ---------------------------------------------------------------

ShapesPanelBase::ShapesPanelBase(const Layer& layer)
    : BaseAutomationUI(nullptr), m_layer(&layer), m_form(new ShapesFS_UIClass), m_fillTab(new ShapesFillUI(&m_fill)),
      m_strokeTab(new ShapesStrokeUI(&m_stroke))
{
    // Only the application object of the program has the language signal.
    if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance()))
        connect(app, &ZorpaApplication::languageChanged, this, &ShapesPanelBase::Retranslate);
}

// Once start has placed them, the tabs have a Qt parent as well as the panel's smart pointers.
// Clearing the parent leaves the smart pointers as the one owner that deletes them.
ShapesPanelBase::~ShapesPanelBase()
{
    // The tabs live in the form's pages: take them out before both go.
    if (m_fillTab)
        m_fillTab->setParent(nullptr);
    if (m_strokeTab)
        m_strokeTab->setParent(nullptr);
    // Deletes the tabs while m_fill and m_stroke, which they point to, still exist.
    m_strokeTab.reset();
    m_fillTab.reset();
}

// The order matters. The commit precedes TakeEdited, which fails outside a transaction; the
// records are loaded before Build, which snapshots them as the initial state; and the update
// signals are connected last, so that building the tabs pushes nothing to the layer. Without a
// workspace or document the form stays unbuilt.
void ShapesPanelBase::start(WorkSpace* ws)
{
    m_workspace = ws;
    if (!ws || !ws->Document())
        return;
    ws->Commit(QStringLiteral("Shapes Layer Property"), QString(), 18);
    if (TakeEdited()) {
        m_fill = HolderFill();
        m_stroke = HolderStroke();
    }
    m_form->setupUi(this);
    m_fillTab->Build();
    m_form->mainLayout1->addWidget(m_fillTab.get());
    m_strokeTab->Build();
    m_form->mainLayout2->addWidget(m_strokeTab.get());
    m_form->tblMode->setCurrentIndex(0);
    Style::SetStyledShape(m_form->tblMode, QStringLiteral("BorderNone"));
    connect(m_fillTab.get(), &ShapesFillUI::DefferedUpdate, this, &ShapesPanelBase::OnLayerInvalidateFS);
    connect(m_strokeTab.get(), &ShapesStrokeUI::DefferedUpdate, this, &ShapesPanelBase::OnLayerInvalidateFS);
}

bool ShapesPanelBase::TakeEdited()
{
    // Taken again for every edit: the workspace hands out a private copy
    // whenever a preview (the scene graph) still holds the one before.
    m_edited = nullptr;
    if (!m_workspace || !m_workspace->InTransaction())
        return false;
    // A reference to the workspace's own holder, not a copy of it: Detach below must act on the
    // holder that the workspace keeps, or the edits would go to a layer it does not know.
    WorkSpace::LayerHolder& edited =
        m_layer->LayerType() == 5
            ? m_workspace->ShapesLayerForWrite(m_workspace->DocumentForWrite(), m_layer->Id(), 4)
            : m_workspace->TextOnPathLayerForWrite(m_workspace->DocumentForWrite(), m_layer->Id(), 4);
    if (!edited)
        return false;
    edited.Detach();
    if (!TakeHolder(*edited))
        return false;
    // Taken after Detach, which may put a new object in the holder, and after TakeHolder
    // succeeded. A non-null m_edited therefore means that m_holder was set too.
    m_edited = edited.get();
    return true;
}

// Rounds down instead of cutting towards zero, so negative positions behave like positive ones:
// -2.5 gives -3, where a plain cast would give -2. Needs m_edited to be set.
QPoint ShapesPanelBase::IntPosition() const
{
    return QPoint(int(std::floor(m_edited->Position().x())), int(std::floor(m_edited->Position().y())));
}

// The cached bounds are relative to the layer, so they are moved by its whole-pixel position into
// document coordinates. Bounds of 0 to 50 on a layer at x 100.7 become 100 to 150. Empty bounds
// give an empty list.
DataStorage::RectList ShapesPanelBase::OldArea() const
{
    DataStorage::RectList area;
    const IntRect r = m_edited->CachedBounds();
    if (!r.IsEmpty()) {
        area.Add(r);
        area.Translate(IntPosition().x(), IntPosition().y());
    }
    return area;
}

void ShapesPanelBase::OnLayerInvalidateFS()
{
    if (!TakeEdited())
        return;
    // Has to be read before PushRecords, which redraws the layer and so replaces the bounds it
    // had.
    const DataStorage::RectList before = OldArea();
    DataStorage::RectList changed;
    if (!PushRecords(changed))
        return;
    DataStorage::RectList area = before;
    // Read after PushRecords, because Layout is handed the layer there and the new area must be
    // shifted by the position the layer has now.
    const QPoint at = IntPosition();
    changed.Translate(at.x(), at.y());
    // Old and new areas are joined so that pixels the layer no longer covers, as after narrowing a
    // stroke, are refreshed too.
    area.Unite(changed);
    m_workspace->UpdateLayerRegion(m_edited->Id(), kLayerRegionChannels, area, true);
    m_workspace->NotifyChanges(kPanelChange | kPreview);
}

// Compares the layer with the tabs' snapshots, so values changed and then set back count as no
// edit and are reverted like a cancel. TakeEdited stands first in the test because the holder
// getters are valid only after it succeeds.
void ShapesPanelBase::accept(bool apply)
{
    if (!m_workspace)
        return;
    const bool differs = TakeEdited() && (!(HolderFill() == m_fillTab->initialFill) ||
                                          HolderStroke().Differs(m_strokeTab->initialStroke));
    if (apply && differs)
        m_workspace->ApplyPending();
    else
        m_workspace->RevertToUndoPosition();
}

void ShapesPanelBase::Retranslate()
{
    // tblMode stays null until start builds the form, and a language change can come earlier.
    if (m_form && m_form->tblMode)
        m_form->retranslateUi(this);
}

// ---- shapes ------------------------------------------------------------------------

ShapesLayerUI::ShapesLayerUI(const Layer& layer) : ShapesPanelBase(layer) {}

// The layer was detached by the caller, but its data is held separately and may still be shared,
// so it is detached as well before m_holder points into it.
bool ShapesLayerUI::TakeHolder(Layer& edited)
{
    auto* layer = qobject_cast<ShapesLayer*>(&edited);
    if (!layer || !layer->Data())
        return false;
    layer->DataForWrite().Detach();
    m_holder = layer->DataForWrite().get();
    return true;
}

const ShapeFill& ShapesLayerUI::HolderFill() const { return m_holder->fill; }
const ShapeStroke& ShapesLayerUI::HolderStroke() const { return m_holder->stroke; }

// Returns false when both records already match, which lets the caller skip the redraw. A fill
// change needs only Render; a stroke change also needs Layout when its outset changes in whole
// pixels. From 2.3 to 2.8 both cast to 2 and the layout stays, while 2.8 to 3.1 triggers it.
bool ShapesLayerUI::PushRecords(DataStorage::RectList& changed)
{
    bool any = false, outsetChanged = false;
    if (!(m_holder->fill == m_fill)) {
        m_holder->fill = m_fill;
        any = true;
    }
    if (m_holder->stroke.Differs(m_stroke)) {
        // Measured before the new stroke is assigned, since StrokeOutset reads the holder's
        // current one.
        const int before = int(m_holder->StrokeOutset());
        m_holder->stroke = m_stroke;
        outsetChanged = int(m_holder->StrokeOutset()) != before;
        any = true;
    }
    if (!any)
        return false;
    if (outsetChanged) {
        // The placement is taken from the layer the panel was made for and not from the edited
        // copy, so successive stroke edits do not each build on the result of the last. Without
        // data there, the reset transform is used.
        const auto* original = qobject_cast<const ShapesLayer*>(m_layer);
        XFormUtils::Transform placement;
        XFormUtils::TransformReset(placement);
        if (original && original->Data())
            placement = original->Data()->Bounds(m_buffers);
        m_holder->Layout(*m_edited, placement, m_buffers);
    }
    m_holder->Render(m_workspace->Document()->Size(), m_buffers, &changed);
    return true;
}

// ---- text on a path ----------------------------------------------------------------

TextOnPathLayerUI::TextOnPathLayerUI(const Layer& layer) : ShapesPanelBase(layer) {}

bool TextOnPathLayerUI::TakeHolder(Layer& edited)
{
    auto* layer = qobject_cast<TextOnPathLayer*>(&edited);
    if (!layer || !layer->Data())
        return false;
    layer->DataForWrite().Detach();
    m_holder = layer->DataForWrite().get();
    return true;
}

const ShapeFill& TextOnPathLayerUI::HolderFill() const { return m_holder->fill; }
const ShapeStroke& TextOnPathLayerUI::HolderStroke() const { return m_holder->stroke; }

// Unlike the shapes version, this lays the text out again after either kind of change, and Layout
// itself reports the changed area.
bool TextOnPathLayerUI::PushRecords(DataStorage::RectList& changed)
{
    bool any = false;
    if (!(m_holder->fill == m_fill)) {
        m_holder->fill = m_fill;
        any = true;
    }
    if (m_holder->stroke.Differs(m_stroke)) {
        m_holder->stroke = m_stroke;
        any = true;
    }
    if (!any)
        return false;
    // The cache takes the new fill and stroke before Layout runs, so the layout does not work from
    // the previous ones.
    m_holder->SyncCache(TextOnPathLayer::kSyncFillStroke, m_buffers);
    m_holder->Layout(*m_edited, m_workspace->Document()->Size(), m_buffers, &changed);
    return true;
}

// ---- makers ------------------------------------------------------------------------

void InstallLayerPanelFactories()
{
    RegisterLayerPanelResources();
    // The numbers are layer types. TakeEdited tests for the same 5 and treats any other type as
    // text on a path, so a further panel built on ShapesPanelBase would need a branch there.
    SetLayerPanelFactory(5, [](const Layer& l) -> BaseAutomationUI* { return new ShapesLayerUI(l); });
    SetLayerPanelFactory(7, [](const Layer& l) -> BaseAutomationUI* { return new TextOnPathLayerUI(l); });
    SetLayerPanelFactory(8, [](const Layer& l) -> BaseAutomationUI* {
        const auto* so = qobject_cast<const SmartObjectLayer*>(&l);
        // A layer of another class gives null, meaning no panel, instead of a bad cast.
        return so ? new SmartObjectLayerUI(*so) : nullptr;
    });
}

} // namespace Zorpa::Document
