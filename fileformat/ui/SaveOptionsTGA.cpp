// TGA save options panel: see SaveOptionsTGA.h.
#include "fileformat/ui/SaveOptionsTGA.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

// Presents the TGA options as four check boxes and writes clicks back to the options object.
// Transparency governs packing: a click that turns alpha on clears and disables the packed box,
// and one that drops alpha brings it back for RGB images. Compress and flip are independent of
// each other and of the rest.
SaveOptionsTGA::SaveOptionsTGA(FileSaveOptionsTGA* options, QWidget* parent) : SaveOptionsBaseWidget(options, parent)
{
    setObjectName(QStringLiteral("SaveOptionsTGAClass"));
    resize(375, 71);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoldLabel(QCoreApplication::translate("SaveOptionsTGAClass", "Save as TGA:")));
    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    auto box = [this, grid](QCheckBox*& b, const char* name, const char* text, int row, int col) {
        b = new QCheckBox(QCoreApplication::translate("SaveOptionsTGAClass", text), this);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row, col);
    };
    box(chCompress, "chCompress", "Compress (RLE)", 0, 1);
    box(chFlip, "chFlip", "Flip row order", 0, 2);
    box(chAlpha, "chAlpha", "Transparency", 1, 1);
    box(chPacked, "chPacked", "Packed", 1, 2);

    options->UpdateLostFeatures();
    ShowKeepChoices({{chAlpha, kFeatureAlpha, kLostTransparency}});
    chCompress->setChecked(options->Compress);
    chFlip->setChecked(options->Flipped);
    // An image of another colour model shows the packed box disabled and unchecked even when
    // Packed is true.
    const bool rgb = options->ColorModel == kModelRGB;
    chPacked->setEnabled(rgb);
    chPacked->setChecked(rgb && options->Packed);
    QMetaObject::connectSlotsByName(this);
}

SaveOptionsTGA::~SaveOptionsTGA() = default;

void SaveOptionsTGA::on_chCompress_clicked(bool used) { tga()->Compress = used; }

void SaveOptionsTGA::on_chAlpha_clicked(bool used)
{
    FileSaveOptionsTGA* o = tga();
    // Alpha is switched through the options' own setter instead of ApplyKeepChoice, so the lost
    // bit, the icon and Attention are handled here.
    o->SetUsedAlpha(used);
    if (used) {
        o->Lost &= ~kLostTransparency;
        chAlpha->setIcon(QIcon());
        // Alpha wins over packing when saving; the packed choice is kept.
        chPacked->setEnabled(false);
        // setChecked emits no clicked, so on_chPacked_clicked is not called and Packed keeps its
        // value: with Packed true on an RGB image, the box returns checked once alpha is dropped.
        chPacked->setChecked(false);
    } else {
        o->Lost |= kLostTransparency;
        chAlpha->setIcon(QIcon(QStringLiteral(":/png/Warning.png")));
        // Packing applies to RGB images only.
        const bool rgb = o->ColorModel == kModelRGB;
        chPacked->setEnabled(rgb);
        chPacked->setChecked(rgb && o->Packed);
    }
    emit Attention(o->Lost);
}

void SaveOptionsTGA::on_chFlip_clicked(bool used) { tga()->Flipped = used; }

void SaveOptionsTGA::on_chPacked_clicked(bool used) { tga()->Packed = used; }

} // namespace Zorpa::Document::FileFormat
