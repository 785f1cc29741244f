#pragma once

#include <array>
#include <string_view>

// The keys that the benchmark presses, with the bytes that xterm sends for each: one form
// while the program keeps the cursor keys in their normal mode, another once it has
// switched on application cursor keys (terminfo smkx). Page Up and Page Down do not
// change with the mode.
namespace bench {

struct XtermKey {
    std::string_view name;
    std::string_view normal;
    std::string_view application;
};

inline constexpr XtermKey pageDown{"PgDn", "\x1b[6~", "\x1b[6~"};
inline constexpr XtermKey down{"Down", "\x1b[B", "\x1bOB"};
inline constexpr XtermKey up{"Up", "\x1b[A", "\x1bOA"};
inline constexpr XtermKey pageUp{"PgUp", "\x1b[5~", "\x1b[5~"};
inline constexpr XtermKey end{"End", "\x1b[F", "\x1bOF"};
inline constexpr XtermKey home{"Home", "\x1b[H", "\x1bOH"};

// One round of presses. From the top of the document every key moves the page: Page Down
// leaves the first page, Down and Up move by a line and back, Page Up returns to the top,
// End jumps to the last page and Home back to the first.
inline constexpr std::array keyRound{pageDown, down, up, pageUp, end, home};

} // namespace bench
