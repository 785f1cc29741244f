#pragma once

#include "pty/childProcess.h"

#include <chrono>
#include <string>
#include <vector>

// A program run without a terminal: its output and errors into pipes.
namespace pty {

struct PipedRun {
    int status = noExit;
    std::string output;
    std::string errors;
};

// Runs the program with its standard output and error going to pipes, standard input from
// /dev/null and no controlling terminal; kills it when it has not ended by the deadline.
PipedRun runPiped(const std::string& program, const std::vector<std::string>& arguments,
                  const Environment& environment, std::chrono::milliseconds deadline);

} // namespace pty
