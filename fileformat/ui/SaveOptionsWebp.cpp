// Webp save options panel: see SaveOptionsWebp.h.
#include "fileformat/ui/SaveOptionsWebp.h"

#include "gui/Param.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {
// Builds the WebP panel and writes the user's choices back into the FileSaveOptionsWebp it was
// made for. The constructor lays out the widgets, fills them from the options and connects their
// signals to the slots. The EXIF and ICC boxes go through the base class's keep-choice helpers,
// while the lossless and quality slots store straight into the options. Texts are looked up in the
// SaveOptionsWebpClass translation context, so changing that string loses their translations.
QString Tr(const char* text) { return QCoreApplication::translate("SaveOptionsWebpClass", text); }
} // namespace

SaveOptionsWebp::SaveOptionsWebp(FileSaveOptionsWebp* options, QWidget* parent) : SaveOptionsBaseWidget(options, parent)
{
    setObjectName(QStringLiteral("SaveOptionsWebpClass"));
    resize(301, 61);
    setMinimumWidth(289);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWindowTitle(Tr("Form"));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(7, 0, 7, 0);

    label = BoldLabel(Tr("Save as Webp:"), "lblFormat");
    verticalLayout->addWidget(label);

    auto* horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(55);
    cbExif = new QCheckBox(Tr("EXIF"), this);
    cbExif->setObjectName(QStringLiteral("cbExif"));
    cbIcc = new QCheckBox(Tr("ICC"), this);
    cbIcc->setObjectName(QStringLiteral("cbIcc"));
    horizontalLayout_5->addWidget(cbExif);
    horizontalLayout_5->addWidget(cbIcc);
    verticalLayout->addLayout(horizontalLayout_5);

    auto* horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(55);
    cbLossless = new QCheckBox(Tr("Lossless"), this);
    cbLossless->setObjectName(QStringLiteral("cbLossless"));
    horizontalLayout_4->addWidget(cbLossless);
    verticalLayout->addLayout(horizontalLayout_4);

    Quality = new Zorpa::GUI::Param(this);
    Quality->setObjectName(QStringLiteral("Quality"));
    Quality->setSizePolicy(QSizePolicy::Expanding, Quality->sizePolicy().verticalPolicy());
    verticalLayout->addWidget(Quality);

    // Fill from the options.
    options->UpdateLostFeatures();
    Quality->setLabel(Tr("Quality"));
    Quality->setRange(0, 100);
    Quality->setValue(int(options->Quality));
    // Each entry ties a box to its feature and to the loss mask it shows. It comes after
    // UpdateLostFeatures, so that the boxes start from current marks.
    ShowKeepChoices({{cbIcc, kFeatureProfile, kLostProfile}, {cbExif, kFeatureExif, kExifBoxLost}});
    connect(cbExif, &QCheckBox::clicked, this, &SaveOptionsWebp::OnChbEXIFClicked);
    connect(cbIcc, &QCheckBox::clicked, this, &SaveOptionsWebp::OnChbICCClicked);
    connect(cbLossless, &QCheckBox::clicked, this, &SaveOptionsWebp::OnChbLosslessClicked);
    // Connected only after setRange and setValue, so filling the control does not write back into
    // the options.
    connect(Quality, &Zorpa::GUI::Param::valueChanged, this, &SaveOptionsWebp::OnQualityValueChanged);
    // setChecked does not emit clicked, so OnChbLosslessClicked does not run here and the next
    // line has to set the enabled state of Quality itself.
    cbLossless->setChecked(options->Lossless);
    Quality->setEnabled(!options->Lossless);
}

SaveOptionsWebp::~SaveOptionsWebp() = default;

void SaveOptionsWebp::OnChbEXIFClicked(bool checked)
{
    // Takes kExifBoxLost besides kLostExif, the same mask the constructor gives ShowKeepChoices
    // for this box; the ICC box uses kLostProfile in both places and needs no extra one.
    ApplyKeepChoice(kFeatureExif, kLostExif, checked, cbExif, kExifBoxLost);
}

void SaveOptionsWebp::OnChbICCClicked(bool checked) { ApplyKeepChoice(kFeatureProfile, kLostProfile, checked, cbIcc); }

void SaveOptionsWebp::OnChbLosslessClicked(bool checked)
{
    // Quality is left untouched: with 80 stored, the encoder gets 100 while Lossless is set and 80
    // again once it is cleared.
    webp()->Lossless = checked;
    Quality->setEnabled(!checked);
}

// Clamping comes before the unsigned conversion, since -1 would otherwise become 4294967295; here
// -1 gives 0 and 130 gives 100.
void SaveOptionsWebp::OnQualityValueChanged(int value) { webp()->Quality = uint32_t(std::clamp(value, 0, 100)); }

} // namespace Zorpa::Document::FileFormat
