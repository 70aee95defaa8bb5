// The editor window's side of the texture controls.
#include "editor/PluginUI.h"

#include "editor/TextureControls.h"
#include "effects/framework/filterBase.h"
#include "gui/EffectPickers.h"

void PluginUI::TextureFallbackShown(Zorpa::GUI::TexturePrew* p)
{
    // The previews of all four sets are refreshed together: only the
    // current effect's own texture parameter takes the picture.
    if (!p || !currentEffect_)
        return;
    QStringList names;
    QVariantList values;
    currentEffect_->GetParams(names, values);
    if (names.contains(p->objectName()))
        currentEffect_->SetParams({p->objectName()}, {QVariant(p->sourceImage())});
}
