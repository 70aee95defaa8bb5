// The engine's own profiles built in code: RGB and gray display profiles from
// a white point, primaries and curves, the Lab and XYZ identity profiles,
// sRGB, and the CMYK profile compiled in as a resource.
#include "cmm/Adaptation.h"
#include "cmm/CmmLog.h"
#include "cmm/LUT.h"
#include "cmm/Profile.h"
#include "cmm/ProfileBuilders.h"
#include "cmm/ToneCurve.h"

#include <QFile>

// The resource collection lives in a static library: nothing references its
// registration object, so the linker would drop it unless it is initialised
// by name. Q_INIT_RESOURCE must be used outside any namespace. It runs when
// this file's object is loaded (every program that builds profiles links
// it), so ":/profile/cmyk.icc" can also be opened directly.
static bool InitCmmProfileResources()
{
    Q_INIT_RESOURCE(zorpa_cmm_profiles);
    return true;
}
static const bool kCmmProfileResources = InitCmmProfileResources();

namespace Zorpa::CMM {

namespace {

const QString kCopyright = QStringLiteral("No copyright, use freely. https://www.zorpa.example/");

QString WhiteName(const sCIExyY* white)
{
    if (!white)
        return QString();
    const QString n = WhitePointName(*white);
    return n.isEmpty() ? QString() : n + QLatin1Char(' ');
}

void Texts(cProfileData& p, const QString& desc, const QString& model)
{
    p.SetTag(IccSig("desc"), desc);
    p.SetTag(IccSig("dmdd"), model);
    p.SetTag(IccSig("cprt"), kCopyright);
}

} // namespace

std::unique_ptr<cProfileData> CreateRGBProfile(const sCIExyY* white, const sCIExyY* primaries, const cToneCurve* curves)
{
    auto p = std::make_unique<cProfileData>();
    p->deviceClass = IccSig("mntr");
    p->colorSpace = IccSig("RGB ");
    p->pcs = IccSig("XYZ ");
    Texts(*p, QStringLiteral("RGB %1virtual profile").arg(WhiteName(white)), QStringLiteral("RGB built-in"));
    if (white) {
        p->SetTag(IccSig("wtpt"), xyY2XYZ(*white));
        if (primaries) {
            const sCIExyY w{white->x, white->y, 1.0f};
            sMatrix3 m, adapted;
            if (!BuildRGBToXYZMatrix(w, primaries, m) || !AdaptMatrixToD50(m, w, adapted))
                return nullptr;
            const char* names[3] = {"rXYZ", "gXYZ", "bXYZ"};
            for (int c = 0; c < 3; ++c) {
                const char z[5] = {names[c][0], names[c][1], names[c][2], names[c][3], 0};
                p->SetTag(IccSig(z), sCIEXYZ{adapted[size_t(c)], adapted[size_t(3 + c)], adapted[size_t(6 + c)]});
            }
        }
    }
    if (curves) {
        p->SetTag(IccSig("rTRC"), curves[0]);
        p->SetTag(IccSig("gTRC"), curves[1]);
        p->SetTag(IccSig("bTRC"), curves[2]);
    }
    if (primaries)
        p->SetTag(IccSig("chrm"), sChromaticity{{primaries[0], primaries[1], primaries[2]}});
    return p;
}

std::unique_ptr<cProfileData> CreateGrayProfile(const sCIExyY* white, const cToneCurve* curve)
{
    auto p = std::make_unique<cProfileData>();
    p->deviceClass = IccSig("mntr");
    p->colorSpace = IccSig("GRAY");
    p->pcs = IccSig("XYZ ");
    Texts(*p, QStringLiteral("Gray %1virtual profile").arg(WhiteName(white)), QStringLiteral("Gray built-in"));
    if (white)
        p->SetTag(IccSig("wtpt"), xyY2XYZ(*white));
    if (curve)
        p->SetTag(IccSig("kTRC"), *curve);
    return p;
}

std::unique_ptr<cProfileData> CreateLabIdentityProfile(const sCIExyY* white)
{
    auto p = CreateRGBProfile(white, nullptr, nullptr);
    if (!p)
        return nullptr;
    p->deviceClass = IccSig("abst");
    p->colorSpace = IccSig("Lab ");
    p->pcs = IccSig("Lab ");
    Texts(*p, QStringLiteral("Lab %1identity").arg(WhiteName(white)), QStringLiteral("Lab built-in"));
    const cLUT identity(0, 3, 3);
    p->SetTag(IccSig("A2B0"), identity);
    p->SetTag(IccSig("B2A0"), identity);
    return p;
}

std::unique_ptr<cProfileData> CreateXYZIdentityProfile()
{
    const sCIExyY d50 = XYZ2xyY(kD50);
    auto p = CreateRGBProfile(&d50, nullptr, nullptr);
    if (!p)
        return nullptr;
    p->deviceClass = IccSig("abst");
    p->colorSpace = IccSig("XYZ ");
    p->pcs = IccSig("XYZ ");
    Texts(*p, QStringLiteral("XYZ identity"), QStringLiteral("XYZ built-in"));
    const cLUT identity(0, 3, 3);
    p->SetTag(IccSig("A2B0"), identity);
    p->SetTag(IccSig("B2A0"), identity);
    p->SetTag(IccSig("pre0"), identity);
    return p;
}

std::unique_ptr<cProfileData> CreateSRGBProfile()
{
    sCIExyY white;
    WhitePointFromTemp(white, 6504);
    const sCIExyY primaries[3] = {{0.64f, 0.33f, 1.0f}, {0.30f, 0.60f, 1.0f}, {0.15f, 0.06f, 1.0f}};
    const float params[5] = {2.4f, 0.94786733f, 0.052132703f, 0.07739938f, 0.04045f};
    cToneCurve curve;
    curve.FromParametric(1024, 4, params, 5);
    const cToneCurve curves[3] = {curve, curve, curve};
    auto p = CreateRGBProfile(&white, primaries, curves);
    if (!p)
        return nullptr;
    p->SetTag(IccSig("desc"), QStringLiteral("sRGB IEC61966-2.1"));
    p->SetTag(IccSig("dmdd"), QStringLiteral("sRGB built-in"));
    return p;
}

std::unique_ptr<cProfileData> CreateDefaultCMYKProfile()
{
    (void)kCmmProfileResources;
    const QString path = QStringLiteral(":/profile/cmyk.icc");
    if (!QFile::exists(path)) {
        qCCritical(CMMLogCategory()) << "The compiled-in CMYK profile is missing:" << path;
        return nullptr;
    }
    auto p = std::make_unique<cProfileData>();
    if (!p->LoadFromFile(path))
        return nullptr;
    const QString* desc = p->TagAs<QString>(IccSig("desc"));
    if (!desc || desc->isEmpty())
        p->SetTag(IccSig("desc"), QStringLiteral("CMYK virtual profile"));
    if (!p->HasTag(IccSig("dmdd")))
        p->SetTag(IccSig("dmdd"), QStringLiteral("CMYK built-in"));
    return p;
}

} // namespace Zorpa::CMM
