// The engine's shared profile: the reference-counted cProfile that planes,
// transforms and the registry hold, owning the profile data read from a file
// or built in code. Every profile in the program is one of these, so engine
// code that needs the tags down-casts through IccData(), which checks.
#pragma once

#include "cmm/Profile.h"
#include "datastorage/CMMInterface.h"

#include <QMutex>

#include <memory>

namespace Zorpa::CMM {

class cIccProfile final : public cProfile
{
public:
    explicit cIccProfile(std::unique_ptr<cProfileData> data);
    ~cIccProfile() override;

    uint32_t ColorSpace() const override { return data_->colorSpace; }
    uint32_t DeviceClass() const override { return data_->deviceClass; }
    uint32_t ConnectionSpace() const override { return data_->pcs; }
    QString Description() const override { return data_->DisplayName(); }
    QByteArray IccBytes() const override;

    const cProfileData& Data() const { return *data_; }

    // Wraps profile data as a shared profile; null for null data.
    static cProfile::ptr_t Wrap(std::unique_ptr<cProfileData> data);
    // Reads a profile from a file or from bytes; null (and logged) when the
    // profile is refused.
    static cProfile::ptr_t FromFile(const QString& path);
    static cProfile::ptr_t FromMemory(const void* bytes, int32_t count);

private:
    std::unique_ptr<cProfileData> data_;
    mutable QMutex writeMutex_; // writing stores the profile id into the data
};

// The profile data of a shared profile, or null (logged) when the profile is
// null or not an engine profile.
const cProfileData* IccData(const cProfile* profile);
inline const cProfileData* IccData(const cProfile::ptr_t& profile) { return IccData(profile.get()); }

// Queries of profile data that transform creation and the table builders use.
// PcsKind: 1 for a Lab PCS, 0 for XYZ (anything else logs "Invalid PCS" and
// counts as XYZ). SupportsIntent: direction 0 device to PCS, 1 PCS to device,
// 2 preview. IsMatrixShaper: a gray profile with 'kTRC' or an RGB profile with
// its three colorants and curves. AdaptationMatrix: the 'chad' tag, else for
// display and embedded profiles the Bradford matrix from the media white to
// the illuminant, else the identity.
int PcsKind(const cProfileData& p);
bool SupportsIntent(const cProfileData& p, int intent, int direction);
bool IsMatrixShaper(const cProfileData& p);
sMatrix3 AdaptationMatrix(const cProfileData& p);
// Tag signatures of an intent: direction 0 'A2Bn', 1 'B2An', 2 'pren'; 0 for
// an intent outside 0..3 or another direction.
uint32_t IntentTag(int intent, int direction);
// True for a high-dynamic-range encoding (Rec. 2100 PQ or HLG) that the
// 16-bit connection space cannot carry: a 'cicp' tag naming the PQ (16) or
// HLG (18) transfer, a device-to-PCS table whose parametric curves reach
// beyond 2, past anything the connection space holds (PQ profiles put
// 10,000 cd/m2 at 100 times the white; curves of ordinary profiles end a
// little above 1 at most), or, without either, a tone curve ('rTRC',
// 'gTRC', 'bTRC', 'kTRC' or a device-to-PCS table's input curve) that
// follows the PQ EOTF or the HLG inverse OETF (also with the system gamma
// 1.2) within 1 % of full scale.
bool EncodesHighDynamicRange(const cProfileData& p);

// The built-in profiles as shared profiles.
cProfile::ptr_t SharedSRGBProfile();
cProfile::ptr_t SharedLabIdentityProfile(const sCIExyY* white = nullptr);
cProfile::ptr_t SharedXYZIdentityProfile();
cProfile::ptr_t SharedRGBProfile(const sCIExyY* white, const sCIExyY* primaries, const cToneCurve* curves);
cProfile::ptr_t SharedGrayProfile(const sCIExyY* white, const cToneCurve* curve);

} // namespace Zorpa::CMM
