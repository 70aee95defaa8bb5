// A small format used only by the tests and by imgprobe: Netpbm PAM (P7)
// with 8- or 16-bit samples and the tuple types GRAYSCALE, GRAYSCALE_ALPHA,
// RGB, RGB_ALPHA, CMYK and CMYK_ALPHA. It lets the manager's whole road
// (probing, metadata, save options, atomic save) run against files that
// netpbm's own tools can write and check, and gives imgprobe its PAM output.
#pragma once

#include "fileformat/FileFormatBase.h"
#include "fileformat/FileSaveOptions.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace Zorpa::Document::FileFormat::Testing {

// Largest side and total samples a PAM file may declare before anything is
// allocated.
constexpr int kPamMaxSide = 1 << 16;
constexpr qint64 kPamMaxSamples = qint64(1) << 28;

// Reads a PAM stream into a fresh plane (8-bit for maxval <= 255, else
// 16-bit; samples rescaled to the full range of the type); a plane without
// alpha gets an opaque alpha channel. False with a message for anything
// that is not a well-formed PAM of a supported tuple type.
bool ReadPam(QIODevice* device, DataStorage::PixelPlane& plane, QString* error);

// Writes the plane's gray, RGB, CMYK or Lab channels (and alpha when withAlpha and
// present) as PAM. 8-bit planes as maxval 255; 16-bit, float and double as
// maxval 65535 (float and double 0..1 scaled by the storage's own conversion:
// trunc(v * 65535 + 0.5), clamped). A palette plane (channel 12) is expanded
// through its palette to RGB; Lab as the tuple type LAB (the channels as
// they are stored). Mixed planes are refused.
bool WritePam(const DataStorage::PixelPlane& plane, QIODevice* device, bool withAlpha, QString* error,
              const QByteArray& comment = QByteArray());

class FileSaveOptionsPAM : public FileSaveOptionsBase
{
public:
    FileSaveOptionsPAM(FileFormatBase* format, int used, int lost, const QString& groupName);
    ~FileSaveOptionsPAM() override;

    // "Comment" of the group "<group>/PAM": a comment line written after "P7".
    QString Comment;
};

class FileFormatPAM : public FileFormatBase
{
public:
    FileFormatPAM() = default;
    ~FileFormatPAM() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "pam"; }
    const char* GetFilter() override { return "Portable Arbitrary Map (*.pam)"; }
    bool CheckSignature(QIODevice* device) override;
    int GetCapabilities() override { return kFeatureLoad | kFeatureSave | kFeatureAlpha; }
    int GetFormatType() override { return 1000; }

    int MapColorModel(int model) override;
    int MapBitDepth(int type) override;
    int MapPixelFormat(int channelSet) override;

    bool LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                   QImage* preview, DataStorage::ProgressData* progress) override;
    bool LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata) override;
    bool GetImageInfo(QIODevice* device, ImageInfo& info) override;

    SaveOptionsPtr CreateSaveOptions(int colorModel, int type, const QSize& size, int used, int lost,
                                     const QString& groupName) override;
    SaveOptionsPtr CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used, int lost,
                                              const QString& groupName) override;
    bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress) override;
};

} // namespace Zorpa::Document::FileFormat::Testing
