// The engine's end of the link as the scripted test engine plays it: opens
// the pad and the semaphores by name, answers, and gives the master 120 s
// per answer. Built only from the shared link headers, as the real engine
// is.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "plugin/link/LinkRecords.h"
#include "plugin/link/LinkSemaphore.h"
#include "plugin/link/LinkStreams.h"
#include "plugin/link/RpcMsgPad.h"

namespace ZorpaTest {

class SlaveLink
{
public:
    ~SlaveLink()
    {
        if (view_)
            ::munmap(view_, Zorpa::RPC::RpcMsgPad::MappingSize);
    }

    // Opens the link; false when any part of it is missing.
    bool open(const std::string& shared)
    {
        using namespace Zorpa::RPC;
        const int fd = ::shm_open(PadObjectName(shared).c_str(), O_RDWR | O_CLOEXEC, 0);
        if (fd < 0)
            return false;
        view_ = ::mmap(nullptr, RpcMsgPad::MappingSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
        ::close(fd);
        if (view_ == MAP_FAILED) {
            view_ = nullptr;
            return false;
        }
        pad_ = std::make_unique<RpcMsgPad>(view_);
        pad_->check_version();
        if (!pad_->is_broken_system()) {
            master_ = OpenLinkSemaphore(MasterSemaphoreName(shared));
            slave_ = OpenLinkSemaphore(SlaveSemaphoreName(shared));
        }
        return true;
    }

    Zorpa::RPC::RpcMsgPad& pad() { return *pad_; }
    const char* source() const { return "RPC/RpcSlaveBroker"; }
    void block_too_large(uint64_t, uint64_t, uint32_t) {}

    bool masterAlive() const { return ::kill(pid_t(pad_->get_master_pid()), 0) == 0; }

    // Waits for the master's signal in 10 ms slices, at most `ms` in all.
    bool wait(int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (pad_->has_master_error() || !masterAlive())
                return false;
            if (pad_->is_broken_system() ? pad_->timed_flag_slave(10) : Zorpa::RPC::WaitSlice(*slave_, 10))
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
        }
    }

    // Writes one message and waits for the master's answer. `code` is sent
    // as given: the test engine may send codes no engine should.
    bool send_message(int32_t code, const void* buffer, uint32_t size)
    {
        using namespace Zorpa::RPC;
        if (pad_->get_msg_code() == M2S_Stop)
            return false;
        if (beforeSend)
            beforeSend();
        pad_->set_msg_code(code);
        if (size > 0)
            std::memcpy(pad_->data(), buffer, std::min<uint32_t>(size, RpcMsgPad::MaxDataSize));
        pad_->set_msg_size(size);
        if (pad_->is_broken_system())
            pad_->post_flag_master();
        else
            master_->post();
        return wait(120000) && IsMasterCode(pad_->get_msg_code()) && pad_->get_msg_code() != M2S_Stop;
    }

    template <class Record>
    bool send_record(int32_t code, const Record& r)
    {
        return send_message(code, &r, r.size);
    }

    void (*beforeSend)() = nullptr;

private:
    void* view_ = nullptr;
    std::unique_ptr<Zorpa::RPC::RpcMsgPad> pad_;
    std::unique_ptr<Zorpa::RPC::LinkSemaphore> master_;
    std::unique_ptr<Zorpa::RPC::LinkSemaphore> slave_;
};

} // namespace ZorpaTest
