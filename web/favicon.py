"""Writes the web page's icon: the reader's first screen in small, its page of light grey text
on blue above the hint bar's grey on black with a bright letter, in the PC's colours.

    python3 web/favicon.py OUTPUT.ico
"""

import struct
import sys

# The PC colours that the icon uses, as red, green and blue.
COLOURS = {
    "0": (0x00, 0x00, 0x00),  # black
    "1": (0x00, 0x00, 0xAA),  # blue
    "7": (0xAA, 0xAA, 0xAA),  # light grey
    "f": (0xFF, 0xFF, 0xFF),  # white
}

# Sixteen pixels a row, from the top, each drawn as two by two in the 32-pixel icon.
PICTURE = [
    "1111111111111111",
    "1777717777177711",
    "1111111111111111",
    "1777177771777711",
    "1111111111111111",
    "1777777177717711",
    "1111111111111111",
    "1777717771777711",
    "1111111111111111",
    "1777771777771711",
    "1111111111111111",
    "1111111111111111",
    "0000000000000000",
    "0f77077f7707f770",
    "0000000000000000",
    "0777077707770770",
]
SCALE = 2
SIZE = len(PICTURE) * SCALE


def icon():
    """One 32-bit image in an ICO file: its directory, then a bitmap whose rows run from the
    bottom up in blue, green, red and alpha, then the mask of transparent pixels (none)."""
    pixels = b""
    for row in reversed(PICTURE):
        line = b"".join(bytes((*reversed(COLOURS[cell]), 0xFF)) * SCALE for cell in row)
        pixels += line * SCALE
    mask = bytes(SIZE // 8) * SIZE
    # The bitmap's height counts the image and its mask.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    image = header + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as output:
        output.write(icon())
