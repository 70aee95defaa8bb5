/*
 * Lets the user tick preset names in a list, then exports or imports the ticked ones. The base
 * class builds the window and keeps the ticks, "Select all" and the OK button in step, while the
 * derived classes supply the names (PresetNames) and carry out the choice (Apply). Names are
 * fetched when the dialog is shown; for an import, that is also when the file is asked for, and an
 * empty list closes the dialog again. The path used last is kept in the panel settings, so the
 * next file dialog starts in its folder.
 */
#include "adjustpanels/presets/PresetsDialog.h"

#include "adjustpanels/PanelForms.h"
#include "adjustpanels/PanelSettings.h"
#include "adjustpanels/presets/Presets.h"
#include "core/Locations.h"
#include "core/SettingsXML.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace Zorpa::Document {

namespace {

const QString kLastPath = QStringLiteral("Filters/LastPresetsPath");

// A function-local static is built on first use, so a chooser can be set without depending on the
// order in which file-level objects are initialized.
PresetsDialog::ChooseFile& OpenChooser()
{
    static PresetsDialog::ChooseFile f;
    return f;
}

PresetsDialog::ChooseFile& SaveChooser()
{
    static PresetsDialog::ChooseFile f;
    return f;
}

QString UiText(const char* text) { return QCoreApplication::translate("PresetsDialogUIClass", text); }
QString DialogText(const char* text) { return QCoreApplication::translate("PresetsDialog", text); }

QFrame* Line(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setMaximumHeight(1);
    return line;
}

} // namespace

// The choosers are shared by the whole process. Passing empty functions brings the Qt file dialogs
// back.
void PresetsDialog::SetFileDialogs(ChooseFile open, ChooseFile save)
{
    OpenChooser() = std::move(open);
    SaveChooser() = std::move(save);
}

// Builds one window for both uses and hides the import controls for an export. The list stays
// empty here because PresetNames is virtual and cannot reach the derived class from this
// constructor.
PresetsDialog::PresetsDialog(Presets* store, bool import, QWidget* parent)
    : GUI::FileOptionsDialog(parent, 29), m_store(store)
{
    setObjectName(QStringLiteral("PresetsDialog"));
    resize(320, 240);
    setMinimumSize(320, 240);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QVBoxLayout;
    body->setObjectName(QStringLiteral("verticalLayout"));
    body->setSpacing(0);
    body->setContentsMargins(0, 6, 0, 6);
    auto* listBox = new QVBoxLayout;
    listBox->setObjectName(QStringLiteral("verticalLayout_3"));
    listBox->setSpacing(6);
    listBox->setContentsMargins(7, 0, 7, 3);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lsPresets"));
    m_global = new QCheckBox(this);
    m_global->setObjectName(QStringLiteral("ckGlobal"));
    listBox->addWidget(m_list);
    listBox->addWidget(m_global);
    body->addLayout(listBox);
    QFrame* line2 = Line(this, "line_2");
    body->addWidget(line2);
    auto* deleteBox = new QVBoxLayout;
    deleteBox->setObjectName(QStringLiteral("verticalLayout_4"));
    deleteBox->setSpacing(6);
    deleteBox->setContentsMargins(7, 3, 7, 3);
    m_deleteAll = new QCheckBox(this);
    m_deleteAll->setObjectName(QStringLiteral("chkDeleteAll"));
    m_deleteAll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    deleteBox->addWidget(m_deleteAll);
    body->addLayout(deleteBox);
    m_action = new QGroupBox(this);
    m_action->setObjectName(QStringLiteral("grpAction"));
    auto* choice = new QHBoxLayout(m_action);
    choice->setObjectName(QStringLiteral("horizontalLayout_2"));
    choice->setSpacing(6);
    choice->setContentsMargins(7, 6, 7, 0);
    m_rename = new QRadioButton(m_action);
    m_rename->setObjectName(QStringLiteral("btnRename"));
    // Renaming is the preset choice, so a stored preset is replaced only when the user asks for
    // it.
    m_rename->setChecked(true);
    m_replace = new QRadioButton(m_action);
    m_replace->setObjectName(QStringLiteral("btnReplace"));
    choice->addWidget(m_rename);
    choice->addWidget(m_replace);
    body->addWidget(m_action);
    outer->addLayout(body);
    outer->addWidget(Line(this, "line"));
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("hboxLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(7, 6, 7, 6);
    buttons->addStretch(1);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    // With this off and Cancel as the default button, Enter cancels and does not start the import
    // or export.
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_cancel->setDefault(true);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);

    m_global->setText(DialogText("Select all"));
    m_deleteAll->setText(DialogText("Delete all before import"));
    m_action->setTitle(DialogText("If preset name already used, then"));
    m_rename->setText(DialogText("Rename And Add"));
    m_replace->setText(DialogText("Replace"));
    m_cancel->setText(DialogText("Cancel"));

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With every user preset deleted first, the choice for names already used is greyed out.
    connect(m_deleteAll, &QCheckBox::toggled, m_action, &QWidget::setDisabled);
    // Connects the on_<object name>_<signal> slots, so "btnOk", "ckGlobal" and "lsPresets" must
    // match the slot names. The widgets have to be named children by now, or their slots would not
    // be connected.
    QMetaObject::connectSlotsByName(this);
    ApplyWindowFlags(outer, 32);
    line2->setVisible(import);
    m_deleteAll->setVisible(import);
    m_action->setVisible(import);
    setWindowTitle(UiText("User presets"));
    m_ok->setText(import ? UiText("Import") : UiText("Export"));
    // Stays off until showEvent has filled the list and counted the ticks.
    m_ok->setEnabled(false);
}

PresetsDialog::~PresetsDialog() = default;

QString PresetsDialog::Filter()
{
    return QCoreApplication::translate("Presets", "presets") + QStringLiteral(" (*.presets)");
}

void PresetsDialog::showEvent(QShowEvent* event)
{
    {
        // Without the blocker, adding and ticking the items would run SyncSelectAll again and
        // again on a half-filled list.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (const QString& name : PresetNames()) {
            auto* item = new QListWidgetItem(name, m_list);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Checked);
        }
    }
    // The blocked signals did not reach the slot, so the check box and OK are brought up to date
    // by hand.
    SyncSelectAll();
    GUI::FileOptionsDialog::showEvent(event);
    // Nothing to choose from, or the import file was refused or not chosen. Closing waits for the
    // event loop, since rejecting inside the show event would come before exec() has a loop to
    // end.
    if (m_list->count() == 0)
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Derives "Select all" and OK from the item ticks: 5 of 5 gives checked, 0 of 5 unchecked, 3 of 5
// partial. An empty list counts as unchecked. Setting the box here does not call
// on_ckGlobal_clicked, because clicked is emitted for a user's click and not for a state set in
// code.
void PresetsDialog::SyncSelectAll()
{
    int checked = 0;
    for (int i = 0; i < m_list->count(); ++i)
        checked += m_list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    const int n = m_list->count();
    if (n == 0 || checked == 0 || checked == n) {
        // Outside the mixed case the box has two states, so a click cannot make it partial.
        m_global->setTristate(false);
        m_global->setCheckState(n > 0 && checked == n ? Qt::Checked : Qt::Unchecked);
    } else {
        m_global->setTristate(true);
        m_global->setCheckState(Qt::PartiallyChecked);
    }
    m_ok->setEnabled(checked > 0);
}

void PresetsDialog::on_lsPresets_itemChanged(QListWidgetItem*) { SyncSelectAll(); }

// Passes the box's state on to every item. The partial state only reports a mixed list, so a click
// that lands on it is taken as "check all".
void PresetsDialog::on_ckGlobal_clicked()
{
    if (m_global->checkState() == Qt::PartiallyChecked)
        m_global->setCheckState(Qt::Checked);
    m_global->setTristate(false);
    const Qt::CheckState state = m_global->checkState();
    // OK is set here directly because the item signals are blocked below and SyncSelectAll does
    // not run.
    m_ok->setEnabled(state != Qt::Unchecked && m_list->count() > 0);
    const QSignalBlocker block(m_list);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(state);
}

void PresetsDialog::on_btnOk_clicked()
{
    QStringList names;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            names << m_list->item(i)->text();
    Apply(names, m_replace->isChecked(), m_deleteAll->isChecked());
    accept();
}

QString PresetsDialog::LastPresetsFolder()
{
    const QString last = PanelSettingsStore()->value(kLastPath).toString();
    // The setting holds a file path, so "/a/b/x.presets" gives "/a/b".
    if (!last.isEmpty())
        return QFileInfo(last).absolutePath();
    return Locations::writable(Locations::UserPresets);
}

QString PresetsDialog::AskImportFile(QWidget* parent, const QString& filter)
{
    const QString caption = UiText("Import presets");
    QString path = OpenChooser() ? OpenChooser()(parent, caption, LastPresetsFolder(), filter)
                                 : QFileDialog::getOpenFileName(parent, caption, LastPresetsFolder(), filter);
    // An empty path means cancelled and leaves the remembered one as it was.
    if (!path.isEmpty()) {
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        PanelSettingsStore()->setValue(kLastPath, path);
    }
    return path;
}

QString PresetsDialog::AskExportFile(QWidget* parent, const QString& defaultName, const QString& filter,
                                     const QString& extension)
{
    QString proposed = LastPresetsFolder();
    // The folder may come with or without a closing separator, and the proposed path must have
    // exactly one before the name.
    if (!proposed.endsWith(QLatin1Char('/')) && !proposed.endsWith(QLatin1Char('\\')))
        proposed += QLatin1Char('/');
    proposed += defaultName;
    const QString caption = UiText("Export presets");
    QString path = SaveChooser() ? SaveChooser()(parent, caption, proposed, filter)
                                 : QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    if (path.isEmpty())
        return path;
    // The steps build on each other: "Warm.. " is trimmed to "Warm..", loses its dots and becomes
    // "Warm.presets". Trimming has to come first, or the trailing space would hide the dots.
    path = path.trimmed();
    while (path.endsWith(QLatin1Char('.')))
        path.chop(1);
    if (!path.endsWith(extension))
        path += extension;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    PanelSettingsStore()->setValue(kLastPath, path);
    return path;
}

QStringList ExportPresetsDialog::PresetNames()
{
    QStringList names;
    // Map returns a copy, so the store's lock is not held while the names are gathered.
    for (const auto& e : m_store->Map())
        if (!e.first.startsWith(QLatin1Char('.')))
            names << e.first;
    return names;
}

// The file is asked for only now, after OK. The two flags concern imports and are ignored here.
void ExportPresetsDialog::Apply(const QStringList& names, bool, bool)
{
    const QString path =
        AskExportFile(this, QStringLiteral("%1_exported").arg(m_store->Name()), Filter(), QStringLiteral(".presets"));
    if (path.isEmpty())
        return;
    SettingsXML doc(path, false);
    m_store->Export(doc, std::vector<QString>(names.begin(), names.end()));
}

QStringList ImportPresetsDialog::PresetNames()
{
    // Runs from showEvent, so the file dialog opens before the list has any content. The path is
    // kept for Apply.
    m_path = AskImportFile(this, Filter());
    if (m_path.isEmpty())
        return {};
    SettingsXML doc(m_path, true);
    std::vector<QString> names;
    // An unreadable document, one with no elements for this store and one with only unnamed
    // elements all end in the same message and an empty list.
    if (doc.status() != 0 || !m_store->ReadNames(doc, names) || names.empty()) {
        PanelMessage(this, QMessageBox::Critical, "The presets file is designed for another effect", QMessageBox::Ok);
        return {};
    }
    return QStringList(names.begin(), names.end());
}

void ImportPresetsDialog::Apply(const QStringList& names, bool replace, bool deleteAll)
{
    if (m_path.isEmpty())
        return;
    // The document read for the list is gone by now, so the file is opened again and only the
    // ticked names carry over.
    SettingsXML doc(m_path, true);
    m_store->Import(doc, std::vector<QString>(names.begin(), names.end()), replace, deleteAll);
}

} // namespace Zorpa::Document
