// Small services both ends of the link use: the link log and its switch, the
// consistency check, the error box hook, the link folder, four-character-code
// texts and the Pascal-string copy. Header-only: the filter library and the
// engine each compile their own copy, and only the side letter of the log
// lines (M for the filter library, S for the engine) tells them apart.
//
// The link log lives in the user's own state folder
// ($XDG_STATE_HOME/Zorpa, else ~/.local/state/Zorpa), never in a folder
// other users can write: both programs append whole lines to
// "zorpa_rpc_log.txt" there.
#pragma once

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorpa::RPC {

// 'S' until the filter library marks itself as the master.
inline std::atomic<char> g_log_side{'S'};

// Called after the "ASSERTION FAILED" line is written. The engine keeps the
// default (the process ends at once); the filter library installs a handler
// that throws, so a broken check ends the host's call with an error result
// instead of ending the host.
using AssertHandler = void (*)(const char* condition);
inline AssertHandler g_assert_handler = nullptr;

// Shows an error text to the user. Default: standard error.
using ErrorBoxHandler = int (*)(const char* text);
inline ErrorBoxHandler g_error_box_handler = nullptr;

namespace detail {

inline bool EnvSwitch(const char* value)
{
    // off for "0...", "N...", "n...", "OF..." in any case; on for anything else
    if (value[0] == '0' || value[0] == 'N' || value[0] == 'n')
        return false;
    if ((value[0] == 'O' || value[0] == 'o') && (value[1] == 'F' || value[1] == 'f'))
        return false;
    return true;
}

// The user's state folder for the link: $XDG_STATE_HOME/Zorpa or
// $HOME/.local/state/Zorpa; empty when neither is known. Relative values of
// XDG_STATE_HOME are ignored, as the base-directory rules say.
inline std::string StateFolder()
{
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/Zorpa";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/Zorpa";
    return {};
}

inline void MakeFolders(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/')
            ::mkdir(path.substr(0, i).c_str(), 0700);
}

inline void AppendToLog(const char* text, size_t len)
{
    const std::string folder = StateFolder();
    if (folder.empty())
        return;
    MakeFolders(folder);
    const std::string path = folder + "/zorpa_rpc_log.txt";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    // One write per line: two processes appending interleave whole lines.
    ssize_t w = ::write(fd, text, len);
    (void)w;
    ::close(fd);
}

inline void VLog(const char* fmt, va_list ap)
{
    char buf[4096];
    int n = std::snprintf(buf, sizeof buf, "[%c]: ", g_log_side.load());
    if (n < 0)
        return;
    const int m = std::vsnprintf(buf + n, sizeof buf - size_t(n), fmt, ap);
    if (m < 0)
        return;
    size_t len = size_t(n) + size_t(m);
    if (len >= sizeof buf)
        len = sizeof buf - 1;
    AppendToLog(buf, len);
}

} // namespace detail

// The log switch, decided once per process: ZORPA_RPC_LOG when set, else the
// presence of "LogRules.txt" in the state folder.
inline bool rpc_log_enabled()
{
    static const bool enabled = [] {
        if (const char* v = std::getenv("ZORPA_RPC_LOG"))
            return detail::EnvSwitch(v);
        const std::string folder = detail::StateFolder();
        struct stat st;
        return !folder.empty() && ::stat((folder + "/LogRules.txt").c_str(), &st) == 0;
    }();
    return enabled;
}

#if defined(__GNUC__)
#define ZORPA_RPC_PRINTF(a, b) __attribute__((format(printf, a, b)))
#else
#define ZORPA_RPC_PRINTF(a, b)
#endif

inline void rpc_log(const char* fmt, ...) ZORPA_RPC_PRINTF(1, 2);
inline void rpc_log(const char* fmt, ...)
{
    if (!rpc_log_enabled())
        return;
    va_list ap;
    va_start(ap, fmt);
    detail::VLog(fmt, ap);
    va_end(ap);
}

// The same line whatever the switch says: assertion lines and
// synchronisation errors.
inline void rpc_log_always(const char* fmt, ...) ZORPA_RPC_PRINTF(1, 2);
inline void rpc_log_always(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    detail::VLog(fmt, ap);
    va_end(ap);
}

// Logs the text (always, without the side prefix) and shows it.
inline int rpc_error_box(const char* fmt, ...) ZORPA_RPC_PRINTF(1, 2);
inline int rpc_error_box(const char* fmt, ...)
{
    char buf[4096];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, 4094, fmt, ap);
    va_end(ap);
    if (n < 0)
        n = 0;
    size_t len = std::min<size_t>(size_t(n), 4093);
    buf[len] = '\n';
    detail::AppendToLog(buf, len + 1);
    buf[len] = 0;
    if (g_error_box_handler)
        return g_error_box_handler(buf);
    std::fprintf(stderr, "Error: %s\n", buf);
    return 0;
}

[[noreturn]] inline void rpc_assert_failed(const char* file, int line, const char* function, const char* condition)
{
    rpc_log_always("ASSERTION FAILED: %s:%d, %s: %s\n", file, line, function, condition);
    if (g_assert_handler)
        g_assert_handler(condition);
    std::abort();
}

// A consistency check of the link. `file` names the source as the log shows
// it ("RPC/RpcMasterBroker").
#define ZORPA_LINK_ASSERT(file, cond)                                                                                  \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            ::Zorpa::RPC::rpc_assert_failed(file, __LINE__, __PRETTY_FUNCTION__, #cond);                               \
    } while (0)

// The folder of link files: the first of ZORPA_RPC_DIR, TMPDIR, TEMPDIR,
// TMP, TEMP that is set (an empty value is taken as it is, and asked again
// next time), else "/tmp".
inline std::string rpc_directory()
{
    static std::string cached;
    if (!cached.empty())
        return cached;
    for (const char* name : {"ZORPA_RPC_DIR", "TMPDIR", "TEMPDIR", "TMP", "TEMP"}) {
        if (const char* v = std::getenv(name)) {
            cached = v;
            return cached;
        }
    }
    cached = "/tmp";
    return cached;
}

// Last path component: after the last '/', then after the last '\'.
inline std::string path_leaf(const std::string& path)
{
    std::string s = path;
    if (auto p = s.rfind('/'); p != std::string::npos)
        s = s.substr(p + 1);
    if (auto p = s.rfind('\\'); p != std::string::npos)
        s = s.substr(p + 1);
    return s;
}

// Four-character code as text, most significant byte first; a code with a
// byte outside 0x20..0x7F gives "0x%08X" instead. code_from_string reads
// both forms back: four characters are always a packed code, a longer text
// that starts with "0x" is hexadecimal.
inline std::string string_from_code(uint32_t code)
{
    char c[5];
    for (int i = 0; i < 4; ++i) {
        const unsigned b = (code >> (24 - 8 * i)) & 0xFF;
        if (b < 0x20 || b > 0x7F) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", code);
            return hex;
        }
        c[i] = char(b);
    }
    c[4] = 0;
    return c;
}

inline uint32_t code_from_string(const std::string& text)
{
    if (text.size() == 4)
        return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
               uint32_t(uint8_t(text[3]));
    if (text.size() > 1 && text[0] == '0' && text[1] == 'x')
        return uint32_t(std::strtoul(text.c_str() + 2, nullptr, 16));
    rpc_log("code_from_string : unexpected parameter '%s'\n", text.c_str());
    return 0;
}

// For log lines: 'abcd' when all four bytes print, else 0x%X.
inline std::string code_label(uint32_t code)
{
    std::string s = "'";
    for (int i = 0; i < 4; ++i) {
        const unsigned b = (code >> (24 - 8 * i)) & 0xFF;
        if (b < 0x20 || b > 0x7E) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%X", code);
            return hex;
        }
        s += char(b);
    }
    return s + "'";
}

// Copies a Pascal string (length byte and characters) into a 256-byte
// destination, with a zero after the last character when there is room.
inline void copy_pascal_string(unsigned char* destination, const unsigned char* source)
{
    const unsigned n = source[0];
    std::memcpy(destination, source, n + 1);
    if (n < 255)
        destination[n + 1] = 0;
}

} // namespace Zorpa::RPC
