// The shared part of every format's save options, the layer counter of the
// layered feature check, and the registry of the options panels.
#include "fileformat/FileSaveOptions.h"

#include "cmm/ProfileRegistry.h"
#include "core/SettingsMap.h"
#include "core/ApplicationSettings.h"
#include "document/Layer.h"
#include "document/LayerGroup.h"

#include <QHash>
#include <QMutex>

#include <algorithm>
#include <mutex>

namespace Zorpa::Document::FileFormat {

namespace {
// Options of different threads read and write their groups at the same
// time (batch saves, thumbnail writers); the stores themselves are not
// thread-safe, so the fallback stores are reached through one lock per call.
class LockedSettings : public ISettings
{
    // Defined first: the members below deduce their results from it.
    template <class F>
    auto call(F&& f) const
    {
        std::lock_guard<std::mutex> lock(m_);
        return f(inner_);
    }
    mutable std::mutex m_;
    SettingsMap memory_;
    ISettings* inner_ = &memory_;

public:
    void setInner(ISettings* inner)
    {
        std::lock_guard<std::mutex> lock(m_);
        inner_ = inner ? inner : &memory_;
    }
    void clear() override
    {
        call([](ISettings* s) { s->clear(); });
    }
    void sync() override
    {
        call([](ISettings* s) { s->sync(); });
    }
    int32_t status() const override
    {
        return call([](ISettings* s) { return s->status(); });
    }
    bool isWritable() const override
    {
        return call([](ISettings* s) { return s->isWritable(); });
    }
    QString group() const override
    {
        return call([](ISettings* s) { return s->group(); });
    }
    bool hasKeys() const override
    {
        return call([](ISettings* s) { return s->hasKeys(); });
    }
    QStringList allKeys() const override
    {
        return call([](ISettings* s) { return s->allKeys(); });
    }
    void setValue(const QString& key, const QVariant& value) override
    {
        call([&](ISettings* s) { s->setValue(key, value); });
    }
    QVariant value(const QString& key, const QVariant& def) const override
    {
        return call([&](ISettings* s) { return s->value(key, def); });
    }
    void remove(const QString& key) override
    {
        call([&](ISettings* s) { s->remove(key); });
    }
    bool contains(const QString& key) const override
    {
        return call([&](ISettings* s) { return s->contains(key); });
    }
};

LockedSettings& fallbackStore()
{
    static LockedSettings store;
    return store;
}

struct KeptKey
{
    int bit;
    const char* key;
};
// The kept features the formats remember, with their settings keys.
constexpr KeptKey kKeptKeys[] = {
    {kFeatureAlpha, "UsedAlpha"},   {kFeatureProfile, "UsedProfile"}, {kFeatureExif, "UsedExif"},
    {kFeatureLayers, "UsedLayers"}, {kFeaturePaths, "UsedDocPaths"},
};
} // namespace

FileSaveOptionsBase::FileSaveOptionsBase(FileFormatBase* format, int used, int lost, const QString& groupName)
    : Used(used), Kept(0), Lost(lost), GroupName(groupName.isEmpty() ? QStringLiteral("FileOptions") : groupName),
      Format(format)
{}

FileSaveOptionsBase::~FileSaveOptionsBase()
{
    if (QWidget* panel = Panel.data())
        if (!panel->parentWidget())
            delete panel;
}

int FileSaveOptionsBase::UpdateLostFeatures()
{
    struct Rule
    {
        int lost, used;
    };
    static constexpr Rule kRules[] = {
        {kLostTransparency, kFeatureAlpha},
        {kLostProfile, kFeatureProfile},
        {kLostExif, kFeatureExif},
        {kLostLayers, kFeatureLayers},
        {kLostNonRasterLayers, kFeatureNonRasterLayers},
        {kLostSmartObjects, kFeatureSmartObjects},
        {kLostPaths, kFeaturePaths},
        {kLostSelections, kFeatureSelections},
        {kLostOwnInfo, kFeatureOwnInfo},
    };
    for (const Rule& r : kRules) {
        Lost &= ~r.lost;
        if ((Used & r.used) && !(Kept & r.used))
            Lost |= r.lost;
    }
    return Lost;
}

void FileSaveOptionsBase::SetUsedAlpha(bool on) { setKept(kFeatureAlpha, on); }
void FileSaveOptionsBase::SetUsedProfile(bool on) { setKept(kFeatureProfile, on); }
void FileSaveOptionsBase::SetUsedExif(bool on) { setKept(kFeatureExif, on); }
void FileSaveOptionsBase::SetUsedLayers(bool on) { setKept(kFeatureLayers, on); }
void FileSaveOptionsBase::SetUsedDocPaths(bool on) { setKept(kFeaturePaths, on); }
void FileSaveOptionsBase::SetUsedSelections(bool on) { setKept(kFeatureSelections, on); }
void FileSaveOptionsBase::SetUsedOwnInfo(bool on) { setKept(kFeatureOwnInfo, on); }

namespace {
struct PanelMakers
{
    std::mutex lock;
    QHash<QString, FileSaveOptionsBase::PanelMaker> makers;
};

PanelMakers& panelMakers()
{
    static PanelMakers makers;
    return makers;
}
} // namespace

void FileSaveOptionsBase::SetPanelMaker(const QString& formatKey, PanelMaker maker)
{
    PanelMakers& all = panelMakers();
    std::lock_guard<std::mutex> guard(all.lock);
    if (maker)
        all.makers.insert(formatKey, maker);
    else
        all.makers.remove(formatKey);
}

FileSaveOptionsBase::PanelMaker FileSaveOptionsBase::GetPanelMaker(const QString& formatKey)
{
    PanelMakers& all = panelMakers();
    std::lock_guard<std::mutex> guard(all.lock);
    return all.makers.value(formatKey, nullptr);
}

void FileSaveOptionsBase::MakePanel(const QString& formatKey)
{
    if (PanelMaker maker = GetPanelMaker(formatKey))
        Panel = maker(this);
}

void FileSaveOptionsBase::SetFallbackSettingsStore(ISettings* store) { fallbackStore().setInner(store); }

ISettings* FileSaveOptionsBase::SettingsStore()
{
    if (ISettings* store = ApplicationSettingsStore())
        return store;
    return &fallbackStore();
}

SettingsGroupRW FileSaveOptionsBase::OpenSettings(const QString& formatKey) const
{
    QString key = formatKey;
    while (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    SettingsKey = key;
    const QString name = GroupName + QLatin1Char('/') + key;
    return SettingsGroupRW(SettingsStore(), name);
}

void FileSaveOptionsBase::ReadKeptFeatures(const SettingsGroupRO& group, int capabilities)
{
    for (const KeptKey& k : kKeptKeys)
        if (capabilities & k.bit)
            setKept(k.bit, group.value(QLatin1String(k.key), true).toBool());
}

void FileSaveOptionsBase::WriteKeptFeatures(SettingsGroupRO& group, int capabilities) const
{
    for (const KeptKey& k : kKeptKeys)
        if (capabilities & k.bit)
            group.setValue(QLatin1String(k.key), bool(Kept & k.bit));
}

// ------------------------------------------------------------------ layers

LayersCountVisitor::~LayersCountVisitor() = default;

void LayersCountVisitor::VisitGroup(LayerGroup* group)
{
    if (group && group->Id() != 0) {
        ++LayerCount;
        ++NonRasterCount;
    }
}

void LayersCountVisitor::VisitLayer(Layer* layer)
{
    if (!layer)
        return;
    ++LayerCount;
    const int kind = layer->LayerType();
    if (kind != 1) {
        ++NonRasterCount;
        if (kind == 8)
            ++SmartObjectCount;
        else if (kind == 6)
            ++Kind6Count;
    } else if (layer->CountEffects(3) > 0) {
        ++LayerCount;
    }
}

bool FileSaveOptionsBase::IsPlaceholderProfile(const DataStorage::PixelPlane& plane, const MetaDataPtr& meta)
{
    if (!plane.Profile())
        return false;
    const MetaData::SectionPtr noSection;
    const MetaData::SectionPtr& hints = meta ? meta->GetSection("/TMP/FileHints") : noSection;
    if (!hints || !hints->GetValue("MissingProfile").toBool())
        return false;
    DataStorage::cManagerCMM_Profile* registry = DataStorage::cManagerCMM_Profile::Instance();
    if (!registry)
        return false;
    const ProfilePtr builtIn =
        registry->FindProfile(DataStorage::cManagerCMM_Profile::BuiltInProfileName(ColorModelOfPlane(plane)));
    return builtIn && builtIn.get() == plane.Profile().get();
}

} // namespace Zorpa::Document::FileFormat
