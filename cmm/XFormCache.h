// The transform cache: every colour transform the program builds is asked
// for here, so that a transform between two profiles for two format codes
// with given options is built once and shared by all converters. It holds the
// default options (read from the settings) and follows profile changes of the
// registry: entries that used a replaced profile get a newly built transform.
//
// A cached transform is never changed in place. Converters on other threads
// may be evaluating it at any moment, so a profile change builds a new object
// and swaps the entry's reference; holders of the old transform keep a valid,
// unchanged transform until they let it go and ask again (XFormChanged says
// when). Owned by the profile registry, which serialises the cache with its
// own recursive mutex.
#pragma once

#include "cmm/XForm.h"
#include "datastorage/CMMInterface.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

namespace Zorpa {
class SettingsGroupRO;
}

namespace Zorpa::DataStorage {

using XFormOptions = CMM::XFormOptions;

struct XFormCacheEntry
{
    CMM::cXForm::ptr_t transform;               // none when building failed (cached too)
    std::vector<CMM::cProfile::ptr_t> profiles; // in transform order
    uint32_t sourceFormat = 0;
    uint32_t destinationFormat = 0;
    int32_t intent = 0;
    int32_t flags = 0;
    CMM::cProfile::ptr_t proofProfile;
    int32_t proofIntent = 0;
    int32_t defaultedMask = 0; // 1 intent, 2 flags, 4 proof profile, 8 proof intent
    int64_t lastUse = -1;      // milliseconds of the cache's clock; -1 never
};

class cManagerCMM_XForm : public QObject
{
    Q_OBJECT
public:
    enum : int32_t { DefaultedIntent = 1, DefaultedFlags = 2, DefaultedProof = 4, DefaultedProofIntent = 8 };
    static constexpr int kSoftLimit = 25;
    static constexpr int64_t kStaleMs = 600000;

    explicit cManagerCMM_XForm(QObject* parent = nullptr);
    ~cManagerCMM_XForm() override;

    // The shared transform, built on first request; none when it cannot be
    // built (asked again, none again without a second attempt).
    CMM::cXForm::ptr_t GetXForm(CMM::cProfile::ptr_t source, uint32_t sourceFormat, CMM::cProfile::ptr_t destination,
                                uint32_t destinationFormat, XFormOptions options);

    // Reads "Intent", "UseBBC", "PreserveBlack" and "Precalc" of the group
    // (normally "Profiles/XFrom" of the application settings).
    void LoadSettings(const SettingsGroupRO& group);

    const XFormOptions& DefaultOptions() const { return defaults_; }
    void SetDefaultOptions(const XFormOptions& options) { defaults_ = options; }
    int EntryCount() const;
    // A copy of the entries, for inspection.
    std::vector<XFormCacheEntry> Entries() const;
    // The clock of the last-use times (monotonic milliseconds by default).
    void SetClock(std::function<int64_t()> clock);

public slots:
    // Drops stale entries (unused for ten minutes, held by the cache alone)
    // when there are more than kSoftLimit.
    void Cleanup();
    // A registry name got another profile (none: every entry is dropped).
    void ProfileChanged(Zorpa::CMM::cProfile::ptr_t rNewProfile, Zorpa::CMM::cProfile::ptr_t rOldProfile);

signals:
    void XFormChanged(Zorpa::CMM::cXForm::ptr_t rNewXForm, Zorpa::CMM::cXForm::ptr_t rOldXForm);

private:
    int64_t Now() const;
    static CMM::cXForm::ptr_t Build(const XFormCacheEntry& key);

    std::vector<XFormCacheEntry> entries_;
    XFormOptions defaults_;
    std::function<int64_t()> clock_;
};

} // namespace Zorpa::DataStorage
