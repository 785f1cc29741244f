#pragma once

#include "pty/pipedRun.h"
#include "pty/ptySession.h"

#include <chrono>
#include <string>
#include <vector>

// The pseudo-terminal harness with the lectern binary that the build produced as the
// program that it runs unless told another.
namespace e2e {

using pty::defaultDeadline;
using pty::defaultEnvironment;
using pty::Environment;
using pty::Launch;
using pty::noExit;
using pty::PipedRun;
using pty::sameSettings;
using pty::ScreenSnapshot;

inline const std::string& lecternBinary() {
    static const std::string path = LECTERN_BINARY;
    return path;
}

class PtySession : public pty::Session {
  public:
    explicit PtySession(const Launch& launch = {}, const std::string& program = lecternBinary())
        : pty::Session(launch, program) {}
};

inline PipedRun runPiped(const std::vector<std::string>& arguments,
                         const Environment& environment = defaultEnvironment(),
                         const std::string& program = lecternBinary(),
                         std::chrono::milliseconds deadline = defaultDeadline) {
    return pty::runPiped(program, arguments, environment, deadline);
}

} // namespace e2e
