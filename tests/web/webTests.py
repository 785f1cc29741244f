"""The web edition in headless Chromium, driven as a reader would drive it, screen by screen
against the terminal program's screens for the same keys.

    python3 tests/web/webTests.py SITE LECTERN TERMINAL_SCREENS [unittest options]

SITE is the folder that `make web` writes, LECTERN the terminal program built around the same
document, TERMINAL_SCREENS the tool that records its screens (tests/web/terminalScreens.cpp).
`make web-test` runs it with the folders of the build.
"""

import json
import os
import stat
import subprocess
import sys
import unittest
import urllib.request

# The shared modules are imported from the source tree, which is to stay as it is.
sys.dont_write_bytecode = True
import accessibilityTree  # noqa: E402
import devtools  # noqa: E402

# How long a screen may take to appear: far more than it needs, for a loaded machine.
DEADLINE = 10

SITE = LECTERN = TERMINAL_SCREENS = None
site = browser = None


def setUpModule():
    global site, browser
    site = devtools.Site(SITE)
    browser = devtools.Browser()


def tearDownModule():
    browser.close()
    site.close()


def terminal_screens(keys):
    """The terminal program's first screen, then its screen after each key."""
    output = subprocess.run([TERMINAL_SCREENS, LECTERN, *keys], check=True,
                            capture_output=True, text=True, timeout=120).stdout
    return json.loads(output)


def blank_screen():
    """The screen after "cls": blank cells in light grey on black, the cursor at the top left."""
    return {"rows": [" " * 80] * 25, "foregrounds": ["7" * 80] * 25,
            "backgrounds": ["0" * 80] * 25, "cursor": [1, 1]}


def differences(shown, expected):
    lines = []
    for field in ("rows", "foregrounds", "backgrounds"):
        for row, (seen, wanted) in enumerate(zip(shown[field], expected[field]), start=1):
            if seen != wanted:
                lines.append(f"{field} of row {row}:\n  page:     {seen!r}\n"
                             f"  expected: {wanted!r}")
    if shown["cursor"] != expected["cursor"]:
        lines.append(f"cursor: page {shown['cursor']}, expected {expected['cursor']}")
    return "\n".join(lines)


class ReaderPage(unittest.TestCase):
    """A fresh page for every test."""

    def setUp(self):
        self.page = devtools.Page(browser, site.url)
        self.wait_for_state("running")

    def tearDown(self):
        self.page.close()

    def state(self):
        return self.page.evaluate("document.getElementById('screen')?.dataset.state")

    def wait_for_state(self, state):
        devtools.wait_until(lambda: self.state() == state, DEADLINE, f"the page to be {state}")

    def expect_screen(self, expected, what):
        """Waits until the page shows the expected screen, cell by cell."""
        shown = {}

        def same():
            shown.update(self.page.screen())
            return shown == expected

        try:
            devtools.wait_until(same, DEADLINE, f"the page to show {what}")
        except TimeoutError:
            self.fail(f"the page does not show {what}:\n{differences(shown, expected)}")

    def act(self, step):
        """A step as terminal_screens names it: a key, "Paste:TEXT", or "Click:ROW,COLUMN",
        "WheelUp:ROW,COLUMN" or "WheelDown:ROW,COLUMN"; or, in the page alone, "Button:NAME",
        the hint bar's button of that name pressed as a screen reader presses it."""
        kind, _, what = step.partition(":")
        if kind == "Paste" and what:
            self.page.paste(what)
        elif kind == "Button" and what:
            accessibilityTree.press(self.page, self.button(what))
        elif kind in ("Click", "WheelUp", "WheelDown") and what:
            row, column = (int(n) for n in what.split(","))
            if kind == "Click":
                self.page.click(row, column)
            else:
                self.page.wheel(row, column, -100 if kind == "WheelUp" else 100)
        else:
            self.page.press(step)

    def expect_screens_of(self, steps, terminal_steps=None):
        """Takes the steps in the page, and after each compares the page with the terminal
        program's screen after the same step (terminal_steps, where it names them
        otherwise)."""
        screens = terminal_screens(terminal_steps or steps)
        self.expect_screen(screens[0], "the first screen")
        for step, screen in zip(steps, screens[1:]):
            self.act(step)
            self.expect_screen(screen, f"the screen after {step}")
        return screens

    def button(self, name):
        """The hint bar's button of that name, as the accessibility tree holds it."""
        toolbar = self.one(accessibilityTree.Tree(self.page), "toolbar", "Keys")
        return self.one(toolbar, "button", name)

    def one(self, node, role, name=None):
        """The one node below node with the role and, if given, the name."""
        found = node.find_all(role, name)
        self.assertEqual(len(found), 1, f"{role} {name!r} among {[n.name for n in found]}")
        return found[0]

    def key_kept_from_browser(self, key):
        """Presses the key and tells whether the page kept it from the browser. The listener
        on the window hears the key after the page's own, on the document."""
        self.page.evaluate("""window.keptFromBrowser = null;
            window.addEventListener("keydown", (event) => {
                window.keptFromBrowser = event.defaultPrevented;
            }, {once: true});""")
        self.page.press(key)
        return self.page.evaluate("window.keptFromBrowser")


class Screens(ReaderPage):
    def test_first_screen(self):
        self.expect_screens_of([])

    def test_paging_help_and_colours(self):
        self.expect_screens_of(["PageDown", "End", "F1", "f", "b", "Home", "ArrowDown",
                                "ArrowDown", "ArrowUp", "PageDown", "PageUp", "Enter",
                                "Control+End", "Home", "ArrowRight", "ArrowLeft", "F", "B",
                                "Tab", " ", "Insert", "PageDown"])

    def test_search_with_a_bright_match(self):
        self.expect_screens_of(["s", *"quotation", "Enter", "n", "F3", "/", *"Order",
                                "ArrowLeft", "ArrowLeft", "Backspace", "Delete", "ArrowRight",
                                "e", "Enter", "\\", *"café", "Escape"])

    def test_numeric_keypad(self):
        keypad = ["Numpad3", "Numpad2", "Numpad8", "Numpad9", "Numpad1", "Numpad7"]
        cursor_keys = ["PageDown", "ArrowDown", "ArrowUp", "PageUp", "End", "Home"]
        with self.subTest("Num Lock on"):
            self.expect_screens_of(keypad, ["3", "2", "8", "9", "1", "7"])
        with self.subTest("Num Lock off"):
            self.page.open(site.url)
            self.wait_for_state("running")
            self.expect_screens_of([f"{key}/NumLockOff" for key in keypad], cursor_keys)

    # Chromium keeps Ctrl+Page Down for itself (the next tab): a page hears it only where the
    # browser passes it on, as a page's own key event stands for here.
    def test_control_page_down_where_the_browser_passes_it_on(self):
        first, last_page = terminal_screens(["Control+PageDown"])
        self.expect_screen(first, "the first screen")
        self.page.evaluate("""document.dispatchEvent(new KeyboardEvent("keydown",
            {key: "PageDown", code: "PageDown", ctrlKey: true, cancelable: true}))""")
        self.expect_screen(last_page, "the last page")


def hint_label(label):
    """The row and the column of the middle of a label of the viewer's hint bar."""
    first = terminal_screens([])[0]
    for row in (24, 25):
        column = first["rows"][row - 1].find(label)
        if column >= 0:
            return f"{row},{column + 1 + len(label) // 2}"
    raise ValueError(f"no label {label} in the hint bar")


class Mouse(ReaderPage):
    def test_wheel_moves_the_page_three_lines_a_notch(self):
        screens = self.expect_screens_of(["WheelDown:12,40", "WheelDown:1,1", "WheelUp:23,80",
                                          "End", "WheelDown:12,40", "WheelUp:12,40"])
        self.assertEqual(screens[1]["rows"][0], screens[0]["rows"][3])
        self.assertEqual(screens[3]["rows"][0], screens[1]["rows"][0])

    def test_a_touchpads_small_steps_add_up_to_notches(self):
        first, notch = terminal_screens(["WheelDown:12,40"])
        self.expect_screen(first, "the first screen")
        for _ in range(3):
            self.page.wheel(12, 40, 25)
        self.assertEqual(self.page.screen(), first)
        self.page.wheel(12, 40, 25)
        self.expect_screen(notch, "the page a notch down")

    def test_clicks_on_the_hint_bar_act_as_its_keys(self):
        screens = self.expect_screens_of([f"Click:{hint_label(label)}" for label in [
            "[PgDn]", "[End]", "[PgUp]", "[↑]", "[Home]", "[↓]", "Foreground", "Background",
            "Help"]] + ["Click:5,10", "Click:24,3"])
        self.assertNotEqual(screens[1]["rows"], screens[0]["rows"])
        self.assertEqual(screens[-1], screens[-3])

    def test_clicks_in_the_prompt_move_its_cursor(self):
        self.expect_screens_of(["s", *"word", "Click:25,34", "X", "Click:25,80", "y",
                                "Click:25,20", "Click:12,40", "Enter"])

    def test_shift_click_and_ctrl_wheel_are_the_browsers(self):
        before = self.page.screen()
        row, column = (int(n) for n in hint_label("[PgDn]").split(","))
        self.page.click(row, column, modifiers=devtools.MODIFIERS["Shift"])
        x, y = self.page.cell_centre(12, 40)
        self.page.call("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0,
                       deltaY=100, modifiers=devtools.MODIFIERS["Control"])
        self.assertEqual(self.page.screen(), before)


class Pastes(ReaderPage):
    def test_a_paste_is_typed_into_the_prompt_and_ignored_while_reading(self):
        screens = self.expect_screens_of(["Paste:quotation", "s", "Paste:quotation", "Enter",
                                          "/", "Paste:café\tau\nlait ☺", "ArrowLeft",
                                          "ArrowLeft", "Paste:€uro", "Enter"])
        self.assertEqual(screens[1], screens[0])
        self.assertIn("quotation", screens[3]["rows"][24])

    def test_a_long_paste_comes_in_parts_as_one_text(self):
        long_text = "first " + "x" * 9000 + " last"
        screens = self.expect_screens_of(["\\", *"ab", "ArrowLeft", f"Paste:{long_text}",
                                          "Enter"])
        self.assertIn("afirst xxx", screens[-2]["rows"][24])


class Keys(ReaderPage):
    def test_keys_that_the_reader_takes_are_kept_from_the_browser(self):
        for key in ["PageDown", "PageUp", "ArrowDown", "ArrowUp", "ArrowLeft", "ArrowRight",
                    "Home", "End", "Control+End", "F1", "F3", "Tab", "Backspace", "Insert",
                    "Delete", " ", "q", "Q", "7", "Numpad3", "Numpad3/NumLockOff"]:
            with self.subTest(key):
                self.assertIs(self.key_kept_from_browser(key), True)

    def test_other_keys_are_left_to_the_browser_and_change_nothing(self):
        before = self.page.screen()
        for key in ["F2", "F4", "F12", "Control+a", "Control+f", "Alt+f", "Meta+x",
                    "Shift+Tab", "€"]:
            with self.subTest(key):
                self.assertIs(self.key_kept_from_browser(key), False)
        self.assertEqual(self.page.screen(), before)

    def test_only_the_rows_that_change_are_drawn_again(self):
        self.page.press("End")
        self.expect_screen(terminal_screens(["End"])[1], "the last page")
        self.page.evaluate("""window.redrawnRows = new Set();
            new MutationObserver((records) => {
                for (const record of records) {
                    window.redrawnRows.add(record.target.closest(".row"));
                }
            }).observe(document.getElementById("screen"),
                       {subtree: true, childList: true, characterData: true, attributes: true});""")
        before = self.page.screen()
        self.page.press("PageDown")
        self.assertEqual(self.page.screen(), before)
        self.assertEqual(self.page.evaluate("window.redrawnRows.size"), 0)

        # Searching again for the word on the last page repaints the page as it was, and only
        # the row of the match changes: its cells turn bright.
        self.page.press("\\")
        for key in [*"order", "Enter"]:
            self.page.press(key)
        after_search = terminal_screens(["End", "\\", *"order", "Enter"])[-1]
        self.expect_screen(after_search, "the match on the last page")
        self.page.evaluate("window.redrawnRows.clear()")
        self.page.press("n")
        after = self.page.screen()
        changed = {row for field in ("rows", "foregrounds", "backgrounds") for row in range(25)
                   if after_search[field][row] != after[field][row]}
        self.assertGreater(len(changed), 0)
        self.assertEqual(self.page.evaluate("window.redrawnRows.size"), len(changed))


class Page(ReaderPage):
    def test_colours_are_the_pc_palette(self):
        computed = self.page.evaluate("""(() => {
            const probe = document.createElement("span");
            document.getElementById("screen").appendChild(probe);
            const colours = {foregrounds: [], backgrounds: [], borders: []};
            for (let n = 0; n < 16; ++n) {
                probe.className = `f${n} b${n % 8} border${n}`;
                const style = getComputedStyle(probe);
                colours.foregrounds.push(style.color);
                colours.backgrounds.push(style.backgroundColor);
                colours.borders.push(style.borderTopColor);
            }
            probe.remove();
            return colours;
        })()""")
        expected = [devtools.css_colour(rgb) for rgb in devtools.PALETTE]
        self.assertEqual(computed["foregrounds"], expected)
        self.assertEqual(computed["backgrounds"], [expected[n % 8] for n in range(16)])
        self.assertEqual(computed["borders"], expected)

    def test_screen_fills_the_window_in_its_own_shape(self):
        for width, height in [(1280, 800), (1900, 600), (700, 1000), (400, 300)]:
            with self.subTest(f"{width}x{height}"):
                self.page.call("Emulation.setDeviceMetricsOverride", width=width,
                               height=height, deviceScaleFactor=1, mobile=False)
                box = devtools.wait_until(lambda: self.screen_box(width, height), DEADLINE,
                                          "the screen to fill the window")
                # Centred, and in every size 25 rows of 80 cells whose text fills its row,
                # with the border around them.
                self.assertAlmostEqual(box["left"], width - box["right"], delta=1)
                self.assertAlmostEqual(box["top"], height - box["bottom"], delta=1)
                self.assertAlmostEqual(box["width"], box["rowWidth"] + 2 * box["border"],
                                       delta=1)
                self.assertAlmostEqual(box["height"], 25 * box["rowHeight"] + 2 * box["border"],
                                       delta=1)
                self.assertAlmostEqual(box["textWidth"], box["rowWidth"], delta=1)

    def screen_box(self, width, height):
        """Where the screen stands once it fits the window and fills it on one side."""
        box = self.page.evaluate("""(() => {
            const box = document.getElementById("display").getBoundingClientRect();
            const row = document.querySelector("#screen .row");
            const rowBox = row.getBoundingClientRect();
            const runs = [...row.children].map((run) => run.getBoundingClientRect());
            const border = parseFloat(getComputedStyle(document.getElementById("screen"))
                                      .borderTopWidth);
            return {left: box.left, right: box.right, top: box.top, bottom: box.bottom,
                    width: box.width, height: box.height, border,
                    rowWidth: rowBox.width, rowHeight: rowBox.height,
                    textWidth: runs[runs.length - 1].right - runs[0].left};
        })()""")
        fits = box["right"] <= width and box["bottom"] <= height
        fills = box["width"] > 0.95 * width or box["height"] > 0.95 * height
        return box if fits and fills else None

    def test_a_page_opened_as_a_file_says_that_the_reader_could_not_start(self):
        self.page.open("file://" + os.path.abspath(os.path.join(SITE, "index.html")))
        self.wait_for_state("failed")
        self.assertIn("could not start", self.page.evaluate(
            "document.getElementById('ended').textContent"))
        self.assertEqual(self.page.evaluate(
            "document.getElementById('ended').hidden"), False)
        # Loading again would fail again: there is nothing to press.
        tree = accessibilityTree.Tree(self.page)
        self.assertEqual(tree.find_all("button"), [])
        self.assertIn("web server", tree.text())

    def test_the_icon_is_linked_and_served(self):
        link = self.page.evaluate("document.querySelector('link[rel=icon]').href")
        self.assertEqual(link, site.url + "favicon.ico")
        with urllib.request.urlopen(site.url + "favicon.ico") as response:
            icon = response.read()
        # An ICO file's header: reserved, type 1 (icon), one image or more.
        self.assertEqual(icon[:4], b"\0\0\1\0")
        self.assertGreater(icon[4], 0)
        self.assertIs(self.page.evaluate("""new Promise((resolve) => {
            const image = new Image();
            image.onload = () => resolve(image.width > 0);
            image.onerror = () => resolve(false);
            image.src = "favicon.ico";
        })"""), True)

    def test_leaving_clears_the_screen_and_offers_a_new_start(self):
        first = terminal_screens([])[0]
        for key in ["x", "Escape"]:
            with self.subTest(key):
                self.expect_screen(first, "the first screen")
                self.page.press(key)
                self.expect_screen(blank_screen(), "the cleared screen")
                self.wait_for_state("ended")
                self.assertEqual(self.page.evaluate(
                    "document.getElementById('screen').dataset.status"), "0")
                self.assertEqual(self.page.evaluate(
                    "document.getElementById('ended').hidden"), False)
                self.assertIn("ended", self.page.evaluate(
                    "document.getElementById('ended').textContent"))
                self.assertIs(self.key_kept_from_browser("PageDown"), False)
                # The notice's button has the focus: Enter presses it.
                self.page.press("Enter")
                self.wait_for_state("running")


def document_lines():
    """The document as the terminal program writes it to a pipe, a line each."""
    return subprocess.run([LECTERN], check=True, capture_output=True, text=True,
                          timeout=60).stdout.split("\n")[:-1]


class ScreenReader(ReaderPage):
    """The page through its accessibility tree, as a screen reader reads and presses it."""

    def tree(self):
        return accessibilityTree.Tree(self.page)

    def said(self):
        """What the live region last said."""
        status = self.one(self.tree(), "status")
        self.assertEqual(status.properties.get("live"), "polite")
        return status.text().strip()

    def wait_until_said(self, *parts):
        """Waits until the live region says each of the parts."""
        said = []

        def says():
            said[:] = [self.said()]
            return all(part in said[0] for part in parts)

        try:
            devtools.wait_until(says, DEADLINE, f"the live region to say {parts}")
        except TimeoutError:
            self.fail(f"the live region says {said[0]!r}, not {parts}")

    def region_name(self):
        regions = self.tree().find_all("region")
        self.assertEqual(len(regions), 1)
        return regions[0].name

    def test_the_page_is_a_region_named_for_its_lines_and_the_grid_is_hidden(self):
        lines = document_lines()
        count = len(lines)
        devtools.wait_until(lambda: self.region_name().startswith("Document, lines 1 "),
                            DEADLINE, "the first page's region")
        tree = self.tree()
        region = self.one(tree, "region", f"Document, lines 1 to 23 of {count}")
        # The page's lines, a node each, without the grid's blank cells or its hint bar.
        self.assertEqual(self.lines_of(region), [line.strip() for line in lines[:23]
                                                 if line.strip()])
        # Nothing of the grid is read: no frame glyph, no hint bar label as text.
        for name in tree.every_name():
            self.assertFalse(set(name) & set("╔═╗║╚╝"), name)
            self.assertNotIn("[F1]=Help", name)
        self.page.press("PageDown")
        devtools.wait_until(lambda: self.region_name() == f"Document, lines 24 to 46 of {count}",
                            DEADLINE, "the second page's region")
        self.assertEqual(self.lines_of(self.one(self.tree(), "region")),
                         [line.strip() for line in lines[23:46] if line.strip()])

    @staticmethod
    def lines_of(region):
        """The lines that the region reads, those that hold any text."""
        return [line.text().strip() for line in region.children]

    def test_the_hint_bar_is_a_toolbar_of_buttons_named_for_what_they_do(self):
        reading = ["Help (F1)", "Search (S)", "Next (N)", "Foreground (F)", "Background (B)",
                   "Exit (X)", "Line up (Up arrow)", "Line down (Down arrow)",
                   "Page down (PgDn)", "Page up (PgUp)", "First page (Home)", "Last page (End)"]
        toolbar = self.one(self.tree(), "toolbar", "Keys")
        self.assertEqual([node.name for node in toolbar.find_all("button")], reading)
        # At the prompt the bar holds "[Esc]=Return" alone, and so does the toolbar.
        self.page.press("s")
        devtools.wait_until(lambda: self.tree().find_all("textbox"), DEADLINE, "the prompt")
        toolbar = self.one(self.tree(), "toolbar", "Keys")
        self.assertEqual([node.name for node in toolbar.find_all("button")], ["Return (Esc)"])
        self.page.press("Enter")
        devtools.wait_until(lambda: not self.tree().find_all("textbox"), DEADLINE,
                            "the prompt to close")
        toolbar = self.one(self.tree(), "toolbar", "Keys")
        self.assertEqual([node.name for node in toolbar.find_all("button")], reading)

    def test_the_toolbars_buttons_pressed_through_the_tree_act_as_their_keys(self):
        buttons = {"Page down (PgDn)": "PageDown", "Last page (End)": "End",
                   "Page up (PgUp)": "PageUp", "Line up (Up arrow)": "ArrowUp",
                   "First page (Home)": "Home", "Line down (Down arrow)": "ArrowDown",
                   "Foreground (F)": "f", "Background (B)": "b", "Help (F1)": "F1",
                   "Search (S)": "s", "Return (Esc)": "Escape", "Next (N)": "n"}
        self.expect_screens_of([f"Button:{name}" for name in buttons], list(buttons.values()))
        self.act("Button:Exit (X)")
        self.expect_screen(blank_screen(), "the cleared screen")
        self.wait_for_state("ended")

    def test_enter_and_space_on_a_focused_button_press_it(self):
        # Alone, Enter would be Page Down and Space would open the help box.
        first, help_box, next_page = terminal_screens(["F1", "PageDown"])
        self.expect_screen(first, "the first screen")
        accessibilityTree.focus(self.page, self.button("Help (F1)"))
        self.page.press("Enter")
        self.expect_screen(help_box, "the help box")
        accessibilityTree.focus(self.page, self.button("Page down (PgDn)"))
        self.page.press(" ")
        self.expect_screen(next_page, "the next page")

    def test_the_live_region_tells_each_move(self):
        lines = document_lines()
        count = len(lines)
        self.page.press("PageDown")
        self.wait_until_said("Down 23 lines", lines[23].strip())
        # A notch of the wheel is three presses of Down at once, and told as one move.
        self.page.wheel(12, 40, 100)
        self.wait_until_said("Down 3 lines", lines[26].strip())
        self.assertNotIn("Down 1 line", self.said())
        self.page.press("End")
        self.wait_until_said(f"Down {count - 23 - 26} lines", lines[count - 23].strip())
        # Where the page cannot move, the live region says where it is.
        self.page.press("PageDown")
        self.wait_until_said(f"At lines {count - 22} to {count} of {count}",
                             lines[count - 23].strip())
        self.page.press("Home")
        self.wait_until_said(f"Up {count - 23} lines", lines[0].strip())

    def test_the_live_region_tells_what_a_search_found_and_what_it_did_not(self):
        lines = document_lines()
        # The first page's centre is line 12, and the search starts after it.
        found = next(n for n, line in enumerate(lines[12:], start=13) if "order" in line.lower())
        self.page.press("n")
        self.wait_until_said(f"Found on line {found}:", lines[found - 1].strip())
        self.page.press("s")
        for key in [*"zqxj", "Enter"]:
            self.page.press(key)
        self.wait_until_said(">zqxj< Not Found")

    def test_the_prompt_is_a_labelled_text_field_with_the_focus(self):
        self.page.press("/")
        field = devtools.wait_until(lambda: self.tree().find_all("textbox"), DEADLINE,
                                    "the prompt's field")[0]
        self.assertEqual(field.name, "Enter word to be searched for:")
        self.assertIs(field.properties.get("focused"), True)
        for key in ["a", "b", "c", "ArrowLeft"]:
            self.page.press(key)
        devtools.wait_until(lambda: self.page.evaluate(
            "[document.activeElement.value, document.activeElement.selectionStart]") == [
                "abc", 2], DEADLINE, "the field to hold abc with the cursor before c")
        self.page.press("Escape")
        devtools.wait_until(lambda: not self.tree().find_all("textbox"), DEADLINE,
                            "the prompt to close")

    def test_boxes_are_dialogs_read_without_their_frames(self):
        first = terminal_screens([])[0]
        # The credit box's middle row, on row 21 from column 25 to 57.
        notice = first["rows"][20][24:57].strip("║").strip()
        credit = self.one(self.tree(), "dialog", "Credit")
        self.assertEqual(credit.text(), notice)
        self.page.press("F1")
        help_box = devtools.wait_until(lambda: self.tree().find_all("dialog", "Help"),
                                       DEADLINE, "the help box")[0]
        paragraphs = [paragraph.text() for paragraph in help_box.find_all("paragraph")]
        self.assertEqual(len(paragraphs), 3, paragraphs)
        self.assertTrue(paragraphs[0].startswith("The keys that will allow you to navigate"))
        self.assertTrue(paragraphs[0].endswith("highlighted below in the hint bar."))
        self.assertIn('"End" key to bring it up, then use your "Print Scrn" key', paragraphs[1])
        self.assertTrue(paragraphs[2].startswith("Thank you in advance"))
        self.assertFalse(set("".join(paragraphs)) & set("╔═╗║╚╝"))
        self.wait_until_said("Help: The keys that will allow you")
        # The page painted again covers both boxes.
        self.page.press("ArrowDown")
        devtools.wait_until(lambda: not self.tree().find_all("dialog"), DEADLINE,
                            "the boxes to go")

    def cursor_blinks(self):
        """Whether the cursor of the prompt blinks before a second has gone by in the page: its
        blink, twice a second, would come before a timer of a second set after it. The page
        hears of a change of the media's features as it renders, so it starts an animation frame
        later."""
        return self.page.evaluate("""new Promise((resolve) => {
            requestAnimationFrame(() => requestAnimationFrame(() => {
                let blinked = false;
                new MutationObserver(() => { blinked = true; }).observe(
                    document.querySelector("#screen .cursor"), {attributes: true});
                setTimeout(() => resolve(blinked), 1000);
            }));
        })""")

    def test_the_cursor_blinks_unless_the_user_asks_for_less_motion(self):
        self.page.press("s")
        devtools.wait_until(lambda: self.page.screen()["cursor"] == [25, 33], DEADLINE,
                            "the prompt's cursor")
        self.assertIs(self.cursor_blinks(), True)
        self.page.call("Emulation.setEmulatedMedia",
                       features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
        self.assertIs(self.cursor_blinks(), False)
        self.page.call("Emulation.setEmulatedMedia",
                       features=[{"name": "prefers-reduced-motion", "value": "no-preference"}])
        self.assertIs(self.cursor_blinks(), True)


class SiteFiles(unittest.TestCase):
    def test_no_file_of_the_site_is_executable(self):
        for folder, _, files in os.walk(SITE):
            for name in files:
                with self.subTest(name):
                    mode = os.stat(os.path.join(folder, name)).st_mode
                    self.assertEqual(mode & (stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH), 0)


if __name__ == "__main__":
    SITE, LECTERN, TERMINAL_SCREENS = sys.argv[1:4]
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]])
