// Intrusive reference counting for the shared data objects of the image
// storage (channels, planes, palettes, profiles, processing objects...).
//
// An object carries its own count in the RefCounted base and is deleted
// through its virtual destructor by the holder that drops the count from 1.
// Holders are SharedPtr instances; Detach() gives a holder a private clone of
// an object that others also hold, which is how copy-on-write starts for a
// whole object. Tagged is a separate base for objects that need an identity
// of their own: every constructed object, copies included, draws a new tag.
//
// Trap: a count of 0 means "not held yet", not "dead". A fresh object must be
// handed to a SharedPtr (or kept on the stack) before anything detaches it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Zorpa {

// The locking strategy of RefCounted: counts change by atomic
// read-modify-write operations. It is the only strategy of the system.
struct MultiThreadedLocks
{};

template <class Locks = MultiThreadedLocks>
class RefCounted
{
public:
    RefCounted() noexcept : m_count(0) {}
    // The count belongs to the object, never to its contents: a copy starts
    // unheld and assignment keeps both counts.
    RefCounted(const RefCounted&) noexcept : m_count(0) {}
    RefCounted& operator=(const RefCounted&) noexcept { return *this; }
    virtual ~RefCounted() = default;

    // Adds one holder; returns the new count.
    int32_t AddRef() const noexcept { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }

    // Drops one holder and deletes the object when it was the last; returns
    // the count before the decrement. Exactly one caller sees 1.
    int32_t Release() const noexcept
    {
        const int32_t before = m_count.fetch_sub(1, std::memory_order_acq_rel);
        if (before == 1)
            delete this;
        return before;
    }

    // A snapshot; only meaningful to a holder that knows nobody else can add
    // or drop references at the same time (Detach reads it to decide).
    int32_t RefCount() const noexcept { return m_count.load(std::memory_order_acquire); }

private:
    mutable std::atomic<int32_t> m_count;
};

namespace Detail {
// The process-wide tag counter; the first tag handed out is 1.
inline std::atomic<int32_t> g_tagCounter{0};
} // namespace Detail

// Process-unique identity of an object. Not virtual; placed after RefCounted
// in the classes that use both.
class Tagged
{
public:
    Tagged() noexcept : m_tag(NextTag()) {}
    Tagged(const Tagged&) noexcept : m_tag(NextTag()) {}
    Tagged(Tagged&&) noexcept : m_tag(NextTag()) {}
    // Assignment and swap never touch the tag: it names the object, not the
    // value it holds.
    Tagged& operator=(const Tagged&) noexcept { return *this; }
    Tagged& operator=(Tagged&&) noexcept { return *this; }

    int32_t Tag() const noexcept { return m_tag; }

private:
    static int32_t NextTag() noexcept { return Detail::g_tagCounter.fetch_add(1, std::memory_order_relaxed) + 1; }
    int32_t m_tag;
};

// Clone policies of SharedPtr::Detach.
template <class T>
struct CloneViaCopyConstructor
{
    static T* Clone(const T& object) { return new T(object); }
};

// For classes whose dynamic type may be a subclass: T::Clone() returns a new
// object of the full type.
template <class T>
struct CloneViaVirtualClone
{
    static T* Clone(const T& object) { return object.Clone(); }
};

// For objects that are shared read-only and never copied (abstract bases
// such as colour profiles and converters): a Detach() that would need a clone
// does not compile. Holders of such objects never detach.
template <class T>
struct NeverClone
{
    template <class U = T>
    static T* Clone(const U&)
    {
        static_assert(sizeof(U) == 0, "objects held through NeverClone are never cloned");
        return nullptr;
    }
};

template <class T, class Policy = CloneViaCopyConstructor<T>>
class SharedPtr
{
public:
    using element_type = T;

    SharedPtr() noexcept = default;
    SharedPtr(std::nullptr_t) noexcept {}
    // Takes a reference on the object (count + 1). Accepts an object that
    // others hold already.
    explicit SharedPtr(T* object) noexcept : m_ptr(object) { acquire(m_ptr); }
    SharedPtr(const SharedPtr& other) noexcept : m_ptr(other.m_ptr) { acquire(m_ptr); }
    SharedPtr(SharedPtr&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    template <class U, class P, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    SharedPtr(const SharedPtr<U, P>& other) noexcept : m_ptr(other.get())
    {
        acquire(m_ptr);
    }
    ~SharedPtr() { release(m_ptr); }

    // Copy assignment takes the new reference before dropping the old one, so
    // assigning a holder to itself (or to another holder of the same object)
    // never destroys the object on the way.
    SharedPtr& operator=(const SharedPtr& other) noexcept
    {
        Assign(other.m_ptr);
        return *this;
    }
    SharedPtr& operator=(SharedPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = m_ptr;
            m_ptr = other.m_ptr;
            other.m_ptr = nullptr;
            release(old);
        }
        return *this;
    }
    SharedPtr& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }

    void Assign(T* object) noexcept
    {
        acquire(object);
        T* old = m_ptr;
        m_ptr = object;
        release(old);
    }

    void Reset() noexcept
    {
        T* old = m_ptr;
        m_ptr = nullptr;
        release(old);
    }
    void Reset(T* object) noexcept { Assign(object); }

    void Swap(SharedPtr& other) noexcept { std::swap(m_ptr, other.m_ptr); }

    // Copy-on-write: when others hold the object too, the holder takes a clone
    // (fresh count and tag) and lets go of the shared one. Two holders that
    // detach at once both clone, which costs a copy but is never wrong. The
    // clone is made before anything is released, so a throwing clone leaves
    // the holder as it was.
    void Detach()
    {
        if (!m_ptr || counted(m_ptr)->RefCount() < 2)
            return;
        T* clone = Policy::Clone(*m_ptr);
        Assign(clone);
    }

    T* get() const noexcept { return m_ptr; }
    T* Get() const noexcept { return m_ptr; }
    T* operator->() const noexcept { return m_ptr; }
    T& operator*() const noexcept { return *m_ptr; }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }

    // Holder count of the object (0 for a null holder).
    int32_t RefCount() const noexcept { return m_ptr ? counted(m_ptr)->RefCount() : 0; }

    friend bool operator==(const SharedPtr& a, const SharedPtr& b) noexcept { return a.m_ptr == b.m_ptr; }
    friend bool operator!=(const SharedPtr& a, const SharedPtr& b) noexcept { return a.m_ptr != b.m_ptr; }
    friend bool operator==(const SharedPtr& a, std::nullptr_t) noexcept { return a.m_ptr == nullptr; }
    friend bool operator!=(const SharedPtr& a, std::nullptr_t) noexcept { return a.m_ptr != nullptr; }

private:
    // T may have another base before RefCounted (a QObject, say): the static
    // cast adjusts the pointer to the counted part.
    static const RefCounted<MultiThreadedLocks>* counted(const T* object) noexcept
    {
        return static_cast<const RefCounted<MultiThreadedLocks>*>(object);
    }
    static void acquire(const T* object) noexcept
    {
        if (object)
            counted(object)->AddRef();
    }
    static void release(const T* object) noexcept
    {
        if (object)
            counted(object)->Release();
    }

    T* m_ptr = nullptr;
};

} // namespace Zorpa

namespace Zorpa::DataStorage {

// The colour table of an indexed image: up to 256 ARGB entries (alpha in the
// top byte). Shared by planes and pyramids; detach before changing it.
class DataPalette : public RefCounted<MultiThreadedLocks>
{
public:
    using ptr_t = SharedPtr<DataPalette>;
    static constexpr int kCapacity = 256;

    DataPalette() noexcept = default;
    // Only the entries in use are copied; the rest stay unset.
    DataPalette(const DataPalette& other) noexcept : RefCounted(), m_count(other.m_count), m_flag(other.m_flag)
    {
        std::memcpy(m_entries, other.m_entries, size_t(m_count) * sizeof(uint32_t));
    }
    DataPalette& operator=(const DataPalette& other) noexcept
    {
        if (this != &other) {
            m_count = other.m_count;
            m_flag = other.m_flag;
            std::memcpy(m_entries, other.m_entries, size_t(m_count) * sizeof(uint32_t));
        }
        return *this;
    }
    ~DataPalette() override = default;

    uint64_t Count() const noexcept { return m_count; }
    int Size() const noexcept { return int(m_count); }

    // Entries from the old count up to n - 1 become 0; a smaller n only
    // lowers the count. n above 256 throws std::out_of_range.
    void Resize(uint64_t n)
    {
        if (n > uint64_t(kCapacity))
            throw std::out_of_range("DataPalette::Resize: more than 256 entries");
        if (n > m_count)
            std::memset(m_entries + m_count, 0, size_t(n - m_count) * sizeof(uint32_t));
        m_count = n;
    }

    // Index below Count(); At() checks, operator[] does not.
    uint32_t operator[](int i) const noexcept { return m_entries[i]; }
    uint32_t& operator[](int i) noexcept { return m_entries[i]; }
    uint32_t At(int i) const
    {
        check(i);
        return m_entries[i];
    }
    void Set(int i, uint32_t argb)
    {
        check(i);
        m_entries[i] = argb;
    }
    const uint32_t* Entries() const noexcept { return m_entries; }
    uint32_t* Entries() noexcept { return m_entries; }

    uint8_t Flag() const noexcept { return m_flag; }
    void SetFlag(uint8_t flag) noexcept { m_flag = flag; }

    // Same count, flag and entries in use.
    bool operator==(const DataPalette& other) const noexcept
    {
        return m_count == other.m_count && m_flag == other.m_flag &&
               std::memcmp(m_entries, other.m_entries, size_t(m_count) * sizeof(uint32_t)) == 0;
    }
    bool operator!=(const DataPalette& other) const noexcept { return !(*this == other); }

private:
    void check(int i) const
    {
        if (i < 0 || uint64_t(i) >= m_count)
            throw std::out_of_range("DataPalette: entry index out of range");
    }

    uint64_t m_count = 0;
    uint8_t m_flag = 0;
    uint32_t m_entries[kCapacity];
};

} // namespace Zorpa::DataStorage
