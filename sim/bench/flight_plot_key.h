// The key under a flight's chart: the scale bar (its label above it) at the
// left, then the north arrow, the wind and the legend's rows in columns.
#pragma once

#include "sim/bench/flight_plot.h"
#include "sim/draw/font.h"
#include "sim/draw/image.h"

namespace bench {

// The legend's rows and the key's parts for a picture of that size, and so
// the key's height (layout.key).
void LayOutKey(FlightPlotLayout& layout, const FlightMarks& marks, bool has_track, int width,
               int height, const draw::Font& font);
// The scale bar's box, once the frame is known.
void PlaceScaleBar(FlightPlotLayout& layout);
void DrawKey(draw::Image& image, const draw::Font& font, const FlightPlotLayout& layout,
             const FlightMarks& marks);

}  // namespace bench
