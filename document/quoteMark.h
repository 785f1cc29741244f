#pragma once

// The byte that stands for a double quote in the stored text.
inline constexpr char quoteMark = '\x81';
