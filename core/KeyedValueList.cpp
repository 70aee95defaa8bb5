// Parameter lists keyed by four-character codes and their text form.
#include "core/KeyedValueList.h"

#include <QStringList>

namespace Zorpa {

namespace {
const QLatin1String kOldMarker(";version=1.0;");
const QLatin1String kItemSep("{;}");
const QLatin1String kPairSep("{=}");

// Values and the name are written with the characters that could end or
// split an item (the braces of the separators, and ';' and '=' of the old
// form) as "%7B", "%7D", "%3B" and "%3D"; a '%' that starts one of these
// codes, or "%25", is written as "%25". Any other '%' stays as it is, so
// texts without these codes read and write as they did before the escaping.
const char* const kCodes[][2] = {{"25", "%"}, {"7B", "{"}, {"7D", "}"}, {"3B", ";"}, {"3D", "="}};

// The character a code at v[i + 1], v[i + 2] stands for, or 0.
char Decoded(const QString& v, int i)
{
    if (i + 2 >= v.size())
        return 0;
    const QString code = v.mid(i + 1, 2).toUpper();
    for (const auto& c : kCodes)
        if (code == QLatin1String(c[0]))
            return c[1][0];
    return 0;
}

QString Escape(const QString& v)
{
    QString out;
    out.reserve(v.size());
    for (int i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        switch (c.unicode()) {
        case '%': out += Decoded(v, i) ? QLatin1String("%25") : QLatin1String("%"); break;
        case '{': out += QLatin1String("%7B"); break;
        case '}': out += QLatin1String("%7D"); break;
        case ';': out += QLatin1String("%3B"); break;
        case '=': out += QLatin1String("%3D"); break;
        default: out += c; break;
        }
    }
    return out;
}

QString Unescape(const QString& v)
{
    if (!v.contains(QLatin1Char('%')))
        return v;
    QString out;
    out.reserve(v.size());
    for (int i = 0; i < v.size(); ++i) {
        const char d = v[i] == QLatin1Char('%') ? Decoded(v, i) : 0;
        if (d) {
            out += QLatin1Char(d);
            i += 2;
        } else {
            out += v[i];
        }
    }
    return out;
}
} // namespace

bool KeyedValueList::StringListToText(const QString& text)
{
    if (text.isEmpty())
        return false;
    const bool old = text.contains(kOldMarker);
    const QString itemSep = old ? QStringLiteral(";") : QString(kItemSep);
    const QString pairSep = old ? QStringLiteral("=") : QString(kPairSep);

    const QStringList pieces = text.split(itemSep, Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return false;
    const QStringList head = pieces[0].split(pairSep, Qt::KeepEmptyParts);
    const QStringList ver = pieces[1].split(pairSep, Qt::KeepEmptyParts);
    if (head.size() != 2 || head[0] != QLatin1String("name") || ver.size() != 2 || ver[0] != QLatin1String("version"))
        return false;

    m_name = old ? head[1] : Unescape(head[1]);
    m_version = ver[1];
    m_items.clear();
    for (int i = 2; i < pieces.size(); ++i) {
        const QStringList pair = pieces[i].split(pairSep, Qt::KeepEmptyParts);
        if (pair.size() != 2)
            return false;
        bool ok = false;
        const int id = pair[0].toInt(&ok, 10);
        m_items.append(Item{ok ? id : 0, old ? pair[1] : Unescape(pair[1])});
    }
    return true;
}

void KeyedValueList::VersionedListToText(QString& out) const
{
    // Concatenation rather than QString::arg: a name or value holding "%1"
    // must be written as it is.
    out = QLatin1String("name") + kPairSep + Escape(m_name) + kItemSep + QLatin1String("version") + kPairSep +
          QLatin1String("1.1");
    for (const Item& item : m_items)
        out += kItemSep + QString::number(item.id) + kPairSep + Escape(item.value);
}

const KeyedValueList::Item* KeyedValueList::Find(int32_t id) const
{
    for (const Item& item : m_items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

QString KeyedValueList::GetString(int32_t id, const QString& defaultValue) const
{
    const Item* item = Find(id);
    return item ? item->value : defaultValue;
}

int KeyedValueList::GetInt(int32_t id, int defaultValue) const
{
    const Item* item = Find(id);
    if (!item)
        return defaultValue;
    bool ok = false;
    const int v = item->value.toInt(&ok, 10);
    return ok ? v : 0;
}

bool KeyedValueList::GetBool(int32_t id, bool defaultValue) const
{
    const Item* item = Find(id);
    if (!item)
        return defaultValue;
    bool ok = false;
    const int v = item->value.toInt(&ok, 10);
    return ok && v != 0;
}

void KeyedValueList::SetString(int32_t id, const QString& value)
{
    for (Item& item : m_items) {
        if (item.id == id) {
            item.value = value;
            return;
        }
    }
    m_items.append(Item{id, value});
}

void KeyedValueList::SetInt(int32_t id, int value) { SetString(id, QString::number(value)); }

void KeyedValueList::SetBool(int32_t id, bool value)
{
    SetString(id, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace Zorpa
