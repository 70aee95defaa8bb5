// Adjustment layers that process in another format than the composite's
// (Adjustment::AdjustProcessingFormat): float samples on 8- and 16-bit
// documents, RGB on CMYK, Lab and grey documents, another profile. Each
// composite is checked against a double-precision reference of convert ->
// process -> convert back through a stand-in colour engine of known
// formulas; edits beneath, above and of the adjustment, at level 0 and at a
// coarse level, give a fresh graph's composite bit for bit; the working
// planes are kept across edits and rebuilds; an adjustment that keeps the
// format is processed in place. An adjustment that produces alpha blends
// its alpha by the layer's mode, checked against the same kind of
// reference and against a fresh composite after edits.
#include "ComposeTestUtil.h"
#include "LevelViewTestUtil.h"
#include "TestAdjustments.h"
#include "TestColourEngine.h"

#include "datastorage/DataChannel.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using Zorpa::Document::Detail::cSceneGraph;
using RectI = Zorpa::Detail::RectT<int>;
using ProfilePtr = DataStorage::PixelPlane::ProfilePtr;
namespace SG = Zorpa::Document::Detail;

namespace {

constexpr uint32_t kGrey = DataStorage::kColorsGray, kRgb = DataStorage::kColorsRGB, kCmyk = DataStorage::kColorsCMYK,
                   kLab = DataStorage::kColorsLab, kAlpha = DataStorage::kAlphaMask;

uint32_t SpaceOf(uint32_t colours)
{
    return colours == kGrey   ? CMM::kSpaceGray
           : colours == kCmyk ? CMM::kSpaceCmyk
           : colours == kLab  ? CMM::kSpaceLab
                              : CMM::kSpaceRgb;
}

// A processing-format request: 0 keeps the mask or type; a gamma of 0 keeps
// the profile, -1 clears it, anything else asks for a power profile of the
// working mask's space.
struct Request
{
    uint32_t mask = 0;
    int type = 0;
    double gamma = 0;
};

CurveAdjustment::Rule RuleOf(const Request& r)
{
    if (r.mask == 0 && r.type == 0 && r.gamma == 0)
        return nullptr;
    ProfilePtr profile;
    if (r.gamma > 0)
        profile = MakePowerProfile(SpaceOf((r.mask ? r.mask : kRgb) & DataStorage::kColorChannelsMask), r.gamma);
    return [r, profile](uint32_t& mask, int& type, ProfilePtr& p) {
        if (r.mask)
            mask = r.mask;
        if (r.type)
            type = r.type;
        if (r.gamma != 0)
            p = profile;
    };
}

// The exposure adjustment's request: colours that are neither grey nor RGB
// become RGB (with alpha when the format has it), without profile.
void ExposureRule(uint32_t& mask, int&, ProfilePtr& profile)
{
    const uint32_t c = mask & DataStorage::kColorChannelsMask;
    if (c == kGrey || c == kRgb)
        return;
    mask = kRgb | (mask & kAlpha);
    profile = ProfilePtr();
}

// Random samples of the type, every alpha full.
PixelPlane RandomPlane(std::mt19937& rng, uint32_t mask, int type, int w, int h, const std::vector<int>& alphas)
{
    const int n = __builtin_popcount(mask);
    std::uniform_int_distribution<int> d(0, 65535);
    const int full = type == -1 ? 255 : 65535;
    auto fill = [&](auto sample) {
        using T = decltype(sample);
        std::vector<T> s(size_t(w) * size_t(h) * size_t(n));
        for (size_t i = 0; i < s.size(); i += size_t(n)) {
            for (int c = 0; c < n - 1; ++c)
                s[i + size_t(c)] = T(d(rng) % (full + 1));
            const int a = alphas[size_t(d(rng)) % alphas.size()];
            s[i + size_t(n - 1)] = T(type == -1 ? a : a * 257);
        }
        return Make<T>(mask, w, h, s);
    };
    return type == -1 ? fill(uint8_t()) : fill(uint16_t());
}

// The plane's samples of mask, normalised.
std::vector<double> ReadNorm(const PixelPlane& p, uint32_t mask, int type)
{
    std::vector<double> out;
    if (type == -1) {
        for (uint8_t v : Read<uint8_t>(p, mask))
            out.push_back(v / 255.0);
    } else {
        for (uint16_t v : Read<uint16_t>(p, mask))
            out.push_back(v / 65535.0);
    }
    return out;
}

struct OracleCase
{
    const char* name;
    uint32_t colours; // the document's
    int type;
    double gamma; // of the document's profile, 0 none
    Request request;
    std::function<void(uint32_t&, int&, ProfilePtr&)> rule; // instead of the request when set
    // The working format expected (0: processed in place).
    uint32_t workMask;
    int workType;
    double workGamma;   // 0: no profile (gamma 1)
    bool engine = true; // false: no colour engine installed
};

std::string CaseName(const ::testing::TestParamInfo<OracleCase>& info) { return info.param.name; }

class AdjustFormatOracle : public ::testing::TestWithParam<OracleCase>
{
protected:
    PowerEngineScope m_engine;
};

// A background of random pixels and the curve adjustment over it: each
// colour of the composite is the reference's convert -> curve -> convert
// back within one step of the document's samples (the plain copies between
// sample types round on their own), alpha stays full, and Process saw the
// working format.
TEST_P(AdjustFormatOracle, CompositeEqualsTheConvertedReference)
{
    const OracleCase& c = GetParam();
    const CMM::ProcessingFactory installed = c.engine ? nullptr : CMM::SetProcessingFactory(nullptr);
    struct Restore
    {
        bool on;
        CMM::ProcessingFactory f;
        ~Restore()
        {
            if (on)
                CMM::SetProcessingFactory(f);
        }
    } restore{!c.engine, installed};
    std::mt19937 rng(Seed() + 91);
    const int w = 200, h = 130;
    const uint32_t docMask = c.colours | kAlpha;
    DocumentData::ptr_t doc = NewDocument(w, h, int(docMask), c.type);
    ProfilePtr docProfile;
    if (c.gamma > 0) {
        docProfile = MakePowerProfile(SpaceOf(c.colours), c.gamma);
        doc->SetProfile(docProfile);
    }
    const PixelPlane background = RandomPlane(rng, docMask, c.type, w, h, {255});
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, background, 0, 0));
    auto log = std::make_shared<ProcessLog>();
    const double strength = 1.7;
    Root(doc).ChildrenForWrite().push_back(CurveLayer(2, strength, c.rule ? c.rule : RuleOf(c.request), log));

    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    const PixelPlane& out = ws.CompositeImage(SG::kValidateSync);
    ASSERT_EQ(out.GetChannelMask(DataStorage::kPlaneChannelsMask), docMask);
    EXPECT_EQ(ws.SceneGraph()->AdjustWorkPlanesMade(), c.workMask ? 1 : 0);

    // Process was handed the working format only.
    const auto seen = log->Take();
    ASSERT_FALSE(seen.empty());
    const uint32_t wMask = c.workMask ? c.workMask : docMask;
    const int wType = c.workMask ? c.workType : c.type;
    for (const auto& e : seen) {
        EXPECT_EQ(e.mask, wMask);
        EXPECT_EQ(e.type, wType);
        if (c.workMask && c.workGamma > 0)
            EXPECT_EQ(GammaOf(static_cast<const CMM::cProfile*>(e.profile)), c.workGamma);
        else if (c.workMask)
            EXPECT_EQ(e.profile, nullptr);
        else
            EXPECT_EQ(e.profile, docProfile.get());
    }

    const int docModel = ModelOf(c.colours), wModel = ModelOf(wMask);
    const int nd = ColoursOf(docModel), nw = ColoursOf(wModel);
    const double gd = c.gamma > 0 ? c.gamma : 1.0;
    const double gw = c.workMask ? (c.workGamma > 0 ? c.workGamma : 1.0) : gd;
    // The planes' copies convert only between models or profile objects,
    // and only through a colour engine.
    const bool plain = !c.engine || (wModel == docModel && (c.workMask == 0 || gw == gd));
    const std::vector<double> src = ReadNorm(background, c.colours, c.type);
    const std::vector<double> got = ReadNorm(out, c.colours, c.type);
    const std::vector<double> alpha = ReadNorm(out, kAlpha, c.type);
    const double step = c.type == -1 ? 1.0 / 255.0 : 1.0 / 65535.0;
    int off = 0;
    double worst = 0;
    for (int i = 0; i < w * h; ++i) {
        double in[4], x[4], y[4], back[4];
        for (int k = 0; k < nd; ++k)
            in[k] = src[size_t(i * nd + k)];
        if (plain) {
            for (int k = 0; k < nw; ++k)
                x[k] = Quantise(in[k], wType);
        } else {
            ConvertColour(docModel, gd, in, wModel, gw, x);
            for (int k = 0; k < nw; ++k)
                x[k] = Quantise(x[k], wType);
        }
        for (int k = 0; k < nw; ++k)
            y[k] = Quantise(CurveOf(x[k], strength), wType);
        if (plain)
            std::copy(y, y + nw, back);
        else
            ConvertColour(wModel, gw, y, docModel, gd, back);
        for (int k = 0; k < nd; ++k) {
            const double e = std::fabs(got[size_t(i * nd + k)] - Quantise(back[k], c.type));
            worst = std::max(worst, e / step);
            off += e > 1.5 * step;
        }
        ASSERT_EQ(alpha[size_t(i)], 1.0) << "pixel " << i;
    }
    EXPECT_EQ(off, 0) << "largest difference " << worst << " steps";
}

const OracleCase kOracleCases[] = {
    {"FloatOn8BitRgb", kRgb, -1, 0, {0, -3, 0}, nullptr, kRgb | kAlpha, -3, 0},
    {"FloatOn16BitRgb", kRgb, -2, 0, {0, -3, 0}, nullptr, kRgb | kAlpha, -3, 0},
    {"FloatOn8BitGrey", kGrey, -1, 0, {0, -3, 0}, nullptr, kGrey | kAlpha, -3, 0},
    {"RgbOnCmyk", kCmyk, -1, 0, {kRgb, 0, 0}, nullptr, kRgb, -1, 0},
    {"RgbaOnCmyk", kCmyk, -1, 0, {kRgb | kAlpha, 0, 0}, nullptr, kRgb | kAlpha, -1, 0},
    {"FloatRgbaOn16BitCmyk", kCmyk, -2, 0, {kRgb | kAlpha, -3, 0}, nullptr, kRgb | kAlpha, -3, 0},
    {"RgbOnLab", kLab, -1, 0, {kRgb, 0, 0}, nullptr, kRgb, -1, 0},
    {"RgbaOn16BitLab", kLab, -2, 0, {kRgb | kAlpha, 0, 0}, nullptr, kRgb | kAlpha, -2, 0},
    {"RgbaOnGrey", kGrey, -1, 0, {kRgb | kAlpha, 0, 0}, nullptr, kRgb | kAlpha, -1, 0},
    {"AnotherProfile", kRgb, -1, 1.8, {0, 0, 2.4}, nullptr, kRgb | kAlpha, -1, 2.4},
    {"AProfileWhereTheDocumentHasNone", kRgb, -2, 0, {0, 0, 2.2}, nullptr, kRgb | kAlpha, -2, 2.2},
    {"ExposureRuleOnCmykWithProfile", kCmyk, -1, 1.6, {}, &ExposureRule, kRgb | kAlpha, -1, 0},
    {"ExposureRuleOnLab", kLab, -2, 0, {}, &ExposureRule, kRgb | kAlpha, -2, 0},
    {"ExposureRuleOnRgbKeepsTheFormat", kRgb, -1, 2.0, {}, &ExposureRule, 0, 0, 0},
    {"NoRequestOn16BitCmyk", kCmyk, -2, 0, {}, nullptr, 0, 0, 0},
    {"SameFormatAskedForExplicitly", kRgb, -1, 0, {kRgb | kAlpha, -1, 0}, nullptr, 0, 0, 0},
    // Requests the compositor cannot serve are processed in place.
    {"NoColourChannelsAskedFor", kRgb, -1, 0, {kAlpha, 0, 0}, nullptr, 0, 0, 0},
    {"AnUnknownSampleTypeAskedFor", kCmyk, -1, 0, {0, 5, 0}, nullptr, 0, 0, 0},
    {"RgbOnCmykWithoutAColourEngine", kCmyk, -1, 0, {kRgb | kAlpha, 0, 0}, nullptr, 0, 0, 0, false},
    // Without an engine a profile alone changes no value: a typed copy.
    {"AnotherProfileWithoutAColourEngine", kRgb, -1, 1.8, {0, -3, 2.4}, nullptr, kRgb | kAlpha, -3, 2.4, false},
};

INSTANTIATE_TEST_SUITE_P(Formats, AdjustFormatOracle, ::testing::ValuesIn(kOracleCases), CaseName);

// ---- incremental composites ----------------------------------------------------

// Two cache levels: 1024 x 768 and 512 x 384.
constexpr int kW = 1024, kH = 768;

struct FakeViewport : LevelViewport
{
    FakeViewport() : LevelViewport(kW, kH) {}
};

struct DocFormat
{
    const char* name;
    uint32_t colours;
    int type;
    double gamma;
    Request request;
};

const DocFormat kDocFormats[] = {
    {"RgbaOnCmyk", kCmyk, -1, 0, {kRgb | kAlpha, 0, 0}},
    {"FloatOn16BitRgb", kRgb, -2, 0, {0, -3, 0}},
    {"AnotherProfile", kRgb, -1, 2.0, {0, 0, 1.5}},
    {"RgbOnLab", kLab, -1, 0, {kRgb, 0, 0}},
    {"InPlaceOn16BitRgb", kRgb, -2, 0, {}},
    {"InPlaceOn8BitRgb", kRgb, -1, 0, {}},
};

// A workspace over a document at one cache level, its edits, and a fresh
// graph's composite of the same document to compare with.
class IncrementalScaffold
{
protected:
    void Start(DocumentData::ptr_t doc, uint32_t mask, int level)
    {
        m_mask = mask;
        m_level = level;
        m_ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
        m_ws->SceneGraph()->SetViewport(&m_view);
        m_ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        Validate();
    }
    // Before the fixture's own members go (a colour engine scope may outlive
    // the workspace otherwise).
    void Stop()
    {
        if (m_ws)
            m_ws->SceneGraph()->SetViewport(nullptr);
        m_ws.reset();
    }

    std::vector<uint16_t> Validate() { return LevelPixels<uint16_t>(*m_ws->SceneGraph(), m_view, m_level, m_mask); }
    std::vector<uint16_t> Fresh()
    {
        FakeViewport view;
        cSceneGraph sg(int(QThread::NormalPriority), false);
        sg.SetViewport(&view);
        sg.Rebuild(m_ws->Document());
        return LevelPixels<uint16_t>(sg, view, m_level, m_mask);
    }
    // The workspace's composite first: a fresh graph's validation processes
    // events, among them the workspace's posted validation, which would
    // start on its work thread meanwhile.
    bool IncrementalEqualsFresh()
    {
        const std::vector<uint16_t> inc = Validate();
        return inc == Fresh();
    }
    void Edit(uint32_t id, const std::function<void(Layer&)>& fn)
    {
        m_ws->Commit(QStringLiteral("edit"), QString(), 18);
        auto& doc = m_ws->DocumentForWrite();
        Layer::ptr_t& layer = m_ws->LayerForWrite(doc, id, 0);
        fn(*layer);
        m_ws->ApplyPending();
    }
    void Paint(Layer& layer, const RectI& r, uint8_t v, bool alphaOnly)
    {
        auto& data = static_cast<RasterLayer&>(layer).DataForWrite();
        data.Detach();
        for (int id = 1; id <= 13; ++id) {
            if (!(m_mask & (1u << id)) || (alphaOnly && id != 13))
                continue;
            DataStorage::DataChannel* ch = data->GetChannelForWrite(id);
            const uint16_t wide = uint16_t(v * 257);
            DataStorage::fillRect(*ch, r, ch->type() == -1 ? static_cast<const void*>(&v) : &wide);
        }
    }
    static void SetOpacity(Layer& l, float o)
    {
        LayerCombiner::ptr_t c(new LayerCombiner(*l.Combiner()));
        c->SetOpacity(o);
        l.SetCombiner(c);
    }

    uint32_t m_mask = 0;
    int m_level = 0;
    FakeViewport m_view;
    std::unique_ptr<WorkSpace> m_ws;
};

// Layers: 1 background, 2 a partly transparent layer, 3 the adjustment
// (opacity 0.7), 4 a layer above it, group 5 (isolated, so its children's
// composite is cached) holding layer 7 and adjustment 6 over it.
class AdjustFormatIncremental : public ::testing::TestWithParam<std::tuple<DocFormat, int>>,
                                protected IncrementalScaffold
{
protected:
    void SetUp() override
    {
        const DocFormat& f = Format();
        std::mt19937 rng(Seed() + 17);
        const uint32_t mask = f.colours | kAlpha;
        DocumentData::ptr_t doc = NewDocument(kW, kH, int(mask), f.type);
        if (f.gamma > 0)
            doc->SetProfile(MakePowerProfile(SpaceOf(f.colours), f.gamma));
        auto& kids = Root(doc).ChildrenForWrite();
        kids.push_back(RasterOf(1, RandomPlane(rng, mask, f.type, kW, kH, {255}), 0, 0));
        kids.push_back(RasterOf(2, RandomPlane(rng, mask, f.type, 300, 200, {0, 90, 255}), 100, 80));
        kids.push_back(CurveLayer(3, 1.6, RuleOf(f.request), nullptr, 0.7f));
        kids.push_back(RasterOf(4, RandomPlane(rng, mask, f.type, 200, 150, {60, 255}), 500, 300));
        Layer::ptr_t group = GroupOf(5, 2);
        auto& inner = static_cast<LayerGroup&>(*group).ChildrenForWrite();
        inner.push_back(RasterOf(7, RandomPlane(rng, mask, f.type, 260, 180, {0, 255}), 650, 450));
        inner.push_back(CurveLayer(6, 0.6, RuleOf(f.request), nullptr));
        kids.push_back(group);
        Start(doc, mask, Level());
    }
    void TearDown() override { Stop(); }

    const DocFormat& Format() const { return std::get<0>(GetParam()); }
    int Level() const { return std::get<1>(GetParam()); }
    static void SetCurve(Layer& l, double strength, CurveAdjustment::Rule rule)
    {
        static_cast<AdjustLayer&>(l).SetAdjustment(
            Adjustment::ptr_t(new CurveAdjustment(strength, std::move(rule), nullptr)));
    }

    PowerEngineScope m_engine;
};

TEST_P(AdjustFormatIncremental, EditsEqualAFreshCompositeAndKeepTheWorkingPlanes)
{
    cSceneGraph& sg = *m_ws->SceneGraph();
    const Request req = Format().request;
    const bool working = req.mask || req.type || req.gamma;
    int64_t sets = working ? 2 : 0;
    ASSERT_EQ(sg.AdjustWorkPlanesMade(), sets) << "one set per adjustment that asks for another format";
    struct Case
    {
        const char* what;
        uint32_t id;
        std::function<void(Layer&)> edit;
    };
    const std::vector<Case> cases = {
        {"paint beneath", 2, [&](Layer& l) { Paint(l, RectI(20, 30, 90, 75), 200, false); }},
        {"paint only the alpha beneath", 2, [&](Layer& l) { Paint(l, RectI(150, 10, 260, 120), 40, true); }},
        {"paint above", 4, [&](Layer& l) { Paint(l, RectI(5, 5, 70, 60), 15, false); }},
        {"paint under the grouped adjustment", 7, [&](Layer& l) { Paint(l, RectI(0, 0, 130, 70), 120, false); }},
        {"move the layer beneath", 2, [](Layer& l) { l.SetPosition(140, 60); }},
        {"opacity of the adjustment", 3, [](Layer& l) { SetOpacity(l, 0.45f); }},
        {"the adjustment's curve", 3, [req](Layer& l) { SetCurve(l, 2.1, RuleOf(req)); }},
        {"hide the grouped adjustment", 6, [](Layer& l) { l.SetVisible(false); }},
        {"show it again", 6, [](Layer& l) { l.SetVisible(true); }},
    };
    for (const Case& c : cases) {
        Edit(c.id, c.edit);
        ASSERT_TRUE(IncrementalEqualsFresh()) << c.what;
        EXPECT_EQ(sg.AdjustWorkPlanesMade(), sets) << c.what << ": the working planes were made again";
    }

    // A rebuild of the tree (a layer added on top) hands the working planes
    // to the new nodes.
    m_ws->Commit(QStringLiteral("add"), QString(), 18);
    {
        std::mt19937 rng(Seed() + 3);
        auto& doc = m_ws->DocumentForWrite();
        static_cast<LayerGroup&>(*doc->RootForWrite())
            .ChildrenForWrite()
            .push_back(RasterOf(8, RandomPlane(rng, m_mask, Format().type, 90, 70, {255}), 40, 600));
        m_ws->NotifyChanges(0x400000);
    }
    m_ws->ApplyPending();
    ASSERT_TRUE(IncrementalEqualsFresh()) << "layer added";
    EXPECT_EQ(sg.AdjustWorkPlanesMade(), sets) << "the rebuild made working planes again";

    // Only the profile asked for changes: the planes stay (their profile is
    // set). Another sample type makes them again.
    Request other = req;
    other.gamma = 2.6;
    Edit(3, [&](Layer& l) { SetCurve(l, 2.1, RuleOf(other)); });
    ASSERT_TRUE(IncrementalEqualsFresh()) << "another profile asked for";
    sets += working ? 0 : 1;
    EXPECT_EQ(sg.AdjustWorkPlanesMade(), sets) << "a new profile made the working planes again";
    other.type = req.type == -3 ? -1 : -3;
    Edit(3, [&](Layer& l) { SetCurve(l, 2.1, RuleOf(other)); });
    ASSERT_TRUE(IncrementalEqualsFresh()) << "another sample type asked for";
    EXPECT_EQ(sg.AdjustWorkPlanesMade(), ++sets);

    // An adjustment that keeps the format drops them and works in place.
    Edit(6, [](Layer& l) { SetCurve(l, 0.8, nullptr); });
    ASSERT_TRUE(IncrementalEqualsFresh()) << "in place";
    EXPECT_EQ(sg.AdjustWorkPlanesMade(), sets);
}

std::string IncrementalName(const ::testing::TestParamInfo<std::tuple<DocFormat, int>>& info)
{
    return std::string(std::get<0>(info.param).name) + "Level" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Formats, AdjustFormatIncremental,
                         ::testing::Combine(::testing::ValuesIn(kDocFormats), ::testing::Values(0, 1)),
                         IncrementalName);

// ---- adjustments that produce alpha ---------------------------------------------

// The separable rule of a mode over a backdrop of alpha ab (B(Cb, Cs) the
// blended colour); the result's alpha is as x o + ab (1 - as x o).
using ModeFn = double (*)(double, double);
double NormalOf(double, double s) { return s; }
double MultiplyOf(double b, double s) { return b * s; }

double Blended(double cb, double ab, double cs, double as, ModeFn f, double* alpha)
{
    const double ao = as + ab - as * ab;
    *alpha = ao;
    if (ao == 0)
        return cb;
    return std::min(1.0, (cb * ab * (1 - as) + cs * as * (1 - ab) + ab * as * f(cb, cs)) / ao);
}

struct AlphaCase
{
    const char* name;
    int type;
    std::vector<int> beneath; // the alphas of the composite beneath (8-bit values)
    float opacity;
    bool mask;
    int mode;
    bool invert;
};

std::string AlphaCaseName(const ::testing::TestParamInfo<AlphaCase>& info) { return info.param.name; }
void PrintTo(const AlphaCase& c, std::ostream* os) { *os << c.name; }

class AdjustAlphaOracle : public ::testing::TestWithParam<AlphaCase>
{};

PixelPlane CompositeOf(DocumentData::ptr_t doc)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws.CompositeImage(SG::kValidateSync);
}

// A random background and the luminance-alpha adjustment over it: every
// pixel of the composite is the mode's rule over the composite beneath (a
// composite of the document without the adjustment) with the adjustment's
// alpha x mask as the source alpha, within one level.
TEST_P(AdjustAlphaOracle, CompositeBlendsTheAdjustmentsAlpha)
{
    const AlphaCase& c = GetParam();
    std::mt19937 rng(Seed() + 53);
    const int w = 200, h = 130;
    const uint32_t docMask = kRgb | kAlpha;
    const PixelPlane background = RandomPlane(rng, docMask, c.type, w, h, c.beneath);
    std::vector<uint8_t> maskSamples(size_t(w) * size_t(h));
    std::uniform_int_distribution<int> d(0, 255);
    for (uint8_t& v : maskSamples)
        v = uint8_t(d(rng));
    const DataStorage::DataChannel mask(*Make<uint8_t>(kAlpha, w, h, maskSamples).GetChannel(13));

    DocumentData::ptr_t under = NewDocument(w, h, int(docMask), c.type);
    Root(under).ChildrenForWrite().push_back(RasterOf(1, background, 0, 0));
    DocumentData::ptr_t doc = NewDocument(w, h, int(docMask), c.type);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, background, 0, 0));
    Layer::ptr_t adjust = LuminanceAlphaLayer(2, c.invert, c.opacity, c.mode);
    if (c.mask)
        adjust->SetMask(Layer::ChannelPtr(new DataStorage::DataChannel(mask)));
    Root(doc).ChildrenForWrite().push_back(adjust);

    const PixelPlane beneath = CompositeOf(under);
    const PixelPlane out = CompositeOf(doc);
    ASSERT_EQ(out.GetChannelMask(DataStorage::kPlaneChannelsMask), docMask);
    const std::vector<double> b = ReadNorm(beneath, docMask, c.type);
    const std::vector<double> got = ReadNorm(out, docMask, c.type);
    const double full = c.type == -1 ? 255.0 : 65535.0;
    const ModeFn f = c.mode == 2 ? &NormalOf : &MultiplyOf;
    double worst = 0;
    int coloured = 0;
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
        const double* cb = &b[i * 4];
        const double ab = cb[3];
        // The adjustment's alpha, then through the mask, each in the
        // document's samples.
        double as = std::lround(LuminanceOf(cb[0], cb[1], cb[2]) * ab * full) / full;
        if (c.mask)
            as = std::lround(as * maskSamples[i] / 255.0 * full) / full;
        as *= c.opacity;
        double ao = 0;
        for (int k = 0; k < 3; ++k) {
            const double cs = c.invert ? 1.0 - cb[k] : cb[k];
            const double e = Blended(cb[k], ab, cs, as, f, &ao);
            // A fully transparent result has no colour to compare.
            if (ao > 0)
                worst = std::max(worst, std::fabs(got[i * 4 + size_t(k)] - e) * full);
        }
        coloured += ao > 0 && ao < 1;
        worst = std::max(worst, std::fabs(got[i * 4 + 3] - ao) * full);
    }
    EXPECT_LE(worst, 1.0 + 1e-9) << "largest difference in levels";
    // Partial alpha beneath gives partial alpha above: the cases test the
    // alpha blend, not only the colours.
    if (c.beneath.size() > 1) {
        EXPECT_GT(coloured, w * h / 4);
    }
}

const std::vector<int> kOpaque = {255}, kPartial = {0, 35, 128, 200, 255};

const AlphaCase kAlphaCases[] = {
    {"NormalOverOpaque8Bit", -1, kOpaque, 1.0f, false, 2, false},
    {"NormalOverPartial8Bit", -1, kPartial, 1.0f, false, 2, true},
    {"NormalHalfOpacityOverPartial8Bit", -1, kPartial, 0.5f, false, 2, true},
    {"NormalMaskedOverPartial8Bit", -1, kPartial, 1.0f, true, 2, true},
    {"MultiplyHalfOpacityMaskedOverPartial8Bit", -1, kPartial, 0.5f, true, 11, true},
    {"MultiplyOverOpaque8Bit", -1, kOpaque, 1.0f, false, 11, false},
    {"NormalOverOpaque16Bit", -2, kOpaque, 0.5f, false, 2, true},
    {"NormalMaskedHalfOpacityOverPartial16Bit", -2, kPartial, 0.5f, true, 2, true},
    {"MultiplyOverPartial16Bit", -2, kPartial, 1.0f, false, 11, true},
    {"MultiplyMaskedOverPartial16Bit", -2, kPartial, 0.5f, true, 11, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, AdjustAlphaOracle, ::testing::ValuesIn(kAlphaCases), AlphaCaseName);

// Layers: 1 a partly transparent background, 2 a partly transparent layer,
// 3 the luminance-alpha adjustment inverting (opacity 0.7, through a mask),
// 4 a layer above it, group 5 (isolated) holding layer 7 and adjustment 6
// over it in Multiply.
class AdjustAlphaIncremental : public ::testing::TestWithParam<std::tuple<int, int>>, protected IncrementalScaffold
{
protected:
    void SetUp() override
    {
        const int type = std::get<0>(GetParam());
        std::mt19937 rng(Seed() + 29);
        const uint32_t mask = kRgb | kAlpha;
        DocumentData::ptr_t doc = NewDocument(kW, kH, int(mask), type);
        auto& kids = Root(doc).ChildrenForWrite();
        kids.push_back(RasterOf(1, RandomPlane(rng, mask, type, kW, kH, {0, 70, 180, 255}), 0, 0));
        kids.push_back(RasterOf(2, RandomPlane(rng, mask, type, 300, 200, {0, 90, 255}), 100, 80));
        Layer::ptr_t adjust = LuminanceAlphaLayer(3, true, 0.7f);
        auto* m = new DataStorage::DataChannel(QSize(400, 300), -1);
        const uint8_t half = 128, fullMask = 255;
        DataStorage::fillRect(*m, RectI(0, 0, 200, 300), &half);
        DataStorage::fillRect(*m, RectI(200, 0, 400, 150), &fullMask);
        adjust->SetMask(Layer::ChannelPtr(m));
        adjust->SetMaskOffset(60, 40);
        kids.push_back(adjust);
        kids.push_back(RasterOf(4, RandomPlane(rng, mask, type, 200, 150, {60, 255}), 500, 300));
        Layer::ptr_t group = GroupOf(5, 2);
        auto& inner = static_cast<LayerGroup&>(*group).ChildrenForWrite();
        inner.push_back(RasterOf(7, RandomPlane(rng, mask, type, 260, 180, {0, 128, 255}), 650, 450));
        inner.push_back(LuminanceAlphaLayer(6, false, 1.0f, 11));
        kids.push_back(group);
        Start(doc, mask, std::get<1>(GetParam()));
    }
    void TearDown() override { Stop(); }
    static void SetMode(Layer& l, int mode)
    {
        LayerCombiner::ptr_t c(new LayerCombiner(*l.Combiner()));
        c->SetMode(mode);
        l.SetCombiner(c);
    }
};

TEST_P(AdjustAlphaIncremental, EditsEqualAFreshComposite)
{
    struct Case
    {
        const char* what;
        uint32_t id;
        std::function<void(Layer&)> edit;
    };
    const std::vector<Case> cases = {
        {"paint beneath", 2, [&](Layer& l) { Paint(l, RectI(20, 30, 90, 75), 200, false); }},
        {"paint only the alpha beneath", 2, [&](Layer& l) { Paint(l, RectI(150, 10, 260, 120), 40, true); }},
        {"paint only the background's alpha", 1, [&](Layer& l) { Paint(l, RectI(300, 100, 420, 260), 0, true); }},
        {"paint above", 4, [&](Layer& l) { Paint(l, RectI(5, 5, 70, 60), 15, false); }},
        {"paint under the grouped adjustment", 7, [&](Layer& l) { Paint(l, RectI(0, 0, 130, 70), 120, false); }},
        {"paint only the alpha under the grouped adjustment", 7,
         [&](Layer& l) { Paint(l, RectI(100, 60, 200, 170), 100, true); }},
        {"move the layer beneath", 2, [](Layer& l) { l.SetPosition(140, 60); }},
        {"opacity of the adjustment", 3, [](Layer& l) { SetOpacity(l, 0.45f); }},
        {"the adjustment's colours", 3,
         [](Layer& l) {
             static_cast<AdjustLayer&>(l).SetAdjustment(Adjustment::ptr_t(new LuminanceAlphaAdjustment(false)));
         }},
        {"mode of the adjustment", 3, [](Layer& l) { SetMode(l, 11); }},
        {"move the adjustment's mask", 3, [](Layer& l) { l.SetMaskOffset(10, 90); }},
        {"hide the grouped adjustment", 6, [](Layer& l) { l.SetVisible(false); }},
        {"show it again", 6, [](Layer& l) { l.SetVisible(true); }},
    };
    for (const Case& c : cases) {
        const std::vector<uint16_t> before = Validate();
        Edit(c.id, c.edit);
        const std::vector<uint16_t> after = Validate();
        ASSERT_NE(before, after) << c.what << ": the edit changed nothing";
        ASSERT_TRUE(IncrementalEqualsFresh()) << c.what;
    }
}

std::string AlphaIncrementalName(const ::testing::TestParamInfo<std::tuple<int, int>>& info)
{
    return std::string(std::get<0>(info.param) == -1 ? "EightBit" : "SixteenBit") + "Level" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Types, AdjustAlphaIncremental,
                         ::testing::Combine(::testing::Values(-1, -2), ::testing::Values(0, 1)), AlphaIncrementalName);

} // namespace
