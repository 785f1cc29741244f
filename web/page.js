// The page's side of the browser backend (browserBackend.cpp): the PC screen as 25 rows of 80
// cells in the page, the keys, pastes and mouse actions passed to the reader, and the wait for
// them as a promise. Beside the grid, for a screen reader, the same reader in the page's own
// terms: the page's lines as a region, the boxes as dialogs, the prompt as a text field, the hint
// bar as buttons and a live region that says what changed.
// The backend calls the functions of this module object; emscripten's loader (lectern.js)
// adds the compiled reader to it.
"use strict";

var Module = (() => {
    const rowCount = 25;
    const columnCount = 80;
    const display = document.getElementById("display");
    const screen = document.getElementById("screen");
    const endNotice = document.getElementById("ended");
    const reading = document.getElementById("reading");

    // What the grid shows, cell by cell: its characters and its colour pairs as the backend
    // packs them, the foreground in bits 0 to 3 and the background in bits 4 to 6. It starts
    // as the console's model does: blank cells in 7 on 0, the cursor shown at the top left.
    const characters = new Array(rowCount * columnCount).fill(" ");
    const colours = new Uint8Array(rowCount * columnCount).fill(0x07);
    const noCursor = -1;
    let cursorPlace = 0;

    const colourClasses = [];
    for (let pair = 0; pair < 128; ++pair) {
        colourClasses.push(`f${pair & 15} b${pair >> 4}`);
    }

    // A row is drawn as runs of cells in one colour pair, the cursor's cell a run of its own:
    // a span a cell would have the browser paint and rasterise 2000 pieces of text for a page.
    const rows = [];
    for (let row = 0; row < rowCount; ++row) {
        const line = document.createElement("div");
        line.className = "row";
        screen.appendChild(line);
        rows.push(line);
    }

    let cursorRun = null;

    function drawRow(row) {
        const runs = [];
        let start = row * columnCount;
        const end = start + columnCount;
        while (start < end) {
            let next = start + 1;
            if (start !== cursorPlace) {
                while (next < end && next !== cursorPlace && colours[next] === colours[start]) {
                    ++next;
                }
            }
            const run = document.createElement("span");
            run.className = colourClasses[colours[start]];
            run.textContent = characters.slice(start, next).join("");
            if (start === cursorPlace) {
                run.classList.add("cursor");
                cursorRun = run;
            }
            runs.push(run);
            start = next;
        }
        rows[row].replaceChildren(...runs);
    }

    // The cursor blinks, as a PC's does, about twice a second, by a timer that runs only while
    // it is shown: a CSS animation would have the page drawn anew at every frame. Where the
    // user asks for less motion, it stands still.
    const blinkMilliseconds = 267;
    const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
    let blinkTimer = null;

    function blink() {
        cursorRun.classList.toggle("blinkedOff");
    }

    function startBlinking() {
        clearInterval(blinkTimer);
        if (cursorPlace !== noCursor && !reducedMotion.matches) {
            blinkTimer = setInterval(blink, blinkMilliseconds);
        }
    }

    reducedMotion.addEventListener("change", () => {
        if (cursorRun && cursorRun.classList.contains("blinkedOff")) {
            cursorRun.classList.remove("blinkedOff");
        }
        startBlinking();
    });

    // One frame of the backend: the cells that changed, as three numbers each (place, character,
    // colours), where the cursor stands (row and column from 1, or 0 and 0 while it is hidden),
    // and the border's colour. Only the rows that changed are drawn again.
    function showFrame(changes, cursorRow, cursorColumn, border) {
        const changedRows = new Set();
        for (let at = 0; at < changes.length; at += 3) {
            const place = changes[at];
            characters[place] = String.fromCharCode(changes[at + 1]);
            colours[place] = changes[at + 2];
            changedRows.add(Math.floor(place / columnCount));
        }
        const place =
            cursorRow !== 0 ? (cursorRow - 1) * columnCount + (cursorColumn - 1) : noCursor;
        if (place !== cursorPlace) {
            for (const moved of [cursorPlace, place]) {
                if (moved !== noCursor) {
                    changedRows.add(Math.floor(moved / columnCount));
                }
            }
            cursorPlace = place;
            startBlinking();
        }
        for (const row of changedRows) {
            drawRow(row);
        }
        const borderClass = `border${border}`;
        if (screen.className !== borderClass) {
            screen.className = borderClass;
        }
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

    let running = false;
    let wakeReader = null;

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

    // A key by its KeyboardEvent.key, to the reader, which says whether it takes it.
    function passKey(key, modifiers) {
        const character = [...key].length === 1 ? key.codePointAt(0) : 0;
        const top = Module.stackSave();
        const size = Module.lengthBytesUTF8(key) + 1;
        const name = Module.stackAlloc(size);
        Module.stringToUTF8(key, name, size);
        const taken = Module._lecternKeyDown(name, character, modifiers);
        Module.stackRestore(top);
        if (taken) {
            wake();
        }
        return taken;
    }

    // Every key goes to the reader, and the keys that it takes are kept from the browser, so
    // that they neither scroll nor open the browser's help. Enter and Space on a button of the
    // hint bar's are the button's.
    function keyDown(event) {
        if (!running || event.isComposing) {
            return;
        }
        if (event.target.parentElement === keys && (event.key === "Enter" || event.key === " ")) {
            return;
        }
        if (passKey(event.key, modifiersOf(event))) {
            event.preventDefault();
        }
    }

    // A paste goes to the reader in parts, its characters written into the reader's memory.
    function paste(event) {
        if (!running) {
            return;
        }
        event.preventDefault();
        const characters = [...event.clipboardData.getData("text/plain")].map((c) =>
            c.codePointAt(0)
        );
        const partSize = Module._lecternPastePartSize();
        let taken = false;
        for (let start = 0; start < characters.length; start += partSize) {
            const part = characters.slice(start, start + partSize);
            Module.HEAPU32.set(part, Module._lecternPastePart() >> 2);
            taken = Module._lecternPaste(part.length) !== 0 || taken;
        }
        if (taken) {
            wake();
        }
    }

    // The mouse actions as the console numbers them.
    const mouseAction = {click: 0, wheelUp: 1, wheelDown: 2};

    function passMouse(action, event) {
        const first = rows[0].getBoundingClientRect();
        const row = Math.floor((event.clientY - first.top) / first.height) + 1;
        const column = Math.floor(((event.clientX - first.left) / first.width) * columnCount) + 1;
        if (Module._lecternMouse(action, row, column) !== 0) {
            wake();
        }
    }

    // A press of the primary button is a click; with Shift it is the browser's, to select
    // text, as a terminal leaves it.
    function mouseDown(event) {
        if (!running || event.button !== 0 || event.shiftKey) {
            return;
        }
        event.preventDefault();
        passMouse(mouseAction.click, event);
    }

    // A notch of a mouse wheel moves 100 pixels in Chromium, 3 lines in Firefox; a touchpad's
    // smaller steps add up to notches. With Ctrl the wheel is the browser's, to zoom.
    const notchSize = [100, 3, 1];
    let wheelTravel = 0;

    function wheel(event) {
        if (!running || event.ctrlKey) {
            return;
        }
        wheelTravel += event.deltaY / notchSize[event.deltaMode];
        while (Math.abs(wheelTravel) >= 1) {
            const away = wheelTravel < 0;
            wheelTravel -= away ? -1 : 1;
            passMouse(away ? mouseAction.wheelUp : mouseAction.wheelDown, event);
        }
    }

    function showEnd(status) {
        running = false;
        reading.hidden = true;
        screen.dataset.state = "ended";
        screen.dataset.status = status;
        endNotice.hidden = false;
        document.getElementById("again").focus();
    }

    // Loading again cannot help a page opened as a file, which offers no button to do so.
    function showProblem(what) {
        running = false;
        reading.hidden = true;
        screen.dataset.state = "failed";
        const asFile = location.protocol === "file:";
        const hint = asFile ? " (serve its folder with a web server)" : "";
        endNotice.firstElementChild.textContent = `The reader could not start: ${what}${hint}`;
        document.getElementById("again").hidden = asFile;
        endNotice.hidden = false;
    }

    // The reader's WebAssembly is fetched at once, while the loader is still on its way, and
    // compiled from its bytes, so that a server may send it as any type. A reader that cannot
    // be loaded (from a page opened as a file, for one) says so.
    const wasmBytes = fetch("lectern.wasm").then((response) => {
        if (!response.ok) {
            throw new Error(`lectern.wasm: ${response.status} ${response.statusText}`);
        }
        return response.arrayBuffer();
    });

    function instantiateWasm(imports, receiveInstance) {
        wasmBytes
            .then((bytes) => WebAssembly.instantiate(bytes, imports))
            .then((result) => receiveInstance(result.instance))
            .catch(showProblem);
        return {};
    }

    // A row's worth of glyphs, whose size at the font's size is the size of every row.
    const probe = document.createElement("div");
    probe.className = "probe";
    probe.textContent = "0".repeat(columnCount);
    display.appendChild(probe);

    function setFontSize(size) {
        display.style.fontSize = `${size}px`;
        const row = probe.getBoundingClientRect();
        display.style.setProperty("--row-width", `${row.width}px`);
        display.style.setProperty("--row-height", `${row.height}px`);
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
        setFontSize(baseFontSize);
        const fontSize = baseFontSize / overshoot();
        setFontSize(fontSize);
        if (overshoot() > 1) {
            setFontSize(fontSize / overshoot());
        }
    }

    // The hint bar's labels as buttons that press their keys, in the bar's order; at the
    // prompt the bar holds "[Esc]=Return" alone.
    const keyButtons = [
        {name: "Help (F1)", key: "F1"},
        {name: "Search (S)", key: "s"},
        {name: "Next (N)", key: "n"},
        {name: "Foreground (F)", key: "f"},
        {name: "Background (B)", key: "b"},
        {name: "Exit (X)", key: "x"},
        {name: "Return (Esc)", key: "Escape", atPrompt: true},
        {name: "Line up (Up arrow)", key: "ArrowUp"},
        {name: "Line down (Down arrow)", key: "ArrowDown"},
        {name: "Page down (PgDn)", key: "PageDown"},
        {name: "Page up (PgUp)", key: "PageUp"},
        {name: "First page (Home)", key: "Home"},
        {name: "Last page (End)", key: "End"},
    ];
    const keys = document.getElementById("keys");
    for (const button of keyButtons) {
        button.element = document.createElement("button");
        button.element.type = "button";
        button.element.textContent = button.name;
        button.element.addEventListener("click", () => {
            if (running) {
                passKey(button.key, 0);
            }
        });
        keys.appendChild(button.element);
    }

    function showKeyButtons(atPrompt) {
        for (const button of keyButtons) {
            button.element.hidden = Boolean(button.atPrompt) !== atPrompt;
        }
    }

    const pageRegion = document.getElementById("page");
    const helpBox = document.getElementById("helpBox");
    const creditBox = document.getElementById("creditBox");
    const prompt = document.getElementById("prompt");
    const wordLabel = document.getElementById("wordLabel");
    const wordField = document.getElementById("word");
    const liveRegion = document.getElementById("told");
    let focusBeforePrompt = null;

    // The order of console::AttentionKind.
    const attentionKinds = ["page", "match", "notFound", "prompt", "helpBox", "creditBox"];

    const linesOf = (count) => `${count} ${count === 1 ? "line" : "lines"}`;
    const lineText = (text) => text.trim() || "(blank line)";

    const linesShown = (attention) =>
        `lines ${attention.firstLine} to ${attention.lastLine} of ${attention.lineCount}`;

    // The page's lines, as the page was painted.
    function showPageLines(attention) {
        pageRegion.setAttribute("aria-label", `Document, ${linesShown(attention)}`);
        pageRegion.replaceChildren(
            ...attention.pageRows.split("\n").map((text) => {
                const line = document.createElement("div");
                line.textContent = text;
                return line;
            })
        );
        // The page is painted over the boxes.
        helpBox.hidden = true;
        creditBox.hidden = true;
    }

    function showBox(box, text) {
        box.replaceChildren(
            ...text.split("\n").map((paragraph) => {
                const shown = document.createElement("p");
                shown.textContent = paragraph;
                return shown;
            })
        );
        box.hidden = false;
    }

    function showPrompt(attention) {
        if (prompt.hidden) {
            focusBeforePrompt = document.activeElement;
            prompt.hidden = false;
            showKeyButtons(true);
        }
        wordLabel.textContent = attention.text;
        wordField.value = attention.field;
        wordField.focus({preventScroll: true});
        wordField.setSelectionRange(attention.fieldCursor, attention.fieldCursor);
    }

    // The search has run: focus goes back to the button that opened the prompt, if one did.
    function leavePrompt() {
        if (prompt.hidden) {
            return;
        }
        prompt.hidden = true;
        showKeyButtons(false);
        wordField.blur();
        if (focusBeforePrompt && focusBeforePrompt.parentElement === keys) {
            focusBeforePrompt.focus({preventScroll: true});
        }
    }

    // What each kind of attention shows beside the grid, and what it says in the live region.
    const attentionShown = {
        page(attention) {
            leavePrompt();
            showPageLines(attention);
            const moved = attention.linesMoved;
            let where = `Down ${linesOf(moved)}`;
            if (moved < 0) {
                where = `Up ${linesOf(-moved)}`;
            } else if (moved === 0) {
                where = `At ${linesShown(attention)}`;
            }
            return `${where}: ${lineText(attention.text)}`;
        },
        match(attention) {
            leavePrompt();
            showPageLines(attention);
            const line = attention.firstLine + attention.row - 1;
            return `Found on line ${line}: ${lineText(attention.text)}`;
        },
        notFound(attention) {
            leavePrompt();
            return attention.text;
        },
        prompt(attention) {
            showPrompt(attention);
            return "";
        },
        helpBox(attention) {
            showBox(helpBox, attention.text);
            return `Help: ${attention.text.replaceAll("\n", " ")}`;
        },
        creditBox(attention) {
            showBox(creditBox, attention.text);
            return attention.text;
        },
    };

    // The attentions of one frame come one after the other, and are said together once the
    // reader waits again; the page moves among them, as the three of a wheel's notch, as one.
    // A text said again ends in a no-break space, so that it is news.
    let toBeTold = [];

    function sayTold() {
        const text = toBeTold.map((told) => told.said).filter((said) => said).join(" ");
        toBeTold = [];
        if (text) {
            liveRegion.textContent = text === liveRegion.textContent ? `${text}\u00a0` : text;
        }
    }

    function tellAttention(attention) {
        if (toBeTold.length === 0) {
            queueMicrotask(sayTold);
        }
        const kind = attentionKinds[attention.kind];
        const last = toBeTold[toBeTold.length - 1];
        if (kind === "page" && last && last.kind === "page") {
            attention.linesMoved += last.attention.linesMoved;
            toBeTold.pop();
        }
        toBeTold.push({kind, attention, said: attentionShown[kind](attention)});
    }

    showKeyButtons(false);
    for (let row = 0; row < rowCount; ++row) {
        drawRow(row);
    }
    startBlinking();
    fit();
    window.addEventListener("resize", fit);
    document.addEventListener("keydown", keyDown);
    document.addEventListener("paste", paste);
    screen.addEventListener("mousedown", mouseDown);
    screen.addEventListener("wheel", wheel, {passive: true});
    document.getElementById("again").addEventListener("click", () => location.reload());

    return {
        showFrame,
        tellAttention,
        setPalette,
        nextInput,
        showEnd,
        onRuntimeInitialized() {
            running = true;
            screen.dataset.state = "running";
        },
        instantiateWasm,
        onAbort: showProblem,
    };
})();
