// The property panel of a smart-object layer ("Smart Object Properties"):
// whether the layer embeds its source or links to a file, the link's path
// and state (missing, changed), and the smart-object operations as buttons.
// It edits nothing: each button emits PlaySimpleCommand with the command's
// name for whoever shows the panel; the closing commands first ask the
// panel's window to hide on the next pass of the event loop.
#pragma once

#include "document/PropertyPanel.h"

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace Zorpa::Document {

class SmartObjectLayer;
class WorkSpace;

struct SmartObjectLayerUIClass
{
    QGroupBox* gbLinked = nullptr;
    QLabel* sLinkedRef = nullptr;
    QLabel* sWarning = nullptr;
    QToolButton* bnRelink = nullptr;
    QToolButton* bnRefresh = nullptr;
    QToolButton* bnEditContents1 = nullptr;
    QToolButton* bnLinkedToEmbed = nullptr;
    QToolButton* bnConvertToLayers1 = nullptr;
    QFrame* line = nullptr;
    QGroupBox* gbEmbed = nullptr;
    QToolButton* bnRefresh2 = nullptr;
    QToolButton* bnEditContents2 = nullptr;
    QToolButton* bnEmbedToLinked = nullptr;
    QToolButton* bnConvertToLayers2 = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};

// The command state bits of the active layers the panel reads: 0x8 edit
// contents and 0x10 relink (one unlocked smart object active), 0x40 embedded
// to linked and 0x80 linked to embedded (each with 0x200, convert to layers).
// Also 0x20 (the single active one embeds), 0x100 (some unlocked linked
// smart object in the document) and 0x400 (some linked file changed).
uint32_t SmartObjectCommandState(const WorkSpace* ws, const std::vector<uint32_t>& activeIds);

class SmartObjectLayerUI : public BaseAutomationUI
{
    Q_OBJECT
public:
    explicit SmartObjectLayerUI(const SmartObjectLayer& layer);
    ~SmartObjectLayerUI() override;

    SmartObjectLayerUIClass* form() const { return m_form.get(); }

signals:
    void PlaySimpleCommand(const char* command);

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool apply);

private:
    void Connect(QToolButton* button, const char* command, bool closing);

    const SmartObjectLayer* m_layer;
    WorkSpace* m_workspace = nullptr;
    std::unique_ptr<SmartObjectLayerUIClass> m_form;
};

} // namespace Zorpa::Document
