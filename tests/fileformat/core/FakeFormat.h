// A configurable in-test format: identity from the constructor, a magic
// that its readers require, a scripted failure, and a writer that stores
// the plane's size and first bytes behind the magic (optionally refusing
// after some bytes, to act as a failing writer). Probing, reordering and the
// save road of the manager are checked against it.
#pragma once

#include "fileformat/FileFormatBase.h"
#include "fileformat/FileSaveOptions.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <atomic>

namespace Zorpa::Document::FileFormat::Testing {

struct FakeSpec
{
    const char* shortName = "fake";
    const char* filter = "Fake (*.fake)";
    int caps = kFeatureLoad | kFeatureSave | kFeatureAlpha;
    int maxSide = -1;
    int type = 900;
    QByteArray magic = "FAKE";
    // Mapping family: 0 unchanged, 1 like BMP/TGA, 2 like JPEG, 3 like PNG.
    int mapping = 0;
};

class FakeFormat : public FileFormatBase
{
public:
    explicit FakeFormat(FakeSpec spec) : spec_(std::move(spec)) {}

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return spec_.shortName; }
    const char* GetFilter() override { return spec_.filter; }
    int GetCapabilities() override { return spec_.caps; }
    int GetMaxSide() override { return spec_.maxSide; }
    int GetFormatType() override { return spec_.type; }

    bool CheckSignature(QIODevice* device) override
    {
        if (!device)
            return false;
        return CheckMagic(device, spec_.magic.constData(), spec_.magic.size());
    }

    int MapColorModel(int model) override
    {
        switch (spec_.mapping) {
        case 1:
        case 3: return model == kModelGray ? kModelGray : kModelRGB;
        case 2: return model == kModelGray || model == kModelCMYK ? model : kModelRGB;
        default: return model;
        }
    }
    int MapBitDepth(int type) override
    {
        switch (spec_.mapping) {
        case 1:
        case 2: return kType8;
        case 3: return type == kType16 ? kType16 : kType8;
        default: return type;
        }
    }
    int MapPixelFormat(int set) override
    {
        const int colour = set & DataStorage::kColorChannelsMask;
        switch (spec_.mapping) {
        case 1: return colour == kSetGray ? kSetGray : kSetRGBAlpha;
        case 2: return colour == kSetGray ? kSetGray : colour == kSetCMYK ? kSetCMYK : kSetRGB;
        case 3: return colour == kSetGray ? kSetGrayAlpha : kSetRGBAlpha;
        default: return set;
        }
    }

    bool LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                   QImage* preview, DataStorage::ProgressData* progress) override;
    bool LoadMetaInfo(QIODevice*, MetaDataPtr&) override { return false; }
    bool GetImageInfo(QIODevice* device, ImageInfo& info) override;
    bool LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress) override;

    SaveOptionsPtr CreateSaveOptions(int colorModel, int type, const QSize& size, int used, int lost,
                                     const QString& groupName) override;
    SaveOptionsPtr CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used, int lost,
                                              const QString& groupName) override
    {
        return CreateSaveOptions(colorModel, type, size, used, lost, groupName);
    }
    bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress) override;

    // Scripted behaviour.
    QString failAfterSignature;     // a recognised file fails with this text
    bool throwOther = false;        // a recognised file throws a non-format exception
    qint64 saveBytes = 64;          // bytes the writer writes after the magic
    QString failSave;               // the writer fails with this text after writing
    bool ignoreWriteErrors = false; // a careless writer that never checks
    std::atomic<int> loads{0};      // LoadPlane calls

private:
    FakeSpec spec_;
};

// The fake's save options (settings key "Fake").
class FakeSaveOptions : public FileSaveOptionsBase
{
public:
    FakeSaveOptions(FileFormatBase* format, int used, int lost, const QString& groupName);
    ~FakeSaveOptions() override;
    int Level = 3;
};

// A fake's file: magic, then the payload.
QByteArray FakeFile(const QByteArray& magic, const QByteArray& payload = QByteArray("payload"));

} // namespace Zorpa::Document::FileFormat::Testing
