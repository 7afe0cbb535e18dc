#include "shell/image_export.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>

#include "shell/floating_frames.hpp"
#include "shell/movie_export.hpp"

namespace viewer::shell {

std::string ImageFilter(const std::string& last_extension) {
  const std::array<std::pair<const char*, const char*>, 3> parts = {{
      {"jpg", "JPEG files(*.jpg)|*.jpg|"},
      {"png", "Portable Network Graphics files(*.png)|*.png|"},
      {"bmp", "Windows Bitmap Files(*.bmp)|*.bmp|"},
  }};
  std::string first, rest;
  for (const auto& [ext, part] : parts) (last_extension == ext ? first : rest) += part;
  return first + rest;
}

std::string LowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

bool ExportFrameImage(CFloatingFrame& frame, int width, int height, const std::string& path, const MovieOverlays& overlays) {
  gui::TDIBMem dib;
  if (!dib.Create(width, height, 24, 0) || !frame.RenderImage(dib)) return false;
  if (overlays.scale || !overlays.stamp.empty()) {
    // Drawn as a movie's frames draw them, then back into the picture's rows (bottom-up, blue first).
    wxImage image;
    DibToImage(dib, image);
    DrawMovieOverlays(image, overlays);
    const unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y) {
      std::uint8_t* row = dib.Bits() + dib.Stride() * static_cast<std::size_t>(height - 1 - y);
      const unsigned char* from = rgb + 3 * static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
      for (int x = 0; x < width; ++x, row += 3, from += 3) row[0] = from[2], row[1] = from[1], row[2] = from[0];
    }
  }
  return gui::SaveImageFile(path, dib);
}

}  // namespace viewer::shell
