#pragma once

#include "ptyHarness.h"

#include <string>
#include <vector>

// Everything that the emulated screen shows, row by row, to compare a screen before and
// after something that must leave it as it was.
namespace e2e {

struct ScreenShot {
    std::vector<std::string> text;
    std::vector<std::string> foregrounds;
    std::vector<std::string> backgrounds;
    friend bool operator==(const ScreenShot&, const ScreenShot&) = default;
};

inline ScreenShot screenShot(const PtySession& session) {
    ScreenShot shot;
    for (int row = 1; row <= session.rows(); ++row) {
        shot.text.push_back(session.rowText(row));
        shot.foregrounds.push_back(session.rowForegrounds(row));
        shot.backgrounds.push_back(session.rowBackgrounds(row));
    }
    return shot;
}

} // namespace e2e
