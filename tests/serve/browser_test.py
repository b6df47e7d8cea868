"""The live bench's page in a real browser: the gauges clicked, hovered and
held at their pixels, by mouse and by touch, ACT flown at 16x on the map, the
layout at four screen sizes (with screenshots), the map's labels, the
SetICAO box and what the page costs the browser when nothing moves. Any
JavaScript error in the console fails the suite.

Usage: browser_test.py BENCH OUTPUT_FOLDER"""

import math
import os
import socket
import sys
import time
import unittest
from urllib.parse import urlparse

import live_page as lp

BENCH = None
OUTPUT = None


class LivePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = lp.Server(BENCH)
        cls.driver = lp.chromium()
        lp.open_page(cls.driver, cls.server)

    @classmethod
    def tearDownClass(cls):
        lp.close(cls.driver)
        cls.server.stop()

    def tearDown(self):
        self.assertEqual(lp.console_errors(self.driver), [], "JavaScript errors in the console")

    def screen(self, name):
        element = lp.page_state(self.driver)["screen"].get(name)
        return element and element["text"]

    def press(self, button, **how):
        lp.mouse(self.driver, button, **how)

    def page_to(self, button, header):
        """Clicks the button, one page change at a time, until the display shows that element."""
        for _ in range(6):
            if self.screen(header) is not None:
                return
            shown = set(lp.page_state(self.driver)["screen"])
            self.press(button)
            lp.wait_for(lambda: set(lp.page_state(self.driver)["screen"]) != shown, 5,
                        "the page to change after " + button)
        self.fail("no page shows " + header)

    def test_01_up_arrow_changes_the_first_ident_cell(self):
        before = self.screen("airportIdentChar0")
        self.assertIsNotNone(before, "page 0 shows the ident cells")
        self.press("^")
        lp.wait_for(lambda: self.screen("airportIdentChar0") != before, 5,
                    "the first ident cell to change from " + repr(before))

    def test_02_hovering_page_shows_its_tooltip_and_cursor(self):
        self.press("PAGE", move_only=True)
        lp.wait_for(lambda: self.driver.execute_script(
            "const t = document.getElementById('tooltip');"
            "return !t.hidden && t.textContent === 'Next Page'"), 5, "the tooltip Next Page")
        cursor = self.driver.execute_script("return document.getElementById('face-gps').style.cursor")
        self.assertEqual(cursor, "pointer")

    def test_03_right_click_on_act_hands_over_the_direct_to_destination(self):
        self.server.call("POST", "/api/seticao", {"icao": "KSEA"})
        self.press("ACT", right=True)
        lp.wait_for(lambda: "KSEA" in self.driver.find_element("id", "direct-to").text, 5,
                    "the direct-to destination KSEA")
        self.assertTrue(lp.page_state(self.driver)["directTo"]["ident"] == "KSEA")
        # The map draws the direct-to line to it.
        lp.wait_for(lambda: self.driver.execute_script("return window.skelbor.drawn.directTo"), 5,
                    "the direct-to line on the map")

    def saved_selection_changes(self, hold):
        """How often the saved list's selection changed while `hold()` held >."""
        self.page_to("RCL", "savedHeader")  # RCL opens the saved list, page 4
        self.driver.execute_script(
            "window.skelborSeen = [];"
            "window.skelborPointers = [];"
            "document.addEventListener('pointerdown', e => window.skelborPointers.push(e.pointerType), true);"
            "window.skelborWatch = setInterval(() => {"
            "  const s = window.skelbor.state.screen;"
            "  const cyan = Object.keys(s).filter(n => n.startsWith('savedSlot') && s[n].color === '00ffff');"
            "  window.skelborSeen.push((s.savedHeader ? 'page 4: ' : 'not page 4: ') + cyan.join());"
            "}, 20);")
        hold()
        seen = self.driver.execute_script("clearInterval(window.skelborWatch); return window.skelborSeen")
        pointers = self.driver.execute_script("return window.skelborPointers")
        self.page_to("PAGE", "airportIdentChar0")
        changes = sum(1 for a, b in zip(seen, seen[1:]) if a != b)
        return changes, seen, pointers

    def test_04_holding_next_on_the_saved_page_moves_the_selection_again_and_again(self):
        changes, seen, pointers = self.saved_selection_changes(
            lambda: self.press(">", hold_seconds=2.0))
        self.assertGreater(changes, 1, "the selection moved while > was held: " + repr(seen))
        self.assertIn("mouse", pointers)

    def test_05_act_at_16x_turns_the_aircraft_to_the_airport_and_ends_within_2_nm(self):
        self.server.call("POST", "/api/seticao", {"icao": "KSEA"})
        # Ten miles south-west of the field, heading away from it.
        self.server.call("POST", "/api/aircraft", {"lat": 47.33, "lon": -122.52, "heading": 200,
                                                  "knots": 150})
        lp.wait_for(lambda: (lp.page_state(self.driver)["facility"] or {}).get("ident") == "KSEA",
                    10, "KSEA as the current facility")
        self.press("ACT")
        lp.wait_for(lambda: self.driver.find_element("id", "lamp-steering").text == "on", 5,
                    "the steering lamp to go on")
        self.driver.find_element("css selector", "[data-rate='16']").click()

        def off_course():
            drawn = self.driver.execute_script("return window.skelbor.drawn")
            a, f = drawn["aircraft"], drawn["facility"]
            bearing = math.degrees(math.atan2(f["x"] - a["x"], a["y"] - f["y"]))
            return abs((a["heading"] - bearing + 180) % 360 - 180)

        start = off_course()
        self.assertGreater(start, 90, "the aircraft starts heading away")
        lp.wait_for(lambda: off_course() < 30, 30, "the aircraft to turn toward the airport on the map")
        lp.wait_for(lambda: self.driver.execute_script("return window.skelbor.drawn.facility")
                    and lp.page_state(self.driver)["steering"], 5, "the 2 NM circle while steering")
        self.driver.save_screenshot(os.path.join(OUTPUT, "live-bench.png"))
        lp.wait_for(lambda: self.driver.find_element("id", "lamp-steering").text == "off", 60,
                    "the steering lamp to go off on arrival")
        state = self.server.state()
        here = state["aircraft"]
        there = state["facility"]
        north = (there["lat"] - here["lat"]) * 60
        east = (there["lon"] - here["lon"]) * 60 * math.cos(math.radians(here["lat"]))
        self.assertLess(math.hypot(north, east), 2.3, "steering ended near the airport")
        self.assertFalse(state["aircraft"]["headingHold"])
        self.server.call("POST", "/api/rate", {"rate": 1})

    def test_06_the_close_box_and_the_icon_gauge_toggle_the_window(self):
        self.press("CLOSE")
        lp.wait_for(lambda: not self.driver.find_element("id", "window-closed").get_attribute("hidden")
                    is not None, 5, "the window to close")
        self.assertFalse(self.driver.find_element("id", "face-gps").is_displayed())
        self.press("ICON")
        lp.wait_for(lambda: lp.page_state(self.driver)["windowOpen"], 5, "the window to open again")
        self.driver.save_screenshot(os.path.join(OUTPUT, "live-bench-end.png"))

    def test_07_a_page_past_the_limit_of_live_pages_says_so_and_goes_live_later(self):
        address = urlparse(self.server.url)
        held = []
        try:
            for _ in range(16):  # with this page's own stream, one more than the server allows
                stream = socket.create_connection((address.hostname, address.port), timeout=5)
                stream.sendall(f"GET /api/events HTTP/1.1\r\nHost: {address.netloc}\r\n\r\n".encode())
                held.append(stream)
            statuses = [stream.recv(12).decode() for stream in held]
            self.assertEqual(statuses.count("HTTP/1.1 503"), 1, statuses)
            first = self.driver.current_window_handle
            self.driver.switch_to.new_window("tab")
            self.driver.get(self.server.url)
            lp.wait_for(lambda: "too many live pages" in
                        self.driver.find_element("id", "status").text, 10, "the page to say so")
        finally:
            for stream in held:
                stream.close()
        lp.wait_for(lambda: self.driver.find_element("id", "status").text == "live", 15,
                    "the page to go live once others closed")
        errors = lp.console_errors(self.driver)
        self.assertTrue(all("EventSource" in error or "api/events" in error for error in errors),
                        errors)
        self.driver.close()
        self.driver.switch_to.window(first)

    def test_08_a_finger_held_on_a_button_repeats_it_as_the_mouse_does(self):
        lp.set_viewport(self.driver, 412, 915, mobile=True)
        try:
            lp.wait_for(lambda: self.driver.execute_script("return window.skelbor.scale") < 2, 5,
                        "the faces fitted to the phone")
            changes, seen, pointers = self.saved_selection_changes(
                lambda: lp.touch_hold(self.driver, ">", 2.0))
        finally:
            lp.set_viewport(self.driver, None, None)
        self.assertEqual(set(pointers), {"touch"}, "the hold came as a touch")
        self.assertGreater(changes, 1, "the selection moved while a finger held >: " + repr(seen))

    def test_09_the_page_fits_desktop_and_phone_screens(self):
        """Faces, map and controls never overlap nor leave the screen's width; on a
        desktop screen the display and the map are seen together, on a phone the
        display takes the width and the map and the controls come below."""
        boxes = ("const box = id => { const r = document.getElementById(id).getBoundingClientRect();"
                 "  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}; };"
                 "return {width: innerWidth, height: innerHeight,"
                 "  scrollWidth: document.documentElement.scrollWidth, scale: window.skelbor.scale,"
                 "  gps: box('face-gps'), icon: box('face-icon'), map: box('map'),"
                 "  mapSection: box('map-section'), controls: box('controls')};")

        def overlap(a, b):
            return a["left"] < b["right"] and b["left"] < a["right"] and a["top"] < b["bottom"] \
                and b["top"] < a["bottom"]

        for width, height, phone in ((1280, 800, False), (1366, 768, False), (1920, 1080, False),
                                     (412, 915, True)):
            with self.subTest(screen=f"{width} x {height}"):
                lp.set_viewport(self.driver, width, height, mobile=phone)
                self.driver.execute_script("window.scrollTo(0, 0)")
                # Settled: the same layout twice, a quarter second apart.
                last = [None]

                def settled():
                    now = self.driver.execute_script(boxes)
                    same = now == last[0] and now["width"] == width
                    last[0] = now
                    return same and now
                page = lp.wait_for(settled, 10, "the layout to settle", interval=0.25)
                self.driver.save_screenshot(os.path.join(OUTPUT, f"live-bench-{width}x{height}.png"))
                parts = ("gps", "icon", "map", "controls")
                for i, a in enumerate(parts):
                    self.assertGreaterEqual(page[a]["left"], 0, a)
                    self.assertLessEqual(page[a]["right"], width, a + " within the screen's width")
                    for b in parts[i + 1:]:
                        self.assertFalse(overlap(page[a], page[b]), f"{a} and {b} overlap: {page}")
                self.assertLessEqual(page["scrollWidth"], width, "nothing wider than the screen")
                if phone:
                    self.assertGreater(page["gps"]["right"] - page["gps"]["left"], 0.85 * width,
                                       "the display as wide as the phone")
                    below = max(page["gps"]["bottom"], page["icon"]["bottom"])
                    self.assertGreaterEqual(page["map"]["top"], below, "the map below the faces")
                    self.assertGreaterEqual(page["controls"]["top"], page["map"]["bottom"],
                                            "the controls below the map")
                else:
                    self.assertGreaterEqual(page["scale"], 2, "the display at least 2x")
                    self.assertLessEqual(page["gps"]["bottom"], height, "the display on screen")
                    self.assertLessEqual(page["mapSection"]["bottom"], height,
                                         "the map and its buttons on screen with it")
                    self.assertGreaterEqual(page["map"]["bottom"] - page["map"]["top"], 240)
        lp.set_viewport(self.driver, None, None)

    def test_10_the_map_labels_never_cover_each_other(self):
        self.server.call("POST", "/api/seticao", {"icao": "KSEA"})
        self.server.call("POST", "/api/aircraft", {"lat": 47.45, "lon": -122.2, "heading": 0,
                                                  "knots": 0})
        self.server.call("POST", "/api/wind", {"from": 0, "knots": 0})
        self.page_to("PAGE", "navaidIdent")  # the Navaids page: a VOR in use
        for _ in range(3):  # zoomed out over the airports round Seattle
            self.driver.find_element("id", "zoom-out").click()
        shown = lp.wait_for(lambda: (lp.page_state(self.driver)["screen"].get("navaidIdent") or {})
                            .get("text", "").strip(), 5, "a navaid on the display")

        def labels_settled():
            drawn = self.driver.execute_script("return window.skelbor.drawn")
            texts = {label["text"] for label in drawn["labels"]}
            return "KSEA" in texts and shown in texts and drawn
        drawn = lp.wait_for(labels_settled, 10, "the labels of KSEA and of " + shown)
        labels = drawn["labels"]
        for i, a in enumerate(labels):
            for b in labels[i + 1:]:
                self.assertFalse(a["x"] < b["x"] + b["w"] and b["x"] < a["x"] + a["w"] and
                                 a["y"] < b["y"] + b["h"] and b["y"] < a["y"] + a["h"],
                                 f"{a['text']} and {b['text']} overlap")
        priorities = {label["text"]: label["priority"] for label in labels}
        self.assertEqual(priorities["KSEA"], 0, "the current airport first")
        self.assertEqual(priorities[shown], 1, "the navaid the display shows next")
        self.assertGreater(drawn["labelsProposed"], len(labels), "some labels left out here")
        for _ in range(3):
            self.driver.find_element("id", "zoom-in").click()
        self.page_to("PAGE", "airportIdentChar0")

    def test_11_the_seticao_box_takes_an_ident_in_any_case_and_says_what_it_found(self):
        box = self.driver.find_element("id", "seticao")
        result = self.driver.find_element("id", "seticao-result")
        for typed, icao, said in (("kbfi", "A      KBFI", "KBFI: Boeing Field"),
                                  ("A      ksea", "A      KSEA", "KSEA: Seattle Tacoma"),
                                  ("zzzz", "", "the module found no airport ZZZZ"),
                                  ("k bfi", None, "is not an ident")):
            with self.subTest(typed=typed):
                before = self.server.state()["getIcao"]
                box.clear()
                box.send_keys(typed + "\n")
                lp.wait_for(lambda: said in result.text, 10, f"{said!r} after {typed!r}")
                self.assertEqual(self.server.state()["getIcao"], before if icao is None else icao)
        self.server.call("POST", "/api/seticao", {"icao": "KSEA"})

    def test_12_the_page_costs_the_browser_little_when_nothing_moves(self):
        self.server.call("POST", "/api/wind", {"from": 0, "knots": 0})
        self.server.call("POST", "/api/aircraft", {"lat": 47.3, "lon": -122.5, "heading": 90,
                                                  "knots": 0})
        # The display's time en route follows the average ground speed down for
        # a while after the aircraft stopped: at 16x until the faces stay as they are.
        self.server.call("POST", "/api/rate", {"rate": 16})
        serial = [None]

        def faces_still():
            now = self.driver.execute_script("return window.skelbor.faceSerial")
            still, serial[0] = now == serial[0], now
            return still
        lp.wait_for(faces_still, 60, "the faces to stay as they are", interval=1.5)
        self.server.call("POST", "/api/rate", {"rate": 1})
        # Measured in a browser of its own: after the flights of the tests
        # before, the suite's browser goes on collecting and purging for a
        # while, which is not what the page costs. Headless Chromium also costs
        # some per cent of a core with no page at all, more on a slower or busier
        # machine: the page is charged what it adds to a blank page.
        browser = lp.chromium()
        try:
            lp.open_page(browser, self.server)
            time.sleep(3)
            draws = browser.execute_script("return window.skelbor.mapDraws")
            frame = lp.page_state(browser)["frame"]
            with_page = lp.browser_cpu_share(browser, 20)
            self.assertGreater(lp.page_state(browser)["frame"], frame + 200, "the simulation ran")
            self.assertEqual(browser.execute_script("return window.skelbor.mapDraws"), draws,
                             "the map is not drawn again while nothing on it changes")
            self.assertEqual(lp.console_errors(browser), [], "JavaScript errors in the console")
            browser.get("about:blank")
            time.sleep(3)
            blank = lp.browser_cpu_share(browser, 20)
        finally:
            lp.close(browser)
        share = with_page - blank
        figure = (f"headless Chromium at 1x, nothing moving: {with_page:.1f} % of one core with the page "
                  f"open, {blank:.1f} % on a blank page; the page's own cost {share:.1f} %")
        print("\n" + figure, file=sys.stderr)
        with open(os.path.join(OUTPUT, "idle-cpu.txt"), "w") as out:
            out.write(figure + "\n")
        self.assertLess(share, 5.0, figure)


if __name__ == "__main__":
    BENCH, OUTPUT = sys.argv[1], sys.argv[2]
    os.makedirs(OUTPUT, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
