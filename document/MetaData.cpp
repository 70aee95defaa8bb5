// Metadata sections: path normalisation, look-up, creation and removal with
// copy-on-write along the path, and the resolution read by the document.
#include "document/MetaData.h"

#include "document/DocLog.h"

#include <QDebug>

#include <cmath>

namespace Zorpa::Document {

namespace {

// Stores metadata as a tree of sections, each with keyed values and child sections held through
// shared pointers. Paths are trimmed and then walked one component at a time. Reading walks change
// nothing and answer a miss with an empty holder. Writing walks detach each holder from the top
// down before going below it, so other copies of the metadata keep their sections. MetaData owns
// the root, maps an empty path to it and detaches it before a write.
bool isTrimmed(char c) { return c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Drops leading and trailing white space and slashes. Sets tooLong for a
// path beyond the data model's limit (the path is then refused).
QByteArray normalise(const char* path, bool& tooLong)
{
    // An empty result alone is ambiguous: MetaData takes an empty path as the root, but must not
    // do so for one that was refused for its length.
    tooLong = false;
    if (!path)
        return QByteArray();
    QByteArray p(path);
    int b = 0, e = p.size();
    while (b < e && isTrimmed(p[b]))
        ++b;
    while (e > b && isTrimmed(p[e - 1]))
        --e;
    // The limit applies to the trimmed length, so surrounding blanks and slashes do not count.
    if (e - b > MetaDataSection::kMaxPathLength) {
        tooLong = true;
        return QByteArray();
    }
    // Slashes inside the path stay as they are: "/a//b/" becomes "a//b", and the walks then refuse
    // its empty middle component.
    return p.mid(b, e - b);
}

void logInvalidComponent(const QByteArray& rest)
{
    qCCritical(lcDoc()).noquote() << "Invalid section path" << QString::fromUtf8(rest);
}

void logInvalidPath(const char* path)
{
    qCCritical(lcDoc()).noquote() << "Invalid subsection path:" << QString::fromUtf8(path ? path : "");
}

// Splits off the first component of rest; rest keeps what follows the "/"
// (and is emptied when there is none). last tells which case it was.
QByteArray splitFirst(QByteArray& rest, bool& last)
{
    // "a/b/c" yields "a" and leaves "b/c" with last false. As the path was trimmed, rest is never
    // empty while last is false.
    const int slash = rest.indexOf('/');
    QByteArray component;
    if (slash < 0) {
        component = rest;
        rest.clear();
        last = true;
    } else {
        component = rest.left(slash);
        rest = rest.mid(slash + 1);
        last = false;
    }
    return component;
}

// The holder handed out by the writing calls on failure. It is cleared every
// time it is handed out, so a caller that wrote through it by mistake cannot
// poison later failures.
MetaDataSection::ptr_t& writableNull()
{
    // Failing calls share this one holder, so whatever is stored in it is gone after the next
    // failure.
    static MetaDataSection::ptr_t holder;
    holder.Reset();
    return holder;
}

} // namespace

// --- MetaDataSection ---------------------------------------------------------

MetaDataSection::MetaDataSection() { setObjectName(QStringLiteral("MetaDataSection")); }

MetaDataSection::MetaDataSection(const char* path) : m_path(path ? path : "")
{
    setObjectName(QStringLiteral("MetaDataSection"));
    // The name is the part after the last slash, "b" for "/a/b". A path without a slash leaves it
    // unset, and findChild, which compares names, would not find such a section by its path.
    const int slash = m_path.lastIndexOf('/');
    if (slash >= 0)
        m_name = m_path.mid(slash + 1);
}

// Copies the child holders, not the children, so both sections share their subsections until a
// writing walk detaches them.
MetaDataSection::MetaDataSection(const MetaDataSection& other)
    : Scriptable(other), m_path(other.m_path), m_name(other.m_name), m_entries(other.m_entries),
      m_subsections(other.m_subsections)
{}

MetaDataSection::~MetaDataSection() = default;

MetaDataSection* MetaDataSection::Clone() const { return new MetaDataSection(*this); }

const MetaDataSection::ptr_t& MetaDataSection::NullHolder()
{
    static const ptr_t holder;
    return holder;
}

MetaDataSection::Entry* MetaDataSection::findEntry(const QByteArray& key)
{
    for (Entry& e : m_entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

const MetaDataSection::Entry* MetaDataSection::findEntry(const QByteArray& key) const
{
    // The cast is harmless because the other overload only searches and the result becomes const
    // again.
    return const_cast<MetaDataSection*>(this)->findEntry(key);
}

// Returns an index instead of the section, since the writing walks need the holder itself to
// detach or erase it.
int MetaDataSection::findChild(const QByteArray& name) const
{
    for (size_t i = 0; i < m_subsections.size(); ++i)
        if (m_subsections[i] && m_subsections[i]->m_name == name)
            return int(i);
    return -1;
}

QVariant MetaDataSection::GetValue(const char* key) const
{
    const Entry* e = findEntry(QByteArray(key ? key : ""));
    // An invalid QVariant can mean a missing key or a stored invalid value; HasValue tells them
    // apart.
    return e ? e->value : QVariant();
}

bool MetaDataSection::HasValue(const char* key) const { return findEntry(QByteArray(key ? key : "")) != nullptr; }

bool MetaDataSection::SetValue(const char* key, const QVariant& value)
{
    const QByteArray k(key ? key : "");
    if (Entry* e = findEntry(k)) {
        e->value = value;
        // aux belonged to the replaced value and must not outlive it.
        e->aux = QVariant();
        return true;
    }
    m_entries.push_back(Entry{k, value, QVariant()});
    // The result tells whether the key existed before, not whether the call succeeded: false means
    // a new entry was appended.
    return false;
}

bool MetaDataSection::RemoveValue(const char* key)
{
    const QByteArray k(key ? key : "");
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->key == k) {
            // Stopping at the first match is enough, as SetValue never adds a key twice; the
            // iterator must not be used after the erase.
            m_entries.erase(it);
            return true;
        }
    }
    return false;
}

// Searches depth first, a section before its children. The result means "stop searching" and is
// true only for a hit when all is false; with all set it stays false even though out was filled.
bool MetaDataSection::findSectionsImpl(const QByteArray& key, QStringList& out, bool all) const
{
    if (findEntry(key)) {
        out.append(QString::fromUtf8(m_path));
        if (!all)
            return true;
    }
    for (const ptr_t& child : m_subsections)
        if (child && child->findSectionsImpl(key, out, all) && !all)
            return true;
    return false;
}

void MetaDataSection::FindSections(const char* key, QStringList& out, bool all) const
{
    // Cleared before the key is checked, so a null key leaves an empty list, not old results.
    out.clear();
    if (!key || !*key)
        return;
    findSectionsImpl(QByteArray(key), out, all);
}

const MetaDataSection::ptr_t& MetaDataSection::GetSubsection(const char* path) const
{
    bool tooLong = false;
    QByteArray rest = normalise(path, tooLong);
    // Covers blank and overlong paths alike: a section does not return itself for an empty path.
    if (rest.isEmpty())
        return NullHolder();
    const MetaDataSection* cur = this;
    while (true) {
        // splitFirst consumes rest, so this copy is kept for the log: for "a//b" the message shows
        // "/b", where the empty component was met.
        const QByteArray whole = rest;
        bool last = false;
        const QByteArray component = splitFirst(rest, last);
        if (component.isEmpty()) {
            logInvalidComponent(whole);
            return NullHolder();
        }
        const int i = cur->findChild(component);
        if (i < 0)
            return NullHolder();
        // The returned reference points into the parent's list and holds only while that list is
        // unchanged.
        const ptr_t& holder = cur->m_subsections[size_t(i)];
        if (last)
            return holder;
        cur = holder.get();
    }
}

bool MetaDataSection::HasSubsection(const char* path) const { return bool(GetSubsection(path)); }

MetaDataSection::ptr_t& MetaDataSection::MakeSubsection(const char* path)
{
    bool tooLong = false;
    QByteArray rest = normalise(path, tooLong);
    if (rest.isEmpty()) {
        logInvalidPath(path);
        return writableNull();
    }
    // This section is changed in place, so the caller must already have detached it, as
    // MetaData::MakeSection does with the root.
    MetaDataSection* cur = this;
    while (true) {
        const QByteArray whole = rest;
        bool last = false;
        const QByteArray component = splitFirst(rest, last);
        if (component.isEmpty()) {
            // Sections created on the way stay: the walk creates as it goes.
            logInvalidComponent(whole);
            logInvalidPath(path);
            return writableNull();
        }
        int i = cur->findChild(component);
        if (i >= 0) {
            // Detaching a shared child makes a copy whose own children are still shared, so each
            // step down has to detach again; skipping one would write into other copies of the
            // metadata.
            cur->m_subsections[size_t(i)].Detach();
        } else {
            // The parent's path plus a slash gives the constructor its name: "a/b" made on the
            // root creates "/a" and then "/a/b".
            const QByteArray childPath = cur->m_path + '/' + component;
            cur->m_subsections.emplace_back(new MetaDataSection(childPath.constData()));
            i = int(cur->m_subsections.size()) - 1;
        }
        // Taken only after the child was added, since adding can move the list's elements.
        ptr_t& holder = cur->m_subsections[size_t(i)];
        if (last)
            return holder;
        cur = holder.get();
    }
}

bool MetaDataSection::RemoveSubsection(const char* path)
{
    bool tooLong = false;
    QByteArray rest = normalise(path, tooLong);
    if (rest.isEmpty()) {
        logInvalidPath(path);
        return false;
    }
    // Look first, so that removing a section that is not there clones
    // nothing on the way.
    if (!HasSubsection(path))
        return false;
    MetaDataSection* cur = this;
    while (true) {
        bool last = false;
        const QByteArray component = splitFirst(rest, last);
        const int i = cur->findChild(component);
        if (i < 0)
            return false;
        if (last) {
            // Only the parent has to be unshared here; the removed section is dropped from its
            // list without being copied.
            cur->m_subsections.erase(cur->m_subsections.begin() + i);
            return true;
        }
        ptr_t& holder = cur->m_subsections[size_t(i)];
        holder.Detach();
        cur = holder.get();
    }
}

// --- MetaData ---------------------------------------------------------------

MetaData::MetaData() : m_root(new MetaDataSection()) { setObjectName(QStringLiteral("MetaData")); }

// Both objects share one root until MakeSection or RemoveSection detaches it.
MetaData::MetaData(const MetaData& other) : Scriptable(other), m_root(other.m_root) {}

MetaData::~MetaData() = default;

MetaData* MetaData::Clone() const { return new MetaData(*this); }

const MetaData::SectionPtr& MetaData::GetSection(const char* path) const
{
    bool tooLong = false;
    // A blank path or "/" means the root, while an overlong one goes on to GetSubsection and comes
    // back as an empty holder.
    if (normalise(path, tooLong).isEmpty() && !tooLong)
        return m_root;
    return m_root->GetSubsection(path);
}

bool MetaData::HasSection(const char* path) const
{
    bool tooLong = false;
    if (normalise(path, tooLong).isEmpty() && !tooLong)
        return true;
    return m_root->HasSubsection(path);
}

MetaData::SectionPtr& MetaData::MakeSection(const char* path)
{
    // Must come before either return, because the caller may write through the holder it gets. The
    // root is detached even if the path is then refused.
    m_root.Detach();
    bool tooLong = false;
    if (normalise(path, tooLong).isEmpty() && !tooLong)
        return m_root;
    return m_root->MakeSubsection(path);
}

bool MetaData::RemoveSection(const char* path)
{
    bool tooLong = false;
    // The root itself cannot be removed.
    if (normalise(path, tooLong).isEmpty() && !tooLong)
        return false;
    // Checked while the root may still be shared, so a path that is not there costs no copy.
    if (!m_root->HasSubsection(path))
        return false;
    m_root.Detach();
    return m_root->RemoveSubsection(path);
}

QPointF MetaData::ResolutionOf(const MetaData* meta)
{
    const QPointF fallback(72.0, 72.0);
    if (!meta)
        return fallback;
    const SectionPtr& std = meta->GetSection("/STD");
    // All three entries are required, and one bad axis discards the good one too: the result is
    // either fully read or 72 by 72.
    if (!std || !std->HasValue("XResolution") || !std->HasValue("YResolution") || !std->HasValue("ResolutionUnit"))
        return fallback;
    bool okX = false, okY = false;
    double x = std->GetValue("XResolution").toDouble(&okX);
    double y = std->GetValue("YResolution").toDouble(&okY);
    // NaN and infinity would pass "greater than 0" tests in one direction or
    // poison every size computed from them: treat them as missing.
    if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y) || !(x > 0) || !(y > 0))
        return fallback;
    bool okUnit = false;
    // With unit 3, a stored 100 becomes 254. Any other unit, or one that does not convert to an
    // integer, leaves the values as stored instead of using the fallback.
    if (std->GetValue("ResolutionUnit").toInt(&okUnit) == 3 && okUnit) {
        x *= 2.54;
        y *= 2.54;
    }
    return QPointF(x, y);
}

} // namespace Zorpa::Document
