// The editor window's side of the texture controls.
#include "editor/PluginUI.h"

#include "editor/TextureControls.h"
#include "effects/framework/filterBase.h"
#include "effects/framework/FilterRegistry.h"
#include "gui/EffectPickers.h"

#include <QAbstractButton>
#include <QComboBox>

void PluginUI::TextureFallbackShown(Zorpa::GUI::TexturePrew* p)
{
    // The previews of all four sets are refreshed together: only the
    // current effect's own texture parameter takes the picture.
    if (!p || !currentEffect_)
        return;
    QStringList names;
    QVariantList values;
    currentEffect_->GetParams(names, values);
    // A preview's object name is also the name of its effect parameter, which is what makes this
    // match work. SetParams gets just that one name and value.
    if (names.contains(p->objectName()))
        currentEffect_->SetParams({p->objectName()}, {QVariant(p->sourceImage())});
}

void PluginUI::ConnectTextureControls()
{
    if (!textures_)
        return;
    using TC = TextureControls;
    const auto& sets = textures_->Sets();
    for (const TC::Set& s : sets) {
        // Surface has slots of its own. The other three sets share the frame slots, which work out
        // the set from sender() in FrameSetOfSender.
        const bool surface = s.slot == TC::Surface;
        if (s.dir)
            connect(s.dir, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    surface ? &PluginUI::OnTextureDirIndexChanged : &PluginUI::OnFrameDirIndexChanged);
        if (s.item)
            connect(s.item, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    surface ? &PluginUI::OnTextureItemIndexChanged : &PluginUI::OnFrameItemIndexChanged);
        if (s.custom) {
            // The lambdas run with this window as receiver, so sender() in FrameSetOfSender still
            // gives the clicked button.
            if (surface)
                connect(s.custom, &QAbstractButton::clicked, this, [this] { OnTextureBtnClicked(QString()); });
            else
                connect(s.custom, &QAbstractButton::clicked, this, [this] { OnFrameBtnClicked(QString()); });
        }
    }
    // Indexed by s.slot below, so the order here has to follow the slot numbers of
    // TextureControls.
    void (PluginUI::*const changed[])() = {&PluginUI::ImageChanged_Classic, &PluginUI::ImageChanged_Pattern,
                                           &PluginUI::ImageChanged_Surface, &PluginUI::ImageChanged_Partout};
    for (const TC::Set& s : sets)
        if (s.preview)
            connect(s.preview, &Zorpa::GUI::TexturePrew::imageChanged, this, changed[s.slot]);
}

int PluginUI::FrameSetOfSender() const
{
    // The control that sent the signal decides first. A call without a known sender falls back to
    // the current effect: Classic and Pattern have their own set, any other type or no effect at
    // all means Partout.
    const int set = textures_ ? textures_->SetOf(sender()) : -1;
    if (set >= 0)
        return set;
    const FilterType type = currentEffect_ ? currentEffect_->Type() : FilterType::None;
    return type == FilterType::Classic   ? TextureControls::Classic
           : type == FilterType::Pattern ? TextureControls::Pattern
                                         : TextureControls::Partout;
}

void PluginUI::OnFrameDirIndexChanged(int index)
{
    if (!textures_)
        return;
    // Reacts to a combo box's signal and ignores a direct call. OnFrameBtnClicked has no such
    // check, so there a direct call uses the current effect's set.
    if (!qobject_cast<QComboBox*>(sender()))
        return;
    textures_->DirectoryChanged(FrameSetOfSender(), index);
}

void PluginUI::OnFrameItemIndexChanged(int index)
{
    if (textures_ && qobject_cast<QComboBox*>(sender()))
        textures_->ItemChanged(FrameSetOfSender(), index);
}

void PluginUI::OnFrameBtnClicked(const QString& fname)
{
    if (textures_)
        textures_->ChooseFile(FrameSetOfSender(), fname);
}

// Surface is a fixed set here, so unlike the frame slots this needs no sender.
void PluginUI::OnTextureDirIndexChanged(int index)
{
    if (textures_)
        textures_->DirectoryChanged(TextureControls::Surface, index);
}

void PluginUI::OnTextureItemIndexChanged(int index)
{
    if (textures_)
        textures_->ItemChanged(TextureControls::Surface, index);
}

void PluginUI::OnTextureBtnClicked(const QString& fname)
{
    if (textures_)
        textures_->ChooseFile(TextureControls::Surface, fname);
}

void PluginUI::TexturePreviewChanged(int set, int type)
{
    if (!textures_ || !textures_->PreviewChanged(set))
        return;
    // The empty preview took the library's first texture: its effect gets it.
    const FilterDescriptor* d = FindFilterDescriptor(type);
    // The set number doubles as the index into Sets(), so it has to be a valid slot; the four
    // callers below pass slot constants.
    Zorpa::GUI::TexturePrew* p = textures_->Sets()[size_t(set)].preview;
    if (d && d->effect && p)
        d->effect->SetParams({p->objectName()}, {QVariant(p->sourceImage())});
}

// Each of these pairs a texture slot with the type number by which FindFilterDescriptor finds its
// effect: a Surface change, for example, looks up type 12.
void PluginUI::ImageChanged_Classic() { TexturePreviewChanged(TextureControls::Classic, 1); }
void PluginUI::ImageChanged_Pattern() { TexturePreviewChanged(TextureControls::Pattern, 2); }
void PluginUI::ImageChanged_Surface() { TexturePreviewChanged(TextureControls::Surface, 12); }
void PluginUI::ImageChanged_Partout() { TexturePreviewChanged(TextureControls::Partout, 21); }
