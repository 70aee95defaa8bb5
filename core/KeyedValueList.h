// A parameter list keyed by four-character codes, and its text form kept in
// effect presets and signature parameters.
//
// Current text form: "name{=}<name>{;}version{=}1.1" followed by
// "{;}<id>{=}<value>" per item, ids in decimal; "{", "}", ";" and "=" of
// names and values are written as "%7B", "%7D", "%3B" and "%3D" (and a '%'
// that would start such a code as "%25").
// Texts of version 1.0 (those containing ";version=1.0;") use ";" and "=" as
// separators and no escapes.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace Zorpa {

class KeyedValueList
{
public:
    struct Item
    {
        int32_t id = 0; // a four-character code read as a big-endian integer
        QString value;
    };

    // Reads a list text into the list. False for an empty or malformed text;
    // then nothing changes, except that an item piece that is not an id/value
    // pair stops the reading with the items read so far kept.
    bool StringListToText(const QString& text);
    // Writes the list in the current text form.
    void VersionedListToText(QString& out) const;

    // Ids are not unique: the getters read, and the setters replace, the
    // first item with the id; a setter appends when there is none.
    QString GetString(int32_t id, const QString& defaultValue = QString()) const;
    // The value as a decimal integer (0 when it is not a number), or the
    // default when no item has the id.
    int GetInt(int32_t id, int defaultValue = 0) const;
    bool GetBool(int32_t id, bool defaultValue = false) const;
    void SetString(int32_t id, const QString& value);
    void SetInt(int32_t id, int value);
    void SetBool(int32_t id, bool value);

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& version() const { return m_version; }
    const QList<Item>& items() const { return m_items; }
    void clear() { m_items.clear(); }

private:
    const Item* Find(int32_t id) const;

    QString m_name;
    QString m_version;
    QList<Item> m_items;
};

} // namespace Zorpa
