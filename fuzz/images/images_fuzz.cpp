// Picture files added as textures (BMP, JPEG, PNG, GIF, TGA, PNM): any bytes decode to a picture
// within the size limits, whose stored form and texture cache are then made, or are refused.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>

#include "common/appearance/texture_images.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image = common::DecodeImage({data, size});
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0 || image->width > common::kMaxImageSide ||
      image->height > common::kMaxImageSide ||
      image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 3) {
    std::fprintf(stderr, "images: a decoded picture is outside the limits or its pixels do not fit it\n");
    std::abort();
  }
  const auto stored = common::EncodeBmp(common::FitWithin(*image));
  const auto back = common::DecodeImage(stored);
  if (!back || back->width > common::kLargestStoredSide || back->height > common::kLargestStoredSide) {
    std::fprintf(stderr, "images: the stored form of a picture does not read back\n");
    std::abort();
  }
  common::BuildTextureCache(*back);
  return 0;
}
