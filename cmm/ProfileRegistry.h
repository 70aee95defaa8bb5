// The process-wide registry of named colour profiles. Every other part asks
// it for a profile by name instead of loading profiles itself. It holds the
// built-in profiles, the profiles of the user's profile folders and of the
// external profile list, one profile per display, profiles imported from the
// system's colour folder and virtual profiles other parts register, plus the
// working profile of each colour model, and it owns the transform cache.
//
// Names tell where a profile came from by their first character: '*' built
// in or display ("*SCREEN0", ...), '+' user profile folder, ':' external
// list, '~' system colour folder, '-' registered by another part.
//
// One recursive mutex guards the registry and its transform cache together:
// filling the registry registers and imports, FindProfile falls back on
// itself, and ProfileChanged reaches the cache while the mutex is held.
#pragma once

#include "datastorage/CMMInterface.h"

#include <QChar>
#include <QMap>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

class QComboBox;
class QWidget;

namespace Zorpa {
class ISettings;
class SettingsGroupRO;
} // namespace Zorpa

namespace Zorpa::DataStorage {

class cManagerCMM_XForm;

// The one mutex of the registry and the transform cache.
QRecursiveMutex& CMMRegistryMutex();

// A built-in profile is made by its maker at its first use: once, by the
// first Profile() call of any thread (copies of the record share that
// state). Set() replaces whatever the record held.
struct ProfileRecord
{
    struct Lazy
    {
        std::once_flag once;
        std::function<CMM::cProfile::ptr_t()> make;
        CMM::cProfile::ptr_t made;
    };
    CMM::cProfile::ptr_t profile;
    QString path; // the file it was imported from; empty otherwise
    std::shared_ptr<Lazy> lazy;

    const CMM::cProfile::ptr_t& Profile() const
    {
        if (!lazy)
            return profile;
        Lazy& l = *lazy;
        std::call_once(l.once, [&l] {
            l.made = l.make();
            l.make = nullptr;
        });
        return l.made;
    }
    void Set(const CMM::cProfile::ptr_t& p)
    {
        lazy.reset();
        profile = p;
    }
};

class cManagerCMM_Profile : public QObject
{
    Q_OBJECT
public:
    enum ColorSpace {
        ColorSpace_Unknown = 0,
        ColorSpace_Gray = 1,
        ColorSpace_RGB = 2,
        ColorSpace_CMYK = 3,
        ColorSpace_LAB = 4,
        ColorSpace_Indexed = 5,
        ColorSpace_Count = 6
    };
    Q_ENUM(ColorSpace)
    enum ProfileAction { PreserveEmbedded = 0, ConvertToWorking = 1 };
    Q_ENUM(ProfileAction)
    enum AskFlags { Missing = 1, Mismatches = 2, MismatchesInGroup = 4 };
    Q_ENUM(AskFlags)

    // The registry, created and filled on first use (built-in profiles, the
    // user's profile folders, the external list, the settings; the displays
    // at the first call on the GUI thread). Null after process teardown.
    static cManagerCMM_Profile* Instance();

    // An empty registry with its transform cache; Instance() fills its own.
    // Separate registries serve tests.
    cManagerCMM_Profile();
    ~cManagerCMM_Profile() override;

    // Filling steps of the first use, each usable on its own.
    void RegisterBuiltInProfiles();
    // Imports every "*.icc" file of the folders with prefix '+'.
    void ImportFolders(const QStringList& folders);
    // Imports, with prefix ':', every existing file named by a key directly in
    // the group "profiles" of the XML settings file. Missing or unreadable
    // lists contribute nothing.
    void ImportExternalList(const QString& listFile);
    // Working profiles, actions and ask flags from the group "Profiles" of
    // the store; the transform cache's defaults from "Profiles/XFrom". The
    // store is kept for the settings read later ("DynamicProfiles" at each
    // chooser fill), so it must outlive the registry's use; without one
    // (null, or LoadSettings never called) those reads go to the
    // application's settings, as they always do for Instance()'s registry.
    void LoadSettings(ISettings* store);
    // "DynamicProfiles" of the group "Profiles", read now (default false):
    // choosers also list the system colour folder's profiles and the
    // registered '~' profiles.
    bool DynamicProfiles() const;

    // The profile of a name, with the display and '~' fallbacks; null when
    // none (logged for names that have no fallback).
    CMM::cProfile::ptr_t FindProfile(const QString& name) const;
    bool HasProfile(const QString& name) const;
    // Inserts or replaces; a different object under a known name emits
    // ProfileChanged.
    void RegisterProfile(const QString& name, CMM::cProfile::ptr_t profile);
    // Loads the file and registers it under prefix + display name; empty on
    // failure (a file that does not load, a profile of another model than a
    // required one other than 0).
    QString ImportProfile(const QString& path, QChar prefix, int requiredModel);
    static QString ProfileName(const CMM::cProfile::ptr_t& profile, QChar prefix);

    QString GetWorkingProfile(int model) const;
    static QString BuiltInProfileName(int model);
    // The model of a profile's colour space (ColorSpace values; 0 unknown).
    static int ModelOfProfile(const CMM::cProfile* profile);

    int ProfileActionOf(int model) const;
    int AskFlagsValue() const { return askFlags_; }
    QString LastDir() const { return lastDir_; }
    QStringList Names() const;

    cManagerCMM_XForm* XFormManager() const { return xforms_; }

    // Display profiles and profile choosers (cmm/DisplayProfiles.cpp).
    static QString ScreenIndexText(const QWidget* widget);
    void RegisterDisplayProfiles();
    // Registers "*SCREEN0" as the built-in sRGB profile unless it is
    // registered (what RegisterDisplayProfiles does where no screen gave
    // one: the file tools, which have none).
    void RegisterDisplayFallback();
    // The working profile name and the translated model label of a model.
    void WorkingProfileAndLabel(int model, QString& name, QString& label) const;
    void FillProfileChooser(QComboBox* chooser, int model, bool withWorking, bool withDisplays);
    CMM::cProfile::ptr_t GetChooserProfile(QComboBox* chooser);

public slots:
    void NotifyDisplayChanged();

signals:
    void ProfileChanged(Zorpa::CMM::cProfile::ptr_t rNewProfile, Zorpa::CMM::cProfile::ptr_t rOldProfile);

private:
    struct WorkingSlot
    {
        int model;
        QString name;
        int action;
    };
    int SlotOfModel(int model) const;
    // Enters a built-in profile, made at its first use; under a name already
    // taken it is made now and replaces the one there.
    void RegisterBuiltIn(const QString& name, std::function<CMM::cProfile::ptr_t()> make);

    QMap<QString, ProfileRecord> table_;
    QString lastDir_;
    WorkingSlot slots_[3] = {{ColorSpace_RGB, QStringLiteral("*sRGB"), 0},
                             {ColorSpace_CMYK, QStringLiteral("*CMYK"), 0},
                             {ColorSpace_Gray, QStringLiteral("*Gray_2.2"), 0}};
    int askFlags_ = 0;
    ISettings* settings_ = nullptr; // the store of LoadSettings
    cManagerCMM_XForm* xforms_ = nullptr;
    bool displaysRegistered_ = false;
    friend cManagerCMM_Profile* InstanceImpl();
};

} // namespace Zorpa::DataStorage

Q_DECLARE_METATYPE(Zorpa::CMM::cProfile::ptr_t)
