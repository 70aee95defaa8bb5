// The main window form: setupUi into a fresh window, retranslateUi alone (a
// change of language), the first show with layout and polish at interface
// scale 1 and 2, and a page switch; beside each, the same form file built at
// run time by Qt's QUiLoader making our classes. Run under xvfb-run.
#include "editor/form/PluginUIForm.h"

#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTranslator>

#ifdef ZORPA_HAVE_UITOOLS
#include <QUiLoader>
#endif

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Gives seconds, the unit SetIterationTime expects, from a clock that never steps back.
double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The style belongs to the whole application, so a scale set here outlasts the benchmark that set
// it. A ZorpaStyle already in place is kept and only gets the new number; any other style makes
// the cast null, and a new ZorpaStyle goes through SetScale first.
void UseScale(double scale)
{
    auto* current = qobject_cast<Zorpa::Style::ZorpaStyle*>(QApplication::style());
    if (!current) {
        Zorpa::Style::ZorpaStyle::SetScale(new Zorpa::Style::ZorpaStyle, scale);
        current = qobject_cast<Zorpa::Style::ZorpaStyle*>(QApplication::style());
    }
    if (current)
        current->SetScaleValue(scale);
}

void Settle()
{
    // Handling one round of events can post more, such as layout requests, so later rounds pick
    // those up. The fixed count bounds the wait; it does not prove that the queue is empty.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The form file: beside the program's build tree, found upwards.
QString UiFile()
{
    QDir dir(QCoreApplication::applicationDirPath());
    // Tries the program's own directory and at most five parents. A cache that cannot be opened,
    // or that lacks the wanted entry, does not end the search.
    for (int up = 0; up < 6; ++up) {
        const QString cache = dir.filePath("CMakeCache.txt");
        if (QFileInfo::exists(cache)) {
            QFile f(cache);
            if (f.open(QIODevice::ReadOnly)) {
                for (const QByteArray& line : f.readAll().split('\n')) {
                    // The prefix is 30 characters long, so mid(30) leaves just the source
                    // directory: an entry ending in "=/src/app" gives
                    // "/src/app/editor/form/PluginUI.ui".
                    if (line.startsWith("CMAKE_HOME_DIRECTORY:INTERNAL="))
                        return QString::fromUtf8(line.mid(30)) + "/editor/form/PluginUI.ui";
                }
            }
        }
        if (!dir.cdUp())
            break;
    }
    // Nothing found: opening a file with this empty name fails, and the loader benchmarks turn
    // that into their "no form file" error.
    return QString();
}

// The window is the parent of what setupUi builds, so destroying this pair frees the widgets too.
// Construction alone leaves the window empty; each benchmark calls setupUi itself and so decides
// whether it is timed.
struct Generated
{
    QMainWindow window;
    Ui::PluginUIClass ui;
};

void BM_Form_SetupUi(benchmark::State& state)
{
    UseScale(1.0);
    for (auto _ : state) {
        // The clock starts before the allocation, so constructing the QMainWindow counts as well
        // as setupUi.
        const auto t0 = Clock::now();
        auto g = std::make_unique<Generated>();
        g->ui.setupUi(&g->window);
        state.SetIterationTime(Seconds(t0));
        // Teardown comes after the time is handed in and stays out of the figure.
        g.reset();
    }
}
BENCHMARK(BM_Form_SetupUi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Form_RetranslateUi(benchmark::State& state)
{
    UseScale(1.0);
    Generated g;
    g.ui.setupUi(&g.window);
    QTranslator english;
    // A failed load does not stop the benchmark: retranslateUi is still timed, but with unchanged
    // texts, and the label says so.
    const bool loaded = english.load(QCoreApplication::applicationDirPath() + "/../../translations/velmoria_en.qm");
    // every iteration is a change of language: the English wording and the
    // source texts take turns, so the hint texts really change
    bool on = false;
    for (auto _ : state) {
        state.PauseTiming();
        // The swap happens while timing is paused, leaving only retranslateUi in the figure. The
        // first iteration installs English, the second removes it, so 50 iterations give 25 of
        // each.
        if (loaded) {
            if (on)
                QApplication::removeTranslator(&english);
            else
                QApplication::installTranslator(&english);
            on = !on;
        }
        state.ResumeTiming();
        g.ui.retranslateUi(&g.window);
    }
    // Only an odd number of swaps leaves English installed here; removing it keeps later
    // benchmarks on the source texts.
    if (on)
        QApplication::removeTranslator(&english);
    state.SetLabel(loaded ? "source texts and English in turn" : "no translation file");
}
BENCHMARK(BM_Form_RetranslateUi)->Unit(benchmark::kMillisecond)->Iterations(50);

// setupUi and the first show with layout and polish, at the scale given in tenths.
void BM_Form_SetupUiAndFirstShow(benchmark::State& state)
{
    // Benchmark arguments are integers, hence tenths: 10 becomes 1.0 and 20 becomes 2.0.
    const double scale = state.range(0) / 10.0;
    UseScale(scale);
    {
        // one untimed build and show first, so that font and style caches are
        // as warm as for the loader's turn
        Generated warm;
        warm.ui.setupUi(&warm.window);
        warm.window.show();
        Settle();
    }
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto g = std::make_unique<Generated>();
        g->ui.setupUi(&g->window);
        // Scaling comes before the resize and the show, so the first layout already works with
        // scaled widgets.
        Zorpa::Style::ScaleWidgetToStyle(&g->window, true);
        // The window grows with the scale, 740 x 729 at 1 and 1480 x 1458 at 2, so both rows lay
        // out the same area in unscaled terms.
        g->window.resize(int(740 * scale), int(729 * scale));
        g->window.show();
        // show() leaves part of the layout and painting to posted events; without this call inside
        // the timed stretch that work would be missed.
        Settle();
        state.SetIterationTime(Seconds(t0));
        g.reset();
    }
    // Puts the shared style back, since the last row would otherwise leave it at 2.
    UseScale(1.0);
}
BENCHMARK(BM_Form_SetupUiAndFirstShow)
    ->Arg(10)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_Form_PageSwitch(benchmark::State& state)
{
    UseScale(1.0);
    Generated g;
    g.ui.setupUi(&g.window);
    g.window.show();
    Settle();
    int page = 0;
    for (auto _ : state) {
        // A step of 7 reaches all pages only if the page count is not a multiple of 7. With 10
        // pages the order is 7, 4, 1, 8, 5, 2, 9, 6, 3, 0; with 7 pages it would stay on page 0
        // and time no switch.
        page = (page + 7) % g.ui.stackedWidget->count(); // steps through every page
        const auto t0 = Clock::now();
        g.ui.stackedWidget->setCurrentIndex(page);
        Settle();
        // repaint() paints at once instead of queueing, so a full paint of the window is in every
        // sample.
        g.window.repaint();
        state.SetIterationTime(Seconds(t0));
    }
}
BENCHMARK(BM_Form_PageSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(46);

#ifdef ZORPA_HAVE_UITOOLS

// QUiLoader making the widget library's classes by name, as the generated
// code does.
class FormLoader : public QUiLoader
{
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        // Built once, on the first call, and shared by all loaders. The keys must match the class
        // names in the form file exactly, namespace included; a custom class without a row here is
        // left to QUiLoader.
        static const std::map<QString, std::function<QWidget*(QWidget*)>> make = {
            {"Zorpa::GUI::ZorpaParam", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::ZorpaParam(p); }},
            {"Zorpa::GUI::PowerParam", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::PowerParam(p); }},
            {"ZorpaDualParam", [](QWidget* p) -> QWidget* { return new ZorpaDualParam(p); }},
            {"Zorpa::GUI::ZorpaShiftParam", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::ZorpaShiftParam(p); }},
            {"Zorpa::GUI::colorButton", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::colorButton(p); }},
            {"Zorpa::GUI::LightDir", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::LightDir(p); }},
            {"Zorpa::GUI::Slopping", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::Slopping(p); }},
            {"Zorpa::GUI::TexturePrew", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::TexturePrew(p); }},
            {"Zorpa::GUI::IconComboBox", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::IconComboBox(p); }},
            {"Zorpa::GUI::GrayMixer", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::GrayMixer(p); }},
            {"Zorpa::GUI::HueSaturationWidget",
             [](QWidget* p) -> QWidget* { return new Zorpa::GUI::HueSaturationWidget(p); }},
            {"Zorpa::GUI::ColorShifter", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::ColorShifter(p); }},
            {"Zorpa::GUI::MatrixMixer", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::MatrixMixer(p); }},
            {"Zorpa::GUI::RollupBar", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::RollupBar(p); }},
            {"Zorpa::GUI::RollupBox", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::RollupBox(p); }},
            {"Zorpa::GUI::ZorpaStyledPushBTab",
             [](QWidget* p) -> QWidget* { return new Zorpa::GUI::ZorpaStyledPushBTab(p); }},
            {"Zorpa::GUI::ZorpaComboBox", [](QWidget* p) -> QWidget* { return new Zorpa::GUI::ZorpaComboBox(p); }},
            {"Zorpa::DataView::ImageWindow",
             [](QWidget* p) -> QWidget* { return new Zorpa::DataView::ImageWindow(p); }},
            {"Zorpa::DataView::Navigator", [](QWidget* p) -> QWidget* { return new Zorpa::DataView::Navigator(p); }},
            {"PostSignUI", [](QWidget* p) -> QWidget* { return new PostSignUI(p); }},
        };
        const auto it = make.find(className);
        // Qt's own widget classes take this way.
        if (it == make.end())
            return QUiLoader::createWidget(className, parent, name);
        QWidget* w = it->second(parent);
        // The constructors above receive only the parent, so the name from the form file has to be
        // set by hand; lookups and connections by object name depend on it.
        w->setObjectName(name);
        return w;
    }
};

void BM_QUiLoader_Build(benchmark::State& state)
{
    UseScale(1.0);
    const QString path = UiFile();
    // One loader serves all iterations, which keeps its construction out of the time.
    FormLoader loader;
    for (auto _ : state) {
        // A fresh QFile each time starts reading at the beginning, so opening, reading and parsing
        // the form are part of every sample.
        QFile file(path);
        const auto t0 = Clock::now();
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no form file");
            break;
        }
        // Loaded without a parent, the widget belongs to this pointer and is destroyed at the end
        // of the iteration, after its time is recorded.
        std::unique_ptr<QWidget> w(loader.load(&file));
        state.SetIterationTime(Seconds(t0));
        if (!w) {
            state.SkipWithError(qPrintable(loader.errorString()));
            break;
        }
    }
}
BENCHMARK(BM_QUiLoader_Build)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Follows the same steps as BM_Form_SetupUiAndFirstShow, in the same order and at the same sizes,
// so that the two differ only in how the widgets are made. A change to one needs the same change
// in the other.
void BM_QUiLoader_BuildAndFirstShow(benchmark::State& state)
{
    const double scale = state.range(0) / 10.0;
    UseScale(scale);
    const QString path = UiFile();
    FormLoader loader;
    {
        // The untimed warm-up passes over failures in silence; the loop below meets the same
        // failure and reports it.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            std::unique_ptr<QWidget> warm(loader.load(&file));
            if (warm) {
                warm->show();
                Settle();
            }
        }
    }
    for (auto _ : state) {
        QFile file(path);
        const auto t0 = Clock::now();
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no form file");
            break;
        }
        std::unique_ptr<QWidget> w(loader.load(&file));
        // Checked before the scaling, because load() returns null for a form it cannot build.
        if (!w) {
            state.SkipWithError(qPrintable(loader.errorString()));
            break;
        }
        Zorpa::Style::ScaleWidgetToStyle(w.get(), true);
        w->resize(int(740 * scale), int(729 * scale));
        w->show();
        Settle();
        state.SetIterationTime(Seconds(t0));
    }
    // Also reached after the error breaks, so a failed row does not leave its scale behind.
    UseScale(1.0);
}
BENCHMARK(BM_QUiLoader_BuildAndFirstShow)
    ->Arg(10)
    ->Arg(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

#endif

} // namespace
