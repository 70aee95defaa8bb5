// PNG save options panel: see SaveOptionsPNG.h.
#include "fileformat/ui/SaveOptionsPNG.h"

#include "gui/Param.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {
// Fills a PNG panel from the options and stores later changes in them. Transparency and profile
// are keep choices that also change the lost features and emit Attention, while interlacing,
// resolution and compression are plain values that do not. Signals are connected at the end of the
// constructor, once the controls hold their starting values.
QString TrForm(const char* text) { return QCoreApplication::translate("SaveOptionsPNGClass", text); }
} // namespace

SaveOptionsPNG::SaveOptionsPNG(FileSaveOptionsPNG* options, QWidget* parent) : SaveOptionsBaseWidget(options, parent)
{
    setObjectName(QStringLiteral("SaveOptionsPNGClass"));
    setWindowTitle(TrForm("Form"));
    resize(358, 73);
    setMinimumWidth(305);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addWidget(BoldLabel(TrForm("Save as PNG:"), "lblFormat"));
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);
    auto box = [this, grid](QCheckBox*& b, const char* name, const char* text, int row, int col) {
        b = new QCheckBox(TrForm(text), this);
        // connectSlotsByName looks for this name, so it has to match the middle part of the box's
        // on_..._clicked slot.
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(20);
        grid->addWidget(b, row, col);
    };
    box(chAlpha, "chAlpha", "Transparency", 0, 0);
    box(chInterlaced, "chInterlaced", "Interlaced", 0, 1);
    box(chProfile, "chProfile", "Profile", 1, 0);
    box(chResolution, "chResolution", "Resolution", 1, 1);
    chProfile->setMinimumWidth(150);
    Compression = new Zorpa::GUI::Param(this);
    Compression->setObjectName(QStringLiteral("Compression"));
    layout->addWidget(Compression);

    // ShowKeepChoices reads Lost for the warning icons, so the lost features have to be brought up
    // to date first.
    options->UpdateLostFeatures();
    Compression->setLabel(TrForm("Compression"));
    Compression->setRange(0, 9);
    ShowKeepChoices({{chAlpha, kFeatureAlpha, kLostTransparency}, {chProfile, kFeatureProfile, kLostProfile}});
    Compression->setValue(options->Compression);
    // Interlacing and resolution are not tied to a feature of the picture, so their boxes stay
    // enabled.
    chInterlaced->setChecked(options->Interlaced);
    chResolution->setChecked(options->Resolution);
    QMetaObject::connectSlotsByName(this);
}

SaveOptionsPNG::~SaveOptionsPNG() = default;

void SaveOptionsPNG::SetProfileName(const QString& name) { chProfile->setText(ProfileCaption(name)); }

void SaveOptionsPNG::on_chAlpha_clicked(bool used) { ApplyKeepChoice(kFeatureAlpha, kLostTransparency, used, chAlpha); }

void SaveOptionsPNG::on_chProfile_clicked(bool used)
{
    ApplyKeepChoice(kFeatureProfile, kLostProfile, used, chProfile);
}

void SaveOptionsPNG::on_chInterlaced_clicked(bool used) { png()->Interlaced = used; }

void SaveOptionsPNG::on_chResolution_clicked(bool used) { png()->Resolution = used; }

void SaveOptionsPNG::on_Compression_valueChanged(int value)
{
    // The cap matches the control's range of 0 to 9: a value of 12 would be stored as 9. There is
    // no lower bound here.
    const int level = std::min(value, 9);
    if (png()->Compression != level)
        png()->Compression = level;
}

} // namespace Zorpa::Document::FileFormat
