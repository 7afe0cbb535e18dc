#include "shell/image_export.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "shell/floating_frames.hpp"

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

bool ExportFrameImage(CFloatingFrame& frame, int width, int height, const std::string& path) {
  gui::TDIBMem dib;
  if (!dib.Create(width, height, 24, 0)) return false;
  return frame.RenderImage(dib) && gui::SaveImageFile(path, dib);
}

}  // namespace viewer::shell
