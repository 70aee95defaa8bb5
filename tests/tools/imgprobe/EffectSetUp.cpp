#include "EffectSetUp.h"

#include "core/ProductInfo.h"
#include "effects/framework/FilterType.h"
#include "effects/framework/filterBase.h"
#include "effects/packs/f26_Holes.h"
#include "effects/packs/f26_Holes_ui.h"
#include "effects/support/BatchRun.h"
#include "effects/support/DataUtils.h"

#include <QFileInfo>
#include <QImage>

namespace ImgProbe {

namespace {

// Takes "key=value" out of pairs (the last one wins); "" when absent.
QString TakePair(QStringList& pairs, const QString& key)
{
    QString value;
    const QString prefix = key + QLatin1Char('=');
    for (int i = 0; i < pairs.size();) {
        if (pairs[i].startsWith(prefix)) {
            value = pairs[i].mid(prefix.size());
            pairs.removeAt(i);
        } else {
            ++i;
        }
    }
    return value;
}

bool HasPair(const QStringList& pairs, const QString& key)
{
    for (const QString& p : pairs)
        if (p.startsWith(key + QLatin1Char('=')))
            return true;
    return false;
}

bool PreparePackFrame(DataUtils& data, QStringList& pairs, QString* error)
{
    const QString pack = TakePair(pairs, QStringLiteral("pack"));
    const QString frame = TakePair(pairs, QStringLiteral("frame"));
    if (pack.isEmpty() || frame.isEmpty()) {
        *error = QStringLiteral("the frame-pack effect frames the picture with a frame of a pack: give pack=ARCHIVE "
                                "and frame=NAME (imgprobe pack info ARCHIVE lists the frames, NAME.data and "
                                "NAME.mask)");
        return false;
    }
    f26_Holes_ui* page = f26_Holes::Page();
    if (!page) {
        *error = QStringLiteral("the frame-pack effect has no page in this program");
        return false;
    }
    if (!QFileInfo(pack).isFile() || !data.packModel.SetZipFile(pack)) {
        *error = QStringLiteral("cannot open the pack %1").arg(pack);
        return false;
    }
    data.packPath = pack;
    page->data = &data;
    if (!page->LoadFrame(QStringLiteral("zippack0://") + frame)) {
        *error = QStringLiteral("no frame %1 in %2 (imgprobe pack info lists its frames)").arg(frame, pack);
        return false;
    }
    // One picture: the last of its folder, so the frame is drawn at once.
    data.batchLastInFolder = 1;
    return true;
}

} // namespace

bool PrepareEffectRun(filterBase& effect, DataUtils& data, QStringList& pairs, QString* error)
{
    if (effect.Type() == FilterType::PackFrames)
        return PreparePackFrame(data, pairs, error);
    // --library has opened one already: the program's own is the fallback.
    if (data.textureLibraryPath.isEmpty())
        data.OpenTextureLibrary();
    // The engine takes its parameters from the host's block alone: a run as
    // the engine gets no texture the block does not name.
    if (Zorpa::GetProgramKind() == Zorpa::ProgramKind::Plugin)
        return true;
    QString key;
    QImage image;
    QString why;
    if (!DefaultLibraryTexture(data.textureLibrary, effect.typeId, key, image, &why)) {
        // The effect still runs: it says itself what it lacks, unless a
        // texture is given.
        return true;
    }
    if (!key.isEmpty() && !HasPair(pairs, key))
        pairs.prepend(key + QStringLiteral("=") + image.text(QStringLiteral("Url")));
    return true;
}

} // namespace ImgProbe
