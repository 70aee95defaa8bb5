// The two dialogs of a batch, both Designer forms: BatchUI collects folders,
// naming, format and preset (kept in the settings group "Batching");
// BatchProgressUI starts the batch thread, polls its progress every 50 ms and
// offers cancel. Escape does nothing in the progress dialog; closing it asks
// the cancel question like its Cancel button, and the dialog ends only after
// the thread has finished.
#pragma once

#include "gui/FileOptionsDialog.h"

#include <QStringList>

#include <functional>

#include <memory>

class QTimer;

namespace Ui {
class BatchUIClass;
class BatchProgressUIClass;
} // namespace Ui
namespace Zorpa {
class BatchThread;
}

class BatchUI : public Zorpa::GUI::FileOptionsDialog
{
    Q_OBJECT
public:
    explicit BatchUI(QWidget* parent = nullptr);
    ~BatchUI() override;

    QString sourceDir;
    QString targetDir;
    QString nameTemplate;
    bool recursive = false;
    int saveMode = 0;
    int rawSaveMode = 3;
    QStringList presetNames;
    int presetIndex = -1;
    // Shown under the preset list (with the list; empty: nothing): what the
    // batch applies.
    QString presetNote;

    // Template text of a naming mode (0 original, 1 suffix, 2 numbering).
    static QString TemplateOf(int mode, const QString& text);
    // The naming mode and text of a stored template.
    static void SplitTemplate(const QString& nameTemplate, int& mode, QString& text);
    // Replaces the folder chooser (tools and tests): the caption and the
    // start folder in, the chosen folder out (empty: cancelled).
    using FolderHook = std::function<QString(const QString& caption, const QString& start)>;
    static void SetFolderHook(FolderHook hook);

    // The dialog's title for a batch of the named effect: the product, the
    // words "Batch processing" (translated) and the effect in brackets.
    static QString TitleFor(const QString& effectName);

    Ui::BatchUIClass& Form() { return *ui; }

public slots:
    void on_btnSource_clicked();
    void on_btnTarget_clicked();
    void on_checkScan_clicked(bool checked);
    void on_comboPreset_currentIndexChanged(int index);
    void on_comboSaveAs_currentIndexChanged(int index);
    void on_comboSaveRaw_currentIndexChanged(int index);
    void on_btSaveOption_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_cbTrgName_currentIndexChanged(int index);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString ChooseFolder(const QString& caption, const QString& start);

    std::unique_ptr<Ui::BatchUIClass> ui;
    bool shown = false;
};

class BatchProgressUI : public Zorpa::GUI::FileOptionsDialog
{
    Q_OBJECT
public:
    BatchProgressUI(QWidget* parent, Zorpa::BatchThread* thread);
    ~BatchProgressUI() override;

    // Asks "Process will be canceled, you are assured ?"; on Yes sets the
    // thread's cancel flag. True when the batch is (now) cancelling.
    bool AskCancel();
    Ui::BatchProgressUIClass& Form() { return *ui; }

public slots:
    void setLabelText(int num, QString text);
    void processFinished();
    void updateProgress();
    void setCancel();
    void reject() override;

signals:
    void processStarted();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<Ui::BatchProgressUIClass> ui;
    Zorpa::BatchThread* thread_;
    QTimer* timer_ = nullptr;
    bool shown = false;
    bool finished_ = false;
};

// After a batch: the summary of what it wrote and left out (for every
// outcome but a cancel, which says nothing): an information box titled
// "Batch processing", or "Warning" when the batch stopped at an error.
void ShowBatchOutcome(QWidget* parent, const Zorpa::BatchThread& thread);
