// Adjustment layers through the compositor: the composite of a photo-like
// plane with an adjustment layer over it equals the adjustment applied to
// the composite beneath, and neutral adjustments in 16-bit and float
// documents leave every sample exactly as it was (nothing is rounded to 8
// bits on the way).
#include "AdjustTestUtil.h"

#include "document/DocumentData.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/GradientMaps.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace AdjustTest;

namespace {

// Renders small documents through a WorkSpace and compares the resulting planes sample by sample.
// PhotoLike supplies the samples, DocWith puts their plane into a document with an optional
// adjustment layer above it, and CompositeOf renders that document. One test compares the result
// with ApplyDirect on the composite without the layer; the other requires neutral layers to change
// nothing. This size is shared by the samples, the planes and the documents, so they agree only
// while all of them take it from here.
constexpr int kW = 150, kH = 97;

// Smooth gradients with fine noise, as a photo has: every channel covers
// most of its range.
std::vector<double> PhotoLike(int type)
{
    std::mt19937 rng(3);
    std::normal_distribution<double> n(0.0, 0.03);
    std::vector<double> v;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double u = double(x) / (kW - 1), w = double(y) / (kH - 1);
            const double c[4] = {u, 0.5 + 0.45 * std::sin(6 * u + 3 * w), w * w, 1.0};
            for (double s : c) {
                // A value of exactly 1.0 gets no noise, which keeps the fourth sample of every
                // pixel at 1. It also holds for the first sample in the last column and the third
                // in the last row.
                double q = std::min(1.0, std::max(0.0, s == 1.0 ? s : s + n(rng)));
                // Rounded to what the plane can store: in 16 bits 0.5 becomes 32768 / 65535. Float
                // samples only pass through float precision.
                q = type == -3 ? double(float(q)) : std::round(q * ScaleOf(type)) / ScaleOf(type);
                v.push_back(q);
            }
        }
    return v;
}

// Takes over the adjustment, which must be newly allocated and not used for a second document.
// With nullptr the document has the raster layer alone.
DocumentData::ptr_t DocWith(const PixelPlane& photo, int type, Adjustment* adjustment)
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(kW, kH));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(type);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = *static_cast<LayerGroup*>(doc->RootForWrite().get());
    RasterLayer::ptr_t r(new RasterLayer);
    r->SetId(1);
    r->SetData(RasterLayer::PlaneHolder(new PixelPlane(photo)));
    r->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
    // The raster layer goes in first and the adjustment layer after it, which places the
    // adjustment above the photo. The child pointer is made from a raw pointer while r still holds
    // the layer, so this relies on a reference count kept in the layer itself.
    root.ChildrenForWrite().push_back(Layer::ptr_t(r.get()));
    if (adjustment) {
        AdjustLayer::ptr_t l(new AdjustLayer);
        l->SetId(2);
        l->SetAdjustment(Adjustment::ptr_t(adjustment));
        l->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
        root.ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
    }
    return doc;
}

// Each call makes its own workspace, so a composite does not start from one rendered for another
// document.
PixelPlane CompositeOf(const DocumentData::ptr_t& doc)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
}

// The adjustment applied straight to a plane, in the format it asks for.
void ApplyDirect(const Adjustment& a, PixelPlane& plane)
{
    uint32_t mask = plane.GetChannelMask(DataStorage::kPlaneChannelsMask);
    int type = plane.GetCommonType();
    PixelPlane::ProfilePtr profile = plane.Profile();
    // The adjustment may change these three values by reference to name the format it wants to
    // work in.
    a.AdjustProcessingFormat(mask, type, profile);
    if (type == plane.GetCommonType() && mask == plane.GetChannelMask(DataStorage::kPlaneChannelsMask)) {
        RunInPlace(a, plane);
        return;
    }
    // The work plane takes the requested format; the result is converted back afterwards, so the
    // caller still reads the plane in the document's type.
    PixelPlane work(mask, type, plane.Size(), profile);
    work.CopyRegionConverted(plane, DataStorage::RectList(plane.Bounds()), QPoint(0, 0));
    RunInPlace(a, work);
    plane.CopyRegionConverted(work, DataStorage::RectList(plane.Bounds()), QPoint(0, 0));
}

struct Kind
{
    const char* name;
    // Returns a new object that the caller must own. The test calls it twice per kind: one
    // adjustment goes into the document, the other is applied directly.
    std::function<Adjustment*()> make;
};

// HueSaturation, VibranceSaturation and Exposure get settings here because their defaults count as
// neutral in the second test. Invert, Threshold, PhotoFilter and GradientMapSolid run with their
// defaults.
std::vector<Kind> Kinds()
{
    return {
        {"Levels",
         [] {
             auto* a = new Adjustment_Levels;
             a->channels[0] = {0.05f, 0.9f, 1.4f, 0.0f, 1.0f};
             a->channels[2] = {0.0f, 0.8f, 0.8f, 0.1f, 1.0f};
             return a;
         }},
        {"Curves",
         [] {
             auto* a = new Adjustment_Curves;
             a->channels[0].points = {{0, 0}, {0.4f, 0.55f}, {1, 1}};
             return a;
         }},
        {"Invert", [] { return new Adjustment_Invert; }},
        {"Threshold", [] { return new Adjustment_Threshold; }},
        {"HueSaturation",
         [] {
             auto* a = new Adjustment_HueSaturation;
             a->params.ranges[0].hue = 0.6f;
             a->params.ranges[3].saturation = 0.4f;
             return a;
         }},
        {"VibranceSaturation",
         [] {
             auto* a = new Adjustment_VibranceSaturation;
             a->params.vibrance = 40;
             return a;
         }},
        {"PhotoFilter", [] { return new Adjustment_PhotoFilter; }},
        {"Exposure",
         [] {
             auto* a = new Adjustment_Exposure;
             a->params.exposure = 0.7f;
             return a;
         }},
        {"GradientMapSolid", [] { return new Adjustment_GradientMapSolid; }},
    };
}

TEST(CompositeAdjustTest, LayerOverAPhotoEqualsTheAdjustmentOfTheCompositeBeneath)
{
    for (int type : {-1, -2, -3}) {
        const PixelPlane photo = MakePlane(DataStorage::kMaskRGB, type, kW, kH, PhotoLike(type));
        // The reference starts from the composite and not from the photo, so whatever compositing
        // itself does to the samples is present on both sides.
        PixelPlane beneath = CompositeOf(DocWith(photo, type, nullptr));
        for (const Kind& k : Kinds()) {
            SCOPED_TRACE(testing::Message() << k.name << " type " << type);
            const PixelPlane out = CompositeOf(DocWith(photo, type, k.make()));
            PixelPlane want(beneath);
            std::unique_ptr<Adjustment> a(k.make());
            ApplyDirect(*a, want);
            const std::vector<double> g = ReadUnit(out, 0x1c), w = ReadUnit(want, 0x1c);
            ASSERT_EQ(g.size(), w.size());
            // In 8 bits one step may differ, and 1e-9 absorbs the error of subtracting two
            // fractions. Otherwise the limit is 1/4096, which lets 15 steps of 1/65535 pass but
            // not 16.
            const double tol = type == -1 ? 1.0 / 255 + 1e-9 : 1.0 / 4096;
            // Reporting stops after three samples of a kind, yet the remaining kinds still run.
            int bad = 0;
            for (size_t i = 0; i < g.size() && bad < 3; ++i)
                if (std::fabs(g[i] - w[i]) > tol) {
                    ++bad;
                    ADD_FAILURE() << "sample " << i << " got " << g[i] << " want " << w[i];
                }
        }
    }
}

TEST(CompositeAdjustTest, NeutralAdjustmentsLeaveDeepDocumentsExact)
{
    const std::vector<std::function<Adjustment*()>> neutral = {
        [] {
            auto* a = new Adjustment_Levels;
            a->channels[0] = LevelsParams();
            return a;
        },
        [] {
            auto* a = new Adjustment_Curves;
            a->channels[0].points = {{0, 0}, {1, 1}};
            return a;
        },
        [] { return new Adjustment_BrightnessContrast; },
        [] { return new Adjustment_HueSaturation; },
        [] { return new Adjustment_VibranceSaturation; },
        [] { return new Adjustment_ColorBalance; },
        [] { return new Adjustment_SelectiveColor; },
        [] { return new Adjustment_Exposure; },
        [] {
            auto* a = new Adjustment_PhotoFilter;
            a->params.strength = 0;
            return a;
        },
    };
    // Passing through 8 bits would show in these types: the 16-bit sample 1000 would round to 4 of
    // 255 and come back as 1028.
    for (int type : {-2, -3}) {
        const PixelPlane photo = MakePlane(DataStorage::kMaskRGB, type, kW, kH, PhotoLike(type));
        const std::vector<double> beneath = ReadUnit(CompositeOf(DocWith(photo, type, nullptr)), 0x1c);
        for (size_t k = 0; k < neutral.size(); ++k) {
            const std::vector<double> out = ReadUnit(CompositeOf(DocWith(photo, type, neutral[k]())), 0x1c);
            // No tolerance here, as a neutral layer must return the very same samples as the
            // document without it.
            EXPECT_EQ(out, beneath) << "adjustment " << k << " type " << type;
        }
    }
}

} // namespace
