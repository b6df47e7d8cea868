// ACT through the host: engaging, re-targeting and ending heading steering,
// the steering step every 5 seconds, the arrival, and the direct-to hand-over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands_fixture.h"

namespace skelbor_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// KSEA is the default airport. The user waypoint 0123 ("Home") sits at (0.0, 1.0), the same place
// the tests give KSEA, so both lie due east at bearing 90.
const std::string kSettings =
    "[Default]\nDefaultICAO=KSEA\nVORSearch=30000\n"
    "[Saved]\n00=EGLL\n01=LFPG\n"
    "[UserWaypoints]\n0123=Home,0.0,1.0\n";

// Builds the expected events in the order given, each from an (id, value) pair.
std::vector<sim::KeyEvent> Keys(
    std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> list) {
  std::vector<sim::KeyEvent> events;
  for (const auto& [id, value] : list) events.push_back({id, value});
  return events;
}

class ActTest : public CommandsTest {
 protected:
  // The aircraft at (0, 0), the airport KSEA due east (true bearing 90) 60 NM
  // away; three updates let the cycle take the facility's ident.
  void LoadAirportEast(double variation = 0.0, double heading = 0.0, double track = 0.0) {
    DescribeAirport("KSEA", 0.0, 1.0);
    Load(kSettings);
    PlaceAircraft(0.0, 0.0, heading, track);
    // The variation is set before the three frames so that the cycle reads it.
    panel->AircraftState().magneticVariation = variation;
    panel->RunFrames(3);
    // Drops the events from loading, so later checks see only what a click or step sends.
    TakeKeyEvents();
  }

  // Runs frames until the steering step sends a heading; the seconds taken.
  double SecondsToFirstStep(double limit) {
    const double start = panel->SimTime();
    // Time is sim time in whole frames, so the result is exact only to one frame; -1.0 means no
    // heading was sent within `limit`.
    while (panel->SimTime() - start < limit) {
      panel->RunFrames(1);
      for (const sim::KeyEvent& event : panel->KeyEvents()) {
        if (event.id == sim::kKeyHeadingBugSet) return panel->SimTime() - start;
      }
    }
    return -1.0;
  }
};

TEST_F(ActTest, EngagingSendsTheRoundedBearingAndRemembersTheAirport) {
  struct Case {
    bool master;
    bool hold;
    double variation;
    std::vector<sim::KeyEvent> keys;
  };
  // The bug gets round(true bearing - variation). With 0.6: 90 - 0.6 = 89.4 gives 89; with 0.4:
  // 89.6 gives 90; with -1.5: 91.5 gives 92. Autopilot-on and the hold toggle are sent only for a
  // master or hold that is off.
  for (const Case& c : {Case{false, false, 0.0,
                             Keys({{sim::kKeyAutopilotOn, 0},
                                   {sim::kKeyHeadingHoldToggle, 0},
                                   {sim::kKeyHeadingBugSet, 90}})},
                        Case{true, false, 0.6,
                             Keys({{sim::kKeyHeadingHoldToggle, 0}, {sim::kKeyHeadingBugSet, 89}})},
                        Case{true, true, 0.4, Keys({{sim::kKeyHeadingBugSet, 90}})},
                        Case{true, true, -1.5, Keys({{sim::kKeyHeadingBugSet, 92}})}}) {
    LoadAirportEast(c.variation);
    panel->AircraftState().autopilotMaster = c.master;
    panel->AircraftState().headingHold = c.hold;
    panel->RunFrames(1);
    TakeKeyEvents();
    // 512 is the dark lamp before engaging; 513 (red) follows one frame after the click.
    EXPECT_EQ(Lamp(), 512);

    Click(Button::kAct);
    EXPECT_EQ(TakeKeyEvents(), c.keys) << c.variation;
    // The heading-hold event toggles: the hold ends up on either way.
    EXPECT_TRUE(panel->AircraftState().headingHold) << c.variation;
    panel->RunFrames(1);
    EXPECT_EQ(Lamp(), 513);

    // Engaging adds LastICAO to [Default] and leaves the other sections as loaded.
    Settings expected = {
        {"Default", {{"DefaultICAO", "KSEA"}, {"VORSearch", "30000"}, {"LastICAO", "KSEA"}}},
        {"Saved", {{"00", "EGLL"}, {"01", "LFPG"}}},
        {"UserWaypoints", {{"0123", "Home,0.0,1.0"}}}};
    EXPECT_EQ(ReadSettings(), expected);
    // Clears the loaded module and the scripted GPS so the next case starts fresh.
    Restart();
  }
}

TEST_F(ActTest, NoTargetMeansNoSteering) {
  struct Case {
    bool with_gps;
    double validity;
  };
  // A FacilityValid of 0.5 or 0.0, or a load with with_gps false, leaves no target. The click then
  // sends nothing, the lamp stays dark and no LastICAO is written.
  for (const Case& c : {Case{true, 0.5}, Case{true, 0.0}, Case{false, 1.0}}) {
    DescribeAirport("KSEA", 0.0, 1.0);
    gps.SetStoredNumber("FacilityValid", c.validity);
    Load(kSettings, c.with_gps);
    PlaceAircraft(0.0, 0.0);
    panel->RunFrames(3);
    TakeKeyEvents();
    Click(Button::kAct);
    panel->RunFrames(1);
    EXPECT_THAT(TakeKeyEvents(), IsEmpty()) << c.validity;
    EXPECT_EQ(Lamp(), 512);
    EXPECT_EQ(ReadSettings()["Default"].count("LastICAO"), 0u);
    Restart();
  }
}

TEST_F(ActTest, SecondClickEndsSteeringAfterSwitchingTheAutopilotOn) {
  LoadAirportEast();
  Click(Button::kAct);
  panel->RunFrames(3);
  panel->AircraftState().autopilotMaster = false;
  panel->RunFrames(1);  // the module reads the master off
  TakeKeyEvents();

  Click(Button::kAct);
  // With the master switched off while steering, the second click sends autopilot-on before
  // heading-hold-off. After that, no step sends anything in the next 6 seconds.
  EXPECT_EQ(TakeKeyEvents(), Keys({{sim::kKeyAutopilotOn, 0}, {sim::kKeyHeadingHoldOff, 0}}));
  panel->RunSeconds(6.0);
  EXPECT_THAT(TakeKeyEvents(), IsEmpty());
  EXPECT_EQ(Lamp(), 512);

  Click(Button::kAct);  // engages again, switching the hold back on
  // The master is already on again from the previous click, so only the hold toggle and the bug
  // follow.
  EXPECT_EQ(TakeKeyEvents(), Keys({{sim::kKeyHeadingHoldToggle, 0}, {sim::kKeyHeadingBugSet, 90}}));
  EXPECT_TRUE(panel->AircraftState().headingHold);
}

TEST_F(ActTest, ClickAfterAnotherIdentRetargets) {
  LoadAirportEast();
  Click(Button::kAct);
  gps.SetStoredText("FacilityIdent", "KBFI");
  // (1, 0) lies due north of the aircraft. The six frames let the cycle take the new ident before
  // the click.
  gps.SetStoredNumber("FacilityLatitude", 1.0);  // due north
  gps.SetStoredNumber("FacilityLongitude", 0.0);
  panel->RunFrames(6);
  TakeKeyEvents();

  Click(Button::kAct);
  // The master and hold are still on from the first engagement, so only the new bug of 0 is sent.
  EXPECT_EQ(TakeKeyEvents(), Keys({{sim::kKeyHeadingBugSet, 0}}));
  EXPECT_EQ(ReadSettings()["Default"]["LastICAO"], "KBFI");
  panel->RunFrames(1);
  EXPECT_EQ(Lamp(), 513);
}

TEST_F(ActTest, UserWaypointEngagesWithTheFirstStepTwentySecondsLater) {
  struct Case {
    bool waypoint;
    double earliest;
    double latest;
  };
  // For the airport, the first step comes 0.4 to 0.7 s after the click; for a user waypoint, 19.8
  // to 20.3 s after.
  for (const Case& c : {Case{false, 0.4, 0.7}, Case{true, 19.8, 20.3}}) {
    if (c.waypoint) {
      gps.SetStoredText("IcaoSearchCurrentIcao", "A      0123");  // the digits of Home
    } else {
      DescribeAirport("KSEA", 0.0, 1.0);
    }
    Load(kSettings);
    PlaceAircraft(0.0, 0.0);
    panel->RunFrames(3);
    TakeKeyEvents();

    Click(Button::kAct);
    EXPECT_EQ(TakeKeyEvents(), Keys({{sim::kKeyHeadingBugSet, 90}})) << c.waypoint;
    // For the waypoint, LastICAO holds its four digits rather than an airport ident.
    EXPECT_EQ(ReadSettings()["Default"]["LastICAO"], c.waypoint ? "0123" : "KSEA");
    const double seconds = SecondsToFirstStep(30.0);
    EXPECT_GT(seconds, c.earliest) << c.waypoint;
    EXPECT_LT(seconds, c.latest) << c.waypoint;
    Restart();
  }
}

TEST_F(ActTest, SteeringStepCorrectsForDriftAndRoundsTheHeading) {
  struct Case {
    const char* what;
    double heading;  // true degrees
    double track;
    double variation;
    double airportLat;
    double airportLon;
    std::vector<std::uint32_t> sent;  // headings of the first step
  };
  // The step sends round(bearing + heading - track), wrapped into 0..360, where 0 shows as 360.
  // Drift right: 90 + 10 - 0 = 100. Third case: 90 + 9.8 - 100 = -0.2, which wraps to 359.8 and
  // rounds to 360. Fourth: 370.4 wraps to 10.4, which rounds to 10.
  const Case cases[] = {
      {"drift right", 10.0, 0.0, 0.0, 0.0, 1.0, {100}},
      {"359.6 rounds to 360", 269.6, 0.0, 0.0, 0.0, 1.0, {360}},
      {"-0.2 wraps to 359.8 and rounds to 360", 9.8, 100.0, 0.0, 0.0, 1.0, {360}},
      {"370.4 wraps to 10", 280.4, 0.0, 0.0, 0.0, 1.0, {10}},
      {"track within a degree of the bearing", 90.5, 90.5, 0.0, 0.0, 1.0, {}},
      // Track 359.5 against bearing 0.4 differs by 359.1, not by 0.9.
      {"difference not wrapped", 359.1, 359.1, -0.4, 1.0, 0.0, {0}},
  };
  for (const Case& c : cases) {
    DescribeAirport("KSEA", c.airportLat, c.airportLon);
    Load(kSettings);
    PlaceAircraft(0.0, 0.0, c.heading, c.track);
    panel->AircraftState().magneticVariation = c.variation;
    panel->RunFrames(3);
    Click(Button::kAct);
    TakeKeyEvents();

    // 0.7 s covers the first step's window. The click's own events were taken just before, so only
    // the step's events remain.
    panel->RunSeconds(0.7);
    EXPECT_EQ(TakeValuesOf(sim::kKeyHeadingBugSet), c.sent) << c.what;
    panel->RunSeconds(5.5);  // the next step: the heading has not changed
    EXPECT_THAT(TakeValuesOf(sim::kKeyHeadingBugSet), IsEmpty()) << c.what;
    Restart();
  }
}

TEST_F(ActTest, SteeringStepSwitchesTheAutopilotBackOn) {
  // Heading 10 against track 0 is 10 degrees of drift, so the step sends 90 + 10 = 100.
  LoadAirportEast(0.0, 10.0, 0.0);
  Click(Button::kAct);
  panel->RunFrames(1);
  panel->AircraftState().autopilotMaster = false;
  panel->AircraftState().headingHold = false;
  TakeKeyEvents();
  panel->RunSeconds(0.7);
  // The step finds master and hold off and re-sends both switches ahead of the heading, like an
  // engagement.
  EXPECT_EQ(TakeKeyEvents(), Keys({{sim::kKeyAutopilotOn, 0},
                                   {sim::kKeyHeadingHoldToggle, 0},
                                   {sim::kKeyHeadingBugSet, 100}}));
  EXPECT_TRUE(panel->AircraftState().headingHold);
}

TEST_F(ActTest, SteeringEndsWithinTwoMiles) {
  struct Case {
    double miles;
    bool ends;
  };
  // 6371 x 0.54 x pi / 180 is about 60.05 NM per degree, so 1.9 NM is about 0.0316 degrees of
  // longitude.
  constexpr double kNmPerDegree = 6371.0 * 0.54 * 3.141592653589793 / 180.0;
  // Steering ends when the step finds the airport closer than 2 NM: it ends at 1.9 NM and goes on
  // at 2.1 NM.
  for (const Case& c : {Case{1.9, true}, Case{2.1, false}}) {
    DescribeAirport("KSEA", 0.0, 0.1);
    Load(kSettings);
    PlaceAircraft(0.0, 0.0);
    panel->RunFrames(3);
    Click(Button::kAct);
    // The aircraft is moved after the click, so engagement sees the far position and the first
    // step sees c.miles west of the airport.
    panel->AircraftState().longitude = 0.1 - c.miles / kNmPerDegree;
    TakeKeyEvents();

    panel->RunSeconds(6.0);
    const std::vector<std::uint32_t> ends = TakeValuesOf(sim::kKeyHeadingHoldOff);
    // Ending sends exactly one heading-hold-off and darkens the lamp; continuing sends neither.
    EXPECT_EQ(ends.size(), c.ends ? 1u : 0u) << c.miles;
    EXPECT_EQ(Lamp(), c.ends ? 512 : 513) << c.miles;
    Restart();
  }
}

// After the first step the steps follow every five seconds: an aircraft
// flying past the airport needs a new heading at each of them.
TEST_F(ActTest, StepsFollowEveryFiveSeconds) {
  DescribeAirport("KSEA", 0.0, 0.1);
  Load(kSettings);
  PlaceAircraft(-0.1, 0.0, 0.0, 0.0);
  panel->AircraftState().groundSpeedKnots = 600.0;  // north, passing 6 NM west of it
  panel->RunFrames(3);
  Click(Button::kAct);
  TakeKeyEvents();
  std::vector<double> steps;
  const double start = panel->SimTime();
  // The first step comes at about 0.5 s and the next ones every 5 s after it. Steps at 0.5, 5.5
  // ... 30.5 give 7 within 33 s; the next, at 35.5, falls outside.
  while (panel->SimTime() - start < 33.0) {
    panel->RunFrames(1);
    // A step is counted only if it sends a heading. The moving aircraft changes the bearing each
    // time, so each step sends one.
    if (!TakeValuesOf(sim::kKeyHeadingBugSet).empty()) steps.push_back(panel->SimTime() - start);
  }
  ASSERT_EQ(steps.size(), 7u);
  for (std::size_t i = 1; i < steps.size(); ++i) {
    EXPECT_NEAR(steps[i] - steps[i - 1], 5.0, 0.1) << i;
  }
}

// A track more than one degree off the bearing is corrected, one within a
// degree is left alone.
TEST_F(ActTest, TrackOffByMoreThanADegreeIsCorrected) {
  struct Case {
    double track;
    std::vector<std::uint32_t> sent;
  };
  // Heading 90, bearing 90: track 91.5 gives 90 + 90 - 91.5 = 88.5, which rounds to 89; track 88.5
  // gives 91.5, which rounds to 92. Tracks within a degree send nothing.
  for (const Case& c : {Case{91.5, {89}}, Case{88.5, {92}}, Case{90.9, {}}, Case{89.1, {}}}) {
    DescribeAirport("KSEA", 0.0, 1.0);
    Load(kSettings);
    PlaceAircraft(0.0, 0.0, 90.0, c.track);
    panel->RunFrames(3);
    Click(Button::kAct);
    TakeKeyEvents();
    panel->RunSeconds(0.7);
    EXPECT_EQ(TakeValuesOf(sim::kKeyHeadingBugSet), c.sent) << c.track;
    Restart();
  }
}

TEST_F(ActTest, RightClickHandsTheFacilityToTheFlightPlan) {
  for (double validity : {1.0, 0.0}) {
    DescribeAirport("KSEA", 0.0, 1.0);
    Load(kSettings);
    PlaceAircraft(0.0, 0.0);
    panel->RunFrames(3);
    // Validity is changed after the frames, so the cycle has already taken KSEA's ident. The
    // hand-over then happens for 1.0 and 0.0 alike.
    gps.SetStoredNumber("FacilityValid", validity);
    TakeWrites();
    TakeKeyEvents();

    Click(Button::kAct, sim::MouseButton::kRight);
    // The waypoint ICAO is written first, then the direct-to flag, both through the writes log.
    EXPECT_THAT(TakeWrites(), ElementsAre("W FlightPlanNewWaypointICAO=A      KSEA",
                                          "W FlightPlanDirectToDestination=1"))
        << validity;
    panel->RunFrames(1);
    // A right click never steers: there are no key events and the lamp stays dark.
    EXPECT_THAT(TakeKeyEvents(), IsEmpty());
    EXPECT_EQ(Lamp(), 512);
    Restart();
  }
}

}  // namespace
}  // namespace skelbor_test
