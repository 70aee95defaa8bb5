// One level of a data pyramid shown as a grid of 128 x 128 texel textures.
//
// Each image draw item owns a grid. Once per frame the owner binds it to the
// pyramid (SetSource) and asks it to fit the visible part of a level and to
// upload what is stale (Update); the answer is the number of nodes still
// stale, so that the owner asks for another frame. The first update uploads
// everything; later ones spread the work over frames inside a 33 ms budget,
// nearest to the view's centre first.
//
// Texels come from a conversion state shared by every grid showing the same
// pyramid and channels (sCacheEntry): it picks the texture format and writes
// level pixels into texture memory, through the colour engine where the
// image's profile is not the monitor's. GUI thread only.
#pragma once

#include "core/ProjectiveMatrix.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/Rect.h"
#include "datastorage/RectList.h"
#include "datastorage/RefCounted.h"
#include "dataview/gpu/Texture.h"

#include <memory>
#include <vector>

namespace Zorpa::DataStorage {
class DataPyramid;
class DataPyramidLevel;
} // namespace Zorpa::DataStorage

namespace Zorpa::GPU {

using IRect = Detail::RectT<int>;

class cTextureGrid
{
public:
    static constexpr int kNode = 128;

    // Conversion state of one pyramid and channel set, shared between grids.
    class sCacheEntry : public Zorpa::RefCounted<Zorpa::MultiThreadedLocks>
    {
    public:
        using ptr_t = Zorpa::SharedPtr<sCacheEntry, Zorpa::NeverClone<sCacheEntry>>;
        explicit sCacheEntry(DataStorage::DataPyramid* pyramid) : pyramid(pyramid) {}
        ~sCacheEntry() override;

        // Chooses the texture format and the conversion for the shown
        // channels S of the pyramid on monitor profile M.
        void Prepare(int transaction, int shownMask, const CMM::cProfile::ptr_t& monitor);
        // Writes rect (level pixels) of a level at texels, rows pitch bytes
        // apart, in the texel layout of textureFormat. false for None.
        bool Upload(int level, const IRect& rect, uint8_t* texels, int pitch) const;

        // Converted texels of the levels, kept per 64 x 64 tile so that each
        // pixel goes through the colour transform once per change (only
        // with a converter and no palette).
        struct CacheTile
        {
            std::vector<uint8_t> texels; // 64 x 64 texels of TexelSize(textureFormat)
            bool valid = false;
        };
        struct LevelCache
        {
            int tilesAcross = 0;
            std::vector<CacheTile> tiles;
        };
        mutable std::vector<LevelCache> levelCache;
        mutable int conversions = 0; // tiles converted (tests)
        void convertWithNeutral(const DataStorage::DataPyramidLevel& level, const IRect& rect, uint8_t* out) const;
        // Marks the cached texels under a level-0 region as stale.
        void MarkStale(const DataStorage::RectList& region);
        // Upload only reads the pyramid (no colour transform, no level
        // cache): several nodes may be written at once from other threads.
        bool ReadsOnly() const { return !converter; }

        DataStorage::DataPyramid* pyramid;
        int shownMask = 0;
        int textureFormat = None;
        DataStorage::PixelFormat texelFormat; // what is read from the level
        CMM::cProcessing::ptr_t converter;    // null: read directly
        CMM::cProfile::ptr_t monitor;         // profile prepared for
        int transaction = 0;
        int singleChannel = 0;  // shown as gray: its id
        bool invertInk = false; // a single CMYK channel
        bool palette = false;
        bool hiddenRGB = false;
        // Colour channels hidden from a converted image: read, then set to a
        // neutral value (Lab: L 50, a 0, b 0; other models 0) before the
        // transform.
        uint32_t hiddenMask = 0;
        DataStorage::PixelFormat sourceFormat;
    };

    struct sNodeInfo
    {
        int flags = 0; // bit 0 current texels, bit 1 drawn since placed
        std::unique_ptr<cTexture> texture;
        float corners[8] = {};
        IRect screenBox;
        int size[2] = {0, 0};
    };

    cTextureGrid();
    ~cTextureGrid();
    cTextureGrid(const cTextureGrid&) = delete;
    cTextureGrid& operator=(const cTextureGrid&) = delete;

    // Binds the grid to the shared entry of the pyramid and channels;
    // true when there is something to show.
    bool SetSource(DataStorage::DataPyramid* pyramid, int channelMask, const CMM::cProfile::ptr_t& monitor);
    // Lays the grid out over nodeRange of a level (transform: level pixels to
    // viewport pixels) and uploads stale nodes; returns how many remain stale.
    int Update(const IRect& nodeRange, int level, double scaleX, double scaleY, const ProjectiveMatrix& transform,
               int minFilter, int magFilter, bool shareUniform);
    // Adds the screen boxes of nodes not drawn since placed (clipped).
    void CollectUndrawn(DataStorage::RectList& region, const IRect& clip) const;
    void ReleaseTextures();
    void Invalidate(int transaction);
    void OnSourceUpdated(int transaction);
    bool IsValid() const;
    bool IsProfileIndependent() const;
    bool HasTextures() const;
    int GetTextureFormat() const;
    bool IsReady() const { return IsValid() && !needsSource_ && staleCount_ == 0 && columns_ > 0; }

    // The nodes, row-major over nodeRange.
    std::vector<sNodeInfo>& Nodes() { return nodes_; }
    const std::vector<sNodeInfo>& Nodes() const { return nodes_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    IRect NodeRange() const { return nodeRange_; }
    IRect ScreenBounds() const { return screenBounds_; }
    int Level() const { return level_; }
    int StaleCount() const { return staleCount_; }
    int BatchSize() const { return batchSize_; }
    void SetBatchSize(int n) { batchSize_ = n; }
    const sCacheEntry* Entry() const { return entry_.get(); }
    // Tests: the adaptation of the batch size after a batch of n nodes
    // uploaded in t milliseconds.
    static int AdaptBatchSize(int batchSize, int n, int elapsedMs);

    // Process-wide registry of live entries (tests).
    static int LiveEntryCount();

private:
    IRect nodeImageRect(int column, int row) const;
    void placeNodes(const ProjectiveMatrix& transform);
    void buildQueue();
    // Uploads the listed nodes (index, image rectangle); returns how many
    // are current now.
    int uploadNodes(const std::vector<std::pair<int, IRect>>& work, bool shareUniform);
    bool lockNode(sNodeInfo& node, cTexture::sLock& lock, bool shareUniform);
    // Completes a locked node whose texels of rect are written (or not).
    void finishNode(sNodeInfo& node, cTexture::sLock& lock, const IRect& rect, bool written);
    void detachEntry();

    IRect bounds_;
    IRect nodeRange_;
    int level_ = -1;
    double scale_[2] = {0, 0};
    IRect screenBounds_;
    int minFilter_ = 0;
    int magFilter_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<sNodeInfo> nodes_;
    int staleCount_ = 0;
    struct QueueEntry
    {
        int key;
        IRect rect;
        int node;
    };
    std::vector<QueueEntry> queue_;
    int batchSize_ = -1;
    bool needsSource_ = true;
    int transaction_ = -1;
    sCacheEntry::ptr_t entry_;
    ProjectiveMatrix transform_;
    bool shareUniform_ = false;
    // Texels of a run of nodes written on the job pool; kept from one upload
    // to the next so a frame neither allocates nor clears it.
    std::vector<uint8_t> staging_;
};

} // namespace Zorpa::GPU
