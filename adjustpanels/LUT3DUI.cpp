/*
 * Lets the user pick, import, export, delete and edit 3D lookup tables, all through one working
 * record that holds a name, a revision, the interpolation flag and the loaded table. The list is
 * filled from the LUT cache, and the record's name is the key that ties a list item, a cache entry
 * and a library file together. After a change of the list, FillLUTList must run before
 * SelectCurrentLUT, which resets the record when its name is not listed. Handlers change the
 * record, refresh the buttons and emit DefferedUpdate. File dialogs and the table editor are
 * supplied from outside through replaceable functions.
 */
#include "adjustpanels/LUT3DUI.h"

#include "adjustpanels/PanelForms.h"
#include "adjustpanels/PanelSettings.h"
#include "adjustpanels/lutedit/LutEditor.h"
#include "core/Locations.h"
#include "core/RegularFile.h"
#include "document/WorkSpace.h"
#include "gui/FloatingLUT.h"
#include "gui/PopupDialog.h"
#include "gui/styles/StyleInterface.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopWidget>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <cmath>

namespace Zorpa::Document {

namespace {

constexpr const char* kForm = "Adj_LUT3D_UIClass";
const QString kGeometryKey = QStringLiteral("Filters/LastLUTsGeometry");

// Null until a maker is registered, and null means that no editor is available. Being atomic, it
// can be set and read from different threads.
std::atomic<LUTEditorMaker> g_editorMaker{nullptr};

// Hands out a reference to a function-local static, so SetFileDialogs can replace the chooser, and
// the default is built on first use whatever the order of static initialisation.
Adj_LUT3D_UI::ChooseFiles& OpenDialog()
{
    static Adj_LUT3D_UI::ChooseFiles f = [](QWidget* parent, const QString& caption, const QString& folder,
                                            const QString& filter) {
        return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
    };
    return f;
}

Adj_LUT3D_UI::ChooseTarget& SaveDialog()
{
    static Adj_LUT3D_UI::ChooseTarget f = [](QWidget* parent, const QString& caption, const QString& proposed,
                                             const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    };
    return f;
}

// Starts in the folder of the last used file: for a last path of /a/b/x.cube that is /a/b. Without
// one it falls back to the user's documents.
QString StartFolder()
{
    const QString last = LastLUTPath();
    if (last.isEmpty())
        return Locations::FileOrFirst(Locations::UserDocuments, QString());
    return QFileInfo(last).absolutePath();
}

QString DocText(const char* text) { return QCoreApplication::translate("DocumentFilters", text); }

} // namespace

void SetLUTEditorMaker(LUTEditorMaker maker) { g_editorMaker.store(maker); }
LUTEditorMaker GetLUTEditorMaker() { return g_editorMaker.load(); }

void Adj_LUT3D_UI::SetFileDialogs(ChooseFiles open, ChooseTarget save)
{
    // An empty function leaves the present chooser in place, so either one can be replaced alone.
    if (open)
        OpenDialog() = std::move(open);
    if (save)
        SaveDialog() = std::move(save);
}

// Ends with a slash because OnImport_clicked appends the bare file name to it.
QString Adj_LUT3D_UI::UserLibraryFolder()
{
    return Locations::FileOrFirst(Locations::UserPresets, QStringLiteral("LUTs")) + QLatin1Char('/');
}

Adj_LUT3D_UI::Adj_LUT3D_UI(AdjustLayer* owner) : AdjustmentPanel(owner, AdjustmentKind::LUT3D) {}

Adj_LUT3D_UI::~Adj_LUT3D_UI() = default;

// Builds the form without touching the record. The list is filled here, but an entry is selected
// only later, in ShowWorking.
void Adj_LUT3D_UI::SetUpForm()
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(kForm));
    resize(265, 136);
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout_2"));
    top->setSpacing(0);
    top->setContentsMargins(0, 2, 0, 0);
    auto* head = new QVBoxLayout;
    head->setObjectName(QStringLiteral("verticalLayout"));
    head->setSpacing(2);
    head->setContentsMargins(7, 0, 7, 4);
    m_lutsLabel = new QLabel(this);
    m_lutsLabel->setObjectName(QStringLiteral("label"));
    head->addWidget(m_lutsLabel);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(4);
    m_luts = new QComboBox(this);
    m_luts->setObjectName(QStringLiteral("cbLUTs"));
    m_luts->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_export = new QToolButton(this);
    m_export->setObjectName(QStringLiteral("bnExport"));
    m_import = new QToolButton(this);
    m_import->setObjectName(QStringLiteral("bnImport"));
    m_delete = new QToolButton(this);
    m_delete->setObjectName(QStringLiteral("bnDelete"));
    row->addWidget(m_luts);
    row->addWidget(m_export);
    row->addWidget(m_import);
    row->addWidget(m_delete);
    head->addLayout(row);
    top->addLayout(head);
    top->addWidget(HorizontalLine(this));
    auto* statusBox = new QVBoxLayout;
    statusBox->setObjectName(QStringLiteral("verticalLayout_3"));
    statusBox->setSpacing(2);
    statusBox->setContentsMargins(7, -1, 7, -1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("sStatus"));
    m_status->setMinimumHeight(30);
    m_status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_status->setWordWrap(true);
    statusBox->addWidget(m_status);
    top->addLayout(statusBox);
    auto* editBox = new QWidget(this);
    editBox->setObjectName(QStringLiteral("boxEditLUT"));
    auto* editRow = new QHBoxLayout(editBox);
    editRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    editRow->setSpacing(0);
    editRow->setContentsMargins(7, 4, 7, 5);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttons->setSpacing(6);
    m_new = new QPushButton(editBox);
    m_new->setObjectName(QStringLiteral("btnNewLUT"));
    m_edit = new QPushButton(editBox);
    m_edit->setObjectName(QStringLiteral("btnEditLUT"));
    buttons->addWidget(m_new);
    buttons->addWidget(m_edit);
    editRow->addStretch(1);
    editRow->addLayout(buttons);
    editRow->addStretch(1);
    top->addWidget(editBox);
    // A widget of its own rather than a bare layout, so that one tooltip can cover the label and
    // both radio buttons.
    m_methodBox = new QWidget(this);
    m_methodBox->setObjectName(QStringLiteral("methodBox"));
    auto* methodRow = new QHBoxLayout(m_methodBox);
    methodRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    methodRow->setSpacing(6);
    methodRow->setContentsMargins(7, 0, 7, 0);
    m_methodLabel = new QLabel(m_methodBox);
    m_methodLabel->setObjectName(QStringLiteral("label_2"));
    m_trilinear = new QRadioButton(m_methodBox);
    m_trilinear->setObjectName(QStringLiteral("radioTrilinear"));
    m_tetrahedral = new QRadioButton(m_methodBox);
    m_tetrahedral->setObjectName(QStringLiteral("radioTetrahedral"));
    m_tetrahedral->setChecked(true);
    methodRow->addWidget(m_methodLabel);
    methodRow->addSpacing(8);
    methodRow->addWidget(m_trilinear);
    methodRow->addWidget(m_tetrahedral);
    methodRow->addStretch(1);
    top->addWidget(m_methodBox);
    setTabOrder(m_trilinear, m_tetrahedral);
    setTabOrder(m_tetrahedral, m_luts);
    setTabOrder(m_luts, m_export);
    setTabOrder(m_export, m_import);
    setTabOrder(m_import, m_delete);
    setTabOrder(m_delete, m_new);
    setTabOrder(m_new, m_edit);
    RetranslateTexts();
    CreateDefaultsBox(Kind(), nullptr);

    m_import->setEnabled(true);
    // Nothing is selected yet, so there is no table to export or delete. UpdateLUTButtons takes
    // over these states after the first selection.
    m_export->setEnabled(false);
    m_delete->setEnabled(false);
    Style::SetStyledIcon(m_import, QStringLiteral("components/load"));
    Style::SetStyledIcon(m_export, QStringLiteral("components/save"));
    Style::SetStyledIcon(m_delete, QStringLiteral("components/delete"));
    connect(m_import, &QToolButton::clicked, this, &Adj_LUT3D_UI::OnImport_clicked);
    connect(m_export, &QToolButton::clicked, this, &Adj_LUT3D_UI::OnExport_clicked);
    connect(m_delete, &QToolButton::clicked, this, &Adj_LUT3D_UI::OnBnDelete_clicked);
    m_luts->setInsertPolicy(QComboBox::NoInsert);
    FillLUTList();
    // The activated signal comes from a user's choice only, so setting the index in code does not
    // run the handler.
    connect(m_luts, QOverload<int>::of(&QComboBox::activated), this, &Adj_LUT3D_UI::OnCbLUTs_activated);
    m_status->hide();
    m_edit->setEnabled(false);
    // Without an editor, creating and editing tables is not offered.
    m_new->setEnabled(GetLUTEditorMaker() != nullptr);
    connect(m_edit, &QPushButton::clicked, this, &Adj_LUT3D_UI::On_btnEditLUT_clicked);
    connect(m_new, &QPushButton::clicked, this, &Adj_LUT3D_UI::On_btnNewLUT_clicked);
    m_method = new QButtonGroup(this);
    m_method->setExclusive(true);
    m_method->addButton(m_trilinear);
    m_method->addButton(m_tetrahedral);
    // The group reports clicks and not setChecked, which lets ShowInterpolation set a button
    // without causing an update.
    connect(m_method, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &Adj_LUT3D_UI::OnInterpolationClicked);
}

void Adj_LUT3D_UI::RetranslateTexts()
{
    // Without the list the form does not exist yet, and the widgets used below are null.
    if (!m_luts)
        return;
    m_lutsLabel->setText(FormText(kForm, "LUTs"));
    m_export->setToolTip(FormText(kForm, "Export LUT"));
    m_import->setToolTip(FormText(kForm, "Import LUT"));
    m_delete->setToolTip(FormText(kForm, "Delete LUT"));
    m_new->setText(FormText(kForm, "Create"));
    m_edit->setText(FormText(kForm, "Edit"));
    m_methodBox->setToolTip(FormText(kForm, "Interpolation method"));
    m_methodLabel->setText(FormText(kForm, "Method"));
    m_trilinear->setText(FormText(kForm, "Trilinear"));
    m_tetrahedral->setText(FormText(kForm, "Tetrahedral"));
    m_luts->setProperty("PlaceholderText", FormText("LUT", "Choose 3DLUT file"));
}

// An adjustment of another type is ignored and the record keeps its former content.
void Adj_LUT3D_UI::LoadWorking(const Adjustment& adjustment)
{
    if (const auto* a = dynamic_cast<const Adjustment_LUT3D*>(&adjustment))
        m_setting = a->params;
}

void Adj_LUT3D_UI::ShowWorking()
{
    // Must come first: selecting may reset the whole record, including the interpolation flag that
    // the next call displays.
    SelectCurrentLUT();
    ShowInterpolation();
}

void Adj_LUT3D_UI::ShowInterpolation() { (m_setting.trilinear ? m_trilinear : m_tetrahedral)->setChecked(true); }

// The composite image is fetched once at the start and handed to the editor later. Without a
// workspace m_preview is not set here.
void Adj_LUT3D_UI::FinishStart()
{
    if (Workspace())
        m_preview = Workspace()->CompositeImage(2);
}

// The table itself is not compared. The revision stands in for it, so a table whose content was
// replaced under the same name must get a new revision to be seen as a change.
bool Adj_LUT3D_UI::WorkingEquals(const Adjustment& adjustment) const
{
    const auto* a = dynamic_cast<const Adjustment_LUT3D*>(&adjustment);
    return a && a->params.name == m_setting.name && a->params.revision == m_setting.revision &&
           a->params.trilinear == m_setting.trilinear;
}

void Adj_LUT3D_UI::StoreWorking(Adjustment& live)
{
    if (auto* a = dynamic_cast<Adjustment_LUT3D*>(&live))
        a->params = m_setting;
}

// Rebuilds the list from the cache. The item data holds the full name, while the text drops the
// leading dot that marks a built-in table. Nothing is selected for the caller, and without a cache
// the list stays empty.
void Adj_LUT3D_UI::FillLUTList()
{
    const QSignalBlocker block(m_luts);
    m_luts->clear();
    LUTCache* cache = LUTCache::Instance();
    if (!cache)
        return;
    int i = 0;
    bool builtIn = false;
    for (const auto& e : cache->Records()) {
        const QString& name = e.first;
        QString text = name;
        if (!name.isEmpty() && name.startsWith(QLatin1Char('.'))) {
            text = name.mid(1);
            builtIn = true;
        } else if (builtIn) {
            // A separator takes up an index of its own, so the counter moves on. Records .A, .B
            // and c.cube give A at 0, B at 1, the separator at 2 and c.cube at 3. One separator is
            // enough only while the built-in names come in one run.
            m_luts->insertSeparator(i++);
            builtIn = false;
        }
        m_luts->insertItem(i++, text, name);
    }
}

// Finds the record's name in the list and returns its index, or -1. The lookup uses the item data,
// because the text of a built-in table lacks its dot.
int Adj_LUT3D_UI::SelectCurrentLUT()
{
    const int index = m_setting.name.isEmpty() ? -1 : m_luts->findData(m_setting.name, Qt::UserRole, Qt::MatchExactly);
    if (index != m_luts->currentIndex()) {
        const QSignalBlocker block(m_luts);
        m_luts->setCurrentIndex(index);
    }
    // A name that is not in the list cannot be shown, so the record goes back to its initial
    // state. For a listed name the table is fetched only if the record does not hold one yet.
    if (index < 0)
        m_setting = Adjustment_LUT3D::sParams();
    else if (!m_setting.table)
        Adjustment_LUT3D::EnsureLUT(m_setting);
    UpdateLUTButtons();
    return index;
}

// Derives the button states from the record alone, so it has to run after each change of name or
// table.
void Adj_LUT3D_UI::UpdateLUTButtons()
{
    const bool table = bool(m_setting.table);
    m_export->setEnabled(table);
    m_edit->setEnabled(table && GetLUTEditorMaker() != nullptr);
    // Built-in tables, whose names begin with a dot, can be exported and edited but not deleted.
    m_delete->setEnabled(table && !m_setting.name.startsWith(QLatin1Char('.')));
    m_status->setText(table ? m_setting.table->errorText : DocText("Empty LUT"));
}

void Adj_LUT3D_UI::OnCbLUTs_activated(int index)
{
    const QString name = index < 0 ? QString() : m_luts->itemData(index).toString();
    // Choosing the current entry again must not reset the interpolation or cause a render.
    if (name == m_setting.name)
        return;
    m_setting.name = name;
    // The old table belongs to the previous name and is dropped before the new one is requested.
    m_setting.table.reset();
    Adjustment_LUT3D::EnsureLUT(m_setting);
    UpdateLUTButtons();
    // Each newly chosen table starts with tetrahedral interpolation. The flag and the button are
    // set together so that they cannot disagree.
    m_setting.trilinear = false;
    m_tetrahedral->setChecked(true);
    emit DefferedUpdate();
}

void Adj_LUT3D_UI::OnInterpolationClicked(QAbstractButton* button)
{
    const bool trilinear = button == m_trilinear;
    if (trilinear == m_setting.trilinear)
        return;
    m_setting.trilinear = trilinear;
    // The choice is remembered even while no table is selected, but then there is nothing to
    // render again.
    if (!m_setting.name.isEmpty())
        emit DefferedUpdate();
}

// Flags the nearest enclosing PopupDialog for as long as another dialog is open. Every way out of
// a caller has to reach EndPopupGuard, or the flag stays set.
void Adj_LUT3D_UI::BeginPopupGuard()
{
    m_popup = nullptr;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w->inherits("Zorpa::GUI::PopupDialog")) {
            m_popup = w;
            w->setProperty("IgnoreAll", true);
            break;
        }
}

void Adj_LUT3D_UI::EndPopupGuard()
{
    activateWindow();
    // An invalid QVariant removes the dynamic property altogether instead of setting it to false.
    if (m_popup)
        m_popup->setProperty("IgnoreAll", QVariant());
    m_popup = nullptr;
}

// Copies the chosen files into the user's library and registers each with the cache. Files that
// are refused or declined are skipped, and the rest of the selection goes on.
void Adj_LUT3D_UI::OnImport_clicked()
{
    BeginPopupGuard();
    const QString filter =
        QCoreApplication::translate("Adjustment_LUT3D", "3D LUTs") + QStringLiteral(" (*.cube *.3dl)");
    const QStringList chosen = OpenDialog()(this, DocText("Import LUT"), StartFolder(), filter);
    // Stored before any copying, so the next dialog opens in this folder even if every file is
    // skipped.
    if (!chosen.isEmpty())
        SetLastLUTPath(chosen.front());
    // Kept to find out, after the loop, whether the current table was replaced by a file of the
    // same name.
    const QString rememberedName = m_setting.name;
    const int32_t rememberedRevision = m_setting.revision;
    bool first = true, copied = false;
    const QString folder = UserLibraryFolder();
    for (const QString& source : chosen) {
        // The bare file name becomes both the file in the library and the key in the cache. A
        // leading dot is refused because it would make the table pass for a built-in one.
        const QString name = QFileInfo(source).fileName();
        // Only a plain file name lands in the library folder.
        if (!LUTCache::IsSafeName(name) || name.startsWith(QLatin1Char('.')))
            continue;
        // A copy of a pipe would wait for a writer, one of /dev/zero would
        // fill the disk: only a regular file is copied.
        if (KindOfFile(source) != FileKind::Regular) {
            PanelMessage(this, QMessageBox::Critical,
                         DocText("\"%1\" is not a LUT file: it is %2").arg(source, NotAFileOfDataText()),
                         QMessageBox::Ok);
            continue;
        }
        const QString target = ForwardSlashes(folder + name);
        if (QFile::exists(target)) {
            const QString question = DocText("3D LUT \"%1\"\nalready exist, override ?").arg(target);
            if (PanelMessage(this, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) !=
                QMessageBox::Yes)
                continue;
            QFile::remove(target);
        } else if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            // the copy below fails and says so
        }
        if (!QFile::copy(source, target)) {
            PanelMessage(this, QMessageBox::Critical,
                         DocText("Error copy the LUT file to:\n\"%1\"").arg(QFileInfo(target).absolutePath()),
                         QMessageBox::Ok);
            EndPopupGuard();
            return;
        }
        copied = true;
        // The first file that is really copied becomes the current table; later ones are only
        // added to the library. If a.cube is declined and b.cube is copied, b.cube is selected.
        if (first) {
            m_setting.name = name;
            m_setting.table.reset();
        }
        if (LUTCache* cache = LUTCache::Instance())
            cache->Register(name);
        first = false;
    }
    if (copied) {
        // The new name has to be in the list before it is selected, otherwise SelectCurrentLUT
        // would reset the record.
        FillLUTList();
        SelectCurrentLUT();
        // Name and interpolation may be just as before, and then only the revision tells
        // WorkingEquals that the content is new: 3 becomes 4. It is set after the selection, which
        // may rewrite the record.
        if (m_setting.name == rememberedName)
            m_setting.revision = rememberedRevision + 1;
        emit DefferedUpdate();
    }
    EndPopupGuard();
}

void Adj_LUT3D_UI::OnExport_clicked()
{
    BeginPopupGuard();
    const QString source = Adjustment_LUT3D::LUTFilePath(m_setting);
    // Ends silently when the record leads to no existing file, but still releases the popup.
    if (source.isEmpty() || !QFile::exists(source)) {
        EndPopupGuard();
        return;
    }
    QString folder = ForwardSlashes(StartFolder());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Takes the text after the last dot, so film.v2.cube gives .cube. The export copies the file
    // unchanged and therefore offers no other format.
    const QString suffix = QLatin1Char('.') + source.section(QLatin1Char('.'), -1);
    const QString filter =
        QCoreApplication::translate("Adjustment_LUT3D", "3D LUTs") + QStringLiteral(" (*%1)").arg(suffix);
    QString target = SaveDialog()(this, DocText("Export LUT"), folder + QFileInfo(source).fileName(), filter);
    if (!target.isEmpty()) {
        // A name typed without the suffix gets it added: look becomes look.cube. The case is
        // ignored, so LOOK.CUBE stays as it is.
        if (!target.endsWith(suffix, Qt::CaseInsensitive))
            target += suffix;
        target = ForwardSlashes(target);
        SetLastLUTPath(target);
        // QFile::copy never replaces an existing file.
        if (!QFile::copy(source, target))
            PanelMessage(this, QMessageBox::Critical, DocText("Error copy the LUT file to:\n\"%1\"").arg(target),
                         QMessageBox::Ok);
    }
    EndPopupGuard();
}

void Adj_LUT3D_UI::OnBnDelete_clicked()
{
    // Repeats the rule of UpdateLUTButtons, so a click that arrives in a stale button state
    // deletes nothing.
    if (m_setting.name.isEmpty() || m_setting.name.startsWith(QLatin1Char('.'))) {
        m_delete->setEnabled(false);
        return;
    }
    // A deleted table's file is gone for good: ask first.
    const QString question = DocText("Delete the 3D LUT \"%1\"?").arg(m_setting.name);
    if (PanelMessage(this, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const int at = m_luts->currentIndex();
    if (at >= 0) {
        const QSignalBlocker block(m_luts);
        // Noted before the removal, because afterwards the index no longer tells whether the item
        // was the last one.
        const bool wasLast = at == m_luts->count() - 1;
        m_luts->removeItem(at);
        // Deleting the only user table would leave the separator at the end of the list. It is
        // recognised by its empty text and missing data: A, separator, c.cube shrinks to A alone.
        if (wasLast && m_luts->count() > 0 && m_luts->itemText(m_luts->count() - 1).isEmpty() &&
            m_luts->itemData(m_luts->count() - 1).isNull())
            m_luts->removeItem(m_luts->count() - 1);
        // Qt moves the selection to a neighbour after a removal. Clearing it keeps the list in
        // line with the record, which is emptied below.
        if (m_luts->currentIndex() >= 0)
            m_luts->setCurrentIndex(-1);
    }
    if (LUTCache* cache = LUTCache::Instance())
        cache->Remove(m_setting.name);
    // The cache needs the name to remove the entry, so the record is cleared only after that.
    m_setting = Adjustment_LUT3D::sParams();
    UpdateLUTButtons();
    emit DefferedUpdate();
}

void Adj_LUT3D_UI::On_btnEditLUT_clicked()
{
    if (m_setting.name.isEmpty()) {
        m_edit->setEnabled(false);
        return;
    }
    RunEditor(false);
}

void Adj_LUT3D_UI::On_btnNewLUT_clicked() { RunEditor(true); }

// Runs the editor as a modal dialog inside a floating frame. Its updates reach the live preview
// while it is open; the list is brought up to date only after it has been accepted.
void Adj_LUT3D_UI::RunEditor(bool create)
{
    const LUTEditorMaker maker = GetLUTEditorMaker();
    if (!maker)
        return;
    // The editor can change the name in the record, so the old one is kept to recognise a
    // renaming.
    const QString remembered = m_setting.name;
    BeginPopupGuard();
    // The editor receives the address of the panel's own record and works on it directly, which is
    // why no result is copied back afterwards.
    Adj_LUTedit_UI* editor = maker(create, &m_setting, m_preview);
    if (!editor) {
        EndPopupGuard();
        return;
    }
    editor->setWindowFlags(editor->windowFlags() | Qt::FramelessWindowHint);
    auto* floating = new GUI::FloatingLUT(window());
    floating->addWidget(editor);
    floating->setTitle(editor->windowTitle());
    {
        const SettingsGroupRW root(PanelSettingsStore(), QString());
        // A stored geometry wins; otherwise the frame is centred. With 1920 pixels of width
        // available and a frame of 400, x becomes 760. The block closes the settings group before
        // the editor starts.
        if (root.contains(kGeometryKey)) {
            floating->restoreGeometry(root.value(kGeometryKey).toByteArray());
        } else if (QScreen* screen = floating->screen()) {
            const QSize area = screen->availableSize(), hint = floating->sizeHint();
            floating->move(int(std::lround((area.width() - hint.width()) / 2.0)),
                           int(std::lround((area.height() - hint.height()) / 2.0)));
        }
    }
    floating->raise();
    floating->show();
    // Must be connected before exec, which returns only when the dialog is closed; the updates
    // arrive in between.
    connect(editor, &Adj_LUTedit_UI::DefferedUpdate, this, &Adj_LUT3D_UI::OnLutEditUpdated);
    const int result = editor->exec();
    disconnect(editor, &Adj_LUTedit_UI::DefferedUpdate, this, &Adj_LUT3D_UI::OnLutEditUpdated);
    {
        SettingsGroupRW root(PanelSettingsStore(), QString());
        // The geometry is saved whether the editor was accepted or cancelled.
        root.setValue(kGeometryKey, floating->saveGeometry());
    }
    floating->hide();
    // Deletion waits for the event loop, so neither widget is destroyed while this method is still
    // running.
    floating->deleteLater();
    editor->deleteLater();
    // After a cancel nothing is restored here; the record keeps what the editor last put into it.
    if (result != QDialog::Accepted) {
        EndPopupGuard();
        return;
    }
    emit DefferedUpdate();
    EndPopupGuard();
    // An edit under the same name leaves the list as it was. A new table or a new name goes on to
    // the refresh below.
    if (!create && m_setting.name == remembered)
        return;
    // Asks only when a user table was renamed; the old name of a built-in table is never offered
    // for deletion. If a.cube was saved as b.cube and the user answers No, both remain.
    if (!create && !remembered.isEmpty() && !remembered.startsWith(QLatin1Char('.'))) {
        // Renamed: the table under the old name goes only when the user agrees.
        const QString question = DocText("Delete the 3D LUT \"%1\"?").arg(remembered);
        if (PanelMessage(this, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            if (LUTCache* cache = LUTCache::Instance())
                cache->Remove(remembered);
    }
    // Refilling brings in the new name and drops a deleted one; the selection then finds the
    // record's current name.
    FillLUTList();
    SelectCurrentLUT();
}

// The editor has put a new table (or the initial one) into the record: the
// interpolation buttons follow it and the live preview renders it.
void Adj_LUT3D_UI::OnLutEditUpdated()
{
    ShowInterpolation();
    emit DefferedUpdate();
}

} // namespace Zorpa::Document
