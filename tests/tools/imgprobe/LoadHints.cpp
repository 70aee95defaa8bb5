// The load hints said on standard error (see LoadHints.h).
#include "LoadHints.h"

#include "fileformat/FileFormatBase.h"
#include "fileformat/svg/SvgNotDrawn.h"

#include <QStringList>

#include <cstdio>

using namespace Zorpa::Document::FileFormat;

namespace ImgProbe {

void PrintLoadHints(const QString& path, const Zorpa::Document::MetaData::ptr_t& meta)
{
    // Without metadata this is a null section, which ends the function just as a missing one does.
    const auto& hints = meta ? meta->GetSection("/TMP/FileHints") : Zorpa::Document::MetaData::SectionPtr();
    if (!hints)
        return;
    // Kept in a variable because the warnings below print from its buffer.
    const QByteArray name = path.toUtf8();
    // At most one damage warning is given. When both keys are set, the milder one wins, as it says
    // that the picture itself is whole.
    if (hints->GetValue(kLaterPartsLostKey).toBool())
        std::fprintf(stderr,
                     "imgprobe: warning: %s is damaged: its data ends after the picture, which is whole; a later "
                     "page or the transparency mask is lost\n",
                     name.constData());
    else if (hints->GetValue(kIncompleteDataKey).toBool())
        std::fprintf(stderr,
                     "imgprobe: warning: %s is damaged: its data ends before the picture does; what could be read "
                     "is written, the rest is made up\n",
                     name.constData());
    // A key that is not there gives an empty list, and so no warning.
    const QStringList kinds = hints->GetValue(kSvgNotDrawnKey).toStringList();
    if (!kinds.isEmpty()) {
        QStringList names;
        for (const QString& kind : kinds)
            names << SvgDrawnOtherwiseName(kind);
        std::fprintf(stderr, "imgprobe: warning: %s holds parts that the program does not draw: %s\n", name.constData(),
                     qUtf8Printable(names.join(QStringLiteral(", "))));
    }
    // Taken as a copy, so the quotes added around each link do not reach the stored hints. The
    // quotes keep links that contain commas or blanks apart in the joined line.
    QStringList links = hints->GetValue(kSvgSkippedPicturesKey).toStringList();
    for (QString& link : links)
        link = QStringLiteral("'%1'").arg(link);
    if (!links.isEmpty())
        std::fprintf(stderr, "imgprobe: warning: %s links to pictures that were not read: %s\n", name.constData(),
                     qUtf8Printable(links.join(QStringLiteral(", "))));
}

} // namespace ImgProbe
