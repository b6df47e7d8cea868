/*
 * Tests bench::FlightPlot and the layout it draws from. Each test builds a small World, or loads
 * the bundled one, and a track, renders an 800-pixel-square chart, and checks pixels of the chart
 * colours against the ChartFrame that LayOutFlightPlot or FrameOfFlight returns. Layout passes the
 * label font and size, so the frame, label boxes and key parts it returns are where FlightPlot
 * puts its ink. TestAirport makes an airport with one runway and Offset steps in nautical miles.
 * Count, PixelsOf and LongestRun read the picture back. ExpectEveryAirportLabelledWithoutCovers
 * checks label placement on a real and on a crowded world.
 */
#include "sim/bench/flight_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/bench/world_files.h"
#include "sim/draw/font.h"
#include "sim/draw/font_files.h"

namespace bench_test {
namespace {

namespace colour = bench::chart_colour;
using draw::Image;
using draw::Point;
using draw::Rgb;
using sim::navdata::Airport;
using sim::navdata::GeoPoint;
using sim::navdata::VorKind;
using sim::navdata::World;

// Width and height of every picture; Layout uses it for both.
constexpr int kSide = 800;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Nautical miles per degree of latitude on a sphere of kEarthRadiusMetres: radius times π/180,
// divided by metres per nautical mile.
constexpr double kNmPerDegree = sim::navdata::kEarthRadiusMetres * sim::navdata::kDegreesToRadians /
                                sim::navdata::kMetresPerNauticalMile;

// A flat step, close enough for a few tens of miles. East miles are divided by cos(latitude)
// because meridians converge: at 60° 10 NM east is twice as many degrees as at the equator.
GeoPoint Offset(GeoPoint from, double north_nm, double east_nm) {
  const double cos_latitude = std::cos(from.latitude * sim::navdata::kDegreesToRadians);
  return GeoPoint{from.latitude + north_nm / kNmPerDegree,
                  from.longitude + east_nm / (kNmPerDegree * cos_latitude)};
}

// A 3000 m north-south runway centred on the airport's position.
Airport TestAirport(GeoPoint position) {
  // Half of 3000 m in nautical miles. End 18 lies that far north of the position and end 36 that
  // far south.
  const double half_nm = 1500.0 / sim::navdata::kMetresPerNauticalMile;
  Airport airport{.ident = "KTST", .position = position};
  airport.runways.push_back(sim::navdata::Runway{
      .designation = "18-36",
      .widthMetres = 45.0,
      .ends = {{"18", Offset(position, half_nm, 0.0)}, {"36", Offset(position, -half_nm, 0.0)}}});
  return airport;
}

// Pixels of [left, right] x [top, bottom] that pass the test.
int Count(const Image& image, int left, int top, int right, int bottom,
          const std::function<bool(Rgb)>& test) {
  int count = 0;
  // Corners are inclusive and clamped to the picture, so a rectangle partly outside counts only
  // the pixels inside.
  for (int y = std::max(0, top); y <= std::min(image.Height() - 1, bottom); ++y) {
    for (int x = std::max(0, left); x <= std::min(image.Width() - 1, right); ++x) {
      count += test(image.At(x, y)) ? 1 : 0;
    }
  }
  return count;
}
// Any colour but paper counts as ink, whatever drew it.
bool IsInk(Rgb pixel) { return pixel != colour::kPaper; }

// Centres of the pixels of exactly this colour.
std::vector<Point> PixelsOf(const Image& image, Rgb wanted) {
  std::vector<Point> pixels;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Pixel centres, x + 0.5 and y + 0.5, so they compare directly with projected points.
      if (image.At(x, y) == wanted) pixels.push_back(Point{x + 0.5, y + 0.5});
    }
  }
  return pixels;
}

// The layout FlightPlot draws, at the test's size.
bench::FlightPlotLayout Layout(const World& world, const Airport& destination,
                               const std::vector<GeoPoint>& track,
                               const bench::FlightMarks& marks = {}) {
  // The same font and size FlightPlot labels with, so label boxes match the drawn text.
  const draw::Font font(draw::LabelFontFile(), bench::kChartLabelPixelsPerEm);
  return bench::LayOutFlightPlot(world, destination, track, marks, kSide, kSide, font);
}

// Those of the points on the chart, not in the key below it.
std::vector<Point> OnTheChart(const std::vector<Point>& points, const bench::ChartFrame& frame) {
  std::vector<Point> on;
  // Drops pixels of the same colour in the key, where legend symbols repeat the chart's inks.
  std::copy_if(points.begin(), points.end(), std::back_inserter(on),
               [&](Point p) { return frame.Contains(p); });
  return on;
}

// Centroid, used to locate a marker or the runway from their pixels.
Point Mean(const std::vector<Point>& points) {
  Point sum;
  for (const Point& p : points) sum = {sum.x + p.x, sum.y + p.y};
  return {sum.x / points.size(), sum.y / points.size()};
}

// The longest row of pixels of the colour: the scale bar among the furniture.
struct PixelRun {
  // row stays -1 when the colour never occurs.
  int row = -1, left = 0, length = 0;
};
PixelRun LongestRun(const Image& image, Rgb wanted) {
  PixelRun best;
  for (int y = 0; y < image.Height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.Width(); ++x) {
      // The run resets on any other colour.
      run = image.At(x, y) == wanted ? run + 1 : 0;
      // The run starts at x + 1 - run: a run of 5 ending at x = 104 starts at 100. Strict > keeps
      // the first of equally long runs.
      if (run > best.length) best = PixelRun{y, x + 1 - run, run};
    }
  }
  return best;
}

struct StraightFlight {
  const char* name;
  GeoPoint airport;
  double north_nm, east_nm;  // where the flight starts, from the airport
  // In picture coordinates, where y grows downward. Northbound starts 10 NM south, so its start
  // lies below the end: {0, 1}.
  Point start_side;          // on the picture, where the start lies from the end
};

class FlightPlotTrack : public ::testing::TestWithParam<StraightFlight> {};

TEST_P(FlightPlotTrack, ShowsTheTrackNorthUpAtTheScaleItsBarClaims) {
  const StraightFlight& flight = GetParam();
  const Airport airport = TestAirport(flight.airport);
  const GeoPoint start = Offset(flight.airport, flight.north_nm, flight.east_nm);
  // Eleven points to the airport, with unusable ones among them.
  std::vector<GeoPoint> track;
  // Eleven points interpolated in degrees for i = 0 to 10. A NaN after i = 4 and an infinity after
  // i = 6 make 13 entries, which FlightPlot must skip without breaking the line.
  for (int i = 0; i <= 10; ++i) {
    track.push_back({start.latitude + (flight.airport.latitude - start.latitude) * i / 10,
                     start.longitude + (flight.airport.longitude - start.longitude) * i / 10});
    if (i == 4) track.push_back({kNaN, start.longitude});
    if (i == 6) track.push_back({start.latitude, kInfinity});
  }
  const World world({airport}, {}, {});
  const Image image = bench::FlightPlot(world, airport, track);
  const bench::ChartFrame frame = Layout(world, airport, track).frame;

  // Distances come out the same in every direction.
  const Point from = frame.Project(start), to = frame.Project(flight.airport);
  const double flown_pixels = std::hypot(to.x - from.x, to.y - from.y);
  const double flown_nm =
      sim::navdata::GreatCircleMetres(start, flight.airport) / sim::navdata::kMetresPerNauticalMile;
  // The projected length must match the great-circle distance at pixelsPerNm within 0.5%,
  // whichever way the flight runs, so north and east share one scale.
  EXPECT_NEAR(flown_pixels, flown_nm * frame.pixelsPerNm, 0.005 * flown_pixels);

  // The line runs unbroken from start to end, and only there.
  for (double t = 0.0; t <= 1.0; t += 0.025) {
    // Points along the projected segment, each of which must land on a track-coloured pixel.
    const Point p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    EXPECT_EQ(image.At(static_cast<int>(p.x), static_cast<int>(p.y)), colour::kTrack) << t;
  }
  const std::vector<Point> line = OnTheChart(PixelsOf(image, colour::kTrack), frame);
  for (const Point& p : line) {
    // Cross product over segment length is each pixel's distance from the line; none may exceed 3
    // pixels.
    const double across = (p.x - from.x) * (to.y - from.y) - (p.y - from.y) * (to.x - from.x);
    ASSERT_LE(std::abs(across) / flown_pixels, 3.0);
  }

  // North up: the start marker lies on the side the flight came from.
  const Point marker = Mean(OnTheChart(PixelsOf(image, colour::kStart), frame));
  const Point middle = Mean(line);
  // The start marker lies ideally half the flown length from the line's middle, toward start_side;
  // more than 0.4 of it is required.
  EXPECT_GT(
      (marker.x - middle.x) * flight.start_side.x + (marker.y - middle.y) * flight.start_side.y,
      0.4 * flown_pixels);

  // The bar is the longest round length within a quarter of the width, as
  // long as the track's pixels say, and labelled with that length.
  const double round_lengths[] = {1, 2, 5, 10, 20, 50, 100};
  // The search excludes 100 so chosen[1] always exists: the bar is one of 1 to 50 NM, and the next
  // round length must pass a quarter of the width (200 pixels).
  const double* chosen =
      std::find(std::begin(round_lengths), std::end(round_lengths) - 1, frame.scaleBarNm);
  ASSERT_NE(chosen, std::end(round_lengths) - 1) << frame.scaleBarNm;
  EXPECT_LE(frame.scaleBarNm * frame.pixelsPerNm, kSide / 4.0);
  EXPECT_GT(chosen[1] * frame.pixelsPerNm, kSide / 4.0);
  const PixelRun bar = LongestRun(image, colour::kFurniture);
  // Pixels per NM come from the drawn track here, not the frame. The +1 is because a line N pixels
  // long covers N + 1 pixels.
  EXPECT_NEAR(bar.length, flown_pixels * frame.scaleBarNm / flown_nm + 1.0, 2.0);

  // A reference label drawn alone gives its ink count, which must equal the ink in the band 9 to
  // 40 rows above the bar.
  Image expected(200, 40, colour::kPaper);
  draw::DrawLabel(expected, draw::Font(draw::kLabelFontPath, bench::kChartLabelPixelsPerEm), 100,
                  10, std::to_string(static_cast<int>(frame.scaleBarNm)) + " NM",
                  colour::kFurniture, draw::Align::kCenter);
  EXPECT_EQ(Count(image, 0, bar.row - 40, bar.left + bar.length + 20, bar.row - 9, IsInk),
            Count(expected, 0, 0, 199, 39, IsInk));
}

// Northbound and FromTheSouthwest run near Seattle. EastboundFarNorth is at 60° north, where a
// degree of longitude is half the distance it is at the equator. The south-west start, 21.2 NM
// each way, is about 30 NM out, and its start side is down-left.
INSTANTIATE_TEST_SUITE_P(
    FlightPlot, FlightPlotTrack,
    ::testing::Values(StraightFlight{"Northbound", {47.0, -122.0}, -10.0, 0.0, {0.0, 1.0}},
                      StraightFlight{"EastboundFarNorth", {60.0, 10.0}, 0.0, -10.0, {-1.0, 0.0}},
                      StraightFlight{
                          "FromTheSouthwest", {47.45, -122.3}, -21.2, -21.2, {-0.7071, 0.7071}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty track and one of only NaN, infinity and latitude 91 must chart the same way: 5 NM
// across 80% of the smaller frame side.
TEST(FlightPlot, WithoutAUsableTrackTheAirportStandsAloneAtTheLeastExtent) {
  const GeoPoint position{47.0, -122.0};
  const Airport airport = TestAirport(position);
  for (const std::vector<GeoPoint>& track :
       {std::vector<GeoPoint>{}, {{kNaN, kNaN}, {kInfinity, -122.0}, {91.0, -122.0}}}) {
    const World world({airport}, {}, {});
    const Image image = bench::FlightPlot(world, airport, track);
    const bench::ChartFrame frame = Layout(world, airport, track).frame;
    EXPECT_NEAR(frame.pixelsPerNm * 5.0, std::min(frame.width, frame.height) * 0.8, 1.0)
        << track.size();
    EXPECT_TRUE(PixelsOf(image, colour::kTrack).empty());
    EXPECT_TRUE(PixelsOf(image, colour::kStart).empty());

    // The runway, 3000 m long, centred on the airport, and its ident beneath.
    const std::vector<Point> runway = OnTheChart(PixelsOf(image, colour::kRunway), frame);
    ASSERT_FALSE(runway.empty());
    const Point at = frame.Project(position), centre = Mean(runway);
    EXPECT_NEAR(centre.x, at.x, 1.0);
    EXPECT_NEAR(centre.y, at.y, 1.0);
    const auto [top, bottom] = std::minmax_element(runway.begin(), runway.end(),
                                                   [](Point a, Point b) { return a.y < b.y; });
    // The runway's north-south pixel extent is its 3000 m in pixels plus 2, within 2.
    EXPECT_NEAR(bottom->y - top->y + 1.0,
                3000.0 / sim::navdata::kMetresPerNauticalMile * frame.pixelsPerNm + 2.0, 2.0);
    const int below = static_cast<int>(bottom->y);
    // The ident below the runway: more than 30 ink pixels in a 50-pixel-wide band 5 to 30 rows
    // under its southern end.
    EXPECT_GT(Count(image, at.x - 25, below + 5, at.x + 25, below + 30, IsInk), 30);
  }
}

TEST(FlightPlot, DrawsTheNavaidsOnTheChartAndNoOthers) {
  const Airport airport = TestAirport({47.0, -122.0});
  // The frame is laid out without navaids. The test relies on the airport and track alone framing
  // the chart, so this frame places the navaids in the picture drawn with them.
  const bench::ChartFrame frame = Layout(World({airport}, {}, {}), airport, {}).frame;
  // At a pixel of the chart, counted from its top.
  const auto at_pixel = [&](double x, double y) {
    // Inverts the projection with Offset: rows above the chart's middle are miles north, columns
    // right of it miles east.
    return Offset(frame.centre, (frame.height / 2.0 - y) / frame.pixelsPerNm,
                  (x - frame.width / 2.0) / frame.pixelsPerNm);
  };
  struct Case {
    const char* name;
    bool ndb;
    VorKind kind;
    GeoPoint where;
    bool drawn;
  };
  // Those just beyond an edge would reach into the picture if drawn.
  const Case cases[] = {
      {"VOR", false, VorKind::Vor, at_pixel(150, 150), true},
      {"VORTAC", false, VorKind::Vortac, at_pixel(150, 400), true},
      {"DME", false, VorKind::Dme, at_pixel(150, 650), true},
      {"NDB", true, VorKind::Vor, at_pixel(550, 150), true},
      {"NDB in the far corner", true, VorKind::Vor, at_pixel(kSide - 60, frame.height - 20), true},
      {"VORTAC on the airport", false, VorKind::Vortac,
       at_pixel(frame.width / 2.0, frame.height / 2.0), true},
      {"localizer", false, VorKind::Ils, at_pixel(550, 500), false},
      {"VOR north of the chart", false, VorKind::Vor, at_pixel(400, -4), false},
      {"NDB east of the chart", true, VorKind::Vor, at_pixel(kSide + 4, 400), false},
      {"VOR in the key, under the chart", false, VorKind::Vor, at_pixel(60, frame.height + 20),
       false},
  };
  std::vector<sim::navdata::Vor> vors;
  std::vector<sim::navdata::Ndb> ndbs;
  for (const Case& c : cases) {
    if (c.ndb) ndbs.push_back({.ident = "NB", .position = c.where});
    if (!c.ndb) vors.push_back({.kind = c.kind, .ident = "VR", .position = c.where});
  }
  // VOR-kind navaids and NDBs go to separate lists.
  const Image image = bench::FlightPlot(World({airport}, vors, ndbs), airport, {});

  for (const Case& c : cases) {
    const Point at = frame.Project(c.where);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // Navaid inks are bluish; paper and the chart's other inks are not.
    const int ink = Count(image, x - 9, y - 9, x + 9, y + 9, [](Rgb p) { return p.b > p.r + 20; });
    if (c.drawn) {
      EXPECT_GT(ink, 20) << c.name;
      // The centre pixel must be exactly the navaid's colour, which tells an NDB from a VOR.
      EXPECT_EQ(image.At(x, y), c.ndb ? colour::kNdb : colour::kVor) << c.name;
    } else {
      EXPECT_EQ(ink, 0) << c.name;
    }
  }
}

TEST(FlightPlot, AFlightOverTheDateLineIsChartedWhereItWas) {
  const Airport airport = TestAirport({0.0, -179.95});
  const std::vector<GeoPoint> track = {{0.0, 179.95}, {0.0, -179.95}};
  const bench::ChartFrame frame = bench::FrameOfFlight(airport, track, kSide, kSide);
  // The track spans only 0.1° of longitude at the equator, so that distance fills 80% of 800
  // pixels.
  EXPECT_NEAR(frame.pixelsPerNm, kSide * 0.8 / (0.1 * kNmPerDegree), 0.1);
  // The start is left of the end, so the flight crosses the date line eastward rather than going
  // round the world.
  EXPECT_LT(frame.Project(track.front()).x, frame.Project(track.back()).x);
  EXPECT_TRUE(frame.Contains(frame.Project(track.front())));
}

TEST(FlightPlot, RefusesAPictureTooSmallForAChart) {
  const Airport airport = TestAirport({47.0, -122.0});
  // A width of 299 and a negative height are both refused.
  EXPECT_THROW(bench::FlightPlot(World(), airport, {}, {}, 299, 800), std::invalid_argument);
  EXPECT_THROW(bench::FlightPlot(World(), airport, {}, {}, 800, -1), std::invalid_argument);
}

}  // namespace
// Every label the layout placed: airports', navaids' and the minutes'.
std::vector<bench::ChartLabel> AllLabels(const bench::FlightPlotLayout& layout) {
  // Airport labels come first, then VOR, NDB and minute labels.
  std::vector<bench::ChartLabel> all = layout.airportLabels;
  for (const auto* labels : {&layout.vorLabels, &layout.ndbLabels, &layout.minuteLabels})
    all.insert(all.end(), labels->begin(), labels->end());
  return all;
}

void ExpectEveryAirportLabelledWithoutCovers(const World& world, const Airport& destination,
                                             const std::vector<GeoPoint>& track,
                                             const bench::FlightMarks& marks) {
  // Checks that the layout keeps exactly the airports whose position projects inside the chart,
  // with the destination first. Each must have a box inside the chart area, and no two placed
  // labels of any kind may overlap. Each airport label must show more than 10 dark pixels in the
  // picture.
  const bench::FlightPlotLayout layout = Layout(world, destination, track, marks);
  const bench::ChartFrame& frame = layout.frame;
  std::size_t in_frame = 0;
  for (const Airport& airport : world.Airports())
    in_frame += frame.Contains(frame.Project(airport.position)) ? 1 : 0;
  EXPECT_EQ(layout.airports.size(), in_frame);
  ASSERT_EQ(layout.airportLabels.size(), layout.airports.size());
  EXPECT_EQ(layout.airports.front()->ident, destination.ident);
  // The chart area in picture coordinates: full width, from frame.top down frame.height pixels.
  const bench::ChartBox chart{0.0, static_cast<double>(frame.top), static_cast<double>(frame.width),
                              static_cast<double>(frame.top + frame.height)};
  for (const bench::ChartLabel& label : layout.airportLabels) {
    ASSERT_TRUE(label.box) << label.text << " has no place";
    EXPECT_GE(label.box->left, chart.left) << label.text;
    EXPECT_GE(label.box->top, chart.top) << label.text;
    EXPECT_LE(label.box->right, chart.right) << label.text;
    EXPECT_LE(label.box->bottom, chart.bottom) << label.text;
  }
  const std::vector<bench::ChartLabel> labels = AllLabels(layout);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      // Labels without a box were not placed and cannot cover anything.
      if (!labels[i].box || !labels[j].box) continue;
      EXPECT_FALSE(labels[i].box->Overlaps(*labels[j].box))
          << labels[i].text << " and " << labels[j].text;
    }
  }
  // And each is drawn where it was placed.
  const Image image = bench::FlightPlot(world, destination, track, marks);
  for (const bench::ChartLabel& label : layout.airportLabels) {
    const bench::ChartBox& box = *label.box;
    EXPECT_GT(Count(image, static_cast<int>(box.left), static_cast<int>(box.top),
                    static_cast<int>(box.right), static_cast<int>(box.bottom),
                    [](Rgb p) { return p.r < 100 && p.g < 100 && p.b < 100; }),
              10)
        << label.text;
  }
}

bench::FlightMarks DemoMarks() {
  bench::FlightMarks marks;
  marks.title = "KSEA Seattle Tacoma Intl: from 30 NM on 225°, wind 300°/25 kt";
  marks.secondsPerPoint = 1;
  marks.arrivalRadiusNm = 2.0;
  marks.endMarked = true;
  marks.wind = bench::WindMark{300.0, 25.0};
  return marks;
}

// A straight flight of a point a second at 150 knots, from `nm` away on the
// true bearing to the airport.
std::vector<GeoPoint> FlightTo(GeoPoint airport, double bearing, double nm) {
  // North miles are nm·cos(bearing) and east miles nm·sin(bearing); at 225° the start is
  // south-west. At 150 knots 30 NM takes 720 seconds, so the track has 721 points.
  const double radians = bearing * sim::navdata::kDegreesToRadians;
  const GeoPoint start = Offset(airport, nm * std::cos(radians), nm * std::sin(radians));
  const int seconds = static_cast<int>(nm / 150.0 * 3600.0);
  std::vector<GeoPoint> track;
  for (int i = 0; i <= seconds; ++i) {
    track.push_back({start.latitude + (airport.latitude - start.latitude) * i / seconds,
                     start.longitude + (airport.longitude - start.longitude) * i / seconds});
  }
  return track;
}

TEST(FlightPlot, EveryAirportRoundSeattleIsDrawnAndLabelledWithoutCoveringAnother) {
  const bench::WorldFiles files = bench::WorldFiles::InFolder(WORLD_DATA_DIR);
  sim::navdata::LoadReport report;
  const World world = World::Load(files.apt, files.nav, report);
  const Airport* seattle = world.FindAirport("KSEA");
  ASSERT_NE(seattle, nullptr);
  // Three approach directions move the frame over different parts of the Seattle area; each must
  // hold more than 30 airports.
  for (const double bearing : {225.0, 45.0, 180.0}) {
    SCOPED_TRACE(bearing);
    const std::vector<GeoPoint> track = FlightTo(seattle->position, bearing, 30.0);
    ExpectEveryAirportLabelledWithoutCovers(world, *seattle, track, DemoMarks());
    EXPECT_GT(Layout(world, *seattle, track, DemoMarks()).airports.size(), 30u);
  }
}

TEST(FlightPlot, ACrowdOfAirportsIsLabelledEveryOne) {
  // 49 airports without runways 0.12 NM apart round the destination, on a
  // chart of 5 NM: a label each, leaders to those pushed further out.
  const GeoPoint centre{47.0, -122.0};
  std::vector<Airport> airports = {TestAirport(centre)};
  for (int row = -3; row <= 3; ++row) {
    for (int column = -3; column <= 3; ++column) {
      if (row == 0 && column == 0) continue;
      // Numbers run (row+3)·7 + column+3, from 0 to 48, skipping 24 at the centre. The 48 idents
      // plus the destination make 49 airports.
      airports.push_back(Airport{.ident = "C" + std::to_string((row + 3) * 7 + column + 3),
                                 .position = Offset(centre, 0.12 * row, 0.12 * column)});
    }
  }
  const World world(airports, {}, {});
  // The destination is world.Airports().front(); the test relies on World keeping the order given.
  ExpectEveryAirportLabelledWithoutCovers(world, world.Airports().front(), {}, {});
  const bench::FlightPlotLayout layout = Layout(world, world.Airports().front(), {});
  // At least one label was pushed far enough from its airport to need a leader line.
  EXPECT_TRUE(std::any_of(layout.airportLabels.begin(), layout.airportLabels.end(),
                          [](const bench::ChartLabel& label) { return label.leader; }));
}

TEST(FlightPlot, TheKeyUnderTheChartExplainsWhatItShows) {
  const Airport airport = TestAirport({47.0, -122.0});
  const World world({airport}, {}, {});
  const std::vector<GeoPoint> track = FlightTo(airport.position, 225.0, 20.0);
  using Row = bench::LegendRow;
  struct Case {
    const char* name;
    bench::FlightMarks marks;
    std::vector<GeoPoint> track;
    std::vector<Row> rows;
  };
  // Marks add the End and Arrival rows. Without a track the Track and Start rows go but Arrival
  // stays. The airport and navaid rows appear although this world has no navaids.
  const Case cases[] = {
      {"the demo's",
       DemoMarks(),
       track,
       {Row::kTrack, Row::kStart, Row::kEnd, Row::kArrival, Row::kAirport, Row::kVor, Row::kDme,
        Row::kNdb}},
      {"no marks",
       {},
       track,
       {Row::kTrack, Row::kStart, Row::kAirport, Row::kVor, Row::kDme, Row::kNdb}},
      {"no track",
       DemoMarks(),
       {},
       {Row::kArrival, Row::kAirport, Row::kVor, Row::kDme, Row::kNdb}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bench::FlightPlotLayout layout = Layout(world, airport, c.track, c.marks);
    EXPECT_EQ(layout.legendRows, c.rows);
    const bench::ChartFrame& frame = layout.frame;
    // The key lies below the chart and reaches the bottom of the picture.
    EXPECT_GE(layout.key.top, frame.top + frame.height);
    EXPECT_EQ(layout.key.bottom, kSide);
    for (const bench::ChartBox& part : {layout.scaleBar, layout.northArrow, layout.legend}) {
      EXPECT_GE(part.top, layout.key.top);
      EXPECT_LE(part.bottom, layout.key.bottom);
      EXPECT_LE(part.right, kSide);
    }
    EXPECT_FALSE(layout.legend.Overlaps(layout.scaleBar));
    EXPECT_FALSE(layout.legend.Overlaps(layout.northArrow));
    EXPECT_FALSE(layout.legend.Overlaps(layout.wind));
    // The title takes height only when marks carry a title.
    EXPECT_EQ(layout.title.Height() > 0.0, !c.marks.title.empty());
    // Each row's symbol is drawn in the legend in the chart's own ink.
    const Image image = bench::FlightPlot(world, airport, c.track, c.marks);
    const bench::ChartBox& legend = layout.legend;
    const auto ink_in_legend = [&](Rgb ink) {
      return Count(image, static_cast<int>(legend.left), static_cast<int>(legend.top),
                   static_cast<int>(legend.right), static_cast<int>(legend.bottom),
                   [&](Rgb p) { return p == ink; });
    };
    // Track and start inks show in the legend only when there is a track. Runway, VOR and NDB inks
    // always do.
    EXPECT_EQ(ink_in_legend(colour::kTrack) > 0, !c.track.empty());
    EXPECT_EQ(ink_in_legend(colour::kStart) > 0, !c.track.empty());
    EXPECT_GT(ink_in_legend(colour::kRunway), 0);
    EXPECT_GT(ink_in_legend(colour::kVor), 0);
    EXPECT_GT(ink_in_legend(colour::kNdb), 0);
  }
}

TEST(FlightPlot, TheWindArrowPointsWhereTheWindBlowsWithItsSpeedBeside) {
  const Airport airport = TestAirport({47.0, -122.0});
  const World world({airport}, {}, {});
  struct Case {
    double from, knots;
    double east, south;  // where the arrow points on the picture, as a unit vector
  };
  // The arrow points where the wind blows to. From 0° it points south, (0, 1) on the picture. From
  // 300° it blows toward 120°: east sin 120° ≈ 0.866, south −cos 120° = 0.5.
  const Case cases[] = {{0.0, 10.0, 0.0, 1.0}, {90.0, 40.0, -1.0, 0.0}, {300.0, 25.0, 0.866, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    bench::FlightMarks marks;
    marks.wind = bench::WindMark{c.from, c.knots};
    const bench::FlightPlotLayout layout = Layout(world, airport, {}, marks);
    const Point tail = layout.windTail, head = layout.windHead;
    const double length = std::hypot(head.x - tail.x, head.y - tail.y);
    EXPECT_NEAR((head.x - tail.x) / length, c.east, 0.01);
    EXPECT_NEAR((head.y - tail.y) / length, c.south, 0.01);
    const Image image = bench::FlightPlot(world, airport, {}, marks);
    const Point middle{(head.x + tail.x) / 2.0, (head.y + tail.y) / 2.0};
    // The arrow's middle pixel is drawn in the furniture colour.
    EXPECT_EQ(image.At(static_cast<int>(middle.x), static_cast<int>(middle.y)), colour::kFurniture);
    // The speed, as the label font draws it, right of the arrow.
    const draw::Font font(draw::LabelFontFile(), bench::kChartLabelPixelsPerEm);
    Image expected(200, 40, colour::kPaper);
    draw::DrawLabel(expected, font, 10, 10, std::to_string(static_cast<int>(c.knots)) + " kt",
                    colour::kFurniture);
    // Beside the arrow's square, the second of the two lines at its middle.
    const int arrow_right = static_cast<int>(layout.wind.left + length) + 4;
    const int speed_top = static_cast<int>((head.y + tail.y) / 2.0);
    EXPECT_EQ(Count(image, arrow_right, speed_top, static_cast<int>(layout.wind.right) + 4,
                    speed_top + font.CellHeight() - 1, IsInk),
              Count(expected, 0, 0, 199, 39, IsInk));
  }
  // Calm: no arrow, the word.
  bench::FlightMarks calm;
  // Zero knots is calm: where an arrow's middle would be, the picture stays paper.
  calm.wind = bench::WindMark{270.0, 0.0};
  const bench::FlightPlotLayout layout = Layout(world, airport, {}, calm);
  const Image image = bench::FlightPlot(world, airport, {}, calm);
  const Point middle{(layout.windHead.x + layout.windTail.x) / 2.0,
                     (layout.windHead.y + layout.windTail.y) / 2.0};
  EXPECT_EQ(image.At(static_cast<int>(middle.x), static_cast<int>(middle.y)), colour::kPaper);
}

}  // namespace bench_test
