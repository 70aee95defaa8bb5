/*
 * Runs an effect over an image plane in place, with an optional second effect on top, and prepares
 * the parameters for such a run. Texts of the form key=value become a list of names and a list of
 * values with matching positions, and these go to the run as they are. During the run a collector
 * on the calling thread gathers what the effect says, which becomes the caller's error text if the
 * run fails. Picking a default picture from the texture library is a separate step that yields a
 * parameter name and an image for the caller to add.
 */
#include "effects/support/BatchRun.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterParam.h"
#include "effects/framework/FilterRun.h"
#include "effects/framework/filterBase.h"
#include "effects/support/DataUtils.h"
#include "effects/framework/FilterType.h"
#include "fileformat/zip/ZipModelTree.h"

#include <QColor>

#include <cmath>
#include <QImage>
#include <QPixmap>

// The sink that was in place is kept so that it can come back later. texts_ is declared before
// previous_ in the class, so the list is already constructed when its address is handed out here.
RunMessages::RunMessages() : previous_(FilterRun::SetMessageSink(&texts_)) {}

// Collectors must end in the reverse order of their creation. Otherwise the sink put back could be
// a list that no longer exists.
RunMessages::~RunMessages() { FilterRun::SetMessageSink(previous_); }

namespace {

bool RunPasses(filterBase& filter, Zorpa::DataStorage::PixelPlane& plane, const QStringList& names,
               const QVariantList& values, Zorpa::DataStorage::ProgressData* progress, DataUtils* data,
               filterBase* secondPass);

} // namespace

bool RunFilterBatch(filterBase& filter, Zorpa::DataStorage::PixelPlane& plane, const QStringList& names,
                    const QVariantList& values, Zorpa::DataStorage::ProgressData* progress, DataUtils* data,
                    filterBase* secondPass, QString* error)
{
    // Must exist before the passes start and until its text has been read below.
    RunMessages said;
    const bool ok = RunPasses(filter, plane, names, values, progress, data, secondPass);
    // A successful run clears error, so anything the effect said on the way is dropped.
    if (error)
        *error = ok ? QString() : said.Text();
    return ok;
}

namespace {

bool RunPasses(filterBase& filter, Zorpa::DataStorage::PixelPlane& plane, const QStringList& names,
               const QVariantList& values, Zorpa::DataStorage::ProgressData* progress, DataUtils* data,
               filterBase* secondPass)
{
    using Zorpa::DataStorage::DataPyramid;
    using Zorpa::DataStorage::ProgressData;
    QStringList passNames;
    QVariantList passValues;
    // Asked before the first pass runs, with the first pass's parameters. Without a second effect
    // the question is skipped and the two lists stay empty.
    const bool twoPasses = secondPass && filter.PrepareSecondPass(true, &names, &values, passNames, passValues);
    ProgressData::PushRange(progress);
    // Declared right after the push, so each way out, an exception included, pops the range
    // exactly once.
    struct Closer
    {
        ProgressData* p;
        ~Closer() { ProgressData::PopRangeOnExit(p); }
    } closer{progress};
    // The stages add up to the whole range: 0.6 and later 0.4 with two passes, or 1.0 alone.
    if (progress)
        progress->BeginStage(twoPasses ? 0.6 : 1.0);
    bool ok;
    {
        // The plane is both the source of this pyramid and the destination. The block ends the
        // pyramid's life before the second pass builds its own from the changed plane.
        const DataPyramid source(plane);
        ok = filterBase::ExecuteRun(filter, source, plane, nullptr, data, true, &names, &values, progress);
    }
    // A cancel counts as failure even when the effect itself reported success, and it also keeps
    // the second pass from starting.
    if (ok && ProgressData::IsCanceled(progress))
        ok = false;
    if (ok && twoPasses) {
        const DataPyramid source(plane);
        if (progress)
            progress->BeginStage(0.4);
        // Takes the lists filled by PrepareSecondPass, not the caller's.
        ok = filterBase::ExecuteRun(*secondPass, source, plane, nullptr, data, true, &passNames, &passValues, progress);
        if (ok && ProgressData::IsCanceled(progress))
            ok = false;
    }
    return ok;
}

} // namespace

namespace {

// "R/G/B" or "R/G/B/A" of 0..255 (the preset texts' form), or a colour name
// ("#RRGGBB", "#AARRGGBB"); invalid otherwise.
QColor ColourFromText(const QString& text)
{
    if (text.contains(QLatin1Char('/')))
        return ColourFromRgbaText(text);
    // Besides the hex forms this accepts names Qt knows, such as "red". Unreadable text gives an
    // invalid colour, which the caller tests for.
    return QColor::isValidColor(text.trimmed()) ? QColor(text.trimmed()) : QColor();
}

} // namespace

bool ParamListsFromText(filterBase& filter, const QStringList& pairs, DataUtils& data, QStringList& names,
                        QVariantList& values, QString* error)
{
    // The lists are emptied first and filled pair by pair. After a failure they still hold the
    // pairs read before the bad one, so use them only when the result is true.
    names.clear();
    values.clear();
    for (const QString& pair : pairs) {
        // The first "=" splits the pair: "a=b=c" gives key "a" and text "b=c", "a=" gives an empty
        // text, and "=5" is refused because its key is empty.
        const int eq = pair.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            if (error)
                *error = QStringLiteral("bad parameter %1 (key=value)").arg(pair);
            return false;
        }
        const QString key = pair.left(eq);
        const QString text = pair.mid(eq + 1);
        const FilterParam* p = filter.Params().Find(key.toLatin1().constData());
        if (!p) {
            if (error)
                *error = QStringLiteral("unknown parameter %1 of %2").arg(key, filter.displayName);
            return false;
        }
        QVariant v;
        switch (p->kind) {
        case ParamKind::Image: {
            QString ref = text;
            if (!ref.isEmpty() && !ref.contains(QStringLiteral("://")))
                ref = QStringLiteral("osfile://") + ref;
            // LoadTexture returns a reference to the one texture data holds. The copy keeps this
            // image when a later image key loads another.
            QImage image = data.LoadTexture(ref, false);
            // A null image is an error only when a reference was given, so "key=" passes.
            if (image.isNull() && !ref.isEmpty()) {
                if (error)
                    *error = QStringLiteral("cannot load %1 for %2").arg(text, key);
                return false;
            }
            v = QVariant::fromValue(image);
            break;
        }
        case ParamKind::Point: {
            const QStringList xy = text.split(QLatin1Char(';'));
            bool okx = false, oky = false;
            // value() gives an empty string for a missing part, so "5" fails on the second number
            // instead of reading past the list. The size test refuses "1;2;3".
            const double x = xy.value(0).toDouble(&okx);
            const double y = xy.value(1).toDouble(&oky);
            if (xy.size() != 2 || !okx || !oky) {
                if (error)
                    *error = QStringLiteral("bad point %1 for %2 (x;y)").arg(text, key);
                return false;
            }
            v = QPointF(x, y);
            break;
        }
        case ParamKind::Colour: {
            const QColor c = ColourFromText(text);
            if (!c.isValid()) {
                if (error)
                    *error = QStringLiteral("bad colour %1 for %2 (R/G/B/A of 0..255, or #RRGGBB)").arg(text, key);
                return false;
            }
            v = QVariant::fromValue(c);
            break;
        }
        case ParamKind::Integer:
        case ParamKind::Choice:
        case ParamKind::Real: {
            bool ok = false;
            const double d = text.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(d)) {
                if (error)
                    *error = QStringLiteral("bad number %1 for %2").arg(text, key);
                return false;
            }
            // The number is only checked here and the text itself is stored, so "3.7" for an
            // integer key goes on unrounded.
            v = text.trimmed();
            break;
        }
        case ParamKind::Boolean: {
            const QString b = text.trimmed().toLower();
            if (b != QLatin1String("true") && b != QLatin1String("false") && b != QLatin1String("1") &&
                b != QLatin1String("0")) {
                if (error)
                    *error = QStringLiteral("bad switch %1 for %2 (true or false)").arg(text, key);
                return false;
            }
            v = b == QLatin1String("true") || b == QLatin1String("1");
            break;
        }
        default: v = text; break;
        }
        // A repeated key replaces its earlier value and keeps its place: a=1, b=2, a=3 gives names
        // a, b and values 3, 2.
        const int existing = names.indexOf(key);
        if (existing >= 0) {
            values[existing] = v;
        } else {
            names.append(key);
            values.append(v);
        }
    }
    return true;
}

bool DefaultLibraryTexture(Zorpa::ZipModelTree& library, int type, QString& key, QImage& image, QString* error)
{
    // Cleared first and set again only once a picture has loaded, so both are also empty after a
    // failure.
    key.clear();
    image = QImage();
    const char* group = nullptr;
    const char* name = nullptr;
    switch (FilterType(type)) {
    case FilterType::Classic:
        group = "1-Classic";
        name = "framePanelTexture";
        break;
    case FilterType::Pattern:
        group = "2-Pattern";
        name = "objectPanelTexture";
        break;
    case FilterType::Texture:
        group = "3-Surface";
        name = "faceTexture_2";
        break;
    // Same group as Classic, but the picture goes in under a different parameter name.
    case FilterType::Partout:
        group = "1-Classic";
        name = "passe_framePanelTexture";
        break;
    default: return true;
    }
    QModelIndex idx;
    // The comparison is strict, so the first of equally full groups wins: with 3, 12 and 12 rows
    // the second one is taken.
    for (int r = 0; r < library.rowCount(QModelIndex()); ++r) {
        const QModelIndex top = library.index(r, 0, QModelIndex());
        if (library.data(top, Qt::DisplayRole).toString() == QLatin1String(group) &&
            (!idx.isValid() || library.rowCount(top) > library.rowCount(idx)))
            idx = top;
    }
    if (!idx.isValid()) {
        if (error)
            *error = QStringLiteral("Error find image of preset");
        return false;
    }
    // Follows the first child down to an entry without children. An empty group stays the index
    // itself.
    while (library.hasChildren(idx))
        idx = library.index(0, 0, idx);
    QImage img = library.data(idx, Qt::DecorationRole).value<QPixmap>().toImage();
    if (img.isNull()) {
        if (error)
            *error = QStringLiteral("Error load image of preset");
        return false;
    }
    // The image carries its own reference, in the same "Url" text that DataUtils::LoadTexture
    // sets.
    img.setText(QStringLiteral("Url"), QStringLiteral("zipframe://") + library.EntryName(idx));
    key = QString::fromLatin1(name);
    image = img;
    return true;
}
