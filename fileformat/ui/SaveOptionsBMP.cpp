// BMP save options panel: see SaveOptionsBMP.h.
#include "fileformat/ui/SaveOptionsBMP.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

// Builds the four BMP check boxes and lets clicks write straight into the caller's
// FileSaveOptionsBMP, which the panel does not delete and which must outlive it. The constructor
// refreshes the lost features before filling the boxes from them, then connects the slots by
// object name. Flip and compress exclude each other: a click that turns one on turns the other
// off, in the options and on screen.
SaveOptionsBMP::SaveOptionsBMP(FileSaveOptionsBMP* options, QWidget* parent) : SaveOptionsBaseWidget(options, parent)
{
    setObjectName(QStringLiteral("SaveOptionsBMPClass"));
    resize(375, 90);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BoldLabel(QCoreApplication::translate("SaveOptionsBMPClass", "Save as BMP:")));
    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    auto box = [this, grid](QCheckBox*& b, const char* name, const char* text, int row, int col) {
        b = new QCheckBox(QCoreApplication::translate("SaveOptionsBMPClass", text), this);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row, col);
    };
    box(chFlip, "chFlip", "Flip row order", 0, 0);
    box(chCompress, "chCompress", "Compress (RLE)", 0, 1);
    box(chProfile, "chProfile", "Profile", 1, 0);
    box(chAlpha, "chAlpha", "Transparency", 1, 1);
    chProfile->setEnabled(false);

    options->UpdateLostFeatures();
    ShowKeepChoices({{chAlpha, kFeatureAlpha, kLostTransparency}});
    chCompress->setEnabled(options->CompressAllowed);
    chCompress->setChecked(options->CompressAllowed && options->Compress);
    chFlip->setEnabled(true);
    chFlip->setChecked(options->Flipped);
    chProfile->setChecked(false);
    // Pairs each on_..._clicked slot with the child of that object name, so renaming a box above
    // breaks its slot without a compile error.
    QMetaObject::connectSlotsByName(this);
}

SaveOptionsBMP::~SaveOptionsBMP() = default;

void SaveOptionsBMP::on_chAlpha_clicked(bool used)
{
    FileSaveOptionsBMP* o = bmp();
    o->SetUsedAlpha(used);
    if (used) {
        o->BitDepth = 32;
        o->Lost &= ~kLostTransparency;
        chAlpha->setIcon(QIcon());
    } else {
        // Without alpha the depth follows the colour model: 8 for gray, 24 otherwise.
        o->BitDepth = o->ColorModel == kModelGray ? 8 : 24;
        o->Lost |= kLostTransparency;
        chAlpha->setIcon(QIcon(QStringLiteral(":/png/Warning.png")));
    }
    emit Attention(o->Lost);
}

void SaveOptionsBMP::on_chProfile_clicked(bool used) { bmp()->SetUsedProfile(used); }

void SaveOptionsBMP::on_chFlip_clicked(bool used)
{
    FileSaveOptionsBMP* o = bmp();
    o->Flipped = used;
    if (o->Flipped && chCompress->isChecked()) {
        o->Compress = false;
        // setChecked does not emit clicked, so on_chCompress_clicked does not run; that is why
        // Compress is cleared by hand just above.
        chCompress->setChecked(false);
    }
}

void SaveOptionsBMP::on_chCompress_clicked(bool used)
{
    FileSaveOptionsBMP* o = bmp();
    o->Compress = used;
    if (o->Compress && chFlip->isChecked()) {
        o->Flipped = false;
        chFlip->setChecked(false);
    }
}

} // namespace Zorpa::Document::FileFormat
