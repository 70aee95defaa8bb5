// Archive-level operations of the pack manager: description texts, entry
// writing and reading, and the pack icon.
#include "effects/packs/PackArchive.h"
#include "effects/EffectsLog.h"
#include "effects/packs/PackManager.h"

#include "core/ZorpaApplication.h"
#include "fileformat/LimitedPicture.h"

#include <QBuffer>
#include <QFileInfo>

using Zorpa::Packs::PackArchiveReader;
using Zorpa::Packs::PackArchiveWriter;
using Zorpa::Packs::PackEntryInfo;

namespace {

// Returns the text between "{{code|" and the next "}}". A missing block falls back to the English
// one, and a text without either comes back whole. With "{{en|Gold}}{{de|Golden}}", code "de"
// gives "Golden" and "fr" gives "Gold".
QString BlockText(const QString& text, const QString& code)
{
    const QString marker = QStringLiteral("{{") + code + QLatin1Char('|');
    int start = text.indexOf(marker);
    if (start >= 0) {
        start += marker.size();
    } else if (code != QLatin1String("en")) {
        const QString en = QStringLiteral("{{en|");
        start = text.indexOf(en);
        if (start < 0)
            return text;
        start += en.size();
    } else {
        return text;
    }
    const int end = text.indexOf(QStringLiteral("}}"), start);
    // A block that is not closed runs to the end of the text.
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

} // namespace

QString PackManager::LocalizedPackName(const QString& text)
{
    return LocalizedPackName(text, Zorpa::CurrentLanguageOrDefault());
}

QString PackManager::LocalizedPackName(const QString& text, const QString& language)
{
    // The marker search is case-sensitive, so the code is lowered first; "sp" is looked up under
    // "es".
    QString code = language.toLower();
    if (code == QLatin1String("sp"))
        code = QStringLiteral("es");
    return BlockText(text, code);
}

QString PackManager::EnglishPackName(const QString& text) { return BlockText(text, QStringLiteral("en")); }

bool PackManager::AddPackEntry(PackArchiveWriter& archive, const QString& name, const QByteArray& bytes)
{
    return archive.AddEntry(name, bytes);
}

QByteArray PackManager::ReadPackEntry(PackArchiveReader& archive, const PackEntryInfo& info)
{
    return archive.ReadCurrent(info);
}

QImage PackManager::DecodeLimitedImage(const QByteArray& bytes, const char* format, PictureSize size, QString* why)
{
    using namespace Zorpa::Document::FileFormat;
    // The decoder's return value is not passed on: callers test the image with isNull() and, where
    // they gave why, read the reason there.
    QImage image;
    DecodeLimitedPicture(bytes, format, size == PictureSize::Frame ? FramePictureLimits() : ThumbnailPictureLimits(),
                         image, why);
    return image;
}

// Walks the entries in archive order and stops at the first PNG that decodes. It works on QImage
// alone, which unlike QPixmap may be used outside the GUI thread.
QImage PackManager::LoadPackIconImage(const QString& archivePath)
{
    if (archivePath.isEmpty() || !QFileInfo(archivePath).isFile()) {
        qCWarning(lcEffects, "Invalid name of archive '%s'", qUtf8Printable(archivePath));
        return QImage();
    }
    PackArchiveReader archive;
    if (!archive.Open(archivePath)) {
        qCWarning(lcEffects, "Error opening of archive '%s'", qUtf8Printable(archivePath));
        return QImage();
    }
    QImage icon;
    const auto& entries = archive.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const PackEntryInfo& e = entries[i];
        if (!e.name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            continue;
        // The entry has to be selected before ReadCurrent. One that cannot be read or decoded is
        // skipped, so a later PNG can still become the icon.
        QByteArray bytes;
        if (archive.Select(int(i)))
            bytes = ReadPackEntry(archive, e);
        if (bytes.isEmpty()) {
            qCWarning(lcEffects, "Error unzip of file '%s'", qUtf8Printable(e.name));
            continue;
        }
        icon = DecodeLimitedImage(bytes);
        if (!icon.isNull())
            break;
    }
    // A failed close is only logged; the icon decoded by then is still returned.
    if (!archive.CloseChecked())
        qCWarning(lcEffects, "Error closing of archive '%s'", qUtf8Printable(archivePath));
    // Both sides must exceed 256: 1024 x 512 shrinks to 256 x 128, while 1000 x 200 keeps its
    // size.
    if (icon.width() > 256 && icon.height() > 256)
        icon = icon.scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return icon;
}

QPixmap PackManager::LoadPackIcon(const QString& archivePath)
{
    const QImage image = LoadPackIconImage(archivePath);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}
