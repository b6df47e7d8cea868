/*
 * Draws the chart's point symbols at fixed pixel sizes: station outlines, NDB dot rings, dashed
 * circles and the end ring. Each is built from draw's line and filled-circle calls in the
 * chart_colour inks.
 */
#include "sim/bench/chart_symbols.h"

#include <cmath>
#include <numbers>

#include "sim/bench/flight_plot.h"
#include "sim/navdata/geo.h"

namespace bench {

using draw::Point;

namespace {

void DrawPolygon(draw::Image& image, Point centre, double radius, int corners,
                 double first_angle_degrees, draw::Rgb colour) {
  // Corners lie at equal angles on the circle. corner(corners) lands 360° past corner(0), so the
  // last line closes the outline.
  const auto corner = [&](int i) {
    const double angle =
        (first_angle_degrees + 360.0 * i / corners) * sim::navdata::kDegreesToRadians;
    // The sine is subtracted from y here, while DrawNdbSymbol adds it, so the two turn their
    // angles in opposite directions on the image.
    return Point{centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle)};
  };
  for (int i = 0; i < corners; ++i) draw::DrawLine(image, corner(i), corner(i + 1), colour, 1.5);
}

}  // namespace

void DrawVorSymbol(draw::Image& image, Point at, bool distance_only) {
  if (distance_only) {
    // A square starting at 45° has its corners on the diagonals. At radius 7 its sides lie about
    // 4.95 pixels from the centre.
    DrawPolygon(image, at, 7.0, 4, 45.0, chart_colour::kVor);
  } else {
    DrawPolygon(image, at, 7.0, 6, 0.0, chart_colour::kVor);
  }
  draw::FillCircle(image, at, 1.5, chart_colour::kVor);
}

void DrawNdbSymbol(draw::Image& image, Point at) {
  draw::FillCircle(image, at, 2.5, chart_colour::kNdb);
  constexpr int kDots = 10;
  for (int i = 0; i < kDots; ++i) {
    // Ten dots, 36° apart, on a circle of radius 7.
    const double angle = 2.0 * std::numbers::pi * i / kDots;
    draw::FillCircle(image, Point{at.x + 7.0 * std::cos(angle), at.y + 7.0 * std::sin(angle)}, 1.1,
                     chart_colour::kNdb);
  }
}

void DrawDashedCircle(draw::Image& image, Point centre, double radius, draw::Rgb colour) {
  constexpr int kDashes = 36;
  for (int i = 0; i < kDashes; ++i) {
    const double from = 2.0 * std::numbers::pi * i / kDashes;
    // Each dash spans the first half of its 10° slice, leaving a 5° gap before the next dash.
    const double to = 2.0 * std::numbers::pi * (i + 0.5) / kDashes;
    draw::DrawLine(
        image, Point{centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)},
        Point{centre.x + radius * std::cos(to), centre.y + radius * std::sin(to)}, colour, 1.5);
  }
}

void DrawEndRing(draw::Image& image, Point at) {
  // The smaller circles paint over the larger, leaving a 2.5-pixel ring, a paper gap and a
  // track-coloured centre.
  draw::FillCircle(image, at, 7.0, chart_colour::kFurniture);
  draw::FillCircle(image, at, 4.5, chart_colour::kPaper);
  draw::FillCircle(image, at, 2.0, chart_colour::kTrack);
}

}  // namespace bench
