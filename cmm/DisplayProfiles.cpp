// Display profiles: one registry entry per screen of Qt's screen list
// ("*SCREEN0", ...). On X11 a screen's profile is the ICC data that colour
// managers publish in the root window's _ICC_PROFILE property (_ICC_PROFILE_1
// for the second screen and so on); without it, or on other platforms, the
// screen gets the working RGB profile.
#include "cmm/ProfileRegistry.h"

#include "cmm/CmmLog.h"
#include "cmm/DisplayProfiles.h"
#include "cmm/IccProfile.h"

#include <QGuiApplication>
#include <QScreen>

namespace Zorpa::DataStorage {

void cManagerCMM_Profile::NotifyDisplayChanged() { RegisterDisplayProfiles(); }

} // namespace Zorpa::DataStorage

#include "cmm/XFormCache.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QWidget>

#include "core/Locations.h"
#include "core/Settings.h"
#include "core/ZorpaApplication.h"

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
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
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

QString cManagerCMM_Profile::ScreenIndexText(const QWidget* widget)
{
    int index = -1;
    if (widget && qobject_cast<QApplication*>(QCoreApplication::instance()))
        index = QApplication::desktop()->screenNumber(widget);
    return QStringLiteral("*SCREEN%1").arg(std::max(index, 0));
}

void cManagerCMM_Profile::RegisterDisplayProfiles()
{
    const QList<QScreen*> screens =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::screens() : QList<QScreen*>();
    for (int i = 0; i < screens.size(); ++i) {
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
        qCInfo(CMM::CMMLogCategory(), "Force Register *SCREEN0");
        RegisterProfile(QStringLiteral("*SCREEN0"), FindProfile(QStringLiteral("*sRGB")));
    }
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

namespace {

struct sChooserFile
{
    QString path;
    CMM::cProfile::ptr_t profile;
};

// The loadable profiles of the system colour folder, one per display name:
// two files of one name would give two items of the one registry name "~"
// + name, and picking the second would replace the first's profile under
// that name. The first file in folder order is kept.
QList<sChooserFile> SystemFolderProfiles()
{
    QList<sChooserFile> result;
    QSet<QString> names;
    for (const QString& path : Locations::FindFiles(Locations::ColorProfiles, QStringLiteral("*.icm;*.icc"))) {
        CMM::cProfile::ptr_t p = CMM::cIccProfile::FromFile(path);
        if (!p || names.contains(p->Description()))
            continue;
        names.insert(p->Description());
        result.append({path, p});
    }
    return result;
}

// The 1-based display number shown for a display profile's name: the whole
// number after "*SCREEN" ("*SCREEN10" is display 11, not 2).
int DisplayNumber(const QString& name)
{
    bool ok = false;
    const int index = name.mid(7).toInt(&ok);
    if (ok && index >= 0)
        return index + 1;
    return name.size() > 7 ? name.at(7).digitValue() + 1 : 1;
}

// Adds an item, with a separator before it when asked and the chooser is
// not empty.
void AddItem(QComboBox* chooser, bool separator, const QString& text, const QString& name,
             const QString& path = QString())
{
    if (separator && chooser->count() > 0)
        chooser->insertSeparator(chooser->count());
    chooser->addItem(text, name);
    if (!path.isEmpty())
        chooser->setItemData(chooser->count() - 1, path, Qt::UserRole + 1);
}

} // namespace

bool cManagerCMM_Profile::DynamicProfiles() const
{
    ISettings* store = nullptr;
    {
        QMutexLocker lock(&CMMRegistryMutex());
        store = settings_;
    }
    if (!store) {
        ZorpaApplication* app = ZorpaApplication::instance();
        store = app ? app->SettingsStore() : nullptr;
    }
    if (!store)
        return false;
    return SettingsGroupRO(store, QStringLiteral("Profiles")).value(QStringLiteral("DynamicProfiles"), false).toBool();
}

void cManagerCMM_Profile::FillProfileChooser(QComboBox* chooser, int model, bool withWorking, bool withDisplays)
{
    if (!chooser)
        return;
    QMutexLocker lock(&CMMRegistryMutex());
    const bool dynamic = DynamicProfiles();
    chooser->clear();
    QChar mark = QLatin1Char('+');
    bool pendingSeparator = false;
    auto workingItem = [&](int m) {
        QString name, label;
        WorkingProfileAndLabel(m, name, label);
        const CMM::cProfile::ptr_t p = FindProfile(name);
        const QString shown = p ? p->Description() : name;
        const QString text =
            label.isEmpty() ? shown : QCoreApplication::translate("Profiles", "Working %1 - %2").arg(label, shown);
        AddItem(chooser, false, text, name);
    };
    if (model != 0) {
        if (withWorking) {
            workingItem(model);
            mark = QChar();
        }
        for (auto it = table_.constBegin(); it != table_.constEnd(); ++it) {
            const QString& name = it.key();
            if (name.startsWith(QLatin1Char('~')) && !dynamic)
                continue;
            const bool display = name.contains(QLatin1String("*SCREEN"));
            if (display && !withDisplays)
                continue;
            if (ModelOfProfile(it->profile.get()) != model)
                continue;
            pendingSeparator = name.at(0) != mark;
            if (pendingSeparator)
                mark = name.at(0);
            QString text = it->profile->Description();
            if (display)
                text = QCoreApplication::translate("Profiles", "Display%1 - %2").arg(DisplayNumber(name)).arg(text);
            AddItem(chooser, pendingSeparator, text, name);
        }
        if (dynamic) {
            for (const sChooserFile& f : SystemFolderProfiles()) {
                if (ModelOfProfile(f.profile.get()) != model)
                    continue;
                const QString name = QLatin1Char('~') + f.profile->Description();
                if (FindProfile(name))
                    continue;
                pendingSeparator = mark != QLatin1Char('~');
                mark = QLatin1Char('~');
                AddItem(chooser, pendingSeparator, f.profile->Description(), name, f.path);
            }
        }
        return;
    }

    if (withWorking) {
        workingItem(ColorSpace_RGB);
        workingItem(ColorSpace_CMYK);
        workingItem(ColorSpace_Gray);
    }
    struct sCandidate
    {
        QString text, name, path;
        int model, rank;
    };
    static const int kRank[] = {0, 3, 1, 2, 0}; // by ColorSpace: Gray 3, RGB 1, CMYK 2, Lab 0
    QList<sCandidate> candidates;
    for (auto it = table_.constBegin(); it != table_.constEnd(); ++it) {
        const QString& name = it.key();
        if ((name.startsWith(QLatin1Char('~')) && !dynamic) || name.contains(QLatin1String("*SCREEN")))
            continue;
        const int m = ModelOfProfile(it->profile.get());
        if (m >= 1 && m <= 4)
            candidates.append({it->profile->Description(), name, QString(), m, kRank[m]});
    }
    if (dynamic) {
        for (const sChooserFile& f : SystemFolderProfiles()) {
            const int m = ModelOfProfile(f.profile.get());
            const QString name = QLatin1Char('~') + f.profile->Description();
            if (m >= 1 && m <= 4 && !FindProfile(name))
                candidates.append({f.profile->Description(), name, f.path, m, kRank[m]});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const sCandidate& a, const sCandidate& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.name < b.name;
    });
    bool first = true;
    int lastModel = -1;
    QChar lastMark;
    for (const sCandidate& c : candidates) {
        const bool separator = (first && withWorking) || c.model != lastModel || c.name.at(0) != lastMark;
        AddItem(chooser, separator, c.text, c.name, c.path);
        first = false;
        lastModel = c.model;
        lastMark = c.name.at(0);
    }
}

CMM::cProfile::ptr_t cManagerCMM_Profile::GetChooserProfile(QComboBox* chooser)
{
    if (!chooser || chooser->currentIndex() < 0)
        return CMM::cProfile::ptr_t();
    const QString name = chooser->currentData(Qt::UserRole).toString();
    if (name.isEmpty())
        return CMM::cProfile::ptr_t();
    if (HasProfile(name) || !name.startsWith(QLatin1Char('~')))
        return FindProfile(name);
    if (CMM::cProfile::ptr_t p = FindProfile(name))
        return p;
    const QString path = chooser->currentData(Qt::UserRole + 1).toString();
    if (name.startsWith(QLatin1Char('~')) && !path.isEmpty())
        return FindProfile(ImportProfile(path, QLatin1Char('~'), 0));
    return CMM::cProfile::ptr_t();
}

} // namespace Zorpa::DataStorage
