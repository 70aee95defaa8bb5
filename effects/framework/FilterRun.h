// What one run of an effect holds while it works: the progress object (with
// its nested range opened here and closed on every way out), the parameter
// table to read (the shared one, or a private copy read from lists), the
// calculation thread for messages and the cancel flag.
//
//     bool f00_Frame::Run(...) {
//         FilterRun run(*this, thread, useLists, names, values, progress);
//         const float size = run.P(kSize).Real();
//         ...
//         run.BeginStage(0.7); run.SetTotal(rows);
//         for (...) { ...; if (run.StepCancelled()) return false; }
//         if (bad) return run.Fail(FilterMessages::kIncompleteColorSpace);
//     }
#pragma once

#include "effects/framework/FilterParam.h"
#include "effects/framework/filterBase.h"

#include <memory>

class FilterRun
{
public:
    using ProgressData = Zorpa::DataStorage::ProgressData;

    FilterRun(filterBase& filter, CalcThread* thread, bool useLists, const QStringList* names,
              const QVariantList* values, ProgressData* progress);
    ~FilterRun();
    FilterRun(const FilterRun&) = delete;
    FilterRun& operator=(const FilterRun&) = delete;

    // The table the run reads (private copy when lists were given).
    const FilterParamTable& Params() const { return *m_params; }
    const FilterParam& P(int index) const { return (*m_params)[index]; }
    const FilterParam& P(const char* key) const;
    bool UsesLists() const { return m_private != nullptr; }

    ProgressData* Progress() const { return m_progress; }
    CalcThread* Thread() const { return m_thread; }
    bool Cancelled() const;
    void BeginStage(double weight) const;
    void SetTotal(int steps) const;
    void Step() const;
    void StepBy(int steps) const;
    // One step, then whether the run is cancelled.
    bool StepCancelled() const
    {
        Step();
        return Cancelled();
    }

    // Shows the text (translated in context "Velmoria") through the thread's
    // AskUser with an empty title; without a thread (batch, command line)
    // it goes to the calling thread's message sink, if one is set.
    void Message(const char* text) const;
    // The list the texts of runs without a thread go to on the calling
    // thread while it is set (null: nowhere); returns the previous one.
    static QStringList* SetMessageSink(QStringList* sink);
    // Appends the translated text to the calling thread's sink, if any.
    static void ToSink(const QString& text);
    // Message, then false: the usual last line of a failing run.
    bool Fail(const char* text) const
    {
        Message(text);
        return false;
    }

    // The translated text as the run shows it.
    static QString Translate(const char* text);

private:
    CalcThread* m_thread = nullptr;
    ProgressData* m_progress = nullptr;
    std::unique_ptr<FilterParamTable> m_private;
    const FilterParamTable* m_params = nullptr;
};
