// The strip that shows a long evaluation's progress and lets the user stop
// it: a progress bar and a "Cancel" button. It only reads a ProgressData
// that the evaluating thread updates, polling it every 50 ms while visible;
// the button (or buttonClick, for a Stop action) emits Canceled.
#pragma once

#include <QWidget>

class QHBoxLayout;
class QProgressBar;
class QPushButton;

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document {

class EvalProgressBar : public QWidget
{
    Q_OBJECT
public:
    // The progress object is not owned and may be null. A bound one takes
    // the bar's range as its display range.
    explicit EvalProgressBar(DataStorage::ProgressData* progress, QWidget* parent = nullptr);
    ~EvalProgressBar() override;

    QProgressBar* Bar() const { return m_bar; }
    QPushButton* CancelButton() const { return m_cancel; }
    bool TimerRunning() const { return m_timerId != -1; }
    // Reads the progress object now, as the timer does.
    void Poll();

signals:
    void Canceled();
    void Commited();

public slots:
    void retranslateUi();
    void buttonClick();

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetValue();

    int m_timerId = -1;
    DataStorage::ProgressData* m_progress;
    bool m_shownIndeterminate = false;
    int m_barMinimum = 0;
    int m_barMaximum = 1000;
    QHBoxLayout* m_layout = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_commit = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_buttonMode = 1; // 1: cancel
};

} // namespace Zorpa::Document
