// Batch processing: a worker thread that scans a source folder (optionally
// with its sub-folders), loads every supported image, processes it and
// saves it into the target folder under a naming scheme and format, with
// progress weighted by file size, a remaining-time estimate and cancel.
//
// A target never replaces one of the batch's own sources: a name that would
// hit any source file of the run (processed or not) gets the product suffix
// that results saved beside their sources get.
#pragma once

#include "datastorage/Progress.h"
#include "document/MetaData.h"
#include "editor/presets/EffectPreset.h"
#include "print/SignParams.h"
#include "print/sign/PostSign.h"

#include <QString>
#include <QThread>

class DataUtils;
class filterBase;

namespace Zorpa::DataStorage {
class PixelPlane;
}

namespace Zorpa {

class BatchThread : public QThread
{
    Q_OBJECT
public:
    BatchThread();
    ~BatchThread() override;

    QString sourceDir;
    QString targetDir;
    QString nameTemplate;
    bool recursive = false;
    int saveMode = 0;
    int rawSaveMode = 3;
    Document::MetaData::ptr_t metaData;
    bool lastInFolder = false;
    DataStorage::ProgressData progress;
    QString errorText;
    bool succeeded = false;

    // What the run did, for the summary shown when it ends: the results
    // saved, and the files of the scanned folders it left out with the
    // reason (a file of a type no format reads, a picture the effect left
    // as it was).
    struct LeftOut
    {
        QString path;
        QString reason;
    };
    QStringList writtenFiles;
    QList<LeftOut> leftOut;
    // The summary: how many results were written and where, the files left
    // out and why; after a failure the error text comes first.
    QString Summary() const;

    virtual bool ProcessImage(DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress,
                              QString& errorText) = 0;

    // "Time remain: ..." for the milliseconds left.
    static QString RemainingTimeText(double ms);
    // The template with "[N]" as the base name and "[#]" as the 4-digit number.
    QString TargetBaseName(const QString& baseName, int number) const;

    // The body of run() on the calling thread.
    void RunNow();

protected:
    // Why a picture whose run set the skip flag is not saved.
    virtual QString SkipReason() const;

public:
signals:
    void setLabelText(int num, QString text);

public slots:
    void setCancel();

protected:
    void run() override;
};

class VelmoriaBatchThread : public BatchThread
{
    Q_OBJECT
public:
    VelmoriaBatchThread();
    ~VelmoriaBatchThread() override;

    DataUtils* dataUtils = nullptr;
    filterBase* filter = nullptr;
    EffectPreset params;
    filterBase* secondFilter = nullptr;
    bool secondPass = false;
    EffectPreset secondParams;
    SignParams signParams;
    // The thread's own renderer, which keeps its sign from one picture to the next.
    PostSign postSign;

    bool ProcessImage(DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress, QString& errorText) override;

protected:
    QString SkipReason() const override;

private:
    bool RunEffects(DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress);
};

} // namespace Zorpa

// The ordering key of a file name: upper case, digit runs padded to 9 digits
// and followed by the count of dashes seen, a leading "_" as a blank.
QString BatchSortKey(const QString& fileName);
// The extension of a save format code ("" for 0 and unknown codes).
QString SaveModeExtension(int code);
