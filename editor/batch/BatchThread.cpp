/*
 * Runs a batch: it lists the pictures of the source folder, then loads, processes and saves them
 * one by one into the target folder. Loading and processing happen on the batch's own thread,
 * while the save of one picture overlaps the work on the next. ProcessImage is the step a subclass
 * supplies; here it runs one or two effects and a signature. The first error ends the run, and a
 * cancel flag in the shared progress record is checked between the steps. The results stay in
 * members, which Summary turns into text once the run is over.
 */
#include "editor/batch/BatchThread.h"

#include "core/CrashReporter.h"
#include "core/JobsPool.h"
#include "core/ProductInfo.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "effects/framework/FilterType.h"
#include "effects/framework/filterBase.h"
#include "effects/support/BatchRun.h"
#include "effects/support/DataUtils.h"
#include "fileformat/FileFormatManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegExp>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

using Zorpa::DataStorage::DataPyramid;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::DataStorage::ProgressData;
using Zorpa::Document::FileFormat::FileFormatManager;
using Zorpa::Document::FileFormat::FormatGroups;
using Zorpa::Document::FileFormat::kOptionalFormatGroups;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("Batching", text); }

struct FolderEntry
{
    QString folder;
    QFileInfoList files;
};

// Closes the ranges a step opened on every way out.
struct RangeCloser
{
    ProgressData* p;
    int depth;
    ~RangeCloser()
    {
        while (p && p->RangeDepth() > depth)
            p->PopRange();
    }
};

} // namespace

// Makes names sort by the value of their numbers. Digits are padded to 9 places: "img2.jpg"
// becomes "IMG0000000020.JPG" and "img10.jpg" becomes "IMG0000000100.JPG", so 2 comes before 10.
// Longer numbers are kept whole.
QString BatchSortKey(const QString& fileName)
{
    QString key;
    QString digits;
    int dashes = 0;
    auto flush = [&] {
        if (digits.isEmpty()) {
            // Dashes next to digits are taken out and counted behind the number, so "a-12" gives
            // "A0000000121" right after "A0000000120" for "a12". Dashes between other characters
            // stay in place.
            key += QString(dashes, QLatin1Char('-'));
        } else {
            key += digits.size() >= 9 ? digits : QString(9 - digits.size(), QLatin1Char('0')) + digits;
            key += QString::number(dashes);
        }
        digits.clear();
        dashes = 0;
    };
    for (int i = 0; i < fileName.size(); ++i) {
        const QChar c = fileName[i].toUpper();
        // A leading underscore becomes a space, which sorts ahead of letters and digits, so such
        // names come first.
        if (c == QLatin1Char('_') && i == 0) {
            flush();
            key += QLatin1Char(' ');
        } else if (c == QLatin1Char('-')) {
            ++dashes;
        } else if (c.isDigit()) {
            digits += c;
        } else {
            flush();
            key += c;
        }
    }
    flush();
    return key;
}

// BatchUI stores these codes in the settings, so an existing number must keep its format. Code 0
// and unknown codes give an empty string, which RunNow takes as "keep the source's format".
QString SaveModeExtension(int code)
{
    switch (code) {
    case 1: return QStringLiteral("zorpa");
    case 2: return QStringLiteral("tiff");
    case 3: return QStringLiteral("jpeg");
    case 4: return QStringLiteral("png");
    case 5: return QStringLiteral("bmp");
    case 6: return QStringLiteral("psd");
    case 7: return QStringLiteral("webp");
    default: return QString();
    }
}

namespace Zorpa {

BatchThread::BatchThread() { progress.SetBarRange(0, 100); }

BatchThread::~BatchThread() = default;

// Only raises the flag. RunNow notices it after the load or the processing in progress, so the
// thread may run on for a while and the caller has to wait for it to finish.
void BatchThread::setCancel() { progress.SetCanceled(true); }

// Shows two units, chosen by size: 90000 ms gives "1 min 30 sec", and 5400 s gives "1 hour(s) 30
// min". The time is rounded to the smaller unit before it is split, so 7199 s becomes 120 minutes
// and shows as 2 hours 0 min, not as 1 hour 60 min.
QString BatchThread::RemainingTimeText(double ms)
{
    const long long s = std::llround(ms / 1000.0);
    QString rest;
    if (s < 60) {
        rest = QStringLiteral(": %1 %2").arg(s).arg(Tr("sec"));
    } else if (s < 3600) {
        rest = QStringLiteral(": %1 %2 %3 %4").arg(s / 60).arg(Tr("min")).arg(s % 60).arg(Tr("sec"));
    } else if (s >= 86400) {
        const long long h = std::llround(float(s) / 3600.0f);
        rest = QStringLiteral(": %1 %2 %3 %4").arg(h / 24).arg(Tr("day(s)")).arg(h % 24).arg(Tr("hour(s)"));
    } else {
        const long long m = std::llround(float(s) / 60.0f);
        rest = QStringLiteral(": %1 %2 %3 %4").arg(m / 60).arg(Tr("hour(s)")).arg(m % 60).arg(Tr("min"));
    }
    return Tr("Time remain") + rest;
}

// "[#]" becomes the number with at least four digits: "trip_[#]" with 7 gives "trip_0007", while
// 12345 keeps its five digits. An empty template returns the source's name.
QString BatchThread::TargetBaseName(const QString& baseName, int number) const
{
    if (nameTemplate.isEmpty())
        return baseName;
    QString out = nameTemplate;
    out.replace(QStringLiteral("[N]"), baseName);
    out.replace(QStringLiteral("[#]"), QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')));
    return out;
}

QString BatchThread::SkipReason() const { return Tr("the effect left it as it was"); }

// Puts the error first, then the count of written files, then the files left out, with blank lines
// between. The list stops after 20 names: with 25 files the last line reads "... and 5 more".
QString BatchThread::Summary() const
{
    QStringList parts;
    if (!errorText.isEmpty())
        parts << errorText;
    const int n = writtenFiles.size();
    if (!errorText.isEmpty())
        parts << QCoreApplication::translate("Batching", "%n picture(s) had been written before the batch stopped.",
                                             nullptr, n);
    else
        parts << QCoreApplication::translate("Batching", "%n picture(s) written to %1.", nullptr, n)
                     .arg(QDir::toNativeSeparators(QDir(targetDir).absolutePath()));
    if (!leftOut.isEmpty()) {
        QStringList lines;
        constexpr int kShown = 20;
        for (int i = 0; i < leftOut.size() && i < kShown; ++i)
            lines << QStringLiteral("%1: %2").arg(QFileInfo(leftOut[i].path).fileName(), leftOut[i].reason);
        if (leftOut.size() > kShown)
            lines << QCoreApplication::translate("Batching", "... and %n more", nullptr, leftOut.size() - kShown);
        parts << QCoreApplication::translate("Batching", "Left out:") + QLatin1Char('\n') +
                     lines.join(QLatin1Char('\n'));
    }
    return parts.join(QStringLiteral("\n\n"));
}

void BatchThread::run()
{
    // The guard lives until RunNow returns and so covers the whole batch.
    CrashReporterScope guard;
    RunNow();
}

// Does the batch on the calling thread. The results of an earlier run are cleared first, so the
// object can be used again; each way out leaves either errorText, a raised cancel flag or the
// finished result.
void BatchThread::RunNow()
{
    errorText.clear();
    succeeded = false;
    writtenFiles.clear();
    leftOut.clear();

    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    // One filter string can hold several patterns, divided by semicolons or spaces; QDir wants
    // each pattern as an entry of its own.
    QStringList filters;
    for (const QString& f : manager.GetFilters(0))
        for (const QString& piece : f.split(QRegExp(QStringLiteral("[; ]")), Qt::SkipEmptyParts))
            filters << piece;

    if (sourceDir.isEmpty() || !QFileInfo(sourceDir).isDir()) {
        errorText = Tr("Invalid source folder name");
        return;
    }
    if (targetDir.isEmpty() || !QFileInfo(targetDir).isDir()) {
        errorText = Tr("Invalid target folder name");
        return;
    }
    // Absolute paths make the comparisons below independent of relative notation or a trailing
    // slash.
    const QString S = QDir(sourceDir).absolutePath();
    const QString T = QDir(targetDir).absolutePath();
    const bool sameFolder = S == T;
    // With /pics as source and /pics/out as target, a recursive scan would meet its own output.
    // This prefix test only sorts out the candidates; the scan compares the full path before it
    // skips a folder.
    const bool targetInside = T.startsWith(S) && T != S;

    emit setLabelText(1, Tr("Scanning of folders"));
    QList<FolderEntry> entries;
    qint64 totalSize = 0;
    int totalFiles = 0;
    const QDir::Filters fileFilter = QDir::Files | QDir::NoDotAndDotDot;
    // Lists one folder and adds its files to the totals. totalSize drives the progress shares and
    // the remaining time, so the whole scan has to end before the first file is processed.
    auto scanOne = [&](const QString& folder) {
        FolderEntry e;
        e.folder = folder;
        e.files = QDir(folder).entryInfoList(filters, fileFilter, QDir::NoSort);
        // The folder's other files are named in the summary.
        QSet<QString> taken;
        for (const QFileInfo& fi : e.files)
            taken.insert(fi.fileName());
        for (const QFileInfo& fi : QDir(folder).entryInfoList(fileFilter, QDir::Name))
            if (!taken.contains(fi.fileName()))
                leftOut.append({fi.absoluteFilePath(), Tr("not a picture of a type the program reads")});
        for (const QFileInfo& fi : e.files)
            totalSize += fi.size();
        totalFiles += e.files.size();
        entries.append(e);
    };
    if (!recursive) {
        scanOne(S);
    } else {
        // Walks the tree with a stack instead of recursion. A skipped target folder is not opened,
        // so its subfolders are left out too.
        QStringList stack{S};
        while (!stack.isEmpty()) {
            const QString folder = stack.takeLast();
            if (targetInside && QDir(folder).absolutePath() == T)
                continue;
            scanOne(folder);
            for (const QString& sub : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort))
                stack.append(QDir(folder).absolutePath() + QLatin1Char('/') + sub);
        }
    }
    if (totalFiles == 0) {
        errorText = Tr("There are no files of supported types");
        return;
    }
    // Every source of the run: no target may replace one of them.
    QSet<QString> sources;
    for (const FolderEntry& e : entries)
        for (const QFileInfo& fi : e.files)
            sources.insert(fi.absoluteFilePath());

    // A save runs on the process's pool while the next file loads and is
    // processed; it ends before the next save starts, so the first failure
    // stops the batch with nothing written after it. The two slots, each
    // with a manager and a progress record of its own, alternate. A cancel
    // lets the save of a processed file complete, so every processed file is
    // written whole.
    struct SaveSlot
    {
        FileFormatManager manager;
        ProgressData progress;
        // ok and error are written by the pool job and read only after job.Finish(), so they need
        // no lock.
        bool ok = true;
        QString error;
        QString target;
        PendingJob job;
    };
    std::unique_ptr<SaveSlot> saveSlots[2];
    for (auto& slot : saveSlots) {
        slot = std::make_unique<SaveSlot>();
        slot->manager.SetQuiet(true);
        slot->manager.RegisterFormats(kOptionalFormatGroups);
    }
    // Targets this run has written or is writing.
    QSet<QString> written;
    // Names the older slot. The first file takes slot 0 and sets this to 1, the second takes slot
    // 1 and sets it back to 0.
    int nextSlot = 0;
    // The time the batch had to wait for a save, not the time the save took: a save that ends
    // while the next file is being processed costs almost nothing.
    double lastSaveMs = 0;
    QElapsedTimer saveTimer;
    // Waits for a slot's save and books its result; an idle slot counts as success. A target
    // enters writtenFiles only here or in SaveDrain, after its save has succeeded.
    auto finishSave = [&](SaveSlot& slot) -> bool {
        if (!slot.job.Active())
            return true;
        saveTimer.start();
        slot.job.Finish();
        lastSaveMs = double(saveTimer.elapsed());
        if (!slot.ok) {
            succeeded = false;
            errorText = slot.error.isEmpty() ? Tr("Error saving to file") : slot.error;
            errorText += QLatin1Char('\n') + slot.target;
            return false;
        }
        writtenFiles << slot.target;
        return true;
    };
    // However the run ends (a file that does not load or process, a
    // cancel), the saves still running end first, the older first, and what
    // they wrote is counted; a save that failed is named before the reason
    // the run stopped for.
    struct SaveDrain
    {
        std::unique_ptr<SaveSlot>* saves;
        int& next;
        QStringList& written;
        QString& error;
        // Declared after the slots, so it is destroyed before them and each job ends while its
        // slot still exists. After a normal end both slots are idle and this does nothing.
        ~SaveDrain()
        {
            for (int i = 0; i < 2; ++i, next = 1 - next) {
                SaveSlot& slot = *saves[next];
                if (!slot.job.Active())
                    continue;
                slot.job.Finish();
                if (slot.ok) {
                    written << slot.target;
                    continue;
                }
                const QString failed =
                    (slot.error.isEmpty() ? Tr("Error saving to file") : slot.error) + QLatin1Char('\n') + slot.target;
                error = error.isEmpty() ? failed : failed + QStringLiteral("\n\n") + error;
            }
        }
    } drain{saveSlots, nextSlot, writtenFiles, errorText};

    const int baseDepth = progress.RangeDepth();
    // The depth is taken before the push below, so the range of the whole run is closed on each
    // return.
    RangeCloser closer{&progress, baseDepth};
    progress.PushRange();
    QElapsedTimer batchTimer;
    batchTimer.start();
    qint64 processed = 0;
    // The shares of loading, processing and saving in one file's progress. They add up to 1 and
    // are adjusted after each saved file.
    double wL = 0.2, wA = 0.6, wS = 0.2;
    const QString productSuffix = QStringLiteral("_") + QString(GetProductName()).remove(QLatin1Char(' '));
    // k counts over the whole run for the "Processing" label, while i starts again in each folder
    // and gives the number for "[#]".
    int k = 0;
    for (FolderEntry& entry : entries) {
        // With source and target the same, a result lands beside its source. Otherwise the tree is
        // mirrored: /pics/a/b with source /pics and target /out goes to /out/a/b. Folders without
        // pictures have entries too, so they are created as well.
        QString outDir = sameFolder ? entry.folder : T;
        if (recursive && !sameFolder && entry.folder != S) {
            const QString rest = entry.folder.mid(S.size());
            if (!outDir.endsWith(QLatin1Char('/')) && !rest.startsWith(QLatin1Char('/')))
                outDir += QLatin1Char('/');
            outDir += rest;
            if (!QFileInfo(outDir).isDir() && !QDir(T).mkpath(outDir)) {
                succeeded = false;
                errorText = Tr("Cannot create folder") + QStringLiteral(" '%1'").arg(outDir);
                return;
            }
        }
        // This order decides the "[#]" numbers: img2 gets 0001 and img10 gets 0002. Names with
        // equal keys keep the order of the listing.
        std::stable_sort(entry.files.begin(), entry.files.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return BatchSortKey(a.fileName()).compare(BatchSortKey(b.fileName()), Qt::CaseInsensitive) < 0;
        });
        for (int i = 0; i < entry.files.size(); ++i, ++k) {
            const QFileInfo& fi = entry.files[i];
            const QString srcPath = fi.absoluteFilePath();
            emit setLabelText(1, Tr("Processing %1 of %2").arg(k + 1).arg(totalFiles));
            emit setLabelText(3, srcPath);
            if (k > 0 && processed > 0) {
                // Scales the elapsed time by bytes: 30 s for 10 of 40 MB gives 30 / 10 * 40 - 30 =
                // 90 s left. processed does not yet include the current file, so the first file
                // shows no estimate.
                const double e = double(batchTimer.elapsed());
                emit setLabelText(2, RemainingTimeText(e / double(processed) * double(totalSize) - e));
            }
            processed += fi.size();
            // Each file gets a part of the bar that matches its size. If all files are empty the
            // total is 0, and the test avoids a division by zero.
            progress.BeginStage(totalSize > 0 ? double(fi.size()) / double(totalSize) : 0.0);
            RangeCloser fileCloser{&progress, progress.RangeDepth()};
            progress.PushRange();
            QElapsedTimer fileTimer;
            fileTimer.start();
            // A new record for each file, so no metadata carries over from the picture before.
            metaData = Document::MetaData::ptr_t(new Document::MetaData());

            progress.BeginStage(wL);
            PixelPlane plane;
            succeeded = manager.LoadPlane(srcPath, plane, metaData, nullptr, &progress);
            // The cancel is checked before the result, so a load that failed because of the cancel
            // is not reported as a file error.
            if (progress.IsCanceled()) {
                // A cancelled batch never counts as done, whatever the step gave.
                succeeded = false;
                return;
            }
            if (!succeeded) {
                errorText = manager.GetLastError();
                if (errorText.isEmpty())
                    errorText = Tr("Error loading from file");
                errorText += QLatin1Char('\n') + srcPath;
                return;
            }
            const double tL = double(fileTimer.restart());
            // Must be set before ProcessImage, because RunEffects hands it on to the effect.
            lastInFolder = i == entry.files.size() - 1;

            progress.BeginStage(wA);
            succeeded = ProcessImage(plane, &progress, errorText);
            if (progress.IsCanceled()) {
                // A cancelled batch never counts as done, whatever the step gave.
                succeeded = false;
                return;
            }
            if (!succeeded) {
                if (errorText.isEmpty())
                    errorText = Tr("Error applying a filter");
                errorText += QLatin1Char('\n') + srcPath;
                return;
            }
            // The effect signals here that this picture has no result to save. The flag is cleared
            // so that it does not count for the next file, and the save stage is skipped. An empty
            // SkipReason keeps the file out of the summary.
            if (progress.IsFinished()) {
                progress.SetFinished(false);
                const QString why = SkipReason();
                if (!why.isEmpty())
                    leftOut.append({srcPath, why});
                continue;
            }
            const double tA = double(fileTimer.restart());

            const QString fileName = fi.fileName();
            // Splits at the last dot: "a.b.jpg" gives the base "a.b" and the extension "jpg".
            const int dot = fileName.lastIndexOf(QLatin1Char('.'));
            const QString base = dot >= 0 ? fileName.left(dot) : fileName;
            const QString srcExt = dot >= 0 ? fileName.mid(dot + 1) : QString();
            QString name = TargetBaseName(base, i + 1);
            // In the source folder an unchanged name would point back at the source, so the
            // product's name is added: "hopper" becomes "hopper_" plus that name without spaces.
            if (sameFolder && (nameTemplate.isEmpty() || nameTemplate == QLatin1String("[N]")))
                name += productSuffix;
            QString ext = SaveModeExtension(saveMode);
            // No fixed format is chosen. The source's extension is kept if the program can write
            // it; otherwise the raw format steps in, so with rawSaveMode 4 such a file becomes a
            // png.
            if (ext.isEmpty())
                ext = manager.CanLoadOrSave(srcExt, 1) ? srcExt : SaveModeExtension(rawSaveMode);
            QString target = outDir + QLatin1Char('/') + name + QLatin1Char('.') + ext;
            // A source, or a file this run has already written (hopper.jpg and
            // hopper.bmp both saved as PNG), is never replaced: the name takes
            // the product suffix until it is free. Files that were there before
            // the batch and are no source are replaced as before.
            while (sources.contains(QFileInfo(target).absoluteFilePath()) ||
                   written.contains(QFileInfo(target).absoluteFilePath())) {
                name += productSuffix;
                target = outDir + QLatin1Char('/') + name + QLatin1Char('.') + ext;
            }

            // Noted before the save starts, so the next file already sees the name as taken while
            // this one is still being written.
            written.insert(QFileInfo(target).absoluteFilePath());

            progress.BeginStage(wS);
            // Every earlier save ends before this one starts, the older
            // first: a failure stops the batch before anything after the
            // failed file is written.
            if (!finishSave(*saveSlots[nextSlot]) || !finishSave(*saveSlots[1 - nextSlot]))
                return;
            // Both slots are idle at this point, so the slot can be filled without a lock.
            SaveSlot& slot = *saveSlots[nextSlot];
            nextSlot = 1 - nextSlot;
            const auto options =
                manager.CreateSaveOptions(target, plane, metaData, QStringLiteral("Batching/FileOptions"));
            if (!options) {
                succeeded = false;
                errorText = manager.GetLastError();
                if (errorText.isEmpty())
                    errorText = Tr("Error saving to file");
                errorText += QLatin1Char('\n') + target;
                return;
            }
            // The options hold the picture (shared tiles) and its metadata;
            // the plane's memory goes with them when the save ends.
            plane = PixelPlane();
            // Set to false before the start, so that only a completed save counts as a success.
            // The error text needs no clearing, because a failed save ends the run.
            slot.ok = false;
            slot.target = target;
            slot.progress.Reset();
            // The job holds its own copy of options, which keeps the picture alive after this loop
            // pass; the slot is held by reference and outlives the job. Only the slot's manager is
            // used inside, because the batch's own is already loading the next file.
            slot.job.Start([&slot, options] {
                slot.ok = slot.manager.Save(options, &slot.progress);
                if (!slot.ok)
                    slot.error = slot.manager.GetLastError();
            });
            const double tS = lastSaveMs;
            const double t3 = tL + tA + tS;
            // Blends the old shares half and half with the times just measured. With 0.2/0.6/0.2
            // and times of 100, 300 and 0 ms, the new shares are 0.225, 0.675 and 0.1. If no time
            // was measured the old shares stay.
            if (t3 > 0) {
                wL = 0.5 * tL / t3 + 0.5 * wL;
                wA = 0.5 * tA / t3 + 0.5 * wA;
                wS = 0.5 * tS / t3 + 0.5 * wS;
                const double sum = wL + wA + wS;
                wL /= sum;
                wA /= sum;
                wS /= sum;
            }
        }
    }
    // The older of the two saves first.
    for (int i = 0; i < 2; ++i, nextSlot = 1 - nextSlot)
        if (!finishSave(*saveSlots[nextSlot])) {
            succeeded = false;
            return;
        }
    // A cancel that arrives during the last saves still counts as a cancelled run, although those
    // files are written.
    if (succeeded && (progress.IsCanceled() || !errorText.isEmpty()))
        succeeded = false;
}

VelmoriaBatchThread::VelmoriaBatchThread() = default;

QString VelmoriaBatchThread::SkipReason() const
{
    // The frame-pack effect keeps pictures until its frame's openings are
    // filled: they are saved within the next result.
    if (filter && filter->Type() == FilterType::PackFrames)
        return QString();
    return BatchThread::SkipReason();
}

VelmoriaBatchThread::~VelmoriaBatchThread() = default;

// The message collector must exist before the effects run. An error that is already set is kept,
// and if none is found RunNow falls back to a general text.
bool VelmoriaBatchThread::ProcessImage(PixelPlane& plane, ProgressData* prog, QString& error)
{
    // What the effects say without a calculation thread becomes the file's
    // error text.
    RunMessages said;
    const bool ok = RunEffects(plane, prog);
    if (!ok && error.isEmpty())
        error = said.Text();
    return ok;
}

// Runs the effect, the optional second effect and the signature in that order, each working on the
// result of the one before, with the plane as both input and output. False means an error or a
// cancel; RunNow tells them apart by the cancel flag.
bool VelmoriaBatchThread::RunEffects(PixelPlane& plane, ProgressData* prog)
{
    if (!filter)
        return false;
    RangeCloser closer{prog, prog ? prog->RangeDepth() : 0};
    ProgressData::PushRange(prog);
    // The second pass gets 0.4 of the progress and the first the remaining 0.6; without a second
    // pass the first takes all of it.
    const double c = secondPass && secondFilter ? 0.4 : 0.0;
    if (dataUtils)
        dataUtils->batchLastInFolder = lastInFolder ? 1 : 0;
    bool ok;
    {
        // The block releases this copy of the source before the second pass builds its own from
        // the changed plane.
        const DataPyramid source(plane);
        if (prog)
            prog->BeginStage(1.0 - c);
        ok = filterBase::ExecuteRun(*filter, source, plane, nullptr, dataUtils, true, &params.paramNames,
                                    &params.paramValues, prog);
    }
    if (!ok || ProgressData::IsCanceled(prog))
        return false;
    // An effect that marked the picture as finished has nothing for the later steps to work on.
    // Returning true leads RunNow to its skip branch instead of an error.
    if (prog && prog->IsFinished())
        return true;
    if (secondPass && secondFilter) {
        const DataPyramid source(plane);
        if (prog)
            prog->BeginStage(c);
        if (!filterBase::ExecuteRun(*secondFilter, source, plane, nullptr, dataUtils, true, &secondParams.paramNames,
                                    &secondParams.paramValues, prog))
            return false;
    }
    // The signature comes last so that neither effect alters it.
    if (signParams.enabled && !ProgressData::IsCanceled(prog))
        return postSign.Render(signParams, plane.Bounds(), plane, plane, prog);
    return true;
}

} // namespace Zorpa
