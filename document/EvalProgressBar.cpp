// The evaluation progress strip.
#include "document/EvalProgressBar.h"

#include "datastorage/Progress.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>

#include <cmath>

namespace Zorpa::Document {

EvalProgressBar::EvalProgressBar(DataStorage::ProgressData* progress, QWidget* parent)
    : QWidget(parent), m_progress(progress)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("EvalProgressBar"));
    resize(395, 46);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(2);
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setMaximum(1000);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_layout->addWidget(m_bar);
    m_commit = new QPushButton(QStringLiteral("Commit"), this);
    m_commit->setObjectName(QStringLiteral("buttonCommit"));
    m_layout->addWidget(m_commit);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("buttonCancel"));
    m_layout->addWidget(m_cancel);
    // Only Cancel is visible at first; the layout gives a hidden button no room.
    m_commit->hide();
    retranslateUi();
    // An explicitly hidden child does not appear together with its parent, so the strip waits for
    // its own show call, and showEvent then starts the polling.
    hide();
    setCursor(Qt::ArrowCursor);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    m_bar->setValue(0);
    // Poll needs these two to restore the normal range after the busy display has set it to 0, 0.
    m_barMinimum = m_bar->minimum();
    m_barMaximum = m_bar->maximum();
    // The second argument is a span, not a maximum. SetValue reads both numbers back from the
    // progress object to scale the fraction.
    if (m_progress)
        m_progress->SetBarRange(m_barMinimum, m_barMaximum - m_barMinimum);
    connect(m_cancel, &QPushButton::clicked, this, &EvalProgressBar::Canceled);
    connect(m_commit, &QPushButton::clicked, this, &EvalProgressBar::Commited);
}

// Qt's parent links delete the layout and the child widgets, and the progress object is not owned.
EvalProgressBar::~EvalProgressBar() = default;

void EvalProgressBar::retranslateUi()
{
    m_cancel->setText(QCoreApplication::translate("EvalProgressBar", "Cancel", "progress bar button"));
    m_commit->setText(QCoreApplication::translate("EvalProgressBar", "Stop", "progress bar button"));
}

void EvalProgressBar::buttonClick()
{
    if (m_buttonMode == 1)
        emit Canceled();
}

void EvalProgressBar::SetValue()
{
    if (!m_progress)
        return;
    // Rounds to the nearest step, halves away from zero: a span of 1000 and a fraction of 0.4567
    // give 456.7, hence step 457, to which the bar's minimum is added.
    const double v = double(m_progress->BarSpan()) * m_progress->Fraction();
    const double r = v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
    m_bar->setValue(int(r) + m_progress->BarMinimum());
}

void EvalProgressBar::Poll()
{
    if (!m_progress)
        return;
    const bool busy = m_progress->IsBusy();
    // The range changes only when the busy state flips. A range of 0, 0 is how QProgressBar shows
    // an indeterminate bar.
    if (busy != m_shownIndeterminate) {
        m_shownIndeterminate = busy;
        if (busy)
            m_bar->setRange(0, 0);
        else
            m_bar->setRange(m_barMinimum, m_barMaximum);
    }
    // Comes after the range change, since setRange resets a value that lies outside the new range.
    SetValue();
}

void EvalProgressBar::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || !m_progress)
        return;
    Poll();
}

void EvalProgressBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can repeat, so the id check keeps a second timer from starting. The value is set
    // at once, so the strip does not show an old one until the first tick.
    if (m_timerId == -1 && m_progress) {
        SetValue();
        m_timerId = startTimer(50, Qt::CoarseTimer);
    }
}

void EvalProgressBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_timerId != -1) {
        killTimer(m_timerId);
        // The value -1 marks the timer as stopped, for TimerRunning and so that the next showEvent
        // starts a new one.
        m_timerId = -1;
    }
}

} // namespace Zorpa::Document
