// The presets row at the top of an adjustment panel: a combo box with
// "Default", the stored presets of the panel's store and "Custom", and the
// export, import and custom-action buttons.
//
// The row talks to its panel through three signals, all connected directly
// by Attach, and one slot: activatedPreset when the user picks a preset (after
// validate accepted it), getParams when the row needs a preset of the panel's
// current parameters, validate to ask whether a preset fits the document;
// ActivatePreset shows which entry the panel's parameters match and emits
// nothing. It follows its store's `changed` signal.
//
// The custom-action button saves the current parameters under a typed name
// (state Save, then Naming while the combo box edits the name) or deletes
// the current user preset (state Delete); import and export run the dialogs
// of PresetsDialog.h. The bar that changes a store is PresetsUI::s_writer
// meanwhile and ignores the `changed` signal its own change causes; every
// other bar on the store follows it.
#pragma once

#include "adjustpanels/presets/Presets.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QToolButton;

namespace Zorpa::Document {

class PresetsUI : public QWidget
{
    Q_OBJECT
public:
    enum ActionState { None = 0, Delete = 1, Save = 2, Naming = 3 };

    explicit PresetsUI(QWidget* parent = nullptr);
    ~PresetsUI() override;

    ActionState State() const { return m_state; }
    QToolButton* CustomActionButton() const { return m_customAction; }
    QToolButton* ExportButton() const { return m_export; }
    QToolButton* ImportButton() const { return m_import; }
    // Whether the list holds a user preset (the entry before the closing
    // separator is one).
    bool HasUserPresets() const;

    bool eventFilter(QObject* object, QEvent* event) override;

    // The panel's handlers of the row's activatedPreset, getParams and
    // validate signals, called directly on the panel's thread.
    using ActivatedHandler = std::function<void(const QString& key)>;
    using GetParamsHandler = std::function<void(Presets::Preset::ptr_t& preset)>;
    using ValidateHandler = std::function<void(bool silence, const Presets::Preset* preset, bool& valid)>;
    // Binds the row to store and to the panel's handlers (the connections
    // live as long as panel; an empty onValidate is not connected).
    void Attach(Presets* store, QObject* panel, ActivatedHandler onActivated, GetParamsHandler onGetParams,
                ValidateHandler onValidate);
    Presets* Store() const { return m_store; }
    QComboBox* Combo() const { return m_combo; }
    // The key of the current entry ("Default", a stored key or "Custom").
    QString CurrentKey() const;

signals:
    void activatedPreset(QString key);
    void getParams(Presets::Preset::ptr_t& preset);
    void validate(bool silence, const Presets::Preset* preset, bool& valid);

public slots:
    void ActivatePreset(QString key);
    void Retranslate();

private slots:
    void OnPresets_changed(QString key, int action);
    void OnCbPresets_activated(int index);
    void OnBnCustomAction_clicked();
    void OnCustomEditingFinished();
    void OnExport_clicked();
    void OnImport_clicked();

private:
    void FillCombo();
    int SelectKey(const QString& key);
    void UpdateState();
    void SetState(ActionState state, bool selectCustom = false);
    void SelectCustom();
    // Inserts a user entry at its place in key order; returns its index.
    int InsertUserEntry(const QString& name);
    int SeparateFromBuiltIns(int index);
    void RemoveStraySeparator(int index);
    void SetButtonsForState();
    // The store call of this bar, with s_writer set around it.
    template <class F>
    void AsWriter(F&& f);

    static PresetsUI* s_writer;
    ActionState m_state = None;

    Presets* m_store = nullptr;
    QLabel* m_label = nullptr;
    QComboBox* m_combo = nullptr;
    QToolButton* m_export = nullptr;
    QToolButton* m_import = nullptr;
    QToolButton* m_customAction = nullptr;
};

} // namespace Zorpa::Document
