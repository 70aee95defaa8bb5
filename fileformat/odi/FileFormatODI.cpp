// The OpenDocument image format object: see FileFormatODI.h.
//
// Each operation opens its own archive handle on the file device and closes
// it (after the entry device) before it returns, so nothing outlives a call.
// The archive is read and written through the device itself rather than
// reopened by name: a save writes into the manager's temporary file, which
// is renamed over the target only when everything was written.
// Failures of the embedded PNG keep the PNG format's error text, so that a
// damaged picture reports what is wrong with it.
#include "fileformat/odi/FileFormatODI.h"

#include "fileformat/FileSaveOptions.h"
#include "fileformat/odi/OdiZipDevices.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/FileSaveOptionsPNG.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <unzip.h>
#include <zip.h>

#include <cstring>
#include <functional>
#include <stdexcept>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelPlane;

const char FileFormatODI::kMediaType[] = "application/vnd.oasis.opendocument.image";

const char FileFormatODI::kContentXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<office:document-content office:version=\"1.2\"\n"
                                          " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"\n"
                                          " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"\n"
                                          " xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n"
                                          "\t<office:body>\n"
                                          "\t\t<office:image>\n"
                                          "\t\t\t<draw:frame>\n"
                                          "\t\t\t\t<draw:image xlink:href=\"Background.png\"/>\n"
                                          "\t\t\t</draw:frame>\n"
                                          "\t\t</office:image>\n"
                                          "\t</office:body>\n"
                                          "</office:document-content>\n";

const QStringList& FileFormatODI::OdiImageElementPath()
{
    static const QStringList path = {"office:document-content", "office:body", "office:image", "draw:frame",
                                     "draw:image"};
    return path;
}

FileFormatODI::~FileFormatODI() = default;

bool FileFormatODI::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    auto* file = qobject_cast<QFile*>(device);
    if (!file) {
        LastError = TextBadFileFormat();
        return false;
    }
    if (!EnsureReadable(device))
        return false;
    bool match = false;
    if (unzFile uf = OpenUnzipOnDevice(device)) {
        char head[40];
        if (unzLocateFile(uf, "mimetype", 2) == UNZ_OK && unzOpenCurrentFile(uf) == UNZ_OK) {
            match = unzReadCurrentFile(uf, head, 40) == 40 && std::memcmp(head, kMediaType, 40) == 0;
            unzCloseCurrentFile(uf);
        }
        unzClose(uf);
    }
    if (!match)
        LastError = TextBadFileFormat();
    return match;
}

QByteArray FileFormatODI::FindImagePath(OdiArchive& archive)
{
    const std::shared_ptr<FileInZip> content = archive.OpenEntry("content.xml");
    if (!content)
        return {};
    QXmlStreamReader xml(content.get());
    xml.setNamespaceProcessing(false);
    const QStringList& path = OdiImageElementPath();
    int level = 0;
    QString lastMatched;
    QByteArray result;
    // A damaged entry makes the reader report a premature end, which is not
    // the end of the document: stop at the first invalid token instead.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Invalid || xml.hasError())
            break;
        if (token == QXmlStreamReader::StartElement) {
            if (level < path.size() && xml.qualifiedName() == path[level]) {
                if (level == path.size() - 1) {
                    const QString href = xml.attributes().value(QStringLiteral("xlink:href")).toString();
                    if (!href.isEmpty()) {
                        result = QFile::encodeName(href);
                        break;
                    }
                }
                lastMatched = path[level];
                ++level;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (!lastMatched.isEmpty() && xml.qualifiedName() == lastMatched)
                break;
        }
    }
    content->close();
    return result;
}

namespace {

// Runs op on the picture entry with a fresh PNG format. False (no new error
// text) when the archive names no picture or the entry cannot be opened.
bool WithPicture(FileFormatODI& self, QIODevice* device, QString& lastError,
                 const std::function<bool(FileFormatPNG&, QIODevice*)>& op)
{
    if (!self.CheckSignature(device))
        return false;
    OdiArchive archive(device);
    if (!archive.IsOpen())
        throw std::runtime_error("Not open zip file!");
    const QByteArray path = FileFormatODI::FindImagePath(archive);
    if (path.isEmpty()) {
        lastError = QCoreApplication::translate("FileFormat", "Damaged file: the document names no readable picture");
        return false;
    }
    const std::shared_ptr<FileInZip> entry = archive.OpenEntry(path);
    if (!entry) {
        lastError = QCoreApplication::translate("FileFormat", "Damaged file: the picture \"%1\" can not be read")
                        .arg(QFile::decodeName(path));
        return false;
    }
    FileFormatPNG png;
    const bool ok = op(png, entry.get());
    entry->close();
    if (!ok)
        lastError = png.GetLastError().isEmpty()
                        ? QCoreApplication::translate("FileFormat", "Damaged file: the picture can not be read")
                        : png.GetLastError();
    return ok;
}

} // namespace

bool FileFormatODI::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    return Guarded(nullptr, [&] {
        return WithPicture(*this, device, LastError,
                           [&](FileFormatPNG& png, QIODevice* d) { return png.GetImageInfo(d, info); });
    });
}

QList<QSize> FileFormatODI::GetThumbnailSizes(QIODevice* device)
{
    return Guarded(nullptr, [&]() -> QList<QSize> {
        QList<QSize> sizes;
        WithPicture(*this, device, LastError, [&](FileFormatPNG& png, QIODevice* d) {
            sizes = png.GetThumbnailSizes(d);
            return !sizes.isEmpty();
        });
        return sizes;
    });
}

bool FileFormatODI::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    if (!metadata)
        return false;
    return Guarded(nullptr, [&] {
        return WithPicture(*this, device, LastError,
                           [&](FileFormatPNG& png, QIODevice* d) { return png.LoadMetaInfo(d, metadata); });
    });
}

bool FileFormatODI::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                              QImage* preview, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatODI::LoadPlane()", [&]() -> bool {
        return WithPicture(*this, device, LastError, [&](FileFormatPNG& png, QIODevice* d) {
            return png.LoadPlane(d, plane, profile, metadata, preview, progress);
        });
    });
}

bool FileFormatODI::LoadThumbnail(QIODevice* device, QImage& image, int side, DataStorage::ProgressData* progress)
{
    return Guarded(nullptr, [&] {
        return WithPicture(*this, device, LastError, [&](FileFormatPNG& png, QIODevice* d) {
            return png.LoadThumbnail(d, image, side, progress);
        });
    });
}

SaveOptionsPtr FileFormatODI::CreateSaveOptions(int colorModel, int type, const QSize& size, int used, int lost,
                                                const QString& groupName)
{
    FileFormatPNG png;
    SaveOptionsPtr options = png.CreateSaveOptions(colorModel, type, size, used, lost, groupName);
    options->Format = this;
    return options;
}

SaveOptionsPtr FileFormatODI::CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used,
                                                         int lost, const QString& groupName)
{
    FileFormatPNG png;
    SaveOptionsPtr options = png.CreateSaveOptionsWithPanel(colorModel, type, size, used, lost, groupName);
    options->Format = this;
    return options;
}

namespace {

bool WriteEntry(zipFile zf, const char* name, const char* bytes, unsigned n)
{
    NewFileInZip entry(zf, name, 1);
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    const bool ok = zipWriteInFileInZip(zf, bytes, n) == ZIP_OK;
    entry.close();
    return ok && entry.closedOk();
}

} // namespace

bool FileFormatODI::Save(const SaveOptionsPtr& options, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatODI::Save()", [&]() -> bool {
        auto* file = options ? qobject_cast<QFile*>(options->OutputDevice) : nullptr;
        if (!file)
            return false;
        const PixelPlane& plane = options->Plane;
        const bool alpha = (options->Used & kFeatureAlpha) && (options->Kept & kFeatureAlpha);
        const uint32_t mask =
            plane.GetChannelMask(alpha ? DataStorage::kPlaneChannelsMask : DataStorage::kColorChannelsMask);
        FileFormatPNG png;
        SaveOptionsPtr pngOptions =
            png.CreateSaveOptions(ColorModelOfMask(mask & DataStorage::kColorChannelsMask), plane.GetCommonType(),
                                  plane.Size(), options->Used, options->Lost, QString());
        auto* pngOpts = static_cast<FileSaveOptionsPNG*>(pngOptions.get());
        pngOpts->Plane = plane;
        pngOpts->Meta = options->Meta;
        // The user's keep choices are the ones of this save, not whatever the
        // PNG settings remember.
        pngOpts->Kept = options->Kept;
        if (const auto* own = dynamic_cast<const FileSaveOptionsPNG*>(options.get())) {
            pngOpts->Compression = own->Compression;
            pngOpts->Interlaced = own->Interlaced;
            pngOpts->Resolution = own->Resolution;
        }

        zipFile zf = OpenZipOnDevice(file);
        if (!zf)
            return false;
        bool ok = WriteEntry(zf, "content.xml", kContentXml, unsigned(std::strlen(kContentXml)));
        if (ok) {
            NewFileInZip entry(zf, "Background.png", 0);
            ok = entry.open(QIODevice::WriteOnly);
            if (ok) {
                pngOpts->OutputDevice = &entry;
                ok = png.Save(pngOptions, progress);
                pngOpts->OutputDevice = nullptr;
                entry.close();
                ok = ok && entry.closedOk();
                if (!ok && !png.GetLastError().isEmpty())
                    LastError = png.GetLastError();
            }
        }
        if (ok)
            ok = WriteEntry(zf, "mimetype", kMediaType, 40);
        if (zipClose(zf, nullptr) != ZIP_OK) {
            LastError = QStringLiteral("File saving error");
            return false;
        }
        return ok;
    });
}

} // namespace Zorpa::Document::FileFormat
