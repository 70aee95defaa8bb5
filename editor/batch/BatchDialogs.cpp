#include "editor/batch/BatchDialogs.h"

#include "core/Settings.h"
#include "editor/EditorMessages.h"
#include "editor/PluginUI.h"
#include "editor/batch/BatchThread.h"
#include "fileformat/FileFormatManager.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("BatchUIClass", text); }

QLineEdit* FolderRow(QWidget* parent, QFormLayout* form, const QString& label, const QString& value)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(value, row);
    auto* browse = new QToolButton(row);
    browse->setText(QStringLiteral("..."));
    h->addWidget(edit, 1);
    h->addWidget(browse);
    QObject::connect(browse, &QToolButton::clicked, parent, [parent, edit] {
        const QString d = QFileDialog::getExistingDirectory(parent, QString(), edit->text());
        if (!d.isEmpty())
            edit->setText(d);
    });
    form->addRow(label, row);
    return edit;
}

} // namespace

QString BatchUI::TemplateOf(int mode, const QString& text)
{
    switch (mode) {
    case 1: return QStringLiteral("[N]_") + text;
    case 2: return text + QStringLiteral("_[#]");
    default: return QStringLiteral("[N]");
    }
}

void BatchUI::SplitTemplate(const QString& t, int& mode, QString& text)
{
    if (t.isEmpty() || t == QLatin1String("[N]")) {
        mode = 0;
        text.clear();
    } else if (t.endsWith(QLatin1String("[#]"))) {
        mode = 2;
        text = t.left(t.size() - 4);
    } else if (t.startsWith(QLatin1String("[N]"))) {
        mode = 1;
        text = t;
        text.remove(QStringLiteral("[N]_"));
    } else {
        mode = 1;
        text = t;
    }
}

BatchUI::BatchUI(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BatchUI"));
    Zorpa::SettingsGroupRW g(EditorSettingsRoot(), QStringLiteral("Batching"));
    sourceDir = g.value(QStringLiteral("batchSourceDir")).toString();
    targetDir = g.value(QStringLiteral("batchTargetDir")).toString();
    nameTemplate = g.value(QStringLiteral("batchTargetName")).toString();
    recursive = g.value(QStringLiteral("batchSubdirScan"), false).toBool();
    saveMode = g.value(QStringLiteral("batchSaveMode"), 0).toInt();
    rawSaveMode = g.value(QStringLiteral("batchSaveRaws"), 3).toInt();

    auto* form = new QFormLayout;
    labelPreset_ = new QLabel(Tr("Preset"), this);
    comboPreset_ = new QComboBox(this);
    comboPreset_->setObjectName(QStringLiteral("comboPreset"));
    form->addRow(labelPreset_, comboPreset_);
    editSource_ = FolderRow(this, form, Tr("Source Folder"), sourceDir);
    editSource_->setObjectName(QStringLiteral("editSource"));
    checkScan_ = new QCheckBox(Tr("Recursive scanning of folders"), this);
    checkScan_->setChecked(recursive);
    form->addRow(QString(), checkScan_);
    editTarget_ = FolderRow(this, form, Tr("Target Folder"), targetDir);
    editTarget_->setObjectName(QStringLiteral("editTarget"));
    comboName_ = new QComboBox(this);
    comboName_->addItems({Tr("Original filename"), Tr("Add suffix"), Tr("New name (with numbering)")});
    editTrgName_ = new QLineEdit(this);
    int mode = 0;
    QString text;
    SplitTemplate(nameTemplate, mode, text);
    comboName_->setCurrentIndex(mode);
    editTrgName_->setText(text);
    editTrgName_->setVisible(mode != 0);
    connect(comboName_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int m) { editTrgName_->setVisible(m != 0); });
    auto* nameRow = new QWidget(this);
    auto* nh = new QHBoxLayout(nameRow);
    nh->setContentsMargins(0, 0, 0, 0);
    nh->addWidget(comboName_);
    nh->addWidget(editTrgName_, 1);
    form->addRow(Tr("Target Filename"), nameRow);

    comboSaveAs_ = new QComboBox(this);
    comboSaveRaw_ = new QComboBox(this);
    comboSaveAs_->addItem(Tr("Original Format"), 0);
    Zorpa::Document::FileFormat::FileFormatManager manager;
    manager.RegisterFormats(true, true, true, true, true, true, true, true);
    for (int code = 1; code <= 7; ++code) {
        const QString ext = SaveModeExtension(code);
        if (!manager.CanLoadOrSave(ext, 1))
            continue;
        comboSaveAs_->addItem(ext.toUpper(), code);
        comboSaveRaw_->addItem(ext.toUpper(), code);
    }
    const int sa = comboSaveAs_->findData(saveMode);
    comboSaveAs_->setCurrentIndex(sa < 0 ? 0 : sa);
    saveMode = comboSaveAs_->currentData().toInt();
    int sr = comboSaveRaw_->findData(rawSaveMode);
    if (sr < 0)
        sr = comboSaveRaw_->findData(4);
    comboSaveRaw_->setCurrentIndex(sr < 0 ? 0 : sr);
    rawSaveMode = comboSaveRaw_->currentData().toInt();
    form->addRow(Tr("Save As"), comboSaveAs_);
    labelForRaw_ = new QLabel(Tr("For RAW"), this);
    form->addRow(labelForRaw_, comboSaveRaw_);
    auto updateRaw = [this] {
        labelForRaw_->setVisible(saveMode == 0);
        comboSaveRaw_->setVisible(saveMode == 0);
    };
    updateRaw();
    connect(comboSaveAs_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, updateRaw](int i) {
        saveMode = comboSaveAs_->itemData(i).toInt();
        updateRaw();
    });
    connect(comboSaveRaw_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int i) { rawSaveMode = comboSaveRaw_->itemData(i).toInt(); });
    connect(checkScan_, &QCheckBox::clicked, this, [this](bool on) { recursive = on; });
    connect(comboPreset_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int i) { presetIndex = i; });

    auto* buttons = new QHBoxLayout;
    auto* start = new QPushButton(Tr("Start"), this);
    auto* cancel = new QPushButton(Tr("Cancel"), this);
    start->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(start);
    buttons->addWidget(cancel);
    connect(start, &QPushButton::clicked, this, &BatchUI::start);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    setWindowTitle(Tr("Batch processing"));
}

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

void BatchUI::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    labelPreset_->setVisible(!presetNames.isEmpty());
    comboPreset_->setVisible(!presetNames.isEmpty());
    QSignalBlocker b(comboPreset_);
    for (const QString& n : presetNames) {
        if (n.isEmpty())
            comboPreset_->insertSeparator(comboPreset_->count());
        else
            comboPreset_->addItem(n);
    }
    comboPreset_->setCurrentIndex(presetIndex);
}

void BatchUI::start()
{
    const QString src = editSource_->text().trimmed();
    const QString dst = editTarget_->text().trimmed();
    if (src.isEmpty() || !QFileInfo(src).isDir()) {
        Zorpa::Editor::ShowMessage(this, Zorpa::Editor::MessageKind::Warning, Tr("Warning"),
                                   QCoreApplication::translate("Batching", "Invalid source folder name"));
        return;
    }
    if (dst.isEmpty() || !QFileInfo(dst).isDir()) {
        Zorpa::Editor::ShowMessage(this, Zorpa::Editor::MessageKind::Warning, Tr("Warning"),
                                   QCoreApplication::translate("Batching", "Invalid target folder name"));
        return;
    }
    sourceDir = src;
    targetDir = dst;
    nameTemplate = TemplateOf(comboName_->currentIndex(), editTrgName_->text());
    accept();
}

BatchProgressUI::BatchProgressUI(QWidget* parent, Zorpa::BatchThread* thread) : QDialog(parent), thread_(thread)
{
    setObjectName(QStringLiteral("BatchProgressUI"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(QStringLiteral("label%1").arg(i + 1));
        v->addWidget(labels_[i]);
    }
    labels_[0]->setText(QCoreApplication::translate("BatchProgressUIClass", "Preparing..."));
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    v->addWidget(bar_);
    cancel_ = new QPushButton(QCoreApplication::translate("BatchProgressUIClass", "Cancel"), this);
    v->addWidget(cancel_, 0, Qt::AlignRight);
    connect(cancel_, &QPushButton::clicked, this, &BatchProgressUI::AskCancel);
    timer_ = new QTimer(this);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this,
            [this] { bar_->setValue(int(thread_->progress.Fraction() * 100.0 + 0.5)); });
    connect(this, &BatchProgressUI::processStarted, thread_, [this] { thread_->start(); });
    connect(thread_, &QThread::finished, this, &BatchProgressUI::processFinished);
    connect(thread_, &Zorpa::BatchThread::setLabelText, this, &BatchProgressUI::setLabelText);
    resize(520, sizeHint().height());
}

BatchProgressUI::~BatchProgressUI()
{
    // The thread object lives on after the dialog: never leave it running.
    if (thread_->isRunning()) {
        thread_->setCancel();
        thread_->wait();
    }
    disconnect(thread_, nullptr, this, nullptr);
}

void BatchProgressUI::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (started_)
        return;
    started_ = true;
    timer_->start();
    emit processStarted();
}

bool BatchProgressUI::AskCancel()
{
    if (finished_ || thread_->progress.IsCanceled())
        return true;
    const int answer = Zorpa::Editor::ShowMessage(
        this, Zorpa::Editor::MessageKind::Question, QCoreApplication::translate("Batching", "Warning"),
        QCoreApplication::translate("Batching", "Process will be canceled, you are assured ?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No);
    if (answer != QDialogButtonBox::Yes)
        return false;
    thread_->setCancel();
    labels_[0]->setText(QCoreApplication::translate("Batching", "Process is canceled, wait for end..."));
    cancel_->setEnabled(false);
    return true;
}

void BatchProgressUI::setLabelText(int num, QString text)
{
    if (num >= 1 && num <= 3 && !thread_->progress.IsCanceled())
        labels_[num - 1]->setText(text);
}

void BatchProgressUI::processFinished()
{
    finished_ = true;
    timer_->stop();
    QDialog::accept();
}

void BatchProgressUI::reject()
{
    // Escape and the title bar's close button: the same question as Cancel;
    // the dialog itself ends when the thread has finished.
    if (finished_)
        QDialog::reject();
    else
        AskCancel();
}

void BatchProgressUI::closeEvent(QCloseEvent* e)
{
    if (finished_) {
        e->accept();
        return;
    }
    e->ignore();
    AskCancel();
}
