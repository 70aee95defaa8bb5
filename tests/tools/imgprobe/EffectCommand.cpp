// imgprobe's effect command: loads IN through the format manager, runs one
// effect the way batch processing does (no calculation thread, parameter
// lists, defaults for missing keys, the Classic second pass when the effect
// asks for it) and saves the result to OUT through the format of its
// extension. A preset file holds "key=value" lines (blank lines and lines
// starting with '#' skipped); pairs on the command line come after it and
// win. --library ZIP opens the texture library the frame and texture
// pictures come from, else the one the program finds is used; effects that
// need a texture take the first one of their group unless given one, and the
// frame-pack effect takes pack=ARCHIVE frame=NAME (EffectSetUp.h).
// --as-engine runs the effect as the plug-in engine runs it
// (EngineOptions.h). Environment: ZORPA_OVERRIDE_THREADS sets the job pool's size.
#include "EffectCommand.h"
#include "EngineOptions.h"
#include "EffectSetUp.h"

#include "PamTestFormat.h"

#include "core/RegularFile.h"
#include "core/SettingsMap.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/support/BatchRun.h"
#include "effects/support/DataUtils.h"
#include "fileformat/FileFormatManager.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;

namespace {

int fail(const QString& text, int code = 1)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    return code;
}

} // namespace

int ImgProbe::RunEffectCommand(const QStringList& argsIn, bool testFormat, bool allFormats)
{
    QStringList args = argsIn;
    QStringList pairs;
    QString library;
    if (!TakeEngineOptions(args, library))
        return fail(QStringLiteral("--library needs a file"), 2);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--preset")) {
            if (i + 1 >= args.size())
                return fail(QStringLiteral("--preset needs a file"), 2);
            QFile preset;
            QString why;
            if (!Zorpa::OpenRegularFile(preset, args[i + 1], QIODevice::ReadOnly | QIODevice::Text, &why))
                return fail(QStringLiteral("cannot read preset %1: %2").arg(args[i + 1], why));
            QTextStream in(&preset);
            in.setCodec("UTF-8");
            QStringList lines;
            while (!in.atEnd()) {
                const QString line = in.readLine().trimmed();
                if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                    lines << line;
            }
            pairs = lines + pairs;
            args.removeAt(i + 1);
            args.removeAt(i);
            --i;
        }
    }
    if (args.size() < 3)
        return fail(QStringLiteral("usage: imgprobe effect NAME|ID IN OUT [key=value ...] [--preset FILE]"), 2);
    const int type = FilterTypeByAnyName(args[0]);
    if (type == 0)
        return fail(QStringLiteral("unknown effect %1").arg(args[0]), 2);
    std::unique_ptr<filterBase> effect(CreateNamedFilter(type));
    if (!effect)
        return fail(QStringLiteral("effect %1 is not built into this program").arg(args[0]), 2);
    pairs += args.mid(3);

    SettingsMap store;
    FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    FileFormatManager manager;
    manager.SetQuiet(true);
    if (allFormats)
        manager.RegisterFormats(kOptionalFormatGroups);
    if (testFormat)
        manager.AddFormat(new Testing::FileFormatPAM());
    DataStorage::PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    if (!manager.LoadPlane(args[1], plane, meta, nullptr, nullptr))
        return fail(manager.GetLastError());

    DataUtils data;
    if (!library.isEmpty() && data.textureLibrary.SetZipFile(library))
        data.textureLibraryPath = library;
    QStringList names;
    QVariantList values;
    QString error;
    if (!ImgProbe::PrepareEffectRun(*effect, data, pairs, &error))
        return fail(QStringLiteral("%1 cannot run on %2: %3").arg(effect->displayName, args[1], error));
    if (!ParamListsFromText(*effect, pairs, data, names, values, &error))
        return fail(error, 2);
    std::unique_ptr<filterBase> classic(CreateNamedFilter(TypeId(FilterType::Classic)));
    DataStorage::ProgressData progress;
    QString why;
    if (!RunFilterBatch(*effect, plane, names, values, &progress, &data, classic.get(), &why))
        return fail(
            QStringLiteral("%1 failed on %2: %3")
                .arg(effect->displayName, args[1], why.isEmpty() ? QStringLiteral("the effect gave no reason") : why));

    SaveOptionsPtr options = manager.CreateSaveOptions(args[2], plane, meta, QString());
    if (!options)
        return fail(QStringLiteral("no format saves %1").arg(args[2]));
    const bool saved = manager.Save(options, nullptr);
    options = SaveOptionsPtr();
    FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
    if (!saved)
        return fail(manager.GetLastError());
    return 0;
}
