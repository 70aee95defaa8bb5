// Native document save options panel: see SaveOptionsZorpa.h.
#include "fileformat/ui/SaveOptionsZorpa.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Zorpa::Document::FileFormat {

namespace {

// Builds the native format's panel and passes clicks on its two boxes to the base class's
// ApplyKeepChoice. The constructor creates and names the boxes, sets them from the options and
// lastly connects the slots by name. No option is written here directly.
QString Tr(const char* text) { return QCoreApplication::translate("SaveOptionsZorpaClass", text); }

} // namespace

SaveOptionsZorpa::SaveOptionsZorpa(FileSaveOptionsZorpa* options, QWidget* parent)
    : SaveOptionsBaseWidget(options, parent)
{
    // A name set before this point is kept; the default fills in only an empty one.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SaveOptionsZorpaClass"));
    resize(300, 45);
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    setMinimumSize(300, 0);
    setWindowTitle(Tr("Form"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(1);
    layout->setContentsMargins(7, 2, 7, 0);
    layout->addWidget(BoldLabel(Tr("Save as Zorpa format:"), "lblFormat"));
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(4);
    int left = 0, top = 0, right = 0, bottom = 0;
    row->getContentsMargins(&left, &top, &right, &bottom);
    // Only the left margin changes, to 2; the other three are written back as they were read.
    row->setContentsMargins(2, top, right, bottom);
    layout->addLayout(row);
    chProfile = new QCheckBox(Tr("Profile"), this);
    chProfile->setObjectName(QStringLiteral("chProfile"));
    chProfile->setMinimumSize(150, 20);
    row->addWidget(chProfile);
    chExif = new QCheckBox(Tr("Exif/IPTC"), this);
    chExif->setObjectName(QStringLiteral("chExif"));
    chExif->setMinimumSize(0, 20);
    row->addWidget(chExif);

    options->UpdateLostFeatures();
    ShowKeepChoices({{chProfile, kFeatureProfile, kLostProfile}, {chExif, kFeatureExif, kExifBoxLost}});
    // Must follow the creation of both boxes, since it searches the existing children by object
    // name: chProfile's clicked signal finds on_chProfile_clicked. An explicit connect added for
    // the same pair would run the slot twice per click.
    QMetaObject::connectSlotsByName(this);
}

SaveOptionsZorpa::~SaveOptionsZorpa() = default;

void SaveOptionsZorpa::SetProfileName(const QString& name) { chProfile->setText(ProfileCaption(name)); }

void SaveOptionsZorpa::on_chProfile_clicked(bool used)
{
    ApplyKeepChoice(kFeatureProfile, kLostProfile, used, chProfile);
}

void SaveOptionsZorpa::on_chExif_clicked(bool used)
{
    // The profile box has one loss mask, but this one passes kExifBoxLost too, as at the initial
    // fill.
    ApplyKeepChoice(kFeatureExif, kLostExif, used, chExif, kExifBoxLost);
}

} // namespace Zorpa::Document::FileFormat
