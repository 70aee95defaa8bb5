/*
 * Links fonts and PostScript names through the name table of the face that QRawFont resolves, so
 * database style names decide nothing. Both lookups stop without a GUI application, then share one
 * font database and one table parser. From a font, a plain family, weight and slant request is
 * built and the answering face read; from a name, the faces of similarly named families are read,
 * scored and picked by closeness.
 */
#include "document/textshapes/PostScriptFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

#include <algorithm>
#include <vector>

namespace Zorpa::Document {

namespace {

// The cast also gives null when there is no application object at all, so one test covers both
// cases; Qt's font database must not be used without a GUI application.
bool HaveFontDatabase() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QFontDatabase& Database()
{
    static QFontDatabase db; // made once (thread-safe), kept for the process
    return db;
}

// Big-endian; the caller makes sure that at + 1 lies within the table.
unsigned U16(const QByteArray& t, int at)
{
    return (unsigned(uint8_t(t.at(at))) << 8) | unsigned(uint8_t(t.at(at + 1)));
}

struct Candidate
{
    int score = 0;
    QString name;
    QFont font;
};

// Equal leading characters of both names, hyphens not counted.
int Score(const QString& a, const QString& b)
{
    const int n = std::min(a.size(), b.size());
    int score = 0;
    // Arial-Bold against Arial-BoldMT scores 9, against ArialMT 5.
    for (int i = 0; i < n && a.at(i) == b.at(i); ++i)
        if (a.at(i) != QLatin1Char('-'))
            ++score;
    return score;
}

} // namespace

QString PostScriptNameFromTable(const QByteArray& t)
{
    if (t.size() < 6)
        return QString();
    const unsigned count = U16(t, 2), storage = U16(t, 4);
    for (unsigned i = 0; i < count; ++i) {
        const int rec = 6 + int(i) * 12;
        // A table cut short ends the search instead of being read past its end.
        if (rec + 12 > t.size())
            break;
        // Language and encoding are not compared: the first record that fits decides.
        if (U16(t, rec) != 3 || U16(t, rec + 6) != 6)
            continue;
        const int length = int(U16(t, rec + 8));
        const int start = int(storage + U16(t, rec + 10));
        if (start >= t.size())
            return QString();
        const int avail = std::min(length, int(t.size()) - start);
        // UTF-16BE text in Latin letters starts with a zero byte; any other start is read as one
        // byte per character.
        if (t.at(start) != 0)
            return QString::fromLatin1(t.constData() + start, avail);
        QString s;
        for (int k = 0; k + 1 < avail; k += 2)
            s.append(QChar(ushort(U16(t, start + k))));
        return s;
    }
    return QString();
}

bool FontPostScriptName(const QFont& font, QString& name, int* flags)
{
    if (!HaveFontDatabase())
        return false;
    const bool boldWanted = font.weight() > 57;
    const bool italicWanted = font.style() != QFont::StyleNormal;
    const QString family = font.family();
    const QStringList families = Database().families();
    // Checked first, as font matching would quietly answer an unknown family with another one's
    // face.
    const bool installed = std::any_of(families.begin(), families.end(),
                                       [&](const QString& f) { return f.compare(family, Qt::CaseInsensitive) == 0; });
    if (!installed)
        return false;
    QFont request(family);
    request.setWeight(boldWanted ? QFont::Bold : QFont::Normal);
    request.setItalic(italicWanted);
    const QRawFont raw = QRawFont::fromFont(request);
    if (!raw.isValid())
        return false;
    const QString found = PostScriptNameFromTable(raw.fontTable("name"));
    if (found.isEmpty())
        return false;
    name = found;
    if (flags) {
        const QByteArray head = raw.fontTable("head");
        bool bold = false, italic = false;
        // The low byte of macStyle: bit 0 bold, bit 1 italic. Bold italic wanted from a face with
        // only bit 0 set gives kSyntheticItalic.
        if (head.size() > 45) {
            bold = (uint8_t(head.at(45)) & 1) != 0;
            italic = (uint8_t(head.at(45)) & 2) != 0;
        }
        *flags = (boldWanted && !bold ? kSyntheticBold : 0) | (italicWanted && !italic ? kSyntheticItalic : 0);
    }
    return true;
}

QFont FindFontByPostScriptName(const QString& wanted)
{
    if (!HaveFontDatabase())
        return QFont();
    // Arial-BoldMT gives Ari, which spares opening the faces of all other families.
    const QString prefix = wanted.section(QLatin1Char('-'), 0, 0).left(3);
    std::vector<Candidate> list;
    QFontDatabase& db = Database();
    for (const QString& family : db.families()) {
        if (!family.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        for (const QString& style : db.styles(family)) {
            QList<int> sizes = db.pointSizes(family, style);
            if (sizes.isEmpty())
                continue;
            QFont font = db.font(family, style, sizes.front());
            // The face itself, not the style name, answers the name table.
            const QRawFont raw = QRawFont::fromFont(font);
            const QString name = raw.isValid() ? PostScriptNameFromTable(raw.fontTable("name")) : QString();
            if (name.isEmpty())
                continue;
            // A style name left set would override weight and slant when the font is matched
            // later.
            font.setStyleName(QString());
            const int score = Score(name, wanted);
            if (score > 0)
                list.push_back({score, name, font});
        }
    }
    for (const Candidate& c : list)
        if (c.name == wanted)
            return c.font;
    if (!wanted.contains(QLatin1Char('-')))
        for (const Candidate& c : list)
            if (c.name == wanted + QStringLiteral("-Regular"))
                return c.font;
    if (!list.empty()) {
        // Stable, so equal scores keep the database's order.
        std::stable_sort(list.begin(), list.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        return list.front().font;
    }
    return QFont();
}

} // namespace Zorpa::Document
