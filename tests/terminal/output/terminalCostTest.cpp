// What the encoder works out at load about each motion: that the costs it plans with are the
// lengths of the bytes that it then sends.
#include "terminal/output/motion.h"
#include "terminal/output/parameterString.h"
#include "terminal/output/pen.h"
#include "entryCapabilities.h"

#include <gtest/gtest.h>
#include <string>
#include <term.h>

using terminal::Capability;
using terminal::CursorMotion;
using terminal::ParameterString;
using terminal::Pen;
using terminal::TerminalCapabilities;

namespace {

// The reference that the tests compare with: the terminfo library's own expansion. The result is
// copied into a string at once, because tiparm reuses its buffer on the next call. A format that
// names fewer parameters ignores the rest.
std::string expanded(const std::string& format, int first, int second) {
    return tiparm(format.c_str(), first, second);
}

} // namespace

TEST(TerminalCost, EveryValueCostsAndSendsWhatItsExpansionDoes) {
    struct Case {
        const char* what;
        std::string format;
        // Both limits are inclusive and count from 0, so 24 and 79 cover 25 rows and 80 columns. A
        // limit of 0 leaves a parameter at 0 throughout.
        int firstLimit;
        int secondLimit;
    };
    // The formats differ in how length depends on the values. With cup, 0, 0 becomes 1;1 and takes
    // 6 bytes, while 24, 79 becomes 25;80 and takes 8. The character form takes 4 bytes for each
    // pair. The conditional form changes shape at 9: 8 takes 4 bytes and 9 takes 6.
    const Case cases[] = {
        {"cup counting from 1", "\x1b[%i%p1%d;%p2%dH", 24, 79},
        {"the column first", "\x1b[%p2%d;%p1%dH", 24, 79},
        {"a count from 0", "\x1b[%p1%dC", 80, 0},
        {"a percent sign", "%%%p1%d%%", 30, 0},
        {"characters, not digits", "\x1bY%p1%' '%+%c%p2%' '%+%c", 24, 79},
        {"a line feed, which the tty sends with a return", "\n\x1b[%p1%dd", 24, 0},
        {"a form of its own", "%?%p1%{9}%<%t\x1b[%p1%dG%e\x1b[%p1%d;%p1%dG%;", 79, 0},
        {"one parameter twice", "\x1b[%p1%d;%p1%dr", 24, 0},
        {"%i after a parameter", "\x1b[%p1%d;%i%p2%dH", 24, 79},
        {"no parameter at all", "\x1b[K", 5, 0},
    };
    for (const Case& c : cases) {
        const ParameterString string(c.format, c.firstLimit, c.secondLimit);
        ASSERT_TRUE(string.present()) << c.what;
        for (int first = 0; first <= c.firstLimit; ++first) {
            for (int second = 0; second <= c.secondLimit; ++second) {
                const std::string sent = expanded(c.format, first, second);
                std::string appended;
                string.append(appended, first, second);
                // The bytes are compared before the cost, so a wrong expansion is reported as such
                // and not as a wrong length.
                ASSERT_EQ(appended, sent) << c.what << " at " << first << ", " << second;
                ASSERT_EQ(string.cost(first, second), terminal::sentSize(sent))
                    << c.what << " at " << first << ", " << second;
            }
        }
    }
    // An empty format counts as a capability that the terminal lacks.
    EXPECT_FALSE(ParameterString("", 10).present());
}

TEST(TerminalCost, TheChosenMotionCostsWhatItSendsAndNoneIsCheaper) {
    for (const char* term : {"xterm-256color", "screen-256color", "linux", "vt100",
                             "rxvt-unicode-256color", "ansi", "vt52"}) {
        const TerminalCapabilities capabilities = terminfoEntry::load(term, true, {});
        const CursorMotion motion(capabilities);
        // The yardstick is the absolute move, which reaches its target from wherever the cursor
        // is. Rows and columns count from 1 here but from 0 in terminfo, hence the subtraction.
        const auto cup = [&](int row, int column) {
            return terminal::sentSize(
                tiparm(capabilities[Capability::cursorAddress].c_str(), row - 1, column - 1));
        };
        // The steps sample the screen to keep the run short: 63 starts and 108 targets, 6804 moves
        // for each terminal. Starts include row 0 and column 0, which lie outside the screen, so a
        // motion must be found from there too.
        for (int fromRow = 0; fromRow <= console::rowCount; fromRow += 4) {
            for (int fromColumn = 0; fromColumn <= console::columnCount; fromColumn += 9) {
                for (int row = 1; row <= console::rowCount; row += 3) {
                    for (int column = 1; column <= console::columnCount; column += 7) {
                        const terminal::Motion chosen =
                            motion.between(fromRow, fromColumn, row, column);
                        std::string bytes;
                        motion.append(chosen, bytes);
                        const std::string where =
                            std::string(term) + " from " + std::to_string(fromRow) + "," +
                            std::to_string(fromColumn) + " to " + std::to_string(row) + "," +
                            std::to_string(column);
                        // The planned cost has to equal the size of the bytes appended, and the
                        // cost-only query has to agree with the motion chosen. Otherwise a plan
                        // could prefer a route that turns out longer when sent.
                        ASSERT_EQ(terminal::sentSize(bytes), chosen.cost) << where;
                        ASSERT_EQ(motion.cost(fromRow, fromColumn, row, column), chosen.cost)
                            << where;
                        ASSERT_LE(chosen.cost, cup(row, column)) << where;
                    }
                }
            }
        }
    }
}

TEST(TerminalCost, PaddingIsLeftOutOfTheCapabilities) {
    const TerminalCapabilities capabilities = terminfoEntry::load("vt100", false, {});
    // Terminfo writes a delay as $<...> inside the string. Sent as it stands, that would show on
    // the screen as text.
    for (const terminal::CapabilityName& row : terminal::capabilityTable) {
        EXPECT_EQ(capabilities[row.capability].find("$<"), std::string::npos) << row.name;
    }
    // The exact strings show that the rest of the capability survives when the delay is taken out.
    EXPECT_EQ(capabilities[Capability::cursorAddress], "\x1b[%i%p1%d;%p2%dH");
    EXPECT_EQ(capabilities[Capability::clearToLineEnd], "\x1b[K");
}

// Only sgr0 gives the default colours back; a pen change that took the default colour for a
// colour already sent would leave the terminal drawing in the old one.
TEST(TerminalCost, APenBackToADefaultColourResetsAndCostsWhatItSends) {
    const TerminalCapabilities caps = terminfoEntry::load("xterm-256color", true, {});
    const terminal::PenChanges pens(caps);
    const std::string reset = terminfoEntry::cap("sgr0");
    struct Case {
        Pen from;
        Pen to;
        std::string sent;
    };
    // A pen's first number is the foreground and its second the background, with -1 for the
    // terminal's default. In the last case only the foreground returns to the default, but the
    // reset drops the background as well, so 4 has to be sent again.
    const Case cases[] = {
        {Pen{7, 4, false, false}, Pen{}, reset},
        {Pen{-1, 4, false, false}, Pen{}, reset},
        {Pen{3, -1, true, false}, Pen{}, reset},
        {Pen{7, 4, false, false}, Pen{-1, 4, false, false},
         reset + terminfoEntry::capWith("setab", 4)},
    };
    for (const Case& c : cases) {
        // A copy, because change updates the pen it is given and the starting pen is needed again
        // for the cost below.
        std::optional<Pen> pen = c.from;
        std::string out;
        pens.change(pen, c.to, out);
        EXPECT_EQ(out, c.sent);
        // The updated pen is what the next change would start from, so it must match what the
        // terminal was left with.
        EXPECT_EQ(pen, c.to);
        EXPECT_EQ(pens.cost(c.from, c.to), terminal::sentSize(out));
    }
}
