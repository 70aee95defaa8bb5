// The first picture opened after the program starts, beside a later open of
// the same picture. Every repetition starts the editor's main routine (the
// program's own start-up) in a fresh process with a home of its own, as on a
// first run; once the window shows and has been idle for a moment it opens a
// 1920 x 1080 camera photograph (EXIF orientation 6, 300 dpi, a GPS position)
// and, after another pause, the same file again. Each open is timed from the
// call to the last frame the view drew before the window fell idle (the
// picture shown, the default effect's automatic run included), and the
// minor page faults meanwhile are counted. Run with the repetitions it is
// registered with and read the medians:
//   QT_QPA_PLATFORM=offscreen build/bench/editor/bench_first_open
//   env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/editor/bench_first_open
#include "core/ZorpaApplication.h"
#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "editor/EditorMessages.h"
#include "editor/PluginUI.h"
#include "editor/RunEditor.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------- the photograph

// A little-endian TIFF header with IFD0 (orientation 6, 300 x 300 dpi, the
// GPS IFD) and the GPS IFD (latitude 48 N), the payload of an Exif segment.
QByteArray ExifPayload()
{
    QByteArray tiff;
    QDataStream out(&tiff, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) { out << tag << type << count << value; };
    // Layout: header 8, IFD0 at 8 with 5 entries (2 + 60 + 4 = 66 bytes, to
    // 74), the two resolutions at 74 and 82, the GPS IFD at 90 with 2 entries
    // (2 + 24 + 4 = 30, to 120), the latitude's three rationals at 120.
    out << quint8('I') << quint8('I') << quint16(42) << quint32(8);
    out << quint16(5);
    entry(0x0112, 3, 1, 6);  // Orientation: rotate 90 clockwise
    entry(0x011A, 5, 1, 74); // XResolution
    entry(0x011B, 5, 1, 82); // YResolution
    entry(0x0128, 3, 1, 2);  // ResolutionUnit: inch
    entry(0x8825, 4, 1, 90); // GPS IFD
    out << quint32(0);
    out << quint32(300) << quint32(1) << quint32(300) << quint32(1);
    out << quint16(2);
    entry(0x0001, 2, 2, quint32('N')); // GPSLatitudeRef "N"
    entry(0x0002, 5, 3, 120);          // GPSLatitude
    out << quint32(0);
    out << quint32(48) << quint32(1) << quint32(6) << quint32(1) << quint32(0) << quint32(1);
    return QByteArray("Exif\0\0", 6) + tiff;
}

bool WritePhoto(const QString& path)
{
    QImage img(1920, 1080, QImage::Format_RGB32);
    {
        QPainter p(&img);
        QLinearGradient g(0, 0, 1920, 1080);
        g.setColorAt(0, QColor(30, 80, 160));
        g.setColorAt(0.5, QColor(220, 190, 90));
        g.setColorAt(1, QColor(40, 140, 60));
        p.fillRect(img.rect(), g);
        for (int i = 0; i < 200; ++i) {
            p.setBrush(QColor::fromHsv((i * 37) % 360, 180, 200));
            p.drawEllipse(QPoint((i * 7919) % 1920, (i * 104729) % 1080), 20 + i % 60, 15 + i % 40);
        }
    }
    QByteArray jpeg;
    {
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        if (!img.save(&b, "JPEG", 92))
            return false;
    }
    const QByteArray payload = ExifPayload();
    QByteArray app1("\xFF\xE1", 2);
    const int length = payload.size() + 2;
    app1.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    jpeg.insert(2, app1); // after the start-of-image marker
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(jpeg) == jpeg.size();
}

// ---------------------------------------------------------------- the child

QString g_photo;
Clock::time_point g_lastFrame;

PluginUI* Window()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<PluginUI*>(top))
            if (w->isVisible())
                return w;
    return nullptr;
}

// Lets the window work until it has been idle for a few event rounds.
void Idle(PluginUI& w)
{
    const Clock::time_point end = Clock::now() + std::chrono::seconds(30);
    for (int idle = 0; idle < 5 && Clock::now() < end;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (w.RunInProgress() || w.IsRunning()) {
            idle = 0;
            continue;
        }
        ++idle;
    }
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Open
{
    double ms = -1;  // from the open to the last frame drawn before the window fell idle
    long faults = 0; // minor page faults meanwhile (fresh memory and code run for the first time)
};

Open TimedOpen(PluginUI& w)
{
    Open o;
    const long faults = MinorFaults();
    const Clock::time_point start = Clock::now();
    g_lastFrame = start;
    if (!w.LoadImageFile(g_photo))
        return o;
    Idle(w);
    o.ms = std::chrono::duration<double, std::milli>(g_lastFrame - start).count();
    o.faults = MinorFaults() - faults;
    return o;
}

void Pause(int ms)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void Measure()
{
    PluginUI* w = Window();
    if (!w) {
        QTimer::singleShot(10, &Measure);
        return;
    }
    Zorpa::Editor::SetMessageAnswerer([](const Zorpa::Editor::MessageRequest& r) {
        return int(r.buttons & QDialogButtonBox::Discard ? QDialogButtonBox::Discard : QDialogButtonBox::Ok);
    });
    for (Zorpa::GPU::GPUWidget* gpu : w->findChildren<Zorpa::GPU::GPUWidget*>())
        QObject::connect(gpu, &Zorpa::GPU::GPUWidget::PaintGPU, [] { g_lastFrame = Clock::now(); });
    Idle(*w);
    Pause(300);
    const Open first = TimedOpen(*w);
    Pause(300);
    w->Data().resultSaved_ = 1;
    const Open later = TimedOpen(*w);
    std::printf("first-open %.3f %ld\nlater-open %.3f %ld\n", first.ms, first.faults, later.ms, later.faults);
    std::fflush(stdout);
    w->Data().resultSaved_ = 1;
    w->close();
    QCoreApplication::quit();
}

void OnApplication(Zorpa::ZorpaApplication& app) { QTimer::singleShot(0, &app, &Measure); }

// ---------------------------------------------------------------- the parent

QString g_self;
QTemporaryDir* g_dir = nullptr;

// One child run: the first and the later open, negative times on failure.
std::pair<Open, Open> RunChild()
{
    QTemporaryDir home;
    for (const char* sub : {"home/.config", "home/.local/share", "home/.cache", "runtime"})
        QDir().mkpath(home.filePath(QLatin1String(sub)));
    QFile::setPermissions(home.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.filePath("home"));
    env.insert("XDG_CONFIG_HOME", home.filePath("home/.config"));
    env.insert("XDG_DATA_HOME", home.filePath("home/.local/share"));
    env.insert("XDG_CACHE_HOME", home.filePath("home/.cache"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    env.insert("NO_AT_BRIDGE", "1");
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(g_self, {QStringLiteral("--child"), g_dir->filePath("photo.jpg")});
    if (!child.waitForFinished(120000))
        child.kill();
    Open first, later;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() != 3)
            continue;
        Open* o = f[0] == "first-open" ? &first : f[0] == "later-open" ? &later : nullptr;
        if (o) {
            o->ms = f[1].toDouble();
            o->faults = f[2].toLong();
        }
    }
    return {first, later};
}

// Manual time: the first open; counters: the later open's time and both
// opens' minor page faults.
void BM_FirstOpenAfterStart(benchmark::State& state)
{
    double laterMs = 0, firstFaults = 0, laterFaults = 0;
    for (auto _ : state) {
        const auto [first, later] = RunChild();
        if (first.ms < 0 || later.ms < 0) {
            state.SkipWithError("the editor did not open the photograph");
            break;
        }
        state.SetIterationTime(first.ms / 1000.0);
        laterMs += later.ms;
        firstFaults += double(first.faults);
        laterFaults += double(later.faults);
    }
    state.counters["later_open_ms"] = benchmark::Counter(laterMs, benchmark::Counter::kAvgIterations);
    state.counters["first_faults"] = benchmark::Counter(firstFaults, benchmark::Counter::kAvgIterations);
    state.counters["later_faults"] = benchmark::Counter(laterFaults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstOpenAfterStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        g_photo = QString::fromLocal8Bit(argv[2]);
        char* args[] = {argv[0], nullptr};
        return RunEditor(1, args, &OnApplication);
    }
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;
    g_dir = &dir;
    if (!WritePhoto(dir.filePath("photo.jpg"))) {
        std::fprintf(stderr, "bench_first_open: the photograph could not be written\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
