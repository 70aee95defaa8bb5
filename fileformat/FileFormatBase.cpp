// Shared behaviour of the format interface: defaults of the overridable
// operations, the code helpers, the standard texts and the profile
// normalisation. The feature checks and the save preparation live in
// FileFormatFeatures.cpp, the one-layer loader in FileFormatLoadData.cpp.
#include "fileformat/FileFormatBase.h"

#include "cmm/ProfileRegistry.h"
#include "core/ProductInfo.h"
#include "datastorage/Progress.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::cManagerCMM_Profile;
using DataStorage::PixelPlane;

void NoteIncompleteData(MetaDataPtr& meta, bool onlyLaterParts)
{
    if (!meta)
        return;
    meta.Detach();
    MetaData::SectionPtr& hints = meta->MakeSection("/TMP/FileHints");
    // A hint of lost picture data already there wins over a later one's.
    const bool pictureLost =
        hints->GetValue(kIncompleteDataKey).toBool() && !hints->GetValue(kLaterPartsLostKey).toBool();
    hints->SetValue(kIncompleteDataKey, true);
    if (onlyLaterParts && !pictureLost)
        hints->SetValue(kLaterPartsLostKey, true);
    else
        hints->RemoveValue(kLaterPartsLostKey);
}

QString TextBadFileFormat() { return QCoreApplication::translate("FileFormat", "Bad File Format"); }
QString TextCanNotOpenFile() { return QCoreApplication::translate("FileFormat", "Can not open file"); }
QString TextFileIsSequential() { return QCoreApplication::translate("FileFormat", "File is sequential!"); }
QString TextCanceledByUser() { return QCoreApplication::translate("FileFormat", "Canceled by user"); }

bool SaysNotOfFormat(const QString& text) { return text.contains(TextBadFileFormat()); }

FormatFailure NotOfFormatFailure() { return FormatFailure(ErrorKind::NotAPicture, TextBadFileFormat()); }

FormatFailure CanceledFailure() { return FormatFailure(ErrorKind::Canceled, TextCanceledByUser()); }

FormatFailure& FormatFailure::operator=(const QString& text)
{
    m_text = text;
    m_kind = SaysNotOfFormat(text) ? ErrorKind::NotAPicture : ErrorKind::Failed;
    return *this;
}
QString TextUnknownException() { return QCoreApplication::translate("FileFormat", "Unknown exception"); }
QString TextWorkPath() { return QCoreApplication::translate("FileFormat", "Work Path"); }

const char* SoftwareNameText()
{
    // A function-local static is built once, safely against concurrent first use.
    static const QByteArray text = (QStringLiteral("ZORPA ") + GetLocalizedProductName()).toUtf8();
    return text.constData();
}

void ThrowIfCanceled(const DataStorage::ProgressData* progress)
{
    if (progress && progress->IsCanceled())
        throw FileFormatError(TextCanceledByUser(), ErrorKind::Canceled);
}

void CheckCancelAndUpdate(DataStorage::ProgressData* progress)
{
    if (!progress)
        return;
    ThrowIfCanceled(progress);
    progress->Step();
}

int ColorModelOfMask(uint32_t mask)
{
    switch (mask & DataStorage::kColorChannelsMask) {
    case kSetGray: return kModelGray;
    case kSetRGB: return kModelRGB;
    case kSetCMYK: return kModelCMYK;
    case kSetLab: return kModelLab;
    case kSetIndex: return kModelIndexed;
    default: return kModelOther;
    }
}

int ColorModelOfPlane(const PixelPlane& plane)
{
    return ColorModelOfMask(plane.GetChannelMask(DataStorage::kColorChannelsMask));
}

bool IsAlphaOpaque(const PixelPlane& plane)
{
    const DataStorage::DataChannel* alpha = plane.GetChannel(DataStorage::kChannelAlpha);
    if (!alpha)
        return false;
    alignas(8) unsigned char value[8] = {};
    if (!alpha->isUniform(value))
        return false;
    switch (alpha->type()) {
    case kType8: return value[0] == 255;
    case kType16: {
        uint16_t v;
        std::memcpy(&v, value, 2);
        return v == 65535;
    }
    case kTypeFloat: {
        float v;
        std::memcpy(&v, value, 4);
        return v == 1.0f;
    }
    case kTypeDouble: {
        double v;
        std::memcpy(&v, value, 8);
        return v == 1.0;
    }
    default: return false;
    }
}

DocumentPtr DocumentStateList::Current() const
{
    if (entries.empty())
        return DocumentPtr();
    const int i = current < 0 ? int(entries.size()) - 1 : current;
    if (i >= int(entries.size()))
        return DocumentPtr();
    return entries[size_t(i)].document;
}

FileFormatBase::~FileFormatBase() = default;

int FileFormatBase::GetMaxSide() { return -1; }

int FileFormatBase::MapColorModel(int model) { return model; }

int FileFormatBase::MapBitDepth(int type) { return type; }

int FileFormatBase::MapPixelFormat(int channelSet) { return channelSet; }

bool FileFormatBase::GetImageInfo(QIODevice*, ImageInfo&) { return false; }

QList<QSize> FileFormatBase::GetThumbnailSizes(QIODevice*) { return {}; }

bool FileFormatBase::LoadThumbnail(QIODevice*, QImage&, int, DataStorage::ProgressData*)
{
    LastError = NotOfFormatFailure();
    return false;
}

bool FileFormatBase::LoadTransparencyMask(QIODevice*, DataStorage::DataChannel::ptr_t&) { return false; }

bool FileFormatBase::ReservedHook() { return false; }

void FileFormatBase::KeepError(const char* where, const FileFormatError* error, bool outOfMemory)
{
    LastError = error ? ErrorText(*error)
                : outOfMemory
                    ? FormatFailure(ErrorKind::Failed, QCoreApplication::translate("FileFormat", "Not enough memory!"))
                    : FormatFailure(ErrorKind::Failed, TextUnknownException());
    if (!where)
        return;
    if (error)
        qCritical("%s : exception caught %s\n", where, qPrintable(error->Message()));
    else
        qCritical("%s : exception caught\n", where);
}

bool FileFormatBase::EnsureReadable(QIODevice* device)
{
    if (!device)
        return false;
    if (device->isOpen() && device->isReadable())
        return true;
    if (device->isOpen())
        device->close();
    if (!device->open(QIODevice::ReadOnly)) {
        LastError = FormatFailure(ErrorKind::ReadError, TextCanNotOpenFile());
        return false;
    }
    return true;
}

bool FileFormatBase::CheckMagic(QIODevice* device, const char* magic, int size)
{
    if (!EnsureReadable(device))
        return false;
    bool match = false;
    if (device->seek(0)) {
        QByteArray head = device->read(size);
        match = head.size() == size && std::memcmp(head.constData(), magic, size_t(size)) == 0;
    }
    device->seek(0);
    if (!match)
        LastError = NotOfFormatFailure();
    return match;
}

bool FileFormatBase::AssignVirtualProfileName(ProfilePtr& profile, int model)
{
    cManagerCMM_Profile* manager = cManagerCMM_Profile::Instance();
    if (profile && cManagerCMM_Profile::ModelOfProfile(profile.get()) == model) {
        if (!manager)
            return false;
        const QString desc = profile->Description();
        auto replaceBy = [&](const QString& name) {
            if (ProfilePtr p = manager->FindProfile(name))
                profile = p;
        };
        switch (model) {
        case kModelGray:
            if (desc == QLatin1String("Gray Gamma 2.2"))
                replaceBy(QStringLiteral("*Gray_2.2"));
            else if (desc == QLatin1String("Gray Gamma 1.8"))
                replaceBy(QStringLiteral("*Gray_1.8"));
            else if (desc == QLatin1String("Gray D50 virtual profile")) {
                const QString name = QStringLiteral("-Gray D50 virtual profile");
                if (manager->HasProfile(name))
                    replaceBy(name);
                else
                    manager->RegisterProfile(name, profile);
            }
            break;
        case kModelRGB:
            // "sRGB IEC61966-2.1 (Linear RGB Profile)", which 32-bit files
            // carry, has sRGB's primaries but a linear curve: it stays.
            if (desc.left(4) == QLatin1String("sRGB") && !desc.contains(QLatin1String("Linear"), Qt::CaseInsensitive))
                replaceBy(cManagerCMM_Profile::BuiltInProfileName(kModelRGB));
            break;
        case kModelCMYK:
            if (desc == QLatin1String("CMYK virtual profile"))
                replaceBy(cManagerCMM_Profile::BuiltInProfileName(kModelCMYK));
            break;
        case kModelLab:
            if (desc == QLatin1String("Lab D50 identity"))
                replaceBy(QStringLiteral("*Lab"));
            else if (desc == QLatin1String("Lab D65 identity"))
                replaceBy(QStringLiteral("*Lab65"));
            break;
        default: break;
        }
        return false;
    }
    const bool hadNone = !profile;
    if (manager) {
        ProfilePtr builtIn = manager->FindProfile(cManagerCMM_Profile::BuiltInProfileName(model));
        profile = builtIn;
    } else {
        profile = ProfilePtr();
    }
    return hadNone;
}

} // namespace Zorpa::Document::FileFormat
