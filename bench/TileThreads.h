// Helpers shared by the benchmarks that run row operations over tiles on
// threads of their own (no job pool): even shares of the tiles and one run
// of every share.
#pragma once

#include <cstdint>
#include <thread>
#include <vector>

namespace ZorpaBench {

// Thread i of threads takes items [first[i], first[i + 1]) of count.
inline std::vector<int> EvenShares(int count, int threads)
{
    std::vector<int> first(size_t(threads) + 1);
    for (int i = 0; i <= threads; ++i)
        first[size_t(i)] = int(int64_t(count) * i / threads);
    return first;
}

// Runs work(i) for every i in [0, threads): on the calling thread when
// threads is 1, else each on a thread of its own, all joined on return.
template <class Work>
void RunOnThreads(int threads, const Work& work)
{
    if (threads == 1) {
        work(0);
        return;
    }
    std::vector<std::thread> pool;
    pool.reserve(size_t(threads));
    for (int i = 0; i < threads; ++i)
        pool.emplace_back([&work, i] { work(i); });
    for (auto& th : pool)
        th.join();
}

} // namespace ZorpaBench
