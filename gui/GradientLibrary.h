// The gradient library panel: the user's gradients (stored in the settings
// group "Gradient/GradientLibrary") after the installed presets, each list item
// painted as a gradient preview, with a name field and buttons to add, delete,
// import and export ("*.gradlib", see gui/GradientLibraryFile.h). Every living
// library listens to one process-wide signaller and reloads when another one
// stored a change.
#pragma once

#include "document/analysis/GradientData.h"

#include <QStyledItemDelegate>
#include <QWidget>

#include <map>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace Zorpa {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Zorpa

namespace Zorpa::GUI {

class GradientLibrary;

// Tells every library that the stored library changed.
class Signaller : public QObject
{
    Q_OBJECT
signals:
    void notify();
};

class GradientsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GradientsDelegate(GradientLibrary* library);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    GradientLibrary* library;
};

class GradientLibrary : public QWidget
{
    Q_OBJECT
public:
    struct Entry
    {
        QString name;
        Document::GradientData gradient;
    };
    // Asks AddGradient for the next free user id.
    static constexpr int kNextId = -1001;

    explicit GradientLibrary(QWidget* parent = nullptr);
    ~GradientLibrary() override;

    void SetGradient(const Document::GradientData& gradient);
    Document::GradientData GetGradient(int id) const;
    // Loads from the group "Gradient" (its sub-group "GradientLibrary"), unless
    // its "Timestamp" is the one last seen.
    void LoadFromSettings(const SettingsGroupRO& gradientGroup);
    void SaveToGroup(SettingsGroupRW& gradientGroup);
    void SaveToSettings();
    // Appends an entry and its list item; returns the id used.
    int AddGradient(const Document::GradientData& gradient, const QString& name, bool select, int id);
    // The installed presets ("gradient.presets" in the installed presets
    // folder), ids minus 1000.
    void LoadPresets();

    // Replaces the user's gradients by those of a library file. The file is
    // read completely first: a file that cannot be read changes nothing and
    // shows a critical box. When the library holds user gradients the user is
    // asked first; declining changes nothing. Entries with negative ids
    // (presets of another installation) are skipped. Returns whether the
    // library was replaced.
    bool ImportFile(const QString& path);
    // The same without a user (probes, scripted paths): no box is shown, the
    // library is replaced without asking, and a refusal returns false with
    // its text in error.
    bool ImportFile(const QString& path, QString* error);
    // Writes the user's gradients (ids 0 and up) to a library file; a file
    // that cannot be written shows a critical box.
    bool ExportFile(const QString& path);
    // The same without a user: a refusal returns false with its text in error.
    bool ExportFile(const QString& path, QString* error);

    const std::map<int, Entry>& Entries() const { return entries; }
    const Document::GradientData& CurrentGradient() const { return currentGradient; }
    QString CurrentName() const { return currentName; }
    QListWidget* List() const { return list; }
    QLineEdit* NameEdit() const { return nameEdit; }
    QToolButton* NewButton() const { return btnNew; }
    QToolButton* DeleteButton() const { return btnDelete; }

    // Where presets are read from; empty restores the installed file.
    static void SetPresetsPath(const QString& path);

signals:
    void GradientSelected(int id);
    void LibraryChanged();

public slots:
    void Update();
    void OnGradientSelected(int id);

protected slots:
    void OnItemChanged(QListWidgetItem* item);
    void OnNewClicked();
    void OnDeleteClicked();
    void OnNameChanged();
    void OnExportClicked();
    void OnImportClicked();
    void OnEditFinished();
    void Retranslate();
    void ReloadLib();

private:
    bool Import(const QString& path, bool interactive, QString* error);
    bool Export(const QString& path, bool interactive, QString* error);
    void Clear();
    void UpdateDeleteButton();
    void AddEntries(const std::vector<struct GradientFileEntry>& read, bool presets);
    int CurrentId() const;
    QString LastFile() const;
    void SetLastFile(const QString& path);

    GradientsDelegate* delegate = nullptr;
    QListWidget* list = nullptr;
    QLineEdit* nameEdit = nullptr;
    QToolButton* btnNew = nullptr;
    QToolButton* btnDelete = nullptr;
    QToolButton* btnImport = nullptr;
    QToolButton* btnExport = nullptr;
    std::map<int, Entry> entries;
    Document::GradientData currentGradient;
    QString currentName;
    int nextId = 0;
    bool timestampKnown = false;
    uint32_t timestampSeen = 0;
};

} // namespace Zorpa::GUI
