// The message pad: the one block of shared memory both programs map, with
// its fixed layout, and the operations both ends use on it.
//
// Ownership: exactly one side owns the pad at a time. It writes a message
// (code, size, payload), wakes the peer and does not touch the pad again
// until the peer has woken it with the answer. The master may break this
// rule only to end a connection (M2S_Stop in msg_code, -1 in master_error).
//
// The mapping is 0x40002C bytes; the payload area starts at offset 41 and
// is unaligned, so records are copied in and out byte for byte. The fields
// exchanged across the processes are written with atomic exchanges.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include "plugin/link/LinkSupport.h"
#include "plugin/link/RpcMsgCode.h"

namespace Zorpa::RPC {

constexpr uint32_t RpcDataVersion = 5;
constexpr uint32_t RpcByteOrderMark = 1234;

#pragma pack(push, 1)
struct RpcMsgPadLayout
{
    uint32_t version;
    uint32_t max_data_size;
    uint32_t master_pid;
    uint32_t bo_mark_;
    int32_t flag_master;
    int32_t flag_slave;
    int32_t msg_code;
    uint32_t msg_size;
    uint32_t msg_block;
    int32_t master_error;
    uint8_t broken_system_;
    uint8_t data[0x400000];
    uint8_t tail[3];
};
#pragma pack(pop)

static_assert(offsetof(RpcMsgPadLayout, version) == 0);
static_assert(offsetof(RpcMsgPadLayout, max_data_size) == 4);
static_assert(offsetof(RpcMsgPadLayout, master_pid) == 8);
static_assert(offsetof(RpcMsgPadLayout, bo_mark_) == 12);
static_assert(offsetof(RpcMsgPadLayout, flag_master) == 16);
static_assert(offsetof(RpcMsgPadLayout, flag_slave) == 20);
static_assert(offsetof(RpcMsgPadLayout, msg_code) == 24);
static_assert(offsetof(RpcMsgPadLayout, msg_size) == 28);
static_assert(offsetof(RpcMsgPadLayout, msg_block) == 32);
static_assert(offsetof(RpcMsgPadLayout, master_error) == 36);
static_assert(offsetof(RpcMsgPadLayout, broken_system_) == 40);
static_assert(offsetof(RpcMsgPadLayout, data) == 41);
static_assert(offsetof(RpcMsgPadLayout, tail) == 0x400029);
static_assert(sizeof(RpcMsgPadLayout) == 0x40002C);

// A view of the mapped pad. It owns nothing: the brokers map and unmap.
class RpcMsgPad
{
public:
    static constexpr uint32_t MaxDataSize = 0x400000;
    static constexpr uint64_t MaxDataStreamSize = 0x40000000;
    static constexpr size_t MappingSize = sizeof(RpcMsgPadLayout);

    explicit RpcMsgPad(void* base) : base_(static_cast<uint8_t*>(base)) {}

    // Master only, on a new (zeroed) mapping.
    void init(uint32_t master_pid)
    {
        u32(offsetof(RpcMsgPadLayout, version)) = RpcDataVersion;
        u32(offsetof(RpcMsgPadLayout, max_data_size)) = MaxDataSize;
        set_msg_code(M2S_Idle);
        u32(offsetof(RpcMsgPadLayout, master_pid)) = master_pid;
        u32(offsetof(RpcMsgPadLayout, bo_mark_)) = RpcByteOrderMark;
        __atomic_store_n(&i32(offsetof(RpcMsgPadLayout, flag_master)), 0, __ATOMIC_SEQ_CST);
        __atomic_store_n(&i32(offsetof(RpcMsgPadLayout, flag_slave)), 0, __ATOMIC_SEQ_CST);
        base_[offsetof(RpcMsgPadLayout, broken_system_)] = 0;
        rpc_log("RpcMsgPad::init() version = %d max_data_size = %d master_pid = %d bo_mark_ = %d broken_system_ = "
                "%d\n",
                int(RpcDataVersion), int(MaxDataSize), int(master_pid), int(RpcByteOrderMark), 0);
    }

    // Engine only.
    void check_version() const
    {
        if (get_version() != RpcDataVersion) {
            char text[96];
            std::snprintf(text, sizeof text, "Incompatible RpcDataVersion %d [expected:%d]", int(get_version()),
                          int(RpcDataVersion));
            throw std::runtime_error(text);
        }
    }

    uint32_t get_version() const { return load(offsetof(RpcMsgPadLayout, version)); }
    uint32_t get_max_data_size() const { return load(offsetof(RpcMsgPadLayout, max_data_size)); }
    uint32_t get_master_pid() const { return load(offsetof(RpcMsgPadLayout, master_pid)); }
    bool is_byte_order_swapped() const { return load(offsetof(RpcMsgPadLayout, bo_mark_)) != RpcByteOrderMark; }
    int32_t get_msg_code() const { return int32_t(load(offsetof(RpcMsgPadLayout, msg_code))); }
    uint32_t get_msg_size() const { return load(offsetof(RpcMsgPadLayout, msg_size)); }
    uint32_t get_msg_block() const { return load(offsetof(RpcMsgPadLayout, msg_block)); }
    bool has_master_error() const { return load(offsetof(RpcMsgPadLayout, master_error)) != 0; }
    bool is_broken_system() const
    {
        return __atomic_load_n(&base_[offsetof(RpcMsgPadLayout, broken_system_)], __ATOMIC_ACQUIRE) != 0;
    }

    void set_msg_code(int32_t code) { exchange(offsetof(RpcMsgPadLayout, msg_code), uint32_t(code)); }
    void set_msg_size(uint32_t size) { exchange(offsetof(RpcMsgPadLayout, msg_size), size); }
    void set_msg_block(uint32_t block) { exchange(offsetof(RpcMsgPadLayout, msg_block), block); }
    void set_master_error() { exchange(offsetof(RpcMsgPadLayout, master_error), uint32_t(-1)); }

    uint8_t* data() { return base_ + offsetof(RpcMsgPadLayout, data); }
    const uint8_t* data() const { return base_ + offsetof(RpcMsgPadLayout, data); }
    void* base() { return base_; }

    // Spin mode: the two counters stand in for the semaphores.
    void post_flag_master() { post(offsetof(RpcMsgPadLayout, flag_master), "post_flag_master(), %d\n"); }
    void post_flag_slave() { post(offsetof(RpcMsgPadLayout, flag_slave), "post_flag_slave(), %d\n"); }
    bool try_flag_master() { return take(offsetof(RpcMsgPadLayout, flag_master), "try_flag_master()"); }
    bool try_flag_slave() { return take(offsetof(RpcMsgPadLayout, flag_slave), "try_flag_slave()"); }
    bool timed_flag_master(int ms) { return timed(offsetof(RpcMsgPadLayout, flag_master), ms, "timed_flag_master()"); }
    bool timed_flag_slave(int ms) { return timed(offsetof(RpcMsgPadLayout, flag_slave), ms, "timed_flag_slave()"); }

private:
    uint32_t& u32(size_t off) { return *reinterpret_cast<uint32_t*>(base_ + off); }
    int32_t& i32(size_t off) { return *reinterpret_cast<int32_t*>(base_ + off); }
    uint32_t load(size_t off) const
    {
        return __atomic_load_n(reinterpret_cast<const uint32_t*>(base_ + off), __ATOMIC_ACQUIRE);
    }
    void exchange(size_t off, uint32_t v) { __atomic_exchange_n(&u32(off), v, __ATOMIC_SEQ_CST); }
    void post(size_t off, const char* fmt)
    {
        const int32_t now = __atomic_add_fetch(&i32(off), 1, __ATOMIC_SEQ_CST);
        rpc_log(fmt, int(now));
    }
    bool take_once(size_t off)
    {
        int32_t n = __atomic_load_n(&i32(off), __ATOMIC_ACQUIRE);
        while (n > 0) {
            if (__atomic_compare_exchange_n(&i32(off), &n, n - 1, false, __ATOMIC_SEQ_CST, __ATOMIC_ACQUIRE))
                return true;
        }
        return false;
    }
    bool take(size_t off, const char* name)
    {
        const bool ok = take_once(off);
        rpc_log("%s : %s\n", name, ok ? "ok" : "false");
        return ok;
    }
    bool timed(size_t off, int ms, const char* name)
    {
        if (!take_once(off)) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            while (!take_once(off)) {
                if (std::chrono::steady_clock::now() > end) {
                    rpc_log("%s : false\n", name);
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        rpc_log("%s : ok\n", name);
        return true;
    }

    uint8_t* base_;
};

// Names of the two semaphores, formed from the last path component of the
// shared name.
inline std::string MasterSemaphoreName(const std::string& shared) { return path_leaf(shared) + "_m"; }
inline std::string SlaveSemaphoreName(const std::string& shared) { return path_leaf(shared) + "_s"; }
// The name of the shared-memory object of the pad.
inline std::string PadObjectName(const std::string& shared) { return "/" + path_leaf(shared); }

} // namespace Zorpa::RPC
