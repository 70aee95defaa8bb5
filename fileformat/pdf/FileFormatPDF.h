// The PDF writer format: saves the flattened image of a document as a
// one-page PDF 1.7 file showing the image at the document's resolution, with
// title, author, creator, keywords and creation date in the information
// dictionary. PDF files are recognised by their signature but never loaded.
// Registered only with the PDF flag.
#pragma once

#include "fileformat/FileFormatBase.h"

namespace Zorpa::Document::FileFormat {

class FileFormatPDF : public FileFormatBase
{
public:
    FileFormatPDF() = default;
    ~FileFormatPDF() override;

    intptr_t GetFormatOption() override { return 0; }
    const char* GetShortName() override { return "pdf"; }
    const char* GetFilter() override { return "Portable Document Format (*.pdf)"; }
    bool CheckSignature(QIODevice* device) override;
    int GetCapabilities() override { return kFeatureSave; }
    int GetMaxSide() override { return -1; }
    int GetFormatType() override { return 10; }

    int MapColorModel(int model) override { return model == kModelGray || model == kModelCMYK ? model : kModelRGB; }
    int MapBitDepth(int type) override { return type == kType16 ? kType16 : kType8; }
    int MapPixelFormat(int channelSet) override
    {
        const int colour = channelSet & DataStorage::kColorChannelsMask;
        if (colour == kSetGray)
            return kSetGrayAlpha;
        if (colour == kSetCMYK)
            return kSetCMYK;
        return kSetRGBAlpha;
    }

    bool LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                   QImage* preview, DataStorage::ProgressData* progress) override;
    bool LoadMetaInfo(QIODevice*, MetaDataPtr&) override { return false; }
    bool GetImageInfo(QIODevice*, ImageInfo&) override { return false; }
    bool LoadThumbnail(QIODevice*, QImage&, int, DataStorage::ProgressData*) override { return false; }
    bool LoadTransparencyMask(QIODevice*, DataStorage::DataChannel::ptr_t&) override { return false; }
    bool ReservedHook() override { return false; }

    SaveOptionsPtr CreateSaveOptions(int colorModel, int type, const QSize& size, int used, int lost,
                                     const QString& groupName) override;
    SaveOptionsPtr CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used, int lost,
                                              const QString& groupName) override;
    bool Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress) override;

    // The page resolution in dots per inch of a save: the "Units" setting
    // "ScreenResolution", or the document's "/STD" resolution.
    static double ResolutionOf(const MetaDataPtr& metadata);
};

} // namespace Zorpa::Document::FileFormat
