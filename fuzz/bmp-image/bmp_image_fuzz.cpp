// Bitmap files (the palettes file beside the program, pictures users hand us) come from anywhere:
// any bytes are read or refused without reading past the input or allocating more than the
// headers' checked claims, and what reads is stable: written and read again it gives the same
// pixels and colour table.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/gui/dib_image.hpp"

namespace fuzz::bmp_image {

int Read(const std::uint8_t* data, std::size_t size) {
  gui::TDIBMem dib;
  if (!gui::ReadBmp(fuzz::AsBytes(data, size), dib)) return 0;
  std::vector<std::uint8_t> written = gui::BmpBytes(dib);
  gui::TDIBMem again;
  if (!gui::ReadBmp(written, again) || gui::BmpBytes(again) != written) {
    std::fprintf(stderr, "bmp: a bitmap that read does not read back as written\n");
    std::abort();
  }
  for (int y = 0; y < dib.Height(); y += 7) {
    for (int x = 0; x < dib.Width(); x += 7) (void)dib.Pixel(x, y);
  }
  return 0;
}

}  // namespace fuzz::bmp_image
