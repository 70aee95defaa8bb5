// The transform cache: lookup by key, building on a miss, eviction of stale
// entries, default options from the settings and rebuilding after profile
// changes (a new object swapped into the entry, never an in-place change).
#include "cmm/XFormCache.h"

#include "cmm/ProfileRegistry.h"
#include "core/Settings.h"

#include <QElapsedTimer>
#include <QMutexLocker>

namespace Zorpa::DataStorage {

namespace {

// The timer starts on the first call, so readings count from about zero and only differences
// between them mean anything.
int64_t MonotonicMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// Profiles compare by object, not by content: two profile objects loaded from the same data give
// two entries. The defaulted mask counts too, so a request that names intent 0 and one that gets 0
// from the defaults do not share an entry.
bool SameKey(const XFormCacheEntry& a, const XFormCacheEntry& b)
{
    if (a.profiles.size() != b.profiles.size())
        return false;
    for (size_t i = 0; i < a.profiles.size(); ++i)
        if (a.profiles[i].get() != b.profiles[i].get())
            return false;
    return a.sourceFormat == b.sourceFormat && a.destinationFormat == b.destinationFormat && a.intent == b.intent &&
           a.flags == b.flags && a.proofProfile.get() == b.proofProfile.get() && a.proofIntent == b.proofIntent &&
           a.defaultedMask == b.defaultedMask;
}

} // namespace

cManagerCMM_XForm::cManagerCMM_XForm(QObject* parent) : QObject(parent), clock_(&MonotonicMs)
{
    // These hold until LoadSettings or SetDefaultOptions replaces them; LoadSettings leaves the
    // proof intent alone.
    defaults_.intent = CMM::icPerceptual;
    defaults_.flags = int(CMM::cXForm::BlackPointCompensation);
    defaults_.proofIntent = CMM::icAbsoluteColorimetric;
}

cManagerCMM_XForm::~cManagerCMM_XForm() = default;

// An empty clock function falls back to the monotonic timer.
int64_t cManagerCMM_XForm::Now() const { return clock_ ? clock_() : MonotonicMs(); }

void cManagerCMM_XForm::SetClock(std::function<int64_t()> clock)
{
    QMutexLocker lock(&CMMRegistryMutex());
    clock_ = std::move(clock);
}

int cManagerCMM_XForm::EntryCount() const
{
    QMutexLocker lock(&CMMRegistryMutex());
    return int(entries_.size());
}

std::vector<XFormCacheEntry> cManagerCMM_XForm::Entries() const
{
    // Each copied entry holds a reference to its transform, so Cleanup evicts none of those
    // transforms while the copy lives.
    QMutexLocker lock(&CMMRegistryMutex());
    return entries_;
}

CMM::cXForm::ptr_t cManagerCMM_XForm::Build(const XFormCacheEntry& key)
{
    CMM::cXForm* transform = nullptr;
    // Only the two-profile form passes on the proof profile and proof intent; the list form does
    // without them.
    if (key.profiles.size() == 2) {
        transform =
            new CMM::cXForm(key.profiles[0].get(), key.sourceFormat, key.profiles[1].get(), key.destinationFormat,
                            key.intent, uint32_t(key.flags), key.proofProfile.get(), key.proofIntent);
    } else {
        std::vector<const CMM::cProfile*> list;
        for (const auto& p : key.profiles)
            list.push_back(p.get());
        transform = new CMM::cXForm(list, key.sourceFormat, key.destinationFormat, key.intent, uint32_t(key.flags));
    }
    CMM::cXForm::ptr_t result(transform);
    // An invalid transform becomes an empty pointer, which the callers store as a failed build.
    if (!result->IsValid())
        return CMM::cXForm::ptr_t();
    return result;
}

CMM::cXForm::ptr_t cManagerCMM_XForm::GetXForm(CMM::cProfile::ptr_t source, uint32_t sourceFormat,
                                               CMM::cProfile::ptr_t destination, uint32_t destinationFormat,
                                               XFormOptions options)
{
    QMutexLocker lock(&CMMRegistryMutex());
    XFormCacheEntry key;
    key.profiles = {source, destination};
    key.sourceFormat = sourceFormat;
    key.destinationFormat = destinationFormat;
    key.intent = options.intent;
    // -1 asks for the default. The resolved value goes into the key along with the mask bit, so
    // after the default changes from 0 to 1 the same request looks for 1, misses the old entry and
    // builds a new one.
    if (options.intent == -1) {
        key.intent = defaults_.intent;
        key.defaultedMask |= DefaultedIntent;
    }
    key.flags = options.flags;
    if (options.flags == -1) {
        key.flags = defaults_.flags;
        key.defaultedMask |= DefaultedFlags;
    }
    key.proofProfile = options.proofProfile;
    // An empty proof profile asks for the default one, and the bit is set even if that is empty as
    // well.
    if (!options.proofProfile) {
        key.proofProfile = defaults_.proofProfile;
        key.defaultedMask |= DefaultedProof;
    }
    key.proofIntent = options.proofIntent;
    if (options.proofIntent == -1) {
        key.proofIntent = defaults_.proofIntent;
        key.defaultedMask |= DefaultedProofIntent;
    }

    // A hit on a failed entry returns its empty transform, which is why a failure is not tried
    // again.
    for (XFormCacheEntry& e : entries_) {
        if (SameKey(e, key)) {
            e.lastUse = Now();
            return e.transform;
        }
    }
    // A request without both profiles cannot be built; it is cached as a
    // failure like any other.
    if (source && destination)
        key.transform = Build(key);
    // Runs before the new entry is added, so that entry cannot be evicted here. Cleanup locks the
    // mutex again, which works because it is recursive.
    if (int(entries_.size()) > kSoftLimit)
        Cleanup();
    key.lastUse = Now();
    entries_.push_back(key);
    return key.transform;
}

void cManagerCMM_XForm::Cleanup()
{
    QMutexLocker lock(&CMMRegistryMutex());
    if (int(entries_.size()) <= kSoftLimit)
        return;
    const int64_t now = Now();
    std::vector<XFormCacheEntry> kept;
    kept.reserve(entries_.size());
    for (XFormCacheEntry& e : entries_) {
        // An entry never marked as used counts as just used.
        const int64_t elapsed = e.lastUse < 0 ? 0 : now - e.lastUse;
        // A count below 2 means the entry holds the last reference. At exactly 600000 ms an entry
        // stays, at 600001 it may go. Failed entries have no transform and are never stale, so the
        // list can stay above the limit.
        const bool stale = elapsed > kStaleMs && e.transform && e.transform->RefCount() < 2;
        if (!stale)
            kept.push_back(std::move(e));
    }
    entries_.swap(kept);
}

void cManagerCMM_XForm::ProfileChanged(CMM::cProfile::ptr_t rNewProfile, CMM::cProfile::ptr_t rOldProfile)
{
    QMutexLocker lock(&CMMRegistryMutex());
    for (XFormCacheEntry& e : entries_) {
        bool affected = false;
        bool compatible = true;
        // The replacements go into copies, so the entry's key stays as it was unless every
        // replaced profile fits.
        std::vector<CMM::cProfile::ptr_t> profiles = e.profiles;
        CMM::cProfile::ptr_t proof = e.proofProfile;
        // Without a new profile every entry loses its transform, whichever profiles it used; the
        // entries themselves stay in the list.
        if (!rNewProfile) {
            affected = true;
            compatible = false;
        } else {
            const bool fits = rOldProfile && rNewProfile->DeviceClass() == rOldProfile->DeviceClass() &&
                              rNewProfile->ColorSpace() == rOldProfile->ColorSpace();
            // No early exit: one profile may be both source and destination, and each occurrence
            // must be replaced.
            for (auto& p : profiles) {
                if (p.get() == rOldProfile.get()) {
                    affected = true;
                    p = fits ? rNewProfile : CMM::cProfile::ptr_t();
                    compatible = compatible && fits;
                }
            }
            if (proof && proof.get() == rOldProfile.get()) {
                affected = true;
                proof = fits ? rNewProfile : CMM::cProfile::ptr_t();
                compatible = compatible && fits;
            }
        }
        if (!affected)
            continue;
        // This reference keeps the old transform alive until the signal has been sent, even if the
        // cache was its last holder.
        CMM::cXForm::ptr_t old = e.transform;
        if (compatible) {
            // The new profiles must be in the entry before Build reads them from it.
            e.profiles = profiles;
            e.proofProfile = proof;
            // A new object, never a rebuild of the one converters may be
            // evaluating right now.
            e.transform = Build(e);
        } else {
            e.transform = CMM::cXForm::ptr_t();
        }
        emit XFormChanged(e.transform, old);
    }
    // Waits until the loop is over, because Cleanup swaps the vector being walked.
    Cleanup();
}

void cManagerCMM_XForm::LoadSettings(const SettingsGroupRO& group)
{
    QMutexLocker lock(&CMMRegistryMutex());
    static const char* const kIntents[] = {"icMaxEnumIntent", "icPerceptual", "icRelativeColorimetric", "icSaturation",
                                           "icAbsoluteColorimetric"};
    const QVariant intent = group.value(QStringLiteral("Intent"));
    if (intent.isValid()) {
        const QString text = intent.toString();
        // The position less one is the intent: "icPerceptual" at 1 gives 0, "icSaturation" at 3
        // gives 2, and "icMaxEnumIntent" gives -1. An unknown name leaves the default unchanged.
        for (int i = 0; i < 5; ++i)
            if (text == QLatin1String(kIntents[i]))
                defaults_.intent = i - 1;
    }
    const QVariant bpc = group.value(QStringLiteral("UseBBC"));
    if (bpc.isValid()) {
        if (bpc.toBool())
            defaults_.flags |= int(CMM::cXForm::BlackPointCompensation);
        else
            defaults_.flags &= ~int(CMM::cXForm::BlackPointCompensation);
    }
    const QVariant black = group.value(QStringLiteral("PreserveBlack"));
    if (black.isValid()) {
        // Clears bits 8 and 16 together so that at most one is set afterwards: 16 replaces an
        // earlier 8, while 0 or 24 leaves both off.
        defaults_.flags &= ~0x18;
        const int v = black.toInt();
        if (v == 8 || v == 16)
            defaults_.flags |= v;
    }
    const QVariant precalc = group.value(QStringLiteral("Precalc"));
    if (precalc.isValid()) {
        // The same scheme for bits 128 and 256; any other value leaves both clear.
        defaults_.flags &= ~0x180;
        const int v = precalc.toInt();
        if (v == 128 || v == 256)
            defaults_.flags |= v;
    }
}

} // namespace Zorpa::DataStorage
