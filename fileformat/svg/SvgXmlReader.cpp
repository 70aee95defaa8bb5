// The byte stream and the XML reader of the SVG format.
//
// The reader is lenient: it builds XmlData nodes from whatever it can read
// and stops quietly where it cannot (a null node ends the current child
// list, or the document). It is an error to run out of input inside a tag,
// a comment, a CDATA section or an element's content ("Read error!"), to
// declare an unknown encoding, and to nest elements deeper than the limit.
//
// The five predefined entities and character references are decoded in
// short attribute values and in text; other entities are left as written
// (entity declarations of a document type are skipped, never expanded).
// Comments and processing instructions produce no node.
#include "fileformat/svg/SvgFileStruct.h"

#include "fileformat/svg/SvgInternal.h"

#include <QTextCodec>

namespace Zorpa::Document::FileFormat {

using namespace SvgDetail;

namespace {

// Turns a device's bytes into a tree of XML nodes. ReadDocument loops over ReadNode, which asks
// ScanToken what comes next and passes on to a reader for that kind; ReadElement and ReadChildren
// call back into ReadNode, so nesting in the file becomes recursion here. These readers share one
// position, one cached window of bytes and the place fields that say where an error lies. Long
// values, text and CDATA stay in the tree as offset and length, so the device has to remain
// readable until ValueBytes, ValueText or MakeSource resolves them. ValueText depends on the
// encoding that SelectEncoding takes from the finished tree.
constexpr int kWindow = 1 << 16;
// Bytes kept before the position a refill was made for, so that short steps back (UngetByte, a
// failed match in ScanToken) stay inside the window. A refill at 100000 loads 95904 up to 161440,
// which leaves 61440 bytes from the position onward.
constexpr int kHistory = 1 << 12;

bool IsNameStart(unsigned char c) { return IsLetter(c) || c == '_' || c == ':'; }
bool IsNameByte(unsigned char c) { return IsNameStart(c) || IsDigit(c) || c == '-' || c == '.'; }

void AppendUtf8(QByteArray& out, uint32_t code)
{
    // Zero, surrogates and codes past the Unicode range have no valid character to stand for, so
    // U+FFFD goes out in their place and the result stays well-formed UTF-8.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x20AC splits into 0x2, 0x02 and 0x2C and is written
        // as E2 82 AC.
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

} // namespace

// The text with "&lt;", "&gt;", "&amp;", "&quot;", "&apos;", "&#N;" and
// "&#xN;" replaced (character references as UTF-8); anything else that
// starts with '&' stays as written.
QByteArray DecodeXmlEntities(const QByteArray& text)
{
    if (!text.contains('&'))
        return text;
    QByteArray out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '&') {
            out.append(c);
            continue;
        }
        const int semi = text.indexOf(';', i + 1);
        // The distance limit keeps a lone '&' from pairing with a semicolon far along in the text.
        // The longest plain reference, "&#x10FFFF;", has its semicolon 9 bytes after the '&'.
        if (semi < 0 || semi - i > 12) {
            out.append(c);
            continue;
        }
        const QByteArray name = text.mid(i + 1, semi - i - 1);
        bool done = true;
        if (name == "lt")
            out.append('<');
        else if (name == "gt")
            out.append('>');
        else if (name == "amp")
            out.append('&');
        else if (name == "quot")
            out.append('"');
        else if (name == "apos")
            out.append('\'');
        else if (name.size() > 1 && name[0] == '#') {
            bool ok = false;
            // The conversion fails on stray characters and on numbers too large for the type; ok
            // then stays false and the reference is left as written.
            const uint code =
                (name[1] == 'x' || name[1] == 'X') ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
            if (ok)
                AppendUtf8(out, code);
            done = ok;
        } else {
            done = false;
        }
        // A replaced reference is jumped over whole, so its result is not decoded again in this
        // pass: "&amp;lt;" gives "&lt;". An unknown one gives up just its '&', and the scan goes
        // on at the next byte, so "&x&lt;" becomes "&x<".
        if (done)
            i = semi;
        else
            out.append(c);
    }
    return out;
}

// --- byte stream ---------------------------------------------------------------

SvgFileStruct::SvgFileStruct(QIODevice* device) : BaseReadWrite(device, BigEndian)
{
    root = std::make_shared<SVGLayerStruct>();
    Seek(0);
}

SvgFileStruct::~SvgFileStruct() = default;

int64_t SvgFileStruct::Size()
{
    // The size is asked of the device once and kept; a negative m_size means not asked yet. Bytes
    // added to the device later are therefore not seen.
    if (m_size < 0)
        m_size = m_device ? m_device->size() : 0;
    return m_size;
}

int64_t SvgFileStruct::Pos() { return m_position; }

bool SvgFileStruct::Seek(int64_t position)
{
    // The position just past the last byte is allowed, and reading there reports the end. A
    // refused seek leaves the position as it was. The device itself is not touched until Fill
    // needs bytes.
    if (position < 0 || position > Size())
        return false;
    m_position = position;
    return true;
}

// Makes the window cover the given position, reading from the device when it does not. The
// reader's own position is left alone, so PeekByteAt and ReadBytesAt can use it for other places
// in the file.
bool SvgFileStruct::Fill(int64_t position)
{
    if (position >= m_windowStart && position < m_windowStart + m_window.size())
        return true;
    if (!m_device || position < 0 || position >= Size())
        return false;
    const int64_t start = std::max<int64_t>(0, position - kHistory);
    if (!m_device->seek(start))
        return false;
    m_window.resize(kWindow);
    const qint64 got = m_device->read(m_window.data(), kWindow);
    m_window.resize(got > 0 ? int(got) : 0);
    m_windowStart = start;
    // A short read can end before the wanted position, so having read something is not enough to
    // report success.
    return position < m_windowStart + m_window.size();
}

bool SvgFileStruct::NextByteSlow(uint8_t& byte)
{
    if (!Fill(m_position))
        return false;
    byte = uint8_t(m_window.constData()[m_position - m_windowStart]);
    ++m_position;
    return true;
}

// For places where the markup must go on: the end of input is an error here, while NextByte
// returns false and lets the caller decide. m_inside holds the untranslated phrase for the
// construct being read and is translated here, so callers set it before they start reading.
uint8_t SvgFileStruct::ReadByte()
{
    uint8_t b = 0;
    if (!NextByte(b))
        Fail("Read error!", QCoreApplication::translate("FileFormat", "the file ends inside %1")
                                .arg(QCoreApplication::translate("FileFormat", m_inside ? m_inside : "an element")));
    return b;
}

// Steps back one byte and ignores its argument; nothing is pushed into the window. It undoes the
// latest read and cannot put a different byte into the stream.
void SvgFileStruct::UngetByte(uint8_t) { m_position = std::max<int64_t>(0, m_position - 1); }

bool SvgFileStruct::PeekByteAt(int64_t offset, uint8_t& byte)
{
    if (!Fill(offset))
        return false;
    byte = uint8_t(m_window.constData()[offset - m_windowStart]);
    return true;
}

// Copies up to count bytes from offset, without moving the reader's position. The range is cut at
// the end of the file, offset moves on by what was copied, and the return value is that number, so
// callers must compare it with what they asked for.
int64_t SvgFileStruct::ReadBytesAt(void* buffer, int64_t count, int64_t& offset)
{
    if (count <= 0 || offset < 0 || offset >= Size())
        return 0;
    count = std::min(count, Size() - offset);
    char* out = static_cast<char*>(buffer);
    int64_t done = 0;
    // Small ranges come from the window; large ones straight from the device.
    if (count <= kWindow / 2) {
        // One pass copies what the current window holds, and a range that runs over the window's
        // end takes another pass after a refill.
        while (done < count) {
            if (!Fill(offset + done))
                break;
            const int64_t i = offset + done - m_windowStart;
            const int64_t n = std::min<int64_t>(count - done, m_window.size() - i);
            std::memcpy(out + done, m_window.constData() + i, size_t(n));
            done += n;
        }
    } else if (m_device && m_device->seek(offset)) {
        const qint64 got = m_device->read(out, count);
        done = got > 0 ? got : 0;
        m_window.clear(); // the device moved: the window refills on demand
    }
    offset += done;
    return done;
}

// --- character sources ----------------------------------------------------------

DataSourceFile::DataSourceFile(SvgFileStruct* file, int64_t start, int64_t length)
    : m_file(file), m_position(start), m_end(start + std::max<int64_t>(0, length))
{}

bool DataSourceFile::GetChar(char& c)
{
    if (m_position >= m_end)
        return false;
    uint8_t b = 0;
    // Peeking leaves the file's read position alone, so a source has its own cursor although it
    // shares the window with the XML reader.
    if (!m_file->PeekByteAt(m_position, b))
        return false;
    ++m_position;
    c = char(b);
    return true;
}

void DataSourceFile::UngetChar(char) { --m_position; }

DataSourceMem::DataSourceMem(const QByteArray& data) : m_data(data) {}

bool DataSourceMem::GetChar(char& c)
{
    if (m_position >= m_data.size())
        return false;
    c = m_data[m_position++];
    return true;
}

void DataSourceMem::UngetChar(char)
{
    if (m_position > 0)
        --m_position;
}

// Gives the parsers one interface for both forms of a value: a file reference is streamed from the
// device, a byte string from memory. The caller owns the returned object, and a file source keeps
// a pointer to this reader, so it must not outlive it.
DataSource* SvgFileStruct::MakeSource(const QVariant& value)
{
    SVG::FileDataRef ref;
    if (SVG::IsFileDataRef(value, &ref))
        return new DataSourceFile(this, int64_t(ref.offset), int64_t(ref.length));
    if (!value.canConvert<QByteArray>())
        Fail("Read error!", QCoreApplication::translate("FileFormat", "a value is no text"));
    return new DataSourceMem(value.toByteArray());
}

// --- XML nodes -------------------------------------------------------------------

QByteArray XmlNodeData::GetAttributeName(uint32_t index) const
{
    if (index >= uint32_t(m_attributes.size()))
        return QByteArray();
    // Map iterators move one entry at a time, so the cost grows with the index. The order is the
    // map's key order, not that of the file.
    auto it = m_attributes.constBegin();
    std::advance(it, index);
    return it.key();
}

// Looks at direct children only and returns the first match in file order. Text nodes report an
// empty name, so a search for an element name passes them by.
XmlPtr XmlNodeData::FindChild(const QByteArray& name) const
{
    for (const XmlPtr& c : m_children)
        if (c && c->GetName() == name)
            return c;
    return nullptr;
}

// --- tokens ----------------------------------------------------------------------

SvgToken SvgFileStruct::ScanToken()
{
    uint8_t c = 0;
    // Control bytes between tags (line breaks, tabs) are dropped; a byte
    // order mark at the start of the file too.
    for (;;) {
        if (!NextByte(c))
            return TokenEndOfInput;
        // The mark counts only as the very first byte of the file. If the other two bytes do not
        // follow, the position returns to just after the first one, which is then handled as text.
        if (c == 0xEF && m_position == 1) {
            uint8_t b1 = 0, b2 = 0;
            if (NextByte(b1) && NextByte(b2) && b1 == 0xBB && b2 == 0xBF)
                continue;
            Seek(1);
        }
        if (c >= 0x20 && c != 0x7F)
            break;
    }
    if (c != '<') {
        UngetByte(c);
        return TokenText;
    }
    const int64_t afterLt = m_position;
    uint8_t next = 0;
    if (!NextByte(next))
        return TokenEndOfInput;
    if (next == '/') {
        // The position goes back to the '<' because ReadChildren looks for the whole "</name>"
        // itself once ReadNode has returned null.
        Seek(afterLt - 1);
        return TokenEndTag;
    }
    auto matches = [&](const char* rest) {
        for (const char* p = rest; *p; ++p) {
            uint8_t b = 0;
            if (!NextByte(b) || b != uint8_t(*p))
                return false;
        }
        return true;
    };
    if (next == '?') {
        // The white space after "xml" is required so that "<?xml-stylesheet" is not taken for the
        // declaration. It goes back to just after the '<' and is reported as a start tag, and
        // ReadNode then skips it on seeing the '?'.
        if (matches("xml")) {
            uint8_t b = 0;
            if (NextByte(b) && IsSpace(b))
                return TokenXmlDecl;
        }
        Seek(afterLt);
        return TokenStartTag;
    }
    if (next == '!') {
        const int64_t afterBang = m_position;
        if (matches("[CDATA["))
            return TokenCData;
        // A failed match has already consumed bytes, so each further try must start again right
        // after the '!'.
        Seek(afterBang);
        if (matches("DOCTYPE"))
            return TokenDoctype;
        Seek(afterBang);
        if (matches("--"))
            return TokenComment;
        Seek(afterLt);
        return TokenStartTag;
    }
    UngetByte(next);
    return TokenStartTag;
}

namespace {

// Counts the bytes up to a terminator of two equal bytes and '>' ("]]>",
// "-->") and consumes it.
int64_t CountToTerminator(SvgFileStruct& s, uint8_t mark)
{
    int64_t count = 0;
    for (;;) {
        const uint8_t a = s.ReadByte();
        if (a != mark) {
            ++count;
            continue;
        }
        const uint8_t b = s.ReadByte();
        if (b != mark) {
            s.UngetByte(b);
            ++count;
            continue;
        }
        const uint8_t c = s.ReadByte();
        if (c == '>')
            return count;
        // Three marks in a row may still hold the terminator one byte later, so just the first of
        // them is counted and the other two are read again. For "a]]]>" the count is 2: the 'a'
        // and the first ']'.
        s.Seek(s.Pos() - 2);
        ++count;
    }
}

} // namespace

XmlPtr SvgFileStruct::ReadNode()
{
    for (;;) {
        const SvgToken token = ScanToken();
        // Where an error in what follows is: the markup's '<' (ScanToken
        // leaves a start tag and text at their first byte, the rest after
        // their opening).
        auto placeMarkup = [&](int64_t opening, const char* inside) {
            // The argument is the length of the opening already consumed. With '<' at 100, a start
            // tag leaves the position at 101 and a CDATA section at 109; taking off 1 and 9 gives
            // 100 both times.
            m_placeOffset = std::max<int64_t>(0, m_position - opening);
            m_placeName.clear();
            m_inside = inside;
        };
        switch (token) {
        case TokenStartTag: {
            // A processing instruction other than the declaration is skipped.
            placeMarkup(1, QT_TRANSLATE_NOOP("FileFormat", "a processing instruction"));
            uint8_t c = ReadByte();
            if (c == '?') {
                // The opening '?' is not stored in prev, so "<?>" does not count as a complete
                // instruction.
                uint8_t prev = 0;
                for (;;) {
                    c = ReadByte();
                    if (prev == '?' && c == '>')
                        break;
                    prev = c;
                }
                continue;
            }
            UngetByte(c);
            return ReadElement();
        }
        case TokenXmlDecl: placeMarkup(6, QT_TRANSLATE_NOOP("FileFormat", "the XML declaration")); return ReadXmlDecl();
        case TokenCData: placeMarkup(9, QT_TRANSLATE_NOOP("FileFormat", "a CDATA section")); return ReadCData();
        case TokenText: return ReadCharacterData();
        case TokenComment:
            placeMarkup(4, QT_TRANSLATE_NOOP("FileFormat", "a comment"));
            CountToTerminator(*this, '-');
            continue;
        case TokenDoctype: {
            placeMarkup(9, QT_TRANSLATE_NOOP("FileFormat", "the document type declaration"));
            // The internal subset is skipped to its ']' (quoted text
            // honoured), the declaration to its '>'.
            uint8_t quote = 0;
            // Inside the brackets a '>' closes an inner declaration, as in [<!ENTITY a "b">], and
            // must not end the outer one. The same character within quotes is skipped through
            // quote.
            bool subset = false;
            for (;;) {
                const uint8_t c = ReadByte();
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[') {
                    subset = true;
                } else if (c == ']') {
                    subset = false;
                } else if (c == '>' && !subset) {
                    break;
                }
            }
            CountXmlNode(kXmlElementBytes);
            // A node has to come back here, since null would end ReadDocument's loop before the
            // root element.
            return std::make_shared<XmlNodeData>("DOCTYPE");
        }
        case TokenEndTag:
        // An end tag is no failure: null tells ReadChildren that the list of children is complete.
        case TokenEndOfInput: return nullptr;
        }
        return nullptr;
    }
}

// Skips leading white space and returns the longest run of name bytes, empty when the first byte
// cannot start a name. The byte after the name is put back for the caller to judge.
QByteArray SvgFileStruct::ReadName()
{
    uint8_t c = 0;
    do {
        c = ReadByte();
    } while (IsSpace(c));
    // The bytes gather in a buffer, added to the name a buffer at a time.
    QByteArray name;
    char buffer[64];
    int held = 0;
    // The first byte is held to the stricter test: digits, '-' and '.' may continue a name but not
    // begin one.
    while ((held == 0 && name.isEmpty()) ? IsNameStart(c) : IsNameByte(c)) {
        if (held == int(sizeof buffer)) {
            name.append(buffer, held);
            held = 0;
        }
        buffer[held++] = char(c);
        c = ReadByte();
    }
    UngetByte(c);
    if (name.isEmpty())
        return held ? QByteArray(buffer, held) : QByteArray();
    name.append(buffer, held);
    return name;
}

bool SvgFileStruct::ReadAttribute(QByteArray& name, QVariant& value)
{
    name = ReadName();
    if (name.isEmpty())
        return false;
    uint8_t c = 0;
    do {
        c = ReadByte();
    } while (IsSpace(c));
    if (c != '=') {
        // Put back so that ReadElement or ReadXmlDecl sees the byte that ended the attribute list,
        // such as '>' or '?'.
        UngetByte(c);
        return false;
    }
    do {
        c = ReadByte();
    } while (IsSpace(c));
    if (c != '"' && c != '\'')
        return false;
    const uint8_t quote = c;
    const int64_t start = m_position;
    char bytes[kMaxInlineValue];
    int64_t n = 0;
    for (;;) {
        c = ReadByte();
        if (c == quote)
            break;
        // Bytes past the buffer are counted but not stored. A value of 256 raw bytes stays in
        // memory, while one of 257 becomes a reference made from start and n. The length is
        // measured before entities are decoded, and a reference keeps the bytes as they are in the
        // file.
        if (n < kMaxInlineValue)
            bytes[n] = char(c);
        ++n;
    }
    if (n > kMaxInlineValue)
        value = SVG::ToVariant(SVG::FileDataRef{quint64(start), quint64(n)});
    else
        value = DecodeXmlEntities(n ? QByteArray(bytes, int(n)) : QByteArray());
    return true;
}

// Reads from just after the '<' to the end of the element. A null result means a malformed tag and
// ends the parent's list of children.
XmlPtr SvgFileStruct::ReadElement()
{
    // ReadNode placed the error at the '<'.
    const int64_t start = m_placeOffset;
    m_inside = QT_TRANSLATE_NOOP("FileFormat", "a start tag");
    const QByteArray name = ReadName();
    m_placeName = name;
    CountXmlNode(kXmlElementBytes + name.size());
    auto element = std::make_shared<XmlNodeData>(name);
    element->SetOffset(start);
    QByteArray attrName;
    QVariant attrValue;
    while (ReadAttribute(attrName, attrValue)) {
        // A value left in the file is charged without its length, as its bytes take no memory in
        // the tree.
        Charge(kXmlAttributeBytes + attrName.size() +
               (attrValue.userType() == QMetaType::QByteArray ? attrValue.toByteArray().size() : 0));
        // A repeated attribute replaces the earlier one, so the last value in the tag counts.
        element->SetAttribute(attrName, attrValue);
    }
    uint8_t c = 0;
    do {
        c = ReadByte();
    } while (IsSpace(c));
    if (c == '/') {
        // An empty element has no end tag, so it must return without going through ReadChildren,
        // which would search for one.
        if (ReadByte() == '>')
            return element;
        return nullptr;
    }
    if (c == '>')
        return ReadChildren(element);
    return nullptr;
}

// Reads children until ReadNode returns null, then looks for the end tag that bears this element's
// name. The depth counter limits the recursion through ReadNode and ReadElement, and with it the
// use of the call stack.
XmlPtr SvgFileStruct::ReadChildren(const XmlPtr& element)
{
    const QByteArray name = element->GetName();
    const int64_t start = static_cast<const XmlNodeData*>(element.get())->Offset();
    if (++m_xmlDepth > limits.maxDepth)
        Fail(nullptr, QCoreApplication::translate("FileFormat", "Elements are nested too deeply"));
    const bool gradient = name.endsWith("Gradient");
    int64_t stops = 0;
    for (;;) {
        XmlPtr child = ReadNode();
        if (!child)
            break;
        if (gradient && child->GetName() == "stop" && ++stops > limits.maxStops) {
            // The children just read have moved the error place to themselves, so it is set back
            // to the gradient before failing.
            m_placeOffset = start;
            m_placeName = name;
            Fail(nullptr,
                 QCoreApplication::translate("FileFormat", "The gradient has more than %1 stops").arg(limits.maxStops));
        }
        element->AddChild(child);
        // A child is registered after its whole subtree has been read, so the ids of inner
        // elements go in before those of the elements around them.
        if (child->HasAttribute("id"))
            elementsById.insert(child->GetAttribute("id").toByteArray(), child);
    }
    // The element's end tag; other end tags and stray '<' are passed over.
    m_placeOffset = start;
    m_placeName = name;
    m_inside = QT_TRANSLATE_NOOP("FileFormat", "the element, before its end tag");
    for (;;) {
        uint8_t c = ReadByte();
        if (c != '<')
            continue;
        c = ReadByte();
        if (c != '/') {
            // The byte may itself be a '<', as in "<</g>", and has to be looked at again.
            UngetByte(c);
            continue;
        }
        const QByteArray endName = ReadName();
        while (ReadByte() != '>') {}
        // End tags with another name do not close the element. In "<g><path></g>" the path passes
        // over "</g>" and runs to the end of the file, and the error is placed at the path's start
        // tag.
        if (endName == name)
            break;
    }
    --m_xmlDepth;
    return element;
}

XmlPtr SvgFileStruct::ReadCharacterData()
{
    const int64_t start = m_position;
    uint8_t c = 0;
    for (;;) {
        // Text that meets the end of the file gives no node, so a line break after the root
        // element ends the document without an error.
        if (!NextByte(c))
            return nullptr;
        if (c == '<')
            break;
    }
    UngetByte(c);
    CountXmlNode(kXmlTextBytes);
    // With the '<' put back, the position is exactly the end of the text, so the difference is its
    // length: 3 for "abc<".
    return std::make_shared<XmlSimpleData>(
        SVG::ToVariant(SVG::FileDataRef{quint64(start), quint64(m_position - start)}));
}

XmlPtr SvgFileStruct::ReadCData()
{
    const int64_t start = m_position;
    // The length has to come from the count, because the position is by now behind the three bytes
    // of "]]>".
    const int64_t count = CountToTerminator(*this, ']');
    CountXmlNode(kXmlElementBytes + kXmlTextBytes);
    auto node = std::make_shared<XmlNodeData>("CDATA");
    node->AddChild(std::make_shared<XmlSimpleData>(SVG::ToVariant(SVG::FileDataRef{quint64(start), quint64(count)})));
    return node;
}

XmlPtr SvgFileStruct::ReadXmlDecl()
{
    auto node = std::make_shared<XmlNodeData>("XMLDecl");
    QByteArray name;
    QVariant value;
    while (ReadAttribute(name, value)) {
        if (name == "version") {
            double v = 0;
            // The version is stored as a number, not as bytes, and is left out when it does not
            // parse.
            if (ToNumber(ValueBytes(value), v))
                node->SetAttribute(name, v);
        } else if (name == "encoding" || name == "standalone") {
            node->SetAttribute(name, value);
        }
    }
    uint8_t c = 0;
    do {
        c = ReadByte();
    } while (IsSpace(c));
    if (c == '?' && ReadByte() == '>')
        return node;
    return nullptr;
}

XmlPtr SvgFileStruct::ReadDocument()
{
    Seek(0);
    auto document = std::make_shared<XmlNodeData>("/");
    for (;;) {
        XmlPtr node = ReadNode();
        // Null stands for the end of input, but also for malformed markup or an end tag at the top
        // level; what was read up to there is kept.
        if (!node)
            break;
        document->AddChild(node);
        if (node->HasAttribute("id"))
            elementsById.insert(node->GetAttribute("id").toByteArray(), node);
    }
    return document;
}

void SvgFileStruct::SelectEncoding(const XmlPtr& document)
{
    const XmlPtr decl = document ? document->FindChild("XMLDecl") : nullptr;
    if (!decl || !decl->HasAttribute("encoding"))
        return;
    const QByteArray declared = ValueBytes(decl->GetAttribute("encoding"));
    // The index found here is the value ValueText switches on, so the order of the names must
    // match its cases.
    static const char* const kNames[] = {"iso-8859-1", "UTF-8", "UTF-16", "ISO-10646-UCS-2", "ISO-10646-UCS-4"};
    for (int i = 0; i < 5; ++i)
        if (declared.compare(kNames[i], Qt::CaseInsensitive) == 0) {
            encoding = i;
            return;
        }
    throw FileFormatError(QCoreApplication::translate("FileFormat", "Unsupported encoding: %1")
                              .arg(QString::fromLatin1(declared.left(64))));
}

// Returns a value's bytes, loading a reference from the file. An oversized length or a short read
// gives an empty array, never a partial value.
QByteArray SvgFileStruct::ValueBytes(const QVariant& value)
{
    SVG::FileDataRef ref;
    if (!SVG::IsFileDataRef(value, &ref))
        return value.toByteArray();
    if (ref.length > quint64(std::numeric_limits<int>::max() / 2))
        return QByteArray();
    QByteArray bytes(int(ref.length), Qt::Uninitialized);
    int64_t offset = int64_t(ref.offset);
    if (ReadBytesAt(bytes.data(), bytes.size(), offset) != bytes.size())
        return QByteArray();
    return bytes;
}

QString SvgFileStruct::ValueText(const QVariant& value)
{
    SVG::FileDataRef ref;
    const bool isRef = SVG::IsFileDataRef(value, &ref);
    if (!isRef && value.userType() != QMetaType::QByteArray)
        return value.toString();
    QByteArray bytes = isRef ? ValueBytes(value) : value.toByteArray();
    // ValueBytes signals failure by an empty array, so the size is compared with the reference's
    // length to tell a failed read from a value that is really empty.
    if (isRef && bytes.size() != int(ref.length))
        return QString();
    switch (encoding) {
    case 0: return QString::fromLatin1(DecodeXmlEntities(bytes));
    case 1: return QString::fromUtf8(DecodeXmlEntities(bytes));
    case 2:
    case 3: {
        QString s;
        const int n = bytes.size() / 2;
        s.resize(n);
        for (int i = 0; i < n; ++i) {
            const uint8_t a = uint8_t(bytes[2 * i]), b = uint8_t(bytes[2 * i + 1]);
            // Bytes from the file are taken high byte first, bytes held in memory low byte first:
            // 00 41 in the file and 41 00 in memory both give U+0041. An odd last byte is dropped
            // by the division above.
            s[i] = QChar(isRef ? ushort((a << 8) | b) : ushort((b << 8) | a));
        }
        return s;
    }
    case 4: {
        std::vector<uint> units;
        const int n = bytes.size() / 4;
        units.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData() + 4 * i);
            units.push_back(isRef ? (uint(p[0]) << 24 | uint(p[1]) << 16 | uint(p[2]) << 8 | p[3])
                                  : (uint(p[3]) << 24 | uint(p[2]) << 16 | uint(p[1]) << 8 | p[0]));
        }
        return QString::fromUcs4(units.data(), int(units.size()));
    }
    default: return value.toString();
    }
}

void SvgFileStruct::ReadStyleSheet(SvgStyleRules& rules, const QVariant& value)
{
    std::unique_ptr<DataSource> source(MakeSource(value));
    CssTokenizer tokenizer(source.get());
    SvgStyleRules parsed = ParseStyleSheet(tokenizer);
    // Appends this sheet's rules behind those already collected, which keeps the order of the
    // sheets; splicing moves the list nodes without copying them.
    rules.splice(rules.end(), parsed);
}

} // namespace Zorpa::Document::FileFormat
