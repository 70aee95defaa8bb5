#include "adjustpanels/presets/PresetsUI.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {

const QString kDefault = QStringLiteral("Default");
const QString kCustom = QStringLiteral("Custom");

QString PresetText(const QString& key)
{
    if (key.startsWith(QLatin1Char('.')))
        return QCoreApplication::translate("CTX:PresetTexts", key.mid(1).toUtf8().constData());
    return key;
}

} // namespace

PresetsUI::PresetsUI(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Presets"));
    resize(265, 48);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(2);
    column->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    column->addWidget(m_label);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(4);
    row->setContentsMargins(0, 1, 0, 4);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("cbPresets"));
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(m_combo);
    m_export = new QToolButton(this);
    m_export->setObjectName(QStringLiteral("bnExport"));
    m_import = new QToolButton(this);
    m_import->setObjectName(QStringLiteral("bnImport"));
    m_customAction = new QToolButton(this);
    m_customAction->setObjectName(QStringLiteral("bnCustomAction"));
    for (QToolButton* b : {m_export, m_import, m_customAction}) {
        b->setEnabled(false);
        row->addWidget(b);
    }
    column->addLayout(row);
    Retranslate();
    FillCombo();
}

PresetsUI::~PresetsUI() = default;

void PresetsUI::Attach(Presets* store, QObject* panel, const char* activatedSlot, const char* getParamsSlot,
                       const char* validateSlot)
{
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (store)
        connect(store, SIGNAL(changed(QString, int)), this, SLOT(OnPresets_changed(QString, int)));
    if (panel && activatedSlot)
        connect(this, SIGNAL(activatedPreset(QString)), panel, activatedSlot, Qt::DirectConnection);
    if (panel && getParamsSlot)
        connect(this, SIGNAL(getParams(Presets::Preset::ptr_t&)), panel, getParamsSlot, Qt::DirectConnection);
    if (panel && validateSlot && *validateSlot)
        connect(this, SIGNAL(validate(bool, const Presets::Preset*, bool&)), panel, validateSlot, Qt::DirectConnection);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setDuplicatesEnabled(true);
    FillCombo();
    connect(m_combo, SIGNAL(activated(int)), this, SLOT(OnCbPresets_activated(int)), Qt::UniqueConnection);
}

void PresetsUI::FillCombo()
{
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    m_combo->addItem(QCoreApplication::translate("DocumentFilters", "Default"), kDefault);
    m_combo->insertSeparator(1);
    bool builtIns = false;
    if (m_store) {
        for (const auto& e : m_store->Map()) {
            const bool builtIn = e.first.startsWith(QLatin1Char('.'));
            if (!builtIn && builtIns) {
                m_combo->insertSeparator(m_combo->count());
                builtIns = false;
            }
            builtIns = builtIns || builtIn;
            m_combo->addItem(PresetText(e.first), e.first);
            bool valid = true;
            emit validate(true, e.second.get(), valid);
            if (!valid)
                m_combo->setItemData(m_combo->count() - 1, palette().color(QPalette::Disabled, QPalette::WindowText),
                                     Qt::ForegroundRole);
        }
    }
    m_combo->insertSeparator(m_combo->count());
    m_combo->addItem(QCoreApplication::translate("DocumentFilters", "Custom"), kCustom);
    m_combo->setMaxVisibleItems(std::min(m_combo->count(), 50));
}

int PresetsUI::SelectKey(const QString& key)
{
    int index = -1;
    if (key.isEmpty() || key == kDefault)
        index = 0;
    else if (key == kCustom)
        index = m_combo->count() - 1;
    else
        index = m_combo->findData(key);
    if (index < 0)
        index = m_combo->count() - 1;
    if (index != m_combo->currentIndex())
        m_combo->setCurrentIndex(index);
    return index;
}

QString PresetsUI::CurrentKey() const { return m_combo->currentData().toString(); }

void PresetsUI::ActivatePreset(QString key)
{
    const QSignalBlocker block(m_combo);
    SelectKey(key);
}

void PresetsUI::Retranslate()
{
    m_label->setText(QCoreApplication::translate("Presets", "Presets"));
    m_export->setToolTip(QCoreApplication::translate("Presets", "Export Preset"));
    m_import->setToolTip(QCoreApplication::translate("Presets", "Import Preset"));
    if (m_combo->count() >= 2) {
        m_combo->setItemText(0, QCoreApplication::translate("DocumentFilters", "Default"));
        m_combo->setItemText(m_combo->count() - 1, QCoreApplication::translate("DocumentFilters", "Custom"));
    }
}

void PresetsUI::OnPresets_changed(QString, int)
{
    const QString key = CurrentKey();
    FillCombo();
    ActivatePreset(key);
}

void PresetsUI::OnCbPresets_activated(int index)
{
    if (index < 0 || index == m_combo->count() - 1)
        return;
    const QString key = index == 0 ? kDefault : m_combo->itemData(index).toString();
    if (key.isEmpty())
        return; // a separator
    if (key != kDefault) {
        const Presets::Preset::ptr_t preset = m_store ? m_store->Find(key) : Presets::Preset::ptr_t();
        bool valid = bool(preset);
        if (valid)
            emit validate(false, preset.get(), valid);
        if (!valid) {
            ActivatePreset(kCustom);
            return;
        }
    }
    emit activatedPreset(key);
}

} // namespace Zorpa::Document
