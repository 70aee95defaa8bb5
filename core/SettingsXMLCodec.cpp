// Value encodings of the XML settings document and the host value types.
//
// Every value is one attribute text. Scalars and texts are written plainly,
// rectangles, sizes, points and the host's enumerated and unit values in
// "@Name(...)" forms, and everything else as a Base64 data stream in
// "@Variant(...)". A text that begins with "@" gets one more "@" so it cannot
// be taken for a form.
#include "core/SettingsXML.h"

#include "core/WindowSystem.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <limits>
#include <mutex>
#include <new>

namespace Zorpa {

void RegisterHostValueTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<AdobeEnumerated>("AdobeEnumerated");
        qRegisterMetaType<AdobeUntF>("AdobeUntF");
        // Needed for the data-stream form, used when a code holds bytes that
        // an XML attribute cannot carry.
        qRegisterMetaTypeStreamOperators<AdobeEnumerated>();
        qRegisterMetaTypeStreamOperators<AdobeUntF>();
        // So that QVariant's == compares the values, not the storage.
        QMetaType::registerEqualsComparator<AdobeEnumerated>();
        QMetaType::registerEqualsComparator<AdobeUntF>();
    });
}

QByteArray FourCCToBytes(quint32 code)
{
    QByteArray b(4, '\0');
    b[0] = char((code >> 24) & 0xFF);
    b[1] = char((code >> 16) & 0xFF);
    b[2] = char((code >> 8) & 0xFF);
    b[3] = char(code & 0xFF);
    return b;
}

quint32 BytesToFourCC(const QByteArray& bytes)
{
    quint32 code = 0;
    for (int i = 0; i < 4; ++i) {
        const quint32 byte = i < bytes.size() ? quint32(uchar(bytes.at(i))) : 0u;
        code = (code << 8) | byte;
    }
    return code;
}

namespace {

// Fixed notation with six decimals, trailing zeros dropped while one digit
// stays after the point: 0.5, 2.0, 1.125.
QString FormatDouble(double v)
{
    QString s = QString::number(v, 'f', 6);
    const int dot = s.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return s; // "nan", "inf"
    int end = s.size();
    while (end > dot + 2 && s.at(end - 1) == QLatin1Char('0'))
        --end;
    s.truncate(end);
    return s;
}

// All four bytes, zero bytes included (the QByteArray overload stops at a NUL).
QString CodeText(quint32 code)
{
    const QByteArray b = FourCCToBytes(code);
    return QString::fromLatin1(b.constData(), b.size());
}

QString VariantForm(const QVariant& value)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_0);
        out << value;
    }
    return QStringLiteral("@Variant(") + QString::fromLatin1(bytes.toBase64()) + QLatin1Char(')');
}

QString PlainText(const QString& s) { return s.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + s : s; }

QString EncodeUnchecked(const QVariant& value)
{
    RegisterHostValueTypes();
    const int type = value.userType();
    if (type == qMetaTypeId<AdobeEnumerated>()) {
        const auto e = value.value<AdobeEnumerated>();
        return QStringLiteral("@Enum(") + CodeText(e.first) + QLatin1Char(' ') + CodeText(e.second) + QLatin1Char(')');
    }
    if (type == qMetaTypeId<AdobeUntF>()) {
        const auto u = value.value<AdobeUntF>();
        return QStringLiteral("@UntF(") + CodeText(u.first) + QLatin1Char(' ') + QString::number(u.second, 'f', 1) +
               QLatin1Char(')');
    }
    switch (type) {
    case QMetaType::UnknownType: return QStringLiteral("@Invalid()");
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::QString: return PlainText(value.toString());
    case QMetaType::QKeySequence: return PlainText(WindowSystem::KeySequenceText(value));
    case QMetaType::Double: return FormatDouble(value.toDouble());
    case QMetaType::Float: return FormatDouble(double(value.toFloat()));
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize z = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(z.width()).arg(z.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    default: break;
    }
    if (type >= QMetaType::User)
        return QString();
    return VariantForm(value);
}

// The part between "<tag>" and the closing ")", or a null text when `text`
// is not of that form.
QString Inner(const QString& text, QLatin1String tag)
{
    if (!text.startsWith(tag) || !text.endsWith(QLatin1Char(')')) || text.size() < tag.size() + 1)
        return QString();
    return text.mid(tag.size(), text.size() - tag.size() - 1);
}

int IntOrZero(const QString& s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

// A four-character code may itself hold spaces ("Abc "), which the split at
// single spaces cannot take apart; "cccc rest" is then read by position.
bool SplitCodeForm(const QString& inner, QString& first, QString& second)
{
    const QStringList parts = inner.split(QLatin1Char(' '));
    if (parts.size() == 2) {
        first = parts[0];
        second = parts[1];
        return true;
    }
    if (inner.size() > 5 && inner.at(4) == QLatin1Char(' ')) {
        first = inner.left(4);
        second = inner.mid(5);
        return true;
    }
    return false;
}

// Rule for number texts: decimal digits with an optional leading "-", and
// for a double exactly one "." after the sign; at least one digit.
enum class NumberKind { None, Integer, Real };
NumberKind ClassifyNumber(const QString& s)
{
    int i = 0;
    if (i < s.size() && s.at(i) == QLatin1Char('-'))
        ++i;
    int digits = 0;
    int dots = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.'))
            ++dots;
        else
            return NumberKind::None;
    }
    if (digits == 0 || dots > 1)
        return NumberKind::None;
    return dots ? NumberKind::Real : NumberKind::Integer;
}

} // namespace

namespace Detail {

// Whether XML 1.0 can carry the text in an attribute (tab, newline and
// carriage return are written as character references).
bool IsXmlText(const QString& s)
{
    const int n = s.size();
    for (int i = 0; i < n; ++i) {
        const ushort u = s.at(i).unicode();
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            return false;
        if (u == 0xFFFE || u == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 >= n || !QChar::isLowSurrogate(s.at(i + 1).unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(u)) {
            return false;
        }
    }
    return true;
}

} // namespace Detail

QString SettingsXML::EncodeValue(const QVariant& value)
{
    const QString text = EncodeUnchecked(value);
    // A text XML cannot carry (control characters, lone surrogates) would
    // make the whole document unreadable: keep such a value in the
    // data-stream form, which decodes to the same value.
    if (!Detail::IsXmlText(text))
        return VariantForm(value);
    return text;
}

QVariant SettingsXML::DecodeValue(const QString& text)
{
    if (text.isEmpty())
        return QString(QLatin1String(""));

    if (text.startsWith(QLatin1Char('@')) && text.endsWith(QLatin1Char(')'))) {
        QString inner = Inner(text, QLatin1String("@Rect("));
        if (!inner.isNull()) {
            const QStringList p = inner.split(QLatin1Char(' '));
            if (p.size() != 4)
                return text;
            return QRect(IntOrZero(p[0]), IntOrZero(p[1]), IntOrZero(p[2]), IntOrZero(p[3]));
        }
        inner = Inner(text, QLatin1String("@Size("));
        if (!inner.isNull()) {
            const QStringList p = inner.split(QLatin1Char(' '));
            if (p.size() != 2)
                return text;
            return QSize(IntOrZero(p[0]), IntOrZero(p[1]));
        }
        inner = Inner(text, QLatin1String("@Point("));
        if (!inner.isNull()) {
            const QStringList p = inner.split(QLatin1Char(' '));
            if (p.size() != 2)
                return text;
            return QPoint(IntOrZero(p[0]), IntOrZero(p[1]));
        }
        inner = Inner(text, QLatin1String("@Enum("));
        if (!inner.isNull()) {
            QString a, b;
            if (!SplitCodeForm(inner, a, b))
                return text;
            RegisterHostValueTypes();
            return QVariant::fromValue(AdobeEnumerated(BytesToFourCC(a.toLatin1()), BytesToFourCC(b.toLatin1())));
        }
        inner = Inner(text, QLatin1String("@UntF("));
        if (!inner.isNull()) {
            QString a, b;
            if (!SplitCodeForm(inner, a, b))
                return text;
            RegisterHostValueTypes();
            bool ok = false;
            const double v = b.toDouble(&ok);
            return QVariant::fromValue(AdobeUntF(BytesToFourCC(a.toLatin1()), ok ? v : 0.0));
        }
        if (text.startsWith(QLatin1String("@Variant("))) {
            RegisterHostValueTypes();
            // fromBase64 skips characters outside the alphabet, the closing
            // parenthesis among them.
            const QByteArray bytes = QByteArray::fromBase64(text.mid(9).toLatin1());
            QDataStream in(bytes);
            in.setVersion(QDataStream::Qt_4_0);
            QVariant v;
            try {
                in >> v; // a damaged count may ask for a huge container
            } catch (const std::bad_alloc&) {
                return text;
            }
            return v;
        }
        if (text == QLatin1String("@Invalid()"))
            return QVariant();
    }

    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);

    switch (ClassifyNumber(text)) {
    case NumberKind::Integer: {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (ok)
            return v;
        // Beyond 32 bits: keep the number rather than lose it.
        const qlonglong wide = text.toLongLong(&ok);
        if (ok)
            return wide;
        return text;
    }
    case NumberKind::Real: {
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok ? QVariant(v) : QVariant(text);
    }
    case NumberKind::None: break;
    }
    return text;
}

} // namespace Zorpa
