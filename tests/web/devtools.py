"""Headless Chromium driven through the DevTools protocol, and the web page served from its
folder: what the web edition's tests and its benchmark share.

The browser is Debian's chromium, or the one that the CHROMIUM environment variable names. It
talks over --remote-debugging-pipe (commands on its descriptor 3, replies on 4, each message
JSON ended by a NUL), so nothing listens on a port and nothing is downloaded.
"""

import json
import os
import queue
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time


def find_chromium():
    named = os.environ.get("CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium on PATH; set CHROMIUM to the browser to use")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_until(condition, deadline, what):
    """Polls condition until it gives something true, which it returns; fails after deadline
    seconds, saying what was awaited."""
    until = time.monotonic() + deadline
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > until:
            raise TimeoutError(f"{what} within {deadline} s")
        time.sleep(0.01)


class Site:
    """The site folder served as the README says, by python3 -m http.server, on a free port of
    the local machine."""

    def __init__(self, folder):
        self.port = free_port()
        self.url = f"http://127.0.0.1:{self.port}/"
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", "-d", folder, "--bind", "127.0.0.1",
             str(self.port)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(self._accepts, 10, "the web server to accept connections")

    def _accepts(self):
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
            return True
        except OSError:
            return False

    def close(self):
        self.process.terminate()
        self.process.wait()


class Browser:
    """One headless chromium with a fresh profile."""

    def __init__(self, width=1280, height=800):
        self.profile = tempfile.TemporaryDirectory(prefix="lectern-chromium-")
        arguments = [
            find_chromium(), "--headless", "--disable-gpu", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--no-default-browser-check", "--mute-audio", f"--window-size={width},{height}",
            f"--user-data-dir={self.profile.name}", "--remote-debugging-pipe",
        ]
        # Chromium's sandbox refuses to run as root; nobody else needs it switched off.
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        arguments.append("about:blank")

        commands_read, self._commands = os.pipe()
        self._replies, replies_write = os.pipe()

        def onto_descriptors_3_and_4():
            # Duplicated first, so that neither end can already sit on descriptor 3 or 4.
            commands, replies = os.dup(commands_read), os.dup(replies_write)
            os.dup2(commands, 3)
            os.dup2(replies, 4)

        self.process = subprocess.Popen(arguments, preexec_fn=onto_descriptors_3_and_4,
                                        close_fds=False, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(commands_read)
        os.close(replies_write)

        self._next_id = 0
        self._lock = threading.Lock()
        self._waiting = {}
        self.events = queue.Queue()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        pending = b""
        while True:
            chunk = os.read(self._replies, 65536)
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b"\0")
            for message in messages:
                self._dispatch(json.loads(message))
        with self._lock:
            for reply in self._waiting.values():
                reply.put({"error": {"message": "the browser has gone"}})

    def _dispatch(self, message):
        if "id" in message:
            with self._lock:
                reply = self._waiting.pop(message["id"], None)
            if reply:
                reply.put(message)
        else:
            self.events.put(message)

    def call(self, method, session=None, timeout=30, **params):
        """Runs one command, in a page's session if given, and gives its result."""
        reply = queue.Queue()
        with self._lock:
            self._next_id += 1
            message = {"id": self._next_id, "method": method, "params": params}
            self._waiting[self._next_id] = reply
        if session:
            message["sessionId"] = session
        os.write(self._commands, json.dumps(message).encode() + b"\0")
        answer = reply.get(timeout=timeout)
        if "error" in answer:
            raise RuntimeError(f"{method}: {answer['error'].get('message')}")
        return answer["result"]

    def wait_event(self, method, session, timeout=30):
        """The next event of that name from the page's session; the events before it are
        dropped."""
        until = time.monotonic() + timeout
        while True:
            event = self.events.get(timeout=max(0, until - time.monotonic()))
            if event.get("method") == method and event.get("sessionId") == session:
                return event

    def drop_events(self):
        while not self.events.empty():
            self.events.get()

    def renderer_pids(self):
        """The process ids of the browser's renderers, children of the browser."""
        return [pid for pid in descendants(self.process.pid) if is_renderer(pid)]

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except (RuntimeError, queue.Empty):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._commands)
        self.profile.cleanup()


def descendants(pid):
    """Every process below pid, from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def is_renderer(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return b"--type=renderer" in cmdline.read()
    except OSError:
        return False


# KeyboardEvent fields of the keys that the tests and the benchmark press: code, Windows key
# code, and the text that the key types.
NAMED_KEYS = {
    "Enter": ("Enter", 13, "\r"),
    "Escape": ("Escape", 27, ""),
    "Tab": ("Tab", 9, ""),
    "Backspace": ("Backspace", 8, ""),
    "ArrowUp": ("ArrowUp", 38, ""),
    "ArrowDown": ("ArrowDown", 40, ""),
    "ArrowLeft": ("ArrowLeft", 37, ""),
    "ArrowRight": ("ArrowRight", 39, ""),
    "PageUp": ("PageUp", 33, ""),
    "PageDown": ("PageDown", 34, ""),
    "Home": ("Home", 36, ""),
    "End": ("End", 35, ""),
    "Insert": ("Insert", 45, ""),
    "Delete": ("Delete", 46, ""),
    **{f"F{n}": (f"F{n}", 111 + n, "") for n in range(1, 13)},
}

# The keypad's keys with Num Lock on (a digit) and off (a cursor key): code, key, Windows key
# code.
KEYPAD_KEYS = {
    "Numpad1": (("1", 97), ("End", 35)),
    "Numpad2": (("2", 98), ("ArrowDown", 40)),
    "Numpad3": (("3", 99), ("PageDown", 34)),
    "Numpad7": (("7", 103), ("Home", 36)),
    "Numpad8": (("8", 104), ("ArrowUp", 38)),
    "Numpad9": (("9", 105), ("PageUp", 33)),
}

# DevTools' modifier bits.
MODIFIERS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}


def key_events(name):
    """The keyDown and keyUp parameters of Input.dispatchKeyEvent for a key: a name of
    NAMED_KEYS, one character, either with modifiers before it ("Control+End"), or a keypad key
    with Num Lock on or off ("Numpad3", "Numpad3/NumLockOff")."""
    *held, key = name.split("+") if name != "+" else ["+"]
    modifiers = 0
    for modifier in held:
        modifiers |= MODIFIERS[modifier]
    location = 0
    if key.split("/")[0] in KEYPAD_KEYS:
        code, _, lock = key.partition("/")
        (key, keycode) = KEYPAD_KEYS[code][1 if lock == "NumLockOff" else 0]
        text = key if len(key) == 1 else ""
        location = 3
    elif key in NAMED_KEYS:
        code, keycode, text = NAMED_KEYS[key]
    else:
        upper = key.upper()
        if upper.isascii() and upper.isalpha():
            code, keycode = f"Key{upper}", ord(upper)
        elif key.isdigit():
            code, keycode = f"Digit{key}", ord(key)
        elif key == " ":
            code, keycode = "Space", 32
        else:
            code, keycode = "", 0
        text = key
        if key.isalpha() and key.isupper():
            modifiers |= MODIFIERS["Shift"]
    if modifiers & (MODIFIERS["Control"] | MODIFIERS["Alt"] | MODIFIERS["Meta"]):
        text = ""
    down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
            "windowsVirtualKeyCode": keycode, "nativeVirtualKeyCode": keycode,
            "modifiers": modifiers, "location": location}
    if text:
        down["text"] = down["unmodifiedText"] = text
    up = {"type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": keycode,
          "nativeVirtualKeyCode": keycode, "modifiers": modifiers, "location": location}
    return down, up


# The screen as the page draws it: each cell's text, and its colours as the browser computes
# them for the run of cells that holds it, turned back into PC colour numbers (a hex digit a
# cell, "?" for a colour outside the palette); the cursor's row and column, or null while no
# cell shows it.
READ_SCREEN = """(() => {
    const palette = %s;
    const digit = (colour) => {
        const found = palette.indexOf(colour);
        return found < 0 ? "?" : found.toString(16);
    };
    const screen = {rows: [], foregrounds: [], backgrounds: [], cursor: null};
    document.querySelectorAll("#screen .row").forEach((row, r) => {
        let text = "", foregrounds = "", backgrounds = "";
        for (const run of row.children) {
            const cells = [...run.textContent].length;
            const style = getComputedStyle(run);
            if (run.classList.contains("cursor")) {
                screen.cursor = [r + 1, [...text].length + 1];
            }
            text += run.textContent;
            foregrounds += digit(style.color).repeat(cells);
            backgrounds += digit(style.backgroundColor).repeat(cells);
        }
        screen.rows.push(text);
        screen.foregrounds.push(foregrounds);
        screen.backgrounds.push(backgrounds);
    });
    return screen;
})()"""

PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]


def css_colour(rgb):
    return "rgb(%d, %d, %d)" % rgb


class Page:
    """One tab of the browser, attached in a session of its own."""

    def __init__(self, browser, url="about:blank"):
        self.browser = browser
        target = browser.call("Target.createTarget", url="about:blank")["targetId"]
        self.target = target
        self.session = browser.call("Target.attachToTarget", targetId=target,
                                    flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        if url != "about:blank":
            self.open(url)

    def call(self, method, **params):
        return self.browser.call(method, session=self.session, **params)

    def open(self, url):
        """Loads the page and returns once its load event has come."""
        self.browser.drop_events()
        self.call("Page.navigate", url=url)
        self.browser.wait_event("Page.loadEventFired", self.session)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, promises awaited."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression[:60]}...: {result['exceptionDetails']}")
        return result["result"].get("value")

    def screen(self):
        palette = json.dumps([css_colour(rgb) for rgb in PALETTE])
        return self.evaluate(READ_SCREEN % palette)

    def press(self, name):
        down, up = key_events(name)
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", **up)

    def cell_centre(self, row, column):
        """Where the middle of a cell of the screen is in the page, row and column from 1."""
        box = self.evaluate(f"""(() => {{
            const row = document.querySelectorAll("#screen .row")[{row - 1}];
            const box = row.getBoundingClientRect();
            return {{left: box.left, top: box.top, width: box.width, height: box.height}};
        }})()""")
        return (box["left"] + (column - 0.5) * box["width"] / 80,
                box["top"] + box["height"] / 2)

    def click(self, row, column, modifiers=0):
        """A press and release of the left button over a cell."""
        x, y = self.cell_centre(row, column)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1, modifiers=modifiers)

    def wheel(self, row, column, delta_y):
        """The wheel turned over a cell: a notch is 100 pixels, positive towards the user."""
        x, y = self.cell_centre(row, column)
        self.call("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0,
                  deltaY=delta_y)

    def paste(self, text):
        """A paste of text, as the browser's paste event brings it."""
        self.evaluate(f"""(() => {{
            const data = new DataTransfer();
            data.setData("text/plain", {json.dumps(text)});
            document.dispatchEvent(new ClipboardEvent("paste", {{clipboardData: data,
                                                                cancelable: true}}));
        }})()""")

    def close(self):
        self.browser.call("Target.closeTarget", targetId=self.target)
