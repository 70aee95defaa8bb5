// The save dialog of the format code.
//
// SaveFileDialog first checks what the chosen format would lose and offers
// to switch to a format that keeps more, then shows the system's save dialog
// with the writable formats that can hold the image, takes the format from
// the suffix the user typed, makes that format's save options with their
// panel, shows the panel in a confirmation dialog, and hands the prepared
// options back. Every call that meets the user goes through FileDialogHooks
// (FileDialogs.h).
//
// SystemFileDialogProvider is the application's dialog provider (open and
// save); InstallSystemFileDialogs puts it behind FileFormatManager's seam.
// The plug-in engine must not link this file: it saves nothing itself.
#pragma once

#include "fileformat/ui/FileDialogs.h"

#include <QObject>
#include <QString>

#include <memory>

class QDialog;
class QWidget;

namespace Zorpa::Document::FileFormat {

class SaveFileDialog : public QObject
{
    Q_OBJECT
public:
    // Keeps the arguments and runs Prepare(folder, fileName, larger side of
    // the plane, checkFeatures). The plane and the manager must outlive the
    // dialog.
    SaveFileDialog(QWidget* parent, FileFormatManager* manager, FileFormatBase* format, const QString& folder,
                   const QString& fileName, const DataStorage::PixelPlane& plane, const MetaDataPtr& metadata,
                   const QString& groupName, bool checkFeatures);
    ~SaveFileDialog() override;

    // The system dialog, then the options panel; true when the options are
    // ready (Options()). False leaves "Canceled by user" or "Bad File
    // Format" (or the format's own text when it made no options) as the
    // manager's last error.
    bool Exec();

    const SaveOptionsPtr& Options() const { return m_options; }
    FileFormatBase* Format() const { return m_format; }
    const QString& DefaultPath() const { return m_defaultPath; }
    const QString& Filter() const { return m_filter; }

    // The warning texts of the lost bits, in the order the question lists
    // them, joined by ", "; empty when none of the bits has a text.
    static QString LostFeaturesText(int lost);
    // What saving in the format of shortName does to the layers of a
    // layered source, from the load hints "LayeredSource" and "LayersKeptBy"
    // of metadata: kept with the result on top, or merged; empty when the
    // source is not marked layered.
    static QString LayersNote(const MetaDataPtr& metadata, const char* shortName);
    // The confirmation dialog around an options panel (the panel becomes its
    // child and dies with it), with note (when not empty) as a line of text
    // under the panel ("layersNote").
    static std::unique_ptr<QDialog> BuildOptionsDialog(QWidget* parent, QWidget* panel, bool modernStyle,
                                                       const QString& note = QString());

public slots:
    void OnFinished();

private:
    void Prepare(const QString& folder, const QString& fileName, unsigned minSide, bool check);
    unsigned largerSide() const;

    SaveOptionsPtr m_options;
    QWidget* m_parent = nullptr;
    FileFormatManager* m_manager = nullptr;
    FileFormatBase* m_format = nullptr;
    const DataStorage::PixelPlane* m_plane = nullptr;
    MetaDataPtr m_metadata;
    QString m_defaultPath;
    QString m_filter;
    QString m_groupName;
};

// Open dialog and save dialog.
class SystemFileDialogProvider : public OpenFileDialogProvider
{
public:
    ~SystemFileDialogProvider() override;
    SaveOptionsPtr RunSaveDialog(QWidget* parent, FileFormatManager* manager, FileFormatBase* format,
                                 const QString& folder, const QString& fileName, const DataStorage::PixelPlane& plane,
                                 const MetaDataPtr& metadata, const QString& groupName, bool checkFeatures) override;
};

// Installs a process-wide SystemFileDialogProvider (the application's
// start-up calls this once).
void InstallSystemFileDialogs();

} // namespace Zorpa::Document::FileFormat
