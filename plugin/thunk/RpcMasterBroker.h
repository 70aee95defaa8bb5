// The filter library's end of the link: it creates the pad and the two
// semaphores, starts the engine as a child process, performs the handshake,
// carries messages, records and streams, and removes everything again.
//
// Platform: the pad is a POSIX shared-memory object (mode 0600) whose name
// carries 64 random bits; the child is started with posix_spawn and watched
// with waitpid(WNOHANG), or a pidfd for a process the engine names itself.
// The master waits for the engine in 10 ms slices for as long as the engine
// process lives: a dead engine ends every wait within one slice.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

#include "plugin/link/LinkRecords.h"
#include "plugin/link/LinkSemaphore.h"
#include "plugin/link/RpcMsgPad.h"

namespace Zorpa::RPC {

class RpcMasterBroker
{
public:
    static RpcMasterBroker& instance();

    bool initBroker();
    std::string sharedName();
    std::string childName();
    bool launchChild();
    bool connectToChild();
    void setChildPID(uint32_t pid);

    bool send_message(int32_t code, const void* buffer, uint32_t size);
    template <class Record>
    bool send_record(int32_t code, const Record& record)
    {
        return send_message(code, &record, record.size);
    }
    int32_t message_code() { return hasPad() ? pad().get_msg_code() : 0; }
    template <class Record>
    void load(Record& record)
    {
        LoadRecord(pad(), record);
    }
    bool send_data_block(const void* buffer, uint64_t size);
    bool receive_data_block(void* buffer, uint64_t size);
    bool send_rows(const uint8_t* src, uint64_t rowsize, uint64_t rows, uint64_t rowbytes);
    bool receive_rows(uint8_t* dst, uint64_t rowsize, uint64_t rows, uint64_t rowbytes);

    void notify_master_error();
    void disconnectFromChild();
    bool doneChild();
    void doneBroker();

    uint32_t childPid() const { return uint32_t(watched_); }
    bool childAlive();

    bool hasPad() const { return view_ != nullptr; }
    RpcMsgPad& pad();

    // For the stream helpers.
    const char* source() const { return "RPC/RpcMasterBroker"; }
    void block_too_large(uint64_t remaining, uint64_t size, uint32_t block);

    // Waits up to `ms` for the master semaphore (or counter); true when posted.
    bool waitOwnSignal(int ms);

private:
    RpcMasterBroker() = default;
    void forgetChild();

    std::string shared_;
    void* view_ = nullptr;
    std::unique_ptr<RpcMsgPad> pad_;
    std::unique_ptr<LinkSemaphore> master_;
    std::unique_ptr<LinkSemaphore> slave_;
    pid_t spawned_ = -1; // the process we started (reaped by waitpid)
    pid_t watched_ = -1; // the process we watch: the spawned one, or the one the engine named
    int pidfd_ = -1;     // for a watched process that is not our own child
};

// The engine program's path: ZORPA_PLUGIN_ENGINE when it names a regular
// executable file owned by the user or root that no one else may write, else
// the library's own folder, else the build-configured folder.
std::string FindEngineProgram();
bool IsTrustedExecutable(const std::string& path);

} // namespace Zorpa::RPC
