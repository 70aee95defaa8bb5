// Byte helpers of the native record tests: what a writer produces on a
// fresh stream, and a read view over a byte string.
#pragma once

#include "fileformat/FileFormatError.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QBuffer>
#include <QByteArray>

#include <cstring>
#include <functional>

namespace NativeRecordBytes {

using Zorpa::Document::FileFormat::BlockFileStruct;
using Zorpa::Document::FileFormat::FileFormatError;
using Zorpa::Document::FileFormat::ZorpaFileStruct;

inline QByteArray Written(const std::function<void(ZorpaFileStruct&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    {
        ZorpaFileStruct out(&buffer);
        write(out);
    }
    buffer.close();
    return bytes;
}

// Runs read on a view over the whole of bytes; the message of the error it
// raised, or empty.
inline QString Read(const QByteArray& bytes, const std::function<void(BlockFileStruct&)>& read)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    try {
        BlockFileStruct view(&buffer, 0);
        read(view);
    } catch (const FileFormatError& e) {
        return e.Message();
    }
    return QString();
}

template <class T>
QByteArray Le(T v)
{
    QByteArray b(int(sizeof(T)), 0);
    std::memcpy(b.data(), &v, sizeof(T));
    return b;
}

} // namespace NativeRecordBytes
