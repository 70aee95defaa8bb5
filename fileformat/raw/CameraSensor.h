// The per-load record of camera and sensor data of the RAW import: filled
// from LibRaw after unpacking (FillCameraSensor), completed by the sensor
// readers (pattern, histograms, dark levels, neutral, output size) and by the
// colour calibration (camera white, multipliers, camera-to-PCS matrix,
// temperatures), then read by every stage of the development. One record
// per load, on the loader's stack; never shared between threads.
#pragma once

#include "fileformat/raw/RawColorSpace.h"
#include "fileformat/raw/RawMatrix.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class LibRaw;

namespace Zorpa::Document::FileFormat {

struct CameraSensor
{
    CameraSensor();

    uint16_t Orientation = 1;
    uint32_t BitsPerSample = 0;
    std::array<float, 4> WhiteBalance{{1.0f, 1.0f, 1.0f, 1.0f}};
    uint16_t ColorTempAsShot = 0;
    int16_t TintAsShot = 0;
    uint16_t ColorTempAuto = 0;
    int16_t TintAuto = 0;
    float ExposureTime = 0.0f;
    int32_t ISO = 0;
    float FocalLength = 0.0f;
    float ApertureValue = 0.0f;
    float FNumber = 0.0f;
    int32_t ShutterCount = 0;
    int32_t TopMargin = 0;
    int32_t LeftMargin = 0;
    int32_t RightMargin = 0;
    int32_t BottomMargin = 0;
    QString Model;
    QString Make;
    int32_t CamID = 0;
    bool FourColorGMCY = false;
    int32_t Colors = 0;
    bool XTrans = false;
    bool ExrSensor = false;
    double Temperature1 = 5000.0;
    double Temperature2 = 5000.0;
    float DefaultScaleH = 1.0f;
    float DefaultScaleV = 1.0f;
    int32_t WhiteLevel = 0;
    QByteArray Pattern;
    int32_t PatternWidth = 0;
    int32_t PatternHeight = 0;
    // 1: Pattern is 8 rows by 2 columns; 2: 4 by 4.
    int32_t PatternKind = 1;
    int32_t MosaicType = 0;
    std::vector<float> LensInfo;
    std::array<double, 2> DefaultWhite{{0.3324, 0.3474}};
    // One array of 65536 counts per colour channel, index = raw code.
    std::vector<std::vector<uint32_t>> Histograms;
    std::vector<uint16_t> BlackLevels;
    std::vector<double> AsShotNeutral;
    std::vector<double> AutoNeutral;
    std::vector<double> CameraWhite;
    std::vector<float> LinearisationTable;
    std::vector<int32_t> DefaultCropOrigin;
    std::vector<int32_t> DefaultCropSize;
    std::vector<uint32_t> LinearisationCurve;
    Zorpa::Matrix CameraToPCS;
    Zorpa::Matrix ColorMatrix1;
    Zorpa::Matrix ColorMatrix2;
    Zorpa::Matrix ForwardMatrix1;
    Zorpa::Matrix ForwardMatrix2;
    Zorpa::Matrix CameraCalibration1;
    Zorpa::Matrix CameraCalibration2;
    Zorpa::Matrix ReductionMatrix1;
    Zorpa::Matrix ReductionMatrix2;
    Zorpa::Matrix AnalogBalance;
    const DataStorage::raw_1d_function* ToneFunction;
    DataStorage::raw_1d_table ToneTable;
    bool FullColor = false;
    int32_t FujiWidth = 0;
    int32_t OutputWidth = 0;
    int32_t OutputHeight = 0;
    float PixelAspect = 0.0f;
    bool BayerRGBG = false;
    int32_t DngVersion = 0;
    bool FujiRaf = false;
    bool DirectRaf = false;
    bool Monochrome = false;
};

// The fields taken from LibRaw's identification (after unpack).
void FillCameraSensor(CameraSensor& sensor, LibRaw& processor);
// The DNG matrices, analog balance and default crop; then the starting
// CameraToPCS.
void FillCameraSensorWithExtendedData(CameraSensor& sensor, LibRaw& processor);

} // namespace Zorpa::Document::FileFormat
