// imgprobe's PAM output of a decoded plane: the same bytes as the PAM test
// format's writer, produced in bands of whole tile rows (one device write
// per band; 8-bit samples through the band transfer of interleaved rows,
// tile rows in parallel; 16-bit samples through the 16-bit band transfer,
// big-endian on the way; other wide samples through the general transfer
// and swapped to big-endian in place) instead of one transfer and one write per
// row. The following bands are filled on the job pool while one is
// written. Planes the band path does not cover (palette, Lab, mixed channel
// types) go through the test format's writer unchanged.
//
// PamBandWriter writes the same file while a reader that hands on its final
// rows loads the plane (fileformat/io/PlaneRowsProgress.h): given to the
// load as its progress object, it opens the device at the first rows and
// writes a tile row at a time on a thread of its own as the reader reports
// them; Finish writes the rest from the loaded plane (the whole file when
// the reader reported nothing). A failed load may have written part of the
// file.
#pragma once

#include "datastorage/PixelPlane.h"
#include "fileformat/io/PlaneRowsProgress.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class QFileDevice;
class QIODevice;

namespace ImgProbe {

// Writes the plane's gray, RGB or CMYK channels (and alpha when withAlpha and
// present) as PAM; false with a message on a refused plane or a failed write.
bool WritePamBands(const Zorpa::DataStorage::PixelPlane& plane, QIODevice* device, bool withAlpha, QString* error);
// Whether WritePamBands writes the plane through its bands (gray, RGB or
// CMYK channels of one sample type), which never refuse it; false for the
// planes it hands to the test format's writer.
bool PamBandsCover(const Zorpa::DataStorage::PixelPlane& plane, bool withAlpha);

class PamBandWriter final : public Zorpa::Document::FileFormat::PlaneRowsProgress
{
public:
    // device is opened for writing (truncated) at the first rows or in
    // Finish, unless already open.
    PamBandWriter(QFileDevice* device, bool withAlpha);
    ~PamBandWriter() override;
    PamBandWriter(const PamBandWriter&) = delete;
    PamBandWriter& operator=(const PamBandWriter&) = delete;

    void RowsFinal(const Zorpa::DataStorage::PixelPlane& plane, int rows) override;
    void PlaneLeft() override;
    // After a successful load of plane: the rows not yet written (all of the
    // file when none were); false with a message as WritePamBands.
    bool Finish(const Zorpa::DataStorage::PixelPlane& plane, QString* error);
    // This object opened the device (and so truncated it).
    bool Started() const { return m_opened; }

    struct Layout;

private:
    bool OpenDevice();
    void WriteRows(); // the writing thread

    QFileDevice* m_device;
    bool m_withAlpha;
    std::unique_ptr<Layout> m_layout;
    bool m_started = false; // the first rows were seen
    bool m_opened = false;
    bool m_streaming = false; // the writing thread runs
    bool m_headerWritten = false;
    QString m_error;                   // of the device; written by one thread at a time
    std::unique_ptr<uint8_t[]> m_band; // one tile row of the file
    const Zorpa::DataStorage::PixelPlane* m_plane = nullptr;
    int m_written = 0; // rows on the device once the thread ended
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_rows = 0;         // final rows reported (guarded)
    bool m_leaving = false; // (guarded)
    std::thread m_thread;
};

} // namespace ImgProbe
