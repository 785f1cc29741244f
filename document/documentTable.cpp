/*
 * Copies the embedded lines into strings that the table owns, which lets decodeQuoteMarks edit
 * them in place.
 */
#include "document/documentTable.h"

#include "document/storedLines.h"

DocumentTable storedDocument() {
    return DocumentTable{std::vector<std::string>(storedLines.begin(), storedLines.end())};
}

void decodeQuoteMarks(DocumentTable& document) {
    for (std::string& text : document.lines) {
        // Searching again from mark is enough, as that byte has just been replaced.
        for (auto mark = text.find(quoteMark); mark != std::string::npos;
             mark = text.find(quoteMark, mark)) {
            text[mark] = '"';
        }
    }
}
