#pragma once

#include <string_view>

// The key strings that a PC keyboard delivers for its named keys: a control character, or
// NUL followed by the key's scan code. The sizes are given, since the strings hold a NUL.
namespace pcKeys {

inline constexpr std::string_view enter{"\r", 1};
inline constexpr std::string_view escape{"\x1b", 1};
inline constexpr std::string_view backspace{"\b", 1};
inline constexpr std::string_view tab{"\t", 1};
inline constexpr std::string_view shiftTab{"\0\x0f", 2};

inline constexpr std::string_view f1{"\0;", 2};
inline constexpr std::string_view f3{"\0=", 2};

inline constexpr std::string_view home{"\0G", 2};
inline constexpr std::string_view up{"\0H", 2};
inline constexpr std::string_view pageUp{"\0I", 2};
inline constexpr std::string_view left{"\0K", 2};
inline constexpr std::string_view right{"\0M", 2};
inline constexpr std::string_view end{"\0O", 2};
inline constexpr std::string_view down{"\0P", 2};
inline constexpr std::string_view pageDown{"\0Q", 2};
inline constexpr std::string_view insert{"\0R", 2};
inline constexpr std::string_view deleteKey{"\0S", 2};

inline constexpr std::string_view ctrlLeft{"\0s", 2};
inline constexpr std::string_view ctrlRight{"\0t", 2};
inline constexpr std::string_view ctrlEnd{"\0u", 2};
inline constexpr std::string_view ctrlPageDown{"\0v", 2};
inline constexpr std::string_view ctrlHome{"\0w", 2};
inline constexpr std::string_view ctrlPageUp{"\0\x84", 2};

} // namespace pcKeys
