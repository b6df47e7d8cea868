// What a pilot reads at airports round the world on the bundled data: the
// city, the variation of the World Magnetic Model (as the npm package magvar
// computes it too) and a VOR nearby.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "sim/magnetic/model_date.h"
#include "tests/bench/bench_fixture.h"
#include "tests/magnetic/magvar_peer.h"

namespace bench_test {
namespace {

// The shown string elements of a `screen`: name -> text.
std::map<std::string, std::string> Screen(const std::string& printed) {
  // Screen splits each printed line at its first two tabs into name, middle field and text, and
  // keeps the name and the text. For example, "airportCity<TAB>x<TAB>  City: London" gives
  // airportCity -> "  City: London". A later line with the same name overwrites an earlier one.
  std::map<std::string, std::string> shown;
  std::istringstream lines(printed);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t name_end = line.find('\t');
    const std::size_t colour_end = line.find('\t', name_end + 1);
    // A line with fewer than two tabs has no text field and is skipped. With no tab at all,
    // name_end + 1 wraps to 0 and the second search also fails.
    if (colour_end == std::string::npos) continue;
    shown[line.substr(0, name_end)] = line.substr(colour_end + 1);
  }
  return shown;
}

TEST_F(BenchTest, AirportsRoundTheWorldShowTheirCityTheModelsVariationAndAVor) {
  const std::string date = "2026-12-13";
  const struct {
    const char* ident;
    const char* city;
  } airports[] = {
      {"EGLL", "London"}, {"KJFK", "New York"}, {"YSSY", "Sydney"}, {"KSEA", "Seattle"}};
  for (const auto& airport : airports) {
    // Each of the three runs replays this script from the start: date, default airport, load, one
    // second, then a screen print. The later runs add one or two PAGE clicks on top of it.
    const std::string setup = "date " + date + "\nsetting Default DefaultICAO " + airport.ident +
                              "\nload\nseconds 1\nscreen\n";
    ASSERT_EQ(Run(setup), bench::kAllHeld) << err_.str();
    const auto airport_page = Screen(out_.str());
    ASSERT_EQ(Run(setup + "click PAGE\nframes 3\nscreen\n"), bench::kAllHeld) << err_.str();
    const auto details = Screen(out_.str());
    ASSERT_EQ(Run(setup + "click PAGE\nclick PAGE\nframes 3\nscreen\n"), bench::kAllHeld)
        << err_.str();
    const auto navaids = Screen(out_.str());

    EXPECT_EQ(airport_page.at("airportCity"), std::string("  City: ") + airport.city);
    // rfind(prefix, 0) == 0 is a starts-with test, so the details line must begin with " London, "
    // and so on.
    EXPECT_EQ(details.at("detailsCity").rfind(std::string(" ") + airport.city + ", ", 0), 0u)
        << details.at("detailsCity");

    const sim::navdata::GeoPoint place =
        runner_->Session().LoadedWorld()->FindAirport(airport.ident)->position;
    // The peer is evaluated at the airport's stored position, so display and peer compare the same
    // place and date.
    const double peer = magnetic_test::MagvarPeer(date, {{place.latitude, place.longitude}})[0];
    // stod reads the leading number of the shown text, and a tenth of a degree of difference is
    // allowed.
    EXPECT_NEAR(std::stod(details.at("detailsMagVar")), peer, 0.1) << airport.ident;

    // The third page must list a VOR first, name a navaid other than "None", and give a frequency
    // in MHz.
    EXPECT_EQ(navaids.at("navaidListLabel").rfind("VOR", 0), 0u) << airport.ident;
    EXPECT_NE(navaids.at("navaidName"), "None") << airport.ident;
    EXPECT_NE(navaids.at("navaidFrequency").find(" MHz"), std::string::npos) << airport.ident;
  }
}

}  // namespace
}  // namespace bench_test
