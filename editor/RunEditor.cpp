#include "editor/RunEditor.h"
#include "editor/EditorSettings.h"

#include "adjustpanels/AdjustmentPanels.h"
#include "cmm/Converter.h"
#include "core/CommandLine.h"
#include "core/CrashReporter.h"
#include "core/DisplayCheck.h"
#include "core/HeapTuning.h"
#include "core/Logger.h"
#include "core/ProductInfo.h"
#include "core/TempJournal.h"
#include "core/ZorpaApplication.h"
#include "dataview/gpu/GPUWidget.h"
#include "dataview/tools/GuideToolWS.h"
#include "editor/PluginUI.h"
#include "effects/framework/FilterType.h"
#include "fileformat/ui/SaveAsDialog.h"
#include "gui/GuiApplicationHooks.h"

#include <QDebug>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
void ShutdownLogger() { Zorpa::Logger::Shutdown(); }
} // namespace

int RunEditor(int argc, char** argv, void (*onApplication)(Zorpa::ZorpaApplication&))
{
    using namespace Zorpa;

    TuneHeapForImageWork();
    if (HandleHelpOption(argc, argv) || ParseCommandLine(argc, argv))
        return 0;

    // No display: a clear line and a failed start, not an abort inside the
    // platform set-up (which the crash handler would report as a crash).
    // A mistyped option is refused first, as it would be with a display.
    const QString noDisplay = DisplayProblem();
    if (!noDisplay.isEmpty()) {
        if (const char* word = FirstUnknownOption(argc, argv))
            return RefuseUnknownOption(word);
        std::fprintf(stderr, "Velmoria_64: %s\n", qPrintable(noDisplay));
        return 1;
    }
    InstallStartupMessageHandler();

    CrashReporterScope crashGuard;
    GUI::InstallApplicationHooks();
    // The adjustment layers' panels sit above the widget library's hooks.
    Document::InstallAdjustmentPanels();

    int rc = 0;
    {
        ZorpaApplication app(argc, argv);
        ReleaseDisplayProbe();
        // What is left of the arguments once Qt took its own options: a word
        // that looks like an option and names no file is a mistyped option.
        for (int i = 1; i < argc; ++i) {
            if (IsUnknownOption(argv[i]))
                return RefuseUnknownOption(argv[i]);
        }
        std::atexit(&ShutdownLogger);
        // Temporaries of saves and downloads that an earlier run was killed
        // in the middle of.
        TempJournal::Sweep();
        if (onApplication)
            onApplication(app);
        CMM::InstallProcessingFactory();
        Document::FileFormat::InstallSystemFileDialogs();
        DataView::InstallWorkSpaceGuideTool();

        // Views that draw with raster need no OpenGL in their windows: the
        // X11 platform would otherwise choose an OpenGL visual for every
        // window, and loading the driver for that made about a fifth of the
        // start under a virtual X server.
        if (GPU::GPUWidget::ChosenBackend() == GPU::Backend::Raster)
            QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
        auto window = std::make_unique<PluginUI>();
        // Two or more files on the command line: the frame-pack effect is
        // the one to open them with.
        if (app.Parameters().size() > 2) {
            SettingsGroupRW root = app.SettingsGroup(QString());
            const int packFrames = TypeId(FilterType::PackFrames);
            if (EditorKeys::kCurrentEffect.Read(root) != packFrames)
                EditorKeys::kCurrentEffect.Write(root, packFrames);
        }
        window->show();
        QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &ZorpaApplication::quit);
        app.postEventsOpenFileFromParams(window.get());

        rc = app.exec();
        window.reset();
    }
    return rc;
}
