// The scripted in-test format (see the header).
#include "FakeFormat.h"

#include "datastorage/DataChannel.h"

#include <QCoreApplication>
#include <QDateTime>

#include <stdexcept>
#include <vector>

namespace Zorpa::Document::FileFormat::Testing {

// Plays a file format whose results come from public fields rather than from the bytes read. Each
// reader first demands the magic; loading and thumbnails then take a scripted failure if one is
// set, and otherwise hand back fixed data. Save writes the magic and a run of filler bytes to the
// device carried by the options. FakeSaveOptions loads its values from the "/Fake" settings when
// built and stores them when destroyed, so they pass from one object to the next.
QByteArray FakeFile(const QByteArray& magic, const QByteArray& payload) { return magic + payload; }

bool FakeFormat::LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile,
                           MetaDataPtr& metadata, QImage* preview, DataStorage::ProgressData* progress)
{
    ++loads;
    try {
        if (!CheckSignature(device))
            return false;
        // std::runtime_error does not match the FileFormatError handler below, so it leaves
        // LoadPlane and LastError stays as it was.
        if (throwOther)
            throw std::runtime_error("not a format error");
        if (!failAfterSignature.isEmpty()) {
            LastError = failAfterSignature;
            return false;
        }
        ThrowIfCanceled(progress);
        const QByteArray all = device->readAll();
        // Built apart and swapped in after the failure and cancel checks, so a load that stops
        // earlier leaves the caller's plane as it was.
        DataStorage::PixelPlane fresh(uint32_t(kSetRGBAlpha), kType8, QSize(4, 3));
        const uint8_t opaque = 255;
        DataStorage::fillRect(*fresh.GetChannelForWrite(13), fresh.GetChannel(13)->bounds(), &opaque);
        plane.Swap(fresh);
        if (metadata && all.contains("dates")) {
            metadata.Detach();
            metadata->MakeSection("/TMP/IFD0")->SetValue("DateTime", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
            metadata->MakeSection("/EXIF")->SetValue("DateTimeOriginal", QDateTime(QDate(2019, 5, 6), QTime(7, 8, 9)));
        }
        if (preview)
            *preview = QImage(2, 2, QImage::Format_RGB32);
        profile = ProfilePtr();
        return true;
    } catch (const FileFormatError& e) {
        LastError = FormatFailure(e);
    }
    return false;
}

// The figures repeat the plane LoadPlane builds and must change with it. failAfterSignature is not
// consulted, so a file scripted to fail still reports its size.
bool FakeFormat::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    if (!CheckSignature(device))
        return false;
    info.width = 4;
    info.height = 3;
    info.bitsPerSample = 8;
    info.samplesPerPixel = 4;
    info.colorModel = kModelRGB;
    return true;
}

bool FakeFormat::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData*)
{
    if (!CheckSignature(device))
        return false;
    if (!failAfterSignature.isEmpty()) {
        LastError = failAfterSignature;
        return false;
    }
    image = QImage(side, side, QImage::Format_RGB32);
    return true;
}

SaveOptionsPtr FakeFormat::CreateSaveOptions(int, int, const QSize&, int used, int lost, const QString& groupName)
{
    return SaveOptionsPtr(new FakeSaveOptions(this, used, lost, groupName));
}

bool FakeFormat::Save(const SaveOptionsPtr& options, DataStorage::ProgressData*)
{
    try {
        QIODevice* out = options ? options->OutputDevice : nullptr;
        if (!out)
            throw FileFormatError(TextCanNotOpenFile());
        const QString writeError = QCoreApplication::translate("FileFormat", "Write error!");
        if (out->write(spec_.magic) != spec_.magic.size())
            throw FileFormatError(writeError);
        const QByteArray chunk(4096, 'x');
        // With saveBytes 10000 the writes are 4096, 4096 and 1808 bytes; zero or less leaves the
        // magic alone.
        for (qint64 left = saveBytes; left > 0;) {
            const qint64 n = std::min<qint64>(left, chunk.size());
            // The write must stay left of the && so that it still runs when ignoreWriteErrors is
            // set.
            if (out->write(chunk.constData(), n) != n && !ignoreWriteErrors)
                throw FileFormatError(writeError);
            left -= n;
        }
        if (!failSave.isEmpty()) {
            LastError = failSave;
            return false;
        }
        return true;
    } catch (const FileFormatError& e) {
        LastError = FormatFailure(e);
    }
    return false;
}

FakeSaveOptions::FakeSaveOptions(FileFormatBase* format, int used, int lost, const QString& groupName)
    : FileSaveOptionsBase(format, used, lost, groupName)
{
    const SettingsGroupRW group = OpenSettings(QStringLiteral("/Fake"));
    ReadKeptFeatures(group, format->GetCapabilities());
    Level = group.value(QStringLiteral("Level"), 3).toInt();
}

FakeSaveOptions::~FakeSaveOptions()
{
    SettingsGroupRW group = OpenSettings(QStringLiteral("/Fake"));
    // Calls back into the format, so the format must outlive its options.
    WriteKeptFeatures(group, Format->GetCapabilities());
    group.setValue(QStringLiteral("Level"), Level);
}

} // namespace Zorpa::Document::FileFormat::Testing
