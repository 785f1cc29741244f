#pragma once

#include <vterm_keycodes.h>

#include <array>
#include <string_view>

// The keys that the benchmark presses. The emulated terminal sends each as xterm does, the
// cursor keys in their application form once the program has switched it on (terminfo
// smkx); Page Up and Page Down do not change with the mode.
namespace bench {

struct BenchKey {
    std::string_view name;
    VTermKey key;
};

inline constexpr BenchKey pageDown{"PgDn", VTERM_KEY_PAGEDOWN};
inline constexpr BenchKey down{"Down", VTERM_KEY_DOWN};
inline constexpr BenchKey up{"Up", VTERM_KEY_UP};
inline constexpr BenchKey pageUp{"PgUp", VTERM_KEY_PAGEUP};
inline constexpr BenchKey end{"End", VTERM_KEY_END};
inline constexpr BenchKey home{"Home", VTERM_KEY_HOME};

// One round of presses. From the top of the document every key moves the page: Page Down
// leaves the first page, Down and Up move by a line and back, Page Up returns to the top,
// End jumps to the last page and Home back to the first.
inline constexpr std::array keyRound{pageDown, down, up, pageUp, end, home};

} // namespace bench
