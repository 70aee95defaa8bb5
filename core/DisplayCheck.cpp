#include "core/DisplayCheck.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <dlfcn.h>

namespace Zorpa {

namespace {

// The probe's connection to the X server, held until the application
// object has its own (ReleaseDisplayProbe): an X server whose last client
// leaves resets, and a connection made while it resets may be refused: on a
// virtual server with no other client, the platform plug-in's connection
// right after a closed probe fails now and then.
struct DisplayProbe
{
    void* lib = nullptr;
    void* connection = nullptr;
    void (*disconnect)(void*) = nullptr;
};
DisplayProbe g_probe;
// XServerDirectRendering()'s answer.
int g_directRendering = -1;

// Whether the server offers an extension by which a client's OpenGL can draw
// on the graphics card: DRI3 and DRI2 (the open drivers), NV-GLX (NVIDIA's).
// Without one, OpenGL on it can only draw on the processor. One round trip.
bool OffersDirectRendering(void* lib, void* connection)
{
    struct Cookie
    {
        unsigned sequence;
    };
    struct Reply // xcb_query_extension_reply_t
    {
        uint8_t responseType;
        uint8_t pad0;
        uint16_t sequence;
        uint32_t length;
        uint8_t present;
        uint8_t majorOpcode;
        uint8_t firstEvent;
        uint8_t firstError;
    };
    using Query = Cookie (*)(void*, uint16_t, const char*);
    using QueryReply = Reply* (*)(void*, Cookie, void**);
    auto query = reinterpret_cast<Query>(::dlsym(lib, "xcb_query_extension"));
    auto queryReply = reinterpret_cast<QueryReply>(::dlsym(lib, "xcb_query_extension_reply"));
    if (!query || !queryReply)
        return true; // not known: the OpenGL probe tells
    static const char* const kNames[] = {"DRI3", "DRI2", "NV-GLX"};
    Cookie cookies[3];
    for (int i = 0; i < 3; ++i)
        cookies[i] = query(connection, uint16_t(std::strlen(kNames[i])), kNames[i]);
    bool offered = false;
    for (const Cookie& cookie : cookies) {
        Reply* reply = queryReply(connection, cookie, nullptr);
        if (reply) {
            offered = offered || reply->present != 0;
            std::free(reply);
        }
    }
    return offered;
}

// How long a refused connection is tried again. A server whose last client
// has just left resets, and a connection it accepts in the middle of that is
// closed before its set-up is answered: back to back starts on a virtual
// server with no other client met that now and then. The reset takes a few
// milliseconds; a display with no server behind it is reported this much
// later.
constexpr auto kRetryFor = std::chrono::milliseconds(1000);
constexpr auto kFirstPause = std::chrono::milliseconds(5);
constexpr auto kLongestPause = std::chrono::milliseconds(100);
// xcb_connection_has_error()'s code for a failed socket or a connection the
// server closed; the others (a display name that cannot be parsed, a screen
// the server does not have ...) do not change by waiting.
constexpr int kConnectionError = 1;

// Whether an X server answers at the display. The connection library comes
// with the X11 platform plug-in; when it cannot be loaded the plug-in could
// not start either, and the answer is left to it.
bool XDisplayAnswers(const QByteArray& display, QString* why)
{
    void* lib = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return true;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(::dlsym(lib, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(::dlsym(lib, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(::dlsym(lib, "xcb_disconnect"));
    bool ok = true;
    if (connect && hasError && disconnect) {
        const auto giveUp = std::chrono::steady_clock::now() + kRetryFor;
        auto pause = kFirstPause;
        for (;;) {
            int screen = 0;
            void* c = connect(display.constData(), &screen);
            // xcb_connect() never returns null, but an error object.
            const int error = c ? hasError(c) : kConnectionError;
            ok = error == 0;
            if (ok && !g_probe.connection) {
                g_probe = {lib, c, disconnect};
                g_directRendering = OffersDirectRendering(lib, c) ? 1 : 0;
                return true;
            }
            if (c)
                disconnect(c);
            if (ok || error != kConnectionError || std::chrono::steady_clock::now() + pause > giveUp)
                break;
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, kLongestPause);
        }
        if (!ok && why)
            *why = QStringLiteral("no X server answers at the display \"%1\"").arg(QString::fromLocal8Bit(display));
    }
    ::dlclose(lib);
    return ok;
}

QString ProgramName()
{
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("Velmoria_64") : QFileInfo(path).fileName();
}

std::mutex g_startupMutex;
std::vector<StartupLine> g_startupLines;

void StartupHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        const std::lock_guard<std::mutex> lock(g_startupMutex);
        if (g_startupLines.size() < size_t(kMaxStartupLines))
            g_startupLines.push_back({type, QByteArray(context.category ? context.category : "default"), text});
        return;
    }
    const QByteArray line = text.toLocal8Bit();
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s cannot start: %s\n", qPrintable(ProgramName()), line.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", line.constData());
}

} // namespace

QString DisplayProblem()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").trimmed();
    const QByteArray name = platform.left(platform.indexOf(':') < 0 ? platform.size() : platform.indexOf(':'));
    const QString hint = QStringLiteral(
        "start the program in a desktop session, or under a virtual X server (for example xvfb-run -a Velmoria_64)");
    if (name.isEmpty() || name == "xcb") {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty()) {
            // Without an X display Qt picks no other platform by itself.
            return QStringLiteral("there is no display to show the window on (DISPLAY is not set): ") + hint;
        }
        QString why;
        if (!XDisplayAnswers(display, &why))
            return why + QStringLiteral(": ") + hint;
        return QString();
    }
    if (name == "wayland") {
        const QByteArray socket = qgetenv("WAYLAND_DISPLAY");
        const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
        const QString path =
            QDir(runtime).filePath(socket.isEmpty() ? QStringLiteral("wayland-0") : QString::fromLocal8Bit(socket));
        if (!socket.startsWith('/') && (runtime.isEmpty() || !QFileInfo::exists(path)))
            return QStringLiteral("there is no Wayland display to show the window on (%1 does not exist): ").arg(path) +
                   hint;
    }
    return QString();
}

void ReleaseDisplayProbe()
{
    if (g_probe.connection)
        g_probe.disconnect(g_probe.connection);
    if (g_probe.lib)
        ::dlclose(g_probe.lib);
    g_probe = DisplayProbe();
}

int XServerDirectRendering() { return g_directRendering; }

void InstallStartupMessageHandler() { qInstallMessageHandler(&StartupHandler); }

std::vector<StartupLine> TakeStartupLines()
{
    const std::lock_guard<std::mutex> lock(g_startupMutex);
    std::vector<StartupLine> lines;
    lines.swap(g_startupLines);
    return lines;
}

} // namespace Zorpa
