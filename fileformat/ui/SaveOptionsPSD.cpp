// PSD save options panel: see SaveOptionsPSD.h.
#include "fileformat/ui/SaveOptionsPSD.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Zorpa::Document::FileFormat {

namespace {

// Offers five keep choices for a PSD save, and every click takes the same route: Qt calls the slot
// matched by object name, and the slot hands its bits to ApplyKeepChoice, which updates the
// options, the icon and the listeners. ShowKeepChoices uses the same bits at opening, so a box's
// kept bit must be the same in the constructor and in its slot.
QString Tr(const char* text) { return QCoreApplication::translate("SaveOptionsPSDClass", text); }

} // namespace

SaveOptionsPSD::SaveOptionsPSD(FileSaveOptionsPSD* options, QWidget* parent) : SaveOptionsBaseWidget(options, parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SaveOptionsPSDClass"));
    resize(300, 97);
    setMinimumSize(300, 0);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setWindowTitle(Tr("Form"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(7, 2, 7, 0);
    layout->addWidget(BoldLabel(Tr("Save as PSD:"), "lblFormat"));
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);
    // span is the number of grid columns the box covers; the profile box takes both, which gives
    // the longer caption from SetProfileName room.
    auto box = [this, grid](QCheckBox*& b, const char* name, const char* text, int row, int col, int span) {
        b = new QCheckBox(Tr(text), this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(20);
        grid->addWidget(b, row, col, 1, span);
    };
    box(chAlpha, "chAlpha", "Transparency", 0, 0, 1);
    box(chExif, "chExif", "Exif/IPTC", 0, 1, 1);
    box(chLayers, "chLayers", "Layers", 1, 0, 1);
    box(chDocPath, "chDocPath", "Paths", 1, 1, 1);
    box(chProfile, "chProfile", "Profile", 2, 0, 2);

    options->UpdateLostFeatures();
    // A feature the document does not use leaves its box unchecked even if its bit in Kept is set.
    ShowKeepChoices({
        {chAlpha, kFeatureAlpha, kLostTransparency},
        {chProfile, kFeatureProfile, kLostProfile},
        {chExif, kFeatureExif, kExifBoxLost},
        {chLayers, kFeatureLayers, kLostLayers},
        {chDocPath, kFeaturePaths, kLostPaths},
    });
    // setChecked emits no clicked, so filling the boxes does not run the slots and opening the
    // panel emits no Attention.
    QMetaObject::connectSlotsByName(this);
}

SaveOptionsPSD::~SaveOptionsPSD() = default;

void SaveOptionsPSD::SetProfileName(const QString& name) { chProfile->setText(ProfileCaption(name)); }

void SaveOptionsPSD::on_chAlpha_clicked(bool used) { ApplyKeepChoice(kFeatureAlpha, kLostTransparency, used, chAlpha); }

void SaveOptionsPSD::on_chProfile_clicked(bool used)
{
    ApplyKeepChoice(kFeatureProfile, kLostProfile, used, chProfile);
}

void SaveOptionsPSD::on_chExif_clicked(bool used)
{
    // With kExifBoxLost as the lost bit, checking the box would also clear kLostMakerNote and hide
    // a loss that no save avoids; it is passed as the shown bits instead.
    ApplyKeepChoice(kFeatureExif, kLostExif, used, chExif, kExifBoxLost);
}

void SaveOptionsPSD::on_chLayers_clicked(bool used) { ApplyKeepChoice(kFeatureLayers, kLostLayers, used, chLayers); }

void SaveOptionsPSD::on_chDocPath_clicked(bool used) { ApplyKeepChoice(kFeaturePaths, kLostPaths, used, chDocPath); }

} // namespace Zorpa::Document::FileFormat
