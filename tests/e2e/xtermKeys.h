#pragma once

#include <string_view>

// The bytes that xterm sends for the keys the tests press. Cursor keys come in the normal
// form (CSI) and in the application form (SS3) that xterm uses after the program asks for it.
namespace xterm {

inline constexpr std::string_view up = "\x1b[A";
inline constexpr std::string_view down = "\x1b[B";
inline constexpr std::string_view right = "\x1b[C";
inline constexpr std::string_view left = "\x1b[D";
inline constexpr std::string_view upApplication = "\x1bOA";
inline constexpr std::string_view downApplication = "\x1bOB";
inline constexpr std::string_view rightApplication = "\x1bOC";
inline constexpr std::string_view leftApplication = "\x1bOD";
inline constexpr std::string_view home = "\x1b[H";
inline constexpr std::string_view homeApplication = "\x1bOH";
inline constexpr std::string_view homeVt220 = "\x1b[1~";
inline constexpr std::string_view end = "\x1b[F";
inline constexpr std::string_view endApplication = "\x1bOF";
inline constexpr std::string_view endVt220 = "\x1b[4~";
inline constexpr std::string_view pageUp = "\x1b[5~";
inline constexpr std::string_view pageDown = "\x1b[6~";
inline constexpr std::string_view insert = "\x1b[2~";
inline constexpr std::string_view deleteKey = "\x1b[3~";
inline constexpr std::string_view controlHome = "\x1b[1;5H";
inline constexpr std::string_view controlEnd = "\x1b[1;5F";
inline constexpr std::string_view controlPageUp = "\x1b[5;5~";
inline constexpr std::string_view controlPageDown = "\x1b[6;5~";
inline constexpr std::string_view f1 = "\x1bOP";
inline constexpr std::string_view f3 = "\x1bOR";
inline constexpr std::string_view enter = "\r";
inline constexpr std::string_view escape = "\x1b";
inline constexpr std::string_view tab = "\t";
inline constexpr std::string_view backspace = "\x7f";
inline constexpr std::string_view controlC = "\x03";

} // namespace xterm
