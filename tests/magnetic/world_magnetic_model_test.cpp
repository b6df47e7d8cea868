/*
 * Tests the bundled World Magnetic Model and the date helpers that feed it. The first test
 * compares the model's declination at 24 spread-out places with the magvar peer on three dates,
 * within 0.05 degrees. The other tests check that the variation drifts over the years and that
 * Covers bounds the model's span. They also check that malformed coefficient text is refused with
 * a message naming the line or the fault. Last, ParseDate must accept only real calendar days in
 * strict form, and DecimalYear must count elapsed days over the year's length.
 */
#include "sim/magnetic/world_magnetic_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/magnetic/model_date.h"
#include "tests/magnetic/magvar_peer.h"

namespace {

using magnetic_test::Place;
using sim::magnetic::WorldMagneticModel;

// Both hemispheres, near both poles, on and beside the date line, the
// anomalies of the South Atlantic and of northern Canada.
const std::vector<Place> kSpread = {
    {51.4775, -0.4614}, {40.6398, -73.7789}, {-33.9461, 151.1772}, {47.4502, -122.3088},
    {0.0, 0.0},         {35.55, 139.78},     {-34.0, 18.6},        {-30.0, -45.0},
    {64.0, -22.0},      {21.3, -157.9},      {-54.8, -68.3},       {78.2, 15.6},
    {89.0, 45.0},       {85.0, -100.0},      {75.0, -100.0},       {-89.0, 120.0},
    {-80.0, 0.0},       {-66.0, 140.0},      {0.0, 180.0},         {10.0, -179.9},
    {-45.0, 179.99},    {65.0, -180.0},      {52.0, 175.0},        {-15.0, -175.0},
};

TEST(WorldMagneticModel, AgreesWithTheMagvarPackageEverywhereOverTheModelsYears) {
  const WorldMagneticModel& model = WorldMagneticModel::Bundled();
  EXPECT_EQ(model.Years(), "WMM-2025 (2025-01-01 to 2029-12-31)");
  // The dates are the first day, a day in between and the last day of the span, so both ends are
  // exercised. The peer gets the date text itself, while the model gets the decimal year of the
  // parsed date.
  for (const char* text : {"2025-01-01", "2026-12-13", "2029-12-31"}) {
    // The optional from ParseDate is dereferenced unchecked, which holds only because these
    // literals are valid dates.
    const double year = sim::magnetic::DecimalYear(*sim::magnetic::ParseDate(text));
    const std::vector<double> peer = magnetic_test::MagvarPeer(text, kSpread);
    for (std::size_t i = 0; i < kSpread.size(); ++i) {
      // With 24 places and 3 dates this makes 72 comparisons; the streamed date and place tell
      // which one failed.
      EXPECT_NEAR(model.Variation(kSpread[i].latitude, kSpread[i].longitude, year), peer[i], 0.05)
          << text << " at " << kSpread[i].latitude << " " << kSpread[i].longitude;
    }
  }
}

TEST(WorldMagneticModel, ChangesWithTheYears) {
  const WorldMagneticModel& model = WorldMagneticModel::Bundled();
  // Seattle: east, and shrinking by about a tenth of a degree a year.
  const double early = model.Variation(47.45, -122.31, 2025.0);
  // 2029.99 still lies inside the span, which Covers accepts up to just below 2030.0.
  const double late = model.Variation(47.45, -122.31, 2029.99);
  EXPECT_GT(early, 14.0);
  EXPECT_LT(early, 16.0);
  EXPECT_LT(late, early);
  // Together these bound the drift: it must shrink, but by less than one degree over nearly five
  // years.
  EXPECT_GT(late, early - 1.0);
  EXPECT_TRUE(model.Covers(2025.0));
  EXPECT_TRUE(model.Covers(2029.999));
  // The span is half-open: 2030.0 itself is outside, as is anything before 2025.0.
  EXPECT_FALSE(model.Covers(2030.0));
  EXPECT_FALSE(model.Covers(2024.999));
}

TEST(WorldMagneticModel, RefusesCoefficientsThatAreNotAModel) {
  const std::string good = sim::magnetic::kBundledCoefficients;
  // This keeps the header line with its newline, so each broken case starts from a valid header
  // and differs only in the coefficient lines after it.
  const std::string first = good.substr(0, good.find('\n') + 1);
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"", "line 0: empty"},
      {"WMM-2025 2025.0\n", "line 1: not an epoch and a model name"},
      {first + "  1  0  -29351.8       0.0      12.0\n", "line 2: not six numbers"},
      {first + "  1  0  -29351.8 0.0 12.0 0.0 7\n", "line 2: not six numbers"},
      {first + "  1  1  1 2 3 4\n", "line 2: degree 1 order 1 where degree 1 order 0 belongs"},
      {first + "  1  0  1 2 3 4\n  1  1  1 2 3 4\n", "closing line of nines is missing"},
      {first + "  1  0  1 2 3 4\n  1  1  1 2 3 4\n  2  0  1 2 3 4\n9999\n",
       "last degree is incomplete"},
  };
  // Each case must throw std::invalid_argument whose message contains the expected text; if the
  // constructor returns, the failure records the input.
  for (const auto& c : cases) {
    try {
      WorldMagneticModel model(c.text);
      ADD_FAILURE() << c.text;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // A model of degree 1 only is a model: its variation is the dipole's.
  const WorldMagneticModel dipole(first + "  1  0  -29351.8 0 0 0\n  1  1  0 0 0 0\n9999\n");
  EXPECT_NEAR(dipole.Variation(30.0, 40.0, 2026.0), 0.0, 1e-9);
}

TEST(ModelDate, ReadsDaysTheCalendarHasAndCountsDecimalYears) {
  const struct {
    const char* text;
    bool valid;
  } dates[] = {
      {"2026-12-13", true},   {"2028-02-29", true},  {"2026-02-29", false}, {"2026-13-01", false},
      {"2026-00-10", false},  {"2026-1-13", false},  {"26-12-13", false},   {"2026/12/13", false},
      {"2026-12-13 ", false}, {"+026-12-13", false}, {"2026-12-3x", false}, {"", false},
  };
  for (const auto& d : dates) {
    const auto date = sim::magnetic::ParseDate(d.text);
    // 2028 is a leap year, so its 29 February parses while 2026's does not. The other invalid
    // cases reject one-digit months, two-digit years, other separators, trailing spaces, signs,
    // stray letters and empty text.
    EXPECT_EQ(date.has_value(), d.valid) << d.text;
    if (date) {
      // Every date that parses must print back to exactly the text it came from.
      EXPECT_EQ(sim::magnetic::DateText(*date), d.text);
    }
  }
  const auto year = [](const char* text) {
    return sim::magnetic::DecimalYear(*sim::magnetic::ParseDate(text));
  };
  EXPECT_DOUBLE_EQ(year("2025-01-01"), 2025.0);
  // 2 July is 182 days after 1 January, so the decimal year is 2025 + 182/365.
  EXPECT_DOUBLE_EQ(year("2025-07-02"), 2025.0 + 182.0 / 365.0);
  // In leap year 2028, 31 December is 365 days after 1 January out of 366.
  EXPECT_DOUBLE_EQ(year("2028-12-31"), 2028.0 + 365.0 / 366.0);
  // Today depends on the clock, so it is checked only for validity and for a year no earlier than
  // the model's first.
  const auto today = sim::magnetic::Today();
  EXPECT_TRUE(today.ok());
  EXPECT_GE(static_cast<int>(today.year()), 2025);
}

}  // namespace
