// The wording of a message in one of the repository's translation sources
// (translations/velmoria_LANG.ts), read from the file itself: an oracle that
// does not go through the compiled translations the program loads.
#pragma once

#include "common/TestPaths.h"

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

namespace ZorpaTest {

// The translation of source in context, empty when the file has none (a
// message with plural forms gives its first form).
inline QString TsTranslation(const QString& lang, const QString& context, const QString& source)
{
    QFile f(SourceDir() + QStringLiteral("/translations/velmoria_%1.ts").arg(lang));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader x(&f);
    QString currentContext, currentSource;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("name"))
            currentContext = x.readElementText();
        else if (x.name() == QLatin1String("source"))
            currentSource = x.readElementText();
        else if (x.name() == QLatin1String("translation") && currentContext == context && currentSource == source)
            return x.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return QString();
}

} // namespace ZorpaTest
