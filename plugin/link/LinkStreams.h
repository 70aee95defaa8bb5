// Data streams over the pad, the same on both ends: a payload larger than
// one message travels as blocks of at most 4 MiB, numbered from 0. Each
// block but the last is answered by the receiver's clear-to-send; the last
// one's answer is whatever the receiver sends next, so a stream adds no
// closing message of its own.
//
// `Broker` provides send_message(code, bytes, size) -> bool, pad() and
// source(), the file name consistency checks report. `Codes` names the
// direction: the sender's DataStream code and the receiver's ClearToSend.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "plugin/link/LinkRecords.h"
#include "plugin/link/RpcMsgPad.h"

namespace Zorpa::RPC {

struct MasterStreamCodes
{
    static constexpr int32_t OwnDataStream = M2S_DataStream;
    static constexpr int32_t PeerClearToSend = S2M_ClearToSend;
    static constexpr int32_t PeerDataStream = S2M_DataStream;
    static constexpr int32_t OwnClearToSend = M2S_ClearToSend;
    static constexpr const char* Name = "RpcMasterBroker";
};

struct SlaveStreamCodes
{
    static constexpr int32_t OwnDataStream = S2M_DataStream;
    static constexpr int32_t PeerClearToSend = M2S_ClearToSend;
    static constexpr int32_t PeerDataStream = M2S_DataStream;
    static constexpr int32_t OwnClearToSend = S2M_ClearToSend;
    static constexpr const char* Name = "RpcSlaveBroker";
};

template <class Codes>
inline void CheckStreamSize(uint64_t size)
{
    if (size > RpcMsgPad::MaxDataStreamSize)
        throw std::runtime_error(std::string(Codes::Name) + ": data size > RpcMsgPad::MaxDataStreamSize");
}

template <class Codes, class Broker>
bool SendDataBlock(Broker& broker, const void* buffer, uint64_t size)
{
    if (!buffer)
        return false;
    CheckStreamSize<Codes>(size);
    rpc_log("sending data stream (size:%d)\n", int(size));
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    uint64_t remaining = size;
    for (uint32_t block = 0; remaining > 0; ++block) {
        ZORPA_LINK_ASSERT(broker.source(), block == 0 || broker.pad().get_msg_code() == Codes::PeerClearToSend);
        broker.pad().set_msg_block(block);
        const uint32_t len = uint32_t(std::min<uint64_t>(remaining, RpcMsgPad::MaxDataSize));
        rpc_log("data stream : block # %d size %d\n", int(block), int(len));
        if (!broker.send_message(Codes::OwnDataStream, bytes, len))
            return false;
        bytes += len;
        remaining -= len;
    }
    return true;
}

// Called while the pad already holds block 0.
template <class Codes, class Broker>
bool ReceiveDataBlock(Broker& broker, void* buffer, uint64_t size)
{
    if (size == 0 || !buffer)
        return false;
    CheckStreamSize<Codes>(size);
    rpc_log("receiving data stream (size:%d)\n", int(size));
    auto* bytes = static_cast<uint8_t*>(buffer);
    uint64_t remaining = size;
    for (uint32_t block = 0;; ++block) {
        RpcMsgPad& pad = broker.pad();
        const uint32_t b = pad.get_msg_size();
        ZORPA_LINK_ASSERT(broker.source(), pad.get_msg_code() == Codes::PeerDataStream);
        ZORPA_LINK_ASSERT(broker.source(), b > 0);
        ZORPA_LINK_ASSERT(broker.source(), b <= RpcMsgPad::MaxDataSize);
        ZORPA_LINK_ASSERT(broker.source(), b <= pad.get_max_data_size());
        ZORPA_LINK_ASSERT(broker.source(), pad.get_msg_block() == block);
        if (b > remaining)
            broker.block_too_large(remaining, size, b);
        ZORPA_LINK_ASSERT(broker.source(), b <= remaining);
        std::memcpy(bytes, pad.data(), b);
        bytes += b;
        remaining -= b;
        if (remaining == 0)
            return true;
        if (!broker.send_message(Codes::OwnClearToSend, nullptr, 0))
            return false;
    }
}

// Rows of `rowsize` bytes lying `rowbytes` apart, as one packed stream.
inline void CheckRows(const char* source, uint64_t rowsize, uint64_t rows, uint64_t rowbytes)
{
    const uint64_t size2 = rowsize * rows;
    ZORPA_LINK_ASSERT(source, rows == 0 || size2 / rows == rowsize);
    ZORPA_LINK_ASSERT(source, size2 < (uint64_t)std::numeric_limits<unsigned>::max());
    ZORPA_LINK_ASSERT(source, size2 >= rows && size2 >= rowsize);
    ZORPA_LINK_ASSERT(source, rowbytes >= rowsize);
}

template <class Codes, class Broker>
bool SendRows(Broker& broker, const uint8_t* src, uint64_t rowsize, uint64_t rows, uint64_t rowbytes)
{
    CheckRows(broker.source(), rowsize, rows, rowbytes);
    const uint64_t total = rowsize * rows;
    if (rowbytes == rowsize)
        return SendDataBlock<Codes>(broker, src, total);
    std::vector<uint8_t> packed(total);
    for (uint64_t i = 0; i < rows; ++i)
        std::memcpy(packed.data() + i * rowsize, src + i * rowbytes, rowsize);
    return SendDataBlock<Codes>(broker, packed.data(), total);
}

template <class Codes, class Broker>
bool ReceiveRows(Broker& broker, uint8_t* dst, uint64_t rowsize, uint64_t rows, uint64_t rowbytes)
{
    CheckRows(broker.source(), rowsize, rows, rowbytes);
    const uint64_t total = rowsize * rows;
    if (rowbytes == rowsize)
        return ReceiveDataBlock<Codes>(broker, dst, total);
    std::vector<uint8_t> packed(total);
    if (!ReceiveDataBlock<Codes>(broker, packed.data(), total))
        return false;
    for (uint64_t i = 0; i < rows; ++i)
        std::memcpy(dst + i * rowbytes, packed.data() + i * rowsize, rowsize);
    return true;
}

} // namespace Zorpa::RPC
