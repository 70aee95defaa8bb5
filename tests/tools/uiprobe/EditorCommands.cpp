// uiprobe editor SCRIPT: drives the real editor window with one command a
// line (SCRIPT a file, or "-" for standard input):
//   open PATH | effect NAME | preset NAME|#ROW | set KEY VALUE | run |
//   run-async | cancel | stroke X0,Y0 X1,Y1 [SIZE] | undo | redo |
//   save PATH | batch SRC DST TEMPLATE CODE [recursive] |
//   export-presets FILE | import-presets FILE |
//   answer yes|no|save|dontsave|cancel | view one|tabs|side|below |
//   print | print-close | print-set KEY VALUE | print-to QUEUE [COPIES] |
//   sign TEXT | show-tab NAME |
//   recent N (opens the Nth newest, prints the title) |
//   lang CODE (the interface language: en, de, fr, es, it, pt, jp, ru; the
//   window and its signature panel follow) |
//   shot OUT.png | close
// and the framing effect's commands of EditorPackCommands.cpp (print-set,
// print-to, sign and show-tab are in EditorPrintCommands.cpp, hover NAME and
// text NAME in EditorHintCommands.cpp).
// The window starts in English with the program's translations, as the
// program does. Every message box prints "message: TEXT"; every command
// prints "ok" or "error: TEXT". The exit code is 1 after an error. Blank lines and lines
// starting with '#' are skipped. Settings live in memory for the run.
#include "EditorHintCommands.h"
#include "EditorPackCommands.h"
#include "EditorPrintCommands.h"
#include "UiProbe.h"

#include "common/WaitFor.h"

#include "core/SettingsMap.h"
#include "editor/EditorMessages.h"
#include "editor/PluginUI.h"
#include "editor/PluginUIView.h"
#include "editor/mask/MaskModel.h"
#include "effects/support/CalcThread.h"
#include "fileformat/FileSaveOptions.h"
#include "print/PostSignUI.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <QMenu>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <deque>

// The program's translations are a resource of a static library: only a
// reference at global scope keeps the linker from dropping them.
static void RegisterTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

using namespace UiProbe;

namespace {

std::deque<int> g_answers;

// The program's and Qt's translations of one language, as the application
// object loads them.
struct Translators
{
    QTranslator qt;
    QTranslator product;
    bool Load(const QString& code)
    {
        QApplication::removeTranslator(&qt);
        QApplication::removeTranslator(&product);
        const bool ok = product.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(code));
        if (!qt.load(QStringLiteral(":/translate/Translations/qt_%1.qm").arg(code)))
            (void)qt.load(QLibraryInfo::location(QLibraryInfo::TranslationsPath) +
                          QStringLiteral("/qt_%1.qm").arg(code));
        QApplication::installTranslator(&qt);
        QApplication::installTranslator(&product);
        return ok;
    }
};

int Answer(const Zorpa::Editor::MessageRequest& r)
{
    std::printf("message: %s\n", qUtf8Printable(QString(r.text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    std::fflush(stdout);
    while (!g_answers.empty()) {
        const int a = g_answers.front();
        g_answers.pop_front();
        if (r.buttons & QDialogButtonBox::StandardButton(a))
            return a;
    }
    for (auto b : {QDialogButtonBox::Ok, QDialogButtonBox::No, QDialogButtonBox::Discard, QDialogButtonBox::Cancel})
        if (r.buttons & b)
            return b;
    return 0;
}

// Lets posted work (runs, timers) happen until the window is idle.
void Settle(PluginUI& w, int maxMs = ZorpaTest::kSettleMs)
{
    ZorpaTest::SettleWhile([&w] { return w.RunInProgress() || w.IsRunning(); }, maxMs);
}

QPointF Point(const QString& s, bool* ok)
{
    const QStringList p = s.split(QLatin1Char(','));
    *ok = p.size() == 2;
    return *ok ? QPointF(p[0].toDouble(), p[1].toDouble()) : QPointF();
}

int RunScript(const QStringList& args)
{
    if (args.size() != 1)
        return Refuse(QStringLiteral("usage: uiprobe editor SCRIPT"));
    QFile file;
    if (args[0] == QLatin1String("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly | QIODevice::Text))
            return Refuse(QStringLiteral("cannot read standard input"));
    } else {
        file.setFileName(args[0]);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return Refuse(QStringLiteral("cannot open %1").arg(args[0]));
    }
    RegisterTranslations();
    Translators translators;
    translators.Load(QStringLiteral("en"));
    Zorpa::SettingsMap options;
    Zorpa::Document::FileFormat::FileSaveOptionsBase::SetFallbackSettingsStore(&options);
    Zorpa::Editor::SetMessageAnswerer(&Answer);
    int rc = 0;
    {
        auto* w = new PluginUI();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1280, 820);
        w->show();
        Settle(*w);
        bool closed = false;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QString cmd = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
            const QStringList a = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QString error;
            bool ok = true;
            if (closed) {
                ok = false;
                error = QStringLiteral("the window is closed");
            } else if (RunEditorPackCommand(*w, cmd, rest, ok, error)) {
                Settle(*w);
            } else if (RunEditorPrintCommand(*w, cmd, rest, ok, error)) {
                Settle(*w);
            } else if (RunEditorHintCommand(*w, cmd, rest, ok, error)) {
                Settle(*w);
            } else if (cmd == QLatin1String("open")) {
                ok = w->LoadImageFile(rest);
                Settle(*w);
                if (!ok)
                    error = QStringLiteral("cannot open %1").arg(rest);
            } else if (cmd == QLatin1String("effect")) {
                ok = w->SelectEffect(rest);
                Settle(*w);
                if (!ok)
                    error = QStringLiteral("unknown effect %1").arg(rest);
            } else if (cmd == QLatin1String("preset")) {
                ok = w->ApplyPreset(rest);
                Settle(*w);
                if (!ok)
                    error = QStringLiteral("no preset %1").arg(rest);
            } else if (cmd == QLatin1String("set")) {
                ok = a.size() >= 2 && w->SetParameter(a[0], rest.section(QLatin1Char(' '), 1), &error);
                if (a.size() < 2)
                    error = QStringLiteral("usage: set KEY VALUE");
                Settle(*w);
            } else if (cmd == QLatin1String("run")) {
                w->runFilter();
                Settle(*w);
                ok = w->ResultReady();
                if (!ok)
                    error = QStringLiteral("no result");
            } else if (cmd == QLatin1String("run-async")) {
                QTimer::singleShot(0, w, &PluginUI::runFilter);
                ZorpaTest::WaitFor([w] { return w->IsRunning(); });
                ok = w->IsRunning() || w->ResultReady();
            } else if (cmd == QLatin1String("cancel")) {
                if (g_answers.empty())
                    g_answers.push_back(QDialogButtonBox::Yes);
                w->exitCancel();
                Settle(*w);
            } else if (cmd == QLatin1String("stroke")) {
                bool ok0 = false, ok1 = false;
                const QPointF p0 = a.size() >= 2 ? Point(a[0], &ok0) : QPointF();
                const QPointF p1 = a.size() >= 2 ? Point(a[1], &ok1) : QPointF();
                ok = ok0 && ok1;
                if (ok)
                    w->PaintStroke(p0, p1, a.size() >= 3 ? a[2].toInt() : 20);
                else
                    error = QStringLiteral("usage: stroke X0,Y0 X1,Y1 [SIZE]");
                Settle(*w);
            } else if (cmd == QLatin1String("undo")) {
                ok = w->Mask().CanUndo();
                w->undo();
                Settle(*w);
                if (!ok)
                    error = QStringLiteral("nothing to undo");
            } else if (cmd == QLatin1String("redo")) {
                ok = w->Mask().CanRedo();
                w->redo();
                Settle(*w);
                if (!ok)
                    error = QStringLiteral("nothing to redo");
            } else if (cmd == QLatin1String("save")) {
                ok = w->SaveResult(true, rest);
                Settle(*w);
                if (!ok)
                    error = QStringLiteral("cannot save %1").arg(rest);
            } else if (cmd == QLatin1String("batch")) {
                if (a.size() < 4) {
                    ok = false;
                    error = QStringLiteral("usage: batch SRC DST TEMPLATE CODE [recursive]");
                } else {
                    const QString tmpl = a[2] == QLatin1String("-") ? QString() : a[2];
                    ok = w->RunBatch(a[0], a[1], tmpl, a[3].toInt(), a.size() > 4 && a[4] == QLatin1String("recursive"),
                                     &error);
                    if (!ok && error.isEmpty())
                        error = QStringLiteral("batch cancelled");
                }
            } else if (cmd == QLatin1String("export-presets")) {
                ok = w->ExportUserPresets(rest);
                if (!ok)
                    error = QStringLiteral("cannot export to %1").arg(rest);
            } else if (cmd == QLatin1String("import-presets")) {
                ok = w->ImportPresets(rest);
                Settle(*w);
                if (!ok)
                    error = QStringLiteral("cannot import %1").arg(rest);
            } else if (cmd == QLatin1String("answer")) {
                static const QMap<QString, int> answers{{"yes", QDialogButtonBox::Yes},
                                                        {"no", QDialogButtonBox::No},
                                                        {"save", QDialogButtonBox::Save},
                                                        {"dontsave", QDialogButtonBox::Discard},
                                                        {"cancel", QDialogButtonBox::Cancel}};
                ok = answers.contains(rest);
                if (ok)
                    g_answers.push_back(answers.value(rest));
                else
                    error = QStringLiteral("unknown answer %1").arg(rest);
            } else if (cmd == QLatin1String("view")) {
                const QStringList modes{"one", "tabs", "side", "below"};
                ok = modes.contains(rest) && w->ViewModes();
                if (ok) {
                    w->ViewModes()->SetMode(modes.indexOf(rest));
                    Settle(*w);
                } else {
                    error = QStringLiteral("unknown view %1").arg(rest);
                }
            } else if (cmd == QLatin1String("print")) {
                w->my_btnPrint_clicked();
                Settle(*w);
                ok = w->InPrintMode();
                if (!ok)
                    error = QStringLiteral("no print mode");
            } else if (cmd == QLatin1String("print-close")) {
                ok = w->InPrintMode();
                w->my_PrintDlg_closed();
                Settle(*w);
                if (!ok)
                    error = QStringLiteral("not in print mode");
            } else if (cmd == QLatin1String("recent")) {
                // Opens the Nth entry (1 the newest) of the recent-files menu.
                const QList<QAction*> entries = w->RecentFilesMenu()->actions();
                const int n = rest.toInt();
                ok = n >= 1 && n <= entries.size();
                if (ok) {
                    entries[n - 1]->trigger();
                    Settle(*w);
                    std::printf("%s\n", qUtf8Printable(w->windowTitle()));
                } else {
                    error = QStringLiteral("no recent file %1").arg(rest);
                }
            } else if (cmd == QLatin1String("lang")) {
                ok = translators.Load(rest);
                if (ok) {
                    w->setLang(rest);
                    // The program's application object tells the signature
                    // panel as it tells the window; this one has no such
                    // signal, so the panel is told here.
                    for (PostSignUI* panel : w->findChildren<PostSignUI*>())
                        QMetaObject::invokeMethod(panel, "Retranslate");
                    Settle(*w);
                } else {
                    error = QStringLiteral("no translation %1").arg(rest);
                }
            } else if (cmd == QLatin1String("shot")) {
                Settle(*w);
                ok = w->grab().save(rest);
                if (!ok)
                    error = QStringLiteral("cannot write %1").arg(rest);
            } else if (cmd == QLatin1String("close")) {
                w->close();
                Settle(*w);
                closed = !w->isVisible();
                ok = closed;
                if (!ok)
                    error = QStringLiteral("the window stays open");
            } else {
                ok = false;
                error = QStringLiteral("unknown command %1").arg(cmd);
            }
            if (ok) {
                std::printf("ok\n");
            } else {
                std::printf("error: %s\n", qUtf8Printable(error));
                rc = 1;
            }
            std::fflush(stdout);
        }
        delete w;
    }
    Zorpa::Editor::SetMessageAnswerer(nullptr);
    Zorpa::Document::FileFormat::FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
    return rc;
}

const UiProbeCommand g_editor("editor", "SCRIPT", &RunScript);

} // namespace
