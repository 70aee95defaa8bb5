// Base of the property panels of document objects (layer effects,
// adjustments, blend settings, smart-object and shape layers).
//
// The base adds one ability to QWidget: turning the panel's target object
// into a named command (the command name plus the object's parameters,
// written by Scriptable::SaveParams into a settings group) and handing it to
// whoever listens on WriteCommand. Output is gated: a panel sends nothing
// until its owner enables command output.
//
// Trap: the settings group passed with WriteCommand and the store behind it
// live only for the emission. Receivers copy what they need before they
// return, so connect to WriteCommand directly (same thread), never queued.
#pragma once

#include "core/Settings.h"

#include <QMetaType>
#include <QWidget>

#include <functional>
#include <optional>

class QGroupBox;
class QPushButton;

namespace Zorpa::Document {
class Scriptable;
class WorkSpace;
enum class AdjustmentKind : int;
} // namespace Zorpa::Document

// The signal carries a workspace pointer; declared opaque so that signal
// connections compile where the workspace class is not (yet) visible.
Q_DECLARE_OPAQUE_POINTER(Zorpa::Document::WorkSpace*)

namespace Zorpa::Document {

class BaseAutomationUI : public QWidget
{
    Q_OBJECT
public:
    explicit BaseAutomationUI(QWidget* parent);
    ~BaseAutomationUI() override;

    bool CommandOutputEnabled() const { return m_commandOutput; }
    void SetCommandOutputEnabled(bool enabled) { m_commandOutput = enabled; }

    // What the accept path of an effect or adjustment panel does next.
    enum class AcceptOutcome {
        ApplyPending,        // the command was sent; commit the pending change
        RevertToUndoPosition // nothing to commit; drop the preview
    };

    // The accept path: when the user accepted and the edited object differs
    // from the stored one, sends the command for the edited object and asks
    // for the pending change to be applied; otherwise asks for the revert.
    // The caller runs WorkSpace::ApplyPending or RevertToUndoPosition.
    AcceptOutcome DecideAccept(bool accepted, const Scriptable* edited, bool differsFromStored, const char* tag,
                               Zorpa::Document::WorkSpace* WS);

    // The frame of an adjustment panel: the panel's present layout moves into
    // a group box titled with the adjustment kind's title (context
    // "Adjustments"), and a new vertical box on the panel holds the group
    // box. With a handler a left-aligned "Defaults" button (context
    // "Brushes") under the moved layout calls it when clicked.
    // Returns the group box; the button is DefaultsButton().
    QGroupBox* CreateDefaultsBox(AdjustmentKind kind, std::function<void()> onDefaults);
    QGroupBox* DefaultsBox() const { return m_defaultsBox; }
    QPushButton* DefaultsButton() const { return m_defaultsButton; }
    // Sets the texts of CreateDefaultsBox's widgets again (a language change).
    void RetranslateDefaultsBox();

signals:
    void WriteCommand(const char* tag, Zorpa::Document::WorkSpace* WS, Zorpa::SettingsGroupRO* params = nullptr);

public slots:
    // Builds the command for owner (its SaveParams into a group named tag in
    // a temporary in-memory store) and emits WriteCommand. Nothing happens
    // while command output is disabled.
    void SendCommand(const Zorpa::Document::Scriptable* owner, const char* tag, Zorpa::Document::WorkSpace* WS);

private:
    bool m_commandOutput = false;
    std::optional<AdjustmentKind> m_defaultsKind;
    QGroupBox* m_defaultsBox = nullptr;
    QPushButton* m_defaultsButton = nullptr;
};

} // namespace Zorpa::Document
