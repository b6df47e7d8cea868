// The icon gauge and the close box of gps share one panel window id.
#include <gtest/gtest.h>

#include "module_fixture.h"
#include "sim/keys/key_events.h"

namespace skelbor_test {
namespace {

// One parameter text for an icon gauge, with the panel id expected in each of the three toggle key
// events the test triggers.
struct IconCase {
  const char* parameter;
  std::uint32_t iconSends;       // the first icon click
  std::uint32_t closeBoxSends;   // a close-box click after it
  std::uint32_t iconSendsAfter;  // an icon click after that
};

class IconGaugeTest : public ModuleTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(IconGaugeTest, IconAndCloseBoxToggleTheWindowOfTheParameter) {
  const IconCase& c = GetParam();
  Load();
  sim::Gauge& icon = panel->CreateGauge("icon", c.parameter);
  panel->RunFrames(1);

  // The clicks come in a fixed order: icon, close box, icon again. KeyEvents must list the three
  // toggles in that same order.
  EXPECT_TRUE(icon.Click(25, 12, sim::MouseButton::kLeft));
  EXPECT_TRUE(Click(Button::kClose));
  EXPECT_TRUE(icon.Click(1, 1, sim::MouseButton::kLeft));
  EXPECT_EQ(panel->KeyEvents(),
            (std::vector<sim::KeyEvent>{{sim::kKeyPanelIdToggle, c.iconSends},
                                        {sim::kKeyPanelIdToggle, c.closeBoxSends},
                                        {sim::kKeyPanelIdToggle, c.iconSendsAfter}}));
}

// "3" sends 3 throughout, and an empty parameter falls back to 225, the gps window. "  -12x"
// expects -12 sent as its 32-bit two's complement 0xFFFFFFF4. "letters" makes the first icon click
// send 0, and the close box and the later icon click send 225.
INSTANTIATE_TEST_SUITE_P(Parameters, IconGaugeTest,
                         ::testing::Values(IconCase{"3", 3, 3, 3}, IconCase{"", 225, 225, 225},
                                           IconCase{"  -12x", 0xFFFFFFF4u, 0xFFFFFFF4u,
                                                    0xFFFFFFF4u},
                                           IconCase{"letters", 0, 225, 225}));

TEST_F(IconGaugeTest, CloseBoxWithoutIconGaugeSends225AndTogglesTheGpsWindow) {
  Load();
  // The gps window starts open, and one close-box click with no icon gauge both sends 225 and
  // closes it.
  ASSERT_TRUE(panel->WindowOpen(sim::Panel::kGpsWindow));
  Click(Button::kClose);
  EXPECT_EQ(panel->KeyEvents(), (std::vector<sim::KeyEvent>{{sim::kKeyPanelIdToggle, 225}}));
  EXPECT_FALSE(panel->WindowOpen(sim::Panel::kGpsWindow));
}

TEST_F(IconGaugeTest, SecondIconGaugeKeepsTheFirstOnesWindow) {
  Load();
  sim::Gauge& first = panel->CreateGauge("icon", "7");
  panel->RunFrames(1);
  sim::Gauge& second = panel->CreateGauge("icon", "9");
  panel->RunFrames(1);
  // Clicking the second gauge first still sends 7, so the later gauge's parameter 9 is never used.
  second.Click(10, 10, sim::MouseButton::kLeft);
  first.Click(10, 10, sim::MouseButton::kLeft);
  EXPECT_EQ(panel->KeyEvents(),
            (std::vector<sim::KeyEvent>{{sim::kKeyPanelIdToggle, 7}, {sim::kKeyPanelIdToggle, 7}}));
}

TEST_F(IconGaugeTest, IconIgnoresRightClicksAndShowsItsBitmap) {
  Load();
  sim::Gauge& icon = panel->CreateGauge("icon", "");
  panel->RunFrames(1);
  // A right click is refused and sends nothing. The gauge's single element is image 768, and the
  // point under it shows a hand cursor.
  EXPECT_FALSE(icon.Click(10, 10, sim::MouseButton::kRight));
  EXPECT_TRUE(panel->KeyEvents().empty());
  const auto elements = icon.Elements();
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].image, 768);
  EXPECT_EQ(icon.CursorAt(10, 10), CURSOR_HAND);
}

}  // namespace
}  // namespace skelbor_test
