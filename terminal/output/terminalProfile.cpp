#include "terminal/output/terminalProfile.h"

#include "terminal/output/parameterString.h"

namespace terminal {
namespace {

// An entry whose rmacs is Shift In draws text from G0. Its enacs may designate G1 alone, as
// linux's does, and goes out only before the first glyph: an earlier program may have left
// line drawing in G0, where text would show as lines. No entry names ISO 2022's designation
// of ASCII into G0, so it is sent as it stands.
std::string textSetDesignation(const TerminalCapabilities& terminal) {
    const bool shifts = terminal[Capability::enterAlternateSet] == "\x0e" &&
                        terminal[Capability::exitAlternateSet] == "\x0f";
    return shifts ? "\x1b(B" : "";
}

} // namespace

TerminalProfile::TerminalProfile(const TerminalCapabilities& terminal)
    : capabilities(terminal), pens(terminal), glyphs(terminal), motion(terminal),
      eraseLine(terminal[Capability::clearToLineEnd]), eraseLineCost(sentSize(eraseLine)),
      eraseCharacters(terminal[Capability::eraseCharacters], console::columnCount),
      enterAlternateSet(terminal[Capability::enterAlternateSet]),
      exitAlternateSet(terminal[Capability::exitAlternateSet]),
      enableAlternateSet(terminal[Capability::enableAlternateSet]),
      designateTextSet(textSetDesignation(terminal)),
      resetSelectsNormalSet(!exitAlternateSet.empty() &&
                            terminal[Capability::resetAttributes].find(exitAlternateSet) !=
                                std::string::npos) {}

} // namespace terminal
