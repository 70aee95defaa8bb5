// Small PSD and PSB files made byte by byte for the reader's tests: a file
// description (header, resources, layer records with their channels and
// tagged blocks, composite) turned into the bytes a writer of the format
// would produce, plus builders of descriptors and PackBits rows. Written
// from the published file layout, independently of the reader.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace PsdTest {

// Big-endian byte sink.
struct Bytes
{
    QByteArray b;
    Bytes& u8(int v)
    {
        b.append(char(v & 0xFF));
        return *this;
    }
    Bytes& u16(int v) { return u8(v >> 8).u8(v); }
    Bytes& u32(uint32_t v) { return u16(int(v >> 16)).u16(int(v & 0xFFFF)); }
    Bytes& u64(uint64_t v) { return u32(uint32_t(v >> 32)).u32(uint32_t(v)); }
    Bytes& f64(double v);
    Bytes& f32(float v);
    Bytes& raw(const QByteArray& a)
    {
        b.append(a);
        return *this;
    }
    Bytes& key4(const char* k)
    {
        b.append(k, 4);
        return *this;
    }
    int size() const { return b.size(); }
};

// PackBits coding of one row (runs of 2 to 128, literals up to 128).
QByteArray PackBits(const QByteArray& row);
// A zlib stream of data (default level).
QByteArray Deflate(const QByteArray& data);

// Descriptor bodies: items are appended in order.
class Descriptor
{
public:
    explicit Descriptor(const QByteArray& classId) : m_class(classId) {}
    Descriptor& Bool(const QByteArray& key, bool v);
    Descriptor& Long(const QByteArray& key, uint32_t v);
    Descriptor& Double(const QByteArray& key, double v);
    Descriptor& Text(const QByteArray& key, const QString& v);
    Descriptor& Unit(const QByteArray& key, const char* unit, double v);
    Descriptor& Enum(const QByteArray& key, const QByteArray& type, const QByteArray& value);
    Descriptor& Object(const QByteArray& key, const Descriptor& object);
    // A list of objects.
    Descriptor& List(const QByteArray& key, const std::vector<Descriptor>& objects);
    // An item of any type code with its payload bytes as given.
    Descriptor& Raw(const QByteArray& key, const char* type, const QByteArray& payload);
    // The body: empty name, class id, count, items.
    QByteArray Body() const;

    static QByteArray Key(const QByteArray& key);

private:
    QByteArray m_class;
    int m_count = 0;
    QByteArray m_items;
};

// A colour object ("RGBC" etc.) for a "Clr " item.
Descriptor RgbColor(double r, double g, double b);

struct Channel
{
    int16_t id = 0;
    int compression = 0;
    // The stored rows, uncompressed (big-endian samples).
    QByteArray rows;
    // Bytes written instead of the coded rows (compression code excluded)
    // when not empty.
    QByteArray custom;
};

struct Layer
{
    int top = 0, left = 0, bottom = 0, right = 0;
    std::vector<Channel> channels;
    const char* blend = "norm";
    int opacity = 255;
    int clipping = 0;
    int flags = 0;
    QByteArray name;
    // Layer mask data (without its length); empty: none.
    QByteArray mask;
    // Blending ranges (without their length); empty: none.
    QByteArray ranges;
    // Tagged blocks as made by Block().
    QByteArray blocks;
};

struct File
{
    int version = 1;
    int channels = 3;
    int width = 4, height = 4, depth = 8, mode = 3;
    QByteArray colorModeData;
    QByteArray resources;
    std::vector<Layer> layers;
    // The layer count as written (0: the number of layers; negative for a
    // merged transparency channel).
    int layerCount = 0;
    QByteArray globalBlocks;
    int compositeCompression = 0;
    // The composite's rows of every channel in order, uncompressed.
    QByteArray composite;
};

// One image resource block.
QByteArray Resource(int id, const QByteArray& data, const QByteArray& name = QByteArray());
// One tagged block "8BIM" key length data; a PSB long key with long = true.
QByteArray Block(const char* key, const QByteArray& data, bool longLength = false);
// Rows of 8-bit samples coded by compression (1 RLE with the count table of
// rows entries of countBytes bytes first, 2 zip, 3 zip with prediction).
QByteArray CodeRows(const QByteArray& rows, int rowBytes, int compression, int countBytes, int depth = 8);

QByteArray Build(const File& file);

} // namespace PsdTest
