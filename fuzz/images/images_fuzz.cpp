// Picture files added as textures (BMP, JPEG, PNG, GIF, TGA, PNM): any bytes decode to a picture
// within the size limits, whose stored form and texture cache are then made, or are refused.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/appearance/texture_images.hpp"

namespace fuzz::images {

namespace {
// The allocation limit this harness runs under (its CTest run's and the campaign's) must take
// the largest buffer a decoder is allowed: one rule, stated once in texture_images.hpp.
void CheckAllocationLimit() {
  const char* options = std::getenv("ASAN_OPTIONS");
  const char* key = options ? std::strstr(options, "max_allocation_size_mb=") : nullptr;
  if (key == nullptr) return;
  const unsigned long long mb = std::strtoull(key + std::strlen("max_allocation_size_mb="), nullptr, 10);
  if (mb != 0 && (mb << 20) < common::kMaxImageBuffer) {
    std::fprintf(stderr, "images: max_allocation_size_mb=%llu is below the decoders' largest buffer (%llu bytes)\n",
                 mb, static_cast<unsigned long long>(common::kMaxImageBuffer));
    std::abort();
  }
}
}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  static const bool limit_checked = (CheckAllocationLimit(), true);
  (void)limit_checked;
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

}  // namespace fuzz::images
