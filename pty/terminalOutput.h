#pragma once

#include "pty/childProcess.h"

#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A program's output as it comes out of the far side of its terminal: read when asked for,
// or by a reader thread as soon as it arrives, so that the moment each read came is not
// delayed by what the asker does meanwhile.
namespace pty {

struct OutputChunk {
    Clock::time_point arrived;
    std::string bytes;
};

class TerminalOutput {
  public:
    TerminalOutput(int master, bool readerThread);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    // Waits until output has arrived, one of the descriptors of wake (-1 for none) has become
    // readable or until has passed, and takes what has arrived.
    std::vector<OutputChunk> take(Clock::time_point until, std::initializer_list<int> wake = {});
    // Reads no more, before the terminal is closed.
    void stop();

  private:
    void readOutput();

    int master;
    int stopPipe[2] = {-1, -1};
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<OutputChunk> chunks;
    std::thread reader;
};

} // namespace pty
