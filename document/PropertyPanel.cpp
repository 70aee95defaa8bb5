// Property-panel base: the command gate and the command builder.
#include "document/PropertyPanel.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "document/Scriptable.h"
#include "document/adjustments/AdjustmentKinds.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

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

QGroupBox* BaseAutomationUI::CreateDefaultsBox(AdjustmentKind kind, std::function<void()> onDefaults)
{
    if (!IsAdjustmentKind(kind) || m_defaultsBox)
        return m_defaultsBox;
    m_defaultsKind = kind;
    m_defaultsBox = new QGroupBox;
    m_defaultsBox->setObjectName(QStringLiteral("DefaultsBox"));
    // setLayout takes the layout (and its widgets) over from the panel.
    QLayout* moved = layout();
    if (moved)
        m_defaultsBox->setLayout(moved);
    if (onDefaults) {
        m_defaultsButton = new QPushButton(m_defaultsBox);
        m_defaultsButton->setObjectName(QStringLiteral("btnDefaults"));
        auto* row = new QVBoxLayout;
        row->setContentsMargins(7, 6, 7, 0);
        row->addWidget(m_defaultsButton, 0, Qt::AlignLeft);
        if (auto* box = qobject_cast<QBoxLayout*>(moved))
            box->addLayout(row);
        else if (!moved)
            m_defaultsBox->setLayout(row);
        else
            delete row;
        connect(m_defaultsButton, &QPushButton::clicked, this, [handler = std::move(onDefaults)] { handler(); });
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_defaultsBox);
    RetranslateDefaultsBox();
    return m_defaultsBox;
}

void BaseAutomationUI::RetranslateDefaultsBox()
{
    if (m_defaultsBox && m_defaultsKind)
        m_defaultsBox->setTitle(QCoreApplication::translate("Adjustments", DescriptorOf(*m_defaultsKind).title));
    if (m_defaultsButton)
        m_defaultsButton->setText(QCoreApplication::translate("Brushes", "Defaults"));
}

} // namespace Zorpa::Document
