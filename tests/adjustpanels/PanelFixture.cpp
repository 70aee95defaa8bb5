/*
 * Builds a small two-layer document over a generated picture, puts it on a workspace with the
 * adjustment's panel, and turns composites into byte vectors that tests compare for equality. A
 * session is made first, then optionally given a window, and only then started, because making it
 * creates the panel without starting it. Expected results come from a second, separate workspace,
 * which gets the same picture and a copy of the live settings. Both sides go through the same
 * document builder and the same sample reader, so a difference in bytes points to the settings or
 * the preview.
 */
#include "PanelFixture.h"

#include "adjustpanels/AdjustmentPanels.h"
#include "core/SettingsMap.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/WorkSpaceWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerCombiner.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/adjustments/AdjustmentKinds.h"
#include "document/adjustments/LUT3D.h"

#include <QApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace PanelTest {

// The picture depends only on the arguments: the generator is seeded here and drawn from in a
// fixed pixel and channel order. Equal arguments therefore give equal pixels, which the reference
// composite without a session relies on.
DataStorage::PixelPlane MakePicture(QSize size, uint32_t format, int type, uint32_t seed)
{
    const uint32_t mask = format & Zorpa::DataStorage::kPlaneChannelsMask;
    DataStorage::PixelPlane plane(mask, type, size);
    std::vector<int> ids;
    // Channel ids are bit positions in the mask, collected in ascending order; 0x201C gives 2, 3,
    // 4 and 13. That order is also the order of the samples within a pixel of the buffer below.
    for (int id = 1; id < 18; ++id)
        if (mask & (1u << id))
            ids.push_back(id);
    const size_t n = ids.size();
    std::vector<float> px(size_t(size.width()) * size_t(size.height()) * n);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> noise(-0.04f, 0.04f);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const float u = (x + 0.5f) / float(size.width()), v = (y + 0.5f) / float(size.height());
            for (size_t c = 0; c < n; ++c) {
                float value = 1.0f;
                // Channel 13 stays at 1.0 and draws no noise. The others stay within 0.5 ± 0.49,
                // so about 0.01 to 0.99, before the clamp.
                if (ids[c] != 13) {
                    const float phase = float(c) * 2.1f;
                    value = 0.5f + 0.45f * std::sin(6.0f * u + phase) * std::cos(4.0f * v - phase) + noise(rng);
                    if (ids[c] == 10 || ids[c] == 11)
                        value = 0.5f + (value - 0.5f) * 0.5f; // a and b near neutral
                }
                // Interleaved without row padding: at width 64 with 4 channels, pixel (1, 2),
                // channel index 3 is at (2 * 64 + 1) * 4 + 3 = 519.
                px[(size_t(y) * size_t(size.width()) + size_t(x)) * n + c] = std::clamp(value, 0.0f, 1.0f);
            }
        }
    }
    // The buffer holds floats whatever the plane's own type is, so its format is given as -3 and
    // not as the type argument.
    DataStorage::setPlaneData(plane, plane.Bounds(), px.data(), 0, DataStorage::PixelFormat(mask, -3));
    return plane;
}

namespace {

// A null picture means one generated with the default seed. The background goes in first, so the
// adjustment layer lies above it, and the ids matter: the session finds its adjustment layer by id
// 2.
DocumentData::ptr_t MakeDocument(QSize size, uint32_t format, int type, const Adjustment::ptr_t& adjustment,
                                 const DataStorage::PixelPlane* picture = nullptr)
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(size);
    doc->SetColorFormat(int32_t(format));
    doc->SetChannelType(type);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    RasterLayer::ptr_t background(new RasterLayer);
    background->SetId(1);
    background->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
    background->SetData(
        RasterLayer::PlaneHolder(new DataStorage::PixelPlane(picture ? *picture : MakePicture(size, format, type))));
    root.ChildrenForWrite().push_back(Layer::ptr_t(background.get()));
    AdjustLayer::ptr_t layer(new AdjustLayer);
    layer->SetId(2);
    layer->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
    layer->SetAdjustment(adjustment);

    root.ChildrenForWrite().push_back(Layer::ptr_t(layer.get()));
    return doc;
}

// Reads in the type of the plane's first channel, so that comparisons see the stored precision. An
// empty plane gives an empty vector without a read.
std::vector<uint8_t> Samples(const DataStorage::PixelPlane& out)
{
    const uint32_t mask = out.GetChannelMask(Zorpa::DataStorage::kPlaneChannelsMask);
    const int type = out.GetChannelType(0);
    const DataStorage::PixelFormat f(mask, type);
    std::vector<uint8_t> bytes(size_t(out.Width()) * size_t(out.Height()) * size_t(f.PixelSize()));
    if (!bytes.empty())
        DataStorage::getPlaneData(out, out.Bounds(), bytes.data(), 0, f);
    return bytes;
}

} // namespace

Session::Session() = default;
Session::Session(Session&&) = default;

// The panel and the binding go before the window they may use, and the workspace outlives them
// all, since members are destroyed after this body. A moved-from session holds null pointers, so
// nothing happens for it, and the back end override is cleared only by a session that opened a
// window.
Session::~Session()
{
    panel.reset();
    binding.reset();
    if (window) {
        window->SetImage(nullptr);
        window.reset();
        GPU::GPUWidget::SetBackendOverride(nullptr);
    }
}

void Session::OpenWindow()
{
    // Static because the override takes a pointer, which must stay valid after this function
    // returns.
    static const GPU::Backend raster = GPU::Backend::Raster;
    GPU::GPUWidget::SetBackendOverride(&raster);
    window = std::make_unique<DataView::ImageWindow>();
    window->resize(420, 340);
    window->show();
    QCoreApplication::processEvents();
    binding = std::make_unique<DataView::WorkSpaceWindow>(window.get(), ws.get());
    Settle();
}

void Session::Settle()
{
    if (!window)
        return;
    GPU::GPUWidget* gpu = window->GetGPUWidget();
    // One round can cause more work, so events, validation and drawing repeat until graph and
    // viewport are quiet in the same round. The limit of 400 rounds ends the wait without
    // reporting a failure.
    for (int i = 0; i < 400; ++i) {
        QCoreApplication::processEvents();
        ws->SceneGraph()->WaitForJob();
        gpu->UpdateGPU();
        GPU::FastViewport* v = window->GetPrimaryViewport();
        if (ws->SceneGraph()->State() == 4 && v->RepaintRequests() == 0 && !v->FullRepaintPending())
            break;
    }
}

// Looked up anew on each call; null when no layer has id 2 or it is not an adjustment layer.
const AdjustLayer* Session::Layer() const
{
    return qobject_cast<const AdjustLayer*>(ws->Document()->FindLayer(2).get());
}

const Adjustment* Session::LiveAdjustment() const
{
    const AdjustLayer* l = Layer();
    return l ? l->GetAdjustment().get() : nullptr;
}

std::vector<uint8_t> Session::Composite() const
{
    return Samples(ws->CompositeImage(Zorpa::Document::Detail::kValidateSync));
}

// Qt matches the slot by name and parameter type text at run time, so a changed signature still
// compiles and the call then fails with just a warning.
void Session::Start() { QMetaObject::invokeMethod(panel.get(), "start", Q_ARG(Zorpa::Document::WorkSpace*, ws.get())); }

QString Session::PresetShown() const
{
    auto* row = Find<PresetsUI>("Presets");
    return row ? row->CurrentKey() : QString();
}

void Session::Accept(bool ok) { QMetaObject::invokeMethod(panel.get(), "accept", Q_ARG(bool, ok)); }

void Session::CheckPreviewAcceptUndo(const std::vector<uint8_t>& before, int stepsBefore)
{
    ASSERT_TRUE(panel->HasPreviewed());
    const Adjustment* live = LiveAdjustment();
    ASSERT_TRUE(live);
    // The layer must hold a different object from the panel's owner adjustment while the preview
    // is up.
    ASSERT_NE(live, panel->OwnerAdjustment());
    // Taken before accepting, as a copy of the bytes, so it can serve both as the preview to check
    // and as the result that accepting must keep.
    const std::vector<uint8_t> previewed = Composite();
    EXPECT_EQ(previewed, ReferenceComposite(*live, *this));
    EXPECT_NE(previewed, before);
    Accept(true);
    EXPECT_FALSE(ws->InTransaction());
    EXPECT_EQ(ws->UndoTree().Count(), stepsBefore + 1);
    EXPECT_EQ(Composite(), previewed);
    ASSERT_TRUE(ws->Undo());
    EXPECT_EQ(Composite(), before);
}

Session MakeSession(AdjustmentKind adjustmentType, QSize size, uint32_t format, int type, void (*prepare)(Adjustment&))
{
    return MakeSessionOn(adjustmentType, MakePicture(size, format, type), format, type, prepare);
}

// The order matters: panels are installed before the layer is asked for its UI, and the documents
// are set before the layer can be found through the workspace. The picture is kept for later
// reference composites.
Session MakeSessionOn(AdjustmentKind adjustmentType, const DataStorage::PixelPlane& picture, uint32_t format, int type,
                      void (*prepare)(Adjustment&))
{
    InstallAdjustmentPanels();
    Session s;
    Adjustment::ptr_t adjustment(CreateAdjustment(adjustmentType));
    if (prepare)
        prepare(*adjustment);
    s.picture = picture;
    s.doc = MakeDocument(picture.Size(), format, type, adjustment, &picture);
    s.ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    s.ws->SetDocuments({{s.doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    s.panel.reset(qobject_cast<AdjustmentPanel*>(s.Layer()->CreateUI(UIContext{})));
    return s;
}

namespace {
// Settings travel through a save and a load into a new adjustment of the same type, so a setting
// that affects pixels but is not saved shows up as a difference.
std::vector<uint8_t> Reference(const Adjustment& settings, QSize size, uint32_t format, int type,
                               const DataStorage::PixelPlane* picture)
{
    Adjustment::ptr_t fresh(CreateAdjustment(settings.AdjustmentType()));
    {
        SettingsMap store;
        SettingsGroupRW group(&store, QString());
        settings.SaveParams(group);
        fresh->LoadParams(group);
    }
    // The interpolation of a 3D LUT is not among its saved keys (imgprobe's
    // item takes it as "trilinear=1" with the table it loads): the record
    // goes along whole, its table shared.
    if (const auto* lut = dynamic_cast<const Adjustment_LUT3D*>(&settings))
        static_cast<Adjustment_LUT3D&>(*fresh).params = lut->params;
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{MakeDocument(size, format, type, fresh, picture), QStringLiteral("ref")}}, -1,
                    QStringLiteral("ref"), false);
    return Samples(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync));
}
} // namespace

// Comparable only with a session on the default generated picture of the same size, format and
// type.
std::vector<uint8_t> ReferenceComposite(const Adjustment& settings, QSize size, uint32_t format, int type)
{
    return Reference(settings, size, format, type, nullptr);
}

std::vector<uint8_t> ReferenceComposite(const Adjustment& settings, const Session& session)
{
    return Reference(settings, session.picture.Size(), uint32_t(session.doc->ColorFormat()), session.doc->ChannelType(),
                     &session.picture);
}

} // namespace PanelTest
