#pragma once

// The console's backend in a web page: the screen drawn into the page's grid, the keys from
// the page's key events, and the wait for a key asleep until the page has one.
namespace browserBackend {

void install();

} // namespace browserBackend
