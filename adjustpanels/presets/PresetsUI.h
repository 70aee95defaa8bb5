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
// Saving, deleting, importing and exporting presets come with the preset
// files; until then the three buttons stay disabled.
#pragma once

#include "adjustpanels/presets/Presets.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace Zorpa::Document {

class PresetsUI : public QWidget
{
    Q_OBJECT
public:
    explicit PresetsUI(QWidget* parent = nullptr);
    ~PresetsUI() override;

    // Binds the row to store and to the panel's slots (SLOT() signatures;
    // validateSlot may be null).
    void Attach(Presets* store, QObject* panel, const char* activatedSlot, const char* getParamsSlot,
                const char* validateSlot);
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

private:
    void FillCombo();
    int SelectKey(const QString& key);

    Presets* m_store = nullptr;
    QLabel* m_label = nullptr;
    QComboBox* m_combo = nullptr;
    QToolButton* m_export = nullptr;
    QToolButton* m_import = nullptr;
    QToolButton* m_customAction = nullptr;
};

} // namespace Zorpa::Document
