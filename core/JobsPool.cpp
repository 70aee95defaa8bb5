#include "core/JobsPool.h"

#include "core/SpinLock.h"

#include "core/CrashReporter.h"
#include "core/LogCategories.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

#include <fmt/format.h>

namespace Zorpa {

thread_local int worker_index = -1;

int MaxThreads()
{
    // Fixed at first use; a system that reports no thread count gets one.
    static const int value = [] {
        unsigned n = std::thread::hardware_concurrency();
        if (n == 0)
            n = 1;
        return static_cast<int>(std::min(n, 16u));
    }();
    return value;
}

RangeSplit SplitRange(uint32_t first, uint32_t last, uint32_t grain, int limit)
{
    const int maxThreads = MaxThreads();
    if (limit <= 0 || limit > maxThreads)
        limit = maxThreads;
    if (grain == 0)
        grain = 1;
    const uint32_t n = last - first;
    RangeSplit r;
    if (n <= grain) {
        r.size = n;
        r.count = 1;
        return r;
    }
    const uint32_t units = grain > 1 ? n / grain : n;
    const uint32_t parts = std::max<uint32_t>(1, std::min<uint32_t>(static_cast<uint32_t>(limit), units));
    // 64-bit so that n close to 2^32 cannot wrap.
    const uint64_t size = std::max<uint64_t>(1, (uint64_t(n) - 1 + parts) / parts);
    r.size = static_cast<uint32_t>(size);
    r.count = static_cast<uint32_t>((uint64_t(n) - 1 + size) / size);
    return r;
}

namespace {
// Guards creation and exit-time destruction of the pool.
SpinLock g_poolLock;
JobsPool* g_pool = nullptr;
bool g_atexitRegistered = false;

// Reads ZORPA_OVERRIDE_THREADS as strtol reads it; returns 0 when absent,
// malformed or out of the 32-bit range.
long ThreadOverride()
{
    const char* text = std::getenv("ZORPA_OVERRIDE_THREADS");
    if (!text)
        return 0;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || v > std::numeric_limits<int32_t>::max() ||
        v < std::numeric_limits<int32_t>::min())
        return 0;
    return v;
}
} // namespace

namespace {
std::atomic<bool> g_serial{false};
thread_local int t_serialDepth = 0;
} // namespace

JobsPool::SerialScope::SerialScope() { ++t_serialDepth; }

JobsPool::SerialScope::~SerialScope() { --t_serialDepth; }

void JobsPool::SetSerial(bool serial) { g_serial.store(serial, std::memory_order_relaxed); }

bool JobsPool::IsSerial() { return g_serial.load(std::memory_order_relaxed); }

void JobsPool::ParallelFor(uint32_t first, uint32_t last, RangeJob job, uint32_t grain, int limit)
{
    if (last < first)
        return;
    const RangeSplit split = SplitRange(first, last, grain, limit);
    if (split.count <= 1 || t_serialDepth > 0 || g_serial.load(std::memory_order_relaxed)) {
        job(first, last);
        return;
    }
    JobsPool& pool = instance();
    const uint32_t lastStart = first + (split.count - 1) * split.size;
    const int idx =
        pool.add_job([&job](uint64_t a, uint64_t b) { job(static_cast<uint32_t>(a), static_cast<uint32_t>(b)); }, first,
                     lastStart, split.size);
    try {
        job(lastStart, last);
    } catch (...) {
        pool.store_error(idx);
    }
    pool.wait_job(idx);
}

JobsPool& JobsPool::instance()
{
    SpinGuard guard(g_poolLock);
    if (!g_atexitRegistered) {
        g_atexitRegistered = true;
        // Workers log through this category as they start; made before the
        // exit hook is registered, it is destroyed after the pool's workers
        // are joined, not while a late-starting one still reaches it.
        (void)lcKernel();
        std::atexit(&JobsPool::DestroyAtExit);
    }
    if (!g_pool) {
        std::unique_ptr<JobsPool> pool(new JobsPool());
        pool->Init(0);
        g_pool = pool.release();
    }
    return *g_pool;
}

int JobsPool::ThreadCount()
{
    SpinGuard guard(g_poolLock);
    return g_pool ? g_pool->thread_count : 0;
}

void JobsPool::DestroyAtExit()
{
    JobsPool* pool = nullptr;
    {
        SpinGuard guard(g_poolLock);
        pool = g_pool;
        g_pool = nullptr;
    }
    if (pool) {
        pool->shutdown();
        delete pool;
    }
}

JobsPool::~JobsPool() = default;

void JobsPool::Init(int requestedThreads)
{
    head = 0;
    count = 0;
    stop = false;
    next_job = 0;

    const int maxThreads = MaxThreads();
    int n = (requestedThreads >= 1 && requestedThreads <= maxThreads) ? requestedThreads : maxThreads;
    const long over = ThreadOverride();
    if (over > 0)
        n = static_cast<int>(std::min<long>(over, maxThreads));

    thread_count = n;
}

void JobsPool::StartThreads(int wanted)
{
    wanted = std::max(1, std::min(wanted, thread_count));
    if (started.load(std::memory_order_acquire) >= wanted)
        return;
    std::lock_guard<std::mutex> guard(start_mutex);
    // The task ring and the job records (about 1 MB, every page written by
    // their constructors) are made with the first worker: a process that
    // looks the pool up but never hands it work does not pay for them.
    if (!tasks) {
        tasks.reset(new Task[kRingSize]);
        jobs.reset(new Job[kJobRecords]);
    }
    threads.reserve(static_cast<size_t>(thread_count));
    try {
        for (int k = static_cast<int>(threads.size()); k < wanted; ++k) {
            threads.emplace_back(&JobsPool::worker_main, this, k);
            // Name shows in debuggers and `top -H`; the kernel keeps 15 characters.
            const std::string name = fmt::format("JobsPool #{:02d}", k).substr(0, 15);
            pthread_setname_np(threads.back().native_handle(), name.c_str());
        }
    } catch (...) {
        // Workers already running go on; the callers' waits run what they
        // cannot take. Only a pool without any worker reports the failure,
        // and the next job tries again.
        if (threads.empty())
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "resource unavailable try again");
    }
    started.store(static_cast<int>(threads.size()), std::memory_order_release);
}

void JobsPool::shutdown()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    task_ready.notify_all();
    job_done.notify_all();
    not_full.notify_all();
    std::lock_guard<std::mutex> guard(start_mutex);
    for (std::thread& t : threads)
        if (t.joinable())
            t.join();
    threads.clear();
    started.store(0, std::memory_order_release);
    tasks.reset();
    jobs.reset();
    count = 0;
}

void JobsPool::worker_main(int k)
{
    CrashReporterScope crashScope;
    // Workers run below normal priority: the interface stays responsive.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
    worker_index = k;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop)
                break;
        }
        run_one_task(false);
    }
    worker_index = -1;
}

int JobsPool::add_job(const std::function<void(uint64_t, uint64_t)>& job, uint64_t first, uint64_t end, uint64_t chunk)
{
    if (chunk == 0)
        chunk = 1;
    const uint64_t chunks = (chunk - 1 + (end - first)) / chunk;
    // As many workers as there are pieces not yet done, this job's and the
    // ones handed over before, up to the pool's size: a single band handed
    // over wakes one thread, not all of them, and bands handed over side by
    // side (a decoder's ring) get one each.
    const uint64_t undone = uint64_t(unfinished.fetch_add(int64_t(chunks), std::memory_order_relaxed)) + chunks;
    StartThreads(static_cast<int>(std::min<uint64_t>(undone, uint64_t(kRingSize))));
    int idx = -1;
    for (;;) {
        uint32_t i = next_job.load();
        if (!next_job.compare_exchange_weak(i, (i + 1) % kJobRecords))
            continue;
        std::lock_guard<std::mutex> lock(mutex);
        if (jobs[i].busy)
            continue;
        jobs[i].error = nullptr;
        jobs[i].busy = true;
        jobs[i].pending = static_cast<int32_t>(chunks);
        idx = static_cast<int>(i);
        break;
    }
    for (uint64_t a = first; a < end; a += chunk) {
        const uint64_t b = std::min(a + chunk, end);
        push_task([job, a, b] { job(a, b); }, idx);
    }
    return idx;
}

void JobsPool::push_task(std::function<void()> func, int idx)
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        if (stop)
            return; // the task is dropped
        if (count < kRingSize - 1) {
            Task& slot = tasks[(head + count) % kRingSize];
            slot.func = std::move(func);
            slot.idx = idx;
            ++count;
            lock.unlock();
            task_ready.notify_one();
            return;
        }
        not_full.wait(lock, [this] { return count < kRingSize - 1 || stop; });
    }
}

void JobsPool::run_one_task(bool dontWait)
{
    std::function<void()> func;
    int idx = -1;
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (count == 0) {
            if (dontWait || stop)
                return;
            task_ready.wait(lock);
        }
        if (stop)
            return;
        Task& slot = tasks[head];
        func = std::move(slot.func);
        slot.func = nullptr;
        idx = slot.idx;
        head = (head + 1) % kRingSize;
        --count;
    }
    not_full.notify_one();
    try {
        func();
    } catch (...) {
        store_error(idx);
    }
    unfinished.fetch_sub(1, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (jobs[idx].pending > 0)
            --jobs[idx].pending;
    }
    job_done.notify_all();
}

void JobsPool::store_error(int idx)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!jobs[idx].error)
        jobs[idx].error = std::current_exception();
}

void JobsPool::wait_job(int idx)
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        if (jobs[idx].pending == 0 || stop)
            break;
        if (count > 0) {
            lock.unlock();
            run_one_task(true);
            lock.lock();
            continue;
        }
        job_done.wait(lock, [this, idx] { return jobs[idx].pending == 0 || stop || count > 0; });
    }
    std::exception_ptr error = std::move(jobs[idx].error);
    jobs[idx].error = nullptr;
    jobs[idx].busy = false;
    jobs[idx].pending = 0;
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
}

// ---- fills -----------------------------------------------------------------

void FillRun(uint8_t* dst, const void* value, int elemSize, int count)
{
    if (count <= 0 || elemSize <= 0)
        return;
    if (elemSize == 1) {
        std::memset(dst, *static_cast<const uint8_t*>(value), static_cast<size_t>(count));
        return;
    }
    // Seed one block of whole elements (about 256 bytes) by doubling, then
    // repeat the block: every store is a wide memcpy, whatever the element
    // size, so 2-, 3- and 4-byte runs fill at close to memset speed.
    const size_t es = static_cast<size_t>(elemSize);
    const size_t total = es * static_cast<size_t>(count);
    const size_t block = std::min(total, es * ((256 + es - 1) / es));
    std::memcpy(dst, value, es);
    size_t filled = es;
    while (filled < block) {
        const size_t n = std::min(filled, block - filled);
        std::memcpy(dst + filled, dst, n);
        filled += n;
    }
    while (filled < total) {
        const size_t n = std::min(block, total - filled);
        std::memcpy(dst + filled, dst, n);
        filled += n;
    }
}

void FillStrided(uint8_t* dst, const void* value, int elemSize, int count, int rows, int rowStride)
{
    if (count <= 0 || rows <= 0 || elemSize <= 0)
        return;
    if (int64_t(rowStride) == int64_t(elemSize) * count) {
        const int64_t total = int64_t(count) * rows;
        // One run; split only if it does not fit an int.
        for (int64_t done = 0; done < total;) {
            const int n = static_cast<int>(std::min<int64_t>(total - done, std::numeric_limits<int>::max()));
            FillRun(dst + done * elemSize, value, elemSize, n);
            done += n;
        }
        return;
    }
    for (int r = 0; r < rows; ++r, dst += rowStride)
        FillRun(dst, value, elemSize, count);
}

void FillStridedTyped(uint8_t* dst, const void* value, int elemSize, int count, int rows, int elemStep, int rowStride)
{
    if (elemStep == elemSize) {
        FillStrided(dst, value, elemSize, count, rows, rowStride);
        return;
    }
    if (count <= 0 || rows <= 0 || elemSize <= 0)
        return;
    for (int r = 0; r < rows; ++r, dst += rowStride) {
        uint8_t* p = dst;
        switch (elemSize) {
        case 1: {
            const uint8_t v = *static_cast<const uint8_t*>(value);
            for (int i = 0; i < count; ++i, p += elemStep)
                *p = v;
            break;
        }
        default:
            for (int i = 0; i < count; ++i, p += elemStep)
                std::memcpy(p, value, static_cast<size_t>(elemSize));
            break;
        }
    }
}

} // namespace Zorpa
