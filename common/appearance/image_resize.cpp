// Resizing in time linear in the pixels read and written: each output pixel is the mean of the
// input pixels it covers when shrinking, a linear interpolation when enlarging, one axis after
// the other.
#include <algorithm>
#include <cmath>

#include "common/appearance/texture_images.hpp"

namespace common {

namespace {

// The input pixels and weights of every output pixel along one axis.
struct Taps {
  std::vector<int> first;            // per output pixel
  std::vector<int> count;            // per output pixel
  std::vector<float> weights;        // count weights per output pixel, in order
  std::vector<std::size_t> offset;   // of each output pixel's weights
};

// Shrinking, an output pixel is the mean of the input it covers (partly covered pixels in
// part); enlarging, it is interpolated linearly between the two nearest input pixel centres.
Taps MakeTaps(int in, int out) {
  Taps taps;
  const double scale = static_cast<double>(in) / out;
  taps.first.resize(static_cast<std::size_t>(out));
  taps.count.resize(static_cast<std::size_t>(out));
  taps.offset.resize(static_cast<std::size_t>(out));
  for (int o = 0; o < out; ++o) {
    const auto at = static_cast<std::size_t>(o);
    taps.offset[at] = taps.weights.size();
    if (scale > 1.0) {
      const double from = o * scale, to = (o + 1) * scale;
      const int low = static_cast<int>(std::floor(from));
      const int high = std::min(in - 1, static_cast<int>(std::ceil(to)) - 1);
      taps.first[at] = low;
      taps.count[at] = high - low + 1;
      for (int i = low; i <= high; ++i) {
        const double covered = std::min<double>(to, i + 1) - std::max<double>(from, i);
        taps.weights.push_back(static_cast<float>(std::max(0.0, covered) / scale));
      }
    } else {
      const double centre = std::clamp((o + 0.5) * scale - 0.5, 0.0, in - 1.0);
      const int low = std::min(static_cast<int>(std::floor(centre)), in - 1);
      const int high = std::min(low + 1, in - 1);
      const double t = centre - low;
      taps.first[at] = low;
      taps.count[at] = high - low + 1;
      if (high == low) {
        taps.weights.push_back(1.0f);
      } else {
        taps.weights.push_back(static_cast<float>(1.0 - t));
        taps.weights.push_back(static_cast<float>(t));
      }
    }
  }
  return taps;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

RgbImage ResizeImage(const RgbImage& image, int width, int height) {
  if (width == image.width && height == image.height) return image;
  RgbImage out;
  if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return out;
  out.width = width;
  out.height = height;
  const Taps across = MakeTaps(image.width, width);
  const Taps down = MakeTaps(image.height, height);
  // Row by row: each output row sums the input rows under its triangle, each resampled across
  // as it is needed, so only one row of the new width is held besides the result.
  const std::size_t in_w = static_cast<std::size_t>(image.width), out_w = static_cast<std::size_t>(width);
  out.pixels.resize(static_cast<std::size_t>(height) * out_w * 3);
  std::vector<float> sum(out_w * 3);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    const float* wy = &down.weights[down.offset[y]];
    for (int k = 0; k < down.count[y]; ++k) {
      const std::uint8_t* row = &image.pixels[static_cast<std::size_t>(down.first[y] + k) * in_w * 3];
      float* dst = sum.data();
      for (std::size_t x = 0; x < out_w; ++x, dst += 3) {
        const float* wx = &across.weights[across.offset[x]];
        const std::uint8_t* src = row + static_cast<std::size_t>(across.first[x]) * 3;
        float r = 0, g = 0, b = 0;
        for (int j = 0; j < across.count[x]; ++j, src += 3) r += wx[j] * src[0], g += wx[j] * src[1], b += wx[j] * src[2];
        dst[0] += wy[k] * r, dst[1] += wy[k] * g, dst[2] += wy[k] * b;
      }
    }
    std::uint8_t* dst = &out.pixels[y * out_w * 3];
    for (std::size_t i = 0; i < out_w * 3; ++i) dst[i] = ToByte(sum[i]);
  }
  return out;
}

}  // namespace common
