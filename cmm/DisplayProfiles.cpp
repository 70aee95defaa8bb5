// Display profiles: one registry entry per screen of Qt's screen list
// ("*SCREEN0", ...). On X11 a screen's profile is the ICC data that colour
// managers publish in the root window's _ICC_PROFILE property (_ICC_PROFILE_1
// for the second screen and so on); without it, or on other platforms, the
// screen gets the working RGB profile.
#include "cmm/ProfileRegistry.h"

#include "cmm/CmmLog.h"
#include "cmm/DisplayProfiles.h"
#include "cmm/IccProfile.h"

namespace Zorpa::DataStorage {

void cManagerCMM_Profile::NotifyDisplayChanged() { RegisterDisplayProfiles(); }

} // namespace Zorpa::DataStorage

#include "cmm/XFormCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

#include "core/Locations.h"
#include "core/Settings.h"
#include "core/ApplicationSettings.h"
#include "core/WindowSystem.h"

#include <dlfcn.h>

#include <algorithm>

namespace Zorpa::DataStorage {

namespace {

// The few X11 client calls needed to read a root-window property, looked up
// at run time so that the program neither links nor needs X11 elsewhere.
struct sX11
{
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using InternAtom = unsigned long (*)(void*, const char*, int);
    using DefaultRoot = unsigned long (*)(void*);
    using GetProperty = int (*)(void*, unsigned long, unsigned long, long, long, int, unsigned long, unsigned long*,
                                int*, unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    OpenDisplay open = nullptr;
    CloseDisplay close = nullptr;
    InternAtom atom = nullptr;
    DefaultRoot root = nullptr;
    GetProperty property = nullptr;
    Free free = nullptr;

    bool Load()
    {
        void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!lib)
            return false;
        open = reinterpret_cast<OpenDisplay>(dlsym(lib, "XOpenDisplay"));
        close = reinterpret_cast<CloseDisplay>(dlsym(lib, "XCloseDisplay"));
        atom = reinterpret_cast<InternAtom>(dlsym(lib, "XInternAtom"));
        root = reinterpret_cast<DefaultRoot>(dlsym(lib, "XDefaultRootWindow"));
        property = reinterpret_cast<GetProperty>(dlsym(lib, "XGetWindowProperty"));
        free = reinterpret_cast<Free>(dlsym(lib, "XFree"));
        return open && close && atom && root && property && free;
    }
};

} // namespace

} // namespace Zorpa::DataStorage

namespace Zorpa::CMM::Detail {

QByteArray X11ScreenProfileBytes(const char* displayName, int index)
{
    static DataStorage::sX11 x;
    static const bool loaded = x.Load();
    if (!loaded || index < 0)
        return QByteArray();
    void* display = x.open(displayName);
    if (!display)
        return QByteArray();
    const QByteArray name = index == 0 ? QByteArray("_ICC_PROFILE") : "_ICC_PROFILE_" + QByteArray::number(index);
    QByteArray result;
    const unsigned long atom = x.atom(display, name.constData(), 1 /* only if it exists */);
    if (atom != 0) {
        unsigned long type = 0, items = 0, after = 0;
        int format = 0;
        unsigned char* data = nullptr;
        // At most 64 MB (the length counts 32-bit units); any property type.
        if (x.property(display, x.root(display), atom, 0, 16L * 1024 * 1024, 0, 0, &type, &format, &items, &after,
                       &data) == 0 &&
            data) {
            if (format == 8 && items > 0 && items < (1ul << 26))
                result = QByteArray(reinterpret_cast<const char*>(data), int(items));
            x.free(data);
        }
    }
    x.close(display);
    return result;
}

} // namespace Zorpa::CMM::Detail

namespace Zorpa::DataStorage {

namespace {

// The ICC bytes published for screen index, empty when none.
QByteArray X11ScreenProfile(int index)
{
    if (WindowSystem::PlatformName() != QLatin1String("xcb"))
        return QByteArray();
    return CMM::Detail::X11ScreenProfileBytes(nullptr, index);
}

QString ModelLabel(int model)
{
    switch (model) {
    case cManagerCMM_Profile::ColorSpace_Gray: return QCoreApplication::translate("Profiles", "Grayscale");
    case cManagerCMM_Profile::ColorSpace_RGB:
    case cManagerCMM_Profile::ColorSpace_Indexed: return QCoreApplication::translate("Profiles", "RGB");
    case cManagerCMM_Profile::ColorSpace_CMYK: return QCoreApplication::translate("Profiles", "CMYK");
    default: return QString();
    }
}

} // namespace

void cManagerCMM_Profile::RegisterDisplayProfiles()
{
    const int screens = WindowSystem::ScreenCount();
    for (int i = 0; i < screens; ++i) {
        CMM::cProfile::ptr_t profile;
        const QByteArray bytes = X11ScreenProfile(i);
        if (!bytes.isEmpty())
            profile = CMM::cIccProfile::FromMemory(bytes.constData(), int32_t(bytes.size()));
        if (!profile)
            profile = FindProfile(GetWorkingProfile(ColorSpace_RGB));
        if (profile)
            RegisterProfile(QStringLiteral("*SCREEN%1").arg(i), profile);
    }
    if (!HasProfile(QStringLiteral("*SCREEN0"))) {
        // "*SCREEN" names keep answering in programs without a GUI
        // application (the file tools): they have no screen to ask, so sRGB
        // is their expected display profile and not worth a log line.
        if (WindowSystem::GuiApplication())
            qCInfo(CMM::CMMLogCategory(), "Force Register *SCREEN0");
        RegisterDisplayFallback();
    }
}

void cManagerCMM_Profile::RegisterDisplayFallback()
{
    // The display's record shares the built-in sRGB record's making: the
    // profile is built at the first use of either name (most runs of the
    // file tools use neither), and both give the object the sRGB name gave
    // when the display was registered.
    QMutexLocker lock(&CMMRegistryMutex());
    if (table_.contains(QStringLiteral("*SCREEN0")))
        return;
    const auto srgb = table_.constFind(QStringLiteral("*sRGB"));
    if (srgb == table_.constEnd() || !srgb->lazy) {
        RegisterProfile(QStringLiteral("*SCREEN0"), FindProfile(QStringLiteral("*sRGB")));
        return;
    }
    ProfileRecord record;
    record.lazy = std::make_shared<ProfileRecord::Lazy>();
    record.lazy->make = [of = *srgb] { return of.Profile(); };
    table_.insert(QStringLiteral("*SCREEN0"), record);
}

void cManagerCMM_Profile::WorkingProfileAndLabel(int model, QString& name, QString& label) const
{
    if (model == ColorSpace_LAB) {
        name = QStringLiteral("*LabD65");
        label.clear();
        return;
    }
    if (SlotOfModel(model) < 0)
        return;
    name = GetWorkingProfile(model);
    label = ModelLabel(model);
}

bool cManagerCMM_Profile::DynamicProfiles() const
{
    ISettings* store = nullptr;
    {
        QMutexLocker lock(&CMMRegistryMutex());
        store = settings_;
    }
    if (!store) {
        store = ApplicationSettingsStore();
    }
    if (!store)
        return false;
    return SettingsGroupRO(store, QStringLiteral("Profiles")).value(QStringLiteral("DynamicProfiles"), false).toBool();
}

} // namespace Zorpa::DataStorage
