/*
 * Answers a family request from a cache keyed by the case-folded name; on a miss it scans the
 * installed families and then falls back to font matching, storing either result. One mutex guards
 * the cache and stays held through a whole lookup, while adding fonts takes it only to empty the
 * cache.
 */
#include "document/textshapes/FontLookup.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace Zorpa::Document {

namespace {

QMutex& LookupMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, QString>& Answers()
{
    static QHash<QString, QString> answers;
    return answers;
}

} // namespace

QString ResolveFontFamily(const QString& family)
{
    QMutexLocker lock(&LookupMutex());
    const QString key = family.toCaseFolded();
    auto it = Answers().constFind(key);
    if (it != Answers().constEnd())
        return *it;
    QString answer;
    const QStringList installed = QFontDatabase().families();
    for (const QString& f : installed) {
        // Yields the database's own spelling, so a request for "arial" gives "Arial" if that is
        // installed.
        if (f.compare(family, Qt::CaseInsensitive) == 0) {
            answer = f;
            break;
        }
    }
    if (answer.isEmpty()) {
        QFont font(family);
        font.setStyleHint(QFont::SansSerif);
        answer = QFontInfo(font).family();
    }
    Answers().insert(key, answer);
    return answer;
}

QStringList AddFontFolder(const QString& folder)
{
    QStringList families;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(name));
        if (id >= 0)
            families << QFontDatabase::applicationFontFamilies(id);
    }
    QMutexLocker lock(&LookupMutex());
    // A new font can change an earlier answer, so this must follow the registrations.
    Answers().clear();
    families.removeDuplicates();
    return families;
}

} // namespace Zorpa::Document
