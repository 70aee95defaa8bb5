/*
 * Fetches the textures and frames that effects draw with, and reads and writes an image's
 * resolution in its metadata. A reference is split into scheme and rest, and the scheme decides
 * whether the picture comes from the texture library, a frame pack or a plain file, the last
 * subject to the fileAllowed hook if one is set. One texture and one frame are kept together with
 * the reference they came from, so asking again for the same one costs no load. The loaders return
 * references to these stored objects, so a later load changes what an earlier caller still refers
 * to.
 */
#include "effects/support/DataUtils.h"
#include "effects/EffectsLog.h"

#include "effects/support/ImageConvert.h"
#include "core/Locations.h"
#include "core/RegularFile.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/zip/ZipRoles.h"

#include "datastorage/ImageHelpers.h"
#include "datastorage/PlaneTransfer.h"

#include "core/Locations.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include <cstring>
#include <memory>
#include <vector>

using Zorpa::DataStorage::kChannelAlpha;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::Document::FileFormat::FileFormatManager;
using Zorpa::Document::FileFormat::kOptionalFormatGroups;

namespace {

// A format manager for one load: besides the groups every manager has
// (standard, PSD, RAW), the native, HDR, SVG, ODI and PDF formats.
std::unique_ptr<FileFormatManager> LoadManager()
{
    auto manager = std::make_unique<FileFormatManager>();
    manager->SetQuiet(true);
    manager->RegisterFormats(kOptionalFormatGroups);
    return manager;
}

// The last extension without its dot: "oak.big.jpg" gives "jpg".
QString SuffixOf(const QString& name) { return QFileInfo(name).suffix(); }

} // namespace

QString DataUtils::FindTextureLibrary()
{
    // The first name is searched everywhere before the second is tried. When the installed data
    // has no such file, the application's folder and up to three parents are searched, each
    // directly and in its "app" subfolder.
    for (const char* name : {"FrameTextureLibrary.zip", "ZorpaTextureLibrary.zip"}) {
        QString zip = Zorpa::Locations::FilePath(Zorpa::Locations::InstalledData, QString::fromLatin1(name));
        QDir dir(QCoreApplication::applicationDirPath());
        for (int up = 0; zip.isEmpty() && up < 4; ++up) {
            for (const QString& cand : {dir.filePath(QString::fromLatin1(name)),
                                        dir.filePath(QStringLiteral("app/") + QString::fromLatin1(name))})
                if (zip.isEmpty() && QFileInfo::exists(cand))
                    zip = cand;
            if (!dir.cdUp())
                break;
        }
        if (!zip.isEmpty())
            return zip;
    }
    return QString();
}

bool DataUtils::OpenTextureLibrary()
{
    const QString zip = FindTextureLibrary();
    // The path is recorded only once the archive has opened, because LoadPackFrame compares it to
    // tell which library a kept frame came from.
    if (zip.isEmpty() || !textureLibrary.SetZipFile(zip))
        return false;
    textureLibraryPath = zip;
    return true;
}

std::pair<QString, QString> SplitImageRef(const QString& url)
{
    const QStringList parts = url.split(QStringLiteral("://"), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() == 1)
        return {QString(), url};
    return {parts.at(0), parts.at(1)};
}

QString UrlPath(const QString& url)
{
    if (url.isEmpty())
        return QString();
    return SplitImageRef(url).second;
}

QString DefaultPackDisplayName()
{
    // One string holds all the languages as "{{code|text}}" pieces. The literal has characters
    // beyond Latin-1, so it has to be read as UTF-8.
    return QString::fromUtf8("{{en|Default Pack}}{{ru|Базовый пакет}}{{it|Pacchetto predefinito}}"
                             "{{de|Standardpaket}}{{fr|Paquet par défaut}}{{es|Paquete por defecto}}"
                             "{{pt|Pacote padrão}}{{jp|デフォルトパック}}");
}

DataUtils::DataUtils(QObject* parent) : QObject(parent) {}

DataUtils::~DataUtils() = default;

void DataUtils::SetMode(int mode, bool notify)
{
    if (mode == viewMode)
        return;
    // Set before the signal, so slots that look at viewMode see the new mode. The signal's
    // argument is true for mode 1 alone.
    viewMode = mode;
    if (notify)
        emit modeChange(mode == 1);
}

const QImage& DataUtils::LoadTexture(const QString& url, bool preview)
{
    if (url == textureUrl)
        return textureImage;
    // Recorded before loading, so a failure is remembered too: the same reference then gives the
    // null image again without another try, until a different one has been asked for.
    textureUrl = url;
    textureImage = QImage();
    const std::unique_ptr<FileFormatManager> managerPtr = LoadManager();
    FileFormatManager& manager = *managerPtr;
    const auto ref = SplitImageRef(url);
    if (ref.first == QLatin1String("zipframe")) {
        const QModelIndex index = textureLibrary.FindIndex(ref.second);
        if (preview) {
            const QVariant icon = textureLibrary.data(index, Qt::DecorationRole);
            if (icon.canConvert<QPixmap>())
                textureImage = icon.value<QPixmap>().toImage();
        } else if (ref.second.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
            // The library hands out PNG entries as finished images. Other entries come as raw
            // bytes and go through the format manager, with the entry's suffix telling it the
            // format.
            textureImage = textureLibrary.data(index, Zorpa::ImageRole).value<QImage>();
        } else {
            QByteArray bytes = textureLibrary.data(index, Zorpa::RawDataRole).toByteArray();
            if (!bytes.isEmpty()) {
                // The buffer works on bytes directly, so the array must outlive it.
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                PixelPlane plane;
                Zorpa::Document::MetaData::ptr_t meta;
                if (manager.LoadPlaneFromBuffer(buffer, SuffixOf(ref.second), plane, meta, nullptr, nullptr))
                    Zorpa::DataStorage::PlaneToQImage(textureImage, Zorpa::CMM::cProfile::ptr_t(), plane, false);
            }
        }
        if (textureImage.isNull())
            qCWarning(lcEffects, "Error loading %s from texture pack", qUtf8Printable(ref.second));
    } else if (ref.first.isEmpty() || ref.first == QLatin1String("osfile")) {
        const QString path = ref.second;
        // Without the hook every path is accepted. A refused path returns the null image, and
        // since its reference is already recorded, asking again ends at the comparison above.
        if (fileAllowed && !fileAllowed(path)) {
            qCWarning(lcEffects, "Texture file outside the library places refused: '%s'", qUtf8Printable(path));
            return textureImage;
        }
        if (preview) {
            manager.LoadThumbnail(path, textureImage, 256, nullptr);
        } else if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
            // Only a regular file is read: a pipe would hold the effect.
            QFile file;
            if (Zorpa::OpenRegularFile(file, path))
                textureImage.load(&file, "PNG");
        } else {
            PixelPlane plane;
            Zorpa::Document::MetaData::ptr_t meta(new Zorpa::Document::MetaData());
            if (manager.LoadPlane(path, plane, meta, nullptr, nullptr))
                Zorpa::DataStorage::PlaneToQImage(textureImage, Zorpa::CMM::cProfile::ptr_t(), plane, false);
        }
        if (textureImage.isNull())
            qCWarning(lcEffects, "Error loading from file '%s'", qUtf8Printable(path));
    }
    // Any other scheme loads nothing.
    textureImage.setText(QStringLiteral("Url"), url);
    // Setting a text leaves a null image null, so callers can detect each failure with isNull().
    return textureImage;
}

const PixelPlane& DataUtils::LoadPackFrame(const QString& url)
{
    const auto ref = SplitImageRef(url);
    std::unique_ptr<FileFormatManager> managerPtr;
    // Created on first use, so returning a kept frame does not register all the formats.
    auto manager = [&managerPtr]() -> FileFormatManager& {
        if (!managerPtr)
            managerPtr = LoadManager();
        return *managerPtr;
    };
    if (ref.first == QLatin1String("zippack0")) {
        // The archive has to match as well as the reference, since two packs can hold different
        // frames under the same entry name.
        if (!frameUrl.isEmpty() && url == frameUrl && packPath == frameZip)
            return framePlane;
        // The identity is cleared first and set again only after a complete load. Each failure
        // below therefore leaves it empty, and the next request tries again.
        frameUrl.clear();
        frameZip.clear();
        framePlane = PixelPlane();
        frameMetaData = MetaDataPtr();
        const QModelIndex dataIndex = packModel.FindIndex(ref.second + QStringLiteral(".data"));
        const QModelIndex maskIndex = packModel.FindIndex(ref.second + QStringLiteral(".mask"));
        if (!dataIndex.isValid() || !maskIndex.isValid())
            return framePlane;
        const QByteArray maskBytes = packModel.data(maskIndex, Zorpa::RawDataRole).toByteArray();
        QImage maskImage;
        maskImage.loadFromData(maskBytes, "PNG");
        PixelPlane mask;
        if (!maskImage.isNull()) {
            const QImage::Format f = maskImage.format();
            // These formats hold one byte per pixel, which is taken as the mask value directly.
            // For an indexed image that is the index, not the colour it stands for.
            if (f == QImage::Format_Grayscale8 || f == QImage::Format_Alpha8 || f == QImage::Format_Indexed8) {
                mask = PixelPlane(Zorpa::DataStorage::PixelFormat(uint32_t(1u << 1), -1), maskImage.size());
                std::vector<uint8_t> rows(size_t(maskImage.width()) * size_t(maskImage.height()));
                // QImage pads each scan line to a multiple of four bytes, so a row 5 pixels wide
                // takes 8. Copying row by row packs them without gaps, with row y starting at y
                // times the width.
                for (int y = 0; y < maskImage.height(); ++y)
                    std::memcpy(&rows[size_t(y) * size_t(maskImage.width())], maskImage.constScanLine(y),
                                size_t(maskImage.width()));
                Zorpa::DataStorage::setPlaneData(mask, mask.Bounds(), rows.data(), 0,
                                                 Zorpa::DataStorage::PixelFormat(uint32_t(1u << 1), -1));
            } else {
                QImageToPlane(mask, maskImage, false, false);
            }
        }
        // The mask is required: without a usable one the frame is returned empty and the picture
        // is not read at all.
        if (mask.Width() < 1 || mask.Height() < 1) {
            qCWarning(lcEffects, "Error loading mask image from frame pack");
            return framePlane;
        }
        QByteArray bytes = packModel.data(dataIndex, Zorpa::RawDataRole).toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        MetaDataPtr meta(new Zorpa::Document::MetaData());
        if (!manager().LoadPlaneFromBuffer(buffer, QStringLiteral("jpeg"), framePlane, meta, nullptr, nullptr)) {
            qCWarning(lcEffects, "Error loading base image from frame pack");
            framePlane = PixelPlane();
            return framePlane;
        }
        frameMetaData = meta;
        // The packed copy above has channel 1. Channel 2 serves for converted images that lack it.
        const int maskId = mask.HasChannel(1) ? 1 : 2;
        // A mask of another size is left out, and the frame still counts as loaded, with the alpha
        // it came with.
        if (mask.HasChannel(maskId) && mask.Size() == framePlane.Size())
            framePlane.SetChannel(kChannelAlpha, *mask.GetChannel(maskId));
        frameUrl = url;
        frameZip = packPath;
        return framePlane;
    }
    if (ref.first == QLatin1String("zipframe")) {
        if (!frameUrl.isEmpty() && url == frameUrl && textureLibraryPath == frameZip)
            return framePlane;
        frameUrl.clear();
        frameZip.clear();
        framePlane = PixelPlane();
        frameMetaData = MetaDataPtr();
        const QModelIndex index = textureLibrary.FindIndex(ref.second);
        QByteArray bytes = textureLibrary.data(index, Zorpa::RawDataRole).toByteArray();
        bool loaded = false;
        if (!bytes.isEmpty()) {
            if (ref.second.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
                QImage image;
                if (image.loadFromData(bytes) && !image.isNull())
                    loaded = QImageToPlane(framePlane, image, false, false);
            } else {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                // Handed to frameMetaData only after a successful load. For PNG entries and
                // failures that stays null.
                MetaDataPtr meta(new Zorpa::Document::MetaData());
                loaded =
                    manager().LoadPlaneFromBuffer(buffer, SuffixOf(ref.second), framePlane, meta, nullptr, nullptr);
                if (loaded)
                    frameMetaData = meta;
            }
        }
        // Whatever a failed load may have left in the plane is discarded. Unlike for a pack frame,
        // the reference is recorded below even then, so a bad entry is not read again until
        // another reference or library comes up.
        if (!loaded) {
            framePlane = PixelPlane();
            qCWarning(lcEffects, "Error loading %s from zip", qUtf8Printable(ref.second));
        }
        frameUrl = url;
        frameZip = textureLibraryPath;
        return framePlane;
    }
    if (ref.first.isEmpty() || ref.first == QLatin1String("osfile")) {
        // An empty frameZip tells that the kept frame came from a file and not from an archive.
        if (url == frameUrl && frameZip.isEmpty() && !frameUrl.isEmpty())
            return framePlane;
        frameUrl.clear();
        frameZip.clear();
        framePlane = PixelPlane();
        frameMetaData = MetaDataPtr(new Zorpa::Document::MetaData());
        if (fileAllowed && !fileAllowed(ref.second)) {
            qCWarning(lcEffects, "Frame file outside the library places refused: '%s'", qUtf8Printable(ref.second));
            // The refusal is remembered, so the same reference returns the empty plane without
            // another warning.
            frameUrl = url;
            return framePlane;
        }
        if (!manager().LoadPlane(ref.second, framePlane, frameMetaData, nullptr, nullptr)) {
            framePlane = PixelPlane();
            qCWarning(lcEffects, "Error loading from file '%s'", qUtf8Printable(ref.second));
        }
        // Recorded after a failure as well, so an unreadable file is not tried again on each
        // request.
        frameUrl = url;
        return framePlane;
    }
    return framePlane;
}

bool DataUtils::InLibraryPlaces(const QString& path, const DataUtils& data)
{
    // The canonical path has links and ".." resolved, so a link is judged by where it points. It
    // is empty for a file that does not exist, which is refused.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    QStringList roots;
    for (int id : {Zorpa::Locations::InstalledData, Zorpa::Locations::Textures, Zorpa::Locations::Presets,
                   Zorpa::Locations::UserPresets, Zorpa::Locations::ZorpaPresets, Zorpa::Locations::FramePacks}) {
        // A place whose lookup throws is skipped and the others still count.
        try {
            roots += Zorpa::Locations::dirs(id);
        } catch (const std::exception&) {}
    }
    // The library may have been found near the application, outside the places listed above, so
    // its folder is added.
    if (!data.textureLibraryPath.isEmpty())
        roots << QFileInfo(data.textureLibraryPath).absolutePath();
    for (const QString& root : roots) {
        const QString dir = QFileInfo(root).canonicalFilePath();
        // The slash makes the match end at a folder name: the root "/data/tex" must not take in
        // "/data/textures/a.jpg". The root is made canonical too, so both sides compare alike.
        if (!dir.isEmpty() && file.startsWith(dir + QLatin1Char('/')))
            return true;
    }
    return false;
}

QPointF DataUtils::ReadResolution(const MetaDataPtr& meta)
{
    const QPointF fallback(72.0, 72.0);
    if (!meta || !meta->HasSection("/STD"))
        return fallback;
    const auto& section = meta->GetSection("/STD");
    if (!section || !section->HasValue("ResolutionUnit") || !section->HasValue("XResolution") ||
        !section->HasValue("YResolution"))
        return fallback;
    // Fractions are cut off, so 300.7 counts as 300.
    const int unit = int(section->GetValue("ResolutionUnit").toDouble());
    const int x = int(section->GetValue("XResolution").toDouble());
    const int y = int(section->GetValue("YResolution").toDouble());
    // Unit 2 is per inch. Both values must be at least 72, and if either is lower the pair is
    // replaced: 71 by 300 gives 72 by 72.
    if (unit == 2)
        return (x > 71 && y > 71) ? QPointF(x, y) : fallback;
    // Unit 3 is per centimetre and is converted to per inch: 118 gives 299.72. The lowest accepted
    // value, 28, gives 71.12, close to the limit for inches.
    if (unit == 3)
        return (x > 27 && y > 27) ? QPointF(x * 2.54, y * 2.54) : fallback;
    return fallback;
}

void DataUtils::WriteResolution(MetaDataPtr& meta, const QPointF& resolution)
{
    // Null metadata stays null: no record is created just to hold a resolution.
    if (!meta)
        return;
    meta.Detach();
    auto& section = meta->MakeSection("/STD");
    // Written as per inch whatever unit was there before, so the values need no conversion.
    // ReadResolution cuts fractions, so 299.72 written here reads back as 299.
    section->SetValue("ResolutionUnit", 2);
    section->SetValue("XResolution", resolution.x());
    section->SetValue("YResolution", resolution.y());
}
