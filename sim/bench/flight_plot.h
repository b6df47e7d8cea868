// A chart of a flown track for the bench: where the aircraft went, the
// airports and the radio navaids around it, the wind, and a legend; north up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/bench/chart_labels.h"
#include "sim/draw/image.h"
#include "sim/draw/plot.h"
#include "sim/navdata/geo.h"
#include "sim/navdata/model.h"
#include "sim/navdata/world.h"

namespace bench {

// The chart's inks, one per kind of thing shown.
namespace chart_colour {
inline constexpr draw::Rgb kPaper{250, 250, 245};
inline constexpr draw::Rgb kTrack{214, 39, 40};
inline constexpr draw::Rgb kStart{44, 160, 44};
inline constexpr draw::Rgb kRunway{70, 70, 70};
inline constexpr draw::Rgb kVor{31, 119, 180};
inline constexpr draw::Rgb kNdb{148, 83, 189};
inline constexpr draw::Rgb kFurniture{0, 0, 0};      // scale bar, north arrow, airport ident, title
inline constexpr draw::Rgb kArrival{110, 110, 110};  // the circle where steering ends
inline constexpr draw::Rgb kLeader{150, 150, 150};   // from an airport to its label further out
inline constexpr draw::Rgb kLegendEdge{120, 120, 120};
}  // namespace chart_colour

// The wind the flight had: true direction it blows from, speed.
struct WindMark {
  double fromDegrees = 0.0;
  double knots = 0.0;
};

// What a chart says about the flight beyond its track.
struct FlightMarks {
  std::string title;             // at the top left; none when empty
  int secondsPerPoint = 0;       // the track's sampling, for a tick each minute; 0: no ticks
  double arrivalRadiusNm = 0.0;  // a dashed circle round the destination; 0: none
  bool endMarked = false;        // a ring at the track's last point: where steering ended
  std::optional<WindMark> wind;  // an arrow downwind with its speed, in the key
};

// The size of the idents and the scale bar's label.
inline constexpr int kChartLabelPixelsPerEm = 13;

// A local equirectangular projection (east scaled by the cosine of the centre's
// latitude), north up, with the centre at the middle of the chart: the
// picture's rows from `top` on, `height` of them, its whole width.
struct ChartFrame {
  int width = 0;
  int height = 0;
  int top = 0;
  sim::navdata::GeoPoint centre;
  double pixelsPerNm = 1.0;
  double scaleBarNm = 1.0;  // the round length the scale bar shows

  draw::Point Project(sim::navdata::GeoPoint point) const;  // in the picture's pixels
  bool Contains(draw::Point pixel) const;                   // within the chart
};

// The frame that fits the track's finite points and the destination (its
// position and runway ends) with a margin, at least 5 NM across either way,
// into a chart of `width` x `height` pixels from the picture's row `top`.
// Throws std::invalid_argument for a chart under 100 pixels either way.
ChartFrame FrameOfFlight(const sim::navdata::Airport& destination,
                         const std::vector<sim::navdata::GeoPoint>& track, int width, int height,
                         int top = 0);

// What the legend explains, one row each, as far as the chart shows it.
enum class LegendRow { kTrack, kStart, kEnd, kArrival, kAirport, kVor, kDme, kNdb };

// A text of the chart and where it went; no box when there was no room.
struct ChartLabel {
  std::string text;  // UTF-8
  std::optional<ChartBox> box;
  bool leader = false;  // far from what it names: a line leads to it
};

// Where everything of a flight's picture goes, decided before it is drawn:
// the title above the chart, the key below it (the scale bar, the north
// arrow, the wind and the legend), nothing of them over the chart.
struct FlightPlotLayout {
  ChartFrame frame;
  // The destination first, then every other airport whose position is in
  // the frame, nearest the middle first; one label each.
  std::vector<const sim::navdata::Airport*> airports;
  std::vector<ChartLabel> airportLabels;
  // The VORs, DMEs and NDBs shown (nearest the middle first), each with its
  // label; those with no room for their symbol and label are left out.
  std::vector<const sim::navdata::Vor*> vors;
  std::vector<ChartLabel> vorLabels;
  std::vector<const sim::navdata::Ndb*> ndbs;
  std::vector<ChartLabel> ndbLabels;
  // Every fifth minute's number beside its tick, where there is room.
  std::vector<ChartLabel> minuteLabels;
  ChartBox title;  // the strip above the chart; empty without a title
  ChartBox key;    // the strip below it
  ChartBox scaleBar;
  ChartBox northArrow;
  ChartBox wind;  // the arrow and its texts; empty without a wind
  draw::Point windTail;
  draw::Point windHead;
  ChartBox legend;
  std::vector<LegendRow> legendRows;  // down the first column, then the next
  std::vector<double> legendColumns;  // where each column begins
};

// The picture's layout; the font measures the texts. Throws as FlightPlot.
FlightPlotLayout LayOutFlightPlot(const sim::navdata::World& world,
                                  const sim::navdata::Airport& destination,
                                  const std::vector<sim::navdata::GeoPoint>& track,
                                  const FlightMarks& marks, int width, int height,
                                  const draw::Font& font);

// The chart of a flight: the ground track, every airport in the frame with
// its runways and ident, the VORs and NDBs round them, and the marks asked
// for (every fifth minute tick is numbered); under it a scale bar in NM, a
// north arrow, the wind and a legend. No text covers another. Non-finite
// track points are left out; an empty track leaves the airports alone on the
// chart. Throws std::invalid_argument for a picture under 300 pixels either
// way, and std::runtime_error when the label font cannot be loaded.
draw::Image FlightPlot(const sim::navdata::World& world, const sim::navdata::Airport& destination,
                       const std::vector<sim::navdata::GeoPoint>& track,
                       const FlightMarks& marks = {}, int width = 800, int height = 800);

}  // namespace bench
