// The one spin lock of the program, for locks held over a few pointer
// operations only (a channel's tile slots, a plane's or pyramid level's
// members, the job pool's creation): test-and-set, then waiting threads spin
// on plain reads with a pause hint. After a while they yield: when the
// machine has more runnable threads than cores, the holder may have been
// preempted, and spinning on would burn the rest of the time slice for
// nothing. Not recursive.
#pragma once

#include <atomic>
#include <thread>

namespace Zorpa {

class SpinLock
{
public:
    void lock() noexcept
    {
        int spins = 0;
        while (word_.exchange(1, std::memory_order_acquire) != 0) {
            while (word_.load(std::memory_order_relaxed) != 0) {
                if (++spins < 256) {
#if defined(__x86_64__) || defined(__i386__)
                    __builtin_ia32_pause();
#endif
                } else {
                    std::this_thread::yield();
                }
            }
        }
    }
    void unlock() noexcept { word_.store(0, std::memory_order_release); }

private:
    std::atomic<int> word_{0};
};

// Holds a spin lock for its scope.
class SpinGuard
{
public:
    explicit SpinGuard(SpinLock& lock) noexcept : lock_(lock) { lock_.lock(); }
    ~SpinGuard() { lock_.unlock(); }
    SpinGuard(const SpinGuard&) = delete;
    SpinGuard& operator=(const SpinGuard&) = delete;

private:
    SpinLock& lock_;
};

} // namespace Zorpa
