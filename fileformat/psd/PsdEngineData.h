// EngineData: the text in a PostScript-like syntax that a descriptor's raw
// data item ("tdta") carries for text layers: dictionaries "<< ... >>",
// names "/Key", arrays "[ ... ]", strings "( ... )" (UTF-16 after the bytes
// FE FF, backslash escapes), numbers and the words true and false.
//
// EngineDataReader turns one such text into the metadata tree, so that the
// text layer reader looks values up by path ("/EngineDict/Editor/Text"):
//   dictionary        a container named by its key
//   /Key value        a data node Key holding the value (integer, double,
//                     bool, text, or the word's bytes)
//   /Key [ ... ]      a data node Key holding the array's plain values in
//                     order and a container Key holding its dictionaries as
//                     "[0]", "[1]", ...; each only when not empty. An array
//                     inside an array is kept the same way under the
//                     outer container, numbered with its dictionaries.
// A second value under the same key replaces the first.
#pragma once

#include "fileformat/metadata/ContainerNode.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace Zorpa::Document::FileFormat {

class EngineDataReader
{
public:
    // Token kinds of ReadToken.
    enum TokenKind {
        kOther = 0,
        kString = 1,
        kArrayBegin = 2,
        kArrayEnd = 3,
        kLess = 4,
        kGreater = 5,
        kDictBegin = 6,
        kDictEnd = 7,
        kName = 9,
        kDoubleSlash = 10,
        kWord = 12,
    };

    // Reads from text, which holds the whole engine data.
    explicit EngineDataReader(const QByteArray& text) : m_text(text) {}

    // The first token; unless it is kOther, the dictionary it opens is
    // built under key and added to container.
    void Parse(const QByteArray& key, const ContainerNode::ptr_t& container);

    TokenKind ReadToken();
    // After a kString token: the string's text up to its closing ")".
    QString ReadString();
    // After a kWord token: the word as a value; invalid for an empty word.
    QVariant ReadWord();
    // After a kName token: the name's characters.
    QByteArray ReadName();
    // Called after "<<": the dictionary up to and including its ">>" or the
    // end of the text.
    ContainerNode::ptr_t ReadDictionary(const QByteArray& name);
    // Called after "[": the array's nodes into parent, up to its "]".
    void ReadArray(const QByteArray& name, const ContainerNode::ptr_t& parent);

    static bool IsWordChar(uint8_t c);
    // Nesting of dictionaries and arrays read; deeper ones are skipped.
    static constexpr int kMaxDepth = 256;

private:
    int Get() { return m_at < m_text.size() ? uint8_t(m_text.at(m_at++)) : -1; }
    void Unget() { --m_at; }
    bool AtEnd() const { return m_at >= m_text.size(); }

    QByteArray m_text;
    int m_at = 0;
    int m_depth = 0;
};

// The EngineData text of a tree built for writing, the inverse of the
// reader's syntax:
//   dictionary             a container named by its key
//   array of dictionaries  a container with the attribute "Type" "Array",
//                          its child containers the elements in order
//                          (their names are not written)
//   scalar                 a data node holding one value: an int is an
//                          integer, a double a real (always with a point),
//                          a bool true or false, a QString a string (UTF-16
//                          after FE FF, the bytes ( ) \ escaped)
//   array of scalars       a data node with the attribute "Type" "Array"
// Within a dictionary the scalars come first, in their order, then the
// dictionaries and arrays of dictionaries. root's children make the
// outermost dictionary.
QByteArray EngineDataText(const ContainerNode& root);

} // namespace Zorpa::Document::FileFormat
