// A 64-bit host's GPS module may answer text through its UTF-16 getter alone:
// the module then reads every text that way, in its own code page, and shows
// what it would have shown from the 8-bit getter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "display_fixture.h"

namespace skelbor_test {
namespace {

// The scripted GPS module, with some texts given in UTF-16 that code page
// 1252 cannot hold.
class UnicodeTexts : public sim::GpsModule {
 public:
  explicit UnicodeTexts(sim::ScriptedGps& gps) : gps_(gps) {}
  std::map<std::string, std::u16string> wide;

  double GetNumber(const std::string& name) override { return gps_.GetNumber(name); }
  std::string GetText(const std::string& name) override { return gps_.GetText(name); }
  void SetNumber(const std::string& name, double value) override { gps_.SetNumber(name, value); }
  void SetText(const std::string& name, const std::string& value) override {
    gps_.SetText(name, value);
  }
  std::u16string GetWideText(const std::string& name) override {
    const auto text = wide.find(name);
    return text != wide.end() ? text->second : GpsModule::GetWideText(name);
  }

 private:
  sim::ScriptedGps& gps_;
};

class WideTextTest : public DisplayTest {
 protected:
  // An airport whose texts use the code page's upper half, with a runway and
  // a VOR.
  void LoadZurich(sim::GpsTextAnswers answers) {
    gpsTextAnswers = answers;
    DescribeAirport("LSZH", 47.46, 8.55);
    gps.SetStoredText("WaypointAirportCity", "Z\xFCrich");
    gps.SetStoredText("WaypointAirportName", "Z\xFCrich-Kloten \x80 \x96 \xA9");
    gps.SetStoredNumber("WaypointAirportElevation", 432.0);
    gps.SetStoredNumber("WaypointAirportRunwaysNumber", 1.0);
    gps.SetStoredText("WaypointAirportRunwayDesignation", "14-32");
    gps.SetStoredNumber("WaypointAirportRunwayDirection", 137.0);
    gps.SetStoredNumber("NearestVorItemsNumber", 1.0);
    gps.SetStoredText("NearestVorCurrentIdent", "KLO");
    gps.SetStoredText("WaypointVorName", "Kloten \xE9t\xE9");
    gps.SetStoredNumber("WaypointVorLatitude", 47.45);
    gps.SetStoredNumber("WaypointVorLongitude", 8.55);
    Load();
    PlaceAircraft(47.0, 8.0, 120.0, 45.0);
  }

  // Every line of pages 0 to 3, page by page.
  std::vector<std::string> EveryLine() {
    std::vector<std::string> lines;
    HoldFrames(8);
    for (int page = 0; page < 4; ++page) {
      for (const sim::ElementView& view : gauge->Elements()) {
        if (view.type == ELEMENT_TYPE_STRING && !view.hidden) lines.push_back(view.text);
      }
      Click(Button::kPage);
      HoldFrames(8);
    }
    return lines;
  }
};

TEST_F(WideTextTest, EveryPageReadsAsFromThe8BitGetter) {
  LoadZurich(sim::GpsTextAnswers::kBoth);
  const std::vector<std::string> from_8_bit = EveryLine();
  const std::vector<std::string> accesses_8_bit = gps.Described();
  TearDown();
  gps = sim::ScriptedGps();

  LoadZurich(sim::GpsTextAnswers::kWideOnly);
  const std::vector<std::string> from_wide = EveryLine();
  EXPECT_THAT(from_8_bit, ::testing::Contains(" Z\xFCrich-Kloten \x80 \x96 \xA9"));
  EXPECT_EQ(from_wide, from_8_bit);
  // The same properties were read and written, in the same order.
  EXPECT_EQ(gps.Described(), accesses_8_bit);
}

TEST_F(WideTextTest, CharactersTheCodePageLacksBecomeQuestionMarks) {
  struct Case {
    std::u16string wide;
    std::string shown;
  };
  const Case cases[] = {
      {u"\u0141\u00F3d\u017A",
       " ?\xF3"
       "d?"},                                        // Polish letters outside it
      {u"\u20AC \u2122 \u0178", " \x80 \x99 \x9F"},  // its upper-half symbols
      {u"Jet \U0001F6E9 Port", " Jet ? Port"},       // a surrogate pair: one '?'
      {u"a\xD800"
       "b\xDC00"
       "c",
       " a?b?c"},                   // lone surrogates
      {u"\u0081\u0080", " \x81?"},  // an undefined byte, a C1 control
  };
  UnicodeTexts unicode(gps);
  gpsModule = &unicode;
  for (const Case& c : cases) {
    unicode.wide["WaypointAirportName"] = c.wide;
    LoadZurich(sim::GpsTextAnswers::kWideOnly);
    HoldFrames(2);
    EXPECT_EQ(Line("airportName"), c.shown);
    TearDown();
  }
}

// Texts longer than any field: cut in the conversion, they still read as
// the 8-bit text does.
TEST_F(WideTextTest, LongTextsEndAsThe8BitOnesDo) {
  UnicodeTexts unicode(gps);
  gpsModule = &unicode;
  for (std::size_t length : {30u, 31u, 32u, 259u, 260u, 261u, 5000u}) {
    const std::string name(length, 'x');
    std::vector<std::string> shown;
    for (auto answers : {sim::GpsTextAnswers::kBoth, sim::GpsTextAnswers::kWideOnly}) {
      gps.SetStoredText("WaypointAirportName", name);
      LoadZurich(answers);
      gps.SetStoredText("WaypointAirportName", name);
      PressPage(1);
      shown.push_back(Line("airportName") + "|" + Line("detailsName"));
      TearDown();
    }
    EXPECT_EQ(shown[1], shown[0]) << length;
  }
}

// Writes still go through the 8-bit setter (the UTF-16 one is a trap): a
// direct-to hands over the ICAO read through the UTF-16 getter.
TEST_F(WideTextTest, WritesKeepThe8BitSetter) {
  LoadZurich(sim::GpsTextAnswers::kWideOnly);
  HoldFrames(8);
  TakeWrites();
  Click(Button::kAct, sim::MouseButton::kRight);
  EXPECT_THAT(TakeWrites(), ::testing::Contains("W FlightPlanNewWaypointICAO=A      LSZH"));
}

}  // namespace
}  // namespace skelbor_test
