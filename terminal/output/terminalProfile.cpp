#include "terminal/output/terminalProfile.h"

#include "terminal/output/parameterString.h"

namespace terminal {

TerminalProfile::TerminalProfile(const TerminalCapabilities& terminal)
    : capabilities(terminal), pens(terminal), glyphs(terminal), motion(terminal),
      eraseLine(terminal[Capability::clearToLineEnd]), eraseLineCost(sentSize(eraseLine)),
      enterAlternateSet(terminal[Capability::enterAlternateSet]),
      exitAlternateSet(terminal[Capability::exitAlternateSet]),
      enableAlternateSet(terminal[Capability::enableAlternateSet]),
      resetSelectsNormalSet(!exitAlternateSet.empty() &&
                            terminal[Capability::resetAttributes].find(exitAlternateSet) !=
                                std::string::npos) {}

} // namespace terminal
