// The window's wiring, row by row on the real window: the top panel's
// buttons carry the application actions and reach their slots; the mask and
// view buttons; the texture combos reach their own slots and not the run
// request; the effect pages' widgets reach the run request by class (the
// Glitch seed only when its editing ends, inner spin boxes and plain or
// unnamed tool buttons not at all); errors of the calculation thread are
// shown on the GUI thread; the moved crop frame sets the crop offsets.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/ActionSet.h"
#include "core/SettingsMap.h"
#include "dataview/ImageWindow.h"
#include "dataview/tools/PreviewRectTool.h"
#include "editor/PluginUI.h"
#include "editor/mask/MaskModel.h"
#include "editor/presets/PresetsDialog.h"
#include "effects/framework/filterBase.h"
#include "effects/support/CalcThread.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileSaveOptions.h"
#include "gui/ColorSwatches.h"
#include "gui/EffectPickers.h"
#include "gui/ZorpaDualParam.h"
#include "gui/ZorpaParam.h"
#include "gui/ZorpaShiftAngle.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <thread>

namespace {

using Zorpa::Document::FileFormat::FileDialogProvider;
using Zorpa::Document::FileFormat::FileFormatManager;
using Zorpa::Document::FileFormat::SaveOptionsPtr;

// Serves the tests for which any loadable picture will do; MovingTheCropFrameSetsTheOffsets draws
// its own, since its numbers depend on the picture's size.
QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

// Counts the open and save dialogs and cancels them.
class CountingDialogs : public FileDialogProvider
{
public:
    // The counters only grow and are not reset between clicks, so a test compares them with the
    // value it read just before its own click.
    int opens = 0;
    int saves = 0;
    QStringList RunOpenDialog(QWidget*, FileFormatManager*, const QString&, bool, const QString&) override
    {
        ++opens;
        return {};
    }
    SaveOptionsPtr RunSaveDialog(QWidget*, FileFormatManager*, Zorpa::Document::FileFormat::FileFormatBase*,
                                 const QString&, const QString&, const Zorpa::DataStorage::PixelPlane&,
                                 const Zorpa::Document::MetaData::ptr_t&, const QString&, bool) override
    {
        ++saves;
        return SaveOptionsPtr();
    }
};

// Records the class of every modal window that opens while it lives and
// closes it.
class ModalCloser
{
public:
    // A modal dialog runs its own event loop, and the click that opened it does not return until
    // the dialog closes. The timer keeps firing inside that nested loop, which lets it close the
    // dialog from within. The object must therefore exist before the click.
    ModalCloser()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m)
                return;
            // The class name is taken before the window is closed, as the window may be gone
            // afterwards. A window still open at the next tick is recorded again, so look for a
            // name with contains() and do not count entries.
            seen << QString::fromLatin1(m->metaObject()->className());
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            else
                m->close();
        });
        timer_.start();
    }
    QStringList seen;

private:
    // Declared after seen and so destroyed before it. The connection ends with its sender, the
    // timer, so the lambda cannot run on a dead closer.
    QTimer timer_;
};

// Fixture that puts counters in place of the file dialogs, so a click on an open, save or preset
// button can be followed to its end without anyone answering a dialog.
class WiringTest : public EditorWindowSaveTest
{
protected:
    void BeforeWindow() override
    {
        EditorWindowSaveTest::BeforeWindow();
        // The provider is a pointer to a member of this fixture and is held statically, beyond the
        // life of one test. TearDown() has to clear it, and the preset hook that captures this, or
        // the next user would call into a destroyed object.
        FileFormatManager::SetFileDialogProvider(&dialogs);
        PresetsUI::SetFileNameHook([this](bool, const QString&) {
            ++presetFileAsks;
            return QString();
        });
    }
    void TearDown() override
    {
        // The base tears down first, so anything that teardown sets off still meets the counting
        // hooks and not a real dialog.
        EditorWindowSaveTest::TearDown();
        PresetsUI::SetFileNameHook(nullptr);
        FileFormatManager::SetFileDialogProvider(nullptr);
    }
    // True when sender's signal reached the window's run request,
    // filterFldUpdated() (the connection is gone afterwards). The wiring
    // joins the run request by its meta-object method, so it is looked up
    // the same way; a renamed slot fails the lookup's check.
    bool ReachesRunRequest(QObject* sender, const QMetaMethod& signal)
    {
        const QMetaMethod runRequest =
            PluginUI::staticMetaObject.method(PluginUI::staticMetaObject.indexOfSlot("filterFldUpdated()"));
        // A failed lookup gives an invalid QMetaMethod, which disconnect() treats as a wildcard
        // for any slot of the receiver. Without this check a renamed slot would make the function
        // answer true for every sender that has some connection to the window on that signal.
        EXPECT_TRUE(runRequest.isValid());
        // disconnect() returns true only if it removed something, which is what makes it usable as
        // a question. Asking twice about the same sender and signal gives false the second time,
        // so each pair can be asked once per window.
        return QObject::disconnect(sender, signal, w.get(), runRequest);
    }

    CountingDialogs dialogs;
    int presetFileAsks = 0;
};

} // namespace

// Walks one table twice, before and after a picture is loaded. Save, print and run are the rows
// whose state changes; the others are enabled from the start.
TEST_F(WiringTest, TopPanelButtonsCarryTheApplicationActions)
{
    auto* set = w->findChild<Zorpa::TVelmoriaActionSet*>();
    ASSERT_NE(set, nullptr);
    const struct
    {
        const char* button;
        QAction* action;
        bool enabledBeforeLoad;
        bool enabledAfterLoad;
    } rows[] = {
        {"btnLink", set->actionHomePage(), true, true},
        {"btnFileLoad", set->actionOpen(), true, true},
        {"btnFileSave", set->actionSave(), false, true},
        {"btnPrint", set->actionPrint(), false, true},
        {"btnBatch", set->actionBatch(), true, true},
        {"btnLoadPresets", set->actionLoadPreset(), true, true},
        {"btnSavePresets", set->actionSavePreset(), true, true},
        {"btnRun", set->actionRun(), false, true},
        {"btnInfo", set->actionAbout(), true, true},
        {"btnHelp", set->actionHelp(), true, true},
        {"btnOption", set->actionPreferences(), true, true},
    };
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        auto* b = Find<QToolButton>(r.button);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(r.action, nullptr);
        // setDefaultAction() overwrites the button's icon and tool tip with the action's. An
        // action that had not first taken over the button's look would leave it blank, which the
        // tool tip and icon checks below would show.
        EXPECT_EQ(b->defaultAction(), r.action);
        // The button keeps its look: the action took it over.
        EXPECT_EQ(r.action->toolTip(), b->toolTip());
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_EQ(b->isEnabled(), r.enabledBeforeLoad);
    }
    // isVisibleTo() asks whether the button would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(Find("btnOK")->isVisibleTo(w.get()));
    ASSERT_TRUE(Loaded(Photo()));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        EXPECT_EQ(Find<QToolButton>(r.button)->isEnabled(), r.enabledAfterLoad);
        // The action is checked beside the button because other places that offer the same action,
        // such as a menu, take their state from it.
        EXPECT_EQ(r.action->isEnabled(), r.enabledAfterLoad);
    }
}

TEST_F(WiringTest, EachTopPanelButtonReachesItsSlot)
{
    // With autorun on, a result could exist before btnRun is clicked, and the click would prove
    // nothing.
    w->SetAutorun(false);
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(Loaded(Photo()));
    ASSERT_FALSE(w->ResultReady());
    // Run first: the save needs a result.
    Find<QToolButton>("btnRun")->click();
    Settle(*w);
    EXPECT_TRUE(w->ResultReady()) << "btnRun";

    // Each row expects either a modal dialog of a given class or one more call of a counting hook.
    // Printing is not in the table, as it opens a panel inside the window;
    // PrintOpensThePanelOnceAPictureIsOpen covers it.
    const struct
    {
        const char* button;
        const char* modal; // the class of the dialog it opens ("" none)
        int* counter;      // a hook it reaches (null none)
    } rows[] = {
        {"btnFileLoad", "", &dialogs.opens},      {"btnFileSave", "", &dialogs.saves},
        {"btnBatch", "BatchUI", nullptr},         {"btnLoadPresets", "", &presetFileAsks},
        {"btnSavePresets", "PresetsUI", nullptr}, {"btnOption", "OptionsUI", nullptr},
        {"btnInfo", "QMessageBox", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        const int before = r.counter ? *r.counter : 0;
        // Created anew for each row, so seen starts empty and a dialog from an earlier row cannot
        // satisfy this one.
        ModalCloser closer;
        Find<QToolButton>(r.button)->click();
        Settle(*w);
        if (r.counter) {
            EXPECT_EQ(*r.counter, before + 1);
        }
        // A row that names a class needs it among the windows seen; a row without one fails if any
        // modal window appeared, even when its counter went up as expected.
        if (*r.modal)
            EXPECT_TRUE(closer.seen.contains(r.modal)) << closer.seen.join(',').toStdString();
        else
            EXPECT_TRUE(closer.seen.isEmpty()) << closer.seen.join(',').toStdString();
    }
}

TEST_F(WiringTest, MaskAndViewButtonsReachTheirSlots)
{
    ASSERT_TRUE(w->SelectEffect("Glitch"));
    ASSERT_TRUE(Loaded(Photo()));
    auto* undo = Find<QToolButton>("btnUndo");
    auto* redo = Find<QToolButton>("btnRedo");
    auto* pen = Find<QAbstractButton>("btnRedPen");
    auto* eraser = Find<QAbstractButton>("btnErasePen");
    ASSERT_TRUE(undo && redo && pen && eraser);

    // The pen buttons choose the view's tool.
    pen->click();
    EXPECT_TRUE(pen->isChecked());
    EXPECT_NE(w->View()->GetTool(), nullptr);
    eraser->click();
    EXPECT_TRUE(eraser->isChecked());
    EXPECT_FALSE(pen->isChecked());
    // A second click on the checked eraser switches it off and leaves the view with no tool, so
    // the two pens exclude each other but neither has to be on.
    eraser->click();
    EXPECT_EQ(w->View()->GetTool(), nullptr);

    // A stroke enables Undo at once (direct connection); the buttons undo
    // and redo it.
    w->PaintStroke(QPointF(10, 10), QPointF(60, 60), 12);
    EXPECT_TRUE(undo->isEnabled());
    // The point (30, 30) lies on the line from (10, 10) to (60, 60), so this one sample tells
    // whether the stroke is in the mask.
    EXPECT_EQ(w->Mask().At(30, 30), 1);
    undo->click();
    EXPECT_EQ(w->Mask().At(30, 30), 0);
    EXPECT_TRUE(redo->isEnabled());
    // The stroke was the only step in the history, so undoing it leaves nothing more to undo.
    EXPECT_FALSE(undo->isEnabled());
    redo->click();
    EXPECT_EQ(w->Mask().At(30, 30), 1);
    Settle(*w);

    // Before and After, and the data holder's mode change.
    const struct
    {
        const char* button;
        // The view mode the click must leave in the data holder: 1 for Before, 2 for After. The
        // last row returns to Before on purpose, so that the signal sent after the loop has
        // something to change.
        int mode;
    } views[] = {{"btnBefore", 1}, {"btnAfter", 2}, {"btnBefore", 1}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.button);
        Find<QAbstractButton>(v.button)->click();
        EXPECT_EQ(w->Data().viewMode, v.mode);
        EXPECT_TRUE(Find<QAbstractButton>(v.button)->isChecked());
    }
    // The loop ended in mode 1 with Before checked, so only this signal can account for After
    // being checked and the mode being 2.
    emit w->Data().modeChange(false);
    EXPECT_TRUE(Find<QAbstractButton>("btnAfter")->isChecked());
    EXPECT_EQ(w->Data().viewMode, 2);
    Settle(*w);
}

TEST_F(WiringTest, TextureCombosReachTheirOwnSlotsOnly)
{
    ASSERT_TRUE(w->SelectEffect("Classic"));
    Settle(*w);
    // A folder change reaches the preview through the combo's own slot.
    auto* dirCombo = Find<QComboBox>("cbIcoDir");
    auto* preview = Find<Zorpa::GUI::TexturePrew>("framePanelTexture");
    // The count is checked because the next step selects index 2, the third folder.
    ASSERT_TRUE(dirCombo && preview && dirCombo->count() > 2);
    dirCombo->setCurrentIndex(2);
    Settle(*w);
    // Only the start of the address is compared: the folder must be the one chosen, while the
    // picture picked inside it is left open.
    EXPECT_TRUE(preview->url().startsWith("zipframe://1-Classic/" + dirCombo->itemText(2) + "/"))
        << preview->url().toStdString();

    using IndexSlot = void (PluginUI::*)(int);
    const struct
    {
        const char* combo;
        IndexSlot slot;
    } rows[] = {
        {"cbIcoDir", &PluginUI::OnFrameDirIndexChanged},       {"cbIcoItem", &PluginUI::OnFrameItemIndexChanged},
        {"cbIcoDir2", &PluginUI::OnFrameDirIndexChanged},      {"cbIcoItem2", &PluginUI::OnFrameItemIndexChanged},
        {"cbIcoDir3", &PluginUI::OnTextureDirIndexChanged},    {"cbIcoItem3", &PluginUI::OnTextureItemIndexChanged},
        {"passe_cbIcoDir", &PluginUI::OnFrameDirIndexChanged}, {"passe_cbIcoItem", &PluginUI::OnFrameItemIndexChanged},
        {"cbIcoItem4", &PluginUI::OnHoleItemIndexChanged},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.combo);
        auto* c = Find<QComboBox>(r.combo);
        ASSERT_NE(c, nullptr);
        // The run request is asked about first and must be absent; the combo's own slot is asked
        // about next and must be present. Each disconnect removes only the connection it names, so
        // the first question does not spoil the second.
        EXPECT_FALSE(
            ReachesRunRequest(c, QMetaMethod::fromSignal(QOverload<int>::of(&QComboBox::currentIndexChanged))));
        // Qt finds a connection made with a member function pointer only through such a pointer,
        // and one made with a QMetaMethod only through that method. If the window changes how it
        // connects these combos, this line has to change with it.
        EXPECT_TRUE(QObject::disconnect(c, QOverload<int>::of(&QComboBox::currentIndexChanged), w.get(), r.slot));
    }
    using PlainSlot = void (PluginUI::*)();
    const struct
    {
        const char* preview;
        PlainSlot slot;
    } previews[] = {
        {"framePanelTexture", &PluginUI::ImageChanged_Classic},
        {"objectPanelTexture", &PluginUI::ImageChanged_Pattern},
        {"faceTexture_2", &PluginUI::ImageChanged_Surface},
        {"passe_framePanelTexture", &PluginUI::ImageChanged_Partout},
    };
    for (const auto& r : previews) {
        SCOPED_TRACE(r.preview);
        auto* p = Find<Zorpa::GUI::TexturePrew>(r.preview);
        ASSERT_NE(p, nullptr);
        // Unlike the combos, a preview has two connections on the same signal: the run request and
        // a slot of its page. Both must be there.
        EXPECT_TRUE(ReachesRunRequest(p, QMetaMethod::fromSignal(&Zorpa::GUI::TexturePrew::imageChanged)));
        EXPECT_TRUE(QObject::disconnect(p, &Zorpa::GUI::TexturePrew::imageChanged, w.get(), r.slot));
    }
}

TEST_F(WiringTest, TheGlitchSeedCountsWhenItsEditingEnds)
{
    ASSERT_TRUE(w->SelectEffect("Glitch"));
    Settle(*w);
    auto* seed = Find<QSpinBox>("Seed_Glitch");
    ASSERT_NE(seed, nullptr);
    // Reads the seed from the effect and not from the spin box, since the test is about when the
    // value gets across. It gives -1 if the effect has no such parameter.
    auto effectSeed = [&] {
        QStringList names;
        QVariantList values;
        w->CurrentEffect()->GetParams(names, values);
        const int at = names.indexOf("Seed_Glitch");
        return at < 0 ? -1 : values[at].toInt();
    };
    const int start = effectSeed();
    // Steps down only from the maximum, because setValue() clamps and a step beyond the range
    // would change nothing. With a maximum of 99, a start of 99 gives 98 and a start of 5 gives 6.
    const int next = start == seed->maximum() ? start - 1 : start + 1;
    seed->setValue(next);
    Settle(*w);
    EXPECT_EQ(effectSeed(), start) << "a value step alone is not a change";
    // setValue() does not end an edit, so the signal is sent by hand; this also spares the test
    // from depending on keyboard focus.
    emit seed->editingFinished();
    Settle(*w);
    EXPECT_EQ(effectSeed(), next);
}

// Every value row of the pages announces each step as valueChanged and the
// settled value as finalizedValue; only the settled value reaches the effect.
// A binding made by a signal's name connects to whichever signal bears it, so
// a row whose steps reached the effect, or whose settled value did not, fails
// here. Each row is changed with its signals blocked and then the two
// signals are sent by hand.
TEST_F(WiringTest, ValueRowsReachTheEffectWithTheirSettledValueOnly)
{
    using namespace Zorpa::GUI;
    // send(row, settled) sends the row's value as a step or as settled.
    const struct
    {
        const char* effect;
        const char* key; // the row's object name and the effect's parameter
        // Has to leave the row at a value other than its current one and within its range.
        // Otherwise the last check, that the effect's value differs from before, would fail even
        // with correct wiring.
        std::function<void(QWidget*)> change;
        std::function<void(QWidget*, bool)> send;
    } rows[] = {
        {"Classic", "framePanelSize",
         [](QWidget* x) {
             // A row at its minimum goes up by one, any other goes down by one, so the new value
             // is valid wherever the row starts.
             auto* r = static_cast<ZorpaParam*>(x);
             r->setValue(r->value() == r->spinBox()->minimum() ? r->value() + 1 : r->value() - 1);
         },
         [](QWidget* x, bool settled) {
             // Signals are public member functions, so calling one emits it. The same value is
             // sent either way, and only the signal that carries it differs.
             auto* r = static_cast<ZorpaParam*>(x);
             settled ? r->finalizedValue(r->value()) : r->valueChanged(r->value());
         }},
        {"Classic", "frame3DPointS", [](QWidget* x) { static_cast<LightDir*>(x)->setValue(QPointF(0.25, -0.5)); },
         [](QWidget* x, bool settled) {
             auto* r = static_cast<LightDir*>(x);
             settled ? r->finalizedValue(r->value()) : r->valueChanged(r->value());
         }},
        {"Vintage", "vintageShiftPt",
         [](QWidget* x) {
             // Two fixed points are enough: if the row already holds the first, the second is
             // taken.
             auto* r = static_cast<ZorpaShiftParam*>(x);
             r->setValue(r->values() == QPointF(0.25, -0.25) ? QPointF(-0.25, 0.25) : QPointF(0.25, -0.25));
         },
         [](QWidget* x, bool settled) {
             auto* r = static_cast<ZorpaShiftParam*>(x);
             settled ? r->finalizedValue(r->values()) : r->valueChanged(r->values());
         }},
        {"Glitch", "apHeight_Glitch",
         [](QWidget* x) {
             auto& f = static_cast<ZorpaDualParam*>(x)->form();
             // The pair is widened, never narrowed, which keeps the lower value from passing the
             // upper one. The lower end moves down if it can; if it is at its minimum, the upper
             // end moves up.
             const int lo = f.MinValue->value(), hi = f.MaxValue->value();
             if (lo > f.MinValue->minimum())
                 static_cast<ZorpaDualParam*>(x)->setValues(lo - 1, hi);
             else
                 static_cast<ZorpaDualParam*>(x)->setValues(lo, hi + 1);
         },
         [](QWidget* x, bool settled) {
             auto* r = static_cast<ZorpaDualParam*>(x);
             const int lo = r->form().MinValue->value(), hi = r->form().MaxValue->value();
             settled ? r->finalizedValue(lo, hi) : r->valueChanged(lo, hi);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        ASSERT_TRUE(w->SelectEffect(QString::fromLatin1(r.effect)));
        Settle(*w);
        QWidget* row = Find<QWidget>(r.key);
        ASSERT_NE(row, nullptr);
        auto effectValue = [&] {
            QStringList names;
            QVariantList values;
            w->CurrentEffect()->GetParams(names, values);
            const int at = names.indexOf(QString::fromLatin1(r.key));
            return at < 0 ? QVariant() : values[at];
        };
        const QVariant before = effectValue();
        // A missing parameter gives an invalid QVariant both times, and the check after the step
        // would then pass without testing anything.
        ASSERT_TRUE(before.isValid()) << "the effect has no such parameter";
        {
            // Blocks the row's own signals while its value changes. The scope must end before
            // send(), since a blocked row would swallow the signals sent by hand as well.
            const QSignalBlocker quiet(row);
            r.change(row);
        }
        r.send(row, false);
        Settle(*w);
        EXPECT_EQ(effectValue(), before) << "a step alone is not a change";
        r.send(row, true);
        Settle(*w);
        EXPECT_NE(effectValue(), before) << "the settled value is the change";
    }
}

TEST_F(WiringTest, PageWidgetsReachTheRunRequestByClass)
{
    auto* stack = Find<QStackedWidget>("stackedWidget");
    ASSERT_NE(stack, nullptr);
    // Holds the widgets of all pages, whichever is showing, so the test need not select an effect
    // first.
    const QList<QWidget*> all = stack->findChildren<QWidget*>();
    auto first = [&](auto pred) -> QWidget* {
        for (QWidget* x : all)
            if (pred(x))
                return x;
        return nullptr;
    };
    // Checked at once, because the next lookup searches inside this widget. The other lookups may
    // come back null and are reported by their row's name in the loop.
    QWidget* param = first([](QWidget* x) { return qobject_cast<Zorpa::GUI::ZorpaParam*>(x) != nullptr; });
    ASSERT_NE(param, nullptr);
    QWidget* inner = param->findChild<QSpinBox*>("ParamBox");
    // The listed names are left out because such boxes are not wired by the rule for a plain spin
    // box: Seed_Glitch counts by the end of its editing, and an inner ParamBox is expected to have
    // no connection of its own.
    QWidget* plainSpin = first([](QWidget* x) {
        static const QStringList inner = {"ParamBox", "SeedBox", "MinValue", "MaxValue", "spinBox", "Seed_Glitch"};
        return qobject_cast<QSpinBox*>(x) && !inner.contains(x->objectName());
    });
    // qobject_cast also accepts subclasses; comparing the meta-objects admits only a plain
    // QToolButton, so a subclass with wiring of its own cannot be picked by mistake.
    QWidget* checkableTool = first([](QWidget* x) {
        auto* b = qobject_cast<QToolButton*>(x);
        return b && b->metaObject() == &QToolButton::staticMetaObject && b->isCheckable() && !b->objectName().isEmpty();
    });
    QWidget* plainTool = first([](QWidget* x) {
        auto* b = qobject_cast<QToolButton*>(x);
        return b && b->metaObject() == &QToolButton::staticMetaObject && !b->isCheckable();
    });
    QWidget* colour = first([](QWidget* x) { return qobject_cast<Zorpa::GUI::colorButton*>(x) != nullptr; });
    QWidget* seed = Find("Seed_Glitch");
    // Some widgets appear in two rows with different signals. ReachesRunRequest() removes the
    // connection of the asked signal only, so the rows do not disturb each other.
    const struct
    {
        const char* what;
        QWidget* widget;
        QMetaMethod signal;
        bool wired;
    } rows[] = {
        {"ZorpaParam", param, QMetaMethod::fromSignal(QOverload<int>::of(&Zorpa::GUI::ZorpaParam::finalizedValue)),
         true},
        {"its inner ParamBox", inner, QMetaMethod::fromSignal(QOverload<int>::of(&QSpinBox::valueChanged)), false},
        {"a spin box of its own", plainSpin, QMetaMethod::fromSignal(QOverload<int>::of(&QSpinBox::valueChanged)),
         true},
        {"Seed_Glitch by value", seed, QMetaMethod::fromSignal(QOverload<int>::of(&QSpinBox::valueChanged)), false},
        {"Seed_Glitch at the end of editing", seed, QMetaMethod::fromSignal(&QAbstractSpinBox::editingFinished), true},
        {"a checkable named tool button", checkableTool, QMetaMethod::fromSignal(&QAbstractButton::toggled), true},
        {"a tool button that cannot be checked", plainTool, QMetaMethod::fromSignal(&QAbstractButton::toggled), false},
        {"a colour button by its value", colour, QMetaMethod::fromSignal(&Zorpa::GUI::colorButton::valueChanged), true},
        {"a colour button as a tool button", colour, QMetaMethod::fromSignal(&QAbstractButton::toggled), false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.widget, nullptr) << "the pages have no such widget";
        EXPECT_EQ(ReachesRunRequest(r.widget, r.signal), r.wired);
    }
}

TEST_F(WiringTest, CalculationErrorsAreShownOnTheGuiThread)
{
    // The answerer runs where the box is shown.
    QThread* shownOn = nullptr;
    QString text;
    // The answerer captures local variables by reference, so the previous one must be put back
    // before the test returns.
    const auto old = Zorpa::Editor::SetMessageAnswerer([&](const Zorpa::Editor::MessageRequest& r) {
        shownOn = QThread::currentThread();
        text = r.text;
        return int(QDialogButtonBox::Ok);
    });
    // Emitted from a foreign thread, so Qt's automatic connection compares that thread with the
    // receiver's and queues the call. A direct connection would run the answerer on the worker and
    // set shownOn before the join.
    std::thread worker(
        [this] { emit w->Thread()->errorMsg(nullptr, QStringLiteral("disk full"), QString(), false, false); });
    // Joining first means the emission is over and the worker no longer runs when shownOn is read.
    worker.join();
    EXPECT_EQ(shownOn, nullptr) << "nothing is shown before the GUI thread's event loop runs";
    Settle(*w);
    Zorpa::Editor::SetMessageAnswerer(old);
    EXPECT_EQ(text, "disk full");
    EXPECT_EQ(shownOn, QCoreApplication::instance()->thread());
}

TEST_F(WiringTest, MovingTheCropFrameSetsTheOffsets)
{
    const QString path = dir.filePath("p.png");
    // The size is chosen for the arithmetic below: a frame of 880 x 528 centred in 1000 x 600
    // leaves (1000 - 880) / 2 = 60 at the sides and (600 - 528) / 2 = 36 above and below.
    QImage img(1000, 600, QImage::Format_RGB32);
    img.fill(Qt::gray);
    ASSERT_TRUE(img.save(path));
    ASSERT_TRUE(Loaded(path));
    ASSERT_TRUE(w->SelectEffect("Artistic Crop"));
    QString error;
    for (const auto& kv : {std::pair<const char*, const char*>{"blurSize", "0.2"},
                           {"blurBorderSize", "0"},
                           {"blurRadioImage", "true"},
                           {"blurRadioNoScale", "false"},
                           {"blurOffsetX", "0"},
                           {"blurOffsetY", "0"}})
        ASSERT_TRUE(w->SetParameter(kv.first, kv.second, &error)) << error.toStdString();
    w->runFilter();
    Settle(*w);
    w->setAfter(true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    // sendEvent() delivers at once, so the view's tool can be read on the next line. The cast
    // gives null if holding Control did not bring up the frame tool.
    QCoreApplication::sendEvent(w.get(), &press);
    auto* tool = dynamic_cast<Zorpa::DataView::PreviewRectTool*>(w->View()->GetTool());
    ASSERT_NE(tool, nullptr);
    // Margins (60, 36): a frame moved by (12, 9) while Control is held.
    const struct
    {
        QRect frame;
        // Expected offsets: the frame's shift from its centred place as a share of the margin. The
        // first row gives (72 - 60) / 60 = 0.2 and (45 - 36) / 36 = 0.25; the second gives (30 -
        // 60) / 60 = -0.5 and 0, as its top is still at 36.
        double x, y;
    } rows[] = {{QRect(72, 45, 880, 528), 0.2, 0.25}, {QRect(30, 36, 880, 528), -0.5, 0.0}};
    for (const auto& r : rows) {
        // The parameters are read straight after the signal with no Settle() between, so the
        // offsets must be set within the signal's own call.
        emit tool->effectRectChanged(r.frame);
        QStringList names;
        QVariantList values;
        w->CurrentEffect()->GetParams(names, values);
        ASSERT_GE(names.indexOf("blurOffsetX"), 0);
        EXPECT_NEAR(values[names.indexOf("blurOffsetX")].toDouble(), r.x, 0.011);
        EXPECT_NEAR(values[names.indexOf("blurOffsetY")].toDouble(), r.y, 0.011);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &release);
    Settle(*w);
}

// The Run action is checked while a run computes; a run skipped because
// nothing changed leaves it (and the top panel it would repaint) alone.
TEST_F(WiringTest, RunActionIsCheckedOnlyWhileARunComputes)
{
    auto* set = w->findChild<Zorpa::TVelmoriaActionSet*>();
    ASSERT_NE(set, nullptr);
    // Keeps runs to the two the test asks for, so that each recorded toggle belongs to a known
    // one.
    w->SetAutorun(false);
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(Loaded(Photo()));
    QList<bool> toggles;
    QObject::connect(set->actionRun(), &QAction::toggled, [&toggles](bool on) { toggles << on; });
    bool checkedDuringRun = false;
    // The lambda has no receiver object, so it runs directly when the thread reports its start and
    // sees the action as it is at that moment, not later from the event loop.
    QObject::connect(w->Thread(), &QThread::started, [&] { checkedDuringRun = set->actionRun()->isChecked(); });
    w->runFilter();
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());
    EXPECT_TRUE(checkedDuringRun);
    // Exactly one switch on and one off; a second pair would mean that the run was started twice.
    EXPECT_EQ(toggles, (QList<bool>{true, false}));
    EXPECT_FALSE(set->actionRun()->isChecked());

    toggles.clear();
    w->runFilter(); // nothing changed
    Settle(*w);
    EXPECT_TRUE(w->ResultReady());
    // The list is checked besides the final state because a short on and off would end unchecked
    // too, and yet have repainted the panel.
    EXPECT_TRUE(toggles.isEmpty());
    EXPECT_FALSE(set->actionRun()->isChecked());
}

// Print is offered once a picture is open and a failed open changes nothing;
// the button, the menu's action and Ctrl+P each open the print panel, which
// its Cancel closes.
TEST_F(WiringTest, PrintOpensThePanelOnceAPictureIsOpen)
{
    auto* set = w->findChild<Zorpa::TVelmoriaActionSet*>();
    ASSERT_NE(set, nullptr);
    QAction* print = set->actionPrint();
    ASSERT_NE(print, nullptr);
    auto* button = Find<QToolButton>("btnPrint");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    const QString junk = dir.filePath("junk.jpg");
    {
        // The block ends before the file is first opened as a picture, so its contents are flushed
        // and the handle is closed by then. One repeated byte has no JPEG header, so the open has
        // to fail despite the extension.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5a'));
    }
    // The order of the rows matters, as each starts from the state the one before left. The same
    // junk file leaves printing off in the first row and on in the third, where a picture is
    // already open.
    const struct
    {
        const char* what;
        QString file;
        bool loads;
        bool printAfter;
    } loads[] = {
        {"a failed open without a picture", junk, false, false},
        {"a picture", Photo(), true, true},
        {"a failed open after a picture", junk, false, true},
    };
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    for (const auto& l : loads) {
        SCOPED_TRACE(l.what);
        EXPECT_EQ(Loaded(l.file), l.loads);
        EXPECT_EQ(print->isEnabled(), l.printAfter);
        EXPECT_EQ(button->isEnabled(), l.printAfter);
    }

    // A shortcut is matched only in the active window, so without this the Ctrl+P row could do
    // nothing.
    QApplication::setActiveWindow(w.get());
    const struct
    {
        const char* way;
        std::function<void()> ask;
    } ways[] = {
        {"button", [&] { button->click(); }},
        {"menu action", [&] { print->trigger(); }},
        {"Ctrl+P", [&] { QTest::keyClick(w.get(), Qt::Key_P, Qt::ControlModifier); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // Each way must start with the panel closed; if the Cancel of the round before had failed,
        // the next way would seem to work without doing anything.
        ASSERT_FALSE(w->InPrintMode());
        way.ask();
        Settle(*w);
        ASSERT_TRUE(w->InPrintMode());
        auto* panel = Find("PrintFilterCore");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(Find("paramsWidget")->isVisible());
        w->PrintCore()->Form()->btnCancel->click();
        Settle(*w);
        EXPECT_FALSE(w->InPrintMode());
        // The pointer found before the Cancel is used again here, so this relies on the panel
        // being hidden and not deleted when print mode ends.
        EXPECT_FALSE(panel->isVisible());
    }
    w->Data().resultSaved_ = 1;
}
