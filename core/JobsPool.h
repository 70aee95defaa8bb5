// The process-wide worker pool and the strided fill routines.
//
// Pixel work is cut into index ranges (tile numbers, rows) and handed to
// JobsPool::ParallelFor, which runs consecutive sub-ranges on the workers and
// the last one on the calling thread, and returns when all are done. While it
// waits, the caller runs its job's pieces no worker has taken yet, then other
// jobs' pieces, so nested calls make progress.
//
// Handing a job over is one short hold of the pool's lock (the job is queued
// whole) and one wake-up call for as many sleeping workers as it has pieces;
// threads take pieces by counting down the job's claim word, without the lock.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <atomic>

namespace Zorpa {

// Hardware threads capped at 16 (at least 1). Fixed at first use.
int MaxThreads();

// The worker's number (0 .. thread count - 1) on a pool worker, -1 elsewhere.
extern thread_local int worker_index;

// The cut of [first, last) into chunks: chunk k covers
// [first + k * size, min(first + (k + 1) * size, last)).
struct RangeSplit
{
    uint32_t size = 0;
    uint32_t count = 0;
};
RangeSplit SplitRange(uint32_t first, uint32_t last, uint32_t grain, int limit);

// Cheap pixel work (transfers, copies, flips, fills, plain masks and
// blends) is cut into pieces of at least kMinChunkPixels pixels: below that,
// handing a piece to a worker (waking it, waiting for the slowest one, on a
// busy machine a preempted one) costs more than the work, and the pool is
// slower than one thread. PixelGrain(n) is the ParallelFor grain for units of
// n pixels each (a tile, a row, a row of tiles); work smaller than one piece
// runs on the calling thread. Costlier work per pixel keeps grain 1.
constexpr uint64_t kMinChunkPixels = 64 * 1024;
constexpr uint32_t PixelGrain(uint64_t unitPixels)
{
    return unitPixels == 0 || unitPixels >= kMinChunkPixels ? 1u
                                                            : uint32_t((kMinChunkPixels + unitPixels - 1) / unitPixels);
}

class JobsPool
{
public:
    using RangeJob = std::function<void(uint32_t, uint32_t)>;

    // Calls job on consecutive sub-ranges that cover [first, last) exactly
    // once; the last (or only) sub-range runs on the calling thread. Returns
    // after every call has returned; the first exception recorded is rethrown
    // then. grain 0 counts as 1; limit is the most chunks (0 or above
    // MaxThreads() means MaxThreads()). first == last gives one call
    // job(first, first); last < first does nothing.
    static void ParallelFor(uint32_t first, uint32_t last, RangeJob job, uint32_t grain = 1, int limit = 0);

    // Calls job(part, slot) once for every part in [0, parts). The calling
    // thread and the workers each take the next part not yet taken (in
    // increasing order) until none is left, so a thread that is slow or
    // descheduled holds up only the part it has, not a fixed share of the
    // work. slot (0 .. PartSlots(parts) - 1) names the taking thread within
    // this call: scratch kept per slot is never used by two parts at once.
    // Returns when every part taken has ended; after a failure no more parts
    // are taken and the first exception recorded is rethrown. Where
    // ParallelFor would run on the calling thread (serial mode, a
    // SerialScope), every part runs there in order, slot 0.
    using PartJob = std::function<void(uint32_t part, uint32_t slot)>;
    static void ForEachPart(uint32_t parts, const PartJob& job);
    // Slots ForEachPart(parts) uses on this thread: min(parts, MaxThreads()),
    // 1 where it runs on the calling thread, 0 for no parts.
    static uint32_t PartSlots(uint32_t parts);
    // ParallelFor's contract (job(a, b) on sub-ranges covering [first, last)
    // once), the sub-ranges cut as parts for ForEachPart: about
    // kPartsPerThread a thread, each at least grain long. For work whose
    // result does not depend on where the range is cut.
    static constexpr uint32_t kPartsPerThread = 4;
    static void ParallelForParts(uint32_t first, uint32_t last, const RangeJob& job, uint32_t grain = 1);

    static JobsPool& instance();

    // While set (process-wide), ParallelFor runs every range on the calling
    // thread as one chunk: benchmarks compare one thread with the pool in one
    // process this way. Not for use while other threads call ParallelFor.
    static void SetSerial(bool serial);
    static bool IsSerial();

    // While one lives on a thread, ParallelFor called on that thread runs
    // every range there as one chunk. Work already split into one piece per
    // thread keeps the calls nested inside it from handing out tasks (and
    // waking threads) by the tile. Scopes nest.
    class SerialScope
    {
    public:
        SerialScope();
        ~SerialScope();
        SerialScope(const SerialScope&) = delete;
        SerialScope& operator=(const SerialScope&) = delete;
    };

    // Number of worker threads the pool runs (0 before the pool exists). The
    // threads themselves start as jobs handed to the pool need them (as many
    // as there are pieces handed over and not yet done); work that
    // ParallelFor does not split runs on the caller and starts none.
    static int ThreadCount();
    // Starts all of the pool's workers now instead of as handed-over work
    // first needs them, so that the first large job does not wait for its
    // threads to come up one by one (the editor calls it once its window is
    // shown). Does nothing in serial mode or once they run; throws nothing
    // when no thread can start (handed-over work tries again).
    static void StartWorkers();

    // Lower-level entry points, used by ParallelFor and by tests. add_job
    // hands over the pieces [first + k * chunk, min(first + (k + 1) * chunk,
    // end)) of one job (at most 2^32 - 1 of them) and returns its number;
    // wait_job runs the job's pieces no thread has taken yet, then other
    // jobs' pieces, until the job's pieces have all ended, and rethrows the
    // first failure.
    int add_job(std::function<void(uint64_t, uint64_t)> job, uint64_t first, uint64_t end, uint64_t chunk);
    void wait_job(int idx);

    JobsPool(const JobsPool&) = delete;
    JobsPool& operator=(const JobsPool&) = delete;
    ~JobsPool();

    static constexpr int kJobRecords = 16384;

private:
    // A job's pieces are taken by counting down `claim`, which holds the
    // record's generation in its high 32 bits and the pieces not yet taken in
    // its low 32: a thread holding a stale (record, generation) pair finds a
    // generation that moved on, or nothing left, and takes nothing. A record
    // is handed out again only after its waiter saw every piece end, so the
    // fields behind a piece taken stay put while it runs.
    struct Job
    {
        std::function<void(uint64_t, uint64_t)> func;
        uint64_t first = 0;
        uint64_t end = 0;
        uint64_t chunk = 1;
        uint32_t chunks = 0;
        uint32_t generation = 0; // written under the mutex
        std::atomic<uint64_t> claim{0};
        std::atomic<int64_t> pending{0}; // pieces not yet ended
        std::exception_ptr error;        // under the mutex
        bool busy = false;               // under the mutex
    };
    // A job as the queue and the newest-job hint name it.
    static uint64_t Ticket(uint32_t idx, uint32_t generation) { return uint64_t(generation) << 32 | idx; }
    static constexpr uint64_t kNoTicket = ~uint64_t(0);
    static constexpr int kOpenSlots = 2 * kJobRecords;

    JobsPool() = default;
    void Init(int requestedThreads);
    // Makes sure at least `wanted` workers run (at most the pool's size, at
    // least one), before tasks for them are queued.
    void StartThreads(int wanted);
    void shutdown();
    // Takes the next piece of the job a ticket names; false when it has none.
    bool TryClaim(uint64_t ticket, uint32_t& piece);
    // Takes a piece of the newest job, else of the oldest open one. The
    // second form expects the mutex held.
    bool ClaimAny(uint32_t& idx, uint32_t& piece);
    bool ClaimOpenLocked(uint32_t& idx, uint32_t& piece);
    void RunPiece(uint32_t idx, uint32_t piece);
    void store_error(int idx);
    void worker_main(int k);
    static void DestroyAtExit();

    // The job records, in blocks made (under the mutex) as the ring of
    // records first reaches them and kept as long as the pool: a process
    // that hands over a few jobs writes one block's pages, not 16,384
    // records'. A record is named by a ticket only once its block exists.
    static constexpr int kRecordBlock = 256;
    static constexpr int kRecordBlocks = kJobRecords / kRecordBlock;
    static_assert(kJobRecords % kRecordBlock == 0, "whole blocks");
    Job& Record(uint32_t i) const
    {
        return record_blocks[i / kRecordBlock].load(std::memory_order_acquire)[i % kRecordBlock];
    }
    std::unique_ptr<Job[]> record_storage[kRecordBlocks];
    std::atomic<Job*> record_blocks[kRecordBlocks] = {};
    std::atomic<bool> records_made{false}; // the open queue made
    // Tickets of jobs that may have pieces left, oldest first; entries whose
    // job has none left are dropped as they are met (under the mutex).
    std::unique_ptr<uint64_t[]> open;
    int open_head = 0;
    int open_count = 0;
    std::atomic<uint64_t> newest{kNoTicket};
    std::mutex mutex;
    std::atomic<uint32_t> next_job{0};
    bool stop = false;
    // Sleeping workers wait on this word; handing over a job bumps it and
    // wakes as many sleepers as the job has pieces with one call.
    std::atomic<uint32_t> wake_word{0};
    int idle = 0;    // workers going to sleep or asleep, under the mutex
    int waiting = 0; // threads asleep in wait_job, under the mutex
    std::condition_variable job_done;
    std::vector<std::thread> threads;
    int thread_count = 0;
    std::mutex start_mutex; // guards threads while workers are added or joined
    std::atomic<int> started{0};
    // Pieces handed over and not yet run to their end (a count for starting
    // workers only).
    std::atomic<int64_t> unfinished{0};
};

// One piece of work handed to the pool while the caller goes on, such as a
// band of decoded rows moving into a plane while the decoder reads the next.
// Finish waits for it (rethrowing its failure); the destructor waits as well
// and drops a failure, so whatever the work uses outlives it on every exit.
// Declare it after what the work touches.
//
// Without a pool given, the process's pool is looked up at the first Start,
// so an owner that never starts work does not create it.
class PendingJob
{
public:
    PendingJob() = default;
    explicit PendingJob(JobsPool& pool) : m_pool(&pool) {}
    PendingJob(const PendingJob&) = delete;
    PendingJob& operator=(const PendingJob&) = delete;
    ~PendingJob()
    {
        try {
            Finish();
        } catch (...) {}
    }

    bool Active() const { return m_job >= 0; }
    // Waits for the previous work, then hands this one to the pool.
    void Start(std::function<void()> work)
    {
        Finish();
        if (!m_pool)
            m_pool = &JobsPool::instance();
        m_job = m_pool->add_job([work = std::move(work)](uint64_t, uint64_t) { work(); }, 0, 1, 1);
    }
    void Finish()
    {
        const int job = m_job;
        m_job = -1;
        if (job >= 0)
            m_pool->wait_job(job);
    }

private:
    JobsPool* m_pool = nullptr;
    int m_job = -1;
};

// Writes the element at value over rows of count elements, rows rowStride
// bytes apart (a dense area is filled as one run). count or rows <= 0 write
// nothing.
void FillStrided(uint8_t* dst, const void* value, int elemSize, int count, int rows, int rowStride);
// As FillStrided, with elements elemStep bytes apart within a row (one sample
// of every pixel of an interleaved row).
void FillStridedTyped(uint8_t* dst, const void* value, int elemSize, int count, int rows, int elemStep, int rowStride);
// One contiguous run of count elements.
void FillRun(uint8_t* dst, const void* value, int elemSize, int count);

} // namespace Zorpa
