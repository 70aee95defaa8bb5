// The pixel stage of PNG saving: rows read from the plane in the written
// pixel format and handed to the deflate codec, plainly or pass by pass
// for Adam7. Plain images are read from the plane a band of 64 rows (one
// tile row) at a time.
#include "fileformat/png/PngFileStruct.h"

#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/png/PngRowFilters.h"
#include "fileformat/png/PngZipCodec.h"

#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// The written channels of a colour model, without and with alpha.
uint32_t RowMask(int model, bool alpha)
{
    static const uint32_t table[2][6] = {
        {0, kSetGray, kSetRGB, kSetCMYK, kSetLab, kSetIndex},
        {0, kSetGrayAlpha, kSetRGBAlpha, kSetCMYKAlpha, kSetLabAlpha, kSetIndex},
    };
    return model >= 0 && model <= 5 ? table[alpha ? 1 : 0][model] : 0;
}

template <class T>
void WriteRows(PngFileStruct& s, const PixelPlane& plane, bool alpha, int level, DataStorage::ProgressData* progress)
{
    const PixelFormat format(RowMask(s.colorModel, alpha), sizeof(T) == 2 ? kType16 : kType8);
    const int k = format.Count();
    auto codec = std::make_shared<Codecs::PngZipCodec>(&s, k, false, level);
    codec->SetThreads(Codecs::PngZipCodec::DefaultThreads());
    s.SetCodec(codec);
    const size_t W = s.width, H = s.height;
    const size_t rowSamples = W * size_t(k);

    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(H));

    auto hand = [&s](const T* row, size_t n) {
        if constexpr (sizeof(T) == 2)
            s.WriteUInt16Data(row, int32_t(n));
        else
            s.WriteData(row, int32_t(n));
    };

    if (s.interlaceMethod == 0) {
        const size_t band = 64;
        std::vector<T> rows(rowSamples * band);
        for (size_t y0 = 0; y0 < H; y0 += band) {
            const size_t n = std::min(band, H - y0);
            DataStorage::getPlaneData(plane, Rect(0, int(y0), int(W), int(y0 + n)), rows.data(), 0, format);
            for (size_t i = 0; i < n; ++i) {
                hand(rows.data() + i * rowSamples, rowSamples);
                CheckCancelAndUpdate(progress);
            }
        }
    } else {
        std::vector<T> row(rowSamples), gathered(rowSamples);
        for (int p = 0; p < 7; ++p) {
            const PngFilters::Adam7Pass& pass = PngFilters::kAdam7[p];
            const uint32_t cols = PngFilters::PassColumns(p, uint32_t(W));
            const uint32_t passRows = PngFilters::PassRows(p, uint32_t(H));
            if (!cols || !passRows)
                continue;
            for (uint32_t i = 0; i < passRows; ++i) {
                const int y = pass.firstRow + int(i) * pass.rowStep;
                DataStorage::getPlaneData(plane, Rect(0, y, int(W), y + 1), row.data(), 0, format);
                for (uint32_t j = 0; j < cols; ++j) {
                    const size_t x = size_t(pass.firstColumn) + size_t(j) * size_t(pass.columnStep);
                    std::memcpy(gathered.data() + size_t(j) * size_t(k), row.data() + x * size_t(k),
                                sizeof(T) * size_t(k));
                }
                hand(gathered.data(), size_t(cols) * size_t(k));
                CheckCancelAndUpdate(progress);
            }
            s.GetCodec()->Reset();
        }
    }
    s.GetCodec()->Finish();
    s.FlushImageData();
}

} // namespace

void PngFileStruct::WriteImage(const PixelPlane& plane, bool alpha, int level, DataStorage::ProgressData* progress)
{
    WriteRows<uint8_t>(*this, plane, alpha, level, progress);
}

void PngFileStruct::WriteImage16(const PixelPlane& plane, bool alpha, int level, DataStorage::ProgressData* progress)
{
    WriteRows<uint16_t>(*this, plane, alpha, level, progress);
}

} // namespace Zorpa::Document::FileFormat
