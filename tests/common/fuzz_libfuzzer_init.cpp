// Start of a libFuzzer binary: the readers reach translations and settings
// through the application object, which the replay main makes otherwise.
// A campaign lowers the readers' picture limits to 4 megapixels: an input
// of a few bytes that claims a picture of hundreds of megapixels is then
// refused at once instead of decoded for seconds, and the executions go to
// the structure the reader walks. The replay main keeps the default limits,
// so a kept input replays the way it failed.
#include "fileformat/ReaderLimits.h"

#include <QCoreApplication>
#include <QGuiApplication>

// As in fuzz_replay_main.cpp: an entry that lays out text or paints asks
// for a GUI application.
extern "C" bool ZorpaFuzzWantsGuiApplication() __attribute__((weak));

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const bool gui = ZorpaFuzzWantsGuiApplication && ZorpaFuzzWantsGuiApplication();
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QCoreApplication* app = gui ? new QGuiApplication(*argc, *argv) : new QCoreApplication(*argc, *argv);
    (void)app;
    auto& limits = Zorpa::Document::FileFormat::ReaderLimits::Current();
    limits.maxPixels = int64_t(1) << 22;
    limits.maxLibraryMemory = int64_t(256) << 20;
    return 0;
}
