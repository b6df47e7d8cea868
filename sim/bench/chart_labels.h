// Where a chart's texts go: each beside what it names, over no other text or
// symbol placed before it, and inside the chart's area.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sim/draw/font.h"

namespace bench {

// A part of a picture, in pixels.
struct ChartBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  bool Overlaps(const ChartBox& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  // How far apart two boxes are, along the axis they are furthest apart on;
  // 0 when they touch or overlap.
  double GapTo(const ChartBox& other) const;
};

// The width of a line of UTF-8 text in the font, in pixels.
int LabelWidth(const draw::Font& font, const std::string& utf8);

class LabelPlacer {
 public:
  explicit LabelPlacer(const ChartBox& area) : area_(area) {}

  // Nothing placed later covers this box.
  void Reserve(const ChartBox& box) { taken_.push_back(box); }
  // How many boxes are reserved so far.
  std::size_t Reserved() const { return taken_.size(); }
  // Inside the area and over nothing reserved (since the `since`th box).
  bool Free(const ChartBox& box, std::size_t since = 0) const;

  // The first free place for a label of that size round `anchor` (below,
  // above, right, left, then the corners), nearest first and then further out
  // step by step, at most `reach` pixels away; reserved. Nothing when no
  // place is free.
  std::optional<ChartBox> Place(const ChartBox& anchor, double width, double height,
                                double reach = std::numeric_limits<double>::infinity());

 private:
  ChartBox area_;
  std::vector<ChartBox> taken_;
};

}  // namespace bench
