// The PDF writer format object: see FileFormatPDF.h.
#include "fileformat/pdf/FileFormatPDF.h"

#include "core/Settings.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/pdf/FileSaveOptionsPDF.h"
#include "fileformat/pdf/PdfWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIODevice>

namespace Zorpa::Document::FileFormat {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

int ScreenResolution()
{
    const QString group = QStringLiteral("Units");
    const QString key = QStringLiteral("ScreenResolution");
    return SettingsGroupRO(FileSaveOptionsBase::SettingsStore(), group).value(key, 72).toInt();
}

} // namespace

FileFormatPDF::~FileFormatPDF() = default;

bool FileFormatPDF::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    if (!EnsureReadable(device))
        return false;
    if (device->seek(0) && device->read(5) == "%PDF-") {
        device->seek(0);
        return true;
    }
    LastError = TextBadFileFormat();
    return false;
}

bool FileFormatPDF::LoadPlane(QIODevice*, DataStorage::PixelPlane&, ProfilePtr&, MetaDataPtr&, QImage*,
                              DataStorage::ProgressData*)
{
    LastError = QStringLiteral("Unsupported loading") + QLatin1Char(' ') +
                QCoreApplication::translate("FileFormat", "[PDF] documents are written here, not read");
    return false;
}

SaveOptionsPtr FileFormatPDF::CreateSaveOptions(int, int, const QSize&, int used, int lost, const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsPDF(this, used, lost, groupName, false));
}

SaveOptionsPtr FileFormatPDF::CreateSaveOptionsWithPanel(int, int, const QSize&, int used, int lost,
                                                         const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsPDF(this, used, lost, groupName, true));
}

double FileFormatPDF::ResolutionOf(const MetaDataPtr& metadata)
{
    double resolution = ScreenResolution();
    if (metadata) {
        const MetaData::SectionPtr& std = metadata->GetSection("/STD");
        if (std && std->HasValue("XResolution") && std->HasValue("ResolutionUnit")) {
            resolution = std->GetValue("XResolution").toDouble();
            if (std->GetValue("ResolutionUnit").toInt() == 3)
                resolution *= 2.54;
        }
    }
    return resolution;
}

bool FileFormatPDF::Save(const SaveOptionsPtr& options, DataStorage::ProgressData*)
{
    return Guarded("FileFormatPDF::Save()", [&] {
        FileSaveOptionsBase* opts = options.get();
        if (!opts || !opts->OutputDevice)
            throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
        const DataStorage::PixelPlane& plane = opts->Plane;
        const double resolution = ResolutionOf(opts->Meta);
        PDF::Writer writer(opts->OutputDevice);
        writer.AddInfo(opts->Meta, QDateTime::currentDateTime());
        writer.AddPage(plane.Width(), plane.Height());
        writer.SetUserUnit(resolution);
        writer.AddImage(plane, QPoint(0, 0));
        writer.FinishPage();
        writer.Finish();
        return true;
    });
}

} // namespace Zorpa::Document::FileFormat
