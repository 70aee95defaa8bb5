// Self-pipe from the quit signals to the GUI thread.
#include "app/QuitSignals.h"

#include "core/LogCategories.h"
#include "core/ZorpaApplication.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Zorpa {

namespace {
// Turns a signal into one byte on a socket pair: the handler writes to end 0 and a notifier on the
// application's event loop watches end 1. The value -1 marks a pair not yet made.
int g_signalFds[2] = {-1, -1};

extern "C" void OnQuitSignal(int sig)
{
    // A failing write changes errno, which the interrupted code may be about to read.
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(sig);
    // Non-blocking: when the pipe is full a quit is already pending.
    [[maybe_unused]] ssize_t n = ::write(g_signalFds[0], &b, 1);
    errno = saved;
}
} // namespace

void InstallQuitSignalHandlers(ZorpaApplication* app)
{
    if (!app || g_signalFds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalFds) != 0) {
        qCWarning(lcKernel()) << "quit signals: socketpair failed, errno" << errno;
        return;
    }
    auto* notifier = new QSocketNotifier(g_signalFds[1], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [app]() {
        unsigned char b = 0;
        // Empties the socket; the non-blocking read ends the loop, so signals that arrive together
        // share one quit call.
        while (::read(g_signalFds[1], &b, 1) == 1)
            qCInfo(lcKernel()) << "quit signal" << int(b) << "received";
        app->quit();
    });

    // Comes last so that the handler finds the pair open; if socketpair fails, the signals keep
    // their earlier action.
    struct sigaction sa = {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

} // namespace Zorpa
