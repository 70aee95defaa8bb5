// The in-memory settings store: keys and values in an ordered map, exactly as
// passed. Panels fill one with a command's parameters; the XML store builds on
// it.
#pragma once

#include "core/Settings.h"

#include <QMap>

namespace Zorpa {

class SettingsMap : public ISettings
{
public:
    // The key segment that marks a group which exists but holds no value. Only
    // the XML reader and writer give it a meaning.
    static const QString NullMarker; // "@{nil}@"

    SettingsMap();
    ~SettingsMap() override;

    void clear() override;
    void sync() override;
    int32_t status() const override;
    bool isWritable() const override;
    QString group() const override;
    bool hasKeys() const override;
    QStringList allKeys() const override;
    void setValue(const QString& key, const QVariant& value) override;
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const override;
    void remove(const QString& key) override;
    bool contains(const QString& key) const override;

    // Set by every write, also one that changes nothing.
    bool isModified() const { return m_modified; }
    const QMap<QString, QVariant>& entries() const { return m_entries; }

protected:
    bool m_modified = false;
    // Ordered by UTF-16 code units: case matters, and all keys below a group
    // "a/" sit next to each other.
    QMap<QString, QVariant> m_entries;
};

} // namespace Zorpa
