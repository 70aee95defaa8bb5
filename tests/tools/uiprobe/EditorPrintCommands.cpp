// Print commands of "uiprobe editor" (the print panel must be open, see
// "print"):
//   print-set KEY VALUE   a print-panel setting by its key in the "Printer"
//                         settings group, set as the panel's controls would
//   print-to QUEUE [COPIES]
//                         prints the current result through the named queue
//                         with the panel's settings and waits until the job
//                         has left the spooler
//   sign TEXT             switches the signature on with that text (the
//                         signature panel as the user would set it)
//   show-tab NAME         makes the tab page of that object name current
#include "EditorPrintCommands.h"

#include "common/WaitFor.h"
#include "editor/PluginUI.h"
#include "print/PrintFilterCore.h"
#include "print/PostSignUI.h"
#include "print/PostSignUIForm.h"
#include "print/PrintFilterCoreForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QThread>

#include <algorithm>

#include <unistd.h>

namespace UiProbe {

namespace {

// The spooler's jobs of the queue that are not completed yet ("QUEUE-17").
QSet<QString> PendingJobs(const QString& queue, bool* ok)
{
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
    *ok = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit;
    QSet<QString> ids;
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(queue + QLatin1Char('-')))
            ids.insert(line.section(QLatin1Char(' '), 0, 0));
    return ids;
}

bool PrintTo(PluginUI& w, const QStringList& a, QString& error)
{
    Zorpa::PrintFilterCommon* core = w.PrintCore();
    if (!w.InPrintMode() || !core) {
        error = QStringLiteral("not in print mode");
        return false;
    }
    if (a.isEmpty() || a.size() > 2) {
        error = QStringLiteral("usage: print-to QUEUE [COPIES]");
        return false;
    }
    if (!core->SelectPrinter(a[0])) {
        error = QStringLiteral("no printer %1").arg(a[0]);
        return false;
    }
    if (a.size() == 2 && !core->SetSetting(QStringLiteral("CopyCount"), a[1])) {
        error = QStringLiteral("bad copy count %1").arg(a[1]);
        return false;
    }
    bool ok = false;
    const QSet<QString> before = PendingJobs(a[0], &ok);
    if (!ok) {
        error = QStringLiteral("lpstat does not answer");
        return false;
    }
    static int counter = 0;
    core->SetJobTitle(QStringLiteral("uiprobe-%1-%2").arg(getpid()).arg(++counter));
    QPushButton* print = core->Form() ? core->Form()->btnPrint : nullptr;
    if (!print || !print->isEnabled()) {
        error = QStringLiteral("printing is not possible");
        return false;
    }
    print->click();
    QElapsedTimer t;
    t.start();
    ZorpaTest::WaitFor([&] { return core->LastJobEnd() != 0; }, 300000);
    if (core->LastJobEnd() != -2) {
        error = QStringLiteral("the print job failed");
        return false;
    }
    // The job reached the spooler when the pages were ended: it is one of
    // the queue's jobs that were not there before; wait until it has gone.
    QSet<QString> ours = PendingJobs(a[0], &ok) - before;
    ZorpaTest::WaitFor(
        [&] {
            if (!ours.isEmpty())
                ours &= PendingJobs(a[0], &ok);
            return ours.isEmpty();
        },
        std::max(0, 300000 - int(t.elapsed())), 100);
    if (!ours.isEmpty()) {
        error = QStringLiteral("the job stays in the spooler");
        return false;
    }
    return true;
}

} // namespace

bool RunEditorPrintCommand(PluginUI& w, const QString& cmd, const QString& rest, bool& ok, QString& error)
{
    const QStringList a = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (cmd == QLatin1String("print-set")) {
        Zorpa::PrintFilterCommon* core = w.PrintCore();
        ok = w.InPrintMode() && core && a.size() == 2 && core->SetSetting(a[0], a[1]);
        if (!ok)
            error = !w.InPrintMode() ? QStringLiteral("not in print mode") : QStringLiteral("cannot set %1").arg(rest);
        return true;
    }
    if (cmd == QLatin1String("sign")) {
        auto* panel = w.findChild<PostSignUI*>(QStringLiteral("postSign"));
        ok = panel && !rest.isEmpty();
        if (!ok) {
            error = QStringLiteral("no signature panel");
            return true;
        }
        PostSignUIClass& ui = panel->Form();
        ui.signTextEdit->setText(rest);
        emit ui.signTextEdit->editingFinished();
        if (!ui.signIsApply->isChecked())
            ui.signIsApply->click();
        return true;
    }
    if (cmd == QLatin1String("show-tab")) {
        ok = false;
        for (QTabWidget* tabs : w.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->objectName() == rest) {
                    tabs->setCurrentIndex(i);
                    ok = true;
                }
        if (!ok)
            error = QStringLiteral("no tab %1").arg(rest);
        return true;
    }
    if (cmd == QLatin1String("print-to")) {
        ok = PrintTo(w, a, error);
        return true;
    }
    return false;
}

} // namespace UiProbe
