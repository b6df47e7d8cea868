/*
 * Lays out and draws the strip under the chart: a scale bar, a north arrow, an optional wind arrow
 * with its texts, and a legend in columns. LayOutKey runs before the chart frame exists. It fixes
 * the legend rows, the horizontal places of each block, and the key's height and top, which the
 * caller then uses to size the chart. PlaceScaleBar must follow once the frame's scale is known,
 * and DrawKey draws everything from the finished layout.
 */
#include "sim/bench/flight_plot_key.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "sim/bench/chart_symbols.h"

namespace bench {
namespace {

using draw::Point;

constexpr double kKeyPadding = 10.0;
// The half pixel puts the 2-pixel-wide bar's ends on pixel boundaries.
constexpr double kScaleBarLeft = 20.5;
constexpr double kScaleBarFromKeyTop = 50.0;
constexpr double kScaleBarLabelGap = 8.0;
constexpr double kNorthArrowLength = 36.0;
constexpr double kWindArrowLength = 36.0;
constexpr double kBlockGap = 16.0;
constexpr double kLegendSymbolWidth = 30.0;
constexpr double kLegendColumnGap = 16.0;

// Three pixels of space above and below each legend text, which DrawLegend relies on when drawing
// text 3 pixels below the row top.
double LegendRowHeight(const draw::Font& font) { return font.CellHeight() + 6.0; }

std::string WindSpeedText(const WindMark& wind) {
  // Under half a knot rounds to 0, so it reads "calm"; DrawWind uses the same threshold to leave
  // out the arrow.
  if (wind.knots < 0.5) return "calm";
  char text[32];
  std::snprintf(text, sizeof text, "%.0f kt", wind.knots);
  return text;
}

std::string WindFromText(const WindMark& wind) {
  char text[32];
  // The fmod brings a direction into [0, 360) for values down to -360: -90 reads "wind 270°", and
  // zero padding turns 5 into "005°".
  std::snprintf(text, sizeof text, "wind %03.0f\u00b0", std::fmod(wind.fromDegrees + 360.0, 360.0));
  return text;
}

std::string LegendText(LegendRow row, const FlightMarks& marks) {
  switch (row) {
    case LegendRow::kTrack:
      return marks.secondsPerPoint > 0 ? "track, a tick each minute" : "track";
    case LegendRow::kStart:
      return "start";
    case LegendRow::kEnd:
      return "where steering ended";
    case LegendRow::kArrival: {
      char text[64];
      // %g keeps a radius such as 2.5 short and shows 3.0 as "3".
      std::snprintf(text, sizeof text, "steering ends within %g NM", marks.arrivalRadiusNm);
      return text;
    }
    case LegendRow::kAirport:
      return "airport, runways";
    case LegendRow::kVor:
      return "VOR, VOR-DME, VORTAC";
    case LegendRow::kDme:
      return "DME, TACAN";
    case LegendRow::kNdb:
      return "NDB";
  }
  return "";
}

}  // namespace

// The key's blocks side by side; its height what the tallest needs.
void LayOutKey(FlightPlotLayout& layout, const FlightMarks& marks, bool has_track, int width,
               int height, const draw::Font& font) {
  // Track, start and end rows appear only when there is a drawable track. The end row also needs
  // endMarked. The four map-symbol rows are always present, so there are 4 to 8 rows.
  if (has_track) {
    layout.legendRows.push_back(LegendRow::kTrack);
    layout.legendRows.push_back(LegendRow::kStart);
    if (marks.endMarked) layout.legendRows.push_back(LegendRow::kEnd);
  }
  if (marks.arrivalRadiusNm > 0.0) layout.legendRows.push_back(LegendRow::kArrival);
  for (const LegendRow row :
       {LegendRow::kAirport, LegendRow::kVor, LegendRow::kDme, LegendRow::kNdb})
    layout.legendRows.push_back(row);

  // The scale bar is at most a quarter of the width long, its label as wide.
  const double north_x = kScaleBarLeft + width / 4.0 + kBlockGap + 14.0;
  // Only horizontal extents are known now; top and bottom are filled in once the key's height is
  // settled below.
  layout.northArrow = {north_x - 10.0, 0.0, north_x + 10.0, 0.0};
  double left = layout.northArrow.right + kBlockGap;
  // The wind block's width is the arrow plus 8 pixels plus the wider of its two text lines.
  if (marks.wind) {
    const double text_width = std::max(LabelWidth(font, WindFromText(*marks.wind)),
                                       LabelWidth(font, WindSpeedText(*marks.wind)));
    layout.wind = {left, 0.0, left + kWindArrowLength + 8.0 + text_width, 0.0};
    left = layout.wind.right + kBlockGap;
  }
  // As many columns as fit, each as wide as its longest row.
  const std::size_t count = layout.legendRows.size();
  std::size_t rows = count;
  double legend_width = 0.0;
  // Tries 3, then 2, then 1 columns and keeps the first that fits. One column is always accepted,
  // even if it overflows, which also ends the loop before the unsigned count could wrap.
  for (std::size_t columns = 3; columns >= 1; --columns) {
    // Rows per column is the ceiling of count over columns. With 7 rows and 3 columns that is 3,
    // giving columns that start at rows 0, 3 and 6.
    rows = (count + columns - 1) / columns;
    std::vector<double> starts;
    // Starting one gap to the left makes the first column begin exactly at left.
    double right = left - kLegendColumnGap;
    for (std::size_t first = 0; first < count; first += rows) {
      starts.push_back(right + kLegendColumnGap);
      double widest = 0.0;
      for (std::size_t i = first; i < std::min(count, first + rows); ++i)
        widest =
            std::max<double>(widest, LabelWidth(font, LegendText(layout.legendRows[i], marks)));
      // A column's right edge is its start plus the symbol slot, a 6-pixel gap and its widest
      // text.
      right = starts.back() + kLegendSymbolWidth + 6.0 + widest;
    }
    if (right <= width - kKeyPadding || columns == 1) {
      layout.legendColumns = starts;
      legend_width = right - left;
      break;
    }
  }
  const double legend_height = static_cast<double>(rows) * LegendRowHeight(font);
  // The north arrow the tallest of the rest.
  const double least = 2.0 * kKeyPadding + font.CellHeight() + kNorthArrowLength + 6.0;
  // The key grows only when the legend's rows need more height than that.
  const double key_height = std::max(least, legend_height + 2.0 * kKeyPadding);
  const double top = height - key_height;
  layout.key = {0.0, top, static_cast<double>(width), static_cast<double>(height)};
  layout.legend = {left, top + kKeyPadding, left + legend_width, top + kKeyPadding + legend_height};
  layout.northArrow.top = top + kKeyPadding;
  layout.northArrow.bottom = top + kKeyPadding + font.CellHeight() + kNorthArrowLength + 4.0;
  if (marks.wind) {
    layout.wind.top = top + kKeyPadding;
    layout.wind.bottom = layout.wind.top + std::max(kWindArrowLength, 2.0 * font.CellHeight());
    const double x = layout.wind.left + kWindArrowLength / 2.0;
    const double y = layout.wind.top + kWindArrowLength / 2.0;
    // The arrow points where the wind blows to, the opposite of its from direction. Because rows
    // grow downward, y uses -cos. A wind from 270 blows to 90, so half is (18, 0) and the arrow
    // runs left to right.
    const double to = (marks.wind->fromDegrees + 180.0) * sim::navdata::kDegreesToRadians;
    const Point half{std::sin(to) * kWindArrowLength / 2.0, -std::cos(to) * kWindArrowLength / 2.0};
    layout.windTail = {x - half.x, y - half.y};
    layout.windHead = {x + half.x, y + half.y};
  }
}

// The box spans the bar plus 10 pixels either side, from the key's padding down to just below the
// bar's line.
void PlaceScaleBar(FlightPlotLayout& layout) {
  const ChartFrame& frame = layout.frame;
  layout.scaleBar = {kScaleBarLeft - 10.0, layout.key.top + kKeyPadding,
                     kScaleBarLeft + frame.scaleBarNm * frame.pixelsPerNm + 10.0,
                     layout.key.top + kScaleBarFromKeyTop + 6.0};
}

namespace {

void DrawScaleBar(draw::Image& image, const draw::Font& font, const FlightPlotLayout& layout) {
  const ChartFrame& frame = layout.frame;
  const double length = frame.scaleBarNm * frame.pixelsPerNm;
  const Point left{kScaleBarLeft, layout.key.top + kScaleBarFromKeyTop + 0.5};
  const Point right{left.x + length, left.y};
  // The label's baseline row sits kScaleBarLabelGap pixels above the bar, so the text stands
  // centred over the bar's middle.
  const int label_top = static_cast<int>(left.y - kScaleBarLabelGap) - font.CellHeight();
  draw::DrawLine(image, left, right, chart_colour::kFurniture, 2.0);
  draw::DrawLine(image, left, Point{left.x, left.y - 6.0}, chart_colour::kFurniture, 2.0);
  draw::DrawLine(image, right, Point{right.x, right.y - 6.0}, chart_colour::kFurniture, 2.0);
  char label[32];
  // %g gives "5 NM" or "0.5 NM" for the round lengths RoundLengthAtMost produces.
  std::snprintf(label, sizeof label, "%g NM", frame.scaleBarNm);
  draw::DrawLabel(image, font, static_cast<int>(std::lround(left.x + length / 2.0)), label_top,
                  label, chart_colour::kFurniture, draw::Align::kCenter);
}

void DrawNorthArrow(draw::Image& image, const draw::Font& font, const ChartBox& box) {
  const double x = (box.left + box.right) / 2.0;
  // The arrow's tip sits just below the "N" label; the shaft runs kNorthArrowLength downward from
  // it.
  const double tip = box.top + font.CellHeight() + 2.0;
  draw::DrawLabel(image, font, static_cast<int>(x), static_cast<int>(box.top), "N",
                  chart_colour::kFurniture, draw::Align::kCenter);
  draw::DrawLine(image, Point{x, tip + kNorthArrowLength}, Point{x, tip}, chart_colour::kFurniture,
                 2.0);
  draw::DrawLine(image, Point{x, tip}, Point{x - 6.0, tip + 11.0}, chart_colour::kFurniture, 2.0);
  draw::DrawLine(image, Point{x, tip}, Point{x + 6.0, tip + 11.0}, chart_colour::kFurniture, 2.0);
}

// An arrow where the wind blows to, its direction and speed beside it.
void DrawWind(draw::Image& image, const draw::Font& font, const FlightPlotLayout& layout,
              const WindMark& wind) {
  const Point tail = layout.windTail;
  const Point head = layout.windHead;
  if (wind.knots >= 0.5) {
    draw::DrawLine(image, tail, head, chart_colour::kFurniture, 2.0);
    // The head's two barbs, 30 degrees either side of the shaft.
    const Point back{(tail.x - head.x) / kWindArrowLength * 11.0,
                     (tail.y - head.y) / kWindArrowLength * 11.0};
    for (const double turn : {-std::numbers::pi / 6.0, std::numbers::pi / 6.0}) {
      const Point barb{back.x * std::cos(turn) - back.y * std::sin(turn),
                       back.x * std::sin(turn) + back.y * std::cos(turn)};
      draw::DrawLine(image, head, Point{head.x + barb.x, head.y + barb.y}, chart_colour::kFurniture,
                     2.0);
    }
  }
  // The texts start right of the arrow's square. They sit on two lines centred on its mid-height:
  // the direction above, the speed below.
  const int text_left = static_cast<int>(layout.wind.left + kWindArrowLength + 8.0);
  const int text_top =
      static_cast<int>(layout.wind.top + kWindArrowLength / 2.0) - font.CellHeight();
  draw::DrawLabel(image, font, text_left, text_top, WindFromText(wind), chart_colour::kFurniture);
  draw::DrawLabel(image, font, text_left, text_top + font.CellHeight(), WindSpeedText(wind),
                  chart_colour::kFurniture);
}

// Each row's symbol as the chart draws it, then its text; in columns.
void DrawLegend(draw::Image& image, const draw::Font& font, const FlightPlotLayout& layout,
                const FlightMarks& marks) {
  const double row_height = LegendRowHeight(font);
  const std::size_t columns = layout.legendColumns.size();
  // Recovers the rows per column from the number of columns LayOutKey kept. For 5 rows in 3
  // columns the layout chose 2 per column, and ceil(5/3) gives 2 again.
  const std::size_t rows = (layout.legendRows.size() + columns - 1) / columns;
  for (std::size_t i = 0; i < layout.legendRows.size(); ++i) {
    const LegendRow row = layout.legendRows[i];
    // Rows fill down a column before moving to the next: index i is in column i / rows, row i %
    // rows.
    const double left = layout.legendColumns[i / rows];
    const double top = layout.legend.top + static_cast<double>(i % rows) * row_height;
    const Point middle{left + kLegendSymbolWidth / 2.0, top + row_height / 2.0};
    const Point from{middle.x - 12.0, middle.y};
    const Point to{middle.x + 12.0, middle.y};
    switch (row) {
      case LegendRow::kTrack:
        draw::DrawLine(image, from, to, chart_colour::kTrack, 3.0);
        if (marks.secondsPerPoint > 0)
          draw::DrawLine(image, Point{middle.x, middle.y - 6.0}, Point{middle.x, middle.y + 6.0},
                         chart_colour::kFurniture, 1.5);
        break;
      case LegendRow::kStart:
        draw::FillCircle(image, middle, 6.0, chart_colour::kStart);
        break;
      case LegendRow::kEnd:
        DrawEndRing(image, middle);
        break;
      case LegendRow::kArrival:
        // Three 5-pixel dashes echo the dashed arrival circle on the chart.
        for (const double x : {-12.0, -3.5, 5.0}) {
          draw::DrawLine(image, Point{middle.x + x, middle.y}, Point{middle.x + x + 5.0, middle.y},
                         chart_colour::kArrival, 1.5);
        }
        break;
      case LegendRow::kAirport:
        draw::DrawLine(image, from, to, chart_colour::kRunway, 4.0);
        break;
      case LegendRow::kVor:
        DrawVorSymbol(image, middle, false);
        break;
      case LegendRow::kDme:
        DrawVorSymbol(image, middle, true);
        break;
      case LegendRow::kNdb:
        DrawNdbSymbol(image, middle);
        break;
    }
    draw::DrawLabel(image, font, static_cast<int>(left + kLegendSymbolWidth + 6.0),
                    static_cast<int>(top + 3.0), LegendText(row, marks), chart_colour::kFurniture);
  }
}

}  // namespace

void DrawKey(draw::Image& image, const draw::Font& font, const FlightPlotLayout& layout,
             const FlightMarks& marks) {
  // A separator on the key's first row, drawn half a pixel down so it covers one row exactly.
  draw::DrawLine(image, Point{0.0, layout.key.top + 0.5},
                 Point{static_cast<double>(image.Width()), layout.key.top + 0.5},
                 chart_colour::kLegendEdge, 1.0);
  DrawScaleBar(image, font, layout);
  DrawNorthArrow(image, font, layout.northArrow);
  if (marks.wind) DrawWind(image, font, layout, *marks.wind);
  DrawLegend(image, font, layout, marks);
}

}  // namespace bench
