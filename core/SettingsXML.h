// The XML settings store: a SettingsMap loaded from and written to an XML
// document, either a file or a byte array held by the caller. Adjustment
// presets, the list of external colour profiles and smart-filter parameters
// are kept this way; the document is an exchange format between versions and
// users, so its reading and value encodings must stay stable.
//
// Document: a root element (written as "Zorpa", any name read) holding
// "group" elements (attribute "name") and "item" elements (one attribute whose
// name is the key's last segment and whose value is the encoded value). The
// reader also accepts "array"/"aitem" elements, which the writer never writes.
#pragma once

#include "core/SettingsMap.h"

#include <QPair>
#include <QString>

class QByteArray;
class QXmlStreamReader;
class QXmlStreamWriter;

namespace Zorpa {

// Values of the host's scripting descriptors carried through settings.
// Enumerated: the enumeration's type code and the value's code. Unit value:
// the unit's code and the number. Codes are four-character codes.
using AdobeEnumerated = QPair<quint32, quint32>;
using AdobeUntF = QPair<quint32, double>;

// Registers both with Qt's type system under their names ("AdobeEnumerated",
// "AdobeUntF"); safe to call any number of times, from any thread.
void RegisterHostValueTypes();

// A four-character code's bytes, most significant first.
QByteArray FourCCToBytes(quint32 code);
// The first four bytes packed most significant first; a shorter string is
// padded with zero bytes at the end.
quint32 BytesToFourCC(const QByteArray& bytes);

namespace Detail {
// Whether an XML 1.0 attribute can carry the text (no control characters
// other than tab, newline and carriage return, no lone surrogates).
bool IsXmlText(const QString& text);
} // namespace Detail

class SettingsXML : public SettingsMap
{
public:
    // An empty store bound to the file; with load true, reads it at once.
    SettingsXML(const QString& fileName, bool load);
    // An empty store bound to the caller's byte array, which must outlive the
    // store; with load true, reads it at once.
    SettingsXML(QByteArray* buffer, bool load);
    // Writes the document when the store was changed since the last load or
    // write.
    ~SettingsXML() override;
    // Bound to one medium: a copy would write it twice.
    SettingsXML(const SettingsXML&) = delete;
    SettingsXML& operator=(const SettingsXML&) = delete;

    int32_t status() const override;
    // When modified: writes the whole store to the byte array or the file
    // (through a temporary file, so a failed write never destroys the old
    // document). status() becomes 0 on success, 1 on failure; the modified
    // mark is cleared either way.
    void sync() override;

    // Binds the store to the file (or byte array) and reads the document
    // into it. Keys read before an error stay. True when read without error.
    bool load(const QString& fileName);
    bool load(QByteArray* buffer);

    // The reading proper: true when the document was read to its end.
    bool parse(QXmlStreamReader& reader);

    // The last parse error of the calling thread ("Error[code]: text (L: line,
    // C: column)"); empty after a successful parse.
    static QString LastError();

    // The attribute text of a value, and back.
    static QString EncodeValue(const QVariant& value);
    static QVariant DecodeValue(const QString& text);

    const QString& fileName() const { return m_fileName; }
    QByteArray* buffer() const { return m_buffer; }

protected:
    // Writes the entries in key order as nested group and item elements.
    void WriteEntries(QXmlStreamWriter& writer) const;

private:
    QString DeviceName() const;

    int32_t m_status = 0;
    QString m_fileName;
    QByteArray* m_buffer = nullptr;
};

} // namespace Zorpa
