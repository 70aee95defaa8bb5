// Camera colour calibration after the published DNG method: colour matrices
// of two calibration illuminants interpolated by inverse colour temperature,
// a camera neutral turned into a white chromaticity by fixed-point
// iteration, white adapted with the linearised Bradford transform, and
// temperature and tint by Robertson's method. Also the dark level and the
// automatic neutral estimated from the sensor histograms.
#pragma once

#include "fileformat/raw/RawMatrix.h"

#include <QPointF>

#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat {

struct CameraSensor;

constexpr double kD50x = 0.3457;
constexpr double kD50y = 0.3585;

// (X, Y, Z) with Y = 1; x, y clamped to [1e-6, 0.999999] and scaled down
// when x + y > 0.999999.
Zorpa::Vector ChromaticityToXYZ(double x, double y);
// D50 for a zero (or negative) sum.
QPointF XYZToChromaticity(const Zorpa::Vector& xyz);
// Robertson: (temperature in kelvin, tint).
QPointF WhiteXYToTemperature(double x, double y);
Zorpa::Matrix BradfordAdaptation(const QPointF& from, const QPointF& to);

struct CalibrationOutputs
{
    Zorpa::Matrix* forward = nullptr;
    Zorpa::Matrix* reduction = nullptr;
    Zorpa::Matrix* calibration = nullptr;
};
Zorpa::Matrix InterpolateCalibration(const CameraSensor& sensor, const QPointF& white,
                                     const CalibrationOutputs& outputs = {});
QPointF NeutralToWhiteXY(const CameraSensor& sensor, const Zorpa::Vector& neutral);
void SetWhitePoint(CameraSensor& sensor, const QPointF& white);
void ComputeShotTemperatures(CameraSensor& sensor);

// First bin at which the running count * 256 reaches threshold (0 when none).
uint32_t DarkLevelFromHistogram(const std::vector<uint32_t>& histogram, uint64_t threshold);
// Per channel the level (white - black) relative to the largest; all 1 when
// every level is 0.
Zorpa::Vector AutoNeutralFromHistograms(const std::vector<std::vector<uint32_t>>& histograms,
                                        const std::vector<uint16_t>& blacks);

// A temperature (or tint) rounded half away from zero into 16 bits, clamped
// to the type's range.
uint16_t RoundTemperature(double kelvin);
int16_t RoundTint(double tint);

} // namespace Zorpa::Document::FileFormat
