// A write puts each code into the cell under the cursor in the colours set, on the next row
// past column 80, and leaves every other cell as it was.
#include "console/console.h"
#include "console/testBackend.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Codes from all over 0 to 255, so that no byte of a cell can stand in for another.
std::string codesOfLength(std::size_t length) {
    std::string codes;
    for (std::size_t index = 0; index < length; ++index) {
        codes += static_cast<char>((index * 37 + 200) % 256);
    }
    return codes;
}

} // namespace

TEST(ConsoleWrite, PutsEachCodeInTheColoursSetAndNothingElse) {
    struct Case {
        int column;
        std::size_t length;
    };
    // Lengths on either side of a multiple of four, from the first column and across the
    // end of a row.
    const Case cases[] = {{1, 0},  {1, 1},  {1, 3},  {1, 4},  {1, 5},  {1, 8},
                          {1, 80}, {2, 79}, {77, 4}, {77, 9}, {78, 7}, {1, 256}};
    for (const Case& c : cases) {
        testBackend::install();
        const console::Cell before = console::screen().cells[0];
        console::setColours(14, 5);
        console::locate(3, c.column);
        const std::string codes = codesOfLength(c.length);
        console::writeText(codes);
        const std::size_t first = 2 * 80 + static_cast<std::size_t>(c.column - 1);
        const auto& cells = console::screen().cells;
        for (std::size_t index = 0; index < cells.size(); ++index) {
            const bool written = index >= first && index < first + c.length;
            const console::Cell expected =
                written ? console::Cell{static_cast<std::uint8_t>(codes[index - first]), 14, 5}
                        : before;
            ASSERT_EQ(cells[index], expected)
                << "from column " << c.column << ", " << c.length << " codes: cell " << index;
        }
    }
}
