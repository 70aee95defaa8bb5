// EngineData reading (see PsdEngineData.h) and the "tdta" descriptor item.
#include "fileformat/psd/PsdEngineData.h"

#include "fileformat/psd/PsdFileStruct.h"

#include <QCoreApplication>

#include <cmath>

namespace Zorpa::Document::FileFormat {

// Reads EngineData text into a container tree, writes such a tree back as text, and feeds the
// reader from a descriptor's raw data item. ReadToken classifies what comes next and leaves the
// cursor where the matching ReadString, ReadWord, ReadName, ReadDictionary or ReadArray has to
// start, so a token must be followed by its own reader. Dictionaries and arrays call each other
// recursively and share the cursor and the depth count. Writing mirrors this with AppendDictionary
// and AppendEntries. ReadEngineDataItem leaves the file at the end of the item whatever the parser
// made of the text.
bool EngineDataReader::IsWordChar(uint8_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '_':
    case '@':
    case '=':
    case '-':
    case '.':
    case '+':
    case '&':
    case '#':
    case '$':
    case '!': return true;
    default: return false;
    }
}

// kOther stands both for the end of the text and for a character with no meaning here, so the
// loops in ReadDictionary and ReadArray test AtEnd to tell the two apart.
EngineDataReader::TokenKind EngineDataReader::ReadToken()
{
    int c = Get();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
        c = Get();
    if (c < 0)
        return kOther;
    if (IsWordChar(uint8_t(c))) {
        // The first character belongs to the word, so it is put back for ReadWord; the opening
        // marks of strings, names and arrays stay consumed.
        Unget();
        return kWord;
    }
    switch (c) {
    case '(': return kString;
    case '[': return kArrayBegin;
    case ']': return kArrayEnd;
    case '/':
    case '<':
    case '>': {
        const int d = Get();
        if (d == c)
            return c == '/' ? kDoubleSlash : c == '<' ? kDictBegin : kDictEnd;
        // Get does not advance at the end of the text, so stepping back is right only when a
        // character was really taken.
        if (d >= 0)
            Unget();
        return c == '/' ? kName : c == '<' ? kLess : kGreater;
    }
    default: return kOther;
    }
}

QByteArray EngineDataReader::ReadName()
{
    QByteArray name;
    for (int c = Get(); c >= 0; c = Get()) {
        if (!IsWordChar(uint8_t(c))) {
            Unget();
            break;
        }
        name.append(char(c));
    }
    return name;
}

// The order of the attempts sets the type. "12" becomes an integer although it would also pass as
// a double, "12.0" becomes a double, and so does "2147483648", which does not fit an int. What is
// neither number nor truth value stays as bytes.
QVariant EngineDataReader::ReadWord()
{
    const QByteArray word = ReadName();
    if (word.isEmpty())
        return QVariant();
    bool ok = false;
    const int i = word.toInt(&ok, 10);
    if (ok)
        return i;
    const double d = word.toDouble(&ok);
    if (ok)
        return d;
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    return word;
}

QString EngineDataReader::ReadString()
{
    bool wide = false;
    // The two marker bytes switch to UTF-16 with the high byte first and are not part of the text;
    // without them each byte is one character.
    if (m_at + 2 <= m_text.size() && uint8_t(m_text.at(m_at)) == 0xFE && uint8_t(m_text.at(m_at + 1)) == 0xFF) {
        wide = true;
        m_at += 2;
    }
    QString text;
    int open = 0;
    while (!AtEnd()) {
        bool escaped = false;
        int b = Get();
        if (b == '\\') {
            b = Get();
            escaped = true;
            if (b < 0)
                break;
        }
        // The closing parenthesis is a single byte even in wide text, so it must be tested before
        // a second byte is taken. A character whose high byte is 0x29 therefore needs a backslash,
        // which AppendValue writes.
        if (!escaped && b == ')' && open == 0)
            break;
        int ch = b;
        if (wide) {
            int b2 = Get();
            // Either half of a wide character can carry its own backslash. The halves 0x20 and
            // 0xAC join to 0x20AC.
            if (b2 == '\\') {
                b2 = Get();
                escaped = true;
            }
            if (b2 < 0)
                break;
            ch = (b << 8) | b2;
        }
        // Unescaped parentheses may nest: in "(a(b)c)" the inner pair raises and lowers the count
        // and stays in the text, and the last one ends the string. Escaped ones leave the count
        // alone.
        if (!escaped) {
            if (ch == '(') {
                ++open;
            } else if (ch == ')') {
                if (open == 0)
                    break;
                --open;
            } else if (ch == 0) {
                text.append(QChar(0));
                break;
            }
        }
        text.append(QChar(char16_t(ch)));
    }
    return text;
}

ContainerNode::ptr_t EngineDataReader::ReadDictionary(const QByteArray& name)
{
    ContainerNode::ptr_t dict = ContainerNode::Create(name);
    if (++m_depth > kMaxDepth) {
        // Jumping to the end of the text stops the enclosing loops as well. Dictionaries keep what
        // they have read so far, while arrays still open are dropped because they never meet their
        // "]".
        m_at = m_text.size();
        --m_depth;
        return dict;
    }
    // The key stays in force until the next name, so a value that comes before the first name is
    // stored under the dictionary's own name.
    QByteArray key = name;
    while (!AtEnd()) {
        const TokenKind t = ReadToken();
        if (t == kString) {
            dict->AddData(DataNode::Create(key, ReadString()));
        } else if (t == kWord) {
            const QVariant v = ReadWord();
            if (v.isValid())
                dict->AddData(DataNode::Create(key, v));
        } else if (t == kName) {
            key = ReadName();
        } else if (t == kDictBegin) {
            dict->AddContainer(ReadDictionary(key));
        } else if (t == kArrayBegin) {
            ReadArray(key, dict);
        } else if (t == kDictEnd) {
            break;
        }
    }
    --m_depth;
    return dict;
}

// Splits the array in two: for "[ 1 << /A 5 >> 2 [ 3 ] ]" the data node holds 1 and 2, and the
// container holds the dictionary as "[0]" and the inner array's data node as "[1]". One counter
// numbers dictionaries and inner arrays together; plain values do not advance it.
void EngineDataReader::ReadArray(const QByteArray& name, const ContainerNode::ptr_t& parent)
{
    if (++m_depth > kMaxDepth) {
        m_at = m_text.size();
        --m_depth;
        return;
    }
    DataNode::ptr_t values = DataNode::Create(name);
    ContainerNode::ptr_t items = ContainerNode::Create(name);
    int counter = 0;
    bool closed = false;
    while (!AtEnd()) {
        const TokenKind t = ReadToken();
        if (t == kString) {
            values->AddValue(ReadString());
        } else if (t == kWord) {
            const QVariant v = ReadWord();
            if (v.isValid())
                values->AddValue(v);
        } else if (t == kDictBegin) {
            items->AddContainer(ReadDictionary(QStringLiteral("[%1]").arg(counter++).toLatin1()));
        } else if (t == kArrayBegin) {
            ReadArray(QStringLiteral("[%1]").arg(counter++).toLatin1(), items);
        } else if (t == kArrayEnd) {
            closed = true;
            break;
        }
    }
    // An array cut off by the end of the text adds nothing to the parent, whereas a cut dictionary
    // is returned with what it has.
    if (closed) {
        if (!items->containers.isEmpty() || !items->data.isEmpty())
            parent->AddContainer(items);
        if (!values->values.isEmpty())
            parent->AddData(values);
    }
    --m_depth;
}

void EngineDataReader::Parse(const QByteArray& key, const ContainerNode::ptr_t& container)
{
    if (ReadToken() == kOther)
        return;
    container->AddContainer(ReadDictionary(key));
}

namespace {

// The attribute decides about brackets, not the number of values, so an array with a single
// element is still written as an array.
bool IsArray(const NodeAttributes& attributes) { return attributes.value("Type").toByteArray() == "Array"; }

// Trailing zeros go but one digit after the point stays: 0.5 gives "0.5" and 2 gives "2.0". The
// point is what makes ReadWord return a double and not an integer.
QByteArray Real(double v)
{
    if (!std::isfinite(v))
        v = 0;
    QByteArray t = QByteArray::number(v, 'f', 6);
    while (t.endsWith('0') && !t.endsWith(".0"))
        t.chop(1);
    return t;
}

void AppendValue(QByteArray& out, const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::Bool: out += v.toBool() ? "true" : "false"; break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: out += QByteArray::number(v.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: out += Real(v.toDouble()); break;
    default: {
        const QString text = v.toString();
        out += "(\xFE\xFF";
        // Each UTF-16 unit is written high byte first, and the escape is applied per byte, not per
        // character: U+2829 consists of the bytes 0x28 and 0x29, and both get a backslash.
        for (QChar c : text)
            for (const char b : {char(c.unicode() >> 8), char(c.unicode() & 0xFF)}) {
                if (b == '(' || b == ')' || b == '\\')
                    out += '\\';
                out += b;
            }
        out += ')';
        break;
    }
    }
}

// Declared ahead because AppendEntries and AppendDictionary call each other.
void AppendDictionary(QByteArray& out, const ContainerNode& dict, int depth);

void AppendEntries(QByteArray& out, const ContainerNode& dict, int depth)
{
    const QByteArray tabs(depth, '\t');
    for (const DataNode::ptr_t& d : dict.data) {
        out += tabs + '/' + d->name + ' ';
        if (IsArray(d->attributes)) {
            out += "[";
            for (int i = 0; i < d->ValueCount(); ++i) {
                out += ' ';
                AppendValue(out, d->ValueAt(i));
            }
            out += " ]";
        } else {
            AppendValue(out, d->ValueAt(0));
        }
        out += '\n';
    }
    for (const ContainerNode::ptr_t& c : dict.containers) {
        out += tabs + '/' + c->name;
        if (IsArray(c->attributes)) {
            out += " [\n";
            for (const ContainerNode::ptr_t& element : c->containers)
                AppendDictionary(out, *element, depth + 1);
            out += tabs + "]\n";
        } else {
            out += '\n';
            AppendDictionary(out, *c, depth);
        }
    }
}

void AppendDictionary(QByteArray& out, const ContainerNode& dict, int depth)
{
    const QByteArray tabs(depth, '\t');
    out += tabs + "<<\n";
    AppendEntries(out, dict, depth + 1);
    out += tabs + ">>\n";
}

} // namespace

QByteArray EngineDataText(const ContainerNode& root)
{
    // The leading line feeds are blanks to ReadToken, so the text can be read back as it is.
    QByteArray out = "\n\n";
    AppendDictionary(out, root, 0);
    return out;
}

void PsdFileStruct::ReadEngineDataItem(const QByteArray& key, const ContainerNode::ptr_t& container, uint32_t length)
{
    if (length == 0)
        length = ReadUInt32();
    const int64_t start = Pos();
    // Taken before the block is read, since BlockEnd counts from the current position. It throws
    // when the length runs past the file, and as it stands outside the try block that error
    // reaches the caller, unlike a failure of the parser.
    const int64_t end = BlockEnd(length);
    const QByteArray text = ReadBlock(length);
    if (text.size() == int(length)) {
        try {
            EngineDataReader reader(text);
            reader.Parse(key, container);
        } catch (const std::exception&) {
            // A text the parser cannot take adds nothing.
        }
    }
    (void)start;
    SeekTo(end);
}

} // namespace Zorpa::Document::FileFormat
