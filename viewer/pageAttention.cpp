/*
 * Works out what to announce about a painted page from line numbers alone.
 */
#include "viewer/pageAttention.h"

#include "viewer/pageGeometry.h"
#include "viewer/pageView.h"

#include <algorithm>

console::Attention pageAttention(std::int16_t centreLine, std::int16_t centreBefore,
                                 const DocumentTable& document, std::int16_t lineCount) {
    console::Attention attention;
    attention.firstLine = centreLine - linesAround;
    // A document shorter than a page ends above the page's last row.
    attention.lastLine = std::min<int>(centreLine + linesAround, lineCount);
    attention.lineCount = lineCount;
    // Clamping the old centre too makes a first paint, from 0 to 12, count as no movement.
    attention.linesMoved = centreLine - clampedCentreLine(centreBefore, lineCount);
    // The clamped centre keeps firstLine at 1 or more, so only an empty document fails this.
    if (attention.firstLine <= lineCount) {
        attention.text = document.line(attention.firstLine);
    }
    return attention;
}
