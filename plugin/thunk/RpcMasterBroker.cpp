/*
 * Runs the master side of a request-and-answer link over one shared pad. initBroker builds the pad
 * and its signals, launchChild starts the engine, and connectToChild trades the first messages.
 * After that, send_message writes the pad, wakes the engine and waits until it answers or dies,
 * and the caller reads the answer from the same pad. disconnectFromChild needs the pad, so it has
 * to run before doneBroker. spawned_, watched_ and pidfd_ together say which process counts as the
 * engine, and shared_ ties the pad, the semaphores and the engine's command line to one name.
 */
#include "plugin/thunk/RpcMasterBroker.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

#include "plugin/link/LinkStreams.h"

extern char** environ;

namespace Zorpa::RPC {

namespace {

constexpr const char* kProductName = "Velmoria";

#ifndef ZORPA_ENGINE_DIR
#define ZORPA_ENGINE_DIR "/usr/local/lib/velmoria"
#endif

// Cuts at the last slash, so "/opt/x/lib.so" gives "/opt/x". A bare file name gives ".", which
// keeps the later folder + "/" + name a relative path instead of one at the root.
std::string FolderOf(const std::string& path)
{
    const auto p = path.rfind('/');
    return p == std::string::npos ? std::string(".") : path.substr(0, p);
}

std::string LibraryFolder()
{
    Dl_info info{};
    // dladdr maps an address back to the loaded file that holds it, so a function of this library
    // reveals where the library itself lies. realpath then follows symbolic links, so the engine
    // is looked for beside the real file and not beside a link to it.
    if (dladdr(reinterpret_cast<void*>(&FindEngineProgram), &info) && info.dli_fname) {
        char real[PATH_MAX];
        return FolderOf(::realpath(info.dli_fname, real) ? real : info.dli_fname);
    }
    // An empty result means the folder is unknown, and FindEngineProgram skips it.
    return {};
}

// The parent of `pid` from /proc, or -1.
pid_t ParentOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // The program name stands in parentheses and may itself hold spaces or parentheses, so parsing
    // starts after the last ')'. For "812 (a) b) S 77 ..." the scan sees " S 77" and yields parent
    // 77.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    char state = 0;
    int ppid = -1;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2)
        return -1;
    return ppid;
}

// Calls the kernel directly, so no C library wrapper is needed. Where the call number is undefined
// it fails with -1 like the real call, and childAlive then falls back to kill with signal 0.
int PidfdOpen(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

} // namespace

// stat follows symbolic links, so type, owner and mode are those of the target. Mode 0755 passes
// the last test, while 0775 fails it because the group may write.
bool IsTrustedExecutable(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0)
        return false;
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string FindEngineProgram()
{
    // Spaces are dropped from the product name to form the file name; "Velmoria" has none and
    // stays as it is.
    std::string stem = kProductName;
    std::string name;
    for (char c : stem)
        if (c != ' ')
            name += c;
    rpc_log("product name : %s filename : %s\n", kProductName, name.c_str());
    if (const char* env = std::getenv("ZORPA_PLUGIN_ENGINE")) {
        if (IsTrustedExecutable(env)) {
            rpc_log("engine from env: %s\n", env);
            return env;
        }
        // A rejected override does not end the search; it is logged and the normal folders are
        // tried.
        rpc_log_always("ZORPA_PLUGIN_ENGINE ignored: %s is not a trusted executable\n", env);
    }
    // Order matters: the library's own folder wins over the configured one, and within a folder
    // the "_64.plugin" name wins over ".plugin".
    const std::string folders[] = {LibraryFolder(), ZORPA_ENGINE_DIR};
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        for (const char* suffix : {"_64.plugin", ".plugin"}) {
            const std::string path = folder + "/" + name + suffix;
            if (IsTrustedExecutable(path))
                return path;
        }
    }
    const std::string fallback = LibraryFolder().empty() ? std::string(ZORPA_ENGINE_DIR) : LibraryFolder();
    return fallback + "/" + name + "_64.plugin";
}

RpcMasterBroker& RpcMasterBroker::instance()
{
    // Never destroyed: the library's unload hook still needs it after the
    // static objects of the process are gone.
    static RpcMasterBroker* broker = new RpcMasterBroker;
    return *broker;
}

// Throws when initBroker has not built the pad or doneBroker has removed it, so callers may use
// the reference without a test.
RpcMsgPad& RpcMasterBroker::pad()
{
    if (!pad_) {
        rpc_log("mfile_ == 0\n");
        throw std::runtime_error("RpcMasterBroker: no pad");
    }
    return *pad_;
}

// The name is made on the first call and then kept, because the pad, both semaphores and the
// --master-link argument must agree on it. doneBroker leaves it in place, so a later connection in
// this process uses the same name. The text is 44 characters long: 10 for the prefix, 8, 8 and 16
// hex digits, and two separators.
std::string RpcMasterBroker::sharedName()
{
    if (shared_.empty()) {
        uint64_t random = 0;
        if (::getrandom(&random, sizeof random, 0) != ssize_t(sizeof random))
            throw std::runtime_error("RpcMasterBroker: no random bits for the link name");
        char text[64];
        std::snprintf(text, sizeof text, "ZORPA_RPC_%08X_%08X_%016llX", unsigned(uint32_t(std::time(nullptr))),
                      unsigned(::getpid()), static_cast<unsigned long long>(random));
        shared_ = text;
        rpc_log("sharedName() == %s\n", shared_.c_str());
    }
    return shared_;
}

bool RpcMasterBroker::initBroker()
{
    rpc_log("RpcMasterBrocker::initBroker(), byte order = %d\n", int(RpcByteOrderMark));
    // A second call while the pad exists changes nothing, so the live link is not torn from under
    // the engine.
    if (pad_)
        return true;
    const std::string name = sharedName();
    const std::string object = PadObjectName(name);
    // O_EXCL makes the call fail instead of opening an object that already exists, so the pad
    // starts as a fresh object of size zero.
    int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Our own name from an earlier connection that ended without its
        // clean-up: nobody else knows the random part.
        ::shm_unlink(object.c_str());
        fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0)
        throw std::runtime_error("Error creating file mapping object");
    // A new object has no bytes. It must be given its size before the mapping is touched, or the
    // first access would raise SIGBUS.
    if (::ftruncate(fd, off_t(RpcMsgPad::MappingSize)) != 0) {
        ::close(fd);
        ::shm_unlink(object.c_str());
        throw std::runtime_error("Error creating file mapping object");
    }
    // Populated at once: the blocks of the first streams then copy into
    // memory that is already there instead of faulting it in page by page.
    void* view = ::mmap(nullptr, RpcMsgPad::MappingSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    ::close(fd);
    // The descriptor is already closed here; a mapping stays valid without it. On failure the name
    // must still be removed, since nothing else would refer to the object.
    if (view == MAP_FAILED) {
        ::shm_unlink(object.c_str());
        throw std::runtime_error("Error mapping view (create)");
    }
    view_ = view;
    pad_ = std::make_unique<RpcMsgPad>(view);
    pad_->init(uint32_t(::getpid()));
    // The pad chooses the way of signalling. In this mode both sides use flags inside the pad, so
    // master_ and slave_ stay null and later code tests for that.
    if (pad_->is_broken_system()) {
        rpc_log("::: Using atomic + spin-lock :::\n");
    } else {
        const std::string m = MasterSemaphoreName(name), s = SlaveSemaphoreName(name);
        rpc_log("master_name = %s\n", m.c_str());
        rpc_log("slave_name  = %s\n", s.c_str());
        // Semaphores left under the same names by an earlier connection are removed first, so that
        // no old count is taken for a fresh signal.
        RemoveLinkSemaphore(m);
        RemoveLinkSemaphore(s);
        try {
            master_ = CreateLinkSemaphore(m);
            slave_ = CreateLinkSemaphore(s);
        } catch (const std::exception& e) {
            // Both are dropped and both names removed, so a failure on the second one does not
            // leave the first behind.
            master_.reset();
            slave_.reset();
            RemoveLinkSemaphore(m);
            RemoveLinkSemaphore(s);
            throw std::runtime_error(std::string("Error creating semaphore: ") + e.what());
        }
    }
    rpc_log("RpcMasterBrocker::initBroker() - done\n");
    return true;
}

std::string RpcMasterBroker::childName()
{
    rpc_log("childName() - enter\n");
    const std::string path = FindEngineProgram();
    rpc_log("Child filename : %s\n", path.c_str());
    return path;
}

// Clears what is known about the engine. The reaping does not block, so a caller that has already
// reaped the child sets spawned_ to -1 beforehand to skip it.
void RpcMasterBroker::forgetChild()
{
    if (pidfd_ >= 0)
        ::close(pidfd_);
    pidfd_ = -1;
    if (spawned_ > 0) {
        int status = 0;
        ::waitpid(spawned_, &status, WNOHANG);
    }
    spawned_ = -1;
    watched_ = -1;
}

bool RpcMasterBroker::childAlive()
{
    if (watched_ <= 0)
        return false;
    // Our own child is asked through waitpid, which also reaps it: 0 means still running, its pid
    // means it has just ended, and -1 means there is nothing left to wait for.
    if (watched_ == spawned_) {
        int status = 0;
        const pid_t r = ::waitpid(spawned_, &status, WNOHANG);
        if (r == 0)
            return true;
        // Ended (and now reaped), or reaped by someone else already.
        spawned_ = -1;
        forgetChild();
        return false;
    }
    bool alive;
    if (pidfd_ >= 0) {
        pollfd p{pidfd_, POLLIN, 0};
        // A pidfd becomes readable when its process ends, so a poll with no timeout that reports 0
        // events means the process is still running.
        alive = ::poll(&p, 1, 0) == 0;
    } else {
        // Signal 0 delivers nothing and just tests whether the pid can be signalled.
        alive = ::kill(watched_, 0) == 0;
    }
    if (!alive)
        forgetChild();
    return alive;
}

bool RpcMasterBroker::launchChild()
{
    // With a known engine this starts nothing. If that engine has died, childAlive returns false
    // and forgets it, so the next call gets past this test and starts a new one.
    if (watched_ > 0)
        return childAlive();
    const std::string path = childName();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        throw std::runtime_error("Main module " + path + " not found!");
    char pidText[16];
    // The pid travels as eight hex digits: 4660 becomes "00001234".
    std::snprintf(pidText, sizeof pidText, "%08X", unsigned(::getpid()));
    std::string link = "--master-link=" + sharedName();
    std::string master = std::string("--master-pid=") + pidText;
    std::string program = path;
    // argv needs writable character pointers, hence the local strings, which must live until
    // posix_spawn returns.
    char* argv[] = {program.data(), link.data(), master.data(), nullptr};
    rpc_log("*** Starting process: %s\n", path.c_str());
    rpc_log("    with parameters: %s %s\n", link.c_str(), master.c_str());

    // The engine starts with default signal handling and no blocked signals,
    // whatever the host's thread had.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // The mask and the default set take effect only through these two flags.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int err = ::posix_spawn(&pid, path.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (err != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "CreateProcess error: %lu", static_cast<unsigned long>(err));
        throw std::runtime_error(text);
    }
    spawned_ = watched_ = pid;
    std::this_thread::yield();
    rpc_log(">>> Child process: %p [pid:%d]\n", reinterpret_cast<void*>(intptr_t(pid)), int(pid));
    // Catches an engine that has already exited.
    return childAlive();
}

// Throws without a pad; otherwise returns false when the time runs out or there is no master
// semaphore.
bool RpcMasterBroker::waitOwnSignal(int ms)
{
    if (pad().is_broken_system())
        return pad().timed_flag_master(ms);
    return master_ && WaitSlice(*master_, ms);
}

bool RpcMasterBroker::connectToChild()
{
    rpc_log("RpcMasterBroker::connectToChild() ...\n");
    InitMsg init;
    init.entry_point = 0;
    // The answer lies in the pad after send_record returns, so its code is read from there. Any
    // code other than S2M_Inited leads to the extra wait.
    bool ok = send_record(M2S_Init, init) && message_code() == S2M_Inited;
    if (!ok && childAlive()) {
        rpc_log("RpcMasterBroker: connectToChild(), extra timeout...\n");
        // Up to 3000 slices of 10 ms, about 30 seconds, and less if the engine dies. The first
        // signal ends the wait whatever code it brings.
        for (int slice = 0; slice < 3000 && childAlive(); ++slice) {
            if (waitOwnSignal(10)) {
                ok = message_code() == S2M_Inited;
                break;
            }
        }
    }
    if (!ok) {
        rpc_log("RpcMasterBroker::connectToChild() ... failed\n");
        rpc_log("*** Received message code: %d wanted: %d \n", int(message_code()), int(S2M_Inited));
        return false;
    }
    InitedMsg inited;
    load(inited);
    rpc_log("RpcMasterBroker: received S2M_Inited [pid=%d, handle=%p]\n", int(inited.slave_pid),
            reinterpret_cast<void*>(uintptr_t(inited.handle)));
    // A pid of 0 names no process, and the spawned one stays watched.
    if (inited.slave_pid != 0)
        setChildPID(inited.slave_pid);
    rpc_log("RpcMasterBroker::connectToChild() ... OK\n");
    return true;
}

void RpcMasterBroker::setChildPID(uint32_t pid)
{
    if (pid_t(pid) == watched_) {
        rpc_log("setChildPID: same process\n");
        return;
    }
    rpc_log("setChildPID( %d ), was %d\n", int(pid), int(watched_));
    // Only a process the engine started itself may stand in for it: we would
    // otherwise watch, and later end, any process an engine names.
    const pid_t spawned = spawned_;
    // For example, if we spawned 500 and it started 501, then 501 is accepted because its parent
    // is 500; from then on 501 is watched while 500 is still ours to reap.
    if (spawned > 0 && ParentOf(pid_t(pid)) == spawned) {
        pidfd_ = PidfdOpen(pid_t(pid));
        watched_ = pid_t(pid);
        return;
    }
    rpc_log("setChildPID: processFromNumber() failed\n");
    if (spawned > 0) {
        ::kill(spawned, SIGKILL);
        int status = 0;
        ::waitpid(spawned, &status, 0);
    }
    // The child has just been reaped, so the pid is cleared first and forgetChild does not wait on
    // it again.
    spawned_ = -1;
    forgetChild();
}

// Returning true means that the engine answered with some slave code, not that it agreed; the
// caller checks message_code for that. False means the engine is gone, and an answer that makes no
// sense from a living engine throws.
bool RpcMasterBroker::send_message(int32_t code, const void* buffer, uint32_t size)
{
    ZORPA_LINK_ASSERT(source(), M2S_First < code && code < M2S_Last);
    RpcMsgPad& p = pad();
    p.set_msg_code(code);
    if (size > 0) {
        rpc_log("RpcMasterBroker::send_message( %d [%p size:%d] )\n", int(code), buffer, int(size));
        ZORPA_LINK_ASSERT(source(), buffer);
        ZORPA_LINK_ASSERT(source(), size <= RpcMsgPad::MaxDataSize);
        ZORPA_LINK_ASSERT(source(), size <= p.get_max_data_size());
        // Code, data and size must all be in the pad before the signal below, since the engine may
        // read them as soon as it wakes.
        std::memcpy(p.data(), buffer, size);
    } else {
        rpc_log("RpcMasterBroker::send_message( %d )\n", int(code));
    }
    p.set_msg_size(size);
    if (p.is_broken_system())
        p.post_flag_slave();
    else if (slave_)
        slave_->post();

    for (;;) {
        // There is no overall time limit, so a slow engine may take as long as it likes. The test
        // comes before each slice, so a dead engine ends the loop.
        if (!childAlive()) {
            rpc_log("RpcMasterBroker: child is not running anymore\n");
            return false;
        }
        if (waitOwnSignal(10))
            break;
    }
    int32_t answer = p.get_msg_code();
    // A master code here is still our own message, so the answer's code is not visible yet; the
    // thread yields once and reads again.
    if (IsMasterCode(answer)) {
        rpc_log("___ master sync: yield ___\n");
        std::this_thread::yield();
        answer = p.get_msg_code();
    }
    rpc_log("slave msg %d [%d]\n", int(answer), int(p.get_msg_size()));
    if (IsSlaveCode(answer))
        return true;
    if (!childAlive()) {
        rpc_log("RpcMasterBroker: child is not running anymore (disconnected from master)\n");
        return false;
    }
    rpc_log_always("slave msg %d [%d]\n", int(answer), int(p.get_msg_size()));
    throw std::runtime_error("RpcMasterBroker: Synchronization error");
}

void RpcMasterBroker::block_too_large(uint64_t remaining, uint64_t size, uint32_t block)
{
    rpc_error_box("receive_data_block: expected %d bytes of %d, block_size %d\n", int(remaining), int(size),
                  int(block));
}

// The stream functions pass this broker to shared templates, with MasterStreamCodes selecting the
// master's set of codes.
bool RpcMasterBroker::send_data_block(const void* buffer, uint64_t size)
{
    return SendDataBlock<MasterStreamCodes>(*this, buffer, size);
}

bool RpcMasterBroker::receive_data_block(void* buffer, uint64_t size)
{
    return ReceiveDataBlock<MasterStreamCodes>(*this, buffer, size);
}

bool RpcMasterBroker::send_rows(const uint8_t* src, uint64_t rowsize, uint64_t rows, uint64_t rowbytes)
{
    return SendRows<MasterStreamCodes>(*this, src, rowsize, rows, rowbytes);
}

bool RpcMasterBroker::receive_rows(uint8_t* dst, uint64_t rowsize, uint64_t rows, uint64_t rowbytes)
{
    return ReceiveRows<MasterStreamCodes>(*this, dst, rowsize, rows, rowbytes);
}

void RpcMasterBroker::notify_master_error()
{
    rpc_log("RpcMasterBroker::notify_master_error()\n");
    if (pad_)
        pad_->set_master_error();
}

// Sends the stop code without send_message, because no answer is awaited; it therefore returns at
// once even when the engine is dead. The code is written before the signal so that the engine
// finds it on waking.
void RpcMasterBroker::disconnectFromChild()
{
    rpc_log("RpcMasterBroker::disconnectFromChild()...started\n");
    if (!pad_) {
        rpc_log("mfile_ == 0\n");
    } else {
        pad_->set_msg_code(M2S_Stop);
        if (pad_->is_broken_system())
            pad_->post_flag_slave();
    }
    if (slave_)
        slave_->post();
    rpc_log("RpcMasterBroker::disconnectFromChild()...finished\n");
}

bool RpcMasterBroker::doneChild()
{
    if (childAlive()) {
        rpc_log("### doneChild: kill child process\n");
        rpc_log("*** Terminating process %p [pid:%d]\n", reinterpret_cast<void*>(intptr_t(watched_)), int(watched_));
        // The pidfd refers to the process itself, so the signal cannot hit another process that
        // was later given the same number.
        if (watched_ != spawned_ && pidfd_ >= 0) {
#ifdef SYS_pidfd_send_signal
            ::syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0);
#endif
        }
        if (spawned_ > 0)
            ::kill(spawned_, SIGKILL);
    }
    // spawned_ is still positive here only if childAlive returned true, so SIGKILL has been sent
    // and the blocking wait can reap the child.
    if (spawned_ > 0) {
        int status = 0;
        ::waitpid(spawned_, &status, 0);
        spawned_ = -1;
    }
    forgetChild();
    return false;
}

void RpcMasterBroker::doneBroker()
{
    rpc_log("doneBroker()\n");
    master_.reset();
    slave_.reset();
    if (!shared_.empty()) {
        RemoveLinkSemaphore(MasterSemaphoreName(shared_));
        RemoveLinkSemaphore(SlaveSemaphoreName(shared_));
    }
    // The pad object works on the mapping, so it goes before munmap. Clearing view_ then makes
    // hasPad false and keeps a second call from unmapping again.
    pad_.reset();
    if (view_) {
        ::munmap(view_, RpcMsgPad::MappingSize);
        view_ = nullptr;
        ::shm_unlink(PadObjectName(shared_).c_str());
    }
}

} // namespace Zorpa::RPC
