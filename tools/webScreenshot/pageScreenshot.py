"""Takes a picture of the web page in headless Chromium, at its first screen:

    python3 tools/webScreenshot/pageScreenshot.py SITE OUTPUT.png

SITE is the folder that `make web` writes; `make web-screenshot` draws doc/screens/web.png.
"""

import base64
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
import devtools  # noqa: E402

WIDTH, HEIGHT = 800, 500


def main(site_folder, output):
    site = devtools.Site(site_folder)
    browser = devtools.Browser(WIDTH, HEIGHT)
    try:
        page = devtools.Page(browser)
        page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                  deviceScaleFactor=1, mobile=False)
        page.open(site.url)
        devtools.wait_until(lambda: page.evaluate(
            "document.getElementById('screen').dataset.state === 'running' && "
            "document.getElementById('screen').textContent.includes('pass it on')"), 30,
            "the first screen")
        picture = page.call("Page.captureScreenshot", format="png")["data"]
        with open(output, "wb") as file:
            file.write(base64.b64decode(picture))
    finally:
        browser.close()
        site.close()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: pageScreenshot.py SITE OUTPUT.png")
    main(*sys.argv[1:])
