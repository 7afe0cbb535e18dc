#pragma once
// One off-screen target of the current GL context: a framebuffer object of the asked size that
// a drawing callback paints into, read back into a 24-bit DIB. Sizes past what a DIB or the GL
// implementation allows are refused before anything is allocated.
#include <functional>

#include "platform/gui/dib_image.hpp"

namespace gui {

// The callback draws with the framebuffer bound and the viewport set to the whole target.
bool RenderOffscreen(int width, int height, const std::function<void()>& draw, TDIBMem& out);

}  // namespace gui
