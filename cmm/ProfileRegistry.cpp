// The profile registry: first use, built-in profiles, folder and listed
// profiles, settings, lookup with its fallbacks, import and registration.
#include "cmm/ProfileRegistry.h"

#include "cmm/CmmLog.h"
#include "cmm/ColorMath.h"
#include "cmm/ColorValue.h"
#include "cmm/Converter.h"
#include "cmm/IccProfile.h"
#include "cmm/Profile.h"
#include "cmm/ToneCurve.h"
#include "cmm/XFormCache.h"
#include "core/Locations.h"
#include "core/Settings.h"
#include "core/SettingsXML.h"
#include "core/ApplicationSettings.h"
#include "core/WindowSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

namespace Zorpa::DataStorage {

// Keeps colour profiles in a table keyed by name and answers lookups from it. InstanceImpl()
// creates the one shared registry and fills it in a fixed order: built-in makers, then folder
// files, then listed files, then settings, because LoadSettings() accepts a working profile only
// if its name is already in the table. RegisterProfile() and ImportProfile() report a replaced
// profile through ProfileChanged, which the transform cache is connected to. The mutex returned
// here guards the table and the working slots; it is recursive because these methods call each
// other while they hold it.
QRecursiveMutex& CMMRegistryMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

namespace {

// Read by InstanceImpl() before it touches its function-local statics, which may already be
// destroyed when other static objects ask for the registry at exit.
std::atomic<bool> g_destroyed{false};

// Builds a grey profile from a white point and a 256-entry power curve. With gamma 2.2, entry 128
// is (128/255)^2.2, about 0.2195, stored as 14386.
CMM::cProfile::ptr_t GrayGammaProfile(float gamma, const QString& description)
{
    CMM::sCIExyY white;
    CMM::WhitePointFromTemp(white, 6504);
    CMM::cToneCurve curve;
    curve.FromParametric(256, 1, &gamma, 1);
    std::unique_ptr<CMM::cProfileData> data = CMM::CreateGrayProfile(&white, &curve);
    // A null result is kept by the lazy record as its made profile. FindProfile() then gives null
    // for a name that HasProfile() still reports as present.
    if (!data)
        return CMM::cProfile::ptr_t();
    data->SetTag(CMM::FourCC('d', 'e', 's', 'c'), description);
    return CMM::cIccProfile::Wrap(std::move(data));
}

// The compiled-in CMYK profile, when the build ships one.
CMM::cProfile::ptr_t DefaultCMYKProfile()
{
    const QString resource = QStringLiteral(":/profile/cmyk.icc");
    if (!QFile::exists(resource))
        return CMM::cProfile::ptr_t();
    return CMM::cIccProfile::FromFile(resource);
}

void RegisterMetaTypes()
{
    // The names are fully qualified because queued delivery finds argument types by the spelling
    // in the signal's declaration; ProfileChanged spells its pointers the same way.
    qRegisterMetaType<CMM::sCIELab>("Zorpa::CMM::sCIELab");
    qRegisterMetaType<CMM::cProfile::ptr_t>("Zorpa::CMM::cProfile::ptr_t");
    qRegisterMetaType<CMM::cXForm::ptr_t>("Zorpa::CMM::cXForm::ptr_t");
    // The colour value travels through queued signals of panels and widgets;
    // nothing else registers it.
    CMM::ColorValue::RegisterMetaType();
}

// The lookups the colour value uses for missing and built-in profiles.
CMM::cProfile::ptr_t WorkingProfileOfModel(int model)
{
    cManagerCMM_Profile* registry = cManagerCMM_Profile::Instance();
    // A model without a working slot gives an empty name, which FindProfile() turns into null
    // without logging.
    return registry ? registry->FindProfile(registry->GetWorkingProfile(model)) : CMM::cProfile::ptr_t();
}

// Unlike the lookup above, this ignores the working profile chosen in the settings: RGB gives
// "*sRGB" whatever slot 0 holds.
CMM::cProfile::ptr_t BuiltInProfileOfModel(int model)
{
    cManagerCMM_Profile* registry = cManagerCMM_Profile::Instance();
    return registry ? registry->FindProfile(cManagerCMM_Profile::BuiltInProfileName(model)) : CMM::cProfile::ptr_t();
}

struct RegistryHolder
{
    cManagerCMM_Profile registry;
    // The destructor body runs before the member is destroyed, so calls that arrive while the
    // registry itself is being torn down already get null.
    ~RegistryHolder() { g_destroyed = true; }
};

} // namespace

cManagerCMM_Profile* InstanceImpl()
{
    // Tested before the lock, since the mutex is a static too and may be gone by then.
    if (g_destroyed)
        return nullptr;
    // Taking the lock here also constructs the mutex before the holder below. Statics die in
    // reverse order, so the mutex outlives the registry.
    QMutexLocker lock(&CMMRegistryMutex());
    static bool first = true;
    if (first)
        RegisterMetaTypes();
    static RegistryHolder holder;
    cManagerCMM_Profile* r = &holder.registry;
    if (first) {
        // Cleared before the filling starts: a nested Instance() call on this thread passes the
        // recursive mutex and gets the partly filled registry instead of filling it again.
        first = false;
        r->RegisterBuiltInProfiles();
        // When two folders hold profiles with the same description, the one imported later
        // replaces the earlier, so the order of the directories decides.
        QStringList folders;
        for (const QString& dir : Locations::dirs(Locations::UserPresets))
            folders << JoinPath(dir, QStringLiteral("Profiles"));
        r->ImportFolders(folders);
        r->ImportExternalList(Locations::FileOrFirst(Locations::UserPresets, QStringLiteral("/Profiles/external.db")));
        r->LoadSettings(ApplicationSettingsStore());
        // Later reads go to the application's store through the application
        // object, which is gone at exit while this registry is not.
        r->settings_ = nullptr;
        CMM::ColorValue::SetProfileLookups(&WorkingProfileOfModel, &BuiltInProfileOfModel);
        CMM::InstallProcessingFactory();
    }
    QCoreApplication* app = QCoreApplication::instance();
    // Kept apart from the first-use block because the first call may come from a worker thread or
    // before the application object exists. The test repeats on later calls until one runs on the
    // GUI thread; the flag is set first so that nested calls do not start over.
    if (!r->displaysRegistered_ && app && QThread::currentThread() == app->thread()) {
        r->displaysRegistered_ = true;
        r->RegisterDisplayProfiles();
    }
    return r;
}

cManagerCMM_Profile* cManagerCMM_Profile::Instance() { return InstanceImpl(); }

cManagerCMM_Profile::cManagerCMM_Profile() : xforms_(new cManagerCMM_XForm)
{
    // Code that replaces a profile only emits ProfileChanged and needs no direct call into the
    // cache.
    connect(this, &cManagerCMM_Profile::ProfileChanged, xforms_, &cManagerCMM_XForm::ProfileChanged,
            Qt::AutoConnection);
}

// The cache has no QObject parent, so it is deleted here, while the table and the other members
// still exist.
cManagerCMM_Profile::~cManagerCMM_Profile() { delete xforms_; }

void cManagerCMM_Profile::RegisterBuiltInProfiles()
{
    QMutexLocker lock(&CMMRegistryMutex());
    // Each profile is made at its first use: most programs need one or two.
    RegisterBuiltIn(QStringLiteral("*XYZ"), &CMM::SharedXYZIdentityProfile);
    RegisterBuiltIn(QStringLiteral("*sRGB"), &CMM::SharedSRGBProfile);
    // Tested now rather than at first use, so that HasProfile("*CMYK") is false when the resource
    // is absent. Slot 1 still starts with that name, and looking it up then logs and gives null.
    if (QFile::exists(QStringLiteral(":/profile/cmyk.icc")))
        RegisterBuiltIn(QStringLiteral("*CMYK"), &DefaultCMYKProfile);
    else
        qCWarning(CMM::CMMLogCategory()) << "Profile: built-in CMYK profile missing";
    RegisterBuiltIn(QStringLiteral("*Lab"), [] {
        // The D50 white in XYZ. Its chromaticity is x = 0.9642 / 2.7891, about 0.3457, and y = 1 /
        // 2.7891, about 0.3585.
        const CMM::sCIExyY d50 = CMM::XYZ2xyY(CMM::sCIEXYZ{0.9642f, 1.0f, 0.8249f});
        return CMM::SharedLabIdentityProfile(&d50);
    });
    // GetWorkingProfile() and BuiltInProfileName() both return this name for ColorSpace_LAB, so it
    // has to stay registered under exactly this spelling.
    RegisterBuiltIn(QStringLiteral("*LabD65"), [] {
        CMM::sCIExyY d65;
        CMM::WhitePointFromTemp(d65, 6504);
        return CMM::SharedLabIdentityProfile(&d65);
    });
    RegisterBuiltIn(QStringLiteral("*Gray_1.8"),
                    [] { return GrayGammaProfile(1.8f, QStringLiteral("Gray Gamma 1.8")); });
    RegisterBuiltIn(QStringLiteral("*Gray_2.2"),
                    [] { return GrayGammaProfile(2.2f, QStringLiteral("Gray Gamma 2.2")); });
}

void cManagerCMM_Profile::RegisterBuiltIn(const QString& name, std::function<CMM::cProfile::ptr_t()> make)
{
    QMutexLocker lock(&CMMRegistryMutex());
    // A taken name needs the real object at once: RegisterProfile() compares it with the present
    // one and passes both to ProfileChanged.
    if (table_.contains(name)) {
        RegisterProfile(name, make());
        return;
    }
    ProfileRecord record;
    // Shared, so that copies of the record run the maker once between them. A non-null lazy
    // pointer also tells Profile() to ignore the still empty profile field.
    record.lazy = std::make_shared<ProfileRecord::Lazy>();
    record.lazy->make = std::move(make);
    table_.insert(name, record);
}

void cManagerCMM_Profile::ImportFolders(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        // Sorted by file name, which makes duplicates predictable: if a.icc and b.icc have the
        // same description, b.icc ends up in the table. Subfolders are not searched.
        for (const QString& file : dir.entryList({QStringLiteral("*.icc")}, QDir::Files, QDir::Name))
            ImportProfile(dir.filePath(file), QLatin1Char('+'), 0);
    }
}

void cManagerCMM_Profile::ImportExternalList(const QString& listFile)
{
    if (listFile.isEmpty() || !QFileInfo::exists(listFile))
        return;
    SettingsXML store(listFile, true);
    const SettingsGroupRO group(&store, QStringLiteral("profiles"));
    // The keys serve only to reach the paths; the registered name comes from the profile's
    // description.
    for (const QString& key : group.childKeys()) {
        const QString path = group.value(key).toString();
        if (!path.isEmpty() && QFileInfo(path).isFile())
            ImportProfile(path, QLatin1Char(':'), 0);
    }
}

void cManagerCMM_Profile::LoadSettings(ISettings* store)
{
    QMutexLocker lock(&CMMRegistryMutex());
    // The registry does not own the store. A null store clears the pointer and leaves slots,
    // actions and flags as they were.
    settings_ = store;
    if (!store)
        return;
    const SettingsGroupRO profiles(store, QStringLiteral("Profiles"));
    xforms_->LoadSettings(SettingsGroupRO(profiles, QStringLiteral("XFrom")));
    const SettingsGroupRO working(profiles, QStringLiteral("Working"));
    // The slot numbers must agree with SlotOfModel(). RGB and Indexed share slot 0, so if both
    // groups are present the later one overwrites what the earlier one set.
    for (const QString& child : working.childGroups()) {
        int slot = -1;
        if (child == QLatin1String("ColorSpace_Gray"))
            slot = 2;
        else if (child == QLatin1String("ColorSpace_RGB") || child == QLatin1String("ColorSpace_Indexed"))
            slot = 0;
        else if (child == QLatin1String("ColorSpace_CMYK"))
            slot = 1;
        if (slot < 0)
            continue;
        const SettingsGroupRO group(working, child);
        // The current name is the default, so a missing "Key" changes nothing. HasProfile() wants
        // the exact name, without the fallbacks of FindProfile(); an unknown key leaves the slot's
        // profile alone.
        const QString key = group.value(QStringLiteral("Key"), slots_[slot].name).toString();
        if (HasProfile(key))
            slots_[slot].name = key;
        const QString action = group.value(QStringLiteral("Action")).toString();
        if (action == QLatin1String("PreserveEmbedded"))
            slots_[slot].action = PreserveEmbedded;
        else if (action == QLatin1String("ConvertToWorking"))
            slots_[slot].action = ConvertToWorking;
    }
    // "Missing|Mismatches" gives 1 | 2 = 3. One unknown or empty piece voids the whole entry, so
    // "Missing|Other" gives 0, the same as no entry.
    int flags = 0;
    const QString ask = working.value(QStringLiteral("Ask")).toString();
    if (!ask.isEmpty()) {
        for (const QString& piece : ask.split(QLatin1Char('|'))) {
            int f = 0;
            if (piece == QLatin1String("Missing"))
                f = Missing;
            else if (piece == QLatin1String("Mismatches"))
                f = Mismatches;
            else if (piece == QLatin1String("MismatchesInGroup"))
                f = MismatchesInGroup;
            if (f == 0) {
                flags = 0;
                break;
            }
            flags |= f;
        }
    }
    askFlags_ = flags;
    lastDir_ = profiles.value(QStringLiteral("LastDir")).toString();
}

CMM::cProfile::ptr_t cManagerCMM_Profile::FindProfile(const QString& name) const
{
    if (name.isEmpty())
        return CMM::cProfile::ptr_t();
    QMutexLocker lock(&CMMRegistryMutex());
    auto it = table_.constFind(name);
    // A hit is final even when its maker produced null; the fallbacks below serve only names that
    // are not in the table.
    if (it != table_.constEnd())
        return it->Profile();
    // "*SCREEN" takes indexes 0 to 6, so index 7 is the first character of the display number. An
    // unregistered "*SCREEN2" falls back to "*SCREEN0", while "*SCREEN0" itself is excluded, which
    // ends the recursion.
    if (name.startsWith(QLatin1Char('*')) && name.contains(QLatin1String("*SCREEN")) &&
        (name.size() < 8 || name.at(7) != QLatin1Char('0')))
        return FindProfile(QStringLiteral("*SCREEN0"));
    if (name.startsWith(QLatin1Char('~'))) {
        const QString rest = name.mid(1);
        // The external list is tried first because the description is part of its key and needs no
        // scan.
        auto listed = table_.constFind(QLatin1Char(':') + rest);
        if (listed != table_.constEnd())
            return listed->Profile();
        // Keys come in ascending order, so a '*' profile wins over a '-' profile of the same
        // description. Profile() makes the lazy built-ins the scan passes, which can make the
        // first such lookup slow.
        for (auto i = table_.constBegin(); i != table_.constEnd(); ++i) {
            if ((i.key().startsWith(QLatin1Char('*')) || i.key().startsWith(QLatin1Char('-'))) && i->Profile() &&
                i->Profile()->Description() == rest)
                return i->Profile();
        }
        return CMM::cProfile::ptr_t();
    }
    qCWarning(CMM::CMMLogCategory()).noquote() << "Profile:" << name << "not found";
    return CMM::cProfile::ptr_t();
}

bool cManagerCMM_Profile::HasProfile(const QString& name) const
{
    if (name.isEmpty())
        return false;
    QMutexLocker lock(&CMMRegistryMutex());
    // Looks at the key alone, so a built-in profile is not made by asking for it.
    return table_.contains(name);
}

QStringList cManagerCMM_Profile::Names() const
{
    QMutexLocker lock(&CMMRegistryMutex());
    return table_.keys();
}

void cManagerCMM_Profile::RegisterProfile(const QString& name, CMM::cProfile::ptr_t profile)
{
    QMutexLocker lock(&CMMRegistryMutex());
    auto it = table_.find(name);
    if (it == table_.end()) {
        // A new name emits nothing, as there is no old profile that anything could depend on.
        table_.insert(name, ProfileRecord{profile, QString(), nullptr});
        return;
    }
    if (it->Profile().get() == profile.get())
        return;
    // A copy, not a reference: Set() drops the record's hold on the old profile, and the signal
    // still has to deliver it.
    CMM::cProfile::ptr_t old = it->Profile();
    it->Set(profile);
    emit ProfileChanged(profile, old);
}

QString cManagerCMM_Profile::ImportProfile(const QString& path, QChar prefix, int requiredModel)
{
    if (path.isEmpty())
        return QString();
    // Loaded before the mutex: the caller may hold it already.
    CMM::cProfile::ptr_t profile = CMM::cIccProfile::FromFile(path);
    if (!profile) {
        qCWarning(CMM::CMMLogCategory()).noquote() << "Profile:" << path << "not found";
        return QString();
    }
    // 0 equals ColorSpace_Unknown and means that any model will do. A required model also rejects
    // profiles whose space ModelOfProfile() does not know.
    if (requiredModel != 0 && requiredModel != ModelOfProfile(profile.get())) {
        // Only with a user in front of a window: tests and batch runs get the
        // empty name alone. The application object shows the message; it is
        // called by name, so that programs without it do not link it.
        QCoreApplication* app = QCoreApplication::instance();
        if (app && app->inherits("Zorpa::ZorpaApplication") && WindowSystem::HasFocusWindow())
            QMetaObject::invokeMethod(
                app, "show_dialog", Qt::DirectConnection,
                Q_ARG(QString, QCoreApplication::translate("Profiles", "Import profile")),
                Q_ARG(QString, QCoreApplication::translate("Profiles", "Incompatible profile color space")),
                Q_ARG(QMessageBox::StandardButtons, QMessageBox::Ok), Q_ARG(QMessageBox::Icon, QMessageBox::Critical));
        return QString();
    }
    const QString name = ProfileName(profile, prefix);
    QMutexLocker lock(&CMMRegistryMutex());
    // Files with equal descriptions meet under one name. Importing a path already recorded there
    // keeps the earlier object and drops the one just loaded, so no signal is sent; a different
    // path replaces both profile and path.
    auto it = table_.find(name);
    if (it == table_.end()) {
        table_.insert(name, ProfileRecord{profile, path, nullptr});
    } else if (it->path != path) {
        CMM::cProfile::ptr_t old = it->Profile();
        it->Set(profile);
        it->path = path;
        emit ProfileChanged(profile, old);
    }
    return name;
}

QString cManagerCMM_Profile::ProfileName(const CMM::cProfile::ptr_t& profile, QChar prefix)
{
    // A null profile yields the bare prefix.
    return QString(prefix) + (profile ? profile->Description() : QString());
}

int cManagerCMM_Profile::ModelOfProfile(const CMM::cProfile* profile)
{
    if (!profile)
        return ColorSpace_Unknown;
    switch (profile->ColorSpace()) {
    case CMM::kSpaceGray: return ColorSpace_Gray;
    case CMM::kSpaceRgb: return ColorSpace_RGB;
    case CMM::kSpaceCmyk: return ColorSpace_CMYK;
    case CMM::kSpaceLab: return ColorSpace_LAB;
    default: return ColorSpace_Unknown;
    }
}

int cManagerCMM_Profile::SlotOfModel(int model) const
{
    // Slots follow the initialiser of slots_ (RGB, CMYK, Gray) and not the enum values: Gray is
    // model 1 but slot 2. Change both together.
    switch (model) {
    case ColorSpace_Gray: return 2;
    case ColorSpace_RGB:
    case ColorSpace_Indexed: return 0;
    case ColorSpace_CMYK: return 1;
    default: return -1;
    }
}

QString cManagerCMM_Profile::GetWorkingProfile(int model) const
{
    // Lab has no slot and cannot be configured, so its name is fixed.
    if (model == ColorSpace_LAB)
        return QStringLiteral("*LabD65");
    QMutexLocker lock(&CMMRegistryMutex());
    const int slot = SlotOfModel(model);
    return slot < 0 ? QString() : slots_[slot].name;
}

int cManagerCMM_Profile::ProfileActionOf(int model) const
{
    QMutexLocker lock(&CMMRegistryMutex());
    const int slot = SlotOfModel(model);
    // Models without a slot, Lab among them, get 0, which is PreserveEmbedded.
    return slot < 0 ? 0 : slots_[slot].action;
}

// For models that have a slot, these are the names slots_ starts with, before any settings are
// read.
QString cManagerCMM_Profile::BuiltInProfileName(int model)
{
    switch (model) {
    case ColorSpace_Gray: return QStringLiteral("*Gray_2.2");
    case ColorSpace_RGB:
    case ColorSpace_Indexed: return QStringLiteral("*sRGB");
    case ColorSpace_CMYK: return QStringLiteral("*CMYK");
    case ColorSpace_LAB: return QStringLiteral("*LabD65");
    default: return QString();
    }
}

} // namespace Zorpa::DataStorage
