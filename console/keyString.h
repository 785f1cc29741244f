#pragma once

#include <string>

// A key as the PC keyboard reports it: empty when no key waits, one character for an
// ordinary key, otherwise NUL followed by the key's scan code as a character.
using KeyString = std::string;
