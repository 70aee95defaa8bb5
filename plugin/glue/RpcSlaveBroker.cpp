/*
 * Runs the engine's side of a request-and-answer exchange over a shared-memory pad. initBroker
 * maps the pad, opens the semaphores, finds the master process, starts a watcher thread and checks
 * the version; send_message then writes a message, signals the master and waits for the answer in
 * the same pad. In broken-system mode flag counters in the pad replace the semaphores. host_id()
 * is shared by the whole process and is closed once the master is found dead, while the watcher
 * works on its own copies. doneBroker releases the mapping but keeps the link name, so the link
 * objects can still be removed by name.
 */
#include "plugin/glue/RpcSlaveBroker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "plugin/link/LinkStreams.h"

namespace Zorpa::RPC {

namespace {

// Tested before a watcher is started and again by the watcher just before it ends the process, so
// switching it off also disarms a running one.
std::atomic<bool> g_watchMaster{true};

int PidfdOpen(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

// True while the process runs; for a pidfd, true until it has ended.
bool ProcessRuns(int pidfd, pid_t pid, int timeoutMs)
{
    if (pidfd >= 0) {
        // A pidfd becomes readable when its process ends: poll gives 0 if the time ran out first
        // (still running) and 1 once it has ended. A timeout of -1 waits without limit, 0 only
        // looks.
        pollfd p{pidfd, POLLIN, 0};
        int n;
        do
            n = ::poll(&p, 1, timeoutMs);
        while (n < 0 && errno == EINTR);
        return n == 0;
    }
    if (timeoutMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    // Signal 0 is not delivered, it only tests for the process; EPERM means that it exists but may
    // not be signalled by us.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

void remove_link_objects(const std::string& link)
{
    if (link.empty())
        return;
    ::shm_unlink(PadObjectName(link).c_str());
    RemoveLinkSemaphore(MasterSemaphoreName(link));
    RemoveLinkSemaphore(SlaveSemaphoreName(link));
}

void SharedMapping::close()
{
    if (view_) {
        ::munmap(view_, size_);
        // Resetting the members makes a second close(), such as the destructor's, do nothing.
        view_ = nullptr;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    size_ = 0;
}

std::unique_ptr<SharedMapping> open_shared_mapping(const char* name)
{
    auto holder = std::make_unique<SharedMapping>();
    holder->fd_ = ::shm_open(PadObjectName(name).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0);
    if (holder->fd_ < 0) {
        holder->close();
        throw std::runtime_error("Error opening file mapping object");
    }
    struct stat st;
    // Checked before mmap, which would accept a shorter object; touching a page past its end would
    // then raise SIGBUS.
    if (::fstat(holder->fd_, &st) != 0 || st.st_size < off_t(RpcMsgPad::MappingSize)) {
        holder->close();
        throw std::runtime_error("Error mapping view (open)");
    }
    // The whole object, as the master made it; a pad is never larger.
    const size_t size = RpcMsgPad::MappingSize;
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, holder->fd_, 0);
    if (view == MAP_FAILED) {
        holder->close();
        throw std::runtime_error("Error mapping view (open)");
    }
    holder->view_ = view;
    holder->size_ = size;
    return holder;
}

HostProcess& host_id()
{
    static HostProcess process;
    return process;
}

void open_host_process(uint32_t pid)
{
    HostProcess& h = host_id();
    // A pid above INT32_MAX would turn negative as pid_t, and kill() takes 0 and negative numbers
    // as process groups.
    if (pid == 0 || pid > uint32_t(INT32_MAX))
        return;
    const int fd = PidfdOpen(pid_t(pid));
    if (fd >= 0) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        h.pidfd = fd;
        h.pid = pid_t(pid);
        return;
    }
    // No pidfds: the bare pid, while the process exists.
    if (errno != ESRCH && (::kill(pid_t(pid), 0) == 0 || errno == EPERM))
        h.pid = pid_t(pid);
}

bool master_alive()
{
    HostProcess& h = host_id();
    if (!h.open())
        return false;
    if (ProcessRuns(h.pidfd, h.pid, 0))
        return true;
    if (h.pidfd >= 0)
        ::close(h.pidfd);
    // From now on the first test above answers false, without asking again about a number that
    // another process may have taken.
    h = HostProcess{};
    return false;
}

[[noreturn]] void master_gone(const std::string& linkName)
{
    // The link objects first: the streams the master gave us may be gone too.
    remove_link_objects(linkName);
    rpc_log("### Slave: host is not running anymore\n");
    // No box: nobody is left to answer it, and the engine must not stay.
    detail::AppendToLog("Slave: host is not running anymore\n", 35);
    std::fprintf(stderr, "Error: Slave: host is not running anymore\n");
    std::fflush(stderr);
    ::_exit(1);
}

RpcSlaveBroker& RpcSlaveBroker::instance()
{
    // Allocated and not deleted, so std::exit does not destroy it; doneBroker() is what releases
    // the link.
    static RpcSlaveBroker* broker = new RpcSlaveBroker;
    return *broker;
}

void RpcSlaveBroker::setWatchMaster(bool on) { g_watchMaster.store(on); }

RpcMsgPad& RpcSlaveBroker::pad()
{
    ZORPA_LINK_ASSERT(source(), pad_);
    return *pad_;
}

bool RpcSlaveBroker::initBroker(const char* linkName)
{
    rpc_log("RpcSlaveBroker::initBroker(), byte order = %d\n", 1234);
    if (mapping_)
        return true;
    ZORPA_LINK_ASSERT(source(), linkName);
    link_ = linkName;
    mapping_ = open_shared_mapping(linkName);
    pad_ = std::make_unique<RpcMsgPad>(mapping_->view());
    rpc_log("RpcSlaveBroker::initBroker(), file mapped\n");
    if (!pad_->is_broken_system()) {
        master_ = OpenLinkSemaphore(MasterSemaphoreName(link_));
        slave_ = OpenLinkSemaphore(SlaveSemaphoreName(link_));
    }
    rpc_log("RpcSlaveBroker::initBroker(), semaphores ready, master [%p], slave [%p], broken_system = %d\n",
            static_cast<void*>(master_.get()), static_cast<void*>(slave_.get()), int(pad_->is_broken_system()));
    const uint32_t masterPid = pad_->get_master_pid();
    rpc_log("RpcSlaveBroker::InitBroker: master pid = %d\n", int(masterPid));
    // A master opened earlier from the command line wins over the pid in the pad.
    if (!host_id().open()) {
        open_host_process(masterPid);
        rpc_log("RpcSlaveBroker::InitBroker: set host_id to pid = %d\n", int(host_id().pid));
    }
    startWatcher();
    pad_->check_version();
    return true;
}

void RpcSlaveBroker::startWatcher()
{
    if (watcherStarted_ || !g_watchMaster.load() || !host_id().open())
        return;
    watcherStarted_ = true;
    const HostProcess& h = host_id();
    // The thread gets its own descriptor because master_alive() closes the shared one when it
    // finds the master gone.
    const int fd = h.pidfd >= 0 ? ::fcntl(h.pidfd, F_DUPFD_CLOEXEC, 0) : -1;
    const pid_t pid = h.pid;
    const std::string link = link_;
    std::thread([fd, pid, link] {
        while (ProcessRuns(fd, pid, fd >= 0 ? -1 : 100)) {}
        // The main thread notices a dead master within one wait slice when it
        // talks to it; give it that chance, so its own exit code stands.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (g_watchMaster.load())
            master_gone(link);
    }).detach();
}

void RpcSlaveBroker::doneBroker()
{
    rpc_log("RpcSlaveBroker::doneBroker\n");
    master_.reset();
    slave_.reset();
    // The pad works on the mapped view, so it goes before the mapping.
    pad_.reset();
    mapping_.reset();
}

bool RpcSlaveBroker::slave_wait(int ms)
{
    if (!pad_)
        return false;
    if (pad_->is_broken_system())
        return pad_->timed_flag_slave(ms);
    return slave_ && WaitSlice(*slave_, ms);
}

void RpcSlaveBroker::wake_master()
{
    if (master_)
        master_->post();
}

bool RpcSlaveBroker::send_message(int32_t code, const void* payload, uint32_t size, bool ignoreTimeout)
{
    RpcMsgPad& p = pad();
    // The master's last message is still in the pad here; after a stop the engine must not write
    // over it.
    if (p.get_msg_code() == M2S_Stop)
        throw std::runtime_error("send_message: M2S_Stop encountered");
    ZORPA_LINK_ASSERT(source(), S2M_First < code && code < S2M_Last);
    p.set_msg_code(code);
    if (size > 0) {
        rpc_log("RpcSlaveBroker::send_message( %d [%p size:%d] )\n", int(code), payload, int(size));
        ZORPA_LINK_ASSERT(source(), payload);
        ZORPA_LINK_ASSERT(source(), size <= RpcMsgPad::MaxDataSize);
        ZORPA_LINK_ASSERT(source(), size <= p.get_max_data_size());
        std::memcpy(p.data(), payload, size);
    } else {
        rpc_log("RpcSlaveBroker::send_message( %d )\n", int(code));
    }
    // Code, payload and size must be in place before the signal below, as the master may read them
    // at once.
    p.set_msg_size(size);
    if (p.is_broken_system())
        p.post_flag_master();
    else if (master_)
        master_->post();
    const std::time_t sent = std::time(nullptr);

    for (;;) {
        if (!master_alive())
            master_gone(link_);
        // Short slices let the loop check between waits whether the master is alive, has reported
        // an error or is late. With whole seconds and a strict comparison, the timeout comes at a
        // difference of 121, not 120.
        const bool signalled = p.is_broken_system() ? p.timed_flag_slave(10) : slave_ && WaitSlice(*slave_, 10);
        if (signalled)
            break;
        if (p.has_master_error())
            throw std::runtime_error("Fatal error in host process\nCan't continue");
        if (std::time(nullptr) - sent > kAnswerSeconds) {
            if (!ignoreTimeout)
                throw std::runtime_error("RpcSlaveBroker: Timeout");
            rpc_log("... ignoring timeout ...\n");
        }
    }
    int32_t answer = p.get_msg_code();
    // A slave code means that the engine's own message still stands in the pad. One yield gives
    // the master a chance to write; if the second reading is no master code either, the function
    // throws.
    if (IsSlaveCode(answer)) {
        rpc_log("___ slave sync: yield ___\n");
        std::this_thread::yield();
        answer = p.get_msg_code();
    }
    rpc_log("master msg %d [%d]\n", int(answer), int(p.get_msg_size()));
    if (IsMasterCode(answer))
        return true;
    rpc_log("M2S_First:%d M2S_Last:%d\n", int(M2S_First), int(M2S_Last));
    rpc_log_always("master msg %d [%d]\n", int(answer), int(p.get_msg_size()));
    throw std::runtime_error("RpcSlaveBroker: Synchronization error");
}

bool RpcSlaveBroker::receive_data_block(void* buffer, uint64_t size)
{
    return ReceiveDataBlock<SlaveStreamCodes>(*this, buffer, size);
}

bool RpcSlaveBroker::send_data_block(const void* buffer, uint64_t size)
{
    return SendDataBlock<SlaveStreamCodes>(*this, buffer, size);
}

} // namespace Zorpa::RPC
