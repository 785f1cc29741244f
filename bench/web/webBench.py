"""The web edition's figures, side by side with a floor page, in headless Chromium:

    python3 bench/web/webBench.py SITE [--quick]

SITE is the folder that `make web` writes (`make web-bench` runs this with it). The floor is a
static page that shows the same first screen in the same rows of runs, style and size, without
the reader: what the browser itself needs to load, paint and repaint such a screen. Its key
handler moves the page's rows up by one, which draws all 23 page rows again, as a Page Down
does.
Both pages are served by python3 -m http.server from the local machine, and they take turns,
so that a change in the machine's load falls on both alike. Prints one Markdown table.
"""

import gzip
import os
import statistics
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
import devtools  # noqa: E402

QUICK = "--quick" in sys.argv
STARTS = 6 if QUICK else 30
ROUNDS = 10 if QUICK else 50
IDLE_SECONDS = 3 if QUICK else 10
KEYS = ["PageDown", "ArrowDown", "ArrowUp", "PageUp", "End", "Home"]
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")

# Put into every page before its own scripts. The first change of the grid that leaves text in
# it is the first frame (the grid starts blank). For each key:
# when its event was made and when the page began to handle it, when its frame was in the grid,
# and when that frame had been painted (a task queued from the next animation frame runs once
# the browser has drawn it), with the number of animation frames begun since the key, which
# countFrames() counts while keys are timed.
INSTRUMENT = """(() => {
    const marks = window.benchMarks = {firstFrame: null, firstPainted: null, keys: []};
    let frames = 0;
    window.countFrames = () => {
        const tick = () => {
            ++frames;
            requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
    };
    let key = null;
    window.addEventListener("keydown", (event) => {
        key = {event: event.timeStamp, handled: performance.now(), framesBefore: frames,
               frame: null, painted: null, frames: null};
        marks.keys.push(key);
    }, true);
    const painted = (then) => requestAnimationFrame(() => {
        const frame = frames;
        const begun = performance.now();
        const channel = new MessageChannel();
        channel.port1.onmessage = () => then(performance.now(), frame, begun);
        channel.port2.postMessage(null);
    });
    new MutationObserver((records) => {
        if (!records.some((r) => r.target.closest && r.target.closest(".row"))) {
            return;
        }
        const now = performance.now();
        if (key && key.frame === null) {
            const pressed = key;
            pressed.frame = now;
            painted((time, frame, begun) => {
                pressed.painted = time;
                pressed.frameBegun = begun;
                pressed.frames = frame - pressed.framesBefore;
            });
        } else if (marks.firstFrame === null &&
                   document.getElementById("screen").textContent.trim() !== "") {
            marks.firstFrame = now;
            painted((time) => { marks.firstPainted = time; });
        }
    }).observe(document, {subtree: true, childList: true});
    window.longKeys = 0;
    new PerformanceObserver((list) => {
        window.longKeys += list.getEntries().filter((e) => e.name === "keydown").length;
    }).observe({type: "event", durationThreshold: 16});
})();"""

FLOOR_SCRIPT = """(() => {
    const rows = [...document.querySelectorAll("#screen .row")].slice(0, 23);
    const pageRows = rows.map((row) => row.innerHTML);
    let first = 0;
    document.addEventListener("keydown", (event) => {
        event.preventDefault();
        first = (first + 1) % pageRows.length;
        rows.forEach((row, r) => { row.innerHTML = pageRows[(r + first) % pageRows.length]; });
    });
})();"""


def site_sizes(folder):
    sizes = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as file:
            data = file.read()
        sizes[name] = (len(data), len(gzip.compress(data, 9)))
    return sizes


def floor_page(folder, page):
    """The floor's site: the page's screen as it stands, its rows of runs in the page's own
    style and size, with the palette's classes of the page."""
    display, palette = page.evaluate("""[document.getElementById("display").outerHTML,
        [...document.styleSheets].map((sheet) => [...sheet.cssRules].map((rule) => rule.cssText)
                                       .join("\\n")).join("\\n")]""")
    html = (f'<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>floor</title>'
            f"<style>{palette}</style></head><body>{display}"
            f"<script>{FLOOR_SCRIPT}</script></body></html>")
    with open(os.path.join(folder, "index.html"), "w") as file:
        file.write(html)


def open_instrumented(browser, url):
    page = devtools.Page(browser)
    page.call("Page.addScriptToEvaluateOnNewDocument", source=INSTRUMENT)
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", cacheDisabled=True)
    page.call("Performance.enable")
    page.open(url)
    return page


def first_screen(browser, url):
    """Milliseconds from the start of the page's load to its first frame in the grid and to
    that frame painted, and to the first contentful paint."""
    page = open_instrumented(browser, url)
    marks = devtools.wait_until(
        lambda: page.evaluate("""(() => {
            const paint = performance.getEntriesByName("first-contentful-paint")[0];
            const marks = window.benchMarks;
            return marks && marks.firstPainted !== null && paint ?
                {...marks, contentful: paint.startTime} : null;
        })()"""), 30, "the first screen painted")
    page.close()
    return marks


def static_first_paint(browser, url):
    page = open_instrumented(browser, url)
    paint = devtools.wait_until(lambda: page.evaluate(
        "performance.getEntriesByName('first-contentful-paint')[0]?.startTime"), 30,
        "the floor's first paint")
    page.close()
    return paint


def key_latencies(page, keys):
    """The marks of each key pressed in turn. A page in the background draws no frames: it
    comes to the front."""
    page.call("Page.bringToFront")
    for key in keys:
        count = page.evaluate("window.benchMarks.keys.length")
        page.press(key)
        devtools.wait_until(lambda: page.evaluate(
            f"typeof window.benchMarks.keys[{count}]?.painted === 'number'"), 10,
            f"the frame of {key} painted")
    marks = page.evaluate("window.benchMarks.keys")
    page.evaluate("window.benchMarks.keys = [];")
    return marks


def process_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def context_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as status:
            for line in status:
                if "ctxt_switches" in line:
                    total += int(line.split()[1])
    return total


def idle_figures(url, wait_ready, prepare=None):
    """CPU of the browser's renderers and of the whole browser over the idle time, the main
    thread's busy time and the time in scripts in the page as Chromium counts them, and the
    renderers' context switches: one fresh browser holding only this page."""
    browser = devtools.Browser()
    page = devtools.Page(browser)
    page.call("Performance.enable")
    page.open(url)
    wait_ready(page)
    if prepare:
        prepare(page)
    time.sleep(2)
    everything = [browser.process.pid, *devtools.descendants(browser.process.pid)]
    renderers = browser.renderer_pids()

    def seconds(name):
        metrics = page.call("Performance.getMetrics")["metrics"]
        return next(m["value"] for m in metrics if m["name"] == name)

    def sample():
        return ([process_ticks(p) for p in renderers], [process_ticks(p) for p in everything],
                sum(context_switches(p) for p in renderers), seconds("TaskDuration"),
                seconds("ScriptDuration"))

    before = sample()
    time.sleep(IDLE_SECONDS)
    after = sample()
    percent = lambda ticks: 100 * ticks / CLOCK_TICKS / IDLE_SECONDS  # noqa: E731
    figures = {
        "renderer": percent(sum(after[0]) - sum(before[0])),
        "browser": percent(sum(after[1]) - sum(before[1])),
        "switches": after[2] - before[2],
        "task": 1000 * (after[3] - before[3]),
        "script": 1000 * (after[4] - before[4]),
    }
    browser.close()
    return figures


def lectern_ready(page):
    devtools.wait_until(lambda: page.evaluate(
        "document.getElementById('screen')?.dataset.state === 'running' && "
        "document.getElementById('screen').textContent.trim() !== ''"), 30, "the reader")


def floor_ready(page):
    devtools.wait_until(lambda: page.evaluate("document.readyState === 'complete'"), 30,
                        "the floor page")


def median(values):
    return statistics.median(values)


def p95(values):
    return sorted(values)[int(0.95 * (len(values) - 1))]


def timing_rows(what, marks, start, end):
    """Median, p95 and maximum of the milliseconds from one mark to another, for both pages."""
    times = {name: [k[end] - k[start] for k in keys] for name, keys in marks.items()}
    return [row(f"{what}, {label} (ms)", of(times["lectern"]), of(times["floor"]), 2)
            for label, of in (("median", median), ("p95", p95), ("max", max))]


def row(figure, ours, floor, digits):
    def shown(value):
        return "-" if value is None else f"{value:.{digits}f}"
    ratio = "-" if floor in (None, 0) or ours is None else f"{ours / floor:.2f}"
    if floor == 0 and ours == 0:
        ratio = "1.00"
    return f"| {figure} | {shown(ours)} | {shown(floor)} | {ratio} |"


def main():
    sizes = site_sizes(SITE)
    lectern_site = devtools.Site(SITE)
    with tempfile.TemporaryDirectory(prefix="lectern-floor-") as floor_folder:
        browser = devtools.Browser()
        page = devtools.Page(browser, lectern_site.url)
        lectern_ready(page)
        floor_page(floor_folder, page)
        page.close()
        floor_site = devtools.Site(floor_folder)

        # Start-up, taking turns.
        lectern_starts, floor_starts = [], []
        for _ in range(STARTS):
            lectern_starts.append(first_screen(browser, lectern_site.url))
            floor_starts.append(static_first_paint(browser, floor_site.url))

        # Keys, taking turns by rounds; the first round of each only brings the page to the
        # state every timed round starts from (the credit box gone).
        pages = {name: open_instrumented(browser, site.url)
                 for name, site in (("lectern", lectern_site), ("floor", floor_site))}
        lectern_ready(pages["lectern"])
        floor_ready(pages["floor"])
        marks = {"lectern": [], "floor": []}
        for name, page in pages.items():
            page.evaluate("window.countFrames()")
            key_latencies(page, KEYS)
            page.evaluate("window.longKeys = 0;")
        for _ in range(ROUNDS):
            for name, page in pages.items():
                marks[name] += key_latencies(page, KEYS)
        long_keys = {name: page.evaluate("window.longKeys") for name, page in pages.items()}
        browser.close()

        idle = idle_figures(lectern_site.url, lectern_ready)
        idle_floor = idle_figures(floor_site.url, floor_ready)
        prompt = idle_figures(lectern_site.url, lectern_ready, lambda page: page.press("s"))
        floor_site.close()
    lectern_site.close()

    presses = ROUNDS * len(KEYS)
    total_raw = sum(raw for raw, _ in sizes.values())
    total_gzip = sum(packed for _, packed in sizes.values())
    lines = [
        f"{time.strftime('%Y-%m-%d')}, {os.cpu_count()} cores, {STARTS} starts, "
        f"{ROUNDS} rounds of {len(KEYS)} keys, idle {IDLE_SECONDS} s",
        "",
        "| figure | lectern | floor | ratio |",
        "|---|--:|--:|--:|",
        row("start-up: first frame in the grid, median (ms)",
            median(m["firstFrame"] for m in lectern_starts), None, 1),
        row("start-up: first complete screen painted, median (ms)",
            median(m["firstPainted"] for m in lectern_starts), None, 1),
        row("start-up: first contentful paint, median (ms)",
            median(m["contentful"] for m in lectern_starts), median(floor_starts), 1),
        row("start-up: first contentful paint, p95 (ms)",
            p95([m["contentful"] for m in lectern_starts]), p95(floor_starts), 1),
        *timing_rows("key handled to its frame in the grid", marks, "handled", "frame"),
        *timing_rows("key handled to its frame painted", marks, "handled", "painted"),
        *timing_rows("key event to its frame painted", marks, "event", "painted"),
        *timing_rows("key handled to the next animation frame", marks, "handled", "frameBegun"),
        *timing_rows("animation frame begun to painted", marks, "frameBegun", "painted"),
        row(f"keys painted in the next animation frame (of {presses})",
            *(sum(k["frames"] == 1 for k in marks[name]) for name in ("lectern", "floor")), 0),
        row(f"keys that Event Timing finds 16 ms or longer (of {presses})",
            long_keys["lectern"], long_keys["floor"], 0),
        row(f"idle {IDLE_SECONDS} s: renderer CPU (%)", idle["renderer"],
            idle_floor["renderer"], 1),
        row(f"idle {IDLE_SECONDS} s: whole browser CPU (%)", idle["browser"],
            idle_floor["browser"], 1),
        row(f"idle {IDLE_SECONDS} s: page's main-thread tasks (ms)", idle["task"],
            idle_floor["task"], 1),
        row(f"idle {IDLE_SECONDS} s: page's scripts (ms)", idle["script"],
            idle_floor["script"], 1),
        row(f"idle {IDLE_SECONDS} s: renderer context switches", idle["switches"],
            idle_floor["switches"], 0),
        row(f"idle {IDLE_SECONDS} s at the search prompt: renderer CPU (%)",
            prompt["renderer"], None, 1),
        row(f"idle {IDLE_SECONDS} s at the search prompt: page's main-thread tasks (ms)",
            prompt["task"], None, 1),
        *(row(f"site: {name}, gzipped (bytes)", packed, None, 0)
          for name, (_, packed) in sizes.items()),
        row("site: all files (bytes)", total_raw, None, 0),
        row("site: all files, gzipped (bytes)", total_gzip, None, 0),
    ]
    print("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: webBench.py SITE [--quick]")
    SITE = sys.argv[1]
    main()
