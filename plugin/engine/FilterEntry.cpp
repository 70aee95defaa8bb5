// The engine's in-process filter entry: one call per host selector with the
// substitute filter record. Start builds the application around the host's
// image and either runs the editor window on it or, when the host repeats or
// replays a recorded step, the stored effect without any window; the result
// goes back into the host's image and the chosen parameters to the host's
// scripting system. Everything runs on the engine's main thread; the effect
// runs on a calculation thread.
#include "plugin/engine/EngineEntry.h"

#include "core/CrashReporter.h"
#include "core/ProductInfo.h"
#include "core/ZorpaApplication.h"
#include "datastorage/PixelPlane.h"
#include "editor/EditorMessages.h"
#include "editor/PluginUI.h"
#include "editor/presets/PresetInfo.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/support/CalcThread.h"
#include "effects/support/DataUtils.h"
#include "effects/support/TransparencyLock.h"
#include "gui/ZorpaProgressWindow.h"
#include "plugin/engine/EngineErrors.h"
#include "plugin/engine/EngineHost.h"
#include "plugin/engine/EngineLog.h"
#include "plugin/engine/HostExchange.h"
#include "plugin/engine/ParameterBlock.h"
#include "plugin/glue/Glue.h"
#include "plugin/glue/GlueAPI.h"
#include "print/SignParams.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>

#include <cmath>
#include <memory>

namespace Zorpa::Engine {

using namespace Zorpa::Host;

namespace {

QString Title()
{
    return QStringLiteral("%1 %2 v.%3")
        .arg(GetLocalizedOrganizationName(), GetLocalizedProductName(), GetProductVersion());
}

// The text is looked up in the "QObject" translation context; extra is appended untranslated,
// which suits file names and error details.
void Message(const QString& title, const char* text, const QString& extra = QString())
{
    Editor::ShowMessage(nullptr, Editor::MessageKind::Critical, title,
                        QCoreApplication::translate("QObject", text) + extra);
}

// ---- the application object of one About or Start ----

EngineHooks g_hooks;

// Returns an application the caller must hand to TakeDown, or null after an error box has been
// shown. The argument variables are static because QApplication keeps references to them for its
// whole life.
ZorpaApplication* BuildApplication()
{
    static int argc = 1;
    static char name[] = "Velmoria_64.plugin";
    static char* argv[] = {name, nullptr};
    ZorpaApplication* app = nullptr;
    try {
        if (g_hooks.beforeApplication)
            g_hooks.beforeApplication();
        app = new ZorpaApplication(argc, argv);
        if (!ZorpaApplication::instance()) {
            ShowErrorBox(QStringLiteral("Application constructor failed"));
            delete app;
            return nullptr;
        }
        if (g_hooks.afterApplication)
            g_hooks.afterApplication(*app);
    } catch (...) {
        qCCritical(lcEngine, "Exception during Application initialization");
        ShowErrorBox(QStringLiteral("Exception during Application initialization"));
        // When the constructor itself threw, app is still null and the delete does nothing; when
        // the later hook threw, this removes the finished object.
        delete app;
        return nullptr;
    }
    // With the lock on, the release of the last QEventLoopLocker could quit the application.
    // Interactive turns it on again just before its event loop.
    QCoreApplication::setQuitLockEnabled(false);
    return app;
}

// Takes the pointer by reference and clears it, so the caller is not left with the address of a
// deleted application.
void TakeDown(ZorpaApplication*& app)
{
    qCDebug(lcEngine, "Taking the application down");
    delete app;
    app = nullptr;
    qCDebug(lcEngine, "The application is down");
}

// ---- the parameter block in the host's handle ----

// Locks the block: its address, or null (also for a handle too small to be a block).
ParameterBlock* LockBlock(FilterRecord& fr)
{
    if (!fr.parameters || myGetPIHandleSize(fr.parameters) < int32_t(sizeof(ParameterBlock)))
        return nullptr;
    // Every non-null result must be paired with myUnlockPIHandle on the same handle by the caller.
    return reinterpret_cast<ParameterBlock*>(myLockPIHandle(fr.parameters, false));
}

struct BlockTexts
{
    QString name, params, sign;
};

// Copies the texts out of the block's fixed arrays. strnlen stops at the array's end, so a name
// that fills the array without a terminating zero is still read within bounds.
BlockTexts ReadBlock(const ParameterBlock& block)
{
    BlockTexts t;
    t.name = QString::fromUtf8(block.modeName, int(strnlen(block.modeName, sizeof block.modeName)));
    t.params = TextFromBlock(block.paramsText, sizeof block.paramsText);
    t.sign = TextFromBlock(block.signText, sizeof block.signText);
    return t;
}

// The effect a host's stored parameters name, when this program runs it;
// else 0 (a name no effect has, or the frame-pack effect, which the engine
// does not hold).
int HeldMode(const QString& name)
{
    const int mode = FilterTypeByDisplayName(name);
    const FilterDescriptor* row = mode ? FindFilterDescriptor(mode) : nullptr;
    return row && row->create && FilterRunsHere(*row) ? mode : 0;
}

// The effects for which Windowless must open the texture library before it runs them.
bool LibraryEffect(int mode) { return mode == 1 || mode == 2 || mode == 12 || mode == 21; }

// ---- the two paths of Start ----

void Interactive(FilterRecord& fr, ParameterBlock& block, int16_t* result)
{
    // Declared before the window, which holds its address, so that it is destroyed after the
    // window.
    EngineHost host;
    auto window = std::make_unique<PluginUI>(nullptr, &host, result);
    if (block.fromHost) {
        const BlockTexts t = ReadBlock(block);
        // Parameters of an effect this program does not run are refused: the
        // window opens on its own effect.
        if (!HeldMode(t.name))
            Message(Title(), "Error: unknown plugin mode");
        window->ApplyHostParameters(t.name, t.params, t.sign);
    }
    window->show();
    if (g_hooks.windowShown)
        g_hooks.windowShown(*window);
    QCoreApplication::setQuitLockEnabled(true);
    QApplication::exec();
    // Handles events still queued when the loop ended, before the result is looked at and the
    // window's values are read.
    QCoreApplication::processEvents();
    // Start has preset the result to cancelled, so the parameters are stored only if it was set to
    // 0 while the window was open.
    if (*result == 0) {
        const QString name = window->CurrentEffectName();
        const QString params = window->ParameterText();
        const QString sign = window->SignatureText();
        // What the block cannot keep whole is refused, not cut.
        if (!BlockModeName(name, block) || !BlockText(params, block.paramsText, sizeof block.paramsText) ||
            !BlockText(sign, block.signText, sizeof block.signText)) {
            Message(Title(), "The parameters of this effect are too long to keep for the host application");
            *result = userCanceledErr;
        } else {
            // Runs only after all three texts fitted, so the host never records a shortened step.
            write_parameters_to_host(block);
            block.showDialog = 0;
        }
    }
    (void)fr;
}

void Windowless(FilterRecord& fr, ParameterBlock& block, int16_t* result, const QString& title)
{
    qCDebug(lcEngine, "Start without a window: applying the stored effect");
    const BlockTexts texts = ReadBlock(block);
    DataUtils data;
    // A host's parameters name pictures in the libraries' places only.
    data.fileAllowed = [&data](const QString& path) { return DataUtils::InLibraryPlaces(path, data); };
    // Declared after data, whose address it keeps, so the worker is destroyed first.
    CalcThread worker(&data);
    worker.Progress().SetBarRange(0, 100);
    worker.SetSilent(true);
    bool usable = true;
    const int mode = HeldMode(texts.name);
    int presetType = 0;
    QStringList names;
    QVariantList values;
    // The mode is checked before the parameters are parsed, so an unknown effect gives one message
    // and not two. All these checks come before the host's picture is read.
    if (mode == 0) {
        Message(title, "Error: unknown plugin mode");
        usable = false;
    } else if (!PresetFromInfo(texts.params, presetType, names, values)) {
        Message(title, "Error of parsing of parameter block");
        usable = false;
    }
    if (usable && LibraryEffect(mode)) {
        const QString zip = TextureLibraryFile();
        if (zip.isEmpty() || !data.textureLibrary.SetZipFile(zip)) {
            Message(title, "Error of opening of archive", QStringLiteral(" \n") + zip);
            usable = false;
        } else {
            data.textureLibraryPath = zip;
        }
    }
    if (!usable) {
        qCWarning(lcEngine, "The stored parameters cannot be used: nothing is applied");
        *result = userCanceledErr;
        return;
    }
    // The bar runs to 10000 so that a fraction can be shown finely: 0.2534 becomes 2534.
    ZorpaProgressWindow progress(QCoreApplication::translate("QObject", "Processing image"), title, 0, 10000);
    progress.setWindowFlags(progress.windowFlags() | Qt::WindowTitleHint);
    // Closing the progress window reaches the worker as a request to cancel; the loop below then
    // waits for the thread to end.
    QObject::connect(&progress, &QDialog::finished, &worker, &CalcThread::setCancel);
    progress.setValue(0);
    if (g_hooks.showProgress)
        progress.show();
    // Lets the window paint before the slow read. User input is held back, not dropped, and is
    // delivered by the event processing in the loop below.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    IntRect rect;
    if (!HostGetMask(data, rect)) {
        Message(title, "Error loading image data from host application");
        *result = userCanceledErr;
        // Start catches this, logs the text, unlocks the block and takes the application down.
        throw StartError("the host's picture could not be read");
    }
    bool ok = false;
    if (!worker.Progress().IsCanceled()) {
        // Replaces the value Start stored from HostOutputOpaque() before the effect runs.
        OpaqueHostOutput().store(fr.outTransparencyMask == 0);
        std::unique_ptr<filterBase> effect(CreateNamedFilter(mode));
        std::unique_ptr<filterBase> classic(mode != 1 ? CreateNamedFilter(1) : nullptr);
        worker.SetFilter(effect.get());
        // Classic has no second pass; every other effect may ask for a
        // Classic one.
        worker.SetSecondPassFilter(classic.get());
        worker.SetFirstPass(true, names, values);
        worker.Progress().Reset();
        if (effect) {
            worker.start(QThread::InheritPriority);
            QThread::msleep(50);
            // wait(50) returns early when the thread ends; otherwise the bar is refreshed about
            // every 50 ms without a busy loop. Processing events here is what lets a click on the
            // progress window cancel the run.
            while (worker.isRunning()) {
                progress.setValue(int(std::lround(worker.Progress().Fraction() * 10000.0)));
                QCoreApplication::processEvents();
                worker.wait(50);
            }
            // A cancelled run is not written back even if the worker reports success, so the host
            // keeps its picture.
            ok = worker.RunOk() && !worker.Progress().IsCanceled();
        }
        // The worker outlives both effects, which are deleted at the end of this block, so it must
        // not keep their addresses.
        worker.SetFilter(nullptr);
        worker.SetSecondPassFilter(nullptr);
    }
    if (ok) {
        // The signature is drawn over the finished effect, with the result plane as both source
        // and target, so it has to come before the write to the host.
        if (!texts.sign.isEmpty()) {
            SignParams sign;
            if (SignParamsFromText(texts.sign, sign) && sign.enabled)
                data.postSign.Render(sign, data.resultPlane.Bounds(), data.resultPlane, data.resultPlane, nullptr);
        }
        bool written = false;
        try {
            written = WriteResultToHost(data.resultPlane, rect);
        } catch (...) {
            // An exception during the write is treated like a refused one, so the user gets the
            // same message and the call ends as cancelled.
            written = false;
        }
        if (!written) {
            Message(title, "Error saving image data back to host application");
            ok = false;
        }
    }
    progress.hide();
    qCInfo(lcEngine, "%s",
           ok ? "The stored effect was applied to the host's picture" : "The stored effect was not applied");
    *result = ok ? noErr : userCanceledErr;
}

// Runs one whole filter call: build the application, lock the block, take over a recorded step if
// the host gives one, then choose the window or the stored effect. The result is preset to
// cancelled, so only a path that succeeds has to change it.
void Start(FilterRecord& fr, int16_t* result)
{
    qCDebug(lcEngine, "Start");
    ZorpaApplication* app = BuildApplication();
    if (!app) {
        *result = filterBadParameters;
        return;
    }
    const QString title = Title();
    *result = userCanceledErr;
    ParameterBlock* block = nullptr;
    try {
        block = LockBlock(fr);
        if (!block) {
            // Without its block the call cannot keep or find its parameters.
            qCWarning(lcEngine, "The parameter block could not be locked");
            TakeDown(app);
            return;
        }
        // The block stays with the host between calls, so a flag left from an earlier recorded
        // step must be cleared first.
        block->fromHost = 0;
        Glue::ParameterTree tree;
        // An empty tree counts as no recorded step; the block then keeps the parameters of the
        // last run, which is what a repeat applies.
        if (Glue::read_parameters_from_host(tree) && !tree.empty()) {
            block->fromHost = 1;
            qCDebug(lcEngine, "The host gave the parameters of a recorded step");
            QString error;
            if (!FillBlockFromTree(*block, tree, &error)) {
                Message(title, "The parameters from the host application cannot be used", QStringLiteral("\n") + error);
                throw StartError("the host's parameters cannot be used: " + error.toStdString());
            }
            // For a recorded step the host's play setting decides about the window. Without one,
            // showDialog keeps the value left by the Parameters call.
            if (fr.descriptorParameters)
                block->showDialog = fr.descriptorParameters->playInfo == plugInDialogDisplay ? 1 : 0;
        }
        // Both flags are stored before the choice of path, so the window and the windowless run
        // start from the same values.
        TransparencyLocked().store(HostTransparencyLocked());
        OpaqueHostOutput().store(HostOutputOpaque());
        if (block->showDialog)
            Interactive(fr, *block, result);
        else
            Windowless(fr, *block, result, title);
    } catch (const std::exception& e) {
        qCWarning(lcEngine, "Start stopped: %s", e.what());
        *result = userCanceledErr;
    } catch (const char* text) {
        // The editor window's construction throws its reason as text.
        qCWarning(lcEngine, "Start stopped: %s", text);
        *result = userCanceledErr;
    } catch (...) {
        qCWarning(lcEngine, "Start stopped by an unknown exception");
        *result = userCanceledErr;
    }
    // Every way out leaves the block unlocked and asking for no dialog.
    if (block) {
        // Clearing the flag makes the next Start run without a window unless a Parameters call
        // comes first.
        block->showDialog = 0;
        myUnlockPIHandle(fr.parameters);
    }
    TakeDown(app);
    // Empty rectangles ask the host for no further pixels, since the result has already been
    // written. The 32-bit set is cleared too when the host supplies it.
    fr.inRect = fr.outRect = fr.maskRect = Rect16{0, 0, 0, 0};
    if (fr.bigDocumentData)
        fr.bigDocumentData->inRect32 = fr.bigDocumentData->outRect32 = fr.bigDocumentData->maskRect32 =
            VRect{0, 0, 0, 0};
    qCDebug(lcEngine, "Start ended with result %d", int(*result));
}

// Needs no filter record: it builds an application just for the box and removes it again. A
// failure is reported as bad parameters.
void About(int16_t* result)
{
    qCDebug(lcEngine, "About");
    try {
        ZorpaApplication* app = BuildApplication();
        if (!app) {
            *result = filterBadParameters;
            return;
        }
        if (g_hooks.showAbout)
            g_hooks.showAbout();
        TakeDown(app);
        *result = noErr;
    } catch (const char* text) {
        qCWarning(lcEngine, "About stopped: %s", text);
        *result = filterBadParameters;
    } catch (...) {
        *result = filterBadParameters;
    }
}

} // namespace

EngineHooks& Hooks() { return g_hooks; }

void FilterEntry(int16_t selector, void* record, intptr_t*, int16_t* result)
{
    CrashReporterScope crash;
    // The record of an About call is not a filter record, so it is never cast to one; the current
    // record is null during that call.
    auto* fr = selector == filterSelectorAbout ? nullptr : static_cast<FilterRecord*>(record);
    CurrentFilterRecord() = fr;
    // A missing block is only noted here, because the selectors answer it differently: Start ends
    // as cancelled, while Parameters and Prepare report bad parameters.
    bool blockMissing = false;
    if (fr && !fr->parameters) {
        qCDebug(lcEngine, "A new parameter block for the host to keep");
        Handle h = myNewPIHandle(int32_t(sizeof(ParameterBlock)));
        if (!h) {
            qCWarning(lcEngine, "The host gave no memory for the parameter block");
            blockMissing = true;
        } else if (char* p = myLockPIHandle(h, false)) {
            // The block is initialised before the record gets the handle, so the host never holds
            // an unfilled one.
            InitBlock(*reinterpret_cast<ParameterBlock*>(p));
            myUnlockPIHandle(h);
            fr->parameters = h;
        } else {
            qCWarning(lcEngine, "The new parameter block could not be locked");
            myDisposePIHandle(h);
            blockMissing = true;
        }
    }
    switch (selector) {
    case filterSelectorAbout: About(result); break;
    case filterSelectorParameters:
        qCDebug(lcEngine, "Parameters: the next Start shows the window");
        if (ParameterBlock* block = fr ? LockBlock(*fr) : nullptr) {
            // Asks the next Start for the window. Start clears the flag again, so a repeat that
            // sends Start without Parameters applies the stored effect directly.
            block->showDialog = 1;
            myUnlockPIHandle(fr->parameters);
        }
        *result = blockMissing ? filterBadParameters : noErr;
        break;
    case filterSelectorPrepare:
        qCDebug(lcEngine, "Prepare");
        fr->maxSpace = 20971520;
        fr->bufferSpace = 0;
        *result = blockMissing ? filterBadParameters : noErr;
        break;
    case filterSelectorStart:
        if (blockMissing)
            *result = userCanceledErr; // a call without its block stops here
        else
            Start(*fr, result);
        break;
    case filterSelectorContinue:
        qCDebug(lcEngine, "Continue");
        fr->inRect = fr->outRect = fr->maskRect = Rect16{0, 0, 0, 0};
        break;
    case filterSelectorFinish: qCDebug(lcEngine, "Finish"); break;
    default:
        qCWarning(lcEngine, "Unknown selector %d", int(selector));
        *result = filterBadParameters;
        break;
    }
    // The record belongs to the host and is used for this call only, so the shared pointer is
    // cleared before returning.
    CurrentFilterRecord() = nullptr;
}

} // namespace Zorpa::Engine

// C linkage and default visibility keep the exported name plain, so it can be found by that name
// in the program. The data pointer is passed along, but FilterEntry does not use it.
extern "C" __attribute__((visibility("default"))) void slave_ENTRYPOINT(int16_t selector, void* record, intptr_t* data,
                                                                        int16_t* result)
{
    Zorpa::Engine::FilterEntry(selector, record, data, result);
}
