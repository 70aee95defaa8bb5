// Start of a libFuzzer binary: the readers reach translations and settings
// through the application object, which the replay main makes otherwise.
#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
    return 0;
}
