// The save dialog and the application's dialog provider: see SaveAsDialog.h.
#include "fileformat/ui/SaveAsDialog.h"

#include "core/ProductInfo.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"
#include "fileformat/ui/SavePanels.h"
#include "gui/FileDialogColumns.h"
#include "gui/FileOptionsDialog.h"
#include "gui/styles/StyleSelection.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSizePolicy>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// The texts of the lost-data question carry their own disambiguation.
QString TrAttention(const char* text) { return QCoreApplication::translate("FileFormat", text, "Attention"); }

// The lost bits that the question names, in the order it names them. 0x20
// (the current entry of a state list) has no text and never asks.
struct LostText
{
    int bit;
    const char* text;
};
constexpr LostText kLostTexts[] = {
    {kLostTransparency, "Transparency"},
    {kLostProfile, "Profile"},
    {kLostExif, "EXIF/IPTC"},
    {kLostLayers, "Layers"},
    {kLostNonRasterLayers, "Not Raster Layers"},
    {kLostSmartObjects, "Smart Objects"},
    {kLostPaths, "Paths"},
    {kLostSelections, "Selections"},
    {kLostColorSpace, "Color Space"},
    {kLostBitDepth, "Bit Depth"},
    {kLostOwnInfo, "Zorpa Info"},
};

// Runs a call into a format under the format interface's rules: nothing
// escapes; the text stays as the format's last error.
template <class F>
bool Guarded(FileFormatBase* format, F&& f)
{
    try {
        f();
        return true;
    } catch (const FileFormatError& e) {
        format->SetLastError(FormatFailure(e));
    } catch (...) {
        format->SetLastError(FormatFailure(ErrorKind::Failed, TextUnknownException()));
    }
    return false;
}

// Whether the window keeps a layered source's layers in the format of
// shortName: the load hints "LayeredSource" and "LayersKeptBy".
bool LayeredSourceKeptBy(const MetaDataPtr& metadata, const char* shortName, bool* layered = nullptr)
{
    const auto& hints = metadata ? metadata->GetSection("/TMP/FileHints") : MetaData::SectionPtr();
    const bool marked = hints && hints->GetValue("LayeredSource").toBool() && shortName;
    if (layered)
        *layered = marked;
    if (!marked)
        return false;
    const QStringList keeping = hints->GetValue("LayersKeptBy").toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return keeping.contains(QString::fromLatin1(shortName), Qt::CaseInsensitive);
}

QString LayersKeptText()
{
    return Tr("The layers of the source are kept; the result is added on top of them as a new layer.");
}

QString LayersMergedText()
{
    return Tr("The layers of the source are merged: the result is saved as one flat picture.");
}

// The features the panel offers to keep are those the save will write: a
// picture whose profile is only the stand-in a load gave it (no profile in
// its file) has none to keep in a format that then writes none; a layered
// source whose layers the window saves into the format has layers to keep.
void OfferWhatIsWritten(FileFormatBase* format, const DataStorage::PixelPlane& plane, const MetaDataPtr& metadata,
                        int& used, int& lost)
{
    if ((used & kFeatureProfile) && !format->WritesStandInProfile() &&
        FileSaveOptionsBase::IsPlaceholderProfile(plane, metadata)) {
        used &= ~kFeatureProfile;
        lost &= ~kLostProfile;
    }
    if ((format->GetCapabilities() & kFeatureLayers) && LayeredSourceKeptBy(metadata, format->GetShortName()))
        used |= kFeatureLayers;
}

} // namespace

SaveFileDialog::SaveFileDialog(QWidget* parent, FileFormatManager* manager, FileFormatBase* format,
                               const QString& folder, const QString& fileName, const DataStorage::PixelPlane& plane,
                               const MetaDataPtr& metadata, const QString& groupName, bool checkFeatures)
    : m_parent(parent), m_manager(manager), m_format(format), m_plane(&plane), m_metadata(metadata),
      m_groupName(groupName)
{
    Prepare(folder, fileName, largerSide(), checkFeatures);
}

SaveFileDialog::~SaveFileDialog() = default;

unsigned SaveFileDialog::largerSide() const
{
    return unsigned(std::max(std::max(m_plane->Width(), m_plane->Height()), 0));
}

QString SaveFileDialog::LostFeaturesText(int lost)
{
    QStringList texts;
    for (const LostText& t : kLostTexts)
        if (lost & t.bit)
            texts << TrAttention(t.text);
    return texts.join(QStringLiteral(", "));
}

void SaveFileDialog::Prepare(const QString& folder, const QString& fileName, unsigned minSide, bool check)
{
    if (check && m_format && m_manager) {
        int used = 0, lost = 0;
        Guarded(m_format,
                [&] { m_format->CheckDocumentFeatures(*m_plane, m_plane->Profile(), m_metadata, used, lost); });
        const QString list = lost ? LostFeaturesText(lost) : QString();
        if (!list.isEmpty()) {
            FileFormatBase* suggestion = m_manager->FindFormat(QStringLiteral("zorpa"), 1, minSide, true);
            if (!suggestion)
                suggestion = m_manager->FindFormat(QStringLiteral("png"), 1, minSide, true);
            // Offering the format that is already chosen would be a question
            // without a choice (a PNG save that loses EXIF, say).
            if (suggestion && suggestion != m_format) {
                const QString text =
                    TrAttention("Writing to a file with the extension '%1' will lose the: %2,\nChange the format to "
                                "'%3'")
                        .arg(QString::fromUtf8(m_format->GetShortName()), list,
                             QString::fromUtf8(suggestion->GetShortName()));
                const int pressed = FileDialogHooks::Current().warning(
                    m_parent, TrAttention("Lost data"), text, int(QDialogButtonBox::Yes | QDialogButtonBox::No));
                if (pressed == QDialogButtonBox::Yes) {
                    m_format = suggestion;
                } else {
                    // Looking the choice up again puts it back in front of
                    // the suggestion in the manager's lists.
                    if (FileFormatBase* again =
                            m_manager->FindFormat(QString::fromUtf8(m_format->GetShortName()), 1, minSide, true))
                        m_format = again;
                }
            }
        }
    }

    QStringList filters;
    if (m_manager)
        for (FileFormatBase* f : m_manager->Formats())
            if (f && (f->GetCapabilities() & kFeatureSave) && unsigned(f->GetMaxSide()) >= minSide)
                filters << QString::fromUtf8(f->GetFilter() ? f->GetFilter() : "");
    m_filter = filters.join(QStringLiteral(";;"));

    if (!fileName.isEmpty()) {
        QString name = QFileInfo(fileName).completeBaseName();
        if (m_format)
            name += QLatin1Char('.') + QString::fromUtf8(m_format->GetShortName());
        m_defaultPath = QFileInfo(QDir(folder), name).absoluteFilePath();
    }
}

QString SaveFileDialog::LayersNote(const MetaDataPtr& metadata, const char* shortName)
{
    bool layered = false;
    const bool kept = LayeredSourceKeptBy(metadata, shortName, &layered);
    if (!layered)
        return QString();
    return kept ? LayersKeptText() : LayersMergedText();
}

std::unique_ptr<QDialog> SaveFileDialog::BuildOptionsDialog(QWidget* parent, QWidget* panel, bool modernStyle,
                                                            const QString& note)
{
    std::unique_ptr<QDialog> dialog;
    if (modernStyle)
        dialog.reset(
            new GUI::FileOptionsDialog(parent, GUI::Movable | GUI::ShowIcon | GUI::ShowTitle | GUI::CloseButton));
    else
        dialog.reset(new QDialog(parent));
    dialog->setObjectName(QStringLiteral("SaveOptionsDialog"));
    dialog->setWindowTitle(GetLocalizedProductName());
    dialog->setModal(true);

    auto* grid = new QGridLayout(dialog.get());
    grid->addWidget(panel, 0, 0);
    int row = 1;
    if (!note.isEmpty()) {
        auto* label = new QLabel(note, dialog.get());
        label->setObjectName(QStringLiteral("layersNote"));
        label->setWordWrap(true);
        label->setContentsMargins(7, 4, 7, 4);
        // As wide as the panel: the text wraps instead of widening the dialog.
        label->setMaximumWidth(std::max(panel->sizeHint().width(), panel->minimumWidth()));
        grid->addWidget(label, row++, 0);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog.get());
    buttons->setObjectName(QStringLiteral("buttonBox"));
    if (modernStyle) {
        auto* line = new QFrame(dialog.get());
        line->setObjectName(QStringLiteral("buttonsLine"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(line, row, 0);
        grid->addWidget(buttons, row + 1, 0);
        buttons->setContentsMargins(0, 0, 7, 0);
        grid->setContentsMargins(0, 0, 0, 5);
        grid->setSpacing(5);
        GUI::FileOptionsDialog::ApplyWindowFlags(grid, GUI::ReserveTitleBar);
    } else {
        grid->addWidget(buttons, row, 0);
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    return dialog;
}

bool SaveFileDialog::Exec()
{
    auto fail = [this](const FormatFailure& failure) {
        if (m_manager)
            m_manager->SetLastError(failure);
        m_options.Reset();
        return false;
    };
    if (!m_manager)
        return fail(CanceledFailure());

    const FileDialogHooks hooks = FileDialogHooks::Current();
    const QString answer =
        hooks.getSaveFileName(m_parent, Tr("Save as"), m_defaultPath, m_filter, nullptr, QFileDialog::Options());
    if (answer.isEmpty())
        return fail(CanceledFailure());

    const QFileInfo info(answer);
    const QString path = info.absoluteFilePath();
    // An unknown or missing suffix falls back to the most recently used
    // writable format that can hold the image; the name stays as typed. The
    // suffix of a writable format that cannot hold the image (a JPEG name
    // for a picture wider than JPEG allows) is refused instead: the
    // fallback would put another format's data under that suffix.
    const QString suffix = info.suffix();
    FileFormatBase* found = m_manager->FindFormat(suffix, 1, largerSide(), true);
    if (!found && !suffix.isEmpty() && m_manager->CanLoadOrSave(suffix, 1))
        return fail(NotOfFormatFailure());
    if (!found)
        found = m_manager->FindFormat(suffix, 1, largerSide(), false);
    if (!found)
        return fail(NotOfFormatFailure());
    m_format = found;

    int used = 0, lost = 0;
    Guarded(m_format, [&] { m_format->CheckDocumentFeatures(*m_plane, m_plane->Profile(), m_metadata, used, lost); });
    OfferWhatIsWritten(m_format, *m_plane, m_metadata, used, lost);

    if (!m_options || m_options->Format != m_format) {
        // The old options go first: they write their remembered choices
        // back, and the new ones read them.
        m_options.Reset();
        InstallSavePanels();
        SaveOptionsPtr made;
        const bool ok = Guarded(m_format, [&] {
            made = m_format->CreateSaveOptionsWithPanel(ColorModelOfPlane(*m_plane), m_plane->GetCommonType(),
                                                        m_plane->Size(), used, lost, m_groupName);
        });
        if (!ok || !made) {
            const FormatFailure& failure = m_format->GetLastFailure();
            return fail(failure.isEmpty() ? NotOfFormatFailure() : failure);
        }
        m_options = made;
    }

    QWidget* panel = m_options->Panel.data();
    QString note = LayersNote(m_metadata, m_format->GetShortName());
    // A panel with a choice to keep the layers says what its box says.
    QCheckBox* layersBox =
        panel && (used & kFeatureLayers) ? panel->findChild<QCheckBox*>(QStringLiteral("chLayers")) : nullptr;
    if (layersBox && !note.isEmpty())
        note = layersBox->isChecked() ? LayersKeptText() : LayersMergedText();
    const bool choices = panel && !panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    // A format without choices still says what becomes of a layered
    // source's layers.
    if (!choices && !note.isEmpty()) {
        panel = new QWidget();
        panel->setMinimumWidth(300);
    }
    if (choices || !note.isEmpty()) {
        panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        // The profile box names the profile the file will carry: none for a
        // picture that has none to keep.
        if (const ProfilePtr profile = (used & kFeatureProfile) ? m_plane->Profile() : ProfilePtr()) {
            const QString description = profile->Description();
            if (!description.isEmpty())
                if (auto* widget = qobject_cast<SaveOptionsBaseWidget*>(panel))
                    widget->SetProfileName(description);
        }
        std::unique_ptr<QDialog> dialog = BuildOptionsDialog(m_parent, panel, Style::IsModernStyle(), note);
        if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("layersNote")); label && layersBox)
            connect(layersBox, &QCheckBox::toggled, label,
                    [label](bool kept) { label->setText(kept ? LayersKeptText() : LayersMergedText()); });
        const int result = hooks.runDialog(*dialog);
        // The panel is a child of the dialog now and goes with it; the
        // options' guarded pointer turns null.
        dialog.reset();
        if (result != QDialog::Accepted)
            return fail(CanceledFailure());
    }

    if (!Guarded(m_format, [&] { m_format->AttachDocument(m_options, *m_plane, m_plane->Profile(), m_metadata); })) {
        const FormatFailure& failure = m_format->GetLastFailure();
        return fail(failure.isEmpty() ? FormatFailure(ErrorKind::Failed, TextUnknownException()) : failure);
    }
    m_options->TargetPath = path;
    m_options->OutputDevice = nullptr;
    return true;
}

void SaveFileDialog::OnFinished() {}

// ------------------------------------------------------------------ provider

SystemFileDialogProvider::~SystemFileDialogProvider() = default;

SaveOptionsPtr SystemFileDialogProvider::RunSaveDialog(QWidget* parent, FileFormatManager* manager,
                                                       FileFormatBase* format, const QString& folder,
                                                       const QString& fileName, const DataStorage::PixelPlane& plane,
                                                       const MetaDataPtr& metadata, const QString& groupName,
                                                       bool checkFeatures)
{
    if (!CanShowFileDialogs()) {
        qCWarning(lcFf(), "save dialog asked for outside the GUI thread; answered as cancelled");
        if (manager)
            manager->SetLastError(CanceledFailure());
        return SaveOptionsPtr();
    }
    SaveFileDialog dialog(parent, manager, format, folder, fileName, plane, metadata, groupName, checkFeatures);
    return dialog.Exec() ? dialog.Options() : SaveOptionsPtr();
}

void InstallSystemFileDialogs()
{
    InstallSavePanels();
    Zorpa::GUI::InstallFileDialogColumnFit();
    static SystemFileDialogProvider provider;
    FileFormatManager::SetFileDialogProvider(&provider);
}

} // namespace Zorpa::Document::FileFormat
