// The page's side of the browser backend (browserBackend.cpp): the PC screen as 25 rows of 80
// cells in the page, the key events passed to the reader, and the wait for a key as a promise.
// The backend calls the functions of this module object; emscripten's loader (lectern.js)
// adds the compiled reader to it.
"use strict";

var Module = (() => {
    const rowCount = 25;
    const columnCount = 80;
    const display = document.getElementById("display");
    const screen = document.getElementById("screen");
    const endNotice = document.getElementById("ended");

    // The grid starts as the console's model does: blank cells in 7 on 0, the cursor shown at
    // the top left. Cells are spans, so that a changed cell is redrawn alone.
    const cells = [];
    for (let row = 0; row < rowCount; ++row) {
        const line = document.createElement("div");
        line.className = "row";
        for (let column = 0; column < columnCount; ++column) {
            const cell = document.createElement("span");
            cell.className = "f7 b0";
            cell.textContent = " ";
            line.appendChild(cell);
            cells.push(cell);
        }
        screen.appendChild(line);
    }

    // The class names of each colour pair, as the backend packs them: the foreground in bits
    // 0 to 3, the background in bits 4 to 6.
    const colourClasses = [];
    for (let colours = 0; colours < 128; ++colours) {
        colourClasses.push(`f${colours & 15} b${colours >> 4}`);
    }

    let cursorPlace = 0;
    let cursorShown = true;
    cells[cursorPlace].classList.add("cursor");

    let running = false;
    let wakeReader = null;

    function showCells(changes) {
        for (let at = 0; at < changes.length; at += 3) {
            const place = changes[at];
            const cell = cells[place];
            cell.textContent = String.fromCharCode(changes[at + 1]);
            cell.className = colourClasses[changes[at + 2]];
            if (cursorShown && place === cursorPlace) {
                cell.classList.add("cursor");
            }
        }
    }

    // Row and column count from 1; a hidden cursor has none.
    function showCursor(row, column, visible) {
        if (cursorShown) {
            cells[cursorPlace].classList.remove("cursor");
        }
        cursorShown = visible;
        if (visible) {
            cursorPlace = (row - 1) * columnCount + (column - 1);
            cells[cursorPlace].classList.add("cursor");
        }
    }

    function showBorder(colour) {
        screen.className = `border${colour}`;
    }

    // The 16 colours as red, green and blue, three bytes each, become the classes of the
    // foregrounds, the eight backgrounds and the borders.
    function setPalette(bytes) {
        const colour = (n) => `rgb(${bytes[3 * n]}, ${bytes[3 * n + 1]}, ${bytes[3 * n + 2]})`;
        let rules = "";
        for (let n = 0; n < 16; ++n) {
            rules += `.f${n} { color: ${colour(n)}; }\n`;
            rules += `.border${n} { border-color: ${colour(n)}; }\n`;
        }
        for (let n = 0; n < 8; ++n) {
            rules += `.b${n} { background-color: ${colour(n)}; }\n`;
        }
        const style = document.createElement("style");
        style.textContent = rules;
        document.head.appendChild(style);
    }

    function nextInput() {
        return new Promise((resolve) => {
            wakeReader = resolve;
        });
    }

    function wake() {
        const resolve = wakeReader;
        wakeReader = null;
        if (resolve) {
            resolve();
        }
    }

    function modifiersOf(event) {
        return (
            (event.shiftKey ? 1 : 0) |
            (event.ctrlKey ? 2 : 0) |
            (event.altKey ? 4 : 0) |
            (event.metaKey ? 8 : 0) |
            (event.getModifierState("AltGraph") ? 16 : 0)
        );
    }

    // Every key goes to the reader, which says whether it takes it; the keys that it takes
    // are kept from the browser, so that they neither scroll nor open the browser's help.
    function keyDown(event) {
        if (!running || event.isComposing) {
            return;
        }
        const key = event.key;
        const character = [...key].length === 1 ? key.codePointAt(0) : 0;
        const top = Module.stackSave();
        const size = Module.lengthBytesUTF8(key) + 1;
        const name = Module.stackAlloc(size);
        Module.stringToUTF8(key, name, size);
        const taken = Module._lecternKeyDown(name, character, modifiersOf(event));
        Module.stackRestore(top);
        if (taken) {
            event.preventDefault();
            wake();
        }
    }

    function showEnd(status) {
        running = false;
        screen.dataset.state = "ended";
        screen.dataset.status = status;
        endNotice.hidden = false;
        document.getElementById("again").focus();
    }

    function showProblem(what) {
        running = false;
        screen.dataset.state = "failed";
        endNotice.firstElementChild.textContent = `The reader could not start: ${what}`;
        endNotice.hidden = false;
    }

    // The screen keeps its 80x25 shape and fills the window as far as that shape allows. It is
    // laid out anew at the size that fits, rather than scaled as a picture, so that the cells'
    // backgrounds meet on whole pixels. Glyph sizes round to pixels, so a second step takes
    // back what the first may overshoot.
    const baseFontSize = 20;
    function fit() {
        const overshoot = () =>
            Math.max(
                display.offsetWidth / window.innerWidth,
                display.offsetHeight / window.innerHeight
            );
        screen.style.fontSize = `${baseFontSize}px`;
        const fontSize = baseFontSize / overshoot();
        screen.style.fontSize = `${fontSize}px`;
        if (overshoot() > 1) {
            screen.style.fontSize = `${fontSize / overshoot()}px`;
        }
    }

    fit();
    window.addEventListener("resize", fit);
    document.addEventListener("keydown", keyDown);
    document.getElementById("again").addEventListener("click", () => location.reload());

    return {
        showCells,
        showCursor,
        showBorder,
        setPalette,
        nextInput,
        showEnd,
        onRuntimeInitialized() {
            running = true;
            screen.dataset.state = "running";
        },
        onAbort: showProblem,
    };
})();
