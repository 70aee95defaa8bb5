// The in-memory model of PDF objects that the PDF writer builds a document
// from: values of the eleven kinds (null, boolean, integer, real, byte
// string, text string, name, array, dictionary, stream, reference), the
// object classes that carry the larger payloads, and the makers.
//
// A Value is small and copyable; kinds from String upward share their object
// (std::shared_ptr), so copying a dictionary value refers to the same
// dictionary. Dictionaries keep their keys in byte order, which is the order
// they are written in.
#pragma once

#include "datastorage/PixelPlane.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat::PDF {

enum class ValueKind : int {
    Null = 0,
    Boolean = 1,
    Integer = 2,
    Real = 3,
    String = 4,
    WString = 5,
    Name = 6,
    Array = 7,
    Dictionary = 8,
    Stream = 9,
    Reference = 10,
};

class ObjectData
{
public:
    virtual ~ObjectData();
};

class Value;
using ValueMap = std::map<QByteArray, Value>;

class Value
{
public:
    Value() = default;
    // Direct payloads.
    static Value Boolean(bool b);
    static Value Integer(int32_t i);
    static Value Real(double d);
    // Takes over an object made by the caller (byte strings, streams).
    Value(ValueKind kind, std::shared_ptr<ObjectData> object);

    ValueKind Kind() const { return m_kind; }
    bool AsBool() const { return m_bool; }
    int32_t AsInt() const { return m_int; }
    double AsReal() const { return m_real; }
    // The object of kinds String and above; null for the direct kinds.
    ObjectData* Object() const { return m_kind >= ValueKind::String ? m_object.get() : nullptr; }
    template <class T>
    T* As() const
    {
        return dynamic_cast<T*>(Object());
    }

private:
    ValueKind m_kind = ValueKind::Null;
    bool m_bool = false;
    int32_t m_int = 0;
    double m_real = 0;
    std::shared_ptr<ObjectData> m_object;
};

class StringData : public ObjectData
{
public:
    explicit StringData(QByteArray b) : bytes(std::move(b)) {}
    ~StringData() override;
    QByteArray bytes;
};

class WStringData : public ObjectData
{
public:
    explicit WStringData(QString t) : text(std::move(t)) {}
    ~WStringData() override;
    QString text;
};

class NameData : public ObjectData
{
public:
    explicit NameData(QByteArray n) : name(std::move(n)) {}
    ~NameData() override;
    QByteArray name;
};

class ArrayData : public ObjectData
{
public:
    explicit ArrayData(std::vector<Value> v) : items(std::move(v)) {}
    ~ArrayData() override;
    std::vector<Value> items;
};

class DictionaryData : public ObjectData
{
public:
    explicit DictionaryData(ValueMap m) : entries(std::move(m)) {}
    ~DictionaryData() override;
    ValueMap entries;
};

class StreamData : public ObjectData
{
public:
    StreamData(ValueMap dict, QVariant data) : dictionary(std::move(dict)), payload(std::move(data)) {}
    StreamData(ValueMap dict, const DataStorage::PixelPlane& image)
        : dictionary(std::move(dict)), plane(std::make_shared<DataStorage::PixelPlane>(image))
    {}
    ~StreamData() override;
    ValueMap dictionary;
    // A QByteArray payload, written as it is.
    QVariant payload;
    // An image payload (shares the plane's channels), written compressed;
    // when set it replaces the byte payload.
    std::shared_ptr<DataStorage::PixelPlane> plane;
};

class ReferenceData : public ObjectData
{
public:
    ReferenceData(int n, Value* t) : number(n), target(t) {}
    ~ReferenceData() override;
    int number;
    // The referenced value while it is still held by the writer (pending, or
    // one of the writer's own objects); informational only, the writer finds
    // pending targets by number.
    Value* target;
};

Value MakeName(const QByteArray& name);
Value MakeWString(const QString& text);
Value MakeString(const QByteArray& bytes);
Value MakeArray(std::vector<Value> items);
Value MakeDictionary(ValueMap entries);
Value MakeReference(int number, Value* target);

// The byte-order rule of dictionary keys (the map's own order).
inline bool KeyLess(const QByteArray& a, const QByteArray& b) { return a < b; }

} // namespace Zorpa::Document::FileFormat::PDF
