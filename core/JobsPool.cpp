#include "core/JobsPool.h"

#include "core/SpinLock.h"

#include "core/CrashReporter.h"
#include "core/LogCategories.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <linux/futex.h>
#include <stdexcept>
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

uint32_t JobsPool::PartSlots(uint32_t parts)
{
    if (parts == 0)
        return 0;
    if (t_serialDepth > 0 || g_serial.load(std::memory_order_relaxed))
        return 1;
    return std::min<uint32_t>(parts, uint32_t(MaxThreads()));
}

void JobsPool::ForEachPart(uint32_t parts, const PartJob& job)
{
    const uint32_t slotCount = PartSlots(parts);
    if (slotCount <= 1) {
        for (uint32_t p = 0; p < parts; ++p)
            job(p, 0);
        return;
    }
    // 64 bits: every slot draws once past the end.
    std::atomic<uint64_t> next{0};
    std::atomic<bool> failed{false};
    ParallelFor(
        0, slotCount,
        [&](uint32_t a, uint32_t b) {
            for (uint32_t slot = a; slot < b; ++slot) {
                for (uint64_t p; !failed.load(std::memory_order_relaxed) &&
                                 (p = next.fetch_add(1, std::memory_order_relaxed)) < parts;) {
                    try {
                        job(uint32_t(p), slot);
                    } catch (...) {
                        failed.store(true, std::memory_order_relaxed);
                        throw;
                    }
                }
            }
        },
        1, int(slotCount));
}

void JobsPool::ParallelForParts(uint32_t first, uint32_t last, const RangeJob& job, uint32_t grain)
{
    if (last < first)
        return;
    const uint32_t n = last - first;
    const uint64_t wanted = uint64_t(kPartsPerThread) * uint64_t(MaxThreads());
    const uint64_t size = std::max<uint64_t>({1, grain, (uint64_t(n) + wanted - 1) / wanted});
    const uint32_t parts = uint32_t((uint64_t(n) + size - 1) / size);
    if (parts <= 1 || PartSlots(parts) <= 1) {
        job(first, last);
        return;
    }
    ForEachPart(parts, [&](uint32_t p, uint32_t) {
        const uint64_t a = uint64_t(first) + uint64_t(p) * size;
        job(uint32_t(a), uint32_t(std::min<uint64_t>(a + size, last)));
    });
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

void JobsPool::StartWorkers()
{
    if (IsSerial())
        return;
    JobsPool& pool = instance();
    try {
        pool.StartThreads(pool.thread_count);
    } catch (const std::system_error&) {
        // No worker could start: the first job that hands work over tries
        // again and reports it.
    }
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

namespace {
// Sleeps while *word holds seen (or until woken); returns at once when it
// no longer does. Spurious returns are the caller's to handle.
void WaitOnWord(std::atomic<uint32_t>* word, uint32_t seen)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
}

// Wakes up to n threads sleeping on word, with one call.
void WakeOnWord(std::atomic<uint32_t>* word, int n)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAKE_PRIVATE, n, nullptr, nullptr, 0);
}

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "the wake word is a plain 32-bit word");
} // namespace

void JobsPool::Init(int requestedThreads)
{
    open_head = 0;
    open_count = 0;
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
        wake_word.fetch_add(1, std::memory_order_relaxed);
    }
    WakeOnWord(&wake_word, std::numeric_limits<int>::max());
    job_done.notify_all();
    std::lock_guard<std::mutex> guard(start_mutex);
    for (std::thread& t : threads)
        if (t.joinable())
            t.join();
    threads.clear();
    started.store(0, std::memory_order_release);
    open_count = 0;
    newest.store(kNoTicket, std::memory_order_relaxed);
}

bool JobsPool::TryClaim(uint64_t ticket, uint32_t& piece)
{
    Job& job = Record(uint32_t(ticket));
    const uint64_t generation = ticket >> 32;
    uint64_t state = job.claim.load(std::memory_order_acquire);
    for (;;) {
        if ((state >> 32) != generation || uint32_t(state) == 0)
            return false;
        if (job.claim.compare_exchange_weak(state, state - 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
            // Pieces go out in order; the record cannot change while this
            // piece is pending.
            piece = job.chunks - uint32_t(state);
            return true;
        }
    }
}

bool JobsPool::ClaimOpenLocked(uint32_t& idx, uint32_t& piece)
{
    while (open_count > 0) {
        const uint64_t ticket = open[open_head];
        if (TryClaim(ticket, piece)) {
            idx = uint32_t(ticket);
            return true;
        }
        open_head = (open_head + 1) % kOpenSlots;
        --open_count;
    }
    return false;
}

bool JobsPool::ClaimAny(uint32_t& idx, uint32_t& piece)
{
    const uint64_t ticket = newest.load(std::memory_order_acquire);
    if (ticket != kNoTicket && TryClaim(ticket, piece)) {
        idx = uint32_t(ticket);
        return true;
    }
    std::lock_guard<std::mutex> lock(mutex);
    return ClaimOpenLocked(idx, piece);
}

void JobsPool::RunPiece(uint32_t idx, uint32_t piece)
{
    Job& job = Record(idx);
    const uint64_t a = job.first + uint64_t(piece) * job.chunk;
    const uint64_t b = std::min(a + job.chunk, job.end);
    try {
        job.func(a, b);
    } catch (...) {
        store_error(static_cast<int>(idx));
    }
    unfinished.fetch_sub(1, std::memory_order_relaxed);
    // After the last piece's count the record may be handed out again at
    // once: only the pool's own members are touched from here on.
    if (job.pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        {
            std::lock_guard<std::mutex> lock(mutex);
        }
        job_done.notify_all();
    }
}

void JobsPool::worker_main(int k)
{
    CrashReporterScope crashScope;
    // Workers run below normal priority: the interface stays responsive.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
    worker_index = k;
    uint32_t idx = 0, piece = 0;
    for (;;) {
        const uint64_t ticket = newest.load(std::memory_order_acquire);
        if (ticket != kNoTicket && TryClaim(ticket, piece)) {
            RunPiece(uint32_t(ticket), piece);
            continue;
        }
        std::unique_lock<std::mutex> lock(mutex);
        if (ClaimOpenLocked(idx, piece)) {
            lock.unlock();
            RunPiece(idx, piece);
            continue;
        }
        // A shutdown lets the pieces handed over run to their end first.
        if (stop)
            break;
        ++idle;
        const uint32_t seen = wake_word.load(std::memory_order_relaxed);
        lock.unlock();
        WaitOnWord(&wake_word, seen);
        lock.lock();
        --idle;
    }
    worker_index = -1;
}

int JobsPool::add_job(std::function<void(uint64_t, uint64_t)> job, uint64_t first, uint64_t end, uint64_t chunk)
{
    if (chunk == 0)
        chunk = 1;
    const uint64_t chunks = end > first ? (chunk - 1 + (end - first)) / chunk : 0;
    if (chunks > std::numeric_limits<uint32_t>::max())
        throw std::length_error("too many pieces for one job");
    // As many workers as there are pieces not yet done, this job's and the
    // ones handed over before, up to the pool's size: a single band handed
    // over wakes one thread, not all of them, and bands handed over side by
    // side (a decoder's ring) get one each.
    const uint64_t undone = uint64_t(unfinished.fetch_add(int64_t(chunks), std::memory_order_relaxed)) + chunks;
    try {
        if (!records_made.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> guard(start_mutex);
            // The queue (256 KB, not written until used) is made with the
            // first job, the records block by block below: a process that
            // looks the pool up but never hands it work does not pay.
            if (!open)
                open.reset(new uint64_t[kOpenSlots]);
            records_made.store(true, std::memory_order_release);
        }
        StartThreads(static_cast<int>(std::min<uint64_t>(undone, uint64_t(kJobRecords))));
    } catch (...) {
        unfinished.fetch_sub(int64_t(chunks), std::memory_order_relaxed);
        throw;
    }
    int idx = -1;
    int wake = 0;
    bool helpers = false;
    for (;;) {
        uint32_t i = next_job.load();
        if (!next_job.compare_exchange_weak(i, (i + 1) % kJobRecords))
            continue;
        std::lock_guard<std::mutex> lock(mutex);
        const uint32_t b = i / kRecordBlock;
        Job* block = record_blocks[b].load(std::memory_order_relaxed);
        if (!block) {
            try {
                record_storage[b].reset(new Job[kRecordBlock]);
            } catch (...) {
                unfinished.fetch_sub(int64_t(chunks), std::memory_order_relaxed);
                throw;
            }
            block = record_storage[b].get();
            record_blocks[b].store(block, std::memory_order_release);
        }
        Job& record = block[i % kRecordBlock];
        if (record.busy)
            continue;
        record.busy = true;
        record.error = nullptr;
        record.func = std::move(job);
        record.first = first;
        record.end = end;
        record.chunk = chunk;
        record.chunks = static_cast<uint32_t>(chunks);
        record.generation += 1;
        record.pending.store(int64_t(chunks), std::memory_order_relaxed);
        const uint64_t ticket = Ticket(i, record.generation);
        record.claim.store(uint64_t(record.generation) << 32 | uint32_t(chunks), std::memory_order_release);
        idx = static_cast<int>(i);
        if (chunks == 0)
            break;
        if (open_count == kOpenSlots) {
            // Drop the entries of jobs with nothing left to take.
            int kept = 0;
            for (int k = 0; k < open_count; ++k) {
                const uint64_t t = open[(open_head + k) % kOpenSlots];
                const uint64_t state = Record(uint32_t(t)).claim.load(std::memory_order_acquire);
                if ((state >> 32) == (t >> 32) && uint32_t(state) != 0)
                    open[(open_head + kept++) % kOpenSlots] = t;
            }
            open_count = kept;
        }
        // At most kJobRecords jobs are busy, so there is room now.
        open[(open_head + open_count) % kOpenSlots] = ticket;
        ++open_count;
        newest.store(ticket, std::memory_order_release);
        wake_word.fetch_add(1, std::memory_order_relaxed);
        wake = static_cast<int>(std::min<uint64_t>(chunks, uint64_t(idle)));
        // Pieces no sleeping worker takes go to the threads waiting for
        // jobs of their own (the pieces of nested jobs, mostly).
        helpers = waiting > 0 && chunks > uint64_t(wake);
        break;
    }
    if (wake > 0)
        WakeOnWord(&wake_word, wake);
    if (helpers)
        job_done.notify_all();
    return idx;
}

void JobsPool::store_error(int idx)
{
    std::lock_guard<std::mutex> lock(mutex);
    Job& job = Record(uint32_t(idx));
    if (!job.error)
        job.error = std::current_exception();
}

void JobsPool::wait_job(int idx)
{
    Job& job = Record(uint32_t(idx));
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ticket = Ticket(uint32_t(idx), job.generation);
    }
    uint32_t other = 0, piece = 0;
    for (;;) {
        // The job's own pieces first, then whatever else is open.
        while (TryClaim(ticket, piece))
            RunPiece(uint32_t(idx), piece);
        if (job.pending.load(std::memory_order_acquire) == 0)
            break;
        if (ClaimAny(other, piece)) {
            RunPiece(other, piece);
            continue;
        }
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting;
        job_done.wait(lock,
                      [&job, this] { return job.pending.load(std::memory_order_acquire) == 0 || open_count > 0; });
        --waiting;
    }
    std::function<void(uint64_t, uint64_t)> func;
    std::exception_ptr error;
    {
        std::lock_guard<std::mutex> lock(mutex);
        func = std::move(job.func);
        job.func = nullptr;
        error = std::move(job.error);
        job.error = nullptr;
        job.busy = false;
    }
    func = nullptr; // what the job holds goes before the failure is reported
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
