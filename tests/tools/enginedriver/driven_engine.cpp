// driven_engine: the plug-in engine with a test driver inside. It is the
// engine program (the same main routine and libraries) plus commands that
// work its editor window once the host has opened it, as a user would:
// change a parameter, apply, cancel, take a screenshot.
//
//   driven_engine --master-link=NAME --master-pid=HEX
//   ZORPA_ENGINE_DRIVER  a file of commands, one a line, run in order after
//                        the window is shown:
//     wait                 until the window is idle (runs and timers done)
//     run                  the Run action, then wait
//     select NAME          choose an effect
//     preset NAME          apply a preset of the effect by name (or "#row")
//     set KEY VALUE        one parameter (exchange-file encoding), as a user change
//     note PATH            write "effect NAME", "area X Y W H" and the
//                          parameters' preset text to PATH
//     result PATH          the window's result picture (8-bit RGB with alpha, as
//                          the window holds it) as PAM, as Apply would write it
//     shot PATH            a screenshot of the whole screen as PNG
//     apply                the Apply action (the result goes to the host)
//     cancel               the Cancel button (leaves without applying)
//     close                close the window, answering "don't apply"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "editor/EditorMessages.h"
#include "editor/PluginUI.h"
#include "plugin/engine/EngineEntry.h"
#include "plugin/engine/EngineProgram.h"

#include "common/WaitFor.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

void Pump(int ms) { ZorpaTest::RunEventsFor(ms); }

// Lets posted work (runs, timers) happen until the window is idle; generous
// on a loaded machine.
void Settle(PluginUI& w)
{
    ZorpaTest::SettleWhile([&w] { return w.RunInProgress() || w.IsRunning(); }, ZorpaTest::kSettleMs);
}

// The result in the editor's 8-bit RGBA form as PAM; false when the window
// holds none or it is no 8-bit colour picture with alpha.
bool WriteResult(PluginUI& w, const QString& path)
{
    using namespace Zorpa::DataStorage;
    if (!w.ResultReady() || w.Data().resultPyramid.NumLevels() == 0)
        return false;
    const PixelPlane plane(w.Data().resultPyramid);
    const PixelFormat bgra = PixelFormat::Bgra8();
    if (plane.GetChannelMask(bgra.ChannelMask()) != bgra.ChannelMask())
        return false;
    const int width = plane.Width(), height = plane.Height();
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    getPlaneData(plane, plane.Bounds(), pixels.data(), unsigned(width) * 4, bgra);
    QByteArray out = "P7\nWIDTH " + QByteArray::number(width) + "\nHEIGHT " + QByteArray::number(height) +
                     "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const char rgba[4] = {char(pixels[i + 2]), char(pixels[i + 1]), char(pixels[i]), char(pixels[i + 3])};
        out.append(rgba, 4);
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

void Drive(PluginUI& w)
{
    QFile f(qEnvironmentVariable("ZORPA_ENGINE_DRIVER"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    Settle(w);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString& cmd = words[0];
        const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
        std::fprintf(stderr, "driver: %s\n", qUtf8Printable(line));
        if (cmd == "wait") {
            Settle(w);
        } else if (cmd == "run") {
            w.runFilter();
            Settle(w);
            if (!w.ResultReady())
                std::fprintf(stderr, "driver: no result\n");
        } else if (cmd == "select" && words.size() > 1) {
            if (!w.SelectEffect(rest))
                std::fprintf(stderr, "driver: no effect %s\n", qUtf8Printable(rest));
            Settle(w);
        } else if (cmd == "preset" && words.size() > 1) {
            if (!w.ApplyPreset(rest))
                std::fprintf(stderr, "driver: no preset %s\n", qUtf8Printable(rest));
            Settle(w);
        } else if (cmd == "set" && words.size() > 2) {
            QString error;
            if (!w.SetParameter(words[1], rest.section(QLatin1Char(' '), 1), &error))
                std::fprintf(stderr, "driver: set failed: %s\n", qUtf8Printable(error));
            Settle(w);
        } else if (cmd == "note" && words.size() > 1) {
            QFile out(rest);
            if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
                const QRect a = w.HostArea();
                QTextStream s(&out);
                s << "effect " << w.CurrentEffectName() << "\n"
                  << "area " << a.x() << " " << a.y() << " " << a.width() << " " << a.height() << "\n"
                  << w.ParameterText() << "\n";
            }
        } else if (cmd == "result" && words.size() > 1) {
            if (!WriteResult(w, rest))
                std::fprintf(stderr, "driver: no result to write\n");
        } else if (cmd == "shot" && words.size() > 1) {
            Pump(300);
            if (QScreen* screen = QGuiApplication::primaryScreen())
                screen->grabWindow(0).save(rest, "PNG");
        } else if (cmd == "apply") {
            w.saveChanges();
            return;
        } else if (cmd == "cancel") {
            if (auto* b = w.findChild<QAbstractButton*>(QStringLiteral("btnCancel")))
                b->click();
            else
                std::fprintf(stderr, "driver: no Cancel button\n");
            return;
        } else if (cmd == "close") {
            Zorpa::Editor::SetMessageAnswerer(
                [](const Zorpa::Editor::MessageRequest&) { return int(QDialogButtonBox::Discard); });
            w.close();
            return;
        } else {
            std::fprintf(stderr, "driver: unknown command\n");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Driven from inside the window's event loop, as a user's actions are.
    Zorpa::Engine::Hooks().windowShown = [](PluginUI& w) { QTimer::singleShot(0, &w, [&w] { Drive(w); }); };
    return slave_main(argc, argv);
}
