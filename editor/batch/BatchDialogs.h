// The two dialogs of a batch: BatchUI collects folders, naming, format and
// preset (kept in the settings group "Batching"); BatchProgressUI starts the
// batch thread, polls its progress every 50 ms and offers cancel. Closing the
// progress dialog asks the cancel question like its Cancel button; the
// dialog ends only after the thread has finished.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace Zorpa {
class BatchThread;
}

class BatchUI : public QDialog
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

    // Template text of a naming mode (0 original, 1 suffix, 2 numbering).
    static QString TemplateOf(int mode, const QString& text);
    // The naming mode and text of a stored template.
    static void SplitTemplate(const QString& nameTemplate, int& mode, QString& text);

protected:
    void showEvent(QShowEvent* e) override;

private slots:
    void start();

private:
    bool shown_ = false;
    QComboBox* comboPreset_ = nullptr;
    QLineEdit* editSource_ = nullptr;
    QLineEdit* editTarget_ = nullptr;
    QComboBox* comboName_ = nullptr;
    QLineEdit* editTrgName_ = nullptr;
    QCheckBox* checkScan_ = nullptr;
    QComboBox* comboSaveAs_ = nullptr;
    QComboBox* comboSaveRaw_ = nullptr;
    QLabel* labelPreset_ = nullptr;
    QLabel* labelForRaw_ = nullptr;
};

class BatchProgressUI : public QDialog
{
    Q_OBJECT
public:
    BatchProgressUI(QWidget* parent, Zorpa::BatchThread* thread);
    ~BatchProgressUI() override;

    // Asks "Process will be canceled, you are assured ?"; on Yes sets the
    // thread's cancel flag. True when the batch is (now) cancelling.
    bool AskCancel();

public slots:
    void setLabelText(int num, QString text);
    void processFinished();
    void reject() override;

signals:
    void processStarted();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Zorpa::BatchThread* thread_;
    QLabel* labels_[3] = {nullptr, nullptr, nullptr};
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* timer_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
};
