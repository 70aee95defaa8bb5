// Replay main of the fuzz entries when they are not built with libFuzzer:
// feeds every file named on the command line (folders are walked) to
// LLVMFuzzerTestOneInput once, in name order. A reader that crashes, hangs or
// trips a sanitizer on one of them fails the run.
#include <QCoreApplication>
#include <QDirIterator>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// An entry that lays out text or paints defines this to answer true: it
// then runs under a GUI application (the offscreen platform unless
// QT_QPA_PLATFORM names another).
extern "C" bool ZorpaFuzzWantsGuiApplication() __attribute__((weak));

int main(int argc, char** argv)
{
    // Readers reach translations and settings through the application object.
    std::unique_ptr<QCoreApplication> app;
    if (ZorpaFuzzWantsGuiApplication && ZorpaFuzzWantsGuiApplication()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app.reset(new QGuiApplication(argc, argv));
    } else {
        app.reset(new QCoreApplication(argc, argv));
    }
    int files = 0;
    for (int a = 1; a < argc; ++a) {
        QStringList paths;
        const QString arg = QString::fromLocal8Bit(argv[a]);
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << it.next();
        } else {
            paths << arg;
        }
        paths.sort();
        for (const QString& path : paths) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray d = f.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(QFileInfo(path).fileName()));
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(d.constData()), size_t(d.size()));
            ++files;
        }
    }
    std::printf("replayed %d inputs\n", files);
    return files > 0 ? 0 : 1;
}
