// The save options of the PSD and PSB formats: the kept transparency,
// profile, EXIF/IPTC, layers and paths choices (remembered in the settings
// group "<options group>/PSD"), the bits per sample of the image, and what
// the attach step prepared for the writer: the layer records (bottom layer
// first), the indexes of the selected records, the document paths and the
// document itself. Version 1 writes PSD, 2 PSB.
#pragma once

#include "document/DocumentPaths.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/psd/PsdLayerRecord.h"

#include <QStringList>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsPSD : public FileSaveOptionsBase
{
public:
    // Bits per sample from the channel type: -1 8, -2 16, -3 32.
    FileSaveOptionsPSD(FileFormatBase* format, int colorModel, int type, int used, int lost, const QString& groupName,
                       uint16_t version, bool withPanel);
    // Writes the kept choices back to the settings.
    ~FileSaveOptionsPSD() override;

    void LoadSettings();
    void SaveSettings();

    // Whether a feature bit is both used by the document and kept.
    bool Writes(int bit) const { return (Used & bit) && (Kept & bit); }

    uint16_t BitsPerSample = 8;
    uint16_t Version = 1;
    std::vector<PsdLayerRecord> LayerRecords;
    std::set<int32_t> SelectedRecords;
    std::vector<DocPath::ptr_t> DocPaths;
    DocumentPtr Document;
    // Layers the file keeps only as pixels (text on a path, smart objects)
    // and adjustment layers it keeps without their settings, as the attach
    // step found them.
    QStringList PixelOnlyLayers;
    QStringList LayersWithoutSettings;
    // Per layer, the effects of a kind the file holds once a layer (outer
    // and inner glow, satin, one relief effect) that come after the first.
    std::vector<std::pair<QString, QStringList>> DroppedEffects;

    // The warning before the save that names what the file loses of the
    // layers, one line per kind of loss; empty when it loses nothing.
    QString LostLayersText() const;
};

// The key of the options' settings group and of their panel.
inline constexpr char kPsdSettingsKey[] = "PSD";

} // namespace Zorpa::Document::FileFormat
