// The file structure of a Radiance RGBE picture: the "#?RADIANCE" line, the
// text header up to an empty line, the resolution line and the scan lines
// (flat or run-length encoded), on a big-endian stream.
//
// Reading validates before it allocates: header lines and the header as a
// whole are bounded, the picture's size is checked against the limits and
// against the bytes the device holds (the smallest encoding of a scan line
// times the line count), and every size is computed with checked arithmetic.
// Damaged or hostile files end in a FileFormatError with a clear text.
//
// The resolution line names the scan-line axis first: "-Y N +X M" holds N
// scan lines of M pixels from the top down. Pictures that name X first hold
// their scan lines as columns ("+X M -Y N": M columns of N pixels, left to
// right, each from the top down); they are read as M rows of N pixels and
// then turned upright by the orientation code (5 to 8).
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/PixelPlane.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QByteArray>

#include <cstdint>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document::FileFormat {

class HdrHistogram;

// Everything a Radiance reader checks a file against before it allocates.
struct HdrLimits
{
    ReaderLimits image = ReaderLimits::Default();
    // Longest header line (bytes, without its line feed).
    int64_t maxLineBytes = 64 * 1024;
    // All header lines together.
    int64_t maxHeaderBytes = 1024 * 1024;
    // Longest token of the resolution line.
    int maxTokenBytes = 16;

    // The limits of a reader made now (the shared reader limits as they
    // stand).
    static HdrLimits Default() { return HdrLimits(); }
};

class HdrFileStruct : public BaseReadWrite
{
public:
    static constexpr int kMagicSize = 11; // "#?RADIANCE" and its line feed

    explicit HdrFileStruct(QIODevice* device, const HdrLimits& limits = HdrLimits::Default());
    ~HdrFileStruct() override;

    // Reads the header lines into the child "IFD0" of root (created when
    // absent) and into the fields.
    void ReadHeader(const ContainerNode::ptr_t& root);
    // False when the line is not a resolution line; FileFormatError when it
    // names a size outside the limits or more pixels than the file holds.
    bool ReadResolutionString();
    void SelectCodec();
    // Replaces profile by one built from the primaries when they are not the
    // defaults.
    void MakeProfile(CMM::cProfile::ptr_t& profile) const;
    bool HasDefaultPrimaries() const;

    void ReadPlaneWithPreview(DataStorage::PixelPlane& plane, DataStorage::PixelPlane& preview, int minSide,
                              DataStorage::ProgressData* progress);
    void ReadPlane(DataStorage::PixelPlane& plane, int factor, DataStorage::ProgressData* progress);
    static void ApplyCorrection(DataStorage::PixelPlane& plane, float low, float middle, float high);

    void WriteHeader(int width, int height);
    void WritePixels(const DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress);

    // 8, 4, 2 or 1 for a wanted side.
    static int ReductionFactor(int64_t width, int64_t height, int minSide);
    // One pixel of floats to RGBE bytes.
    static void FloatToRgbe(float r, float g, float b, uint8_t* out);

    // Upright picture size (after orientation).
    int32_t XSize = 0;
    int32_t YSize = 0;
    int16_t Orientation = 1;
    double XResolution = 72;
    double YResolution = 72;
    int32_t ResolutionUnit = 2;
    float Primaries[9] = {0.640f, 0.330f, 1, 0.290f, 0.600f, 1, 0.150f, 0.060f, 1};
    float WhitePoint[3] = {0.333f, 0.333f, 1};

    // Stored raster: scan lines and pixels per scan line.
    int32_t ScanCount = 0;
    int32_t ScanLength = 0;
    // Tone mapping of loaded planes (tests read the decoded values with it off).
    bool ToneMap = true;

private:
    void readHeaderLines(const ContainerNode::ptr_t& root);
    bool readResolutionLine();
    QByteArray readLine(int64_t& headerBytes);
    void readRows(DataStorage::PixelPlane& plane, int factor, DataStorage::PixelPlane* preview, int previewFactor,
                  DataStorage::ProgressData* progress);

    HdrLimits m_limits;
};

} // namespace Zorpa::Document::FileFormat
