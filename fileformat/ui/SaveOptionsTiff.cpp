// Tiff save options panel: see SaveOptionsTiff.h.
#include "fileformat/ui/SaveOptionsTiff.h"

#include "gui/Param.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {
// Maps compression, byte order, pixel order, keep boxes and JPEG quality onto the TIFF options, in
// both directions. The constructor builds the widgets, connects them, and only then loads the
// options, so a radio that changes there also runs its slot. Choosing JPEG forces interleaved
// pixels and enables the quality control, leaving it lifts those locks, and a click that keeps
// transparency rules JPEG out. Radio slots listen to toggled, which also fires for changes made in
// code; the keep boxes use clicked, which setChecked does not emit.
QString TrForm(const char* text) { return QCoreApplication::translate("SaveOptionsTiffClass", text); }
} // namespace

SaveOptionsTiff::SaveOptionsTiff(FileSaveOptionsTiff* options, QWidget* parent) : SaveOptionsBaseWidget(options, parent)
{
    setObjectName(QStringLiteral("SaveOptionsTiffClass"));
    setWindowTitle(TrForm("Form"));
    resize(350, 233);
    setMinimumWidth(350);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto boldLabel = [this](const char* text, const char* name) { return BoldLabel(TrForm(text), name); };
    layout->addWidget(boldLabel("Save as TIF:", "lblFormat"));

    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);
    auto radio = [this, grid](QRadioButton*& b, const char* name, const char* text, int row, int col) {
        b = new QRadioButton(TrForm(text), this);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row, col);
    };
    grid->addWidget(boldLabel("Compression", "lblCompression"), 0, 0);
    grid->addWidget(boldLabel("Byte order", "lblByteOrder"), 0, 1);
    radio(rbNone, "rbNone", "None", 1, 0);
    radio(rbIntel, "rbIntel", "Intel (LSB)", 1, 1);
    radio(rbLZW, "rbLZW", "LZW", 2, 0);
    radio(rbMotorola, "rbMotorola", "Motorola (MSB)", 2, 1);
    radio(rbPackBits, "rbPackBits", "Pack bits", 3, 0);
    grid->addWidget(boldLabel("Pixel order", "lblPixelOrder"), 3, 1);
    radio(rbDeflate, "rbDeflate", "Deflate", 4, 0);
    radio(rbContiguous, "rbContiguous", "Interleaved (RGBRGB)", 4, 1);
    radio(rbJPEG, "rbJPEG", "JPEG", 5, 0);
    radio(rbPlanar, "rbPlanar", "Per channel (RRGGBB)", 5, 1);
    // All the radios share one parent, and Qt would treat them as a single exclusive set; the
    // three groups allow one choice each of compression, byte order and pixel order.
    auto group = [this](const char* name, std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(this);
        g->setObjectName(QLatin1String(name));
        for (QRadioButton* b : buttons)
            g->addButton(b);
    };
    group("buttonGroup", {rbNone, rbLZW, rbPackBits, rbDeflate, rbJPEG});
    group("buttonGroup_2", {rbIntel, rbMotorola});
    group("buttonGroup_3", {rbContiguous, rbPlanar});
    // No slot is connected yet, so this default does not overwrite options->Compression, which is
    // read further down.
    rbNone->setChecked(true);

    auto line = [this, layout](const char* name) {
        auto* l = new QFrame(this);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        layout->addWidget(l);
    };
    line("line");
    auto* boxes = new QGridLayout();
    boxes->setObjectName(QStringLiteral("gridLayout_2"));
    layout->addLayout(boxes);
    auto box = [this](QCheckBox*& b, const char* name, const char* text) {
        b = new QCheckBox(TrForm(text), this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(20);
    };
    box(chAlpha, "chAlpha", "Transparency");
    box(chExif, "chExif", "EXIF / IPTC");
    box(chProfile, "chProfile", "Profile");
    boxes->addWidget(chAlpha, 0, 0);
    boxes->addWidget(chExif, 0, 1);
    boxes->addWidget(chProfile, 1, 0, 1, 2);
    line("line_2");
    jpegQuality = new Zorpa::GUI::Param(this);
    jpegQuality->setObjectName(QStringLiteral("jpegQuality"));
    jpegQuality->setEnabled(false);
    layout->addWidget(jpegQuality);

    // Finds only slots named after a child and its signal, such as on_chAlpha_clicked; the radio
    // slots have other names and are connected by hand below.
    QMetaObject::connectSlotsByName(this);
    for (QRadioButton* b : {rbNone, rbLZW, rbPackBits, rbDeflate})
        connect(b, &QRadioButton::toggled, this, &SaveOptionsTiff::OnCompression);
    connect(rbJPEG, &QRadioButton::toggled, this, &SaveOptionsTiff::OnCompressionJpeg);
    connect(rbMotorola, &QRadioButton::toggled, this, &SaveOptionsTiff::OnEndianChanged);
    connect(rbIntel, &QRadioButton::toggled, this, &SaveOptionsTiff::OnEndianChanged);
    connect(rbContiguous, &QRadioButton::toggled, this, &SaveOptionsTiff::OnPlanarChanged);
    connect(rbPlanar, &QRadioButton::toggled, this, &SaveOptionsTiff::OnPlanarChanged);

    options->UpdateLostFeatures();
    jpegQuality->setLabel(TrForm("JPEG Quality"));
    jpegQuality->setRange(0, 100);
    ShowKeepChoices({
        {chAlpha, kFeatureAlpha, kLostTransparency},
        {chProfile, kFeatureProfile, kLostProfile},
        {chExif, kFeatureExif, kExifBoxLost},
    });

    // Neither radio is checked yet, so the choice fires toggled and OnEndianChanged writes the
    // value back; anything other than 0x4D4D thus becomes 0x4949.
    if (options->ByteOrder == 0x4D4D)
        rbMotorola->setChecked(true);
    else
        rbIntel->setChecked(true);
    // Likewise, any value but 1 selects the per-channel radio and is stored as 2.
    if (options->PlanarConfiguration == 1)
        rbContiguous->setChecked(true);
    else
        rbPlanar->setChecked(true);

    const uint8_t allowed = options->AllowedCompressions;
    rbNone->setEnabled(allowed & FileSaveOptionsTiff::kAllowNone);
    rbLZW->setEnabled(allowed & FileSaveOptionsTiff::kAllowLzw);
    rbPackBits->setEnabled(allowed & FileSaveOptionsTiff::kAllowPackBits);
    rbDeflate->setEnabled(allowed & FileSaveOptionsTiff::kAllowDeflate);
    rbJPEG->setEnabled(allowed & FileSaveOptionsTiff::kAllowJpeg);
    jpegQuality->setValue(options->JpegQuality);

    // Runs after the pixel order is loaded because JPEG overrides it: where JPEG is allowed,
    // options with Compression 7 and PlanarConfiguration 2 end up with PlanarConfiguration 1 and
    // the interleaved radio checked.
    switch (options->Compression) {
    case 5: rbLZW->setChecked(true); break;
    case 8: rbDeflate->setChecked(true); break;
    case 32773: rbPackBits->setChecked(true); break;
    case 7:
        if (options->JpegAllowed()) {
            rbJPEG->setChecked(true);
            // Checking the radio ran OnCompressionJpeg only when it changed;
            // the JPEG state is applied here in any case.
            options->Compression = 7;
            EnableJpeg(true);
        } else {
            rbNone->setChecked(true);
            // rbNone has been checked since it was built, so setChecked changes nothing and
            // OnCompression does not run; the 1 must be stored here.
            options->Compression = 1;
        }
        break;
    default:
        rbNone->setChecked(true);
        // A code without a radio falls back to no compression, for instance 4 becomes 1.
        options->Compression = 1;
        break;
    }
}

SaveOptionsTiff::~SaveOptionsTiff() = default;

void SaveOptionsTiff::SetProfileName(const QString& name) { chProfile->setText(ProfileCaption(name)); }

// Applies or lifts the settings that go with JPEG. Turning it off does not touch Compression,
// because the radio that replaces JPEG stores its own code, and it leaves the interleaved order
// selected instead of returning to an earlier per-channel choice.
void SaveOptionsTiff::EnableJpeg(bool on)
{
    FileSaveOptionsTiff* o = tiff();
    if (on) {
        o->Compression = 7;
        o->PlanarConfiguration = 1;
        rbContiguous->setChecked(true);
        rbPlanar->setEnabled(false);
        jpegQuality->setEnabled(true);
        o->ApplyJpegStripRule();
    } else {
        rbPlanar->setEnabled(true);
        jpegQuality->setEnabled(false);
        o->RowsGranularity = 1;
    }
}

// Shared by the four radios other than JPEG. A switch from LZW to Deflate sends false for LZW,
// which is ignored, and true for Deflate, which stores 8.
void SaveOptionsTiff::OnCompression(bool checked)
{
    if (!checked)
        return;
    if (rbNone->isChecked())
        tiff()->Compression = 1;
    else if (rbLZW->isChecked())
        tiff()->Compression = 5;
    else if (rbPackBits->isChecked())
        tiff()->Compression = 32773;
    else if (rbDeflate->isChecked())
        tiff()->Compression = 8;
}

void SaveOptionsTiff::OnCompressionJpeg(bool checked) { EnableJpeg(checked); }

void SaveOptionsTiff::OnEndianChanged(bool checked)
{
    if (checked)
        tiff()->ByteOrder = rbMotorola->isChecked() ? 0x4D4D : 0x4949;
}

void SaveOptionsTiff::OnPlanarChanged(bool checked)
{
    if (checked)
        tiff()->PlanarConfiguration = rbContiguous->isChecked() ? 1 : 2;
}

// This panel sets no quality target, so the slot stores the value itself; 120 would become 100.
void SaveOptionsTiff::on_jpegQuality_valueChanged(int value) { tiff()->JpegQuality = std::min(value, 100); }

void SaveOptionsTiff::on_chAlpha_clicked(bool used)
{
    FileSaveOptionsTiff* o = tiff();
    if (used) {
        o->AllowedCompressions = 15;
        rbJPEG->setEnabled(false);
        // Checking Deflate unchecks JPEG, so OnCompressionJpeg(false) frees the per-channel radio
        // and resets RowsGranularity to 1, and OnCompression then changes Compression from 7 to 8.
        if (o->Compression == 7)
            rbDeflate->setChecked(true);
    } else if (o->ChannelType == kType8) {
        // JPEG becomes selectable again for kType8 channels only, and the compression chosen in
        // the meantime stays.
        o->AllowedCompressions = 31;
        rbJPEG->setEnabled(true);
    }
    // Comes last, so Attention goes out when the compression is already settled.
    ApplyKeepChoice(kFeatureAlpha, kLostTransparency, used, chAlpha);
}

void SaveOptionsTiff::on_chProfile_clicked(bool used)
{
    ApplyKeepChoice(kFeatureProfile, kLostProfile, used, chProfile);
}

void SaveOptionsTiff::on_chExif_clicked(bool used)
{
    // The maker note bit is among the shown bits only, so checking the box does not clear it.
    ApplyKeepChoice(kFeatureExif, kLostExif, used, chExif, kExifBoxLost);
}

} // namespace Zorpa::Document::FileFormat
