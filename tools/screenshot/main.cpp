// Draws one of lectern's screens as an SVG picture: the built binary runs in a pseudo-terminal,
// the scene's keys are typed into it, and the emulated screen is written cell by cell.
#include "scenes.h"
#include "svgScreen.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

void printUsage() {
    std::fprintf(stderr, "usage: lecternScreenshot SCENE OUTPUT.svg\nscenes:");
    for (const screenshot::Scene& scene : screenshot::scenes()) {
        std::fprintf(stderr, " %.*s", static_cast<int>(scene.name.size()), scene.name.data());
    }
    std::fprintf(stderr, "\n");
}

} // namespace

int main(int argc, char** argv) {
    const screenshot::Scene* scene = argc == 3 ? screenshot::findScene(argv[1]) : nullptr;
    if (scene == nullptr) {
        printUsage();
        return 2;
    }
    const std::string output = argv[2];

    pty::Session session({}, LECTERN_BINARY);
    if (!screenshot::playScene(session, *scene)) {
        std::fprintf(stderr, "lecternScreenshot: the screen did not reach the scene \"%s\":%s",
                     argv[1], session.screenDump().c_str());
        return 1;
    }
    const std::string svg = screenshot::screenToSvg(session.snapshot());

    std::ofstream file(output, std::ios::binary);
    file << svg;
    file.close();
    if (!file) {
        std::fprintf(stderr, "lecternScreenshot: cannot write %s\n", output.c_str());
        return 1;
    }
    session.send("x");
    session.waitForExit();
    return 0;
}
