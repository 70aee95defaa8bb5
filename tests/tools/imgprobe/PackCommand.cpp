// Forms:
//   pack info ARCHIVE               comment, then one line per entry:
//                                   name<TAB>method<TAB>size<TAB>packed<TAB>flags
//                                   and "icon WxH" (or "icon none")
//   pack frame ARCHIVE NAME OUT.png the frame's data with its mask as alpha
//   pack create FOLDER OUT.zip DESCRIPTION
//                                   a pack of every *.png in FOLDER; a file
//                                   that makes no frame is named on stderr
//                                   and left out (exit 2); none: no pack,
//                                   exit 1
//   pack list FILE                  one line per entry: file name<TAB>English
//                                   name<TAB>thumbnail WxH, or "refused: why"
//   pack holes IMAGE|ARCHIVE [NAME] the openings the detection finds
//   pack fetch URL TARGET --size N --sha256 HEX [--ca PEM]
//                                   the download core; exit 0 only with
//                                   TARGET in place
#include "PackCommand.h"

#include "core/RegularFile.h"
#include "effects/packs/HoleDetection.h"
#include "effects/packs/PackArchive.h"
#include "effects/packs/PackDownload.h"
#include "effects/packs/PackManager.h"
#include "fileformat/zip/ZipData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSslCertificate>

#include <cstdio>

namespace ImgProbe {

namespace {

// Results go to stdout and messages to stderr through Err, so a script can parse the output
// without filtering it. Both write UTF-8 whatever the locale.
void Out(const QString& s) { std::fputs(qUtf8Printable(s + QLatin1Char('\n')), stdout); }

void Err(const QString& s) { std::fputs(qUtf8Printable(s + QLatin1Char('\n')), stderr); }

// Assigns the callback behind PackManager::ErrorReporter(), so a report becomes one "title: text"
// line on stderr and its widget is ignored. Create and Fetch call this before they start any pack
// work.
void QuietErrors()
{
    PackManager::ErrorReporter() = [](QWidget*, const QString& title, const QString& text) {
        Err(title + QStringLiteral(": ") + text);
    };
}

int Info(const QString& path)
{
    Zorpa::Packs::PackArchiveReader archive;
    if (!archive.Open(path)) {
        Err(QStringLiteral("cannot open ") + path);
        return 1;
    }
    Out(QStringLiteral("comment\t") + Zorpa::ZipData::ReadGlobalComment(path));
    for (const auto& e : archive.Entries())
        Out(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                .arg(e.name)
                .arg(e.method)
                .arg(e.uncompressedSize)
                .arg(e.compressedSize)
                .arg(e.flags));
    // The icon is loaded by path and not through this reader, which is finished with here. A null
    // icon is no failure: it prints "icon none" and the exit code stays 0.
    archive.Close();
    const QImage icon = PackManager::LoadPackIconImage(path);
    Out(icon.isNull() ? QStringLiteral("icon none")
                      : QStringLiteral("icon %1x%2").arg(icon.width()).arg(icon.height()));
    return 0;
}

// A frame is stored as two entries, NAME.data (a JPEG picture) and NAME.mask (a PNG), so NAME is
// given without an extension. The two are merged into one PNG whose alpha is the mask.
int Frame(const QString& path, const QString& name, const QString& out)
{
    Zorpa::Packs::PackArchiveReader archive;
    if (!archive.Open(path))
        return 1;
    const int d = archive.Find(name + QStringLiteral(".data"));
    const int m = archive.Find(name + QStringLiteral(".mask"));
    if (d < 0 || m < 0) {
        Err(QStringLiteral("no frame ") + name);
        return 1;
    }
    const QImage data = PackManager::DecodeLimitedImage(archive.Read(d), "JPEG", PackManager::PictureSize::Frame);
    const QImage mask = PackManager::DecodeLimitedImage(archive.Read(m), "PNG", PackManager::PictureSize::Frame);
    // Equal sizes are a precondition of the loop below, which walks the mask with the width and
    // height of the data.
    if (data.isNull() || mask.isNull() || data.size() != mask.size()) {
        Err(QStringLiteral("frame does not decode"));
        return 1;
    }
    // ARGB32 is not premultiplied, so the mask can replace the alpha without touching the colours:
    // (200, 100, 50) under a mask value of 128 becomes (200, 100, 50, 128). The casts to QRgb rely
    // on this format, and Grayscale8 gives one mask byte per pixel.
    QImage rgba = data.convertToFormat(QImage::Format_ARGB32);
    const QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < rgba.height(); ++y) {
        QRgb* p = reinterpret_cast<QRgb*>(rgba.scanLine(y));
        const uchar* a = grey.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x)
            p[x] = qRgba(qRed(p[x]), qGreen(p[x]), qBlue(p[x]), a[x]);
    }
    return rgba.save(out, "PNG") ? 0 : 1;
}

// Turns each PNG of the folder into a frame through MakePackThumbnail, which adds to the open
// archive. One bad picture doesn't stop the run; it is only counted, and the count decides between
// Abandon and Commit and sets the exit code.
int Create(const QString& folder, const QString& out, const QString& description)
{
    QuietErrors();
    Zorpa::Packs::PackArchiveWriter archive;
    if (!archive.Create(out)) {
        Err(QStringLiteral("Error creating ") + out);
        return 1;
    }
    // Sorted by name, so the frames are added in the same order wherever the folder lies.
    const QStringList files =
        QDir(folder).entryList(QStringList{QStringLiteral("*.png")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    int skipped = 0;
    for (const QString& f : files) {
        QString why;
        if (!PackManager::MakePackThumbnail(archive, folder + QLatin1Char('/') + f, &why)) {
            Err(QStringLiteral("skipped: ") + why);
            ++skipped;
        }
    }
    // Also true for a folder without PNG files (0 == 0). With three files, one skipped still
    // commits and exits with 2, while three skipped abandon the archive and exit with 1.
    if (skipped == files.size()) {
        archive.Abandon();
        Err(QStringLiteral("no frame could be made: nothing written"));
        return 1;
    }
    if (!archive.Commit(description)) {
        Err(QStringLiteral("Error closing ") + out);
        return 1;
    }
    return skipped > 0 ? 2 : 0;
}

int List(const QString& path)
{
    QFile f;
    QString why;
    if (!Zorpa::OpenRegularFile(f, path, QIODevice::ReadOnly, &why)) {
        Err(QStringLiteral("Error opening %1: %2").arg(path, why));
        return 1;
    }
    // Checked before readAll, so an oversized list is never loaded into memory.
    if (f.size() > kMaxPackListBytes) {
        Err(QStringLiteral("refused: list larger than 16 MiB"));
        return 1;
    }
    QString text = QString::fromUtf8(f.readAll());
    // A leading byte order mark would otherwise count as part of the first entry's text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Refused entries are collected while parsing and printed after the accepted ones, so their
    // lines don't show where they stood in the list. They leave the exit code at 0.
    QStringList refusals;
    for (const PackListEntry& e : ParsePackListText(text, &refusals)) {
        const QImage thumb = PackManager::DecodeLimitedImage(QByteArray::fromBase64(e.imageBase64), "PNG");
        Out(QStringLiteral("%1\t%2\t%3")
                .arg(e.fileName, PackManager::EnglishPackName(e.description),
                     thumb.isNull() ? QStringLiteral("none")
                                    : QStringLiteral("%1x%2").arg(thumb.width()).arg(thumb.height())));
    }
    for (const QString& r : refusals)
        Out(QStringLiteral("refused: ") + r);
    return 0;
}

// Builds one 8-bit mask, from an archive entry, a picture's alpha or its grey values, and runs the
// detection on it. args[0] must exist; RunPackCommand checks that.
int Holes(const QStringList& args)
{
    QImage mask;
    // The archive branch needs both the .zip ending and a NAME; anything else is loaded as a
    // picture.
    if (args[0].endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) && args.size() >= 2) {
        Zorpa::Packs::PackArchiveReader archive;
        if (!archive.Open(args[0]))
            return 1;
        const int m = archive.Find(args[1] + QStringLiteral(".mask"));
        if (m < 0)
            return 1;
        mask = PackManager::DecodeLimitedImage(archive.Read(m), "PNG", PackManager::PictureSize::Frame)
                   .convertToFormat(QImage::Format_Grayscale8);
    } else {
        QImage image(args[0]);
        if (image.isNull())
            return 1;
        // With an alpha channel, only the alpha forms the mask and the colours are ignored;
        // without one, the brightness is used.
        if (image.hasAlphaChannel()) {
            const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
            mask = QImage(argb.size(), QImage::Format_Grayscale8);
            for (int y = 0; y < argb.height(); ++y) {
                const QRgb* p = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
                uchar* d = mask.scanLine(y);
                for (int x = 0; x < argb.width(); ++x)
                    d[x] = uchar(qAlpha(p[x]));
            }
        } else {
            mask = image.convertToFormat(QImage::Format_Grayscale8);
        }
    }
    const Zorpa::Packs::HoleResult result = Zorpa::Packs::DetectFrameHoles(mask);
    Out(QStringLiteral("level %1 wholeFrame %2 holes %3")
            .arg(result.level)
            .arg(result.wholeFrame ? 1 : 0)
            .arg(result.holes.size()));
    for (const auto& h : result.holes)
        Out(QStringLiteral("hole %1 centre %2,%3 size %4x%5")
                .arg(h.id)
                .arg(double(h.centreX))
                .arg(double(h.centreY))
                .arg(h.width)
                .arg(h.height));
    return 0;
}

// Exit code 2 means wrong arguments, 1 a download that did not succeed.
int Fetch(const QStringList& args)
{
    if (args.size() < 2)
        return 2;
    // Stays -1 when --size is missing, and toLongLong gives 0 for text that is no number; the
    // check after the loop refuses both.
    qint64 size = -1;
    QString sha;
    QString ca;
    for (int i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--size"))
            size = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--sha256"))
            sha = args[i + 1];
        else if (args[i] == QLatin1String("--ca"))
            ca = args[i + 1];
        else
            return 2;
    }
    // A SHA-256 is 32 bytes, so 64 hex digits. Only the length is tested here.
    if (size <= 0 || sha.size() != 64) {
        Err(QStringLiteral("fetch needs --size and --sha256"));
        return 2;
    }
    // Replaces the configuration's CA list instead of adding to it, so it must happen before the
    // download starts.
    if (!ca.isEmpty()) {
        const QList<QSslCertificate> certs = QSslCertificate::fromPath(ca, QSsl::Pem);
        if (certs.isEmpty()) {
            Err(QStringLiteral("no certificate in ") + ca);
            return 2;
        }
        Zorpa::Packs::PackSslConfiguration().setCaCertificates(certs);
    }
    QuietErrors();
    DownloadStatus::ShowWindow() = false;
    // An unset or empty variable keeps the built-in limit.
    if (!qEnvironmentVariableIsEmpty("ZORPA_PACK_STALL_MS"))
        DownloadStatus::StallWindowMs() = qEnvironmentVariableIntValue("ZORPA_PACK_STALL_MS");
    if (!qEnvironmentVariableIsEmpty("ZORPA_PACK_MIN_RATE"))
        DownloadStatus::MinimumBytesPerSecond() = qEnvironmentVariableIntValue("ZORPA_PACK_MIN_RATE");
    DownloadStatus dialog;
    const bool ok = dialog.download(QUrl(args[0]), args[1], size, sha);
    return ok && QFileInfo::exists(args[1]) ? 0 : 1;
}

} // namespace

// Forms with a fixed argument count must match it exactly; an unknown word or a wrong count falls
// through to 2. Fetch checks its own arguments.
int RunPackCommand(const QStringList& args)
{
    if (args.isEmpty())
        return 2;
    const QString sub = args[0];
    const QStringList rest = args.mid(1);
    if (sub == QLatin1String("info") && rest.size() == 1)
        return Info(rest[0]);
    if (sub == QLatin1String("frame") && rest.size() == 3)
        return Frame(rest[0], rest[1], rest[2]);
    if (sub == QLatin1String("create") && rest.size() == 3)
        return Create(rest[0], rest[1], rest[2]);
    if (sub == QLatin1String("list") && rest.size() == 1)
        return List(rest[0]);
    if (sub == QLatin1String("holes") && !rest.isEmpty())
        return Holes(rest);
    if (sub == QLatin1String("fetch"))
        return Fetch(rest);
    return 2;
}

} // namespace ImgProbe
