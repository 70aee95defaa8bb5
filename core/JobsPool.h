// The process-wide worker pool and the strided fill routines.
//
// Pixel work is cut into index ranges (tile numbers, rows) and handed to
// JobsPool::ParallelFor, which runs consecutive sub-ranges on the workers and
// the last one on the calling thread, and returns when all are done. While it
// waits, the caller runs queued tasks itself, so nested calls make progress.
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

    // Lower-level entry points, used by ParallelFor and by tests.
    int add_job(const std::function<void(uint64_t, uint64_t)>& job, uint64_t first, uint64_t end, uint64_t chunk);
    void wait_job(int idx);
    void run_one_task(bool dontWait);

    JobsPool(const JobsPool&) = delete;
    JobsPool& operator=(const JobsPool&) = delete;
    ~JobsPool();

    static constexpr int kRingSize = 16384;
    static constexpr int kJobRecords = 16384;

private:
    struct Task
    {
        std::function<void()> func;
        int32_t idx = -1;
    };
    struct Job
    {
        int32_t pending = 0;
        std::exception_ptr error;
        bool busy = false;
    };

    JobsPool() = default;
    void Init(int requestedThreads);
    // Makes sure at least `wanted` workers run (at most the pool's size, at
    // least one), before tasks for them are queued.
    void StartThreads(int wanted);
    void shutdown();
    void push_task(std::function<void()> func, int idx);
    void store_error(int idx);
    void worker_main(int k);
    static void DestroyAtExit();

    std::unique_ptr<Task[]> tasks;
    std::unique_ptr<Job[]> jobs;
    std::mutex mutex;
    std::atomic<uint32_t> next_job{0};
    int head = 0;
    int count = 0;
    bool stop = false;
    std::condition_variable task_ready;
    std::condition_variable job_done;
    std::condition_variable not_full;
    std::vector<std::thread> threads;
    int thread_count = 0;
    std::mutex start_mutex; // guards threads while workers are added or joined
    std::atomic<int> started{0};
    // Pieces handed over and not yet run to their end (a count for starting
    // workers only; pieces a shutdown drops stay counted).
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
