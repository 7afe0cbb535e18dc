#include "platform/gui/screen_pixels.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace gui {

namespace screen_pixels {

// The byte of a channel from a pixel by its mask (8 bits or fewer a channel).
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1UL) == 0) ++shift;
  const unsigned long top = mask >> shift;
  const unsigned long value = (pixel & mask) >> shift;
  return static_cast<std::uint8_t>(top == 0xff ? value : value * 255 / top);
}

}  // namespace screen_pixels

bool ReadScreenArea(void* x_display, int x, int y, int width, int height, std::vector<std::uint8_t>& rgb) {
  auto* display = static_cast<Display*>(x_display);
  if (display == nullptr || width <= 0 || height <= 0) return false;
  rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
  // Everything the toolkit has sent is drawn before the read.
  XSync(display, False);
  const int screen = DefaultScreen(display);
  // Only the part on the screen: asking for more is an X error that would end the program.
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, DisplayWidth(display, screen));
  const int bottom = std::min(y + height, DisplayHeight(display, screen));
  if (right <= left || bottom <= top) return true;
  XImage* image = XGetImage(display, RootWindow(display, screen), left, top, static_cast<unsigned>(right - left),
                            static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      const unsigned long pixel = XGetPixel(image, column - left, row - top);
      std::uint8_t* out = &rgb[(static_cast<std::size_t>(row - y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(column - x)) * 3];
      out[0] = screen_pixels::Channel(pixel, image->red_mask);
      out[1] = screen_pixels::Channel(pixel, image->green_mask);
      out[2] = screen_pixels::Channel(pixel, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return true;
}

}  // namespace gui
