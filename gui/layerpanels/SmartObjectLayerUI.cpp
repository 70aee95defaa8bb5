/*
 * Shows the properties of one smart object and turns button clicks into named commands. start
 * builds the form with a box for linked and a box for embedded objects, hides the one that does
 * not apply, and sets the buttons from the link status and from SmartObjectCommandState. That
 * function condenses the selection and the document's smart objects into a bit mask, using a
 * visitor to count them. The box shown depends on the panel's own layer, while the enabled buttons
 * depend on the document's active layers. The panel changes no layer itself; Connect emits
 * PlaySimpleCommand instead.
 */
#include "gui/layerpanels/SmartObjectLayerUI.h"

#include "document/DocumentData.h"
#include "document/LayerVisitor.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpace.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa::Document {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("SmartObjectLayerUIClass", text); }

QToolButton* TextButton(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

// Counts over the document's smart objects that are not locked.
class SmartObjectCounts : public LayerVisitor
{
public:
    // Keeps references to both arguments, so the document and the id list must outlive the
    // visitor.
    SmartObjectCounts(const DocumentData& d, const std::vector<uint32_t>& a)
        : LayerVisitor(true, true), doc(d), active(a)
    {}

    void VisitSmartObjectLayer(SmartObjectLayer* so) override
    {
        if (!so)
            return;
        // An object counts as linked exactly when it has no embedded data; an embedded one may
        // still carry a link path.
        const bool linked = so->embeddedFile.isEmpty();
        // The link status is tallied before the lock test, so locked objects are included in
        // missing and changed. The counts below that test cover unlocked objects only.
        if (linked && !so->linkPath.isEmpty()) {
            const int state = SmartObjectLayer::LinkStatus(so->linkPath, so->linkSize, so->linkTime);
            missing += state == 1;
            changed += state == 2;
        }
        if (doc.CalcTotalLocks(so->Id()) & kLockAll)
            return;
        const bool isActive = std::find(active.begin(), active.end(), so->Id()) != active.end();
        if (linked) {
            ++linkedUnlocked;
            activeLinked += isActive;
        } else {
            activeEmbedded += isActive;
        }
    }

    const DocumentData& doc;
    const std::vector<uint32_t>& active;
    int activeEmbedded = 0, activeLinked = 0, linkedUnlocked = 0, missing = 0, changed = 0;
};

} // namespace

// Returns 0 without a workspace, a document or ids. Bits 0x8, 0x10 and 0x20 need exactly one id;
// the others come from the counts. For a document whose only smart object is embedded, unlocked
// and the sole active layer, the result is 0x8 + 0x10 + 0x20 + 0x40 + 0x200 = 0x278.
uint32_t SmartObjectCommandState(const WorkSpace* ws, const std::vector<uint32_t>& ids)
{
    if (!ws || !ws->Document() || ids.empty())
        return 0;
    const DocumentData& doc = *ws->Document();
    uint32_t bits = 0;
    if (ids.size() == 1) {
        const Layer* l = doc.FindLayer(ids.front()).get();
        // qobject_cast yields null for a null pointer as well as for another kind of layer, so an
        // id that finds nothing adds no bits here.
        if (const auto* so = qobject_cast<const SmartObjectLayer*>(l)) {
            if (!(doc.CalcTotalLocks(so->Id()) & kLockAll))
                bits |= 0x8 | 0x10;
            if (!so->embeddedFile.isEmpty())
                bits |= 0x20;
        }
    }
    SmartObjectCounts counts(doc, ids);
    if (doc.Root())
        doc.Root()->Accept(counts);
    if (counts.activeEmbedded > 0)
        bits |= 0x40 | 0x200;
    if (counts.activeLinked > 0 && counts.activeLinked != counts.missing)
        bits |= 0x80 | 0x200;
    // Does not depend on the selection: one unlocked linked object among those visited is enough.
    if (counts.linkedUnlocked > 0)
        bits |= 0x100;
    if (counts.changed > 0)
        bits |= 0x400;
    return bits;
}

// Creates both boxes whatever the layer is, because retranslateUi at the end writes to the widgets
// of both. start hides one afterwards.
void SmartObjectLayerUIClass::setupUi(QWidget* panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("SmartObjectLayerUIClass"));
    panel->resize(232, 294);
    panel->setMinimumWidth(232);
    auto* outer = new QVBoxLayout(panel);
    outer->setSpacing(0);
    outer->setContentsMargins(4, 4, 4, 0);

    gbLinked = new QGroupBox(panel);
    gbLinked->setObjectName(QStringLiteral("gbLinked"));
    auto* lv = new QVBoxLayout(gbLinked);
    lv->setSpacing(4);
    lv->setContentsMargins(0, 0, 0, 0);
    sLinkedRef = new QLabel(gbLinked);
    sLinkedRef->setObjectName(QStringLiteral("sLinkedRef"));
    sWarning = new QLabel(gbLinked);
    sWarning->setObjectName(QStringLiteral("sWarning"));
    lv->addWidget(sLinkedRef);
    lv->addWidget(sWarning);
    auto* buttons = new QVBoxLayout();
    buttons->setSpacing(6);
    buttons->setContentsMargins(10, 0, 10, 0);
    bnRelink = TextButton(gbLinked, "bnRelink");
    bnRefresh = TextButton(gbLinked, "bnRefresh");
    bnEditContents1 = TextButton(gbLinked, "bnEditContents1");
    bnLinkedToEmbed = TextButton(gbLinked, "bnLinkedToEmbed");
    bnConvertToLayers1 = TextButton(gbLinked, "bnConvertToLayers1");
    for (QToolButton* b : {bnRelink, bnRefresh, bnEditContents1, bnLinkedToEmbed, bnConvertToLayers1})
        buttons->addWidget(b);
    lv->addLayout(buttons);
    line = new QFrame(gbLinked);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    lv->addWidget(line);
    outer->addWidget(gbLinked);

    gbEmbed = new QGroupBox(panel);
    gbEmbed->setObjectName(QStringLiteral("gbEmbed"));
    auto* ev = new QVBoxLayout(gbEmbed);
    ev->setSpacing(4);
    ev->setContentsMargins(10, 4, 10, 0);
    bnRefresh2 = TextButton(gbEmbed, "bnRefresh2");
    bnEditContents2 = TextButton(gbEmbed, "bnEditContents2");
    bnEmbedToLinked = TextButton(gbEmbed, "bnEmbedToLinked");
    bnConvertToLayers2 = TextButton(gbEmbed, "bnConvertToLayers2");
    for (QToolButton* b : {bnRefresh2, bnEditContents2, bnEmbedToLinked, bnConvertToLayers2})
        ev->addWidget(b);
    ev->addStretch();
    outer->addWidget(gbEmbed);
    retranslateUi(panel);
}

void SmartObjectLayerUIClass::retranslateUi(QWidget* panel)
{
    panel->setWindowTitle(Tr("Smart Object Properties"));
    gbLinked->setTitle(Tr("Linked Smart Object"));
    sLinkedRef->setText(QStringLiteral("..."));
    // The warning sign is part of the lookup key, so a catalogue entry has to contain it too.
    sWarning->setText(Tr("\u26A0 File Not Exist"));
    bnRelink->setText(Tr("Relink..."));
    bnRefresh->setText(Tr("Update Modified Content"));
    bnEditContents1->setText(Tr("Edit Contents"));
    bnLinkedToEmbed->setText(Tr("Embed"));
    bnConvertToLayers1->setText(Tr("Convert to Layers"));
    gbEmbed->setTitle(Tr("Embeded Smart Object"));
    bnRefresh2->setText(Tr("Update Modified Content"));
    bnEditContents2->setText(Tr("Edit Contents"));
    bnEmbedToLinked->setText(Tr("Convert to Linked..."));
    bnConvertToLayers2->setText(Tr("Convert to Layers"));
}

SmartObjectLayerUI::SmartObjectLayerUI(const SmartObjectLayer& layer) : BaseAutomationUI(nullptr), m_layer(&layer) {}

SmartObjectLayerUI::~SmartObjectLayerUI() = default;

// The lambda stores the command as a bare pointer, so pass a string literal or something else that
// lives as long as the button. closing also hides the parent widget; without a parent only the
// command is sent.
void SmartObjectLayerUI::Connect(QToolButton* button, const char* command, bool closing)
{
    connect(button, &QToolButton::clicked, this, [this, command, closing] {
        if (closing) {
            // The parent is looked up at the click, so the panel may be placed in its window after
            // start. The zero timer leaves the hiding to the event loop instead of doing it inside
            // the click, and with the window as context it is dropped if the window is destroyed
            // first. It is armed before the signal, so the panel is not touched after the command
            // has run.
            if (QWidget* window = parentWidget())
                QTimer::singleShot(0, window, &QWidget::hide);
        }
        emit PlaySimpleCommand(command);
    });
}

// A null workspace is accepted: the id list stays empty, the state is 0, and the buttons governed
// by state bits are disabled. The update buttons are shown or hidden by link status instead.
void SmartObjectLayerUI::start(WorkSpace* ws)
{
    m_workspace = ws;
    m_form = std::make_unique<SmartObjectLayerUIClass>();
    m_form->setupUi(this);
    SmartObjectLayerUIClass& f = *m_form;
    std::vector<uint32_t> active;
    if (ws && ws->Document())
        active = ws->Document()->Active().ids;
    const uint32_t state = SmartObjectCommandState(ws, active);
    const int link = SmartObjectLayer::LinkStatus(m_layer->linkPath, m_layer->linkSize, m_layer->linkTime);
    if (!m_layer->embeddedFile.isEmpty()) {
        f.gbLinked->hide();
        // Updating an embedded object needs a remembered path and a link status of 2, the one
        // counted as changed above.
        if (m_layer->linkPath.isEmpty() || link != 2)
            f.bnRefresh2->hide();
        f.bnEditContents2->setEnabled(state & 0x8);
        f.bnEmbedToLinked->setEnabled(state & 0x40);
        f.bnConvertToLayers2->setEnabled(state & 0x200);
        Connect(f.bnRefresh2, "SO_UpdateModifiedContent", true);
        Connect(f.bnEditContents2, "SO_EditContents", true);
        Connect(f.bnEmbedToLinked, "SO_EmbedToLinked", false);
        Connect(f.bnConvertToLayers2, "SO_ConvertToLayers", true);
        return;
    }
    f.gbEmbed->hide();
    // Has to follow setupUi, whose retranslateUi call puts "..." in this label.
    f.sLinkedRef->setText(m_layer->linkPath);
    // Status 1 keeps the warning and hides the update button, status 2 does the reverse, and any
    // other status hides both.
    if (link == 1) {
        f.bnRefresh->hide();
    } else if (link == 2) {
        f.sWarning->hide();
    } else {
        f.sWarning->hide();
        f.bnRefresh->hide();
    }
    f.bnRelink->setEnabled(state & 0x10);
    f.bnEditContents1->setEnabled(state & 0x8);
    f.bnLinkedToEmbed->setEnabled(state & 0x80);
    f.bnConvertToLayers1->setEnabled(state & 0x200);
    Connect(f.bnRelink, "SO_RelinkToFile", false);
    Connect(f.bnRefresh, "SO_UpdateModifiedContent", true);
    Connect(f.bnEditContents1, "SO_EditContents", true);
    Connect(f.bnLinkedToEmbed, "SO_LinkedToEmbed", true);
    Connect(f.bnConvertToLayers1, "SO_ConvertToLayers", true);
}

// Nothing to keep or revert: the panel holds no working copy, and its buttons have already sent
// their commands.
void SmartObjectLayerUI::accept(bool) {}

} // namespace Zorpa::Document
