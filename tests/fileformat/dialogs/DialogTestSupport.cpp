// Helpers of the dialog tests (see the header).
#include "DialogTestSupport.h"

#include <QDialogButtonBox>
#include <QGuiApplication>

#include <algorithm>

namespace Zorpa::Document::FileFormat::Testing {

namespace {
// Takes the oldest answer off the queue, or the fallback once the queue is empty, so answers are
// used up in the order a test listed them. Q is deduced from both arguments and must come out the
// same, hence the typed QString(), QStringList() and int(...) at the call sites.
template <class Q>
auto Pop(std::vector<Q>& queue, Q fallback)
{
    if (queue.empty())
        return fallback;
    Q front = queue.front();
    queue.erase(queue.begin());
    return front;
}
} // namespace

// The hooks capture this, so the object must stay at its address for as long as they are
// installed.
ScriptedDialogs::ScriptedDialogs()
{
    FileDialogHooks h;
    h.getOpenFileName = [this](QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                               QString* selected, QFileDialog::Options options) {
        calls.push_back({DialogCall::Open, parent, caption, start, filter, selected != nullptr, int(options)});
        return Pop(openAnswers, QString());
    };
    h.getOpenFileNames = [this](QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                                QString* selected, QFileDialog::Options options) {
        calls.push_back({DialogCall::OpenMany, parent, caption, start, filter, selected != nullptr, int(options)});
        return Pop(openManyAnswers, QStringList());
    };
    h.getSaveFileName = [this](QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                               QString* selected, QFileDialog::Options options) {
        calls.push_back({DialogCall::Save, parent, caption, start, filter, selected != nullptr, int(options)});
        return Pop(saveAnswers, QString());
    };
    h.warning = [this](QWidget* parent, const QString& title, const QString& text, int buttons) {
        // A question reuses the path fields: its text goes into start and its button mask into
        // filter as a decimal number, which a test reads back with toInt().
        calls.push_back({DialogCall::Warning, parent, title, text, QString::number(buttons), false, 0});
        return Pop(warningAnswers, int(QDialogButtonBox::No));
    };
    h.runDialog = [this](QDialog& dialog) {
        calls.push_back(
            {DialogCall::Panel, dialog.parentWidget(), dialog.windowTitle(), QString(), QString(), false, 0});
        return onPanel ? onPanel(dialog) : int(QDialog::Rejected);
    };
    // Install hands back the hooks that were in force, and the destructor puts them back. Nested
    // scopes therefore have to end in the reverse order of their creation.
    previous_ = FileDialogHooks::Install(h);
}

ScriptedDialogs::~ScriptedDialogs() { FileDialogHooks::Install(previous_); }

int ScriptedDialogs::Count(DialogCall::Kind kind) const
{
    int n = 0;
    for (const DialogCall& c : calls)
        n += c.kind == kind;
    return n;
}

// The result points into calls, and the next recorded call may move that vector's storage, so use
// it before another dialog runs.
const DialogCall* ScriptedDialogs::Last(DialogCall::Kind kind) const
{
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

QtOwnDialogsScope::QtOwnDialogsScope()
{
    // installed_ stays false here, so the destructor does not install the default-made previous_.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const FileDialogHooks sys = FileDialogHooks::System();
    // Starting from a copy of the system hooks leaves the question and the options dialog as they
    // are; the three file calls below are wrapped. The wrappers hold sys by value because the
    // local is gone when they run.
    FileDialogHooks h = sys;
    const auto own = [](QFileDialog::Options o) { return o | QFileDialog::DontUseNativeDialog; };
    h.getOpenFileName = [sys, own](QWidget* p, const QString& c, const QString& s, const QString& f, QString* sel,
                                   QFileDialog::Options o) { return sys.getOpenFileName(p, c, s, f, sel, own(o)); };
    h.getOpenFileNames = [sys, own](QWidget* p, const QString& c, const QString& s, const QString& f, QString* sel,
                                    QFileDialog::Options o) { return sys.getOpenFileNames(p, c, s, f, sel, own(o)); };
    h.getSaveFileName = [sys, own](QWidget* p, const QString& c, const QString& s, const QString& f, QString* sel,
                                   QFileDialog::Options o) { return sys.getSaveFileName(p, c, s, f, sel, own(o)); };
    previous_ = FileDialogHooks::Install(h);
    installed_ = true;
}

QtOwnDialogsScope::~QtOwnDialogsScope()
{
    if (installed_)
        FileDialogHooks::Install(previous_);
}

ProviderScope::ProviderScope(FileDialogProvider* provider) : previous_(FileFormatManager::GetFileDialogProvider())
{
    FileFormatManager::SetFileDialogProvider(provider);
}

ProviderScope::~ProviderScope() { FileFormatManager::SetFileDialogProvider(previous_); }

DataStorage::PixelPlane MakeTestPlane(uint32_t set, int type, QSize size, bool partlyClear)
{
    DataStorage::PixelPlane plane(set, type, size);
    for (int id = 1; id <= 13; ++id) {
        // A channel the set lacks is skipped, so the same loop serves gray, RGB and RGB with
        // alpha.
        if (!plane.HasChannel(id))
            continue;
        DataStorage::DataChannel& ch = *plane.GetChannelForWrite(id);
        DataStorage::fillRectMax(ch, ch.bounds());
        if (id == 13 && partlyClear) {
            const double zero[1] = {0};
            // A plane 8 wide gets columns 0 to 3 cleared. For a width of 1 the half would be 0, so
            // max makes it 1 and the sole column is cleared.
            DataStorage::fillRect(ch, Zorpa::Detail::RectT<int>(0, 0, std::max(1, size.width() / 2), size.height()),
                                  zero);
        }
    }
    return plane;
}

// The time is counted in polls: 10000 ms gives 1000 ticks of 10 ms. Ticks need a running event
// loop, so make the driver before the blocking call and let the dialog's own loop deliver them.
ModalDriver::ModalDriver(Act act, int timeoutMs) : act_(std::move(act)), remaining_(timeoutMs / 10)
{
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    timer_.start();
}

ModalDriver::~ModalDriver() = default;

void ModalDriver::poll()
{
    // The top-level widgets rather than the active modal widget: platforms
    // differ in when a modal window counts as active.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && act_(w)) {
            acted_ = true;
            timer_.stop();
            return;
        }
    }
    if (--remaining_ > 0)
        return;
    // Rejecting ends the blocked dialog call as cancelled, while Acted() stays false and tells the
    // test why.
    timer_.stop();
    // Give up without hanging the test run.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
}

} // namespace Zorpa::Document::FileFormat::Testing
