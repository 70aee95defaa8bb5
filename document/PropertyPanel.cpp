// Property-panel base: the command gate and the command builder.
#include "document/PropertyPanel.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "document/Scriptable.h"

namespace Zorpa::Document {

BaseAutomationUI::BaseAutomationUI(QWidget* parent) : QWidget(parent, Qt::WindowFlags()) {}

BaseAutomationUI::~BaseAutomationUI() = default;

void BaseAutomationUI::SendCommand(const Scriptable* owner, const char* tag, WorkSpace* WS)
{
    if (!m_commandOutput)
        return;
    SettingsMap store;
    // A null tag gives a null name, which opens the store's top level.
    const QString name = tag ? QString::fromUtf8(tag) : QString();
    {
        SettingsGroupRW group(&store, name);
        if (owner)
            owner->SaveParams(group);
        emit WriteCommand(tag, WS, &group);
    }
}

BaseAutomationUI::AcceptOutcome BaseAutomationUI::DecideAccept(bool accepted, const Scriptable* edited,
                                                               bool differsFromStored, const char* tag, WorkSpace* WS)
{
    if (edited && differsFromStored && accepted) {
        SendCommand(edited, tag, WS);
        return AcceptOutcome::ApplyPending;
    }
    return AcceptOutcome::RevertToUndoPosition;
}

} // namespace Zorpa::Document
