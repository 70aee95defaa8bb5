/*
 * Gives one run of an effect its parameters, progress and message route for as long as the object
 * lives. The constructor opens a progress range and the destructor closes it, so an early return
 * from a run needs no clean-up. Progress steps do nothing without a progress object, and messages
 * go to the thread or else to a per-thread list.
 */
#include "effects/framework/FilterRun.h"

#include "datastorage/Progress.h"
#include "effects/support/CalcThread.h"

#include <QCoreApplication>

// A thread's own progress object takes precedence over the one passed in.
FilterRun::FilterRun(filterBase& filter, CalcThread* thread, bool useLists, const QStringList* names,
                     const QVariantList* values, ProgressData* progress)
    : m_thread(thread), m_progress(thread ? &thread->Progress() : progress)
{
    Zorpa::DataStorage::ProgressData::PushRange(m_progress);
    if (useLists && names && values) {
        m_private = std::make_unique<FilterParamTable>(filter.Params());
        // The reset has to come before the lists, or it would wipe their values.
        m_private->ResetToDefaults();
        m_private->SetParams(*names, *values);
        m_params = m_private.get();
    } else {
        m_params = &filter.Params();
    }
}

FilterRun::~FilterRun() { Zorpa::DataStorage::ProgressData::PopRangeOnExit(m_progress); }

const FilterParam& FilterRun::P(const char* key) const
{
    // Static, so the reference returned for an unknown key stays valid.
    static const FilterParam blank;
    const FilterParam* p = m_params->Find(key);
    return p ? *p : blank;
}

bool FilterRun::Cancelled() const { return Zorpa::DataStorage::ProgressData::IsCanceled(m_progress); }

void FilterRun::BeginStage(double weight) const
{
    if (m_progress)
        m_progress->BeginStage(weight);
}

void FilterRun::SetTotal(int steps) const
{
    if (m_progress)
        m_progress->SetTotal(steps);
}

void FilterRun::Step() const
{
    if (m_progress)
        m_progress->Step();
}

void FilterRun::StepBy(int steps) const
{
    if (m_progress)
        m_progress->StepBy(steps);
}

QString FilterRun::Translate(const char* text) { return QCoreApplication::translate("Velmoria", text); }

namespace {
thread_local QStringList* t_messageSink = nullptr;
} // namespace

QStringList* FilterRun::SetMessageSink(QStringList* sink)
{
    // Handing back the previous sink lets a caller restore it, so uses can nest.
    QStringList* previous = t_messageSink;
    t_messageSink = sink;
    return previous;
}

void FilterRun::ToSink(const QString& text)
{
    if (t_messageSink)
        t_messageSink->append(text);
}

void FilterRun::Message(const char* text) const
{
    if (m_thread)
        m_thread->AskUser(Translate(text), QString());
    else
        ToSink(Translate(text));
}
