// The editor window's persisted panel state: the top panel's roll-up bar
// (locked open or free to fold away), the navigator box, and the texture
// references of the four texture effects, read at construction and written
// back when the window goes.
#include "editor/PluginUI.h"
#include "editor/EditorSettings.h"

#include "core/Settings.h"
#include "editor/TextureControls.h"
#include "editor/form/PluginUIForm.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "fileformat/zip/ZipModelTree.h"
#include "gui/EffectPickers.h"
#include "gui/Rollup.h"

#include <QAbstractButton>
#include <QLayout>
#include <QPixmap>

namespace {

// One texture preview with its library group, its effect and its keys: the
// texture reference, the frame reference and the older name of the latter.
struct TextureRow
{
    int type;
    const char* group;
    const char* preview;
    const char* textureKey;
    const char* urlKey;
    const char* legacyKey;
};

constexpr TextureRow kTextureRows[] = {
    {1, "1-Classic", "framePanelTexture", "framePanelTexture", "urlFrameClassic", "lastFrameClassic"},
    {2, "2-Pattern", "objectPanelTexture", "objectPanelTexture", "urlFrameObject", "lastFrameObject"},
    {12, "3-Surface", "faceTexture_2", "faceTexture", "urlFrameFace", "lastFrameFace"},
    {21, "1-Classic", "passe_framePanelTexture", "passe_framePanelTexture", "urlFramePartout", "lastFramePartout"},
};

QString Key(const char* k) { return QString::fromLatin1(k); }

// The first picture below a library entry. An archive may list a folder
// twice (its own empty entry and the folder of its files): the one with the
// most children is taken at each level.
QString FirstPictureOf(Zorpa::ZipModelTree& library, const QString& entry)
{
    QModelIndex idx = library.FindIndex(entry);
    if (!idx.isValid())
        return QString();
    for (int r = 0; r < library.rowCount(idx.parent()); ++r) {
        const QModelIndex twin = library.index(r, 0, idx.parent());
        if (library.data(twin, Qt::DisplayRole) == library.data(idx, Qt::DisplayRole) &&
            library.rowCount(twin) > library.rowCount(idx))
            idx = twin;
    }
    while (library.hasChildren(idx)) {
        QModelIndex next = library.index(0, 0, idx);
        for (int r = 1; r < library.rowCount(idx) && !library.hasChildren(next); ++r)
            if (library.hasChildren(library.index(r, 0, idx)) &&
                library.data(library.index(r, 0, idx), Qt::DisplayRole) == library.data(next, Qt::DisplayRole))
                next = library.index(r, 0, idx);
        idx = next;
    }
    return library.EntryName(idx);
}

} // namespace

// The same lookup as in PluginUI.cpp (a template defined in each file that
// uses it).
template <class T>
T* PluginUI::W(const char* name) const
{
    return findChild<T*>(QLatin1String(name));
}

void PluginUI::RestorePanelState()
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();

    // Top panel: a locked panel is always open, whatever was stored.
    auto* bar = W<Zorpa::GUI::RollupBar>("topRollup");
    QWidget* panel = W("serviceTopPanel");
    if (bar && panel) {
        const bool lock = EditorKeys::kLockTopPanel.Read(root);
        const bool expanded = lock || EditorKeys::kTopPanelExpanded.Read(root);
        bar->setArea(Zorpa::GUI::RollupBar::Top);
        bar->setExternalButtons(W<QAbstractButton>("btnTopbarMini"), W<QAbstractButton>("btnTopbarMaxi"));
        bar->setContent(panel);
        bar->SetUnlocked(!lock);
        bar->setExpanded(expanded);
    }

    if (auto* box = W<Zorpa::GUI::RollupBox>("boxNavigator")) {
        if (QWidget* content = box->contentWidget())
            content->setContentsMargins(0, 6, 0, 3);
        box->doExpand(root.value(QStringLiteral("boxNavgExpanded"), true).toBool(), false);
    }

    // Texture references: the frame reference (or its older key, or the
    // texture reference) of each preview goes back into the preview and its
    // effect, without counting as a parameter change.
    if (dataUtils.textureLibrary.rowCount(QModelIndex()) < 1)
        return;
    const bool old = updating;
    updating = true;
    for (const TextureRow& row : kTextureRows) {
        QString stored = root.value(Key(row.urlKey), root.value(Key(row.legacyKey))).toString();
        if (stored.isEmpty())
            stored = root.value(Key(row.textureKey)).toString();
        RestoreTexturePreview(Key(row.group), stored, W<Zorpa::GUI::TexturePrew>(row.preview), row.type);
    }
    updating = old;
}

void PluginUI::RestoreTexturePreview(const QString& defaultEntry, const QString& stored,
                                     Zorpa::GUI::TexturePrew* preview, int type)
{
    const FilterDescriptor* d = FindFilterDescriptor(type);
    filterBase* effect = d ? d->effect : nullptr;
    if (!effect || !preview)
        return;
    // "scheme://name"; anything else is a bare file path.
    const QStringList parts = stored.split(QStringLiteral("://"));
    const QString scheme = parts.size() == 2 ? parts[0] : QStringLiteral("osfile");
    const QString name = parts.size() == 2 ? parts[1] : stored;
    bool shown = false;
    if (!name.isEmpty()) {
        if (scheme == QLatin1String("osfile")) {
            shown = preview->LoadTexture(name);
        } else if (scheme == QLatin1String("zipframe")) {
            Zorpa::ZipModelTree& library = dataUtils.textureLibrary;
            const QModelIndex idx = library.FindIndex(name);
            // A folder is no picture: only an entry of its own counts.
            const QImage img = idx.isValid() && !library.hasChildren(idx)
                                   ? library.data(idx, Qt::DecorationRole).value<QPixmap>().toImage()
                                   : QImage();
            if (!img.isNull()) {
                preview->setImage(img, stored);
                shown = true;
            }
        }
    }
    if (!shown &&
        !(textures_ && textures_->SelectLibraryEntry(FirstPictureOf(dataUtils.textureLibrary, defaultEntry), preview)))
        return;
    effect->SetParams(QStringList{preview->objectName()}, QVariantList{QVariant::fromValue(preview->sourceImage())});
}

void PluginUI::SavePanelState()
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    if (auto* bar = W<Zorpa::GUI::RollupBar>("topRollup"))
        EditorKeys::kTopPanelExpanded.Write(root, bar->isExpanded());
    if (auto* box = W<Zorpa::GUI::RollupBox>("boxNavigator"))
        root.setValue(QStringLiteral("boxNavgExpanded"), box->isExpanded());
    // The preview holds one reference: it is both the texture and the frame
    // reference. The older keys are only read.
    for (const TextureRow& row : kTextureRows) {
        auto* preview = W<Zorpa::GUI::TexturePrew>(row.preview);
        if (!preview)
            continue;
        const QString url = preview->url();
        root.setValue(Key(row.textureKey), url);
        root.setValue(Key(row.urlKey), url);
    }
}
