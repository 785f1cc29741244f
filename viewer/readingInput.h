#pragma once

#include "console/input.h"
#include "console/keyString.h"

#include <cstdint>

// The key that an input stands for while the viewer waits for its next key, as the keyboard
// would deliver it: a key as it is; a notch of the wheel as the first of three presses of Up
// or Down, the other two left in repeats; a click on a label of the hint bar as the key that
// the label names. Empty for a paste, which is ignored whole, and for every other click.
KeyString readingKeyOf(const console::Input& input, std::int16_t& repeats);
