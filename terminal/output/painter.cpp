#include "terminal/output/painter.h"

#include "terminal/output/parameterString.h"

namespace terminal {

void Painter::moveTo(int row, int column) {
    if (drawn.row == row && drawn.column == column) {
        return;
    }
    if (out != nullptr) {
        const Motion motion = profile->motion.between(drawn.row, drawn.column, row, column);
        spent += motion.cost;
        profile->motion.append(motion, *out);
    } else {
        spent += profile->motion.cost(drawn.row, drawn.column, row, column);
    }
    drawn.row = row;
    drawn.column = column;
}

void Painter::usePen(const Pen& pen) {
    if (drawn.pen == pen) {
        return;
    }
    const bool reset = PenChanges::resets(drawn.pen, pen);
    if (out != nullptr) {
        // Pen changes hold no line feed: what they cost is what they append.
        const std::size_t before = out->size();
        profile->pens.change(drawn.pen, pen, *out);
        spent += static_cast<int>(out->size() - before);
    } else {
        spent += profile->pens.cost(drawn.pen, pen);
        drawn.pen = pen;
    }
    if (reset) {
        // Some entries' sgr0 also leaves the alternate character set.
        drawn.alternateSet =
            profile->resetSelectsNormalSet ? std::optional<bool>{false} : std::nullopt;
    }
    drawn.attributesChanged = true;
}

void Painter::send(const std::string& bytes) {
    spent += sentSize(bytes);
    if (out != nullptr) {
        *out += bytes;
    }
}

void Painter::selectSet(bool alternate) {
    if (drawn.alternateSet == alternate) {
        return;
    }
    send(alternate ? profile->enterAlternateSet : profile->exitAlternateSet);
    drawn.alternateSet = alternate;
    drawn.alternateSetEntered = drawn.alternateSetEntered || alternate;
}

// An earlier program may have left other sets in G0 and G1 than the ones that the entry's
// rmacs and smacs expect, line drawing in G0 among them.
void Painter::enableSets() {
    send(profile->enableAlternateSet);
    drawn.setsEnabled = true;
}

// Where the entry can erase a count of cells, a terminal wider than the PC screen has only the
// screen's cells erased, so that those beyond it keep the default colours.
void Painter::eraseToLineEnd() {
    if (!profile->erasesByCount()) {
        send(profile->eraseLine);
        return;
    }
    const int count = console::columnCount + 1 - drawn.column;
    spent += profile->eraseCharacters.cost(count);
    if (out != nullptr) {
        profile->eraseCharacters.append(*out, count);
    }
}

} // namespace terminal
