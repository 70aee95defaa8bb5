/*
 * Keeps named gradients in entries, keyed by id, and shows them as list items that carry the id in
 * their user role; AddGradient fills both. Ids below zero mark presets, read anew from their file
 * at each load; the others are the user's, and these are what gets saved and exported. Adding and
 * deleting save to the settings and then notify through the shared signaller, and each library
 * reloads unless the stored timestamp is the one it last saw. currentGradient is the gradient
 * being matched or added, and currentName follows the name field.
 */
#include "gui/GradientLibrary.h"

#include "core/Locations.h"
#include "core/Settings.h"
#include "core/ZorpaApplication.h"
#include "gui/GradientLibraryFile.h"
#include "gui/GradientPreview.h"
#include "gui/GuiSettings.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"
#include "gui/ZorpaMessageBox.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollBar>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Zorpa::GUI {

using Document::GradientData;

namespace {

// Shared by the libraries of the process: the count creates the signaller with the first and
// deletes it with the last. Nothing here is locked, so it belongs to the GUI thread.
Signaller* g_signaller = nullptr;
int g_libraries = 0;
QString g_presetsPath;

const QString kGroup = QStringLiteral("Gradient");
const QString kLibrary = QStringLiteral("GradientLibrary");
const QString kLastFile = QStringLiteral("lastGradientsLibraryFile");

// Translated at each call, so the text follows a change of language.
QString NewGradientName() { return QCoreApplication::translate("Gradient", "New Gradient"); }

int Scaled(double v) { return int(std::lround(v * Style::CurrentStyleScale())); }

// Positions may differ by up to a millionth, which absorbs small rounding differences; the other
// values compared must match, and the stops are taken pair by pair in their order.
bool SameGradient(const GradientData& a, const GradientData& b)
{
    if (a.smooth != b.smooth || a.points.size() != b.points.size())
        return false;
    for (size_t i = 0; i < a.points.size(); ++i) {
        const GradientData::Point& p = a.points[i];
        const GradientData::Point& q = b.points[i];
        if (std::fabs(double(p.position) - double(q.position)) > 0.000001 || p.colorEnabled != q.colorEnabled ||
            p.opacityEnabled != q.opacityEnabled || p.opacity != q.opacity || !p.color.IsEqual(q.color, true))
            return false;
    }
    return true;
}

} // namespace

GradientsDelegate::GradientsDelegate(GradientLibrary* owner) : QStyledItemDelegate(owner), library(owner) {}

void GradientsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const bool enabled = option.state & QStyle::State_Enabled;
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base));
    const int id = index.data(Qt::UserRole).toInt();
    const int inset = Scaled(2.0);
    // The inset leaves a rim of the fill visible, which is how a selected row shows its highlight
    // around the preview. At scale 1.5 it is 3 pixels.
    const QRect r = option.rect.adjusted(inset, inset, -inset, -inset);
    PaintGradientPreview(*painter, library, library->GetGradient(id), r, enabled);
    painter->restore();
}

QSize GradientsDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QVariant hint = index.data(Qt::SizeHintRole);
    if (hint.isValid())
        return hint.canConvert<QSize>() ? hint.toSize() : QSize();
    return QSize(Scaled(100), Scaled(20));
}

GradientLibrary::GradientLibrary(QWidget* parent) : QWidget(parent), currentName(NewGradientName())
{
    if (g_libraries++ == 0)
        g_signaller = new Signaller;
    setObjectName(QStringLiteral("GradientLibrary"));
    resize(642, 428);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(2);
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("gradientList"));
    Style::SetStyledShape(list->verticalScrollBar(), QStringLiteral("ScrollMini"));
    layout->addWidget(list);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    layout->addWidget(nameEdit);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(5);
    auto button = [this, row](const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    btnNew = button("btnNew");
    btnDelete = button("btnDelete");
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnImport = button("btnImport");
    btnExport = button("btnExport");
    layout->addLayout(row);

    Style::SetStyledIcon(btnNew, QStringLiteral("components/add"), QStringLiteral("None"));
    Style::SetStyledIcon(btnDelete, QStringLiteral("components/delete"), QStringLiteral("None"));
    Style::SetStyledIcon(btnImport, QStringLiteral("components/load"), QStringLiteral("None"));
    Style::SetStyledIcon(btnExport, QStringLiteral("components/save"), QStringLiteral("None"));
    delegate = new GradientsDelegate(this);
    list->setItemDelegate(delegate);

    // This reacts to clicks, not to a selection made from code, so AddGradient and
    // OnGradientSelected update the name and the button themselves.
    connect(list, &QListWidget::itemClicked, this, &GradientLibrary::OnItemChanged);
    // textChanged also fires for setText, so the code sets currentName first and OnEditFinished
    // then finds nothing to do.
    connect(nameEdit, &QLineEdit::textChanged, this, &GradientLibrary::OnEditFinished);
    connect(nameEdit, &QLineEdit::returnPressed, this, &GradientLibrary::OnNameChanged);
    connect(btnNew, &QToolButton::clicked, this, &GradientLibrary::OnNewClicked);
    connect(btnDelete, &QToolButton::clicked, this, &GradientLibrary::OnDeleteClicked);
    connect(btnImport, &QToolButton::clicked, this, &GradientLibrary::OnImportClicked);
    connect(btnExport, &QToolButton::clicked, this, &GradientLibrary::OnExportClicked);
    if (ZorpaApplication* app = ZorpaApplication::instance())
        connect(app, &ZorpaApplication::languageChanged, this, &GradientLibrary::Retranslate);
    connect(g_signaller, &Signaller::notify, this, &GradientLibrary::ReloadLib);
    Retranslate();
    nameEdit->setText(currentName);
    btnDelete->setEnabled(false);
}

GradientLibrary::~GradientLibrary()
{
    if (--g_libraries == 0) {
        delete g_signaller;
        g_signaller = nullptr;
    }
}

void GradientLibrary::SetPresetsPath(const QString& path) { g_presetsPath = path; }

void GradientLibrary::Retranslate()
{
    setWindowTitle(QCoreApplication::translate("GradientLibrary", "Form"));
    btnNew->setToolTip(QCoreApplication::translate("GradientLibrary", "New Gradient"));
    btnDelete->setToolTip(QCoreApplication::translate("GradientLibrary", "Delete Gradient"));
    btnImport->setToolTip(QCoreApplication::translate("GradientLibrary", "Import Library"));
    btnExport->setToolTip(QCoreApplication::translate("GradientLibrary", "Export Library"));
}

int GradientLibrary::CurrentId() const
{
    QListWidgetItem* item = list->currentItem();
    // kNextId doubles as the answer for no selection; Update() relies on that.
    return item ? item->data(Qt::UserRole).toInt() : kNextId;
}

// Adds the list item and the entry together and returns the id used. Passing kNextId draws a fresh
// id; an empty name has one made from currentName.
int GradientLibrary::AddGradient(const GradientData& gradient, const QString& name, bool select, int id)
{
    auto* item = new QListWidgetItem(list);
    QString q;
    if (QListWidgetItem* current = list->currentItem()) {
        auto it = entries.find(current->data(Qt::UserRole).toInt());
        if (it != entries.end())
            q = it->second.name;
    }
    // nextId stays above each user id met: loading id 7 while nextId is 3 moves it to 8. Preset
    // ids, being negative, leave it alone.
    if (id == kNextId)
        id = nextId++;
    else if (id >= 0 && nextId <= id)
        nextId = id + 1;
    item->setData(Qt::UserRole, id);
    QString entryName = name;
    if (entryName.isEmpty()) {
        // If the name field still shows the selected entry's name, the new one gets a number: Sky
        // becomes Sky (1), and Sky (1) becomes Sky (2). A name the user has typed is taken as it
        // is. Other entries are not checked, so equal names can occur.
        if (q == currentName) {
            static const QRegularExpression numbered(QStringLiteral("\\((\\d+)\\)$"));
            const QRegularExpressionMatch m = numbered.match(currentName);
            if (m.hasMatch()) {
                const qlonglong n = m.captured(1).toLongLong();
                entryName = currentName.left(m.capturedStart(0)) + QStringLiteral("(%1)").arg(n + 1);
            } else {
                entryName = currentName + QStringLiteral(" (1)");
            }
        } else {
            entryName = currentName;
        }
    }
    item->setToolTip(entryName);
    entries[id] = Entry{entryName, gradient};
    if (select) {
        list->setCurrentItem(item);
        currentName = entryName;
        nameEdit->setText(currentName);
        UpdateDeleteButton();
    }
    return id;
}

// Presets have negative ids, so the button stays off for them.
void GradientLibrary::UpdateDeleteButton()
{
    QListWidgetItem* item = list->currentItem();
    btnDelete->setEnabled(!entries.empty() && item && item->data(Qt::UserRole).toInt() >= 0);
}

void GradientLibrary::OnItemChanged(QListWidgetItem* item)
{
    if (item) {
        const int id = item->data(Qt::UserRole).toInt();
        auto it = entries.find(id);
        if (it != entries.end()) {
            currentName = it->second.name;
            // OnNewClicked and OnNameChanged add currentGradient, so a click has to load it from
            // the clicked entry.
            currentGradient = it->second.gradient;
        }
        emit GradientSelected(id);
    } else {
        currentName = NewGradientName();
    }
    nameEdit->setText(currentName);
    UpdateDeleteButton();
}

// Selects from code: unlike a click, it leaves currentGradient alone and does not emit
// GradientSelected, so a caller that sets the gradient gets no echo. An id that is not in the list
// changes nothing.
void GradientLibrary::OnGradientSelected(int id)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->data(Qt::UserRole).toInt() != id)
            continue;
        {
            const QSignalBlocker block(list);
            list->setCurrentItem(item);
        }
        auto it = entries.find(id);
        if (it != entries.end())
            currentName = it->second.name;
        nameEdit->setText(currentName);
        UpdateDeleteButton();
        return;
    }
}

void GradientLibrary::SetGradient(const GradientData& gradient)
{
    currentGradient = gradient;
    for (const auto& [id, entry] : entries) {
        if (SameGradient(entry.gradient, gradient)) {
            OnGradientSelected(id);
            return;
        }
    }
    // No entry matches, so the gradient counts as a new one: nothing stays selected, and the
    // delete button goes off.
    currentName = NewGradientName();
    {
        const QSignalBlocker block(list);
        list->setCurrentItem(nullptr);
        list->clearSelection();
    }
    nameEdit->setText(currentName);
    UpdateDeleteButton();
}

// An id without an entry yields the current gradient, so the delegate still has something to
// paint.
GradientData GradientLibrary::GetGradient(int id) const
{
    auto it = entries.find(id);
    return it != entries.end() ? it->second.gradient : currentGradient;
}

void GradientLibrary::OnNewClicked()
{
    AddGradient(currentGradient, QString(), true, kNextId);
    // The order matters: receivers of notify read the settings, so the save comes first. This
    // library hears its own notify as well, but SaveToGroup has recorded the new stamp, so its
    // reload returns early.
    SaveToSettings();
    emit LibraryChanged();
    emit g_signaller->notify();
}

// Runs at each keystroke and changes only currentName and the button; the entry itself is renamed
// when Return reaches OnNameChanged.
void GradientLibrary::OnEditFinished()
{
    if (nameEdit->text() != currentName) {
        currentName = nameEdit->text();
        UpdateDeleteButton();
    }
}

void GradientLibrary::OnNameChanged()
{
    QListWidgetItem* item = list->currentItem();
    if (item) {
        const int id = item->data(Qt::UserRole).toInt();
        // A preset is not renamed: Return adds a user copy under the typed name, built from
        // currentGradient.
        if (id < 0) {
            AddGradient(currentGradient, currentName, true, kNextId);
        } else {
            auto it = entries.find(id);
            if (it != entries.end())
                it->second.name = currentName;
            item->setToolTip(currentName);
        }
    }
    UpdateDeleteButton();
    SaveToSettings();
    emit LibraryChanged();
    nameEdit->clearFocus();
}

void GradientLibrary::OnDeleteClicked()
{
    QListWidgetItem* item = list->currentItem();
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    auto it = entries.find(id);
    if (it == entries.end())
        return;
    const int answer = ZorpaMessageBox::question(
        this, QCoreApplication::translate("Gradient", "Warning"),
        QCoreApplication::translate("Gradient", "Do you want to delete %1?").arg(it->second.name),
        QDialogButtonBox::Yes | QDialogButtonBox::No);
    if (answer == QDialogButtonBox::No)
        return;
    entries.erase(it);
    // Deleting the item also removes it from the list, so the button is updated afterwards.
    delete item;
    UpdateDeleteButton();
    SaveToSettings();
    emit LibraryChanged();
    emit g_signaller->notify();
}

void GradientLibrary::SaveToSettings()
{
    SettingsGroupRW group = GuiSettingsGroup(kGroup);
    SaveToGroup(group);
}

void GradientLibrary::SaveToGroup(SettingsGroupRW& gradientGroup)
{
    SettingsGroupRW lib(gradientGroup, kLibrary);
    // Two saves within one second must still look different to the other
    // libraries, which reload only when the stamp changes.
    const uint32_t stored = lib.value(QStringLiteral("Timestamp"), 0u).toUInt();
    uint32_t now = uint32_t(QDateTime::currentSecsSinceEpoch());
    // Also covers a clock set back: with 5000 stored and 4000 now, the stamp becomes 5001.
    if (now <= stored)
        now = stored + 1;
    lib.remove(QString());
    // The library's own stamp counts as seen, so a later load skips what it has just written.
    timestampSeen = now;
    timestampKnown = true;
    lib.setValue(QStringLiteral("Timestamp"), now);
    for (const auto& [id, entry] : entries) {
        // Presets are reloaded from their file, so only the user's entries are written.
        if (id < 0)
            continue;
        // Id 7 becomes Item_00007; the padding makes text order equal number order up to 99999,
        // while LoadFromSettings accepts any number of digits.
        SettingsGroupRW item(lib, QStringLiteral("Item_%1").arg(id, 5, 10, QLatin1Char('0')));
        item.setValue(QStringLiteral("Name"), entry.name);
        entry.gradient.Save(item);
    }
}

// Empties the list and entries together, as either alone would leave ids without a partner.
// currentName and currentGradient stay.
void GradientLibrary::Clear()
{
    const QSignalBlocker block(list);
    list->clear();
    entries.clear();
    nextId = 0;
}

void GradientLibrary::LoadFromSettings(const SettingsGroupRO& gradientGroup)
{
    const SettingsGroupRO lib(gradientGroup, kLibrary);
    const uint32_t stamp = lib.value(QStringLiteral("Timestamp"), 0u).toUInt();
    // A missing stamp reads as 0, so timestampKnown is what lets the first load through on empty
    // settings, which still brings in the presets.
    if (timestampKnown && stamp == timestampSeen)
        return;
    timestampKnown = true;
    timestampSeen = stamp;
    // From here the list is rebuilt, presets first and the user's gradients after them. The
    // selection is lost; Update() looks it up again by id.
    Clear();
    LoadPresets();
    static const QRegularExpression itemName(QStringLiteral("^Item_(\\d+)$"));
    for (const QString& child : lib.childGroups()) {
        const QRegularExpressionMatch m = itemName.match(child);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const int id = m.captured(1).toInt(&ok);
        // Digits that overflow an int, as in Item_99999999999, fail the conversion and the group
        // is skipped.
        if (!ok)
            continue;
        const SettingsGroupRO item(lib, child);
        GradientData gradient;
        gradient.Load(item);
        // The stored id is kept, so a selection can be found again by id after a reload.
        AddGradient(gradient, item.value(QStringLiteral("Name"), QString()).toString(), false, id);
    }
    UpdateDeleteButton();
}

void GradientLibrary::Update()
{
    const int id = CurrentId();
    LoadFromSettings(GuiSettingsGroup(kGroup));
    if (id == kNextId) {
        currentName = NewGradientName();
        nameEdit->setText(currentName);
    } else {
        OnGradientSelected(id);
    }
}

void GradientLibrary::ReloadLib() { LoadFromSettings(GuiSettingsGroup(kGroup)); }

void GradientLibrary::AddEntries(const std::vector<GradientFileEntry>& read, bool presets)
{
    for (const GradientFileEntry& e : read) {
        if (presets) {
            // Moves preset ids below zero: 5 in the file becomes -995. This holds for file ids
            // under 1000.
            AddGradient(e.gradient, e.name, false, e.id - 1000);
        } else if (e.id >= 0) {
            // Negative ids are another installation's presets.
            AddGradient(e.gradient, e.name, false, e.id);
        }
    }
}

void GradientLibrary::LoadPresets()
{
    const QString path = g_presetsPath.isEmpty()
                             ? Locations::FileOrFirst(Locations::ZorpaPresets, QStringLiteral("gradient.presets"))
                             : g_presetsPath;
    std::vector<GradientFileEntry> read;
    // An unreadable preset file gives no message; the library then holds just the user's
    // gradients.
    if (ReadGradientLibraryFile(path, read).ok)
        AddEntries(read, true);
}

QString GradientLibrary::LastFile() const { return GuiSettingsGroup(kGroup).value(kLastFile, QString()).toString(); }

void GradientLibrary::SetLastFile(const QString& path) { GuiSettingsGroup(kGroup).setValue(kLastFile, path); }

bool GradientLibrary::ImportFile(const QString& path) { return Import(path, true, nullptr); }

// The variant with an error string shows no dialogs: it reports failure through error and replaces
// the user's gradients without asking.
bool GradientLibrary::ImportFile(const QString& path, QString* error) { return Import(path, false, error); }

bool GradientLibrary::Import(const QString& path, bool interactive, QString* error)
{
    std::vector<GradientFileEntry> read;
    // The file is read before anything is cleared, so a failed read leaves the library as it was.
    const GradientFileResult result = ReadGradientLibraryFile(path, read);
    if (!result.ok) {
        const QString text = QStringLiteral("Cannot read file %1:\n%2.").arg(path, result.error);
        if (error)
            *error = text;
        if (interactive)
            ZorpaMessageBox::critical(this, QStringLiteral("Gradients Library"), text);
        return false;
    }
    bool hasUser = false;
    for (const auto& kv : entries)
        hasUser = hasUser || kv.first >= 0;
    // Presets alone raise no question, as they are loaded again anyway.
    if (hasUser && interactive) {
        const int answer = ZorpaMessageBox::question(
            this, QCoreApplication::translate("Gradient", "Import Gradients Library"),
            QCoreApplication::translate("Gradient", "Importing %1 replaces your gradients. Do you want to continue?")
                .arg(path),
            QDialogButtonBox::Yes | QDialogButtonBox::No);
        if (answer != QDialogButtonBox::Yes)
            return false;
    }
    Clear();
    currentName = NewGradientName();
    nameEdit->setText(currentName);
    UpdateDeleteButton();
    LoadPresets();
    AddEntries(read, false);
    UpdateDeleteButton();
    SetLastFile(path);
    SaveToSettings();
    emit LibraryChanged();
    return true;
}

bool GradientLibrary::ExportFile(const QString& path) { return Export(path, true, nullptr); }

bool GradientLibrary::ExportFile(const QString& path, QString* error) { return Export(path, false, error); }

bool GradientLibrary::Export(const QString& path, bool interactive, QString* error)
{
    std::vector<GradientFileEntry> out;
    for (const auto& [id, entry] : entries) {
        // Presets stay out; Import would skip their negative ids in any case.
        if (id >= 0)
            out.push_back(GradientFileEntry{id, entry.name, entry.gradient});
    }
    // Written beside the target and moved over it at the end: a failed export
    // never leaves a damaged file in place of an earlier one.
    QSaveFile file(path);
    // A failed step skips the rest, and without a successful commit() the QSaveFile drops its
    // temporary file and the target stays untouched.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || !WriteGradientLibrary(file, out) || !file.commit()) {
        const QString text = QStringLiteral("Cannot write file %1:\n%2.").arg(path, file.errorString());
        if (error)
            *error = text;
        if (interactive)
            ZorpaMessageBox::critical(this, QStringLiteral("Gradients Library"), text);
        return false;
    }
    return true;
}

void GradientLibrary::OnImportClicked()
{
    const QString filter =
        QCoreApplication::translate("Gradient", "Gradients Library Files") + QStringLiteral(" (*.gradlib)");
    QString path = QFileDialog::getOpenFileName(
        this, QCoreApplication::translate("Gradient", "Import Gradients Library"), LastFile(), filter);
    if (path.isEmpty())
        return;
    // The test ignores case: set becomes set.gradlib, while SET.GRADLIB stays.
    if (!path.endsWith(QStringLiteral(".gradlib"), Qt::CaseInsensitive))
        path += QStringLiteral(".gradlib");
    ImportFile(path);
}

void GradientLibrary::OnExportClicked()
{
    const QString filter =
        QCoreApplication::translate("Gradient", "Gradients Library Files") + QStringLiteral(" (*.gradlib)");
    const QString path = QFileDialog::getSaveFileName(
        this, QCoreApplication::translate("Gradient", "Export Gradients Library"), LastFile(), filter);
    if (path.isEmpty())
        return;
    // Remembered here even if the export then fails, while an import is remembered only once its
    // file has been read and accepted.
    SetLastFile(path);
    ExportFile(path);
}

} // namespace Zorpa::GUI
