// The main routine of the engine program: started only by the filter library
// as its child, with "--master-link=NAME" and "--master-pid=HEX". Prepares
// logging and crash reporting, reads the two options and runs the message
// loop; the application object and the editor window are built later, by
// the filter entry, for About and Start.
#include "plugin/engine/EngineProgram.h"

#include "cmm/Converter.h"
#include "core/CommandLine.h"
#include "core/CrashReporter.h"
#include "core/Logger.h"
#include "core/ProductInfo.h"
#include "core/ZorpaApplication.h"
#include "dataview/tools/GuideToolWS.h"
#include "editor/EditorMessages.h"
#include "fileformat/ui/SaveAsDialog.h"
#include "gui/GuiApplicationHooks.h"
#include "plugin/engine/EngineEntry.h"
#include "plugin/glue/SlaveMain.h"
#include "plugin/link/LinkSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMessageBox>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

Q_LOGGING_CATEGORY(lcGlue, "lib.glue")

namespace {

// A display to show a box on: an X or Wayland display and a platform that
// draws on it.
bool HaveDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool Headless()
{
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal") || !HaveDisplay();
}

// The link's error box: standard error, and a box when a display exists.
int ErrorBox(const char* text)
{
    std::fprintf(stderr, "Error: %s\n", text);
    std::fflush(stderr);
    if (!HaveDisplay())
        return 0;
    std::unique_ptr<QApplication> own;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "Velmoria_64.plugin";
        static char* argv[] = {name, nullptr};
        own = std::make_unique<QApplication>(argc, argv);
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, QStringLiteral("Error"), QString::fromLocal8Bit(text));
    return 0;
}

void InstallEngineHooks()
{
    using namespace Zorpa;
    Engine::EngineHooks& hooks = Engine::Hooks();
    hooks.beforeApplication = [] { GUI::InstallApplicationHooks(); };
    hooks.afterApplication = [](ZorpaApplication&) {
        static bool once = false;
        if (!once) {
            once = true;
            CMM::InstallProcessingFactory();
            Document::FileFormat::InstallSystemFileDialogs();
            DataView::InstallWorkSpaceGuideTool();
        }
        // Without a screen nobody answers a box: its text goes to standard
        // error and its first button is taken.
        if (Headless()) {
            Editor::SetMessageAnswerer([](const Editor::MessageRequest& r) {
                std::fprintf(stderr, "Message: %s: %s\n", qUtf8Printable(r.title), qUtf8Printable(r.text));
                std::fflush(stderr);
                for (int b = QDialogButtonBox::FirstButton; b <= QDialogButtonBox::LastButton; b <<= 1)
                    if (r.buttons & b)
                        return b;
                return int(QDialogButtonBox::Ok);
            });
        }
    };
    hooks.showAbout = [] {
        const QString title = QStringLiteral("%1 %2").arg(GetLocalizedOrganizationName(), GetLocalizedProductName());
        const QString text = QStringLiteral("%1\n%2").arg(title, GetProductVersionFull());
        if (Headless())
            std::fprintf(stderr, "About: %s\n", qUtf8Printable(text));
        else
            QMessageBox::about(nullptr, title, text);
    };
    hooks.showProgress = !Headless();
}

} // namespace

int slave_main(int argc, char** argv)
{
    using namespace Zorpa;
    // First of all: the version line of --version, the log's header and the
    // crash reports name the program kind.
    SetProgramKind(ProgramKind::Plugin);
    Logger::Init();
    if (ParseCommandLine(argc, argv))
        return 0;
    CrashReporterScope crashGuard;
    RPC::g_error_box_handler = ErrorBox;
    InstallEngineHooks();
    qCDebug(lcGlue) << "Parsing command line:";
    for (int i = 0; i < argc; ++i) {
        qCDebug(lcGlue) << "arg. #" << i << ":" << argv[i];
        if (std::strncmp(argv[i], "--master-link=", 14) == 0)
            qCDebug(lcGlue) << "found"
                            << "--master-link=";
        else if (std::strncmp(argv[i], "--master-pid=", 13) == 0)
            qCDebug(lcGlue) << "found"
                            << "--master-pid=";
    }
    const int rc = Glue::RunSlave(argc, argv);
    qCDebug(lcGlue) << "slave pid:" << ::getpid() << "master-link:" << (Glue::LinkName() ? Glue::LinkName() : "");
    return rc;
}
