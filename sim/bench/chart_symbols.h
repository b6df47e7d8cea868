// The symbols a flight's chart and its legend draw alike, in the chart's inks.
#pragma once

#include "sim/draw/image.h"
#include "sim/draw/plot.h"

namespace bench {

// A hexagon (a VOR) or a square (a DME or TACAN) with a dot in the middle.
void DrawVorSymbol(draw::Image& image, draw::Point at, bool distance_only);
// A dot in a ring of dots, as NDBs are charted.
void DrawNdbSymbol(draw::Image& image, draw::Point at);
// A ring: where steering ended.
void DrawEndRing(draw::Image& image, draw::Point at);
// A dashed circle of the radius round the point.
void DrawDashedCircle(draw::Image& image, draw::Point centre, double radius, draw::Rgb colour);

}  // namespace bench
