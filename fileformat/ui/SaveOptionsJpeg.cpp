// Jpeg save options panel: see SaveOptionsJpeg.h.
#include "fileformat/ui/SaveOptionsJpeg.h"

#include "gui/Param.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {

// Shows the JPEG quality and the profile and EXIF choices, and writes changes back to the caller's
// options. SetupUi must run first, because the later steps use the widgets it creates; the lost
// features are then refreshed, the controls filled, and the slots connected last. Keep choices go
// through ApplyKeepChoice, quality through SetQuality.
QString TrPanel(const char* text) { return QCoreApplication::translate("SaveOptionsJpegClass", text); }

} // namespace

SaveOptionsJpeg::SaveOptionsJpeg(FileSaveOptionsJpeg* options, QWidget* parent) : SaveOptionsBaseWidget(options, parent)
{
    SetupUi();
    // Points into the options object, so SetQuality writes Quality directly; the options must live
    // as long as the panel.
    SetQualityTarget(&options->Quality);
    options->UpdateLostFeatures();

    Quality->setLabel(TrPanel("Quality"));
    Quality->setRange(0, 100);
    Quality->setValue(options->Quality);

    ShowKeepChoices({{chProfile, kFeatureProfile, kLostProfile}, {chExif, kFeatureExif, kExifBoxLost}});
    // Connecting after the controls are filled keeps the setValue above from reaching
    // on_Quality_valueChanged while the panel opens.
    QMetaObject::connectSlotsByName(this);
}

SaveOptionsJpeg::~SaveOptionsJpeg() = default;

void SaveOptionsJpeg::SetupUi()
{
    setObjectName(QStringLiteral("SaveOptionsJpegClass"));
    resize(300, 52);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setMinimumSize(300, 0);

    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(1);
    vertical->setContentsMargins(7, 2, 7, 0);

    label = BoldLabel(TrPanel("Save as Jpeg:"), "lblFormat");
    vertical->addWidget(label);

    auto* horizontal = new QHBoxLayout();
    horizontal->setObjectName(QStringLiteral("horizontalLayout"));
    horizontal->setSpacing(4);
    horizontal->setContentsMargins(2, 0, 0, 0);
    chProfile = new QCheckBox(TrPanel("Profile"), this);
    chProfile->setObjectName(QStringLiteral("chProfile"));
    chProfile->setMinimumSize(150, 20);
    chExif = new QCheckBox(TrPanel("Exif / IPTC"), this);
    chExif->setObjectName(QStringLiteral("chExif"));
    chExif->setMinimumHeight(20);
    horizontal->addWidget(chProfile);
    horizontal->addWidget(chExif);
    vertical->addLayout(horizontal);

    Quality = new Zorpa::GUI::Param(this);
    // The object name must stay Quality, since on_Quality_valueChanged is matched through it.
    Quality->setObjectName(QStringLiteral("Quality"));
    vertical->addWidget(Quality);
}

void SaveOptionsJpeg::SetProfileName(const QString& name) { chProfile->setText(ProfileCaption(name)); }

void SaveOptionsJpeg::on_chProfile_clicked(bool used)
{
    ApplyKeepChoice(kFeatureProfile, kLostProfile, used, chProfile);
}

void SaveOptionsJpeg::on_chExif_clicked(bool used)
{
    // The click changes kLostExif only; kExifBoxLost just decides the icon, so a lost maker note
    // stays marked as lost when the box is checked.
    ApplyKeepChoice(kFeatureExif, kLostExif, used, chExif, kExifBoxLost);
}

void SaveOptionsJpeg::on_Quality_valueChanged(int value) { SetQuality(value); }

} // namespace Zorpa::Document::FileFormat
