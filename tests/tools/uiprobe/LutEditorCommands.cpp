/*
 * Runs script lines inside a dialog that blocks the caller for as long as it is open. A zero timer
 * is queued before the button click; it fires in the dialog's own event loop and hands the
 * caller's text stream to the line runner for the LUT editor or to the one for another modal
 * dialog. Both runners read on from where the caller stopped, count into its lineNo and leave a
 * failure in its error. Editor lines work the real widgets, found by object name, while message
 * boxes and the save dialog are answered by hooks that are taken out again when the lines are
 * done.
 */
#include "LutEditorCommands.h"

#include "adjustpanels/lutedit/LutEditor.h"
#include "adjustpanels/lutedit/PolarView.h"
#include "common/WaitFor.h"
#include "core/ApplicationHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QComboBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace UiProbe {

using Zorpa::ApplicationHooks;
using Zorpa::GetApplicationHooks;
using Zorpa::SetApplicationHooks;

namespace {

using ZorpaTest::RunEventsFor;
using ZorpaTest::WaitFor;

// Checks each top-level widget and then its descendants, so the editor is found both as a window
// of its own and inside another one. Null while there is none yet, which lets the caller poll it.
Adj_LUTedit_UI* FindEditor()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<Adj_LUTedit_UI*>(w))
            return e;
        if (auto* e = w->findChild<Adj_LUTedit_UI*>())
            return e;
    }
    return nullptr;
}

// Tries the widget classes in turn and sets the value in the way of the first that fits. An
// unknown name leaves w null, every qobject_cast of null is null, and so the last branch reports
// it. `ok` gathers the number parsing and the list lookup: a control that exists but cannot take
// the value gets the second message.
bool SetEditorControl(Adj_LUTedit_UI* e, const QString& name, const QString& value, QString& error)
{
    QWidget* w = e->findChild<QWidget*>(name);
    bool ok = true;
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setValue(value.toInt(&ok));
    } else if (auto* slider = qobject_cast<QSlider*>(w)) {
        slider->setValue(value.toInt(&ok));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int i = combo->findText(value);
        ok = i >= 0;
        if (ok) {
            combo->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user. Slots connected to that signal would miss the change without this line.
            emit combo->activated(i);
        }
    } else if (auto* box = qobject_cast<QAbstractButton*>(w)) {
        const bool on = value.toInt(&ok) != 0;
        // click() toggles a check box, so it is sent only when the state differs: 1 on a box that
        // is already checked does nothing.
        if (ok && box->isChecked() != on)
            box->click();
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(value);
    } else {
        error = QStringLiteral("the editor has no control %1").arg(name);
        return false;
    }
    if (!ok)
        error = QStringLiteral("%1 does not take %2").arg(name, value);
    return ok;
}

// Delivers the event directly and returns once it is handled; the real pointer is not involved.
// `button` is the one that changed (none for a move), `held` those down after the event, so a left
// release passes LeftButton and NoButton.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent ev(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// The editor's lines; false at the first failure.
bool RunEditorLines(Adj_LUTedit_UI* e, QTextStream& in, int& lineNo, QString& error)
{
    // The editor's messages are printed ("message TEXT") and answered at once
    // (Yes to a question), so that no box waits for a hand.
    const ApplicationHooks savedHooks = GetApplicationHooks();
    {
        // Begins with a copy of the installed hooks, so that only messageBox is replaced.
        ApplicationHooks hooks = savedHooks;
        hooks.messageBox = [](int icon, const QString&, const QString& text, int, QWidget*) {
            // Line breaks become spaces to keep one message on one output line. The flush brings
            // it out at once even when stdout is a pipe or a file.
            std::printf("message %s\n", qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
            std::fflush(stdout);
            return icon == QMessageBox::Question ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        SetApplicationHooks(hooks);
    }
    QString chosen;
    // The hook refers to the local `chosen`, so it must be removed before this function returns.
    Adj_LUTedit_UI::SetSaveDialog(
        [&chosen](QWidget*, const QString&, const QString&, const QString&) { return chosen; });
    auto settled = [e] { return WaitFor([e] { return !e->PreviewRunning() && !e->PreviewExecuting(); }, 20000); };
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The line is trimmed and not empty, so there is at least one part and w[0] exists.
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString& cmd = w[0];
        // Comes before the test for a finished editor because `end` is the one command that is
        // accepted, and in fact required, after the editor has ended.
        if (cmd == QLatin1String("end")) {
            if (!e->IsFinished()) {
                error = QStringLiteral("the editor is still open at \"end\"");
                ok = false;
            }
            break;
        }
        if (e->IsFinished()) {
            error = QStringLiteral("the editor has ended");
            ok = false;
        } else if (cmd == QLatin1String("set") && w.size() >= 3) {
            // The rest is joined again so that a list item may contain spaces: `set NAME Two
            // words` passes "Two words". Several spaces in a row shrink to one.
            ok = SetEditorControl(e, w[1], w.mid(2).join(QLatin1Char(' ')), error);
            QCoreApplication::processEvents();
        } else if (cmd == QLatin1String("press") && w.size() == 2) {
            auto* b = e->findChild<QAbstractButton*>(w[1]);
            ok = b != nullptr;
            if (b)
                b->click();
            else
                error = QStringLiteral("the editor has no button %1").arg(w[1]);
        } else if (cmd == QLatin1String("zoff") && w.size() == 2) {
            const float z = w[1].toFloat(&ok);
            if (ok)
                e->framePolarView->setCurrZOff(z, true);
            else
                error = QStringLiteral("zoff takes a number");
        } else if (cmd == QLatin1String("drag") && w.size() == 3) {
            const int node = w[1].toInt(&ok);
            const QStringList d = w[2].split(QLatin1Char(','));
            // Nodes count from 0, so with 6 nodes 0 to 5 pass. The test comes before nodeScreen is
            // asked for the position.
            ok = ok && d.size() == 2 && node >= 0 && node < e->framePolarView->nodeCount();
            if (ok) {
                const auto p = e->framePolarView->nodeScreen(node);
                const QPoint a(int(p.x), int(p.y)), b = a + QPoint(d[0].toInt(), d[1].toInt());
                Zorpa::Document::PolarView* v = e->framePolarView;
                Mouse(v, QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
                Mouse(v, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
                // Moves in quarters of the way: for `drag 2 40,-20` the pointer is at 10,-5, then
                // 20,-10, 30,-15 and 40,-20 from the node, and the release follows at the last
                // point.
                for (int k = 1; k <= 4; ++k)
                    Mouse(v, QEvent::MouseMove, a + (b - a) * k / 4, Qt::NoButton, Qt::LeftButton);
                Mouse(v, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
            } else {
                error = QStringLiteral("drag takes NODE DX,DY");
            }
        } else if (cmd == QLatin1String("wait")) {
            // The coalescing timers (50 ms each) fire first.
            RunEventsFor(150);
            ok = settled();
            if (!ok)
                error = QStringLiteral("the preview did not finish");
        } else if (cmd == QLatin1String("shot") && w.size() == 2) {
            settled();
            WaitFor([e] { return e->framePolarView->wheelReady(); }, 20000);
            QCoreApplication::processEvents();
            ok = e->grab().save(w[1]);
            if (!ok)
                error = QStringLiteral("cannot write %1").arg(w[1]);
        } else if ((cmd == QLatin1String("export") || cmd == QLatin1String("hald")) && w.size() == 2) {
            settled();
            // Set just for this click: the save dialog hook returns it when the button's handler
            // asks for a file name.
            chosen = w[1];
            (cmd == QLatin1String("export") ? e->btnSaveAs : e->btnSaveHald)->click();
            chosen.clear();
        } else if (cmd == QLatin1String("cancel")) {
            e->btnCancel->click();
        } else if (cmd == QLatin1String("ok")) {
            e->btnSave->click();
            // Checked here because OK can be refused by the editor. For cancel and close the check
            // is left to the `end` line.
            if (!e->IsFinished()) {
                error = QStringLiteral("OK did not end the editor");
                ok = false;
            }
        } else if (cmd == QLatin1String("close")) {
            e->close();
        } else {
            ok = false;
            error = QStringLiteral("unknown editor command");
        }
    }
    Adj_LUTedit_UI::SetSaveDialog(nullptr);
    SetApplicationHooks(savedHooks);
    if (ok && !e->IsFinished()) {
        error = QStringLiteral("the script ended with the editor open");
        ok = false;
    }
    // After a failure the editor may still be open, and the click that opened it returns only when
    // the editor ends.
    if (!e->IsFinished())
        e->close();
    return ok;
}

// Another modal dialog of a panel (the correction options): its lines up to
// "end".
void RunDialogLines(QWidget* dialog, QTextStream& in, int& lineNo, QString& error)
{
    // A line may close the dialog and get it deleted; the guarded pointer then turns null instead
    // of dangling.
    QPointer<QWidget> d(dialog);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w[0] == QLatin1String("end"))
            break;
        if (!d) {
            error = QStringLiteral("the dialog has ended");
            return;
        }
        if (w[0] == QLatin1String("shot") && w.size() == 2) {
            RunEventsFor(100);
            if (!d->grab().save(w[1])) {
                error = QStringLiteral("cannot write %1").arg(w[1]);
                return;
            }
        } else if (w[0] == QLatin1String("press") && w.size() == 2) {
            auto* b = d->findChild<QAbstractButton*>(w[1]);
            if (!b) {
                error = QStringLiteral("the dialog has no button %1").arg(w[1]);
                return;
            }
            b->click();
        } else if (w[0] == QLatin1String("cancel")) {
            if (auto* dlg = qobject_cast<QDialog*>(d.data()))
                dlg->reject();
        } else {
            error = QStringLiteral("unknown dialog command");
            return;
        }
    }
    if (d) {
        // A dialog that was closed but not deleted is hidden, and is not rejected a second time.
        if (auto* dlg = qobject_cast<QDialog*>(d.data()); dlg && dlg->isVisible())
            dlg->reject();
    }
}

} // namespace

// Must be called before the click, since the click does not return while the dialog runs. The
// stream, lineNo and error are captured by reference and have to live until the timer has fired
// and the lines are done.
void ArmLutEditorScript(const QString& button, QTextStream& in, int& lineNo, QString& error)
{
    const bool editor = button == QLatin1String("btnNewLUT") || button == QLatin1String("btnEditLUT");
    QTimer::singleShot(0, [editor, &in, &lineNo, &error] {
        // If the click opened no modal dialog, no line is read and the caller's script goes on
        // unchanged.
        if (!editor) {
            // Only when the click opened a modal dialog that is still running.
            if (QWidget* modal = QApplication::activeModalWidget())
                RunDialogLines(modal, in, lineNo, error);
            return;
        }
        Adj_LUTedit_UI* e = nullptr;
        WaitFor(
            [&e] {
                e = FindEditor();
                return e && e->IsReady();
            },
            20000);
        if (!e) {
            error = QStringLiteral("the LUT editor did not open");
            return;
        }
        RunEditorLines(e, in, lineNo, error);
    });
}

} // namespace UiProbe
