#include "terminal/localeCharset.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace terminal {

bool useLocaleCharset() {
    // Only the character set is read: loading every category of the locale costs start-up
    // time for nothing.
    std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

} // namespace terminal
