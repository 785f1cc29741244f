#include "console/terminalBackend.h"
#include "viewer/runViewer.h"

#include <cstdio>

int main() {
    const std::string problem = terminal::start();
    if (!problem.empty()) {
        std::fprintf(stderr, "lectern: %s\n", problem.c_str());
        return 1;
    }
    runViewer();
}
