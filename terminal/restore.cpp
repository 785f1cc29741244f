#include "terminal/restore.h"

#include <array>
#include <cstring>
#include <unistd.h>

namespace terminal {
namespace {

struct UndoStep {
    const char* bytes = nullptr; // output to write, or null for the settings
    std::size_t length = 0; // measured when registered: restoring calls only write and tcsetattr
    int fd = -1;
    termios settings{};
};

// More than the backend ever registers: one step for each kind of change it makes.
std::array<UndoStep, 16> steps;
std::size_t stepCount = 0;
int outputFd = 1;

void writeAll(const char* bytes, std::size_t left) {
    while (left > 0) {
        const ssize_t done = write(outputFd, bytes, left);
        if (done <= 0) {
            return;
        }
        bytes += done;
        left -= static_cast<std::size_t>(done);
    }
}

void add(const UndoStep& step) {
    if (stepCount < steps.size()) {
        steps[stepCount] = step;
        ++stepCount;
    }
}

} // namespace

void setRestoreOutput(int fd) {
    outputFd = fd;
}

void registerOutputUndo(const char* bytes) {
    for (std::size_t index = 0; index < stepCount; ++index) {
        if (steps[index].bytes == bytes) {
            return;
        }
    }
    add(UndoStep{bytes, std::strlen(bytes), -1, {}});
}

void registerSettingsUndo(int fd, const termios& settings) {
    for (std::size_t index = 0; index < stepCount; ++index) {
        if (steps[index].bytes == nullptr && steps[index].fd == fd) {
            return;
        }
    }
    add(UndoStep{nullptr, 0, fd, settings});
}

void restoreTerminal(bool canWrite) {
    while (stepCount > 0) {
        --stepCount;
        const UndoStep& step = steps[stepCount];
        if (step.bytes == nullptr) {
            tcsetattr(step.fd, TCSADRAIN, &step.settings);
        } else if (canWrite) {
            writeAll(step.bytes, step.length);
        }
    }
}

} // namespace terminal
