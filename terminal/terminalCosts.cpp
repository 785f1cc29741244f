/*
 * Copies what one terminal's capabilities say into members, then packs the pen of each of the 256
 * colour pairs into a number, so that two pens can be compared as integers.
 */
#include "terminal/terminalCosts.h"

#include "terminal/parameterString.h"

namespace terminal {

// Members are initialised in the order the class declares them, so eraseLine must stay declared
// before eraseLineCost, and exitAlternateSet before resetSelectsNormalSet, which read them.
TerminalCosts::TerminalCosts(const TerminalCapabilities& terminal)
    : capabilities(terminal), pens(terminal), glyphs(terminal), motion(terminal),
      eraseLine(terminal[Capability::clearToLineEnd]), eraseLineCost(sentSize(eraseLine)),
      enterAlternateSet(terminal[Capability::enterAlternateSet]),
      exitAlternateSet(terminal[Capability::exitAlternateSet]),
      enableAlternateSet(terminal[Capability::enableAlternateSet]),
      resetSelectsNormalSet(!exitAlternateSet.empty() &&
                            terminal[Capability::resetAttributes].find(exitAlternateSet) !=
                                std::string::npos) {
    for (std::size_t pair = 0; pair < penKeys.size(); ++pair) {
        const Pen pen = terminal::penOf(static_cast<int>(pair / 16), static_cast<int>(pair % 16),
                                        terminal.colourMode);
        // Five bits for each colour plus one, then bold and reverse: plain 7 on 1 gives 8 + 64 =
        // 72.
        penKeys[pair] =
            static_cast<std::uint16_t>((pen.foreground + 1) | (pen.background + 1) << 5 |
                                       (pen.bold ? 1 : 0) << 10 | (pen.reverse ? 1 : 0) << 11);
    }
}

} // namespace terminal
