// The transform cache: sharing by key, cached failures, eviction of stale
// entries, the default options from the settings, and profile changes that
// swap in new transforms while converters on other threads keep evaluating.
#include "CmmTestUtil.h"

#include "cmm/Converter.h"
#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "cmm/XFormCache.h"
#include "core/Settings.h"
#include "core/SettingsXML.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Zorpa::CMM;
using Zorpa::DataStorage::cManagerCMM_XForm;

namespace {

constexpr uint32_t kRgb8 = 0x60019;
constexpr uint32_t kRgba8 = 0x60099;
constexpr uint32_t kGray8 = 0x50009;

struct Recorder
{
    std::vector<std::pair<cXForm::ptr_t, cXForm::ptr_t>> changes;
    void Connect(cManagerCMM_XForm& cache)
    {
        QObject::connect(&cache, &cManagerCMM_XForm::XFormChanged,
                         [this](cXForm::ptr_t n, cXForm::ptr_t o) { changes.emplace_back(n, o); });
    }
};

cProfile::ptr_t Gray(float gamma)
{
    cToneCurve curve;
    curve.FromParametric(256, 1, &gamma, 1);
    sCIExyY white;
    WhitePointFromTemp(white, 6504);
    return SharedGrayProfile(&white, &curve);
}

} // namespace

TEST(XFormCache, SharesTransformsByKeyAndCachesFailures)
{
    cManagerCMM_XForm cache;
    const cProfile::ptr_t srgb = SharedSRGBProfile(), gray = Gray(2.2f);
    const cXForm::ptr_t a = cache.GetXForm(srgb, kRgb8, gray, kGray8, {});
    const cXForm::ptr_t b = cache.GetXForm(srgb, kRgb8, gray, kGray8, {});
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->IsValid());
    EXPECT_EQ(a.get(), b.get());
    XFormOptions explicitFlags;
    explicitFlags.flags = 4; // the default value, but given: another entry
    const cXForm::ptr_t c = cache.GetXForm(srgb, kRgb8, gray, kGray8, explicitFlags);
    ASSERT_TRUE(c);
    EXPECT_NE(a.get(), c.get());
    EXPECT_EQ(cache.EntryCount(), 2);
    EXPECT_EQ(cache.Entries()[0].defaultedMask, 15);
    EXPECT_EQ(cache.Entries()[1].defaultedMask, 13);

    // Gray profile for RGB pixels: cannot be built; asked again, not rebuilt.
    EXPECT_FALSE(cache.GetXForm(gray, kRgb8, srgb, kRgb8, {}));
    EXPECT_FALSE(cache.GetXForm(gray, kRgb8, srgb, kRgb8, {}));
    EXPECT_EQ(cache.EntryCount(), 3);
    EXPECT_FALSE(cache.GetXForm(srgb, kRgb8, cProfile::ptr_t(), kRgb8, {}));
}

TEST(XFormCache, CleanupDropsOnlyStaleTransformsNobodyHolds)
{
    cManagerCMM_XForm cache;
    int64_t now = 0;
    cache.SetClock([&now] { return now; });
    const cProfile::ptr_t srgb = SharedSRGBProfile();
    std::vector<cProfile::ptr_t> grays;
    cXForm::ptr_t held;
    for (int i = 0; i < 26; ++i) {
        grays.push_back(Gray(1.0f + 0.05f * float(i)));
        cXForm::ptr_t t = cache.GetXForm(srgb, kRgb8, grays.back(), kGray8, {});
        ASSERT_TRUE(t);
        if (i == 3)
            held = t;
    }
    EXPECT_FALSE(cache.GetXForm(grays[0], kRgb8, srgb, kRgb8, {})); // a failure: never evicted
    EXPECT_EQ(cache.EntryCount(), 27);
    now = cManagerCMM_XForm::kStaleMs; // not more than ten minutes: nothing goes
    cache.Cleanup();
    EXPECT_EQ(cache.EntryCount(), 27);
    now = cManagerCMM_XForm::kStaleMs + 1;
    cache.GetXForm(grays[5], kRgb8, srgb, kRgb8, {}); // a miss runs the cleanup first
    const auto entries = cache.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].transform.get(), held.get());
    EXPECT_FALSE(entries[1].transform);
    EXPECT_FALSE(entries[2].transform);
    // At or under the limit nothing is removed, however old.
    now += 10 * cManagerCMM_XForm::kStaleMs;
    held = cXForm::ptr_t();
    cache.Cleanup();
    EXPECT_EQ(cache.EntryCount(), 3);
}

TEST(XFormCache, ProfileChangesSwapInNewTransforms)
{
    cManagerCMM_XForm cache;
    Recorder rec;
    rec.Connect(cache);
    const cProfile::ptr_t srgb = SharedSRGBProfile(), g22 = Gray(2.2f), g18 = Gray(1.8f);
    const cXForm::ptr_t toGray = cache.GetXForm(srgb, kRgb8, g22, kGray8, {});
    const cXForm::ptr_t other = cache.GetXForm(srgb, kRgb8, srgb, kRgba8, {});
    ASSERT_TRUE(toGray && other);
    uint16_t in[16] = {30000, 30000, 30000}, before[16] = {}, after[16] = {};
    toGray->Eval(in, before);

    // Same class and colour space: a new transform with the new profile; the
    // old object stays valid and unchanged for those who hold it.
    cache.ProfileChanged(g18, g22);
    ASSERT_EQ(rec.changes.size(), 1u);
    const cXForm::ptr_t rebuilt = rec.changes[0].first;
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rec.changes[0].second.get(), toGray.get());
    EXPECT_NE(rebuilt.get(), toGray.get());
    EXPECT_EQ(cache.Entries()[0].profiles[1].get(), g18.get());
    EXPECT_EQ(cache.GetXForm(srgb, kRgb8, g18, kGray8, {}).get(), rebuilt.get());
    uint16_t again[16] = {};
    toGray->Eval(in, again);
    EXPECT_EQ(again[0], before[0]);
    rebuilt->Eval(in, after);
    EXPECT_NE(after[0], before[0]) << "gamma 1.8 and 2.2 give other gray words";

    // Another colour space: the entry keeps its profiles and loses its transform.
    rec.changes.clear();
    cache.ProfileChanged(srgb, g18);
    ASSERT_EQ(rec.changes.size(), 1u);
    EXPECT_FALSE(rec.changes[0].first);
    EXPECT_EQ(rec.changes[0].second.get(), rebuilt.get());
    EXPECT_EQ(cache.Entries()[0].profiles[1].get(), g18.get());

    // No new profile: every entry is dropped, one signal each.
    rec.changes.clear();
    cache.ProfileChanged(cProfile::ptr_t(), srgb);
    EXPECT_EQ(rec.changes.size(), 2u);
    for (const auto& e : cache.Entries())
        EXPECT_FALSE(e.transform);
}

TEST(XFormCache, DefaultOptionsFromSettings)
{
    struct Case
    {
        QString key;
        QVariant value;
        int intent, flags;
    };
    const Case cases[] = {
        {"Intent", "icSaturation", 2, 4},
        {"Intent", "icMaxEnumIntent", -1, 4},
        {"Intent", "icBogus", 0, 4},
        {"UseBBC", false, 0, 0},
        {"PreserveBlack", 16, 0, 4 | 16},
        {"PreserveBlack", 3, 0, 4},
        {"Precalc", 128, 0, 4 | 128},
        {"Precalc", 512, 0, 4},
        {"Other", 1, 0, 4},
    };
    for (const Case& c : cases) {
        QByteArray buffer;
        Zorpa::SettingsXML store(&buffer, false);
        Zorpa::SettingsGroupRW(&store, "Profiles/XFrom").setValue(c.key, c.value);
        cManagerCMM_XForm cache;
        cache.LoadSettings(Zorpa::SettingsGroupRO(&store, "Profiles/XFrom"));
        EXPECT_EQ(cache.DefaultOptions().intent, c.intent) << c.key.toStdString();
        EXPECT_EQ(cache.DefaultOptions().flags, c.flags) << c.key.toStdString();
    }
}

// Converters keep evaluating on worker threads while profile changes swap
// the cached transforms; run under ThreadSanitizer this shows no race, and
// every result is one of the two profiles' exact answers.
TEST(XFormCache, ProfileChangesWhileConvertersRun)
{
    cManagerCMM_XForm cache;
    const cProfile::ptr_t srgb = SharedSRGBProfile(), g22 = Gray(2.2f), g18 = Gray(1.8f);
    cProcessing::ptr_t conv = CreateConverter(cache.GetXForm(srgb, kRgb8, g22, kGray8, {}));
    ASSERT_TRUE(conv);
    const uint8_t rgb[3] = {90, 120, 150};
    uint8_t expected22 = 0, expected18 = 0;
    conv->Process(rgb, &expected22, 1);
    CreateConverter(cache.GetXForm(srgb, kRgb8, g18, kGray8, {}))->Process(rgb, &expected18, 1);
    ASSERT_NE(expected22, expected18);

    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w) {
        workers.emplace_back([&] {
            std::vector<uint8_t> src(3 * 64), dst(64);
            for (size_t i = 0; i < 64; ++i)
                std::copy(rgb, rgb + 3, src.begin() + long(i) * 3);
            while (!stop) {
                cProcessing::ptr_t c = CreateConverter(cache.GetXForm(srgb, kRgb8, g22, kGray8, {}));
                if (!c)
                    continue;
                for (int round = 0; round < 20; ++round) {
                    c->Process(src.data(), dst.data(), 64);
                    for (uint8_t v : dst)
                        if (v != expected22 && v != expected18)
                            ++wrong;
                }
            }
        });
    }
    for (int i = 0; i < 30; ++i) {
        cache.ProfileChanged(g22, g22);
        std::this_thread::yield();
    }
    stop = true;
    for (auto& t : workers)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}
