// The engine's end of the link: it opens the pad and the two semaphores the
// filter library made, checks the pad, watches the master process and
// carries every request, record and stream of the engine. Every send either
// returns true with the master's answer in the pad, throws, or ends the
// process (exit code 1) when the master has gone.
//
// Platform: the pad is the POSIX shared-memory object "/<name>"; the master
// process is watched through a pidfd (kill(pid, 0) where pidfds are missing).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

#include "plugin/link/LinkRecords.h"
#include "plugin/link/LinkSemaphore.h"
#include "plugin/link/RpcMsgPad.h"

namespace Zorpa::RPC {

// The mapped pad: closing unmaps the view; deleting closes first.
class SharedMapping
{
public:
    SharedMapping() = default;
    ~SharedMapping() { close(); }
    SharedMapping(const SharedMapping&) = delete;
    SharedMapping& operator=(const SharedMapping&) = delete;

    void close();
    void* view() const { return view_; }
    size_t size() const { return size_; }

private:
    friend std::unique_ptr<SharedMapping> open_shared_mapping(const char* name);
    int fd_ = -1;
    void* view_ = nullptr;
    size_t size_ = 0;
};

// Opens the named pad read-write and maps all of it. A missing object throws
// "Error opening file mapping object"; one that cannot be mapped, or that is
// smaller than a pad (so reading its fields would leave the mapping),
// "Error mapping view (open)".
std::unique_ptr<SharedMapping> open_shared_mapping(const char* name);

// The master's process as the engine holds it: a pidfd, or the bare pid.
struct HostProcess
{
    int pidfd = -1;
    pid_t pid = 0;
    bool open() const { return pid > 0; }
};

// host_id: opened from --master-pid= or from the pad's master pid.
HostProcess& host_id();
// Opens the process (no-op for 0); host_id stays closed when it is gone.
void open_host_process(uint32_t pid);
// The zero-timeout test: true while the master runs. A gone master closes
// host_id.
bool master_alive();

class RpcSlaveBroker
{
public:
    static constexpr int kAnswerSeconds = 120;

    static RpcSlaveBroker& instance();

    bool initBroker(const char* linkName);
    void doneBroker();
    bool isOpen() const { return mapping_ != nullptr; }

    bool send_message(int32_t code, const void* payload, uint32_t size, bool ignoreTimeout);
    bool send_message(int32_t code, const void* payload, uint32_t size)
    {
        return send_message(code, payload, size, false);
    }
    template <class Record>
    bool send_record(int32_t code, const Record& record, bool ignoreTimeout = false)
    {
        return send_message(code, &record, record.size, ignoreTimeout);
    }
    int32_t message_code() const { return pad_ ? pad_->get_msg_code() : 0; }
    template <class Record>
    void load(Record& record)
    {
        LoadRecord(pad(), record);
    }
    bool receive_data_block(void* buffer, uint64_t size);
    bool send_data_block(const void* buffer, uint64_t size);

    // Waits for the slave semaphore (or counter); false when it is not open
    // or the time passes.
    bool slave_wait(int ms);
    // Posts the master semaphore once when it is open (nothing in spin mode).
    void wake_master();
    bool hasMasterSemaphore() const { return master_ != nullptr; }

    RpcMsgPad& pad();
    uint32_t max_data_size() const { return pad_ ? pad_->get_max_data_size() : 0; }
    bool byte_order_differs() const { return pad_ && pad_->is_byte_order_swapped(); }
    const std::string& linkName() const { return link_; }

    // For the stream helpers.
    const char* source() const { return "RPC/RpcSlaveBroker"; }
    void block_too_large(uint64_t, uint64_t, uint32_t) {}

    // Whether a watcher thread ends the engine when the master dies while
    // the engine does not talk to it (a window open, a long run). On by
    // default; in-process tests switch it off.
    static void setWatchMaster(bool on);

private:
    RpcSlaveBroker() = default;
    void startWatcher();

    std::string link_;
    std::unique_ptr<SharedMapping> mapping_;
    std::unique_ptr<RpcMsgPad> pad_;
    std::unique_ptr<LinkSemaphore> master_;
    std::unique_ptr<LinkSemaphore> slave_;
    bool watcherStarted_ = false;
};

// Removes the pad and the semaphores of the link by name (only once the
// master that owns them has gone).
void remove_link_objects(const std::string& linkName);

// Logs, tells the user, removes the link objects the dead master can no
// longer remove, and ends the engine with exit code 1.
[[noreturn]] void master_gone(const std::string& linkName);

} // namespace Zorpa::RPC
