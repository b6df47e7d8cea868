// The records the host reads, on every build: what does not depend on the
// size of a pointer (leading offsets, field order, element types, ids, flags)
// and the values the module gives them. The 32-bit Windows build pins every
// offset where the records are declared.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "module_fixture.h"
#include "sdk/gps_callbacks.h"

namespace skelbor_test {
namespace {

// Offsets before the first pointer of a record are the same on every build.
static_assert(sizeof(PIXPOINT) == 8 && sizeof(PIXBOX) == 16);
// These fields precede the first pointer of their record, so the offsets hold on every build.
// ELEMENT_HEADER steps by the 8-byte PIXPOINT from 8 to 16 to 24 to 32. MOUSERECT's cursor at 20
// sits after the 16-byte box that starts at 4.
static_assert(offsetof(ELEMENT_HEADER, resource_id) == 4);
static_assert(offsetof(ELEMENT_HEADER, position) == 8);
static_assert(offsetof(ELEMENT_HEADER, previous_position) == 16);
static_assert(offsetof(ELEMENT_HEADER, ofs) == 24);
static_assert(offsetof(ELEMENT_HEADER, gauge_header) == 32);
static_assert(offsetof(MOUSERECT, relative_box) == 4);
static_assert(offsetof(MOUSERECT, cursor) == 20);
static_assert(offsetof(MOUSERECT, help_id) == 24);
static_assert(offsetof(MOUSERECT, mouse_flags) == 28);
static_assert(offsetof(MOUSERECT, event_id) == 32);

// Returns true only if each offset is strictly greater than the one before it. Listing sizeof last
// also proves the final field starts inside the record. An empty or one-entry list counts as
// increasing.
bool Increasing(const std::vector<std::size_t>& offsets) {
  for (std::size_t i = 1; i < offsets.size(); ++i) {
    if (offsets[i] <= offsets[i - 1]) return false;
  }
  return true;
}

// Offsets after a pointer change with the pointer size, so from the first pointer on, only the
// order of fields is checked, not their values.
TEST(Records, FieldsStandInTheHostsOrder) {
  EXPECT_TRUE(Increasing(
      {offsetof(ELEMENT_HEADER, gauge_header), offsetof(ELEMENT_HEADER, previous_element),
       offsetof(ELEMENT_HEADER, next_element), offsetof(ELEMENT_HEADER, failure_systems),
       offsetof(ELEMENT_HEADER, image_flags),
       offsetof(ELEMENT_HEADER, aircraft_special_instrumentation),
       offsetof(ELEMENT_HEADER, reserved), sizeof(ELEMENT_HEADER)}));
  EXPECT_TRUE(
      Increasing({offsetof(ELEMENT_STRING, source_var), offsetof(ELEMENT_STRING, save_var),
                  offsetof(ELEMENT_STRING, source_var_cb), offsetof(ELEMENT_STRING, string),
                  offsetof(ELEMENT_STRING, img_size), offsetof(ELEMENT_STRING, fg_color),
                  offsetof(ELEMENT_STRING, bg_color), offsetof(ELEMENT_STRING, hilite_color),
                  offsetof(ELEMENT_STRING, font_name), offsetof(ELEMENT_STRING, font_weight),
                  offsetof(ELEMENT_STRING, font_charset), offsetof(ELEMENT_STRING, draw_text_flags),
                  offsetof(ELEMENT_STRING, max_string_length), offsetof(ELEMENT_STRING, char_width),
                  offsetof(ELEMENT_STRING, char_height), offsetof(ELEMENT_STRING, update_cb),
                  offsetof(ELEMENT_STRING, user_color), sizeof(ELEMENT_STRING)}));
  // The character width is the two bytes right after the capacity.
  EXPECT_EQ(offsetof(ELEMENT_STRING, char_width), offsetof(ELEMENT_STRING, max_string_length) + 2);
  // The icon record's switch, scale, offset and icon counts must stand in this order after its
  // source variable.
  EXPECT_TRUE(Increasing({offsetof(ELEMENT_ICON, source_var), offsetof(ELEMENT_ICON, switch_type),
                          offsetof(ELEMENT_ICON, scale), offsetof(ELEMENT_ICON, offset),
                          offsetof(ELEMENT_ICON, num_icons), offsetof(ELEMENT_ICON, cur_icon),
                          offsetof(ELEMENT_ICON, dst_icon), offsetof(ELEMENT_ICON, update_cb),
                          sizeof(ELEMENT_ICON)}));
  EXPECT_TRUE(
      Increasing({offsetof(GAUGEHDR, elements_list), offsetof(GAUGEHDR, query_routine),
                  offsetof(GAUGEHDR, kill_routine), offsetof(GAUGEHDR, size_x_mm),
                  offsetof(GAUGEHDR, position), offsetof(GAUGEHDR, mouse_rect),
                  offsetof(GAUGEHDR, gauge_callback), offsetof(GAUGEHDR, parameters),
                  offsetof(GAUGEHDR, size), offsetof(GAUGEHDR, user_area), offsetof(GAUGEHDR, guid),
                  offsetof(GAUGEHDR, original_position), sizeof(GAUGEHDR)}));
  // MOUSERECT continues its pinned prefix from event_id, so the order check starts there.
  EXPECT_TRUE(Increasing({offsetof(MOUSERECT, event_id), offsetof(MOUSERECT, mouse_function),
                          offsetof(MOUSERECT, api_data), sizeof(MOUSERECT)}));
  EXPECT_TRUE(Increasing({offsetof(MODULE_VAR, var_ptr), offsetof(MODULE_VAR, var_type),
                          offsetof(MODULE_VAR, var_value), offsetof(MODULE_VAR, var_old),
                          sizeof(MODULE_VAR)}));
  EXPECT_TRUE(Increasing({offsetof(PANELS, element_list_query), offsetof(PANELS, element_list_kill),
                          offsetof(PANELS, lookup_var), offsetof(PANELS, element_use_color),
                          offsetof(PANELS, panel_get_registered_c_callback),
                          offsetof(PANELS, send_key_event), sizeof(PANELS)}));
  // The module's services are these words: six words of the host's own module
  // record, then one function pointer a word, 80 of them (88 on the 64-bit
  // hosts).
  const auto word = [](std::size_t offset) {
    // reserved_06_23 is word 6, and every later field takes one pointer-sized word. For example, a
    // 32-bit record of 86 words is 6 header words plus 80 services.
    return 6 + (offset - offsetof(PANELS, reserved_06_23)) / sizeof(PVOID);
  };
  // 94 words on a 64-bit host and 86 on a 32-bit one, the difference being the 8 appended
  // services.
  EXPECT_EQ(word(sizeof(PANELS)), sizeof(PVOID) == 8 ? 94u : 86u);
  // element_list_query at word 24 follows directly after the reserved words 6 through 23.
  EXPECT_EQ(word(offsetof(PANELS, element_list_query)), 24u);
  EXPECT_EQ(word(offsetof(PANELS, element_list_kill)), 31u);
  EXPECT_EQ(word(offsetof(PANELS, lookup_var)), 40u);
  EXPECT_EQ(word(offsetof(PANELS, element_use_color)), 65u);
  // Words 77, 78 and 79 are consecutive, so these three callbacks sit back to back with nothing
  // between them.
  EXPECT_EQ(word(offsetof(PANELS, panel_get_registered_c_callback)), 77u);
  EXPECT_EQ(word(offsetof(PANELS, panel_get_aircraft_c_callback)), 78u);
  EXPECT_EQ(word(offsetof(PANELS, send_key_event)), 79u);
}

class RecordsTest : public ModuleTest {};

TEST_F(RecordsTest, StringElementsCarryTheirFontBoxAndCapacityInline) {
  Load();
  panel->RunFrames(1);
  const std::vector<sim::ElementView> elements = gauge->Elements();
  // The gps gauge has 69 elements. The loop checks indices 1 through 67 as string records, leaving
  // out the first and the last.
  ASSERT_EQ(elements.size(), 69u);
  for (std::size_t i = 1; i < 68; ++i) {
    // The record pointer is read as an ELEMENT_STRING; this is valid only for the elements in that
    // index range.
    const auto* record = reinterpret_cast<const ELEMENT_STRING*>(elements[i].record);
    SCOPED_TRACE(sim::kGpsElementNames[i]);
    EXPECT_EQ(record->header.resource_id, -1);
    EXPECT_EQ(record->header.gauge_header, gauge->Header());
    EXPECT_EQ(record->header.failure_systems, nullptr);
    // Comparing 6 bytes checks the terminator right after "Arial", not just its five letters.
    EXPECT_EQ(std::memcmp(record->font_name, "Arial\0", 6), 0);
    EXPECT_EQ(record->font_charset, 1);
    // The box width follows each element's own width, while the box height (17) and glyph height
    // (12) are the same for every string.
    EXPECT_EQ(record->img_size.x, elements[i].width);
    EXPECT_EQ(record->img_size.y, 17);
    EXPECT_EQ(record->char_height, 12);
    EXPECT_EQ(record->fg_color, 0x00FFFFFFu);
    // A zero id in the first source variable means no simulator variable drives the string.
    EXPECT_EQ(record->source_var[0].id, 0);
    EXPECT_NE(record->string, nullptr);  // the host's buffer
  }
}

TEST_F(RecordsTest, LampIsAnIconOfTwoConsecutiveBitmaps) {
  Load();
  panel->RunFrames(1);
  // The lamp is found by element name. Its record is read as an ELEMENT_ICON before the element
  // type is checked on the next line.
  const auto* lamp = reinterpret_cast<const ELEMENT_ICON*>(View("steeringIndicator").record);
  EXPECT_EQ(lamp->header.element_type, ELEMENT_TYPE_ICON);
  EXPECT_EQ(lamp->header.resource_id, 512);
  EXPECT_EQ(lamp->num_icons, 2);
  EXPECT_EQ(lamp->switch_type, ICON_SWITCH_TYPE_STEP_TO);
  EXPECT_EQ(lamp->scale, 1.0);
  EXPECT_EQ(lamp->offset, 0);
  // A null next_element means the lamp has no child elements chained after it.
  EXPECT_EQ(lamp->header.next_element, nullptr);
}

// Runs after the gps gauge is loaded, so the icon gauge is a second gauge on the same panel with a
// header of its own.
TEST_F(RecordsTest, IconGaugeIsOneStaticImageWithItsOwnHelpId) {
  Load();
  sim::Gauge& icon = panel->CreateGauge("icon", "7");
  panel->RunFrames(1);
  const std::vector<sim::ElementView> elements = icon.Elements();
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].type, ELEMENT_TYPE_STATIC_IMAGE);
  EXPECT_EQ(elements[0].image, 768);
  // The element points back to the icon gauge's header, not to the gps gauge's.
  EXPECT_EQ(elements[0].record->gauge_header, icon.Header());
  EXPECT_EQ(elements[0].record->image_flags, 0x83u);
  // The parameters string is the one passed to CreateGauge.
  EXPECT_STREQ(icon.Header()->parameters, "7");  // written by the host
  EXPECT_EQ(icon.Tooltip(10, 10).helpId, 0xAB87);
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
// A call through a word or a method the module must not use ends the run,
// naming it, instead of corrupting the stack.
TEST_F(RecordsTest, UnusedServicesAreTraps) {
  // The module's exported ImportTable leads to the PANELS services the host filled in. Each unused
  // entry must abort with a message that names its word.
  Load();
  const auto* table = static_cast<const IMPORTTABLE*>(panel->Library().Symbol("ImportTable"));
  const auto* services = static_cast<const PANELS*>(table->PANELSentry.fnptr);
  // reserved_41_64[0] is word 41, the first word after lookup_var at word 40.
  EXPECT_DEATH(services->reserved_41_64[0](), "PANELS word 41");
  EXPECT_DEATH(services->element_list_erase(nullptr), "PANELS word 30");
  // The last of the eight services the 64-bit hosts append.
  EXPECT_DEATH(services->reserved_tail[13](), "PANELS word 93");
  // The aircraft callback object that panel_get_aircraft_c_callback returns for "fs9gps" must trap
  // too. So must the gauge callbacks it creates.
  auto* aircraft =
      static_cast<IAircraftCCallback*>(services->panel_get_aircraft_c_callback("fs9gps"));
  EXPECT_DEATH(aircraft->AddRef(), "IAircraftCCallback::AddRef");
  EXPECT_DEATH(aircraft->CreateGaugeCCallback()->Update(), "IGaugeCCallback::Update");
  // EXPECT_DEATH matches a regular expression, so the parentheses in the expected message are
  // escaped.
  EXPECT_DEATH(aircraft->CreateGaugeCCallback()->SetPropertyValueWideText(1, u"x"),
               "IGaugeCCallback::SetPropertyValue \\(UTF-16\\)");
}
#endif

}  // namespace
}  // namespace skelbor_test
