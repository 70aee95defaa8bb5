/*
 * Keeps one capability record per drawing backend, fills it through a probe and judges whether the
 * adapter is good enough to draw with. A caller gets the record from Get or ForWidget and hands it
 * to CheckVideoCard, which runs Init on a record whose status is still 0. Init clears the fields,
 * calls the injected or default probe and sets status, which then steers ReportError and later
 * checks. Records and injected probes share one process-wide registry, so a test's probe must be
 * set before the first check.
 */
#include "dataview/gpu/GPUCaps.h"

#include "core/ProductInfo.h"
#include "core/ZorpaApplication.h"
#include "dataview/gpu/GpuLog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <map>
#include <mutex>

namespace Zorpa::GPU {

namespace {

// Owns the records: Get hands out plain pointers, which stay valid after ResetAll only if some
// other ptr_t still holds the record.
struct Registry
{
    std::map<int, GPUCaps::ptr_t> records; // key: backend * 1000 + screen
    // Indexed by int(backend), so the size must grow with the Backend enum; an empty entry means
    // the default probe.
    GPUCaps::Probe probes[2];
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Counts at least 1, so screen 0 stays a valid number even before a GUI application exists.
int screenCount() { return qGuiApp ? std::max(1, int(QGuiApplication::screens().size())) : 1; }

// Accepts only finite values from -1 to 1: 0.5 is used as it is, while 1.5, "nan" or text that
// isn't a number gives 0.
float readPixelOffset()
{
    if (auto* app = ZorpaApplication::instance()) {
        const QVariant v = app->SettingsStore()->value("WorkSpace/Viewport/brushError", 0.0);
        bool ok = false;
        const float f = v.toFloat(&ok);
        if (ok && std::isfinite(f) && std::fabs(f) <= 1.0f)
            return f;
    }
    return 0.0f;
}

// These values pass every test in CheckVideoCard (16384 >= 128, 8 >= 2, all formats, line
// textures), so this backend is accepted without a warning.
bool rasterProbe(GPUCaps& caps)
{
    caps.adapterDescription = QStringLiteral("Raster (QPainter)");
    caps.driverFileName = QStringLiteral("qpainter");
    caps.driverVersion = QString::fromLatin1(qVersion());
    caps.deviceName = QStringLiteral("raster");
    caps.maxTextureSize = 16384;
    caps.blendStages = 8;
    caps.maxAnisotropy = 1;
    for (bool& f : caps.formats)
        f = true;
    caps.hwRasterization = true;
    caps.lineTexture = true;
    caps.destColorBlend = false;
    caps.scissorTest = true;
    return true;
}

} // namespace

// Implemented with the OpenGL device: makes a context and reads its limits.
bool OpenGLProbe(GPUCaps& caps);

GPUCaps::GPUCaps(Backend b, int screen) : backend(b), screenNum(screen) {}

GPUCaps::~GPUCaps() = default;

GPUCaps* GPUCaps::Get(int screenNum, Backend backend)
{
    // The number is only checked, never used to choose a record. With two screens, 0, 1 and -1
    // pass silently and 2 is logged, yet all of them return the same record.
    const int count = screenCount();
    if (screenNum != -1 && (screenNum < 0 || screenNum > count - 1))
        qCCritical(lcDv, "Invalid screenNum: %d, switch to parimary screenNum\n", screenNum);
    // One record serves every screen: the primary screen's.
    const int primary = 0;
    Registry& r = registry();
    const int key = int(backend) * 1000 + primary;
    auto it = r.records.find(key);
    if (it == r.records.end()) {
        GPUCaps::ptr_t p(new GPUCaps(backend, primary));
        it = r.records.emplace(key, p).first;
    }
    return it->second.get();
}

GPUCaps* GPUCaps::ForWidget(QWidget* widget, Backend backend)
{
    // -1 stands for the primary screen and is also what indexOf returns for a screen not in the
    // list, so neither case is logged by Get.
    int screen = -1;
    if (widget && screenCount() > 1 && widget->screen())
        screen = int(QGuiApplication::screens().indexOf(widget->screen()));
    return Get(screen, backend);
}

GPUCaps::Probe GPUCaps::DefaultProbe(Backend backend)
{
    if (backend == Backend::Raster)
        return rasterProbe;
    return OpenGLProbe;
}

// Does not touch a record that was already examined; the new probe takes effect at the next Init.
// An empty probe brings back the default.
void GPUCaps::SetProbe(Backend backend, Probe probe) { registry().probes[int(backend)] = std::move(probe); }

void GPUCaps::ResetAll()
{
    Registry& r = registry();
    r.records.clear();
    r.probes[0] = nullptr;
    r.probes[1] = nullptr;
}

bool GPUCaps::Init()
{
    // Set to failed before the probe runs, so an early return needs no cleanup. ReportError called
    // from inside a probe therefore gives the short text and leaves lastError alone.
    status = -1;
    driverVersion.clear();
    adapterDescription.clear();
    driverFileName.clear();
    deviceName.clear();
    lastError.clear();
    for (bool& f : formats)
        f = false;
    maxTextureSize = blendStages = maxAnisotropy = -1;
    hwRasterization = lineTexture = destColorBlend = scissorTest = false;
    // A copy, so the running probe stays alive even if it replaces its own registry entry.
    Probe probe = registry().probes[int(backend)];
    if (!probe)
        probe = DefaultProbe(backend);
    if (!probe || !probe(*this))
        return false;
    pixelOffset = readPixelOffset();
    status = 1;
    return true;
}

QString GPUCaps::ReportError(int code, const QString& message)
{
    QString detail;
    // The cast shows negative codes as 32-bit two's complement: 31 gives "[ 0x1f ]" and -1 gives
    // "[ 0xffffffff ]".
    if (code != 0)
        detail = QStringLiteral("[ 0x%1 ]").arg(uint32_t(code), 0, 16);
    QString text;
    if (status != 1) {
        text = QStringLiteral("ERROR: %1%2\n").arg(message, detail);
    } else {
        // One arg call with all the strings substitutes them in a single pass, so a "%2" inside a
        // message or adapter name is not taken for a placeholder.
        text = QStringLiteral("ERROR: %1%2\nVideocard: %3 ( %4 : %5 )\nDeviceName: '%6'\n")
                   .arg(message, detail, adapterDescription, driverFileName, driverVersion, deviceName);
        lastError = text;
    }
    qCCritical(lcDv).noquote() << text;
    return text;
}

void GPUCaps::SetStatus(const QString& text, int newStatus)
{
    lastError = text;
    status = newStatus;
}

QString SupportAddress()
{
    if (auto* app = ZorpaApplication::instance()) {
        const QString v = app->SettingsStore()->value("WorkSpace/SupportAddress").toString();
        if (!v.isEmpty())
            return v;
    }
    return QStringLiteral("support@velmoria.example");
}

bool IsSoftwareRenderer(const QString& renderer)
{
    // Entries must be lower case, because only the renderer name is lowered before the search. An
    // empty name matches nothing.
    static const char* const kSoftware[] = {"llvmpipe",    "softpipe",           "swrast", "software rasterizer",
                                            "swiftshader", "basic render driver"};
    const QString name = renderer.toLower();
    for (const char* s : kSoftware)
        if (name.contains(QLatin1String(s)))
            return true;
    return false;
}

VideoCardCheck CheckVideoCard(GPUCaps& caps, const char* context)
{
    VideoCardCheck out;
    // An examined record is not probed again. The text can be non-empty even when ok is true,
    // since ReportError stores its message in a ready record, so callers must decide by ok.
    if (caps.status != 0) {
        out.ok = caps.status > 0;
        out.userText = out.logText = caps.lastError;
        return out;
    }
    const bool ok = caps.Init();
    QString card;
    if (!caps.driverVersion.isEmpty())
        card = QStringLiteral(" %1 ( %2 : %3 ) ").arg(caps.adapterDescription, caps.driverFileName, caps.driverVersion);
    // The English literal is both the log text and the translation key, so changing its wording
    // loses the existing translations.
    auto tr = [context](const char* s) { return QCoreApplication::translate(context, s); };
    if (ok) {
        const char* head = "Videocard <%1> not supported required caps:\n";
        QString log = QString::fromLatin1(head).arg(card);
        QString user = tr(head).arg(card);
        int missing = 0;
        if (caps.maxTextureSize < 128) {
            const char* s = " Too small texture size: %1x%1\n";
            log += QString::fromLatin1(s).arg(caps.maxTextureSize);
            user += tr(s).arg(caps.maxTextureSize);
            ++missing;
        }
        if (caps.blendStages < 2) {
            const char* s = " Not enough blend stages: %1\n";
            log += QString::fromLatin1(s).arg(caps.blendStages);
            user += tr(s).arg(caps.blendStages);
            ++missing;
        }
        if (!caps.formats[A8R8G8B8]) {
            const char* s = " Not supported texture format: %1\n";
            log += QString::fromLatin1(s).arg(QStringLiteral("32BGRA"));
            user += tr(s).arg(QStringLiteral("32BGRA"));
            ++missing;
        }
        if (!caps.lineTexture) {
            // This test must come last, because missing has to count every other shortcoming
            // first. Alone, it leaves status at 1 and only warns, and the next call returns early
            // without the flag. With a texture size of 64 as well, missing is already 1 and this
            // becomes another line of the failure text.
            if (missing == 0) {
                out.ok = true;
                out.lineTextureWarning = true;
                out.userText = tr("Your video card '%1' does not support line texture-mapping features.\nNot all "
                                  "visualization features of this program will work")
                                   .arg(card);
                out.logText = out.userText;
                return out;
            }
            const char* s = " Line texture-mapping is not supported\n";
            log += QString::fromLatin1(s);
            user += tr(s);
            ++missing;
        }
        if (missing == 0) {
            out.ok = true;
            return out;
        }
        out.logText = log;
        out.userText = user;
    } else {
        // A probe that fails after reading the driver version shows that an adapter exists but
        // could not be started; an empty version is reported as no accelerator at all.
        if (!caps.driverVersion.isEmpty()) {
            const char* s = "Can't initialize hardware accelerator:\n";
            out.logText = QString::fromLatin1(s) + card;
            out.userText = tr(s) + card;
        } else {
            const char* s = "No graphic 3d accelerator has been found.\n";
            out.logText = QString::fromLatin1(s);
            out.userText = tr(s);
        }
        if (caps.driverFileName.compare(QLatin1String("vga.dll"), Qt::CaseInsensitive) == 0)
            out.userText += tr("\n\nEither the appropriate video card driver was not installed,\nor your system was "
                               "booted into Safe Mode (only limited services and drivers).\n");
        else
            out.userText += tr("\nPlease send us the log file \"ZORPA.log\" to ") + SupportAddress() + "\n";
    }
    // Overrides the 1 that Init sets when the probe worked but the limits fell short, so later
    // checks repeat this failure from the stored text without logging it again.
    caps.SetStatus(out.userText, -1);
    qCCritical(lcDv).noquote() << out.logText;
    out.ok = false;
    return out;
}

} // namespace Zorpa::GPU
