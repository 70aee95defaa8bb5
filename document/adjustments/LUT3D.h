// The 3D lookup table, its ".cube" and ".3dl" texts, the process-wide LUT
// library cache and the 3D LUT adjustment.
//
// A table maps an RGB triple through an optional 1D part (one curve per
// channel) and then an optional 3D part (a cube of RGB nodes, red slowest in
// memory, blue fastest), each with an optional input range. Tables are
// shared through std::shared_ptr by the cache, the adjustments and the
// processing, and are never changed while shared.
//
// The library is the folder "LUTs" of the user presets (names as file
// names) and of the built-in presets (names with a leading "."). A name that
// is not a plain file name (a separator, "..", a drive or an absolute path)
// is refused: nothing outside the two folders is read, written or deleted.
#pragma once

#include "cmm/GridInterp.h"
#include "document/adjustments/AdjustmentKinds.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class QIODevice;

namespace Zorpa::Document {

class cLUT_1D3_3D;

class Adjustment_LUT3D : public Adjustment
{
    Q_OBJECT
public:
    struct sParams
    {
        QString name; // "Name": file name in the library; "." first: built in
        QString title;
        QString copyright;
        QString createdBy;
        QStringList comments;
        QByteArray presetData;
        int32_t revision = 0; // nonzero in a cache record: read the file again
        std::shared_ptr<cLUT_1D3_3D> table;
        bool trilinear = false; // false: tetrahedral
    };

    Adjustment_LUT3D() = default;
    Adjustment_LUT3D(const Adjustment_LUT3D& o) : Adjustment(o), params(o.params) {}
    Scriptable* Clone() const override { return new Adjustment_LUT3D(*this); }
    void SaveParams(SettingsGroupRW& group) const override;
    void LoadParams(const SettingsGroupRO& group) override;
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::LUT3D; }
    bool IsEqual(const Adjustment& other) const override;
    void AdjustProcessingFormat(uint32_t& mask, int& type, DataStorage::PixelPlane::ProfilePtr& profile) const override;
    void Process(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst,
                 const DataStorage::UpdateRegion& region, int level, DataStorage::ProgressData* progress,
                 BlendPool& cache) const override;

    // The cache's table for the record's name (LUTCache::Load).
    static bool EnsureLUT(sParams& params);
    // The library path of the record's name; empty for an empty or unsafe
    // name.
    static QString LUTFilePath(const sParams& params);

    // Process loads the table into its own copy when the record has none.
    mutable sParams params;
};

class cLUT_1D3_3D
{
public:
    // Largest sizes a file may announce: checked before anything is
    // allocated.
    static constexpr int kMax1DSize = 65536;
    static constexpr int kMax3DSize = 256;

    int32_t kind = 1; // 1 ".3dl" or built; 2 ".cube" with TITLE/DOMAIN; 3 other ".cube"
    int32_t applyMask = 3;
    std::vector<float> curves[3];
    int32_t size1D = 0;
    bool has1D = false;
    bool hasRange1D = false;
    float scale1D[3] = {1, 1, 1};
    float offset1D[3] = {0, 0, 0};
    CMM::sGridTable grid;
    bool has3D = false;
    bool hasRange3D = false;
    float scale3D[3] = {1, 1, 1};
    float offset3D[3] = {0, 0, 0};
    QString errorText;

    // Sizes a part and fills it with the identity; clears its present flag.
    void Set1DSize(int n);
    void Set3DSize(int n);
    int Grid3DSize() const { return grid.params.gridPoints; }
    bool HasData() const { return !curves[0].empty() || !grid.nodes.empty(); }

    // One RGB triple; in and out may alias.
    void Apply(const float* in, float* out, bool trilinear) const;
    static float Lookup1D(int size, float x, const std::vector<float>& curve);

    // Read a device into the record (replacing its table and texts, keeping
    // its name) and answer true; on failure the record is untouched and
    // `error` (when given) tells why.
    static bool ReadCube(QIODevice& device, Adjustment_LUT3D::sParams& params, QString* error = nullptr);
    static bool Read3DL(QIODevice& device, Adjustment_LUT3D::sParams& params, QString* error = nullptr);
    static bool WriteCube(QIODevice& device, const Adjustment_LUT3D::sParams& params);
    static bool Write3DL(QIODevice& device, const Adjustment_LUT3D::sParams& params);
    // By the extension (".cube" or ".3dl", any case), atomically; false for
    // any other extension.
    static bool SaveFile(const QString& path, const Adjustment_LUT3D::sParams& params);
    // Reads a file by its extension.
    static bool ReadFile(const QString& path, Adjustment_LUT3D::sParams& params, QString* error = nullptr);
};

// A header comment of a table file that carries a property keyword: the
// keyword (any case, a prefix) after leading white space and "#", then the
// rest trimmed and stripped of leading ':' and ' '. false, target untouched,
// when nothing is left.
bool MatchLUTProperty(const QString& comment, const QString& keyword, QString& target);

// Bit depth of the integers of a ".3dl" text from its largest value.
int LUTBitDepth(int largest);

// Maps the RGB channels of a plane through a table: -1, -2, -3 and -4
// sample types (others: nothing).
void ProcessLUT3D(int sampleType, const DataStorage::RectList& rects, DataStorage::ProgressData* progress,
                  const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const cLUT_1D3_3D& table,
                  bool trilinear);

class LUTCache
{
public:
    using Record = Adjustment_LUT3D::sParams;

    // The process-wide cache, built (and its folders listed) on first use;
    // null after its destruction at exit.
    static LUTCache* Instance();

    void ScanFolder(bool builtIn);
    // Gives the record the table of its name, reading the file when the
    // cache has none yet or its record is stale. True when the record then
    // has a table with data.
    bool Load(Record& record);
    bool Register(const QString& name);
    bool RegisterCopy(const Record& record);
    // Deletes a user table (file included); built-in and unsafe names are
    // refused.
    bool Remove(const QString& name);
    bool SaveToLibrary(const Record& record, bool refuseExisting);
    std::map<QString, std::shared_ptr<Record>> Records() const;
    int ChangeCount() const { return m_changeCount; }

    // A name that stays inside a library folder: a plain file name, no
    // separator, no "..", not absolute; "." first only for a built-in name.
    static bool IsSafeName(const QString& name);

    ~LUTCache();

private:
    LUTCache();
    mutable QMutex m_mutex;
    std::map<QString, std::shared_ptr<Record>> m_records;
    int m_changeCount = 1;
};

} // namespace Zorpa::Document
