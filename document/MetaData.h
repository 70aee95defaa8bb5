// Free-form document metadata: a tree of named sections addressed by
// "/"-separated paths ("/STD", "/TMP/FILTER_Raw"), each holding ordered
// key/value entries and ordered subsections.
//
// Sections are shared copy-on-write like every document object: MakeSection
// and RemoveSection detach the root and every section on the path, so a
// cloned MetaData (which shares its root) is cloned section by section only
// where an edit goes. Look-ups never detach and return a shared null holder
// on a miss: test it, never write through it.
//
// Paths are normalised by dropping leading and trailing white space and "/";
// an empty component inside ("/A//B") is an error logged in "lib.doc".
#pragma once

#include "document/Scriptable.h"

#include <QByteArray>
#include <QPointF>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace Zorpa::Document {

class MetaDataSection : public Scriptable
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<MetaDataSection>;

    struct Entry
    {
        QByteArray key;
        QVariant value;
        QVariant aux; // reset by SetValue; its other users lie outside
    };

    // Longest path or component the tree accepts.
    static constexpr int kMaxPathLength = 4095;

    // The root: empty path and name.
    MetaDataSection();
    // A section with that path; its name is the text after the last "/".
    explicit MetaDataSection(const char* path);
    // Entries copied, subsections shared.
    MetaDataSection(const MetaDataSection& other);
    ~MetaDataSection() override;
    MetaDataSection* Clone() const override;

    const QByteArray& Path() const { return m_path; }
    const QByteArray& Name() const { return m_name; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    const std::vector<ptr_t>& Subsections() const { return m_subsections; }

    QVariant GetValue(const char* key) const;
    bool HasValue(const char* key) const;
    // true when the key existed (value replaced in place, aux reset); false
    // when a new entry was appended.
    bool SetValue(const char* key, const QVariant& value);
    bool RemoveValue(const char* key);
    // Paths of the sections (this one and below, depth first) holding key;
    // only the first with all false.
    void FindSections(const char* key, QStringList& out, bool all) const;

    const ptr_t& GetSubsection(const char* path) const;
    bool HasSubsection(const char* path) const;
    // Creates missing sections and detaches existing ones on the way.
    ptr_t& MakeSubsection(const char* path);
    bool RemoveSubsection(const char* path);

    // The shared holder returned on a miss.
    static const ptr_t& NullHolder();

private:
    Entry* findEntry(const QByteArray& key);
    const Entry* findEntry(const QByteArray& key) const;
    int findChild(const QByteArray& name) const;
    bool findSectionsImpl(const QByteArray& key, QStringList& out, bool all) const;

    QByteArray m_path;
    QByteArray m_name;
    std::vector<Entry> m_entries;
    std::vector<ptr_t> m_subsections;
};

class MetaData : public Scriptable
{
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<MetaData>;
    using SectionPtr = MetaDataSection::ptr_t;

    MetaData();
    // Shares the root with the source.
    MetaData(const MetaData& other);
    ~MetaData() override;
    MetaData* Clone() const override;

    const SectionPtr& Root() const { return m_root; }

    // Null or empty path: the root holder.
    const SectionPtr& GetSection(const char* path) const;
    bool HasSection(const char* path) const;
    // Detaches the root (and the sections on the path) first.
    SectionPtr& MakeSection(const char* path);
    // The root cannot be removed.
    bool RemoveSection(const char* path);

    // Pixels per inch from "/STD" XResolution, YResolution, ResolutionUnit
    // (3: per centimetre); 72 by 72 when anything is missing or not positive.
    static QPointF ResolutionOf(const MetaData* meta);

private:
    SectionPtr m_root;
};

} // namespace Zorpa::Document
