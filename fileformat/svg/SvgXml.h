// The XML node tree of the SVG reader, the character sources of its
// streaming parsers (style sheets, path data) and the style-sheet tokenizer.
//
// Element and attribute names are byte strings as written in the file (a
// namespace prefix stays part of the name); attribute values are short byte
// strings or, when longer than kMaxInlineValue, an SVG::FileDataRef of the
// value's bytes, read from the file only when a consumer needs them. Text,
// comments and CDATA sections are always file references.
#pragma once

#include "document/SvgPathData.h"

#include <QBuffer>
#include <QByteArray>
#include <QMap>
#include <QVariant>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat {

class SvgFileStruct;

// Attribute values up to this many bytes are kept in memory.
constexpr int kMaxInlineValue = 256;

class XmlData
{
public:
    virtual ~XmlData() = default;
    virtual QByteArray GetName() const { return QByteArray(); }
    virtual int GetAttributeCount() const { return 0; }
    virtual bool HasAttribute(const QByteArray&) const { return false; }
    virtual QVariant GetAttribute(const QByteArray&) const { return QVariant(); }
    // In key order (bytes, unsigned; a prefix before its extensions).
    virtual QByteArray GetAttributeName(uint32_t) const { return QByteArray(); }
    virtual void SetAttribute(const QByteArray&, const QVariant&) {}
    virtual int GetChildCount() const { return 0; }
    virtual void AddChild(const std::shared_ptr<XmlData>&) {}
    virtual bool HasChild(const QByteArray&) const { return false; }
    virtual std::shared_ptr<XmlData> GetChild(uint32_t) const { return nullptr; }
    virtual std::shared_ptr<XmlData> FindChild(const QByteArray&) const { return nullptr; }
    virtual QVariant GetValue() const { return QVariant(); }
};
using XmlPtr = std::shared_ptr<XmlData>;

class XmlNodeData : public XmlData
{
public:
    explicit XmlNodeData(const QByteArray& name) : m_name(name) {}
    QByteArray GetName() const override { return m_name; }
    int GetAttributeCount() const override { return m_attributes.size(); }
    bool HasAttribute(const QByteArray& name) const override { return m_attributes.contains(name); }
    QVariant GetAttribute(const QByteArray& name) const override { return m_attributes.value(name); }
    QByteArray GetAttributeName(uint32_t index) const override;
    void SetAttribute(const QByteArray& name, const QVariant& value) override { m_attributes.insert(name, value); }
    int GetChildCount() const override { return int(m_children.size()); }
    void AddChild(const XmlPtr& child) override { m_children.push_back(child); }
    bool HasChild(const QByteArray& name) const override { return FindChild(name) != nullptr; }
    XmlPtr GetChild(uint32_t index) const override { return index < m_children.size() ? m_children[index] : nullptr; }
    XmlPtr FindChild(const QByteArray& name) const override;

    const QMap<QByteArray, QVariant>& Attributes() const { return m_attributes; }
    const std::vector<XmlPtr>& Children() const { return m_children; }
    // Where the element starts in the file (its '<'), -1 when not read.
    int64_t Offset() const { return m_offset; }
    void SetOffset(int64_t offset) { m_offset = offset; }

private:
    QByteArray m_name;
    int64_t m_offset = -1;
    QMap<QByteArray, QVariant> m_attributes;
    std::vector<XmlPtr> m_children;
};

class XmlSimpleData : public XmlData
{
public:
    explicit XmlSimpleData(const QVariant& value) : m_value(value) {}
    QVariant GetValue() const override { return m_value; }

private:
    QVariant m_value;
};

// Whether an element pointer holds the attribute (false for null).
inline bool HasXmlAttribute(const XmlPtr& element, const QByteArray& name)
{
    return element && element->HasAttribute(name);
}

// --- character sources --------------------------------------------------------

// GetChar (false when nothing is left) and UngetChar (the next GetChar
// returns the byte) come from the path-data grammar's source.
class DataSource : public Zorpa::Document::SvgCharSource
{
public:
    virtual bool AtEnd() = 0;
};

// A byte range of the SVG file, read through the file's own buffered stream.
class DataSourceFile : public DataSource
{
public:
    DataSourceFile(SvgFileStruct* file, int64_t start, int64_t length);
    bool AtEnd() override { return m_position >= m_end; }
    bool GetChar(char& c) override;
    void UngetChar(char) override;

private:
    SvgFileStruct* m_file;
    int64_t m_position, m_end;
};

class DataSourceMem : public DataSource
{
public:
    explicit DataSourceMem(const QByteArray& data);
    bool AtEnd() override { return m_position >= m_data.size(); }
    bool GetChar(char& c) override;
    void UngetChar(char) override;

private:
    QByteArray m_data;
    int m_position = 0;
};

// --- style sheets ----------------------------------------------------------------

struct SvgStyleDeclaration
{
    QByteArray name;
    QByteArray value;
    bool important = false; // "!important": outranks every other declaration
};

struct SvgStyleRule
{
    QByteArray selector;
    std::vector<SvgStyleDeclaration> declarations;
};
using SvgStyleRules = std::list<SvgStyleRule>;

// Tokens of a style sheet: 0 end, 1 "{", 2 "}", 3 ";", 4 ":", 5 ",", 7 word.
// The caller sets the mode before asking for a word: 1 selector, 2 property
// name, 3 value. Comments are skipped; a byte that starts no token and is no
// word byte of the mode ends the sheet.
class CssTokenizer
{
public:
    enum Mode { kSelector = 1, kProperty = 2, kValue = 3 };
    enum Kind { kEnd = 0, kOpen = 1, kClose = 2, kSemicolon = 3, kColon = 4, kComma = 5, kWord = 7 };

    explicit CssTokenizer(DataSource* source) : m_source(source) {}
    int Next();
    const QByteArray& Token() const { return m_token; }
    // Whether white space came before the last token (a descendant
    // combinator between two selector words).
    bool SpaceBefore() const { return m_spaceBefore; }
    int mode = kSelector;

private:
    bool IsWordByte(unsigned char c) const;
    bool SkipComment();

    DataSource* m_source;
    QByteArray m_token;
    int m_kind = kEnd;
    bool m_spaceBefore = false;
};

// The rules of a style sheet in sheet order (a rule per selector of a
// block, each with the block's declarations).
SvgStyleRules ParseStyleSheet(CssTokenizer& tokenizer);
// The text with the predefined entities and character references decoded.
QByteArray DecodeXmlEntities(const QByteArray& text);

// "name: value; ..." of a style attribute.
void ParseStyleAttribute(std::vector<SvgStyleDeclaration>& out, const QByteArray& text);

} // namespace Zorpa::Document::FileFormat
