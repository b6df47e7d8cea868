/*
 * Lays out and draws a north-up chart of a flown track around its destination airport.
 * FrameOfFlight fits a local projection to the track and the destination, and LayOutFlightPlot
 * then decides every position before anything is drawn: the title strip, the key (through
 * LayOutKey and PlaceScaleBar), the chart frame between them, and which airports, navaids and
 * minute numbers get a label. It does this through one LabelPlacer, so labels never overlap.
 * FlightPlot draws strictly from that layout, from the bottom layer up: arrival circle, runways
 * and leaders, navaids, track and ticks, then texts. Last it repaints the title and key strips and
 * draws them.
 */
#include "sim/bench/flight_plot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "sim/bench/chart_symbols.h"
#include "sim/bench/flight_plot_key.h"
#include "sim/draw/font.h"
#include "sim/draw/font_files.h"
#include "sim/draw/text_encoding.h"

namespace bench {
namespace {

using draw::Point;
using sim::navdata::GeoPoint;

// Checked by FrameOfFlight for the chart area alone, which is the picture minus its title and key
// strips.
constexpr int kMinimumSide = 100;         // of the chart
constexpr int kMinimumPictureSide = 300;  // with its title and key
// Each span is floored at this before dividing, so a single point or a zero-length track still
// gives a finite scale.
constexpr double kMinimumSpanNm = 5.0;
// Nearest first, so a crowded chart keeps the navaids closest to its centre.
constexpr std::size_t kMaximumNavaids = 300;

// Arc length of one degree along a great circle, in nautical miles: radius times one degree in
// radians, converted from metres.
constexpr double kNmPerDegree = sim::navdata::kEarthRadiusMetres * sim::navdata::kDegreesToRadians /
                                sim::navdata::kMetresPerNauticalMile;

// Longitudes compare across the date line: a difference in [-180, 180].
double LongitudeDifference(double to, double from) { return std::remainder(to - from, 360.0); }

// Rejects NaN, infinities and latitudes beyond the poles; longitudes of any finite size pass,
// since LongitudeDifference wraps them.
bool IsPosition(GeoPoint point) {
  return std::isfinite(point.latitude) && std::isfinite(point.longitude) &&
         std::abs(point.latitude) <= 90.0;
}

// The longest 1, 2 or 5 times a power of ten that does not exceed limit.
double RoundLengthAtMost(double limit) {
  // For 37 the decade is 10; 5×10 = 50 exceeds 37, 2×10 = 20 does not, so 20 is returned. For 0.8
  // the decade is 0.1 and 0.5 is returned.
  const double decade = std::pow(10.0, std::floor(std::log10(limit)));
  for (const double step : {5.0, 2.0}) {
    if (step * decade <= limit) return step * decade;
  }
  return decade;
}

// The title's place above the chart.
constexpr int kTitleInset = 6;
// Upper bound on how many nearest airports the world search returns.
constexpr std::size_t kMaximumAirports = 400;
// Half the side of the square reserved for a VOR or NDB symbol, in pixels.
constexpr double kNavaidHalfSize = 9.0;
// Beyond this gap a label gets a line back to its airport.
constexpr double kLeaderFrom = 10.0;
// A navaid's ident stays next to its symbol, or the navaid is left out.
constexpr double kNavaidLabelReach = 10.0;

// The kinds drawn with the distance-only VOR symbol, matching the legend's DME, TACAN row.
bool DistanceOnly(sim::navdata::VorKind kind) {
  return kind == sim::navdata::VorKind::Dme || kind == sim::navdata::VorKind::Tacan;
}

// The box round an airport's runways and position: its symbol.
std::optional<ChartBox> AirportBox(const sim::navdata::Airport& airport, const ChartFrame& frame) {
  // Stays empty until some position is valid, so an airport with no valid runway ends or position
  // yields no box and gets no label.
  std::optional<ChartBox> box;
  const auto extend = [&](Point p, double margin) {
    const ChartBox around{p.x - margin, p.y - margin, p.x + margin, p.y + margin};
    box = box ? ChartBox{std::min(box->left, around.left), std::min(box->top, around.top),
                         std::max(box->right, around.right), std::max(box->bottom, around.bottom)}
              : around;
  };
  // Runway ends get a 3-pixel margin and the airport reference point 5, matching the 5-pixel dot
  // DrawRunways draws when there are no runways.
  for (const sim::navdata::Runway& runway : airport.runways) {
    if (!IsPosition(runway.ends[0].position) || !IsPosition(runway.ends[1].position)) continue;
    extend(frame.Project(runway.ends[0].position), 3.0);
    extend(frame.Project(runway.ends[1].position), 3.0);
  }
  if (IsPosition(airport.position)) extend(frame.Project(airport.position), 5.0);
  return box;
}

// Each minute of the track (a point every `seconds_per_point`): where it is,
// and the direction across the flight there.
struct MinuteMark {
  std::size_t minute;
  Point at;
  Point across;
};

std::vector<MinuteMark> MinuteMarks(const std::vector<GeoPoint>& track, int seconds_per_point,
                                    const ChartFrame& frame) {
  std::vector<MinuteMark> marks;
  // A sampling of more than 60 seconds makes 60 / seconds_per_point zero, so it gives no ticks
  // rather than a zero step.
  if (seconds_per_point <= 0 || 60 / seconds_per_point == 0) return marks;
  const std::size_t step = static_cast<std::size_t>(60 / seconds_per_point);
  // With 10 seconds per point the step is 6: samples 6, 12, 18 and so on are minutes 1, 2, 3. The
  // point on each side is needed for the direction, so the last sample never gets a mark.
  for (std::size_t i = step; i + 1 < track.size(); i += step) {
    if (!IsPosition(track[i - 1]) || !IsPosition(track[i + 1]) || !IsPosition(track[i])) continue;
    const Point before = frame.Project(track[i - 1]);
    const Point after = frame.Project(track[i + 1]);
    // The chord from the previous to the next sample stands in for the track's direction at the
    // minute.
    const double length = std::hypot(after.x - before.x, after.y - before.y);
    // Coincident neighbours have no direction, so that minute is skipped.
    if (length == 0.0) continue;
    // The across vector is the chord's unit direction turned a quarter turn, perpendicular to the
    // track with length 1.
    marks.push_back({i / step, frame.Project(track[i]),
                     Point{-(after.y - before.y) / length, (after.x - before.x) / length}});
  }
  return marks;
}

// A tick across the track at every minute.
void DrawMinuteTicks(draw::Image& image, const std::vector<MinuteMark>& marks) {
  // The tick runs 6 pixels either side of the track, along the across vector.
  constexpr double kHalfTick = 6.0;
  for (const auto& [minute, at, across] : marks) {
    draw::DrawLine(image, Point{at.x - across.x * kHalfTick, at.y - across.y * kHalfTick},
                   Point{at.x + across.x * kHalfTick, at.y + across.y * kHalfTick},
                   chart_colour::kFurniture, 1.5);
  }
}

// Every fifth minute's number, 30 pixels to one side of its tick or the
// other, where there is room.
std::vector<ChartLabel> LayOutMinuteLabels(const std::vector<MinuteMark>& marks,
                                           const draw::Font& font, LabelPlacer& placer) {
  std::vector<ChartLabel> labels;
  for (const auto& [minute, at, across] : marks) {
    // Only minutes divisible by 5 get a number; the tick itself is drawn for every minute.
    if (minute % 5 != 0) continue;
    ChartLabel label{std::to_string(minute) + " min", std::nullopt};
    const double width = LabelWidth(font, label.text);
    // Tries one side of the track first, then the other. The first free box is reserved, so later
    // labels avoid it. A label that fits neither side keeps no box and is not drawn.
    for (const double side : {30.0, -30.0}) {
      const Point middle{at.x + across.x * side, at.y + across.y * side};
      const ChartBox box{middle.x - width / 2.0, middle.y - font.CellHeight() / 2.0,
                         middle.x + width / 2.0, middle.y + font.CellHeight() / 2.0};
      if (placer.Free(box)) {
        placer.Reserve(box);
        label.box = box;
        break;
      }
    }
    labels.push_back(label);
  }
  return labels;
}

void DrawLabelIn(draw::Image& image, const draw::Font& font, const ChartLabel& label,
                 draw::Rgb colour) {
  // Labels that found no room are skipped here, so callers can pass every label.
  if (!label.box) return;
  draw::DrawLabel(image, font, static_cast<int>(std::lround(label.box->left)),
                  static_cast<int>(std::lround(label.box->top)), label.text, colour);
}

// A line from the middle of what a label names to the nearest point of it.
void DrawLeader(draw::Image& image, const ChartBox& from, const ChartBox& label) {
  // The leader starts at the centre of the airport box and ends at the point of the label box
  // closest to it; clamping gives that nearest point.
  const Point middle{(from.left + from.right) / 2.0, (from.top + from.bottom) / 2.0};
  const Point nearest{std::clamp(middle.x, label.left, label.right),
                      std::clamp(middle.y, label.top, label.bottom)};
  draw::DrawLine(image, middle, nearest, chart_colour::kLeader, 1.0);
}

void DrawRunways(draw::Image& image, const sim::navdata::Airport& airport,
                 const ChartFrame& frame) {
  bool any = false;
  for (const sim::navdata::Runway& runway : airport.runways) {
    if (!IsPosition(runway.ends[0].position) || !IsPosition(runway.ends[1].position)) continue;
    // Real runway width converted to pixels. A 45 m runway at 34 px/NM comes to under a pixel, so
    // the clamp draws it 3 wide; very wide runways on zoomed charts stop at 12.
    const double width =
        runway.widthMetres / sim::navdata::kMetresPerNauticalMile * frame.pixelsPerNm;
    draw::DrawLine(image, frame.Project(runway.ends[0].position),
                   frame.Project(runway.ends[1].position), chart_colour::kRunway,
                   std::clamp(width, 3.0, 12.0));
    any = true;
  }
  // An airport with no drawable runway is shown as a dot at its position, if that is valid.
  if (!any && IsPosition(airport.position)) {
    draw::FillCircle(image, frame.Project(airport.position), 5.0, chart_colour::kRunway);
  }
}

void DrawTrack(draw::Image& image, const std::vector<GeoPoint>& track, const ChartFrame& frame) {
  std::vector<Point> points;
  points.reserve(track.size());
  // Invalid samples are dropped and the line joins the valid ones on either side of them.
  for (const GeoPoint& point : track) {
    if (IsPosition(point)) points.push_back(frame.Project(point));
  }
  if (points.empty()) return;
  // Under the line, so that the track stays whole where it starts.
  draw::FillCircle(image, points.front(), 6.0, chart_colour::kStart);
  constexpr double kTrackWidth = 3.0;
  // A one-point track has no segment to draw, so a dot the track's width marks it on top of the
  // start disc.
  if (points.size() == 1)
    draw::FillCircle(image, points.front(), kTrackWidth / 2.0, chart_colour::kTrack);
  for (std::size_t i = 1; i < points.size(); ++i) {
    draw::DrawLine(image, points[i - 1], points[i], chart_colour::kTrack, kTrackWidth);
  }
}

}  // namespace

// East distance is the wrapped longitude difference shrunk by the cosine of the centre's latitude;
// north distance is the plain latitude difference. The centre maps to (width/2, top + height/2),
// and y is negated because rows grow downward.
Point ChartFrame::Project(GeoPoint point) const {
  const double east_nm = LongitudeDifference(point.longitude, centre.longitude) * kNmPerDegree *
                         std::cos(centre.latitude * sim::navdata::kDegreesToRadians);
  const double north_nm = (point.latitude - centre.latitude) * kNmPerDegree;
  return Point{width / 2.0 + east_nm * pixelsPerNm, top + height / 2.0 - north_nm * pixelsPerNm};
}

// Half-open on the right and bottom edges. x starts at column 0 because the chart always spans the
// picture's whole width.
bool ChartFrame::Contains(Point pixel) const {
  return pixel.x >= 0.0 && pixel.y >= top && pixel.x < width && pixel.y < top + height;
}

ChartFrame FrameOfFlight(const sim::navdata::Airport& destination,
                         const std::vector<GeoPoint>& track, int width, int height, int top) {
  // Validated before any work is done, so a too-small chart never yields a frame.
  if (width < kMinimumSide || height < kMinimumSide) {
    throw std::invalid_argument("a flight chart needs at least " + std::to_string(kMinimumSide) +
                                " x " + std::to_string(kMinimumSide) + " pixels, not " +
                                std::to_string(width) + " x " + std::to_string(height));
  }
  std::vector<GeoPoint> points;
  for (const GeoPoint& point : track) {
    if (IsPosition(point)) points.push_back(point);
  }
  // The destination's own position and runway ends count too, so the airport is always in view
  // even with an empty track. Invalid ones are removed by the erase_if below.
  points.push_back(destination.position);
  for (const sim::navdata::Runway& runway : destination.runways) {
    points.push_back(runway.ends[0].position);
    points.push_back(runway.ends[1].position);
  }
  std::erase_if(points, [](GeoPoint point) { return !IsPosition(point); });

  ChartFrame frame;
  frame.width = width;
  frame.height = height;
  frame.top = top;
  double east_span_nm = 0.0;
  double north_span_nm = 0.0;
  if (!points.empty()) {
    // Longitudes as offsets from one of the points, so a flight over the date
    // line is not stretched round the globe.
    const double reference = points.front().longitude;
    // Extremes start at the opposite limits so that the first point sets all four.
    double south = 90.0, north = -90.0, west = 180.0, east = -180.0;
    for (const GeoPoint& point : points) {
      south = std::min(south, point.latitude);
      north = std::max(north, point.latitude);
      // Offsets are taken from the first point. Points at 179° and -179° give offsets 0 and 2, a
      // span of 2° rather than 358°.
      const double offset = LongitudeDifference(point.longitude, reference);
      west = std::min(west, offset);
      east = std::max(east, offset);
    }
    frame.centre.latitude = (south + north) / 2.0;
    // Converts the offset midpoint back to a longitude wrapped into [-180, 180]. In the example
    // above, 179 + 1 lands on 180.
    frame.centre.longitude = LongitudeDifference(reference + (west + east) / 2.0, 0.0);
    north_span_nm = (north - south) * kNmPerDegree;
    east_span_nm = (east - west) * kNmPerDegree *
                   std::cos(frame.centre.latitude * sim::navdata::kDegreesToRadians);
  }
  // A tenth of the shorter side is kept free on every edge.
  const double margin = std::min(width, height) / 10.0;
  // The tighter axis sets the scale. An 800×600 chart with spans of 20 NM east and 10 NM north
  // gives min(680/20, 480/10) = 34 px/NM.
  frame.pixelsPerNm = std::min((width - 2.0 * margin) / std::max(east_span_nm, kMinimumSpanNm),
                               (height - 2.0 * margin) / std::max(north_span_nm, kMinimumSpanNm));
  // The bar is at most a quarter of the chart's width. At 800 px and 34 px/NM the limit is about
  // 5.9 NM, so it shows 5 NM.
  frame.scaleBarNm = RoundLengthAtMost(width / 4.0 / frame.pixelsPerNm);
  return frame;
}

FlightPlotLayout LayOutFlightPlot(const sim::navdata::World& world,
                                  const sim::navdata::Airport& destination,
                                  const std::vector<GeoPoint>& track, const FlightMarks& marks,
                                  int width, int height, const draw::Font& font) {
  if (width < kMinimumPictureSide || height < kMinimumPictureSide) {
    throw std::invalid_argument("a flight plot needs at least " +
                                std::to_string(kMinimumPictureSide) + " x " +
                                std::to_string(kMinimumPictureSide) + " pixels, not " +
                                std::to_string(width) + " x " + std::to_string(height));
  }
  FlightPlotLayout layout;
  // Whether any sample is drawable decides the track, start and end rows of the legend.
  const bool has_track = std::any_of(track.begin(), track.end(), IsPosition);
  if (!marks.title.empty()) {
    layout.title = {0.0, 0.0, static_cast<double>(width), 2.0 * kTitleInset + font.CellHeight()};
  }
  // The key is laid out before the frame because the chart's height is whatever lies between the
  // title's bottom and the key's top.
  LayOutKey(layout, marks, has_track, width, height, font);
  const int top = static_cast<int>(std::ceil(layout.title.bottom));
  layout.frame = FrameOfFlight(destination, track, width,
                               static_cast<int>(std::floor(layout.key.top)) - top, top);
  const ChartFrame& frame = layout.frame;
  // Needs the frame's scale, so it can only run after FrameOfFlight.
  PlaceScaleBar(layout);

  // What lies within the chart: out to its corners, with room for the
  // projection's distortion.
  const double reach_metres = 1.1 * std::hypot(frame.width, frame.height) / 2.0 /
                              frame.pixelsPerNm * sim::navdata::kMetresPerNauticalMile;
  // The destination goes first unconditionally, so its label is placed before any other and it is
  // never dropped by the frame test below.
  layout.airports.push_back(&destination);
  for (const auto& hit : world.NearestAirports(frame.centre, reach_metres, kMaximumAirports)) {
    const sim::navdata::Airport& airport = world.Airports()[hit.item];
    // Skips the destination when the search finds it again, so it is not listed twice.
    if (airport.ident == destination.ident) continue;
    if (IsPosition(airport.position) && frame.Contains(frame.Project(airport.position)))
      layout.airports.push_back(&airport);
  }

  // Every airport's ident, the destination's first, none over an airport;
  // then the navaids that have room for their symbol (on an airport, but
  // over no text) and their ident beside it.
  LabelPlacer placer(ChartBox{0.0, static_cast<double>(frame.top), static_cast<double>(width),
                              static_cast<double>(frame.top + frame.height)});
  // Indexed like layout.airports. All symbols are reserved before any label is placed, so no ident
  // lands on another airport.
  std::vector<std::optional<ChartBox>> airport_boxes;
  for (const auto* airport : layout.airports) {
    airport_boxes.push_back(AirportBox(*airport, frame));
    if (airport_boxes.back()) placer.Reserve(*airport_boxes.back());
  }
  // The reservations made so far are exactly the airport symbols. Per the comment above, passing
  // this count to Free lets a navaid symbol sit on an airport while still avoiding every label.
  const std::size_t airport_boxes_reserved = placer.Reserved();
  for (std::size_t i = 0; i < layout.airports.size(); ++i) {
    ChartLabel label{text_encoding::Cp1252ToUtf8(layout.airports[i]->ident), std::nullopt};
    if (airport_boxes[i]) {
      label.box = placer.Place(*airport_boxes[i], LabelWidth(font, label.text), font.CellHeight());
      // A leader is drawn only when the label ended up more than kLeaderFrom pixels from its
      // airport's box.
      label.leader = label.box && airport_boxes[i]->GapTo(*label.box) > kLeaderFrom;
    }
    layout.airportLabels.push_back(label);
  }
  const auto place_navaid = [&](GeoPoint position, const std::string& ident) {
    const Point at = frame.Project(position);
    const ChartBox symbol{at.x - kNavaidHalfSize, at.y - kNavaidHalfSize, at.x + kNavaidHalfSize,
                          at.y + kNavaidHalfSize};
    std::optional<ChartLabel> label;
    // Navaids outside the frame, or whose symbol square would cover an already reserved label or
    // symbol, are left out with no label.
    if (!frame.Contains(at) || !placer.Free(symbol, airport_boxes_reserved)) return label;
    const std::string text = text_encoding::Cp1252ToUtf8(ident);
    if (auto box =
            placer.Place(symbol, LabelWidth(font, text), font.CellHeight(), kNavaidLabelReach)) {
      // The symbol is reserved only once its ident has found room within kNavaidLabelReach. A
      // navaid with no label room leaves nothing reserved and is not shown.
      placer.Reserve(symbol);
      label = ChartLabel{text, box};
    }
    return label;
  };
  for (const auto& hit :
       world.NearestVors(frame.centre, reach_metres, kMaximumNavaids, sim::navdata::kAllVorKinds)) {
    const sim::navdata::Vor& vor = world.Vors()[hit.item];
    // Localizers belong to the runways they serve, which are drawn already.
    if (vor.kind == sim::navdata::VorKind::Ils) continue;
    // Placement order is nearest first, so on a crowded chart the navaids nearest the centre win
    // the space.
    if (auto label = place_navaid(vor.position, vor.ident)) {
      layout.vors.push_back(&vor);
      layout.vorLabels.push_back(*label);
    }
  }
  for (const auto& hit : world.NearestNdbs(frame.centre, reach_metres, kMaximumNavaids)) {
    const sim::navdata::Ndb& ndb = world.Ndbs()[hit.item];
    if (auto label = place_navaid(ndb.position, ndb.ident)) {
      layout.ndbs.push_back(&ndb);
      layout.ndbLabels.push_back(*label);
    }
  }
  // Minute numbers are placed last and fill only the space that airports and navaids left.
  layout.minuteLabels =
      LayOutMinuteLabels(MinuteMarks(track, marks.secondsPerPoint, frame), font, placer);
  return layout;
}

draw::Image FlightPlot(const sim::navdata::World& world, const sim::navdata::Airport& destination,
                       const std::vector<GeoPoint>& track, const FlightMarks& marks, int width,
                       int height) {
  // Built here on each call; a font that fails to load throws before any layout work.
  const draw::Font font(draw::LabelFontFile(), kChartLabelPixelsPerEm);
  const FlightPlotLayout layout =
      LayOutFlightPlot(world, destination, track, marks, width, height, font);
  const ChartFrame& frame = layout.frame;
  draw::Image image(width, height, chart_colour::kPaper);
  // A zero or negative radius, or an invalid destination position, draws no circle.
  if (marks.arrivalRadiusNm > 0.0 && IsPosition(destination.position)) {
    DrawDashedCircle(image, frame.Project(destination.position),
                     marks.arrivalRadiusNm * frame.pixelsPerNm, chart_colour::kArrival);
  }
  for (std::size_t i = 0; i < layout.airports.size(); ++i) {
    const ChartLabel& label = layout.airportLabels[i];
    if (label.leader) {
      // The box is recomputed from the same airport and frame, so it matches the one the label was
      // placed against.
      if (const auto airport = AirportBox(*layout.airports[i], frame))
        DrawLeader(image, *airport, *label.box);
    }
    DrawRunways(image, *layout.airports[i], frame);
  }
  // A navaid on an airport over its runways.
  for (std::size_t i = 0; i < layout.vors.size(); ++i) {
    DrawVorSymbol(image, frame.Project(layout.vors[i]->position),
                  DistanceOnly(layout.vors[i]->kind));
    DrawLabelIn(image, font, layout.vorLabels[i], chart_colour::kVor);
  }
  for (std::size_t i = 0; i < layout.ndbs.size(); ++i) {
    DrawNdbSymbol(image, frame.Project(layout.ndbs[i]->position));
    DrawLabelIn(image, font, layout.ndbLabels[i], chart_colour::kNdb);
  }
  // The flight over the chart, the texts over the flight.
  DrawTrack(image, track, frame);
  // Recomputed from the same track, sampling and frame as in the layout, so the ticks sit where
  // the minute labels expect them.
  DrawMinuteTicks(image, MinuteMarks(track, marks.secondsPerPoint, frame));
  if (marks.endMarked && !track.empty() && IsPosition(track.back()))
    DrawEndRing(image, frame.Project(track.back()));
  for (const ChartLabel& label : layout.airportLabels)
    DrawLabelIn(image, font, label, chart_colour::kFurniture);
  for (const ChartLabel& label : layout.minuteLabels)
    DrawLabelIn(image, font, label, chart_colour::kFurniture);
  // The chart's content may reach past its edges: the title and the key
  // stand on paper of their own.
  for (const ChartBox& strip : {layout.title, layout.key}) {
    // Row range covers the strip from its top down to its rounded-up bottom, so track lines or
    // circles that ran past the chart are painted over.
    for (int y = static_cast<int>(strip.top); y < static_cast<int>(std::ceil(strip.bottom)); ++y) {
      for (int x = 0; x < width; ++x) image.At(x, y) = chart_colour::kPaper;
    }
  }
  if (!marks.title.empty()) {
    // Drawn half a pixel above the strip's bottom so the 1-pixel line falls on the last row of the
    // title strip.
    draw::DrawLine(image, Point{0.0, layout.title.bottom - 0.5},
                   Point{static_cast<double>(width), layout.title.bottom - 0.5},
                   chart_colour::kLegendEdge, 1.0);
    draw::DrawLabel(image, font, kTitleInset + 2, kTitleInset, marks.title,
                    chart_colour::kFurniture);
  }
  // Drawn after the repaint so the key's contents sit on clean paper.
  DrawKey(image, font, layout, marks);
  return image;
}

}  // namespace bench
