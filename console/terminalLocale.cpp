/*
 * Adopts the environment's locale first, because nl_langinfo reports the charset of the current
 * locale.
 */
#include "console/terminalLocale.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace terminal {

bool useLocaleCharset() {
    std::setlocale(LC_ALL, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

} // namespace terminal
