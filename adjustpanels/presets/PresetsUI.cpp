/*
 * Runs the preset bar: a combo box of presets with buttons for export, import and one custom
 * action. Attach binds it to a store and to the panel's handlers; after that a pick in the combo
 * is checked and passed to the panel by activatedPreset, and ActivatePreset lets the selection be
 * set from code. The state None, Save, Delete or Naming decides what the custom button does, and
 * Naming turns the combo into a text field. Bars on the same store follow each other through its
 * changed signal, with s_writer keeping a bar from reacting to its own writes.
 */
#include "adjustpanels/presets/PresetsUI.h"

#include "adjustpanels/PanelForms.h"
#include "adjustpanels/presets/PresetsDialog.h"
#include "core/ZorpaApplication.h"
#include "gui/PopupDialog.h"
#include "gui/styles/StyleInterface.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {

const QString kDefault = QStringLiteral("Default");
const QString kCustom = QStringLiteral("Custom");

// Built-in names lose their dot and are translated, so ".Soft" shows as the translation of "Soft".
// User names are shown as typed.
QString PresetText(const QString& key, const char* disambiguation = nullptr)
{
    if (key.startsWith(QLatin1Char('.')))
        return QCoreApplication::translate("CTX:PresetTexts", key.mid(1).toUtf8().constData(), disambiguation);
    return key;
}

bool IsBuiltIn(const QString& key) { return key.startsWith(QLatin1Char('.')); }

QString DocText(const char* text) { return QCoreApplication::translate("DocumentFilters", text); }

} // namespace

// The bar that is writing to its store at the moment, or null. It is shared by all bars.
PresetsUI* PresetsUI::s_writer = nullptr;

// Runs f with this bar marked as the writer. The bar has already updated its own combo, and
// OnPresets_changed would otherwise rebuild it. This relies on the store's signal arriving before
// f returns. The former writer is put back, so nested calls work.
template <class F>
void PresetsUI::AsWriter(F&& f)
{
    PresetsUI* before = s_writer;
    s_writer = this;
    f();
    s_writer = before;
}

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
        // The buttons stay off until Attach gives them a store and their connections.
        b->setEnabled(false);
        row->addWidget(b);
    }
    column->addLayout(row);
    Retranslate();
    FillCombo();
    // The cast fails under a plain Qt application object, and the bar then keeps the texts it
    // started with.
    if (auto* app = qobject_cast<ZorpaApplication*>(QCoreApplication::instance()))
        connect(app, &ZorpaApplication::languageChanged, this, &PresetsUI::Retranslate);
}

PresetsUI::~PresetsUI() = default;

void PresetsUI::Attach(Presets* store, QObject* panel, ActivatedHandler onActivated, GetParamsHandler onGetParams,
                       ValidateHandler onValidate)
{
    // A bar can be moved to another store, and signals from the old one must no longer reach it.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (store)
        connect(store, &Presets::changed, this, &PresetsUI::OnPresets_changed);
    // The three handlers are called directly because getParams and validate answer through
    // reference arguments that are read right after the emit. They are connected before FillCombo
    // below, which already emits validate.
    if (panel && onActivated)
        connect(this, &PresetsUI::activatedPreset, panel, std::move(onActivated), Qt::DirectConnection);
    if (panel && onGetParams)
        connect(this, &PresetsUI::getParams, panel, std::move(onGetParams), Qt::DirectConnection);
    if (panel && onValidate)
        connect(this, &PresetsUI::validate, panel, std::move(onValidate), Qt::DirectConnection);
    m_import->setEnabled(true);
    m_export->setEnabled(false);
    m_customAction->setEnabled(false);
    Style::SetStyledIcon(m_import, QStringLiteral("components/load"));
    Style::SetStyledIcon(m_export, QStringLiteral("components/save"));
    Style::SetStyledIcon(m_customAction, QStringLiteral("components/add"));
    // Unique connections keep a second Attach from making each click count twice.
    connect(m_import, &QToolButton::clicked, this, &PresetsUI::OnImport_clicked, Qt::UniqueConnection);
    connect(m_export, &QToolButton::clicked, this, &PresetsUI::OnExport_clicked, Qt::UniqueConnection);
    connect(m_customAction, &QToolButton::clicked, this, &PresetsUI::OnBnCustomAction_clicked, Qt::UniqueConnection);
    // Enter in the text field must not add an entry by itself; OnCustomEditingFinished checks the
    // name and inserts it.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setDuplicatesEnabled(true);
    FillCombo();
    connect(m_combo, QOverload<int>::of(&QComboBox::activated), this, &PresetsUI::OnCbPresets_activated,
            Qt::UniqueConnection);
    m_combo->installEventFilter(this);
}

// Rebuilds the list in a fixed layout: "Default", separator, built-ins, separator, user presets,
// separator, "Custom". With ".Soft" and "Mine" stored that makes 7 entries, "Mine" at index 4.
// Other methods count on "Default" being first and "Custom" last. Each entry carries its key as
// data, while separators have none. The old selection is lost, so callers select again.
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
            // Built-ins are followed by user presets in key order, so the separator goes where the
            // first user key after them appears.
            if (!builtIn && builtIns) {
                m_combo->insertSeparator(m_combo->count());
                builtIns = false;
            }
            builtIns = builtIns || builtIn;
            m_combo->addItem(PresetText(e.first), e.first);
            bool valid = true;
            emit validate(true, e.second.get(), valid);
            // A preset the panel finds invalid is drawn in the disabled colour but can still be
            // picked; OnCbPresets_activated checks it again.
            if (!valid)
                m_combo->setItemData(m_combo->count() - 1, palette().color(QPalette::Disabled, QPalette::WindowText),
                                     Qt::ForegroundRole);
        }
    }
    // An empty store: "Default", one separator, "Custom".
    if (m_combo->count() > 2)
        m_combo->insertSeparator(m_combo->count());
    m_combo->addItem(QCoreApplication::translate("DocumentFilters", "Custom"), kCustom);
    m_combo->setMaxVisibleItems(std::min(m_combo->count(), 50));
}

// Selects the entry of a key and returns its index. An empty key means "Default", and a key that
// is not listed falls back to "Custom". Callers block the combo's signals around it.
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

bool PresetsUI::HasUserPresets() const
{
    const int n = m_combo->count();
    // User presets stand just above the last separator, so entry n - 3 tells: with 7 entries it is
    // index 4, "Mine". With only ".Soft" stored there are 5 entries and index 2 is a built-in.
    // Fewer than 4 entries means no presets at all.
    if (n < 4)
        return false;
    const QString key = m_combo->itemData(n - 3).toString();
    return !key.isEmpty() && !IsBuiltIn(key);
}

void PresetsUI::SelectCustom()
{
    const QSignalBlocker block(m_combo);
    if (m_combo->currentIndex() != m_combo->count() - 1)
        m_combo->setCurrentIndex(m_combo->count() - 1);
}

void PresetsUI::SetButtonsForState()
{
    const bool naming = m_state == Naming;
    m_import->setEnabled(!naming);
    // Export offers user presets alone, so built-ins do not enable it.
    m_export->setEnabled(!naming && HasUserPresets());
    switch (m_state) {
    case None:
        m_customAction->setToolTip(QString());
        Style::SetStyledIcon(m_customAction, QStringLiteral("components/add"));
        m_customAction->setEnabled(false);
        break;
    case Save:
        m_customAction->setToolTip(DocText("Save custom preset"));
        Style::SetStyledIcon(m_customAction, QStringLiteral("components/add"));
        m_customAction->setEnabled(true);
        break;
    case Delete:
        m_customAction->setToolTip(DocText("Delete custom preset"));
        Style::SetStyledIcon(m_customAction, QStringLiteral("components/delete"));
        m_customAction->setEnabled(!IsBuiltIn(CurrentKey()));
        break;
    case Naming:
        m_customAction->setToolTip(DocText("Cancel save custom preset"));
        Style::SetStyledIcon(m_customAction, QStringLiteral("components/cancel"));
        m_customAction->setEnabled(true);
        break;
    }
}

// Changes the state and, when the combo is still a text field, ends the naming first. With
// selectCustom the last entry is selected as well.
void PresetsUI::SetState(ActionState state, bool selectCustom)
{
    // An unchanged state can still come with a new selection or a changed list, so those two are
    // refreshed.
    if (state == m_state) {
        if (selectCustom)
            SelectCustom();
        m_export->setEnabled(m_state != Naming && HasUserPresets());
        return;
    }
    if (m_combo->isEditable()) {
        // The text field is about to go away, and no late returnPressed from it may reach this
        // bar.
        if (QLineEdit* edit = m_combo->lineEdit())
            disconnect(edit, nullptr, this, nullptr);
        {
            const QSignalBlocker block(m_combo);
            // The index is taken before the switch and set again after it, so leaving the text
            // field does not change the selection.
            const int index = m_combo->currentIndex();
            m_combo->setEditable(false);
            m_combo->setCurrentIndex(index);
        }
        // Naming took the keyboard from the popup. It is given back after the current event has
        // been handled, and only if the popup still exists.
        if (auto* popup = qobject_cast<GUI::PopupDialog*>(parentWidget())) {
            QPointer<GUI::PopupDialog> guard(popup);
            QTimer::singleShot(0, popup, [guard] {
                if (guard)
                    guard->SetEnabledKeyboard();
            });
        }
    }
    m_state = state;
    SetButtonsForState();
    if (selectCustom)
        SelectCustom();
}

void PresetsUI::UpdateState()
{
    const int index = m_combo->currentIndex();
    // "Custom" alone does not tell whether there is something to save, so Save or None is left as
    // it was.
    if (index == m_combo->count() - 1 && index > 0)
        return; // "Custom": the state stays
    const QString key = CurrentKey();
    if (index < 0 || index == 0 || key == kDefault)
        SetState(None);
    else
        SetState(IsBuiltIn(key) ? None : Delete);
}

// Shows a key without emitting activatedPreset, so the panel is not asked to apply it. "Custom"
// also offers saving. A key that is not listed ends on "Custom" and keeps the current state.
void PresetsUI::ActivatePreset(QString key)
{
    {
        const QSignalBlocker block(m_combo);
        SelectKey(key);
    }
    if (key == kDefault)
        SetState(None);
    else if (key == kCustom)
        SetState(Save, true);
    else
        UpdateState();
}

void PresetsUI::Retranslate()
{
    m_label->setText(QCoreApplication::translate("Presets", "Presets"));
    m_export->setToolTip(QCoreApplication::translate("Presets", "Export Preset"));
    m_import->setToolTip(QCoreApplication::translate("Presets", "Import Preset"));
    // The constructor calls this before FillCombo, when the combo is still empty.
    if (m_combo->count() >= 2) {
        m_combo->setItemText(0, QCoreApplication::translate("DocumentFilters", "Default"));
        m_combo->setItemText(m_combo->count() - 1, QCoreApplication::translate("DocumentFilters", "Custom"));
    }
    const QByteArray store = m_store ? m_store->Name().toUtf8() : QByteArray();
    for (int i = 1; i + 1 < m_combo->count(); ++i) {
        const QString key = m_combo->itemData(i).toString();
        // The store name goes along as disambiguation, so one preset name can be translated
        // differently for different panels. User names stay as they are.
        if (IsBuiltIn(key))
            m_combo->setItemText(i, PresetText(key, store.isEmpty() ? nullptr : store.constData()));
    }
    // Without a store the buttons must stay off, and SetButtonsForState would enable import.
    if (m_store)
        SetButtonsForState();
}

// Call it with the index of an entry just removed. When "Mine" goes from index 4 of the 7 entries,
// the last separator moves there and follows the one at 3, so it is dropped and 5 entries remain.
// If another preset moved into the gap, nothing happens.
void PresetsUI::RemoveStraySeparator(int index)
{
    const int n = m_combo->count();
    if (index < 0 || index >= n || !m_combo->itemText(index).isEmpty())
        return;
    if (index == 0 || index == n - 1 || m_combo->itemText(index - 1).isEmpty())
        m_combo->removeItem(index);
}

// The first user preset after built-ins needs its own separator. The returned index lies behind
// it, so the caller inserts at the right place.
int PresetsUI::SeparateFromBuiltIns(int index)
{
    if (index > 0 && IsBuiltIn(m_combo->itemData(index - 1).toString())) {
        m_combo->insertSeparator(index);
        ++index;
    }
    return index;
}

int PresetsUI::InsertUserEntry(const QString& name)
{
    int at = m_combo->count() - 2; // the closing separator
    for (int i = 2; i < m_combo->count() - 1; ++i) {
        const QString key = m_combo->itemData(i).toString();
        // Keeps the store's key order. Among "Mine" and "Zed", a new "Night" stops at "Zed" and
        // goes in front of it.
        if (!key.isEmpty() && !(key < name)) {
            at = i;
            break;
        }
    }
    const QSignalBlocker block(m_combo);
    at = SeparateFromBuiltIns(at);
    m_combo->insertItem(at, name, name);
    m_combo->setCurrentIndex(at);
    m_combo->setMaxVisibleItems(std::min(m_combo->count(), 50));
    return at;
}

void PresetsUI::OnPresets_changed(QString key, int action)
{
    // The change came from this bar, which has already updated its combo.
    if (s_writer == this)
        return;
    if (action == Presets::Removed) {
        const int index = m_combo->findData(key);
        if (index < 0)
            return;
        // Noted before the removal, because the combo moves its selection when the current entry
        // goes.
        const bool current = index == m_combo->currentIndex();
        {
            const QSignalBlocker block(m_combo);
            m_combo->removeItem(index);
            RemoveStraySeparator(index);
        }
        // The selected preset was removed elsewhere, but the panel still holds its parameters, so
        // they are offered as "Custom" to be saved.
        if (current)
            SetState(Save, true);
        else
            m_export->setEnabled(m_state != Naming && HasUserPresets());
        return;
    }
    // A replaced preset keeps its name and its place, so the list needs no rebuilding.
    if (action != Presets::Added)
        return;
    bool update = key.isEmpty();
    // FillCombo resets the selection, so the key is remembered here and selected again afterwards.
    QString remembered = CurrentKey();
    if (!key.isEmpty()) {
        const int index = m_combo->findData(key);
        if (index > 0 && index == m_combo->currentIndex()) {
            remembered = key;
            update = true;
        }
    }
    FillCombo();
    {
        const QSignalBlocker block(m_combo);
        SelectKey(remembered);
    }
    if (update)
        UpdateState();
    else
        m_export->setEnabled(m_state != Naming && HasUserPresets());
}

// Handles a pick by the user. The choice is ignored during naming, and "Custom" changes the button
// state without telling the panel anything.
void PresetsUI::OnCbPresets_activated(int index)
{
    if (m_combo->isEditable() || index < 0)
        return;
    if (index == m_combo->count() - 1) {
        SetState(m_state == Save ? Save : None);
        return;
    }
    const QString key = index == 0 ? kDefault : m_combo->itemData(index).toString();
    if (key.isEmpty())
        return; // a separator
    if (key != kDefault) {
        // The entry may be outdated or unfit for the panel, so it is looked up and validated
        // again. If that fails, the bar goes to "Custom" and the panel keeps its parameters.
        const Presets::Preset::ptr_t preset = m_store ? m_store->Find(key) : Presets::Preset::ptr_t();
        bool valid = bool(preset);
        if (valid)
            emit validate(false, preset.get(), valid);
        if (!valid) {
            SetState(None, true);
            return;
        }
    }
    // Set before the signal, so a handler that calls ActivatePreset in answer has the last word.
    SetState(key == kDefault || IsBuiltIn(key) ? None : Delete);
    emit activatedPreset(key);
}

// The one button does what the state says: Save opens the text field, Naming cancels it and
// returns to Save, Delete removes the selected user preset.
void PresetsUI::OnBnCustomAction_clicked()
{
    switch (m_state) {
    case Naming: SetState(Save); break;
    case Save: {
        m_customAction->setFocus();
        m_state = Naming;
        SetButtonsForState();
        m_combo->setEditable(true);
        if (auto* popup = qobject_cast<GUI::PopupDialog*>(parentWidget()))
            popup->SetIgnoreKeyboard();
        QLineEdit* edit = m_combo->lineEdit();
        // The built-in completer would extend the typed text to a listed name, making it hard to
        // enter a new one that begins the same way.
        m_combo->setCompleter(nullptr);
        edit->setText(m_store ? m_store->NewCustomName() : QString());
        edit->selectAll();
        m_combo->setFocus();
        connect(edit, &QLineEdit::returnPressed, this, &PresetsUI::OnCustomEditingFinished, Qt::UniqueConnection);
        break;
    }
    case Delete: {
        const int index = m_combo->currentIndex();
        // The key is read before removeItem, after which the combo points at another entry.
        const QString key = CurrentKey();
        if (key.isEmpty() || IsBuiltIn(key) || key == kDefault || key == kCustom)
            return;
        {
            const QSignalBlocker block(m_combo);
            m_combo->removeItem(index);
            RemoveStraySeparator(index);
        }
        // The panel still holds the deleted preset's parameters, so they can be saved again.
        SetState(Save, true);
        if (m_store)
            AsWriter([&] { m_store->Remove(key); });
        m_export->setEnabled(HasUserPresets());
        break;
    }
    case None: break;
    }
}

void PresetsUI::OnCustomEditingFinished()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit && m_combo->isEditable())
        edit = m_combo->lineEdit();
    // Enter counts only while a name is being typed.
    if (!edit || m_state != Naming)
        return;
    const QString name = edit->text();
    if (name.isEmpty())
        return;
    // Both words are keys with a fixed meaning in the combo, so no preset may take them. The text
    // field stays open for another name.
    if (name == kDefault || name == kCustom) {
        PanelMessage(this, QMessageBox::Critical, DocText("Preset name \"%1\" reservied").arg(name), QMessageBox::Ok);
        m_combo->setFocus();
        return;
    }
    int existing = -1;
    for (int i = 1; i < m_combo->count(); ++i)
        if (m_combo->itemText(i) == name && !m_combo->itemData(i).toString().isEmpty()) {
            existing = i;
            break;
        }
    if (existing > 0 &&
        PanelMessage(this, QMessageBox::Question, DocText("Preset name \"%1\" already exist, override ?").arg(name),
                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        m_combo->setFocus();
        return;
    }
    Presets::Preset::ptr_t preset;
    // The panel puts its current parameters into preset before emit returns. With none, or with
    // the defaults, nothing is stored and naming ends.
    emit getParams(preset);
    if (!preset || preset->IsDefault() || !m_store) {
        SetState(None);
        return;
    }
    if (existing < 0) {
        SetState(Delete); // ends the naming first
        InsertUserEntry(name);
        AsWriter([&] { m_store->Put(name, preset, Presets::Added); });
    } else if (m_store->Find(name)) {
        SetState(Delete);
        {
            const QSignalBlocker block(m_combo);
            m_combo->setCurrentIndex(m_combo->findData(name));
        }
        AsWriter([&] { m_store->Put(name, preset, Presets::Replaced); });
    } else {
        QString numbered;
        // The text belongs to an entry stored under another key, such as ".Soft", which is left
        // alone. "Soft" is then saved as "Soft1", or as "Soft2" when "Soft1" is taken.
        for (int n = 1;; ++n) {
            numbered = QStringLiteral("%1%2").arg(name).arg(n);
            if (!m_store->Find(numbered))
                break;
        }
        SetState(Delete);
        InsertUserEntry(numbered);
        AsWriter([&] { m_store->Put(numbered, preset, Presets::Added); });
    }
    // SetState ran before the new entry was in the list, so export and the delete button are
    // worked out again for the final selection.
    SetButtonsForState();
}

// Escape cancels the naming. It is consumed here, so a surrounding dialog or popup does not take
// it as its own and close. The cancel itself waits for the event loop, because it removes the text
// field that is in use during this event.
bool PresetsUI::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_combo && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && m_combo->isEditable() &&
            m_combo->hasFocus()) {
            QTimer::singleShot(0, this, &PresetsUI::OnBnCustomAction_clicked);
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

void PresetsUI::OnExport_clicked()
{
    if (!m_store)
        return;
    ExportPresetsDialog dialog(m_store, this);
    dialog.exec();
}

void PresetsUI::OnImport_clicked()
{
    if (!m_store)
        return;
    // Unlike saving and deleting, the import is not run through AsWriter, so the store's signal
    // also reaches this bar and rebuilds its list.
    ImportPresetsDialog dialog(m_store, this);
    dialog.exec();
}

} // namespace Zorpa::Document
