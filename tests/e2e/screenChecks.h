#pragma once

#include "ptyHarness.h"

#include <string>

// Conditions on lectern's screen, for PtySession::waitFor and for assertions.
namespace e2e {

// A run of cells of one PC colour, as rowForegrounds and rowBackgrounds give them.
std::string colourRun(int colour, int length);

// Whether rows 1 to 23 show the document from line top on, every cell in the colours given.
bool showsPage(const PtySession& session, int top, int foreground = 7, int background = 1);

// Whether the page area shows the first page in light grey on blue outside the place of the
// credit box, which stands over rows 20 to 22 at start-up.
bool showsFirstPageAroundCreditBox(const PtySession& session);

// The viewer's hint bar: its two rows as the screen shows them, and the colours of row 24,
// light grey on black with the hot letters in bright white.
std::string hintBarRow24();
std::string hintBarRow25();
std::string hintBarRow24Foregrounds();

// Whether the help box stands in its place: its top edge on row 12 and its first text.
bool showsHelpBox(const PtySession& session);

// Whether rows 24 and 25 show the viewer's hint bar in its colours.
bool showsHintBar(const PtySession& session);

// Whether row 25 shows the search prompt, and the word in its field, columns 33 to 79,
// without the spaces after it.
bool showsSearchPrompt(const PtySession& session);
std::string searchField(const PtySession& session);

// Whether the screen holds nothing but blank cells.
bool screenIsBlank(const PtySession& session);

// Whether the screen shows again, in every cell, the text and PC colours of one seen before.
bool showsAgain(const PtySession& session, const ScreenSnapshot& before);

} // namespace e2e
