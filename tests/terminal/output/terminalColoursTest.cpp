/*
 * Pins down two things that drawing in colour rests on: which colour mode comes from the
 * terminal's colour count, its ANSI flag and two environment strings, and what the PC palette
 * holds. Both are checked as plain values, with no terminal involved.
 */
#include "console/pcColours.h"
#include "terminal/output/capabilities.h"

#include <gtest/gtest.h>

using terminal::ColourMode;

TEST(TerminalColours, ModeFollowsNoColorThenColortermThenTheTerminal) {
    struct Case {
        int colours;
        bool hasAnsiColours;
        const char* colorTerm;
        const char* noColor;
        ColourMode mode;
    };
    // Neighbouring rows change few inputs, so each shows what outranks what. With 256 colours
    // "24bit" gives direct where "yes" stays at sixteen, and a noColor of "1" turns even
    // "truecolor" into none.
    const Case cases[] = {
        {256, true, "", "", ColourMode::sixteen},
        {16, true, "", "", ColourMode::sixteen},
        {8, true, "", "", ColourMode::eight},
        {8, true, "truecolor", "", ColourMode::direct},
        {256, true, "24bit", "", ColourMode::direct},
        {256, true, "yes", "", ColourMode::sixteen},
        {256, true, "truecolor", "1", ColourMode::none},
        {8, true, "", "0", ColourMode::none},  // any value but the empty one counts
        {-1, false, "", "", ColourMode::none}, // no colours at all
        {2, true, "", "", ColourMode::none},   // too few to show the page
        {256, false, "", "", ColourMode::none},
        {1 << 24, true, "", "", ColourMode::direct}, // xterm-direct: its own setaf takes RGB
        {1 << 24, true, "", "1", ColourMode::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminal::chooseColourMode(c.colours, c.hasAnsiColours, {c.colorTerm, c.noColor}),
                  c.mode)
            << c.colours << " colours, COLORTERM=" << c.colorTerm << " NO_COLOR=" << c.noColor;
    }
}

TEST(TerminalColours, BrightFormsAreLighterAndBrownIsNotDarkYellow) {
    for (int colour = 0; colour < 8; ++colour) {
        EXPECT_LT(pcColours::lightness(colour), pcColours::lightness(colour + 8)) << colour;
    }
    // Brown has half the green of its red, where a plain dark yellow would be AA AA 00. Its bright
    // form, 14, is a true yellow.
    EXPECT_EQ(pcColours::palette[6], (pcColours::Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(pcColours::palette[14], (pcColours::Rgb{0xFF, 0xFF, 0x55}));
}
