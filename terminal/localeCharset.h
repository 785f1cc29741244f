#pragma once

namespace terminal {

// Takes the character set from the environment's locale and says whether it is UTF-8.
bool useLocaleCharset();

} // namespace terminal
