// Writing whole buffers to file descriptors. Async-signal-safe (only write()),
// so the crash handler and the log's message handler share it.
#pragma once

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace Zorpa::Detail {

// Writes all n bytes, retrying after signals; stops silently on an error
// (there is nowhere left to report it).
inline void WriteAllToFd(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += w;
        n -= size_t(w);
    }
}

} // namespace Zorpa::Detail
