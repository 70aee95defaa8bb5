// What one save is made of: the format that writes, the image and metadata it
// writes, where it goes, and which of the document's features the user keeps.
//
// FileSaveOptionsBase is the part every format shares; each format derives
// its own options class with its own remembered choices, read from the
// settings group "<group name>/<format key>" when the options are made and
// written back when they are destroyed. The three feature masks (used, kept,
// lost) drive the save dialog's warnings and FileFormatBase::PrepareSave.
#pragma once

#include "core/Settings.h"
#include "datastorage/PixelPlane.h"
#include "document/LayerVisitor.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatBase.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QIODevice;

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsBase : public Zorpa::RefCounted<Zorpa::MultiThreadedLocks>
{
public:
    using ptr_t = SaveOptionsPtr;

    // The shared part of every format's options constructor: used and lost as
    // given, kept 0, the group name or "FileOptions" when empty. A subclass
    // then reads its remembered choices (OpenSettings) and makes its panel.
    FileSaveOptionsBase(FileFormatBase* format, int used, int lost, const QString& groupName);
    // Deletes a panel that still exists and has no parent widget.
    ~FileSaveOptionsBase() override;

    // Recomputes the lost bits that follow from used and kept; returns them.
    virtual int UpdateLostFeatures();

    void SetUsedAlpha(bool on);      // kept 0x4
    void SetUsedProfile(bool on);    // kept 0x8
    void SetUsedExif(bool on);       // kept 0x10
    void SetUsedLayers(bool on);     // kept 0x40
    void SetUsedDocPaths(bool on);   // kept 0x200
    void SetUsedSelections(bool on); // kept 0x400
    void SetUsedOwnInfo(bool on);    // kept 0x800

    const QString& GetGroupName() const { return GroupName; }

    // The panels live in the interface library (fileformat/ui), above the
    // readers and writers: it registers one maker per format key ("BMP",
    // "Jpeg", ...; InstallSavePanels), so that a program that never shows a
    // panel loads no widget code. MakePanel sets Panel from the maker of
    // formatKey and leaves it empty when none is registered.
    using PanelMaker = QWidget* (*)(FileSaveOptionsBase* options);
    static void SetPanelMaker(const QString& formatKey, PanelMaker maker);
    static PanelMaker GetPanelMaker(const QString& formatKey);
    void MakePanel(const QString& formatKey);

    // The settings group "<group name>/<key>" of the application's settings.
    // Without a ZorpaApplication (tools, tests) the store set by
    // SetFallbackSettingsStore is used, else a process-wide in-memory store;
    // either is reached through a lock per call.
    SettingsGroupRW OpenSettings(const QString& formatKey) const;
    static void SetFallbackSettingsStore(ISettings* store);
    static ISettings* SettingsStore();

    // Reads "UsedAlpha", "UsedProfile", "UsedExif", "UsedLayers" and
    // "UsedDocPaths" (each only when the format keeps that feature, default
    // true) and applies them through the setters; WriteKeptFeatures stores
    // them back. Formats call these from their constructor and destructor.
    void ReadKeptFeatures(const SettingsGroupRO& group, int capabilities);
    void WriteKeptFeatures(SettingsGroupRO& group, int capabilities) const;

    // Whether a writer embeds feature: only what the source has (Used) and
    // the options keep.
    bool Embeds(int feature) const { return (Used & feature) && (Kept & feature); }
    // Whether the plane's profile is only the model's built-in profile that
    // a load put in place of one the source did not have (the load hint
    // "MissingProfile"): a file saved from an untagged source stays untagged.
    bool ProfileIsPlaceholder() const { return IsPlaceholderProfile(Plane, Meta); }
    // The same for a plane and its document metadata before any options
    // are made (the save dialog).
    static bool IsPlaceholderProfile(const DataStorage::PixelPlane& plane, const MetaDataPtr& meta);
    // Whether the plane's profile goes into the file: Embeds(profile) and
    // not a placeholder.
    bool EmbedsPlaneProfile() const { return Embeds(kFeatureProfile) && Plane.Profile() && !ProfileIsPlaceholder(); }

    int Used = 0;
    int Kept = 0;
    int Lost = 0;
    QString GroupName;
    DataStorage::PixelPlane Plane;
    MetaDataPtr Meta;
    QPointer<QWidget> Panel;
    FileFormatBase* Format = nullptr;
    QString TargetPath;
    QIODevice* OutputDevice = nullptr;
    // The format key last given to OpenSettings ("BMP", "Jpeg", ...), so that
    // tools can reach the same group.
    mutable QString SettingsKey;

private:
    void setKept(int bit, bool on) { Kept = on ? (Kept | bit) : (Kept & ~bit); }
};

// Counts the layer kinds of a document for the layered feature check.
class LayersCountVisitor : public Zorpa::Document::LayerVisitor
{
public:
    LayersCountVisitor() : LayerVisitor(true, true) {}
    ~LayersCountVisitor() override;
    void VisitGroup(LayerGroup* group) override;
    void VisitLayer(Layer* layer) override;

    int LayerCount = 0;
    int NonRasterCount = 0;
    int SmartObjectCount = 0;
    int Kind6Count = 0;
};

} // namespace Zorpa::Document::FileFormat
