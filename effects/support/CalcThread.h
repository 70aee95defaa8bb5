// The calculation thread: runs one effect at a time away from the GUI thread,
// with nested progress, cancel, messages to the user and the optional second
// pass (a Classic frame over the first result).
//
// Messages: AskUser never blocks forever. It answers 1024 (OK) at once and
// keeps the text in the message list when the thread is silent, when nobody
// listens to errorMsg, when it is called on the thread the object lives on
// (a run driven without a separate thread) or when the application is going
// down; otherwise it emits errorMsg (queued to the GUI) and sleeps in 50 ms
// steps until errorReply clears the waiting flag or an interruption is
// requested.
#pragma once

#include "datastorage/Progress.h"

#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QVariantList>

#include <atomic>

class DataUtils;
class filterBase;

namespace Zorpa::DataStorage {
class DataPyramid;
}

class CalcThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kReplyOk = 1024;

    explicit CalcThread(DataUtils* data = nullptr);
    ~CalcThread() override;

    // Worker thread, called by effects. Returns the reply code.
    int AskUser(const QString& message, const QString& title);

    Zorpa::DataStorage::ProgressData& Progress() { return progress_; }
    DataUtils* Data() const { return data_; }
    void SetData(DataUtils* data) { data_ = data; }

    void SetFilter(filterBase* filter) { filter_ = filter; }
    filterBase* Filter() const { return filter_; }
    void SetSecondPassFilter(filterBase* filter) { secondFilter_ = filter; }
    filterBase* SecondPassFilter() const { return secondFilter_; }

    void SetSilent(bool silent) { silent_ = silent; }
    bool IsSilent() const { return silent_; }
    // Messages answered without a GUI, oldest first.
    QStringList Messages() const;
    void ClearMessages();

    // The first pass's parameters (the plug-in engine's runs without window).
    void SetFirstPass(bool fromLists, const QStringList& names, const QVariantList& values);
    bool SecondPassPrepared() const { return secondPrepared_; }
    const QStringList& SecondPassNames() const { return secondNames_; }
    const QVariantList& SecondPassValues() const { return secondValues_; }

    // When set, run() keeps the progress object as it is instead of resetting it.
    void SetKeepProgress(bool keep) { keepProgress_ = keep; }
    bool RunOk() const { return runOk_.load(); }

    // The body of one run on the calling thread (what run() does).
    void RunNow();
    // Brings every coarser level of a pyramid whose level 0 is current up to
    // date (the pool does the tiles).
    static void DeriveCoarserLevels(const Zorpa::DataStorage::DataPyramid& pyramid);

signals:
    void errorMsg(CalcThread* pThread, QString errorStr, QString title, bool waitReply, bool isAsk);

public slots:
    void errorReply(int replyCode);
    void setCancel();

protected:
    void run() override;

private:
    DataUtils* data_ = nullptr;
    std::atomic<int> replyCode_{-1};
    std::atomic<bool> waiting_{false};
    filterBase* filter_ = nullptr;
    Zorpa::DataStorage::ProgressData progress_;
    std::atomic<bool> runOk_{false};
    bool silent_ = false;
    bool secondPrepared_ = false;
    bool firstFromLists_ = false;
    bool keepProgress_ = false;
    filterBase* secondFilter_ = nullptr;
    QStringList secondNames_;
    QVariantList secondValues_;
    QStringList firstNames_;
    QVariantList firstValues_;
    mutable QMutex messageMutex_;
    QStringList messages_;
};
