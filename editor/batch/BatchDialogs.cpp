/*
 * Gathers the settings of a batch, then shows its run and its result. The folder dialog loads its
 * choices from the settings, lets its slots copy widget changes into public members, checks the
 * folders on OK and writes the members back when it is destroyed. The progress dialog borrows the
 * batch thread, starts it on first show and ends only through the thread's finished signal.
 * Cancelling goes through the thread's progress record, which the timer, the labels and the final
 * result consult. The closing message is built from what the thread left behind.
 */
#include "editor/batch/BatchDialogs.h"
#include "editor/EditorLog.h"

#include "core/ProductInfo.h"
#include "core/Settings.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "editor/EditorMessages.h"
#include "editor/PluginUI.h"
#include "editor/batch/BatchThread.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/ui/SavePanels.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "ui_BatchProgressUI.h"
#include "ui_BatchUI.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The contexts match the form classes' names, which generated form code uses as its own context,
// so these strings are looked up among the forms' translations.
QString Tr(const char* text) { return QCoreApplication::translate("BatchUIClass", text); }
QString TrP(const char* text) { return QCoreApplication::translate("BatchProgressUIClass", text); }

// The hook is a local static, built on first use and shared by every BatchUI. An empty function
// means the system's folder chooser is used.
BatchUI::FolderHook& Hook()
{
    static BatchUI::FolderHook hook;
    return hook;
}

} // namespace

// Builds the stored name template. With the text "trip", mode 1 gives "[N]_trip" and mode 2 gives
// "trip_[#]"; without text the underscore is left out too. Mode 1 without text equals mode 0, so
// it reads back as mode 0. BatchThread::TargetBaseName fills in the marks, so both must know the
// same ones.
QString BatchUI::TemplateOf(int mode, const QString& text)
{
    switch (mode) {
    case 1: return text.isEmpty() ? QStringLiteral("[N]") : QStringLiteral("[N]_") + text;
    case 2: return text.isEmpty() ? QStringLiteral("[#]") : text + QStringLiteral("_[#]");
    default: return QStringLiteral("[N]");
    }
}

// Undoes TemplateOf. "trip_[#]" has 8 characters, and dropping the last 4 leaves "trip"; a bare
// "[#]" has 3, so the length is held at 0 and the text stays empty. The plain "[N]" is tested
// first because the prefix test below would match it as well. An empty or unknown template gives
// mode 0 with no text.
void BatchUI::SplitTemplate(const QString& t, int& mode, QString& text)
{
    text.clear();
    if (t == QLatin1String("[N]")) {
        mode = 0;
    } else if (t.endsWith(QLatin1String("[#]"))) {
        mode = 2;
        text = t.left(std::max(0, int(t.size()) - 4));
    } else if (t.startsWith(QLatin1String("[N]"))) {
        mode = 1;
        text = t;
        text.remove(QStringLiteral("[N]_"));
    } else {
        mode = 0;
    }
}

void BatchUI::SetFolderHook(FolderHook hook) { Hook() = std::move(hook); }

// The three values go in with a single arg() call, so a "%1" inside an effect's name is shown as
// it is and not replaced.
QString BatchUI::TitleFor(const QString& effectName)
{
    return QStringLiteral("%1 - %2 [%3]").arg(Zorpa::GetLocalizedProductName(), Tr("Batch processing"), effectName);
}

BatchUI::BatchUI(QWidget* parent) : FileOptionsDialog(parent, 29), ui(new Ui::BatchUIClass)
{
    // setupUi also connects the on_<widget>_<signal> slots by name, so renaming a widget in the
    // form or a slot here breaks the link without a compile error.
    ui->setupUi(this);
    setObjectName(QStringLiteral("BatchUI"));
    FileOptionsDialog::ApplyWindowFlags(layout(), 32);
    // Centres the dialog on its parent: with a parent at x 100 that is 800 wide and a dialog 400
    // wide, the left edge lands at 100 + 200 = 300.
    if (parent) {
        const QRect p = parent->frameGeometry();
        const QRect d = frameGeometry();
        move(p.left() + (p.width() - d.width()) / 2, p.top() + (p.height() - d.height()) / 2);
    }
    ui->btSaveOption->setToolTip(Tr("SaveAsOptions_HINT"));
    ui->labelPresetNote->hide();

    // The combos are filled before the slots may run.
    QSignalBlocker b1(ui->comboSaveAs);
    QSignalBlocker b2(ui->comboSaveRaw);
    QSignalBlocker b3(ui->cbTrgName);
    ui->comboSaveAs->addItem(Tr("Original Format"), 0);
    Zorpa::Document::FileFormat::FileFormatManager manager;
    manager.RegisterFormats(Zorpa::Document::FileFormat::kOptionalFormatGroups);
    // The codes are those of SaveModeExtension, so a format added there needs this bound raised
    // too. Formats that cannot be saved are skipped, so a row's index can differ from its code;
    // the code travels as item data. The raw list has no "Original Format" row, since it names the
    // format used when the original one cannot be written.
    for (int code = 1; code <= 7; ++code) {
        const QString ext = SaveModeExtension(code);
        const bool can = !ext.isEmpty() && manager.CanLoadOrSave(ext, 1);
        qCDebug(lcEditor) << "#" << code << "ext:" << ext << "can save:" << (can ? "true" : "false");
        if (!can)
            continue;
        ui->comboSaveAs->addItem(ext.toUpper(), code);
        ui->comboSaveRaw->addItem(ext.toUpper(), code);
    }

    Zorpa::SettingsGroupRW g(EditorSettingsRoot(), QStringLiteral("Batching"));
    sourceDir = g.value(QStringLiteral("batchSourceDir")).toString();
    targetDir = g.value(QStringLiteral("batchTargetDir")).toString();
    nameTemplate = g.value(QStringLiteral("batchTargetName")).toString();
    recursive = g.value(QStringLiteral("batchSubdirScan"), false).toBool();
    saveMode = g.value(QStringLiteral("batchSaveMode"), 0).toInt();
    rawSaveMode = g.value(QStringLiteral("batchSaveRaws"), 3).toInt();
    ui->editSource->setText(sourceDir);
    ui->editTarget->setText(targetDir);
    ui->checkScan->setChecked(recursive);
    // A stored format may have no row now. The main choice then falls back to the original format
    // and the raw choice to code 4; the member changes along with the combo because the destructor
    // stores the member.
    const int sa = ui->comboSaveAs->findData(saveMode);
    if (sa < 0)
        saveMode = 0;
    ui->comboSaveAs->setCurrentIndex(sa < 0 ? 0 : sa);
    int sr = ui->comboSaveRaw->findData(rawSaveMode);
    if (sr < 0) {
        rawSaveMode = 4;
        sr = ui->comboSaveRaw->findData(4);
    }
    ui->comboSaveRaw->setCurrentIndex(sr);
    // With the signals blocked, the slot that shows or hides the raw list does not run, so its
    // work is repeated here.
    ui->labelForRaw->setVisible(saveMode == 0);
    ui->comboSaveRaw->setVisible(saveMode == 0);

    // The rows of cbTrgName stand in the order of the naming modes: the row index is the mode,
    // both here and in on_btnOk_clicked.
    int mode = 0;
    QString text;
    SplitTemplate(nameTemplate, mode, text);
    ui->cbTrgName->setCurrentIndex(mode);
    ui->editTrgName->setText(text);
    ui->editTrgName->setVisible(mode != 0);
}

// Stores the members, not the widgets, however the dialog ended. A name template edited in the
// form reaches its member only through OK, while the combo and check box slots update theirs at
// once.
BatchUI::~BatchUI()
{
    Zorpa::SettingsGroupRW g(EditorSettingsRoot(), QStringLiteral("Batching"));
    g.setValue(QStringLiteral("batchSourceDir"), sourceDir);
    g.setValue(QStringLiteral("batchTargetDir"), targetDir);
    g.setValue(QStringLiteral("batchTargetName"), nameTemplate);
    g.setValue(QStringLiteral("batchSubdirScan"), recursive);
    g.setValue(QStringLiteral("batchSaveMode"), saveMode);
    g.setValue(QStringLiteral("batchSaveRaws"), rawSaveMode);
}

// The preset rows are filled here and not in the constructor because the caller sets presetNames,
// presetIndex and presetNote after construction. The shown flag keeps a second show from adding
// the rows twice.
void BatchUI::showEvent(QShowEvent* e)
{
    FileOptionsDialog::showEvent(e);
    if (shown)
        return;
    shown = true;
    ui->labelPreset->setVisible(!presetNames.isEmpty());
    ui->comboPreset->setVisible(!presetNames.isEmpty());
    ui->labelPresetNote->setText(presetNote);
    ui->labelPresetNote->setVisible(!presetNames.isEmpty() && !presetNote.isEmpty());
    // The form's size was set before the preset rows and the note were
    // known: the dialog grows to the height its rows need at its width, so
    // that the wrapped note shows whole.
    if (QLayout* l = layout()) {
        l->activate();
        const int need = l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : l->totalSizeHint().height();
        if (need > height())
            resize(width(), need);
    }
    if (presetNames.isEmpty())
        return;
    // Adding the first item to an empty combo makes it current and would call the slot, which
    // would overwrite the caller's presetIndex with 0 before it is used below.
    QSignalBlocker b(ui->comboPreset);
    // An empty name becomes a separator, which also takes up a row. Combo rows and presetNames
    // therefore share the same indexes, and presetIndex counts the separators.
    for (const QString& n : presetNames) {
        if (n.isEmpty())
            ui->comboPreset->insertSeparator(ui->comboPreset->count());
        else
            ui->comboPreset->addItem(n);
    }
    ui->comboPreset->setCurrentIndex(presetIndex);
}

QString BatchUI::ChooseFolder(const QString& caption, const QString& start)
{
    if (Hook())
        return Hook()(caption, start);
    return QFileDialog::getExistingDirectory(this, caption, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

// Typed text is taken over first, so it serves as the start folder and stays in the member if the
// chooser is cancelled. An empty target follows the chosen source; one already filled in is left
// alone.
void BatchUI::on_btnSource_clicked()
{
    sourceDir = ui->editSource->text();
    const QString d = ChooseFolder(ui->labelSource->text(), sourceDir);
    if (d.isEmpty())
        return;
    sourceDir = d;
    ui->editSource->setText(d);
    if (ui->editTarget->text().isEmpty()) {
        targetDir = d;
        ui->editTarget->setText(d);
    }
}

void BatchUI::on_btnTarget_clicked()
{
    targetDir = ui->editTarget->text();
    const QString d = ChooseFolder(ui->labelTarget->text(), targetDir);
    if (d.isEmpty())
        return;
    targetDir = d;
    ui->editTarget->setText(d);
}

void BatchUI::on_checkScan_clicked(bool checked) { recursive = checked; }

void BatchUI::on_comboPreset_currentIndexChanged(int index) { presetIndex = index; }

// Reads the code from the item data, since the row index is not the code. The raw format matters
// only with code 0, the original format, so its row is hidden otherwise.
void BatchUI::on_comboSaveAs_currentIndexChanged(int index)
{
    saveMode = ui->comboSaveAs->itemData(index).toInt();
    ui->labelForRaw->setVisible(saveMode == 0);
    ui->comboSaveRaw->setVisible(saveMode == 0);
}

void BatchUI::on_comboSaveRaw_currentIndexChanged(int index)
{
    rawSaveMode = ui->comboSaveRaw->itemData(index).toInt();
}

void BatchUI::on_cbTrgName_currentIndexChanged(int index) { ui->editTrgName->setVisible(index != 0); }

// Shows the options of the format in force: the chosen one, or the raw format while "Original
// Format" is selected, because that row names no single format. BatchThread creates its save
// options from the same "Batching/FileOptions" group, so the two group names must stay equal.
void BatchUI::on_btSaveOption_clicked()
{
    const QString ext = SaveModeExtension(saveMode != 0 ? saveMode : rawSaveMode);
    if (ext.isEmpty())
        return;
    namespace FF = Zorpa::Document::FileFormat;
    FF::FileFormatManager manager;
    manager.RegisterFormats(Zorpa::Document::FileFormat::kOptionalFormatGroups);
    FF::FileFormatBase* format = manager.FindFormat(ext, 1, 0, false);
    if (!format)
        return;
    FF::InstallSavePanels();
    // A small stand-in picture: the options and their panel only need its
    // kind. The choices go to the batch's own group of save options.
    const Zorpa::DataStorage::PixelPlane plane(Zorpa::DataStorage::kMaskRGB, Zorpa::DataStorage::kChannelU8,
                                               QSize(1, 1));
    FF::SaveOptionsPtr options;
    try {
        int used = 0, lost = 0;
        format->CheckDocumentFeatures(plane, plane.Profile(), Zorpa::Document::MetaData::ptr_t(), used, lost);
        options = format->CreateSaveOptionsWithPanel(FF::ColorModelOfPlane(plane), plane.GetCommonType(), plane.Size(),
                                                     used, lost, QStringLiteral("Batching/FileOptions"));
    } catch (...) {
        return; // a format that cannot make its options has nothing to show
    }
    // A missing or empty panel means the format has nothing to choose, and no dialog opens.
    QWidget* panel = options ? options->Panel.data() : nullptr;
    if (!panel || panel->findChildren<QWidget*>().isEmpty())
        return;
    // Adding the panel to the grid makes the dialog its parent, and a dialog deletes its children.
    // The panel is therefore detached at the end, before the dialog is destroyed, because it
    // belongs to the options.
    std::unique_ptr<QDialog> dialog;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QGridLayout* grid = nullptr;
    if (Zorpa::Style::IsModernStyle()) {
        auto* d = new FileOptionsDialog(ui->btSaveOption, 29);
        d->setWindowTitle(Zorpa::GetLocalizedProductName());
        grid = new QGridLayout(d);
        grid->addWidget(panel, 0, 0);
        auto* gap = new QFrame(d);
        gap->setFixedHeight(20);
        grid->addWidget(gap, 1, 0);
        grid->addWidget(buttons, 2, 0);
        dialog.reset(d);
    } else {
        dialog = std::make_unique<QDialog>(ui->btSaveOption);
        grid = new QGridLayout(dialog.get());
        grid->addWidget(panel, 0, 0);
        grid->addWidget(buttons, 1, 0);
    }
    connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    dialog->exec();
    // The panel goes with the options, which store their choices.
    panel->setParent(nullptr);
}

// Reads the edit fields again, since text typed without the folder buttons has not reached the
// members. A failed check shows a message and keeps the dialog open.
void BatchUI::on_btnOk_clicked()
{
    sourceDir = ui->editSource->text();
    targetDir = ui->editTarget->text();
    if (sourceDir.isEmpty() || !QFileInfo(sourceDir).isDir()) {
        Zorpa::Editor::ShowMessage(this, Zorpa::Editor::MessageKind::Information, Tr("Warning"),
                                   Tr("Invalid source folder name"));
        return;
    }
    // A target that does not exist is created here, after the source has passed its check.
    // BatchThread::RunNow only accepts a target folder that is already there.
    if (targetDir.isEmpty() || !(QFileInfo(targetDir).isDir() || QDir().mkpath(targetDir))) {
        Zorpa::Editor::ShowMessage(this, Zorpa::Editor::MessageKind::Information, Tr("Warning"),
                                   Tr("Invalid target folder name"));
        return;
    }
    nameTemplate = TemplateOf(ui->cbTrgName->currentIndex(), ui->editTrgName->text());
    accept();
}

void BatchUI::on_btnCancel_clicked() { QDialog::reject(); }

// ---------------------------------------------------------------- progress

BatchProgressUI::BatchProgressUI(QWidget* parent, Zorpa::BatchThread* thread)
    : FileOptionsDialog(parent, 29,
                        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      ui(new Ui::BatchProgressUIClass), thread_(thread)
{
    // The thread is borrowed: the caller owns it and must keep it alive longer than this dialog,
    // whose destructor still uses it.
    ui->setupUi(this);
    setObjectName(QStringLiteral("BatchProgressUI"));
    setModal(true);
    FileOptionsDialog::ApplyWindowFlags(layout(), 32);
    // 10000 steps let the bar move by hundredths of a percent; updateProgress scales the fraction
    // to the same number.
    ui->progressBar->setRange(0, 10000);
    ui->progressBar->setValue(0);
    const int icon = int(64 * Zorpa::Style::CurrentStyleScale());
    ui->labelIcon->setPixmap(QApplication::windowIcon().pixmap(icon, icon));
    ui->labelText1->setText(TrP("Preparing..."));
    ui->labelText2->clear();
    ui->labelText3->clear();
    timer_ = new QTimer(this);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, &BatchProgressUI::updateProgress);
    connect(ui->btnCancel, &QPushButton::clicked, this, &BatchProgressUI::setCancel);
    connect(this, &BatchProgressUI::processStarted, thread_, [this] { thread_->start(); });
    // The thread emits these signals while it runs, and this dialog lives in the GUI thread, so Qt
    // queues them and the slots may touch widgets.
    connect(thread_, &QThread::finished, this, &BatchProgressUI::processFinished);
    connect(thread_, &Zorpa::BatchThread::setLabelText, this, &BatchProgressUI::setLabelText);
}

BatchProgressUI::~BatchProgressUI()
{
    timer_->stop();
    // The thread object lives on after the dialog: never leave it running.
    if (thread_->isRunning()) {
        thread_->setCancel();
        thread_->wait();
    }
    // Cut only after the wait above, when the thread can emit nothing more to this dialog.
    disconnect(thread_, nullptr, this, nullptr);
    disconnect(this, nullptr, thread_, nullptr);
}

// Starts the batch on the first show only. The timer runs before processStarted is emitted, which
// starts the thread through the connection made in the constructor.
void BatchProgressUI::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (shown)
        return;
    shown = true;
    // A progress object left canceled or part-way by an earlier run would
    // stop the poll at once or show a stale bar: start the batch from zero.
    thread_->progress.Reset();
    updateProgress();
    timer_->start();
    emit processStarted();
}

void BatchProgressUI::updateProgress()
{
    const Zorpa::DataStorage::ProgressData& p = thread_->progress;
    // Once cancelled, the bar stays where it is; the dialog then waits for processFinished.
    if (p.IsCanceled()) {
        timer_->stop();
        return;
    }
    // A range of 0 to 0 makes Qt show a moving bar without a value, for steps that cannot tell how
    // far they are. The next poll that is not busy restores the real range.
    if (p.IsBusy()) {
        ui->progressBar->setRange(0, 0);
        return;
    }
    ui->progressBar->setRange(0, 10000);
    // The fraction is clamped first: 0.1234 gives 1234, and a value slightly above 1 stays at
    // 10000.
    ui->progressBar->setValue(int(std::lround(10000.0 * std::clamp(p.Fraction(), 0.0, 1.0))));
}

// Asks no second time once the batch has finished or is already cancelling. The thread works on
// while the question is open, as the flag is set only after a Yes.
bool BatchProgressUI::AskCancel()
{
    if (finished_ || thread_->progress.IsCanceled())
        return true;
    const int answer = Zorpa::Editor::ShowMessage(this, Zorpa::Editor::MessageKind::Question, TrP("Warning"),
                                                  TrP("Process will be canceled, you are assured ?"),
                                                  QDialogButtonBox::Yes | QDialogButtonBox::No);
    if (answer != QDialogButtonBox::Yes)
        return false;
    ui->btnCancel->setEnabled(false);
    timer_->stop();
    // The flag goes up before the texts change: setLabelText drops messages once it is set, so
    // those still queued from the thread cannot overwrite the notice.
    thread_->setCancel();
    ui->labelText1->setText(TrP("Process is canceled, wait for end..."));
    ui->labelText2->clear();
    ui->labelText3->clear();
    return true;
}

void BatchProgressUI::setCancel() { AskCancel(); }

void BatchProgressUI::setLabelText(int num, QString text)
{
    if (thread_->progress.IsCanceled())
        return;
    switch (num) {
    case 1: ui->labelText1->setText(text); break;
    case 2: ui->labelText2->setText(text); break;
    case 3:
        // Shortens a long path to 37 + 3 + 40 = 80 characters, cutting the middle so that the file
        // name at the end stays readable.
        if (text.size() > 80)
            text = QStringLiteral("%1...%2").arg(text.left(37), text.right(40));
        ui->labelText3->setText(text);
        break;
    default: break;
    }
}

// finished_ is set first so that reject and closeEvent let the dialog go. A cancelled run ends as
// rejected; a failed one ends as accepted, so the caller must look at the thread's errorText and
// not at the dialog result alone.
void BatchProgressUI::processFinished()
{
    finished_ = true;
    timer_->stop();
    if (thread_->progress.IsCanceled())
        QDialog::reject();
    else
        QDialog::accept();
}

void BatchProgressUI::reject()
{
    // The title bar's close button: the same question as Cancel; the dialog
    // itself ends when the thread has finished.
    if (finished_)
        QDialog::reject();
    else
        AskCancel();
}

// Ignoring the event keeps the window open while the thread still works; after a Yes,
// processFinished closes it.
void BatchProgressUI::closeEvent(QCloseEvent* e)
{
    if (finished_) {
        e->accept();
        return;
    }
    e->ignore();
    AskCancel();
}

// QDialog turns Escape into reject, which would bring up the cancel question. Accepting the event
// here also stops it from going on to the parent.
void BatchProgressUI::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    FileOptionsDialog::keyPressEvent(e);
}

void BatchProgressUI::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    FileOptionsDialog::keyReleaseEvent(e);
}

// The error is tested before the cancel: if a save failed in a batch that was then cancelled,
// errorText is set and the message still appears.
void ShowBatchOutcome(QWidget* parent, const Zorpa::BatchThread& thread)
{
    using Zorpa::Editor::MessageKind;
    if (thread.errorText.isEmpty() && thread.progress.IsCanceled())
        return;
    const QString title = thread.errorText.isEmpty() ? QCoreApplication::translate("Batching", "Batch processing")
                                                     : QCoreApplication::translate("PluginUIClass", "Warning");
    Zorpa::Editor::ShowMessage(parent, MessageKind::Information, title, thread.Summary());
}
