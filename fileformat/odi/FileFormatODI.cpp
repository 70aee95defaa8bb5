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
#include "fileformat/ReaderParts.h"
#include "fileformat/odi/OdiZipDevices.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/png/FileSaveOptionsPNG.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <unzip.h>
#include <zip.h>

#include <algorithm>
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

namespace {

uint32_t LittleEndian(const QByteArray& bytes, int at, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | uint8_t(bytes[at + i]);
    return v;
}

} // namespace

std::optional<FileFormatError> FileFormatODI::DamagedArchiveError(QFile& file, bool archiveOpened)
{
    // An OpenDocument package opens with its "mimetype" entry, stored, its
    // 40 bytes the media type; the program's own saves open with
    // "content.xml". The file must agree with one of those as far as it
    // goes, from the local header's signature on.
    const int64_t size = file.size();
    if (size < 4 || !file.seek(0))
        return std::nullopt;
    const QByteArray head = file.read(30 + 0xFFFF + 0xFFFF + 40);
    if (!head.startsWith(QByteArray("PK\x03\x04", 4)))
        return std::nullopt;
    const int got = int(head.size());
    if (got >= 28) {
        const int nameLength = int(LittleEndian(head, 26, 2));
        const QByteArray name = head.mid(30, nameLength);
        const bool mimetype = nameLength == 8 && QByteArray("mimetype").startsWith(name);
        if (!mimetype && !(nameLength == 11 && QByteArray("content.xml").startsWith(name)))
            return std::nullopt;
        // A stored media type that is not an image's: another OpenDocument file.
        const int media = 30 + nameLength + (got >= 30 ? int(LittleEndian(head, 28, 2)) : 0);
        if (mimetype && LittleEndian(head, 8, 2) == 0 && got >= 30 && got > media &&
            !QByteArray(kMediaType, 40).startsWith(head.mid(media, 40)))
            return std::nullopt;
    }
    const QString section = QCoreApplication::translate("FileFormat", "Archive");
    const auto damaged = [&section](const QString& what) {
        return PartError(PartHeadline("Damaged file!"), section, what);
    };
    // The directory's end record (22 bytes and a comment) lies in the last
    // 64 KiB and 22 bytes. Whole and the archive readable, the file is a
    // zip that is no OpenDocument image; whole and unreadable, the
    // directory is damaged; cut or missing, the file is cut.
    const int64_t tail = std::min<int64_t>(size, 0xFFFF + 22);
    const QByteArray last = file.seek(size - tail) ? file.read(tail) : QByteArray();
    const int end = last.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end >= 0 && size - tail + end + 22 <= size) {
        if (archiveOpened)
            return std::nullopt;
        return damaged(QCoreApplication::translate("FileFormat", "the directory of its entries cannot be read"));
    }
    // The entry the data ends in, walked through the local headers; entries
    // whose sizes follow their data (bit 3) cannot be passed over.
    QString inside;
    bool inDirectory = end >= 0;
    int64_t at = 0;
    while (at < size && file.seek(at)) {
        const QByteArray local = file.read(30);
        inDirectory = inDirectory || local.startsWith(QByteArray("PK\x01\x02", 4));
        if (local.size() < 30 || !local.startsWith(QByteArray("PK\x03\x04", 4)) || (LittleEndian(local, 6, 2) & 8))
            break;
        const int nameLength = int(LittleEndian(local, 26, 2));
        const QByteArray name = file.read(nameLength);
        const int64_t next =
            at + 30 + nameLength + int64_t(LittleEndian(local, 28, 2)) + int64_t(LittleEndian(local, 18, 4));
        if (next > size) {
            if (name.size() == nameLength)
                inside = QFile::decodeName(name);
            break;
        }
        at = next;
    }
    if (inDirectory)
        return damaged(QCoreApplication::translate("FileFormat",
                                                   "the file ends after %1 bytes, inside the directory of its entries")
                           .arg(size));
    return damaged(inside.isEmpty()
                       ? QCoreApplication::translate(
                             "FileFormat", "the file ends after %1 bytes, before the directory of its entries")
                             .arg(size)
                       : QCoreApplication::translate("FileFormat", "the file ends after %1 bytes, inside the entry "
                                                                   "\u201c%2\u201d and before the directory of its "
                                                                   "entries")
                             .arg(size)
                             .arg(inside));
}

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
    bool match = false, opened = false, otherMedia = false;
    if (unzFile uf = OpenUnzipOnDevice(device)) {
        opened = true;
        char head[40];
        if (unzLocateFile(uf, "mimetype", 2) == UNZ_OK && unzOpenCurrentFile(uf) == UNZ_OK) {
            match = unzReadCurrentFile(uf, head, 40) == 40 && std::memcmp(head, kMediaType, 40) == 0;
            otherMedia = !match;
            unzCloseCurrentFile(uf);
        }
        unzClose(uf);
    }
    // An OpenDocument image whose archive cannot be read whole (a cut file
    // has lost the directory at its end) is a damaged one.
    if (!match && !otherMedia)
        if (const std::optional<FileFormatError> damaged = DamagedArchiveError(*file, opened)) {
            LastError = FormatFailure(*damaged);
            device->seek(0);
            return false;
        }
    device->seek(0);
    if (!match)
        LastError = NotOfFormatFailure();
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
bool WithPicture(FileFormatODI& self, QIODevice* device, FormatFailure& lastError,
                 const std::function<bool(FileFormatPNG&, QIODevice*)>& op)
{
    if (!self.CheckSignature(device))
        return false;
    OdiArchive archive(device);
    if (!archive.IsOpen())
        throw std::runtime_error("Not open zip file!");
    const QByteArray path = FileFormatODI::FindImagePath(archive);
    if (path.isEmpty()) {
        lastError = FormatFailure(
            ErrorKind::Damaged,
            QCoreApplication::translate("FileFormat", "Damaged file: the document names no readable picture"));
        return false;
    }
    const std::shared_ptr<FileInZip> entry = archive.OpenEntry(path);
    if (!entry) {
        lastError =
            FormatFailure(ErrorKind::Damaged,
                          QCoreApplication::translate("FileFormat", "Damaged file: the picture \"%1\" can not be read")
                              .arg(QFile::decodeName(path)));
        return false;
    }
    FileFormatPNG png;
    const bool ok = op(png, entry.get());
    entry->close();
    if (!ok)
        lastError =
            png.GetLastError().isEmpty()
                ? FormatFailure(ErrorKind::Damaged,
                                QCoreApplication::translate("FileFormat", "Damaged file: the picture can not be read"))
                : png.GetLastFailure();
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
                    LastError = png.GetLastFailure();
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
