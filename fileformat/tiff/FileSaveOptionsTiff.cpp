// TIFF save options and their panel: see FileSaveOptionsTiff.h.
#include "fileformat/tiff/FileSaveOptionsTiff.h"

#include "datastorage/PixelFormat.h"
#include "gui/Param.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {

const char kKey[] = "Tiff";
QString TrForm(const char* text) { return QCoreApplication::translate("SaveOptionsTiffClass", text); }

// Channels of the model's pixel format with alpha.
uint32_t ChannelsWithAlpha(int model)
{
    switch (model) {
    case kModelGray: return 2;
    case kModelRGB: return 4;
    case kModelCMYK: return 5;
    case kModelLab: return 4;
    case kModelIndexed: return 1;
    default: return 0;
    }
}

uint32_t BytesPerSample(int type)
{
    if (type > 0)
        return uint32_t(type);
    return uint32_t(DataStorage::PixelFormat::ElementSize(type));
}

uint16_t StoredCompression(int value)
{
    switch (value) {
    case 1:
    case 5:
    case 7:
    case 8:
    case 32773: return uint16_t(value);
    case 32946: return 8;
    default: return 1;
    }
}

} // namespace

FileSaveOptionsTiff::FileSaveOptionsTiff(FileFormatBase* format, int colorModel, int type, const QSize& size, int used,
                                         int lost, const QString& groupName, bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName), ColorModel(colorModel), ChannelType(type)
{
    SmallImage = int64_t(size.width()) * int64_t(size.height()) < 5000000;
    RowsGranularity = 1;
    const uint32_t c = ChannelsWithAlpha(colorModel);
    const uint32_t b = BytesPerSample(type);
    const uint32_t width = uint32_t(std::max(size.width(), 0));
    // A model without channels or an empty image leaves no strip size to
    // compute: one strip (or tiles for a large image) then.
    uint32_t rows = 0;
    if (c != 0 && b != 0 && width != 0)
        rows = 33554432u / c / b / width;
    MaxStripRows = int32_t(std::min<uint32_t>(rows, 320));
    StripsPossible = MaxStripRows != 0;
    LoadSettings();
    const bool alphaKept = (Used & kFeatureAlpha) && (Kept & kFeatureAlpha);
    AllowedCompressions = (type == kType8 && !alphaKept) ? 31 : 15;
    BitsPerSample = uint16_t(8 * b);
    if (withPanel)
        Panel = new SaveOptionsTiff(this);
}

FileSaveOptionsTiff::~FileSaveOptionsTiff() { SaveSettings(); }

void FileSaveOptionsTiff::LoadSettings()
{
    const SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    SetUsedAlpha(group.value(QStringLiteral("UsedAlpha"), true).toBool());
    SetUsedProfile(group.value(QStringLiteral("UsedProfile"), true).toBool());
    SetUsedExif(group.value(QStringLiteral("UsedExif"), true).toBool());
    const int planar = group.value(QStringLiteral("Planar"), 1).toInt();
    PlanarConfiguration = uint16_t(planar == 2 ? 2 : 1);
    const uint32_t quality = uint32_t(group.value(QStringLiteral("Quality"), 100).toInt());
    JpegQuality = int32_t(quality > 100 ? 100 : quality);
    Compression = StoredCompression(group.value(QStringLiteral("Compression"), 1).toInt());
    const int order = group.value(QStringLiteral("Format"), 0x4949).toInt();
    ByteOrder = uint16_t(order == 0x4D4D ? 0x4D4D : 0x4949);
    DivisionMode = SmallImage ? kOneStrip : StripsPossible ? kStrips : kTiles;
    TileWidth = 64;
    TileHeight = 64;
    RowsPerStrip = 20;
}

void FileSaveOptionsTiff::SaveSettings()
{
    SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    group.setValue(QStringLiteral("UsedAlpha"), bool(Kept & kFeatureAlpha));
    group.setValue(QStringLiteral("UsedProfile"), bool(Kept & kFeatureProfile));
    group.setValue(QStringLiteral("UsedExif"), bool(Kept & kFeatureExif));
    group.setValue(QStringLiteral("UsedLayers"), bool(Kept & kFeatureLayers));
    group.setValue(QStringLiteral("Planar"), int(PlanarConfiguration));
    group.setValue(QStringLiteral("Quality"), int(JpegQuality));
    group.setValue(QStringLiteral("Compression"), int(Compression));
    group.setValue(QStringLiteral("Division"), int(DivisionMode));
    group.setValue(QStringLiteral("Format"), int(ByteOrder));
    group.setValue(QStringLiteral("TileWidth"), int(TileWidth));
    group.setValue(QStringLiteral("TileHeight"), int(TileHeight));
    group.setValue(QStringLiteral("RowsPerStrip"), int(RowsPerStrip));
}

void FileSaveOptionsTiff::ApplyJpegStripRule()
{
    RowsGranularity = 16;
    const int32_t r = (RowsPerStrip + 8) / 16 * 16;
    if (MaxStripRows < r)
        RowsPerStrip = MaxStripRows;
    else if (r < RowsGranularity)
        RowsPerStrip = RowsGranularity;
    else
        RowsPerStrip = r;
}

// --------------------------------------------------------------------------

SaveOptionsTiff::SaveOptionsTiff(FileSaveOptionsTiff* options, QWidget* parent) : SaveOptionsBaseWidget(options, parent)
{
    setObjectName(QStringLiteral("SaveOptionsTiffClass"));
    setWindowTitle(TrForm("Form"));
    resize(350, 233);
    setMinimumWidth(350);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto boldLabel = [this](const char* text, const char* name) {
        auto* label = new QLabel(TrForm(text), this);
        label->setObjectName(QLatin1String(name));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    };
    layout->addWidget(boldLabel("Save as TIF:", "label"));

    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);
    auto radio = [this, grid](QRadioButton*& b, const char* name, const char* text, int row, int col) {
        b = new QRadioButton(TrForm(text), this);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row, col);
    };
    grid->addWidget(boldLabel("Compression", "label_2"), 0, 0);
    grid->addWidget(boldLabel("Byte order", "label_3"), 0, 1);
    radio(rbNone, "rbNone", "None", 1, 0);
    radio(rbIntel, "rbIntel", "Intel (LSB)", 1, 1);
    radio(rbLZW, "rbLZW", "LZW", 2, 0);
    radio(rbMotorola, "rbMotorola", "Motorola (MSB)", 2, 1);
    radio(rbPackBits, "rbPackBits", "Pack bits", 3, 0);
    grid->addWidget(boldLabel("Pixel order", "label_4"), 3, 1);
    radio(rbDeflate, "rbDeflate", "Deflate", 4, 0);
    radio(rbContiguous, "rbContiguous", "Interleaved (RGBRGB)", 4, 1);
    radio(rbJPEG, "rbJPEG", "JPEG", 5, 0);
    radio(rbPlanar, "rbPlanar", "Per channel (RRGGBB)", 5, 1);
    auto group = [this](const char* name, std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(this);
        g->setObjectName(QLatin1String(name));
        for (QRadioButton* b : buttons)
            g->addButton(b);
    };
    group("buttonGroup", {rbNone, rbLZW, rbPackBits, rbDeflate, rbJPEG});
    group("buttonGroup_2", {rbIntel, rbMotorola});
    group("buttonGroup_3", {rbContiguous, rbPlanar});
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
    auto keep = [](QCheckBox* b, const FileSaveOptionsBase& o, int bit) {
        const bool usedBit = o.Used & bit;
        b->setEnabled(usedBit);
        b->setChecked(usedBit && (o.Kept & bit));
    };
    keep(chAlpha, *options, kFeatureAlpha);
    keep(chProfile, *options, kFeatureProfile);
    keep(chExif, *options, kFeatureExif);
    const QIcon warning(QStringLiteral(":/png/Warning.png"));
    if (options->Lost & kLostTransparency)
        chAlpha->setIcon(warning);
    if (options->Lost & kLostProfile)
        chProfile->setIcon(warning);
    if (options->Lost & kLostExif)
        chExif->setIcon(warning);

    if (options->ByteOrder == 0x4D4D)
        rbMotorola->setChecked(true);
    else
        rbIntel->setChecked(true);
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
            options->Compression = 1;
        }
        break;
    default:
        rbNone->setChecked(true);
        options->Compression = 1;
        break;
    }
}

SaveOptionsTiff::~SaveOptionsTiff() = default;

void SaveOptionsTiff::SetProfileName(const QString& name)
{
    chProfile->setText(QCoreApplication::translate("FileFormat", "Profile") + QStringLiteral(": '%1'").arg(name));
}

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

void SaveOptionsTiff::on_jpegQuality_valueChanged(int value) { tiff()->JpegQuality = std::min(value, 100); }

void SaveOptionsTiff::on_chAlpha_clicked(bool used)
{
    FileSaveOptionsTiff* o = tiff();
    if (used) {
        o->AllowedCompressions = 15;
        rbJPEG->setEnabled(false);
        if (o->Compression == 7)
            rbDeflate->setChecked(true);
    } else if (o->ChannelType == kType8) {
        o->AllowedCompressions = 31;
        rbJPEG->setEnabled(true);
    }
    ApplyKeepChoice(kFeatureAlpha, kLostTransparency, used, chAlpha);
}

void SaveOptionsTiff::on_chProfile_clicked(bool used)
{
    ApplyKeepChoice(kFeatureProfile, kLostProfile, used, chProfile);
}

void SaveOptionsTiff::on_chExif_clicked(bool used) { ApplyKeepChoice(kFeatureExif, kLostExif, used, chExif); }

} // namespace Zorpa::Document::FileFormat
