// The application's settings store on top of QSettings.
//
// The file keeps text only and QSettings matches keys by exact spelling, while
// callers expect what a typed, case-insensitive registry gives: this wrapper
// resolves every key against the stored spelling and writes scalars and lists
// in a tagged text form that reads back with the type they were written with.
#include "core/Settings.h"

#include <mutex>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QSettings>

#include <cmath>
#include <limits>
#include <new>

namespace Zorpa {

namespace {

// Splits a key as QSettings normalises it: empty segments (leading, trailing
// and doubled "/") are dropped.
QStringList Segments(const QString& key) { return key.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// Tag prefixes of the typed text forms. A stored text that begins with "@" is
// written with one more "@", so no text can be mistaken for a tag.
const QLatin1String kBool("@Bool(");
const QLatin1String kInt("@Int(");
const QLatin1String kUInt("@UInt(");
const QLatin1String kLongLong("@LongLong(");
const QLatin1String kULongLong("@ULongLong(");
const QLatin1String kDouble("@Double(");
const QLatin1String kFloat("@Float(");
const QLatin1String kData("@Data(");

QString Tagged(QLatin1String tag, const QString& body) { return tag + body + QLatin1Char(')'); }

// Lists lose their type in an INI file (a one-element list reads back as a
// text, an empty one as no value, numbers as texts): keep them as a Base64
// data stream instead.
QString EncodeData(const QVariant& v)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << v;
    return Tagged(kData, QString::fromLatin1(bytes.toBase64()));
}

QVariant DecodeTagged(const QString& s)
{
    const auto body = [&](QLatin1String tag) { return s.mid(tag.size(), s.size() - tag.size() - 1); };
    bool ok = false;
    if (s.startsWith(kBool)) {
        const QString b = body(kBool);
        if (b == QLatin1String("true"))
            return true;
        if (b == QLatin1String("false"))
            return false;
    } else if (s.startsWith(kInt)) {
        const int v = body(kInt).toInt(&ok);
        if (ok)
            return v;
    } else if (s.startsWith(kUInt)) {
        const uint v = body(kUInt).toUInt(&ok);
        if (ok)
            return v;
    } else if (s.startsWith(kLongLong)) {
        const qlonglong v = body(kLongLong).toLongLong(&ok);
        if (ok)
            return v;
    } else if (s.startsWith(kULongLong)) {
        const qulonglong v = body(kULongLong).toULongLong(&ok);
        if (ok)
            return v;
    } else if (s.startsWith(kDouble)) {
        const double v = body(kDouble).toDouble(&ok);
        if (ok)
            return v;
    } else if (s.startsWith(kFloat)) {
        const float v = body(kFloat).toFloat(&ok);
        if (ok)
            return v;
    } else if (s.startsWith(kData)) {
        QByteArray bytes = QByteArray::fromBase64(body(kData).toLatin1());
        QDataStream in(&bytes, QIODevice::ReadOnly);
        in.setVersion(QDataStream::Qt_5_15);
        QVariant v;
        try {
            in >> v; // a damaged count may ask for a huge container
        } catch (const std::bad_alloc&) {
            return s;
        }
        if (in.status() == QDataStream::Ok)
            return v;
    }
    return s; // not a form of ours: the text as it stands
}

} // namespace

TSettings<QSettings>::TSettings(QSettings* settings) : m_settings(settings) {}

TSettings<QSettings>::~TSettings() = default;

QVariant TSettings<QSettings>::EncodeForFile(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        return s.startsWith(QLatin1Char('@')) ? QVariant(QLatin1Char('@') + s) : value;
    }
    case QMetaType::Bool: return Tagged(kBool, value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    case QMetaType::Int: return Tagged(kInt, QString::number(value.toInt()));
    case QMetaType::UInt: return Tagged(kUInt, QString::number(value.toUInt()));
    case QMetaType::LongLong: return Tagged(kLongLong, QString::number(value.toLongLong()));
    case QMetaType::ULongLong: return Tagged(kULongLong, QString::number(value.toULongLong()));
    case QMetaType::Double: {
        // 17 significant digits bring every double back bit for bit; the
        // sign of a negative zero is not printed on its own.
        const double d = value.toDouble();
        if (d == 0.0 && std::signbit(d))
            return Tagged(kDouble, QStringLiteral("-0"));
        return Tagged(kDouble, QString::number(d, 'g', std::numeric_limits<double>::max_digits10));
    }
    case QMetaType::Float:
        return Tagged(kFloat, QString::number(double(value.toFloat()), 'g', std::numeric_limits<float>::max_digits10));
    case QMetaType::QStringList:
    case QMetaType::QVariantList: return EncodeData(value);
    default:
        // Byte arrays, rectangles, sizes, points and everything QSettings
        // keeps in its own data-stream form already round-trip.
        return value;
    }
}

QVariant TSettings<QSettings>::DecodeFromFile(const QVariant& stored)
{
    if (stored.userType() != QMetaType::QString)
        return stored;
    const QString s = stored.toString();
    if (!s.startsWith(QLatin1Char('@')))
        return stored;
    if (s.startsWith(QLatin1String("@@")))
        return s.mid(1);
    if (s.endsWith(QLatin1Char(')')))
        return DecodeTagged(s);
    return stored;
}

QString TSettings<QSettings>::ResolveKey(const QString& key) const
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    const QStringList want = Segments(key);
    if (want.isEmpty() || !m_settings)
        return want.join(QLatin1Char('/'));

    const QString joined = want.join(QLatin1Char('/'));
    // A whole stored key that matches wins: exact spelling first (a direct
    // lookup, the common case), then the first one in the file's order that
    // matches without regard to case.
    if (m_settings->contains(joined))
        return joined;
    const QStringList keys = m_settings->allKeys();
    for (const QString& k : keys) {
        if (k.compare(joined, Qt::CaseInsensitive) == 0)
            return k;
    }

    // Otherwise resolve group by group, so a new value lands in an existing
    // group under the group's stored spelling.
    QVector<QStringList> split;
    split.reserve(keys.size());
    for (const QString& k : keys)
        split.append(Segments(k));

    QStringList out;
    for (int i = 0; i < want.size(); ++i) {
        QString found;
        bool exact = false;
        for (const QStringList& segs : split) {
            if (segs.size() <= i)
                continue;
            bool samePath = true;
            for (int j = 0; j < i && samePath; ++j)
                samePath = segs[j] == out[j];
            if (!samePath)
                continue;
            if (segs[i] == want[i]) {
                exact = true;
                break;
            }
            if (found.isEmpty() && segs[i].compare(want[i], Qt::CaseInsensitive) == 0)
                found = segs[i];
        }
        if (exact || found.isEmpty()) {
            out.append(want[i]);
            if (!exact) {
                // Nothing below this point exists: the rest stays as given.
                for (int j = i + 1; j < want.size(); ++j)
                    out.append(want[j]);
                break;
            }
        } else {
            out.append(found);
        }
    }
    return out.join(QLatin1Char('/'));
}

void TSettings<QSettings>::clear()
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_modified = true;
    if (m_settings)
        m_settings->clear();
}

void TSettings<QSettings>::sync()
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_settings)
        m_settings->sync();
    m_modified = false;
}

int32_t TSettings<QSettings>::status() const
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_settings ? int32_t(m_settings->status()) : 1;
}

bool TSettings<QSettings>::isWritable() const
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_settings && m_settings->isWritable();
}

QString TSettings<QSettings>::group() const
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_settings ? m_settings->group() : QString();
}

bool TSettings<QSettings>::hasKeys() const
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_settings && !m_settings->allKeys().isEmpty();
}

QStringList TSettings<QSettings>::allKeys() const
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_settings ? m_settings->allKeys() : QStringList();
}

void TSettings<QSettings>::setValue(const QString& key, const QVariant& value)
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_modified = true;
    if (!m_settings)
        return;
    const QString k = ResolveKey(key);
    if (k.isEmpty())
        return; // QSettings ignores an empty key as well
    m_settings->setValue(k, EncodeForFile(value));
}

QVariant TSettings<QSettings>::value(const QString& key, const QVariant& defaultValue) const
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_settings)
        return defaultValue;
    const QString k = ResolveKey(key);
    // Test first: the default must come back as given, never decoded.
    if (k.isEmpty() || !m_settings->contains(k))
        return defaultValue;
    return DecodeFromFile(m_settings->value(k));
}

void TSettings<QSettings>::remove(const QString& key)
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_modified = true;
    if (!m_settings)
        return;
    const QStringList want = Segments(key);
    if (want.isEmpty()) {
        m_settings->remove(QString());
        return;
    }
    // Remove every spelling of the key and of the groups it names.
    const QString joined = want.join(QLatin1Char('/'));
    const QString below = joined + QLatin1Char('/');
    QStringList heads;
    for (const QString& k : m_settings->allKeys()) {
        if (k.compare(joined, Qt::CaseInsensitive) == 0 || k.startsWith(below, Qt::CaseInsensitive)) {
            const QString head = Segments(k).mid(0, want.size()).join(QLatin1Char('/'));
            if (!heads.contains(head))
                heads.append(head);
        }
    }
    if (heads.isEmpty())
        heads.append(joined);
    for (const QString& h : heads)
        m_settings->remove(h);
}

bool TSettings<QSettings>::contains(const QString& key) const
{
    const std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_settings)
        return false;
    const QString k = ResolveKey(key);
    return !k.isEmpty() && m_settings->contains(k);
}

} // namespace Zorpa
