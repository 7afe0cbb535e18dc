// Pixels of the X screen read straight from the server on the toolkit's own connection, after
// its drawing has been flushed: every read is fresh (a read through the toolkit's screen device
// context may be served from a picture of the root window it cached at the first read). No wx
// header here and no X header in it: their names clash.
#pragma once

#include <cstdint>
#include <vector>

namespace gui {

// The rectangle (x, y, width, height) of the screen as RGB bytes, row by row; parts outside the
// screen black. `x_display` is the toolkit's X display (null: false, nothing read).
bool ReadScreenArea(void* x_display, int x, int y, int width, int height, std::vector<std::uint8_t>& rgb);

}  // namespace gui
