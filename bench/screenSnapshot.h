#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <vterm.h>
}

// What a terminal shows at one moment, as libvterm has emulated it: every cell's
// characters, attributes and colours, and the cursor. The position of a hidden cursor is
// left out, since nobody sees it.
namespace bench {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;

struct SnapshotCell {
    std::array<std::uint32_t, VTERM_MAX_CHARS_PER_CELL> chars{};
    int width = 1;
    std::uint32_t attributes = 0;
    std::uint32_t foreground = 0;
    std::uint32_t background = 0;
    friend bool operator==(const SnapshotCell&, const SnapshotCell&) = default;
};

struct ScreenSnapshot {
    std::vector<SnapshotCell> cells;
    bool cursorVisible = true;
    int cursorRow = 0;
    int cursorColumn = 0;
    friend bool operator==(const ScreenSnapshot&, const ScreenSnapshot&) = default;
};

ScreenSnapshot takeSnapshot(VTerm* terminal, bool cursorVisible);

// The characters of one row (0-based), as UTF-8, for messages.
std::string snapshotRowText(const ScreenSnapshot& snapshot, int row);

} // namespace bench
