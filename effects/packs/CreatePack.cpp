/*
 * Collects the details of a new pack in a dialog and builds the pack archive from a folder of PNG
 * files. createPack passes the file names already in the model to the dialog, whose done() refuses
 * to close with Accepted until its checks pass. MakePack then creates the archive, has
 * MakePackThumbnail add three entries for each usable picture, commits the archive with a
 * description and updates the model and the table selection. The order Create, entries, Commit
 * matters, and Abandon takes the place of Commit when no picture could be used.
 */
#include "effects/packs/CreatePack.h"

#include "effects/packs/PackArchive.h"
#include "effects/packs/PackManager.h"

#include "core/RegularFile.h"
#include "gui/ZorpaMessageBox.h"
#include "gui/ZorpaProgressWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using Zorpa::Packs::PackArchiveWriter;

namespace {

// Decides which characters survive into a proposed file name: letters and decimal digits, in ASCII
// and beyond. Underscores and hyphens are dropped, an accented letter is kept, and a superscript
// two is dropped because it is a number but not a decimal digit.
bool Counts(QChar c)
{
    const ushort u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return true;
    if (u < 128)
        return false;
    return c.isLetter() || c.category() == QChar::Number_DecimalDigit;
}

bool IsDigit(QChar c)
{
    return (c.unicode() >= '0' && c.unicode() <= '9') ||
           (c.unicode() >= 128 && c.category() == QChar::Number_DecimalDigit);
}

QStringList Words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

std::function<void(QWidget*, const QString&, const QString&)>& CreatePack::WarningHook()
{
    static std::function<void(QWidget*, const QString&, const QString&)> hook =
        [](QWidget* parent, const QString& title, const QString& text) {
            ZorpaMessageBox::warning(parent, title, text, QDialogButtonBox::Ok);
        };
    return hook;
}

std::function<void()>& CreatePack::BeepHook()
{
    static std::function<void()> hook = [] { QApplication::beep(); };
    return hook;
}

CreatePack::CreatePack(QWidget* parent, Qt::WindowFlags flags) : Zorpa::GUI::FileOptionsDialog(parent, 0x1D, flags)
{
    setObjectName(QStringLiteral("CreatePack"));
    resize(484, 165);
    setWindowTitle(QCoreApplication::translate("CreatePack", "Create New Pack"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 6, 7, 6);
    auto* form = new QFormLayout;
    edDescr = new QLineEdit(this);
    edDescr->setObjectName(QStringLiteral("edDescr"));
    edFilename = new QLineEdit(this);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    edFolder = new QLineEdit(this);
    edFolder->setObjectName(QStringLiteral("edFolder"));
    btnDir = new QPushButton(QCoreApplication::translate("CreatePack", "Browse"), this);
    btnDir->setObjectName(QStringLiteral("btnDir"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(edFolder);
    folderRow->addWidget(btnDir);
    form->addRow(QCoreApplication::translate("CreatePack", "Description of New Pack"), edDescr);
    form->addRow(QCoreApplication::translate("CreatePack", "Filename of New Pack"), edFilename);
    form->addRow(QCoreApplication::translate("CreatePack", "Folder with .png images"), folderRow);
    layout->addLayout(form);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    ApplyWindowFlags(layout, Zorpa::GUI::ReserveTitleBar);
    // QDialog::accept() and reject() both end in the virtual done(), so the override below sees
    // each attempt to close through the buttons.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textEdited fires for user edits only, not for setText, so a description set by the program
    // leaves the file name alone.
    connect(edDescr, &QLineEdit::textEdited, this, &CreatePack::descrEdited);
    connect(btnDir, &QPushButton::clicked, this, &CreatePack::browseFolder);
}

// Builds the name in one of two ways. Up to 50 characters, whole words are kept and joined by
// underscores; longer text is cut to 150 characters and only the start of each word is kept.
// Characters rejected by Counts are skipped in both, and text with no usable character gives just
// "Pack.zip".
QString CreatePack::ProposeFileName(const QString& description)
{
    QString out;
    if (description.size() <= 50) {
        bool anyWritten = false;
        for (const QString& word : Words(description)) {
            bool first = true;
            for (const QChar c : word) {
                if (!Counts(c))
                    continue;
                if (first) {
                    // The underscore goes before every word but the first, and also before a first
                    // word that starts with a digit: "3d frames" becomes "_3d_FramesPack.zip". It
                    // is added only once a usable character turns up, so "black & white" gives
                    // "Black_WhitePack.zip" with one underscore.
                    if (IsDigit(c) || anyWritten)
                        out += QLatin1Char('_');
                    out += c.toUpper();
                    first = false;
                    anyWritten = true;
                } else {
                    out += c.toLower();
                }
            }
        }
    } else {
        const QStringList words = Words(description.left(150));
        const int n = words.size();
        // Shares about 50 characters among the words, rounded to nearest, with at least 2 each: 12
        // words give (6 + 50) / 12 = 4, while 40 words give 1, which is raised to 2. The test on n
        // avoids a division by zero for blank text.
        const int k = n > 0 ? std::max(2, (n / 2 + 50) / n) : 0;
        for (const QString& word : words) {
            int taken = 0;
            for (const QChar c : word) {
                if (taken >= k)
                    break;
                if (!Counts(c))
                    continue;
                if (taken == 0) {
                    // Capitals mark the word starts here, so an underscore is needed only where a
                    // digit would open the name or run into a previous digit: "mp3" followed by
                    // "2" gives "Mp3_2".
                    if (IsDigit(c) && (out.isEmpty() || IsDigit(out.back())))
                        out += QLatin1Char('_');
                    out += c.toUpper();
                } else {
                    out += c.toLower();
                }
                ++taken;
            }
        }
    }
    return out + QStringLiteral("Pack.zip");
}

QString CreatePack::CorrectedFileName(const QString& name)
{
    QString n = name;
    if (n.endsWith(QLatin1String("Pack.zip"), Qt::CaseInsensitive))
        return n;
    if (!n.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        n += QStringLiteral(".zip");
    // Adding ".zip" may already have completed the ending: "framesPack" is now "framesPack.zip"
    // and stays, while "frames.zip" becomes "framesPack.zip".
    if (!n.endsWith(QLatin1String("Pack.zip"), Qt::CaseInsensitive))
        n.replace(QStringLiteral(".zip"), QStringLiteral("Pack.zip"), Qt::CaseInsensitive);
    return n;
}

// Each edit of the description overwrites the file name, even one typed by hand.
void CreatePack::descrEdited(const QString& text) { edFilename->setText(ProposeFileName(text)); }

void CreatePack::browseFolder()
{
    const QString dir = QFileDialog::getExistingDirectory(
        this, QCoreApplication::translate("CreatePack", "Select directory with .png images"), edFolder->text(),
        QFileDialog::ShowDirsOnly);
    if (!dir.isEmpty())
        edFolder->setText(dir);
}

// Ignores case, as MakePack does when it looks for a listed pack: "mypack.zip" is busy if
// "MyPack.zip" is known.
bool CreatePack::isBusy(const QString& name) const { return busyNames.contains(name, Qt::CaseInsensitive); }

// Runs the checks in order and acts on the first that fails. Returning without calling the base
// done() is what keeps the dialog open. A result other than Accepted skips the checks, so the user
// can cancel with incomplete fields.
void CreatePack::done(int result)
{
    if (result != QDialog::Accepted) {
        Zorpa::GUI::FileOptionsDialog::done(result);
        return;
    }
    const QString folder = edFolder->text();
    const QString name = edFilename->text();
    const QString busyText = QCoreApplication::translate("CreatePack", "This file name is busy (reserved or exists)");
    const QString warningTitle = QCoreApplication::translate("CreatePack", "Warning");
    bool focused = false;
    if (edDescr->text().isEmpty()) {
        edDescr->setFocus();
        focused = true;
    } else if (name.isEmpty()) {
        edFilename->setFocus();
        focused = true;
    } else if (!name.endsWith(QLatin1String("Pack.zip"), Qt::CaseInsensitive)) {
        // A corrected name is not accepted straight away: it is put in the field with a beep, and
        // the user has to confirm again. If it is busy, the typed name stays.
        const QString corrected = CorrectedFileName(name);
        if (isBusy(corrected)) {
            WarningHook()(this, warningTitle, busyText);
        } else {
            edFilename->setText(corrected);
            BeepHook()();
        }
        edFilename->setFocus();
        return;
    } else if (!Zorpa::Packs::IsPlainFileName(name)) {
        // A name that would leave the pack folder (or name no file) stays
        // in the field to be mended.
        edFilename->setFocus();
        BeepHook()();
        return;
    } else if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        edFolder->setFocus();
        focused = true;
    } else if (QDir(folder)
                   .entryList(QStringList{QStringLiteral("*.png")}, QDir::Files, QDir::Name | QDir::IgnoreCase)
                   .isEmpty()) {
        WarningHook()(this, warningTitle,
                      QCoreApplication::translate("CreatePack", "No *.png files found at ") + folder);
        edFolder->setFocus();
        return;
    }
    // An empty field or an invalid folder was found above. A busy file name is reported first and
    // takes the focus instead; otherwise the beep draws attention to the field already focused.
    if (focused) {
        if (isBusy(name)) {
            WarningHook()(this, warningTitle, busyText);
            edFilename->setFocus();
        } else {
            BeepHook()();
        }
        return;
    }
    if (isBusy(name)) {
        WarningHook()(this, warningTitle, busyText);
        edFilename->setFocus();
        return;
    }
    Zorpa::GUI::FileOptionsDialog::done(result);
}

// ---------------------------------------------------------------- making packs

QString PackManager::MakeUniqueName(const QStringList& list, const QString& text)
{
    // Drops an existing number before counting, so with "Frames (1)" and "Frames (2)" in the list,
    // "Frames (2)" becomes "Frames (3)" and not "Frames (2) (1)". The tails 4, 5 and 6 are the
    // lengths of " (1)", " (12)" and " (123)".
    QString base = text;
    if (text.endsWith(QLatin1Char(')'))) {
        for (const int tail : {4, 5, 6}) {
            const int at = text.size() - tail;
            if (at >= 0 && text.at(at) == QLatin1Char(' ') && at + 1 < text.size() &&
                text.at(at + 1) == QLatin1Char('(')) {
                base = text.left(at);
                break;
            }
        }
    }
    // Numbering starts at 1 without testing the bare text, so a caller should first check that the
    // text is taken. If all 1000 numbers are in use, the fallback is returned untested.
    for (int n = 1; n <= 1000; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(base).arg(n);
        if (!list.contains(candidate, Qt::CaseSensitive))
            return candidate;
    }
    return text + QStringLiteral(" [?]");
}

// Turns one PNG into three archive entries: a thumbnail under the file's own name, its alpha as
// ".mask" and its colours as ".data". All three are encoded in memory before the first is added,
// so a picture that cannot be read or encoded adds nothing to the archive.
bool PackManager::MakePackThumbnail(PackArchiveWriter& archive, const QString& path, QString* error)
{
    const int sep = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString entry = path.mid(sep + 1);
    // Returning false from the lambda lets each failure be a single return statement. With an
    // error string the text goes there and no box appears, which is how MakePack gathers its list.
    auto report = [&](const QString& text) {
        if (error)
            *error = text;
        else
            ReportError(nullptr, QStringLiteral("Error"), text);
        return false;
    };
    QFile file;
    QImage image;
    QString why;
    // A frame file larger than the largest frame picture is refused from
    // its size, before anything is read.
    const qint64 maxBytes = qint64(512) << 20;
    // Each failure in this chain leaves image null, so the one test below covers opening, size and
    // decoding.
    if (!Zorpa::OpenRegularFile(file, path, QIODevice::ReadOnly, &why)) {
    } else if (file.size() > maxBytes)
        why = QStringLiteral("%1 bytes, more than %2").arg(file.size()).arg(maxBytes);
    else
        image = DecodeLimitedImage(file.readAll(), "PNG", PictureSize::Frame, &why);
    if (image.isNull())
        return report(QStringLiteral("Error loading ") + path + QStringLiteral(": ") + why);

    QByteArray thumbBytes;
    {
        // Keeps the proportions within 256 x 256: 1000 x 500 becomes 256 x 128. Smaller pictures
        // are enlarged, so 64 x 64 becomes 256 x 256.
        const QImage thumb = image.scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QBuffer buffer(&thumbBytes);
        buffer.open(QIODevice::WriteOnly);
        if (thumb.isNull() || !thumb.save(&buffer, "PNG"))
            return report(QStringLiteral("Error making ") + path + QStringLiteral(" thumbnail"));
    }
    QByteArray maskBytes;
    {
        QImage mask(image.size(), QImage::Format_Grayscale8);
        if (mask.isNull())
            return report(QStringLiteral("Error making ") + path + QStringLiteral(" mask"));
        if (image.hasAlphaChannel()) {
            const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < argb.height(); ++y) {
                const QRgb* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
                // Rows are fetched one by one because QImage pads them to 4 bytes: a mask row 5
                // pixels wide takes 8 bytes.
                uchar* dst = mask.scanLine(y);
                for (int x = 0; x < argb.width(); ++x)
                    dst[x] = uchar(qAlpha(src[x]));
            }
        } else {
            mask.fill(255);
        }
        mask.setDotsPerMeterX(image.dotsPerMeterX());
        mask.setDotsPerMeterY(image.dotsPerMeterY());
        QBuffer buffer(&maskBytes);
        buffer.open(QIODevice::WriteOnly);
        if (!mask.save(&buffer, "PNG"))
            return report(QStringLiteral("Error making ") + path + QStringLiteral(" mask"));
    }
    QByteArray dataBytes;
    {
        QImage rgb(image.size(), QImage::Format_RGB888);
        // ARGB32 is not premultiplied, so colours are stored at full strength even where the
        // picture is partly transparent. JPEG has no alpha channel; the mask entry carries it.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        // A failed allocation skips the loop and is reported with the encoding result below, so
        // scanLine is not called on a null image.
        for (int y = 0; y < argb.height() && !rgb.isNull(); ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uchar* dst = rgb.scanLine(y);
            for (int x = 0; x < argb.width(); ++x) {
                dst[3 * x] = uchar(qRed(src[x]));
                dst[3 * x + 1] = uchar(qGreen(src[x]));
                dst[3 * x + 2] = uchar(qBlue(src[x]));
            }
        }
        rgb.setDotsPerMeterX(image.dotsPerMeterX());
        rgb.setDotsPerMeterY(image.dotsPerMeterY());
        QBuffer buffer(&dataBytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPEG");
        writer.setQuality(95);
        if (rgb.isNull() || !writer.write(rgb))
            return report(QStringLiteral("Error making ") + path + QStringLiteral(" data"));
    }
    if (!AddPackEntry(archive, entry, thumbBytes))
        return report(QStringLiteral("Error adding ") + path + QStringLiteral(" thumbnail"));
    if (!AddPackEntry(archive, entry + QStringLiteral(".mask"), maskBytes))
        return report(QStringLiteral("Error adding ") + path + QStringLiteral(" mask"));
    if (!AddPackEntry(archive, entry + QStringLiteral(".data"), dataBytes))
        return report(QStringLiteral("Error adding ") + path + QStringLiteral(" data"));
    return true;
}

QString PackManager::MakePack(const QString& folder, const QString& fileName, const QString& descriptionText)
{
    // Checks the name itself instead of relying on the dialog; a bad name returns an empty string
    // before any folder or archive is created.
    if (!Zorpa::Packs::IsPlainFileName(fileName) || !fileName.endsWith(QLatin1String("Pack.zip"), Qt::CaseInsensitive))
        return QString();
    const QString packFolder = PackFolder();
    QDir().mkpath(packFolder);
    // The same filter as in the dialog's check. QDir matches name filters without regard to case
    // by default, so ".PNG" files are included.
    const QStringList files =
        QDir(folder).entryList(QStringList{QStringLiteral("*.png")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    ZorpaProgressWindow* progress = nullptr;
    // Each return after this point has to delete the progress window first.
    if (isVisible() || parentWidget())
        progress = new ZorpaProgressWindow(QCoreApplication::translate("CreatePack", "Processing *.png files ..."),
                                           QCoreApplication::translate("CreatePack", "Create New Pack"), 0,
                                           files.size(), this);
    const QString archivePath = packFolder + QDir::separator() + fileName;
    PackArchiveWriter archive;
    if (!archive.Create(archivePath)) {
        delete progress;
        ReportError(nullptr, QStringLiteral("Error"), QStringLiteral("Error creating ") + archivePath);
        return QString();
    }
    // A file that does not make a frame is left out and named at the end;
    // the other frames still go in. Without any frame nothing is written.
    int i = 0;
    QStringList skipped;
    for (const QString& f : files) {
        QString why;
        if (!MakePackThumbnail(archive, folder + QDir::separator() + f, &why))
            skipped << why;
        ++i;
        if (progress) {
            progress->setText(QStringLiteral("# %1 : %2").arg(i).arg(f));
            progress->setValue(i);
        }
        // Lets the progress window repaint during the loop. User input is held back so that clicks
        // cannot start another action while the archive is being filled.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Each file adds at most one reason, so equal sizes mean that no frame was made. An empty
    // folder gives 0 == 0 and ends here too.
    if (skipped.size() == files.size()) {
        archive.Abandon();
        delete progress;
        ReportError(nullptr, QStringLiteral("Error"),
                    files.isEmpty() ? QStringLiteral("No .png files in ") + folder
                                    : QStringLiteral("No frame could be made:\n") + skipped.join(QLatin1Char('\n')));
        return QString();
    }
    if (!skipped.isEmpty())
        ReportError(
            nullptr, QStringLiteral("Error"),
            QStringLiteral("%1 of %2 files were left out of the pack:\n").arg(skipped.size()).arg(files.size()) +
                skipped.join(QLatin1Char('\n')));
    QString description = descriptionText;
    // The '$' goes before trimming, so "$ Frames" becomes "Frames", and a description of only '$'
    // and blanks falls through to the "No name" text.
    description.remove(QLatin1Char('$'));
    description = description.trimmed();
    if (description.isEmpty())
        description = QStringLiteral("No name (") + fileName + QLatin1Char(')');
    if (model_ && model_->packs.descriptions.contains(description, Qt::CaseSensitive))
        description = MakeUniqueName(model_->packs.descriptions, description);
    if (!archive.Commit(description)) {
        delete progress;
        ReportError(nullptr, QStringLiteral("Error"), QStringLiteral("Error closing ") + archivePath);
        return QString();
    }
    if (model_) {
        // A pack of the same name already listed is replaced in place.
        int row = -1;
        for (int r = 0; r < model_->packs.size(); ++r)
            if (model_->packs.fileNames.at(r).compare(fileName, Qt::CaseInsensitive) == 0)
                row = r;
        if (row >= 0) {
            model_->SetPackRow(archivePath, row);
        } else {
            const QString caption = LocalizedPackName(description);
            row = model_->rowCount();
            // Finds the first row whose caption sorts after the new one, starting at 1 so that row
            // 0 keeps its place. With "Autumn" in row 1 and "Winter" in row 2, "Summer" goes in at
            // 2; if nothing sorts later, it is appended.
            for (int r = 1; r < model_->rowCount(); ++r)
                if (QString::compare(LocalizedPackName(model_->packs.descriptions.at(r)), caption, Qt::CaseSensitive) >
                    0) {
                    row = r;
                    break;
                }
            model_->insertRows(row, 1);
            model_->SetPackRow(archivePath, row);
        }
        model_->setData(model_->index(row, 2), model_->packs.flags.at(row), Qt::UserRole);
        if (proxy_ && proxy_->filterMode != 2 && proxy_->filterMode != 4 && tblPacks) {
            const QModelIndex view = proxy_->mapFromSource(model_->index(row, 0));
            // The index is invalid when the proxy filters the row out; the current selection then
            // stays.
            if (view.isValid())
                tblPacks->setCurrentIndex(view);
            // A zero timer runs the scroll once control is back in the event loop, after the work
            // here is done.
            QTimer::singleShot(0, this, &PackManager::scrollToCurrent);
        }
    }
    rescan_ = true;
    delete progress;
    return archivePath;
}

void PackManager::createPack()
{
    CreatePack dialog(this);
    // Without a model the list is empty and no name counts as busy.
    dialog.busyNames = model_ ? model_->packs.fileNames : QStringList();
    if (dialog.exec() != QDialog::Accepted)
        return;
    MakePack(dialog.edFolder->text(), dialog.edFilename->text(), dialog.edDescr->text());
}
