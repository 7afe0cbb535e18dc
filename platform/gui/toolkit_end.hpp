// What a program keeps for as long as the window toolkit runs (pictures drawn once, GL contexts
// handed on) goes at the toolkit's end, while its display is still open. That end may come after
// the program's static objects went (a test program ends the toolkit at its exit), so such a
// store is made on the heap at first use and given here to be freed.
#pragma once

#include <functional>

namespace gui {

// `release` runs once at the toolkit's end, the last given first.
void AtToolkitEnd(std::function<void()> release);

}  // namespace gui
