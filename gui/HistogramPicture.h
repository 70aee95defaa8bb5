// Channel histograms painted as bar columns: one channel in one colour, or
// every colour channel overlaid, with the overlapping parts in mixed colours.
#pragma once

#include "document/analysis/HistogramData.h"

#include <QColor>
#include <QImage>

#include <vector>

namespace Zorpa::GUI {

// The channel argument that paints every colour channel overlaid.
constexpr int kHistogramAllChannels = 18;

// Paints into image (its size and format kept): background everywhere, then
// bars growing from the bottom row, one column per pixel. channel is a
// channel id (2..4 red, green, blue; 5..8 cyan, magenta, yellow, black) or
// kHistogramAllChannels. With coloured, bars take the channels' own colours
// (mixed where overlaid channels overlap); otherwise every bar is `bars`.
// A single channel is scaled to its display maximum after resampling to the
// image width; overlaid channels share the largest of theirs.
void PaintHistogram(QImage& image, const std::vector<DataStorage::HistogramData::StatPtr>& histograms, int channel,
                    bool coloured, const QColor& background, const QColor& bars);

} // namespace Zorpa::GUI
