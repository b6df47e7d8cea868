/*
 * Measures label text and finds a spot for each chart label without covering anything placed
 * earlier. A LabelPlacer keeps the chart's area and a growing list of reserved boxes. Place tries
 * candidate boxes round an anchor at widening gaps and reserves the first one Free accepts.
 * Because of this, the order of the Place and Reserve calls decides which labels get the nearer
 * spots.
 */
#include "sim/bench/chart_labels.h"

#include <algorithm>

#include "sim/draw/text.h"
#include "sim/draw/text_encoding.h"

namespace bench {

int LabelWidth(const draw::Font& font, const std::string& utf8) {
  // TextWidth is handed the decoded text, not the UTF-8 bytes.
  return draw::TextWidth(font, text_encoding::DecodeUtf8(utf8));
}

// Each difference is positive only on an axis where the boxes lie apart. For example, a box with
// left 30 and another with right 20 gives 10. Boxes that overlap leave every difference negative,
// so the 0.0 wins.
double ChartBox::GapTo(const ChartBox& other) const {
  return std::max(
      {0.0, other.left - right, left - other.right, other.top - bottom, top - other.bottom});
}

bool LabelPlacer::Free(const ChartBox& box, std::size_t since) const {
  // The area test is inclusive, so a box touching the area's edge is still inside. Overlaps uses
  // strict comparisons, so a box touching a reserved one is still free.
  const bool inside = box.left >= area_.left && box.top >= area_.top && box.right <= area_.right &&
                      box.bottom <= area_.bottom;
  // Only reservations from index `since` on are checked, which lets a caller ignore earlier ones.
  return inside && std::none_of(taken_.begin() + static_cast<std::ptrdiff_t>(since), taken_.end(),
                                [&](const ChartBox& taken) { return taken.Overlaps(box); });
}

std::optional<ChartBox> LabelPlacer::Place(const ChartBox& anchor, double width, double height,
                                           double reach) {
  const double middle_x = (anchor.left + anchor.right) / 2.0;
  const double middle_y = (anchor.top + anchor.bottom) / 2.0;
  // Far enough out for a crowded chart; the caller draws a leader line to a
  // label that went beyond the first steps.
  for (const double gap : {3.0, 10.0, 20.0, 34.0, 52.0, 74.0, 100.0, 130.0}) {
    // The gaps only grow, so the first one beyond `reach` ends the search. With a reach of 15,
    // only gaps 3 and 10 are tried.
    if (gap > reach) break;
    const ChartBox candidates[] = {
        {middle_x - width / 2.0, anchor.bottom + gap, middle_x + width / 2.0,
         anchor.bottom + gap + height},
        {middle_x - width / 2.0, anchor.top - gap - height, middle_x + width / 2.0,
         anchor.top - gap},
        {anchor.right + gap, middle_y - height / 2.0, anchor.right + gap + width,
         middle_y + height / 2.0},
        {anchor.left - gap - width, middle_y - height / 2.0, anchor.left - gap,
         middle_y + height / 2.0},
        {anchor.right + gap, anchor.bottom + gap, anchor.right + gap + width,
         anchor.bottom + gap + height},
        {anchor.left - gap - width, anchor.bottom + gap, anchor.left - gap,
         anchor.bottom + gap + height},
        {anchor.right + gap, anchor.top - gap - height, anchor.right + gap + width,
         anchor.top - gap},
        {anchor.left - gap - width, anchor.top - gap - height, anchor.left - gap, anchor.top - gap},
    };
    // The first free candidate wins and is reserved at once, so no later label can take it.
    for (const ChartBox& candidate : candidates) {
      if (Free(candidate)) {
        Reserve(candidate);
        return candidate;
      }
    }
  }
  // Reached when no candidate was free at any gap tried, up to the 130-pixel step at most.
  return std::nullopt;
}

}  // namespace bench
