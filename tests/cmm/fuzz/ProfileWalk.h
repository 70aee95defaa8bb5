// A small reader of an ICC byte block for the tests and the fuzz driver: the
// header, the tag directory (checked the way the profile object checks it)
// and each tag through the tag-handler table. Tag values are owned by a
// TagValue, which frees them through the handler of their signature.
#pragma once

#include "cmm/IccIO.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <memory>
#include <vector>

namespace ZorpaTest {

using namespace Zorpa::CMM;

class TagValue
{
public:
    TagValue() = default;
    TagValue(uint32_t sig, void* v) : sig_(sig), v_(v) {}
    TagValue(TagValue&& o) noexcept : sig_(o.sig_), v_(o.v_) { o.v_ = nullptr; }
    TagValue& operator=(TagValue&& o) noexcept
    {
        std::swap(sig_, o.sig_);
        std::swap(v_, o.v_);
        return *this;
    }
    ~TagValue()
    {
        if (v_)
            CallTagHandler(sig_, kTagFree, v_, 0);
    }
    explicit operator bool() const { return v_ != nullptr; }
    template <typename T>
    const T& as() const
    {
        return *static_cast<const T*>(v_);
    }
    void* get() const { return v_; }
    uint32_t signature() const { return sig_; }

private:
    uint32_t sig_ = 0;
    void* v_ = nullptr;
};

struct ParsedProfile
{
    QByteArray data;
    sProfileHeader header;
    sTagProfileInfo info;
    std::vector<sTagEntry> tags;
};

// Header and directory; false for what the profile reader refuses.
inline bool ParseProfile(const QByteArray& data, ParsedProfile& p)
{
    p.data = data;
    QDataStream s(p.data);
    if (!ReadProfileHeader(s, p.header) || p.header.size < 128)
        return false;
    p.info.version = p.header.version;
    p.info.colorSpace = p.header.colorSpace;
    p.info.pcs = p.header.pcs;
    p.info.profileSize = p.header.size;
    qint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok || count < 0 || 128 + 12 * qint64(count) > qint64(p.header.size) ||
        128 + 12 * qint64(count) > qint64(data.size()))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        sTagEntry e;
        if (!ReadTagEntry(s, e) || e.offset < 128 || e.size == 0)
            return false;
        p.tags.push_back(e);
    }
    return !p.tags.empty();
}

// Reads one tag; an empty value when the handler refuses it.
inline TagValue ReadTag(const ParsedProfile& p, const sTagEntry& e, QDataStream::Status* status = nullptr)
{
    QByteArray copy = p.data;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QDataStream s(&buf);
    if (!buf.seek(e.offset)) {
        if (status)
            *status = QDataStream::ReadPastEnd;
        return {};
    }
    sTagIO io;
    io.profile = &p.info;
    io.stream = &s;
    io.signature = e.signature;
    io.offset = e.offset;
    void* v = CallTagHandler(e.signature, kTagRead, &io, e.size);
    if (status)
        *status = s.status();
    return TagValue(e.signature, v);
}

// Writes one tag value into a fresh block laid out like a profile (the tag at
// offset 128) and returns the block; empty when the writer refuses.
inline QByteArray WriteTagBlock(const sTagProfileInfo& info, uint32_t sig, const void* value, qint64* size = nullptr)
{
    QByteArray out(128, '\0');
    QBuffer buf(&out);
    buf.open(QIODevice::ReadWrite);
    buf.seek(128);
    QDataStream s(&buf);
    sTagIO io;
    io.profile = &info;
    io.stream = &s;
    io.signature = sig;
    io.offset = 128;
    io.object = value;
    if (!CallTagHandler(sig, kTagWrite, &io, sig) || s.status() != QDataStream::Ok)
        return {};
    if (size)
        *size = buf.pos() - 128;
    return out;
}

// Reads back a tag written by WriteTagBlock.
inline TagValue ReadTagBlock(const sTagProfileInfo& info, uint32_t sig, const QByteArray& block, qint64 size)
{
    ParsedProfile p;
    p.data = block;
    p.info = info;
    p.info.profileSize = uint32_t(block.size());
    return ReadTag(p, {sig, 128, uint32_t(size)});
}

} // namespace ZorpaTest
