// Filling the camera record from LibRaw: see CameraSensor.h.
#include "fileformat/raw/CameraSensor.h"

#include "fileformat/FfLog.h"

#include <libraw/libraw.h>

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>

namespace Zorpa::Document::FileFormat {

namespace {

// A zero-terminated text of a fixed LibRaw field (which need not be
// terminated inside the field).
QString FieldText(const char* field, size_t capacity)
{
    return QString::fromUtf8(field, int(strnlen(field, capacity)));
}

Zorpa::Matrix FromRows(const float rows[][4], int rowCount, int usedRows)
{
    Zorpa::Matrix m(3, rowCount);
    for (int r = 0; r < usedRows && r < rowCount; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) = double(rows[r][c]);
    return m;
}

// Whether the calibration can invert m: a singular matrix (a row of zeros,
// say) maps no camera colour back and describes no camera.
bool Invertible(const Zorpa::Matrix& m)
{
    try {
        Zorpa::Invert(m);
        return true;
    } catch (const Zorpa::MatrixError&) {
        return false;
    }
}

} // namespace

CameraSensor::CameraSensor() : ToneFunction(&DataStorage::raw_tone_curve_acr3_default::Get()), ToneTable(4096) {}

void FillCameraSensor(CameraSensor& s, LibRaw& p)
{
    const libraw_data_t& d = p.imgdata;
    s.Temperature1 = 2850.0;
    s.Temperature2 = 7500.0;

    s.Orientation = uint16_t(d.sizes.flip);
    s.BitsPerSample = uint32_t(d.color.raw_bps);
    s.ShutterCount = int32_t(d.idata.raw_count);
    s.ISO = int32_t(d.other.iso_speed);
    s.FocalLength = d.other.focal_len;
    s.ApertureValue = d.other.aperture;
    if (s.ApertureValue > 0.0f)
        s.FNumber = s.FocalLength / s.ApertureValue;

    s.TopMargin = d.sizes.top_margin;
    s.LeftMargin = d.sizes.left_margin;
    s.Model = FieldText(d.idata.model, sizeof(d.idata.model));
    s.Make = FieldText(d.idata.make, sizeof(d.idata.make));
    s.CamID = int32_t(uint32_t(d.lens.makernotes.CamID));
    s.Colors = d.idata.colors;

    s.FujiWidth = d.rawdata.ioparams.fuji_width;
    s.XTrans = d.idata.filters == 9;
    s.FullColor = d.idata.filters == 0;
    const QByteArray cdesc(d.idata.cdesc, int(strnlen(d.idata.cdesc, sizeof(d.idata.cdesc))));
    s.FourColorGMCY = cdesc == "GMCY" && d.idata.colors == 4;
    s.BayerRGBG = cdesc == "RGBG";
    s.DngVersion = int32_t(d.idata.dng_version);
    s.FujiRaf = s.FujiWidth != 0 && s.DngVersion == 0;
    s.DirectRaf = s.CamID == 392001 || s.CamID == 383501 || s.CamID == 392201 || s.CamID == 389701;
    const QString model = s.Model;
    const QString normalized = FieldText(d.idata.normalized_model, sizeof(d.idata.normalized_model));
    s.ExrSensor = model.contains(QLatin1String("EXR"), Qt::CaseInsensitive) ||
                  normalized.contains(QLatin1String("EXR"), Qt::CaseInsensitive);

    s.WhiteLevel = int32_t(d.color.maximum);
    for (int i = 0; i < 4; ++i)
        s.WhiteBalance[size_t(i)] = d.color.cam_mul[i];

    if (!s.FourColorGMCY &&
        (d.color.cblack[6] != 0 || d.color.cblack[7] != 0 || d.color.cblack[8] != 0 || d.color.cblack[9] != 0)) {
        // Pattern black levels: one per colour from cblack[7] on. Colors is
        // at most 4 here, so the reads stay inside cblack.
        const int n = std::min(std::max(s.Colors, 0), 4);
        for (int c = 0; c < n; ++c)
            s.BlackLevels.push_back(uint16_t(d.color.cblack[7 + c]));
    } else if (!s.FourColorGMCY && (d.color.black != 0 || d.color.cblack[0] != 0 || d.color.cblack[1] != 0 ||
                                    d.color.cblack[2] != 0 || d.color.cblack[3] != 0)) {
        // The file's own black level (common part plus the colour's part).
        // The readers' estimate from the darkest samples is only a fallback:
        // it sits above the true black in every picture without black areas.
        const int n = std::min(std::max(s.Colors, 0), 4);
        for (int c = 0; c < n; ++c)
            s.BlackLevels.push_back(uint16_t(std::min<unsigned>(d.color.black + d.color.cblack[c], 65535u)));
    }

    // The camera's as-shot white: the neutral is the inverse of LibRaw's
    // multipliers (DNG AsShotNeutral, maker-note white balance). Without
    // it the development would use the fixed DefaultWhite for every shot.
    if (!s.FourColorGMCY && s.Colors >= 3 && d.color.cam_mul[0] > 0.0f && d.color.cam_mul[1] > 0.0f &&
        d.color.cam_mul[2] > 0.0f) {
        for (int c = 0; c < 3; ++c)
            s.AsShotNeutral.push_back(double(d.color.cam_mul[1]) / double(d.color.cam_mul[c]));
    }

    s.Monochrome = s.Colors == 1;
    s.PixelAspect = float(d.sizes.pixel_aspect);
    if (s.BayerRGBG && s.Colors == 4)
        s.Colors = 3;
}

void FillCameraSensorWithExtendedData(CameraSensor& s, LibRaw& p)
{
    const libraw_data_t& d = p.imgdata;
    const int n = s.FourColorGMCY ? 4 : 3;
    if (s.Monochrome) {
        s.ColorMatrix1 = Zorpa::Identity3();
        s.ColorMatrix2 = s.ColorMatrix1;
        return;
    }
    const int rows = std::clamp(s.Colors, 0, 4);
    const int used = std::min(rows, 3);
    s.ForwardMatrix1 = FromRows(d.color.dng_color[0].forwardmatrix, rows, used);
    s.ForwardMatrix2 = FromRows(d.color.dng_color[1].forwardmatrix, rows, used);
    s.CameraCalibration1 = FromRows(d.color.dng_color[0].calibration, rows, used);
    s.CameraCalibration2 = FromRows(d.color.dng_color[1].calibration, rows, used);

    s.AnalogBalance.Resize(1, 4);
    for (int i = 0; i < 4; ++i)
        s.AnalogBalance(i, 0) = double(d.color.dng_levels.analogbalance[i]);
    for (int i = 0; i < 4; ++i)
        s.DefaultCropOrigin.push_back(int32_t(d.color.dng_levels.default_crop[i]));

    s.ColorMatrix1.Resize(3, rows);
    for (int r = 0; r < n && r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            s.ColorMatrix1(r, c) = double(d.color.cam_xyz[r][c]);
    s.ColorMatrix2 = s.ColorMatrix1;

    // LibRaw 0.20 leaves cam_xyz empty for DNG files of cameras it does not
    // know and keeps the file's own matrices in dng_color: use those.
    auto nonZero = [](const float m[4][3], int rowCount) {
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < 3; ++c)
                if (m[r][c] != 0.0f)
                    return true;
        return false;
    };
    if (!nonZero(d.color.cam_xyz, n) && nonZero(d.color.dng_color[0].colormatrix, n)) {
        for (int r = 0; r < n && r < rows; ++r)
            for (int c = 0; c < 3; ++c)
                s.ColorMatrix1(r, c) = double(d.color.dng_color[0].colormatrix[r][c]);
        s.ColorMatrix2 = s.ColorMatrix1;
        if (nonZero(d.color.dng_color[1].colormatrix, n))
            for (int r = 0; r < n && r < rows; ++r)
                for (int c = 0; c < 3; ++c)
                    s.ColorMatrix2(r, c) = double(d.color.dng_color[1].colormatrix[r][c]);
    }

    const size_t tested = std::min<size_t>(s.FourColorGMCY ? 10 : 9, s.ColorMatrix1.Elements().size());
    bool allZero = true;
    for (size_t i = 0; i < tested; ++i)
        allZero = allZero && s.ColorMatrix1.Elements()[i] == 0.0;
    if (allZero) {
        qCritical() << "FillCameraSensorWithExtendedData: empty ColorMatrix, use default";
        s.ColorMatrix1 = Zorpa::Identity3();
        s.ColorMatrix2 = s.ColorMatrix1;
    }
    // A singular matrix is as unusable as an empty one: the white point and
    // the camera-to-PCS matrix are found through its inverse. The picture
    // opens with the default, as LibRaw's own tools open it.
    if (!Invertible(s.ColorMatrix1)) {
        qCWarning(lcFf) << "RAW: ColorMatrix1 cannot be inverted (singular), the default matrix is used";
        s.ColorMatrix1 = Zorpa::Identity3();
        s.ColorMatrix2 = s.ColorMatrix1;
    } else if (!Invertible(s.ColorMatrix2)) {
        qCWarning(lcFf) << "RAW: ColorMatrix2 cannot be inverted (singular), ColorMatrix1 is used for both";
        s.ColorMatrix2 = s.ColorMatrix1;
    }

    s.CameraToPCS.Resize(3, n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 3; ++c)
            s.CameraToPCS(r, c) = double(d.color.cam_xyz[r][c]);
}

} // namespace Zorpa::Document::FileFormat
