// Helpers of the pixel-operation tests: typed samples behind channel-type
// codes, channels filled from functions, tile-layout buffers, and a capture
// of Qt log messages.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/kernels/Processing.h"

#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <vector>

namespace OpsTest {

using Zorpa::DataStorage::DataChannel;
using Rect = Zorpa::Detail::RectT<int>;

inline int ElemSize(int type) { return Zorpa::DataStorage::ChannelElementSize(type); }

// Stores v (in the type's own units: 0..255, 0..65535, or a float) at p.
inline void Put(int type, void* p, double v)
{
    switch (type) {
    case -1: {
        const uint8_t x = uint8_t(v);
        std::memcpy(p, &x, 1);
        break;
    }
    case -2: {
        const uint16_t x = uint16_t(v);
        std::memcpy(p, &x, 2);
        break;
    }
    default: {
        const float x = float(v);
        std::memcpy(p, &x, 4);
        break;
    }
    }
}

inline double Get(int type, const void* p)
{
    switch (type) {
    case -1: return *static_cast<const uint8_t*>(p);
    case -2: {
        uint16_t x;
        std::memcpy(&x, p, 2);
        return x;
    }
    default: {
        float x;
        std::memcpy(&x, p, 4);
        return x;
    }
    }
}

inline double Scale(int type) { return type == -1 ? 255.0 : type == -2 ? 65535.0 : 1.0; }

// A tile-layout buffer (64 x 64 elements of one type).
struct TileBuf
{
    explicit TileBuf(int t) : type(t), bytes(size_t(4096) * ElemSize(t) + 64, 0) {}
    void* at(int i) { return bytes.data() + size_t(i) * ElemSize(type); }
    const void* at(int i) const { return bytes.data() + size_t(i) * ElemSize(type); }
    void set(int i, double v) { Put(type, at(i), v); }
    double get(int i) const { return Get(type, at(i)); }
    void fill(double v)
    {
        for (int i = 0; i < 4096; ++i)
            set(i, v);
    }
    int type;
    std::vector<uint8_t> bytes;
};

// Random samples over the whole scale; float samples also reach a little
// outside 0..1 and, with specials, take NaN, infinities and -0.
inline void FillRandom(TileBuf& b, std::mt19937& rng, bool specials)
{
    std::uniform_int_distribution<int> u8(0, 255), u16(0, 65535), pick(0, 99);
    std::uniform_real_distribution<float> f(-0.25f, 1.25f);
    for (int i = 0; i < 4096; ++i) {
        if (b.type == -1)
            b.set(i, u8(rng));
        else if (b.type == -2)
            b.set(i, u16(rng));
        else {
            float v = f(rng);
            const int k = pick(rng);
            if (k < 10)
                v = float(u8(rng)) / 255.0f; // on the 8-bit grid: exact halves
            if (specials && k == 99)
                v = std::nanf("");
            if (specials && k == 98)
                v = INFINITY;
            if (specials && k == 97)
                v = -0.0f;
            std::memcpy(b.at(i), &v, 4);
        }
    }
}

// A channel whose element (x, y) is fn(x, y).
inline DataChannel MakeChannel(int type, int w, int h, const std::function<double(int, int)>& fn)
{
    DataChannel ch(QSize(w, h), type);
    std::vector<uint8_t> buf(size_t(w) * h * ElemSize(type));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Put(type, buf.data() + (size_t(y) * w + x) * ElemSize(type), fn(x, y));
    setData(ch, Rect(0, 0, w, h), buf.data(), unsigned(w * ElemSize(type)));
    return ch;
}

inline double At(const DataChannel& ch, int x, int y)
{
    uint8_t buf[8] = {};
    getData(ch, Rect(x, y, x + 1, y + 1), buf, 8);
    return Get(ch.type(), buf);
}

// Collects the messages logged while it lives.
class MessageCapture
{
public:
    MessageCapture() { s_self = this, m_previous = qInstallMessageHandler(&Handler); }
    ~MessageCapture()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    QStringList messages;
    QStringList categories;
    std::vector<QtMsgType> types;

private:
    static void Handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
    {
        if (!s_self)
            return;
        s_self->messages << msg;
        s_self->categories << QString::fromUtf8(ctx.category ? ctx.category : "");
        s_self->types.push_back(type);
    }
    static inline MessageCapture* s_self = nullptr;
    QtMessageHandler m_previous = nullptr;
};

inline const char* TypeName(int t) { return t == -1 ? "u8" : t == -2 ? "u16" : "f"; }

constexpr int kTypes[] = {-1, -2, -3};

} // namespace OpsTest
